#pragma once
// The grid kit's constants: results, alignments, sections, cell types and
// their styles and notices, and the colour popup's answers.

#include "platform/user/UserTypes.h"

// Results of the kit's operations: 0 is success, anything else an error.
enum : int {
    UG_SUCCESS = 0,
    UG_ERROR = 1,
};

// Cell alignment bits.
enum : short {
    UG_ALIGNLEFT = 1,
    UG_ALIGNRIGHT = 2,
    UG_ALIGNCENTER = 4,
    UG_ALIGNTOP = 8,
    UG_ALIGNBOTTOM = 16,
    UG_ALIGNVCENTER = 32,
};

// The parts of the grid, as the focus and colour notifications name them.
enum : int {
    UG_GRID = 1,
    UG_TOPHEADING = 2,
    UG_SIDEHEADING = 3,
    UG_CORNERBUTTON = 4,
    UG_HSCROLL = 5,
    UG_VSCROLL = 6,
    UG_TAB = 7,
};

// Where a mouse notification reports no cell.
inline constexpr int UG_NOCELL = -10000;

// Built-in cell types (AddCellType gives the next indices).
enum : int {
    UGCT_NORMAL = 0,
    UGCT_DROPLIST = 1,
    UGCT_ARROW = 2,
};

// Extended cell-type styles.
enum : long {
    UGCT_NORMALMULTILINE = 64,      // text wraps onto several lines
    UGCT_BUTTONNOFOCUS = 16,        // a button face over the whole cell
    UGCT_DROPLISTHIDEBUTTON = 512,  // a drop list without its button
    UGCT_ARROWLEFT = 1,             // arrows point left (right without it)
    UGCT_ARROWDOUBLE = 2,           // two arrows side by side
};

// Notices a cell type sends through OnCellTypeNotify.
enum : long {
    UGCT_DROPLISTSTART = 50,
    UGCT_DROPLISTSELECT = 51,
    UGCT_BUTTONCLICK = 52,
    UGCT_CHECKBOXSET = 53,
    UGCT_SPINBUTTONUP = 54,
    UGCT_SPINBUTTONDOWN = 55,
};

// Multiple selection modes.
enum : int {
    UG_MULTISELECT_OFF = 0,
    UG_MULTISELECT_CELL = 1,
    UG_MULTISELECT_ROW = 2,
};

// Scroll-bar modes: the cells follow on release, or while dragged.
enum : int {
    UG_SCROLLNORMAL = 0,
    UG_SCROLLTRACKING = 1,
};

// The current cell's look (bits): a focus frame, the highlight colours.
enum : int {
    UG_CELLMODE_FOCUS = 1,
    UG_CELLMODE_HIGHLIGHT = 2,
};

// BestFit flags.
enum : int {
    UG_BESTFIT_TOPHEADINGS = 1,
    UG_BESTFIT_AVERAGE = 2,
};

// The colour popup's answers to its owner: wParam the colour.
inline constexpr UINT CPN_SELENDOK = WM_USER + 1004;      // 0x7EC
inline constexpr UINT CPN_SELENDCANCEL = WM_USER + 1005;  // 0x7ED
// The popup's own "default colour" value (the "Def" button).
inline constexpr COLORREF CLR_DEFAULT_COLOR = 0xFF000000;

#pragma once
// The private window messages of the owner-drawn controls and of the main
// window, 0x842C to 0x84BC: one constant per number for the whole program.
// Where a message carries a control, it is the sending control object
// itself, not its window. Messages are posted unless marked sent.
// A new notification takes a free number of this range and a name
// WM_<KIND>_<EVENT>; a family of events takes a block with one name plus
// an offset (WM_GRID_CELL_EVENT + n).

#include "platform/base/WinTypes.h"

// wParam the bar, lParam 1 pinned / 0 unpinned; to the parent.
inline constexpr UINT WM_CTRL_PIN_CHANGED = 0x842C;
// wParam points at the scroll bar's new position (a float inside it),
// lParam the scroll bar; to the scroll bar's host.
inline constexpr UINT WM_CTRL_SCROLL_CHANGED = 0x842D;
// wParam the item's index, lParam the list or combo box.
inline constexpr UINT WM_CTRL_ITEM_SELECTED = 0x842E;
// wParam the picked item's index, lParam the list.
inline constexpr UINT WM_CTRL_ITEM_PICKED = 0x842F;
// Sent to the parent: wParam the control's window, lParam the point in the
// parent's client coordinates (x low word, y high word).
inline constexpr UINT WM_CTRL_MOUSEDOWN = 0x8430;
// wParam 0, lParam 0.
inline constexpr UINT WM_CTRL_MOUSE_ACTIVITY = 0x8431;
// Sent: wParam 1 an item was chosen, 0 the menu closed; lParam 0.
inline constexpr UINT WM_CTRL_MENU_NOTIFY = 0x8432;
// To the control that opened the menu: wParam the picked data object,
// lParam a second value of the menu item (unused).
inline constexpr UINT WM_CTRL_BIND_MODULE = 0x843B;
// A control dropped its background cache; to the parent, 0 and 0.
inline constexpr UINT WM_CTRL_REDRAW = 0x843C;

// Main window, from outside the process (nothing here sends them):
// wParam a language id; open the zones editor; close the main window.
inline constexpr UINT WM_CHANGE_LANGUAGE = 0x845A;
inline constexpr UINT WM_EDIT_ZONES = 0x845B;
inline constexpr UINT WM_CLOSE_APPLICATION = 0x8461;

// Grid events: WM_GRID_CELL_EVENT + one of GridCellEvent; wParam the grid.
// A packed cell is the row in the low 16 bits and the column in the high 16;
// -1 in both halves for none.
inline constexpr UINT WM_GRID_CELL_EVENT = 0x8463;
enum GridCellEvent : UINT {
    GRID_EVENT_CELL_CHANGED = 0,
    GRID_EVENT_CELL_RBUTTON = 1,
    GRID_EVENT_ROW_CHANGED = 2,
    GRID_EVENT_ROW_RBUTTON = 3,
    GRID_EVENT_COLUMN_CHANGED = 4,
    GRID_EVENT_COLUMN_RBUTTON = 5,
    GRID_EVENT_ROW_HEADER_SELECTED = 6,
    GRID_EVENT_COLUMN_HEADER_SELECTED = 7,
    GRID_EVENT_CELL_DBLCLK = 8,
    GRID_EVENT_ROW_DBLCLK = 9,
    GRID_EVENT_COLUMN_DBLCLK = 10,
    GRID_EVENT_ROW_HEADING_DBLCLK = 11,
    GRID_EVENT_COLUMN_HEADING_DBLCLK = 12,
    // 13 and 16 are not used.
    GRID_EVENT_CELL_TOGGLED = 14,
    GRID_EVENT_COMBO_PICKED = 15,
    GRID_EVENT_DETAILS_CLICKED = 17,
    GRID_EVENT_BUTTON_CLICKED = 18,
};

// wParam the splitter, lParam the bar's position.
inline constexpr UINT WM_SPLITTER_DRAG_START = 0x8476;
inline constexpr UINT WM_SPLITTER_DRAG_MOVE = 0x8477;
inline constexpr UINT WM_SPLITTER_DRAG_END = 0x8478;
// Commands of the time slider: lParam 0 runs the command; lParam pointing
// at one byte only asks, and the slider writes 1 (available) or 0 there.
inline constexpr UINT WM_TIMESLIDER_NEXT = 0x8479;
inline constexpr UINT WM_TIMESLIDER_SHOW_SELECTED = 0x847A;
inline constexpr UINT WM_TIMESLIDER_PREVIOUS = 0x847B;
inline constexpr UINT WM_TIMESLIDER_ZOOM_IN = 0x847C;
inline constexpr UINT WM_TIMESLIDER_ZOOM_OUT = 0x847D;
// wParam the control, lParam the selected item's value.
inline constexpr UINT WM_TIMESLIDER_CHANGED = 0x847E;
// To the host only: wParam the control, lParam 0.
inline constexpr UINT WM_CTRL_CAPTURE_RELEASED = 0x8480;
// Sent: wParam the new slide state (1, 2 or 3), lParam the menu.
inline constexpr UINT WM_CTRL_SLIDE_DONE = 0x8481;
// The chart's menu commands, posted to the chart; wParam and lParam are
// not read, but WM_GRAPH_SET_THEME's wParam is the new theme id.
inline constexpr UINT WM_GRAPH_SERIES_LINES = 0x8433;
inline constexpr UINT WM_GRAPH_SERIES_BARS = 0x8434;
inline constexpr UINT WM_GRAPH_ALL_LINES = 0x8435;
inline constexpr UINT WM_GRAPH_ALL_BARS = 0x8436;
inline constexpr UINT WM_GRAPH_SCALE_MODE_1 = 0x8437;
inline constexpr UINT WM_GRAPH_SCALE_MODE_2 = 0x8438;
inline constexpr UINT WM_GRAPH_SCALE_MODE_3 = 0x8439;
inline constexpr UINT WM_GRAPH_SET_THEME = 0x843A;
inline constexpr UINT WM_GRAPH_MAX_UP = 0x8482;
inline constexpr UINT WM_GRAPH_MAX_DOWN = 0x8483;
inline constexpr UINT WM_GRAPH_MIN_UP = 0x8484;
inline constexpr UINT WM_GRAPH_MIN_DOWN = 0x8485;
inline constexpr UINT WM_GRAPH_ZOOM_IN = 0x8486;
inline constexpr UINT WM_GRAPH_ZOOM_OUT = 0x8487;
inline constexpr UINT WM_GRAPH_ZOOM_DEFAULT = 0x8488;
// To the chart's owner, else its parent: wParam the chart, lParam the
// hovered point's index or -1.
inline constexpr UINT WM_GRAPH_HOVER_CHANGED = 0x8489;
// wParam the button; lParam 0, or a tab button's id.
inline constexpr UINT WM_CTRL_COMMAND = 0x848A;
// To the host only, 0 and 0: the user picked something, close the panel.
inline constexpr UINT WM_CTRL_HOST_COLLAPSE = 0x848B;
// wParam the node, lParam the tree.
inline constexpr UINT WM_TREE_NODE_SELECTED = 0x848D;
inline constexpr UINT WM_TREE_NODE_TOGGLED = 0x848E;
// Sent to the calendar control: wParam the card or grid, lParam 0; the
// compact calendar posts WM_CAL_CELL_CLICKED on to its target after a day
// pick with wParam 0 and lParam the calendar.
inline constexpr UINT WM_CAL_TITLE_CLICKED = 0x8490;
inline constexpr UINT WM_CAL_CELL_CLICKED = 0x8491;
// To the calendar control, 0 and 0.
inline constexpr UINT WM_CAL_PERIOD_CHANGED = 0x8492;
// wParam the edit, lParam 0.
inline constexpr UINT WM_CTRL_EDIT_CHANGED = 0x8493;
inline constexpr UINT WM_CTRL_EDIT_RETURN = 0x8494;
// Reserved for the person-file child frame; nothing sends it.
inline constexpr UINT WM_MORVEX_RELEASE_OBJECT = 0x8497;
// To the training calendar: wParam the chosen item's value, lParam 0.
inline constexpr UINT WM_TRAININGCAL_MENU_PICK = 0x8498;
// wParam the picker, colour edit or grid; lParam the colour (COLORREF
// order, alpha on top) or, from the grid, the packed cell.
inline constexpr UINT WM_COLOR_PICKED = 0x8499;
// wParam the check box, lParam 1 checked / 0 unchecked.
inline constexpr UINT WM_CTRL_BUTTON_CLICKED = 0x849A;
// wParam the tab strip, lParam the selected tab's id.
inline constexpr UINT WM_TAB_SELECTED = 0x849B;
// WM_CAL_DATE_PICKED + 0 a day, + 1..3 an entry of the coarser lists;
// wParam the high and lParam the low 32 bits of the whole day number.
inline constexpr UINT WM_CAL_DATE_PICKED = 0x84A1;
// Sent to the parent from destructors: wParam the control, lParam 0.
inline constexpr UINT WM_CTRL_DESTROYING = 0x84A6;
// To the parent, 0 and 0.
inline constexpr UINT WM_CTRL_HEADER_PRESSED = 0x84A8;
// WM_TRAININGCAL_PASS_UP + 0 or 1: passed on unchanged to the target.
inline constexpr UINT WM_TRAININGCAL_PASS_UP = 0x84AC;

// The polar plot's display commands, sent or posted to the plot itself;
// wParam and lParam are not read.
inline constexpr UINT WM_CTRL_POLAR_PEAKS = 0x84AE;
inline constexpr UINT WM_CTRL_POLAR_PREVIOUS = 0x84AF;
inline constexpr UINT WM_CTRL_POLAR_RINGS_NONE = 0x84B0;
inline constexpr UINT WM_CTRL_POLAR_RINGS_ALL = 0x84B1;
inline constexpr UINT WM_CTRL_POLAR_RINGS_INSIDE = 0x84B2;
inline constexpr UINT WM_CTRL_POLAR_RANGE_CURVE = 0x84B3;
inline constexpr UINT WM_CTRL_POLAR_RANGE_MAXIMUM = 0x84B4;
inline constexpr UINT WM_CTRL_POLAR_RANGE_ZONES = 0x84B5;
inline constexpr UINT WM_CTRL_POLAR_ZOOM_OUT = 0x84B6;
inline constexpr UINT WM_CTRL_POLAR_ZOOM_IN = 0x84B7;

// Zoom steps along the race, sent to a race field by its host.
inline constexpr UINT WM_CTRL_ZOOM_IN = 0x84B8;
inline constexpr UINT WM_CTRL_ZOOM_OUT = 0x84B9;
inline constexpr UINT WM_CTRL_ZOOM_RESET = 0x84BA;

// Two numbers the race controls answer with 0 and nothing done.
inline constexpr UINT WM_CTRL_RACE_IGNORED_1 = 0x84BB;
inline constexpr UINT WM_CTRL_RACE_IGNORED_2 = 0x84BC;

// Numbers that nothing sends but that some windows keep handlers for stay
// reserved: 0x843E-0x844E, 0x8451, 0x8453-0x8457, 0x8459, 0x845C-0x8460
// (main frame).
inline constexpr UINT WM_CTRL_MESSAGES_FIRST = 0x842C;
inline constexpr UINT WM_CTRL_MESSAGES_LAST = 0x84BC;

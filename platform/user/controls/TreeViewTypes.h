/*
 * Gives the constants, records and helper signatures through which a program drives a tree view
 * and hears back from it. A caller fills a record, sets mask bits to say which fields count, and
 * passes the record's address with a TVM_ message; the control answers its parent with WM_NOTIFY
 * records that begin with an NMHDR. Items are known only by opaque handles, so moving about the
 * tree means asking for a relation (TVGN_) to a handle already held. The inline helpers at the end
 * are such questions with the relation filled in. Numeric values and field order form the binary
 * interface with the control and its callers, so neither can be changed freely.
 */
#pragma once
// The tree view ("SysTreeView32"): styles, item records, messages and
// notifications (8-bit forms).

#include "platform/user/controls/CommonControlCodes.h"

// HTREEITEM, the opaque item handle, is declared with the other handles.

// Shared with the list view; the same text in both headers is allowed.
#ifndef LPSTR_TEXTCALLBACK
#define LPSTR_TEXTCALLBACK (reinterpret_cast<LPSTR>(static_cast<LONG_PTR>(-1)))
#endif
#ifndef I_IMAGECALLBACK
#define I_IMAGECALLBACK (-1)
#endif
#ifndef I_IMAGENONE
#define I_IMAGENONE (-2)
#endif
#ifndef I_CHILDRENCALLBACK
#define I_CHILDRENCALLBACK (-1)
#endif

// The TVI_ values are markers, not items, and must not be dereferenced. The negative number is
// sign-extended on its way to pointer width, so the upper half is all ones in a 64-bit build too.
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFD)))

// Styles.
enum : DWORD {
    // Each style is one bit, and together they fill the low word of the window style; the high
    // word belongs to the general WS_ styles.
    TVS_HASBUTTONS = 0x0001,
    TVS_HASLINES = 0x0002,
    TVS_LINESATROOT = 0x0004,
    TVS_EDITLABELS = 0x0008,
    TVS_DISABLEDRAGDROP = 0x0010,
    TVS_SHOWSELALWAYS = 0x0020,
    TVS_RTLREADING = 0x0040,
    TVS_NOTOOLTIPS = 0x0080,
    TVS_CHECKBOXES = 0x0100,
    TVS_TRACKSELECT = 0x0200,
    TVS_SINGLEEXPAND = 0x0400,
    TVS_INFOTIP = 0x0800,
    TVS_FULLROWSELECT = 0x1000,
    TVS_NOSCROLL = 0x2000,
    TVS_NONEVENHEIGHT = 0x4000,
    TVS_NOHSCROLL = 0x8000,
};

// TVITEM::mask.
enum : UINT {
    TVIF_TEXT = 0x0001,
    TVIF_IMAGE = 0x0002,
    TVIF_PARAM = 0x0004,
    TVIF_STATE = 0x0008,
    TVIF_HANDLE = 0x0010,
    TVIF_SELECTEDIMAGE = 0x0020,
    TVIF_CHILDREN = 0x0040,
    TVIF_INTEGRAL = 0x0080,
    // Set by the parent in its answer to TVN_GETDISPINFO, to have the control keep the supplied
    // data and not ask again.
    TVIF_DI_SETITEM = 0x1000,
};

// Item state bits.
enum : UINT {
    TVIS_SELECTED = 0x0002,
    TVIS_CUT = 0x0004,
    TVIS_DROPHILITED = 0x0008,
    TVIS_BOLD = 0x0010,
    TVIS_EXPANDED = 0x0020,
    TVIS_EXPANDEDONCE = 0x0040,
    TVIS_EXPANDPARTIAL = 0x0080,
    // A four-bit field holding an index, not four flags: overlay image 3 is stored as 3 << 8 =
    // 0x0300.
    TVIS_OVERLAYMASK = 0x0F00,
    // Also an index, shifted by 12: state image 2 is 0x2000. Changing it needs the whole mask in
    // stateMask, or bits of the old index stay behind.
    TVIS_STATEIMAGEMASK = 0xF000,
    TVIS_USERMASK = 0xF000,
};

// TVM_EXPAND actions (also NMTREEVIEW::action of the expand notifications).
enum : UINT {
    TVE_COLLAPSE = 0x0001,
    TVE_EXPAND = 0x0002,
    // Equals TVE_COLLAPSE | TVE_EXPAND, so compare the low bits as a number; a test for the
    // TVE_EXPAND bit alone is also true for a toggle.
    TVE_TOGGLE = 0x0003,
    TVE_EXPANDPARTIAL = 0x4000,
    TVE_COLLAPSERESET = 0x8000,
};

// TVM_GETNEXTITEM / TVM_SELECTITEM.
enum : UINT {
    TVGN_ROOT = 0x0000,
    TVGN_NEXT = 0x0001,
    TVGN_PREVIOUS = 0x0002,
    TVGN_PARENT = 0x0003,
    TVGN_CHILD = 0x0004,
    TVGN_FIRSTVISIBLE = 0x0005,
    TVGN_NEXTVISIBLE = 0x0006,
    TVGN_PREVIOUSVISIBLE = 0x0007,
    TVGN_DROPHILITE = 0x0008,
    TVGN_CARET = 0x0009,
    TVGN_LASTVISIBLE = 0x000A,
};

// NMTREEVIEW::action of the selection notifications.
enum : UINT {
    TVC_UNKNOWN = 0x0000,
    TVC_BYMOUSE = 0x0001,
    TVC_BYKEYBOARD = 0x0002,
};

// TVHITTESTINFO::flags.
enum : UINT {
    TVHT_NOWHERE = 0x0001,
    TVHT_ONITEMICON = 0x0002,
    TVHT_ONITEMLABEL = 0x0004,
    // 0x0002 | 0x0004 | 0x0040. Test it with &, since a hit reports one part and seldom equals the
    // whole value.
    TVHT_ONITEM = 0x0046,   // icon, label or state icon
    TVHT_ONITEMINDENT = 0x0008,
    TVHT_ONITEMBUTTON = 0x0010,
    TVHT_ONITEMRIGHT = 0x0020,
    TVHT_ONITEMSTATEICON = 0x0040,
    TVHT_ABOVE = 0x0100,
    TVHT_BELOW = 0x0200,
    TVHT_TORIGHT = 0x0400,
    TVHT_TOLEFT = 0x0800,
};

// TVM_SETIMAGELIST / TVM_GETIMAGELIST.
enum : int {
    TVSIL_NORMAL = 0,
    TVSIL_STATE = 2,
};

// Messages.
enum : UINT {
    // The messages are fixed offsets from this base, with gaps in the numbering, so a new one
    // needs its explicit offset and not the next free line.
    TV_FIRST = 0x1100,
    TVM_INSERTITEM = TV_FIRST + 0,
    TVM_DELETEITEM = TV_FIRST + 1,
    TVM_EXPAND = TV_FIRST + 2,
    TVM_GETITEMRECT = TV_FIRST + 4,
    TVM_GETCOUNT = TV_FIRST + 5,
    TVM_GETINDENT = TV_FIRST + 6,
    TVM_SETINDENT = TV_FIRST + 7,
    TVM_GETIMAGELIST = TV_FIRST + 8,
    TVM_SETIMAGELIST = TV_FIRST + 9,
    TVM_GETNEXTITEM = TV_FIRST + 10,
    TVM_SELECTITEM = TV_FIRST + 11,
    TVM_GETITEM = TV_FIRST + 12,
    TVM_SETITEM = TV_FIRST + 13,
    TVM_EDITLABEL = TV_FIRST + 14,
    TVM_GETEDITCONTROL = TV_FIRST + 15,
    TVM_GETVISIBLECOUNT = TV_FIRST + 16,
    TVM_HITTEST = TV_FIRST + 17,
    TVM_CREATEDRAGIMAGE = TV_FIRST + 18,
    TVM_SORTCHILDREN = TV_FIRST + 19,
    TVM_ENSUREVISIBLE = TV_FIRST + 20,
    TVM_SORTCHILDRENCB = TV_FIRST + 21,
    TVM_ENDEDITLABELNOW = TV_FIRST + 22,
    TVM_GETISEARCHSTRING = TV_FIRST + 23,
    TVM_SETITEMHEIGHT = TV_FIRST + 27,
    TVM_GETITEMHEIGHT = TV_FIRST + 28,
    TVM_SETBKCOLOR = TV_FIRST + 29,
    TVM_SETTEXTCOLOR = TV_FIRST + 30,
    TVM_GETBKCOLOR = TV_FIRST + 31,
    TVM_GETTEXTCOLOR = TV_FIRST + 32,
    TVM_GETITEMSTATE = TV_FIRST + 39,
};

// Notifications (WM_NOTIFY to the parent).
enum : UINT {
    // The codes count downwards from TVN_FIRST and are unsigned, as NMHDR::code is.
    TVN_SELCHANGING = TVN_FIRST - 1,
    TVN_SELCHANGED = TVN_FIRST - 2,
    TVN_GETDISPINFO = TVN_FIRST - 3,
    TVN_SETDISPINFO = TVN_FIRST - 4,
    TVN_ITEMEXPANDING = TVN_FIRST - 5,
    TVN_ITEMEXPANDED = TVN_FIRST - 6,
    TVN_BEGINDRAG = TVN_FIRST - 7,
    TVN_BEGINRDRAG = TVN_FIRST - 8,
    TVN_DELETEITEM = TVN_FIRST - 9,
    TVN_BEGINLABELEDIT = TVN_FIRST - 10,
    TVN_ENDLABELEDIT = TVN_FIRST - 11,
    TVN_KEYDOWN = TVN_FIRST - 12,
};

struct TVITEM {
    // TVIF_ bits naming the fields that take part; a field whose bit is clear holds nothing to
    // rely on.
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    // Says which bits of state are meant: state 0 with stateMask TVIS_BOLD turns bold off and
    // leaves the other bits alone.
    UINT stateMask;
    LPSTR pszText;
    // Size of the pszText buffer when text is being fetched; the text needs room for its
    // terminator.
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};
using LPTVITEM = TVITEM*;
using TV_ITEM = TVITEM;

// Repeats the fields of TVITEM in the same order and adds to the end, which lets TVINSERTSTRUCT
// overlay the two. A field added to one must not shift this common part.
struct TVITEMEX {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
    // Only meaningful with TVIF_INTEGRAL in mask; a caller that filled the shorter TVITEM has not
    // set it.
    int iIntegral;
};
using LPTVITEMEX = TVITEMEX*;

struct TVINSERTSTRUCT {
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    union {
        // Being first, the longer record is the one that empty braces initialise, so iIntegral is
        // cleared as well.
        TVITEMEX itemex;
        TVITEM item;
    };
};
using LPTVINSERTSTRUCT = TVINSERTSTRUCT*;
using TV_INSERTSTRUCT = TVINSERTSTRUCT;

struct NMTREEVIEW {
    // The header stays first, because the receiver gets an NMHDR pointer in lParam and casts it to
    // the full record once the code is known.
    NMHDR hdr;
    UINT action;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};
using LPNMTREEVIEW = NMTREEVIEW*;
using NM_TREEVIEW = NMTREEVIEW;

struct NMTVDISPINFO {
    NMHDR hdr;
    TVITEM item;
};
using LPNMTVDISPINFO = NMTVDISPINFO*;
using TV_DISPINFO = NMTVDISPINFO;

#pragma pack(push, 1)
struct NMTVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    // With packing of 1 this follows the WORD directly, without two bytes of padding, and may be
    // unaligned.
    UINT flags;
};
#pragma pack(pop)
using LPNMTVKEYDOWN = NMTVKEYDOWN*;
using TV_KEYDOWN = NMTVKEYDOWN;

struct TVHITTESTINFO {
    // Input, in client coordinates; flags and hItem are filled in by the hit test.
    POINT pt;
    UINT flags;
    HTREEITEM hItem;
};
using LPTVHITTESTINFO = TVHITTESTINFO*;

// TVM_SORTCHILDRENCB: lParam1/lParam2 are the items' data.
using PFNTVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
struct TVSORTCB {
    HTREEITEM hParent;
    PFNTVCOMPARE lpfnCompare;
    // Handed to lpfnCompare unchanged as lParamSort, for instance to carry the sort column or
    // direction.
    LPARAM lParam;
};
using LPTVSORTCB = TVSORTCB*;

// ---- Message helpers ----
// Declared here, defined over SendMessage in TreeViewControl.cpp.
HTREEITEM TreeView_InsertItem(HWND hwnd, const TVINSERTSTRUCT* insert);
BOOL TreeView_DeleteItem(HWND hwnd, HTREEITEM item);
BOOL TreeView_DeleteAllItems(HWND hwnd);
BOOL TreeView_Expand(HWND hwnd, HTREEITEM item, UINT code);
HTREEITEM TreeView_GetNextItem(HWND hwnd, HTREEITEM item, UINT code);
BOOL TreeView_Select(HWND hwnd, HTREEITEM item, UINT code);
BOOL TreeView_GetItem(HWND hwnd, TVITEM* item);
BOOL TreeView_SetItem(HWND hwnd, const TVITEM* item);
UINT TreeView_GetCount(HWND hwnd);
HTREEITEM TreeView_HitTest(HWND hwnd, TVHITTESTINFO* info);
// code TRUE: the label's rectangle, FALSE: the whole row.
BOOL TreeView_GetItemRect(HWND hwnd, HTREEITEM item, RECT* rect, BOOL textOnly);
HIMAGELIST TreeView_SetImageList(HWND hwnd, HIMAGELIST images, int which);

// The root relation needs no starting item, hence nullptr. It yields the first top-level item; the
// others are reached from it with TreeView_GetNextSibling.
inline HTREEITEM TreeView_GetRoot(HWND hwnd) { return TreeView_GetNextItem(hwnd, nullptr, TVGN_ROOT); }
inline HTREEITEM TreeView_GetChild(HWND hwnd, HTREEITEM item) { return TreeView_GetNextItem(hwnd, item, TVGN_CHILD); }
inline HTREEITEM TreeView_GetNextSibling(HWND hwnd, HTREEITEM item)
{
    return TreeView_GetNextItem(hwnd, item, TVGN_NEXT);
}
inline HTREEITEM TreeView_GetPrevSibling(HWND hwnd, HTREEITEM item)
{
    return TreeView_GetNextItem(hwnd, item, TVGN_PREVIOUS);
}
inline HTREEITEM TreeView_GetParent(HWND hwnd, HTREEITEM item) { return TreeView_GetNextItem(hwnd, item, TVGN_PARENT); }
// "Caret" is the tree view's word for the selected item, so the same code reads the selection here
// and sets it in TreeView_SelectItem.
inline HTREEITEM TreeView_GetSelection(HWND hwnd) { return TreeView_GetNextItem(hwnd, nullptr, TVGN_CARET); }
inline BOOL TreeView_SelectItem(HWND hwnd, HTREEITEM item) { return TreeView_Select(hwnd, item, TVGN_CARET); }
inline HTREEITEM TreeView_GetFirstVisible(HWND hwnd) { return TreeView_GetNextItem(hwnd, nullptr, TVGN_FIRSTVISIBLE); }

// The tree view ("SysTreeView32"): items with text, images, data and state
// in a tree, lines and +/- buttons, selection, expand and collapse, the
// window's own scroll bars, mouse and keyboard as on Windows, and the
// TVN_* notifications to the parent.

#include "platform/user/controls/TreeViewTypes.h"
#include "platform/user/controls/Controls.h"

#include "platform/base/CString.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

namespace user::controls {
namespace {

// One node of the tree, allocated by Insert and owned through TreeState::items. The address
// doubles as the HTREEITEM handed to the application, so an Item must not move while it lives. The
// order of children is the display order.
struct Item {
    Item* parent = nullptr;
    std::vector<Item*> children;
    std::string text;
    // Set when the application passed LPSTR_TEXTCALLBACK: text is then empty and Text() asks the
    // parent through TVN_GETDISPINFO.
    bool textCallback = false;
    int image = 0;
    int selectedImage = 0;
    // The application's claim about children, which may be I_CHILDRENCALLBACK. HasChildren
    // consults it while the children vector is empty, so an item can show a + button before its
    // children have been inserted.
    int cChildren = 0;
    UINT state = 0;
    LPARAM lParam = 0;
    bool deleting = false;   // its TVN_DELETEITEM is on the way
    // The text's width as last measured, with the fonts of fontGeneration
    // (bold or not); -1 when not measured. Callback texts are never kept.
    int textWidth = -1;
    unsigned widthGeneration = 0;
    bool widthBold = false;
};

// Everything one tree window remembers. caret, dropHilite and pressItem are non-owning pointers
// into items, and Unlink clears them when their item goes. The font and the image lists belong to
// the application; boldFont is made here and deleted at WM_NCDESTROY.
struct TreeState {
    // Not a member of items, so Valid() rejects its address. Its own parent is null, which ends
    // upward walks.
    Item root;   // the invisible parent of the top-level items
    // The live items. Membership is the test of whether a handle or a kept pointer may still be
    // dereferenced, so an item has to leave the set before it is deleted.
    std::unordered_set<Item*> items;
    Item* caret = nullptr;
    Item* dropHilite = nullptr;
    HIMAGELIST images = nullptr;
    HIMAGELIST stateImages = nullptr;
    HFONT font = nullptr;
    HFONT boldFont = nullptr;
    HFONT boldFrom = nullptr;   // the font boldFont was made from
    int indent = 19;
    int itemHeight = -1;        // -1: from the font and the images
    // Counts font changes; measurements made with older fonts are stale.
    unsigned fontGeneration = 1;
    // The font's line height as last measured (0: not yet), of textHeightGeneration.
    int textHeight = 0;
    unsigned textHeightGeneration = 0;
    COLORREF bkColor = CLR_NONE;
    COLORREF textColor = CLR_NONE;
    // Index into Rows(), not a pixel position. UpdateScrollBars clamps it again whenever rows,
    // font or size change.
    int top = 0;                // first visible row
    int xOffset = 0;            // horizontal scroll in pixels
    bool focused = false;
    // Stops UpdateScrollBars from entering itself: changing a scroll bar can resize the client
    // area, and WM_SIZE calls UpdateScrollBars too.
    bool inScrollUpdate = false;
    // Mouse press on an item: NM_CLICK at release unless a drag began.
    bool pressed = false;
    bool dragging = false;
    POINT pressPoint{};
    // The item a drag would start from; null when the press hit no selectable part of a row, in
    // which case MouseMove starts no drag.
    Item* pressItem = nullptr;
    // Type-ahead.
    std::string search;
    LONG searchTime = 0;
    // Set by KeyDown for the numeric pad's +, - and *, whose characters would otherwise enter the
    // type-ahead search.
    bool skipChar = false;      // the WM_CHAR of a key that already acted
};

TreeState* State(HWND hwnd)
{
    return ControlState<TreeState>(hwnd);
}

DWORD Style(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

HTREEITEM Handle(Item* it)
{
    return reinterpret_cast<HTREEITEM>(it);
}

// Turns an outside handle into an item, or null when it is not in the set. The pointer is looked
// up without being dereferenced, so stale handles and markers such as TVI_ROOT can be passed in.
Item* Valid(const TreeState& st, HTREEITEM h)
{
    auto* it = reinterpret_cast<Item*>(h);
    return it != nullptr && st.items.count(it) != 0 ? it : nullptr;
}

// The question to ask again after a notification: the parent's handler may have deleted the item.
// Callers test IsWindow first, because the TreeState itself goes with the window.
bool Alive(const TreeState& st, Item* it)
{
    return it != nullptr && st.items.count(it) != 0;
}

RECT Client(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

// Counts the ancestors below the invisible root: a top-level item is at 0, its child at 1, its
// grandchild at 2.
int Depth(const TreeState& st, const Item* it)
{
    int d = 0;
    for (const Item* p = it->parent; p != nullptr && p != &st.root; p = p->parent)
        ++d;
    return d;
}

// Strict: an item is not its own ancestor, so callers that also mean the item itself compare it
// separately, as DeleteItem does.
bool IsAncestor(const Item* ancestor, const Item* it)
{
    for (const Item* p = it->parent; p != nullptr; p = p->parent)
        if (p == ancestor)
            return true;
    return false;
}

// A linear search among the siblings. The item needs a parent, so this must not be called for the
// root.
int IndexIn(const Item* it)
{
    const auto& sib = it->parent->children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), it) - sib.begin());
}

Item* NextSibling(const Item* it)
{
    const auto& sib = it->parent->children;
    const int i = IndexIn(it);
    return i + 1 < static_cast<int>(sib.size()) ? sib[static_cast<std::size_t>(i) + 1] : nullptr;
}

Item* PrevSibling(const Item* it)
{
    const int i = IndexIn(it);
    return i > 0 ? it->parent->children[static_cast<std::size_t>(i) - 1] : nullptr;
}

bool Expanded(const Item* it)
{
    return (it->state & TVIS_EXPANDED) != 0;
}

// ---- Notifications ----

LRESULT Notify(HWND hwnd, UINT code, NMHDR* hdr)
{
    // Without a parent the answer is 0, which the callers read as "not refused" or "not handled",
    // so the control carries on with its default action.
    HWND parent = GetParent(hwnd);
    if (parent == nullptr)
        return 0;
    hdr->hwndFrom = hwnd;
    hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    hdr->code = code;
    // SendMessage returns after the handler has run, so hdr may live on the caller's stack. The
    // handler can delete items or destroy this window; callers have to check both before touching
    // the state again. hdr must be the first member of its structure, since the parent casts the
    // pointer back.
    return SendMessage(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

LRESULT NotifyPlain(HWND hwnd, UINT code)
{
    NMHDR hdr{};
    return Notify(hwnd, code, &hdr);
}

// Fills one half of an NMTREEVIEW. A null item gives a null hItem, which is how "no old selection"
// or "no new selection" reaches the parent.
void Describe(TVITEM& out, const Item* it)
{
    out = TVITEM{};
    out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    if (it == nullptr)
        return;
    out.hItem = Handle(const_cast<Item*>(it));
    out.state = it->state;
    out.stateMask = 0xFFFF;
    out.lParam = it->lParam;
}

// Asks the parent for what an item keeps as a callback; TVIF_DI_SETITEM
// in the answer makes the control keep the values.
void AskDispInfo(HWND hwnd, Item* it, UINT mask, std::string* text, int* image, int* selImage, int* children)
{
    char buffer[264] = {};
    NMTVDISPINFO di{};
    di.item.mask = mask;
    di.item.hItem = Handle(it);
    di.item.state = it->state;
    di.item.stateMask = 0xFFFF;
    di.item.lParam = it->lParam;
    // The parent may write into this buffer or point pszText at a string of its own. Either way
    // the text is copied to the caller's string before this function returns, as the buffer dies
    // with it.
    di.item.pszText = buffer;
    di.item.cchTextMax = static_cast<int>(sizeof(buffer) - 1);
    // The stored values go in as defaults. If nobody answers, a callback marker comes back
    // unchanged: being negative, it makes Paint draw no image and HasChildren report no children.
    di.item.iImage = it->image;
    di.item.iSelectedImage = it->selectedImage;
    di.item.cChildren = it->cChildren;
    Notify(hwnd, TVN_GETDISPINFO, &di.hdr);
    if (text != nullptr && (mask & TVIF_TEXT) != 0)
        *text = di.item.pszText != nullptr && di.item.pszText != LPSTR_TEXTCALLBACK ? di.item.pszText : "";
    if (image != nullptr && (mask & TVIF_IMAGE) != 0)
        *image = di.item.iImage;
    if (selImage != nullptr && (mask & TVIF_SELECTEDIMAGE) != 0)
        *selImage = di.item.iSelectedImage;
    if (children != nullptr && (mask & TVIF_CHILDREN) != 0)
        *children = di.item.cChildren;
    // The handler may have destroyed the window or the item, so the state is fetched again and the
    // item looked up before an answer is stored. The caller's output values are filled by then in
    // either case.
    const TreeState* st = IsWindow(hwnd) ? State(hwnd) : nullptr;
    if (st == nullptr || !Alive(*st, it) || (di.item.mask & TVIF_DI_SETITEM) == 0)
        return;
    if ((mask & TVIF_TEXT) != 0 && text != nullptr) {
        it->text = *text;
        it->textCallback = false;
        // The width belonged to the old text; -1 makes TextWidth measure again.
        it->textWidth = -1;
    }
    if ((mask & TVIF_IMAGE) != 0)
        it->image = di.item.iImage;
    if ((mask & TVIF_SELECTEDIMAGE) != 0)
        it->selectedImage = di.item.iSelectedImage;
    if ((mask & TVIF_CHILDREN) != 0)
        it->cChildren = di.item.cChildren;
}

// Returns a copy, so the result outlives changes to the item. For a callback item this runs the
// parent's handler, with everything that may do to the window and the tree.
std::string Text(HWND hwnd, Item* it)
{
    if (!it->textCallback)
        return it->text;
    std::string t;
    AskDispInfo(hwnd, it, TVIF_TEXT, &t, nullptr, nullptr, nullptr);
    return t;
}

int ImageOf(HWND hwnd, Item* it, bool selected)
{
    int img = selected ? it->selectedImage : it->image;
    // img is passed for both results; the mask decides which of the two is written, so one
    // variable serves either image.
    if (img == I_IMAGECALLBACK)
        AskDispInfo(hwnd, it, selected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE, nullptr, &img, &img, nullptr);
    return img;
}

// Real children win over the claimed count. Only for an empty item does cChildren matter, and with
// I_CHILDRENCALLBACK the parent is asked, so callers must expect a notification here.
bool HasChildren(HWND hwnd, Item* it)
{
    if (!it->children.empty())
        return true;
    int c = it->cChildren;
    if (c == I_CHILDRENCALLBACK)
        AskDispInfo(hwnd, it, TVIF_CHILDREN, nullptr, nullptr, nullptr, &c);
    return c > 0;
}

// ---- Layout ----

HFONT Font(const TreeState& st)
{
    return ControlFont(st.font);
}

// Makes the bold variant when first needed and keeps it until the base font's handle differs from
// boldFrom. If creation fails the base font is returned, so bold items are then drawn in normal
// weight.
HFONT BoldFont(TreeState& st)
{
    const HFONT base = Font(st);
    if (st.boldFont != nullptr && st.boldFrom == base)
        return st.boldFont;
    if (st.boldFont != nullptr)
        DeleteObject(st.boldFont);
    LOGFONT lf{};
    GetObject(base, sizeof(lf), &lf);
    lf.lfWeight = FW_BOLD;
    st.boldFont = CreateFontIndirect(&lf);
    st.boldFrom = base;
    return st.boldFont != nullptr ? st.boldFont : base;
}

// 0 by 0 without an image list, so images then add nothing to row height.
SIZE ImageSize(const TreeState& st)
{
    int cx = 0, cy = 0;
    if (st.images != nullptr)
        ImageList_GetIconSize(st.images, &cx, &cy);
    return SIZE{cx, cy};
}

// The font's line height, measured once per font: every row and label
// asks for it, and each insert lays out all rows.
int TextHeight(HWND hwnd, TreeState& st)
{
    // WM_SETFONT raises fontGeneration, which makes this value stale without having to clear it.
    if (st.textHeight > 0 && st.textHeightGeneration == st.fontGeneration)
        return st.textHeight;
    HDC hdc = GetDC(hwnd);
    if (hdc == nullptr)
        return 16;
    int textHeight = 16;
    CDC dc;
    dc.Attach(hdc);
    // The saved state puts the previous font back before the DC is released, so the control's font
    // is not left selected in it.
    const int saved = dc.SaveDC();
    dc.SelectObject(Font(st));
    TEXTMETRIC tm{};
    const bool measured = dc.GetTextMetrics(&tm) != FALSE;
    // Three pixels are added to the font's own height: a height of 13 with no external leading
    // gives 16.
    if (measured)
        textHeight = tm.tmHeight + tm.tmExternalLeading + 3;
    dc.RestoreDC(saved);
    dc.Detach();
    ReleaseDC(hwnd, hdc);
    // The fallback of 16 is not stored, so the next call tries to measure again.
    if (measured) {
        st.textHeight = textHeight;
        st.textHeightGeneration = st.fontGeneration;
    }
    return textHeight;
}

// A height set by TVM_SETITEMHEIGHT wins. Otherwise the taller of text and image counts, and an
// odd result grows by one unless TVS_NONEVENHEIGHT is set: text 16 with images of 17 gives 18.
int RowHeight(HWND hwnd, TreeState& st)
{
    if (st.itemHeight > 0)
        return st.itemHeight;
    int h = std::max(TextHeight(hwnd, st), static_cast<int>(ImageSize(st).cy));
    // Windows keeps rows even unless told otherwise.
    if ((h & 1) != 0 && (Style(hwnd) & TVS_NONEVENHEIGHT) == 0)
        ++h;
    return h;
}

// Rows are the items whose ancestors are all expanded, in display order.
void CollectRows(const Item* parent, std::vector<Item*>& rows)
{
    // Parents come before their children, depth first. The walk stops at a collapsed item, however
    // its descendants are marked, so their expanded state survives and shows again when it is
    // reopened.
    for (Item* c : parent->children) {
        rows.push_back(c);
        if (Expanded(c))
            CollectRows(c, rows);
    }
}

// Built anew for each call by walking the expanded part of the tree, so it reflects the present
// state. The pointers inside can go stale once a notification has run.
std::vector<Item*> Rows(const TreeState& st)
{
    std::vector<Item*> rows;
    CollectRows(&st.root, rows);
    return rows;
}

// -1 means the item exists but sits under a collapsed ancestor; callers have to test for it before
// using the result as an index.
int RowOf(const std::vector<Item*>& rows, const Item* it)
{
    const auto pos = std::find(rows.begin(), rows.end(), it);
    return pos == rows.end() ? -1 : static_cast<int>(pos - rows.begin());
}

// Whether top-level items get a line-and-button column of their own.
int RootColumns(DWORD style)
{
    return (style & TVS_LINESATROOT) != 0 && (style & (TVS_HASLINES | TVS_HASBUTTONS)) != 0 ? 1 : 0;
}

// Left edge of the item's image (or label when there is no image list).
int ContentLeft(HWND hwnd, const TreeState& st, const Item* it)
{
    // With depth 2, a root column, an indent of 19 and xOffset 10 the content starts at (2 + 1) *
    // 19 - 10 = 47. The column just left of this edge holds the item's own lines and button.
    return (Depth(st, it) + RootColumns(Style(hwnd))) * st.indent - st.xOffset;
}

// A row cut off at the bottom does not count: 100 pixels with rows of 18 give 5. The result is at
// least 1, so paging and scrolling still move in a window lower than one row.
int FullyVisibleRows(HWND hwnd, TreeState& st)
{
    const int h = RowHeight(hwnd, st);
    return std::max(1, Client(hwnd).bottom / std::max(1, h));
}

int TextWidth(HWND hwnd, TreeState& st, Item* it)
{
    const bool bold = (it->state & TVIS_BOLD) != 0;
    // The kept width holds for one font generation and one weight. Toggling TVIS_BOLD needs no
    // explicit reset, since widthBold then no longer matches.
    if (!it->textCallback && it->textWidth >= 0 && it->widthGeneration == st.fontGeneration && it->widthBold == bold)
        return it->textWidth;
    HDC hdc = GetDC(hwnd);
    if (hdc == nullptr)
        return 0;
    const std::string text = Text(hwnd, it);
    // Asking for the text may have destroyed the window, and st with it; the DC is given back
    // before anything in st is read.
    if (!IsWindow(hwnd)) {
        ReleaseDC(hwnd, hdc);
        return 0;
    }
    CDC dc;
    dc.Attach(hdc);
    const int saved = dc.SaveDC();
    dc.SelectObject(bold ? BoldFont(st) : Font(st));
    const int w = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
    dc.RestoreDC(saved);
    dc.Detach();
    ReleaseDC(hwnd, hdc);
    // An item whose parent answered with TVIF_DI_SETITEM has had textCallback cleared by now, so
    // its width is kept from here on.
    if (!it->textCallback && Alive(st, it)) {
        it->textWidth = w;
        it->widthGeneration = st.fontGeneration;
        it->widthBold = bold;
    }
    return w;
}

// The label: the text's rectangle with 2 px around the text.
RECT LabelRect(HWND hwnd, TreeState& st, Item* it, int row)
{
    // Client coordinates, relative to the first visible row: row 5 with top 3 and rows of 18
    // starts at y = 36, and rows above top get a negative y. With an image list the label begins
    // one pixel after the image; the 4 is the 2 px on either side of the text.
    const int h = RowHeight(hwnd, st);
    const SIZE img = ImageSize(st);
    const int left = ContentLeft(hwnd, st, it) + (st.images != nullptr ? img.cx + 1 : 0);
    const int y = (row - st.top) * h;
    return RECT{left, y, left + TextWidth(hwnd, st, it) + 4, y + h};
}

void UpdateScrollBars(HWND hwnd, TreeState& st)
{
    if (st.inScrollUpdate)
        return;
    st.inScrollUpdate = true;
    const DWORD style = Style(hwnd);
    const std::vector<Item*> rows = Rows(st);
    const int count = static_cast<int>(rows.size());
    const int page = FullyVisibleRows(hwnd, st);
    // Keeps the last page filled: 20 rows with 8 fitting allow top to be at most 12. This also
    // pulls the view back after a collapse or a delete has shortened the list.
    st.top = std::clamp(st.top, 0, std::max(0, count - page));
    if ((style & TVS_NOSCROLL) == 0) {
        // The range ends at the last row index, not at the last allowed position. With the page
        // included, a Windows scroll bar stops at max - page + 1, for 20 rows and 8 per page 19 -
        // 8 + 1 = 12, the same limit as the clamp above.
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, count - 1),
                      static_cast<UINT>(page), st.top, 0};
        SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
        if ((style & TVS_NOHSCROLL) == 0) {
            int width = 0;
            // Rows outside the view are measured too, so the horizontal range doesn't change while
            // scrolling vertically. The cached widths are what keeps this affordable; callback
            // texts are requested anew.
            for (int i = 0; i < count; ++i) {
                const RECT label = LabelRect(hwnd, st, rows[static_cast<std::size_t>(i)], i);
                // The label is already shifted left by xOffset; adding it back gives the width of
                // the unscrolled content.
                width = std::max(width, static_cast<int>(label.right + st.xOffset));
            }
            const int clientWidth = Client(hwnd).right;
            // A content width of 300 in a client width of 200 allows an offset up to 100. When the
            // content fits, the offset returns to 0.
            st.xOffset = std::clamp(st.xOffset, 0, std::max(0, width - clientWidth));
            SCROLLINFO sh{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, width - 1),
                          static_cast<UINT>(std::max(0, clientWidth)), st.xOffset, 0};
            SetScrollInfo(hwnd, SB_HORZ, &sh, TRUE);
        }
    }
    st.inScrollUpdate = false;
}

// The usual last step after a change to items or layout. The scroll bars come first because they
// may correct top and xOffset, which the repaint then uses.
void Changed(HWND hwnd, TreeState& st)
{
    UpdateScrollBars(hwnd, st);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Takes a wish, not a checked position: Changed ends in UpdateScrollBars, which clamps top. An
// unchanged row costs no repaint.
void ScrollToRow(HWND hwnd, TreeState& st, int row)
{
    if (row == st.top)
        return;
    st.top = row;
    Changed(hwnd, st);
}

// ---- Expand, select, delete ----

bool Select(HWND hwnd, Item* target, UINT cause);

// Windows sends TVN_ITEMEXPANDING/TVN_ITEMEXPANDED for TVM_EXPAND only
// until the item has been expanded once; the user's clicks and keys always
// send them. Collapsing over the selection moves it to the collapsed item
// before TVN_ITEMEXPANDED.
bool Expand(HWND hwnd, Item* it, UINT code, bool byUser)
{
    TreeState* st = State(hwnd);
    // TVE_TOGGLE is the collapse and expand bits together, so it also serves as the mask that
    // strips extra flags such as TVE_COLLAPSERESET from the action.
    UINT action = code & TVE_TOGGLE;
    if (action == TVE_TOGGLE)
        action = Expanded(it) ? TVE_COLLAPSE : TVE_EXPAND;
    // Expanding an open item succeeds without notifications, which lets ExpandAll descend through
    // branches that are already open.
    if (action == TVE_EXPAND && Expanded(it))
        return true;
    // Collapsing a closed item fails, except with TVE_COLLAPSERESET, which still has children to
    // delete.
    if (action == TVE_COLLAPSE && !Expanded(it) && (code & TVE_COLLAPSERESET) == 0)
        return false;
    if (action == 0)
        return false;
    if (action == TVE_EXPAND && !HasChildren(hwnd, it))
        return false;
    // HasChildren may have asked the parent. IsWindow has to be tested first: st is gone with the
    // window, and Alive reads it.
    if (!IsWindow(hwnd) || !Alive(*st, it))
        return false;
    const bool notify = byUser || (it->state & TVIS_EXPANDEDONCE) == 0;
    if (notify) {
        NMTREEVIEW nm{};
        nm.action = action;
        Describe(nm.itemNew, it);
        // A non-zero answer refuses the change. This is also where a parent typically inserts
        // children on demand, so the code below has to read it->children afresh.
        const LRESULT refuse = Notify(hwnd, TVN_ITEMEXPANDING, &nm.hdr);
        if (!IsWindow(hwnd) || !Alive(*st, it) || refuse != 0)
            return false;
    }
    if (action == TVE_EXPAND) {
        it->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    } else {
        it->state &= ~static_cast<UINT>(TVIS_EXPANDED);
        // The caret must not stay on a row that is being hidden. The expanded bit is cleared
        // before the move, so handlers of the selection notifications see the item collapsed.
        if (st->caret != nullptr && IsAncestor(it, st->caret)) {
            Select(hwnd, it, TVC_UNKNOWN);
            if (!IsWindow(hwnd) || !Alive(*st, it))
                return false;
        }
        if ((code & TVE_COLLAPSERESET) != 0) {
            // Goes through TVM_DELETEITEM so that each child gets the normal delete path with
            // TVN_DELETEITEM. The message answers 0 for a child whose deletion is already running;
            // leaving on that keeps the loop from spinning on it.
            while (!it->children.empty()) {
                if (SendMessage(hwnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(it->children.back())) == 0 ||
                    !IsWindow(hwnd) || !Alive(*st, it))
                    return false;
            }
            // Makes the item count as not yet expanded, so the next TVM_EXPAND sends its
            // notifications again and the parent can refill it.
            it->state &= ~static_cast<UINT>(TVIS_EXPANDEDONCE);
        }
    }
    Changed(hwnd, *st);
    if (notify) {
        NMTREEVIEW nm{};
        nm.action = action;
        Describe(nm.itemNew, it);
        Notify(hwnd, TVN_ITEMEXPANDED, &nm.hdr);
        // Still true although the item or window is gone: the expand or collapse itself took
        // place.
        if (!IsWindow(hwnd) || !Alive(*st, it))
            return true;
    }
    // A user's expand brings as many of the new children into view as fit
    // without scrolling the item itself away.
    if (byUser && action == TVE_EXPAND && !it->children.empty()) {
        // With 8 rows fitting, top 0 and the item at row 6 with 4 children, the last child is at
        // row 10 and top becomes min(6, 10 - 8 + 1) = 3. With 10 children it becomes min(6, 9) =
        // 6, so the item stays as the first visible row.
        const std::vector<Item*> rows = Rows(*st);
        const int row = RowOf(rows, it);
        const int last = row + static_cast<int>(it->children.size());
        const int page = FullyVisibleRows(hwnd, *st);
        if (row >= 0 && last >= st->top + page)
            ScrollToRow(hwnd, *st, std::min(row, last - page + 1));
    }
    return true;
}

// Expands the ancestors (with their notifications) and scrolls the item
// into view. False when the window went away.
bool EnsureVisible(HWND hwnd, Item* it)
{
    TreeState* st = State(hwnd);
    std::vector<Item*> chain;
    // The chain is gathered from the inside out and walked in reverse, so the outermost ancestor
    // opens first, as a user would do it.
    for (Item* p = it->parent; p != nullptr && p != &st->root; p = p->parent)
        chain.push_back(p);
    for (auto pos = chain.rbegin(); pos != chain.rend(); ++pos) {
        if (!Expanded(*pos))
            Expand(hwnd, *pos, TVE_EXPAND, false);
        if (!IsWindow(hwnd))
            return false;
        // A handler may have deleted the item. DeleteTree removes descendants before their
        // ancestor, so this test also stands for the ancestors left in the chain.
        if (!Alive(*st, it))
            return true;
    }
    const std::vector<Item*> rows = Rows(*st);
    const int row = RowOf(rows, it);
    // An ancestor whose expansion was refused keeps the item hidden. There is no row to scroll to,
    // and that doesn't count as failure, since false is reserved for a lost window.
    if (row < 0)
        return true;
    const int page = FullyVisibleRows(hwnd, *st);
    // Moves by the least amount: an item above the view becomes the first row, one below it the
    // last. Row 12 with 8 fitting rows gives top 5.
    if (row < st->top)
        ScrollToRow(hwnd, *st, row);
    else if (row >= st->top + page)
        ScrollToRow(hwnd, *st, row - page + 1);
    return true;
}

// TVN_SELCHANGING (a non-zero answer keeps the old selection), the state
// bits move, then TVN_SELCHANGED; the new item is made visible.
bool Select(HWND hwnd, Item* target, UINT cause)
{
    TreeState* st = State(hwnd);
    // Selecting the current item again sends nothing but still brings it into view. A null target
    // clears the selection.
    if (target == st->caret) {
        if (target != nullptr)
            EnsureVisible(hwnd, target);
        return true;
    }
    Item* old = st->caret;
    NMTREEVIEW nm{};
    nm.action = cause;
    Describe(nm.itemOld, old);
    Describe(nm.itemNew, target);
    const LRESULT refuse = Notify(hwnd, TVN_SELCHANGING, &nm.hdr);
    if (!IsWindow(hwnd) || refuse != 0)
        return false;
    if (target != nullptr && !Alive(*st, target))
        return false;
    // The handler of TVN_SELCHANGING may have deleted the old item; TVN_SELCHANGED then reports a
    // null old handle instead of a dangling one.
    if (Alive(*st, old))
        old->state &= ~static_cast<UINT>(TVIS_SELECTED);
    else
        old = nullptr;
    // Set before EnsureVisible, whose expand notifications can run parent code that asks for the
    // caret.
    st->caret = target;
    if (target != nullptr) {
        target->state |= TVIS_SELECTED;
        if (!EnsureVisible(hwnd, target))
            return false;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    // Described afresh, so the parent sees the state bits after the change. The new item is read
    // from st->caret, not from target: a handler run by EnsureVisible may have deleted the target,
    // and Unlink would then have cleared the caret.
    NMTREEVIEW done{};
    done.action = cause;
    Describe(done.itemOld, old);
    Describe(done.itemNew, st->caret);
    Notify(hwnd, TVN_SELCHANGED, &done.hdr);
    return IsWindow(hwnd) != FALSE;
}

void SetDropHilite(HWND hwnd, TreeState& st, Item* it)
{
    // Keeps TVIS_DROPHILITED on one item at a time: the old target loses the bit before the new
    // one gets it. A null item just removes the highlight.
    if (Alive(st, st.dropHilite))
        st.dropHilite->state &= ~static_cast<UINT>(TVIS_DROPHILITED);
    st.dropHilite = it;
    if (it != nullptr)
        it->state |= TVIS_DROPHILITED;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The single place that frees one item of a living tree. The children must be gone already, as
// they are not freed here. It drops the item from its siblings, from the live set and from the
// three pointers in TreeState before deleting it.
void Unlink(TreeState& st, Item* it)
{
    auto& sib = it->parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), it), sib.end());
    st.items.erase(it);
    if (st.caret == it)
        st.caret = nullptr;
    if (st.dropHilite == it)
        st.dropHilite = nullptr;
    if (st.pressItem == it)
        st.pressItem = nullptr;
    delete it;
}

// Windows' order: the descendants first (each before its parent, siblings
// first to last), then the item itself; every one gets TVN_DELETEITEM while
// it is still valid.
// False when the window went away inside a notification.
bool DeleteTree(HWND hwnd, Item* it, bool notify)
{
    TreeState* st = State(hwnd);
    // The first child is read again on each pass, because a TVN_DELETEITEM handler may have
    // changed the list. If such a handler removed this very item, there is nothing left to do.
    while (!it->children.empty()) {
        if (!DeleteTree(hwnd, it->children.front(), notify))
            return false;
        if (!Alive(*st, it))
            return true;
    }
    // The flag gives an item one TVN_DELETEITEM even if the handler starts another deletion that
    // reaches it. That inner pass unlinks the item, and the Alive test further down keeps the
    // outer one from freeing it twice.
    if (notify && !it->deleting) {
        it->deleting = true;
        NMTREEVIEW nm{};
        nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
        nm.itemOld.hItem = Handle(it);
        nm.itemOld.lParam = it->lParam;
        Notify(hwnd, TVN_DELETEITEM, &nm.hdr);
        if (!IsWindow(hwnd))
            return false;
    }
    if (Alive(*st, it))
        Unlink(*st, it);
    return true;
}

// Deleting over the selection moves it to the next sibling, else the
// previous one, else the parent, with TVC_UNKNOWN.
bool DeleteItem(HWND hwnd, Item* it)
{
    // The successor must be chosen before the deletion, while the siblings can still be found. Of
    // A, B, C, deleting B picks C and deleting C picks B; an only child gives way to its parent, a
    // sole top-level item to nothing.
    TreeState* st = State(hwnd);
    Item* moveTo = nullptr;
    const bool overSelection = st->caret != nullptr && (st->caret == it || IsAncestor(it, st->caret));
    if (overSelection) {
        moveTo = NextSibling(it);
        if (moveTo == nullptr)
            moveTo = PrevSibling(it);
        if (moveTo == nullptr && it->parent != &st->root)
            moveTo = it->parent;
    }
    if (!DeleteTree(hwnd, it, true))
        return false;
    // Unlink has cleared the caret unless a handler selected something else meanwhile, and that
    // choice is respected. As the old caret is already null, the parent gets the selection
    // notifications with an empty old item.
    if (overSelection && st->caret == nullptr && Alive(*st, moveTo))
        Select(hwnd, moveTo, TVC_UNKNOWN);
    // Select may have ended the window, so the state is not touched without asking.
    if (IsWindow(hwnd))
        Changed(hwnd, *st);
    return true;
}

// Empties the tree one top-level branch at a time. Unlike DeleteItem it moves no selection, so the
// parent gets TVN_DELETEITEM for the items but no selection notifications.
bool DeleteAll(HWND hwnd, bool notify)
{
    TreeState* st = State(hwnd);
    while (!st->root.children.empty()) {
        if (!DeleteTree(hwnd, st->root.children.front(), notify))
            return false;
    }
    st->caret = nullptr;
    st->dropHilite = nullptr;
    st->top = 0;
    st->xOffset = 0;
    if (notify)
        Changed(hwnd, *st);
    return true;
}

// ---- Items ----

int CompareText(HWND hwnd, Item* a, Item* b)
{
    return AfxCompareStringNoCase(Text(hwnd, a), Text(hwnd, b));
}

Item* Insert(HWND hwnd, TreeState& st, const TVINSERTSTRUCT* is)
{
    if (is == nullptr)
        return nullptr;
    Item* parent = &st.root;
    // A null parent handle means top level, like TVI_ROOT. A handle that is not alive fails the
    // insert rather than landing at the top level.
    if (is->hParent != nullptr && is->hParent != TVI_ROOT) {
        parent = Valid(st, is->hParent);
        if (parent == nullptr)
            return nullptr;
    }
    const TVITEM& src = is->item;
    auto* it = new Item;
    it->parent = parent;
    if ((src.mask & TVIF_TEXT) != 0) {
        // LPSTR_TEXTCALLBACK is a marker and not a real string, so it has to be tested before the
        // pointer is read.
        if (src.pszText == LPSTR_TEXTCALLBACK)
            it->textCallback = true;
        else if (src.pszText != nullptr)
            it->text = src.pszText;
    }
    if ((src.mask & TVIF_IMAGE) != 0)
        it->image = src.iImage;
    if ((src.mask & TVIF_SELECTEDIMAGE) != 0)
        it->selectedImage = src.iSelectedImage;
    if ((src.mask & TVIF_CHILDREN) != 0)
        it->cChildren = src.cChildren;
    if ((src.mask & TVIF_PARAM) != 0)
        it->lParam = src.lParam;
    // Bits outside stateMask are ignored. Selected and drop-highlighted are stripped because they
    // must agree with caret and dropHilite, which an insert doesn't set.
    if ((src.mask & TVIF_STATE) != 0)
        it->state = src.state & src.stateMask & ~static_cast<UINT>(TVIS_SELECTED | TVIS_DROPHILITED);

    auto& sib = parent->children;
    const HTREEITEM after = is->hInsertAfter;
    std::size_t at = sib.size();
    if (after == TVI_FIRST) {
        at = 0;
    } else if (after == TVI_SORT) {
        st.items.insert(it);   // valid for a callback text request
        at = 0;
        // Steps past equal texts, so a new item lands after those with the same text: inserting
        // "oak" into Ash, Oak, Pine gives position 2. The existing siblings are expected to be
        // sorted already.
        while (at < sib.size() && CompareText(hwnd, sib[at], it) <= 0)
            ++at;
        if (!IsWindow(hwnd)) {
            delete it;
            return nullptr;
        }
    } else if (after != TVI_LAST && after != nullptr) {
        // An hInsertAfter that is dead or belongs to another parent is not an error; the item then
        // goes to the end.
        Item* prev = Valid(st, after);
        if (prev != nullptr && prev->parent == parent)
            at = static_cast<std::size_t>(IndexIn(prev)) + 1;
    }
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(at), it);
    st.items.insert(it);
    // Rows below the visible ones need no repaint, but the scroll range changes.
    Changed(hwnd, st);
    return it;
}

BOOL GetItem(HWND hwnd, TreeState& st, TVITEM* out)
{
    if (out == nullptr)
        return FALSE;
    Item* it = Valid(st, out->hItem);
    if (it == nullptr)
        return FALSE;
    const UINT mask = out->mask;
    // A stateMask of 0 is taken as "the low 16 bits", so callers that leave it unset still get the
    // state.
    if ((mask & TVIF_STATE) != 0)
        out->state = it->state & (out->stateMask != 0 ? out->stateMask : 0xFFFFu);
    if ((mask & TVIF_PARAM) != 0)
        out->lParam = it->lParam;
    if ((mask & TVIF_IMAGE) != 0)
        out->iImage = it->image == I_IMAGECALLBACK ? ImageOf(hwnd, it, false) : it->image;
    // From here on the item is looked up before each field, as the request for the field before it
    // may have run a handler that deleted it.
    if ((mask & TVIF_SELECTEDIMAGE) != 0 && Alive(st, it))
        out->iSelectedImage = it->selectedImage == I_IMAGECALLBACK ? ImageOf(hwnd, it, true) : it->selectedImage;
    if ((mask & TVIF_CHILDREN) != 0 && Alive(st, it)) {
        out->cChildren = it->cChildren;
        if (it->cChildren == I_CHILDRENCALLBACK)
            AskDispInfo(hwnd, it, TVIF_CHILDREN, nullptr, nullptr, nullptr, &out->cChildren);
    }
    if ((mask & TVIF_TEXT) != 0 && Alive(st, it) && out->pszText != nullptr && out->cchTextMax > 0) {
        // The text is copied into the caller's buffer, with one byte kept for the terminator. For
        // "né", bytes 6E C3 A9, and cchTextMax 3, n starts at 2, finds A9 as a continuation byte
        // and steps back to 1, which leaves "n".
        const std::string text = Text(hwnd, it);
        // Cut on a character boundary: never half a UTF-8 sequence.
        std::size_t n = std::min(text.size(), static_cast<std::size_t>(out->cchTextMax - 1));
        while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
        std::memcpy(out->pszText, text.data(), n);
        out->pszText[n] = '\0';
    }
    return TRUE;
}

BOOL SetItem(HWND hwnd, TreeState& st, const TVITEM* in)
{
    if (in == nullptr)
        return FALSE;
    Item* it = Valid(st, in->hItem);
    if (it == nullptr)
        return FALSE;
    const UINT mask = in->mask;
    if ((mask & TVIF_TEXT) != 0) {
        it->textCallback = in->pszText == LPSTR_TEXTCALLBACK;
        // A null pointer clears the text; the callback marker leaves it empty as well, since the
        // text then comes from the parent.
        it->text = it->textCallback || in->pszText == nullptr ? std::string() : std::string(in->pszText);
        it->textWidth = -1;
    }
    if ((mask & TVIF_IMAGE) != 0)
        it->image = in->iImage;
    if ((mask & TVIF_SELECTEDIMAGE) != 0)
        it->selectedImage = in->iSelectedImage;
    if ((mask & TVIF_CHILDREN) != 0)
        it->cChildren = in->cChildren;
    if ((mask & TVIF_PARAM) != 0)
        it->lParam = in->lParam;
    if ((mask & TVIF_STATE) != 0) {
        // The caret and the drop target are moved by TVM_SELECTITEM, not here.
        const UINT keep = TVIS_SELECTED | TVIS_DROPHILITED;
        // Bits outside the caller's mask keep their value. Setting TVIS_EXPANDED this way opens or
        // closes the item without TVN_ITEMEXPANDING or TVN_ITEMEXPANDED.
        const UINT m = in->stateMask & ~keep;
        it->state = (it->state & ~m) | (in->state & m);
    }
    Changed(hwnd, st);
    return TRUE;
}

void SortChildren(HWND hwnd, TreeState& st, Item* parent, bool recurse, const TVSORTCB* cb)
{
    auto& sib = parent->children;
    // The application's function gets the two lParam values, not handles, and a negative result
    // puts the first item earlier. Without a function the texts decide. Both sorts are stable, so
    // equal items keep their order.
    if (cb != nullptr && cb->lpfnCompare != nullptr) {
        std::stable_sort(sib.begin(), sib.end(),
                         [cb](Item* a, Item* b) { return cb->lpfnCompare(a->lParam, b->lParam, cb->lParam) < 0; });
    } else {
        // Texts first: callback texts are asked for once each.
        std::vector<std::pair<std::string, Item*>> keyed;
        for (Item* c : sib)
            keyed.emplace_back(Text(hwnd, c), c);
        if (!IsWindow(hwnd))
            return;
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return AfxCompareStringNoCase(a.first, b.first) < 0; });
        for (std::size_t i = 0; i < sib.size(); ++i)
            sib[i] = keyed[i].second;
    }
    if (recurse) {
        // A copy, because sorting a child's level can ask for callback texts and so run code that
        // changes this list.
        const std::vector<Item*> children = sib;
        for (Item* c : children)
            if (Alive(st, c))
                SortChildren(hwnd, st, c, true, cb);
    }
}

Item* GetNext(HWND hwnd, TreeState& st, Item* it, UINT code)
{
    // These codes need no starting item, so they work with a null or dead handle; the second
    // switch handles the relative ones.
    switch (code) {
    case TVGN_ROOT: return st.root.children.empty() ? nullptr : st.root.children.front();
    case TVGN_CARET: return st.caret;
    case TVGN_DROPHILITE: return st.dropHilite;
    case TVGN_FIRSTVISIBLE: {
        const std::vector<Item*> rows = Rows(st);
        return st.top < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(st.top)] : nullptr;
    }
    // The last row of the expanded tree, even if it is scrolled out of the window. Likewise
    // "visible" in the next and previous codes means not hidden by a collapsed ancestor.
    case TVGN_LASTVISIBLE: {
        const std::vector<Item*> rows = Rows(st);
        return rows.empty() ? nullptr : rows.back();
    }
    default: break;
    }
    if (it == nullptr)
        return nullptr;
    switch (code) {
    case TVGN_NEXT: return NextSibling(it);
    case TVGN_PREVIOUS: return PrevSibling(it);
    case TVGN_PARENT: return it->parent == &st.root ? nullptr : it->parent;
    case TVGN_CHILD: return it->children.empty() ? nullptr : it->children.front();
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
        const std::vector<Item*> rows = Rows(st);
        const int row = RowOf(rows, it);
        if (row < 0)
            return nullptr;
        const int next = row + (code == TVGN_NEXTVISIBLE ? 1 : -1);
        return next >= 0 && next < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(next)] : nullptr;
    }
    default: (void)hwnd; return nullptr;
    }
}

// ---- Hit testing ----

struct Hit {
    // Item is null when the point is outside the client area or below the last row.
    Item* item = nullptr;
    UINT flags = TVHT_NOWHERE;
};

Hit HitTest(HWND hwnd, TreeState& st, POINT pt)
{
    Hit hit;
    const RECT rc = Client(hwnd);
    // The flags combine: a point above and to the left of the window yields TVHT_ABOVE |
    // TVHT_TOLEFT.
    UINT outside = 0;
    if (pt.y < 0)
        outside |= TVHT_ABOVE;
    if (pt.y >= rc.bottom)
        outside |= TVHT_BELOW;
    if (pt.x < 0)
        outside |= TVHT_TOLEFT;
    if (pt.x >= rc.right)
        outside |= TVHT_TORIGHT;
    if (outside != 0) {
        hit.flags = outside;
        return hit;
    }
    const std::vector<Item*> rows = Rows(st);
    // Rows are of equal height, so the row follows by division: y = 40 with rows of 18 and top 3
    // is row 3 + 2 = 5.
    const int row = st.top + pt.y / std::max(1, RowHeight(hwnd, st));
    if (row >= static_cast<int>(rows.size()))
        return hit;
    Item* it = rows[static_cast<std::size_t>(row)];
    hit.item = it;
    const DWORD style = Style(hwnd);
    const int left = ContentLeft(hwnd, st, it);
    const bool hasColumn = Depth(st, it) + RootColumns(style) >= 1;
    if (pt.x < left) {
        // The button's target is the full indent cell, not just the drawn box: with left 38 and an
        // indent of 19, x from 19 to 37 counts. A top-level item without a root column has no such
        // cell.
        const bool onButton = hasColumn && pt.x >= left - st.indent && (style & TVS_HASBUTTONS) != 0 &&
                              HasChildren(hwnd, it);
        hit.flags = onButton ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
        return hit;
    }
    const SIZE img = ImageSize(st);
    if (st.images != nullptr && pt.x < left + img.cx) {
        hit.flags = TVHT_ONITEMICON;
        return hit;
    }
    // Measured last, because the label may require the text from the parent; points on indent,
    // button or image are settled without it.
    const RECT label = LabelRect(hwnd, st, it, row);
    hit.flags = pt.x < label.right ? TVHT_ONITEMLABEL : TVHT_ONITEMRIGHT;
    return hit;
}

// ---- Painting ----

void DottedLine(CDC& dc, int x0, int y0, int x1, int y1, COLORREF color)
{
    // Every other pixel on the window's grid, so the dots of lines that
    // meet line up.
    if (y0 == y1) {
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
            if (((x + y0) & 1) == 0)
                dc.SetPixelV(x, y0, color);
    } else {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            if (((x0 + y) & 1) == 0)
                dc.SetPixelV(x0, y, color);
    }
}

void DrawButton(CDC& dc, int cx, int cy, bool expanded)
{
    // The right and bottom edges are exclusive, so the box is 9 by 9 pixels with cx, cy as its
    // centre. The minus is 5 pixels wide, and a collapsed item gets the upright stroke that makes
    // it a plus.
    const RECT box{cx - 4, cy - 4, cx + 5, cy + 5};
    dc.FillSolidRect(&box, GetSysColor(COLOR_WINDOW));
    dc.Draw3dRect(&box, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW));
    const COLORREF sign = GetSysColor(COLOR_WINDOWTEXT);
    dc.FillSolidRect(cx - 2, cy, 5, 1, sign);
    if (!expanded)
        dc.FillSolidRect(cx, cy - 2, 1, 5, sign);
}

void Paint(HWND hwnd, TreeState& st, HDC hdc)
{
    CDC dc;
    dc.Attach(hdc);
    const int saved = dc.SaveDC();
    const DWORD style = Style(hwnd);
    const RECT rc = Client(hwnd);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const COLORREF bk = st.bkColor != CLR_NONE ? st.bkColor : GetSysColor(COLOR_WINDOW);
    // The full client area is filled here because WM_ERASEBKGND reports the erasing as done
    // without drawing.
    dc.FillSolidRect(&rc, bk);
    dc.SetBkMode(TRANSPARENT);
    const std::vector<Item*> rows = Rows(st);
    const int h = RowHeight(hwnd, st);
    const SIZE img = ImageSize(st);
    const int rootCols = RootColumns(style);
    const COLORREF lineColor = GetSysColor(COLOR_GRAYTEXT);
    for (int row = st.top; row < static_cast<int>(rows.size()); ++row) {
        const int y = (row - st.top) * h;
        // Rows are drawn as long as they begin inside the window, so a partly visible last row is
        // painted although FullyVisibleRows doesn't count it.
        if (y >= rc.bottom)
            break;
        Item* it = rows[static_cast<std::size_t>(row)];
        const int depth = Depth(st, it);
        const int left = (depth + rootCols) * st.indent - st.xOffset;
        const int cy = y + h / 2;
        const bool hasColumn = depth + rootCols >= 1;
        if (hasColumn) {
            // The centre of the cell left of the content: with left 38 and an indent of 19 it is
            // 19 + 9 = 28. Button and lines share it.
            const int cx = left - st.indent + st.indent / 2;
            if ((style & TVS_HASLINES) != 0) {
                DottedLine(dc, cx, cy, left - 1, cy, lineColor);
                // The upright line starts at the row's middle for the very first item, as nothing
                // lies above it, and ends at the middle for a last sibling. Elsewhere it spans the
                // row and meets its neighbours.
                const bool firstRoot = it->parent == &st.root && PrevSibling(it) == nullptr;
                const int lineTop = firstRoot ? cy : y;
                const int lineBottom = NextSibling(it) != nullptr ? y + h - 1 : cy;
                DottedLine(dc, cx, lineTop, cx, lineBottom, lineColor);
                // Lines of the ancestors that have more siblings below.
                int d = depth - 1;
                for (const Item* a = it->parent; a != &st.root; a = a->parent, --d) {
                    if (d + rootCols >= 1 && NextSibling(a) != nullptr) {
                        // The ancestor's own line column. For an ancestor at depth 1 with a root
                        // column and an indent of 19 this is 19 + 9 = 28, the same x its own row
                        // used, so the pieces join into one line down to its next sibling.
                        const int ax = (d + rootCols - 1) * st.indent + st.indent / 2 - st.xOffset;
                        DottedLine(dc, ax, y, ax, y + h - 1, lineColor);
                    }
                }
            }
            if ((style & TVS_HASBUTTONS) != 0 && HasChildren(hwnd, it)) {
                if (!IsWindow(hwnd))
                    return;
                // The minus needs real children. An item that merely claims some through cChildren
                // keeps the plus, even with its expanded bit set.
                DrawButton(dc, cx, cy, Expanded(it) && !it->children.empty());
            }
        }
        // While there is a drop target it alone is highlighted, and the caret is drawn plain.
        // Without one the caret is highlighted when the control has focus or TVS_SHOWSELALWAYS is
        // set.
        const bool highlighted =
            it == st.dropHilite ||
            (it == st.caret && st.dropHilite == nullptr && (st.focused || (style & TVS_SHOWSELALWAYS) != 0));
        // Chooses between the two highlight looks: the highlight colours for a drop target or a
        // focused tree, the grey face colour for a selection shown without focus.
        const bool active = it == st.dropHilite || st.focused;
        if (st.images != nullptr) {
            const int index = ImageOf(hwnd, it, it == st.caret);
            if (!IsWindow(hwnd))
                return;
            // A negative index, such as an unanswered image callback, leaves the space empty; the
            // label's position doesn't change.
            if (index >= 0)
                ImageList_Draw(st.images, index, hdc, left, y + (h - img.cy) / 2,
                               ILD_TRANSPARENT | (it == st.dropHilite ? UINT{ILD_SELECTED} : 0u));
        }
        const RECT label = LabelRect(hwnd, st, it, row);
        const std::string text = Text(hwnd, it);
        if (!IsWindow(hwnd))
            return;
        COLORREF fg = st.textColor != CLR_NONE ? st.textColor : GetSysColor(COLOR_WINDOWTEXT);
        if (!enabled)
            fg = GetSysColor(COLOR_GRAYTEXT);
        // Comes after the disabled colour and so overrides it: a highlighted row in a disabled
        // tree uses the highlight text colours.
        if (highlighted) {
            RECT fill = label;
            if ((style & TVS_FULLROWSELECT) != 0)
                fill.right = std::max(fill.right, rc.right);
            dc.FillSolidRect(&fill, GetSysColor(active ? COLOR_HIGHLIGHT : COLOR_3DFACE));
            fg = GetSysColor(active ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        }
        dc.SelectObject((it->state & TVIS_BOLD) != 0 ? BoldFont(st) : Font(st));
        dc.SetTextColor(fg);
        RECT textRect{label.left + 2, label.top, label.right, label.bottom};
        dc.DrawText(text.c_str(), static_cast<int>(text.size()), &textRect,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (it == st.caret && st.focused)
            DrawFocusFrame(dc, label);
    }
    dc.RestoreDC(saved);
    dc.Detach();
}

// ---- Input ----

void Scroll(HWND hwnd, TreeState& st, UINT request, int thumb)
{
    const int count = static_cast<int>(Rows(st).size());
    const int page = FullyVisibleRows(hwnd, st);
    int top = st.top;
    switch (request) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = thumb; break;
    case SB_TOP: top = 0; break;
    // One past the last possible row; the clamp below turns it into the last full page.
    case SB_BOTTOM: top = count; break;
    // Leaves out requests that move nothing, such as SB_ENDSCROLL at the end of a drag.
    default: return;
    }
    ScrollToRow(hwnd, st, std::clamp(top, 0, std::max(0, count - page)));
}

void ScrollHorizontally(HWND hwnd, TreeState& st, UINT request, int thumb)
{
    const int width = Client(hwnd).right;
    int x = st.xOffset;
    switch (request) {
    case SB_LINELEFT: x -= st.indent; break;
    case SB_LINERIGHT: x += st.indent; break;
    case SB_PAGELEFT: x -= width; break;
    case SB_PAGERIGHT: x += width; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: x = thumb; break;
    case SB_LEFT: x = 0; break;
    // Just a value beyond ordinary content widths; UpdateScrollBars cuts it to the real limit.
    case SB_RIGHT: x = 1 << 20; break;
    default: return;
    }
    // Only the lower bound is applied here. The upper one needs the widest label, which
    // UpdateScrollBars works out.
    st.xOffset = std::max(0, x);
    Changed(hwnd, st);
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() &&
           AfxCompareStringNoCase(std::string_view(text).substr(0, prefix.size()), prefix) == 0;
}

// Type-ahead: the typed prefix within a second finds the next visible item
// starting with it; the same letter again steps through the items with it.
void TypeAhead(HWND hwnd, TreeState& st, const std::string& ch)
{
    const LONG now = GetMessageTime();
    // Each key restarts the clock, so the second is counted from the previous key and not from the
    // first one.
    if (st.search.empty() || now - st.searchTime > 1000)
        st.search.clear();
    st.searchTime = now;
    // True when what was typed before consists solely of this same character. The loop advances by
    // ch.size() because one typed character can take several UTF-8 bytes.
    bool sameLetter = !st.search.empty();
    for (std::size_t i = 0; sameLetter && i < st.search.size(); i += ch.size())
        sameLetter = AfxCompareStringNoCase(std::string_view(st.search).substr(i, ch.size()), ch) == 0;
    st.search += ch;
    // With Apple, Avocado, Banana: "a" finds Apple; a second "a" searches for "a" again from the
    // row after it and finds Avocado. Typing "v" after the first "a" searches for "av", starting
    // at Apple itself, and also finds Avocado.
    const std::string prefix = sameLetter ? ch : st.search;
    const std::vector<Item*> rows = Rows(st);
    if (rows.empty())
        return;
    const int n = static_cast<int>(rows.size());
    const int current = st.caret != nullptr ? RowOf(rows, st.caret) : -1;
    // A new search or a repeated letter starts after the selection; a
    // longer prefix may still match the selection itself.
    const int start = prefix.size() == st.search.size() && st.search.size() > ch.size() ? std::max(0, current)
                                                                                        : current + 1;
    // Wraps around at the end and looks at each row once, so the search can come back to the
    // current item.
    for (int k = 0; k < n; ++k) {
        Item* it = rows[static_cast<std::size_t>((start + k) % n)];
        const std::string text = Text(hwnd, it);
        if (!IsWindow(hwnd))
            return;
        if (StartsWithNoCase(text, prefix)) {
            Select(hwnd, it, TVC_BYKEYBOARD);
            return;
        }
    }
}

void ExpandAll(HWND hwnd, Item* it)
{
    TreeState* st = State(hwnd);
    // Expand also returns true for an open item, so the walk goes on below it. A refused or
    // childless item ends this branch.
    if (!Expand(hwnd, it, TVE_EXPAND, true) || !IsWindow(hwnd) || !Alive(*st, it))
        return;
    // Taken after Expand, so children inserted by the parent during the notification are included.
    // It is a copy because the handlers run for one child may delete others; hence the Alive test
    // in the loop.
    const std::vector<Item*> children = it->children;
    for (Item* c : children) {
        if (!IsWindow(hwnd))
            return;
        if (Alive(*st, c) && HasChildren(hwnd, c))
            ExpandAll(hwnd, c);
    }
}

void KeyDown(HWND hwnd, TreeState& st, WPARAM vk)
{
    NMTVKEYDOWN kd{};
    kd.wVKey = static_cast<WORD>(vk);
    // The parent hears of the key first and its answer is not used. The rows are collected
    // afterwards, as the handler may have changed the tree.
    Notify(hwnd, TVN_KEYDOWN, &kd.hdr);
    if (!IsWindow(hwnd))
        return;
    st.skipChar = false;
    const std::vector<Item*> rows = Rows(st);
    if (rows.empty())
        return;
    const int n = static_cast<int>(rows.size());
    const int current = st.caret != nullptr ? RowOf(rows, st.caret) : -1;
    // One row less than fits, so a page step keeps one row of the old view: 8 fitting rows move
    // the selection by 7.
    const int page = std::max(1, FullyVisibleRows(hwnd, st) - 1);
    // Clamping here lets the keys compute freely: Down on the last row or Page Up near the top
    // ends at the edge. It relies on rows not being empty.
    auto go = [&](int row) {
        row = std::clamp(row, 0, n - 1);
        Select(hwnd, rows[static_cast<std::size_t>(row)], TVC_BYKEYBOARD);
    };
    Item* cur = st.caret;
    switch (vk) {
    case VK_UP: go(current < 0 ? 0 : current - 1); break;
    case VK_DOWN: go(current + 1); break;
    case VK_HOME: go(0); break;
    case VK_END: go(n - 1); break;
    case VK_PRIOR: go(current < 0 ? 0 : current - page); break;
    case VK_NEXT: go(current < 0 ? 0 : current + page); break;
    // Left first closes an open item and, when there is nothing to close, goes to the parent.
    // Right mirrors it: open first, then step to the first child. So repeated presses walk up or
    // down a branch.
    case VK_LEFT:
        if (cur == nullptr)
            go(0);
        else if (Expanded(cur) && !cur->children.empty())
            Expand(hwnd, cur, TVE_COLLAPSE, true);
        else if (cur->parent != &st.root)
            Select(hwnd, cur->parent, TVC_BYKEYBOARD);
        break;
    case VK_BACK:
        if (cur != nullptr && cur->parent != &st.root)
            Select(hwnd, cur->parent, TVC_BYKEYBOARD);
        break;
    case VK_RIGHT:
        if (cur == nullptr)
            go(0);
        else if (!Expanded(cur) && HasChildren(hwnd, cur))
            Expand(hwnd, cur, TVE_EXPAND, true);
        else if (IsWindow(hwnd) && Alive(st, cur) && !cur->children.empty())
            Select(hwnd, cur->children.front(), TVC_BYKEYBOARD);
        break;
    case VK_ADD:
        st.skipChar = true;
        if (cur != nullptr)
            Expand(hwnd, cur, TVE_EXPAND, true);
        break;
    case VK_SUBTRACT:
        st.skipChar = true;
        if (cur != nullptr)
            Expand(hwnd, cur, TVE_COLLAPSE, true);
        break;
    case VK_MULTIPLY:
        st.skipChar = true;
        if (cur != nullptr)
            ExpandAll(hwnd, cur);
        break;
    default: break;
    }
}

void Char(HWND hwnd, TreeState& st, WPARAM code)
{
    if (st.skipChar) {
        st.skipChar = false;
        return;
    }
    // Control characters take no part in the search; Backspace has already acted in KeyDown.
    if (code < 0x20 || code == 0x7F)
        return;
    // WM_CHAR carries a code point; the text compares as UTF-8.
    std::string ch;
    const auto cp = static_cast<unsigned>(code);
    // Encodes the code point by hand, with 1 to 4 bytes by range. For é, U+00E9, the second branch
    // gives C0 | 3 = C3 and 80 | 29 = A9 in hexadecimal. TypeAhead gets the bytes as one string,
    // so it can step by whole characters.
    if (cp < 0x80) {
        ch += static_cast<char>(cp);
    } else if (cp < 0x800) {
        ch += static_cast<char>(0xC0 | (cp >> 6));
        ch += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        ch += static_cast<char>(0xE0 | (cp >> 12));
        ch += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        ch += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        ch += static_cast<char>(0xF0 | (cp >> 18));
        ch += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        ch += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        ch += static_cast<char>(0x80 | (cp & 0x3F));
    }
    TypeAhead(hwnd, st, ch);
}

// Windows' order for a click: the selection changes at the press, NM_CLICK
// follows at the release; a click on the +/- button only toggles.
void ButtonDown(HWND hwnd, TreeState& st, POINT pt, bool dblclk)
{
    // Taking the focus sends NM_SETFOCUS, so the hit test comes after it and sees the tree as the
    // handler left it.
    if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        if (!IsWindow(hwnd))
            return;
    }
    const Hit hit = HitTest(hwnd, st, pt);
    if (!IsWindow(hwnd))
        return;
    // Returns before pressed is set, so releasing the button sends no NM_CLICK. The test also
    // precedes the double-click branch: two quick clicks on the button toggle twice.
    if (hit.item != nullptr && (hit.flags & TVHT_ONITEMBUTTON) != 0) {
        Expand(hwnd, hit.item, TVE_TOGGLE, true);
        return;
    }
    // With TVS_FULLROWSELECT the areas beside the label count as the row; otherwise just the image
    // and the label select.
    const bool onRow = (hit.flags & TVHT_ONITEM) != 0 ||
                       ((Style(hwnd) & TVS_FULLROWSELECT) != 0 && (hit.flags & (TVHT_ONITEMRIGHT | TVHT_ONITEMINDENT)) != 0);
    // A non-zero answer to NM_DBLCLK suppresses the toggle. As pressed stays false here, the
    // release that follows reports no click.
    if (dblclk) {
        const LRESULT handled = NotifyPlain(hwnd, NM_DBLCLK);
        if (!IsWindow(hwnd))
            return;
        if (handled == 0 && hit.item != nullptr && onRow && Alive(st, hit.item))
            Expand(hwnd, hit.item, TVE_TOGGLE, true);
        return;
    }
    if (hit.item != nullptr && onRow) {
        Select(hwnd, hit.item, TVC_BYMOUSE);
        if (!IsWindow(hwnd))
            return;
    }
    // Also set for a press on empty space, which still yields NM_CLICK at the release. The capture
    // makes that release arrive even if the pointer has left the window.
    st.pressed = true;
    st.dragging = false;
    st.pressPoint = pt;
    st.pressItem = hit.item != nullptr && onRow ? hit.item : nullptr;
    SetCapture(hwnd);
}

void ButtonUp(HWND hwnd, TreeState& st)
{
    if (!st.pressed)
        return;
    st.pressed = false;
    // Both flags are read and reset before the capture is given up and the parent called, so
    // messages arriving during those calls find the press already finished.
    const bool dragged = st.dragging;
    st.dragging = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (!dragged && IsWindow(hwnd))
        NotifyPlain(hwnd, NM_CLICK);
}

void MouseMove(HWND hwnd, TreeState& st, POINT pt)
{
    if (!st.pressed || st.dragging || st.pressItem == nullptr ||
        (Style(hwnd) & TVS_DISABLEDRAGDROP) != 0)
        return;
    const int dx = GetSystemMetrics(SM_CXDRAG);
    const int dy = GetSystemMetrics(SM_CYDRAG);
    // The pointer has to go beyond the system distance in at least one direction: with a distance
    // of 4, a move of 4 pixels is still a click and 5 starts the drag.
    if (std::abs(pt.x - st.pressPoint.x) <= dx && std::abs(pt.y - st.pressPoint.y) <= dy)
        return;
    // Set before the parent is told, so further moves during the handler don't send a second
    // TVN_BEGINDRAG. Giving up the capture lets the parent take it for the drag.
    st.dragging = true;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    NMTREEVIEW nm{};
    Describe(nm.itemNew, st.pressItem);
    // The point of the press, not the present position, so the parent can tell where on the item
    // the drag took hold.
    nm.ptDrag = st.pressPoint;
    Notify(hwnd, TVN_BEGINDRAG, &nm.hdr);
}

// The right button: NM_RCLICK at the release; unanswered, it becomes a
// WM_CONTEXTMENU at the cursor.
void RightButtonUp(HWND hwnd, POINT pt)
{
    if (NotifyPlain(hwnd, NM_RCLICK) != 0 || !IsWindow(hwnd))
        return;
    // WM_CONTEXTMENU carries screen coordinates, while the mouse message came with client ones. It
    // is sent to the control itself, whose handler passes it on to the parent.
    POINT screen = pt;
    ClientToScreen(hwnd, &screen);
    SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
}

void Wheel(HWND hwnd, TreeState& st, int delta)
{
    // Three rows a notch, Windows' default wheel setting.
    const int steps = delta * 3 / WHEEL_DELTA;
    // A positive delta, the wheel turned away from the user, lowers top. One notch of 120 is three
    // rows; a finer device sending 40 moves one.
    const int count = static_cast<int>(Rows(st).size());
    const int page = FullyVisibleRows(hwnd, st);
    ScrollToRow(hwnd, st, std::clamp(st.top - steps, 0, std::max(0, count - page)));
}

LRESULT ItemRect(HWND hwnd, TreeState& st, WPARAM textOnly, RECT* r)
{
    if (r == nullptr)
        return FALSE;
    HTREEITEM h{};
    // On entry the first bytes of the RECT hold the item's handle, as TVM_GETITEMRECT defines it.
    // It must be read before the result overwrites it; memcpy avoids reading a RECT through a
    // pointer of another type.
    std::memcpy(&h, r, sizeof(h));
    Item* it = Valid(st, h);
    if (it == nullptr)
        return FALSE;
    const std::vector<Item*> rows = Rows(st);
    const int row = RowOf(rows, it);
    // An item under a collapsed ancestor has no rectangle. One that is merely scrolled out has,
    // with coordinates outside the client area.
    if (row < 0)
        return FALSE;
    if (textOnly != 0) {
        *r = LabelRect(hwnd, st, it, row);
    } else {
        const int hgt = RowHeight(hwnd, st);
        const int y = (row - st.top) * hgt;
        *r = RECT{0, y, Client(hwnd).right, y + hgt};
    }
    return TRUE;
}

LRESULT TreeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TreeState* st = State(hwnd);
    // Frees what TreeState holds by raw pointer, items and bold font, before HandleStateLifetime
    // gets the message. The items are normally gone since WM_DESTROY; this pass covers leftovers
    // and sends no notifications.
    if (message == WM_NCDESTROY && st != nullptr) {
        for (Item* it : st->items)
            delete it;
        if (st->boldFont != nullptr)
            DeleteObject(st->boldFont);
    }
    if (LRESULT r = 0; HandleStateLifetime<TreeState>(hwnd, message, wParam, lParam, &r))
        return r;
    // Messages can arrive while the window has no state, so the cases below may rely on st being
    // set.
    if (st == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        UpdateScrollBars(hwnd, *st);
        return 0;
    case WM_DESTROY:
        // The parent frees its item data on these, as on Windows.
        DeleteAll(hwnd, true);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        Paint(hwnd, *st, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        st->font = reinterpret_cast<HFONT>(wParam);
        // Makes the measured text height and the items' widths stale at once, without visiting the
        // items.
        ++st->fontGeneration;
        UpdateScrollBars(hwnd, *st);
        if (LOWORD(lParam) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(st->font);
    case WM_SIZE:
        UpdateScrollBars(hwnd, *st);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_ENABLE:
    case WM_STYLECHANGED:
        Changed(hwnd, *st);
        return 0;
    case WM_GETDLGCODE:
        // Inside a dialog these flags direct the arrow keys and characters to the tree instead of
        // the dialog's own navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        st->focused = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyPlain(hwnd, NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        st->focused = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyPlain(hwnd, NM_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ButtonDown(hwnd, *st, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_LBUTTONUP:
        ButtonUp(hwnd, *st);
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(hwnd, *st, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture to another window cancels the press, so no NM_CLICK follows. When
        // MouseMove releases it for a drag, this is also what ends the press.
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            st->pressed = false;
        return 0;
    case WM_RBUTTONDOWN:
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        return 0;
    case WM_RBUTTONUP:
        RightButtonUp(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_CONTEXTMENU:
        // What DefWindowProc does for a child: the parent decides.
        if (HWND parent = GetParent(hwnd); parent != nullptr)
            return SendMessage(parent, message, wParam, lParam);
        return 0;
    case WM_MOUSEWHEEL:
        Wheel(hwnd, *st, GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_VSCROLL:
        Scroll(hwnd, *st, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_HSCROLL:
        ScrollHorizontally(hwnd, *st, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_KEYDOWN:
        KeyDown(hwnd, *st, wParam);
        return 0;
    case WM_CHAR:
        Char(hwnd, *st, wParam);
        return 0;

    case TVM_INSERTITEM:
        return reinterpret_cast<LRESULT>(Insert(hwnd, *st, reinterpret_cast<const TVINSERTSTRUCT*>(lParam)));
    case TVM_DELETEITEM: {
        const auto h = reinterpret_cast<HTREEITEM>(lParam);
        // A null handle empties the tree just as TVI_ROOT does, so callers must not pass an
        // unchecked null for a single item.
        if (h == nullptr || h == TVI_ROOT)
            return DeleteAll(hwnd, true) ? TRUE : FALSE;
        Item* it = Valid(*st, h);
        // Refuses a second delete of an item from within its own TVN_DELETEITEM. The loop for
        // TVE_COLLAPSERESET in Expand relies on the FALSE.
        if (it == nullptr || it->deleting)
            return FALSE;
        DeleteItem(hwnd, it);
        return TRUE;
    }
    case TVM_EXPAND: {
        Item* it = Valid(*st, reinterpret_cast<HTREEITEM>(lParam));
        return it != nullptr && Expand(hwnd, it, static_cast<UINT>(wParam), false) ? TRUE : FALSE;
    }
    case TVM_GETITEMRECT:
        return ItemRect(hwnd, *st, wParam, reinterpret_cast<RECT*>(lParam));
    case TVM_GETCOUNT:
        return static_cast<LRESULT>(st->items.size());
    case TVM_GETINDENT:
        return st->indent;
    case TVM_SETINDENT:
        // Narrower cells are raised to 4 pixels.
        st->indent = std::max(static_cast<int>(wParam), 4);
        Changed(hwnd, *st);
        return 0;
    case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(static_cast<int>(wParam) == TVSIL_STATE ? st->stateImages : st->images);
    case TVM_SETIMAGELIST: {
        // A reference, so one path replaces either list. The old list is returned and not
        // destroyed; it remains the caller's.
        HIMAGELIST& slot = static_cast<int>(wParam) == TVSIL_STATE ? st->stateImages : st->images;
        HIMAGELIST old = slot;
        slot = reinterpret_cast<HIMAGELIST>(lParam);
        Changed(hwnd, *st);
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM: {
        Item* from = Valid(*st, reinterpret_cast<HTREEITEM>(lParam));
        return reinterpret_cast<LRESULT>(GetNext(hwnd, *st, from, static_cast<UINT>(wParam)));
    }
    case TVM_SELECTITEM: {
        const auto h = reinterpret_cast<HTREEITEM>(lParam);
        Item* it = Valid(*st, h);
        // Null is a valid request, it clears the selection or the drop target, whereas a dead
        // handle must fail and not be mistaken for it.
        if (h != nullptr && it == nullptr)
            return FALSE;
        switch (wParam) {
        case TVGN_CARET: return Select(hwnd, it, TVC_UNKNOWN) ? TRUE : FALSE;
        case TVGN_DROPHILITE: SetDropHilite(hwnd, *st, it); return TRUE;
        case TVGN_FIRSTVISIBLE:
            // Opening the ancestors first gives the item a row. Scroll then clamps the position,
            // so an item on the last page may end up below the top.
            if (it == nullptr || !EnsureVisible(hwnd, it))
                return FALSE;
            if (int row = RowOf(Rows(*st), it); row >= 0)
                Scroll(hwnd, *st, SB_THUMBPOSITION, row);
            return TRUE;
        default: return FALSE;
        }
    }
    case TVM_GETITEM:
        return GetItem(hwnd, *st, reinterpret_cast<TVITEM*>(lParam));
    case TVM_SETITEM:
        return SetItem(hwnd, *st, reinterpret_cast<const TVITEM*>(lParam));
    case TVM_GETITEMSTATE: {
        Item* it = Valid(*st, reinterpret_cast<HTREEITEM>(wParam));
        return it != nullptr ? static_cast<LRESULT>(it->state & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_GETVISIBLECOUNT:
        return FullyVisibleRows(hwnd, *st);
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (info == nullptr)
            return 0;
        const Hit hit = HitTest(hwnd, *st, info->pt);
        info->flags = hit.flags;
        info->hItem = Handle(hit.item);
        return reinterpret_cast<LRESULT>(hit.item);
    }
    case TVM_ENSUREVISIBLE: {
        Item* it = Valid(*st, reinterpret_cast<HTREEITEM>(lParam));
        return it != nullptr && EnsureVisible(hwnd, it) ? TRUE : FALSE;
    }
    case TVM_SORTCHILDREN:
    case TVM_SORTCHILDRENCB: {
        // The two messages differ in lParam: a TVSORTCB structure that names the parent for the
        // callback form, the parent's handle itself for the plain one. A missing structure fails.
        const TVSORTCB* cb = message == TVM_SORTCHILDRENCB ? reinterpret_cast<const TVSORTCB*>(lParam) : nullptr;
        const auto h = cb != nullptr ? cb->hParent : reinterpret_cast<HTREEITEM>(lParam);
        Item* parent = h == nullptr || h == TVI_ROOT ? &st->root : Valid(*st, h);
        if (parent == nullptr || (message == TVM_SORTCHILDRENCB && cb == nullptr))
            return FALSE;
        SortChildren(hwnd, *st, parent, wParam != 0, cb);
        if (IsWindow(hwnd))
            Changed(hwnd, *st);
        return TRUE;
    }
    case TVM_SETITEMHEIGHT: {
        // Read before the change, as the message returns the previous height, the computed one if
        // none was set.
        const int old = RowHeight(hwnd, *st);
        const int h = static_cast<int>(static_cast<short>(LOWORD(wParam)));
        // Zero or a negative number returns to the height derived from font and images. The cast
        // to short is what makes a low word of 0xFFFF arrive as -1.
        st->itemHeight = h <= 0 ? -1 : h;
        // A requested odd height is rounded down, 21 to 20, while RowHeight rounds its own
        // measurement up. A height of 1 is spared, since it would become 0.
        if (st->itemHeight > 1 && (st->itemHeight & 1) != 0 && (Style(hwnd) & TVS_NONEVENHEIGHT) == 0)
            --st->itemHeight;
        Changed(hwnd, *st);
        return old;
    }
    case TVM_GETITEMHEIGHT:
        return RowHeight(hwnd, *st);
    // CLR_NONE stands for "use the system colour" and has the same value as -1, so passing -1
    // brings the system colour back.
    case TVM_SETBKCOLOR: {
        const COLORREF old = st->bkColor;
        st->bkColor = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return static_cast<LRESULT>(old == CLR_NONE ? static_cast<COLORREF>(-1) : old);
    }
    case TVM_SETTEXTCOLOR: {
        const COLORREF old = st->textColor;
        st->textColor = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return static_cast<LRESULT>(old == CLR_NONE ? static_cast<COLORREF>(-1) : old);
    }
    case TVM_GETBKCOLOR:
        return static_cast<LRESULT>(st->bkColor == CLR_NONE ? static_cast<COLORREF>(-1) : st->bkColor);
    case TVM_GETTEXTCOLOR:
        return static_cast<LRESULT>(st->textColor == CLR_NONE ? static_cast<COLORREF>(-1) : st->textColor);
    case TVM_GETISEARCHSTRING: {
        // The buffer must hold the search text and its terminator. Calling with a null pointer
        // first returns the length without it.
        auto* out = reinterpret_cast<char*>(lParam);
        if (out != nullptr)
            std::memcpy(out, st->search.c_str(), st->search.size() + 1);
        return static_cast<LRESULT>(st->search.size());
    }
    // In-place label editing is not offered: no edit control, nothing to end.
    case TVM_EDITLABEL:
    case TVM_GETEDITCONTROL:
    case TVM_ENDEDITLABELNOW:
    case TVM_CREATEDRAGIMAGE:
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

// Has to run before the first window of class WC_TREEVIEW is created.
void RegisterTreeViewClass()
{
    RegisterControlClass(WC_TREEVIEW, &TreeProc);
}

}  // namespace user::controls

// ---- Message helpers ----

HTREEITEM TreeView_InsertItem(HWND hwnd, const TVINSERTSTRUCT* insert)
{
    // These helpers are thin wrappers around SendMessage, which returns after the control has
    // finished, so structures passed by pointer need to live just for the call. A null result
    // means that nothing was inserted.
    return reinterpret_cast<HTREEITEM>(SendMessage(hwnd, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(insert)));
}

BOOL TreeView_DeleteItem(HWND hwnd, HTREEITEM item)
{
    return static_cast<BOOL>(SendMessage(hwnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)));
}

BOOL TreeView_DeleteAllItems(HWND hwnd)
{
    // TVI_ROOT takes the path that empties the tree without moving the selection from item to
    // item.
    return TreeView_DeleteItem(hwnd, TVI_ROOT);
}

BOOL TreeView_Expand(HWND hwnd, HTREEITEM item, UINT code)
{
    // Arrives in Expand as a program request, so the expand notifications stop once the item has
    // been opened for the first time.
    return static_cast<BOOL>(SendMessage(hwnd, TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)));
}

HTREEITEM TreeView_GetNextItem(HWND hwnd, HTREEITEM item, UINT code)
{
    return reinterpret_cast<HTREEITEM>(SendMessage(hwnd, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

BOOL TreeView_Select(HWND hwnd, HTREEITEM item, UINT code)
{
    // The code chooses what is set: the selection, the drop highlight or the first visible row.
    // FALSE can also mean that the parent refused the selection.
    return static_cast<BOOL>(SendMessage(hwnd, TVM_SELECTITEM, code, reinterpret_cast<LPARAM>(item)));
}

BOOL TreeView_GetItem(HWND hwnd, TVITEM* item)
{
    return static_cast<BOOL>(SendMessage(hwnd, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
}

BOOL TreeView_SetItem(HWND hwnd, const TVITEM* item)
{
    return static_cast<BOOL>(SendMessage(hwnd, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)));
}

UINT TreeView_GetCount(HWND hwnd)
{
    return static_cast<UINT>(SendMessage(hwnd, TVM_GETCOUNT, 0, 0));
}

HTREEITEM TreeView_HitTest(HWND hwnd, TVHITTESTINFO* info)
{
    // Besides the returned item, the control writes the flags and the handle into info, so a miss
    // can be examined further there.
    return reinterpret_cast<HTREEITEM>(SendMessage(hwnd, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}

BOOL TreeView_GetItemRect(HWND hwnd, HTREEITEM item, RECT* rect, BOOL textOnly)
{
    if (rect == nullptr)
        return FALSE;
    // Puts the handle where ItemRect looks for it, in the first bytes of the rectangle. The former
    // content of rect is lost even if the call fails.
    std::memcpy(rect, &item, sizeof(item));
    return static_cast<BOOL>(SendMessage(hwnd, TVM_GETITEMRECT, static_cast<WPARAM>(textOnly),
                                         reinterpret_cast<LPARAM>(rect)));
}

HIMAGELIST TreeView_SetImageList(HWND hwnd, HIMAGELIST images, int which)
{
    // Returns the list that was set before, or null, so that the caller can destroy it if it is no
    // longer needed.
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(hwnd, TVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(images)));
}

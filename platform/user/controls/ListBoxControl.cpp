// The LISTBOX class and the combo box's drop-down list ("ComboLBox", the
// same code as a pop-up the combo drives). Items are UTF-8 text with a
// data word; owner-drawn lists without LBS_HASSTRINGS keep only the data.

#include "platform/user/controls/ControlTypes.h"
#include "platform/user/controls/Controls.h"
#include "platform/user/controls/ListBoxInternal.h"

#include "platform/base/TextEncoding.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CRect.h"
#include "platform/user/DialogUnits.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/ScrollBars.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace user::controls {
namespace {

// In a list with strings, text holds the entry and data stays 0 until LB_SETITEMDATA sets it; in a
// list without strings, data is the entry itself. selected is meaningful only when Multi is true,
// since a single-selection list records its choice in ListBox::sel; IsSelected hides that
// difference.
struct Item {
    std::string text;
    ULONG_PTR data = 0;
    bool selected = false;   // multiple-selection lists
    int height = 0;          // variable-height lists
};

// State of one list window: allocated at WM_NCCREATE, freed at WM_NCDESTROY, and reached through
// Get in between. A message sent to the owner can destroy the window, so a pointer held across
// SendMessage has to be fetched again by its HWND before further use, as Insert, Delete and Reset
// do.
struct ListBox {
    HWND hwnd = nullptr;
    HWND combo = nullptr;   // the combo that drops this list down
    std::vector<Item> items;
    // An index into items, or -1 for no selection. Insert and Delete shift it so that it stays on
    // the same entry.
    int sel = -1;           // single selection
    int caret = 0;          // the item with the focus rectangle
    int anchor = 0;         // the fixed end of an extended range
    // Index of the first item shown. SetTop, Delete, WM_SIZE and LB_SETITEMHEIGHT clamp it to
    // 0..MaxTop.
    int top = 0;
    // Pixels, and at least 1: FontHeight and Measured both raise smaller values to 1, and
    // LB_SETITEMHEIGHT refuses 0. ItemAt divides by it without a further check, so a new place
    // that writes it must keep this rule.
    int itemHeight = 13;
    int columnWidth = 0;    // LBS_MULTICOLUMN; 0 until set
    // Scrollable width in pixels as given by LB_SETHORIZONTALEXTENT. It is not computed from the
    // item texts.
    int hExtent = 0;
    int hPos = 0;
    // Stored from WM_SETFONT and handed back by WM_GETFONT. The list does not delete it.
    HFONT font = nullptr;
    // The bars asked for at creation: the window's own style loses them
    // while a bar is hidden.
    bool vScroll = false;
    bool hScroll = false;
    std::vector<int> tabStops;   // pixels; empty: every 32 dialog units
    LCID locale = 0x0409;

    // Type-ahead.
    std::string typed;
    // Time of the last type-ahead character; TypeAheadTarget compares it with the current time to
    // decide whether typed is still being continued.
    ULONGLONG typedAt = 0;

    // Mouse.
    bool dragging = false;
    bool tracking = false;       // a dropped combo list holding the capture
    bool buttonHeld = false;     // the press that dropped it is still down
    // Tells WM_CAPTURECHANGED that the loss of capture is the list's own doing, so that it does
    // not report a cancelled drop-down to the combo.
    bool releasing = false;      // we give the capture up ourselves
};

ListBox* Get(HWND hwnd) { return ControlState<ListBox>(hwnd); }
DWORD Style(const ListBox& lb) { return static_cast<DWORD>(GetWindowLong(lb.hwnd, GWL_STYLE)); }
int Count(const ListBox& lb) { return static_cast<int>(lb.items.size()); }
bool OwnerDraw(const ListBox& lb) { return (Style(lb) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool Variable(const ListBox& lb) { return (Style(lb) & LBS_OWNERDRAWVARIABLE) != 0; }
bool HasStrings(const ListBox& lb) { return !OwnerDraw(lb) || (Style(lb) & LBS_HASSTRINGS) != 0; }
bool Multi(const ListBox& lb) { return (Style(lb) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
// Where both selection styles are set the list acts as extended, because MoveByKey, OnSpace,
// PressItem and DragTo all let this test decide.
bool Extended(const ListBox& lb) { return (Style(lb) & LBS_EXTENDEDSEL) != 0; }
bool NoSel(const ListBox& lb) { return (Style(lb) & LBS_NOSEL) != 0; }
// Fixed items laid out in columns of as many rows as fit, left to right.
bool MultiColumn(const ListBox& lb) { return (Style(lb) & LBS_MULTICOLUMN) != 0 && !Variable(lb); }
// Takes INT_PTR so that a message handler can test its wParam at full width before narrowing it to
// int.
bool Valid(const ListBox& lb, INT_PTR i) { return i >= 0 && i < Count(lb); }
bool KeyDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// Owner-draw requests and notifications go to the list's parent, or for a
// combo's list to the combo's parent in the combo's name.
HWND Owner(const ListBox& lb) { return lb.combo != nullptr ? GetParent(lb.combo) : GetParent(lb.hwnd); }
// The window whose handle and control ID appear in owner-draw messages. For a drop-down list that
// is the combo, so the owner sees one control and not the inner list.
HWND Named(const ListBox& lb) { return lb.combo != nullptr ? lb.combo : lb.hwnd; }
UINT CtlType(const ListBox& lb) { return lb.combo != nullptr ? ODT_COMBOBOX : ODT_LISTBOX; }

// Reports an event. A plain list without LBS_NOTIFY still reports gaining and losing the focus but
// keeps other codes to itself. Only the input and focus paths call this; the LB_ messages that
// change the selection do so silently. The receiver may destroy the list, so callers must not rely
// on lb afterwards.
void Notify(const ListBox& lb, UINT code)
{
    if (lb.combo != nullptr) {
        // The combo translates what its list reports.
        SendMessage(lb.combo, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(lb.hwnd), code), reinterpret_cast<LPARAM>(lb.hwnd));
        return;
    }
    if ((Style(lb) & LBS_NOTIFY) != 0 || code == LBN_SETFOCUS || code == LBN_KILLFOCUS)
        NotifyParent(lb.hwnd, code);
}

unsigned char Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

// Case-blind comparison of UTF-8 text (ASCII letters folded).
int CompareText(const std::string& a, const std::string& b)
{
    // Bytes are compared as unsigned, so the lead and trail bytes of non-ASCII characters sort
    // after all ASCII ones. When the common part is equal the shorter text comes first: "car"
    // sorts before "Cart".
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = Lower(static_cast<unsigned char>(a[i]));
        const unsigned char y = Lower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The size test comes first so that a text shorter than the prefix fails at once. The cut is made
// by bytes, which suits UTF-8 because the comparison goes by bytes as well.
bool HasPrefix(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && CompareText(text.substr(0, prefix.size()), prefix) == 0;
}

HFONT Font(const ListBox& lb) { return ControlFont(lb.font); }

// A memory DC with the list's font selected, for measuring text outside WM_PAINT. The destructor
// puts the old font back before the member dc_ is destroyed, so the list's font is not left
// selected in a DC that is going away.
class Measure {
public:
    explicit Measure(const ListBox& lb)
    {
        dc_.CreateCompatibleDC(nullptr);
        old_ = dc_.SelectObject(static_cast<HGDIOBJ>(Font(lb)));
    }
    ~Measure() { dc_.SelectObject(old_); }
    CDC& dc() { return dc_; }

private:
    CDC dc_;
    HGDIOBJ old_ = nullptr;
};

int FontHeight(const ListBox& lb)
{
    Measure m(lb);
    TEXTMETRIC tm{};
    m.dc().GetTextMetrics(&tm);
    return std::max<int>(1, tm.tmHeight);
}

// Row height of item i, at least 1 in a variable-height list, so the loops that add up heights
// make progress. An index that is not valid yields itemHeight; an empty variable list relies on
// this when ItemRect(lb, 0) places its focus frame.
int HeightOf(const ListBox& lb, int i)
{
    if (Variable(lb) && Valid(lb, i))
        return std::max(1, lb.items[static_cast<std::size_t>(i)].height);
    return lb.itemHeight;
}

RECT Client(const ListBox& lb)
{
    RECT r{};
    GetClientRect(lb.hwnd, &r);
    return r;
}

int RowsPerColumn(const ListBox& lb);
int ColumnWidth(const ListBox& lb);

// Rows from the top item that fit wholly (at least one); in columns, the
// items of the columns that fit.
int Visible(const ListBox& lb)
{
    // With a client height of 100 and rows of 13 pixels a fixed list shows 100 / 13 = 7 whole
    // rows. In columns 100 pixels wide with a client width of 300, the result is 7 * 3 = 21.
    const int h = Client(lb).bottom;
    if (MultiColumn(lb))
        return RowsPerColumn(lb) * std::max(1, static_cast<int>(Client(lb).right) / ColumnWidth(lb));
    if (!Variable(lb))
        return std::max(1, h / std::max(1, lb.itemHeight));
    int n = 0;
    int y = 0;
    for (int i = lb.top; i < Count(lb); ++i) {
        y += HeightOf(lb, i);
        if (y > h)
            break;
        ++n;
    }
    return std::max(1, n);
}

// The highest top index that still fills the client area.
int MaxTop(const ListBox& lb)
{
    const int h = Client(lb).bottom;
    if (MultiColumn(lb))
        return std::max(0, Count(lb) - Visible(lb));
    if (!Variable(lb))
        return std::max(0, Count(lb) - std::max(1, h / std::max(1, lb.itemHeight)));
    // Walks back from the last item while the rows still fit. With heights 20, 30 and 40 in a
    // client of 75, it takes 40, then 70, and stops before 90, so the result is 1.
    int y = 0;
    int i = Count(lb);
    while (i > 0 && y + HeightOf(lb, i - 1) <= h) {
        y += HeightOf(lb, i - 1);
        --i;
    }
    // If even the last item is taller than the client, the loop leaves i at Count, and this brings
    // it back to the last item. For an empty list the result is 0.
    return std::min(i, std::max(0, Count(lb) - 1));
}

int RowsPerColumn(const ListBox& lb) { return std::max(1, static_cast<int>(Client(lb).bottom) / std::max(1, lb.itemHeight)); }

int ColumnWidth(const ListBox& lb) { return lb.columnWidth > 0 ? lb.columnWidth : std::max(1, static_cast<int>(Client(lb).right)); }

// Client rectangle of item i relative to the current top, without regard to hPos. Items before top
// are allowed and come out above the client area, or to the left of it in a multicolumn list. The
// result goes stale as soon as top changes, so invalidate after scrolling, not before.
RECT ItemRect(const ListBox& lb, int i)
{
    const RECT c = Client(lb);
    if (MultiColumn(lb)) {
        const int rows = RowsPerColumn(lb);
        const int k = i - lb.top;
        // Plain division rounds towards zero and would put items just before top into column 0,
        // hence the separate case for negative k. With 7 rows, k = -1 gives column -1 and row 6, k
        // = -7 gives column -1 and row 0, and k = -8 gives column -2 and row 6.
        const int col = k >= 0 ? k / rows : -1 - (-1 - k) / rows;
        const int row = k - col * rows;
        const int x = col * ColumnWidth(lb);
        return RECT{x, row * lb.itemHeight, x + ColumnWidth(lb), (row + 1) * lb.itemHeight};
    }
    int y = 0;
    if (!Variable(lb)) {
        y = (i - lb.top) * lb.itemHeight;
    } else if (i >= lb.top) {
        for (int k = lb.top; k < i; ++k)
            y += HeightOf(lb, k);
    } else {
        // For an item above the top the heights from i up to top are subtracted, which gives a
        // negative y.
        for (int k = i; k < lb.top; ++k)
            y -= HeightOf(lb, k);
    }
    return RECT{c.left, y, c.right, y + HeightOf(lb, i)};
}

// The item at client y; -1 above the first or below the last.
int ItemAtY(const ListBox& lb, int y)
{
    if (y < 0)
        return -1;
    // Adds up heights from the top item, so a row that is only partly visible at the bottom is
    // still found.
    int at = 0;
    for (int i = lb.top; i < Count(lb); ++i) {
        const int h = HeightOf(lb, i);
        if (y < at + h)
            return i;
        at += h;
    }
    return -1;
}

// The item at a client point; -1 where there is none.
int ItemAt(const ListBox& lb, POINT p)
{
    if (!MultiColumn(lb))
        return ItemAtY(lb, p.y);
    const int rows = RowsPerColumn(lb);
    // The strip below the last whole row has to be refused. With 7 rows of 13 pixels, y = 95 would
    // otherwise give row 7, which is the first item of the next column.
    if (p.x < 0 || p.y < 0 || p.y >= rows * lb.itemHeight)
        return -1;
    // With columns 100 pixels wide, 7 rows of 13 and top 0, the point (210, 30) gives 2 * 7 + 2 =
    // item 16.
    const int i = lb.top + (p.x / ColumnWidth(lb)) * rows + p.y / lb.itemHeight;
    return Valid(lb, i) ? i : -1;
}

// Passes range, page and position to the scroll bars the window was created with. It must run
// after each change to the item count, top, hPos, row height or client size that the bars should
// show.
void UpdateScroll(ListBox& lb)
{
    const DWORD style = Style(lb);
    if (lb.vScroll) {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if ((style & LBS_DISABLENOSCROLL) != 0)
            si.fMask |= SIF_DISABLENOSCROLL;
        si.nMin = 0;
        // The range is inclusive, so 20 items give 0..19; together with a page of 7 the last
        // reachable position is 13, the same as MaxTop for a fixed list.
        si.nMax = std::max(0, Count(lb) - 1);
        si.nPage = static_cast<UINT>(Visible(lb));
        si.nPos = lb.top;
        SetScrollInfo(lb.hwnd, SB_VERT, &si, TRUE);
    }
    if (lb.hScroll) {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if ((style & LBS_DISABLENOSCROLL) != 0)
            si.fMask |= SIF_DISABLENOSCROLL;
        si.nMin = 0;
        // Inclusive as well: an extent of 300 with a client width of 200 gives 0..299 and a last
        // position of 100, which agrees with the clamp in OnScroll.
        si.nMax = std::max(0, lb.hExtent - 1);
        si.nPage = static_cast<UINT>(std::max(0L, static_cast<long>(Client(lb).right)));
        si.nPos = lb.hPos;
        SetScrollInfo(lb.hwnd, SB_HORZ, &si, TRUE);
    }
}

void Redraw(ListBox& lb)
{
    if ((Style(lb) & LBS_NOREDRAW) == 0)
        InvalidateRect(lb.hwnd, nullptr, TRUE);
}

void SetTop(ListBox& lb, int top)
{
    // Callers may pass a top that is out of range, such as -1 from a line up or Count from
    // SB_BOTTOM; the clamp here is what makes that valid.
    top = std::clamp(top, 0, MaxTop(lb));
    if (top == lb.top)
        return;
    lb.top = top;
    UpdateScroll(lb);
    Redraw(lb);
}

void EnsureVisible(ListBox& lb, int i)
{
    if (!Valid(lb, i))
        return;
    if (i < lb.top) {
        SetTop(lb, i);
        return;
    }
    if (!Variable(lb)) {
        // Scrolls down just far enough to make i the last whole row. With 7 rows and top 0, item
        // 15 gives top 9, showing items 9 to 15.
        const int rows = std::max(1, Client(lb).bottom / std::max(1, lb.itemHeight));
        if (i >= lb.top + rows)
            SetTop(lb, i - rows + 1);
        return;
    }
    int top = lb.top;
    const int h = Client(lb).bottom;
    auto bottomOf = [&](int t) {
        int y = 0;
        for (int k = t; k <= i; ++k)
            y += HeightOf(lb, k);
        return y;
    };
    // Raises top one item at a time until everything from top through i fits. It stops at i
    // itself, so an item taller than the client is shown from its upper edge.
    while (top < i && bottomOf(top) > h)
        ++top;
    SetTop(lb, top);
}

// Tells the owner that item i is about to go, so that it can release what the data word refers to.
// It must be called while the item is still in the vector, because the data is read from there. A
// list that draws itself only sends this for items whose data is not 0.
void SendDelete(ListBox& lb, int i)
{
    const Item& it = lb.items[static_cast<std::size_t>(i)];
    if (!OwnerDraw(lb) && it.data == 0)
        return;
    HWND owner = Owner(lb);
    if (owner == nullptr)
        return;
    DELETEITEMSTRUCT ds{};
    ds.CtlType = CtlType(lb);
    ds.CtlID = static_cast<UINT>(GetDlgCtrlID(Named(lb)));
    ds.itemID = static_cast<UINT>(i);
    ds.hwndItem = Named(lb);
    ds.itemData = it.data;
    SendMessage(owner, WM_DELETEITEM, ds.CtlID, reinterpret_cast<LPARAM>(&ds));
}

// Asks the owner for a row height. The structure is filled with the present itemHeight first, so
// an owner that does not answer, or a missing owner, leaves the default in place. The send may end
// the list; the callers fetch their pointer again.
int Measured(ListBox& lb, int index, ULONG_PTR data)
{
    HWND owner = Owner(lb);
    MEASUREITEMSTRUCT mi{};
    mi.CtlType = CtlType(lb);
    mi.CtlID = static_cast<UINT>(GetDlgCtrlID(Named(lb)));
    mi.itemID = static_cast<UINT>(index);
    mi.itemWidth = static_cast<UINT>(Client(lb).right);
    mi.itemHeight = static_cast<UINT>(lb.itemHeight);
    mi.itemData = data;
    if (owner != nullptr)
        SendMessage(owner, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
    return std::max(1, static_cast<int>(mi.itemHeight));
}

// Where a new item goes in a sorted list.
int SortedPosition(ListBox& lb, const Item& item)
{
    // Binary search that relies on the items already being in order; LB_INSERTSTRING adds without
    // sorting and can break that. An equal item moves lo past mid, so duplicates keep their order
    // of arrival: adding "b" to "ab", "b", "b", "c" probes 2, then 3, and returns 3.
    int lo = 0;
    int hi = Count(lb);
    HWND owner = Owner(lb);
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        int cmp = 0;
        if (HasStrings(lb)) {
            cmp = CompareText(item.text, lb.items[static_cast<std::size_t>(mid)].text);
        } else if (owner != nullptr && IsWindow(owner)) {
            COMPAREITEMSTRUCT cs{};
            cs.CtlType = CtlType(lb);
            cs.CtlID = static_cast<UINT>(GetDlgCtrlID(Named(lb)));
            cs.hwndItem = Named(lb);
            // The new item is not in the list yet, so it has no index to give; the owner has to
            // compare by the data words.
            cs.itemID1 = static_cast<UINT>(-1);
            cs.itemData1 = item.data;
            cs.itemID2 = static_cast<UINT>(mid);
            cs.itemData2 = lb.items[static_cast<std::size_t>(mid)].data;
            cs.dwLocaleId = lb.locale;
            cmp = static_cast<int>(SendMessage(owner, WM_COMPAREITEM, cs.CtlID, reinterpret_cast<LPARAM>(&cs)));
        }
        // Without strings and without a live owner cmp stays 0, and the new item ends up last.
        if (cmp < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// Adds one item and returns its index, or LB_ERR. LB_ADDSTRING comes in with at = -1 and sorted
// set, which sorts under LBS_SORT and appends otherwise; LB_INSERTSTRING uses at as given, where a
// negative value appends and Count is the largest index allowed. Both the sort comparison and the
// height request can call out to the owner, and so both are finished before the vector is changed.
LRESULT Insert(HWND hwnd, INT_PTR at, LPARAM lParam, bool sorted)
{
    ListBox* lb = Get(hwnd);
    Item item;
    if (HasStrings(*lb))
        item.text = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
    else
        item.data = static_cast<ULONG_PTR>(lParam);
    if (sorted && (Style(*lb) & LBS_SORT) != 0) {
        at = SortedPosition(*lb, item);
        lb = Get(hwnd);   // the compare may have ended the list
        if (lb == nullptr)
            return LB_ERR;
    } else if (at < 0) {
        at = Count(*lb);
    } else if (at > Count(*lb)) {
        return LB_ERR;
    }
    if (Variable(*lb)) {
        item.height = Measured(*lb, static_cast<int>(at), item.data);
        lb = Get(hwnd);
        if (lb == nullptr)
            return LB_ERR;
        // The owner may have removed items while it was being asked for the height, so the index
        // is limited to the present count.
        at = std::min<INT_PTR>(at, Count(*lb));
    }
    const int i = static_cast<int>(at);
    lb->items.insert(lb->items.begin() + i, std::move(item));
    // The selection is an index, so an insertion at or before it moves it along with its item.
    // With sel = 2, inserting at 2 makes it 3.
    if (lb->sel >= i)
        ++lb->sel;
    // The count already includes the new item, so Count > 1 means that the list was not empty
    // before. The first item of an empty list must leave caret and anchor at 0, or they would
    // point past it.
    if (Count(*lb) > 1 && lb->caret >= i && Multi(*lb))
        ++lb->caret;
    if (Count(*lb) > 1 && lb->anchor >= i)
        ++lb->anchor;
    UpdateScroll(*lb);
    Redraw(*lb);
    return i;
}

// Removes item i and returns how many are left. The owner hears of it first, while the item still
// exists, and since it may delete items or the whole window in reply, both the state and the index
// are checked again before the erase.
LRESULT Delete(ListBox& lb, int i)
{
    if (!Valid(lb, i))
        return LB_ERR;
    const HWND hwnd = lb.hwnd;
    SendDelete(lb, i);
    ListBox* alive = Get(hwnd);
    if (alive == nullptr || !Valid(*alive, i))
        return LB_ERR;
    alive->items.erase(alive->items.begin() + i);
    // Deleting the selected item leaves nothing selected; the selection does not pass to a
    // neighbour.
    if (alive->sel == i)
        alive->sel = -1;
    else if (alive->sel > i)
        --alive->sel;
    // The caret follows its item when an earlier one goes, and steps back when the last one went
    // from under it: with 3 items and the caret on 2, deleting 2 leaves the caret on 1. Deleting
    // the caret item in the middle leaves the caret on the item that takes its place. The anchor
    // is treated the same way.
    if (alive->caret > i || alive->caret >= Count(*alive))
        alive->caret = std::max(0, alive->caret - 1);
    if (alive->anchor > i || alive->anchor >= Count(*alive))
        alive->anchor = std::max(0, alive->anchor - 1);
    alive->top = std::clamp(alive->top, 0, MaxTop(*alive));
    UpdateScroll(*alive);
    Redraw(*alive);
    return Count(*alive);
}

// Empties the list, telling the owner about each item where SendDelete calls for it. It takes an
// HWND and not a ListBox so that the state can be looked up again after every send. Extent, tab
// stops, font and row heights are kept. It serves both LB_RESETCONTENT and WM_DESTROY.
void Reset(HWND hwnd)
{
    // Each item's WM_DELETEITEM may touch the list: go from the last.
    for (ListBox* lb = Get(hwnd); lb != nullptr && !lb->items.empty(); lb = Get(hwnd)) {
        const int last = Count(*lb) - 1;
        SendDelete(*lb, last);
        lb = Get(hwnd);
        if (lb == nullptr)
            return;
        // The owner may have shortened the list during the send; the erase happens only if that
        // index still exists.
        if (last < Count(*lb))
            lb->items.erase(lb->items.begin() + last);
    }
    ListBox* lb = Get(hwnd);
    if (lb == nullptr)
        return;
    lb->sel = -1;
    lb->caret = 0;
    lb->anchor = 0;
    lb->top = 0;
    lb->hPos = 0;
    UpdateScroll(*lb);
    Redraw(*lb);
}

// The item text as the search messages see it.
std::string Text(const ListBox& lb, int i) { return lb.items[static_cast<std::size_t>(i)].text; }

// From the item after start, wrapping round to start itself.
int Find(const ListBox& lb, INT_PTR start, LPARAM what, bool exact)
{
    const int n = Count(lb);
    if (n == 0)
        return LB_ERR;
    // The search begins one past start and visits all n items, so start itself comes last. With n
    // = 5 and start = 3 the order is 4, 0, 1, 2, 3. A start that is negative or past the end
    // begins at item 0.
    const int from = (start < 0 || start >= n) ? 0 : static_cast<int>(start) + 1;
    const std::string s = HasStrings(lb) && what != 0 ? reinterpret_cast<LPCSTR>(what) : "";
    for (int k = 0; k < n; ++k) {
        const int i = (from + k) % n;
        // Without strings the argument is compared as a data word and is not read as a pointer;
        // exact makes no difference here.
        if (!HasStrings(lb)) {
            if (lb.items[static_cast<std::size_t>(i)].data == static_cast<ULONG_PTR>(what))
                return i;
            continue;
        }
        if (exact ? CompareText(Text(lb, i), s) == 0 : HasPrefix(Text(lb, i), s))
            return i;
    }
    return LB_ERR;
}

bool IsSelected(const ListBox& lb, int i)
{
    if (!Valid(lb, i))
        return false;
    return Multi(lb) ? lb.items[static_cast<std::size_t>(i)].selected : lb.sel == i;
}

void InvalidateItem(ListBox& lb, int i)
{
    if (!Valid(lb, i))
        return;
    const RECT r = ItemRect(lb, i);
    if ((Style(lb) & LBS_NOREDRAW) == 0)
        InvalidateRect(lb.hwnd, &r, TRUE);
}

// Single selection (and caret) to i; -1 clears. True when it changed.
bool SelectSingle(ListBox& lb, int i)
{
    if (!Valid(lb, i))
        i = -1;
    const bool changed = lb.sel != i;
    // The old item and the old caret are invalidated before the indices change, and the new item
    // after EnsureVisible, because scrolling moves its rectangle.
    InvalidateItem(lb, lb.sel);
    lb.sel = i;
    // Clearing the selection leaves caret and anchor where they were, so the focus rectangle stays
    // in place.
    if (i >= 0) {
        InvalidateItem(lb, lb.caret);
        lb.caret = i;
        lb.anchor = i;
        EnsureVisible(lb, i);
    }
    InvalidateItem(lb, i);
    return changed;
}

// Sets the flag of one item in a multiple-selection list and says whether it changed. The index is
// used unchecked, so callers must have validated it.
bool SetSelected(ListBox& lb, int i, bool on)
{
    Item& it = lb.items[static_cast<std::size_t>(i)];
    if (it.selected == on)
        return false;
    it.selected = on;
    InvalidateItem(lb, i);
    return true;
}

// Extended selection: exactly the range from the anchor to i (with ctrl,
// the range is added to what is selected).
bool SelectRange(ListBox& lb, int a, int b, bool keepOthers)
{
    if (a > b)
        std::swap(a, b);
    // The result is collected with |=, which evaluates its right side each time; a
    // short-circuiting || would stop updating items after the first change.
    bool changed = false;
    for (int k = 0; k < Count(lb); ++k) {
        const bool in = k >= a && k <= b;
        if (in)
            changed |= SetSelected(lb, k, true);
        else if (!keepOthers)
            changed |= SetSelected(lb, k, false);
    }
    return changed;
}

// Moves the focus rectangle and scrolls it into view without touching selection or anchor. An
// invalid index is ignored.
void SetCaret(ListBox& lb, int i)
{
    if (!Valid(lb, i))
        return;
    InvalidateItem(lb, lb.caret);
    lb.caret = i;
    InvalidateItem(lb, i);
    EnsureVisible(lb, i);
}

// Where a navigation key takes the caret; -1 when it is no such key.
int KeyTarget(const ListBox& lb, int vk)
{
    const int n = Count(lb);
    if (n == 0)
        return -1;
    // A multiple-selection list moves from the caret and a single one from its selection; with
    // nothing selected, from is -1 and the arrow keys go to item 0.
    const int from = Multi(lb) ? lb.caret : (lb.sel >= 0 ? lb.sel : -1);
    // A page is one item less than what is visible, so one item stays in view as a reference. With
    // 10 visible items, page down from 3 goes to 12, or to the last item if the list is shorter.
    const int page = std::max(1, Visible(lb) - 1);
    switch (vk) {
    case VK_UP:
    case VK_LEFT:
        return from < 0 ? 0 : std::max(0, from - 1);
    case VK_DOWN:
    case VK_RIGHT:
        return from < 0 ? 0 : std::min(n - 1, from + 1);
    case VK_PRIOR:
        return std::max(0, (from < 0 ? 0 : from) - page);
    case VK_NEXT:
        return std::min(n - 1, (from < 0 ? 0 : from) + page);
    case VK_HOME:
        return 0;
    case VK_END:
        return n - 1;
    default:
        return -1;
    }
}

// Moves the caret (and the selection as the style says) to i as the
// keyboard does. True when the selection changed.
bool MoveByKey(ListBox& lb, int i, bool shift, bool ctrl)
{
    // A list with LBS_NOSEL still lets the caret move, but reports no selection change.
    if (!Valid(lb, i) || NoSel(lb)) {
        if (Valid(lb, i))
            SetCaret(lb, i);
        return false;
    }
    if (!Multi(lb))
        return SelectSingle(lb, i);
    if ((Style(lb) & LBS_MULTIPLESEL) != 0 && !Extended(lb)) {
        SetCaret(lb, i);   // Space selects
        return false;
    }
    SetCaret(lb, i);
    // Ctrl with an arrow only moves the caret in an extended list, so that Space can then toggle
    // an item far from the others.
    if (ctrl && !shift)
        return false;
    // Without Shift the anchor moves along and the range is one item. With Shift it stays: anchor
    // 2 and a move to 5 select 2 to 5, and a later move to 3 shrinks this to 2 to 3.
    if (!shift)
        lb.anchor = i;
    return SelectRange(lb, lb.anchor, i, ctrl);
}

// Space in a multiple-selection list: it toggles the caret item in a plain multiple list or with
// Ctrl, selects from anchor to caret with Shift, and otherwise selects the caret item alone. A
// single-selection list returns false here, and its space arrives as type-ahead through OnChar.
bool OnSpace(ListBox& lb, bool shift, bool ctrl)
{
    if (!Multi(lb) || NoSel(lb) || !Valid(lb, lb.caret))
        return false;
    if (!Extended(lb) || ctrl) {
        lb.anchor = lb.caret;
        return SetSelected(lb, lb.caret, !lb.items[static_cast<std::size_t>(lb.caret)].selected);
    }
    if (shift)
        return SelectRange(lb, lb.anchor, lb.caret, false);
    lb.anchor = lb.caret;
    return SelectRange(lb, lb.caret, lb.caret, false);
}

// Type-ahead: letters typed within the time-out build a prefix; the same
// letter again steps through the items that start with it.
int TypeAheadTarget(ListBox& lb, unsigned ch)
{
    if (!HasStrings(lb) || Count(lb) == 0 || ch < 0x20)
        return -1;
    const ULONGLONG now = user::detail::CurrentTime64();
    // Four double-click times between one character and the next: a setting of 500 ms allows 2
    // seconds. Each accepted character restarts the wait.
    const ULONGLONG timeout = static_cast<ULONGLONG>(GetDoubleClickTime()) * 4;
    if (now - lb.typedAt > timeout)
        lb.typed.clear();
    lb.typedAt = now;
    std::string c;
    textenc::AppendUtf8(c, static_cast<char32_t>(ch));
    // Only the same character so far: a repeat.
    bool repeat = !lb.typed.empty() && lb.typed.size() % c.size() == 0;
    for (std::size_t k = 0; repeat && k < lb.typed.size(); k += c.size())
        repeat = CompareText(lb.typed.substr(k, c.size()), c) == 0;
    lb.typed += c;
    const int current = Multi(lb) ? lb.caret : lb.sel;
    if (repeat) {
        // "aaa" walks the items starting with "a".
        return Find(lb, current, reinterpret_cast<LPARAM>(c.c_str()), false);
    }
    // The longer prefix may still match the current item.
    if (lb.typed.size() > c.size() && Valid(lb, current) && HasPrefix(Text(lb, current), lb.typed))
        return current;
    // Find starts after the index it gets. The first character therefore looks beyond the current
    // item, while a longer prefix passes current - 1 so that the search begins at the current
    // item.
    return Find(lb, lb.typed.size() > c.size() ? current - 1 : current, reinterpret_cast<LPARAM>(lb.typed.c_str()),
                false);
}

// A surrogate half of WM_CHAR waits for its partner.
struct PendingChar {
    HWND hwnd = nullptr;
    unsigned high = 0;
};
PendingChar g_pending;

// Returns true when ch holds a whole character, joining two surrogates in place. A high half is
// stored with its window and returns false; a low half is accepted only if the stored one came
// from the same window.
bool FullChar(HWND hwnd, unsigned& ch)
{
    if (ch >= 0xD800 && ch < 0xDC00) {
        g_pending = PendingChar{hwnd, ch};
        return false;
    }
    if (ch >= 0xDC00 && ch < 0xE000) {
        if (g_pending.hwnd != hwnd || g_pending.high == 0)
            return false;
        // The halves 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        ch = 0x10000 + ((g_pending.high - 0xD800) << 10) + (ch - 0xDC00);
        g_pending = PendingChar{};
    }
    return true;
}

// ---- Painting ----

void DrawTabbed(CDC& dc, const ListBox& lb, const std::string& text, int x, int y)
{
    if ((Style(lb) & LBS_USETABSTOPS) == 0 || text.find('\t') == std::string::npos) {
        dc.TextOut(x, y, text.c_str(), static_cast<int>(text.size()));
        return;
    }
    const int base = LOWORD(::GetDialogBaseUnits());
    // 32 dialog units in pixels: a base width of 8 gives 64.
    const int every = std::max(1, 32 * base / 4);
    std::size_t start = 0;
    int cx = x;
    std::size_t stop = 0;
    while (true) {
        const std::size_t tab = text.find('\t', start);
        const std::string part = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        dc.TextOut(cx, y, part.c_str(), static_cast<int>(part.size()));
        if (tab == std::string::npos)
            return;
        // Where the last piece ends, relative to x, to match the units of tabStops.
        const int end = cx + dc.GetTextExtent(part.c_str(), static_cast<int>(part.size())).cx - x;
        int next = 0;
        // A stop at or before the end is used up, and stop is not reset between pieces, so the
        // text only moves to the right. The stops are expected in ascending order.
        while (stop < lb.tabStops.size() && lb.tabStops[stop] <= end)
            ++stop;
        if (stop < lb.tabStops.size()) {
            next = lb.tabStops[stop];
        } else {
            // A single stop is repeated at its own interval, and past the last of several the
            // default step applies. With a step of 64, a piece that ends at 70 continues at (70 /
            // 64 + 1) * 64 = 128, and one ending exactly at 64 also goes to 128.
            const int step = lb.tabStops.size() == 1 ? std::max(1, lb.tabStops[0]) : every;
            next = (end / step + 1) * step;
        }
        cx = x + next;
        start = tab + 1;
    }
}

// Sends WM_DRAWITEM for one row. The index -1 stands for an empty list that has the focus: the
// owner gets ODA_FOCUS with no item data, so that it can still draw a focus mark. Selection, focus
// and disabled state are passed as flags and the drawing is left to the owner.
void DrawOwner(ListBox& lb, HDC hdc, int i, const RECT& r, bool focused)
{
    HWND owner = Owner(lb);
    if (owner == nullptr)
        return;
    DRAWITEMSTRUCT ds{};
    ds.CtlType = CtlType(lb);
    ds.CtlID = static_cast<UINT>(GetDlgCtrlID(Named(lb)));
    ds.itemID = static_cast<UINT>(i);
    ds.itemAction = ODA_DRAWENTIRE;
    if (Valid(lb, i)) {
        if (IsSelected(lb, i))
            ds.itemState |= ODS_SELECTED;
        if (focused && i == lb.caret)
            ds.itemState |= ODS_FOCUS;
        ds.itemData = lb.items[static_cast<std::size_t>(i)].data;
    } else if (focused) {
        ds.itemAction = ODA_FOCUS;
        ds.itemState |= ODS_FOCUS;
    }
    if (!IsWindowEnabled(lb.hwnd))
        ds.itemState |= ODS_DISABLED;
    ds.hwndItem = Named(lb);
    ds.hDC = hdc;
    ds.rcItem = r;
    SendMessage(owner, WM_DRAWITEM, ds.CtlID, reinterpret_cast<LPARAM>(&ds));
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    ListBox* lb = Get(hwnd);
    CDC* dc = CDC::FromHandle(hdc);
    HGDIOBJ oldFont = dc->SelectObject(static_cast<HGDIOBJ>(Font(*lb)));
    const RECT client = Client(*lb);
    // A drop-down list asks for its colours in the combo's name. The request can reach application
    // code, so the state is looked up again before it is used.
    HBRUSH brush = ControlColorBrush(lb->combo != nullptr ? lb->combo : hwnd, hdc, WM_CTLCOLORLISTBOX);
    lb = Get(hwnd);
    if (lb == nullptr) {
        EndPaint(hwnd, &ps);
        return;
    }
    FillRect(hdc, &client, brush);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const bool focused = GetFocus() == hwnd;
    // Read after the colour request, so that a text colour the owner has set on the DC is used for
    // unselected items. It is kept in a variable because each selected row changes the DC's
    // colour.
    const COLORREF text = enabled ? dc->GetTextColor() : GetSysColor(COLOR_GRAYTEXT);
    dc->SetBkMode(TRANSPARENT);
    for (int i = lb->top; i < Count(*lb); ++i) {
        const RECT r = ItemRect(*lb, i);
        // Items are laid out downwards, or column by column to the right, so the first one past
        // the lower or right edge ends the loop.
        if (r.top >= client.bottom || r.left >= client.right)
            break;
        if (OwnerDraw(*lb)) {
            // The owner may leave its own pens, fonts or colours in the DC; saving and restoring
            // around each item keeps them away from the next one.
            const int saved = dc->SaveDC();
            DrawOwner(*lb, hdc, i, r, focused);
            if (!IsWindow(hwnd)) {
                return;
            }
            dc->RestoreDC(saved);
            lb = Get(hwnd);
            continue;
        }
        const bool selected = IsSelected(*lb, i);
        if (selected) {
            dc->FillSolidRect(&r, GetSysColor(COLOR_HIGHLIGHT));
            dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            dc->SetTextColor(text);
        }
        // Only the text moves with hPos. The highlight and the focus frame keep the width of the
        // row.
        DrawTabbed(*dc, *lb, Text(*lb, i), r.left + 2 - lb->hPos, r.top);
        if (focused && i == lb->caret)
            DrawFocusFrame(*dc, r);
    }
    if (focused && lb->items.empty() && OwnerDraw(*lb))
        DrawOwner(*lb, hdc, -1, ItemRect(*lb, 0), true);
    else if (focused && lb->items.empty())
        DrawFocusFrame(*dc, ItemRect(*lb, 0));
    dc->SelectObject(oldFont);
    EndPaint(hwnd, &ps);
}

// ---- Mouse ----

// Single and extended lists select the item under the pointer; a multiple
// list toggles it at the press.
bool PressItem(ListBox& lb, int i, WPARAM keys)
{
    if (NoSel(lb)) {
        SetCaret(lb, i);
        return false;
    }
    if (!Multi(lb))
        return SelectSingle(lb, i);
    SetCaret(lb, i);
    if (!Extended(lb)) {
        lb.anchor = i;
        return SetSelected(lb, i, !lb.items[static_cast<std::size_t>(i)].selected);
    }
    const bool shift = (keys & MK_SHIFT) != 0;
    const bool ctrl = (keys & MK_CONTROL) != 0;
    if (shift)
        return SelectRange(lb, lb.anchor, i, ctrl);
    lb.anchor = i;
    if (ctrl)
        return SetSelected(lb, i, !lb.items[static_cast<std::size_t>(i)].selected);
    return SelectRange(lb, i, i, false);
}

// The item under a client point while dragging: the nearest one when
// the pointer is above or below the items.
int DragItem(ListBox& lb, POINT p)
{
    if (lb.items.empty())
        return -1;
    if (p.y < 0) {
        // Each mouse move above the list scrolls up by one item and gives the new top; below the
        // client area the same happens downwards. SetTop stops at both ends.
        SetTop(lb, lb.top - 1);
        return lb.top;
    }
    const int i = ItemAt(lb, p);
    if (i >= 0)
        return i;
    if (p.y >= Client(lb).bottom) {
        SetTop(lb, lb.top + 1);
        return std::min(Count(lb) - 1, lb.top + Visible(lb) - 1);
    }
    return Count(lb) - 1;
}

void DragTo(ListBox& lb, POINT p)
{
    const int i = DragItem(lb, p);
    // Many mouse moves fall within one item. Leaving early when the caret is already there avoids
    // repeated repaints and notifications.
    if (!Valid(lb, i) || i == lb.caret)
        return;
    bool changed = false;
    if (NoSel(lb)) {
        SetCaret(lb, i);
    } else if (!Multi(lb)) {
        changed = SelectSingle(lb, i);
    } else if (Extended(lb)) {
        SetCaret(lb, i);
        changed = SelectRange(lb, lb.anchor, i, (GetKeyState(VK_CONTROL) & 0x8000) != 0);
    } else {
        // A plain multiple list toggles at the press only, so dragging moves the caret without
        // changing further items.
        SetCaret(lb, i);
    }
    if (changed)
        Notify(lb, LBN_SELCHANGE);
}

// ---- The combo's list ----

void EndTracking(ListBox& lb)
{
    lb.tracking = false;
    lb.buttonHeld = false;
    if (GetCapture() == lb.hwnd) {
        lb.releasing = true;
        ReleaseCapture();
        if (ListBox* alive = Get(lb.hwnd))
            alive->releasing = false;
    }
}

// Mouse handling while the dropped list holds the capture, which also brings it positions outside
// its window. Moving selects the item under the pointer, releasing over an item accepts it, and
// pressing outside the window cancels. ComboListDone is the last step on both closing paths, and
// lb is not used after it.
LRESULT ComboMouse(HWND hwnd, UINT message, WPARAM, LPARAM lParam)
{
    ListBox* lb = Get(hwnd);
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const RECT c = Client(*lb);
    const bool inside = p.x >= c.left && p.x < c.right && p.y >= c.top && p.y < c.bottom;
    const int under = inside ? ItemAt(*lb, p) : -1;
    switch (message) {
    case WM_MOUSEMOVE:
        // Hover follows the pointer; the combo hears of it at the click.
        if (under >= 0 && under != lb->sel)
            SelectSingle(*lb, under);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (inside) {
            if (under >= 0)
                SelectSingle(*lb, under);
            return 0;
        }
        POINT screen = p;
        ClientToScreen(hwnd, &screen);
        RECT window{};
        GetWindowRect(hwnd, &window);
        // Outside the client area but inside the window means the frame. With the capture held no
        // non-client message arrives by itself, so the hit test and the press are passed on by
        // hand.
        if (PtInRect(&window, screen)) {
            // The list's own scroll bar: let the frame track it.
            const LRESULT hit = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
            // Tracking the scroll bar takes the capture from the list for a while. Without this
            // flag WM_CAPTURECHANGED would take that for a cancel and close the list.
            lb->releasing = true;
            DefWindowProc(hwnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
            if (ListBox* alive = Get(hwnd)) {
                alive->releasing = false;
                // Takes the capture back once the bar is done, if the list is still dropped and no
                // other window holds it; without it a later press outside would not be noticed.
                if (alive->tracking && GetCapture() == nullptr)
                    SetCapture(hwnd);
            }
            return 0;
        }
        // Pressed outside: the list closes unchanged (the press is eaten).
        ComboListDone(lb->combo, false);
        return 0;
    }
    case WM_LBUTTONUP:
        if (under >= 0) {
            SelectSingle(*lb, under);
            ComboListDone(lb->combo, true);
            return 0;
        }
        // The release of the press that opened the list leaves it open.
        lb->buttonHeld = false;
        return 0;
    default:
        return 0;
    }
}

// ---- Keys ----

void OnKeyDown(HWND hwnd, int vk)
{
    ListBox* lb = Get(hwnd);
    if ((Style(*lb) & LBS_WANTKEYBOARDINPUT) != 0 && lb->combo == nullptr) {
        HWND parent = GetParent(hwnd);
        if (parent != nullptr) {
            const LRESULT r = SendMessage(parent, WM_VKEYTOITEM, MAKEWPARAM(static_cast<WORD>(vk), static_cast<WORD>(lb->caret)),
                                          reinterpret_cast<LPARAM>(hwnd));
            // The parent's answer decides: -2 means it has dealt with the key, a valid index moves
            // there as a plain key press would, and anything else, such as -1, falls through to
            // the normal handling below.
            lb = Get(hwnd);
            if (lb == nullptr || r == -2)
                return;
            if (r >= 0 && Valid(*lb, r)) {
                if (MoveByKey(*lb, static_cast<int>(r), false, false))
                    Notify(*lb, LBN_SELCHANGE);
                return;
            }
        }
    }
    const bool shift = KeyDown(VK_SHIFT);
    const bool ctrl = KeyDown(VK_CONTROL);
    if (vk == VK_SPACE) {
        if (OnSpace(*lb, shift, ctrl))
            Notify(*lb, LBN_SELCHANGE);
        return;
    }
    const int to = KeyTarget(*lb, vk);
    if (to < 0)
        return;
    if (MoveByKey(*lb, to, shift, ctrl))
        Notify(*lb, LBN_SELCHANGE);
}

void OnChar(HWND hwnd, unsigned ch)
{
    ListBox* lb = Get(hwnd);
    // Only lists without strings ask the parent about characters; lists with strings use
    // type-ahead even with LBS_WANTKEYBOARDINPUT set. A negative or invalid answer moves nothing.
    if ((Style(*lb) & LBS_WANTKEYBOARDINPUT) != 0 && lb->combo == nullptr && !HasStrings(*lb)) {
        HWND parent = GetParent(hwnd);
        if (parent != nullptr) {
            const LRESULT r = SendMessage(parent, WM_CHARTOITEM, MAKEWPARAM(static_cast<WORD>(ch), static_cast<WORD>(lb->caret)),
                                          reinterpret_cast<LPARAM>(hwnd));
            lb = Get(hwnd);
            if (lb == nullptr || r < 0 || !Valid(*lb, r))
                return;
            if (MoveByKey(*lb, static_cast<int>(r), false, false))
                Notify(*lb, LBN_SELCHANGE);
        }
        return;
    }
    if (ch == ' ' && Multi(*lb))
        return;   // the key down did it
    if (!FullChar(hwnd, ch))
        return;
    const int to = TypeAheadTarget(*lb, ch);
    if (to < 0)
        return;
    if (MoveByKey(*lb, to, false, false))
        Notify(*lb, LBN_SELCHANGE);
}

void OnScroll(ListBox& lb, UINT code, bool vertical)
{
    if (!vertical) {
        const int width = Client(lb).right;
        int pos = lb.hPos;
        switch (code) {
        case SB_LINELEFT: pos -= 8; break;
        case SB_LINERIGHT: pos += 8; break;
        case SB_PAGELEFT: pos -= width; break;
        case SB_PAGERIGHT: pos += width; break;
        case SB_LEFT: pos = 0; break;
        case SB_RIGHT: pos = lb.hExtent; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            // The thumb position is read from the scroll bar, since only the low word of wParam,
            // the scroll code, is passed in here.
            SCROLLINFO si{sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
            GetScrollInfo(lb.hwnd, SB_HORZ, &si);
            pos = si.nTrackPos;
            break;
        }
        default: return;
        }
        // One clamp covers all codes, so SB_RIGHT can simply ask for the full extent. With an
        // extent of 300 and a width of 200, the position ends at 100.
        pos = std::clamp(pos, 0, std::max(0, lb.hExtent - width));
        if (pos != lb.hPos) {
            lb.hPos = pos;
            UpdateScroll(lb);
            Redraw(lb);
        }
        return;
    }
    int top = lb.top;
    switch (code) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= std::max(1, Visible(lb) - 1); break;
    case SB_PAGEDOWN: top += std::max(1, Visible(lb) - 1); break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = Count(lb); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si{sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(lb.hwnd, SB_VERT, &si);
        top = si.nTrackPos;
        break;
    }
    default: return;
    }
    SetTop(lb, top);
}

// Shrinks the window so that no partial row shows at the bottom. With a client of 100 and rows of
// 13, 7 rows take 91 and the window loses 9 pixels. A second call finds no excess and does
// nothing. Variable-height lists and drop-down lists keep their size.
void FitIntegralHeight(ListBox& lb)
{
    if ((Style(lb) & LBS_NOINTEGRALHEIGHT) != 0 || Variable(lb) || lb.combo != nullptr)
        return;
    RECT window{};
    GetWindowRect(lb.hwnd, &window);
    const int client = Client(lb).bottom;
    const int rows = std::max(1, client / std::max(1, lb.itemHeight));
    const int excess = client - rows * lb.itemHeight;
    if (excess > 0)
        SetWindowPos(lb.hwnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top - excess,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListBox* lb = Get(hwnd);
    if (message == WM_NCCREATE) {
        // The state is set up at the first creation message because the handling below needs it;
        // messages that arrive without it go to DefWindowProc.
        lb = new ListBox;
        lb->hwnd = hwnd;
        const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
        lb->vScroll = (style & WS_VSCROLL) != 0;
        lb->hScroll = (style & WS_HSCROLL) != 0;
        char cls[32] = {};
        GetClassName(hwnd, cls, sizeof(cls));
        if (std::strcmp(cls, kComboListClass) == 0) {
            // Only the drop-down class reads its creation parameter as the combo's handle. An
            // ordinary list ignores that parameter and keeps combo null, which is what tells the
            // two kinds apart everywhere else.
            const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
            lb->combo = cs != nullptr ? static_cast<HWND>(cs->lpCreateParams) : nullptr;
        }
        SetControlState(hwnd, lb);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    if (lb == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);

    switch (message) {
    case WM_CREATE:
        lb->itemHeight = FontHeight(*lb);
        if (OwnerDraw(*lb) && !Variable(*lb)) {
            // Fixed owner-drawn lists ask once for the height.
            const int h = Measured(*lb, 0, 0);
            // The owner may have destroyed the list while answering; -1 then makes the creation
            // fail.
            if ((lb = Get(hwnd)) == nullptr)
                return -1;
            lb->itemHeight = h;
        }
        FitIntegralHeight(*lb);
        UpdateScroll(*lb);
        return 0;
    case WM_DESTROY:
        // Items are released here, while the window and its state still exist, so the owner can be
        // told about each one. The state itself goes later, at WM_NCDESTROY.
        Reset(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_NCDESTROY:
        // The link is cleared before the delete, so a message that arrives afterwards finds no
        // state and not a dangling pointer.
        SetControlState(hwnd, nullptr);
        delete lb;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area itself, so erasing first would only cause flicker.
        return 1;
    case WM_SIZE:
        // A taller window lowers MaxTop, so the old top could leave blank space below the last
        // item.
        lb->top = std::clamp(lb->top, 0, MaxTop(*lb));
        UpdateScroll(*lb);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        lb->font = reinterpret_cast<HFONT>(wParam);
        // Owner-drawn rows keep the height the owner gave; only lists that draw their own text
        // follow the font.
        if (!OwnerDraw(*lb))
            lb->itemHeight = FontHeight(*lb);
        FitIntegralHeight(*lb);
        UpdateScroll(*lb);
        if (LOWORD(lParam) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(lb->font);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_MOUSEACTIVATE:
        if (lb->combo != nullptr)
            return MA_NOACTIVATE;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
        InvalidateItem(*lb, lb->caret);
        if (lb->items.empty())
            InvalidateRect(hwnd, nullptr, TRUE);
        Notify(*lb, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        InvalidateItem(*lb, lb->caret);
        if (lb->items.empty())
            InvalidateRect(hwnd, nullptr, TRUE);
        Notify(*lb, LBN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(hwnd, static_cast<int>(wParam));
        return 0;
    case WM_CHAR:
        OnChar(hwnd, static_cast<unsigned>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (lb->tracking)
            return ComboMouse(hwnd, message, wParam, lParam);
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        // Taking the focus sends notifications, and one of them may have destroyed the list.
        if ((lb = Get(hwnd)) == nullptr)
            return 0;
        const int i = ItemAt(*lb, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (i < 0)
            return 0;
        const bool changed = PressItem(*lb, i, wParam);
        // Drag state and capture are in place before the parent is told, so if it takes the
        // capture in its handler, WM_CAPTURECHANGED can clear dragging properly.
        lb->dragging = true;
        SetCapture(hwnd);
        // A click tells the parent even when the item was already selected.
        if (changed || !Multi(*lb))
            Notify(*lb, LBN_SELCHANGE);
        if (message == WM_LBUTTONDBLCLK && (lb = Get(hwnd)) != nullptr)
            Notify(*lb, LBN_DBLCLK);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (lb->tracking)
            return ComboMouse(hwnd, message, wParam, lParam);
        if (lb->dragging && GetCapture() == hwnd)
            DragTo(*lb, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
        if (lb->tracking)
            return ComboMouse(hwnd, message, wParam, lParam);
        if (lb->dragging) {
            lb->dragging = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        lb->dragging = false;
        // Another window has taken the capture while the list was dropped, so the combo is told to
        // close it without accepting. The case where the list itself is the new holder is left
        // out.
        if (lb->tracking && !lb->releasing && reinterpret_cast<HWND>(lParam) != hwnd) {
            lb->tracking = false;
            ComboListDone(lb->combo, false);
        }
        return 0;
    case WM_MOUSEWHEEL: {
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        // Three items per notch, or fewer in a short list, so that one item stays in view. Two
        // notches towards the user with top at 5 give 5 + 2 * 3 = 11, before SetTop's clamp.
        SetTop(*lb, lb->top - notches * std::min(3, std::max(1, Visible(*lb) - 1)));
        return 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        OnScroll(*lb, LOWORD(wParam), message == WM_VSCROLL);
        return 0;

    // ---- Items ----
    case LB_ADDSTRING:
        return Insert(hwnd, -1, lParam, true);
    case LB_INSERTSTRING:
        return Insert(hwnd, static_cast<INT_PTR>(wParam), lParam, false);
    case LB_DELETESTRING:
        return Delete(*lb, static_cast<int>(static_cast<INT_PTR>(wParam)));
    case LB_RESETCONTENT:
        Reset(hwnd);
        return 0;
    case LB_GETCOUNT:
        return Count(*lb);
    case LB_INITSTORAGE:
        lb->items.reserve(lb->items.size() + wParam);
        return static_cast<LRESULT>(lb->items.capacity());
    case LB_GETTEXT: {
        const auto i = static_cast<INT_PTR>(wParam);
        if (!Valid(*lb, i) || lParam == 0)
            return LB_ERR;
        const Item& it = lb->items[static_cast<std::size_t>(i)];
        if (!HasStrings(*lb)) {
            // A list without strings copies out the data word, so the buffer must hold
            // sizeof(ULONG_PTR) bytes; LB_GETTEXTLEN reports that size for it.
            std::memcpy(reinterpret_cast<void*>(lParam), &it.data, sizeof(it.data));
            return sizeof(it.data);
        }
        // Copies the terminating null as well, but returns the length without it. The caller's
        // buffer needs one byte more than LB_GETTEXTLEN reports.
        std::memcpy(reinterpret_cast<char*>(lParam), it.text.c_str(), it.text.size() + 1);
        return static_cast<LRESULT>(it.text.size());
    }
    case LB_GETTEXTLEN: {
        const auto i = static_cast<INT_PTR>(wParam);
        if (!Valid(*lb, i))
            return LB_ERR;
        return HasStrings(*lb) ? static_cast<LRESULT>(lb->items[static_cast<std::size_t>(i)].text.size())
                               : static_cast<LRESULT>(sizeof(ULONG_PTR));
    }
    case LB_GETITEMDATA: {
        const auto i = static_cast<INT_PTR>(wParam);
        return Valid(*lb, i) ? static_cast<LRESULT>(lb->items[static_cast<std::size_t>(i)].data) : static_cast<LRESULT>(LB_ERR);
    }
    case LB_SETITEMDATA: {
        const auto i = static_cast<INT_PTR>(wParam);
        if (!Valid(*lb, i))
            return LB_ERR;
        lb->items[static_cast<std::size_t>(i)].data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    }
    case LB_FINDSTRING:
        return Find(*lb, static_cast<INT_PTR>(wParam), lParam, false);
    case LB_FINDSTRINGEXACT:
        return Find(*lb, static_cast<INT_PTR>(wParam), lParam, true);
    case LB_SELECTSTRING: {
        const int i = Find(*lb, static_cast<INT_PTR>(wParam), lParam, false);
        if (i == LB_ERR)
            return LB_ERR;
        // A multiple-selection list adds the found item to what is selected, while a single one
        // replaces its selection.
        if (Multi(*lb)) {
            SetCaret(*lb, i);
            SetSelected(*lb, i, true);
        } else {
            SelectSingle(*lb, i);
        }
        return i;
    }

    // ---- Selection ----
    case LB_GETCURSEL:
        if (Multi(*lb))
            return Count(*lb) > 0 ? lb->caret : static_cast<LRESULT>(LB_ERR);
        return lb->sel >= 0 ? lb->sel : static_cast<LRESULT>(LB_ERR);
    case LB_SETCURSEL: {
        if (Multi(*lb))
            return LB_ERR;
        const auto i = static_cast<INT_PTR>(wParam);
        // An index that is not valid, -1 included, clears the selection, and the reply is then
        // LB_ERR although the message was carried out.
        SelectSingle(*lb, Valid(*lb, i) ? static_cast<int>(i) : -1);
        return Valid(*lb, i) ? i : static_cast<LRESULT>(LB_ERR);
    }
    case LB_GETSEL: {
        const auto i = static_cast<INT_PTR>(wParam);
        if (!Valid(*lb, i))
            return LB_ERR;
        return IsSelected(*lb, static_cast<int>(i)) ? 1 : 0;
    }
    case LB_SETSEL: {
        if (!Multi(*lb))
            return LB_ERR;
        const auto i = static_cast<INT_PTR>(lParam);
        // -1 applies the change to all items and leaves caret and anchor alone.
        if (i == -1) {
            for (int k = 0; k < Count(*lb); ++k)
                SetSelected(*lb, k, wParam != 0);
            return 0;
        }
        if (!Valid(*lb, i))
            return LB_ERR;
        SetSelected(*lb, static_cast<int>(i), wParam != 0);
        if (wParam != 0) {
            lb->anchor = static_cast<int>(i);
            SetCaret(*lb, static_cast<int>(i));
        }
        return 0;
    }
    case LB_GETSELCOUNT: {
        if (!Multi(*lb))
            return LB_ERR;
        return std::count_if(lb->items.begin(), lb->items.end(), [](const Item& it) { return it.selected; });
    }
    case LB_GETSELITEMS: {
        if (!Multi(*lb))
            return LB_ERR;
        auto* out = reinterpret_cast<int*>(lParam);
        int n = 0;
        for (int k = 0; k < Count(*lb) && n < static_cast<int>(wParam); ++k)
            if (lb->items[static_cast<std::size_t>(k)].selected) {
                // Without a buffer the items are only counted, still up to the limit in wParam.
                if (out != nullptr)
                    out[n] = k;
                ++n;
            }
        return n;
    }
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
        if (!Multi(*lb))
            return LB_ERR;
        int a = 0;
        int b = 0;
        bool on = true;
        if (message == LB_SELITEMRANGE) {
            a = LOWORD(lParam);
            b = HIWORD(lParam);
            on = wParam != 0;
        } else {
            a = static_cast<int>(static_cast<INT_PTR>(wParam));
            b = static_cast<int>(lParam);
            // With wParam 2 and lParam 5, items 2 to 5 are selected; with 5 and 2 the same items
            // are deselected.
            on = a <= b;   // a reversed range deselects
        }
        if (a > b)
            std::swap(a, b);
        // Both ends are cut to the existing items, so a range that reaches past the list is no
        // error.
        for (int k = std::max(0, a); k <= std::min(b, Count(*lb) - 1); ++k)
            SetSelected(*lb, k, on);
        return 0;
    }
    case LB_GETCARETINDEX:
        return Count(*lb) > 0 ? lb->caret : 0;
    case LB_SETCARETINDEX: {
        const auto i = static_cast<INT_PTR>(wParam);
        if (!Valid(*lb, i))
            return LB_ERR;
        InvalidateItem(*lb, lb->caret);
        lb->caret = static_cast<int>(i);
        InvalidateItem(*lb, lb->caret);
        // A zero in the low word asks for the item to be scrolled into view; any other value moves
        // the caret only.
        if (LOWORD(lParam) == 0)
            EnsureVisible(*lb, lb->caret);
        return 0;
    }
    case LB_GETANCHORINDEX:
        return lb->anchor;
    case LB_SETANCHORINDEX: {
        const auto i = static_cast<INT_PTR>(wParam);
        if (!Valid(*lb, i))
            return LB_ERR;
        lb->anchor = static_cast<int>(i);
        return 0;
    }

    // ---- Geometry ----
    case LB_GETTOPINDEX:
        return lb->top;
    case LB_SETTOPINDEX: {
        const auto i = static_cast<INT_PTR>(wParam);
        // Index 0 is accepted for an empty list, so resetting the top does not fail when there is
        // nothing to show.
        if (!Valid(*lb, i) && !(i == 0 && lb->items.empty()))
            return LB_ERR;
        SetTop(*lb, static_cast<int>(i));
        return 0;
    }
    case LB_GETITEMHEIGHT: {
        const auto i = static_cast<INT_PTR>(wParam);
        if (Variable(*lb) && !Valid(*lb, i))
            return LB_ERR;
        return HeightOf(*lb, static_cast<int>(i));
    }
    case LB_SETITEMHEIGHT: {
        const int h = LOWORD(lParam);
        if (h <= 0 || h > 255)
            return LB_ERR;
        const auto i = static_cast<INT_PTR>(wParam);
        if (Variable(*lb)) {
            if (!Valid(*lb, i))
                return LB_ERR;
            // A variable-height list changes just this item; the other kinds change the one height
            // that all rows share and ignore the index.
            lb->items[static_cast<std::size_t>(i)].height = h;
        } else {
            lb->itemHeight = h;
        }
        lb->top = std::clamp(lb->top, 0, MaxTop(*lb));
        UpdateScroll(*lb);
        Redraw(*lb);
        return 0;
    }
    case LB_GETITEMRECT: {
        const auto i = static_cast<INT_PTR>(wParam);
        if ((!Valid(*lb, i) && !(i == 0 && lb->items.empty())) || lParam == 0)
            return LB_ERR;
        RECT r = ItemRect(*lb, static_cast<int>(i));
        // ItemRect leaves out horizontal scrolling, so it is added here, and the right edge is
        // widened to cover the scrollable extent.
        r.left -= lb->hPos;
        r.right = std::max(r.right, r.left + lb->hExtent);
        *reinterpret_cast<RECT*>(lParam) = r;
        const RECT c = Client(*lb);
        return r.bottom > c.top && r.top < c.bottom ? 1 : 0;
    }
    case LB_ITEMFROMPOINT: {
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const RECT c = Client(*lb);
        if (lb->items.empty())
            return MAKELONG(0, 1);
        const bool inside = p.x >= c.left && p.x < c.right && p.y >= c.top && p.y < c.bottom;
        int i = ItemAt(*lb, p);
        bool outside = !inside;
        if (i < 0) {
            outside = true;
            // A point above the list maps to the top item, and any other miss to the last one. The
            // high word of the result tells the caller that the point hit no item inside the
            // client area.
            i = p.y < 0 ? lb->top : Count(*lb) - 1;
        }
        return MAKELONG(static_cast<WORD>(i), outside ? 1 : 0);
    }
    case LB_GETHORIZONTALEXTENT:
        return lb->hExtent;
    case LB_SETHORIZONTALEXTENT:
        lb->hExtent = static_cast<int>(wParam);
        lb->hPos = std::clamp(lb->hPos, 0, std::max(0, lb->hExtent - Client(*lb).right));
        UpdateScroll(*lb);
        Redraw(*lb);
        return 0;
    case LB_SETTABSTOPS: {
        lb->tabStops.clear();
        const int base = LOWORD(::GetDialogBaseUnits());
        const auto* stops = reinterpret_cast<const int*>(lParam);
        for (WPARAM k = 0; stops != nullptr && k < wParam; ++k)
            lb->tabStops.push_back(stops[k] * base / 4);
        Redraw(*lb);
        return TRUE;
    }
    case LB_SETCOLUMNWIDTH:
        lb->columnWidth = static_cast<int>(wParam);
        Redraw(*lb);
        return 0;
    case LB_SETCOUNT:
        return LB_ERR;
    case LB_GETLOCALE:
        return static_cast<LRESULT>(lb->locale);
    case LB_SETLOCALE: {
        const LCID old = lb->locale;
        // The locale is only passed on to the owner in WM_COMPAREITEM; CompareText does not
        // consult it.
        lb->locale = static_cast<LCID>(wParam);
        return static_cast<LRESULT>(old);
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

// Lets the combo apply a navigation key to its list. It returns true only if the selection
// changed, and it sends no notification, so the combo has to act on the result itself.
bool ComboListKey(HWND list, int vk)
{
    ListBox* lb = Get(list);
    if (lb == nullptr)
        return false;
    const int to = KeyTarget(*lb, vk);
    return to >= 0 && SelectSingle(*lb, to);
}

// Type-ahead on behalf of the combo. The first half of a surrogate pair returns false and takes
// effect with the second.
bool ComboListChar(HWND list, unsigned ch)
{
    ListBox* lb = Get(list);
    if (lb == nullptr || !FullChar(list, ch))
        return false;
    const int to = TypeAheadTarget(*lb, ch);
    return to >= 0 && SelectSingle(*lb, to);
}

// Starts mouse tracking once the list is dropped. releasing covers the SetCapture call, so a
// change of capture on the way does not close the list at once, and the selected item is then
// scrolled into view.
void ComboListTrack(HWND list, bool buttonHeld)
{
    ListBox* lb = Get(list);
    if (lb == nullptr)
        return;
    lb->tracking = true;
    lb->buttonHeld = buttonHeld;
    lb->releasing = true;
    SetCapture(list);
    if ((lb = Get(list)) != nullptr) {
        lb->releasing = false;
        EnsureVisible(*lb, lb->sel);
    }
}

void ComboListStopTracking(HWND list)
{
    if (ListBox* lb = Get(list))
        EndTracking(*lb);
}

void RegisterListBoxClass()
{
    // The drop-down list is the same control; CS_SAVEBITS as it pops over others.
    RegisterControlClass("ListBox", &ListBoxProc, CS_DBLCLKS | CS_GLOBALCLASS, LoadCursor(nullptr, IDC_ARROW));
    // Both classes share ListBoxProc, which tells them apart by class name at WM_NCCREATE.
    // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK, and so for LBN_DBLCLK, to occur.
    RegisterControlClass(kComboListClass, &ListBoxProc, CS_DBLCLKS | CS_GLOBALCLASS | CS_SAVEBITS,
                         LoadCursor(nullptr, IDC_ARROW));
}

}  // namespace user::controls

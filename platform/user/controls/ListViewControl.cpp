// The list view ("SysListView32") in report mode: rows of items with sub
// item texts under a header, selection by mouse and keys, sorting, finding
// and the window's scroll bars. The other views are laid out as a report
// without its header.

#include "platform/user/controls/Controls.h"
#include "platform/user/controls/ListViewTypes.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace user::controls {

// Keeps rows, their cell texts and state bits in a ListState fetched through State(), while a
// child header window owns the columns and is asked for them whenever geometry is needed.
// ListViewProc turns window messages and LVM_ requests into calls on that state; input handlers go
// through SelectRange, SetItemState and ChangeState, which notify the parent. Since a parent's
// handler may delete items or destroy the window, code that goes on after a notification fetches
// the state again and checks its indexes. Changes to columns, size or font end in Layout, which
// settles the header and scroll bars before repainting.
void RegisterHeaderClass();

namespace {

// One cell. With callback set, text stays empty and CellText asks the parent for the string each
// time it is needed.
struct SubText {
    std::string text;
    bool callback = false;
};

struct Item {
    // May be shorter than the number of columns: FitTexts only grows it when a text is set or a
    // column inserted, and CellText reads a missing entry as an empty string. It holds at least
    // one entry, so texts[0] can be used without a check.
    std::vector<SubText> texts;   // by column index
    // An index into the small image list, or I_IMAGECALLBACK to have ItemImage ask the parent at
    // each paint.
    int image = 0;
    LPARAM lParam = 0;
    // LVIS_ bits, with the one-based state image number in the bits of LVIS_STATEIMAGEMASK. The
    // LVIS_FOCUSED bit is mirrored by ListState::focus, so change it through ChangeState, which
    // updates both.
    UINT state = 0;
    // Counted in small image widths, not pixels: with 16 pixel images an indent of 2 moves the
    // cell's parts 32 pixels to the right.
    int indent = 0;
};

// Everything one list window remembers. The indexes focus, mark and downItem use -1 for none, and
// they have to be adjusted or dropped when items are inserted, deleted or sorted.
struct ListState {
    HFONT font = nullptr;
    HWND header = nullptr;
    // Indexed by LVSIL_NORMAL, LVSIL_SMALL and LVSIL_STATE; row height and cell layout depend on
    // the small and state lists.
    HIMAGELIST images[3] = {nullptr, nullptr, nullptr};
    std::vector<Item> items;
    DWORD exStyle = 0;
    // CLR_DEFAULT stands for the system colour, which Colour() looks up at each use, so a changed
    // system palette is followed without storing anything here.
    COLORREF bkColor = CLR_DEFAULT;
    COLORREF textColor = CLR_DEFAULT;
    COLORREF textBkColor = CLR_DEFAULT;
    // The item whose state has LVIS_FOCUSED. It is kept even while the window itself lacks the
    // keyboard focus, which is what hasFocus records.
    int focus = -1;
    int mark = -1;           // selection mark: the anchor of Shift selections
    int top = 0;             // first visible row
    int scrollX = 0;         // pixels scrolled to the left
    bool hasFocus = false;
    // Set while UpdateScrollBars runs. Showing or hiding a bar changes the client size and can
    // bring a WM_SIZE back into Layout; the flag stops that inner call from starting another
    // round.
    bool inLayout = false;
    // Mouse.
    bool leftDown = false;
    bool rightDown = false;
    // Set once a press has turned into a drag. It limits the press to one begin-drag notification
    // and makes the release send no click.
    bool dragSent = false;
    POINT downAt{0, 0};
    // The item under the press, -1 when it hit none; OnMouseMove starts no drag in that case.
    int downItem = -1;
    // Type-ahead.
    std::string search;
    // The GetMessageTime() of the last typed character, in milliseconds; a gap above
    // kTypeAheadTimeout starts a new prefix.
    LONG searchTime = 0;
};

constexpr int kSubItemPadding = 6;   // text inset of sub items
constexpr int kLabelPadding = 2;     // text inset of the item label
constexpr int kStateImage = 16;      // check boxes of LVS_EX_CHECKBOXES
constexpr LONG kTypeAheadTimeout = 1000;

// The result is null once the window's state is gone, so a pointer obtained before a SendMessage
// must be fetched again afterwards.
ListState* State(HWND hwnd)
{
    return ControlState<ListState>(hwnd);
}

DWORD Style(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

int Count(const ListState& st)
{
    return static_cast<int>(st.items.size());
}

bool Valid(const ListState& st, int i)
{
    return i >= 0 && i < Count(st);
}

// Turns a stored colour into one that can be painted. CLR_NONE is treated like CLR_DEFAULT, so
// callers for which "none" means "do not fill" have to test for it before calling.
COLORREF Colour(COLORREF set, int sys)
{
    return set == CLR_DEFAULT || set == CLR_NONE ? GetSysColor(sys) : set;
}

RECT Client(HWND hwnd)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc;
}

// Compares the first n bytes without regard to ASCII case and fails when either string is shorter
// than n. With n = b.size() this is a prefix test: "Report" against "rep" with n = 3 matches. With
// n = 0 it is true for any pair.
bool SameText(const std::string& a, const std::string& b, std::size_t n)
{
    // The cast to unsigned char is needed in the loop below because bytes of UTF-8 sequences are
    // negative in a signed char, and tolower is undefined for such values.
    if (a.size() < n || b.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Gives the order used by the sorting styles: byte by byte in lower case, and on a common prefix
// the shorter string first. "Abc" against "abd" gives -1, and "ab" against "ABC" also gives -1.
int CompareNoCase(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Copies at most max - 1 bytes without splitting a UTF-8 character.
int CopyText(const std::string& text, LPSTR out, int max)
{
    // A caller may leave LPSTR_TEXTCALLBACK in the buffer field; it is a marker and not an
    // address, so writing through it would crash.
    if (out == nullptr || max <= 0 || out == LPSTR_TEXTCALLBACK)
        return 0;
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(max - 1));
    // When the cut falls on a continuation byte (10xxxxxx), step back to the start of that
    // character. For the bytes 61 C3 A9 and max = 3, n starts at 2, text[2] is A9, so n becomes 1
    // and just the 61 is copied, followed by the terminator.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    text.copy(out, n);
    out[n] = '\0';
    return static_cast<int>(n);
}

// ---- Notifications ----

LRESULT SendNotify(HWND hwnd, NMHDR& hdr, UINT code)
{
    // The header must be the first member of the structure it belongs to, because the parent casts
    // lParam back to the full NMLISTVIEW or NMLVDISPINFO. SendMessage waits for the parent's
    // handler, so its answer and any fields it filled in are ready on return.
    hdr.hwndFrom = hwnd;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    hdr.code = code;
    HWND parent = GetParent(hwnd);
    // Without a parent the answer is 0, which callers read as "go on": a state change is not
    // refused and DeleteAllItems still announces the items one by one.
    if (parent == nullptr)
        return 0;
    return SendMessage(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

// Fills an NMLISTVIEW for notifications that need no state bits. The default point of -1, -1 goes
// with those that have no mouse position.
LRESULT NotifyItem(HWND hwnd, UINT code, int item, int subItem = 0, LPARAM itemParam = 0, POINT at = POINT{-1, -1})
{
    NMLISTVIEW nm{};
    nm.iItem = item;
    nm.iSubItem = subItem;
    nm.ptAction = at;
    nm.lParam = itemParam;
    return SendNotify(hwnd, nm.hdr, code);
}

// The texts and images a parent answers through LVN_GETDISPINFO.
std::string CellText(HWND hwnd, ListState& st, int item, int column)
{
    // Asking for an item or column that does not exist yields an empty text, so painting and
    // measuring need no checks of their own.
    if (!Valid(st, item) || column < 0)
        return std::string();
    const Item& it = st.items[static_cast<std::size_t>(item)];
    if (column >= static_cast<int>(it.texts.size()))
        return std::string();
    const SubText& cell = it.texts[static_cast<std::size_t>(column)];
    if (!cell.callback)
        return cell.text;
    char buffer[260] = {};
    NMLVDISPINFO info{};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = item;
    info.item.iSubItem = column;
    info.item.lParam = it.lParam;
    // The handler may write into this buffer or point pszText at a string of its own. Either way
    // the text is copied into a std::string right after the call, before anything else can change
    // it.
    info.item.pszText = buffer;
    info.item.cchTextMax = static_cast<int>(sizeof(buffer));
    SendNotify(hwnd, info.hdr, LVN_GETDISPINFO);
    std::string text = info.item.pszText != nullptr && info.item.pszText != LPSTR_TEXTCALLBACK
                           ? std::string(info.item.pszText)
                           : std::string();
    // The handler may have deleted items or the whole list, so neither st nor the item reference
    // from above is used from here on.
    ListState* now = State(hwnd);
    // A handler that adds LVIF_DI_SETITEM asks the list to keep the answer. The cell then stops
    // being a callback cell, and later reads return the stored text without another notification.
    if ((info.item.mask & LVIF_DI_SETITEM) != 0 && now != nullptr && Valid(*now, item) &&
        column < static_cast<int>(now->items[static_cast<std::size_t>(item)].texts.size()))
        now->items[static_cast<std::size_t>(item)].texts[static_cast<std::size_t>(column)] = SubText{text, false};
    return text;
}

// Expects a valid index; it does no check itself. A callback image is requested anew at each call
// and not stored, and a handler that fills nothing in leaves the zero from the initialisation, the
// first image.
int ItemImage(HWND hwnd, ListState& st, int item)
{
    const Item& it = st.items[static_cast<std::size_t>(item)];
    if (it.image != I_IMAGECALLBACK)
        return it.image;
    NMLVDISPINFO info{};
    info.item.mask = LVIF_IMAGE;
    info.item.iItem = item;
    info.item.lParam = it.lParam;
    SendNotify(hwnd, info.hdr, LVN_GETDISPINFO);
    return info.item.iImage;
}

// ---- Columns (the header keeps them) ----

struct Column {
    // Differs from the position in the vector once the user has reordered columns; cell texts are
    // looked up by this index.
    int index = 0;   // column index (the sub item it shows)
    // Content coordinates ignore horizontal scrolling: subtract scrollX to get a client position.
    int x = 0;       // left edge in content coordinates
    int cx = 0;
    int fmt = LVCFMT_LEFT;
};

int ColumnCount(const ListState& st)
{
    // The header is the one place that knows the columns, so the count is asked for and not
    // cached. Without a header it is 0, and the functions that check an index against it then
    // refuse before sending anything.
    return st.header != nullptr ? static_cast<int>(SendMessage(st.header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

// In display order.
std::vector<Column> Columns(const ListState& st)
{
    std::vector<Column> out;
    const int n = ColumnCount(st);
    if (n <= 0)
        return out;
    std::vector<int> order(static_cast<std::size_t>(n));
    // The array comes back with the column index for each display position. With widths 100, 50
    // and 80 for columns 0, 1 and 2 and the order 2, 0, 1, the loop gives column 2 x = 0, column 0
    // x = 80 and column 1 x = 180.
    SendMessage(st.header, HDM_GETORDERARRAY, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(order.data()));
    int x = 0;
    for (int index : order) {
        HDITEM hd{};
        hd.mask = HDI_WIDTH | HDI_FORMAT;
        SendMessage(st.header, HDM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hd));
        Column c;
        c.index = index;
        c.x = x;
        // A negative width would move the columns after it to the left and let them overlap, so it
        // counts as 0.
        c.cx = std::max(0, hd.cxy);
        c.fmt = hd.fmt & HDF_JUSTIFYMASK;
        out.push_back(c);
        x += c.cx;
    }
    return out;
}

int TotalWidth(const ListState& st)
{
    int w = 0;
    for (const Column& c : Columns(st))
        w += c.cx;
    return w;
}

// ---- Geometry ----

int HeaderHeight(HWND hwnd, const ListState& st)
{
    // A hidden header takes no room. That is how the views without a header and LVS_NOCOLUMNHEADER
    // start their rows at the top of the client area.
    if (st.header == nullptr || !IsWindowVisible(st.header))
        return 0;
    RECT r{};
    GetWindowRect(st.header, &r);
    (void)hwnd;
    return r.bottom - r.top;
}

// The common height of the rows, worked out from the font, images and styles on each call. A font
// of height 13 gives 16; 16 pixel small images raise that to 17, and grid lines to 18. The result
// is at least 16 when no device context is available, so dividing by it is fine.
int ItemHeight(HWND hwnd, const ListState& st)
{
    int h = 13;
    if (HDC hdc = GetDC(hwnd); hdc != nullptr) {
        CDC* dc = CDC::FromHandle(hdc);
        CFont* old = dc->SelectObject(CFont::FromHandle(ControlFont(st.font)));
        TEXTMETRIC tm{};
        dc->GetTextMetrics(&tm);
        // The font selected before must go back in before the device context is released, or the
        // context would be returned with the control's font still selected.
        dc->SelectObject(old);
        ReleaseDC(hwnd, hdc);
        h = tm.tmHeight;
    }
    h += 3;
    if (st.images[LVSIL_SMALL] != nullptr) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(st.images[LVSIL_SMALL], &cx, &cy);
        h = std::max(h, cy + 1);
    }
    if ((st.exStyle & LVS_EX_CHECKBOXES) != 0)
        h = std::max(h, kStateImage + 1);
    if ((st.exStyle & LVS_EX_GRIDLINES) != 0)
        ++h;   // room for the line under each row
    return h;
}

// Counts whole rows only: 100 pixels below the header with 17 pixel rows give 5, the sixth being
// cut off. It is 0 when not even one row fits, so callers that step by a page raise it to 1.
int CountPerPage(HWND hwnd, const ListState& st)
{
    const RECT rc = Client(hwnd);
    const int h = rc.bottom - HeaderHeight(hwnd, st);
    return std::max(0, h / ItemHeight(hwnd, st));
}

int SmallIconWidth(const ListState& st)
{
    if (st.images[LVSIL_SMALL] == nullptr)
        return 0;
    int cx = 0;
    int cy = 0;
    ImageList_GetIconSize(st.images[LVSIL_SMALL], &cx, &cy);
    return cx;
}

// Check boxes have a fixed width and take precedence over the width of a state image list.
int StateIconWidth(const ListState& st)
{
    if ((st.exStyle & LVS_EX_CHECKBOXES) != 0)
        return kStateImage;
    if (st.images[LVSIL_STATE] != nullptr) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(st.images[LVSIL_STATE], &cx, &cy);
        return cx;
    }
    return 0;
}

// Client coordinates of a row.
RECT RowRect(HWND hwnd, const ListState& st, int item)
{
    const int h = ItemHeight(hwnd, st);
    // Works for rows outside the view as well: a row above top gets a y above the header's lower
    // edge. With a 20 pixel header, 17 pixel rows and top = 5, row 7 starts at 20 + 2 * 17 = 54.
    const int y = HeaderHeight(hwnd, st) + (item - st.top) * h;
    return RECT{-st.scrollX, y, TotalWidth(st) - st.scrollX, y + h};
}

// Returns a pointer into the caller's vector, so that vector must be kept in a variable for as
// long as the result is used; a temporary would leave it dangling.
const Column* FindColumn(const std::vector<Column>& cols, int index)
{
    for (const Column& c : cols) {
        if (c.index == index)
            return &c;
    }
    return nullptr;
}

// The parts of the first column's cell: state icon, icon, label.
struct CellParts {
    RECT state;
    RECT icon;
    RECT label;
};

// Places state icon, icon and label side by side inside column 0, wherever that column is
// displayed. Each edge is limited to the column's right side, so parts that do not fit shrink to
// zero width. For a column from 0 to 100 with indent 1, 16 pixel images and check boxes, the state
// icon covers 16 to 32, the icon 32 to 48 and the label 48 to 100.
CellParts FirstCellParts(HWND hwnd, const ListState& st, int item)
{
    const RECT row = RowRect(hwnd, st, item);
    const std::vector<Column> cols = Columns(st);
    const Column* c0 = FindColumn(cols, 0);
    const int left = row.left + (c0 != nullptr ? c0->x : 0);
    const int right = left + (c0 != nullptr ? c0->cx : 0);
    const int indent = Valid(st, item) ? st.items[static_cast<std::size_t>(item)].indent * SmallIconWidth(st) : 0;
    int x = std::min(left + indent, right);
    CellParts parts{};
    parts.state = RECT{x, row.top, std::min(x + StateIconWidth(st), right), row.bottom};
    x = parts.state.right;
    parts.icon = RECT{x, row.top, std::min(x + SmallIconWidth(st), right), row.bottom};
    x = parts.icon.right;
    parts.label = RECT{x, row.top, right, row.bottom};
    return parts;
}

RECT SubItemRect(HWND hwnd, const ListState& st, int item, int column)
{
    const RECT row = RowRect(hwnd, st, item);
    const std::vector<Column> cols = Columns(st);
    const Column* c = FindColumn(cols, column);
    // An unknown column gives an empty rectangle, as FindColumn has no entry to take the edges
    // from.
    if (c == nullptr)
        return RECT{0, 0, 0, 0};
    return RECT{row.left + c->x, row.top, row.left + c->x + c->cx, row.bottom};
}

// Measures with the control's own font, since a fresh device context starts with the system font.
// The result is 0 when there is no device context.
int TextWidth(HWND hwnd, const ListState& st, const std::string& text)
{
    int w = 0;
    if (HDC hdc = GetDC(hwnd); hdc != nullptr) {
        CDC* dc = CDC::FromHandle(hdc);
        CFont* old = dc->SelectObject(CFont::FromHandle(ControlFont(st.font)));
        w = dc->GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
        dc->SelectObject(old);
        ReleaseDC(hwnd, hdc);
    }
    return w;
}

// LVIR_* of the whole item.
RECT ItemRect(HWND hwnd, ListState& st, int item, int code)
{
    const CellParts parts = FirstCellParts(hwnd, st, item);
    const RECT row = RowRect(hwnd, st, item);
    switch (code) {
    case LVIR_ICON:
        return parts.icon;
    case LVIR_LABEL:
        return parts.label;
    // The bounds start at the icon and so leave out the indent and the check box; full row
    // selection extends them to the end of the last column.
    case LVIR_SELECTBOUNDS:
        if ((st.exStyle & LVS_EX_FULLROWSELECT) != 0)
            return RECT{parts.icon.left, row.top, row.right, row.bottom};
        return RECT{parts.icon.left, row.top, parts.label.right, row.bottom};
    default:
        return row;
    }
}

// The highlighted part of an item: the label's text, or the row.
RECT HighlightRect(HWND hwnd, ListState& st, int item)
{
    const RECT row = RowRect(hwnd, st, item);
    const CellParts parts = FirstCellParts(hwnd, st, item);
    if ((st.exStyle & LVS_EX_FULLROWSELECT) != 0)
        return RECT{parts.icon.right, row.top, row.right, row.bottom};
    // The padding on both sides matches the inset at which PaintRow draws the label. A long text
    // is cut at the column's edge, so the highlight does not run into the next column. For a
    // callback cell this asks the parent for the text.
    const int w = TextWidth(hwnd, st, CellText(hwnd, st, item, 0)) + 2 * kLabelPadding;
    return RECT{parts.label.left, row.top, std::min(parts.label.right, parts.label.left + w), row.bottom};
}

// Maps a client point to a row and a column. The flags describe the parts of column 0 only, unless
// full row selection makes the other columns count as label. A caller that passes subItem also
// gets the row in *item for a point in another column while the flags stay LVHT_NOWHERE, so such
// callers have to look at the flags before treating it as an item hit.
UINT HitTest(HWND hwnd, ListState& st, POINT pt, int* item, int* subItem)
{
    *item = -1;
    if (subItem != nullptr)
        *subItem = -1;
    const RECT rc = Client(hwnd);
    const int headerBottom = HeaderHeight(hwnd, st);
    // Points over the header belong to no row; without this test the division below would round a
    // small negative offset to row top.
    if (pt.y < headerBottom)
        return pt.y < 0 ? LVHT_ABOVE : LVHT_NOWHERE;
    if (pt.y >= rc.bottom)
        return LVHT_BELOW;
    if (pt.x < 0)
        return LVHT_TOLEFT;
    if (pt.x >= rc.right)
        return LVHT_TORIGHT;
    const int h = ItemHeight(hwnd, st);
    // With the header ending at 20, 17 pixel rows and top = 5, a point at y = 60 gives 5 + 40 / 17
    // = 7.
    const int row = st.top + (pt.y - headerBottom) / h;
    if (!Valid(st, row))
        return LVHT_NOWHERE;
    const std::vector<Column> cols = Columns(st);
    int column = -1;
    for (const Column& c : cols) {
        // Left edge included, right edge excluded: neighbouring columns do not both claim a pixel,
        // and a column of zero width is not hit.
        if (pt.x >= c.x - st.scrollX && pt.x < c.x + c.cx - st.scrollX)
            column = c.index;
    }
    if (subItem != nullptr)
        *subItem = column;
    const CellParts parts = FirstCellParts(hwnd, st, row);
    auto inside = [&](const RECT& r) { return pt.x >= r.left && pt.x < r.right; };
    UINT flags = LVHT_NOWHERE;
    // The parts are tested from left to right. A part of zero width, such as the state icon of a
    // list without one, fails the test and leaves the point to the next part.
    if (inside(parts.state))
        flags = LVHT_ONITEMSTATEICON;
    else if (inside(parts.icon))
        flags = LVHT_ONITEMICON;
    else if (inside(parts.label))
        flags = LVHT_ONITEMLABEL;
    else if ((st.exStyle & LVS_EX_FULLROWSELECT) != 0 && column >= 0)
        flags = LVHT_ONITEMLABEL;
    if (flags != LVHT_NOWHERE || (subItem != nullptr && column >= 0))
        *item = row;
    return flags;
}

// ---- Scrolling ----

void Layout(HWND hwnd, ListState& st);

// Limits top and scrollX to the content and hands ranges and positions to the window's scroll
// bars. Callers may therefore set either value out of range first and let this function correct
// it, provided the list does not have LVS_NOSCROLL, for which it returns at once.
void UpdateScrollBars(HWND hwnd, ListState& st)
{
    if ((Style(hwnd) & LVS_NOSCROLL) != 0 || st.inLayout)
        return;
    st.inLayout = true;
    // Two rounds: showing one bar may make room short for the other.
    for (int round = 0; round < 2; ++round) {
        const RECT rc = Client(hwnd);
        const int perPage = CountPerPage(hwnd, st);
        // The last page is shown full: 100 items at 10 per page allow a top of at most 90. A page
        // of 0 counts as 1, so that the last item can still be reached in a very low window.
        const int maxTop = std::max(0, Count(st) - std::max(perPage, 1));
        st.top = std::clamp(st.top, 0, maxTop);
        SCROLLINFO v{};
        v.cbSize = sizeof(v);
        v.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        v.nMin = 0;
        // The range is inclusive and nPage covers the visible part, so 100 items give nMax = 99,
        // and with a page of 10 the thumb stops at 90, the same as maxTop.
        v.nMax = std::max(0, Count(st) - 1);
        v.nPage = static_cast<UINT>(std::max(perPage, 0));
        v.nPos = st.top;
        SetScrollInfo(hwnd, SB_VERT, &v, TRUE);
        const int total = TotalWidth(st);
        const int width = rc.right - rc.left;
        st.scrollX = std::clamp(st.scrollX, 0, std::max(0, total - width));
        SCROLLINFO h{};
        h.cbSize = sizeof(h);
        h.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        h.nMin = 0;
        h.nMax = std::max(0, total - 1);
        h.nPage = static_cast<UINT>(std::max(width, 0));
        h.nPos = st.scrollX;
        SetScrollInfo(hwnd, SB_HORZ, &h, TRUE);
    }
    st.inLayout = false;
}

// The header moves left with the content, as wide as the client plus the
// part scrolled away.
void PlaceHeader(HWND hwnd, ListState& st)
{
    if (st.header == nullptr)
        return;
    const bool hidden = (Style(hwnd) & LVS_TYPEMASK) != LVS_REPORT || (Style(hwnd) & LVS_NOCOLUMNHEADER) != 0;
    if (hidden) {
        // Hiding is enough: the header goes on keeping the columns, which the other views still
        // use to lay out their rows.
        ShowWindow(st.header, SW_HIDE);
        return;
    }
    RECT rc = Client(hwnd);
    // With a client 300 pixels wide and scrollX = 40 the rectangle runs from -40 to 300, so the
    // header's first 40 pixels lie off the left edge like the content below them.
    rc.left -= st.scrollX;
    WINDOWPOS pos{};
    HDLAYOUT layout{&rc, &pos};
    // The header fills pos through the pointer in layout, taking its height from its own metrics;
    // the list only applies the result.
    SendMessage(st.header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    SetWindowPos(st.header, nullptr, pos.x, pos.y, pos.cx, pos.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// The header is placed twice. Its height has to be known before the rows per page can be counted,
// and the scroll bars may then change the client width or scrollX, which the header must follow.
void Layout(HWND hwnd, ListState& st)
{
    PlaceHeader(hwnd, st);
    UpdateScrollBars(hwnd, st);
    PlaceHeader(hwnd, st);
}

void Redraw(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Sets both offsets and lets UpdateScrollBars limit them before comparing with the old ones, so
// scrolling on at either end causes no repaint. The header is moved only for a horizontal change.
void ScrollTo(HWND hwnd, ListState& st, int top, int x)
{
    const int oldTop = st.top;
    const int oldX = st.scrollX;
    st.top = top;
    st.scrollX = x;
    UpdateScrollBars(hwnd, st);
    if (st.top != oldTop || st.scrollX != oldX) {
        if (st.scrollX != oldX)
            PlaceHeader(hwnd, st);
        Redraw(hwnd);
    }
}

// Scrolls by the least amount that shows the item. With top = 0 and 10 rows per page, item 12 sets
// top to 3 and becomes the last full row. partialOk accepts the row just below the last full one,
// here item 10, without scrolling.
void EnsureVisible(HWND hwnd, ListState& st, int item, bool partialOk)
{
    if (!Valid(st, item))
        return;
    const int perPage = std::max(1, CountPerPage(hwnd, st));
    int top = st.top;
    if (item < top)
        top = item;
    else if (item >= top + perPage && !(partialOk && item == top + perPage))
        top = item - perPage + 1;
    if (top != st.top)
        ScrollTo(hwnd, st, top, st.scrollX);
}

// Turns a scroll bar code into a new position and leaves the limits to ScrollTo. A vertical
// position counts rows and a horizontal one pixels, hence steps of 1 and 8.
void OnScroll(HWND hwnd, ListState& st, int bar, UINT code)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(hwnd, bar, &si);
    const bool vertical = bar == SB_VERT;
    const int line = vertical ? 1 : 8;
    const int page = vertical ? std::max(1, CountPerPage(hwnd, st)) : std::max(1, static_cast<int>(si.nPage));
    int pos = vertical ? st.top : st.scrollX;
    switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    // nTrackPos from GetScrollInfo is a full int, while the position packed into the message has
    // 16 bits and would wrap in lists above 65535 rows.
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_TOP: pos = 0; break;
    // nMax lies beyond the last allowed position; ScrollTo brings it back to the last full page.
    case SB_BOTTOM: pos = si.nMax; break;
    default: return;
    }
    if (vertical)
        ScrollTo(hwnd, st, pos, st.scrollX);
    else
        ScrollTo(hwnd, st, st.top, pos);
}

// ---- Item states ----

// One state change of one item: LVN_ITEMCHANGING (a non-zero answer
// refuses it), then LVN_ITEMCHANGED. False when refused or the window died.
bool ChangeState(HWND hwnd, int item, UINT state, UINT mask)
{
    ListState* st = State(hwnd);
    if (st == nullptr || !Valid(*st, item))
        return false;
    const UINT old = st->items[static_cast<std::size_t>(item)].state;
    // Bits outside mask keep their value. With old = selected and focused, state = 0 and mask =
    // LVIS_SELECTED, only the focus bit is left.
    const UINT next = (old & ~mask) | (state & mask);
    // No change counts as success and sends nothing, so callers may apply a state to items that
    // already have it without flooding the parent.
    if (next == old)
        return true;
    NMLISTVIEW nm{};
    nm.iItem = item;
    nm.uChanged = LVIF_STATE;
    nm.uOldState = old;
    nm.uNewState = next;
    nm.ptAction = POINT{0, 0};
    nm.lParam = st->items[static_cast<std::size_t>(item)].lParam;
    if (SendNotify(hwnd, nm.hdr, LVN_ITEMCHANGING) != 0)
        return false;
    // The handler of LVN_ITEMCHANGING may have removed the item or closed the window; writing
    // through the earlier pointer could touch freed memory.
    st = State(hwnd);
    if (!IsWindow(hwnd) || st == nullptr || !Valid(*st, item))
        return false;
    st->items[static_cast<std::size_t>(item)].state = next;
    // Keeps st->focus in step with the state bit. An item that loses the bit clears the index only
    // if the index still names it.
    if ((next & LVIS_FOCUSED) != 0)
        st->focus = item;
    else if (st->focus == item)
        st->focus = -1;
    Redraw(hwnd);
    nm.uOldState = old;
    nm.uNewState = next;
    // Sent after the state is stored, so a handler that asks the list for the selection sees the
    // new one.
    SendNotify(hwnd, nm.hdr, LVN_ITEMCHANGED);
    return IsWindow(hwnd) != FALSE;
}

// Applies a state to an item the way Windows keeps its rules: one focused
// item, one selected item with LVS_SINGLESEL. The others lose theirs first.
bool SetItemState(HWND hwnd, int item, UINT state, UINT mask)
{
    ListState* st = State(hwnd);
    if (st == nullptr || !Valid(*st, item))
        return false;
    const bool single = (Style(hwnd) & LVS_SINGLESEL) != 0;
    // The previous selection is removed before the new one is set, so the parent does not see two
    // selected items at once. If it refuses to let the old one go, the new one is not selected
    // either.
    if ((mask & LVIS_SELECTED) != 0 && (state & LVIS_SELECTED) != 0 && single) {
        for (int i = 0; i < Count(*st); ++i) {
            if (i != item && (st->items[static_cast<std::size_t>(i)].state & LVIS_SELECTED) != 0) {
                if (!ChangeState(hwnd, i, 0, LVIS_SELECTED))
                    return false;
                st = State(hwnd);
            }
        }
    }
    // The old focus goes first for the same reason. Taking the focus bit away, as opposed to
    // setting it, needs no work on other items.
    if ((mask & LVIS_FOCUSED) != 0 && (state & LVIS_FOCUSED) != 0 && st->focus >= 0 && st->focus != item) {
        if (!ChangeState(hwnd, st->focus, 0, LVIS_FOCUSED))
            return false;
    }
    return ChangeState(hwnd, item, state, mask);
}

// Selects exactly the items in [first, last] (or none when first < 0),
// then moves the focus to `focus`. Items losing the selection go first, as
// on Windows; the focused item gets its focus and selection together.
bool SelectRange(HWND hwnd, int first, int last, int focus, bool keepOthers)
{
    ListState* st = State(hwnd);
    if (st == nullptr)
        return false;
    if (first > last)
        std::swap(first, last);
    // A negative first makes this false for all items; the call with -1, -1, -1 that ClickSelect
    // uses for empty space therefore just clears the selection.
    auto inRange = [&](int i) { return first >= 0 && i >= first && i <= last; };
    if (!keepOthers) {
        for (int i = 0; i < Count(*st); ++i) {
            if (!inRange(i) && (st->items[static_cast<std::size_t>(i)].state & LVIS_SELECTED) != 0) {
                UINT mask = LVIS_SELECTED;
                if (i == st->focus && focus != i)
                    mask |= LVIS_FOCUSED;   // one notification for both
                if (!ChangeState(hwnd, i, 0, mask))
                    return false;
                st = State(hwnd);
            }
        }
    }
    // Covers a focused item that the loop above left alone, either because it was not selected or
    // because keepOthers is set.
    if (Valid(*st, focus) && st->focus >= 0 && st->focus != focus) {
        if (!ChangeState(hwnd, st->focus, 0, LVIS_FOCUSED))
            return false;
        st = State(hwnd);
    }
    if (Valid(*st, focus)) {
        // The mask contains LVIS_SELECTED even when the focus lies outside the range, so the newly
        // focused item is then deselected and not left as it was.
        const UINT sel = inRange(focus) ? UINT{LVIS_SELECTED} : 0u;
        if (!ChangeState(hwnd, focus, LVIS_FOCUSED | sel, LVIS_FOCUSED | LVIS_SELECTED))
            return false;
        st = State(hwnd);
    }
    if (first >= 0) {
        for (int i = first; i <= last && st != nullptr && i < Count(*st); ++i) {
            // The focused item was handled above. For a mark at 2 and a focus at 5, item 5 is
            // announced first, then 2, 3 and 4.
            if (i != focus && !ChangeState(hwnd, i, LVIS_SELECTED, LVIS_SELECTED))
                return false;
            st = State(hwnd);
        }
    }
    return st != nullptr;
}

// The state image number sits in bits 12 to 15 and starts at 1: 0 is no image, 1 an empty box and
// 2 a ticked one, so a ticked item has 0x2000 set.
UINT CheckState(const Item& it)
{
    return (it.state & LVIS_STATEIMAGEMASK) >> 12;
}

void ToggleCheck(HWND hwnd, int item)
{
    ListState* st = State(hwnd);
    if (st == nullptr || !Valid(*st, item))
        return;
    // A ticked box goes to 1 and any other number, including 0, to 2. The change passes through
    // ChangeState, so the parent may refuse it.
    const UINT now = CheckState(st->items[static_cast<std::size_t>(item)]);
    ChangeState(hwnd, item, INDEXTOSTATEIMAGEMASK(now == 2 ? 1 : 2), LVIS_STATEIMAGEMASK);
}

// ---- Items ----

void FitTexts(Item& it, int columns)
{
    // Grows the list and does not shrink it, keeping at least one entry even in a list without
    // columns, since items may be inserted before the first column.
    if (static_cast<int>(it.texts.size()) < std::max(columns, 1))
        it.texts.resize(static_cast<std::size_t>(std::max(columns, 1)));
}

// Without a sorting style the wanted index is used, limited to the end, so a large index appends.
// With one, the item goes before the first item that sorts after it; equal texts are passed over,
// and a new "b" in "a", "b", "c" lands at index 2.
int InsertPosition(HWND hwnd, ListState& st, const std::string& text, int wanted)
{
    const DWORD style = Style(hwnd);
    const bool ascending = (style & LVS_SORTASCENDING) != 0;
    const bool descending = (style & LVS_SORTDESCENDING) != 0;
    if (!ascending && !descending)
        return std::clamp(wanted, 0, Count(st));
    for (int i = 0; i < Count(st); ++i) {
        const int c = CompareNoCase(text, CellText(hwnd, st, i, 0));
        if ((ascending && c < 0) || (descending && c > 0))
            return i;
    }
    return Count(st);
}

int InsertItem(HWND hwnd, ListState& st, const LVITEM& in)
{
    Item it;
    FitTexts(it, ColumnCount(st));
    std::string text;
    if ((in.mask & LVIF_TEXT) != 0) {
        it.texts[0].callback = in.pszText == LPSTR_TEXTCALLBACK;
        if (!it.texts[0].callback && in.pszText != nullptr)
            it.texts[0].text = in.pszText;
        text = it.texts[0].text;
    }
    if ((in.mask & LVIF_IMAGE) != 0)
        it.image = in.iImage;
    if ((in.mask & LVIF_PARAM) != 0)
        it.lParam = in.lParam;
    if ((in.mask & LVIF_INDENT) != 0)
        it.indent = in.iIndent;
    if ((in.mask & LVIF_STATE) != 0)
        it.state = in.state & in.stateMask;
    if ((st.exStyle & LVS_EX_CHECKBOXES) != 0 && (it.state & LVIS_STATEIMAGEMASK) == 0)
        it.state |= INDEXTOSTATEIMAGEMASK(1);
    // The position is found before the item enters the list, as the search compares against the
    // items already there.
    const int index = InsertPosition(hwnd, st, text, in.iItem);
    st.items.insert(st.items.begin() + index, std::move(it));
    // Items from index on moved down by one. With the focus at 3 and an insertion at 1, the focus
    // index becomes 4 and still names the same item.
    if (st.focus >= index)
        ++st.focus;
    if (st.mark >= index)
        ++st.mark;
    if ((st.items[static_cast<std::size_t>(index)].state & LVIS_FOCUSED) != 0)
        st.focus = index;
    UpdateScrollBars(hwnd, st);
    Redraw(hwnd);
    NotifyItem(hwnd, LVN_INSERTITEM, index);
    return index;
}

// Applies the fields chosen by mask. Image, indent, parameter and state belong to the whole item,
// so they are taken only with sub item 0; for other columns just the text counts.
bool SetItem(HWND hwnd, ListState& st, const LVITEM& in)
{
    if (!Valid(st, in.iItem))
        return false;
    Item& it = st.items[static_cast<std::size_t>(in.iItem)];
    if ((in.mask & LVIF_TEXT) != 0) {
        if (in.iSubItem < 0 || in.iSubItem >= std::max(1, ColumnCount(st)))
            return false;
        FitTexts(it, std::max(ColumnCount(st), in.iSubItem + 1));
        SubText& cell = it.texts[static_cast<std::size_t>(in.iSubItem)];
        cell.callback = in.pszText == LPSTR_TEXTCALLBACK;
        // A null text clears the cell. A callback cell keeps no text, so nothing stale can be read
        // from it.
        cell.text = cell.callback || in.pszText == nullptr ? std::string() : std::string(in.pszText);
    }
    if (in.iSubItem == 0) {
        if ((in.mask & LVIF_IMAGE) != 0)
            it.image = in.iImage;
        if ((in.mask & LVIF_INDENT) != 0)
            it.indent = in.iIndent;
        if ((in.mask & LVIF_PARAM) != 0 && it.lParam != in.lParam) {
            // Item data changes are announced like state changes.
            it.lParam = in.lParam;
            NMLISTVIEW nm{};
            nm.iItem = in.iItem;
            nm.uChanged = LVIF_PARAM;
            nm.lParam = in.lParam;
            SendNotify(hwnd, nm.hdr, LVN_ITEMCHANGED);
            if (!IsWindow(hwnd))
                return false;
        }
    }
    Redraw(hwnd);
    // The state comes last because it has its own notifications and may be refused, which makes
    // the whole call return false although the other fields have already been stored.
    if ((in.mask & LVIF_STATE) != 0 && in.iSubItem == 0)
        return SetItemState(hwnd, in.iItem, in.state, in.stateMask);
    return true;
}

// The text is read first, as a callback cell runs the parent's handler; the item is then looked up
// afresh before the other fields are copied. A callback image is returned as I_IMAGECALLBACK and
// not resolved.
void GetItem(HWND hwnd, ListState& st, LVITEM& out)
{
    if ((out.mask & LVIF_TEXT) != 0)
        CopyText(CellText(hwnd, st, out.iItem, out.iSubItem), out.pszText, out.cchTextMax);
    ListState* now = State(hwnd);
    if (now == nullptr || !Valid(*now, out.iItem))
        return;
    const Item& cur = now->items[static_cast<std::size_t>(out.iItem)];
    if ((out.mask & LVIF_IMAGE) != 0)
        out.iImage = cur.image;
    if ((out.mask & LVIF_PARAM) != 0)
        out.lParam = cur.lParam;
    if ((out.mask & LVIF_INDENT) != 0)
        out.iIndent = cur.indent;
    if ((out.mask & LVIF_STATE) != 0)
        out.state = cur.state & out.stateMask;
}

// Call it after an item has been erased. When index 2 goes, a focus at 2 becomes -1 and a mark at
// 5 becomes 4; values below 2 stay, and so does -1.
void AdjustIndexesAfterDelete(ListState& st, int index)
{
    auto adjust = [index](int& v) {
        if (v == index)
            v = -1;
        else if (v > index)
            --v;
    };
    adjust(st.focus);
    adjust(st.mark);
}

bool DeleteItem(HWND hwnd, int index)
{
    ListState* st = State(hwnd);
    if (st == nullptr || !Valid(*st, index))
        return false;
    // Sent while the item is still in the list, so the handler can read it and release what lParam
    // refers to.
    NotifyItem(hwnd, LVN_DELETEITEM, index, 0, st->items[static_cast<std::size_t>(index)].lParam);
    st = State(hwnd);
    // A handler may delete items itself; the index is checked again before anything is erased.
    if (!IsWindow(hwnd) || st == nullptr || !Valid(*st, index))
        return false;
    st->items.erase(st->items.begin() + index);
    AdjustIndexesAfterDelete(*st, index);
    UpdateScrollBars(hwnd, *st);
    Redraw(hwnd);
    return true;
}

// LVN_DELETEALLITEMS first; a TRUE answer spares the LVN_DELETEITEM of
// every item, as on Windows.
bool DeleteAllItems(HWND hwnd)
{
    ListState* st = State(hwnd);
    if (st == nullptr)
        return false;
    const bool quiet = NotifyItem(hwnd, LVN_DELETEALLITEMS, -1) != 0;
    st = State(hwnd);
    if (!IsWindow(hwnd) || st == nullptr)
        return false;
    if (!quiet) {
        for (int i = 0; st != nullptr && i < Count(*st); ++i) {
            // The items stay in place until the loop has ended, so the index told to the parent is
            // right for each of them.
            NotifyItem(hwnd, LVN_DELETEITEM, i, 0, st->items[static_cast<std::size_t>(i)].lParam);
            st = State(hwnd);
        }
        if (!IsWindow(hwnd) || st == nullptr)
            return false;
    }
    st->items.clear();
    st->focus = -1;
    st->mark = -1;
    st->top = 0;
    UpdateScrollBars(hwnd, *st);
    Redraw(hwnd);
    return true;
}

// Finds the next item after start, or before it with LVNI_ABOVE or LVNI_TOLEFT, that has all the
// wanted state bits. start itself is left out, so passing -1 begins at item 0 and passing the last
// result walks through the selection. With no state flags every item matches. Returns -1 at the
// end.
int GetNextItem(const ListState& st, int start, UINT flags)
{
    const UINT want = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
    auto matches = [&](int i) {
        const UINT s = st.items[static_cast<std::size_t>(i)].state;
        if ((want & LVNI_FOCUSED) != 0 && (s & LVIS_FOCUSED) == 0)
            return false;
        if ((want & LVNI_SELECTED) != 0 && (s & LVIS_SELECTED) == 0)
            return false;
        if ((want & LVNI_CUT) != 0 && (s & LVIS_CUT) == 0)
            return false;
        if ((want & LVNI_DROPHILITED) != 0 && (s & LVIS_DROPHILITED) == 0)
            return false;
        return true;
    };
    if ((flags & (LVNI_ABOVE | LVNI_TOLEFT)) != 0) {
        for (int i = start - 1; i >= 0; --i) {
            if (i < Count(st) && matches(i))
                return i;
        }
        return -1;
    }
    for (int i = std::max(start + 1, 0); i < Count(st); ++i) {
        if (matches(i))
            return i;
    }
    return -1;
}

// Searches from the item after start and, with LVFI_WRAP, goes on from the top up to and including
// start. For 5 items and start = 2 the order is 3, 4, 0, 1, 2. Returns -1 when nothing matches.
int FindItem(HWND hwnd, ListState& st, int start, const LVFINDINFO& info)
{
    const int n = Count(st);
    if (n == 0)
        return -1;
    const std::string wanted = (info.flags & (LVFI_STRING | LVFI_PARTIAL | LVFI_SUBSTRING)) != 0 && info.psz != nullptr
                                   ? std::string(info.psz)
                                   : std::string();
    auto matches = [&](int i) {
        // LVFI_PARAM decides alone, and any string flags beside it are ignored. It also spares the
        // texts, which matters for callback cells.
        if ((info.flags & LVFI_PARAM) != 0)
            return st.items[static_cast<std::size_t>(i)].lParam == info.lParam;
        const std::string text = CellText(hwnd, st, i, 0);
        if ((info.flags & (LVFI_PARTIAL | LVFI_SUBSTRING)) != 0)
            return SameText(text, wanted, wanted.size());
        if ((info.flags & LVFI_STRING) != 0)
            return text.size() == wanted.size() && SameText(text, wanted, wanted.size());
        return false;
    };
    const int first = start < 0 ? 0 : start + 1;
    for (int i = first; i < n; ++i) {
        if (matches(i))
            return i;
    }
    if ((info.flags & LVFI_WRAP) != 0) {
        for (int i = 0; i < std::min(first, n); ++i) {
            if (matches(i))
                return i;
        }
    }
    return -1;
}

void SortItems(HWND hwnd, ListState& st, PFNLVCOMPARE compare, LPARAM lParamSort)
{
    if (compare == nullptr)
        return;
    // The mark has no state bit to travel with its item, so the item's lParam is remembered here
    // and searched for after sorting; with equal values the first one found gets the mark.
    const LPARAM markParam = Valid(st, st.mark) ? st.items[static_cast<std::size_t>(st.mark)].lParam : 0;
    const bool hadMark = Valid(st, st.mark);
    std::vector<Item> items = std::move(st.items);
    // The callback receives the lParam of two items and the caller's own value, not item indexes.
    // It must give a consistent order. Items that compare equal keep their previous order, so
    // sorting by one column and then another leaves the first as the secondary order.
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item& a, const Item& b) { return compare(a.lParam, b.lParam, lParamSort) < 0; });
    st.items = std::move(items);
    // The focus and the mark stay with their items.
    st.focus = -1;
    st.mark = -1;
    for (int i = 0; i < Count(st); ++i) {
        const Item& it = st.items[static_cast<std::size_t>(i)];
        if ((it.state & LVIS_FOCUSED) != 0)
            st.focus = i;
        if (hadMark && it.lParam == markParam && st.mark < 0)
            st.mark = i;
    }
    Redraw(hwnd);
}

// ---- Columns ----

int InsertColumn(HWND hwnd, ListState& st, int index, const LVCOLUMN& in)
{
    const int n = ColumnCount(st);
    index = std::clamp(index, 0, n);
    HDITEM hd{};
    hd.mask = HDI_FORMAT | HDI_LPARAM;
    hd.fmt = HDF_STRING | ((in.mask & LVCF_FMT) != 0 ? (in.fmt & HDF_JUSTIFYMASK) : HDF_LEFT);
    if (index == 0)
        hd.fmt = HDF_STRING | HDF_LEFT;   // the first column is always left aligned
    // The header's lParam stores the column's sub item number, which GetColumn gives back as
    // iSubItem. When none is given it is the index.
    hd.lParam = (in.mask & LVCF_SUBITEM) != 0 ? in.iSubItem : index;
    if ((in.mask & LVCF_WIDTH) != 0) {
        hd.mask |= HDI_WIDTH;
        hd.cxy = in.cx;
    }
    if ((in.mask & LVCF_TEXT) != 0) {
        hd.mask |= HDI_TEXT;
        hd.pszText = in.pszText;
    }
    if ((in.mask & LVCF_IMAGE) != 0) {
        hd.mask |= HDI_IMAGE;
        hd.iImage = in.iImage;
        hd.fmt |= HDF_IMAGE;
    }
    if ((in.mask & LVCF_ORDER) != 0) {
        hd.mask |= HDI_ORDER;
        hd.iOrder = in.iOrder;
    }
    const int at =
        static_cast<int>(SendMessage(st.header, HDM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hd)));
    if (at < 0)
        return -1;
    // The texts of later columns move along; with one column already the
    // item texts fill it.
    if (n > 0) {
        for (Item& it : st.items) {
            FitTexts(it, n);
            it.texts.insert(it.texts.begin() + at, SubText{});
        }
    }
    Layout(hwnd, st);
    Redraw(hwnd);
    return at;
}

bool DeleteColumn(HWND hwnd, ListState& st, int index)
{
    const int n = ColumnCount(st);
    if (index < 0 || index >= n)
        return false;
    SendMessage(st.header, HDM_DELETEITEM, static_cast<WPARAM>(index), 0);
    for (Item& it : st.items) {
        // Deleting the only column keeps the item texts, which a column inserted later shows
        // again. In other cases the texts after the deleted one move down with their columns.
        if (index < static_cast<int>(it.texts.size()) && (n > 1 || index > 0))
            it.texts.erase(it.texts.begin() + index);
        FitTexts(it, 1);
    }
    Layout(hwnd, st);
    Redraw(hwnd);
    return true;
}

// Asks the header for all numeric fields and copies out those the caller wanted. The text goes
// straight into the caller's buffer, so its address and size are passed along only when LVCF_TEXT
// is set.
bool GetColumn(HWND hwnd, ListState& st, int index, LVCOLUMN& out)
{
    if (index < 0 || index >= ColumnCount(st))
        return false;
    HDITEM hd{};
    hd.mask = HDI_WIDTH | HDI_FORMAT | HDI_LPARAM | HDI_IMAGE | HDI_ORDER;
    if ((out.mask & LVCF_TEXT) != 0) {
        hd.mask |= HDI_TEXT;
        hd.pszText = out.pszText;
        hd.cchTextMax = out.cchTextMax;
    }
    SendMessage(st.header, HDM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hd));
    (void)hwnd;
    if ((out.mask & LVCF_FMT) != 0)
        out.fmt = (hd.fmt & HDF_JUSTIFYMASK) | ((hd.fmt & HDF_IMAGE) != 0 ? LVCFMT_IMAGE : 0);
    if ((out.mask & LVCF_WIDTH) != 0)
        out.cx = hd.cxy;
    if ((out.mask & LVCF_SUBITEM) != 0)
        out.iSubItem = static_cast<int>(hd.lParam);
    if ((out.mask & LVCF_IMAGE) != 0)
        out.iImage = hd.iImage;
    if ((out.mask & LVCF_ORDER) != 0)
        out.iOrder = hd.iOrder;
    return true;
}

bool SetColumn(HWND hwnd, ListState& st, int index, const LVCOLUMN& in)
{
    if (index < 0 || index >= ColumnCount(st))
        return false;
    HDITEM hd{};
    // A format for column 0 is ignored, which keeps it left aligned as InsertColumn made it.
    if ((in.mask & LVCF_FMT) != 0 && index > 0) {
        hd.mask |= HDI_FORMAT;
        hd.fmt = HDF_STRING | (in.fmt & HDF_JUSTIFYMASK) | ((in.fmt & LVCFMT_IMAGE) != 0 ? HDF_IMAGE : 0);
    }
    if ((in.mask & LVCF_WIDTH) != 0) {
        hd.mask |= HDI_WIDTH;
        hd.cxy = in.cx;
    }
    if ((in.mask & LVCF_TEXT) != 0) {
        hd.mask |= HDI_TEXT;
        hd.pszText = in.pszText;
    }
    if ((in.mask & LVCF_SUBITEM) != 0) {
        hd.mask |= HDI_LPARAM;
        hd.lParam = in.iSubItem;
    }
    if ((in.mask & LVCF_IMAGE) != 0) {
        hd.mask |= HDI_IMAGE;
        hd.iImage = in.iImage;
    }
    if ((in.mask & LVCF_ORDER) != 0) {
        hd.mask |= HDI_ORDER;
        hd.iOrder = in.iOrder;
    }
    SendMessage(st.header, HDM_SETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hd));
    // Changing a header item can reach the parent through OnHeaderNotify, so the window may be
    // gone when SendMessage returns.
    if (IsWindow(hwnd)) {
        Layout(hwnd, st);
        Redraw(hwnd);
    }
    return true;
}

// Returns 0 when the header does not accept the index, the same value as for a column of zero
// width.
int ColumnWidth(const ListState& st, int index)
{
    HDITEM hd{};
    hd.mask = HDI_WIDTH;
    if (SendMessage(st.header, HDM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hd)) == 0)
        return 0;
    return hd.cxy;
}

// LVSCW_AUTOSIZE fits the widest text; _USEHEADER also the heading, and
// the last column takes the rest of the client width.
int AutoWidth(HWND hwnd, ListState& st, int index, bool useHeader)
{
    // Column 0 also needs room for its icons: with 16 pixel images and check boxes the padding is
    // 4 + 16 + 16 = 36. Other columns add 12, so a text 50 pixels wide asks for 62.
    const int padding = index == 0 ? 2 * kLabelPadding + SmallIconWidth(st) + StateIconWidth(st) : 2 * kSubItemPadding;
    int w = 0;
    for (int i = 0; i < Count(st); ++i)
        w = std::max(w, TextWidth(hwnd, st, CellText(hwnd, st, i, index)) + padding);
    if (useHeader) {
        char buffer[260] = {};
        HDITEM hd{};
        hd.mask = HDI_TEXT;
        hd.pszText = buffer;
        hd.cchTextMax = static_cast<int>(sizeof(buffer));
        SendMessage(st.header, HDM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hd));
        w = std::max(w, TextWidth(hwnd, st, buffer) + 2 * kSubItemPadding + 6);
        const std::vector<Column> cols = Columns(st);
        if (!cols.empty() && cols.back().index == index) {
            // The space from the column's left edge to the right end of the visible area. With a
            // client 300 pixels wide, no scrolling and the last column at x = 200, it is widened
            // to at least 100.
            const int rest = (Client(hwnd).right + st.scrollX) - cols.back().x;
            w = std::max(w, rest);
        }
    }
    return w;
}

bool SetColumnWidth(HWND hwnd, ListState& st, int index, int cx)
{
    if (index < 0 || index >= ColumnCount(st))
        return false;
    // The two special values are negative, so they must be replaced by a measured width before the
    // limit to 0 below, which would turn them into a hidden column.
    if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER)
        cx = AutoWidth(hwnd, st, index, cx == LVSCW_AUTOSIZE_USEHEADER);
    HDITEM hd{};
    hd.mask = HDI_WIDTH;
    hd.cxy = std::max(0, cx);
    SendMessage(st.header, HDM_SETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hd));
    if (IsWindow(hwnd)) {
        Layout(hwnd, st);
        Redraw(hwnd);
    }
    return true;
}

// ---- Painting ----

void DrawCheckBox(CDC& dc, const RECT& r, bool checked)
{
    const int size = 13;
    const int x = r.left + (r.right - r.left - size) / 2;
    const int y = r.top + (r.bottom - r.top - size) / 2;
    RECT box{x, y, x + size, y + size};
    RECT inner = DrawSunkenEdge(dc, box);
    dc.FillSolidRect(&inner, GetSysColor(COLOR_WINDOW));
    if (!checked)
        return;
    // The classic tick: three pixels thick, down then up.
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    for (int i = 0; i < 7; ++i) {
        const int px = inner.left + 1 + i;
        // From left to right the offsets are 3, 4, 5, 6, 5, 4, 3: down to the fourth column, then
        // up again.
        const int py = inner.top + (i < 3 ? 3 + i : 7 - (i - 2));
        for (int k = 0; k < 3; ++k)
            dc.SetPixel(px, py + k, ink);
    }
}

// Draws one row from back to front: text background, highlight, cells, focus frame. Paint has
// already selected the font and clipped away the header area.
void PaintRow(HWND hwnd, ListState& st, CDC& dc, int item, const std::vector<Column>& cols, bool showSelection)
{
    const Item& it = st.items[static_cast<std::size_t>(item)];
    const RECT row = RowRect(hwnd, st, item);
    const bool selected = (it.state & LVIS_SELECTED) != 0 && showSelection;
    const bool fullRow = (st.exStyle & LVS_EX_FULLROWSELECT) != 0;
    const COLORREF text = Colour(st.textColor, COLOR_WINDOWTEXT);
    // A list without the keyboard focus shows its selection in the face colour with normal text,
    // so it can be told from the active one.
    const COLORREF selBack = st.hasFocus ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_3DFACE);
    const COLORREF selText = st.hasFocus ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text;
    if (st.textBkColor != CLR_DEFAULT && st.textBkColor != CLR_NONE)
        dc.FillSolidRect(&row, st.textBkColor);
    const RECT highlight = HighlightRect(hwnd, st, item);
    if (selected)
        dc.FillSolidRect(&highlight, selBack);
    const CellParts parts = FirstCellParts(hwnd, st, item);
    dc.SetBkMode(TRANSPARENT);
    for (const Column& c : cols) {
        RECT cell{row.left + c.x, row.top, row.left + c.x + c.cx, row.bottom};
        if (cell.right <= cell.left)
            continue;
        // Saved and restored for each cell, so that the clip to one column does not carry over to
        // the next.
        dc.SaveDC();
        dc.IntersectClipRect(&cell);
        const std::string s = CellText(hwnd, st, item, c.index);
        RECT textRect{};
        bool inHighlight = false;
        if (c.index == 0) {
            if (StateIconWidth(st) > 0) {
                if ((st.exStyle & LVS_EX_CHECKBOXES) != 0 && st.images[LVSIL_STATE] == nullptr) {
                    DrawCheckBox(dc, parts.state, CheckState(it) == 2);
                } else if (st.images[LVSIL_STATE] != nullptr && CheckState(it) > 0) {
                    int cx = 0;
                    int cy = 0;
                    ImageList_GetIconSize(st.images[LVSIL_STATE], &cx, &cy);
                    // State numbers start at 1 but image lists at 0, hence the subtraction; number
                    // 0 was ruled out above.
                    ImageList_Draw(st.images[LVSIL_STATE], static_cast<int>(CheckState(it)) - 1, dc.GetSafeHdc(),
                                   parts.state.left, (row.top + row.bottom - cy) / 2, ILD_TRANSPARENT);
                }
            }
            if (st.images[LVSIL_SMALL] != nullptr) {
                int cx = 0;
                int cy = 0;
                ImageList_GetIconSize(st.images[LVSIL_SMALL], &cx, &cy);
                const int image = ItemImage(hwnd, st, item);
                // A negative index means no image. The label keeps its position, as the room for
                // the icon comes from the image list's width.
                if (image >= 0)
                    ImageList_Draw(st.images[LVSIL_SMALL], image, dc.GetSafeHdc(), parts.icon.left,
                                   (row.top + row.bottom - cy) / 2,
                                   selected && st.hasFocus ? (ILD_TRANSPARENT | ILD_SELECTED) : ILD_TRANSPARENT);
            }
            textRect = RECT{parts.label.left + kLabelPadding, row.top, parts.label.right - kLabelPadding, row.bottom};
            inHighlight = selected;
        } else {
            textRect = RECT{cell.left + kSubItemPadding, row.top, cell.right - kSubItemPadding, row.bottom};
            // Sub items take the highlighted text colour only when the highlight covers the full
            // row; otherwise they stand on the normal background, where that colour could be
            // unreadable.
            inHighlight = selected && fullRow;
        }
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        switch (c.fmt & LVCFMT_JUSTIFYMASK) {
        case LVCFMT_RIGHT: format |= DT_RIGHT; break;
        case LVCFMT_CENTER: format |= DT_CENTER; break;
        default: format |= DT_LEFT; break;
        }
        dc.SetTextColor(inHighlight ? selText : text);
        dc.DrawText(s.c_str(), static_cast<int>(s.size()), &textRect, format);
        dc.RestoreDC(-1);
    }
    if (st.hasFocus && item == st.focus) {
        // In a full row the frame is at least one pixel wide, even when the columns have no width.
        RECT focus = fullRow ? RECT{highlight.left, row.top, std::max(highlight.right, row.left + 1), row.bottom}
                             : highlight;
        // The last pixel line of each row belongs to the grid when LVS_EX_GRIDLINES is set.
        if ((st.exStyle & LVS_EX_GRIDLINES) != 0)
            --focus.bottom;
        DrawFocusFrame(dc, focus);
    }
}

void PaintGrid(HWND hwnd, ListState& st, CDC& dc, const std::vector<Column>& cols)
{
    const RECT rc = Client(hwnd);
    const int top = HeaderHeight(hwnd, st);
    const int h = ItemHeight(hwnd, st);
    const COLORREF line = GetSysColor(COLOR_3DFACE);
    // Starts at the last pixel line of the first row and goes on below the last item, so the grid
    // fills an empty list too.
    for (int y = top + h - 1; y < rc.bottom; y += h)
        dc.FillSolidRect(rc.left, y, rc.right - rc.left, 1, line);
    for (const Column& c : cols) {
        const int x = c.x + c.cx - 1 - st.scrollX;
        if (x >= rc.left && x < rc.right)
            dc.FillSolidRect(x, top, 1, rc.bottom - top, line);
    }
}

// Fills the whole client area first, which is why WM_ERASEBKGND can report success without
// drawing.
void Paint(HWND hwnd, ListState& st, HDC hdc)
{
    CDC* dc = CDC::FromHandle(hdc);
    const RECT rc = Client(hwnd);
    dc->FillSolidRect(&rc, Colour(st.bkColor, COLOR_WINDOW));
    CFont* oldFont = dc->SelectObject(CFont::FromHandle(ControlFont(st.font)));
    const std::vector<Column> cols = Columns(st);
    // LVS_SHOWSELALWAYS keeps the selection visible without the focus; other lists hide it until
    // the focus returns.
    const bool showSelection = st.hasFocus || (Style(hwnd) & LVS_SHOWSELALWAYS) != 0;
    const int perPage = CountPerPage(hwnd, st);
    dc->SaveDC();
    dc->IntersectClipRect(rc.left, HeaderHeight(hwnd, st), rc.right, rc.bottom);
    // The bound includes top + perPage, one row more than fits, so a partly visible row at the
    // bottom is drawn as well.
    for (int i = st.top; i < Count(st) && i <= st.top + perPage; ++i)
        PaintRow(hwnd, st, *dc, i, cols, showSelection);
    if ((st.exStyle & LVS_EX_GRIDLINES) != 0 && (Style(hwnd) & LVS_TYPEMASK) == LVS_REPORT)
        PaintGrid(hwnd, st, *dc, cols);
    dc->RestoreDC(-1);
    dc->SelectObject(oldFont);
}

// ---- Mouse and keys ----

UINT KeyFlags()
{
    UINT flags = 0;
    if (GetKeyState(VK_MENU) < 0)
        flags |= LVKF_ALT;
    if (GetKeyState(VK_CONTROL) < 0)
        flags |= LVKF_CONTROL;
    if (GetKeyState(VK_SHIFT) < 0)
        flags |= LVKF_SHIFT;
    return flags;
}

// Sends a click, double click or activation with the modifier keys held now. For a click on
// nothing, item is -1 and the item's parameter and state stay 0.
LRESULT NotifyActivate(HWND hwnd, UINT code, int item, int subItem, POINT at)
{
    ListState* st = State(hwnd);
    NMITEMACTIVATE nm{};
    nm.iItem = item;
    nm.iSubItem = subItem;
    nm.ptAction = at;
    nm.uKeyFlags = KeyFlags();
    if (st != nullptr && Valid(*st, item)) {
        nm.lParam = st->items[static_cast<std::size_t>(item)].lParam;
        nm.uNewState = nm.uOldState = st->items[static_cast<std::size_t>(item)].state;
    }
    return SendNotify(hwnd, nm.hdr, code);
}

// A click on an item (or on nothing) with the modifier keys of the moment.
void ClickSelect(HWND hwnd, int item, bool right)
{
    ListState* st = State(hwnd);
    if (st == nullptr)
        return;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool single = (Style(hwnd) & LVS_SINGLESEL) != 0;
    if (item < 0) {
        // A plain click on empty space clears the selection but leaves the mark, so a later Shift
        // click still extends from it. With Ctrl or Shift held nothing changes.
        if (!ctrl && !shift)
            SelectRange(hwnd, -1, -1, -1, false);
        return;
    }
    if (right) {
        // A right click keeps a selection it falls into.
        if ((st->items[static_cast<std::size_t>(item)].state & LVIS_SELECTED) == 0)
            SelectRange(hwnd, item, item, item, false);
        else
            SetItemState(hwnd, item, LVIS_FOCUSED, LVIS_FOCUSED);
        return;
    }
    if (!single && shift) {
        // The mark is not moved by a Shift click. With the mark at 2, clicking 6 selects 2 to 6,
        // and clicking 4 next selects 2 to 4. Ctrl held as well keeps the items outside the range.
        const int anchor = Valid(*st, st->mark) ? st->mark : item;
        SelectRange(hwnd, anchor, item, item, ctrl);
        return;
    }
    if (!single && ctrl) {
        const UINT sel = st->items[static_cast<std::size_t>(item)].state & LVIS_SELECTED;
        // Set before the notifications go out, since st may be invalid once SetItemState returns.
        st->mark = item;
        SetItemState(hwnd, item, LVIS_FOCUSED | (sel != 0 ? 0u : UINT{LVIS_SELECTED}), LVIS_FOCUSED | LVIS_SELECTED);
        return;
    }
    st->mark = item;
    SelectRange(hwnd, item, item, item, false);
}

// Moves the focus by keyboard to `target`: Shift extends from the mark,
// Ctrl moves the focus alone.
void KeyMove(HWND hwnd, int target)
{
    ListState* st = State(hwnd);
    if (st == nullptr || Count(*st) == 0)
        return;
    // Lets callers pass focus - 1 or focus + page without checking the ends: at item 0 the Up key
    // asks for -1 and stays on 0.
    target = std::clamp(target, 0, Count(*st) - 1);
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool single = (Style(hwnd) & LVS_SINGLESEL) != 0;
    if (shift && !single) {
        const int anchor = Valid(*st, st->mark) ? st->mark : target;
        SelectRange(hwnd, anchor, target, target, false);
    } else if (ctrl && !single) {
        SetItemState(hwnd, target, LVIS_FOCUSED, LVIS_FOCUSED);
    } else {
        st->mark = target;
        SelectRange(hwnd, target, target, target, false);
    }
    st = State(hwnd);
    if (st != nullptr)
        EnsureVisible(hwnd, *st, target, false);
}

// Adds the typed character to the prefix and selects the next item whose label starts with it.
// Each candidate is read through CellText, and the search goes once around the list.
void TypeAhead(HWND hwnd, ListState& st, const std::string& typed)
{
    const LONG now = GetMessageTime();
    if (now - st.searchTime > kTypeAheadTimeout)
        st.search.clear();
    st.searchTime = now;
    // The same single letter typed again is not added, so "b", "b" keeps looking for "b" and does
    // not turn into "bb".
    const bool repeat = st.search.size() == 1 && st.search == typed;
    if (!repeat)
        st.search += typed;
    const int n = Count(st);
    if (n == 0)
        return;
    // A repeated letter steps through the items starting with it; a longer
    // prefix keeps matching from the focused item on.
    const int from = Valid(st, st.focus) ? st.focus : 0;
    // A first or repeated letter starts after the focused item. With 5 items and the focus at 2
    // the order is 3, 4, 0, 1, 2. A longer prefix includes the focused item, so typing "re" stays
    // on "Report" after "r" found it.
    const int start = repeat || st.search.size() == typed.size() ? from + 1 : from;
    for (int k = 0; k < n; ++k) {
        const int i = (start + k) % n;
        if (SameText(CellText(hwnd, st, i, 0), st.search, st.search.size())) {
            st.mark = i;
            SelectRange(hwnd, i, i, i, false);
            if (ListState* again = State(hwnd); again != nullptr)
                EnsureVisible(hwnd, *again, i, false);
            return;
        }
    }
}

void OnKeyDown(HWND hwnd, WPARAM vk, LPARAM lParam)
{
    NMLVKEYDOWN key{};
    key.wVKey = static_cast<WORD>(vk);
    key.flags = static_cast<UINT>(HIWORD(lParam));
    // The parent is told before the list acts, and its answer is not used. The focus and page are
    // read afterwards, so they include whatever the handler changed.
    SendNotify(hwnd, key.hdr, LVN_KEYDOWN);
    ListState* st = State(hwnd);
    if (!IsWindow(hwnd) || st == nullptr)
        return;
    const int focus = Valid(*st, st->focus) ? st->focus : -1;
    const int page = std::max(1, CountPerPage(hwnd, *st));
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (vk) {
    case VK_UP: KeyMove(hwnd, focus < 0 ? 0 : focus - 1); break;
    case VK_DOWN: KeyMove(hwnd, focus < 0 ? 0 : focus + 1); break;
    case VK_HOME: KeyMove(hwnd, 0); break;
    case VK_END: KeyMove(hwnd, Count(*st) - 1); break;
    case VK_PRIOR: {
        // First to the top of the page, then a page up.
        const int target = focus > st->top ? st->top : focus - page + 1;
        KeyMove(hwnd, target);
        break;
    }
    case VK_NEXT: {
        const int bottom = st->top + page - 1;
        // The mirror image: with top = 10 and 5 rows per page the bottom row is 14, so a focus at
        // 12 goes to 14, and from 14 to 18.
        const int target = focus < bottom ? bottom : focus + page - 1;
        KeyMove(hwnd, target);
        break;
    }
    case VK_LEFT: ScrollTo(hwnd, *st, st->top, st->scrollX - 8); break;
    case VK_RIGHT: ScrollTo(hwnd, *st, st->top, st->scrollX + 8); break;
    case VK_SPACE:
        if (focus < 0)
            break;
        // With check boxes the space bar ticks the item and leaves the selection alone; Ctrl and
        // space still reaches the selection branch below.
        if ((st->exStyle & LVS_EX_CHECKBOXES) != 0 && !ctrl) {
            ToggleCheck(hwnd, focus);
        } else if (ctrl && (Style(hwnd) & LVS_SINGLESEL) == 0) {
            const UINT sel = st->items[static_cast<std::size_t>(focus)].state & LVIS_SELECTED;
            SetItemState(hwnd, focus, sel != 0 ? 0u : UINT{LVIS_SELECTED}, LVIS_SELECTED);
        } else {
            SetItemState(hwnd, focus, LVIS_SELECTED, LVIS_SELECTED);
        }
        break;
    case VK_RETURN: {
        NMHDR hdr{};
        if (focus >= 0) {
            // Return counts as activating the focused item and is then also reported as a key; the
            // activation handler may close the window, hence the check in between.
            NotifyActivate(hwnd, LVN_ITEMACTIVATE, focus, 0, POINT{0, 0});
            if (!IsWindow(hwnd))
                return;
        }
        SendNotify(hwnd, hdr, NM_RETURN);
        break;
    }
    case 'A':
        if (ctrl && (Style(hwnd) & LVS_SINGLESEL) == 0) {
            for (int i = 0; st != nullptr && i < Count(*st); ++i) {
                // Stops at the first item whose change is refused, leaving the ones before it
                // selected.
                if (!ChangeState(hwnd, i, LVIS_SELECTED, LVIS_SELECTED))
                    break;
                st = State(hwnd);
            }
        }
        break;
    default:
        break;
    }
}

void OnButtonDown(HWND hwnd, ListState& st, POINT pt, bool right, bool doubleClick)
{
    // SetFocus runs the focus handlers of this window and of the one losing the focus before it
    // returns, so the state is fetched again afterwards.
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    ListState* now = State(hwnd);
    if (!IsWindow(hwnd) || now == nullptr)
        return;
    (void)st;
    int item = -1;
    int sub = -1;
    const UINT hit = HitTest(hwnd, *now, pt, &item, &sub);
    if (hit == LVHT_NOWHERE || (hit & LVHT_ONITEM) == 0)
        item = -1;
    // Selection is not touched here, as the first click of the pair has already made it. No press
    // is recorded either, so the following release sends no second click.
    if (doubleClick) {
        // Windows' order: NM_DBLCLK, then LVN_ITEMACTIVATE for an item.
        NotifyActivate(hwnd, right ? NM_RDBLCLK : NM_DBLCLK, item, sub, pt);
        if (!right && item >= 0 && IsWindow(hwnd))
            NotifyActivate(hwnd, LVN_ITEMACTIVATE, item, sub, pt);
        return;
    }
    // A press on the check box toggles it without selecting the item, and returns before the press
    // is recorded, so neither a click nor a drag follows.
    if (!right && item >= 0 && hit == LVHT_ONITEMSTATEICON && (now->exStyle & LVS_EX_CHECKBOXES) != 0) {
        ToggleCheck(hwnd, item);
        return;
    }
    ClickSelect(hwnd, item, right);
    now = State(hwnd);
    if (!IsWindow(hwnd) || now == nullptr)
        return;
    // The click itself is told at release, once the press did not become a drag.
    now->leftDown = !right;
    now->rightDown = right;
    now->dragSent = false;
    now->downAt = pt;
    now->downItem = item;
    // With the capture the release arrives here even when the pointer has left the window;
    // otherwise leftDown would stay set.
    SetCapture(hwnd);
}

void OnButtonUp(HWND hwnd, ListState& st, POINT pt, bool right)
{
    // Both values are copied before ReleaseCapture, which sends WM_CAPTURECHANGED at once and
    // clears the button flags.
    const bool wasDown = right ? st.rightDown : st.leftDown;
    const bool dragged = st.dragSent;
    st.leftDown = false;
    st.rightDown = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (!wasDown || dragged)
        return;
    ListState* now = State(hwnd);
    if (now == nullptr)
        return;
    int item = -1;
    int sub = -1;
    const UINT hit = HitTest(hwnd, *now, pt, &item, &sub);
    if ((hit & LVHT_ONITEM) == 0)
        item = -1;
    const LRESULT handled = NotifyActivate(hwnd, right ? NM_RCLICK : NM_CLICK, item, sub, pt);
    // A parent that answers NM_RCLICK with a non-zero value has dealt with the click; otherwise
    // the list sends itself WM_CONTEXTMENU, whose position is in screen coordinates.
    if (right && handled == 0 && IsWindow(hwnd)) {
        POINT screen = pt;
        ClientToScreen(hwnd, &screen);
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
    }
}

void OnMouseMove(HWND hwnd, ListState& st, POINT pt)
{
    if ((!st.leftDown && !st.rightDown) || st.dragSent || st.downItem < 0)
        return;
    // The drag begins as soon as one axis reaches its limit; small movements below both still
    // count as a click.
    if (std::abs(pt.x - st.downAt.x) < GetSystemMetrics(SM_CXDRAG) &&
        std::abs(pt.y - st.downAt.y) < GetSystemMetrics(SM_CYDRAG))
        return;
    st.dragSent = true;
    // Copied before the capture is released, because WM_CAPTURECHANGED clears rightDown and a
    // right drag would then be announced as a left one.
    const bool right = st.rightDown;
    const int item = st.downItem;
    const POINT at = st.downAt;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    NotifyItem(hwnd, right ? LVN_BEGINRDRAG : LVN_BEGINDRAG, item, 0,
               State(hwnd) != nullptr ? State(hwnd)->items[static_cast<std::size_t>(item)].lParam : 0, at);
}

// WM_NOTIFY from the header: told to the parent too, then acted on.
LRESULT OnHeaderNotify(HWND hwnd, ListState& st, NMHDR* hdr)
{
    const auto* nm = reinterpret_cast<NMHEADER*>(hdr);
    HWND parent = GetParent(hwnd);
    // The message goes on unchanged, so the parent sees the header as its sender. Its answer is
    // also returned to the header, which lets the parent refuse a change the header asks about.
    const LRESULT answer = parent != nullptr ? SendMessage(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr)) : 0;
    ListState* now = State(hwnd);
    if (!IsWindow(hwnd) || now == nullptr)
        return answer;
    (void)st;
    switch (hdr->code) {
    case HDN_ITEMCHANGED:
        Layout(hwnd, *now);
        Redraw(hwnd);
        break;
    case HDN_ITEMCLICK:
        if ((Style(hwnd) & LVS_NOSORTHEADER) == 0)
            NotifyItem(hwnd, LVN_COLUMNCLICK, -1, nm->iItem);
        break;
    case HDN_DIVIDERDBLCLICK:
        // A non-zero answer from the parent replaces the automatic width.
        if (answer == 0)
            SetColumnWidth(hwnd, *now, nm->iItem, LVSCW_AUTOSIZE);
        break;
    default:
        break;
    }
    return answer;
}

void CreateHeader(HWND hwnd, ListState& st)
{
    // Created without WS_VISIBLE and with no size; PlaceHeader shows and sizes it when the view
    // needs one.
    DWORD style = WS_CHILD | DWORD{HDS_HORZ} | DWORD{HDS_FULLDRAG};
    // Without HDS_BUTTONS the headings do not react like buttons, which suits a list whose
    // headings do not sort.
    if ((Style(hwnd) & LVS_NOSORTHEADER) == 0)
        style |= HDS_BUTTONS;
    st.header = CreateWindowEx(0, WC_HEADER, "", style, 0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
    if (st.header != nullptr && st.font != nullptr)
        SendMessage(st.header, WM_SETFONT, reinterpret_cast<WPARAM>(st.font), FALSE);
}

LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Runs before the state is looked up, since it handles the messages on which that state comes
    // and goes. Messages that arrive without a state go to DefWindowProc below.
    if (LRESULT r = 0; HandleStateLifetime<ListState>(hwnd, message, wParam, lParam, &r))
        return r;
    ListState* st = State(hwnd);
    if (st == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_CREATE:
        CreateHeader(hwnd, *st);
        Layout(hwnd, *st);
        return 0;
    case WM_SETFONT:
        st->font = reinterpret_cast<HFONT>(wParam);
        if (st->header != nullptr)
            SendMessage(st->header, WM_SETFONT, wParam, FALSE);
        Layout(hwnd, *st);
        if (lParam != 0)
            Redraw(hwnd);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(st->font);
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        Paint(hwnd, *st, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SIZE:
        Layout(hwnd, *st);
        Redraw(hwnd);
        return 0;
    case WM_STYLECHANGED:
        Layout(hwnd, *st);
        Redraw(hwnd);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        st->hasFocus = message == WM_SETFOCUS;
        Redraw(hwnd);
        NMHDR hdr{};
        SendNotify(hwnd, hdr, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        OnButtonDown(hwnd, *st, pt, message == WM_RBUTTONDOWN, false);
        return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        OnButtonDown(hwnd, *st, pt, message == WM_RBUTTONDBLCLK, true);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        OnButtonUp(hwnd, *st, pt, message == WM_RBUTTONUP);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(hwnd, *st, pt);
        return 0;
    // Also arrives when another window takes the capture, in which case no button release may
    // follow; forgetting the press prevents a later drag.
    case WM_CAPTURECHANGED:
        st->leftDown = false;
        st->rightDown = false;
        return 0;
    case WM_MOUSEWHEEL: {
        const int delta = static_cast<short>(HIWORD(wParam));
        // One notch away from the user (delta 120) gives -3 rows. A finer wheel sending 60 gives 0
        // in the integer division, and the line below moves one row in the right direction.
        const int lines = -delta / WHEEL_DELTA * 3;
        ScrollTo(hwnd, *st, st->top + (lines == 0 ? (delta > 0 ? -1 : 1) : lines), st->scrollX);
        return 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        // A non-zero lParam names a scroll bar control; only the window's own bars are handled
        // here.
        if (lParam == 0)
            OnScroll(hwnd, *st, message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(hwnd, wParam, lParam);
        return 0;
    case WM_CHAR: {
        const auto ch = static_cast<unsigned int>(wParam);
        // Control characters and characters typed with Ctrl held are commands, not text to search
        // for.
        if (ch < 0x20 || GetKeyState(VK_CONTROL) < 0)
            return 0;
        std::string typed;
        if (ch < 0x80) {
            typed.push_back(static_cast<char>(ch));
        } else if (ch < 0x800) {
            // Encodes the character as UTF-8, the form of the item texts: 0xE9 becomes C3 A9 and
            // 0x20AC becomes E2 82 AC. All bytes of one character reach TypeAhead together, so a
            // prefix does not end in half a character.
            typed.push_back(static_cast<char>(0xC0 | (ch >> 6)));
            typed.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        } else {
            typed.push_back(static_cast<char>(0xE0 | (ch >> 12)));
            typed.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
            typed.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        }
        TypeAhead(hwnd, *st, typed);
        return 0;
    }
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr != nullptr && hdr->hwndFrom == st->header)
            return OnHeaderNotify(hwnd, *st, hdr);
        return 0;
    }
    case LVM_GETBKCOLOR:
        return static_cast<LRESULT>(Colour(st->bkColor, COLOR_WINDOW));
    case LVM_SETBKCOLOR:
        st->bkColor = static_cast<COLORREF>(lParam);
        Redraw(hwnd);
        return TRUE;
    case LVM_GETTEXTCOLOR:
        return static_cast<LRESULT>(Colour(st->textColor, COLOR_WINDOWTEXT));
    case LVM_SETTEXTCOLOR:
        st->textColor = static_cast<COLORREF>(lParam);
        Redraw(hwnd);
        return TRUE;
    case LVM_GETTEXTBKCOLOR:
        return static_cast<LRESULT>(st->textBkColor == CLR_DEFAULT ? Colour(st->bkColor, COLOR_WINDOW) : st->textBkColor);
    case LVM_SETTEXTBKCOLOR:
        st->textBkColor = static_cast<COLORREF>(lParam);
        Redraw(hwnd);
        return TRUE;
    case LVM_GETIMAGELIST:
        return wParam < 3 ? reinterpret_cast<LRESULT>(st->images[wParam]) : 0;
    case LVM_SETIMAGELIST: {
        if (wParam >= 3)
            return 0;
        HIMAGELIST old = st->images[wParam];
        st->images[wParam] = reinterpret_cast<HIMAGELIST>(lParam);
        // A new image list can change the row height, and with it the rows per page and the scroll
        // range.
        UpdateScrollBars(hwnd, *st);
        Redraw(hwnd);
        return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETITEMCOUNT:
        return Count(*st);
    case LVM_SETITEMCOUNT:
        // Only reserves memory ahead of many insertions; the number of items stays the same.
        st->items.reserve(static_cast<std::size_t>(std::max<WPARAM>(wParam, 0)));
        return TRUE;
    case LVM_GETITEM: {
        auto* out = reinterpret_cast<LVITEM*>(lParam);
        if (out == nullptr || !Valid(*st, out->iItem))
            return FALSE;
        GetItem(hwnd, *st, *out);
        return TRUE;
    }
    case LVM_SETITEM: {
        const auto* in = reinterpret_cast<const LVITEM*>(lParam);
        return in != nullptr && SetItem(hwnd, *st, *in) ? TRUE : FALSE;
    }
    case LVM_INSERTITEM: {
        const auto* in = reinterpret_cast<const LVITEM*>(lParam);
        if (in == nullptr || in->iSubItem != 0 || in->iItem < 0)
            return -1;
        return InsertItem(hwnd, *st, *in);
    }
    case LVM_DELETEITEM:
        return DeleteItem(hwnd, static_cast<int>(wParam)) ? TRUE : FALSE;
    case LVM_DELETEALLITEMS:
        return DeleteAllItems(hwnd) ? TRUE : FALSE;
    case LVM_GETNEXTITEM:
        return GetNextItem(*st, static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<UINT>(lParam));
    case LVM_FINDITEM: {
        const auto* info = reinterpret_cast<const LVFINDINFO*>(lParam);
        return info != nullptr ? FindItem(hwnd, *st, static_cast<int>(static_cast<INT_PTR>(wParam)), *info) : -1;
    }
    case LVM_GETITEMRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        const int item = static_cast<int>(wParam);
        if (out == nullptr || !Valid(*st, item))
            return FALSE;
        *out = ItemRect(hwnd, *st, item, out->left);
        return TRUE;
    }
    case LVM_GETSUBITEMRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        const int item = static_cast<int>(wParam);
        if (out == nullptr || !Valid(*st, item))
            return FALSE;
        // On entry the rectangle carries the request: top holds the column and left the LVIR_
        // code. Both are read before the result overwrites them.
        const int column = out->top;
        const int code = out->left;
        if (column == 0) {
            *out = ItemRect(hwnd, *st, item, code);
            return TRUE;
        }
        if (column < 0 || column >= ColumnCount(*st))
            return FALSE;
        *out = SubItemRect(hwnd, *st, item, column);
        return TRUE;
    }
    case LVM_GETITEMPOSITION: {
        auto* out = reinterpret_cast<POINT*>(lParam);
        const int item = static_cast<int>(wParam);
        if (out == nullptr || !Valid(*st, item))
            return FALSE;
        const RECT r = ItemRect(hwnd, *st, item, LVIR_BOUNDS);
        *out = POINT{r.left, r.top};
        return TRUE;
    }
    case LVM_SETITEMPOSITION:
    case LVM_ARRANGE:
        return FALSE;   // report rows have no free positions
    case LVM_GETSTRINGWIDTH: {
        const auto* text = reinterpret_cast<LPCSTR>(lParam);
        return text != nullptr ? TextWidth(hwnd, *st, text) : 0;
    }
    case LVM_HITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (info == nullptr)
            return -1;
        int sub = -1;
        info->flags = HitTest(hwnd, *st, info->pt, &info->iItem, &sub);
        // HitTest also reports the row for a point beside the label; this message counts only hits
        // on the icon, label or state icon, so the index is dropped here.
        if ((info->flags & LVHT_ONITEM) == 0)
            info->iItem = -1;
        info->iSubItem = 0;
        return info->iItem;
    }
    case LVM_SUBITEMHITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (info == nullptr)
            return -1;
        info->flags = HitTest(hwnd, *st, info->pt, &info->iItem, &info->iSubItem);
        // A hit in any other column counts as a label hit, though HitTest describes just the parts
        // of column 0.
        if (info->iItem >= 0 && info->iSubItem > 0)
            info->flags = LVHT_ONITEMLABEL;
        if (info->iItem < 0)
            info->iSubItem = -1;
        return info->iItem;
    }
    case LVM_ENSUREVISIBLE:
        EnsureVisible(hwnd, *st, static_cast<int>(wParam), lParam != 0);
        return TRUE;
    case LVM_SCROLL: {
        // dy in pixels, rounded to whole rows as Windows does in reports.
        const int h = ItemHeight(hwnd, *st);
        const int dy = static_cast<int>(lParam);
        // Rounds away from zero: with 17 pixel rows, 20 pixels give 1 + 1 = 2 rows, 34 give
        // exactly 2, and -5 gives -1.
        const int rows = dy / h + (dy % h != 0 ? (dy > 0 ? 1 : -1) : 0);
        ScrollTo(hwnd, *st, st->top + rows, st->scrollX + static_cast<int>(wParam));
        return TRUE;
    }
    case LVM_REDRAWITEMS:
    case LVM_UPDATE:
        Redraw(hwnd);
        return TRUE;
    case LVM_EDITLABEL:
    case LVM_GETEDITCONTROL:
        return 0;   // in-place label editing is not offered
    case LVM_GETCOLUMN: {
        auto* out = reinterpret_cast<LVCOLUMN*>(lParam);
        return out != nullptr && GetColumn(hwnd, *st, static_cast<int>(wParam), *out) ? TRUE : FALSE;
    }
    case LVM_SETCOLUMN: {
        const auto* in = reinterpret_cast<const LVCOLUMN*>(lParam);
        return in != nullptr && SetColumn(hwnd, *st, static_cast<int>(wParam), *in) ? TRUE : FALSE;
    }
    case LVM_INSERTCOLUMN: {
        const auto* in = reinterpret_cast<const LVCOLUMN*>(lParam);
        return in != nullptr ? InsertColumn(hwnd, *st, static_cast<int>(wParam), *in) : -1;
    }
    case LVM_DELETECOLUMN:
        return DeleteColumn(hwnd, *st, static_cast<int>(wParam)) ? TRUE : FALSE;
    case LVM_GETCOLUMNWIDTH:
        return ColumnWidth(*st, static_cast<int>(wParam));
    case LVM_SETCOLUMNWIDTH:
        // The width is in the low word; the cast to short keeps the negative LVSCW_ values, which
        // would otherwise arrive as widths near 65535.
        return SetColumnWidth(hwnd, *st, static_cast<int>(wParam), static_cast<int>(static_cast<short>(LOWORD(lParam))))
                   ? TRUE
                   : FALSE;
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(st->header);
    case LVM_GETVIEWRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (out == nullptr)
            return FALSE;
        *out = RECT{-st->scrollX, -st->top * ItemHeight(hwnd, *st), TotalWidth(*st) - st->scrollX,
                    (Count(*st) - st->top) * ItemHeight(hwnd, *st)};
        return TRUE;
    }
    case LVM_GETTOPINDEX:
        return st->top;
    case LVM_GETCOUNTPERPAGE:
        return CountPerPage(hwnd, *st);
    case LVM_GETORIGIN: {
        auto* out = reinterpret_cast<POINT*>(lParam);
        if (out != nullptr)
            *out = POINT{st->scrollX, st->top * ItemHeight(hwnd, *st)};
        return TRUE;
    }
    case LVM_SETITEMSTATE: {
        const auto* in = reinterpret_cast<const LVITEM*>(lParam);
        if (in == nullptr)
            return FALSE;
        const int item = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (item == -1) {
            // Every item; told one by one so handlers may index by iItem.
            for (int i = 0; st != nullptr && i < Count(*st); ++i) {
                if (!ChangeState(hwnd, i, in->state, in->stateMask))
                    return FALSE;
                st = State(hwnd);
            }
            return TRUE;
        }
        return SetItemState(hwnd, item, in->state, in->stateMask) ? TRUE : FALSE;
    }
    case LVM_GETITEMSTATE: {
        const int item = static_cast<int>(wParam);
        return Valid(*st, item) ? static_cast<LRESULT>(st->items[static_cast<std::size_t>(item)].state & lParam) : 0;
    }
    case LVM_GETITEMTEXT: {
        auto* out = reinterpret_cast<LVITEM*>(lParam);
        const int item = static_cast<int>(wParam);
        if (out == nullptr || !Valid(*st, item))
            return 0;
        return CopyText(CellText(hwnd, *st, item, out->iSubItem), out->pszText, out->cchTextMax);
    }
    case LVM_SETITEMTEXT: {
        const auto* in = reinterpret_cast<const LVITEM*>(lParam);
        if (in == nullptr)
            return FALSE;
        LVITEM change{};
        change.mask = LVIF_TEXT;
        change.iItem = static_cast<int>(wParam);
        change.iSubItem = in->iSubItem;
        change.pszText = in->pszText;
        return SetItem(hwnd, *st, change) ? TRUE : FALSE;
    }
    case LVM_SORTITEMS:
        SortItems(hwnd, *st, reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam));
        return TRUE;
    case LVM_GETSELECTEDCOUNT:
        return std::count_if(st->items.begin(), st->items.end(),
                             [](const Item& it) { return (it.state & LVIS_SELECTED) != 0; });
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD old = st->exStyle;
        // A mask of 0 means all bits, so the new style replaces the old one completely.
        const DWORD mask = wParam != 0 ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
        st->exStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
        // Switching check boxes on gives items without a state image an empty box, as InsertItem
        // does for new ones. States already set are kept.
        if ((st->exStyle & LVS_EX_CHECKBOXES) != 0 && (old & LVS_EX_CHECKBOXES) == 0) {
            for (Item& it : st->items) {
                if ((it.state & LVIS_STATEIMAGEMASK) == 0)
                    it.state |= INDEXTOSTATEIMAGEMASK(1);
            }
        }
        Layout(hwnd, *st);
        Redraw(hwnd);
        return static_cast<LRESULT>(old);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return static_cast<LRESULT>(st->exStyle);
    case LVM_SETCOLUMNORDERARRAY: {
        const BOOL ok = static_cast<BOOL>(SendMessage(st->header, HDM_SETORDERARRAY, wParam, lParam));
        Redraw(hwnd);
        return ok;
    }
    case LVM_GETCOLUMNORDERARRAY:
        return SendMessage(st->header, HDM_GETORDERARRAY, wParam, lParam);
    case LVM_GETSELECTIONMARK:
        return st->mark;
    case LVM_SETSELECTIONMARK: {
        const int old = st->mark;
        st->mark = static_cast<int>(static_cast<INT_PTR>(lParam));
        return old;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void RegisterListViewClass()
{
    // The header class must exist before the first list is created, because WM_CREATE makes a
    // header window.
    RegisterHeaderClass();
    RegisterControlClass(WC_LISTVIEW, &ListViewProc);
}

}  // namespace user::controls

// The tab control ("SysTabControl32"): a row (or rows) of tabs over a
// raised page frame. A change of selection by the user asks the parent
// first (TCN_SELCHANGING, refused by a non-zero answer) and then reports
// TCN_SELCHANGE; changes by message do not notify.

#include "platform/user/controls/Controls.h"
#include "platform/user/controls/RangeControlTypes.h"
#include "platform/user/controls/TabControlTypes.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace user::controls {
namespace {

constexpr int kScrollerId = 1;   // the up-down shown when single-line tabs overflow
// This strip at the right edge is kept free of tabs while they overflow. Layout of the scroller,
// hit testing, painting and EnsureVisible all count on the same width.
constexpr int kScrollerWidth = 32;

// An image of -1 means none. The state holds TCIS_* bits, which painting reads and messages change
// through masks.
struct TabItem {
    std::string text;
    int image = -1;
    LPARAM lParam = 0;
    DWORD state = 0;
};

// The record behind one tab control. cur and focusItem are indexes into items or -1, so code that
// inserts or erases items must shift them too. The font, image list and tooltip handles belong to
// others: the record has no destructor that would release them.
struct TabState {
    HFONT font = nullptr;
    std::vector<TabItem> items;
    int cur = -1;
    int focusItem = -1;
    HIMAGELIST images = nullptr;
    HWND toolTips = nullptr;
    SIZE itemSize{0, 0};     // TCM_SETITEMSIZE: width for TCS_FIXEDWIDTH, height for all
    SIZE padding{6, 3};
    int minTabWidth = -1;    // -1: the default
    int firstVisible = 0;    // single line: the first tab shown when they do not fit
    HWND scroller = nullptr;
    bool focused = false;
    int pressedItem = -1;    // a click started on this tab (NM_CLICK at release)
};

TabState* State(HWND hwnd)
{
    return ControlState<TabState>(hwnd);
}

DWORD Style(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

bool Buttons(DWORD style)
{
    return (style & TCS_BUTTONS) != 0;
}

RECT Client(HWND hwnd)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc;
}

// ---- Layout ----

struct Layout {
    std::vector<RECT> rects;   // every item, unselected geometry, client coordinates
    int rows = 0;
    int tabHeight = 0;
    int tabsBottom = 0;        // where the page frame starts (TCS_BOTTOM: where it ends)
    bool overflow = false;     // single line and wider than the control
};

// Measures the font currently selected into hdc, so MakeLayout selects the control's font before
// calling it.
int TextHeight(HDC hdc)
{
    TEXTMETRIC tm{};
    CDC::FromHandle(hdc)->GetTextMetrics(&tm);
    return tm.tmHeight;
}

// Works out the geometry afresh on each call and stores none of it, so there is no cache to go
// stale. It measures the widths, breaks them into rows, moves the selected row and then assigns
// rectangles. The DC is released before the placing, which is plain arithmetic.
Layout MakeLayout(HWND hwnd, const TabState& st)
{
    Layout l;
    const DWORD style = Style(hwnd);
    const RECT rc = Client(hwnd);
    HDC hdc = GetDC(hwnd);
    CDC& dc = *CDC::FromHandle(hdc);
    CFont* oldFont = dc.SelectObject(CFont::FromHandle(ControlFont(st.font)));
    int imageW = 0;
    int imageH = 0;
    if (st.images != nullptr)
        ImageList_GetIconSize(st.images, &imageW, &imageH);
    // A height set by message wins. Otherwise, text 13 px high with no images and the default
    // padding of 3 gives 13 + 6 + 3 = 22.
    l.tabHeight = st.itemSize.cy > 0 ? st.itemSize.cy
                                     : std::max(TextHeight(hdc), imageH) + 2 * st.padding.cy + 3;
    // An explicit minimum comes first, zero included. Without one, images 16 px wide and a padding
    // of 6 give 28, and a control without images uses 42.
    const int minWidth = st.minTabWidth >= 0 ? st.minTabWidth : (imageW > 0 ? imageW + 2 * st.padding.cx : 42);
    std::vector<int> widths;
    for (const TabItem& item : st.items) {
        int w = 0;
        // TCS_FIXEDWIDTH has an effect only once a width has been set; until then tabs are sized
        // by their content.
        if ((style & TCS_FIXEDWIDTH) != 0 && st.itemSize.cx > 0) {
            w = st.itemSize.cx;
        } else {
            const CSize ext = dc.GetTextExtent(item.text.c_str(), static_cast<int>(item.text.size()));
            // Text 40 px wide with a padding of 6 and a 16 px image gives 40 + 12 + 19 = 71; the 3
            // is the space between image and text.
            w = ext.cx + 2 * st.padding.cx + ((st.images != nullptr && item.image >= 0) ? imageW + 3 : 0);
            w = std::max(w, minWidth);
        }
        widths.push_back(w);
    }
    dc.SelectObject(oldFont);
    ReleaseDC(hwnd, hdc);

    const int gap = Buttons(style) ? 3 : 0;
    // Leaves 2 px free on each side, the room by which a selected tab stands out.
    const int width = rc.right - rc.left - 4;
    // Rows, left to right; a tab that does not fit starts the next row.
    std::vector<std::vector<int>> rows(1);
    int x = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // In a width of 200, three tabs of 90 reach 180 after two, and the third starts a new row.
        // The x > 0 test lets a tab wider than the control have a row to itself without leaving an
        // empty row before it.
        if ((style & TCS_MULTILINE) != 0 && x > 0 && x + widths[i] > width) {
            rows.emplace_back();
            x = 0;
        }
        rows.back().push_back(static_cast<int>(i));
        x += widths[i] + gap;
    }
    if ((style & TCS_MULTILINE) == 0)
        l.overflow = x - gap > width;
    // The list began with one empty row, which has to go for a control without tabs to report zero
    // rows.
    if (st.items.empty())
        rows.clear();
    l.rows = static_cast<int>(rows.size());
    // The row holding the selection sits next to the page, as Windows moves it.
    if (l.rows > 1 && !Buttons(style) && st.cur >= 0) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (std::find(rows[r].begin(), rows[r].end(), st.cur) != rows[r].end()) {
                // Copied before the erase, which destroys the original. The other rows keep their
                // order: with the selection in row 0 of three, the rows become 1, 2, 0.
                std::vector<int> keep = rows[r];
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(r));
                rows.push_back(keep);
                break;
            }
        }
    }
    const bool bottom = (style & TCS_BOTTOM) != 0;
    const int rowStep = l.tabHeight + (Buttons(style) ? 3 : 0);
    // Rectangles are stored by item index, whatever row an item went to, so callers can index them
    // like st.items.
    l.rects.assign(st.items.size(), RECT{});
    for (int r = 0; r < l.rows; ++r) {
        // With two rows 20 px high and no buttons, the tops are 2 and 22. For TCS_BOTTOM the rows
        // are counted up from the lower edge instead.
        const int top = bottom ? rc.bottom - 2 - (l.rows - r) * rowStep : 2 + r * rowStep;
        int at = 2;
        // Starts to the left by the total of the tabs scrolled out. With widths 50, 60 and 70 and
        // firstVisible 2, it begins at 2 - 110 = -108, and the third tab lands at 2. Hidden tabs
        // keep a rectangle, at negative coordinates.
        if ((style & TCS_MULTILINE) == 0 && st.firstVisible > 0 && st.firstVisible < static_cast<int>(widths.size())) {
            for (int i = 0; i < st.firstVisible; ++i)
                at -= widths[static_cast<std::size_t>(i)] + gap;
        }
        for (int i : rows[static_cast<std::size_t>(r)]) {
            const int w = widths[static_cast<std::size_t>(i)];
            l.rects[static_cast<std::size_t>(i)] = RECT{at, top, at + w, top + l.tabHeight};
            at += w + gap;
        }
    }
    if (bottom)
        l.tabsBottom = rc.bottom - 2 - l.rows * rowStep;
    else
        l.tabsBottom = 2 + l.rows * rowStep - (Buttons(style) ? 3 : 0);
    return l;
}

// The selected tab stands 2 px out of the row on each side.
RECT SelectedRect(HWND hwnd, RECT r)
{
    // Buttons do not grow when selected, so their rectangle is returned unchanged.
    if (Buttons(Style(hwnd)))
        return r;
    if ((Style(hwnd) & TCS_BOTTOM) != 0)
        return RECT{r.left - 2, r.top - 1, r.right + 2, r.bottom + 2};
    return RECT{r.left - 2, r.top - 2, r.right + 2, r.bottom + 1};
}

// Returns the index of the tab under a client point, or -1. flags may be null, as in the mouse
// handler, which needs just the index.
int HitTest(HWND hwnd, const TabState& st, POINT pt, UINT* flags)
{
    const Layout l = MakeLayout(hwnd, st);
    const RECT rc = Client(hwnd);
    // Points in the scroller's strip hit no tab, matching the clip that Paint applies.
    const int limit = l.overflow ? rc.right - kScrollerWidth : rc.right;
    auto hit = [&](int i, const RECT& r) {
        if (!PtInRect(&r, pt) || pt.x >= limit)
            return false;
        // The whole tab counts as one zone: with an image it answers TCHT_ONITEM at any point,
        // without one TCHT_ONITEMLABEL.
        if (flags != nullptr)
            *flags = (st.images != nullptr && st.items[static_cast<std::size_t>(i)].image >= 0) ? TCHT_ONITEM
                                                                                                : TCHT_ONITEMLABEL;
        return true;
    };
    // The selected tab is tried first because its enlarged rectangle lies over the edges of its
    // neighbours; in the overlap the tab seen on top must win.
    if (st.cur >= 0 && static_cast<std::size_t>(st.cur) < l.rects.size() &&
        hit(st.cur, SelectedRect(hwnd, l.rects[static_cast<std::size_t>(st.cur)])))
        return st.cur;
    for (std::size_t i = 0; i < l.rects.size(); ++i)
        if (hit(static_cast<int>(i), l.rects[i]))
            return static_cast<int>(i);
    if (flags != nullptr)
        *flags = TCHT_NOWHERE;
    return -1;
}

// TCM_ADJUSTRECT: the page inside the frame below the tabs, and back.
void AdjustRect(HWND hwnd, const TabState& st, bool larger, RECT& r)
{
    const Layout l = MakeLayout(hwnd, st);
    const DWORD style = Style(hwnd);
    const int tabs = Buttons(style) ? l.tabsBottom + 3 : l.tabsBottom;
    // One sign serves both directions, so the two calls undo each other. With tabsBottom 22 and no
    // buttons, a window of 0,0,200,100 gives the page 4,24,196,96, and the larger call turns that
    // back.
    const int sign = larger ? -1 : 1;
    r.left += sign * 4;
    r.right -= sign * 4;
    if ((style & TCS_BOTTOM) != 0) {
        const RECT rc = Client(hwnd);
        r.top += sign * 4;
        // With a client height of 100 and one row of 20 below, tabsBottom is 78, so the page's
        // bottom moves up by 100 - 78 + 2 = 24.
        r.bottom -= sign * (rc.bottom - l.tabsBottom + 2);
    } else {
        r.top += sign * (tabs + 2);
        r.bottom -= sign * 4;
    }
}

// ---- The overflow scroller ----

void UpdateScroller(HWND hwnd, TabState& st)
{
    // Several rows or no tabs need no scrolling. Returning here also guarantees at least one item
    // below, where items.size() - 1 would otherwise wrap.
    if ((Style(hwnd) & TCS_MULTILINE) != 0 || st.items.empty()) {
        if (st.scroller != nullptr)
            ShowWindow(st.scroller, SW_HIDE);
        // Reset with the scroller hidden, since the user would have no way to bring back tabs
        // scrolled out to the left.
        st.firstVisible = 0;
        return;
    }
    // The layout is measured on an unscrolled copy, so st stays as it is until the outcome is
    // known.
    TabState probe = st;
    probe.firstVisible = 0;
    probe.scroller = nullptr;
    const Layout l = MakeLayout(hwnd, probe);
    if (!l.overflow) {
        st.firstVisible = 0;
        if (st.scroller != nullptr)
            ShowWindow(st.scroller, SW_HIDE);
        return;
    }
    const RECT rc = Client(hwnd);
    const int h = std::min(l.tabHeight, 17);
    // For tabs on top the scroller ends 1 px above the page frame; for tabs at the bottom it
    // starts 2 px below it.
    const int top = (Style(hwnd) & TCS_BOTTOM) != 0 ? l.tabsBottom + 2 : l.tabsBottom - h - 1;
    if (st.scroller == nullptr) {
        // Made at the first overflow and from then on only hidden, moved and shown again. As a
        // child window it goes away with the tab control. It is created without WS_VISIBLE and
        // shown at the end, once its range and position are set.
        st.scroller = CreateWindowEx(0, UPDOWN_CLASS, "", static_cast<DWORD>(WS_CHILD) | UDS_HORZ, rc.right - kScrollerWidth, top,
                                     kScrollerWidth, h, hwnd,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kScrollerId)), nullptr, nullptr);
    } else {
        SetWindowPos(st.scroller, nullptr, rc.right - kScrollerWidth, top, kScrollerWidth, h,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (st.scroller == nullptr)
        return;
    SendMessage(st.scroller, UDM_SETRANGE32, 0, static_cast<LPARAM>(st.items.size() - 1));
    // Tabs may have been removed since the last call, so the scroll position is brought back into
    // range before it is sent.
    st.firstVisible = std::clamp(st.firstVisible, 0, static_cast<int>(st.items.size()) - 1);
    SendMessage(st.scroller, UDM_SETPOS32, 0, st.firstVisible);
    // SW_SHOWNA shows the scroller without activating it, so the user's focus stays where it is.
    ShowWindow(st.scroller, SW_SHOWNA);
}

// For changes that can alter tab sizes or their number: the overflow is decided again before the
// repaint. Changes of look alone, such as highlighting, just invalidate.
void Changed(HWND hwnd, TabState& st)
{
    UpdateScroller(hwnd, st);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Scrolls a single row so the tab is shown.
void EnsureVisible(HWND hwnd, TabState& st, int index)
{
    // Without a visible scroller everything fits or wraps, so there is nothing to scroll. An index
    // of -1 comes from clearing the selection.
    if (st.scroller == nullptr || !IsWindowVisible(st.scroller) || index < 0)
        return;
    if (index < st.firstVisible) {
        st.firstVisible = index;
    } else {
        const RECT rc = Client(hwnd);
        // Moves on one tab at a time and lays out again until the right edge clears the scroller.
        // It ends at index at the latest, so a tab wider than the free space is shown from its
        // left edge.
        while (st.firstVisible < index) {
            const Layout l = MakeLayout(hwnd, st);
            if (l.rects[static_cast<std::size_t>(index)].right <= rc.right - kScrollerWidth)
                break;
            ++st.firstVisible;
        }
    }
    // Keeps the up-down's own value in step, so its next click goes on from the tab now shown
    // first.
    SendMessage(st.scroller, UDM_SETPOS32, 0, st.firstVisible);
}

// ---- Notifications ----

// Sends a bare NMHDR; the parent's answer, and whether the control lived.
LRESULT NotifyCode(HWND hwnd, UINT code, bool& alive)
{
    alive = true;
    HWND parent = GetParent(hwnd);
    // With no parent to ask, the answer is 0, which UserSelect takes as consent.
    if (parent == nullptr)
        return 0;
    NMHDR nm{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
    const LRESULT r = SendMessage(parent, WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
    // The parent's handler may have destroyed the control. When alive comes back false, any
    // TabState pointer held by the caller must not be used.
    alive = IsWindow(hwnd) != FALSE;
    return r;
}

// A selection by the user: TCN_SELCHANGING (refusable), then TCN_SELCHANGE.
// False when the control is gone.
bool UserSelect(HWND hwnd, int index)
{
    TabState* st = State(hwnd);
    // Choosing the current tab again, or an index outside the items, sends no notification and
    // still returns true, since the control exists.
    if (st == nullptr || index < 0 || static_cast<std::size_t>(index) >= st->items.size() || index == st->cur)
        return true;
    bool alive = true;
    if (NotifyCode(hwnd, TCN_SELCHANGING, alive) != 0 || !alive)
        return alive;
    // The parent may have deleted tabs while answering TCN_SELCHANGING, so both the state and the
    // index are checked a second time.
    st = State(hwnd);
    if (st == nullptr || static_cast<std::size_t>(index) >= st->items.size())
        return true;
    // Set before TCN_SELCHANGE goes out, so a parent that asks for TCM_GETCURSEL in its handler
    // gets the new tab.
    st->cur = index;
    st->focusItem = index;
    EnsureVisible(hwnd, *st, index);
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyCode(hwnd, TCN_SELCHANGE, alive);
    return alive;
}

// ---- Painting ----

void DrawTabFrame(CDC& dc, const RECT& r, bool bottom)
{
    // Draws three sides and leaves open the one facing the page. Light falls from the top left, so
    // the left edge is light and the right edge is a shadow line with a dark line outside it.
    const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (!bottom) {
        dc.FillSolidRect(r.left, r.top + 2, 1, h - 2, light);         // left
        dc.SetPixel(r.left + 1, r.top + 1, light);                    // rounded corner
        dc.FillSolidRect(r.left + 2, r.top, w - 4, 1, light);         // top
        dc.FillSolidRect(r.right - 2, r.top + 1, 1, h - 1, shadow);   // right, inner
        // Replaces the top pixel of the shadow column just drawn, so the order of these two calls
        // matters.
        dc.SetPixel(r.right - 2, r.top + 1, dark);
        dc.FillSolidRect(r.right - 1, r.top + 2, 1, h - 2, dark);     // right, outer
    } else {
        dc.FillSolidRect(r.left, r.top, 1, h - 2, light);
        dc.SetPixel(r.left + 1, r.bottom - 2, light);
        dc.FillSolidRect(r.left + 2, r.bottom - 1, w - 4, 1, dark);
        dc.FillSolidRect(r.left + 2, r.bottom - 2, w - 4, 1, shadow);
        dc.FillSolidRect(r.right - 2, r.top, 1, h - 1, shadow);
        dc.FillSolidRect(r.right - 1, r.top, 1, h - 2, dark);
    }
}

// Draws what is inside a tab; the frame is the caller's work. The font must already be selected
// into dc, as it is measured here for centring.
void DrawContent(HWND hwnd, const TabState& st, CDC& dc, int index, const RECT& r, bool selected)
{
    const TabItem& item = st.items[static_cast<std::size_t>(index)];
    const DWORD style = Style(hwnd);
    if ((style & TCS_OWNERDRAWFIXED) != 0) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_TAB;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
        dis.itemID = static_cast<UINT>(index);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = selected ? static_cast<UINT>(ODS_SELECTED) : 0u;
        dis.hwndItem = hwnd;
        dis.hDC = dc.GetSafeHdc();
        // Shrunk so that the parent's drawing stays clear of the frame. itemData passes on the
        // lParam stored with the tab, by which the parent can recognise it.
        dis.rcItem = RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 1};
        dis.itemData = static_cast<ULONG_PTR>(item.lParam);
        SendMessage(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    RECT text{r.left + st.padding.cx, r.top + 1, r.right - st.padding.cx, r.bottom};
    int imageW = 0;
    int imageH = 0;
    if (st.images != nullptr && item.image >= 0 && ImageList_GetIconSize(st.images, &imageW, &imageH)) {
        const CSize ext = dc.GetTextExtent(item.text.c_str(), static_cast<int>(item.text.size()));
        // Image and text are centred as one group: in a tab from 0 to 100, a 16 px image and 40 px
        // of text total 59, so the image starts at 20 and the text at 39.
        const int total = imageW + 3 + ext.cx;
        const int x = (r.left + r.right - total) / 2;
        ImageList_Draw(st.images, item.image, dc.GetSafeHdc(), x, (r.top + r.bottom - imageH) / 2 + 1,
                       ILD_TRANSPARENT);
        text.left = x + imageW + 3;
        text.right = text.left + ext.cx;
    }
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    // The fill covers the text rectangle and has to precede the text.
    const bool hilite = (item.state & TCIS_HIGHLIGHTED) != 0;
    if (hilite)
        dc.FillSolidRect(&text, GetSysColor(COLOR_HIGHLIGHT));
    DrawControlText(dc, item.text.c_str(), static_cast<int>(item.text.size()), text,
                    static_cast<UINT>(DT_CENTER) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, enabled,
                    GetSysColor(hilite ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    dc.SetBkMode(oldMode);
    if (selected && st.focused && (style & TCS_FOCUSNEVER) == 0) {
        const CSize ext = dc.GetTextExtent(item.text.c_str(), static_cast<int>(item.text.size()));
        const int cy = (text.top + text.bottom) / 2;
        const int left = (text.left + text.right - ext.cx) / 2;
        // The text height is added back after halving so that odd heights lose no pixel: for 13,
        // the frame runs from cy - 7 to cy + 8, the text and 1 px on each side.
        RECT focus{left - 2, cy - ext.cy / 2 - 1, left + ext.cx + 2, cy - ext.cy / 2 + ext.cy + 1};
        // With an image the frame spans the whole tab instead of just the text.
        if (imageW > 0) {
            focus.left = r.left + 3;
            focus.right = r.right - 3;
        }
        DrawFocusFrame(dc, focus);
    }
}

// Paints in overlapping layers: background, unselected tabs, page frame, then the selected tab
// over both. Changing that order would cut the selected tab's edges or close it off from the page.
void Paint(HWND hwnd, TabState& st, HDC hdc)
{
    CDC& dc = *CDC::FromHandle(hdc);
    const DWORD style = Style(hwnd);
    const RECT rc = Client(hwnd);
    // WM_ERASEBKGND does nothing but claim success, so the whole client area is filled here.
    FillRect(hdc, &rc, ControlColorBrush(hwnd, hdc, WM_CTLCOLORDLG));
    CFont* oldFont = dc.SelectObject(CFont::FromHandle(ControlFont(st.font)));
    const Layout l = MakeLayout(hwnd, st);
    const bool bottom = (style & TCS_BOTTOM) != 0;
    const int clipRight = l.overflow ? rc.right - kScrollerWidth : rc.right;

    // The clip keeps tabs out of the scroller's strip. It is lifted again before the page frame,
    // which uses the full width.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(rc.left, rc.top, clipRight, rc.bottom);
    if (Buttons(style)) {
        for (std::size_t i = 0; i < st.items.size(); ++i) {
            const RECT& r = l.rects[i];
            // A button looks pressed when it is selected or carries TCIS_BUTTONPRESSED, but only
            // the selected one is drawn as selected content.
            const bool down = static_cast<int>(i) == st.cur || (st.items[i].state & TCIS_BUTTONPRESSED) != 0;
            dc.FillSolidRect(&r, GetSysColor(down ? COLOR_3DLIGHT : COLOR_3DFACE));
            if (down)
                DrawSunkenEdge(dc, r);
            else if ((style & TCS_FLATBUTTONS) == 0)
                DrawRaisedEdge(dc, r);
            // The content of a pressed button moves 1 px right and down with it.
            const RECT content = down ? RECT{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1} : r;
            DrawContent(hwnd, st, dc, static_cast<int>(i), content, static_cast<int>(i) == st.cur);
        }
    } else {
        for (std::size_t i = 0; i < st.items.size(); ++i) {
            // Left for the last layer, since its rectangle reaches over its neighbours and the
            // page edge.
            if (static_cast<int>(i) == st.cur)
                continue;
            DrawTabFrame(dc, l.rects[i], bottom);
            DrawContent(hwnd, st, dc, static_cast<int>(i), l.rects[i], false);
        }
    }
    dc.RestoreDC(saved);

    if (!Buttons(style)) {
        const RECT page = bottom ? RECT{rc.left, rc.top, rc.right, l.tabsBottom + 1}
                                 : RECT{rc.left, l.tabsBottom, rc.right, rc.bottom};
        DrawRaisedEdge(dc, page);
        if (st.cur >= 0 && static_cast<std::size_t>(st.cur) < st.items.size()) {
            const RECT sel = SelectedRect(hwnd, l.rects[static_cast<std::size_t>(st.cur)]);
            const int saved2 = dc.SaveDC();
            dc.IntersectClipRect(rc.left, rc.top, clipRight, rc.bottom);
            // Wipes the neighbours' edges and the stretch of page frame beneath the enlarged tab
            // before it is drawn.
            dc.FillSolidRect(&sel, GetSysColor(COLOR_3DFACE));
            DrawTabFrame(dc, sel, bottom);
            // The selected tab opens into the page: no frame line under it.
            dc.FillSolidRect(sel.left + 1, l.tabsBottom, sel.right - sel.left - 3, 2, GetSysColor(COLOR_3DFACE));
            DrawContent(hwnd, st, dc, st.cur, sel, true);
            dc.RestoreDC(saved2);
        }
    }
    dc.SelectObject(oldFont);
}

// ---- Items ----

bool ValidIndex(const TabState& st, WPARAM index)
{
    // The index is unsigned, so a -1 passed in wParam becomes a huge number and fails here without
    // a separate test.
    return static_cast<std::size_t>(index) < st.items.size();
}

// Copies just the fields named in the mask, so TCM_SETITEM can change one property and leave the
// others. The same routine fills a new item, where unnamed fields keep their defaults.
void ApplyItem(TabItem& item, const TCITEM& in)
{
    if ((in.mask & TCIF_TEXT) != 0)
        item.text = in.pszText != nullptr && in.pszText != reinterpret_cast<LPSTR>(-1) ? in.pszText : "";
    if ((in.mask & TCIF_IMAGE) != 0)
        item.image = in.iImage;
    if ((in.mask & TCIF_PARAM) != 0)
        item.lParam = in.lParam;
    if ((in.mask & TCIF_STATE) != 0)
        item.state = (item.state & ~in.dwStateMask) | (in.dwState & in.dwStateMask);
}

// Fills the caller's record as its mask asks. Text is copied into the caller's buffer, so no
// pointer into the item leaves the control.
void ReadItem(const TabItem& item, TCITEM& out)
{
    if ((out.mask & TCIF_TEXT) != 0 && out.pszText != nullptr && out.cchTextMax > 0) {
        // Cut at a character boundary so no UTF-8 sequence is split.
        std::size_t n = std::min(item.text.size(), static_cast<std::size_t>(out.cchTextMax - 1));
        while (n > 0 && n < item.text.size() && (static_cast<unsigned char>(item.text[n]) & 0xC0) == 0x80)
            --n;
        std::memcpy(out.pszText, item.text.data(), n);
        out.pszText[n] = '\0';
    }
    if ((out.mask & TCIF_IMAGE) != 0)
        out.iImage = item.image;
    if ((out.mask & TCIF_PARAM) != 0)
        out.lParam = item.lParam;
    if ((out.mask & TCIF_STATE) != 0)
        out.dwState = item.state & out.dwStateMask;
}

// Returns false when the control was destroyed by a handler. The parent hears TCN_KEYDOWN before
// the key has any effect here.
bool KeyDown(HWND hwnd, TabState& st, WPARAM vk, LPARAM lParam)
{
    {
        HWND parent = GetParent(hwnd);
        NMTCKEYDOWN nm{};
        nm.hdr = NMHDR{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), TCN_KEYDOWN};
        nm.wVKey = static_cast<WORD>(vk);
        nm.flags = static_cast<UINT>(lParam);
        if (parent != nullptr) {
            SendMessage(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
            if (!IsWindow(hwnd))
                return false;
        }
    }
    // Counted after the notification, in which the parent may have added or removed tabs.
    const int count = static_cast<int>(st.items.size());
    if (count == 0)
        return true;
    const int from = st.cur;
    switch (vk) {
    case VK_LEFT:
    case VK_UP:
        // Arrow keys stop at the ends: from tab 0, index 0 is asked for again, which UserSelect
        // ignores. With nothing selected the first tab is chosen.
        return UserSelect(hwnd, from <= 0 ? 0 : from - 1);
    case VK_RIGHT:
    case VK_DOWN:
        // With no selection, from is -1 and the sum is 0, again the first tab.
        return UserSelect(hwnd, std::min(count - 1, from + 1));
    case VK_TAB:
        // Ctrl+Tab and Ctrl+Shift+Tab go round.
        if (GetKeyState(VK_CONTROL) < 0) {
            // Going back is done as count - 1 steps forward, which keeps the remainder from
            // turning negative: with 4 tabs, from 0 gives (0 + 3) % 4 = 3.
            const int step = GetKeyState(VK_SHIFT) < 0 ? count - 1 : 1;
            return UserSelect(hwnd, ((from < 0 ? 0 : from) + step) % count);
        }
        return true;
    default:
        return true;
    }
}

LRESULT TabProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages about the state's lifetime are answered by the shared helper. Anything that arrives
    // while there is no state gets default handling.
    if (LRESULT r = 0; HandleStateLifetime<TabState>(hwnd, message, wParam, lParam, &r))
        return r;
    TabState* st = State(hwnd);
    if (st == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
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
        // A new font changes the tab widths, so the overflow is decided again even when the sender
        // asks for no redraw.
        UpdateScroller(hwnd, *st);
        if (LOWORD(lParam) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(st->font);
    case WM_SIZE:
    case WM_STYLECHANGED:
        // A new width or style can change whether the tabs fit and how they wrap.
        Changed(hwnd, *st);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        st->focused = message == WM_SETFOCUS;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE:
        // Ctrl+Tab is the tab control's own; plain Tab moves on in the dialog.
        return static_cast<LRESULT>(DLGC_WANTARROWS) | DLGC_WANTCHARS |
               (GetKeyState(VK_CONTROL) < 0 ? static_cast<LRESULT>(DLGC_WANTTAB) : 0);
    case WM_HSCROLL:
        // The null test matters because a message from a window's own scroll bar has lParam 0,
        // which would equal a scroller not yet created.
        if (reinterpret_cast<HWND>(lParam) == st->scroller && st->scroller != nullptr &&
            LOWORD(wParam) == SB_THUMBPOSITION) {
            // The position is a signed 16-bit word, clamped because the value comes from outside;
            // the inner max keeps the upper limit at 0 when there are no tabs.
            const int pos = static_cast<short>(HIWORD(wParam));
            st->firstVisible = std::clamp(pos, 0, std::max(0, static_cast<int>(st->items.size()) - 1));
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_NOTIFY:
        return 0;   // the scroller's UDN_DELTAPOS: let it move
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // The tab is found before the focus moves, from the layout the user clicked on.
        const int index = HitTest(hwnd, *st, pt, nullptr);
        if ((Style(hwnd) & TCS_FOCUSNEVER) == 0 && GetFocus() != hwnd) {
            SetFocus(hwnd);
            if (!IsWindow(hwnd))
                return 0;
        }
        // Stored before UserSelect, whose notifications may destroy the control and leave st
        // dangling.
        st->pressedItem = index;
        if (index >= 0)
            UserSelect(hwnd, index);
        return 0;
    }
    case WM_LBUTTONUP:
        if (st->pressedItem >= 0) {
            // Cleared before the notification for the same reason. A release without a press on a
            // tab sends no NM_CLICK.
            st->pressedItem = -1;
            bool alive = true;
            NotifyCode(hwnd, NM_CLICK, alive);
        }
        return 0;
    case WM_RBUTTONUP: {
        bool alive = true;
        NotifyCode(hwnd, NM_RCLICK, alive);
        return 0;
    }
    case WM_KEYDOWN:
        KeyDown(hwnd, *st, wParam, lParam);
        return 0;
    case TCM_GETITEMCOUNT:
        return static_cast<LRESULT>(st->items.size());
    case TCM_INSERTITEM: {
        const auto* in = reinterpret_cast<const TCITEM*>(lParam);
        if (in == nullptr || static_cast<int>(wParam) < 0)
            return -1;
        // An index past the end appends: with 3 tabs, inserting at 10 puts the new one at 3, and 3
        // is returned.
        const std::size_t at = std::min(static_cast<std::size_t>(wParam), st->items.size());
        TabItem item;
        ApplyItem(item, *in);
        st->items.insert(st->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        const int index = static_cast<int>(at);
        // The selection stays with its tab: inserting at 1 while 2 is selected moves cur to 3.
        // Equality counts as well, since the tab at that place is pushed right.
        if (st->cur >= index)
            ++st->cur;
        if (st->focusItem >= index)
            ++st->focusItem;
        // The first tab is selected as it comes, without notification.
        if (st->cur < 0) {
            st->cur = 0;
            st->focusItem = 0;
        }
        Changed(hwnd, *st);
        return index;
    }
    case TCM_DELETEITEM: {
        if (!ValidIndex(*st, wParam))
            return FALSE;
        const int index = static_cast<int>(wParam);
        st->items.erase(st->items.begin() + index);
        // Deleting the selected tab leaves none selected, without notification; choosing another
        // is up to the caller. Tabs behind the deleted one move down by one, and so do the indexes
        // that point to them.
        if (st->cur == index)
            st->cur = -1;
        else if (st->cur > index)
            --st->cur;
        if (st->focusItem == index)
            st->focusItem = -1;
        else if (st->focusItem > index)
            --st->focusItem;
        if (st->firstVisible >= static_cast<int>(st->items.size()))
            st->firstVisible = std::max(0, static_cast<int>(st->items.size()) - 1);
        Changed(hwnd, *st);
        return TRUE;
    }
    case TCM_DELETEALLITEMS:
        st->items.clear();
        st->cur = -1;
        st->focusItem = -1;
        st->firstVisible = 0;
        Changed(hwnd, *st);
        return TRUE;
    case TCM_GETITEM:
        if (!ValidIndex(*st, wParam) || lParam == 0)
            return FALSE;
        ReadItem(st->items[wParam], *reinterpret_cast<TCITEM*>(lParam));
        return TRUE;
    case TCM_SETITEM:
        if (!ValidIndex(*st, wParam) || lParam == 0)
            return FALSE;
        ApplyItem(st->items[wParam], *reinterpret_cast<const TCITEM*>(lParam));
        Changed(hwnd, *st);
        return TRUE;
    case TCM_GETCURSEL:
        return st->cur;
    case TCM_SETCURSEL: {
        const int old = st->cur;
        const int index = static_cast<int>(wParam);
        // -1 is accepted and clears the selection; other values outside the items change nothing.
        // The answer is the previous selection, itself -1 when there was none.
        if (index >= static_cast<int>(st->items.size()) || index < -1)
            return -1;
        st->cur = index;
        // Clearing the selection leaves the focus item where it was.
        if (index >= 0)
            st->focusItem = index;
        EnsureVisible(hwnd, *st, index);
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case TCM_GETCURFOCUS:
        return st->focusItem;
    case TCM_SETCURFOCUS: {
        const int index = static_cast<int>(wParam);
        // Among buttons the focus can move without selecting anything.
        if (Buttons(Style(hwnd))) {
            if (index >= -1 && index < static_cast<int>(st->items.size()))
                st->focusItem = index;
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        // Without buttons the focus is the selection, chosen as by the user.
        UserSelect(hwnd, index);
        return 0;
    }
    case TCM_GETITEMRECT: {
        if (!ValidIndex(*st, wParam) || lParam == 0)
            return FALSE;
        // Gives the unselected rectangle even for the selected tab; tabs scrolled out to the left
        // have negative coordinates.
        const Layout l = MakeLayout(hwnd, *st);
        *reinterpret_cast<RECT*>(lParam) = l.rects[wParam];
        return TRUE;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (info == nullptr)
            return -1;
        return HitTest(hwnd, *st, info->pt, &info->flags);
    }
    case TCM_ADJUSTRECT:
        if (lParam != 0)
            AdjustRect(hwnd, *st, wParam != 0, *reinterpret_cast<RECT*>(lParam));
        return 0;
    case TCM_SETIMAGELIST: {
        // The old list goes back to the caller and is not destroyed here.
        HIMAGELIST old = st->images;
        st->images = reinterpret_cast<HIMAGELIST>(lParam);
        Changed(hwnd, *st);
        return reinterpret_cast<LRESULT>(old);
    }
    case TCM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(st->images);
    case TCM_REMOVEIMAGE: {
        const int index = static_cast<int>(wParam);
        if (st->images != nullptr)
            ImageList_Remove(st->images, index);
        // Removal shifts the later images down, so the tabs must follow: after removing image 2, a
        // tab showing 2 has none and a tab showing 5 shows 4.
        for (TabItem& item : st->items) {
            if (item.image == index)
                item.image = -1;
            else if (item.image > index)
                --item.image;
        }
        Changed(hwnd, *st);
        return 0;
    }
    // Accepted only while there are no tabs and for no more bytes than an LPARAM holds.
    case TCM_SETITEMEXTRA:
        // Only the lParam itself is kept per item.
        return st->items.empty() && wParam <= sizeof(LPARAM) ? TRUE : FALSE;
    case TCM_SETITEMSIZE: {
        // Laid out before the change, because the answer is the old size. Without a set width, the
        // first tab's actual width stands in.
        const Layout l = MakeLayout(hwnd, *st);
        const int oldCx = st->itemSize.cx > 0 ? st->itemSize.cx
                                              : (l.rects.empty() ? 0 : l.rects[0].right - l.rects[0].left);
        const LRESULT old = MAKELONG(static_cast<WORD>(oldCx), static_cast<WORD>(l.tabHeight));
        // A zero in either half brings back automatic sizing, since MakeLayout uses just values
        // above 0.
        st->itemSize = SIZE{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        Changed(hwnd, *st);
        return old;
    }
    case TCM_SETPADDING:
        st->padding = SIZE{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        Changed(hwnd, *st);
        return 0;
    case TCM_SETMINTABWIDTH: {
        const int old = st->minTabWidth;
        // Any negative value restores the default minimum.
        st->minTabWidth = static_cast<int>(lParam);
        Changed(hwnd, *st);
        // Reports the default as 42, so the internal -1 is not seen by the caller.
        return old < 0 ? 42 : old;
    }
    case TCM_GETROWCOUNT:
        return MakeLayout(hwnd, *st).rows;
    case TCM_HIGHLIGHTITEM:
        if (!ValidIndex(*st, wParam))
            return FALSE;
        if (LOWORD(lParam) != 0)
            st->items[wParam].state |= TCIS_HIGHLIGHTED;
        else
            st->items[wParam].state &= ~static_cast<DWORD>(TCIS_HIGHLIGHTED);
        // Highlighting changes no sizes, so a repaint is enough.
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_DESELECTALL:
        // Releases pressed buttons; a non-zero wParam spares the current one. The selection itself
        // does not change.
        for (std::size_t i = 0; i < st->items.size(); ++i) {
            if (wParam != 0 && static_cast<int>(i) == st->cur)
                continue;
            st->items[i].state &= ~static_cast<DWORD>(TCIS_BUTTONPRESSED);
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case TCM_GETTOOLTIPS:
        return reinterpret_cast<LRESULT>(st->toolTips);
    case TCM_SETTOOLTIPS:
        st->toolTips = reinterpret_cast<HWND>(wParam);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void RegisterTabControlClass()
{
    RegisterControlClass(WC_TABCONTROL, &TabProc);
}

}  // namespace user::controls

// The header ("SysHeader32"): a row of column buttons with dividers the
// mouse drags. Alone, or as the list view's column header.

#include "platform/user/controls/Controls.h"
#include "platform/user/controls/ListViewTypes.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <string>
#include <vector>

namespace user::controls {
namespace {

// Keeps a list of columns and their display order for a window, and turns mouse input into resizes
// and clicks that the parent window can follow or refuse. HeaderProc fetches the window's state
// and passes the work to the helpers before it. Painting, item rectangles and hit testing walk the
// same order list and add up the same widths, so they agree on where a column sits. Drags and
// HDM_SETITEM both change items through ChangeItem, which asks the parent first. The parent's code
// runs inside Notify and may delete items or destroy the window, so code that goes on to change
// items looks the state up again.
struct HeaderItem {
    std::string text;
    // When set, text is empty and ItemText asks the parent for the string instead.
    bool textCallback = false;
    // Stored as given, so it may be negative; layout code clamps it with max(0, cxy) where it adds
    // widths up.
    int cxy = 0;
    int fmt = HDF_LEFT | HDF_STRING;
    LPARAM lParam = 0;
    // Drawn only when fmt also has HDF_IMAGE and an image list is set; storing an index does not
    // switch the flag on.
    int iImage = 0;
    HBITMAP hbm = nullptr;
};

// Item indices stay stable when columns are moved on screen, because a move touches order alone.
// order must hold each index from 0 to items.size() - 1 exactly once: painting and hit testing
// index items with its entries unchecked.
struct HeaderState {
    HFONT font = nullptr;
    HIMAGELIST images = nullptr;
    std::vector<HeaderItem> items;
    std::vector<int> order;     // display position -> item index
    // -1 means no button is held. The index stays set while the pointer is outside the item;
    // pressedInside tells whether a release now counts as a click.
    int pressed = -1;           // item held down by the mouse
    bool pressedInside = false;
    int tracking = -1;          // item whose divider is dragged
    // Both start values stay fixed during a drag. New widths are computed from them and not from
    // the previous move, so clamping at zero does not build up an error.
    int trackStartX = 0;
    int trackStartWidth = 0;
};

// The mouse catches a divider this far on either side of it.
constexpr int kDividerGrip = 4;

// The pointer must not be kept across a call that can run the parent's code, since the window and
// its state may be gone afterwards.
HeaderState* State(HWND hwnd)
{
    return ControlState<HeaderState>(hwnd);
}

DWORD Style(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// Adds up widths in display order until it meets the item. With widths 30, 40, 50 and order {2, 0,
// 1}, item 0 spans x 50 to 80. An index missing from order gives an empty rectangle. The result is
// not clipped to the client area.
RECT ItemRect(const HeaderState& st, HWND hwnd, int index)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    int x = 0;
    for (int i : st.order) {
        const int w = std::max(0, st.items[static_cast<std::size_t>(i)].cxy);
        if (i == index)
            return RECT{x, client.top, x + w, client.bottom};
        x += w;
    }
    return RECT{0, 0, 0, 0};
}

// Hit test as Windows does: a divider belongs to the item on its left,
// and the grip reaches into the next item.
UINT HitTest(const HeaderState& st, HWND hwnd, POINT pt, int* item)
{
    *item = -1;
    // Points outside the client area are sorted out first, vertical before horizontal, so a point
    // both above and to the left reports HHT_ABOVE. The item stays -1 in these cases.
    RECT client{};
    GetClientRect(hwnd, &client);
    if (pt.y < client.top)
        return HHT_ABOVE;
    if (pt.y >= client.bottom)
        return HHT_BELOW;
    if (pt.x < client.left)
        return HHT_TOLEFT;
    if (pt.x >= client.right)
        return HHT_TORIGHT;
    int x = 0;
    // A divider wins over the item under it; the rightmost candidate wins
    // so that zero-width columns can be dragged open again.
    int divider = -1;
    // With widths 50, 0, 30 the dividers lie at 50, 50 and 80. A point at x = 48 is in the grip of
    // the first two, and the later one, the zero-width column, is kept. The grip is half open: 46
    // to 53 for a divider at 50.
    for (int i : st.order) {
        x += std::max(0, st.items[static_cast<std::size_t>(i)].cxy);
        if (pt.x >= x - kDividerGrip && pt.x < x + kDividerGrip)
            divider = i;
    }
    if (divider >= 0) {
        *item = divider;
        return HHT_ONDIVIDER;
    }
    // Reached only when no divider matched. A zero-width item cannot match here because its range
    // is empty.
    x = 0;
    for (int i : st.order) {
        const int w = std::max(0, st.items[static_cast<std::size_t>(i)].cxy);
        if (pt.x >= x && pt.x < x + w) {
            *item = i;
            return HHT_ONHEADER;
        }
        x += w;
    }
    // Inside the client area but to the right of the last column; the item is still -1.
    return HHT_NOWHERE;
}

// Sends WM_NOTIFY synchronously and returns the parent's answer. For HDN_ITEMCHANGING,
// HDN_BEGINTRACK and HDN_TRACK the callers take nonzero as a refusal. The structure lives on this
// stack frame, so the parent must not keep its address.
LRESULT Notify(HWND hwnd, UINT code, int item, int button, HDITEM* pitem)
{
    NMHEADER nm{};
    nm.hdr.hwndFrom = hwnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    nm.hdr.code = code;
    nm.iItem = item;
    nm.iButton = button;
    nm.pitem = pitem;
    HWND parent = GetParent(hwnd);
    // Without a parent the answer is 0, which callers read as consent, so a lone header can still
    // be resized.
    if (parent == nullptr)
        return 0;
    return SendMessage(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

void Invalidate(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Returns a copy, because a callback answer may sit in the local buffer. For callback items this
// sends a message to the parent, so painting and HDM_GETITEM can run the parent's code.
std::string ItemText(HWND hwnd, const HeaderItem& it, int index)
{
    if (!it.textCallback)
        return it.text;
    // The owner answers callback texts when they are needed, as for the
    // other common controls.
    char buffer[260] = {};
    HDITEM request{};
    request.mask = HDI_TEXT;
    request.pszText = buffer;
    request.cchTextMax = static_cast<int>(sizeof(buffer));
    Notify(hwnd, HDN_FIRST - 10, index, 0, &request);   // HDN_GETDISPINFO
    // The parent may fill the buffer or point pszText at a string of its own; both work because
    // pszText is read back. A null pointer or the callback marker gives an empty text.
    return request.pszText != nullptr && request.pszText != LPSTR_TEXTCALLBACK ? std::string(request.pszText)
                                                                              : std::string();
}

// Copies at most max - 1 bytes without splitting a UTF-8 character.
void CopyText(const std::string& text, LPSTR out, int max)
{
    if (out == nullptr || max <= 0)
        return;
    // One byte is kept for the terminator. With max = 4 and the four bytes "ab" plus a two-byte
    // character, n starts at 3, text[3] is a continuation byte, n drops to 2, and "ab" is copied.
    // When the whole text fits, n equals text.size() and the loop does not run.
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(max - 1));
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    text.copy(out, n);
    out[n] = '\0';
}

// Copies just the fields named in mask and leaves the others as they were. HDI_ORDER is not
// handled here, because the position lives in HeaderState::order; callers pass it to SetOrder.
void ApplyItem(HeaderItem& it, const HDITEM& in)
{
    if ((in.mask & HDI_TEXT) != 0) {
        it.textCallback = in.pszText == LPSTR_TEXTCALLBACK;
        // LPSTR_TEXTCALLBACK is a marker value and not a string address, so it must be ruled out
        // before a string is built from pszText. A null pointer clears the text.
        it.text = it.textCallback || in.pszText == nullptr ? std::string() : std::string(in.pszText);
    }
    if ((in.mask & HDI_WIDTH) != 0)
        it.cxy = in.cxy;
    if ((in.mask & HDI_FORMAT) != 0)
        it.fmt = in.fmt;
    if ((in.mask & HDI_LPARAM) != 0)
        it.lParam = in.lParam;
    if ((in.mask & HDI_IMAGE) != 0)
        it.iImage = in.iImage;
    if ((in.mask & HDI_BITMAP) != 0)
        it.hbm = in.hbm;
}

// Fills the fields the caller asked for in mask. The index must already be checked. For HDI_TEXT
// the caller supplies the buffer in pszText and its size in cchTextMax.
void ReadItem(HWND hwnd, const HeaderState& st, int index, HDITEM& out)
{
    const HeaderItem& it = st.items[static_cast<std::size_t>(index)];
    if ((out.mask & HDI_TEXT) != 0)
        CopyText(ItemText(hwnd, it, index), out.pszText, out.cchTextMax);
    if ((out.mask & HDI_WIDTH) != 0)
        out.cxy = it.cxy;
    if ((out.mask & HDI_FORMAT) != 0)
        out.fmt = it.fmt;
    if ((out.mask & HDI_LPARAM) != 0)
        out.lParam = it.lParam;
    if ((out.mask & HDI_IMAGE) != 0)
        out.iImage = it.iImage;
    if ((out.mask & HDI_BITMAP) != 0)
        out.hbm = it.hbm;
    if ((out.mask & HDI_ORDER) != 0) {
        // The display position is not stored per item, so it is found by searching order.
        const auto pos = std::find(st.order.begin(), st.order.end(), index);
        out.iOrder = static_cast<int>(pos - st.order.begin());
    }
}

// Moves an item, or adds it if it is not in order yet, which HDM_INSERTITEM relies on. The
// position counts in the row without the item: {0, 1, 2} with index 0 and position 2 becomes {1,
// 2} and then {1, 2, 0}. Positions out of range go to the nearest end.
void SetOrder(HeaderState& st, int index, int position)
{
    st.order.erase(std::remove(st.order.begin(), st.order.end(), index), st.order.end());
    position = std::clamp(position, 0, static_cast<int>(st.order.size()));
    st.order.insert(st.order.begin() + position, index);
}

// HDM_SETITEM and the end of a divider drag: HDN_ITEMCHANGING may refuse.
bool ChangeItem(HWND hwnd, int index, const HDITEM& change)
{
    HeaderState* st = State(hwnd);
    if (st == nullptr || index < 0 || index >= static_cast<int>(st->items.size()))
        return false;
    // The parent gets a copy. What it writes there is not applied, since ApplyItem below reads the
    // caller's change; HDN_ITEMCHANGED then carries the same copy.
    HDITEM copy = change;
    if (Notify(hwnd, HDN_ITEMCHANGING, index, 0, &copy) != 0)
        return false;
    // The parent may have destroyed the window or deleted items while it answered, so window,
    // state and index are checked once more before the write.
    st = State(hwnd);
    if (!IsWindow(hwnd) || st == nullptr || index >= static_cast<int>(st->items.size()))
        return false;
    ApplyItem(st->items[static_cast<std::size_t>(index)], change);
    if ((change.mask & HDI_ORDER) != 0)
        SetOrder(*st, index, change.iOrder);
    Invalidate(hwnd);
    // Sent after the item and the order are updated, so a parent that queries the header from its
    // handler sees the new values.
    Notify(hwnd, HDN_ITEMCHANGED, index, 0, &copy);
    return true;
}

int TextHeight(HWND hwnd, const HeaderState& st)
{
    HDC hdc = GetDC(hwnd);
    // Without a device context there is nothing to measure, so a fixed height stands in.
    if (hdc == nullptr)
        return 13;
    CDC* dc = CDC::FromHandle(hdc);
    CFont* old = dc->SelectObject(CFont::FromHandle(ControlFont(st.font)));
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    // The previous font goes back into the device context before the context is released.
    dc->SelectObject(old);
    ReleaseDC(hwnd, hdc);
    return tm.tmHeight;
}

// Works from the outside in: face and edge first, then the sort mark takes space from the right,
// the image from the left, and the text gets what remains. The order matters because each step
// narrows content for the next.
void PaintItem(HWND hwnd, const HeaderState& st, CDC& dc, int index, RECT r, bool pressed)
{
    const HeaderItem& it = st.items[static_cast<std::size_t>(index)];
    dc.FillSolidRect(&r, GetSysColor(COLOR_3DFACE));
    RECT face = r;
    int shift = 0;
    if (pressed) {
        dc.Draw3dRect(&face, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW));
        face = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        shift = 1;
    } else {
        face = DrawRaisedEdge(dc, face);
    }
    // When pressed, the content moves one pixel right and down. For a pressed item from x 0 to 100
    // the face is 1 to 99 and the content 6 to 96.
    RECT content{face.left + 4 + shift, face.top + shift, face.right - 4 + shift, face.bottom + shift};
    if ((it.fmt & (HDF_SORTUP | HDF_SORTDOWN)) != 0 && content.right - content.left > 16) {
        // The sort mark sits at the right end, as in the classic look.
        RECT mark{content.right - 10, content.top, content.right, content.bottom};
        const int mid = (mark.top + mark.bottom) / 2;
        mark.top = mid - 4;
        mark.bottom = mid + 4;
        DrawArrow(dc, mark, (it.fmt & HDF_SORTUP) != 0 ? ArrowDirection::Up : ArrowDirection::Down,
                  GetSysColor(COLOR_3DSHADOW));
        // Takes off the 10 pixels of the mark plus a gap of 4. Content from 4 to 60 puts the mark
        // at 50 to 60 and ends the text at 46. The width test above keeps the remaining width
        // positive.
        content.right -= 14;
    }
    if ((it.fmt & HDF_IMAGE) != 0 && st.images != nullptr) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(st.images, &cx, &cy);
        // An image wider than the remaining space is left out whole, and the text then starts at
        // the left edge.
        if (content.right - content.left >= cx) {
            ImageList_Draw(st.images, it.iImage, dc.GetSafeHdc(), content.left, (content.top + content.bottom - cy) / 2,
                           ILD_TRANSPARENT);
            content.left += cx + 4;
        }
    }
    const std::string text = ItemText(hwnd, it, index);
    // DT_NOPREFIX makes an ampersand in a column title show as itself instead of underlining the
    // next letter.
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    switch (it.fmt & HDF_JUSTIFYMASK) {
    case HDF_RIGHT: format |= DT_RIGHT; break;
    case HDF_CENTER: format |= DT_CENTER; break;
    default: format |= DT_LEFT; break;
    }
    dc.SetBkMode(TRANSPARENT);
    DrawControlText(dc, text.c_str(), static_cast<int>(text.size()), content, format, IsWindowEnabled(hwnd) != FALSE,
                    GetSysColor(COLOR_BTNTEXT));
}

// Lays the columns out from x = 0 in display order, the same way as ItemRect, so a change to one
// must be matched in the other and in HitTest.
void Paint(HWND hwnd, const HeaderState& st, HDC hdc)
{
    CDC* dc = CDC::FromHandle(hdc);
    RECT client{};
    GetClientRect(hwnd, &client);
    CFont* oldFont = dc->SelectObject(CFont::FromHandle(ControlFont(st.font)));
    int x = 0;
    for (int i : st.order) {
        const int w = std::max(0, st.items[static_cast<std::size_t>(i)].cxy);
        // Zero-width columns are skipped, so their edges do not show as stray lines between
        // neighbours.
        if (w > 0)
            PaintItem(hwnd, st, *dc, i, RECT{x, client.top, x + w, client.bottom},
                      st.pressed == i && st.pressedInside);
        x += w;
    }
    if (x < client.right) {
        // The empty rest of the row is a plain raised face.
        RECT rest{x, client.top, client.right, client.bottom};
        dc->FillSolidRect(&rest, GetSysColor(COLOR_3DFACE));
        DrawRaisedEdge(*dc, rest);
    }
    dc->SelectObject(oldFont);
}

// Returns the stored width without clamping or checking the index; callers check the range first.
int Width(const HeaderState& st, int index)
{
    return st.items[static_cast<std::size_t>(index)].cxy;
}

void TrackTo(HWND hwnd, HeaderState& st, int x, bool final)
{
    const int index = st.tracking;
    HDITEM change{};
    change.mask = HDI_WIDTH;
    // The pointer keeps its distance from the divider. A drag begun at x = 102 on a column 100
    // wide gives 80 when the pointer reaches 82. Past the column's left edge the width stops at 0.
    change.cxy = std::max(0, st.trackStartWidth + x - st.trackStartX);
    if (!final) {
        if (Notify(hwnd, HDN_TRACK, index, 0, &change) != 0) {
            // The owner ends the drag.
            st.tracking = -1;
            if (GetCapture() == hwnd)
                ReleaseCapture();
            return;
        }
        // Without HDS_FULLDRAG a move just reports the would-be width through HDN_TRACK; the item
        // changes when EndTrack runs.
        if (!IsWindow(hwnd) || (Style(hwnd) & HDS_FULLDRAG) == 0)
            return;
    }
    // The state is fetched again after the notification. An unchanged width, as from a purely
    // vertical mouse move, is dropped so the parent gets no empty change notices.
    HeaderState* now = State(hwnd);
    if (now != nullptr && index < static_cast<int>(now->items.size()) && Width(*now, index) != change.cxy)
        ChangeItem(hwnd, index, change);
}

void EndTrack(HWND hwnd, HeaderState& st, int x)
{
    const int index = st.tracking;
    // The index is saved and tracking cleared before ReleaseCapture, so that the WM_CAPTURECHANGED
    // it causes finds no drag left to cancel.
    st.tracking = -1;
    HDITEM change{};
    change.mask = HDI_WIDTH;
    // Computed from the release point, so the result does not depend on a last WM_MOUSEMOVE having
    // arrived.
    change.cxy = std::max(0, st.trackStartWidth + x - st.trackStartX);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    // Windows' order: HDN_ENDTRACK, then the change itself.
    Notify(hwnd, HDN_ENDTRACK, index, 0, &change);
    // With HDS_FULLDRAG the last move has often set this width already; the comparison then avoids
    // a second round of change notifications.
    HeaderState* now = State(hwnd);
    if (IsWindow(hwnd) && now != nullptr && index < static_cast<int>(now->items.size()) &&
        Width(*now, index) != change.cxy)
        ChangeItem(hwnd, index, change);
}

LRESULT HeaderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Must come before the state lookup. When the helper reports the message as handled, its
    // result is returned and nothing below runs.
    if (LRESULT r = 0; HandleStateLifetime<HeaderState>(hwnd, message, wParam, lParam, &r))
        return r;
    HeaderState* st = State(hwnd);
    if (st == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // WM_SETTEXT is kept from the shared helper and reaches DefWindowProc through the default
    // case.
    if (message != WM_SETTEXT) {
        if (LRESULT common = 0; HandleTextAndFont(hwnd, message, wParam, lParam, st->font, &common))
            return common;
    }
    // Meaningful only for mouse messages. The signed macros matter because a captured mouse
    // reports negative coordinates left of or above the window.
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        Paint(hwnd, *st, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETCURSOR: {
        // lParam of WM_SETCURSOR carries a hit-test code and not a position, so the pointer is
        // read from the system and converted to client coordinates.
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(hwnd, &cursor);
        int item = -1;
        if (HitTest(*st, hwnd, cursor, &item) == HHT_ONDIVIDER) {
            SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        int item = -1;
        const UINT hit = HitTest(*st, hwnd, pt, &item);
        if (hit == HHT_ONDIVIDER) {
            // A double click on a divider is reported but starts no drag.
            if (message == WM_LBUTTONDBLCLK) {
                Notify(hwnd, HDN_DIVIDERDBLCLICK, item, 0, nullptr);
                return 0;
            }
            HDITEM now{};
            now.mask = HDI_WIDTH;
            now.cxy = Width(*st, item);
            if (Notify(hwnd, HDN_BEGINTRACK, item, 0, &now) != 0)
                return 0;   // the owner keeps the width
            // HDN_BEGINTRACK ran the parent's code, so the item is checked again, and its width is
            // read afresh below in case the parent changed it.
            st = State(hwnd);
            if (!IsWindow(hwnd) || st == nullptr || item >= static_cast<int>(st->items.size()))
                return 0;
            st->tracking = item;
            st->trackStartX = pt.x;
            st->trackStartWidth = Width(*st, item);
            SetCapture(hwnd);
            return 0;
        }
        if (hit == HHT_ONHEADER && (Style(hwnd) & HDS_BUTTONS) != 0) {
            // A double click also counts as a press, so HDN_ITEMCLICK can still follow when the
            // button comes up.
            if (message == WM_LBUTTONDBLCLK)
                Notify(hwnd, HDN_ITEMDBLCLICK, item, 0, nullptr);
            st = State(hwnd);
            if (!IsWindow(hwnd) || st == nullptr)
                return 0;
            st->pressed = item;
            st->pressedInside = true;
            SetCapture(hwnd);
            Invalidate(hwnd);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (st->tracking >= 0 && GetCapture() == hwnd) {
            TrackTo(hwnd, *st, pt.x, false);
        } else if (st->pressed >= 0) {
            const RECT r = ItemRect(*st, hwnd, st->pressed);
            const bool inside = pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
            // Repaints only when the pointer crosses the item's edge, not on each move.
            if (inside != st->pressedInside) {
                st->pressedInside = inside;
                Invalidate(hwnd);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (st->tracking >= 0) {
            EndTrack(hwnd, *st, pt.x);
        } else if (st->pressed >= 0) {
            const int item = st->pressed;
            const bool inside = st->pressedInside;
            // Cleared before ReleaseCapture for the same reason as in EndTrack. The click goes out
            // last, since the parent may destroy the window in response and st is not used after
            // it.
            st->pressed = -1;
            if (GetCapture() == hwnd)
                ReleaseCapture();
            Invalidate(hwnd);
            if (inside)
                Notify(hwnd, HDN_ITEMCLICK, item, 0, nullptr);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Capture lost to another window cancels the drag or press without HDN_ENDTRACK or
        // HDN_ITEMCLICK. Widths already applied under HDS_FULLDRAG stay.
        if (st->tracking >= 0 || st->pressed >= 0) {
            st->tracking = -1;
            st->pressed = -1;
            Invalidate(hwnd);
        }
        return 0;
    case HDM_GETITEMCOUNT:
        return static_cast<LRESULT>(st->items.size());
    case HDM_INSERTITEM: {
        const auto* in = reinterpret_cast<const HDITEM*>(lParam);
        if (in == nullptr)
            return -1;
        // An index past the end appends and a negative one inserts at the front.
        const int index = std::clamp(static_cast<int>(wParam), 0, static_cast<int>(st->items.size()));
        HeaderItem it;
        ApplyItem(it, *in);
        st->items.insert(st->items.begin() + index, it);
        // Indices at or after the new item move up before it joins the order. Inserting index 1
        // into {1, 0, 2} gives {2, 0, 3}, and position 1 then makes {2, 1, 0, 3}.
        for (int& o : st->order) {
            if (o >= index)
                ++o;
        }
        SetOrder(*st, index, (in->mask & HDI_ORDER) != 0 ? in->iOrder : index);
        Invalidate(hwnd);
        return index;
    }
    case HDM_DELETEITEM: {
        const int index = static_cast<int>(wParam);
        if (index < 0 || index >= static_cast<int>(st->items.size()))
            return FALSE;
        st->items.erase(st->items.begin() + index);
        st->order.erase(std::remove(st->order.begin(), st->order.end(), index), st->order.end());
        // Closes the gap left by the deleted index: removing item 0 from {2, 0, 1} leaves {2, 1},
        // which becomes {1, 0}.
        for (int& o : st->order) {
            if (o > index)
                --o;
        }
        Invalidate(hwnd);
        return TRUE;
    }
    case HDM_GETITEM: {
        auto* out = reinterpret_cast<HDITEM*>(lParam);
        const int index = static_cast<int>(wParam);
        if (out == nullptr || index < 0 || index >= static_cast<int>(st->items.size()))
            return FALSE;
        ReadItem(hwnd, *st, index, *out);
        return TRUE;
    }
    case HDM_SETITEM: {
        const auto* in = reinterpret_cast<const HDITEM*>(lParam);
        if (in == nullptr)
            return FALSE;
        return ChangeItem(hwnd, static_cast<int>(wParam), *in) ? TRUE : FALSE;
    }
    case HDM_LAYOUT: {
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        if (layout == nullptr || layout->prc == nullptr || layout->pwpos == nullptr)
            return FALSE;
        RECT& r = *layout->prc;
        // The height is the text height plus 6, so 13 gives 19. A hidden header takes no space and
        // leaves r.top where it was.
        const int height = (Style(hwnd) & HDS_HIDDEN) != 0 ? 0 : TextHeight(hwnd, *st) + 6;
        layout->pwpos->hwnd = hwnd;
        layout->pwpos->hwndInsertAfter = nullptr;
        layout->pwpos->x = r.left;
        layout->pwpos->y = r.top;
        layout->pwpos->cx = r.right - r.left;
        layout->pwpos->cy = height;
        layout->pwpos->flags = SWP_NOZORDER | SWP_NOACTIVATE;
        // Shrinks the caller's rectangle from the top, so it describes the area left below the
        // header.
        r.top += height;
        return TRUE;
    }
    case HDM_HITTEST: {
        auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (info == nullptr)
            return -1;
        // HitTest sets iItem to -1 when no item is hit, and that value is also the message result.
        info->flags = HitTest(*st, hwnd, info->pt, &info->iItem);
        return info->iItem;
    }
    case HDM_GETITEMRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        const int index = static_cast<int>(wParam);
        if (out == nullptr || index < 0 || index >= static_cast<int>(st->items.size()))
            return FALSE;
        *out = ItemRect(*st, hwnd, index);
        return TRUE;
    }
    case HDM_SETIMAGELIST: {
        HIMAGELIST old = st->images;
        // Only the handle is swapped. The old one goes back to the caller, and this code destroys
        // neither list.
        st->images = reinterpret_cast<HIMAGELIST>(lParam);
        Invalidate(hwnd);
        return reinterpret_cast<LRESULT>(old);
    }
    case HDM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(st->images);
    case HDM_ORDERTOINDEX: {
        const int position = static_cast<int>(wParam);
        if (position < 0 || position >= static_cast<int>(st->order.size()))
            return position;
        return st->order[static_cast<std::size_t>(position)];
    }
    case HDM_GETORDERARRAY: {
        auto* out = reinterpret_cast<int*>(lParam);
        // wParam is the room in the caller's array, counted in items. If it is too small, nothing
        // is written.
        if (out == nullptr || wParam < st->order.size())
            return FALSE;
        std::copy(st->order.begin(), st->order.end(), out);
        return TRUE;
    }
    case HDM_SETORDERARRAY: {
        const auto* in = reinterpret_cast<const int*>(lParam);
        if (in == nullptr || wParam != st->order.size())
            return FALSE;
        // The new order is checked on a sorted copy, which must read 0, 1, 2 and so on. {2, 0, 1}
        // passes, while {0, 0, 2} fails at i = 1. order is replaced only after the whole check, so
        // a refused array leaves it untouched.
        std::vector<int> next(in, in + wParam);
        std::vector<int> sorted = next;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            if (sorted[i] != static_cast<int>(i))
                return FALSE;   // not a permutation of the items
        }
        st->order = std::move(next);
        Invalidate(hwnd);
        return TRUE;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

// Must run before a window of class WC_HEADER is created, as window creation needs a registered
// class.
void RegisterHeaderClass()
{
    RegisterControlClass(WC_HEADER, &HeaderProc);
}

}  // namespace user::controls

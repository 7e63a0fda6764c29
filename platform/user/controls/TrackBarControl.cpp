// The track bar ("msctls_trackbar32"): a thumb on a sunken channel with
// tick marks. Every move by the user goes to the parent as WM_HSCROLL
// (WM_VSCROLL when vertical) with the track bar's handle in lParam; moves
// by message do not notify.

#include "platform/user/controls/Controls.h"
#include "platform/user/controls/RangeControlTypes.h"
#include "platform/user/controls/RangeControlsInternal.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <vector>

namespace user::controls {
namespace {

// Runs a track bar as one window procedure over a per-window state record, with every pixel
// position worked out afresh from the client size, the style bits and that state. Painting, hit
// testing and the rectangle queries share one layout, so the thumb is pressed exactly where it is
// drawn. Mouse, wheel and key input goes through a move that clamps, repaints and then sends the
// scroll message, while owner messages write the state directly. That send can destroy the
// control, so helpers return false once the window is gone, and the state must not be touched
// after that.
constexpr UINT_PTR kRepeatTimer = 1;
// The first repeat waits longer than the later ones, so a short click on the channel moves one
// page only.
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;
constexpr int kMargin = 8;       // channel ends from the control's edges
constexpr int kWheelLines = 3;   // the system's default lines per wheel notch

// Values here are in range units except thumbLength, dragOffset and pagePoint, which are pixels.
// RangeChanged restores min <= max and pos inside them after a range edit, so code that writes min
// or max must call it.
struct TrackState {
    HFONT font = nullptr;
    int min = 0;
    int max = 100;
    int pos = 0;
    int line = 1;
    int page = 20;
    bool pageSet = false;        // page size chosen by the owner: the range no longer sets it
    int ticFreq = 1;
    // Under TBS_AUTOTICKS this list is rebuilt from ticFreq and tics placed by hand are lost;
    // without that style it changes only through TBM_SETTIC and TBM_CLEARTICS. The two end ticks
    // are not stored: Paint and TBM_GETNUMTICS add them.
    std::vector<int> tics;       // interior tics, sorted
    // Stored as given, even outside the range or reversed. Paint clamps both ends and draws a
    // selection only when selEnd is greater than selStart.
    int selStart = 0;
    int selEnd = 0;
    int thumbLength = 0;         // across the channel; 0: follows the control's size
    // Window handles only: the control positions a buddy but does not destroy it.
    HWND buddyLeft = nullptr;    // left of a horizontal bar, above a vertical one
    HWND buddyRight = nullptr;
    bool focused = false;
    // Thumb while the thumb is dragged, Page while the channel is held down. Any value but None
    // means a press is in progress, and EndTracking is what takes it back to None.
    enum class Track { None, Thumb, Page } track = Track::None;
    int dragOffset = 0;          // from the thumb's centre to the press, along the channel
    POINT pagePoint{};           // where the channel was pressed
    bool keyMoved = false;       // a navigation key is down: TB_ENDTRACK at its release
};

TrackState* State(HWND hwnd)
{
    return ControlState<TrackState>(hwnd);
}

// Read from the window at each use and not cached, so a changed style bit counts from the next
// call on.
DWORD Style(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

bool Vertical(HWND hwnd)
{
    return (Style(hwnd) & TBS_VERT) != 0;
}

RECT Client(HWND hwnd)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc;
}

// ---- Geometry, worked out along/across the channel then turned for TBS_VERT ----

struct Layout {
    int length;        // client extent along the channel
    int across;        // client extent across it
    int thumbAcross;   // thumb's extent across the channel
    int thumbAlong;    // thumb's extent along the channel
    int thumbTop;      // thumb's start across
    int first;         // centre of the thumb at min, along
    int last;          // centre of the thumb at max, along
    bool ticksBefore;  // tick row above (left of) the thumb
    bool ticksAfter;
};

// Example: a horizontal bar 200 by 30 with ticks below has room 30 - 8 - 5 = 17, so the thumb is
// 17 across and 17 / 2 + 1 = 9 along. It starts at (30 - 5 - 17) / 2 = 4 across, and its centre
// travels from 8 + 4 = 12 to 200 - 8 - 1 - 4 = 187.
Layout MakeLayout(HWND hwnd, const TrackState& st)
{
    const DWORD style = Style(hwnd);
    const RECT rc = Client(hwnd);
    Layout l{};
    const bool vertical = (style & TBS_VERT) != 0;
    l.length = vertical ? rc.bottom - rc.top : rc.right - rc.left;
    l.across = vertical ? rc.right - rc.left : rc.bottom - rc.top;
    const bool ticks = (style & TBS_NOTICKS) == 0;
    // TBS_BOTH gives both rows; otherwise TBS_TOP picks the row before the thumb and its absence
    // the row after. TBS_NOTICKS overrides all of them and also frees the space the rows would
    // take.
    l.ticksBefore = ticks && ((style & TBS_BOTH) != 0 || (style & TBS_TOP) != 0);
    l.ticksAfter = ticks && ((style & TBS_BOTH) != 0 || (style & TBS_TOP) == 0);
    const int tickSpace = 5;
    const int room = l.across - 8 - (l.ticksBefore ? tickSpace : 0) - (l.ticksAfter ? tickSpace : 0);
    // The owner's length counts only with TBS_FIXEDLENGTH and when positive. Otherwise the thumb
    // follows the control's size, held between 8 and 21 pixels.
    l.thumbAcross = (style & TBS_FIXEDLENGTH) != 0 && st.thumbLength > 0 ? st.thumbLength
                                                                       : std::clamp(room, 8, 21);
    l.thumbAlong = std::max(5, l.thumbAcross / 2 + 1);
    const int before = l.ticksBefore ? tickSpace : 0;
    const int after = l.ticksAfter ? tickSpace : 0;
    l.thumbTop = before + std::max(0, (l.across - before - after - l.thumbAcross) / 2);
    l.first = kMargin + l.thumbAlong / 2;
    // On a control too short for any travel, last falls back to first. ValueAt tests for this
    // before it divides by the distance.
    l.last = std::max(l.first, l.length - kMargin - 1 - l.thumbAlong / 2);
    return l;
}

RECT Turn(bool vertical, int along0, int across0, int along1, int across1)
{
    return vertical ? RECT{across0, along0, across1, along1} : RECT{along0, across0, along1, across1};
}

// Maps a value to the thumb centre's pixel, rounding down. With centres 12 to 187 and a range of 0
// to 100, value 50 gives 12 + 175 * 50 / 100 = 99. An empty range has no width to divide by and
// puts everything at first. The product is taken in 64 bits because pixels times a large range can
// exceed an int.
int Offset(const Layout& l, const TrackState& st, int value)
{
    if (st.max <= st.min)
        return l.first;
    return l.first + static_cast<int>(static_cast<long long>(l.last - l.first) * (value - st.min) / (st.max - st.min));
}

// The inverse of Offset, for a pixel along the channel. Pixels beyond either end are clamped, so a
// drag past the channel yields min or max.
int ValueAt(const Layout& l, const TrackState& st, int along)
{
    if (st.max <= st.min || l.last <= l.first)
        return st.min;
    const long long span = l.last - l.first;
    // With centres 12 to 187 and a range of 0 to 100, pixel 101 gives d = 89 and (8900 + 87) / 175
    // = 51, where plain division would give 50.
    const long long d = std::clamp(along - l.first, 0, l.last - l.first);
    // Rounded to the nearest value.
    return st.min + static_cast<int>((d * (st.max - st.min) + span / 2) / span);
}

RECT ThumbRect(HWND hwnd, const TrackState& st)
{
    const Layout l = MakeLayout(hwnd, st);
    const int c = Offset(l, st, st.pos);
    const int a0 = c - l.thumbAlong / 2;
    return Turn(Vertical(hwnd), a0, l.thumbTop, a0 + l.thumbAlong, l.thumbTop + l.thumbAcross);
}

// Centred on the thumb and not on the client area, so it shifts with the thumb when only one side
// has ticks. It is 4 pixels thick, or 10 with TBS_ENABLESELRANGE to leave room for the selection
// bar inside the sunken edge.
RECT ChannelRect(HWND hwnd, const TrackState& st)
{
    const Layout l = MakeLayout(hwnd, st);
    const int mid = l.thumbTop + l.thumbAcross / 2;
    const bool sel = (Style(hwnd) & TBS_ENABLESELRANGE) != 0;
    const int half = sel ? 5 : 2;
    return Turn(Vertical(hwnd), kMargin, mid - half, l.length - kMargin, mid + half);
}

// std::clamp requires its upper bound not to be below the lower one; the inner max keeps that true
// even if max is less than min, and the result is then min.
int Clamp(const TrackState& st, int v)
{
    return std::clamp(v, st.min, std::max(st.min, st.max));
}

// ---- Painting ----

void DrawTick(CDC& dc, bool vertical, int along, int across0, int across1, COLORREF c)
{
    const RECT r = Turn(vertical, along, across0, along + 1, across1);
    dc.FillSolidRect(&r, c);
}

// With neither pointer flag the thumb is a plain raised box. Otherwise pointAfter picks the end
// that gets the tip, and when it is false the tip goes to the start side. The points lie one pixel
// inside right and bottom because a RECT excludes those edges and a polygon's outline includes its
// vertices.
void DrawThumb(CDC& dc, const RECT& r, bool vertical, bool pointBefore, bool pointAfter, bool pressed)
{
    const COLORREF face = pressed ? GetSysColor(COLOR_3DLIGHT) : GetSysColor(COLOR_3DFACE);
    if (!pointBefore && !pointAfter) {
        dc.FillSolidRect(&r, face);
        DrawRaisedEdge(dc, r);
        return;
    }
    // A pointer toward the ticks: a box whose end is a triangle, drawn with
    // the raised edge's colours along its sides.
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    POINT p[5];
    if (!vertical) {
        // Half the width, so the tip lies on the thumb's middle and its sides slope at about 45
        // degrees. A thumb 11 wide has its shoulders 5 pixels short of the tip.
        const int tip = w / 2;
        if (pointAfter) {
            p[0] = {r.left, r.top};
            p[1] = {r.right - 1, r.top};
            p[2] = {r.right - 1, r.bottom - 1 - tip};
            p[3] = {r.left + tip, r.bottom - 1};
            p[4] = {r.left, r.bottom - 1 - tip};
        } else {
            p[0] = {r.left + tip, r.top};
            p[1] = {r.right - 1, r.top + tip};
            p[2] = {r.right - 1, r.bottom - 1};
            p[3] = {r.left, r.bottom - 1};
            p[4] = {r.left, r.top + tip};
        }
    } else {
        const int tip = h / 2;
        if (pointAfter) {
            p[0] = {r.left, r.top};
            p[1] = {r.right - 1 - tip, r.top};
            p[2] = {r.right - 1, r.top + tip};
            p[3] = {r.right - 1 - tip, r.bottom - 1};
            p[4] = {r.left, r.bottom - 1};
        } else {
            p[0] = {r.left + tip, r.top};
            p[1] = {r.right - 1, r.top};
            p[2] = {r.right - 1, r.bottom - 1};
            p[3] = {r.left + tip, r.bottom - 1};
            p[4] = {r.left, r.top + tip};
        }
    }
    CPen facePen(PS_SOLID, 1, face);
    CBrush brush(face);
    CPen* oldPen = dc.SelectObject(&facePen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Polygon(p, 5);
    dc.SelectObject(oldBrush);
    // Light on the edges facing up-left, dark on the others.
    CPen light(PS_SOLID, 1, GetSysColor(COLOR_3DHIGHLIGHT));
    CPen dark(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
    for (int i = 0; i < 5; ++i) {
        const POINT a = p[i];
        const POINT b = p[(i + 1) % 5];
        const bool lit = (b.x < a.x) || (b.y < a.y && b.x <= a.x) || (b.x > a.x && b.y < a.y);
        dc.SelectObject(lit ? &light : &dark);
        dc.MoveTo(a);
        dc.LineTo(b);
    }
    dc.SetPixel(p[(pointAfter ? 3 : 0)], GetSysColor(COLOR_3DDKSHADOW));
    // The pens are locals, so the caller's pen must be back in the DC before they go out of scope;
    // GDI does not delete a pen that is still selected.
    dc.SelectObject(oldPen);
}

void Paint(HWND hwnd, const TrackState& st, HDC hdc)
{
    CDC& dc = *CDC::FromHandle(hdc);
    const DWORD style = Style(hwnd);
    const bool vertical = (style & TBS_VERT) != 0;
    const RECT rc = Client(hwnd);
    // The parent is asked for the background as for a static control, so the bar can blend with a
    // coloured dialog. The whole client area is filled here, which is why WM_ERASEBKGND can report
    // the erase as done.
    HBRUSH bk = ControlColorBrush(hwnd, hdc, WM_CTLCOLORSTATIC);
    FillRect(hdc, &rc, bk);

    const Layout l = MakeLayout(hwnd, st);
    const RECT channel = ChannelRect(hwnd, st);
    dc.FillSolidRect(&channel, (style & TBS_ENABLESELRANGE) != 0 ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_3DFACE));
    DrawSunkenEdge(dc, channel);
    if ((style & TBS_ENABLESELRANGE) != 0 && st.selEnd > st.selStart) {
        const int a0 = Offset(l, st, Clamp(st, st.selStart));
        const int a1 = Offset(l, st, Clamp(st, st.selEnd));
        const int c0 = vertical ? channel.left : channel.top;
        const int c1 = vertical ? channel.right : channel.bottom;
        // Inset by 2 pixels to stay clear of the channel's sunken edge. The + 1 includes the end
        // value's own pixel, as a RECT leaves out its right side.
        const RECT sel = Turn(vertical, a0, c0 + 2, a1 + 1, c1 - 2);
        dc.FillSolidRect(&sel, GetSysColor(COLOR_HIGHLIGHT));
    }

    // Ticks: the ends always, the interior ones as set or every ticFreq.
    if ((style & TBS_NOTICKS) == 0) {
        const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
        std::vector<int> at{st.min, st.max};
        at.insert(at.end(), st.tics.begin(), st.tics.end());
        const int beforeEnd = l.thumbTop - 1;
        const int afterStart = l.thumbTop + l.thumbAcross + 1;
        for (int v : at) {
            const int a = Offset(l, st, v);
            // End ticks are one pixel longer than the interior ones. The test is by value, so an
            // interior tic set exactly at min or max is drawn like an end.
            const int len = (v == st.min || v == st.max) ? 4 : 3;
            if (l.ticksBefore)
                DrawTick(dc, vertical, a, beforeEnd - len, beforeEnd, ink);
            if (l.ticksAfter)
                DrawTick(dc, vertical, a, afterStart, afterStart + len, ink);
        }
        if ((style & TBS_ENABLESELRANGE) != 0 && st.selEnd > st.selStart) {
            for (int v : {st.selStart, st.selEnd}) {
                const int a = Offset(l, st, Clamp(st, v));
                if (l.ticksAfter)
                    DrawTick(dc, vertical, a, afterStart, afterStart + 5, ink);
                if (l.ticksBefore)
                    DrawTick(dc, vertical, a, beforeEnd - 5, beforeEnd, ink);
            }
        }
    }

    if ((style & TBS_NOTHUMB) == 0) {
        // With ticks on both sides or none there is no side to point at, so the thumb is a plain
        // box.
        const bool both = (style & TBS_BOTH) != 0 || (style & TBS_NOTICKS) != 0;
        const bool before = !both && (style & TBS_TOP) != 0;
        const bool after = !both && (style & TBS_TOP) == 0;
        DrawThumb(dc, ThumbRect(hwnd, st), vertical, before, after, st.track == TrackState::Track::Thumb);
    }
    if (st.focused)
        DrawFocusFrame(dc, rc);
}

// ---- Notifications ----

// Returns false when the notification destroyed the control.
bool Notify(HWND hwnd, UINT code, int pos = 0)
{
    HWND parent = GetParent(hwnd);
    if (parent == nullptr)
        return true;
    const UINT message = Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL;
    // Only the two thumb codes carry a position, and just its low 16 bits. For other codes or
    // wider ranges the parent has to ask with TBM_GETPOS.
    const WORD hi = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? static_cast<WORD>(pos) : 0;
    // SendMessage returns only after the parent has handled the message, and the handler may move
    // the bar, change its range or destroy it. Hence the IsWindow test afterwards.
    SendMessage(parent, message, MAKEWPARAM(code, hi), reinterpret_cast<LPARAM>(hwnd));
    return IsWindow(hwnd) != FALSE;
}

void MoveTo(HWND hwnd, TrackState& st, int pos)
{
    pos = Clamp(st, pos);
    if (pos == st.pos)
        return;
    st.pos = pos;
    InvalidateRect(hwnd, nullptr, FALSE);
}

// A user move: changes the position and tells the parent. False when the
// control is gone.
bool UserMove(HWND hwnd, TrackState& st, UINT code, int pos)
{
    pos = Clamp(st, pos);
    if (pos == st.pos)
        return true;
    MoveTo(hwnd, st, pos);
    return Notify(hwnd, code, st.pos);
}

// Fills in the values strictly between the ends: 0 to 100 with a frequency of 25 gives 25, 50 and
// 75. A frequency of zero or less leaves no interior tics, which also keeps the loop from running
// forever.
void RecalcAutoTics(HWND hwnd, TrackState& st)
{
    if ((Style(hwnd) & TBS_AUTOTICKS) == 0)
        return;
    st.tics.clear();
    if (st.ticFreq <= 0)
        return;
    // Counted in 64 bits so that v can step past a max near the top of int without overflowing.
    for (long long v = static_cast<long long>(st.min) + st.ticFreq; v < st.max; v += st.ticFreq)
        st.tics.push_back(static_cast<int>(v));
}

// Every change to min or max ends here. A max below min is raised to min first, since the steps
// after it rely on an ordered range. The page becomes a fifth of the range, 20 for 0 to 100 and at
// least 1, unless the owner has set it.
void RangeChanged(HWND hwnd, TrackState& st, bool redraw)
{
    if (st.max < st.min)
        st.max = st.min;
    if (!st.pageSet)
        st.page = std::max(1, (st.max - st.min) / 5);
    st.pos = Clamp(st, st.pos);
    RecalcAutoTics(hwnd, st);
    if (redraw)
        InvalidateRect(hwnd, nullptr, FALSE);
}

// Puts a buddy beside the bar: left/right of a horizontal one (centred
// across), above/below a vertical one.
void PlaceBuddy(HWND hwnd, HWND buddy, bool before)
{
    if (buddy == nullptr || !IsWindow(buddy))
        return;
    HWND parent = GetParent(hwnd);
    RECT me{};
    GetWindowRect(hwnd, &me);
    RECT b{};
    GetWindowRect(buddy, &b);
    POINT corners[2] = {{me.left, me.top}, {me.right, me.bottom}};
    // Window rectangles are in screen coordinates, but a child is placed in its parent's client
    // coordinates, so the corners are converted first. With the bar at x 100 to 300 and y 50 to 80
    // there, a 40 by 20 buddy on the left lands at x = 60, y = 55.
    if (parent != nullptr && GetParent(buddy) == parent)
        MapWindowPoints(nullptr, parent, corners, 2);
    const int bw = b.right - b.left;
    const int bh = b.bottom - b.top;
    int x = 0;
    int y = 0;
    if (Vertical(hwnd)) {
        x = (corners[0].x + corners[1].x - bw) / 2;
        y = before ? corners[0].y - bh : corners[1].y;
    } else {
        x = before ? corners[0].x - bw : corners[1].x;
        y = (corners[0].y + corners[1].y - bh) / 2;
    }
    SetWindowPos(buddy, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Mouse ----

int Along(HWND hwnd, POINT pt)
{
    return Vertical(hwnd) ? pt.y : pt.x;
}

// One page toward the pressed point; stops once the thumb covers it.
bool PageTowardPoint(HWND hwnd, TrackState& st)
{
    const Layout l = MakeLayout(hwnd, st);
    const int a = Along(hwnd, st.pagePoint);
    const int c = Offset(l, st, st.pos);
    if (a >= c - l.thumbAlong / 2 && a < c - l.thumbAlong / 2 + l.thumbAlong)
        return true;
    const int target = ValueAt(l, st, a);
    if (a < c)
        return UserMove(hwnd, st, TB_PAGEUP, std::max(st.pos - st.page, target));
    return UserMove(hwnd, st, TB_PAGEDOWN, std::min(st.pos + st.page, target));
}

// Serves both the button's release and the loss of capture. A drag sends TB_THUMBPOSITION and then
// TB_ENDTRACK; paging sends TB_ENDTRACK alone.
void EndTracking(HWND hwnd, TrackState& st)
{
    const auto was = st.track;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED straight back to this window.
    // With track already None that message is ignored, and the parent is not told twice.
    st.track = TrackState::Track::None;
    KillTimer(hwnd, kRepeatTimer);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (!IsWindow(hwnd))
        return;
    InvalidateRect(hwnd, nullptr, FALSE);
    // The drag reports where it ended, then every release ends the track.
    if (was == TrackState::Track::Thumb && !Notify(hwnd, TB_THUMBPOSITION, st.pos))
        return;
    Notify(hwnd, TB_ENDTRACK);
}

void ButtonDown(HWND hwnd, TrackState& st, POINT pt)
{
    if (GetFocus() != hwnd) {
        // Moving the focus runs handlers in other windows, which may destroy this one, so the
        // window is tested before st is used again.
        SetFocus(hwnd);
        if (!IsWindow(hwnd))
            return;
    }
    const RECT thumb = ThumbRect(hwnd, st);
    if ((Style(hwnd) & TBS_NOTHUMB) == 0 && PtInRect(&thumb, pt)) {
        const Layout l = MakeLayout(hwnd, st);
        st.track = TrackState::Track::Thumb;
        // Keeps the grabbed spot under the pointer: a press 2 pixels right of the centre stores 2,
        // which MouseMove takes off again, so the thumb does not jump when the drag starts.
        st.dragOffset = Along(hwnd, pt) - Offset(l, st, st.pos);
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    st.track = TrackState::Track::Page;
    st.pagePoint = pt;
    SetCapture(hwnd);
    // The first page is taken at once and the timer does the rest. If the parent's handler ended
    // the tracking meanwhile, the timer still starts, and its first tick stops it.
    if (!PageTowardPoint(hwnd, st))
        return;
    SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
}

void MouseMove(HWND hwnd, TrackState& st, POINT pt)
{
    if (st.track == TrackState::Track::Page) {
        // Only the target is updated; the move itself waits for the next timer tick. Paging
        // therefore follows the pointer while the button is held, and can turn back.
        st.pagePoint = pt;
        return;
    }
    if (st.track != TrackState::Track::Thumb)
        return;
    const Layout l = MakeLayout(hwnd, st);
    const int v = ValueAt(l, st, Along(hwnd, pt) - st.dragOffset);
    if (v != st.pos) {
        MoveTo(hwnd, st, v);
        Notify(hwnd, TB_THUMBTRACK, st.pos);
    }
}

// ---- Keyboard ----

bool KeyDown(HWND hwnd, TrackState& st, WPARAM vk)
{
    const DWORD style = Style(hwnd);
    bool downIsLeft = (style & TBS_DOWNISLEFT) != 0 && (style & TBS_VERT) == 0;
    switch (vk) {
    case VK_LEFT:
        return UserMove(hwnd, st, TB_LINEUP, st.pos - st.line);
    case VK_RIGHT:
        return UserMove(hwnd, st, TB_LINEDOWN, st.pos + st.line);
    case VK_UP:
        return downIsLeft ? UserMove(hwnd, st, TB_LINEDOWN, st.pos + st.line)
                          : UserMove(hwnd, st, TB_LINEUP, st.pos - st.line);
    case VK_DOWN:
        return downIsLeft ? UserMove(hwnd, st, TB_LINEUP, st.pos - st.line)
                          : UserMove(hwnd, st, TB_LINEDOWN, st.pos + st.line);
    case VK_PRIOR:
        return UserMove(hwnd, st, TB_PAGEUP, st.pos - st.page);
    case VK_NEXT:
        return UserMove(hwnd, st, TB_PAGEDOWN, st.pos + st.page);
    case VK_HOME:
        return UserMove(hwnd, st, TB_TOP, st.min);
    case VK_END:
        return UserMove(hwnd, st, TB_BOTTOM, st.max);
    default:
        return true;
    }
}

bool IsNavigationKey(WPARAM vk)
{
    switch (vk) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
    case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
        return true;
    default:
        return false;
    }
}

LRESULT TrackBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Stopped before the lifetime helper sees the same message, so no repeat tick outlives the
    // window's teardown.
    if (message == WM_NCDESTROY)
        KillTimer(hwnd, kRepeatTimer);
    if (LRESULT r = 0; HandleStateLifetime<TrackState>(hwnd, message, wParam, lParam, &r))
        return r;
    TrackState* st = State(hwnd);
    if (st == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // Only the TBM_ messages that pass a redraw flag in wParam use this; for other messages the
    // value has no meaning.
    const bool redraw = wParam != 0;
    switch (message) {
    case WM_CREATE:
        // Brings the page size and automatic tics in line with the default range before the first
        // paint or query.
        RangeChanged(hwnd, *st, false);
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
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(st->font);
    case WM_SIZE:
    case WM_ENABLE:
    case WM_STYLECHANGED:
        // TBS_AUTOTICKS may just have been switched on, in which case the list must be built now.
        // Switching it off leaves the current tics in place.
        if (message == WM_STYLECHANGED)
            RecalcAutoTics(hwnd, *st);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETFOCUS:
        st->focused = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_KILLFOCUS:
        st->focused = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        // Inside a dialog this keeps the arrow keys coming here instead of moving the focus to
        // another control.
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    // In a window class that receives double clicks, the second of two quick presses arrives as
    // this message, so it has to page or drag like the first.
    case WM_LBUTTONDBLCLK:
        if (st->track == TrackState::Track::None)
            ButtonDown(hwnd, *st, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(hwnd, *st, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
        if (st->track != TrackState::Track::None)
            EndTracking(hwnd, *st);
        return 0;
    case WM_CAPTURECHANGED:
        if (st->track != TrackState::Track::None && reinterpret_cast<HWND>(lParam) != hwnd)
            EndTracking(hwnd, *st);
        return 0;
    case WM_TIMER:
        if (wParam == kRepeatTimer) {
            if (st->track != TrackState::Track::Page) {
                KillTimer(hwnd, kRepeatTimer);
                return 0;
            }
            // Setting the same timer id again replaces the interval, which takes the repeat from
            // 400 ms to 100 ms. The timer also goes on while the thumb covers the pointer, so
            // paging resumes if the pointer moves away.
            if (PageTowardPoint(hwnd, *st) && IsWindow(hwnd))
                SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
        }
        return 0;
    case WM_KEYDOWN:
        if (IsNavigationKey(wParam)) {
            // Set before the move, because the parent may destroy the control during it. It is set
            // even when the position cannot change, so each such key press is still closed by
            // TB_ENDTRACK.
            st->keyMoved = true;
            KeyDown(hwnd, *st, wParam);
        }
        return 0;
    case WM_KEYUP:
        if (IsNavigationKey(wParam) && st->keyMoved) {
            st->keyMoved = false;
            Notify(hwnd, TB_ENDTRACK);
        }
        return 0;
    case WM_MOUSEWHEEL: {
        // Up moves toward the minimum, as a line step per system wheel line.
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        if (notches == 0)
            return 0;
        const UINT code = notches > 0 ? TB_LINEUP : TB_LINEDOWN;
        if (UserMove(hwnd, *st, code, st->pos - notches * kWheelLines * st->line))
            Notify(hwnd, TB_ENDTRACK);
        return 0;
    }
    case TBM_GETPOS:
        return st->pos;
    case TBM_SETPOS:
        // Goes around UserMove on purpose of its contract: a position set by message is clamped
        // but never reported to the parent.
        st->pos = Clamp(*st, static_cast<int>(lParam));
        if (redraw)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case TBM_GETRANGEMIN:
        return st->min;
    case TBM_GETRANGEMAX:
        return st->max;
    case TBM_SETRANGE:
        // Each half is a signed 16-bit number, so 0xFFF6 becomes -10. Limits beyond that size need
        // TBM_SETRANGEMIN and TBM_SETRANGEMAX, which take the full int.
        st->min = static_cast<short>(LOWORD(lParam));
        st->max = static_cast<short>(HIWORD(lParam));
        RangeChanged(hwnd, *st, redraw);
        return 0;
    case TBM_SETRANGEMIN:
        st->min = static_cast<int>(lParam);
        RangeChanged(hwnd, *st, redraw);
        return 0;
    case TBM_SETRANGEMAX:
        st->max = static_cast<int>(lParam);
        RangeChanged(hwnd, *st, redraw);
        return 0;
    case TBM_SETLINESIZE: {
        const int old = st->line;
        st->line = static_cast<int>(lParam);
        return old;
    }
    case TBM_GETLINESIZE:
        return st->line;
    case TBM_SETPAGESIZE: {
        const int old = st->page;
        st->page = static_cast<int>(lParam);
        // From here on range changes leave the page size alone, and no message turns the automatic
        // size back on.
        st->pageSet = true;
        return old;
    }
    case TBM_GETPAGESIZE:
        return st->page;
    case TBM_SETTICFREQ:
        st->ticFreq = static_cast<int>(wParam);
        RecalcAutoTics(hwnd, *st);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case TBM_SETTIC: {
        const int v = static_cast<int>(lParam);
        if (v < st->min || v > st->max)
            return FALSE;
        // Inserted at its sorted place. A value that is already present is stored again and
        // counted again.
        st->tics.insert(std::lower_bound(st->tics.begin(), st->tics.end(), v), v);
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    }
    case TBM_CLEARTICS:
        st->tics.clear();
        if (redraw)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case TBM_GETNUMTICS:
        // The two ends count, as Windows counts them.
        return (Style(hwnd) & TBS_NOTICKS) != 0 ? 0 : static_cast<LRESULT>(st->tics.size()) + 2;
    case TBM_GETTIC:
        // The index is zero-based and covers the stored tics only, not the two ends. wParam is
        // unsigned, so a negative index turns into a huge one and also gives -1.
        if (wParam >= st->tics.size())
            return -1;
        return st->tics[wParam];
    case TBM_GETPTICS:
        // Points into the control's own vector: the caller must not free it, and any message that
        // changes the tics can make it invalid.
        return st->tics.empty() ? 0 : reinterpret_cast<LRESULT>(st->tics.data());
    case TBM_GETTICPOS: {
        if (wParam >= st->tics.size())
            return -1;
        const Layout l = MakeLayout(hwnd, *st);
        return Offset(l, *st, st->tics[wParam]);
    }
    case TBM_SETSEL:
        // Signed 16-bit halves, as in TBM_SETRANGE; the two single-end messages below take a full
        // int.
        st->selStart = static_cast<short>(LOWORD(lParam));
        st->selEnd = static_cast<short>(HIWORD(lParam));
        if (redraw)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case TBM_SETSELSTART:
        st->selStart = static_cast<int>(lParam);
        if (redraw)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case TBM_SETSELEND:
        st->selEnd = static_cast<int>(lParam);
        if (redraw)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case TBM_GETSELSTART:
        return st->selStart;
    case TBM_GETSELEND:
        return st->selEnd;
    case TBM_CLEARSEL:
        st->selStart = st->selEnd = 0;
        if (redraw)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case TBM_GETTHUMBRECT:
        if (lParam != 0)
            *reinterpret_cast<RECT*>(lParam) = ThumbRect(hwnd, *st);
        return 0;
    case TBM_GETCHANNELRECT:
        if (lParam != 0)
            *reinterpret_cast<RECT*>(lParam) = ChannelRect(hwnd, *st);
        return 0;
    case TBM_SETTHUMBLENGTH:
        st->thumbLength = static_cast<int>(wParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case TBM_GETTHUMBLENGTH:
        // Returns the length in use, which differs from the stored one when TBS_FIXEDLENGTH is
        // missing or the length was never set.
        return MakeLayout(hwnd, *st).thumbAcross;
    case TBM_SETBUDDY: {
        // A reference, so the assignment below writes into the state itself; the old handle has to
        // be read first. A null lParam clears the slot, and PlaceBuddy then does nothing.
        HWND& slot = wParam != 0 ? st->buddyLeft : st->buddyRight;
        HWND old = slot;
        slot = reinterpret_cast<HWND>(lParam);
        PlaceBuddy(hwnd, slot, wParam != 0);
        return reinterpret_cast<LRESULT>(old);
    }
    case TBM_GETBUDDY:
        return reinterpret_cast<LRESULT>(wParam != 0 ? st->buddyLeft : st->buddyRight);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void RegisterTrackBarClass()
{
    RegisterControlClass(TRACKBAR_CLASS, &TrackBarProc);
}

}  // namespace user::controls

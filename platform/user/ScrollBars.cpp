/*
 * Keeps range, page, position and arrow state for the scroll bars of each window, draws the bars,
 * and turns mouse presses on them into WM_HSCROLL and WM_VSCROLL requests. The public calls at the
 * end change window bars directly through SetScrollBarState and its siblings, but send SBM_
 * messages for SB_CTL. Drawing and hit testing both go through LayoutScrollBar, so what is seen is
 * what can be pressed. BeginScrollBarTracking starts a press, ScrollBarTrackFilter and a repeat
 * timer carry it on, and EndTracking finishes it; one global record holds the single press in
 * progress. Program code runs inside nearly every notification and may come back here or destroy
 * the window, so state is stored before sending and checked again afterwards.
 */
#include "platform/user/ScrollBars.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timers.h"
#include "platform/user/UserDetail.h"
#include "platform/user/Windows.h"
#include "platform/user/controls/Controls.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

using user::controls::ScrollBarLayout;
using user::controls::ScrollBarPart;

namespace {

// Windows: a first repeat after about 400 ms, then every 50 ms.
constexpr UINT kFirstRepeat = 400;
constexpr UINT kRepeat = 50;
// Far from any id the program picks for its own timers.
constexpr UINT_PTR kRepeatTimer = static_cast<UINT_PTR>(-0x5CB0);
// Both the shortest thumb and the shortest channel that gets one. In a channel of 100 pixels,
// range 0..9999 with page 10 works out to a thumb of 0 pixels and is raised to 8.
constexpr int kMinThumb = 8;

// What the program last set, after Normalise. The position of a running drag is not written here;
// it stays in Tracking until the program sets it.
struct BarState {
    SCROLLINFO info{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
    UINT disabled = ESB_ENABLE_BOTH;
};

// Indexed directly by the SB_ constant, so nBar must have passed ValidBar: SB_BOTH would index
// past the end.
struct WindowBars {
    BarState bars[3];   // SB_HORZ, SB_VERT, SB_CTL
};

// One mouse press on a bar, from button down to release. A null hwnd means that nothing is held.
struct Tracking {
    HWND hwnd = nullptr;
    int nBar = SB_VERT;
    ScrollBarPart part = ScrollBarPart::None;
    bool over = false;      // the pointer is on the held arrow or page part
    POINT last{};           // screen
    int grab = 0;           // thumb: pointer minus thumb start along the bar
    // The dragged position in full 32 bits, which GetScrollBarState reports for SIF_TRACKPOS.
    int trackPos = 0;
    bool firstRepeat = true;
};

Tracking g_track;
// The drag just released, while its SB_THUMBPOSITION is being handled
// (SIF_TRACKPOS still reads the dragged position).
Tracking g_released;

std::map<HWND, WindowBars>& Store()
{
    static std::map<HWND, WindowBars> store;
    // Registered once, on the first use of the store. BeginScrollBarTracking reads the store
    // before it fills g_track, so the listener is in place before any press can be recorded.
    static const bool listening = [] {
        user::detail::AddDestroyListener([](HWND hwnd) {
            // References returned by Bar and pointers from FindBar die here, so they must not be
            // used after a call that may destroy the window.
            store.erase(hwnd);
            if (g_track.hwnd == hwnd)
                g_track = Tracking{};
        });
        return true;
    }();
    (void)listening;
    return store;
}

// The window bars start with the range 0..100, a SCROLLBAR control empty.
BarState& Bar(HWND hwnd, int nBar)
{
    // Creates the entry on first use. It holds all three bars, so after one of them is set FindBar
    // finds the other two as well, at their starting values.
    auto [it, added] = Store().try_emplace(hwnd);
    if (added) {
        it->second.bars[SB_HORZ].info.nMax = 100;
        it->second.bars[SB_VERT].info.nMax = 100;
    }
    return it->second.bars[nBar];
}

// Looks without creating, so that reading or drawing a bar leaves no entry behind. Null means
// nothing was ever set for this window.
const BarState* FindBar(HWND hwnd, int nBar)
{
    auto it = Store().find(hwnd);
    return it != Store().end() ? &it->second.bars[nBar] : nullptr;
}

int MaxPos(const SCROLLINFO& s)
{
    return s.nMax - std::max(static_cast<int>(s.nPage) - 1, 0);
}

// False once the page covers the whole range: 0..100 with page 101 gives MaxPos 0, which is not
// above nMin.
bool Scrollable(const SCROLLINFO& s)
{
    return MaxPos(s) > s.nMin;
}

// Restores the rules the layout arithmetic relies on: nMax not below nMin, page not longer than
// the range, position within nMin..MaxPos. The page is cut before the position because MaxPos
// depends on it. Range 0..100 with page 500 and position 40 ends as page 101 and position 0.
void Normalise(SCROLLINFO& s)
{
    if (s.nMax < s.nMin)
        s.nMax = s.nMin;
    // Counted in 64 bits, as a range from a large negative to a large positive number overflows an
    // int.
    const std::int64_t span = static_cast<std::int64_t>(s.nMax) - s.nMin + 1;
    if (static_cast<std::int64_t>(s.nPage) > span)
        s.nPage = static_cast<UINT>(span);
    s.nPos = std::clamp(s.nPos, s.nMin, std::max(MaxPos(s), s.nMin));
}

DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// Goes by the window style, not by the store. An SB_CTL bar is the window itself and therefore
// counts as present.
bool HasBar(HWND hwnd, int nBar)
{
    const DWORD style = StyleOf(hwnd);
    return nBar == SB_VERT ? (style & WS_VSCROLL) != 0 : nBar == SB_HORZ ? (style & WS_HSCROLL) != 0 : true;
}

bool IsVertical(HWND hwnd, int nBar)
{
    return nBar == SB_VERT || (nBar == SB_CTL && (StyleOf(hwnd) & SBS_VERT) != 0);
}

RECT ClientOnScreen(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    POINT o{0, 0};
    ClientToScreen(hwnd, &o);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height to add
    // to the origin.
    return RECT{o.x, o.y, o.x + r.right, o.y + r.bottom};
}

// Where a bar lies on the screen (empty when the window shows no such bar).
RECT BarOnScreen(HWND hwnd, int nBar)
{
    const RECT c = ClientOnScreen(hwnd);
    if (nBar == SB_CTL)
        return c;
    if (!HasBar(hwnd, nBar))
        return RECT{};
    // Window bars lie just outside the client area. With the client at 100..300 across and a bar
    // 16 wide, the vertical bar takes 300..316.
    if (nBar == SB_VERT)
        return RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
    return RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

int Along(POINT p, bool vertical) { return vertical ? p.y : p.x; }
int Start(const RECT& r, bool vertical) { return vertical ? r.top : r.left; }
int Length(const RECT& r, bool vertical) { return vertical ? r.bottom - r.top : r.right - r.left; }

// What the bar shows: the thumb at the tracked position while it is dragged.
SCROLLINFO ShownInfo(HWND hwnd, int nBar)
{
    SCROLLINFO s{};
    if (const BarState* b = FindBar(hwnd, nBar))
        s = b->info;
    else if (nBar != SB_CTL)
        s.nMax = 100;
    // Only the shown position is replaced, so a program that ignores SB_THUMBTRACK still sees the
    // thumb follow the pointer, and the stored position shows again when the drag ends.
    if (g_track.hwnd == hwnd && g_track.nBar == nBar && g_track.part == ScrollBarPart::Thumb)
        s.nPos = g_track.trackPos;
    return s;
}

// A bar without an entry counts as having both arrows enabled. One disabled arrow still leaves the
// rest of the bar usable.
bool BarTakesInput(HWND hwnd, int nBar)
{
    const BarState* b = FindBar(hwnd, nBar);
    const UINT disabled = b != nullptr ? b->disabled : 0;
    return IsWindowEnabled(hwnd) && disabled != ESB_DISABLE_BOTH;
}

ScrollBarLayout LayoutOnScreen(HWND hwnd, int nBar)
{
    const SCROLLINFO s = ShownInfo(hwnd, nBar);
    return user::controls::LayoutScrollBar(BarOnScreen(hwnd, nBar), IsVertical(hwnd, nBar), s,
                                           BarTakesInput(hwnd, nBar) && Scrollable(s));
}

// The part to draw as pushed in. A held thumb is not drawn that way, and an arrow or page area
// pops out while the pointer is off it.
ScrollBarPart PressedPart(HWND hwnd, int nBar)
{
    if (g_track.hwnd != hwnd || g_track.nBar != nBar || g_track.part == ScrollBarPart::Thumb || !g_track.over)
        return ScrollBarPart::None;
    return g_track.part;
}

RECT Offset(RECT r, int dx, int dy)
{
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

void DrawWindowBar(HWND hwnd, CDC& dc, int nBar, POINT windowOrigin)
{
    // Bars are computed in screen coordinates, while a window DC has its origin at the window's
    // top left corner.
    const RECT bar = Offset(BarOnScreen(hwnd, nBar), -windowOrigin.x, -windowOrigin.y);
    if (bar.right <= bar.left || bar.bottom <= bar.top)
        return;
    const BarState* b = FindBar(hwnd, nBar);
    user::controls::DrawScrollBar(dc, bar, nBar == SB_VERT, ShownInfo(hwnd, nBar), b != nullptr ? b->disabled : 0,
                                  IsWindowEnabled(hwnd) != FALSE, PressedPart(hwnd, nBar));
}

void Redraw(HWND hwnd, int nBar)
{
    if (!IsWindow(hwnd))
        return;
    // A control is repainted through its own WM_PAINT; the bars of a window are drawn at once into
    // its window DC.
    if (nBar == SB_CTL) {
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    if (!HasBar(hwnd, nBar) || !IsWindowVisible(hwnd))
        return;
    RECT wr{};
    GetWindowRect(hwnd, &wr);
    HDC hdc = GetWindowDC(hwnd);
    if (hdc == nullptr)
        return;
    CDC dc;
    dc.Attach(hdc);
    DrawWindowBar(hwnd, dc, nBar, POINT{wr.left, wr.top});
    // The handle came from GetWindowDC, so it is taken back from the CDC and given to ReleaseDC
    // instead of being left to the destructor.
    dc.Detach();
    ReleaseDC(hwnd, hdc);
}

// Window bars notify their own window with lParam 0, a control notifies its parent and passes its
// handle. The handler may end the press or destroy the window, so callers recheck before going on.
void Notify(HWND hwnd, int nBar, UINT code, int pos)
{
    const UINT message = IsVertical(hwnd, nBar) ? WM_VSCROLL : WM_HSCROLL;
    // The message carries only the low 16 bits of the position: 70000 arrives as 4464. Handlers
    // with longer ranges have to ask for SIF_TRACKPOS.
    const WPARAM wp = MAKEWPARAM(code, static_cast<WORD>(pos));
    if (nBar == SB_CTL) {
        if (HWND parent = GetParent(hwnd))
            SendMessage(parent, message, wp, reinterpret_cast<LPARAM>(hwnd));
    } else {
        SendMessage(hwnd, message, wp, 0);
    }
}

// The same codes serve horizontal bars, where SB_LINELEFT equals SB_LINEUP and so on. The thumb
// has no request here, as its messages carry a position.
UINT RequestFor(ScrollBarPart part)
{
    switch (part) {
    case ScrollBarPart::LineUp: return SB_LINEUP;
    case ScrollBarPart::PageUp: return SB_PAGEUP;
    case ScrollBarPart::PageDown: return SB_PAGEDOWN;
    case ScrollBarPart::LineDown: return SB_LINEDOWN;
    default: return SB_ENDSCROLL;
    }
}

// The part under the pointer is the held one (pages move with the thumb).
bool OverHeldPart()
{
    // The layout is computed anew on each call. When paging brings the thumb under the pointer,
    // the hit becomes Thumb, no longer matches the held page area, and the repeats stop by
    // themselves.
    return user::controls::HitTestScrollBar(LayoutOnScreen(g_track.hwnd, g_track.nBar), g_track.last) ==
           g_track.part;
}

// Ends the press, if there is one. With notify false the program hears nothing, which
// ShowScrollBar uses when the bar itself is going away.
void EndTracking(bool notify)
{
    const Tracking t = g_track;
    if (t.hwnd == nullptr)
        return;
    // Cleared before anything else is called, so that code reached from ReleaseCapture or the
    // notifications finds no press and cannot end it twice.
    g_track = Tracking{};
    KillTimer(t.hwnd, kRepeatTimer);
    if (GetCapture() == t.hwnd)
        ReleaseCapture();
    Redraw(t.hwnd, t.nBar);
    if (!notify || !IsWindow(t.hwnd))
        return;
    if (t.part == ScrollBarPart::Thumb) {
        // g_track is already empty here, so the final position is kept in g_released for handlers
        // that read SIF_TRACKPOS instead of the 16 bits in the message.
        g_released = t;
        Notify(t.hwnd, t.nBar, SB_THUMBPOSITION, t.trackPos);
        g_released = Tracking{};
        if (!IsWindow(t.hwnd))
            return;
    }
    // SB_ENDSCROLL comes last after every kind of press, and follows SB_THUMBPOSITION after a
    // drag.
    Notify(t.hwnd, t.nBar, SB_ENDSCROLL, 0);
}

void RepeatProc(HWND hwnd, UINT, UINT_PTR, DWORD)
{
    // Without the capture the button release may never arrive, so a lost capture ends the press
    // here even when no further mouse message comes.
    if (g_track.hwnd != hwnd || GetCapture() != hwnd) {
        KillTimer(hwnd, kRepeatTimer);
        if (g_track.hwnd == hwnd)
            EndTracking(true);
        return;
    }
    if (g_track.firstRepeat) {
        g_track.firstRepeat = false;
        // Setting a timer with the same window and id replaces the running one, which changes the
        // long first pause to the short interval.
        SetTimer(hwnd, kRepeatTimer, kRepeat, &RepeatProc);
    }
    const bool over = OverHeldPart();
    if (over != g_track.over) {
        g_track.over = over;
        Redraw(hwnd, g_track.nBar);
    }
    // While the pointer is off the held part the timer keeps running but sends nothing, so
    // scrolling resumes when it returns. The request goes last because its handler may end the
    // press.
    if (over)
        Notify(hwnd, g_track.nBar, RequestFor(g_track.part), 0);
}

// Arrows and page areas only note whether the pointer is still on them; their requests come from
// the timer. For the thumb, the pointer is turned into a position.
void TrackMove(POINT screen)
{
    g_track.last = screen;
    const HWND hwnd = g_track.hwnd;
    const int nBar = g_track.nBar;
    if (g_track.part != ScrollBarPart::Thumb) {
        const bool over = OverHeldPart();
        if (over != g_track.over) {
            g_track.over = over;
            Redraw(hwnd, nBar);
        }
        return;
    }
    const bool vertical = IsVertical(hwnd, nBar);
    const SCROLLINFO s = ShownInfo(hwnd, nBar);
    const ScrollBarLayout l = LayoutOnScreen(hwnd, nBar);
    const int channelStart = Start(l.pageUp, vertical);
    // The two page areas together are the channel without the thumb, which is the distance the
    // thumb can move.
    const int travel = Length(l.pageUp, vertical) + Length(l.pageDown, vertical);
    const int offset = std::clamp(Along(screen, vertical) - g_track.grab - channelStart, 0, std::max(travel, 0));
    int pos = s.nMin;
    if (travel > 0) {
        const std::int64_t span = static_cast<std::int64_t>(MaxPos(s)) - s.nMin;
        // The inverse of the offset in LayoutScrollBar, rounded to nearest. With positions 0..91,
        // travel 152 and offset 77 it gives (91 * 77 + 76) / 152 = 46.
        pos = static_cast<int>(s.nMin + (span * offset + travel / 2) / travel);
    }
    // Moves within one position send nothing, and so the extra call at button release does not
    // repeat the last SB_THUMBTRACK.
    if (pos == g_track.trackPos)
        return;
    // Stored before the redraw and the message, as both the drawing and a handler asking for
    // SIF_TRACKPOS read it.
    g_track.trackPos = pos;
    Redraw(hwnd, nBar);
    Notify(hwnd, nBar, SB_THUMBTRACK, pos);
}

// Shows, hides, enables or disables a bar after its range or page changed; a change of position
// alone leaves that as it is. A bar with nothing to scroll is hidden, or with SIF_DISABLENOSCROLL
// kept on view and disabled.
void ApplyShowRules(HWND hwnd, int nBar, UINT mask)
{
    BarState& b = Bar(hwnd, nBar);
    if ((mask & (SIF_RANGE | SIF_PAGE)) == 0)
        return;
    const bool scrollable = Scrollable(b.info);
    const bool keep = (mask & SIF_DISABLENOSCROLL) != 0;
    // Only a fully disabled bar is enabled again; a single arrow the program disabled stays so.
    if (scrollable && b.disabled == ESB_DISABLE_BOTH)
        b.disabled = ESB_ENABLE_BOTH;
    else if (!scrollable && keep)
        b.disabled = ESB_DISABLE_BOTH;
    if (nBar == SB_CTL)
        return;
    if (scrollable || keep) {
        if (!HasBar(hwnd, nBar))
            ShowScrollBar(hwnd, nBar, TRUE);
    } else if (HasBar(hwnd, nBar)) {
        ShowScrollBar(hwnd, nBar, FALSE);
    }
}

bool ValidBar(int nBar)
{
    return nBar == SB_HORZ || nBar == SB_VERT || nBar == SB_CTL;
}

}  // namespace

// ============================================================ shared pieces

namespace user::controls {

ScrollBarLayout LayoutScrollBar(const RECT& bar, bool vertical, const SCROLLINFO& info, bool scrollable)
{
    ScrollBarLayout l;
    const int len = Length(bar, vertical);
    const int start = Start(bar, vertical);
    // Arrows shrink on a short bar so that they never overlap: a length of 20 gives at most 10
    // each and no channel.
    const int arrow = std::min(GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL), len / 2);
    auto span = [&](int from, int to) {
        return vertical ? RECT{bar.left, from, bar.right, to} : RECT{from, bar.top, to, bar.bottom};
    };
    l.lineUp = span(start, start + arrow);
    l.lineDown = span(start + len - arrow, start + len);
    const int channelStart = start + arrow;
    const int channel = std::max(len - 2 * arrow, 0);
    // Without a thumb the whole channel is given to pageUp and pageDown is empty. DrawScrollBar
    // then still fills the channel, while HitTestScrollBar ignores it.
    l.pageUp = span(channelStart, channelStart + channel);
    l.pageDown = span(channelStart + channel, channelStart + channel);
    // Also guards the clamp below, which needs a channel no shorter than kMinThumb.
    if (!scrollable || channel < kMinThumb)
        return l;
    const std::int64_t range = static_cast<std::int64_t>(info.nMax) - info.nMin + 1;
    // The thumb takes the page's share of the channel; page 0 means the program gave none, and the
    // system size is used. A bar of 200 with arrows of 16 has a channel of 168, so page 10 of
    // range 0..100 gives 168 * 10 / 101 = 16.
    int thumb = info.nPage != 0 ? static_cast<int>(channel * static_cast<std::int64_t>(info.nPage) / range)
                                : GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    thumb = std::clamp(thumb, kMinThumb, channel);
    const std::int64_t steps = static_cast<std::int64_t>(MaxPos(info)) - info.nMin;
    const int travel = channel - thumb;
    // Adding steps / 2 rounds to nearest. In the same bar travel is 152 and steps 91, so position
    // 46 gives (152 * 46 + 45) / 91 = 77 and the thumb starts at 16 + 77 = 93.
    const int offset =
        steps > 0 ? static_cast<int>((travel * (static_cast<std::int64_t>(info.nPos) - info.nMin) + steps / 2) / steps)
                  : 0;
    const int thumbStart = channelStart + std::clamp(offset, 0, travel);
    l.hasThumb = true;
    l.pageUp = span(channelStart, thumbStart);
    l.thumb = span(thumbStart, thumbStart + thumb);
    l.pageDown = span(thumbStart + thumb, channelStart + channel);
    return l;
}

// Right and bottom edges are exclusive, so the pixel where two parts meet belongs to the later
// one.
ScrollBarPart HitTestScrollBar(const ScrollBarLayout& l, POINT p)
{
    auto in = [&](const RECT& r) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; };
    if (in(l.lineUp))
        return ScrollBarPart::LineUp;
    if (in(l.lineDown))
        return ScrollBarPart::LineDown;
    if (!l.hasThumb)
        return ScrollBarPart::None;
    if (in(l.thumb))
        return ScrollBarPart::Thumb;
    if (in(l.pageUp))
        return ScrollBarPart::PageUp;
    if (in(l.pageDown))
        return ScrollBarPart::PageDown;
    return ScrollBarPart::None;
}

void DrawScrollBar(CDC& dc, const RECT& bar, bool vertical, const SCROLLINFO& info, UINT disabledArrows,
                   bool enabled, ScrollBarPart pressed)
{
    const bool takesInput = enabled && disabledArrows != ESB_DISABLE_BOTH;
    // The same condition as in LayoutOnScreen, so the thumb is drawn exactly when it can be
    // grabbed.
    const ScrollBarLayout l = LayoutScrollBar(bar, vertical, info, takesInput && Scrollable(info));
    // The classic channel: a checkerboard of face and highlight.
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
    std::uint32_t tile[64];
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const COLORREF c = ((x + y) & 1) != 0 ? face : light;
            // A COLORREF has red in its lowest byte and the 32-bit bitmap has blue there, so the
            // channels are swapped and full alpha is added.
            tile[y * 8 + x] = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    }
    CBitmap pattern;
    pattern.CreateBitmap(8, 8, 1, 32, tile);
    CBrush dither;
    dither.CreatePatternBrush(&pattern);
    auto fill = [&](const RECT& r, bool down) {
        if (r.right <= r.left || r.bottom <= r.top)
            return;
        if (down)
            dc.FillSolidRect(&r, GetSysColor(COLOR_3DDKSHADOW));
        else
            dc.FillRect(&r, &dither);
    };
    fill(l.pageUp, pressed == ScrollBarPart::PageUp);
    fill(l.pageDown, pressed == ScrollBarPart::PageDown);
    if (l.hasThumb) {
        dc.FillSolidRect(&l.thumb, face);
        DrawRaisedEdge(dc, l.thumb);
    }
    // Each arrow follows its own flag. A bar that has no thumb can still show both arrows as
    // enabled.
    const bool upOn = enabled && (disabledArrows & ESB_DISABLE_UP) == 0;
    const bool downOn = enabled && (disabledArrows & ESB_DISABLE_DOWN) == 0;
    if (l.lineUp.right > l.lineUp.left && l.lineUp.bottom > l.lineUp.top)
        DrawArrowButton(dc, l.lineUp, vertical ? ArrowDirection::Up : ArrowDirection::Left,
                        pressed == ScrollBarPart::LineUp, upOn);
    if (l.lineDown.right > l.lineDown.left && l.lineDown.bottom > l.lineDown.top)
        DrawArrowButton(dc, l.lineDown, vertical ? ArrowDirection::Down : ArrowDirection::Right,
                        pressed == ScrollBarPart::LineDown, downOn);
}

void DrawWindowScrollBars(HWND hwnd, CDC& windowDc)
{
    RECT wr{};
    GetWindowRect(hwnd, &wr);
    const POINT origin{wr.left, wr.top};
    DrawWindowBar(hwnd, windowDc, SB_VERT, origin);
    DrawWindowBar(hwnd, windowDc, SB_HORZ, origin);
    // With both bars on view, neither covers the square where they would meet, so it is filled
    // with the face colour.
    if (HasBar(hwnd, SB_VERT) && HasBar(hwnd, SB_HORZ)) {
        const RECT c = Offset(ClientOnScreen(hwnd), -origin.x, -origin.y);
        const RECT corner{c.right, c.bottom, c.right + GetSystemMetrics(SM_CXVSCROLL),
                          c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
        windowDc.FillSolidRect(&corner, GetSysColor(COLOR_3DFACE));
    }
}

// Takes over only the fields named in fMask and returns the position as stored after limiting.
// Position 95 with range 0..100 and page 10 is stored and returned as 91.
int SetScrollBarState(HWND hwnd, int nBar, const SCROLLINFO& in, BOOL redraw)
{
    if (!IsWindow(hwnd) || !ValidBar(nBar))
        return 0;
    BarState& b = Bar(hwnd, nBar);
    if ((in.fMask & SIF_RANGE) != 0) {
        b.info.nMin = in.nMin;
        b.info.nMax = in.nMax;
    }
    if ((in.fMask & SIF_PAGE) != 0)
        b.info.nPage = in.nPage;
    if ((in.fMask & SIF_POS) != 0)
        b.info.nPos = in.nPos;
    // Done after all fields are in, so a position passed together with a new range is limited by
    // the new range and not the old one.
    Normalise(b.info);
    // Copied now because a handler run by ApplyShowRules may change the position or destroy the
    // window, leaving b dangling.
    const int pos = b.info.nPos;
    // Showing or hiding a bar resizes the client; WM_SIZE may come back here.
    ApplyShowRules(hwnd, nBar, in.fMask);
    if (redraw)
        Redraw(hwnd, nBar);
    return pos;
}

bool GetScrollBarState(HWND hwnd, int nBar, SCROLLINFO* info)
{
    if (info == nullptr || !IsWindow(hwnd) || !ValidBar(nBar))
        return false;
    const BarState* b = FindBar(hwnd, nBar);
    // A hidden bar still answers if the window has an entry; failure means neither an entry nor a
    // visible bar.
    if (b == nullptr && !HasBar(hwnd, nBar))
        return false;
    SCROLLINFO s{};
    if (b != nullptr)
        s = b->info;
    else if (nBar != SB_CTL)
        s.nMax = 100;
    if ((info->fMask & SIF_RANGE) != 0) {
        info->nMin = s.nMin;
        info->nMax = s.nMax;
    }
    if ((info->fMask & SIF_PAGE) != 0)
        info->nPage = s.nPage;
    if ((info->fMask & SIF_POS) != 0)
        info->nPos = s.nPos;
    if ((info->fMask & SIF_TRACKPOS) != 0) {
        auto dragging = [&](const Tracking& t) {
            return t.hwnd == hwnd && t.nBar == nBar && t.part == ScrollBarPart::Thumb;
        };
        // A running drag comes first, then one whose SB_THUMBPOSITION is being handled; otherwise
        // the stored position serves.
        info->nTrackPos = dragging(g_track) ? g_track.trackPos : dragging(g_released) ? g_released.trackPos : s.nPos;
    }
    return true;
}

// Returns true only when the state changed, which EnableScrollBar passes on as its result. Bits
// other than the two arrow flags are dropped.
bool SetScrollBarArrows(HWND hwnd, int nBar, UINT disabledArrows)
{
    if (!IsWindow(hwnd) || !ValidBar(nBar))
        return false;
    BarState& b = Bar(hwnd, nBar);
    const UINT wanted = disabledArrows & ESB_DISABLE_BOTH;
    if (b.disabled == wanted)
        return false;
    b.disabled = wanted;
    Redraw(hwnd, nBar);
    return true;
}

UINT ScrollBarArrows(HWND hwnd, int nBar)
{
    const BarState* b = ValidBar(nBar) ? FindBar(hwnd, nBar) : nullptr;
    return b != nullptr ? b->disabled : ESB_ENABLE_BOTH;
}

// Returns true when it took the press. False means the bar is disabled, or the point lies on no
// part or on a disabled arrow.
bool BeginScrollBarTracking(HWND hwnd, int nBar, POINT screen)
{
    if (!IsWindow(hwnd) || !ValidBar(nBar) || !BarTakesInput(hwnd, nBar))
        return false;
    // The record holds one press only, so an older one is finished with its notifications first.
    if (g_track.hwnd != nullptr)
        EndTracking(true);
    const ScrollBarLayout l = LayoutOnScreen(hwnd, nBar);
    const ScrollBarPart part = HitTestScrollBar(l, screen);
    const UINT disabled = ScrollBarArrows(hwnd, nBar);
    if (part == ScrollBarPart::None || (part == ScrollBarPart::LineUp && (disabled & ESB_DISABLE_UP) != 0) ||
        (part == ScrollBarPart::LineDown && (disabled & ESB_DISABLE_DOWN) != 0))
        return false;
    const bool vertical = IsVertical(hwnd, nBar);
    Tracking t;
    t.hwnd = hwnd;
    t.nBar = nBar;
    t.part = part;
    t.last = screen;
    t.over = true;
    t.trackPos = ShownInfo(hwnd, nBar).nPos;
    // Keeps the thumb from jumping to the pointer: pressed at 100 with the thumb starting at 93,
    // the 7 is subtracted on every move. Only drags use it.
    t.grab = Along(screen, vertical) - Start(l.thumb, vertical);
    // The press lives only as long as this window has the capture; RepeatProc and
    // ScrollBarTrackFilter end it otherwise.
    SetCapture(hwnd);
    g_track = t;
    Redraw(hwnd, nBar);
    // Windows' order: the first request at the press, repeats after a pause.
    if (part == ScrollBarPart::Thumb) {
        Notify(hwnd, nBar, SB_THUMBTRACK, t.trackPos);
        return true;
    }
    Notify(hwnd, nBar, RequestFor(part), 0);
    // The handler may already have ended the press or destroyed the window, in which case no timer
    // may start.
    if (g_track.hwnd == hwnd)
        SetTimer(hwnd, kRepeatTimer, kFirstRepeat, &RepeatProc);
    return true;
}

// Unlike PressedPart, this also reports a dragged thumb.
ScrollBarPart TrackedScrollBarPart(HWND hwnd, int nBar)
{
    if (g_track.hwnd == hwnd && g_track.nBar == nBar && g_track.part == ScrollBarPart::Thumb)
        return ScrollBarPart::Thumb;
    return PressedPart(hwnd, nBar);
}

}  // namespace user::controls

namespace user::detail {

// Returns true for mouse messages that belong to the press, including the buttons it ignores, and
// false for everything else.
bool ScrollBarTrackFilter(const MSG& msg)
{
    if (g_track.hwnd == nullptr || msg.hwnd != g_track.hwnd)
        return false;
    const bool clientMouse = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
    const bool ncMouse = msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCRBUTTONUP;
    if (!clientMouse && !ncMouse)
        return false;
    if (GetCapture() != g_track.hwnd) {
        // Someone took the mouse away: the press is over.
        EndTracking(true);
        return false;
    }
    // Client mouse messages carry client coordinates and are converted; non-client ones are
    // already in screen coordinates.
    POINT screen{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    if (clientMouse)
        ClientToScreen(msg.hwnd, &screen);
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        TrackMove(screen);
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        // The release point counts as a last move, so the final position is right even if no move
        // message preceded it. If the handler ended the press, EndTracking finds nothing to do.
        TrackMove(screen);
        EndTracking(true);
        break;
    default:
        break;   // other buttons and the wheel wait until the press ends
    }
    return true;
}

}  // namespace user::detail

// ============================================================ the calls

int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO info, BOOL redraw)
{
    if (info == nullptr)
        return 0;
    // A control is asked by message, so its own window procedure decides what happens; window bars
    // go straight to the store.
    if (nBar == SB_CTL)
        return static_cast<int>(SendMessage(hwnd, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw),
                                            reinterpret_cast<LPARAM>(info)));
    return user::controls::SetScrollBarState(hwnd, nBar, *info, redraw);
}

BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO info)
{
    if (info == nullptr)
        return FALSE;
    if (nBar == SB_CTL)
        return SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)) != 0 ? TRUE : FALSE;
    return user::controls::GetScrollBarState(hwnd, nBar, info) ? TRUE : FALSE;
}

int SetScrollPos(HWND hwnd, int nBar, int pos, BOOL redraw)
{
    if (nBar == SB_CTL)
        return static_cast<int>(SendMessage(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), static_cast<LPARAM>(redraw)));
    // Read before the change, since SetScrollBarState returns the new position and this call has
    // to return the old one.
    const int old = GetScrollPos(hwnd, nBar);
    SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, pos, 0};
    user::controls::SetScrollBarState(hwnd, nBar, si, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int nBar)
{
    if (nBar == SB_CTL)
        return static_cast<int>(SendMessage(hwnd, SBM_GETPOS, 0, 0));
    SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, 0, 0};
    return user::controls::GetScrollBarState(hwnd, nBar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int nBar, int minPos, int maxPos, BOOL redraw)
{
    if (nBar == SB_CTL) {
        SendMessage(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minPos),
                    static_cast<LPARAM>(maxPos));
        return IsWindow(hwnd);
    }
    if (!IsWindow(hwnd))
        return FALSE;
    // Page and position are kept but limited to the new range. An empty range such as 0..0 hides
    // the bar, as SIF_RANGE triggers ApplyShowRules.
    SCROLLINFO si{sizeof(si), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    user::controls::SetScrollBarState(hwnd, nBar, si, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int nBar, LPINT minPos, LPINT maxPos)
{
    if (minPos == nullptr || maxPos == nullptr)
        return FALSE;
    *minPos = 0;
    *maxPos = 0;
    if (nBar == SB_CTL) {
        SendMessage(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(minPos), reinterpret_cast<LPARAM>(maxPos));
        return IsWindow(hwnd);
    }
    SCROLLINFO si{sizeof(si), SIF_RANGE, 0, 0, 0, 0, 0};
    if (!user::controls::GetScrollBarState(hwnd, nBar, &si))
        return FALSE;
    *minPos = si.nMin;
    *maxPos = si.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int nBar, BOOL show)
{
    if (!IsWindow(hwnd))
        return FALSE;
    if (nBar == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    DWORD bits = 0;
    if (nBar == SB_HORZ || nBar == SB_BOTH)
        bits |= WS_HSCROLL;
    if (nBar == SB_VERT || nBar == SB_BOTH)
        bits |= WS_VSCROLL;
    if (bits == 0)
        return FALSE;
    const DWORD style = StyleOf(hwnd);
    const DWORD wanted = show ? (style | bits) : (style & ~bits);
    // Nothing to change means no frame update and so no WM_SIZE, which also stops a size handler
    // that sets the bars again from looping.
    if (wanted == style)
        return TRUE;
    const DWORD trackedBit = g_track.nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    // A bar about to vanish cannot stay held. The press ends before the style bit is cleared, and
    // without telling the program.
    if (!show && g_track.hwnd == hwnd && g_track.nBar != SB_CTL && (bits & trackedBit) != 0)
        EndTracking(false);
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
    // SWP_FRAMECHANGED makes the window recompute its client area, which gains or loses the strip
    // the bar occupies.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT nBar, UINT arrows)
{
    if (nBar == SB_CTL)
        return SendMessage(hwnd, SBM_ENABLE_ARROWS, static_cast<WPARAM>(arrows), 0) != 0 ? TRUE : FALSE;
    bool changed = false;
    if (nBar == SB_HORZ || nBar == SB_BOTH)
        changed = user::controls::SetScrollBarArrows(hwnd, SB_HORZ, arrows) || changed;
    // The call stands before the || so that it runs even when the horizontal bar has already
    // changed.
    if (nBar == SB_VERT || nBar == SB_BOTH)
        changed = user::controls::SetScrollBarArrows(hwnd, SB_VERT, arrows) || changed;
    return changed ? TRUE : FALSE;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect)
{
    // Without a rectangle the children move with the contents.
    const UINT flags = SW_INVALIDATE | SW_ERASE | (scrollRect == nullptr ? SW_SCROLLCHILDREN : 0u);
    // An empty scroll returns NULLREGION, which is not ERROR, and so counts as success.
    return ScrollWindowEx(hwnd, dx, dy, scrollRect, clipRect, nullptr, nullptr, flags) != ERROR ? TRUE : FALSE;
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect, HRGN update,
                   LPRECT updateRect, UINT flags)
{
    if (!IsWindow(hwnd))
        return ERROR;
    RECT r{};
    GetClientRect(hwnd, &r);
    if (scrollRect != nullptr)
        r = *scrollRect;
    if (clipRect != nullptr) {
        r.left = std::max(r.left, clipRect->left);
        r.top = std::max(r.top, clipRect->top);
        r.right = std::min(r.right, clipRect->right);
        r.bottom = std::min(r.bottom, clipRect->bottom);
    }
    // A zero distance counts as empty too, so nothing is repainted for it.
    const bool empty = r.right <= r.left || r.bottom <= r.top || (dx == 0 && dy == 0);
    // Children are chosen by scrollRect alone; clipRect limits the repainting but not which of
    // them move.
    if ((flags & SW_SCROLLCHILDREN) != 0 && (dx != 0 || dy != 0)) {
        // Collected before any is moved, because SetWindowPos runs handlers that may reorder or
        // destroy siblings while the list is walked.
        std::vector<HWND> children;
        for (HWND c = GetWindow(hwnd, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
            children.push_back(c);
        for (HWND c : children) {
            if (!IsWindow(c))
                continue;
            RECT cr{};
            GetWindowRect(c, &cr);
            // Child positions are relative to the parent's client area, so the screen rectangle is
            // mapped before dx and dy are added.
            MapWindowPoints(nullptr, hwnd, reinterpret_cast<LPPOINT>(&cr), 2);
            const bool meets = scrollRect == nullptr || (cr.left < scrollRect->right && cr.right > scrollRect->left &&
                                                         cr.top < scrollRect->bottom && cr.bottom > scrollRect->top);
            if (meets)
                SetWindowPos(c, nullptr, cr.left + dx, cr.top + dy, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // The pixels are not moved: the whole scrolled rectangle is repainted,
    // which is what the uncovered part alone would need and more.
    const RECT out = empty ? RECT{} : r;
    if (!empty)
        InvalidateRect(hwnd, &out, (flags & SW_ERASE) != 0 ? TRUE : FALSE);
    if (updateRect != nullptr)
        *updateRect = out;
    if (update != nullptr)
        CRgn::FromHandle(update)->SetRectRgn(&out);
    return empty ? NULLREGION : SIMPLEREGION;
}

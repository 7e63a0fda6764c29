// Scroll bars: the window's own bars and the SCROLLBAR control, driven by
// the mouse and keys on the headless display with the manual clock, the
// requests read at the window that gets them.

#include "platform/user/ScrollBars.h"

#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/PngPixels.h"
#include "tests/support/HeadlessControlsTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::RecordingParent;

constexpr DWORD kPopup = WS_POPUP | WS_VISIBLE;
constexpr DWORD kTabStop = WS_TABSTOP;

SCROLLINFO Info(HWND hwnd, int nBar)
{
    SCROLLINFO si{sizeof(si), SIF_ALL, -1, -1, 0, -1, -1};
    EXPECT_TRUE(GetScrollInfo(hwnd, nBar, &si));
    return si;
}

void SetInfo(HWND hwnd, int nBar, int nMin, int nMax, UINT nPage, int nPos, UINT extra = 0)
{
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS | extra, nMin, nMax, nPage, nPos, 0};
    SetScrollInfo(hwnd, nBar, &si, TRUE);
}

RECT ClientOnScreen(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<LPPOINT>(&r), 2);
    return r;
}

// A window that scrolls as programs do: each request moves the position,
// the thumb follows the drag.
void ScrollLikeAProgram(RecordingParent& p)
{
    p.hook = [&p](UINT message, WPARAM wParam, LPARAM lParam, bool&) -> LRESULT {
        if (message != WM_VSCROLL && message != WM_HSCROLL)
            return 0;
        const HWND target = lParam != 0 ? reinterpret_cast<HWND>(lParam) : p.hwnd;
        const int nBar = lParam != 0 ? SB_CTL : (message == WM_VSCROLL ? SB_VERT : SB_HORZ);
        const SCROLLINFO si = Info(target, nBar);
        int pos = si.nPos;
        switch (LOWORD(wParam)) {
        case SB_LINEUP: pos -= 1; break;
        case SB_LINEDOWN: pos += 1; break;
        case SB_PAGEUP: pos -= static_cast<int>(si.nPage); break;
        case SB_PAGEDOWN: pos += static_cast<int>(si.nPage); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: pos = si.nTrackPos; break;
        case SB_TOP: pos = si.nMin; break;
        case SB_BOTTOM: pos = si.nMax; break;
        default: return 0;
        }
        SetScrollPos(target, nBar, pos, TRUE);
        return 0;
    };
}

// Each test makes the parent it needs (MakeParent).
class ScrollBarsTest : public testsupport::RecordingParentTest {
protected:
    void SetUp() override { HeadlessControlsTest::SetUp(); }

    // The vertical bar of a window: right of the client area.
    static RECT VBar(HWND hwnd)
    {
        const RECT c = ClientOnScreen(hwnd);
        return RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
    }

};

TEST_F(ScrollBarsTest, InfoRoundTripsAndIsClamped)
{
    RecordingParent& p = MakeParent(kPopup | WS_VSCROLL);
    // A window bar starts at 0..100; a window without bars has none to read.
    SCROLLINFO si = Info(p.hwnd, SB_VERT);
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 100);
    EXPECT_EQ(si.nPos, 0);
    SCROLLINFO none{sizeof(none), SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_FALSE(GetScrollInfo(p.hwnd, SB_HORZ, &none));

    struct Case {
        int nMin, nMax;
        UINT nPage;
        int nPos;
        int wantMax;
        UINT wantPage;
        int wantPos;
    };
    const Case cases[] = {
        {0, 99, 10, 50, 99, 10, 50},
        {0, 99, 10, 95, 99, 10, 90},     // the last page ends at nMax
        {0, 99, 10, -5, 99, 10, 0},
        {0, 99, 500, 5, 99, 100, 0},     // a page wider than the range shrinks to it
        {10, 20, 0, 25, 20, 0, 20},      // no page: nMax itself is reachable
        {5, 2, 0, 3, 5, 0, 5},           // nMax below nMin becomes nMin
        {-50, 50, 1, -60, 50, 1, -50},
    };
    for (const Case& c : cases) {
        SetInfo(p.hwnd, SB_VERT, c.nMin, c.nMax, c.nPage, c.nPos, SIF_DISABLENOSCROLL);
        si = Info(p.hwnd, SB_VERT);
        EXPECT_EQ(si.nMin, c.nMin) << c.nMin << ".." << c.nMax;
        EXPECT_EQ(si.nMax, c.wantMax) << c.nMin << ".." << c.nMax;
        EXPECT_EQ(si.nPage, c.wantPage) << c.nMin << ".." << c.nMax;
        EXPECT_EQ(si.nPos, c.wantPos) << c.nMin << ".." << c.nMax;
        EXPECT_EQ(si.nTrackPos, si.nPos);
    }

    // The older calls on the same state.
    SetInfo(p.hwnd, SB_VERT, 0, 99, 10, 40);
    EXPECT_EQ(SetScrollPos(p.hwnd, SB_VERT, 200, TRUE), 40);
    EXPECT_EQ(GetScrollPos(p.hwnd, SB_VERT), 90);
    EXPECT_TRUE(SetScrollRange(p.hwnd, SB_VERT, 0, 50, TRUE));
    int lo = -1, hi = -1;
    EXPECT_TRUE(GetScrollRange(p.hwnd, SB_VERT, &lo, &hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 50);
    EXPECT_EQ(GetScrollPos(p.hwnd, SB_VERT), 41);   // 50 less the page

    // A SCROLLBAR control starts empty and answers through its messages.
    HWND bar = p.AddChild("ScrollBar", "", SBS_HORZ, RECT{10, 10, 210, 27}, 7);
    si = Info(bar, SB_CTL);
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 0);
    SetInfo(bar, SB_CTL, 0, 9, 3, 9);
    EXPECT_EQ(SendMessage(bar, SBM_GETPOS, 0, 0), 7);
    EXPECT_EQ(SendMessage(bar, SBM_SETPOS, 2, TRUE), 7);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 2);
    SendMessage(bar, SBM_SETRANGE, 1, 4);
    EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &lo, &hi));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 4);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 2);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 9, TRUE), 2);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 2);   // 4 less the page of 3
}

TEST_F(ScrollBarsTest, BarsAppearAndDisappearWithTheRangeAndTheClientFollows)
{
    RecordingParent& p = MakeParent(kPopup);
    std::vector<SIZE> sizes;
    p.hook = [&sizes](UINT message, WPARAM, LPARAM lParam, bool&) -> LRESULT {
        if (message == WM_SIZE)
            sizes.push_back(SIZE{LOWORD(lParam), HIWORD(lParam)});
        return 0;
    };
    auto client = [&] {
        RECT r{};
        GetClientRect(p.hwnd, &r);
        return SIZE{r.right, r.bottom};
    };
    auto style = [&] { return static_cast<DWORD>(GetWindowLong(p.hwnd, GWL_STYLE)); };
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int cy = GetSystemMetrics(SM_CYHSCROLL);
    EXPECT_EQ(client().cx, 460);

    // More than a page to show: the bar comes, the client narrows.
    SetInfo(p.hwnd, SB_VERT, 0, 99, 10, 0);
    EXPECT_NE(style() & WS_VSCROLL, 0u);
    EXPECT_EQ(client().cx, 460 - cx);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().cx, 460 - cx);
    SetInfo(p.hwnd, SB_HORZ, 0, 999, 400, 0);
    EXPECT_EQ(client().cy, 340 - cy);

    // Everything fits: gone again, unless asked to stay (then disabled:
    // its arrows take no clicks).
    SetInfo(p.hwnd, SB_HORZ, 0, 99, 100, 0);
    EXPECT_EQ(style() & WS_HSCROLL, 0u);
    EXPECT_EQ(client().cy, 340);
    SetInfo(p.hwnd, SB_VERT, 0, 9, 10, 0, SIF_DISABLENOSCROLL);
    EXPECT_NE(style() & WS_VSCROLL, 0u);
    const RECT bar = VBar(p.hwnd);
    CHeadlessDisplay::ClickAt(POINT{bar.left + 5, bar.bottom - 5});
    Pump();
    EXPECT_TRUE(p.Codes(WM_VSCROLL).empty());
    // A range that needs the bar again enables it.
    SetInfo(p.hwnd, SB_VERT, 0, 99, 10, 0, SIF_DISABLENOSCROLL);
    CHeadlessDisplay::ClickAt(POINT{bar.left + 5, bar.bottom - 5});
    Pump();
    EXPECT_EQ(p.Codes(WM_VSCROLL), (std::vector<UINT>{SB_LINEDOWN, SB_ENDSCROLL}));

    // ShowScrollBar toggles the styles by hand; the state survives.
    EXPECT_TRUE(ShowScrollBar(p.hwnd, SB_BOTH, TRUE));
    EXPECT_EQ(client().cx, 460 - cx);
    EXPECT_EQ(client().cy, 340 - cy);
    EXPECT_TRUE(ShowScrollBar(p.hwnd, SB_VERT, FALSE));
    EXPECT_EQ(client().cx, 460);
    EXPECT_EQ(Info(p.hwnd, SB_HORZ).nMax, 99);
    EXPECT_EQ(Info(p.hwnd, SB_VERT).nMax, 99);

    // EnableScrollBar reports whether anything changed.
    ShowScrollBar(p.hwnd, SB_VERT, TRUE);
    const RECT shorter = VBar(p.hwnd);
    EXPECT_TRUE(EnableScrollBar(p.hwnd, SB_VERT, ESB_DISABLE_DOWN));
    EXPECT_FALSE(EnableScrollBar(p.hwnd, SB_VERT, ESB_DISABLE_DOWN));
    p.events.clear();
    CHeadlessDisplay::ClickAt(POINT{shorter.left + 5, shorter.bottom - 5});
    CHeadlessDisplay::ClickAt(POINT{shorter.left + 5, shorter.top + 5});
    Pump();
    EXPECT_EQ(p.Codes(WM_VSCROLL), (std::vector<UINT>{SB_LINEUP, SB_ENDSCROLL}));
}

TEST_F(ScrollBarsTest, HeldArrowsAndChannelRepeatByTheClock)
{
    RecordingParent& p = MakeParent(kPopup | WS_VSCROLL);
    ScrollLikeAProgram(p);
    SetInfo(p.hwnd, SB_VERT, 0, 99, 10, 0);
    const RECT bar = VBar(p.hwnd);
    const POINT down{bar.left + 8, bar.bottom - 8};

    // The first request at the press, the next after 400 ms, then every 50.
    CHeadlessDisplay::PressAt(down);
    Pump();
    EXPECT_EQ(GetCapture(), p.hwnd);
    EXPECT_EQ(p.Codes(WM_VSCROLL), (std::vector<UINT>{SB_LINEDOWN}));
    Advance(399);
    EXPECT_EQ(p.Codes(WM_VSCROLL).size(), 1u);
    Advance(1);
    Advance(50);
    Advance(50);
    EXPECT_EQ(p.Codes(WM_VSCROLL).size(), 4u);
    EXPECT_EQ(GetScrollPos(p.hwnd, SB_VERT), 4);
    // Off the arrow it stops; back on, it goes on.
    CHeadlessDisplay::MoveTo(POINT{bar.left - 100, bar.bottom - 8});
    Pump();
    Advance(200);
    EXPECT_EQ(p.Codes(WM_VSCROLL).size(), 4u);
    CHeadlessDisplay::MoveTo(down);
    Pump();
    Advance(50);
    EXPECT_EQ(p.Codes(WM_VSCROLL).size(), 5u);
    CHeadlessDisplay::ReleaseAt(down);
    Pump();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(p.Codes(WM_VSCROLL).back(), static_cast<UINT>(SB_ENDSCROLL));
    Advance(500);
    EXPECT_EQ(p.Codes(WM_VSCROLL).size(), 6u);

    // A press in the channel pages toward the pointer until the thumb gets
    // there, then the repeats stop while the button is still down.
    p.events.clear();
    SetScrollPos(p.hwnd, SB_VERT, 0, TRUE);
    const POINT channel{bar.left + 8, bar.top + 16 + (bar.bottom - bar.top - 32) * 6 / 10};
    CHeadlessDisplay::PressAt(channel);
    Pump();
    for (int i = 0; i < 20; ++i)
        Advance(i == 0 ? 400 : 50);
    CHeadlessDisplay::ReleaseAt(channel);
    Pump();
    const std::vector<UINT> codes = p.Codes(WM_VSCROLL);
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes.back(), static_cast<UINT>(SB_ENDSCROLL));
    for (std::size_t i = 0; i + 1 < codes.size(); ++i)
        EXPECT_EQ(codes[i], static_cast<UINT>(SB_PAGEDOWN)) << i;
    // The thumb (29 px of a 292-px channel) reached the 60% mark: 5 or 6 pages.
    EXPECT_GE(GetScrollPos(p.hwnd, SB_VERT), 50);
    EXPECT_LE(GetScrollPos(p.hwnd, SB_VERT), 60);
    EXPECT_LT(codes.size(), 10u);
}

TEST_F(ScrollBarsTest, DraggingTheThumbTracksThenSetsThePosition)
{
    RecordingParent& p = MakeParent(kPopup | WS_VSCROLL | WS_HSCROLL);
    std::vector<std::pair<UINT, int>> seen;   // (code, HIWORD)
    std::vector<int> trackPos;
    p.hook = [&](UINT message, WPARAM wParam, LPARAM, bool&) -> LRESULT {
        if (message == WM_VSCROLL) {
            seen.emplace_back(LOWORD(wParam), HIWORD(wParam));
            SCROLLINFO si{sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
            GetScrollInfo(p.hwnd, SB_VERT, &si);
            trackPos.push_back(si.nTrackPos);
        }
        return 0;
    };
    SetInfo(p.hwnd, SB_VERT, 0, 99, 10, 0);
    const RECT bar = VBar(p.hwnd);
    const int channel = bar.bottom - bar.top - 32;
    const int thumb = channel * 10 / 100;
    const int travel = channel - thumb;
    const POINT grab{bar.left + 8, bar.top + 16 + thumb / 2};

    CHeadlessDisplay::PressAt(grab);
    Pump();
    CHeadlessDisplay::MoveTo(POINT{grab.x, grab.y + travel / 2});
    Pump();
    // Far below the end, and sideways off the bar: the thumb stays at the end.
    CHeadlessDisplay::MoveTo(POINT{grab.x - 30, grab.y + travel + 200});
    Pump();
    CHeadlessDisplay::ReleaseAt(POINT{grab.x - 30, grab.y + travel + 200});
    Pump();

    // The program did not move the position: the drag alone reports it.
    const std::vector<std::pair<UINT, int>> want{
        {SB_THUMBTRACK, 0}, {SB_THUMBTRACK, 45}, {SB_THUMBTRACK, 90}, {SB_THUMBPOSITION, 90}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(trackPos, (std::vector<int>{0, 45, 90, 90, 0}));
    EXPECT_EQ(GetScrollPos(p.hwnd, SB_VERT), 0);
    EXPECT_EQ(GetCapture(), nullptr);

    // The horizontal bar speaks WM_HSCROLL with the left/right codes.
    const RECT c = ClientOnScreen(p.hwnd);
    CHeadlessDisplay::ClickAt(POINT{c.left + 5, c.bottom + 5});
    CHeadlessDisplay::ClickAt(POINT{c.right - 5, c.bottom + 5});
    Pump();
    EXPECT_EQ(p.Codes(WM_HSCROLL),
              (std::vector<UINT>{SB_LINELEFT, SB_ENDSCROLL, SB_LINERIGHT, SB_ENDSCROLL}));
}

TEST_F(ScrollBarsTest, TheControlTalksToItsParentByMouseAndKeys)
{
    RecordingParent& p = MakeParent(kPopup);
    ScrollLikeAProgram(p);
    HWND bar = p.AddChild("ScrollBar", "", SBS_HORZ | kTabStop, RECT{10, 10, 210, 27}, 7);
    HWND other = p.AddChild("ScrollBar", "", SBS_VERT, RECT{300, 10, 317, 210}, 8);
    SetInfo(bar, SB_CTL, 0, 20, 5, 0);
    SetInfo(other, SB_CTL, 0, 20, 5, 0);
    EXPECT_EQ(SendMessage(bar, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
    RECT r{};
    GetWindowRect(bar, &r);

    // A click on the right arrow: focus (tab stop), then the request with
    // the control's handle.
    std::vector<LPARAM> from;
    auto inner = p.hook;
    p.hook = [&](UINT message, WPARAM wParam, LPARAM lParam, bool& handled) -> LRESULT {
        if (message == WM_HSCROLL || message == WM_VSCROLL)
            from.push_back(lParam);
        return inner(message, wParam, lParam, handled);
    };
    CHeadlessDisplay::ClickAt(POINT{r.right - 4, r.top + 8});
    Pump();
    EXPECT_EQ(GetFocus(), bar);
    EXPECT_EQ(p.Codes(WM_HSCROLL, 7), (std::vector<UINT>{SB_LINERIGHT, SB_ENDSCROLL}));
    ASSERT_EQ(from.size(), 2u);
    EXPECT_EQ(from[0], reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 1);

    // Keys: each request, then SB_ENDSCROLL when the key comes up.
    p.events.clear();
    for (int vk : {VK_RIGHT, VK_NEXT, VK_LEFT, VK_END, VK_HOME, VK_PRIOR})
        CHeadlessDisplay::PressKey(vk);
    Pump();
    EXPECT_EQ(p.Codes(WM_HSCROLL, 7),
              (std::vector<UINT>{SB_LINERIGHT, SB_ENDSCROLL, SB_PAGERIGHT, SB_ENDSCROLL, SB_LINELEFT, SB_ENDSCROLL,
                                 SB_RIGHT, SB_ENDSCROLL, SB_LEFT, SB_ENDSCROLL, SB_PAGELEFT, SB_ENDSCROLL}));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);

    // A disabled arrow takes no click; a vertical control speaks WM_VSCROLL;
    // a control without a tab stop leaves the focus where it was.
    p.events.clear();
    EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LEFT));
    CHeadlessDisplay::ClickAt(POINT{r.left + 4, r.top + 8});
    RECT o{};
    GetWindowRect(other, &o);
    CHeadlessDisplay::ClickAt(POINT{o.left + 8, o.bottom - 4});
    Pump();
    EXPECT_TRUE(p.Codes(WM_HSCROLL).empty());
    EXPECT_EQ(p.Codes(WM_VSCROLL, 8), (std::vector<UINT>{SB_LINEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(GetFocus(), bar);

    // Disabled as a window: neither mouse nor keys.
    p.events.clear();
    EnableWindow(bar, FALSE);
    CHeadlessDisplay::ClickAt(POINT{r.right - 4, r.top + 8});
    SendMessage(bar, WM_KEYDOWN, VK_RIGHT, 0);
    Pump();
    EXPECT_TRUE(p.events.empty());
}

TEST_F(ScrollBarsTest, AControlDestroyedByItsOwnRequestEndsThePress)
{
    RecordingParent& p = MakeParent(kPopup);
    HWND bar = p.AddChild("ScrollBar", "", SBS_VERT, RECT{10, 10, 27, 210}, 7);
    SetInfo(bar, SB_CTL, 0, 20, 5, 0);
    p.hook = [&](UINT message, WPARAM, LPARAM lParam, bool&) -> LRESULT {
        if (message == WM_VSCROLL && IsWindow(reinterpret_cast<HWND>(lParam)))
            DestroyWindow(reinterpret_cast<HWND>(lParam));
        return 0;
    };
    RECT r{};
    GetWindowRect(bar, &r);
    CHeadlessDisplay::PressAt(POINT{r.left + 8, r.bottom - 4});
    Pump();
    EXPECT_FALSE(IsWindow(bar));
    EXPECT_EQ(GetCapture(), nullptr);
    Advance(1000);
    CHeadlessDisplay::ReleaseAt(POINT{r.left + 8, r.bottom - 4});
    Pump();
    EXPECT_EQ(p.Codes(WM_VSCROLL), (std::vector<UINT>{SB_LINEDOWN}));
}

TEST_F(ScrollBarsTest, ScrollWindowRepaintsAndMovesChildren)
{
    RecordingParent& p = MakeParent(kPopup);
    HWND child = p.AddChild("ScrollBar", "", SBS_HORZ, RECT{10, 50, 110, 67}, 7);
    Pump();
    auto where = [&] {
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, p.hwnd, reinterpret_cast<LPPOINT>(&r), 2);
        return POINT{r.left, r.top};
    };

    RECT update{};
    const RECT area{0, 0, 200, 100};
    EXPECT_EQ(ScrollWindowEx(p.hwnd, 0, -20, &area, nullptr, nullptr, &update, SW_INVALIDATE), SIMPLEREGION);
    EXPECT_EQ(where().y, 50);   // children stay without SW_SCROLLCHILDREN
    RECT dirty{};
    EXPECT_TRUE(GetUpdateRect(p.hwnd, &dirty, FALSE));
    EXPECT_LE(dirty.left, update.left);
    EXPECT_GE(dirty.bottom, update.bottom);
    EXPECT_GT(update.bottom, update.top);
    Pump();

    EXPECT_EQ(ScrollWindowEx(p.hwnd, 5, -20, &area, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN), SIMPLEREGION);
    EXPECT_EQ(where().x, 15);
    EXPECT_EQ(where().y, 30);
    // A child outside the scrolled rectangle stays.
    const RECT elsewhere{300, 0, 400, 100};
    ScrollWindowEx(p.hwnd, 0, 10, &elsewhere, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN);
    EXPECT_EQ(where().y, 30);
    // ScrollWindow without a rectangle moves every child.
    EXPECT_TRUE(ScrollWindow(p.hwnd, -5, 20, nullptr, nullptr));
    EXPECT_EQ(where().x, 10);
    EXPECT_EQ(where().y, 50);
    EXPECT_EQ(ScrollWindowEx(p.hwnd, 0, 0, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE), NULLREGION);
}

TEST_F(ScrollBarsTest, BarsLookClassic)
{
    RecordingParent& p = MakeParent(kPopup | WS_VSCROLL | WS_HSCROLL);
    SetInfo(p.hwnd, SB_VERT, 0, 99, 25, 0);
    SetInfo(p.hwnd, SB_HORZ, 0, 99, 50, 50);
    HWND bar = p.AddChild("ScrollBar", "", SBS_HORZ, RECT{20, 20, 220, 37}, 7);
    HWND off = p.AddChild("ScrollBar", "", SBS_HORZ, RECT{20, 60, 220, 77}, 8);
    SetInfo(bar, SB_CTL, 0, 9, 0, 3);
    SetInfo(off, SB_CTL, 0, 9, 0, 3);
    EnableWindow(off, FALSE);
    // The down arrow held: drawn pressed.
    const RECT vbar = VBar(p.hwnd);
    CHeadlessDisplay::PressAt(POINT{vbar.left + 8, vbar.bottom - 8});
    Pump();

    const std::string png = ScreenshotPath("scroll_bars", "bars.png");
    ASSERT_TRUE(display_->Screenshot(p.hwnd, png.c_str()));
    CHeadlessDisplay::ReleaseAt(POINT{vbar.left + 8, vbar.bottom - 8});
    Pump();
    testsupport::PngPixels shot(png);
    ASSERT_TRUE(shot.Ok());

    const COLORREF face = GetSysColor(COLOR_3DFACE);
    const COLORREF white = GetSysColor(COLOR_3DHIGHLIGHT);
    const int w = 460, h = 340, s = 16;
    // The channel below the thumb: face and white in a checkerboard.
    EXPECT_TRUE(shot.At(w - 8, 200) == face || shot.At(w - 8, 200) == white);
    EXPECT_NE(shot.At(w - 8, 200), shot.At(w - 7, 200));
    EXPECT_EQ(shot.At(w - 8, 201), shot.At(w - 7, 200));
    // The thumb at the top (a quarter of the channel), raised: white top-left.
    EXPECT_EQ(shot.At(w - s, s), white);
    EXPECT_EQ(shot.At(w - 8, s + 20), face);
    // The up arrow raised with a black triangle; the held down arrow flat.
    EXPECT_EQ(shot.At(w - s, 0), white);
    EXPECT_GT(shot.Count(RECT{w - s, 0, w, s}, [](COLORREF c) { return c == RGB(0, 0, 0); }), 4);
    EXPECT_EQ(shot.At(w - s, h - 2 * s), GetSysColor(COLOR_3DSHADOW));
    // The corner between the bars is plain face.
    EXPECT_EQ(shot.At(w - 8, h - 8), face);
    // The horizontal thumb sits in the right half (pos 50 of 0..50).
    EXPECT_EQ(shot.At(w - s - s - 8, h - 8), face);
    EXPECT_EQ(shot.At(300, h - s), white);
    // The disabled control has grey arrows and no thumb.
    EXPECT_EQ(shot.Count(RECT{20, 60, 36, 77}, [](COLORREF c) { return c == RGB(0, 0, 0); }), 0);
    EXPECT_GT(shot.Count(RECT{20, 60, 36, 77}, [](COLORREF c) { return c == RGB(128, 128, 128); }), 4);
    EXPECT_EQ(shot.Count(RECT{40, 60, 200, 77}, [&](COLORREF c) { return c != face && c != white; }), 0);
    EXPECT_GT(shot.Count(RECT{40, 20, 200, 37}, [](COLORREF c) { return c == RGB(64, 64, 64); }), 10);
    std::printf("screenshot: %s\n", png.c_str());
}

}  // namespace

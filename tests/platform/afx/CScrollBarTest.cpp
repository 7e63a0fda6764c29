/*
 * Drives scroll bars, both as child controls and as a window's own bars, through real clicks on
 * the headless display. Handlers in the parent window and in the bar append a line to a shared
 * log, which the tests compare with the expected sequence of requests. A click only queues input,
 * so the message queue has to be pumped before the log or the positions are read.
 */
#include "platform/afx/CScrollBar.h"

#include "platform/afx/AfxMsgMap.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;

// A scroll bar that takes its own requests (reflected) when asked to.
class CSelfScrollingBar : public CScrollBar {
public:
    bool own = false;

protected:
    afx_msg void HScroll(UINT nSBCode, UINT)
    {
        g_log.push_back("bar " + std::to_string(nSBCode));
        // Steps on every request, whatever its code, so the end-of-scroll notice moves the bar as
        // well.
        SetScrollPos(GetScrollPos() + 1);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfScrollingBar, CScrollBar)
    ON_WM_HSCROLL_REFLECT()
END_MESSAGE_MAP()

class CScrollingWnd : public CWnd {
public:
    // Chooses who takes a horizontal request: false passes it to the base class, true logs it here
    // and goes no further, so the bar stays where it is.
    bool handleHScroll = false;

protected:
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        if (!handleHScroll) {
            CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
            return;
        }
        // The suffix tells a request from a control, which arrives with a wrapper, from one sent
        // by the window's own bar, which arrives with null.
        g_log.push_back("parent " + std::to_string(nSBCode) + (pScrollBar != nullptr ? " ctl" : " own"));
    }
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
    {
        g_log.push_back("vscroll " + std::to_string(nSBCode) + " " + std::to_string(nPos));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScrollingWnd, CWnd)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

class CScrollBarTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the failure has
        // to be checked for here.
        if (HasFatalFailure())
            return;
        // The log outlives a single test; entries left from an earlier one would break the exact
        // comparisons.
        g_log.clear();
    }
};

TEST_F(CScrollBarTest, WrapsTheControlAndReflectsItsRequests)
{
    CScrollingWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr));
    CSelfScrollingBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(10, 10, 210, 27), &parent, 5));
    EXPECT_EQ(bar.GetDlgCtrlID(), 5);

    bar.SetScrollRange(0, 50);
    int lo = -1, hi = -1;
    bar.GetScrollRange(&lo, &hi);
    EXPECT_EQ(hi, 50);
    SCROLLINFO si{};
    // Only the page is set, so the range stays 0 to 50.
    si.fMask = SIF_PAGE;
    si.nPage = 11;
    EXPECT_TRUE(bar.SetScrollInfo(&si));
    // The last reachable position is max - page + 1: 50 - 11 + 1 = 40.
    EXPECT_EQ(bar.GetScrollLimit(), 40);
    // Returns the previous position, 0, while the requested 99 is cut to the limit of 40.
    EXPECT_EQ(bar.SetScrollPos(99), 0);
    EXPECT_EQ(bar.GetScrollPos(), 40);
    ASSERT_TRUE(bar.GetScrollInfo(&si));
    EXPECT_EQ(si.nPos, 40);
    EXPECT_EQ(si.nTrackPos, 40);
    EXPECT_TRUE(bar.EnableScrollBar(ESB_DISABLE_BOTH));
    // Both arrows are already disabled, so nothing changes and the call reports FALSE.
    EXPECT_FALSE(bar.EnableScrollBar(ESB_DISABLE_BOTH));
    EXPECT_TRUE(bar.EnableScrollBar());
    bar.ShowScrollBar(FALSE);
    EXPECT_FALSE(bar.IsWindowVisible());
    bar.ShowScrollBar();

    // The parent's default handler hands the request to the bar's own map;
    // a parent that handles it itself gets it with the bar's wrapper.
    bar.SetScrollPos(0);
    CRect r;
    bar.GetWindowRect(&r);
    // Four pixels inside the right end hits the arrow: SB_LINERIGHT (1) on the press, then
    // SB_ENDSCROLL (8). The bar steps once for each, which gives position 2.
    CHeadlessDisplay::ClickAt(POINT{r.right - 4, r.top + 8});
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(g_log, (std::vector<std::string>{"bar 1", "bar 8"}));
    EXPECT_EQ(bar.GetScrollPos(), 2);
    g_log.clear();
    parent.handleHScroll = true;
    CHeadlessDisplay::ClickAt(POINT{r.left + 4, r.top + 8});
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent 0 ctl", "parent 8 ctl"}));
}

TEST_F(CScrollBarTest, WindowBarsThroughCWnd)
{
    CScrollingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "bars", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr));
    EXPECT_EQ(wnd.GetScrollBarCtrl(SB_VERT), nullptr);

    SCROLLINFO si{};
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = 199;
    si.nPage = 50;
    si.nPos = 170;
    // The limit is 199 - 50 + 1 = 150, so the position of 170 is cut to 150.
    EXPECT_TRUE(wnd.SetScrollInfo(SB_VERT, &si));
    EXPECT_NE(wnd.GetStyle() & WS_VSCROLL, 0u);
    CRect client;
    wnd.GetClientRect(&client);
    // A popup without a border has a client as wide as the window, 300, until the new bar takes
    // its share.
    EXPECT_EQ(client.Width(), 300 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 150);
    EXPECT_EQ(wnd.GetScrollLimit(SB_VERT), 150);
    SCROLLINFO back{};
    ASSERT_TRUE(wnd.GetScrollInfo(SB_VERT, &back, SIF_PAGE));
    EXPECT_EQ(back.nPage, 50u);
    wnd.SetScrollRange(SB_VERT, 0, 99);
    int lo = -1, hi = -1;
    wnd.GetScrollRange(SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 99);
    // The page of 50 survived the range change, so the limit fell to 99 - 50 + 1 = 50 and pulled
    // the position down from 150; that 50 is the old value returned here.
    EXPECT_EQ(wnd.SetScrollPos(SB_VERT, 10), 50);

    // The window's own bar sends the request with no control in it.
    CRect w;
    wnd.GetWindowRect(&w);
    CHeadlessDisplay::ClickAt(POINT{w.right - 8, w.top + 8});
    user::PumpMessagesUntilIdle();
    // Line and end requests carry no position, hence the 0 although the bar stands at 10.
    EXPECT_EQ(g_log, (std::vector<std::string>{"vscroll 0 0", "vscroll 8 0"}));

    // Without sibling bars EnableScrollBarCtrl shows and hides the bar.
    wnd.EnableScrollBarCtrl(SB_VERT, FALSE);
    EXPECT_EQ(wnd.GetStyle() & WS_VSCROLL, 0u);
    wnd.EnableScrollBarCtrl(SB_BOTH, TRUE);
    EXPECT_NE(wnd.GetStyle() & WS_HSCROLL, 0u);
    wnd.ShowScrollBar(SB_HORZ, FALSE);
    EXPECT_EQ(wnd.GetStyle() & WS_HSCROLL, 0u);
    EXPECT_TRUE(wnd.EnableScrollBar(SB_VERT, ESB_DISABLE_BOTH));

    // ScrollWindow moves the children with the contents.
    CScrollBar child;
    ASSERT_TRUE(child.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(10, 40, 110, 57), &wnd, 9));
    wnd.ScrollWindow(0, -30);
    CRect cr;
    child.GetWindowRect(&cr);
    wnd.ScreenToClient(&cr);
    // The child started at client y 40 and moved up by 30.
    EXPECT_EQ(cr.top, 10);
    CRect update;
    // Moving the contents down by 5 uncovers a single band, so the update region is one rectangle.
    EXPECT_EQ(wnd.ScrollWindowEx(0, 5, nullptr, nullptr, nullptr, &update, SW_INVALIDATE), SIMPLEREGION);
    EXPECT_FALSE(update.IsRectEmpty());
}

}  // namespace

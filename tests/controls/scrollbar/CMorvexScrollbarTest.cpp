// The scroll bar in the dashboard host: its steps and what the notify
// window reads, its geometry, the thumb drag, the held arrows and page
// areas on the manual clock, wheel and keys, and its looks in its pixels.

#include "tests/controls/scrollbar/ScrollbarHostTest.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "controls/scrollbar/CMCS_Scrollbar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <cstring>
#include <memory>

namespace {

using testsupport::ScrollbarHostTest;

// True when every channel of a lies at least `by` below the same channel of b; one channel that
// falls short is enough for false. With by = 12, RGB(100, 110, 120) counts as darker than RGB(112,
// 122, 132), while RGB(100, 110, 121) does not. The channels are promoted to int before the
// addition, so 250 + 12 is 262 and does not wrap.
bool Darker(COLORREF a, COLORREF b, int by)
{
    return GetRValue(a) + by <= GetRValue(b) && GetGValue(a) + by <= GetGValue(b) && GetBValue(a) + by <= GetBValue(b);
}

TEST_F(ScrollbarHostTest, IsMadeThroughTheRegistriesWithItsStyleAndFirstValues)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(testsupport::kScrollbarTypeId), RUNTIME_CLASS(CMorvexScrollbar));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(testsupport::kScrollbarTypeId), RUNTIME_CLASS(CMCS_Scrollbar));

    // CreateObject returns a heap object that the caller has to delete. The unique_ptr does that
    // even when the ASSERT below leaves the test early; pBare only looks into the same object and
    // must not outlive it.
    std::unique_ptr<CObject> pMade(RUNTIME_CLASS(CMorvexScrollbar)->CreateObject());
    auto* pBare = dynamic_cast<CMorvexScrollbar*>(pMade.get());
    ASSERT_NE(pBare, nullptr);
    // Read straight after construction, before a window, a style or a setter could have changed
    // anything, so a changed default shows up here and not in the tests that set their own range.
    EXPECT_EQ(pBare->GetMinimum(), 0.0f);
    EXPECT_EQ(pBare->GetMaximum(), 100.0f);
    EXPECT_EQ(pBare->GetPageSize(), 5.0f);
    EXPECT_EQ(pBare->GetLineStep(), 1.0f);
    EXPECT_EQ(pBare->GetPosition(), 0.0f);
    EXPECT_TRUE(pBare->IsScrollable());
    EXPECT_TRUE(pBare->IsAutoScrollable());

    CMorvexScrollbar* pBar = dynamic_cast<CMorvexScrollbar*>(Add(testsupport::kScrollbarTypeId, kVertical));
    ASSERT_NE(pBar, nullptr);
    ASSERT_NE(pBar->GetControlStyle(), nullptr);
    EXPECT_STREQ(pBar->GetControlStyle()->GetRuntimeClass()->m_lpszClassName, "CMOMVX_ControlStyleScrollbar");
    EXPECT_NE(dynamic_cast<CMCS_Scrollbar*>(pBar->GetSettings()), nullptr);
    EXPECT_EQ(pBar->GetThemeClass(0), nullptr);
    // Not scaled: as large as its rectangle, vertical as the style says.
    const CScrollbarLayoutParams& layout = pBar->GetLayoutParams();
    EXPECT_EQ(layout.m_nOrientation, CScrollbarLayoutParams::kVertical);
    // The layout is in bar pixels, not host pixels: these are the width and height of kVertical,
    // and the origin of the rectangle plays no part.
    EXPECT_EQ(layout.m_rcBar.Width, 22.0f);
    EXPECT_EQ(layout.m_rcBar.Height, 142.0f);
}

TEST_F(ScrollbarHostTest, StepsClampAndTheNotifyWindowReadsTheLivePosition)
{
    CMorvexScrollbar* pBar = AddBar(kVertical, 0, 0.0f, 10.0f, 3.0f, 1.0f);
    ASSERT_NE(pBar, nullptr);
    pBar->SetPosition(7.0f);
    Pump();
    // SetPosition is silent, unlike the step methods. The pump runs first because the notification
    // is a posted message: without it the log would be empty even if one were waiting in the
    // queue.
    EXPECT_TRUE(Scrolls().empty());
    EXPECT_TRUE(pBar->IsAtEnd());

    // 7 is maximum - page already.
    EXPECT_FALSE(pBar->LineForward());
    EXPECT_FALSE(pBar->ScrollToEnd());
    EXPECT_FALSE(pBar->PageForward());
    Pump();
    EXPECT_TRUE(Scrolls().empty());

    EXPECT_TRUE(pBar->LineBack());
    EXPECT_EQ(pBar->GetPosition(), 6.0f);
    Pump();
    ASSERT_EQ(Scrolls().size(), 1u);
    // The message carries the address of the bar's position instead of its value, and the bar
    // itself as sender. Whoever handles it must read the float through wParam while the bar is
    // still alive.
    EXPECT_EQ(Scrolls()[0].wParam, reinterpret_cast<WPARAM>(pBar->GetPositionAddress()));
    EXPECT_EQ(Scrolls()[0].lParam, reinterpret_cast<LPARAM>(pBar));
    EXPECT_EQ(Scrolls()[0].value, 6.0f);

    // Posted, not sent: both messages read the value current when handled.
    spy_->log.clear();
    // Two steps without a pump between them: 6 - 1 = 5, then 5 - 3 = 2. Both messages wait in the
    // queue while the position changes, so neither of them reports the 5.
    EXPECT_TRUE(pBar->LineBack());
    EXPECT_TRUE(pBar->PageBack());
    Pump();
    ASSERT_EQ(Scrolls().size(), 2u);
    EXPECT_EQ(Scrolls()[0].value, 2.0f);
    EXPECT_EQ(Scrolls()[1].value, 2.0f);
    EXPECT_TRUE(pBar->ScrollToStart());
    EXPECT_FALSE(pBar->LineBack());
    EXPECT_EQ(pBar->GetPosition(), 0.0f);

    // Outside the range is taken as it is, and not announced.
    Pump();
    // The order matters: ScrollToStart above has posted a message, and clearing the log before
    // pumping would let it arrive later and be counted against SetPosition.
    spy_->log.clear();
    for (float fPosition : {-4.0f, 25.0f}) {
        pBar->SetPosition(fPosition);
        EXPECT_EQ(pBar->GetPosition(), fPosition);
        EXPECT_EQ(pBar->GetShownPosition(), fPosition);
    }
    Pump();
    EXPECT_TRUE(Scrolls().empty());
    // The thumb stays on the track even so.
    const CScrollbarLayoutParams& layout = pBar->GetLayoutParams();
    // The position is still 25 from the loop, far past the last reachable one, so the thumb must
    // sit flush against the forward arrow. The layout is held by reference and therefore shows the
    // new geometry after the next SetPosition without being fetched again.
    EXPECT_EQ(layout.m_rcThumb.Y + layout.m_rcThumb.Height, layout.m_rcForwardArrow.Y);
    pBar->SetPosition(-4.0f);
    EXPECT_EQ(layout.m_rcThumb.Y, layout.m_fTrackStart);
}

TEST_F(ScrollbarHostTest, APageStepIsWholeLinesAndALineStepBelowOneCountsAsOne)
{
    struct Case {
        float fPage;
        float fLine;
        float fAfterPage;   // from 0, range 0..100
        float fAfterLine;
    };
    const Case cases[] = {
        {10.0f, 3.0f, 9.0f, 3.0f},
        {10.0f, 1.0f, 10.0f, 1.0f},
        {10.0f, 0.0f, 10.0f, 1.0f},
        {10.0f, -2.0f, 10.0f, 1.0f},
        {7.5f, 2.5f, 7.5f, 2.5f},
    };
    CMorvexScrollbar* pBar = AddBar(kVertical, 0, 0.0f, 100.0f);
    ASSERT_NE(pBar, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.fPage << " line " << c.fLine);
        pBar->SetPageSize(c.fPage);
        pBar->SetLineStep(c.fLine);
        // Each case starts from 0 again, because the line step at the end of the previous one left
        // the bar away from the start.
        pBar->SetPosition(0.0f);
        EXPECT_TRUE(pBar->PageForward());
        EXPECT_EQ(pBar->GetPosition(), c.fAfterPage);
        // The step back has the same size as the step forward, so 0 -> 9 -> 0 for the first case.
        // If it used the raw page of 10, only the clamp at the minimum would hide the difference.
        EXPECT_TRUE(pBar->PageBack());
        EXPECT_EQ(pBar->GetPosition(), 0.0f);
        EXPECT_TRUE(pBar->LineForward());
        EXPECT_EQ(pBar->GetPosition(), c.fAfterLine);
    }
}

TEST_F(ScrollbarHostTest, APageCoveringTheRangeFillsTheTrackPressedAndNeverStepsBelowTheMinimum)
{
    CMorvexScrollbar* pIdle = AddBar(kVertical, 0, 0.0f, 10.0f, 5.0f);
    // Same size as the idle bar, so that equal offsets into both bars hit the same part when their
    // pixels are compared below. Range 0..5 with page 10 leaves nothing to scroll.
    CMorvexScrollbar* pFull = AddBar(RECT{80, 20, 102, 162}, 0, 0.0f, 5.0f, 10.0f);
    ASSERT_NE(pIdle, nullptr);
    ASSERT_NE(pFull, nullptr);
    EXPECT_TRUE(pIdle->IsScrollable());
    EXPECT_FALSE(pFull->IsScrollable());
    const CScrollbarLayoutParams& layout = pFull->GetLayoutParams();
    EXPECT_EQ(layout.m_rcThumb.Y, layout.m_fTrackStart);
    EXPECT_EQ(layout.m_rcThumb.Height, layout.m_fTrackLength);

    // maximum - page is -5: no step goes there.
    for (BOOL (CMorvexScrollbar::*step)() :
         {&CMorvexScrollbar::LineForward, &CMorvexScrollbar::PageForward, &CMorvexScrollbar::ScrollToEnd,
          &CMorvexScrollbar::LineBack, &CMorvexScrollbar::PageBack, &CMorvexScrollbar::ScrollToStart}) {
        // The clamp has to respect the minimum after the maximum. Limiting to maximum - page alone
        // would take ScrollToEnd from 0 to -5 and report a move.
        EXPECT_FALSE((pFull->*step)());
        EXPECT_EQ(pFull->GetPosition(), 0.0f);
    }
    Pump();
    EXPECT_TRUE(Scrolls().empty());

    // Thumb and arrows of the full bar in the pressed (darker) gradient.
    const auto shot = Render("full.png");
    // Off the border rings and the arrow triangles.
    for (const auto& [x, y] : {std::pair{11, 50}, std::pair{4, 10}, std::pair{4, 131}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        const COLORREF idle = shot->At(kVertical.left + x, kVertical.top + y);
        const COLORREF full = shot->At(80 + x, 20 + y);
        EXPECT_TRUE(Darker(full, idle, 12)) << std::hex << full << " " << idle;
    }
    // Made scrollable by hand, the thumb still ends at the track's end and
    // a drag has nowhere to go.
    pFull->SetAutoScrollable(FALSE);
    pFull->SetFocusable(TRUE);
    ASSERT_TRUE(pFull->IsScrollable());
    EXPECT_EQ(layout.m_rcThumb.Height, layout.m_fTrackLength);
    // The thumb is as long as the track, so there are no free pixels to spread the values over.
    // The conversion must answer 0 here instead of dividing by that zero length.
    EXPECT_EQ(layout.PixelsToValue(30), 0.0f);
    pFull->SetFocusable(FALSE);

    // Stepping does nothing, dragging the full thumb neither.
    const POINT centre{80 + 11, 20 + 70};
    // The full thumb covers bar pixels 21 to 121, so the press at 70 lands on it and the move to
    // 100 stays inside it.
    PressAt(centre);
    MoveTo(POINT{centre.x, centre.y + 30});
    ReleaseAt(POINT{centre.x, centre.y + 30});
    EXPECT_EQ(pFull->GetPosition(), 0.0f);
    EXPECT_TRUE(Scrolls().empty());
}

// The arrows are as long as the bar is thick while two of them and two minimum thumbs fit the
// inner length; below that each arrow gets half the inner length less the minimum thumb. With
// thickness 20 and minimum 15 the change comes at 70: an inner length of 100 gives arrows of 20,
// one of 60 gives 30 - 15 = 15.
TEST_F(ScrollbarHostTest, ArrowsAndMinimumThumbFollowTheInnerLength)
{
    struct Case {
        int nOrientation;
        RECT rect;   // the style's margin of 1 on every side
        float fMinThumb;
        float fArrow;
    };
    const Case cases[] = {
        {2, RECT{20, 20, 42, 122}, 15.0f, 20.0f},   // 100 >= 2 (15 + 20): square buttons
        {2, RECT{60, 20, 82, 82}, 15.0f, 15.0f},    // 60: 30 - 15
        {1, RECT{100, 20, 202, 42}, 15.0f, 20.0f},
        {1, RECT{100, 60, 162, 82}, 15.0f, 15.0f},
        {2, RECT{240, 20, 262, 62}, 10.0f, 10.0f},  // 40: a quarter of it, 20 - 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top);
        CMorvexScrollbar* pBar = AddBar(c.rect, c.nOrientation);
        ASSERT_NE(pBar, nullptr);
        const CScrollbarLayoutParams& layout = pBar->GetLayoutParams();
        const bool bHorizontal = c.nOrientation == 1;
        // These two pick the coordinate and the size that run along the bar, so the same checks
        // serve both orientations.
        const auto along = [bHorizontal](const Gdiplus::RectF& r) { return bHorizontal ? r.X : r.Y; };
        const auto length = [bHorizontal](const Gdiplus::RectF& r) { return bHorizontal ? r.Width : r.Height; };
        const float fInner = length(layout.m_rcInner);
        EXPECT_EQ(layout.m_fMinThumb, c.fMinThumb);
        EXPECT_EQ(length(layout.m_rcBackArrow), c.fArrow);
        EXPECT_EQ(length(layout.m_rcForwardArrow), c.fArrow);
        EXPECT_EQ(along(layout.m_rcBackArrow), 1.0f);
        EXPECT_EQ(along(layout.m_rcForwardArrow) + c.fArrow, 1.0f + fInner);
        // For the first case the track starts at 1 + 20 = 21 and is 100 - 2 x 20 = 60 long; for
        // the shortest bar it starts at 11 and is 40 - 2 x 10 = 20 long.
        EXPECT_EQ(layout.m_fTrackStart, 1.0f + c.fArrow);
        EXPECT_EQ(layout.m_fTrackLength, fInner - 2.0f * c.fArrow);
        // Across: the whole inner thickness.
        EXPECT_EQ(bHorizontal ? layout.m_rcThumb.Height : layout.m_rcThumb.Width, 20.0f);
        // The page areas meet at the thumb's centre and reach the arrows' ends.
        EXPECT_EQ(along(layout.m_rcPageBack), 1.0f);
        // No gap and no overlap between the two areas: a pointer on the track beside the thumb
        // belongs to exactly one direction. In the first case the thumb covers 21 to 51, so the
        // areas meet at 36.
        EXPECT_EQ(along(layout.m_rcPageBack) + length(layout.m_rcPageBack), along(layout.m_rcPageForward));
        EXPECT_EQ(along(layout.m_rcThumb) + length(layout.m_rcThumb) / 2.0f, along(layout.m_rcPageForward));
        EXPECT_EQ(along(layout.m_rcPageForward) + length(layout.m_rcPageForward), 1.0f + fInner);
    }
}

TEST_F(ScrollbarHostTest, TheThumbFollowsTheDragAndThePositionMovesInWholeSteps)
{
    CMorvexScrollbar* pBar = AddBar(kVertical);
    ASSERT_NE(pBar, nullptr);
    // Range 0..10 and page 5 give a thumb of half the track, 50 of 100 pixels. The other 50 pixels
    // stand for the 5 reachable values, which makes 10 pixels per value throughout this test.
    pBar->SetPosition(2.0f);
    const CScrollbarLayoutParams& layout = pBar->GetLayoutParams();
    ASSERT_EQ(layout.m_rcThumb.Y, 41.0f);   // 21 + 2 x 10
    ASSERT_EQ(layout.m_rcThumb.Height, 50.0f);

    // 4 pixels are 0.4 of a line: one whole step, the thumb 0.4.
    PressAt(At(kVertical, 10, 60));
    EXPECT_TRUE(pBar->IsDragging());
    MoveTo(At(kVertical, 10, 64));
    // Two positions exist during a drag. The shown one follows the pointer exactly, 2 + 0.4 = 2.4,
    // and places the thumb at 21 + 24 = 45; the real one moves in whole line steps in the drag's
    // direction, here to 3, and is what the notify window reads.
    EXPECT_EQ(pBar->GetPosition(), 3.0f);
    EXPECT_FLOAT_EQ(pBar->GetShownPosition(), 2.4f);
    EXPECT_FLOAT_EQ(layout.m_rcThumb.Y, 45.0f);
    ASSERT_EQ(Scrolls().size(), 1u);
    EXPECT_EQ(Scrolls()[0].value, 3.0f);
    // The release (the button alone, no move) puts the thumb on the
    // position, and says nothing.
    user::InjectMouseButton(VK_LBUTTON, false);
    Pump();
    EXPECT_FALSE(pBar->IsDragging());
    // Once the drag is over, the shown position has to fall back to the real one: the thumb jumps
    // from 45 to 21 + 3 x 10 = 51. The position itself did not change, so the log keeps its single
    // entry.
    EXPECT_EQ(pBar->GetShownPosition(), 3.0f);
    EXPECT_EQ(layout.m_rcThumb.Y, 51.0f);
    EXPECT_EQ(Scrolls().size(), 1u);

    struct Case {
        int nFrom;   // bar pixels, on the thumb
        int nTo;
        float fEnd;
    };
    // Beyond either end: both positions stop there.
    const Case cases[] = {{60, -20, 0.0f}, {40, 200, 5.0f}};
    for (const Case& c : cases) {
        spy_->log.clear();
        PressAt(At(kVertical, 10, c.nFrom));
        ASSERT_TRUE(pBar->IsDragging());
        MoveTo(At(kVertical, 10, c.nTo));
        EXPECT_EQ(pBar->GetPosition(), c.fEnd);
        EXPECT_EQ(pBar->GetShownPosition(), c.fEnd);
        ASSERT_FALSE(Scrolls().empty());
        EXPECT_EQ(Scrolls().back().value, c.fEnd);
        ReleaseAt(At(kVertical, 10, c.nTo));
        EXPECT_EQ(layout.m_rcThumb.Y, 21.0f + c.fEnd * 10.0f);
    }
}

TEST_F(ScrollbarHostTest, AHeldPageAreaRepeatsUntilTheThumbReachesThePointer)
{
    // Track 100 from 21, thumb 15 (the minimum), 85 pixels for 90 values.
    CMorvexScrollbar* pBar = AddBar(kVertical, 0, 0.0f, 100.0f, 10.0f);
    ASSERT_NE(pBar, nullptr);
    const auto positions = [this] {
        std::vector<float> out;
        for (const auto& logged : Scrolls())
            out.push_back(logged.value);
        return out;
    };
    // Pixel 100 is below the thumb at 21 to 36 and above the forward arrow at 121, so it is in the
    // forward page area. The press itself makes the first step; the timer only adds the later
    // ones.
    PressAt(At(kVertical, 10, 100));
    EXPECT_TRUE(pBar->IsPageForwardPressed());
    EXPECT_EQ(pBar->GetRepeatTimer(), CMorvexScrollbar::kRepeatTimerId);
    EXPECT_EQ(positions(), (std::vector<float>{10}));
    // The first repeat comes 250 ms after the press and the following ones every 40 ms. Both
    // limits are tested from each side: nothing at 249 or 39 ms, one step on the millisecond
    // after.
    Advance(249);
    EXPECT_EQ(positions().size(), 1u);
    Advance(1);
    EXPECT_EQ(positions(), (std::vector<float>{10, 20}));
    Advance(39);
    EXPECT_EQ(positions().size(), 2u);
    Advance(1);
    EXPECT_EQ(positions().size(), 3u);
    for (int i = 0; i < 4; ++i)
        Advance(40);
    // At 60 the thumb ends near 21 + 60 x 85 / 90 + 15 = 92.7, still short of pixel 100. At 70 it
    // spans about 87.1 to 102.1 and has reached the pointer, so paging must not go on to 80.
    EXPECT_EQ(positions(), (std::vector<float>{10, 20, 30, 40, 50, 60, 70}));
    // At 70 the thumb covers pixel 100: the next tick stops, the one after
    // ends the timer.
    Advance(40);
    EXPECT_EQ(pBar->GetRepeatTimer(), CMorvexScrollbar::kRepeatTimerId);
    Advance(40);
    EXPECT_EQ(pBar->GetRepeatTimer(), 0u);
    Advance(400);
    EXPECT_EQ(positions().size(), 7u);
    // Reaching the pointer ends the stepping but not the press: the area stays pressed and the bar
    // keeps tracking until the button goes up.
    EXPECT_TRUE(pBar->IsPageForwardPressed());
    ReleaseAt(At(kVertical, 10, 100));
    EXPECT_FALSE(pBar->IsTracking());
}

TEST_F(ScrollbarHostTest, AHeldArrowRepeatsAndStopsForGoodWhenThePointerLeavesIt)
{
    CMorvexScrollbar* pBar = AddBar(kVertical, 0, 0.0f, 100.0f, 10.0f);
    ASSERT_NE(pBar, nullptr);
    // The forward arrow covers bar pixels 121 to 141. One step comes with the press, one after 250
    // ms and one after another 40 ms, hence 3 below.
    PressAt(At(kVertical, 10, 130));
    EXPECT_TRUE(pBar->IsForwardArrowPressed());
    EXPECT_EQ(pBar->GetPosition(), 1.0f);
    Advance(250);
    Advance(40);
    EXPECT_EQ(pBar->GetPosition(), 3.0f);
    // Off the arrow onto the track: no pressed look, no more steps, also
    // back on the arrow.
    MoveTo(At(kVertical, 10, 100));
    EXPECT_FALSE(pBar->IsForwardArrowPressed());
    Advance(40);
    Advance(40);
    // Leaving the arrow does not kill the timer at once; a later tick finds the arrow no longer
    // pressed and ends it. Coming back with the button still down must not start it again, or the
    // bar would resume scrolling.
    EXPECT_EQ(pBar->GetRepeatTimer(), 0u);
    MoveTo(At(kVertical, 10, 130));
    Advance(400);
    EXPECT_EQ(pBar->GetPosition(), 3.0f);
    ReleaseAt(At(kVertical, 10, 130));

    // A release ends the repeat at the next tick.
    PressAt(At(kVertical, 10, 10));
    EXPECT_EQ(pBar->GetPosition(), 2.0f);
    ReleaseAt(At(kVertical, 10, 10));
    // The tick that was pending at the release arrives here. It must see that the button is up and
    // end the timer without a step, so the position stays at the 2 reached by the press.
    Advance(250);
    Advance(400);
    EXPECT_EQ(pBar->GetPosition(), 2.0f);
    EXPECT_EQ(pBar->GetRepeatTimer(), 0u);
}

TEST_F(ScrollbarHostTest, APressTellsTheParentAndALeaveEndsTheHover)
{
    CMorvexScrollbar* pBar = AddBar(kVertical);
    ASSERT_NE(pBar, nullptr);
    pBar->SetNotifyMouseLeave(TRUE);
    // At position 0 the thumb covers bar pixels 21 to 71 and the back arrow 1 to 21, so 40 and 10
    // hit one each. Just one part may be hot at a time: moving on to the arrow has to clear the
    // thumb.
    MoveTo(At(kVertical, 10, 40));
    EXPECT_TRUE(pBar->IsThumbHot());
    MoveTo(At(kVertical, 10, 10));
    EXPECT_FALSE(pBar->IsThumbHot());
    EXPECT_TRUE(pBar->IsBackArrowHot());

    PressAt(At(kVertical, 10, 10));
    const auto downs = spy_->Of(WM_CTRL_MOUSEDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].wParam, reinterpret_cast<WPARAM>(pBar->GetSafeHwnd()));
    // The point in lParam is in host coordinates, which is why the bar's own offset is added back.
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), kVertical.left + 10);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), kVertical.top + 10);
    ReleaseAt(At(kVertical, 10, 10));

    // Cleared here so that the count of leave messages covers this one move off the bar.
    spy_->log.clear();
    MoveTo(POINT{400, 300});
    EXPECT_FALSE(pBar->IsBackArrowHot());
    EXPECT_EQ(spy_->Of(WM_MOUSELEAVE).size(), 1u);
}

TEST_F(ScrollbarHostTest, WheelAndKeysStepAlongTheBarOnly)
{
    CMorvexScrollbar* pVertical = AddBar(kVertical, 0);
    CMorvexScrollbar* pHorizontal = AddBar(kHorizontal, 1);
    ASSERT_NE(pVertical, nullptr);
    ASSERT_NE(pHorizontal, nullptr);
    struct Case {
        int vk;
        float fVertical;   // from 2 in 0..10, page 5
        float fHorizontal;
    };
    // Arrow keys across the bar do nothing, so those columns keep the 2. Page and end keys work on
    // either bar and are clamped to 0..5: page down from 2 would be 7 and stops at 5, page up
    // would be -3 and stops at 0.
    const Case cases[] = {
        {VK_LEFT, 2, 1}, {VK_RIGHT, 2, 3}, {VK_UP, 1, 2},   {VK_DOWN, 3, 2},
        {VK_NEXT, 5, 5}, {VK_PRIOR, 0, 0}, {VK_END, 5, 5}, {VK_HOME, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.vk);
        for (CMorvexScrollbar* pBar : {pVertical, pHorizontal}) {
            // Set anew for every key, so no case depends on the one before; the focus decides
            // which of the two bars gets the key.
            pBar->SetPosition(2.0f);
            pBar->SetFocus();
            Pump();
            Key(c.vk);
            EXPECT_EQ(pBar->GetPosition(), pBar == pVertical ? c.fVertical : c.fHorizontal);
        }
    }
    // Without this answer a dialog would take the arrow keys for moving between its controls and
    // the bar would not see them.
    EXPECT_NE(pVertical->SendMessage(WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, 0);

    // The wheel towards the user pages forward, away from him back.
    pVertical->SetMaximum(100.0f);
    pVertical->SetPosition(0.0f);
    pVertical->SetFocus();
    MoveTo(At(kVertical, 10, 100));
    CHeadlessDisplay::Wheel(-120);
    Pump();
    EXPECT_EQ(pVertical->GetPosition(), 5.0f);
    CHeadlessDisplay::Wheel(120);
    Pump();
    EXPECT_EQ(pVertical->GetPosition(), 0.0f);
}

TEST_F(ScrollbarHostTest, ABarTurnedAgainstItsStyleTurnsItsGradients)
{
    CMorvexScrollbar* pVertical = AddBar(kVertical, 0);
    CMorvexScrollbar* pHorizontal = AddBar(kHorizontal, 1);
    ASSERT_NE(pVertical, nullptr);
    ASSERT_NE(pHorizontal, nullptr);
    // The style draws its vertical bar with gradients across it (type 2).
    EXPECT_EQ(pVertical->GetLayoutParams().m_button.GetType(), CColorGradient::typeHorizontal);
    EXPECT_EQ(pHorizontal->GetLayoutParams().m_button.GetType(), CColorGradient::typeVertical);
    EXPECT_EQ(pHorizontal->GetLayoutParams().m_background.GetType(), CColorGradient::typeVertical);

    const auto shot = Render("turned.png");
    // Thumb of the vertical bar (0..10, position 0): light on the left,
    // darker on the right, the same all down.
    const COLORREF vLeft = shot->At(kVertical.left + 4, kVertical.top + 40);
    const COLORREF vRight = shot->At(kVertical.left + 17, kVertical.top + 40);
    const COLORREF vLower = shot->At(kVertical.left + 4, kVertical.top + 60);
    EXPECT_TRUE(Darker(vRight, vLeft, 6)) << std::hex << vRight << " " << vLeft;
    EXPECT_TRUE(Near(vLower, vLeft));
    // The horizontal one: light on top, darker at the bottom.
    const COLORREF hTop = shot->At(kHorizontal.left + 40, kHorizontal.top + 4);
    const COLORREF hBottom = shot->At(kHorizontal.left + 40, kHorizontal.top + 17);
    const COLORREF hRight = shot->At(kHorizontal.left + 60, kHorizontal.top + 4);
    EXPECT_TRUE(Darker(hBottom, hTop, 6)) << std::hex << hBottom << " " << hTop;
    EXPECT_TRUE(Near(hRight, hTop));
}

TEST_F(ScrollbarHostTest, HoverPressAndPagingShowInThePixels)
{
    CMorvexScrollbar* pBar = AddBar(kVertical, 0, 0.0f, 100.0f, 10.0f);
    ASSERT_NE(pBar, nullptr);
    const POINT thumb = At(kVertical, 6, 28);
    const POINT track = At(kVertical, 6, 100);
    // Taken before the pointer is moved onto the bar, as both later comparisons need the look
    // without hover or press.
    const auto idle = Render("idle.png");
    MoveTo(thumb);
    const auto hot = Render("hot.png");
    // Lighter: the button gradient lightened.
    EXPECT_TRUE(Darker(idle->At(thumb.x, thumb.y), hot->At(thumb.x, thumb.y), 3))
        << std::hex << idle->At(thumb.x, thumb.y) << " " << hot->At(thumb.x, thumb.y);

    // The press pages to 10 at once, which moves the thumb to about 30 to 45. The pixel at 100
    // stays uncovered and shows the pressed page area; the manual clock is not advanced, so no
    // repeat brings the thumb closer.
    PressAt(track);
    const auto paging = Render("paging.png");
    const Gdiplus::ARGB page = pBar->GetLayoutParams().m_pressedPageColor;
    EXPECT_TRUE(Near(paging->At(track.x, track.y), testsupport::ColorFromArgb(page)));
    EXPECT_FALSE(Near(idle->At(track.x, track.y), testsupport::ColorFromArgb(page)));
    ReleaseAt(track);
    const auto released = Render("released.png");
    EXPECT_FALSE(Near(released->At(track.x, track.y), testsupport::ColorFromArgb(page)));
}

TEST_F(ScrollbarHostTest, TransparencyLetsTheHostShowThrough)
{
    CMorvexScrollbar* pBar = AddBar(kVertical);
    ASSERT_NE(pBar, nullptr);
    const POINT thumb = At(kVertical, 10, 40);
    // At returns a plain colour value, so it can be kept although the picture from Render is gone
    // at the end of the statement.
    const COLORREF opaque = Render("opaque.png")->At(thumb.x, thumb.y);
    pBar->SetTransparency(1.0f);
    EXPECT_EQ(pBar->GetOpacity(), 0.0f);
    EXPECT_TRUE(Near(Render("clear.png")->At(thumb.x, thumb.y), HostColor()));
    pBar->SetTransparency(0.5f);
    const COLORREF half = Render("half.png")->At(thumb.x, thumb.y);
    const COLORREF host = HostColor();
    // Half transparent means the average of bar and host; the tolerance of 3 leaves room for
    // rounding in the blend.
    EXPECT_NEAR(GetGValue(half), (GetGValue(opaque) + GetGValue(host)) / 2, 3);
}

TEST_F(ScrollbarHostTest, ResetContentClearsValuesAndDeletesTheStyleCopyButStillDraws)
{
    CMorvexScrollbar* pBar = AddBar(kHorizontal, 1);
    ASSERT_NE(pBar, nullptr);
    pBar->SetPosition(3.0f);
    // The reset comes in the middle of a held arrow on purpose: at this moment the bar is
    // tracking, has the mouse captured and a repeat timer running, and it must let go of all three
    // itself.
    PressAt(At(kHorizontal, 130, 10));
    ASSERT_TRUE(pBar->IsForwardArrowPressed());
    pBar->ResetContent();
    EXPECT_EQ(pBar->GetControlStyle(), nullptr);
    EXPECT_EQ(pBar->GetNotifyWindow(), nullptr);
    // 0 means that the style decides. The bar was made horizontal by its own setting, so once that
    // is gone the layout turns vertical although the rectangle is still a wide one.
    EXPECT_EQ(pBar->GetOrientation(), 0);
    EXPECT_EQ(pBar->GetMaximum(), 0.0f);
    EXPECT_EQ(pBar->GetPageSize(), 0.0f);
    EXPECT_EQ(pBar->GetPosition(), 0.0f);
    EXPECT_FALSE(pBar->IsTracking());
    EXPECT_FALSE(pBar->IsScrollable());
    EXPECT_EQ(pBar->GetRepeatTimer(), 0u);
    EXPECT_FALSE(pBar->IsCapturingMouse());
    // The style's orientation again; filled again it scrolls.
    EXPECT_EQ(pBar->GetLayoutParams().m_nOrientation, CScrollbarLayoutParams::kVertical);
    pBar->SetOrientation(1);
    pBar->SetMaximum(10.0f);
    pBar->SetPageSize(5.0f);
    EXPECT_TRUE(pBar->IsScrollable());
    EXPECT_TRUE(pBar->LineForward());
    // Colours and gradients have to survive the loss of the style object, and setting the
    // orientation must still turn the gradients as it does with a style.
    EXPECT_EQ(pBar->GetLayoutParams().m_button.GetType(), CColorGradient::typeVertical);
    const auto shot = Render("reset.png");
    EXPECT_FALSE(Near(shot->At(kHorizontal.left + 40, kHorizontal.top + 10), HostColor(), 10));
    // The button went down before the reset and is still down for the input state; the release
    // brings that back to normal.
    ReleaseAt(At(kHorizontal, 130, 10));
}

}  // namespace

namespace {

// The bar's content layer on a clear picture of its size.
std::unique_ptr<Gdiplus::Bitmap> ContentOf(CMorvexScrollbar& bar, const RECT& rect)
{
    auto pPicture = std::make_unique<Gdiplus::Bitmap>(rect.right - rect.left, rect.bottom - rect.top,
                                                      Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(pPicture.get());
    bar.DrawContentLayer(&g);
    return pPicture;
}

// Every byte of the premultiplied pixels the same.
bool SameBytes(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    Gdiplus::Rect all(0, 0, static_cast<INT>(a.GetWidth()), static_cast<INT>(a.GetHeight()));
    Gdiplus::BitmapData da{};
    Gdiplus::BitmapData db{};
    if (a.LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppPARGB, &da) != Gdiplus::Ok)
        return false;
    if (b.LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppPARGB, &db) != Gdiplus::Ok) {
        // The first picture is locked already at this point and has to be unlocked before leaving.
        a.UnlockBits(&da);
        return false;
    }
    bool bSame = true;
    // Compared row by row, because the stride may be longer than the pixels and the padding has no
    // defined content. For a bar 22 pixels wide that is 88 bytes a row; the loop ends at the first
    // row that differs.
    for (INT y = 0; y < all.Height && bSame; ++y)
        bSame = std::memcmp(static_cast<const BYTE*>(da.Scan0) + y * da.Stride,
                            static_cast<const BYTE*>(db.Scan0) + y * db.Stride,
                            static_cast<std::size_t>(all.Width) * 4) == 0;
    a.UnlockBits(&da);
    b.UnlockBits(&db);
    return bSame;
}

}  // namespace

// A thumb moved along a bar drawn before shows, byte for byte, what a bar
// set there at once shows: only the thumb is drawn again on what lay under
// it, and a range that turns the arrows idle or back draws the whole bar.
TEST_F(ScrollbarHostTest, AMovedThumbShowsWhatABarDrawnThereAtOnceShows)
{
    // Has to be the size of kVertical, 22 by 142, or SameBytes would fail on the size alone.
    constexpr RECT kOther{60, 20, 82, 162};
    CMorvexScrollbar* pMoved = AddBar(kVertical, 0, 0.0f, 100.0f, 10.0f);
    ASSERT_NE(pMoved, nullptr);
    // The moved bar goes through the steps, drawn before each; a new bar
    // is set to each step's range and position and drawn once.
    const struct {
        const char* what;
        float fMaximum;
        float fPosition;
    } steps[] = {
        {"moved", 100.0f, 40.0f},
        {"moved again", 100.0f, 75.0f},
        {"a range within the page (arrows idle), then moved", 8.0f, 2.0f},
        {"a longer range again, then moved", 300.0f, 150.0f},
    };
    for (const auto& step : steps) {
        // The picture is thrown away; the call is there so that the bar has drawn itself in its
        // old state. Otherwise the following draw would have no earlier drawing to build on and
        // would not test the moved thumb.
        ContentOf(*pMoved, kVertical);
        // The range goes before the position in the same order as for the fresh bar. In the third
        // step 8 - 10 is below 0, so the arrows go idle, and the fourth brings them back: the two
        // changes that need more than a new thumb.
        pMoved->SetMaximum(step.fMaximum);
        pMoved->SetPosition(step.fPosition);
        const auto pMovedContent = ContentOf(*pMoved, kVertical);
        CMorvexScrollbar* pFresh = AddBar(kOther, 0, 0.0f, step.fMaximum, 10.0f);
        ASSERT_NE(pFresh, nullptr);
        pFresh->SetPosition(step.fPosition);
        const auto pFreshContent = ContentOf(*pFresh, kOther);
        EXPECT_TRUE(SameBytes(*pMovedContent, *pFreshContent)) << step.what;
    }
}

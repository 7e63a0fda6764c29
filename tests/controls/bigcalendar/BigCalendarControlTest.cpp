// The session calendar control in the dashboard host: its start date by
// the day it is made, F7 round the views, a drag that holds the capture
// outside the window, the dates it posts, held arrows on the stepped clock
// (and a month arrow's timer that ends once the weeks view shows), the side
// panel shown on hover and pinned, and notifications dropped without a
// target.

#include "controls/bigcalendar/CMorvexBigCalendar.h"
#include "tests/controls/bigcalendar/BigCalendarControlHost.h"

#include <gtest/gtest.h>

namespace {

using bigcaltest::CalendarControlTest;

// Fixture for a calendar placed in the spy host. AddCalendar empties the spy's log before it
// returns, so the posts a test counts come from its own input and not from the set-up.
class BigCalendarControlTest : public CalendarControlTest {
protected:
    // Gives a null pointer, with the failure already recorded, when the window can't be made. The
    // tests therefore assert on the pointer before they use it.
    CMorvexBigCalendar* Add(const COleDateTime& today) { return AddCalendar<CMorvexBigCalendar>(today); }
    // Turns a logged notification back into its date by joining both message parameters, so a test
    // can compare dates instead of day numbers.
    static COleDateTime Posted(const testsupport::CSpyHostWnd::Logged& logged)
    {
        return CMBigCalHost::DateFromParams(logged.wParam, logged.lParam);
    }
};

TEST_F(BigCalendarControlTest, TheTwelveMonthsEndWithTheMonthItIsMadeIn)
{
    struct Case {
        COleDateTime today, start;
    };
    // The start is the first day of the month eleven months earlier: 20 May 2026 gives 1 June
    // 2025. December stays within its own year, and 31 January checks a day that February, the
    // resulting month, does not have.
    for (const Case& c : {Case{Day(2026, 12, 20), Day(2026, 1, 1)}, Case{Day(2026, 5, 20), Day(2025, 6, 1)},
                          Case{Day(2026, 1, 31), Day(2025, 2, 1)}})
        EXPECT_EQ(CMorvexBigCalendar::StartDateFor(c.today), c.start) << c.today.Format("%Y-%m-%d");

    CMorvexBigCalendar* pCalendar = Add(Day(2026, 5, 20));
    ASSERT_NE(pCalendar, nullptr);
    EXPECT_EQ(pCalendar->GetView(), 1);
    EXPECT_EQ(pCalendar->GetTwelveMonths().GetPeriodStart(), Day(2025, 6, 1));
    // The period from June 2025 to May 2026 crosses a year's end but not a decade's, so the panel
    // opens on the 2020s.
    EXPECT_EQ(pCalendar->GetTenYearGrid().GetTitle(), "2020-2029");
}

TEST_F(BigCalendarControlTest, F7GoesRoundTheViewsAndEachKeepsItsPeriod)
{
    CMorvexBigCalendar* pCalendar = Add(Day(2026, 12, 20));
    ASSERT_NE(pCalendar, nullptr);
    // One step moves this view by a column of two months, from January to March 2026. That gives
    // it a period of its own to keep while the other views are shown.
    ClickAt(ArrowCentre(*pCalendar, 1, CMBigCalView::kStepForward));
    const COleDateTime twelve = pCalendar->GetTwelveMonths().GetPeriodStart();
    EXPECT_EQ(twelve, Day(2026, 3, 1));

    KeyF7(*pCalendar);
    EXPECT_EQ(pCalendar->GetView(), 2);
    ClickAt(ArrowCentre(*pCalendar, 2, CMBigCalView::kYearForward));
    const COleDateTime big = pCalendar->GetBigMonths().GetPeriodStart();
    KeyF7(*pCalendar);
    EXPECT_EQ(pCalendar->GetView(), 3);
    const COleDateTime weeks = pCalendar->GetWeeks().GetShownDate();
    KeyF7(*pCalendar);
    EXPECT_EQ(pCalendar->GetView(), 1);

    // Compared after the full round, since a switch that reset or shared the periods would show up
    // here. The big months start in January 2027 although the twelve months start in March 2026.
    EXPECT_EQ(pCalendar->GetTwelveMonths().GetPeriodStart(), twelve);
    EXPECT_EQ(pCalendar->GetBigMonths().GetPeriodStart(), big);
    EXPECT_EQ(pCalendar->GetWeeks().GetShownDate(), weeks);
    EXPECT_EQ(big, Day(2027, 1, 1));
}

TEST_F(BigCalendarControlTest, F7UnderADragLeavesTheViewSoThatTheReleaseEndsTheDrag)
{
    CMorvexBigCalendar* pCalendar = Add(Day(2026, 12, 20));
    ASSERT_NE(pCalendar, nullptr);
    const POINT day = DayCentre(*pCalendar, pCalendar->GetTwelveMonths(), Day(2026, 5, 14));
    MoveTo(day);
    PressAt(day);
    ASSERT_TRUE(pCalendar->IsCapturingMouse());
    // With the button still down the key must change nothing. If the view switched here, the
    // release would go to a view that knows nothing of the drag.
    KeyF7(*pCalendar);
    EXPECT_EQ(pCalendar->GetView(), 1);
    ReleaseAt(day);
    EXPECT_FALSE(pCalendar->IsCapturingMouse());
    // The same key works again after the release, which shows that the drag held it back and not a
    // lost focus.
    KeyF7(*pCalendar);
    EXPECT_EQ(pCalendar->GetView(), 2);
}

TEST_F(BigCalendarControlTest, ADragThatLeavesTheWindowKeepsScrollingWhileTheControlHoldsTheCapture)
{
    CMorvexBigCalendar* pCalendar = Add(Day(2026, 12, 20));
    ASSERT_NE(pCalendar, nullptr);
    const CMBigCalMonthsView& view = pCalendar->GetTwelveMonths();
    const POINT from = DayCentre(*pCalendar, view, Day(2026, 5, 14));
    PressAt(from);
    EXPECT_TRUE(pCalendar->IsCapturingMouse());
    // Three columns to the right and below the window: three columns of
    // two months back.
    const LONG w = static_cast<LONG>(view.GetSlotWidth());
    // The calendar's window ends at 410 in host coordinates, so 455 lies below it and the move can
    // arrive only through the capture.
    const POINT outside{from.x + 3 * w, 455};
    // Passes one column on the way. The result must still be three columns in all, six months back
    // from January 2026 to July 2025, and not one plus three.
    MoveTo(POINT{from.x + w, from.y});
    MoveTo(outside);
    EXPECT_EQ(view.GetPeriodStart(), Day(2025, 7, 1));
    ReleaseAt(outside);
    EXPECT_FALSE(pCalendar->IsCapturingMouse());
    // A dragged press is no click.
    EXPECT_TRUE(spy_->Of(WM_CAL_DATE_PICKED).empty());
}

TEST_F(BigCalendarControlTest, AClickedDayPostsItsWholeDayNumberSplitInTwoHalves)
{
    CMorvexBigCalendar* pCalendar = Add(Day(2026, 12, 20));
    ASSERT_NE(pCalendar, nullptr);
    ClickAt(DayCentre(*pCalendar, pCalendar->GetTwelveMonths(), Day(2026, 1, 1)));
    const auto posted = spy_->Of(WM_CAL_DATE_PICKED);
    ASSERT_EQ(posted.size(), 1u);
    // 1 January 2026 is day 46023 counted from 30 December 1899. That fits in the low half,
    // carried by lParam, and leaves 0 in wParam.
    EXPECT_EQ(posted[0].wParam, 0u);
    EXPECT_EQ(posted[0].lParam, 46023);
    // The notification must be posted, not sent, so the owner handles it after the calendar has
    // finished with the click.
    EXPECT_FALSE(posted[0].sent);

    // A year of the panel: the view shows it and the year is posted.
    MoveTo(Centre(*pCalendar, pCalendar->GetTenYearGrid().GetToggleStrip()));
    ASSERT_TRUE(pCalendar->IsPanelShown());
    // The years run two to a row from the decade's start: row 3, column 1 is index 3 * 2 + 1 = 7,
    // hence 2020 + 7 = 2027.
    const CMBigCalBtn& year2027 = pCalendar->GetTenYearGrid().GetCell(3, 1);
    ASSERT_EQ(year2027.m_strText, "2027");
    ClickAt(Centre(*pCalendar, year2027.m_rcCell));
    EXPECT_EQ(pCalendar->GetTwelveMonths().GetPeriodStart(), Day(2027, 1, 1));
    // A year is reported under the base number plus 3, the last of the block of four that the
    // message register keeps for this name.
    const auto years = spy_->Of(WM_CAL_DATE_PICKED + 3);
    ASSERT_EQ(years.size(), 1u);
    EXPECT_EQ(Posted(years[0]), Day(2027, 1, 1));
}

TEST_F(BigCalendarControlTest, AHeldArrowStepsAtOnceAndEvery400Milliseconds)
{
    CMorvexBigCalendar* pCalendar = Add(Day(2026, 12, 20));
    ASSERT_NE(pCalendar, nullptr);
    const CMBigCalMonthsView& view = pCalendar->GetTwelveMonths();
    const POINT arrow = ArrowCentre(*pCalendar, 1, CMBigCalView::kStepForward);
    MoveTo(arrow);
    PressAt(arrow);
    // The press itself makes the first step, before any time has passed. The ticks that follow add
    // two months each.
    EXPECT_EQ(view.GetPeriodStart(), Day(2026, 3, 1));
    // One millisecond short of the interval, so a timer that fires early is caught here and one
    // that fires late at the next step.
    Advance(399);
    EXPECT_EQ(view.GetPeriodStart(), Day(2026, 3, 1));
    Advance(1);
    EXPECT_EQ(view.GetPeriodStart(), Day(2026, 5, 1));
    Advance(400);
    EXPECT_EQ(view.GetPeriodStart(), Day(2026, 7, 1));
    ReleaseAt(arrow);
    // Five intervals pass after the release; a timer left running would move the period on.
    Advance(2000);
    EXPECT_EQ(view.GetPeriodStart(), Day(2026, 7, 1));
}

TEST_F(BigCalendarControlTest, AMonthArrowsTimerEndsAtItsNextTickOnceTheWeeksViewShows)
{
    CMorvexBigCalendar* pCalendar = Add(Day(2026, 12, 20));
    ASSERT_NE(pCalendar, nullptr);
    // Two presses of F7 lead from view 1 over view 2 to view 3 while the arrow is held. Unlike a
    // day drag, a held arrow does not block the key.
    ExpectMonthTimerEndsInWeeks(*pCalendar, [&] {
        KeyF7(*pCalendar);
        KeyF7(*pCalendar);
    });
}

TEST_F(BigCalendarControlTest, AWeekArrowsTimerEndsAtItsNextTickOnceAMonthViewShows)
{
    CMorvexBigCalendar* pCalendar = Add(Day(2026, 12, 20));
    ASSERT_NE(pCalendar, nullptr);
    KeyF7(*pCalendar);
    KeyF7(*pCalendar);
    ASSERT_EQ(pCalendar->GetView(), 3);
    const POINT arrow = ArrowCentre(*pCalendar, 3, CMBigCalView::kStepForward);
    MoveTo(arrow);
    PressAt(arrow);
    // Read after the press has made its own step, so that any later change can come only from the
    // timer or the release.
    const COleDateTime weeks = pCalendar->GetWeeks().GetShownDate();
    KeyF7(*pCalendar);
    ASSERT_EQ(pCalendar->GetView(), 1);
    // The weeks view never hears the release: its arrow stays held, and
    // only the tick's end keeps the hidden view still.
    user::AdvanceMessageClock(400);
    // Looks at the due tick without taking it. This proves that the timer outlived the switch of
    // views; the pump below then delivers that tick, and the next interval must find none.
    EXPECT_TRUE(TimerDue(*pCalendar, CMBigCalWeeksGrid::kTimerWeekForward));
    user::PumpMessagesUntilIdle();
    user::AdvanceMessageClock(400);
    EXPECT_FALSE(TimerDue(*pCalendar, CMBigCalWeeksGrid::kTimerWeekForward));
    ReleaseAt(arrow);
    Advance(2000);
    EXPECT_EQ(pCalendar->GetWeeks().GetShownDate(), weeks);
}

TEST_F(BigCalendarControlTest, TheCollapsedPanelShowsOnItsStripHidesOverTheMainAreaAndAClickPinsIt)
{
    CMorvexBigCalendar* pCalendar = Add(Day(2026, 12, 20));
    ASSERT_NE(pCalendar, nullptr);
    const CBigCalLayoutParams& layout = pCalendar->GetLayoutParams();
    // A copy, because layout is a reference and shows the new rectangle once the panel is pinned.
    const RECT collapsedMain = layout.m_main;
    const POINT strip = Centre(*pCalendar, pCalendar->GetTenYearGrid().GetToggleStrip());
    EXPECT_FALSE(pCalendar->IsPanelShown());

    MoveTo(strip);
    EXPECT_TRUE(pCalendar->IsPanelShown());
    // Over the main area, within where the shown panel lies: still the panel's.
    const POINT overMain = Centre(*pCalendar, pCalendar->GetTenYearGrid().GetCell(2, 1).m_rcCell);
    MoveTo(overMain);
    EXPECT_TRUE(pCalendar->IsPanelShown());
    EXPECT_EQ(pCalendar->GetTenYearGrid().GetHotCell(), (CalendarCell{2, 1}));
    // A point near the far corner of the main area, well away from the panel, which hides again
    // because it is not pinned yet.
    MoveTo(ToHost(*pCalendar, POINT{layout.m_main.right - 20, layout.m_main.bottom - 20}));
    EXPECT_FALSE(pCalendar->IsPanelShown());

    ClickAt(strip);
    EXPECT_TRUE(pCalendar->IsPanelPinned());
    MoveTo(ToHost(*pCalendar, POINT{layout.m_main.right - 20, layout.m_main.bottom - 20}));
    EXPECT_TRUE(pCalendar->IsPanelShown());
    // Pinning takes its room from the main area, whose left edge moves right, and the months must
    // start at or beyond that edge instead of lying under the panel.
    EXPECT_GT(layout.m_main.left, collapsedMain.left);
    EXPECT_GE(pCalendar->GetTwelveMonths().GetBody().X, static_cast<float>(layout.m_main.left));
}

TEST_F(BigCalendarControlTest, TheDecadeTitleShowsTheDecadesAndADecadeItsYears)
{
    CMorvexBigCalendar* pCalendar = Add(Day(2026, 5, 20));
    ASSERT_NE(pCalendar, nullptr);
    MoveTo(Centre(*pCalendar, pCalendar->GetTenYearGrid().GetToggleStrip()));
    ClickAt(Centre(*pCalendar, pCalendar->GetTenYearGrid().GetTitleBand()));
    ASSERT_EQ(pCalendar->GetPanelGrid(), CMBigCalControl::kAllYearsPanel);
    // The shown period (June 2025 to May 2026) lies in the 2020 decade.
    EXPECT_EQ(pCalendar->GetAllYearsGrid().GetStartCell(), (CalendarCell{1, 0}));
    // Both ends of the period fall in one decade, so start and end share a cell. With two decades
    // to a row, 2020 is at row 1, column 0 and 2030 beside it in column 1.
    EXPECT_EQ(pCalendar->GetAllYearsGrid().GetEndCell(), (CalendarCell{1, 0}));

    ClickAt(Centre(*pCalendar, pCalendar->GetAllYearsGrid().GetCell(1, 1).m_rcCell));
    EXPECT_EQ(pCalendar->GetPanelGrid(), CMBigCalControl::kTenYearPanel);
    EXPECT_EQ(pCalendar->GetTenYearGrid().GetTitle(), "2030-2039");
    // The view keeps its period; no year of this decade is in it.
    EXPECT_EQ(pCalendar->GetTwelveMonths().GetPeriodStart(), Day(2025, 6, 1));
    for (int k = 0; k < CMBigCalPanelGrid::kCells; ++k)
        EXPECT_FALSE(pCalendar->GetTenYearGrid().GetCell(k / 2, k % 2).m_bAlternate) << k;
    // Choosing a decade only turns the panel's page; no year has been picked, so none is posted.
    EXPECT_TRUE(spy_->Of(WM_CAL_DATE_PICKED + 3).empty());
}

TEST_F(BigCalendarControlTest, AHeldDecadeArrowStepsEvery400MillisecondsUntilTheFirstDecade)
{
    CMorvexBigCalendar* pCalendar = Add(Day(2026, 5, 20));
    ASSERT_NE(pCalendar, nullptr);
    const CMBigCal10YearGrid& years = pCalendar->GetTenYearGrid();
    MoveTo(Centre(*pCalendar, years.GetToggleStrip()));
    const POINT back = Centre(*pCalendar, years.GetArrowRect(CMBigCal10YearGrid::kBack));
    MoveTo(back);
    ASSERT_TRUE(years.IsArrowHot(CMBigCal10YearGrid::kBack));
    PressAt(back);
    // The press steps at once from 2020 to 2010, and the first tick then reaches 2000, where a
    // further step back is refused.
    EXPECT_EQ(years.GetDecadeStart(), 2010);
    Advance(400);
    EXPECT_EQ(years.GetDecadeStart(), 2000);
    EXPECT_FALSE(years.IsStepAllowed(CMBigCal10YearGrid::kBack));
    // Refused at the first decade, the next tick ends the timer.
    Advance(400);
    // Moves the clock another full interval without pumping, so a timer still alive would be due
    // and seen by the check below.
    user::AdvanceMessageClock(400);
    EXPECT_FALSE(TimerDue(*pCalendar, CMBigCal10YearGrid::kTimerBack));
    ReleaseAt(back);
    EXPECT_EQ(years.GetDecadeStart(), 2000);
}

TEST_F(BigCalendarControlTest, WithoutTargetOrParentTheNotificationsAreDropped)
{
    // No window, so neither a parent nor a target: nothing to post to.
    CMorvexBigCalendar calendar;
    calendar.PostDateToOwner(WM_CAL_DATE_PICKED, Day(2026, 1, 1));
    EXPECT_EQ(calendar.GetNotifyTarget(), nullptr);
    // A target set later receives them.
    calendar.SetPopupOwner(spy_);
    calendar.PostDateToOwner(WM_CAL_DATE_PICKED + 2, Day(2026, 1, 1));
    // The notification waits in the message queue until it is pumped; before that the spy's log
    // has no entry for it.
    Pump();
    const auto posted = spy_->Of(WM_CAL_DATE_PICKED + 2);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].lParam, 46023);
    // The first notification was dropped for good and not kept for a target that is set later.
    EXPECT_TRUE(spy_->Of(WM_CAL_DATE_PICKED).empty());
}

}  // namespace

// The session calendar's views in a window of the spy host on the headless
// display, driven by injected pointer input and the manual message clock:
// held arrows repeat every 400 ms until released or left, clicks post the
// whole day number of their day, week, month or year to the host, the
// arrows and drags stop at 2099 and 2000, the big-months view takes as
// many cards as its body holds, and the weeks view's labels are hit.

#include "controls/base/ControlMessages.h"
#include "controls/bigcalendar/CMBigCalMonthsView.h"
#include "controls/bigcalendar/CMBigCalWeeksGrid.h"
#include "tests/controls/bigcalendar/BigCalendarViewWindow.h"
#include "tests/support/SpyControlHostTest.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using bigcaltest::ViewWindow;

// Drives real windows rather than calling the views directly. SpyControlHostTest supplies the host
// window, the injected pointer and the manual clock, ViewsSetup the style and layout. Input
// reaches a view through its ViewWindow, and what the view posts lands in the spy's log, where
// Posted reads it back.
class BigCalendarViewsHostTest : public testsupport::SpyControlHostTest, protected bigcaltest::ViewsSetup {
protected:
    // Where the view's window stands inside the host. Host() adds the same offset, so a view moved
    // elsewhere would be missed by every injected press.
    static constexpr POINT kOffset{10, 10};
    static constexpr RECT kViewRect{kOffset.x, kOffset.y, kOffset.x + 1000, kOffset.y + 600};

    void SetUp() override
    {
        SpyControlHostTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the test would go on without a working host.
        if (HasFatalFailure())
            return;
        // A 1020 by 620 host leaves 10 pixels on each side of the default 1000 by 600 view.
        UseHost(RECT{20, 20, 20 + 1020, 20 + 620});
    }
    void TearDown() override
    {
        // The view's window is a child of the host's window and refers to this fixture's setup, so
        // it goes before the base class takes the host down.
        m_held.Clear();
        SpyControlHostTest::TearDown();
    }

    // A new view in a new window of the host, showing the date.
    template <class View>
    View& Hold(const COleDateTime& date, const RECT& rect = kViewRect)
    {
        // The view held before stays alive until Clear, but its window is destroyed here, so a
        // ViewWindow reference taken earlier must not be used after this call.
        View& view = m_held.Hold<View>(*this, host_.get(), rect, date);
        Pump();
        // Starts the log afresh, so Posted reports only what this view sends from now on.
        spy_->log.clear();
        return view;
    }
    // Host client points of view points.
    static POINT Host(POINT view) { return POINT{view.x + kOffset.x, view.y + kOffset.y}; }
    static POINT ArrowCentre(const CMBigCalView& view, int nArrow)
    {
        const RECT& hit = view.GetArrow(nArrow).hit;
        return POINT{(hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2};
    }
    void ClickAt(POINT view)
    {
        PressAt(Host(view));
        ReleaseAt(Host(view));
        // Puts a second on the manual clock between this click and whatever press follows.
        Advance(1000);
    }
    // Presses, then moves sideways in one step, and leaves the button down. The caller checks the
    // view in mid-drag and must release it.
    void DragBy(POINT from, int nDx)
    {
        PressAt(Host(from));
        MoveTo(Host(POINT{from.x + nDx, from.y}));
    }
    // The posted dates, each as its message's offset and its day.
    std::vector<std::pair<UINT, COleDateTime>> Posted() const
    {
        std::vector<std::pair<UINT, COleDateTime>> dates;
        for (const auto& logged : spy_->log) {
            // The four picked messages have consecutive numbers. Offset 0 is a day, 1 a week, 2 a
            // month and 3 a year; anything else in the log is passed over.
            if (logged.message >= WM_CAL_DATE_PICKED && logged.message <= WM_CAL_DATE_PICKED + 3)
                dates.emplace_back(logged.message - WM_CAL_DATE_PICKED,
                                   CMBigCalHost::DateFromParams(logged.wParam, logged.lParam));
        }
        return dates;
    }

    bigcaltest::HeldViews m_held;
};

TEST_F(BigCalendarViewsHostTest, AHeldArrowStepsAtOnceThenEvery400MsUntilReleasedOrLeft)
{
    auto& view = Hold<CMBigCal12MonthsGrid>(Day(2026, 1, 1));
    ViewWindow& window = m_held.Window();
    const POINT arrow = ArrowCentre(view, CMBigCalView::kStepForward);
    PressAt(Host(arrow));
    // The press itself takes the first step, and a step is two months: January to March at once,
    // May at 400 ms, July at 800 ms.
    EXPECT_EQ(view.GetFirstMonth(), 3);
    Advance(399);
    EXPECT_EQ(view.GetFirstMonth(), 3);
    Advance(1);
    EXPECT_EQ(view.GetFirstMonth(), 5);
    Advance(400);
    EXPECT_EQ(view.GetFirstMonth(), 7);
    ReleaseAt(Host(arrow));
    // Releasing does not kill the timer. The first tick afterwards finds nothing held, the view
    // answers FALSE and the window kills it; the second wait shows that it stays dead.
    Advance(400);
    Advance(400);
    EXPECT_EQ(view.GetFirstMonth(), 7);
    EXPECT_EQ(window.m_nKilled, 1);

    // Held, but the pointer leaves the arrow: the next tick stops it.
    Advance(1000);
    PressAt(Host(arrow));
    EXPECT_EQ(view.GetFirstMonth(), 9);
    // The button is still down here. Only the pointer has left the arrow, and that alone must end
    // the repeat at the next tick, with September kept.
    MoveTo(Host(Centre(view.GetBody())));
    Advance(400);
    Advance(400);
    EXPECT_EQ(view.GetFirstMonth(), 9);
    EXPECT_EQ(window.m_nKilled, 2);
    ReleaseAt(Host(arrow));
    EXPECT_TRUE(Posted().empty());

    // The weeks view's week arrow has its own timer.
    Advance(1000);
    auto& weeks = Hold<CMBigCalWeeksGrid>(Day(2026, 1, 7));
    ViewWindow& weeksWindow = m_held.Window();
    const POINT weekArrow = ArrowCentre(weeks, CMBigCalView::kStepBack);
    PressAt(Host(weekArrow));
    Advance(400);
    ReleaseAt(Host(weekArrow));
    Advance(400);
    // Two steps of a week each: the press goes from 7 January to 31 December, and the tick at 400
    // ms to 24 December. The second tick comes after the release, so it takes no step and kills
    // the timer.
    EXPECT_EQ(weeks.GetShownDate(), Day(2025, 12, 24));
    EXPECT_EQ(weeksWindow.m_nTicks, 2);
    EXPECT_EQ(weeksWindow.m_nKilled, 1);
}

TEST_F(BigCalendarViewsHostTest, ClicksPostTheWholeDayNumberOfTheirDayWeekMonthOrYear)
{
    auto& weeks = Hold<CMBigCalWeeksGrid>(Day(2026, 1, 7));   // from Monday 5 January 2026
    // Label 1 is clicked below, so the view must reach into 2027.
    ASSERT_GE(weeks.GetYearLabelCount(), 2);
    // Row 0 holds the weeks and the days start at row 1, column 1, so this is Monday 5 January.
    // The next click, row 0 of column 2, is the week from Monday 12 January.
    ClickAt(Centre(weeks.GetCell(1, 1).m_rcCell));
    ClickAt(Centre(weeks.GetCell(0, 2).m_rcCell));
    ClickAt(Centre(weeks.GetMonthLabel(1).m_rcCell));
    ClickAt(Centre(weeks.GetYearLabel(1).m_rcCell));
    const std::vector<std::pair<UINT, COleDateTime>> expected = {
        {0, Day(2026, 1, 5)}, {1, Day(2026, 1, 12)}, {2, Day(2026, 2, 1)}, {3, Day(2027, 1, 1)}};
    EXPECT_EQ(Posted(), expected);

    spy_->log.clear();
    auto& months = Hold<CMBigCal12MonthsGrid>(Day(2026, 1, 1));
    // Cards count from January and columns from Monday. April's first week, with Wednesday the
    // 1st, is row 1, so row 3 is the week of the 13th and column 2 its Wednesday.
    ClickAt(Centre(months.GetCard(3).GetCell(3, 2).m_rcCell));   // April: Wednesday 15th
    ClickAt(Centre(months.GetCard(3).GetTitleBand()));
    const std::vector<std::pair<UINT, COleDateTime>> monthsExpected = {{0, Day(2026, 4, 15)}, {2, Day(2026, 4, 1)}};
    EXPECT_EQ(Posted(), monthsExpected);
}

TEST(BigCalendarPostedDateTest, TheParametersCarryTheWholeDayNumberBothWays)
{
    // Covers a time of day that must be dropped, day zero of COleDateTime, a date before it whose
    // day number is negative (-36522), and the last date it can hold.
    const COleDateTime dates[] = {COleDateTime(2026, 4, 15, 23, 59, 59), COleDateTime(1899, 12, 30, 0, 0, 0),
                                  COleDateTime(1800, 1, 1, 0, 0, 0), COleDateTime(9999, 12, 31, 0, 0, 0)};
    for (const COleDateTime& date : dates) {
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        CMBigCalHost::DateToParams(date, wParam, lParam);
        // Both sides are cut to 32 bits, so a negative day number compares equal whatever the
        // width or sign extension of LPARAM.
        EXPECT_EQ(static_cast<std::uint32_t>(lParam), static_cast<std::uint32_t>(static_cast<std::int64_t>(date.m_dt)));
        EXPECT_EQ(CMBigCalHost::DateFromParams(wParam, lParam),
                  COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0))
            << date.Format("%Y-%m-%d");
    }
}

TEST_F(BigCalendarViewsHostTest, YearForwardIsRefusedFrom2099)
{
    auto& weeks = Hold<CMBigCalWeeksGrid>(Day(2099, 3, 15));
    ViewWindow& window = m_held.Window();
    EXPECT_FALSE(weeks.GetArrow(CMBigCalView::kYearForward).bPermitted);
    EXPECT_TRUE(weeks.GetArrow(CMBigCalView::kYearBack).bPermitted);
    PressAt(Host(ArrowCentre(weeks, CMBigCalView::kYearForward)));
    Advance(400);
    ReleaseAt(Host(ArrowCentre(weeks, CMBigCalView::kYearForward)));
    EXPECT_EQ(weeks.GetShownDate(), Day(2099, 3, 15));
    // A refused arrow starts no timer at all; had one been started, the 400 ms wait would have
    // counted a tick.
    EXPECT_EQ(window.m_nTicks, 0);
    EXPECT_EQ(window.m_nViewChanged, 0);

    auto& months = Hold<CMBigCal12MonthsGrid>(Day(2099, 1, 1));
    EXPECT_FALSE(months.GetArrow(CMBigCalView::kYearForward).bPermitted);
    // Twelve months from January 2099 already end in December, so even the small step has nowhere
    // to go.
    EXPECT_FALSE(months.GetArrow(CMBigCalView::kStepForward).bPermitted);
    ClickAt(ArrowCentre(months, CMBigCalView::kYearForward));
    EXPECT_EQ(months.GetFirstYear(), 2099);
}

TEST_F(BigCalendarViewsHostTest, DragsAreHeldAtTheCoveredYearsAndADragThereIsNoClick)
{
    struct Case {
        const char* name;
        COleDateTime start;
        int nColumns;   // the pointer's move: to the left (negative) is forward in time
        COleDateTime first;
    };
    const Case twelve[] = {
        {"twelve months at January 2099, left", Day(2099, 1, 1), -3, Day(2099, 1, 1)},
        {"twelve months at January 2000, right", Day(2000, 1, 1), 3, Day(2000, 1, 1)},
        {"twelve months in 2098, left past 2099", Day(2098, 3, 1), -8, Day(2099, 1, 1)},
    };
    for (const Case& c : twelve) {
        SCOPED_TRACE(c.name);
        auto& view = Hold<CMBigCal12MonthsGrid>(c.start);
        ViewWindow& window = m_held.Window();
        const POINT press = Centre(view.GetCard(4).GetCell(3, 3).m_rcCell);
        DragBy(press, static_cast<int>(c.nColumns * view.GetSlotWidth()));
        EXPECT_EQ(view.GetPeriodStart(), c.first);
        // The window is told of a change only when the shown period really moved; a drag held at
        // its starting point stays silent.
        EXPECT_EQ(window.m_nViewChanged, c.first == c.start ? 0 : 1);
        // Back where it was pressed: no click after a drag.
        MoveTo(Host(press));
        // The release falls on the very day that was pressed, which would be a click had there
        // been no drag. The view must be back at its start and nothing posted.
        ReleaseAt(Host(press));
        EXPECT_TRUE(Posted().empty());
        EXPECT_EQ(view.GetPeriodStart(), c.start);
        Advance(1000);
    }

    auto& big = Hold<CMBigCalBigMonthsGrid>(Day(2099, 12, 1), RECT{kOffset.x, kOffset.y, kOffset.x + 1000, kOffset.y + 280});
    ASSERT_EQ(big.GetLastMonth(), 12);
    ASSERT_GT(big.GetCardCount(), 1);
    const POINT bigPress = Centre(big.GetCard(0).GetCell(3, 3).m_rcCell);
    DragBy(bigPress, -5 * static_cast<int>(big.GetSlotWidth()));
    // The last card stays on December, so the first month follows from the number of cards: three
    // cards would begin in October.
    EXPECT_EQ(big.GetFirstMonth(), 13 - big.GetCardCount());
    EXPECT_EQ(m_held.Window().m_nViewChanged, 0);
    EXPECT_FALSE(big.DragScroll(6 * static_cast<int>(big.GetSlotWidth())));   // nothing to redraw
    ReleaseAt(Host(bigPress));
    EXPECT_TRUE(Posted().empty());
    Advance(1000);

    const struct {
        COleDateTime start;
        int nColumns;
        COleDateTime shown;
    } weekCases[] = {
        {Day(2098, 12, 1), -10, Day(2099, 1, 1)},
        {Day(2000, 1, 12), 5, Day(2000, 1, 1)},
        {Day(2099, 1, 1), -3, Day(2099, 1, 1)},
    };
    for (const auto& c : weekCases) {
        auto& weeks = Hold<CMBigCalWeeksGrid>(c.start);
        ViewWindow& window = m_held.Window();
        const POINT press = Centre(weeks.GetCell(4, 30).m_rcCell);
        DragBy(press, static_cast<int>(c.nColumns * weeks.GetColumnWidth()));
        // One more pixel while the drag is already held at its limit. The count below stays at
        // one, so this move must not report a change again.
        MoveTo(Host(POINT{press.x + static_cast<LONG>(c.nColumns * weeks.GetColumnWidth()) + 1, press.y}));
        EXPECT_EQ(weeks.GetShownDate(), c.shown) << c.start.Format("%Y-%m-%d");
        EXPECT_EQ(window.m_nViewChanged, c.shown == c.start ? 0 : 1) << c.start.Format("%Y-%m-%d");
        ReleaseAt(Host(press));
        Advance(1000);
    }
}

TEST_F(BigCalendarViewsHostTest, BigMonthsTakeAsManyCardsAsTheBodyHoldsWithinTheCoveredYears)
{
    auto& view = Hold<CMBigCalBigMonthsGrid>(Day(2026, 3, 1), RECT{kOffset.x, kOffset.y, kOffset.x + 1000, kOffset.y + 280});
    ViewWindow& window = m_held.Window();
    const int nWide = view.GetCardCount();
    // Makes the narrowing to two cards below a real change of count.
    ASSERT_GT(nWide, 2);
    window.Place(RECT{kOffset.x, kOffset.y, kOffset.x + 500, kOffset.y + 280});
    EXPECT_EQ(view.GetCardCount(), 2);
    EXPECT_EQ(view.GetTitle(), "Mar, 2026 - Apr, 2026");
    EXPECT_EQ(view.GetPeriodEnd(), COleDateTime(2026, 4, 30, 23, 59, 59));
    EXPECT_EQ(view.GetCard(1).GetMonth(), 4);
    EXPECT_GT(view.GetCard(1).GetCardRect().Width, 0.0f);

    // Near the end of 2099 more cards move the first month back.
    window.Place(RECT{kOffset.x, kOffset.y, kOffset.x + 300, kOffset.y + 600});
    view.SetPeriod(Day(2099, 11, 1));
    view.Layout();
    // A single card can show November 2099 as it stands. With more than two, starting in November
    // would run past December, which is what forces the first month back after the widening.
    ASSERT_EQ(view.GetCardCount(), 1);
    window.Place(RECT{kOffset.x, kOffset.y, kOffset.x + 1000, kOffset.y + 280});
    EXPECT_EQ(view.GetCardCount(), nWide);
    EXPECT_EQ(view.GetLastYear(), 2099);
    EXPECT_EQ(view.GetLastMonth(), 12);
    EXPECT_EQ(view.GetFirstMonth(), 13 - nWide);
}

TEST_F(BigCalendarViewsHostTest, TheWeeksLabelsAreHitWhereTheyStand)
{
    auto& view = Hold<CMBigCalWeeksGrid>(Day(2026, 11, 4));   // reaches into 2027
    ASSERT_EQ(view.GetYearLabelCount(), 2);
    for (int i = 0; i < view.GetYearLabelCount(); ++i)
        EXPECT_EQ(view.HitTestYearLabel(Centre(view.GetYearLabel(i).m_rcCell)), i);
    for (int i = 0; i < view.GetMonthLabelCount(); ++i) {
        const POINT centre = Centre(view.GetMonthLabel(i).m_rcCell);
        EXPECT_EQ(view.HitTestMonthLabel(centre), i);
        // A month label's centre must miss the year labels, as a click there posts a month and not
        // a year.
        EXPECT_EQ(view.HitTestYearLabel(centre), -1);
    }
    // Only row 0 answers as a week, with its column as the result; a day cell or the title band
    // gives -1.
    EXPECT_EQ(view.HitTestWeek(Centre(view.GetCell(0, 54).m_rcCell)), 54);
    EXPECT_EQ(view.HitTestWeek(Centre(view.GetCell(1, 5).m_rcCell)), -1);
    EXPECT_EQ(view.HitTestWeek(Centre(view.GetTitleBand())), -1);
    // Column 0 stands before the first week and holds no day, so a hit there gives an unset cell.
    EXPECT_FALSE(view.HitTestCell(Centre(view.GetCell(4, 0).m_rcCell)).IsSet());
    EXPECT_EQ(view.HitTestCell(Centre(view.GetCell(4, 7).m_rcCell)), (CalendarCell{4, 7}));
}

TEST_F(BigCalendarViewsHostTest, APressThatStepsAnArrowArmsNoDragThatWouldTakeTheStepBack)
{
    // A margin far below zero lets the days climb under the title band;
    // the day area's outer pixel column left of the first week is no day.
    const int nMargin = m_style.GetRecordDef().IndexOf("MarginY");
    ASSERT_GE(nMargin, 0);
    m_style.SetValue(nMargin, -160.0f);
    // The layout is bound to the style and sized again, so that the changed margin takes effect
    // before the view is created.
    m_layout.BindStyle(&m_style, new Gdiplus::Graphics(&m_measureBitmap));
    Place(1000, 600);

    auto& view = Hold<CMBigCalWeeksGrid>(Day(2026, 1, 7), RECT{kOffset.x, kOffset.y, kOffset.x + 1000, kOffset.y + 300});
    ViewWindow& window = m_held.Window();
    POINT shared{-1, -1};
    int nArrow = -1;
    // Looks through each arrow's hit rectangle for a pixel that also lies in the day area but on
    // no day cell. There one press could both step the arrow and arm a drag. A negative shared.x
    // means not found yet and ends all three loops once it is set.
    for (int a = 0; a < CMBigCalView::kArrowCount && shared.x < 0; ++a) {
        const RECT& hit = view.GetArrow(a).hit;
        for (LONG y = hit.top; y < hit.bottom && shared.x < 0; ++y) {
            for (LONG x = hit.left; x < hit.right && shared.x < 0; ++x) {
                if (CMBigCalView::Contains(view.GetDayArea(), POINT{x, y}) && !view.HitTestCell(POINT{x, y}).IsSet()) {
                    shared = POINT{x, y};
                    nArrow = a;
                }
            }
        }
    }
    // The dates below hold only for the year-back arrow. This also stops the test when no such
    // pixel exists and nArrow is still -1.
    ASSERT_EQ(nArrow, CMBigCalView::kYearBack) << "no arrow over the days' edge";
    PressAt(Host(shared));
    EXPECT_EQ(view.GetShownDate(), Day(2025, 1, 7));
    EXPECT_FALSE(view.IsDragArmed());
    // A drag armed by the same press would scroll from the date it began with, so even one pixel
    // of movement could bring 2026 back.
    MoveTo(Host(POINT{shared.x + 1, shared.y}));
    EXPECT_EQ(view.GetShownDate(), Day(2025, 1, 7));
    ReleaseAt(Host(POINT{shared.x + 1, shared.y}));
    // The arrow's step is the only change reported; neither the move nor the release adds one.
    EXPECT_EQ(window.m_nViewChanged, 1);
}

}  // namespace

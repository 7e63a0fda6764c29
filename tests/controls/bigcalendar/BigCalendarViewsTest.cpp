// The session calendar's layout and views at the calendar style's authored
// defaults: the layout's scale and areas, the month cards, the twelve- and
// big-months views and the weeks view, driven through a host that logs
// what the views tell it.

#include "config/controls/ControlStyleClasses.h"
#include "controls/base/ControlMessages.h"
#include "controls/bigcalendar/CBigCalLayoutParams.h"
#include "controls/bigcalendar/CMBigCalFilter.h"
#include "controls/bigcalendar/CMBigCalHost.h"
#include "controls/bigcalendar/CMBigCalMonthsView.h"
#include "controls/bigcalendar/CMBigCalWeeksGrid.h"
#include "controls/drawing/ControlDrawing.h"
#include "tests/controls/bigcalendar/BigCalendarTestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Each test gives the shared layout a size or shows a view for a date and an area, then compares
// what the layout, the view or the host holds afterwards. The layout, the style, the host and the
// measuring bitmap come from ViewsSetup, and the views read the same m_layout that Place changes.
// Show has to come before a view's cells are read, because the points to press are taken from the
// rectangles it leaves there. What a view posts piles up in m_host.m_posted, so a test with
// several gestures clears it between them.
class BigCalendarViewsTest : public ::testing::Test, protected bigcaltest::ViewsSetup {
protected:
    static COleDateTime Day(int y, int m, int d) { return ViewsSetup::Day(y, m, d); }
    // Each call allocates a new Graphics over the same bitmap and returns the only pointer to it;
    // the fixture keeps none and does not free it.
    Gdiplus::Graphics* Measure() { return new Gdiplus::Graphics(&m_measureBitmap); }
};

// --- Layout ---------------------------------------------------------------------------

TEST_F(BigCalendarViewsTest, TheHeightAloneScalesTheMetricsAndTheWidthOnlyTheAreas)
{
    // A height of 600 gives scale 1, so the values read here are the base sizes that the later
    // placements are measured against.
    Place(1000, 600);
    const float fDay = m_layout.m_card.fDayInset, fPad = m_layout.m_fPaddingX, fFrame = m_layout.m_fFrameWidth;
    const float fTitleGap = m_layout.m_fTitleGap, fHeader = m_layout.GetFont(CBigCalLayoutParams::kHeaderFont)->GetSize();
    const float fTitleFont = m_layout.GetFont(CBigCalLayoutParams::kTitleFont)->GetSize();
    const float fFilterFont = m_layout.GetFont(CBigCalLayoutParams::kFilterFont)->GetSize();
    const Gdiplus::RectF main = m_layout.m_rcMain;

    // Twice the height at the same width: 1200 / 600 gives scale 2. The insets, the frame and the
    // header font double, while the title gap and the title and filter fonts stay as they were.
    Place(1000, 1200);
    EXPECT_FLOAT_EQ(m_layout.m_fScale, 2.0f);
    EXPECT_FLOAT_EQ(m_layout.m_card.fDayInset, 2 * fDay);
    EXPECT_FLOAT_EQ(m_layout.m_fPaddingX, 2 * fPad);
    EXPECT_FLOAT_EQ(m_layout.m_fFrameWidth, 2 * fFrame);
    EXPECT_FLOAT_EQ(m_layout.m_fTitleGap, fTitleGap);   // fixed
    EXPECT_FLOAT_EQ(m_layout.GetFont(CBigCalLayoutParams::kHeaderFont)->GetSize(), 2 * fHeader);
    EXPECT_FLOAT_EQ(m_layout.GetFont(CBigCalLayoutParams::kTitleFont)->GetSize(), fTitleFont);
    EXPECT_FLOAT_EQ(m_layout.GetFont(CBigCalLayoutParams::kFilterFont)->GetSize(), fFilterFont);

    // Now the width alone doubles. The scale stays 1 and the main area takes all of the extra
    // 1000, so nothing beside it grows with the width.
    Place(2000, 600);
    EXPECT_FLOAT_EQ(m_layout.m_fScale, 1.0f);
    EXPECT_FLOAT_EQ(m_layout.m_card.fDayInset, fDay);
    EXPECT_FLOAT_EQ(m_layout.m_rcMain.Height, main.Height);
    EXPECT_FLOAT_EQ(m_layout.m_rcMain.Width, main.Width + 1000);
    // At these defaults the filter takes no room, which leaves its whole share to the main area.
    EXPECT_EQ(m_layout.m_filter.right, 0);
    EXPECT_FLOAT_EQ(m_layout.m_rcFilter.Width, 0);
}

TEST_F(BigCalendarViewsTest, WithoutScalingTheFontsAndFrameKeepTheirSizesButMetricsFollow)
{
    // The field is looked up by name because SetValue takes its position in the record. The
    // assertion stops the test before a negative index could be used.
    const int nSwitch = m_style.GetRecordDef().IndexOf("ScaleWithSize");
    ASSERT_GE(nSwitch, 0);
    m_style.SetValue(nSwitch, std::int32_t{0});
    // The style is bound again after the value changes and before the next Place, so both
    // placements below run with scaling off and differ in height only.
    m_layout.BindStyle(&m_style, Measure());
    Place(1000, 600);
    const float fDayFont = m_layout.GetFont(CBigCalLayoutParams::kDayFont)->GetSize();
    const float fFrame = m_layout.m_fFrameWidth, fInset = m_layout.m_card.fDayInset;
    Place(1000, 1200);
    EXPECT_FLOAT_EQ(m_layout.GetFont(CBigCalLayoutParams::kDayFont)->GetSize(), fDayFont);
    EXPECT_FLOAT_EQ(m_layout.m_fFrameWidth, fFrame);
    // The switch holds back the fonts and the frame but not this inset, which still follows the
    // height: 1200 against 600 doubles it.
    EXPECT_FLOAT_EQ(m_layout.m_card.fDayInset, 2 * fInset);
}

TEST_F(BigCalendarViewsTest, ThePanelIsCutToTheInnerWidthAndNoHeightGivesAnEmptyControl)
{
    bool bPinned = true;
    // The layout holds a pointer to the flag, not a copy, and the flag is a local here. It is set
    // back to null below, which also unpins the panel for the second placement.
    m_layout.m_pPanelPinned = &bPinned;
    Place(60, 600);
    EXPECT_FLOAT_EQ(m_layout.m_fPanelWidth, m_layout.m_rcInner.Width);
    // The main width goes below zero instead of stopping at it, so code that uses m_rcMain can't
    // take a positive width for granted.
    EXPECT_LT(m_layout.m_rcMain.Width, 0.0f);
    m_layout.m_pPanelPinned = nullptr;
    // With no height the scale falls back to 1 rather than 0, and the control's rectangle loses
    // its width too, although 500 was asked for.
    Place(500, 0);
    EXPECT_FLOAT_EQ(m_layout.m_fScale, 1.0f);
    EXPECT_FLOAT_EQ(m_layout.m_rcControl.Width, 0.0f);
    EXPECT_FLOAT_EQ(m_layout.m_rcControl.Height, 0.0f);
}

// --- Month cards and month views ---------------------------------------------------------

TEST_F(BigCalendarViewsTest, MonthCardsPlaceTheirDaysFromMonday)
{
    CMBigCalMonthCard card(&m_host, &m_layout);
    // Row 0 holds the weekday names and rows 1 to 6 the days, with Monday in column 0. Day d sits
    // at index offset + d - 1, counted from cell (1, 0) in rows of seven.
    card.SetMonth(Day(2024, 1, 1));   // a Monday
    EXPECT_EQ(card.GetWeekdayOffset(), 0);
    EXPECT_EQ(card.GetCell(1, 0).m_strText, "1");
    EXPECT_TRUE(card.GetCell(1, 0).m_bEnabled);
    EXPECT_EQ(card.GetCell(0, 0).m_strText, "Mo");
    EXPECT_EQ(card.GetCell(0, 6).m_strText, "Su");

    // With offset 0, day 28 has index 27: 27 / 7 = 3 full rows and 6 over, so cell (4, 6). The
    // month fills four rows exactly, and rows 5 and 6 hold only days of March, which are disabled
    // but still have text.
    card.SetMonth(Day(2027, 2, 1));   // February of a common year, from a Monday
    EXPECT_EQ(card.GetCell(4, 6).m_strText, "28");
    EXPECT_TRUE(card.GetCell(4, 6).m_bEnabled);
    for (int r = 5; r <= 6; ++r) {
        for (int c = 0; c < 7; ++c)
            EXPECT_FALSE(card.GetCell(r, c).m_bEnabled) << r << "," << c;
    }
    EXPECT_EQ(card.GetCell(5, 0).m_strText, "1");

    card.SetMonth(Day(2026, 1, 1));   // a Thursday: three days of December
    EXPECT_EQ(card.GetWeekdayOffset(), 3);
    // An offset of 3 leaves three cells before the 1st. They show 29, 30 and 31 December, disabled
    // like the days after the month.
    EXPECT_EQ(card.GetCell(1, 0).m_strText, "29");
    EXPECT_EQ(card.GetCell(1, 2).m_strText, "31");
    EXPECT_FALSE(card.GetCell(1, 2).m_bEnabled);
    EXPECT_EQ(card.GetTitle(), "January");
}

TEST_F(BigCalendarViewsTest, TwelveMonthsTitlesAndLimits)
{
    CMBigCal12MonthsGrid view;
    const Gdiplus::RectF area = m_layout.m_rcMain;
    struct Case {
        COleDateTime start;
        const char* title;
        bool bStepBack;
        bool bYearBack;
    };
    // A period that starts in January is titled by its year alone, any other by its first and last
    // month. The limits fit a first covered year of 2000 and steps of two months: from February
    // 2000 a step would reach December 1999, from March it reaches January 2000. A year back from
    // March 2000 would leave the range, so only the step is permitted there.
    const Case cases[] = {
        {Day(2026, 1, 1), "2026", true, true},
        {Day(2025, 6, 1), "Jun, 2025 - May, 2026", true, true},
        {Day(2000, 1, 1), "2000", false, false},
        {Day(2000, 2, 1), "Feb, 2000 - Jan, 2001", false, false},
        {Day(2000, 3, 1), "Mar, 2000 - Feb, 2001", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Show(view, c.start, area);
        EXPECT_EQ(view.GetTitle(), c.title);
        EXPECT_EQ(view.GetArrow(CMBigCalView::kStepBack).bPermitted, c.bStepBack);
        EXPECT_EQ(view.GetArrow(CMBigCalView::kYearBack).bPermitted, c.bYearBack);
    }
}

TEST_F(BigCalendarViewsTest, BigMonthsFitAsManyCardsAsTheBodyHolds)
{
    CMBigCalBigMonthsGrid view;
    // This first pass only measures how much of the grid the view keeps for itself around the
    // body.
    Show(view, Day(2026, 3, 1), Gdiplus::RectF(0, 0, 1000, 200));
    const Gdiplus::RectF body = view.GetBody();
    // A body of 1000 x 200 wants five cards: find the grid that gives it.
    const Gdiplus::RectF grid(0, 0, 1000 + (1000 - body.Width), 200 + (200 - body.Height));
    // The measured loss is added back on each side. If the first body came out 980 x 170, the grid
    // becomes 1020 x 230 and its body 1000 x 200, provided the loss doesn't depend on the size.
    Show(view, Day(2026, 3, 1), grid);
    EXPECT_EQ(view.GetCardCount(), 5) << view.GetBody().Width << "x" << view.GetBody().Height;
    EXPECT_EQ(view.GetTitle(), "Mar, 2026 - Jul, 2026");
    Show(view, Day(2026, 3, 1), Gdiplus::RectF(0, 0, 300, 600));
    EXPECT_EQ(view.GetCardCount(), 1);
    EXPECT_EQ(view.GetTitle(), "Mar, 2026");
    // The area is eight times as wide as the one that held five cards, yet the count stops at
    // twelve.
    Show(view, Day(2026, 3, 1), Gdiplus::RectF(0, 0, 8000, 200));
    EXPECT_EQ(view.GetCardCount(), 12);
}

TEST_F(BigCalendarViewsTest, ReleasesPostOnlyOnWhatWasPressed)
{
    CMBigCal12MonthsGrid view;
    Show(view, Day(2026, 1, 1), m_layout.m_rcMain);
    const CMBigCalMonthCard& january = view.GetCard(0);
    // January 2026 has offset 3, so the 5th has index 7 and opens the second day row.
    const POINT day5 = Centre(january.GetCell(2, 0).m_rcCell);   // Monday 5 January
    const POINT day6 = Centre(january.GetCell(2, 1).m_rcCell);

    view.OnLButtonDown(day5);
    // Press and release are in the same card but on different days, so no date is posted.
    view.OnLButtonUp(day6);
    EXPECT_TRUE(m_host.m_posted.empty());

    view.OnLButtonDown(day5);
    view.OnLButtonUp(day5);
    ASSERT_EQ(m_host.m_posted.size(), 1u);
    EXPECT_EQ(m_host.m_posted[0].nMessage, WM_CAL_DATE_PICKED);
    EXPECT_EQ(m_host.m_posted[0].date, Day(2026, 1, 5));

    m_host.m_posted.clear();
    // A press on the month's name counts for the whole card: released over a day of January it
    // still posts the month, as its first day, under the third message from WM_CAL_DATE_PICKED.
    view.OnLButtonDown(Centre(january.GetTitleBand()));
    view.OnLButtonUp(day6);
    ASSERT_EQ(m_host.m_posted.size(), 1u);
    EXPECT_EQ(m_host.m_posted[0].nMessage, WM_CAL_DATE_PICKED + 2);
    EXPECT_EQ(m_host.m_posted[0].date, Day(2026, 1, 1));

    m_host.m_posted.clear();
    view.OnLButtonDown(Centre(january.GetTitleBand()));
    // Released over another card, the same press is dropped. The mouse capture has to be given
    // back all the same.
    view.OnLButtonUp(Centre(view.GetCard(1).GetCell(2, 2).m_rcCell));   // February
    EXPECT_TRUE(m_host.m_posted.empty());
    EXPECT_FALSE(m_host.m_bCaptured);
}

TEST_F(BigCalendarViewsTest, DraggingScrollsByWholeColumnsFromThePress)
{
    CMBigCal12MonthsGrid view;
    Show(view, Day(2026, 1, 1), m_layout.m_rcMain);
    const POINT press = Centre(view.GetCard(4).GetCell(3, 3).m_rcCell);
    const int w = static_cast<int>(view.GetSlotWidth());
    view.OnLButtonDown(press);
    // A whole slot to the left moves the first month from January to March, as each column holds
    // two months.
    view.OnMouseMove(POINT{press.x - w, press.y});   // one column left: two months on
    EXPECT_EQ(view.GetFirstMonth(), 3);
    // The distance is taken from the press and not from the last move. With a slot of 100, the
    // first move stands at 100 and gives one column; this one stands at 48, rounds to none and
    // brings January back.
    view.OnMouseMove(POINT{press.x - w / 2 + 2, press.y});   // less than half a slot
    EXPECT_EQ(view.GetFirstMonth(), 1);
    EXPECT_EQ(view.GetFirstYear(), 2026);
    // The pointer is back on the pressed day, yet nothing is posted: once the press has dragged
    // the view, its release is no click.
    view.OnLButtonUp(POINT{press.x, press.y});
    EXPECT_TRUE(m_host.m_posted.empty());
}

// --- Weeks view -----------------------------------------------------------------------------

TEST_F(BigCalendarViewsTest, WeekNumbersStartOnTheFirstMonday)
{
    // Days before the year's first Monday are in week 0. 1 January 2024 is a Monday and starts
    // week 1 at once; in 2025 the 1st to the 5th are week 0 and Monday the 6th starts week 1.
    EXPECT_EQ(CMBigCalWeeksGrid::WeekNumber(Day(2024, 1, 1)), 1);
    EXPECT_EQ(CMBigCalWeeksGrid::WeekNumber(Day(2025, 1, 1)), 0);
    EXPECT_EQ(CMBigCalWeeksGrid::WeekNumber(Day(2025, 1, 5)), 0);
    EXPECT_EQ(CMBigCalWeeksGrid::WeekNumber(Day(2025, 1, 6)), 1);

    CMBigCalWeeksGrid view;
    // The grid begins at the Monday of the given day's week, so Thursday 2 January 2025 opens on
    // 30 December 2024. That column is numbered by the year its Monday is in, here the last week
    // of 2024, and not as week 0.
    Show(view, Day(2025, 1, 2), m_layout.m_rcMain);
    EXPECT_EQ(view.GetFirstShownDay(), Day(2024, 12, 30));
    CString weeks2024;
    weeks2024.Format("%d", WeeksInYear(2024));
    EXPECT_EQ(view.GetCell(0, 1).m_strText, weeks2024);
    EXPECT_EQ(view.GetCell(0, 2).m_strText, "1");
    // After the last week of 2025 the numbers start again at 1.
    const int nLast = CMBigCalWeeksGrid::WeekNumber(Day(2025, 12, 31));
    CString last;
    last.Format("%d", nLast);
    // Column 1 belongs to 2024, so week n of 2025 stands in column n + 1. The last week is 52,
    // from 29 December, in column 53; column 54 starts on 5 January 2026 and shows 1.
    EXPECT_EQ(view.GetCell(0, nLast + 1).m_strText, last);
    EXPECT_EQ(view.GetCell(0, nLast + 2).m_strText, "1");
    EXPECT_EQ(view.GetCell(1, 0).m_strText, "Mo");
}

TEST_F(BigCalendarViewsTest, YearStepsKeepTheDayWithinTheCoveredYears)
{
    CMBigCalWeeksGrid view;
    struct Case {
        COleDateTime from;
        bool bForward;
        COleDateTime to;
    };
    // 29 February moves to the 28th where the next year has none. The steps into 2099 and 2000
    // land on 1 January of those years instead of keeping the day: 15 June 2001 goes back to 1
    // January 2000.
    const Case cases[] = {
        {Day(2096, 2, 29), true, Day(2097, 2, 28)},
        {Day(2098, 3, 15), true, Day(2099, 1, 1)},
        {Day(2001, 6, 15), false, Day(2000, 1, 1)},
    };
    for (const Case& c : cases) {
        Show(view, c.from, m_layout.m_rcMain);
        c.bForward ? view.StepForwardYear() : view.StepBackYear();
        EXPECT_EQ(view.GetShownDate(), c.to) << c.from.Format("%Y-%m-%d");
    }
}

TEST_F(BigCalendarViewsTest, WeeksGridKeepsItsRowsAtMostTwiceAColumnAndCentresThem)
{
    CMBigCalWeeksGrid view;
    // The area is far taller than wide. Narrow columns limit the row height, and the height left
    // over is split, which pushes the first row past 1000; rows placed at the top would fail here.
    Show(view, Day(2026, 1, 1), Gdiplus::RectF(0, 0, 600, 3000));
    EXPECT_LE(view.GetRowHeight(), 2 * view.GetColumnWidth());
    EXPECT_GT(view.GetOriginY(), 1000.0f);
    // A two-column month label is too narrow for its name: no text.
    Show(view, Day(2026, 1, 1), m_layout.m_rcMain);
    // Starts false so that the test also fails when no label is narrow enough to be looked at. The
    // half pixel below allows for rounding in the widths.
    bool bNarrowEmpty = false;
    for (int i = 0; i < view.GetMonthLabelCount(); ++i) {
        const CMBigCalBtn& label = view.GetMonthLabel(i);
        if (label.m_rcCell.Width <= 2 * view.GetColumnWidth() + 0.5f)
            bNarrowEmpty = label.m_strText.IsEmpty();
    }
    EXPECT_TRUE(bNarrowEmpty);
}

TEST_F(BigCalendarViewsTest, WeeksDragAndWeekdayColumn)
{
    CMBigCalWeeksGrid view;
    Show(view, Day(2026, 1, 7), m_layout.m_rcMain);
    const COleDateTime first = view.GetFirstShownDay();
    const POINT press = Centre(view.GetCell(3, 20).m_rcCell);
    view.OnLButtonDown(press);
    // Drags round to whole weeks: 2.6 columns to the left count as three, so the first day moves
    // on by 21 days.
    view.OnMouseMove(POINT{press.x - static_cast<LONG>(2.6f * view.GetColumnWidth()), press.y});
    EXPECT_EQ(view.GetFirstShownDay(), first + COleDateTimeSpan(21, 0, 0, 0));
    view.OnLButtonUp(press);
    EXPECT_TRUE(m_host.m_posted.empty());

    // Showing the view again undoes the drag. A press on the weekday names in column 0 then
    // neither arms a drag nor posts a date.
    Show(view, Day(2026, 1, 7), m_layout.m_rcMain);
    const POINT weekday = Centre(view.GetCell(3, 0).m_rcCell);
    view.OnLButtonDown(weekday);
    EXPECT_FALSE(view.IsDragArmed());
    view.OnLButtonUp(weekday);
    EXPECT_TRUE(m_host.m_posted.empty());
}

}  // namespace

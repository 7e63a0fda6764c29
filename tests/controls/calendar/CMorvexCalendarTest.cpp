// The compact calendar in the dashboard host: the month view's days and
// step permissions, the coarser views, what clicks pick and what they do
// not, held arrows on the stepped clock, zooming, the notification, and
// the views as drawn.

#include "tests/controls/calendar/CalendarHostTest.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "controls/calendar/CMCS_Calendar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using testsupport::CalendarHostTest;

// The values index the month grid's GetArrows() and are also the arrow numbers handed to
// ArrowCentre, so they must keep the grid's own order of arrows. The enum is unscoped so that it
// converts to both without a cast.
enum MonthArrow { kYearBack = 0, kYearForward = 1, kMonthBack = 2, kMonthForward = 3 };

// Packs the shown year and month into one number, so a single comparison checks both: February
// 2010 gives 201002. This is the month being browsed, which can differ from the month of the
// selected date.
int MonthOf(const CMorvexCalendar& calendar)
{
    return calendar.GetMonthGrid().GetShownYear() * 100 + calendar.GetMonthGrid().GetShownMonth();
}

TEST_F(CalendarHostTest, IsMadeThroughTheRegistriesInTheMonthViewOfToday)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexCalendar::kTypeId), RUNTIME_CLASS(CMorvexCalendar));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexCalendar::kTypeId), RUNTIME_CLASS(CMCS_Calendar));
    CMorvexCalendar* pCalendar = AddCalendar();
    ASSERT_NE(pCalendar, nullptr);
    // The caption is read from a temporary calendar that was never added to a host, so it has to
    // come from construction alone.
    EXPECT_STREQ(CMorvexCalendar().GetCaption(), "Calendar");
    EXPECT_EQ(pCalendar->GetView(), CMorvexCalendar::kMonthView);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    EXPECT_EQ(MonthOf(*pCalendar), now.GetYear() * 100 + now.GetMonth());
    ASSERT_NE(pCalendar->GetControlStyle(), nullptr);
    EXPECT_STREQ(pCalendar->GetControlStyle()->GetRuntimeClass()->m_lpszClassName, "CMOMVX_ControlStyleCalendar");
    // Weekday names, Monday first.
    const char* names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // Row 0 of the month grid is the header; the days start at row 1.
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(pCalendar->GetMonthGrid().GetCell(0, c).m_strText, names[c]);
}

// Day d sits at index offset + d - 1, counted from row 1, column 0. For August 2010 the offset is
// 6, so the 30th has index 35, which is row 6, column 0. The 42 day cells are always filled, with
// the rest taken from the months on either side.
TEST_F(CalendarHostTest, TheMonthViewShowsSixWeeksWithTheNeighbouringDaysDisabled)
{
    struct Case {
        int nYear;
        int nMonth;
        int nOffset;
        const char* title;
        const char* firstRow;   // row 1, '-' before a disabled day
        const char* lastRow;    // row 6
    };
    const Case cases[] = {
        // Starts on a Monday: no leading days; 28 days fill rows 1-4.
        {2010, 2, 0, "Feb, 2010", "1 2 3 4 5 6 7", "-8 -9 -10 -11 -12 -13 -14"},
        // Starts on a Sunday: six days of July before it.
        {2010, 8, 6, "Aug, 2010", "-26 -27 -28 -29 -30 -31 1", "30 31 -1 -2 -3 -4 -5"},
        // A leap February from a Thursday.
        {2024, 2, 3, "Feb, 2024", "-29 -30 -31 1 2 3 4", "-4 -5 -6 -7 -8 -9 -10"},
    };
    CMorvexCalendar* pCalendar = AddCalendar();
    ASSERT_NE(pCalendar, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ShowDate(*pCalendar, c.nYear, c.nMonth, 1);
        const CMCalendarMonthGrid& grid = pCalendar->GetMonthGrid();
        EXPECT_EQ(grid.GetWeekdayOffset(), c.nOffset);
        EXPECT_EQ(grid.GetTitle(), c.title);
        // Flattens one row into a string, so that a failure shows the texts and the enabled flags
        // of all seven cells at once.
        auto row = [&grid](int r) {
            std::string text;
            for (int col = 0; col < 7; ++col) {
                const CMCalendarBtn& cell = grid.GetCell(r, col);
                text += (col ? " " : "") + std::string(cell.m_bEnabled ? "" : "-") + cell.m_strText.GetString();
            }
            return text;
        };
        EXPECT_EQ(row(1), c.firstRow);
        EXPECT_EQ(row(6), c.lastRow);
    }
    // February 2010: rows 1 to 4 all enabled, row 5 the first week of March.
    ShowDate(*pCalendar, 2010, 2, 1);
    const CMCalendarMonthGrid& grid = pCalendar->GetMonthGrid();
    // The table only looks at rows 1 and 6, so the rows between are checked here. With offset 0
    // the 28 days have indexes 0 to 27, and 1 March falls on index 28, the start of row 5.
    for (int r = 1; r <= 4; ++r)
        for (int col = 0; col < 7; ++col)
            EXPECT_TRUE(grid.GetCell(r, col).m_bEnabled) << r << "," << col;
    EXPECT_EQ(grid.GetCell(5, 0).m_strText, "1");
    EXPECT_FALSE(grid.GetCell(5, 0).m_bEnabled);
}

// The range runs from January 1900 to December 2099. A year step is refused throughout the first
// or last year, while a month step is refused only in the very first or last month. That is why
// July 1900 may go back a month but not a year.
TEST_F(CalendarHostTest, ArrowsStopAtTheEndsOfTheRange)
{
    struct Case {
        int nYear;
        int nMonth;
        bool yearBack, yearForward, monthBack, monthForward;
    };
    const Case cases[] = {
        {1900, 1, false, true, false, true},
        {1900, 7, false, true, true, true},
        {1900, 12, false, true, true, true},
        {2099, 1, true, false, true, true},
        {2099, 12, true, false, true, false},
        {2010, 6, true, true, true, true},
    };
    CMorvexCalendar* pCalendar = AddCalendar();
    ASSERT_NE(pCalendar, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nYear) + "-" + std::to_string(c.nMonth));
        ShowDate(*pCalendar, c.nYear, c.nMonth, 10);
        const auto& arrows = pCalendar->GetMonthGrid().GetArrows();
        EXPECT_EQ(arrows[kYearBack].bPermitted, c.yearBack);
        EXPECT_EQ(arrows[kYearForward].bPermitted, c.yearForward);
        EXPECT_EQ(arrows[kMonthBack].bPermitted, c.monthBack);
        EXPECT_EQ(arrows[kMonthForward].bPermitted, c.monthForward);
        // A refused step does nothing.
        for (int a : {kYearBack, kYearForward, kMonthBack, kMonthForward}) {
            // Only refused arrows are clicked. A permitted one would change the shown month and
            // spoil the comparison for the arrows after it.
            if (arrows[static_cast<size_t>(a)].bPermitted)
                continue;
            ClickAt(ArrowCentre(*pCalendar, CMorvexCalendar::kMonthView, a));
            EXPECT_EQ(MonthOf(*pCalendar), c.nYear * 100 + c.nMonth);
        }
    }

    // Blocks of twenty years are aligned to 1900 and do not start at the shown year: 1999 is 99
    // years on, 99 / 20 is 4, so its block starts at 1900 + 80 = 1980. Stepping back is refused in
    // the block of 1900, stepping forward in that of 2080.
    struct TwentyCase {
        int nYear;
        int nFirst;
        bool back, forward;
    };
    const TwentyCase twenties[] = {{1999, 1980, true, true}, {1905, 1900, false, true}, {2085, 2080, true, false}};
    for (const TwentyCase& c : twenties) {
        SCOPED_TRACE(c.nYear);
        ShowDate(*pCalendar, c.nYear, 3, 3);
        pCalendar->SetView(CMorvexCalendar::kTwentyYearsView);
        const CMCalendar20YearGrid& grid = pCalendar->GetTwentyYearGrid();
        EXPECT_EQ(grid.GetFirstYear(), c.nFirst);
        EXPECT_EQ(grid.GetTitle(), std::to_string(c.nFirst) + "-" + std::to_string(c.nFirst + 19));
        EXPECT_EQ(grid.GetCell(0, 0).m_strText, std::to_string(c.nFirst).c_str());
        // The grid has four rows of five, so the cell at row 3, column 4 has index 19 and holds
        // the last year of the block.
        EXPECT_EQ(grid.GetCell(3, 4).m_strText, std::to_string(c.nFirst + 19).c_str());
        EXPECT_EQ(grid.GetArrows()[0].bPermitted, c.back);
        EXPECT_EQ(grid.GetArrows()[1].bPermitted, c.forward);
        const CalendarCell selected = grid.GetSelectedCell();
        // Turns the cell back into an index and compares it with the year's distance from the
        // start of the block. For 1999 that is 19, or row 3, column 4; for 1905 it is 5, or row 1,
        // column 0.
        EXPECT_EQ(selected.nRow * 5 + selected.nColumn, c.nYear - c.nFirst);
    }
}

TEST_F(CalendarHostTest, OnlyAPressAndReleaseOnOneEnabledDayPicksIt)
{
    CMorvexCalendar* pCalendar = AddCalendar();
    ASSERT_NE(pCalendar, nullptr);
    // This reference is held across the later ShowDate calls, so it relies on the calendar
    // refilling the same grid object and not replacing it.
    const CMCalendarMonthGrid& grid = pCalendar->GetMonthGrid();
    struct Case {
        const char* name;
        POINT press;
        POINT release;
    };
    // The month has to be shown before the table is built, because the choice of cells depends on
    // it: row 5, column 2 is 3 March, a disabled day. In the last case the press is on the 10th,
    // already selected, and the release on the 11th, so picking by the release alone would change
    // the date.
    ShowDate(*pCalendar, 2010, 2, 10);
    // The cell area is measured from the control's own corner, while the mouse helpers take host
    // coordinates, so the origin is added to it.
    const POINT o = Origin(*pCalendar);
    const Gdiplus::RectF& area = grid.GetCellArea();
    const Case cases[] = {
        {"a disabled day", CellCentre(*pCalendar, grid, 5, 2), CellCentre(*pCalendar, grid, 5, 2)},
        {"a header cell", CellCentre(*pCalendar, grid, 0, 3), CellCentre(*pCalendar, grid, 0, 3)},
        // Left of the slots, inside the control.
        {"the gap by the edge", POINT{o.x + static_cast<LONG>(area.X) - 2, CellCentre(*pCalendar, grid, 2, 0).y},
         POINT{o.x + static_cast<LONG>(area.X) - 2, CellCentre(*pCalendar, grid, 2, 0).y}},
        {"pressed on one day, released on another", CellCentre(*pCalendar, grid, 2, 2),
         CellCentre(*pCalendar, grid, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowDate(*pCalendar, 2010, 2, 10);
        // Each case starts with an empty log, so a notification can only come from its own clicks.
        spy_->log.clear();
        PressAt(c.press);
        MoveTo(c.release);
        ReleaseAt(c.release);
        // Lets a second pass on the stepped clock before the checks, so that a pick arriving late
        // would be seen too.
        Advance(1000);
        EXPECT_TRUE(Picks().empty());
        EXPECT_EQ(pCalendar->GetSelectedDate(), COleDateTime(2010, 2, 10, 0, 0, 0));
        EXPECT_EQ(pCalendar->GetView(), CMorvexCalendar::kMonthView);
        // Even a press that picks nothing must be forgotten on release, or the next release could
        // be matched with a stale cell.
        EXPECT_FALSE(grid.GetPressedCell().IsSet());
    }
}

// The same pick is run in a zone without clock changes and in one that changes on the very day
// picked, since the date must come out as midnight in both.
TEST_F(CalendarHostTest, ADayPickPostsOneNotificationWithTheDateAtMidnight)
{
    for (const char* zone : {"UTC", "Europe/Berlin"}) {
        SCOPED_TRACE(zone);
        const char* old = std::getenv("TZ");
        // Copied into a string because the pointer from getenv may no longer be valid once setenv
        // has changed the variable.
        const std::string saved = old != nullptr ? old : "";
        ::setenv("TZ", zone, 1);
        ::tzset();
        // The host and calendar are set up after tzset, so everything the calendar does from its
        // creation on runs in the zone under test.
        UseHost(kHostRect);
        CMorvexCalendar* pCalendar = AddCalendar();
        ASSERT_NE(pCalendar, nullptr);
        // Today still carries its time of day until the first pick;
        // 28 March 2010 is Berlin's change to summer time.
        ShowDate(*pCalendar, 2010, 3, 1);
        // Puts a time of day on the selection, so the midnight expected below shows that a pick
        // drops the old time and does not carry 15:30 over.
        pCalendar->SetSelectedDate(COleDateTime(2010, 3, 1, 15, 30, 0));
        const CMCalendarMonthGrid& grid = pCalendar->GetMonthGrid();
        // 28 March 2010: a Sunday, offset 0, so row 4, column 6.
        ClickAt(CellCentre(*pCalendar, grid, 4, 6));
        const auto picks = Picks();
        // Has to be an ASSERT, since picks[0] is read next and would not exist in an empty list.
        ASSERT_EQ(picks.size(), 1u);
        EXPECT_EQ(picks[0].wParam, 0u);
        // The message carries the control and not the date; a receiver gets the date by asking
        // that control, which already holds the new one when the log is read.
        EXPECT_EQ(picks[0].lParam, reinterpret_cast<LPARAM>(pCalendar));
        EXPECT_EQ(pCalendar->GetSelectedDate(), COleDateTime(2010, 3, 28, 0, 0, 0));
        EXPECT_EQ(pCalendar->GetSelectedDate().GetHour(), 0);
        // The extra parentheses are needed: the preprocessor would otherwise split the macro's
        // arguments at the comma inside the braces.
        EXPECT_EQ((grid.GetSelectedCell() == CalendarCell{4, 6}), true);
        if (saved.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", saved.c_str(), 1);
        ::tzset();
    }
}

TEST_F(CalendarHostTest, AHeldArrowStepsAtOnceAndEvery400msUntilItIsLeft)
{
    CMorvexCalendar* pCalendar = AddCalendar();
    ASSERT_NE(pCalendar, nullptr);
    // Worked out once and used for several months, which relies on the arrow staying in place when
    // the month changes.
    const POINT forward = ArrowCentre(*pCalendar, CMorvexCalendar::kMonthView, kMonthForward);

    // Stopped by moving onto a day.
    ShowDate(*pCalendar, 2010, 1, 5);
    // The press itself makes the first step, January to February. The repeats then come at 400 and
    // 800 ms, and stopping at 399 first shows that none comes early.
    PressAt(forward);
    EXPECT_EQ(MonthOf(*pCalendar), 201002);
    Advance(399);
    EXPECT_EQ(MonthOf(*pCalendar), 201002);
    Advance(1);
    EXPECT_EQ(MonthOf(*pCalendar), 201003);
    Advance(400);
    EXPECT_EQ(MonthOf(*pCalendar), 201004);
    MoveTo(CellCentre(*pCalendar, pCalendar->GetMonthGrid(), 3, 3));
    // Three repeat periods: an arrow still running would have reached July.
    Advance(1200);
    EXPECT_EQ(MonthOf(*pCalendar), 201004);
    ReleaseAt(CellCentre(*pCalendar, pCalendar->GetMonthGrid(), 3, 3));
    EXPECT_TRUE(Picks().empty()) << "the press was on the arrow";

    // Stopped by leaving the control.
    ShowDate(*pCalendar, 2010, 1, 5);
    Advance(1000);
    PressAt(forward);
    // One step on the press and one repeat take January to March.
    Advance(400);
    EXPECT_EQ(MonthOf(*pCalendar), 201003);
    MoveTo(POINT{400, 400});
    Advance(1200);
    EXPECT_EQ(MonthOf(*pCalendar), 201003);
    ReleaseAt(POINT{400, 400});
    Advance(1000);

    // A double click steps twice, then the held second press repeats.
    ShowDate(*pCalendar, 2010, 1, 5);
    // No time passes between the two presses, so the second arrives as a double click. It must
    // step like a plain press, giving March, and also start the repeat, giving April after 400 ms.
    PressAt(forward);
    ReleaseAt(forward);
    PressAt(forward);
    EXPECT_EQ(MonthOf(*pCalendar), 201003);
    Advance(400);
    EXPECT_EQ(MonthOf(*pCalendar), 201004);
    ReleaseAt(forward);
    Advance(1200);
    EXPECT_EQ(MonthOf(*pCalendar), 201004);

    // The year arrow of December 2098 stops at 2099.
    ShowDate(*pCalendar, 2098, 12, 5);
    Advance(1000);
    PressAt(ArrowCentre(*pCalendar, CMorvexCalendar::kMonthView, kYearForward));
    // The press already reaches December 2099, the last month of the range, so the three repeats
    // due in this time must all be refused.
    Advance(1200);
    EXPECT_EQ(MonthOf(*pCalendar), 209912);
    ReleaseAt(ArrowCentre(*pCalendar, CMorvexCalendar::kMonthView, kYearForward));
}

// Zooming moves only the browsed date. The titles lead from month to year to twenty years to all
// years, and the cells lead back down the same way. The selection stays on 10 February 2010
// throughout and nothing is posted.
TEST_F(CalendarHostTest, TitlesZoomOutAndCellsZoomInWithoutPicking)
{
    CMorvexCalendar* pCalendar = AddCalendar();
    ASSERT_NE(pCalendar, nullptr);
    ShowDate(*pCalendar, 2010, 2, 10);
    // Browsing to March 2011 first: the year view shows the browsed year.
    ClickAt(ArrowCentre(*pCalendar, CMorvexCalendar::kMonthView, kYearForward));
    ClickAt(ArrowCentre(*pCalendar, CMorvexCalendar::kMonthView, kMonthForward));
    ClickAt(TitleCentre(*pCalendar, CMorvexCalendar::kMonthView));
    EXPECT_EQ(pCalendar->GetView(), CMorvexCalendar::kYearView);
    EXPECT_EQ(pCalendar->GetYearGrid().GetTitle(), "2011");
    EXPECT_FALSE(pCalendar->GetYearGrid().GetSelectedCell().IsSet()) << "the selection is in 2010";
    ClickAt(TitleCentre(*pCalendar, CMorvexCalendar::kYearView));
    EXPECT_EQ(pCalendar->GetView(), CMorvexCalendar::kTwentyYearsView);
    EXPECT_EQ(pCalendar->GetTwentyYearGrid().GetTitle(), "2000-2019");
    ClickAt(TitleCentre(*pCalendar, CMorvexCalendar::kTwentyYearsView));
    EXPECT_EQ(pCalendar->GetView(), CMorvexCalendar::kAllYearsView);
    EXPECT_EQ(pCalendar->GetAllYearsGrid().GetTitle(), "1900-2099");
    // Each cell here covers twenty years, five to a row. The selected 2010 lies in 2000-2019, the
    // sixth block from 1900, so index 5 is row 1, column 0.
    EXPECT_EQ((pCalendar->GetAllYearsGrid().GetSelectedCell() == CalendarCell{1, 0}), true);
    // There is no coarser view above this one, so a click on its title must leave the view as it
    // is.
    ClickAt(TitleCentre(*pCalendar, CMorvexCalendar::kAllYearsView));
    EXPECT_EQ(pCalendar->GetView(), CMorvexCalendar::kAllYearsView);

    // 1940-1959 (row 0, column 2), then 1947, then March.
    ClickAt(CellCentre(*pCalendar, pCalendar->GetAllYearsGrid(), 0, 2));
    EXPECT_EQ(pCalendar->GetView(), CMorvexCalendar::kTwentyYearsView);
    EXPECT_EQ(pCalendar->GetTwentyYearGrid().GetFirstYear(), 1940);
    // Row 1, column 2 is index 7, and 1940 + 7 is 1947.
    ClickAt(CellCentre(*pCalendar, pCalendar->GetTwentyYearGrid(), 1, 2));
    EXPECT_EQ(pCalendar->GetView(), CMorvexCalendar::kYearView);
    EXPECT_EQ(pCalendar->GetYearGrid().GetShownYear(), 1947);
    ClickAt(CellCentre(*pCalendar, pCalendar->GetYearGrid(), 0, 2));
    EXPECT_EQ(pCalendar->GetView(), CMorvexCalendar::kMonthView);
    EXPECT_EQ(MonthOf(*pCalendar), 194703);
    EXPECT_EQ(pCalendar->GetMonthGrid().GetTitle(), "Mar, 1947");
    EXPECT_TRUE(Picks().empty());
    EXPECT_EQ(pCalendar->GetSelectedDate(), COleDateTime(2010, 2, 10, 0, 0, 0));
}

TEST_F(CalendarHostTest, TheViewsAreDrawnInTheirStatesLooks)
{
    CMorvexCalendar* pCalendar = AddCalendar();
    ASSERT_NE(pCalendar, nullptr);
    // January 1900 puts everything needed in one picture: a selected day, normal days, disabled
    // days of February and a refused year arrow beside a permitted month arrow.
    ShowDate(*pCalendar, 1900, 1, 10);
    const CCalendarLayoutParams& layout = pCalendar->GetLayoutParams();
    const CMCalendarMonthGrid& grid = pCalendar->GetMonthGrid();
    // A point just inside a cell's frame, host coordinates.
    auto inside = [&](const CMCalendarGrid& g, int r, int c) {
        const Gdiplus::RectF& rc = g.GetCell(r, c).m_rcCell;
        const POINT o = Origin(*pCalendar);
        return POINT{o.x + static_cast<LONG>(rc.X + 3), o.y + static_cast<LONG>(rc.Y + rc.Height / 2)};
    };
    // Half way down a two-stop gradient (stops in COLORREF order).
    auto shade = [](const CColorGradient& gradient) {
        const COLORREF a = gradient.GetStopColor(0) & 0xFFFFFF;
        const COLORREF b = gradient.GetStopColor(gradient.GetStopCount() - 1) & 0xFFFFFF;
        return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
                   (GetBValue(a) + GetBValue(b)) / 2);
    };
    auto shot = Render("calendar_month_1900.png");
    // 10 January 1900: a Wednesday; 1 January 1900 was a Monday (offset 0).
    EXPECT_EQ(grid.GetWeekdayOffset(), 0);
    POINT at = inside(grid, 2, 2);
    EXPECT_TRUE(Near(shot->At(at.x, at.y), shade(layout.GetCellLook(CalendarCellState::Selected).fill), 8));
    // With offset 0 this cell has index 35. January's 31 days end at index 30, so it shows 5
    // February, a disabled day.
    at = inside(grid, 6, 0);
    EXPECT_TRUE(Near(shot->At(at.x, at.y), shade(layout.GetCellLook(CalendarCellState::Disabled).fill), 8));
    // Index 17, which is 18 January: enabled and not selected, so it has the normal look.
    at = inside(grid, 3, 3);
    EXPECT_TRUE(Near(shot->At(at.x, at.y), shade(layout.GetCellLook(CalendarCellState::Normal).fill), 8));
    // Year back is disabled in 1900.
    const RECT& back = grid.GetArrows()[kYearBack].hit;
    const POINT o = Origin(*pCalendar);
    EXPECT_TRUE(Near(shot->At(o.x + back.left + 3, o.y + back.top + 3),
                     shade(layout.GetTitleLook(CalendarTitleState::Disabled).fill), 8));
    const RECT& forward = grid.GetArrows()[kMonthForward].hit;
    EXPECT_TRUE(Near(shot->At(o.x + forward.left + 3, o.y + forward.top + 3),
                     shade(layout.GetTitleLook(CalendarTitleState::Normal).fill), 8));

    // In each coarser view the cell that holds the selected date must have the selected look. The
    // view is rendered again after every SetView, under its own file name, so that no picture
    // overwrites another.
    for (int view : {CMorvexCalendar::kYearView, CMorvexCalendar::kTwentyYearsView, CMorvexCalendar::kAllYearsView}) {
        pCalendar->SetView(view);
        const std::string file = "calendar_view_" + std::to_string(view) + ".png";
        auto picture = Render(file.c_str());
        const CalendarCell selected = pCalendar->GetGrid(view).GetSelectedCell();
        // Stops here if no cell is selected, because the row and column are used as grid indexes
        // on the next line.
        ASSERT_TRUE(selected.IsSet()) << view;
        at = inside(pCalendar->GetGrid(view), selected.nRow, selected.nColumn);
        EXPECT_TRUE(Near(picture->At(at.x, at.y), shade(layout.GetCellLook(CalendarCellState::Selected).fill), 8))
            << view;
    }
}

}  // namespace

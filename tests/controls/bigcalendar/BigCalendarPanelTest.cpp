// The session calendar's side panel: the decade of a year and the steps
// refused at the covered ends, the years and decades a view's period marks,
// a year clicked only where the button comes up on it, and the strip that
// shows and pins the panel.

#include "controls/base/ControlMessages.h"
#include "controls/bigcalendar/CMBigCal10YearGrid.h"
#include "controls/bigcalendar/CMBigCalAllYearsGrid.h"
#include "tests/controls/bigcalendar/BigCalendarTestHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using bigcaltest::ViewsSetup;

class BigCalendarPanelTest : public ::testing::Test, protected ViewsSetup {
protected:
    template <class Grid>
    void Bind(Grid& grid)
    {
        grid.Bind(&m_host, &m_style, &m_layout, &m_bPinned, &m_bShown);
        grid.SetPanelRect(m_layout.m_rcPanelExpanded);
        grid.Layout();
    }
    static std::vector<int> Marked(const CMBigCal10YearGrid& grid)
    {
        std::vector<int> years;
        for (int k = 0; k < CMBigCalPanelGrid::kCells; ++k) {
            if (grid.GetCell(k / 2, k % 2).m_bAlternate)
                years.push_back(grid.GetDecadeStart() + k);
        }
        return years;
    }
    static POINT CellCentre(const CMBigCalPanelGrid& grid, int nYearIndex)
    {
        return Centre(grid.GetCell(nYearIndex / 2, nYearIndex % 2).m_rcCell);
    }

    bool m_bPinned = false;
    bool m_bShown = true;
};

TEST_F(BigCalendarPanelTest, ADecadeShowsItsTenYearsAndStepsStopAtTheCoveredEnds)
{
    CMBigCal10YearGrid grid;
    Bind(grid);
    grid.SetDecade(Day(2026, 5, 20));
    EXPECT_EQ(grid.GetTitle(), "2020-2029");
    EXPECT_EQ(grid.GetCell(0, 0).m_strText, "2020");
    EXPECT_EQ(grid.GetCell(4, 1).m_strText, "2029");

    struct Case {
        int nYear;
        bool bBack, bForward;
    };
    for (const Case& c : {Case{2005, false, true}, Case{2010, true, true}, Case{2095, true, false}}) {
        grid.SetDecade(Day(c.nYear, 1, 1));
        EXPECT_EQ(grid.StepBack(), c.bBack) << c.nYear;
        grid.SetDecade(Day(c.nYear, 1, 1));
        EXPECT_EQ(grid.StepForward(), c.bForward) << c.nYear;
        EXPECT_EQ(grid.GetDecadeStart(), c.nYear / 10 * 10 + (c.bForward ? 10 : 0)) << c.nYear;
    }
    // A step marks the new decade's range at once.
    EXPECT_GT(m_host.m_nViewChanged, 0);
}

TEST_F(BigCalendarPanelTest, APeriodMarksTheYearsAndTheDecadesOfItsFirstAndLastDay)
{
    CMBigCal10YearGrid years;
    Bind(years);
    years.SetDecade(Day(2026, 1, 1));
    years.MarkRange(Day(2025, 6, 1), Day(2026, 5, 31));
    EXPECT_EQ(Marked(years), (std::vector<int>{2025, 2026}));
    years.MarkRange(Day(2031, 1, 1), Day(2031, 12, 31));
    EXPECT_TRUE(Marked(years).empty());

    CMBigCalAllYearsGrid decades;
    Bind(decades);
    EXPECT_EQ(decades.GetTitle(), "2000-2099");
    EXPECT_EQ(decades.GetCell(1, 0).m_strText, "2020-\n2029");
    decades.MarkRange(Day(2025, 6, 1), Day(2026, 5, 31));
    EXPECT_EQ(decades.GetStartCell(), (CalendarCell{1, 0}));
    EXPECT_EQ(decades.GetEndCell(), (CalendarCell{1, 0}));
    decades.MarkRange(Day(2029, 12, 24), Day(2030, 12, 29));
    EXPECT_EQ(decades.GetStartCell(), (CalendarCell{1, 0}));
    EXPECT_EQ(decades.GetEndCell(), (CalendarCell{1, 1}));
}

TEST_F(BigCalendarPanelTest, AYearIsClickedOnlyWhereTheButtonComesUpOnIt)
{
    CMBigCal10YearGrid grid;
    Bind(grid);
    grid.SetDecade(Day(2026, 1, 1));
    const POINT year2027 = CellCentre(grid, 7);

    grid.OnLButtonDown(year2027);
    EXPECT_EQ(grid.GetPickedYear(), 2027);
    grid.OnLButtonUp(year2027);
    EXPECT_EQ(m_host.m_nCellPicks, 1);
    ASSERT_EQ(m_host.m_posted.size(), 1u);
    EXPECT_EQ(m_host.m_posted[0].nMessage, WM_CAL_DATE_PICKED + 3);
    EXPECT_EQ(m_host.m_posted[0].date, Day(2027, 1, 1));
    EXPECT_FALSE(grid.GetPressedCell().IsSet());

    // Taken off the cell, the press is cancelled: nothing is posted and the
    // view is not told to change.
    grid.OnLButtonDown(year2027);
    grid.OnLButtonUp(CellCentre(grid, 8));
    grid.OnLButtonDown(year2027);
    grid.OnLButtonUp(POINT{-50, -50});
    EXPECT_EQ(m_host.m_nCellPicks, 1);
    EXPECT_EQ(m_host.m_posted.size(), 1u);
    EXPECT_FALSE(grid.GetPressedCell().IsSet());
}

TEST_F(BigCalendarPanelTest, TheStripShowsTheCollapsedPanelAndAClickOnItPinsIt)
{
    m_bShown = false;
    CMBigCal10YearGrid grid;
    Bind(grid);
    const POINT strip = Centre(grid.GetToggleStrip());
    EXPECT_LE(grid.GetCollapsedRect().right - grid.GetCollapsedRect().left,
              static_cast<LONG>(m_layout.m_fToggleWidth + 2.0f * m_layout.m_fPanelFrameWidth + 1.0f));

    grid.OnMouseMove(strip);
    EXPECT_TRUE(m_bShown);
    EXPECT_TRUE(grid.IsToggleHot());
    EXPECT_FALSE(m_bPinned);
    const auto unpinnedGlyph = grid.GetToggleGlyph();

    grid.OnLButtonDown(strip);
    EXPECT_TRUE(m_bPinned);
    EXPECT_EQ(m_host.m_nRelayouts, 1);
    grid.OnLButtonUp(strip);
    EXPECT_FALSE(grid.IsTogglePressed());
    // The glyph points the way a click moves the panel: right to open it,
    // left to fold it.
    EXPECT_GT(unpinnedGlyph[1].X, unpinnedGlyph[0].X);
    EXPECT_LT(grid.GetToggleGlyph()[0].X, grid.GetToggleGlyph()[1].X);
}

}  // namespace

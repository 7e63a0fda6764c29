// The chart's series container on real modules in the real chart: the
// empty chart, series per module, the theme families' point counts, the
// zone and multi-zone switch, refreshes while scrolled back, the chart
// kind and the default zone list.

#include "tests/controls/chart/GraphFixture.h"

#include "controls/scrollbar/CMorvexScrollbar.h"
#include "session/CMOModule.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

using graphtest::GraphTest;

// Shows modules in a real graph and checks how its series container shares out the work between
// the series and the charts for zones and persons. The theme given to NewGraph decides which chart
// lays itself out, how points are counted and whom a chart kind reaches; Show then fills the
// container with one series per module passed. Values appended later stay pending in
// GetNewValueCount until RecalcVisiblePoints takes them in, so a test reads the count first and
// passes it on. Layout state is read straight from the members of the charts and the axis.
TEST_F(GraphTest, AChartWithoutSeriesCountsNothingDrawsNothingAndHitsNothing)
{
    CMorvexGraph* pGraph = NewGraph(1);
    ASSERT_NE(pGraph, nullptr);
    CMGraphItems& items = pGraph->GetItems();
    EXPECT_EQ(items.GetPointCount(), 0);
    EXPECT_EQ(items.GetNewValueCount(), 0);
    EXPECT_EQ(pGraph->GetItemModule(0), nullptr);
    EXPECT_EQ(items.HitTest(POINT{200, 120}, nullptr), -1);

    // The bitmap starts fully transparent, so a pixel whose alpha is no longer 0 proves that
    // something was drawn.
    Bitmap bitmap(400, 240, PixelFormat32bppPARGB);
    {
        // The inner block ends the Graphics object before the pixels are read, so that no drawing
        // is still under way on the bitmap.
        Graphics g(&bitmap);
        items.Draw(&g);
        items.DrawOverlays(&g);
        items.DrawHoverFrames(&g);
    }
    // Every seventh pixel both ways makes 35 * 58 samples, enough to catch a background, an axis
    // or a frame without reading all 96000.
    for (int y = 0; y < 240; y += 7) {
        for (int x = 0; x < 400; x += 7) {
            Color c;
            bitmap.GetPixel(x, y, &c);
            ASSERT_EQ(c.GetAlpha(), 0) << x << "," << y;
        }
    }
}

// Series are counted by position and not by module: the container does not merge duplicates, and
// both places lead to the same module.
TEST_F(GraphTest, TheSameModuleTwiceMakesTwoSeries)
{
    CMorvexGraph* pGraph = NewGraph(1);
    CMOAnalyseModule* pPower = NewModule("AN_POWER", Ramp(30));
    ASSERT_TRUE(Show(*pGraph, {pPower, pPower}));
    EXPECT_EQ(pGraph->GetItems().GetSeriesCount(), 2);
    EXPECT_TRUE(pGraph->GetItems().HasSeveralSeries());
    EXPECT_TRUE(pGraph->GetItems().ContainsModule(pPower));
    EXPECT_EQ(pGraph->GetItemModule(1), pPower);
}

// The longer module is shown first and the shorter one last, so the two rules give different
// numbers, 40 for the longest and 25 for the last. In the reverse order both would give 40. Theme
// 2 goes by the last series, although it draws zones.
TEST_F(GraphTest, ThePointCountIsTheLongestModuleInThePersonAndZoneThemesAndTheLastSeriesElsewhere)
{
    const struct {
        int nTheme;
        int nExpected;
    } kCases[] = {{50, 40}, {51, 40}, {251, 40}, {1, 25}, {4, 25}, {2, 25}};
    for (const auto& c : kCases) {
        CMorvexGraph* pGraph = NewGraph(c.nTheme);
        CMOAnalyseModule* pLong = NewModule("AN_LONG", Ramp(40));
        CMOAnalyseModule* pShort = NewModule("AN_SHORT", Ramp(25));
        ASSERT_TRUE(Show(*pGraph, {pLong, pShort})) << c.nTheme;
        EXPECT_EQ(pGraph->GetItems().GetPointCount(), c.nExpected) << "theme " << c.nTheme;
    }
}

// Walks one graph through one, two, three and again one series. The number of series alone
// switches between the two charts, and the one not in use must be left without columns.
TEST_F(GraphTest, AZoneThemeShowsTheZoneChartOfOneSeriesAndTheMultiZoneChartOfMore)
{
    CMorvexGraph* pGraph = NewGraph(2);
    CMOAnalyseModule* pPower = NewModule("AN_POWER", {50, 150, 250, 350, 360}, Quarters());
    CMOAnalyseModule* pForce = NewModule("AN_FORCE", {10, 20, 390}, Quarters());
    CMOAnalyseModule* pSpeed = NewModule("AN_SPEED", {210}, Quarters());
    CMGraphItems& items = pGraph->GetItems();

    ASSERT_TRUE(Show(*pGraph, {pPower}));
    const CMGraphZonesChart& zones = items.GetItem(0)->GetZoneChart();
    EXPECT_EQ(zones.m_nBarCount, 4);
    EXPECT_EQ(items.GetMultiZonesChart().GetColumnsLaidOut(), 0);

    ASSERT_TRUE(Show(*pGraph, {pPower, pForce}));
    const CMGraphMultiZonesChart& multi = items.GetMultiZonesChart();
    EXPECT_EQ(multi.GetColumnsLaidOut(), 2);
    const CMGraphXAxis& xAxis = items.GetXAxisRef();
    ASSERT_EQ(xAxis.m_labels.size(), 2u);
    EXPECT_STREQ(xAxis.m_labels[0].GetString(), "AN_POWER [W];");
    EXPECT_STREQ(xAxis.m_labels[1].GetString(), "AN_FORCE [W];");
    // The top zone holds two of the force's three values.
    EXPECT_NEAR(multi.GetColumn(1).m_entries[3].fShare, 1.0f / 3.0f, 1e-6f);
    // Entries run from the lowest zone upwards: 10 and 20 fall into entry 0 and make 2/3, and 390
    // falls into entry 3 and makes 1/3.
    EXPECT_NEAR(multi.GetColumn(1).m_entries[0].fShare, 2.0f / 3.0f, 1e-6f);
    // The ends add up the shares from the first entry on, 2/3 + 0 + 0 + 1/3, so the last one has
    // to close the column at 1.
    EXPECT_NEAR(multi.GetColumn(1).m_entries[3].fEnd, 1.0f, 1e-6f);

    ASSERT_TRUE(Show(*pGraph, {pPower, pForce, pSpeed}));
    EXPECT_EQ(items.GetMultiZonesChart().GetColumnsLaidOut(), 3);

    ASSERT_TRUE(Show(*pGraph, {pSpeed}));
    EXPECT_EQ(items.GetSeriesCount(), 1);
    EXPECT_EQ(items.GetItem(0)->GetZoneChart().m_nBarCount, 4);
    // Back at one series the columns are gone altogether; leftovers would still describe modules
    // that are no longer shown.
    EXPECT_EQ(items.GetMultiZonesChart().GetColumnCount(), 0);
}

// New values must not pull the view away from a user who has scrolled back. The last argument of
// RecalcVisiblePoints decides: false keeps the first visible point, true moves the window to the
// end.
TEST_F(GraphTest, ARefreshWhileScrolledBackKeepsTheWindowAndGrowsTheRange)
{
    CMorvexGraph* pGraph = NewGraph(1);
    CMOAnalyseModule* pPower = NewModule("AN_POWER", Ramp(200));
    ASSERT_TRUE(Show(*pGraph, {pPower}));
    CMGraphItems& items = pGraph->GetItems();
    CMGraphXAxis& xAxis = items.GetXAxisRef();
    // Sixty points in view, scrolled back to the start.
    xAxis.m_bShowAll = false;
    xAxis.m_nConfiguredVisible = 60;
    // The two axis members are set directly, so a full Recalc has to apply them before ScrollTo
    // can work on a window of 60.
    items.Recalc(true, true);
    items.ScrollTo(10);
    ASSERT_EQ(xAxis.GetFirstVisiblePoint(), 10);

    Append(*pPower, Ramp(15, 200.0));
    const int n = items.GetNewValueCount();
    EXPECT_EQ(n, 15);
    items.RecalcVisiblePoints(n, true, false);
    // The total grows from 200 to 215 while the first point stays at 10. The scroll bar is brought
    // up to date by this call, and its maximum is read after it.
    pGraph->UpdateScrollBar();
    EXPECT_EQ(xAxis.GetFirstVisiblePoint(), 10);
    EXPECT_EQ(xAxis.m_nPointTotal, 215);
    EXPECT_FLOAT_EQ(pGraph->GetScrollbar()->GetMaximum(), 215.0f);
    // Taking the values in clears the pending count; otherwise the next refresh would add the same
    // 15 again.
    EXPECT_EQ(items.GetNewValueCount(), 0);

    // Following moves the window to the newest point.
    Append(*pPower, Ramp(5, 215.0));
    items.RecalcVisiblePoints(items.GetNewValueCount(), true, true);
    // 200 + 15 + 5 values make 220, so the newest has index 219.
    EXPECT_EQ(xAxis.m_nLastVisible, 219);
}

// SetChartKind reaches the series in theme 1, the persons' chart in theme 50 and nothing in the
// zone themes. The kinds are noted beforehand, so the test shows that the other charts keep
// theirs, whatever their defaults are.
TEST_F(GraphTest, TheChartKindIsTheSeriesInValueThemesTheMultiPersonChartsInThemeFiftyAndNothingInZoneThemes)
{
    for (const int nTheme : {2, 51, 251}) {
        CMorvexGraph* pGraph = NewGraph(nTheme);
        ASSERT_TRUE(Show(*pGraph, {NewModule("AN_A", Ramp(10)), NewModule("AN_B", Ramp(10))}));
        CMGraphItems& items = pGraph->GetItems();
        const int nSeriesKind = items.GetItem(0)->GetChart().m_nChartKind;
        const int nPersonKind = items.GetMultiPersonsChart().GetOwnChartKind();
        items.SetChartKind(2);
        EXPECT_EQ(items.GetChartKind(), 0) << nTheme;
        EXPECT_EQ(items.GetSeriesChartKind(), 1) << nTheme;
        EXPECT_EQ(items.GetItem(0)->GetChart().m_nChartKind, nSeriesKind) << nTheme;
        EXPECT_EQ(items.GetMultiPersonsChart().GetOwnChartKind(), nPersonKind) << nTheme;
    }
    CMorvexGraph* pPersons = NewGraph(50);
    ASSERT_TRUE(Show(*pPersons, {NewModule("AN_A", Ramp(10))}));
    const int nSeriesKind = pPersons->GetItems().GetItem(0)->GetChart().m_nChartKind;
    pPersons->GetItems().SetChartKind(2);
    EXPECT_EQ(pPersons->GetItems().GetMultiPersonsChart().GetOwnChartKind(), 2);
    EXPECT_EQ(pPersons->GetItems().GetItem(0)->GetChart().m_nChartKind, nSeriesKind);
    EXPECT_EQ(pPersons->GetItems().GetChartKind(), 2);

    CMorvexGraph* pValues = NewGraph(1);
    ASSERT_TRUE(Show(*pValues, {NewModule("AN_A", Ramp(10)), NewModule("AN_B", Ramp(10))}));
    pValues->GetItems().SetChartKind(2);
    EXPECT_EQ(pValues->GetItems().GetChartKind(), 2);
    pValues->GetItems().GetItem(1)->GetChart().SetChartKind(1);
    // The series now have the kinds 2 and 1. Without a common kind the container reports 0, the
    // same answer as in a zone theme.
    EXPECT_EQ(pValues->GetItems().GetChartKind(), 0);
}

// A module that brings no zones still gets five of them over 0 to 100. The value 10 falls into
// zone 0 and 95 into zone 4, which is also the current zone because 95 is the newest value.
TEST_F(GraphTest, AModuleWithoutZoneListGetsTheDefaultListAndIsColouredByIt)
{
    CMorvexGraph* pGraph = NewGraph(2);
    CMOAnalyseModule* pPlain = NewModule("AN_PLAIN", {10, 45, 55, 95, 95});
    ASSERT_TRUE(Show(*pGraph, {pPlain}));
    CMGraphItem& series = *pGraph->GetItems().GetItem(0);
    ASSERT_TRUE(series.HasDefaultZones());
    const CMOMVX_Zones* pZones = series.GetZones();
    ASSERT_NE(pZones, nullptr);
    EXPECT_EQ(pZones->GetChildCount(), 5);
    EXPECT_DOUBLE_EQ(pZones->GetMinX(), 0.0);
    EXPECT_DOUBLE_EQ(pZones->GetMaxX(), 100.0);
    EXPECT_EQ(series.GetZoneIndex(0), 0);
    EXPECT_EQ(series.GetZoneIndex(3), 4);
    EXPECT_EQ(series.GetCurrentZone(), 4);
    // Its own list counts the values it took: two of five in the top zone.
    const CMGraphZonesChart& zones = series.GetZoneChart();
    ASSERT_EQ(zones.m_entries.size(), 5u);
    EXPECT_EQ(zones.m_entries[4].nHits, 2);
    EXPECT_NEAR(zones.m_entries[4].fShare, 0.4f, 1e-6f);
    // A reset takes everything again, not twice.
    pGraph->ClearValues();
    pGraph->GetItems().Recalc(true, true);
    EXPECT_EQ(series.GetZoneChart().m_entries[4].nHits, 2);
}

}  // namespace

// The multi-zone and multi-person charts on real modules of real persons:
// columns and their labels, an empty column, the person and session
// labels, persons of different lengths, a single person's bars, and the
// pop-up of a hovered column, drawn and looked at.

#include "tests/controls/chart/GraphFixture.h"

#include "controls/panel/CMorvexPanel.h"
#include "controls/static/CMorvexStatic.h"
#include "session/CMOModule.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

using graphtest::GraphTest;

// Lays out several modules side by side, as zone columns or as one line per person, and reads the
// result from the columns, the axis labels and the pop-up. Show does the first layout; hovering a
// column then selects it and fills the pop-up's texts, zone table and detail chart from that
// column. Values appended afterwards reach the screen through RecalcVisiblePoints or
// AddPersonValues, which also refresh what is already open. A changed chart kind needs a Recalc
// before the elements are read or drawn.
TEST_F(GraphTest, AModuleWithoutValuesGivesAnEmptyColumnWithZeroSharesInItsTable)
{
    CMorvexGraph* pGraph = NewGraph(2);
    CMOAnalyseModule* pPower = NewModule("AN_POWER", {50, 150}, Quarters());
    CMOAnalyseModule* pEmpty = NewModule("AN_EMPTY", {}, Quarters());
    ASSERT_TRUE(Show(*pGraph, {pPower, pEmpty}));
    CMGraphMultiZonesChart& multi = pGraph->GetItems().GetMultiZonesChart();
    const CMGraphMultiZonesItem& column = multi.GetColumn(1);
    // A share is a part of the column's total, which is 0 here. The comparison with 0 also fails
    // for a NaN, so it catches a division by that total.
    for (const GraphShareEntry& entry : column.m_entries) {
        EXPECT_EQ(entry.nHits, 0);
        EXPECT_FLOAT_EQ(entry.fShare, 0.0f);
    }
    // The empty column can be selected like any other, and its table keeps one row for each of the
    // four zones instead of being empty.
    multi.SetHoverZone(1);
    ASSERT_EQ(multi.GetSelectedColumn(), 1);
    const CMGraphSimpleGrid& table = multi.GetZoneTable();
    ASSERT_EQ(table.GetRowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        // Cell 2 of a row is the number of hits and cell 3 the share with one decimal; cell 0
        // numbers the rows from 1.
        EXPECT_STREQ(table.GetCell(r, 2).strText.GetString(), "0");
        EXPECT_STREQ(table.GetCell(r, 3).strText.GetString(), "0.0%");
    }
    EXPECT_STREQ(table.GetCell(0, 0).strText.GetString(), "1.");
}

// Both modules have the same name, so a module label could not tell the columns apart; theme 51
// therefore writes the person's first and last name under each.
TEST_F(GraphTest, PersonZoneThemesLabelTheirColumnsByPersonOrBySessionDate)
{
    CMOPerson* pAnna = NewPerson("Anna", "Berg");
    CMOPerson* pCarl = NewPerson("Carl", "Dahl");
    CMOAnalyseModule* pA = NewModule("AN_POWER", {50, 150}, Quarters(), pAnna);
    CMOAnalyseModule* pC = NewModule("AN_POWER", {250}, Quarters(), pCarl);

    CMorvexGraph* pGroup = NewGraph(51);
    ASSERT_TRUE(Show(*pGroup, {pA, pC}));
    const CMGraphXAxis& xAxis = pGroup->GetItems().GetXAxisRef();
    ASSERT_EQ(xAxis.m_labels.size(), 2u);
    EXPECT_STREQ(xAxis.m_labels[0].GetString(), "Anna Berg");
    EXPECT_STREQ(xAxis.m_labels[1].GetString(), "Carl Dahl");

    // The pop-up names the person in its second text.
    CMGraphMultiZonesChart& multi = pGroup->GetItems().GetMultiZonesChart();
    multi.SetHoverPerson(1);
    ASSERT_NE(multi.GetSecondText(), nullptr);
    EXPECT_STREQ(multi.GetSecondText()->GetText().GetString(), "Carl Dahl");
    // The title still names the module and its unit, which is the same for both columns; the
    // person stands in the second text.
    EXPECT_STREQ(multi.GetTitle()->GetText().GetString(), "AN_POWER [W]");
}

// Persons of 10, 40 and 25 values share one window of 40 and one point step, so equal positions
// mean equal indices. A shorter line ends at its own last value and is not stretched or filled up.
TEST_F(GraphTest, ThePersonThemeCountsTheLongestPersonAndStopsEachLineAtItsLastValue)
{
    CMorvexGraph* pGraph = NewGraph(50, RECT{0, 0, 600, 300});
    std::vector<CMorvexObj*> modules;
    const int kCounts[] = {10, 40, 25};
    const DWORD kColours[] = {0xFFC8553D, 0xFF3A9A5B, 0xFF8A5CB8};
    for (int i = 0; i < 3; ++i) {
        CMOPerson* pPerson = NewPerson("Rider", "X", kColours[i]);
        modules.push_back(NewModule("AN_POWER", Ramp(kCounts[i], 100.0, 5.0), nullptr, pPerson));
    }
    ASSERT_TRUE(Show(*pGraph, modules));
    CMGraphItems& items = pGraph->GetItems();
    EXPECT_EQ(items.GetPointCount(), 40);
    const CMGraphXAxis& xAxis = items.GetXAxisRef();
    EXPECT_EQ(xAxis.m_nPointsInWindow, 40);
    const CMGraphMultiPersonsChart& persons = items.GetMultiPersonsChart();
    const int nStep = persons.GetPointStep();
    for (int i = 0; i < 3; ++i) {
        const CMGraphChart& chart = items.GetItem(i)->GetChart();
        // Division rounded up, since the first value is drawn and then every nStep-th. With a step
        // of 3, 10 values would give the points 0, 3, 6 and 9: (10 + 2) / 3 = 4.
        EXPECT_EQ(chart.m_nDrawnPoints, (kCounts[i] + nStep - 1) / nStep) << i;
        // Each person in its own colour.
        Color c;
        chart.m_pLinePen->GetColor(&c);
        EXPECT_EQ(c.GetValue(), kColours[i]) << i;
    }
    EXPECT_EQ(persons.GetLargestDrawnPoints(), (40 + nStep - 1) / nStep);

    // A person's new values after an empty full layout show at once.
    CMorvexGraph* pLive = NewGraph(50);
    CMOPerson* pRider = NewPerson("Live", "Rider");
    CMOAnalyseModule* pLiveModule = NewModule("AN_POWER", {}, nullptr, pRider);
    // The first layout runs without a single value, so there is no earlier drawn point that the
    // later update could build on.
    ASSERT_TRUE(Show(*pLive, {pLiveModule}));
    EXPECT_EQ(pLive->GetItems().GetMultiPersonsChart().GetLargestDrawnPoints(), 0);
    Append(*pLiveModule, Ramp(12, 100.0));
    int nLargest = 0;
    // nLargest is filled by the call with the length of the longest person, here 12. The return
    // value tells whether anything new was taken in, which is why the same call right after it
    // gives false.
    ASSERT_TRUE(pLive->GetItems().AddPersonValues(nLargest, true, true));
    EXPECT_EQ(nLargest, 12);
    EXPECT_GT(pLive->GetItems().GetMultiPersonsChart().GetLargestDrawnPoints(), 0);
    EXPECT_FALSE(pLive->GetItems().AddPersonValues(nLargest, true, true));
}

// In theme 50 the kind goes to the persons' chart, yet the bars are found in the elements of the
// person's own series. Bars have an outer path and leave the line empty.
TEST_F(GraphTest, OnePersonWithBarKindDrawsBarsInTheStyleColours)
{
    CMorvexGraph* pGraph = NewGraph(50);
    CMOPerson* pPerson = NewPerson("Anna", "Berg");
    ASSERT_TRUE(Show(*pGraph, {NewModule("AN_POWER", Ramp(20, 5.0, 4.5), nullptr, pPerson)}));
    CMGraphItems& items = pGraph->GetItems();
    items.SetChartKind(2);
    // The new kind shows in the elements after this layout; until then they are those of the
    // layout made by Show.
    items.Recalc(false, true);
    const CMGraphChart& chart = items.GetItem(0)->GetChart();
    ASSERT_FALSE(chart.m_elements.empty());
    ASSERT_TRUE(chart.m_elements.back().pOuterPath);
    EXPECT_TRUE(chart.m_polyline.empty());

    Bitmap bitmap(400, 240, PixelFormat32bppPARGB);
    {
        Graphics g(&bitmap);
        items.Draw(&g);
    }
    // The tallest bar's middle: between the first and second series colours.
    const RectF& bar = chart.m_elements.back().rcOuter;
    Color c;
    bitmap.GetPixel(static_cast<INT>(bar.X + bar.Width / 2.0f), static_cast<INT>(bar.Y + bar.Height / 2.0f), &c);
    // The bitmap was transparent, so full alpha proves that the bar covers this pixel, and the sum
    // of the channels rules out plain black. The exact colour is left open because it lies
    // somewhere within a gradient.
    EXPECT_EQ(c.GetAlpha(), 255);
    EXPECT_GT(c.GetBlue() + c.GetRed() + c.GetGreen(), 0);
    Render("graph_person_bars.png");
}

// Follows one hover from the mouse position to the filled pop-up, then through a new value to the
// end of the hover. The graph is larger than the default because the pop-up alone takes at least
// 500 pixels of width.
TEST_F(GraphTest, HoveringAColumnShowsThePopupWithTitleZoneTableAndDetailChart)
{
    CMorvexGraph* pGraph = NewGraph(2, RECT{0, 0, 640, 400});
    CMOAnalyseModule* pPower = NewModule("AN_POWER", {50, 150, 160, 250, 350, 360, 370}, Quarters());
    CMOAnalyseModule* pForce = NewModule("AN_FORCE", {10, 20, 390}, Quarters());
    ASSERT_TRUE(Show(*pGraph, {pPower, pForce}));
    CMGraphItems& items = pGraph->GetItems();
    CMGraphMultiZonesChart& multi = items.GetMultiZonesChart();
    ASSERT_TRUE(multi.HasPopupControls());

    // The point in the first column's slot hits it.
    const RECT& hit = multi.GetColumn(0).m_rcHit;
    const POINT inside{(hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2};
    EXPECT_EQ(items.HitTest(inside, nullptr), 0);
    items.SetHoverPoint(0, nullptr);
    ASSERT_EQ(multi.GetSelectedColumn(), 0);
    EXPECT_STREQ(multi.GetTitle()->GetText().GetString(), "AN_POWER [W]");
    EXPECT_EQ(multi.GetZoneTable().GetRowCount(), 4);
    // The top row is the top zone: three of seven.
    EXPECT_STREQ(multi.GetZoneTable().GetCell(0, 2).strText.GetString(), "3");
    EXPECT_STREQ(multi.GetZoneTable().GetCell(0, 3).strText.GetString(), "42.9%");
    // The detail chart points at the hovered column's own series and has one bar for each of its
    // four zones.
    EXPECT_EQ(multi.GetDetailChart().GetSeries(), items.GetItem(0));
    EXPECT_EQ(multi.GetDetailChart().GetBars().size(), 4u);
    const RECT& popup = multi.GetPopupRect();
    EXPECT_GE(popup.right - popup.left, 500);

    std::unique_ptr<testsupport::PngPixels> pShot = Render("graph_multizone_popup.png");
    ASSERT_TRUE(pShot);
    // A new value on the hovered column refills the table.
    Append(*pPower, {390});
    // The appended value is pending at first; the table changes when RecalcVisiblePoints takes it
    // in. 390 belongs to the top zone, so row 0 goes from 3 to 4 without a new hover.
    ASSERT_EQ(items.GetNewValueCount(), 1);
    items.RecalcVisiblePoints(1, true, true);
    EXPECT_STREQ(multi.GetZoneTable().GetCell(0, 2).strText.GetString(), "4");
    EXPECT_EQ(items.GetNewValueCount(), 0);

    // Index -1 stands for no point and clears the selection.
    items.SetHoverPoint(-1, nullptr);
    EXPECT_EQ(multi.GetSelectedColumn(), -1);
}

}  // namespace

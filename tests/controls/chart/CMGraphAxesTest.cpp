// The shared X axis (its window, label step, labels kept while following)
// and the Y axes (label count, scale modes, manual range, strips that do
// not fit, bar paths) on charts of real modules.

#include "controls/chart/CMGraphXAxis.h"
#include "controls/chart/CMGraphYAxis.h"
#include "platform/base/COleDateTime.h"
#include "session/CMOPerson.h"
#include "tests/controls/chart/ChartPartsFixture.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

using charttest::ChartPartsTest;

// The visible window is a pair of zero-based indices, both inclusive. SetPointTotal moves it to
// the newest points only when its second argument is true; SetFirstVisible moves it by hand and
// keeps it within the points there are.
TEST_F(ChartPartsTest, XWindowFollowsTheNewestPointsOrStaysWhereItWasPut)
{
    CMGraphXAxis axis;
    axis.m_bShowAll = false;
    axis.m_nConfiguredVisible = 60;
    // Fewer points than the 60 configured: the window shrinks to all 45, indices 0 to 44.
    axis.SetPointTotal(45, true);
    EXPECT_EQ(axis.m_nFirstVisible, 0);
    EXPECT_EQ(axis.m_nLastVisible, 44);
    EXPECT_EQ(axis.m_nPointsInWindow, 45);
    axis.SetPointTotal(100, true);
    EXPECT_EQ(axis.m_nFirstVisible, 40);
    EXPECT_EQ(axis.m_nLastVisible, 99);
    // The result is the number of points in the window, not the new first index: 60 points from
    // index 10 end at 69.
    EXPECT_EQ(axis.SetFirstVisible(10), 60);
    EXPECT_EQ(axis.m_nLastVisible, 69);
    // The last full window of 100 points starts at 100 - 60 = 40, so 90 is pulled back to 40.
    EXPECT_EQ(axis.SetFirstVisible(90), 60);
    EXPECT_EQ(axis.m_nFirstVisible, 40);
    EXPECT_EQ(axis.m_nLastVisible, 99);
    axis.SetFirstVisible(-5);
    EXPECT_EQ(axis.m_nFirstVisible, 0);
    // Not following: the window stays, the total grows.
    axis.SetPointTotal(130, false);
    EXPECT_EQ(axis.m_nFirstVisible, 0);
    EXPECT_EQ(axis.m_nPointTotal, 130);
}

TEST_F(ChartPartsTest, LabelStepGrowsUntilTheWidestLabelsFit)
{
    CGalleryChart& chart = NewChart();
    chart.AddSeries("Power", "W", 0, charttest::kBlueStored).Strokes(Repeat(100.0, 60));
    BarePlot();
    chart.Attach();
    chart.FitTo(615, 300);
    chart.Recalc(true);
    CMGraphXAxis& axis = chart.m_xAxis;
    ASSERT_EQ(axis.m_nVisibleCount, 60);
    // Set to -1 before each direct call to GetLabelStep, so that a step found earlier is not taken
    // for the new widths.
    axis.m_nLabelStep = -1;
    axis.m_fWidestLabel = 30.0f;
    // 60 points in a width of 600. A step of 2 would need 30 labels of 30, which is 900; a step of
    // 3 needs 20 labels, exactly 600, and an exact fit counts as fitting.
    EXPECT_EQ(axis.GetLabelStep(600.0f), 3);
    // Laid out with every label 30 wide: the strip leaves 600 for them.
    for (SizeF& size : axis.m_indexSizes)
        size.Width = 30.0f;
    chart.m_layout.m_rcPlot.Width = 585.0f;
    chart.m_layout.m_fPointPitch = 585.0f / 60.0f;
    axis.LayoutIndexLabels();
    EXPECT_EQ(axis.m_nStepInUse, 3);
    EXPECT_EQ(axis.m_nLabelsLaidOut, 20);
    // Label k shows point 3k + 1, centred on its slot.
    ASSERT_EQ(axis.m_labelRects.size(), 20u);
    const float pitch = chart.m_layout.m_fPointPitch;
    // Label 4 stands for zero-based point 12. Its centre is half a pitch plus twelve pitches from
    // the plot's left edge, 4.875 + 117 = 121.875 at a pitch of 9.75. The 15 is half the label's
    // width.
    EXPECT_FLOAT_EQ(axis.m_labelRects[4].X + 15.0f, chart.m_layout.m_rcPlot.X + pitch / 2.0f + 12.0f * pitch);
    // Never wider than the window.
    axis.m_nLabelStep = -1;
    axis.m_fWidestLabel = 5000.0f;
    // No step makes a label this wide fit, so the search ends at the number of visible points,
    // which leaves a single label.
    EXPECT_EQ(axis.GetLabelStep(600.0f), 60);
}

// Label texts count from 1 while the window's indices count from 0, so a window from index 40
// starts with "41". Once the labels are built, SetPointTotal alone keeps them in line with a
// window that follows.
TEST_F(ChartPartsTest, FollowingLabelsTheWindowOfTheNewestPoints)
{
    CMGraphXAxis axis;
    axis.m_bShowAll = false;
    axis.m_nConfiguredVisible = 60;
    axis.SetPointTotal(100, true);
    axis.BuildIndexLabels();
    ASSERT_EQ(axis.GetLabelCount(), 60);
    EXPECT_EQ(std::string(axis.GetLabelText(0).GetString()), "41");
    // Three more points move the window to indices 43 to 102. Label 56 is then point 100, and the
    // last, label 59, is point 103.
    axis.SetPointTotal(103, true);
    ASSERT_EQ(axis.GetLabelCount(), 60);
    EXPECT_EQ(std::string(axis.GetLabelText(0).GetString()), "44");
    EXPECT_EQ(std::string(axis.GetLabelText(56).GetString()), "100");
    EXPECT_EQ(std::string(axis.GetLabelText(59).GetString()), "103");
    // One past the last label gives an empty text instead of an access beyond the list.
    EXPECT_EQ(axis.GetLabelText(60), CString());
    // This field holds a zero-based index: 102 for the label that reads "103".
    EXPECT_EQ(axis.m_nLastLabelled, 102);
}

TEST_F(ChartPartsTest, YLabelCountFromTheHeightAndTheLabelHeight)
{
    const struct {
        float H;
        // The label height is 12 in each case. Room for just one label gives none, and room for
        // three gives two. The count does not grow in proportion: twice the height of 200 lifts it
        // from 6 to 16.
        int n;
    } cases[] = {{200.0f, 6}, {400.0f, 16}, {60.0f, 3}, {12.0f, 0}, {11.0f, 0}, {36.0f, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(CMGraphYAxis::CountLabels(c.H, 12.0f), c.n) << c.H;
}

TEST_F(ChartPartsTest, YLabelsRunFromTheScaleMinimumToItsMaximum)
{
    CGalleryChart& chart = NewChart();
    chart.AddSeries("Power", "W", 1, charttest::kBlueStored).Strokes({120.0, 280.0});
    // Mode 3 takes the range from the data itself, so the scale runs from the smallest stroke to
    // the largest.
    SetInt("DefaultScaleMode", 3);
    chart.Attach();
    chart.FitTo(400, 240);
    chart.Recalc(true);
    const CMGraphYAxis& axis = chart.Series(0).m_chart.GetYAxis();
    ASSERT_GE(axis.m_nLabelCount, 3);
    EXPECT_EQ(std::string(axis.m_labels.front().GetString()), "120.0");
    EXPECT_EQ(std::string(axis.m_labels.back().GetString()), "280.0");
    // Upwards from the bottom one, the grid at the inner labels.
    EXPECT_GT(axis.m_labelRects.front().Y, axis.m_labelRects.back().Y);
    // The top and bottom labels get no grid line, hence two fewer lines than labels.
    EXPECT_EQ(axis.m_gridLines.size(), static_cast<size_t>(axis.m_nLabelCount - 2));
}

// Mode 1 uses the zone range, or 0 to 100 without zones; mode 2 spans zero and the value; mode 3
// does the same here because the data is flat. An unlisted mode such as 5 ends as 0 to 100. A
// range without extent is widened by 100, so zones from 50 to 50 give 50 to 150, and a value of 0
// in mode 2 gives 0 to 100. The scale's minimum thus stays below its maximum.
TEST_F(ChartPartsTest, ScaleModesAndTheZoneRange)
{
    const struct {
        int mode;
        double value;
        bool zones;
        double zoneMin, zoneMax;
        double min, max;
    } cases[] = {
        {2, 0.0, false, 0, 0, 0.0, 100.0},   {3, 7.0, false, 0, 0, 0.0, 7.0},      {1, 7.0, false, 0, 0, 0.0, 100.0},
        {1, 7.0, true, 50, 50, 50.0, 150.0}, {1, 7.0, true, 20, 400, 20.0, 400.0}, {2, 250.0, false, 0, 0, 0.0, 250.0},
        {5, 7.0, false, 0, 0, 0.0, 100.0},
        // All below zero: from the value up to zero, never upside down.
        {2, -5.0, false, 0, 0, -5.0, 0.0},   {3, -5.0, false, 0, 0, -5.0, 0.0},
    };
    for (const auto& c : cases) {
        CGalleryChart& chart = NewChart();
        // Passes null for the zones in the cases without them, and five equal strokes so that the
        // data's minimum and maximum coincide.
        chart
            .AddSeries("Power", "W", 0, charttest::kBlueStored,
                       c.zones ? testsupport::MakeZones(c.zoneMin, c.zoneMax, {{0.0, 1.0, 0x3A9A5B}}) : nullptr)
            .Strokes(Repeat(c.value, 5));
        SetInt("DefaultScaleMode", c.mode);
        chart.Attach();
        chart.FitTo(400, 240);
        chart.Recalc(true);
        const CMGraphYAxis& axis = chart.Series(0).m_chart.GetYAxis();
        EXPECT_DOUBLE_EQ(axis.GetScaleMin(), c.min) << "mode " << c.mode << " value " << c.value;
        EXPECT_DOUBLE_EQ(axis.GetScaleMax(), c.max) << "mode " << c.mode << " value " << c.value;
    }
}

TEST_F(ChartPartsTest, ManualRangeWinsUntilAScaleModeCommand)
{
    CGalleryChart& chart = NewChart();
    chart.AddSeries("Power", "W", 0, charttest::kBlueStored).Strokes({120.0, 280.0});
    chart.Attach();
    chart.FitTo(400, 240);
    chart.Recalc(true);
    CMGraphYAxis& axis = chart.Series(0).m_chart.GetYAxis();
    axis.SetManualRange(10.0, 50.0);
    for (const int nMode : {1, 2, 3}) {
        // Writing the field directly does not end the manual range; only the SetUserScaleMode call
        // below does.
        axis.m_nScaleMode = nMode;
        EXPECT_DOUBLE_EQ(axis.GetScaleMin(), 10.0);
        EXPECT_DOUBLE_EQ(axis.GetScaleMax(), 50.0);
    }
    axis.SetUserScaleMode(2);
    EXPECT_DOUBLE_EQ(axis.GetScaleMin(), 0.0);
    // Mode 2 on strokes of 120 and 280: from zero up to the largest.
    EXPECT_DOUBLE_EQ(axis.GetScaleMax(), 280.0);
    // A recalculation must not put the mode chosen by the user back to the style's default.
    chart.Recalc(false);
    EXPECT_EQ(axis.m_nScaleMode, 2);
}

TEST_F(ChartPartsTest, StripsThatDoNotFitAreNotShown)
{
    CGalleryChart& chart = NewChart();
    for (const char* name : {"Power", "Cadence", "Torque", "Force"})
        chart.AddSeries(name, "u", 0, charttest::kBlueStored).Strokes({1000.0, 2000.0});
    chart.Attach();
    // 120 pixels cannot hold four strips of labels in the thousands, so the later ones drop out
    // while the first keeps its place.
    chart.FitTo(120, 240);
    chart.Recalc(true);
    const CMGraphYAxis& first = chart.Series(0).m_chart.GetYAxis();
    const CMGraphYAxis& last = chart.Series(3).m_chart.GetYAxis();
    EXPECT_TRUE(first.m_bVisible);
    EXPECT_FALSE(last.m_bVisible);
    EXPECT_GT(first.m_rcUnitHit.bottom, first.m_rcUnitHit.top);
    // A hidden axis has hit rectangles of zero width, so no pointer position can fall on it.
    EXPECT_EQ(last.m_rcUnitHit.right, last.m_rcUnitHit.left);
    EXPECT_EQ(last.m_rcStripHit.right, last.m_rcStripHit.left);
    // The strips stack from the left.
    EXPECT_GT(chart.Series(1).m_chart.GetYAxis().m_rcStrip.X, first.m_rcStrip.X);
}

TEST_F(ChartPartsTest, BarPathRoundsTheTopCornersOfWideBarsOnly)
{
    CGalleryChart& chart = NewChart();
    SetFloat("BarCornerRadius", 4.0f);
    chart.Attach();
    chart.FitTo(400, 240);
    auto fill = [this, &chart](const RectF& rect) {
        // A new bitmap starts fully transparent, so an alpha of 0 in the checks means that the
        // path did not cover that pixel.
        auto bitmap = std::make_unique<Bitmap>(40, 60, PixelFormat32bppPARGB);
        Graphics g(bitmap.get());
        GraphicsPath path;
        chart.m_layout.BuildBarPath(path, rect);
        SolidBrush black{Color(0xFF000000)};
        g.FillPath(&black, &path);
        return bitmap;
    };
    // Starting at 10 with a width of 19 and a height of 40, the fill covers columns 10 to 28 and
    // rows 10 to 49. The pixels tested are therefore the outermost ones at each corner.
    auto wide = fill(RectF(10.0f, 10.0f, 19.0f, 40.0f));
    EXPECT_EQ(At(*wide, 10, 10) >> 24, 0u) << "rounded top left";
    EXPECT_EQ(At(*wide, 28, 10) >> 24, 0u) << "rounded top right";
    EXPECT_EQ(At(*wide, 10, 49), 0xFF000000u) << "square bottom left";
    EXPECT_EQ(At(*wide, 28, 49), 0xFF000000u) << "square bottom right";
    EXPECT_EQ(At(*wide, 20, 10), 0xFF000000u) << "the top edge between the arcs";
    // A bar 2 px wide has an outer rectangle 1 px wide (its width less one).
    auto narrow = fill(RectF(10.0f, 10.0f, 1.0f, 40.0f));
    EXPECT_EQ(At(*narrow, 10, 10), 0xFF000000u) << "a plain rectangle";
    // A height of zero must still leave a visible row, which a plain empty rectangle would not.
    auto flat = fill(RectF(10.0f, 30.0f, 20.0f, 0.0f));
    EXPECT_EQ(At(*flat, 15, 30), 0xFF000000u) << "a bar of height 0 is a line";
}

}  // namespace

namespace {

using charttest::ChartPartsTest;

TEST_F(ChartPartsTest, SessionLabelsGiveEachPointsStartDate)
{
    CGalleryChart& chart = NewChart(4);
    CGalleryChartSeries& series = chart.AddSeries("Work", "kJ", 0, charttest::kBlueStored);
    series.Strokes({300, 310});
    std::vector<std::unique_ptr<CMOSession>> sessions;
    // One session for each stroke, in the same order, so label 1 belongs to the session of day 4.
    // The vector owns the sessions; the module's list is given plain pointers.
    for (int day : {3, 4}) {
        sessions.push_back(std::make_unique<CMOSession>(3660, "Session"));
        sessions.back()->m_StartDate = COleDateTime(2026, 5, day, 8, 0, 0);
        series.GetModule()->m_boundObjects.Add(sessions.back().get());
    }
    chart.Attach();
    chart.FitTo(400, 240);
    chart.Recalc(true);
    const CMGraphXAxis& axis = chart.m_xAxis;
    ASSERT_EQ(axis.m_labels.size(), 2u);
    // The expected text is made with the same Format call instead of a fixed string, so the test
    // does not depend on how dates are written. Only the date is shown, without the hour.
    EXPECT_EQ(std::string(axis.m_labels[1].GetString()),
              COleDateTime(2026, 5, 4, 8, 0, 0).Format(VAR_DATEVALUEONLY).GetString());
    // Written upwards: taller than wide.
    EXPECT_GT(axis.m_labelSizes[0].Height, axis.m_labelSizes[0].Width);
    // The sessions are destroyed at the end of this test, so the module's list is emptied first to
    // leave no pointers to them behind.
    series.GetModule()->m_boundObjects.RemoveAll();
}

// A series label is the name of the person above the module, else the module's name, else the
// series' position counted from 1. A legend label has the name and the unit in brackets, without
// the person or the position.
TEST_F(ChartPartsTest, SeriesAndLegendLabels)
{
    CGalleryChart& chart = NewChart(51);
    CGalleryChartSeries& anna = chart.AddSeries("Power", "W", 0, charttest::kBlueStored);
    chart.AddSeries("", "rpm", 0, RGB(0xE3, 0xE8, 0xEF)).GetModule()->m_strModuleName.Empty();
    chart.Attach();
    chart.FitTo(400, 240);
    CMOPerson person(3460, "Person");
    person.m_strFirstName = "Anna";
    person.m_strLastName = "Novak";
    person.InsertChild(anna.GetModule(), -1, FALSE);
    CMGraphXAxis& axis = chart.m_xAxis;
    axis.BuildSeriesLabels();
    // The person is the module's parent only while the first labels are built, so the second build
    // below falls back to the module's own name.
    person.DetachFromParent(anna.GetModule(), FALSE);
    ASSERT_EQ(axis.m_labels.size(), 2u);
    EXPECT_EQ(std::string(axis.m_labels[0].GetString()), "Anna Novak");
    EXPECT_EQ(std::string(axis.m_labels[1].GetString()), "2");
    axis.BuildSeriesLabels();
    EXPECT_EQ(std::string(axis.m_labels[0].GetString()), "Power");

    axis.BuildLegendLabels();
    EXPECT_EQ(std::string(axis.m_labels[0].GetString()), "Power [W];");
    // An empty name leaves its separating space in place, and the position number is not used
    // here.
    EXPECT_EQ(std::string(axis.m_labels[1].GetString()), " [rpm];");
    ASSERT_EQ(axis.m_labelColours.size(), 2u);
    EXPECT_EQ(axis.m_labelColours[0].text, 0xFFFFFFFFu) << "light text on the dark blue";
    EXPECT_EQ(axis.m_labelColours[1].text, chart.m_layout.m_legendLabelOnLight);
}

// Each series gets an equal share of the plot's width. A longer label is held to that share in its
// normal rectangle, while its enlarged rectangle has the full text width from the same left edge.
TEST_F(ChartPartsTest, CategoryLabelsKeepToTheirCategory)
{
    CGalleryChart& chart = NewChart(2);
    chart.AddSeries("A rather long caption", "W", 0, charttest::kBlueStored);
    chart.AddSeries("B", "W", 0, charttest::kBlueStored);
    chart.Attach();
    chart.FitTo(120, 240);
    CMGraphXAxis& axis = chart.m_xAxis;
    axis.ShowAll(2);
    // The plot rectangle has to be set for the two categories before the labels are placed, since
    // their width is half of it.
    chart.m_layout.LayoutPlotVertical();
    chart.m_layout.LayoutPlotHorizontal();
    axis.BuildSeriesLabels();
    axis.LayoutCategoryLabels();
    const RectF& plot = chart.m_layout.m_rcPlot;
    const float category = plot.Width / 2.0f;
    ASSERT_EQ(axis.m_nLabelsLaidOut, 2);
    // Makes sure that the caption really is too wide; otherwise the limited width below would
    // prove nothing.
    ASSERT_GT(axis.m_labelSizes[0].Width, category);
    EXPECT_FLOAT_EQ(axis.m_labelRects[0].Width, category);
    EXPECT_FLOAT_EQ(axis.m_labelRects[0].X + category / 2.0f, plot.X + category / 2.0f);
    EXPECT_FLOAT_EQ(axis.m_enlargedRects[0].Width, axis.m_labelSizes[0].Width);
    EXPECT_FLOAT_EQ(axis.m_enlargedRects[0].X, axis.m_labelRects[0].X);
    // The strip begins half a category to the left of the plot, so it is wider than the labels'
    // own slots on that side.
    EXPECT_FLOAT_EQ(axis.m_rcStrip.X, plot.X - category / 2.0f);
    const RECT& second = axis.m_labelHits[1];
    EXPECT_EQ(axis.HitLabel(POINT{(second.left + second.right) / 2, (second.top + second.bottom) / 2}), 1);
}

TEST_F(ChartPartsTest, MultiZoneAndMultiPersonAxes)
{
    CGalleryChart& chart = NewChart(50);
    chart.AddSeries("Power", "W", 0, charttest::kBlueStored).Strokes({120, 250});
    chart.AddSeries("Power", "W", 0, charttest::kBlueStored).Strokes({80, 310});
    chart.Attach(2);
    chart.FitTo(400, 240);
    CMGraphMultiPersonYAxis persons;
    // No chart is given, only the layout, and the range then comes from both series: the smaller
    // minimum, 80, and the larger maximum, 310.
    persons.Attach(nullptr, &chart.m_layout);
    persons.ResetRange();
    EXPECT_DOUBLE_EQ(persons.m_dDataMin, 80.0);
    EXPECT_DOUBLE_EQ(persons.m_dDataMax, 310.0);
    EXPECT_EQ(std::string(persons.m_strUnit.GetString()), "[W]");
    EXPECT_EQ(persons.GetChartKind(), 2);

    CMGraphMultiZonesYAxis zones;
    zones.Attach(nullptr, &chart.m_layout);
    zones.ResetRange();
    // Even when asked to run from zero to the maximum, this axis stays at 0 to 100, as it shows
    // percentages and not the strokes, which go up to 310.
    zones.m_nScaleMode = CMGraphYAxis::kZeroToMax;
    EXPECT_DOUBLE_EQ(zones.GetScaleMin(), 0.0);
    EXPECT_DOUBLE_EQ(zones.GetScaleMax(), 100.0);
    EXPECT_EQ(std::string(zones.m_strUnit.GetString()), "[%]");
    zones.RebuildPercentLabels();
    // Two labels are the least that have separate ends, which the first and last label checks
    // need.
    ASSERT_GE(zones.m_nLabelCount, 2);
    EXPECT_EQ(std::string(zones.m_labels.front().GetString()), "0.0");
    EXPECT_EQ(std::string(zones.m_labels.back().GetString()), "100.0");
}

}  // namespace

// The value chart of a series on a real module: point step and drawn
// points, the line before and after the window, values off the scale,
// several series as lines, bars, the session tool-tip, and the line of a
// window denser than the pixels, drawn from each column's lowest and
// highest value.

#include "controls/chart/CMGraphChart.h"
#include "controls/chart/CMGraphXAxis.h"
#include "platform/base/COleDateTime.h"
#include "session/CMOPerson.h"
#include "tests/controls/chart/ChartPartsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

using charttest::ChartPartsTest;

// Puts value series into a real chart and compares what layout and drawing leave behind: the drawn
// points, the line, the hit rectangles, the tool-tip texts and the pixels. Bare() writes the
// window size and scale mode, attaches the chart, fits it and lays it out, so a test starts from a
// finished layout with a known pitch. After that a test scrolls, hovers or changes the range, and
// a changed range needs another Recalc before the elements are read. Y() works out independently
// where a value belongs, from the same layout and axis the chart uses.
class ValueChartTest : public ChartPartsTest {
protected:
    // One series over a plot exactly nWidth pixels wide, nVisible points
    // shown, scaled from 0 to its largest value.
    CGalleryChart& Bare(const std::vector<double>& values, int nVisible, int nWidth, int nKind = 0)
    {
        CGalleryChart& chart = NewChart();
        chart.AddSeries("Power", "W", 0, charttest::kBlueStored).Strokes(values);
        BarePlot();
        SetInt("VisiblePointCount", nVisible);
        SetInt("DefaultScaleMode", 2);
        chart.Attach(nKind);
        chart.FitTo(nWidth, 300);
        chart.Recalc(true);
        return chart;
    }
    // Halves are cut to whole pixels. From zero up, the result still lies inside a rectangle that
    // is one pixel wide, since right and bottom are exclusive: left 3 and right 4 give 3.
    static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // The y of a value on the chart's scale.
    static float Y(CGalleryChart& chart, double v)
    {
        // The factor is rounded to float before it is multiplied, and some tests compare the
        // result with == or EXPECT_EQ, so another order of casts could miss by the last bit. On a
        // scale from 0 to 200, the value 100 lands half the plot height above the bottom.
        const CGraphLayoutParams& L = chart.m_layout;
        const CMGraphYAxis& axis = chart.Series(0).m_chart.GetYAxis();
        const double dMin = axis.GetScaleMin();
        const float k = static_cast<float>(L.m_rcPlot.Height / (axis.GetScaleMax() - dMin));
        return L.m_fPlotBottom - k * static_cast<float>(v - dMin);
    }
};

// The step is the smallest whole number of values that spans at least four pixels, and the drawn
// points are the window divided by it, rounded up. 1200 values on 600 pixels have a pitch of 0.5,
// so every 8th is drawn, 150 in all. With 1201 the pitch is just under 0.5, eight values fall
// short of four pixels, and step 9 gives 134 points.
TEST_F(ValueChartTest, PointStepKeepsDrawnPointsFourPixelsApart)
{
    const struct {
        int visible, drawn, step;
    } cases[] = {{1200, 150, 8}, {600, 150, 4}, {300, 150, 2}, {150, 150, 1}, {60, 60, 1}, {1201, 134, 9}};
    for (const auto& c : cases) {
        CGalleryChart& chart = Bare(Repeat(50.0, c.visible), c.visible, 600);
        ASSERT_FLOAT_EQ(chart.m_layout.m_rcPlot.Width, 600.0f);
        const CMGraphChart& value = chart.Series(0).m_chart;
        EXPECT_EQ(value.m_nPointStep, c.step) << c.visible;
        EXPECT_EQ(value.m_nDrawnPoints, c.drawn) << c.visible;
    }
}

// Sixty of 300 values on 600 pixels make a pitch of 10 with step 1. In the middle of the data the
// line takes one extra value on either side of the window, so that it runs out through both plot
// edges; at an end of the data the neighbour on that side does not exist.
TEST_F(ValueChartTest, LineRunsToThePlotEdgesInTheMiddleOfTheValues)
{
    std::vector<double> values;
    for (int i = 0; i < 300; ++i)
        values.push_back(100.0 + i % 17);
    CGalleryChart& chart = Bare(values, 60, 600);
    const CMGraphChart& value = chart.Series(0).m_chart;
    const RectF& plot = chart.m_layout.m_rcPlot;
    const float pitch = chart.m_layout.m_fPointPitch;
    // Ending at the newest value: only the value before the window is added.
    EXPECT_EQ(value.m_polyline.size(), static_cast<size_t>(value.m_nDrawnPoints) + 1);
    chart.ScrollTo(0);
    EXPECT_EQ(value.m_polyline.size(), static_cast<size_t>(value.m_nDrawnPoints) + 1);
    EXPECT_FLOAT_EQ(value.m_polyline.front().X, plot.X + pitch / 2.0f);
    // The window is now 100 to 159. Its line starts at value 99, half a pitch left of the plot,
    // and ends at value 160, beyond the right edge; the first value in view is therefore point 1
    // of the line, not point 0.
    chart.ScrollTo(100);
    ASSERT_EQ(value.m_polyline.size(), static_cast<size_t>(value.m_nDrawnPoints) + 2);
    EXPECT_FLOAT_EQ(value.m_polyline.front().X, plot.X - pitch / 2.0f);
    EXPECT_FLOAT_EQ(value.m_polyline.front().Y, Y(chart, values[99]));
    EXPECT_GT(value.m_polyline.back().X, plot.X + plot.Width);
    EXPECT_FLOAT_EQ(value.m_polyline.back().Y, Y(chart, values[160]));
    EXPECT_FLOAT_EQ(value.m_polyline[1].Y, Y(chart, values[100]));
    // A window over every value has exactly its drawn points.
    CGalleryChart& all = Bare(std::vector<double>(values.begin(), values.begin() + 60), 60, 600);
    EXPECT_EQ(all.Series(0).m_chart.m_polyline.size(), 60u);
}

// A value outside a manual range stays in the line but loses everything the user can point at.
// With a maximum of 150, the value 200 lies a third of the plot height above the top edge.
TEST_F(ValueChartTest, ValueAboveTheManualMaximumHasNoMarkerTooltipOrHit)
{
    std::vector<double> values = Repeat(100.0, 60);
    values[30] = 200.0;
    CGalleryChart& chart = Bare(values, 60, 600);
    CMGraphChart& value = chart.Series(0).m_chart;
    value.GetYAxis().SetManualRange(0.0, 150.0);
    chart.Recalc(true);
    // Step 1 and a window that starts at value 0 make element, line point and value share one
    // index; the lookups of 29 and 30 below depend on it.
    ASSERT_EQ(value.m_nPointStep, 1);
    const GraphPointElement& off = value.m_elements[30];
    const GraphPointElement& on = value.m_elements[29];
    EXPECT_FALSE(off.bInRange);
    EXPECT_TRUE(on.bInRange);
    EXPECT_EQ(off.rcMarker.Width, 0.0f);
    // Left equal to right makes the rectangle empty, so no point can lie in it.
    EXPECT_EQ(off.rcHit.right, off.rcHit.left);
    // The line still goes there, above the plot, and is clipped.
    const PointF peak = value.m_polyline[30];
    EXPECT_LT(peak.Y, chart.m_layout.m_rcPlot.Y);
    EXPECT_EQ(value.HitTest(POINT{static_cast<LONG>(peak.X), static_cast<LONG>(chart.m_layout.m_rcPlot.Y)}), -1);
    EXPECT_EQ(value.HitTest(Centre(on.rcHit)), 29);
    // The hover is set on the hidden value on purpose: even then drawing must not build its
    // tool-tip. The neighbour at 29 shows that the same two calls do build one for a value in
    // range.
    chart.SetHover(0, 30);
    chart.Render();
    EXPECT_FALSE(value.m_elements[30].bTooltipBuilt);
    chart.SetHover(0, 29);
    chart.Render();
    EXPECT_TRUE(value.m_elements[29].bTooltipBuilt);
    EXPECT_EQ(std::string(value.m_elements[29].strTooltip.GetString()), "100");
}

// Kind 2 gives bars as long as the chart holds one series; with a second one the same kind falls
// back to lines. The two forms exclude each other: bars have an outer path and an empty line,
// lines have points and no path.
TEST_F(ValueChartTest, BarsOfOneSeriesButLinesOfTwo)
{
    CGalleryChart& bars = Bare(Repeat(100.0, 60), 60, 600, 2);
    const CMGraphChart& one = bars.Series(0).m_chart;
    ASSERT_EQ(one.m_nDrawnPoints, 60);
    EXPECT_TRUE(one.m_polyline.empty());
    ASSERT_TRUE(one.m_elements[10].pOuterPath);
    EXPECT_EQ(one.HitTest(Centre(one.m_elements[10].rcHit)), 10);
    std::unique_ptr<Bitmap> picture = bars.Render();
    // The middle of the hit rectangle must lie on the bar itself, so its pixel is close to the
    // series colour; the wide tolerance of 70 leaves room for shading.
    const RECT& hit = one.m_elements[10].rcHit;
    EXPECT_TRUE(Near(At(*picture, (hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2), charttest::kBlue, 70));

    CGalleryChart& chart = NewChart();
    chart.AddSeries("Power", "W", 0, charttest::kBlueStored).Strokes(Repeat(100.0, 60));
    chart.AddSeries("Cadence", "rpm", 0, RGB(0xD9, 0x82, 0x2B)).Strokes(Repeat(90.0, 60));
    chart.Attach(2);
    chart.FitTo(600, 300);
    chart.Recalc(true);
    for (int i = 0; i < 2; ++i) {
        const CMGraphChart& value = chart.Series(i).m_chart;
        // The kind in use still reads 2 although lines are drawn, so it alone does not tell which
        // form is on screen.
        EXPECT_EQ(value.m_nChartKindInUse, 2);
        EXPECT_EQ(value.m_polyline.size(), static_cast<size_t>(value.m_nDrawnPoints) + 0) << i;
        EXPECT_FALSE(value.m_elements.front().pOuterPath) << i;
    }
}

TEST_F(ValueChartTest, SessionToolTipHasValueDateAndTime)
{
    CGalleryChart& chart = NewChart(4);
    CGalleryChartSeries& series = chart.AddSeries("Work", "kJ", 1, charttest::kBlueStored);
    series.Strokes({310.5, 420.4, 380.0});
    SetInt("DefaultScaleMode", 2);
    std::vector<std::unique_ptr<CMOSession>> sessions;
    for (int i = 0; i < 3; ++i) {
        sessions.push_back(std::make_unique<CMOSession>(3660, "Session"));
        // Value and session are matched by position: the hovered index 1 belongs to the session of
        // 11 March.
        sessions.back()->m_StartDate = COleDateTime(2026, 3, 10 + i, 17, 45, 0);
        series.GetModule()->m_boundObjects.Add(sessions.back().get());
    }
    chart.Attach();
    chart.FitTo(400, 240);
    chart.Recalc(true);
    chart.SetHover(0, 1);
    chart.Render();
    const GraphPointElement& e = chart.Series(0).m_chart.m_elements[1];
    ASSERT_TRUE(e.bTooltipBuilt);
    const COleDateTime start(2026, 3, 11, 17, 45, 0);
    // The expected date and time go through Format as well, because their text depends on the
    // locale of the machine; a fixed string would hold on some systems and fail on others.
    const std::string expected = std::string("420.4\n") + start.Format(VAR_DATEVALUEONLY).GetString() + "\n" +
                                 start.Format(VAR_TIMEVALUEONLY).GetString();
    EXPECT_EQ(std::string(e.strTooltip.GetString()), expected);
    // The module holds plain pointers to sessions that the local vector owns. They are taken out
    // before the vector ends, since the fixture's chart outlives this function.
    series.GetModule()->m_boundObjects.RemoveAll();
}

// With 3000 values on 600 pixels every 20th is a drawn point, so the peak at 1501 falls between
// the points 1500 and 1520. The line must show it all the same.
TEST_F(ValueChartTest, DenseWindowKeepsThePeakBetweenDrawnPoints)
{
    std::vector<double> values = Repeat(10.0, 3000);
    values[1501] = 90.0;
    CGalleryChart& chart = Bare(values, 3000, 600);
    const CMGraphChart& value = chart.Series(0).m_chart;
    const CGraphLayoutParams& L = chart.m_layout;
    ASSERT_FLOAT_EQ(L.m_fPointPitch, 0.2f);
    ASSERT_EQ(value.m_nPointStep, 20);
    ASSERT_EQ(value.m_nDrawnPoints, 150);
    // Index 1501 sits in pixel column 300 of the plot.
    const float x = L.m_rcPlot.X + 300.5f;
    const float peak = Y(chart, 90.0);
    const bool bPeak = std::any_of(value.m_polyline.begin(), value.m_polyline.end(),
                                   [&](const PointF& p) { return p.X == x && p.Y == peak; });
    EXPECT_TRUE(bPeak);
    std::unique_ptr<Bitmap> picture = chart.Render();
    EXPECT_TRUE(Near(At(*picture, static_cast<int>(x), static_cast<int>(peak) + 3), charttest::kBlue, 70));
    // Thirty columns on, the values are back at 10, far down the scale, so at this height the
    // background must show.
    EXPECT_TRUE(Near(At(*picture, static_cast<int>(x) + 30, static_cast<int>(peak) + 3), 0xFFFFFFFF, 30));
    // Markers and hits stay on the drawn points.
    EXPECT_EQ(value.HitTest(POINT{static_cast<LONG>(x), static_cast<LONG>(peak) + 3}), -1);
    // Neighbouring hit rectangles overlap; the first one holding the point wins.
    const RECT& hit = value.m_elements[75].rcHit;
    // The right edge is probed because the left part is also covered by element 74, which would
    // win. The result is the index of the value, 75 * 20 = 1500, not that of the element.
    EXPECT_EQ(value.HitTest(POINT{hit.right - 1, (hit.top + hit.bottom) / 2}), 1500);
    EXPECT_DOUBLE_EQ(value.m_elements[75].dValue, 10.0);
}

// Columns of uneven runs of values (pitches that are no fraction of a
// pixel), ties among them: each column shows its first lowest and first
// highest value, in the order they came, as a walk over every value finds.
TEST_F(ValueChartTest, DenseWindowShowsEachColumnsLowestAndHighestValueInOrder)
{
    const struct {
        int values, width;
    } cases[] = {{7777, 613}, {2501, 997}, {12000, 455}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.values << " values on " << c.width);
        std::vector<double> values;
        for (int i = 0; i < c.values; ++i)
            values.push_back(static_cast<double>((i * 7919) % 13));
        CGalleryChart& chart = Bare(values, c.values, c.width);
        const CMGraphChart& value = chart.Series(0).m_chart;
        const CGraphLayoutParams& L = chart.m_layout;
        ASSERT_TRUE(value.m_bEnvelope);
        const float pitch = L.m_fPointPitch;
        const float x0 = L.m_rcPlot.X - pitch / 2.0f;
        std::vector<PointF> expected;
        int column = -1, low = -1, high = -1;
        // Closes a column: the extreme with the smaller index comes first, so the line follows the
        // order of the data. A column whose lowest and highest value are the same one gives a
        // single point.
        auto flush = [&]() {
            const float cx = L.m_rcPlot.X + static_cast<float>(column) + 0.5f;
            expected.emplace_back(cx, Y(chart, values[static_cast<size_t>(std::min(low, high))]));
            if (low != high)
                expected.emplace_back(cx, Y(chart, values[static_cast<size_t>(std::max(low, high))]));
        };
        for (int i = 0; i < c.values; ++i) {
            // The sum is kept in this order because float rounding decides which column a value
            // near a pixel edge falls into; a regrouped sum could move it to the neighbour.
            const float x = x0 + pitch + static_cast<float>(i) * pitch;
            const int at = static_cast<int>(std::floor(x - L.m_rcPlot.X));
            if (at != column) {
                if (column >= 0)
                    flush();
                column = at;
                low = high = i;
            } else {
                // Strict comparisons keep the earlier index on a tie. With >= the later of two
                // equal peaks would be taken, which can swap the two points of the column.
                low = values[static_cast<size_t>(i)] < values[static_cast<size_t>(low)] ? i : low;
                high = values[static_cast<size_t>(i)] > values[static_cast<size_t>(high)] ? i : high;
            }
        }
        // The loop closes a column when the next one begins, so the last one is still open here.
        flush();
        ASSERT_EQ(value.m_polyline.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(value.m_polyline[i].X, expected[i].X) << i;
            EXPECT_EQ(value.m_polyline[i].Y, expected[i].Y) << i;
        }
    }
}

// At a pitch of 2 no column holds two values and no envelope is built. Step 2 puts the points 4
// pixels apart, the first one half a pitch, 1 pixel, into the plot; point i is value 2 * i, and
// the odd values are left out.
TEST_F(ValueChartTest, WindowOfAtMostOneValuePerColumnDrawsEveryStepthValue)
{
    std::vector<double> values;
    for (int i = 0; i < 300; ++i)
        values.push_back(50.0 + (i * 37) % 41);
    CGalleryChart& chart = Bare(values, 300, 600);
    const CMGraphChart& value = chart.Series(0).m_chart;
    const CGraphLayoutParams& L = chart.m_layout;
    ASSERT_EQ(value.m_nPointStep, 2);
    EXPECT_FALSE(value.m_bEnvelope);
    ASSERT_EQ(value.m_polyline.size(), 150u);
    for (size_t i = 0; i < value.m_polyline.size(); ++i) {
        EXPECT_FLOAT_EQ(value.m_polyline[i].X, L.m_rcPlot.X + 1.0f + 4.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(value.m_polyline[i].Y, Y(chart, values[2 * i]));
    }
}

}  // namespace

namespace {

TEST_F(ValueChartTest, SeriesLineKeepsInsideItsHaloAtEveryFit)
{
    CGalleryChart& chart = NewChart();
    chart.AddSeries("Power", "W", 0, charttest::kBlueStored).Strokes({100, 200, 150});
    chart.Attach();
    for (const int nWidth : {400, 800, 300}) {
        chart.FitTo(nWidth, nWidth * 3 / 5, true);
        chart.Recalc(true);
        const CGraphLayoutParams& L = chart.m_layout;
        EXPECT_FLOAT_EQ(chart.Series(0).m_chart.m_pLinePen->GetWidth(), 0.8f * L.m_fLineWidth) << nWidth;
        EXPECT_FLOAT_EQ(L.m_pHaloPen->GetWidth(), L.m_fLineWidth) << nWidth;
    }
}

}  // namespace

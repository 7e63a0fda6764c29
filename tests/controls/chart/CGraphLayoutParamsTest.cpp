// The chart's layout on the Graph style: which lengths follow the fit
// scale, the bar gap and corner box rules, the legend's place, the scroll
// bar, the contrast pairs and fits into nothing.

#include "controls/chart/CGraphLayoutParams.h"
#include "controls/chart/CMCS_Graph.h"
#include "tests/controls/chart/ChartPartsFixture.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

using charttest::ChartPartsTest;

// The chart is fitted at 400 by 240 and then at twice that size. With ScaleWithSize at 0 the font,
// corner, border, gloss and shadow lengths must stay as they were, while margins, padding, line
// width and marker size double.
TEST_F(ChartPartsTest, WithoutScaleWithSizeOnlyTheLengthsThatAlwaysScaleDouble)
{
    CGalleryChart& chart = NewChart();
    chart.AddSeries("Power", "W", 0, charttest::kBlueStored).Strokes({100, 200});
    SetInt("ScaleWithSize", 0);
    SetFloat("LabelShadowOffset", 1.0f);
    SetFloat("TooltipShadowOffset", 1.5f);
    chart.Attach();
    // A reference, not a copy: each read of L after a FitTo sees the lengths of the latest fit.
    const CGraphLayoutParams& L = chart.m_layout;
    chart.FitTo(400, 240, true);
    struct Lengths {
        float font, radius, border, glossRadius, glossInset, legendShadow, tooltipShadow;
        float marginX, marginY, paddingX, paddingY, line, marker;
    };
    // Copies the lengths out by value, since the next FitTo overwrites them in the layout.
    auto take = [&L] {
        return Lengths{L.m_pLegendFont->GetSize(),
                       L.m_fCornerRadius,
                       L.m_fBorderWidth,
                       L.m_fGlossCornerRadius,
                       L.m_fGlossInset,
                       L.m_fLegendShadowOffset,
                       L.m_fTooltipShadowOffset,
                       L.m_fMarginX,
                       L.m_fMarginY,
                       L.m_fPaddingX,
                       L.m_fPaddingY,
                       L.m_fLineWidth,
                       L.m_fMarkerSize};
    };
    const Lengths design = take();
    chart.FitTo(800, 480, true);
    ASSERT_FLOAT_EQ(L.m_fScale, 2.0f);
    const Lengths twice = take();
    EXPECT_FLOAT_EQ(twice.font, design.font);
    EXPECT_FLOAT_EQ(twice.radius, design.radius);
    EXPECT_FLOAT_EQ(twice.border, design.border);
    EXPECT_FLOAT_EQ(twice.glossRadius, design.glossRadius);
    EXPECT_FLOAT_EQ(twice.glossInset, design.glossInset);
    EXPECT_FLOAT_EQ(twice.legendShadow, 1.0f);
    EXPECT_FLOAT_EQ(twice.tooltipShadow, 1.5f);
    for (const auto& [d, t] : {std::pair{design.marginX, twice.marginX}, std::pair{design.marginY, twice.marginY},
                               std::pair{design.paddingX, twice.paddingX}, std::pair{design.paddingY, twice.paddingY},
                               std::pair{design.line, twice.line}, std::pair{design.marker, twice.marker}}) {
        // Without this a length of zero would pass the doubling check, as twice zero is zero.
        EXPECT_GT(d, 0.0f);
        EXPECT_FLOAT_EQ(t, 2.0f * d);
    }
    // Switched on, the fonts and the frame follow as well.
    SetInt("ScaleWithSize", 1);
    // Attach runs again between the changed setting and the fit, the same order as at the start of
    // the test.
    chart.Attach();
    chart.FitTo(800, 480, true);
    EXPECT_FLOAT_EQ(L.m_pLegendFont->GetSize(), 2.0f * design.font);
    EXPECT_FLOAT_EQ(L.m_fBorderWidth, 2.0f * design.border);
    // The authored offset of 1.0 at scale 2; with the switch off it stayed 1.0 at this same size.
    EXPECT_FLOAT_EQ(L.m_fLegendShadowOffset, 2.0f);
}

TEST_F(ChartPartsTest, BarGapFractionIsHalfTheGapBelowOne)
{
    // A gap from 0 up to but not including 1 is halved, so 0.99 gives 0.495. A gap of 1 or more,
    // or below zero, gives the fixed fraction 0.166 instead.
    const struct {
        float gap, fraction;
    } cases[] = {{0.5f, 0.25f}, {0.0f, 0.0f}, {0.99f, 0.495f}, {1.0f, 0.166f}, {-0.2f, 0.166f}, {3.0f, 0.166f}};
    for (const auto& c : cases) {
        CGalleryChart& chart = NewChart();
        SetFloat("BarGap", c.gap);
        chart.Attach();
        chart.FitTo(600, 360, true);
        EXPECT_FLOAT_EQ(chart.m_layout.m_fBarGapFraction, c.fraction) << c.gap;
    }
}

// The sign of an authored size is dropped and the size multiplied by the scale: at 1.5, -10 by 8
// becomes 15 by 12. If either side is 0, both come out as 0 and the box is hidden. A side of 7
// would be 10.5 and is kept as the whole number 10.
TEST_F(ChartPartsTest, CornerBoxTakesAbsoluteScaledSizesOnlyWhenBothAreSet)
{
    const struct {
        float width, height, expectedWidth, expectedHeight;
    } cases[] = {{-10.0f, 8.0f, 15.0f, 12.0f},
                 {0.0f, 8.0f, 0.0f, 0.0f},
                 {-10.0f, 0.0f, 0.0f, 0.0f},
                 {7.0f, -7.0f, 10.0f, 10.0f}};
    for (const auto& c : cases) {
        CGalleryChart& chart = NewChart();
        SetFloat("CornerBoxWidth", c.width);
        SetFloat("CornerBoxHeight", c.height);
        chart.Attach();
        chart.FitTo(600, 360, true);
        // The expected sizes in the table are worked out for this scale, so a different one would
        // make the checks below meaningless.
        ASSERT_FLOAT_EQ(chart.m_layout.m_fScale, 1.5f);
        EXPECT_FLOAT_EQ(chart.m_layout.m_fCornerBoxWidth, c.expectedWidth) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(chart.m_layout.m_fCornerBoxHeight, c.expectedHeight) << c.width << " x " << c.height;
        EXPECT_EQ(chart.m_layout.m_bCornerBoxShown, c.expectedWidth > 0.0f);
    }
    // A box larger than the chart area is not shown.
    CGalleryChart& chart = NewChart();
    // 500 is wider than the whole 400 pixel chart, so the width alone rules the box out whatever
    // the chart area is.
    SetFloat("CornerBoxWidth", 500.0f);
    SetFloat("CornerBoxHeight", 20.0f);
    chart.Attach();
    chart.FitTo(400, 240);
    EXPECT_FALSE(chart.m_layout.m_bCornerBoxShown);
}

// A bottom legend is placed upwards from the inner rectangle's lower edge. When the chart is too
// low for that, its top is held one legend gap below the inner top, so that it does not slide out
// above the frame.
TEST_F(ChartPartsTest, BottomLegendWithoutRoomStaysBelowTheInnerTop)
{
    CGalleryChart& chart = NewChart();
    chart.AddSeries("Power", "W", 0, charttest::kBlueStored).Strokes({100, 200});
    SetInt("LegendPosition", 2);
    chart.Attach();
    const CGraphLayoutParams& L = chart.m_layout;
    chart.FitTo(400, 240);
    ASSERT_TRUE(L.m_bLegendShown);
    // The wanted top edge: up from the inner bottom by one gap and then by the legend's own
    // height.
    const float fBottom = L.m_rcInner.Y + L.m_rcInner.Height - L.m_fLegendGap - L.m_fLegendHeight;
    EXPECT_FLOAT_EQ(chart.m_legend.GetEntry(0).m_rcEntry.Y, fBottom);
    // At a height of 12 the formula above would land higher than the inner top plus the gap, so
    // the lower limit decides.
    chart.FitTo(400, 12);
    EXPECT_FLOAT_EQ(chart.m_legend.GetEntry(0).m_rcEntry.Y, L.m_rcInner.Y + L.m_fLegendGap);
}

TEST_F(ChartPartsTest, ThemeTwoWithTwoSeriesHasNoLegend)
{
    CGalleryChart& chart = NewChart(2);
    chart.AddSeries("Power", "W", 0, charttest::kBlueStored);
    chart.AddSeries("Cadence", "rpm", 0, charttest::kBlueStored);
    chart.Attach();
    chart.FitTo(400, 240);
    // The height is worked out even for a legend that is not shown, so code that asks whether
    // there is a legend has to read m_bLegendShown and not the height.
    EXPECT_GT(chart.m_layout.m_fLegendHeight, 0.0f);
    EXPECT_FALSE(chart.m_layout.m_bLegendShown);
}

TEST_F(ChartPartsTest, ScrollBarKeepsTheStylesHeightAtAnyScale)
{
    CGalleryChart& chart = NewChart();
    chart.AddSeries("Power", "W", 0, charttest::kBlueStored).Strokes(Repeat(100.0, 80));
    chart.Attach();
    const CGraphLayoutParams& L = chart.m_layout;
    // The -1 is the fallback for a missing style value; the assertion after it therefore also
    // proves that the style has the entry.
    const float fHeight = chart.m_layout.StyleFloat("ScrollbarHeight", -1.0f);
    ASSERT_GT(fHeight, 0.0f);
    for (const int nWidth : {400, 800, 1000}) {
        // Width and height keep the 5 to 3 shape of 400 by 240, so the fits are 1, 2 and 2.5 times
        // that size, and the bar's height must not follow.
        chart.FitTo(nWidth, nWidth * 3 / 5, true);
        chart.Recalc(true);
        EXPECT_FLOAT_EQ(L.m_rcScrollbar.Height, fHeight) << nWidth;
        // At the bottom of the plot area, inside the inset.
        EXPECT_FLOAT_EQ(L.m_rcScrollbar.Y + L.m_rcScrollbar.Height + L.m_fScrollbarInsetY,
                        L.m_rcPlotArea.Y + L.m_rcPlotArea.Height);
    }
}

// The first colour of the pair is the light one and the second the dark one. A dark input goes
// second with white before it; a light input goes first with black after it.
TEST_F(ChartPartsTest, ContrastPairPutsWhiteFirstForADarkColour)
{
    ARGB first = 0, second = 0;
    CGraphLayoutParams::ContrastPair(0xFF1F2933, first, second);
    EXPECT_EQ(first, 0xFFFFFFFFu);
    EXPECT_EQ(second, 0xFF1F2933u);
    CGraphLayoutParams::ContrastPair(0xFFE3E8EF, first, second);
    EXPECT_EQ(first, 0xFFE3E8EFu);
    EXPECT_EQ(second, 0xFF000000u);
    // From the style: the authored Y-label colour is a dark grey.
    CGalleryChart& chart = NewChart();
    chart.Attach();
    EXPECT_EQ(chart.m_layout.m_textOnDark, 0xFFFFFFFFu);
}

// Covers no size at all, a negative width and a negative height, each with both values of FitTo's
// last argument. Lengths must stop at zero instead of turning negative, and later steps must cope
// with the empty plot.
TEST_F(ChartPartsTest, FitIntoNothingGivesEmptyRectanglesAndNoPoints)
{
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{-20, 100}, std::pair{400, -1}}) {
        for (const bool bKeep : {false, true}) {
            CGalleryChart& chart = NewChart();
            chart.AddSeries("Power", "W", 0, charttest::kBlueStored).Strokes({100, 300, 200});
            chart.Attach();
            chart.FitTo(w, h, bKeep);
            chart.Recalc(true);
            const CGraphLayoutParams& L = chart.m_layout;
            for (const RectF& r : {L.m_rcBackground, L.m_rcInner, L.m_rcChartArea, L.m_rcPlot}) {
                EXPECT_GE(r.Width, 0.0f);
                EXPECT_GE(r.Height, 0.0f);
                // One side of zero is enough: a fit of 400 by -1 may keep a width as long as the
                // height is 0.
                EXPECT_TRUE(r.Width == 0.0f || r.Height == 0.0f) << w << " x " << h;
            }
            // The pitch is a width shared out among points, so an empty plot must not lead to an
            // infinite value or a NaN.
            EXPECT_TRUE(std::isfinite(L.m_fPointPitch));
            EXPECT_EQ(chart.Series(0).m_chart.m_nDrawnPoints, 0);
            // Rendering an empty fit still gives a result, so a caller gets no null for a
            // collapsed chart.
            EXPECT_NE(chart.Render(), nullptr);
        }
    }
}

TEST(CMCS_GraphTest, MadeByItsRuntimeClassAndCopiesTheThemeId)
{
    // CreateObject hands over a new object that the caller has to delete, hence the unique_ptr.
    // The cast then shows that the runtime class makes the derived type.
    std::unique_ptr<CObject> pObject(RUNTIME_CLASS(CMCS_Graph)->CreateObject());
    auto* pSettings = dynamic_cast<CMCS_Graph*>(pObject.get());
    ASSERT_NE(pSettings, nullptr);
    EXPECT_EQ(pSettings->m_nThemeId, 0);
    CMCS_Graph other;
    other.m_nThemeId = 51;
    pSettings->CopyFrom(&other);
    EXPECT_EQ(pSettings->m_nThemeId, 51);
}

}  // namespace

namespace {

// Fits two themes at two sizes and checks that neither the Y axis unit nor the X axis strip
// reaches below the inner rectangle.
TEST_F(ChartPartsTest, AuthoredLookKeepsLabelsInsideTheFrame)
{
    for (const int nTheme : {1, 2}) {
        for (const int nWidth : {400, 600}) {
            CGalleryChart& chart = NewChart(nTheme);
            chart
                .AddSeries("Cadence", "rpm", 0, charttest::kBlueStored,
                           testsupport::MakeZones(0.0, 400.0, {{0.0, 0.5, 0x3A9A5B}, {0.5, 1.0, 0xC8553D}}))
                .Strokes({100, 350, 120, 390});
            chart.Attach();
            chart.FitTo(nWidth, nWidth * 3 / 5, true);
            chart.Recalc(true);
            const CGraphLayoutParams& L = chart.m_layout;
            const float bottom = L.m_rcInner.Y + L.m_rcInner.Height;
            // With theme 2 the axis to look at belongs to the series' zone chart, with theme 1 to
            // its plain chart. The cast brings the first to the common base type, so one reference
            // serves both.
            const CMGraphYAxis& axis = nTheme == 2
                                           ? static_cast<const CMGraphYAxis&>(chart.Series(0).m_zoneChart.GetYAxis())
                                           : chart.Series(0).m_chart.GetYAxis();
            // Checked first, because the rectangles of a hidden axis would say nothing about the
            // layout.
            ASSERT_TRUE(axis.m_bVisible);
            EXPECT_LE(axis.m_rcUnit.Y + axis.m_rcUnit.Height, bottom) << nTheme << " at " << nWidth;
            EXPECT_LE(chart.m_xAxis.m_rcStrip.Y + chart.m_xAxis.m_rcStrip.Height, bottom) << nTheme << " at " << nWidth;
        }
    }
}

}  // namespace

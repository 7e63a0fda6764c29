// The chart's legend over real modules: its entries per theme, the width
// they share in a narrow strip, hit tests, and the hovered entry drawn at
// its full width over the plot's clip.

#include "controls/chart/CMGraphTitle.h"
#include "tests/controls/chart/ChartPartsFixture.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

using charttest::ChartPartsTest;

// Checks the legend strip of a chart, from the entries a theme gives it to the pixels of a hovered
// entry. ThreeSeries() attaches, fits and lays out a chart with three labels of different length,
// and a small width forces the entries to share the strip. Tests then read the entries' boxes,
// which hit tests and drawing rely on as well.
class LegendTest : public ChartPartsTest {
protected:
    CGalleryChart& ThreeSeries(int nThemeId, int nWidth = 600)
    {
        CGalleryChart& chart = NewChart(nThemeId);
        chart.AddSeries("Power", "W", 0, charttest::kBlueStored).Strokes({100, 200});
        chart.AddSeries("Cadence", "rpm", 0, RGB(0xD9, 0x82, 0x2B)).Strokes({80, 90});
        chart.AddSeries("Heart rate", "bpm", 0, RGB(0x3A, 0x9A, 0x5B)).Strokes({120, 130});
        chart.Attach();
        chart.FitTo(nWidth, 240);
        chart.Recalc(true);
        return chart;
    }
    static std::vector<std::string> Texts(const CMGraphTitle& legend)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < legend.GetEntryCount(); ++i)
            texts.emplace_back(legend.GetEntry(i).m_strDisplay.GetString());
        return texts;
    }
};

// Without entries the legend takes no height and the layout marks it as not shown, so points at
// the top of the chart miss it too.
TEST_F(LegendTest, NoSeriesNoEntryNoHit)
{
    CGalleryChart& chart = NewChart();
    chart.Attach();
    chart.FitTo(400, 240);
    EXPECT_EQ(chart.m_legend.GetEntryCount(), 0);
    EXPECT_FLOAT_EQ(chart.m_legend.GetHeight(), 0.0f);
    EXPECT_FALSE(chart.m_layout.m_bLegendShown);
    for (const POINT p : {POINT{0, 0}, POINT{10, 8}, POINT{200, 120}})
        EXPECT_EQ(chart.m_legend.HitTest(p), -1);
}

// In theme 1 each series has an entry, and a semicolon follows all but the last. The other three
// themes show the first series alone, and as the last entry it has no semicolon.
TEST_F(LegendTest, EntriesPerTheme)
{
    EXPECT_EQ(Texts(ThreeSeries(1).m_legend),
              (std::vector<std::string>{"Power [W];", "Cadence [rpm];", "Heart rate [bpm]"}));
    for (const int nTheme : {50, 51, 251})
        EXPECT_EQ(Texts(ThreeSeries(nTheme).m_legend), std::vector<std::string>{"Power [W]"}) << nTheme;
}

// Entries narrower than an equal part keep their natural width, and the others split what is left
// evenly. For 50, 200 and 200 on 300 the first keeps 50, and 250 / 2 = 125 goes to each of the
// others, wherever the short one stands.
TEST_F(LegendTest, NarrowStripSharesItsWidth)
{
    const struct {
        std::vector<float> natural;
        float width;
        std::vector<float> shared;
    } cases[] = {
        {{50, 200, 200}, 300, {50, 125, 125}},
        {{200, 200, 50}, 300, {125, 125, 50}},
        {{100, 100, 100}, 150, {50, 50, 50}},
        {{10, 20, 400}, 100, {10, 20, 70}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMGraphTitle::ShareWidths(c.natural, c.width), c.shared);

    CGalleryChart& chart = ThreeSeries(1, 160);
    const CMGraphTitle& legend = chart.m_legend;
    const RectF& inner = chart.m_layout.m_rcInner;
    // Sharing takes place when the natural widths do not fit, so the checks below would prove
    // nothing in a wider strip.
    ASSERT_LT(inner.Width, legend.m_fTotalWidth);
    float x = inner.X;
    for (int i = 0; i < legend.GetEntryCount(); ++i) {
        EXPECT_FLOAT_EQ(legend.GetEntry(i).m_rcEntry.X, x) << i;
        x += legend.GetEntry(i).m_rcEntry.Width;
    }
    // The entries lie edge to edge and together fill the strip, without a gap or an overhang.
    EXPECT_NEAR(x, inner.X + inner.Width, 0.01f);
    const CMGraphTitleItem& second = legend.GetEntry(1);
    const LONG y = (legend.m_rcStripHit.top + legend.m_rcStripHit.bottom) / 2;
    EXPECT_EQ(legend.HitTest(POINT{second.m_nHitLeft + 1, y}), 1);
    // The same x just below the strip misses: the strip's height counts as well as the entry's
    // left edge.
    EXPECT_EQ(legend.HitTest(POINT{second.m_nHitLeft + 1, legend.m_rcStripHit.bottom + 2}), -1);
}

TEST_F(LegendTest, HoveredShortenedEntryShowsItsNaturalWidthBeyondTheClip)
{
    CGalleryChart& chart = ThreeSeries(1, 160);
    CMGraphTitle& legend = chart.m_legend;
    const CMGraphTitleItem& entry = legend.GetEntry(0);
    // More than four pixels must be missing, so that the sample near the natural right edge lies
    // outside the shortened box.
    ASSERT_LT(entry.m_rcEntry.Width + 4.0f, entry.m_rcNatural.Width);
    legend.SetHovered(0);
    auto picture = std::make_unique<Bitmap>(200, 100, PixelFormat32bppPARGB);
    Graphics g(picture.get());
    // The clip is the plot area, as in normal drawing. The hovered entry has to get past it, while
    // the caller must find it unchanged afterwards.
    g.SetClip(chart.m_layout.m_rcPlotArea);
    legend.Draw(&g);
    legend.DrawHovered(&g);
    const int y = static_cast<int>(entry.m_rcNatural.Y + entry.m_rcNatural.Height / 2.0f);
    const int x = static_cast<int>(entry.m_rcNatural.X + entry.m_rcNatural.Width) - 2;
    EXPECT_GT(static_cast<float>(x), entry.m_rcEntry.X + entry.m_rcEntry.Width);
    // Coloured labels: the natural box filled with the module colour.
    int nBlue = 0;
    for (int px = x - 3; px <= x; ++px)
        nBlue += Near(At(*picture, px, y), charttest::kBlue, 30) ? 1 : 0;
    // Two of four pixels are enough, since part of the label's text may cover the others.
    EXPECT_GE(nBlue, 2);
    // The caller's clip is back.
    RectF clip;
    g.GetClipBounds(&clip);
    EXPECT_FLOAT_EQ(clip.Y, chart.m_layout.m_rcPlotArea.Y);
}

}  // namespace

// The zone chart of one series on a real module whose values were counted
// into its zone list: shares and their labels, an empty zone, a module
// without values, bars under the pointer.

#include "controls/chart/CMGraphZonesChart.h"
#include "tests/controls/chart/ChartPartsFixture.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

using charttest::ChartPartsTest;

constexpr DWORD kGreen = 0x3A9A5B;
// The colour has no alpha byte. The picture test ORs in 0xFF000000 to compare it with an opaque
// ARGB pixel.
constexpr DWORD kRed = 0xC8553D;

class ZoneChartTest : public ChartPartsTest {
protected:
    // Four zones of a quarter each over 0..400.
    CGalleryChart& Quarters(const std::vector<double>& values)
    {
        // The values go in before Recalc(true), so the chart that comes back has counted them
        // already. A test that changes them afterwards must call Recalc itself.
        CGalleryChart& chart = NewChart(2);
        chart
            .AddSeries(
                "Power", "W", 0, charttest::kBlueStored,
                testsupport::MakeZones(
                    0.0, 400.0, {{0.0, 0.25, 0x6C97C8}, {0.25, 0.5, kGreen}, {0.5, 0.75, 0xD9822B}, {0.75, 1.0, kRed}}))
            .Strokes(values);
        chart.Attach();
        chart.FitTo(400, 240);
        chart.Recalc(true);
        return chart;
    }
    static std::vector<std::string> Labels(const CMGraphZonesChart& zones)
    {
        std::vector<std::string> labels;
        for (const GraphZoneEntry& entry : zones.m_entries)
            labels.emplace_back(entry.strLabel.GetString());
        return labels;
    }
};

TEST_F(ZoneChartTest, SharesOfTheModulesValuesPerZone)
{
    // A quarter of 0..400 is 100, so the bounds lie at 100, 200 and 300. Of the eight values 50
    // and 60 fall into the first zone, 150 into the second and five into the third: 2/8, 1/8, 5/8
    // and 0/8.
    CGalleryChart& chart = Quarters({50, 60, 150, 250, 260, 270, 280, 290});
    const CMGraphZonesChart& zones = chart.Series(0).m_zoneChart;
    EXPECT_EQ(Labels(zones), (std::vector<std::string>{"2\n(25.0%)", "1\n(12.5%)", "5\n(62.5%)", "0\n(0.0%)"}));
    ASSERT_EQ(zones.m_nBarCount, 4);
    // The tallest bar is the third; the axis reaches its share.
    EXPECT_LT(zones.m_bars[2].rcOuter.Y, zones.m_bars[0].rcOuter.Y);
    // Y grows downwards, so a smaller Y is a taller bar: 62.5% above 25% above 12.5%.
    EXPECT_LT(zones.m_bars[0].rcOuter.Y, zones.m_bars[1].rcOuter.Y);
    const RECT& hit = zones.m_bars[1].rcHit;
    EXPECT_EQ(zones.HitTest(POINT{(hit.left + hit.right) / 2, hit.bottom - 2}), 1);
    EXPECT_EQ(zones.HitTest(POINT{hit.left - 5, 5}), -1);
}

TEST_F(ZoneChartTest, EmptyZoneIsAOnePixelBarWithoutLabel)
{
    // The largest value, 270, stays below 300, which leaves the fourth zone with no hits.
    CGalleryChart& chart = Quarters({50, 60, 150, 250, 260, 270});
    const CMGraphZonesChart& zones = chart.Series(0).m_zoneChart;
    ASSERT_EQ(zones.m_entries[3].nHits, 0);
    RectF bounds;
    zones.m_bars[3].pOuterPath->GetBounds(&bounds);
    EXPECT_FLOAT_EQ(bounds.Height, 1.0f);
    std::unique_ptr<Bitmap> picture = chart.Render();
    const RectF& bar = zones.m_bars[3].rcOuter;
    const int x = static_cast<int>(bar.X + bar.Width / 2.0f);
    const int y = static_cast<int>(bounds.Y);
    EXPECT_TRUE(Near(At(*picture, x, y), 0xFF000000u | kRed, 90));
    // Three pixels higher the colour must be gone, so the picture agrees with the one-pixel height
    // of the path.
    EXPECT_FALSE(Near(At(*picture, x, y - 3), 0xFF000000u | kRed, 90));
    // A drawn label has its framed panel; the empty zone's place has none.
    auto panelPixels = [&](const RectF& box) {
        // Counts the pixels along the top edge of a label box that have nearly the colour of the
        // panel's frame.
        int n = 0;
        for (int px = static_cast<int>(box.X); px < static_cast<int>(box.X + box.Width); ++px)
            n += Near(At(*picture, px, static_cast<int>(box.Y)), 0xFFC3CAD4, 12) ? 1 : 0;
        return n;
    };
    EXPECT_GT(panelPixels(zones.m_bars[0].rcLabel), 5);
    EXPECT_EQ(panelPixels(zones.m_bars[3].rcLabel), 0);
}

TEST_F(ZoneChartTest, ModuleWithoutValuesHasZeroSharesOnRebuildAndReset)
{
    // With no values the total is zero, and a share must still come out as 0. A NaN from 0/0 would
    // fail the comparison with 0.0f below.
    CGalleryChart& chart = Quarters({});
    CMGraphZonesChart& zones = chart.Series(0).m_zoneChart;
    const std::vector<std::string> zero(4, "0\n(0.0%)");
    EXPECT_EQ(Labels(zones), zero);
    for (const GraphZoneEntry& entry : zones.m_entries)
        EXPECT_EQ(entry.fShare, 0.0f);
    EXPECT_NE(chart.Render(), nullptr);
    chart.Series(0).Strokes({50, 150});
    chart.Recalc(true);
    EXPECT_EQ(Labels(zones)[0], "1\n(50.0%)");
    // Reset clears the counts without a Recalc and keeps the four entries and bars.
    zones.Reset();
    EXPECT_EQ(Labels(zones), zero);
    EXPECT_EQ(zones.m_nBarCount, 4);
}

}  // namespace

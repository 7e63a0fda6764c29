// The gauge scale's labels for a value range: how many, how many minor
// divisions between them, and their texts.

#include "controls/gauge/CGaugeScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct ScaleCase {
    double min;
    double max;
    bool fullCircle;
    int labels;
    int minorDivisions;
    std::vector<std::string> texts;   // all labels, or the first, second and last
    const char* rangeText;
};

std::vector<std::string> Texts(const CGaugeScale& scale, size_t wanted)
{
    std::vector<std::string> texts;
    const auto& labels = scale.GetLabels();
    if (wanted == labels.size() || labels.size() < 3) {
        for (const GaugeLabel& label : labels)
            texts.emplace_back(label.strText.GetString());
    } else {
        texts = {labels[0].strText.GetString(), labels[1].strText.GetString(), labels.back().strText.GetString()};
    }
    return texts;
}

class GaugeScaleBuild : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(GaugeScaleBuild, LabelsDivisionsAndTexts)
{
    const ScaleCase& c = GetParam();
    CGaugeScale scale;
    scale.Build(c.min, c.max, c.fullCircle ? TRUE : FALSE);
    EXPECT_EQ(scale.GetLabelCount(), c.labels);
    EXPECT_EQ(scale.GetIntervalCount(), c.labels - 1);
    EXPECT_EQ(scale.GetMinorDivisions(), c.minorDivisions);
    EXPECT_EQ(scale.GetMinorTicks(), c.minorDivisions - 1);
    EXPECT_EQ(Texts(scale, c.texts.size()), c.texts);
    EXPECT_STREQ(scale.GetRangeText().GetString(), c.rangeText);
    // The last label is the maximum itself, not a sum of steps.
    EXPECT_EQ(scale.GetLabels().back().dValue, c.max);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, GaugeScaleBuild,
    ::testing::Values(
        ScaleCase{0, 100, false, 11, 5, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}, "0/100"},
        ScaleCase{0, 24, false, 7, 10, {"0", "4", "8", "12", "16", "20", "24"}, "0/24"},
        ScaleCase{0, 8, false, 9, 5, {"0", "1", "8"}, "0/8"},
        ScaleCase{0, 25, false, 6, 10, {"0", "5", "10", "15", "20", "25"}, "0/25"},
        ScaleCase{0, 7, false, 11, 5,
                  {"0.0", "0.7", "1.4", "2.1", "2.8", "3.5", "4.2", "4.9", "5.6", "6.3", "7.0"}, "0.0/7.0"},
        ScaleCase{0, 2.5, false, 6, 10, {"0.0", "0.5", "1.0", "1.5", "2.0", "2.5"}, "0.0/2.5"},
        // A full circle divides finer where a partial one takes five.
        ScaleCase{0, 100, true, 11, 10, {"0", "10", "100"}, "0/100"},
        ScaleCase{0, 8, true, 9, 10, {"0", "1", "8"}, "0/8"},
        ScaleCase{0, 24, true, 7, 10, {"0", "4", "24"}, "0/24"},
        // Offset and tiny ranges take the decimals their labels need.
        ScaleCase{50, 150, false, 11, 5, {"50", "60", "150"}, "50/150"},
        ScaleCase{0, 0.12, false, 7, 10, {"0.00", "0.02", "0.12"}, "0.00/0.12"},
        // Five decimals of a range this wide do not fit a 32-bit integer.
        ScaleCase{0, 100000, false, 11, 5, {"0", "10000", "100000"}, "0/100000"}));

TEST(GaugeScale, DecadeFactorBringsTheRangeToSixBelowSixty)
{
    struct {
        double range;
        double factor;
    } const cases[] = {{0, 1}, {-5, 1}, {6, 1}, {59.9, 1}, {2.5, 10}, {0.12, 100}, {60, 0.1}, {100000, 0.0001}};
    for (const auto& c : cases)
        EXPECT_NEAR(CGaugeScale::DecadeFactor(c.range), c.factor, 1e-12 * c.factor) << c.range;
}

TEST(GaugeScale, UnboundedRangesEndWithEleven)
{
    // A damaged zone list must not hang the scale in its decade search.
    for (const double max : {HUGE_VAL, std::nan("")}) {
        CGaugeScale scale;
        scale.Build(0.0, max, FALSE);
        EXPECT_EQ(scale.GetLabelCount(), 11) << max;
        EXPECT_EQ(CGaugeScale::DecadeFactor(max), 1.0) << max;
    }
}

}  // namespace

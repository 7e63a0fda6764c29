#include "model/CMOMVX_Errors.h"
#include "session/CMOPFL_AnalyseModules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

struct DetectorSample {
    float x1;
    int r1;
    float x2;
    int r2;
};

// Samples whose two counters step at the given indexes: 'e' the first
// input (the end counter), 'm' the second (the middle counter), 'b' both.
std::vector<DetectorSample> CounterSteps(int nCount, const std::map<int, char>& steps)
{
    std::vector<DetectorSample> samples;
    float c1 = 0.0f, c2 = 0.0f;
    for (int i = 0; i < nCount; ++i) {
        const auto it = steps.find(i);
        if (it != steps.end()) {
            if (it->second != 'm')
                c1 += 1.0f;
            if (it->second != 'e')
                c2 += 1.0f;
        }
        samples.push_back({c1, 0, c2, 0});
    }
    return samples;
}

// First-input values only (calibrated and raw alike).
std::vector<DetectorSample> FirstInput(const std::vector<int>& values)
{
    std::vector<DetectorSample> samples;
    for (int v : values)
        samples.push_back({static_cast<float>(v), v, 0.0f, 0});
    return samples;
}

// The flags of every sample, one detector call per sample on channel 0.
std::vector<int> RunDetector(CMOPFL_AnalyseModules& detector, int nType, const std::vector<DetectorSample>& samples,
                     BOOL bTimeMode = FALSE, int nPeriod = 1)
{
    std::vector<int> flags;
    for (const DetectorSample& s : samples) {
        detector.BeginSample();
        flags.push_back(detector.DetectStroke(0, nType, bTimeMode, nPeriod, s.x1, s.r1, s.x2, s.r2, FALSE));
    }
    return flags;
}

// Zero flags except at the given indexes.
std::vector<int> Expected(size_t nCount, const std::map<int, int>& flags)
{
    std::vector<int> result(nCount, 0);
    for (const auto& [index, value] : flags)
        result[static_cast<size_t>(index)] = value;
    return result;
}

struct DetectionCase {
    const char* name;
    int type;
    int sampleStep;
    std::vector<DetectorSample> samples;
    std::map<int, int> flags;
};

// Monitoring with two base samples per device record: X = 0.01, so with
// N = 1 the spacing threshold T is 10 analysed samples.
class PFLStrokeDetectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_detector.SetSampleSeconds(0.01);
        m_detector.ResetDetector();
    }
    CMOPFL_AnalyseModules m_detector;
};

} // namespace

TEST_F(PFLStrokeDetectorTest, EachDetectionTypeReportsItsPeriods)
{
    const std::vector<DetectionCase> cases = {
        // A middle needs more than T samples since the last middle, an end
        // more than T since the last end; an end needs a middle before it.
        {"increment spacing", PER_INCREMENT, 1,
         CounterSteps(45, {{9, 'm'}, {20, 'm'}, {21, 'e'}, {25, 'm'}, {27, 'e'}, {40, 'e'}, {41, 'm'}, {42, 'e'}}),
         {{20, PERIODE_MIDDLE}, {21, PERIODE_FIRST_END}, {41, PERIODE_MIDDLE}, {42, PERIODE_END}}},
        // Both inputs change at once: the middle now, the end one sample later.
        {"increment same sample", PER_INCREMENT, 1, CounterSteps(15, {{12, 'b'}}),
         {{12, PERIODE_MIDDLE}, {13, PERIODE_FIRST_END}}},
        // 60 / N = 12 unchanged samples before a change make an end; fewer
        // give none but still restart the pause.
        {"increment pause", PER_INCREMENT_PAUSE, 5,
         CounterSteps(45, {{3, 'e'}, {16, 'e'}, {28, 'e'}, {41, 'e'}}),
         {{3, PERIODE_FIRST_END}, {16, PERIODE_END}, {41, PERIODE_END}}},
        {"min-max", PER_MINMAX, 1, FirstInput({5, 6, 7, 6, 5, 6, 7, 6}),
         {{3, PERIODE_FIRST_END}, {5, PERIODE_START}, {7, PERIODE_END}}},
        {"max-min", PER_MAXMIN, 1, FirstInput({5, 4, 3, 4, 5, 4, 3, 4}),
         {{3, PERIODE_FIRST_END}, {5, PERIODE_START}, {7, PERIODE_END}}},
        // A maximum whose second-input peak stayed below 20 is dropped (index
        // 6); the end comes at the first sample 3 above the running minimum.
        {"max-min raw samples", PER_MAXMIN_RAWSAMP, 1,
         {{1, 10, 0, 0}, {1, 8, 0, 0}, {1, 10, 0, 0}, {1, 11, 0, 0}, {1, 12, 10, 0}, {1, 15, 15, 0}, {1, 12, 0, 0},
          {1, 13, 25, 0}, {1, 16, 0, 0}, {1, 14, 0, 0}, {1, 13, 0, 0}, {1, 10, 0, 0}, {1, 12, 0, 0}, {1, 13, 0, 0}},
         {{3, PERIODE_FIRST_END}, {10, PERIODE_START}, {13, PERIODE_END}}},
        // The raw value takes the sign of the calibrated one: -5, -3, -2.
        {"max-min raw samples sign", PER_MAXMIN_RAWSAMP, 1, {{-1, 5, 0, 0}, {-1, 3, 0, 0}, {-1, 2, 0, 0}},
         {{2, PERIODE_FIRST_END}}},
        // Armed by the reset, then only by a negative sample.
        {"level increment", PER_LEVEL_INC, 1, FirstInput({0, 1, 2, 1, 2, 0, 1, 2, -1, 0, 1, 2}),
         {{2, PERIODE_FIRST_END}, {11, PERIODE_END}}},
        // The first sample is never a rise, even at the level.
        {"level increment starts at the level", PER_LEVEL_INC, 1, FirstInput({2, 3, 1, 2}),
         {{3, PERIODE_FIRST_END}}},
        {"type 6 detects nothing", 6, 1, FirstInput({5, 6, 7, 6, 5, -1, 2}), {}},
        {"unknown type detects nothing", 42, 1, CounterSteps(30, {{12, 'm'}, {25, 'e'}}), {}},
    };
    for (const DetectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_detector.ResetDetector();
        m_detector.SetSampleStep(c.sampleStep);
        EXPECT_EQ(RunDetector(m_detector, c.type, c.samples), Expected(c.samples.size(), c.flags));
    }
}

TEST_F(PFLStrokeDetectorTest, TimeModeTicksEveryPeriodAndOnTheForcedLastSample)
{
    // Type 6: only the time bits.
    EXPECT_EQ(RunDetector(m_detector, 6, FirstInput({0, 0, 0, 0, 0, 0, 0}), TRUE, 3),
              (std::vector<int>{32, 0, 0, 16, 0, 0, 16}));

    // The tick is or'ed with the detection; the run's last sample ticks.
    m_detector.ResetDetector();
    std::vector<int> flags;
    const std::vector<int> values = {5, 6, 5, 6};
    for (size_t i = 0; i < values.size(); ++i) {
        m_detector.BeginSample();
        const float x = static_cast<float>(values[i]);
        flags.push_back(m_detector.DetectStroke(0, PER_MINMAX, TRUE, 10, x, 0, 0.0f, 0, i + 1 == values.size()));
    }
    EXPECT_EQ(flags, (std::vector<int>{32, 0, PERIODE_FIRST_END, PERIODE_START | 16}));
}

TEST_F(PFLStrokeDetectorTest, ChannelsAreIndependentAndEvaluatedOncePerSample)
{
    m_detector.BeginSample();
    EXPECT_EQ(m_detector.DetectStroke(0, PER_MINMAX, FALSE, 1, 5.0f, 0, 0.0f, 0, FALSE), 0);
    EXPECT_EQ(m_detector.DetectStroke(3, PER_MINMAX, FALSE, 1, 9.0f, 0, 0.0f, 0, FALSE), 0);

    m_detector.BeginSample();
    EXPECT_EQ(m_detector.DetectStroke(0, PER_MINMAX, FALSE, 1, 4.0f, 0, 0.0f, 0, FALSE), PERIODE_FIRST_END);
    // The same sample again: the first result, whatever the arguments.
    EXPECT_EQ(m_detector.DetectStroke(0, PER_MINMAX, FALSE, 1, 9.0f, 0, 0.0f, 0, FALSE), PERIODE_FIRST_END);
    EXPECT_EQ(m_detector.DetectStroke(3, PER_MINMAX, FALSE, 1, 10.0f, 0, 0.0f, 0, FALSE), 0);

    m_detector.BeginSample();
    EXPECT_EQ(m_detector.DetectStroke(0, PER_MINMAX, FALSE, 1, 6.0f, 0, 0.0f, 0, FALSE), PERIODE_START);
    EXPECT_EQ(m_detector.DetectStroke(3, PER_MINMAX, FALSE, 1, 8.0f, 0, 0.0f, 0, FALSE), PERIODE_FIRST_END);
}

TEST_F(PFLStrokeDetectorTest, ChannelOutsideTheSixteenIsSkippedWithOneWarning)
{
    CMOMVX_Errors errors;
    for (int i = 0; i < 3; ++i) {
        m_detector.BeginSample();
        EXPECT_EQ(m_detector.DetectStroke(16, PER_MINMAX, TRUE, 1, static_cast<float>(i), 0, 0.0f, 0, FALSE), 0);
        EXPECT_EQ(m_detector.DetectStroke(-1, PER_MINMAX, TRUE, 1, static_cast<float>(i), 0, 0.0f, 0, FALSE), 0);
    }
    ASSERT_EQ(errors.GetCount(), 2);
    EXPECT_EQ(errors.GetAt(0)->m_nCode, 1002);
    EXPECT_EQ(errors.GetAt(0)->m_nSourceID, CMOPFL_AnalyseModules::TypeId);
    EXPECT_NE(errors.GetAt(0)->m_strMessage.Find("16"), -1);
    EXPECT_FALSE(errors.HasBlockingError());

    // A reset reports again.
    m_detector.ResetDetector();
    m_detector.BeginSample();
    m_detector.DetectStroke(16, PER_MINMAX, FALSE, 1, 0.0f, 0, 0.0f, 0, FALSE);
    EXPECT_EQ(errors.GetCount(), 3);
}

TEST_F(PFLStrokeDetectorTest, CopyTakesTheDetectorStateButNotTheTicks)
{
    RunDetector(m_detector, PER_MINMAX, FirstInput({5, 4}), TRUE, 3);

    CMOPFL_AnalyseModules copy;
    copy.SetSampleSeconds(0.01);
    copy.CopyValues(&m_detector);
    // The first end is behind the source, so the copy's next end is a plain one;
    // its own tick counter still stands at the start of a run.
    std::vector<int> flags = RunDetector(copy, PER_MINMAX, FirstInput({5, 4}), TRUE, 3);
    EXPECT_EQ(flags, (std::vector<int>{PERIODE_START | PERIODE_TIME_FIRST, PERIODE_END}));
}

// 90 rpm for 60 s at 200 samples a second; the middle counter steps a
// quarter revolution after the start, the end counter three quarters.
TEST_F(PFLStrokeDetectorTest, IncrementCountersOfARideGiveOnePeriodPerRevolution)
{
    m_detector.SetSampleSeconds(1.0 / 200.0);
    m_detector.ResetDetector();
    int nEnds = 0, nMiddles = 0, nFirstEnds = 0, nFirstFlags = 0;
    for (int s = 0; s < 60 * 200; ++s) {
        const double dRevolutions = s * 90.0 / (60.0 * 200.0);
        const float x1 = static_cast<float>(std::floor(dRevolutions + 0.25));
        const float x2 = static_cast<float>(std::floor(dRevolutions + 0.75));
        m_detector.BeginSample();
        const int nFlags = m_detector.DetectStroke(0, PER_INCREMENT, FALSE, 1, x1, 0, x2, 0, FALSE);
        if (nFlags & PERIODE_MIDDLE)
            ++nMiddles;
        if (nFlags & (PERIODE_END | PERIODE_FIRST_END)) {
            if (++nEnds == 1)
                nFirstFlags = nFlags;
        }
        if (nFlags & PERIODE_FIRST_END)
            ++nFirstEnds;
    }
    EXPECT_EQ(nMiddles, 90);
    EXPECT_EQ(nEnds, 90);
    EXPECT_EQ(nFirstFlags, PERIODE_FIRST_END);
    EXPECT_EQ(nFirstEnds, 1);
}

#include "session/analysis/CMOPAM_Balance.h"

#include "tests/session/analysis/BalanceHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace balance;

const double kNone = std::numeric_limits<double>::quiet_NaN();

// The twelve values of one commit, in the order of kMembers: shares,
// share totals, angles, angle totals, times, time totals (left, right).
using Twelve = std::vector<double>;

class BalanceTest : public BalanceHarness {
protected:
    // Every member holds nCommits values, and the last one is expected's.
    void ExpectCommits(size_t nCommits, const Twelve& expected)
    {
        ASSERT_EQ(expected.size(), std::size(kMembers));
        for (size_t i = 0; i < expected.size(); ++i) {
            const int nTypeId = kMembers[i];
            SCOPED_TRACE(::testing::Message() << Member(nTypeId)->GetName());
            const std::vector<double> values = Values(nTypeId);
            ASSERT_EQ(values.size(), nCommits);
            if (std::isnan(expected[i]))
                EXPECT_FALSE(std::isfinite(values.back())) << values.back();
            else
                EXPECT_NEAR(values.back(), expected[i], 1e-9);
        }
    }
};

TEST_F(BalanceTest, OneSecondStrokeSplitsAtTheHalfStroke)
{
    // 100 samples of 0.01 s; the right half starts at sample 50. Left: 600 N
    // peaking at its 13th sample; right: 400 N peaking at its 21st.
    Build();
    EXPECT_DOUBLE_EQ(Member(kMembers[0])->GetTimeStep(), 0.01);
    EXPECT_EQ(Member(kMembers[0])->GetForceMargin(), 10.0);
    Feed(Legs(100, 50, 600.0, 12, 400.0, 20, PERIODE_FIRST_END));
    Feed(PERIODE_END, 5.0);
    ExpectCommits(1, {60.0, 40.0, 60.0, 40.0,  // shares
                      43.2, 72.0, 43.2, 72.0,  // 180 × 12 / 50, 180 × 20 / 50
                      120.0, 200.0, 120.0, 200.0});
}

TEST_F(BalanceTest, AStrokeOutsideTheValidityWindowCountsOnSubDeviceBOnly)
{
    // A valid first stroke, then one of 2.5 s with its half at 1.25 s and
    // equal leg sums (50 %), peaks at 30 and 50 (43.2 and 72 degrees,
    // 300 and 500 ms).
    struct Case {
        const char* subDevice;
        int nSubDeviceId;
        Twelve second;
    };
    const Case cases[] = {
        // The per-stroke values are none; the totals keep the first stroke.
        {"SDE_ZENTROVA", -1, {kNone, kNone, 60.0, 40.0, kNone, kNone, 43.2, 72.0, kNone, kNone, 120.0, 200.0}},
        {"SDE_ZENTROVA", 5, {kNone, kNone, 60.0, 40.0, kNone, kNone, 43.2, 72.0, kNone, kNone, 120.0, 200.0}},
        // Model B is exempt: the session shares sum the forces of both
        // strokes, 1100 of 2000 N left; the angle totals weigh by the legs.
        {"SDE_ZENTROVA_B", -1,
         {50.0, 50.0, 55.0, 45.0, 43.2, 72.0, 180.0 * 42 / 175, 180.0 * 70 / 175, 300.0, 500.0, 210.0, 350.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.subDevice << " " << c.nSubDeviceId);
        Build(WNDTYPE_PFL_MONITOR, c.subDevice, c.nSubDeviceId);
        EXPECT_EQ(Member(kMembers[0])->GetSubDeviceId(),
                  c.nSubDeviceId != -1 ? c.nSubDeviceId : std::string(c.subDevice) == "SDE_ZENTROVA" ? 3 : 28);
        Feed(Legs(100, 50, 600.0, 12, 400.0, 20, PERIODE_FIRST_END));
        Feed(Legs(250, 125, 500.0, 30, 500.0, 50));
        Feed(PERIODE_END, 5.0);
        ExpectCommits(2, c.second);
    }
}

TEST_F(BalanceTest, ARevolutionWithoutHalfStrokeIsAllLeftLeg)
{
    Build();
    Feed(Legs(100, 50, 600.0, 12, 400.0, 20, PERIODE_FIRST_END));
    // No flag 2: 800 N, the peak at sample 30 of 100.
    Feed(Legs(100, -1, 800.0, 30, 0.0, 0));
    Feed(PERIODE_END, 5.0);
    ExpectCommits(2, {100.0, 0.0,
                      // Five counting samples a leg: (0.6 × 10 + 1 × 5) / 15.
                      100.0 * 11 / 15, 100.0 * 4 / 15,
                      // The right angle: index 0 over the previous right half.
                      54.0, 0.0, 180.0 * 42 / 150, 180.0 * 20 / 100,
                      // The right time repeats the previous peak index.
                      300.0, 200.0, 210.0, 200.0});
}

TEST_F(BalanceTest, TimeModeCommitsTheWindowAtItsEnd)
{
    // Three strokes (600/400, 300/300, 700/300 N) peaking at 10, 12 and 14
    // in both halves; the window ends one sample after the third.
    struct Case {
        const char* subDevice;
        Twelve window;
    };
    const Case cases[] = {
        // The mean of the strokes' shares (60, 50, 70).
        {"SDE_ZENTROVA", {60.0, 40.0, 60.0, 40.0, 43.2, 43.2, 43.2, 43.2, 120.0, 120.0, 120.0, 120.0}},
        // Model B: the share of the window's force sums, 1600 of 2600 N.
        {"SDE_ZENTROVA_B",
         {100.0 * 16 / 26, 100.0 * 10 / 26, 100.0 * 16 / 26, 100.0 * 10 / 26, 43.2, 43.2, 43.2, 43.2, 120.0, 120.0,
          120.0, 120.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subDevice);
        Build(WNDTYPE_PFL_MONITOR, c.subDevice);
        SetTimeMode(true);
        Feed(Legs(100, 50, 600.0, 10, 400.0, 10, PERIODE_TIME_FIRST | PERIODE_FIRST_END));
        Feed(Legs(100, 50, 300.0, 12, 300.0, 12));
        Feed(Legs(100, 50, 700.0, 14, 300.0, 14));
        Feed(PERIODE_END, 5.0);
        // The stroke ends commit nothing in time mode.
        EXPECT_TRUE(Values(kMembers[0]).empty());
        Feed(PERIODE_TIME_TICK, 5.0);
        ExpectCommits(1, c.window);
    }
}

TEST_F(BalanceTest, TimeModeTotalsOfTheTimeToPeakAcceptTheirOwnStrokes)
{
    // A window holding a valid stroke (peaks 12 and 20) and one of 2.5 s
    // (peaks 30 and 50): the left total takes both on every sub-device but
    // model A, the right total only valid strokes.
    struct Case {
        const char* subDevice;
        int nSubDeviceId;
        double leftTime, rightTime, leftTotal, rightTotal;
    };
    const Case cases[] = {
        {"SDE_ZENTROVA", -1, 120.0, 200.0, 120.0, 200.0},
        {"SDE_ZENTROVA_B", -1, 210.0, 350.0, 210.0, 200.0},
        {"SDE_ZENTROVA", 5, 120.0, 200.0, 210.0, 200.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.subDevice << " " << c.nSubDeviceId);
        Build(WNDTYPE_PFL_MONITOR, c.subDevice, c.nSubDeviceId);
        SetTimeMode(true);
        Feed(Legs(100, 50, 600.0, 12, 400.0, 20, PERIODE_TIME_FIRST | PERIODE_FIRST_END));
        Feed(Legs(250, 125, 500.0, 30, 500.0, 50));
        Feed(PERIODE_END, 5.0);
        Feed(PERIODE_TIME_TICK, 5.0);
        EXPECT_NEAR(Last(CMOPAM_LeftTimeToForcePeakBike::TypeId), c.leftTime, 1e-9);
        EXPECT_NEAR(Last(CMOPAM_RightTimeToForcePeakBike::TypeId), c.rightTime, 1e-9);
        EXPECT_NEAR(Last(CMOPAM_LeftTimeToForcePeakTotalBike::TypeId), c.leftTotal, 1e-9);
        EXPECT_NEAR(Last(CMOPAM_RightTimeToForcePeakTotalBike::TypeId), c.rightTotal, 1e-9);
    }
}

TEST_F(BalanceTest, WindowEndsClearThePerStrokeSumsAndTheWindowStartClearsTheAngleAndTimeTotals)
{
    Build();
    SetTimeMode(true);
    Feed(Legs(100, 50, 600.0, 12, 400.0, 20, PERIODE_TIME_FIRST | PERIODE_FIRST_END));
    // The first window ends one sample into the second stroke.
    Script second = Legs(100, 50, 800.0, 30, 200.0, 10);
    second[1].flags |= PERIODE_TIME_TICK;
    Feed(second);
    ExpectCommits(1, {60.0, 40.0, 60.0, 40.0, 43.2, 72.0, 43.2, 72.0, 120.0, 200.0, 120.0, 200.0});
    Feed(PERIODE_END, 5.0);
    Feed(PERIODE_TIME_TICK, 5.0);
    // The per-stroke members see the second stroke alone, the totals both.
    ExpectCommits(2, {80.0, 20.0, 70.0, 30.0, 108.0, 36.0, 180.0 * 42 / 100, 180.0 * 30 / 100, 300.0, 100.0, 210.0,
                      150.0});
    // A window start: the angle and time totals begin again, the share
    // totals run on over the session.
    Feed(Legs(100, 50, 500.0, 25, 500.0, 25, PERIODE_TIME_FIRST | PERIODE_FIRST_END));
    Feed(PERIODE_END, 5.0);
    Feed(PERIODE_TIME_TICK, 5.0);
    ExpectCommits(3, {50.0, 50.0, 100.0 * 19 / 30, 100.0 * 11 / 30, 90.0, 90.0, 90.0, 90.0, 250.0, 250.0, 250.0, 250.0});
}

TEST_F(BalanceTest, AStrokeEndingWithTheWindowFallsIntoTheNextWindow)
{
    // The window flags come before the stroke flags of the same sample.
    Build();
    SetTimeMode(true);
    Feed(Legs(100, 50, 600.0, 12, 400.0, 20, PERIODE_TIME_FIRST | PERIODE_FIRST_END));
    Feed(Legs(100, 50, 800.0, 30, 200.0, 10, PERIODE_END | PERIODE_TIME_TICK));
    ExpectCommits(1, {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone});
    Feed(PERIODE_END, 5.0);
    Feed(PERIODE_TIME_TICK, 5.0);
    ExpectCommits(2, {70.0, 30.0, 70.0, 30.0, 180.0 * 21 / 50, 54.0, 180.0 * 42 / 100, 54.0, 210.0, 150.0, 210.0,
                      150.0});
}

TEST_F(BalanceTest, ARestartDropsItsStrokeButKeepsTheTotalsAndAResetClearsThem)
{
    Build();
    const Script first = Legs(100, 50, 600.0, 12, 400.0, 20, PERIODE_FIRST_END);
    // Cut short by a restart: never evaluated.
    const Script dropped = Legs(100, 50, 100.0, 40, 900.0, 40);
    const Script third = Legs(100, 50, 800.0, 30, 200.0, 10, PERIODE_FIRST_END);
    Feed(first);
    Feed(dropped);
    Feed(third);
    Feed(PERIODE_END, 5.0);
    ExpectCommits(2, {80.0, 20.0, 70.0, 30.0, 108.0, 36.0, 180.0 * 42 / 100, 180.0 * 30 / 100, 300.0, 100.0, 210.0,
                      150.0});

    m_pList->ResetModules();
    for (const int nTypeId : kMembers)
        EXPECT_TRUE(std::isnan(Member(nTypeId)->GetValue(AMV_CURRENT))) << nTypeId;
    Feed(third);
    Feed(PERIODE_END, 5.0);
    ExpectCommits(1, {80.0, 20.0, 80.0, 20.0, 108.0, 36.0, 108.0, 36.0, 300.0, 100.0, 300.0, 100.0});
}

TEST_F(BalanceTest, TheTimeFollowsTheAnalysisSpeed)
{
    // Recall at speed 1: 0.025 s a sample, 40 samples a second.
    Build(WNDTYPE_PFL_RECALL, "SDE_ZENTROVA", -1, 1);
    Feed(Legs(40, 20, 300.0, 4, 200.0, 10, PERIODE_FIRST_END));
    Feed(PERIODE_END, 5.0);
    ExpectCommits(1, {60.0, 40.0, 60.0, 40.0, 36.0, 90.0, 36.0, 90.0, 100.0, 250.0, 100.0, 250.0});
}

TEST_F(BalanceTest, ForcesAtTheMarginCountButDoNotPeak)
{
    Build();
    // Left: 20 samples exactly at the margin, then one of 11 N; right: all
    // below it.
    Feed(Revolution(
        100, 50, [](int i) { return i < 20 ? 10.0 : i == 20 ? 11.0 : 9.0; }, PERIODE_FIRST_END));
    Feed(PERIODE_END, 5.0);
    EXPECT_DOUBLE_EQ(Last(CMOPAM_LeftPercentBike::TypeId), 100.0);
    EXPECT_DOUBLE_EQ(Last(CMOPAM_RightPercentBike::TypeId), 0.0);
    EXPECT_DOUBLE_EQ(Last(CMOPAM_LeftAngleToForcePeakBike::TypeId), 180.0 * 20 / 50);
    // No right sample above the margin: the angle is 0.
    EXPECT_DOUBLE_EQ(Last(CMOPAM_RightAngleToForcePeakBike::TypeId), 0.0);
}

}  // namespace

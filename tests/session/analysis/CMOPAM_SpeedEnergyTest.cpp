/*
 * Checks the speed, distance, pace, calorie and efficiency members of the bike analysis against
 * expected numbers. A test describes a file in a StrokeFileSetup, adds members, binds them and
 * plays a script of force and velocity samples, then compares the values stored per stroke or, in
 * time mode, per window. Binding has to follow the adding and precede the run. One loop plays a
 * table of cases; separate tests cover the average speed of two sub-devices and the plain texts.
 */
#include "session/analysis/CMOPAM_SpeedEnergy.h"

#include "tests/session/analysis/ForcePowerHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Marks a missing value. NaN is unequal even to itself, so lists that hold it go through
// NearValues and not EXPECT_EQ.
const double kNone = std::nan("");

class SpeedEnergyTest : public ForcePowerHarness {};

TEST_F(SpeedEnergyTest, SpeedDistanceAndPaceOfTheForceChainStroke)
{
    MakeFile(StrokeFileSetup{});
    Add<CMOPAM_Velocity_Bike>();
    Add<CMOPAM_VelocityAVR_Bike>();
    Add<CMOPAM_DistancePerStrokeBike>();
    Add<CMOPAM_DistanceTotalBike>();
    Add<CMOPAM_PacePer1000m_Bike>();
    Add<CMOPAM_PacePer1000mAvr_Bike>();
    Add<CMOPAM_CaloriesPerStroke_circle>();
    Add<CMOPAM_CaloriesAverage_circle>();
    Bind();
    Run(ForceChainStroke());

    // 267.04 W over 0.4 s.
    EXPECT_TRUE(NearValues(Values(CMOPAM_Velocity_Bike::TypeId), {41.18}));
    // The member holds km/h but its text is in m/s: 41.18 / 3.6 = 11.44.
    EXPECT_EQ(PlainText(CMOPAM_Velocity_Bike::TypeId, LastValue(CMOPAM_Velocity_Bike::TypeId)), "11.440");
    EXPECT_TRUE(NearValues(Values(CMOPAM_VelocityAVR_Bike::TypeId), {41.18}));
    // 11.44 m/s over 0.4 s is 4.576 m; with a single stroke the total is the same.
    EXPECT_TRUE(NearValues(Values(CMOPAM_DistancePerStrokeBike::TypeId), {4.576}));
    EXPECT_TRUE(NearValues(Values(CMOPAM_DistanceTotalBike::TypeId), {4.576}));
    // Milliseconds per 1000 m: 3600000 / 41.183 km/h is about 87414, or 1 min 27.4 s.
    EXPECT_TRUE(NearValues(Values(CMOPAM_PacePer1000m_Bike::TypeId), {87414.0}));
    EXPECT_TRUE(NearValues(Values(CMOPAM_PacePer1000mAvr_Bike::TypeId), {87414.0}));
    // The stroke's energy is in cal, the average member's in kcal, hence the factor of 1000.
    EXPECT_TRUE(NearValues(Values(CMOPAM_CaloriesPerStroke_circle::TypeId), {126.30}));
    EXPECT_TRUE(NearValues(Values(CMOPAM_CaloriesAverage_circle::TypeId), {0.12630}));
}

// What one member has to show after a run; values has one entry per stroke, or per window in time
// mode.
struct MemberExpectation {
    int typeId;
    std::vector<double> values;  // NaN: no value
    int firstChannel = 0;        // 1: the velocity signal
    // The text of the last value; null leaves the text unchecked.
    const char* lastText = nullptr;
};

struct MemberCase {
    const char* what;
    StrokeFileSetup setup;
    StrokeScript script;
    std::vector<MemberExpectation> expected;
};

// The mean force that gives a power over a stroke of the given seconds.
double ForceOfPower(double dPower, double dSeconds)
{
    // Power is force times the crank's path in one turn, divided by the stroke's time, solved here
    // for the force. 250 W over 1 s needs 250 × 1 / 1.0681, about 234 N.
    return dPower * dSeconds / Circumference170();
}

// A force gain that puts the force exactly on the raw grid.
StrokeFileSetup ForForce(double dForce, const char* subDeviceType = "SDE_ZENTROVA")
{
    StrokeFileSetup setup;
    setup.subDeviceType = subDeviceType;
    // The wanted force becomes 1000 steps of the gain, so rounding to a raw count cannot shift it.
    setup.forceGain = dForce / 1000.0;
    return setup;
}

// The power that rides 36 km/h, so that a 0.4 s stroke covers 4 m.
double PowerOf36KmH()
{
    // Inverts speed = 5.2252 × power^0.3695 with speed in km/h: 36 / 5.2252 = 6.89, raised to 1 /
    // 0.3695, is about 186 W.
    return std::pow(36.0 / 5.2252, 1.0 / 0.3695);
}

// nSpeed 0 gives step factor 1, and 1 gives factor 5. The distance adds velocity × 0.005 s per
// step with either factor: 200 steps at 50 make 50, 40 steps at 50 make 10.
StrokeFileSetup VelocityInRecall(const char* subDeviceType, int nSpeed)
{
    StrokeFileSetup setup;
    setup.windowType = WNDTYPE_PFL_RECALL;
    setup.subDeviceType = subDeviceType;
    setup.analysisSpeed = nSpeed;
    setup.secondGain = 0.5;
    return setup;
}

// The radius is text so that a case can pass letters. Power and what is derived from it then have
// no value, while the efficiency, a ratio of forces, is still 100.
StrokeFileSetup InTimeMode(const char* crankRadius = "170")
{
    StrokeFileSetup setup;
    setup.timeMode = TRUE;
    setup.crankRadius = crankRadius;
    return setup;
}

// Two force-chain strokes in the first window, one in the second.
StrokeScript ChainWindows()
{
    // A flag sits on the first sample of its run, so PERIODE_END closes one stroke and opens the
    // next. The third stroke begins at that boundary sample and takes in the tick sample, so 18
    // samples at 100 N follow and not 20: 1 + 1 + 18 + 20 = 40, again 0.4 s. The samples at 30 N
    // and 0 N stay out of the mean force, which is 100 N.
    return Samples(20, 100.0, PERIODE_TIME_FIRST | PERIODE_FIRST_END) + Samples(20, 30.0) +
           Samples(20, 100.0, PERIODE_END) + Samples(20, 30.0) + Samples(1, 0.0, PERIODE_END) +
           Samples(1, 0.0, PERIODE_TIME_TICK) + Samples(18, 100.0) + Samples(20, 30.0) +
           Samples(1, 0.0, PERIODE_END) + Samples(1, 0.0, PERIODE_TIME_TICK);
}

// In the restart case the second PERIODE_FIRST_END drops the 100 steps at 20 from the distance:
// 100 × 0.005 × 50 = 25, then 25 - 10 = 15. The velocity mean keeps them, (20 + 50) / 2 = 35, and
// starts again at the stroke's end, giving 50.
TEST_F(SpeedEnergyTest, MemberCases)
{
    const double dForce250 = ForceOfPower(250.0, 1.0);
    const double dForce4m = ForceOfPower(PowerOf36KmH(), 0.4);
    // In the time-mode case a window adds up its strokes, 2 × 4.576 = 9.152 m, while the total
    // runs on across windows: 9.152 + 4.576 = 13.728 m.
    const MemberCase cases[] = {
        {"250 W over 1 s: the stroke's energy is 299.49 cal",
         ForForce(dForce250, "SDE_ZENTROVA_B"),
         Samples(100, dForce250, PERIODE_FIRST_END) + EndStroke(),
         {{CMOPAM_CaloriesPerStroke_circle::TypeId, {299.49}},
          {CMOPAM_CaloriesAverage_circle::TypeId, {0.29949}},
          {CMOPAM_PacePer1000m_Bike::TypeId, {3600000.0 / (5.2252 * std::pow(250.0, 0.3695))}}}},
        {"mean counting force 300 N with peak 600 N is 50 %",
         StrokeFileSetup{},
         Samples(1, 600.0, PERIODE_FIRST_END) + Samples(1, 200.0) + Samples(1, 100.0) + Samples(3, 20.0) +
             Samples(2, 400.0, PERIODE_END) + EndStroke(),
         {{CMOPAM_EfficiencyPerStrokeBike::TypeId, {50.0, 100.0}},
          // Weighted by the counting samples: (150 + 200) / (3 + 2).
          {CMOPAM_EfficiencyAverageBike::TypeId, {50.0, 70.0}}}},
        {"three 4 m strokes",
         ForForce(dForce4m),
         Samples(40, dForce4m, PERIODE_FIRST_END) + Samples(40, dForce4m, PERIODE_END) +
             Samples(40, dForce4m, PERIODE_END) + EndStroke(),
         {{CMOPAM_DistanceTotalBike::TypeId, {4.0, 8.0, 12.0}, 0, "12.000"},
          {CMOPAM_DistancePerStrokeBike::TypeId, {4.0, 4.0, 4.0}},
          {CMOPAM_Velocity_Bike::TypeId, {36.0, 36.0, 36.0}, 0, "10.000"},
          {CMOPAM_VelocityAVR_Bike::TypeId, {36.0, 36.0, 36.0}}}},
        {"a stroke without force keeps the distance of the stroke but has no speed or pace",
         StrokeFileSetup{},
         Samples(40, 100.0, PERIODE_FIRST_END) + Samples(40, 20.0, PERIODE_END) + EndStroke(),
         {{CMOPAM_DistancePerStrokeBike::TypeId, {4.576, 4.576}},
          {CMOPAM_DistanceTotalBike::TypeId, {4.576, 4.576}},
          {CMOPAM_Velocity_Bike::TypeId, {41.18, kNone}, 0, "0.000"},
          {CMOPAM_PacePer1000m_Bike::TypeId, {87414.0, kNone}},
          {CMOPAM_PacePer1000mAvr_Bike::TypeId, {87414.0, 87414.0}},
          {CMOPAM_CaloriesPerStroke_circle::TypeId, {126.30, kNone}},
          {CMOPAM_EfficiencyPerStrokeBike::TypeId, {100.0, kNone}}}},
        {"a crank radius of letters: no stroke has power",
         InTimeMode("abc"),
         ChainWindows(),
         {{CMOPAM_Velocity_Bike::TypeId, {kNone, kNone}},
          {CMOPAM_DistanceTotalBike::TypeId, {kNone, kNone}, 0, "0.000"},
          {CMOPAM_PacePer1000m_Bike::TypeId, {kNone, kNone}},
          {CMOPAM_CaloriesPerStroke_circle::TypeId, {kNone, kNone}},
          // No stroke with power yet: 0 kcal.
          {CMOPAM_CaloriesAverage_circle::TypeId, {0.0, 0.0}},
          {CMOPAM_EfficiencyPerStrokeBike::TypeId, {100.0, 100.0}}}},
        {"time mode: the windows' values and the running totals",
         InTimeMode(),
         ChainWindows(),
         {{CMOPAM_Velocity_Bike::TypeId, {41.18, 41.18}},
          {CMOPAM_VelocityAVR_Bike::TypeId, {41.18, 41.18}},
          {CMOPAM_DistancePerStrokeBike::TypeId, {9.152, 4.576}},
          {CMOPAM_DistanceTotalBike::TypeId, {9.152, 13.728}},
          {CMOPAM_PacePer1000m_Bike::TypeId, {87414.0, 87414.0}},
          {CMOPAM_PacePer1000mAvr_Bike::TypeId, {87414.0, 87414.0}},
          {CMOPAM_CaloriesPerStroke_circle::TypeId, {252.61, 126.30}},
          {CMOPAM_CaloriesAverage_circle::TypeId, {0.25261, 0.37891}},
          {CMOPAM_EfficiencyPerStrokeBike::TypeId, {100.0, 100.0}},
          {CMOPAM_EfficiencyAverageBike::TypeId, {100.0, 100.0}}}},
        {"the distance of a velocity input at step factor 1",
         VelocityInRecall("SDE_ZENTROVA_B", 0),
         Samples(200, 0.0, PERIODE_FIRST_END, 50.0) + EndStroke(),
         {{CMOPAM_DistancePerStroke::TypeId, {50.0}, 1}}},
        {"at step factor 5 it is a fifth: every fifth sample, the base sample period",
         VelocityInRecall("SDE_ZENTROVA_B", 1),
         Samples(40, 0.0, PERIODE_FIRST_END, 50.0) + EndStroke(),
         {{CMOPAM_DistancePerStroke::TypeId, {10.0}, 1}}},
        {"the velocity members on a sub-device other than model A; a restart keeps the velocity mean",
         VelocityInRecall("SDE_ZENTROVA_B", 0),
         Samples(100, 0.0, PERIODE_FIRST_END, 20.0) + Samples(100, 0.0, PERIODE_FIRST_END, 50.0) +
             Samples(100, 0.0, PERIODE_END, 50.0) + Samples(100, 0.0, 0, -20.0) + EndStroke(),
         {{CMOPAM_DistancePerStroke::TypeId, {25.0, 15.0}, 1},
          {CMOPAM_DistanceTotal::TypeId, {25.0, 40.0}, 1},
          // Negative samples do not count.
          {CMOPAM_VelocityAVR::TypeId, {35.0, 50.0}, 1}}},
        {"the velocity members compute nothing on model A",
         VelocityInRecall("SDE_ZENTROVA", 0),
         Samples(200, 0.0, PERIODE_FIRST_END, 50.0) + EndStroke(),
         {{CMOPAM_DistancePerStroke::TypeId, {kNone}, 1},
          {CMOPAM_DistanceTotal::TypeId, {0.0}, 1},
          {CMOPAM_VelocityAVR::TypeId, {kNone}, 1}}},
    };
    for (const MemberCase& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        MakeFile(testCase.setup);
        for (const MemberExpectation& e : testCase.expected)
            AddMember(e.typeId, e.firstChannel);
        Bind();
        Run(testCase.script);
        for (const MemberExpectation& e : testCase.expected) {
            SCOPED_TRACE(Member(e.typeId)->GetName().GetString());
            EXPECT_TRUE(NearValues(Values(e.typeId), e.values));
            if (e.lastText != nullptr) {
                EXPECT_EQ(PlainText(e.typeId, LastValue(e.typeId)), e.lastText);
            }
        }
    }
}

TEST_F(SpeedEnergyTest, TheAverageSpeedOfModelBIsItsDistanceOverItsTime)
{
    // 100 N over 0.4 s, then over 0.8 s: two speeds of different strokes.
    const StrokeScript script =
        Samples(40, 100.0, PERIODE_FIRST_END) + Samples(80, 100.0, PERIODE_END) + EndStroke();
    const double c = Circumference170();
    const double v1 = 5.2252 * std::pow(100.0 * c / 0.4, 0.3695);
    const double v2 = 5.2252 * std::pow(100.0 * c / 0.8, 0.3695);
    struct Case {
        const char* subDeviceType;
        double average;
    };
    const Case cases[] = {
        {"SDE_ZENTROVA_B", 3.6 * (0.4 / 3.6 * v1 + 0.8 / 3.6 * v2) / 1.2},
        {"SDE_ZENTROVA", (v1 + v2) / 2},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.subDeviceType);
        StrokeFileSetup setup;
        setup.subDeviceType = testCase.subDeviceType;
        MakeFile(setup);
        Add<CMOPAM_Velocity_Bike>();
        Bind();
        Run(script);
        EXPECT_TRUE(NearValues(Values(CMOPAM_Velocity_Bike::TypeId), {v1, v2}));
        EXPECT_TRUE(NearValue(Member(CMOPAM_Velocity_Bike::TypeId)->GetValue(AMV_AVERAGE), testCase.average));
    }
}

// Formats given numbers, so it needs the members but no binding and no strokes. Distances keep
// their unit, 4.5759 becoming 4.576; speeds are divided by 3.6, 41.1832 becoming 11.440.
TEST_F(SpeedEnergyTest, PlainTextsOfDistanceAndSpeed)
{
    MakeFile(StrokeFileSetup{});
    Add<CMOPAM_DistanceTotalBike>();
    Add<CMOPAM_Velocity_Bike>();
    struct TextCase {
        int typeId;
        double value;
        const char* text;
    };
    const TextCase cases[] = {
        {CMOPAM_DistanceTotalBike::TypeId, 12.0, "12.000"},
        {CMOPAM_DistanceTotalBike::TypeId, 4.5759, "4.576"},
        {CMOPAM_DistanceTotalBike::TypeId, kNone, "0.000"},
        {CMOPAM_Velocity_Bike::TypeId, 41.1832, "11.440"},
        {CMOPAM_Velocity_Bike::TypeId, kNone, "0.000"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.typeId << " " << c.value);
        EXPECT_EQ(PlainText(c.typeId, c.value), c.text);
    }
}

} // namespace

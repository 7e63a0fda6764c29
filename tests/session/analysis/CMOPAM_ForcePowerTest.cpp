/*
 * Checks the force, work, power and torque figures that analysis members compute from scripted
 * strokes. A test describes a recorded file with StrokeFileSetup, adds the members under test,
 * binds them and runs a script whose samples carry a force, period flags and sometimes an angle.
 * The flags close strokes or time windows, and the member's list of values is then compared with
 * figures worked out by hand from mean force, crank circumference and sample count. Members have
 * to be added before Bind, and Bind has to come before Run; binding a second time drops the
 * earlier results.
 */
#include "session/analysis/CMOPAM_ForcePower.h"

#include "tests/session/analysis/ForcePowerHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const double kNone = std::nan("");

class ForcePowerTest : public ForcePowerHarness {};

// Work and power of a stroke of mean force F over n_all samples at 0.01 s.
double WorkOf(double dForce)
{
    // The force acts along one full circle of the 0.17 m crank, so 100 N gives about 106.81 J.
    return dForce * Circumference170();
}
double PowerOf(double dForce, int nAllSamples)
{
    // The duration takes in the samples under the force margin too: 100 N over 40 samples is
    // 106.81 J / 0.4 s, about 267.04 W.
    return WorkOf(dForce) / (nAllSamples * 0.01);
}

TEST_F(ForcePowerTest, TheForceChainOfOneStroke)
{
    MakeFile(StrokeFileSetup{});
    Add<CMOPAM_ForcePerStroke>();
    Add<CMOPAM_WorkPerStroke_circle>();
    Add<CMOPAM_PowerPerStroke_circle>();
    Add<CMOPAM_Fstr_Wgt>();
    Add<CMOPAM_TorquePerStroke>();
    Bind();
    // 20 samples at 100 N are followed by 20 at 30 N. The mean force uses the first 20 only, while
    // the power divides by the time of 40.
    Run(ForceChainStroke());

    // The samples below the 50 N margin count for nothing but the duration.
    EXPECT_TRUE(NearValues(Values(CMOPAM_ForcePerStroke::TypeId), {100.0}));
    EXPECT_TRUE(NearValues(Values(CMOPAM_WorkPerStroke_circle::TypeId), {106.81}));
    EXPECT_TRUE(NearValues(Values(CMOPAM_PowerPerStroke_circle::TypeId), {267.04}));
    // 100 N over a body weight of 80 kg, the same weight the per-kilogram cases below divide by.
    // The torque after it is 100 N times 0.17 m.
    EXPECT_TRUE(NearValues(Values(CMOPAM_Fstr_Wgt::TypeId), {1.25}));
    EXPECT_TRUE(NearValues(Values(CMOPAM_TorquePerStroke::TypeId), {17.0}));
    EXPECT_EQ(PlainText(CMOPAM_PowerPerStroke_circle::TypeId, LastValue(CMOPAM_PowerPerStroke_circle::TypeId)), "267");
    EXPECT_EQ(PlainText(CMOPAM_TorquePerStroke::TypeId, LastValue(CMOPAM_TorquePerStroke::TypeId)), "17.0");

    // The next analysis starts from nothing.
    Bind();
    // Checked before the second run, because a leftover 100 N would otherwise stand in front of
    // the 200 N expected below.
    EXPECT_TRUE(Values(CMOPAM_ForcePerStroke::TypeId).empty());
    // The sample that closes the stroke is not part of its duration: 40 samples at 200 N give
    // 213.63 J / 0.4 s, about 534.07 W.
    Run(Samples(40, 200.0, PERIODE_FIRST_END) + EndStroke());
    EXPECT_TRUE(NearValues(Values(CMOPAM_ForcePerStroke::TypeId), {200.0}));
    EXPECT_TRUE(NearValues(Values(CMOPAM_PowerPerStroke_circle::TypeId), {PowerOf(200.0, 40)}));
}

// The values one member should hold, in the order they were produced: one for each evaluated
// stroke or, in time mode, one for each window. The length of the list matters as well, so a
// stroke that gives no value still needs its NaN entry.
struct MemberExpectation {
    int typeId;
    std::vector<double> values;  // NaN: no value
};

// One row of the table test. The expected list also decides which members are added, so a member
// that is not listed takes no part in the case.
struct MemberCase {
    const char* what;
    StrokeFileSetup setup;
    StrokeScript script;
    std::vector<MemberExpectation> expected;
};

StrokeFileSetup WithRadius(const char* radius)
{
    StrokeFileSetup setup;
    // The radius is passed as text, which lets a case put letters where the file should hold a
    // number.
    setup.crankRadius = radius;
    return setup;
}

StrokeFileSetup InTimeMode()
{
    StrokeFileSetup setup;
    // In this mode values are produced at PERIODE_TIME_TICK, and a PERIODE_END inside the window
    // only separates the strokes gathered in it.
    setup.timeMode = TRUE;
    return setup;
}

// Type and id select the device together: SDE_ZENTROVA with id 0 is treated as a bike, model A,
// but with id 5 it is not.
StrokeFileSetup OnSubDevice(const char* type, int nId = 0)
{
    StrokeFileSetup setup;
    setup.subDeviceType = type;
    setup.subDeviceId = nId;
    return setup;
}

// The force of 250 W over a 1 s stroke, exact on the raw grid.
double Force250W()
{
    // The power formula solved for the force: with 100 samples the duration is 1 s, so 250 /
    // 1.0681 gives about 234.05 N.
    return 250.0 / Circumference170();
}

StrokeFileSetup At250W(const char* type)
{
    StrokeFileSetup setup = OnSubDevice(type);
    // With this gain the wanted force is 1000 whole steps, so rounding to raw values cannot shift
    // the energy figures.
    setup.forceGain = Force250W() / 1000.0;
    return setup;
}

// Second input: the angle of each sample.
StrokeScript AngleStroke()
{
    // The force peaks at 80 N in the second sample, at angle 50. The stroke began at angle 10, so
    // the expected result is 50 - 10 = 40.
    return StrokeScript{{60.0, PERIODE_FIRST_END, 10.0}, {80.0, 0, 50.0}, {70.0, 0, 60.0}, {20.0, 0, 90.0}} +
           EndStroke();
}

// Two strokes in one window, then a window whose only stroke has no force.
StrokeScript TwoWindows()
{
    // The first window holds two strokes of 40 samples. Its mean force is (20 * 100 + 40 * 200) /
    // 60, about 166.67 N, since the 30 N samples lie under the margin. Its work is 106.81 + 213.63
    // J, and spread over 0.8 s that is about 400.55 W.
    return Samples(20, 100.0, PERIODE_TIME_FIRST | PERIODE_FIRST_END) + Samples(20, 30.0) +
           Samples(40, 200.0, PERIODE_END) + Samples(1, 0.0, PERIODE_END) + Samples(1, 0.0, PERIODE_TIME_TICK) +
           Samples(3, 0.0) + Samples(1, 0.0, PERIODE_END) + Samples(1, 0.0, PERIODE_TIME_TICK);
}

// 100 N, then a stroke closed by a restart, then 200 N.
StrokeScript StrokeRestartStroke()
{
    // The 300 N stroke is cut off by a second PERIODE_FIRST_END instead of a PERIODE_END, so
    // neither its force nor its 0.4 s may show up. The mean power over both valid strokes is
    // therefore 320.44 J / 0.8 s, about 400.55 W, while the force average restarts at 200 N.
    return Samples(40, 100.0, PERIODE_FIRST_END) + Samples(40, 300.0, PERIODE_END) +
           Samples(40, 200.0, PERIODE_FIRST_END) + EndStroke();
}

TEST_F(ForcePowerTest, MemberCases)
{
    // Some figures worked through: on model B, 40 and then 80 samples at 100 N give a mean power
    // of 213.63 J / 1.2 s, about 178.02 W, and the peak stays at 267.04 W because the slower
    // second stroke reaches only half of it. In time mode the first window peaks at 90 N although
    // a stroke ends inside it, and the 60 N belong to the next window. Work averages are in
    // kilojoules, so 250 J appears as 0.25.
    const MemberCase cases[] = {
        {"a crank radius of letters gives no torque and no power",
         WithRadius("abc"),
         ForceChainStroke(),
         {{CMOPAM_TorquePerStroke::TypeId, {kNone}},
          {CMOPAM_TorqueAverage::TypeId, {kNone}},
          {CMOPAM_PowerPerStroke_circle::TypeId, {kNone}},
          {CMOPAM_WorkPerStroke_circle::TypeId, {kNone}},
          {CMOPAM_ForcePerStroke::TypeId, {100.0}}}},
        {"in time mode the peak per stroke is the highest sample of the window",
         InTimeMode(),
         Samples(1, 10.0, PERIODE_TIME_FIRST | PERIODE_FIRST_END) + Samples(5, 20.0) + Samples(1, 90.0) +
             Samples(5, 20.0) + Samples(1, 30.0, PERIODE_END) + Samples(5, 40.0) +
             Samples(1, 5.0, PERIODE_TIME_TICK) + Samples(3, 60.0) + EndStroke(PERIODE_TIME_TICK),
         {{CMOPAM_ForcePeakPerStroke::TypeId, {90.0, 60.0}}}},
        {"in stroke mode the peak per stroke is the stroke's, margin or not",
         StrokeFileSetup{},
         Samples(1, 10.0, PERIODE_FIRST_END) + Samples(1, 90.0) + Samples(1, 30.0, PERIODE_END) +
             Samples(1, 40.0) + EndStroke(),
         {{CMOPAM_ForcePeakPerStroke::TypeId, {90.0, 40.0}}}},
        {"a window gathers its strokes; a later stroke without force leaves the power without value",
         InTimeMode(),
         TwoWindows(),
         {{CMOPAM_ForcePerStroke::TypeId, {(20 * 100.0 + 40 * 200.0) / 60, kNone}},
          {CMOPAM_TorquePerStroke::TypeId, {(20 * 100.0 + 40 * 200.0) / 60 * 0.17, kNone}},
          {CMOPAM_PowerPerStroke_circle::TypeId, {(WorkOf(100.0) + WorkOf(200.0)) / 0.8, kNone}},
          {CMOPAM_PowerPerKgPerStroke_circle::TypeId, {(WorkOf(100.0) + WorkOf(200.0)) / 0.8 / 80.0, kNone}},
          {CMOPAM_WorkPerStroke_circle::TypeId, {WorkOf(100.0) + WorkOf(200.0), kNone}},
          // Time mode gathers nothing for the force per weight.
          {CMOPAM_Fstr_Wgt::TypeId, {kNone, kNone}},
          {CMOPAM_ForceAverage::TypeId, {(20 * 100.0 + 40 * 200.0) / 60, (20 * 100.0 + 40 * 200.0) / 60}}}},
        {"the mean power on a sub-device other than the bikes' is never computed",
         OnSubDevice("SDE_ZENTROVA", 5),
         Samples(40, 100.0, PERIODE_FIRST_END) + Samples(40, 100.0, PERIODE_END) + EndStroke(),
         {{CMOPAM_PowerAverage_circle::TypeId, {kNone, kNone}},
          {CMOPAM_WorkPerStroke_circle::TypeId, {kNone, kNone}},
          {CMOPAM_WorkAverage_circle::TypeId, {kNone, kNone}},
          {CMOPAM_PowerPerStroke_circle::TypeId, {PowerOf(100.0, 40), PowerOf(100.0, 40)}}}},
        {"the mean power on model B",
         OnSubDevice("SDE_ZENTROVA_B"),
         Samples(40, 100.0, PERIODE_FIRST_END) + Samples(80, 100.0, PERIODE_END) + EndStroke(),
         {{CMOPAM_PowerAverage_circle::TypeId, {PowerOf(100.0, 40), 2 * WorkOf(100.0) / 1.2}},
          {CMOPAM_PowerPeak_circle::TypeId, {PowerOf(100.0, 40), PowerOf(100.0, 40)}}}},
        {"250 W over 1 s on model B is 1253.92 J of metabolic energy",
         At250W("SDE_ZENTROVA_B"),
         Samples(100, Force250W(), PERIODE_FIRST_END) + EndStroke(),
         {{CMOPAM_WorkPerStroke_circle::TypeId, {1253.92}}, {CMOPAM_WorkAverage_circle::TypeId, {1.25392}}}},
        {"the same stroke on model A is its work",
         At250W("SDE_ZENTROVA"),
         Samples(100, Force250W(), PERIODE_FIRST_END) + EndStroke(),
         {{CMOPAM_WorkPerStroke_circle::TypeId, {250.0}}, {CMOPAM_WorkAverage_circle::TypeId, {0.25}}}},
        {"a restart clears the force, torque and power-per-kilogram totals only",
         StrokeFileSetup{},
         StrokeRestartStroke(),
         {{CMOPAM_ForceAverage::TypeId, {100.0, 200.0}},
          {CMOPAM_TorqueAverage::TypeId, {17.0, 34.0}},
          {CMOPAM_PowerPerKgAverage_circle::TypeId, {PowerOf(100.0, 40) / 80.0, PowerOf(200.0, 40) / 80.0}},
          {CMOPAM_PowerAverage_circle::TypeId, {PowerOf(100.0, 40), (WorkOf(100.0) + WorkOf(200.0)) / 0.8}},
          {CMOPAM_WorkAverage_circle::TypeId, {WorkOf(100.0) / 1000.0, (WorkOf(100.0) + WorkOf(200.0)) / 1000.0}},
          // The peaks know nothing of restarts; the stroke closed by one is never evaluated.
          {CMOPAM_ForcePeak::TypeId, {100.0, 200.0}},
          {CMOPAM_PowerPeak_circle::TypeId, {PowerOf(100.0, 40), PowerOf(200.0, 40)}}}},
        {"the force peak keeps its best and a stroke without force keeps the value",
         StrokeFileSetup{},
         Samples(40, 200.0, PERIODE_FIRST_END) + Samples(40, 100.0, PERIODE_END) + Samples(40, 0.0, PERIODE_END) +
             EndStroke(),
         {{CMOPAM_ForcePeak::TypeId, {200.0, 200.0, 200.0}},
          {CMOPAM_PowerPeak_circle::TypeId, {PowerOf(200.0, 40), PowerOf(200.0, 40), PowerOf(200.0, 40)}},
          {CMOPAM_ForcePerStroke::TypeId, {200.0, 100.0, kNone}},
          {CMOPAM_ForceAverage::TypeId, {200.0, 150.0, 150.0}}}},
        {"the angle at the force peak on model B",
         OnSubDevice("SDE_ZENTROVA_B"),
         AngleStroke(),
         {{CMOPAM_AngleToForcePeak::TypeId, {40.0}}}},
        {"the angle at the force peak is not computed on model A",
         StrokeFileSetup{},
         AngleStroke(),
         {{CMOPAM_AngleToForcePeak::TypeId, {kNone}}}},
    };
    for (const MemberCase& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        MakeFile(testCase.setup);
        // The members go in after the file is made and before Bind, which prepares those present
        // for the run.
        for (const MemberExpectation& e : testCase.expected)
            AddMember(e.typeId);
        Bind();
        Run(testCase.script);
        for (const MemberExpectation& e : testCase.expected) {
            // A case checks up to seven members, so the trace adds the member's name to a failure.
            SCOPED_TRACE(Member(e.typeId)->GetName().GetString());
            // NaN is not equal to itself, so a plain comparison of the two lists would fail
            // wherever no value is expected.
            EXPECT_TRUE(NearValues(Values(e.typeId), e.values));
        }
    }
}

// Follows the lever factor from the file's settings into the results: it scales the mean and peak
// force but leaves the torque alone.
TEST_F(ForcePowerTest, TheLeverFactorComesFromTheLeverLengthsOfASensorOfType1)
{
    struct LeverCase {
        const char* what;
        int sensorType;
        int subGroup;
        const char* outer;  // field 1005
        const char* inner;  // field 1008
        double factor;
    };
    // The factor is the share of the outer length left after the inner one: (180 - 45) / 180 =
    // 0.75. It stays at 1.0 when the sensor type is not 1, when the sub-group is not a side, or
    // when the lengths for that side are absent.
    const LeverCase cases[] = {
        {"the bike's file carries only the crank radius", 1, 1, nullptr, nullptr, 1.0},
        // 180 cm and 45 cm.
        {"the left side's lengths", 1, 1, "180", "45", 0.75},
        {"another sensor type", 4, 1, "180", "45", 1.0},
        {"the right side reads lengths the file does not have", 1, 2, "180", "45", 1.0},
        {"a module that is no side", 1, 0, "180", "45", 1.0},
    };
    for (const LeverCase& c : cases) {
        SCOPED_TRACE(c.what);
        StrokeFileSetup setup;
        setup.forceSensorType = c.sensorType;
        setup.subGroup = c.subGroup;
        // A null pointer here stands for a file without that field, as in the first case.
        setup.leverOuter = c.outer;
        setup.leverInner = c.inner;
        MakeFile(setup);
        Add<CMOPAM_ForcePerStroke>();
        Add<CMOPAM_ForcePeakPerStroke>();
        Add<CMOPAM_TorquePerStroke>();
        Bind();
        // The factor is settled by Bind, before the first sample arrives, so it can be checked
        // apart from the force values.
        EXPECT_DOUBLE_EQ(Member(CMOPAM_ForcePerStroke::TypeId)->GetLeverFactor(), c.factor);
        // 100 N on 20 samples, 30 N (below the margin at any factor) on 20.
        Run(ForceChainStroke());
        // At 0.75 the 100 N become 75 N, still above the 50 N margin, so the same 20 samples count
        // as with a factor of 1.0.
        EXPECT_TRUE(NearValues(Values(CMOPAM_ForcePerStroke::TypeId), {100.0 * c.factor}));
        EXPECT_TRUE(NearValues(Values(CMOPAM_ForcePeakPerStroke::TypeId), {100.0 * c.factor}));
        // Torque takes the force as measured.
        EXPECT_TRUE(NearValues(Values(CMOPAM_TorquePerStroke::TypeId), {17.0}));
    }
}

TEST_F(ForcePowerTest, PlainTextsOfPowerAndTorque)
{
    // No Bind or Run is needed here, because the text is made from the member type and the value
    // handed in.
    MakeFile(StrokeFileSetup{});
    Add<CMOPAM_PowerPerStroke_circle>();
    Add<CMOPAM_TorquePerStroke>();
    Add<CMOPAM_ForcePerStroke>();
    struct TextCase {
        int typeId;
        double value;
        const char* text;
    };
    // Power is rounded to a whole number, so 267.5 becomes 268, and torque to one decimal, so
    // 16.96 and 17.04 both read 17.0. A value that is not finite reads as zero in the member's own
    // format.
    const TextCase cases[] = {
        {CMOPAM_PowerPerStroke_circle::TypeId, 267.04, "267"},
        {CMOPAM_PowerPerStroke_circle::TypeId, 267.5, "268"},
        {CMOPAM_PowerPerStroke_circle::TypeId, kNone, "0"},
        {CMOPAM_PowerPerStroke_circle::TypeId, INFINITY, "0"},
        {CMOPAM_TorquePerStroke::TypeId, 17.04, "17.0"},
        {CMOPAM_TorquePerStroke::TypeId, 16.96, "17.0"},
        {CMOPAM_TorquePerStroke::TypeId, kNone, "0.0"},
        // The others keep the base text.
        {CMOPAM_ForcePerStroke::TypeId, kNone, "0.0"},
    };
    for (const TextCase& c : cases) {
        // The value belongs in the trace because NaN and infinity expect the same text for the
        // same member.
        SCOPED_TRACE(::testing::Message() << c.typeId << " " << c.value);
        EXPECT_EQ(PlainText(c.typeId, c.value), c.text);
    }
}

} // namespace

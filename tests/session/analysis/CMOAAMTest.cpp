/*
 * Feeds finished stroke records to the activity analysis members and compares each member's value
 * with what its module stored. A test first puts members on the rider, then delivers model-B
 * strokes or model-A records, then reads the current value, the average or total, and the
 * extremes. Members keep sums and peaks between records, so the expected numbers depend on the
 * order of the deliveries, and the loops over cases make a new rider for each case. Two tables of
 * ids and offers at the top drive the checks that run over the whole family.
 */
#include "session/analysis/CMOAAM.h"

#include "session/CMOModule.h"
#include "session/analysis/CMOAAM_Balance.h"
#include "session/analysis/CMOAAM_CadenceTimeHR.h"
#include "session/analysis/CMOAAM_ForcePower.h"
#include "session/analysis/CMOAAM_SpeedDistance.h"
#include "tests/session/analysis/ActivityRiderFixture.h"

#include <set>
#include <string>

namespace {

// Each member: its class and caption, and what it offers ('P' average,
// maximum and minimum; 'T' total, maximum and minimum; '-' none).
struct MemberRow {
    int typeId;
    const char* className;
    const char* caption;
    // Average and total exclude each other, while both 'P' and 'T' bring the two extremes. The
    // letter can't be read off the class name: 11011 and 11036 end in PerStroke and offer nothing.
    char offers;
};

// Has to hold one row for every id from kFirstMember to kLastMember; the first test compares the
// sizes, so a new member needs a row here as well.
const MemberRow kMembers[] = {
    {11001, "CMOAAM_CadenceAverage", "Cadence average", '-'},
    {11002, "CMOAAM_CadencePeak", "CadencePeak", '-'},
    {11003, "CMOAAM_CadencePerStroke", "Cadence per stroke", 'P'},
    {11004, "CMOAAM_CircumferentialPedalVelocity", "CircumferentialPedalVelocity", 'P'},
    {11005, "CMOAAM_DistancePerStroke", "Distance per stroke", 'T'},
    {11006, "CMOAAM_DistanceTotal", "Distance total", '-'},
    {11007, "CMOAAM_EfficiencyAverage", "EfficiencyAverage", '-'},
    {11008, "CMOAAM_EfficiencyPerStroke", "EfficiencyPerStroke", 'P'},
    {11009, "CMOAAM_ForceAverage", "ForceAverage", '-'},
    {11010, "CMOAAM_ForcePeak", "ForcePeak", '-'},
    {11011, "CMOAAM_ForcePeakPerStroke", "ForcePeakPerStroke", '-'},
    {11012, "CMOAAM_ForcePerStroke", "ForcePerStroke", 'P'},
    {11013, "CMOAAM_HrAverage", "HR average", '-'},
    {11014, "CMOAAM_HrPerStroke", "HR per stroke", 'P'},
    {11015, "CMOAAM_HrPeak", "HR peak", '-'},
    {11016, "CMOAAM_LeftAngleToForcePeak", "LeftAngleToForcePeak", 'P'},
    {11017, "CMOAAM_LeftAngleToForcePeakTotal", "LeftAngleToForcePeakTotal", '-'},
    {11018, "CMOAAM_LeftPercent", "LeftPercent", 'P'},
    {11019, "CMOAAM_LeftPercentTotal", "LeftPercentTotal", '-'},
    {11020, "CMOAAM_LeftTimeToForcePeak", "LeftTimeToForcePeak", 'P'},
    {11021, "CMOAAM_LeftTimeToForcePeakTotal", "LeftTimeToForcePeakTotal", '-'},
    {11022, "CMOAAM_PacePer1000m", "PacePer1000m", 'P'},
    {11023, "CMOAAM_PacePer1000mAvr", "PacePer1000mAvr", '-'},
    {11024, "CMOAAM_PowerAverage", "Power average", '-'},
    {11025, "CMOAAM_PowerPerStroke", "Power per stroke", 'P'},
    {11026, "CMOAAM_PowerPerKgAverage", "PowerPerKgAverage", '-'},
    {11027, "CMOAAM_PowerPerKgPerStroke", "PowerPerKgPerStroke", 'P'},
    {11028, "CMOAAM_PowerPeak", "PowerPeak", '-'},
    {11029, "CMOAAM_RightAngleToForcePeak", "RightAngleToForcePeak", 'P'},
    {11030, "CMOAAM_RightAngleToForcePeakTotal", "RightAngleToForcePeakTotal", '-'},
    {11031, "CMOAAM_RightPercent", "RightPercent", 'P'},
    {11032, "CMOAAM_RightPercentTotal", "RightPercentTotal", '-'},
    {11033, "CMOAAM_RightTimeToForcePeak", "RightTimeToForcePeak", 'P'},
    {11034, "CMOAAM_RightTimeToForcePeakTotal", "RightTimeToForcePeakTotal", '-'},
    {11035, "CMOAAM_StrokeNumber", "StrokeNumber", '-'},
    {11036, "CMOAAM_TimePerStroke", "Time per stroke", '-'},
    {11037, "CMOAAM_TimeTotal", "Time total", '-'},
    {11038, "CMOAAM_TorqueAverage", "TorqueAverage", '-'},
    {11039, "CMOAAM_TorquePeak", "TorquePeak", '-'},
    {11040, "CMOAAM_TorquePerStroke", "TorquePerStroke", 'P'},
    {11041, "CMOAAM_VelocityAverage", "Velocity average", '-'},
    {11042, "CMOAAM_VelocityPeak", "Velocity peak", '-'},
    {11043, "CMOAAM_VelocityPerStroke", "Velocity per stroke", 'P'},
    {11044, "CMOAAM_WorkPerStroke", "Work per stroke", 'T'},
    {11045, "CMOAAM_WorkTotal", "Work total", '-'},
};

// The members that leave their value for a model-B stroke time of 0.
const std::set<int> kNeedStrokeTime = {11001, 11005, 11006, 11010, 11022, 11023, 11024, 11025,
                                       11027, 11028, 11041, 11042, 11043, 11044, 11045};
// The members with a model-A rule.
const std::set<int> kModelAMembers = {11001, 11003, 11006, 11013, 11014, 11024,
                                      11025, 11037, 11041, 11043, 11044, 11045};
// Members that keep the highest finite value so far. 11011 is not one of them despite its name: it
// follows the latest stroke and drops from 400 to 300 in the two-stroke test.
const std::set<int> kPeaks = {11002, 11010, 11015, 11028, 11039, 11042};

using ActivityFamilyTest = ActivityRiderTest;

// Goes by the runtime class name as well as the id, so two ids swapped in the factory are noticed
// even where both members offer the same statistics.
TEST_F(ActivityFamilyTest, EachTypeIdCreatesItsMemberWithCaptionOffersAndUpdateKind)
{
    ASSERT_EQ(std::size(kMembers), size_t{kLastMember - kFirstMember + 1});
    for (const MemberRow& row : kMembers) {
        SCOPED_TRACE(row.className);
        CMOAAM* pMember = Add(row.typeId);
        // An assert, not an expect, because the lines below dereference the member.
        ASSERT_NE(pMember, nullptr);
        EXPECT_STREQ(pMember->GetRuntimeClass()->m_lpszClassName, row.className);
        EXPECT_EQ(pMember->GetTypeId(), row.typeId);
        EXPECT_EQ(std::string(pMember->GetName().GetString()), row.caption);
        EXPECT_EQ(pMember->GetUpdateKind(), AM_UPDATE_STROKE);
        EXPECT_EQ(pMember->HasAverageStatistic(), row.offers == 'P');
        EXPECT_EQ(pMember->HasTotalStatistic(), row.offers == 'T');
        EXPECT_EQ(pMember->HasMaximumStatistic(), row.offers != '-');
        EXPECT_EQ(pMember->HasMinimumStatistic(), row.offers != '-');
    }

    // The list node has a type id of its own outside the member range. The factory hands over a
    // raw pointer, which the unique_ptr releases at the end of the test.
    std::unique_ptr<CMorvexObj> list(CreateObjectByTypeId(CMOAAMs::TypeId));
    ASSERT_NE(dynamic_cast<CMOAAMs*>(list.get()), nullptr);
    EXPECT_EQ(std::string(list->GetName().GetString()), "Activity File Analysis modules");
}

// Follows the route from a key of the table to a type id and from there to an object, so a key
// without a class behind it shows up here.
TEST_F(ActivityFamilyTest, EveryActivityKeyOfTheModuleTableMakesItsMember)
{
    int nKeys = 0;
    for (const AnalyseModuleKeyRow& row : AnalyseModuleKeyTable) {
        // The table is shared with other families, whose rows don't count here.
        if (row.dwFamily != AMFAMILY_AAM)
            continue;
        SCOPED_TRACE(row.szKey);
        ++nKeys;
        const int nTypeId = GetAnalyseModuleTypeId(row.szKey);
        std::unique_ptr<CMorvexObj> pNode(CreateObjectByTypeId(nTypeId));
        EXPECT_NE(dynamic_cast<CMOAAM*>(pNode.get()), nullptr) << nTypeId;
    }
    // Without this count the test would also pass if the table had no activity row at all, as the
    // loop would then check nothing.
    EXPECT_EQ(nKeys, kLastMember - kFirstMember + 1);
}

// --- One model-B stroke ------------------------------------------------------------------

struct StrokeCase {
    int typeId;
    double current;
    // 0.0 stands at values that come through a single stroke without rounding, such as the stroke
    // time or the peak force.
    double tolerance;
};

TEST_F(ActivityFamilyTest, TheReferenceStrokeGivesEachMembersValue)
{
    const StrokeCase cases[] = {
        {11001, 75.0, 1e-9},     // 6000 / 80 hundredths
        {11002, 75.0, 1e-9},     // 60 / T
        {11003, 75.0, 1e-9},
        {11004, 1.33518, 1e-5},  // c / T
        {11005, 9.94, 0.005},    // v(P) x T / 3.6
        {11006, 9.94, 0.005},
        {11007, 62.5, 1e-9},     // 250 N of a peak of 400 N
        {11008, 62.5, 1e-9},
        {11009, 250.0, 1e-9},    // F / (T x 100)
        {11010, 250.0, 1e-9},
        {11011, 400.0, 0.0},
        {11012, 250.0, 1e-9},
        {11013, 150.0, 0.0},
        {11014, 150.0, 0.0},
        {11015, 150.0, 0.0},
        {11016, 90.0, 1e-9},     // 0.2 s of 0.8 s
        {11017, 90.0, 1e-9},
        {11018, 55.0, 1e-9},     // 11000 of 20000
        {11019, 55.0, 1e-9},
        {11020, 0.2, 1e-12},
        {11021, 0.2, 1e-12},
        {11022, 80.5, 0.05},     // 3600 / v(P), seconds per 1000 m
        {11023, 80.5, 0.05},
        {11024, 333.8, 0.05},    // W / T
        {11025, 333.8, 0.05},
        {11026, 4.1724, 1e-4},   // per 80 kg
        {11027, 4.1724, 1e-4},
        {11028, 333.8, 0.05},
        {11029, 270.0, 1e-9},
        {11030, 270.0, 1e-9},
        {11031, 45.0, 1e-9},
        {11032, 45.0, 1e-9},
        {11033, 0.6, 1e-12},
        {11034, 0.6, 1e-12},
        {11035, 1.0, 0.0},
        {11036, 0.8, 0.0},
        {11037, 0.8, 0.0},
        {11038, 42.5, 1e-9},     // 250 N at 0.17 m
        {11039, 42.5, 1e-9},
        {11040, 42.5, 1e-9},
        {11041, 44.72, 0.005},   // 5.2252 x P^0.3695, km/h
        {11042, 44.72, 0.005},
        {11043, 44.72, 0.005},
        {11044, 267.0, 0.05},    // F / (T x 100) x c, J
        {11045, 0.267, 5e-5},    // kJ
    };
    AddAll();
    // 2 pi x 0.17 m, from the rider's crank, as no init values are bound here. It is checked
    // before the stroke because work, power and speed all build on it.
    EXPECT_NEAR(Member(11044)->GetCircumference(), 1.0681, 5e-5);
    Deliver(kReferenceStroke);
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.typeId);
        CMOAAM* pMember = Member(c.typeId);
        EXPECT_TRUE(Near(pMember->GetValue(AMV_CURRENT), c.current, c.tolerance));
        // The module stored it and marked itself modified.
        ASSERT_EQ(Stored(c.typeId).size(), 1u);
        // Compared without a tolerance: the module has to hold the very number that the member
        // reports.
        EXPECT_EQ(Stored(c.typeId)[0], pMember->GetValue(AMV_CURRENT));
        EXPECT_TRUE(pMember->GetAnalyseModule()->IsModified(FALSE));
        // A per-stroke value is its own average after one stroke.
        if (pMember->HasAverageStatistic()) {
            EXPECT_TRUE(Near(pMember->GetValue(AMV_AVERAGE), c.current, c.tolerance));
        }
        if (pMember->HasTotalStatistic()) {
            EXPECT_TRUE(Near(pMember->GetValue(AMV_TOTAL), c.current, c.tolerance));
        }
    }
    // The module's average is asked separately from the member's own AMV_AVERAGE; after one stroke
    // both are the stroke's 250 N.
    EXPECT_EQ(Member(11012)->GetAnalyseModule()->GetAverage(), 250.0);
}

// --- Two strokes: stroke values against values since the reset ----------------------

struct SessionCase {
    int typeId;
    double current;
    // The average (kind 2) of a per-stroke member, the total (kind 3) of the
    // two with a total; unused for the others.
    double summary;
    double tolerance;
};

// Values since the reset come from the sums, not from the mean of the stroke values: the mean
// force is 32000 / 200 = 160 N, where the mean of 250 and 100 would be 175. The average speed is
// the speed formula applied to the average power of 186.92 W, giving 36.10 km/h; the distance of
// 19.09 m over 2.0 s would give about 34.35. Heart rate is the exception, a plain mean of its
// readings: (150 + 120) / 2 = 135.
TEST_F(ActivityFamilyTest, ASecondStrokeSeparatesTheStrokeValueFromTheValueSinceTheReset)
{
    // The slow stroke: 100 N over 1.2 s, W 106.81 J, P 89.01 W.
    const SessionCase cases[] = {
        {11001, 60.0, 0, 1e-9},                // 6000 / mean of 80 and 120 hundredths
        {11002, 75.0, 0, 1e-9},                // the first stroke's cadence stays the peak
        {11003, 50.0, 60.0, 1e-9},             // 60 / (2.0 s / 2)
        {11004, 0.890118, 1.068142, 1e-6},     // c x 2 / 2.0 s
        {11005, 9.1475, 19.0859, 1e-4},
        {11006, 19.0859, 0, 1e-4},
        {11007, 45.7143, 0, 1e-4},             // 160 N against the mean peak of 350 N
        {11008, 33.3333, 45.7143, 1e-4},
        {11009, 160.0, 0, 1e-9},               // 32000 / 200
        {11010, 250.0, 0, 1e-9},
        {11011, 300.0, 0, 0.0},
        {11012, 100.0, 160.0, 1e-9},
        {11013, 135.0, 0, 1e-9},
        {11014, 120.0, 135.0, 1e-9},
        {11015, 150.0, 0, 0.0},
        {11016, 90.0, 90.0, 1e-9},             // 0.5 s of 2.0 s
        {11017, 90.0, 0, 1e-9},
        {11018, 40.0, 49.375, 1e-9},           // 15800 of 32000
        {11019, 49.375, 0, 1e-9},
        {11020, 0.3, 0.25, 1e-12},
        {11021, 0.25, 0, 1e-12},
        {11022, 131.1833, 99.7284, 1e-4},
        {11023, 99.7284, 0, 1e-4},
        {11024, 186.9248, 0, 1e-4},            // 373.85 J over 2.0 s
        {11025, 89.0118, 186.9248, 1e-4},
        {11026, 2.33656, 0, 1e-5},
        {11027, 1.11265, 2.33656, 1e-5},
        {11028, 333.7942, 0, 1e-4},
        {11029, 270.0, 270.0, 1e-9},
        {11030, 270.0, 0, 1e-9},
        {11031, 60.0, 50.625, 1e-9},
        {11032, 50.625, 0, 1e-9},
        {11033, 0.9, 0.75, 1e-12},
        {11034, 0.75, 0, 1e-12},
        {11035, 2.0, 0, 0.0},
        {11036, 1.2, 0, 0.0},
        {11037, 2.0, 0, 1e-12},
        {11038, 27.2, 0, 1e-9},                // 160 N at 0.17 m
        {11039, 42.5, 0, 1e-9},
        {11040, 17.0, 27.2, 1e-9},
        {11041, 36.0981, 0, 1e-4},
        {11042, 44.7227, 0, 1e-4},
        {11043, 27.4425, 36.0981, 1e-4},
        {11044, 106.8142, 373.8495, 1e-4},
        {11045, 0.3738495, 0, 1e-7},
    };
    AddAll();
    Deliver(kReferenceStroke);
    Deliver(kSlowStroke);
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.typeId);
        CMOAAM* pMember = Member(c.typeId);
        EXPECT_TRUE(Near(pMember->GetValue(AMV_CURRENT), c.current, c.tolerance));
        if (pMember->HasAverageStatistic()) {
            EXPECT_TRUE(Near(pMember->GetValue(AMV_AVERAGE), c.summary, c.tolerance));
        }
        if (pMember->HasTotalStatistic()) {
            EXPECT_TRUE(Near(pMember->GetValue(AMV_TOTAL), c.summary, c.tolerance));
        }
        // One value per record is stored for every member, including those that offer no
        // statistic.
        EXPECT_EQ(Stored(c.typeId).size(), 2u);
    }
    // The extremes of the slow stroke against the first.
    EXPECT_EQ(Member(11012)->GetValue(AMV_MAXIMUM), 250.0);
    // Strokes are numbered from 1, so the first stroke after a reset is 1, not 0.
    EXPECT_EQ(Member(11012)->GetMaximumStroke(), 1);
    EXPECT_EQ(Member(11012)->GetValue(AMV_MINIMUM), 100.0);
    EXPECT_EQ(Member(11012)->GetMinimumStroke(), 2);
    // The right share rises from 45 to 60 while the force falls, so the second stroke is seen to
    // replace a maximum here and a minimum above.
    EXPECT_EQ(Member(11031)->GetValue(AMV_MAXIMUM), 60.0);
    EXPECT_EQ(Member(11031)->GetValue(AMV_MINIMUM), 45.0);
}

// Each time is cut to whole hundredths before it is summed. 0.999 s and 1.001 s become 99 and 100,
// a mean of 99.5 and a cadence of about 60.30; with the uncut times it would be exactly 60. The
// cut has to allow for binary rounding, or 0.29 s would become 28.
TEST_F(ActivityFamilyTest, CadenceAverageTakesWholeHundredthsOfTheStrokeTimes)
{
    struct Case {
        // Delivered in this order to one member; must not be empty, as the trace reads the first
        // one.
        std::vector<double> times;
        double cadence;
    };
    const Case cases[] = {
        {{0.999, 1.001}, 6000.0 / 99.5},  // 99 and 100 hundredths: about 60.3
        {{0.29}, 6000.0 / 29.0},          // 28.999... in binary is still 29
        {{0.8, 0.0}, 75.0},               // a stroke without a time is left out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.times.front());
        // A new rider for each case, so that the sums of the case before don't enter the mean.
        MakeRider("170", 80.0f);
        CMOAAM* pMember = Add(CMOAAM_CadenceAverage::TypeId);
        for (const double time : c.times)
            Deliver(ModelBStroke{20000.0, time});
        EXPECT_NEAR(pMember->GetValue(AMV_CURRENT), c.cadence, 1e-9);
    }
    EXPECT_NEAR(6000.0 / 99.5, 60.3, 0.005);
}

// --- Heart rate --------------------------------------------------------------------------

struct RateCase {
    int typeId;
    std::vector<double> rates;
    // What the module stores for each record; no value as NaN.
    std::vector<double> stored;
    // What of them the module counts: its number of values in the zones
    // aside, the first counted value becomes its maximum.
    double moduleMaximum;
};

// For the average, the range is applied to the mean and not to the single reading. 250 gives a
// mean of 250, stored as 0, yet it stays in the sum, so a following 100 gives 175. A reading of 5
// doesn't enter the sum at all, so 150 is stored again and 130 then makes 140. Both limits belong
// to the range: 30.0 and 240.0 are stored as they are, 29.9 and 240.1 as 0.
TEST_F(ActivityFamilyTest, HeartRatesOutsideThirtyToTwoFortyAreStoredAsZeroAndNotCounted)
{
    const RateCase cases[] = {
        // Below 10 is no reading for the average.
        {11013, {150.0, 5.0, 130.0}, {150.0, 150.0, 140.0}, 150.0},
        {11013, {25.0}, {0.0}, kNone},
        {11013, {250.0, 100.0}, {0.0, 175.0}, 175.0},
        // Before any reading the average is no value, which counts nowhere.
        {11013, {5.0}, {kNone}, kNone},
        {11014, {150.0, 250.0, 120.0}, {150.0, 0.0, 120.0}, 150.0},
        {11014, {30.0, 240.0, 29.9, 240.1}, {30.0, 240.0, 0.0, 0.0}, 240.0},
        {11015, {150.0, 250.0}, {150.0, 0.0}, 150.0},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typeId << " from " << c.rates.front());
        MakeRider("170", 80.0f);
        CMOAAM* pMember = Add(c.typeId);
        for (const double rate : c.rates)
            Deliver(ModelBStroke{20000.0, 0.8, 11000.0, 400.0, 0.2, 0.6, rate});
        const std::vector<double> stored = Stored(c.typeId);
        // Stops here if the sizes differ, since the loop below indexes both vectors.
        ASSERT_EQ(stored.size(), c.stored.size());
        for (size_t i = 0; i < stored.size(); ++i)
            EXPECT_TRUE(Near(stored[i], c.stored[i], 1e-9)) << i;
        // NaN is unequal to everything, itself included, so EXPECT_EQ could not hold for a case
        // without a counted value.
        if (!std::isnan(c.moduleMaximum)) {
            EXPECT_EQ(pMember->GetAnalyseModule()->GetMaximum(), c.moduleMaximum);
        }
    }
}

// 250 and 0 are left out of the average, (150 + 120) / 2 = 135, and of the extremes. They still
// use up a stroke number, which is why the minimum of 120 belongs to stroke 4 and not to stroke 2.
TEST_F(ActivityFamilyTest, HeartRatePerStrokeKeepsAverageAndExtremesOfTheRatesThatCount)
{
    CMOAAM* pMember = Add(CMOAAM_HrPerStroke::TypeId);
    for (const double rate : {150.0, 250.0, 0.0, 120.0})
        Deliver(ModelBStroke{20000.0, 0.8, 0.0, 0.0, 0.0, 0.0, rate});
    EXPECT_EQ(pMember->GetValue(AMV_AVERAGE), 135.0);
    EXPECT_EQ(pMember->GetValue(AMV_MAXIMUM), 150.0);
    EXPECT_EQ(pMember->GetMaximumStroke(), 1);
    EXPECT_EQ(pMember->GetValue(AMV_MINIMUM), 120.0);
    EXPECT_EQ(pMember->GetMinimumStroke(), 4);
    EXPECT_EQ(pMember->GetAnalyseModule()->GetAverage(), 135.0);
}

// --- The two models ----------------------------------------------------------------------

TEST_F(ActivityFamilyTest, StrokeNumberCountsModelBRecordsOnly)
{
    CMOAAM* pMember = Add(CMOAAM_StrokeNumber::TypeId);
    for (int i = 0; i < 3; ++i)
        Deliver(kReferenceStroke);
    EXPECT_EQ(pMember->GetValue(AMV_CURRENT), 3.0);
    DeliverModelA();
    DeliverModelA();
    EXPECT_EQ(pMember->GetValue(AMV_CURRENT), 3.0);
    // The two model-A records leave the count at 3 but are still stored, so the module has five
    // values for three counted strokes.
    EXPECT_EQ(Stored(CMOAAM_StrokeNumber::TypeId), (std::vector<double>{1.0, 2.0, 3.0, 3.0, 3.0}));
}

TEST_F(ActivityFamilyTest, ARecordOfAModelWithoutARuleLeavesTheValueAndIsStoredAgain)
{
    AddAll();
    Deliver(kReferenceStroke);
    std::map<int, double> before;
    for (auto& [nTypeId, pMember] : m_members)
        before[nTypeId] = pMember->GetValue(AMV_CURRENT);
    DeliverModelA();
    // A plain base record belongs to neither model, so no member has a rule for it.
    CStrokeValues neither;
    Deliver(&neither);
    for (auto& [nTypeId, pMember] : m_members) {
        SCOPED_TRACE(nTypeId);
        const std::vector<double> stored = Stored(nTypeId);
        ASSERT_EQ(stored.size(), 3u);
        // Members with a model-A rule have taken the bike's values by now, so only the others can
        // be compared with the state before.
        if (kModelAMembers.count(nTypeId) == 0) {
            EXPECT_EQ(stored[1], before[nTypeId]);
        }
        // The third record repeats the second for the whole family. Plain equality will do because
        // none of these values is NaN after a full reference stroke.
        EXPECT_EQ(stored[2], stored[1]);
    }
}

struct ModelACase {
    int typeId;
    double current;
    double summary;  // average or total as in SessionCase
};

// These values are taken over from the record, hence the exact comparison. The summary of a
// per-stroke member equals the current value of its average member, as with 88 and 85 for 11003
// and 85 for 11001. The total work of 144000 J appears in 11045 as 144 kJ.
TEST_F(ActivityFamilyTest, ModelARecordsGiveTheBikesOwnValues)
{
    const ModelACase cases[] = {
        {11001, 85.0, 0},     {11003, 88.0, 85.0},   {11006, 6500.0, 0},     {11013, 140.0, 0},
        {11014, 140.0, 140.0}, {11024, 240.0, 0},    {11025, 250.0, 240.0},  {11037, 600.0, 0},
        {11041, 39.0, 0},     {11043, 40.0, 39.0},   {11044, 170.0, 144000.0}, {11045, 144.0, 0},
    };
    // Ties the table to the set above: a member that gains a model-A rule needs an entry in both.
    ASSERT_EQ(std::size(cases), kModelAMembers.size());
    AddAll();
    DeliverModelA();
    for (const ModelACase& c : cases) {
        SCOPED_TRACE(c.typeId);
        CMOAAM* pMember = Member(c.typeId);
        EXPECT_EQ(pMember->GetValue(AMV_CURRENT), c.current);
        if (pMember->HasAverageStatistic()) {
            EXPECT_EQ(pMember->GetValue(AMV_AVERAGE), c.summary);
        }
        if (pMember->HasTotalStatistic()) {
            EXPECT_EQ(pMember->GetValue(AMV_TOTAL), c.summary);
        }
    }
    // The others kept what the reset left.
    for (auto& [nTypeId, pMember] : m_members) {
        if (kModelAMembers.count(nTypeId) == 0) {
            // This holds for the cadence peak too: it reads 0 until a model-B record runs its
            // rule, although it has no peak yet.
            EXPECT_EQ(pMember->GetValue(AMV_CURRENT), 0.0) << nTypeId;
        }
    }
}

// --- Reset, minimum and strokes without a time -------------------------------------------

TEST_F(ActivityFamilyTest, AfterAResetTheFirstRecordIsTheMinimumAndBeforeItThereIsNone)
{
    AddAll();
    Deliver(kReferenceStroke);
    Deliver(kSlowStroke);
    for (auto& [nTypeId, pMember] : m_members) {
        SCOPED_TRACE(nTypeId);
        pMember->Reset();
        // Reset on the member also empties what its module has stored.
        EXPECT_TRUE(Stored(nTypeId).empty());
        EXPECT_TRUE(std::isnan(pMember->GetValue(AMV_MINIMUM)));
        EXPECT_EQ(pMember->GetMinimumStroke(), -1);
        EXPECT_EQ(pMember->GetValue(AMV_CURRENT), 0.0);
    }
    // The sums started again: the slow stroke alone.
    Deliver(kSlowStroke);
    for (auto& [nTypeId, pMember] : m_members) {
        SCOPED_TRACE(nTypeId);
        if (!pMember->HasMinimumStatistic()) {
            EXPECT_TRUE(std::isnan(pMember->GetValue(AMV_MINIMUM)));
            continue;
        }
        EXPECT_EQ(pMember->GetValue(AMV_MINIMUM), pMember->GetValue(AMV_CURRENT));
        EXPECT_EQ(pMember->GetValue(AMV_MAXIMUM), pMember->GetValue(AMV_CURRENT));
        // The numbering restarts as well; without that the slow stroke would be stroke 3.
        EXPECT_EQ(pMember->GetMinimumStroke(), 1);
    }
    EXPECT_EQ(Member(11035)->GetValue(AMV_CURRENT), 1.0);
    EXPECT_EQ(Member(11012)->GetValue(AMV_AVERAGE), 100.0);
    // 60 / 1.2 s. The 75 from before the reset would still win if the peak had survived it.
    EXPECT_EQ(Member(11002)->GetValue(AMV_CURRENT), 50.0);
}

// Three outcomes for a time of 0: members with a condition keep their value, peaks refuse the
// infinite candidate, and the rest take on a value that is not finite. Such a value may be current
// and stored, but must not reach a maximum or a total, where it would stay until the next reset.
TEST_F(ActivityFamilyTest, AStrokeWithoutTimeOrForceLeavesTheGuardedMembersAndNoPeakInfinite)
{
    AddAll();
    Deliver(kReferenceStroke);
    std::map<int, double> before;
    for (auto& [nTypeId, pMember] : m_members)
        before[nTypeId] = pMember->GetValue(AMV_CURRENT);

    // In order: force sum, stroke time, left force sum, peak force, left and right time to the
    // peak, heart rate.
    Deliver(ModelBStroke{20000.0, 0.0, 11000.0, 400.0, 0.2, 0.6, 150.0});
    for (auto& [nTypeId, pMember] : m_members) {
        SCOPED_TRACE(nTypeId);
        const double value = pMember->GetValue(AMV_CURRENT);
        if (kNeedStrokeTime.count(nTypeId) != 0 || kPeaks.count(nTypeId) != 0) {
            EXPECT_EQ(value, before[nTypeId]);
        }
        // What is no value is stored, shown as "--" and kept out of the extremes.
        if (!std::isfinite(value)) {
            CString text;
            pMember->FormatValueOfKind(text, AMV_CURRENT);
            EXPECT_STREQ(text.GetString(), "--");
        }
        for (const int kind : {AMV_AVERAGE, AMV_TOTAL, AMV_MAXIMUM, AMV_MINIMUM})
            EXPECT_FALSE(std::isinf(pMember->GetValue(kind))) << kind;
        EXPECT_FALSE(std::isinf(pMember->GetAnalyseModule()->GetMaximum()));
    }
    // The members without the condition divide by the time of 0.
    EXPECT_TRUE(std::isinf(Member(11003)->GetValue(AMV_CURRENT)));
    // Index 1 is the second record, the one without a time.
    EXPECT_TRUE(std::isinf(Stored(11040)[1]));
    EXPECT_EQ(Member(11003)->GetValue(AMV_MAXIMUM), 75.0);

    // No force: the shares are no value, the peaks keep what they had.
    Deliver(ModelBStroke{0.0, 0.8, 0.0, 0.0, 0.2, 0.6, 150.0});
    EXPECT_TRUE(std::isnan(Member(11018)->GetValue(AMV_CURRENT)));
    EXPECT_FALSE(std::isfinite(Member(11008)->GetValue(AMV_CURRENT)));
    for (const int nTypeId : kPeaks)
        EXPECT_TRUE(std::isfinite(Member(nTypeId)->GetValue(AMV_CURRENT))) << nTypeId;
    EXPECT_EQ(Member(11010)->GetValue(AMV_CURRENT), 250.0);
    EXPECT_EQ(Member(11002)->GetValue(AMV_CURRENT), 75.0);
}

// The two peaks start differently: cadence from no value, force from 0. A first stroke without a
// time therefore stores NaN for one and 0 for the other, and both then take the slow stroke's 50
// per minute and 100 N.
TEST_F(ActivityFamilyTest, TheCadencePeakHasNoValueAfterTheResetAndTakesTheFirstStroke)
{
    CMOAAM* pCadence = Add(CMOAAM_CadencePeak::TypeId);
    CMOAAM* pForce = Add(CMOAAM_ForcePeak::TypeId);
    Deliver(ModelBStroke{20000.0, 0.0});
    // 60 / 0 is no peak, and the peak is still none; the force peak needs a time.
    ASSERT_EQ(Stored(CMOAAM_CadencePeak::TypeId).size(), 1u);
    EXPECT_TRUE(std::isnan(Stored(CMOAAM_CadencePeak::TypeId)[0]));
    EXPECT_EQ(Stored(CMOAAM_ForcePeak::TypeId), std::vector<double>{0.0});
    Deliver(kSlowStroke);
    EXPECT_EQ(pCadence->GetValue(AMV_CURRENT), 50.0);
    EXPECT_EQ(pForce->GetValue(AMV_CURRENT), 100.0);
}

// A missing weight and a missing crank are treated differently: without a weight the power per
// kilogram is 0 and the power itself is unaffected, without a crank neither has a value.
TEST_F(ActivityFamilyTest, CrankAndWeightComeFromTheRider)
{
    struct Case {
        // The length in millimetres as text; empty stands for a rider without one.
        const char* crank;
        float weight;
        double power;
        double perKg;
    };
    const Case cases[] = {
        {"170", 80.0f, 333.794, 4.17243},
        {"200", 80.0f, 392.699, 4.90874},  // 250 N x 0.4 pi m / 0.8 s
        {"200", 0.0f, 392.699, 0.0},       // no weight: 0 per kilogram
        {"", 80.0f, kNone, kNone},         // no crank: no work
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crank);
        // Comes before the members are added, so that they belong to the rider of this case.
        MakeRider(c.crank, c.weight);
        CMOAAM* pPower = Add(CMOAAM_PowerPerStroke::TypeId);
        CMOAAM* pPerKg = Add(CMOAAM_PowerPerKgPerStroke::TypeId);
        CMOAAM* pPerKgAverage = Add(CMOAAM_PowerPerKgAverage::TypeId);
        Deliver(kReferenceStroke);
        EXPECT_TRUE(Near(pPower->GetValue(AMV_CURRENT), c.power, 1e-3));
        EXPECT_TRUE(Near(pPerKg->GetValue(AMV_CURRENT), c.perKg, 1e-5));
        // After a single stroke the average per kilogram equals the stroke's own value, so one
        // column serves for both.
        EXPECT_TRUE(Near(pPerKgAverage->GetValue(AMV_CURRENT), c.perKg, 1e-5));
    }
}

} // namespace

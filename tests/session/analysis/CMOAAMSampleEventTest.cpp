// The members' reactions to model-A samples, fed sample by sample as the
// sampling side would: the force and the heart-beat mark of each sample
// through the bound init values, then the event of the sample.

#include "session/CInitValues.h"
#include "session/analysis/CMOAAM_CadenceTimeHR.h"
#include "session/analysis/CMOAAM_ForcePower.h"
#include "session/analysis/CMOAAM_SpeedDistance.h"
#include "tests/session/analysis/ActivityRiderFixture.h"

#include <set>

namespace {

// The members that define a sample reaction.
const std::set<int> kSampleMembers = {11001, 11003, 11006, 11014, 11024, 11025, 11037, 11041, 11043, 11044, 11045};

class ActivitySampleTest : public ActivityRiderTest {
protected:
    ActivitySampleTest()
    {
        m_init.m_pForceSample = &m_dForce;
        m_init.m_pHeartBeatSample = &m_nBeat;
        m_init.m_dConstants[CInitValues_Zentrova::ForceThresholdConstant] = 50.0;
    }

    // n samples of one force, the last with the event (0: none).
    void Samples(int nSamples, double dForce, int nLastEvent = 0)
    {
        for (int i = 1; i <= nSamples; ++i)
            Sample(dForce, i == nSamples ? nLastEvent : 0);
    }
    void Sample(double dForce, int nEvent, int nBeat = 0)
    {
        m_dForce = dForce;
        m_nBeat = nBeat;
        for (auto& [nTypeId, pMember] : m_members)
            pMember->OnSampleEvent(nullptr, nEvent);
    }
    // A 0.8 s stroke of 120 samples of 250 N and 40 below the threshold:
    // the reference stroke's mean force of 250 N.
    void ReferenceStroke()
    {
        Samples(120, 250.0);
        Samples(40, 20.0, CMOAAM::SampleStrokeEnd);
    }

    CInitValues_Zentrova m_init;
    double m_dForce = 0.0;
    int m_nBeat = 0;
};

TEST_F(ActivitySampleTest, AStrokeOfSamplesGivesTheReferenceStrokesValues)
{
    struct Case {
        int typeId;
        double current;
        double tolerance;
    };
    const Case cases[] = {
        {11001, 75.0, 1e-9},  {11003, 75.0, 1e-9},   {11006, 9.94, 0.005},  {11024, 333.8, 0.05},
        {11025, 333.8, 0.05}, {11037, 0.8, 1e-12},   {11041, 44.72, 0.005}, {11043, 44.72, 0.005},
        {11044, 267.0, 0.05}, {11045, 0.267, 5e-5},
    };
    m_init.m_nCrankLengthMm = 170;
    MakeRider("200", 80.0f);  // the init values' crank length goes first
    AddAll(&m_init);
    ReferenceStroke();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeId);
        EXPECT_TRUE(Near(Member(c.typeId)->GetValue(AMV_CURRENT), c.current, c.tolerance));
    }
    EXPECT_NEAR(Member(11044)->GetValue(AMV_TOTAL), 267.0, 0.05);
    EXPECT_NEAR(Member(11025)->GetValue(AMV_AVERAGE), 333.8, 0.05);
    // One value per stroke, and none from the members without a reaction.
    for (auto& [nTypeId, pMember] : m_members)
        EXPECT_EQ(Stored(nTypeId).size(), kSampleMembers.count(nTypeId)) << nTypeId;
}

TEST_F(ActivitySampleTest, ARestartDropsTheSamplesBeforeIt)
{
    AddAll(&m_init);
    // Half a stroke of a strong push, then the detector starts over.
    Samples(50, 900.0, CMOAAM::SampleRestart);
    ReferenceStroke();
    Samples(40, 250.0);
    Samples(40, 250.0, CMOAAM::SampleStrokeEnd);  // 0.4 s
    const std::vector<double> times = Stored(CMOAAM_TimeTotal::TypeId);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 0.8, 1e-12);
    EXPECT_NEAR(times[1], 1.2, 1e-12);
    EXPECT_NEAR(Member(CMOAAM_WorkPerStroke::TypeId)->GetValue(AMV_CURRENT), 267.0, 0.05);
    EXPECT_NEAR(Member(CMOAAM_CadencePerStroke::TypeId)->GetValue(AMV_CURRENT), 150.0, 1e-9);
    EXPECT_NEAR(Member(CMOAAM_CadenceAverage::TypeId)->GetValue(AMV_CURRENT), 100.0, 1e-9);
}

TEST_F(ActivitySampleTest, WithoutAPushTheStrokeDidNoWorkAndWithoutInitValuesThereIsNone)
{
    AddAll(&m_init);
    Samples(200, 40.0, CMOAAM::SampleStrokeEnd);
    EXPECT_EQ(Member(CMOAAM_WorkPerStroke::TypeId)->GetValue(AMV_CURRENT), 0.0);
    EXPECT_EQ(Member(CMOAAM_PowerPerStroke::TypeId)->GetValue(AMV_CURRENT), 0.0);
    // No distance without work.
    EXPECT_EQ(Member(CMOAAM_DistanceTotal::TypeId)->GetValue(AMV_CURRENT), 0.0);
    EXPECT_EQ(Member(CMOAAM_TimeTotal::TypeId)->GetValue(AMV_CURRENT), 1.0);

    // Bound without init values: the samples carry no force.
    MakeRider("170", 80.0f);
    AddAll();
    ReferenceStroke();
    EXPECT_EQ(Member(CMOAAM_WorkPerStroke::TypeId)->GetValue(AMV_CURRENT), 0.0);
    EXPECT_EQ(Member(CMOAAM_TimeTotal::TypeId)->GetValue(AMV_CURRENT), 0.8);
}

TEST_F(ActivitySampleTest, HeartRateFromTheSamplesBetweenTwoBeats)
{
    struct Case {
        const char* name;
        int beatEvery;  // samples from one mark to the next
        int strokeEnd;  // samples until the stroke end
        double rate;
    };
    const Case cases[] = {
        {"80 per minute", 150, 320, 80.0},
        {"one beat only", 150, 100, kNone},
        {"240 per minute", 50, 120, 240.0},
        {"too fast", 30, 100, kNone},
        {"too slow", 450, 1000, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeRider("170", 80.0f);
        CMOAAM* pMember = Add(CMOAAM_HrPerStroke::TypeId, &m_init);
        for (int i = 1; i <= c.strokeEnd; ++i)
            Sample(250.0, i == c.strokeEnd ? CMOAAM::SampleStrokeEnd : 0, (i - 10) % c.beatEvery == 0 ? 1 : 0);
        ASSERT_EQ(Stored(CMOAAM_HrPerStroke::TypeId).size(), 1u);
        EXPECT_TRUE(Near(pMember->GetValue(AMV_CURRENT), c.rate, 1e-9));
        EXPECT_TRUE(Near(Stored(CMOAAM_HrPerStroke::TypeId)[0], c.rate, 1e-9));
    }

    // A restart forgets the last beat.
    MakeRider("170", 80.0f);
    CMOAAM* pMember = Add(CMOAAM_HrPerStroke::TypeId, &m_init);
    Sample(0.0, 0, 1);
    Samples(149, 0.0, CMOAAM::SampleRestart);
    Sample(0.0, 0, 1);
    Samples(10, 0.0, CMOAAM::SampleStrokeEnd);
    EXPECT_TRUE(std::isnan(pMember->GetValue(AMV_CURRENT)));
}

TEST_F(ActivitySampleTest, TheCrankOfTheInitValuesOrElseTheRiders)
{
    m_init.m_nCrankLengthMm = 175;
    EXPECT_NEAR(Add(CMOAAM_TorquePerStroke::TypeId, &m_init)->GetRadius(), 0.175, 1e-12);
    m_init.m_nCrankLengthMm = 0;
    EXPECT_NEAR(Add(CMOAAM_WorkTotal::TypeId, &m_init)->GetRadius(), 0.170, 1e-12);
    CInitValues_ZentrovaB modelB;
    EXPECT_NEAR(Add(CMOAAM_WorkPerStroke::TypeId, &modelB)->GetRadius(), 0.170, 1e-12);
}

} // namespace

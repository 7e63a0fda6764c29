/*
 * Checks what stroke members share: binding to their surroundings, committing a value, and keeping
 * the average and the extremes. A scripted member lets a test hand in each stroke's value, and the
 * fixture hangs it below a person in a file of a chosen window type. Binding finds the file, the
 * person and the sub-device, so that tree must stand first. Stepping with a helper shows which
 * detector flags lead to a commit. The last test covers calculation rules that need no member.
 */
#include "session/analysis/CMOPAM.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOInitInfo.h"
#include "model/CMOMVX_Errors.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPerson.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/session/analysis/AnalyseTestHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A member whose stroke value the test sets before each commit.
class CScriptedPAM : public CMOPAM {
public:
    CScriptedPAM() : CMOPAM(9038, AM_UPDATE_STROKE, 1) {}
    // Goes past Step and its detector flags, so the commit happens whatever the mode. The value
    // must be set first, because CommitStroke takes it from the field.
    void Commit(double dValue)
    {
        m_dCurrentValue = dValue;
        CommitStroke();
    }
    using CMOPAM::LoadForceMargin;
    using CMOPAM::ReadBodyWeight;
    using CMOPAM::StrokeDuration;
};

// A module of a file of the window type, below a person, with a scripted
// member; the system databases are open.
class PAMProtocolTest : public PFLDatabaseTest {
protected:
    // Builds the tree from the top down, from the files node to the member. Each call replaces the
    // whole tree, so m_pModule changes and a member from an earlier call must not be used again.
    CScriptedPAM* MakeMember(ULONGLONG nWindowType, const char* subDevice = "SDE_ZENTROVA")
    {
        m_files = std::make_unique<CMOPFL_MonitorFiles>();
        m_files->SetWindowType(nWindowType);
        CMOPFL* pFile = nWindowType == WNDTYPE_PFL_RECALL ? static_cast<CMOPFL*>(new CMOPFL_Recall)
                                                         : new CMOPFL_Monitor;
        pFile->SetSubDeviceType(subDevice);
        m_files->InsertChild(pFile, -1, FALSE);
        auto* pPerson = new CMOPFL_MoPerson;
        pFile->InsertChild(pPerson, -1, FALSE);
        pPerson->m_fWeight = 72.5f;
        auto* pList = new CMOPFL_AnalyseModules;
        pPerson->InsertChild(pList, -1, FALSE);
        m_pModule = new CMOPFL_AnalyseModule;
        m_pModule->m_strModuleName = "Force per stroke";
        m_pModule->m_strModuleType = "AN_FRCPERSTR";
        pList->InsertChild(m_pModule, -1, FALSE);
        auto* pMember = new CScriptedPAM;
        m_pModule->SetParameter(pMember);
        pMember->SetAnalyseModule(m_pModule);
        CMOII_AM info(1, 0);
        pMember->Init(&info);
        pMember->SetWindowType(-1, nWindowType);
        return pMember;
    }

    std::unique_ptr<CMOPFL_MonitorFiles> m_files;
    CMOPFL_AnalyseModule* m_pModule = nullptr;
};

TEST_F(PAMProtocolTest, CommitsKeepTheExtremesWithTheirFirstStrokeAndTheAverageOfTheFiniteValues)
{
    CScriptedPAM* pMember = MakeMember(WNDTYPE_PFL_RECALL);
    // The second 7.0 does not move the maximum from stroke 2: only a greater value replaces it.
    // The average is (5 + 7 + 7) / 3 = 19 / 3.
    for (const double v : {5.0, 7.0, 7.0})
        pMember->Commit(v);
    EXPECT_EQ(pMember->GetValue(AMV_MAXIMUM), 7.0);
    EXPECT_EQ(pMember->GetMaximumStroke(), 2);
    EXPECT_EQ(pMember->GetValue(AMV_MINIMUM), 5.0);
    EXPECT_EQ(pMember->GetMinimumStroke(), 1);
    EXPECT_DOUBLE_EQ(pMember->GetValue(AMV_AVERAGE), 19.0 / 3.0);
    EXPECT_EQ(pMember->GetValue(AMV_LAST_STORED), 7.0);
    EXPECT_EQ(m_pModule->GetValueCount(), 3);

    // A first stroke without a value: nothing to average, no extreme yet.
    pMember->Reset();
    pMember->Commit(AMNoValue());
    EXPECT_EQ(pMember->GetFiniteCount(), 0);
    EXPECT_TRUE(std::isnan(pMember->GetValue(AMV_AVERAGE)));
    EXPECT_TRUE(std::isnan(pMember->GetValue(AMV_MAXIMUM)));
    EXPECT_EQ(pMember->GetMaximumStroke(), -1);
    EXPECT_EQ(pMember->GetMinimumStroke(), -1);
    // The stroke without a value still takes number 1, so 4.0 arrives as stroke 2 and becomes both
    // extremes, while the average divides by the one finite value.
    pMember->Commit(4.0);
    EXPECT_EQ(pMember->GetValue(AMV_MAXIMUM), 4.0);
    EXPECT_EQ(pMember->GetMaximumStroke(), 2);
    EXPECT_EQ(pMember->GetValue(AMV_MINIMUM), 4.0);
    EXPECT_EQ(pMember->GetMinimumStroke(), 2);
    EXPECT_EQ(pMember->GetValue(AMV_AVERAGE), 4.0);
    // An infinite value is no value either.
    pMember->Commit(INFINITY);
    EXPECT_EQ(pMember->GetValue(AMV_AVERAGE), 4.0);
    EXPECT_EQ(pMember->GetValue(AMV_MAXIMUM), 4.0);
    EXPECT_EQ(pMember->GetFiniteCount(), 1);
    // NaN, 4.0 and infinity are all stored, so the list stays at one entry per stroke.
    EXPECT_EQ(m_pModule->GetValueCount(), 3);
}

TEST_F(PAMProtocolTest, TheBindingTakesTheTimeStepOfTheWindowTypeAndTheSpeed)
{
    struct Case {
        ULONGLONG windowType;
        int speed;
        int stepFactor;
        double timeStep;
    };
    // Recall multiplies a base sample of 0.005 s by the step factor: speed 1 gives 5 × 0.005 =
    // 0.025 s. Speed 7 ends up with factor 1, like speed 0.
    const Case cases[] = {
        {WNDTYPE_PFL_RECALL, 0, 1, 0.005}, {WNDTYPE_PFL_RECALL, 1, 5, 0.025}, {WNDTYPE_PFL_RECALL, 2, 10, 0.05},
        {WNDTYPE_PFL_RECALL, 7, 1, 0.005},
        // Live records carry two base samples, whatever the speed.
        {WNDTYPE_PFL_MONITOR, 2, 1, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.windowType << " speed " << c.speed);
        // Has to precede BindInputs, which turns the speed into the step factor.
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", c.speed);
        CScriptedPAM* pMember = MakeMember(c.windowType);
        pMember->BindInputs(nullptr);
        EXPECT_EQ(pMember->GetStepFactor(), c.stepFactor);
        EXPECT_DOUBLE_EQ(pMember->GetTimeStep(), c.timeStep);
        EXPECT_EQ(pMember->GetSubDeviceId(), 3);
        EXPECT_NE(pMember->GetFile(), nullptr);
        EXPECT_NE(pMember->GetPerson(), nullptr);
        if (c.speed == 1 && c.windowType == WNDTYPE_PFL_RECALL) {
            EXPECT_DOUBLE_EQ(pMember->StrokeDuration(40), 1.0);
        }
        // The module list keeps what the last parameter bound.
        auto* pList = dynamic_cast<CMOPFL_AnalyseModules*>(m_pModule->GetParent());
        pList->BindModules();
        // The list's figure leaves the step factor out: at recall speed 2 the member steps by 0.05
        // s, but the list holds 0.005 s.
        EXPECT_DOUBLE_EQ(pList->GetSampleSeconds(), c.windowType == WNDTYPE_PFL_MONITOR ? 0.01 : 0.005);
    }
    // The force margin of the shipped bike, and the rider's weight.
    CScriptedPAM* pMember = MakeMember(WNDTYPE_PFL_RECALL);
    pMember->BindInputs(nullptr);
    EXPECT_EQ(pMember->LoadForceMargin(), 10.0);
    EXPECT_EQ(pMember->ReadBodyWeight(), 72.5);
    // A stored file without a weight says -1: no weight, not a negative one.
    for (const float weight : {-1.0f, 0.0f}) {
        // Changed without binding again, so the weight must be read from the person at each call
        // and not kept from the binding.
        dynamic_cast<CMOPerson*>(pMember->GetPerson())->m_fWeight = weight;
        EXPECT_TRUE(std::isnan(pMember->ReadBodyWeight())) << weight;
    }
}

TEST_F(PAMProtocolTest, ACommitFollowsTheDetectorOfTheMode)
{
    CScriptedPAM* pMember = MakeMember(WNDTYPE_PFL_RECALL);
    CTestAnalyseHelper helper;
    pMember->BindContext(&helper);
    struct Case {
        int timeMode;
        int flags;
        bool commits;
    };
    // Mode 0 commits on the stroke end alone, mode 1 on the time tick alone. Both flags in one
    // sample still make a single commit in mode 1.
    const Case cases[] = {
        {0, PERIODE_END, true},        {0, PERIODE_FIRST_END, false}, {0, PERIODE_MIDDLE, false},
        {0, PERIODE_TIME_TICK, false}, {1, PERIODE_TIME_TICK, true},  {1, PERIODE_END, false},
        {1, PERIODE_TIME_FIRST, false}, {1, PERIODE_END | PERIODE_TIME_TICK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "time mode " << c.timeMode << " flags " << c.flags);
        helper.SetTimeMode(c.timeMode);
        helper.SetDetectorFlags(c.flags);
        // The cases share one module whose list keeps growing, so only the difference tells
        // whether this step stored a value.
        const int nBefore = m_pModule->GetValueCount();
        pMember->Step();
        EXPECT_EQ(m_pModule->GetValueCount() - nBefore, c.commits ? 1 : 0);
    }
}

TEST(PAMRulesTest, SpeedAndEnergyOfAPower)
{
    EXPECT_NEAR(PAMRules::BikeSpeed(100.0), 5.2252 * std::pow(100.0, 0.3695), 1e-9);
    // Zero power gives no energy at all: the constant 219 of the formula below is not added then.
    EXPECT_DOUBLE_EQ(PAMRules::EnergyKcal(0.0, 3600.0), 0.0);
    EXPECT_NEAR(PAMRules::EnergyKcal(100.0, 3600.0), 4.0 * 100.0 / 1.1639 + 219.0, 1e-9);
    // The expected value is 2π × 170 / 1000, so the argument is a radius in thousandths of the
    // result's unit.
    EXPECT_NEAR(PAMRules::Circumference(170.0), 1.0681415, 1e-6);
    EXPECT_TRUE(PAMRules::IsValidStrokeDuration(0.25));
    EXPECT_TRUE(PAMRules::IsValidStrokeDuration(2.0));
    EXPECT_FALSE(PAMRules::IsValidStrokeDuration(2.0001));
    // A force equal to the margin counts, as a duration equal to the 2.0 s limit does; NaN does
    // not count.
    EXPECT_TRUE(PAMRules::CountsAsForce(10.0, 10.0));
    EXPECT_FALSE(PAMRules::CountsAsForce(NAN, 10.0));
}

} // namespace

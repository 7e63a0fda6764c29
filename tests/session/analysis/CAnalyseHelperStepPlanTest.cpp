// What the analysis step walks is taken from the module lists once, when
// the helper is bound: the members whose Step has nothing to do without a
// detector flag are left out on the other samples, and modules made again
// while a rider is monitored are the ones stepped from then on.

#include "tests/session/analysis/AnalyseRideFixture.h"

#include "session/analysis/CMOAM.h"

#include <bit>
#include <cstdint>

namespace {

// A copy of a module and its parameter outside every module list, bound
// to the helper as the lists' modules are: the helper never steps it.
struct Twin {
    CMOPFL_AnalyseModule* pOriginal = nullptr;
    CMOPFL_AnalyseModule* pCopy = nullptr;
    CMOAM* pParameter = nullptr;
};

std::vector<Twin> TwinsOfNarrowedMembers(const CMOPFL* pFile, CAnalyseHelper& helper)
{
    std::vector<Twin> twins;
    for (CMOPFL_AnalyseModule* pModule : ModulesOf(pFile)) {
        const auto* pParameter = dynamic_cast<const CMOAM*>(pModule->GetParameter());
        if (pParameter == nullptr || pParameter->GetStepFlags() == -1)
            continue;
        Twin twin;
        twin.pOriginal = pModule;
        twin.pCopy = new CMOPFL_AnalyseModule;
        twin.pCopy->CopyValues(pModule);
        // Under the rider, where binding finds the file and the person.
        pModule->GetParent()->GetParent()->InsertChild(twin.pCopy, -1, FALSE);
        twin.pParameter = dynamic_cast<CMOAM*>(twin.pCopy->GetParameter());
        twin.pParameter->BindContext(&helper);
        twin.pCopy->Reset();
        twin.pCopy->BindInputs(0);
        twin.pCopy->LoadDeviceConstant();
        twins.push_back(twin);
    }
    return twins;
}

// The modules whose values differ, bit for bit, from their twin's.
std::vector<std::string> DifferingTwins(const std::vector<Twin>& twins)
{
    std::vector<std::string> keys;
    for (const Twin& twin : twins) {
        const CMODoubleArray& a = twin.pOriginal->GetValues();
        const CMODoubleArray& b = twin.pCopy->GetValues();
        bool bSame = a.GetSize() == b.GetSize() && a.GetSize() > 0;
        for (INT_PTR i = 0; bSame && i < a.GetSize(); ++i)
            bSame = std::bit_cast<std::uint64_t>(a[i]) == std::bit_cast<std::uint64_t>(b[i]);
        if (!bSame)
            keys.push_back(twin.pOriginal->m_strModuleType.str());
    }
    return keys;
}

// Every module row of model A, not only those the window shows.
void LoadEveryModuleRow(CMOPFL* pFile)
{
    pFile->SetLoadAllAMs(1);
    for (CMOPFL_Person* pPerson : ChildrenOf<CMOPFL_Person>(pFile))
        for (CMOPFL_AnalyseModules* pList : ChildrenOf<CMOPFL_AnalyseModules>(pPerson))
            pList->CreateModules(1);
}

} // namespace

// Each member that declares it needs a flag gives, left out on the
// samples without one, the values of its twin stepped on every sample:
// live by stroke, and from the stored file by stroke and by time window.
TEST_F(AnalyseHelperTest, AMemberLeftOutWithoutItsFlagsGivesTheValuesOfOneSteppedEverySample)
{
    struct Row {
        bool bLive;
        int nAnalysisType;
        int nSpeed;
    };
    for (const Row& row : {Row{true, 1, 0}, Row{false, 1, 0}, Row{false, 0, 0}, Row{false, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << (row.bLive ? "live" : "stored") << ", type " << row.nAnalysisType
                                        << ", speed " << row.nSpeed);
        SetSetting("Setup_Analysis_Speed", row.nSpeed);
        CMOPFL* pFile = row.bLive ? static_cast<CMOPFL*>(OpenMonitor()) : OpenRecall();
        LoadEveryModuleRow(pFile);
        ASSERT_EQ(ModulesOf(pFile).size(), 57u);
        CAnalyseHelper& helper = Prepare(pFile, row.nAnalysisType, 1, pFile->GetPeriodeSearchType());
        ASSERT_EQ(helper.IsTimeMode(), row.nAnalysisType == 0);
        const std::vector<Twin> twins = TwinsOfNarrowedMembers(pFile, helper);
        // The placeholders, the stroke number, the heart rates and the
        // members that compute nothing on model A.
        EXPECT_GE(twins.size(), 14u);

        const int nStep = row.bLive ? 2 : row.nSpeed == 1 ? 5 : 1;
        int nCommits = 0;
        for (int n = row.bLive ? 1 : 0; n < kRideSamples; n += nStep) {
            WriteSample(n);
            int nGroups = 0, nSubGroups = 0;
            const int nFlags = helper.AnalyseSample(row.bLive ? -1 : n, &helper.GetPeriodes(), &nGroups, &nSubGroups,
                                                    n + nStep >= kRideSamples);
            nCommits += (nFlags & (helper.IsTimeMode() ? PERIODE_TIME_TICK : PERIODE_END)) != 0 ? 1 : 0;
            // One sub-group: every module of the step saw these flags.
            for (const Twin& twin : twins)
                twin.pParameter->Step();
        }
        EXPECT_GT(nCommits, 50);
        EXPECT_EQ(DifferingTwins(twins), std::vector<std::string>{});
        m_helper.reset();
        m_monitor.reset();
        m_recall.reset();
    }
}

// A configuration change makes the list's modules again while the rider
// rides on: once bound to the helper, the new modules are the ones that
// commit.
TEST_F(AnalyseHelperTest, ModulesMadeAgainWhileMonitoringAreTheOnesStepped)
{
    CMOPFL_Monitor* pMonitor = OpenMonitor();
    CAnalyseHelper& helper = Prepare(pMonitor, 255, -1, pMonitor->GetPeriodeSearchType());
    const size_t nModules = ModulesOf(pMonitor).size();
    ASSERT_GT(nModules, 40u);
    auto ride = [&](int nFirstRecord, int nRecords) {
        int nEnds = 0;
        for (int r = nFirstRecord; r < nFirstRecord + nRecords; ++r) {
            WriteSample(2 * r + 1);
            int nGroups = 0, nSubGroups = 0;
            nEnds += (helper.AnalyseSample(-1, &helper.GetPeriodes(), &nGroups, &nSubGroups, FALSE) & PERIODE_END) != 0
                         ? 1
                         : 0;
        }
        return nEnds;
    };
    ASSERT_GT(ride(0, 3000), 40);

    CMOPFL_AnalyseModules* pList = ChildrenOf<CMOPFL_AnalyseModules>(ChildrenOf<CMOPFL_Person>(pMonitor).at(0)).at(0);
    pList->CreateModules(1);
    for (CMOPFL_AnalyseModule* pModule : ModulesOf(pMonitor))
        dynamic_cast<CMOAM*>(pModule->GetParameter())->BindContext(&helper);
    pList->ResetModules();
    pList->BindModules();

    const int nEnds = ride(3000, 3000);
    ASSERT_GT(nEnds, 40);
    EXPECT_EQ(ModulesOf(pMonitor).size(), nModules);
    EXPECT_EQ(ModulesWithOtherCounts(pMonitor, nEnds), std::vector<std::string>{});
}

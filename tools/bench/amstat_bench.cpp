// Timings of the statistics page on a recorded hour in the real main
// frame on the headless display, run by hand:
//   morvex_amstat_bench
//
// The hour of the monitor road is opened and analysed as the program opens
// it; its power module gets five zones over the range of its strokes and
// is chosen as the statistics panel chooses it. Each switch is the page
// command from the signals page to the statistics page, or back, until
// the program is idle with the page, its bars and the pane painted (aim
// below 50 ms each). The median of its runs, with the slowest beside it.

#include "config/CMOMVX_ZonesFamilies.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "tests/app/PersonFileFrameFixture.h"
#include "tests/support/RecordedRideHour.h"
#include "views/pages/amstat/CPFL_View_AMStat_Recall.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void Report(const char* name, std::vector<double> runs, double dAim)
{
    std::sort(runs.begin(), runs.end());
    const double dMedian = runs[runs.size() / 2];
    std::printf("%-34s median %8.2f ms  slowest %8.2f ms  runs %3zu  aim < %g ms%s\n", name, dMedian, runs.back(),
                runs.size(), dAim, dMedian >= dAim ? "  MISSED" : "");
}

class AMStatBench : public PersonFileFrameTest {
protected:
    void SetUp() override
    {
        PersonFileFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto& [name, pClass] : PersonFileStandIns())
            if (CRuntimeClass::FromName(name.c_str()) != nullptr)
                missing.insert(name);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 1);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", 0);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_OnOff", 1);
    }
    void Idle()
    {
        Pump();
        m_app->OnIdle(0);
        Pump();
    }
    double Switch(UINT nCommand)
    {
        const Clock::time_point start = Clock::now();
        MainFrame()->SendMessage(WM_COMMAND, nCommand, 0);
        Idle();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    static CMOPFL_AnalyseModule* PowerModule(CMOPFL* pFile)
    {
        const CMOID listId(CMOPFL_AnalyseModules::TypeId, 0);
        for (CMorvexObj* pList = pFile->NextDescendant(&listId, -1, nullptr); pList != nullptr;
             pList = pFile->NextDescendant(&listId, -1, pList))
            for (int i = 0; i < pList->GetChildCount(); ++i)
                if (auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pList->ChildAt(i)))
                    if (pModule->m_strModuleType == "AN_POWPERSTR (CIRCLE)")
                        return pModule;
        return nullptr;
    }
};

TEST_F(AMStatBench, SwitchingBetweenTheSignalsAndTheStatisticsPage)
{
    const CString strHour = testsupport::RecordRideHour("StatBench.pdb");
    ASSERT_NE(OpenFile(RecallTemplate(), strHour), nullptr);
    BroadcastUpdate(FALSE, -1, -1, UPD_FILE_OPENED, 1);
    Idle();
    auto* pFrame = dynamic_cast<CPFL_CldFrm*>(MainFrame()->MDIGetActive());
    ASSERT_NE(pFrame, nullptr);
    MainFrame()->MDIMaximize(pFrame);
    Idle();
    auto* pPage = dynamic_cast<CPFL_View_AMStat_Recall*>(pFrame->GetAMStatView());
    ASSERT_NE(pPage, nullptr);
    CMOPFL_AnalyseModule* pModule = PowerModule(pPage->m_pFileObject);
    ASSERT_NE(pModule, nullptr);
    ASSERT_GT(pModule->GetValueCount(), 5000);
    auto* pZones = new CMOMVX_Zones;
    pZones->SetRangeX(600.0, 750.0);
    for (int z = 0; z < 5; ++z) {
        auto* pZone = new CMOMVX_Zone;
        pZone->SetBounds(z / 5.0, (z + 1) / 5.0);
        pZone->SetColor(RGB(40 * z, 200 - 30 * z, 60));
        pZones->InsertChild(pZone, -1, FALSE);
    }
    pModule->SetZones(pZones);
    pPage->SetCurrentModule(pModule);
    BroadcastUpdate(FALSE, -1, -1, UPD_AMSTAT_CHANGED, 1);
    Idle();

    std::vector<double> toStatistics, toSignals;
    for (int i = 0; i < 20; ++i) {
        toStatistics.push_back(Switch(2831));
        ASSERT_EQ(pFrame->GetShownPageId(), 4u);
        ASSERT_NE(pPage->GetUsableZones(), nullptr);
        toSignals.push_back(Switch(2828));
        ASSERT_EQ(pFrame->GetShownPageId(), 1u);
    }
    Report("signals -> statistics page", toStatistics, 50);
    Report("statistics -> signals page", toSignals, 50);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Timings of the analysis side pane, run by hand:
//   morvex_analysis_pane_bench [--benchmark_filter=...]
//
// One hour of the scripted ride is recorded through the live road, saved
// and opened again as a stored file with every model-A module row loaded
// (LoadAllAMs), in a recall document whose recalled signals page is the
// pane's active page; the pane makes its entry as on a ready page.
//
// Whole hour: the pane's forced reload (code 100) runs the analysis over
// the session's whole interval in stroke mode and fills the summary and
// the periods sheet; aim below 1 s.
// Ten minutes: the page changes to one of two ten-minute intervals and
// code 404 has the pane run and refill for it; aim below 300 ms.

#include "db/CMOTable.h"
#include "device/CCommunicationZentRova.h"
#include "db/CMPA_ParametersSet.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMOInitInfo.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/analysis/CAnalyseHelper.h"
#include "tests/support/MonitorViewStandIn.h"
#include "tools/bench/RecalledPagesBench.h"
#include "tools/bikesim/ModelABikeSim.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr int R = CMOPFL_SignalContainer::BaseRate;
constexpr int kHourSamples = 3600 * R;
constexpr int kRecordsPerSecond = 100;
constexpr int kForceOffset = 40;
constexpr double kCrankLengthMm = 175.0;

// The hour of the scripted ride recorded through the model-A live road
// (as the road bench records it), with two ten-minute intervals after the
// whole one; answers its path.
CString RecordHour()
{
    const CString path = benchsetup::NewPersonalFile("ZENTROVA_Bench_Pane.pdb");
    CMOPFL_MonitorFiles list;
    CMOPFL_Monitor* pFile = benchsetup::OpenMonitorFile(list, path, FALSE);
    CCommunicationZentRova communication;
    communication.m_channelOffsets[1] = kForceOffset;
    CAnalyseHelper helper;
    testsupport::CMonitorViewStandIn view;
    view.Start(pFile, &helper, &communication, kCrankLengthMm, benchsetup::kRideStart, kHourSamples);
    const bikesim::Ride ride({{300, 90, 600, 120}, {60, 100, 600, 120}});
    const std::string bytes =
        bikesim::EncodeLiveMessages(ride, kRecordsPerSecond, kForceOffset, 0, 3600 * kRecordsPerSecond);
    DWORD dwState = 0;
    for (const char c : bytes) {
        CommPacketSlot* pSlot = communication.CurrentSlot();
        if (communication.ParseByte(static_cast<BYTE>(c), pSlot->words, pSlot->records, &dwState) != 1)
            continue;
        if (communication.ProcessMessage(pSlot, pSlot->words[0] & 0x7F) != 0 &&
            pSlot->words[2] == COMMMSG_LIVE_SAMPLES)
            view.ProcessLiveRecord(*pSlot->Record(0));
        communication.AdvanceRing();
    }
    view.Stop();
    CMorvexObjArray containers;
    pFile->CollectLastSessionContainers(containers, nullptr);
    auto* pSession = containers.GetSize() > 0 ? dynamic_cast<CMOPFL_Session*>(containers[0]->GetParent()) : nullptr;
    if (pSession == nullptr)
        return path;
    for (int i = 0; i < 2; ++i) {
        auto* pInterval = dynamic_cast<CMOPFL_Interval*>(CreateObjectByTypeId(CMOPFL_Interval::TypeId));
        CMOII_PFL_Interval info(pSession->GetMaxIntervalId() + 1, pSession->GetMaxIntervalSort() + 1);
        pInterval->Init(&info);
        pInterval->m_nSessionID = pSession->m_nID;
        pInterval->SetName(i == 0 ? "Ten" : "Ten more");
        pInterval->m_nStartSample = (10 + 20 * i) * 60 * R;
        pInterval->m_nEndSample = (20 + 20 * i) * 60 * R;
        pSession->GetIntervals()->InsertChild(pInterval, -1, TRUE);
    }
    pFile->SetModified(TRUE, TRUE, FALSE);
    pFile->Save();
    return path;
}

struct PaneSetup {
    PaneSetup()
    {
        benchsetup::AnalyseByStroke();
        pages.Open(RecordHour(), "AnalysisPaneBenchParent", kWidth, kHeight, CRect(0, 0, kWidth, kHeight / 2),
                   CRect(0, kHeight / 2, kWidth, kHeight));
        pSession = pages.pSession;
        for (int i = 0; i < 3; ++i)
            intervals[i] = pages.Interval(i);
        pPage = pages.signals;
        pane = pages.pane;
        user::PumpMessagesUntilIdle();
    }

    benchsetup::RecalledPages pages;
    CMOPFL_Session* pSession = nullptr;
    CMOPFL_Interval* intervals[3] = {nullptr, nullptr, nullptr};
    CPFL_View_Signals_Recall* pPage = nullptr;
    benchsetup::CBenchPane* pane = nullptr;
};

PaneSetup* g_pSetup = nullptr;

int PeriodRows(CAnalysisBarView& pane)
{
    CGrid_PFL_Analysis* pGrid = pane.GetCurrentGrid();
    if (pGrid == nullptr)
        return -1;
    const int nSheet = pGrid->GetSheetNumber();
    pGrid->SetSheetNumber(1, FALSE);
    const int nRows = static_cast<int>(pGrid->GetNumberRows());
    pGrid->SetSheetNumber(nSheet, FALSE);
    return nRows;
}

void BM_WholeHourFromThePane(benchmark::State& state)
{
    PaneSetup& setup = *g_pSetup;
    if (setup.intervals[0] == nullptr || setup.pane->GetCurrentEntry() == nullptr) {
        state.SkipWithError("no recorded hour in the pane");
        return;
    }
    setup.pPage->SetCurrentInterval(setup.pSession, 0, setup.intervals[0], 0);
    setup.pane->OnBroadcast(UPD_INTERVAL_SELECTED, 1, 0, 0, 0, 0);
    for (auto _ : state)
        setup.pane->OnBroadcast(UPD_ANALYSIS_MODE_CHANGED, 0, 0, 0, 0, 0);
    state.counters["period_rows"] = PeriodRows(*setup.pane);
    state.counters["runs"] = setup.pane->GetRunCount();
}
BENCHMARK(BM_WholeHourFromThePane)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TenMinutesFromThePane(benchmark::State& state)
{
    PaneSetup& setup = *g_pSetup;
    if (setup.intervals[2] == nullptr || setup.pane->GetCurrentEntry() == nullptr) {
        state.SkipWithError("no ten-minute intervals in the pane");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        ++n;
        setup.pPage->SetCurrentInterval(setup.pSession, 0, setup.intervals[1 + n % 2], 1 + n % 2);
        setup.pane->OnBroadcast(UPD_INTERVAL_SELECTED, 1, 0, 0, 0, 0);
        setup.pane->UpdateWindow();
    }
    state.counters["period_rows"] = PeriodRows(*setup.pane);
}
BENCHMARK(BM_TenMinutesFromThePane)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return benchsetup::RunInStagedInstallation(argc, argv, "analysis_pane_bench", [](benchsetup::Tables&) {
        if (GetHeadlessDisplay() == nullptr)
            return 1;
        PaneSetup setup;
        g_pSetup = &setup;
        benchmark::RunSpecifiedBenchmarks();
        g_pSetup = nullptr;
        return 0;
    });
}

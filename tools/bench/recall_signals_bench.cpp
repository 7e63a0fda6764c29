// Timings of the recalled signals page, run by hand:
//   morvex_recall_signals_bench [--benchmark_filter=...]
//
// A one-hour session of model A (the scripted ride's force, the other
// channels a slow wave) is written through the monitor file, saved and
// opened again as a stored file in a recall document; the page shows the
// whole session on a 1920 x 1080 window of the headless display at zoom
// 0.5 s/div with filter 2.
//
// Scroll step: the page moved one division on and painted again (grid,
// the signals, legend, brackets and the cross cursor), aim below 16 ms.

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_SignalContainer.h"
#include "tools/bench/BenchInstallation.h"
#include "tools/bikesim/ModelABikeSim.h"
#include "views/documents/CPFL_Document.h"
#include "views/pages/signals/CPFL_View_Signals_Recall.h"

#include <chrono>
#include <cmath>
#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kHourSamples = 3600 * CMOPFL_SignalContainer::BaseRate;
constexpr int kRecordsPerSecond = 100;
constexpr int kForceOffset = 40;

HWND PlainParent()
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = "RecallSignalsBenchParent";
    RegisterClass(&wc);
    return CreateWindowEx(0, "RecallSignalsBenchParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                          nullptr, nullptr, nullptr, nullptr);
}

CMOPFL_Interval* WholeSession(const CMOPFL* pFile)
{
    const CMOID intervalId(CMOPFL_Interval::TypeId, 0);
    return dynamic_cast<CMOPFL_Interval*>(pFile->FindDescendant(&intervalId));
}

// The hour written into a new file and saved; answers its path.
CString RecordHour()
{
    const CString path = benchsetup::NewPersonalFile("ZENTROVA_Bench_Recall.pdb");
    CMOPFL_MonitorFiles list;
    CMOPFL_Monitor* pFile = benchsetup::OpenMonitorFile(list, path);
    pFile->AddMonitorSession(CMOPFL_SignalContainer::BaseRate, benchsetup::kRideStart, "Ride");
    const bikesim::Ride ride({{300, 90, 600, 120}, {60, 100, 600, 120}});
    CMorvexObjArray containers;
    pFile->CollectLastSessionContainers(containers, nullptr);
    for (INT_PTR c = 0; c < containers.GetSize(); ++c) {
        auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(containers[c]);
        if (pContainer == nullptr)
            continue;
        pContainer->m_Samples.SetSize(kHourSamples);
        const bool bForce = pContainer->m_strCDType == "CD_FORCE";
        for (int n = 0; n < kHourSamples; ++n)
            pContainer->m_Samples[n] =
                bForce ? static_cast<short>(ride.SampleAt(n / 2, kRecordsPerSecond, kForceOffset).force)
                       : static_cast<short>(100.0 + 80.0 * std::sin(n / 400.0 + static_cast<double>(c)));
    }
    if (CMOPFL_Interval* pWhole = WholeSession(pFile)) {
        int nEnd = kHourSamples;
        pWhole->SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);
    }
    pFile->SetModified(TRUE, TRUE, FALSE);
    pFile->Save();
    return path;
}

struct RecallPage {
    RecallPage()
    {
        const CString path = RecordHour();
        auto list = std::make_unique<CMOPFL_RecallFiles>();
        pFile = benchsetup::OpenStoredFile(*list, path);
        document.m_bAutoDelete = FALSE;
        document.m_pObjectTree = list.release();
        document.GetAnalyseHelper().SetDocumentFile(pFile);
        hParent = PlainParent();
        pPage = new CPFL_View_Signals_Recall;
        document.AddView(pPage);
        pPage->Create(nullptr, "signals", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight),
                      CWnd::FromHandle(hParent), 1, nullptr);
        pPage->OnInitialUpdate();
        user::PumpMessagesUntilIdle();
        pPage->GetClientRect(&pPage->m_rcPlot);
        CMOPFL_Interval* pWhole = WholeSession(pFile);
        const CMOID sessionId(CMOPFL_Session::TypeId, 0);
        pPage->SetCurrentInterval(dynamic_cast<CMOPFL_Session*>(pFile->FindDescendant(&sessionId)), 0, pWhole, 0);
        pPage->SetZoom(0);
        pPage->SetFilter(2);
        pPage->UpdateScrollRange();
    }
    ~RecallPage()
    {
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
    }

    CPFL_Document_Recall document;
    CMOPFL_Recall* pFile = nullptr;
    HWND hParent = nullptr;
    CPFL_View_Signals_Recall* pPage = nullptr;
};

RecallPage* g_pRecall = nullptr;

void BM_ScrollStep(benchmark::State& state)
{
    CPFL_View_Signals_Recall& page = *g_pRecall->pPage;
    if (page.m_nScrollMax < 10 || page.m_pSession == nullptr) {
        state.SkipWithError("the page does not show the recorded hour");
        return;
    }
    for (auto _ : state) {
        page.m_nScrollPos = page.m_nScrollPos < page.m_nScrollMax ? page.m_nScrollPos + 1 : 0;
        page.Invalidate(TRUE);
        page.UpdateWindow();
    }
    state.counters["scroll_max"] = page.m_nScrollMax;
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsetup::RunInStagedInstallation(argc, argv, "recall_signals_bench", [](benchsetup::Tables&) {
        if (GetHeadlessDisplay() == nullptr)
            return 1;
        RecallPage recall;
        g_pRecall = &recall;
        benchmark::RunSpecifiedBenchmarks();
        g_pRecall = nullptr;
        return 0;
    });
}

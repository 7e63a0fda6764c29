// Timings of the recalled parameter XY-plot page, run by hand:
//   morvex_amxyplot_bench [--benchmark_filter=...]
//
// The hour of the monitor road (about 5 400 strokes) is recorded, opened
// again as a stored file and analysed by the analysis pane's run, which
// fills the per-stroke values. The signals page and the XY-plot page stand
// on one 1600 x 900 window of the headless display, the plot showing the
// first staged plot of the bike, a dot for every stroke.
//
// Switch to the plot: the signals page hidden, the plot page shown, its
// definitions reloaded, laid out and painted; aim below 50 ms. The axis
// bars are the frame's and are not in this window. Amplitude: the plot
// painted again at another amplitude.

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "tests/support/RecordedRideHour.h"
#include "tools/bench/BenchInstallation.h"
#include "views/documents/CPFL_Document.h"
#include "views/pages/amxyplot/CPFL_View_AMXYplot_Recall.h"
#include "views/pages/signals/CPFL_View_Signals_Recall.h"
#include "views/panes/analysis/CAnalysisBarView.h"

#include <memory>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

HWND PlainParent()
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = "AMXYplotBenchParent";
    RegisterClass(&wc);
    return CreateWindowEx(0, "AMXYplotBenchParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                          nullptr, nullptr, nullptr);
}

// The pane with the bench's signals page as its active one.
class CBenchPane : public CAnalysisBarView {
public:
    CPFL_View_Signals* pPage = nullptr;

protected:
    CPFL_View_Signals* ActiveSignalsPage() const override { return pPage; }
};

struct PlotSetup {
    PlotSetup()
    {
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 1);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", 0);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_OnOff", 1);
        const CString path = testsupport::RecordRideHour("ZENTROVA_Bench_XYplot.pdb");
        auto list = std::make_unique<CMOPFL_RecallFiles>();
        pFile = benchsetup::OpenStoredFile(*list, path, TRUE);
        document.m_bAutoDelete = FALSE;
        document.m_pObjectTree = list.release();
        document.GetAnalyseHelper().SetDocumentFile(pFile);
        hParent = PlainParent();
        signals = new CPFL_View_Signals_Recall;
        document.AddView(signals);
        signals->Create(nullptr, "signals", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight - 100),
                        CWnd::FromHandle(hParent), 1, nullptr);
        signals->OnInitialUpdate();
        const CMOID sessionId(CMOPFL_Session::TypeId, 0);
        auto* pSession = dynamic_cast<CMOPFL_Session*>(pFile->FindDescendant(&sessionId));
        auto* pWhole = pSession != nullptr ? dynamic_cast<CMOPFL_Interval*>(pSession->GetIntervals()->ChildAt(0))
                                           : nullptr;
        signals->SetCurrentInterval(pSession, 0, pWhole, 0);
        pane = new CBenchPane;
        pane->pPage = signals;
        pane->Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, CRect(0, kHeight - 100, kWidth, kHeight),
                     CWnd::FromHandle(hParent), 3, nullptr);
        pane->OnBroadcast(UPD_SIGNAL_VIEW_READY, 0, 0, 0, 0, 0);
        // The pane's run over the whole session fills the per-stroke values.
        pane->OnBroadcast(UPD_INTERVAL_SELECTED, 1, 0, 0, 0, 0);
        plot = new CPFL_View_AMXYplot_Recall;
        document.AddView(plot);
        plot->Create(nullptr, "plot", WS_CHILD, CRect(0, 0, kWidth, kHeight - 100), CWnd::FromHandle(hParent), 2,
                     nullptr);
        plot->OnInitialUpdate();
        plot->GetClientRect(&plot->m_rcPlot);
        user::PumpMessagesUntilIdle();
    }
    ~PlotSetup()
    {
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
    }
    // As the frame's page switch and the page's activation do it.
    void ShowPlot()
    {
        signals->ShowWindow(SW_HIDE);
        plot->ShowWindow(SW_SHOW);
        const int nId = plot->GetCurrentPlot() != nullptr ? plot->GetCurrentPlot()->m_nID : -1;
        plot->GetPlots().Load(pFile);
        plot->SetCurrentPlot(nId != -1 ? plot->FindPlot(nId) : plot->GetPlots().GetAt(0));
        plot->LayoutPlot();
        plot->Invalidate(FALSE);
        plot->UpdateWindow();
    }
    void ShowSignals()
    {
        plot->ShowWindow(SW_HIDE);
        signals->ShowWindow(SW_SHOW);
        signals->UpdateScrollRange();
        signals->Invalidate(TRUE);
        signals->UpdateWindow();
    }

    CPFL_Document_Recall document;
    CMOPFL_Recall* pFile = nullptr;
    HWND hParent = nullptr;
    CPFL_View_Signals_Recall* signals = nullptr;
    CPFL_View_AMXYplot_Recall* plot = nullptr;
    CBenchPane* pane = nullptr;
};

PlotSetup* g_pSetup = nullptr;

void BM_SwitchToPlot(benchmark::State& state)
{
    PlotSetup& setup = *g_pSetup;
    for (auto _ : state) {
        state.PauseTiming();
        setup.ShowSignals();
        state.ResumeTiming();
        setup.ShowPlot();
    }
    const CMOAnalyseModule* pX = setup.plot->GetXModule();
    if (pX == nullptr || setup.plot->GetYModule() == nullptr || pX->GetValueCount() < 1000)
        state.SkipWithError("the plot does not show the recorded hour");
    else
        state.counters["strokes"] = pX->GetValueCount();
}
BENCHMARK(BM_SwitchToPlot)->Unit(benchmark::kMillisecond);

void BM_PlotAmplitude(benchmark::State& state)
{
    PlotSetup& setup = *g_pSetup;
    setup.ShowPlot();
    int nIndex = 0;
    for (auto _ : state) {
        nIndex = (nIndex + 1) % 4;
        setup.plot->m_nAmplitudeDivisor = AMXYplotAmplitudeTable[static_cast<size_t>(nIndex)];
        setup.plot->Invalidate(TRUE);
        setup.plot->UpdateWindow();
    }
}
BENCHMARK(BM_PlotAmplitude)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsetup::RunInStagedInstallation(argc, argv, "amxyplot_bench", [](benchsetup::Tables&) {
        if (GetHeadlessDisplay() == nullptr)
            return 1;
        PlotSetup setup;
        g_pSetup = &setup;
        benchmark::RunSpecifiedBenchmarks();
        g_pSetup = nullptr;
        return 0;
    });
}

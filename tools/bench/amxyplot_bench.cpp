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

#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "session/CMOAnalyseModule.h"
#include "tests/support/RecordedRideHour.h"
#include "tools/bench/RecalledPagesBench.h"
#include "views/pages/amxyplot/CPFL_View_AMXYplot_Recall.h"


namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

struct PlotSetup {
    PlotSetup()
    {
        benchsetup::AnalyseByStroke();
        const CString path = testsupport::RecordRideHour("ZENTROVA_Bench_XYplot.pdb");
        pages.Open(path, "AMXYplotBenchParent", kWidth, kHeight, CRect(0, 0, kWidth, kHeight - 100),
                   CRect(0, kHeight - 100, kWidth, kHeight));
        // The pane's run over the whole session fills the per-stroke values.
        pages.pane->OnBroadcast(UPD_INTERVAL_SELECTED, 1, 0, 0, 0, 0);
        plot = new CPFL_View_AMXYplot_Recall;
        pages.document.AddView(plot);
        plot->Create(nullptr, "plot", WS_CHILD, CRect(0, 0, kWidth, kHeight - 100), CWnd::FromHandle(pages.hParent),
                     2, nullptr);
        plot->OnInitialUpdate();
        plot->GetClientRect(&plot->m_rcPlot);
        user::PumpMessagesUntilIdle();
    }
    // As the frame's page switch and the page's activation do it.
    void ShowPlot()
    {
        pages.signals->ShowWindow(SW_HIDE);
        plot->ShowWindow(SW_SHOW);
        const int nId = plot->GetCurrentPlot() != nullptr ? plot->GetCurrentPlot()->m_nID : -1;
        plot->GetPlots().Load(pages.pFile);
        plot->SetCurrentPlot(nId != -1 ? plot->FindPlot(nId) : plot->GetPlots().GetAt(0));
        plot->LayoutPlot();
        plot->Invalidate(FALSE);
        plot->UpdateWindow();
    }
    void ShowSignals()
    {
        plot->ShowWindow(SW_HIDE);
        pages.signals->ShowWindow(SW_SHOW);
        pages.signals->UpdateScrollRange();
        pages.signals->Invalidate(TRUE);
        pages.signals->UpdateWindow();
    }

    benchsetup::RecalledPages pages;
    CPFL_View_AMXYplot_Recall* plot = nullptr;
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

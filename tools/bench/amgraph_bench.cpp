// Timings of the recalled parameter graph page, run by hand:
//   morvex_amgraph_bench [--benchmark_filter=...]
//
// The hour of the monitor road (about 5 400 strokes) is recorded, opened
// again as a stored file and analysed by the analysis pane's run, which
// fills the per-stroke values. The signals page and the graph page stand
// on one 1600 x 900 window of the headless display, the graph showing the
// first staged graph of the bike at 10 pixels per stroke.
//
// Switch to graph: the signals page hidden, the graph page shown, its
// definitions reloaded, laid out and painted; switch to signals the other
// way round; aim below 50 ms each. The axis bars are the frame's and are
// not in this window. Scroll step: the graph one step on and painted
// again, aim below 16 ms.

#include "platform/display/CHeadlessDisplay.h"
#include "tests/support/RecordedRideHour.h"
#include "tools/bench/RecalledPagesBench.h"
#include "views/pages/amgraph/CPFL_View_AMGraph_Recall.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

struct GraphSetup {
    GraphSetup()
    {
        benchsetup::AnalyseByStroke();
        g_pMPA_ParametersSet->SetParameterInt("Setup_AMGraph_Zoom", 0);
        pages.Open(testsupport::RecordRideHour("ZENTROVA_Bench_Graph.pdb"), "AMGraphBenchParent", kWidth, kHeight,
                   CRect(0, 0, kWidth, kHeight - 100), CRect(0, kHeight - 100, kWidth, kHeight));
        pFile = pages.pFile;
        signals = pages.signals;
        // The pane's run over the whole session fills the per-stroke values.
        pages.pane->OnBroadcast(UPD_INTERVAL_SELECTED, 1, 0, 0, 0, 0);
        graph = new CPFL_View_AMGraph_Recall;
        pages.document.AddView(graph);
        graph->Create(nullptr, "graph", WS_CHILD, CRect(0, 0, kWidth, kHeight - 100), CWnd::FromHandle(pages.hParent),
                      2, nullptr);
        graph->OnInitialUpdate();
        graph->GetClientRect(&graph->m_rcPlot);
        user::PumpMessagesUntilIdle();
    }
    // As the frame's page switch and the page's activation do it.
    void ShowGraph()
    {
        signals->ShowWindow(SW_HIDE);
        graph->ShowWindow(SW_SHOW);
        const int nId = graph->GetCurrentGraph() != nullptr ? graph->GetCurrentGraph()->m_nID : -1;
        graph->GetGraphs().Load(pFile);
        graph->SetCurrentGraph(nId != -1 ? graph->FindGraph(nId) : graph->GetGraphs().GetAt(0));
        graph->LayoutGraph();
        graph->UpdateScrollRange();
        graph->Invalidate(FALSE);
        graph->UpdateWindow();
    }
    void ShowSignals()
    {
        graph->ShowWindow(SW_HIDE);
        signals->ShowWindow(SW_SHOW);
        signals->UpdateScrollRange();
        signals->Invalidate(TRUE);
        signals->UpdateWindow();
    }

    benchsetup::RecalledPages pages;
    CMOPFL_Recall* pFile = nullptr;
    CPFL_View_Signals_Recall* signals = nullptr;
    CPFL_View_AMGraph_Recall* graph = nullptr;
};

GraphSetup* g_pSetup = nullptr;

void BM_SwitchToGraph(benchmark::State& state)
{
    GraphSetup& setup = *g_pSetup;
    for (auto _ : state) {
        state.PauseTiming();
        setup.ShowSignals();
        state.ResumeTiming();
        setup.ShowGraph();
    }
    if (setup.graph->GetMaxStrokeCount() < 1000)
        state.SkipWithError("the graph does not show the recorded hour");
    state.counters["strokes"] = setup.graph->GetMaxStrokeCount();
}
BENCHMARK(BM_SwitchToGraph)->Unit(benchmark::kMillisecond);

void BM_SwitchToSignals(benchmark::State& state)
{
    GraphSetup& setup = *g_pSetup;
    for (auto _ : state) {
        state.PauseTiming();
        setup.ShowGraph();
        state.ResumeTiming();
        setup.ShowSignals();
    }
}
BENCHMARK(BM_SwitchToSignals)->Unit(benchmark::kMillisecond);

void BM_GraphScrollStep(benchmark::State& state)
{
    GraphSetup& setup = *g_pSetup;
    setup.ShowGraph();
    CPFL_View_AMGraph_Recall& graph = *setup.graph;
    if (graph.m_nScrollMax < 10) {
        state.SkipWithError("the graph does not scroll over the recorded hour");
        return;
    }
    for (auto _ : state) {
        graph.m_nScrollPos = graph.m_nScrollPos < graph.m_nScrollMax ? graph.m_nScrollPos + 1 : 0;
        graph.Invalidate(TRUE);
        graph.UpdateWindow();
    }
    state.counters["scroll_max"] = graph.m_nScrollMax;
}
BENCHMARK(BM_GraphScrollStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsetup::RunInStagedInstallation(argc, argv, "amgraph_bench", [](benchsetup::Tables&) {
        if (GetHeadlessDisplay() == nullptr)
            return 1;
        GraphSetup setup;
        g_pSetup = &setup;
        benchmark::RunSpecifiedBenchmarks();
        g_pSetup = nullptr;
        return 0;
    });
}

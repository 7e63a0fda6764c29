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

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "tests/support/RecordedRideHour.h"
#include "tools/bench/BenchInstallation.h"
#include "views/documents/CPFL_Document.h"
#include "views/pages/amgraph/CPFL_View_AMGraph_Recall.h"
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
    wc.lpszClassName = "AMGraphBenchParent";
    RegisterClass(&wc);
    return CreateWindowEx(0, "AMGraphBenchParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                          nullptr, nullptr, nullptr);
}

// The pane with the bench's signals page as its active one.
class CBenchPane : public CAnalysisBarView {
public:
    CPFL_View_Signals* pPage = nullptr;

protected:
    CPFL_View_Signals* ActiveSignalsPage() const override { return pPage; }
};

struct GraphSetup {
    GraphSetup()
    {
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 1);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", 0);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_OnOff", 1);
        g_pMPA_ParametersSet->SetParameterInt("Setup_AMGraph_Zoom", 0);
        const CString path = testsupport::RecordRideHour("ZENTROVA_Bench_Graph.pdb");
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
        graph = new CPFL_View_AMGraph_Recall;
        document.AddView(graph);
        graph->Create(nullptr, "graph", WS_CHILD, CRect(0, 0, kWidth, kHeight - 100), CWnd::FromHandle(hParent), 2,
                      nullptr);
        graph->OnInitialUpdate();
        graph->GetClientRect(&graph->m_rcPlot);
        user::PumpMessagesUntilIdle();
    }
    ~GraphSetup()
    {
        user::DestroyAllWindows();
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

    CPFL_Document_Recall document;
    CMOPFL_Recall* pFile = nullptr;
    HWND hParent = nullptr;
    CPFL_View_Signals_Recall* signals = nullptr;
    CPFL_View_AMGraph_Recall* graph = nullptr;
    CBenchPane* pane = nullptr;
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

// Timings of the recalled polar page, run by hand:
//   morvex_polar_bench [--benchmark_filter=...]
//
// The hour of the monitor road (about 5 500 revolutions) is recorded,
// opened again as a stored file and analysed by the analysis pane's run,
// which finds the revolutions. The signals page and the polar page stand on
// one 1600 x 900 window of the headless display, the polar page showing the
// force over every revolution of the session, automatically scaled.
//
// Switch to polar: the signals page hidden, the polar page shown and
// painted; aim below 50 ms. Highlight: one revolution drawn alone through
// the page's period mark, as the analysis table draws it.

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
#include "model/gui/CMyMemDC.h"
#include "platform/afx/CPaintDC.h"
#include "session/CMOPFL_Signals.h"
#include "session/analysis/CPeriodesHelper.h"
#include "views/bars/CPFLBarLinks.h"
#include "views/bars/CPFL_Bar.h"
#include "views/pages/polar/CPFL_View_Polar_Recall.h"
#include "views/pages/signals/CPFL_View_Signals_Recall.h"
#include "views/panes/analysis/CAnalysisBarView.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

HWND PlainParent()
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = "PolarBenchParent";
    RegisterClass(&wc);
    return CreateWindowEx(0, "PolarBenchParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                          nullptr, nullptr, nullptr);
}

// The pane with the bench's signals page as its active one.
class CBenchPane : public CAnalysisBarView {
public:
    CPFL_View_Signals* pPage = nullptr;

protected:
    CPFL_View_Signals* ActiveSignalsPage() const override { return pPage; }
};

// The sessions bar as the page asks it: the recorded session.
class CBenchSessionsBar : public CPFL_Bar, public CSessionsBarLink {
public:
    int GetCurrentSessionIndex() const override { return 0; }
    CMOPFL_Session* GetCurrentSession() const override { return pSession; }
    int GetSessionTabCount() const override { return 1; }
    BOOL HasSelectedSession() const override { return TRUE; }
    void RefillAndSelect(int, INT_PTR) override {}
    BOOL EditSessions(int) override { return FALSE; }
    void CommentSession() override {}
    CMOPFL_Session* pSession = nullptr;
};

struct PolarSetup {
    PolarSetup()
    {
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 1);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", 0);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_OnOff", 1);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Polar_AmplitudeScale", 0);
        const CString path = testsupport::RecordRideHour("ZENTROVA_Bench_Polar.pdb");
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
        sessions.pSession = pSession;
        pane = new CBenchPane;
        pane->pPage = signals;
        pane->Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, CRect(0, kHeight - 100, kWidth, kHeight),
                     CWnd::FromHandle(hParent), 3, nullptr);
        pane->OnBroadcast(UPD_SIGNAL_VIEW_READY, 0, 0, 0, 0, 0);
        // The pane's run over the whole session finds the revolutions.
        pane->OnBroadcast(UPD_INTERVAL_SELECTED, 1, 0, 0, 0, 0);
        polar = new CPFL_View_Polar_Recall;
        document.AddView(polar);
        polar->Create(nullptr, "polar", WS_CHILD, CRect(0, 0, kWidth, kHeight - 100), CWnd::FromHandle(hParent), 2,
                      nullptr);
        polar->OnInitialUpdate();
        polar->m_pSessionsBar = &sessions;
        const CMOID_PFL_Signal forceId("CD_FORCE");
        polar->SetCurrentSignal(dynamic_cast<CMOPFL_Signal*>(pFile->FindDescendant(&forceId)));
        polar->GetClientRect(&polar->m_rcPlot);
        user::PumpMessagesUntilIdle();
    }
    ~PolarSetup()
    {
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
    }
    int Revolutions() const
    {
        int g = 0;
        int sg = 0;
        polar->GetPeriodsKey(g, sg);
        return polar->GetPeriodes() != nullptr ? polar->GetPeriodes()->GetPeriodeCount(g, sg) : 0;
    }
    // As the frame's page switch does it.
    void ShowPolar()
    {
        signals->ShowWindow(SW_HIDE);
        polar->ShowWindow(SW_SHOW);
        polar->Invalidate(FALSE);
        polar->UpdateWindow();
    }
    void ShowSignals()
    {
        polar->ShowWindow(SW_HIDE);
        signals->ShowWindow(SW_SHOW);
        signals->Invalidate(TRUE);
        signals->UpdateWindow();
    }

    CPFL_Document_Recall document;
    CMOPFL_Recall* pFile = nullptr;
    HWND hParent = nullptr;
    CPFL_View_Signals_Recall* signals = nullptr;
    CPFL_View_Polar_Recall* polar = nullptr;
    CBenchPane* pane = nullptr;
    CBenchSessionsBar sessions;
};

PolarSetup* g_pSetup = nullptr;

void BM_SwitchToPolar(benchmark::State& state)
{
    PolarSetup& setup = *g_pSetup;
    if (setup.polar->GetCurrentSignal() == nullptr || setup.Revolutions() < 1000) {
        state.SkipWithError("the polar page does not show the recorded hour");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        setup.ShowSignals();
        state.ResumeTiming();
        setup.ShowPolar();
    }
    state.counters["revolutions"] = setup.Revolutions();
    if (std::getenv("MORVEX_BENCH_SHOT") != nullptr)
        GetHeadlessDisplay()->ScreenshotScreen(std::getenv("MORVEX_BENCH_SHOT"));
}
BENCHMARK(BM_SwitchToPolar)->Unit(benchmark::kMillisecond);

void BM_HighlightRevolution(benchmark::State& state)
{
    PolarSetup& setup = *g_pSetup;
    setup.ShowPolar();
    const int n = setup.Revolutions();
    int p = 0;
    for (auto _ : state) {
        CClientDC dc(setup.polar);
        CMyMemDC mem(&dc, &setup.polar->m_rcPlot);
        setup.polar->DrawOverlay(&mem, 0, 0, p, 0);
        p = n > 0 ? (p + 97) % n : 0;
    }
}
BENCHMARK(BM_HighlightRevolution)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsetup::RunInStagedInstallation(argc, argv, "polar_bench", [](benchsetup::Tables&) {
        if (GetHeadlessDisplay() == nullptr)
            return 1;
        PolarSetup setup;
        g_pSetup = &setup;
        benchmark::RunSpecifiedBenchmarks();
        g_pSetup = nullptr;
        return 0;
    });
}

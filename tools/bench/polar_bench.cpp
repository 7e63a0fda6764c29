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

#include "db/CMPA_ParametersSet.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "tests/support/RecordedRideHour.h"
#include "tests/views/bars/ShownSessionBar.h"
#include "tools/bench/RecalledPagesBench.h"
#include "model/gui/CMyMemDC.h"
#include "platform/afx/CPaintDC.h"
#include "session/CMOPFL_Signals.h"
#include "session/analysis/CPeriodesHelper.h"
#include "views/pages/polar/CPFL_View_Polar_Recall.h"

#include <cstdlib>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

struct PolarSetup {
    PolarSetup()
    {
        benchsetup::AnalyseByStroke();
        g_pMPA_ParametersSet->SetParameterInt("Setup_Polar_AmplitudeScale", 0);
        const CString path = testsupport::RecordRideHour("ZENTROVA_Bench_Polar.pdb");
        pages.Open(path, "PolarBenchParent", kWidth, kHeight, CRect(0, 0, kWidth, kHeight - 100),
                   CRect(0, kHeight - 100, kWidth, kHeight));
        sessions.pSession = pages.pSession;
        // The pane's run over the whole session finds the revolutions.
        pages.pane->OnBroadcast(UPD_INTERVAL_SELECTED, 1, 0, 0, 0, 0);
        polar = new CPFL_View_Polar_Recall;
        pages.document.AddView(polar);
        polar->Create(nullptr, "polar", WS_CHILD, CRect(0, 0, kWidth, kHeight - 100),
                      CWnd::FromHandle(pages.hParent), 2, nullptr);
        polar->OnInitialUpdate();
        polar->m_pSessionsBar = &sessions;
        const CMOID_PFL_Signal forceId("CD_FORCE");
        polar->SetCurrentSignal(dynamic_cast<CMOPFL_Signal*>(pages.pFile->FindDescendant(&forceId)));
        polar->GetClientRect(&polar->m_rcPlot);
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
        pages.signals->ShowWindow(SW_HIDE);
        polar->ShowWindow(SW_SHOW);
        polar->Invalidate(FALSE);
        polar->UpdateWindow();
    }
    void ShowSignals()
    {
        polar->ShowWindow(SW_HIDE);
        pages.signals->ShowWindow(SW_SHOW);
        pages.signals->Invalidate(TRUE);
        pages.signals->UpdateWindow();
    }

    // Before the pages: the polar page, destroyed with them, keeps it.
    CShownSessionBar sessions;
    benchsetup::RecalledPages pages;
    CPFL_View_Polar_Recall* polar = nullptr;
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

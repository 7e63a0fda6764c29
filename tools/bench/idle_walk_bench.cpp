// The idle pass's walk of the real main frame during a ride, run by hand:
//   morvex_idle_walk_bench [--gtest_filter=...]
//
// The program starts as the shell's tests start it (the staged installation,
// the program's own pages and bars); a model-A bike arrives, "Monitor..." on
// a new rider's file, the live signals page shown and monitoring with a
// second of records on it. Then, each the median of its runs with the
// slowest beside it:
// - the walk: WM_IDLEUPDATECMDUI to every permanent descendant of the main
//   frame, as an idle pass sends it;
// - the same walk of a message no window handles (the walk's own cost);
// - a whole idle pass (CWinApp::OnIdle(0));
// - the walk after 64 MB were swept through the caches, as a ride's other
//   work leaves them between two passes (the program's walk is bound by
//   its misses, not its instructions).
//
// Instructions of 200 walks, counted by callgrind between its own marks:
//   valgrind --tool=callgrind --instr-atstart=no morvex_idle_walk_bench
//     --gtest_filter=IdleWalkBench.WalksCounted

#include "app/CMorvexApp.h"
#include "tests/app/LiveRideFixture.h"
#include "tools/bench/CallgrindMarks.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using liveride::kModelA;

// A message of the application's range that no window of ours handles.
constexpr UINT kUnhandled = WM_APP + 0x3F21;

void Report(const char* name, std::vector<double> runs, int nWindows)
{
    std::sort(runs.begin(), runs.end());
    const double dMedian = runs[runs.size() / 2];
    std::printf("%-40s median %8.2f us  slowest %8.2f us  %6.1f ns a window  runs %zu\n", name, dMedian,
                runs.back(), dMedian * 1000.0 / nWindows, runs.size());
}

class IdleWalkBench : public liveride::LiveRideTest {
protected:
    // A ride on the live signals page, a second of it recorded.
    bool Ride()
    {
        CPFL_View_Signals_Monitor* pPage = OpenLiveSignals(kModelA);
        if (pPage == nullptr || !PressF5On(*pPage, *pPage))
            return false;
        Feed(kModelA, 0, kModelA.nChunk);
        if (!testsupport::PumpUntil([&] { return pPage->GetSampleIndex() >= kModelA.nChunk; }))
            return false;
        m_app->OnIdle(0);
        Pump();
        return true;
    }
    void TearDown() override
    {
        m_ui.questionAnswers = {QuestionAnswer::No, QuestionAnswer::No};
        LiveRideTest::TearDown();
    }
    // The descendants of the main frame, and the permanent ones among them.
    static void CountWindows(HWND hWnd, int& nAll, int& nPermanent)
    {
        for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != nullptr;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
            ++nAll;
            nPermanent += CWnd::FromHandlePermanent(hChild) != nullptr ? 1 : 0;
            CountWindows(hChild, nAll, nPermanent);
        }
    }
    static std::vector<double> Runs(int n, const std::function<void()>& run, const std::function<void()>& before = {})
    {
        std::vector<double> runs;
        for (int i = 0; i < n; ++i) {
            if (before)
                before();
            const Clock::time_point start = Clock::now();
            run();
            runs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        return runs;
    }
};

TEST_F(IdleWalkBench, WalksOfTheRidingMainFrame)
{
    ASSERT_TRUE(Ride());
    CWnd* pMain = MainFrame();
    int nAll = 0;
    int nPermanent = 0;
    CountWindows(pMain->m_hWnd, nAll, nPermanent);
    std::printf("descendants of the main frame: %d, permanent %d\n", nAll, nPermanent);
    for (int round = 0; round < 3; ++round) {
        Report("walk of WM_IDLEUPDATECMDUI", Runs(2000, [&] {
                   pMain->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
               }), nAll);
        Report("walk of an unhandled message", Runs(2000, [&] {
                   pMain->SendMessageToDescendants(kUnhandled, 0, 0, TRUE, TRUE);
               }), nAll);
        Report("idle pass (OnIdle(0))", Runs(2000, [&] { m_app->OnIdle(0); }), nAll);
    }
    std::vector<unsigned char> sweep(64u << 20, 1);
    unsigned sum = 0;
    Report("walk of WM_IDLEUPDATECMDUI, caches swept", Runs(200, [&] {
               pMain->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
           }, [&] {
               for (std::size_t i = 0; i < sweep.size(); i += 64)
                   sum += sweep[i]++;
           }), nAll);
    std::printf("(sweep sum %u)\n", sum);
}

TEST_F(IdleWalkBench, WalksCounted)
{
    ASSERT_TRUE(Ride());
    CWnd* pMain = MainFrame();
    pMain->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < 200; ++i)
        pMain->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    CALLGRIND_DUMP_STATS_AT("200 walks of WM_IDLEUPDATECMDUI");
    for (int i = 0; i < 200; ++i)
        pMain->SendMessageToDescendants(kUnhandled, 0, 0, TRUE, TRUE);
    CALLGRIND_DUMP_STATS_AT("200 walks of an unhandled message");
    CALLGRIND_STOP_INSTRUMENTATION;
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

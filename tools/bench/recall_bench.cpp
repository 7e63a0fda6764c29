// Timings of a recorded hour in the real main frame on the headless
// display, run by hand:
//   morvex_recall_bench [--no-plot] [--gtest_filter=...]
//
// The pages get their 3-D plot as the program gives it them (--no-plot
// leaves it out, as before there was one): binding it at the open must
// cost nothing until a 3-D page paints.
//
// The program starts as the shell's tests start it (the staged
// installation in a working folder of its own, the program's own pages,
// bars and properties pane); the hour is the monitor road's recording of
// the scripted ride.
//
// Open: "Open Personal file direct..." (Ctrl+F) with the name typed into
// the dialog, from Enter to the end of the signals page's first paint
// showing the hour, the file load included (aim below 200 ms); beside it
// Enter to the program idle again (the analysis pane's run of the hour,
// which follows the paint, included), the command's check of the file,
// the file's load and the page's full paint, each alone.
// Activate: the other of two open recall frames brought to the front, its
// page reloaded and its bars refreshed and painted (aim below 50 ms).
// Scroll: one division on by the Right key, repainted (aim below 16 ms).
//
// Each figure is the median of its runs, with the slowest beside it.
//
// Instructions of one open (the second: the first warms the caches),
// counted by callgrind between its own start and stop marks, in two parts:
// up to the painted page, and after it until idle:
//   valgrind --tool=callgrind --instr-atstart=no morvex_recall_bench
//     --gtest_filter=RecallBench.OneOpenCounted

#include "db/CDB_PFL.h"
#include "model/CMOMVX_Errors.h"
#include "tests/app/PagePaintWatch.h"
#include "tests/app/InstalledPlotFixture.h"
#include "tools/bench/CallgrindMarks.h"
#include "views/pages/signals/CPFL_View_Signals_Recall.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void Report(const char* name, std::vector<double> runs, double dAim)
{
    std::sort(runs.begin(), runs.end());
    const double dMedian = runs[runs.size() / 2];
    std::printf("%-34s median %8.2f ms  slowest %8.2f ms  runs %3zu", name, dMedian, runs.back(), runs.size());
    if (dAim > 0)
        std::printf("  aim < %g ms%s", dAim, dMedian >= dAim ? "  MISSED" : "");
    std::printf("\n");
}

double Time(const std::function<void()>& fn)
{
    const Clock::time_point start = Clock::now();
    fn();
    return Milliseconds(start, Clock::now());
}

bool g_bPlot = true;

class RecallBench : public InstalledPlotHourTest {
protected:
    bool InstallPlot() const override { return g_bPlot; }
    // Ctrl+F with the name typed; answers the time from Enter to the end
    // of the page's first paint showing the hour (-1 without one), in
    // *pIdle the time until the program is idle again, and the frame
    // opened. whenPainted runs right after that paint.
    double OpenByKeys(const CString& name, CPFL_CldFrm** ppFrame, double* pIdle = nullptr,
                      const std::function<void()>& whenPainted = nullptr)
    {
        Clock::time_point entered;
        std::optional<Clock::time_point> painted;
        *ppFrame = TypeOpen(name, [&entered] { entered = Clock::now(); });
        CPFL_View_Signals_Recall* pPage = Page(*ppFrame);
        if (pPage == nullptr)
            return -1.0;
        {
            CPagePaintWatch watch(pPage->GetSafeHwnd(), [&] {
                if (painted || !Shows(*ppFrame))
                    return;
                painted = Clock::now();
                if (whenPainted)
                    whenPainted();
            });
            IdlePass();
        }
        if (pIdle != nullptr)
            *pIdle = Milliseconds(entered, Clock::now());
        return painted ? Milliseconds(entered, *painted) : -1.0;
    }
    static CPFL_View_Signals_Recall* Page(CPFL_CldFrm* pFrame)
    {
        return pFrame != nullptr ? dynamic_cast<CPFL_View_Signals_Recall*>(pFrame->GetSignalsView()) : nullptr;
    }
    static bool Shows(CPFL_CldFrm* pFrame)
    {
        CPFL_View_Signals_Recall* pPage = Page(pFrame);
        return pPage != nullptr && pPage->m_pInterval != nullptr &&
               pPage->m_pInterval->m_nEndSample == testsupport::kHourSamples;
    }
    void Close(CPFL_CldFrm* pFrame)
    {
        ::SendMessage(pFrame->GetSafeHwnd(), WM_CLOSE, 0, 0);
        Pump();
    }
};

TEST_F(RecallBench, OpenActivateAndScroll)
{
    // The first close gives the file its rider's standard name: the later
    // opens find it under that.
    const CString strRecorded = testsupport::RecordRideHour("HourA.pdb");
    const CString strHour = testsupport::StandardPathOf(strRecorded);
    const CString strOther = testsupport::RecordRideHour("HourB.pdb", {}, "Dal");

    // Open, five times; the load and the paint alone beside it.
    std::vector<double> opens, idles, checks, loads, paints;
    for (int i = 0; i < 5; ++i) {
        CPFL_CldFrm* pFrame = nullptr;
        double dIdle = 0;
        const double dOpen = OpenByKeys(AfxPathFileName(i == 0 ? strRecorded : strHour), &pFrame, &dIdle);
        ASSERT_GE(dOpen, 0.0);
        ASSERT_TRUE(Shows(pFrame));
        opens.push_back(dOpen);
        idles.push_back(dIdle);
        CPFL_View_Signals_Recall* pPage = Page(pFrame);
        paints.push_back(Time([pPage] { pPage->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }));
        Close(pFrame);
        // The open command checks the file before its document loads it.
        checks.push_back(Time([&strHour] {
            CDB_PFL file(strHour, FALSE);
            file.CheckFile(TRUE, TRUE);
        }));
        if (g_pMOMVX_Errors != nullptr)
            g_pMOMVX_Errors->RemoveAll();
        loads.push_back(Time([&strHour] {
            CMOPFL_RecallFiles list;
            testsupport::OpenModelAStoredFile(list, strHour);
        }));
    }
    Report("open: Enter to the painted page", opens, 200);
    Report("open: Enter to idle, pane filled", idles, 0);
    Report("open: the file's check alone", checks, 0);
    Report("open: the file's load alone", loads, 0);
    Report("open: the page's paint alone", paints, 0);

    // Two frames; each activation brings the other to the front.
    CPFL_CldFrm* pFirst = nullptr;
    CPFL_CldFrm* pSecond = nullptr;
    ASSERT_GE(OpenByKeys(AfxPathFileName(strHour), &pFirst), 0.0);
    // The second by the app's own opening (a second "Open Personal file
    // direct..." beside an open recall frame makes no frame yet).
    ASSERT_NE(OpenFile(RecallTemplate(), strOther), nullptr);
    Idle();
    pSecond = dynamic_cast<CPFL_CldFrm*>(MainFrame()->MDIGetActive());
    ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr && pFirst != pSecond);
    std::vector<double> activations;
    for (int i = 0; i < 20; ++i) {
        CPFL_CldFrm* pOther = i % 2 == 0 ? pFirst : pSecond;
        activations.push_back(Time([this, pOther] {
            MainFrame()->MDIActivate(pOther);
            Idle();
        }));
        ASSERT_EQ(MainFrame()->MDIGetActive(), pOther);
    }
    Report("activate the other recall frame", activations, 50);

    // Scroll steps on the front frame's page.
    CPFL_View_Signals_Recall* pPage = Page(dynamic_cast<CPFL_CldFrm*>(MainFrame()->MDIGetActive()));
    ASSERT_NE(pPage, nullptr);
    pPage->SetFocus();
    Idle();
    std::vector<double> steps;
    for (int i = 0; i < 60; ++i) {
        const int nBefore = pPage->m_nScrollPos;
        steps.push_back(Time([this] {
            CHeadlessDisplay::PressKey(VK_RIGHT);
            Idle();
        }));
        ASSERT_EQ(pPage->m_nScrollPos, nBefore + 1);
    }
    Report("one scroll step repainted", steps, 16);
}

TEST_F(RecallBench, OneOpenCounted)
{
    const CString strRecorded = testsupport::RecordRideHour("HourA.pdb");
    const CString strHour = AfxPathFileName(testsupport::StandardPathOf(strRecorded));
    CPFL_CldFrm* pFrame = nullptr;
    ASSERT_GE(OpenByKeys(AfxPathFileName(strRecorded), &pFrame), 0.0);
    Close(pFrame);
    CALLGRIND_START_INSTRUMENTATION;
    const double dOpen =
        OpenByKeys(strHour, &pFrame, nullptr, [] { CALLGRIND_DUMP_STATS_AT("open: to the painted page"); });
    CALLGRIND_DUMP_STATS_AT("open: after the painted page, until idle");
    CALLGRIND_STOP_INSTRUMENTATION;
    ASSERT_GE(dOpen, 0.0);
    ASSERT_TRUE(Shows(pFrame));
    Close(pFrame);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--no-plot")
            g_bPlot = false;
    return RUN_ALL_TESTS();
}

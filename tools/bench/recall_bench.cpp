// Timings of a recorded hour in the real main frame on the headless
// display, run by hand:
//   morvex_recall_bench [--gtest_filter=...]
//
// The program starts as the shell's tests start it (the staged
// installation in a working folder of its own, the program's own pages,
// bars and properties pane); the hour is the monitor road's recording of
// the scripted ride.
//
// Open: "Open Personal file direct..." (Ctrl+F) with the name typed into
// the dialog, from Enter to the first painted signals page, the file load
// included (aim below 200 ms); beside it the command's check of the file,
// the file's load and the page's full paint, each alone.
// Activate: the other of two open recall frames brought to the front, its
// page reloaded and its bars refreshed and painted (aim below 50 ms).
// Scroll: one division on by the Right key, repainted (aim below 16 ms).
//
// Each figure is the median of its runs, with the slowest beside it.
//
// Instructions of one open (the second: the first warms the caches),
// counted by callgrind between its own start and stop marks:
//   valgrind --tool=callgrind --instr-atstart=no morvex_recall_bench
//     --gtest_filter=RecallBench.OneOpenCounted

#include "db/CDB_PFL.h"
#include "model/CMOMVX_Errors.h"
#include "tests/app/RecordedHourFixture.h"
#include "views/pages/signals/CPFL_View_Signals_Recall.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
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

class RecallBench : public RecordedHourTest {
protected:
    // Ctrl+F with the name typed; answers the time from Enter until the
    // program is idle with the page painted, and the frame opened.
    double OpenByKeys(const char* name, CPFL_CldFrm** ppFrame)
    {
        Clock::time_point entered;
        *ppFrame = RecordedHourTest::OpenByKeys(name, [&entered] { entered = Clock::now(); });
        const Clock::time_point idle = Clock::now();
        return m_chooser.done ? Milliseconds(entered, idle) : -1.0;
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
    const CString strHour = testsupport::RecordRideHour("HourA.pdb");
    const CString strOther = testsupport::RecordRideHour("HourB.pdb", {}, "Dal");

    // Open, five times; the load and the paint alone beside it.
    std::vector<double> opens, checks, loads, paints;
    for (int i = 0; i < 5; ++i) {
        CPFL_CldFrm* pFrame = nullptr;
        const double dOpen = OpenByKeys("HourA.pdb", &pFrame);
        ASSERT_GE(dOpen, 0.0);
        ASSERT_TRUE(Shows(pFrame));
        opens.push_back(dOpen);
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
    Report("open: the file's check alone", checks, 0);
    Report("open: the file's load alone", loads, 0);
    Report("open: the page's paint alone", paints, 0);

    // Two frames; each activation brings the other to the front.
    CPFL_CldFrm* pFirst = nullptr;
    CPFL_CldFrm* pSecond = nullptr;
    ASSERT_GE(OpenByKeys("HourA.pdb", &pFirst), 0.0);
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
    testsupport::RecordRideHour("HourA.pdb");
    CPFL_CldFrm* pFrame = nullptr;
    ASSERT_GE(OpenByKeys("HourA.pdb", &pFrame), 0.0);
    Close(pFrame);
    CALLGRIND_START_INSTRUMENTATION;
    const double dOpen = OpenByKeys("HourA.pdb", &pFrame);
    CALLGRIND_STOP_INSTRUMENTATION;
    ASSERT_GE(dOpen, 0.0);
    ASSERT_TRUE(Shows(pFrame));
    Close(pFrame);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The ranges of an XY plot as the recalled XY-plot page computes them
// before each drawing: two keys per axis (force and heart rate against
// both pedals) over the whole-session interval of a one-hour model-A
// session, recorded through the monitor file, saved and opened again as a
// stored file; and the recalled XY-plot page's full paint of the pedal
// force against the left pedal's distance over ten minutes of the scripted
// ride's recorded hour (aim below 50 ms) and over the whole hour. Run by
// hand:
//   morvex_xyplot_bench [--benchmark_filter=...]
// With MORVEX_BENCH_PNG set to a folder each paint's last picture (the
// page's window) is written there, to compare two builds' plots.

#include "controls/chart/plotdefs/CXYplots.h"
#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "views/documents/CPFL_Document.h"
#include "views/pages/xyplot/CPFL_View_XYplot_Recall.h"
#include "model/CMOID.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Sessions.h"
#include "tests/support/RecordedRideHour.h"
#include "tools/bench/BenchInstallation.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kSamples = CMOPFL_SignalContainer::BaseRate * 60 * 60;

template <class T>
T* FirstOf(const CMorvexObj* pNode)
{
    const CMOID id(T::TypeId, 0);
    return pNode != nullptr ? dynamic_cast<T*>(pNode->FindDescendant(&id)) : nullptr;
}

// One hour in every channel, force calibrated by a polynomial with a zero
// offset as the bike's sensor is, the whole-session interval over all of it.
CString RecordOneHour()
{
    const CString path = benchsetup::NewPersonalFile("xyplot.pdb");
    CMOPFL_MonitorFiles list;
    CMOPFL_Monitor* pFile = benchsetup::OpenMonitorFile(list, path);
    pFile->AddMonitorSession(CMOPFL_SignalContainer::BaseRate, benchsetup::kRideStart, "One hour");
    auto* pSession = FirstOf<CMOPFL_Session>(pFile);
    for (int c = 0; c < pSession->GetChildCount(); ++c) {
        auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pSession->ChildAt(c));
        if (pContainer == nullptr)
            continue;
        pContainer->m_Samples.SetSize(kSamples);
        for (int i = 0; i < kSamples; ++i)
            pContainer->m_Samples[i] = static_cast<short>((i * 37 + c * 1000) % 4096 - 500);
        if (pContainer->m_strCDType == "CD_FORCE") {
            pContainer->m_Coefficients.RemoveAll();
            pContainer->m_Coefficients.Add(0.5);
            pContainer->m_Coefficients.Add(0.37);
            pContainer->m_Coefficients.Add(1e-5);
            pContainer->m_nOffset = 12;
        }
    }
    CMOPFL_Interval* pWhole = FirstOf<CMOPFL_Interval>(pSession);
    const int nEnd = kSamples;
    pWhole->SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);
    pFile->Save();
    return path;
}

void BM_XYplotRangesOfTheWholeSession(benchmark::State& state)
{
    const CString path = RecordOneHour();
    CMOPFL_RecallFiles list;
    CMOPFL_Recall* pFile = benchsetup::OpenStoredFile(list, path);
    const CMOPFL_Session* pSession = FirstOf<CMOPFL_Session>(pFile);
    const CMOPFL_Interval* pWhole = FirstOf<CMOPFL_Interval>(pSession);
    if (pSession == nullptr || pWhole == nullptr || pWhole->m_nEndSample != kSamples) {
        state.SkipWithError("the stored file has no session over the hour");
        return;
    }
    CXYplot plot;
    CXYplot::SplitComponentKeys("CD_FORCE,CD_HR", plot.m_XKeys);
    CXYplot::SplitComponentKeys("CD_DIST_LEFT_LEG,CD_DIST_RIGHT_LEG", plot.m_YKeys);
    for (auto _ : state) {
        plot.ComputeRanges(nullptr, pSession, pWhole);
        benchmark::DoNotOptimize(plot.m_dXMax);
        benchmark::DoNotOptimize(plot.m_dYMin);
    }
    for (int n = 0; n < CXYplot::RangeSlots; ++n) {
        if (plot.IsXRangeEmpty(n) || plot.IsYRangeEmpty(n))
            state.SkipWithError("a slot of the plot stayed empty");
    }
    state.counters["force_max"] = plot.m_dXMax[0];
    state.counters["samples"] = static_cast<double>(kSamples) * 4;
    state.SetItemsProcessed(state.iterations() * kSamples * 4);
}

// The page in a window of its own over the ride's stored hour, with a
// definition of the force against the left pedal's distance.
struct PageSetup {
    PageSetup()
    {
        const CString path = testsupport::RecordRideHour("ZENTROVA_Bench_XYplot.pdb");
        auto list = std::make_unique<CMOPFL_RecallFiles>();
        pFile = benchsetup::OpenStoredFile(*list, path);
        document.m_bAutoDelete = FALSE;
        document.m_pObjectTree = list.release();
        pWhole = FirstOf<CMOPFL_Interval>(FirstOf<CMOPFL_Session>(pFile));
        WNDCLASS wc{};
        wc.lpfnWndProc = &DefWindowProc;
        wc.lpszClassName = "XYplotBenchParent";
        RegisterClass(&wc);
        HWND hParent = CreateWindowEx(0, "XYplotBenchParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 1600, 900,
                                      nullptr, nullptr, nullptr, nullptr);
        page = new CPFL_View_XYplot_Recall;
        document.AddView(page);
        page->Create(nullptr, "xyplot", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1600, 800), CWnd::FromHandle(hParent), 1,
                     nullptr);
        page->OnInitialUpdate();
        page->GetClientRect(&page->m_rcPlot);
        auto* pPlot = new CXYplot;
        pPlot->m_nID = 1;
        pPlot->m_nType = XYPLOT_TYPE_1X1;
        CXYplot::SplitComponentKeys("CD_DIST_LEFT_LEG", pPlot->m_XKeys);
        CXYplot::SplitComponentKeys("CD_FORCE", pPlot->m_YKeys);
        page->GetXYplots().Add(pPlot);
        page->SetCurrentXYplot(pPlot);
        user::PumpMessagesUntilIdle();
    }
    ~PageSetup()
    {
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
    }
    // The paint the page's invalidation brings: ranges, grid, pairs, captions.
    void Paint()
    {
        page->Invalidate(FALSE);
        page->UpdateWindow();
    }

    CPFL_Document_Recall document;
    CMOPFL_Recall* pFile = nullptr;
    CMOPFL_Interval* pWhole = nullptr;
    CPFL_View_XYplot_Recall* page = nullptr;
};

PageSetup* g_pPage = nullptr;

void PaintInterval(benchmark::State& state, int nStart, int nEnd, const char* pszPng)
{
    PageSetup& setup = *g_pPage;
    if (setup.pWhole == nullptr) {
        state.SkipWithError("the stored file has no session over the hour");
        return;
    }
    setup.pWhole->m_nStartSample = nStart;
    setup.pWhole->m_nEndSample = nEnd;
    setup.page->LayoutPlot();
    CPoint point;
    if (!setup.page->SamplePoint(setup.page->GetGeometry(), 0, nStart, point)) {
        state.SkipWithError("the page has nothing to draw");
        return;
    }
    for (auto _ : state)
        setup.Paint();
    if (const char* pszFolder = std::getenv("MORVEX_BENCH_PNG"))
        GetHeadlessDisplay()->Screenshot(setup.page->GetParent()->GetSafeHwnd(), (std::string(pszFolder) + "/" + pszPng).c_str());
    state.counters["samples"] = nEnd - nStart;
    state.SetItemsProcessed(state.iterations() * (nEnd - nStart));
}

void BM_XYplotPaintTenMinutes(benchmark::State& state)
{
    const int nTenMinutes = CMOPFL_SignalContainer::BaseRate * 60 * 10;
    PaintInterval(state, 2 * nTenMinutes, 3 * nTenMinutes, "xyplot_ten_minutes.png");
}

void BM_XYplotPaintTheHour(benchmark::State& state)
{
    PaintInterval(state, 0, testsupport::kHourSamples, "xyplot_hour.png");
}

} // namespace

BENCHMARK(BM_XYplotRangesOfTheWholeSession)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XYplotPaintTenMinutes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XYplotPaintTheHour)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchsetup::RunInStagedInstallation(argc, argv, "xyplot_bench", [](benchsetup::Tables&) {
        if (GetHeadlessDisplay() == nullptr)
            return 1;
        PageSetup setup;
        g_pPage = &setup;
        benchmark::RunSpecifiedBenchmarks();
        g_pPage = nullptr;
        return 0;
    });
}

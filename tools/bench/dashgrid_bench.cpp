// The dashboard grid on the headless display: a 1920 x 1080 grid of
// 10 000 rows x 20 columns of short texts, filled through SetDimensions and
// SetCell, laid out the first time, then paged through by Page Down (the
// position, the layout of the rows in view and both layers drawn). Run by
// hand (Google Benchmark).

#include "controls/base/CMorvexControl.h"
#include "controls/dashgrid/CMorvexGrid.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/gdi/GdiplusDetail.h"
#include "platform/user/MessageQueue.h"
#include "tools/controlgallery/host/CControlHostWnd.h"
#include "tools/controlgallery/host/GalleryKinds.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 20;
constexpr RECT kRect{0, 0, 1920, 1080};

struct Bench {
    Bench()
    {
        host.CreateHost(nullptr, kRect, FALSE);
        pGrid = dynamic_cast<CMorvexGrid*>(host.CreateControl(CMorvexGrid::kTypeId, kRect, FALSE));
        user::PumpMessagesUntilIdle();
    }
    // Every text its own ("row.column"), or figures of a table of values,
    // which repeat (500 values of one decimal).
    void Fill(bool bRepeating = false)
    {
        char text[16];
        pGrid->SetDimensions(kRows, kColumns);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                if (bRepeating)
                    std::snprintf(text, sizeof(text), "%.1f", static_cast<double>((r * 7 + c * 13) % 500) / 10.0);
                else
                    std::snprintf(text, sizeof(text), "%d.%d", r, c);
                pGrid->SetCell(r, c, text, nullptr, nullptr, FALSE);
            }
        bRepeatingFill = bRepeating;
    }
    bool bRepeatingFill = false;
    CControlHostWnd host;
    CMorvexGrid* pGrid = nullptr;
};

std::unique_ptr<Bench> g_pBench;

Bench& Shared()
{
    if (!g_pBench)
        g_pBench = std::make_unique<Bench>();
    return *g_pBench;
}

void BM_Fill(benchmark::State& state)
{
    Bench& b = Shared();
    for (auto _ : state) {
        b.pGrid->SetDimensions(0, 0);
        b.Fill();
    }
}

void BM_FirstUpdateLayout(benchmark::State& state)
{
    Bench& b = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        b.pGrid->SetDimensions(0, 0);
        b.Fill();
        state.ResumeTiming();
        b.pGrid->UpdateLayout();
    }
}

// One page: its own function, so that a profiler can count it alone
// (valgrind --tool=callgrind --toggle-collect='*PageDownStep*').
void PageDown(Bench& b, MSG& msg, Gdiplus::Graphics& g)
{
    if (b.pGrid->GetFocusRow() >= kRows - 1)
        b.pGrid->SetFocusCell(0, 0);
    b.pGrid->PreTranslateMessage(&msg);
    b.pGrid->Draw(&g, FALSE, CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
}

[[gnu::noinline]] void PageDownStep(Bench& b, MSG& msg, Gdiplus::Graphics& g)
{
    PageDown(b, msg, g);
}

// Page Down with the texts of the argument: 0 every text its own, 1
// repeating figures. Each page shows about 1 060 texts, a few more than
// the text layer keeps. The counters say how many texts a page shapes,
// and how many of those come from the fonts' glyph tables.
void BM_PageDown(benchmark::State& state)
{
    Bench& b = Shared();
    const bool bRepeating = state.range(0) != 0;
    if (b.pGrid->GetMatrix().GetRowCount() != kRows || b.bRepeatingFill != bRepeating) {
        b.Fill(bRepeating);
        b.pGrid->UpdateLayout();
    }
    b.pGrid->SetFocus();
    b.pGrid->SetFocusZone(CMorvexGrid::zoneData);
    b.pGrid->SetFocusCell(0, 0);
    Gdiplus::Bitmap surface(kRect.right, kRect.bottom, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&surface);
    MSG msg{b.pGrid->GetSafeHwnd(), WM_KEYDOWN, VK_NEXT, 0, 0, {0, 0}};
    // The ground and what is found once about it come with the first page.
    PageDown(b, msg, g);
    const std::size_t shapes0 = Gdiplus::detail::TextShapesBuilt();
    const std::size_t laid0 = Gdiplus::detail::TextsLaidFromGlyphTable();
    for (auto _ : state)
        PageDownStep(b, msg, g);
    state.counters["shapes_per_page"] =
        static_cast<double>(Gdiplus::detail::TextShapesBuilt() - shapes0) / static_cast<double>(state.iterations());
    state.counters["laid_per_page"] =
        static_cast<double>(Gdiplus::detail::TextsLaidFromGlyphTable() - laid0) / static_cast<double>(state.iterations());
    state.counters["first_row"] = static_cast<double>(b.pGrid->GetGridLayout().m_nFirstRow);
    // MORVEX_DASHGRID_PNG=prefix saves one page from a fixed row, whatever
    // the count of pages timed, for byte comparisons of builds.
    if (const char* pPrefix = std::getenv("MORVEX_DASHGRID_PNG")) {
        // On a clear picture: the timed pages pile up the frame's
        // translucent corners.
        Gdiplus::Bitmap page(kRect.right, kRect.bottom, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics pageGraphics(&page);
        b.pGrid->SetFocusCell(4321, 0);
        PageDown(b, msg, pageGraphics);
        CControlHostWnd::SavePng(page, std::string(pPrefix) + std::to_string(state.range(0)) + ".png");
    }
}

BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstUpdateLayout)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PageDown)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv)
{
    SetDisplay(std::make_unique<CHeadlessDisplay>());
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        return 1;
    {
        CGalleryRegistry registry;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        // The grid goes with its host while the registries live.
        g_pBench.reset();
    }
    Gdiplus::GdiplusShutdown(token);
    return 0;
}

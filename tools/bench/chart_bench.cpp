// The chart control on the headless display, run by hand:
//   morvex_chart_bench [--benchmark_filter=...]
//
// A chart of 1920 x 1080 shows the whole of a one-hour session at 200 Hz:
// four series of 720 000 values each. Each iteration lays the chart out
// anew (the series container's recalculation with the per-column minimum
// and maximum of the value charts) and draws its background and content
// layers into a bitmap; aim below 30 ms.

#include "controls/base/CMorvexControl.h"
#include "controls/chart/CMorvexGraph.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/user/MessageQueue.h"
#include "session/CMOModule.h"
#include "tools/controlgallery/host/CControlHostWnd.h"
#include "tools/controlgallery/host/GalleryKinds.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kValues = 200 * 3600;

struct ChartSetup {
    ChartSetup()
    {
        host.CreateHost(nullptr, RECT{0, 0, kWidth, kHeight});
        pGraph = dynamic_cast<CMorvexGraph*>(host.CreateControl(CMorvexGraph::kTypeId, RECT{0, 0, kWidth, kHeight}));
        pGraph->SetThemeId(1, FALSE);
        const COLORREF colours[] = {RGB(0x2F, 0x6F, 0xB2), RGB(0xD9, 0x82, 0x2B), RGB(0x3A, 0x9A, 0x5B),
                                    RGB(0x8A, 0x5C, 0xB8)};
        std::vector<CMorvexObj*> bound;
        for (int s = 0; s < 4; ++s) {
            auto pModule = std::make_unique<CMOModule>(3420, "Signal");
            pModule->m_strModuleName.Format("Signal %d", s + 1);
            pModule->m_nColor = static_cast<int>(colours[s]);
            pModule->m_values.SetSize(kValues);
            for (int i = 0; i < kValues; ++i)
                pModule->m_values[i] = 50.0 + 40.0 * std::sin(i / (900.0 + 300.0 * s)) + 5.0 * std::sin(i * 0.37);
            bound.push_back(pModule.get());
            modules.push_back(std::move(pModule));
        }
        pGraph->BoundObjects() = bound;
        // Without reset: every point in view.
        pGraph->UpdateData(0);
        pGraph->GetItems().Recalc(true, true);
        user::PumpMessagesUntilIdle();
    }
    ~ChartSetup() { host.RemoveAll(); }

    CControlHostWnd host;
    CMorvexGraph* pGraph = nullptr;
    std::vector<std::unique_ptr<CMOModule>> modules;
};

std::unique_ptr<ChartSetup> g_pSetup;

ChartSetup& Setup()
{
    if (!g_pSetup)
        g_pSetup = std::make_unique<ChartSetup>();
    return *g_pSetup;
}

void BM_LayOutAndDrawTheHour(benchmark::State& state)
{
    ChartSetup& s = Setup();
    Gdiplus::Bitmap bitmap(kWidth, kHeight, Gdiplus::PixelFormat32bppPARGB);
    for (auto _ : state) {
        s.pGraph->GetItems().Recalc(false, true);
        s.pGraph->DropContentCache();
        Gdiplus::Graphics g(&bitmap);
        s.pGraph->Draw(&g, FALSE, CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
        benchmark::DoNotOptimize(bitmap.GetWidth());
    }
    state.counters["points"] = s.pGraph->GetItems().GetXAxisRef().m_nPointsInWindow;
}
BENCHMARK(BM_LayOutAndDrawTheHour)->Unit(benchmark::kMillisecond);

// The two halves apart: where the time goes.
void BM_LayOutTheHour(benchmark::State& state)
{
    ChartSetup& s = Setup();
    for (auto _ : state)
        s.pGraph->GetItems().Recalc(false, true);
}
BENCHMARK(BM_LayOutTheHour)->Unit(benchmark::kMillisecond);

void BM_DrawTheHour(benchmark::State& state)
{
    ChartSetup& s = Setup();
    Gdiplus::Bitmap bitmap(kWidth, kHeight, Gdiplus::PixelFormat32bppPARGB);
    for (auto _ : state) {
        s.pGraph->DropContentCache();
        Gdiplus::Graphics g(&bitmap);
        s.pGraph->Draw(&g, FALSE, CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
        benchmark::DoNotOptimize(bitmap.GetWidth());
    }
    // To look at what was drawn: CHART_BENCH_PNG=out.png.
    if (const char* pszPng = std::getenv("CHART_BENCH_PNG"))
        CControlHostWnd::SavePng(bitmap, pszPng);
}
BENCHMARK(BM_DrawTheHour)->Unit(benchmark::kMillisecond);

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
        // Before the registry and GDI+ go.
        g_pSetup.reset();
    }
    Gdiplus::GdiplusShutdown(token);
    return 0;
}

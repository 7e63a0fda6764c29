// The chart control on the headless display, run by hand:
//   morvex_chart_bench [--benchmark_filter=...]
//
// A chart of 1920 x 1080 shows the whole of a one-hour session at 200 Hz:
// four series of 720 000 values each. Each iteration lays the chart out
// anew (the series container's recalculation with the per-column minimum
// and maximum of the value charts) and draws its background and content
// layers into a bitmap; aim below 30 ms. A zoom step and a pan by 100
// points, each with its paint, aim below 16 ms.

#include "controls/base/CMorvexControl.h"
#include "controls/base/ControlMessages.h"
#include "controls/chart/CMorvexGraph.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/user/MessageQueue.h"
#include "session/CMOModule.h"
#include "tools/controlgallery/host/CControlHostWnd.h"
#include "tools/controlgallery/host/GalleryKinds.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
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

// A zoom step as the main menu sends it, then the paint it asks for:
// in from all 720 000 points to 200, or out from 200 to all.
void BM_ZoomStep(benchmark::State& state)
{
    ChartSetup& s = Setup();
    const bool bIn = state.range(0) == 0;
    CMGraphXAxis& xAxis = s.pGraph->GetItems().GetXAxisRef();
    Gdiplus::Bitmap bitmap(kWidth, kHeight, Gdiplus::PixelFormat32bppPARGB);
    for (auto _ : state) {
        state.PauseTiming();
        s.pGraph->SendMessage(bIn ? WM_GRAPH_ZOOM_OUT : WM_GRAPH_ZOOM_IN, 0, 0);
        state.ResumeTiming();
        s.pGraph->SendMessage(bIn ? WM_GRAPH_ZOOM_IN : WM_GRAPH_ZOOM_OUT, 0, 0);
        Gdiplus::Graphics g(&bitmap);
        s.pGraph->Draw(&g, FALSE, CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
        benchmark::DoNotOptimize(bitmap.GetWidth());
    }
    state.counters["points"] = xAxis.m_nPointsInWindow;
    s.pGraph->SendMessage(WM_GRAPH_ZOOM_OUT, 0, 0);
}
BENCHMARK(BM_ZoomStep)->Arg(0)->Arg(1)->ArgNames({"out"})->Unit(benchmark::kMillisecond);

// A pan by 100 points dragged with the mouse, then the paint: in the 200
// points of the ladder's widest step, and in a window of half the hour.
void BM_PanBy100Points(benchmark::State& state)
{
    ChartSetup& s = Setup();
    CMGraphXAxis& xAxis = s.pGraph->GetItems().GetXAxisRef();
    xAxis.m_bShowAll = false;
    xAxis.m_nConfiguredVisible = static_cast<int>(state.range(0));
    xAxis.SetFirstVisible(kValues / 4);
    s.pGraph->GetItems().Recalc(false, true);
    Gdiplus::Bitmap bitmap(kWidth, kHeight, Gdiplus::PixelFormat32bppPARGB);
    const Gdiplus::RectF& plot = s.pGraph->GetLayoutParams()->m_rcPlotHit;
    const int x = static_cast<int>(plot.X + plot.Width / 2);
    const int y = static_cast<int>(plot.Y + plot.Height / 2);
    const float fPitch = s.pGraph->GetLayoutParams()->m_fPointPitch;
    // The pixels of 100 points, and one more than a point when they are fewer.
    const int d = std::max(static_cast<int>(std::ceil(100.0f * fPitch)), 1);
    int nSign = 1;
    for (auto _ : state) {
        s.pGraph->OnLButtonDown(MK_LBUTTON, CPoint(x, y));
        s.pGraph->OnMouseMove(MK_LBUTTON, CPoint(x - nSign * d, y));
        s.pGraph->OnLButtonUp(0, CPoint(x - nSign * d, y));
        Gdiplus::Graphics g(&bitmap);
        s.pGraph->Draw(&g, FALSE, CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
        benchmark::DoNotOptimize(bitmap.GetWidth());
        nSign = -nSign;
    }
    state.counters["points"] = xAxis.m_nPointsInWindow;
    state.counters["first"] = xAxis.GetFirstVisiblePoint();
    // The last pan's picture: CHART_BENCH_PAN_PNG=out.png (one per window,
    // the window's size added to the name).
    if (const char* pszPng = std::getenv("CHART_BENCH_PAN_PNG")) {
        const std::string strPng = std::string(pszPng) + "." + std::to_string(state.range(0)) + ".png";
        CControlHostWnd::SavePng(bitmap, strPng);
    }
    s.pGraph->SendMessage(WM_GRAPH_ZOOM_OUT, 0, 0);
}
BENCHMARK(BM_PanBy100Points)->Arg(200)->Arg(kValues / 2)->ArgNames({"window"})->Unit(benchmark::kMillisecond);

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

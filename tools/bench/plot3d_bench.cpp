// Frames of the 3-D surface plot on the recorded hour, run by hand:
//   morvex_plot3d_bench [--frames=N]
//
// The hour opens in the real main frame as the shell's tests open it; its
// XY-plot page on the staged 3-D definition prepares the stroke surface
// (one row per stroke, 100 columns). The same surface is then drawn by a
// plot of its own at 800 x 600 offscreen in each of the three styles, and
// turned by mouse-move steps, each followed by a Render (aim: 30 frames a
// second). The first frame of a style compiles its display list (and for
// the flat map and the solid, the cells' mesh) and is reported apart;
// turning only replays the list and sends the cells that can show.

#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "plot3d/COpenGL3D.h"
#include "plot3d/COpenGLSurfacePlot.h"
#include "tests/app/InstalledPlotFixture.h"
#include "views/pages/xyplot/CPFL_View_XYplot_Recall.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
int g_nFrames = 120;

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

using Plot3DBench = InstalledPlotHourTest;

TEST_F(Plot3DBench, TheRecordedHourTurnedInEachStyle)
{
    testsupport::RecordRideHour("Plot3DBench.pdb");
    auto* pFrame = OpenByKeys("Plot3DBench.pdb");
    ASSERT_NE(pFrame, nullptr);
    MainFrame()->SendMessage(WM_COMMAND, 2834, 0);
    Idle();
    auto* pPage = dynamic_cast<CPFL_View_XYplot_Recall*>(pFrame->GetXYplotView());
    ASSERT_NE(pPage, nullptr);
    auto* pPagePlot = dynamic_cast<COpenGLSurfacePlot*>(pPage->GetSurfacePlot());
    ASSERT_NE(pPagePlot, nullptr);
    for (int i = 0; i < pPage->GetXYplots().GetCount(); ++i)
        if (GetXYplotTypeKind(pPage->GetXYplots().GetAt(i)->m_nType) == XYPLOT_KIND_3D) {
            pPage->SetCurrentXYplot(pPage->GetXYplots().GetAt(i));
            BroadcastUpdate(FALSE, -1, -1, UPD_XYPLOT_SELECTED);
            break;
        }
    Idle();
    const CPlotData* pSource = pPagePlot->Surface().m_pCurrentData;
    ASSERT_NE(pSource, nullptr);
    // The page's heights are normalised already: a range of -h ... +h
    // keeps them as they are.
    std::vector<double> values(pSource->m_z.begin(), pSource->m_z.end());
    const int nRows = pSource->m_nY;
    const int nColumns = pSource->m_nX;

    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "Plot3DBench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
    COpenGL3D plot;
    ASSERT_TRUE(plot.CreateContext(window.GetSafeHwnd()));
    plot.SetSurfaceData(values.data(), static_cast<int>(values.size()), nRows, nColumns, 1.0, 0.0, 0.5, -0.5, "Time",
                        "Strokes", "Force");
    std::printf("The recorded hour: %d strokes x %d bins at 800 x 600, %d frames a style\n", nRows, nColumns,
                g_nFrames);
    const char* names[] = {"flat", "wireframe", "solid", "test grid"};
    for (int nStyle = 0; nStyle <= 3; ++nStyle) {
        // Last, for the cost of a frame itself (clear, swap into the
        // window): the 20 x 20 test surface, solid.
        if (nStyle == 3)
            plot.LoadSurfaceFileOfKind(nullptr, 'B');
        plot.m_pCurrentData->m_nDrawType = std::min(nStyle, 2);
        plot.m_bDragging = TRUE;
        plot.m_nLastX = 400;
        plot.m_nLastY = 300;
        const auto first = Clock::now();
        plot.SetViewport(800, 600);
        plot.Render(-1);
        const double dFirst = Milliseconds(first, Clock::now());
        std::vector<double> frames;
        for (int i = 1; i <= g_nFrames; ++i) {
            const auto start = Clock::now();
            plot.OnMouseMove(MK_LBUTTON, 400 + i, 300 + (i % 2));
            plot.SetViewport(800, 600);
            plot.Render(-1);
            frames.push_back(Milliseconds(start, Clock::now()));
        }
        std::sort(frames.begin(), frames.end());
        const double dMedian = frames[frames.size() / 2];
        std::printf("  %-9s first frame (list built) %8.1f ms; turned: median %6.1f ms (%5.1f frames/s), slowest %6.1f "
                    "ms\n",
                    names[nStyle], dFirst, dMedian, 1000.0 / dMedian, frames.back());
    }
    plot.DeleteContext();
    window.DestroyWindow();
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--frames=", 9) == 0)
            g_nFrames = std::max(1, std::atoi(argv[i] + 9));
    return RUN_ALL_TESTS();
}

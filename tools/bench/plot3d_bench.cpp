// Frames of the 3-D surface plot on the recorded hour, run by hand:
//   morvex_plot3d_bench [--frames=N]
//
// The hour opens in the real main frame as the shell's tests open it. Two
// stroke surfaces (one row per stroke, 100 columns) come from its pages:
// the XY-plot page's staged 3-D definition (force against a constant heart
// rate: a plane, the mesh's best case) and the recalled signals page's 3-D
// page on the force (a rider's surface, with relief). Each is then drawn by
// a plot of its own at 800 x 600 offscreen in each of the three styles, and
// turned by mouse-move steps, each followed by a Render (aim: 30 frames a
// second). The first frame of a style compiles its display list (and for
// the flat map and the solid, the cells' mesh) and is reported apart;
// turning only replays the list and sends the cells that can show. The
// solid's first frame of each surface is saved in the test temp folder.

#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "dialogs/panels/CDlgPFL_PultSignals.h"
#include "plot3d/COpenGL3D.h"
#include "plot3d/COpenGLSurfacePlot.h"
#include "session/CMOPFL_Signals.h"
#include "tests/app/InstalledPlotFixture.h"
#include "views/bars/pult/CPFL_Bar_Signals_Pult.h"
#include "views/pages/signals/CPFL_View_Signals_Recall.h"
#include "views/pages/xyplot/CPFL_View_XYplot_Recall.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
int g_nFrames = 120;

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A surface as a page hands it over: heights normalised already, so a
// range of -h ... +h keeps them as they are.
struct Surface {
    const char* pszName;
    std::vector<double> values;
    int nRows = 0;
    int nColumns = 0;
};

Surface CopyOf(const char* pszName, const CPlotData& source)
{
    return {pszName, std::vector<double>(source.m_z.begin(), source.m_z.end()), source.m_nY, source.m_nX};
}

// Draws the surface at 800 x 600 in each style, turned, and reports the
// frames; the solid's first frame is saved as a picture.
void TurnInEachStyle(const Surface& s, const std::string& solidShot)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "Plot3DBench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
    COpenGL3D plot;
    ASSERT_TRUE(plot.CreateContext(window.GetSafeHwnd()));
    plot.SetSurfaceData(s.values.data(), static_cast<int>(s.values.size()), s.nRows, s.nColumns, 1.0, 0.0, 0.5,
                        -0.5, "Time", "Strokes", "Force");
    std::printf("%s: %d strokes x %d bins at 800 x 600, %d frames a style\n", s.pszName, s.nRows, s.nColumns,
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
        if (nStyle == 2 && !solidShot.empty()) {
            const std::string path = ::testing::TempDir() + solidShot;
            if (GetHeadlessDisplay()->Screenshot(window.GetSafeHwnd(), path.c_str()))
                std::printf("  (solid, first frame: %s)\n", path.c_str());
        }
        std::vector<double> frames;
        std::size_t nSent = 0;
        for (int i = 1; i <= g_nFrames; ++i) {
            const auto start = Clock::now();
            plot.OnMouseMove(MK_LBUTTON, 400 + i, 300 + (i % 2));
            plot.SetViewport(800, 600);
            plot.Render(-1);
            frames.push_back(Milliseconds(start, Clock::now()));
            nSent += plot.CellMesh().LastSent();
        }
        std::sort(frames.begin(), frames.end());
        const double dMedian = frames[frames.size() / 2];
        std::printf("  %-9s first frame (list built) %8.1f ms; turned: median %6.1f ms (%5.1f frames/s), slowest %6.1f "
                    "ms",
                    names[nStyle], dFirst, dMedian, 1000.0 / dMedian, frames.back());
        if (nStyle != 1 && plot.CellMesh().Triangles() > 0)
            std::printf("; %zu of %zu triangles sent a frame, %d rows a cell row",
                        nSent / static_cast<std::size_t>(g_nFrames), plot.CellMesh().Triangles(),
                        plot.CellMesh().LastRowsPerCell());
        std::printf("\n");
    }
    plot.DeleteContext();
    window.DestroyWindow();
}

using Plot3DBench = InstalledPlotHourTest;

TEST_F(Plot3DBench, TheRecordedHourTurnedInEachStyle)
{
    testsupport::RecordRideHour("Plot3DBench.pdb");
    auto* pFrame = OpenByKeys("Plot3DBench.pdb");
    ASSERT_NE(pFrame, nullptr);

    // The XY-plot page's "Force - Heart rate 3D": with the heart rate
    // constant, a plane.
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
    ASSERT_NE(pPagePlot->Surface().m_pCurrentData, nullptr);
    const Surface xyPlot = CopyOf("XY-plot page, Force - Heart rate 3D", *pPagePlot->Surface().m_pCurrentData);

    // The recalled signals page's 3-D page on the force, chosen on its
    // control panel: a row of the force's curve a stroke, with relief.
    auto* pSignalsPage = dynamic_cast<CPFL_View_Signals_Recall*>(pFrame->GetSignalsView());
    ASSERT_NE(pSignalsPage, nullptr);
    if (pFrame->GetShownPageId() != 1U)
        pFrame->SwitchView(1, TRUE, TRUE);
    Idle();
    pSignalsPage->SendMessage(WM_COMMAND, ID_SIGNALS_PAGE_SURFACE, 0);
    Idle();
    auto* pBar = dynamic_cast<CPFL_Bar_Signals_Pult*>(pFrame->GetSignalsPultBar());
    ASSERT_NE(pBar, nullptr);
    auto* pSignals = dynamic_cast<CDlgPFL_PultSignals*>(pBar->GetRollup().FindPageDlg("Signals"));
    ASSERT_NE(pSignals, nullptr);
    long nForce = -1;
    for (long row = 0; row < pSignals->m_list.GetNumberRows() && nForce < 0; ++row) {
        const auto* pSignal = static_cast<const CMOPFL_Signal*>(pSignals->m_list.GetRowData(row));
        if (pSignal != nullptr && pSignal->m_strSignalName.Find("orce") >= 0)
            nForce = row;
    }
    ASSERT_GE(nForce, 0) << "the force among the panel's signals";
    pSignals->m_list.GotoRow(nForce, FALSE, -1);
    Idle();
    pSignals->SelectFromGrid(0);
    Idle();
    ASSERT_NE(pBar->GetSelectedSignal(), nullptr);
    pSignalsPage->RedrawWindow();
    auto* pSignalsPlot = dynamic_cast<COpenGLSurfacePlot*>(pSignalsPage->GetSurfacePlot());
    ASSERT_NE(pSignalsPlot, nullptr);
    ASSERT_NE(pSignalsPlot->Surface().m_pCurrentData, nullptr);
    std::printf("The signals page's surface of \"%s\"\n",
                static_cast<const char*>(pBar->GetSelectedSignal()->m_strSignalName));
    const Surface signals = CopyOf("Signals page, force", *pSignalsPlot->Surface().m_pCurrentData);

    TurnInEachStyle(xyPlot, "plot3d_bench_xyplot_solid.png");
    TurnInEachStyle(signals, "plot3d_bench_signals_solid.png");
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

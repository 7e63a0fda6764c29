// The 3-D plot in the real main frame, as the program installs it: the
// recorded hour's XY-plot page on its staged 3-D definition shows the
// stroke surface the page prepares, turned by a drag, its legend moved by
// a shift-drag once shown.

#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "platform/gl/GlApi.h"
#include "plot3d/COpenGLSurfacePlot.h"
#include "tests/app/InstalledPlotFixture.h"
#include "tests/support/PngPixels.h"
#include "views/pages/xyplot/CPFL_View_XYplot_Recall.h"

#include <string>

namespace {

class Plot3DEndToEndTest : public InstalledPlotHourTest {
protected:
    void SetUp() override
    {
        // Run alone (as ctest runs each test), the process has not loaded
        // Mesa when the program starts.
        m_bMesaBefore = gl::IsMesaLoaded();
        InstalledPlotHourTest::SetUp();
    }

    // Pixels of the page's area in a shot that show neither the plot's
    // background nor the page's white.
    static int Drawn(const testsupport::PngPixels& png, CWnd& page)
    {
        CRect rc;
        page.GetClientRect(&rc);
        page.ClientToScreen(&rc);
        return png.Count(rc, [](COLORREF c) { return c != RGB(0, 0, 128) && c != RGB(255, 255, 255); });
    }
    static void DragOn(CWnd& page, UINT nFlags, CPoint from, CPoint to)
    {
        page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | nFlags, MAKELPARAM(from.x, from.y));
        page.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | nFlags, MAKELPARAM(to.x, to.y));
        page.SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(to.x, to.y));
    }

    bool m_bMesaBefore = false;
};

TEST_F(Plot3DEndToEndTest, TheRecordedHoursStrokeSurfaceTurnsAndItsLegendMoves)
{
    testsupport::RecordRideHour("Plot3DHour.pdb");
    auto* pFrame = OpenByKeys("Plot3DHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    MainFrame()->SendMessage(WM_COMMAND, 2834, 0);
    Idle();
    auto* pPage = dynamic_cast<CPFL_View_XYplot_Recall*>(pFrame->GetXYplotView());
    ASSERT_NE(pPage, nullptr);
    auto* pPlot = dynamic_cast<COpenGLSurfacePlot*>(pPage->GetSurfacePlot());
    ASSERT_NE(pPlot, nullptr) << "the program's own 3-D plot";
    EXPECT_FALSE(pPlot->Surface().IsBound()) << "no context before a 3-D page paints";
    if (!m_bMesaBefore) {
        EXPECT_FALSE(gl::IsMesaLoaded()) << "Mesa is not loaded to start the program or open a file";
    }

    // The staged "Force - Heart rate 3D", chosen as the panel chooses it.
    CXYplot* pDefinition = nullptr;
    for (int i = 0; i < pPage->GetXYplots().GetCount() && pDefinition == nullptr; ++i)
        if (GetXYplotTypeKind(pPage->GetXYplots().GetAt(i)->m_nType) == XYPLOT_KIND_3D)
            pDefinition = pPage->GetXYplots().GetAt(i);
    ASSERT_NE(pDefinition, nullptr);
    EXPECT_EQ(pDefinition->m_strName, "Force - Heart rate 3D");
    pPage->SetCurrentXYplot(pDefinition);
    BroadcastUpdate(FALSE, -1, -1, UPD_XYPLOT_SELECTED);
    Idle();
    pPage->RedrawWindow();
    EXPECT_TRUE(pPlot->Surface().IsBound());

    // One row per stroke, 100 columns, the page's captions.
    const CPlotData* pData = pPlot->Surface().m_pCurrentData;
    ASSERT_NE(pData, nullptr);
    EXPECT_GT(pData->m_nY, 5000);
    EXPECT_EQ(pData->m_nX, 100);
    EXPECT_EQ(pPlot->Surface().m_strCaptionX, "Strokes");
    EXPECT_NE(pPlot->Surface().m_strCaptionY, "");
    EXPECT_NE(pPlot->Surface().m_strCaptionZ, "");
    testsupport::PngPixels before(Shot("plot3d_1_surface.png"));
    ASSERT_TRUE(before.Ok());
    EXPECT_GT(Drawn(before, *pPage), 5000) << "the surface, its box and axes on the plot's background";

    // A drag turns it.
    CRect rc;
    pPage->GetClientRect(&rc);
    const CPoint centre = rc.CenterPoint();
    CPlotData& settings = *pPlot->Surface().m_pCurrentData;
    const float fRotation = settings.m_rotation[2];
    DragOn(*pPage, 0, centre, centre + CPoint(40, 0));
    Idle();
    EXPECT_EQ(settings.m_rotation[2], fRotation + 40.0F);
    pPage->RedrawWindow();
    testsupport::PngPixels turned(Shot("plot3d_2_turned.png"));
    ASSERT_TRUE(turned.Ok());
    EXPECT_GT(Drawn(turned, *pPage), 5000);

    // Shift-drag moves the legend only once it is shown.
    DragOn(*pPage, MK_SHIFT, centre, centre + CPoint(-30, 20));
    EXPECT_EQ(settings.m_nLegendX, 50);
    settings.m_bLegend = TRUE;
    DragOn(*pPage, MK_SHIFT, centre, centre + CPoint(-30, 20));
    EXPECT_EQ(settings.m_nLegendX, 20);
    EXPECT_EQ(settings.m_nLegendY, -20);
    Idle();
    pPage->RedrawWindow();
    testsupport::PngPixels legend(Shot("plot3d_3_legend.png"));
    ASSERT_TRUE(legend.Ok());
    EXPECT_GT(Drawn(legend, *pPage), Drawn(turned, *pPage)) << "the legend's cells and labels";
}

}  // namespace

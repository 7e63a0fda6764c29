// The 3-D plot in the real main frame, as the program installs it: the
// recorded hour's XY-plot page on its staged 3-D definition shows the
// stroke surface the page prepares, turned by a drag, its legend moved by
// a shift-drag once shown.

#include "config/CurrentSubdevice.h"
#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "platform/gl/GlApi.h"
#include "plot3d/COpenGLSurfacePlot.h"
#include "tests/app/InstalledPlotFixture.h"
#include "tests/app/LiveRideFixture.h"
#include "tests/support/PngPixels.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor.h"
#include "views/pages/signals/CPFL_View_Signals_Recall.h"
#include "views/pages/xyplot/CPFL_View_XYplot_Recall.h"

#include <string>

namespace {

// Drives the recorded hour's XY-plot page and signals page through the real main frame, by menu
// commands, mouse messages and broadcasts, and judges the 3-D plot in two ways: by the data and
// settings its surface holds, and by pixels counted in screenshots. Each test records its own
// file, opens it, and casts the page's plot to the OpenGL class before anything is drawn. The
// surface has data to look at only after a 3-D page has painted, so the tests choose the page, let
// the messages run and redraw before they read it.
class Plot3DEndToEndTest : public InstalledPlotHourTest {
protected:
    void SetUp() override
    {
        // Run alone (as ctest runs each test), the process has not loaded
        // Mesa when the program starts.
        m_bMesaBefore = gl::IsMesaLoaded();
        // The flag above has to be taken before this call, which starts the program; taken later,
        // it could not tell a library loaded by the start from one that was there already.
        InstalledPlotHourTest::SetUp();
    }

    // Pixels of the page's area in a shot that show neither the plot's
    // background nor the page's white.
    static int Drawn(const testsupport::PngPixels& png, CWnd& page)
    {
        // The count takes screen coordinates, so both corners of the client rectangle are moved to
        // the screen first.
        CRect rc;
        page.GetClientRect(&rc);
        page.ClientToScreen(&rc);
        return png.Count(rc, [](COLORREF c) { return c != RGB(0, 0, 128) && c != RGB(255, 255, 255); });
    }
    // Sends the three messages straight to the page, in its client coordinates, so each is handled
    // before the next. The button-up leaves out MK_LBUTTON, as Windows reports the state after the
    // release; nFlags stays on all three, so a shift-drag is one to its end.
    static void DragOn(CWnd& page, UINT nFlags, CPoint from, CPoint to)
    {
        page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | nFlags, MAKELPARAM(from.x, from.y));
        page.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | nFlags, MAKELPARAM(to.x, to.y));
        page.SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(to.x, to.y));
    }

    // The frame menu's View popup: whether it holds both page commands, and
    // whether its update handlers check the one given.
    HMENU ViewMenu()
    {
        HMENU hBar = ::GetMenu(MainFrame()->GetSafeHwnd());
        for (int i = 0; i < ::GetMenuItemCount(hBar); ++i) {
            char text[64] = {};
            ::GetMenuString(hBar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            // The caption is compared with its ampersand and in English; under any other caption
            // the search ends in null.
            if (std::string(text) == "&View")
                return ::GetSubMenu(hBar, i);
        }
        return nullptr;
    }
    bool MenuOffersPages()
    {
        // GetMenuState answers -1 for a command the menu does not hold, which is how a missing
        // item is told from an unchecked one.
        HMENU hView = ViewMenu();
        return hView != nullptr && ::GetMenuState(hView, ID_SIGNALS_PAGE_SIGNALS, MF_BYCOMMAND) != static_cast<UINT>(-1)
            && ::GetMenuState(hView, ID_SIGNALS_PAGE_SURFACE, MF_BYCOMMAND) != static_cast<UINT>(-1);
    }
    bool MenuChecks(UINT nId)
    {
        HMENU hView = ViewMenu();
        // The check marks are brought up to date only when a popup is about to open, so that
        // message is sent before the state is read. An absent item's -1 has the checked bit set
        // too, so MenuOffersPages has to hold first.
        MainFrame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hView), 1);
        return (::GetMenuState(hView, nId, MF_BYCOMMAND) & MF_CHECKED) != 0;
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
    // Where an earlier test in the same process has loaded Mesa, the check would prove nothing and
    // is left out.
    if (!m_bMesaBefore) {
        EXPECT_FALSE(gl::IsMesaLoaded()) << "Mesa is not loaded to start the program or open a file";
    }

    // The staged "Force - Heart rate 3D", chosen as the panel chooses it.
    CXYplot* pDefinition = nullptr;
    // The loop's condition ends it at the first definition of the 3-D kind; the name is checked
    // afterwards.
    for (int i = 0; i < pPage->GetXYplots().GetCount() && pDefinition == nullptr; ++i)
        if (GetXYplotTypeKind(pPage->GetXYplots().GetAt(i)->m_nType) == XYPLOT_KIND_3D)
            pDefinition = pPage->GetXYplots().GetAt(i);
    ASSERT_NE(pDefinition, nullptr);
    EXPECT_EQ(pDefinition->m_strName, "Force - Heart rate 3D");
    pPage->SetCurrentXYplot(pDefinition);
    BroadcastUpdate(FALSE, -1, -1, UPD_XYPLOT_SELECTED);
    Idle();
    // The context is bound while painting, so the redraw must come before the check.
    pPage->RedrawWindow();
    EXPECT_TRUE(pPlot->Surface().IsBound());

    // One row per stroke, 100 columns, the page's captions.
    const CPlotData* pData = pPlot->Surface().m_pCurrentData;
    ASSERT_NE(pData, nullptr);
    // 5000 rows in an hour are a little over 83 strokes a minute.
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
    // A reference to the plot's own data, not a copy, so the drags below show in it.
    CPlotData& settings = *pPlot->Surface().m_pCurrentData;
    const float fRotation = settings.m_rotation[2];
    DragOn(*pPage, 0, centre, centre + CPoint(40, 0));
    Idle();
    // One unit of rotation for each pixel: 40 pixels to the right add exactly 40.
    EXPECT_EQ(settings.m_rotation[2], fRotation + 40.0F);
    pPage->RedrawWindow();
    testsupport::PngPixels turned(Shot("plot3d_2_turned.png"));
    ASSERT_TRUE(turned.Ok());
    EXPECT_GT(Drawn(turned, *pPage), 5000);

    // Shift-drag moves the legend only once it is shown.
    DragOn(*pPage, MK_SHIFT, centre, centre + CPoint(-30, 20));
    // With the legend off the drag leaves its position at 50, the start for the next one.
    EXPECT_EQ(settings.m_nLegendX, 50);
    settings.m_bLegend = TRUE;
    DragOn(*pPage, MK_SHIFT, centre, centre + CPoint(-30, 20));
    // The same drag now counts: 30 pixels to the left take 50 to 20. Y must end at -20 after 20
    // pixels down.
    EXPECT_EQ(settings.m_nLegendX, 20);
    EXPECT_EQ(settings.m_nLegendY, -20);
    Idle();
    pPage->RedrawWindow();
    testsupport::PngPixels legend(Shot("plot3d_3_legend.png"));
    ASSERT_TRUE(legend.Ok());
    // Compared with the turned shot rather than the first, since the 40 units of rotation are in
    // both.
    EXPECT_GT(Drawn(legend, *pPage), Drawn(turned, *pPage)) << "the legend's cells and labels";
}

TEST_F(Plot3DEndToEndTest, TheRecalledSignalsPagesThreeDPageShowsTheSelectedSignalsStrokes)
{
    testsupport::RecordRideHour("Signals3DHour.pdb");
    auto* pFrame = OpenByKeys("Signals3DHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    auto* pPage = dynamic_cast<CPFL_View_Signals_Recall*>(pFrame->GetSignalsView());
    ASSERT_NE(pPage, nullptr);
    auto* pPlot = dynamic_cast<COpenGLSurfacePlot*>(pPage->GetSurfacePlot());
    ASSERT_NE(pPlot, nullptr);
    // The 3-D page from the frame's View menu; its control-panel bar shows
    // and picks its first signal.
    ASSERT_TRUE(MenuOffersPages());
    // Sent to the main frame, as a menu choice would be, so it has to find its way to the active
    // page.
    MainFrame()->SendMessage(WM_COMMAND, ID_SIGNALS_PAGE_SURFACE, 0);
    Idle();
    EXPECT_EQ(pPage->m_nViewMode, 2);
    EXPECT_TRUE(MenuChecks(ID_SIGNALS_PAGE_SURFACE));
    // The two page commands exclude each other: one checked means the other is not.
    EXPECT_FALSE(MenuChecks(ID_SIGNALS_PAGE_SIGNALS));
    pPage->RedrawWindow();
    ASSERT_TRUE(pPlot->Surface().IsBound());
    const CPlotData* pData = pPlot->Surface().m_pCurrentData;
    ASSERT_NE(pData, nullptr);
    EXPECT_GT(pData->m_nY, 5000) << "a row a stroke";
    EXPECT_EQ(pData->m_nX, 100);
    // The strokes are on the other axis here: the XY-plot page captions X with them, this page Y.
    EXPECT_EQ(pPlot->Surface().m_strCaptionX, "Time");
    EXPECT_EQ(pPlot->Surface().m_strCaptionY, "Strokes");
    testsupport::PngPixels shot(Shot("plot3d_4_signals_surface.png"));
    ASSERT_TRUE(shot.Ok());
    EXPECT_GT(Drawn(shot, *pPage), 5000);

    // The way back must restore both the page's mode and the check mark.
    MainFrame()->SendMessage(WM_COMMAND, ID_SIGNALS_PAGE_SIGNALS, 0);
    Idle();
    EXPECT_EQ(pPage->m_nViewMode, 1);
    EXPECT_TRUE(MenuChecks(ID_SIGNALS_PAGE_SIGNALS));
}

using Plot3DLiveEndToEndTest = WithInstalledPlot<liveride::LiveRideTest>;

// No ride is fed and monitoring is not started, so the surface cannot come from samples: the live
// page shows a fixed 20 by 20 grid. The device is made current and the bike arrives before the
// monitor frame is opened.
TEST_F(Plot3DLiveEndToEndTest, TheLiveSignalsPagesThreeDPageShowsTheTestSurface)
{
    using liveride::kModelA;
    SetCurrentSubdevice(g_pMPA_SubDevicesSet->GetSubDeviceId(kModelA.subDeviceType), TRUE);
    Pump();
    ASSERT_TRUE(BikeArrives(kModelA));
    CPFL_CldFrm* pFrame = OpenMonitorFrame(kModelA.serial, MakePersonalFileIn(m_dir, "Live3D.pdb", "Dal"));
    ASSERT_NE(pFrame, nullptr);
    // Switches only when another page is shown.
    if (pFrame->GetShownPageId() != 1u)
        pFrame->SwitchView(1, TRUE, TRUE);
    auto* pPage = dynamic_cast<CPFL_View_Signals_Monitor*>(pFrame->GetSignalsView());
    ASSERT_NE(pPage, nullptr);
    auto* pPlot = dynamic_cast<COpenGLSurfacePlot*>(pPage->GetSurfacePlot());
    ASSERT_NE(pPlot, nullptr) << "the program's own 3-D plot";

    // Sent to the page itself, unlike the recalled page's command, which goes through the main
    // frame.
    pPage->SendMessage(WM_COMMAND, ID_SIGNALS_PAGE_SURFACE, 0);
    Pump();
    pPage->RedrawWindow();
    ASSERT_TRUE(pPlot->Surface().IsBound());
    const CPlotData* pData = pPlot->Surface().m_pCurrentData;
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->m_strName, "Surfer Binary File");
    EXPECT_EQ(pData->m_nX, 20);
    EXPECT_EQ(pData->m_nY, 20);
    CRect rc;
    pPage->GetClientRect(&rc);
    pPage->ClientToScreen(&rc);
    testsupport::PngPixels shot(Shot("plot3d_live_test_surface.png"));
    ASSERT_TRUE(shot.Ok());
    // The plot's background over the page's black, and the surface on it.
    EXPECT_GT(shot.Count(rc, [](COLORREF c) { return c == RGB(0, 0, 128); }), rc.Width() * rc.Height() / 2);
    // The background's blue of 128 fails the test for more than 200, and white fails the one for
    // red below 100, so neither is counted as surface.
    EXPECT_GT(shot.Count(rc, [](COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 100; }), 500)
        << "the test surface's lowest bins, blue";
}

}  // namespace

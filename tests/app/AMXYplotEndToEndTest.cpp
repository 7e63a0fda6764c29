// The recorded hour on the parameter XY-plot page in the real main frame,
// with the program's own pages, bars and properties pane: "Analyse modules
// xyplot", a staged plot chosen as the plot panel chooses it, its two
// scales switched on by their commands, a stroke marked as the analysis
// table marks a period, and a zone strip hovered.

#include "config/CMOMVX_ZonesFamilies.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "platform/afx/CPaintDC.h"
#include "platform/user/InputInjection.h"
#include "session/CMOAnalyseModule.h"
#include "session/analysis/CActiveFrameViewLookup.h"
#include "tests/app/RecordedHourFixture.h"
#include "tests/support/PngPixels.h"
#include "views/bars/axes/CPFL_Bar_AMXYplot_AxisX.h"
#include "views/bars/axes/CPFL_Bar_AMXYplot_AxisYLeft.h"
#include "views/pages/amxyplot/CPFL_View_AMXYplot_Recall.h"
#include "views/panes/properties/CPropertiesBarView.h"

#include <cmath>

namespace {

class AMXYplotEndToEndTest : public RecordedHourTest {
protected:
    CPropertiesBarView* Pane() { return dynamic_cast<CPropertiesBarView*>(MainFrame()->m_propertiesBar.GetHostedWindow()); }
};

TEST_F(AMXYplotEndToEndTest, TheRecordedHourIsPlottedStrokeByStrokeWithItsScalesAndAMarkedStroke)
{
    testsupport::RecordRideHour("XYHour.pdb");
    auto* pFrame = OpenByKeys("XYHour.pdb");
    ASSERT_NE(pFrame, nullptr);

    // "Analyse modules xyplot".
    MainFrame()->SendMessage(WM_COMMAND, 2832, 0);
    Idle();
    EXPECT_EQ(pFrame->GetShownPageId(), 16u);
    auto* pPage = dynamic_cast<CPFL_View_AMXYplot_Recall*>(pFrame->GetAMXYplotView());
    ASSERT_NE(pPage, nullptr) << "the program's own recalled XY-plot page";
    ASSERT_EQ(pPage->GetPlots().GetCount(), 3) << "the staged plots of the bike";
    pPage->RedrawWindow();
    Shot("xyplot_0_none.png");

    // The panel's choice: "Force against cadence", set and broadcast.
    CAMXYplot* pPlot = pPage->GetPlots().GetAt(0);
    EXPECT_EQ(pPlot->m_strName, "Force against cadence");
    pPage->SetCurrentPlot(pPlot);
    BroadcastUpdate(FALSE, -1, -1, UPD_AMXYPLOT_SELECTED);
    Idle();
    // The scales, switched on as the user does: fresh settings have no rows for them.
    for (UINT nId : {2819u, 2820u}) {
        CPFL_Bar* pBar = pFrame->GetBar(nId == 2819 ? PFLBarRow::AMXYplotAxisX : PFLBarRow::AMXYplotAxisYLeft);
        ASSERT_NE(pBar, nullptr);
        if (!pBar->m_shown)
            pPage->SendMessage(WM_COMMAND, nId, 0);
        Idle();
        EXPECT_TRUE(pBar->IsWindowVisible()) << nId;
    }
    EXPECT_FALSE(pFrame->GetAMXYplotAxisYRightBar()->IsWindowVisible());
    CMOAnalyseModule* pX = pPage->GetXModule();
    CMOAnalyseModule* pY = pPage->GetYModule();
    ASSERT_NE(pX, nullptr);
    ASSERT_NE(pY, nullptr);
    EXPECT_GT(pX->GetValueCount(), 4000) << "the hour's strokes, from the analysis run";
    pPage->RedrawWindow();
    for (CPFL_Bar* pBar : {pFrame->GetAMXYplotAxisXBar(), pFrame->GetAMXYplotAxisYLeftBar()})
        pBar->RedrawWindow();
    testsupport::PngPixels plotted(Shot("xyplot_1_chosen.png"));
    ASSERT_TRUE(plotted.Ok());
    // The ride's two cadences make two clouds of dots in the X colour.
    int nDots = 0;
    const CRect rc = pPage->m_rcPlot;
    for (int y = 20; y < rc.Height() - 20; ++y)
        for (int x = 11; x < rc.Width() - 10; ++x) {
            CPoint p(x, y);
            pPage->ClientToScreen(&p);
            nDots += plotted.At(p.x, p.y) == static_cast<COLORREF>(pX->m_nColor) ? 1 : 0;
        }
    EXPECT_GT(nDots, 8);
    auto* pAxisX = dynamic_cast<CPFL_Bar_AMXYplot_AxisX*>(pFrame->GetAMXYplotAxisXBar());
    ASSERT_NE(pAxisX, nullptr);
    EXPECT_GE(pAxisX->GetWrittenLabels().size(), 6u);

    // The analysis table's mark of a period: stroke 2000 gets its ring.
    CPoint dot;
    ASSERT_TRUE(pPage->StrokePoint(2000, dot));
    ASSERT_NE(CActiveFrameViewLookup::Get(), nullptr);
    {
        CClientDC dc(pPage);
        CActiveFrameViewLookup::Get()->HighlightPeriod(pPage, &dc, pX->m_nGroup, pX->m_nSubGroup, 2000, 0);
    }
    testsupport::PngPixels marked(Shot("xyplot_2_marked.png"));
    CPoint ring(dot.x - 3, dot.y);
    pPage->ClientToScreen(&ring);
    int nChanged = 0;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = 0; dx <= 8; ++dx)
            nChanged += marked.At(ring.x + dx, ring.y + dy) != plotted.At(ring.x + dx, ring.y + dy) ? 1 : 0;
    EXPECT_GT(nChanged, 6) << "the ring around the stroke's dot";
    {
        CClientDC dc(pPage);
        CActiveFrameViewLookup::Get()->HighlightPeriod(pPage, &dc, pX->m_nGroup, pX->m_nSubGroup, 2000, 0);
    }

    // A zone strip of the X scale under the mouse: its band in the page,
    // and the module's zones in the properties pane's "Measure" page.
    ASSERT_NE(Pane(), nullptr);
    ASSERT_EQ(Pane()->GetZonesGroups().size(), 1u) << "the zones group of a recalled XY-plot page";
    CMFCPropertyGridProperty* pZones = Pane()->GetZonesGroups().front();
    // The file's zones are off; the cadence gets three, as the zones editor gives them.
    auto* pList = new CMOMVX_Zones;
    pList->SetRangeX(80, 110);
    for (int i = 0; i < 3; ++i) {
        auto* pZone = new CMOMVX_Zone;
        pZone->SetName(i == 0 ? "Easy" : i == 1 ? "Steady" : "Fast");
        pZone->SetBounds(i / 3.0, (i + 1) / 3.0);
        pZone->SetColor(0xFF000000u | static_cast<DWORD>(RGB(60 * i, 180, 60)));
        pList->InsertChild(pZone, -1, FALSE);
    }
    pList->SetZoneNumber(3);
    pX->SetZones(pList);
    pAxisX->RedrawWindow();
    Pump();
    ASSERT_NE(pAxisX->GetZoneRects(), nullptr);
    ASSERT_EQ(pAxisX->GetZoneRects()->size(), 3u);
    const CRect strip = (*pAxisX->GetZoneRects())[1];
    pAxisX->OnBarMouseMove(0, strip.CenterPoint());
    EXPECT_EQ(pAxisX->m_nHotZone, 1);
    ASSERT_EQ(pZones->GetSubItemsCount(), 1);
    EXPECT_EQ(pZones->GetSubItem(0)->GetSubItemsCount(), 3);
    Shot("xyplot_3_zone.png");
    pAxisX->OnBarMouseMove(0, CPoint(-5, -5));
    EXPECT_EQ(pAxisX->m_nHotZone, -1);
    EXPECT_EQ(pZones->GetSubItemsCount(), 0);
    ::ReleaseCapture();
}

} // namespace

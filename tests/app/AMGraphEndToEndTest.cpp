// The recorded hour on the parameter graph page in the real main frame,
// with the program's own pages and bars: "Analyse modules graph", a graph
// chosen as the graph panel chooses it, the properties pane's zones of the
// module under the left scale, then scrolled to its last stroke.

#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "platform/user/InputInjection.h"
#include "session/CMOAnalyseModule.h"
#include "tests/app/KeyedFileChoice.h"
#include "tests/app/PersonFileFrameFixture.h"
#include "tests/support/PngPixels.h"
#include "tests/support/RecordedRideHour.h"
#include "tests/views/pages/amgraph/AMGraphTestGraphs.h"
#include "views/bars/axes/CPFL_Bar_AMGraph_AxisX.h"
#include "views/bars/axes/CPFL_Bar_AMGraph_AxisY.h"
#include "views/pages/amgraph/CPFL_View_AMGraph_Recall.h"
#include "views/panes/properties/CPropertiesBarView.h"

namespace {

class AMGraphEndToEndTest : public PersonFileFrameTest {
protected:
    void BeforeStart() override { user::ResetInputState(); }
    void SetUp() override
    {
        PersonFileFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto& [name, pClass] : PersonFileStandIns())
            if (CRuntimeClass::FromName(name.c_str()) != nullptr)
                missing.insert(name);
        ASSERT_TRUE(m_chooser.CreateEx(0, nullptr, "Chooser", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    }
    void TearDown() override
    {
        if (m_chooser.GetSafeHwnd() != nullptr)
            m_chooser.DestroyWindow();
        PersonFileFrameTest::TearDown();
        user::ResetInputState();
    }
    void Idle()
    {
        Pump();
        m_app->OnIdle(0);
        Pump();
    }

    CKeyedFileChoice m_chooser;
};

TEST_F(AMGraphEndToEndTest, TheRecordedHourIsShownStrokeByStrokeAndScrolledToItsLastStroke)
{
    testsupport::RecordRideHour("GraphHour.pdb");
    m_chooser.Arm("GraphHour.pdb", nullptr);
    user::InjectKey(VK_CONTROL, true);
    CHeadlessDisplay::PressKey('F');
    user::InjectKey(VK_CONTROL, false);
    Idle();
    ASSERT_TRUE(m_chooser.done);
    auto* pFrame = dynamic_cast<CPFL_CldFrm*>(MainFrame()->MDIGetActive());
    ASSERT_NE(pFrame, nullptr);

    // "Analyse modules graph".
    MainFrame()->SendMessage(WM_COMMAND, 2830, 0);
    Idle();
    EXPECT_EQ(pFrame->GetShownPageId(), 8u);
    auto* pPage = dynamic_cast<CPFL_View_AMGraph_Recall*>(pFrame->GetAMGraphView());
    ASSERT_NE(pPage, nullptr) << "the program's own recalled graph page";
    ASSERT_GT(pPage->GetGraphs().GetCount(), 0) << "the staged graphs of the bike";
    Shot("graph_0_none.png");

    // The panel's choice: the first graph, set and broadcast.
    CAMGraph* pGraph = pPage->GetGraphs().GetAt(0);
    pPage->SetCurrentGraph(pGraph);
    BroadcastUpdate(FALSE, -1, -1, UPD_AMGRAPH_SELECTED);
    Idle();
    const int nStrokes = pPage->GetMaxStrokeCount();
    EXPECT_GT(nStrokes, 4000) << "the hour's strokes, from the analysis run";
    EXPECT_EQ(pPage->GetLayout().GetItemCount(), pGraph->GetModuleCount());
    for (PFLBarRow row : {PFLBarRow::AMGraphAxisX, PFLBarRow::AMGraphAxisYLeft}) {
        CPFL_Bar* pBar = pFrame->GetBar(row);
        ASSERT_NE(pBar, nullptr);
        EXPECT_TRUE(pBar->IsWindowVisible()) << static_cast<int>(row);
    }
    EXPECT_GT(pPage->m_nScrollMax, 0);
    pPage->RedrawWindow();
    testsupport::PngPixels opened(Shot("graph_1_chosen.png"));
    ASSERT_TRUE(opened.Ok());

    // The properties pane of a recalled graph page: "Measure" shown, with
    // its zones group, which the left scale fills with the module under
    // the mouse.
    auto* pPane = dynamic_cast<CPropertiesBarView*>(MainFrame()->m_propertiesBar.GetHostedWindow());
    ASSERT_NE(pPane, nullptr);
    CTabProperties& tabs = pPane->GetTabStrip();
    ASSERT_GE(tabs.GetCurSel(), 0);
    EXPECT_EQ(static_cast<int>(tabs.GetItemData(tabs.GetCurSel())), CPropertiesBarView::PageMeasure);
    EXPECT_EQ(tabs.FindItemText("Measure", -1), tabs.GetCurSel());
    ASSERT_EQ(pPane->GetZonesGroups().size(), 1u);
    CMFCPropertyGridProperty* pZones = pPane->GetZonesGroups().front();
    auto* pLeft = dynamic_cast<CPFL_Bar_AMGraph_AxisY*>(pFrame->GetAMGraphAxisYLeftBar());
    ASSERT_NE(pLeft, nullptr);
    CMOAnalyseModule* pLeftModule = pPage->GetLayout().GetLeftModule(0);
    ASSERT_NE(pLeftModule, nullptr);
    if (pLeftModule->GetZones() == nullptr || pLeftModule->GetZones()->GetChildCount() == 0)
        pLeftModule->SetZones(amgraphtest::FiveZones(600, 700));
    CRect rcLeft;
    pLeft->GetClientRect(&rcLeft);
    pLeft->OnBarMouseMove(0, CPoint(rcLeft.right - 20, rcLeft.Height() / 2));
    EXPECT_EQ(pLeft->m_pHoverModule, pLeftModule);
    ASSERT_EQ(pZones->GetSubItemsCount(), 1);
    EXPECT_EQ(pZones->GetSubItem(0)->GetData(), reinterpret_cast<DWORD_PTR>(static_cast<CMOModule*>(pLeftModule)));
    EXPECT_EQ(pZones->GetSubItem(0)->GetSubItemsCount(), pLeftModule->GetZones()->GetChildCount());
    // Out of the bar: the pane forgets the module.
    pLeft->OnBarMouseMove(0, CPoint(rcLeft.right + 30, rcLeft.Height() / 2));
    EXPECT_EQ(pZones->GetSubItemsCount(), 0);

    // End: the last step, where the last stroke is drawn.
    pPage->SetFocus();
    Idle();
    CHeadlessDisplay::PressKey(VK_END);
    Idle();
    EXPECT_EQ(pPage->m_nScrollPos, pPage->m_nScrollMax);
    const int nFirst = pPage->FirstShownStroke();
    const int nVisible = (pPage->m_rcPlot.Width() - pPage->m_nLeftMargin) / pPage->m_nStrokeWidth;
    EXPECT_LE(nFirst, nStrokes - 1);
    EXPECT_GE(nFirst + nVisible, nStrokes - 1) << "the last stroke is on the page";
    pPage->RedrawWindow();
    Shot("graph_2_end.png");

    // "Zoom -" twice: 2 pixels a stroke, the left edge kept.
    MainFrame()->SendMessage(WM_COMMAND, ID_AMGRAPH_ZOOM_OUT, 0);
    MainFrame()->SendMessage(WM_COMMAND, ID_AMGRAPH_ZOOM_OUT, 0);
    Idle();
    EXPECT_EQ(pPage->m_nStrokeWidth, 2);
    CHeadlessDisplay::PressKey(VK_HOME);
    Idle();
    pPage->RedrawWindow();
    Shot("graph_3_zoomed.png");
}

} // namespace

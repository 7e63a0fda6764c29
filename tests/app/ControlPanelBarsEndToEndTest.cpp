// The control panels of a recall frame on the recorded hour, in the real
// main frame: each page shows its panel with its pages; the signals panel
// only on the 3-D view; the XY-plot panel's 3-D pages follow the chosen
// plot; the report panel's buttons follow the report's page; the
// container moves only when the bar's client area did; a panel made
// without its pages hears the broadcasts without them; the views reach
// their pages through the panels.

#include "controls/chart/plotdefs/CXYplots.h"
#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/panels/CDlgPFL_PultAMGraph.h"
#include "dialogs/panels/CDlgPFL_PultSignals.h"
#include "model/BroadcastUpdate.h"
#include "tests/app/DefinitionEditorsFixture.h"
#include "views/bars/CSignalsPultBarLink.h"
#include "views/bars/pult/CPFL_Bar_AMGraph_Pult.h"
#include "views/bars/pult/CPFL_Bar_AMStat_Pult.h"
#include "views/bars/pult/CPFL_Bar_AMXYplot_Pult.h"
#include "views/bars/pult/CPFL_Bar_Polar_Pult.h"
#include "views/bars/pult/CPFL_Bar_Report_Pult.h"
#include "views/bars/pult/CPFL_Bar_Signals_Pult.h"
#include "views/bars/pult/CPFL_Bar_XYplot_Pult.h"
#include "views/pages/report/CPFL_View_Report.h"
#include "views/pages/signals/CPFL_View_Signals.h"
#include "views/reports/CReport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One row of the table below: a command sent to the main frame, the bar row expected to show for
// it, and the pages of that bar. The two vectors run in step, so `expanded[i]` belongs to
// `captions[i]`, and both must have as many entries as the panel has pages.
struct PanelCase {
    UINT nPageCommand;
    PFLBarRow row;
    std::vector<std::string> captions;
    // The pages expanded once the page shows.
    std::vector<bool> expanded;
};

// The signals page has no row here because opening it does not bring up its panel; it has a test
// of its own. The XY-plot row expects its last two pages closed, as they open for a 3-D plot.
const PanelCase kPanels[] = {
    {2829, PFLBarRow::ReportPult, {"Report"}, {true}},
    {2830, PFLBarRow::AMGraphPult, {"AMGraph"}, {true}},
    {2831, PFLBarRow::AMStatPult, {"AMStat"}, {true}},
    {2832, PFLBarRow::AMXYplotPult, {"AMXYplot"}, {true}},
    {2833, PFLBarRow::PolarPult, {"Polar", "Analysis modules"}, {true, true}},
    {2834, PFLBarRow::XYplotPult, {"XYplots", "Properties", "Colors"}, {true, false, false}},
};

// The helpers turn a rollup into plain vectors, so one comparison checks the number of pages,
// their order and their state, and a failure prints both lists whole.
class ControlPanelBarsTest : public defeditortest::DefinitionEditorTest {
protected:
    // A fatal failure in the base set-up returns from that function alone, hence the check before
    // the parameters are used. The setting has to be written here, before the test body opens its
    // frame.
    void SetUp() override
    {
        DefinitionEditorTest::SetUp();
        if (HasFatalFailure())
            return;
        // A new parameters database has no row for the parameter XY-plot
        // page's bars: its panel is switched on as Setup would.
        g_pMPA_ParametersSet->SetParameterInt("Setup_AMXYplot_PultBar", 1);
    }
    static std::vector<std::string> Captions(CRollupCtrl& rollup)
    {
        std::vector<std::string> captions;
        for (int i = 0; i < rollup.GetPagesCount(); ++i)
            captions.push_back(rollup.GetPageCaption(i).GetString());
        return captions;
    }
    static std::vector<bool> Expanded(CRollupCtrl& rollup)
    {
        // BOOL is an int, so each answer is compared with FALSE to get a true bool for the vector.
        std::vector<bool> expanded;
        for (int i = 0; i < rollup.GetPagesCount(); ++i)
            expanded.push_back(rollup.IsPageExpanded(i) != FALSE);
        return expanded;
    }
};

// All the pages are visited in one frame, so each row also tests the change from the page before
// it. The order of the table is therefore part of the test.
TEST_F(ControlPanelBarsTest, EachPageOfARecallFrameShowsItsPanelWithItsPages)
{
    CPFL_CldFrm* pFrame = OpenHour("PanelsHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    for (const PanelCase& panel : kPanels) {
        // The checks are the same lines for each row; the trace tells which page command a failure
        // belongs to.
        SCOPED_TRACE("page command " + std::to_string(panel.nPageCommand));
        MainFrame()->SendMessage(WM_COMMAND, panel.nPageCommand, 0);
        Idle();
        // The cast gives null both for a row without a bar and for a bar of another kind, so the
        // assertion covers both before the pointer is used.
        auto* pBar = dynamic_cast<CPFL_Bar_Pult*>(pFrame->GetBar(panel.row));
        ASSERT_NE(pBar, nullptr);
        EXPECT_TRUE(pBar->IsWindowVisible());
        CRect client;
        pBar->GetClientRect(&client);
        EXPECT_EQ(client.Width(), pBar->m_nFixedWidth);
        CRollupCtrl& rollup = pBar->GetRollup();
        EXPECT_EQ(Captions(rollup), panel.captions);
        EXPECT_EQ(Expanded(rollup), panel.expanded);
        for (int i = 0; i < rollup.GetPagesCount(); ++i)
            EXPECT_NE(rollup.GetPageDlg(i), nullptr);
        // The container fills the bar but for its edges.
        CRect container;
        // The window rectangle comes in screen coordinates while ContainerRect works in the bar's
        // client coordinates, so it is converted before the two are compared.
        rollup.GetWindowRect(&container);
        pBar->ScreenToClient(&container);
        EXPECT_EQ(container, pBar->ContainerRect(client));
        EXPECT_TRUE(rollup.IsWindowVisible());
        const std::string shot = ::testing::TempDir() + "control_panel_" + std::to_string(panel.nPageCommand) + ".png";
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(MainFrame()->m_hWnd, shot.c_str()));
    }
}

// The panel's pages exist from the start, even while the bar is hidden; the view mode decides
// whether the bar shows.
TEST_F(ControlPanelBarsTest, TheSignalsPanelShowsOnlyOnTheThreeDViewAndTheSurfaceFollowsItsSignal)
{
    CPFL_CldFrm* pFrame = OpenOnPage("SignalsPanelHour.pdb", 2828);
    ASSERT_NE(pFrame, nullptr);
    auto* pBar = dynamic_cast<CPFL_Bar_Signals_Pult*>(pFrame->GetSignalsPultBar());
    auto* pView = dynamic_cast<CPFL_View_Signals*>(pFrame->GetSignalsView());
    ASSERT_NE(pBar, nullptr);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(Captions(pBar->GetRollup()), (std::vector<std::string>{"Signals", "Properties", "Colors"}));
    EXPECT_EQ(Expanded(pBar->GetRollup()), (std::vector<bool>{true, true, false}));
    // The same page number gives FALSE here and TRUE after the switch to the surface, so the
    // answer depends on the view's mode and not on the page alone.
    EXPECT_FALSE(pBar->IsShownForPage(1));
    EXPECT_FALSE(pBar->IsWindowVisible());

    // This command goes to the view itself, not to the main frame as the page commands do.
    pView->SendMessage(WM_COMMAND, ID_SIGNALS_PAGE_SURFACE, 0);
    Idle();
    EXPECT_EQ(pView->m_nViewMode, CPFL_Bar_Signals_Pult::ViewMode3D);
    EXPECT_TRUE(pBar->IsShownForPage(1));
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(MainFrame()->m_hWnd,
                                                 (::testing::TempDir() + "control_panel_signals_3d.png").c_str()));

    // The signal chosen on the panel is the one the page's surface asks for.
    auto* pSignals = dynamic_cast<CDlgPFL_PultSignals*>(pBar->GetRollup().FindPageDlg("Signals"));
    ASSERT_NE(pSignals, nullptr);
    // At least two signals are needed, so that the row chosen next exists.
    ASSERT_GE(pSignals->m_list.GetNumberRows(), 2);
    pSignals->m_list.GotoRow(1, FALSE, -1);
    Pump();
    // The selection is taken over from the grid by a direct call, so the test does not depend on
    // which notification the grid sends when its row moves.
    pSignals->SelectFromGrid(0);
    Pump();
    ASSERT_NE(pSignals->GetSelectedSignal(), nullptr);
    EXPECT_EQ(pBar->GetSelectedSignal(), pSignals->GetSelectedSignal());
    // The page knows the panel through a link interface. The dialog, the bar and this link must
    // all give the same signal pointer, or the surface would draw another signal than the one
    // marked in the list.
    const auto* pLink = dynamic_cast<const CSignalsPultBarLink*>(pView->m_pPultBar);
    ASSERT_NE(pLink, nullptr) << "the page reaches the panel";
    EXPECT_EQ(pLink->GetSelectedSignal(), pSignals->GetSelectedSignal());

    pView->SendMessage(WM_COMMAND, ID_SIGNALS_PAGE_SIGNALS, 0);
    Idle();
    EXPECT_FALSE(pBar->IsWindowVisible());
}

// Three plots made here, one 3-D and two 2-D, are chosen in turn to show that the pages react to a
// change of class and not to each change of plot.
TEST_F(ControlPanelBarsTest, TheXYplotPanelsThreeDPagesFollowTheClassOfTheChosenPlot)
{
    CPFL_CldFrm* pFrame = OpenOnPage("XYPanelHour.pdb", 2834);
    ASSERT_NE(pFrame, nullptr);
    auto* pBar = dynamic_cast<CPFL_Bar_XYplot_Pult*>(pFrame->GetXYplotPultBar());
    auto* pView = dynamic_cast<CPFL_View_XYplot*>(pFrame->GetXYplotView());
    ASSERT_NE(pBar, nullptr);
    ASSERT_NE(pView, nullptr);
    CRollupCtrl& rollup = pBar->GetRollup();
    const int nProperties = rollup.FindPage("Properties");
    const int nColors = rollup.FindPage("Colors");
    ASSERT_GE(nProperties, 0);
    ASSERT_GE(nColors, 0);
    // Kept to be put back at the end: the plots below live on the stack, and the view outlives
    // them.
    CXYplot* pShown = pView->GetCurrentXYplot();
    // The order is Properties enabled, Properties expanded, Colors enabled, Colors expanded. So
    // {false, false, false, true} means a Colors page that is disabled yet open.
    auto state = [&] {
        return std::vector<bool>{rollup.IsPageEnabled(nProperties) != FALSE, rollup.IsPageExpanded(nProperties) != FALSE,
                                 rollup.IsPageEnabled(nColors) != FALSE, rollup.IsPageExpanded(nColors) != FALSE};
    };
    const std::vector<bool> shown = {true, true, true, true};
    const std::vector<bool> hidden = {false, false, false, false};

    CXYplot surface;
    surface.m_nType = XYPLOT_TYPE_3D;
    CXYplot grid;
    grid.m_nType = XYPLOT_TYPE_2X2;
    CXYplot single;
    single.m_nType = XYPLOT_TYPE_1X1;
    // AdjustPagesToPlot takes no plot, so the view must have the new one before it is called.
    auto choose = [&](CXYplot* pPlot) {
        pView->SetCurrentXYplot(pPlot);
        pBar->AdjustPagesToPlot();
    };
    choose(&surface);
    EXPECT_EQ(state(), shown);
    EXPECT_EQ(pBar->GetPlotClass(), CPFL_Bar_XYplot_Pult::PlotClass3D);
    choose(&grid);
    EXPECT_EQ(state(), hidden);
    EXPECT_EQ(pBar->GetPlotClass(), CPFL_Bar_XYplot_Pult::PlotClass2D);
    // Another 2-D plot leaves the pages as they are, even opened by hand.
    rollup.ExpandPage(nColors, TRUE, FALSE);
    // 2x2 to 1x1 stays within the 2-D class, so the page just opened by hand must still be open
    // afterwards.
    choose(&single);
    EXPECT_EQ(state(), (std::vector<bool>{false, false, false, true}));
    // This starts from the mixed state, with one page closed and one open, and must still end with
    // both enabled and expanded.
    choose(&surface);
    EXPECT_EQ(state(), shown);
    EXPECT_TRUE(rollup.IsPageExpanded(rollup.FindPage("XYplots")));
    // No plot changes nothing.
    choose(nullptr);
    EXPECT_EQ(state(), shown);
    // Checks after the plots are made use EXPECT, which goes on after a failure, so this line is
    // reached before they go out of scope.
    pView->SetCurrentXYplot(pShown);
}

// The report's page is changed in two ways: set on the report and then announced with a broadcast,
// or turned by the panel's own buttons. The buttons must match the page after either.
TEST_F(ControlPanelBarsTest, TheReportPanelsButtonsFollowTheReportsPageAndTurnIt)
{
    CPFL_CldFrm* pFrame = OpenOnPage("ReportPanelHour.pdb", 2829);
    ASSERT_NE(pFrame, nullptr);
    auto* pBar = dynamic_cast<CPFL_Bar_Report_Pult*>(pFrame->GetReportPultBar());
    auto* pView = dynamic_cast<CPFL_View_Report*>(pFrame->GetReportView());
    ASSERT_NE(pBar, nullptr);
    ASSERT_NE(pView, nullptr);
    CReport* pReport = pView->GetReport();
    ASSERT_NE(pReport, nullptr);
    const int nPages = pReport->GetPageCount();
    // With fewer than two pages the first page would have no next one, and the checks below would
    // not hold.
    ASSERT_GE(nPages, 2) << "the hour's report runs over pages";
    CButton& prev = pBar->GetPrevButton();
    CButton& next = pBar->GetNextButton();
    ASSERT_NE(prev.GetSafeHwnd(), nullptr);
    ASSERT_NE(next.GetSafeHwnd(), nullptr);

    pReport->SetCurrentPage(0);
    BroadcastUpdate(FALSE, -1, -1, 501);
    EXPECT_FALSE(prev.IsWindowEnabled());
    EXPECT_TRUE(next.IsWindowEnabled());

    // "Next page" turns the page through the view.
    pBar->SendMessage(WM_COMMAND, MAKEWPARAM(CPFL_Bar_Report_Pult::kNextPageId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(next.GetSafeHwnd()));
    Pump();
    EXPECT_EQ(pReport->GetCurrentPage(), 1);
    EXPECT_TRUE(prev.IsWindowEnabled());
    // Pages count from 0. With two pages, page 1 is the last and "next" goes grey; with three or
    // more it stays enabled.
    EXPECT_EQ(next.IsWindowEnabled() != FALSE, nPages > 2);
    pBar->SendMessage(WM_COMMAND, MAKEWPARAM(CPFL_Bar_Report_Pult::kPrevPageId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(prev.GetSafeHwnd()));
    Pump();
    EXPECT_EQ(pReport->GetCurrentPage(), 0);
    EXPECT_FALSE(prev.IsWindowEnabled());

    pReport->SetCurrentPage(nPages - 1);
    BroadcastUpdate(FALSE, -1, -1, 501);
    EXPECT_TRUE(prev.IsWindowEnabled());
    EXPECT_FALSE(next.IsWindowEnabled());

    // A report of one page turns neither way.
    pReport->BeginReport(CReport::TrainingReport);
    // This refills the view's own report, so it comes after the checks that rely on nPages.
    pReport->AddText("One page", 5, RGB(0, 0, 0), 0);
    pReport->EndReport();
    pReport->SetCurrentPage(0);
    ASSERT_EQ(pReport->GetPageCount(), 1);
    // Called directly this time, with no broadcast in between.
    pBar->UpdatePageButtons();
    EXPECT_FALSE(prev.IsWindowEnabled());
    EXPECT_FALSE(next.IsWindowEnabled());

    // The buttons sit at the bar's foot, right-aligned, below the container.
    CRect client;
    pBar->GetClientRect(&client);
    CRect rcNext;
    next.GetWindowRect(&rcNext);
    pBar->ScreenToClient(&rcNext);
    // Each button is 90 wide and 27 high, with 2 between them. In a client area 200 wide and 400
    // high, "next" spans 109 to 199 and "previous" 17 to 107, both from 373 to 400, and the
    // container ends at 370.
    EXPECT_EQ(rcNext, CRect(client.right - 91, client.bottom - 27, client.right - 1, client.bottom));
    CRect rcPrev;
    prev.GetWindowRect(&rcPrev);
    pBar->ScreenToClient(&rcPrev);
    EXPECT_EQ(rcPrev, CRect(client.right - 183, client.bottom - 27, client.right - 93, client.bottom));
    EXPECT_EQ(pBar->ContainerRect(client).bottom, client.bottom - 30);
}

// LayoutContainer returns whether it moved the container. A FALSE after the resize shows that the
// layout had already been done by the bar itself.
TEST_F(ControlPanelBarsTest, TheContainerMovesOnlyWhenTheBarsClientAreaChanged)
{
    CPFL_CldFrm* pFrame = OpenOnPage("ResizePanelHour.pdb", 2830);
    ASSERT_NE(pFrame, nullptr);
    auto* pBar = dynamic_cast<CPFL_Bar_Pult*>(pFrame->GetAMGraphPultBar());
    ASSERT_NE(pBar, nullptr);
    EXPECT_FALSE(pBar->LayoutContainer()) << "nothing changed since the last layout";
    CRect frame;
    pFrame->GetWindowRect(&frame);
    // SWP_NOMOVE makes the two zeros count for nothing; the frame just gets 60 lower.
    pFrame->SetWindowPos(nullptr, 0, 0, frame.Width(), frame.Height() - 60, SWP_NOMOVE | SWP_NOZORDER);
    Idle();
    CRect client;
    pBar->GetClientRect(&client);
    CRect container;
    pBar->GetRollup().GetWindowRect(&container);
    pBar->ScreenToClient(&container);
    EXPECT_EQ(container, pBar->ContainerRect(client)) << "moved with the shorter bar";
    EXPECT_FALSE(pBar->LayoutContainer());
}

// Every panel but the XY plot's makes no page outside a person file; its
// reactions then skip the pages it does not have.
TEST_F(ControlPanelBarsTest, APanelWithoutItsPagesHearsEveryCodeWithoutThem)
{
    // The frame serves here as parent window for the bars.
    CPFL_CldFrm* pFrame = OpenHour("NoPagesHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    struct Made {
        std::unique_ptr<CPFL_Bar_Pult> pBar;
        UINT nTemplate;
    };
    // The order matters: further down the signals bar is taken as bars[0] and the graph bar as
    // bars[3].
    std::vector<Made> bars;
    bars.push_back({std::make_unique<CPFL_Bar_Signals_Pult_Recall>(), IDD_PFL_BAR_SIGNALS_PULT});
    bars.push_back({std::make_unique<CPFL_Bar_Report_Pult_Recall>(), IDD_PFL_BAR_REPORT_PULT});
    bars.push_back({std::make_unique<CPFL_Bar_AMStat_Pult_Recall>(), IDD_PFL_BAR_AMSTAT_PULT});
    bars.push_back({std::make_unique<CPFL_Bar_AMGraph_Pult_Recall>(), IDD_PFL_BAR_AMGRAPH_PULT});
    bars.push_back({std::make_unique<CPFL_Bar_AMXYplot_Pult_Recall>(), IDD_PFL_BAR_AMXYPLOT_PULT});
    bars.push_back({std::make_unique<CPFL_Bar_Polar_Pult_Recall>(), IDD_PFL_BAR_POLAR_PULT});
    for (Made& made : bars) {
        SCOPED_TRACE(made.pBar->GetRuntimeClass()->m_lpszClassName);
        // Bound to no frame: no document of a person file.
        ASSERT_TRUE(made.pBar->Create(pFrame, made.nTemplate, 0x4108, 0xE900));
        EXPECT_EQ(made.pBar->GetRollup().GetPagesCount(), 0);
        // OnBroadcast is called on the bar directly, so just this bar hears the code. There is no
        // value to check; the test passes by coming through each call without the missing pages.
        for (int nCode : {10, 100, 101, 206, 250, 290, 501, 602, 808})
            made.pBar->OnBroadcast(nCode, 1, 0, 0, 0, 0);
    }
    // A cast across to the interface through which the graph view sees its list. It must answer
    // without a page: no rows, and an AddGraph that simply returns.
    auto* pGraphs = dynamic_cast<CAMGraphListLink*>(bars[3].pBar.get());
    ASSERT_NE(pGraphs, nullptr);
    EXPECT_EQ(pGraphs->GetGraphRowCount(), 0);
    pGraphs->AddGraph();
    auto* pSignals = dynamic_cast<CSignalsPultBarLink*>(bars[0].pBar.get());
    ASSERT_NE(pSignals, nullptr);
    EXPECT_EQ(pSignals->GetSelectedSignal(), nullptr);
    // The windows go while the bar objects are still whole, since overrides of a derived class are
    // no longer reached once its destructor has finished.
    for (Made& made : bars)
        made.pBar->DestroyWindow();
}

TEST_F(ControlPanelBarsTest, TheGraphViewsAddReachesTheEditorThroughThePanel)
{
    CPFL_CldFrm* pFrame = OpenOnPage("GraphPanelHour.pdb", 2830);
    ASSERT_NE(pFrame, nullptr);
    auto* pBar = dynamic_cast<CPFL_Bar_AMGraph_Pult*>(pFrame->GetAMGraphPultBar());
    ASSERT_NE(pBar, nullptr);
    auto* pPage = dynamic_cast<CDlgPFL_PultAMGraph*>(pBar->GetRollup().FindPageDlg("AMGraph"));
    ASSERT_NE(pPage, nullptr);
    // The bar passes on the count of its page's grid, so both must agree.
    EXPECT_EQ(pBar->GetGraphRowCount(), pPage->m_list.GetNumberRows());
    bool bOpened = false;
    // Armed before the command is sent, because the script has to close the editor while the
    // command is still being handled.
    m_driver.Arm(" Edit analysis modules graph", [&](HWND hDialog) {
        bOpened = true;
        ClickItem(hDialog, IDCANCEL);
    });
    MainFrame()->SendMessage(WM_COMMAND, 2881, 0);
    Pump();
    EXPECT_TRUE(m_driver.Ran());
    EXPECT_TRUE(bOpened);
}

}  // namespace

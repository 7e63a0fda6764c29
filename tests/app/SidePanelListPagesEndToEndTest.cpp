// The list pages of the side panels on the recorded hour in the real main
// frame: the graph page's menu, commands and keys running the graph editor
// through the view's link, the lists' texts and selection rules, and the
// XY-plots page leaving out plots of signals the file lacks.

#include "tests/app/SidePanelFixture.h"

#include "controls/chart/plotdefs/AMModuleList.h"
#include "controls/chart/plotdefs/CAMGraphs.h"
#include "controls/chart/plotdefs/CXYplots.h"
#include "db/generated/ParametersSets.h"
#include "session/CMOAnalyseModule.h"
#include "dialogs/definitions/CDlgPFL_EditAMGraph.h"
#include "model/BroadcastUpdate.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sidepaneltest {
namespace {

constexpr const char* kGraphEditor = " Edit analysis modules graph";
constexpr UINT kShowGraphPage = 2830;
constexpr UINT kShowXYplotPage = 2834;

class SidePanelListPagesTest : public SidePanelTest {
protected:
    struct GraphPanel {
        CStandInPanelBar* pBar = nullptr;
        CDlgPFL_PultAMGraph* pPage = nullptr;
        CPFL_View_AMGraph* pView = nullptr;
    };
    GraphPanel OpenGraphPanel(const char* name)
    {
        GraphPanel panel;
        CPFL_CldFrm* pFrame = OpenOnPage(name, kShowGraphPage);
        if (pFrame == nullptr)
            return panel;
        m_pFrame = pFrame;
        panel.pBar = BarOf<CStandInPanelBar>(pFrame, PFLBarRow::AMGraphPult);
        panel.pPage = panel.pBar != nullptr ? panel.pBar->Graphs() : nullptr;
        panel.pView = dynamic_cast<CPFL_View_AMGraph*>(pFrame->GetAMGraphView());
        return panel;
    }
    // A module of the key table the recorded file does not hold, and its
    // short name in capitals.
    bool LackingModule(CMOPFL* pFile, CString& strCode, CString& strShort)
    {
        CMPA_PAMsToDeviceSet* pKeys = g_pMPA_PAMsToDeviceSet;
        for (int n = pKeys->OpenSql("SELECT * FROM [PAMSTODEVICE] WHERE SubDeviceType = 'SDE_ZENTROVA' ORDER BY ID");
             n > 0 && !pKeys->IsEOF(); pKeys->MoveNext()) {
            if (FindListedAnalyseModule(pFile, pKeys->m_ComponentType, pKeys->m_Group, pKeys->m_SubGroup) == nullptr) {
                strCode = pKeys->m_ComponentType;
                strShort = pKeys->m_ShortName;
                strShort.MakeUpper();
                return true;
            }
        }
        return false;
    }

    CPFL_CldFrm* m_pFrame = nullptr;
};

TEST_F(SidePanelListPagesTest, TheGraphPageRunsTheEditorFromItsMenuCommandsAndKeysAndSelectsTheResult)
{
    GraphPanel panel = OpenGraphPanel("PanelGraphHour.pdb");
    ASSERT_NE(panel.pPage, nullptr) << "the graph page in the stand-in bar";
    ASSERT_NE(panel.pView, nullptr);
    CMorvexUCGrid& list = panel.pPage->m_list;
    const long nGraphs = panel.pView->GetGraphs().GetCount();
    ASSERT_EQ(list.GetNumberRows(), nGraphs) << "the view filled its page when it loaded";
    ASSERT_GT(nGraphs, 1);
    EXPECT_EQ(list.GetCurrentRow(), 0);
    EXPECT_EQ(panel.pView->GetCurrentGraph(), list.GetRowData(0));
    EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(MainFrame()->m_hWnd,
                                                 (::testing::TempDir() + "sidepanel_graph_page.png").c_str()));

    // The right press opens "AMGraph_PultBar" of the working mode's menu
    // with the list's commands.
    EXPECT_EQ(RightPressMenu(list, 1), (std::vector<int>{2881, 2882, 2883, 2884, 2885}));
    // It selected the row it was pressed on first.
    EXPECT_EQ(list.GetCurrentRow(), 1);
    EXPECT_EQ(panel.pView->GetCurrentGraph(), list.GetRowData(1));

    // "Add..." reaches the view, which hands it to the page: the editor in
    // mode 1; completed and OK, one 262, the new graph's row selected.
    m_heard.Clear();
    int nNewId = -1;
    m_driver.Arm(kGraphEditor, [&](HWND hDialog) {
        auto* pEditor = dynamic_cast<CDlgPFL_EditAMGraph*>(CWnd::FromHandlePermanent(hDialog));
        ASSERT_NE(pEditor, nullptr);
        ASSERT_NE(pEditor->GetEditedGraph(), nullptr) << "mode 1 adds a graph at once";
        nNewId = pEditor->GetEditedGraph()->m_nID;
        EXPECT_EQ(pEditor->GetEditedGraph()->m_strName, "New");
        SelectRows(pEditor->m_freeList, {0, 1});
        ClickItem(hDialog, IDC_PFL_AG_ADD_MODULES);
        ClickItem(hDialog, IDOK);
    });
    MainFrame()->SendMessage(WM_COMMAND, 2881, 0);
    Pump();
    ASSERT_TRUE(m_driver.Ran());
    EXPECT_EQ(CountOf(m_heard.codes, UPD_AMGRAPHS_EDITED), 1);
    ASSERT_EQ(list.GetNumberRows(), nGraphs + 1) << "the view reloaded and refilled the page";
    EXPECT_EQ(list.GetCurrentRow(), nGraphs) << "the editor's row of the new graph";
    auto* pNew = static_cast<CAMGraph*>(list.GetRowData(nGraphs));
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->m_nID, nNewId);
    EXPECT_EQ(panel.pView->GetCurrentGraph(), pNew);
    EXPECT_EQ(defeditortest::DefinitionRowsOf('G', "SDE_ZENTROVA", 1).size(), static_cast<size_t>(nGraphs + 1));

    // Cancel: the page tells nothing, the list as it was.
    m_heard.Clear();
    m_driver.Arm(kGraphEditor, [&](HWND hDialog) { ClickItem(hDialog, IDCANCEL); });
    MainFrame()->SendMessage(WM_COMMAND, 2882, 0);
    Pump();
    EXPECT_TRUE(m_driver.Ran());
    // (The frame's own deactivation code comes while the editor is up.)
    EXPECT_EQ(CountOf(m_heard.codes, UPD_AMGRAPHS_EDITED), 0);
    EXPECT_EQ(CountOf(m_heard.codes, UPD_AMGRAPH_SELECTED), 0);
    EXPECT_EQ(list.GetNumberRows(), nGraphs + 1);
    EXPECT_EQ(list.GetCurrentRow(), nGraphs);

    // The keys, while the graph page is the active view: Insert adds,
    // Space edits, Delete asks, Esc tells the frames the setup changed.
    for (UINT key : {static_cast<UINT>(VK_INSERT), static_cast<UINT>(VK_SPACE)}) {
        m_driver.Arm(kGraphEditor, [&](HWND hDialog) { ClickItem(hDialog, IDCANCEL); });
        KeyUpOn(list, key);
        EXPECT_TRUE(m_driver.Ran()) << key;
    }
    m_ui.Clear();
    m_ui.questionAnswers.push_back(QuestionAnswer::No);
    KeyUpOn(list, VK_DELETE);
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).size(), 1u);
    EXPECT_EQ(defeditortest::DefinitionRowsOf('G', "SDE_ZENTROVA", 1).size(), static_cast<size_t>(nGraphs + 1));
    m_heard.Clear();
    KeyUpOn(list, VK_ESCAPE);
    EXPECT_EQ(CountOf(m_heard.codes, UPD_SETUP_CHANGED), 1);

    // On another page the list takes no keys.
    MainFrame()->SendMessage(WM_COMMAND, kShowXYplotPage, 0);
    Idle();
    m_ui.Clear();
    m_heard.Clear();
    KeyUpOn(list, VK_DELETE);
    KeyUpOn(list, VK_ESCAPE);
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).empty());
    EXPECT_EQ(CountOf(m_heard.codes, UPD_SETUP_CHANGED), 0);
}

TEST_F(SidePanelListPagesTest, TheGraphListNamesItsModulesKeepsItsSelectionAndClearsTheViewWhenEmpty)
{
    GraphPanel panel = OpenGraphPanel("PanelListHour.pdb");
    ASSERT_NE(panel.pPage, nullptr);
    CMorvexUCGrid& list = panel.pPage->m_list;
    CMOPFL* pFile = panel.pView->m_pFileObject;

    // Every module in the file: the short names, joined by ", ".
    const CAMGraph* pFirst = panel.pView->GetGraphs().GetAt(0);
    ASSERT_GT(pFirst->GetModuleCount(), 1);
    CString strExpected;
    for (int i = 0; i < pFirst->GetModuleCount(); ++i) {
        const CMOAnalyseModule* pModule =
            FindListedAnalyseModule(pFile, pFirst->m_ModuleCodes[i], static_cast<int>(pFirst->m_ModuleGroups[i]),
                                    static_cast<int>(pFirst->m_ModuleSubGroups[i]));
        ASSERT_NE(pModule, nullptr);
        strExpected += (i > 0 ? ", " : "") + pModule->m_strShortName;
    }
    EXPECT_EQ(CString(list.QuickGetText(1, 0)), strExpected);

    // A graph of a module the file lacks and one nobody knows, after the
    // second graph: the lacking one in capitals in parentheses.
    CString strLacking;
    CString strShort;
    ASSERT_TRUE(LackingModule(pFile, strLacking, strShort));
    const CMOAnalyseModule* pKnown =
        FindListedAnalyseModule(pFile, pFirst->m_ModuleCodes[0], static_cast<int>(pFirst->m_ModuleGroups[0]),
                                static_cast<int>(pFirst->m_ModuleSubGroups[0]));
    ASSERT_NE(pKnown, nullptr);
    const CString strKnownShort = pKnown->m_strShortName;
    CAMGraph odd;
    odd.m_ModuleCodes.Add(pFirst->m_ModuleCodes[0]);
    odd.m_ModuleGroups.Add(pFirst->m_ModuleGroups[0]);
    odd.m_ModuleSubGroups.Add(pFirst->m_ModuleSubGroups[0]);
    for (const char* code : {strLacking.GetString(), "AN_NO_SUCH_MODULE"}) {
        odd.m_ModuleCodes.Add(code);
        odd.m_ModuleGroups.Add(1);
        odd.m_ModuleSubGroups.Add(0);
    }
    CByteArray blob;
    SavePlotDefinitionToBlob(odd, blob);
    Exec("INSERT INTO [AMGRAPH] (ID, Name, SubDeviceType, [Group], Type, DrawType, AnalyseModulesList, StatisticsType) "
         "VALUES (90, 'Odd', 'SDE_ZENTROVA', 1, 'AMG_TYPE_LINE', 'AMG_DRAWTYPE_SMOOTH', ?1, 'NONE')",
         {COleVariant(blob)});

    // The second row selected, then the list reloaded: the same graph stays.
    list.GotoRow(1, TRUE, -1);
    Pump();
    const int nSecondId = panel.pPage->GetSelectedId();
    m_heard.Clear();
    BroadcastUpdate(FALSE, -1, -1, UPD_AMGRAPHS_EDITED);
    Pump();
    EXPECT_EQ(panel.pPage->GetSelectedId(), nSecondId);
    const std::vector<std::string> names = Column(list, 0);
    const auto itOdd = std::find(names.begin(), names.end(), "Odd");
    ASSERT_NE(itOdd, names.end());
    const long nOddRow = static_cast<long>(itOdd - names.begin());
    EXPECT_EQ(CString(list.QuickGetText(1, nOddRow)), strKnownShort + ", (" + strShort + ")");

    // The current graph's row again: nothing told.
    m_heard.Clear();
    panel.pPage->SelectGraphFromGrid(0);
    list.GotoRow(1, TRUE, -1);
    Pump();
    EXPECT_EQ(CountOf(m_heard.codes, UPD_AMGRAPH_SELECTED), 0);
    // Another row: the view's graph, told once.
    list.GotoRow(0, TRUE, -1);
    Pump();
    EXPECT_EQ(CountOf(m_heard.codes, UPD_AMGRAPH_SELECTED), 1);
    EXPECT_EQ(panel.pView->GetCurrentGraph(), list.GetRowData(0));

    // No graph left: the view has none and hears the selection code.
    Exec("DELETE FROM [AMGRAPH] WHERE SubDeviceType = 'SDE_ZENTROVA'");
    m_heard.Clear();
    BroadcastUpdate(FALSE, -1, -1, UPD_AMGRAPHS_EDITED);
    Pump();
    EXPECT_EQ(list.GetNumberRows(), 0);
    EXPECT_EQ(panel.pView->GetCurrentGraph(), nullptr);
    EXPECT_GE(CountOf(m_heard.codes, UPD_AMGRAPH_SELECTED), 1);
}

TEST_F(SidePanelListPagesTest, AnXYplotOfASignalTheFileLacksIsNotListedAndRowZeroTakesItsPlace)
{
    Exec("INSERT INTO [XYPLOT] (ID, Name, SubDeviceType, [Group], Type, ComponentsListXaxis, ComponentsListYaxis) "
         "VALUES (1, 'Force-HR', 'SDE_ZENTROVA', 1, 'XYPLOT_TYPE_1X1', 'CD_FORCE', 'CD_HR')");
    Exec("INSERT INTO [XYPLOT] (ID, Name, SubDeviceType, [Group], Type, ComponentsListXaxis, ComponentsListYaxis) "
         "VALUES (2, 'Lacking', 'SDE_ZENTROVA', 1, 'XYPLOT_TYPE_1X2', 'CD_FORCE', 'CD_HR,CD_NOT_RECORDED')");
    CPFL_CldFrm* pFrame = OpenOnPage("PanelXYHour.pdb", kShowXYplotPage);
    ASSERT_NE(pFrame, nullptr);
    auto* pBar = BarOf<CStandInPanelBar>(pFrame, PFLBarRow::XYplotPult);
    ASSERT_NE(pBar, nullptr);
    CDlgPFL_PultXYplots* pPage = pBar->XYPlots();
    ASSERT_NE(pPage, nullptr);
    auto* pView = dynamic_cast<CPFL_View_XYplot*>(pFrame->GetXYplotView());
    ASSERT_NE(pView, nullptr);
    pPage->RefreshPage();
    Pump();
    CMorvexUCGrid& list = pPage->m_list;
    const std::vector<std::string> names = Column(list, 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Lacking"), 0);
    const auto itPlot = std::find(names.begin(), names.end(), "Force-HR");
    ASSERT_NE(itPlot, names.end());
    const long nRow = static_cast<long>(itPlot - names.begin());
    EXPECT_EQ(CString(list.QuickGetText(1, nRow)), "CD_FORCE");
    EXPECT_EQ(CString(list.QuickGetText(2, nRow)), "CD_HR");
    EXPECT_EQ(CString(list.QuickGetText(3, nRow)), "1x1");

    // The selected plot comes to name a signal the file lacks: gone from
    // the list, and row 0 is the view's plot.
    list.GotoRow(nRow, TRUE, -1);
    Pump();
    ASSERT_EQ(pPage->GetSelectedId(), 1);
    Exec("UPDATE [XYPLOT] SET ComponentsListYaxis = 'CD_NOT_RECORDED' WHERE ID = 1");
    pView->GetXYplots().Load(pView->m_pFileObject);
    pView->SetCurrentXYplot(nullptr);
    pPage->RefreshPage();
    Pump();
    const std::vector<std::string> after = Column(list, 0);
    EXPECT_EQ(std::count(after.begin(), after.end(), "Force-HR"), 0);
    if (list.GetNumberRows() > 0) {
        EXPECT_EQ(list.GetCurrentRow(), 0);
        EXPECT_EQ(pView->GetCurrentXYplot(), list.GetRowData(0));
    } else {
        EXPECT_EQ(pView->GetCurrentXYplot(), nullptr);
    }
}

}  // namespace
}  // namespace sidepaneltest

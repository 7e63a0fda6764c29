// The analysis-module graph editor on the recorded hour, opened as recall
// in the real main frame: the views' "Edit..." shows the graph list, a new
// graph gets its modules by clicks, OK writes the rows of the file's
// sub-device type and groups only, and the graph page reloads them.

#include "controls/chart/AMGraphTables.h"
#include "controls/chart/plotdefs/AMModuleList.h"
#include "dialogs/definitions/CDlgPFL_EditAMGraph.h"
#include "model/BroadcastUpdate.h"
#include "platform/afx/grid/CUGCell.h"
#include "session/AnalyseModuleValueRange.h"
#include "session/CMOAnalyseModule.h"
#include "tests/app/DefinitionEditorsFixture.h"
#include "views/pages/amgraph/CPFL_View_AMGraph_Recall.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using defeditortest::DefinitionRows;
using defeditortest::Hex;

constexpr const char* kCaption = " Edit analysis modules graph";

std::vector<std::string> GraphRowsOf(const char* subDevice, int group)
{
    return defeditortest::DefinitionRowsOf('G', subDevice, group);
}

// The module list as the blob holds it: ten reserved words and the count,
// then per module its code (length byte, text), group and sub-group.
std::string ModuleBlob(const std::vector<CString>& codes)
{
    auto word = [](unsigned n) {
        char text[9];
        std::snprintf(text, sizeof text, "%02X%02X%02X%02X", n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF, n >> 24);
        return std::string(text);
    };
    std::string blob;
    for (int i = 0; i < 10; ++i)
        blob += word(0);
    blob += word(static_cast<unsigned>(codes.size()));
    for (const CString& code : codes) {
        char length[3];
        std::snprintf(length, sizeof length, "%02X", static_cast<unsigned>(code.GetLength()));
        blob += length;
        CByteArray bytes;
        for (int i = 0; i < code.GetLength(); ++i)
            bytes.Add(static_cast<BYTE>(code[i]));
        blob += Hex(bytes) + word(1) + word(0);
    }
    return blob;
}

class AMGraphEditorEndToEndTest : public defeditortest::DefinitionEditorTest {
protected:
    // Rows of another sub-device type and of another group, which no save
    // of the recorded file may touch.
    void AddForeignRows()
    {
        Exec("INSERT INTO [AMGRAPH] (ID, Name, SubDeviceType, [Group], Type, DrawType, StatisticsType) "
             "VALUES (12, 'Other bike', 'SDE_OTHER', 1, 'AMG_TYPE_BAR', 'AMG_DRAWTYPE_FLAT', 'NONE')");
        Exec("INSERT INTO [AMGRAPH] (ID, Name, SubDeviceType, [Group], Type, DrawType, StatisticsType) "
             "VALUES (7, 'Second rider', 'SDE_ZENTROVA', 2, 'AMG_TYPE_LINE', 'AMG_DRAWTYPE_SMOOTH', 'NONE')");
    }

    // The editor on the file in the mode, with the script run once it is
    // in front; the dialog's result.
    INT_PTR Run(int nMode, int nGraphId, CMOPFL* pFile, const std::function<void(HWND, CDlgPFL_EditAMGraph&)>& script,
                int* pSelectedRow = nullptr)
    {
        CDlgPFL_EditAMGraph dialog(nMode, nGraphId, pFile, MainFrame());
        m_driver.Arm(kCaption, [&](HWND hDialog) { script(hDialog, dialog); });
        const INT_PTR nResult = dialog.DoModal();
        if (pSelectedRow != nullptr)
            *pSelectedRow = dialog.GetSelectedRow();
        return nResult;
    }
    void SelectFreeRows(CDlgPFL_EditAMGraph& d, std::initializer_list<long> rows) { SelectRows(d.m_freeList, rows); }
    // The module numbers of the edited graph, in list order.
    static std::vector<int> Numbers(CDlgPFL_EditAMGraph& d, CMOPFL* pFile)
    {
        std::vector<int> numbers;
        const CAMGraph* pGraph = d.GetEditedGraph();
        for (int i = 0; pGraph != nullptr && i < pGraph->GetModuleCount(); ++i) {
            const CMOAnalyseModule* pModule = pGraph->FindModule(pFile, i);
            numbers.push_back(pModule != nullptr ? pModule->m_nID : -1);
        }
        return numbers;
    }

    std::vector<CString> m_expectedCodes;
};

TEST_F(AMGraphEditorEndToEndTest, ANewGraphGetsItsModulesByClicksAndOkWritesOnlyTheFilesGroups)
{
    AddForeignRows();
    CPFL_CldFrm* pFrame = OpenHour("GraphEditorHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    CMOPFL* pFile = FileOf(pFrame);
    ASSERT_NE(pFile, nullptr);
    const std::vector<std::string> before = DefinitionRows();
    const std::vector<std::string> foreign = {GraphRowsOf("SDE_OTHER", 1)[0], GraphRowsOf("SDE_ZENTROVA", 2)[0]};

    // The views' "Edit...": the staged graphs, none selected.
    CView* pView = pFrame->GetActiveView();
    ASSERT_NE(pView, nullptr);
    m_driver.Arm(kCaption, [&](HWND hDialog) {
        auto* pEditor = dynamic_cast<CDlgPFL_EditAMGraph*>(CWnd::FromHandlePermanent(hDialog));
        ASSERT_NE(pEditor, nullptr);
        EXPECT_EQ(pEditor->m_graphList.GetNumberRows(), 4);
        EXPECT_EQ(pEditor->GetEditedGraph(), nullptr);
        EXPECT_EQ(pEditor->m_graphList.m_selCount, 0);
        EXPECT_FALSE(Enabled(hDialog, IDC_PFL_AG_NAME));
        EXPECT_FALSE(Shown(hDialog, IDC_PFL_AG_TYPE));
        EXPECT_TRUE(Shown(hDialog, IDC_PFL_AG_TYPE_PLACEHOLDER));
        EXPECT_FALSE(Enabled(hDialog, IDOK));
        EXPECT_NE(CString(pEditor->m_graphList.QuickGetText(1, 0)).Find(", "), -1);
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hDialog, (::testing::TempDir() + "amgraph_editor_list.png").c_str()));
        ClickItem(hDialog, IDCANCEL);
    });
    pView->SendMessage(WM_COMMAND, 2882, 0);
    EXPECT_TRUE(m_driver.Ran());
    EXPECT_EQ(DefinitionRows(), before);

    int nNewId = -1;
    const INT_PTR nResult = Run(CDlgPFL_EditAMGraph::ModeNew, -1, pFile, [&](HWND hDialog, CDlgPFL_EditAMGraph& d) {
        CAMGraph* pGraph = d.GetEditedGraph();
        ASSERT_NE(pGraph, nullptr);
        nNewId = pGraph->m_nID;
        // The list's 4 and the other group's 7 and the other bike's 12.
        EXPECT_EQ(nNewId, 13);
        EXPECT_EQ(pGraph->m_strName, "New");
        EXPECT_EQ(pGraph->m_nGraphType, AMGRAPH_TYPE_LINE);
        EXPECT_EQ(pGraph->m_nDrawType, AMGRAPH_DRAWTYPE_SMOOTH);
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hDialog, IDC_PFL_AG_NAME));
        EXPECT_TRUE(Shown(hDialog, IDC_PFL_AG_TYPE));
        EXPECT_EQ(d.m_typeList.GetCount(), 2);
        EXPECT_EQ(d.m_typeList.GetCurSel(), 0);
        EXPECT_EQ(Text(hDialog, IDC_PFL_AG_FILTER_LABEL), "Filter:");
        // Incomplete without modules: the list, "Add..." and OK wait.
        for (int id : {static_cast<int>(IDOK), static_cast<int>(IDC_PFL_AG_ADD), static_cast<int>(IDC_PFL_AG_LIST)})
            EXPECT_FALSE(Enabled(hDialog, id)) << id;
        ASSERT_GE(d.m_freeList.GetNumberRows(), 10);

        // Seven from the bottom up; they stand in ascending number.
        SelectFreeRows(d, {6, 3, 5, 0, 4, 1, 2});
        ClickItem(hDialog, IDC_PFL_AG_ADD_MODULES);
        ASSERT_EQ(pGraph->GetModuleCount(), 7);
        std::vector<int> numbers = Numbers(d, pFile);
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), -1), 0);
        EXPECT_TRUE(Enabled(hDialog, IDOK));
        EXPECT_TRUE(Enabled(hDialog, IDC_PFL_AG_LIST));
        EXPECT_EQ(d.m_usedList.GetNumberRows(), 7);
        EXPECT_EQ(d.m_usedList.GetRowState(0), 2u);

        // Three more: only the last selected row goes in, then the limit.
        const long nFree = d.m_freeList.GetNumberRows();
        ASSERT_GE(nFree, 3);
        const int nLast = static_cast<int>(reinterpret_cast<INT_PTR>(d.m_freeList.GetRowData(2)));
        SelectFreeRows(d, {0, 1, 2});
        m_ui.Clear();
        ClickItem(hDialog, IDC_PFL_AG_ADD_MODULES);
        EXPECT_EQ(pGraph->GetModuleCount(), 8);
        EXPECT_EQ(InfoTexts(), (std::vector<CString>{"Maximum 8 analysis modules in the list allowed!"}));
        numbers = Numbers(d, pFile);
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), nLast), numbers.end());
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
        EXPECT_EQ(d.m_freeList.GetNumberRows(), nFree - 1);

        // One removed by "<", the rest stay in order.
        ClickRow(d.m_usedList, 0, false);
        ClickItem(hDialog, IDC_PFL_AG_REMOVE_MODULES);
        EXPECT_EQ(pGraph->GetModuleCount(), 7);
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hDialog, (::testing::TempDir() + "amgraph_editor_new.png").c_str()));
        m_expectedCodes.clear();
        for (int i = 0; i < pGraph->GetModuleCount(); ++i)
            m_expectedCodes.push_back(pGraph->m_ModuleCodes[i]);
        ClickItem(hDialog, IDOK);
    });
    EXPECT_EQ(nResult, IDOK);

    // The file's rows: the staged four and the new one; the others as they were.
    const std::vector<std::string> mine = GraphRowsOf("SDE_ZENTROVA", 1);
    ASSERT_EQ(mine.size(), 5u);
    EXPECT_EQ(mine[4], "G|13|New|SDE_ZENTROVA|1|AMG_TYPE_LINE|AMG_DRAWTYPE_SMOOTH|" + ModuleBlob(m_expectedCodes) +
                           "|NONE||");
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(mine[i], GraphRowsOf("SDE_ZENTROVA", 1)[i]);
    EXPECT_EQ(GraphRowsOf("SDE_OTHER", 1), std::vector<std::string>{foreign[0]});
    EXPECT_EQ(GraphRowsOf("SDE_ZENTROVA", 2), std::vector<std::string>{foreign[1]});
    EXPECT_EQ(GraphRowsOf("SDE_ZENTROVA_B", 1).size(), 4u);

    // The graph page takes the new graph on the side panel's broadcast.
    MainFrame()->SendMessage(WM_COMMAND, 2830, 0);
    Idle();
    auto* pPage = dynamic_cast<CPFL_View_AMGraph_Recall*>(pFrame->GetAMGraphView());
    ASSERT_NE(pPage, nullptr);
    BroadcastUpdate(FALSE, -1, -1, UPD_AMGRAPHS_EDITED);
    Idle();
    ASSERT_EQ(pPage->GetGraphs().GetCount(), 5);
    EXPECT_EQ(pPage->GetGraphs().GetAt(4)->m_strName, "New");

    // The page's own "Edit..." opens the editor while the page has no graph list of its own.
    struct CEnableProbe : CCmdUI {
        void Enable(BOOL bOn) override { nEnabled = bOn ? 1 : 0; }
        int nEnabled = -1;
    } state;
    state.m_nID = 2882;
    pPage->OnCmdMsg(2882, CN_UPDATE_COMMAND_UI, &state, nullptr);
    EXPECT_EQ(state.nEnabled, 1);
    m_driver.Arm(kCaption, [&](HWND hDialog) {
        auto* pEditor = dynamic_cast<CDlgPFL_EditAMGraph*>(CWnd::FromHandlePermanent(hDialog));
        ASSERT_NE(pEditor, nullptr);
        EXPECT_EQ(pEditor->m_graphList.GetNumberRows(), 5);
        ClickItem(hDialog, IDCANCEL);
    });
    pPage->SendMessage(WM_COMMAND, 2882, 0);
    EXPECT_TRUE(m_driver.Ran());

    // Mode 3 with its ID shows it selected.
    int nRow = -2;
    Run(CDlgPFL_EditAMGraph::ModeEdit, nNewId, pFile, [&](HWND hDialog, CDlgPFL_EditAMGraph& d) {
        ASSERT_NE(d.GetEditedGraph(), nullptr);
        EXPECT_EQ(d.GetEditedGraph()->m_nID, nNewId);
        EXPECT_EQ(d.m_graphList.GetCurrentRow(), 4);
        EXPECT_EQ(Text(hDialog, IDC_PFL_AG_NAME), "New");
        EXPECT_FALSE(Enabled(hDialog, IDOK));
        ClickItem(hDialog, IDCANCEL);
    }, &nRow);
    EXPECT_EQ(nRow, 4);
}

TEST_F(AMGraphEditorEndToEndTest, AFailedSaveLeavesTheTablesAsTheyWereAndTheEditorOpen)
{
    AddForeignRows();
    CPFL_CldFrm* pFrame = OpenHour("GraphFaultHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    CMOPFL* pFile = FileOf(pFrame);
    const std::vector<std::string> before = DefinitionRows();
    const INT_PTR nResult = Run(CDlgPFL_EditAMGraph::ModeEdit, 2, pFile, [&](HWND hDialog, CDlgPFL_EditAMGraph& d) {
        ASSERT_NE(d.GetEditedGraph(), nullptr);
        ClickItem(hDialog, IDC_PFL_AG_NAME);
        ::SendMessage(::GetDlgItem(hDialog, IDC_PFL_AG_NAME), EM_SETSEL, 0, -1);
        CHeadlessDisplay::TypeText("Renamed");
        Pump();
        ASSERT_TRUE(Enabled(hDialog, IDOK));
        m_ui.Clear();
        AfxFaultArm(AfxFaultPoint::Commit, 1, EIO);
        ClickItem(hDialog, IDOK);
        AfxFaultReset();
        EXPECT_TRUE(::IsWindowVisible(hDialog));
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
        EXPECT_EQ(DefinitionRows(), before);
        EXPECT_EQ(d.GetEditedGraph()->m_strName, "Renamed");
        EXPECT_STREQ(d.m_graphList.QuickGetText(0, 1), "Renamed");
        // Once the database takes it, the same OK saves it.
        ClickItem(hDialog, IDOK);
    });
    EXPECT_EQ(nResult, IDOK);
    const std::vector<std::string> mine = GraphRowsOf("SDE_ZENTROVA", 1);
    ASSERT_EQ(mine.size(), 4u);
    EXPECT_NE(mine[1].find("|Renamed|"), std::string::npos);
}

TEST_F(AMGraphEditorEndToEndTest, DeleteModesAskFirstAndUnknownEntriesSurviveTheSave)
{
    CPFL_CldFrm* pFrame = OpenHour("GraphModesHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    CMOPFL* pFile = FileOf(pFrame);
    // A module of the key table the file does not hold.
    CString strLacking;
    CString strLackingShort;
    CMPA_PAMsToDeviceSet* pKeys = g_pMPA_PAMsToDeviceSet;
    for (int n = pKeys->OpenSql("SELECT * FROM [PAMSTODEVICE] WHERE SubDeviceType = 'SDE_ZENTROVA' ORDER BY ID");
         n > 0 && !pKeys->IsEOF() && strLacking.IsEmpty(); pKeys->MoveNext()) {
        if (FindListedAnalyseModule(pFile, pKeys->m_ComponentType, pKeys->m_Group, pKeys->m_SubGroup) == nullptr) {
            strLacking = pKeys->m_ComponentType;
            strLackingShort = pKeys->m_ShortName;
        }
    }
    ASSERT_FALSE(strLacking.IsEmpty()) << "a key-table module the recorded file lacks";
    strLackingShort.MakeUpper();
    // A graph of an unknown type naming that module and one no table knows.
    CAMGraph odd;
    odd.m_ModuleCodes.Add(strLacking);
    odd.m_ModuleGroups.Add(1);
    odd.m_ModuleSubGroups.Add(0);
    odd.m_ModuleCodes.Add("AN_NO_SUCH_MODULE");
    odd.m_ModuleGroups.Add(1);
    odd.m_ModuleSubGroups.Add(0);
    CByteArray blob;
    SavePlotDefinitionToBlob(odd, blob);
    Exec("INSERT INTO [AMGRAPH] (ID, Name, SubDeviceType, [Group], Type, DrawType, AnalyseModulesList, StatisticsType) "
         "VALUES (9, 'Odd', 'SDE_ZENTROVA', 1, 'AMG_TYPE_PIE', NULL, ?1, 'NONE')",
         {COleVariant(blob)});
    const std::vector<std::string> before = DefinitionRows();

    // Mode 7 answered No: nothing filled, nothing written.
    m_ui.questionAnswers.push_back(QuestionAnswer::No);
    CDlgPFL_EditAMGraph all(CDlgPFL_EditAMGraph::ModeDeleteAll, -1, pFile, MainFrame());
    EXPECT_EQ(all.DoModal(), IDCANCEL);
    EXPECT_EQ(all.GetGraphs().GetCount(), 0);
    EXPECT_EQ(DefinitionRows(), before);

    // Mode 3 on the odd graph: Line once selected, the lacking module red.
    Run(CDlgPFL_EditAMGraph::ModeEdit, 9, pFile, [&](HWND hDialog, CDlgPFL_EditAMGraph& d) {
        ASSERT_NE(d.GetEditedGraph(), nullptr);
        EXPECT_EQ(d.GetEditedGraph()->m_nGraphType, AMGRAPH_TYPE_LINE);
        EXPECT_EQ(CString(d.m_graphList.QuickGetText(1, 4)), "(" + strLackingShort + ")");
        ASSERT_EQ(d.m_usedList.GetNumberRows(), 1);
        EXPECT_EQ(d.m_usedList.GetRowState(0), 6u);
        CUGCell cell;
        d.m_usedList.GetCell(0, 0, &cell);
        EXPECT_EQ(cell.GetTextColor(), RGB(255, 0, 0));
        ClickItem(hDialog, IDC_PFL_AG_NAME);
        CHeadlessDisplay::TypeText("x");
        Pump();
        ClickItem(hDialog, IDOK);
    });
    const std::vector<std::string> mine = GraphRowsOf("SDE_ZENTROVA", 1);
    ASSERT_EQ(mine.size(), 5u);
    EXPECT_NE(mine[4].find("|AMG_TYPE_LINE|AMG_DRAWTYPE_SMOOTH|" + Hex(blob) + "|"), std::string::npos) << mine[4];

    // Mode 5 with an ID not in the list still asks; Yes saves the list as it is.
    const std::vector<std::string> saved = DefinitionRows();
    m_ui.questionAnswers.push_back(QuestionAnswer::Yes);
    int nRow = -2;
    CDlgPFL_EditAMGraph one(CDlgPFL_EditAMGraph::ModeDelete, 99, pFile, MainFrame());
    EXPECT_EQ(one.DoModal(), IDOK);
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).size(), 2u);
    nRow = one.GetSelectedRow();
    EXPECT_EQ(nRow, -1);
    EXPECT_EQ(DefinitionRows(), saved);
}

TEST_F(AMGraphEditorEndToEndTest, TheFilterNarrowsTheFreeModulesAndAllListsThemAgain)
{
    // A second sub-group of the rider group that holds no module, and a
    // device without a filter name.
    Exec("INSERT INTO [SUBGROUPSNAME] (ID, DeviceType, SubDeviceType, [Group], SubGroup, Filter, Name) "
         "VALUES (30, 'DE_ZENTROVA', 'SDE_ZENTROVA', 1, 4, 7, 'Sprints')");
    Exec("UPDATE [DEVICES] SET FilterName = NULL WHERE Type = 'DE_ZENTROVA'");
    CPFL_CldFrm* pFrame = OpenHour("GraphFilterHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    CMOPFL* pFile = FileOf(pFrame);
    Run(CDlgPFL_EditAMGraph::ModeEdit, 1, pFile, [&](HWND hDialog, CDlgPFL_EditAMGraph& d) {
        EXPECT_EQ(Text(hDialog, IDC_PFL_AG_FILTER_LABEL), ":");
        const long nAll = d.m_freeList.GetNumberRows();
        ASSERT_GT(nAll, 0);
        ASSERT_EQ(d.m_filterBox.GetCount(), 3);
        CString strShown;
        d.m_filterBox.GetLBText(d.m_filterBox.GetCurSel(), strShown);
        EXPECT_EQ(strShown, "All");

        struct Pick {
            const char* entry;
            long rows;
        };
        for (const Pick& pick : {Pick{"Sprints", 0}, Pick{"All", nAll}, Pick{"Pedal stroke", nAll}, Pick{"All", nAll}}) {
            SCOPED_TRACE(pick.entry);
            const int nIndex = d.m_filterBox.FindStringExact(-1, pick.entry);
            ASSERT_GE(nIndex, 0);
            d.m_filterBox.SetCurSel(nIndex);
            ::SendMessage(hDialog, WM_COMMAND, MAKEWPARAM(IDC_PFL_AG_FILTER, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(d.m_filterBox.m_hWnd));
            Pump();
            EXPECT_EQ(d.m_freeList.GetNumberRows(), pick.rows);
            d.m_filterBox.GetLBText(d.m_filterBox.GetCurSel(), strShown);
            EXPECT_EQ(strShown, pick.entry);
        }
        ClickItem(hDialog, IDCANCEL);
    });
}

}  // namespace

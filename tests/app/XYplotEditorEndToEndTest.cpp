// The XY-plot editor on the recorded hour, opened as recall in the real
// main frame: signals placed on the axes by clicks, the layout's counts
// holding OK back, deletions asked first, and OK writing the rows of the
// file's sub-device type and group only, in one transaction.

#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "dialogs/definitions/CDlgPFL_EditXYplot.h"
#include "platform/afx/grid/CUGCell.h"
#include "session/CMOPFL_Signals.h"
#include "tests/app/DefinitionEditorsFixture.h"

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace {

using defeditortest::DefinitionRows;

constexpr const char* kCaption = " Edit XY plot";

std::vector<std::string> PlotRowsOf(const char* subDevice, int group)
{
    return defeditortest::DefinitionRowsOf('X', subDevice, group);
}

class XYplotEditorEndToEndTest : public defeditortest::DefinitionEditorTest {
protected:
    void AddForeignRows()
    {
        Exec("INSERT INTO [XYPLOT] (ID, Name, SubDeviceType, [Group], Type, ComponentsListXaxis, ComponentsListYaxis) "
             "VALUES (40, 'Other bike', 'SDE_OTHER', 1, 'XYPLOT_TYPE_1X1', 'CD_A', 'CD_B')");
        Exec("INSERT INTO [XYPLOT] (ID, Name, SubDeviceType, [Group], Type, ComponentsListXaxis, ComponentsListYaxis) "
             "VALUES (8, 'Second rider', 'SDE_ZENTROVA', 2, 'XYPLOT_TYPE_1X1', 'CD_FORCE', 'CD_HR')");
    }
    INT_PTR Run(int nMode, int nPlotId, CMOPFL* pFile, const std::function<void(HWND, CDlgPFL_EditXYplot&)>& script,
                int* pSelectedRow = nullptr)
    {
        CDlgPFL_EditXYplot dialog(pFile, nMode, nPlotId, MainFrame());
        m_driver.Arm(kCaption, [&](HWND hDialog) { script(hDialog, dialog); });
        const INT_PTR nResult = dialog.DoModal();
        if (pSelectedRow != nullptr)
            *pSelectedRow = dialog.GetSelectedRow();
        return nResult;
    }
    // The signals' places in the file, by name.
    static int Position(CMOPFL* pFile, const CString& strName)
    {
        const CMOID_PFL_Signal id(strName);
        const CMorvexObj* pSignal = pFile->FindDescendant(&id);
        return pSignal != nullptr && pSignal->GetParent() != nullptr ? pSignal->GetParent()->IndexOfChild(pSignal) : -1;
    }
    static std::vector<CString> Names(const CStringArray& names)
    {
        std::vector<CString> list;
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            list.push_back(names[i]);
        return list;
    }
};

TEST_F(XYplotEditorEndToEndTest, ANewPlotWaitsForItsLayoutsSignalsAndOkWritesOnlyTheFilesGroup)
{
    AddForeignRows();
    CPFL_CldFrm* pFrame = OpenHour("XYEditorHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    CMOPFL* pFile = FileOf(pFrame);
    ASSERT_NE(pFile, nullptr);
    const std::vector<std::string> foreign = {PlotRowsOf("SDE_OTHER", 1)[0], PlotRowsOf("SDE_ZENTROVA", 2)[0]};
    const std::vector<std::string> staged = PlotRowsOf("SDE_ZENTROVA", 1);
    ASSERT_EQ(staged.size(), 3u);

    std::vector<CString> xNames;
    std::vector<CString> yNames;
    const INT_PTR nResult = Run(CDlgPFL_EditXYplot::ModeNew, -1, pFile, [&](HWND hDialog, CDlgPFL_EditXYplot& d) {
        CXYplot* pPlot = d.GetCurrentPlot();
        ASSERT_NE(pPlot, nullptr);
        // Above the other bike's 40, not only above the file's own plots.
        EXPECT_EQ(pPlot->m_nID, 41);
        EXPECT_EQ(pPlot->m_strName, "New");
        EXPECT_EQ(pPlot->m_nType, XYPLOT_TYPE_1X1);
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hDialog, IDC_PFL_XY_NAME));
        EXPECT_EQ(d.m_typeList.GetCount(), 5);
        EXPECT_FALSE(Enabled(hDialog, IDOK));
        // The recorded file has three signals marked for XY plots.
        ASSERT_EQ(d.m_freeList.GetNumberRows(), 3);

        // All three on the empty X axis: the last two go in, in the file's
        // order, then the limit once.
        m_ui.Clear();
        SelectRows(d.m_freeList, {0, 1, 2});
        ClickItem(hDialog, IDC_PFL_XY_ADD_X);
        ASSERT_EQ(pPlot->m_XKeys.GetSize(), 2);
        EXPECT_EQ(InfoTexts(), (std::vector<CString>{"Maximum 2 components in the list allowed!"}));
        EXPECT_LT(Position(pFile, pPlot->m_XKeys[0]), Position(pFile, pPlot->m_XKeys[1]));
        EXPECT_EQ(d.m_xList.GetNumberRows(), 2);
        // In the recall window's colour of the signal.
        CUGCell cell;
        d.m_xList.GetCell(0, 0, &cell);
        const auto* pShown = static_cast<const CMOPFL_Signal*>(d.m_xList.GetRowData(0));
        ASSERT_NE(pShown, nullptr);
        EXPECT_EQ(cell.GetBackColor(), pShown->m_crReColor);
        EXPECT_NE(pShown->m_crReColor, pShown->m_crMoColor);
        ASSERT_EQ(d.m_freeList.GetNumberRows(), 1);
        EXPECT_FALSE(Enabled(hDialog, IDOK));
        // The second goes back to the free signals.
        ClickRow(d.m_xList, 1, false);
        ClickItem(hDialog, IDC_PFL_XY_REMOVE_X);
        ASSERT_EQ(pPlot->m_XKeys.GetSize(), 1);
        ASSERT_EQ(d.m_freeList.GetNumberRows(), 2);

        // "1x2" wants two Y signals: one keeps OK, "Add..." and the list locked.
        d.m_typeList.SetCurSel(1);
        ::SendMessage(hDialog, WM_COMMAND, MAKEWPARAM(IDC_PFL_XY_TYPE, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(d.m_typeList.m_hWnd));
        Pump();
        EXPECT_EQ(pPlot->m_nType, XYPLOT_TYPE_1X2);
        ClickRow(d.m_freeList, 1, false);
        ClickItem(hDialog, IDC_PFL_XY_ADD_Y);
        ASSERT_EQ(pPlot->m_YKeys.GetSize(), 1);
        for (int id : {static_cast<int>(IDOK), static_cast<int>(IDC_PFL_XY_ADD), static_cast<int>(IDC_PFL_XY_LIST)})
            EXPECT_FALSE(Enabled(hDialog, id)) << id;
        // The one before it in the file's order lands in front of it.
        const CString strListed = pPlot->m_YKeys[0];
        ClickRow(d.m_freeList, 0, false);
        ClickItem(hDialog, IDC_PFL_XY_ADD_Y);
        ASSERT_EQ(pPlot->m_YKeys.GetSize(), 2);
        EXPECT_EQ(pPlot->m_YKeys[1], strListed);
        EXPECT_LT(Position(pFile, pPlot->m_YKeys[0]), Position(pFile, pPlot->m_YKeys[1]));
        for (int id : {static_cast<int>(IDOK), static_cast<int>(IDC_PFL_XY_ADD), static_cast<int>(IDC_PFL_XY_LIST)})
            EXPECT_TRUE(Enabled(hDialog, id)) << id;
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hDialog, (::testing::TempDir() + "xyplot_editor_new.png").c_str()));
        xNames = Names(pPlot->m_XKeys);
        yNames = Names(pPlot->m_YKeys);
        ClickItem(hDialog, IDOK);
    });
    EXPECT_EQ(nResult, IDOK);

    const std::vector<std::string> mine = PlotRowsOf("SDE_ZENTROVA", 1);
    ASSERT_EQ(mine.size(), 4u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(mine[i], staged[i]);
    ASSERT_EQ(xNames.size(), 1u);
    ASSERT_EQ(yNames.size(), 2u);
    EXPECT_EQ(mine[3], "X|41|New|SDE_ZENTROVA|1|XYPLOT_TYPE_1X2|" + std::string(xNames[0]) + "|" +
                           std::string(yNames[0]) + "," + std::string(yNames[1]) + "|NONE|");
    EXPECT_EQ(PlotRowsOf("SDE_OTHER", 1), std::vector<std::string>{foreign[0]});
    EXPECT_EQ(PlotRowsOf("SDE_ZENTROVA", 2), std::vector<std::string>{foreign[1]});
    EXPECT_EQ(PlotRowsOf("SDE_ZENTROVA_B", 1).size(), 3u);
}

TEST_F(XYplotEditorEndToEndTest, DeletionsAskFirstAndALackingSignalKeepsItsName)
{
    AddForeignRows();
    Exec("INSERT INTO [XYPLOT] (ID, Name, SubDeviceType, [Group], Type, ComponentsListXaxis, ComponentsListYaxis) "
         "VALUES (9, 'Lacking', 'SDE_ZENTROVA', 1, 'XYPLOT_TYPE_1X1', 'CD_NOT_RECORDED,CD_FORCE', 'CD_HR')");
    CPFL_CldFrm* pFrame = OpenHour("XYModesHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    CMOPFL* pFile = FileOf(pFrame);
    const std::vector<std::string> before = DefinitionRows();

    // Mode 5 answered No: Cancel, the table as it was.
    m_ui.questionAnswers.push_back(QuestionAnswer::No);
    CDlgPFL_EditXYplot refused(pFile, CDlgPFL_EditXYplot::ModeDelete, 2, MainFrame());
    EXPECT_EQ(refused.DoModal(), IDCANCEL);
    EXPECT_EQ(DefinitionRows(), before);

    // The lacking signal is neither listed nor shown, and a save keeps it.
    Run(CDlgPFL_EditXYplot::ModeEdit, 9, pFile, [&](HWND hDialog, CDlgPFL_EditXYplot& d) {
        ASSERT_NE(d.GetCurrentPlot(), nullptr);
        EXPECT_EQ(d.m_xList.GetNumberRows(), 1);
        EXPECT_STREQ(d.m_plotList.QuickGetText(1, 3), "CD_FORCE");
        // Removing the one row shown removes CD_FORCE alone.
        ClickRow(d.m_xList, 0, false);
        ClickItem(hDialog, IDC_PFL_XY_REMOVE_X);
        EXPECT_EQ(Names(d.GetCurrentPlot()->m_XKeys), (std::vector<CString>{"CD_NOT_RECORDED"}));
        Retype(hDialog, IDC_PFL_XY_COMMENT, "kept");
        ClickItem(hDialog, IDOK);
    });
    bool bFound = false;
    for (const std::string& row : PlotRowsOf("SDE_ZENTROVA", 1))
        bFound = bFound || row.find("|Lacking|SDE_ZENTROVA|1|XYPLOT_TYPE_1X1|CD_NOT_RECORDED|CD_HR|") != std::string::npos;
    EXPECT_TRUE(bFound);

    // Mode 5 with Yes: the plot goes, the rest is saved.
    m_ui.questionAnswers.push_back(QuestionAnswer::Yes);
    int nRow = -2;
    CDlgPFL_EditXYplot one(pFile, CDlgPFL_EditXYplot::ModeDelete, 2, MainFrame());
    EXPECT_EQ(one.DoModal(), IDOK);
    nRow = one.GetSelectedRow();
    EXPECT_EQ(nRow, -1);
    std::vector<std::string> mine = PlotRowsOf("SDE_ZENTROVA", 1);
    ASSERT_EQ(mine.size(), 3u);
    for (const std::string& row : mine)
        EXPECT_EQ(row.find("X|2|"), std::string::npos);

    // Delete all and OK: none of the file's group, the others stay.
    m_ui.questionAnswers.push_back(QuestionAnswer::Yes);
    CDlgPFL_EditXYplot all(pFile, CDlgPFL_EditXYplot::ModeDeleteAll, -1, MainFrame());
    EXPECT_EQ(all.DoModal(), IDOK);
    EXPECT_TRUE(PlotRowsOf("SDE_ZENTROVA", 1).empty());
    EXPECT_EQ(PlotRowsOf("SDE_ZENTROVA", 2).size(), 1u);
    EXPECT_EQ(PlotRowsOf("SDE_OTHER", 1).size(), 1u);
    EXPECT_EQ(PlotRowsOf("SDE_ZENTROVA_B", 1).size(), 3u);
}

TEST_F(XYplotEditorEndToEndTest, AFailedSaveLeavesTheTablesAsTheyWereAndTheEditorOpen)
{
    CPFL_CldFrm* pFrame = OpenHour("XYFaultHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    CMOPFL* pFile = FileOf(pFrame);
    const std::vector<std::string> before = DefinitionRows();
    const INT_PTR nResult = Run(CDlgPFL_EditXYplot::ModeEdit, 1, pFile, [&](HWND hDialog, CDlgPFL_EditXYplot& d) {
        ASSERT_NE(d.GetCurrentPlot(), nullptr);
        Retype(hDialog, IDC_PFL_XY_NAME, "Renamed");
        m_ui.Clear();
        AfxFaultArm(AfxFaultPoint::Commit, 1, EIO);
        ClickItem(hDialog, IDOK);
        AfxFaultReset();
        EXPECT_TRUE(::IsWindowVisible(hDialog));
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
        EXPECT_EQ(DefinitionRows(), before);
        EXPECT_STREQ(d.m_plotList.QuickGetText(0, 0), "Renamed");
        ClickItem(hDialog, IDCANCEL);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(DefinitionRows(), before);
}

}  // namespace

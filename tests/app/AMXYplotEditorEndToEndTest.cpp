// The analysis-module XY-plot editor on the recorded hour, opened as recall
// in the real main frame: one module on each axis by clicks, OK held back
// until both are there, and OK writing the rows of the file's sub-device
// type and groups only, in one transaction; closing tells the program the
// setup changed.

#include "controls/chart/plotdefs/AMModuleList.h"
#include "dialogs/definitions/CDlgPFL_EditAMXYplot.h"
#include "model/BroadcastUpdate.h"
#include "session/CMOAnalyseModule.h"
#include "tests/app/DefinitionEditorsFixture.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace {

using defeditortest::DefinitionRows;

// Each test works the modal editor from inside. Run arms a script for the window with this
// caption, DoModal holds the test until the dialog closes, and meanwhile the script clicks items
// and reads the dialog object, ending with the click that closes it. The outcome is then checked
// by the returned code, by the update codes m_codes collected, and by table rows compared as text
// with snapshots taken beforehand. A failed ASSERT inside a script leaves only the script, not the
// test around it.
constexpr const char* kCaption = " Edit analysis modules XYplot";

std::vector<std::string> PlotRowsOf(const char* subDevice, int group)
{
    // 'A' picks the XY-plot rows. Each comes back as one text with its fields parted by bars,
    // starting like "A|21|New|SDE_ZENTROVA|1|".
    return defeditortest::DefinitionRowsOf('A', subDevice, group);
}

// The update codes the program's dialogs hear.
class CCodes : public CBroadcastReceiver {
public:
    // Codes are kept without their parameters and in order of arrival. The tests search for one
    // code rather than compare the list, so other broadcasts do no harm.
    void OnBroadcast(int nCode, INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { codes.push_back(nCode); }
    std::vector<int> codes;
};

class AMXYplotEditorEndToEndTest : public defeditortest::DefinitionEditorTest {
protected:
    void SetUp() override
    {
        DefinitionEditorTest::SetUp();
        AddBroadcastDialog(&m_codes);
    }
    void TearDown() override
    {
        // The receiver is registered by the address of a fixture member, so it has to be taken out
        // before the fixture is destroyed. The order mirrors SetUp: base up first, base down last.
        RemoveBroadcastDialog(&m_codes);
        DefinitionEditorTest::TearDown();
    }
    INT_PTR Run(int nMode, int nPlotId, CMOPFL* pFile, const std::function<void(HWND, CDlgPFL_EditAMXYplot&)>& script)
    {
        CDlgPFL_EditAMXYplot dialog(nMode, nPlotId, pFile, MainFrame());
        // Arming comes before DoModal, which doesn't return while the dialog is open. The lambda
        // holds the script and the dialog by reference; both outlive the modal loop.
        m_driver.Arm(kCaption, [&](HWND hDialog) { script(hDialog, dialog); });
        return dialog.DoModal();
    }
    // The module numbers the free list offers.
    static std::vector<int> Offered(CDlgPFL_EditAMXYplot& d)
    {
        std::vector<int> numbers;
        // The row data is the module number itself stored in a pointer-sized value, not an address
        // to follow. Numbers are gathered in row order, so an index in the result is also a row of
        // the list.
        for (long nRow = 0; nRow < d.m_freeList.GetNumberRows(); ++nRow)
            numbers.push_back(static_cast<int>(reinterpret_cast<INT_PTR>(d.m_freeList.GetRowData(nRow))));
        return numbers;
    }
    static int Number(CMOPFL* pFile, const CString& strCode, int nGroup, int nSubGroup)
    {
        const CMOAnalyseModule* pModule = FindListedAnalyseModule(pFile, strCode, nGroup, nSubGroup);
        // -1 stands for a module the file doesn't list.
        return pModule != nullptr ? pModule->m_nID : -1;
    }

    CCodes m_codes;
};

TEST_F(AMXYplotEditorEndToEndTest, OneModuleAnAxisAndOkWritesOnlyTheFilesGroups)
{
    // The foreign row must be there before the editor opens. Its ID 20 makes the new plot 21
    // although it belongs to another sub-device type, and it must survive the save unchanged.
    Exec("INSERT INTO [AMXYPLOT] (ID, Name, SubDeviceType, [Group]) VALUES (20, 'Other bike', 'SDE_OTHER', 1)");
    CPFL_CldFrm* pFrame = OpenHour("AMXYEditorHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    CMOPFL* pFile = FileOf(pFrame);
    ASSERT_NE(pFile, nullptr);
    const std::vector<std::string> staged = PlotRowsOf("SDE_ZENTROVA", 1);
    ASSERT_EQ(staged.size(), 3u);
    const std::vector<std::string> foreign = PlotRowsOf("SDE_OTHER", 1);

    int nX = -1;
    int nY = -1;
    // Drops the codes heard while the file was opened, so that a match below comes from this run
    // of the dialog.
    m_codes.codes.clear();
    const INT_PTR nResult = Run(CDlgPFL_EditAMXYplot::ModeNew, -1, pFile, [&](HWND hDialog, CDlgPFL_EditAMXYplot& d) {
        CAMXYplot* pPlot = d.GetEditedPlot();
        ASSERT_NE(pPlot, nullptr);
        EXPECT_EQ(pPlot->m_nID, 21);
        EXPECT_EQ(pPlot->m_strXModule, "AN_NONE");
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hDialog, IDC_PFL_AX_NAME));
        ASSERT_GE(d.m_freeList.GetNumberRows(), 3);

        // A module on Y stays offered for X.
        ClickRow(d.m_freeList, 2, false);
        ClickItem(hDialog, IDC_PFL_AX_SET_Y);
        nY = Number(pFile, pPlot->m_strYModule, pPlot->m_nYGroup, pPlot->m_nYSubGroup);
        ASSERT_GT(nY, 0);
        std::vector<int> offered = Offered(d);
        EXPECT_NE(std::find(offered.begin(), offered.end(), nY), offered.end());
        EXPECT_EQ(d.m_yList.GetNumberRows(), 1);
        EXPECT_EQ(d.m_yList.GetRowState(0), 2u);

        // Two selected for the empty X: the last one goes in, then the limit.
        const int nLast = static_cast<int>(reinterpret_cast<INT_PTR>(d.m_freeList.GetRowData(1)));
        // Cleared so that InfoTexts holds this click's message alone. The expected number was read
        // from row 1 beforehand, because the click takes the module out of the list and moves the
        // rows.
        m_ui.Clear();
        SelectRows(d.m_freeList, {0, 1});
        ClickItem(hDialog, IDC_PFL_AX_SET_X);
        nX = Number(pFile, pPlot->m_strXModule, pPlot->m_nXGroup, pPlot->m_nXSubGroup);
        EXPECT_EQ(nX, nLast);
        EXPECT_EQ(InfoTexts(), (std::vector<CString>{"Maximum 1 analysis modules in the list allowed!"}));
        // The X module is no longer offered.
        offered = Offered(d);
        EXPECT_EQ(std::find(offered.begin(), offered.end(), nX), offered.end());
        EXPECT_TRUE(Enabled(hDialog, IDOK));

        // With X alone the plot is incomplete: OK, "Add..." and the list wait.
        ClickRow(d.m_yList, 0, false);
        ClickItem(hDialog, IDC_PFL_AX_CLEAR_Y);
        EXPECT_EQ(pPlot->m_strYModule, "AN_NONE");
        for (int id : {static_cast<int>(IDOK), static_cast<int>(IDC_PFL_AX_ADD), static_cast<int>(IDC_PFL_AX_LIST)})
            EXPECT_FALSE(Enabled(hDialog, id)) << id;
        // Y may take the module X has.
        offered = Offered(d);
        // The row is looked up again instead of reusing row 2: the list has changed since X took a
        // module from above it.
        const auto at = std::find(offered.begin(), offered.end(), nY);
        ASSERT_NE(at, offered.end());
        ClickRow(d.m_freeList, static_cast<long>(at - offered.begin()), false);
        ClickItem(hDialog, IDC_PFL_AX_SET_Y);
        for (int id : {static_cast<int>(IDOK), static_cast<int>(IDC_PFL_AX_ADD), static_cast<int>(IDC_PFL_AX_LIST)})
            EXPECT_TRUE(Enabled(hDialog, id)) << id;
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hDialog, (::testing::TempDir() + "amxyplot_editor_new.png").c_str()));
        ClickItem(hDialog, IDOK);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_NE(std::find(m_codes.codes.begin(), m_codes.codes.end(), UPD_SETUP_CHANGED), m_codes.codes.end());

    const std::vector<std::string> mine = PlotRowsOf("SDE_ZENTROVA", 1);
    ASSERT_EQ(mine.size(), 4u);
    // The staged rows must keep their text and their places, with the new one behind them as the
    // fourth.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(mine[i], staged[i]);
    // rfind from position 0 tests for a prefix, leaving the fields after the group open.
    EXPECT_EQ(mine[3].rfind("A|21|New|SDE_ZENTROVA|1|", 0), 0u) << mine[3];
    EXPECT_EQ(PlotRowsOf("SDE_OTHER", 1), foreign);
    // The page's own load reads the plot back with both modules.
    CAMXYplots plots;
    // A fresh collection, so the modules are resolved from the stored rows and not from the
    // dialog's own plot. Index 3 is the new plot, after the three staged ones.
    plots.Load(pFile);
    ASSERT_EQ(plots.GetCount(), 4);
    EXPECT_EQ(plots.GetAt(3)->FindXModule(pFile)->m_nID, nX);
    EXPECT_EQ(plots.GetAt(3)->FindYModule(pFile)->m_nID, nY);
}

TEST_F(AMXYplotEditorEndToEndTest, CancelWritesNothingButTellsAndAFailedSaveKeepsTheEditorOpen)
{
    CPFL_CldFrm* pFrame = OpenHour("AMXYFaultHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    CMOPFL* pFile = FileOf(pFrame);
    // Taken with no type or group given, so a stray write outside this bike's plots would show as
    // well.
    const std::vector<std::string> before = DefinitionRows();

    m_codes.codes.clear();
    EXPECT_EQ(Run(CDlgPFL_EditAMXYplot::ModeEdit, 1, pFile,
                  [&](HWND hDialog, CDlgPFL_EditAMXYplot& d) {
                      ASSERT_NE(d.GetEditedPlot(), nullptr);
                      // Gives Cancel a pending edit to discard; without it, unchanged rows would
                      // prove nothing.
                      Retype(hDialog, IDC_PFL_AX_NAME, "Renamed");
                      ClickItem(hDialog, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(DefinitionRows(), before);
    EXPECT_NE(std::find(m_codes.codes.begin(), m_codes.codes.end(), UPD_SETUP_CHANGED), m_codes.codes.end());

    EXPECT_EQ(Run(CDlgPFL_EditAMXYplot::ModeEdit, 1, pFile,
                  [&](HWND hDialog, CDlgPFL_EditAMXYplot& d) {
                      ASSERT_NE(d.GetEditedPlot(), nullptr);
                      Retype(hDialog, IDC_PFL_AX_NAME, "Renamed");
                      m_ui.Clear();
                      // Armed right before OK so that the commit of this save is what fails, with
                      // an I/O error. The reset after the click lets the second OK go through.
                      AfxFaultArm(AfxFaultPoint::Commit, 1, EIO);
                      ClickItem(hDialog, IDOK);
                      AfxFaultReset();
                      EXPECT_TRUE(::IsWindowVisible(hDialog));
                      EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
                      EXPECT_EQ(DefinitionRows(), before);
                      // The failed save leaves the new name in the dialog while the table still
                      // has the old one, so the second OK needs no retyping.
                      EXPECT_STREQ(d.m_plotList.QuickGetText(0, 0), "Renamed");
                      ClickItem(hDialog, IDOK);
                  }),
              IDOK);
    const std::vector<std::string> mine = PlotRowsOf("SDE_ZENTROVA", 1);
    // Still three rows, with ID 1 renamed: an edit replaces its row and adds none.
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(mine[0].rfind("A|1|Renamed|", 0), 0u) << mine[0];

    // Delete all answered No: Cancel, nothing filled.
    m_ui.questionAnswers.push_back(QuestionAnswer::No);
    // Run isn't needed here. The answer queued above is the only input, and it has to be queued
    // before DoModal asks.
    CDlgPFL_EditAMXYplot all(CDlgPFL_EditAMXYplot::ModeDeleteAll, -1, pFile, MainFrame());
    EXPECT_EQ(all.DoModal(), IDCANCEL);
    EXPECT_EQ(all.GetPlots().GetCount(), 0);
    const std::vector<CRecordingUiServices::Call> asked = m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().text, "Are You sure that You want to delete all AM XYplot records?");
    EXPECT_EQ(PlotRowsOf("SDE_ZENTROVA", 1).size(), 3u);
}

}  // namespace

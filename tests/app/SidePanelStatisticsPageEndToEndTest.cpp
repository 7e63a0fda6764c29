// The statistics page on the recorded hour: the sub-group filter over the
// modules shown on the statistics page, each average on the colour of the
// zone that holds it, the chosen module the view's, told once, and the
// zones editor run between the codes the views answer.

#include "tests/app/SidePanelFixture.h"

#include "app/CShellDialogs.h"
#include "config/CMOMVX_ZonesFamilies.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMOTables.h"
#include "db/generated/ParametersSets.h"
#include "dialogs/setup/CDlgMAI_EditZones.h"
#include "model/MorvexGlobals.h"
#include "tests/support/ModalDriver.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/analysis/CMOAM.h"
#include "tests/app/AppTestSupport.h"
#include "views/pages/amstat/CPFL_View_AMStat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace sidepaneltest {
namespace {

constexpr UINT kStatisticsPage = 2831;

// A zones editor that notes the codes heard before it ran.
class CZonesEditorProbe : public CTestShellDialogs {
public:
    // Keeps a reference, so the receiver must outlive the probe.
    explicit CZonesEditorProbe(const CRecordingReceiver& heard) : m_heard(heard) {}
    BOOL RunEditZones(int, CWnd*) override
    {
        // A copy taken at the moment the editor runs; codes heard later do not reach it, which
        // lets a test tell before from after.
        heardBefore = m_heard.codes;
        ++runs;
        // FALSE reports that nothing was edited. The page is still expected to send its closing
        // code.
        return FALSE;
    }
    std::vector<int> heardBefore;
    int runs = 0;

private:
    const CRecordingReceiver& m_heard;
};

class SidePanelStatisticsPageTest : public SidePanelTest {
protected:
    void SetUp() override
    {
        SidePanelTest::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so without this check the
        // lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // Written before a test opens its hour, so the page starts from the same analysis
        // parameters whatever was stored.
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 1);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", 0);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_OnOff", 1);
    }
    CDlgPFL_PultAMStat* OpenPage(const char* name)
    {
        CPFL_CldFrm* pFrame = OpenOnPage(name, kStatisticsPage);
        if (pFrame == nullptr)
            return nullptr;
        // The active view must be the statistics view. Callers test the returned page for null
        // before they use m_pView or m_pBar.
        m_pView = dynamic_cast<CPFL_View_AMStat*>(pFrame->GetActiveView());
        m_pBar = BarOf<CStandInAMStatBar>(pFrame, PFLBarRow::AMStatPult);
        if (m_pView == nullptr || m_pBar == nullptr)
            return nullptr;
        m_pBar->rollup.RefreshAllPages();
        Pump();
        return m_pBar->Statistics();
    }
    // A double click on the first module, as the mouse gives it; the codes
    // heard from there on are kept.
    void DoubleClickFirstRow(CDlgPFL_PultAMStat& page)
    {
        // Cleared here, so that the first code kept is the first one the double click causes.
        m_heard.Clear();
        CRect cell;
        ASSERT_TRUE(page.m_list.GetCellRect(0, 0, &cell));
        POINT at = cell.CenterPoint();
        // The grid's handler is called directly, so no mouse messages are involved. An editor
        // opened by it runs inside this call, which returns after the editor has closed.
        page.m_list.OnDClicked(0, 0, &cell, &at, FALSE);
        Pump();
    }
    // Gathers the modules from the file's own tree and not from the page, as an independent list
    // to compare with. The order matters: the first test compares it row by row with the grid
    // under "All".
    std::vector<CMOPFL_AnalyseModule*> StatModules() const
    {
        std::vector<CMOPFL_AnalyseModule*> modules;
        const CMOID listId(CMOPFL_AnalyseModules::TypeId, 0);
        CMOPFL* pFile = m_pView->m_pFileObject;
        // Each call goes on from the list found last until null comes back, so the modules of
        // several lists are gathered one list after another.
        for (CMorvexObj* pList = pFile->NextDescendant(&listId, -1, nullptr); pList != nullptr;
             pList = pFile->NextDescendant(&listId, -1, pList))
            for (int i = 0; i < pList->GetChildCount(); ++i)
                if (auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pList->ChildAt(i)))
                    if (pModule->m_bVisualAMStatActive)
                        modules.push_back(pModule);
        return modules;
    }
    static std::vector<std::string> Entries(CComboBox& box)
    {
        std::vector<std::string> entries;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetLBText(i, text);
            entries.push_back(text.GetString());
        }
        return entries;
    }
    static void Choose(CDlgPFL_PultAMStat& page, const char* entry)
    {
        // An exact search over the whole box, so an entry that merely begins with the text is not
        // taken.
        const int nIndex = page.m_filter.FindStringExact(-1, entry);
        ASSERT_GE(nIndex, 0) << entry;
        page.m_filter.SetCurSel(nIndex);
        // SetCurSel sends no CBN_SELCHANGE, so the notification is sent by hand; without it the
        // page would not learn of the choice.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PFL_PULT_FILTER, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(page.m_filter.GetSafeHwnd()));
    }

    CPFL_View_AMStat* m_pView = nullptr;
    CStandInAMStatBar* m_pBar = nullptr;
};

TEST_F(SidePanelStatisticsPageTest, TheFilterNarrowsTheModulesToItsSubGroupAndAllShowsEveryStatisticsModule)
{
    CDlgPFL_PultAMStat* pPage = OpenPage("StatFilterHour.pdb");
    ASSERT_NE(pPage, nullptr);
    const std::vector<CMOPFL_AnalyseModule*> all = StatModules();
    ASSERT_GT(all.size(), 0u);
    CMorvexUCGrid& list = pPage->m_list;

    // One sub-group of the rider group: no "All", that row chosen, and only
    // its modules listed.
    const std::vector<std::string> lone = Entries(pPage->m_filter);
    ASSERT_EQ(lone.size(), 1u);
    EXPECT_NE(lone[0], "All");
    EXPECT_EQ(pPage->m_filter.GetCurSel(), 0);
    // The expected number is counted from the model: a module belongs to the list when group,
    // sub-group and filter all match the page's.
    long nInGroup = 0;
    for (const CMOPFL_AnalyseModule* pModule : all)
        if (pModule->m_nGroup == pPage->m_nGroup && pModule->m_nSubGroup == pPage->m_nSubGroup &&
            pModule->m_nFilter == pPage->m_nFilter)
            ++nInGroup;
    EXPECT_EQ(list.GetNumberRows(), nInGroup);
    ASSERT_GT(list.GetNumberRows(), 0);
    EXPECT_EQ(m_pView->GetStatModule(), list.GetRowData(0));

    // A second sub-group that holds no module: "All" comes first.
    Exec("INSERT INTO [SUBGROUPSNAME] (ID, DeviceType, SubDeviceType, [Group], SubGroup, Filter, Name) "
         "VALUES (30, 'DE_ZENTROVA', 'SDE_ZENTROVA', ?1, 4, 7, 'Sprints')",
         {COleVariant(static_cast<LONG>(pPage->m_nGroup))});
    // The row was inserted straight into the database under the page's current group, so the bar
    // has to rebuild the filter before the new entry shows.
    m_pBar->RefreshFilterAndModules();
    Pump();
    const std::vector<std::string> entries = Entries(pPage->m_filter);
    // "All", the sub-group that was there and "Sprints".
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], "All");
    // The chosen sub-group stood at index 0; "All" put in front of it moves it to 1.
    EXPECT_EQ(pPage->m_filter.GetCurSel(), 1) << "the chosen sub-group stays chosen";

    Choose(*pPage, "Sprints");
    EXPECT_EQ(list.GetNumberRows(), 0);
    Choose(*pPage, "All");
    // With "All" the rows must be the modules of the file in tree order, not just the same number
    // of them.
    EXPECT_EQ(list.GetNumberRows(), static_cast<long>(all.size()));
    for (long row = 0; row < list.GetNumberRows(); ++row)
        EXPECT_EQ(list.GetRowData(row), all[static_cast<size_t>(row)]);

    // Choosing the current module again tells nobody; another one is told once.
    m_heard.Clear();
    // Calls the page's handler directly for the current row, while the move below goes through the
    // grid.
    pPage->OnGridSelectionChanged(0);
    EXPECT_EQ(CountOf(m_heard.codes, UPD_AMSTAT_CHANGED), 0);
    // With a single module listed there is no other one to choose.
    if (list.GetNumberRows() > 1) {
        list.GotoRow(1, TRUE, -1);
        Pump();
        EXPECT_EQ(m_pView->GetStatModule(), list.GetRowData(1));
        EXPECT_EQ(CountOf(m_heard.codes, UPD_AMSTAT_CHANGED), 1);
    }
}

TEST_F(SidePanelStatisticsPageTest, TheAverageTakesItsZonesColourAndAModuleWithoutValuesShowsWhiteAndEmpty)
{
    CDlgPFL_PultAMStat* pPage = OpenPage("StatAverageHour.pdb");
    ASSERT_NE(pPage, nullptr);
    CMorvexUCGrid& list = pPage->m_list;
    ASSERT_GE(list.GetNumberRows(), 2);
    // Both pointers are taken from the rows before anything is changed, so the rows can be checked
    // against known modules after the refill.
    auto* pZoned = static_cast<CMOPFL_AnalyseModule*>(list.GetRowData(0));
    auto* pEmpty = static_cast<CMOPFL_AnalyseModule*>(list.GetRowData(1));
    auto* pParameter = dynamic_cast<CMOAM*>(pZoned->GetParameter());
    ASSERT_NE(pParameter, nullptr);
    ASSERT_GT(pZoned->GetValueCount(), 0);
    const double dAverage = pParameter->GetValue(AMV_AVERAGE);
    // A range built around a value that is not finite would have no third zone to hit.
    ASSERT_TRUE(std::isfinite(dAverage));

    // Four zones over a range that puts the average in the third.
    const COLORREF colours[4] = {RGB(40, 160, 40), RGB(240, 200, 0), RGB(20, 20, 120), RGB(200, 0, 0)};
    auto* pZones = new CMOMVX_Zones;
    pZones->LoadFromRecord(pZoned->m_strModuleType, pZoned->m_strModuleName, pZoned->m_strUnit);
    // The range is 4 wide and starts 2.5 below the average, so the average lies at 2.5 / 4 =
    // 0.625. That is inside the third zone, which runs from 0.5 to 0.75.
    pZones->SetRangeX(dAverage - 2.5, dAverage + 1.5);
    for (int z = 0; z < 4; ++z) {
        auto* pZone = new CMOMVX_Zone;
        // Bounds are fractions of the range: 0 to 0.25, 0.25 to 0.5 and so on, without gaps.
        pZone->SetBounds(z / 4.0, (z + 1) / 4.0);
        pZone->SetColor(colours[z]);
        pZones->InsertChild(pZone, -1, FALSE);
    }
    // The test deletes none of these objects; the zones were handed to pZones, which is handed to
    // the module here.
    pZoned->SetZones(pZones);
    // The module stays in the list but has no values left to average.
    pEmpty->m_values.RemoveAll();
    // The changes above were made to the modules behind the page's back, so the list is filled
    // again to show them.
    pPage->FillModuleList();
    EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(MainFrame()->m_hWnd,
                                                 (::testing::TempDir() + "sidepanel_statistics_page.png").c_str()));

    constexpr int col = CGrid_PFL_PultAMStat::kColoredColumn;
    CUGCell shown;
    list.GetCellIndirect(col, 0, &shown);
    EXPECT_EQ(shown.GetBackColor(), colours[2]);
    EXPECT_EQ(shown.GetTextColor(), RGB(255, 255, 255)) << "white on the dark zone";
    CString strAverage;
    // The parameter formats the expected text itself, so the test does not depend on the recorded
    // value.
    pParameter->FormatValue(strAverage, dAverage);
    EXPECT_EQ(CString(list.QuickGetText(col, 0)), strAverage);
    // Without this, two empty texts would pass the comparison above.
    EXPECT_FALSE(strAverage.IsEmpty());

    list.GetCellIndirect(col, 1, &shown);
    EXPECT_EQ(shown.GetBackColor(), RGB(255, 255, 255));
    EXPECT_EQ(CString(list.QuickGetText(col, 1)), "");
}

TEST_F(SidePanelStatisticsPageTest, ADoubleClickRunsTheZonesEditorBetweenItsCodes)
{
    CDlgPFL_PultAMStat* pPage = OpenPage("StatZonesHour.pdb");
    ASSERT_NE(pPage, nullptr);
    ASSERT_GT(pPage->m_list.GetNumberRows(), 0);
    CZonesEditorProbe editor(m_heard);
    CShellDialogs* pPrevious = CShellDialogs::Get();
    CShellDialogs::Set(&editor);
    DoubleClickFirstRow(*pPage);
    // Restored before the first check, since a failing ASSERT would leave the test while the
    // dialogs still pointed to the local probe.
    CShellDialogs::Set(pPrevious);

    EXPECT_EQ(editor.runs, 1);
    EXPECT_EQ(editor.heardBefore, std::vector<int>{808});
    // Exactly one code follows the editor; the size is asserted because the next two lines read
    // index 1.
    ASSERT_EQ(m_heard.codes.size(), 2u);
    EXPECT_EQ(m_heard.codes[1], UPD_AMSTAT_CHANGED);
    EXPECT_EQ(m_heard.values1[1], 255);
}

// The program's own zones editor from the page: a family renamed and OK
// is saved, and the views hear of the edit and of the analysis to redo.
TEST_F(SidePanelStatisticsPageTest, ADoubleClickRunsTheRealZonesEditorAndItsOkIsHeard)
{
    CDlgPFL_PultAMStat* pPage = OpenPage("StatZonesEditor.pdb");
    ASSERT_NE(pPage, nullptr);
    ASSERT_GT(pPage->m_list.GetNumberRows(), 0);
    apptest::CProgramShellDialogs dialogs;
    CShellDialogs* pPrevious = CShellDialogs::Set(&dialogs);
    testsupport::CModalDriver driver;
    ASSERT_TRUE(driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // Armed before the double click, because the editor is modal and holds that call until this
    // function has ended it.
    driver.Arm(" Edit zones", [](HWND hDialog) {
        // FromHandlePermanent gives just a window object the program itself attached, so the cast
        // sees the real dialog class.
        auto* pDialog = dynamic_cast<CDlgMAI_EditZones*>(CWnd::FromHandlePermanent(hDialog));
        ASSERT_NE(pDialog, nullptr);
        ASSERT_NE(pDialog->GetCurrentFamily(), nullptr);
        pDialog->SetDlgItemText(IDC_MAI_EZ_NAME, "Renamed zones");
        // Lets the dialog handle the changed name before OK arrives.
        Pump();
        ::SendMessage(hDialog, WM_COMMAND, IDOK, 0);
    });
    DoubleClickFirstRow(*pPage);
    EXPECT_TRUE(driver.Ran());
    CShellDialogs::Set(pPrevious);
    driver.DestroyWindow();

    const auto at808 = std::find(m_heard.codes.begin(), m_heard.codes.end(), 808);
    const auto at20 = std::find(m_heard.codes.begin(), m_heard.codes.end(), UPD_ZONES_EDITED);
    const auto at100 = std::find(m_heard.codes.begin(), m_heard.codes.end(), UPD_ANALYSIS_MODE_CHANGED);
    ASSERT_NE(at20, m_heard.codes.end());
    // As UPD_ZONES_EDITED was found, this order also proves that 808 was heard at all.
    EXPECT_LT(at808, at20);
    EXPECT_LT(at20, at100);
    EXPECT_EQ(m_heard.codes.back(), UPD_AMSTAT_CHANGED);
    ASSERT_NE(g_pMOMVX_ZonesFamilies, nullptr);
    EXPECT_EQ(g_pMOMVX_ZonesFamilies->GetFamilyName(CurrentSubdeviceTypeKey, CurrentWorkingMode, 1), "Renamed zones");
    // The name above came from the families in memory; this reads the table, where exactly one row
    // must hold it.
    CMPA_ZonesFamiliesSet set(g_pMOTablesMorvexParameters->GetDatabase());
    EXPECT_EQ(set.OpenSql("SELECT * FROM [ZONESFAMILIES] WHERE NAME = 'Renamed zones'"), 1);
}

}  // namespace
}  // namespace sidepaneltest

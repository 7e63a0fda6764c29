// The polar page on the recorded hour: the file's shown signals valid for
// polar plots, the chosen one the polar view's, told once; with no valid
// signal left the view has none.

#include "tests/app/SidePanelFixture.h"

#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Signals.h"
#include "config/properties/CCheckBoxProp.h"
#include "db/CMOTable.h"
#include "db/generated/ParametersSets.h"
#include "session/CMOPFL_AnalyseModules.h"

#include <gtest/gtest.h>

namespace sidepaneltest {
namespace {

// Opens a file directly on the polar page and keeps its frame, from which the tests later take the
// polar view and the file.
class SidePanelPolarPageTest : public SidePanelTest {
protected:
    // The hour on the polar page, its bar's pages refreshed.
    CStandInPanelBar* OpenPolarBar(const char* name)
    {
        m_pFrame = OpenOnPage(name, 2833);
        // Null when either the file did not open or the row holds another bar; the tests assert on
        // it.
        auto* pBar = m_pFrame != nullptr ? BarOf<CStandInPanelBar>(m_pFrame, PFLBarRow::PolarPult) : nullptr;
        if (pBar != nullptr) {
            // The pages are filled again and the messages handled, so the tests read settled
            // lists.
            pBar->rollup.RefreshAllPages();
            Pump();
        }
        return pBar;
    }

    CPFL_CldFrm* m_pFrame = nullptr;
};

// Works out the expected rows from the file's own signals, compares them with the list, then
// follows a selection to the view, and at the end takes away every valid signal.
TEST_F(SidePanelPolarPageTest, ThePolarListChoosesTheViewsSignalAndWithoutAValidOneTheViewHasNone)
{
    CStandInPanelBar* pBar = OpenPolarBar("PanelPolarHour.pdb");
    ASSERT_NE(pBar, nullptr);
    auto* pPage = pBar->PageOf<CDlgPFL_PultPolar>("Polar");
    ASSERT_NE(pPage, nullptr);
    auto* pView = dynamic_cast<CPFL_View_Polar*>(m_pFrame->GetPolarView());
    ASSERT_NE(pView, nullptr);
    CMorvexUCGrid& list = pPage->m_list;
    CMOPFL* pFile = pView->m_pFileObject;
    const CMOID id(CMOPFL_Signal::TypeId, 0);
    CMorvexObjArray all;
    // Collected once and used twice: to count the valid signals now and to switch them all off at
    // the end.
    pFile->CollectMatches(&id, all, -1, FALSE);
    long nValid = 0;
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
        const auto* pSignal = dynamic_cast<const CMOPFL_Signal*>(all[i]);
        // A signal has to be both visible and valid to count: of five signals, one hidden and
        // another not valid, three rows are expected.
        if (pSignal != nullptr && pSignal->GetVisualization() != 0 && pSignal->m_bPolarValid)
            ++nValid;
    }
    // With no valid signal an empty list would match as well, and the comparison would prove
    // nothing.
    ASSERT_GT(nValid, 0) << "the staged components valid for polar plots";
    ASSERT_EQ(list.GetNumberRows(), nValid);
    EXPECT_EQ(pView->GetCurrentSignal(), list.GetRowData(0));

    // With a single valid signal there is no other row to move to, so this part is passed over.
    if (list.GetNumberRows() > 1) {
        m_heard.Clear();
        list.GotoRow(1, TRUE, -1);
        Pump();
        EXPECT_EQ(pView->GetCurrentSignal(), list.GetRowData(1));
        EXPECT_EQ(CountOf(m_heard.codes, UPD_POLAR_SELECTED), 1);
        // Row 1 is already the view's signal, so choosing it again must tell nobody. The codes are
        // not cleared in between, hence the count is still 1.
        pPage->SelectFromGrid(0);
        EXPECT_EQ(CountOf(m_heard.codes, UPD_POLAR_SELECTED), 1);
    }

    // No signal valid for polar plots any more: an empty list, no signal.
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (auto* pSignal = dynamic_cast<CMOPFL_Signal*>(all[i]))
            pSignal->m_bPolarValid = FALSE;
    // Setting the flags directly sends no broadcast, so the page is refilled through the bar's
    // link.
    pBar->RefillPages();
    Pump();
    EXPECT_EQ(list.GetNumberRows(), 0);
    EXPECT_EQ(pView->GetCurrentSignal(), nullptr);
}


// The VisualPolarActive of the [PAMSTODEVICE] rows of the type and code, by ID.
std::vector<std::pair<long, int>> PolarFlags(const CString& strSubDeviceType, const CString& strCode)
{
    std::vector<std::pair<long, int>> flags;
    // A recordset of its own reads what is stored in the table, not what the module objects hold
    // in memory.
    CMPA_PAMsToDeviceSet set(g_pMOTablesMorvexParameters->GetDatabase());
    const int nRows = set.OpenSql("SELECT * FROM [PAMSTODEVICE] WHERE (SubDeviceType = ?1 AND ComponentType = ?2) "
                                  "ORDER BY ID",
                                  {COleVariant(strSubDeviceType), COleVariant(strCode)});
    // Stops at the row count or at the end of the set, whichever comes first; a count of zero or
    // less gives an empty result.
    for (int i = 0; i < nRows && !set.IsEOF(); ++i, set.MoveNext())
        flags.emplace_back(set.m_ID, set.m_VisualPolarActive ? 1 : 0);
    set.Close();
    return flags;
}

// Unchecks one module in the property grid and checks the three effects: the module object, the
// table rows and the broadcast.
TEST_F(SidePanelPolarPageTest, UncheckingAModuleWritesZeroIntoItsFirstDeviceRowOnlyAndTellsThePolarView)
{
    CStandInPanelBar* pBar = OpenPolarBar("PanelPolarModulesHour.pdb");
    ASSERT_NE(pBar, nullptr);
    auto* pPage = pBar->PageOf<CDlgPFL_PultPolarPAM>("Analysis modules");
    ASSERT_NE(pPage, nullptr);

    ASSERT_EQ(pPage->m_properties.GetPropertyCount(), 1);
    CMFCPropertyGridProperty* pGroup = pPage->m_properties.GetProperty(0);
    EXPECT_STREQ(pGroup->GetName(), "Analysis modules for visualisation");
    ASSERT_GT(pGroup->GetSubItemsCount(), 0);
    CCheckBoxProp* pChecked = nullptr;
    // Every item is compared with its module, but only the first checked one is kept for the
    // change below.
    for (int i = 0; i < pGroup->GetSubItemsCount(); ++i) {
        auto* pItem = dynamic_cast<CCheckBoxProp*>(pGroup->GetSubItem(i));
        ASSERT_NE(pItem, nullptr);
        // The item carries its module's address as plain data, so the cast relies on the module
        // living as long as the page shows it.
        const auto* pModule = reinterpret_cast<const CMOPFL_AnalyseModule*>(pItem->GetData());
        EXPECT_STREQ(pItem->GetName(), pModule->m_strModuleName.GetString());
        // Both sides are reduced to bool first, since a BOOL may hold any nonzero value for true.
        EXPECT_EQ(pItem->GetCheck() != FALSE, pModule->m_bVisualPolarActive != FALSE);
        if (pChecked == nullptr && pItem->GetCheck())
            pChecked = pItem;
    }
    ASSERT_NE(pChecked, nullptr) << "the staged rows draw some modules";
    EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(MainFrame()->m_hWnd,
                                                 (::testing::TempDir() + "sidepanel_polar_modules_page.png").c_str()));
    auto* pModule = reinterpret_cast<CMOPFL_AnalyseModule*>(pChecked->GetData());
    const CString strType = FileOf(m_pFrame)->GetSubDeviceType();

    // A second row of the same module and type, after the first.
    const std::vector<std::pair<long, int>> before = PolarFlags(strType, pModule->m_strModuleType);
    // The comparison at the end reads before[0], so there must be at least one row.
    ASSERT_FALSE(before.empty());
    // The added row has the flag set, so a write to all matching rows would show up as a zero in
    // it.
    Exec("INSERT INTO [PAMSTODEVICE] (ID, SubDeviceType, ComponentType, Sort, VisualPolarActive) "
         "VALUES (99999, ?1, ?2, 0, 1)",
         {COleVariant(strType), COleVariant(pModule->m_strModuleType)});

    m_heard.Clear();
    pChecked->SetValue(COleVariant(static_cast<LONG>(0)));
    // SetValue from code does not notify the grid, so the handler that follows a user's edit is
    // called directly.
    pPage->m_properties.OnPropertyChanged(pChecked);
    Pump();
    EXPECT_FALSE(pModule->m_bVisualPolarActive);
    const std::vector<std::pair<long, int>> after = PolarFlags(strType, pModule->m_strModuleType);
    ASSERT_EQ(after.size(), before.size() + 1);
    // If the table held (12, 1) before, it must now hold (12, 0) and (99999, 1).
    EXPECT_EQ(after[0], std::make_pair(before[0].first, 0));
    EXPECT_EQ(after.back(), std::make_pair(99999L, 1)) << "only the first row is written";
    EXPECT_EQ(CountOf(m_heard.codes, UPD_POLAR_SELECTED), 1);
}

}  // namespace
}  // namespace sidepaneltest

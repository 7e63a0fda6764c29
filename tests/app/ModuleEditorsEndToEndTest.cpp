// The analysis-module editors on the recorded hour, opened as recall in
// the real main frame by their commands: the selection with its order and
// parameters editors, the display, the ranges bar and the descriptions.
// Each save is read back from the staged parameters database.

#include "db/CMPA_PAMsParametersSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/generated/ParametersSets.h"
#include "dialogs/modules/CDlgPFL_EditDisplay.h"
#include "dialogs/modules/CDlgPFL_EditPAMs.h"
#include "dialogs/modules/CDlgPFL_EditPAMsOrder.h"
#include "dialogs/modules/CDlgPFL_EditPAMsParameters.h"
#include "dialogs/modules/CDlgPFL_EditRanges.h"
#include "dialogs/modules/CDlgPFL_PAMsDescription.h"
#include "dialogs/modules/ModuleEditorSupport.h"
#include "model/BroadcastUpdate.h"
#include "platform/afx/grid/UGDefs.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "tests/app/DefinitionEditorsFixture.h"
#include "views/bars/ranges/CPFL_Bar_Signals_Ranges.h"
#include "views/pages/signals/CPFL_View_Signals.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kSelectionTitle = "Edit analysis modules [Device: Zentrova model A]";
constexpr const char* kOrderTitle = "Edit analysis modules order [Device: Zentrova model A]";
constexpr const char* kParametersTitle = "Edit analysis modules parameters [Device: Zentrova model A]";
constexpr const char* kDisplayTitle = "Edit display [Device: Zentrova model A]";
constexpr const char* kEmptyListText = "Analyse modules list is empty. At least one module must be used!";

// One key-table row as the editors write it.
struct DeviceRow {
    long nSort = 0;
    bool bAnalyse = false;
    bool bActive = false;
    int nDecimals = 0;
    long nColor = 0;
    int nRow = 0;
    int nColumn = 0;
    bool bRanges = false;
    bool operator==(const DeviceRow&) const = default;
};

std::map<long, DeviceRow> DeviceRows(const char* subDevice)
{
    std::map<long, DeviceRow> rows;
    CMPA_PAMsToDeviceSet set(g_pMPA_PAMsToDeviceSet->m_pDatabase);
    const int n = set.OpenSql("SELECT * FROM [PAMSTODEVICE] WHERE SubDeviceType = ?1", {COleVariant(subDevice)});
    for (int i = 0; i < n && !set.IsEOF(); ++i, set.MoveNext())
        rows[set.m_ID] = {set.m_Sort,   set.m_Analyse != FALSE, set.m_AnalyseActive != FALSE, set.m_DecimalPlaces,
                          set.m_Color,  set.m_Row,              set.m_Column,                 set.m_RangesComponent != FALSE};
    return rows;
}

class CCodes : public CBroadcastReceiver {
public:
    void OnBroadcast(int nCode, INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { codes.push_back(nCode); }
    int Count(int nCode) const { return static_cast<int>(std::count(codes.begin(), codes.end(), nCode)); }
    std::vector<int> codes;
};

class ModuleEditorsEndToEndTest : public defeditortest::DefinitionEditorTest {
protected:
    void SetUp() override
    {
        DefinitionEditorTest::SetUp();
        if (HasFatalFailure())
            return;
        AddBroadcastDialog(&m_codes);
        ASSERT_TRUE(m_inner.CreateEx(0, nullptr, "Inner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override
    {
        RemoveBroadcastDialog(&m_codes);
        if (m_inner.GetSafeHwnd() != nullptr)
            m_inner.DestroyWindow();
        DefinitionEditorTest::TearDown();
    }

    static CMOPFL_AnalyseModules* Collection(CMOPFL* pFile)
    {
        const CMOID id(CMOPFL_AnalyseModules::TypeId, 0);
        return dynamic_cast<CMOPFL_AnalyseModules*>(pFile->FindDescendant(&id));
    }
    static std::vector<int> RowIds(const CMorvexUCGrid& grid)
    {
        std::vector<int> ids;
        for (long nRow = 0; nRow < grid.GetNumberRows(); ++nRow)
            ids.push_back(static_cast<int>(reinterpret_cast<INT_PTR>(grid.GetRowData(nRow))));
        return ids;
    }
    static std::vector<int> ModuleIds(const CMorvexUCGrid& grid)
    {
        std::vector<int> ids;
        for (long nRow = 0; nRow < grid.GetNumberRows(); ++nRow)
            ids.push_back(moduleeditor::RowModule(grid, nRow)->m_nID);
        return ids;
    }
    static long RowOf(const CMorvexUCGrid& grid, int nId)
    {
        const std::vector<int> ids = ModuleIds(grid);
        const auto it = std::find(ids.begin(), ids.end(), nId);
        return it != ids.end() ? static_cast<long>(it - ids.begin()) : -1;
    }
    static bool Lists(const CMorvexUCGrid& grid, int nId)
    {
        const std::vector<int> ids = ModuleIds(grid);
        return std::find(ids.begin(), ids.end(), nId) != ids.end();
    }
    template <class Dialog>
    static Dialog& DialogOf(HWND hDialog)
    {
        auto* pDialog = dynamic_cast<Dialog*>(CWnd::FromHandlePermanent(hDialog));
        EXPECT_NE(pDialog, nullptr);
        return *pDialog;
    }
    // The whole text of the edit replaced by the typed one (none empties it).
    void Type(HWND hDialog, int id, const char* text)
    {
        Retype(hDialog, id, text);
        if (*text == '\0') {
            CHeadlessDisplay::PressKey(VK_DELETE);
            Pump();
        }
    }

    CCodes m_codes;
    testsupport::CModalDriver m_inner;
};

TEST_F(ModuleEditorsEndToEndTest, TheSelectionIsWrittenForTheFilesBikeOnOkAndLeftAsItWasOnCancel)
{
    CPFL_CldFrm* pFrame = OpenHour("PAMsSelectionHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    CMOPFL* pFile = FileOf(pFrame);
    CView* pView = pFrame->GetActiveView();
    CMOPFL_AnalyseModules* pOriginal = Collection(pFile);
    ASSERT_NE(pOriginal, nullptr);
    const auto mine = DeviceRows("SDE_ZENTROVA");
    const auto other = DeviceRows("SDE_ZENTROVA_B");
    std::vector<std::pair<int, BOOL>> flags;
    for (const CMOPFL_AnalyseModule* pModule : moduleeditor::Modules(pOriginal))
        flags.emplace_back(pModule->m_nID, pModule->m_bAnalyseActive);

    // Cancel after a move: the table and the person's collection as before.
    m_driver.Arm(kSelectionTitle, [&](HWND hDialog) {
        auto& d = DialogOf<CDlgPFL_EditPAMs>(hDialog);
        EXPECT_FALSE(Enabled(hDialog, IDOK));
        ClickRow(d.m_freeGrid, 0, false);
        ClickItem(hDialog, IDC_PFL_EP_TO_USED);
        EXPECT_TRUE(Enabled(hDialog, IDOK));
        ClickItem(hDialog, IDCANCEL);
    });
    m_codes.codes.clear();
    pView->SendMessage(WM_COMMAND, 2879, 0);
    Pump();
    EXPECT_TRUE(m_driver.Ran());
    EXPECT_EQ(DeviceRows("SDE_ZENTROVA"), mine);
    ASSERT_EQ(Collection(pFile), pOriginal);
    std::vector<std::pair<int, BOOL>> flagsAfter;
    for (const CMOPFL_AnalyseModule* pModule : moduleeditor::Modules(pOriginal))
        flagsAfter.emplace_back(pModule->m_nID, pModule->m_bAnalyseActive);
    EXPECT_EQ(flagsAfter, flags);
    EXPECT_EQ(m_codes.Count(UPD_SETUP_CHANGED), 1);
    EXPECT_EQ(m_codes.Count(UPD_ANALYSIS_MODE_CHANGED), 0);

    // Two modules used, "3" decimals for one, a colour for the other, OK.
    int nFirst = -1;
    int nSecond = -1;
    m_driver.Arm(kSelectionTitle, [&](HWND hDialog) {
        auto& d = DialogOf<CDlgPFL_EditPAMs>(hDialog);
        ASSERT_GE(d.m_freeGrid.GetNumberRows(), 2);
        nFirst = moduleeditor::RowModule(d.m_freeGrid, 0)->m_nID;
        nSecond = moduleeditor::RowModule(d.m_freeGrid, 1)->m_nID;
        SelectRows(d.m_freeGrid, {0, 1});
        ClickItem(hDialog, IDC_PFL_EP_TO_USED);
        EXPECT_FALSE(Lists(d.m_freeGrid, nFirst));
        ASSERT_TRUE(Lists(d.m_usedGrid, nFirst) && Lists(d.m_usedGrid, nSecond));
        d.m_usedGrid.OnDropListSelected(CGrid_PFL_EditPAMsRight::kDecimalColumn, RowOf(d.m_usedGrid, nFirst), "3");
        ClickRow(d.m_usedGrid, RowOf(d.m_usedGrid, nSecond), false);
        d.m_usedGrid.SendMessage(CPN_SELENDOK, RGB(10, 20, 30), 0);
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hDialog, (::testing::TempDir() + "pams_selection.png").c_str()));
        ClickItem(hDialog, IDOK);
    });
    m_codes.codes.clear();
    pView->SendMessage(WM_COMMAND, 2879, 0);
    Pump();
    EXPECT_TRUE(m_driver.Ran());
    auto expected = mine;
    expected[nFirst].bActive = true;
    expected[nFirst].nDecimals = 3;
    expected[nSecond].bActive = true;
    expected[nSecond].nColor = RGB(10, 20, 30);
    EXPECT_EQ(DeviceRows("SDE_ZENTROVA"), expected);
    EXPECT_EQ(DeviceRows("SDE_ZENTROVA_B"), other);
    CMOPFL_AnalyseModules* pEdited = Collection(pFile);
    ASSERT_NE(pEdited, nullptr);
    EXPECT_NE(pEdited, pOriginal);
    for (const CMOPFL_AnalyseModule* pModule : moduleeditor::Modules(pEdited))
        if (pModule->m_nID == nFirst) {
            EXPECT_TRUE(pModule->m_bAnalyseActive && pModule->m_nDecimalPlaces == 3);
        }
    EXPECT_EQ(m_codes.Count(UPD_ANALYSIS_MODE_CHANGED), 1);

    // Opened again, the two are among the used modules.
    m_driver.Arm(kSelectionTitle, [&](HWND hDialog) {
        auto& d = DialogOf<CDlgPFL_EditPAMs>(hDialog);
        EXPECT_TRUE(Lists(d.m_usedGrid, nFirst));
        EXPECT_TRUE(Lists(d.m_usedGrid, nSecond));
        EXPECT_FALSE(Lists(d.m_freeGrid, nFirst));
        ClickItem(hDialog, IDCANCEL);
    });
    pView->SendMessage(WM_COMMAND, 2879, 0);
    Pump();
    EXPECT_TRUE(m_driver.Ran());
}

}  // namespace

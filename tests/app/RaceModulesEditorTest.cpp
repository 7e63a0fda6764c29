// The race modules editor opened by "Edit analysis modules..." of a live
// race page, with the program's own dialogs: the limit of six, the empty
// choice refused, OK enabled by a change, and the choice stored in the
// sub-device type's [RAMSTODEVICE] rows, which the race bars then show
// while every racer keeps the values of the race already run.

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_RAMsToDeviceSet.h"
#include "dialogs/CMorvexRFLDialogs.h"
#include "dialogs/races/CDlgRFL_EditRAMs.h"
#include "platform/afx/CMenu.h"
#include "platform/dao/COleVariant.h"
#include "session/race/CMORFL_AnalyseModules.h"
#include "tests/app/ModalDialogProbe.h"
#include "tests/app/RaceDocumentFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

constexpr UINT kEditModules = 3019;

struct StoredRow {
    BOOL bDisplayActive;
    int nDecimalPlaces;
    LONG nColor;
    bool operator==(const StoredRow&) const = default;
};

class RaceModulesEditorTest : public RaceDocumentTest {
protected:
    void SetUp() override
    {
        RaceDocumentTest::SetUp();
        if (HasFatalFailure())
            return;
        CRFLDialogs::Set(&m_dialogs);
        const CString path = MakeRace(COleDateTime(2025, 8, 3, 9, 0, 0), 400.0, 2);
        RunAndSave(path, "Modules");
        m_pDocument = OpenRace(RaceMonitorTemplate, path);
        ASSERT_NE(m_pDocument, nullptr);
        m_pView = ViewOf(m_pDocument);
        ASSERT_NE(m_pView, nullptr);
        ASSERT_TRUE(m_probe.Create());
    }
    void TearDown() override
    {
        if (m_probe.GetSafeHwnd() != nullptr)
            m_probe.DestroyWindow();
        CRFLDialogs::Set(nullptr);
        RaceDocumentTest::TearDown();
    }
    // The editor run from the race page's command with the probe acting on it.
    void RunEditor(std::function<void(CDlgRFL_EditRAMs&)> probe, UINT nEnd)
    {
        m_probe.probe = std::move(probe);
        m_probe.endCommand = nEnd;
        m_probe.bRan = false;
        m_probe.Arm();
        m_pView->SendMessage(WM_COMMAND, kEditModules, 0);
        Pump();
        EXPECT_TRUE(m_probe.bRan) << "the editor opened";
    }
    static std::map<CString, StoredRow> Stored()
    {
        std::map<CString, StoredRow> rows;
        CMPA_RAMsToDeviceSet set(g_pMOTablesMorvexParameters->GetDatabase());
        const int nRows = set.OpenSql("SELECT * FROM [RAMSTODEVICE] WHERE SUBDEVICETYPE = ?1",
                                      {COleVariant(CString("SDE_ZENTROVA"))});
        for (int i = 0; i < nRows && !set.IsEOF(); ++i, set.MoveNext())
            rows[set.m_AnalysisModuleType] = {set.m_DisplayActive, set.m_DecimalPlaces, set.m_Color};
        set.Close();
        return rows;
    }
    static BOOL Enabled(CDlgRFL_EditRAMs& editor, int nId) { return editor.GetDlgItem(nId)->IsWindowEnabled(); }
    static void Press(CDlgRFL_EditRAMs& editor, int nId)
    {
        editor.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), 0);
    }
    static int Chosen(CDlgRFL_EditRAMs& editor)
    {
        int n = 0;
        for (const CMORFL_AnalyseModule* pModule : editor.Modules())
            n += pModule->m_bDisplayActive ? 1 : 0;
        return n;
    }

    CMorvexRFLDialogs m_dialogs;
    testsupport::CModalDialogProbe<CDlgRFL_EditRAMs> m_probe;
    CRFL_Document* m_pDocument = nullptr;
    CRFL_View* m_pView = nullptr;
};

// The race page menu's item runs the editor's command, on while the race
// is idle (it carried a person-file command, which no race page handles).
TEST_F(RaceModulesEditorTest, TheRaceMenusAnalyseItemIsTheEditorsCommand)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(3879));
    UINT nItem = 0;
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString strPopup;
        menu.GetMenuString(i, strPopup, MF_BYPOSITION);
        if (strPopup == "&Analyse" && menu.GetSubMenu(static_cast<int>(i)) != nullptr)
            nItem = menu.GetSubMenu(static_cast<int>(i))->GetMenuItemID(0);
    }
    menu.DestroyMenu();
    EXPECT_EQ(nItem, kEditModules);
    EXPECT_TRUE(IsEnabled(m_pView, kEditModules));
}

TEST_F(RaceModulesEditorTest, AllToTheRightStopsAtSixWithTheMessageAndTheEmptyChoiceIsRefused)
{
    const std::map<CString, StoredRow> before = Stored();
    RunEditor(
        [&](CDlgRFL_EditRAMs& editor) {
            const std::vector<CMORFL_AnalyseModule*> modules = editor.Modules();
            ASSERT_GE(modules.size(), 7u);
            EXPECT_EQ(static_cast<long>(modules.size()), editor.m_free.GetNumberRows() + editor.m_chosen.GetNumberRows());
            EXPECT_FALSE(Enabled(editor, IDOK)) << "nothing changed yet";
            // Four chosen, the others to choose from.
            for (size_t i = 0; i < modules.size(); ++i)
                modules[i]->m_bDisplayActive = i < 4 ? TRUE : FALSE;
            editor.FillGrids();
            editor.UpdateControls();
            const long nFree = editor.m_free.GetNumberRows();
            m_ui.Clear();
            Press(editor, IDC_RFL_ER_ALL_TO_USED);
            EXPECT_EQ(editor.m_chosen.GetNumberRows(), 6);
            EXPECT_EQ(editor.m_free.GetNumberRows(), nFree - 2);
            EXPECT_EQ(InfoTexts(), std::vector<CString>{"Maximum 6 analysis modules in the list allowed!"});
            EXPECT_TRUE(Enabled(editor, IDOK));
            EXPECT_TRUE(Enabled(editor, IDC_RFL_ER_ALL_TO_FREE));
            EXPECT_FALSE(Enabled(editor, IDC_RFL_ER_TO_FREE)) << "no chosen row selected";
            // All back: OK says the list is empty and the editor stays.
            Press(editor, IDC_RFL_ER_ALL_TO_FREE);
            EXPECT_EQ(Chosen(editor), 0);
            EXPECT_FALSE(Enabled(editor, IDC_RFL_ER_ALL_TO_FREE));
            m_ui.Clear();
            editor.SendMessage(WM_COMMAND, IDOK, 0);
            EXPECT_EQ(InfoTexts(),
                      std::vector<CString>{"Analyse modules list is empty. At least one module must be used!"});
            EXPECT_TRUE(editor.IsWindowVisible());
        },
        IDCANCEL);
    EXPECT_EQ(Stored(), before) << "Cancel stores nothing";
}

TEST_F(RaceModulesEditorTest, OkStoresTheChoiceOfTheRowsWithAModuleAndTheRaceBarsFollow)
{
    // A row of a module the race has not got.
    g_pMOTablesMorvexParameters->GetDatabase()->Execute(
        "INSERT INTO [RAMSTODEVICE] (ID, SubDeviceType, AnalysisModuleType, Sort, DisplayActive, DecimalPlaces, "
        "Color) VALUES (9901, 'SDE_ZENTROVA', 'RAM_NOT_IN_RACE', 99, 1, 4, 77)");
    std::map<CString, StoredRow> expected = Stored();
    ASSERT_EQ(expected.count("RAM_NOT_IN_RACE"), 1u);
    // A race already run: each racer's time.
    CMORFL* pFile = m_pDocument->GetRaceFile();
    std::vector<CMORFL_Person*> racers;
    for (int i = 0; i < pFile->GetChildCount(); ++i)
        if (auto* pRacer = dynamic_cast<CMORFL_Person*>(pFile->ChildAt(i)))
            racers.push_back(pRacer);
    ASSERT_EQ(racers.size(), 2u);
    const double times[] = {7345.0, 8012.0};
    for (size_t i = 0; i < racers.size(); ++i) {
        racers[i]->CollectModules();
        ASSERT_NE(racers[i]->GetTimeModule(), nullptr);
        racers[i]->GetTimeModule()->AppendRaceValue(times[i]);
    }
    CString strFirst;
    RunEditor(
        [&](CDlgRFL_EditRAMs& editor) {
            // The first two modules only, the first with 3 places and blue.
            for (const CMORFL_AnalyseModule* pModule : editor.Modules())
                if (pModule->m_bDisplayActive) {
                    editor.m_chosen.SelectRange(0, 0, 0, editor.m_chosen.GetNumberRows() - 1);
                    break;
                }
            Press(editor, IDC_RFL_ER_ALL_TO_FREE);
            editor.m_free.SelectRange(0, 0, 0, 1);
            editor.UpdateControls();
            ASSERT_TRUE(Enabled(editor, IDC_RFL_ER_TO_USED));
            Press(editor, IDC_RFL_ER_TO_USED);
            ASSERT_EQ(editor.m_chosen.GetNumberRows(), 2);
            auto* pFirst = static_cast<CMORFL_AnalyseModule*>(editor.m_chosen.GetRowData(0));
            strFirst = pFirst->m_strModuleType;
            editor.m_chosen.OnDropListSelected(CGrid_RFL_EditRAMsRight::kDecimalCol, 0, "3");
            editor.m_chosen.GotoCell(CGrid_RFL_EditRAMsRight::kColorCol, 0);
            editor.m_chosen.SendMessage(CPN_SELENDOK, RGB(0, 0, 255), 0);
            EXPECT_EQ(pFirst->m_nDecimalPlaces, 3);
            EXPECT_EQ(pFirst->m_nColor, static_cast<int>(RGB(0, 0, 255)));
            for (const CMORFL_AnalyseModule* pModule : editor.Modules()) {
                StoredRow& row = expected[pModule->m_strModuleType];
                row.bDisplayActive = pModule->m_bDisplayActive;
                row.nDecimalPlaces = pModule->m_nDecimalPlaces;
                row.nColor = pModule->m_nColor;
            }
            HearingOf(m_pDocument)->heard.clear();
        },
        IDOK);
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(Stored()["RAM_NOT_IN_RACE"], (StoredRow{TRUE, 4, 77}));
    EXPECT_EQ(HearingOf(m_pDocument)->Codes(UPD_RACE_PARAMETERS_EDITED).size(), 1u);
    // The page's racer shows the two chosen, the first in its new colour.
    CMORFL_Person* pRacer = racers[0];
    ASSERT_EQ(pRacer->GetDisplayedCount(), 2);
    EXPECT_EQ(pRacer->GetDisplayedModules()[0]->m_strModuleType, strFirst);
    EXPECT_EQ(pRacer->GetDisplayedModules()[0]->m_nColor, static_cast<int>(RGB(0, 0, 255)));
    // Every racer keeps the time it rode: the new settings rebuilt the
    // modules, the values stay.
    for (size_t i = 0; i < racers.size(); ++i) {
        racers[i]->CollectModules();
        const CMORFL_AnalyseModule* pTime = racers[i]->GetTimeModule();
        ASSERT_NE(pTime, nullptr) << i;
        ASSERT_EQ(pTime->m_values.GetSize(), 1) << i;
        EXPECT_EQ(pTime->m_values[0], times[i]) << i;
        EXPECT_EQ(pTime->m_dCurrentValue, times[i]) << i;
    }
}

} // namespace

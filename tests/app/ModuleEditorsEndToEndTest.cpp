// The analysis-module editors on the recorded hour, opened as recall in
// the real main frame by their commands: the selection with its order and
// parameters editors, the display, the ranges bar and the descriptions.
// Each save is read back from the staged parameters database.

#include "db/CMPA_PAMsParametersSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/generated/ParametersSets.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "dialogs/modules/CDlgPFL_EditDisplay.h"
#include "dialogs/modules/CDlgPFL_EditPAMs.h"
#include "dialogs/modules/CDlgPFL_EditPAMsOrder.h"
#include "dialogs/modules/CDlgPFL_EditPAMsParameters.h"
#include "dialogs/modules/CDlgPFL_EditRanges.h"
#include "dialogs/modules/CDlgPFL_PAMsDescription.h"
#include "dialogs/modules/ModuleEditorSupport.h"
#include "model/BroadcastUpdate.h"
#include "platform/afx/grid/CUGCell.h"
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

// Scripts are armed under these captions, which is also how the order and parameters scripts on
// the inner driver are paired with their own dialogs while the selection editor is still open.
constexpr const char* kSelectionTitle = "Edit analysis modules [Device: Zentrova model A]";
constexpr const char* kOrderTitle = "Edit analysis modules order [Device: Zentrova model A]";
constexpr const char* kParametersTitle = "Edit analysis modules parameters [Device: Zentrova model A]";
constexpr const char* kDisplayTitle = "Edit display [Device: Zentrova model A]";
// The selection editor and the ranges editor refuse an empty list with the same words, so two
// tests share this text.
constexpr const char* kEmptyListText = "Analyse modules list is empty. At least one module must be used!";

// One key-table row as the editors write it.
struct DeviceRow {
    long nSort = 0;
    bool bAnalyse = false;
    bool bActive = false;
    int nDecimals = 0;
    // Holds a COLORREF widened to long: RGB(10, 20, 30) is 10 + 20 * 256 + 30 * 65536 = 1971210.
    long nColor = 0;
    int nRow = 0;
    int nColumn = 0;
    bool bRanges = false;
    // Compares field by field, so comparing two maps of rows also catches a change in a column
    // that a test does not name.
    bool operator==(const DeviceRow&) const = default;
};

// Reads the stored rows anew at each call, so a copy taken before a dialog can be compared with
// one taken after it. The map is keyed by ID, and the order test counts on walking it in rising ID
// order.
std::map<long, DeviceRow> DeviceRows(const char* subDevice)
{
    std::map<long, DeviceRow> rows;
    // A set of its own on the shared set's database: it sees what the editors have written there,
    // and the shared set is not used for the walk.
    CMPA_PAMsToDeviceSet set(g_pMPA_PAMsToDeviceSet->m_pDatabase);
    const int n = set.OpenSql("SELECT * FROM [PAMSTODEVICE] WHERE SubDeviceType = ?1", {COleVariant(subDevice)});
    // The count ends the loop as well as the end of the set; a count of zero or less gives an
    // empty map.
    for (int i = 0; i < n && !set.IsEOF(); ++i, set.MoveNext())
        rows[set.m_ID] = {set.m_Sort,   set.m_Analyse != FALSE, set.m_AnalyseActive != FALSE, set.m_DecimalPlaces,
                          set.m_Color,  set.m_Row,              set.m_Column,                 set.m_RangesComponent != FALSE};
    return rows;
}

// Keeps the code of each broadcast in order of arrival and drops the other arguments. Tests empty
// the list just before a command, so that Count covers that command alone and not the opening of
// the file.
class CCodes : public CBroadcastReceiver {
public:
    void OnBroadcast(int nCode, INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { codes.push_back(nCode); }
    int Count(int nCode) const { return static_cast<int>(std::count(codes.begin(), codes.end(), nCode)); }
    std::vector<int> codes;
};

// Adds two things to the base fixture: a recorder of broadcasts, and a second modal driver for
// dialogs opened from within a script that the first driver is still running.
class ModuleEditorsEndToEndTest : public defeditortest::DefinitionEditorTest {
protected:
    void SetUp() override
    {
        DefinitionEditorTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // looked for here before going on.
        if (HasFatalFailure())
            return;
        AddBroadcastDialog(&m_codes);
        // The inner driver is a window itself, a popup without WS_VISIBLE, and is created here so
        // that it exists before a test arms it.
        ASSERT_TRUE(m_inner.CreateEx(0, nullptr, "Inner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override
    {
        // Taken off the list while m_codes still exists, so that broadcasts sent during the base
        // TearDown no longer reach it.
        RemoveBroadcastDialog(&m_codes);
        // TearDown also runs after a SetUp that gave up early, and then this window was never
        // created.
        if (m_inner.GetSafeHwnd() != nullptr)
            m_inner.DestroyWindow();
        DefinitionEditorTest::TearDown();
    }

    // Gives null when the file has no such collection. The selection test compares the returned
    // addresses to see whether the editor kept the collection or put another in its place.
    static CMOPFL_AnalyseModules* Collection(CMOPFL* pFile)
    {
        const CMOID id(CMOPFL_AnalyseModules::TypeId, 0);
        return dynamic_cast<CMOPFL_AnalyseModules*>(pFile->FindDescendant(&id));
    }
    // For the order editor's grid, whose row data is the ID itself carried in a pointer-sized
    // value. It must not be used on grids whose rows stand for module objects; ModuleIds reads
    // those.
    static std::vector<int> RowIds(const CMorvexUCGrid& grid)
    {
        std::vector<int> ids;
        for (long nRow = 0; nRow < grid.GetNumberRows(); ++nRow)
            ids.push_back(static_cast<int>(reinterpret_cast<INT_PTR>(grid.GetRowData(nRow))));
        return ids;
    }
    // For the grids whose rows lead to a module object. The result follows the grid's row order,
    // so an index in it is also a row number, which RowOf relies on.
    static std::vector<int> ModuleIds(const CMorvexUCGrid& grid)
    {
        std::vector<int> ids;
        for (long nRow = 0; nRow < grid.GetNumberRows(); ++nRow)
            ids.push_back(moduleeditor::RowModule(grid, nRow)->m_nID);
        return ids;
    }
    // The rows and columns of the file's placed modules, in tree order.
    static std::vector<std::pair<int, int>> Places(const CMOPFL* pFile)
    {
        std::vector<std::pair<int, int>> places;
        // Either number is enough to count as placed, so a module with a row but no column is
        // listed too.
        for (const CMOPFL_AnalyseModule* pModule : moduleeditor::Modules(pFile))
            if (pModule->m_nRow != 0 || pModule->m_nColumn != 0)
                places.emplace_back(pModule->m_nRow, pModule->m_nColumn);
        return places;
    }
    // The command on the view, its dialog driven by the armed script.
    void RunCommand(CWnd* pView, UINT nCommand)
    {
        // SendMessage returns only after the command is handled, and with it the modal dialog, so
        // the armed script has finished by then and the values it captured can be read.
        pView->SendMessage(WM_COMMAND, nCommand, 0);
        Pump();
        // Without this check a command that opened no dialog would pass, since the expectations
        // inside the script would never have run.
        EXPECT_TRUE(m_driver.Ran()) << nCommand;
    }
    // Gives -1 when the module is not in the grid. Rows are looked up by ID because a module may
    // land on another row after it moves between lists.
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
        // Only the permanent map gives the C++ object the editor was created with; a temporary
        // wrapper from FromHandle would be a plain CWnd and fail the cast.
        auto* pDialog = dynamic_cast<Dialog*>(CWnd::FromHandlePermanent(hDialog));
        EXPECT_NE(pDialog, nullptr);
        return *pDialog;
    }
    // The whole text of the edit replaced by the typed one (none empties it).
    void Type(HWND hDialog, int id, const char* text)
    {
        Retype(hDialog, id, text);
        // An empty text has no character to type over the old one, so the Delete key does the
        // emptying.
        if (*text == '\0') {
            CHeadlessDisplay::PressKey(VK_DELETE);
            Pump();
        }
    }

    // A button that opens a dialog of its own, pressed through its command:
    // the inner driver's polls would go ahead of a click in the queue.
    static void Press(HWND hDialog, int id)
    {
        ::SendMessage(hDialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, id)));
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
    // Both device variants are read first: one must change only in the edited fields, the other
    // not at all.
    const auto mine = DeviceRows("SDE_ZENTROVA");
    const auto other = DeviceRows("SDE_ZENTROVA_B");
    // IDs and flags are copied out, because the module objects themselves may be changed while the
    // dialog is open.
    std::vector<std::pair<int, BOOL>> flags;
    for (const CMOPFL_AnalyseModule* pModule : moduleeditor::Modules(pOriginal))
        flags.emplace_back(pModule->m_nID, pModule->m_bAnalyseActive);

    // Cancel after a move: the table and the person's collection as before.
    m_driver.Arm(kSelectionTitle, [&](HWND hDialog) {
        auto& d = DialogOf<CDlgPFL_EditPAMs>(hDialog);
        // OK stays off until something has changed; the move below turns it on.
        EXPECT_FALSE(Enabled(hDialog, IDOK));
        ClickRow(d.m_freeGrid, 0, false);
        ClickItem(hDialog, IDC_PFL_EP_TO_USED);
        EXPECT_TRUE(Enabled(hDialog, IDOK));
        ClickItem(hDialog, IDCANCEL);
    });
    m_codes.codes.clear();
    RunCommand(pView, 2879);
    EXPECT_EQ(DeviceRows("SDE_ZENTROVA"), mine);
    // Fatal, because the loop below goes through pOriginal again and needs it to be the collection
    // still in the file.
    ASSERT_EQ(Collection(pFile), pOriginal);
    std::vector<std::pair<int, BOOL>> flagsAfter;
    for (const CMOPFL_AnalyseModule* pModule : moduleeditor::Modules(pOriginal))
        flagsAfter.emplace_back(pModule->m_nID, pModule->m_bAnalyseActive);
    EXPECT_EQ(flagsAfter, flags);
    // Even a cancelled editor sends one setup change, while the analysis mode change is kept for a
    // save.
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
        // The choice from the drop-down is handed straight to the grid's handler, as column, row
        // and text, without opening the list.
        d.m_usedGrid.OnDropListSelected(CGrid_PFL_EditPAMsRight::kDecimalColumn, RowOf(d.m_usedGrid, nFirst), "3");
        // The colour message names no row, so the row it is meant for is made current first.
        ClickRow(d.m_usedGrid, RowOf(d.m_usedGrid, nSecond), false);
        d.m_usedGrid.SendMessage(CPN_SELENDOK, RGB(10, 20, 30), 0);
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hDialog, (::testing::TempDir() + "pams_selection.png").c_str()));
        ClickItem(hDialog, IDOK);
    });
    m_codes.codes.clear();
    RunCommand(pView, 2879);
    // Starts from the old rows and changes four fields only, so the comparison also proves that
    // Sort, places, ranges and the other modules were left alone.
    auto expected = mine;
    expected[nFirst].bActive = true;
    expected[nFirst].nDecimals = 3;
    expected[nSecond].bActive = true;
    expected[nSecond].nColor = RGB(10, 20, 30);
    EXPECT_EQ(DeviceRows("SDE_ZENTROVA"), expected);
    EXPECT_EQ(DeviceRows("SDE_ZENTROVA_B"), other);
    // Looked up again, since OK puts a new collection into the file. From here on pOriginal serves
    // only as an address to compare with and must not be followed.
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
        // The lists are built afresh for this dialog, so finding both modules under used shows
        // that the choice outlived the first editor.
        auto& d = DialogOf<CDlgPFL_EditPAMs>(hDialog);
        EXPECT_TRUE(Lists(d.m_usedGrid, nFirst));
        EXPECT_TRUE(Lists(d.m_usedGrid, nSecond));
        EXPECT_FALSE(Lists(d.m_freeGrid, nFirst));
        ClickItem(hDialog, IDCANCEL);
    });
    RunCommand(pView, 2879);
}

TEST_F(ModuleEditorsEndToEndTest, AnEmptySelectionIsRefusedAndAModuleTheFileCannotComputeKeepsItsState)
{
    // Force per stroke needs a signal no file records.
    Exec("UPDATE [PAMSTODEVICE] SET ComponentsList = 'CD_NOSUCH', AnalyseActive = 1 WHERE ID = 16");
    // The table is changed before the file is opened, so that the file's modules are made from the
    // altered row.
    CPFL_CldFrm* pFrame = OpenHour("PAMsEmptyHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    CView* pView = pFrame->GetActiveView();
    const auto before = DeviceRows("SDE_ZENTROVA");
    m_driver.Arm(kSelectionTitle, [&](HWND hDialog) {
        auto& d = DialogOf<CDlgPFL_EditPAMs>(hDialog);
        // A module the file cannot compute is offered on neither side, so no move in this dialog
        // can touch it, not even the button that frees the whole list.
        EXPECT_FALSE(Lists(d.m_usedGrid, 16) || Lists(d.m_freeGrid, 16));
        ClickItem(hDialog, IDC_PFL_EP_ALL_TO_FREE);
        EXPECT_EQ(d.m_usedGrid.GetNumberRows(), 0);
        // Clears earlier messages, so that the comparison sees only what OK brings up.
        m_ui.Clear();
        ClickItem(hDialog, IDOK);
        EXPECT_EQ(InfoTexts(), std::vector<CString>{kEmptyListText});
        EXPECT_TRUE(::IsWindowVisible(hDialog));
        // The refusal comes before any writing: the list in the dialog is empty, yet the rows are
        // still as they were.
        EXPECT_EQ(DeviceRows("SDE_ZENTROVA"), before);
        // One module the file analyses, used again, lets OK save.
        ClickRow(d.m_freeGrid, 0, false);
        ClickItem(hDialog, IDC_PFL_EP_TO_USED);
        // The free list's filter switched off, kept for the next opening.
        ClickItem(hDialog, IDC_PFL_EP_FREE_FILTER);
        ClickItem(hDialog, IDOK);
    });
    RunCommand(pView, 2879);
    const auto after = DeviceRows("SDE_ZENTROVA");
    // Two are active: the one module moved back, and module 16, whose stored flag was kept though
    // the dialog never listed it. The rest were switched off by the move to free.
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const auto& row) { return row.second.bActive; }), 2);
    EXPECT_TRUE(after.at(16).bActive);
    // Each list has its own key, and the ranges editor has another again, so only the filter that
    // was clicked turns to 0.
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("Dlg_EditAnalysisModules_Filter_FreeAM"), "0");
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("Dlg_EditAnalysisModules_Filter_UsedAM"), "1");
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("Dlg_EditRangesBar_Filter_FreeAM"), "1");
    m_driver.Arm(kSelectionTitle, [&](HWND hDialog) {
        EXPECT_EQ(::IsDlgButtonChecked(hDialog, IDC_PFL_EP_FREE_FILTER), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(::IsDlgButtonChecked(hDialog, IDC_PFL_EP_USED_FILTER), static_cast<UINT>(BST_CHECKED));
        ClickItem(hDialog, IDCANCEL);
    });
    RunCommand(pView, 2879);
}

TEST_F(ModuleEditorsEndToEndTest, TheOrderEditorMovesRowsAndWritesTheirOrderOnOkOrTheIdOrderAtOnce)
{
    // A module without a unit, and one not analysed with a Sort of its own.
    Exec("UPDATE [PAMSTODEVICE] SET Unit = NULL WHERE ID = 3");
    Exec("UPDATE [PAMSTODEVICE] SET Sort = 2 WHERE ID = 4");
    CPFL_CldFrm* pFrame = OpenHour("PAMsOrderHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    CView* pView = pFrame->GetActiveView();
    // Carries the order out of the inner script: first as the editor listed it, later as it stood
    // when OK was pressed.
    std::vector<int> listed;
    // "Edit order..." after a change: the order editor lists the stored selection.
    m_driver.Arm(kSelectionTitle, [&](HWND hDialog) {
        auto& d = DialogOf<CDlgPFL_EditPAMs>(hDialog);
        // Taken before the move, because row 0 of the free list is no longer this module
        // afterwards.
        const int nMoved = moduleeditor::RowModule(d.m_freeGrid, 0)->m_nID;
        ClickRow(d.m_freeGrid, 0, false);
        ClickItem(hDialog, IDC_PFL_EP_TO_USED);
        // Armed before the button is pressed, because Press does not return until the order dialog
        // has closed.
        m_inner.Arm(kOrderTitle, [&](HWND hOrder) {
            auto& o = DialogOf<CDlgPFL_EditPAMsOrder>(hOrder);
            // The move is already in the table though OK was not pressed in the selection editor:
            // opening the order editor stores the selection first.
            EXPECT_TRUE(DeviceRows("SDE_ZENTROVA").at(nMoved).bActive);
            listed = RowIds(o.m_grid);
            // The column comes first, then the row, so both texts are from row 2. A missing unit
            // leaves an empty pair of brackets here, unlike in the descriptions, where the cell
            // stays blank.
            EXPECT_STREQ(o.m_grid.QuickGetText(0, 2), "Stroke duration []");
            EXPECT_STREQ(o.m_grid.QuickGetText(1, 2), "T str []");
            // Nothing is selected yet, so there is nothing to move.
            for (int nId : {IDC_PFL_EO_TOP, IDC_PFL_EO_UP, IDC_PFL_EO_DOWN, IDC_PFL_EO_BOTTOM})
                EXPECT_FALSE(Enabled(hOrder, nId));
            EXPECT_FALSE(Enabled(hOrder, IDOK));

            // Rows 0 and 2 up by one: 0 stays, 2 goes to 1.
            SelectRows(o.m_grid, {0, 2});
            ClickItem(hOrder, IDC_PFL_EO_UP);
            std::vector<int> expected = listed;
            // With IDs 1, 2, 3 on top this gives 1, 3, 2: the row at the top cannot rise but does
            // not hold back the other selected one.
            std::swap(expected[1], expected[2]);
            EXPECT_EQ(RowIds(o.m_grid), expected);
            // The last two to the top, in their order.
            const long nLast = o.m_grid.GetNumberRows() - 1;
            // Out of sight below: scrolled to, then taken with Ctrl.
            o.m_grid.GotoRow(nLast, FALSE, -1);
            Pump();
            SelectRows(o.m_grid, {nLast - 1, nLast});
            ClickItem(hOrder, IDC_PFL_EO_TOP);
            // The two values are copied into the list before the insert shifts anything. With 1,
            // 2, 3, 4, 5 this gives 4, 5, 1, 2, 3, 4, 5, and dropping the last two leaves 4, 5, 1,
            // 2, 3.
            expected.insert(expected.begin(), {expected[nLast - 1], expected[nLast]});
            expected.resize(expected.size() - 2);
            EXPECT_EQ(RowIds(o.m_grid), expected);
            // The selection travels with the rows; now at the top, they have room to go down.
            EXPECT_TRUE(Enabled(hOrder, IDC_PFL_EO_DOWN));
            EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hOrder, (::testing::TempDir() + "pams_order.png").c_str()));
            // "Default" answered No changes nothing.
            const auto stored = DeviceRows("SDE_ZENTROVA");
            // Set before the click, because the message box is answered while the click is being
            // handled.
            m_ui.messageBoxAnswers = {IDNO};
            ClickItem(hOrder, IDC_PFL_EO_DEFAULT);
            EXPECT_EQ(DeviceRows("SDE_ZENTROVA"), stored);
            EXPECT_EQ(RowIds(o.m_grid), expected);
            listed = expected;
            ClickItem(hOrder, IDOK);
        });
        Press(hDialog, IDC_PFL_EP_EDIT_ORDER);
        EXPECT_TRUE(m_inner.Ran());
        // The order was written by the inner OK, and cancelling the outer editor does not take it
        // back, as the check of the Sort values shows.
        ClickItem(hDialog, IDCANCEL);
    });
    RunCommand(pView, 2879);
    auto rows = DeviceRows("SDE_ZENTROVA");
    // Sort counts from 1, so the module at index 0 is stored with 1.
    for (size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(rows.at(listed[i]).nSort, static_cast<long>(i + 1)) << listed[i];
    // The unlisted module keeps its 2 although the second listed module now has 2 as well: only
    // the listed rows are renumbered, so Sort may repeat across the table.
    EXPECT_EQ(rows.at(4).nSort, 2);

    // "Default" answered Yes writes the ID order at once; Cancel keeps it.
    CDlgPFL_EditPAMsOrder order(FileOf(pFrame), MainFrame());
    m_driver.Arm(kOrderTitle, [&](HWND hOrder) {
        m_ui.messageBoxAnswers = {IDYES};
        m_ui.Clear();
        ClickItem(hOrder, IDC_PFL_EO_DEFAULT);
        // Fatal, since the first entry is read on the next line.
        ASSERT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox)[0].text,
                  "Are You sure that You want to reset to default?");
        long nSort = 0;
        // The map is walked in ID order, so the Sort values must run 1, 2, 3 and on without a gap,
        // over the modules the editor does not list too.
        for (const auto& [nId, row] : DeviceRows("SDE_ZENTROVA"))
            EXPECT_EQ(row.nSort, ++nSort) << nId;
        const std::vector<int> ids = RowIds(order.m_grid);
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
        ClickItem(hOrder, IDCANCEL);
    });
    EXPECT_EQ(order.DoModal(), IDCANCEL);
    // ID 57 is the 57th row, so both numbers agree; the reset was written when it was confirmed
    // and outlasts Cancel.
    EXPECT_EQ(DeviceRows("SDE_ZENTROVA").at(57).nSort, 57);
}

TEST_F(ModuleEditorsEndToEndTest, ParameterValuesAreCheckedAsTypedAndOnlyTheChangedRowsWritten)
{
    // 0.125 is exact in binary but does not fit two decimals, so writing the shown text back would
    // store 0.12 or 0.13 and be noticed at the end.
    Exec("INSERT INTO [PAMSPARAMETERS] (ID, SubDeviceType, Type, Name, Value, Sort) "
         "VALUES (2, 'SDE_ZENTROVA', 'AMP_TEST', 'Test margin', 0.125, 2)");
    CPFL_CldFrm* pFrame = OpenHour("PAMsValuesHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    CView* pView = pFrame->GetActiveView();
    m_driver.Arm(kSelectionTitle, [&](HWND hDialog) {
        m_inner.Arm(kParametersTitle, [&](HWND hValues) {
            auto& v = DialogOf<CDlgPFL_EditPAMsParameters>(hValues);
            ASSERT_EQ(v.m_grid.GetNumberRows(), 2);
            // Shown with two decimals only.
            const CString strShown = v.m_grid.QuickGetText(CDlgPFL_EditPAMsParameters::ColValue, 1);
            // The value lies exactly halfway, so either rounding is accepted.
            EXPECT_TRUE(strShown == "0.12" || strShown == "0.13") << strShown.GetString();
            EXPECT_FALSE(Enabled(hValues, IDOK));
            ClickRow(v.m_grid, 0, false);
            EXPECT_EQ(Text(hValues, IDC_PFL_EV_VALUE), "10.00");
            EXPECT_FALSE(Enabled(hValues, IDOK));
            // Typed one after another into the same field. A comma counts as a decimal separator,
            // and spaces around the number and a minus sign are taken. A valid text comes last
            // because that is the value OK stores.
            const struct {
                const char* text;
                bool bValid;
            } cases[] = {{"1.5x", false}, {"", false}, {"1,5", true}, {" -0.25 ", true}, {"1.5", true}};
            for (const auto& c : cases) {
                Type(hValues, IDC_PFL_EV_VALUE, c.text);
                EXPECT_EQ(Enabled(hValues, IDOK), c.bValid) << c.text;
                // While the text is invalid the grid is locked, so no other row can be chosen with
                // a bad value left behind; the next valid text unlocks it.
                EXPECT_EQ(v.m_grid.IsDisabled(), !c.bValid) << c.text;
                EXPECT_EQ(Enabled(hValues, IDC_PFL_EV_COMMENT), c.bValid) << c.text;
            }
            ClickItem(hValues, IDOK);
        });
        Press(hDialog, IDC_PFL_EP_EDIT_VALUES);
        EXPECT_TRUE(m_inner.Ran());
        // Changed parameter values count as a change in the outer editor too, although no module
        // was moved there.
        EXPECT_TRUE(Enabled(hDialog, IDOK));
        ClickItem(hDialog, IDCANCEL);
    });
    RunCommand(pView, 2879);
    CMPA_PAMsParametersSet set(g_pMPA_PAMsToDeviceSet->m_pDatabase);
    // The query orders by Sort and leaves the set on its first row, the one that was edited.
    ASSERT_EQ(set.OpenSql("SELECT * FROM [PAMSPARAMETERS] WHERE SubDeviceType = 'SDE_ZENTROVA' ORDER BY Sort"), 2);
    EXPECT_EQ(set.m_Value, 1.5);
    set.MoveNext();
    // Still exact, so the row that was only displayed was not written back.
    EXPECT_EQ(set.m_Value, 0.125);
}

TEST_F(ModuleEditorsEndToEndTest, TheDisplayIsPlacedByHandOrAutomaticallyAndSavedInOneTransaction)
{
    // Every module free; a row the recalled file has no module for sits on
    // the display.
    Exec("UPDATE [PAMSTODEVICE] SET [Row] = 0, [Column] = 0 WHERE SubDeviceType = 'SDE_ZENTROVA'");
    Exec("UPDATE [PAMSTODEVICE] SET [Row] = 2, [Column] = 3 WHERE ID = 4");
    CPFL_CldFrm* pFrame = OpenHour("DisplayHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    CMOPFL* pFile = FileOf(pFrame);
    const long nModules = static_cast<long>(moduleeditor::Modules(pFile).size());
    // The limit of 40 can only be met if the file has more modules than that.
    ASSERT_GT(nModules, 40);
    const auto before = DeviceRows("SDE_ZENTROVA");
    const CString strRowsBefore = g_pMPA_ParametersSet->GetParameter("DisplayNumberOfRows");
    int nHalfPlaced = -1;
    m_driver.Arm(kDisplayTitle, [&](HWND hDialog) {
        auto& d = DialogOf<CDlgPFL_EditDisplay>(hDialog);
        EXPECT_EQ(Text(hDialog, IDC_PFL_ED_FILTER_LABEL), "Filter:");
        // The rows stay within 1 to 3; changing them alone leaves OK off.
        RECT spin{};
        ::GetWindowRect(::GetDlgItem(hDialog, IDC_PFL_ED_ROWS_SPIN), &spin);
        auto clickSpin = [&](bool bUp, int nTimes) {
            for (int i = 0; i < nTimes; ++i) {
                // The clock moves on a second for each click, so that quick clicks in a row are
                // not taken for double clicks.
                user::AdvanceMessageClock(1000);
                CHeadlessDisplay::ClickAt(POINT{(spin.left + spin.right) / 2, bUp ? spin.top + 2 : spin.bottom - 2});
                Pump();
            }
        };
        EXPECT_EQ(Text(hDialog, IDC_PFL_ED_ROWS), "1");
        // From 1 the four clicks give 2, 3, 3, 3, and the four downward ones after them 2, 1, 1,
        // 1.
        clickSpin(true, 4);
        EXPECT_EQ(Text(hDialog, IDC_PFL_ED_ROWS), "3");
        clickSpin(false, 4);
        EXPECT_EQ(Text(hDialog, IDC_PFL_ED_ROWS), "1");
        clickSpin(true, 2);
        EXPECT_EQ(d.GetNumberOfRows(), 3);
        EXPECT_FALSE(Enabled(hDialog, IDOK));

        // ">>" fills the display up to its 40 modules, one message.
        m_ui.Clear();
        ClickItem(hDialog, IDC_PFL_ED_ALL_TO_USED);
        EXPECT_EQ(InfoTexts(), std::vector<CString>{"Maximum 40 analysis modules in the list allowed!"});
        EXPECT_EQ(d.m_usedGrid.GetNumberRows(), 40);
        // The modules that found no room stay in the free list, so none is lost between the two.
        EXPECT_EQ(d.m_freeGrid.GetNumberRows(), nModules - 40);
        ClickItem(hDialog, IDC_PFL_ED_ALL_TO_FREE);
        EXPECT_EQ(d.m_usedGrid.GetNumberRows(), 0);

        // Two at 1, 1 conflict until the second moves to column 2.
        SelectRows(d.m_freeGrid, {0, 1});
        ClickItem(hDialog, IDC_PFL_ED_TO_USED);
        ASSERT_EQ(d.m_usedGrid.GetNumberRows(), 2);
        EXPECT_EQ(d.m_usedGrid.GetRowState(0), CDlgPFL_EditDisplay::StateTaken);
        EXPECT_EQ(d.m_usedGrid.GetRowState(1), CDlgPFL_EditDisplay::StateTaken);
        EXPECT_FALSE(Enabled(hDialog, IDOK));
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hDialog, (::testing::TempDir() + "display_conflict.png").c_str()));
        // Clicking the row loads its place into the two edit fields; what is typed there then goes
        // to that row at once, without a button.
        ClickRow(d.m_usedGrid, 1, false);
        EXPECT_EQ(Text(hDialog, IDC_PFL_ED_ROW), "1");
        EXPECT_EQ(Text(hDialog, IDC_PFL_ED_COLUMN), "1");
        Type(hDialog, IDC_PFL_ED_COLUMN, "2");
        EXPECT_EQ(d.m_usedGrid.GetRowState(0), CDlgPFL_EditDisplay::StateFree);
        EXPECT_EQ(d.m_usedGrid.GetRowState(1), CDlgPFL_EditDisplay::StateFree);
        EXPECT_STREQ(d.m_usedGrid.QuickGetText(CDlgPFL_EditDisplay::ColColumn, 1), "2");
        EXPECT_TRUE(Enabled(hDialog, IDOK));
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hDialog, (::testing::TempDir() + "display_placed.png").c_str()));

        // Seven modules on three rows: 3, 3 and 1.
        SelectRows(d.m_freeGrid, {0, 1, 2, 3, 4});
        ClickItem(hDialog, IDC_PFL_ED_TO_USED);
        ASSERT_EQ(d.m_usedGrid.GetNumberRows(), 7);
        ClickItem(hDialog, IDC_PFL_ED_AUTOPLACE);
        // Seven over three rows need three columns, as two would hold only six; the rows are
        // filled from the left, and the last keeps one. The file's own modules already carry the
        // places before OK.
        EXPECT_EQ(Places(pFile), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}}));
        EXPECT_TRUE(Enabled(hDialog, IDOK));

        // Row 2, column 0 stays listed while the dialog is open.
        ClickRow(d.m_usedGrid, 5, false);
        // Kept by ID, to find the module's stored row once the dialog is gone.
        nHalfPlaced = moduleeditor::RowModule(d.m_usedGrid, 5)->m_nID;
        // An emptied column counts as 0. The dialog accepts this half place, but saving turns it
        // into no place at all, as the checks after the command show.
        Type(hDialog, IDC_PFL_ED_COLUMN, "");
        EXPECT_EQ(d.m_usedGrid.GetNumberRows(), 7);
        EXPECT_TRUE(Enabled(hDialog, IDOK));

        // A failed commit writes nothing and keeps the editor open.
        m_ui.Clear();
        // Makes the next commit fail with an I/O error. It is reset right after the click, so that
        // the second OK can go through.
        AfxFaultArm(AfxFaultPoint::Commit, 1, EIO);
        ClickItem(hDialog, IDOK);
        AfxFaultReset();
        EXPECT_TRUE(::IsWindowVisible(hDialog));
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
        EXPECT_EQ(DeviceRows("SDE_ZENTROVA"), before);
        // The number of rows lives in another table than the places; both being unchanged shows
        // that they are saved together or not at all.
        EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("DisplayNumberOfRows"), strRowsBefore);
        ClickItem(hDialog, IDOK);
    });
    m_codes.codes.clear();
    RunCommand(pFrame->GetActiveView(), 2878);
    EXPECT_EQ(m_codes.Count(UPD_ANALYSIS_MODE_CHANGED), 1);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("DisplayNumberOfRows"), "3");
    const auto after = DeviceRows("SDE_ZENTROVA");
    int nPlaced = 0;
    // Both numbers must be set to count: seven were placed and one lost its column, which leaves
    // six.
    for (const auto& [nId, row] : after)
        nPlaced += row.nRow != 0 && row.nColumn != 0 ? 1 : 0;
    EXPECT_EQ(nPlaced, 6);
    EXPECT_EQ(after.at(nHalfPlaced).nRow, 0);
    EXPECT_EQ(after.at(nHalfPlaced).nColumn, 0);
    // Module 4 stood at 2, 3 in the table only, with no module in the file. Saving frees that
    // place as well, so it cannot hide behind a new layout, but leaves the colour alone.
    EXPECT_EQ(after.at(4).nRow, 0);
    EXPECT_EQ(after.at(4).nColumn, 0);
    EXPECT_EQ(after.at(4).nColor, before.at(4).nColor);
}

TEST_F(ModuleEditorsEndToEndTest, TheRangesBarTakesAtMostEightModulesAndShowsARowForEach)
{
    // Cleared for both device variants first, so that exactly the six IDs set next are on the bar.
    Exec("UPDATE [PAMSTODEVICE] SET RangesComponent = 0");
    Exec("UPDATE [PAMSTODEVICE] SET RangesComponent = 1 WHERE ID IN (1, 2, 3, 7, 8, 11)");
    CPFL_CldFrm* pFrame = OpenHour("RangesHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    auto* pBar = dynamic_cast<CPFL_Bar_Signals_Ranges*>(pFrame->GetSignalsRangesBar());
    ASSERT_NE(pBar, nullptr);
    const auto other = DeviceRows("SDE_ZENTROVA_B");
    m_driver.Arm("Edit ranges bar", [&](HWND hDialog) {
        auto& d = DialogOf<CDlgPFL_EditRanges>(hDialog);
        EXPECT_EQ(d.m_usedGrid.GetNumberRows(), 6);
        const long nFree = d.m_freeGrid.GetNumberRows();
        // Four are selected but only two places are left: 6 + 2 = 8 go over, the other two stay
        // free, and there is one message for them together.
        SelectRows(d.m_freeGrid, {0, 1, 2, 3});
        m_ui.Clear();
        ClickItem(hDialog, IDC_PFL_ER_TO_USED);
        EXPECT_EQ(InfoTexts(), std::vector<CString>{"Maximum 8 analysis modules in the list allowed!"});
        EXPECT_EQ(d.m_usedGrid.GetNumberRows(), 8);
        EXPECT_EQ(d.m_freeGrid.GetNumberRows(), nFree - 2);
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hDialog, (::testing::TempDir() + "ranges_editor.png").c_str()));
        ClickItem(hDialog, IDC_PFL_ER_ALL_TO_FREE);
        m_ui.Clear();
        ClickItem(hDialog, IDOK);
        EXPECT_EQ(InfoTexts(), std::vector<CString>{kEmptyListText});
        EXPECT_TRUE(::IsWindowVisible(hDialog));
        // After the refusal the same dialog goes on being used: three modules are enough for OK to
        // save.
        SelectRows(d.m_freeGrid, {0, 1, 2});
        ClickItem(hDialog, IDC_PFL_ER_TO_USED);
        ClickItem(hDialog, IDOK);
    });
    RunCommand(pFrame->GetActiveView(), ID_SIGNALS_EDIT_RANGES);
    // The open bar has followed the save without the file being reopened, and its count agrees
    // with its modules and with the table.
    EXPECT_EQ(pBar->m_nModuleCount, 3);
    EXPECT_EQ(pBar->GetModules()->CountRangeModules(0), 3);
    const auto mine = DeviceRows("SDE_ZENTROVA");
    EXPECT_EQ(std::count_if(mine.begin(), mine.end(), [](const auto& row) { return row.second.bRanges; }), 3);
    EXPECT_EQ(DeviceRows("SDE_ZENTROVA_B"), other);
}

TEST_F(ModuleEditorsEndToEndTest, TheDescriptionsListTheAnalysedModulesInTheirColours)
{
    Exec("UPDATE [PAMSTODEVICE] SET Unit = NULL WHERE ID = 3");
    CPFL_CldFrm* pFrame = OpenHour("DescriptionsHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    CMOPFL* pFile = FileOf(pFrame);
    // These are the file's own module objects, so the change below reaches the dialog through
    // memory and never touches the table.
    std::vector<CMOPFL_AnalyseModule*> modules = moduleeditor::Modules(Collection(pFile));
    ASSERT_GT(modules.size(), 3u);
    // The second module not analysed: not listed, the numbers go on.
    modules[1]->m_bAnalyse = FALSE;
    m_driver.Arm(" Analyse modules description", [&](HWND hDialog) {
        auto& d = DialogOf<CDlgPFL_PAMsDescription>(hDialog);
        ASSERT_EQ(d.m_grid.GetNumberRows(), static_cast<long>(modules.size() - 1));
        for (long nRow = 0; nRow < d.m_grid.GetNumberRows(); ++nRow)
            EXPECT_EQ(CString(d.m_grid.QuickGetText(-1, nRow)), defeditor::RowNumber(nRow));
        for (long nRow = 0; nRow < d.m_grid.GetNumberRows(); ++nRow) {
            // Steps over the module at index 1: row 0 is module 0, row 1 is module 2, row 2 is
            // module 3.
            const CMOPFL_AnalyseModule* pModule = modules[static_cast<size_t>(nRow == 0 ? 0 : nRow + 1)];
            EXPECT_EQ(CString(d.m_grid.QuickGetText(CDlgPFL_PAMsDescription::ColName, nRow)), pModule->m_strModuleName);
            CUGCell cell;
            d.m_grid.GetCell(CDlgPFL_PAMsDescription::ColName, nRow, &cell);
            EXPECT_EQ(cell.GetTextColor(), static_cast<COLORREF>(pModule->m_nColor));
            const CString strUnit = d.m_grid.QuickGetText(CDlgPFL_PAMsDescription::ColUnit, nRow);
            // A module without a unit gets an empty cell rather than empty brackets.
            if (pModule->m_nID == 3) {
                EXPECT_EQ(strUnit, "");
            }
            if (pModule->m_strUnit == "W") {
                EXPECT_EQ(strUnit, "[W]");
            }
        }
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hDialog, (::testing::TempDir() + "pams_description.png").c_str()));
        ClickItem(hDialog, IDOK);
    });
    m_codes.codes.clear();
    RunCommand(pFrame->GetActiveView(), 2857);
    EXPECT_EQ(m_codes.Count(UPD_SETUP_CHANGED), 1);
}

TEST_F(ModuleEditorsEndToEndTest, AutoplaceWithNoStoredNumberOfRowsPlacesOnOneRow)
{
    Exec("UPDATE [PAMSTODEVICE] SET [Row] = 0, [Column] = 0 WHERE SubDeviceType = 'SDE_ZENTROVA'");
    // Zero is a stored value the spin button would not give, since that stays within 1 to 3.
    Exec("UPDATE [PARAMETERS] SET [VALUE] = '0' WHERE [NAME] = 'DisplayNumberOfRows'");
    CPFL_CldFrm* pFrame = OpenHour("DisplayNoRowsHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    CMOPFL* pFile = FileOf(pFrame);
    m_driver.Arm(kDisplayTitle, [&](HWND hDialog) {
        auto& d = DialogOf<CDlgPFL_EditDisplay>(hDialog);
        EXPECT_EQ(d.GetNumberOfRows(), 0);
        SelectRows(d.m_freeGrid, {0, 1, 2});
        ClickItem(hDialog, IDC_PFL_ED_TO_USED);
        ClickItem(hDialog, IDC_PFL_ED_AUTOPLACE);
        // Zero rows are placed as one, so the three modules stand side by side. The places are
        // read before Cancel closes the dialog.
        EXPECT_EQ(Places(pFile), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}}));
        ClickItem(hDialog, IDCANCEL);
    });
    RunCommand(pFrame->GetActiveView(), 2878);
}

TEST_F(ModuleEditorsEndToEndTest, AFailedCommitOfTheSelectionWritesNothingAndKeepsTheEditorOpen)
{
    CPFL_CldFrm* pFrame = OpenHour("PAMsFailedHour.pdb");
    ASSERT_NE(pFrame, nullptr);
    const auto before = DeviceRows("SDE_ZENTROVA");
    // Set inside the script and read again after the dialog has closed.
    int nMoved = -1;
    m_driver.Arm(kSelectionTitle, [&](HWND hDialog) {
        auto& d = DialogOf<CDlgPFL_EditPAMs>(hDialog);
        nMoved = moduleeditor::RowModule(d.m_freeGrid, 0)->m_nID;
        ClickRow(d.m_freeGrid, 0, false);
        ClickItem(hDialog, IDC_PFL_EP_TO_USED);
        m_ui.Clear();
        AfxFaultArm(AfxFaultPoint::Commit, 1, EIO);
        ClickItem(hDialog, IDOK);
        AfxFaultReset();
        EXPECT_TRUE(::IsWindowVisible(hDialog));
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
        EXPECT_EQ(DeviceRows("SDE_ZENTROVA"), before);
        // The failed save leaves the lists as the user made them, so a second OK is enough and the
        // move need not be repeated.
        EXPECT_TRUE(Lists(d.m_usedGrid, nMoved));
        ClickItem(hDialog, IDOK);
    });
    RunCommand(pFrame->GetActiveView(), 2879);
    EXPECT_TRUE(DeviceRows("SDE_ZENTROVA").at(nMoved).bActive);
}

}  // namespace

// The race find dialog over copies of the staged databases, with real race
// files in the race index: what "Call" hands back, the pages' rows and
// sorts, and deleting and compacting the files behind the rows.

#include "dialogs/races/CDlgRFL_Find.h"

#include "db/CMOTable.h"
#include "db/COpenDocumentSource.h"
#include "db/CMPE_PersonsSet.h"
#include "db/generated/PersonalsSets.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/PathHelpers.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/user/InputInjection.h"
#include "res/resource.h"
#include "tests/db/IndexedFileMakers.h"
#include "tests/dialogs/devices/DevicesDialogsFixture.h"
#include "tests/support/ScriptedDialog.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using CScriptedFind = testsupport::CScriptedDialog<CDlgRFL_Find>;

// Files open in a window, as the main frame's documents report them.
class COpenRaces : public COpenDocumentSource {
public:
    // Registers itself as the source of open documents and keeps the one it replaces. The
    // destructor puts that one back, so an instance must live as long as the dialog run that
    // should see its paths, and nested instances must end in reverse order.
    COpenRaces() { m_pPrevious = SetOpenDocumentSource(this); }
    ~COpenRaces() override { SetOpenDocumentSource(m_pPrevious); }
    std::vector<CString> GetOpenFilePaths() const override { return paths; }
    std::vector<CString> paths;

private:
    COpenDocumentSource* m_pPrevious = nullptr;
};

// One staged race: the same file name and race name go into the race file and into its index row,
// so the two agree.
struct Race {
    const char* file;
    const char* name;
    COleDateTime date;
};

// Bergen and Bruges on one day (the later one at the day's last second),
// Antwerp another day, and a race without a name.
const Race kRaces[] = {
    {"RACE_a.rdb", "Bergen", COleDateTime(2024, 6, 2, 23, 59, 59)},
    {"RACE_b.rdb", "Antwerp", COleDateTime(2023, 1, 15, 9, 0, 0)},
    {"RACE_c.rdb", "bruges", COleDateTime(2024, 6, 2, 8, 30, 0)},
    {"RACE_d.rdb", "", COleDateTime(2022, 11, 30, 12, 0, 0)},
};

// Fills the race index afresh from kRaces before each test and runs the dialog modally with a
// script inside it. What a test checks afterwards comes from m_files, the index table, the files
// on disk and the recorded boxes.
class RaceFindTest : public DevicesDialogsTest {
protected:
    void SetUp() override
    {
        DevicesDialogsTest::SetUp();
        // Personals() goes through this pointer unchecked, so the set must be there before the
        // first statement runs.
        ASSERT_NE(g_pMPE_PersonsSet, nullptr);
        AfxSetUiServices(&m_ui);
        // The staged copy may bring rows of its own. They go first, so that row counts and sort
        // orders follow from kRaces alone.
        Personals()->Execute("DELETE FROM [RFLs]");
        for (const Race& r : kRaces) {
            // The file lies under RaceFiles, while the index row stores the bare file name. The
            // value 500 is given to both.
            testsupport::MakeIndexableRaceFile(m_dir, std::string("RaceFiles/") + r.file, r.name, 500);
            Personals()->Execute("INSERT INTO [RFLs] (Name, [Date], SubDeviceType, [Value], FileName) VALUES (?1, ?2, "
                                 "'SDE_ZENTROVA', 500, ?3)",
                                 {COleVariant(r.name), COleVariant(r.date), COleVariant(r.file)});
        }
    }
    void TearDown() override
    {
        // Drops the recorded calls before the base's teardown runs, so the boxes a test provoked
        // are no longer there at that point.
        m_ui.calls.clear();
        DevicesDialogsTest::TearDown();
    }

    CDaoDatabase* Personals() { return g_pMPE_PersonsSet->m_pDatabase; }
    long IndexRows()
    {
        // COUNT(*) always gives exactly one row, so field 0 can be read right after opening,
        // without moving.
        CDaoRecordset set(Personals());
        set.Open(dbOpenSnapshot, "SELECT COUNT(*) FROM [RFLs]");
        const long n = static_cast<long>(set.GetFieldValue(0).AsInteger());
        set.Close();
        return n;
    }
    CString PathOf(const char* file) const { return AfxPathCombine(RaceFilesDirectory, file); }
    bool Exists(const char* file) const { return std::filesystem::exists(m_dir / "RaceFiles" / file); }

    // Runs the dialog modally with the script inside it and returns DoModal's result. The script
    // has to end the dialog itself, by a call that succeeds or by IDCANCEL, and CheckEndedLater is
    // then given the window to watch.
    INT_PTR Run(const std::function<void(CDlgRFL_Find&)>& script)
    {
        CScriptedFind dialog(&m_owner);
        dialog.script = [&](CScriptedFind& d) {
            // Read before the script runs, because the script normally ends the dialog and the
            // check afterwards still needs the handle.
            const HWND hDlg = d.m_hWnd;
            script(d);
            m_owner.CheckEndedLater(hDlg);
        };
        const INT_PTR result = dialog.DoModal();
        // The dialog is a local object, so its list is copied out for the checks that follow the
        // run.
        m_files = dialog.m_files;
        return result;
    }
    static void Tab(CTabCtrl& tab, int nId, int nIndex)
    {
        // SetCurSel changes the tab without sending TCN_SELCHANGE. The notification is therefore
        // built by hand and sent to the parent, or the page would keep its old rows.
        tab.SetCurSel(nIndex);
        NMHDR nm{tab.m_hWnd, static_cast<UINT_PTR>(nId), TCN_SELCHANGE};
        tab.GetParent()->SendMessage(WM_NOTIFY, nId, reinterpret_cast<LPARAM>(&nm));
        Pump();
    }
    static void ShowDatePage(CDlgRFL_Find& d) { Tab(d.m_tab, IDC_RFL_FIND_TAB, 1); }
    static std::vector<CString> Column(CMorvexUCGrid& grid, int col)
    {
        std::vector<CString> texts;
        // Rows count from 0. The heading is row -1 and so stays out of the result.
        for (long r = 0; r < grid.GetNumberRows(); ++r)
            texts.push_back(grid.QuickGetText(col, r));
        return texts;
    }
    // The rows of the files, selected as the user does: a click on the
    // first, Ctrl+click on the others.
    static void SelectFiles(CMorvexUCGrid& grid, const std::vector<const char*>& files)
    {
        // The first click goes without Ctrl and so replaces any earlier selection. That is how a
        // second call in the same script can drop a file chosen by the first.
        bool first = true;
        for (const char* file : files)
            for (long r = 0; r < grid.GetNumberRows(); ++r) {
                // Rows are found by the file name in column 4, not by position, so the callers
                // need not know the sort order. A name has to be among the listed rows to be
                // clicked.
                if (CString(grid.QuickGetText(4, r)) != file)
                    continue;
                CRect rc;
                EXPECT_TRUE(grid.GetCellRect(0, r, &rc));
                // GetCellRect answers in the grid's client coordinates, and the click needs screen
                // coordinates.
                POINT p = rc.CenterPoint();
                ::ClientToScreen(grid.m_hWnd, &p);
                // Moves the message clock on by 1000 between clicks, so that two of them are not
                // taken as a double click.
                user::AdvanceMessageClock(1000);
                if (!first)
                    user::InjectKey(VK_CONTROL, true);
                ClickAt(p);
                if (!first)
                    user::InjectKey(VK_CONTROL, false);
                first = false;
                break;
            }
        Pump();
    }
    static void ClickHeading(CMorvexUCGrid& grid, int col)
    {
        CRect r;
        // Row -1 addresses the heading, so the click lands on the column's title and sorts by it.
        ASSERT_TRUE(grid.GetCellRect(col, -1, &r));
        POINT p = r.CenterPoint();
        ::ClientToScreen(grid.m_hWnd, &p);
        user::AdvanceMessageClock(1000);
        ClickAt(p);
    }
    std::vector<CString> InfoTexts() const
    {
        // The texts keep the order in which the boxes were shown, and the delete test relies on
        // that order.
        std::vector<CString> texts;
        for (const auto& c : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(c.text);
        return texts;
    }
    static void Command(CDlgRFL_Find& d, UINT nId)
    {
        // A zero high word and a zero lParam are what a menu choice sends, so the dialog sees the
        // command as coming from its menu.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(nId, 0), 0);
        Pump();
    }

    // The dialog's file list as the latest Run left it.
    std::vector<CString> m_files;
};

TEST_F(RaceFindTest, CallWithNothingSelectedEndsWithAnEmptyList)
{
    EXPECT_EQ(Run([&](CDlgRFL_Find& d) {
                  // A leftover entry is planted first, so the empty list at the end proves that
                  // the call clears the old content and does not merely add nothing.
                  d.m_files = {"left over"};
                  d.m_namePage.m_grid.ClearSelections();
                  d.m_namePage.CallFiles();
              }),
              IDOK);
    EXPECT_TRUE(m_files.empty());
}

TEST_F(RaceFindTest, CallKeepsTheDialogOpenWhenAFileFailsItsCheckAndListsTheGoodOnesLastFirst)
{
    // Without its version row the file fails the check.
    {
        // Opened exclusively, and therefore closed again before the dialog has to check the same
        // file.
        CDaoDatabase file;
        file.Open(PathOf("RACE_b.rdb"), TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::RaceFile));
        file.Execute("DELETE FROM [_MorvexInfo_]");
        file.Close();
    }
    EXPECT_EQ(Run([&](CDlgRFL_Find& d) {
                  // Tab 0 lists the races of all letters, which is needed here because the three
                  // names begin with A and B.
                  Tab(d.m_namePage.m_letters, IDC_RFL_FINDN_LETTERS, 0);
                  // By name: Antwerp (b), Bergen (a), bruges (c), Undefined (d).
                  SelectFiles(d.m_namePage.m_grid, {"RACE_a.rdb", "RACE_b.rdb", "RACE_c.rdb"});
                  d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RFL_FIND_CALL, BN_CLICKED));
                  // SendMessage returns after the command is handled, so a window that still
                  // exists here shows the call did not end the dialog.
                  EXPECT_TRUE(::IsWindow(d.m_hWnd));
                  // The selection runs b, a, c down the list and is collected from the bottom: c
                  // is good, a is good, b fails. The good ones are already in m_files although the
                  // dialog stays open.
                  EXPECT_EQ(d.m_files, (std::vector<CString>{PathOf("RACE_c.rdb"), PathOf("RACE_a.rdb")}));
                  // Without the bad one the call ends the dialog.
                  SelectFiles(d.m_namePage.m_grid, {"RACE_a.rdb", "RACE_c.rdb"});
                  // The second call yields c and a once each, so the list was started anew and not
                  // appended to the one from the failed call.
                  d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RFL_FIND_CALL, BN_CLICKED));
              }),
              IDOK);
    EXPECT_EQ(m_files, (std::vector<CString>{PathOf("RACE_c.rdb"), PathOf("RACE_a.rdb")}));
}

TEST_F(RaceFindTest, TheNamePageListsByFirstLetterAndAnUnnamedRaceOnlyUnderAll)
{
    EXPECT_EQ(Run([&](CDlgRFL_Find& d) {
                  CGrid_RFL_FindName& grid = d.m_namePage.m_grid;
                  // Taken from the resources, so the expectation follows the program's own text
                  // for a race without a name.
                  const CString undefined = GetResourceString(IDS_UNDEFINED);
                  // The unnamed race comes before Antwerp, as its stored empty name sorts and not
                  // as the text shown for it would.
                  EXPECT_EQ(Column(grid, 0), (std::vector<CString>{undefined, "Antwerp", "Bergen", "bruges"}));
                  // Tab 0 is all races and the letters follow, so A is 1 and B is 2.
                  Tab(d.m_namePage.m_letters, IDC_RFL_FINDN_LETTERS, 2);
                  // The letter of either case, as the database compares.
                  EXPECT_EQ(Column(grid, 0), (std::vector<CString>{"Bergen", "bruges"}));
                  EXPECT_EQ(Column(grid, 3), (std::vector<CString>{"500.", "500."}));
                  // Tab 21 is U, the first letter of the text shown for the unnamed race. The list
                  // must stay empty, because the letter is compared with the stored name and not
                  // with the shown one.
                  Tab(d.m_namePage.m_letters, IDC_RFL_FINDN_LETTERS, 21);
                  // An empty result disables the grid and shows the line saying there are no
                  // records.
                  EXPECT_TRUE(grid.IsDisabled());
                  EXPECT_TRUE(::IsWindowVisible(d.m_namePage.GetDlgItem(IDC_RFL_FIND_NO_RECORDS)->m_hWnd));
                  d.SendMessage(WM_COMMAND, IDCANCEL);
              }),
              IDCANCEL);
}

TEST_F(RaceFindTest, TheDatePageFindsTheDaysMonthsAndYearsRacesNewestFirst)
{
    EXPECT_EQ(Run([&](CDlgRFL_Find& d) {
                  ShowDatePage(d);
                  CDlgRFL_FindDate& page = d.m_datePage;
                  CGrid_RFL_FindDate& grid = page.m_grid;
                  // Today has no race.
                  EXPECT_EQ(grid.GetNumberRows(), 0);
                  EXPECT_TRUE(grid.IsDisabled());
                  EXPECT_TRUE(::IsWindowVisible(page.GetDlgItem(IDC_RFL_FIND_NO_RECORDS)->m_hWnd));
                  // With no row there is nothing to hand back, so the button is greyed as well.
                  EXPECT_FALSE(d.GetDlgItem(IDC_RFL_FIND_CALL)->IsWindowEnabled());

                  page.m_calendar->SetSelectedDate(COleDateTime(2024, 6, 2, 0, 0, 0));
                  // The handler is called directly after the calendar is set, so the script does
                  // not depend on a notification from it.
                  page.OnDatePicked();
                  // Race a is at 23:59:59 and c at 08:30:00, so the day's range must reach its
                  // last second, and the later race comes first.
                  EXPECT_EQ(Column(grid, 4), (std::vector<CString>{"RACE_a.rdb", "RACE_c.rdb"}));
                  EXPECT_FALSE(grid.IsDisabled());
                  // June 2024, and below it the year 2024, hold the same two races, because b is
                  // from 2023 and d from 2022. The full list then adds those two.
                  page.OnListMonth();
                  EXPECT_EQ(Column(grid, 4), (std::vector<CString>{"RACE_a.rdb", "RACE_c.rdb"}));
                  page.OnListYear();
                  EXPECT_EQ(Column(grid, 4), (std::vector<CString>{"RACE_a.rdb", "RACE_c.rdb"}));
                  page.OnListAll();
                  EXPECT_EQ(Column(grid, 4),
                            (std::vector<CString>{"RACE_a.rdb", "RACE_c.rdb", "RACE_b.rdb", "RACE_d.rdb"}));
                  // The first Date click turns to the oldest first, a second back.
                  ClickHeading(grid, 1);
                  EXPECT_EQ(Column(grid, 4),
                            (std::vector<CString>{"RACE_d.rdb", "RACE_b.rdb", "RACE_c.rdb", "RACE_a.rdb"}));
                  ClickHeading(grid, 1);
                  EXPECT_EQ(Column(grid, 4).front(), "RACE_a.rdb");
                  d.SendMessage(WM_COMMAND, IDCANCEL);
              }),
              IDCANCEL);
}

TEST_F(RaceFindTest, DeletingLeavesARaceOpenInAWindowAndOneTheTrashRefused)
{
    COpenRaces open;
    // Given as the full path, in the form PathOf builds, because the dialog has to recognise its
    // own row's file in this list.
    open.paths = {PathOf("RACE_a.rdb")};
    // The first file to go (the last selected) is refused by the trash.
    m_ui.trashAnswers = {FALSE, TRUE};
    EXPECT_EQ(Run([&](CDlgRFL_Find& d) {
                  SelectFiles(d.m_namePage.m_grid, {"RACE_b.rdb", "RACE_a.rdb", "RACE_c.rdb"});
                  Command(d, ID_RFL_FIND_DELETE_FILES);
                  // Just b has left the grid. The unnamed d, which was not selected, still comes
                  // first.
                  EXPECT_EQ(Column(d.m_namePage.m_grid, 4),
                            (std::vector<CString>{"RACE_d.rdb", "RACE_a.rdb", "RACE_c.rdb"}));
                  d.SendMessage(WM_COMMAND, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_TRUE(Exists("RACE_a.rdb"));
    EXPECT_TRUE(Exists("RACE_c.rdb"));
    // Of the four rows just b's is gone, so a file that stays on disk also keeps its index row.
    EXPECT_EQ(IndexRows(), 3);
    const std::vector<CString> texts = InfoTexts();
    ASSERT_EQ(texts.size(), 2u);
    // The box about the open race comes first, the one about the refused file second.
    EXPECT_NE(texts[0].Find("RACE_a.rdb"), -1);
    EXPECT_NE(texts[1].Find("RACE_c.rdb"), -1);
    // One call each for c and b. The open race a is held back before the trash is asked.
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MoveToTrash).size(), 2u);
}

TEST_F(RaceFindTest, CompactingSkipsARaceOpenInAWindow)
{
    COpenRaces open;
    open.paths = {PathOf("RACE_a.rdb")};
    const auto stamp = [&](const char* file) { return std::filesystem::last_write_time(m_dir / "RaceFiles" / file); };
    // Taken before the dialog runs, so that a rewrite of the open file would show as a different
    // time.
    const auto before = stamp("RACE_a.rdb");
    EXPECT_EQ(Run([&](CDlgRFL_Find& d) {
                  SelectFiles(d.m_namePage.m_grid, {"RACE_a.rdb", "RACE_c.rdb"});
                  Command(d, ID_RFL_FIND_COMPACT_FILES);
                  d.SendMessage(WM_COMMAND, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(stamp("RACE_a.rdb"), before);
    // The other file went through the rescue copy into its compacted form.
    EXPECT_TRUE(std::filesystem::exists(m_dir / "RaceFiles" / "Rescue" / "Copy of RaceFile.mvb"));
    const std::vector<CString> texts = InfoTexts();
    // One box, about the open race. Compacting c succeeds without a message.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].Find("RACE_a.rdb"), -1);
}

}  // namespace

// The find dialog's page by date over the fixture, and the page actions
// both pages share: the database commands' refill, exporting into a
// folder, the TrainingPeaks hand-over and the compact-all switch.

#include "db/CDB_PFL.h"
#include "db/CMorvexDB.h"
#include "dialogs/errors/CDlgMAI_Errors.h"
#include "model/CMOMVX_Errors.h"
#include "platform/afx/CFolderDialog.h"
#include "platform/afx/CMenu.h"
#include "tests/dialogs/find/FindFileFixture.h"

#include <sys/stat.h>

namespace findtest {
namespace {

// Adds an error list and a presenter that opens the real errors dialog to the shared fixture, so
// that the driver can find and close it like any other box. The helpers then switch to the date
// page and work its calendar.
class FindFileDateTest : public FindFileTest {
protected:
    void SetUp() override
    {
        FindFileTest::SetUp();
        m_errors = std::make_unique<CMOMVX_Errors>();
        // The previous presenter is kept so that TearDown can put it back and later tests don't
        // run this one. The main window is looked up when the dialog is shown, not here.
        m_previousPresenter = SetErrorsDialogPresenter([] {
            CDlgMAI_Errors errors(AfxGetMainWnd());
            errors.DoModal();
        });
    }
    // The presenter is restored first and the error list is freed last, after the base fixture is
    // down, so whatever still reports during the base teardown finds the list alive.
    void TearDown() override
    {
        SetErrorsDialogPresenter(m_previousPresenter);
        FindFileTest::TearDown();
        m_errors.reset();
    }
    // The page shown, then the calendar on the day.
    static void ShowDatePage(CDlgMAI_FindFile& d)
    {
        ClickTab(d.m_tab, 1);
        // ASSERT returns from this helper alone. The calling script goes on, and the failure is
        // recorded in the test.
        ASSERT_EQ(d.CurrentFindPage(), &d.m_datePage);
    }
    // Moves the calendar's selection. The tests follow it with a click on a period button or with
    // the picked message, and that is what they expect to fill the grid.
    static void PickDay(CDlgMAI_FindFileDate& page, int year, int month, int day)
    {
        page.m_calendar->SetSelectedDate(COleDateTime(year, month, day, 0, 0, 0));
    }
    static CString SelectedText(CDlgMAI_FindFileDate& page)
    {
        CString text;
        page.GetDlgItemText(IDC_MAI_FFD_DATE, text);
        return text;
    }
    // Call this before the action that opens the dialog, once for each time it is expected,
    // because the dialog is modal and has to be closed from within the action.
    void ExpectErrorsDialog()
    {
        m_driver.Arm(" ERRORS & WARNINGS INFO", [](HWND errors) { boxtest::Click(errors, IDOK); });
    }

    std::function<void()> m_previousPresenter;
    // The list the checks fill and the errors dialog shows.
    std::unique_ptr<CMOMVX_Errors> m_errors;
};

// The fixture has seven files. The periods widen from a month with two, to a year with three, to
// all seven, and the sorts are then checked on the full list.
TEST_F(FindFileDateTest, DaysMonthsYearsAndAllRecordsWithTheirSorts)
{
    EXPECT_EQ(Run([&](CDlgMAI_FindFile& d) {
                  ShowDatePage(d);
                  CDlgMAI_FindFileDate& page = d.m_datePage;
                  // Today has no files.
                  EXPECT_EQ(page.m_grid.GetNumberRows(), 0);
                  EXPECT_TRUE(page.m_grid.IsDisabled());
                  EXPECT_TRUE(Shown(page, IDC_MAI_FFD_NO_FILES));

                  PickDay(page, 2012, 3, 20);
                  // The day in the calendar merely names the month: with 20 March 2012 picked, the
                  // whole of 03.2012 is listed.
                  Click(page.m_hWnd, IDC_MAI_FFD_MONTH);
                  EXPECT_EQ(SelectedText(page), "03.2012");
                  // Newest first.
                  EXPECT_EQ(Column(page.m_grid, 3), (std::vector<CString>{"oneill1.pdb", "berger1.pdb"}));
                  EXPECT_EQ(Column(page.m_grid, 0), (std::vector<CString>{"O'Neill Kate", "Berger Max"}));
                  // The row state carries the colour by sex: 8 for Kate O'Neill and 7 for Max
                  // Berger, the same values the name page uses for its persons.
                  EXPECT_EQ(page.m_grid.GetRowState(0), 8u);
                  EXPECT_EQ(page.m_grid.GetRowState(1), 7u);
                  EXPECT_FALSE(page.m_grid.IsDisabled());
                  EXPECT_FALSE(Shown(page, IDC_MAI_FFD_NO_FILES));

                  Click(page.m_hWnd, IDC_MAI_FFD_YEAR);
                  EXPECT_EQ(SelectedText(page), "2012");
                  EXPECT_EQ(Column(page.m_grid, 3),
                            (std::vector<CString>{"zander2.pdb", "oneill1.pdb", "berger1.pdb"}));

                  Click(page.m_hWnd, IDC_MAI_FFD_ALL);
                  EXPECT_EQ(SelectedText(page), "All records listed");
                  EXPECT_EQ(page.m_grid.GetNumberRows(), 7);
                  EXPECT_EQ(GetHeadlessDisplay()->ScreenshotScreen(Shot("find_date_page.png").c_str()), true);

                  // By name: person by person in last-name order, then reversed.
                  ClickCell(page.m_grid, 0, -1);
                  EXPECT_EQ(Column(page.m_grid, 3),
                            (std::vector<CString>{"berger1.pdb", "berger2.pdb", "oneill1.pdb", "oneill2.pdb",
                                                  "oneill3.pdb", "zander1.pdb", "zander2.pdb"}));
                  // The second click turns the whole list round, the files within a person
                  // included, so zander2 now comes before zander1.
                  ClickCell(page.m_grid, 0, -1);
                  EXPECT_EQ(Column(page.m_grid, 3),
                            (std::vector<CString>{"zander2.pdb", "zander1.pdb", "oneill3.pdb", "oneill2.pdb",
                                                  "oneill1.pdb", "berger2.pdb", "berger1.pdb"}));
                  // By date: ascending, then descending.
                  ClickCell(page.m_grid, 1, -1);
                  // zander1 is the oldest file of all and oneill3 the newest, so the first row
                  // alone tells the direction of the sort.
                  EXPECT_EQ(Column(page.m_grid, 3).front(), "zander1.pdb");
                  ClickCell(page.m_grid, 1, -1);
                  EXPECT_EQ(Column(page.m_grid, 3).front(), "oneill3.pdb");

                  // A day with a file.
                  PickDay(page, 2013, 7, 10);
                  // The calendar's notice is sent by hand with the calendar's id, as if the user
                  // had picked the day. The period drops from all records back to the single day.
                  page.SendMessage(WM_CALWND_DATE_PICKED, IDC_MAI_FFD_CALENDAR, 0);
                  EXPECT_EQ(Column(page.m_grid, 3), (std::vector<CString>{"berger2.pdb"}));
                  Click(d.m_hWnd, IDCANCEL);
              }),
              IDCANCEL);
}

// One damaged file holds back the whole call: the sound file selected with it is not handed over
// either, and the dialog stays open so that the selection can be changed.
TEST_F(FindFileDateTest, CallWithADamagedFileShowsItsFindingsAndStaysOpen)
{
    EXPECT_EQ(Run([&](CDlgMAI_FindFile& d) {
                  ShowDatePage(d);
                  CDlgMAI_FindFileDate& page = d.m_datePage;
                  Click(page.m_hWnd, IDC_MAI_FFD_ALL);
                  // oneill3 (damaged) and oneill2, the two newest.
                  ClickRow(page.m_grid, 0);
                  // The last argument adds the row to the selection. Without it a click replaces
                  // the selection, as the later click on row 1 does.
                  ClickRow(page.m_grid, 1, true);
                  ExpectErrorsDialog();
                  ClickNow(d.m_hWnd, IDC_MAI_FF_CALL);
                  EXPECT_TRUE(m_driver.Ran());
                  EXPECT_TRUE(::IsWindow(d.m_hWnd));
                  // The good file alone ends the dialog.
                  ClickRow(page.m_grid, 1);
                  ClickNow(d.m_hWnd, IDC_MAI_FF_CALL);
              }),
              IDOK);
    // Just the second call left a result, so nothing of the refused first one was kept.
    EXPECT_EQ(m_results, (std::vector<CString>{PathOfFile("oneill2.pdb")}));
}

// Both files belong to one person. The question about the person must wait until the last file is
// gone and then come once, not once per file.
TEST_F(FindFileDateTest, DeletingTwoFilesOfAPersonAsksOnceAfterTheSecond)
{
    std::vector<CString> questions;
    EXPECT_EQ(Run([&](CDlgMAI_FindFile& d) {
                  ShowDatePage(d);
                  CDlgMAI_FindFileDate& page = d.m_datePage;
                  Click(page.m_hWnd, IDC_MAI_FFD_ALL);
                  // Berger's two files by name: the first two rows.
                  ClickCell(page.m_grid, 0, -1);
                  ClickRow(page.m_grid, 0);
                  ClickRow(page.m_grid, 1, true);
                  m_driver.Arm(" QUESTION", [&](HWND box) {
                      questions.push_back(boxtest::ItemText(box, IDC_MAI_TEXT));
                      boxtest::Click(box, IDC_MAI_YES);
                      // The second answer is armed from inside the first handler, because the
                      // second box opens only after the first has been closed.
                      m_driver.Arm(" QUESTION", [&](HWND second) {
                          questions.push_back(boxtest::ItemText(second, IDC_MAI_TEXT));
                          boxtest::Click(second, IDC_MAI_YES);
                      });
                  });
                  KeyNow(VK_DELETE);
                  // Seven files less Berger's two leave five rows.
                  EXPECT_EQ(page.m_grid.GetNumberRows(), 5);
                  Click(d.m_hWnd, IDCANCEL);
              }),
              IDCANCEL);
    // The exact list proves the count as well as the texts: one question for the delete and one
    // for the person.
    EXPECT_EQ(questions,
              (std::vector<CString>{"Are You sure that You want to DELETE selected person record(s)?",
                                    "There is no more records for Berger Max.\r\nShould the personal data also be "
                                    "deleted?"}));
    EXPECT_TRUE(InTrash("berger1.pdb"));
    EXPECT_TRUE(InTrash("berger2.pdb"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [PERSONS] WHERE ID = 1"), 0);
}

TEST_F(FindFileDateTest, DatabaseCommandsRefillBothPagesWhicheverIsShown)
{
    EXPECT_EQ(Run([&](CDlgMAI_FindFile& d) {
                  ShowDatePage(d);
                  Click(d.m_datePage.m_hWnd, IDC_MAI_FFD_ALL);
                  // The rows are written straight to the database while the dialog is open, so
                  // neither page knows of them until the refresh command.
                  AddPerson(4, "Adler", "Eva", "Female", 1999);
                  AddFileRow(4, COleDateTime(2016, 2, 2, 2, 0, 0), "adler1.pdb");
                  d.SendMessage(WM_COMMAND, ID_REFRESH_PERSONAL_DATABASE, 0);
                  // Seven fixture files and the new one make eight.
                  EXPECT_EQ(d.m_datePage.m_grid.GetNumberRows(), 8);
                  // The name page is hidden at this point and must be refilled too. Adler sorts
                  // before Berger and so becomes the first row.
                  EXPECT_EQ(Column(d.m_namePage.m_personsGrid, 0).front(), "Adler");
                  Click(d.m_hWnd, IDCANCEL);
              }),
              IDCANCEL);
}

// Three copies meet three cases: berger1 replaces an existing file, berger2 fails because a
// directory has its name, and oneill1 simply goes through. It comes after the failure, so one
// failed copy does not stop the rest.
TEST_F(FindFileDateTest, ExportCopiesIntoTheChosenFolderAndReportsAFailedCopy)
{
    const std::filesystem::path folder = PathOf("Export");
    std::filesystem::create_directories(folder);
    // This content is shorter than a personal file, so the size comparison at the end shows that
    // the file was overwritten.
    testsupport::TempTrashHome::Write(folder / "berger1.pdb", "old");
    // A folder in the way of one copy.
    std::filesystem::create_directories(folder / "berger2.pdb");
    CString failure;
    EXPECT_EQ(Run([&](CDlgMAI_FindFile& d) {
                  ShowDatePage(d);
                  CDlgMAI_FindFileDate& page = d.m_datePage;
                  Click(page.m_hWnd, IDC_MAI_FFD_ALL);
                  // Sorted by name, rows 0 to 2 are berger1, berger2 and oneill1.
                  ClickCell(page.m_grid, 0, -1);
                  ClickRow(page.m_grid, 0);
                  ClickRow(page.m_grid, 1, true);
                  ClickRow(page.m_grid, 2, true);
                  m_driver.Arm("Browse for Folder", [&](HWND chooser) {
                      ::SetDlgItemText(chooser, static_cast<int>(AFX_IDC_FOLDER_PATH), folder.string().c_str());
                      // The failure message follows the chooser, so it is armed before the
                      // chooser's OK is pressed.
                      m_driver.Arm(" INFO", [&](HWND info) {
                          failure = boxtest::ItemText(info, IDC_MAI_TEXT);
                          boxtest::Click(info, IDOK);
                      });
                      // Pressed at once: the armed driver's posts would keep a
                      // click waiting.
                      ::SendMessage(::GetDlgItem(chooser, IDOK), BM_CLICK, 0, 0);
                  });
                  d.SendMessage(WM_COMMAND, ID_MAI_FF_EXPORT_FILES, 0);
                  EXPECT_TRUE(m_driver.Ran());
                  Click(d.m_hWnd, IDCANCEL);
              }),
              IDCANCEL);
    // The text must begin with the path of the target, not of the source, so the user sees which
    // copy is missing.
    EXPECT_EQ(failure.Find("FILE: " + CString((folder / "berger2.pdb").string().c_str()) + "\r\n"), 0) << failure;
    // "FILE: " has 6 characters and the line break 2, which gives the 8. For a path of 40
    // characters the text must be longer than 48, so some reason has to follow the path.
    EXPECT_GT(failure.GetLength(), static_cast<int>((folder / "berger2.pdb").string().size()) + 8);
    EXPECT_EQ(std::filesystem::file_size(folder / "berger1.pdb"), std::filesystem::file_size(PathOf("PersonalFiles/berger1.pdb")));
    EXPECT_TRUE(std::filesystem::exists(folder / "oneill1.pdb"));
    // A file of this name would appear beside the folder if folder and file name were joined
    // without a separator.
    EXPECT_FALSE(std::filesystem::exists(PathOf("Exportberger1.pdb")));
}

// The damaged file is reported and dropped and the others still go out, unlike "Call", which hands
// over nothing in that case.
TEST_F(FindFileDateTest, TrainingPeaksGetsTheCheckedFilesInReverseGridOrder)
{
    EXPECT_EQ(Run([&](CDlgMAI_FindFile& d) {
                  ShowDatePage(d);
                  CDlgMAI_FindFileDate& page = d.m_datePage;
                  Click(page.m_hWnd, IDC_MAI_FFD_ALL);
                  // oneill3 (damaged), oneill2, berger2.
                  ClickRow(page.m_grid, 0);
                  ClickRow(page.m_grid, 1, true);
                  ClickRow(page.m_grid, 2, true);
                  ExpectErrorsDialog();
                  d.SendMessage(WM_COMMAND, ID_MAI_FF_SEND_TRAININGPEAKS, 0);
                  EXPECT_TRUE(m_driver.Ran());
                  // The driver is armed anew for the second command. The selection has not
                  // changed, so the files are checked again and the same errors are shown.
                  ExpectErrorsDialog();
                  d.SendMessage(WM_COMMAND, ID_MAI_FF_EXPORT_TRAININGPEAKS, 0);
                  // Only the damaged one: nothing to hand over.
                  ClickRow(page.m_grid, 0);
                  ExpectErrorsDialog();
                  // No file is left after the check, so no hand-over may take place. That is why
                  // the list below holds two entries after three commands.
                  d.SendMessage(WM_COMMAND, ID_MAI_FF_SEND_TRAININGPEAKS, 0);
                  Click(d.m_hWnd, IDCANCEL);
              }),
              IDCANCEL);
    // The grid shows oneill3, oneill2, berger2. Without the damaged first one and read from the
    // bottom, that gives berger2, oneill2.
    const std::vector<CString> expected{PathOfFile("berger2.pdb"), PathOfFile("oneill2.pdb")};
    // ASSERT, because the lines below index both entries.
    ASSERT_EQ(m_trainingPeaks.size(), 2u);
    // The number tells the two commands apart: 1 came from sending and 2 from exporting.
    EXPECT_EQ(m_trainingPeaks[0].first, 1);
    EXPECT_EQ(m_trainingPeaks[0].second, expected);
    EXPECT_EQ(m_trainingPeaks[1].first, 2);
    EXPECT_EQ(m_trainingPeaks[1].second, expected);
}

TEST_F(FindFileDateTest, CompactingSelectedFilesKeepsARescueCopyAndTheFilesUsable)
{
    CString question;
    EXPECT_EQ(Run([&](CDlgMAI_FindFile& d) {
                  ShowDatePage(d);
                  CDlgMAI_FindFileDate& page = d.m_datePage;
                  Click(page.m_hWnd, IDC_MAI_FFD_ALL);
                  // oneill2 and berger2; the damaged oneill3 is left alone.
                  ClickRow(page.m_grid, 1);
                  ClickRow(page.m_grid, 2, true);
                  Answer(IDC_MAI_YES, &question);
                  d.SendMessage(WM_COMMAND, ID_MAI_FF_COMPACT_FILES, 0);
                  EXPECT_TRUE(m_driver.Ran());
                  Click(d.m_hWnd, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(question, "Are you sure you want to compact selected Personal files?");
    EXPECT_TRUE(std::filesystem::exists(PathOf("PersonalFiles/Rescue/Copy of PersonalFile.mvb")));
    // A leftover .part file would mean that the rescue copy was not finished under its final name.
    EXPECT_FALSE(std::filesystem::exists(PathOf("PersonalFiles/Rescue/Copy of PersonalFile.mvb.part")));
    for (const char* name : {"oneill2.pdb", "berger2.pdb"}) {
        // Each file is opened afresh after the dialog has closed, so the check sees what is on the
        // disk.
        CDB_PFL check(PathOfFile(name), FALSE);
        EXPECT_TRUE(check.CheckFile(TRUE, FALSE)) << name;
    }
}

// Runs the dialog once with no child frame and once with one. The command must be greyed in the
// second case and left enabled in the first.
TEST_F(FindFileDateTest, CompactingAllFilesIsGreyedWhileAWindowIsOpen)
{
    for (const int nChildFrames : {0, 1}) {
        m_frame.childFrames = nChildFrames;
        // Starts without the grey flag, and the item is added enabled. The case with a window can
        // therefore pass only if the dialog itself greyed the item.
        UINT nState = 0;
        Run([&](CDlgMAI_FindFile& d) {
            CMenu menu;
            menu.CreatePopupMenu();
            menu.AppendMenu(MF_STRING, ID_COMPACT_PERSONAL_FILES, "Compact all Personal files");
            // The dialog updates its items when told that a popup is about to open. Sending that
            // message with a menu made here avoids showing a real one, whose modal loop would hold
            // up the script.
            d.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.m_hMenu), 0);
            // Read before the menu is destroyed, as the handle is no use afterwards.
            nState = menu.GetMenuState(ID_COMPACT_PERSONAL_FILES, MF_BYCOMMAND);
            menu.DestroyMenu();
            Click(d.m_hWnd, IDCANCEL);
        });
        EXPECT_EQ((nState & MF_GRAYED) != 0, nChildFrames != 0) << nChildFrames;
    }
}

}  // namespace
}  // namespace findtest

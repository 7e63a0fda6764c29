// The files-with-errors dialog: opened empty, scanning a folder of mixed
// files, deleting a damaged file into the trash or keeping it when the
// trash refuses, and the Delete key with nothing selected.

#include "dialogs/files/CDlgMAI_BadFiles.h"
#include "platform/afx/CFolderDialog.h"
#include "tests/dialogs/find/FindFileFixture.h"

namespace findtest {
namespace {

using CScriptedBadFiles = testsupport::CScriptedDialog<CDlgMAI_BadFiles>;

// The tests reach the dialog's two ways of getting rows: a null list opens it empty until a folder
// is scanned, and a given list fills the grid at once. Files count as deleted when InTrash finds
// them.
class BadFilesTest : public FindFileTest {
protected:
    // nMode picks personal or race files and is personal unless a test says otherwise. pList may
    // be null. The list is passed by address, so the caller keeps it alive until the modal run
    // returns.
    INT_PTR RunBadFiles(const std::vector<CString>* pList, const std::function<void(CDlgMAI_BadFiles&)>& script,
                        int nMode = CDlgMAI_BadFiles::ModePersonal)
    {
        CScriptedBadFiles dialog(nMode, pList, &m_owner);
        dialog.script = [&](CScriptedBadFiles& d) {
            // Read before the script, which ends the dialog, so that the end check has a handle to
            // work with.
            const HWND hDlg = d.m_hWnd;
            script(d);
            m_owner.CheckEndedLater(hDlg);
        };
        return dialog.DoModal();
    }
    // Empties the info table but leaves the table and the rest of the file in place. The file
    // still opens as a database, and the dialog's test has to find the missing content. The kind
    // must match the file, since the connect string is built from it.
    static void Damage(const CString& path, MorvexDatabaseKind kind)
    {
        CDaoDatabase file;
        // Opened exclusively and writable, as the delete needs, and closed again below so that the
        // scan can open the file itself.
        file.Open(path, TRUE, FALSE, MakeDatabaseConnect(kind));
        file.Execute("DELETE FROM [_MorvexInfo_]");
        file.Close();
    }
    // Reads the text whether or not the control is visible, so tests check visibility separately
    // with Shown.
    static CString StatusText(CDlgMAI_BadFiles& d)
    {
        CString text;
        d.GetDlgItemText(IDC_MAI_BF_STATUS, text);
        return text;
    }
};

// Four entries lie in the folder: a sound file, a damaged one, a text file and a directory with a
// personal file's extension. Just the damaged one may be listed.
TEST_F(BadFilesTest, AScanTestsOnlyPersonalFilesAndDeletesTheDamagedOneIntoTheTrash)
{
    const std::filesystem::path folder = PathOf("Scan");
    // The upper-case extension sits on the sound file, which must stay out of the list and on the
    // disk.
    testsupport::MakeIndexablePersonalFile(m_dir, "Scan/good.PDB", "Good");
    const CString damaged = testsupport::MakeIndexablePersonalFile(m_dir, "Scan/bad.pdb", "Bad");
    {
        CDaoDatabase file;
        file.Open(damaged, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        file.Execute("DELETE FROM [_MorvexInfo_]");
        file.Close();
    }
    testsupport::TempTrashHome::Write(folder / "notes.txt", "not a personal file");
    // A folder named like a personal file is no file to test.
    std::filesystem::create_directories(folder / "folder.pdb");
    EXPECT_EQ(RunBadFiles(nullptr,
                          [&](CDlgMAI_BadFiles& d) {
                              // Empty: no folder yet.
                              EXPECT_TRUE(d.m_grid.IsDisabled());
                              EXPECT_TRUE(Shown(d, IDC_MAI_BF_STATUS));
                              EXPECT_EQ(StatusText(d), "No directory selected!");
                              // "Delete all" follows the rows: it is disabled while the grid is
                              // empty and enabled once there is a list, as the next test shows.
                              EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_MAI_BF_DELETE_ALL)));
                              // The Delete key with nothing selected does nothing.
                              KeyNow(VK_DELETE);

                              m_driver.Arm("Browse for Folder", [&](HWND chooser) {
                                  ::SetDlgItemText(chooser, static_cast<int>(AFX_IDC_FOLDER_PATH),
                                                   folder.string().c_str());
                                  ::SendMessage(::GetDlgItem(chooser, IDOK), BM_CLICK, 0, 0);
                              });
                              // The chooser opens while this click is handled, so its answer was
                              // armed beforehand. Accepting the folder starts the scan, and the
                              // grid is filled when the click returns.
                              ClickNow(d.m_hWnd, IDC_MAI_BF_BROWSE);
                              EXPECT_TRUE(m_driver.Ran());
                              // The grid shows the full path, the same string the file was created
                              // under.
                              EXPECT_EQ(Column(d.m_grid, 0), (std::vector<CString>{damaged}));
                              char title[512] = {};
                              ::GetWindowText(d.m_hWnd, title, sizeof title);
                              // The folder is entered without a final slash and the title shows it
                              // with one, so the dialog completes the path itself.
                              EXPECT_EQ(CString(title),
                                        "TEST PERSONAL FILES - Current directory: " +
                                            CString(folder.string().c_str()) + "/");
                              EXPECT_EQ(GetHeadlessDisplay()->ScreenshotScreen(Shot("bad_files.png").c_str()), true);

                              // The trash refuses once: the row stays after the message.
                              ClickRow(d.m_grid, 0);
                              m_ui.calls.clear();
                              CString refused;
                              // One refusal is set up, so the first delete fails and the second,
                              // on the same row, goes through.
                              m_boxes->trashRefusals = 1;
                              m_driver.Arm(" QUESTION", [&](HWND box) {
                                  boxtest::Click(box, IDC_MAI_YES);
                                  // The info box appears after the question has been answered, so
                                  // its answer is armed inside the question's handler.
                                  AcknowledgeInfo(&refused);
                              });
                              KeyNow(VK_DELETE);
                              EXPECT_EQ(refused, "Could not delete file: " + damaged);
                              // The row may leave the grid only when the file is really gone.
                              // Otherwise the user would lose sight of a bad file that still
                              // exists.
                              EXPECT_EQ(d.m_grid.GetNumberRows(), 1);
                              // The shell's own report of the refusal.
                              m_ui.calls.clear();

                              ClickRow(d.m_grid, 0);
                              Answer(IDC_MAI_YES);
                              KeyNow(VK_DELETE);
                              EXPECT_EQ(d.m_grid.GetNumberRows(), 0);
                              // After the last row is gone the status text says that there are no
                              // bad files, unlike the "No directory selected!" shown before any
                              // scan.
                              EXPECT_EQ(StatusText(d), "No bad files!");
                              Click(d.m_hWnd, IDOK);
                          }),
              IDOK);
    // The sound file and the text file must survive, since the delete covers just the listed row.
    EXPECT_TRUE(InTrash("bad.pdb"));
    EXPECT_TRUE(std::filesystem::exists(folder / "good.PDB"));
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
}

// With a list handed over no folder is scanned. The rows are taken as they come, even a sound file
// such as berger1.
TEST_F(BadFilesTest, AHandedListIsShownAtOnceAndItsRowsAreTestedAndDeleted)
{
    // oneill3 is the fixture's damaged file and berger1 a sound one, so row 1 tests clean and row
    // 0 would not.
    const std::vector<CString> list{PathOfFile("oneill3.pdb"), PathOfFile("berger1.pdb")};
    CString tested;
    CString asked;
    EXPECT_EQ(RunBadFiles(&list,
                          [&](CDlgMAI_BadFiles& d) {
                              // The rows keep the order of the list, which the click on row 1
                              // below relies on.
                              EXPECT_EQ(Column(d.m_grid, 0), list);
                              EXPECT_FALSE(d.m_grid.IsDisabled());
                              EXPECT_FALSE(Shown(d, IDC_MAI_BF_STATUS));
                              EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_MAI_BF_DELETE_ALL)));
                              // Testing needs a selected row, while "Delete all" needs just rows,
                              // so the two buttons differ at this point.
                              EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_MAI_BF_TEST_FILE)));
                              // "Test file..." checks the selected row's file, here a sound one.
                              ClickRow(d.m_grid, 1);
                              // An ASSERT leaves the script lambda, not the whole test. The clicks
                              // after it are then skipped.
                              ASSERT_TRUE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_MAI_BF_TEST_FILE)));
                              // Armed before the click because the result box is modal. Its text
                              // is kept and compared after the dialog has closed.
                              AcknowledgeInfo(&tested);
                              ClickNow(d.m_hWnd, IDC_MAI_BF_TEST_FILE);
                              EXPECT_TRUE(m_driver.Ran());
                              // "Delete all bad files": "No" keeps them, "Yes" trashes every one.
                              Answer(IDC_MAI_NO);
                              ClickNow(d.m_hWnd, IDC_MAI_BF_DELETE_ALL);
                              EXPECT_EQ(d.m_grid.GetNumberRows(), 2);
                              // Passing &asked here and not to the "No" above means that the text
                              // compared below comes from the confirmed delete.
                              Answer(IDC_MAI_YES, &asked);
                              ClickNow(d.m_hWnd, IDC_MAI_BF_DELETE_ALL);
                              EXPECT_EQ(d.m_grid.GetNumberRows(), 0);
                              // Once emptied, the dialog is back in the state of one opened
                              // without a list: grid disabled and "Delete all" disabled.
                              EXPECT_TRUE(d.m_grid.IsDisabled());
                              EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_MAI_BF_DELETE_ALL)));
                              Click(d.m_hWnd, IDOK);
                          }),
              IDOK);
    EXPECT_EQ(tested, "No errors");
    EXPECT_EQ(asked, "Are you sure that you want to delete all files?");
    EXPECT_TRUE(InTrash("oneill3.pdb"));
    // berger1 passed its test a moment ago and is trashed all the same: "Delete all" goes by the
    // rows and does not test the files again.
    EXPECT_TRUE(InTrash("berger1.pdb"));
}

// Three files lie in the race folder: a damaged race file, a sound one and a damaged personal
// file. The last shows that the mode selects by kind before the damage matters.
TEST_F(BadFilesTest, TheRaceModeTestsTheRaceFilesFolderForRaceFilesOnly)
{
    const CString bad = testsupport::MakeIndexableRaceFile(m_dir, "RaceFiles/bad.rdb", "Bad", 1.0);
    Damage(bad, MorvexDatabaseKind::RaceFile);
    testsupport::MakeIndexableRaceFile(m_dir, "RaceFiles/good.RDB", "Good", 2.0);
    // A damaged personal file is no race file.
    Damage(testsupport::MakeIndexablePersonalFile(m_dir, "RaceFiles/person.pdb", "Other"),
           MorvexDatabaseKind::PersonalFile);
    EXPECT_EQ(RunBadFiles(nullptr,
                          [&](CDlgMAI_BadFiles& d) {
                              CString label;
                              d.GetDlgItemText(IDC_MAI_BF_TEST_DIR, label);
                              EXPECT_EQ(label, "Test Race files dir...");
                              // This button scans the mode's own folder straight away, so no
                              // folder chooser is armed.
                              ClickNow(d.m_hWnd, IDC_MAI_BF_TEST_DIR);
                              // RaceFilesDirectory already ends in a separator, so the file name
                              // is simply appended.
                              EXPECT_EQ(Column(d.m_grid, 0), (std::vector<CString>{RaceFilesDirectory + "bad.rdb"}));
                              char title[512] = {};
                              ::GetWindowText(d.m_hWnd, title, sizeof title);
                              EXPECT_EQ(CString(title), "TEST RACE FILES - Current directory: " + RaceFilesDirectory);
                              Click(d.m_hWnd, IDOK);
                          },
                          CDlgMAI_BadFiles::ModeRace),
              IDOK);
}

}  // namespace
}  // namespace findtest

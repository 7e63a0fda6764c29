// The find dialog's page by name over the fixture: letters, persons and
// their files, sorting, "Call", and the deletes with their questions,
// the trash and the files open in a window.

#include "tests/dialogs/find/FindFileFixture.h"

#include <algorithm>

namespace findtest {
namespace {

// The name page works in two stages, persons and then the files of the one selected. PickPerson
// does the first stage by name, so the tests hold whatever the current sort order is.
class FindFileNameTest : public FindFileTest {
protected:
    // Tab "All", then the person's row clicked.
    static void PickPerson(CDlgMAI_FindFileName& page, const char* last)
    {
        // The row is looked up in the grid as it stands, so the person must be listed under the
        // current letter. O'Neill is row 1 by name but row 0 by birth year.
        const std::vector<CString> names = Column(page.m_personsGrid, 0);
        const auto it = std::find(names.begin(), names.end(), CString(last));
        // Stops the helper before a missing name is turned into a row number past the end.
        ASSERT_NE(it, names.end()) << last;
        ClickRow(page.m_personsGrid, static_cast<long>(it - names.begin()));
    }
};

// One long run walks through the states, each step starting from the selection and sorting the one
// before it left behind. Steps can't be moved without checking what follows them.
TEST_F(FindFileNameTest, LettersPersonsAndFilesFollowTheSelection)
{
    EXPECT_EQ(Run([&](CDlgMAI_FindFile& d) {
                  CDlgMAI_FindFileName& page = d.m_namePage;
                  char caption[64] = {};
                  ::GetWindowText(d.m_hWnd, caption, sizeof caption);
                  EXPECT_STREQ(caption, " FIND PERSON RECORD(S)");
                  EXPECT_EQ(d.m_tab.GetItemCount(), 2);
                  EXPECT_NE(::SendMessage(::GetDlgItem(d.m_hWnd, IDC_MAI_FF_MENU), BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
                  // All persons by last name; male, female and no sex coloured apart.
                  EXPECT_EQ(Column(page.m_personsGrid, 0), (std::vector<CString>{"Berger", "O'Neill", "Zander"}));
                  // In the order of the names: 7 for Berger (male), 8 for O'Neill (female) and 0
                  // for Zander, who has no sex stored.
                  EXPECT_EQ(page.m_personsGrid.GetRowState(0), 7u);
                  EXPECT_EQ(page.m_personsGrid.GetRowState(1), 8u);
                  EXPECT_EQ(page.m_personsGrid.GetRowState(2), 0u);
                  EXPECT_TRUE(page.m_filesGrid.IsDisabled());
                  EXPECT_TRUE(Shown(page, IDC_MAI_FFN_NO_FILES));
                  // "Call" needs a selected file. It is checked again as enabled further down,
                  // once two files are selected.
                  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_MAI_FF_CALL)));
                  // Enter with nothing selected does nothing.
                  KeyNow(VK_RETURN);
                  EXPECT_TRUE(::IsWindow(d.m_hWnd));

                  // Tab "Q": nobody.
                  ClickTab(page.m_letters, 'Q' - 'A' + 1);
                  EXPECT_EQ(page.m_personsGrid.GetNumberRows(), 0);
                  EXPECT_TRUE(page.m_personsGrid.IsDisabled());
                  EXPECT_TRUE(Shown(page, IDC_MAI_FFN_NO_PERSONS));
                  // Tab "O": the apostrophe's person.
                  ClickTab(page.m_letters, 'O' - 'A' + 1);
                  // The apostrophe is the second character of the name, so it must not upset the
                  // filter by first letter.
                  EXPECT_EQ(Column(page.m_personsGrid, 0), (std::vector<CString>{"O'Neill"}));
                  EXPECT_FALSE(Shown(page, IDC_MAI_FFN_NO_PERSONS));

                  // One person: the files newest first, the damaged one too.
                  ClickTab(page.m_letters, 0);
                  PickPerson(page, "O'Neill");
                  EXPECT_FALSE(page.m_filesGrid.IsDisabled());
                  EXPECT_EQ(Column(page.m_filesGrid, 2),
                            (std::vector<CString>{"oneill3.pdb", "oneill2.pdb", "oneill1.pdb"}));
                  EXPECT_EQ(GetHeadlessDisplay()->ScreenshotScreen(Shot("find_name_page.png").c_str()), true);
                  // A second person: the files grid empties and greys.
                  ClickRow(page.m_personsGrid, 0, true);
                  // Files are shown for exactly one person, so adding a second one to the
                  // selection empties the grid instead of mixing their files.
                  EXPECT_EQ(page.m_filesGrid.GetNumberRows(), 0);
                  EXPECT_TRUE(page.m_filesGrid.IsDisabled());
                  EXPECT_TRUE(Shown(page, IDC_MAI_FFN_NO_FILES));
                  // One of them again shows its files.
                  ClickRow(page.m_personsGrid, 1);
                  EXPECT_EQ(page.m_filesGrid.GetNumberRows(), 3);

                  // A heading clicked twice reverses the order.
                  ClickCell(page.m_filesGrid, 0, -1);
                  EXPECT_EQ(Column(page.m_filesGrid, 2),
                            (std::vector<CString>{"oneill1.pdb", "oneill2.pdb", "oneill3.pdb"}));
                  ClickCell(page.m_filesGrid, 0, -1);
                  EXPECT_EQ(Column(page.m_filesGrid, 2),
                            (std::vector<CString>{"oneill3.pdb", "oneill2.pdb", "oneill1.pdb"}));
                  // The persons are already in ascending order by name, so one click is enough to
                  // reverse them.
                  ClickCell(page.m_personsGrid, 0, -1);
                  EXPECT_EQ(Column(page.m_personsGrid, 0), (std::vector<CString>{"Zander", "O'Neill", "Berger"}));
                  // The persons' birth-year heading sorts by the year.
                  ClickCell(page.m_personsGrid, 6, -1);
                  EXPECT_EQ(Column(page.m_personsGrid, 0), (std::vector<CString>{"O'Neill", "Berger", "Zander"}));

                  // "Call" with the damaged file and another: their paths in grid order.
                  PickPerson(page, "O'Neill");
                  ClickRow(page.m_filesGrid, 0);
                  ClickRow(page.m_filesGrid, 2, true);
                  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_MAI_FF_CALL)));
                  // No errors dialog is armed: this page hands over the damaged file too and ends
                  // with IDOK, where the date page stops at the findings.
                  Click(d.m_hWnd, IDC_MAI_FF_CALL);
              }),
              IDOK);
    EXPECT_EQ(m_results, (std::vector<CString>{PathOfFile("oneill3.pdb"), PathOfFile("oneill1.pdb")}));
}

// Runs the same delete twice with different answers about the person. Either way the files and
// their rows go; the answer decides about the person's own record alone.
TEST_F(FindFileNameTest, DeletingAPersonsLastFilesAsksOnceWhetherThePersonGoesToo)
{
    std::vector<CString> questions;
    // Yes to the delete, then the given answer to the person's question.
    auto deleteAnswering = [&](int nAnswer) {
        // nAnswer is copied into both handlers, because it is a parameter of this helper while the
        // driver keeps the handlers for later.
        m_driver.Arm(" QUESTION", [&, nAnswer](HWND box) {
            questions.push_back(boxtest::ItemText(box, IDC_MAI_TEXT));
            boxtest::Click(box, IDC_MAI_YES);
            // Armed after the first box has been answered, since the question about the person
            // follows the delete.
            m_driver.Arm(" QUESTION", [&, nAnswer](HWND second) {
                questions.push_back(boxtest::ItemText(second, IDC_MAI_TEXT));
                boxtest::Click(second, nAnswer);
            });
        });
        KeyNow(VK_DELETE);
        EXPECT_TRUE(m_driver.Ran());
    };
    EXPECT_EQ(Run([&](CDlgMAI_FindFile& d) {
                  CDlgMAI_FindFileName& page = d.m_namePage;
                  // Both of Berger's files; "No": Berger stays, his files grid grey.
                  PickPerson(page, "Berger");
                  // The two clicks select all of Berger's files. With one left over, the question
                  // about the person would not come.
                  ClickRow(page.m_filesGrid, 0);
                  ClickRow(page.m_filesGrid, 1, true);
                  deleteAnswering(IDC_MAI_NO);
                  // After "No" the person stays listed, although there is nothing left to show for
                  // him.
                  EXPECT_EQ(page.m_personsGrid.GetNumberRows(), 3);
                  EXPECT_EQ(page.m_filesGrid.GetNumberRows(), 0);
                  EXPECT_TRUE(page.m_filesGrid.IsDisabled());
                  // Both of Zander's; "Yes": he goes with his statistics.
                  PickPerson(page, "Zander");
                  ClickRow(page.m_filesGrid, 0);
                  ClickRow(page.m_filesGrid, 1, true);
                  deleteAnswering(IDC_MAI_YES);
                  EXPECT_EQ(Column(page.m_personsGrid, 0), (std::vector<CString>{"Berger", "O'Neill"}));
                  Click(d.m_hWnd, IDCANCEL);
              }),
              IDCANCEL);
    const CString ask = "Are You sure that You want to delete selected records?";
    // Two questions for each delete, in this order, and none per file.
    EXPECT_EQ(questions,
              (std::vector<CString>{
                  ask, "There is no more records for Berger Max.\r\nShould the personal data also be deleted?", ask,
                  "There is no more records for Zander Alex.\r\nShould the personal data also be deleted?"}));
    for (const char* name : {"berger1.pdb", "berger2.pdb", "zander1.pdb", "zander2.pdb"}) {
        EXPECT_TRUE(InTrash(name)) << name;
        EXPECT_FALSE(std::filesystem::exists(PathOf(std::string("PersonalFiles/") + name))) << name;
    }
    // Berger kept his record but not his file rows, so both persons must come out at 0 here.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [FLs] WHERE PersonID IN (1, 3)"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [PERSONS] WHERE ID = 1"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [PERSONS] WHERE ID = 3"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [PERSONSSTATISTICDATA] WHERE PersonID = 3"), 0);
    // O'Neill's files are untouched.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [FLs]"), 3);
}

// A file open in a window blocks its own deletion and that of its person, but not that of the
// others selected. The user gets a message naming the file each time.
TEST_F(FindFileNameTest, FilesAndPersonsOpenInAWindowAreSkippedAfterTheMessage)
{
    COpenFiles open;
    // Marks berger1 as open for the whole test, so both deletes below run into it.
    open.paths = {PathOfFile("berger1.pdb")};
    std::vector<CString> infos;
    EXPECT_EQ(Run([&](CDlgMAI_FindFile& d) {
                  CDlgMAI_FindFileName& page = d.m_namePage;
                  // Both of Berger's files, one open: the other goes.
                  PickPerson(page, "Berger");
                  // Newest first, these rows are berger2 and berger1, so the open file is the
                  // second of the two.
                  ClickRow(page.m_filesGrid, 0);
                  ClickRow(page.m_filesGrid, 1, true);
                  m_driver.Arm(" QUESTION", [&](HWND box) {
                      boxtest::Click(box, IDC_MAI_YES);
                      // No second question is armed: one file stays, so Berger still has a record
                      // and the question about him does not arise.
                      m_driver.Arm(" INFO", [&](HWND info) {
                          infos.push_back(boxtest::ItemText(info, IDC_MAI_TEXT));
                          boxtest::Click(info, IDOK);
                      });
                  });
                  // The Delete key deletes files even with a person selected.
                  KeyNow(VK_DELETE);
                  EXPECT_EQ(Column(page.m_filesGrid, 2), (std::vector<CString>{"berger1.pdb"}));

                  // Deleting Berger and Zander as persons: Berger has a file open.
                  ClickTab(page.m_letters, 0);
                  ClickRow(page.m_personsGrid, 0);
                  ClickRow(page.m_personsGrid, 2, true);
                  // One question covers both persons. Zander's files go with him, without the
                  // extra question that follows a delete of files.
                  m_driver.Arm(" QUESTION", [&](HWND box) {
                      boxtest::Click(box, IDC_MAI_YES);
                      m_driver.Arm(" INFO", [&](HWND info) {
                          infos.push_back(boxtest::ItemText(info, IDC_MAI_TEXT));
                          boxtest::Click(info, IDOK);
                      });
                  });
                  ClickNow(d.m_hWnd, IDC_MAI_FF_DELETE);
                  EXPECT_EQ(Column(page.m_personsGrid, 0), (std::vector<CString>{"Berger", "O'Neill"}));
                  Click(d.m_hWnd, IDCANCEL);
              }),
              IDCANCEL);
    const CString message = "File " + PathOfFile("berger1.pdb") + " still opened!";
    // The same text twice, once from the delete of files and once from the delete of persons.
    EXPECT_EQ(infos, (std::vector<CString>{message, message}));
    EXPECT_TRUE(InTrash("berger2.pdb"));
    EXPECT_TRUE(std::filesystem::exists(PathOf("PersonalFiles/berger1.pdb")));
    // Just berger1 still has a row, which matches the file that is still on the disk.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [FLs] WHERE PersonID = 1"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [PERSONS] WHERE ID = 1"), 1);
    // Zander went with his files and statistics.
    EXPECT_TRUE(InTrash("zander1.pdb"));
    EXPECT_TRUE(InTrash("zander2.pdb"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [FLs] WHERE PersonID = 3"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [PERSONS] WHERE ID = 3"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [PERSONSSTATISTICDATA] WHERE PersonID = 3"), 0);
}

// The name stored in a row may lead out of the personal files folder. Such a row stays visible,
// but "Call" leaves it out and returns the other file selected.
TEST_F(FindFileNameTest, ARowNamingAFileOutsideTheFolderIsListedButNotActedOn)
{
    std::filesystem::create_directories(PathOf("Elsewhere"));
    // The file really exists and is a valid personal file, so it is left out for where it lies and
    // not because it is missing.
    testsupport::MakeIndexablePersonalFile(m_dir, "Elsewhere/outside.pdb", "Someone");
    // The date of 2020 makes it the newest of Zander's files and so puts it in row 0.
    AddFileRow(3, COleDateTime(2020, 1, 1, 0, 0, 0), "../Elsewhere/outside.pdb");
    EXPECT_EQ(Run([&](CDlgMAI_FindFile& d) {
                  CDlgMAI_FindFileName& page = d.m_namePage;
                  PickPerson(page, "Zander");
                  // The clicks below rely on this order: row 0 is the outside file and row 1 is
                  // zander2. If it is wrong, the script stops here.
                  ASSERT_EQ(Column(page.m_filesGrid, 2).front(), "../Elsewhere/outside.pdb");
                  ClickRow(page.m_filesGrid, 0);
                  ClickRow(page.m_filesGrid, 1, true);
                  // Leaving out one file is no reason to stay open: the dialog still ends with
                  // IDOK and the remaining path.
                  Click(d.m_hWnd, IDC_MAI_FF_CALL);
              }),
              IDOK);
    EXPECT_EQ(m_results, (std::vector<CString>{PathOfFile("zander2.pdb")}));
}

}  // namespace
}  // namespace findtest

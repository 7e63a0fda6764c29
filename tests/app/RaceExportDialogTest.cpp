// The racer export opened by "Export Race file(s)" of a recalled race page
// with the program's own dialogs: Export waits for a selection, asks once,
// and writes one race file per selected racer, the last selected first.

#include "dialogs/CMorvexRFLDialogs.h"
#include "dialogs/races/CDlgRFL_ExportPerson.h"
#include "session/race/PersonalRaceExport.h"
#include "tests/app/ModalDialogProbe.h"
#include "tests/app/RaceDocumentFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Both tests register a CMorvexRFLDialogs that lives on their own stack, so the registration has
// to be taken back here: the object is gone once the test body has returned.
class RaceExportDialogTest : public RaceDocumentTest {
protected:
    void TearDown() override
    {
        // Comes before the base TearDown, so that nothing run there can reach the dialogs object
        // of the finished test.
        CRFLDialogs::Set(nullptr);
        RaceDocumentTest::TearDown();
    }
};

TEST_F(RaceExportDialogTest, ThreeSelectedRacersAnsweredYesGiveThreeFilesTheLastSelectedFirst)
{
    CMorvexRFLDialogs dialogs;
    CRFLDialogs::Set(&dialogs);
    const CString path = MakeRace(COleDateTime(2025, 9, 4, 18, 30, 0), 400.0, 4);
    RunAndSave(path, "Export");
    CRFL_Document* pDocument = OpenRace(RaceRecallTemplate, path);
    ASSERT_NE(pDocument, nullptr);
    CRFL_View* pView = ViewOf(pDocument);
    ASSERT_NE(pView, nullptr);

    // Both lists are declared outside the callback because they are filled while the dialog is
    // open and compared after it has ended.
    std::vector<CString> exported;
    std::vector<CString> expected;
    testsupport::CModalDialogProbe<CDlgRFL_ExportPerson> probe;
    ASSERT_TRUE(probe.Create());
    probe.endCommand = IDOK;
    probe.probe = [&](CDlgRFL_ExportPerson& dialog) {
        // An ASSERT inside the lambda leaves only the lambda, not the test. The exported list then
        // stays empty and the size check after the dialog fails as well.
        ASSERT_EQ(dialog.m_grid.GetNumberRows(), 4);
        EXPECT_EQ(dialog.m_grid.QuickGetText(0, 0), CString("Berg Anna"));
        CWnd* pExport = dialog.GetDlgItem(IDC_RFL_EX_EXPORT);
        EXPECT_FALSE(pExport->IsWindowEnabled()) << "nothing selected";
        // Bea, Cid and Dora.
        dialog.m_grid.SelectRange(0, 1, 0, 3);
        // Refreshes the buttons by hand, since the state of Export is read on the next line
        // without pumping messages.
        dialog.UpdateControls();
        EXPECT_TRUE(pExport->IsWindowEnabled());
        // Rows count from 0 and Anna is row 0, so going down from 3 to 1 gives Dora, Cid, Bea. The
        // names come from GetPersonalRaceFileName, so the test fixes the order of the files and
        // not the pattern of their names.
        for (long nRow : {3L, 2L, 1L})
            expected.push_back(
                GetPersonalRaceFileName(*static_cast<const CMORFL_Person*>(dialog.m_grid.GetRowData(nRow))));
        // No: nothing; Yes: the three.
        m_ui.questionAnswers = {QuestionAnswer::No, QuestionAnswer::Yes};
        // The same press is sent twice. The first meets the answer No and must leave the list of
        // files empty, the second meets Yes.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RFL_EX_EXPORT, BN_CLICKED), 0);
        EXPECT_TRUE(dialog.GetExportedFiles().empty());
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RFL_EX_EXPORT, BN_CLICKED), 0);
        exported = dialog.GetExportedFiles();
        EXPECT_TRUE(dialog.IsWindowVisible()) << "the dialog stays for more";
    };
    probe.Arm();
    // Drops what was recorded while the race was made and opened, so that the two questions
    // counted below are those of the two presses.
    m_ui.Clear();
    pView->SendMessage(WM_COMMAND, 3012, 0);
    Pump();
    probe.DestroyWindow();
    ASSERT_TRUE(probe.bRan);
    const auto questions = m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, "Are You sure that You want to export Race(s) for selected person(s)?");
    // Three exported files also mean that the callback got past the filling of the expected names,
    // which makes the indexing below valid.
    ASSERT_EQ(exported.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Only the file name is compared, because the test does not set the folder. The full path
        // is used to see that the file was written.
        EXPECT_EQ(std::filesystem::path(exported[i].GetString()).filename().string(), expected[i].GetString()) << i;
        EXPECT_TRUE(std::filesystem::exists(exported[i].GetString())) << exported[i];
    }
    // Ties the order to a racer: the selection ended at row 3, so its file comes first.
    EXPECT_NE(expected[0].Find("Dora"), -1);
    m_ui.questionAnswers = {QuestionAnswer::No};
    CloseNow(pDocument);
}

// The recalled race's File menu reaches the dialog: its export item sent
// the track bars' racer command, which no frame or page serves.
TEST_F(RaceExportDialogTest, TheRecallFileMenusExportItemOpensTheDialog)
{
    CMorvexRFLDialogs dialogs;
    CRFLDialogs::Set(&dialogs);
    const CString path = MakeRace(COleDateTime(2025, 9, 4, 18, 30, 0), 400.0, 2);
    RunAndSave(path, "Export");
    CRFL_Document* pDocument = OpenRace(RaceRecallTemplate, path);
    ASSERT_NE(pDocument, nullptr);
    ASSERT_EQ(MainFrame()->GetCurrentMenuId(), 3887u);

    CMenu menu;
    // This is a separate copy of the menu loaded from the resource. The check above that the frame
    // uses 3887 makes it stand for the menu on screen.
    ASSERT_TRUE(menu.LoadMenu(3887));
    // Stays 0 when no item has the searched text, so a renamed or removed item fails the
    // comparison with 3012.
    UINT nItem = 0;
    CMenu* pFile = menu.GetSubMenu(0);
    ASSERT_NE(pFile, nullptr);
    for (UINT i = 0; i < pFile->GetMenuItemCount(); ++i) {
        CString strText;
        pFile->GetMenuString(i, strText, MF_BYPOSITION);
        if (strText == "Export Personal Race...")
            nItem = pFile->GetMenuItemID(static_cast<int>(i));
    }
    menu.DestroyMenu();
    ASSERT_EQ(nItem, 3012u);
    // The right number is not enough: the race page must also have the command enabled.
    EXPECT_TRUE(IsEnabled(ViewOf(pDocument), nItem));

    testsupport::CModalDialogProbe<CDlgRFL_ExportPerson> probe;
    ASSERT_TRUE(probe.Create());
    probe.endCommand = IDCANCEL;
    long nRows = 0;
    probe.probe = [&](CDlgRFL_ExportPerson& dialog) { nRows = dialog.m_grid.GetNumberRows(); };
    probe.Arm();
    // As the menu click sends it, to the main frame.
    MainFrame()->SendMessage(WM_COMMAND, nItem, 0);
    Pump();
    probe.DestroyWindow();
    EXPECT_TRUE(probe.bRan);
    // Two rows for a race made with two racers show that the dialog was filled from this race and
    // did not merely open.
    EXPECT_EQ(nRows, 2);
    m_ui.questionAnswers = {QuestionAnswer::No};
    CloseNow(pDocument);
}

} // namespace

// The videos editor as the player's list menu opens it over a real recall
// frame: adding with the file chosen, spinning and typing the start, the
// lock on a malformed time, the compact form's renaming, OK's row, Cancel's
// exact restore, the path limit, and deleting from the player.

#include "dialogs/videos/CDlgPFL_EditVideos.h"
#include "platform/afx/CFileDialog.h"
#include "tests/dialogs/videos/VideoPlayerFixture.h"
#include "tests/support/ModalDriver.h"

#include <functional>
#include <tuple>

namespace recallbars {
namespace {

using ClipValues = std::tuple<std::string, int, std::string, std::string, int, double, int, std::string>;

// Flattens the clips into comparable values, with the runtime class name included so that a clip
// restored as another class would show. A null list gives an empty result, and children that are
// not videos are skipped.
std::vector<ClipValues> ValuesOf(CMorvexObj* pVideos)
{
    std::vector<ClipValues> values;
    for (int i = 0; pVideos != nullptr && i < pVideos->GetChildCount(); ++i)
        if (auto* p = dynamic_cast<CMOPFL_Video*>(pVideos->ChildAt(i)))
            values.emplace_back(p->GetRuntimeClass()->m_lpszClassName, p->m_nID, p->m_strVideoName.GetString(),
                                p->m_strVideoFileName.GetString(), p->m_nSessionID, p->m_StartDateTime.m_dt,
                                p->m_nStartTimeMiliseconds, p->m_strComment.GetString());
    return values;
}

// Two drivers are needed because adding a clip passes through two modal dialogs in turn, the file
// dialog and then the editor. Both wait for a window title and run their function in the dialog
// that has it.
class EditVideosTest : public VideoPlayerTest {
protected:
    void SetUp() override
    {
        VideoPlayerTest::SetUp();
        // A fatal failure in the base does not leave this function by itself.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_editorDriver.CreateEx(0, nullptr, "Editor", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        ASSERT_TRUE(m_fileDriver.CreateEx(0, nullptr, "Files", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override
    {
        // The driver windows go before the base fixture takes down what they ran over.
        m_editorDriver.DestroyWindow();
        m_fileDriver.DestroyWindow();
        VideoPlayerTest::TearDown();
    }

    // A command of the list's menu on the player; fn runs in the editor and ends it.
    void Command(CDlgPFL_Video& player, UINT nCommand, std::function<void(CDlgPFL_EditVideos&)> fn)
    {
        // The editor is armed first, because SendMessage does not return until the modal editor
        // has been closed by fn.
        ArmEditor(std::move(fn));
        player.SendMessage(WM_COMMAND, nCommand, 0);
        Pump();
        EXPECT_TRUE(m_editorDriver.Ran());
    }
    void ArmEditor(std::function<void(CDlgPFL_EditVideos&)> fn)
    {
        // The title is matched with its leading space. fn is copied into the driver's function, so
        // it remains valid after ArmEditor returns.
        m_editorDriver.Arm(" Edit videos", [fn](HWND hDialog) {
            // Finds the editor object behind the handle. The check that follows stops the function
            // if the window is of another class.
            auto* pEditor = dynamic_cast<CDlgPFL_EditVideos*>(CWnd::FromHandlePermanent(hDialog));
            ASSERT_NE(pEditor, nullptr);
            Pump();
            // The clock is moved on between two pumps, so posted messages and timers due by then
            // are handled before fn looks at the editor.
            user::AdvanceMessageClock(100);
            Pump();
            fn(*pEditor);
        });
    }
    // "Add..." with the open dialog answered by the path.
    void Add(CDlgPFL_Video& player, const std::string& path, std::function<void(CDlgPFL_EditVideos&)> fn)
    {
        m_fileDriver.Arm("Select Video file", [this, path, fn](HWND hDialog) {
            // Holds no folder, just a mark that the file dialog was a live window when the driver
            // reached it. The adding test checks it at the end.
            m_strFolder = ::IsWindow(hDialog) ? "shown" : "";
            ::SetDlgItemText(hDialog, AFX_IDC_FILE_NAME, path.c_str());
            // Has to come before the IDOK below: accepting the file is what leads to the editor,
            // which must find its driver armed.
            ArmEditor(fn);
            ::SendMessage(hDialog, WM_COMMAND, IDOK, 0);
        });
        player.SendMessage(WM_COMMAND, ID_PFL_VIDEO_ADD, 0);
        Pump();
        // Two checks, so a failure tells which of the dialogs did not appear.
        EXPECT_TRUE(m_fileDriver.Ran());
        EXPECT_TRUE(m_editorDriver.Ran());
    }

    static void Type(CWnd& dialog, int nId, const char* pszText)
    {
        // Setting the text replaces the whole field at once, so the editor sees the finished text
        // and no half-typed time on the way.
        dialog.SetDlgItemText(nId, pszText);
        Pump();
    }
    static CString Cell(CDlgPFL_EditVideos& editor, int nCol, int nRow)
    {
        return editor.m_grid.QuickGetText(nCol, nRow);
    }
    // Sends the command straight to the dialog without looking at the button's state, so a test
    // that cares whether OK is available has to check Enabled itself.
    static void Press(CWnd& dialog, int nId) { dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(nId), 0); }

    testsupport::CModalDriver m_editorDriver;
    testsupport::CModalDriver m_fileDriver;
    CString m_strFolder;
};

TEST_F(EditVideosTest, AddMakesAVideoAtTheSessionsStartTakesTheChosenFileAndTheSpinsCarryIntoTheDate)
{
    CDlgPFL_Video* pPlayer = OpenPlayer(1);
    ASSERT_NE(pPlayer, nullptr);
    // Read before adding, since the new clip is expected to take the next ID, this value plus one.
    const int nMaxId = GetMaxVideoId(file_);
    // The expected dates are formatted by the same class and flag, so the test does not depend on
    // the locale's date order.
    const CString strSessionDate = COleDateTime(2024, 3, 7, 10, 0, 0).Format(VAR_DATEVALUEONLY);
    const CString strNextDate = COleDateTime(2024, 3, 8, 0, 0, 0).Format(VAR_DATEVALUEONLY);
    Add(*pPlayer, m_first, [&](CDlgPFL_EditVideos& editor) {
        ASSERT_EQ(editor.m_grid.GetNumberRows(), 1);
        EXPECT_EQ(Cell(editor, 0, 0), "Video");
        EXPECT_EQ(Cell(editor, 1, 0), strSessionDate);
        EXPECT_EQ(Cell(editor, 2, 0), "10:00:00.000");
        EXPECT_EQ(Cell(editor, 3, 0), CString(m_first.c_str()));
        EXPECT_EQ(Text(editor, IDC_PFL_EV_FILE), CString(m_first.c_str()));
        CMOPFL_Video* pVideo = editor.GetCurrentVideo();
        ASSERT_NE(pVideo, nullptr);
        EXPECT_EQ(pVideo->m_nID, nMaxId + 1);
        EXPECT_EQ(pVideo->m_nSessionID, Session(1)->m_nID);
        // The clip is made as the derived class, not as a plain CMOPFL_Video; the pointer's type
        // alone would not show that.
        EXPECT_STREQ(pVideo->GetRuntimeClass()->m_lpszClassName, "CMOPFL_ReVideo");
        EXPECT_DOUBLE_EQ(page_->m_dVideoStart, Session(1)->m_StartDate.m_dt);

        // One up is one millisecond earlier, over the second.
        editor.SpinTime(1);
        // 10:00:00.000 less one millisecond. The start is kept in two parts, so the borrow takes
        // the date value back to 09:59:59 and sets the milliseconds to 999.
        EXPECT_EQ(Cell(editor, 2, 0), "09:59:59.999");
        EXPECT_EQ(Text(editor, IDC_PFL_EV_TIME_COMPACT), "09:59:59.999");
        EXPECT_EQ(page_->m_nVideoStartMilliseconds, 999);
        EXPECT_DOUBLE_EQ(page_->m_dVideoStart, COleDateTime(2024, 3, 7, 9, 59, 59).m_dt);
        // From the last millisecond of the day into the next one.
        Type(editor, IDC_PFL_EV_TIME, "23:59:59.999");
        EXPECT_EQ(Cell(editor, 2, 0), "23:59:59.999");
        // A negative step moves later: 23:59:59.999 plus one millisecond is 00:00:00.000 on 8
        // March, so the date cell, the date field and the clip's own date all have to follow.
        editor.SpinTime(-1);
        EXPECT_EQ(Cell(editor, 2, 0), "00:00:00.000");
        EXPECT_EQ(Cell(editor, 1, 0), strNextDate);
        EXPECT_EQ(Text(editor, IDC_PFL_EV_DATE), strNextDate);
        EXPECT_EQ(pVideo->m_StartDateTime, COleDateTime(2024, 3, 8, 0, 0, 0));
        EXPECT_TRUE(Enabled(editor, IDOK));
        Press(editor, IDOK);
    });
    EXPECT_EQ(m_strFolder, "shown");
    // At least one notice is asked for, since the edits may send more than one.
    EXPECT_GE(Heard(UPD_VIDEOS_EDITED), 1);
    ASSERT_EQ(pPlayer->m_list.GetNumberRows(), 1);
    EXPECT_EQ(CString(pPlayer->m_list.QuickGetText(0, 0)), "Video");
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_STATUS), "Ready");
    // Frame 0 shows that the player has loaded the added clip, not just listed it.
    EXPECT_EQ(ShownFrame(*pPlayer), 0);
}

TEST_F(EditVideosTest, AMalformedTimeLocksTheEditorUntilMendedAndCancelPutsTheClipsBackExactly)
{
    CDlgPFL_Video* pPlayer = OpenPlayer(0);
    ASSERT_NE(pPlayer, nullptr);
    CMorvexObj* pVideos = VideosOf(Session(0));
    // A copy of the values, because the editor works on the clips themselves while it is open.
    const auto before = ValuesOf(pVideos);
    ASSERT_EQ(before.size(), 2u);
    Command(*pPlayer, ID_PFL_VIDEO_EDIT, [&](CDlgPFL_EditVideos& editor) {
        EXPECT_EQ(editor.GetRememberedRow(), 0);
        EXPECT_EQ(Text(editor, IDC_PFL_EV_NAME), "First");
        // A valid edit made before the bad one, so Cancel has a comment to put back as well as a
        // time.
        Type(editor, IDC_PFL_EV_COMMENT, "warm");
        // Well formed in its digits, but there is no hour 25.
        Type(editor, IDC_PFL_EV_TIME, "25:00:00.000");
        EXPECT_TRUE(editor.IsLocked());
        // With a bad time the user can neither accept, nor change to another clip, nor add or
        // delete. Cancel and both time fields stay on as the ways out.
        for (int nId : std::initializer_list<int>{IDOK, IDC_PFL_EV_ADD, IDC_PFL_EV_DELETE, IDC_PFL_EV_DELETE_ALL, IDC_PFL_EV_NAME,
                        IDC_PFL_EV_COMMENT, IDC_PFL_EV_TIME_SPIN, IDC_PFL_EV_TOGGLE, IDC_PFL_EV_COMBO})
            EXPECT_FALSE(Enabled(editor, nId)) << nId;
        for (int nId : std::initializer_list<int>{IDCANCEL, IDC_PFL_EV_TIME, IDC_PFL_EV_TIME_COMPACT})
            EXPECT_TRUE(Enabled(editor, nId)) << nId;
        EXPECT_FALSE(editor.m_grid.IsWindowEnabled());
        Type(editor, IDC_PFL_EV_TIME, "09:00:11.250");
        EXPECT_FALSE(editor.IsLocked());
        EXPECT_TRUE(Enabled(editor, IDC_PFL_EV_DELETE_ALL));
        EXPECT_TRUE(Enabled(editor, IDOK));
        // 09:00:11.250 is split: the clip's date takes the whole seconds and the page's
        // millisecond field takes 250.
        EXPECT_EQ(editor.GetCurrentVideo()->m_StartDateTime, COleDateTime(2024, 3, 7, 9, 0, 11));
        EXPECT_EQ(page_->m_nVideoStartMilliseconds, 250);
        Press(editor, IDCANCEL);
    });
    // The list is looked up again and not taken from pVideos, so the check holds even if Cancel
    // has rebuilt it.
    EXPECT_EQ(ValuesOf(VideosOf(Session(0))), before);
    ASSERT_EQ(pPlayer->m_list.GetNumberRows(), 2);
    // Compares pointers: the player has to hold the clip that is in the list now, not one from
    // before the restore.
    EXPECT_EQ(pPlayer->GetCurrentVideo(), VideosOf(Session(0))->ChildAt(0));
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_STATUS), "Ready");
}

TEST_F(EditVideosTest, TheCompactComboRenamesTheClipAndOKSelectsTheEditorsRowInThePlayer)
{
    CDlgPFL_Video* pPlayer = OpenPlayer(0);
    ASSERT_NE(pPlayer, nullptr);
    Command(*pPlayer, ID_PFL_VIDEO_COMMENT, [&](CDlgPFL_EditVideos& editor) {
        // The comment command opens the same editor as the edit command but starts in the comment
        // field.
        EXPECT_EQ(::GetFocus(), editor.m_editComment.GetSafeHwnd());
        // The second row, then the compact form.
        editor.m_grid.ClearSelections();
        editor.m_grid.GotoRow(1, FALSE, -1);
        editor.m_grid.SelectWholeRow(1);
        // Brings the fields into line with the row chosen just above, before the layout changes.
        editor.UpdateControls(FALSE);
        editor.ToggleLayout();
        EXPECT_TRUE(editor.IsCompact());
        CRect window;
        CRect ok;
        editor.GetWindowRect(&window);
        editor.GetDlgItem(IDC_PFL_EV_OK_COMPACT)->GetClientRect(&ok);
        // The compact height is worked out from the compact OK button, its client height plus 32,
        // and is not a fixed size.
        EXPECT_EQ(window.Height(), ok.Height() + 32);
        EXPECT_FALSE(editor.m_grid.IsWindowVisible());
        // The combo stands in for the hidden grid and must point to the same clip, row 1.
        EXPECT_EQ(editor.m_combo.GetCurSel(), 1);
        editor.m_combo.SetFocus();
        // Selects the whole name, so the typed text replaces it instead of being added to it.
        editor.m_combo.SetEditSel(0, -1);
        CHeadlessDisplay::TypeText("Climb");
        Pump();
        EXPECT_EQ(Cell(editor, 0, 1), "Climb");
        EXPECT_EQ(editor.GetCurrentVideo()->m_strVideoName, "Climb");
        editor.ToggleLayout();
        // Going back to the full form must restore the height the editor opened with. The lambda
        // is called on the spot to measure the window.
        EXPECT_EQ(editor.GetOpenedHeight(), [&] {
            CRect r;
            editor.GetWindowRect(&r);
            return r.Height();
        }());
        Press(editor, IDOK);
    });
    // The command was sent with the player on its first row, so row 1 can come only from the
    // editor's selection at OK.
    EXPECT_EQ(pPlayer->GetCurrentRow(), 1);
    EXPECT_EQ(CString(pPlayer->m_list.QuickGetText(0, 1)), "Climb");
    EXPECT_EQ(pPlayer->GetCurrentVideo()->m_strVideoName, "Climb");
    // Renaming must leave the clip's file as it was.
    EXPECT_EQ(CString(pPlayer->m_list.QuickGetText(1, 1)), CString(m_second.c_str()));
}

TEST_F(EditVideosTest, APathLongerThanTheColumnIsRefusedAndTheClipKeepsItsFile)
{
    CDlgPFL_Video* pPlayer = OpenPlayer(0);
    ASSERT_NE(pPlayer, nullptr);
    Command(*pPlayer, ID_PFL_VIDEO_EDIT, [&](CDlgPFL_EditVideos& editor) {
        // 255 characters (two bytes each for the letter) fit; 256 do not.
        CString fits = "/";
        // One slash and 254 letters make 255 characters but 1 + 254 * 2 = 509 bytes, so the case
        // tells a limit in characters from one in bytes.
        for (int i = 0; i < 254; ++i)
            fits += "\xC3\xA9";
        const CString tooLong = fits + "x";
        EXPECT_FALSE(editor.TakeVideoFile(tooLong));
        // Counted before the accepted path is tried, so the one message belongs to the refusal.
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).size(), 1u);
        EXPECT_EQ(editor.GetCurrentVideo()->m_strVideoFileName, CString(m_first.c_str()));
        EXPECT_EQ(Cell(editor, 3, 0), CString(m_first.c_str()));
        EXPECT_TRUE(editor.TakeVideoFile(fits));
        EXPECT_EQ(editor.GetCurrentVideo()->m_strVideoFileName, fits);
        // Cancel after an accepted path, so the check below also shows that the file name is put
        // back.
        Press(editor, IDCANCEL);
    });
    EXPECT_EQ(pPlayer->GetCurrentVideo()->m_strVideoFileName, CString(m_first.c_str()));
}

TEST_F(EditVideosTest, DeleteAndDeleteAllFromThePlayerAskFirst)
{
    CDlgPFL_Video* pPlayer = OpenPlayer(0);
    ASSERT_NE(pPlayer, nullptr);
    // The answers are queued one at a time, just before the command that asks. The No comes first,
    // to show that refusing leaves both clips.
    m_ui.questionAnswers.push_back(QuestionAnswer::No);
    pPlayer->SendMessage(WM_COMMAND, ID_PFL_VIDEO_DELETE, 0);
    Pump();
    EXPECT_EQ(pPlayer->m_list.GetNumberRows(), 2);
    m_ui.questionAnswers.push_back(QuestionAnswer::Yes);
    pPlayer->SendMessage(WM_COMMAND, ID_PFL_VIDEO_DELETE, 0);
    Pump();
    // The list is a copy, so it has to be fetched again after the next command.
    auto questions = m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[1].text, "Are You sure that You want to delete selected video clip?");
    ASSERT_EQ(pPlayer->m_list.GetNumberRows(), 1);
    // With the first clip gone, the one after it becomes current and is made ready to play.
    EXPECT_EQ(pPlayer->GetCurrentVideo()->m_strVideoName, "Second");
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_STATUS), "Ready");

    m_ui.questionAnswers.push_back(QuestionAnswer::Yes);
    pPlayer->SendMessage(WM_COMMAND, ID_PFL_VIDEO_DELETE_ALL, 0);
    Pump();
    questions = m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox);
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[2].text, "Are You sure that You want to delete all video clips?");
    EXPECT_EQ(pPlayer->m_list.GetNumberRows(), 0);
    EXPECT_EQ(VideosOf(Session(0))->GetChildCount(), 0);
    // With no clips left the player must let go of the deleted one and return null.
    EXPECT_EQ(pPlayer->GetCurrentVideo(), nullptr);
    // Frame 0 would mean a clip's first picture is still shown; with nothing loaded the value is
    // -2.
    EXPECT_EQ(ShownFrame(*pPlayer), -2);
    // Nothing left: no question.
    pPlayer->SendMessage(WM_COMMAND, ID_PFL_VIDEO_DELETE_ALL, 0);
    // The count stays at three, and no answer was queued for a fourth question.
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).size(), 3u);
}

}  // namespace
}  // namespace recallbars

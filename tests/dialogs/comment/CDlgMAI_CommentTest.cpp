// The comment editor on the headless display: its caller's text, the caret
// at the end, the clipboard commands and what OK and Cancel leave.

#include "dialogs/comment/CDlgMAI_Comment.h"

#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/ScriptedDialog.h"

#include <gtest/gtest.h>

namespace {

using Dialog = testsupport::CScriptedDialog<CDlgMAI_Comment>;

// Runs the editor on a message clock that moves when a test says so, which makes the dialog's
// timers independent of the machine's speed.
class CommentEditorTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        user::SetManualMessageClock(true);
    }
    void TearDown() override
    {
        // The clock mode is set outside the fixture object, so it has to be put back for the tests
        // that follow.
        user::SetManualMessageClock(false);
        HeadlessAfxTest::TearDown();
    }
    // Moving the clock alone runs nothing; the pump afterwards delivers the timers that have
    // become due.
    static void Advance(DWORD ms)
    {
        user::AdvanceMessageClock(ms);
        user::PumpMessagesUntilIdle();
    }
};

CString LongText()
{
    CString strText;
    for (int i = 0; i < 60; ++i) {
        CString strLine;
        strLine.Format("Line %d of a long comment\r\n", i + 1);
        strText += strLine;
    }
    return strText + "the end";
}

}  // namespace

TEST_F(CommentEditorTest, ALongTextOpensAtItsEndAndCancelLeavesTheCallersText)
{
    CString strComment = LongText();
    // A separate copy, because the dialog is given strComment itself and could write to it.
    const CString strBefore = strComment;
    Dialog dialog(strComment, "Personal file comment");
    dialog.script = [&](Dialog& d) {
        CString strTitle;
        d.GetWindowText(strTitle);
        EXPECT_EQ(strTitle, "Personal file comment");
        Advance(100);
        EXPECT_EQ(::GetFocus(), d.edit.GetSafeHwnd());
        // Starting at -1 makes a selection that was not filled in fail the checks.
        int nStart = -1, nEnd = -1;
        d.edit.GetSel(nStart, nEnd);
        EXPECT_EQ(nStart, strBefore.GetLength());
        EXPECT_EQ(nEnd, strBefore.GetLength()) << "the caret after the last character";
        EXPECT_GT(d.edit.GetFirstVisibleLine(), 0) << "the end in view";
        // Leaves an unsaved change in the editor, so that Cancel has something to discard.
        CHeadlessDisplay::TypeText("more");
        user::PumpMessagesUntilIdle();
        d.PostMessage(WM_COMMAND, IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(strComment, strBefore);
}

TEST_F(CommentEditorTest, CutAndPasteGoThroughTheClipboardAndOkTakesTheText)
{
    CString strComment = "first second";
    Dialog dialog(strComment, "Session: [Morning] comment");
    dialog.script = [&](Dialog& d) {
        Advance(100);
        // Selects "first " with its trailing space. The cut leaves "second", 6 characters long, so
        // position 6 below is its end and two pastes give "secondfirst first ".
        d.edit.SetSel(0, 6);
        d.SendMessage(WM_COMMAND, ID_MAI_COMMENT_CUT);
        EXPECT_EQ(::GetFocus(), d.edit.GetSafeHwnd());
        d.edit.SetSel(6, 6);
        d.SendMessage(WM_COMMAND, ID_MAI_COMMENT_PASTE);
        d.SendMessage(WM_COMMAND, ID_MAI_COMMENT_PASTE);
        d.PostMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(strComment, "secondfirst first ");
}

TEST_F(CommentEditorTest, TheToolBarsButtonsCopyAndPasteThroughTheClipboard)
{
    CString strComment = "ride";
    Dialog dialog(strComment, "Personal file comment");
    dialog.script = [&](Dialog& d) {
        Advance(100);
        ASSERT_NE(d.toolBar.GetSafeHwnd(), nullptr);
        // The 0 stands for the separator between Undo and the clipboard buttons; it takes up an
        // index of its own.
        const UINT ids[] = {ID_MAI_COMMENT_UNDO, 0, ID_MAI_COMMENT_CUT, ID_MAI_COMMENT_COPY, ID_MAI_COMMENT_PASTE};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(d.toolBar.GetItemID(i), ids[i]) << i;
        EXPECT_NE(d.toolBar.GetToolTips(), nullptr);
        CRect bar;
        d.toolBar.GetWindowRect(&bar);
        d.ScreenToClient(&bar);
        EXPECT_EQ(bar, CRect(2, -1, 302, 41));
        // Clicks with the mouse at the button's centre. The item's rectangle is relative to the
        // tool bar, while the display takes screen coordinates, hence the conversion.
        const auto click = [&](UINT nId) {
            CRect rc;
            d.toolBar.GetItemRect(d.toolBar.CommandToIndex(nId), &rc);
            d.toolBar.ClientToScreen(&rc);
            CHeadlessDisplay::ClickAt(rc.CenterPoint());
            user::PumpMessagesUntilIdle();
        };
        d.edit.SetSel(0, -1);
        click(ID_MAI_COMMENT_COPY);
        EXPECT_EQ(::GetFocus(), d.edit.GetSafeHwnd()) << "the focus back in the text";
        // Puts the caret behind "ride" and drops the selection. With all of the text still
        // selected, the paste would replace it and the result would stay "ride".
        d.edit.SetSel(4, 4);
        click(ID_MAI_COMMENT_PASTE);
        d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(d.GetSafeHwnd(), (::testing::TempDir() + "comment_toolbar.png").c_str()));
        d.PostMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(strComment, "rideride");
}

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

class CommentEditorTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        user::SetManualMessageClock(true);
    }
    void TearDown() override
    {
        user::SetManualMessageClock(false);
        HeadlessAfxTest::TearDown();
    }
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
    const CString strBefore = strComment;
    Dialog dialog(strComment, "Personal file comment");
    dialog.script = [&](Dialog& d) {
        CString strTitle;
        d.GetWindowText(strTitle);
        EXPECT_EQ(strTitle, "Personal file comment");
        Advance(100);
        EXPECT_EQ(::GetFocus(), d.edit.GetSafeHwnd());
        int nStart = -1, nEnd = -1;
        d.edit.GetSel(nStart, nEnd);
        EXPECT_EQ(nStart, strBefore.GetLength());
        EXPECT_EQ(nEnd, strBefore.GetLength()) << "the caret after the last character";
        EXPECT_GT(d.edit.GetFirstVisibleLine(), 0) << "the end in view";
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

/*
 * Drives a CEdit on real windows of the headless display and checks text, selection, undo,
 * clipboard, styles and layout after its calls. The fixture makes a new parent window for each
 * test; two tests create the control as its child, and the third attaches the wrapper to an EDIT
 * window that is already there. Steps inside a test build on the text left by the steps before, so
 * moving or dropping one changes what later checks expect.
 */
#include "platform/afx/CEdit.h"

#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CEditTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is asked for
        // here before a window is made.
        if (HasFatalFailure())
            return;
        parent_ = CreatePlainParent(RECT{50, 50, 350, 250});
        ASSERT_NE(parent_, nullptr);
    }
    HWND parent_ = nullptr;
};

TEST_F(CEditTest, WrapsTheEditMessages)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 200, 32),
                            CWnd::FromHandle(parent_), 7));
    EXPECT_EQ(edit.GetDlgCtrlID(), 7);
    EXPECT_EQ(CWnd::FromHandlePermanent(edit.m_hWnd), &edit);

    edit.SetLimitText(8);
    EXPECT_EQ(edit.GetLimitText(), 8u);
    // Ten characters are offered and eight kept, so the text is "abcdefgh" from here on.
    edit.ReplaceSel("abcdefghij", TRUE);   // the limit holds for replacements too
    EXPECT_EQ(edit.GetWindowTextLength(), 8);
    edit.LimitText();
    EXPECT_GT(edit.GetLimitText(), 30000u);

    edit.SetSel(2, 5);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 5);
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(2, 5)));
    // The -1 in the high word asks for the end of the text, which is 8 here.
    edit.SetSel(MAKELONG(0, -1));
    edit.GetSel(start, end);
    EXPECT_EQ(end, 8);

    edit.SetSel(0, 3);
    edit.ReplaceSel("X", TRUE);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "Xdefgh");
    EXPECT_TRUE(edit.GetModify());
    EXPECT_TRUE(edit.CanUndo());
    EXPECT_TRUE(edit.Undo());
    edit.GetWindowText(text);
    EXPECT_EQ(text, "abcdefgh");
    edit.EmptyUndoBuffer();
    EXPECT_FALSE(edit.CanUndo());
    edit.SetModify(FALSE);
    EXPECT_FALSE(edit.GetModify());

    // Clipboard round trip.
    edit.SetSel(0, 2);
    // Cutting "ab" leaves six characters, so caret position 6 is the end and the paste gives
    // "cdefghab".
    edit.Cut();
    edit.SetSel(-1, -1);
    edit.SetSel(6, 6);
    edit.Paste();
    edit.GetWindowText(text);
    EXPECT_EQ(text, "cdefghab");
    edit.SetSel(0, -1);
    edit.Clear();
    EXPECT_EQ(edit.GetWindowTextLength(), 0);

    edit.SetPasswordChar('#');
    EXPECT_EQ(edit.GetPasswordChar(), '#');
    EXPECT_NE(edit.GetStyle() & ES_PASSWORD, 0u);
    edit.SetMargins(4, 6);
    EXPECT_EQ(edit.GetMargins(), static_cast<DWORD>(MAKELONG(4, 6)));
    CRect format;
    edit.GetRect(&format);
    CRect client;
    edit.GetClientRect(&client);
    EXPECT_EQ(format.left, client.left + 4);
    EXPECT_EQ(format.right, client.right - 6);

    EXPECT_TRUE(edit.SetReadOnly());
    EXPECT_NE(edit.GetStyle() & ES_READONLY, 0u);
}

TEST_F(CEditTest, LinesOfAMultiLineEdit)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL, CRect(10, 10, 200, 40),
                            CWnd::FromHandle(parent_), 8));
    edit.SetWindowText("alpha\r\nbeta\r\ngamma\r\ndelta");
    EXPECT_EQ(edit.GetLineCount(), 4);
    // A line break counts as two characters: "alpha" takes 7 and "beta" 6, so "gamma" starts at 13
    // and index 14 lies inside it.
    EXPECT_EQ(edit.LineIndex(2), 13);
    EXPECT_EQ(edit.LineFromChar(14), 2);
    // LineLength takes a character index, not a line number.
    EXPECT_EQ(edit.LineLength(edit.LineIndex(1)), 4);
    char buffer[32] = {};
    EXPECT_EQ(edit.GetLine(3, buffer, sizeof(buffer)), 5);
    EXPECT_EQ(std::string(buffer, 5), "delta");
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
    edit.LineScroll(2);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 2);
    const CPoint p = edit.PosFromChar(static_cast<UINT>(edit.LineIndex(3)));
    EXPECT_EQ(HIWORD(edit.CharFromPos(p)), 3);
    EXPECT_EQ(LOWORD(edit.CharFromPos(p)), edit.LineIndex(3));
}

TEST_F(CEditTest, ASubclassedEditStillEdits)
{
    HWND raw = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "start", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 50, 190,
                              22, parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(9)), nullptr, nullptr);
    ASSERT_NE(raw, nullptr);
    CEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(9, CWnd::FromHandle(parent_)));
    EXPECT_EQ(edit.m_hWnd, raw);
    edit.SetFocus();
    edit.SetSel(0, -1);
    // The whole text is selected, so the first key replaces it, and one Undo takes back the whole
    // typed run.
    CHeadlessDisplay::TypeText("typed");
    user::PumpMessagesUntilIdle();
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "typed");
    EXPECT_TRUE(edit.Undo());
    edit.GetWindowText(text);
    EXPECT_EQ(text, "start");
    edit.UnsubclassWindow();
}

}  // namespace

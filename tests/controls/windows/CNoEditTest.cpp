// The show-only edit: no key, character, paste or right click changes it,
// and it shows no caret; a plain edit given the same input changes.

#include "controls/windows/CNoEdit.h"

#include "platform/afx/CEdit.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "tests/controls/windows/HelperWindowTest.h"
#include "tests/support/ClipboardText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

enum : UINT { IDC_DAY = 71 };

using NoEditTest = testsupport::HelperWindowTest;

TEST_F(NoEditTest, TakesNoKeyAndNoPaste)
{
    struct Case {
        const char* what;
        bool noEdit;
    };
    const Case cases[] = {{"plain edit", false}, {"no-edit", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CEdit> edit = c.noEdit ? std::make_unique<CNoEdit>() : std::make_unique<CEdit>();
        ASSERT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(20, 20, 260, 44), &parent_,
                                 IDC_DAY));
        edit->SetWindowText("Monday, 3 June");
        testsupport::PutClipboardText("pasted");
        Click(At(*edit, 30, 10));
        ASSERT_EQ(CWnd::GetFocus()->GetSafeHwnd(), edit->m_hWnd);
        EXPECT_EQ(user::GetCaretState().hwnd == edit->m_hWnd, !c.noEdit);

        struct Input {
            const char* what;
            void (*send)(CEdit&);
        };
        const Input inputs[] = {
            {"letters", [](CEdit&) { Key('X'); }},
            {"typed characters", [](CEdit&) { Type("typed"); }},
            {"backspace", [](CEdit&) { Key(VK_BACK); }},
            {"delete", [](CEdit& e) { e.SetSel(0, 3); Key(VK_DELETE); }},
            {"shift+delete", [](CEdit& e) { e.SetSel(0, 3); Key(VK_DELETE, {VK_SHIFT}); }},
            {"ctrl+v", [](CEdit&) { Key('V', {VK_CONTROL}); }},
            {"shift+insert", [](CEdit&) { Key(VK_INSERT, {VK_SHIFT}); }},
            {"ctrl+x", [](CEdit& e) { e.SetSel(0, 3); Key('X', {VK_CONTROL}); }},
            {"paste message", [](CEdit& e) { e.Paste(); }},
        };
        for (const Input& in : inputs) {
            SCOPED_TRACE(in.what);
            edit->SetWindowText("Monday, 3 June");
            edit->SetSel(7, 7);
            Pump();
            in.send(*edit);
            Pump();
            CString text;
            edit->GetWindowText(text);
            EXPECT_EQ(text == "Monday, 3 June", c.noEdit);
        }
        edit->DestroyWindow();
        Pump();
    }
}

TEST_F(NoEditTest, ShowsItsTextInTheStockGuiFont)
{
    CNoEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(20, 20, 260, 44), &parent_, IDC_DAY));
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(edit.SendMessage(WM_GETFONT)), ::GetStockObject(DEFAULT_GUI_FONT));
    // A right click opens nothing and takes nothing.
    edit.SetWindowText("Tuesday");
    CHeadlessDisplay::ClickAt(At(edit, 20, 10), VK_RBUTTON);
    Pump();
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "Tuesday");
    EXPECT_EQ(user::GetCaretState().hwnd, nullptr);
}

}  // namespace

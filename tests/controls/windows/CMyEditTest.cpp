// The edit that gives back its saved selection: an editor dialog saves it
// on every change, and tabbing away and back returns to it where a plain
// edit selects its whole text.

#include "controls/windows/CMyEdit.h"

#include "platform/afx/CDialog.h"
#include "tests/controls/windows/HelperWindowTest.h"
#include "tests/support/DialogTemplates.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

enum : UINT { IDC_VALUE = 61, IDC_PLAIN = 62, IDC_OTHER = 63 };

class CEditorDialog : public CDialog {
public:
    CMyEdit value;
    CEdit plain;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        value.SubclassDlgItem(IDC_VALUE, this);
        plain.SubclassDlgItem(IDC_PLAIN, this);
        return TRUE;
    }
    afx_msg void OnValueChange() { value.SaveSelection(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEditorDialog, CDialog)
    ON_EN_CHANGE(IDC_VALUE, &CEditorDialog::OnValueChange)
END_MESSAGE_MAP()

DialogTemplate EditorTemplate()
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT;
    t.x = 10;
    t.y = 10;
    t.cx = 200;
    t.cy = 90;
    t.caption = "Editor";
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Sans Serif";
    const DWORD edit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    t.items.push_back(testsupport::Item("EDIT", "", IDC_VALUE, edit, 7, 7, 100, 14));
    t.items.push_back(testsupport::Item("EDIT", "", IDC_PLAIN, edit, 7, 27, 100, 14));
    t.items.push_back(testsupport::Item("EDIT", "", IDC_OTHER, edit, 7, 47, 100, 14));
    return t;
}

using MyEditTest = testsupport::HelperWindowTest;

TEST_F(MyEditTest, TabbingAwayAndBackRestoresTheSavedSelection)
{
    CEditorDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(EditorTemplate()));
    dlg.SetActiveWindow();
    Pump();
    CEdit* plain = &dlg.plain;
    ASSERT_NE(plain->GetSafeHwnd(), nullptr);

    struct Case {
        const char* what;
        CEdit* edit;
        std::function<void()> act;
        std::pair<int, int> selection;
        const char* text;
    };
    const Case cases[] = {
        {"saved 2 to 5", &dlg.value, [&] { dlg.value.SetSel(2, 5); dlg.value.SaveSelection(); }, {2, 5}, "abcdefgh"},
        // The dialog saves on each change: the caret after the typed letter.
        {"typing saves the caret", &dlg.value, [&] { dlg.value.SetSel(3, 3); Type("X"); }, {4, 4}, "abcXdefgh"},
        {"cleared", &dlg.value,
         [&] {
             dlg.value.SetSel(2, 5);
             dlg.value.SaveSelection();
             dlg.value.ClearSavedSelection();
         },
         {0, 0}, "abcdefgh"},
        {"a plain edit selects everything", plain, [&] { plain->SetSel(2, 5); }, {0, 8}, "abcdefgh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dlg.GotoDlgCtrl(c.edit);
        c.edit->SetWindowText("abcdefgh");
        dlg.value.ClearSavedSelection();
        Pump();
        c.act();
        Pump();
        Key(VK_TAB);
        ASSERT_NE(CWnd::GetFocus()->GetSafeHwnd(), c.edit->m_hWnd);
        Key(VK_TAB, {VK_SHIFT});
        ASSERT_EQ(CWnd::GetFocus()->GetSafeHwnd(), c.edit->m_hWnd);
        int start = -1;
        int end = -1;
        c.edit->GetSel(start, end);
        EXPECT_EQ(std::make_pair(start, end), c.selection);
        CString text;
        c.edit->GetWindowText(text);
        EXPECT_EQ(text, c.text);
    }
    dlg.DestroyWindow();
}

}  // namespace

// Seen by a user: Enter closes a modal dialog in front of a window whose
// focused button would click on the key's release. The release reaches
// the button once the dialog is gone, and no click follows; a whole key
// press on the button afterwards still clicks once.

#include "tests/controls/button/ButtonFixture.h"

#include "controls/dialogbase/CMorvexDialog.h"
#include "platform/afx/CWinApp.h"
#include "tests/support/CommonDialogTest.h"
#include "tests/support/DialogTemplates.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/RecordingParent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

DialogTemplate MakeTemplate(const char* caption, short x, bool bVisible, bool bItems)
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    if (bVisible)
        t.style |= WS_VISIBLE;
    t.x = x;
    t.y = 20;
    t.cx = 160;
    t.cy = 70;
    t.caption = caption;
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Sans Serif";
    if (bItems) {
        t.items.push_back(testsupport::Item("EDIT", "", 1001, DWORD{WS_BORDER} | WS_TABSTOP, 7, 7, 100, 14));
        t.items.push_back(
            testsupport::Item("BUTTON", "OK", IDOK, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP, 7, 40, 50, 14));
    }
    return t;
}

using ButtonBehindDialogTest = testsupport::HeadlessAfxTest;

TEST_F(ButtonBehindDialogTest, TheEnterThatClosedTheDialogDoesNotClickTheFocusedButtonBehind)
{
    CWinApp app("ButtonBehindDialogTest");
    CGalleryRegistry registry;
    // The window behind: a modeless dialog whose only control is the
    // button, which has the focus.
    CMorvexDialog behind(0, nullptr, FALSE);
    ASSERT_TRUE(behind.CreateIndirect(MakeTemplate("Behind", 10, true, false)));
    CMorvexButton button;
    button.SetControlType(buttontest::kButtonType);
    const RECT rect{10, 10, 110, 38};
    ASSERT_TRUE(button.CreateControlWindow(&behind, &rect));
    button.AttachConfiguration(nullptr, nullptr, nullptr, "", "Behind", FALSE);
    button.MoveToRect(&rect, FALSE);
    testsupport::RecordingParent spy(RECT{900, 100, 1000, 200});
    std::vector<buttontest::LoggedMessage> commands;
    spy.hook = [&commands](UINT message, WPARAM wParam, LPARAM lParam, bool&) -> LRESULT {
        if (message == WM_CTRL_COMMAND)
            commands.push_back({message, wParam, lParam});
        return 0;
    };
    button.SetPopupOwner(CWnd::FromHandle(spy.hwnd));
    behind.SetActiveWindow();
    button.SetFocus();
    Pump();
    ASSERT_EQ(::GetFocus(), button.GetSafeHwnd());

    CMorvexDialog front(0, &behind, FALSE);
    ASSERT_TRUE(front.InitModalIndirect(MakeTemplate("In front", 30, false, true)));
    testsupport::CScriptOwner scripts;
    ASSERT_TRUE(scripts.CreateEx(0, nullptr, "Scripts", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    bool bKeyInFront = false;
    scripts.RunInside(front, [&bKeyInFront, &front] {
        bKeyInFront = ::IsChild(front.m_hWnd, ::GetFocus()) != FALSE;
        // Only the key going down: the dialog ends on it.
        user::InjectKey(VK_RETURN, true);
    });
    EXPECT_EQ(front.DoModal(), IDOK);
    EXPECT_TRUE(bKeyInFront) << "the key went to the dialog in front";
    Pump();
    // The dialog behind gave the focus back to its button, and the key
    // comes up there.
    ASSERT_EQ(::GetFocus(), button.GetSafeHwnd());
    user::InjectKey(VK_RETURN, false);
    Pump();
    EXPECT_TRUE(commands.empty()) << "the key-up without its key-down clicked";
    EXPECT_FALSE(button.IsKeyDown());

    // A whole press on the button is a click (Space: Enter is the dialog's).
    CHeadlessDisplay::PressKey(VK_SPACE);
    Pump();
    EXPECT_EQ(commands.size(), 1u);
    spy.hook = nullptr;
}

}  // namespace

// Seen by a user: a modal dialog in front of a window whose check box has
// the focus is closed with Enter. The focus comes back to the check box
// while Enter is still down, and its release must not toggle it.

#include "controls/checkbox/CMorvexCheckBox.h"
#include "controls/dialogbase/CMorvexDialog.h"
#include "platform/afx/CDialog.h"
#include "platform/afx/CWinApp.h"
#include "tests/controls/checkbox/CheckBoxHostTest.h"
#include "tests/support/DialogTemplates.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/ScriptedDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testsupport::CSpyHostWnd;
using testsupport::Item;

// The dialog in front, with OK and Cancel.
class CFrontDialog : public CMorvexDialog {
public:
    CFrontDialog() : CMorvexDialog(0, nullptr, FALSE) {}
};
using CScriptedFront = testsupport::CScriptedDialog<CFrontDialog>;

DialogTemplate FrontTemplate()
{
    DialogTemplate t =
        testsupport::DialogFrame(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 40, 40, 160, 60, "Front");
    t.items.push_back(Item("BUTTON", "OK", IDOK, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP, 7, 38, 50, 14));
    t.items.push_back(Item("BUTTON", "Cancel", IDCANCEL, DWORD{BS_PUSHBUTTON} | WS_TABSTOP, 60, 38, 50, 14));
    return t;
}

class CheckBoxBehindDialogTest : public testsupport::HeadlessAfxTest {
protected:
    // The check box's picture centre as the behind window's surface shows it.
    static POINT OnBehind(const CDialog& behind, const CSpyHostWnd& host, const CMorvexCheckBox& box)
    {
        const CCheckBoxLayoutParams& layout = box.GetLayoutParams();
        const Gdiplus::RectF picture = layout.GetPicturePixels();
        POINT at{layout.m_nDrawLeft + static_cast<LONG>(picture.X + picture.Width / 2),
                 layout.m_nDrawTop + static_cast<LONG>(picture.Y + picture.Height / 2)};
        ::ClientToScreen(host.GetSafeHwnd(), &at);
        RECT window{};
        behind.GetWindowRect(&window);
        return POINT{at.x - window.left, at.y - window.top};
    }
    std::unique_ptr<testsupport::PngPixels> Shot(const CDialog& behind, const char* file)
    {
        const std::string path = ScreenshotPathKeptOnFailure("checkbox_behind_dialog", file);
        EXPECT_TRUE(display_->Screenshot(behind.GetSafeHwnd(), path.c_str())) << path;
        auto pixels = std::make_unique<testsupport::PngPixels>(path);
        EXPECT_TRUE(pixels->Ok()) << path;
        return pixels;
    }
};

TEST_F(CheckBoxBehindDialogTest, TheEnterThatClosedTheDialogInFrontDoesNotToggleTheCheckBoxBehind)
{
    CWinApp app("CheckBoxBehindDialogTest");
    CGalleryRegistry registry;

    CDialog behind;
    // The window behind: a frameless dialog, which gives the focus back to
    // the control that had it when it is active again.
    ASSERT_TRUE(behind.CreateIndirect(testsupport::DialogFrame(WS_POPUP | WS_VISIBLE, 0, 0, 240, 120)));
    CSpyHostWnd host;
    ASSERT_TRUE(host.CreateHost(&behind, RECT{10, 10, 330, 90}));
    auto* pBox = dynamic_cast<CMorvexCheckBox*>(host.CreateControl(testsupport::kCheckBoxTypeId, RECT{20, 20, 200, 56}));
    ASSERT_NE(pBox, nullptr);
    pBox->SetFocus();
    Pump();
    ASSERT_EQ(::GetFocus(), pBox->GetSafeHwnd());
    const POINT picture = OnBehind(behind, host, *pBox);
    ASSERT_TRUE(testsupport::IsLight(Shot(behind, "before.png")->At(picture.x, picture.y)));

    CScriptedFront front;
    ASSERT_TRUE(front.InitModalIndirect(FrontTemplate(), &behind));
    bool bOkHadTheFocus = false;
    front.script = [&](CScriptedFront& dlg) {
        dlg.GotoDlgCtrl(dlg.GetDlgItem(IDOK));
        Pump();
        bOkHadTheFocus = ::GetFocus() == dlg.GetDlgItem(IDOK)->GetSafeHwnd();
        // Enter goes down on the dialog's focused button...
        user::InjectKey(VK_RETURN, true);
    };
    EXPECT_EQ(front.DoModal(), IDOK);
    EXPECT_TRUE(bOkHadTheFocus);
    Pump();
    // ...and comes up once the dialog has gone and the check box has the
    // focus again.
    ASSERT_EQ(::GetFocus(), pBox->GetSafeHwnd());
    user::InjectKey(VK_RETURN, false);
    Pump();

    EXPECT_FALSE(pBox->IsChecked());
    EXPECT_TRUE(host.Of(WM_CTRL_BUTTON_CLICKED).empty());
    host.Invalidate(FALSE);
    Pump();
    const COLORREF after = Shot(behind, "after_enter.png")->At(picture.x, picture.y);
    EXPECT_TRUE(testsupport::IsLight(after)) << std::hex << after;

    // The check box itself still answers the keys that are its own.
    user::InjectKey(VK_SPACE, true);
    user::InjectKey(VK_SPACE, false);
    Pump();
    EXPECT_TRUE(pBox->IsChecked());
    ASSERT_EQ(host.Of(WM_CTRL_BUTTON_CLICKED).size(), 1u);
    EXPECT_EQ(host.Of(WM_CTRL_BUTTON_CLICKED)[0].lParam, 1);
    const COLORREF checked = Shot(behind, "after_space.png")->At(picture.x, picture.y);
    EXPECT_TRUE(testsupport::IsDark(checked)) << std::hex << checked;

    host.RemoveAll();
    host.DestroyWindow();
    behind.DestroyWindow();
}

}  // namespace

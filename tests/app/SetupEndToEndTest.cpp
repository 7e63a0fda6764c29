// The setup in the started main frame: Ctrl+O opens it, the user walks its
// tree with the keyboard, picks race mode and another language with the
// mouse and presses OK; the frame takes the race menus and toolbar and the
// language, and the setup opened again shows both choices.

#include "app/CMainFrame.h"
#include "app/CMorvexShellDialogs.h"
#include "config/CMOMVX_WorkingModes.h"
#include "db/CMOTable.h"
#include "db/CMPA_LanguagesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/setup/CDlgMAI_Setup.h"
#include "model/MorvexGlobals.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "res/resource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ShellFrameFixtures.h"
#include "tests/support/ModalDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using apptest::Pump;

void ClickAt(POINT p)
{
    user::AdvanceMessageClock(1000);
    CHeadlessDisplay::ClickAt(p);
    Pump();
}

void ClickItem(HWND hDialog, int nId)
{
    RECT r{};
    ::GetWindowRect(::GetDlgItem(hDialog, nId), &r);
    ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// Clicks the row of the list whose hidden type is strType; the type
// clicked, empty when there is no such row.
CString ClickChoice(CGrid_MAI_ChoiceList& list, const CString& strType)
{
    for (long nRow = 0; nRow < list.GetNumberRows(); ++nRow) {
        const CString strRow = list.QuickGetText(0, nRow);
        if (strRow != strType)
            continue;
        CRect r;
        EXPECT_TRUE(list.GetCellRect(0, nRow, &r));
        POINT at = r.CenterPoint();
        ::ClientToScreen(list.m_hWnd, &at);
        ClickAt(at);
        return strRow;
    }
    ADD_FAILURE() << "no row for " << strType.str();
    return CString();
}

class SetupEndToEndTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        SetParameter("Morvex_CurrentSubdevice", "3");
        SetParameter("WorkingMode", "WORKINGMODE_OFW_SCIENTIFIC");
        CShellDialogs::Set(&m_dialogs);
        ASSERT_TRUE(m_app->InitInstance());
        m_pFrame = m_app->GetMorvexMainFrame();
        ASSERT_NE(m_pFrame, nullptr);
        m_app->OnIdle(0);
        Pump();
    }
    // Ctrl+O on the frame, with the script run on the setup it opens; the
    // script ends the dialog.
    void OpenSetup(const char* caption, const std::function<void(CDlgMAI_Setup&)>& script)
    {
        // The key goes through the program's own translation at once: the
        // driver polls with posted messages, which a queue hands out before
        // any input.
        user::InjectKey(VK_CONTROL, true);
        Pump();
        m_driver.Arm(caption, [&](HWND hDialog) {
            auto* pDialog = dynamic_cast<CDlgMAI_Setup*>(CWnd::FromHandlePermanent(hDialog));
            ASSERT_NE(pDialog, nullptr);
            script(*pDialog);
        });
        MSG msg{};
        msg.hwnd = m_pFrame->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = 'O';
        msg.lParam = 1;
        EXPECT_TRUE(AfxPreTranslateMessage(&msg)) << "Ctrl+O is an accelerator of the frame";
        user::InjectKey(VK_CONTROL, false);
        Pump();
        EXPECT_TRUE(m_driver.Ran());
    }
    // Down the tree with the arrow key, a screenshot of each page, until
    // the page is current; FALSE when the walk never reaches it.
    bool WalkTo(CDlgMAI_Setup& dialog, CSubDlg* pPage, const std::string& shots)
    {
        dialog.GetTree().SetFocus();
        for (int nStep = 0; nStep < 40; ++nStep) {
            if (dialog.GetCurrentPage() == pPage)
                return true;
            CHeadlessDisplay::PressKey(VK_DOWN);
            Pump();
            if (!shots.empty())
                GetHeadlessDisplay()->ScreenshotScreen(
                    (::testing::TempDir() + shots + std::to_string(nStep) + ".png").c_str());
        }
        return dialog.GetCurrentPage() == pPage;
    }

    apptest::CProgramShellDialogs m_dialogs;
    CMainFrame* m_pFrame = nullptr;
};

TEST_F(SetupEndToEndTest, RaceModeAndALanguageChosenInTheSetupAreTheFramesAndShownAgain)
{
    ASSERT_NE(m_pFrame->GetCurrentMenuId(), static_cast<UINT>(IDR_MAIN_RACE));
    CString strLanguage;
    CRecordingReceiver heard;
    AddBroadcastDialog(&heard);
    OpenSetup("Setup", [&](CDlgMAI_Setup& dialog) {
        ASSERT_TRUE(dialog.HasChoicePages());
        ASSERT_TRUE(WalkTo(dialog, &dialog.m_languages, "setup_e2e_page_"));
        ASSERT_NE(dialog.m_languages.GetGrid().GetFilledType(), "LANG_GERMAN");
        strLanguage = ClickChoice(dialog.m_languages.GetGrid(), "LANG_GERMAN");
        ASSERT_TRUE(WalkTo(dialog, &dialog.m_workingMode, ""));
        ClickChoice(dialog.m_workingMode.GetGrid(), "WORKINGMODE_OFW_RACE");
        GetHeadlessDisplay()->ScreenshotScreen((::testing::TempDir() + "setup_e2e_working_mode.png").c_str());
        ClickItem(dialog.GetSafeHwnd(), IDOK);
    });
    ASSERT_EQ(strLanguage, "LANG_GERMAN") << "the build ships the German catalogue";

    EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("WorkingMode"), "WORKINGMODE_OFW_RACE");
    EXPECT_EQ(CurrentWorkingMode, WORKINGMODE_RACE);
    EXPECT_EQ(m_pFrame->GetCurrentMenuId(), static_cast<UINT>(IDR_MAIN_RACE));
    EXPECT_TRUE(m_pFrame->IsToolbarVisible(IDR_TOOLBAR_MAIN_RACE));
    EXPECT_EQ(g_pMPA_LanguagesSet->GetActiveLanguage(), strLanguage);
    EXPECT_EQ(CurrentLanguageKey, strLanguage) << "the language is loaded";
    RemoveBroadcastDialog(&heard);
    EXPECT_EQ(std::count(heard.codes.begin(), heard.codes.end(), UPD_LANGUAGE_CHANGED), 1);
    EXPECT_EQ(std::count(heard.codes.begin(), heard.codes.end(), UPD_WORKING_MODE_CHANGED), 1);
    GetHeadlessDisplay()->ScreenshotScreen((::testing::TempDir() + "setup_e2e_race_frame.png").c_str());

    // In the language chosen.
    OpenSetup("Einstellungen", [&](CDlgMAI_Setup& dialog) {
        GetHeadlessDisplay()->ScreenshotScreen((::testing::TempDir() + "setup_e2e_again.png").c_str());
        EXPECT_EQ(dialog.m_languages.GetGrid().GetFilledType(), strLanguage);
        EXPECT_EQ(dialog.m_workingMode.GetGrid().GetFilledType(), "WORKINGMODE_OFW_RACE");
        ClickItem(dialog.GetSafeHwnd(), IDCANCEL);
    });
}

}  // namespace

// The personal files' intro in the program's start-up, run by the
// program's own seam implementation on a fresh working directory: it comes
// centred over the maximised main frame, "Monitor" runs the monitor
// command (whose dialogs are recorded here), "Exit" closes only the intro,
// and a stored "0" starts without it.

#include "app/CMainFrame.h"
#include "app/CMorvexToolbars.h"
#include "app/CMorvexShellDialogs.h"
#include "dialogs/intro/CDlgPFL_Intro.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "tests/app/AppTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The program's dialogs; the monitor command's device check and person
// dialog are recorded, passing and cancelled.
class CIntroStartupDialogs : public CMorvexShellDialogs {
public:
    void RunInitialization() override {}
    BOOL RunDeviceAutodetect() override { return calls.push_back("DeviceAutodetect"), TRUE; }
    BOOL RunPersonBasicData(LPCTSTR lpszType, int nMode, CString&) override
    {
        calls.push_back("PersonBasicData " + std::string(lpszType) + " " + std::to_string(nMode));
        return FALSE;
    }
    std::vector<std::string> calls;
};

class PersonalFileIntroStartupTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        SetParameter("NewInstallation", "0");
        SetParameter("Setup_IntroDialog", "1");
        CShellDialogs::Set(&m_dialogs);
    }

    // Clicks the intro's button once the intro (it has no caption) is up.
    void ArmClick(UINT nId, const std::string& shot = {})
    {
        m_driver.Arm("", [this, nId, shot](HWND hIntro) {
            auto* pIntro = dynamic_cast<CDlgPFL_Intro*>(CWnd::FromHandlePermanent(hIntro));
            ASSERT_NE(pIntro, nullptr) << "the window in front is not the intro";
            ++m_nIntros;
            CMainFrame* pFrame = m_app->GetMorvexMainFrame();
            m_bFrameMaximised = pFrame != nullptr && pFrame->IsZoomed();
            pIntro->GetWindowRect(&m_introRect);
            if (pFrame != nullptr)
                pFrame->GetWindowRect(&m_frameRect);
            if (!shot.empty()) {
                if (pFrame != nullptr)
                    pFrame->UpdateWindow();
                pIntro->UpdateWindow();
                user::PumpMessagesUntilIdle();
                EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(shot.c_str()));
            }
            RECT r{};
            ::GetWindowRect(::GetDlgItem(hIntro, static_cast<int>(nId)), &r);
            CHeadlessDisplay::ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
            user::PumpMessagesUntilIdle();
        });
    }

    // The frame's toolbars shown now.
    int VisibleToolbarCount() const
    {
        CMorvexToolbars& toolbars = m_app->GetMorvexMainFrame()->GetToolbars();
        int n = 0;
        for (int i = 0; i < toolbars.GetCount(); ++i) {
            if (toolbars.GetAt(i)->toolbar.GetSafeHwnd() != nullptr && toolbars.GetAt(i)->toolbar.IsWindowVisible())
                ++n;
        }
        return n;
    }

    CIntroStartupDialogs m_dialogs;
    int m_nIntros = 0;
    bool m_bFrameMaximised = false;
    CRect m_introRect;
    CRect m_frameRect;
};

TEST_F(PersonalFileIntroStartupTest, TheIntroComesCentredOverTheMaximisedFrameAndMonitorRunsTheMonitorCommand)
{
    const std::string shot = ::testing::TempDir() + "startup_pfl_intro.png";
    ArmClick(IDC_PFL_INTRO_MONITOR, shot);
    ASSERT_TRUE(m_app->InitInstance()) << InfoTexts().size() << " information boxes";
    EXPECT_TRUE(m_driver.Ran());
    EXPECT_EQ(m_nIntros, 1);
    EXPECT_TRUE(m_bFrameMaximised);
    EXPECT_EQ(m_introRect.Size(), CSize(749, 380));
    EXPECT_NEAR(m_introRect.CenterPoint().x, m_frameRect.CenterPoint().x, 1);
    EXPECT_NEAR(m_introRect.CenterPoint().y, m_frameRect.CenterPoint().y, 1);
    EXPECT_EQ(m_dialogs.calls, (std::vector<std::string>{"DeviceAutodetect", "PersonBasicData SDE_ZENTROVA 1"}));
    EXPECT_TRUE(m_app->IsStartupComplete());
}

TEST_F(PersonalFileIntroStartupTest, ExitClosesOnlyTheIntroAndAStoredZeroStartsWithoutIt)
{
    ArmClick(IDC_PFL_INTRO_EXIT);
    ASSERT_TRUE(m_app->InitInstance()) << InfoTexts().size() << " information boxes";
    EXPECT_TRUE(m_driver.Ran());
    EXPECT_EQ(m_nIntros, 1);
    EXPECT_TRUE(m_dialogs.calls.empty());
    ASSERT_NE(m_app->GetMorvexMainFrame(), nullptr);
    EXPECT_TRUE(m_app->GetMorvexMainFrame()->IsWindowVisible());
    EXPECT_TRUE(m_app->GetMorvexMainFrame()->IsWindowEnabled());
    EXPECT_TRUE(m_app->IsStartupComplete());
    // A normal exit, then the next start from the working directory with
    // the switch off: no intro.
    m_app->m_pMainWnd->SendMessage(WM_CLOSE);
    EndStartedApp(*m_app);
    m_app.reset();
    ASSERT_EQ(::chdir(m_dir.c_str()), 0);
    SetParameter("Setup_IntroDialog", "0");
    m_app.emplace();
    AfxSetUiServices(&m_ui);
    ASSERT_TRUE(m_app->InitInstance()) << InfoTexts().size() << " information boxes";
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(m_nIntros, 1);
    EXPECT_TRUE(m_dialogs.calls.empty());
}

// Esc is the intro's "Exit": the frame stays as "Exit" leaves it, with
// its toolbars, in both languages.
TEST_F(PersonalFileIntroStartupTest, EscLeavesTheFrameAsExitDoesWithItsToolbars)
{
    for (const char* language : {"LANG_ENGLISH", "LANG_GERMAN"}) {
        SCOPED_TRACE(language);
        if (!m_app) {
            m_app.emplace();
            AfxSetUiServices(&m_ui);
        }
        SetActiveLanguage(language);
        ArmClick(IDC_PFL_INTRO_EXIT);
        ASSERT_TRUE(m_app->InitInstance()) << InfoTexts().size() << " information boxes";
        user::PumpMessagesUntilIdle();
        const int nAfterExit = VisibleToolbarCount();
        EXPECT_GT(nAfterExit, 0);
        m_app->m_pMainWnd->SendMessage(WM_CLOSE);
        EndStartedApp(*m_app);
        m_app.reset();
        ASSERT_EQ(::chdir(m_dir.c_str()), 0);

        m_app.emplace();
        AfxSetUiServices(&m_ui);
        m_driver.Arm("", [this](HWND) {
            ++m_nIntros;
            CHeadlessDisplay::PressKey(VK_ESCAPE);
            user::PumpMessagesUntilIdle();
        });
        ASSERT_TRUE(m_app->InitInstance()) << InfoTexts().size() << " information boxes";
        user::PumpMessagesUntilIdle();
        EXPECT_TRUE(m_driver.Ran());
        EXPECT_TRUE(m_dialogs.calls.empty());
        EXPECT_EQ(VisibleToolbarCount(), nAfterExit);
        m_app->m_pMainWnd->SendMessage(WM_CLOSE);
        EndStartedApp(*m_app);
        m_app.reset();
        ASSERT_EQ(::chdir(m_dir.c_str()), 0);
    }
    EXPECT_EQ(m_nIntros, 4);
}

}  // namespace

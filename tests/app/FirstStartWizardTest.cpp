// The program's first start on a fresh working directory, headless: the
// start-up runs the program's own wizard before the main frame shows, the
// wizard is clicked through, the frame comes up in the chosen working mode,
// and the next start goes straight to the frame.

#include "app/CMainFrame.h"
#include "app/CMorvexShellDialogs.h"
#include "config/CMOMVX_WorkingModes.h"
#include "db/CMOTable.h"
#include "db/CMPA_LanguagesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPE_FLsSet.h"
#include "dialogs/initialization/CDlgMAI_Initialization.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

constexpr UINT WM_LOOK_FOR_WIZARD = WM_APP + 31;

void Pump()
{
    user::PumpMessagesUntilIdle();
}

// Drives the wizard from inside its modal loop: once a window with the
// wizard's controls is active, the script gets it.
class CWizardDriver : public CWnd {
public:
    void Arm(std::function<void(HWND)> fn)
    {
        m_script = std::move(fn);
        m_tries = 0;
        PostMessage(WM_LOOK_FOR_WIZARD);
    }
    int wizardsSeen = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_LOOK_FOR_WIZARD)
            return CWnd::WindowProc(message, wParam, lParam);
        const HWND active = ::GetActiveWindow();
        const bool bWizard = active != nullptr && ::GetDlgItem(active, IDC_INIT_BACKGROUND) != nullptr &&
                             ::GetDlgItem(active, IDC_INIT_STEP1) != nullptr;
        if (!bWizard) {
            if (++m_tries < 200)
                PostMessage(WM_LOOK_FOR_WIZARD);
            return 0;
        }
        ++wizardsSeen;
        if (auto run = std::move(m_script)) {
            m_script = nullptr;
            run(active);
        }
        return 0;
    }

private:
    std::function<void(HWND)> m_script;
    int m_tries = 0;
};

void ClickItem(HWND wizard, int id)
{
    RECT r{};
    ::GetWindowRect(::GetDlgItem(wizard, id), &r);
    CHeadlessDisplay::ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    Pump();
}

// The centre of row n (from 0) of a list: rows of 25 pixels under a heading.
void ClickListRow(HWND wizard, int id, int row)
{
    auto* pGrid = dynamic_cast<CMorvexUCGrid*>(CWnd::FromHandle(::GetDlgItem(wizard, id)));
    ASSERT_NE(pGrid, nullptr);
    CRect cell;
    pGrid->GetCellRect(1, row, &cell);
    pGrid->ClientToScreen(&cell);
    CHeadlessDisplay::ClickAt(cell.CenterPoint());
    Pump();
}

class FirstStartWizardTest : public AppWorkingDirectoryTest {
protected:
    void SetUp() override
    {
        AppWorkingDirectoryTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        user::SetManualMessageClock(true);
        InstallMorvexShellDialogs();
        ASSERT_TRUE(m_driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        // Boxes are recorded, not shown: one would wait for a click.
        AfxSetUiServices(&m_ui);
    }
    std::string InfoTexts() const
    {
        std::string texts;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts += call.text.str() + "\n";
        return texts;
    }
    void TearDown() override
    {
        ShutDown();
        if (m_driver.GetSafeHwnd() != nullptr)
            m_driver.DestroyWindow();
        user::SetManualMessageClock(false);
        user::ResetInputState();
        if (std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr) {
            for (const std::string& path : m_shots)
                std::filesystem::remove(path);
        }
        AppWorkingDirectoryTest::TearDown();
    }
    void ShutDown()
    {
        if (!m_app)
            return;
        EndStartedApp(*m_app);
        m_app.reset();
    }
    void Screenshot(HWND hwnd, const std::string& name)
    {
        const std::string path =
            (std::filesystem::temp_directory_path() / ("morvex_first_start_" + name + ".png")).string();
        ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(hwnd, path.c_str())) << path;
        m_shots.push_back(path);
    }

    std::optional<CTestMorvexApp> m_app{std::in_place};
    CWizardDriver m_driver;
    std::vector<std::string> m_shots;
};

TEST_F(FirstStartWizardTest, TheWizardComesBeforeTheFrameAndItsChoicesAreTheFramesAndTheNextStartSkipsIt)
{
    MakePersonalFileIn(m_dir, "Berg.pdb", "Berg");
    bool bFrameHidden = false;
    m_driver.Arm([&](HWND wizard) {
        CMorvexApp* pApp = GetMorvexApp();
        CMainFrame* pFrame = pApp != nullptr ? pApp->GetMorvexMainFrame() : nullptr;
        bFrameHidden = pFrame != nullptr && !pFrame->IsWindowVisible();
        // Step 1 runs by itself a moment after the wizard shows.
        Screenshot(wizard, "1_shown");
        user::AdvanceMessageClock(CDlgMAI_Initialization::kMigrationDelay);
        Pump();
        Screenshot(wizard, "2_language");
        ClickListRow(wizard, IDC_INIT_LANGUAGES, 0);
        ClickItem(wizard, IDC_INIT_NEXT);
        ClickListRow(wizard, IDC_INIT_WORKINGMODES, 2);
        Screenshot(wizard, "3_working_mode");
        ClickItem(wizard, IDC_INIT_NEXT);
    });

    ASSERT_TRUE(m_app->InitInstance()) << InfoTexts();
    EXPECT_EQ(m_driver.wizardsSeen, 1);
    EXPECT_TRUE(bFrameHidden) << "the frame showed before the wizard";
    CMainFrame* pFrame = m_app->GetMorvexMainFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    // The race mode's menus.
    EXPECT_EQ(CurrentWorkingMode, WORKINGMODE_RACE);
    EXPECT_EQ(pFrame->GetCurrentMenuId(), static_cast<UINT>(IDR_MAIN_RACE));
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("WorkingMode"), "WORKINGMODE_OFW_RACE");
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("NewInstallation"), 0);
    EXPECT_EQ(g_pMPA_LanguagesSet->GetActiveLanguage(), "LANG_ENGLISH");
    ASSERT_NE(g_pMPE_FLsSet, nullptr);
    EXPECT_EQ(g_pMPE_FLsSet->OpenSql("SELECT * FROM [FLs] WHERE FileName = 'Berg.pdb'"), 1);
    g_pMPE_FLsSet->Close();
    pFrame->UpdateWindow();
    Pump();
    Screenshot(pFrame->GetSafeHwnd(), "4_frame");

    // A normal exit, then the next start: no wizard, the same mode.
    m_app->m_pMainWnd->SendMessage(WM_CLOSE);
    ShutDown();
    // Started again from the working directory, as the run command does.
    ASSERT_EQ(::chdir(m_dir.c_str()), 0);
    m_app.emplace();
    AfxSetUiServices(&m_ui);
    m_driver.Arm([](HWND wizard) { ::EndDialog(wizard, IDCANCEL); });
    ASSERT_TRUE(m_app->InitInstance()) << InfoTexts();
    Pump();
    EXPECT_EQ(m_driver.wizardsSeen, 1);
    ASSERT_NE(m_app->GetMorvexMainFrame(), nullptr);
    EXPECT_TRUE(m_app->GetMorvexMainFrame()->IsWindowVisible());
    EXPECT_EQ(m_app->GetMorvexMainFrame()->GetCurrentMenuId(), static_cast<UINT>(IDR_MAIN_RACE));
}

}  // namespace

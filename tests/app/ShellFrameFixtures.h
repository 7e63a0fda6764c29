#pragma once
// The frames the shell's window tests run in: a plain docking frame as
// the application's main window, and the real main frame made as
// InitInstance makes it over the staged installation.

#include "app/CMainFrame.h"
#include "config/CMOMVX_WorkingModes.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/BroadcastUpdate.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/UiServices.h"
#include "platform/devices/DeviceNotification.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/Menus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "tests/db/FileCheckFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace shelltest {

inline void Pump()
{
    user::PumpMessagesUntilIdle();
}

// Moves the manual clock on, so that due timers fire.
inline void Advance(DWORD ms)
{
    user::AdvanceMessageClock(ms);
    user::PumpMessagesUntilIdle();
}

// A main window's end posts WM_QUIT; the next test's loops must not see it.
inline void DropQuit()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// Where a test writes its screenshot: a folder of its own under the temp
// directory (the process and the run's seed keep parallel runs apart).
inline std::string ScreenshotPath(const std::string& folder, const char* file)
{
    const auto dir = std::filesystem::temp_directory_path() /
                     (folder + "_" + std::to_string(::getpid()) + "_" +
                      std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    return (dir / file).string();
}

// Removes the shots of a passed test and the run's folders they leave empty.
inline void RemoveScreenshots(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        std::error_code error;
        std::filesystem::remove(path, error);
        const std::filesystem::path dir = std::filesystem::path(path).parent_path();
        if (std::filesystem::is_empty(dir, error))
            std::filesystem::remove(dir, error);
    }
}

// The ids of a menu's items in order: 0 a separator, -1 a pop-up.
inline std::vector<int> ItemIds(HMENU hMenu)
{
    std::vector<int> ids;
    const int n = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < n; ++i) {
        if (::GetSubMenu(hMenu, i) != nullptr)
            ids.push_back(-1);
        else
            ids.push_back(static_cast<int>(::GetMenuItemID(hMenu, i)));
    }
    return ids;
}

// Sub-menu n of a menu resource, as the resource has it.
inline std::vector<int> ResourceSubMenuIds(UINT nMenuId, int n)
{
    CMenu menu;
    if (!menu.LoadMenu(nMenuId))
        return {};
    CMenu* pSub = menu.GetSubMenu(n);
    return pSub != nullptr ? ItemIds(pSub->GetSafeHmenu()) : std::vector<int>{};
}

// Input, clock and working mode are the process's: each test starts them
// fresh and hands them back, with no window or temporary CWnd left over.
class WindowState {
public:
    void Begin()
    {
        user::ResetInputState();
        user::SetManualMessageClock(true);
        m_nPreviousMode = CurrentWorkingMode;
    }
    void End()
    {
        user::DestroyAllWindows();
        Pump();
        DropQuit();
        AfxDeleteTempMaps();
        CurrentWorkingMode = m_nPreviousMode;
        user::SetManualMessageClock(false);
        user::ResetInputState();
    }

private:
    int m_nPreviousMode = 0;
};

}  // namespace shelltest

// The main frame with a hook into its menu loops: each time a loop goes
// idle the next step runs (a step must make the loop go on or end it). It
// counts the captions it was told to draw inactive.
class CSteppedMainFrame : public CMainFrame {
public:
    std::vector<std::function<void()>> steps;
    std::size_t nextStep = 0;
    int nDeactivations = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ENTERIDLE && nextStep < steps.size())
            steps[nextStep++]();
        if (message == WM_NCACTIVATE && wParam == FALSE)
            ++nDeactivations;
        return CMainFrame::WindowProc(message, wParam, lParam);
    }
};

// Hears the broadcast as an open program dialog does: the codes, and the
// first two values (a device travels in the second).
class CRecordingReceiver : public CBroadcastReceiver {
public:
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR, INT_PTR, INT_PTR) override
    {
        codes.push_back(nCode);
        values1.push_back(nValue1);
        values2.push_back(nValue2);
    }
    void Clear()
    {
        codes.clear();
        values1.clear();
        values2.clear();
    }

    std::vector<int> codes;
    std::vector<INT_PTR> values1;
    std::vector<INT_PTR> values2;
};

// A plain frame that docks on every side, as the application's main
// window, in working mode 2 and with the boxes recorded.
class DockingFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        m_state.Begin();
        previousUi_ = &AfxGetUiServices();
        AfxSetUiServices(&ui_);
        app_ = std::make_unique<CWinApp>("Docking Frame Test");
        CurrentWorkingMode = 2;
    }
    void TearDown() override
    {
        m_state.End();
        app_.reset();
        AfxSetUiServices(previousUi_);
    }

    // The frame, shown and made the main window; it deletes itself with its window.
    bool MakeFrame(LPCTSTR lpszTitle, const CRect& rect)
    {
        frame_ = new CFrameWnd;
        if (!frame_->Create(nullptr, lpszTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect))
            return false;
        frame_->EnableDocking(CBRS_ALIGN_ANY);
        app_->m_pMainWnd = frame_;
        return true;
    }

    static void Pump() { shelltest::Pump(); }

    std::unique_ptr<CWinApp> app_;
    CRecordingUiServices ui_;
    CUiServices* previousUi_ = nullptr;
    CFrameWnd* frame_ = nullptr;

private:
    shelltest::WindowState m_state;
};

// The staged installation with its system tables open (FileCheckTest) and
// the program's main frame, which a test makes when its own set-up is done.
// Only injected device notices reach it, not the machine's own.
class MainFrameTest : public FileCheckTest {
protected:
    void SetUp() override
    {
        FileCheckTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        m_state.Begin();
        devnotify::EnableUdevMonitor(FALSE);
    }
    void TearDown() override
    {
        DestroyMainFrame();
        m_state.End();
        devnotify::EnableUdevMonitor(TRUE);
        FileCheckTest::TearDown();
    }

    // As InitInstance makes it; pFrame may be a derived frame. The frame
    // deletes itself with its window.
    bool MakeMainFrame(CMainFrame* pFrame = nullptr)
    {
        m_pFrame = pFrame != nullptr ? pFrame : new CMainFrame;
        const BOOL bLoaded = m_pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE);
        m_hFrame = m_pFrame->GetSafeHwnd();
        return bLoaded != FALSE;
    }
    // Before a test's own globals go back: the frame's end still uses them.
    // A test may have closed the frame already.
    void DestroyMainFrame()
    {
        if (m_hFrame != nullptr && ::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        m_hFrame = nullptr;
        m_pFrame = nullptr;
        Pump();
        shelltest::DropQuit();
    }

    static void Pump() { shelltest::Pump(); }
    static void Advance(DWORD ms) { shelltest::Advance(ms); }

    CMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;

private:
    shelltest::WindowState m_state;
};

// The main frame as the application's main window, shown maximised after
// a completed start-up in the working mode m_pszStartMode names.
class ShownMainFrameTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        // The application first: it installs the window boxes, which the
        // fixture then replaces by recorded ones.
        m_app = std::make_unique<CWinApp>("MorvexFrameTest");
        MainFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(g_pMPA_ParametersSet, nullptr);
        ASSERT_TRUE(MakeMainFrame(NewFrame()));
        m_app->m_pMainWnd = m_pFrame;
        SetMode(m_pszStartMode);
        m_pFrame->ShowWindow(SW_SHOWMAXIMIZED);
        m_pFrame->SetStartupComplete(TRUE);
        Pump();
    }
    void TearDown() override
    {
        MainFrameTest::TearDown();
        m_app.reset();
    }

    virtual CMainFrame* NewFrame() { return new CMainFrame; }

    void SetMode(const char* key)
    {
        ASSERT_TRUE(g_pMPA_ParametersSet->SetParameter("WorkingMode", key));
        CMOMVX_WorkingModes::ApplyWorkingMode(FALSE, TRUE);
        Pump();
    }

    const char* m_pszStartMode = "WORKINGMODE_OFW_SCIENTIFIC";
    std::unique_ptr<CWinApp> m_app;
};

// The same with its menu loops stepped.
class SteppedMainFrameTest : public ShownMainFrameTest {
protected:
    CMainFrame* NewFrame() override
    {
        m_pStepped = new CSteppedMainFrame;
        return m_pStepped;
    }

    CSteppedMainFrame* m_pStepped = nullptr;
};

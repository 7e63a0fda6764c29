/*
 * Runs an application object through start-up, message loop and exit, with each case steering
 * InitInstance and the idle work through callbacks. Idle passes send an update message to a main
 * window and a bar, and the bar asks the main window for the state of one command. Both windows
 * also record keys, which shows who filters them and who receives them. Further cases cover the
 * message box, the stored profile and the visual managers. Windows, input state, message clock and
 * hooks belong to the whole process, so the fixture resets them around every case.
 */
#include "platform/afx/CWinApp.h"

#include "platform/afx/AfxVisualManager.h"
#include "platform/afx/CWnd.h"
#include "platform/base/KernelObject.h"
#include "platform/base/Profile.h"
#include "platform/base/Registry.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/CWindowUiServices.h"
#include "platform/user/Input.h"
#include "platform/user/MessageBox.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"

#include "tests/platform/base/TempConfigHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr UINT ID_TEST_COMMAND = 32801;

// A main window whose update handler greys one command, and which sees
// keys before its children.
class CMainTestWnd : public CWnd {
public:
    int idleUpdates = 0;
    // Starts out disabled, so the first idle pass must report FALSE; a case changes it later to
    // see the answer follow.
    BOOL enableCommand = FALSE;
    std::vector<UINT> keysSeen;
    UINT keyToEat = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN) {
            // Recorded before the test for keyToEat, so an eaten key still shows here while the
            // focused window gets nothing.
            keysSeen.push_back(static_cast<UINT>(pMsg->wParam));
            if (pMsg->wParam == keyToEat)
                return TRUE;
        }
        return CWnd::PreTranslateMessage(pMsg);
    }

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        ++idleUpdates;
        return 0;
    }
    afx_msg void OnUpdateTestCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(enableCommand); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainTestWnd, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMainTestWnd::OnIdleUpdateCmdUI)
    ON_UPDATE_COMMAND_UI(ID_TEST_COMMAND, &CMainTestWnd::OnUpdateTestCommand)
END_MESSAGE_MAP()

// Stands for a tool bar: at idle time it asks its parent for the state of
// its command, as bars do.
class CBarTestWnd : public CWnd {
public:
    std::vector<BOOL> enabledAtIdle;
    std::vector<UINT> keysReceived;
    std::function<void()> afterIdle;

protected:
    // Stores the answer before calling afterIdle, so a callback that ends the loop still leaves
    // this pass on record.
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
    {
        CTestCmdUI state;
        state.m_nID = ID_TEST_COMMAND;
        state.m_pOther = this;
        // Routes the question to the parent's update handler, which sets m_bEnabled through
        // Enable. The WPARAM says whether a command without a handler is to be disabled.
        state.DoUpdate(GetParent(), static_cast<BOOL>(wParam));
        enabledAtIdle.push_back(state.m_bEnabled);
        if (afterIdle)
            afterIdle();
        return 0;
    }
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT) { keysReceived.push_back(nChar); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarTestWnd, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CBarTestWnd::OnIdleUpdateCmdUI)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

// An application whose start-up is a function of the test.
class CTestApp : public CWinApp {
public:
    explicit CTestApp(LPCTSTR lpszName = "Test App") : CWinApp(lpszName) {}

    std::function<BOOL(CTestApp&)> initInstance;
    int exitInstanceCalls = 0;

    // With no callback set, start-up succeeds and makes no windows.
    BOOL InitInstance() override { return initInstance ? initInstance(*this) : TRUE; }
    // A loop whose test forgot to end it (or whose quit never came) ends
    // with 99 when idle work runs out, rather than waiting for ever.
    BOOL OnIdle(LONG lCount) override
    {
        // The base does the real idle work and says whether it wants another pass. The quit is
        // posted only after it wants none, so the updates have run by then.
        BOOL bMore = CWinApp::OnIdle(lCount);
        if (!bMore && endWhenIdleRunsOut)
            PostQuitMessage(99);
        return bMore;
    }
    // Switched off where a case calls OnIdle directly, since the posted quit would otherwise be
    // left in the queue.
    bool endWhenIdleRunsOut = true;
    int ExitInstance() override
    {
        ++exitInstanceCalls;
        return CWinApp::ExitInstance();
    }

    // The main window and its bar, shown.
    BOOL MakeWindows(CMainTestWnd& main, CBarTestWnd& bar)
    {
        // The bar needs the main window as its parent, so || makes the order matter: when the
        // first creation fails the second is not tried. m_pMainWnd is set only once both exist.
        if (!main.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                           nullptr) ||
            !bar.Create(nullptr, "Bar", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 30), &main, 100))
            return FALSE;
        m_pMainWnd = &main;
        return TRUE;
    }
};

class CWinAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        // Under the manual clock, time moves only when a test moves it, so timers do not depend on
        // how fast the machine is.
        user::SetManualMessageClock(true);
    }
    void TearDown() override
    {
        // The hook may hold references to a finished test's locals, so it goes before anything
        // else can show a window. The pump then drains what destroying the windows left queued.
        user::SetMessageWindowShownHook(nullptr);
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        AfxDeleteTempMaps();
        user::SetManualMessageClock(false);
        user::ResetInputState();
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it spans the whole
    // case.
    TempConfigHome config_;
};

TEST_F(CWinAppTest, RunEndsWithTheQuitCodeThroughExitInstance)
{
    {
        // The scope ends this application before the next one is made.
        CTestApp app;
        app.initInstance = [](CTestApp&) {
            // Posted during start-up, so the loop ends as soon as it looks for a message, and the
            // code 7 comes back as the result.
            PostQuitMessage(7);
            return TRUE;
        };
        EXPECT_EQ(AfxRunApplication(app), 7);
        EXPECT_EQ(app.exitInstanceCalls, 1);
    }
    // A refused start-up never reaches the loop (the posted message stays).
    CTestApp refused("Refused");
    refused.initInstance = [](CTestApp&) {
        // Serves as a probe: a running loop would have removed this message, so finding it
        // afterwards shows that the loop was not entered.
        PostThreadMessage(GetCurrentThreadId(), WM_USER + 5, 0, 0);
        return FALSE;
    };
    EXPECT_EQ(AfxRunApplication(refused), 0);
    EXPECT_EQ(refused.exitInstanceCalls, 1);
    MSG msg{};
    EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE));
}

TEST_F(CWinAppTest, IdleTimeUpdatesTheCommandsOfTheMainWindowAndItsDescendants)
{
    CTestApp app;
    CMainTestWnd main;
    CBarTestWnd bar;
    app.initInstance = [&](CTestApp& self) { return self.MakeWindows(main, bar); };
    // The first idle pass ends the loop.
    bar.afterIdle = [] { PostQuitMessage(3); };
    EXPECT_EQ(AfxRunApplication(app), 3);
    EXPECT_EQ(main.idleUpdates, 1);
    ASSERT_EQ(bar.enabledAtIdle.size(), 1u);
    EXPECT_FALSE(bar.enabledAtIdle[0]);

    // A message restarts idle work; the handler's answer changes with it.
    main.enableCommand = TRUE;
    int passes = 0;
    bar.afterIdle = [&] {
        // The first pass posts a message, which wakes the loop for a second pass, and that one
        // quits. With the pass from the earlier run this makes three in all.
        if (++passes == 2)
            PostQuitMessage(0);
        else
            main.PostMessage(WM_USER + 1);
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(main.idleUpdates, 3);
    ASSERT_EQ(bar.enabledAtIdle.size(), 3u);
    EXPECT_TRUE(bar.enabledAtIdle[2]);

    // A hidden main window is not updated; the second pass asks for no more.
    main.ShowWindow(SW_HIDE);
    app.endWhenIdleRunsOut = false;
    // Called directly, without a loop: count 0 does the update pass and asks for another turn,
    // count 1 has nothing further. The total stays at 3 because the window is hidden.
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_FALSE(app.OnIdle(1));
    EXPECT_EQ(main.idleUpdates, 3);
}

TEST_F(CWinAppTest, TheLoopsWalkPreTranslateMessageFromTheFocusUpToTheMainWindow)
{
    CTestApp app;
    CMainTestWnd main;
    CBarTestWnd bar;
    main.keyToEat = VK_F5;
    app.initInstance = [&](CTestApp& self) {
        if (!self.MakeWindows(main, bar))
            return FALSE;
        // The focus decides where keys are aimed. Both go to the bar, yet the main window's filter
        // sees them first.
        bar.SetFocus();
        CHeadlessDisplay::PressKey(VK_F5);
        CHeadlessDisplay::PressKey(VK_F6);
        return TRUE;
    };
    // Idle comes once the keys are handled (a quit would come before input).
    bar.afterIdle = [] { PostQuitMessage(0); };
    EXPECT_EQ(AfxRunApplication(app), 0);
    // F5 is eaten by the filter and F6 passes it, so the main window lists both and the bar only
    // F6.
    EXPECT_EQ(main.keysSeen, (std::vector<UINT>{VK_F5, VK_F6}));
    EXPECT_EQ(bar.keysReceived, (std::vector<UINT>{VK_F6}));

    // Modal loops walk it as well.
    main.keysSeen.clear();
    CHeadlessDisplay::PressKey(VK_F5);
    // Runs until the key reached the main window's filter or the bar.
    user::RunModalLoop(main.m_hWnd, [&] { return main.keysSeen.empty() && bar.keysReceived.size() == 1; });
    EXPECT_EQ(main.keysSeen, (std::vector<UINT>{VK_F5}));
    EXPECT_EQ(bar.keysReceived.size(), 1u);
}

TEST_F(CWinAppTest, TheApplicationObjectIsFoundAndItsServicesGoWithIt)
{
    EXPECT_EQ(AfxGetApp(), nullptr);
    {
        CTestApp app("Boxed App");
        CMainTestWnd main;
        CBarTestWnd bar;
        // No loop runs here: creating the application object and setting its main window are
        // enough for the global lookups.
        ASSERT_TRUE(app.MakeWindows(main, bar));
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_EQ(AfxGetMainWnd(), &main);
        EXPECT_STREQ(AfxGetAppName(), "Boxed App");
        EXPECT_NE(user::GetPreTranslateHook(), nullptr);

        // A real message box, captioned with the application's name.
        CString caption;
        // Called once the box is up. The Escape queued here ends the box's own loop, without which
        // AfxMessageBox would not return.
        user::SetMessageWindowShownHook([&](HWND box) {
            CWnd::FromHandle(box)->GetWindowText(caption);
            CHeadlessDisplay::PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(AfxMessageBox("Leave?", MB_OKCANCEL), IDCANCEL);
        EXPECT_EQ(caption, CString("Boxed App"));
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(user::GetPreTranslateHook(), nullptr);
    // With the application gone, the services used in its absence are back in place.
    EXPECT_NE(dynamic_cast<CRecordingUiServices*>(&AfxGetUiServices()), nullptr);
}

TEST_F(CWinAppTest, ProfileCallsRoundTripUnderTheRegistryKey)
{
    {
        CTestApp app("Profile App");
        app.SetRegistryKey("Test Company");
        EXPECT_STREQ(app.m_pszRegistryKey, "Test Company");
        EXPECT_STREQ(app.m_pszProfileName, "Profile App");

        EXPECT_TRUE(app.WriteProfileInt("Settings", "Count", -12));
        EXPECT_TRUE(app.WriteProfileString("Settings", "Name", "Zoë"));
        // The zero in first place and the 255 show that the length is used and not a terminator.
        BYTE bytes[] = {0, 1, 2, 255};
        EXPECT_TRUE(app.WriteProfileBinary("Settings", "Blob", bytes, sizeof bytes));

        // The call returns an unsigned value, so -12 has to be cast back before it is compared.
        EXPECT_EQ(static_cast<int>(app.GetProfileInt("Settings", "Count", 5)), -12);
        EXPECT_EQ(app.GetProfileInt("Settings", "Missing", 5), 5u);
        EXPECT_EQ(app.GetProfileString("Settings", "Name"), CString("Zoë"));
        EXPECT_EQ(app.GetProfileString("Settings", "Missing", "dflt"), CString("dflt"));
        // The call allocates the buffer and the caller owns it, hence the delete[] below.
        LPBYTE data = nullptr;
        UINT size = 0;
        ASSERT_TRUE(app.GetProfileBinary("Settings", "Blob", &data, &size));
        EXPECT_EQ(std::vector<BYTE>(data, data + size), std::vector<BYTE>(bytes, bytes + sizeof bytes));
        delete[] data;
    }
    // Stored in the settings file under the company and the application.
    AfxRegistryReload();
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Test Company\\Profile App\\Settings", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    DWORD value = 0;
    DWORD size = sizeof value;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Count", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    // The number is stored as an unsigned 32-bit value: -12 is 4294967284 there, and the cast
    // restores the sign.
    EXPECT_EQ(static_cast<int>(value), -12);
    RegCloseKey(key);
    // The application gone, the profile is the program's default again.
    EXPECT_EQ(AfxGetRegistryKey(), CString("Morvex"));
}

TEST_F(CWinAppTest, StartUpCallsOfTheLibrariesAndTheLookSucceed)
{
    EXPECT_TRUE(AfxOleInit());
    AfxEnableControlContainer();
    INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    EXPECT_TRUE(InitCommonControlsEx(&icc));

    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerVS2005));
    EXPECT_TRUE(CMFCVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CMFCVisualManagerVS2005)));
    // Not a manager: refused, the choice stays.
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CWnd));
    EXPECT_EQ(CMFCVisualManager::GetDefaultManager(), RUNTIME_CLASS(CMFCVisualManagerVS2005));
    EXPECT_TRUE(CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_Silver));
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetStyle(), CMFCVisualManagerOffice2007::Office2007_Silver);
    // The default class and the instance are shared by the whole process, so both are cleared for
    // the cases that follow.
    CMFCVisualManager::SetDefaultManager(nullptr);
    CMFCVisualManager::DestroyInstance();
}

}  // namespace

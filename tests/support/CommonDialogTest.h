#pragma once
// Headless tests of the common dialogs: an application with recording
// services, an owner window, and a script that runs inside DoModal's loop
// once the dialog window is up.

#include "platform/afx/CWinApp.h"
#include "platform/afx/CWnd.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

inline constexpr UINT WM_RUN_DIALOG_SCRIPT = WM_APP + 71;

// Runs the script it is given when the dialog it waits for has a window.
class CScriptOwner : public CWnd {
public:
    std::function<void()> script;
    const CWnd* waitFor = nullptr;
    int runs = 0;

    // Arms the script for the next DoModal of dialog.
    void RunInside(const CWnd& dialog, std::function<void()> fn)
    {
        waitFor = &dialog;
        script = std::move(fn);
        PostMessage(WM_RUN_DIALOG_SCRIPT);
    }

protected:
    // No message map: the header is shared by several test files.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_RUN_DIALOG_SCRIPT)
            return CWnd::WindowProc(message, wParam, lParam);
        if (!script)
            return 0;
        if (waitFor != nullptr && (waitFor->m_hWnd == nullptr || !::IsWindowVisible(waitFor->m_hWnd))) {
            PostMessage(WM_RUN_DIALOG_SCRIPT);
            return 0;
        }
        auto run = std::move(script);
        script = nullptr;
        ++runs;
        run();
        return 0;
    }
};

class CommonDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        user::SetManualMessageClock(true);
        previousUi_ = &AfxGetUiServices();
        app_ = std::make_unique<CWinApp>("Common Dialog Test");
        AfxSetUiServices(&ui_);
        ASSERT_TRUE(owner_.CreateEx(0, nullptr, "Owner", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                    CRect(40, 40, 900, 700), nullptr, 0));
        owner_.SetActiveWindow();
        Pump();
    }
    void TearDown() override
    {
        user::DestroyAllWindows();
        Pump();
        AfxDeleteTempMaps();
        app_.reset();
        AfxSetUiServices(previousUi_);
        user::SetManualMessageClock(false);
        user::ResetInputState();
    }

    static void Pump() { user::PumpMessagesUntilIdle(); }

    // The centre of a dialog control on the screen.
    static POINT CentreOf(HWND dialog, int id)
    {
        RECT r{};
        ::GetWindowRect(::GetDlgItem(dialog, id), &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static void Click(HWND dialog, int id)
    {
        CHeadlessDisplay::ClickAt(CentreOf(dialog, id));
        Pump();
    }
    static void ClickAt(POINT screen)
    {
        CHeadlessDisplay::ClickAt(screen);
        Pump();
    }
    static CString Text(HWND dialog, int id)
    {
        char text[256] = {};
        ::GetDlgItemText(dialog, id, text, sizeof(text));
        return text;
    }
    static void Screenshot(HWND hwnd, const char* name)
    {
        const std::string path = ::testing::TempDir() + name;
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hwnd, path.c_str())) << path;
    }
    std::vector<CString> Messages() const
    {
        std::vector<CString> texts;
        for (const auto& call : ui_.CallsOf(CRecordingUiServices::Kind::MessageBox))
            texts.push_back(call.text);
        return texts;
    }

    std::unique_ptr<CWinApp> app_;
    CRecordingUiServices ui_;
    CUiServices* previousUi_ = nullptr;
    CScriptOwner owner_;
};

}  // namespace testsupport

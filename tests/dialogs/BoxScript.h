#pragma once
// The program's boxes run for real inside a test: a window that runs a
// script from inside a box's modal loop once the box is in front, the
// keys and clicks a script uses, and the program's services with the
// system-style boxes recorded instead of shown.

#include "dialogs/messages/CMorvexUiServices.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/CWnd.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/DialogManager.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace boxtest {

constexpr UINT WM_RUN_BOX_SCRIPT = WM_APP + 23;
constexpr UINT WM_CHECK_BOX_ENDED = WM_APP + 24;

inline void Pump()
{
    user::PumpMessagesUntilIdle();
}

inline void Press(int vk)
{
    CHeadlessDisplay::PressKey(vk);
    Pump();
}

inline CString WindowText(HWND hwnd)
{
    char text[512] = {};
    ::GetWindowText(hwnd, text, sizeof(text));
    return text;
}

inline CString ItemText(HWND box, int id)
{
    return WindowText(::GetDlgItem(box, id));
}

inline bool IsShown(HWND box, int id)
{
    return ::IsWindowVisible(::GetDlgItem(box, id)) != FALSE;
}

inline void Click(HWND box, int id)
{
    RECT r{};
    ::GetWindowRect(::GetDlgItem(box, id), &r);
    CHeadlessDisplay::ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    Pump();
}

// Runs a script once the box with the caption is the active window, from
// inside the box's modal loop.
class CBoxScript : public CWnd {
public:
    void Arm(const char* caption, std::function<void(HWND)> fn)
    {
        m_caption = caption;
        m_script = std::move(fn);
        m_tries = 0;
        ++m_generation;
        PostMessage(WM_RUN_BOX_SCRIPT);
    }
    int runs = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CHECK_BOX_ENDED) {
            // Still open after its script: end it, so the test fails instead of waiting.
            const HWND box = reinterpret_cast<HWND>(lParam);
            if (static_cast<int>(wParam) == m_generation && ::IsWindow(box)) {
                ADD_FAILURE() << "the box \"" << m_caption << "\" stayed open";
                ::EndDialog(box, -2);
            }
            return 0;
        }
        if (message != WM_RUN_BOX_SCRIPT)
            return CWnd::WindowProc(message, wParam, lParam);
        if (!m_script)
            return 0;
        const HWND box = ::GetActiveWindow();
        if (box == nullptr || !::IsWindowVisible(box) || WindowText(box) != m_caption) {
            // Bounded: a box that never comes up must not keep the queue
            // busy, and a wrong window in front is closed, not waited on.
            if (++m_tries < 100) {
                PostMessage(WM_RUN_BOX_SCRIPT);
            } else {
                ADD_FAILURE() << "no box \"" << m_caption << "\" came up";
                m_script = nullptr;
                if (box != nullptr && box != m_hWnd)
                    ::PostMessage(box, WM_CLOSE, 0, 0);
            }
            return 0;
        }
        auto run = std::move(m_script);
        m_script = nullptr;
        ++runs;
        run(box);
        PostMessage(WM_CHECK_BOX_ENDED, static_cast<WPARAM>(m_generation), reinterpret_cast<LPARAM>(box));
        return 0;
    }

private:
    CString m_caption;
    std::function<void(HWND)> m_script;
    int m_tries = 0;
    int m_generation = 0;
};

// The program's boxes for real; a system-style box (a database error, say)
// is recorded instead, so that a failure cannot leave a test waiting.
class CBoxServices : public CMorvexUiServices {
public:
    explicit CBoxServices(CRecordingUiServices& recorder) : m_recorder(recorder) {}
    int MessageBox(const CString& text, const CString& caption, UINT type) override
    {
        return m_recorder.MessageBox(text, caption, type);
    }

private:
    CRecordingUiServices& m_recorder;
};

// The stage of a box test, for a fixture to inherit beside its own base:
// the application (its pre-translation reaches modeless boxes), a manual
// message clock, and an owner window in front that can run box scripts.
class CBoxStage {
protected:
    void OpenStage(const CRect& rcOwner)
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        user::SetManualMessageClock(true);
        m_app = std::make_unique<CWinApp>("Morvex");
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "Owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, rcOwner, nullptr, 0));
        m_owner.SetActiveWindow();
        Pump();
    }
    void CloseStage()
    {
        user::DestroyAllWindows();
        Pump();
        AfxDeleteTempMaps();
        m_app.reset();
        user::SetManualMessageClock(false);
        user::ResetInputState();
    }

    std::unique_ptr<CWinApp> m_app;
    CBoxScript m_owner;
};

}  // namespace boxtest

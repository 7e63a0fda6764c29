#pragma once
// Acts on a modal dialog that the code under test opens itself (one the
// test cannot script): the driver waits, from inside the dialog's own
// loop, until a window with the caption is the active one and runs the
// test's function on it.

#include "platform/afx/CWnd.h"
#include "platform/user/DialogManager.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace testsupport {

// Acts on the modal dialog with the caption once it is the active window,
// from inside its loop; bounded, so a dialog that never comes fails.
class CModalDriver : public CWnd {
public:
    static constexpr UINT kTry = WM_APP + 0x3A3;
    static constexpr UINT kCheck = WM_APP + 0x3A4;

    void Arm(const char* caption, std::function<void(HWND)> fn)
    {
        m_caption = caption;
        m_fn = std::move(fn);
        m_tries = 0;
        PostMessage(kTry);
    }
    bool Ran() const { return !m_fn; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kCheck) {
            const HWND hDialog = reinterpret_cast<HWND>(lParam);
            if (::IsWindow(hDialog)) {
                ADD_FAILURE() << "the dialog \"" << m_caption << "\" stayed open";
                ::EndDialog(hDialog, -2);
            }
            return 0;
        }
        if (message != kTry)
            return CWnd::WindowProc(message, wParam, lParam);
        if (!m_fn)
            return 0;
        const HWND active = ::GetActiveWindow();
        char text[256] = {};
        if (active != nullptr)
            ::GetWindowText(active, text, sizeof text);
        if (active == nullptr || !::IsWindowVisible(active) || m_caption != text) {
            if (++m_tries < 200)
                PostMessage(kTry);
            else
                ADD_FAILURE() << "no dialog \"" << m_caption << "\" came up";
            return 0;
        }
        auto fn = std::move(m_fn);
        m_fn = nullptr;
        fn(active);
        // Still there when the check comes: its loop did not end. It is
        // ended, so that the test fails instead of waiting.
        PostMessage(kCheck, 0, reinterpret_cast<LPARAM>(active));
        return 0;
    }

private:
    std::string m_caption;
    std::function<void(HWND)> m_fn;
    int m_tries = 0;
};

}  // namespace testsupport

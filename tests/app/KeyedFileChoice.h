#pragma once
// The open-file dialog answered by keys, as a user answers it.

#include "platform/afx/CFileDialog.h"
#include "platform/afx/CWnd.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <functional>

// Answers the open-file dialog by keys once it is the active window: types
// the name into the focused name box, then presses Enter. A timer of the
// dialog's modal loop runs it (timers come after the keys that opened the
// dialog); a dialog that never shows is given up rather than waited for.
class CKeyedFileChoice : public CWnd {
public:
    void Arm(const CString& strName, std::function<void()> whenTyped)
    {
        m_strName = strName;
        m_whenTyped = std::move(whenTyped);
        m_nStage = 0;
        m_nTicks = 0;
        SetTimer(1, 10, nullptr);
    }

    CString title;
    bool nameBoxFocused = false;
    bool typedInBox = false;
    bool done = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_TIMER || wParam != 1)
            return CWnd::WindowProc(message, wParam, lParam);
        const HWND hDialog = ::GetActiveWindow();
        char text[256] = {};
        if (hDialog != nullptr)
            ::GetWindowText(hDialog, text, sizeof(text));
        const bool bShown = CString(text) == "Open personal file";
        if (++m_nTicks > 1000) {
            KillTimer(1);
            if (bShown)
                ::SendMessage(hDialog, WM_COMMAND, IDCANCEL, 0);
            return 0;
        }
        if (!bShown)
            return 0;
        const HWND hName = ::GetDlgItem(hDialog, AFX_IDC_FILE_NAME);
        if (m_nStage == 0) {
            title = text;
            nameBoxFocused = ::GetFocus() == hName;
            CHeadlessDisplay::TypeText(m_strName);
            m_nStage = 1;
            return 0;
        }
        char typed[512] = {};
        ::GetWindowText(hName, typed, sizeof(typed));
        if (CString(typed) != m_strName)
            return 0;
        typedInBox = true;
        KillTimer(1);
        if (m_whenTyped)
            m_whenTyped();
        CHeadlessDisplay::PressKey(VK_RETURN);
        done = true;
        return 0;
    }

private:
    CString m_strName;
    std::function<void()> m_whenTyped;
    int m_nStage = 0;
    int m_nTicks = 0;
};

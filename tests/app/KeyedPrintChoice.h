#pragma once
// The print dialog and the save dialog after it answered by keys, as a
// user answers them.

#include "platform/afx/AfxRes.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CPrintDialog.h"
#include "platform/afx/CWnd.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

// The print dialog and then the save dialog answered by keys once each is
// the active window: End or Home in the printer list and Enter; the name
// typed and Enter. A dialog that never shows is given up.
class CKeyedPrintChoice : public CWnd {
public:
    // An output of kProposed takes the name the save dialog proposes.
    static inline const CString kProposed = "<proposed>";
    void Arm(UINT nPrinterKey, const CString& strOutput)
    {
        m_nPrinterKey = nPrinterKey;
        m_strOutput = strOutput;
        printer.Empty();
        proposedName.Empty();
        proposedFolder.Empty();
        saved = false;
        m_nStage = 0;
        m_nTicks = 0;
        SetTimer(1, 10, nullptr);
    }

    CString printer;
    CString proposedName;
    CString proposedFolder;
    bool saved = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_TIMER || wParam != 1)
            return CWnd::WindowProc(message, wParam, lParam);
        if (++m_nTicks > 2000) {
            KillTimer(1);
            return 0;
        }
        const HWND hDialog = ::GetActiveWindow();
        char text[256] = {};
        if (hDialog != nullptr)
            ::GetWindowText(hDialog, text, sizeof(text));
        const CString title = text;
        if (m_nStage == 0 && title == "Print") {
            const HWND hPrinters = ::GetDlgItem(hDialog, CPrintDialog::IDC_PRINTER);
            if (::GetFocus() != hPrinters)
                ::SetFocus(hPrinters);
            CHeadlessDisplay::PressKey(m_nPrinterKey);
            char name[128] = {};
            ::GetWindowText(hPrinters, name, sizeof(name));
            printer = name;
            CHeadlessDisplay::PressKey(VK_RETURN);
            m_nStage = m_strOutput.IsEmpty() ? 3 : 1;
            if (m_nStage == 3)
                KillTimer(1);
        } else if (m_nStage == 1 && title == "Save As" && m_strOutput == kProposed) {
            char name[512] = {};
            ::GetWindowText(::GetDlgItem(hDialog, AFX_IDC_FILE_NAME), name, sizeof(name));
            proposedName = name;
            const HWND hLookIn = ::GetDlgItem(hDialog, AFX_IDC_FILE_LOOKIN);
            const int nShown = static_cast<int>(::SendMessage(hLookIn, CB_GETCURSEL, 0, 0));
            char folder[512] = {};
            if (nShown >= 0)
                ::SendMessage(hLookIn, CB_GETLBTEXT, static_cast<WPARAM>(nShown), reinterpret_cast<LPARAM>(folder));
            proposedFolder = folder;
            KillTimer(1);
            // Nothing proposed: nothing to save under.
            saved = !proposedName.IsEmpty();
            CHeadlessDisplay::PressKey(saved ? VK_RETURN : VK_ESCAPE);
        } else if (m_nStage == 1 && title == "Save As") {
            CHeadlessDisplay::TypeText(m_strOutput);
            m_nStage = 2;
        } else if (m_nStage == 2 && title == "Save As") {
            char typed[512] = {};
            ::GetWindowText(::GetDlgItem(hDialog, AFX_IDC_FILE_NAME), typed, sizeof(typed));
            if (CString(typed) != m_strOutput)
                return 0;
            KillTimer(1);
            saved = true;
            CHeadlessDisplay::PressKey(VK_RETURN);
        }
        return 0;
    }

private:
    UINT m_nPrinterKey = VK_END;
    CString m_strOutput;
    int m_nStage = 0;
    int m_nTicks = 0;
};

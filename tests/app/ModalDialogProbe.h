#pragma once
// Acts on a modal dialog of the type once its loop runs: posted before the
// command that opens the dialog, it looks again until the dialog is the
// active window, runs the probe and ends the dialog: with Cancel, or with
// the command endCommand as its button sends it.

#include "platform/afx/CWnd.h"
#include "platform/user/Windows.h"

#include <functional>

namespace testsupport {

template <class TDialog>
class CModalDialogProbe : public CWnd {
public:
    static constexpr UINT kProbe = WM_APP + 0x3A7;
    std::function<void(TDialog&)> probe;
    bool bRan = false;
    UINT endCommand = 0;

    bool Create() { return CreateEx(0, nullptr, "Probe", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0) != FALSE; }
    void Arm() { PostMessage(kProbe); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kProbe)
            return CWnd::WindowProc(message, wParam, lParam);
        auto* pDialog = dynamic_cast<TDialog*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        if (pDialog == nullptr) {
            if (++m_nTries < 100000)
                PostMessage(kProbe);
            return 0;
        }
        bRan = true;
        probe(*pDialog);
        if (endCommand != 0)
            pDialog->SendMessage(WM_COMMAND, endCommand);
        else
            pDialog->EndDialog(IDCANCEL);
        return 0;
    }

private:
    int m_nTries = 0;
};

}  // namespace testsupport

#pragma once
// A dialog class that runs a test's script from inside its own message
// loop, once, right after it was initialised: the way to act on a modal
// dialog while DoModal runs.

#include "platform/user/Windows.h"

#include <functional>
#include <utility>

namespace testsupport {

template <class TDialog>
class CScriptedDialog : public TDialog {
public:
    using TDialog::TDialog;

    std::function<void(CScriptedDialog&)> script;

protected:
    static constexpr UINT kRunScript = WM_APP + 0x3A1;

    BOOL OnInitDialog() override
    {
        const BOOL bResult = TDialog::OnInitDialog();
        this->PostMessage(kRunScript);
        return bResult;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kRunScript)
            return TDialog::WindowProc(message, wParam, lParam);
        auto run = std::move(script);
        script = nullptr;
        if (run)
            run(*this);
        return 0;
    }
};

}  // namespace testsupport

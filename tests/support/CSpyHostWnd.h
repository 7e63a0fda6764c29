#pragma once
// A host, or a notification target, that keeps the control messages and
// focus moves that reach it, posted or sent, in arrival order. A scroll
// message keeps the position its wParam points at as it was when the
// message was handled, as a container reads it.

#include "controls/base/ControlMessages.h"
#include "platform/user/MessageQueue.h"
#include "tools/controlgallery/host/CControlHostWnd.h"

#include <vector>

namespace testsupport {

class CSpyHostWnd : public CControlHostWnd {
public:
    struct Logged {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool sent;
        float value = 0.0f;   // WM_CTRL_SCROLL_CHANGED: *wParam when handled
    };

    // The logged messages of one kind, in arrival order.
    std::vector<Logged> Of(UINT message) const
    {
        std::vector<Logged> out;
        for (const Logged& logged : log) {
            if (logged.message == message)
                out.push_back(logged);
        }
        return out;
    }

    std::vector<Logged> log;
    // Further messages to keep (WM_MOUSELEAVE, say).
    std::vector<UINT> extra;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const bool bControl = message >= WM_CTRL_MESSAGES_FIRST && message <= WM_CTRL_MESSAGES_LAST;
        bool bKeep = bControl || message == WM_NEXTDLGCTL;
        for (UINT further : extra)
            bKeep = bKeep || message == further;
        if (bKeep) {
            Logged logged{message, wParam, lParam, InSendMessage() != FALSE};
            if (message == WM_CTRL_SCROLL_CHANGED && wParam != 0)
                logged.value = *reinterpret_cast<const float*>(wParam);
            log.push_back(logged);
        }
        return CControlHostWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace testsupport

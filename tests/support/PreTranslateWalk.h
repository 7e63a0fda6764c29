#pragma once
// What the program's message loops do for the controls, while it lives:
// every queued message first walks the PreTranslateMessage tree from its
// window up (pop-ups relay the mouse there, hosts see every press).

#include "platform/afx/CWnd.h"
#include "platform/user/MessageQueue.h"

namespace testsupport {

class ScopedPreTranslateWalk {
public:
    ScopedPreTranslateWalk() : previous_(user::GetPreTranslateHook())
    {
        user::SetPreTranslateHook([](MSG* pMsg) { return CWnd::WalkPreTranslateTree(nullptr, pMsg) != FALSE; });
    }
    ~ScopedPreTranslateWalk() { user::SetPreTranslateHook(previous_); }
    ScopedPreTranslateWalk(const ScopedPreTranslateWalk&) = delete;
    ScopedPreTranslateWalk& operator=(const ScopedPreTranslateWalk&) = delete;

private:
    user::PreTranslateHook previous_;
};

}  // namespace testsupport

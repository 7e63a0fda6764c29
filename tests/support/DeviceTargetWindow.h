#pragma once
// What the device tests post to: a hidden top-level window whose procedure
// is the test's own, and a pump that waits for the worker threads' posts.

#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <chrono>
#include <set>
#include <string>
#include <thread>

namespace testsupport {

// The window class is registered on first use of its name.
inline HWND CreateTargetWindow(const char* lpszClassName, WNDPROC pfnProc)
{
    static std::set<std::string> registered;
    if (registered.insert(lpszClassName).second) {
        WNDCLASS wc{};
        wc.lpfnWndProc = pfnProc;
        wc.lpszClassName = lpszClassName;
        if (RegisterClass(&wc) == 0) {
            registered.erase(lpszClassName);
            return nullptr;
        }
    }
    return CreateWindowEx(0, lpszClassName, "target", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                          nullptr);
}

// Pumps messages (through pump) until the condition holds; FALSE after ten
// seconds.
template <typename Condition, typename Pump>
bool PumpUntil(Condition condition, Pump pump)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

template <typename Condition>
bool PumpUntil(Condition condition)
{
    return PumpUntil(condition, [] { user::PumpMessagesUntilIdle(); });
}

}  // namespace testsupport

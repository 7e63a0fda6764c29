/*
 * Links a window to its object through the creation parameter: the constructor passes this, and
 * Proc stores it in the window's user data and finds it there for later messages. A message is
 * logged first, then offered to the handler, and falls back to default handling if that declines.
 */
#pragma once
// A plain window for queue and timer tests: it logs the messages a test
// cares about (WM_USER and up, WM_TIMER, WM_PAINT, mouse moves) and lets the
// test answer them.

#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <functional>
#include <vector>

namespace testing_user {

class RecordingWindow {
public:
    // Answers a message: return true with *result set to handle it.
    using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;

    explicit RecordingWindow(DWORD style = WS_POPUP, HWND parent = nullptr)
    {
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = &RecordingWindow::Proc;
            wc.lpszClassName = kClassName;
            return RegisterClass(&wc) != 0;
        }();
        (void)registered;
        // Messages sent during this call reach Proc before hwnd_ is set, so code run from them
        // must use the handle it is given.
        hwnd_ = CreateWindowEx(0, kClassName, "recording", style, 10, 10, 120, 80, parent, nullptr, nullptr, this);
    }
    ~RecordingWindow()
    {
        // A test, or the destruction of the parent, may already have destroyed the window.
        if (IsWindow(hwnd_))
            DestroyWindow(hwnd_);
    }
    // The window keeps this object's address, so a copy would leave two owners of one handle.
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    HWND hwnd() const { return hwnd_; }

    std::vector<MSG> log;
    Handler handler;

    std::vector<UINT> Messages() const
    {
        std::vector<UINT> out;
        for (const MSG& m : log)
            out.push_back(m.message);
        return out;
    }

private:
    static constexpr const char* kClassName = "QueueTestRecordingWindow";

    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE) {
            auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
            SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        }
        auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
        // Messages that arrive before WM_NCCREATE find no object yet.
        if (self == nullptr)
            return DefWindowProc(hwnd, message, wParam, lParam);
        if (message >= WM_USER || message == WM_TIMER || message == WM_PAINT || message == WM_MOUSEMOVE)
            self->log.push_back(MSG{hwnd, message, wParam, lParam, 0, {0, 0}});
        LRESULT result = 0;
        if (self->handler && self->handler(hwnd, message, wParam, lParam, &result))
            return result;
        // BeginPaint validates the window. Without it WM_PAINT would keep coming and the queue
        // would never go idle, so a handler that takes WM_PAINT has to validate too.
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }

    HWND hwnd_ = nullptr;
};

} // namespace testing_user

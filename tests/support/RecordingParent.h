#pragma once
// A shown top-level window that keeps what its child controls tell it:
// WM_COMMAND, WM_NOTIFY, WM_HSCROLL/WM_VSCROLL and owner-draw requests, in
// arrival order. A test may answer a message itself through `hook` (for
// example to refuse a TVN_SELCHANGING or read a notification's record while
// it is alive).

#include "platform/user/Windows.h"
#include "platform/user/controls/ControlTypes.h"

#include <functional>
#include <vector>

namespace testsupport {

class RecordingParent {
public:
    struct Event {
        UINT message;   // WM_COMMAND, WM_NOTIFY, WM_HSCROLL, WM_VSCROLL, WM_DRAWITEM, WM_MEASUREITEM
        int id;         // the control's id (0 for window scroll bars of the parent itself)
        UINT code;      // notification code, or the scroll request
        WPARAM wParam;
        LPARAM lParam;  // only valid while the message is being handled
    };

    explicit RecordingParent(RECT rect = RECT{100, 100, 560, 440}, DWORD style = WS_POPUP | WS_VISIBLE)
    {
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = &RecordingParent::Proc;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_3DFACE + 1));
            wc.lpszClassName = "TestRecordingParent";
            return RegisterClass(&wc) != 0;
        }();
        (void)registered;
        hwnd = CreateWindowEx(0, "TestRecordingParent", "controls", style, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, nullptr, this);
    }
    ~RecordingParent()
    {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    }
    RecordingParent(const RecordingParent&) = delete;
    RecordingParent& operator=(const RecordingParent&) = delete;

    // A child control of this window.
    HWND AddChild(const char* cls, const char* text, DWORD style, RECT r, int id, DWORD exStyle = 0) const
    {
        return CreateWindowEx(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                              nullptr);
    }

    // The codes that arrived for one message kind, in order.
    std::vector<UINT> Codes(UINT message, int id = -1) const
    {
        std::vector<UINT> out;
        for (const Event& e : events)
            if (e.message == message && (id < 0 || e.id == id))
                out.push_back(e.code);
        return out;
    }

    HWND hwnd = nullptr;
    std::vector<Event> events;
    // Called first for every message; set handled to answer it.
    std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)> hook;

private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            SetWindowLongPtr(hwnd, GWLP_USERDATA,
                             reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<RecordingParent*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
        if (self == nullptr)
            return DefWindowProc(hwnd, message, wParam, lParam);
        switch (message) {
        case WM_COMMAND:
            self->events.push_back({message, LOWORD(wParam), HIWORD(wParam), wParam, lParam});
            break;
        case WM_NOTIFY: {
            const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
            self->events.push_back({message, static_cast<int>(nm->idFrom), nm->code, wParam, lParam});
            break;
        }
        case WM_HSCROLL:
        case WM_VSCROLL: {
            const HWND bar = reinterpret_cast<HWND>(lParam);
            self->events.push_back({message, bar != nullptr ? GetDlgCtrlID(bar) : 0, LOWORD(wParam), wParam, lParam});
            break;
        }
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
            self->events.push_back({message, static_cast<int>(wParam), 0, wParam, lParam});
            break;
        case WM_NCDESTROY:
            SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
            self->hwnd = nullptr;
            return DefWindowProc(hwnd, message, wParam, lParam);
        default:
            break;
        }
        if (self->hook) {
            bool handled = false;
            const LRESULT r = self->hook(message, wParam, lParam, handled);
            if (handled)
                return r;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
};

}  // namespace testsupport

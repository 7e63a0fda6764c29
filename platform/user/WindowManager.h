#pragma once
// Inside the window calls: the window and class records and the registry
// that turns handles into records. Only Windows.cpp and SystemMetrics.cpp
// use it; the other parts go through UserDetail.h.

#include "platform/user/UserTypes.h"

#include <cairo.h>

#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace user::wm {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON iconSmall = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    LPCSTR menuName = nullptr;
    std::vector<BYTE> extra;   // class extra bytes
};

struct Window {
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    Window* parent = nullptr;            // null only for the desktop
    Window* owner = nullptr;
    std::vector<Window*> children;       // z-order, top first
    RECT rect{};                         // window rectangle in the parent's client coordinates
    RECT client{};                       // client rectangle, same coordinates
    std::string text;
    LONG_PTR id = 0;                     // control id (children), menu (top-levels)
    LONG_PTR userData = 0;
    HINSTANCE instance = nullptr;
    std::vector<BYTE> extra;
    std::vector<std::pair<std::string, HANDLE>> props;
    HRGN region = nullptr;               // window coordinates; owned
    cairo_region_t* update = nullptr;    // client coordinates; null = nothing to paint
    bool erase = false;
    bool internalPaint = false;
    bool ncPaint = false;
    bool redraw = true;                  // WM_SETREDRAW
    bool minimized = false;
    bool maximized = false;
    RECT restoreRect{};                  // before minimise/maximise
    DWORD thread = 0;
    bool created = false;                // WM_NCCREATE accepted
    bool surface = false;                // top-levels: the display holds a surface for it
    bool destroying = false;
    std::atomic<bool> alive{true};       // cleared once, when retired; read without the registry's lock
};

inline HWND Handle(Window* w) { return reinterpret_cast<HWND>(w); }

// The record of a live window, or null (stale or foreign handles). Cheap
// for a handle the thread has looked up before: it takes no lock then.
Window* Lookup(HWND hwnd);
Window* Desktop();
// Adds a record; retires one (its memory is kept so that a stale handle
// never names a newer window).
void Register(Window* w);
void Retire(Window* w);
// Every live window, the desktop excluded, in no order.
std::vector<Window*> LiveWindows();

WindowClass* FindClass(LPCSTR nameOrAtom, HINSTANCE instance);
ATOM AddClass(const WindowClass& cls);
bool RemoveClass(LPCSTR nameOrAtom, HINSTANCE instance);

// Destroy listeners (detail::AddDestroyListener).
void NotifyDestroy(HWND hwnd);

}  // namespace user::wm

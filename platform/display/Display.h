#pragma once
// Where top-level windows appear. The window manager keeps the window tree
// and paints into one surface per top-level window; a display shows those
// surfaces and feeds input back. The headless display (tests, screenshots,
// no screen) keeps them offscreen; the GTK display shows them.

#include "platform/gdi/GdiTypes.h"

#include <cairo.h>

#include <memory>

class CDisplay {
public:
    virtual ~CDisplay() = default;

    // Screen size in pixels and resolution; the work area leaves room for a
    // desktop panel where the display knows of one.
    virtual SIZE GetScreenSize() const = 0;
    virtual RECT GetWorkArea() const = 0;
    virtual int GetDpi() const = 0;

    // A top-level window was created (hidden), moved or resized (rect in
    // screen coordinates, the whole window), shown or hidden, retitled or
    // destroyed. The display owns the window's surface: RGB24, the size of
    // the window rectangle, kept across moves, remade on resizes (contents
    // of the old size copied).
    virtual void CreateWindowSurface(HWND hwnd, const RECT& rect) = 0;
    virtual void DestroyWindowSurface(HWND hwnd) = 0;
    virtual void MoveWindowSurface(HWND hwnd, const RECT& rect) = 0;
    virtual void ShowWindowSurface(HWND hwnd, bool show) = 0;
    virtual void SetWindowTitle(HWND hwnd, const char* title) = 0;
    // Top-level stacking changed: hwnd now lies directly below insertAfter
    // (null = top of all), as SetWindowPos's hWndInsertAfter.
    virtual void RaiseWindowSurface(HWND hwnd, HWND insertAfter) = 0;

    virtual cairo_surface_t* GetWindowSurface(HWND hwnd) = 0;
    // Part of a window's surface changed (surface pixels).
    virtual void SurfaceChanged(HWND hwnd, const RECT& rect) = 0;

    // Does ahead what showing the first window will need (a toolkit's
    // theme), so that it can happen while the program waits on other work.
    virtual void WarmUp() {}

    // Returns once the shown top-level window has reached the screen since
    // it was shown (or once it is hidden or gone), or after the timeout in
    // ms: a caller about to hold the GUI thread lets the window be seen
    // first. Headless: at once, the surfaces are the screen.
    virtual void WaitUntilDrawn(HWND hwnd, int timeoutMs)
    {
        (void)hwnd;
        (void)timeoutMs;
    }

    // Blocks until the display has input or the timeout (ms, -1 forever)
    // ends, feeding what arrives into the window manager; the message queue
    // calls it when the GUI thread has nothing to do. Headless: waits on
    // the queue's wake-up only.
    virtual void WaitForInput(int timeoutMs) = 0;
    // Wakes WaitForInput from any thread.
    virtual void Wake() = 0;
};

// The running display, made on first use when none was installed. Install
// before the first window is created. The first use picks: MORVEX_DISPLAY
// "headless" or "gtk" (a registered display that cannot open its screen
// falls back to headless with a line on stderr); unset, the "gtk" display
// when a screen is named (DISPLAY or WAYLAND_DISPLAY) and one is registered,
// else headless.
CDisplay* GetDisplay();
void SetDisplay(std::unique_ptr<CDisplay> display);

// Displays linked into the program register themselves at static
// initialisation; make returns null when the display cannot start.
using DisplayFactory = std::unique_ptr<CDisplay> (*)();
void RegisterDisplayFactory(const char* name, DisplayFactory make);
// Null when no display of that name is registered.
DisplayFactory FindDisplayFactory(const char* name);

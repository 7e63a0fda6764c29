#pragma once
// The display on a real screen: GTK 3 on its X11 backend (XWayland under a
// Wayland session), since the window manager needs screen coordinates,
// capture from anywhere and absolute pop-up positions. Every top-level
// window is an undecorated GtkWindow (our layer draws the frame) showing the
// window's surface; GDK input is fed into the window manager while the
// message queue waits in WaitForInput. The thread that made the display is
// the one GTK runs on; calls from other threads are handed to it.

#include "platform/display/Display.h"

#include <chrono>
#include <memory>

class CGtkDisplay : public CDisplay {
public:
    // Null when GTK cannot open the screen.
    static std::unique_ptr<CGtkDisplay> Open();
    ~CGtkDisplay() override;

    SIZE GetScreenSize() const override;
    RECT GetWorkArea() const override;
    int GetDpi() const override;

    void CreateWindowSurface(HWND hwnd, const RECT& rect) override;
    void DestroyWindowSurface(HWND hwnd) override;
    void MoveWindowSurface(HWND hwnd, const RECT& rect) override;
    void ShowWindowSurface(HWND hwnd, bool show) override;
    void SetWindowTitle(HWND hwnd, const char* title) override;
    void RaiseWindowSurface(HWND hwnd, HWND insertAfter) override;

    cairo_surface_t* GetWindowSurface(HWND hwnd) override;
    void SurfaceChanged(HWND hwnd, const RECT& rect) override;

    // Reads GTK's theme, which the first window would otherwise wait for.
    void WarmUp() override;
    void WaitUntilDrawn(HWND hwnd, int timeoutMs) override;
    void WaitForInput(int timeoutMs) override;
    void Wake() override;

    // What reached a window's area: changes told (SurfaceChanged), frames
    // that drew them and the area of the last such frame (surface pixels),
    // and whether changes wait for the next frame. Frames sent straight to
    // the X window count their rectangles and pixels too.
    struct FrameCounts {
        unsigned long changes = 0;
        unsigned long frames = 0;
        RECT lastDamage{};                   // the bounding box of its changes
        unsigned long lastDamagePixels = 0;  // the pixels they cover
        std::chrono::steady_clock::time_point lastFrameAt{};
        unsigned long directFrames = 0;
        unsigned long directRects = 0;
        unsigned long long directPixels = 0;
        unsigned long sharedRects = 0;       // put from the surface's shared pixels
        bool pending = false;
    };
    FrameCounts GetFrameCounts(HWND hwnd) const;

    // The X window showing hwnd (0 while it has none or it is not realised).
    unsigned long NativeWindow(HWND hwnd) const;
    // Handles what GTK has pending without blocking (tests: until the
    // windows are mapped and painted).
    void Flush();

    struct Impl;

private:
    CGtkDisplay();
    std::unique_ptr<Impl> m_impl;
};

// The running display when it is the GTK one, else null.
CGtkDisplay* GetGtkDisplay();

// GTK's dialogs call this before they are made: the display's windows
// start on an empty theme, the dialogs need the desktop's (GTK thread).
void GtkUseDesktopTheme();

#pragma once
// The display without a screen: every top-level window is an offscreen
// Cairo surface, input comes from the injection calls, and screenshots are
// written as PNG files. Tests and machines without a screen use it.

#include "platform/base/CString.h"
#include "platform/display/Display.h"
#include "platform/user/UserTypes.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

class CHeadlessDisplay : public CDisplay {
public:
    // Sets gdi's screen description to the size and resolution given.
    explicit CHeadlessDisplay(int width = 1920, int height = 1080, int dpi = 96);
    ~CHeadlessDisplay() override;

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

    void WaitForInput(int timeoutMs) override;
    void Wake() override;

    // ---- What tests look at ----
    bool HasSurface(HWND hwnd) const;
    // Screen rectangle of the surface (empty when the window has none).
    RECT SurfaceRect(HWND hwnd) const;
    bool IsSurfaceShown(HWND hwnd) const;
    CString SurfaceTitle(HWND hwnd) const;
    // Top-level windows with surfaces, topmost first.
    std::vector<HWND> SurfaceOrder() const;
    // Union of the rectangles reported changed since the last call (surface
    // pixels), then cleared.
    RECT TakeChangedRect(HWND hwnd);

    // The window's surface as PNG; false when it has none or writing failed.
    bool Screenshot(HWND hwnd, const char* pngPath) const;
    // The whole screen: the desktop colour with the shown top-level windows
    // drawn bottom to top at their positions.
    bool ScreenshotScreen(const char* pngPath) const;
    static constexpr COLORREF kDesktopColor = RGB(0, 128, 128);

    // ---- Scripted input in screen coordinates (the serving thread) ----
    static void MoveTo(POINT screen);
    static void PressAt(POINT screen, int vkButton = VK_LBUTTON);
    static void ReleaseAt(POINT screen, int vkButton = VK_LBUTTON);
    // Move, press and release.
    static void ClickAt(POINT screen, int vkButton = VK_LBUTTON);
    static void DoubleClickAt(POINT screen, int vkButton = VK_LBUTTON);
    // Press at from, move in steps to to, release there.
    static void DragFromTo(POINT from, POINT to, int steps = 4, int vkButton = VK_LBUTTON);
    static void Wheel(int delta, bool horizontal = false);
    // Key down and up (any thread).
    static void PressKey(int vk);
    // Each character as WM_CHAR (UTF-8 text).
    static void TypeText(const char* utf8);

private:
    struct WindowSurface {
        cairo_surface_t* surface = nullptr;
        RECT rect{};
        bool shown = false;
        CString title;
        RECT changed{};
    };
    WindowSurface* Find(HWND hwnd);
    const WindowSurface* Find(HWND hwnd) const;

    int m_width;
    int m_height;
    int m_dpi;

    mutable std::mutex m_surfacesMutex;
    std::map<HWND, WindowSurface> m_surfaces;
    std::vector<HWND> m_order; // topmost first

    std::mutex m_wakeMutex;
    std::condition_variable m_wakeCv;
    bool m_wakePending = false;
};

// The running display when it is the headless one, else null.
CHeadlessDisplay* GetHeadlessDisplay();

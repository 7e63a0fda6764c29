#include "platform/display/CHeadlessDisplay.h"

#include "platform/gdi/CDC.h"
#include "platform/user/InputInjection.h"

#include <algorithm>
#include <chrono>

namespace {

int Width(const RECT& r) { return std::max(0, static_cast<int>(r.right - r.left)); }
int Height(const RECT& r) { return std::max(0, static_cast<int>(r.bottom - r.top)); }

cairo_surface_t* NewSurface(const RECT& rect)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width(rect), Height(rect));
    // A window not yet painted shows white rather than whatever memory held.
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return surface;
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Union(const RECT& a, const RECT& b)
{
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

} // namespace

CHeadlessDisplay::CHeadlessDisplay(int width, int height, int dpi)
    : m_width(width), m_height(height), m_dpi(dpi)
{
    ScreenDescription screen;
    screen.width = width;
    screen.height = height;
    screen.dpi = dpi;
    SetScreenDescription(screen);
}

CHeadlessDisplay::~CHeadlessDisplay()
{
    for (auto& [hwnd, ws] : m_surfaces)
        cairo_surface_destroy(ws.surface);
}

SIZE CHeadlessDisplay::GetScreenSize() const { return SIZE{m_width, m_height}; }

// No panel on a screen nobody sees.
RECT CHeadlessDisplay::GetWorkArea() const { return RECT{0, 0, m_width, m_height}; }

int CHeadlessDisplay::GetDpi() const { return m_dpi; }

CHeadlessDisplay::WindowSurface* CHeadlessDisplay::Find(HWND hwnd)
{
    auto it = m_surfaces.find(hwnd);
    return it == m_surfaces.end() ? nullptr : &it->second;
}

const CHeadlessDisplay::WindowSurface* CHeadlessDisplay::Find(HWND hwnd) const
{
    auto it = m_surfaces.find(hwnd);
    return it == m_surfaces.end() ? nullptr : &it->second;
}

void CHeadlessDisplay::CreateWindowSurface(HWND hwnd, const RECT& rect)
{
    std::lock_guard<std::mutex> lock(m_surfacesMutex);
    WindowSurface& ws = m_surfaces[hwnd];
    if (ws.surface != nullptr)
        cairo_surface_destroy(ws.surface);
    ws = WindowSurface{};
    ws.surface = NewSurface(rect);
    ws.rect = rect;
    // New windows come out on top until the window manager says otherwise.
    m_order.erase(std::remove(m_order.begin(), m_order.end(), hwnd), m_order.end());
    m_order.insert(m_order.begin(), hwnd);
}

void CHeadlessDisplay::DestroyWindowSurface(HWND hwnd)
{
    std::lock_guard<std::mutex> lock(m_surfacesMutex);
    auto it = m_surfaces.find(hwnd);
    if (it == m_surfaces.end())
        return;
    cairo_surface_destroy(it->second.surface);
    m_surfaces.erase(it);
    m_order.erase(std::remove(m_order.begin(), m_order.end(), hwnd), m_order.end());
}

void CHeadlessDisplay::MoveWindowSurface(HWND hwnd, const RECT& rect)
{
    std::lock_guard<std::mutex> lock(m_surfacesMutex);
    WindowSurface* ws = Find(hwnd);
    if (ws == nullptr)
        return;
    if (Width(rect) != Width(ws->rect) || Height(rect) != Height(ws->rect)) {
        // Keep what was drawn so a resize only needs the new parts painted.
        cairo_surface_t* surface = NewSurface(rect);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_surface(cr, ws->surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(ws->surface);
        ws->surface = surface;
    }
    ws->rect = rect;
}

void CHeadlessDisplay::ShowWindowSurface(HWND hwnd, bool show)
{
    std::lock_guard<std::mutex> lock(m_surfacesMutex);
    if (WindowSurface* ws = Find(hwnd))
        ws->shown = show;
}

void CHeadlessDisplay::SetWindowTitle(HWND hwnd, const char* title)
{
    std::lock_guard<std::mutex> lock(m_surfacesMutex);
    if (WindowSurface* ws = Find(hwnd))
        ws->title = title != nullptr ? title : "";
}

void CHeadlessDisplay::RaiseWindowSurface(HWND hwnd, HWND insertAfter)
{
    std::lock_guard<std::mutex> lock(m_surfacesMutex);
    if (Find(hwnd) == nullptr)
        return;
    m_order.erase(std::remove(m_order.begin(), m_order.end(), hwnd), m_order.end());
    auto it = insertAfter != nullptr ? std::find(m_order.begin(), m_order.end(), insertAfter) : m_order.end();
    if (it == m_order.end())
        m_order.insert(m_order.begin(), hwnd);
    else
        m_order.insert(it + 1, hwnd);
}

cairo_surface_t* CHeadlessDisplay::GetWindowSurface(HWND hwnd)
{
    std::lock_guard<std::mutex> lock(m_surfacesMutex);
    WindowSurface* ws = Find(hwnd);
    return ws != nullptr ? ws->surface : nullptr;
}

void CHeadlessDisplay::SurfaceChanged(HWND hwnd, const RECT& rect)
{
    std::lock_guard<std::mutex> lock(m_surfacesMutex);
    WindowSurface* ws = Find(hwnd);
    if (ws == nullptr)
        return;
    cairo_surface_flush(ws->surface);
    ws->changed = Union(ws->changed, rect);
}

void CHeadlessDisplay::WaitForInput(int timeoutMs)
{
    // The pending flag keeps a wake that comes just before the wait.
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    auto woken = [this] { return m_wakePending; };
    if (timeoutMs < 0)
        m_wakeCv.wait(lock, woken);
    else
        m_wakeCv.wait_for(lock, std::chrono::milliseconds(timeoutMs), woken);
    m_wakePending = false;
}

void CHeadlessDisplay::Wake()
{
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_wakePending = true;
    }
    m_wakeCv.notify_all();
}

bool CHeadlessDisplay::HasSurface(HWND hwnd) const
{
    std::lock_guard<std::mutex> lock(m_surfacesMutex);
    return Find(hwnd) != nullptr;
}

RECT CHeadlessDisplay::SurfaceRect(HWND hwnd) const
{
    std::lock_guard<std::mutex> lock(m_surfacesMutex);
    const WindowSurface* ws = Find(hwnd);
    return ws != nullptr ? ws->rect : RECT{};
}

bool CHeadlessDisplay::IsSurfaceShown(HWND hwnd) const
{
    std::lock_guard<std::mutex> lock(m_surfacesMutex);
    const WindowSurface* ws = Find(hwnd);
    return ws != nullptr && ws->shown;
}

CString CHeadlessDisplay::SurfaceTitle(HWND hwnd) const
{
    std::lock_guard<std::mutex> lock(m_surfacesMutex);
    const WindowSurface* ws = Find(hwnd);
    return ws != nullptr ? ws->title : CString();
}

std::vector<HWND> CHeadlessDisplay::SurfaceOrder() const
{
    std::lock_guard<std::mutex> lock(m_surfacesMutex);
    return m_order;
}

RECT CHeadlessDisplay::TakeChangedRect(HWND hwnd)
{
    std::lock_guard<std::mutex> lock(m_surfacesMutex);
    WindowSurface* ws = Find(hwnd);
    if (ws == nullptr)
        return RECT{};
    const RECT changed = ws->changed;
    ws->changed = RECT{};
    return changed;
}

bool CHeadlessDisplay::Screenshot(HWND hwnd, const char* pngPath) const
{
    std::lock_guard<std::mutex> lock(m_surfacesMutex);
    const WindowSurface* ws = Find(hwnd);
    if (ws == nullptr || pngPath == nullptr)
        return false;
    cairo_surface_flush(ws->surface);
    return cairo_surface_write_to_png(ws->surface, pngPath) == CAIRO_STATUS_SUCCESS;
}

bool CHeadlessDisplay::ScreenshotScreen(const char* pngPath) const
{
    if (pngPath == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(m_surfacesMutex);
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_width, m_height);
    cairo_t* cr = cairo_create(screen);
    cairo_set_source_rgb(cr, GetRValue(kDesktopColor) / 255.0, GetGValue(kDesktopColor) / 255.0,
                         GetBValue(kDesktopColor) / 255.0);
    cairo_paint(cr);
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
        const WindowSurface* ws = Find(*it);
        if (ws == nullptr || !ws->shown)
            continue;
        cairo_surface_flush(ws->surface);
        cairo_set_source_surface(cr, ws->surface, ws->rect.left, ws->rect.top);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(screen, pngPath) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(screen);
    return ok;
}

void CHeadlessDisplay::MoveTo(POINT screen) { user::InjectMouseMove(screen); }

void CHeadlessDisplay::PressAt(POINT screen, int vkButton)
{
    user::InjectMouseMove(screen);
    user::InjectMouseButton(vkButton, true);
}

void CHeadlessDisplay::ReleaseAt(POINT screen, int vkButton)
{
    user::InjectMouseMove(screen);
    user::InjectMouseButton(vkButton, false);
}

void CHeadlessDisplay::ClickAt(POINT screen, int vkButton)
{
    PressAt(screen, vkButton);
    user::InjectMouseButton(vkButton, false);
}

void CHeadlessDisplay::DoubleClickAt(POINT screen, int vkButton)
{
    ClickAt(screen, vkButton);
    user::InjectMouseButton(vkButton, true);
    user::InjectMouseButton(vkButton, false);
}

void CHeadlessDisplay::DragFromTo(POINT from, POINT to, int steps, int vkButton)
{
    PressAt(from, vkButton);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        const POINT p{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        user::InjectMouseMove(p);
    }
    user::InjectMouseButton(vkButton, false);
}

void CHeadlessDisplay::Wheel(int delta, bool horizontal) { user::InjectMouseWheel(delta, horizontal); }

void CHeadlessDisplay::PressKey(int vk)
{
    user::InjectKey(vk, true);
    user::InjectKey(vk, false);
}

void CHeadlessDisplay::TypeText(const char* utf8)
{
    if (utf8 == nullptr)
        return;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s != 0) {
        unsigned cp = *s;
        int extra = 0;
        if (cp >= 0xF0) {
            cp &= 0x07;
            extra = 3;
        } else if (cp >= 0xE0) {
            cp &= 0x0F;
            extra = 2;
        } else if (cp >= 0xC0) {
            cp &= 0x1F;
            extra = 1;
        }
        ++s;
        for (; extra > 0 && (*s & 0xC0) == 0x80; --extra, ++s)
            cp = (cp << 6) | (*s & 0x3F);
        user::InjectChar(cp);
    }
}

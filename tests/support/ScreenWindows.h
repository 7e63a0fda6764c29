#pragma once
// The program's windows seen from the X server, as a test outside the
// program sees them: found by title, shape or size among the mapped
// windows (inside a window manager's frames too), the screen kept as PNG,
// and the text a window put on the clipboard.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cairo.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace testsupport {

// The program's windows come and go while a test walks them: a window gone
// between the query and its attributes is skipped, not fatal.
inline int IgnoreVanishedWindow(Display*, XErrorEvent* pEvent)
{
    if (pEvent->error_code == BadWindow)
        return 0;
    std::fprintf(stderr, "X error %d (request %d)\n", pEvent->error_code, pEvent->request_code);
    std::abort();
}

class VanishedWindowsIgnored {
public:
    explicit VanishedWindowsIgnored(Display* x) : m_x(x)
    {
        XSync(x, False);
        m_previous = XSetErrorHandler(&IgnoreVanishedWindow);
    }
    ~VanishedWindowsIgnored()
    {
        XSync(m_x, False);
        XSetErrorHandler(m_previous);
    }
    VanishedWindowsIgnored(const VanishedWindowsIgnored&) = delete;
    VanishedWindowsIgnored& operator=(const VanishedWindowsIgnored&) = delete;

private:
    Display* m_x;
    int (*m_previous)(Display*, XErrorEvent*) = nullptr;
};

inline std::string WindowTitle(Display* x, Window window)
{
    char* name = nullptr;
    std::string title;
    if (XFetchName(x, window, &name) != 0 && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

namespace detail {

// Depth 0 is a child of the root; a window manager puts the program's
// windows one or two levels below its frames.
template <class Accept>
Window FindMappedBelow(Display* x, Window parentWindow, int depth, Accept& accept)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(x, parentWindow, &root, &parent, &children, &count) == 0)
        return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes(x, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
            continue;
        if (accept(children[i], attributes))
            found = children[i];
        else if (depth < 2)
            found = FindMappedBelow(x, children[i], depth + 1, accept);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

}  // namespace detail

// The first mapped window that the test accepts, or 0.
template <class Accept>
Window FindMapped(Display* x, Accept accept)
{
    VanishedWindowsIgnored ignored(x);
    return detail::FindMappedBelow(x, DefaultRootWindow(x), 0, accept);
}

// The mapped window whose title starts with the text, or 0.
inline Window FindMappedWindow(Display* x, const std::string& titlePrefix)
{
    return FindMapped(x, [&](Window window, const XWindowAttributes&) {
        return WindowTitle(x, window).rfind(titlePrefix, 0) == 0;
    });
}

// The mapped window of the size, or 0 (some of the program's windows have
// no title).
inline Window FindWindowOfSize(Display* x, int width, int height)
{
    return FindMapped(x, [&](Window, const XWindowAttributes& attributes) {
        return attributes.width == width && attributes.height == height;
    });
}

// Where the window's top left corner is on the screen.
inline void WindowOrigin(Display* x, Window window, int* pX, int* pY)
{
    VanishedWindowsIgnored ignored(x);
    Window child = 0;
    *pX = 0;
    *pY = 0;
    XTranslateCoordinates(x, window, DefaultRootWindow(x), 0, 0, pX, pY, &child);
}

// The colour of a point of the screen as 0xRRGGBB.
inline std::uint32_t ScreenPixel(Display* x, int px, int py)
{
    XImage* image = XGetImage(x, DefaultRootWindow(x), px, py, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0xFFFFFFFFu;
    const auto colour = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
    XDestroyImage(image);
    return colour;
}

// The whole screen as PNG.
inline bool SaveScreen(Display* x, const std::string& path)
{
    const int w = DisplayWidth(x, DefaultScreen(x));
    const int h = DisplayHeight(x, DefaultScreen(x));
    XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, w, h, AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int px = 0; px < w; ++px)
            reinterpret_cast<uint32_t*>(data + y * stride)[px] = static_cast<uint32_t>(XGetPixel(image, px, y) & 0xFFFFFF);
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    XDestroyImage(image);
    return ok;
}

// The clipboard's text as its owner gives it (UTF-8), or empty when nobody
// owns it or the owner does not answer within the time.
inline std::string ClipboardText(Display* x, std::chrono::seconds limit)
{
    const Atom clipboard = XInternAtom(x, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
    const Atom property = XInternAtom(x, "MORVEX_TEST_CLIPBOARD", False);
    if (XGetSelectionOwner(x, clipboard) == None)
        return {};
    const Window requestor = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(x, clipboard, utf8, property, requestor, CurrentTime);
    XFlush(x);
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        XEvent event {};
        if (!XCheckTypedWindowEvent(x, requestor, SelectionNotify, &event)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        if (event.xselection.property == None)
            break;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(x, requestor, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                               &after, &value) == Success &&
            value != nullptr) {
            text.assign(reinterpret_cast<const char*>(value), count);
            XFree(value);
        }
        break;
    }
    XDestroyWindow(x, requestor);
    XFlush(x);
    return text;
}

}  // namespace testsupport

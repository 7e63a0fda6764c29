// One Xvfb for the whole test program, the GTK display on it, and the test's
// own X connection for screenshots and XTest. Shared by the test files of
// this program: the globals are inline so every file sees the same server.
#pragma once

#include "platform/gtkdisplay/CGtkDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cairo.h>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace xvfbtest {

using Clock = std::chrono::steady_clock;

inline std::string FindOnPath(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

// An Xvfb of our own on a display number it picks itself (-displayfd);
// it dies with this process.
class XServer {
public:
    bool Start(std::string* error)
    {
        const std::string xvfb = FindOnPath("Xvfb");
        if (xvfb.empty()) {
            *error = "no Xvfb";
            return false;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            *error = "pipe failed";
            return false;
        }
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < deadline && number.find('\n') == std::string::npos) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 200) <= 0)
                continue;
            char buf[32];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0)
                break;
            number.append(buf, static_cast<size_t>(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            *error = "Xvfb did not start";
            return false;
        }
        name_ = ":" + number.substr(0, number.find('\n'));
        return true;
    }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

inline XServer* g_server = nullptr;
inline Display* g_x = nullptr;   // the test's own connection: screenshots and XTest
inline std::string g_skipReason;

// Starts the server once per program and points the display choice at it.
inline void StartServerOnce()
{
    static XServer server;
    static bool tried = false;
    if (tried)
        return;
    tried = true;
    if (!server.Start(&g_skipReason))
        return;
    g_server = &server;
    setenv("DISPLAY", server.Name().c_str(), 1);
    // The program's own choice, as it makes it on a desktop.
    setenv("MORVEX_DISPLAY", "gtk", 1);
    g_x = XOpenDisplay(server.Name().c_str());
}

inline COLORREF RootPixel(int x, int y)
{
    XImage* image = XGetImage(g_x, DefaultRootWindow(g_x), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return CLR_INVALID;
    const unsigned long px = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

// The whole root window as PNG, for a look.
inline bool SaveRoot(const std::string& path)
{
    const int w = DisplayWidth(g_x, DefaultScreen(g_x));
    const int h = DisplayHeight(g_x, DefaultScreen(g_x));
    XImage* image = XGetImage(g_x, DefaultRootWindow(g_x), 0, 0, w, h, AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    XDestroyImage(image);
    return ok;
}

// Runs the GUI thread's messages and GTK's events until done() or the
// deadline; no fixed waits.
inline bool PumpUntil(const std::function<bool()>& done, int seconds = 10)
{
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < deadline) {
        user::PumpMessagesUntilIdle();
        GetGtkDisplay()->Flush();
        if (done())
            return true;
        GetDisplay()->WaitForInput(20);
    }
    return done();
}

inline bool IsMapped(HWND hwnd)
{
    const unsigned long xid = GetGtkDisplay()->NativeWindow(hwnd);
    if (xid == 0)
        return false;
    XWindowAttributes attrs{};
    return XGetWindowAttributes(g_x, xid, &attrs) != 0 && attrs.map_state == IsViewable;
}

// Skips when there is no Xvfb; destroys the test's windows afterwards.
class XvfbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartServerOnce(); }
    void SetUp() override
    {
        if (g_server == nullptr)
            GTEST_SKIP() << g_skipReason;
        ASSERT_NE(g_x, nullptr);
        ASSERT_NE(GetGtkDisplay(), nullptr) << "the GTK display was not chosen";
    }
    void TearDown() override
    {
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        if (g_server != nullptr && GetGtkDisplay() != nullptr)
            GetGtkDisplay()->Flush();
    }
};

}  // namespace xvfbtest

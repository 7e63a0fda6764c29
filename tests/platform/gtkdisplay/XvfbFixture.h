// One Xvfb for the whole test program, the GTK display on it, and the test's
// own X connection for screenshots and XTest. Shared by the test files of
// this program: the globals are inline so every file sees the same server.
#pragma once

#include "platform/gtkdisplay/CGtkDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

#include "tests/support/ScreenWindows.h"
#include "tests/support/XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

namespace xvfbtest {

using Clock = std::chrono::steady_clock;
using testsupport::XServer;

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
    return testsupport::SaveScreen(g_x, path);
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

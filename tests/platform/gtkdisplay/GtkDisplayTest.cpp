// The GTK display on a real X server: each test program starts its own
// Xvfb, so these run on machines without a screen too.
#include "platform/afx/CToolTipCtrl.h"
#include "platform/afx/CWnd.h"
#include "platform/gdi/CDC.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gtkdisplay/CGtkDisplay.h"
#include "platform/user/Clipboard.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/ResourceCursors.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "XvfbFixture.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <gdk/gdkx.h>
#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace xvfbtest;

struct Logged {
    UINT message;
    POINT pt;
};
std::vector<Logged> g_log;
COLORREF g_fill = RGB(255, 0, 0);
// WM_ACTIVATE as the windows hear it: the window and WA_ACTIVE/WA_INACTIVE.
std::vector<std::pair<HWND, WORD>> g_activations;

LRESULT TestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        g_activations.emplace_back(hwnd, LOWORD(wParam));
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH brush = CreateSolidBrush(g_fill);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_APP + 1:
        g_log.push_back({message, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}});
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

class GtkDisplayTest : public XvfbTest {
protected:
    static void SetUpTestSuite()
    {
        XvfbTest::SetUpTestSuite();
        WNDCLASS wc{};
        wc.lpfnWndProc = &TestProc;
        wc.lpszClassName = "GtkDisplayTest";
        RegisterClass(&wc);
    }
    void SetUp() override
    {
        XvfbTest::SetUp();
        g_log.clear();
        g_activations.clear();
        g_fill = RGB(255, 0, 0);
    }

    static HWND Make(DWORD style, int x, int y, int w, int h)
    {
        HWND hwnd = CreateWindowEx(0, "GtkDisplayTest", "GTK display test", style, x, y, w, h, nullptr, nullptr,
                                   nullptr, nullptr);
        EXPECT_NE(hwnd, nullptr);
        return hwnd;
    }
};

// The first use of the display picks it; each case in a fresh process.
TEST(DisplaySelection, WithoutAScreenTheProgramRunsHeadless)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto pick = [](const char* wanted) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        if (wanted != nullptr)
            setenv("MORVEX_DISPLAY", wanted, 1);
        else
            unsetenv("MORVEX_DISPLAY");
        std::fprintf(stderr, "picked %s\n", GetHeadlessDisplay() != nullptr ? "headless" : "other");
        std::exit(0);
    };
    EXPECT_EXIT(pick(nullptr), ::testing::ExitedWithCode(0), "picked headless");
    EXPECT_EXIT(pick("gtk"), ::testing::ExitedWithCode(0), "gtk display cannot open the screen.*\n.*picked headless");
    EXPECT_EXIT(pick("headless"), ::testing::ExitedWithCode(0), "picked headless");
}

TEST_F(GtkDisplayTest, ScreenIsTheServers)
{
    const SIZE size = GetDisplay()->GetScreenSize();
    EXPECT_EQ(size.cx, 1280);
    EXPECT_EQ(size.cy, 800);
    EXPECT_EQ(GetScreenDescription().width, 1280);
}

TEST_F(GtkDisplayTest, PaintedWindowsAppearOnTheScreenAtTheirPositions)
{
    HWND popup = Make(WS_POPUP | WS_VISIBLE, 100, 80, 200, 150);
    g_fill = RGB(255, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return IsMapped(popup) && RootPixel(200, 155) == RGB(255, 0, 0); }))
        << "pixel " << std::hex << RootPixel(200, 155);
    // The pop-up covers exactly its rectangle.
    EXPECT_EQ(RootPixel(100, 80), RGB(255, 0, 0));
    EXPECT_EQ(RootPixel(299, 229), RGB(255, 0, 0));
    EXPECT_NE(RootPixel(99, 155), RGB(255, 0, 0));
    EXPECT_NE(RootPixel(300, 155), RGB(255, 0, 0));

    // A framed window: the layer draws the frame, the client is ours.
    g_fill = RGB(0, 0, 255);
    HWND framed = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 300, 320, 240);
    POINT mid{160, 100};
    ClientToScreen(framed, &mid);
    ASSERT_TRUE(PumpUntil([&] { return IsMapped(framed) && RootPixel(mid.x, mid.y) == RGB(0, 0, 255); }));

    // Moving the window moves it on the screen.
    SetWindowPos(framed, nullptr, 700, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    POINT moved{160, 100};
    ClientToScreen(framed, &moved);
    ASSERT_TRUE(PumpUntil([&] { return RootPixel(moved.x, moved.y) == RGB(0, 0, 255); }));

    if (const char* dir = std::getenv("MORVEX_KEEP_SCREENSHOTS"))
        SaveRoot((std::filesystem::path(dir) / "gtk_screen.png").string());
}

// A caller about to hold the GUI thread waits for its window first: then
// the server shows the window's pixels with no further pumping.
TEST_F(GtkDisplayTest, AWindowWaitedForReachesTheScreenWhileTheGuiThreadIsHeld)
{
    g_fill = RGB(0, 160, 0);
    HWND popup = Make(WS_POPUP | WS_VISIBLE, 120, 90, 200, 150);
    user::PumpMessagesUntilIdle();
    GetDisplay()->WaitUntilDrawn(popup, 10000);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (RootPixel(220, 165) != RGB(0, 160, 0) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(RootPixel(220, 165), RGB(0, 160, 0));
    // Hidden, there is nothing to wait for.
    ShowWindow(popup, SW_HIDE);
    const auto before = std::chrono::steady_clock::now();
    GetDisplay()->WaitUntilDrawn(popup, 10000);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
}

TEST_F(GtkDisplayTest, ClickThroughTheServerArrivesInClientCoordinates)
{
    HWND framed = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 400, 300);
    ASSERT_TRUE(PumpUntil([&] { return IsMapped(framed); }));
    POINT at{40, 30};
    ClientToScreen(framed, &at);
    XTestFakeMotionEvent(g_x, DefaultScreen(g_x), at.x, at.y, CurrentTime);
    XTestFakeButtonEvent(g_x, 1, True, CurrentTime);
    XTestFakeButtonEvent(g_x, 1, False, CurrentTime);
    XFlush(g_x);
    auto seen = [](UINT m) {
        for (const Logged& l : g_log)
            if (l.message == m)
                return true;
        return false;
    };
    ASSERT_TRUE(PumpUntil([&] { return seen(WM_LBUTTONDOWN) && seen(WM_LBUTTONUP); }));
    for (const Logged& l : g_log) {
        EXPECT_EQ(l.pt.x, 40) << l.message;
        EXPECT_EQ(l.pt.y, 30) << l.message;
    }
    EXPECT_EQ(g_log.front().message, static_cast<UINT>(WM_LBUTTONDOWN));
}

int g_leaves = 0;

// Asks for its leave message at every move, as the grids do.
LRESULT TrackingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = hwnd;
        TrackMouseEvent(&tme);
    } else if (message == WM_MOUSELEAVE) {
        ++g_leaves;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(GtkDisplayTest, AHoveredToolShowsItsTipAndThePointerLeavingForNoWindowOfOursEndsTheTracking)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &TrackingProc;
    wc.lpszClassName = "GtkTrackingTest";
    RegisterClass(&wc);
    HWND hwnd = CreateWindowEx(0, "GtkTrackingTest", "", WS_POPUP | WS_VISIBLE, 200, 150, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(CWnd::FromHandle(hwnd)));
    const RECT tool{20, 20, 120, 60};
    ASSERT_TRUE(tip.AddTool(CWnd::FromHandle(hwnd), "Open the file", &tool, 1));
    ASSERT_TRUE(PumpUntil([&] { return IsMapped(hwnd); }));
    g_leaves = 0;

    // Through the server, as a hand moves the mouse: the tip comes after
    // its delay, mapped below the pointer, with the tool's text.
    XTestFakeMotionEvent(g_x, DefaultScreen(g_x), 260, 190, CurrentTime);
    XFlush(g_x);
    ASSERT_TRUE(PumpUntil([&] { return IsMapped(tip.m_hWnd); }));
    RECT at{};
    GetWindowRect(tip.m_hWnd, &at);
    EXPECT_GE(at.top, 190);
    EXPECT_GT(at.right - at.left, 20);
    TTTOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ASSERT_TRUE(::SendMessage(tip.m_hWnd, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    CString text;
    tip.GetText(text, CWnd::FromHandle(hwnd), ti.uId);
    EXPECT_EQ(text, "Open the file");

    // Off to where no window of ours lies: no move comes, the leave does.
    XTestFakeMotionEvent(g_x, DefaultScreen(g_x), 700, 600, CurrentTime);
    XFlush(g_x);
    ASSERT_TRUE(PumpUntil([] { return g_leaves > 0; }));
    EXPECT_EQ(g_leaves, 1);
}

TEST_F(GtkDisplayTest, DesktopFocusOnAWindowThatNeverActivatesLeavesTheActiveWindowAsItIs)
{
    // A frame and a menu-like pop-up of it; the desktop's focus goes to the
    // pop-up (as it does when the pointer rests on it without a window
    // manager), then to a second frame.
    HWND frame = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300);
    HWND menu = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "GtkDisplayTest", "", WS_POPUP,
                               150, 150, 120, 80, frame, nullptr, nullptr, nullptr);
    ASSERT_NE(menu, nullptr);
    SetWindowPos(menu, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    HWND other = Make(WS_OVERLAPPEDWINDOW, 600, 100, 300, 200);
    ShowWindow(other, SW_SHOWNA);
    ASSERT_TRUE(PumpUntil([&] { return IsMapped(frame) && IsMapped(menu) && IsMapped(other); }));
    SetActiveWindow(frame);
    g_activations.clear();

    XSetInputFocus(g_x, GetGtkDisplay()->NativeWindow(menu), RevertToParent, CurrentTime);
    XSetInputFocus(g_x, GetGtkDisplay()->NativeWindow(other), RevertToParent, CurrentTime);
    XFlush(g_x);
    // The focus events come in order: once the second frame is active the
    // pop-up's has been seen too.
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == other; }));
    const std::vector<std::pair<HWND, WORD>> expected{{frame, WA_INACTIVE}, {other, WA_ACTIVE}};
    EXPECT_EQ(g_activations, expected);
}

// A hang in a wait means the GLib loop never woke: the test program ends
// rather than waits forever.
class HangGuard {
public:
    explicit HangGuard(const char* what)
        : m_watchdog([this, what] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_cv.wait_for(lock, std::chrono::seconds(20), [this] { return m_done; })) {
                  std::fprintf(stderr, "%s\n", what);
                  std::_Exit(1);
              }
          })
    {
    }
    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_all();
        m_watchdog.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    std::thread m_watchdog;
};

TEST_F(GtkDisplayTest, WorkerPostWakesGetMessage)
{
    HWND hwnd = Make(WS_POPUP | WS_VISIBLE, 10, 10, 50, 50);
    ASSERT_TRUE(PumpUntil([&] { return IsMapped(hwnd); }));
    user::PumpMessagesUntilIdle();

    bool got = false;
    {
        HangGuard guard("GetMessage was not woken by the worker's PostMessage");
        std::thread worker([hwnd] {
            // Only makes it likely that the GUI thread is already blocked; the
            // result must be the same either way.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            PostMessage(hwnd, WM_APP + 1, 0, MAKELPARAM(7, 9));
        });
        MSG msg{};
        while (GetMessage(&msg, nullptr, 0, 0) > 0) {
            DispatchMessage(&msg);
            if (msg.message == WM_APP + 1) {
                got = true;
                break;
            }
        }
        worker.join();
    }
    EXPECT_TRUE(got);
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_EQ(g_log[0].pt.x, 7);
}

// The wait on the display ends for the next timer though nothing else comes.
TEST_F(GtkDisplayTest, ADueTimerEndsTheWaitOfGetMessage)
{
    HWND hwnd = Make(WS_POPUP | WS_VISIBLE, 10, 10, 50, 50);
    ASSERT_TRUE(PumpUntil([&] { return IsMapped(hwnd); }));
    user::PumpMessagesUntilIdle();

    HangGuard guard("GetMessage was not woken for its timer");
    ASSERT_NE(SetTimer(hwnd, 5, USER_TIMER_MINIMUM, nullptr), 0u);
    MSG msg{};
    while (GetMessage(&msg, nullptr, 0, 0) > 0 && msg.message != WM_TIMER)
        DispatchMessage(&msg);
    KillTimer(hwnd, 5);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.hwnd, hwnd);
    EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(GtkDisplayTest, AsyncKeyStateReadsTheServersKeyboard)
{
    struct Case {
        KeySym sym;
        int vk;
    };
    const Case cases[] = {{XK_k, 'K'}, {XK_Shift_L, VK_SHIFT}, {XK_Control_R, VK_RCONTROL}, {XK_F5, VK_F5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        const KeyCode code = XKeysymToKeycode(g_x, c.sym);
        ASSERT_NE(code, 0);
        GetAsyncKeyState(c.vk);   // forget an earlier press
        XTestFakeKeyEvent(g_x, code, True, CurrentTime);
        XSync(g_x, False);
        // The server has the press once XSync returns: no waiting needed.
        const SHORT held = GetAsyncKeyState(c.vk);
        EXPECT_NE(held & 0x8000, 0);
        EXPECT_NE(held & 0x0001, 0) << "pressed since the last call";
        EXPECT_EQ(GetAsyncKeyState(c.vk) & 0x0001, 0) << "the pressed bit is read once";
        XTestFakeKeyEvent(g_x, code, False, CurrentTime);
        XSync(g_x, False);
        EXPECT_EQ(GetAsyncKeyState(c.vk) & 0x8000, 0);
    }
    // Keys the server has no key for still answer from our own state.
    EXPECT_EQ(GetAsyncKeyState(VK_F1 + 23) & 0x8000, 0);
    // Drain the key events GTK got meanwhile.
    PumpUntil([] { return true; });
}

// Ctrl let go while another program's window had the keyboard (its
// release went there) is up once ours has the keyboard again.
TEST_F(GtkDisplayTest, KeysLetGoInAnotherProgramsWindowAreUpWhenTheKeyboardComesBack)
{
    HWND hwnd = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 300, 200);
    ASSERT_TRUE(PumpUntil([&] { return IsMapped(hwnd); }));
    const unsigned long xid = GetGtkDisplay()->NativeWindow(hwnd);
    ASSERT_NE(xid, 0u);
    SetActiveWindow(hwnd);
    const Window other = XCreateSimpleWindow(g_x, DefaultRootWindow(g_x), 900, 600, 100, 100, 0, 0, 0);
    XMapWindow(g_x, other);
    XSync(g_x, False);
    XSetInputFocus(g_x, xid, RevertToParent, CurrentTime);
    const KeyCode control = XKeysymToKeycode(g_x, XK_Control_L);
    XTestFakeKeyEvent(g_x, control, True, CurrentTime);
    XSync(g_x, False);
    ASSERT_TRUE(PumpUntil([] { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }));

    // The server takes the focus change before the release: it goes there.
    XSetInputFocus(g_x, other, RevertToParent, CurrentTime);
    XTestFakeKeyEvent(g_x, control, False, CurrentTime);
    XSetInputFocus(g_x, xid, RevertToParent, CurrentTime);
    XSync(g_x, False);
    EXPECT_TRUE(PumpUntil([] { return (GetKeyState(VK_CONTROL) & 0x8000) == 0; }, 5));
    XDestroyWindow(g_x, other);
    XSync(g_x, False);
}

TEST_F(GtkDisplayTest, CopiedTextIsOfferedOnTheDesktopClipboard)
{
    HWND hwnd = Make(WS_POPUP | WS_VISIBLE, 10, 10, 50, 50);
    ASSERT_TRUE(PumpUntil([&] { return IsMapped(hwnd); }));
    const Atom clipboard = XInternAtom(g_x, "CLIPBOARD", False);
    ASSERT_TRUE(OpenClipboard(hwnd));
    EmptyClipboard();
    const char text[] = "Grüße";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
    std::memcpy(GlobalLock(block), text, sizeof text);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    ASSERT_TRUE(CloseClipboard());
    ASSERT_TRUE(PumpUntil([&] { return XGetSelectionOwner(g_x, clipboard) != None; }));

    // Another X client asks for the text as UTF-8 and gets ours.
    Window requester = XCreateSimpleWindow(g_x, DefaultRootWindow(g_x), 0, 0, 1, 1, 0, 0, 0);
    const Atom utf8 = XInternAtom(g_x, "UTF8_STRING", False);
    const Atom property = XInternAtom(g_x, "MORVEX_TEST", False);
    XConvertSelection(g_x, clipboard, utf8, property, requester, CurrentTime);
    XFlush(g_x);
    std::string received;
    bool answered = false;
    ASSERT_TRUE(PumpUntil([&] {
        XEvent ev;
        while (XCheckTypedWindowEvent(g_x, requester, SelectionNotify, &ev)) {
            answered = true;
            if (ev.xselection.property == None)
                continue;
            Atom type;
            int format;
            unsigned long count, after;
            unsigned char* data = nullptr;
            XGetWindowProperty(g_x, requester, property, 0, 1024, True, AnyPropertyType, &type, &format, &count,
                               &after, &data);
            if (data != nullptr) {
                received.assign(reinterpret_cast<char*>(data), count);
                XFree(data);
            }
        }
        return answered;
    }));
    EXPECT_EQ(received, "Grüße");
    XDestroyWindow(g_x, requester);
}

// The cursor the server shows now, as XFixes reports it.
struct ShownCursor {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint32_t> argb;
};

ShownCursor ServerCursor()
{
    ShownCursor shown;
    XFixesCursorImage* image = XFixesGetCursorImage(g_x);
    if (image == nullptr)
        return shown;
    shown.width = image->width;
    shown.height = image->height;
    shown.hotX = image->xhot;
    shown.hotY = image->yhot;
    for (int i = 0; i < image->width * image->height; ++i)
        shown.argb.push_back(static_cast<std::uint32_t>(image->pixels[i]));
    XFree(image);
    return shown;
}

user::CursorImage TwoColourImage(int width, int height, POINT hotSpot)
{
    // Opaque magenta on the left, half clear green on the right.
    user::CursorImage image;
    image.width = width;
    image.height = height;
    image.hotSpot = hotSpot;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.argb.push_back(x < width / 2 ? 0xFFFF00FFu : 0x80008000u);
    return image;
}

TEST_F(GtkDisplayTest, AnImageCursorIsShownWithItsPixelsAndAStockOneByName)
{
    int eventBase = 0, errorBase = 0, major = 2, minor = 0;
    ASSERT_TRUE(XFixesQueryExtension(g_x, &eventBase, &errorBase));
    XFixesQueryVersion(g_x, &major, &minor);
    HWND popup = Make(WS_POPUP | WS_VISIBLE, 300, 200, 120, 100);
    ASSERT_TRUE(PumpUntil([&] { return IsMapped(popup); }));
    XTestFakeMotionEvent(g_x, DefaultScreen(g_x), 360, 250, CurrentTime);
    XFlush(g_x);

    const user::CursorImage made = TwoColourImage(20, 12, {3, 2});
    HCURSOR cursor = user::CreateCursorFromImage(made);
    ASSERT_NE(cursor, nullptr);
    SetCursor(cursor);
    ASSERT_TRUE(PumpUntil([] { return ServerCursor().width == 20; }));
    const ShownCursor shown = ServerCursor();
    EXPECT_EQ(shown.height, 12);
    EXPECT_EQ(shown.hotX, 3);
    EXPECT_EQ(shown.hotY, 2);
    ASSERT_EQ(shown.argb.size(), 20u * 12u);
    EXPECT_EQ(shown.argb[5 * 20 + 2], 0xFFFF00FFu);
    const std::uint32_t right = shown.argb[5 * 20 + 15];
    EXPECT_NEAR(static_cast<int>(right >> 24), 0x80, 1);
    EXPECT_NEAR(static_cast<int>((right >> 8) & 0xFF), 0x80, 1) << "premultiplied, as ours";
    EXPECT_EQ(right & 0x00FF00FFu, 0u);

    // GDK's cursor on the window is one made from pixels. (Its surface
    // cannot be asked back: on X11 GDK answers that for named cursors only,
    // hence the server's own view above.)
    GdkWindow* top =
        gdk_x11_window_lookup_for_display(gdk_display_get_default(), GetGtkDisplay()->NativeWindow(popup));
    ASSERT_NE(top, nullptr);
    GList* children = gdk_window_get_children(top);
    ASSERT_NE(children, nullptr);
    GdkCursor* onWindow = gdk_window_get_cursor(static_cast<GdkWindow*>(children->data));
    g_list_free(children);
    ASSERT_NE(onWindow, nullptr);
    EXPECT_EQ(gdk_cursor_get_cursor_type(onWindow), GDK_CURSOR_IS_PIXMAP);

    // The stock arrow replaces it.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    ASSERT_TRUE(PumpUntil([] { return ServerCursor().width != 20; }));

    // A destroyed cursor's picture is gone, even where a new cursor gets
    // its handle back.
    DestroyCursor(cursor);
    HCURSOR next = user::CreateCursorFromImage(TwoColourImage(16, 28, {0, 0}));
    ASSERT_NE(next, nullptr);
    SetCursor(next);
    ASSERT_TRUE(PumpUntil([] {
        const ShownCursor now = ServerCursor();
        return now.width == 16 && now.height == 28;
    })) << "shown: " << ServerCursor().width << " x " << ServerCursor().height
        << (next == cursor ? " (the handle came back)" : "");
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    DestroyCursor(next);
    PumpUntil([] { return true; });
}

}  // namespace

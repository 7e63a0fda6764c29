/*
 * Exercises the window layer through Win32-style calls and compares what reached the window
 * procedure, or the surface's pixels, with expected values. LogProc writes chosen messages and
 * paints into shared globals, which the fixture clears before a test and the test bodies read back
 * through MessagesOf and Sequence. Sent messages arrive inside the call, while posted messages and
 * paints wait for PumpMessagesUntilIdle or UpdateWindow. Tests therefore set the scene, pump,
 * reset the log or counters, act and then check. Windows left by one test are destroyed in
 * TearDown, before the next begins.
 */
#include "platform/user/Windows.h"

#include "platform/display/Display.h"
#include "platform/gdi/CDC.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// One logged message. The handle may belong to a window destroyed since, so the tests only compare
// it or ask IsWindow about it.
struct Entry {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// One list for every window, in order of arrival. An index such as g_log[5] therefore also counts
// the messages of other windows.
std::vector<Entry> g_log;
// Overwritten by every paint and not reset by SetUp, so it means something only after a paint in
// the same test.
RECT g_lastPaint{};
int g_paints = 0;
std::vector<HWND> g_painted;
// Read when WM_PAINT runs, not when a window is created. A test must set it before the pump or
// UpdateWindow that is to use it.
COLORREF g_fill = RGB(255, 0, 0);

// Logs the window messages these tests follow; children paint their client
// in g_fill, top-levels show their class background.
LRESULT LogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Logging does not replace the default handling: these break out to DefWindowProc. WM_NCCREATE
    // needs its TRUE for creation to go on, and WM_WINDOWPOSCHANGED is what DefWindowProc turns
    // into WM_MOVE and WM_SIZE.
    case WM_NCCREATE: case WM_NCCALCSIZE: case WM_CREATE: case WM_SIZE: case WM_MOVE:
    case WM_SHOWWINDOW: case WM_WINDOWPOSCHANGING: case WM_WINDOWPOSCHANGED: case WM_DESTROY:
    case WM_NCDESTROY: case WM_PARENTNOTIFY:
        g_log.push_back(Entry{hwnd, message, wParam, lParam});
        break;
    case WM_PAINT: {
        ++g_paints;
        g_painted.push_back(hwnd);
        PAINTSTRUCT ps;
        // BeginPaint empties the update region. Without it the window would stay invalid and
        // WM_PAINT would keep coming, so the pump would not go idle.
        HDC hdc = BeginPaint(hwnd, &ps);
        g_lastPaint = ps.rcPaint;
        RECT r;
        GetClientRect(hwnd, &r);
        // Children made by these tests have a non-zero id and top-levels have 0. A child given id
        // 0 would be counted as painted but show no g_fill.
        if (GetDlgCtrlID(hwnd) != 0)
            CDC::FromHandle(hdc)->FillSolidRect(&r, g_fill);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        // Private messages end here with 0 and do not reach DefWindowProc. The subclassing test
        // relies on that 0 in its sum.
        if (message >= WM_USER) {
            g_log.push_back(Entry{hwnd, message, wParam, lParam});
            return 0;
        }
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class WindowsTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, because a class name can be registered only once while its
    // class exists.
    static void SetUpTestSuite()
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = &LogProc;
        wc.lpszClassName = "WindowsTestLog";
        // A system colour stands in for a brush as its index plus one, so that index 0 does not
        // look like a null brush. The pixel checks expect this background to be white.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
        RegisterClass(&wc);
    }
    void SetUp() override
    {
        // Also drops whatever the previous test's TearDown logged while it destroyed its windows.
        g_log.clear();
        g_paints = 0;
        g_painted.clear();
        g_fill = RGB(255, 0, 0);
    }
    void TearDown() override
    {
        user::DestroyAllWindows();
        // Takes what is still queued after the destruction, so that nothing left over is delivered
        // during the next test.
        user::PumpMessagesUntilIdle();
    }
    // The id travels in the menu parameter, which for a WS_CHILD window is its control id. With
    // WS_POPUP the parent argument becomes the owner instead. Without WS_VISIBLE the window starts
    // hidden and gets no paint until it is shown.
    static HWND Make(DWORD style, int x, int y, int cx, int cy, HWND parent = nullptr, int id = 0, DWORD ex = 0)
    {
        return CreateWindowEx(ex, "WindowsTestLog", "title", style, x, y, cx, cy, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    // A blue page on the left half of a top-level, and a context on it
    // held as the live pages hold theirs.
    static void HoldAPagesContext(HWND& top, HWND& page, HDC& held)
    {
        // Must come before the pump, so that the page's first paint is blue. Red found later can
        // then only come from drawing through the held context.
        g_fill = RGB(0, 0, 255);
        top = Make(WS_POPUP | WS_VISIBLE, 0, 0, 200, 100);
        page = Make(WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top, 1);
        user::PumpMessagesUntilIdle();
        held = GetDC(page);
        // A failed ASSERT leaves only this function. That is why it returns void with its results
        // by reference, and why callers wrap it in ASSERT_NO_FATAL_FAILURE. The caller releases
        // the context.
        ASSERT_NE(held, nullptr);
    }
    // Keeps one window's messages in order, but loses how they interleave with those of other
    // windows; Sequence is for that.
    static std::vector<UINT> MessagesOf(HWND hwnd)
    {
        std::vector<UINT> out;
        for (const Entry& e : g_log) {
            if (e.hwnd == hwnd)
                out.push_back(e.message);
        }
        return out;
    }
    // Keeps two message kinds across all windows, so the order between windows can be compared as
    // well.
    static std::vector<std::pair<HWND, UINT>> Sequence(UINT a, UINT b)
    {
        std::vector<std::pair<HWND, UINT>> out;
        for (const Entry& e : g_log) {
            if (e.message == a || e.message == b)
                out.emplace_back(e.hwnd, e.message);
        }
        return out;
    }
};

TEST_F(WindowsTest, CreationSendsTheWindowsSequenceAndTellsTheParent)
{
    HWND top = Make(WS_POPUP, 0, 0, 200, 100);
    // Drops the parent's own creation messages; its list must hold nothing but the notification
    // checked below.
    g_log.clear();
    HWND child = Make(WS_CHILD | WS_VISIBLE, 5, 6, 50, 40, top, 7);
    ASSERT_NE(child, nullptr);
    const std::vector<UINT> expected{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                                     WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED};
    EXPECT_EQ(MessagesOf(child), expected);
    ASSERT_EQ(MessagesOf(top), std::vector<UINT>{WM_PARENTNOTIFY});
    // The child's WM_NCCREATE to WM_MOVE take places 0 to 4, so the parent is told at place 5,
    // before the child's WM_SHOWWINDOW. The low word is the event and the high word the child's
    // id.
    EXPECT_EQ(g_log[5].wParam, MAKEWPARAM(WM_CREATE, 7));
    EXPECT_EQ(GetDlgItem(top, 7), child);
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    char text[16];
    // The returned length leaves out the terminating zero: 5 for "title".
    EXPECT_EQ(GetWindowText(child, text, sizeof text), 5);
    EXPECT_STREQ(text, "title");

    // No notification for WS_EX_NOPARENTNOTIFY.
    g_log.clear();
    Make(WS_CHILD, 0, 0, 10, 10, top, 8, WS_EX_NOPARENTNOTIFY);
    EXPECT_TRUE(MessagesOf(top).empty());
}

TEST_F(WindowsTest, DestroyingAParentDestroysChildrenAndOwnedWindows)
{
    HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, 1);
    HWND grandchild = Make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, child, 2);
    // A popup given a parent is owned by it, not its child: it lies outside the parent's child
    // list but must still be destroyed with it.
    HWND owned = Make(WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, top);
    ASSERT_EQ(GetWindow(owned, GW_OWNER), top);
    EXPECT_EQ(GetParent(owned), top);
    g_log.clear();

    EXPECT_TRUE(DestroyWindow(top));
    for (HWND h : {top, child, grandchild, owned})
        EXPECT_FALSE(IsWindow(h));
    // WM_DESTROY parents first, WM_NCDESTROY children first; the owned one before all.
    const std::vector<std::pair<HWND, UINT>> expected{
        {owned, WM_DESTROY}, {owned, WM_NCDESTROY}, {top, WM_DESTROY}, {child, WM_DESTROY},
        {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    // The owned popup is finished completely before top gets its first message. In the tree,
    // WM_DESTROY runs downwards while all handles still exist, and WM_NCDESTROY runs back up.
    EXPECT_EQ(Sequence(WM_DESTROY, WM_NCDESTROY), expected);
    // Stale handles are refused.
    EXPECT_FALSE(SetWindowText(child, "x"));
    EXPECT_FALSE(DestroyWindow(child));
    RECT r;
    EXPECT_FALSE(GetWindowRect(grandchild, &r));
    // Counts what is left over all, so a window that was merely hidden or detached would show up
    // here.
    EXPECT_EQ(user::LiveWindowCount(), 0);
}

// A handle a thread has asked about before is answered without the
// registry's lock: it must still be refused once destroyed, on any thread,
// and no pointer that is not a window's handle is ever taken for one.
TEST_F(WindowsTest, HandlesAskedAboutBeforeAreRefusedOnEveryThreadOnceDestroyed)
{
    std::vector<HWND> windows;
    for (int i = 0; i < 3000; ++i)   // more than a thread keeps at hand
        windows.push_back(Make(WS_POPUP, 0, 0, 10, 10));
    std::mutex mutex;
    std::condition_variable changed;
    int step = 0;
    std::vector<bool> beforeOnWorker, afterOnWorker;
    // The two threads take turns through step: the worker asks about every handle and sets 1, the
    // main thread destroys half of them and sets 2, and the worker asks again. The waits test step
    // itself, so a notification sent before the other side waits is not lost.
    std::thread worker([&] {
        for (HWND h : windows)
            beforeOnWorker.push_back(IsWindow(h) != FALSE);
        std::unique_lock<std::mutex> lock(mutex);
        step = 1;
        changed.notify_all();
        changed.wait(lock, [&] { return step == 2; });
        for (HWND h : windows)
            afterOnWorker.push_back(IsWindow(h) != FALSE);
    });
    {
        // The block gives the mutex back before the next one locks it; std::mutex must not be
        // locked twice by one thread.
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return step == 1; });
    }
    // Destroys the even places, 1500 of the 3000, on the thread that created them. The odd ones
    // stay alive to show that live handles are still accepted.
    for (std::size_t i = 0; i < windows.size(); i += 2)
        DestroyWindow(windows[i]);
    {
        std::lock_guard<std::mutex> lock(mutex);
        step = 2;
    }
    changed.notify_all();
    // The worker fills its two vectors without holding the lock while it asks the first time, so
    // they are read only after the join.
    worker.join();
    ASSERT_EQ(afterOnWorker.size(), windows.size());
    // The second pass asks again about handles the first pass has just gone through, so an answer
    // remembered in that pass is checked too.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < windows.size(); ++i) {
            EXPECT_TRUE(beforeOnWorker[i]) << i;
            EXPECT_EQ(afterOnWorker[i], i % 2 == 1) << i;
            EXPECT_EQ(IsWindow(windows[i]) != FALSE, i % 2 == 1) << i;
        }
    // An address that never was a window, then one 8 bytes past a live handle. The live handle is
    // asked last, to show that the near miss did not disturb it.
    int local = 0;
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(&local)));
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(windows[1]) + 8)));
    EXPECT_TRUE(IsWindow(windows[1]));
}

TEST_F(WindowsTest, ChildrenStackInCreationOrderAndSetWindowPosReorders)
{
    HWND top = Make(WS_POPUP, 0, 0, 200, 100);
    HWND a = Make(WS_CHILD, 0, 0, 10, 10, top, 1);
    HWND b = Make(WS_CHILD, 0, 0, 10, 10, top, 2);
    HWND c = Make(WS_CHILD, 0, 0, 10, 10, top, 3);
    // Walks from the topmost child downwards, so the front of the list is the top of the z-order.
    auto order = [&] {
        std::vector<HWND> v;
        for (HWND h = GetWindow(top, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
            v.push_back(h);
        return v;
    };
    // A new child goes below its older siblings, which leaves the first one on top.
    EXPECT_EQ(order(), (std::vector<HWND>{a, b, c}));
    // The two flags make the call ignore its zero position and size; without them the child would
    // collapse to nothing at the origin.
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<HWND>{c, a, b}));
    // The second argument is the window that will lie directly above: c goes below b, turning {c,
    // a, b} into {a, b, c}.
    SetWindowPos(c, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<HWND>{a, b, c}));
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<HWND>{b, c, a}));
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
    EXPECT_EQ(GetTopWindow(top), b);

    // Top-levels: the newest is on top; BringWindowToTop lifts one again.
    HWND other = Make(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    EXPECT_EQ(GetTopWindow(nullptr), other);
    // This top-level was created hidden and is still found on top, so the z-order counts hidden
    // windows too.
    BringWindowToTop(top);
    EXPECT_EQ(GetTopWindow(nullptr), top);
}

TEST_F(WindowsTest, MovingSizingAndShowingSendTheirMessages)
{
    HWND top = Make(WS_POPUP, 0, 0, 200, 100);
    HWND child = Make(WS_CHILD, 5, 5, 50, 40, top, 1);
    g_log.clear();

    // Position and size both change, so both pairs of messages come. Only the child logs anything
    // here, which lets the checks below use fixed places: WM_MOVE is 3 and WM_SIZE is 4.
    SetWindowPos(child, nullptr, 20, 30, 60, 70, SWP_NOZORDER);
    EXPECT_EQ(MessagesOf(child),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
    EXPECT_EQ(g_log[3].lParam, MAKELPARAM(20, 30));
    EXPECT_EQ(g_log[4].lParam, MAKELPARAM(60, 70));

    // A move alone: no WM_SIZE, no WM_NCCALCSIZE.
    g_log.clear();
    // The size stays 60 by 70 and only the position differs from the previous call.
    MoveWindow(child, 1, 2, 60, 70, TRUE);
    EXPECT_EQ(MessagesOf(child), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}));

    g_log.clear();
    // ShowWindow returns whether the window was visible before, not whether the call succeeded.
    // FALSE here and TRUE at the later SW_HIDE are both the old state.
    EXPECT_FALSE(ShowWindow(child, SW_SHOW));
    EXPECT_EQ(MessagesOf(child), (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
    EXPECT_EQ(g_log[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_FALSE(IsWindowVisible(child));   // its parent is hidden
    ShowWindow(top, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(ShowWindow(child, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(child));

    // Window rectangles are in screen coordinates.
    RECT r;
    GetWindowRect(child, &r);
    // The hidden child keeps its place. The parent lies at the screen's origin without a frame, so
    // left stays 1 and bottom is 2 + 70 = 72.
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.bottom, 72);
}

TEST_F(WindowsTest, CoordinatesMapThroughNestedChildrenAndFrames)
{
    HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 400, 300);
    RECT wr, cr;
    GetWindowRect(top, &wr);
    GetClientRect(top, &cr);
    const int frame = GetSystemMetrics(SM_CXFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    // The frame takes its width on both sides, and the caption is taken from the height only.
    // AdjustWindowRectEx below does the reverse and must return to exactly 400 by 300.
    EXPECT_EQ(cr.right, 400 - 2 * frame);
    EXPECT_EQ(cr.bottom, 300 - 2 * frame - caption);
    RECT adjusted{0, 0, cr.right, cr.bottom};
    AdjustWindowRectEx(&adjusted, WS_OVERLAPPEDWINDOW, FALSE, 0);
    EXPECT_EQ(adjusted.right - adjusted.left, 400);
    EXPECT_EQ(adjusted.bottom - adjusted.top, 300);

    HWND child = Make(WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 20, 100, 100, top, 1);
    HWND inner = Make(WS_CHILD | WS_VISIBLE, 3, 4, 20, 20, child, 2);
    POINT p{0, 0};
    ClientToScreen(inner, &p);
    // top client origin + child position + child border + inner position
    EXPECT_EQ(p.x, 100 + frame + 10 + 1 + 3);
    EXPECT_EQ(p.y, 50 + frame + caption + 20 + 1 + 4);
    // Going back to the top's client area cancels origin, frame and caption, leaving 10 + 1 + 3 =
    // 14 and 20 + 1 + 4 = 25.
    ScreenToClient(top, &p);
    EXPECT_EQ(p.x, 14);
    EXPECT_EQ(p.y, 25);

    // The second point shows that the whole array is mapped: its y becomes 25 + 5 = 30.
    POINT pts[2]{{0, 0}, {5, 5}};
    MapWindowPoints(inner, top, pts, 2);
    EXPECT_EQ(pts[0].x, 14);
    EXPECT_EQ(pts[1].y, 30);
    // A count of 1 maps only the first point. The null target stands for the screen, so the top's
    // origin and frame are added again.
    MapWindowPoints(top, nullptr, pts, 1);
    EXPECT_EQ(pts[0].x, 100 + frame + 14);
}

TEST_F(WindowsTest, HitTestingFindsTheDeepestWindowAndFrameParts)
{
    HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, top, 1);
    HWND inner = Make(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, child, 2);
    HWND hidden = Make(WS_CHILD, 50, 50, 40, 40, child, 3);
    // Point 15,15 of the child lies in inner, which covers 10 to 30. Point 60,60 further down lies
    // only in the hidden window, which covers 50 to 90.
    POINT p{15, 15};
    ClientToScreen(child, &p);
    EXPECT_EQ(WindowFromPoint(p), inner);
    p = POINT{60, 60};
    ClientToScreen(child, &p);
    EXPECT_EQ(WindowFromPoint(p), child);   // the hidden one does not count
    // This family takes client coordinates of the given parent and looks at its direct children
    // only. It returns the parent itself when no child matches, and counts hidden children unless
    // told to skip them.
    EXPECT_EQ(ChildWindowFromPointEx(child, POINT{60, 60}, CWP_SKIPINVISIBLE), child);
    EXPECT_EQ(ChildWindowFromPoint(child, POINT{60, 60}), hidden);
    EXPECT_EQ(ChildWindowFromPoint(child, POINT{-1, 5}), nullptr);

    // The window covers 100 to 500 across and 100 to 400 down. So 101 and 498 fall in the side
    // frames, 398 in the bottom frame, and 50,50 lies outside.
    struct Case {
        POINT screen;
        LRESULT hit;
    } cases[] = {
        {{300, 110}, HTCAPTION}, {{300, 250}, HTCLIENT}, {{101, 250}, HTLEFT}, {{498, 250}, HTRIGHT},
        {{300, 398}, HTBOTTOM},  {{100, 100}, HTTOPLEFT}, {{50, 50}, HTNOWHERE},
    };
    // The message goes straight to top, so its children play no part in the answer. It carries
    // screen coordinates.
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(top, WM_NCHITTEST, 0, MAKELPARAM(c.screen.x, c.screen.y)), c.hit)
            << c.screen.x << "," << c.screen.y;
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}) == top, false);
}

// The procedure Subclass forwards to. The test fills it from SetWindowLongPtr's return value and
// sends the window nothing before that.
WNDPROC g_original = nullptr;
LRESULT Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // LogProc returns 0 for this message, so the sum is 42 only if both procedures ran.
    if (message == WM_USER + 1)
        return 42 + CallWindowProc(g_original, hwnd, message, wParam, lParam);
    return CallWindowProc(g_original, hwnd, message, wParam, lParam);
}

TEST_F(WindowsTest, SubclassingThroughTheWindowProcedure)
{
    HWND top = Make(WS_POPUP, 0, 0, 10, 10);
    g_original = reinterpret_cast<WNDPROC>(SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass)));
    EXPECT_EQ(g_original, &LogProc);
    EXPECT_EQ(SendMessage(top, WM_USER + 1, 0, 0), 42);
    EXPECT_EQ(MessagesOf(top).back(), static_cast<UINT>(WM_USER + 1));   // the original still ran
    // With the old procedure back in place the same message returns LogProc's plain 0.
    SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_original));
    EXPECT_EQ(SendMessage(top, WM_USER + 1, 0, 0), 0);

    // Extra bytes hold pointer-sized values; props and user data too.
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = "WindowsTestExtra";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND dlg = CreateWindowEx(0, "WindowsTestExtra", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Needs more than 32 bits, so storage that cut a pointer down to an int would change it.
    const LONG_PTR big = static_cast<LONG_PTR>(0x123456789ABCll);
    SetWindowLongPtr(dlg, DWLP_USER, big);
    EXPECT_EQ(GetWindowLongPtr(dlg, DWLP_USER), big);
    // The neighbouring slot must still be zero, which shows that the wide write stayed within its
    // own bytes.
    EXPECT_EQ(GetWindowLongPtr(dlg, DWLP_MSGRESULT), 0);
    EXPECT_EQ(SetWindowLongPtr(dlg, 64, 1), 0);   // beyond the extra bytes
    SetProp(dlg, "Key", reinterpret_cast<HANDLE>(big));
    // Property names ignore case: set as "Key", read as "KEY" and removed as "key", it is one and
    // the same entry.
    EXPECT_EQ(GetProp(dlg, "KEY"), reinterpret_cast<HANDLE>(big));
    EXPECT_EQ(RemoveProp(dlg, "key"), reinterpret_cast<HANDLE>(big));
    EXPECT_EQ(GetProp(dlg, "Key"), nullptr);
    char name[32];
    EXPECT_EQ(GetClassName(dlg, name, sizeof name), 16);
    EXPECT_STREQ(name, "WindowsTestExtra");
}

TEST_F(WindowsTest, InvalidationGivesOnePaintWithTheUnion)
{
    HWND top = Make(WS_POPUP | WS_VISIBLE, 0, 0, 200, 100);
    user::PumpMessagesUntilIdle();
    // Forgets the paint that showing the window caused.
    g_paints = 0;
    RECT a{10, 10, 20, 20};
    RECT b{50, 40, 60, 70};
    // The two rectangles do not touch. One paint covers their bounding box: 10,10 from the first
    // and 60,70 from the second.
    InvalidateRect(top, &a, TRUE);
    InvalidateRect(top, &b, FALSE);
    RECT u;
    EXPECT_TRUE(GetUpdateRect(top, &u, FALSE));
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(g_paints, 1);
    EXPECT_EQ(g_lastPaint.left, 10);
    EXPECT_EQ(g_lastPaint.top, 10);
    EXPECT_EQ(g_lastPaint.right, 60);
    EXPECT_EQ(g_lastPaint.bottom, 70);
    // The paint emptied the update region, so nothing is left to report.
    EXPECT_FALSE(GetUpdateRect(top, &u, FALSE));

    // Validated areas and hidden windows paint nothing.
    InvalidateRect(top, nullptr, TRUE);
    // Two cases share one check: a validated area, and an area invalidated while hidden. The count
    // must still be 1 after both.
    ValidateRect(top, nullptr);
    ShowWindow(top, SW_HIDE);
    InvalidateRect(top, nullptr, TRUE);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(g_paints, 1);

    // Redraw off drops invalidation; UpdateWindow paints at once.
    ShowWindow(top, SW_SHOWNA);
    // Lets the paint caused by showing happen first, so that the window starts clean for the
    // redraw switch.
    user::PumpMessagesUntilIdle();
    SendMessage(top, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(top, nullptr, TRUE);
    EXPECT_FALSE(GetUpdateRect(top, &u, FALSE));
    SendMessage(top, WM_SETREDRAW, TRUE, 0);
    g_paints = 0;
    InvalidateRect(top, nullptr, TRUE);
    // Sends WM_PAINT before it returns; no pump follows, so the count can only come from here.
    UpdateWindow(top);
    EXPECT_EQ(g_paints, 1);
}

// Paints come in the tree's order whatever the order of asking, with few
// windows waiting and with many; hidden and locked ones wait until they can.
TEST_F(WindowsTest, PaintsComeParentsFirstInZOrderWhateverOrderTheyWereAskedIn)
{
    // The small row gives 7 visible windows and the large one 29, so that few and many waiting
    // windows are both covered.
    for (const int row : {2, 24}) {
        SCOPED_TRACE(row);
        HWND back = Make(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
        HWND front = Make(WS_POPUP | WS_VISIBLE, 20, 20, 300, 200);
        HWND nested = Make(WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, back, 1);
        Make(WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, nested, 2);
        for (int i = 0; i < row; ++i)
            Make(WS_CHILD | WS_VISIBLE, 100 + i, 0, 10, 10, back, 10 + i);
        Make(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, front, 3);
        HWND hidden = Make(WS_CHILD, 0, 0, 50, 50, front, 4);
        user::PumpMessagesUntilIdle();

        // Every window in the tree's order, the hidden one left out.
        std::vector<HWND> expected;
        // A lambda cannot name itself, so it gets itself as an argument. A hidden window ends the
        // walk for its whole subtree, because nothing below it can be seen either.
        const auto walk = [&](auto&& self, HWND w) -> void {
            if (!IsWindowVisible(w))
                return;
            expected.push_back(w);
            for (HWND c = GetWindow(w, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
                self(self, c);
        };
        for (HWND t = GetTopWindow(nullptr); t != nullptr; t = GetWindow(t, GW_HWNDNEXT))
            walk(walk, t);
        // The row plus back, front, nested, the child of nested and the visible child of front.
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(row + 5));

        g_painted.clear();
        std::vector<HWND> asking(expected.rbegin(), expected.rend());
        asking.push_back(hidden);
        // The requests start as the exact reverse of the expected order. Swapping the first with
        // the middle one makes them neither forward nor reversed.
        std::swap(asking.front(), asking[asking.size() / 2]);
        for (HWND w : asking)
            RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        user::PumpMessagesUntilIdle();
        // Full equality also shows that each window painted exactly once and that the hidden one
        // did not paint.
        EXPECT_EQ(g_painted, expected);

        g_painted.clear();
        ShowWindow(hidden, SW_SHOWNA);
        InvalidateRect(hidden, nullptr, FALSE);
        // The lock holds back front and everything in it, so only nested and its child may paint
        // until it is lifted.
        ASSERT_TRUE(LockWindowUpdate(front));
        InvalidateRect(nested, nullptr, FALSE);
        user::PumpMessagesUntilIdle();
        EXPECT_EQ(g_painted, (std::vector<HWND>{nested, GetWindow(nested, GW_CHILD)}));
        g_painted.clear();
        LockWindowUpdate(nullptr);
        user::PumpMessagesUntilIdle();
        EXPECT_EQ(g_painted.front(), front);
        EXPECT_EQ(std::count(g_painted.begin(), g_painted.end(), hidden), 1);
        // The walk above starts from every top-level there is, so this round's windows must be
        // gone before the next; TearDown runs only after both.
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
    }
}

// Reads one pixel of a top-level as 0xRRGGBB, with x and y counted from its corner and not checked
// against the size. COLORREF has the bytes the other way round, so RGB(255, 0, 0) is compared with
// 0xFF0000. The surface is fetched on each call, because a resize may replace it.
std::uint32_t SurfacePixel(HWND top, int x, int y)
{
    cairo_surface_t* s = GetDisplay()->GetWindowSurface(top);
    // Cairo may still hold back drawing; the flush brings it into memory before the bytes are
    // read.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // The stride counts bytes and may be larger than four times the width, so the row is found in
    // bytes before the cast to pixels.
    return reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x] & 0xFFFFFF;
}

TEST_F(WindowsTest, ChildPaintingLandsAtItsOffsetClippedToItsParent)
{
    g_fill = RGB(0, 0, 255);
    HWND top = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND panel = Make(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, 50, 50, top, 1);
    user::PumpMessagesUntilIdle();
    // The panel has already painted blue, so from here on red marks the child alone.
    g_fill = RGB(255, 0, 0);
    // Reaches 30 pixels beyond the panel's right and bottom edges.
    HWND child = Make(WS_CHILD | WS_VISIBLE, 20, 20, 60, 60, panel, 2);
    ASSERT_NE(child, nullptr);
    user::PumpMessagesUntilIdle();
    // In the top's coordinates the panel covers 10 to 60 and the child 30 to 90, so only 30 to 60
    // may turn red.
    EXPECT_EQ(SurfacePixel(top, 35, 35), 0xFF0000u);    // inside child and panel
    EXPECT_EQ(SurfacePixel(top, 59, 59), 0xFF0000u);    // last panel pixel
    EXPECT_EQ(SurfacePixel(top, 65, 65), 0xFFFFFFu);    // outside the panel: the top's background
    EXPECT_EQ(SurfacePixel(top, 15, 15), 0x0000FFu);    // panel, left of the child
    // GetDC limits drawing the same way.
    HDC hdc = GetDC(child);
    CDC::FromHandle(hdc)->FillSolidRect(0, 0, 100, 100, RGB(0, 255, 0));
    // Point 45,45 of the child is 75,75 of the top, beyond the panel's edge at 60.
    EXPECT_EQ(CDC::FromHandle(hdc)->GetPixel(45, 45), CLR_INVALID);   // clipped away
    ReleaseDC(child, hdc);
    EXPECT_EQ(SurfacePixel(top, 40, 40), 0x00FF00u);
    EXPECT_EQ(SurfacePixel(top, 70, 70), 0xFFFFFFu);
}

// A dialog without WS_CLIPCHILDREN paints after a child that painted at once
// (a grid filled while the dialog's own paint still waits): the child keeps
// its pixels, as on Windows; a child still to paint is painted over and then
// paints itself.
TEST_F(WindowsTest, AParentPaintingLaterKeepsOffChildrenThatPaintedAlready)
{
    struct Case {
        const char* name;
        bool childPaintsFirst;      // UpdateWindow on the child before the pump
        bool onlyPanelInvalid;      // top and panel invalid, the grandchild not
        COLORREF pumpedFill;        // what children paint during the pump
        std::uint32_t expected;     // the grandchild's pixel afterwards
    };
    const Case cases[] = {
        {"painted at once", true, false, RGB(0, 255, 0), 0xFF0000u},
        {"still to paint", false, false, RGB(0, 255, 0), 0x00FF00u},
        {"inside a clipping panel that repaints", false, true, RGB(0, 255, 0), 0xFF0000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created hidden, so nothing paints before the case has arranged who goes first.
        HWND top = Make(WS_POPUP, 0, 0, 100, 100);
        HWND panel = Make(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, 60, 60, top, 1);
        HWND grid = Make(WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, panel, 2);
        // Red marks what was painted before the final pump, and the case's fill marks what was
        // painted during it. The grandchild's colour then tells whether its early pixels survived.
        g_fill = RGB(255, 0, 0);
        if (c.onlyPanelInvalid) {
            ShowWindow(top, SW_SHOWNA);
            user::PumpMessagesUntilIdle();
            // Everything has painted red by now. Only top and panel are made invalid again, so the
            // grandchild does not repaint itself and keeps its red only if the panel's fill leaves
            // it out.
            RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
            InvalidateRect(panel, nullptr, TRUE);
        } else {
            ShowWindow(top, SW_SHOWNA);
            if (c.childPaintsFirst)
                UpdateWindow(grid);
        }
        g_fill = c.pumpedFill;
        user::PumpMessagesUntilIdle();
        // The grandchild covers 20 to 50 in the top's coordinates, so 30,30 lies well inside it.
        EXPECT_EQ(SurfacePixel(top, 30, 30), c.expected);
        EXPECT_EQ(SurfacePixel(top, 5, 5), 0xFFFFFFu);  // the top's own background
        DestroyWindow(top);
    }
}

// A context held across messages (the live pages keep theirs for a whole
// ride) draws where its window is when the thread took its last message:
// nothing while the window is hidden under another, at its new place once
// moved, on the new surface once the top-level was resized.
TEST_F(WindowsTest, AHeldContextFollowsItsWindow)
{
    HWND top = nullptr;
    HWND page = nullptr;
    HDC held = nullptr;
    ASSERT_NO_FATAL_FAILURE(HoldAPagesContext(top, page, held));
    auto drawRed = [&] {
        // The pump comes first because the context takes up its window's new place when the thread
        // takes messages. Drawing before it would use the old place.
        user::PumpMessagesUntilIdle();
        CDC::FromHandle(held)->FillSolidRect(10, 10, 5, 5, RGB(255, 0, 0));
    };

    // Another page in its place, itself hidden.
    ShowWindow(page, SW_HIDE);
    // This one paints blue as well, so any red at 12,12 would have leaked from the hidden page's
    // context.
    HWND other = Make(WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top, 2);
    ASSERT_NE(other, nullptr);
    drawRed();
    EXPECT_EQ(SurfacePixel(top, 12, 12), 0x0000FFu);

    DestroyWindow(other);
    // Moves and shows the page in one step. Its local 12 then lies at 112 of the top.
    SetWindowPos(page, nullptr, 100, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    drawRed();
    EXPECT_EQ(SurfacePixel(top, 112, 12), 0xFF0000u);
    EXPECT_NE(SurfacePixel(top, 12, 12), 0xFF0000u);

    // A wider top-level gets a surface of its own.
    SetWindowPos(top, nullptr, 0, 0, 400, 100, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(page, nullptr, 300, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Column 312 lies beyond the old width of 200, so the red can only be on the enlarged surface.
    drawRed();
    EXPECT_EQ(SurfacePixel(top, 312, 12), 0xFF0000u);
    ReleaseDC(page, held);
}

// What invalidates nothing may still change where a held context draws:
// a window region, the visible style set straight, the redraw switch.
TEST_F(WindowsTest, AHeldContextFollowsChangesThatInvalidateNothing)
{
    HWND top = nullptr;
    HWND page = nullptr;
    HDC held = nullptr;
    ASSERT_NO_FATAL_FAILURE(HoldAPagesContext(top, page, held));
    // Whether a fill at x lands on the screen's surface.
    auto lands = [&](int x) {
        // Draws without pumping first, so a change must take effect with no message taken in
        // between. Each new check uses a fresh x, because red from an earlier fill would stay and
        // pass for a new one.
        CDC::FromHandle(held)->FillSolidRect(x, 10, 5, 5, RGB(255, 0, 0));
        return SurfacePixel(top, x + 2, 12) == 0xFF0000u;
    };
    EXPECT_TRUE(lands(10));
    // The region belongs to the system once it is set, so it is not deleted here. It ends at 50,
    // and the later checks stay left of that so that it cannot cause their failures.
    SetWindowRgn(page, CreateRectRgn(0, 0, 50, 100), FALSE);
    EXPECT_FALSE(lands(60));
    EXPECT_TRUE(lands(20));

    const LONG_PTR style = GetWindowLongPtr(page, GWL_STYLE);
    // Changes the bit directly, with none of ShowWindow's messages or invalidation.
    SetWindowLongPtr(page, GWL_STYLE, style & ~WS_VISIBLE);
    EXPECT_FALSE(lands(30));
    SetWindowLongPtr(page, GWL_STYLE, style);
    EXPECT_TRUE(lands(30));

    SendMessage(page, WM_SETREDRAW, FALSE, 0);
    EXPECT_FALSE(lands(40));
    SendMessage(page, WM_SETREDRAW, TRUE, 0);
    EXPECT_TRUE(lands(40));
    ReleaseDC(page, held);
}

TEST_F(WindowsTest, ANullRectangleWindowIsEmptyButReceivesPostedMessages)
{
    HWND top = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND empty = Make(WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, top, 1);
    user::PumpMessagesUntilIdle();
    g_log.clear();
    g_paints = 0;
    RECT r;
    GetClientRect(empty, &r);
    EXPECT_TRUE(r.right == 0 && r.bottom == 0);
    InvalidateRect(empty, nullptr, TRUE);
    ShowWindow(empty, SW_HIDE);
    // Clears again, because hiding the window has logged messages of its own.
    g_log.clear();
    // The window is now both empty and hidden, which stops its paints but must not stop its posted
    // messages.
    PostMessage(empty, WM_USER + 5, 1, 2);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(g_paints, 0);
    ASSERT_EQ(MessagesOf(empty), std::vector<UINT>{WM_USER + 5});
    EXPECT_EQ(g_log.back().lParam, 2);
}

}  // namespace

/*
 * Drives the input layer by injecting mouse and keyboard events and checking the window messages,
 * states and return values that follow. InputProc is the shared window procedure: it appends the
 * message types listed in kLogged to g_log, then lets the test's g_react handle the message or
 * passes it to DefWindowProc. The InputTest fixture gives each test a fresh top window and fresh
 * input state. Its helpers inject one event and pump the queue at once, while tests about timing
 * or threads inject directly and choose when to pump.
 */
#include "platform/user/Input.h"

#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <thread>
#include <vector>

namespace {

struct Logged {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Holds messages of all the test windows in order of arrival, so a test can check the sequence
// between windows as well as the counts.
std::vector<Logged> g_log;
// Per-window reactions, keyed by handle.
std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> g_react;

// Types left out never reach g_log, and checks on its exact size rely on that. WM_MOUSEACTIVATE
// and WM_PARENTNOTIFY are absent, so the test about them records them in its own reaction.
const std::set<UINT> kLogged = {
    WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP,
    WM_MOUSELEAVE, WM_CAPTURECHANGED, WM_SETFOCUS, WM_KILLFOCUS, WM_KEYDOWN, WM_KEYUP, WM_CHAR,
    WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CONTEXTMENU, WM_MOUSEWHEEL, WM_USER};

LRESULT InputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Logging comes before the reaction, so a message appears in g_log even when g_react consumes
    // it.
    if (kLogged.count(message) != 0)
        g_log.push_back(Logged{hwnd, message, wParam, lParam});
    LRESULT result = 0;
    // True means handled, and result is the answer. False continues to DefWindowProc, which some
    // tests need for its own work, such as passing WM_CONTEXTMENU to the parent.
    if (g_react && g_react(hwnd, message, wParam, lParam, &result))
        return result;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class InputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = &InputProc;
        wc.lpszClassName = "InputTestPlain";
        RegisterClass(&wc);
        // The same struct is registered twice. The classes differ only in CS_DBLCLKS, without
        // which a second quick press arrives as a plain button-down.
        wc.style = CS_DBLCLKS;
        wc.lpszClassName = "InputTestDouble";
        RegisterClass(&wc);
    }
    void SetUp() override
    {
        user::ResetInputState();
        // With the manual clock a test decides how much time lies between two clicks, independent
        // of the machine's speed.
        user::SetManualMessageClock(true);
        // This happens before top is created, so messages from its creation stay in the log. Tests
        // that check exact contents clear it again.
        g_log.clear();
        g_react = nullptr;
        // A frameless pop-up at (100, 100): client and screen differ by that offset.
        top = CreateWindowEx(0, "InputTestPlain", "top", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                             nullptr, nullptr, nullptr);
        ASSERT_NE(top, nullptr);
    }
    void TearDown() override
    {
        // The reactions capture locals of the test body by reference, and those are gone by now.
        // Destroying the windows still calls InputProc, so the reaction has to be dropped first.
        g_react = nullptr;
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        user::SetManualMessageClock(false);
        user::ResetInputState();
    }
    // A given style replaces the WS_VISIBLE default, so leaving that bit out makes a hidden child.
    // A null parent stands for top.
    HWND Child(int x, int y, int cx, int cy, DWORD style = WS_VISIBLE, int id = 0, const char* cls = "InputTestPlain",
               HWND parent = nullptr)
    {
        // For a child window the menu parameter carries the control id.
        return CreateWindowEx(0, cls, "child", WS_CHILD | style, x, y, cx, cy, parent ? parent : top,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    // Takes screen coordinates. The resulting messages have been handled by the time it returns,
    // so the log can be checked straight away.
    static void MoveTo(int x, int y)
    {
        user::InjectMouseMove(POINT{x, y});
        user::PumpMessagesUntilIdle();
    }
    static void Button(int vk, bool down)
    {
        user::InjectMouseButton(vk, down);
        user::PumpMessagesUntilIdle();
    }
    static void Key(int vk, bool down)
    {
        user::InjectKey(vk, down);
        user::PumpMessagesUntilIdle();
    }
    // An empty filter set lets each message type through.
    static std::vector<UINT> MessagesOf(HWND hwnd, const std::set<UINT>& only = {})
    {
        std::vector<UINT> out;
        for (const Logged& e : g_log)
            if (e.hwnd == hwnd && (only.empty() || only.count(e.message) != 0))
                out.push_back(e.message);
        return out;
    }
    static int Count(HWND hwnd, UINT message)
    {
        int n = 0;
        for (const Logged& e : g_log)
            n += e.hwnd == hwnd && e.message == message;
        return n;
    }
    HWND top = nullptr;
};

TEST_F(InputTest, ButtonCountsOneClickWhenDraggedOutAndBackAndCaptureGivesNegativeCoordinates)
{
    HWND button = Child(20, 20, 80, 30);   // screen (120, 120) - (200, 150)
    int clicks = 0;
    // Behaves like a push button: it captures on press, and on release counts a click only if it
    // still had the capture and the pointer is inside.
    g_react = [&](HWND hwnd, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
        if (hwnd != button)
            return false;
        if (message == WM_LBUTTONDOWN) {
            SetCapture(hwnd);
        } else if (message == WM_LBUTTONUP) {
            // Must be read before ReleaseCapture, after which GetCapture no longer names this
            // window.
            const bool captured = GetCapture() == hwnd;
            ReleaseCapture();
            RECT rc;
            GetClientRect(hwnd, &rc);
            const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // The capture delivers the release wherever the pointer is, so the position needs its
            // own test. Right and bottom are exclusive: x = 80 is already outside an 80-pixel
            // button.
            if (captured && pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom)
                ++clicks;
        } else {
            return false;
        }
        *result = 0;
        return true;
    };

    MoveTo(130, 130);
    Button(VK_LBUTTON, true);
    EXPECT_EQ(GetCapture(), button);
    MoveTo(50, 40);   // outside the button and its parent
    ASSERT_FALSE(g_log.empty());
    // A reference into g_log, valid only until the next logged message may make the vector
    // reallocate. The checks on it are therefore finished before the next move.
    const Logged& outside = g_log.back();
    EXPECT_EQ(outside.hwnd, button);
    EXPECT_EQ(outside.message, UINT(WM_MOUSEMOVE));
    // The button's client origin is (120, 120) on screen, so 50 gives -70 and 40 gives -80.
    // GET_X_LPARAM keeps the sign; LOWORD would read 65466.
    EXPECT_EQ(GET_X_LPARAM(outside.lParam), -70);
    EXPECT_EQ(GET_Y_LPARAM(outside.lParam), -80);
    EXPECT_EQ(outside.wParam & MK_LBUTTON, WPARAM(MK_LBUTTON));
    // Client position (20, 15), back inside the button, so this release counts.
    MoveTo(140, 135);
    Button(VK_LBUTTON, false);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(GetCapture(), nullptr);
    // Releasing the capture voluntarily also sends WM_CAPTURECHANGED to the former holder.
    EXPECT_EQ(Count(button, WM_CAPTURECHANGED), 1);

    // Released outside: no click.
    Button(VK_LBUTTON, true);
    // The press just before landed on the button, because the pointer was still at (140, 135) from
    // the first click.
    MoveTo(300, 300);
    Button(VK_LBUTTON, false);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, SetCaptureReturnsPreviousHolderAndTellsTheLoser)
{
    HWND a = Child(0, 0, 50, 50);
    HWND b = Child(60, 0, 50, 50);
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_EQ(SetCapture(a), b);   // the stack the controls keep: give it back
    // a lost the capture to b and b lost it back to a, one notice each. Taking the capture sends
    // the new holder nothing.
    ASSERT_EQ(Count(a, WM_CAPTURECHANGED), 1);
    ASSERT_EQ(Count(b, WM_CAPTURECHANGED), 1);
    // The notice names the window that takes over, so a control can tell who replaced it.
    for (const Logged& e : g_log) {
        if (e.message == WM_CAPTURECHANGED && e.hwnd == a) {
            EXPECT_EQ(e.lParam, reinterpret_cast<LPARAM>(b));
        }
    }
    // a holds the capture at this point; destroying the holder must clear it and not leave a dead
    // handle.
    DestroyWindow(a);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, MouseLeaveArrivesOnceAndWaitsForAnotherWindowsCapture)
{
    HWND a = Child(0, 0, 100, 100);     // screen (100, 100) - (200, 200)
    HWND b = Child(150, 0, 100, 100);   // screen (250, 100) - (350, 200)
    g_react = [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT*) {
        // A tracking request is used up by the leave message it produces, so the window asks again
        // on each move, as a hovering control does.
        if (hwnd == a && message == WM_MOUSEMOVE) {
            TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, hwnd, 0};
            TrackMouseEvent(&tme);
        }
        return false;
    };

    MoveTo(150, 150);
    MoveTo(300, 150);
    MoveTo(310, 160);
    EXPECT_EQ(Count(a, WM_MOUSELEAVE), 1);
    // b never asked for tracking, so no leave message is due to it.
    EXPECT_EQ(Count(b, WM_MOUSELEAVE), 0);

    g_log.clear();
    MoveTo(150, 150);
    SetCapture(b);
    // The pointer is over b and then over neither child, but with b capturing, a's notice stays
    // pending until the release.
    MoveTo(300, 150);
    MoveTo(20, 20);
    EXPECT_EQ(Count(a, WM_MOUSELEAVE), 0) << "held back while b has the capture";
    ReleaseCapture();
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(Count(a, WM_MOUSELEAVE), 1);
    MoveTo(30, 30);
    EXPECT_EQ(Count(a, WM_MOUSELEAVE), 1);

    // Tracking a window the pointer is not over leaves at once.
    g_log.clear();
    // The pointer is still at (30, 30), outside top altogether, so the request is answered as soon
    // as messages are pumped.
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, a, 0};
    TrackMouseEvent(&tme);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(Count(a, WM_MOUSELEAVE), 1);
}

TEST_F(InputTest, DoubleClicksNeedTheClassStyleTimeAndDistance)
{
    // Each case changes one condition against a baseline of 100 ms and no movement, so a failure
    // points to the rule that broke. A shift of 2 pixels is the last accepted one.
    struct Case {
        const char* cls;
        DWORD pauseMs;
        int dx;
        bool expectDouble;
    } cases[] = {
        {"InputTestDouble", 100, 0, true},
        {"InputTestDouble", 100, 2, true},
        {"InputTestDouble", 600, 0, false},   // over GetDoubleClickTime
        {"InputTestDouble", 100, 3, false},   // beyond SM_CXDOUBLECLK / 2
        {"InputTestPlain", 100, 0, false},
    };
    EXPECT_EQ(GetDoubleClickTime(), 500u);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cls << " pause " << c.pauseMs << " dx " << c.dx);
        HWND w = Child(10, 10, 100, 100, WS_VISIBLE, 0, c.cls);
        g_log.clear();
        MoveTo(150, 150);
        Button(VK_LBUTTON, true);
        Button(VK_LBUTTON, false);
        user::AdvanceMessageClock(c.pauseMs);
        MoveTo(150 + c.dx, 150);
        Button(VK_LBUTTON, true);
        Button(VK_LBUTTON, false);
        const std::set<UINT> buttons{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
        // The double-click message replaces the second button-down and does not follow it, so both
        // sequences have four entries.
        const std::vector<UINT> expected =
            c.expectDouble ? std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}
                           : std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP};
        EXPECT_EQ(MessagesOf(w, buttons), expected);
        // Each case places its window at the same spot; the old one has to go so that the next one
        // receives the clicks.
        DestroyWindow(w);
        // 1000 ms exceeds the 500 ms limit, so the last click of one case cannot pair with the
        // first of the next.
        user::AdvanceMessageClock(1000);
    }
}

TEST_F(InputTest, TabOrderFollowsTabStopsSkipsHiddenAndDisabledAndWraps)
{
    // WS_GROUP opens a group that runs up to the next child with that style. The creation order is
    // the order in which tab and group navigation walk the controls.
    HWND c1 = Child(0, 0, 10, 10, WS_VISIBLE | WS_TABSTOP | WS_GROUP, 1);
    HWND c2 = Child(0, 20, 10, 10, WS_VISIBLE, 2);
    HWND c3 = Child(0, 40, 10, 10, WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 3);
    HWND c4 = Child(0, 60, 10, 10, WS_TABSTOP | WS_GROUP, 4);   // hidden
    HWND c5 = Child(0, 80, 10, 10, WS_VISIBLE | WS_TABSTOP, 5);
    HWND c6 = Child(0, 100, 10, 10, WS_VISIBLE | WS_TABSTOP | WS_GROUP, 6);

    // Passes over c2, which has no tab stop, c3, which is disabled, and c4, which is hidden.
    EXPECT_EQ(GetNextDlgTabItem(top, c1, FALSE), c5);
    EXPECT_EQ(GetNextDlgTabItem(top, c5, FALSE), c6);
    EXPECT_EQ(GetNextDlgTabItem(top, c6, FALSE), c1);   // wraps
    EXPECT_EQ(GetNextDlgTabItem(top, c1, TRUE), c6);
    EXPECT_EQ(GetNextDlgTabItem(top, c2, FALSE), c5);   // from a control without a tab stop
    // With no starting control the search begins at the first tab stop.
    EXPECT_EQ(GetNextDlgTabItem(top, nullptr, FALSE), c1);

    // Groups: c1..c3, c4..c5, c6.
    EXPECT_EQ(GetNextDlgGroupItem(top, c1, FALSE), c2);
    EXPECT_EQ(GetNextDlgGroupItem(top, c2, FALSE), c1);   // c3 disabled, wraps in the group
    EXPECT_EQ(GetNextDlgGroupItem(top, c2, TRUE), c1);
    // Though hidden, c4 still marks the start of the group, so the search from c5 cannot run back
    // into c1 to c3. With no other candidate, the starting control itself is returned.
    EXPECT_EQ(GetNextDlgGroupItem(top, c5, FALSE), c5);   // c4 hidden: alone
    EXPECT_EQ(GetNextDlgGroupItem(top, c6, FALSE), c6);

    // Controls of a WS_EX_CONTROLPARENT pane take part in the order.
    HWND pane = CreateWindowEx(WS_EX_CONTROLPARENT, "InputTestPlain", "pane", WS_CHILD | WS_VISIBLE, 0, 120, 50, 50,
                               top, nullptr, nullptr, nullptr);
    HWND inner = Child(0, 0, 10, 10, WS_VISIBLE | WS_TABSTOP, 7, "InputTestPlain", pane);
    // The pane has no WS_TABSTOP, so it is not a stop itself; the search descends into it and
    // finds its child.
    EXPECT_EQ(GetNextDlgTabItem(top, c6, FALSE), inner);
    EXPECT_EQ(GetNextDlgTabItem(top, inner, FALSE), c1);
    (void)c3;
    (void)c4;
}

TEST_F(InputTest, FocusMessagesPairUpAndKeysGoToTheFocusWindow)
{
    HWND a = Child(0, 0, 50, 50);
    HWND b = Child(60, 0, 50, 50);
    SetFocus(a);
    // Drops the messages of the first SetFocus so that the log holds just the change from a to b.
    g_log.clear();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    const std::set<UINT> focus{WM_SETFOCUS, WM_KILLFOCUS};
    // The losing window is told first and learns who gains the focus; the gaining one is told
    // second and learns who had it. Both names travel in wParam.
    ASSERT_EQ(g_log.size(), 2u);
    EXPECT_EQ(g_log[0].hwnd, a);
    EXPECT_EQ(g_log[0].message, UINT(WM_KILLFOCUS));
    EXPECT_EQ(g_log[0].wParam, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(g_log[1].hwnd, b);
    EXPECT_EQ(g_log[1].message, UINT(WM_SETFOCUS));
    EXPECT_EQ(g_log[1].wParam, reinterpret_cast<WPARAM>(a));
    EXPECT_EQ(SetFocus(b), b);   // no messages for the same window
    EXPECT_EQ(g_log.size(), 2u);

    g_log.clear();
    Key(VK_SHIFT, true);
    Key('A', true);
    Key('A', false);
    Key(VK_SHIFT, false);
    Key('B', true);
    Key('B', true);   // held: repeats
    Key('B', false);
    Key(VK_RETURN, true);
    std::vector<unsigned> chars;
    for (const Logged& e : g_log) {
        EXPECT_EQ(e.hwnd, b);
        if (e.message == WM_CHAR)
            chars.push_back(static_cast<unsigned>(e.wParam));
    }
    // Shift held gives 'A'. B is pressed without Shift and repeats once, giving two 'b'. Return
    // yields a carriage return, and Shift itself yields no character.
    EXPECT_EQ(chars, (std::vector<unsigned>{'A', 'b', 'b', '\r'}));
    const std::vector<Logged> keyDowns = [] {
        std::vector<Logged> out;
        for (const Logged& e : g_log)
            if (e.message == WM_KEYDOWN && e.wParam == 'B')
                out.push_back(e);
        return out;
    }();
    ASSERT_EQ(keyDowns.size(), 2u);
    // The low word is the repeat count: a held key shows up as separate messages of count 1, not
    // as one message with a higher count.
    EXPECT_EQ(keyDowns[0].lParam & 0xFFFF, 1);
    EXPECT_EQ(keyDowns[0].lParam & (1 << 30), 0) << "first press: key was up";
    EXPECT_NE(keyDowns[1].lParam & (1 << 30), 0) << "repeat: key was down";
    for (const Logged& e : g_log) {
        if (e.message == WM_KEYUP) {
            // Bit 31 marks a release. The cast to DWORD keeps the test on the low 32 bits even
            // where LPARAM is wider.
            EXPECT_NE(static_cast<DWORD>(e.lParam) & 0x80000000u, 0u);
        }
    }

    // Alt makes system keys.
    g_log.clear();
    Key(VK_MENU, true);
    Key('F', true);
    Key('F', false);
    Key(VK_MENU, false);
    // The Alt press and release are system keys themselves, so they enclose those of F: four
    // messages and no plain WM_KEYDOWN or WM_KEYUP.
    EXPECT_EQ(MessagesOf(b, {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}),
              (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSKEYUP}));

    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(InputTest, KeyStateFollowsRetrievedMessagesAndCapsLockToggles)
{
    HWND a = Child(0, 0, 50, 50);
    SetFocus(a);
    // Injected directly, because Key would pump the queue and hide the difference: the
    // asynchronous state changes on injection, the synchronous one only when the message is
    // retrieved.
    user::InjectKey(VK_SHIFT, true);
    EXPECT_NE(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0) << "not yet retrieved";
    user::PumpMessagesUntilIdle();
    EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
    Key(VK_SHIFT, false);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);

    Key(VK_CAPITAL, true);
    Key(VK_CAPITAL, false);
    // The low bit is the toggle state. It stays set after the key is released, until the next
    // press of Caps Lock.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    g_log.clear();
    Key('Q', true);
    Key(VK_CAPITAL, true);
    Key(VK_CAPITAL, false);
    // Q was never released, so this is a repeat. It still produces a character, now in lower case
    // because Caps Lock was switched off in between.
    Key('Q', true);
    std::vector<unsigned> chars;
    for (const Logged& e : g_log)
        if (e.message == WM_CHAR)
            chars.push_back(static_cast<unsigned>(e.wParam));
    EXPECT_EQ(chars, (std::vector<unsigned>{'Q', 'q'}));
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);

    // The low bit of the asynchronous state: pressed since the last query.
    user::InjectKey('Z', true);
    user::InjectKey('Z', false);
    // Exactly 1: the key is up again, so the high bit is clear, while the low bit remembers the
    // press. The query clears that bit, so the second call gives 0.
    EXPECT_EQ(GetAsyncKeyState('Z'), 1);
    EXPECT_EQ(GetAsyncKeyState('Z'), 0);
}

TEST_F(InputTest, WorkerSeesInjectedEscapeWhileTheGuiThreadIsBusy)
{
    HWND a = Child(0, 0, 50, 50);
    SetFocus(a);
    // Written by the watcher and read by the GUI thread after the deadline or the key, hence
    // atomic.
    std::atomic<bool> seen{false};
    g_react = [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT* result) {
        if (hwnd != a || message != WM_USER)
            return false;
        // A long analysis: the GUI thread does not pump while a worker
        // watches for the break key.
        // The watcher gives up only after a generous deadline, so a slow
        // machine cannot make the typist look too late.
        std::thread watcher([&] {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            // Without the deadline, a key state that never reached the worker would hang the test
            // at join; this way seen stays false and the check fails.
            while (!seen && std::chrono::steady_clock::now() < giveUp) {
                if (GetAsyncKeyState(VK_ESCAPE) & 0x8000)
                    seen = true;
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        std::thread typist([] { user::InjectKey(VK_ESCAPE, true); });
        // Both joins happen inside the window procedure, so the GUI thread retrieves no messages
        // until the watcher is done.
        typist.join();
        watcher.join();
        *result = 0;
        return true;
    };
    // A direct call on the same thread, so seen is settled when it returns and the queue has not
    // been pumped yet.
    SendMessage(a, WM_USER, 0, 0);
    EXPECT_TRUE(seen);
    EXPECT_EQ(Count(a, WM_KEYDOWN), 0) << "the key waits in the queue";
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(Count(a, WM_KEYDOWN), 1);
}

TEST_F(InputTest, RightClickRaisesContextMenuThatClimbsToTheParent)
{
    HWND a = Child(20, 30, 50, 50);   // screen (120, 130)
    MoveTo(130, 140);
    Button(VK_RBUTTON, true);
    Button(VK_RBUTTON, false);
    ASSERT_EQ(Count(a, WM_CONTEXTMENU), 1);
    ASSERT_EQ(Count(top, WM_CONTEXTMENU), 1) << "DefWindowProc passes it on";
    for (const Logged& e : g_log) {
        // Both windows get the same parameters: wParam still names a after the message has climbed
        // to top, and the position is in screen coordinates, not a's client position (10, 10).
        if (e.message != WM_CONTEXTMENU)
            continue;
        EXPECT_EQ(e.wParam, reinterpret_cast<WPARAM>(a));
        EXPECT_EQ(GET_X_LPARAM(e.lParam), 130);
        EXPECT_EQ(GET_Y_LPARAM(e.lParam), 140);
    }
}

TEST_F(InputTest, ClickActivatesWithoutFocusingTheControlAndWheelGoesToFocus)
{
    HWND other = CreateWindowEx(0, "InputTestPlain", "other", WS_POPUP | WS_VISIBLE, 600, 100, 200, 200, nullptr,
                                nullptr, nullptr, nullptr);
    HWND a = Child(10, 10, 50, 50);
    SetActiveWindow(other);
    SetFocus(other);
    // Inside a, which covers (110, 110) to (160, 160) on screen, and outside the window called
    // other.
    MoveTo(120, 120);
    Button(VK_LBUTTON, true);
    Button(VK_LBUTTON, false);
    // The press lands on a child, but it is the top-level window that becomes active.
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_NE(GetFocus(), a) << "controls take the focus themselves";

    SetFocus(a);
    g_log.clear();
    // The pointer also rests on a, so the focus is set there beforehand to make it the expected
    // receiver.
    user::InjectMouseWheel(-WHEEL_DELTA);
    user::PumpMessagesUntilIdle();
    ASSERT_EQ(Count(a, WM_MOUSEWHEEL), 1);
    EXPECT_EQ(Count(top, WM_MOUSEWHEEL), 1) << "unhandled: to the parent";
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(g_log.front().wParam), -WHEEL_DELTA);
}

TEST_F(InputTest, MouseFromAWorkerIsRoutedOnTheGuiThread)
{
    HWND a = Child(0, 0, 100, 100);
    MoveTo(150, 150);
    g_log.clear();
    std::thread([] {
        user::InjectMouseMove(POINT{120, 130});
        user::InjectMouseButton(VK_LBUTTON, true);
    }).join();
    // The worker has already finished, yet no window has been called: its input waits until the
    // GUI thread pumps.
    EXPECT_TRUE(g_log.empty());
    user::PumpMessagesUntilIdle();
    ASSERT_EQ(MessagesOf(a, {WM_MOUSEMOVE, WM_LBUTTONDOWN}), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN}));
    // Screen (120, 130) less the child's origin (100, 100) gives (20, 30).
    EXPECT_EQ(GET_X_LPARAM(g_log.back().lParam), 20);
    EXPECT_EQ(GET_Y_LPARAM(g_log.back().lParam), 30);
}

TEST_F(InputTest, CursorsCaretAndBeeps)
{
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    HCURSOR beam = LoadCursor(nullptr, IDC_IBEAM);
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(arrow, beam);
    // Loading a stock cursor again gives the same handle, so cursors can be compared by handle.
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);
    EXPECT_EQ(user::StockCursorId(beam), 32513);
    // Returns the previous cursor, which is null because SetUp reset the input state.
    EXPECT_EQ(SetCursor(beam), nullptr);
    EXPECT_EQ(SetCursor(arrow), beam);

    // The class cursor is set in the client area on the way of a move.
    WNDCLASS wc{};
    wc.lpfnWndProc = &InputProc;
    wc.lpszClassName = "InputTestBeam";
    wc.hCursor = beam;
    RegisterClass(&wc);
    Child(0, 0, 50, 50, WS_VISIBLE, 0, "InputTestBeam");
    MoveTo(110, 110);
    EXPECT_EQ(GetCursor(), beam);
    // A class without a cursor changes nothing, so the beam set over the child remains.
    SetCursorPos(300, 300);   // over the parent, whose class has no cursor
    POINT pt{};
    GetCursorPos(&pt);
    EXPECT_EQ(pt.x, 300);
    EXPECT_EQ(GetCursor(), beam);

    HWND a = Child(60, 0, 50, 50);
    // The hide count starts at 1 and goes to 0 with ShowCaret, which makes the caret visible; the
    // HideCaret further down brings it back to 1. A null window there means whichever window owns
    // the caret.
    EXPECT_TRUE(CreateCaret(a, nullptr, 2, 14));
    EXPECT_EQ(user::GetCaretState().hideCount, 1) << "created hidden";
    EXPECT_TRUE(ShowCaret(a));
    EXPECT_TRUE(SetCaretPos(5, 6));
    EXPECT_TRUE(HideCaret(nullptr));
    user::CaretState caret = user::GetCaretState();
    EXPECT_EQ(caret.hwnd, a);
    EXPECT_EQ(caret.pos.x, 5);
    EXPECT_EQ(caret.size.cy, 14);
    EXPECT_EQ(caret.hideCount, 1);
    // The caret belongs to its window and has to vanish with it.
    DestroyWindow(a);
    EXPECT_EQ(user::GetCaretState().hwnd, nullptr);

    EXPECT_TRUE(MessageBeep(MB_ICONWARNING));
    EXPECT_TRUE(Beep(440, 100));
    // An ASSERT, because the entries read next exist only if both calls were logged.
    ASSERT_EQ(user::BeepCount(), 2);
    EXPECT_EQ(user::BeepLog()[0].type, UINT(MB_ICONWARNING));
    EXPECT_EQ(user::BeepLog()[1].frequency, 440u);
}

}  // namespace

// Frames activate the clicked view or document window from these, so a press
// on a child of the already active window must still ask and tell.
TEST_F(InputTest, PressOnAChildOfTheActiveWindowAsksMouseActivateAndTellsTheParents)
{
    // Makes top active beforehand, so the press needs no change of activation and the question
    // must come regardless.
    SetActiveWindow(top);
    HWND middle = Child(10, 10, 200, 150, WS_VISIBLE, 7);
    HWND inner = Child(20, 20, 50, 40, WS_VISIBLE, 9, "InputTestPlain", middle);   // screen (130, 130)
    std::vector<std::pair<HWND, UINT>> seen;   // (window, message or the notified button message)
    // Installed after both children exist, so parent notifications from creating them cannot end
    // up in seen.
    g_react = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
        if (message == WM_MOUSEACTIVATE) {
            seen.emplace_back(hwnd, message);
            *result = hwnd == inner ? MA_NOACTIVATE : MA_ACTIVATE;
            return true;
        }
        if (message == WM_PARENTNOTIFY) {
            // The low word is the event being reported, here the button press; the high word is
            // the id of the child it comes from.
            seen.emplace_back(hwnd, LOWORD(wParam));
            if (hwnd == middle) {
                // Both values belong to the receiver's view: the id is that of the pressed child,
                // and (135, 135) less middle's origin (110, 110) gives (25, 25).
                EXPECT_EQ(HIWORD(wParam), 9);
                EXPECT_EQ(GET_X_LPARAM(lParam), 25);   // in the receiver's client coordinates
                EXPECT_EQ(GET_Y_LPARAM(lParam), 25);
            }
            *result = 0;
            return true;
        }
        if (message == WM_LBUTTONDOWN && hwnd == inner)
            seen.emplace_back(hwnd, message);
        return false;
    };
    MoveTo(135, 135);
    Button(VK_LBUTTON, true);
    Button(VK_LBUTTON, false);
    // The pressed window is asked first, then the parents are told from the nearest outward, and
    // only then does the press itself arrive. A frame can thus switch views before the control
    // reacts.
    const std::vector<std::pair<HWND, UINT>> expected{{inner, UINT(WM_MOUSEACTIVATE)},
                                                      {middle, UINT(WM_LBUTTONDOWN)},
                                                      {top, UINT(WM_LBUTTONDOWN)},
                                                      {inner, UINT(WM_LBUTTONDOWN)}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(GetActiveWindow(), top);

    // A child that asked not to tell its parent stops the walk at itself.
    seen.clear();
    // Replaces the whole extended style. The walk ends at the first window with this bit, so
    // neither middle nor top is told, while the activation question is still asked.
    SetWindowLong(inner, GWL_EXSTYLE, WS_EX_NOPARENTNOTIFY);
    Button(VK_LBUTTON, true);
    Button(VK_LBUTTON, false);
    EXPECT_EQ(seen, (std::vector<std::pair<HWND, UINT>>{{inner, UINT(WM_MOUSEACTIVATE)}, {inner, UINT(WM_LBUTTONDOWN)}}));
}

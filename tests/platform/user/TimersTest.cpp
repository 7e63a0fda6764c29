/*
 * Checks timers mostly by stepping a manual clock and then pumping messages, so due times are
 * exact without sleeping. Once AdvanceMessageClock makes a timer due, the pump delivers it as a
 * WM_TIMER in a RecordingWindow's log or as a TIMERPROC call. One test goes back to the real clock
 * to check how long the queue may wait. The fixture drains the queue before and after each test.
 */
#include "platform/user/Timers.h"

#include "platform/base/KernelObject.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "tests/platform/user/RecordingWindow.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

using testing_user::RecordingWindow;

namespace {

class TimersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The manual clock comes first, so that draining leftovers does not run on real time;
        // TearDown keeps it on until its own drain is done.
        user::SetManualMessageClock(true);
        user::PumpMessagesUntilIdle();
    }
    void TearDown() override
    {
        user::PumpMessagesUntilIdle();
        user::SetManualMessageClock(false);
    }

    // The ids of the WM_TIMERs one pump delivers.
    static std::vector<WPARAM> Fired(RecordingWindow& window)
    {
        // Emptied first, so the ids come from this pump alone. The pump serves other windows too,
        // and their logs are not cleared here.
        window.log.clear();
        user::PumpMessagesUntilIdle();
        std::vector<WPARAM> ids;
        for (const MSG& m : window.log) {
            if (m.message == WM_TIMER)
                ids.push_back(m.wParam);
        }
        return ids;
    }
};

TEST_F(TimersTest, DueTimersFireInDueOrderOncePerStepWithAnyId)
{
    RecordingWindow window;
    const UINT_PTR maxId = 0xFFFFFFFF;
    EXPECT_EQ(SetTimer(window.hwnd(), maxId, 30, nullptr), maxId);
    // Id 0 is accepted: the call returns 1, yet the WM_TIMER carries 0.
    EXPECT_EQ(SetTimer(window.hwnd(), 0, 10, nullptr), 1u);   // success reads nonzero
    EXPECT_EQ(SetTimer(window.hwnd(), 5, 20, nullptr), 5u);
    const UINT_PTR wide = static_cast<UINT_PTR>(0x123456789ABCull);
    EXPECT_EQ(SetTimer(window.hwnd(), wide, 20, nullptr), wide);

    EXPECT_TRUE(Fired(window).empty());
    user::AdvanceMessageClock(9);
    EXPECT_TRUE(Fired(window).empty());

    // Three periods of the 10 ms timer passed: still one WM_TIMER each;
    // equal due times keep the order they were set in.
    user::AdvanceMessageClock(21);
    EXPECT_EQ(Fired(window), (std::vector<WPARAM>{0, 5, wide, maxId}));

    // Each is next due one period after it fired.
    user::AdvanceMessageClock(10);
    // All four fired at 30, so the next due times are 40 for id 0, 50 for 5 and wide, and 60 for
    // maxId.
    EXPECT_EQ(Fired(window), (std::vector<WPARAM>{0}));
    user::AdvanceMessageClock(10);
    EXPECT_EQ(Fired(window), (std::vector<WPARAM>{0, 5, wide}));
    user::AdvanceMessageClock(10);
    EXPECT_EQ(Fired(window), (std::vector<WPARAM>{maxId, 0}));   // both due at 60: set order

    // A long pause: no backlog burst.
    user::AdvanceMessageClock(100000);
    EXPECT_EQ(Fired(window), (std::vector<WPARAM>{0, 5, wide, maxId}));
    EXPECT_TRUE(Fired(window).empty());
}

TEST_F(TimersTest, TheQueueWaitsForATimerUpToItsToleranceSoThatItMayFallOnAnotherWake)
{
    RecordingWindow window;
    user::SetManualMessageClock(false);
    // Half the period late at most, and never more than 25 ms.
    for (auto [elapse, tolerance] : {std::pair{10, 5}, std::pair{50, 25}, std::pair{1000, 25}}) {
        // The same id each time, so one timer is replaced. The wait may be 11 to 15 for 10 ms, and
        // 1001 to 1025 for 1000 ms.
        SetTimer(window.hwnd(), 1, static_cast<UINT>(elapse), nullptr);
        const int wait = user::detail::MillisecondsToNextTimer(GetCurrentThreadId());
        EXPECT_GT(wait, elapse) << elapse;
        EXPECT_LE(wait, elapse + tolerance) << elapse;
    }
    KillTimer(window.hwnd(), 1);
    // With the only timer killed the answer is -1, so a timer left on this thread by an earlier
    // test would fail this too.
    EXPECT_EQ(user::detail::MillisecondsToNextTimer(GetCurrentThreadId()), -1);
}

TEST_F(TimersTest, SetTimerOnTheSameIdReplacesAndKillTimerStopsIt)
{
    RecordingWindow window;
    RecordingWindow other;
    SetTimer(window.hwnd(), 7, 20, nullptr);
    SetTimer(window.hwnd(), 7, 100, nullptr);   // replaces: period and due time restart
    SetTimer(other.hwnd(), 7, 20, nullptr);     // another window's id 7 is its own

    user::AdvanceMessageClock(20);
    EXPECT_TRUE(Fired(window).empty());
    EXPECT_EQ(other.log.size(), 1u);
    user::AdvanceMessageClock(80);
    EXPECT_EQ(Fired(window), (std::vector<WPARAM>{7}));

    EXPECT_TRUE(KillTimer(window.hwnd(), 7));
    EXPECT_FALSE(KillTimer(window.hwnd(), 7));
    EXPECT_FALSE(KillTimer(window.hwnd(), 8));
    user::AdvanceMessageClock(1000);
    EXPECT_TRUE(Fired(window).empty());
    EXPECT_TRUE(KillTimer(other.hwnd(), 7));
}

std::vector<std::pair<HWND, UINT_PTR>> g_procCalls;

void RecordTimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD)
{
    EXPECT_EQ(message, static_cast<UINT>(WM_TIMER));
    g_procCalls.emplace_back(hwnd, id);
}

TEST_F(TimersTest, TimerProcsRunFromDispatchForWindowAndThreadTimers)
{
    g_procCalls.clear();
    RecordingWindow window;
    SetTimer(window.hwnd(), 3, 10, &RecordTimerProc);
    // Without a window a new id is chosen and returned; the test needs that value to replace or
    // kill the timer later.
    const UINT_PTR first = SetTimer(nullptr, 0, 20, &RecordTimerProc);
    const UINT_PTR second = SetTimer(nullptr, 0, 20, &RecordTimerProc);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    // A thread timer's own id replaces it.
    EXPECT_EQ(SetTimer(nullptr, second, 30, &RecordTimerProc), second);

    user::AdvanceMessageClock(20);
    window.log.clear();
    user::PumpMessagesUntilIdle();
    // At 20 the window timer (due at 10) goes before first (due at 20), while second was replaced
    // and waits until 30. At 30 the window timer is due again, but first only at 40.
    EXPECT_EQ(g_procCalls, (std::vector<std::pair<HWND, UINT_PTR>>{{window.hwnd(), 3}, {nullptr, first}}));
    // The window procedure never saw them: the TIMERPROC took the message.
    EXPECT_TRUE(window.log.empty());

    user::AdvanceMessageClock(10);
    g_procCalls.clear();
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(g_procCalls, (std::vector<std::pair<HWND, UINT_PTR>>{{window.hwnd(), 3}, {nullptr, second}}));

    EXPECT_TRUE(KillTimer(nullptr, first));
    EXPECT_TRUE(KillTimer(nullptr, second));
    EXPECT_FALSE(KillTimer(nullptr, first));

    // A forged WM_TIMER naming a TIMERPROC no timer holds calls nothing.
    g_procCalls.clear();
    KillTimer(window.hwnd(), 3);
    // WM_TIMER carries its TIMERPROC in lParam. All three timers are killed by now, so the address
    // matches none.
    PostMessage(window.hwnd(), WM_TIMER, 3, reinterpret_cast<LPARAM>(&RecordTimerProc));
    user::PumpMessagesUntilIdle();
    EXPECT_TRUE(g_procCalls.empty());
}

TEST_F(TimersTest, SteppingTheClockFromAnotherThreadWakesABlockedGetMessage)
{
    RecordingWindow window;
    SetTimer(window.hwnd(), 0xFFFFFFFF, 50, nullptr);
    // The step may come before or after GetMessage blocks; the timer is due either way, so both
    // orders pass.
    std::thread stepper([] { user::AdvanceMessageClock(50); });
    MSG msg;
    ASSERT_GT(GetMessage(&msg, nullptr, 0, 0), 0);
    stepper.join();
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.wParam, 0xFFFFFFFFu);
    EXPECT_EQ(msg.hwnd, window.hwnd());
    KillTimer(window.hwnd(), 0xFFFFFFFF);
}

TEST_F(TimersTest, SetTimerRefusesWindowsItCannotServe)
{
    RecordingWindow window;
    // Starts at 1, so the 0 checked below must come from SetTimer, called on a thread that did not
    // create the window.
    UINT_PTR fromWorker = 1;
    std::thread worker([&] { fromWorker = SetTimer(window.hwnd(), 1, 10, nullptr); });
    worker.join();
    EXPECT_EQ(fromWorker, 0u);

    // The temporary ends with this statement, so only the handle of a destroyed window is left.
    const HWND dead = RecordingWindow().hwnd();
    EXPECT_EQ(SetTimer(dead, 1, 10, nullptr), 0u);
}

} // namespace

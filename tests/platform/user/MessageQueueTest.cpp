/*
 * Exercises the message queue: posting and sending across threads, retrieval order, filters, quit,
 * nested modal loops and cleanup after a destroyed window. The test thread owns the windows and
 * pumps their messages, while worker threads post or send to them; each window's log or handler
 * shows what arrived. The queue belongs to the thread and outlives a test, so the fixture drains
 * it before and after. Time moves by hand, which makes timers and message times exact. Workers are
 * joined before their results are read.
 */
#include "platform/user/MessageQueue.h"

#include "platform/base/KernelObject.h"
#include "platform/user/Timers.h"
#include "platform/user/UserDetail.h"
#include "platform/user/Windows.h"
#include "tests/platform/user/RecordingWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using testing_user::RecordingWindow;

namespace {

// Needs more than 32 bits, so a queue that narrowed lParam would be caught: cut to 32 bits it
// would arrive as 0x56789ABC.
constexpr LPARAM kHighPointer = static_cast<LPARAM>(0x123456789ABCull);

class MessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        user::SetManualMessageClock(true);
        user::PumpMessagesUntilIdle();
    }
    void TearDown() override
    {
        user::PumpMessagesUntilIdle();
        user::SetManualMessageClock(false);
    }

    // Blocks until a message from another thread waits in our queue,
    // without handling it.
    static void WaitForPendingSend()
    {
        // The high word of GetQueueStatus tells what is in the queue now; the low word tells what
        // is new since the last call. Asking doesn't run the window procedure, so the sender stays
        // blocked when this returns.
        while ((HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) == 0)
            std::this_thread::yield();
    }
};

TEST_F(MessageQueueTest, HundredPostsFromAWorkerArriveInOrderWithHighPointers)
{
    RecordingWindow window;
    // The handle is copied into the worker, which therefore never touches the window object that
    // the test thread is using.
    std::thread worker([hwnd = window.hwnd()] {
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(PostMessage(hwnd, WM_USER + 1, static_cast<WPARAM>(i), kHighPointer + i));
    });
    // GetMessage blocks until the worker's posts wake us.
    MSG msg;
    // The size is tested first. With all 100 messages logged, another GetMessage would wait for a
    // message that never comes.
    while (window.log.size() < 100 && GetMessage(&msg, nullptr, 0, 0) > 0)
        DispatchMessage(&msg);
    worker.join();

    ASSERT_EQ(window.log.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(window.log[i].wParam, static_cast<WPARAM>(i));
        EXPECT_EQ(window.log[i].lParam, kHighPointer + i);
    }
}

TEST_F(MessageQueueTest, WorkerSendWaitsForTheGuiHandlerAndGetsItsResult)
{
    RecordingWindow window;
    std::atomic<bool> returned{false};
    bool handlerSawWaitingSender = false;
    BOOL inSend = FALSE;
    // Answers lParam + 1, which differs from anything the sender passed, so the result must have
    // travelled back from here.
    window.handler = [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
        if (message != WM_USER + 2)
            return false;
        // The worker sets returned after its SendMessage call, so a false value here means it is
        // still waiting.
        handlerSawWaitingSender = !returned.load();
        inSend = InSendMessage();
        *result = lParam + 1;
        return true;
    };
    LRESULT answer = 0;
    std::thread worker([&, hwnd = window.hwnd()] {
        answer = SendMessage(hwnd, WM_USER + 2, 0, kHighPointer);
        returned = true;
        // Posted once the send is over, to give the loop below a message to stop on.
        PostMessage(hwnd, WM_USER + 9, 0, 0);
    });
    MSG msg;
    // The sent message is handled inside GetMessage and isn't returned by it; the loop ends on the
    // posted marker without dispatching it.
    while (GetMessage(&msg, nullptr, 0, 0) > 0 && msg.message != WM_USER + 9)
        DispatchMessage(&msg);
    worker.join();

    EXPECT_EQ(answer, kHighPointer + 1);
    EXPECT_TRUE(handlerSawWaitingSender);
    EXPECT_TRUE(inSend);
    EXPECT_FALSE(InSendMessage());
    // On the window's own thread the procedure runs at once.
    EXPECT_EQ(SendMessage(window.hwnd(), WM_USER + 2, 0, kHighPointer), kHighPointer + 1);
}

TEST_F(MessageQueueTest, SendReturnsZeroWhenTheWindowDiesWhileTheSenderWaits)
{
    RecordingWindow window;
    // Not 0, so the 0 expected below has to come from SendMessage.
    LRESULT answer = -1;
    std::thread worker([&, hwnd = window.hwnd()] { answer = SendMessage(hwnd, WM_USER + 3, 0, 0); });
    // Without this wait the window could be gone before the worker sends, which would test a dead
    // handle instead of a waiting sender.
    WaitForPendingSend();
    DestroyWindow(window.hwnd());
    worker.join();
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(window.log.empty());
}

TEST_F(MessageQueueTest, QuitEndsTheLoopAfterThePostedMessagesWithItsCode)
{
    RecordingWindow window;
    PostMessage(window.hwnd(), WM_USER + 1, 0, 0);
    // Quit is held back until no posted message is left, so the message posted after it is still
    // delivered before the loop ends with 7.
    PostQuitMessage(7);
    PostMessage(window.hwnd(), WM_USER + 2, 0, 0);

    EXPECT_EQ(user::RunMessageLoop(), 7);
    EXPECT_EQ(window.Messages(), (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));

    PostQuitMessage(3);
    MSG msg;
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    // Retrieving the quit used it up, so it must not be reported a second time.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, NestedModalLoopsEndWithTheirResultsAndQuitReachesTheOuterLoop)
{
    RecordingWindow outer;
    RecordingWindow inner;
    std::vector<int> results;
    // The first message starts the inner loop from within the outer one. The inner loop ends with
    // 5, and then the handler posts the message that ends the outer loop with 9, so the results
    // are stored as 5, 9.
    outer.handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == WM_USER + 1) {
            // Runs inside the outer loop: the inner loop nests.
            PostMessage(inner.hwnd(), WM_USER + 2, 0, 0);
            results.push_back(user::RunModalLoop(inner.hwnd()));
            PostMessage(outer.hwnd(), WM_USER + 3, 0, 0);
        } else if (message == WM_USER + 3) {
            user::EndModalLoop(outer.hwnd(), 9);
        }
        return false;
    };
    inner.handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == WM_USER + 2)
            user::EndModalLoop(inner.hwnd(), 5);
        return false;
    };
    PostMessage(outer.hwnd(), WM_USER + 1, 0, 0);
    results.push_back(user::RunModalLoop(outer.hwnd()));
    EXPECT_EQ(results, (std::vector<int>{5, 9}));

    // keepRunning ends a loop with 0; a quit ends both loops and stays queued.
    int rounds = 0;
    // Each check posts a message, so the loop has something to retrieve and doesn't block. The
    // checks give 1, 2 and then 3, where 3 < 3 is false and the loop ends.
    EXPECT_EQ(user::RunModalLoop(outer.hwnd(), [&] {
        PostMessage(outer.hwnd(), WM_USER + 4, 0, 0);
        return ++rounds < 3;
    }), 0);
    // Quits with code 4 before entering the inner loop. Both loops then return -1, inner first,
    // and the quit stays in the queue for whoever runs the outermost loop.
    outer.handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == WM_USER + 5) {
            PostQuitMessage(4);
            results.push_back(user::RunModalLoop(inner.hwnd()));
        }
        return false;
    };
    PostMessage(outer.hwnd(), WM_USER + 5, 0, 0);
    results.push_back(user::RunModalLoop(outer.hwnd()));
    EXPECT_EQ(results, (std::vector<int>{5, 9, -1, -1}));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 4u);

    // A modal loop ends with -1 when its window dies inside it.
    inner.handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == WM_USER + 6)
            DestroyWindow(hwnd);
        return false;
    };
    PostMessage(inner.hwnd(), WM_USER + 6, 0, 0);
    EXPECT_EQ(user::RunModalLoop(inner.hwnd()), -1);
}

TEST_F(MessageQueueTest, SentBeforePostedBeforeInputBeforePaintBeforeTimer)
{
    // Visible, because the test needs the window to receive a paint message.
    RecordingWindow window(WS_POPUP | WS_VISIBLE);
    user::PumpMessagesUntilIdle();
    // Drops what creating and showing the window produced, so the log holds just the five messages
    // made below.
    window.log.clear();

    // Queued in the opposite order of retrieval.
    SetTimer(window.hwnd(), 1, 10, nullptr);
    // Moves the clock by the timer's full 10 ms, so the timer is already due and its place at the
    // end is a matter of priority.
    user::AdvanceMessageClock(10);
    InvalidateRect(window.hwnd(), nullptr, FALSE);
    user::detail::PostInputMessage(MSG{window.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 4), 0, {13, 14}});
    PostMessage(window.hwnd(), WM_USER + 1, 0, 0);
    std::thread worker([hwnd = window.hwnd()] { SendMessage(hwnd, WM_USER + 2, 0, 0); });
    WaitForPendingSend();

    user::PumpMessagesUntilIdle();
    // Joined after pumping: the worker is blocked in SendMessage until this thread handles its
    // message, so joining earlier would deadlock.
    worker.join();
    KillTimer(window.hwnd(), 1);

    EXPECT_EQ(window.Messages(),
              (std::vector<UINT>{WM_USER + 2, WM_USER + 1, WM_MOUSEMOVE, WM_PAINT, WM_TIMER}));
}

TEST_F(MessageQueueTest, PeekFiltersByWindowAndRangeAndNoRemoveKeepsTheMessage)
{
    RecordingWindow a;
    RecordingWindow child(WS_CHILD, a.hwnd());
    RecordingWindow b;
    PostMessage(a.hwnd(), WM_USER + 1, 0, 0);
    PostMessage(b.hwnd(), WM_USER + 2, 0, 0);
    PostMessage(child.hwnd(), WM_USER + 3, 0, 0);
    PostThreadMessage(GetCurrentThreadId(), WM_USER + 4, 0, 0);
    // With a null window this becomes a message for the calling thread, just like the
    // PostThreadMessage above it.
    PostMessage(nullptr, WM_APP, 0, 0);

    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, b.hwnd(), 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
    ASSERT_TRUE(PeekMessage(&msg, b.hwnd(), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
    EXPECT_FALSE(PeekMessage(&msg, b.hwnd(), 0, 0, PM_REMOVE));

    // A window filter takes its descendants too.
    ASSERT_TRUE(PeekMessage(&msg, a.hwnd(), WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, child.hwnd());

    // (HWND)-1: thread messages only, in the order posted.
    const HWND threadOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));
    ASSERT_TRUE(PeekMessage(&msg, threadOnly, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 4));
    EXPECT_EQ(msg.hwnd, nullptr);
    ASSERT_TRUE(PeekMessage(&msg, threadOnly, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));

    // The earlier calls took the other four messages, so the first one posted is the last one
    // left.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, ADeadWindowLeavesNothingBehindInTheQueue)
{
    // Held by pointer so the window can be destroyed halfway through the test while its old handle
    // is kept for the checks.
    auto window = std::make_unique<RecordingWindow>();
    const HWND hwnd = window->hwnd();
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    SetTimer(hwnd, 1, 10, nullptr);
    user::detail::PostInputMessage(MSG{hwnd, WM_MOUSEMOVE, 0, 0, 0, {1, 1}});
    window.reset();
    // Would make the timer due if it had survived its window.
    user::AdvanceMessageClock(10);

    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 0);
    EXPECT_FALSE(KillTimer(hwnd, 1));
}

TEST_F(MessageQueueTest, PreTranslateHookEatsMessagesBeforeDispatch)
{
    RecordingWindow window;
    // Static, so the hook can use it without capturing anything. It keeps its contents between
    // runs of the test, hence the clear.
    static std::vector<UINT> seen;
    seen.clear();
    user::SetPreTranslateHook([](MSG* msg) {
        seen.push_back(msg->message);
        return msg->message == WM_USER + 1;
    });
    PostMessage(window.hwnd(), WM_USER + 1, 0, 0);
    PostMessage(window.hwnd(), WM_USER + 2, 0, 0);
    // Both messages count as pumped, although the first was eaten by the hook and never reached
    // the window.
    EXPECT_EQ(user::PumpMessagesUntilIdle(), 2);
    // The hook would otherwise go on seeing the messages of later tests.
    user::SetPreTranslateHook(nullptr);

    EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
    EXPECT_EQ(window.Messages(), (std::vector<UINT>{WM_USER + 2}));
}

TEST_F(MessageQueueTest, RegisteredMessagesShareIdsByNameInTheirRange)
{
    const UINT first = RegisterWindowMessage("QueueTest.Refresh");
    EXPECT_GE(first, 0xC000u);
    EXPECT_LE(first, 0xFFFFu);
    // Names are matched without regard to case, so differently written names still share one
    // message.
    EXPECT_EQ(RegisterWindowMessage("QUEUETEST.refresh"), first);
    EXPECT_NE(RegisterWindowMessage("QueueTest.Other"), first);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST_F(MessageQueueTest, MessagePosAndTimeFollowTheRetrievedMessage)
{
    RecordingWindow window;
    user::detail::PostInputMessage(MSG{window.hwnd(), WM_MOUSEMOVE, 0, 0, 0, {-20, 300}});
    user::AdvanceMessageClock(25);
    PostMessage(window.hwnd(), WM_USER + 1, 0, 0);

    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    // The signed macros matter for positions left of the main screen: -20 is stored in 16 bits,
    // and LOWORD would read it as 65516.
    EXPECT_EQ(GET_X_LPARAM(GetMessagePos()), -20);
    EXPECT_EQ(GET_Y_LPARAM(GetMessagePos()), 300);
    const LONG inputTime = GetMessageTime();
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    // Posted messages carry the last pointer position and their own time.
    EXPECT_EQ(msg.pt.x, -20);
    // The clock moved 25 between the two posts. The difference is compared because the clock's
    // starting value isn't fixed here.
    EXPECT_EQ(GetMessageTime() - inputTime, 25);
    EXPECT_EQ(static_cast<LONG>(msg.time), GetMessageTime());
}

} // namespace

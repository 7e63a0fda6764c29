#pragma once
// Timers: WM_TIMER (wParam = id, lParam = the TIMERPROC or 0) comes from the
// window's queue when nothing else is pending, due timers in due order, one
// WM_TIMER per timer per retrieval: after a long pause a timer fires once
// and is next due one period later (no backlog). A timer may come up to
// half its period late (25 ms at most) so that it falls on a wake the
// thread has anyway. The clock is the steady
// clock, or a manual one the tests step.

#include "platform/user/UserTypes.h"

#include <functional>

constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// Ids are any UINT_PTR value (0 and 0xFFFFFFFF included). With a window:
// the same (hwnd, id) replaces the timer; returns the id, or 1 for id 0
// (0 means failure). Without a window: a thread timer; an id naming an
// existing thread timer replaces it, any other gets a new id, returned.
// The period is clamped to USER_TIMER_MINIMUM..USER_TIMER_MAXIMUM.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);

namespace user {

// With the manual clock on, time moves only by AdvanceMessageClock;
// turning it on or off keeps the time left of every timer.
void SetManualMessageClock(bool manual);
bool IsManualMessageClock();
// Steps the manual clock and wakes the waiting queues.
void AdvanceMessageClock(DWORD milliseconds);
// The message clock's time in milliseconds.
ULONGLONG MessageClockNow();
// Waits for the handle up to the time on the message clock, so that a
// thread's time-out follows the manual clock too: WAIT_TIMEOUT once the
// clock has moved that far, else what WaitForSingleObject answered.
DWORD WaitOnMessageClock(HANDLE hHandle, DWORD milliseconds);

}  // namespace user

namespace user::detail {

// Between the queue and the timers (MessageQueue.cpp, Timers.cpp).
// The message clock in 64 bits (CurrentTime is its low 32 bits).
ULONGLONG CurrentTime64();
// The earliest due timer of the thread that passes the filter (as
// PeekMessage's hwnd filter; filterWindow(hwnd) says whether a window
// matches). Fills a WM_TIMER; with remove, the timer is next due one period
// from now. False when none is due.
bool TakeDueTimer(DWORD threadId, const std::function<bool(HWND)>& filterWindow, bool remove, MSG* msg);
// Milliseconds until the latest time the thread's next timer may fire, -1
// when it has none (or the manual clock runs: it wakes the queues itself).
int MillisecondsToNextTimer(DWORD threadId);
// A TIMERPROC DispatchMessage may call: the timer still exists with it.
bool IsLiveTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc);
// Drops the timers of a dead window / an ended thread.
void KillWindowTimers(HWND hwnd);
void KillThreadTimers(DWORD threadId);
// Wakes every queue (the manual clock moved).
void WakeAllThreads();
// Gives the calling thread its queue (ended with the thread), so that the
// timers of a thread that never pumped still die with it.
void BindCurrentThreadQueue();

}  // namespace user::detail

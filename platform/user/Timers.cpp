#include "platform/user/Timers.h"

#include "platform/base/KernelObject.h"
#include "platform/base/Timing.h"
#include "platform/user/UserDetail.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <mutex>
#include <vector>

namespace {

struct Timer {
    HWND hwnd;          // null for a thread timer
    UINT_PTR id;
    UINT elapse;
    TIMERPROC proc;
    DWORD thread;
    ULONGLONG due;
    ULONGLONG seq;      // keeps equal due times in the order they were set
};

struct TimerState {
    std::mutex mutex;
    std::vector<Timer> timers;
    ULONGLONG nextSeq = 1;
    UINT_PTR nextThreadTimerId = 1;
};

// Never destroyed: worker threads may still ask for the time while the
// process ends.
TimerState& State()
{
    static TimerState* state = new TimerState;
    return *state;
}

std::atomic<bool> g_manualClock{false};
std::atomic<ULONGLONG> g_manualNow{0};

ULONGLONG Now()
{
    return g_manualClock.load() ? g_manualNow.load() : GetTickCount64();
}

UINT ClampElapse(UINT elapse)
{
    return std::clamp(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
}

// How late a timer may fire so that it falls on a wake the thread has
// anyway (a device's post, a frame): a ride's clock then costs no wake of
// its own. Half the period, at most a frame and a half.
ULONGLONG Tolerance(UINT elapse)
{
    return std::min<ULONGLONG>(elapse / 2, 25);
}

Timer* FindLocked(TimerState& s, HWND hwnd, UINT_PTR id, DWORD thread)
{
    for (Timer& t : s.timers) {
        if (t.hwnd == hwnd && t.id == id && (hwnd != nullptr || t.thread == thread))
            return &t;
    }
    return nullptr;
}

bool ThreadTimerIdInUseLocked(const TimerState& s, UINT_PTR id)
{
    return std::any_of(s.timers.begin(), s.timers.end(),
                       [id](const Timer& t) { return t.hwnd == nullptr && t.id == id; });
}

} // namespace

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc)
{
    const DWORD self = GetCurrentThreadId();
    // A window's timers come from its own thread's queue only.
    if (hWnd != nullptr && (!user::detail::IsLiveWindow(hWnd) || user::detail::WindowThread(hWnd) != self))
        return 0;
    user::detail::BindCurrentThreadQueue();

    TimerState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    const ULONGLONG now = Now();
    const UINT elapse = ClampElapse(uElapse);
    UINT_PTR id = nIDEvent;
    Timer* existing = FindLocked(s, hWnd, id, self);
    if (hWnd == nullptr && existing == nullptr) {
        do {
            id = s.nextThreadTimerId++;
        } while (id == 0 || ThreadTimerIdInUseLocked(s, id));
    }
    if (existing != nullptr) {
        existing->elapse = elapse;
        existing->proc = lpTimerFunc;
        existing->due = now + elapse;
        existing->seq = s.nextSeq++;
    } else {
        s.timers.push_back(Timer{hWnd, id, elapse, lpTimerFunc, self, now + elapse, s.nextSeq++});
    }
    // Zero reads as failure, so a window timer with id 0 answers 1.
    return id != 0 ? id : 1;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
    TimerState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    const DWORD self = GetCurrentThreadId();
    auto it = std::find_if(s.timers.begin(), s.timers.end(), [&](const Timer& t) {
        return t.hwnd == hWnd && t.id == uIDEvent && (hWnd != nullptr || t.thread == self);
    });
    if (it == s.timers.end())
        return FALSE;
    s.timers.erase(it);
    return TRUE;
}

namespace user {

void SetManualMessageClock(bool manual)
{
    TimerState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (g_manualClock.load() == manual)
            return;
        const ULONGLONG before = Now();
        // The manual clock starts where the steady clock stands.
        if (manual)
            g_manualNow.store(before);
        g_manualClock.store(manual);
        const ULONGLONG now = Now();
        for (Timer& t : s.timers)
            t.due = now + (t.due > before ? t.due - before : 0);
    }
    detail::WakeAllThreads();
}

bool IsManualMessageClock()
{
    return g_manualClock.load();
}

void AdvanceMessageClock(DWORD milliseconds)
{
    if (!g_manualClock.load())
        return;
    g_manualNow.fetch_add(milliseconds);
    detail::WakeAllThreads();
}

ULONGLONG MessageClockNow()
{
    return Now();
}

DWORD WaitOnMessageClock(HANDLE hHandle, DWORD milliseconds)
{
    // The manual clock wakes no kernel wait: its steps are looked for in
    // short slices.
    constexpr DWORD kManualSlice = 5;
    const ULONGLONG start = Now();
    for (;;) {
        const ULONGLONG elapsed = Now() - start;
        if (elapsed >= milliseconds)
            return WAIT_TIMEOUT;
        const DWORD left = static_cast<DWORD>(milliseconds - elapsed);
        const DWORD slice = g_manualClock.load() ? std::min(left, kManualSlice) : left;
        const DWORD result = WaitForSingleObject(hHandle, slice);
        if (result != WAIT_TIMEOUT)
            return result;
    }
}

} // namespace user

namespace user::detail {

ULONGLONG CurrentTime64()
{
    return Now();
}

bool TakeDueTimer(DWORD threadId, const std::function<bool(HWND)>& filterWindow, bool remove, MSG* msg)
{
    TimerState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    const ULONGLONG now = Now();
    Timer* best = nullptr;
    for (Timer& t : s.timers) {
        if (t.thread != threadId || t.due > now || !filterWindow(t.hwnd))
            continue;
        if (best == nullptr || t.due < best->due || (t.due == best->due && t.seq < best->seq))
            best = &t;
    }
    if (best == nullptr)
        return false;
    msg->hwnd = best->hwnd;
    msg->message = WM_TIMER;
    msg->wParam = best->id;
    msg->lParam = reinterpret_cast<LPARAM>(best->proc);
    msg->time = static_cast<DWORD>(now);
    // One period from now, not from when it was due: a late timer fires once.
    if (remove)
        best->due = now + best->elapse;
    return true;
}

int MillisecondsToNextTimer(DWORD threadId)
{
    if (g_manualClock.load())
        return -1;
    TimerState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    const ULONGLONG now = Now();
    long long best = -1;
    for (const Timer& t : s.timers) {
        if (t.thread != threadId)
            continue;
        const ULONGLONG latest = t.due + Tolerance(t.elapse);
        const long long left = latest > now ? static_cast<long long>(latest - now) : 0;
        if (best < 0 || left < best)
            best = left;
    }
    if (best < 0)
        return -1;
    // At least 1 ms: a due timer the caller's filter skipped must not spin the wait.
    return static_cast<int>(std::clamp<long long>(best, 1, INT_MAX));
}

bool IsLiveTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc)
{
    TimerState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    const Timer* t = FindLocked(s, hwnd, id, GetCurrentThreadId());
    return t != nullptr && t->proc == proc && proc != nullptr;
}

void KillWindowTimers(HWND hwnd)
{
    if (hwnd == nullptr)
        return;
    TimerState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::erase_if(s.timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

void KillThreadTimers(DWORD threadId)
{
    TimerState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::erase_if(s.timers, [threadId](const Timer& t) { return t.thread == threadId; });
}

} // namespace user::detail

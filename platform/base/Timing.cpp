/*
 * The tick count and the performance counter come from kernel clocks unless the functions in
 * namespace timing have replaced them with stored values. Each override is a flag and a value in
 * atomics shared by the whole process, and the query functions look at the flag on every call.
 * Sleep does not consult them and waits in real time.
 */
#include "platform/base/Timing.h"

#include "platform/base/KernelObject.h"
#include "platform/base/LastError.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <time.h>

namespace {

constexpr LONGLONG kCounterFrequency = 10'000'000;

std::atomic<bool> g_manualCounter{false};
std::atomic<LONGLONG> g_manualCount{0};
std::atomic<bool> g_tickCountHeld{false};
std::atomic<ULONGLONG> g_heldTickCount{0};

long long ClockNanoseconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

LONGLONG RealCounter()
{
    // One count is 100 ns, so the nanoseconds are divided by 100.
    return ClockNanoseconds(CLOCK_MONOTONIC) / (1'000'000'000LL / kCounterFrequency);
}

} // namespace

void Sleep(DWORD dwMilliseconds)
{
    if (dwMilliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    // Taken as a plain number of milliseconds, INFINITE would end after some 49 days, hence the
    // endless loop.
    if (dwMilliseconds == INFINITE) {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(24));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

DWORD GetTickCount()
{
    // Keeps the low 32 bits; an unsigned difference of two counts stays right across one wrap.
    return static_cast<DWORD>(GetTickCount64());
}

ULONGLONG GetTickCount64()
{
    if (g_tickCountHeld.load())
        return g_heldTickCount.load();
    return static_cast<ULONGLONG>(ClockNanoseconds(CLOCK_BOOTTIME) / 1'000'000);
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount)
{
    if (lpPerformanceCount == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    lpPerformanceCount->QuadPart = g_manualCounter.load() ? g_manualCount.load() : RealCounter();
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency)
{
    if (lpFrequency == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    lpFrequency->QuadPart = kCounterFrequency;
    return TRUE;
}

namespace timing {

void SetManualPerformanceCounter(bool manual)
{
    // The starting count is stored before the flag goes up, so a reader that sees the flag finds a
    // valid count. Switching on again while already on keeps the count reached so far.
    if (manual && !g_manualCounter.load())
        g_manualCount.store(RealCounter());
    g_manualCounter.store(manual);
}

bool IsManualPerformanceCounter()
{
    return g_manualCounter.load();
}

void AdvancePerformanceCounter(LONGLONG counts)
{
    if (g_manualCounter.load())
        g_manualCount.fetch_add(counts);
}

void HoldTickCount(ULONGLONG milliseconds)
{
    // The value goes in before the flag, so GetTickCount64 cannot see the hold without its time.
    g_heldTickCount.store(milliseconds);
    g_tickCountHeld.store(true);
}

void ReleaseTickCount()
{
    g_tickCountHeld.store(false);
}

}  // namespace timing

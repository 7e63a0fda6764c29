#pragma once
// Sleeping and the system's clocks.

#include "platform/base/WinTypes.h"

// Sleep(0) gives up the rest of the time slice; INFINITE never returns.
void Sleep(DWORD dwMilliseconds);

// Milliseconds since boot, time suspended included, as the system's
// monotonic boot clock counts them. The 32-bit count wraps after 49.7 days.
DWORD GetTickCount();
ULONGLONG GetTickCount64();

// A monotonic counter at 10 MHz, the frequency Windows reports on current
// systems, so code that multiplies counts before dividing keeps its range.
BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency);

namespace timing {

// With the manual counter on, QueryPerformanceCounter moves only by
// AdvancePerformanceCounter, so tests step what measures elapsed time
// instead of waiting; it starts where the real counter stands.
void SetManualPerformanceCounter(bool manual);
bool IsManualPerformanceCounter();
// Counts at the counter's frequency; nothing while the manual counter is off.
void AdvancePerformanceCounter(LONGLONG counts);

// While held, GetTickCount (and the message clock that runs on it) answers
// the milliseconds given, so a picture of what moves with the time since
// system start comes out the same at every run.
void HoldTickCount(ULONGLONG milliseconds);
void ReleaseTickCount();

}  // namespace timing

#pragma once
// Lets tests make the Nth write, rename, sync or commit fail, so that every
// path that must lose nothing can be shown to lose nothing. Production code
// asks AfxFaultShouldFail at each such point; nothing is armed unless a
// test arms it.

#include "platform/base/WinTypes.h"

#include <atomic>

enum class AfxFaultPoint { Write, Rename, Sync, Commit };

// Arms a point: the nth call (1 = the next) from now fails, once; the
// failure reports errorCode (an errno value) to the caller. nth 0 only
// starts counting.
void AfxFaultArm(AfxFaultPoint point, int nth, int errorCode);
// Disarms every point and resets the counters.
void AfxFaultReset();
// Called by the file and database layers before the real operation: TRUE
// when this call must fail; errno is then set to the armed code.
BOOL AfxFaultShouldFail(AfxFaultPoint point);
// How many calls a point has seen since the last reset (for tests that
// find out how many writes a save makes).
int AfxFaultCallCount(AfxFaultPoint point);

// Arms for the life of the object and resets afterwards.
class CFaultScope {
public:
    CFaultScope(AfxFaultPoint point, int nth, int errorCode) { AfxFaultArm(point, nth, errorCode); }
    ~CFaultScope() { AfxFaultReset(); }
    CFaultScope(const CFaultScope&) = delete;
    CFaultScope& operator=(const CFaultScope&) = delete;
};

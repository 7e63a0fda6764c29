/*
 * Counts the calls at each fault point and makes one chosen call report failure. Arming turns a
 * relative call number into an absolute one, which AfxFaultShouldFail compares with its running
 * count under the lock. Calls are counted only between an arming and the next reset.
 */
#include "platform/base/FaultInjection.h"

#include <cerrno>
#include <mutex>

namespace {

struct PointState {
    int calls = 0;
    int failAt = 0;     // call number that fails; 0 = not armed
    int errorCode = 0;
};

constexpr int kPoints = 4;

std::mutex g_lock;
PointState g_points[kPoints];
// Fast path: nothing armed, nothing to count under the lock.
std::atomic<bool> g_active{false};

PointState& State(AfxFaultPoint point)
{
    return g_points[static_cast<int>(point)];
}

} // namespace

void AfxFaultArm(AfxFaultPoint point, int nth, int errorCode)
{
    std::lock_guard<std::mutex> guard(g_lock);
    PointState& s = State(point);
    // After 3 counted calls, nth 2 gives 5: call 4 passes and call 5 fails.
    s.failAt = nth > 0 ? s.calls + nth : 0;
    s.errorCode = errorCode;
    g_active = true;
}

void AfxFaultReset()
{
    std::lock_guard<std::mutex> guard(g_lock);
    for (PointState& s : g_points)
        s = PointState();
    g_active = false;
}

BOOL AfxFaultShouldFail(AfxFaultPoint point)
{
    if (!g_active.load(std::memory_order_relaxed))
        return FALSE;
    std::lock_guard<std::mutex> guard(g_lock);
    PointState& s = State(point);
    ++s.calls;
    if (s.failAt != 0 && s.calls == s.failAt) {
        s.failAt = 0;
        errno = s.errorCode;
        return TRUE;
    }
    return FALSE;
}

int AfxFaultCallCount(AfxFaultPoint point)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return State(point).calls;
}

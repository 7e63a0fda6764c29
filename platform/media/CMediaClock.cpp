/*
 * Supplies the time media players run by: a process-wide clock read from
 * std::chrono::steady_clock, and one that stands still until Advance moves it and calls the
 * registered wake functions.
 */
#include "platform/media/CMediaClock.h"

#include <chrono>

namespace {

class CSteadyMediaClock final : public CMediaClock {
public:
    LONGLONG Now() const override
    {
        using namespace std::chrono;
        // The epoch is arbitrary, so only differences between two readings mean anything.
        return duration_cast<duration<LONGLONG, std::ratio<1, 10000000>>>(steady_clock::now().time_since_epoch())
            .count();
    }
};

}  // namespace

CMediaClock& CMediaClock::Steady()
{
    static CSteadyMediaClock clock;
    return clock;
}

LONGLONG CSteppedMediaClock::Now() const
{
    std::lock_guard lock(m_mutex);
    return m_nNow;
}

void CSteppedMediaClock::AddListener(const void* pKey, std::function<void()> wake)
{
    std::lock_guard lock(m_mutex);
    m_listeners.emplace_back(pKey, std::move(wake));
}

void CSteppedMediaClock::RemoveListener(const void* pKey)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_listeners, [pKey](const auto& entry) { return entry.first == pKey; });
}

void CSteppedMediaClock::Advance(LONGLONG nDelta)
{
    std::vector<std::function<void()>> wakes;
    {
        std::lock_guard lock(m_mutex);
        m_nNow += nDelta;
        for (const auto& entry : m_listeners)
            wakes.push_back(entry.second);
    }
    // Called with the mutex released: a wake function may take a lock whose holder is waiting in
    // Now.
    for (const auto& wake : wakes)
        wake();
}

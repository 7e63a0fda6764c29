#pragma once
// The clock a media player paces its frames by, in 100-ns units. The
// steady clock for the program; a stepped clock for tests, which moves
// only when told and wakes the players that wait on it.

#include "platform/base/WinTypes.h"

#include <functional>
#include <mutex>
#include <vector>

class CMediaClock {
public:
    virtual ~CMediaClock() = default;
    virtual LONGLONG Now() const = 0;
    // A stepped clock wakes its listeners on every step; a real one never
    // does, its waiters wait for the time itself.
    virtual BOOL IsStepped() const { return FALSE; }
    virtual void AddListener(const void* pKey, std::function<void()> wake) {}
    virtual void RemoveListener(const void* pKey) {}

    // The process's steady clock.
    static CMediaClock& Steady();
};

class CSteppedMediaClock : public CMediaClock {
public:
    LONGLONG Now() const override;
    BOOL IsStepped() const override { return TRUE; }
    void AddListener(const void* pKey, std::function<void()> wake) override;
    void RemoveListener(const void* pKey) override;
    void Advance(LONGLONG nDelta);

private:
    mutable std::mutex m_mutex;
    LONGLONG m_nNow = 0;
    std::vector<std::pair<const void*, std::function<void()>>> m_listeners;
};

#include "views/pages/signals/CRideClock.h"

#include <algorithm>

void CRideClock::Start(ULONGLONG nNow)
{
    m_bRunning = TRUE;
    m_dSamples = 0.0;
    m_nSamplesAt = nNow;
    m_dShown = 0.0;
}

void CRideClock::TakeSamples(double dRideMilliseconds, ULONGLONG nNow)
{
    if (!m_bRunning)
        return;
    m_dSamples = dRideMilliseconds;
    m_nSamplesAt = nNow;
}

double CRideClock::Tick(ULONGLONG nNow)
{
    if (!m_bRunning)
        return m_dShown;
    const double dSince = nNow > m_nSamplesAt ? static_cast<double>(nNow - m_nSamplesAt) : 0.0;
    const double dAhead = std::min(dSince, static_cast<double>(TickMilliseconds));
    m_dShown = std::max(m_dShown, m_dSamples + dAhead);
    return m_dShown;
}

double CRideClock::Stop(double dRideMilliseconds)
{
    // The ride's own time, which its file keeps: at most a tick short of
    // what was last shown.
    m_bRunning = FALSE;
    m_dSamples = dRideMilliseconds;
    m_dShown = dRideMilliseconds;
    return m_dShown;
}

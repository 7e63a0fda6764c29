#pragma once
// The time a live page shows for its ride, between the read-outs that
// change once per stroke: the time of the samples taken, plus the time
// since the last of them came, but never more than one tick beyond them,
// so that a bike that falls silent does not leave the clock running ahead
// of the ride; and never less than it showed before. Times are
// milliseconds, on the message clock.

#include "platform/base/WinTypes.h"

class CRideClock {
public:
    // At most the display's frame rate: the hundredths show it.
    static constexpr UINT TickMilliseconds = 50;

    // From zero, at now.
    void Start(ULONGLONG nNow);
    // The samples so far cover dRideMilliseconds of the ride; the last came at now.
    void TakeSamples(double dRideMilliseconds, ULONGLONG nNow);
    // The time to show at now.
    double Tick(ULONGLONG nNow);
    // The ride's final time, held until the next start.
    double Stop(double dRideMilliseconds);

    BOOL IsRunning() const { return m_bRunning; }
    double GetShown() const { return m_dShown; }

private:
    BOOL m_bRunning = FALSE;
    double m_dSamples = 0.0;
    ULONGLONG m_nSamplesAt = 0;
    double m_dShown = 0.0;
};

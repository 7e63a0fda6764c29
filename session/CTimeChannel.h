#pragma once
// The values of a container as the pages read them, with the time
// container's counter unwrapped. The counter is kept in 16 bits, as the
// stored form and the live record have it, so it wraps every 65 536
// counts (163 s of a transfer at 200 samples a second): each step back
// from one sample to the next adds a wrap. Every other container reads as
// it stands.
//
// The wraps found so far are kept; a reader asking for samples in order
// looks at each sample once. A clock serves one container while its
// samples only grow (a live ride); samples rewritten before the last one
// looked at are found and scanned again.

#include "platform/base/WinTypes.h"

#include <vector>

class CMOPFL_SignalContainer;

class CTimeChannel {
public:
    explicit CTimeChannel(const CMOPFL_SignalContainer* pContainer = nullptr);

    // The container whose key is "CD_TIME" (any case).
    static BOOL IsTimeContainer(const CMOPFL_SignalContainer& container);

    // Serves another container (or the same anew).
    void Reset(const CMOPFL_SignalContainer* pContainer);
    const CMOPFL_SignalContainer* GetContainer() const { return m_pContainer; }

    // The raw value of sample nIndex; the time container's counter without
    // its wraps. An index outside the samples throws CInvalidArgException*.
    long long RawAt(int nIndex);
    // CMOPFL_SignalContainer::GetCalibratedMean of the values RawAt gives.
    double CalibratedMean(int nIndex, int nHalfWidth, int nAddend);
    // The calibrated value of sample nIndex (the raw zero taken off).
    double CalibratedAt(int nIndex);

private:
    void ScanTo(int nIndex);

    const CMOPFL_SignalContainer* m_pContainer = nullptr;
    BOOL m_bTime = FALSE;
    // Indices of the samples that step back from the one before.
    std::vector<int> m_wraps;
    // Samples looked at, and the last one's value, by which a rewrite shows.
    int m_nScanned = 0;
    short m_nLastScanned = 0;
};

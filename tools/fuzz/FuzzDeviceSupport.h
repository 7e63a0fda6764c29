#pragma once
// What the two bike-stream targets share: a GUI receiver that takes every
// request the decoded messages make and drops it, as the main frame's
// would after copying what it needs.

#include "device/DeviceGuiRequests.h"
#include "session/CStrokeValues.h"

namespace fuzz {

class CDroppingGuiRequests : public CDeviceGuiRequests {
public:
    int m_nRequests = 0;

    void ShowDeviceMessage(UINT, std::atomic<int>* pBoxOpen) override
    {
        ++m_nRequests;
        // The box is closed at once.
        if (pBoxOpen != nullptr)
            pBoxOpen->store(0);
    }
    void BroadcastDeviceUpdate(int, CMorvexObj*) override { ++m_nRequests; }
    void CrankLengthReceived(CMorvexObj*, double) override { ++m_nRequests; }
    void StrokeValuesReceived(CMorvexObj*, const CStrokeValues&, const WORD* pWords, int nWordCount) override
    {
        // The receiver reads every word it is given.
        int nSum = 0;
        for (int i = 0; i < nWordCount; ++i)
            nSum += pWords[i];
        m_nRequests += nSum & 1;
    }
};

} // namespace fuzz

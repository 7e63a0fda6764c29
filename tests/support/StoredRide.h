#pragma once
// What a stored personal file holds of its last ride, as the recall loads
// it: its sessions, the samples of its force (which every stroke fills) and
// the end of its whole-session interval.

#include "model/CMOID.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"

namespace testsupport {

struct StoredRide {
    int nSessions = 0;
    int nWholeEnd = -1;
    INT_PTR nForceSamples = -1;
};

inline StoredRide StoredRideOf(CMOPFL_Recall* pFile)
{
    StoredRide ride;
    if (pFile == nullptr)
        return ride;
    const CMOID sessionId(CMOPFL_Session::TypeId, 0);
    CMOPFL_Session* pLast = nullptr;
    for (CMorvexObj* p = pFile->NextDescendant(&sessionId, -1, nullptr); p != nullptr;
         p = pFile->NextDescendant(&sessionId, -1, p))
        if (auto* pSession = dynamic_cast<CMOPFL_Session*>(p)) {
            pLast = pSession;
            ++ride.nSessions;
        }
    if (pLast == nullptr)
        return ride;
    for (int c = 0; c < pLast->GetChildCount(); ++c)
        if (auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pLast->ChildAt(c));
            pContainer != nullptr && pContainer->m_strCDType == "CD_FORCE")
            ride.nForceSamples = pContainer->m_Samples.GetSize();
    const CMOID intervalId(CMOPFL_Interval::TypeId, 0);
    for (CMorvexObj* p = pLast->NextDescendant(&intervalId, -1, nullptr); p != nullptr;
         p = pLast->NextDescendant(&intervalId, -1, p))
        if (auto* pInterval = dynamic_cast<CMOPFL_Interval*>(p); pInterval != nullptr && pInterval->m_nID == 0)
            ride.nWholeEnd = pInterval->m_nEndSample;
    return ride;
}

}  // namespace testsupport

#pragma once
// One racer of a race model: the person who rides (not owned), the three
// analysis modules that feed it, its place on the road, its result and
// the texts the race controls show. Each control kind keeps its own item
// for the racer in the racer's slot for that kind.

#include "config/properties/CColorGradient.h"
#include "platform/base/CString.h"

#include <vector>

class CMOPerson;
class CMorvexObj;
class CMRaceFieldItem;
class CMRaceTrackItem;

// Racer states.
enum RacerState : int {
    RACER_FINISHED = 1,
    RACER_RACING = 2,
    RACER_OUT_3 = 3,
    RACER_OUT_4 = 4,
};

// The time taken at one split point.
struct CMRacerSplitTime {
    double dDistance = 0.0;
    double dTime = 0.0;
};

class CMRacerResultDeskriptor {
public:
    virtual ~CMRacerResultDeskriptor() = default;

    int m_nState = RACER_RACING;
    int m_nRank = 0;
    // Out-of-race racers rank by it, larger first.
    double m_dOutValue = 0.0;
    // Seconds.
    double m_dFinishTime = 0.0;
    // One entry per split result of the last preparation.
    std::vector<CMRacerSplitTime> m_splitTimes;
    int m_nNextSplit = -1;
};

class CMRacerItem {
public:
    // The modules are looked up in the context when one is given.
    CMRacerItem(int nStartNumber, CMOPerson* pPerson, const CMorvexObj* pContext);
    virtual ~CMRacerItem() = default;
    CMRacerItem(const CMRacerItem&) = delete;
    CMRacerItem& operator=(const CMRacerItem&) = delete;

    // Any of the three modules missing.
    bool LacksModules() const { return m_pDistanceModule == nullptr || m_pVelocityModule == nullptr || m_pTimeModule == nullptr; }

    // The picture shown is counter / 2.
    int m_nImageCounter = 0;
    int m_nValue2 = 0;
    int m_nValue3 = 0;
    CMOPerson* m_pPerson = nullptr;
    CMorvexObj* m_pDistanceModule = nullptr;
    CMorvexObj* m_pVelocityModule = nullptr;
    CMorvexObj* m_pTimeModule = nullptr;
    CMRacerResultDeskriptor m_result;
    int m_nCounter = 0;
    int m_nIndex1 = -1;
    int m_nIndex2 = -1;
    // Metres, metres per second, seconds.
    double m_dDistance = 0.0;
    double m_dVelocity = 0.0;
    double m_dTime = 0.0;
    long long m_nTimeStamp = 0;
    bool m_bNoModules = false;
    // The estimated finish time and the gap to the best estimate (seconds);
    // a racer without a projection (standing) ranks by distance behind
    // those with one.
    double m_dProjectedTime = 0.0;
    double m_dGap = 0.0;
    bool m_bProjected = false;
    CString m_strName;
    int m_nStartNumber = 0;
    CString m_strNumber;
    // The rank lines (the label text) and the name over them (the tooltip).
    CString m_strRankText;
    CString m_strRankingText;
    int m_nValue4 = 0;
    bool m_bDarkColor = false;
    CColorGradient m_gradient;
    // The controls' own items for the racer (not owned).
    CMRaceFieldItem* m_pFieldItem = nullptr;
    CMRaceTrackItem* m_pTrackItem = nullptr;
};

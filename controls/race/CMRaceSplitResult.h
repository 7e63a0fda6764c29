#pragma once
// The split points of a race and the results taken at each: the racers'
// times in order, ranked and with their gaps to the split's leader. The
// race controls add the items (pending until the next GetSortedResults).

#include "platform/base/CString.h"

#include <vector>

class CMRacerItem;

struct CMRaceSplit {
    double dDistance = 0.0;
};

struct CMRaceSplitResultItem {
    CMRacerItem* pRacer = nullptr;
    int nRank = 0;
    double dTime = 0.0;
    double dGap = 0.0;
};

class CMRaceSplitResult {
public:
    // Without a name the split is called "<metres>m".
    CMRaceSplitResult(double dDistance, LPCTSTR lpszName = nullptr);
    ~CMRaceSplitResult();
    CMRaceSplitResult(const CMRaceSplitResult&) = delete;
    CMRaceSplitResult& operator=(const CMRaceSplitResult&) = delete;

    // Takes the item (owned) in among the pending ones.
    void AddPending(CMRaceSplitResultItem* pItem);
    // The pending items merged in by time (never before the first item,
    // who reached the split first), gaps renewed when dirty, ranks given
    // when ranked.
    const std::vector<CMRaceSplitResultItem*>& GetSortedResults();
    void UpdateGaps();

    double m_dDistance = 0.0;
    CString m_strName;
    double m_dLeaderTime = 0.0;
    std::vector<CMRaceSplitResultItem*> m_sorted;
    std::vector<CMRaceSplitResultItem*> m_pending;
    bool m_bDirty = false;
    bool m_bRanked = false;

private:
    double GapOf(double dTime) const;
};

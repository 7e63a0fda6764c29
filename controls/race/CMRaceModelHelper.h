#pragma once
// The race model the race controls bind to: the racers of one race with
// their results, the split points with a result list each, the ranking
// with the texts the controls show, and eleven listener lists through
// which the controls hear of changes. Plain data on the GUI thread; it
// has no window.
//
// Listeners are called over a copy of their list taken under the
// (recursive) listener mutex, which adding and removing take too: a
// handler may add or remove listeners, itself included, and a listener
// removed during a notification is not called after its removal.

#include "controls/race/CMRaceModelEventListener.h"
#include "controls/race/CMRaceSplitResult.h"
#include "controls/race/CMRacerItem.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"
#include "platform/base/CSyncObject.h"

#include <array>
#include <span>
#include <vector>

class CMOPerson;
class CMorvexObj;

class CMRaceModelHelper {
public:
    // No date: date 0, valid. The flag keeps the race field's lanes in
    // ranking order.
    CMRaceModelHelper(LPCTSTR lpszName, const COleDateTime* pDate, int nDistance, BOOL bLaneOrdering);
    // Empties lists 0 to 9 unheard, tells the ModelDestroy listeners, then
    // frees racers, splits and results.
    virtual ~CMRaceModelHelper();
    CMRaceModelHelper(const CMRaceModelHelper&) = delete;
    CMRaceModelHelper& operator=(const CMRaceModelHelper&) = delete;

    // A new racer numbered racer count + 1; answers its index.
    int AddRacer(CMOPerson* pPerson, const CMorvexObj* pContext);
    // Splits (the given ones, else ten automatic ones), racers and rankings
    // anew, then PreRace. resetAll sets every racer back to racing;
    // otherwise only finishers are, and racers out of the race stay out.
    void PrepareRace(BOOL bResetAll);
    // Projections, gaps, ranking order and rank texts.
    void UpdateRankings();
    void InsertRanking(CMRacerItem* pRacer);
    void ClearSplitResults();
    // Given splits (metres) in place of the automatic ones at the next
    // preparation.
    void AddSplit(double dDistance);

    void FireEvent(int nList, const CMRaceModelEventListener* pSender);
    void FireEventWithArgs(int nList, const CMRaceModelEventListener* pSender, void* pData, int nValue);
    void AddListener(int nList, CMRaceModelEventListener* pListener);
    // The first entry equal to the listener; nothing when it is absent.
    void RemoveListener(int nList, CMRaceModelEventListener* pListener);
    int GetListenerCount(int nList) const;
    // A control's faces on their lists, joined or left in one go.
    struct Subscription {
        int nList;
        CMRaceModelEventListener* pListener;
    };
    void AddListeners(std::span<const Subscription> subscriptions);
    void RemoveListeners(std::span<const Subscription> subscriptions);

    int GetRacerCount() const { return static_cast<int>(m_racers.size()); }
    int GetSplitCount() const { return static_cast<int>(m_splitResults.size()); }

    CString m_strName;
    COleDateTime m_date;
    BOOL m_bPrepared = TRUE;
    // Whole metres.
    int m_nDistance = 0;
    BOOL m_bLaneOrdering = FALSE;
    std::vector<CMRacerItem*> m_racers;
    CMutex m_racerMutex;
    std::vector<CMRacerItem*> m_startOrder;
    long long m_nFrequency = 0;
    std::vector<CMRaceSplit*> m_givenSplits;
    std::vector<CMRaceSplitResult*> m_splitResults;
    int m_nCurrentSplit = -1;
    CMRaceSplitResult* m_pCurrentSplit = nullptr;
    CMRaceSplitResult* m_pPinnedSplit = nullptr;
    bool m_bAutomaticSplits = true;
    // Index 0 = first place.
    std::vector<CMRacerItem*> m_rankings;
    // The distance a racer's projection runs to: the race distance after
    // a preparation, so that the projection is the estimated finish time.
    double m_dReferenceDistance = 0.0;
    double m_dRunnerUp = 0.0;

private:
    using ListenerList = std::vector<CMRaceModelEventListener*>;
    template <class Call>
    void Fire(int nList, const CMRaceModelEventListener* pSender, const Call& call);
    bool IsListening(int nList, const CMRaceModelEventListener* pListener) const;
    void WriteRankTexts();

    mutable CMutex m_listenerMutex;
    std::array<ListenerList, RACELIST_COUNT> m_listeners;
};

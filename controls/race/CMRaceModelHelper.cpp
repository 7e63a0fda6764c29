/*
 * Keeps a race's racers, splits and ranking, and tells listeners about changes. PrepareRace resets
 * the racers and split results, ranks once and fires the pre-race event. UpdateRankings projects
 * arrival times, derives the gaps, rebuilds the ranking by insertion and writes the rank texts, in
 * that order, as each step reads what the one before left. Racers and splits are owned through raw
 * pointers, while the ranking only refers to racers. The listener lists are guarded by one mutex.
 */
#include "controls/race/CMRaceModelHelper.h"

#include "controls/drawing/ControlDrawing.h"
#include "platform/base/CSingleLock.h"
#include "platform/base/Timing.h"

#include <algorithm>
#include <cmath>

namespace {

// The rank label and the texts of the two out-of-race states: empty in
// this program.
const char* const kPlace = "";
const char* const kOutText3 = "";
const char* const kOutText4 = "";

CString Duration(double dSeconds)
{
    return FormatDurationMs(dSeconds, true);
}

// The value by which a racer ties with the one ranked before it.
double ComparisonValue(const CMRacerItem& racer)
{
    // The values of different states are not comparable; the caller checks that the states agree
    // first.
    switch (racer.m_result.m_nState) {
    case RACER_FINISHED:
        return racer.m_result.m_dFinishTime;
    case RACER_RACING:
        return racer.m_dDistance;
    default:
        return racer.m_result.m_dOutValue;
    }
}

// Of two moving racers, whether a runs ahead of b: by projection, and a
// racer without one (standing) behind those with one, by distance.
bool RunsAhead(const CMRacerItem& a, const CMRacerItem& b)
{
    // The smaller gap means the earlier projected arrival. Equal racers are not ahead of each
    // other, so a tie keeps the order of insertion.
    if (a.m_bProjected != b.m_bProjected)
        return a.m_bProjected;
    if (a.m_bProjected)
        return a.m_dGap < b.m_dGap;
    return a.m_dDistance > b.m_dDistance;
}

}  // namespace

CMRaceModelHelper::CMRaceModelHelper(LPCTSTR lpszName, const COleDateTime* pDate, int nDistance, BOOL bLaneOrdering)
    : m_strName(lpszName != nullptr ? lpszName : ""), m_nDistance(nDistance), m_bLaneOrdering(bLaneOrdering)
{
    if (pDate != nullptr)
        m_date = *pDate;
    LARGE_INTEGER frequency{};
    if (QueryPerformanceFrequency(&frequency))
        m_nFrequency = frequency.QuadPart;
}

CMRaceModelHelper::~CMRaceModelHelper()
{
    // The other lists are emptied first, so handlers of the destroy event can set off no further
    // events to them. That event is fired while the racers still exist, so a listener can still
    // release what it tied to them.
    for (int i = 0; i < RACELIST_MODEL_DESTROY; ++i) {
        CSingleLock lock(&m_listenerMutex, TRUE);
        m_listeners[static_cast<size_t>(i)].clear();
    }
    FireEvent(RACELIST_MODEL_DESTROY, nullptr);
    {
        CSingleLock lock(&m_listenerMutex, TRUE);
        m_listeners[RACELIST_MODEL_DESTROY].clear();
    }
    for (CMRacerItem* pRacer : m_racers)
        delete pRacer;
    for (CMRaceSplit* pSplit : m_givenSplits)
        delete pSplit;
    ClearSplitResults();
}

int CMRaceModelHelper::AddRacer(CMOPerson* pPerson, const CMorvexObj* pContext)
{
    // The racer's number counts from 1, the returned index from 0: the first racer has number 1
    // and index 0.
    m_racers.push_back(new CMRacerItem(GetRacerCount() + 1, pPerson, pContext));
    return GetRacerCount() - 1;
}

void CMRaceModelHelper::AddSplit(double dDistance)
{
    auto* pSplit = new CMRaceSplit;
    // A given split has no results until the next PrepareRace makes them.
    pSplit->dDistance = dDistance;
    m_givenSplits.push_back(pSplit);
}

void CMRaceModelHelper::ClearSplitResults()
{
    for (CMRaceSplitResult* pResult : m_splitResults)
        delete pResult;
    m_splitResults.clear();
}

void CMRaceModelHelper::PrepareRace(BOOL bResetAll)
{
    m_dReferenceDistance = m_nDistance;
    m_nCurrentSplit = -1;
    m_dRunnerUp = 0.0;
    // Both split pointers are dropped before ClearSplitResults deletes the results.
    m_pCurrentSplit = nullptr;
    m_pPinnedSplit = nullptr;
    m_rankings.clear();
    m_startOrder = m_racers;
    ClearSplitResults();

    // Given splits take precedence over automatic ones. With neither there are no split results
    // and each reset racer's next split stays -1.
    if (!m_givenSplits.empty()) {
        for (const CMRaceSplit* pSplit : m_givenSplits)
            m_splitResults.push_back(new CMRaceSplitResult(pSplit->dDistance));
    } else if (m_bAutomaticSplits) {
        // Nine rounded tenths, then the exact distance, so the last split is not subject to
        // rounding. For 1234 the step is 123.4, and k = 3 gives 370.2 + 0.5, cut to 370.
        const float fStep = static_cast<float>(m_nDistance / 10.0);
        for (int k = 1; k <= 9; ++k)
            m_splitResults.push_back(
                new CMRaceSplitResult(std::floor(static_cast<float>(k * fStep + 0.5f))));
        m_splitResults.push_back(new CMRaceSplitResult(m_nDistance));
    }

    for (CMRacerItem* pRacer : m_racers) {
        pRacer->m_nTimeStamp = 0;
        pRacer->m_bNoModules = pRacer->LacksModules();
        // A racer nothing feeds keeps what it shows.
        if (pRacer->m_bNoModules)
            continue;
        pRacer->m_dDistance = 0.0;
        pRacer->m_dVelocity = 0.0;
        pRacer->m_dTime = 0.0;
        pRacer->m_nCounter = 0;
        pRacer->m_nIndex1 = -1;
        pRacer->m_nIndex2 = -1;
        pRacer->m_strRankText.Empty();
        pRacer->m_strRankingText.Empty();
        CMRacerResultDeskriptor& result = pRacer->m_result;
        // Without a full reset only finished racers go back to racing; those out of the race stay
        // out.
        if (bResetAll || result.m_nState == RACER_FINISHED)
            result.m_nState = RACER_RACING;
        result.m_nRank = 0;
        result.m_dOutValue = 0.0;
        result.m_dFinishTime = 0.0;
        result.m_splitTimes.clear();
        result.m_nNextSplit = -1;
        if (!m_splitResults.empty()) {
            // Each racer's times stand in the order of m_splitResults, so one index serves both
            // lists.
            for (const CMRaceSplitResult* pSplit : m_splitResults)
                result.m_splitTimes.push_back({pSplit->m_dDistance, 0.0});
            result.m_nNextSplit = 0;
        }
    }

    // Ranking comes before the event, so that pre-race handlers find fresh ranks and texts. The
    // prepared flag is set only once they have returned.
    UpdateRankings();
    FireEvent(RACELIST_PRERACE, nullptr);
    m_bPrepared = TRUE;
}

void CMRaceModelHelper::UpdateRankings()
{
    if (m_racers.empty())
        return;
    // Zero stands for no best time yet, hence the extra test at both comparisons below.
    double dBest = 0.0;
    for (CMRacerItem* pRacer : m_racers) {
        const CMRacerResultDeskriptor& result = pRacer->m_result;
        pRacer->m_bProjected = false;
        if (result.m_nState == RACER_RACING && pRacer->m_dDistance != 0.0) {
            // A standing racer would never arrive: no projection.
            if (pRacer->m_dVelocity > 0.0) {
                // The remaining distance at the present velocity, added to the time so far: at 500
                // of 2000 with velocity 5 and time 100 this is 1500 / 5 + 100 = 400.
                pRacer->m_dProjectedTime =
                    (m_dReferenceDistance - pRacer->m_dDistance) / pRacer->m_dVelocity + pRacer->m_dTime;
                pRacer->m_bProjected = true;
                if (pRacer->m_dProjectedTime < dBest || dBest == 0.0)
                    dBest = pRacer->m_dProjectedTime;
            } else {
                pRacer->m_dProjectedTime = 0.0;
            }
        } else if (result.m_nState == RACER_FINISHED) {
            // A finished racer's real time competes with the projections, so gaps can be measured
            // against it.
            if (dBest > result.m_dFinishTime || dBest == 0.0)
                dBest = result.m_dFinishTime;
        }
    }
    // A second pass, because the best time is known only after all racers were seen. Projections
    // of 400 and 412 give gaps of 0 and 12; a racer at distance zero gets the best time itself, a
    // standing one zero.
    for (CMRacerItem* pRacer : m_racers) {
        if (pRacer->m_result.m_nState != RACER_RACING)
            continue;
        if (pRacer->m_dDistance == 0.0)
            pRacer->m_dGap = dBest;
        else
            pRacer->m_dGap = pRacer->m_bProjected ? pRacer->m_dProjectedTime - dBest : 0.0;
    }
    // The ranking is rebuilt from nothing, in racer order, which therefore decides between equal
    // racers.
    m_rankings.clear();
    for (CMRacerItem* pRacer : m_racers)
        InsertRanking(pRacer);
    WriteRankTexts();
}

void CMRaceModelHelper::WriteRankTexts()
{
    if (m_rankings.empty())
        return;
    // The tie rule: the rank of the racer before when state and value agree,
    // else the position.
    auto rankAt = [this](size_t i) {
        // This reads the rank already written for the racer before, so ranks must be filled from
        // the front. Finish times 90, 95, 95 and 97 give ranks 1, 2, 2 and 4.
        CMRacerItem& racer = *m_rankings[i];
        if (i > 0) {
            const CMRacerItem& before = *m_rankings[i - 1];
            if (before.m_result.m_nState == racer.m_result.m_nState &&
                ComparisonValue(before) == ComparisonValue(racer))
                return before.m_result.m_nRank;
        }
        return static_cast<int>(i) + 1;
    };
    auto outText = [](const CMRacerItem& racer) {
        return racer.m_result.m_nState == RACER_OUT_3 ? kOutText3 : kOutText4;
    };
    // States 2, 3 and 4 behind the leader, whoever leads.
    auto writeFollower = [&](size_t i) {
        CMRacerItem& racer = *m_rankings[i];
        CMRacerResultDeskriptor& result = racer.m_result;
        result.m_nRank = rankAt(i);
        if (result.m_nState == RACER_RACING) {
            // The gap is shown only with a projection; a racer that stands or has not started
            // shows its rank alone.
            if (racer.m_dDistance > 0.0 && racer.m_bProjected)
                racer.m_strRankText.Format("%s %d\n+%s", kPlace, result.m_nRank, Duration(racer.m_dGap).GetString());
            else
                racer.m_strRankText.Format("%s %d", kPlace, result.m_nRank);
        } else {
            racer.m_strRankText.Format("%s %d\n%s", kPlace, result.m_nRank, outText(racer));
        }
        // Built from the rank text, which must therefore be written first.
        racer.m_strRankingText.Format("%s\n%s", racer.m_strName.GetString(), racer.m_strRankText.GetString());
    };

    CMRacerItem& leader = *m_rankings[0];
    const size_t nCount = m_rankings.size();
    if (leader.m_result.m_nState == RACER_FINISHED) {
        leader.m_result.m_nRank = 1;
        const CString time = Duration(leader.m_result.m_dFinishTime);
        leader.m_strRankText.Format("%s 1 %s", kPlace, time.GetString());
        leader.m_strRankingText.Format("%s\n%s 1\n%s", leader.m_strName.GetString(), kPlace, time.GetString());
        if (nCount >= 2) {
            const CMRacerItem& second = *m_rankings[1];
            // A second racer who has finished counts with the whole race distance, one still
            // racing with its own, one out of the race with zero.
            if (second.m_result.m_nState == RACER_FINISHED)
                m_dRunnerUp = m_nDistance;
            else if (second.m_result.m_nState == RACER_RACING)
                m_dRunnerUp = second.m_dDistance;
            else
                m_dRunnerUp = 0.0;
        }
        for (size_t i = 1; i < nCount; ++i) {
            CMRacerItem& racer = *m_rankings[i];
            if (racer.m_result.m_nState != RACER_FINISHED) {
                writeFollower(i);
                continue;
            }
            racer.m_result.m_nRank = rankAt(i);
            // Each time is cut to whole milliseconds before subtracting. For 100.0019 and 101.0021
            // this is 101002 - 100001 = 1001, a gap of 1.001, where the plain difference would be
            // 1.0002.
            racer.m_dGap = (std::trunc(racer.m_result.m_dFinishTime * 1000.0) -
                            std::trunc(leader.m_result.m_dFinishTime * 1000.0)) /
                           1000.0;
            const CString own = Duration(racer.m_result.m_dFinishTime);
            racer.m_strRankText.Format("%s %d %s", kPlace, racer.m_result.m_nRank, own.GetString());
            racer.m_strRankingText.Format("%s\n%s %d\n%s\n+%s", racer.m_strName.GetString(), kPlace,
                                          racer.m_result.m_nRank, own.GetString(), Duration(racer.m_dGap).GetString());
        }
        return;
    }
    if (!(leader.m_dDistance > 0.0)) {
        // Nobody has moved: ranks only, and the out-of-race texts.
        for (size_t i = 0; i < nCount; ++i) {
            CMRacerItem& racer = *m_rankings[i];
            // Racers still at distance zero tie in state and value, so at the start they all share
            // rank 1.
            racer.m_result.m_nRank = rankAt(i);
            if (racer.m_result.m_nState == RACER_OUT_3 || racer.m_result.m_nState == RACER_OUT_4)
                racer.m_strRankText.Format("%s %d\n%s", kPlace, racer.m_result.m_nRank, outText(racer));
            racer.m_strRankingText.Format("%s\n%s", racer.m_strName.GetString(), racer.m_strRankText.GetString());
        }
        return;
    }
    leader.m_result.m_nRank = 1;
    // The leader shows its projected time in place of a gap. A leader out of the race means that
    // nobody ranked is finished or racing, as those states sort first.
    if (leader.m_result.m_nState == RACER_RACING)
        leader.m_strRankText.Format("%s 1\n%s", kPlace,
                                    leader.m_bProjected ? Duration(leader.m_dProjectedTime).GetString() : "");
    else
        leader.m_strRankText.Format("%s 1\n%s", kPlace, outText(leader));
    leader.m_strRankingText.Format("%s\n%s", leader.m_strName.GetString(), leader.m_strRankText.GetString());
    if (nCount >= 2) {
        const CMRacerItem& second = *m_rankings[1];
        // With a single racer m_dRunnerUp keeps its earlier value.
        m_dRunnerUp = second.m_result.m_nState == RACER_RACING ? second.m_dDistance : 0.0;
    }
    for (size_t i = 1; i < nCount; ++i)
        writeFollower(i);
}

void CMRaceModelHelper::InsertRanking(CMRacerItem* pRacer)
{
    if (pRacer == nullptr)
        return;
    const int nState = pRacer->m_result.m_nState;
    // A state outside this span is not ranked, so the ranking can hold fewer racers than the
    // model. The order of the state values is also the order of the groups in the ranking.
    if (nState < RACER_FINISHED || nState > RACER_OUT_4)
        return;
    auto& ranks = m_rankings;
    if (ranks.empty()) {
        ranks.push_back(pRacer);
        return;
    }
    if (nState == RACER_FINISHED || nState == RACER_RACING) {
        // Finds the first racer that belongs behind the new one. Among finished racers only a
        // later time does, so an equal time goes after the one already there.
        auto it = std::find_if(ranks.begin(), ranks.end(), [&](const CMRacerItem* pOther) {
            const int nOther = pOther->m_result.m_nState;
            if (nState == RACER_FINISHED)
                return nOther > RACER_FINISHED || pOther->m_result.m_dFinishTime > pRacer->m_result.m_dFinishTime;
            if (nOther > RACER_RACING)
                return true;
            // A racer at distance zero passes no other racing one and lands behind them, yet
            // before those out of the race.
            return nOther == RACER_RACING && pRacer->m_dDistance > 0.0 &&
                   (pOther->m_dDistance <= 0.0 || RunsAhead(*pRacer, *pOther));
        });
        ranks.insert(it, pRacer);
        return;
    }
    // Out of the race: after the last racer ranked before it.
    size_t nAt = 0;
    // Searched from the back, with the higher m_dOutValue ranked first. A value of 300 among 500
    // and 200 of the same state goes after the 500; if nothing belongs before it, nAt stays 0 and
    // it goes to the front.
    for (size_t i = ranks.size(); i-- > 0;) {
        const CMRacerItem& other = *ranks[i];
        const int nOther = other.m_result.m_nState;
        if (nOther < nState || (nOther == nState && other.m_result.m_dOutValue >= pRacer->m_result.m_dOutValue)) {
            nAt = i + 1;
            break;
        }
    }
    ranks.insert(ranks.begin() + static_cast<std::ptrdiff_t>(nAt), pRacer);
}

// --- Listeners ------------------------------------------------------------------

bool CMRaceModelHelper::IsListening(int nList, const CMRaceModelEventListener* pListener) const
{
    // Takes no lock and checks no range: Fire calls it with the mutex held and the list number
    // already tested.
    const ListenerList& list = m_listeners[static_cast<size_t>(nList)];
    return std::find(list.begin(), list.end(), pListener) != list.end();
}

// Calls the listeners of one list, leaving out the sender so that it does not hear its own change.
// The mutex stays held while the handlers run, so another thread that adds or removes a listener
// waits until they have returned.
template <class Call>
void CMRaceModelHelper::Fire(int nList, const CMRaceModelEventListener* pSender, const Call& call)
{
    if (nList < 0 || nList >= RACELIST_COUNT)
        return;
    CSingleLock lock(&m_listenerMutex, TRUE);
    if (!lock.IsLocked())
        return;
    // A copy is walked because a handler may change the list. A listener added meanwhile waits for
    // the next event; a removed one is compared only by address and not called, so it may already
    // be deleted.
    const ListenerList snapshot = m_listeners[static_cast<size_t>(nList)];
    for (CMRaceModelEventListener* pListener : snapshot) {
        // A handler before may have taken it off the list.
        if (pListener != pSender && IsListening(nList, pListener))
            call(*pListener);
    }
}

void CMRaceModelHelper::FireEvent(int nList, const CMRaceModelEventListener* pSender)
{
    // This reaches listeners that act in Handle. Those for changed positions, picked and removed
    // racers ignore Notify and need FireEventWithArgs.
    Fire(nList, pSender, [](CMRaceModelEventListener& listener) { listener.Notify(); });
}

void CMRaceModelHelper::FireEventWithArgs(int nList, const CMRaceModelEventListener* pSender, void* pData, int nValue)
{
    // The base NotifyWithArgs does nothing, so on a list of plain listeners this call has no
    // effect.
    Fire(nList, pSender, [&](CMRaceModelEventListener& listener) { listener.NotifyWithArgs(pData, nValue); });
}

void CMRaceModelHelper::AddListener(int nList, CMRaceModelEventListener* pListener)
{
    if (nList < 0 || nList >= RACELIST_COUNT || pListener == nullptr)
        return;
    CSingleLock lock(&m_listenerMutex, TRUE);
    // Duplicates are not filtered: a listener added twice is called twice per event and needs two
    // removals. The list does not own it, so it must be removed before it is destroyed.
    m_listeners[static_cast<size_t>(nList)].push_back(pListener);
}

void CMRaceModelHelper::RemoveListener(int nList, CMRaceModelEventListener* pListener)
{
    if (nList < 0 || nList >= RACELIST_COUNT)
        return;
    CSingleLock lock(&m_listenerMutex, TRUE);
    ListenerList& list = m_listeners[static_cast<size_t>(nList)];
    // Only the first match goes, and a pointer not on the list changes nothing.
    const auto it = std::find(list.begin(), list.end(), pListener);
    if (it != list.end())
        list.erase(it);
}

void CMRaceModelHelper::AddListeners(std::span<const Subscription> subscriptions)
{
    for (const Subscription& s : subscriptions)
        AddListener(s.nList, s.pListener);
}

void CMRaceModelHelper::RemoveListeners(std::span<const Subscription> subscriptions)
{
    // Pass the same subscriptions as to AddListeners, since each entry removes one registration.
    for (const Subscription& s : subscriptions)
        RemoveListener(s.nList, s.pListener);
}

int CMRaceModelHelper::GetListenerCount(int nList) const
{
    if (nList < 0 || nList >= RACELIST_COUNT)
        return 0;
    // The count includes duplicates.
    CSingleLock lock(&m_listenerMutex, TRUE);
    return static_cast<int>(m_listeners[static_cast<size_t>(nList)].size());
}

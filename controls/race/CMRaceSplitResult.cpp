/*
 * Collects split times in two stages: AddPending only queues an item, and GetSortedResults merges
 * the queue, so gaps and ranks are current only after that call. Both lists own their items, and a
 * merge moves each pointer from one to the other, which lets the destructor free both without a
 * double delete.
 */
#include "controls/race/CMRaceSplitResult.h"

#include <cmath>

CMRaceSplitResult::CMRaceSplitResult(double dDistance, LPCTSTR lpszName) : m_dDistance(dDistance)
{
    if (lpszName != nullptr)
        m_strName = lpszName;
    else
        m_strName.Format("%um", static_cast<unsigned>(std::floor(dDistance > 0.0 ? dDistance : 0.0)));
}

CMRaceSplitResult::~CMRaceSplitResult()
{
    for (CMRaceSplitResultItem* pItem : m_sorted)
        delete pItem;
    for (CMRaceSplitResultItem* pItem : m_pending)
        delete pItem;
}

void CMRaceSplitResult::AddPending(CMRaceSplitResultItem* pItem)
{
    if (pItem != nullptr)
        m_pending.push_back(pItem);
}

double CMRaceSplitResult::GapOf(double dTime) const
{
    // Whole milliseconds, so that equal readings give a gap of exactly 0.
    return (std::trunc(dTime * 1000.0) - std::trunc(m_dLeaderTime * 1000.0)) / 1000.0;
}

void CMRaceSplitResult::UpdateGaps()
{
    // Starts at 1 because the leader's gap stays 0.
    for (size_t i = 1; i < m_sorted.size(); ++i)
        m_sorted[i]->dGap = GapOf(m_sorted[i]->dTime);
}

const std::vector<CMRaceSplitResultItem*>& CMRaceSplitResult::GetSortedResults()
{
    if (m_bDirty) {
        UpdateGaps();
        m_bDirty = false;
    }
    for (CMRaceSplitResultItem* pItem : m_pending) {
        if (m_sorted.empty()) {
            // The first to arrive leads the split.
            m_dLeaderTime = pItem->dTime;
            pItem->dGap = 0.0;
            m_sorted.push_back(pItem);
            continue;
        }
        pItem->dGap = GapOf(pItem->dTime);
        // The search runs from the back, so a tie lands behind earlier equals. If no later entry
        // is as early, nAt stays 1 and the leader keeps index 0, even against a smaller time,
        // whose gap is then negative.
        size_t nAt = 1;
        for (size_t i = m_sorted.size(); i-- > 1;) {
            if (m_sorted[i]->dTime <= pItem->dTime) {
                nAt = i + 1;
                break;
            }
        }
        m_sorted.insert(m_sorted.begin() + static_cast<std::ptrdiff_t>(nAt), pItem);
    }
    m_pending.clear();
    if (m_bRanked) {
        for (size_t i = 0; i < m_sorted.size(); ++i) {
            // Equal times share a rank and the next one skips: 10, 10, 12 gives 1, 1, 3.
            if (i > 0 && m_sorted[i]->dTime == m_sorted[i - 1]->dTime)
                m_sorted[i]->nRank = m_sorted[i - 1]->nRank;
            else
                m_sorted[i]->nRank = static_cast<int>(i) + 1;
        }
    }
    return m_sorted;
}

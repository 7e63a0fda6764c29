/*
 * Links each racer to an owned item in both directions and derives the place, ranking and drawing
 * orders from the model. Those orders hold borrowed pointers into m_items, so Clear empties them
 * together.
 */
#include "controls/race/CMRaceTrackArray.h"

#include "controls/race/CMRaceModelHelper.h"

#include <algorithm>

void CMRaceTrackArray::Clear()
{
    // A slot that now points to a different item is left as it is.
    for (CMRaceTrackItem* pItem : m_items) {
        // The slot of a racer whose model is gone is not touched.
        if (m_pModel != nullptr && pItem->m_pRacer != nullptr && pItem->m_pRacer->m_pTrackItem == pItem)
            pItem->m_pRacer->m_pTrackItem = nullptr;
        delete pItem;
    }
    m_items.clear();
    m_drawOrder.clear();
    m_rankCopy.clear();
    m_places.clear();
}

void CMRaceTrackArray::Build()
{
    Clear();
    if (m_pModel == nullptr)
        return;
    for (CMRacerItem* pRacer : m_pModel->m_racers) {
        auto* pItem = new CMRaceTrackItem(pRacer);
        pRacer->m_pTrackItem = pItem;
        m_items.push_back(pItem);
    }
    SyncOrder();
}

void CMRaceTrackArray::SyncOrder()
{
    SyncPlaces();
    // Reversed so that the leader is painted last, over the others.
    m_rankCopy.assign(m_places.rbegin(), m_places.rend());
    m_drawOrder = m_rankCopy;
}

void CMRaceTrackArray::SyncPlaces()
{
    m_places.clear();
    if (m_pModel != nullptr) {
        for (CMRacerItem* pRacer : m_pModel->m_rankings) {
            if (pRacer->m_pTrackItem != nullptr)
                m_places.push_back(pRacer->m_pTrackItem);
        }
    }
    for (CMRaceTrackItem* pItem : m_items) {
        // Unranked racers still get a place, so no item is missing from the drawing order.
        if (std::find(m_places.begin(), m_places.end(), pItem) == m_places.end())
            m_places.push_back(pItem);
    }
}

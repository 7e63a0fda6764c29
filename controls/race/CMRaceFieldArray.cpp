/*
 * Owns the lane items of a race field and keeps the link between racer and item consistent in both
 * directions. Build makes the items from the model, Measure sizes them with the layout's fonts,
 * and SyncOrder later rearranges them to follow the ranking. The list position and m_nIndex of an
 * item must agree, so whatever moves items renumbers them.
 */
#include "controls/race/CMRaceFieldArray.h"

#include "controls/race/CMRaceModelHelper.h"
#include "controls/race/CRaceFieldLayoutParams.h"

#include <algorithm>
#include <cstdio>

void CMRaceFieldArray::Clear()
{
    // A set m_pModel is taken to mean that the items' racers still exist, so it must be null if
    // they were deleted first. A slot that already points to another item is left alone.
    for (CMRaceFieldItem* pItem : m_items) {
        // The slot of a racer whose model is gone is not touched.
        if (m_pModel != nullptr && pItem->m_pRacer != nullptr && pItem->m_pRacer->m_pFieldItem == pItem)
            pItem->m_pRacer->m_pFieldItem = nullptr;
        delete pItem;
    }
    m_items.clear();
}

void CMRaceFieldArray::Build()
{
    Clear();
    if (m_pModel == nullptr)
        return;
    for (CMRacerItem* pRacer : m_pModel->m_racers) {
        // The count before the push is the new item's index.
        auto* pItem = new CMRaceFieldItem(pRacer, GetCount());
        pRacer->m_pFieldItem = pItem;
        m_items.push_back(pItem);
    }
}

void CMRaceFieldArray::Measure()
{
    m_fWidestNumber = 0.0f;
    m_fWidestName = 0.0f;
    if (m_pLayout == nullptr)
        return;
    const CRaceFieldLayoutParams& p = *m_pLayout;
    for (CMRaceFieldItem* pItem : m_items) {
        if (pItem->m_pRacer == nullptr)
            continue;
        // Both fonts are dereferenced here, so they must have been made before measuring.
        pItem->m_numberSize = p.MeasureText(pItem->m_pRacer->m_strNumber, *p.m_numberFont.pFont);
        pItem->m_nameSize = p.MeasureText(pItem->m_pRacer->m_strName, *p.m_nameFont.pFont);
        m_fWidestNumber = std::max(m_fWidestNumber, pItem->m_numberSize.Width);
        m_fWidestName = std::max(m_fWidestName, pItem->m_nameSize.Width);
        pItem->m_imageSize = Gdiplus::SizeF(p.m_metrics.fImageWidth, p.m_metrics.fImageHeight);
        pItem->m_arrowSize = Gdiplus::SizeF(p.m_metrics.fArrowWidth, p.m_metrics.fArrowHeight);
    }
    // With border 1, padding 4, widest number 20, gap 6 and widest name 50 the header is 2 * 5 +
    // 20 = 30, plus 56 = 86; with the names in the track it stays 30.
    const float fPad = p.m_metrics.fLaneBorder + (p.IsVertical() ? p.m_metrics.fLanePadY : p.m_metrics.fLanePadX);
    m_fHeaderSize = 2.0f * fPad + m_fWidestNumber;
    if (!p.m_bNamesInTrack)
        m_fHeaderSize += p.m_metrics.fGap + m_fWidestName;
}

float CMRaceFieldArray::GetContentAcross() const
{
    if (m_items.empty() || m_pLayout == nullptr)
        return 0.0f;
    // The pitch counts a gap for every lane: three lanes at pitch 40 with gap 4 take 120 - 4 =
    // 116.
    return static_cast<float>(GetCount() * m_pLayout->m_nPitch) - m_pLayout->m_metrics.fLaneGap;
}

bool CMRaceFieldArray::SyncOrder()
{
    if (m_pModel == nullptr || !m_pModel->m_bLaneOrdering)
        return false;
    const auto& ranking = m_pModel->m_rankings;
    const size_t n = m_items.size();
    // The model leaves racers with an unranked state out of its ranking, so it can be shorter than
    // the list; the order then stays.
    if (ranking.size() < n)
        return false;
    bool bDiffers = false;
    for (size_t i = 0; i < n && !bDiffers; ++i)
        bDiffers = m_items[i]->m_pRacer != ranking[i];
    if (!bDiffers)
        return false;
    // The new order is built aside, so a failed check below leaves m_items as it was.
    std::vector<CMRaceFieldItem*> ordered;
    ordered.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        CMRaceFieldItem* pItem = ranking[i] != nullptr ? ranking[i]->m_pFieldItem : nullptr;
        // A ranking that does not hold every item's racer once leaves the order.
        if (pItem == nullptr || std::find(ordered.begin(), ordered.end(), pItem) != ordered.end() ||
            std::find(m_items.begin(), m_items.end(), pItem) == m_items.end())
            return false;
        ordered.push_back(pItem);
    }
    m_items = ordered;
    for (size_t i = 0; i < n; ++i)
        m_items[i]->m_nIndex = static_cast<int>(i);
    return true;
}

void CMRaceFieldArray::RemoveRacer(const CMRacerItem* pRacer)
{
    const auto it = std::find_if(m_items.begin(), m_items.end(),
                                 [pRacer](const CMRaceFieldItem* pItem) { return pItem->m_pRacer == pRacer; });
    if (it == m_items.end())
        return;
    CMRaceFieldItem* pItem = *it;
    // The racer is still read here, so this must run before the racer is deleted.
    if (pItem->m_pRacer != nullptr && pItem->m_pRacer->m_pFieldItem == pItem)
        pItem->m_pRacer->m_pFieldItem = nullptr;
    delete pItem;
    m_items.erase(it);
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->m_nIndex = static_cast<int>(i);
}

CMRaceFieldItem* CMRaceFieldArray::At(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        // Indexes come from the visible lanes: one outside is a fault of
        // ours, refused here rather than read past the list.
        std::fprintf(stderr, "race field: lane %d outside the %d items refused\n", nIndex, GetCount());
        return nullptr;
    }
    return m_items[static_cast<size_t>(nIndex)];
}

#include "controls/list/CMorvexListArray.h"

#include "controls/list/CListItem.h"
#include "controls/list/CListLayoutParams.h"

#include <algorithm>

CMorvexListArray::CMorvexListArray() = default;

CMorvexListArray::~CMorvexListArray() = default;

int CMorvexListArray::Add(CListItem* pItem)
{
    if (pItem == nullptr)
        return -1;
    m_items.emplace_back(pItem);
    if (m_pLayout != nullptr)
        m_pLayout->MeasureItem(*pItem);
    UpdateTotals();
    return GetCount() - 1;
}

CListItem* CMorvexListArray::GetItem(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return m_items[static_cast<size_t>(nIndex)].get();
}

void CMorvexListArray::RemeasureAll()
{
    if (m_pLayout != nullptr) {
        for (const auto& pItem : m_items)
            m_pLayout->MeasureItem(*pItem);
    }
    UpdateTotals();
}

void CMorvexListArray::UpdateTotals()
{
    m_fWidest = 0.0f;
    for (const auto& pItem : m_items)
        m_fWidest = std::max(m_fWidest, pItem->m_fOuterWidth);
    if (m_items.empty() || m_pLayout == nullptr) {
        m_fTotalHeight = 0.0f;
        return;
    }
    m_fTotalHeight = static_cast<float>(GetCount() * m_pLayout->GetPitch()) - m_pLayout->m_fItemSpacing;
}

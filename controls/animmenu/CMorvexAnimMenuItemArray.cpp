#include "controls/animmenu/CMorvexAnimMenuItemArray.h"

#include "controls/animmenu/CAnimMenuLayoutParams.h"

#include <algorithm>

CMorvexAnimMenuItem* CMorvexAnimMenuItemArray::Add(std::unique_ptr<CMorvexAnimMenuItem> pItem)
{
    CMorvexAnimMenuItem* pAdded = pItem.get();
    m_items.push_back(std::move(pItem));
    ++m_nCount;
    if (m_pLayout != nullptr) {
        m_pLayout->MeasureItem(*pAdded);
        m_fWidest = std::max(m_fWidest, pAdded->m_size.Width);
        m_fTotalHeight += pAdded->m_size.Height + (m_nCount > 1 ? m_pLayout->m_fItemGap : 0.0f);
        m_pLayout->PlaceItems();
    }
    return pAdded;
}

void CMorvexAnimMenuItemArray::MeasureAll()
{
    m_fWidest = 0.0f;
    m_fTotalHeight = 0.0f;
    if (m_pLayout == nullptr)
        return;
    for (int i = 0; i < m_nCount; ++i) {
        CMorvexAnimMenuItem& item = *m_items[static_cast<size_t>(i)];
        m_pLayout->MeasureItem(item);
        m_fWidest = std::max(m_fWidest, item.m_size.Width);
        m_fTotalHeight += item.m_size.Height + (i > 0 ? m_pLayout->m_fItemGap : 0.0f);
    }
}

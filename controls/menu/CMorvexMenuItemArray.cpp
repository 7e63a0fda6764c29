/*
 * Keeps the item list, its count and the two layout sums in step: an insert or removal changes the
 * list first, then the count, then the sums. Items inserted before Attach supplies a layout stay
 * unmeasured until MeasureAll runs.
 */
#include "controls/menu/CMorvexMenuItemArray.h"

#include "controls/menu/CMenuLayoutParams.h"
#include "controls/menu/CMorvexMenuItem.h"
#include "platform/base/CException.h"

#include <algorithm>

CMorvexMenuItemArray::~CMorvexMenuItemArray()
{
    RemoveAll();
}

void CMorvexMenuItemArray::Attach(CWnd* pWnd, CMenuLayoutParams* pLayout)
{
    m_pWnd = pWnd;
    m_pLayout = pLayout;
}

CMorvexMenuItem* CMorvexMenuItemArray::Insert(CMorvexMenuItem* pItem, int nIndex)
{
    if (pItem == nullptr)
        return nullptr;
    // An index equal to the count is valid and also means the end.
    if (nIndex < 0 || nIndex > m_nCount)
        nIndex = m_nCount;
    m_items.insert(m_items.begin() + nIndex, pItem);
    m_nCount = static_cast<int>(m_items.size());
    Measure(*pItem);
    UpdateSums();
    return pItem;
}

BOOL CMorvexMenuItemArray::RemoveAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return FALSE;
    CMorvexMenuItem* pItem = m_items[static_cast<size_t>(nIndex)];
    m_items.erase(m_items.begin() + nIndex);
    m_nCount = static_cast<int>(m_items.size());
    // The pointer has already left the list, so the sums below never read a deleted item.
    delete pItem;
    UpdateSums();
    return TRUE;
}

void CMorvexMenuItemArray::RemoveAll()
{
    // The list is emptied before the first delete, so code run by an item's destructor finds no
    // dangling pointers here.
    std::vector<CMorvexMenuItem*> items;
    items.swap(m_items);
    m_nCount = 0;
    m_fWidestWidth = 0.0f;
    m_fTotalHeight = 0.0f;
    for (CMorvexMenuItem* pItem : items)
        delete pItem;
}

CMorvexMenuItem* CMorvexMenuItemArray::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        AfxThrowInvalidArgException();
    return m_items[static_cast<size_t>(nIndex)];
}

void CMorvexMenuItemArray::MeasureAll()
{
    for (CMorvexMenuItem* pItem : m_items)
        Measure(*pItem);
    UpdateSums();
}

void CMorvexMenuItemArray::Measure(CMorvexMenuItem& item) const
{
    if (m_pLayout != nullptr)
        item.Measure(m_pLayout->GetMeasure(), *m_pLayout);
}

void CMorvexMenuItemArray::UpdateSums()
{
    m_fWidestWidth = 0.0f;
    m_fTotalHeight = 0.0f;
    for (const CMorvexMenuItem* pItem : m_items) {
        m_fWidestWidth = std::max(m_fWidestWidth, pItem->m_fWidth);
        m_fTotalHeight += pItem->m_fHeight;
    }
    // Spacing lies only between neighbours: three items 20 high with spacing 2 total 60 + 2 * 2 =
    // 64.
    if (m_nCount > 1 && m_pLayout != nullptr)
        m_fTotalHeight += static_cast<float>(m_nCount - 1) * m_pLayout->m_fItemSpacing;
}

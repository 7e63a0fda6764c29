#include "controls/tabs/CButtonArray.h"

CButtonArray::CButtonArray() = default;

CButtonArray::~CButtonArray() = default;

void CButtonArray::Add(CTabButton* pTab)
{
    if (pTab == nullptr)
        return;
    m_tabs.emplace_back(pTab);
    m_rects.push_back(RECT{0, 0, 0, 0});
}

void CButtonArray::RemoveAll()
{
    m_tabs.clear();
    m_rects.clear();
}

CTabButton* CButtonArray::GetTab(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return m_tabs[static_cast<size_t>(nIndex)].get();
}

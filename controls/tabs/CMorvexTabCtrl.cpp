#include "controls/tabs/CMorvexTabCtrl.h"

IMPLEMENT_DYNAMIC(CMorvexTabCtrl, CTabCtrl)

CMorvexTabCtrl::CMorvexTabCtrl(int nKind) : m_nKind(nKind) {}

CMorvexTabCtrl::~CMorvexTabCtrl() = default;

void CMorvexTabCtrl::SetTabData(int nIndex, void* pData)
{
    if (nIndex < m_tabData.GetSize())
        m_tabData.SetAt(nIndex, pData);
    else
        m_tabData.InsertAt(nIndex, pData);
}

void* CMorvexTabCtrl::GetTabData(int nIndex) const
{
    return m_tabData.GetAt(nIndex);
}

BOOL CMorvexTabCtrl::DeleteAllItems()
{
    m_tabData.RemoveAll();
    return CTabCtrl::DeleteAllItems();
}

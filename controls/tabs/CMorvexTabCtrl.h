#pragma once
// The tab control with one data pointer per tab (not owned).

#include "platform/afx/CTabCtrl.h"
#include "platform/base/CArray.h"

class CMorvexTabCtrl : public CTabCtrl {
    DECLARE_DYNAMIC(CMorvexTabCtrl)
public:
    explicit CMorvexTabCtrl(int nKind = 0);
    ~CMorvexTabCtrl() override;

    // Stores the pointer of an existing index, or puts it at that index,
    // growing the array.
    void SetTabData(int nIndex, void* pData);
    // The index must exist.
    void* GetTabData(int nIndex) const;
    // Empties the pointers and the tabs.
    BOOL DeleteAllItems();

    int GetKind() const { return m_nKind; }

private:
    int m_nKind;
    CPtrArray m_tabData;
};

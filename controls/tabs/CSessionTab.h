#pragma once
// The tab control of the sessions bar: a right click opens the main
// frame's sessions-bar context menu.

#include "controls/tabs/CMorvexTabCtrl.h"

class CSessionTab : public CMorvexTabCtrl {
    DECLARE_DYNAMIC(CSessionTab)
    DECLARE_MESSAGE_MAP()
public:
    // The sub-menu of the main frame's context menu that a right click opens.
    static constexpr int kContextSubMenu = 15;

    explicit CSessionTab(CWnd* pOwner = nullptr);
    ~CSessionTab() override;

    CWnd* GetOwnerWnd() const { return m_pOwner; }
    // Pointers kept for the owner's use (not owned).
    CPtrArray& GetOwnerData() { return m_ownerData; }

protected:
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);

private:
    CWnd* m_pOwner;
    CPtrArray m_ownerData;
};

#pragma once
// A tab window: a row of tabs along the bottom and, above it, the window
// of the active tab. The tabs' windows are children of the tab window; the
// inactive ones are hidden.

#include "platform/afx/CImageList.h"
#include "platform/afx/CTabCtrl.h"
#include "platform/base/CString.h"

#include <vector>

class CTabWnd : public CWnd {
    DECLARE_DYNAMIC(CTabWnd)
    DECLARE_MESSAGE_MAP()
public:
    CTabWnd();
    ~CTabWnd() override;

    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The images of the tabs (not owned).
    void SetImageList(CImageList* pImages);
    // Appends a tab for a child window of this window; its index.
    int AddTab(CWnd* pWnd, LPCTSTR lpszLabel, int nImage);
    int GetTabsNum() const { return static_cast<int>(m_tabs.size()); }
    CWnd* GetTabWnd(int nTab) const;
    CString GetTabLabel(int nTab) const;
    // -1 when there is none.
    int GetActiveTab() const { return m_nActiveTab; }
    BOOL SetActiveTab(int nTab);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTabSelChange(NMHDR* pNMHDR, LRESULT* pResult);

private:
    struct Tab {
        CWnd* pWnd = nullptr;
        CString strLabel;
    };
    void LayoutTabs();

    CTabCtrl m_tabCtrl;
    std::vector<Tab> m_tabs;
    int m_nActiveTab = -1;
};

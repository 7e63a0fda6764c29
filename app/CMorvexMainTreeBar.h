#pragma once
// The main frame's docking bar with the object model as five trees on
// tabs: configuration, personal-file directories, race-file directories,
// activity-file directories and tables.

#include "app/CMorvexTreeCtrl.h"
#include "platform/afx/CImageList.h"
#include "platform/afx/CTabWnd.h"
#include "views/bars/CViewBar.h"

class CMorvexMainTreeBar : public CViewBar {
    DECLARE_DYNAMIC(CMorvexMainTreeBar)
    DECLARE_MESSAGE_MAP()
public:
    // Admitted only for document kind 32 with no view type.
    CMorvexMainTreeBar();
    ~CMorvexMainTreeBar() override;

    enum Tab { TabMorvex, TabPersonalDirectories, TabRaceDirectories, TabActivityDirectories, TabTables, TabCount };

    CTabWnd m_tabWnd;
    CTreeMorvex m_treeMorvex;
    CTreeAFL_Directories m_treeActivityDirectories;
    CTreePFL_Directories m_treePersonalDirectories;
    CTreeRFL_Directories m_treeRaceDirectories;
    CTreeTables m_treeTables;
    CImageList m_images[TabCount];
    CImageList m_tabImages;
    BOOL m_bFlag1 = TRUE;
    BOOL m_bFlag2 = FALSE;

    // The tree of a tab, in tab order.
    CMorvexTreeCtrl* GetTree(int nTab);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
};

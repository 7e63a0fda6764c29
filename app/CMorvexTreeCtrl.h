#pragma once
// The trees of the main tree bar. Each shows one object of the object tree
// (the object tree root fills it through CMOTreeControl) and hears the
// broadcast; only the activity directories tree reacts to it.

#include "model/BroadcastUpdate.h"
#include "model/CMorvexObj.h"
#include "platform/afx/CTreeCtrl.h"

class CMorvexTreeCtrl : public CTreeCtrl, public CMOTreeControl, public CBroadcastReceiver {
    DECLARE_DYNAMIC(CMorvexTreeCtrl)
    DECLARE_MESSAGE_MAP()
public:
    CMorvexTreeCtrl();
    ~CMorvexTreeCtrl() override;

    // Child, visible, vertical scroll bar, buttons, lines, lines at root,
    // selection always shown.
    static constexpr DWORD kStyle = 0x50200027;

    // CMOTreeControl
    void SetRedraw(BOOL bRedraw) override;
    HTREEITEM InsertItem(LPCTSTR lpszText, int nImage, int nSelectedImage, HTREEITEM hParent,
                         HTREEITEM hInsertAfter) override;
    void SetItemData(HTREEITEM hItem, DWORD_PTR dwData) override;
    void SetItemBold(HTREEITEM hItem, BOOL bBold) override;
    void ExpandItem(HTREEITEM hItem) override;
    void CollapseItem(HTREEITEM hItem) override;
    HTREEITEM GetRootItem() const override;
    void SelectItem(HTREEITEM hItem) override;
    void DeleteAllItems() override;

    // CBroadcastReceiver: nothing in the base.
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    // The object of the selected item (through the object tree root), or null.
    CMorvexObj* GetSelectedObject() const;

protected:
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTreeProperties();
};

class CTreeMorvex : public CMorvexTreeCtrl {
    DECLARE_DYNAMIC(CTreeMorvex)
};

class CTreePFL_Directories : public CMorvexTreeCtrl {
    DECLARE_DYNAMIC(CTreePFL_Directories)
};

class CTreeRFL_Directories : public CMorvexTreeCtrl {
    DECLARE_DYNAMIC(CTreeRFL_Directories)
};

// Refills itself on the activity-file update codes.
class CTreeAFL_Directories : public CMorvexTreeCtrl {
    DECLARE_DYNAMIC(CTreeAFL_Directories)
public:
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
};

class CTreeTables : public CMorvexTreeCtrl {
    DECLARE_DYNAMIC(CTreeTables)
};

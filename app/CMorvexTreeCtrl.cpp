#include "app/CMorvexTreeCtrl.h"

#include "app/CMainFrame.h"
#include "app/CShellDialogs.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/AfxMsgMap.h"
#include "platform/user/Input.h"
#include "platform/user/Menus.h"
#include "res/resource.h"
#include "views/CChildFrameHost.h"

namespace {

// "MorvexTreeCtrl" of the working mode's context menu.
constexpr int kTreeContextSubMenu = 60;

HTREEITEM ToTreeHandle(HTREEITEM hItem)
{
    if (hItem == CMOTreeControl::ItemRoot)
        return TVI_ROOT;
    if (hItem == CMOTreeControl::ItemLast)
        return TVI_LAST;
    return hItem;
}

}  // namespace

IMPLEMENT_DYNAMIC(CMorvexTreeCtrl, CTreeCtrl)
IMPLEMENT_DYNAMIC(CTreeMorvex, CMorvexTreeCtrl)
IMPLEMENT_DYNAMIC(CTreePFL_Directories, CMorvexTreeCtrl)
IMPLEMENT_DYNAMIC(CTreeRFL_Directories, CMorvexTreeCtrl)
IMPLEMENT_DYNAMIC(CTreeAFL_Directories, CMorvexTreeCtrl)
IMPLEMENT_DYNAMIC(CTreeTables, CMorvexTreeCtrl)

BEGIN_MESSAGE_MAP(CMorvexTreeCtrl, CTreeCtrl)
    ON_WM_RBUTTONDOWN()
    ON_COMMAND(ID_TREE_PROPERTIES, &CMorvexTreeCtrl::OnTreeProperties)
END_MESSAGE_MAP()

CMorvexTreeCtrl::CMorvexTreeCtrl() = default;

CMorvexTreeCtrl::~CMorvexTreeCtrl() = default;

void CMorvexTreeCtrl::SetRedraw(BOOL bRedraw)
{
    if (m_hWnd != nullptr)
        CTreeCtrl::SetRedraw(bRedraw);
}

HTREEITEM CMorvexTreeCtrl::InsertItem(LPCTSTR lpszText, int nImage, int nSelectedImage, HTREEITEM hParent,
                                      HTREEITEM hInsertAfter)
{
    if (m_hWnd == nullptr)
        return nullptr;
    return CTreeCtrl::InsertItem(lpszText, nImage, nSelectedImage, ToTreeHandle(hParent), ToTreeHandle(hInsertAfter));
}

void CMorvexTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    if (m_hWnd != nullptr)
        CTreeCtrl::SetItemData(hItem, dwData);
}

void CMorvexTreeCtrl::SetItemBold(HTREEITEM hItem, BOOL bBold)
{
    if (m_hWnd != nullptr)
        CTreeCtrl::SetItemState(hItem, bBold ? static_cast<UINT>(TVIS_BOLD) : 0U, TVIS_BOLD);
}

void CMorvexTreeCtrl::ExpandItem(HTREEITEM hItem)
{
    if (m_hWnd != nullptr)
        CTreeCtrl::Expand(hItem, TVE_EXPAND);
}

void CMorvexTreeCtrl::CollapseItem(HTREEITEM hItem)
{
    if (m_hWnd != nullptr)
        CTreeCtrl::Expand(hItem, TVE_COLLAPSE);
}

HTREEITEM CMorvexTreeCtrl::GetRootItem() const
{
    return m_hWnd != nullptr ? CTreeCtrl::GetRootItem() : nullptr;
}

void CMorvexTreeCtrl::SelectItem(HTREEITEM hItem)
{
    if (m_hWnd != nullptr)
        CTreeCtrl::SelectItem(hItem);
}

void CMorvexTreeCtrl::DeleteAllItems()
{
    if (m_hWnd != nullptr)
        CTreeCtrl::DeleteAllItems();
}

void CMorvexTreeCtrl::OnBroadcast(int, INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR)
{
}

CMorvexObj* CMorvexTreeCtrl::GetSelectedObject() const
{
    CMorvexObj* pRoot = CMorvexObj::GetTreeRoot();
    if (pRoot == nullptr || m_hWnd == nullptr)
        return nullptr;
    HTREEITEM hItem = GetSelectedItem();
    return hItem != nullptr ? pRoot->FindByTreeItem(hItem) : nullptr;
}

void CMorvexTreeCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    CTreeCtrl::OnRButtonDown(nFlags, point);
    // The item under the button becomes the selection before any menu, so
    // the menu's commands act on it.
    UINT nHitFlags = 0;
    if (HTREEITEM hItem = HitTest(point, &nHitFlags); hItem != nullptr && (nHitFlags & TVHT_ONITEM) != 0)
        CTreeCtrl::SelectItem(hItem);
    if (CurrentWorkingMode != 1 && CurrentWorkingMode != 2)
        return;
    CChildFrameHost* pHost = CChildFrameHost::Get();
    if (pHost == nullptr)
        return;
    POINT pt{};
    ::GetCursorPos(&pt);
    pHost->TrackContextMenu(kTreeContextSubMenu, TPM_RIGHTBUTTON, pt.x, pt.y, this);
}

void CMorvexTreeCtrl::OnTreeProperties()
{
    CShellDialogs* pDialogs = CShellDialogs::Get();
    CMorvexObj* pObject = GetSelectedObject();
    if (pDialogs != nullptr && pObject != nullptr)
        pDialogs->RunObjectProperties(pObject);
}

void CTreeAFL_Directories::OnBroadcast(int nCode, INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR)
{
    switch (nCode) {
    case 11004:
    case 11005:
    case 11006:
    case 11100:
        if (CMainFrame* pFrame = CMainFrame::GetMainFrame())
            pFrame->RefillActivityDirectoriesTree();
        break;
    default:
        break;
    }
}

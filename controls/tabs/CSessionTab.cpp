#include "controls/tabs/CSessionTab.h"

#include "model/CMainFrameAccess.h"
#include "platform/afx/AfxMsgMap.h"
#include "platform/user/Menus.h"

IMPLEMENT_DYNAMIC(CSessionTab, CMorvexTabCtrl)

BEGIN_MESSAGE_MAP(CSessionTab, CMorvexTabCtrl)
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CSessionTab::CSessionTab(CWnd* pOwner) : CMorvexTabCtrl(0), m_pOwner(pOwner) {}

CSessionTab::~CSessionTab() = default;

void CSessionTab::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (CMainFrameAccess* pFrame = CMainFrameAccess::Get()) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        pFrame->TrackContextMenu(kContextSubMenu, TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, nullptr);
    }
    CMorvexTabCtrl::OnRButtonDown(nFlags, point);
}

#include "dialogs/find/CMorvexFindDlg.h"

#include "controls/dialogbase/CSubDlg.h"
#include "model/CMainFrameAccess.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/DDX.h"
#include "platform/user/Windows.h"
#include "res/resource.h"

namespace {

// The tab strip and the "Menu" button of both find dialogs' templates.
constexpr int kTabId = 1457;
constexpr int kMenuButtonId = 5004;

// Seven blanks either side of a tab's caption.
CString TabText(const CString& caption)
{
    return "       " + caption + "       ";
}

}  // namespace

IMPLEMENT_DYNAMIC(CMorvexFindDlg, CMorvexMultipageDlg)

BEGIN_MESSAGE_MAP(CMorvexFindDlg, CMorvexMultipageDlg)
    ON_NOTIFY(TCN_SELCHANGE, kTabId, &CMorvexFindDlg::OnSelchangeTab)
    ON_MESSAGE(WM_FIND_SHOW_PAGE, &CMorvexFindDlg::OnShowPage)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

CMorvexFindDlg::CMorvexFindDlg(UINT nIDTemplate, int nMenuIndex, CWnd* pParent)
    : CMorvexMultipageDlg(nIDTemplate, pParent, FALSE), m_nMenuIndex(nMenuIndex)
{
    SetCentredOverOwner();
}

void CMorvexFindDlg::DoDataExchange(CDataExchange* pDX)
{
    CMorvexMultipageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, kTabId, m_tab);
    DDX_Control(pDX, kMenuButtonId, m_menuButton);
}

BOOL CMorvexFindDlg::OnInitDialog()
{
    CMorvexMultipageDlg::OnInitDialog();
    if (m_menuBitmap.LoadBitmap(IDB_CALIB_MENU))
        m_menuButton.SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_menuBitmap.GetSafeHandle()));
    for (int i = 0; i < GetPageCount(); ++i) {
        CreatePage(i);
        m_tab.InsertItem(i, TabText(GetPageRecord(i)->strCaption));
    }
    // The strip lies under the pages (made just now) and must not take
    // their clicks.
    m_tab.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_tab.SetCurSel(0);
    ShowPage(0);
    m_nCurrentPage = 0;
    return TRUE;
}

// ---- Pages ------------------------------------------------------------------

void CMorvexFindDlg::OnSelchangeTab(NMHDR*, LRESULT* pResult)
{
    PostMessage(WM_FIND_SHOW_PAGE, static_cast<WPARAM>(m_tab.GetCurSel()), 0);
    *pResult = 0;
}

LRESULT CMorvexFindDlg::OnShowPage(WPARAM wParam, LPARAM)
{
    const int nPage = static_cast<int>(wParam);
    if (ShowPage(nPage))
        m_nCurrentPage = nPage;
    return 0;
}

void CMorvexFindDlg::SendCommandToPages(int nCommand)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        const CMorvexPageRecord* pRecord = GetPageRecord(i);
        if (pRecord != nullptr && pRecord->pPage != nullptr && pRecord->pPage->GetSafeHwnd() != nullptr)
            pRecord->pPage->OnOwnerCommand(nCommand, 0);
    }
}

BOOL CMorvexFindDlg::CheckPages()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        const CMorvexPageRecord* pRecord = GetPageRecord(i);
        if (pRecord == nullptr || pRecord->pPage == nullptr || pRecord->pPage->GetSafeHwnd() == nullptr)
            continue;
        if (!pRecord->pPage->UpdateData(TRUE)) {
            if (m_nCurrentPage >= 0)
                ShowPage(m_nCurrentPage);
            return FALSE;
        }
    }
    return TRUE;
}

void CMorvexFindDlg::Finish(int nCode, BOOL bCheck)
{
    if (bCheck)
        CheckPages();
    EndDialog(nCode);
}

// ---- Commands ---------------------------------------------------------------

BOOL CMorvexFindDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    // Buttons click, menu items come with code 0.
    if ((nCode == BN_CLICKED || nCode == 0) && nId != IDOK && nId != IDCANCEL) {
        // A menu item that was shown greyed may still come by a key.
        if (lParam == 0 && !IsCommandEnabled(nId))
            return TRUE;
        if (nId == static_cast<UINT>(kMenuButtonId)) {
            ShowMenu();
            return TRUE;
        }
        if (RunCommand(nId))
            return TRUE;
    }
    return CMorvexMultipageDlg::OnCommand(wParam, lParam);
}

void CMorvexFindDlg::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || pPopupMenu == nullptr)
        return;
    const UINT nCount = pPopupMenu->GetMenuItemCount();
    for (UINT i = 0; i < nCount; ++i) {
        const UINT nId = pPopupMenu->GetMenuItemID(static_cast<int>(i));
        if (nId == 0 || nId == static_cast<UINT>(-1))
            continue;
        pPopupMenu->EnableMenuItem(nId, MF_BYCOMMAND | (IsCommandEnabled(nId) ? MF_ENABLED : MF_GRAYED));
    }
}

void CMorvexFindDlg::ShowMenu()
{
    if (CMainFrameAccess::Get() == nullptr)
        return;
    CRect rc;
    m_menuButton.GetWindowRect(&rc);
    CMainFrameAccess::Get()->TrackContextMenu(m_nMenuIndex, TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom, this);
}

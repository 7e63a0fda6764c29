/*
 * Shows one of several child windows at a time above a strip of tabs. m_tabs and the items of
 * m_tabCtrl run in parallel, so a tab's index means the same in both. A click arrives as
 * TCN_SELCHANGE and ends in SetActiveTab, the same method code calls to switch; it lays out the
 * page, shows it and hides the old one. The strip must exist before tabs are added, so AddTab
 * fails until the window is created.
 */
#include "platform/afx/CTabWnd.h"

#include "platform/afx/AfxMsgMap.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"

#include <algorithm>

namespace {

// The row of tabs is a child of its own; the tabs' windows use other ids.
constexpr UINT kTabCtrlId = 0xE0FF;

}  // namespace

IMPLEMENT_DYNAMIC(CTabWnd, CWnd)

BEGIN_MESSAGE_MAP(CTabWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_NOTIFY(TCN_SELCHANGE, kTabCtrlId, &CTabWnd::OnTabSelChange)
END_MESSAGE_MAP()

CTabWnd::CTabWnd() = default;

CTabWnd::~CTabWnd() = default;

BOOL CTabWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                            ::GetSysColorBrush(COLOR_BTNFACE));
    return CWnd::Create(lpszClass, nullptr, dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParentWnd, nID);
}

int CTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Made with an empty rectangle because LayoutTabs sizes it on WM_SIZE; -1 makes the creation
    // of the whole window fail.
    if (!m_tabCtrl.Create(WS_CHILD | WS_VISIBLE | TCS_BOTTOM | TCS_SINGLELINE | TCS_FOCUSNEVER, CRect(0, 0, 0, 0),
                          this, kTabCtrlId))
        return -1;
    return 0;
}

void CTabWnd::SetImageList(CImageList* pImages)
{
    if (m_tabCtrl.GetSafeHwnd() != nullptr)
        m_tabCtrl.SetImageList(pImages);
    LayoutTabs();
}

int CTabWnd::AddTab(CWnd* pWnd, LPCTSTR lpszLabel, int nImage)
{
    if (pWnd == nullptr || m_tabCtrl.GetSafeHwnd() == nullptr)
        return -1;
    const int nTab = static_cast<int>(m_tabs.size());
    // The control goes first: if it refuses the item, m_tabs is untouched and the indexes still
    // match.
    if (m_tabCtrl.InsertItem(TCIF_TEXT | TCIF_IMAGE, nTab, lpszLabel, nImage, 0) < 0)
        return -1;
    m_tabs.push_back(Tab{pWnd, lpszLabel});
    if (m_nActiveTab < 0) {
        SetActiveTab(nTab);
    } else {
        if (pWnd->GetSafeHwnd() != nullptr)
            pWnd->ShowWindow(SW_HIDE);
        LayoutTabs();
    }
    return nTab;
}

CWnd* CTabWnd::GetTabWnd(int nTab) const
{
    if (nTab < 0 || nTab >= GetTabsNum())
        return nullptr;
    return m_tabs[static_cast<size_t>(nTab)].pWnd;
}

CString CTabWnd::GetTabLabel(int nTab) const
{
    if (nTab < 0 || nTab >= GetTabsNum())
        return CString();
    return m_tabs[static_cast<size_t>(nTab)].strLabel;
}

BOOL CTabWnd::SetActiveTab(int nTab)
{
    if (nTab < 0 || nTab >= GetTabsNum())
        return FALSE;
    const int nOld = m_nActiveTab;
    // Set before LayoutTabs, which places the window of m_nActiveTab, so the new page has its size
    // before it is shown.
    m_nActiveTab = nTab;
    if (m_tabCtrl.GetCurSel() != nTab)
        m_tabCtrl.SetCurSel(nTab);
    LayoutTabs();
    CWnd* pNew = GetTabWnd(nTab);
    if (pNew != nullptr && pNew->GetSafeHwnd() != nullptr)
        pNew->ShowWindow(SW_SHOW);
    if (nOld != nTab) {
        CWnd* pOld = GetTabWnd(nOld);
        // Two tabs may share one window, which must not be hidden then.
        if (pOld != nullptr && pOld != pNew && pOld->GetSafeHwnd() != nullptr)
            pOld->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CTabWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    LayoutTabs();
}

void CTabWnd::OnTabSelChange(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    SetActiveTab(m_tabCtrl.GetCurSel());
    if (pResult != nullptr)
        *pResult = 0;
}

void CTabWnd::LayoutTabs()
{
    if (m_hWnd == nullptr || m_tabCtrl.GetSafeHwnd() == nullptr)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // Measure the row on the whole client: what the control would keep for
    // a page above its tabs is where the strip starts.
    m_tabCtrl.MoveWindow(rcClient, FALSE);
    CRect rcPage = rcClient;
    m_tabCtrl.AdjustRect(FALSE, &rcPage);
    // In a client 200 high where the control leaves a page down to 176, the strip takes 176 to 200
    // and the page 0 to 176. The clamp covers a client too small for the row, where the page's
    // bottom could fall above the top.
    const LONG nStripTop = std::clamp(rcPage.bottom, rcClient.top, rcClient.bottom);
    m_tabCtrl.MoveWindow(CRect(rcClient.left, nStripTop, rcClient.right, rcClient.bottom), TRUE);
    CWnd* pActive = GetTabWnd(m_nActiveTab);
    if (pActive != nullptr && pActive->GetSafeHwnd() != nullptr)
        pActive->MoveWindow(CRect(rcClient.left, rcClient.top, rcClient.right, nStripTop), TRUE);
}

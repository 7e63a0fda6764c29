#include "controls/dialogbase/CRollupCtrl.h"

#include "controls/dialogbase/CRollupCtrlDlg.h"
#include "platform/base/CObject.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"

#include <algorithm>

namespace {

// The caption buttons' ids: the first, and one more for each page below.
constexpr UINT kFirstCaptionId = 0x7F00;

void RegisterRollupClass()
{
    WNDCLASS wc{};
    if (::GetClassInfo(nullptr, CRollupCtrl::ClassName, &wc))
        return;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = CRollupCtrl::ClassName;
    ::RegisterClass(&wc);
}

}  // namespace

IMPLEMENT_DYNAMIC(CRollupCtrl, CWnd)

BEGIN_MESSAGE_MAP(CRollupCtrl, CWnd)
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CRollupCtrl::CRollupCtrl() = default;

CRollupCtrl::~CRollupCtrl()
{
    DestroyPages();
}

BOOL CRollupCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    RegisterRollupClass();
    if (!CWnd::Create(ClassName, "", dwStyle | WS_CLIPCHILDREN, rect, pParentWnd, nID))
        return FALSE;
    return m_scrollBar.Create(DWORD{WS_CHILD} | SBS_VERT, CRect(0, 0, 0, 0), this, 0);
}

int CRollupCtrl::InsertPage(LPCTSTR lpszCaption, UINT nIDTemplate, CRuntimeClass* pClass, CObject* pArg1,
                            CObject* pArg2, int nIndex)
{
    if (GetSafeHwnd() == nullptr || pClass == nullptr)
        return -1;
    CObject* pObject = pClass->CreateObject();
    auto* pDialog = dynamic_cast<CRollupCtrlDlg*>(pObject);
    if (pDialog == nullptr) {
        delete pObject;
        return -1;
    }
    pDialog->m_nTemplateId = nIDTemplate;
    // Bound before it is created, so that its initialisation finds its view.
    pDialog->SetContext(pArg1, pArg2);
    if (!pDialog->Create(nIDTemplate, this)) {
        delete pDialog;
        return -1;
    }
    pDialog->ShowWindow(SW_HIDE);
    CRect pageRect;
    pDialog->GetWindowRect(&pageRect);

    Page page;
    page.strCaption = lpszCaption != nullptr ? lpszCaption : "";
    page.pDialog = pDialog;
    page.nHeight = pageRect.Height();
    page.pCaption = std::make_unique<CButton>();
    if (!page.pCaption->Create(page.strCaption, DWORD{WS_CHILD} | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                               kFirstCaptionId)) {
        pDialog->DestroyWindow();
        delete pDialog;
        return -1;
    }
    if (CFont* pFont = GetParent() != nullptr ? GetParent()->GetFont() : nullptr)
        page.pCaption->SetFont(pFont, FALSE);
    if (nIndex < 0 || nIndex >= GetPagesCount())
        nIndex = GetPagesCount();
    m_pages.insert(m_pages.begin() + nIndex, std::move(page));
    RenumberCaptions();
    RecalLayout();
    return nIndex;
}

int CRollupCtrl::FindPage(LPCTSTR lpszCaption) const
{
    if (lpszCaption == nullptr)
        return -1;
    for (int i = 0; i < GetPagesCount(); ++i) {
        if (m_pages[static_cast<size_t>(i)].strCaption.CompareNoCase(lpszCaption) == 0)
            return i;
    }
    return -1;
}

CRollupCtrlDlg* CRollupCtrl::FindPageDlg(LPCTSTR lpszCaption) const
{
    return GetPageDlg(FindPage(lpszCaption));
}

CRollupCtrlDlg* CRollupCtrl::GetPageDlg(int nIndex) const
{
    return IsValidIndex(nIndex) ? m_pages[static_cast<size_t>(nIndex)].pDialog : nullptr;
}

CString CRollupCtrl::GetPageCaption(int nIndex) const
{
    return IsValidIndex(nIndex) ? m_pages[static_cast<size_t>(nIndex)].strCaption : CString();
}

BOOL CRollupCtrl::IsPageExpanded(int nIndex) const
{
    return IsValidIndex(nIndex) && m_pages[static_cast<size_t>(nIndex)].bExpanded;
}

BOOL CRollupCtrl::IsPageEnabled(int nIndex) const
{
    return IsValidIndex(nIndex) && m_pages[static_cast<size_t>(nIndex)].bEnabled;
}

CButton* CRollupCtrl::GetCaptionButton(int nIndex) const
{
    return IsValidIndex(nIndex) ? m_pages[static_cast<size_t>(nIndex)].pCaption.get() : nullptr;
}

void CRollupCtrl::ExpandPage(int nIndex, BOOL bExpand, BOOL bScroll)
{
    if (!IsValidIndex(nIndex))
        return;
    m_pages[static_cast<size_t>(nIndex)].bExpanded = bExpand;
    RecalLayout();
    if (bScroll && bExpand)
        ScrollTo(PageTop(nIndex));
}

void CRollupCtrl::EnablePage(int nIndex, BOOL bEnable)
{
    if (!IsValidIndex(nIndex))
        return;
    Page& page = m_pages[static_cast<size_t>(nIndex)];
    page.bEnabled = bEnable;
    page.pCaption->EnableWindow(bEnable);
    page.pDialog->EnableWindow(bEnable);
}

int CRollupCtrl::PageTop(int nIndex) const
{
    int nTop = 0;
    for (int i = 0; i < nIndex && i < GetPagesCount(); ++i) {
        const Page& page = m_pages[static_cast<size_t>(i)];
        nTop += CaptionHeight + (page.bExpanded ? page.nHeight : 0) + PageGap;
    }
    return nTop;
}

int CRollupCtrl::GetColumnHeight() const
{
    return PageTop(GetPagesCount());
}

void CRollupCtrl::RecalLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int nColumn = GetColumnHeight();
    const BOOL bScrolls = nColumn > client.Height();
    const int nBarWidth = bScrolls ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int nWidth = std::max(0, client.Width() - nBarWidth);
    m_nScroll = bScrolls ? std::clamp(m_nScroll, 0, nColumn - client.Height()) : 0;

    int nTop = -m_nScroll;
    for (Page& page : m_pages) {
        page.pCaption->MoveWindow(0, nTop, nWidth, CaptionHeight, TRUE);
        nTop += CaptionHeight;
        if (page.bExpanded) {
            page.pDialog->MoveWindow(0, nTop, nWidth, page.nHeight, TRUE);
            page.pDialog->ShowWindow(SW_SHOW);
            CRect pageClient;
            page.pDialog->GetClientRect(&pageClient);
            page.pDialog->LayoutPage(pageClient.left, pageClient.top, pageClient.right, pageClient.bottom);
            nTop += page.nHeight;
        } else {
            page.pDialog->ShowWindow(SW_HIDE);
        }
        nTop += PageGap;
    }

    if (bScrolls) {
        m_scrollBar.MoveWindow(client.right - nBarWidth, 0, nBarWidth, client.Height(), TRUE);
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        info.nMax = nColumn - 1;
        info.nPage = static_cast<UINT>(client.Height());
        info.nPos = m_nScroll;
        m_scrollBar.SetScrollInfo(&info, TRUE);
    }
    m_scrollBar.ShowWindow(bScrolls ? SW_SHOW : SW_HIDE);
    Invalidate();
}

void CRollupCtrl::RefreshAllPages()
{
    for (const Page& page : m_pages)
        page.pDialog->RefreshPage();
}

void CRollupCtrl::ScrollTo(int nOffset)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int nLimit = std::max(0, GetColumnHeight() - client.Height());
    const int nScroll = std::clamp(nOffset, 0, nLimit);
    if (nScroll == m_nScroll)
        return;
    m_nScroll = nScroll;
    RecalLayout();
}

void CRollupCtrl::RenumberCaptions()
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        ::SetWindowLongPtr(m_pages[i].pCaption->m_hWnd, GWLP_ID, static_cast<LONG_PTR>(kFirstCaptionId + i));
}

BOOL CRollupCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && nId >= kFirstCaptionId && nId < kFirstCaptionId + m_pages.size()) {
        const int nIndex = static_cast<int>(nId - kFirstCaptionId);
        ExpandPage(nIndex, !IsPageExpanded(nIndex), TRUE);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CRollupCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalLayout();
}

void CRollupCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CRect client;
    GetClientRect(&client);
    switch (nSBCode) {
    case SB_LINEUP: ScrollTo(m_nScroll - ScrollStep); break;
    case SB_LINEDOWN: ScrollTo(m_nScroll + ScrollStep); break;
    case SB_PAGEUP: ScrollTo(m_nScroll - client.Height()); break;
    case SB_PAGEDOWN: ScrollTo(m_nScroll + client.Height()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(static_cast<int>(nPos)); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(GetColumnHeight()); break;
    default: break;
    }
}

BOOL CRollupCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint point)
{
    ScrollTo(m_nScroll - zDelta / WHEEL_DELTA * ScrollStep);
    return TRUE;
}

void CRollupCtrl::OnDestroy()
{
    DestroyPages();
    CWnd::OnDestroy();
}

void CRollupCtrl::DestroyPages()
{
    std::vector<Page> pages = std::move(m_pages);
    m_pages.clear();
    for (Page& page : pages) {
        if (page.pDialog->GetSafeHwnd() != nullptr)
            page.pDialog->DestroyWindow();
        delete page.pDialog;
        if (page.pCaption->GetSafeHwnd() != nullptr)
            page.pCaption->DestroyWindow();
    }
}

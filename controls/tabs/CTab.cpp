#include "controls/tabs/CTab.h"

#include "platform/afx/AfxMsgMap.h"
#include "platform/afx/CPaintDC.h"
#include "platform/user/Input.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"

#include <cstdlib>

namespace {

// Where the hook finds the parent's previous procedure, so that it can
// pass messages on even after its strip is gone.
constexpr const char* kParentProcProp = "MorvexTabParentProc";

WNDPROC PreviousProc(HWND hWnd)
{
    return reinterpret_cast<WNDPROC>(::GetProp(hWnd, kParentProcProp));
}

}  // namespace

IMPLEMENT_DYNAMIC(CTab, CWnd)
IMPLEMENT_DYNAMIC(CTabIntervals, CTab)
IMPLEMENT_DYNAMIC(CTabProperties, CTab)

BEGIN_MESSAGE_MAP(CTab, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CTab::CTab() = default;

CTab::~CTab() = default;

BOOL CTab::Create(CWnd* pParent, const RECT* pRect, COLORREF crTab)
{
    m_pParent = pParent;
    CRect rect;
    if (pRect != nullptr)
        rect = *pRect;
    else
        GetTabRect(&rect, pParent);
    m_brTab.DeleteObject();
    m_brTab.CreateSolidBrush(crTab);
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), m_brTab);
    if (!CWnd::Create(lpszClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParent,
                      kStripId))
        return FALSE;
    const HWND hParent = pParent->GetSafeHwnd();
    m_pfnParentProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(hParent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CTab::ParentHookProc)));
    ::SetProp(hParent, kParentProcProp, reinterpret_cast<HANDLE>(m_pfnParentProc));
    return TRUE;
}

LRESULT CTab::ParentHookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC pfnPrevious = PreviousProc(hWnd);
    auto* pStrip = dynamic_cast<CTab*>(CWnd::FromHandlePermanent(::GetDlgItem(hWnd, kStripId)));
    switch (message) {
    case WM_SIZE:
        if (pStrip != nullptr) {
            CRect rect;
            pStrip->GetTabRect(&rect, CWnd::FromHandle(hWnd));
            pStrip->MoveWindow(&rect, TRUE);
            CRect client;
            pStrip->GetClientRect(&client);
            pStrip->m_rcTabs.right = client.right;
            return 0;
        }
        break;
    case WM_PARENTNOTIFY:
        if (pStrip != nullptr)
            pStrip->Invalidate();
        break;
    case WM_DESTROY:
        ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnPrevious));
        ::RemoveProp(hWnd, kParentProcProp);
        if (pStrip != nullptr)
            pStrip->m_pfnParentProc = nullptr;
        break;
    default:
        break;
    }
    if (pfnPrevious == nullptr)
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    return ::CallWindowProc(pfnPrevious, hWnd, message, wParam, lParam);
}

void CTab::OnDestroy()
{
    // Gone before its parent: the parent gets its own procedure back,
    // unless someone hooked it after us (then the hook passes everything on).
    const HWND hParent = AfxSafeHwnd(m_pParent);
    if (m_pfnParentProc != nullptr && ::IsWindow(hParent) &&
        ::GetWindowLongPtr(hParent, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&CTab::ParentHookProc)) {
        ::SetWindowLongPtr(hParent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnParentProc));
        ::RemoveProp(hParent, kParentProcProp);
    }
    m_pfnParentProc = nullptr;
    CWnd::OnDestroy();
}

void CTab::DeleteAllItems()
{
    m_labels.RemoveAll();
    m_widths.RemoveAll();
    m_data.RemoveAll();
    m_visible.RemoveAll();
}

void CTab::InsertItem(int nIndex, LPCTSTR lpszLabel, DWORD dwData, int nVisible)
{
    if (nIndex == -1) {
        m_labels.Add(CString(lpszLabel));
        m_widths.Add(0);
        m_data.Add(dwData);
        m_visible.Add(nVisible);
        return;
    }
    m_labels.InsertAt(nIndex, CString(lpszLabel));
    m_widths.InsertAt(nIndex, 0);
    m_data.InsertAt(nIndex, dwData);
    m_visible.InsertAt(nIndex, nVisible);
}

void CTab::DeleteItem(int nIndex)
{
    m_labels.RemoveAt(nIndex);
    m_widths.RemoveAt(nIndex);
    m_data.RemoveAt(nIndex);
    m_visible.RemoveAt(nIndex);
    m_nCurSel = -1;
    ResetScroll();
}

void CTab::Reset(BOOL bRepaint)
{
    m_nCurSel = -1;
    DeleteAllItems();
    ResetScroll();
    if (bRepaint && m_hWnd != nullptr)
        Invalidate();
}

void CTab::SetItemText(int nIndex, LPCTSTR lpszLabel)
{
    m_labels.SetAt(nIndex, CString(lpszLabel));
}

void CTab::SetItemData(int nIndex, DWORD dwData)
{
    m_data.SetAt(nIndex, dwData);
}

DWORD CTab::GetItemData(int nIndex) const
{
    return m_data.GetAt(nIndex);
}

void CTab::SetItemVisible(int nIndex, int nVisible)
{
    m_visible.SetAt(nIndex, nVisible);
}

int CTab::GetItemCount() const
{
    return static_cast<int>(m_labels.GetSize());
}

void CTab::SetCurSel(int nIndex)
{
    m_nCurSel = nIndex;
}

int CTab::GetCurSel() const
{
    return m_nCurSel;
}

int CTab::HitTestTab(int x, int y)
{
    return HitTest(x, y);
}

int CTab::FindItemData(DWORD dwData, int nStart)
{
    for (int i = nStart == -1 ? 0 : nStart; i < GetItemCount(); ++i) {
        if (m_data[i] == dwData)
            return i;
    }
    return -1;
}

int CTab::FindItemText(LPCTSTR lpszText, int nStart)
{
    for (int i = nStart == -1 ? 0 : nStart; i < GetItemCount(); ++i) {
        if (m_labels[i].CompareNoCase(lpszText) == 0)
            return i;
    }
    return -1;
}

void CTab::ResetScroll()
{
    m_nScrollOffset = 0;
    if (m_hWnd != nullptr)
        Invalidate();
}

void CTab::OnCreateStrip()
{
    m_brBlack.CreateSolidBrush(RGB(0, 0, 0));
    m_brWhite.CreateSolidBrush(RGB(255, 255, 255));
    m_brFace.CreateSysColorBrush(COLOR_BTNFACE);
}

void CTab::Draw(CDC* pDC)
{
    if (::IsRectEmpty(&m_rcTabs))
        return;
    // Erasing goes on with the clip it had.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(m_rcTabs.left, m_rcTabs.top + 1, m_rcTabs.right, m_rcTabs.bottom);
    pDC->FillRect(&m_rcTabs, &m_brFace);
    CFont* pOldFont = pDC->SelectObject(&m_font);
    pDC->SetBkMode(TRANSPARENT);

    const int nHeight = m_rcTabs.bottom - m_rcTabs.top - 1;
    const UINT nFormat = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
    POINT current[4]{};
    CRect rcCurrentLabel;
    bool bCurrentShown = false;
    int x = m_nScrollOffset + 8;
    m_nTotalWidth = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (m_visible[i] == 0)
            continue;
        CRect rcMeasure(x, 0, x, nHeight);
        pDC->DrawText(m_labels[i], &rcMeasure, nFormat | DT_CALCRECT);
        const int w = rcMeasure.Width();
        m_widths[i] = w;
        const int left = m_rcTabs.left + x;
        const int right = left + w + 8;
        // Wide along the strip's top edge, narrow at its bottom.
        const POINT tab[4] = {{left - 8, -1}, {right + 8, -1}, {right, nHeight}, {left, nHeight}};
        CRgn rgn;
        rgn.CreatePolygonRgn(tab, 4, ALTERNATE);
        pDC->FillRgn(&rgn, &m_brTab);
        pDC->FrameRgn(&rgn, &m_brBlack, 1, 1);
        CRect rcLabel(left, 0, right, nHeight);
        pDC->DrawText(m_labels[i], &rcLabel, nFormat);
        if (i == m_nCurSel) {
            for (int k = 0; k < 4; ++k)
                current[k] = tab[k];
            rcCurrentLabel = rcLabel;
            bCurrentShown = true;
        }
        x += w + 14;
        m_nTotalWidth += w + 14;
    }
    // The current tab lies on top of its neighbours.
    if (bCurrentShown) {
        CRgn rgn;
        rgn.CreatePolygonRgn(current, 4, ALTERNATE);
        pDC->FillRgn(&rgn, &m_brWhite);
        pDC->FrameRgn(&rgn, &m_brBlack, 1, 1);
        pDC->DrawText(m_labels[m_nCurSel], &rcCurrentLabel, nFormat);
    }
    pDC->SelectObject(pOldFont);
    pDC->RestoreDC(nSaved);
}

int CTab::HitTest(int x, int y)
{
    const POINT pt{x, y};
    if (!::PtInRect(&m_rcTabs, pt))
        return -1;
    int a = m_nScrollOffset + 8;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (m_visible[i] == 0)
            continue;
        const int w = m_widths[i];
        // The slanted sides overlap: the earlier tab wins there.
        if (m_rcTabs.left + a - 4 <= x && x < m_rcTabs.left + a + w + 12)
            return i;
        a += w + 14;
    }
    return -1;
}

void CTab::GetTabRect(LPRECT lpRect, CWnd* pParent)
{
    pParent->GetClientRect(lpRect);
    lpRect->top = lpRect->bottom - ::GetSystemMetrics(SM_CYVTHUMB);
}

BOOL CTab::PreTranslateMessage(MSG* pMsg)
{
    // A paint or timer sent on would make the parent validate its own
    // pending paint or run the scroll bar's repeat a second time.
    if (m_pParent != nullptr && pMsg->message != WM_PAINT && pMsg->message != WM_TIMER &&
        (pMsg->hwnd == m_hWnd || pMsg->hwnd == m_wndScroll.GetSafeHwnd()))
        m_pParent->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    return CWnd::PreTranslateMessage(pMsg);
}

void CTab::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!::PtInRect(&m_rcTabs, point))
        return;
    const int nHit = HitTest(point.x, point.y);
    if (nHit != -1 && nHit != m_nCurSel && nHit < GetItemCount())
        m_nCurSel = nHit;
    Invalidate();
}

int CTab::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    OnCreateStrip();
    return 0;
}

void CTab::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
    if (m_wndScroll.GetSafeHwnd() == nullptr)
        return;
    if (GetItemCount() > 0) {
        m_wndScroll.ShowWindow(SW_SHOW);
        m_wndScroll.Invalidate();
    } else {
        m_wndScroll.ShowWindow(SW_HIDE);
    }
}

BOOL CTab::OnEraseBkgnd(CDC* pDC)
{
    Draw(pDC);
    pDC->ExcludeClipRect(&m_rcTabs);
    CRect rect;
    pDC->GetClipBox(&rect);
    rect.left += 1;
    rect.right -= 1;
    rect.bottom -= 2;
    pDC->FillRect(&rect, &m_brBlack);
    return TRUE;
}

void CTab::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && pScrollBar->GetSafeHwnd() == m_wndScroll.GetSafeHwnd()) {
        int nStep = 0;
        if (nSBCode == SB_LINELEFT)
            nStep = 32;
        else if (nSBCode == SB_LINERIGHT)
            nStep = -32;
        const int nOffset = m_nScrollOffset + nStep;
        if (nOffset <= 0 && std::abs(nOffset) < m_nTotalWidth)
            m_nScrollOffset = nOffset;
        Invalidate();
    }
    CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}

namespace {

// The label font, the scroll bar and the tab area of a strip h high:
// labels 80 % of it, the scroll bar 2h wide at the left.
void CreateStripParts(CWnd& strip, CFont& font, CScrollBar& scrollBar, RECT& rcTabs, bool bFromClientLeft)
{
    CRect client;
    strip.GetClientRect(&client);
    const int h = client.Height();
    font.CreateFont((0 - h) * 8 / 10, 0, 0, 0, FW_LIGHT, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
    scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(client.left, client.top, client.left + 2 * h,
                                                             client.bottom - 2),
                     &strip, CTab::kScrollBarId);
    rcTabs = CRect((bFromClientLeft ? client.left : 0) + 2 * h, client.top - 1, client.right, client.bottom - 2);
}

}  // namespace

void CTabIntervals::OnCreateStrip()
{
    CTab::OnCreateStrip();
    CreateStripParts(*this, m_font, m_wndScroll, m_rcTabs, false);
}

void CTabProperties::OnCreateStrip()
{
    CTab::OnCreateStrip();
    CreateStripParts(*this, m_font, m_wndScroll, m_rcTabs, true);
}

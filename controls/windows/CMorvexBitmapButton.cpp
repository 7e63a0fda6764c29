#include "controls/windows/CMorvexBitmapButton.h"

#include "model/gui/DrawingHelpers.h"
#include "platform/user/MessageQueue.h"

IMPLEMENT_DYNAMIC(CMorvexBitmapButton, CBitmapButton)

BEGIN_MESSAGE_MAP(CMorvexBitmapButton, CBitmapButton)
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CMorvexBitmapButton::LoadBitmaps(CWnd* pParent, UINT nIDNormal, UINT nIDSelected, UINT nIDFocus,
                                      UINT nIDDisabled, BOOL bReplaceBackground)
{
    m_nBitmapWidth = 0;
    m_nBitmapHeight = 0;
    const BOOL bLoaded = CBitmapButton::LoadBitmaps(nIDNormal, nIDSelected, nIDFocus, nIDDisabled);
    BITMAP bm{};
    if (m_bitmap.GetSafeHandle() == nullptr || m_bitmap.GetBitmap(&bm) == 0)
        return FALSE;
    m_nBitmapWidth = bm.bmWidth;
    m_nBitmapHeight = bm.bmHeight;
    if (bLoaded && pParent != nullptr && bReplaceBackground) {
        for (CBitmap* pBitmap : {&m_bitmap, &m_bitmapSel, &m_bitmapFocus, &m_bitmapDisabled}) {
            if (pBitmap->GetSafeHandle() != nullptr)
                ReplacePixelColorWithFace(pParent, pBitmap, 2, 2);
        }
    }
    return bLoaded;
}

void CMorvexBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr)
        return;
    CBitmap* pBitmap = BitmapForState(lpDIS->itemState);
    if (pBitmap->GetSafeHandle() == nullptr)
        return;

    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap* pOld = memDC.SelectObject(pBitmap);
    const CRect rect(lpDIS->rcItem);
    CPoint source(0, 0);
    if (m_nBitmapWidth > 0 && m_nBitmapHeight > 0)
        source = CPoint((m_nBitmapWidth - rect.Width()) / 2, (m_nBitmapHeight - rect.Height()) / 2);
    pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memDC, source.x, source.y, SRCCOPY);
    memDC.SelectObject(pOld);
}

BOOL CMorvexBitmapButton::DestroyWindow()
{
    if (GetSafeHwnd() != nullptr)
        KillTimer(kHoverTimer);
    return CBitmapButton::DestroyWindow();
}

void CMorvexBitmapButton::NotifyParent()
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_MOUSEMOVE, 0, 0);
}

void CMorvexBitmapButton::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bHover) {
        m_bHover = true;
        NotifyParent();
        SetTimer(kHoverTimer, kHoverPeriod);
    }
    CBitmapButton::OnMouseMove(nFlags, point);
}

void CMorvexBitmapButton::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kHoverTimer) {
        CBitmapButton::OnTimer(nIDEvent);
        return;
    }
    const DWORD pos = ::GetMessagePos();
    CPoint point(GET_X_LPARAM(pos), GET_Y_LPARAM(pos));
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point))
        return;
    KillTimer(kHoverTimer);
    m_bHover = false;
    NotifyParent();
}

BOOL CMorvexBitmapButton::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

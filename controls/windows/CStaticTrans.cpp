#include "controls/windows/CStaticTrans.h"

IMPLEMENT_DYNAMIC(CStaticTrans, CStatic)

BEGIN_MESSAGE_MAP(CStaticTrans, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

void CStaticTrans::SetTextColor(COLORREF crText)
{
    m_crText = crText;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CStaticTrans::SetBackgroundColor(COLORREF crBackground)
{
    m_crBackground = crBackground;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CStaticTrans::InvalidateBackground()
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    pParent->ScreenToClient(&rect);
    rect.DeflateRect(2, 2);
    pParent->InvalidateRect(&rect, FALSE);
}

HBRUSH CStaticTrans::CtlColor(CDC* pDC, UINT)
{
    // One brush per paint: the colour may have changed since the last.
    m_brBackground.DeleteObject();
    pDC->SetTextColor(m_crText);
    if (m_crBackground == kTransparent) {
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    m_brBackground.CreateSolidBrush(m_crBackground);
    pDC->SetBkColor(m_crBackground);
    return m_brBackground;
}

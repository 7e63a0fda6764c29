#include "controls/windows/CColorStatic.h"

IMPLEMENT_DYNAMIC(CColorStatic, CStatic)

BEGIN_MESSAGE_MAP(CColorStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CColorStatic::CColorStatic() : m_crBackground(::GetSysColor(COLOR_BTNFACE))
{
    m_brBackground.CreateSolidBrush(m_crBackground);
}

void CColorStatic::SetTextColor(COLORREF crText)
{
    m_crText = crText;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CColorStatic::SetBackgroundColor(COLORREF crBackground)
{
    m_crBackground = crBackground;
    m_brBackground.DeleteObject();
    m_brBackground.CreateSolidBrush(m_crBackground);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

HBRUSH CColorStatic::CtlColor(CDC* pDC, UINT)
{
    pDC->SetBkColor(m_crBackground);
    pDC->SetTextColor(m_crText);
    return m_brBackground;
}

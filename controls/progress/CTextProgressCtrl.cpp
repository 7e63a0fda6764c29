/*
 * Draws a progress bar in two flat rectangles, the filled part and the rest, with one text laid
 * over both. The setters store a value and go through Changed, which asks for a repaint; OnPaint
 * then hands the client area to Draw, which gets the split from FilledWidth. Draw reads only the
 * stored members, so painting needs no preparation beyond the setters.
 */
#include "controls/progress/CTextProgressCtrl.h"

#include "platform/afx/CPaintDC.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTextProgressCtrl, CStatic)

BEGIN_MESSAGE_MAP(CTextProgressCtrl, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CTextProgressCtrl::Changed()
{
    // Without a window the new value is only stored and shows at the first paint. No erase is
    // asked for, since Draw covers the whole area.
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CTextProgressCtrl::SetRange(int nLower, int nUpper)
{
    if (nLower == m_nLower && nUpper == m_nUpper)
        return;
    m_nLower = nLower;
    m_nUpper = nUpper;
    Changed();
}

void CTextProgressCtrl::SetPos(int nPos)
{
    if (nPos == m_nPos)
        return;
    m_nPos = nPos;
    Changed();
}

void CTextProgressCtrl::SetText(LPCTSTR lpszText)
{
    // Null counts as empty text, so passing null twice repaints at most once.
    const CString text(lpszText != nullptr ? lpszText : "");
    if (text == m_strText)
        return;
    m_strText = text;
    Changed();
}

void CTextProgressCtrl::SetBarColor(COLORREF crBar)
{
    if (crBar == m_crBar)
        return;
    m_crBar = crBar;
    Changed();
}

void CTextProgressCtrl::SetBkColor(COLORREF crBackground)
{
    if (crBackground == m_crBackground)
        return;
    m_crBackground = crBackground;
    Changed();
}

void CTextProgressCtrl::SetTextColors(COLORREF crOnBar, COLORREF crOnBackground)
{
    m_crTextOnBar = crOnBar;
    m_crTextOnBackground = crOnBackground;
    Changed();
}

int CTextProgressCtrl::FilledWidth(int nWidth) const
{
    // An empty or reversed range fills nothing. This test also keeps the division below from a
    // zero divisor and gives std::clamp its bounds in order.
    if (m_nUpper <= m_nLower || nWidth <= 0)
        return 0;
    const int nPos = std::clamp(m_nPos, m_nLower, m_nUpper);
    // The product is taken in 64 bits and the quotient cut down: position 37 of 0 to 100 on 250
    // pixels gives 9250 / 100 = 92. The full width is reached only at the upper end.
    return static_cast<int>(static_cast<long long>(nPos - m_nLower) * nWidth / (m_nUpper - m_nLower));
}

void CTextProgressCtrl::Draw(CDC* pDC, const CRect& rect) const
{
    const int nFilled = FilledWidth(rect.Width());
    CRect bar(rect.left, rect.top, rect.left + nFilled, rect.bottom);
    CRect rest(rect.left + nFilled, rect.top, rect.right, rect.bottom);
    pDC->FillSolidRect(&bar, m_crBar);
    pDC->FillSolidRect(&rest, m_crBackground);

    CFont* pOldFont = pDC->SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // The text once per part, each clipped to its part, so that it reads
    // on both colours.
    const CRect parts[2] = {bar, rest};
    const COLORREF colours[2] = {m_crTextOnBar, m_crTextOnBackground};
    for (int i = 0; i < 2; ++i) {
        if (parts[i].IsRectEmpty())
            continue;
        // The saved state brings back the full clip after each part; without it the second
        // intersection, of bar and rest, would be empty.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(&parts[i]);
        pDC->SetTextColor(colours[i]);
        // Both passes centre the text in the whole rectangle, not in the part, so the two halves
        // of a cut letter meet exactly at the bar's edge.
        CRect textRect(rect);
        pDC->DrawText(m_strText, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        pDC->RestoreDC(nSaved);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void CTextProgressCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    Draw(&dc, rect);
}

BOOL CTextProgressCtrl::OnEraseBkgnd(CDC*)
{
    // Nonzero tells Windows that the background is done; Draw paints every pixel itself, which
    // avoids flicker.
    return TRUE;
}

#include "controls/windows/CCalBtn.h"

#include "controls/windows/CCalWnd.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Windows.h"

void CCalBtn::Redraw(bool bErase) const
{
    if (m_pWnd == nullptr || m_pWnd->GetSafeHwnd() == nullptr)
        return;
    ::RedrawWindow(m_pWnd->GetSafeHwnd(), &m_rect, nullptr,
                   RDW_INVALIDATE | RDW_UPDATENOW | (bErase ? 0u : static_cast<UINT>(RDW_NOERASE)));
}

void CCalBtn::SetSelected(bool bSelected)
{
    m_bSelected = bSelected;
    Redraw(true);
}

void CCalBtn::SetPressMark()
{
    if (m_bPressMark)
        return;
    m_bPressMark = true;
    Redraw(false);
}

void CCalBtn::ClearPressMark()
{
    m_bPressMark = false;
    Redraw(false);
}

void CCalBtn::SetHover(bool bHover)
{
    m_bHover = bHover;
    Redraw(false);
}

void CCalBtn::SetDay(int nKind, const COleDateTime& date)
{
    m_nKind = nKind;
    m_date = date;
    m_strDay.Format("%d", date.GetDay());
    Redraw(false);
}

void CCalBtn::Reset()
{
    m_bSelected = false;
    m_nKind = kOtherMonth;
    m_bPressMark = false;
}

void CCalBtn::Paint(CDC* pDC, bool bWhiteBackground) const
{
    CRect rc(m_rect);
    rc.DeflateRect(1, 0);
    const bool bMarked = !m_strTip.IsEmpty();
    if (m_bSelected) {
        // A sunken edge round the highlight.
        pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DHILIGHT));
        CRect inside(rc);
        inside.DeflateRect(1, 1);
        pDC->FillSolidRect(&inside, ::GetSysColor(COLOR_HIGHLIGHT));
        pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        if (bMarked) {
            CRect marker(m_rect);
            marker.DeflateRect(2, 2);
            const COLORREF clr = ::GetSysColor(COLOR_WINDOW);
            pDC->Draw3dRect(&marker, clr, clr);
        }
    } else {
        pDC->FillSolidRect(&rc, bWhiteBackground ? RGB(255, 255, 255) : ::GetSysColor(COLOR_BTNFACE));
        const bool bDark = m_nKind == kShownMonth || m_nKind == kToday || (m_nKind == kOtherMonth && m_bHover);
        pDC->SetTextColor(::GetSysColor(bDark ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        if (m_nKind == kToday)
            pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DHILIGHT));
        if (bMarked) {
            CRect marker(m_rect);
            marker.DeflateRect(1, 1);
            const COLORREF clr = ::GetSysColor(COLOR_HIGHLIGHT);
            pDC->Draw3dRect(&marker, clr, clr);
        }
    }
    CRect text(rc);
    text.DeflateRect(2, 0);
    pDC->DrawText(m_strDay, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    if (m_bPressMark)
        pDC->DrawFocusRect(&rc);
}

/*
 * Stores and draws the positioned pieces of a laid-out report. A derived Serialize runs its base's
 * first, so the rectangle leads in the archive and reading follows the same order. Drawing adds
 * the vertical offset to the downward y and negates the sum for MM_LOMETRIC. Text boxes look up
 * their font in the report by index at draw time, so the report must still exist then.
 */
#include "views/reports/CReportElement.h"

#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "views/reports/CReport.h"

#include <algorithm>

IMPLEMENT_SERIAL(CReportElement, CObject, 1)
IMPLEMENT_SERIAL(CTextBox, CReportElement, 1)
IMPLEMENT_SERIAL(CPageNum, CTextBox, 1)
IMPLEMENT_SERIAL(CReportLine, CReportElement, 1)

void CReportElement::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << static_cast<int>(m_rect.left) << static_cast<int>(m_rect.top) << static_cast<int>(m_rect.right)
           << static_cast<int>(m_rect.bottom);
    else {
        // Read as int because that is how storing wrote them, in the order left, top, right,
        // bottom.
        int values[4] = {};
        for (int& value : values)
            ar >> value;
        m_rect = {values[0], values[1], values[2], values[3]};
    }
}

RECT CReportElement::GetPaintedRect(int /*nPixel*/) const
{
    return RECT{std::min(m_rect.left, m_rect.right), std::min(m_rect.top, m_rect.bottom),
                std::max(m_rect.left, m_rect.right), std::max(m_rect.top, m_rect.bottom)};
}

void CReportElement::Draw(CDC* pDC, int nOffsetX, int nOffsetY)
{
    pDC->TextOut(nOffsetX, nOffsetY, "Must override draw method in derived classes");
}

void CTextBox::Serialize(CArchive& ar)
{
    CReportElement::Serialize(ar);
    // A box read back keeps black and format 0, and needs SetReport before it can find its font.
    if (ar.IsStoring())
        ar << m_strText << m_nFont;
    else
        ar >> m_strText >> m_nFont;
}

void CTextBox::Draw(CDC* pDC, int nOffsetX, int nOffsetY)
{
    pDC->SetTextColor(m_color);
    CFont* pOldFont = nullptr;
    if (CFont* pFont = m_pReport != nullptr ? m_pReport->GetFont(m_nFont) : nullptr)
        pOldFont = pDC->SelectObject(pFont);
    RECT rect{m_rect.left - nOffsetX, -(m_rect.top + nOffsetY), m_rect.right - nOffsetX, -(m_rect.bottom + nOffsetY)};
    pDC->DrawText(m_strText, &rect, m_nFormat);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CPageNum::Draw(CDC* pDC, int nOffsetX, int nOffsetY)
{
    // Pages count from 0, so the first prints "1"; the report's current page must already be the
    // one being drawn.
    m_strText.Format("%d", m_pReport != nullptr ? m_pReport->GetCurrentPage() + 1 : 1);
    CTextBox::Draw(pDC, nOffsetX, nOffsetY);
}

void CReportLine::Serialize(CArchive& ar)
{
    CReportElement::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nValue;
    else
        ar >> m_nValue;
}

RECT CReportLine::GetPaintedRect(int nPixel) const
{
    // Half the pen and its round caps, each rounded out to whole pixels.
    const int nReach = PenWidth + 2 * nPixel;
    // With nPixel 3 the reach is 2 + 6 = 8, so a rule at y 500 covers 492 to 508; the rectangle's
    // bottom plays no part.
    return RECT{std::min(m_rect.left, m_rect.right) - nReach, m_rect.top - nReach,
                std::max(m_rect.left, m_rect.right) + nReach, m_rect.top + nReach};
}

void CReportLine::Draw(CDC* pDC, int nOffsetX, int nOffsetY)
{
    CPen pen(PS_SOLID, PenWidth, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int y = -(m_rect.top + nOffsetY);
    pDC->MoveTo(m_rect.left + nOffsetX, y);
    pDC->LineTo(m_rect.right + nOffsetX, y);
    // The old pen goes back before pen is destroyed at the end of the scope.
    pDC->SelectObject(pOldPen);
}

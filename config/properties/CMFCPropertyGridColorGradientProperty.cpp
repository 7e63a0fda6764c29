/*
 * Draws a gradient as a small framed swatch with one flat band per stop, beside the text for its
 * type. The row reads the gradient through a borrowed pointer at each paint and each formatting,
 * so it keeps no copy that could go stale. A null pointer gives empty text and a frame without
 * bands. The swatch rectangle helper defined here also serves the colour row.
 */
#include "config/properties/CMFCPropertyGridColorGradientProperty.h"

#include "config/properties/CColorGradient.h"
#include "config/properties/CMOMVX_Property.h"

IMPLEMENT_DYNAMIC(CMFCPropertyGridColorGradientProperty, CMFCPropertyGridProperty)

namespace {
// The gradient types' option list in the catalogue.
constexpr int kGradientTypeList = 3;
} // namespace

CRect PropertySwatchRect(const CRect& rectValue)
{
    const int nSide = rectValue.Height();
    // A value rectangle at left 100, top 50 with height 20 gives (102, 52, 119, 69), a square of
    // 17 by 17 pixels.
    return CRect(rectValue.left + 2, rectValue.top + 2, rectValue.left + nSide - 1, rectValue.top + nSide - 1);
}

CMFCPropertyGridColorGradientProperty::CMFCPropertyGridColorGradientProperty(const CString& strName,
                                                                             CColorGradient* pGradient,
                                                                             void* /*pPalette*/,
                                                                             LPCTSTR lpszDescr, DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strName, COleVariant(), lpszDescr, dwData), m_pGradient(pGradient)
{
    m_dwFlags = AFX_PROP_HAS_BUTTON_ONLY;
}

CMFCPropertyGridColorGradientProperty::~CMFCPropertyGridColorGradientProperty() = default;

CString CMFCPropertyGridColorGradientProperty::FormatProperty()
{
    if (m_pGradient == nullptr)
        return CString();
    return GetOptionListText(kGradientTypeList, m_pGradient->GetType());
}

void CMFCPropertyGridColorGradientProperty::OnDrawValue(CDC* pDC, CRect rect)
{
    const CRect rectSwatch = PropertySwatchRect(rect);
    CRect rectText = rect;
    rectText.left += rect.Height();
    CMFCPropertyGridProperty::OnDrawValue(pDC, rectText);

    const INT_PTR nStops = m_pGradient != nullptr ? m_pGradient->GetStopCount() : 0;
    const double dWidth = rectSwatch.Width();
    for (INT_PTR i = 0; i < nStops; ++i) {
        // Bands have equal widths whatever the stop positions. Both edges are computed from the
        // swatch's left, so neighbours share an edge and rounding leaves no gap: 3 stops on 17
        // pixels give edges at 0, 5, 11 and 17.
        const int xLeft = rectSwatch.left + static_cast<int>(static_cast<double>(i) * dWidth / static_cast<double>(nStops));
        const int xRight =
            rectSwatch.left + static_cast<int>(static_cast<double>(i + 1) * dWidth / static_cast<double>(nStops));
        const CRect rectBand(xLeft, rectSwatch.top, xRight, rectSwatch.bottom);
        pDC->FillSolidRect(rectBand, m_pGradient->GetStopColor(i) & 0x00FFFFFF);
    }
    pDC->Draw3dRect(rectSwatch, RGB(0, 0, 0), RGB(0, 0, 0));
}

BOOL CMFCPropertyGridColorGradientProperty::OnEdit(LPPOINT /*lptClick*/)
{
    return TRUE;
}

void CMFCPropertyGridColorGradientProperty::OnClickButton(CPoint /*point*/)
{
}

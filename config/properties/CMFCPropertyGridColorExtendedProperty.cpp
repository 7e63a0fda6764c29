/*
 * Shows one packed colour as a swatch followed by a percentage taken from its top byte.
 * OnDrawValue paints the swatch and leaves the rest of the value area to the base class, while
 * FormatProperty supplies the text. Edit requests and button clicks change nothing.
 */
#include "config/properties/CMFCPropertyGridColorExtendedProperty.h"

#include "config/properties/CMFCPropertyGridColorGradientProperty.h"

IMPLEMENT_DYNAMIC(CMFCPropertyGridColorExtendedProperty, CMFCPropertyGridProperty)

CMFCPropertyGridColorExtendedProperty::CMFCPropertyGridColorExtendedProperty(const CString& strName, DWORD dwColor,
                                                                             void* /*pPalette*/,
                                                                             LPCTSTR lpszDescr, DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strName, COleVariant(), lpszDescr, dwData), m_dwColor(dwColor),
      m_dwColorOrig(dwColor)
{
    m_dwFlags = AFX_PROP_HAS_BUTTON_ONLY;
}

CMFCPropertyGridColorExtendedProperty::~CMFCPropertyGridColorExtendedProperty() = default;

CString CMFCPropertyGridColorExtendedProperty::FormatProperty()
{
    const int nAlpha = static_cast<int>((m_dwColor >> 24) & 0xFF);
    // The percentage is transparency, not opacity: alpha 255 gives 0.0%, alpha 128 gives 127 /
    // 2.55 = 49.8% and alpha 0 gives 100.0%.
    m_strText.Format("%.1f%%", static_cast<double>(255 - nAlpha) / 2.55);
    return m_strText;
}

void CMFCPropertyGridColorExtendedProperty::OnDrawValue(CDC* pDC, CRect rect)
{
    const CRect rectSwatch = PropertySwatchRect(rect);
    CRect rectText = rect;
    rectText.left += rect.Height();
    CMFCPropertyGridProperty::OnDrawValue(pDC, rectText);
    // The mask drops the alpha byte, since a plain RGB COLORREF has a zero top byte.
    pDC->FillSolidRect(rectSwatch, m_dwColor & 0x00FFFFFF);
    pDC->Draw3dRect(rectSwatch, RGB(0, 0, 0), RGB(0, 0, 0));
}

BOOL CMFCPropertyGridColorExtendedProperty::OnEdit(LPPOINT /*lptClick*/)
{
    return TRUE;
}

void CMFCPropertyGridColorExtendedProperty::OnClickButton(CPoint /*point*/)
{
}

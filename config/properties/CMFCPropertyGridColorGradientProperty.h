#pragma once
// A display row for a colour gradient: a swatch banded by the stops in
// front of the text. The grid offers no way of editing it.

#include "platform/afx/CMFCPropertyGridProperty.h"

class CColorGradient;

class CMFCPropertyGridColorGradientProperty : public CMFCPropertyGridProperty {
    DECLARE_DYNAMIC(CMFCPropertyGridColorGradientProperty)

public:
    // The gradient belongs to the caller and must outlive the row.
    CMFCPropertyGridColorGradientProperty(const CString& strName, CColorGradient* pGradient,
                                          void* pPalette = nullptr, LPCTSTR lpszDescr = nullptr,
                                          DWORD_PTR dwData = 0);
    ~CMFCPropertyGridColorGradientProperty() override;

    CColorGradient* GetGradient() const { return m_pGradient; }
    void SetGradient(CColorGradient* pGradient) { m_pGradient = pGradient; }

    CString FormatProperty() override;
    void OnDrawValue(CDC* pDC, CRect rect) override;
    BOOL OnEdit(LPPOINT lptClick) override;
    void OnClickButton(CPoint point) override;
    BOOL IsValueChanged() const override { return TRUE; }

protected:
    CColorGradient* m_pGradient;
};

// The swatch square of the display rows: the row-height square at the left
// of the value rectangle, 2 pixels in at left and top, 1 at right and bottom.
CRect PropertySwatchRect(const CRect& rectValue);

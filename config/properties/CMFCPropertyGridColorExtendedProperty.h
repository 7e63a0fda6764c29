#pragma once
// A display row for a colour with alpha: a swatch of the colour and the
// transparency in percent. The grid offers no way of editing it.

#include "platform/afx/CMFCPropertyGridProperty.h"

class CMFCPropertyGridColorExtendedProperty : public CMFCPropertyGridProperty {
    DECLARE_DYNAMIC(CMFCPropertyGridColorExtendedProperty)

public:
    // The colour is a COLORREF with the alpha in bits 24-31.
    CMFCPropertyGridColorExtendedProperty(const CString& strName, DWORD dwColor, void* pPalette = nullptr,
                                          LPCTSTR lpszDescr = nullptr, DWORD_PTR dwData = 0);
    ~CMFCPropertyGridColorExtendedProperty() override;

    DWORD GetColor() const { return m_dwColor; }
    void SetColor(DWORD dwColor) { m_dwColor = dwColor; }
    DWORD GetOriginalColor() const { return m_dwColorOrig; }

    CString FormatProperty() override;
    void OnDrawValue(CDC* pDC, CRect rect) override;
    BOOL OnEdit(LPPOINT lptClick) override;
    void OnClickButton(CPoint point) override;
    BOOL IsValueChanged() const override { return m_dwColor != m_dwColorOrig; }

protected:
    CString m_strText;
    DWORD m_dwColor;
    DWORD m_dwColorOrig;
};

#pragma once
// A grid row edited with a slider (range 0 to 100) in place of a text
// editor; the value is a VT_I4 variant holding the slider position.

#include "platform/afx/CMFCPropertyGridProperty.h"
#include "platform/afx/CSliderCtrl.h"

class CSliderProp;

// The in-place slider: paints its background in the grid's colour and
// pushes every thumb move back to its item so the text follows the thumb.
class CPropSliderCtrl : public CSliderCtrl {
    DECLARE_DYNAMIC(CPropSliderCtrl)
    DECLARE_MESSAGE_MAP()

public:
    CPropSliderCtrl(CSliderProp* pProp, COLORREF clrBack);
    ~CPropSliderCtrl() override;

    CSliderProp* GetProperty() const { return m_pProp; }
    COLORREF GetBackColor() const { return m_clrBack; }
    HBRUSH GetBackBrush() const { return m_brush; }

    // The reflected WM_CTLCOLOR and WM_HSCROLL.
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void HScroll(UINT nSBCode, UINT nPos);

protected:
    CSliderProp* m_pProp;
    COLORREF m_clrBack;
    CBrush m_brush;
};

class CSliderProp : public CMFCPropertyGridProperty {
    DECLARE_DYNAMIC(CSliderProp)

public:
    CSliderProp(const CString& strName, long nValue, LPCTSTR lpszDescr = nullptr, DWORD_PTR dwData = 0);
    ~CSliderProp() override;

    long GetPosition() const;
    // The in-place slider while the row is edited, else null.
    CPropSliderCtrl* GetSlider() const;

    BOOL OnUpdateValue() override;
    BOOL OnSetCursor() const override { return FALSE; }

protected:
    CWnd* CreateInPlaceEdit(CRect rectEdit, BOOL& bDefaultFormat) override;
};

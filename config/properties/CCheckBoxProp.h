#pragma once
// A grid row with a check box in front of its name and no value editor.
// The value is a VT_I4 variant; only its low 16 bits count as the state.

#include "platform/afx/CMFCPropertyGridProperty.h"

class CCheckBoxProp : public CMFCPropertyGridProperty {
    DECLARE_DYNAMIC(CCheckBoxProp)

public:
    CCheckBoxProp(const CString& strName, BOOL bCheck, LPCTSTR lpszDescr = nullptr, DWORD_PTR dwData = 0);
    ~CCheckBoxProp() override;

    BOOL GetCheck() const;
    // Empty until the name was drawn once.
    CRect GetCheckRect() const { return m_rectCheck; }

    void OnDrawName(CDC* pDC, CRect rect) override;
    void OnDrawValue(CDC* pDC, CRect rect) override;
    void OnDrawButton(CDC* pDC, CRect rectButton) override;
    BOOL OnEdit(LPPOINT lptClick) override;
    BOOL HasButton() const override { return FALSE; }
    void OnClickName(CPoint point) override;
    BOOL OnDblClk(CPoint point) override;
    BOOL PushChar(UINT nChar) override;

protected:
    // Inverts the state, repaints the box and tells the grid.
    void Toggle();

    CRect m_rectCheck;
};

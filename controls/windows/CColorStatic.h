#pragma once
// A static with its own text and background colours, whatever its parent
// answers for statics: the info bar of the person-file frames shows its
// lines in them.

#include "platform/afx/CStatic.h"
#include "platform/gdi/CGdiObject.h"

class CColorStatic : public CStatic {
    DECLARE_DYNAMIC(CColorStatic)
    DECLARE_MESSAGE_MAP()
public:
    // Black text on the button face.
    CColorStatic();
    ~CColorStatic() override = default;

    void SetTextColor(COLORREF crText);
    void SetBackgroundColor(COLORREF crBackground);
    COLORREF GetTextColor() const { return m_crText; }
    COLORREF GetBackgroundColor() const { return m_crBackground; }

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

private:
    CBrush m_brBackground;
    COLORREF m_crBackground;
    COLORREF m_crText = RGB(0, 0, 0);
};

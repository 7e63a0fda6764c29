#pragma once
// A progress bar that writes its text over the bar: the part reached in
// the bar colour, the rest in the background colour, the text centred on
// both. The calibration dialogs show a raw value's share of full scale
// on it; they subclass a template static with it.

#include "platform/afx/CStatic.h"
#include "platform/base/CString.h"
#include "platform/gdi/CRect.h"

class CDC;

class CTextProgressCtrl : public CStatic {
    DECLARE_DYNAMIC(CTextProgressCtrl)
    DECLARE_MESSAGE_MAP()
public:
    CTextProgressCtrl() = default;
    ~CTextProgressCtrl() override = default;

    // Each repaints only when something changed. A position outside the
    // range is drawn at its end.
    void SetRange(int nLower, int nUpper);
    void SetPos(int nPos);
    void SetText(LPCTSTR lpszText);
    void SetBarColor(COLORREF crBar);
    void SetBkColor(COLORREF crBackground);
    // The text's colour over the bar and over the background.
    void SetTextColors(COLORREF crOnBar, COLORREF crOnBackground);

    int GetPos() const { return m_nPos; }
    const CString& GetText() const { return m_strText; }
    COLORREF GetBarColor() const { return m_crBar; }
    COLORREF GetBkColor() const { return m_crBackground; }
    // Pixels of the width that the bar fills.
    int FilledWidth(int nWidth) const;

    void Draw(CDC* pDC, const CRect& rect) const;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

private:
    void Changed();

    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
    CString m_strText;
    COLORREF m_crBar = RGB(0, 0, 128);
    COLORREF m_crBackground = RGB(255, 255, 255);
    COLORREF m_crTextOnBar = RGB(255, 255, 255);
    COLORREF m_crTextOnBackground = RGB(0, 0, 0);
};

#pragma once
// The colour popup of colour cells: a palette of 40 colours under a "Def"
// button (the default colour) and over a "Custom" button (the colour
// dialog). The choice goes to the owner as CPN_SELENDOK (wParam the
// colour); Escape, a click outside or a cancelled dialog give
// CPN_SELENDCANCEL. The popup then closes and deletes itself.

#include "platform/afx/CWnd.h"
#include "platform/base/CString.h"

class CCJColorPopup : public CWnd {
    DECLARE_DYNAMIC(CCJColorPopup)
    DECLARE_MESSAGE_MAP()
public:
    // Opens at the screen point (moved to stay on the screen) with the
    // initial colour marked. The popup is its own: it deletes itself.
    static CCJColorPopup* Open(CPoint screenPoint, COLORREF initial, CWnd* owner, LPCTSTR defaultText = "Def",
                               LPCTSTR customText = "Custom", COLORREF defaultColor = 0xFFFFFF);

    static constexpr int kColumns = 8;
    static constexpr int kCount = 40;
    static constexpr int kCell = 18;
    static const COLORREF* Palette();
    // Client rectangles of the parts.
    static CRect SwatchRect(int index);
    static CRect DefaultRect();
    static CRect CustomRect();
    static CSize WindowSize();

    COLORREF GetInitialColor() const { return m_initial; }
    // The swatch the keys or the mouse point at (-1 none).
    int GetChosen() const { return m_chosen; }

protected:
    CCJColorPopup() = default;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    void PostNcDestroy() override;

private:
    // Tells the owner once, then closes.
    void End(bool picked, COLORREF color);
    void OpenCustom();
    int HitTest(CPoint point) const;

    HWND m_owner = nullptr;
    COLORREF m_initial = 0;
    COLORREF m_defaultColor = 0xFFFFFF;
    CString m_defaultText;
    CString m_customText;
    int m_chosen = -1;
    bool m_ended = false;
    bool m_inDialog = false;
};

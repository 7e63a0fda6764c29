#pragma once
// A picture button: four images (normal, pressed, focused, disabled) drawn
// centred on the button, their background optionally turned into the
// button face, and a nudge to the parent when the mouse comes onto the
// button and when it has left: a WM_MOUSEMOVE with wParam and lParam 0, on
// which the parent looks again which of its buttons lies under the cursor.

#include "platform/afx/CBitmapButton.h"

class CMorvexBitmapButton : public CBitmapButton {
    DECLARE_DYNAMIC(CMorvexBitmapButton)
    DECLARE_MESSAGE_MAP()
public:
    // While the mouse is on the button, this timer looks whether it has left.
    static constexpr UINT_PTR kHoverTimer = 25;
    static constexpr UINT kHoverPeriod = 100;

    CMorvexBitmapButton() = default;
    ~CMorvexBitmapButton() override = default;

    // 0 for a state without an image. With a parent and bReplaceBackground,
    // every pixel of the colour at (2, 2) of each image becomes the button
    // face. FALSE (nothing replaced) without the normal image.
    BOOL LoadBitmaps(CWnd* pParent, UINT nIDNormal, UINT nIDSelected = 0, UINT nIDFocus = 0, UINT nIDDisabled = 0,
                     BOOL bReplaceBackground = FALSE);

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    BOOL DestroyWindow() override;

    bool IsHovered() const { return m_bHover; }

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

private:
    void NotifyParent();

    bool m_bHover = false;
    // The normal image's size; 0 until LoadBitmaps read it.
    int m_nBitmapHeight = 0;
    int m_nBitmapWidth = 0;
};

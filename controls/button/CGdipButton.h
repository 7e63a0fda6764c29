#pragma once
// A picture that is a button: a PNG resource drawn over the button's whole
// client area. Dialogs drawn as one picture (the first-start wizard, the
// intros) put one over their whole client area, disabled and behind their
// other controls, and lay their picture buttons on it. A button given an
// alternate picture shows it while the mouse is over it and, moved by a
// pixel, while it is pressed.

#include "platform/afx/CButton.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>

class CGdipButton : public CButton {
    DECLARE_DYNAMIC(CGdipButton)
    DECLARE_MESSAGE_MAP()
public:
    CGdipButton();
    ~CGdipButton() override;

    // FALSE, without a picture, when the resource is missing or unreadable.
    BOOL LoadImage(UINT nResourceId, LPCSTR lpszResourceType = "PNG");
    BOOL LoadAltImage(UINT nResourceId, LPCSTR lpszResourceType = "PNG");
    BOOL HasImage() const { return m_pImage != nullptr; }
    BOOL HasAltImage() const { return m_pAltImage != nullptr; }
    // The mouse is over the button (it shows its alternate picture).
    BOOL IsHot() const { return m_bHot; }

    // Over the parent's whole client area, below its other children (which
    // it then does not paint over), disabled so that it takes no clicks.
    void CoverParent();

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    // The picture covers everything; erasing first would only flicker.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();

private:
    std::unique_ptr<Gdiplus::Bitmap> m_pImage;
    std::unique_ptr<Gdiplus::Bitmap> m_pAltImage;
    BOOL m_bHot = FALSE;
};

#pragma once
// A picture that is a button: a PNG resource drawn over the button's whole
// client area. Dialogs drawn as one picture (the first-start wizard, the
// race intro) put it over their whole client area, disabled and behind
// their other controls.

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
    BOOL HasImage() const { return m_pImage != nullptr; }

    // Over the parent's whole client area, below its other children (which
    // it then does not paint over), disabled so that it takes no clicks.
    void CoverParent();

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    // The picture covers everything; erasing first would only flicker.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

private:
    std::unique_ptr<Gdiplus::Bitmap> m_pImage;
};

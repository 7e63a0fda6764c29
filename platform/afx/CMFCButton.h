#pragma once
// CMFCButton: an owner-drawn push button that shows a bitmap beside its
// text (left of it, right of it or above it) on the 3-D button face. The
// image is drawn as it is; a caller that wants the face behind it paints
// its background in the face colour first.

#include "platform/afx/CButton.h"
#include "platform/gdi/CGdiObject.h"

class CMFCButton : public CButton {
    DECLARE_DYNAMIC(CMFCButton)
public:
    enum FlatStyle { BUTTONSTYLE_3D, BUTTONSTYLE_FLAT, BUTTONSTYLE_SEMIFLAT, BUTTONSTYLE_NOBORDERS };

    CMFCButton() = default;
    ~CMFCButton() override;

    // Images from bitmap resources; a missing disabled image leaves the
    // normal one. FALSE when the normal image is not there.
    BOOL SetImage(UINT nBitmapResId, UINT nDisabledResId = 0);
    // Images by handle; with bAutoDestroy the button deletes them.
    void SetImage(HBITMAP hBitmap, BOOL bAutoDestroy = TRUE, HBITMAP hBitmapDisabled = nullptr);
    // The size that shows the image and the text with their margins; the
    // button takes it unless bCalcOnly.
    CSize SizeToContent(BOOL bCalcOnly = FALSE);

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    // Where the image stands: above the text, else right of it, else left.
    BOOL m_bTopImage = FALSE;
    BOOL m_bRightImage = FALSE;
    int m_nFlatStyle = BUTTONSTYLE_3D;
    BOOL m_bDrawFocus = TRUE;

protected:
    // A button from a template becomes owner-drawn.
    void PreSubclassWindow() override;

private:
    static constexpr int kMargin = 4;
    static constexpr int kGap = 4;

    void ClearImages();
    CSize ImageSize() const;
    CSize TextSize(CDC& dc) const;
    void DrawFace(CDC& dc, CRect& rect, UINT state) const;

    HBITMAP m_hImage = nullptr;
    HBITMAP m_hImageDisabled = nullptr;
    BOOL m_bAutoDestroy = FALSE;
};

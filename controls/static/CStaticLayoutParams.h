#pragma once
// The geometry of a static text: the panel (frame, inner box inside the
// border, text box inside the margins), the picture's place, the overlay,
// the font, paddings and spacing at the current scale, and where the block
// of lines and each line go. The caption themes (7, the name, and 104, the
// session state) shrink a text that does not fit the box either way; every
// other theme shrinks only a text taller than the box, and shows a text
// wider than the box from its left edge, clipped at the panel's interior.
// A shrink always starts from the style's size at the current scale, so a
// text set again and again keeps the same size.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"
#include "platform/base/CString.h"

#include <memory>

class CMOMVX_ControlStyle;
class CMorvexStatic;
class CMorvexStaticArray;

// Alignment values of the style (both directions).
enum : int { STATIC_ALIGN_NEAR = 1, STATIC_ALIGN_CENTRE = 2, STATIC_ALIGN_FAR = 3 };
// How the picture is placed in the inner box.
enum : int { STATIC_IMAGE_NONE = 1, STATIC_IMAGE_FIT = 2, STATIC_IMAGE_STRETCH = 3 };
// The themes whose caption shrinks to fit both ways and whose theme-7 fit
// spans the whole width.
enum : int { STATIC_THEME_NAME = 7, STATIC_THEME_INFO = 104 };

// The style's values, unscaled; what a style lacks keeps these.
struct StaticStyleValues {
    StaticStyleValues();
    void ReadFrom(const CMOMVX_ControlStyle& style);

    BOOL bScaleWithSize = TRUE;
    float fMarginX = 4.0f;
    float fMarginY = 3.0f;
    float fBorderWidth = 1.0f;
    float fCornerRadius = 4.0f;
    int nImageMode = STATIC_IMAGE_FIT;
    CColorGradient background;
    CColorGradient border;
    int nVerticalAlignment = STATIC_ALIGN_CENTRE;
    int nHorizontalAlignment = STATIC_ALIGN_CENTRE;
    float fItemPaddingX = 2.0f;
    float fItemPaddingY = 0.0f;
    float fItemSpacing = 2.0f;
    LOGFONT textFont;
    Gdiplus::ARGB textColor = 0xFF1F2933;
    Gdiplus::ARGB shadowColor = 0x80FFFFFF;
    float fShadowOffsetX = 0.0f;
    float fShadowOffsetY = 0.0f;
    BOOL bOverlayVisible = FALSE;
    CColorGradient overlay;
    int nOverlayLeft = 0;
    int nOverlayTop = 0;
    int nOverlayRight = 0;
    int nOverlayBottom = 0;
};

class CStaticLayoutParams : public CParams {
public:
    CStaticLayoutParams(CMorvexStatic* pControl, CMorvexStaticArray* pItems);
    ~CStaticLayoutParams() override;

    // Takes the style (not owned) and the measuring graphics (owned; the
    // old one is deleted): the design size with no offsets, the font at the
    // style's size, the unscaled lengths, overlay, gradient and brushes.
    void ApplyStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pMeasure);
    // Lengths and font at the fit scale, the frame, boxes, picture place
    // and overlay rectangle. The text is laid out by LayoutText.
    void Recalculate() override;
    // Theme 7 spans the whole width at the scale of the height; every other
    // theme fits as every control does.
    void FitToRect(const RECT* pRect) override;
    // Shrinks the text where its theme asks for it and places the block
    // and its lines in the text box.
    void LayoutText();
    // Whether the overlay shows, and its gradient: the owner's colour to
    // transparent (the style's radial type: transparent to the colour), or
    // the style's own gradient.
    void ResolveOverlay();

    // nOverride -1 the style's switch, 0 hidden, 1 shown; colour 0 the
    // style's gradient. Shown at the next layout or background render.
    void SetOverlayOverride(int nOverride, Gdiplus::ARGB color);
    // The control's picture (not owned).
    void SetPicture(Gdiplus::Bitmap* pPicture) { m_pPicture = pPicture; }
    Gdiplus::Bitmap* GetPicture() const { return m_pPicture; }
    BOOL HasPictureToDraw() const;

    // The font's size now, and the style's size it shrinks from.
    float GetFontSize() const { return m_fCurrentFontSize; }
    float GetUnshrunkFontSize() const;
    const StaticStyleValues& GetStyleValues() const { return m_values; }

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CMorvexStaticArray* m_pItems;
    CMorvexStatic* m_pControl;
    float m_fMarginX = 0.0f;
    float m_fMarginY = 0.0f;
    float m_fBorderWidth = 0.0f;
    float m_fCornerRadius = 0.0f;
    float m_fItemPaddingX = 0.0f;
    float m_fItemPaddingY = 0.0f;
    float m_fItemSpacing = 0.0f;
    float m_fShadowOffsetX = 0.0f;
    float m_fShadowOffsetY = 0.0f;
    BOOL m_bOverlayShown = FALSE;
    CColorGradient m_overlayGradient;
    Gdiplus::RectF m_rcOverlay;
    int m_nOverlayOverride = -1;
    Gdiplus::ARGB m_overlayColor = 0;
    std::unique_ptr<Gdiplus::Font> m_pFont;
    // The style's size, unscaled.
    float m_fFontSize = 0.0f;
    Gdiplus::RectF m_rcFrame;
    Gdiplus::RectF m_rcTextBox;
    Gdiplus::RectF m_rcPicture;
    Gdiplus::PointF m_blockOrigin;
    Gdiplus::SizeF m_blockSize;
    CColorGradient m_backgroundGradient;
    std::unique_ptr<Gdiplus::SolidBrush> m_pTextBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pShadowBrush;
    std::unique_ptr<Gdiplus::Region> m_pTextClip;
    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;
    // The shrink the last layout applied (1 none).
    float m_fShrink = 1.0f;

private:
    void MakeFont(float fSize);
    // Font, paddings, spacing and shadow at the current scale times fFactor.
    void ApplyTextScale(float fFactor);
    void PlacePicture(const Gdiplus::RectF& inner);
    // Shrinks until the block fits the box (both ways, or only in height
    // when bHeightOnly and the height set the first shrink).
    void Shrink(float fBoxWidth, float fBoxHeight, bool bHeightOnly);
    int GetThemeId() const;

    StaticStyleValues m_values;
    Gdiplus::Bitmap* m_pPicture = nullptr;
    float m_fCurrentFontSize = 0.0f;
    CString m_strFace = "Tahoma";
    INT m_nFontStyle = 0;
};

#pragma once
// The progress bar's geometry: the panel and its frame, the inner area
// inside the frame and margin, and in that area the caption and the trough
// placed by the caption position, the box of the percentage centred on the
// trough, and the glass over the whole. Caption, trough and box are
// relative to the inner area's origin. Only the frame follows the fit
// scale (when the style says so); fonts and the trough keep their size.

#include "config/properties/CColorGradient.h"
#include "controls/base/CFramedPanelParams.h"
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

#include <memory>

class CProgressBarLayoutParams : public CFramedPanelParams {
public:
    // Where the caption stands against the trough.
    enum CaptionPosition : int {
        kCaptionRight = 1,   // trough left, caption right
        kCaptionLeft = 2,
        kCaptionBelow = 3,   // trough above, caption below
        kCaptionAbove = 4,
    };
    // The caption under or over the trough; any other value centres it.
    enum CaptionAlignment : int { kAlignLeft = 1, kAlignCentre = 2, kAlignRight = 3 };
    enum FillMode : int { kFillGradient = 1, kFillBlocks = 2, kFillStripes = 3 };

    // The text is the control's caption (not owned).
    explicit CProgressBarLayoutParams(const CString* pText);
    ~CProgressBarLayoutParams() override;

    // Takes the style (not owned, may be null) and the measuring graphics
    // (owned; the old one goes); design size, values and font from the
    // style, drawn at the design size with no offset.
    void Setup(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pMeasure);
    void Recalculate() override;

    const CString* m_pText;

    // As the style gives them.
    float m_fInnerMargin = 0.0f;
    int m_nCaptionPosition = kCaptionRight;
    int m_nCaptionAlignment = kAlignCentre;
    float m_fCaptionShadowX = 0.0f;
    float m_fCaptionShadowY = 0.0f;
    Gdiplus::ARGB m_captionColor = 0xFF000000;
    Gdiplus::ARGB m_captionShadowColor = 0x00000000;
    float m_fTroughThickness = 0.0f;
    CColorGradient m_trough;
    CColorGradient m_troughBorder;
    int m_nFillMode = kFillGradient;
    float m_fFillBlockSize = 0.0f;
    Gdiplus::ARGB m_fillColor1 = 0xFF000000;
    Gdiplus::ARGB m_fillColor2 = 0xFF000000;
    float m_fGlossCornerRadius = 0.0f;
    Gdiplus::ARGB m_glossColor1 = 0x00000000;
    Gdiplus::ARGB m_glossColor2 = 0x00000000;
    CColorGradient m_percentBox;
    float m_fPercentShadowX = 0.0f;
    float m_fPercentShadowY = 0.0f;
    Gdiplus::ARGB m_percentColor = 0xFF000000;
    Gdiplus::ARGB m_percentShadowColor = 0x00000000;
    float m_fGlassInset = 0.0f;
    Gdiplus::ARGB m_glassColor1 = 0x00000000;
    Gdiplus::ARGB m_glassColor2 = 0x00000000;

    // The caption font, also the percentage's.
    std::unique_ptr<Gdiplus::Font> m_pFont;
    float m_fFontSize = 0.0f;

    Gdiplus::SizeF m_captionSize;
    Gdiplus::SizeF m_percentSize;   // of "100%"

    // Control coordinates.
    Gdiplus::RectF m_rcContent;
    Gdiplus::RectF m_rcInner;
    Gdiplus::RectF m_rcGlass;
    // Relative to the inner area.
    Gdiplus::RectF m_rcCaption;
    Gdiplus::RectF m_rcTrough;
    Gdiplus::RectF m_rcPercentBox;

private:
    void PlaceCaptionAndTrough();
};

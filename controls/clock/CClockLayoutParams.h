#pragma once
// The clock's geometry: its panel and frame, the text area inside the
// frame and the paddings, and where the control's text stands in that
// area by the style's alignments; the font and brushes it is drawn with.

#include "controls/base/CFramedPanelParams.h"
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

#include <memory>

class CClockLayoutParams : public CFramedPanelParams {
public:
    // Alignments of the text in its area, on either axis; any other value
    // keeps the place the text had.
    enum Alignment : int { kAlignStart = 1, kAlignCentre = 2, kAlignEnd = 3 };

    // The text is the control's (not owned).
    explicit CClockLayoutParams(const CString* pText);
    ~CClockLayoutParams() override;

    // Takes the style (not owned, may be null) and the measuring graphics
    // (owned; the old one goes); the design size, the unscaled values and
    // the font from the style, drawn at the design size with no offset.
    void Setup(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pMeasure);
    // Frame, paddings and font (with ScaleWithSize, as the frame) at the
    // fitted scale, the panel and text area, then PlaceText.
    void Recalculate() override;
    // Measures the text and places it in the text area.
    void PlaceText();

    const CString* m_pText;
    BOOL m_bTextEmpty = TRUE;

    // As the style gives them.
    int m_nHorzAlignment = kAlignCentre;
    int m_nVertAlignment = kAlignCentre;
    float m_fStyleMarginX = 0.0f;
    float m_fStyleMarginY = 0.0f;
    float m_fStyleShadowOffset = 0.0f;
    LOGFONT m_logFont{};
    float m_fFontDesignSize = 0.0f;

    // At the fitted scale.
    float m_fPaddingX = 0.0f;
    float m_fPaddingY = 0.0f;
    float m_fShadowOffset = 0.0f;
    float m_fFontSize = 0.0f;
    std::unique_ptr<Gdiplus::Font> m_pFont;
    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;
    std::unique_ptr<Gdiplus::SolidBrush> m_pTextBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pShadowBrush;

    // Control coordinates.
    Gdiplus::RectF m_rcTextArea;
    Gdiplus::RectF m_rcText;

private:
    void MakeFont(float fSize);
};

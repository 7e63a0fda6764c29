#pragma once
// The panel's geometry: its frame from the style at the fitted scale, the
// insets between the frame and the area its children get, the background
// rectangle the frame is drawn in, and the inner rectangle.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"

class CMOMVX_ControlStyle;

class CPanelLayoutParams : public CParams {
public:
    CPanelLayoutParams() = default;
    ~CPanelLayoutParams() override = default;

    // Takes the style (not owned, may be null) and the measuring graphics
    // (owned); the design size and the unscaled values from the style,
    // drawn at the design size with no offset.
    void LoadStyle(const CMOMVX_ControlStyle* pStyle, int nDesignWidth, int nDesignHeight,
                   Gdiplus::Graphics* pMeasure);
    // The style is gone; what it gave stays.
    void ForgetStyle() { m_pStyle = nullptr; }
    void Recalculate() override;

    const CMOMVX_ControlStyle* m_pStyle = nullptr;

    // As the style gives them.
    BOOL m_bScaleFrame = TRUE;
    float m_fStyleCornerRadius = 0.0f;
    float m_fStyleBorderWidth = 0.0f;
    float m_fStylePaddingX = 0.0f;
    float m_fStylePaddingY = 0.0f;
    CColorGradient m_backgroundGradient;
    CColorGradient m_borderGradient;

    // At the fitted scale.
    float m_fCornerRadius = 0.0f;
    float m_fBorderWidth = 0.0f;
    float m_fPaddingX = 0.0f;
    float m_fPaddingY = 0.0f;
    // ceil(padding + border width) on each axis.
    int m_nInsetX = 0;
    int m_nInsetY = 0;
    // Control coordinates.
    Gdiplus::RectF m_rcBackground;
    Gdiplus::RectF m_rcInner;
    // The inner rectangle in the window's client coordinates, offset added.
    RECT m_rcInnerPixels{0, 0, 0, 0};

    // Where the frame hugs proportionally scaled content instead of
    // filling the panel (control coordinates); kept over recalculations
    // until the next move.
    BOOL m_bHugsContent = FALSE;
    Gdiplus::RectF m_rcHug;
};

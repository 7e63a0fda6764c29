#pragma once
// The layout base of the kinds whose background layer is only their
// framed panel: the style it was given, the style's corner radius and
// border width, at the fitted scale while the style's ScaleWithSize is on
// (or always, for a kind whose frame always grows), its interior and ring
// gradients, and the panel rectangle (0, 0, floor W, floor H).

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"

#include <memory>

class CMOMVX_ControlStyle;

class CFramedPanelParams : public CParams {
public:
    ~CFramedPanelParams() override;

    // The frame at the fitted scale and the panel of the fitted size.
    void Recalculate() override;
    // The style is gone; what it gave stays.
    void ForgetStyle() { m_pStyle = nullptr; }
    // The panel painted into a picture of the drawn size (32-bit
    // premultiplied ARGB, high quality), for the background cache; null
    // for an empty size.
    std::unique_ptr<Gdiplus::Bitmap> RenderPanel() const;

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    BOOL m_bScaleWithSize = TRUE;
    float m_fStyleCornerRadius = 0.0f;
    float m_fStyleBorderWidth = 0.0f;
    CColorGradient m_background;
    CColorGradient m_border;

    float m_fCornerRadius = 0.0f;
    float m_fBorderWidth = 0.0f;
    Gdiplus::RectF m_rcPanel;

protected:
    // bAlwaysScale: the frame follows the scale whatever the style says.
    explicit CFramedPanelParams(BOOL bAlwaysScale = FALSE) : m_bAlwaysScale(bAlwaysScale) {}

    // Keeps the style (not owned) and the measuring graphics (owned; the
    // old one goes); with a style, its design size, drawn at that size
    // with no offset, and its panel values (a style of another class keeps
    // the rest) at their unscaled size. FALSE without a style.
    BOOL TakeStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pMeasure);

private:
    BOOL m_bAlwaysScale;
};

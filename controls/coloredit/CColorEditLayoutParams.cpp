/*
 * Computes the rectangles, line widths and arrow of a framed panel with a swatch on the left and a
 * button on the right. AttachStyle reads what does not depend on the scale, then the lengths at
 * scale 1; Recalculate reads the lengths again at the fitted scale and derives the geometry from
 * them. The style therefore has to stay alive until AttachStyle replaces it. Rectangles are
 * relative to the panel's corner, except m_rcBounds, which includes the offset.
 */
#include "controls/coloredit/CColorEditLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/coloredit/CColorStyleValues.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// Indexed by ColorEditState, so the order must match: index 1 reads "HoverBackgroundGradient",
// index 0 the bare name.
constexpr LPCSTR kStatePrefixes[kColorEditStateCount] = {"", "Hover", "Open"};

}  // namespace

CColorEditLayoutParams::CColorEditLayoutParams() = default;

CColorEditLayoutParams::~CColorEditLayoutParams() = default;

void CColorEditLayoutParams::AttachStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pGraphics)
{
    SetMeasure(pGraphics);
    m_pStyle = pStyle;
    // Without a style the sizes and looks read earlier stay, and Recalculate works with the
    // lengths it has.
    if (pStyle == nullptr)
        return;
    StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());
    const CColorStyleValues values(pStyle);
    m_bScaleWithSize = values.Int("ScaleWithSize") != 0;
    m_nPopupWidth = values.Int("PickerWidth");
    m_nPopupHeight = values.Int("PickerHeight");
    for (int i = 0; i < kColorEditStateCount; ++i) {
        const CString prefix = kStatePrefixes[i];
        StateLook& look = m_looks[static_cast<size_t>(i)];
        look.fill = values.Gradient(prefix + "BackgroundGradient");
        look.frame = values.Gradient(prefix + "BorderGradient");
        look.swatchFrame = values.Gradient(prefix + "SwatchBorderGradient");
        look.buttonFill = values.Gradient(prefix + "ButtonGradient");
        look.buttonFrame = values.Gradient(prefix + "ButtonBorderGradient");
        look.arrow = values.Color(prefix + "ArrowColor", 0xFF000000);
    }
    // The frame is included whatever m_bScaleWithSize says, because Recalculate leaves it out when
    // that flag is off.
    ReadValues(1.0f, true);
}

// Multiplies the style's own values, not the current fields, so repeated resizing does not
// compound the scale. Without bFrame the corner radius and frame width stay as last read.
void CColorEditLayoutParams::ReadValues(float s, bool bFrame)
{
    const CColorStyleValues values(m_pStyle);
    if (bFrame) {
        m_fCornerRadius = values.Float("CornerRadius") * s;
        m_fFrameWidth = values.Float("BorderWidth") * s;
    }
    m_fPadX = values.Float("MarginX") * s;
    m_fPadY = values.Float("MarginY") * s;
    m_fSwatchCornerRadius = values.Float("SwatchCornerRadius") * s;
    m_fSwatchFrameWidth = values.Float("SwatchBorderWidth") * s;
    m_fSwatchInsetX = values.Float("SwatchInsetX") * s;
    m_fSwatchInsetY = values.Float("SwatchInsetY") * s;
    m_fButtonWidth = values.Float("ButtonWidth") * s;
    m_fButtonCornerRadius = values.Float("ButtonCornerRadius") * s;
    m_fButtonFrameWidth = values.Float("ButtonBorderWidth") * s;
    m_fArrowSize = values.Float("ArrowMaxSize") * s;
}

void CColorEditLayoutParams::Recalculate()
{
    if (m_pStyle != nullptr)
        ReadValues(m_fScale, m_bScaleWithSize != FALSE);
    const float W = std::floor(m_fDrawWidth);
    const float H = std::floor(m_fDrawHeight);
    m_rcOuter = RectF(0.0f, 0.0f, W, H);
    // Rounded outwards to cover pixels touched in part: an offset of 10.5 and a width of 200 give
    // 10 to 211.
    m_rcBounds = RECT{static_cast<LONG>(std::floor(m_fOffsetX)), static_cast<LONG>(std::floor(m_fOffsetY)),
                      static_cast<LONG>(std::ceil(m_fOffsetX + W)), static_cast<LONG>(std::ceil(m_fOffsetY + H))};

    const float fInX = m_fFrameWidth + m_fPadX;
    const float fInY = m_fFrameWidth + m_fPadY;
    m_rcContent = RectF(fInX, fInY, W - 2.0f * fInX, H - 2.0f * fInY);
    const RectF& c = m_rcContent;
    // With content from 4 to 196, a button width of 24 and a padding of 4, the button starts at
    // 172 and the swatch area ends at 168, so the padding also separates the two.
    m_rcButton = RectF(c.X + c.Width - m_fButtonWidth, c.Y, m_fButtonWidth, c.Height);
    m_rcSwatchArea = RectF(c.X, c.Y, c.Width - m_fButtonWidth - m_fPadX, c.Height);
    m_rcSwatch = RectF(m_rcSwatchArea.X + m_fSwatchInsetX, m_rcSwatchArea.Y + m_fSwatchInsetY,
                       m_rcSwatchArea.Width - 2.0f * m_fSwatchInsetX, m_rcSwatchArea.Height - 2.0f * m_fSwatchInsetY);

    // Never an arrow turned inside out by a button too small for it.
    const float a = std::max(0.0f, std::min(std::min(m_fButtonWidth, c.Height) - 2.0f * m_fButtonFrameWidth,
                                            m_fArrowSize));
    const float cx = m_rcButton.X + m_rcButton.Width / 2.0f;
    const float cy = m_rcButton.Y + m_rcButton.Height / 2.0f;
    const float h = a / 2.0f;
    // The tip comes first, below the centre, then the two upper corners. Around (184, 20) with a =
    // 8 they are (184, 24), (188, 16) and (180, 16).
    m_arrow = {PointF(cx, cy + h), PointF(cx + h, cy - h), PointF(cx - h, cy - h)};
}

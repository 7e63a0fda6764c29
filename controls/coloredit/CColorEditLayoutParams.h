#pragma once
// The geometry of the colour edit: a framed panel holding the colour
// swatch on the left and the drop-down button with its downward arrow at
// the right end, all from the colour-edit style's first half.

#include "controls/base/CParams.h"
#include "config/properties/CColorGradient.h"

#include <array>

class CMOMVX_ControlStyle;

// The colour edit's looks, in the order the style names them.
enum class ColorEditState { Normal, Hover, Open };
inline constexpr int kColorEditStateCount = 3;

class CColorEditLayoutParams : public CParams {
public:
    // The values of one look, from the style.
    struct StateLook {
        CColorGradient fill;
        CColorGradient frame;
        CColorGradient swatchFrame;
        CColorGradient buttonFill;
        CColorGradient buttonFrame;
        Gdiplus::ARGB arrow = 0xFF000000;
    };

    CColorEditLayoutParams();
    ~CColorEditLayoutParams() override;

    // Takes the style (not owned) and the measuring graphics (owned):
    // design size and unscaled values, drawn at the design size.
    void AttachStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pGraphics);
    void Recalculate() override;

    const CMOMVX_ControlStyle* GetStyle() const { return m_pStyle; }
    const StateLook& GetLook(ColorEditState state) const { return m_looks[static_cast<size_t>(state)]; }
    // The style's pop-up size, unscaled.
    int GetPopupWidth() const { return m_nPopupWidth; }
    int GetPopupHeight() const { return m_nPopupHeight; }

    BOOL m_bScaleWithSize = FALSE;
    float m_fCornerRadius = 0.0f;
    float m_fFrameWidth = 0.0f;
    float m_fPadX = 0.0f;
    float m_fPadY = 0.0f;
    float m_fSwatchCornerRadius = 0.0f;
    float m_fSwatchFrameWidth = 0.0f;
    float m_fSwatchInsetX = 0.0f;
    float m_fSwatchInsetY = 0.0f;
    float m_fButtonWidth = 0.0f;
    float m_fButtonCornerRadius = 0.0f;
    float m_fButtonFrameWidth = 0.0f;
    float m_fArrowSize = 0.0f;

    Gdiplus::RectF m_rcOuter{0.0f, 0.0f, 0.0f, 0.0f};
    // In the window's client coordinates, right and bottom outside.
    RECT m_rcBounds{0, 0, 0, 0};
    Gdiplus::RectF m_rcContent{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcButton{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcSwatchArea{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcSwatch{0.0f, 0.0f, 0.0f, 0.0f};
    std::array<Gdiplus::PointF, 3> m_arrow{};

private:
    void ReadValues(float fScale, bool bFrame);

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    int m_nPopupWidth = 0;
    int m_nPopupHeight = 0;
    std::array<StateLook, kColorEditStateCount> m_looks;
};

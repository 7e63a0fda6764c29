#pragma once
// The geometry and look of the radio toolbar: the panel, the content and
// the button view, the scroll buttons and their glyphs when the buttons
// are wider than the view, each button's rectangles and hit box, the
// scroll offset and the visible range of buttons.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"
#include "controls/radiotoolbar/CRTBButton.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <vector>

class CMOMVX_ControlStyle;

class CRTBLayoutParams : public CParams {
public:
    explicit CRTBLayoutParams(std::vector<std::unique_ptr<CRTBButton>>* pButtons) : m_pButtons(pButtons) {}

    void CopyStyle(const CMOMVX_ControlStyle* pStyle);
    void Recalculate() override;
    // Places the buttons at the current (clamped) scroll offset.
    void PlaceButtons();
    // The offset kept within its range.
    float ClampOffset(float fOffset) const;
    BOOL HasVisibleRange() const { return m_nFirstVisible >= 0 && m_nLastVisible >= 0; }
    int ButtonCount() const { return m_pButtons != nullptr ? static_cast<int>(m_pButtons->size()) : 0; }

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    std::vector<std::unique_ptr<CRTBButton>>* m_pButtons;
    Gdiplus::SizeF m_backgroundPictureSize{0.0f, 0.0f};   // 0 x 0: no picture

    // The style's values, unscaled.
    float m_fStyleCornerRadius = 0.0f, m_fStyleFrameWidth = 0.0f, m_fStylePaddingX = 0.0f, m_fStylePaddingY = 0.0f;
    float m_fStyleButtonWidth = 0.0f, m_fStyleButtonHeight = 0.0f, m_fStyleButtonFrameWidth = 0.0f,
          m_fStyleSpacing = 0.0f;
    float m_fStyleScroll[6] = {};
    CColorGradient m_background, m_frame;
    int m_nBackgroundPictureMode = 1;
    int m_nNormalFillMode = 0, m_nHoverMode = 0, m_nSelectedMode = 0;
    Gdiplus::ARGB m_normalColor = 0, m_hoverColor = 0, m_selectedColor = 0;
    BOOL m_bShowTooltips = FALSE;
    CColorGradient m_scrollFill[3], m_scrollFrame[3];   // normal, hot, pressed
    Gdiplus::ARGB m_scrollGlyph[3] = {};

    // Scaled.
    float m_fCornerRadius = 0.0f, m_fFrameWidth = 0.0f, m_fPaddingX = 0.0f, m_fPaddingY = 0.0f;
    float m_fButtonWidth = 0.0f, m_fButtonHeight = 0.0f, m_fButtonFrameWidth = 0.0f, m_fHalfFrame = 0.0f,
          m_fSpacing = 0.0f;
    float m_fNormalScale = 1.0f, m_fHoverScale = 1.0f, m_fSelectedScale = 1.0f;
    float m_fScrollGap = 0.0f, m_fScrollInset = 0.0f, m_fScrollWidth = 0.0f, m_fScrollCornerRadius = 0.0f,
          m_fScrollFrameWidth = 0.0f, m_fScrollGlyphSize = 0.0f;

    Gdiplus::RectF m_rcBackground, m_rcContent, m_rcBackgroundPicture, m_rcView, m_rcBackScroll, m_rcForwardScroll;
    RECT m_rcBackScrollPixels{0, 0, 0, 0}, m_rcForwardScrollPixels{0, 0, 0, 0};
    float m_fButtonsLeft = 0.0f, m_fTotalWidth = 0.0f, m_fTotalHeight = 0.0f;
    BOOL m_bScrollNeeded = FALSE;
    float m_fScrollOffset = 0.0f;
    // Inset and size of the picture inside a button, normal, hover, selected.
    Gdiplus::RectF m_pictureAt[3];
    int m_nTooltipAnchorY = 0;
    Gdiplus::PointF m_backGlyph[3], m_forwardGlyph[3];
    int m_nFirstVisible = -1, m_nLastVisible = -1;
};

#pragma once
// The scroll bar's geometry, in the bar's own pixels: the bar, its inset
// inner rectangle, the two arrow buttons with their triangles, the track
// between them, the thumb and the two page areas (the track before and
// after the thumb's centre). The values it lays out (range, page, shown
// position, the scrollable flag) are read from the control each time.
// Nothing is scaled: the bar is as large as its rectangle.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"

#include <array>

class CMOMVX_ControlStyle;
class CMorvexScrollbar;

class CScrollbarLayoutParams : public CParams {
public:
    enum : int { kHorizontal = 1, kVertical = 2 };

    explicit CScrollbarLayoutParams(const CMorvexScrollbar& control);
    ~CScrollbarLayoutParams() override;

    // Copies the style's sizes and gradients, starts at its design size and
    // resolves orientation and transparency; gradients of a bar turned
    // against the style's orientation are turned too.
    void CopyStyle(const CMOMVX_ControlStyle* pStyle);
    // Resolves orientation and transparency from the control and the style.
    void Resolve();
    void Recalculate() override;
    // Takes the rectangle's size as it is; the offsets stay.
    void SetBounds(const RECT& rect);

    void UpdateThumbSize();
    void UpdateThumbPosition();
    void UpdateBackPageArea();
    void UpdateForwardPageArea();
    // Position, then both page areas (what a new shown position needs).
    void UpdateThumb();
    // A pixel distance along the bar as a distance of values; 0 when the
    // thumb cannot travel.
    float PixelsToValue(int nPixels) const;

    BOOL IsHorizontal() const { return m_nOrientation == kHorizontal; }
    // The style's own orientation (1 horizontal, 2 anything else).
    int GetStyleOrientation() const;

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    const CMorvexScrollbar& m_control;
    int m_nOrientation = kVertical;
    float m_fTransparency = 0.0f;
    // As the style says; kept when the style goes (ResetContent).
    int m_nStyleOrientation = kVertical;
    float m_fStyleTransparency = 0.0f;
    // The orientation the gradients below run for.
    int m_nGradientOrientation = kVertical;
    float m_fFrameWidth = 0.0f;
    float m_fInset = 0.0f;
    float m_fCornerRadius = 0.0f;
    float m_fButtonFrameWidth = 0.0f;
    float m_fButtonCornerRadius = 0.0f;
    float m_fStyleArrowSize = 0.0f;
    float m_fArrowSize = 0.0f;
    float m_fMinThumb = 0.0f;
    Gdiplus::ARGB m_pressedPageColor = 0;
    Gdiplus::ARGB m_arrowColor = 0xFF000000;

    RECT m_rcClient{0, 0, 0, 0};
    Gdiplus::RectF m_rcBar;
    Gdiplus::RectF m_rcInner;
    Gdiplus::RectF m_rcBackArrow;
    Gdiplus::RectF m_rcForwardArrow;
    Gdiplus::RectF m_rcPageBack;
    Gdiplus::RectF m_rcPageForward;
    Gdiplus::RectF m_rcThumb;
    float m_fTrackStart = 0.0f;
    float m_fTrackLength = 0.0f;
    float m_fRange = 0.0f;
    std::array<Gdiplus::PointF, 3> m_backGlyph{};
    std::array<Gdiplus::PointF, 3> m_forwardGlyph{};

    CColorGradient m_background;
    CColorGradient m_frame;
    CColorGradient m_button;
    CColorGradient m_buttonFrame;
    CColorGradient m_buttonHover;
    CColorGradient m_buttonPressed;

private:
    // Along and across the bar for the orientation.
    float Along(const Gdiplus::RectF& rect) const { return IsHorizontal() ? rect.X : rect.Y; }
    float Length(const Gdiplus::RectF& rect) const { return IsHorizontal() ? rect.Width : rect.Height; }
    // The inner rectangle's stretch from start to start + length along.
    Gdiplus::RectF Span(float fStart, float fLength) const;
    void LayOutGlyphs();
};

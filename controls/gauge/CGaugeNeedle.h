#pragma once
// One needle of the gauge (the main needle or a marker): a thin kite from
// the dial centre to its tip, its two halves in two colours.

#include "platform/gdi/Gdiplus.h"

#include <memory>

class CGaugeNeedle {
public:
    // The fraction (0 to 1 of the scale) the needle shows; it must outlive
    // the needle.
    explicit CGaugeNeedle(const double& dFraction);

    // The length is a factor of the dial radius, the half width in pixels.
    void SetStyle(float fLengthFactor, float fHalfWidth, Gdiplus::ARGB color1, Gdiplus::ARGB color2,
                  Gdiplus::ARGB outline);
    // Tip and base corners at the fraction's angle.
    void UpdateGeometry(const Gdiplus::PointF& centre, float fDialRadius, float fStartAngle, float fSweepAngle);
    void Draw(Gdiplus::Graphics* pGraphics) const;
    // The box of the kite's corners (the strokes reach half a pixel past it).
    void GetBounds(Gdiplus::RectF* pBounds) const;
    // Whether the kite itself (not its strokes) shares a point with the box.
    bool Meets(const Gdiplus::RectF& box) const;

    double GetFraction() const { return m_dFraction; }
    const Gdiplus::PointF& GetCentre() const { return m_centre; }
    const Gdiplus::PointF& GetTip() const { return m_tip; }
    float GetLength() const { return m_fLength; }
    float GetHalfWidth() const { return m_fHalfWidth; }

private:
    const double& m_dFraction;
    float m_fLengthFactor = 0.75f;
    Gdiplus::PointF m_centre;
    Gdiplus::PointF m_tip;
    Gdiplus::PointF m_corner1;
    Gdiplus::PointF m_corner2;
    float m_fLength = 0.0f;
    float m_fHalfWidth = 0.0f;
    std::unique_ptr<Gdiplus::SolidBrush> m_pBrush1;
    std::unique_ptr<Gdiplus::SolidBrush> m_pBrush2;
    std::unique_ptr<Gdiplus::Pen> m_pOutlinePen;
    std::unique_ptr<Gdiplus::Pen> m_pSecondPen;
};

/*
 * Turns a fraction of the scale into the corner points of a two-coloured needle, paints them and
 * tests them against a box. UpdateGeometry combines the stored sizes with the dial and the current
 * fraction; Draw, GetBounds and Meets take their points from what it left. A changed fraction,
 * size or dial therefore reaches them only after another UpdateGeometry.
 */
#include "controls/gauge/CGaugeNeedle.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

constexpr double kPi = 3.1415926535898;

PointF Along(const PointF& from, float length, double degrees)
{
    const double a = degrees * kPi / 180.0;
    return PointF(from.X + length * static_cast<float>(std::cos(a)), from.Y + length * static_cast<float>(std::sin(a)));
}

}  // namespace

CGaugeNeedle::CGaugeNeedle(const double& dFraction)
    : m_dFraction(dFraction)
    , m_pBrush1(std::make_unique<SolidBrush>(Color(0xFF000000)))
    , m_pBrush2(std::make_unique<SolidBrush>(Color(0xFF000000)))
    , m_pOutlinePen(std::make_unique<Pen>(Color(0xFF000000), 1.0f))
    , m_pSecondPen(std::make_unique<Pen>(Color(0xFF000000), 1.0f))
{
}

// Colours count from the next Draw, but the length factor and half width move the points only at
// the next UpdateGeometry.
void CGaugeNeedle::SetStyle(float fLengthFactor, float fHalfWidth, ARGB color1, ARGB color2, ARGB outline)
{
    m_fLengthFactor = fLengthFactor;
    m_fHalfWidth = fHalfWidth;
    m_pBrush1->SetColor(Color(color1));
    m_pBrush2->SetColor(Color(color2));
    m_pOutlinePen->SetColor(Color(outline));
    m_pSecondPen->SetColor(Color(color2));
}

void CGaugeNeedle::UpdateGeometry(const PointF& centre, float fDialRadius, float fStartAngle, float fSweepAngle)
{
    // The fraction is read through the reference at this moment. Start 150, sweep 240 and fraction
    // 0.5 give 270, which points straight up because y grows downward.
    const double theta = fStartAngle + fSweepAngle * m_dFraction;
    m_centre = centre;
    m_fLength = m_fLengthFactor * fDialRadius;
    m_tip = Along(centre, m_fLength, theta);
    // The corners lie a quarter turn to either side: for theta 270, corner 1 is at 540, that is
    // 180 degrees, left of the centre, and corner 2 at 360, right of it.
    m_corner1 = Along(centre, m_fHalfWidth, theta + 270.0);
    m_corner2 = Along(centre, m_fHalfWidth, theta + 90.0);
}

void CGaugeNeedle::Draw(Graphics* pGraphics) const
{
    const PointF first[3] = {m_corner1, m_centre, m_tip};
    pGraphics->FillPolygon(m_pBrush1.get(), first, 3);
    pGraphics->DrawLine(m_pOutlinePen.get(), m_corner1, m_tip);
    const PointF second[3] = {m_centre, m_tip, m_corner2};
    pGraphics->FillPolygon(m_pBrush2.get(), second, 3);
    pGraphics->DrawLine(m_pOutlinePen.get(), m_tip, m_corner2);
    pGraphics->DrawLine(m_pSecondPen.get(), m_corner1, m_tip);
}

void CGaugeNeedle::GetBounds(RectF* pBounds) const
{
    const float left = std::min({m_centre.X, m_tip.X, m_corner1.X, m_corner2.X});
    const float top = std::min({m_centre.Y, m_tip.Y, m_corner1.Y, m_corner2.Y});
    const float right = std::max({m_centre.X, m_tip.X, m_corner1.X, m_corner2.X});
    const float bottom = std::max({m_centre.Y, m_tip.Y, m_corner1.Y, m_corner2.Y});
    *pBounds = RectF(left, top, right - left, bottom - top);
}

bool CGaugeNeedle::Meets(const RectF& box) const
{
    // Two convex shapes meet unless an axis of one of them separates them:
    // the box's two and the normals of the kite's outline (corner, tip,
    // corner; the centre lies on the base between the corners).
    const PointF kite[3] = {m_corner1, m_tip, m_corner2};
    const PointF corners[4] = {{box.X, box.Y}, {box.X + box.Width, box.Y}, {box.X, box.Y + box.Height},
                               {box.X + box.Width, box.Y + box.Height}};
    const auto separates = [&](float ax, float ay) {
        float kiteMin = INFINITY, kiteMax = -INFINITY, boxMin = INFINITY, boxMax = -INFINITY;
        for (const PointF& p : kite) {
            const float t = p.X * ax + p.Y * ay;
            kiteMin = std::min(kiteMin, t);
            kiteMax = std::max(kiteMax, t);
        }
        for (const PointF& p : corners) {
            const float t = p.X * ax + p.Y * ay;
            boxMin = std::min(boxMin, t);
            boxMax = std::max(boxMax, t);
        }
        // The comparisons are strict, so shapes that merely touch count as meeting.
        return kiteMax < boxMin || boxMax < kiteMin;
    };
    if (separates(1.0f, 0.0f) || separates(0.0f, 1.0f))
        return false;
    for (int i = 0; i < 3; ++i) {
        const PointF& a = kite[i];
        const PointF& b = kite[(i + 1) % 3];
        // The edge turned a quarter gives its normal: edge (3, 4) gives axis (4, -3). Its length
        // doesn't matter, since both projections scale alike. At half width 0 the base edge gives
        // a zero axis, which separates nothing.
        if (separates(b.Y - a.Y, a.X - b.X))
            return false;
    }
    return true;
}

/*
 * Divides a value range into labelled intervals with minor ticks, places them around the tick
 * circle and paints them. Build chooses the divisions and texts and starts with fresh, unplaced
 * labels; Layout then gives these their tick ends and text boxes, and Draw paints from the stored
 * positions. So a new range needs Build and then Layout before Draw, while a new fit needs only
 * Layout.
 */
#include "controls/gauge/CGaugeScale.h"

#include "controls/drawing/ControlDrawing.h"
#include "controls/gauge/CGaugeLayoutParams.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

constexpr double kPi = 3.1415926535898;

PointF OnCircle(const PointF& centre, float radius, float degrees)
{
    const double a = degrees * kPi / 180.0;
    return PointF(centre.X + radius * static_cast<float>(std::cos(a)),
                  centre.Y + radius * static_cast<float>(std::sin(a)));
}

}  // namespace

double CGaugeScale::RoundToFiveDecimals(double dValue)
{
    // In doubles: a range of a few tens of thousands already overflows a
    // 32-bit integer at five decimals.
    const double scaled = 100000.0 * dValue;
    // 0.123456 becomes 12345.6, then 12346, and returns 0.12346; -0.123456 is cut to -12345 and
    // returns -0.12345.
    return (scaled >= 0.0 ? std::floor(scaled + 0.5) : std::trunc(scaled)) / 100000.0;
}

double CGaugeScale::DecadeFactor(double dRange)
{
    // A loop in place of the recursion: an infinite range would never end.
    if (!std::isfinite(dRange) || dRange <= 0.0)
        return 1.0;
    double factor = 1.0;
    double r = dRange;
    // A range of 0.5 grows to 5 and then 50, giving factor 100; 250 shrinks to 25, giving 0.1.
    while (r < 6.0) {
        factor *= 10.0;
        r *= 10.0;
    }
    while (r >= 60.0) {
        factor *= 0.1;
        r *= 0.1;
    }
    return factor;
}

int CGaugeScale::DecimalsOf(double dValue)
{
    if (std::trunc(dValue) == dValue)
        return 0;
    const double y = RoundToFiveDecimals(dValue);
    for (int d = 1; d <= 2; ++d) {
        const double p = std::pow(10.0, d);
        // Tests whether digits remain after d decimals, within the five kept: 0.25 fails at d = 1
        // (200000 against 250000) and passes at d = 2.
        if (std::trunc(y * p) * 100000.0 == std::trunc(y * p * 100000.0))
            return d;
    }
    return 3;
}

void CGaugeScale::Build(double dMin, double dMax, BOOL bFullCircle)
{
    m_bFullCircle = bFullCircle;
    const double r = RoundToFiveDecimals(dMax - dMin);
    const double f = DecadeFactor(r);
    const double fr = f * r;
    const double m = std::trunc(fr);
    const int nFine = bFullCircle ? 10 : 5;
    int nLabels = 11;
    m_nMinorDivisions = nFine;
    // The order of the tests decides when several divisors fit: 30 keeps 11 labels although 6 and
    // 5 divide it too, and 24 gets 7 labels, not 9. A scaled range that isn't whole, such as 7.5,
    // also keeps 11, as does a zero range.
    if (m != fr || std::fmod(m, 10.0) == 0.0) {
    } else if (std::fmod(m, 6.0) == 0.0) {
        nLabels = 7;
        m_nMinorDivisions = 10;
    } else if (std::fmod(m, 5.0) == 0.0) {
        nLabels = 6;
        m_nMinorDivisions = 10;
    } else if (std::fmod(m, 8.0) == 0.0) {
        nLabels = 9;
    }

    m_labels.assign(static_cast<size_t>(nLabels), GaugeLabel{});
    // The last label takes dMax itself, so the rounding of the range can't shift the end of the
    // scale.
    for (int i = 0; i < nLabels; ++i)
        m_labels[static_cast<size_t>(i)].dValue = i == nLabels - 1 ? dMax : dMin + (r / (nLabels - 1)) * i;
    m_nDecimals = 0;
    for (const GaugeLabel& label : m_labels) {
        m_nDecimals = std::max(m_nDecimals, DecimalsOf(label.dValue));
        // DecimalsOf never returns more than 3, so no later label can raise the count.
        if (m_nDecimals == 3)
            break;
    }
    CString format;
    // All labels share the largest count: 0 to 5 has steps of 0.5, so the format becomes %1.1f and
    // the texts run 0.0, 0.5, 1.0.
    format.Format("%%1.%df", m_nDecimals);
    for (GaugeLabel& label : m_labels)
        label.strText.Format(format, label.dValue);
    m_strRangeText.Format("%s/%s", m_labels.front().strText.GetString(), m_labels.back().strText.GetString());
}

void CGaugeScale::Layout(const CGaugeLayoutParams& layout)
{
    const RectF& circle = layout.m_rcTickCircle;
    const float R = circle.Width / 2.0f;
    const PointF centre(circle.X + R, circle.Y + R);
    const float tick = layout.m_scaled.fTickLength;
    // The factors and angles are read unscaled because the tick length already carries the fit
    // scale.
    const float majorInner = R - layout.m_design.fMajorTickFactor * tick;
    const float minorInner = R - layout.m_design.fMinorTickFactor * tick;
    const int nSteps = GetIntervalCount() * m_nMinorDivisions;
    // Ten intervals of five divisions over 240 degrees give 4.8 degrees a step.
    const float step = nSteps > 0 ? layout.m_design.fSweepAngle / static_cast<float>(nSteps) : 0.0f;
    float angle = layout.m_design.fStartAngle;
    const int nLast = GetLabelCount() - 1;
    for (int i = 0; i <= nLast; ++i) {
        GaugeLabel& label = m_labels[static_cast<size_t>(i)];
        label.major = GaugeTick{OnCircle(centre, R, angle), OnCircle(centre, majorInner, angle)};
        // Clears the box of an earlier layout, so a label not measured this time is not drawn
        // there.
        label.bHasBox = FALSE;
        label.box = RectF();
        const BOOL bMeasured = !(m_bFullCircle && i == nLast);
        const CString& text = m_bFullCircle && i == 0 ? m_strRangeText : label.strText;
        if (bMeasured && layout.m_label.pFont) {
            const SizeF size = MeasureText(layout.GetMeasure(), text, *layout.m_label.pFont);
            if (size.Width > 0.0f && size.Height > 0.0f) {
                const float diagonal = std::sqrt(size.Width * size.Width + size.Height * size.Height);
                // Half the diagonal keeps the box clear of the major tick at any angle: a 30 by 40
                // text is centred 25 inside the tick's inner end.
                const PointF at = OnCircle(centre, majorInner - diagonal / 2.0f, angle);
                label.box = RectF(at.X - size.Width / 2.0f, at.Y - size.Height / 2.0f, size.Width, size.Height);
                label.bHasBox = TRUE;
            }
        }
        // This step and one after each minor tick add up to a full interval, so the angle arrives
        // at the next label's major tick.
        angle += step;
        label.minor.clear();
        if (i == nLast)
            continue;
        for (int k = 0; k < GetMinorTicks(); ++k) {
            label.minor.push_back(GaugeTick{OnCircle(centre, R, angle), OnCircle(centre, minorInner, angle)});
            angle += step;
        }
    }
}

void CGaugeScale::Draw(Graphics* pGraphics, const CGaugeLayoutParams& layout) const
{
    const int nLast = GetLabelCount() - 1;
    for (int i = 0; i <= nLast; ++i) {
        const GaugeLabel& label = m_labels[static_cast<size_t>(i)];
        pGraphics->DrawLine(layout.m_pMajorTickPen.get(), label.major.outer, label.major.inner);
        // Must pick the same text as Layout, whose box was measured for it. On a full circle the
        // first label shows both ends of the range and the last shows none.
        const CString& text = m_bFullCircle && i == 0 ? m_strRangeText : label.strText;
        const BOOL bShown = !(m_bFullCircle && i == nLast) && !text.IsEmpty();
        if (bShown && label.bHasBox && layout.m_label.pFont)
            DrawTextWithShadow(pGraphics, text, *layout.m_label.pFont, label.box, 0.0f, 0.0f,
                               layout.m_pFormat.get(), layout.m_pLabelBrush.get(), nullptr);
        for (const GaugeTick& tick : label.minor)
            pGraphics->DrawLine(layout.m_pMinorTickPen.get(), tick.outer, tick.inner);
    }
}

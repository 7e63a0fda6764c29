/*
 * Keeps a chart's vertical axis: the value range it shows, its evenly spaced labels, the strip
 * they stand in at the left of the working area, and the unit label below that strip. ResetRange
 * and ExtendRange take in the data extremes, GetScaleMin and GetScaleMax turn them into the ends
 * of the scale, and BuildLabels writes as many labels as the drawing height takes. LayoutStrip,
 * PlaceUnitLabel and LayoutLabels then place them for drawing. Labels have to be built before
 * LayoutStrip, which hides an axis that has none. The variants further down differ in where range,
 * unit and chart kind come from.
 */
#include "controls/chart/CMGraphYAxis.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "controls/chart/CGraphLayoutParams.h"
#include "controls/chart/CMGraphHost.h"
#include "controls/chart/CMGraphSeriesSource.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/MorvexHelpers.h"
#include "session/CMOModule.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

CMGraphYAxis::CMGraphYAxis()
    : m_pLabelFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap)),
      m_pUnitFill(std::make_unique<SolidBrush>(Color(0xFFFFFFFF)))
{
    m_pLabelFormat->SetAlignment(StringAlignmentNear);
}

CMGraphYAxis::~CMGraphYAxis() = default;

// Both pointers are stored before the unit is measured, because the measuring reads them. With
// either one null the unit colours stay as they were, white fill at first.
void CMGraphYAxis::Attach(CMGraphSeriesSource* pSeries, CGraphLayoutParams* pLayout)
{
    m_pSeries = pSeries;
    m_pLayout = pLayout;
    MeasureUnitLabel();
    if (pSeries != nullptr && pLayout != nullptr) {
        const ARGB color = CMGraphSeriesSource::ModuleArgb(pSeries->GetModule());
        m_pUnitFill->SetColor(Color(color));
        m_unitTextColor = IsDarkArgb(color) ? pLayout->m_textOnDark : pLayout->m_textOnLight;
    }
}

// A kind of 0 means none was chosen for this axis, so the layout's default applies. Without a
// layout the 0 itself is returned.
int CMGraphYAxis::GetChartKind() const
{
    if (m_nChartKind != 0 || m_pLayout == nullptr)
        return m_nChartKind;
    return m_pLayout->m_style.nDefaultChartKind;
}

// Choosing a mode also drops a manual range, which would otherwise go on overriding the mode in
// GetScaleMin and GetScaleMax.
void CMGraphYAxis::SetUserScaleMode(int nMode)
{
    m_nUserScaleMode = nMode;
    m_nScaleMode = nMode;
    m_dManualMin = m_dManualMax = 0.0;
}

// Equal ends switch the manual range off, since the scale getters take it only when the two
// differ. The labels keep their old values until they are rebuilt.
void CMGraphYAxis::SetManualRange(double dMin, double dMax)
{
    m_dManualMin = dMin;
    m_dManualMax = dMax;
}

// Only widens the range; narrowing it again takes ResetRange. Does nothing without new values or a
// module.
void CMGraphYAxis::ExtendRange(int nNewValues, bool bRescale)
{
    CMOModule* pModule = m_pSeries != nullptr ? m_pSeries->GetModule() : nullptr;
    if (nNewValues <= 0 || pModule == nullptr)
        return;
    const double dMax = std::max(m_dDataMax, pModule->GetMaximum());
    const double dMin = std::min(m_dDataMin, pModule->GetMinimum());
    const bool bChanged = dMax != m_dDataMax || dMin != m_dDataMin;
    m_dDataMax = dMax;
    m_dDataMin = dMin;
    // In the other modes the scale comes from the zones, so new data extremes leave the label
    // values as they are.
    if (bChanged && bRescale && (m_nScaleMode == kZeroToMax || m_nScaleMode == kMinToMax))
        RebuildLabels();
}

// Takes the range afresh from the module, or 0 to 0 without one.
void CMGraphYAxis::ResetRange()
{
    CMOModule* pModule = m_pSeries != nullptr ? m_pSeries->GetModule() : nullptr;
    m_dDataMax = pModule != nullptr ? pModule->GetMaximum() : 0.0;
    m_dDataMin = pModule != nullptr ? pModule->GetMinimum() : 0.0;
    // A single value would give a range of no height, so it is made to start at zero: 120 to 120
    // becomes 0 to 120. For -5 this leaves a minimum of 0 above a maximum of -5, which the scale
    // getters put in order.
    if (m_dDataMax == m_dDataMin)
        m_dDataMin = 0.0;
}

// A manual range comes first, then the scale mode; any mode but the two data-driven ones takes the
// lowest zone bound, or 0 without zones.
double CMGraphYAxis::GetScaleMin() const
{
    if (m_dManualMin != m_dManualMax)
        return m_dManualMin;
    // Values none above zero run from the lowest up to zero: the range never
    // turns upside down (a single value's range starts at zero, so its
    // maximum can lie below its minimum).
    if (m_nScaleMode == kZeroToMax)
        return m_dDataMax <= 0.0 ? std::min({m_dDataMin, m_dDataMax, 0.0}) : 0.0;
    if (m_nScaleMode == kMinToMax)
        return std::min(m_dDataMin, m_dDataMax);
    const CMOMVX_Zones* pZones = m_pSeries != nullptr ? m_pSeries->GetZones() : nullptr;
    return pZones != nullptr ? pZones->GetMinX() : 0.0;
}

// Mirrors the order of choices in GetScaleMin, so both ends come from the same source. Where the
// source has no extent, an end 100 above the minimum stands in, which keeps the labels from all
// showing one value.
double CMGraphYAxis::GetScaleMax() const
{
    if (m_dManualMin != m_dManualMax)
        return m_dManualMax;
    // Data from -8 to -3 gives a scale of -8 to 0, data up to 40 ends at 40, and data that is all
    // zero gives 0 to 100.
    if (m_nScaleMode == kZeroToMax)
        return m_dDataMax > 0.0 ? m_dDataMax : std::min(m_dDataMin, m_dDataMax) < 0.0 ? 0.0 : 100.0;
    if (m_nScaleMode == kMinToMax)
        return m_dDataMax != m_dDataMin ? std::max(m_dDataMin, m_dDataMax) : m_dDataMin + 100.0;
    const CMOMVX_Zones* pZones = m_pSeries != nullptr ? m_pSeries->GetZones() : nullptr;
    if (pZones == nullptr)
        return 100.0;
    return pZones->GetMaxX() != pZones->GetMinX() ? pZones->GetMaxX() : pZones->GetMinX() + 100.0;
}

// A quarter of the span of the zones, whatever the scale mode: zones from 60 to 200 give 35.
// Without a usable span it is 20, a fifth of the 0 to 100 fallback scale.
double CMGraphYAxis::GetScaleStep() const
{
    const CMOMVX_Zones* pZones = m_pSeries != nullptr ? m_pSeries->GetZones() : nullptr;
    if (pZones == nullptr || pZones->GetMaxX() == pZones->GetMinX())
        return 20.0;
    return (pZones->GetMaxX() - pZones->GetMinX()) * 0.25;
}

void CMGraphYAxis::MeasureUnitLabel()
{
    const CMOModule* pModule = m_pSeries != nullptr ? m_pSeries->GetModule() : nullptr;
    if (pModule != nullptr)
        m_strUnit.Format("[%s]", pModule->m_strUnit.GetString());
    else
        m_strUnit = "[%]";
    MeasureUnitText();
}

// Sets only the size of the unit's rectangle; PlaceUnitLabel sets its position and needs the width
// for centring and right alignment. Without a layout or font the size stays zero.
void CMGraphYAxis::MeasureUnitText()
{
    m_rcUnit.Width = m_rcUnit.Height = 0.0f;
    if (m_pLayout != nullptr && m_pLayout->m_pYLabelFont) {
        const SizeF size = MeasureTextWithFormat(m_pLayout->GetMeasure(), m_strUnit, *m_pLayout->m_pYLabelFont,
                                                 *m_pLayout->m_pVertical);
        m_rcUnit.Width = size.Width;
        m_rcUnit.Height = size.Height;
    }
}

// H is the height the whole column of labels may fill, h the height of one label. Each interval
// takes at least two label heights, so a gap as high as a label stays between neighbours. The
// negated comparison also returns 0 when a height is not a number.
int CMGraphYAxis::CountLabels(float H, float h)
{
    if (!(h < H))
        return 0;
    const int k = static_cast<int>(std::floor((H - h) / (2.0f * h)));
    // From five intervals on, the count is cut to a multiple of five to get rounder values. With h
    // = 20, H = 260 allows 6 intervals, cut to 5, so 6 labels; H = 100 allows 2, so 3 labels.
    return k < 5 ? k + 1 : k / 5 * 5 + 1;
}

// The rectangles and grid lines go with the texts, so after a rebuild no label is drawn at an
// outdated place; LayoutLabels has to run again first.
void CMGraphYAxis::ClearLabels()
{
    m_nLabelCount = 0;
    m_labels.clear();
    m_labelSizes.clear();
    m_labelRects.clear();
    m_gridLines.clear();
}

// The sample text sets only the label height used for the count; each label's own width goes into
// the widest one, which sizes the strip.
void CMGraphYAxis::BuildLabels(const CString& format, const CString& sample)
{
    ClearLabels();
    m_fWidestLabel = -1.0f;
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || !L->m_pYLabelFont)
        return;
    Graphics* g = L->GetMeasure();
    const float h = MeasureText(g, sample, *L->m_pYLabelFont).Height;
    // One label height is added back because the first and last labels are centred on the plot's
    // edges and stick out by half their height each.
    float H = L->m_fDrawHeight - 2.0f * L->m_fMarginY - 2.0f * L->m_fBorderWidth - L->m_fLegendGap -
              L->m_fLegendHeight - 2.0f * L->m_fPaddingY + h;
    // The corner box takes height from the plot only if it fits into the drawing area in both
    // directions.
    if (L->m_fCornerBoxWidth < L->m_fDrawWidth - 2.0f * L->m_fMarginX &&
        L->m_fCornerBoxHeight < L->m_fDrawHeight - 2.0f * L->m_fMarginY)
        H -= L->m_fCornerBoxHeight;
    const int n = CountLabels(H, h);
    const double dMin = GetScaleMin();
    const double dMax = GetScaleMax();
    CString text;
    for (int i = 0; i < n; ++i) {
        double v = dMin;
        // The last label takes the maximum itself instead of a computed value that rounding could
        // shift. Six labels over 0 to 100 read 0, 20, 40, 60, 80 and 100; a lone label shows the
        // minimum.
        if (i == n - 1 && n >= 2)
            v = dMax;
        else if (i > 0)
            v = dMin + (dMax - dMin) * i / (n - 1);
        text.Format(format, v);
        m_labels.push_back(text);
        m_labelSizes.push_back(MeasureText(g, text, *L->m_pYLabelFont));
        m_fWidestLabel = std::max(m_fWidestLabel, m_labelSizes.back().Width);
    }
    m_nLabelCount = n;
}

void CMGraphYAxis::RebuildLabels()
{
    const CMOModule* pModule = m_pSeries != nullptr ? m_pSeries->GetModule() : nullptr;
    const CString format = m_pSeries != nullptr ? m_pSeries->GetValueFormat() : CString("%.0f");
    BuildLabels(format, pModule != nullptr && pModule->m_nDecimalPlaces > 0 ? "0123456789.," : "0123456789");
}

void CMGraphYAxis::RebuildPercentLabels()
{
    BuildLabels("%3.1f", "0123456789.");
}

// Cuts the strip off the left of the working area, so axes laid out one after another stand side
// by side. It starts as hidden with empty hit rectangles, and every early exit leaves it so.
void CMGraphYAxis::LayoutStrip()
{
    CGraphLayoutParams* L = m_pLayout;
    m_bVisible = false;
    m_rcStripHit = RECT{0, 0, 0, 0};
    m_rcUnitHit = RECT{0, 0, 0, 0};
    if (L == nullptr || m_nLabelCount == 0 || L->m_rcPlotArea.Height <= 0.0f || L->m_style.nYAxesShown != 1) {
        m_rcStrip.Width = 0.0f;
        return;
    }
    const float pad = L->m_fYAxisPadding;
    const float h = m_labelSizes.front().Height;
    // The strip reaches half a label plus the padding beyond the plot at top and bottom, room for
    // the end labels centred on the plot's edges.
    m_rcStrip = RectF(L->m_rcWorking.X, L->m_rcPlot.Y - pad - h / 2.0f, 2.0f * pad + m_fWidestLabel,
                      2.0f * pad + L->m_rcPlot.Height + h);
    // Rounded up so that the working area gives up a whole number of units: gap 4, padding 3 and a
    // widest label of 30.5 make 40.5, so 41 are taken.
    const float c = std::ceil(L->m_fYAxisGap + m_rcStrip.Width);
    if (c < L->m_rcWorking.Width - 2.0f * L->m_fPaddingX) {
        L->m_rcWorking.X += c;
        L->m_rcWorking.Width -= c;
        m_bVisible = true;
    } else {
        m_rcStrip.Width = 0.0f;
        return;
    }
    m_rcStripHit = L->ToHitRect(m_rcStrip);
    // Only the sides of the unit's hit area are known here; PlaceUnitLabel adds top and bottom.
    m_rcUnitHit.left = m_rcStripHit.left;
    m_rcUnitHit.right = m_rcStripHit.right;
}

// Needs the strip from LayoutStrip and the size from MeasureUnitText. The position is set even for
// a hidden axis, the hit area only for a visible one.
void CMGraphYAxis::PlaceUnitLabel()
{
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr)
        return;
    const float pad = L->m_fYAxisPadding;
    switch (L->m_style.nYLabelAlignment) {
    case 1:
        m_rcUnit.X = m_rcStrip.X + pad;
        break;
    case 2:
        m_rcUnit.X = m_rcStrip.X + (m_rcStrip.Width - m_rcUnit.Width) / 2.0f;
        break;
    default:
        m_rcUnit.X = m_rcStrip.X + m_rcStrip.Width - m_rcUnit.Width - pad;
        break;
    }
    m_rcUnit.Y = m_rcStrip.Y + m_rcStrip.Height + L->m_fLabelGap;
    if (!m_bVisible)
        return;
    m_rcUnitHit.top = static_cast<LONG>(std::floor(m_rcUnit.Y + L->m_fOffsetY));
    // The tallest unit label of the host sets the height, so the hit areas of neighbouring axes
    // are equally high even if their units differ in height.
    const CMGraphHost* pHost = L->GetHost();
    if (m_pSeries != nullptr && pHost != nullptr)
        m_rcUnitHit.bottom = m_rcUnitHit.top + static_cast<LONG>(std::ceil(pHost->GetTallestUnitLabel()));
    else
        m_rcUnitHit.bottom = static_cast<LONG>(std::ceil(L->m_fOffsetY + m_rcUnit.Y + m_rcUnit.Height));
}

// Label 0, the minimum, stands at the bottom and later ones go upwards. All rectangles share the
// widest label's width, and the string format aligns the text inside them.
void CMGraphYAxis::LayoutLabels()
{
    m_labelRects.clear();
    m_gridLines.clear();
    const CGraphLayoutParams* L = m_pLayout;
    const int n = m_nLabelCount;
    if (L == nullptr || n < 1)
        return;
    const float pad = L->m_fYAxisPadding;
    const float h = m_labelSizes.front().Height;
    const float left = m_rcStrip.X + pad;
    const float bottomTop = m_rcStrip.Y + m_rcStrip.Height - h - pad;
    // With the strip LayoutStrip built, this comes to the plot height divided by the intervals:
    // 200 high with 6 labels gives steps of 40. A single label has no interval, hence the guard
    // against dividing by zero.
    const float step =
        n > 1 ? h + (m_rcStrip.Height - 2.0f * pad - static_cast<float>(n) * h) / static_cast<float>(n - 1) : 0.0f;
    for (int i = 0; i < n; ++i) {
        m_labelRects.emplace_back(left, bottomTop - static_cast<float>(i) * step, m_fWidestLabel, h);
        // The first and last labels lie on the plot's edges and get no grid line.
        if (i > 0 && i < n - 1)
            m_gridLines.push_back(m_labelRects.back().Y + h / 2.0f);
    }
    const int a = L->m_style.nYLabelAlignment;
    m_pLabelFormat->SetAlignment(a == 1 ? StringAlignmentNear : a == 2 ? StringAlignmentCenter : StringAlignmentFar);
}

void CMGraphYAxis::DrawGridLines(Graphics* g) const
{
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || !m_bVisible || L->m_style.nGridLinesShown != 1 || m_nLabelCount < 3)
        return;
    for (const float y : m_gridLines)
        g->DrawLine(L->m_pGridLinePen.get(), L->m_rcPlot.X, y, L->m_rcPlot.X + L->m_rcPlot.Width, y);
}

void CMGraphYAxis::DrawLabelsAndUnit(Graphics* g, bool bColouredUnit, bool bDimmable) const
{
    const CGraphLayoutParams* L = m_pLayout;
    const float d = L->StyleFloat("LabelShadowOffset", 0.0f);
    // Bounded by both lists, since the rectangles are empty between a rebuild and the next layout.
    for (size_t i = 0; i < m_labelRects.size() && i < m_labels.size(); ++i)
        DrawTextWithShadow(g, m_labels[i], *L->m_pYLabelFont, m_labelRects[i], d, d, m_pLabelFormat.get(),
                           L->m_pYLabelBrush.get(), L->m_pLegendShadowBrush.get());
    if (m_strUnit.IsEmpty())
        return;
    // The coloured unit has three looks: filled and framed when highlighted, bare dimmed text
    // while the host has a label in focus and dimming is allowed, and otherwise filled without a
    // frame. Without a series it is drawn like the labels.
    if (bColouredUnit && L->m_style.nColoredLabels != 0 && m_pSeries != nullptr) {
        const CMGraphHost* pHost = L->GetHost();
        SolidBrush text{Color(m_unitTextColor)};
        if (m_bHighlighted) {
            g->FillRectangle(m_pUnitFill.get(), m_rcUnit);
            g->DrawRectangle(L->m_pFramePen.get(), m_rcUnit);
            g->DrawString(m_strUnit, -1, L->m_pYLabelFont.get(), m_rcUnit, L->m_pVertical.get(), &text);
        } else if (bDimmable && pHost != nullptr && pHost->HasLabelFocus()) {
            g->DrawString(m_strUnit, -1, L->m_pYLabelFont.get(), m_rcUnit, L->m_pVertical.get(),
                          L->m_pLegendDimBrush1.get());
        } else {
            g->FillRectangle(m_pUnitFill.get(), m_rcUnit);
            g->DrawString(m_strUnit, -1, L->m_pYLabelFont.get(), m_rcUnit, L->m_pVertical.get(), &text);
        }
    } else {
        DrawTextWithShadow(g, m_strUnit, *L->m_pYLabelFont, m_rcUnit, d, d, L->m_pVertical.get(),
                           L->m_pYLabelBrush.get(), L->m_pLegendShadowBrush.get());
    }
}

void CMGraphYAxis::Draw(Graphics* g) const
{
    DrawAxis(g, true);
}

void CMGraphYAxis::DrawAxis(Graphics* g, bool bColouredUnit, bool bDimmable) const
{
    if (!m_bVisible || m_pLayout == nullptr)
        return;
    DrawLabelsAndUnit(g, bColouredUnit, bDimmable);
    g->DrawRectangle(m_bHighlighted ? m_pLayout->m_pAxisFrameHotPen.get() : m_pLayout->m_pAxisFramePen.get(),
                     m_rcStrip);
}

// --- CMGraphZonesYAxis -------------------------------------------------------------

void CMGraphZonesYAxis::ExtendRange(int nNewValues, bool bRescale)
{
    if (nNewValues <= 0)
        return;
    // Shares are fractions, so 0.35 becomes 35 percent. The maximum is replaced, not widened,
    // because the largest share can also fall as values are added.
    const double dMax = m_dLargestShare * 100.0;
    const bool bChanged = dMax != m_dDataMax || m_dDataMin != 0.0;
    m_dDataMin = 0.0;
    m_dDataMax = dMax;
    if (bChanged && bRescale && (m_nScaleMode == kZeroToMax || m_nScaleMode == kMinToMax))
        RebuildLabels();
}

void CMGraphZonesYAxis::ResetRange()
{
    m_dDataMin = 0.0;
    m_dDataMax = m_dLargestShare * 100.0;
}

double CMGraphZonesYAxis::GetScaleMin() const
{
    if (m_dManualMin != m_dManualMax)
        return m_dManualMin;
    return m_nScaleMode == kMinToMax && m_dDataMax != m_dDataMin ? m_dDataMin : 0.0;
}

// A largest share of zero falls back to 100, as does any mode not driven by the data, so the scale
// always has some height unless a manual range is set.
double CMGraphZonesYAxis::GetScaleMax() const
{
    if (m_dManualMin != m_dManualMax)
        return m_dManualMax;
    if (m_nScaleMode == kZeroToMax)
        return m_dDataMax != 0.0 ? m_dDataMax : 100.0;
    if (m_nScaleMode == kMinToMax)
        return m_dDataMin != m_dDataMax ? m_dDataMax : 100.0;
    return 100.0;
}

void CMGraphZonesYAxis::MeasureUnitLabel()
{
    m_strUnit = "[%]";
    MeasureUnitText();
}

void CMGraphZonesYAxis::Draw(Graphics* g) const
{
    DrawAxis(g, false);
}

// --- CMGraphMultiZonesYAxis --------------------------------------------------------

void CMGraphMultiZonesYAxis::ResetRange()
{
    // Fixed at the full percentage range, whatever the zones hold.
    m_dDataMin = 0.0;
    m_dDataMax = 100.0;
}

void CMGraphMultiZonesYAxis::MeasureUnitLabel()
{
    m_strUnit = "[%]";
    MeasureUnitText();
}

void CMGraphMultiZonesYAxis::Draw(Graphics* g) const
{
    DrawAxis(g, false);
}

// --- CMGraphMultiPersonYAxis -------------------------------------------------------

void CMGraphMultiPersonYAxis::ResetRange()
{
    // Spans the modules of all series of the host. Series without a module are skipped, and if
    // none has one the range stays 0 to 0.
    m_dDataMin = m_dDataMax = 0.0;
    const CMGraphHost* pHost = m_pLayout != nullptr ? m_pLayout->GetHost() : nullptr;
    bool bFirst = true;
    for (int i = 0; pHost != nullptr && i < pHost->GetSeriesCount(); ++i) {
        const CMGraphSeriesSource* pSeries = pHost->GetSeriesSource(i);
        const CMOModule* pModule = pSeries != nullptr ? pSeries->GetModule() : nullptr;
        if (pModule == nullptr)
            continue;
        // The first module sets the range outright, since comparing with the initial zeros would
        // pull them in: minima of 60 and 80 have to give 60, not 0.
        m_dDataMax = bFirst ? pModule->GetMaximum() : std::max(m_dDataMax, pModule->GetMaximum());
        m_dDataMin = bFirst ? pModule->GetMinimum() : std::min(m_dDataMin, pModule->GetMinimum());
        bFirst = false;
    }
}

// The kind is taken from the host, as one setting for all persons, with the same fallback to the
// layout's default on 0.
int CMGraphMultiPersonYAxis::GetChartKind() const
{
    const CMGraphHost* pHost = m_pLayout != nullptr ? m_pLayout->GetHost() : nullptr;
    const int nKind = pHost != nullptr ? pHost->GetPersonChartKind() : 0;
    if (nKind != 0 || m_pLayout == nullptr)
        return nKind;
    return m_pLayout->m_style.nDefaultChartKind;
}

// The unit of the first series stands for all. Without a module it stays empty, and drawing then
// leaves the unit label out.
void CMGraphMultiPersonYAxis::MeasureUnitLabel()
{
    const CMGraphHost* pHost = m_pLayout != nullptr ? m_pLayout->GetHost() : nullptr;
    const CMGraphSeriesSource* pFirst = pHost != nullptr ? pHost->GetSeriesSource(0) : nullptr;
    const CMOModule* pModule = pFirst != nullptr ? pFirst->GetModule() : nullptr;
    m_strUnit.Empty();
    if (pModule != nullptr)
        m_strUnit.Format("[%s]", pModule->m_strUnit.GetString());
    MeasureUnitText();
}

void CMGraphMultiPersonYAxis::Draw(Graphics* g) const
{
    // Dimming is turned off here, so the unit keeps its colours while a label has the focus.
    DrawAxis(g, true, false);
}

/*
 * Turns the hit counts of a series' zones into one bar per zone, with a label of count and share.
 * CountZones fills the entries and gives the axis the largest share, LayoutAxes places both axes
 * around them, and LayoutBars turns entries into the shapes that Draw, DrawLabels and HitTest
 * read. Entries, bars and colours are matched by zone index, so their order must agree. Attach
 * comes first, then Rebuild for counted zones or Reset for empty ones.
 */
#include "controls/chart/CMGraphZonesChart.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "controls/chart/CGraphLayoutParams.h"
#include "controls/chart/CMGraphSeriesSource.h"
#include "controls/chart/CMGraphXAxis.h"
#include "controls/drawing/ControlDrawing.h"
#include "session/CMOModule.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// 12 hits among 48 values come in as the share 0.25 and give "12" with "(25.0%)" on the line
// below.
CString ShareLabel(int nHits, float fShare)
{
    CString text;
    text.Format("%d\n(%2.1f%%)", nHits, static_cast<double>(fShare) * 100.0);
    return text;
}

}  // namespace

int CMGraphZonesChart::ZoneCount() const
{
    const CMOMVX_Zones* pZones = m_pSeries != nullptr ? m_pSeries->GetZones() : nullptr;
    return pZones != nullptr ? pZones->GetChildCount() : 0;
}

void CMGraphZonesChart::Attach(CMGraphSeriesSource* pSeries, CMGraphXAxis* pXAxis, CGraphLayoutParams* pLayout)
{
    m_pSeries = pSeries;
    m_pXAxis = pXAxis;
    m_pLayout = pLayout;
    // The layout must exist here, as its style is read at once. Draw stops at the shorter of the
    // bar and colour lists, so a bar without a colour is not drawn.
    m_zoneColours = CMGraphChart::BuildZoneColours(pSeries != nullptr ? pSeries->GetZones() : nullptr,
                                                   pLayout->m_style.fDarkColorFactor);
    m_yAxis.Attach(pSeries, pLayout);
}

void CMGraphZonesChart::CountZones()
{
    m_entries.clear();
    const CMOMVX_Zones* pZones = m_pSeries != nullptr ? m_pSeries->GetZones() : nullptr;
    const CMOModule* pModule = m_pSeries != nullptr ? m_pSeries->GetModule() : nullptr;
    const int nValues = pModule != nullptr ? pModule->GetValueCount() : 0;
    double dLargest = 0.0;
    // Without a series or a zone list ZoneCount is 0, so the loop does not touch a null pZones.
    for (int i = 0; i < ZoneCount(); ++i) {
        GraphZoneEntry entry;
        entry.nHits = static_cast<int>(pZones->GetZone(i)->GetHits());
        // A module without values gives a share of 0 instead of a division by zero.
        entry.fShare = nValues > 0 ? static_cast<float>(entry.nHits) / static_cast<float>(nValues) : 0.0f;
        entry.strLabel = ShareLabel(entry.nHits, entry.fShare);
        dLargest = std::max(dLargest, static_cast<double>(entry.fShare));
        m_entries.push_back(entry);
    }
    // Must be set before LayoutAxes, which has the axis rebuild its range and labels.
    m_yAxis.m_dLargestShare = dLargest;
}

// The order of the passes matters: the plot's vertical extent, the Y labels and their strip, the
// horizontal extent, the label positions, and last the bars, which need the finished plot
// rectangle and scale.
void CMGraphZonesChart::LayoutAxes(bool bRange)
{
    CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || m_pXAxis == nullptr || m_pSeries == nullptr)
        return;
    m_pXAxis->ShowAll(ZoneCount());
    m_pXAxis->BuildZoneLabels(*m_pSeries);
    L->LayoutPlotVertical();
    // Rebuild asks for a fresh range and scale mode; Reset skips this and keeps the mode in force.
    // A user mode of 0 means that none was chosen, so the style's default applies.
    if (bRange) {
        m_yAxis.ResetRange();
        m_yAxis.m_nScaleMode = m_yAxis.m_nUserScaleMode != 0 ? m_yAxis.m_nUserScaleMode : L->m_style.nDefaultScaleMode;
    }
    m_yAxis.RebuildLabels();
    m_yAxis.LayoutStrip();
    m_yAxis.PlaceUnitLabel();
    L->LayoutPlotHorizontal();
    m_pXAxis->LayoutZoneLabels();
    m_yAxis.LayoutLabels();
    LayoutBars();
}

void CMGraphZonesChart::Rebuild()
{
    CountZones();
    LayoutAxes(true);
}

void CMGraphZonesChart::Reset()
{
    m_nBarCount = 0;
    m_yAxis.m_dDataMin = m_yAxis.m_dDataMax = 0.0;
    m_yAxis.m_dManualMin = m_yAxis.m_dManualMax = 0.0;
    m_yAxis.ClearLabels();
    // One entry per zone remains, so the chart keeps its zones; DrawLabel leaves out labels with 0
    // hits.
    m_entries.assign(static_cast<size_t>(ZoneCount()), GraphZoneEntry{0, 0.0f, ShareLabel(0, 0.0f)});
    LayoutAxes(false);
}

void CMGraphZonesChart::LayoutBars()
{
    // Cleared before the checks below, so a layout that ends early leaves no old bars to draw or
    // hit.
    m_nBarCount = 0;
    m_bars.clear();
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || m_pXAxis == nullptr || L->m_rcPlot.Width <= 0.0f || L->m_rcPlot.Height <= 0.0f)
        return;
    if (m_pXAxis->m_nPointsInWindow <= 0)
        return;
    const double dMin = m_yAxis.GetScaleMin();
    // Pixels per percent: a plot 200 high with a scale from 0 to 50 gives 4, so a share of 0.25
    // becomes a bar 100 high.
    const float k = static_cast<float>(L->m_rcPlot.Height / (m_yAxis.GetScaleMax() - dMin));
    m_nBarCount = std::min(ZoneCount(), static_cast<int>(m_entries.size()));
    m_rcBackground = RectF(L->m_rcPlot.X, L->m_rcPlotArea.Y, L->m_rcPlot.Width, L->m_fPlotBottom - L->m_rcPlotArea.Y);
    const float p = L->m_fPointPitch;
    float fWidth = 0.0f, fOffset = 0.0f, fInset = 0.0f;
    CMGraphChart::BarGeometry(*L, p, fWidth, fOffset, fInset);
    const float fLabelSlot = p < 1.0f ? 1.0f : p;
    float slotLeft = L->m_rcPlot.X;
    for (int i = 0; i < m_nBarCount; ++i) {
        const GraphZoneEntry& entry = m_entries[static_cast<size_t>(i)];
        GraphZoneBar bar;
        const float h = static_cast<float>((entry.fShare * 100.0 - dMin) * k);
        // Moving the shape by half a pixel and taking one pixel off its size keeps a one-pixel
        // outline inside the bar.
        CMGraphChart::BuildBarShape(
            *L, RectF(slotLeft + fOffset + 0.5f, L->m_fPlotBottom - h + 0.5f, fWidth - 1.0f, h - 1.0f), fInset, bar,
            bar.rcHit);

        bar.labelTextSize = MeasureText(L->GetMeasure(), entry.strLabel, *L->m_pTooltipFont);
        bar.rcLabel = L->PlaceTooltipBox(bar.labelTextSize, slotLeft, fLabelSlot, bar.rcOuter.Y + 1.0f);
        bar.labelTextAt = PointF(bar.rcLabel.X + L->m_fTooltipPadding, bar.rcLabel.Y + L->m_fTooltipPadding);
        bar.rcHoverFrame = CGraphLayoutParams::Inflate(bar.rcOuter, L->m_fHoverMargin);
        m_bars.push_back(bar);
        slotLeft += p;
    }
}

void CMGraphZonesChart::Draw(Graphics* g) const
{
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr)
        return;
    // The clip is undone by Restore, so it does not reach what the caller draws next.
    const GraphicsState state = g->Save();
    g->IntersectClip(L->m_rcBackground);
    for (size_t i = 0; i < m_bars.size() && i < m_zoneColours.size(); ++i) {
        const GraphZoneBar& bar = m_bars[i];
        CMGraphChart::DrawBar(g, *L, *bar.pOuterPath, bar.rcOuter, *bar.pInnerPath, bar.rcInner, m_zoneColours[i].line,
                              m_zoneColours[i].dark);
    }
    g->Restore(state);
}

void CMGraphZonesChart::DrawLabel(Graphics* g, int i) const
{
    const CGraphLayoutParams* L = m_pLayout;
    const GraphZoneEntry& entry = m_entries[static_cast<size_t>(i)];
    const GraphZoneBar& bar = m_bars[static_cast<size_t>(i)];
    // Zones without hits get no label, nor does one whose box would reach the lower edge of the
    // plot area.
    if (entry.strLabel.IsEmpty() || entry.nHits == 0 || !(bar.rcLabel.Y + bar.rcLabel.Height < L->m_fPlotAreaBottom))
        return;
    L->DrawTooltipBox(g, bar.rcLabel, entry.strLabel, bar.labelTextSize, L->m_pZoneLabelBrush1.get(),
                      L->m_pZoneLabelBrush2.get());
}

void CMGraphZonesChart::DrawLabels(Graphics* g) const
{
    if (m_pLayout == nullptr || !m_pLayout->m_bPlotHasHeight)
        return;
    const int n = std::min(static_cast<int>(m_bars.size()), static_cast<int>(m_entries.size()));
    // The hovered bar's label is left for last, so it lies over its neighbours.
    for (int i = 0; i < n; ++i) {
        if (i != m_nHoveredBar)
            DrawLabel(g, i);
    }
    if (m_nHoveredBar >= 0 && m_nHoveredBar < n)
        DrawLabel(g, m_nHoveredBar);
}

int CMGraphZonesChart::HitTest(const POINT& point) const
{
    for (size_t i = 0; i < m_bars.size(); ++i) {
        const RECT& r = m_bars[i].rcHit;
        // The right and bottom edges do not count, so touching bars do not share a pixel.
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return (m_pXAxis != nullptr ? std::max(0, m_pXAxis->m_nFirstVisible) : 0) + static_cast<int>(i);
    }
    return -1;
}

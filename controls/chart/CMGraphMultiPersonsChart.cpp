/*
 * Shows the series of several persons against one Y axis and one zone bar, both taken from the
 * first series, while each series' own chart keeps its points. Attach binds these parts, the full
 * Rebuild lays out everything, and Rebuild with a flag refreshes only the axis strip and zone bar,
 * leaving the points to LayoutSeries. LayoutAll fixes the point step that LayoutSeries reuses.
 * Drawing, hover and hit tests then work on the laid-out charts.
 */
#include "controls/chart/CMGraphMultiPersonsChart.h"

#include "controls/chart/CGraphLayoutParams.h"
#include "controls/chart/CMGraphItem.h"
#include "controls/chart/CMGraphItems.h"
#include "controls/chart/CMGraphXAxis.h"
#include "session/CMOModule.h"
#include "session/CMOPerson.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// Covers the type ids 3450 to 3489.
bool IsPersonType(int nTypeId)
{
    return nTypeId >= 3450 && nTypeId < 3450 + 40;
}

}  // namespace

// The container calls this once without series and again when the first one exists. The first time
// there are no zones to colour by, and the zone bar stays unconfigured.
void CMGraphMultiPersonsChart::Attach(CMGraphItems* pContainer, CMGraphXAxis* pXAxis, CGraphLayoutParams* pLayout)
{
    m_pContainer = pContainer;
    m_pXAxis = pXAxis;
    m_pLayout = pLayout;
    if (pContainer == nullptr || pLayout == nullptr)
        return;
    // The container's kind starts at -1; that becomes 0, which the layout functions read as the
    // style's default.
    m_nOwnChartKind = std::max(0, pContainer->GetSeriesChartKind());
    CMGraphItem* pFirst = pContainer->GetSeriesCount() > 0 ? pContainer->GetItem(0) : nullptr;
    m_zoneColours =
        CMGraphChart::BuildZoneColours(pFirst != nullptr ? pFirst->GetZones() : nullptr, pLayout->m_style.fDarkColorFactor);
    // The axis is bound and its range reset before the zone bar below reads the scale's ends.
    m_yAxis.Attach(pFirst, pLayout);
    m_yAxis.ResetRange();
    if (pFirst != nullptr) {
        const GraphStyleSwitches& st = pLayout->m_style;
        m_zoneBar.Configure(pFirst->GetZones(), static_cast<float>(m_yAxis.GetScaleMin()),
                            static_cast<float>(m_yAxis.GetScaleMax()), CVuMeter::kVertical,
                            static_cast<int>(std::ceil(pLayout->m_fZoneBarWidth)),
                            static_cast<int>(std::ceil(pLayout->m_rcPlot.Height)), pLayout->m_fZoneBarFrameWidth,
                            st.zoneBarFrameColor, pLayout->m_fZoneBarGap, st.fZoneBarDarkFactor,
                            st.fZoneBarLightFactor, st.nZoneBarGradientType, st.fZoneBarFactor1, st.fZoneBarFactor2,
                            st.fZoneBarFactor3, -1);
    }
}

void CMGraphMultiPersonsChart::LayoutZoneBar(bool /*bSimple*/)
{
    // Cleared first, so that each early return leaves the bar hidden: Draw shows it only when this
    // flag is set.
    m_bZoneBarLaidOut = false;
    if (m_pLayout == nullptr || m_pContainer == nullptr || m_pContainer->GetSeriesCount() == 0)
        return;
    m_bZoneBarLaidOut =
        CMGraphChart::PlaceZoneBar(*m_pLayout, m_yAxis, m_zoneBar, m_pContainer->GetItem(0)->GetZones(), -1, m_rcZoneBar);
}

// Axis labels, strip, unit label and zone bar come before the plot's horizontal pass, and the
// label positions and points after it, as they need the final plot rectangle.
void CMGraphMultiPersonsChart::Rebuild()
{
    CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || m_pContainer == nullptr)
        return;
    CMGraphItem* pFirst = m_pContainer->GetSeriesCount() > 0 ? m_pContainer->GetItem(0) : nullptr;
    m_zoneColours =
        CMGraphChart::BuildZoneColours(pFirst != nullptr ? pFirst->GetZones() : nullptr, L->m_style.fDarkColorFactor);
    m_yAxis.ResetRange();
    // Set before the labels are rebuilt. A user mode of 0 means the style decides.
    m_yAxis.m_nScaleMode = m_yAxis.m_nUserScaleMode != 0 ? m_yAxis.m_nUserScaleMode : L->m_style.nDefaultScaleMode;
    if (m_yAxis.m_pSeries != nullptr)
        m_yAxis.RebuildLabels();
    m_yAxis.LayoutStrip();
    m_yAxis.PlaceUnitLabel();
    LayoutZoneBar(false);
    L->LayoutPlotHorizontal();
    m_yAxis.LayoutLabels();
    LayoutAll();
}

// The quick variant for new values. It neither runs the horizontal pass nor moves points;
// AddPersonValues does both afterwards.
void CMGraphMultiPersonsChart::Rebuild(bool bRescale)
{
    if (m_pLayout == nullptr)
        return;
    // Only the zero-to-maximum scale gets new labels here, and only on request; the other modes
    // keep theirs until the full Rebuild.
    if (bRescale && m_yAxis.m_nScaleMode == CMGraphYAxis::kZeroToMax && m_yAxis.m_pSeries != nullptr)
        m_yAxis.RebuildLabels();
    m_yAxis.LayoutStrip();
    m_yAxis.PlaceUnitLabel();
    LayoutZoneBar(true);
}

// Bars of this class' own drawing need kind 2 and a single series. With more series each chart
// draws itself, even for kind 2.
bool CMGraphMultiPersonsChart::IsBarMode() const
{
    return m_nChartKindInUse == 2 && m_pContainer != nullptr && m_pContainer->GetSeriesCount() == 1;
}

// Climbs from the module's parent until it meets a person. The stored colour is made opaque, so
// 0x00336699 becomes 0xFF336699. An object with a fitting type id that is not a CMOPerson is
// passed over, and without a person the first series colour serves.
ARGB CMGraphMultiPersonsChart::PersonColour(const CMOModule* pModule) const
{
    for (const CMorvexObj* p = pModule != nullptr ? pModule->GetParent() : nullptr; p != nullptr; p = p->GetParent()) {
        if (IsPersonType(p->GetTypeId())) {
            if (const auto* pPerson = dynamic_cast<const CMOPerson*>(p))
                return pPerson->m_dwColor | 0xFF000000u;
        }
    }
    return m_pLayout != nullptr ? m_pLayout->StyleArgb("SeriesColor1", 0xFF2F6FB2) : 0xFF2F6FB2;
}

void CMGraphMultiPersonsChart::LayoutPerson(CMGraphItem& series)
{
    CMGraphChart& chart = series.GetChart();
    // The shared kind replaces the series' own before its points are laid out.
    chart.SetChartKind(m_nChartKindInUse);
    chart.LayoutPerson(m_yAxis, m_nPointStep, PersonColour(series.GetModule()));
}

void CMGraphMultiPersonsChart::LayoutAll()
{
    // Zeroed before the checks, so a layout that cannot be done leaves Draw without curves or
    // bars.
    m_nLargestDrawnPoints = 0;
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || m_pXAxis == nullptr || m_pContainer == nullptr)
        return;
    if (m_pXAxis->m_nPointsInWindow <= 0 || L->m_rcPlot.Width <= 0.0f || L->m_rcPlot.Height <= 0.0f)
        return;
    // Thins out dense points so that drawn ones lie at least 4 units apart. A pitch of 1.5 gives
    // 2.67, rounded up to every 3rd point at 4.5 units; a pitch of 10 gives 1, every point.
    m_nPointStep = std::max(1, static_cast<int>(std::ceil(4.0f / L->m_fPointPitch)));
    m_nChartKindInUse = m_nOwnChartKind != 0 ? m_nOwnChartKind : L->m_style.nDefaultChartKind;
    m_rcClip = RectF(L->m_rcPlot.X, L->m_rcPlotArea.Y, L->m_rcPlot.Width, L->m_rcPlotArea.Height);
    for (int i = 0; i < m_pContainer->GetSeriesCount(); ++i) {
        CMGraphItem& series = *m_pContainer->GetItem(i);
        LayoutPerson(series);
        m_nLargestDrawnPoints = std::max(m_nLargestDrawnPoints, series.GetChart().m_nDrawnPoints);
    }
}

// Lays out one series with the point step of the last LayoutAll. An index out of range is ignored.
void CMGraphMultiPersonsChart::LayoutSeries(int nIndex)
{
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || m_pContainer == nullptr || nIndex < 0 || nIndex >= m_pContainer->GetSeriesCount())
        return;
    m_nChartKindInUse = m_nOwnChartKind != 0 ? m_nOwnChartKind : L->m_style.nDefaultChartKind;
    CMGraphItem& series = *m_pContainer->GetItem(nIndex);
    LayoutPerson(series);
    // Raised here too: points added after an empty full layout show at once.
    m_nLargestDrawnPoints = std::max(m_nLargestDrawnPoints, series.GetChart().m_nDrawnPoints);
}

void CMGraphMultiPersonsChart::DrawBars(Graphics* g, CMGraphItem& series) const
{
    const CGraphLayoutParams& L = *m_pLayout;
    const CMGraphChart& chart = series.GetChart();
    const ARGB c1 = L.StyleArgb("SeriesColor1", 0xFF2F6FB2);
    const ARGB c2 = L.StyleArgb("SeriesColor2", 0xFFD9822B);
    const ARGB c3 = L.StyleArgb("SeriesColor3", 0xFF3A9A5B);
    const ARGB c4 = L.StyleArgb("SeriesColor4", 0xFF8A5CB8);
    // The clip is narrowed to the chart for the bars only; without the matching Restore all later
    // drawing would stay cut off.
    const GraphicsState state = g->Save();
    g->IntersectClip(chart.m_rcClip);
    for (size_t i = 0; i < chart.m_elements.size(); ++i) {
        const GraphPointElement& e = chart.m_elements[i];
        if (!e.pOuterPath || !e.pInnerPath)
            continue;
        // Turns the drawn element back into a value index. With first visible 200 and step 3,
        // element 4 stands for value 212.
        const int zone = series.GetZoneIndex(m_pXAxis->m_nFirstVisible + static_cast<int>(i) * chart.m_nPointStep);
        // A value without a zone, or one beyond the colour list, falls through to the plain series
        // colours.
        if (L.m_style.nZoneColoredBars != 0 && zone >= 0 && zone < static_cast<int>(m_zoneColours.size())) {
            const GraphZoneColours& z = m_zoneColours[static_cast<size_t>(zone)];
            CMGraphChart::DrawBar(g, L, *e.pOuterPath, e.rcOuter, *e.pInnerPath, e.rcInner, z.line, z.dark);
            continue;
        }
        LinearGradientBrush outer(e.rcOuter, Color(c1), Color(c2), LinearGradientModeVertical);
        g->FillPath(&outer, e.pOuterPath.get());
        Pen outline(Color(L.m_style.outlineColor), 1.0f);
        g->DrawPath(&outline, e.pOuterPath.get());
        // With zone colouring on, a bar lacking a zone gets a flat inner fill, which sets it apart
        // from the gradient used when colouring is off.
        if (L.m_style.nZoneColoredBars != 0) {
            SolidBrush inner{Color(c3)};
            g->FillPath(&inner, e.pInnerPath.get());
        } else {
            LinearGradientBrush inner(e.rcInner, Color(c3), Color(c4), LinearGradientModeVertical);
            g->FillPath(&inner, e.pInnerPath.get());
        }
    }
    g->Restore(state);
}

void CMGraphMultiPersonsChart::Draw(Graphics* g)
{
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || g == nullptr || m_pContainer == nullptr || m_pContainer->GetSeriesCount() == 0)
        return;
    // Labels, grid, axis and zone bar are drawn ahead of the points, so curves lie on top and the
    // frame appears even when there are none.
    if (m_pXAxis != nullptr)
        m_pXAxis->DrawLabels(g, L->m_pCentred.get());
    m_yAxis.DrawGridLines(g);
    if (L->m_style.nYAxesShown == 1)
        m_yAxis.Draw(g);
    if (L->m_style.nZoneBarShown == 1 && m_bZoneBarLaidOut)
        m_zoneBar.Draw(g, m_rcZoneBar.X, m_rcZoneBar.Y);
    if (m_nLargestDrawnPoints <= 0)
        return;
    for (int i = 0; i < m_pContainer->GetSeriesCount(); ++i) {
        CMGraphItem& series = *m_pContainer->GetItem(i);
        if (IsBarMode())
            DrawBars(g, series);
        else
            series.GetChart().Draw(g);
    }
}

// A null series means all of them. A series with fewer taken values than the index gets -1: at
// index 100, one with 80 values shows no hover and one with 120 does.
void CMGraphMultiPersonsChart::SetHover(int nIndex, const CMGraphItem* pSeries)
{
    m_nHoveredPoint = nIndex;
    m_pHoveredSeries = pSeries;
    for (int i = 0; m_pContainer != nullptr && i < m_pContainer->GetSeriesCount(); ++i) {
        CMGraphItem* p = m_pContainer->GetItem(i);
        const bool bShown = pSeries == nullptr || pSeries == p;
        p->GetChart().SetHoveredPoint(bShown && nIndex < p->GetTakenCount() ? nIndex : -1);
    }
}

// Asks every chart, since SetHover has already given -1 to those that should show nothing.
void CMGraphMultiPersonsChart::DrawHoverFrame(Graphics* g) const
{
    if (m_pLayout == nullptr || m_pLayout->m_style.nHoverFramesShown == 0 || m_nHoveredPoint < 0)
        return;
    for (int i = 0; m_pContainer != nullptr && i < m_pContainer->GetSeriesCount(); ++i)
        m_pContainer->GetItem(i)->GetChart().DrawHoverFrame(g);
}

void CMGraphMultiPersonsChart::DrawTooltips(Graphics* g)
{
    if (m_pLayout == nullptr || m_nHoveredPoint < 0 || !m_pLayout->m_bPlotHasHeight)
        return;
    for (int i = 0; m_pContainer != nullptr && i < m_pContainer->GetSeriesCount(); ++i)
        m_pContainer->GetItem(i)->GetChart().DrawTooltip(g);
}

// The first series hit wins. On a miss *ppSeries is left untouched; CMGraphItems::HitTest has
// nulled it beforehand.
int CMGraphMultiPersonsChart::HitTest(const POINT& point, CMGraphItem** ppSeries) const
{
    for (int i = 0; m_pContainer != nullptr && i < m_pContainer->GetSeriesCount(); ++i) {
        CMGraphItem* p = m_pContainer->GetItem(i);
        const int nIndex = p->GetChart().HitTest(point);
        if (nIndex >= 0) {
            if (ppSeries != nullptr)
                *ppSeries = p;
            return nIndex;
        }
    }
    return -1;
}

// Strip and unit label both count, with right and bottom edges outside.
bool CMGraphMultiPersonsChart::HitYAxis(const POINT& point) const
{
    auto in = [&point](const RECT& r) {
        return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
    };
    return in(m_yAxis.m_rcStripHit) || in(m_yAxis.m_rcUnitHit);
}

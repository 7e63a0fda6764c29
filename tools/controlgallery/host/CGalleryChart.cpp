/*
 * Runs the parts of a chart without a chart control. Each series holds a module with both an
 * ordinary chart and a zone chart, and IsZoneChart decides which of the two is calculated and
 * drawn. The series are added first, then Attach binds them to the layout, the X axis and the
 * legend; Recalc works out the positions and Render draws them into a new bitmap. ScrollTo
 * recalculates by itself, while SetHover only marks what the next Render shows.
 */
#include "tools/controlgallery/host/CGalleryChart.h"

#include "controls/drawing/ControlDrawing.h"
#include "model/gui/DrawingHelpers.h"
#include "tests/support/ScriptedParameter.h"

#include <algorithm>

using namespace Gdiplus;

CGalleryChartSeries::CGalleryChartSeries(CGalleryChart& chart, LPCSTR lpszCaption, LPCSTR lpszUnit, int nDecimals,
                                         COLORREF colour, std::unique_ptr<CMOMVX_Zones> pZones)
    : m_owner(chart), m_pModule(std::make_unique<CMOAnalyseModule>(3420, lpszCaption))
{
    // A scripted parameter, so that Strokes can set the reading that the module appends next.
    m_pModule->SetParameter(new testsupport::CScriptedParameter(TRUE, FALSE, TRUE));
    m_pModule->m_strModuleName = lpszCaption;
    m_pModule->m_strShortName = lpszCaption;
    m_pModule->m_strUnit = lpszUnit;
    m_pModule->m_nDecimalPlaces = nDecimals;
    m_pModule->m_nColor = static_cast<int>(colour);
    // The zone list passes to the module, and GetZones reads it back from there.
    if (pZones)
        m_pModule->SetZones(pZones.release());
    // The doubled percent sign comes out as one: 2 decimals give "%.2f" and 0 give "%.0f".
    m_strFormat.Format("%%.%df", nDecimals);
}

CGalleryChartSeries::~CGalleryChartSeries() = default;

void CGalleryChartSeries::Strokes(const std::vector<double>& values)
{
    // Relies on the constructor having given the module a scripted parameter; the cast is not
    // checked. The new values have no zone until TakeRemainingValues runs.
    auto* pParameter = dynamic_cast<testsupport::CScriptedParameter*>(m_pModule->GetParameterAccess());
    for (const double v : values) {
        pParameter->m_dCurrent = v;
        m_pModule->AppendStrokeValue();
    }
}

void CGalleryChartSeries::TakeRemainingValues()
{
    const CMODoubleArray& values = m_pModule->GetValues();
    const CMOMVX_Zones* pZones = GetZones();
    // Starts after the values already taken: with 3 indices stored and 5 values, only values 3 and
    // 4 are looked up. Without a zone list -1 is stored, which keeps the indices in step with the
    // values.
    for (INT_PTR i = static_cast<INT_PTR>(m_zoneIndices.size()); i < values.GetSize(); ++i)
        m_zoneIndices.push_back(pZones != nullptr ? pZones->FindZoneIndex(values[i]) : -1);
    m_nCurrentZone = m_zoneIndices.empty() ? -1 : m_zoneIndices.back();
}

// A value not taken yet answers -1, just as one without zones does.
int CGalleryChartSeries::GetZoneIndex(int nValueIndex) const
{
    return nValueIndex >= 0 && nValueIndex < static_cast<int>(m_zoneIndices.size())
               ? m_zoneIndices[static_cast<size_t>(nValueIndex)]
               : -1;
}

int CGalleryChartSeries::GetSharedChartKind() const
{
    return m_owner.m_nChartKind;
}

CGalleryChart::CGalleryChart(int nThemeId)
    : m_pMeasureBitmap(std::make_unique<Bitmap>(4, 4, PixelFormat32bppPARGB)), m_nThemeId(nThemeId)
{
}

CGalleryChart::~CGalleryChart() = default;

CGalleryChartSeries& CGalleryChart::AddSeries(LPCSTR lpszCaption, LPCSTR lpszUnit, int nDecimals, COLORREF colour,
                                              std::unique_ptr<CMOMVX_Zones> pZones)
{
    // Each series is allocated on its own, so the returned reference stays good when the vector
    // grows.
    m_series.push_back(
        std::make_unique<CGalleryChartSeries>(*this, lpszCaption, lpszUnit, nDecimals, colour, std::move(pZones)));
    return *m_series.back();
}

CMGraphSeriesSource* CGalleryChart::GetSeriesSource(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetSeriesCount() ? m_series[static_cast<size_t>(nIndex)].get() : nullptr;
}

int CGalleryChart::GetPointCount() const
{
    if (m_series.empty())
        return 0;
    // With series of 80, 120 and 100 values these themes answer 120, while the others take the
    // last series and answer 100.
    if (m_nThemeId == 50 || m_nThemeId == 51 || m_nThemeId == 251) {
        int nLongest = 0;
        for (const auto& pSeries : m_series)
            nLongest = std::max(nLongest, pSeries->GetModule()->GetValueCount());
        return nLongest;
    }
    return m_series.back()->GetModule()->GetValueCount();
}

bool CGalleryChart::IsZoneChart() const
{
    // The theme alone is not enough: a second series sends both Recalc and Render down the
    // ordinary path.
    return (m_nThemeId == 2 || m_nThemeId == 51 || m_nThemeId == 251) && m_series.size() == 1;
}

float CGalleryChart::GetTallestUnitLabel() const
{
    float fTallest = 0.0f;
    for (const auto& pSeries : m_series)
        fTallest = std::max(fTallest, pSeries->m_chart.GetYAxis().m_rcUnit.Height);
    return fTallest;
}

float CGalleryChart::GetUnitLabelHeight() const
{
    // On the zone path Recalc rebuilds only the zone chart, so the height has to come from that
    // chart's axis.
    if (IsZoneChart())
        return m_series.front()->m_zoneChart.GetYAxis().m_rcUnit.Height;
    return GetTallestUnitLabel();
}

void CGalleryChart::Attach(int nChartKind)
{
    m_nChartKind = nChartKind;
    m_layout.SetLegend(&m_legend);
    // Measured with the settings it is drawn with.
    auto* pMeasure = new Graphics(m_pMeasureBitmap.get());
    SetHighQualityRendering(pMeasure);
    // Comes before the parts are attached, because the number of visible points below is read from
    // the style values the layout holds.
    m_layout.ApplyStyle(this, &m_style, m_style.GetDesignWidth(), m_style.GetDesignHeight(), pMeasure);
    m_xAxis.Attach(&m_layout);
    m_xAxis.m_bShowAll = false;
    m_xAxis.m_nConfiguredVisible = m_layout.m_style.nVisiblePointCount;
    m_legend.Attach(this, &m_layout);
    for (const auto& pSeries : m_series) {
        // Both charts are attached, whichever is drawn. A series added later stays unattached
        // until Attach runs again.
        pSeries->m_chart.Attach(pSeries.get(), &m_xAxis, &m_layout);
        pSeries->m_zoneChart.Attach(pSeries.get(), &m_xAxis, &m_layout);
    }
    m_legend.BuildItems();
}

void CGalleryChart::FitTo(int nWidth, int nHeight, bool bKeepAspect)
{
    m_layout.m_bKeepAspect = bKeepAspect ? TRUE : FALSE;
    const RECT rect{0, 0, nWidth, nHeight};
    m_layout.FitToRect(&rect);
}

void CGalleryChart::Recalc(bool bFollow)
{
    if (IsZoneChart()) {
        CGalleryChartSeries& series = *m_series.front();
        // The zone path ends here: it needs the zone of each value, but no point total, index
        // labels or point positions.
        series.TakeRemainingValues();
        series.m_zoneChart.Rebuild();
        return;
    }
    if (m_nThemeId == 4)
        m_xAxis.SetPointTotalForSessions(bFollow);
    else
        m_xAxis.SetPointTotalFromSeries(bFollow);
    for (const auto& pSeries : m_series) {
        pSeries->TakeRemainingValues();
        CMGraphYAxis& axis = pSeries->m_chart.GetYAxis();
        // A scale mode chosen by the user wins; 0 means none was chosen and takes the style's
        // default. It is set before Rebuild so that the axis is built with it.
        axis.m_nScaleMode = axis.m_nUserScaleMode != 0 ? axis.m_nUserScaleMode : m_layout.m_style.nDefaultScaleMode;
        pSeries->m_chart.Rebuild();
    }
    // Stands between the two loops because the plot is laid out across once every series' Y axis
    // is rebuilt, and labels and points are placed only after that. In a single loop the first
    // series would be placed before the later axes were ready.
    m_layout.LayoutPlotHorizontal();
    m_xAxis.LayoutIndexLabels();
    for (const auto& pSeries : m_series) {
        pSeries->m_chart.GetYAxis().LayoutLabels();
        if (m_nThemeId == 4)
            pSeries->m_chart.LayoutSessionPoints();
        else
            pSeries->m_chart.LayoutPoints();
    }
}

void CGalleryChart::ScrollTo(int nFirst)
{
    // The new first point is set before the recalculation, which then lays out the labels and
    // points from it.
    m_xAxis.SetFirstVisible(nFirst);
    Recalc(false);
}

void CGalleryChart::SetHover(int nSeries, int nIndex)
{
    // Every series gets a call, and those not named get -1, which takes away an earlier hover. A
    // series number of -1 therefore clears them all.
    for (int i = 0; i < GetSeriesCount(); ++i) {
        m_series[static_cast<size_t>(i)]->m_chart.SetHoveredPoint(i == nSeries ? nIndex : -1);
        m_series[static_cast<size_t>(i)]->m_zoneChart.SetHoveredBar(i == nSeries ? nIndex : -1);
    }
}

std::unique_ptr<Bitmap> CGalleryChart::Render()
{
    const CGraphLayoutParams& L = m_layout;
    const INT w = std::max(1, static_cast<int>(L.m_rcBackground.Width));
    const INT h = std::max(1, static_cast<int>(L.m_rcBackground.Height));
    auto pBitmap = std::make_unique<Bitmap>(w, h, PixelFormat32bppPARGB);
    Graphics g(pBitmap.get());
    SetHighQualityRendering(&g);
    const CColorGradient* pInterior = L.StyleGradient("BackgroundGradient");
    const CColorGradient* pBorder = L.StyleGradient("BorderGradient");
    // Both gradients are needed; with either one absent the background and its border are left
    // out.
    if (pInterior != nullptr && pBorder != nullptr)
        DrawFramedBackground(&g, L.m_rcBackground, false, L.m_fBorderWidth, L.m_fCornerRadius, *pInterior, *pBorder);
    if (IsZoneChart()) {
        CGalleryChartSeries& series = *m_series.front();
        m_xAxis.DrawZoneLabels(&g);
        series.m_zoneChart.GetYAxis().DrawGridLines(&g);
        if (L.m_style.nYAxesShown == 1)
            series.m_zoneChart.GetYAxis().Draw(&g);
        series.m_zoneChart.Draw(&g);
        g.DrawRectangle(L.m_pFramePen.get(), L.m_rcPlotArea);
        series.m_zoneChart.DrawLabels(&g);
    } else {
        for (const auto& pSeries : m_series)
            pSeries->m_chart.DrawZoneBackground(&g);
        m_xAxis.DrawLabels(&g, L.m_pCentred.get());
        // Only the first series draws grid lines, since other axes may have other scales and would
        // put their lines at other heights.
        if (!m_series.empty())
            m_series.front()->m_chart.GetYAxis().DrawGridLines(&g);
        for (const auto& pSeries : m_series)
            pSeries->m_chart.Draw(&g);
        g.DrawRectangle(L.m_pFramePen.get(), L.m_rcPlotArea);
        // Hover frames and tool-tips have loops of their own after all the charts, so that a later
        // series cannot paint over those of an earlier one.
        for (const auto& pSeries : m_series)
            pSeries->m_chart.DrawHoverFrame(&g);
        for (const auto& pSeries : m_series)
            pSeries->m_chart.DrawTooltip(&g);
    }
    if (L.m_bLegendShown) {
        m_legend.Draw(&g);
        m_legend.DrawHovered(&g);
    }
    return pBitmap;
}

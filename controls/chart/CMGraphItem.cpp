/*
 * Sorts a module's values into zones and feeds them to a value chart and a zone chart. The zone
 * index list grows by one entry per taken value, and its length marks where the next take starts.
 * Taking values appends indices first, then updates the current zone and the chart; a reset clears
 * the list, so the module's values become pending again.
 */
#include "controls/chart/CMGraphItem.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "controls/chart/CGraphLayoutParams.h"
#include "controls/chart/CMGraphItems.h"
#include "controls/chart/CMGraphXAxis.h"
#include "controls/drawing/ControlDrawing.h"
#include "session/CMOModule.h"

#include <algorithm>

CMGraphItem::CMGraphItem(CMOModule* pModule, CMGraphItems* pContainer, CMGraphXAxis* pXAxis)
    : m_pModule(pModule), m_pContainer(pContainer), m_pXAxis(pXAxis)
{
    // The doubled percent sign survives formatting: 2 decimal places give "%.2f", and a null
    // module gives "%.0f".
    m_strFormat.Format("%%.%df", pModule != nullptr ? pModule->m_nDecimalPlaces : 0);
    BindZones();
    // BindZones has already indexed the module's existing values, but the current zone stays at
    // none until a take updates it.
    m_nCurrentZone = -1;
    CGraphLayoutParams* pLayout = pContainer != nullptr ? pContainer->GetLayout() : nullptr;
    if (pLayout != nullptr) {
        m_chart.Attach(this, pXAxis, pLayout);
        m_zoneChart.Attach(this, pXAxis, pLayout);
    }
}

CMGraphItem::~CMGraphItem() = default;

void CMGraphItem::BindZones()
{
    m_pZones = m_pModule != nullptr ? m_pModule->GetZones() : nullptr;
    if (m_pZones == nullptr) {
        // The default list is made once, owned here and reused by later bindings.
        if (!m_pDefaultZones) {
            CMOMVX_Zones* pMade = nullptr;
            CreateSampleZones(pMade);
            m_pDefaultZones.reset(pMade);
        }
        m_pZones = m_pDefaultZones.get();
    }
    m_chart.GetZoneBar().SetZones(m_pZones);
    // The default list counts what this series takes; a module's own list
    // is counted by its module.
    m_zoneIndices.clear();
    // The values are all taken again below, so counts left from an earlier binding would be
    // doubled.
    if (m_pDefaultZones)
        m_pDefaultZones->ResetCounters();
    AppendZoneIndices(GetPendingCount());
}

int CMGraphItem::GetPendingCount() const
{
    // A module holding fewer values than were taken, say 4 against 6, gives 0 instead of -2.
    return m_pModule != nullptr ? std::max(0, m_pModule->GetValueCount() - GetTakenCount()) : 0;
}

void CMGraphItem::AppendZoneIndices(int n)
{
    if (m_pModule == nullptr || n <= 0)
        return;
    const CMODoubleArray& values = m_pModule->GetValues();
    // Clamped to the values present: with 10 values, 7 taken and n = 5, the end is 10 and three
    // are added.
    const int nEnd = std::min(static_cast<int>(values.GetSize()), GetTakenCount() + n);
    const bool bCount = m_pDefaultZones && m_pZones == m_pDefaultZones.get();
    for (int i = GetTakenCount(); i < nEnd; ++i) {
        const double v = values[i];
        // Without a zone list -1 is still stored, which keeps list positions equal to value
        // indices.
        m_zoneIndices.push_back(m_pZones != nullptr ? m_pZones->FindZoneIndex(v) : -1);
        if (bCount)
            m_pZones->CountValue(v);
    }
}

void CMGraphItem::UpdateCurrentZone()
{
    m_nCurrentZone = m_zoneIndices.empty() ? -1 : m_zoneIndices.back();
}

void CMGraphItem::TakeValues(int n, bool bRescale)
{
    AppendZoneIndices(n);
    UpdateCurrentZone();
    m_chart.AddValues(n, bRescale);
}

// Leaves the current zone and both charts as they were; a caller that needs them current must
// update them separately.
void CMGraphItem::TakeValuesQuiet(int n)
{
    AppendZoneIndices(n);
}

void CMGraphItem::TakeRemainingValues()
{
    AppendZoneIndices(GetPendingCount());
}

void CMGraphItem::TakeZoneValues(int n, bool bRescale)
{
    AppendZoneIndices(n);
    UpdateCurrentZone();
    CGraphLayoutParams* L = m_pContainer != nullptr ? m_pContainer->GetLayout() : nullptr;
    if (L == nullptr)
        return;
    // The bars come last, after the zone counts, both plot passes and the axis layout have been
    // renewed.
    m_zoneChart.CountZones();
    L->LayoutPlotVertical();
    // The rescale flag stands for the count: the range is only worked out
    // again when a rescale was asked for.
    CMGraphZonesYAxis& axis = m_zoneChart.GetYAxis();
    axis.ExtendRange(bRescale ? 1 : 0, true);
    axis.LayoutStrip();
    axis.PlaceUnitLabel();
    L->LayoutPlotHorizontal();
    axis.LayoutLabels();
    m_zoneChart.LayoutBars();
}

void CMGraphItem::ResetValues()
{
    m_nCurrentZone = -1;
    m_zoneIndices.clear();
    if (m_pDefaultZones)
        m_pDefaultZones->ResetCounters();
    m_chart.Reset();
}

void CMGraphItem::ResetZoneValues()
{
    ResetValues();
    m_zoneChart.Reset();
}

void CMGraphItem::DrawZoneChart(Gdiplus::Graphics* g)
{
    const CGraphLayoutParams* L = m_pContainer != nullptr ? m_pContainer->GetLayout() : nullptr;
    if (L == nullptr || g == nullptr)
        return;
    if (m_pXAxis != nullptr)
        m_pXAxis->DrawZoneLabels(g);
    // Grid lines are drawn before the bars, so the bars cover them.
    m_zoneChart.GetYAxis().DrawGridLines(g);
    if (L->m_style.nYAxesShown == 1)
        m_zoneChart.GetYAxis().Draw(g);
    m_zoneChart.Draw(g);
}

int CMGraphItem::GetZoneIndex(int nValueIndex) const
{
    return nValueIndex >= 0 && nValueIndex < GetTakenCount() ? m_zoneIndices[static_cast<size_t>(nValueIndex)] : -1;
}

int CMGraphItem::GetSharedChartKind() const
{
    return m_pContainer != nullptr ? m_pContainer->GetSeriesChartKind() : 0;
}

#include "controls/chart/CMGraphMultiZonesZoneChart.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "controls/chart/CGraphLayoutParams.h"
#include "controls/chart/CMGraphItem.h"
#include "controls/drawing/ControlDrawing.h"
#include "platform/base/CSingleLock.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

void CMGraphMultiZonesZoneChart::Attach(CGraphLayoutParams* pLayout)
{
    m_pLayout = pLayout;
    m_xAxis.Attach(pLayout);
}

void CMGraphMultiZonesZoneChart::Show(CMGraphItem* pSeries, const std::vector<GraphShareEntry>* pEntries,
                                      const std::vector<GraphZoneColours>* pColours)
{
    CSingleLock lock(&m_lock, TRUE);
    m_nBarCount = 0;
    m_bars.clear();
    m_pSeries = pSeries;
    if (pSeries == nullptr) {
        m_pEntries = nullptr;
        m_pColours = nullptr;
        m_rcChart = RectF();
        return;
    }
    m_pEntries = pEntries;
    m_pColours = pColours;
    LayoutBars();
    BuildLabels();
}

void CMGraphMultiZonesZoneChart::BuildLabels()
{
    m_xAxis.m_labels.clear();
    m_xAxis.m_labelSizes.clear();
    const CMOMVX_Zones* pZones = m_pSeries != nullptr ? m_pSeries->GetZones() : nullptr;
    if (pZones == nullptr || m_pLayout == nullptr || !m_pLayout->m_pZoneLabelFont)
        return;
    const double dMin = pZones->GetMinX();
    const double dMax = pZones->GetMaxX();
    CString text;
    for (int j = 0; j < pZones->GetChildCount(); ++j) {
        text.Format(m_pSeries->GetValueFormat(), dMin + (dMax - dMin) * pZones->GetZone(j)->GetFrom());
        m_xAxis.m_labels.push_back(text);
    }
    text.Format(m_pSeries->GetValueFormat(), dMax);
    m_xAxis.m_labels.push_back(text);
    for (const CString& label : m_xAxis.m_labels)
        m_xAxis.m_labelSizes.push_back(
            MeasureTextWithFormat(m_pLayout->GetMeasure(), label, *m_pLayout->m_pZoneLabelFont, *m_pLayout->m_pVertical));
}

void CMGraphMultiZonesZoneChart::Place(const RectF& area)
{
    CSingleLock lock(&m_lock, TRUE);
    const CMOMVX_Zones* pZones = m_pSeries != nullptr ? m_pSeries->GetZones() : nullptr;
    if (pZones == nullptr || m_pLayout == nullptr)
        return;
    m_rcArea = area;
    const float fFirst = m_xAxis.m_labelSizes.empty() ? 0.0f : m_xAxis.m_labelSizes.front().Width;
    float fLabelHeight = 0.0f;
    for (const SizeF& size : m_xAxis.m_labelSizes)
        fLabelHeight = std::max(fLabelHeight, size.Height);
    m_rcChart = RectF(area.X + fFirst / 2.0f, area.Y, area.Width - fFirst,
                      area.Height - fLabelHeight - m_pLayout->m_fLabelGap);
    m_nBarCount = pZones->GetChildCount();
    m_fPitch = m_nBarCount > 0 ? m_rcChart.Width / static_cast<float>(m_nBarCount) : 0.0f;
    m_xAxis.LayoutLabelsInRect(m_rcChart, m_fPitch);
    LayoutBars();
}

void CMGraphMultiZonesZoneChart::LayoutBars()
{
    CSingleLock lock(&m_lock, TRUE);
    m_bars.clear();
    const CGraphLayoutParams* L = m_pLayout;
    const CMOMVX_Zones* pZones = m_pSeries != nullptr ? m_pSeries->GetZones() : nullptr;
    if (L == nullptr || pZones == nullptr || pZones->GetChildCount() == 0 || m_pEntries == nullptr ||
        m_rcChart.Width <= 0.0f || m_rcChart.Height <= 0.0f)
        return;
    m_nBarCount = std::min(pZones->GetChildCount(), static_cast<int>(m_pEntries->size()));
    m_fPitch = m_rcChart.Width / static_cast<float>(std::max(1, pZones->GetChildCount()));
    m_rcBackground = m_rcChart;
    const float k = m_rcChart.Height / 100.0f;
    float fWidth = 0.0f, fOffset = 0.0f, fInset = 0.0f;
    CMGraphChart::BarGeometry(*L, m_fPitch, fWidth, fOffset, fInset);
    const float bottom = m_rcChart.Y + m_rcChart.Height;
    for (int i = 0; i < m_nBarCount; ++i) {
        const GraphShareEntry& entry = (*m_pEntries)[static_cast<size_t>(i)];
        GraphZoneBar bar;
        const float h = entry.fShare * 100.0f * k;
        const float left = m_rcChart.X + static_cast<float>(i) * m_fPitch;
        CMGraphChart::BuildBarShape(*L, RectF(left + fOffset + 0.5f, bottom - h + 0.5f, fWidth - 1.0f, h - 1.0f),
                                    fInset, bar, bar.rcHit);
        bar.labelTextSize = MeasureText(L->GetMeasure(), entry.strShare, *L->m_pZoneLabelFont);
        bar.rcLabel = RectF(left + (m_fPitch - bar.labelTextSize.Width) / 2.0f,
                            std::max(m_rcChart.Y, bar.rcOuter.Y - bar.labelTextSize.Height), bar.labelTextSize.Width,
                            bar.labelTextSize.Height);
        m_bars.push_back(bar);
    }
}

void CMGraphMultiZonesZoneChart::Draw(Graphics* g) const
{
    CSingleLock lock(const_cast<CMutex*>(&m_lock), TRUE);
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || g == nullptr || m_pEntries == nullptr || m_pColours == nullptr)
        return;
    const GraphicsState state = g->Save();
    g->IntersectClip(m_rcBackground);
    for (size_t i = 0; i < m_bars.size() && i < m_pColours->size(); ++i) {
        const GraphZoneBar& bar = m_bars[i];
        CMGraphChart::DrawBar(g, *L, *bar.pOuterPath, bar.rcOuter, *bar.pInnerPath, bar.rcInner, (*m_pColours)[i].line,
                              (*m_pColours)[i].dark);
    }
    g->Restore(state);
    for (size_t i = 0; i < m_bars.size() && i < m_pEntries->size(); ++i) {
        const GraphShareEntry& entry = (*m_pEntries)[i];
        if (entry.strShare.IsEmpty() || entry.nHits == 0)
            continue;
        DrawTextWithShadow(g, entry.strShare, *L->m_pZoneLabelFont, m_bars[i].rcLabel, L->m_fTooltipShadowOffset,
                           L->m_fTooltipShadowOffset, L->m_pCentred.get(), L->m_pZoneLabelBrush1.get(),
                           L->m_pZoneLabelBrush2.get());
    }
}

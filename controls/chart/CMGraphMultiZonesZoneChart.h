#pragma once
// The zone bars of the hovered column in the multi-zone chart's pop-up:
// one bar per zone on a fixed 0..100 % scale, the share written over each,
// the zone boundaries below them on an X axis of its own.

#include "controls/chart/CMGraphMultiZonesItem.h"
#include "controls/chart/CMGraphXAxis.h"
#include "controls/chart/CMGraphZonesChart.h"
#include "platform/base/CSyncObject.h"
#include "platform/gdi/Gdiplus.h"

#include <vector>

class CGraphLayoutParams;
class CMGraphItem;

class CMGraphMultiZonesZoneChart {
public:
    CMGraphMultiZonesZoneChart() = default;
    virtual ~CMGraphMultiZonesZoneChart() = default;

    void Attach(CGraphLayoutParams* pLayout);
    // Null empties it.
    void Show(CMGraphItem* pSeries, const std::vector<GraphShareEntry>* pEntries,
              const std::vector<GraphZoneColours>* pColours);
    void Place(const Gdiplus::RectF& area);
    void LayoutBars();
    void Draw(Gdiplus::Graphics* g) const;
    void Empty() { Show(nullptr, nullptr, nullptr); }
    // The column's entries were counted anew.
    void Repoint(const std::vector<GraphShareEntry>* pEntries) { m_pEntries = pEntries; }

    CMGraphItem* GetSeries() const { return m_pSeries; }
    const std::vector<GraphShareEntry>* GetEntries() const { return m_pEntries; }
    int GetBarCount() const { return m_nBarCount; }
    void SetBarCount(int n) { m_nBarCount = n; }
    const Gdiplus::RectF& GetBackground() const { return m_rcBackground; }
    const Gdiplus::RectF& GetChartRect() const { return m_rcChart; }
    CMGraphXAxis& GetXAxis() { return m_xAxis; }
    CMutex& GetLock() { return m_lock; }
    const std::vector<GraphZoneBar>& GetBars() const { return m_bars; }

private:
    void BuildLabels();

    CMGraphItem* m_pSeries = nullptr;
    CGraphLayoutParams* m_pLayout = nullptr;
    CMGraphXAxis m_xAxis;
    CMutex m_lock;
    Gdiplus::RectF m_rcArea;
    Gdiplus::RectF m_rcChart;
    float m_fPitch = 0.0f;
    const std::vector<GraphShareEntry>* m_pEntries = nullptr;
    int m_nBarCount = 0;
    std::vector<GraphZoneBar> m_bars;
    const std::vector<GraphZoneColours>* m_pColours = nullptr;
    Gdiplus::RectF m_rcBackground;
};

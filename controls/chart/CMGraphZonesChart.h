#pragma once
// The zone chart of one series: a bar per zone of its zone list, as high
// as the share of the module's values that fell into the zone, with the
// count and share written above it.

#include "controls/chart/CMGraphChart.h"
#include "controls/chart/CMGraphYAxis.h"
#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <vector>

class CGraphLayoutParams;
class CMGraphSeriesSource;
class CMGraphXAxis;

struct GraphZoneEntry {
    int nHits = 0;
    float fShare = 0.0f;  // 0..1
    CString strLabel;
};

struct GraphZoneBar : GraphBarShape {
    Gdiplus::RectF rcLabel;
    Gdiplus::PointF labelTextAt;
    Gdiplus::SizeF labelTextSize;
    Gdiplus::RectF rcHoverFrame;
    RECT rcHit{0, 0, 0, 0};
};

class CMGraphZonesChart {
public:
    CMGraphZonesChart() = default;
    virtual ~CMGraphZonesChart() = default;

    void Attach(CMGraphSeriesSource* pSeries, CMGraphXAxis* pXAxis, CGraphLayoutParams* pLayout);
    void CountZones();
    void Rebuild();
    void Reset();
    void LayoutBars();
    void Draw(Gdiplus::Graphics* g) const;
    void DrawLabels(Gdiplus::Graphics* g) const;
    // The zone index under a point in window coordinates, -1 for none.
    int HitTest(const POINT& point) const;
    void SetHoveredBar(int nIndex) { m_nHoveredBar = nIndex; }
    CMGraphZonesYAxis& GetYAxis() { return m_yAxis; }

    CMGraphSeriesSource* m_pSeries = nullptr;
    CGraphLayoutParams* m_pLayout = nullptr;
    CMGraphXAxis* m_pXAxis = nullptr;
    int m_nHoveredBar = -1;
    std::vector<GraphZoneEntry> m_entries;
    int m_nBarCount = 0;
    std::vector<GraphZoneBar> m_bars;
    std::vector<GraphZoneColours> m_zoneColours;
    Gdiplus::RectF m_rcBackground;

private:
    int ZoneCount() const;
    // The X axis over every zone, its labels and the plot passes.
    void LayoutAxes(bool bRange);
    void DrawLabel(Gdiplus::Graphics* g, int i) const;

    CMGraphZonesYAxis m_yAxis;
};

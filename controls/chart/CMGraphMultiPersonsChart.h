#pragma once
// The person theme's chart: the same parameter of several persons over the
// shared X axis, each person a line in the person's colour (a single
// person may show bars), on one Y axis over every person's values with a
// zone bar coloured by the first person's zone list. Each person is drawn
// by its series' value chart laid out on this chart's axis.

#include "controls/chart/CMGraphChart.h"
#include "controls/chart/CMGraphYAxis.h"
#include "controls/zonebar/CVuMeter.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdiplus.h"

#include <vector>

class CGraphLayoutParams;
class CMGraphItem;
class CMGraphItems;
class CMGraphXAxis;
class CMOModule;

class CMGraphMultiPersonsChart {
public:
    CMGraphMultiPersonsChart() = default;
    virtual ~CMGraphMultiPersonsChart() = default;

    void Attach(CMGraphItems* pContainer, CMGraphXAxis* pXAxis, CGraphLayoutParams* pLayout);
    // The full rebuild: range over every person, labels, strip, zone bar,
    // the horizontal pass and every person laid out.
    void Rebuild();
    // After new values: labels when rescaling in scale mode 2, strip, unit
    // label and zone bar.
    void Rebuild(bool bRescale);
    void LayoutAll();
    void LayoutSeries(int nIndex);
    void Draw(Gdiplus::Graphics* g);
    void DrawHoverFrame(Gdiplus::Graphics* g) const;
    void DrawTooltips(Gdiplus::Graphics* g);
    // The value index under the point; the person's series through ppSeries.
    int HitTest(const POINT& point, CMGraphItem** ppSeries) const;
    bool HitYAxis(const POINT& point) const;
    void SetHover(int nIndex, const CMGraphItem* pSeries);
    void SetChartKind(int nKind) { m_nOwnChartKind = nKind; }
    int GetOwnChartKind() const { return m_nOwnChartKind; }
    int GetChartKindInUse() const { return m_nChartKindInUse; }
    int GetLargestDrawnPoints() const { return m_nLargestDrawnPoints; }
    int GetPointStep() const { return m_nPointStep; }
    CMGraphMultiPersonYAxis& GetYAxis() { return m_yAxis; }
    // The person's colour: that of the person the module belongs to, else
    // the style's first series colour.
    Gdiplus::ARGB PersonColour(const CMOModule* pModule) const;

private:
    bool IsBarMode() const;
    void LayoutZoneBar(bool bSimple);
    void LayoutPerson(CMGraphItem& series);
    void DrawBars(Gdiplus::Graphics* g, CMGraphItem& series) const;

    CMGraphItems* m_pContainer = nullptr;
    CGraphLayoutParams* m_pLayout = nullptr;
    CMGraphXAxis* m_pXAxis = nullptr;
    CMGraphMultiPersonYAxis m_yAxis;
    CVuMeter m_zoneBar;
    const CMGraphItem* m_pHoveredSeries = nullptr;
    int m_nHoveredPoint = -1;
    int m_nChartKindInUse = 1;
    int m_nOwnChartKind = 0;
    int m_nPointStep = 1;
    int m_nLargestDrawnPoints = 0;
    std::vector<GraphZoneColours> m_zoneColours;
    Gdiplus::RectF m_rcZoneBar;
    Gdiplus::RectF m_rcClip;
    bool m_bZoneBarLaidOut = false;
};

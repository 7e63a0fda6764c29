#pragma once
// The value chart of one series: the values of the visible window as a
// line with markers or as bars over the shared X axis, its Y axis with the
// zone bar in the axis strip, the hovered point's frame and tool-tip, and
// the control's background tinted by the zone of the latest value.
//
// Markers, hover frames and hit rectangles keep one drawn point per point
// step (never closer than 4 pixels); when the window holds more values than
// the plot has pixel columns, the line itself follows each column's lowest
// and highest value, so a peak between two drawn points stays visible.

#include "controls/chart/CMGraphYAxis.h"
#include "controls/zonebar/CVuMeter.h"
#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <vector>

class CGraphLayoutParams;
class CMGraphSeriesSource;
class CMGraphXAxis;
class CMorvexObj;
class CMOMVX_Zones;

// The colours of one zone: translucent fill, opaque line, darkened line.
struct GraphZoneColours {
    Gdiplus::ARGB fill = 0x4F000000;
    Gdiplus::ARGB line = 0xFF000000;
    Gdiplus::ARGB dark = 0xFF000000;
};

// A bar: its paths and their gradient rectangles (one pixel larger on the
// left and top, two in width and height).
struct GraphBarShape {
    Gdiplus::RectF rcOuter;
    Gdiplus::RectF rcInner;
    std::shared_ptr<Gdiplus::GraphicsPath> pOuterPath;
    std::shared_ptr<Gdiplus::GraphicsPath> pInnerPath;
};

// One drawn point (a line point, or a bar with its paths).
struct GraphPointElement : GraphBarShape {
    double dValue = 0.0;
    Gdiplus::PointF ptAt;
    CMorvexObj* pEntry = nullptr;  // the module's entry (theme 4)
    bool bNoEntry = true;
    Gdiplus::RectF rcMarker;
    Gdiplus::RectF rcInnerMarker;
    bool bInRange = false;
    Gdiplus::RectF rcHoverFrame;
    RECT rcHit{0, 0, 0, 0};
    CString strTooltip;
    Gdiplus::PointF tooltipTextAt;
    Gdiplus::SizeF tooltipTextSize;
    Gdiplus::RectF rcTooltip;
    bool bTooltipBuilt = false;
};

class CMGraphChart {
public:
    CMGraphChart();
    virtual ~CMGraphChart();

    void Attach(CMGraphSeriesSource* pSeries, CMGraphXAxis* pXAxis, CGraphLayoutParams* pLayout);
    void AddValues(int n, bool bRescale);
    // Labels, strip, unit label and the zone bar anew.
    void Rebuild();
    void LayoutZoneBar();
    void LayoutPoints();
    // As LayoutPoints, each point keeping its module entry.
    void LayoutSessionPoints();
    // One person of the multi-person chart: on the shared axis' scale, in
    // the person's colour, at the given point step (0: from the pitch),
    // ending at the module's last value; drawn without markers, axis or
    // zone bar.
    void LayoutPerson(const CMGraphYAxis& scale, int nPointStep, Gdiplus::ARGB colour);
    bool IsPersonMode() const { return m_pScale != nullptr; }
    void Draw(Gdiplus::Graphics* g);
    void DrawFor(Gdiplus::Graphics* g, const CMGraphSeriesSource* pSeries);
    void DrawHoverFrame(Gdiplus::Graphics* g) const;
    void DrawTooltip(Gdiplus::Graphics* g);
    void DrawZoneBackground(Gdiplus::Graphics* g) const;
    // The value index under a point in window coordinates, -1 for none.
    int HitTest(const POINT& point) const;
    void Reset();

    void SetHoveredPoint(int nIndex) { m_nHoveredPoint = nIndex; }
    void SetChartKind(int nKind);
    CMGraphYAxis& GetYAxis() { return m_yAxis; }
    CVuMeter& GetZoneBar() { return m_zoneBar; }

    // The bar in the outer rectangle, its inner path inset; its hit
    // rectangle from the grown outer rectangle.
    static void BuildBarShape(const CGraphLayoutParams& layout, const Gdiplus::RectF& outer, float fInset,
                              GraphBarShape& bar, RECT& hit);
    // A bar's outer path in A (to B when they differ) with its outline,
    // then the inner path from B to A.
    static void DrawBar(Gdiplus::Graphics* g, const CGraphLayoutParams& layout, const Gdiplus::GraphicsPath& outer,
                        const Gdiplus::RectF& rcOuter, const Gdiplus::GraphicsPath& inner,
                        const Gdiplus::RectF& rcInner, Gdiplus::ARGB a, Gdiplus::ARGB b);
    // The colours of every zone of a zone list (none without a list).
    static std::vector<GraphZoneColours> BuildZoneColours(const CMOMVX_Zones* pZones, float fDarken);
    // The zone bar at the left of the working rectangle, which it narrows,
    // widening the axis' strip; false when the style hides it or it does
    // not fit.
    static bool PlaceZoneBar(CGraphLayoutParams& layout, CMGraphYAxis& axis, CVuMeter& bar, CMOMVX_Zones* pZones,
                             int nHighlighted, Gdiplus::RectF& rcBar);
    // The line through the points with the pen, in pieces when it is long.
    static void DrawPolyline(Gdiplus::Graphics* g, Gdiplus::Pen& pen, const std::vector<Gdiplus::PointF>& points);
    // The line of a dense window (one or two points per pixel column) as one
    // box per column, spanning the column's points and the half-way joins to
    // its neighbours; wider steps are stroked.
    static void DrawEnvelope(Gdiplus::Graphics* g, Gdiplus::Pen& pen, const std::vector<Gdiplus::PointF>& points);
    // Bar width, offset and inset in a slot s wide.
    static void BarGeometry(const CGraphLayoutParams& layout, float s, float& fWidth, float& fOffset, float& fInset);

    CMGraphSeriesSource* m_pSeries = nullptr;
    CGraphLayoutParams* m_pLayout = nullptr;
    CMGraphXAxis* m_pXAxis = nullptr;
    int m_nChartKindInUse = 1;
    int m_nChartKind = 0;
    int m_nHoveredPoint = -1;
    int m_nDrawnPoints = 0;
    int m_nPointStep = 1;
    std::vector<Gdiplus::PointF> m_polyline;
    bool m_bPolylineStartsBefore = false;
    // The line, column by column, when the window is denser than the pixels.
    bool m_bEnvelope = false;
    std::vector<GraphPointElement> m_elements;
    std::vector<GraphZoneColours> m_zoneColours;
    Gdiplus::RectF m_rcZoneBar;
    Gdiplus::RectF m_rcClip;
    bool m_bZoneBarLaidOut = false;
    std::unique_ptr<Gdiplus::Pen> m_pLinePen;
    Gdiplus::ARGB m_barColour = 0xFF000000;
    Gdiplus::ARGB m_barDarkColour = 0xFF000000;

private:
    void Layout(bool bSessions);
    void BuildEnvelope(float x0, float pitch, double dMin, float k);
    void BuildTooltip(GraphPointElement& element);
    // The element of the hovered point, null when none is drawn.
    GraphPointElement* HoveredElement();
    const GraphPointElement* HoveredElement() const;
    bool IsLineMode() const;
    const CMGraphYAxis& Scale() const { return m_pScale != nullptr ? *m_pScale : m_yAxis; }

    CMGraphYAxis m_yAxis;
    // The multi-person chart's axis while this chart draws a person.
    const CMGraphYAxis* m_pScale = nullptr;
    CVuMeter m_zoneBar;
    bool m_bSessions = false;
    int m_nFixedStep = 0;
};

/*
 * Lays out and draws one series of the chart as a line or as bars, with its Y axis, zone bar,
 * hover frame and tool tip. Attach links the series, X axis and layout; a Layout pass then turns
 * the values in the window into elements and a polyline, which drawing, hit tests and tool tips
 * all read. Layout must therefore run again whenever the window, the scale or the fitted size
 * changes. Dense windows replace the polyline by an envelope of lows and highs per pixel column.
 * In person mode the scale is borrowed from another axis, and the chart draws neither axis nor
 * zone bar.
 */
#include "controls/chart/CMGraphChart.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/properties/CColorGradient.h"
#include "controls/chart/CGraphLayoutParams.h"
#include "controls/chart/CMGraphHost.h"
#include "controls/chart/CMGraphSeriesSource.h"
#include "controls/chart/CMGraphXAxis.h"
#include "controls/drawing/ControlDrawing.h"
#include "platform/base/COleDateTime.h"
#include "session/CMOModule.h"
#include "session/CMOPerson.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// Right and bottom are exclusive, so of two touching rectangles only one claims the shared edge:
// with right at 20, x = 19 is inside and x = 20 is not.
bool Contains(const RECT& r, const POINT& p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

// The pen exists from the start because Attach, Rebuild and LayoutPerson change its colour or
// width without a null test.
CMGraphChart::CMGraphChart() : m_pLinePen(std::make_unique<Pen>(Color(0xFFFFFFFF), 1.0f)) {}

CMGraphChart::~CMGraphChart() = default;

// The result has one entry per zone in the zones' order, so a zone index serves directly as an
// index into it. Null zones give an empty list, and every later lookup then falls back to the
// unzoned colours.
std::vector<GraphZoneColours> CMGraphChart::BuildZoneColours(const CMOMVX_Zones* pZones, float fDarken)
{
    std::vector<GraphZoneColours> colours;
    if (pZones == nullptr)
        return colours;
    for (int i = 0; i < pZones->GetChildCount(); ++i) {
        const DWORD rgb = pZones->GetZone(i)->GetColor() & 0x00FFFFFFu;
        GraphZoneColours c;
        // The top byte is the alpha: 0x4F is 79 of 255, about 31 percent, for the background tint,
        // while line and bar colours are opaque.
        c.fill = rgb | 0x4F000000u;
        c.line = rgb | 0xFF000000u;
        c.dark = c.line;
        DarkenColor(c.dark, fDarken);
        colours.push_back(c);
    }
    return colours;
}

// The axis keeps its own copy of the kind, so both are set together. A kind of 0 makes Layout take
// the style's default.
void CMGraphChart::SetChartKind(int nKind)
{
    m_nChartKind = nKind;
    m_yAxis.SetChartKind(nKind);
}

// The series may be null, the layout may not: its style is read at once. The links are kept as
// plain pointers, so their objects must outlive their use here.
void CMGraphChart::Attach(CMGraphSeriesSource* pSeries, CMGraphXAxis* pXAxis, CGraphLayoutParams* pLayout)
{
    m_pSeries = pSeries;
    m_pXAxis = pXAxis;
    m_pLayout = pLayout;
    SetChartKind(pSeries != nullptr ? pSeries->GetSharedChartKind() : 0);
    const GraphStyleSwitches& st = pLayout->m_style;
    m_zoneColours = BuildZoneColours(pSeries != nullptr ? pSeries->GetZones() : nullptr, st.fDarkColorFactor);
    // The axis needs its series and a fresh range before the zone bar is configured, because the
    // bar takes its limits from the axis scale.
    m_yAxis.Attach(pSeries, pLayout);
    m_yAxis.ResetRange();
    m_zoneBar.Configure(pSeries != nullptr ? pSeries->GetZones() : nullptr, static_cast<float>(m_yAxis.GetScaleMin()),
                        static_cast<float>(m_yAxis.GetScaleMax()), CVuMeter::kVertical,
                        static_cast<int>(std::ceil(pLayout->m_fZoneBarWidth)),
                        static_cast<int>(std::ceil(pLayout->m_rcPlot.Height)), pLayout->m_fZoneBarFrameWidth,
                        st.zoneBarFrameColor, pLayout->m_fZoneBarGap, st.fZoneBarDarkFactor, st.fZoneBarLightFactor,
                        st.nZoneBarGradientType, st.fZoneBarFactor1, st.fZoneBarFactor2, st.fZoneBarFactor3, -1);
    const ARGB colour = CMGraphSeriesSource::ModuleArgb(pSeries != nullptr ? pSeries->GetModule() : nullptr);
    m_pLinePen->SetColor(Color(colour));
    // The line is drawn at four fifths of the style's width, a width of 2.5 giving 2; Rebuild and
    // LayoutPerson use the same factor and have to change with it.
    m_pLinePen->SetWidth(pLayout->m_fLineWidth * 0.8f);
    m_pLinePen->SetLineJoin(LineJoinRound);
    m_barColour = colour;
    m_barDarkColour = colour;
    DarkenColor(m_barDarkColour, st.fDarkColorFactor);
}

// The range comes first, since the strip is laid out for it. The zone bar comes last because it
// widens the strip that LayoutStrip has just set.
void CMGraphChart::AddValues(int n, bool bRescale)
{
    m_yAxis.ExtendRange(n, bRescale);
    m_yAxis.LayoutStrip();
    m_yAxis.PlaceUnitLabel();
    LayoutZoneBar();
}

void CMGraphChart::Rebuild()
{
    // The line follows the fit as the halo around it does.
    if (m_pLayout != nullptr)
        m_pLinePen->SetWidth(m_pLayout->m_fLineWidth * 0.8f);
    m_yAxis.RebuildLabels();
    m_yAxis.LayoutStrip();
    m_yAxis.PlaceUnitLabel();
    LayoutZoneBar();
}

// Remembers whether the bar found room, so that DrawFor leaves out a bar whose rectangle was not
// set in this pass.
void CMGraphChart::LayoutZoneBar()
{
    m_bZoneBarLaidOut = m_pLayout != nullptr &&
                        PlaceZoneBar(*m_pLayout, m_yAxis, m_zoneBar, m_pSeries != nullptr ? m_pSeries->GetZones() : nullptr,
                                     m_pSeries != nullptr ? m_pSeries->GetCurrentZone() : -1, m_rcZoneBar);
}

// Puts the bar at the left edge of the working rectangle and moves that edge past it. The changes
// add up: each successful call shifts the working rectangle and widens the strip again, so both
// have to be laid out afresh before the next one.
bool CMGraphChart::PlaceZoneBar(CGraphLayoutParams& layout, CMGraphYAxis& axis, CVuMeter& bar, CMOMVX_Zones* pZones,
                                int nHighlighted, RectF& rcBar)
{
    CGraphLayoutParams* L = &layout;
    // The bar has to be narrower than the working width less both paddings: at a width of 30 and
    // paddings of 5, a bar of 19 fits and one of 20 does not. On refusal nothing has been changed.
    if (L->m_style.nZoneBarShown != 1 || !axis.m_bVisible ||
        !(L->m_fZoneBarWidth < L->m_rcWorking.Width - 2.0f * L->m_fPaddingX))
        return false;
    // Taken before the working rectangle moves, otherwise the bar would stand to the right of the
    // room made for it.
    rcBar = RectF(L->m_rcWorking.X, L->m_rcPlot.Y, L->m_fZoneBarWidth, L->m_rcPlot.Height);
    // Rounded up to whole pixels so that the integer hit rectangles move by just as much as the
    // float ones: a width of 8 and a spacing of 4.5 shift all of them by 13.
    const float c = std::ceil(L->m_fZoneBarWidth + L->m_fZoneBarSpacing);
    L->m_rcWorking.X += c;
    L->m_rcWorking.Width -= c;
    axis.m_rcStrip.Width += c;
    axis.m_rcStripHit.right += static_cast<LONG>(c);
    axis.m_rcUnitHit.right += static_cast<LONG>(c);
    const GraphStyleSwitches& st = L->m_style;
    bar.ConfigureSimple(pZones, static_cast<float>(axis.GetScaleMin()), static_cast<float>(axis.GetScaleMax()),
                        CVuMeter::kVertical, static_cast<int>(std::ceil(rcBar.Width)),
                        static_cast<int>(std::ceil(rcBar.Height)), L->m_fZoneBarFrameWidth, st.zoneBarFrameColor,
                        L->m_fZoneBarGap, st.fZoneBarDarkFactor, st.fZoneBarLightFactor, nHighlighted);
    return true;
}

// More than one series forces lines, even when the kind in use asks for bars. The kind in use is
// set by Layout, so a new kind shows here only after the next pass.
bool CMGraphChart::IsLineMode() const
{
    const CMGraphHost* pHost = m_pLayout != nullptr ? m_pLayout->GetHost() : nullptr;
    return m_nChartKindInUse == 1 || (pHost != nullptr && pHost->GetSeriesCount() > 1);
}

// Drops a scale borrowed by an earlier LayoutPerson, so the chart is measured by its own axis
// again.
void CMGraphChart::LayoutPoints()
{
    m_pScale = nullptr;
    Layout(false);
}

// Only the address of the scale is kept, and it stays set after the call, so the axis must live
// until another layout pass replaces it. The fixed step applies to this pass alone; m_nPointStep
// keeps it for hit tests and hover.
void CMGraphChart::LayoutPerson(const CMGraphYAxis& scale, int nPointStep, ARGB colour)
{
    m_pScale = &scale;
    m_nFixedStep = nPointStep;
    m_pLinePen->SetColor(Color(colour));
    if (m_pLayout != nullptr)
        m_pLinePen->SetWidth(m_pLayout->m_fLineWidth * 0.8f);
    Layout(false);
    m_nFixedStep = 0;
}

void CMGraphChart::LayoutSessionPoints()
{
    m_pScale = nullptr;
    Layout(true);
}

// Splits a slot of s pixels into bar and gaps. At s = 10 and a gap fraction of 0.1 the bar is 8
// wide at offset 1. At s = 3.5 and 0.2 the computed 2.1 is raised to 3 and centred at offset 0.25.
// Slots under 3 pixels have no gap, and under 1 pixel the bar is still 1 wide.
void CMGraphChart::BarGeometry(const CGraphLayoutParams& L, float s, float& fWidth, float& fOffset, float& fInset)
{
    fInset = 0.0f;
    fOffset = 0.0f;
    if (s < 1.0f) {
        fWidth = 1.0f;
    } else if (s < 3.0f) {
        fWidth = s;
    } else {
        fWidth = s * (1.0f - 2.0f * L.m_fBarGapFraction);
        fOffset = s * L.m_fBarGapFraction;
        if (fWidth < 3.0f) {
            fWidth = 3.0f;
            fOffset = (s - 3.0f) / 2.0f;
        }
        // The inset is dropped when less than 3 pixels would remain inside: a bar of 8 keeps an
        // inset of 2, a bar of 6 does not.
        fInset = fWidth - 2.0f * L.m_fBarInset >= 3.0f ? L.m_fBarInset : 0.0f;
    }
}

// Everything is emptied first, so an early return leaves a chart that draws no points and hits
// nothing, not the picture of the previous window.
void CMGraphChart::Layout(bool bSessions)
{
    m_bSessions = bSessions;
    m_nDrawnPoints = 0;
    m_elements.clear();
    m_polyline.clear();
    m_bEnvelope = false;
    m_bPolylineStartsBefore = false;
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || m_pXAxis == nullptr || m_pSeries == nullptr || m_pSeries->GetModule() == nullptr)
        return;
    if (L->m_rcPlot.Width <= 0.0f || L->m_rcPlot.Height <= 0.0f || m_pXAxis->m_nPointsInWindow <= 0)
        return;
    CMOModule* pModule = m_pSeries->GetModule();
    const CMODoubleArray& values = pModule->GetValues();
    const int nValues = static_cast<int>(values.GetSize());
    const float pitch = L->m_fPointPitch;
    // Thins the points until each has at least 4 pixels: a pitch of 1.5 gives a step of 3 and
    // slots of 4.5 pixels, a pitch of 10 gives a step of 1.
    m_nPointStep = m_nFixedStep > 0 ? m_nFixedStep : std::max(1, static_cast<int>(std::ceil(4.0f / pitch)));
    // Rounds up so that a remainder gets its own element: 61 points at a step of 3 make 21.
    m_nDrawnPoints = (m_pXAxis->m_nPointsInWindow + m_nPointStep - 1) / m_nPointStep;
    if (m_pScale != nullptr) {
        // A person's line ends at its last value.
        const int nLast = std::min(m_pXAxis->m_nLastVisible, nValues - 1);
        // A window from 40 to 99 over 71 values ends at index 70: 31 values, or 11 elements at a
        // step of 3. Values that end before the window leave none.
        const int nSpan = nLast - m_pXAxis->m_nFirstVisible + 1;
        m_nDrawnPoints = nSpan > 0 ? (nSpan + m_nPointStep - 1) / m_nPointStep : 0;
    }
    m_nChartKindInUse = m_nChartKind != 0 ? m_nChartKind : L->m_style.nDefaultChartKind;

    // Scale() stands for the borrowed axis in person mode, which puts persons on a common scale.
    // The division below needs the maximum to lie above the minimum.
    const double dMin = Scale().GetScaleMin();
    const double dMax = Scale().GetScaleMax();
    const float k = static_cast<float>(L->m_rcPlot.Height / (dMax - dMin));
    // Y grows downwards, so values are subtracted from the plot's bottom: with a height of 200 and
    // a scale from 50 to 150, k is 2 and the value 100 lies 200 - 100 = 100 pixels above the
    // bottom edge's opposite end, in the middle.
    auto y = [&](double v) { return L->m_fPlotBottom - k * static_cast<float>(v - dMin); };
    const float slot = pitch * static_cast<float>(m_nPointStep);
    const int nFirst = m_pXAxis->m_nFirstVisible;
    const int nLast = m_pXAxis->m_nLastVisible;
    // The list was emptied above, so each element starts anew and a tool tip built for an earlier
    // layout is not carried over.
    m_elements.resize(static_cast<size_t>(m_nDrawnPoints));

    if (IsLineMode()) {
        // The clip has the plot's width but the whole height of the plot area, so a line or marker
        // at the top or bottom value isn't cut in half.
        m_rcClip = RectF(L->m_rcPlot.X, L->m_rcPlotArea.Y, L->m_rcPlot.Width, L->m_rcPlotArea.Height);
        // Half a pitch left of the plot, so points fall in the middle of their slots: with the
        // plot at 50 and a pitch of 10, x0 is 45 and the first point is at 55.
        const float x0 = L->m_rcPlot.X - pitch / 2.0f;
        // The values just outside the window join the polyline without becoming elements. They
        // carry the line to the plot's edges, where the clip cuts it, and can't be hovered.
        const bool bBefore = nFirst > 0 && nFirst - 1 < nValues;
        const bool bAfter = nLast + 1 < nValues;
        if (bBefore) {
            m_polyline.emplace_back(x0, y(values[nFirst - 1]));
            m_bPolylineStartsBefore = true;
        }
        float xLast = x0;
        for (int i = 0; i < m_nDrawnPoints; ++i) {
            const int index = nFirst + i * m_nPointStep;
            // An index past the last value counts as 0, here and for the bars.
            const double v = index < nValues ? values[index] : 0.0;
            const PointF at(x0 + pitch + static_cast<float>(i) * slot, y(v));
            xLast = at.X;
            m_polyline.push_back(at);
            GraphPointElement& e = m_elements[static_cast<size_t>(i)];
            e.ptAt = at;
            e.dValue = v;
            // A point off the scale stays in the polyline, so the line leaves the plot in the
            // right direction, but it gets no marker, hover frame or hit rectangle.
            e.bInRange = dMin <= v && v <= dMax;
            if (e.bInRange) {
                e.rcMarker =
                    RectF(at.X + L->m_rcMarker.X, at.Y + L->m_rcMarker.Y, L->m_rcMarker.Width, L->m_rcMarker.Height);
                e.rcHoverFrame = CGraphLayoutParams::Inflate(e.rcMarker, L->m_fHoverMargin);
                e.rcHit = L->ToHitRect(e.rcHoverFrame);
            }
            if (L->m_bMarkersShown)
                e.rcInnerMarker = RectF(at.X + L->m_rcInnerMarker.X, at.Y + L->m_rcInnerMarker.Y,
                                        L->m_rcInnerMarker.Width, L->m_rcInnerMarker.Height);
        }
        if (bAfter)
            m_polyline.emplace_back(xLast + slot, y(values[nLast + 1]));
        // Denser than the pixel columns: the line follows every value.
        if (pitch < 1.0f)
            BuildEnvelope(x0, pitch, dMin, k);
    } else {
        // Bars stand on the plot's bottom, so the clip ends there instead of reaching down through
        // the plot area.
        m_rcClip = RectF(L->m_rcPlot.X, L->m_rcPlotArea.Y, L->m_rcPlot.Width, L->m_fPlotBottom - L->m_rcPlotArea.Y);
        float fWidth = 0.0f, fOffset = 0.0f, fInset = 0.0f;
        BarGeometry(*L, slot, fWidth, fOffset, fInset);
        for (int i = 0; i < m_nDrawnPoints; ++i) {
            const int index = nFirst + i * m_nPointStep;
            const double v = index < nValues ? values[index] : 0.0;
            const float slotLeft = L->m_rcPlot.X + static_cast<float>(i) * slot;
            GraphPointElement& e = m_elements[static_cast<size_t>(i)];
            e.dValue = v;
            e.bInRange = dMin <= v && v <= dMax;
            // Half a pixel in on each side: the one-pixel outline is centred on the path and so
            // stays within the bar's own width.
            BuildBarShape(
                *L,
                RectF(slotLeft + fOffset + 0.5f, y(v) + 0.5f, fWidth - 1.0f, k * static_cast<float>(v - dMin) - 1.0f),
                fInset, e, e.rcHit);
            e.rcHoverFrame = CGraphLayoutParams::Inflate(e.rcOuter, L->m_fHoverMargin);
        }
    }
    if (bSessions) {
        // The entry is looked up by value index, not by element index, so it still belongs to the
        // drawn value when points are skipped.
        for (int i = 0; i < m_nDrawnPoints; ++i) {
            GraphPointElement& e = m_elements[static_cast<size_t>(i)];
            e.pEntry = pModule->GetNotifyEntry(nFirst + i * m_nPointStep);
            e.bNoEntry = e.pEntry == nullptr;
        }
    }
}

// Replaces the thinned polyline by at most two points per pixel column, the lowest and the highest
// value there, so that no peak is lost. At a pitch of 0.25 about four values share a column. The
// elements stay as they are, and hover and hit tests go on using the thinned points.
void CMGraphChart::BuildEnvelope(float x0, float pitch, double dMin, float k)
{
    const CGraphLayoutParams* L = m_pLayout;
    const CMODoubleArray& values = m_pSeries->GetModule()->GetValues();
    const int nValues = static_cast<int>(values.GetSize());
    const int nFirst = m_pXAxis->m_nFirstVisible;
    const int nLast = std::min(m_pXAxis->m_nLastVisible, nValues - 1);
    auto y = [&](double v) { return L->m_fPlotBottom - k * static_cast<float>(v - dMin); };
    std::vector<PointF> line;
    if (m_bPolylineStartsBefore)
        line.push_back(m_polyline.front());
    int nColumn = -1;
    int nLow = -1, nHigh = -1;
    auto flush = [&]() {
        if (nColumn < 0)
            return;
        // The pixel's centre. Both points of a column get the very same X, by which DrawEnvelope
        // recognises them as one column.
        const float cx = L->m_rcPlot.X + static_cast<float>(nColumn) + 0.5f;
        // In the order they came, so the stroke joins its neighbours.
        const int a = std::min(nLow, nHigh);
        const int b = std::max(nLow, nHigh);
        line.emplace_back(cx, y(values[a]));
        if (b != a)
            line.emplace_back(cx, y(values[b]));
    };
    const float left = L->m_rcPlot.X;
    auto columnOf = [&](int index) {
        const float x = x0 + pitch + static_cast<float>(index - nFirst) * pitch;
        return static_cast<int>(std::floor(x - left));
    };
    // A column's values are a run of indices (the column never falls as the
    // index grows): its end is found from the pitch and checked against the
    // same sums, so a whole hour takes one pass over its values and one
    // column sum per column, not per value.
    const double* v = values.GetData();
    for (int index = nFirst; index <= nLast;) {
        nColumn = columnOf(index);
        // Estimates how many values are left in the column. At a pitch of 0.25 the first value
        // lies 0.125 into column 0, so (1 - 0.125) / 0.25 gives 3.5.
        const float fSpan = (static_cast<float>(nColumn + 1) - (x0 + pitch - left)) / pitch -
                            static_cast<float>(index - nFirst);
        const float fLeft = static_cast<float>(nLast + 1 - index);
        // The lower bound of 1 guarantees progress, the upper one keeps the run within the window.
        // The 3.5 becomes 3 here; index 3 lies at 0.875, still in column 0, so the second loop
        // below moves the end to 4.
        int end = index + std::max(1, static_cast<int>(std::clamp(fSpan, 1.0f, fLeft)));
        while (end > index + 1 && columnOf(end - 1) != nColumn)
            --end;
        while (end <= nLast && columnOf(end) == nColumn)
            ++end;
        nLow = nHigh = index;
        double dLow = v[index], dHigh = v[index];
        for (int i = index + 1; i < end; ++i) {
            const double d = v[i];
            // Strict comparisons keep the first of equal values, so a flat column has the same
            // index for low and high and yields a single point.
            if (d < dLow) {
                dLow = d;
                nLow = i;
            }
            if (d > dHigh) {
                dHigh = d;
                nHigh = i;
            }
        }
        flush();
        index = end;
    }
    // The same condition under which Layout appended the value after the window, so the old
    // polyline's last point is that neighbour. It has to be read before the swap.
    if (m_pXAxis->m_nLastVisible + 1 < nValues)
        line.push_back(m_polyline.back());
    m_polyline.swap(line);
    m_bEnvelope = true;
}

// Builds the outer and inner paths and the hit rectangle of one bar. The hit rectangle is in
// window coordinates, hence the fitted offsets.
void CMGraphChart::BuildBarShape(const CGraphLayoutParams& L, const RectF& outer, float fInset, GraphBarShape& bar,
                                 RECT& hit)
{
    bar.rcOuter = outer;
    bar.pOuterPath = std::make_shared<GraphicsPath>();
    L.BuildBarPath(*bar.pOuterPath, bar.rcOuter);
    bar.rcInner = CGraphLayoutParams::Inflate(outer, -fInset);
    bar.pInnerPath = std::make_shared<GraphicsPath>();
    L.BuildBarPath(*bar.pInnerPath, bar.rcInner);
    // Grown only after the paths are built. The rectangles also span the gradient brushes in
    // DrawBar, and a GDI+ gradient repeats outside its rectangle, so a path reaching its very edge
    // could show a stripe of the opposite colour.
    for (RectF* r : {&bar.rcOuter, &bar.rcInner}) {
        r->X -= 1.0f;
        r->Y -= 1.0f;
        r->Width += 2.0f;
        r->Height += 2.0f;
    }
    hit.left = static_cast<LONG>(std::floor(bar.rcOuter.X + L.m_fOffsetX));
    hit.top = static_cast<LONG>(std::floor(bar.rcOuter.Y + L.m_fOffsetY));
    // The width is rounded up from the floored left edge: a bar at 10.3 with a width of 5.4 covers
    // 10 to 16.
    hit.right = hit.left + static_cast<LONG>(std::ceil(bar.rcOuter.Width));
    hit.bottom = hit.top + static_cast<LONG>(std::ceil(bar.rcOuter.Height));
}

// The outer shape runs from a at the top to b at the bottom and the inner one the other way round,
// which gives the bar its rim. The order matters: the inner fill has to cover the part of the
// outline that reaches into it.
void CMGraphChart::DrawBar(Graphics* g, const CGraphLayoutParams& L, const GraphicsPath& outer, const RectF& rcOuter,
                           const GraphicsPath& inner, const RectF& rcInner, ARGB a, ARGB b)
{
    if (a == b) {
        SolidBrush brush{Color(a)};
        g->FillPath(&brush, &outer);
    } else {
        LinearGradientBrush brush(rcOuter, Color(a), Color(b), LinearGradientModeVertical);
        g->FillPath(&brush, &outer);
    }
    // A bar raised to one pixel keeps its colour: the outline would cover it.
    RectF bounds;
    outer.GetBounds(&bounds);
    if (bounds.Height > 1.0f) {
        Pen outline(Color(L.m_style.outlineColor), 1.0f);
        g->DrawPath(&outline, &outer);
    }
    if (a == b) {
        SolidBrush brush{Color(a)};
        g->FillPath(&brush, &inner);
    } else {
        LinearGradientBrush brush(rcInner, Color(b), Color(a), LinearGradientModeVertical);
        g->FillPath(&brush, &inner);
    }
}

void CMGraphChart::DrawPolyline(Graphics* g, Pen& pen, const std::vector<PointF>& points)
{
    // In pieces of a few hundred points: a line that follows every pixel
    // column folds over itself, and the stroker's work grows faster than its
    // length. Round ends join the pieces as the round joins join the rest.
    constexpr size_t kPiece = 512;
    if (points.size() <= kPiece) {
        g->DrawLines(&pen, points.data(), static_cast<INT>(points.size()));
        return;
    }
    pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    // Neighbouring pieces share a point, or the line would have gaps: 1000 points are drawn as 0
    // to 511 and 511 to 999. The loop's condition keeps a lone last point from becoming a piece.
    for (size_t i = 0; i + 1 < points.size(); i += kPiece - 1) {
        const size_t n = std::min(kPiece, points.size() - i);
        g->DrawLines(&pen, points.data() + i, static_cast<INT>(n));
    }
    // The pen may be the layout's halo pen, which others use too, so the round ends are not left
    // on it.
    pen.SetLineCap(LineCapFlat, LineCapFlat, DashCapFlat);
}

void CMGraphChart::DrawEnvelope(Graphics* g, Pen& pen, const std::vector<PointF>& points)
{
    // Thousands of near-vertical segments cost the stroker many times what
    // as many boxes cost the filler, and look the same without smoothing;
    // as rectangles of one colour they go to the pixels without a sweep.
    Color colour;
    // A pen that can't name a single colour has no matching solid brush, so its line is stroked.
    if (pen.GetColor(&colour) != Ok) {
        DrawPolyline(g, pen, points);
        return;
    }
    const float half = pen.GetWidth() / 2.0f;
    const size_t n = points.size();
    std::vector<RectF> boxes;
    boxes.reserve(n);
    std::vector<PointF> steps;
    // Columns up to one pixel apart count as neighbours and meet directly; wider gaps are bridged
    // by stroked lines.
    auto joins = [&](size_t a, size_t b) { return std::fabs(points[b].X - points[a].X) <= 1.0f; };
    for (size_t i = 0; i < n;) {
        size_t j = i;
        float low = points[i].Y, high = points[i].Y;
        // Collects the points of one column. The exact comparison works because BuildEnvelope
        // gives them an identical X.
        while (j + 1 < n && points[j + 1].X == points[i].X) {
            ++j;
            low = std::min(low, points[j].Y);
            high = std::max(high, points[j].Y);
        }
        // Neighbouring boxes meet halfway: if one column ends at 20 and the next starts at 30,
        // both reach to 25 and no gap shows. The next column's box is extended in the same way
        // below.
        if (i > 0 && joins(i - 1, i)) {
            const float mid = (points[i - 1].Y + points[i].Y) / 2.0f;
            low = std::min(low, mid);
            high = std::max(high, mid);
        }
        if (j + 1 < n) {
            if (joins(j, j + 1)) {
                const float mid = (points[j].Y + points[j + 1].Y) / 2.0f;
                low = std::min(low, mid);
                high = std::max(high, mid);
            } else {
                // This happens at the value after the window, which stands a whole slot, about 4
                // pixels or more, from the last drawn point.
                steps.push_back(points[j]);
                steps.push_back(points[j + 1]);
            }
        }
        // A stroke is as thick across as the pen is wide: a flat run gains half
        // the width above and below, a steep one (almost) nothing at its ends.
        const float rise = high - low;
        // For a pen 2 wide a flat run gains 1 above and below, while a rise of 10 gains only 1 /
        // sqrt(101), about 0.1.
        const float ends = half / std::sqrt(1.0f + rise * rise);
        boxes.emplace_back(points[i].X - half, low - ends, 2.0f * half, rise + 2.0f * ends);
        i = j + 1;
    }
    SolidBrush brush(colour);
    if (!boxes.empty())
        g->FillRectangles(&brush, boxes.data(), static_cast<INT>(boxes.size()));
    for (size_t s = 0; s + 1 < steps.size(); s += 2)
        g->DrawLine(&pen, steps[s], steps[s + 1]);
}

// Null or the chart's own series draws the points; another series draws only this chart's axis and
// zone bar. Within the points the order is drop lines, outer markers, halo, line, inner markers,
// each lying over the one before.
void CMGraphChart::DrawFor(Graphics* g, const CMGraphSeriesSource* pSeries)
{
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr)
        return;
    if (pSeries == nullptr || pSeries == m_pSeries) {
        // The clip applies to the points only. It is undone below, because the axis and the zone
        // bar lie outside the plot.
        const GraphicsState state = g->Save();
        g->IntersectClip(m_rcClip);
        const GraphStyleSwitches& st = L->m_style;
        // Goes from element to value index to zone. A value without a zone, or with one beyond the
        // colour list, gives null, and the caller uses its unzoned colour.
        auto zoneOf = [this](size_t i) {
            const int index = m_pXAxis->m_nFirstVisible + static_cast<int>(i) * m_nPointStep;
            const int zone = m_pSeries->GetZoneIndex(index);
            return zone >= 0 && zone < static_cast<int>(m_zoneColours.size())
                       ? &m_zoneColours[static_cast<size_t>(zone)]
                       : nullptr;
        };
        if (IsLineMode()) {
            // The markers of a colour in one path: one fill for all of them.
            const bool bMarkers = L->m_bMarkersShown && !IsPersonMode();
            GraphicsPath outerMarkers(FillModeWinding);
            for (size_t i = 0; i < m_elements.size(); ++i) {
                const GraphPointElement& e = m_elements[i];
                if (bMarkers && e.bInRange)
                    outerMarkers.AddEllipse(e.rcMarker.X, e.rcMarker.Y, e.rcMarker.Width, e.rcMarker.Height);
                if (st.nDropLinesShown != 0) {
                    const GraphZoneColours* pZone = st.nZoneColoredDropLines != 0 ? zoneOf(i) : nullptr;
                    Pen* pPen = L->m_pDropLinePen.get();
                    if (pZone != nullptr) {
                        // One pen serves all zones, so it has to be recoloured right before each
                        // line.
                        L->m_pZoneDropLinePen->SetColor(Color(pZone->line));
                        pPen = L->m_pZoneDropLinePen.get();
                    }
                    g->DrawLine(pPen, e.ptAt.X, e.ptAt.Y, e.ptAt.X, L->m_fPlotAreaBottom);
                }
            }
            if (bMarkers)
                g->FillPath(L->m_pMarkerBrush.get(), &outerMarkers);
            if (m_polyline.size() >= 2) {
                // The line of a dense window runs on the pixel columns' centres:
                // smoothing would only blur it, and costs the most there.
                const SmoothingMode mode = g->GetSmoothingMode();
                // The halo pen belongs to the layout, so its join is put back afterwards, like the
                // smoothing mode.
                const LineJoin haloJoin = L->m_pHaloPen->GetLineJoin();
                const LineJoin lineJoin = m_pLinePen->GetLineJoin();
                if (m_bEnvelope) {
                    g->SetSmoothingMode(SmoothingModeNone);
                    L->m_pHaloPen->SetLineJoin(LineJoinBevel);
                    m_pLinePen->SetLineJoin(LineJoinBevel);
                }
                // The whole halo goes before the line; piece by piece, a later halo would cover
                // the line already drawn.
                if (m_bEnvelope) {
                    DrawEnvelope(g, *L->m_pHaloPen, m_polyline);
                    DrawEnvelope(g, *m_pLinePen, m_polyline);
                } else {
                    DrawPolyline(g, *L->m_pHaloPen, m_polyline);
                    DrawPolyline(g, *m_pLinePen, m_polyline);
                }
                g->SetSmoothingMode(mode);
                L->m_pHaloPen->SetLineJoin(haloJoin);
                m_pLinePen->SetLineJoin(lineJoin);
            }
            if (bMarkers) {
                // One path per zone colour, and one for the markers of no zone.
                std::vector<std::unique_ptr<GraphicsPath>> byZone(m_zoneColours.size() + 1);
                for (size_t i = 0; i < m_elements.size(); ++i) {
                    const GraphZoneColours* pZone = st.nZoneColoredMarkers != 0 ? zoneOf(i) : nullptr;
                    // Slot 0 holds the markers of no zone and zone z has slot z + 1, hence the k -
                    // 1 when the colour is looked up below.
                    const size_t k = pZone != nullptr ? static_cast<size_t>(pZone - m_zoneColours.data()) + 1 : 0;
                    if (!byZone[k])
                        byZone[k] = std::make_unique<GraphicsPath>(FillModeWinding);
                    const RectF& r = m_elements[i].rcInnerMarker;
                    byZone[k]->AddEllipse(r.X, r.Y, r.Width, r.Height);
                }
                for (size_t k = 0; k < byZone.size(); ++k) {
                    if (!byZone[k])
                        continue;
                    if (k == 0) {
                        g->FillPath(L->m_pInnerMarkerBrush.get(), byZone[k].get());
                    } else {
                        L->m_pZoneInnerMarkerBrush->SetColor(Color(m_zoneColours[k - 1].line));
                        g->FillPath(L->m_pZoneInnerMarkerBrush.get(), byZone[k].get());
                    }
                }
            }
        } else {
            for (size_t i = 0; i < m_elements.size(); ++i) {
                const GraphPointElement& e = m_elements[i];
                ARGB a = m_barColour;
                ARGB b = m_barDarkColour;
                if (const GraphZoneColours* pZone = st.nZoneColoredBars != 0 ? zoneOf(i) : nullptr) {
                    a = pZone->line;
                    b = pZone->dark;
                }
                DrawBar(g, *L, *e.pOuterPath, e.rcOuter, *e.pInnerPath, e.rcInner, a, b);
            }
        }
        g->Restore(state);
    }
    // In person mode the scale belongs to another axis, so this chart's own axis and zone bar
    // would show the wrong range.
    if (IsPersonMode())
        return;
    if (L->m_style.nYAxesShown == 1)
        m_yAxis.Draw(g);
    if (L->m_style.nZoneBarShown == 1 && m_bZoneBarLaidOut)
        m_zoneBar.Draw(g, m_rcZoneBar.X, m_rcZoneBar.Y);
}

void CMGraphChart::Draw(Graphics* g)
{
    DrawFor(g, nullptr);
}

// Finds the element that stands for the hovered value. With the first visible at 100 and a step of
// 3, value 107 gives 7 / 3 = 2, the element covering 106 to 108. Null when the value has scrolled
// out on either side, so the hover can stay set while the view moves.
const GraphPointElement* CMGraphChart::HoveredElement() const
{
    if (m_nHoveredPoint < 0 || m_pXAxis == nullptr)
        return nullptr;
    const int offset = m_nHoveredPoint - m_pXAxis->m_nFirstVisible;
    if (offset < 0)
        return nullptr;
    const int i = offset / m_nPointStep;
    if (i >= m_nDrawnPoints || i >= static_cast<int>(m_elements.size()))
        return nullptr;
    return &m_elements[static_cast<size_t>(i)];
}

GraphPointElement* CMGraphChart::HoveredElement()
{
    return const_cast<GraphPointElement*>(static_cast<const CMGraphChart*>(this)->HoveredElement());
}

void CMGraphChart::DrawHoverFrame(Graphics* g) const
{
    const CGraphLayoutParams* L = m_pLayout;
    const GraphPointElement* pElement = HoveredElement();
    if (L == nullptr || L->m_style.nHoverFramesShown == 0 || pElement == nullptr)
        return;
    // A value on the scale gets its whole frame, even past the plot's edge. A bar off the scale
    // still has a frame, clipped to the plot; a line point off the scale has none, because Layout
    // never set its rectangle.
    if (pElement->bInRange) {
        g->DrawRectangle(L->m_pHoverPen.get(), pElement->rcHoverFrame);
    } else if (!IsLineMode()) {
        const GraphicsState state = g->Save();
        g->IntersectClip(m_rcClip);
        g->DrawRectangle(L->m_pHoverPen.get(), pElement->rcHoverFrame);
        g->Restore(state);
    }
}

// Relies on an existing series, without which Layout creates no elements. In theme 4 the text has
// three lines, and the date and time lines stay empty when the entry is not a session, as after a
// LayoutPoints pass.
void CMGraphChart::BuildTooltip(GraphPointElement& e)
{
    const CGraphLayoutParams* L = m_pLayout;
    CString value;
    value.Format(m_pSeries->GetValueFormat(), e.dValue);
    e.strTooltip = value;
    if (L->GetThemeId() == 4) {
        CString strDate, strTime;
        if (const auto* pSession = dynamic_cast<const CMOSession*>(e.pEntry)) {
            strDate = pSession->m_StartDate.Format(VAR_DATEVALUEONLY);
            strTime = pSession->m_StartDate.Format(VAR_TIMEVALUEONLY);
        }
        e.strTooltip.Format("%s\n%s\n%s", value.GetString(), strDate.GetString(), strTime.GetString());
    }
    // The box is sized from the measured text, so the text has to be final before this line.
    e.tooltipTextSize = MeasureText(L->GetMeasure(), e.strTooltip, *L->m_pTooltipFont);
    e.rcTooltip = L->PlaceTooltipBox(e.tooltipTextSize, e.rcHoverFrame.X, e.rcHoverFrame.Width, e.rcHoverFrame.Y);
    e.tooltipTextAt = PointF(e.rcTooltip.X + L->m_fTooltipPadding, e.rcTooltip.Y + L->m_fTooltipPadding);
    e.bTooltipBuilt = true;
}

void CMGraphChart::DrawTooltip(Graphics* g)
{
    const CGraphLayoutParams* L = m_pLayout;
    GraphPointElement* pElement = HoveredElement();
    if (L == nullptr || L->m_style.nTooltipsShown == 0 || !L->m_bPlotHasHeight || pElement == nullptr ||
        !pElement->bInRange)
        return;
    GraphPointElement& e = *pElement;
    // Built on the first draw and kept in the element, so repeated drawing doesn't measure again;
    // the next layout pass discards it with the element.
    if (!e.bTooltipBuilt)
        BuildTooltip(e);
    L->DrawTooltipBox(g, e.rcTooltip, e.strTooltip, e.tooltipTextSize, L->m_pTooltipTextBrush.get(),
                      L->m_pTooltipShadowBrush.get());
}

void CMGraphChart::DrawZoneBackground(Graphics* g) const
{
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || m_pSeries == nullptr)
        return;
    // A negative zone means there is none, and neither background nor frame is tinted.
    const int zone = m_pSeries->GetCurrentZone();
    if (zone < 0 || zone >= static_cast<int>(m_zoneColours.size()))
        return;
    const ARGB fill = m_zoneColours[static_cast<size_t>(zone)].fill;
    if (L->m_style.nZoneBackgroundShown != 0) {
        CColorGradient gradient;
        gradient.SetType(CColorGradient::typeVertical);
        const bool bFirst = L->m_style.nZoneBackgroundDirection == 1;
        // Fades between the zone's tint and full transparency; direction 1 has the tint at the
        // first stop, any other value at the last.
        gradient.AddStopArgb(0.0f, bFirst ? fill : 0u);
        gradient.AddStopArgb(1.0f, bFirst ? 0u : fill);
        FillRoundRectInterior(g, L->m_rcBackground, L->m_fBorderWidth, L->m_fCornerRadius, gradient);
    }
    if (L->m_style.nZoneFrameShown != 0) {
        CColorGradient gradient;
        gradient.SetType(CColorGradient::typeSolid);
        gradient.AddStopArgb(0.0f, fill);
        gradient.AddStopArgb(1.0f, fill);
        FillRoundFrame(g, L->m_rcBackground, L->m_fBorderWidth, L->m_fCornerRadius, gradient);
    }
}

// Returns the value index of the element hit, not its position: element 2 at a step of 3 from 100
// gives 106, which HoveredElement turns back into 2. Where hit rectangles overlap, the leftmost
// element wins; -1 means no hit.
int CMGraphChart::HitTest(const POINT& point) const
{
    if (m_pXAxis == nullptr)
        return -1;
    for (int i = 0; i < m_nDrawnPoints && i < static_cast<int>(m_elements.size()); ++i) {
        const GraphPointElement& e = m_elements[static_cast<size_t>(i)];
        if (Contains(e.rcHit, point))
            return i * m_nPointStep + m_pXAxis->m_nFirstVisible;
    }
    return -1;
}

// Forgets the data but keeps the links, the colours and the pen from Attach, so a new layout pass
// can follow without attaching again.
void CMGraphChart::Reset()
{
    m_nHoveredPoint = -1;
    m_nDrawnPoints = 0;
    m_elements.clear();
    m_polyline.clear();
    m_yAxis.m_dDataMin = m_yAxis.m_dDataMax = 0.0;
    m_yAxis.m_dManualMin = m_yAxis.m_dManualMax = 0.0;
    m_yAxis.ClearLabels();
    m_yAxis.m_fWidestLabel = -1.0f;
    // Comes after the limits are cleared, because the scale passed to the bar is read from the
    // axis; the -1 takes the highlight off.
    m_zoneBar.SetRangeAndHighlight(-1, static_cast<float>(m_yAxis.GetScaleMin()),
                                   static_cast<float>(m_yAxis.GetScaleMax()));
}

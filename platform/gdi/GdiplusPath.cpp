/*
 * Builds, edits and queries vector paths held in two parallel arrays, m_points and m_types, which
 * must keep equal lengths and begin with a start point. Most additions turn their input into REAL
 * points and end in Continue, which extends the open figure, or in AddClosedFigure, which appends
 * a finished one; AddPath also splices arrays directly. m_newFigure tells whether the next open
 * addition begins a figure of its own. Arcs and splines are stored as cubic Beziers. Bounds, hit
 * tests and flattening replay the path through detail::AppendPath into a scratch cairo context
 * kept per thread.
 */
#include "platform/gdi/GdiplusPath.h"

#include "platform/gdi/GdiplusDetail.h"
#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusPen.h"

#include <cmath>
#include <numbers>

namespace Gdiplus {

namespace {

// The first three are kinds, compared after masking with PathPointTypePathTypeMask; kClose is a
// flag that may be set on top of a kind, on the last point of a figure.
constexpr BYTE kStart = PathPointTypeStart;
constexpr BYTE kLine = PathPointTypeLine;
constexpr BYTE kBezier = PathPointTypeBezier;
constexpr BYTE kClose = PathPointTypeCloseSubpath;

PointF ToF(const Point& p)
{
    return PointF(static_cast<REAL>(p.X), static_cast<REAL>(p.Y));
}

std::vector<PointF> ToF(const Point* pts, INT count)
{
    std::vector<PointF> out;
    // A negative count reserves nothing and yields an empty vector, so callers may convert first
    // and let the REAL overload reject the count.
    out.reserve(count > 0 ? count : 0);
    for (INT i = 0; i < count; ++i)
        out.push_back(ToF(pts[i]));
    return out;
}

// Rounds halves up, so -0.5 becomes 0 and 0.5 becomes 1.
INT Round(REAL v)
{
    return static_cast<INT>(std::floor(v + 0.5f));
}

// Hit tests and extents need a context but no pixels.
cairo_t* ScratchContext()
{
    // One context per thread, made at the first call and destroyed when the thread ends, so
    // threads do not share cairo state. Only the path and the matrix are reset below: line width,
    // tolerance and fill rule persist from one use to the next, and a user that depends on one
    // must set it. The next call also discards the path of the previous one.
    static thread_local struct Scratch {
        // The surface must be declared before cr, whose initializer uses it.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* cr = cairo_create(surface);
        ~Scratch()
        {
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
        }
    } scratch;
    cairo_new_path(scratch.cr);
    cairo_identity_matrix(scratch.cr);
    return scratch.cr;
}

// Bezier control points of the cardinal spline through pts; closed wraps
// around. Returns 1 + 3n points.
std::vector<PointF> CardinalBeziers(const std::vector<PointF>& pts, REAL tension, bool closed)
{
    const size_t n = pts.size();
    const REAL k = tension / 3;
    // Neighbours outside the list wrap around on a closed curve and repeat the end point on an
    // open one. With n = 4, index -1 gives (-1 + 4) % 4 = 3 when closed and 0 when open. An empty
    // pts would divide by zero or give an invalid range, so callers check the count first.
    auto at = [&](long i) -> const PointF& {
        if (closed)
            return pts[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
        return pts[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
    };
    std::vector<PointF> out;
    out.push_back(pts[0]);
    // A closed curve has one segment more, from the last point back to the first, so its final
    // output point equals pts[0].
    const long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segments; ++i) {
        const PointF& p0 = at(i - 1);
        const PointF& p1 = at(i);
        const PointF& p2 = at(i + 1);
        const PointF& p3 = at(i + 2);
        // The tangent at a point follows the line between its two neighbours. For (0, 0), (30, 0),
        // (60, 0) with tension 0.5, k is 1/6 and the first segment gets control points at x = 0 +
        // 30 / 6 = 5 and x = 30 - 60 / 6 = 20. Tension 0 puts the control points on the end
        // points, which gives straight lines.
        out.emplace_back(p1.X + k * (p2.X - p0.X), p1.Y + k * (p2.Y - p0.Y));
        out.emplace_back(p2.X - k * (p3.X - p1.X), p2.Y - k * (p3.Y - p1.Y));
        out.push_back(p2);
    }
    return out;
}

}  // namespace

GraphicsPath::GraphicsPath(FillMode fillMode) : m_fillMode(fillMode)
{
    // An unknown mode leaves a usable empty path with the alternate mode, and the failure shows
    // through GetLastStatus.
    if (fillMode != FillModeAlternate && fillMode != FillModeWinding) {
        m_fillMode = FillModeAlternate;
        m_lastStatus = InvalidParameter;
    }
}

GraphicsPath::GraphicsPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode)
    : GraphicsPath(fillMode)
{
    if (count < 0 || (count > 0 && (!points || !types))) {
        m_lastStatus = InvalidParameter;
        return;
    }
    m_points.assign(points, points + count);
    m_types.assign(types, types + count);
    // The first point is forced to be a start, as the other methods rely on it, while its flags
    // are kept. The remaining types are taken as given.
    if (count > 0)
        m_types[0] = static_cast<BYTE>((m_types[0] & ~PathPointTypePathTypeMask) | kStart);
    // A path that ends in a closed figure, or has no points, makes the next addition begin a new
    // figure; otherwise the last figure stays open for more.
    m_newFigure = count == 0 || (m_types.back() & kClose);
}

GraphicsPath::GraphicsPath(const Point* points, const BYTE* types, INT count, FillMode fillMode)
    : GraphicsPath(fillMode)
{
    if (count < 0 || (count > 0 && (!points || !types))) {
        m_lastStatus = InvalidParameter;
        return;
    }
    // The assignment below replaces the whole object, status included. Nothing is lost, because
    // the REAL constructor checks the same fillMode again.
    const std::vector<PointF> pts = ToF(points, count);
    *this = GraphicsPath(pts.data(), types, count, fillMode);
}

GraphicsPath* GraphicsPath::Clone() const
{
    return new GraphicsPath(*this);
}

// Records failures only, so an error stays until GetLastStatus reads it even when later calls
// succeed.
Status GraphicsPath::SetStatus(Status status) const
{
    if (status != Ok)
        m_lastStatus = status;
    return status;
}

Status GraphicsPath::GetLastStatus() const
{
    const Status status = m_lastStatus;
    m_lastStatus = Ok;
    return status;
}

// The fill mode goes back to alternate too, whatever the constructor was given; a pending status
// is kept.
Status GraphicsPath::Reset()
{
    m_points.clear();
    m_types.clear();
    m_newFigure = true;
    m_fillMode = FillModeAlternate;
    return Ok;
}

FillMode GraphicsPath::GetFillMode() const
{
    return m_fillMode;
}

Status GraphicsPath::SetFillMode(FillMode fillMode)
{
    if (fillMode != FillModeAlternate && fillMode != FillModeWinding)
        return SetStatus(InvalidParameter);
    m_fillMode = fillMode;
    return Ok;
}

Status GraphicsPath::StartFigure()
{
    m_newFigure = true;
    return Ok;
}

// Closing adds no point: the flag on the last point stands for the edge back to the figure's
// start. A repeated call changes nothing, and an empty path is accepted.
Status GraphicsPath::CloseFigure()
{
    if (!m_types.empty())
        m_types.back() |= kClose;
    m_newFigure = true;
    return Ok;
}

Status GraphicsPath::CloseAllFigures()
{
    // Each start point marks the point before it as the end of a figure; CloseFigure handles the
    // last figure, which no start follows. For start, line, line, start, line the loop closes
    // index 2 and CloseFigure closes index 4.
    for (size_t i = 1; i < m_types.size(); ++i)
        if ((m_types[i] & PathPointTypePathTypeMask) == kStart)
            m_types[i - 1] |= kClose;
    return CloseFigure();
}

// Appends an open run of points. In a new figure the first point becomes the start; in an open
// figure it is dropped if it equals the current end, and is otherwise reached by a line. The
// incoming types[0] is therefore never used. Adding (0,0)-(10,0) and then (10,0)-(10,10) stores
// three points: start, line, line.
void GraphicsPath::Continue(const PointF* pts, const BYTE* types, size_t count)
{
    if (count == 0)
        return;
    size_t first = 0;
    if (m_newFigure || m_points.empty()) {
        m_points.push_back(pts[0]);
        m_types.push_back(kStart);
        m_newFigure = false;
        first = 1;
    } else if (m_points.back().Equals(pts[0])) {
        first = 1;
    }
    for (size_t i = first; i < count; ++i) {
        m_points.push_back(pts[i]);
        // The first point of an addition joins the figure by a line.
        m_types.push_back(i == 0 ? kLine : types[i]);
    }
}

// Appends a complete figure without touching one that was open, which simply ends unclosed. The
// two vectors must have the same length; types[0] is replaced by a start, and the next addition
// begins afresh.
void GraphicsPath::AddClosedFigure(const std::vector<PointF>& pts, const std::vector<BYTE>& types)
{
    if (pts.empty())
        return;
    m_points.insert(m_points.end(), pts.begin(), pts.end());
    m_types.push_back(kStart);
    m_types.insert(m_types.end(), types.begin() + 1, types.end());
    m_types.back() |= kClose;
    m_newFigure = true;
}

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2)
{
    const PointF pts[2] = {PointF(x1, y1), PointF(x2, y2)};
    return AddLines(pts, 2);
}

Status GraphicsPath::AddLine(const PointF& pt1, const PointF& pt2)
{
    return AddLine(pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status GraphicsPath::AddLine(INT x1, INT y1, INT x2, INT y2)
{
    return AddLine(static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2), static_cast<REAL>(y2));
}

Status GraphicsPath::AddLine(const Point& pt1, const Point& pt2)
{
    return AddLine(pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status GraphicsPath::AddLines(const PointF* points, INT count)
{
    if (!points || count <= 0)
        return SetStatus(InvalidParameter);
    // The first entry is a line as well, since Continue decides what the first point becomes.
    const std::vector<BYTE> types(static_cast<size_t>(count), kLine);
    Continue(points, types.data(), static_cast<size_t>(count));
    return Ok;
}

Status GraphicsPath::AddLines(const Point* points, INT count)
{
    if (!points || count <= 0)
        return SetStatus(InvalidParameter);
    const std::vector<PointF> pts = ToF(points, count);
    return AddLines(pts.data(), count);
}

// Appends 1 + 3 * segments points for an arc of the ellipse inside the rectangle. Angles are in
// degrees and grow from the positive x axis towards positive y, which is clockwise on a y-down
// screen. Width and height must be positive; the callers check that.
void GraphicsPath::ArcBeziers(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle,
                              std::vector<PointF>& pts, std::vector<BYTE>& types) const
{
    const double a = width / 2.0;
    const double b = height / 2.0;
    const double cx = x + a;
    const double cy = y + b;
    // A sweep beyond a full turn in either direction is cut to one turn, so an arc never overlaps
    // itself.
    const double sweep = std::clamp(static_cast<double>(sweepAngle), -360.0, 360.0);
    const double deg = std::numbers::pi / 180.0;

    // The direction angle theta meets the ellipse at parameter t with
    // tan t = (a / b) tan theta, in the same quadrant.
    auto parameter = [&](double thetaDeg) {
        // On a 200 x 100 ellipse, 45 degrees gives t = atan(100 / 50), about 63.4 degrees, and the
        // point there lies (44.7, 44.7) from the centre, truly in the 45 degree direction.
        const double theta = thetaDeg * deg;
        double t = std::atan2(a * std::sin(theta), b * std::cos(theta));
        // atan2 answers within half a turn of zero, so whole turns are added to bring t back next
        // to theta: 270 degrees comes out as -90 and is lifted to 270. Without this the difference
        // tEnd - tStart could have the wrong size or sign.
        t += 2 * std::numbers::pi * std::round((theta - t) / (2 * std::numbers::pi));
        return t;
    };
    auto onEllipse = [&](double t) {
        return PointF(static_cast<REAL>(cx + a * std::cos(t)), static_cast<REAL>(cy + b * std::sin(t)));
    };

    // Split by parameter into pieces of at most a quarter turn.
    const double tStart = parameter(startAngle);
    // A full turn is added directly in the parameter, so it stays a whole turn and does not depend
    // on how a second atan2 call rounds.
    const double tEnd = std::fabs(sweep) == 360.0 ? tStart + sweep * deg : parameter(startAngle + sweep);
    // The small subtraction keeps rounding noise from adding a piece: a quarter turn computed as
    // 1.0000000001 still gives one. The minimum of one means that a zero sweep still yields a
    // degenerate curve at the start point.
    const int segments =
        std::max(1, static_cast<int>(std::ceil(std::fabs(tEnd - tStart) / (std::numbers::pi / 2) - 1e-9)));
    double t1 = tStart;
    pts.push_back(onEllipse(t1));
    types.push_back(kStart);
    for (int i = 1; i <= segments; ++i) {
        // Each end is computed from tStart rather than by adding steps, so errors do not build up
        // and the last piece ends at tEnd.
        const double t2 = tStart + (tEnd - tStart) * i / segments;
        // The usual control distance for a cubic that approximates an arc, about 0.5523 for a
        // quarter turn. It takes the sign of the sweep, so a negative sweep needs no separate
        // case.
        const double k = 4.0 / 3.0 * std::tan((t2 - t1) / 4);
        const PointF p0 = onEllipse(t1);
        const PointF p3 = onEllipse(t2);
        pts.emplace_back(static_cast<REAL>(p0.X - k * a * std::sin(t1)), static_cast<REAL>(p0.Y + k * b * std::cos(t1)));
        pts.emplace_back(static_cast<REAL>(p3.X + k * a * std::sin(t2)), static_cast<REAL>(p3.Y - k * b * std::cos(t2)));
        pts.push_back(p3);
        types.insert(types.end(), 3, kBezier);
        t1 = t2;
    }
}

Status GraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    if (width <= 0 || height <= 0)
        return SetStatus(InvalidParameter);
    std::vector<PointF> pts;
    std::vector<BYTE> types;
    ArcBeziers(x, y, width, height, startAngle, sweepAngle, pts, types);
    // The arc joins an open figure by a line to its first point, unless the figure already ends
    // there.
    Continue(pts.data(), types.data(), pts.size());
    return Ok;
}

Status GraphicsPath::AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status GraphicsPath::AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    return AddArc(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height),
                  startAngle, sweepAngle);
}

Status GraphicsPath::AddArc(const Rect& rect, REAL startAngle, REAL sweepAngle)
{
    return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status GraphicsPath::AddBezier(const PointF& pt1, const PointF& pt2, const PointF& pt3, const PointF& pt4)
{
    const PointF pts[4] = {pt1, pt2, pt3, pt4};
    return AddBeziers(pts, 4);
}

Status GraphicsPath::AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4)
{
    return AddBezier(PointF(x1, y1), PointF(x2, y2), PointF(x3, y3), PointF(x4, y4));
}

Status GraphicsPath::AddBezier(const Point& pt1, const Point& pt2, const Point& pt3, const Point& pt4)
{
    return AddBezier(ToF(pt1), ToF(pt2), ToF(pt3), ToF(pt4));
}

Status GraphicsPath::AddBezier(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4)
{
    return AddBezier(Point(x1, y1), Point(x2, y2), Point(x3, y3), Point(x4, y4));
}

Status GraphicsPath::AddBeziers(const PointF* points, INT count)
{
    // A chain is one start point and three points for each curve, so 4, 7 and 10 are valid counts
    // while 5 and 6 are not.
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return SetStatus(InvalidParameter);
    std::vector<BYTE> types(static_cast<size_t>(count), kBezier);
    types[0] = kStart;
    Continue(points, types.data(), static_cast<size_t>(count));
    return Ok;
}

Status GraphicsPath::AddBeziers(const Point* points, INT count)
{
    if (!points)
        return SetStatus(InvalidParameter);
    // The count is left to the REAL overload; a negative one gives an empty vector here and is
    // refused there.
    const std::vector<PointF> pts = ToF(points, count);
    return AddBeziers(pts.data(), count);
}

Status GraphicsPath::AddCurve(const PointF* points, INT count, REAL tension)
{
    if (!points || count < 2)
        return SetStatus(InvalidParameter);
    // n points give 1 + 3 * (n - 1) Bezier points, which always passes the count check in
    // AddBeziers. The curve extends the current figure.
    const std::vector<PointF> bez = CardinalBeziers(std::vector<PointF>(points, points + count), tension, false);
    return AddBeziers(bez.data(), static_cast<INT>(bez.size()));
}

Status GraphicsPath::AddCurve(const Point* points, INT count, REAL tension)
{
    if (!points || count < 2)
        return SetStatus(InvalidParameter);
    const std::vector<PointF> pts = ToF(points, count);
    return AddCurve(pts.data(), count, tension);
}

Status GraphicsPath::AddClosedCurve(const PointF* points, INT count, REAL tension)
{
    if (!points || count < 3)
        return SetStatus(InvalidParameter);
    // Goes to AddClosedFigure instead of AddBeziers, so the curve never joins an open figure.
    // Three points give 1 + 3 * 3 = 10 Bezier points.
    const std::vector<PointF> bez = CardinalBeziers(std::vector<PointF>(points, points + count), tension, true);
    std::vector<BYTE> types(bez.size(), kBezier);
    types[0] = kStart;
    AddClosedFigure(bez, types);
    return Ok;
}

Status GraphicsPath::AddClosedCurve(const Point* points, INT count, REAL tension)
{
    if (!points || count < 3)
        return SetStatus(InvalidParameter);
    const std::vector<PointF> pts = ToF(points, count);
    return AddClosedCurve(pts.data(), count, tension);
}

Status GraphicsPath::AddRectangle(const RectF& rect)
{
    return AddRectangles(&rect, 1);
}

Status GraphicsPath::AddRectangle(const Rect& rect)
{
    const RectF r(rect);
    return AddRectangles(&r, 1);
}

Status GraphicsPath::AddRectangles(const RectF* rects, INT count)
{
    if (!rects || count <= 0)
        return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i) {
        const RectF& r = rects[i];
        // GDI+ skips empty rectangles silently.
        if (r.Width == 0 || r.Height == 0)
            continue;
        // The corners run from top-left through top-right and bottom-right to bottom-left; the
        // close flag supplies the fourth side.
        AddClosedFigure({PointF(r.X, r.Y), PointF(r.X + r.Width, r.Y), PointF(r.X + r.Width, r.Y + r.Height),
                         PointF(r.X, r.Y + r.Height)},
                        {kStart, kLine, kLine, kLine});
    }
    return Ok;
}

Status GraphicsPath::AddRectangles(const Rect* rects, INT count)
{
    if (!rects || count <= 0)
        return SetStatus(InvalidParameter);
    std::vector<RectF> r;
    for (INT i = 0; i < count; ++i)
        r.emplace_back(rects[i]);
    return AddRectangles(r.data(), count);
}

Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height)
{
    if (width <= 0 || height <= 0)
        return SetStatus(InvalidParameter);
    std::vector<PointF> pts;
    std::vector<BYTE> types;
    // The full turn splits into four quarter curves, 13 points in all, beginning at the rightmost
    // point. Rounding can leave the last point slightly off the first, hence the copy below.
    ArcBeziers(x, y, width, height, 0, 360, pts, types);
    // The last point repeats the first; the close flag stands for it.
    pts.back() = pts.front();
    AddClosedFigure(pts, types);
    return Ok;
}

Status GraphicsPath::AddEllipse(const RectF& rect)
{
    return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height);
}

Status GraphicsPath::AddEllipse(INT x, INT y, INT width, INT height)
{
    return AddEllipse(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height));
}

Status GraphicsPath::AddEllipse(const Rect& rect)
{
    return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height);
}

Status GraphicsPath::AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    if (width <= 0 || height <= 0)
        return SetStatus(InvalidParameter);
    std::vector<PointF> pts{PointF(x + width / 2, y + height / 2)};
    std::vector<BYTE> types{kStart};
    std::vector<PointF> arc;
    std::vector<BYTE> arcTypes;
    ArcBeziers(x, y, width, height, startAngle, sweepAngle, arc, arcTypes);
    // The arc arrives with a start type, which would split the pie in two. As a line it becomes
    // the edge from the centre to the arc, and the close flag draws the edge back.
    arcTypes[0] = kLine;
    pts.insert(pts.end(), arc.begin(), arc.end());
    types.insert(types.end(), arcTypes.begin(), arcTypes.end());
    AddClosedFigure(pts, types);
    return Ok;
}

Status GraphicsPath::AddPie(const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    return AddPie(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status GraphicsPath::AddPie(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    return AddPie(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height),
                  startAngle, sweepAngle);
}

Status GraphicsPath::AddPie(const Rect& rect, REAL startAngle, REAL sweepAngle)
{
    return AddPie(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status GraphicsPath::AddPolygon(const PointF* points, INT count)
{
    if (!points || count < 2)
        return SetStatus(InvalidParameter);
    // Works on a copy, as the closing point may have to go: (0,0), (10,0), (10,10), (0,0) is
    // stored as three points with a close flag. Two points are accepted and left as they are.
    std::vector<PointF> pts(points, points + count);
    // A repeated closing point is the close flag's job.
    if (pts.size() > 2 && pts.back().Equals(pts.front()))
        pts.pop_back();
    std::vector<BYTE> types(pts.size(), kLine);
    types[0] = kStart;
    AddClosedFigure(pts, types);
    return Ok;
}

Status GraphicsPath::AddPolygon(const Point* points, INT count)
{
    if (!points || count < 2)
        return SetStatus(InvalidParameter);
    const std::vector<PointF> pts = ToF(points, count);
    return AddPolygon(pts.data(), count);
}

Status GraphicsPath::AddPath(const GraphicsPath* addingPath, BOOL connect)
{
    if (!addingPath)
        return SetStatus(InvalidParameter);
    const GraphicsPath other(*addingPath);   // may be this
    if (other.m_points.empty())
        return Ok;
    size_t start = 0;
    // Connecting needs an open figure on this side; otherwise the other path is appended with its
    // figures unchanged.
    if (connect && !m_newFigure && !m_points.empty()) {
        // The first figure of the other path continues ours.
        size_t end = 1;
        while (end < other.m_types.size() && (other.m_types[end] & PathPointTypePathTypeMask) != kStart)
            ++end;
        // end is one past the first figure. Continue turns its start into a line, or drops it when
        // it equals our last point.
        Continue(other.m_points.data(), other.m_types.data(), end);
        // The flag is copied separately because Continue may have dropped the point that carried
        // it, as when the first figure is a single point equal to our end.
        if (other.m_types[end - 1] & kClose) {
            m_types.back() |= kClose;
            m_newFigure = true;
        }
        start = end;
    }
    m_points.insert(m_points.end(), other.m_points.begin() + static_cast<long>(start), other.m_points.end());
    m_types.insert(m_types.end(), other.m_types.begin() + static_cast<long>(start), other.m_types.end());
    // The open or finished state comes from the other path only if some of its points were
    // appended here; if the first figure was all there was, the state set above stands.
    if (start < other.m_points.size())
        m_newFigure = other.m_newFigure;
    return Ok;
}

Status GraphicsPath::GetBounds(RectF* bounds, const Matrix* matrix, const Pen* pen) const
{
    if (!bounds)
        return SetStatus(InvalidParameter);
    *bounds = RectF();
    if (m_points.empty())
        return Ok;
    // The transform is applied to a copy, so this path keeps its own coordinates.
    GraphicsPath copy(*this);
    if (matrix)
        copy.Transform(matrix);
    cairo_t* cr = ScratchContext();
    detail::AppendPath(cr, copy);
    double x1, y1, x2, y2;
    // These extents follow the curve itself and not its control points, so a bulging Bezier does
    // not inflate the box.
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    if (x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0) {
        // Cairo gives nothing for a single point; the points say it.
        x1 = x2 = copy.m_points[0].X;
        y1 = y2 = copy.m_points[0].Y;
        for (const PointF& p : copy.m_points) {
            x1 = std::min<double>(x1, p.X);
            y1 = std::min<double>(y1, p.Y);
            x2 = std::max<double>(x2, p.X);
            y2 = std::max<double>(y2, p.Y);
        }
    }
    // The pen adds half its width on each side after the transform, so the matrix does not scale
    // it: a box from 10 to 20 with a pen of width 4 becomes 8 to 22.
    if (pen) {
        const double half = pen->GetWidth() / 2.0;
        x1 -= half;
        y1 -= half;
        x2 += half;
        y2 += half;
    }
    *bounds = RectF(static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2 - x1), static_cast<REAL>(y2 - y1));
    return Ok;
}

Status GraphicsPath::GetBounds(Rect* bounds, const Matrix* matrix, const Pen* pen) const
{
    if (!bounds)
        return SetStatus(InvalidParameter);
    RectF r;
    const Status status = GetBounds(&r, matrix, pen);
    // The box is rounded outwards so that it still covers the path: 1.2 to 3.5 becomes left 1 and
    // width 4 - 1 = 3.
    const INT left = static_cast<INT>(std::floor(r.X));
    const INT top = static_cast<INT>(std::floor(r.Y));
    *bounds = Rect(left, top, static_cast<INT>(std::ceil(r.GetRight())) - left,
                   static_cast<INT>(std::ceil(r.GetBottom())) - top);
    return status;
}

BOOL GraphicsPath::IsVisible(REAL x, REAL y, const Graphics*) const
{
    if (m_points.empty())
        return FALSE;
    cairo_t* cr = ScratchContext();
    detail::AppendPath(cr, *this);
    // Uses the fill rule that AppendPath has just set from the path. Cairo closes open figures for
    // this test and ignores the surface size, so the 1 x 1 scratch surface does not limit the
    // coordinates.
    const bool inside = cairo_in_fill(cr, x, y);
    cairo_new_path(cr);
    return inside ? TRUE : FALSE;
}

BOOL GraphicsPath::IsVisible(const PointF& point, const Graphics* g) const
{
    return IsVisible(point.X, point.Y, g);
}

BOOL GraphicsPath::IsVisible(INT x, INT y, const Graphics* g) const
{
    return IsVisible(static_cast<REAL>(x), static_cast<REAL>(y), g);
}

BOOL GraphicsPath::IsVisible(const Point& point, const Graphics* g) const
{
    return IsVisible(point.X, point.Y, g);
}

BOOL GraphicsPath::IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics*) const
{
    if (!pen) {
        SetStatus(InvalidParameter);
        return FALSE;
    }
    if (m_points.empty())
        return FALSE;
    // Only the pen's width takes part in the test. It is set on the shared context on each call,
    // since ScratchContext does not reset it.
    cairo_t* cr = ScratchContext();
    detail::AppendPath(cr, *this);
    // Thin pens still draw one pixel wide.
    cairo_set_line_width(cr, std::max<double>(pen->GetWidth(), 1.0));
    const bool inside = cairo_in_stroke(cr, x, y);
    cairo_new_path(cr);
    return inside ? TRUE : FALSE;
}

BOOL GraphicsPath::IsOutlineVisible(const PointF& point, const Pen* pen, const Graphics* g) const
{
    return IsOutlineVisible(point.X, point.Y, pen, g);
}

BOOL GraphicsPath::IsOutlineVisible(INT x, INT y, const Pen* pen, const Graphics* g) const
{
    return IsOutlineVisible(static_cast<REAL>(x), static_cast<REAL>(y), pen, g);
}

BOOL GraphicsPath::IsOutlineVisible(const Point& point, const Pen* pen, const Graphics* g) const
{
    return IsOutlineVisible(point.X, point.Y, pen, g);
}

INT GraphicsPath::GetPointCount() const
{
    return static_cast<INT>(m_points.size());
}

Status GraphicsPath::GetPathPoints(PointF* points, INT count) const
{
    // A count of zero is refused even for an empty path. A buffer larger than the path is fine,
    // and the excess elements are left untouched.
    if (!points || count <= 0)
        return SetStatus(InvalidParameter);
    if (count < GetPointCount())
        return SetStatus(InsufficientBuffer);
    std::copy(m_points.begin(), m_points.end(), points);
    return Ok;
}

Status GraphicsPath::GetPathPoints(Point* points, INT count) const
{
    if (!points || count <= 0)
        return SetStatus(InvalidParameter);
    if (count < GetPointCount())
        return SetStatus(InsufficientBuffer);
    for (size_t i = 0; i < m_points.size(); ++i)
        points[i] = Point(Round(m_points[i].X), Round(m_points[i].Y));
    return Ok;
}

Status GraphicsPath::GetPathTypes(BYTE* types, INT count) const
{
    if (!types || count <= 0)
        return SetStatus(InvalidParameter);
    if (count < GetPointCount())
        return SetStatus(InsufficientBuffer);
    // The raw bytes go out with the close flag still on them, so a caller has to mask them to get
    // the kind.
    std::copy(m_types.begin(), m_types.end(), types);
    return Ok;
}

Status GraphicsPath::GetLastPoint(PointF* lastPoint) const
{
    if (!lastPoint || m_points.empty())
        return SetStatus(InvalidParameter);
    *lastPoint = m_points.back();
    return Ok;
}

Status GraphicsPath::Transform(const Matrix* matrix)
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    // TransformPoints rejects a count of zero and would leave an error in the matrix's status, so
    // an empty path skips the call and succeeds.
    if (!m_points.empty())
        matrix->TransformPoints(m_points.data(), GetPointCount());
    return Ok;
}

Status GraphicsPath::Flatten(const Matrix* matrix, REAL flatness)
{
    if (flatness <= 0)
        return SetStatus(InvalidParameter);
    // The transform comes first, so flatness is measured in the transformed coordinates, and it
    // changes this path for good.
    if (matrix)
        Transform(matrix);
    if (m_points.empty())
        return Ok;
    cairo_t* cr = ScratchContext();
    // The tolerance must be in place before the flat copy, which uses it to split the curves. It
    // is set back to cairo's default afterwards because the context is shared and ScratchContext
    // leaves it alone.
    cairo_set_tolerance(cr, flatness);
    detail::AppendPath(cr, *this);
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    cairo_new_path(cr);
    cairo_set_tolerance(cr, 0.1);

    std::vector<PointF> pts;
    std::vector<BYTE> types;
    // Each element is a header followed by its points, and header.length counts the header as
    // well, so it is the step to the next header and data[i + 1] is the first point.
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        const cairo_path_data_t& d = flat->data[i];
        switch (d.header.type) {
        case CAIRO_PATH_MOVE_TO:
            pts.emplace_back(static_cast<REAL>(flat->data[i + 1].point.x), static_cast<REAL>(flat->data[i + 1].point.y));
            types.push_back(kStart);
            break;
        case CAIRO_PATH_LINE_TO:
            pts.emplace_back(static_cast<REAL>(flat->data[i + 1].point.x), static_cast<REAL>(flat->data[i + 1].point.y));
            types.push_back(kLine);
            break;
        case CAIRO_PATH_CLOSE_PATH:
            // Cairo's close is an element of its own without a point, while here it becomes a flag
            // on the point stored last.
            if (!types.empty())
                types.back() |= kClose;
            break;
        case CAIRO_PATH_CURVE_TO:
            break;   // not in a flat path
        }
    }
    cairo_path_destroy(flat);
    // Cairo starts a new figure at the closing point after a close; GDI+
    // does not store that lone move.
    std::vector<PointF> outPts;
    std::vector<BYTE> outTypes;
    for (size_t i = 0; i < pts.size(); ++i) {
        // A start is alone when nothing or another start follows it. It is dropped only right
        // after a closed point, so single-point figures elsewhere survive.
        const bool loneStart = types[i] == kStart && (i + 1 == pts.size() || types[i + 1] == kStart);
        if (loneStart && i > 0 && (types[i - 1] & kClose))
            continue;
        outPts.push_back(pts[i]);
        outTypes.push_back(types[i]);
    }
    m_points = std::move(outPts);
    m_types = std::move(outTypes);
    return Ok;
}

Status GraphicsPath::Reverse()
{
    const size_t n = m_points.size();
    if (n == 0)
        return Ok;
    // Figure by figure: each figure's points run backwards and each segment
    // keeps its kind; the figures come in reverse order, as GDI+ does.
    std::vector<PointF> pts;
    std::vector<BYTE> types;
    size_t end = n;
    while (end > 0) {
        // Walks back from the figure's last point to its start, stopping at index 0 in any case;
        // begin and end then bracket one figure.
        size_t begin = end - 1;
        while (begin > 0 && (m_types[begin] & PathPointTypePathTypeMask) != kStart)
            --begin;
        const bool closed = m_types[end - 1] & kClose;
        for (size_t j = end; j-- > begin;) {
            pts.push_back(m_points[j]);
            // A type describes the segment that leads to its point, so after reversal a point
            // takes the type of the one that used to follow it. Points 0 to 4 typed start, bezier,
            // bezier, bezier, line come out as 4 start, 3 line, and 2, 1, 0 bezier.
            types.push_back(j == end - 1 ? kStart : static_cast<BYTE>(m_types[j + 1] & PathPointTypePathTypeMask));
        }
        // The flag belongs on the last point of a figure, which is now the former start.
        if (closed)
            types.back() |= kClose;
        end = begin;
    }
    m_points = std::move(pts);
    m_types = std::move(types);
    return Ok;
}

namespace detail {

// Adds the path to whatever cr already holds and leaves its fill rule set to the path's, so a
// caller that wants only this path clears the old one first.
void AppendPath(cairo_t* cr, const GraphicsPath& path)
{
    const std::vector<PointF>& pts = path.Points();
    const std::vector<BYTE>& types = path.Types();
    for (size_t i = 0; i < pts.size(); ++i) {
        const BYTE kind = types[i] & PathPointTypePathTypeMask;
        if (kind == kStart || i == 0) {
            cairo_move_to(cr, pts[i].X, pts[i].Y);
        } else if (kind == kBezier && i + 2 < pts.size()) {
            cairo_curve_to(cr, pts[i].X, pts[i].Y, pts[i + 1].X, pts[i + 1].Y, pts[i + 2].X, pts[i + 2].Y);
            // Skips the two points just used, so the close test below looks at the end point of
            // the curve, where the flag is kept.
            i += 2;
        } else {
            cairo_line_to(cr, pts[i].X, pts[i].Y);
        }
        if (types[i] & kClose)
            cairo_close_path(cr);
    }
    cairo_set_fill_rule(cr, path.GetFillMode() == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
}

}  // namespace detail

}  // namespace Gdiplus

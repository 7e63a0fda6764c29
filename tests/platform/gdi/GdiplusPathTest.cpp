/*
 * Checks GraphicsPath through the points and type bytes it stores, through hit tests and through
 * bounds. PointsOf and TypesOf copy the two parallel arrays out, and the constants S, L, B and C
 * spell the expected types, with C combined onto the last point of a closed figure. Arcs and
 * ellipses are stored as Bezier pieces, so their shape is checked against the ellipse within a
 * tolerance, while stored corner points are compared directly. Failed calls are expected to return
 * a status and leave the path alone.
 */
#include "platform/gdi/GdiplusDetail.h"
#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusPath.h"
#include "platform/gdi/GdiplusPen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Gdiplus;

namespace {

std::vector<PointF> PointsOf(const GraphicsPath& path)
{
    // The buffer is sized from the path's own count, since GetPathPoints reports
    // InsufficientBuffer for one that is too small. An empty path skips the call.
    std::vector<PointF> pts(static_cast<size_t>(path.GetPointCount()));
    if (!pts.empty())
        path.GetPathPoints(pts.data(), path.GetPointCount());
    return pts;
}

std::vector<BYTE> TypesOf(const GraphicsPath& path)
{
    std::vector<BYTE> types(static_cast<size_t>(path.GetPointCount()));
    if (!types.empty())
        path.GetPathTypes(types.data(), path.GetPointCount());
    return types;
}

constexpr BYTE S = PathPointTypeStart;
constexpr BYTE L = PathPointTypeLine;
constexpr BYTE B = PathPointTypeBezier;
// A flag and not a type of its own: it is combined with the type of a figure's last point, as in L
// | C.
constexpr BYTE C = PathPointTypeCloseSubpath;

void ExpectRect(const RectF& r, REAL x, REAL y, REAL w, REAL h, REAL tolerance = 1e-3f)
{
    EXPECT_NEAR(r.X, x, tolerance);
    EXPECT_NEAR(r.Y, y, tolerance);
    EXPECT_NEAR(r.Width, w, tolerance);
    EXPECT_NEAR(r.Height, h, tolerance);
}

}  // namespace

TEST(GdiplusPath, FiguresAndPointTypes)
{
    GraphicsPath path;
    path.AddLine(0, 0, 10, 0);
    path.AddLine(10, 0, 10, 10);   // continues: the shared point is not repeated
    path.AddLine(20, 20, 30, 20);  // continues with a joining line
    EXPECT_EQ(TypesOf(path), (std::vector<BYTE>{S, L, L, L, L}));
    path.StartFigure();
    path.AddLine(50, 50, 60, 60);
    path.CloseFigure();
    path.AddRectangle(RectF(0, 0, 5, 5));
    // The first figure stays open, because StartFigure only begins a new one; CloseFigure marked
    // just the second.
    EXPECT_EQ(TypesOf(path), (std::vector<BYTE>{S, L, L, L, L, S, L | C, S, L, L, L | C}));

    PointF last;
    ASSERT_EQ(path.GetLastPoint(&last), Ok);
    // The rectangle's last stored point is its bottom left corner. The edge back to (0,0) exists
    // only as the close flag.
    EXPECT_TRUE(last.Equals(PointF(0, 5)));

    // Index 4 is the last point of the first figure, which was still open until this call.
    path.CloseAllFigures();
    EXPECT_EQ(TypesOf(path)[4], L | C);

    // A closed shape ends the open figure: the next line starts afresh.
    GraphicsPath shapes;
    shapes.AddLine(0, 0, 1, 1);
    shapes.AddEllipse(0, 0, 10, 10);
    shapes.AddLine(5, 5, 6, 6);
    const std::vector<BYTE> types = TypesOf(shapes);
    // An ellipse is one start point and four Beziers of three points each, 13 in all. It therefore
    // fills indexes 2 to 14, and the second line starts at 15.
    ASSERT_EQ(types.size(), 2u + 13u + 2u);
    EXPECT_EQ(types[2], S);
    EXPECT_EQ(types[14], B | C);
    EXPECT_EQ(types[15], S);

    std::vector<PointF> small(3);
    // The path holds 17 points, so a buffer for 3 is refused.
    EXPECT_EQ(shapes.GetPathPoints(small.data(), 3), InsufficientBuffer);
    EXPECT_EQ(shapes.GetLastStatus(), InsufficientBuffer);
    EXPECT_EQ(shapes.GetLastStatus(), Ok);
}

TEST(GdiplusPath, BadArgumentsFailWithoutChangingThePath)
{
    GraphicsPath path;
    // The cast picks the PointF overload; a bare nullptr would not say which one is meant.
    EXPECT_EQ(path.AddLines(static_cast<const PointF*>(nullptr), 2), InvalidParameter);
    EXPECT_EQ(path.AddEllipse(0, 0, 0, 10), InvalidParameter);
    const PointF three[3] = {PointF(0, 0), PointF(1, 1), PointF(2, 2)};
    // Joined Beziers need 3n + 1 points, such as 4 or 7, so three points describe no curve.
    EXPECT_EQ(path.AddBeziers(three, 3), InvalidParameter);
    EXPECT_EQ(path.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(path.GetLastStatus(), Ok);
    EXPECT_EQ(path.GetPointCount(), 0);
    PointF last;
    // An empty path has no last point, which is an error, yet its bounds succeed and overwrite the
    // preset rectangle with zeros.
    EXPECT_EQ(path.GetLastPoint(&last), InvalidParameter);
    RectF bounds(1, 1, 1, 1);
    EXPECT_EQ(path.GetBounds(&bounds), Ok);
    ExpectRect(bounds, 0, 0, 0, 0);
    EXPECT_FALSE(path.IsVisible(0, 0));
}

TEST(GdiplusPath, ArcAnglesAreDirectionsOnScreen)
{
    // Clockwise from the x axis, y down; on a flat ellipse the angle is the
    // direction from the centre, not the ellipse's parameter.
    struct Case {
        // The cases include a start between the axes, a negative sweep, a sweep beyond 180 degrees
        // and a very short one.
        REAL start, sweep;
    } cases[] = {{0, 90}, {45, 90}, {30, -120}, {-60, 200}, {10, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.sweep);
        GraphicsPath path;
        path.AddArc(0.0f, 0.0f, 200.0f, 100.0f, c.start, c.sweep);
        const std::vector<PointF> pts = PointsOf(path);
        ASSERT_GE(pts.size(), 4u);
        // One start point and three more for each Bezier piece.
        ASSERT_EQ((pts.size() - 1) % 3, 0u);
        for (const auto& [p, angle] : {std::pair{pts.front(), c.start}, std::pair{pts.back(), c.start + c.sweep}}) {
            const double dx = p.X - 100, dy = p.Y - 50;
            // The end point must satisfy the ellipse equation for centre (100,50) and radii 100
            // and 50.
            EXPECT_NEAR(dx * dx / (100.0 * 100.0) + dy * dy / (50.0 * 50.0), 1.0, 1e-4);
            const double a = angle * std::acos(-1.0) / 180;
            // This cross product is zero on the whole line through the centre, so the dot product
            // below rules out the opposite side. At 45 degrees the point has dx = dy = 44.7;
            // taking the angle as the parameter would give (70.7, 35.4).
            EXPECT_NEAR(dx * std::sin(a) - dy * std::cos(a), 0, 1e-3);   // on the ray
            EXPECT_GT(dx * std::cos(a) + dy * std::sin(a), 0);
        }
    }

    // The curve between stays on the ellipse.
    GraphicsPath quarter;
    quarter.AddArc(0.0f, 0.0f, 100.0f, 100.0f, 0.0f, 90.0f);
    // Flattening replaces the Beziers by short lines, so the points read back are samples along
    // the curve and not control points, which lie off it.
    quarter.Flatten(nullptr, 0.01f);
    for (const PointF& p : PointsOf(quarter))
        EXPECT_NEAR(std::hypot(p.X - 50, p.Y - 50), 50, 0.05);
    ExpectRect([&] { RectF r; quarter.GetBounds(&r); return r; }(), 50, 50, 50, 50, 0.05f);
}

TEST(GdiplusPath, EllipsePieAndFillModes)
{
    GraphicsPath ellipse;
    ellipse.AddEllipse(10, 20, 80, 40);
    EXPECT_EQ(ellipse.GetPointCount(), 13);
    RectF bounds;
    ellipse.GetBounds(&bounds);
    ExpectRect(bounds, 10, 20, 80, 40, 0.01f);
    EXPECT_TRUE(ellipse.IsVisible(50, 40));
    EXPECT_TRUE(ellipse.IsVisible(12, 40));
    // Seen from the centre, (35/40)^2 + (17/20)^2 is about 1.49, which is more than 1.
    EXPECT_FALSE(ellipse.IsVisible(15, 23));   // inside the box, outside the ellipse

    GraphicsPath pie;
    pie.AddPie(0, 0, 100, 100, 0, 90);   // the lower right quarter on screen
    EXPECT_TRUE(pie.IsVisible(70, 70));
    EXPECT_FALSE(pie.IsVisible(30, 70));
    EXPECT_FALSE(pie.IsVisible(70, 30));
    // (95,95) lies in the right quarter, but about 63.6 from the centre, beyond the radius of 50.
    EXPECT_FALSE(pie.IsVisible(95, 95));

    // Two nested squares drawn the same way round: alternate leaves a hole.
    GraphicsPath nested;
    nested.AddRectangle(RectF(0, 0, 30, 30));
    nested.AddRectangle(RectF(10, 10, 10, 10));
    EXPECT_EQ(nested.GetFillMode(), FillModeAlternate);
    // A ray from (15,15) crosses two edges, an even number, so alternate counts it as outside.
    // Winding adds both squares to 2, which is inside.
    EXPECT_FALSE(nested.IsVisible(15, 15));
    EXPECT_TRUE(nested.IsVisible(5, 15));
    nested.SetFillMode(FillModeWinding);
    EXPECT_TRUE(nested.IsVisible(15, 15));
    // The rejected value must leave winding in force; the fill rule check below depends on it.
    EXPECT_EQ(nested.SetFillMode(static_cast<FillMode>(7)), InvalidParameter);

    // The single pixel is never drawn on. A cairo context needs a target, and only its fill rule
    // is read back.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    detail::AppendPath(cr, nested);
    EXPECT_EQ(cairo_get_fill_rule(cr), CAIRO_FILL_RULE_WINDING);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST(GdiplusPath, BoundsWithMatrixAndPen)
{
    GraphicsPath path;
    path.AddRectangle(RectF(10, 10, 20, 10));
    RectF bounds;
    Matrix m;
    m.Scale(2, 3);
    path.GetBounds(&bounds, &m);
    ExpectRect(bounds, 20, 30, 40, 30);
    Pen pen(Color(255, 0, 0, 0), 4);
    // Half the pen's width, 2, is added on each side: 10 - 2 = 8, and the width grows from 20 to
    // 24.
    path.GetBounds(&bounds, nullptr, &pen);
    ExpectRect(bounds, 8, 8, 24, 14);
    Rect ib;
    path.GetBounds(&ib);
    EXPECT_TRUE(ib.Equals(Rect(10, 10, 20, 10)));

    // The rectangle now spans (20,30) to (60,60). (15,15) was inside before and is outside now.
    path.Transform(&m);
    EXPECT_TRUE(path.IsVisible(25, 35));
    EXPECT_FALSE(path.IsVisible(15, 15));
    // (20,45) is on the left edge. (40,45) is inside the shape but 15 from the nearest edge, far
    // beyond half the pen's width.
    EXPECT_TRUE(path.IsOutlineVisible(20.0f, 45.0f, &pen));
    EXPECT_FALSE(path.IsOutlineVisible(40.0f, 45.0f, &pen));
}

TEST(GdiplusPath, CurvesPassThroughTheirPoints)
{
    const PointF pts[4] = {PointF(0, 0), PointF(20, 30), PointF(40, 0), PointF(60, 30)};
    GraphicsPath open;
    open.AddCurve(pts, 4);
    std::vector<PointF> got = PointsOf(open);
    // Four points make three Beziers: 1 + 3 * 3 = 10 stored points, with the given ones at every
    // third index.
    ASSERT_EQ(got.size(), 10u);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(got[static_cast<size_t>(3 * i)].Equals(pts[i]));
    EXPECT_EQ(TypesOf(open)[1], B);
    // Catmull-Rom tangent at an inner point: (next - previous) / 6 at tension 0.5.
    EXPECT_NEAR(got[4].X, 20 + 40.0f / 6, 1e-4);
    // The neighbours (0,0) and (40,0) have the same y, so the tangent is level and the control
    // point stays at 30.
    EXPECT_NEAR(got[4].Y, 30, 1e-4);

    GraphicsPath closed;
    // Three points also make three Beziers, as the last one returns to the first point. That point
    // is stored again and carries the close flag.
    closed.AddClosedCurve(pts, 3);
    got = PointsOf(closed);
    ASSERT_EQ(got.size(), 10u);
    EXPECT_TRUE(got.back().Equals(pts[0]));
    EXPECT_EQ(TypesOf(closed).back(), B | C);
}

TEST(GdiplusPath, ReverseFlattenAndAddPath)
{
    GraphicsPath path;
    path.AddLine(0, 0, 10, 0);
    path.AddBezier(10, 0, 15, 5, 15, 10, 10, 15);
    path.AddRectangle(RectF(100, 100, 10, 10));
    // Both the order of the figures and the points within each are reversed. The rectangle comes
    // first and starts at its former last corner, (100,110), and the close flag moves to its new
    // last point.
    path.Reverse();
    const std::vector<PointF> pts = PointsOf(path);
    EXPECT_EQ(TypesOf(path), (std::vector<BYTE>{S, L, L, L | C, S, B, B, B, L}));
    EXPECT_TRUE(pts[0].Equals(PointF(100, 110)));
    EXPECT_TRUE(pts[4].Equals(PointF(10, 15)));
    EXPECT_TRUE(pts[8].Equals(PointF(0, 0)));

    GraphicsPath circle;
    circle.AddEllipse(0, 0, 100, 100);
    circle.Flatten();
    const std::vector<BYTE> types = TypesOf(circle);
    ASSERT_GT(types.size(), 13u);
    EXPECT_EQ(types.front(), S);
    // Flattening must keep the figure closed, although its last point is now a line.
    EXPECT_EQ(types.back() & C, C);
    for (size_t i = 1; i < types.size(); ++i)
        EXPECT_EQ(types[i] & PathPointTypePathTypeMask, L);
    for (const PointF& p : PointsOf(circle))
        EXPECT_NEAR(std::hypot(p.X - 50, p.Y - 50), 50, 0.3);

    GraphicsPath a;
    a.AddLine(0, 0, 10, 0);
    GraphicsPath b;
    b.AddLine(20, 0, 20, 10);
    GraphicsPath joined(a);
    // With TRUE the added path's start becomes a line that joins the open figure; with FALSE it
    // remains a start.
    joined.AddPath(&b, TRUE);
    EXPECT_EQ(TypesOf(joined), (std::vector<BYTE>{S, L, L, L}));
    GraphicsPath separate(a);
    separate.AddPath(&b, FALSE);
    EXPECT_EQ(TypesOf(separate), (std::vector<BYTE>{S, L, S, L}));
    // The source grows while it is being copied, so exactly its 4 original points must be added
    // again.
    separate.AddPath(&separate, FALSE);   // adding itself
    EXPECT_EQ(separate.GetPointCount(), 8);

    // The caller owns the clone, and it must keep its 4 points when the source is reset.
    std::unique_ptr<GraphicsPath> clone(joined.Clone());
    joined.Reset();
    EXPECT_EQ(clone->GetPointCount(), 4);
    EXPECT_EQ(joined.GetPointCount(), 0);
}

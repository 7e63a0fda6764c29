/*
 * Checks Region as a set of points: the combining operations, bounds, emptiness, equality and
 * transforms, and how a region limits cairo drawing. Hit tests and bounds are read from the region
 * itself, while Mask and the clipping tests look at the pixels that result. ClipToRegion reports
 * whether it could set the region as a cairo clip; RegionMask renders the region as an A8 surface
 * instead. Tolerances depend on the shape: plain boxes are held to exact or nearly exact bounds,
 * while curved or cut shapes may be off by a fraction of a unit.
 */
#include "platform/gdi/GdiplusDetail.h"
#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusPath.h"
#include "platform/gdi/GdiplusRegion.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using namespace Gdiplus;

namespace {

void ExpectRect(const RectF& r, REAL x, REAL y, REAL w, REAL h, REAL tolerance)
{
    EXPECT_NEAR(r.X, x, tolerance);
    EXPECT_NEAR(r.Y, y, tolerance);
    EXPECT_NEAR(r.Width, w, tolerance);
    EXPECT_NEAR(r.Height, h, tolerance);
}

RectF BoundsOf(const Region& region)
{
    RectF r;
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and so cannot be
    // used in a function that returns one.
    EXPECT_EQ(region.GetBounds(&r), Ok);
    return r;
}

// A8 mask pixels of a region drawn 1:1.
class Mask {
public:
    Mask(const Region& region, int w, int h, bool antialias = false)
    {
        cairo_matrix_t identity;
        cairo_matrix_init_identity(&identity);
        // With the identity matrix one region unit is one pixel, so At takes region coordinates.
        // The object owns the returned surface until its destructor.
        m_surface = detail::RegionMask(region, identity, w, h, antialias);
    }
    ~Mask() { cairo_surface_destroy(m_surface); }
    int At(int x, int y) const
    {
        // Cairo requires a flush before the pixel memory is read directly.
        cairo_surface_flush(m_surface);
        // Rows are stride bytes apart, which can be more than the width because cairo pads them.
        return cairo_image_surface_get_data(m_surface)[y * cairo_image_surface_get_stride(m_surface) + x];
    }

private:
    cairo_surface_t* m_surface;
};

GraphicsPath Ellipse(REAL x, REAL y, REAL w, REAL h)
{
    GraphicsPath path;
    path.AddEllipse(x, y, w, h);
    return path;
}

}  // namespace

TEST(GdiplusRegion, CombinedRectanglesHitTestAndMeasure)
{
    // A = (0,0)-(20,20), B = (10,10)-(30,30); probes in A only, both, B only, neither.
    const PointF probes[4] = {PointF(5, 5), PointF(15, 15), PointF(25, 25), PointF(35, 35)};
    struct Case {
        CombineMode mode;
        // In the order of the probes: A only, both, B only, neither.
        bool visible[4];
        RectF bounds;
    } cases[] = {
        {CombineModeUnion, {true, true, true, false}, RectF(0, 0, 30, 30)},
        {CombineModeIntersect, {false, true, false, false}, RectF(10, 10, 10, 10)},
        {CombineModeXor, {true, false, true, false}, RectF(0, 0, 30, 30)},
        {CombineModeExclude, {true, false, false, false}, RectF(0, 0, 20, 20)},
        {CombineModeComplement, {false, false, true, false}, RectF(10, 10, 20, 20)},
    };
    const RectF b(10, 10, 20, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The same result whether B comes as a rectangle, a path or a region.
        GraphicsPath bPath;
        bPath.AddRectangle(b);
        const Region bRegion(b);
        for (int form = 0; form < 3; ++form) {
            SCOPED_TRACE(form);
            // The operations change the region in place, so each form starts again from A.
            Region r(RectF(0, 0, 20, 20));
            switch (c.mode) {
            case CombineModeUnion:
                form == 0 ? r.Union(b) : form == 1 ? r.Union(&bPath) : r.Union(&bRegion);
                break;
            case CombineModeIntersect:
                form == 0 ? r.Intersect(b) : form == 1 ? r.Intersect(&bPath) : r.Intersect(&bRegion);
                break;
            case CombineModeXor:
                form == 0 ? r.Xor(b) : form == 1 ? r.Xor(&bPath) : r.Xor(&bRegion);
                break;
            case CombineModeExclude:
                form == 0 ? r.Exclude(b) : form == 1 ? r.Exclude(&bPath) : r.Exclude(&bRegion);
                break;
            // Only Complement is left here. It is Exclude with the sides swapped: what is in B but
            // not in A.
            default:
                form == 0 ? r.Complement(b) : form == 1 ? r.Complement(&bPath) : r.Complement(&bRegion);
                break;
            }
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(r.IsVisible(probes[i]) != FALSE, c.visible[i]) << i;
            // The bounds enclose what is left, not the operands. A without B is an L shape that
            // still spans all of A, so Exclude keeps (0,0,20,20).
            ExpectRect(BoundsOf(r), c.bounds.X, c.bounds.Y, c.bounds.Width, c.bounds.Height, 0.2f);
            EXPECT_FALSE(r.IsEmpty());
        }
    }
}

TEST(GdiplusRegion, BoundsOfBoxesAndTheirUnionsAreExact)
{
    // A clip cut to a control inside the window, off the pixel grid.
    Region cut(RectF(0, 0, 1048, 776));
    // The box lies wholly inside the window, so the result must be the box itself, with its
    // fractional edges not widened to whole pixels.
    cut.Intersect(RectF(10.3f, 20.55f, 200.1f, 100.7f));
    ExpectRect(BoundsOf(cut), 10.3f, 20.55f, 200.1f, 100.7f, 1e-3f);
    Region apart(RectF(0, 0, 4, 4));
    apart.Union(RectF(30.3f, 40, 4, 4.3f));
    // This box lies within the other two's common bounds and adds nothing. The far corner comes
    // from the second: 30.3 + 4 = 34.3 and 40 + 4.3 = 44.3.
    apart.Union(RectF(8, 2, 1, 1));
    ExpectRect(BoundsOf(apart), 0, 0, 34.3f, 44.3f, 1e-3f);
    // A box between two others meets neither: nothing is left.
    Region between(apart);
    // The box spans (12,10) to (22,20), inside the bounds of the union but in the gap between its
    // parts. A test against the bounds alone would call this region not empty.
    between.Intersect(RectF(12, 10, 10, 10));
    EXPECT_TRUE(between.IsEmpty());
    ExpectRect(BoundsOf(between), 0, 0, 0, 0, 0);
}

TEST(GdiplusRegion, BoundsFollowWhatIsLeft)
{
    // Cutting off the right half shrinks the bounds below the first rectangle's.
    Region half(RectF(0, 0, 20, 20));
    // The cut reaches past the top, right and bottom edges, so only x from 0 to 10 remains.
    half.Exclude(RectF(10, -5, 20, 30));
    ExpectRect(BoundsOf(half), 0, 0, 10, 20, 0.2f);
    Rect ib;
    half.GetBounds(&ib);
    EXPECT_TRUE(ib.Equals(Rect(0, 0, 10, 20)));

    Region circle(RectF(0, 0, 200, 200));
    GraphicsPath e = Ellipse(50, 60, 40, 20);
    // The ellipse lies wholly inside the square, so the bounds shrink to the ellipse's own box.
    circle.Intersect(&e);
    ExpectRect(BoundsOf(circle), 50, 60, 40, 20, 0.2f);

    Region none(RectF(0, 0, 20, 20));
    none.Exclude(RectF(0, 0, 20, 20));
    EXPECT_TRUE(none.IsEmpty());
    // An empty region reports a rectangle of zeros, compared without tolerance.
    ExpectRect(BoundsOf(none), 0, 0, 0, 0, 0);
    EXPECT_FALSE(none.IsVisible(RectF(0, 0, 20, 20)));
}

TEST(GdiplusRegion, EllipseMinusEllipseIsARing)
{
    // Both circles are centred on (50,50), with radii 40 and 20, so a point is in the ring when
    // its distance from the centre is between 20 and 40. (50,15) is 35 away and inside; (15,15) is
    // about 49.5 away and outside.
    GraphicsPath outer = Ellipse(10, 10, 80, 80);
    GraphicsPath inner = Ellipse(30, 30, 40, 40);
    Region ring(&outer);
    ring.Exclude(&inner);

    const struct {
        int x, y;
        bool in;
    } probes[] = {{50, 50, false}, {50, 15, true}, {50, 25, true}, {85, 50, true}, {5, 5, false}, {15, 15, false}};
    Mask mask(ring, 100, 100);
    for (const auto& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        // Without antialiasing a pixel is either fully covered or not at all, so only 255 and 0
        // can occur.
        EXPECT_EQ(mask.At(p.x, p.y), p.in ? 255 : 0);
        // Pixel (x, y) has its centre half a unit further on, so the hit test asks about the
        // middle of the pixel just read.
        EXPECT_EQ(ring.IsVisible(p.x + 0.5f, p.y + 0.5f) != FALSE, p.in);
    }
    ExpectRect(BoundsOf(ring), 10, 10, 80, 80, 0.2f);

    // Antialiased edges are partly covered; the inside stays solid.
    Mask soft(ring, 100, 100, true);
    EXPECT_EQ(soft.At(50, 20), 255);
    // At x = 56.5 the outer circle is at y = 50 - sqrt(1600 - 42.25), about 10.53. A little under
    // half of the pixel is covered, hence the wide limits around the middle value.
    const int edge = soft.At(56, 10);   // the outer edge crosses this pixel's middle
    EXPECT_GT(edge, 40);
    EXPECT_LT(edge, 215);
    EXPECT_EQ(soft.At(50, 75), 255);
    // About 15 below the centre, so within the hole of radius 20.
    EXPECT_EQ(soft.At(50, 65), 0);
}

TEST(GdiplusRegion, ClipWhenCairoCanOtherwiseMask)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 40, 40);
    // Wipes the shared surface, clips to the region and fills what the clip lets through. Each
    // call makes its own context, because a cairo clip can only shrink and would carry over to the
    // next region.
    auto clippedFill = [&](const Region& region) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        const bool clipped = detail::ClipToRegion(cr, region);
        // The caller's fill rule must survive the call, whether or not the clip could be set.
        EXPECT_EQ(cairo_get_fill_rule(cr), CAIRO_FILL_RULE_EVEN_ODD);
        // On false no clip is in place, and painting would cover the whole surface.
        if (clipped)
            cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        return clipped;
    };
    auto at = [&](int x, int y) {
        return cairo_image_surface_get_data(surface)[y * cairo_image_surface_get_stride(surface) + x];
    };

    GraphicsPath e = Ellipse(0, 0, 40, 40);
    Region clip(RectF(20, 0, 20, 40));
    // An intersection can be expressed as one clip after another, so this succeeds. (10,20) is in
    // the circle but left of the rectangle; (38,2) is in the rectangle but outside the circle.
    clip.Intersect(&e);
    ASSERT_TRUE(clippedFill(clip));
    EXPECT_EQ(at(30, 20), 255);
    EXPECT_EQ(at(10, 20), 0);
    EXPECT_EQ(at(38, 2), 0);

    // A default region is infinite, so the paint reaches even the corner pixel.
    EXPECT_TRUE(clippedFill(Region()));
    EXPECT_EQ(at(0, 0), 255);

    Region empty;
    empty.MakeEmpty();
    // True means that the clip is in force, not that something is visible: here it lets nothing
    // through.
    EXPECT_TRUE(clippedFill(empty));
    EXPECT_EQ(at(20, 20), 0);

    Region cut(RectF(0, 0, 40, 40));
    // A square with a hole is neither a box nor an intersection of shapes, and ClipToRegion is
    // expected to decline it.
    cut.Exclude(RectF(10, 10, 10, 10));
    EXPECT_FALSE(clippedFill(cut));
    EXPECT_EQ(at(0, 0), 0);   // nothing drawn, cr untouched
    cairo_surface_destroy(surface);
}

TEST(GdiplusRegion, TransformMovesEveryPart)
{
    Region r(RectF(0, 0, 20, 10));
    r.Exclude(RectF(0, 0, 10, 10));
    // What is left, (10,0) to (20,10), moves to (15,5) to (25,15). The cut-out part must move too:
    // (10,10) lies inside its new place.
    r.Translate(5, 5);
    EXPECT_TRUE(r.IsVisible(20.0f, 10.0f));
    EXPECT_FALSE(r.IsVisible(10.0f, 10.0f));

    Matrix turn;
    turn.Rotate(90);   // (x, y) -> (-y, x)
    r.Transform(&turn);
    EXPECT_TRUE(r.IsVisible(-10.0f, 20.0f));
    EXPECT_FALSE(r.IsVisible(-10.0f, 10.0f));
    // Turning (15,5) to (25,15) gives x from -15 to -5 and y from 15 to 25.
    ExpectRect(BoundsOf(r), -15, 15, 10, 10, 0.2f);

    Matrix scale;
    scale.Scale(2, 0.5f);
    GraphicsPath e = Ellipse(0, 0, 10, 10);
    Region oval(&e);
    oval.Transform(&scale);
    ExpectRect(BoundsOf(oval), 0, 0, 20, 5, 0.05f);

    Region infinite;
    // An infinite region has no edges to scale, so it must remain infinite instead of turning into
    // a large rectangle.
    infinite.Transform(&scale);
    EXPECT_TRUE(infinite.IsInfinite());
}

TEST(GdiplusRegion, InfiniteEmptyAndEquality)
{
    Region all;
    EXPECT_TRUE(all.IsInfinite());
    EXPECT_FALSE(all.IsEmpty());
    EXPECT_TRUE(all.IsVisible(-1e6f, 1e6f));
    // The infinite region reports a finite box from -2^22 with sides of 2^23. Powers of two are
    // exact in REAL, so no tolerance is needed.
    ExpectRect(BoundsOf(all), -4194304.0f, -4194304.0f, 8388608.0f, 8388608.0f, 0);

    all.Intersect(RectF(1, 2, 3, 4));
    EXPECT_FALSE(all.IsInfinite());
    ExpectRect(BoundsOf(all), 1, 2, 3, 4, 0);
    const Region everything;
    // A union with everything must bring back the infinite state, even though the region had
    // become an ordinary box.
    all.Union(&everything);
    EXPECT_TRUE(all.IsInfinite());

    Region none;
    none.MakeEmpty();
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(none.IsVisible(0, 0));
    // An empty region is a valid start for a union; the result is just the added box.
    none.Union(RectF(0, 0, 5, 5));
    EXPECT_TRUE(none.IsVisible(1, 1));

    // The same area built two ways is equal.
    GraphicsPath square;
    square.AddRectangle(RectF(0, 0, 10, 10));
    Region fromPath(&square);
    Region fromRects(RectF(0, 0, 5, 10));
    // The two halves meet at x = 5 and together cover the same square as the path. Equality has to
    // compare the area, not the parts it was built from.
    fromRects.Union(RectF(5, 0, 5, 10));
    EXPECT_TRUE(fromPath.Equals(&fromRects));
    // Taking away one unit square at the corner is enough to make the regions differ.
    fromRects.Exclude(RectF(9, 9, 1, 1));
    EXPECT_FALSE(fromPath.Equals(&fromRects));
    EXPECT_FALSE(fromPath.Equals(&all));
    EXPECT_TRUE(Region().Equals(&all));

    std::unique_ptr<Region> copy(fromPath.Clone());
    // The clone must not share state with its source, which is emptied here before the clone is
    // tested.
    fromPath.MakeEmpty();
    EXPECT_TRUE(copy->IsVisible(5, 5));

    Region bad(static_cast<const GraphicsPath*>(nullptr));
    // A constructor cannot return a status, so the failure is kept in the object for
    // GetLastStatus.
    EXPECT_EQ(bad.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(bad.Union(static_cast<const Region*>(nullptr)), InvalidParameter);
}

// Emptiness of shaped regions: a thin sliver still counts, a shape of no
// area does not, wherever in the box the ink lies.
TEST(GdiplusRegion, ShapedRegionsAreEmptyOnlyWithoutArea)
{
    struct Case {
        const char* name;
        RectF shape;   // as a path (an ellipse when round)
        bool round;
        bool empty;
    };
    // The sliver runs from x = 5 to 5.25 and contains no pixel centre, the first being at 5.5.
    // Sampling one point per pixel would miss it. The line has a height of 0 and so no area.
    const Case cases[] = {
        {"an ellipse", RectF(10, 10, 200, 40), true, false},
        {"a sliver 0.25 wide", RectF(5, 0, 0.25f, 30), false, false},
        {"a small ellipse in a corner of a wide box", RectF(0, 0, 3, 3), true, false},
        {"a line", RectF(0, 0, 50, 0), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsPath path;
        if (c.round)
            path.AddEllipse(c.shape);
        else
            path.AddRectangle(c.shape);
        Region region(&path);
        EXPECT_EQ(region.IsEmpty() != FALSE, c.empty);
    }
    // The same with the ink far from the box's first rows.
    GraphicsPath dot;
    // The dot covers 395 to 399 across and 95 to 99 down, near the last corner of a 400 by 100
    // box. A search that stops early would find nothing.
    dot.AddEllipse(RectF(395, 95, 4, 4));
    Region apart(RectF(0, 0, 400, 100));
    apart.Intersect(&dot);
    EXPECT_FALSE(apart.IsEmpty());
    // The cut covers the whole dot, so the region becomes empty although neither operand of the
    // earlier intersection was.
    apart.Exclude(RectF(390, 90, 10, 10));
    EXPECT_TRUE(apart.IsEmpty());
}

// Intersected rectangles are handed to Cairo as the one box they share; what
// is drawn through that clip must not differ by a bit from clipping to each
// rectangle in turn, at fractional edges, ties of Cairo's rounding, without
// antialiasing, and when user space is not the target's.
TEST(GdiplusRegion, IntersectedRectanglesClipAsEachInTurn)
{
    struct Case {
        const char* what;
        std::vector<RectF> rects;
    };
    // Cairo keeps coordinates in steps of 1/256, so odd multiples of 1/512 fall halfway between
    // two steps and test how ties are rounded. The touching pair shares only the line x = 20.5,
    // and the disjoint pair shares nothing, so both must let nothing through.
    const Case cases[] = {
        {"one", {RectF(3.3f, 4.7f, 40.2f, 30.1f)}},
        {"fractional pair", {RectF(2.25f, 3.6f, 50.3f, 20.9f), RectF(10.7f, 1.1f, 30.05f, 40.2f)}},
        {"aligned from fractional", {RectF(0.4f, 0.4f, 30.6f, 30.6f), RectF(10.0f, 10.0f, 40.3f, 40.3f)}},
        {"ties of the rounding", {RectF(1.0f / 512, 3.0f / 512, 20.0f + 5.0f / 512, 30.0f + 1.0f / 512),
                                  RectF(-7.0f / 512, 2.5f, 30.0f, 9.0f / 512 + 25.0f)}},
        {"nested", {RectF(1, 1, 60, 40), RectF(5.5f, 6.5f, 10.25f, 12.75f)}},
        {"touching", {RectF(0, 0, 20.5f, 40), RectF(20.5f, 0, 20, 40)}},
        {"disjoint", {RectF(0, 0, 10, 10), RectF(30, 30, 10, 10)}},
        {"three, off the surface", {RectF(-50, -20, 100, 60), RectF(5.1f, -3, 80, 30), RectF(0, 8.9f, 40.4f, 90)}},
    };
    constexpr int kW = 64, kH = 48;
    // Paints a soft fill, an antialiased disc and, clipped once more as
    // text clips to its box, a few glyphs through the clip.
    auto paint = [](cairo_t* cr) {
        // The colour is translucent, so partial coverage at a fractional clip edge shows in the
        // pixel values.
        cairo_set_source_rgba(cr, 0.2, 0.4, 0.9, 0.6);
        cairo_paint(cr);
        cairo_set_source_rgba(cr, 0.9, 0.1, 0.1, 0.8);
        cairo_arc(cr, 30.3, 22.7, 17.4, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, 4.3, 6.6, 50.2, 30.7);
        // This clip is intersected with the one already set, so the glyphs also test a clip laid
        // over the region's.
        cairo_clip(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_set_font_size(cr, 19.3);
        cairo_move_to(cr, 2.4, 30.6);
        cairo_show_text(cr, "Wave 8");
    };
    struct Space {
        const char* what;
        cairo_matrix_t matrix;
        double offset;
    };
    // The matrices start as zeros and are filled in by the cairo calls below; a zero matrix could
    // not be used.
    Space spaces[] = {{"target's", {}, 0}, {"scaled", {}, 0}, {"device offset", {}, 3.5}};
    cairo_matrix_init_identity(&spaces[0].matrix);
    cairo_matrix_init(&spaces[1].matrix, 1.5, 0, 0, 1.25, 0.5, -1.75);
    cairo_matrix_init_identity(&spaces[2].matrix);
    for (const Space& space : spaces) {
        for (const cairo_antialias_t antialias : {CAIRO_ANTIALIAS_DEFAULT, CAIRO_ANTIALIAS_FAST, CAIRO_ANTIALIAS_NONE}) {
            for (const Case& c : cases) {
                // Index 0 holds the drawing clipped by each rectangle in turn, index 1 the one
                // clipped through the Region.
                cairo_surface_t* surfaces[2];
                for (int way = 0; way < 2; ++way) {
                    surfaces[way] = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
                    // The offset shifts drawing on the surface without appearing in the context's
                    // matrix, so code that reads only that matrix would miss it.
                    cairo_surface_set_device_offset(surfaces[way], space.offset, space.offset);
                    cairo_t* cr = cairo_create(surfaces[way]);
                    // Set before clipping, because cairo places a path by the matrix in force when
                    // the path is built.
                    cairo_set_matrix(cr, &space.matrix);
                    cairo_set_antialias(cr, antialias);
                    if (way == 0) {
                        for (const RectF& r : c.rects) {
                            cairo_new_path(cr);
                            cairo_rectangle(cr, r.X, r.Y, r.Width, r.Height);
                            cairo_clip(cr);
                        }
                    } else {
                        // A default region is infinite, so the first Intersect gives just the
                        // first rectangle, and no separate start case is needed.
                        Region region;
                        for (const RectF& r : c.rects)
                            region.Intersect(r);
                        // A refusal would leave this drawing without its clip and make the
                        // comparison below pointless, so the test stops here.
                        ASSERT_TRUE(detail::ClipToRegion(cr, region));
                    }
                    paint(cr);
                    cairo_destroy(cr);
                    // The pixels are compared through raw memory, so pending drawing has to be
                    // finished first.
                    cairo_surface_flush(surfaces[way]);
                }
                // The whole buffers are compared byte for byte, so a difference of one level in
                // one colour channel fails.
                EXPECT_EQ(0, std::memcmp(cairo_image_surface_get_data(surfaces[0]),
                                         cairo_image_surface_get_data(surfaces[1]),
                                         static_cast<std::size_t>(cairo_image_surface_get_stride(surfaces[0]) * kH)))
                    << c.what << ", " << space.what << " space, antialias " << antialias;
                // Released only after the comparison, since the pixel memory belongs to the
                // surfaces.
                for (cairo_surface_t* s : surfaces)
                    cairo_surface_destroy(s);
            }
        }
    }
}

/*
 * Draws through Graphics on bitmaps, GDI memory contexts and a stand-by window source, then reads
 * pixels, bounds and status codes back. Simple tests use Surface, a white bitmap with a Graphics
 * on it, and look for black, white or something between. Stricter ones produce the same picture
 * twice, through Graphics and through plain Cairo calls on another surface, and compare the 32-bit
 * words exactly. For that the Cairo side must repeat the order clip, pixel offset, world
 * transform, and both surfaces are flushed before their memory is read.
 */
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/gdi/GdiplusDetail.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Gdiplus;

namespace {

// A bitmap painted white with a Graphics on it.
struct Surface {
    explicit Surface(int w, int h, PixelFormat format = PixelFormat32bppARGB)
        : bitmap(w, h, format), g(&bitmap), width(w), height(h)
    {
        // Also checks that the Graphics was built properly, before Clear paints the white that the
        // later checks rely on. EXPECT is used because ASSERT cannot return from a constructor.
        EXPECT_EQ(Ok, g.GetLastStatus());
        g.Clear(Color(255, 255, 255, 255));
    }
    Color At(int x, int y)
    {
        Color c;
        EXPECT_EQ(Ok, bitmap.GetPixel(x, y, &c));
        return c;
    }
    // Compares the whole ARGB value, so a transparent or almost black pixel counts as neither
    // black nor white.
    bool IsBlack(int x, int y) { return At(x, y).GetValue() == Color::Black; }
    bool IsWhite(int x, int y) { return At(x, y).GetValue() == Color::White; }
    // Columns of row y, '#' black, '.' white, '+' anything between.
    std::string Row(int y)
    {
        std::string s;
        for (int x = 0; x < width; ++x)
            s += IsBlack(x, y) ? '#' : IsWhite(x, y) ? '.' : '+';
        return s;
    }
    // Declared before g because g is built on the bitmap; reverse destruction then ends g while
    // the bitmap still exists.
    Bitmap bitmap;
    Graphics g;
    int width;
    int height;
};

// Alpha is not looked at; tests that care about it check GetA themselves.
void ExpectNear(const Color& c, int r, int g, int b, int tolerance, const char* where)
{
    EXPECT_NEAR(c.GetR(), r, tolerance) << where;
    EXPECT_NEAR(c.GetG(), g, tolerance) << where;
    EXPECT_NEAR(c.GetB(), b, tolerance) << where;
}

int CountGrey(Surface& s)
{
    // On a white ground painted with opaque black, a pixel that is neither colour comes from a
    // blended edge, so this measures smoothing.
    int grey = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            grey += !s.IsBlack(x, y) && !s.IsWhite(x, y);
    return grey;
}

}  // namespace

TEST(GdiplusGraphics, PixelOffsetDecidesWhichColumnAThinLineCovers)
{
    struct Case {
        PixelOffsetMode offset;
        SmoothingMode smoothing;
        REAL x;
        const char* row;
    };
    // With the half offset, column 3 spans 3.0 to 4.0, so a line of width 1 at 3.5 covers it
    // exactly. Without an offset, pixel centres lie on whole numbers and column 3 spans 2.5 to
    // 3.5, so the line has to be at 3.0. Exchanging the two positions puts the line across a
    // column border, and smoothing then gives each of the two columns half of it.
    const Case cases[] = {
        {PixelOffsetModeHalf, SmoothingModeNone, 3.5f, "...#......"},
        {PixelOffsetModeHighQuality, SmoothingModeAntiAlias, 3.5f, "...#......"},
        {PixelOffsetModeNone, SmoothingModeNone, 3.0f, "...#......"},
        {PixelOffsetModeDefault, SmoothingModeAntiAlias, 3.0f, "...#......"},
        // Between two columns, smoothing shares the line between them.
        {PixelOffsetModeHalf, SmoothingModeAntiAlias, 3.0f, "..++......"},
        {PixelOffsetModeNone, SmoothingModeAntiAlias, 3.5f, "...++....."},
    };
    for (const Case& c : cases) {
        Surface s(10, 10);
        s.g.SetPixelOffsetMode(c.offset);
        s.g.SetSmoothingMode(c.smoothing);
        Pen pen(Color(255, 0, 0, 0), 1.0f);
        // The line runs from top to bottom of the picture, so row 5 is well away from its ends.
        ASSERT_EQ(Ok, s.g.DrawLine(&pen, c.x, 0.0f, c.x, 10.0f));
        EXPECT_EQ(c.row, s.Row(5)) << "offset " << c.offset << " smoothing " << c.smoothing << " x " << c.x;
    }
}

TEST(GdiplusGraphics, SmoothingBlendsEdgePixelsOnlyWhenOn)
{
    SolidBrush black(Color(255, 0, 0, 0));
    // No smoothing mode is set here, so this also fixes the default: edges are hard and no pixel
    // is blended.
    Surface hard(40, 40);
    hard.g.FillEllipse(&black, 5.0f, 5.0f, 30.0f, 30.0f);
    EXPECT_EQ(0, CountGrey(hard));
    EXPECT_TRUE(hard.IsBlack(20, 20));

    Surface smooth(40, 40);
    smooth.g.SetSmoothingMode(SmoothingModeAntiAlias);
    smooth.g.FillEllipse(&black, 5.0f, 5.0f, 30.0f, 30.0f);
    // The outline of a circle 30 pixels across cuts through many pixels, so a mere handful of
    // blended ones would not be smoothing.
    EXPECT_GT(CountGrey(smooth), 20);
    EXPECT_TRUE(smooth.IsBlack(20, 20));
    EXPECT_TRUE(smooth.IsWhite(1, 1));
}

TEST(GdiplusGraphics, LinearGradientHasItsColoursAtTheEndsInEachDirection)
{
    struct Case {
        LinearGradientMode mode;
        int x1, y1;   // where colour 1 (red) lies
        int x2, y2;   // where colour 2 (blue) lies
    };
    // The rectangle is square here, so the diagonal modes run at 45 degrees from corner to corner.
    const Case cases[] = {
        {LinearGradientModeHorizontal, 0, 50, 99, 50},
        {LinearGradientModeVertical, 50, 0, 50, 99},
        {LinearGradientModeForwardDiagonal, 0, 0, 99, 99},
        {LinearGradientModeBackwardDiagonal, 99, 0, 0, 99},
    };
    for (const Case& c : cases) {
        Surface s(100, 100);
        LinearGradientBrush brush(RectF(0, 0, 100, 100), Color(255, 255, 0, 0), Color(255, 0, 0, 255), c.mode);
        ASSERT_EQ(Ok, s.g.FillRectangle(&brush, 0, 0, 100, 100));
        const std::string where = "mode " + std::to_string(c.mode);
        ExpectNear(s.At(c.x1, c.y1), 255, 0, 0, 10, where.c_str());
        ExpectNear(s.At(c.x2, c.y2), 0, 0, 255, 10, where.c_str());
        // The centre is half way along the gradient in each mode and so has equal parts of both
        // colours.
        ExpectNear(s.At(50, 50), 128, 0, 128, 10, where.c_str());
    }
}

TEST(GdiplusGraphics, PathGradientOnAnEllipseRunsFromCentreToSurround)
{
    Surface s(100, 100);
    s.g.SetSmoothingMode(SmoothingModeAntiAlias);
    GraphicsPath ellipse;
    ellipse.AddEllipse(0.0f, 0.0f, 100.0f, 100.0f);
    PathGradientBrush brush(&ellipse);
    brush.SetCenterColor(Color(255, 255, 0, 0));
    Color surround(255, 0, 0, 255);
    INT count = 1;
    brush.SetSurroundColors(&surround, &count);
    ASSERT_EQ(Ok, s.g.FillPath(&brush, &ellipse));
    ExpectNear(s.At(50, 50), 255, 0, 0, 12, "centre");
    // The centre of this pixel is 47.5 / 50 = 0.95 of the way out, so about 13 of 255 is still
    // red; the wider tolerance allows for that.
    ExpectNear(s.At(50, 2), 0, 0, 255, 30, "top edge");
    ExpectNear(s.At(97, 50), 0, 0, 255, 30, "right edge");
    EXPECT_TRUE(s.IsWhite(3, 3));   // outside the ellipse
}

TEST(GdiplusGraphics, EllipseMinusEllipseRegionFillsARing)
{
    Surface s(100, 100);
    GraphicsPath outer;
    outer.AddEllipse(10.0f, 10.0f, 80.0f, 80.0f);
    GraphicsPath inner;
    inner.AddEllipse(30.0f, 30.0f, 40.0f, 40.0f);
    Region ring(&outer);
    // Both circles are centred on (50, 50), with radii 40 and 20. The points tested as ring lie 30
    // from the centre, and (12, 12) lies about 54 away, inside the outer bounding square but
    // outside its circle.
    ring.Exclude(&inner);
    SolidBrush black(Color(255, 0, 0, 0));
    ASSERT_EQ(Ok, s.g.FillRegion(&black, &ring));
    EXPECT_TRUE(s.IsWhite(50, 50));   // hole
    EXPECT_TRUE(s.IsBlack(20, 50));   // ring
    EXPECT_TRUE(s.IsBlack(50, 80));
    EXPECT_TRUE(s.IsWhite(5, 50));    // outside
    EXPECT_TRUE(s.IsWhite(12, 12));   // outside the outer ellipse's curve
}

TEST(GdiplusGraphics, ClipByPathLeavesTheOutsideUntouched)
{
    Surface s(60, 60);
    GraphicsPath circle;
    circle.AddEllipse(10.0f, 10.0f, 40.0f, 40.0f);
    ASSERT_EQ(Ok, s.g.SetClip(&circle));
    SolidBrush black(Color(255, 0, 0, 0));
    // The rectangle covers the whole picture, so whatever stays white was kept out by the clip.
    // The circle has radius 20 about (30, 30): (30, 12) is 18 away and inside, while (14, 14) is
    // about 23 away and outside, although it lies within the circle's bounding box.
    s.g.FillRectangle(&black, 0, 0, 60, 60);
    EXPECT_TRUE(s.IsBlack(30, 30));
    EXPECT_TRUE(s.IsBlack(30, 12));
    for (const auto& p : std::vector<std::pair<int, int>>{{0, 0}, {14, 14}, {45, 45}, {59, 30}, {30, 5}})
        EXPECT_TRUE(s.IsWhite(p.first, p.second)) << p.first << "," << p.second;
}

TEST(GdiplusGraphics, ClipCombineModesDecideWhatIsDrawn)
{
    // Two overlapping squares: 0..20 and 10..30 on both axes.
    struct Case {
        CombineMode mode;
        bool first;     // (5, 5): only in the first
        bool both;      // (15, 15): in both
        bool second;    // (25, 25): only in the second
    };
    const Case cases[] = {
        {CombineModeReplace, false, true, true},
        {CombineModeIntersect, false, true, false},
        {CombineModeUnion, true, true, true},
        {CombineModeXor, true, false, true},
        {CombineModeExclude, true, false, false},
        {CombineModeComplement, false, false, true},
    };
    for (const Case& c : cases) {
        Surface s(40, 40);
        s.g.SetClip(Rect(0, 0, 20, 20));
        // The rectangle given here is the second operand: Exclude keeps the first less the second,
        // Complement the second less the first. The points (5, 5), (15, 15) and (25, 25) tell the
        // modes apart.
        ASSERT_EQ(Ok, s.g.SetClip(Rect(10, 10, 20, 20), c.mode));
        SolidBrush black(Color(255, 0, 0, 0));
        s.g.FillRectangle(&black, 0, 0, 40, 40);
        EXPECT_EQ(c.first, s.IsBlack(5, 5)) << "mode " << c.mode;
        EXPECT_EQ(c.both, s.IsBlack(15, 15)) << "mode " << c.mode;
        EXPECT_EQ(c.second, s.IsBlack(25, 25)) << "mode " << c.mode;
        // IsVisible must agree with what was painted; its BOOL is compared with FALSE so that any
        // non-zero answer counts as true.
        EXPECT_EQ(c.first, s.g.IsVisible(5, 5) != FALSE) << "mode " << c.mode;
        EXPECT_EQ(c.both, s.g.IsVisible(15, 15) != FALSE) << "mode " << c.mode;
        EXPECT_TRUE(s.IsWhite(35, 35)) << "mode " << c.mode;
    }
}

TEST(GdiplusGraphics, AClipOfManyRectanglesLetsEachOfThemBeDrawn)
{
    // A window's update region: rectangles apart on a diagonal, united one
    // by one (fills and pictures alike, into an empty region or onto one).
    Bitmap picture(60, 60, PixelFormat32bppPARGB);
    {
        // The inner block ends this Graphics before the bitmap serves as a source picture.
        Graphics p(&picture);
        p.Clear(Color(255, 0, 0, 0));
    }
    for (const int n : {2, 3, 5, 9}) {
        for (const bool bImage : {false, true}) {
            Surface s(60, 60);
            Region clip;
            // A new Region is infinite, so without emptying it first the unions would leave
            // everything visible.
            clip.MakeEmpty();
            for (int k = 0; k < n; ++k)
                clip.Union(Rect(k * 6, k * 6, 4, 4));
            ASSERT_EQ(Ok, s.g.SetClip(&clip));
            // A node drawn after a combined one: the hole it cuts stays.
            if (n == 9) {
                // The hole takes the lower right quarter of the last rectangle, which spans
                // 48..52. The union that follows lies elsewhere, so it must not fill the hole
                // again.
                ASSERT_EQ(Ok, s.g.SetClip(Rect(50, 50, 2, 2), CombineModeExclude));
                ASSERT_EQ(Ok, s.g.SetClip(Rect(54, 0, 4, 4), CombineModeUnion));
            }
            if (bImage) {
                s.g.DrawImage(&picture, 0, 0, 60, 60);
            } else {
                SolidBrush black(Color(255, 0, 0, 0));
                s.g.FillRectangle(&black, 0, 0, 60, 60);
            }
            for (int k = 0; k < n; ++k) {
                EXPECT_TRUE(s.IsBlack(k * 6 + 1, k * 6 + 1)) << n << " rectangles, number " << k << (bImage ? ", picture" : ", fill");
                // White beside each rectangle shows that the clip was not replaced by the bounding
                // box of them all.
                EXPECT_TRUE(s.IsWhite(k * 6 + 5, k * 6 + 1)) << n << " rectangles, beside number " << k;
                EXPECT_TRUE(s.g.IsVisible(k * 6 + 1, k * 6 + 1)) << n << " rectangles, number " << k;
            }
            if (n == 9) {
                EXPECT_TRUE(s.IsWhite(50, 50)) << "the hole, " << (bImage ? "picture" : "fill");
                EXPECT_TRUE(s.IsBlack(48, 51)) << "beside the hole";
                EXPECT_TRUE(s.IsBlack(55, 1)) << "the last rectangle";
            }
        }
    }
}

TEST(GdiplusGraphics, UnderAClipThatLetsNothingThroughEveryCallDrawsNothing)
{
    Bitmap picture(8, 8, PixelFormat32bppPARGB);
    {
        Graphics p(&picture);
        p.Clear(Color(255, 0, 0, 0));
    }
    Surface s(20, 20);
    // A clip of zero size is a real clip that lets nothing through, not the absence of one;
    // intersecting it with the whole picture next must keep it empty.
    ASSERT_EQ(Ok, s.g.SetClip(Rect(0, 0, 0, 0)));
    ASSERT_EQ(Ok, s.g.SetClip(Rect(0, 0, 20, 20), CombineModeIntersect));
    SolidBrush black(Color(255, 0, 0, 0));
    Pen pen(Color(255, 0, 0, 0), 3.0f);
    const Font font("DejaVu Sans", 12.0f);
    EXPECT_EQ(Ok, s.g.FillRectangle(&black, 0, 0, 20, 20));
    EXPECT_EQ(Ok, s.g.DrawLine(&pen, 0, 0, 20, 20));
    // Clear obeys the clip too, so black must not appear here.
    EXPECT_EQ(Ok, s.g.Clear(Color(255, 0, 0, 0)));
    EXPECT_EQ(Ok, s.g.DrawImage(&picture, 2, 2, 8, 8));
    // Each of these calls answers Ok although nothing reaches the bitmap: an empty clip is not an
    // error.
    EXPECT_EQ(Ok, s.g.DrawString(u"W", -1, &font, PointF(0, 0), &black));
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(std::string(20, '.'), s.Row(y)) << y;
    // Still wrong arguments are told.
    EXPECT_EQ(InvalidParameter, s.g.FillRectangle(nullptr, 0, 0, 20, 20));
    // With the clip gone the same Graphics draws again, which shows that neither the empty clip
    // nor the refused call left it unusable.
    s.g.ResetClip();
    s.g.FillRectangle(&black, 0, 0, 20, 20);
    EXPECT_TRUE(s.IsBlack(10, 10));
}

// Clear on a picture under a whole-pixel clip skips Cairo: it must leave
// the words Cairo's source paint gives, as the drawing call sets it up.
TEST(GdiplusGraphics, ClearLeavesTheWordsCairosSourcePaintGives)
{
    constexpr int kW = 16, kH = 12;
    struct Case {
        const char* what;
        ARGB color;
        RectF clip;       // empty: none
        bool container;   // the clip set outside a container
    };
    // The container's clip runs past the right edge, 3 + 20 against a width of 16, and the one at
    // (-3, -2) leaves just the 2 x 2 pixels in the corner, so cutting to the picture is tested on
    // both sides.
    const Case cases[] = {
        {"opaque, no clip", 0xFF336699u, {}, false},
        {"clear, no clip", 0x00336699u, {}, false},
        {"opaque under a clip", 0xFF336699u, {3, 2, 5, 4}, false},
        {"clear under a clip", 0x00FFFFFFu, {3, 2, 5, 4}, false},
        {"under a container's clip", 0xFF102030u, {3, 2, 20, 4}, true},
        {"clip past the corner", 0xFF102030u, {-3, -2, 5, 4}, false},
        // Left to Cairo, as before.
        {"half transparent", 0x80336699u, {3, 2, 5, 4}, false},
        {"clip between pixels", 0xFF336699u, {3.5f, 2, 5, 4.25f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap target(kW, kH, PixelFormat32bppPARGB);
        // This is the bitmap's own surface, so painting the ground on it prepares the bitmap;
        // unlike expected, it is not destroyed here.
        cairo_surface_t* drawn = detail::ImageSurface(target);
        cairo_surface_t* expected = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
        // Both surfaces start from the same half-transparent green. A pixel that Clear misses, or
        // one it touches outside the clip, then differs from the expected word.
        for (cairo_surface_t* s : {drawn, expected}) {
            cairo_t* cr = cairo_create(s);
            cairo_set_source_rgba(cr, 0.2, 0.8, 0.4, 0.5);
            cairo_paint(cr);
            cairo_destroy(cr);
        }
        {
            Graphics g(&target);
            if (!c.clip.IsEmptyArea())
                g.SetClip(c.clip);
            // The clip is set before the container begins, so inside the container it comes from
            // the outer state and must still limit Clear.
            if (c.container)
                g.BeginContainer();
            ASSERT_EQ(g.Clear(Color(c.color)), Ok);
        }
        cairo_t* cr = cairo_create(expected);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);   // the default smoothing
        if (!c.clip.IsEmptyArea()) {
            cairo_rectangle(cr, c.clip.X, c.clip.Y, c.clip.Width, c.clip.Height);
            cairo_clip(cr);
        }
        // The source operator replaces pixels instead of blending, so a colour with alpha 0
        // empties the area rather than leaving it as it was.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        const Color color(c.color);
        cairo_set_source_rgba(cr, color.GetR() / 255.0, color.GetG() / 255.0, color.GetB() / 255.0,
                              color.GetA() / 255.0);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Cairo may hold drawing back, so both surfaces are flushed before their memory is read
        // directly.
        cairo_surface_flush(drawn);
        cairo_surface_flush(expected);
        int differing = 0;
        for (int y = 0; y < kH; ++y) {
            // Rows are found by each surface's own stride, which need not be width * 4 nor the
            // same for both.
            const auto* a = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(drawn) +
                                                                   y * cairo_image_surface_get_stride(drawn));
            const auto* b = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(expected) +
                                                                   y * cairo_image_surface_get_stride(expected));
            for (int x = 0; x < kW; ++x) {
                // Counts each differing pixel but prints just the first three of a case, so a
                // broad mismatch does not flood the log.
                if (a[x] != b[x] && differing++ < 3)
                    ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << a[x] << " for " << b[x];
            }
        }
        EXPECT_EQ(differing, 0);
        cairo_surface_destroy(expected);
    }
}

// A dense chart line: a narrow box per pixel column, each overlapping its
// neighbours, some columns holding two apart or none, runs of columns whose
// boxes share rows across the picture's bands of 16 columns. The words are
// those of Cairo's fill, under each clip.
TEST(GdiplusGraphics, ColumnBoxesOfALineLeaveTheWordsCairosFillGives)
{
    constexpr int kW = 75, kH = 48;
    std::vector<RectF> rects;
    for (int x = 0; x < kW; ++x) {
        // Columns 11, 34 and 57 get no box of their own.
        if (x % 23 == 11)
            continue;
        const float mid = 24.0f + 18.0f * std::sin(static_cast<float>(x) / 5.0f);
        // The first 40 columns have boxes 30 high, which leave the picture at top and bottom where
        // the wave swings out: mid comes down to about 6, so a box can start near -9. The later
        // ones are 2 to 5 high.
        const float reach = x < 40 ? 30.0f : 2.0f + static_cast<float>(x % 4);
        // A box reaches from x - 0.75 to x + 1.75, so neighbouring boxes overlap.
        rects.emplace_back(static_cast<float>(x) - 0.75f, mid - reach / 2.0f, 2.5f, reach);
        // Every ninth column that has a box gets a second one, starting 3 rows below the end of
        // the first, so that such a column holds two separate runs.
        if (x % 9 == 0)
            rects.emplace_back(static_cast<float>(x) + 0.25f, mid + reach / 2.0f + 3.0f, 1.0f, 4.0f);
    }
    // No clip, a clip with fractional edges that starts at column 16, and a clip larger than the
    // picture, which must act like none.
    const RectF clips[] = {{}, {16.0f, 3.5f, 33.25f, 40.0f}, {-5.0f, -5.0f, 200.0f, 200.0f}};
    for (const RectF& clip : clips) {
        SCOPED_TRACE(clip.X);
        Bitmap target(kW, kH, PixelFormat32bppPARGB);
        cairo_surface_t* drawn = detail::ImageSurface(target);
        cairo_surface_t* expected = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
        const SolidBrush brush{Color(0xFF2F6FB2u)};
        {
            Graphics g(&target);
            g.SetSmoothingMode(SmoothingModeNone);
            if (!clip.IsEmptyArea())
                g.SetClip(clip);
            ASSERT_EQ(g.FillRectangles(&brush, rects.data(), static_cast<INT>(rects.size())), Ok);
        }
        cairo_t* cr = cairo_create(expected);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        // The clip is set before the half-pixel shift below, so the shift moves the boxes but not
        // the clip. Exchanging the two would move the clip's edges as well.
        if (!clip.IsEmptyArea()) {
            cairo_rectangle(cr, clip.X, clip.Y, clip.Width, clip.Height);
            cairo_clip(cr);
        }
        // Stands for the default pixel offset, under which whole coordinates fall on pixel
        // centres.
        cairo_translate(cr, 0.5, 0.5);
        cairo_set_source_rgb(cr, 0x2F / 255.0, 0x6F / 255.0, 0xB2 / 255.0);
        // With the winding rule, overlapping boxes fill as one shape; the even-odd rule would
        // leave holes where two of them overlap.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (const RectF& r : rects)
            cairo_rectangle(cr, r.X, r.Y, r.Width, r.Height);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(drawn);
        cairo_surface_flush(expected);
        int differing = 0, set = 0;
        for (int y = 0; y < kH; ++y) {
            const auto* a = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(drawn) +
                                                                   y * cairo_image_surface_get_stride(drawn));
            const auto* b = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(expected) +
                                                                   y * cairo_image_surface_get_stride(expected));
            for (int x = 0; x < kW; ++x) {
                // Counts the painted pixels of the expected picture, so that two blank surfaces
                // cannot pass as equal.
                set += b[x] != 0 ? 1 : 0;
                if (a[x] != b[x] && differing++ < 3)
                    ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << a[x] << " for " << b[x];
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(set, 400);
        cairo_surface_destroy(expected);
    }
}

// FillRectangles on a picture without smoothing writes the pixels itself
// where the colour is opaque: the words must be those Cairo's fill of the
// same rectangles gives, set up as the drawing call sets it up, whatever
// the rounding of the sides (halves included), the clip, the pixel offset
// and the world transform.
TEST(GdiplusGraphics, UnsmoothedRectanglesLeaveTheWordsCairosFillGives)
{
    constexpr int kW = 40, kH = 30;
    struct Case {
        const char* what;
        ARGB color;
        RectF clip;   // empty: none
        bool container;
        PixelOffsetMode offset;
        float dx, dy, sx, sy;   // world: scale, then translation
        SmoothingMode smoothing;
    };
    // The cases vary one or two things at a time: rounding through offset and clip edges, the
    // world transform with scaling and mirroring, and at the end a translucent colour and a
    // smoothed fill.
    const Case cases[] = {
        {"plain", 0xFF336699u, {}, false, PixelOffsetModeDefault, 0, 0, 1, 1, SmoothingModeNone},
        {"half offset", 0xFF336699u, {}, false, PixelOffsetModeHalf, 0, 0, 1, 1, SmoothingModeNone},
        {"clip between pixels", 0xFF102030u, {3.75f, 2.5f, 27.0f, 20.5f}, false, PixelOffsetModeDefault, 0, 0, 1, 1,
         SmoothingModeNone},
        {"container's clip", 0xFF102030u, {5.5f, 1.5f, 30.0f, 40.0f}, true, PixelOffsetModeHalf, 0, 0, 1, 1,
         SmoothingModeNone},
        {"translated", 0xFFC0FFEEu, {2.0f, 2.0f, 30.0f, 20.0f}, false, PixelOffsetModeDefault, 3.3f, -1.75f, 1, 1,
         SmoothingModeNone},
        {"scaled", 0xFFC0FFEEu, {}, false, PixelOffsetModeDefault, 1.5f, 0.5f, 1.25f, 0.75f, SmoothingModeNone},
        {"mirrored", 0xFFC0FFEEu, {}, false, PixelOffsetModeDefault, 38.0f, 0, -1, 1, SmoothingModeNone},
        // Left to Cairo.
        {"half transparent", 0x80336699u, {}, false, PixelOffsetModeDefault, 0, 0, 1, 1, SmoothingModeNone},
        {"smoothed", 0xFF336699u, {}, false, PixelOffsetModeDefault, 0, 0, 1, 1, SmoothingModeAntiAlias},
    };
    // Overlapping boxes with sides on sixteenths, halves among them, some
    // given from their far corner, some reaching past the picture.
    std::vector<RectF> rects;
    // A fixed seed makes the rectangles repeat from run to run, so a reported pixel can be found
    // again.
    unsigned seed = 12345u;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly, so they are shifted out before the
        // remainder is taken.
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    for (int i = 0; i < 60; ++i) {
        // Positions start at -5, from next(...) - 80 sixteenths, and reach just under 45 and 35,
        // so boxes stick out on each side of the 40 x 30 picture. Width and height may be 0.
        RectF r(static_cast<float>(next(50 * 16) - 5 * 16) / 16.0f, static_cast<float>(next(40 * 16) - 5 * 16) / 16.0f,
                static_cast<float>(next(8 * 16)) / 16.0f, static_cast<float>(next(20 * 16)) / 16.0f);
        // Gives the same box from its other side: one from 10 to 14 becomes X = 14 with Width =
        // -4. Every seventh box is turned in the same way vertically.
        if (i % 5 == 0) {
            r.X += r.Width;
            r.Width = -r.Width;
        }
        if (i % 7 == 0) {
            r.Y += r.Height;
            r.Height = -r.Height;
        }
        rects.push_back(r);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap target(kW, kH, PixelFormat32bppPARGB);
        cairo_surface_t* drawn = detail::ImageSurface(target);
        cairo_surface_t* expected = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
        for (cairo_surface_t* surface : {drawn, expected}) {
            cairo_t* cr = cairo_create(surface);
            cairo_set_source_rgba(cr, 0.2, 0.8, 0.4, 0.5);
            cairo_paint(cr);
            cairo_destroy(cr);
        }
        const SolidBrush brush{Color(c.color)};
        {
            // The inner block ends the Graphics before the bitmap's words are compared.
            Graphics g(&target);
            g.SetSmoothingMode(c.smoothing);
            g.SetPixelOffsetMode(c.offset);
            if (!c.clip.IsEmptyArea())
                g.SetClip(c.clip);
            if (c.container)
                g.BeginContainer();
            // Translation is called first, but later calls are applied to points first, so a point
            // is scaled and then moved. The Cairo calls below are in the same order.
            g.TranslateTransform(c.dx, c.dy);
            g.ScaleTransform(c.sx, c.sy);
            ASSERT_EQ(g.FillRectangles(&brush, rects.data(), static_cast<INT>(rects.size())), Ok);
            // One rectangle takes the same way, a side given backwards too.
            ASSERT_EQ(g.FillRectangle(&brush, RectF(20.25f, 3.5f, 0.75f, 9.5f)), Ok);
            ASSERT_EQ(g.FillRectangle(&brush, RectF(12.5f, 27.75f, -3.25f, -6.5f)), Ok);
        }
        cairo_t* cr = cairo_create(expected);
        // The antialias setting has to match the one that Graphics uses for the smoothing mode, or
        // the edge pixels would differ.
        cairo_set_antialias(cr, c.smoothing == SmoothingModeNone ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_FAST);
        if (!c.clip.IsEmptyArea()) {
            cairo_rectangle(cr, c.clip.X, c.clip.Y, c.clip.Width, c.clip.Height);
            cairo_clip(cr);
        }
        // Applied before the world transform, so the shift stays half a device pixel even when the
        // world is scaled or mirrored.
        if (c.offset != PixelOffsetModeHalf)
            cairo_translate(cr, 0.5, 0.5);
        cairo_translate(cr, c.dx, c.dy);
        cairo_scale(cr, c.sx, c.sy);
        const Color color(c.color);
        cairo_set_source_rgba(cr, color.GetR() / 255.0, color.GetG() / 255.0, color.GetB() / 255.0,
                              color.GetA() / 255.0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        // Backward boxes are turned round before they enter the shared path. Left negative in one
        // direction they would wind the other way, and where such a box overlaps a forward one the
        // windings would cancel, +1 - 1 = 0, and leave a hole.
        for (const RectF& r : rects) {
            const REAL x = r.Width < 0 ? r.X + r.Width : r.X;
            const REAL y = r.Height < 0 ? r.Y + r.Height : r.Y;
            cairo_rectangle(cr, x, y, std::fabs(r.Width), std::fabs(r.Height));
        }
        cairo_fill(cr);
        // The single rectangles are filled separately, as in the calls above: with the translucent
        // colour, an area covered by two fills is blended twice.
        cairo_rectangle(cr, 20.25, 3.5, 0.75, 9.5);
        cairo_fill(cr);
        cairo_rectangle(cr, 12.5, 27.75, -3.25, -6.5);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(drawn);
        cairo_surface_flush(expected);
        int differing = 0;
        for (int y = 0; y < kH; ++y) {
            const auto* a = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(drawn) +
                                                                   y * cairo_image_surface_get_stride(drawn));
            const auto* b = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(expected) +
                                                                   y * cairo_image_surface_get_stride(expected));
            for (int x = 0; x < kW; ++x) {
                if (a[x] != b[x] && differing++ < 3)
                    ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << a[x] << " for " << b[x];
            }
        }
        EXPECT_EQ(differing, 0);
        cairo_surface_destroy(expected);
    }
}

TEST(GdiplusGraphics, ClipStaysInPlaceWhenTheTransformChangesAndReadsBackInWorldUnits)
{
    Surface s(40, 40);
    s.g.SetClip(Rect(10, 10, 10, 10));
    s.g.TranslateTransform(5.0f, 0.0f);
    Rect bounds;
    // The clip was set at device 10..20, before the move by 5, so in world units it now starts at
    // 5 and keeps its size.
    ASSERT_EQ(Ok, s.g.GetClipBounds(&bounds));
    EXPECT_TRUE(bounds.Equals(Rect(5, 10, 10, 10))) << bounds.X << "," << bounds.Y << " " << bounds.Width;
    SolidBrush black(Color(255, 0, 0, 0));
    // In device pixels the fill spans 5..45, so the white at 9 and at 20 is due to the clip having
    // stayed where it was set.
    s.g.FillRectangle(&black, 0, 0, 40, 40);
    EXPECT_TRUE(s.IsBlack(10, 10));
    EXPECT_TRUE(s.IsBlack(19, 19));
    EXPECT_TRUE(s.IsWhite(20, 15));
    EXPECT_TRUE(s.IsWhite(9, 15));

    s.g.ResetClip();
    EXPECT_EQ(FALSE, s.g.IsClipEmpty());
    RectF visible;
    // Without a clip the visible area is the whole bitmap, device 0..40, which the translation
    // turns into -5..35 in world units.
    ASSERT_EQ(Ok, s.g.GetVisibleClipBounds(&visible));
    EXPECT_NEAR(visible.X, -5.0f, 0.01f);
    EXPECT_NEAR(visible.Width, 40.0f, 0.01f);
}

TEST(GdiplusGraphics, HalfTransparentBlackOverWhiteReadsBackMidGrey)
{
    for (PixelFormat format : {PixelFormat32bppARGB, PixelFormat32bppPARGB}) {
        Surface s(10, 10, format);
        SolidBrush half(Color(128, 0, 0, 0));
        s.g.FillRectangle(&half, 0, 0, 10, 10);
        const Color c = s.At(5, 5);
        // White shows through at 127 / 255, so grey is about 127, and the result is opaque because
        // the ground was.
        EXPECT_EQ(255, c.GetA());
        ExpectNear(c, 127, 127, 127, 1, "over white");
    }
    // Over nothing the colour keeps its alpha and reads back unpremultiplied.
    Bitmap empty(10, 10, PixelFormat32bppARGB);
    // The bitmap is new and has not been cleared, so there is nothing beneath to blend with.
    Graphics g(&empty);
    SolidBrush halfRed(Color(128, 255, 0, 0));
    g.FillRectangle(&halfRed, 0, 0, 10, 10);
    Color c;
    empty.GetPixel(5, 5, &c);
    EXPECT_EQ(128, c.GetA());
    ExpectNear(c, 255, 0, 0, 1, "over transparent");
}

TEST(GdiplusGraphics, SourceCopyReplacesInsteadOfBlending)
{
    Surface s(10, 10);
    s.g.SetCompositingMode(CompositingModeSourceCopy);
    SolidBrush halfRed(Color(128, 255, 0, 0));
    s.g.FillRectangle(&halfRed, 0, 0, 5, 10);
    // Blending over the opaque white would give alpha 255; reading 128 shows that the brush's own
    // value was stored.
    EXPECT_EQ(128, s.At(2, 2).GetA());
    EXPECT_TRUE(s.IsWhite(7, 2));
}

TEST(GdiplusGraphics, RotatingAboutAPointMovesAFilledSquare)
{
    SolidBrush black(Color(255, 0, 0, 0));
    auto check = [](Surface& s, const char* what) {
        // The filled rectangle is 60..80 by 45..55, centred on (70, 50). Relative to (50, 50) that
        // centre is (20, 0); a quarter turn makes it (0, 20), which is (50, 70) after moving back.
        EXPECT_TRUE(s.IsBlack(50, 70)) << what;    // (70, 50) turned a quarter clockwise
        EXPECT_TRUE(s.IsWhite(70, 50)) << what;
        EXPECT_TRUE(s.IsWhite(30, 50)) << what;
    };
    Surface prepend(100, 100);
    // Without an order argument each call is applied before the earlier ones, so the steps stand
    // in reverse: the last call, moving the centre to the origin, acts first.
    prepend.g.TranslateTransform(50.0f, 50.0f);
    prepend.g.RotateTransform(90.0f);
    prepend.g.TranslateTransform(-50.0f, -50.0f);
    prepend.g.FillRectangle(&black, 60, 45, 20, 10);
    check(prepend, "prepend");

    Surface append(100, 100);
    append.g.TranslateTransform(-50.0f, -50.0f);
    // With MatrixOrderAppend the calls act in the order written and give the same matrix as above.
    append.g.RotateTransform(90.0f, MatrixOrderAppend);
    append.g.TranslateTransform(50.0f, 50.0f, MatrixOrderAppend);
    append.g.FillRectangle(&black, 60, 45, 20, 10);
    check(append, "append");

    Matrix m;
    append.g.GetTransform(&m);
    PointF p(70.0f, 50.0f);
    // The same point traced by numbers alone, so a wrong matrix can be told from a wrong fill.
    m.TransformPoints(&p);
    EXPECT_NEAR(p.X, 50.0f, 1e-3f);
    EXPECT_NEAR(p.Y, 70.0f, 1e-3f);
}

TEST(GdiplusGraphics, PageUnitsScaleToDevicePixels)
{
    struct Case {
        Unit unit;
        REAL size;   // 40 pixels at 96 dpi... or close to it
        int pixels;
    };
    // At 96 dpi, 30 points are 30 * 96 / 72 = 40 pixels, half an inch is 48, 125 document units
    // are 125 * 96 / 300 = 40, and 10 mm are 10 * 96 / 25.4 = 37.8, taken as 38.
    const Case cases[] = {
        {UnitPixel, 40.0f, 40},
        {UnitDisplay, 40.0f, 40},
        {UnitPoint, 30.0f, 40},
        {UnitInch, 0.5f, 48},
        {UnitDocument, 125.0f, 40},
        {UnitMillimeter, 10.0f, 38},   // 37.8
    };
    for (const Case& c : cases) {
        Surface s(60, 60);
        ASSERT_EQ(Ok, s.g.SetPageUnit(c.unit));
        SolidBrush black(Color(255, 0, 0, 0));
        s.g.FillRectangle(&black, 0.0f, 0.0f, c.size, c.size);
        EXPECT_TRUE(s.IsBlack(c.pixels - 1, c.pixels - 1)) << "unit " << c.unit;
        // One pixel is left unchecked between the black and the white test, which gives the
        // rounded millimetre size some room.
        EXPECT_TRUE(s.IsWhite(c.pixels + 1, c.pixels + 1)) << "unit " << c.unit;
        PointF corner(c.size, c.size);
        s.g.TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, &corner, 1);
        EXPECT_NEAR(corner.X, c.pixels, 0.5f) << "unit " << c.unit;
    }
    Surface s(10, 10);
    // World units cannot serve as the page unit; the refusal stays readable once and is cleared by
    // that reading.
    EXPECT_EQ(InvalidParameter, s.g.SetPageUnit(UnitWorld));
    EXPECT_EQ(InvalidParameter, s.g.GetLastStatus());
    EXPECT_EQ(Ok, s.g.GetLastStatus());
}

TEST(GdiplusGraphics, SaveAndRestoreBringBackTransformClipAndSettings)
{
    Surface s(40, 40);
    s.g.TranslateTransform(10.0f, 0.0f);
    // Saved with the first translation in place, without a clip and with the default smoothing;
    // this is what Restore has to bring back.
    const GraphicsState state = s.g.Save();
    s.g.TranslateTransform(10.0f, 10.0f);
    s.g.SetClip(Rect(0, 0, 5, 5));
    s.g.SetSmoothingMode(SmoothingModeAntiAlias);
    const GraphicsState inner = s.g.Save();
    s.g.ScaleTransform(2.0f, 2.0f);
    // Restoring the outer state drops the inner one as well.
    ASSERT_EQ(Ok, s.g.Restore(state));
    (void)inner;
    Matrix m;
    s.g.GetTransform(&m);
    REAL e[6];
    m.GetElements(e);
    // Just the first translation is left: no scale, 10 in x and 0 in y, so both later transform
    // calls are undone.
    EXPECT_FLOAT_EQ(1.0f, e[0]);
    EXPECT_FLOAT_EQ(10.0f, e[4]);
    EXPECT_FLOAT_EQ(0.0f, e[5]);
    EXPECT_EQ(SmoothingModeNone, s.g.GetSmoothingMode());
    SolidBrush black(Color(255, 0, 0, 0));
    // Lands on device 10..15 by 0..5. The clip set after Save covered device 20..25 by 10..15, so
    // black here shows that it is gone too.
    s.g.FillRectangle(&black, 0, 0, 5, 5);
    EXPECT_TRUE(s.IsBlack(10, 0));
    EXPECT_TRUE(s.IsBlack(14, 4));
    EXPECT_TRUE(s.IsWhite(20, 10));
}

TEST(GdiplusGraphics, ContainersComposeWithTheOuterTransformAndClip)
{
    Surface s(40, 40);
    s.g.TranslateTransform(10.0f, 10.0f);
    s.g.SetClip(Rect(0, 0, 10, 10));   // device 10..20
    // The container starts with an identity transform of its own, while the outer translation and
    // clip go on acting beneath it. A point given as 0 after the translation by 5 therefore lands
    // on device 15.
    const GraphicsContainer c = s.g.BeginContainer();
    Matrix m;
    s.g.GetTransform(&m);
    EXPECT_TRUE(m.IsIdentity());
    s.g.TranslateTransform(5.0f, 5.0f);
    SolidBrush black(Color(255, 0, 0, 0));
    s.g.FillRectangle(&black, 0, 0, 20, 20);   // device 15..35, clipped to 10..20
    EXPECT_TRUE(s.IsBlack(15, 15));
    EXPECT_TRUE(s.IsBlack(19, 19));
    EXPECT_TRUE(s.IsWhite(21, 21));
    // This pixel is inside the outer clip but before the container's start at 15, so it shows that
    // both translations add up.
    EXPECT_TRUE(s.IsWhite(12, 12));
    // Ending the container brings the outer translation of 10 back and drops the one made inside.
    ASSERT_EQ(Ok, s.g.EndContainer(c));
    s.g.GetTransform(&m);
    EXPECT_FLOAT_EQ(10.0f, m.OffsetX());
}

TEST(GdiplusGraphics, RightAlignedTextEndsAtTheRectangleEdge)
{
    Surface s(200, 40);
    s.g.SetTextRenderingHint(TextRenderingHintAntiAlias);
    FontFamily family("Arial");
    Font font(&family, 20.0f, FontStyleRegular, UnitPixel);
    ASSERT_EQ(Ok, font.GetLastStatus());
    // A copy is taken and aligned, so the shared generic format stays as it is. The typographic
    // format adds no padding at the ends of the text, which lets the ink come close to the
    // layout's edge.
    StringFormat format(StringFormat::GenericTypographic());
    format.SetAlignment(StringAlignmentFar);
    SolidBrush black(Color(255, 0, 0, 0));
    // The right edge is 10 + 150 = 160, the limit for the ink below.
    const RectF layout(10.0f, 5.0f, 150.0f, 30.0f);
    ASSERT_EQ(Ok, s.g.DrawString(u"HIH", -1, &font, layout, &format, &black));
    // Both extremes start beyond the other side, so if nothing is drawn, rightmost stays -1 and
    // the lower bound of 157 fails.
    int rightmost = -1;
    int leftmost = s.width;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (!s.IsWhite(x, y)) {
                rightmost = std::max(rightmost, x);
                leftmost = std::min(leftmost, x);
            }
    // Ink stops at the edge, less the H's small side bearing.
    EXPECT_LE(rightmost, 160);
    EXPECT_GE(rightmost, 157);
    // Text starting from the left would have ink near x = 10, so this confirms that the line was
    // moved and not just that something reaches the edge.
    EXPECT_GT(leftmost, 100);

    // A longer text measures wider through the Graphics as well.
    RectF shortBox;
    RectF longBox;
    // One call takes a narrow and the other a wide string, so both overloads are exercised with
    // the same font and format.
    s.g.MeasureString("HIH", -1, &font, PointF(0, 0), &format, &shortBox);
    s.g.MeasureString(u"HIH HIH", -1, &font, PointF(0, 0), &format, &longBox);
    EXPECT_GT(longBox.Width, shortBox.Width + 10.0f);
}

TEST(GdiplusGraphics, DrawsOnAGdiMemoryContextAtItsLogicalOrigin)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 40, 40));
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
    // A double buffer whose window origin is the painted rectangle's corner.
    dc.SetWindowOrg(100, 100);
    {
        // The Graphics takes over the context's window origin of (100, 100), so logical 105 falls
        // on device pixel 5.
        Graphics g(dc.GetSafeHdc());
        ASSERT_EQ(Ok, g.GetLastStatus());
        SolidBrush red(Color(255, 255, 0, 0));
        ASSERT_EQ(Ok, g.FillRectangle(&red, 105, 105, 10, 10));
    }
    // The origin is put back so that GetPixel below is asked in device coordinates.
    dc.SetWindowOrg(0, 0);
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(5, 5));
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(14, 14));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(15, 15));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(4, 4));

    // The context's own clip holds for the Graphics too.
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 20, 40);
    // The clip region covers columns 0..19, while the fill that follows is 40 wide; x = 30 must
    // therefore stay white.
    dc.SelectClipRgn(&rgn);
    {
        Graphics g(dc.GetSafeHdc());
        SolidBrush blue(Color(255, 0, 0, 255));
        g.FillRectangle(&blue, 0, 30, 40, 10);
    }
    // Removed before reading, because GetPixel gives no colour for a point outside the clip
    // region.
    dc.SelectClipRgn(nullptr);
    EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(10, 35));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(30, 35));
    dc.SelectObject(old);
}

TEST(GdiplusGraphics, ImageGraphicsHandsOutAGdiContextUntilReleased)
{
    Surface s(20, 20);
    HDC hdc = s.g.GetHDC();
    ASSERT_NE(nullptr, hdc);
    SolidBrush black(Color(255, 0, 0, 0));
    // While the context is handed out, drawing is refused with ObjectBusy and a second GetHDC
    // gives null, so GDI and Graphics never draw on the bitmap at the same time.
    EXPECT_EQ(ObjectBusy, s.g.FillRectangle(&black, 0, 0, 20, 20));
    EXPECT_EQ(nullptr, s.g.GetHDC());
    CDC* dc = CDC::FromHandle(hdc);
    dc->FillSolidRect(0, 0, 5, 5, RGB(0, 0, 255));
    s.g.ReleaseHDC(hdc);
    // The whole ARGB value is compared, so what GDI drew must arrive in the bitmap with full
    // alpha.
    EXPECT_EQ(Color(255, 0, 0, 255).GetValue(), s.At(2, 2).GetValue());
    EXPECT_TRUE(s.IsWhite(10, 10));
    // The busy state ends with ReleaseHDC, and the refusals in between leave no trace.
    EXPECT_EQ(Ok, s.g.FillRectangle(&black, 10, 10, 5, 5));
    EXPECT_TRUE(s.IsBlack(12, 12));
}

TEST(GdiplusGraphics, DrawImageAtNaturalSizeAndWithAnOpacityMatrix)
{
    Bitmap red(4, 4, PixelFormat32bppARGB);
    {
        Graphics g(&red);
        g.Clear(Color(255, 255, 0, 0));
    }
    Surface s(20, 20);
    // Without a size given, the 4 x 4 picture covers pixels 2 to 5 one to one. Exact colours
    // inside and white at 1 and 6 show that no filtering spreads over its edge.
    ASSERT_EQ(Ok, s.g.DrawImage(&red, 2, 2));
    ExpectNear(s.At(2, 2), 255, 0, 0, 0, "first pixel");
    ExpectNear(s.At(5, 5), 255, 0, 0, 0, "last pixel");
    EXPECT_TRUE(s.IsWhite(6, 6));
    EXPECT_TRUE(s.IsWhite(1, 1));

    // The fourth row scales alpha by one half and the other channels pass unchanged, so red over
    // white becomes (255, 128, 128).
    ColorMatrix half = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0.5f, 0}, {0, 0, 0, 0, 1}}};
    ImageAttributes attributes;
    attributes.SetColorMatrix(&half);
    ASSERT_EQ(Ok, s.g.DrawImage(&red, Rect(10, 10, 8, 8), 0, 0, 4, 4, UnitPixel, &attributes));
    ExpectNear(s.At(14, 14), 255, 128, 128, 2, "half opacity");
    EXPECT_TRUE(s.IsWhite(19, 19));
}

namespace {

// Pictures laid under clips: each drawn through Graphics and again the way
// the drawing calls used to (Cairo's clip on a fresh context, or the region's
// mask over the whole target), on the same ground; the pixels must match.
constexpr int kClipW = 64;
// The target size is shared by the bitmaps, the clip mask and the comparison loops, which must
// agree on it.
constexpr int kClipH = 48;

// A ground and a picture with colour and alpha in every pixel, so that
// any coverage or blending difference shows.
void PaintPattern(Bitmap& b, int seed, bool translucent)
{
    for (int y = 0; y < static_cast<int>(b.GetHeight()); ++y)
        for (int x = 0; x < static_cast<int>(b.GetWidth()); ++x) {
            // Translucent alpha runs from 60 to 249, so the picture has neither fully clear nor
            // fully opaque pixels; otherwise it is 255 throughout.
            const int a = translucent ? 60 + (x * 7 + y * 3 + seed) % 190 : 255;
            b.SetPixel(x, y, Color(static_cast<BYTE>(a), static_cast<BYTE>((x * 11 + seed) % 256),
                                   static_cast<BYTE>((y * 13 + seed * 3) % 256),
                                   static_cast<BYTE>((x * y + seed) % 256)));
        }
}

// Gives Cairo's antialias setting for a smoothing mode in the reference drawing. Modes not named
// here, the default among them, mean no smoothing.
cairo_antialias_t ClipAntialias(SmoothingMode mode)
{
    switch (mode) {
    case SmoothingModeAntiAlias:
    case SmoothingModeHighQuality:
        return CAIRO_ANTIALIAS_FAST;
    case SmoothingModeAntiAlias8x8:
        return CAIRO_ANTIALIAS_GRAY;
    default:
        return CAIRO_ANTIALIAS_NONE;
    }
}

struct PictureCall {
    SmoothingMode smoothing = SmoothingModeAntiAlias;
    PixelOffsetMode offset = PixelOffsetModeDefault;
    // A single scale serves both axes. A picture point is scaled first and then moved by tx and
    // ty, in both ways of drawing.
    REAL tx = 0, ty = 0, scale = 1;   // world transform: scale, then translate
    RectF dst;                        // where the picture goes (world)
};

// The old way: a fresh context on the target, the device clip set before the
// world matrix, then the picture.
void OldWay(Bitmap& target, Bitmap& picture, const Region& clip, const PictureCall& call)
{
    cairo_surface_t* surface = detail::ImageSurface(target);
    cairo_t* cr = cairo_create(surface);
    const bool antialias = call.smoothing == SmoothingModeAntiAlias || call.smoothing == SmoothingModeAntiAlias8x8 ||
                           call.smoothing == SmoothingModeHighQuality;
    cairo_set_antialias(cr, ClipAntialias(call.smoothing));
    cairo_surface_t* mask = nullptr;
    // If the region cannot be set as a Cairo clip, the picture is drawn into a group first and
    // that group is then painted through a mask of the region. The mask is made with the identity
    // matrix, since the region is in device pixels.
    if (!detail::ClipToRegion(cr, clip)) {
        cairo_matrix_t identity;
        cairo_matrix_init_identity(&identity);
        mask = detail::RegionMask(clip, identity, kClipW, kClipH, antialias);
        cairo_push_group(cr);
    }
    // Follows the clip, so the offset and the world transform move the picture and leave the clip
    // in place.
    if (call.offset != PixelOffsetModeHalf && call.offset != PixelOffsetModeHighQuality)
        cairo_translate(cr, 0.5, 0.5);
    cairo_translate(cr, call.tx, call.ty);
    cairo_scale(cr, call.scale, call.scale);
    const RectF src(0, 0, static_cast<REAL>(picture.GetWidth()), static_cast<REAL>(picture.GetHeight()));
    EXPECT_EQ(Ok, detail::DrawImage(cr, picture, call.dst, src, nullptr, InterpolationModeBilinear));
    if (mask != nullptr) {
        cairo_pop_group_to_source(cr);
        // The picture's transform is dropped before masking, or the mask would be shifted and
        // scaled along with it.
        cairo_identity_matrix(cr);
        cairo_mask_surface(cr, mask, 0, 0);
        cairo_surface_destroy(mask);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void NewWay(Bitmap& target, Bitmap& picture, const Region& clip, const PictureCall& call)
{
    Graphics g(&target);
    g.SetSmoothingMode(call.smoothing);
    g.SetPixelOffsetMode(call.offset);
    // The clip is set before the transforms, so it is taken in device pixels as in OldWay. A
    // failed ASSERT leaves only this function; the comparison in the caller still runs.
    ASSERT_EQ(Ok, g.SetClip(&clip));
    g.TranslateTransform(call.tx, call.ty);
    g.ScaleTransform(call.scale, call.scale);
    ASSERT_EQ(Ok, g.DrawImage(&picture, call.dst));
}

// Bytes that differ between the two targets, and pixels the call changed.
struct Outcome {
    // Both counts are in whole 32-bit pixels: a pixel that differs in several channels adds one.
    int differing = 0;
    int changed = 0;
};

// Draws one picture under one clip in both ways on equal grounds. The first target is the
// reference; changed is counted on it alone, against the untouched ground, so a case in which
// neither way draws can be noticed.
Outcome CompareWays(const Region& clip, const PictureCall& call, bool translucent = true)
{
    Bitmap picture(40, 30, PixelFormat32bppARGB);
    PaintPattern(picture, 5, translucent);
    Bitmap ground(kClipW, kClipH, PixelFormat32bppARGB);
    PaintPattern(ground, 1, false);
    std::unique_ptr<Bitmap> targets[2];
    // Each target gets its own copy of the opaque ground, so the second drawing does not start
    // from the result of the first.
    for (auto& t : targets) {
        t = std::make_unique<Bitmap>(kClipW, kClipH, PixelFormat32bppARGB);
        Graphics copy(t.get());
        copy.DrawImage(&ground, 0, 0);
    }
    OldWay(*targets[0], picture, clip, call);
    NewWay(*targets[1], picture, clip, call);
    Outcome out;
    cairo_surface_t* a = detail::ImageSurface(*targets[0]);
    cairo_surface_t* b = detail::ImageSurface(*targets[1]);
    cairo_surface_t* g = detail::ImageSurface(ground);
    for (int y = 0; y < kClipH; ++y) {
        const auto* ra = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(a) +
                                                                y * cairo_image_surface_get_stride(a));
        const auto* rb = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(b) +
                                                                y * cairo_image_surface_get_stride(b));
        const auto* rg = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(g) +
                                                                y * cairo_image_surface_get_stride(g));
        for (int x = 0; x < kClipW; ++x) {
            out.differing += ra[x] != rb[x];
            out.changed += ra[x] != rg[x];
        }
    }
    return out;
}

Region Combined(const Region& first, CombineMode mode, const Region& second)
{
    // The copy is what gets combined, so the caller's regions can be used again for the next
    // picture.
    Region r(first);
    switch (mode) {
    case CombineModeIntersect:
        r.Intersect(&second);
        break;
    case CombineModeUnion:
        r.Union(&second);
        break;
    case CombineModeXor:
        r.Xor(&second);
        break;
    case CombineModeExclude:
        r.Exclude(&second);
        break;
    case CombineModeComplement:
        // Complement leaves the second region less the first, the opposite of Exclude.
        r.Complement(&second);
        break;
    case CombineModeReplace:
        r = second;
        break;
    }
    return r;
}

GraphicsPath EllipsePath(REAL x, REAL y, REAL w, REAL h)
{
    GraphicsPath p;
    p.AddEllipse(x, y, w, h);
    return p;
}

// A many-sided closed curve like a force curve.
GraphicsPath CurvePath(REAL cx, REAL cy, REAL r)
{
    std::vector<PointF> pts;
    for (int i = 0; i < 90; ++i) {
        // The 90 points are 4 degrees apart, and their distance swings between 0.6 r and r, four
        // times round. With r = 20 it is 12 at 0 degrees and 20 at 45, which gives a closed shape
        // with hollows.
        const double a = i * 2 * 3.14159265358979 / 90;
        const double rr = r * (0.6 + 0.4 * std::fabs(std::sin(2 * a)));
        pts.emplace_back(static_cast<REAL>(cx + rr * std::cos(a)), static_cast<REAL>(cy + rr * std::sin(a)));
    }
    GraphicsPath p;
    p.AddPolygon(pts.data(), static_cast<INT>(pts.size()));
    return p;
}

}  // namespace

TEST(GdiplusGraphics, PicturesUnderPathClipsKeepThePixelsOfCairosOwnClip)
{
    const GraphicsPath curve = CurvePath(30.3f, 22.7f, 20.0f);
    const GraphicsPath ellipse = EllipsePath(5.5f, 4.25f, 50.0f, 30.0f);
    const GraphicsPath beyond = EllipsePath(20.0f, -10.0f, 50.0f, 40.0f);   // past the top right corner
    struct ClipCase {
        const char* what;
        Region first;
        CombineMode mode;
        Region second;   // combined into the first
        bool drawsSomething;
    };
    const Region all;   // infinite: intersected, it leaves the first alone
    // The clips include curves, fractional rectangle edges, parts outside the target and each
    // combining mode but Replace. One intersection is empty, as the rectangle starts at y = 40 and
    // the ellipse ends at 34.25.
    const ClipCase clips[] = {
        {"a path", Region(&curve), CombineModeIntersect, all, true},
        {"a path within a fractional rectangle", Region(RectF(8.4f, 6.6f, 40.3f, 30.2f)), CombineModeIntersect,
         Region(&curve), true},
        {"two paths", Region(&ellipse), CombineModeIntersect, Region(&curve), true},
        {"a path partly outside the target", Region(&beyond), CombineModeIntersect, all, true},
        {"a path and a rectangle apart (empty)", Region(RectF(0, 40, 10, 8)), CombineModeIntersect,
         Region(&ellipse), false},
        {"a path less a rectangle", Region(&curve), CombineModeExclude, Region(RectF(20.5f, 10.5f, 12, 10)), true},
        {"a path or a rectangle", Region(&ellipse), CombineModeUnion, Region(RectF(50, 30, 30, 30)), true},
        {"two paths xor", Region(&ellipse), CombineModeXor, Region(&curve), true},
        {"outside a path", Region(&curve), CombineModeComplement, Region(RectF(-5, -5, 100, 100)), true},
    };
    // The picture is 40 x 30, so most calls lay it pixel on pixel. The last three leave that path
    // through a half-pixel shift, a scale of 1.5 and a fractional destination.
    const PictureCall calls[] = {
        {SmoothingModeAntiAlias, PixelOffsetModeDefault, 0, 0, 1, RectF(6, 4, 40, 30)},
        {SmoothingModeNone, PixelOffsetModeDefault, 0, 0, 1, RectF(6, 4, 40, 30)},
        {SmoothingModeAntiAlias8x8, PixelOffsetModeHalf, 0, 0, 1, RectF(6, 4, 40, 30)},
        {SmoothingModeHighQuality, PixelOffsetModeDefault, 3, 2, 1, RectF(20, 10, 40, 30)},   // partly outside
        {SmoothingModeAntiAlias, PixelOffsetModeDefault, -10, -8, 1, RectF(0, 0, 40, 30)},
        {SmoothingModeAntiAlias, PixelOffsetModeDefault, 0.5f, 0, 1, RectF(6, 4, 40, 30)},   // off whole pixels
        {SmoothingModeAntiAlias, PixelOffsetModeDefault, 0, 0, 1.5f, RectF(2, 2, 40, 30)},   // scaled
        {SmoothingModeAntiAlias, PixelOffsetModeDefault, 0, 0, 1, RectF(6.25f, 4, 40, 30)},   // stretched
    };
    for (const ClipCase& clip : clips) {
        for (const PictureCall& call : calls) {
            for (const bool translucent : {true, false}) {
                // Nine clips, eight calls and two kinds of alpha make 144 comparisons.
                const Outcome o = CompareWays(Combined(clip.first, clip.mode, clip.second), call, translucent);
                EXPECT_EQ(0, o.differing) << clip.what << ", smoothing " << call.smoothing << ", at " << call.dst.X
                                          << "+" << call.tx << " x" << call.scale << ", translucent " << translucent;
                // Equality alone would also hold if both ways drew nothing, so a visible change is
                // required unless the clip is empty.
                if (clip.drawsSomething)
                    EXPECT_GT(o.changed, 0) << clip.what;
                else
                    EXPECT_EQ(0, o.changed) << clip.what;
            }
        }
    }
}

TEST(GdiplusGraphics, FailedGraphicsAndBadArgumentsAnswerWithoutDrawing)
{
    // The cast picks the HDC constructor, since a bare nullptr would fit several pointer types.
    Graphics noDc(static_cast<HDC>(nullptr));
    EXPECT_EQ(InvalidParameter, noDc.GetLastStatus());
    Pen pen(Color(255, 0, 0, 0));
    // The status was read just before, yet drawing is still refused: a Graphics that failed to be
    // built stays unusable.
    EXPECT_EQ(InvalidParameter, noDc.DrawLine(&pen, 0, 0, 5, 5));

    // The handle is an arbitrary number and no window layer supplies a context for it, so the
    // state is reported as wrong rather than the argument.
    Graphics noWindowLayer(reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(WrongState, noWindowLayer.GetLastStatus());
    EXPECT_EQ(WrongState, noWindowLayer.Clear(Color(255, 255, 255, 255)));

    Surface s(10, 10);
    EXPECT_EQ(InvalidParameter, s.g.DrawLine(nullptr, 0, 0, 5, 5));
    EXPECT_EQ(InvalidParameter, s.g.FillRectangle(static_cast<const Brush*>(nullptr), 0, 0, 5, 5));
    // One point is too few: a polyline needs at least two and a Bezier curve four.
    const PointF one[] = {PointF(1, 1)};
    EXPECT_EQ(InvalidParameter, s.g.DrawLines(&pen, one, 1));
    EXPECT_EQ(InvalidParameter, s.g.DrawBeziers(&pen, one, 1));
    // A scale of zero would make the world transform impossible to invert, so it is refused like
    // the singular matrix below.
    EXPECT_EQ(InvalidParameter, s.g.ScaleTransform(0.0f, 1.0f));
    Matrix singular(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(InvalidParameter, s.g.SetTransform(&singular));
    EXPECT_EQ(InvalidParameter, s.g.GetLastStatus());
    EXPECT_EQ(Ok, s.g.GetLastStatus());
    // None of the refused calls may have touched the white ground.
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ("..........", s.Row(y));
}

namespace {
// The window layer's part, recorded.
struct RecordingWindowSource : WindowDCSource {
    HDC GetWindowDC(HWND hwnd) override
    {
        // Records which window was asked for and hands out the context that the test stored in
        // hdc, whatever the handle is.
        asked = hwnd;
        return hdc;
    }
    void ReleaseWindowDC(HWND hwnd, HDC released) override
    {
        releasedFor = hwnd;
        releasedDc = released;
    }
    HDC hdc = nullptr;
    HWND asked = nullptr;
    // Stays null until a release arrives, so a test can tell whether the context has been given
    // back yet.
    HWND releasedFor = nullptr;
    HDC releasedDc = nullptr;
};
}  // namespace

TEST(GdiplusGraphics, WindowGraphicsDrawsOnTheContextTheWindowLayerGivesAndGivesItBack)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 10, 10));
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 10, 10, RGB(255, 255, 255));

    RecordingWindowSource source;
    source.hdc = dc.GetSafeHdc();
    // The earlier source is kept and put back at the end, because this one is a local object that
    // must not stay installed after the test.
    WindowDCSource* previous = SetWindowDCSource(&source);
    // A made-up handle is enough, as the recording source just stores and compares it.
    const HWND hwnd = reinterpret_cast<HWND>(0x4321);
    {
        Graphics g(hwnd);
        ASSERT_EQ(Ok, g.GetLastStatus());
        EXPECT_EQ(hwnd, source.asked);
        SolidBrush green(Color(255, 0, 255, 0));
        g.FillRectangle(&green, 0, 0, 3, 3);
        // The context must not be given back while the Graphics still exists; the end of this
        // block triggers the release, which is checked after it.
        EXPECT_EQ(nullptr, source.releasedDc);
    }
    EXPECT_EQ(hwnd, source.releasedFor);
    EXPECT_EQ(dc.GetSafeHdc(), source.releasedDc);
    EXPECT_EQ(RGB(0, 255, 0), dc.GetPixel(1, 1));
    SetWindowDCSource(previous);
    dc.SelectObject(old);
}

TEST(GdiplusGraphics, StartupChecksTheVersion)
{
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    EXPECT_EQ(Ok, GdiplusStartup(&token, &input, nullptr));
    // A successful start must store a non-zero token, which is then used for the shutdown.
    EXPECT_NE(0u, token);
    GdiplusShutdown(token);
    input.GdiplusVersion = 7;
    EXPECT_EQ(UnsupportedGdiplusVersion, GdiplusStartup(&token, &input, nullptr));
    // The input still has version 7 here, so InvalidParameter shows that the missing token is
    // noticed before the version.
    EXPECT_EQ(InvalidParameter, GdiplusStartup(nullptr, &input, nullptr));
}

/*
 * Paints gradient and hatch brushes on a Cairo image surface and compares single pixels with
 * colours worked out from the brush geometry. A test either lets Canvas::FillRect build a
 * rectangle or appends a GraphicsPath itself, and then detail::FillCurrentPath paints the current
 * path with the brush. Antialiasing is off, so a pixel is either painted or left clear and no edge
 * blending disturbs the comparison. Errors are read in two ways that differ: GetLastStatus reports
 * a failure once and then returns Ok, while detail::BrushStatus keeps reporting that a brush is
 * unusable.
 */
#include "platform/gdi/GdiplusBrush.h"
#include "platform/gdi/GdiplusDetail.h"
#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusPath.h"
#include "tests/platform/gdi/CairoCanvas.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <climits>
#include <cstdlib>
#include <memory>

using namespace Gdiplus;

namespace {

struct Rgba {
    int r, g, b, a;
};

// A cleared ARGB32 surface with one cairo_t on it; pixels read back
// unpremultiplied.
class Canvas : public CairoCanvas {
public:
    Canvas(int w, int h) : CairoCanvas(w, h) { cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE); }

    Rgba Pixel(int x, int y)
    {
        const std::uint32_t v = Raw(x, y);
        const int a = static_cast<int>(v >> 24);
        // Undoes the premultiplication, rounding by adding half the divisor: a stored 64 under
        // alpha 128 gives (64 * 255 + 64) / 128 = 128. Alpha 0 is taken apart because it would
        // divide by zero.
        auto un = [a](std::uint32_t c) { return a == 0 ? 0 : static_cast<int>((c * 255 + a / 2) / a); };
        return Rgba{un((v >> 16) & 0xFF), un((v >> 8) & 0xFF), un(v & 0xFF), a};
    }

    void FillRect(const Brush& brush, double x, double y, double w, double h)
    {
        cairo_rectangle(cr, x, y, w, h);
        // The fill also consumes the path, even for a brush that paints nothing, so calls on one
        // canvas do not add up their rectangles.
        detail::FillCurrentPath(cr, brush);
    }
};

::testing::AssertionResult Near(const Rgba& got, const Rgba& want, int tolerance)
{
    // Each channel is compared on its own, alpha included; a tolerance of 0 asks for an exact
    // match.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << "," << got.a
                                         << ") want (" << want.r << "," << want.g << "," << want.b << "," << want.a
                                         << ")";
}

const Rgba kRed{255, 0, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
// Half way from red to blue: 255 / 2 rounded up in both channels.
const Rgba kMid{128, 0, 128, 255};
const Rgba kNone{0, 0, 0, 0};

}  // namespace

// A 120 x 60 rectangle, so the diagonals are not at 45 degrees: the end
// colours still sit in the corners and the mid colour on the other diagonal.
TEST(GdiplusBrushTest, LinearGradientModesPutTheColoursAtTheEndsAndTheMiddle)
{
    struct Case {
        LinearGradientMode mode;
        int redX, redY, blueX, blueY, midX1, midY1, midX2, midY2;
    };
    // Pixels are sampled at their centres, so the first column of the horizontal case is 0.5 / 120
    // along the gradient and about 1 of 255 away from pure red. The tolerance of 8 takes in such
    // offsets.
    const Case cases[] = {
        {LinearGradientModeHorizontal, 0, 30, 119, 30, 60, 0, 60, 59},
        {LinearGradientModeVertical, 60, 0, 60, 59, 0, 30, 119, 30},
        {LinearGradientModeForwardDiagonal, 0, 0, 119, 59, 119, 0, 0, 59},
        {LinearGradientModeBackwardDiagonal, 119, 0, 0, 59, 0, 0, 119, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Canvas canvas(120, 60);
        LinearGradientBrush brush(RectF(0, 0, 120, 60), Color(255, 0, 0), Color(0, 0, 255), c.mode);
        ASSERT_EQ(Ok, brush.GetLastStatus());
        canvas.FillRect(brush, 0, 0, 120, 60);
        EXPECT_TRUE(Near(canvas.Pixel(c.redX, c.redY), kRed, 8));
        EXPECT_TRUE(Near(canvas.Pixel(c.blueX, c.blueY), kBlue, 8));
        EXPECT_TRUE(Near(canvas.Pixel(c.midX1, c.midY1), kMid, 8));
        EXPECT_TRUE(Near(canvas.Pixel(c.midX2, c.midY2), kMid, 8));
        // The centre of the rectangle has the middle colour in each mode, whichever way the
        // gradient runs.
        EXPECT_TRUE(Near(canvas.Pixel(60, 30), kMid, 8));
    }
}

TEST(GdiplusBrushTest, AngleGradientAlongNinetyDegreesRunsTopToBottom)
{
    Canvas canvas(40, 100);
    LinearGradientBrush brush(RectF(0, 0, 40, 100), Color(255, 0, 0), Color(0, 0, 255), 90.0f);
    canvas.FillRect(brush, 0, 0, 40, 100);
    EXPECT_TRUE(Near(canvas.Pixel(20, 0), kRed, 8));
    EXPECT_TRUE(Near(canvas.Pixel(20, 99), kBlue, 8));
    // With the gradient running straight down, a row has one colour from side to side, hence the
    // tolerance of 0.
    EXPECT_TRUE(Near(canvas.Pixel(0, 50), canvas.Pixel(39, 50), 0));
}

TEST(GdiplusBrushTest, WrapModeDecidesWhatLiesBeyondTheEnds)
{
    // The gradient covers x 10..90; the fill covers the whole width.
    struct Case {
        WrapMode wrap;
        Rgba right;   // at x = 95, just past the blue end
    };
    // The gradient is 80 long, and the centre of pixel 95 lies 5.5 beyond its end, or 0.07 of a
    // period. Tiling therefore shows about 0.07 * 255 = 18 of blue in red, flipping shows the same
    // share of red in blue, and clamping holds pure blue.
    const Case cases[] = {
        {WrapModeClamp, kBlue},
        {WrapModeTile, Rgba{240, 0, 16, 255}},       // starts again from red
        {WrapModeTileFlipX, Rgba{16, 0, 240, 255}},  // turns back from blue
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrap);
        Canvas canvas(100, 4);
        LinearGradientBrush brush(PointF(10, 0), PointF(90, 0), Color(255, 0, 0), Color(0, 0, 255));
        ASSERT_EQ(Ok, brush.SetWrapMode(c.wrap));
        canvas.FillRect(brush, 0, 0, 100, 4);
        EXPECT_TRUE(Near(canvas.Pixel(50, 2), kMid, 6));
        EXPECT_TRUE(Near(canvas.Pixel(95, 2), c.right, 12));
    }
}

TEST(GdiplusBrushTest, InterpolationColoursReplaceTheTwoColours)
{
    // An odd width puts the centre of pixel 50 at 50.5 / 101, exactly the middle stop.
    Canvas canvas(101, 4);
    LinearGradientBrush brush(RectF(0, 0, 101, 4), Color(255, 0, 0), Color(0, 0, 255), LinearGradientModeHorizontal);
    const Color colors[] = {Color(255, 0, 0), Color(0, 255, 0), Color(0, 0, 255)};
    const REAL positions[] = {0, 0.5f, 1};
    ASSERT_EQ(Ok, brush.SetInterpolationColors(colors, positions, 3));
    EXPECT_EQ(3, brush.GetInterpolationColorCount());
    canvas.FillRect(brush, 0, 0, 101, 4);
    EXPECT_TRUE(Near(canvas.Pixel(0, 1), kRed, 8));
    EXPECT_TRUE(Near(canvas.Pixel(50, 1), Rgba{0, 255, 0, 255}, 6));
    // A quarter of the way along is half way between the first two stops, so red and green are
    // mixed equally.
    EXPECT_TRUE(Near(canvas.Pixel(25, 1), Rgba{128, 128, 0, 255}, 8));
    EXPECT_TRUE(Near(canvas.Pixel(100, 1), kBlue, 8));

    // Positions must run from 0 to 1; a refusal is reported once.
    const REAL bad[] = {0.1f, 0.5f, 1};
    // The first position is 0.1 instead of 0, so the whole call is refused and the three stops set
    // before stay in force.
    EXPECT_EQ(InvalidParameter, brush.SetInterpolationColors(colors, bad, 3));
    EXPECT_EQ(InvalidParameter, brush.GetLastStatus());
    EXPECT_EQ(Ok, brush.GetLastStatus());
    EXPECT_EQ(3, brush.GetInterpolationColorCount());
}

TEST(GdiplusBrushTest, TriangularBlendPeaksAtTheFocus)
{
    Canvas canvas(101, 4);
    LinearGradientBrush brush(RectF(0, 0, 101, 4), Color(255, 0, 0), Color(0, 0, 255), LinearGradientModeHorizontal);
    // The second colour now sits at the focus in the middle and the blend falls back to the first
    // colour at both ends.
    ASSERT_EQ(Ok, brush.SetBlendTriangularShape(0.5f));
    canvas.FillRect(brush, 0, 0, 101, 4);
    EXPECT_TRUE(Near(canvas.Pixel(0, 1), kRed, 8));
    EXPECT_TRUE(Near(canvas.Pixel(50, 1), kBlue, 8));
    EXPECT_TRUE(Near(canvas.Pixel(100, 1), kRed, 8));
}

TEST(GdiplusBrushTest, BrushTransformTurnsAHorizontalGradientDown)
{
    Canvas canvas(100, 100);
    LinearGradientBrush brush(RectF(0, 0, 100, 100), Color(255, 0, 0), Color(0, 0, 255), LinearGradientModeHorizontal);
    // The turn is about the origin, so the brush's x axis becomes the canvas's y axis and the
    // colour depends on y alone. The brush rectangle itself lands at x -100..0, and the default
    // wrap continues it over the canvas.
    ASSERT_EQ(Ok, brush.RotateTransform(90));
    canvas.FillRect(brush, 0, 0, 100, 100);
    EXPECT_TRUE(Near(canvas.Pixel(70, 0), kRed, 8));
    EXPECT_TRUE(Near(canvas.Pixel(20, 99), kBlue, 8));

    Matrix m;
    ASSERT_EQ(Ok, brush.GetTransform(&m));
    REAL e[6];
    m.GetElements(e);
    // A quarter turn has the elements cos, sin, -sin, cos = 0, 1, -1, 0.
    EXPECT_NEAR(0, e[0], 1e-6);
    EXPECT_NEAR(1, e[1], 1e-6);
    EXPECT_NEAR(-1, e[2], 1e-6);
}

TEST(GdiplusBrushTest, BrushTransformOrderFollowsMatrixOrder)
{
    // Scale by a half and translate by 50: translating first (Prepend puts
    // the new operation first) moves the gradient to 25..75, translating
    // last to 50..100.
    struct Case {
        MatrixOrder order;
        int middle;
    };
    // Prepend gives (x + 50) * 0.5, so 0..100 becomes 25..75 with its middle at 50. Append gives x
    // * 0.5 + 50, so it becomes 50..100 with its middle at 75.
    const Case cases[] = {{MatrixOrderPrepend, 50}, {MatrixOrderAppend, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        Canvas canvas(100, 4);
        LinearGradientBrush brush(RectF(0, 0, 100, 4), Color(255, 0, 0), Color(0, 0, 255), LinearGradientModeHorizontal);
        // Clamping keeps pure red to the left of the gradient, where middle - 27 looks; a tiling
        // wrap would show the blue end of the previous tile there.
        brush.SetWrapMode(WrapModeClamp);
        ASSERT_EQ(Ok, brush.ScaleTransform(0.5f, 1));
        ASSERT_EQ(Ok, brush.TranslateTransform(50, 0, c.order));
        canvas.FillRect(brush, 0, 0, 100, 4);
        EXPECT_TRUE(Near(canvas.Pixel(c.middle, 1), kMid, 8));
        EXPECT_TRUE(Near(canvas.Pixel(c.middle - 27, 1), kRed, 0));
    }
}

TEST(GdiplusBrushTest, PathGradientOnAnEllipseRunsFromCentreToSurround)
{
    Canvas canvas(100, 60);
    GraphicsPath path;
    path.AddEllipse(0.0f, 0.0f, 100.0f, 60.0f);
    PathGradientBrush brush(&path);
    ASSERT_EQ(Ok, brush.GetLastStatus());
    PointF centre;
    brush.GetCenterPoint(&centre);
    EXPECT_NEAR(50, centre.X, 0.01);
    EXPECT_NEAR(30, centre.Y, 0.01);
    brush.SetCenterColor(Color(255, 0, 0));
    // The count is passed by address; a single colour serves the whole boundary.
    INT count = 1;
    const Color blue(0, 0, 255);
    ASSERT_EQ(Ok, brush.SetSurroundColors(&blue, &count));

    // The ellipse itself is the painted area here, not its bounding box, which is why the corner
    // pixel at (2, 2) must stay clear.
    detail::AppendPath(canvas.cr, path);
    detail::FillCurrentPath(canvas.cr, brush);
    EXPECT_TRUE(Near(canvas.Pixel(50, 30), kRed, 8));
    // Distance is measured against the radius in that direction: 25 of 50 along x and 15 of 30
    // along y are both half way.
    EXPECT_TRUE(Near(canvas.Pixel(25, 30), kMid, 8));         // half way out along x
    EXPECT_TRUE(Near(canvas.Pixel(50, 15), kMid, 8));         // and along y
    EXPECT_TRUE(Near(canvas.Pixel(1, 30), kBlue, 12));        // at the edge
    EXPECT_TRUE(Near(canvas.Pixel(2, 2), kNone, 0));          // the corner lies outside
}

TEST(GdiplusBrushTest, FocusScalesHoldTheCentreColour)
{
    Canvas canvas(100, 100);
    GraphicsPath path;
    path.AddEllipse(0.0f, 0.0f, 100.0f, 100.0f);
    PathGradientBrush brush(&path);
    brush.SetCenterColor(Color(255, 0, 0));
    INT count = 1;
    const Color blue(0, 0, 255);
    brush.SetSurroundColors(&blue, &count);
    // Inside half the radius the centre colour is held, and the blend to the surround colour takes
    // the outer half. Pixel 12 is 38 / 50 = 0.76 of the way out, about half way between 0.5 and 1.
    ASSERT_EQ(Ok, brush.SetFocusScales(0.5f, 0.5f));
    detail::AppendPath(canvas.cr, path);
    detail::FillCurrentPath(canvas.cr, brush);
    EXPECT_TRUE(Near(canvas.Pixel(50, 50), kRed, 4));
    EXPECT_TRUE(Near(canvas.Pixel(28, 50), kRed, 8));     // 0.44 of the radius
    EXPECT_TRUE(Near(canvas.Pixel(12, 50), kMid, 10));    // half way from focus to edge
}

TEST(GdiplusBrushTest, PathGradientInterpolationCountsFromTheBoundary)
{
    Canvas canvas(100, 100);
    GraphicsPath path;
    path.AddEllipse(0.0f, 0.0f, 100.0f, 100.0f);
    PathGradientBrush brush(&path);
    const Color colors[] = {Color(0, 0, 255), Color(0, 255, 0), Color(255, 0, 0)};
    // Position 0 is the boundary and 1 the centre, so the first colour, blue, belongs at the edge
    // and the last, red, in the middle.
    const REAL positions[] = {0, 0.5f, 1};
    ASSERT_EQ(Ok, brush.SetInterpolationColors(colors, positions, 3));
    detail::AppendPath(canvas.cr, path);
    detail::FillCurrentPath(canvas.cr, brush);
    EXPECT_TRUE(Near(canvas.Pixel(50, 50), kRed, 8));
    EXPECT_TRUE(Near(canvas.Pixel(25, 50), Rgba{0, 255, 0, 255}, 10));
    EXPECT_TRUE(Near(canvas.Pixel(0, 50), kBlue, 12));
}

TEST(GdiplusBrushTest, SurroundColoursBelongToTheirPoints)
{
    Canvas canvas(100, 100);
    const PointF square[] = {PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(0, 100)};
    PathGradientBrush brush(square, 4);
    ASSERT_EQ(Ok, brush.GetLastStatus());
    brush.SetCenterColor(Color(255, 255, 255));
    // Colours pair with points by index: red with (0, 0), green with (100, 0), blue with (100,
    // 100) and yellow with (0, 100).
    const Color corners[] = {Color(255, 0, 0), Color(0, 255, 0), Color(0, 0, 255), Color(255, 255, 0)};
    INT count = 4;
    ASSERT_EQ(Ok, brush.SetSurroundColors(corners, &count));
    EXPECT_EQ(4, brush.GetSurroundColorCount());
    canvas.FillRect(brush, 0, 0, 100, 100);
    EXPECT_TRUE(Near(canvas.Pixel(0, 0), kRed, 12));
    EXPECT_TRUE(Near(canvas.Pixel(99, 0), Rgba{0, 255, 0, 255}, 12));
    EXPECT_TRUE(Near(canvas.Pixel(99, 99), kBlue, 12));
    EXPECT_TRUE(Near(canvas.Pixel(0, 99), Rgba{255, 255, 0, 255}, 12));
    EXPECT_TRUE(Near(canvas.Pixel(50, 50), Rgba{255, 255, 255, 255}, 8));
    // Half way along the top edge: red and green mixed.
    EXPECT_TRUE(Near(canvas.Pixel(50, 0), Rgba{128, 128, 0, 255}, 12));

    INT tooMany = 5;
    // Five colours for four points must be refused on the count alone, since the array has no
    // fifth element to read.
    EXPECT_EQ(InvalidParameter, brush.SetSurroundColors(corners, &tooMany));
}

TEST(GdiplusBrushTest, HatchFiftyPercentIsACheckerboardOnTheDeviceGrid)
{
    Canvas canvas(16, 16);
    HatchBrush brush(HatchStyle50Percent, Color(0, 0, 0), Color(255, 255, 255));
    // A translated user space must not move the tiles.
    cairo_translate(canvas.cr, 3, 0);
    // Starting at -3 cancels the translation, so device pixels 0..15 are filled. The shift is odd
    // on purpose: if the tiles moved with user space, black and white would swap at every pixel.
    canvas.FillRect(brush, -3, 0, 16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const Rgba want = ((x + y) % 2 == 0) ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
            ASSERT_TRUE(Near(canvas.Pixel(x, y), want, 0)) << x << "," << y;
        }
}

TEST(GdiplusBrushTest, HatchLinesAndPercentDensities)
{
    // Counts the foreground pixels of one 8 x 8 tile and, through firstRow, those in its top row.
    // Red alone tells the colours apart, as black has 0 and white 255.
    auto foreCount = [](HatchStyle style, int* firstRow) {
        Canvas canvas(8, 8);
        HatchBrush brush(style, Color(0, 0, 0), Color(255, 255, 255));
        canvas.FillRect(brush, 0, 0, 8, 8);
        int n = 0;
        *firstRow = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (canvas.Pixel(x, y).r == 0) {
                    ++n;
                    if (y == 0)
                        ++*firstRow;
                }
        return n;
    };
    int row = 0;
    // The top row tells a horizontal line, with 8 pixels there, from a vertical one, which has a
    // single pixel there although both have 8 in total.
    EXPECT_EQ(8, foreCount(HatchStyleHorizontal, &row));
    EXPECT_EQ(8, row);
    EXPECT_EQ(8, foreCount(HatchStyleVertical, &row));
    EXPECT_EQ(1, row);
    EXPECT_EQ(8, foreCount(HatchStyleForwardDiagonal, &row));
    // The two lines of a cross share one pixel, 8 + 8 - 1 = 15, whereas two diagonals of an
    // even-sized tile never meet on a pixel and give 16.
    EXPECT_EQ(15, foreCount(HatchStyleCross, &row));
    EXPECT_EQ(16, foreCount(HatchStyleDiagonalCross, &row));
    // Starting from 0 also requires the lightest style to set at least one pixel; after that each
    // percent style must be strictly denser than the one before.
    int previous = 0;
    for (int s = HatchStyle05Percent; s <= HatchStyle90Percent; ++s) {
        const int n = foreCount(static_cast<HatchStyle>(s), &row);
        EXPECT_GT(n, previous) << s;
        previous = n;
    }
    EXPECT_EQ(32, foreCount(HatchStyle50Percent, &row));
}

TEST(GdiplusBrushTest, HatchNumbersOutsideTheKnownStylesAreRefused)
{
    // Numbers as a stored style or a caller's cast bring them, the clone
    // keeping the refusal.
    const struct {
        INT number;
        Status status;
    } cases[] = {
        {HatchStyleHorizontal, Ok},        {HatchStyleLargeCheckerBoard, Ok}, {30, NotImplemented},
        {HatchStyleMax, NotImplemented},  {HatchStyleMax + 1, InvalidParameter}, {99, InvalidParameter},
        {-1, InvalidParameter},           {INT_MIN, InvalidParameter},        {INT_MAX, InvalidParameter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const HatchBrush brush(static_cast<HatchStyle>(c.number), Color(0, 0, 0));
        // There are two kinds of refusal: NotImplemented for 30 and HatchStyleMax, and
        // InvalidParameter for negative numbers and those past HatchStyleMax. The number itself is
        // kept and reads back unchanged in both.
        EXPECT_EQ(c.status, detail::BrushStatus(brush));
        EXPECT_EQ(c.number, brush.GetHatchStyle());
        std::unique_ptr<Brush> clone(brush.Clone());
        EXPECT_EQ(c.status, detail::BrushStatus(*clone));
    }
}

TEST(GdiplusBrushTest, FailedBrushesPaintNothing)
{
    // The three failures differ in origin: a rectangle of zero width, an unknown hatch number and
    // a path gradient without points.
    LinearGradientBrush empty(RectF(0, 0, 0, 10), Color(255, 0, 0), Color(0, 0, 255), LinearGradientModeVertical);
    HatchBrush unknown(static_cast<HatchStyle>(99), Color(0, 0, 0));
    PathGradientBrush tooFew(static_cast<const PointF*>(nullptr), 0);
    const Brush* brushes[] = {&empty, &unknown, &tooFew};
    for (const Brush* b : brushes) {
        Canvas canvas(10, 10);
        EXPECT_NE(Ok, detail::BrushStatus(*b));
        // Reading the status clears it, so the second read gives Ok, but the brush does not become
        // usable through that.
        EXPECT_NE(Ok, b->GetLastStatus());
        EXPECT_EQ(Ok, b->GetLastStatus());
        EXPECT_NE(Ok, detail::BrushStatus(*b));   // still unusable
        canvas.FillRect(*b, 0, 0, 10, 10);
        EXPECT_TRUE(Near(canvas.Pixel(5, 5), kNone, 0));
        // The path must be gone although nothing was painted, or it would be added to the next
        // fill on this context.
        EXPECT_FALSE(cairo_has_current_point(canvas.cr));
    }
}

TEST(GdiplusBrushTest, ClonesPaintAlike)
{
    LinearGradientBrush brush(RectF(0, 0, 50, 10), Color(255, 0, 0), Color(0, 0, 255), LinearGradientModeHorizontal);
    brush.TranslateTransform(10, 0);
    brush.SetWrapMode(WrapModeClamp);
    // Clone hands over a new brush that the caller deletes, hence the unique_ptr.
    std::unique_ptr<Brush> copy(brush.Clone());
    ASSERT_EQ(BrushTypeLinearGradient, copy->GetType());
    Canvas a(60, 10);
    Canvas b(60, 10);
    a.FillRect(brush, 0, 0, 60, 10);
    b.FillRect(*copy, 0, 0, 60, 10);
    for (int x = 0; x < 60; x += 7)
        EXPECT_TRUE(Near(a.Pixel(x, 5), b.Pixel(x, 5), 0));
    // Pixel 5 lies before the shifted start at 10, so clamping gives pure red; without the shift
    // it would be about a tenth of the way to blue.
    EXPECT_TRUE(Near(a.Pixel(5, 5), kRed, 0));   // the translation was cloned
}

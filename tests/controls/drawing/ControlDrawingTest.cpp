/*
 * Checks the control drawing helpers: colours and gradients, rounded paths and frames, text,
 * pictures, hit tests, designer overlays, calendar and zone functions. Drawing tests paint on a
 * Canvas, a bitmap with its own Graphics, and read pixels back or count them along a row. Exact
 * colours are expected where edges fall on whole pixels, and tolerances where shading or smoothing
 * rounds. Tables of cases run through one loop that names the failing case. The panel test puts
 * many helpers on one canvas, saves it as a PNG and checks the saved file.
 */
#include "controls/drawing/ControlDrawing.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/properties/CColorGradient.h"
#include "platform/gdi/GdiResources.h"
#include "platform/gdi/Gdiplus.h"
#include "res/resource.h"
#include "session/CGdiplusPersonImage.h"
#include "session/CMOPerson.h"
#include "tests/support/HeadlessControlsTest.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Gdiplus;

namespace {

// ARGB words: alpha in the top byte, then red, green and blue. A COLORREF holds red in its low
// byte, so these constants cannot be passed where a COLORREF is wanted.
constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kBlue = 0xFF0000FF;
constexpr ARGB kGreen = 0xFF00FF00;
constexpr ARGB kBlack = 0xFF000000;

// An image surface to draw on and read back, white to start with.
class Canvas {
public:
    Canvas(int width, int height, ARGB background = kWhite)
        : m_bitmap(width, height, PixelFormat32bppARGB), m_graphics(&m_bitmap)
    {
        m_graphics.Clear(Color(background));
    }
    Graphics* G() { return &m_graphics; }
    Bitmap& Image() { return m_bitmap; }
    ARGB At(int x, int y) const
    {
        Color c;
        // The status is checked so that a coordinate off the bitmap fails the test with its
        // position instead of being taken for a colour.
        EXPECT_EQ(m_bitmap.GetPixel(x, y, &c), Ok) << x << "," << y;
        return c.GetValue();
    }
    // Pixels of row y from `from` to `to` inclusive that are (not) the colour.
    int CountRow(int y, int from, int to, ARGB colour) const
    {
        int n = 0;
        for (int x = from; x <= to; ++x)
            n += At(x, y) == colour;
        return n;
    }
    int CountRowNot(int y, int from, int to, ARGB colour) const
    {
        // Both ends count, hence the + 1: from 0 to 39 there are 40 pixels, and 2 of the colour
        // leave 38.
        return to - from + 1 - CountRow(y, from, to, colour);
    }
    int CountNot(ARGB colour) const
    {
        int n = 0;
        for (int y = 0; y < static_cast<int>(m_bitmap.GetHeight()); ++y)
            n += CountRowNot(y, 0, static_cast<int>(m_bitmap.GetWidth()) - 1, colour);
        return n;
    }

private:
    // The Graphics draws on the bitmap and has to be declared after it. Members are built in this
    // order and destroyed in reverse, so the bitmap is there for as long as the Graphics is.
    Bitmap m_bitmap;
    Graphics m_graphics;
};

// Shift 24 picks alpha, 16 red, 8 green and 0 blue. The result is a signed int so that callers can
// subtract two channels without wrapping round.
int Channel(ARGB c, int shift)
{
    return static_cast<int>((c >> shift) & 0xFF);
}

// Every channel within the tolerance: gradients and premultiplied storage round.
::testing::AssertionResult Near(ARGB actual, ARGB expected, int tolerance = 2)
{
    // Runs up to shift 24, so alpha has to match as well; Distance leaves it out.
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

// Sum of the red, green and blue differences, 0 to 765. Tests use it to tell which of two colours
// a shaded pixel is nearer to. Red against blue gives 255 + 0 + 255 = 510.
int Distance(ARGB a, ARGB b)
{
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8)
        d += std::abs(Channel(a, shift) - Channel(b, shift));
    return d;
}

// DarkenColor changes its argument, so this works on a copy and the test keeps its base colour.
// 0xF0804020 darkened by 0.5 is 0xF0402010.
ARGB Darkened(ARGB c, double f)
{
    DarkenColor(c, f);
    return c;
}

ARGB Lightened(ARGB c, double f)
{
    LightenColor(c, f);
    return c;
}

// The zeros for split and lightness have no effect: a solid gradient gets the given colour at both
// stops.
CColorGradient Solid(ARGB argb)
{
    CColorGradient g;
    SetupColorGradient(g, argb, CColorGradient::typeSolid, 0, 0, 0);
    return g;
}

using Stops = std::vector<std::pair<float, ARGB>>;

// The stops as the drawing code reads them: the ARGB cache.
Stops CachedStops(const CColorGradient& g)
{
    Stops out;
    for (INT_PTR i = 0; i < g.GetCacheCount(); ++i)
        out.emplace_back(g.GetCachedPositions()[i], g.GetCachedColors()[i]);
    return out;
}

// The premultiplied icon word at (x, y), unpremultiplied.
ARGB IconPixel(const gdi::IconPixels& pixels, int x, int y)
{
    std::uint32_t word = 0;
    // Rows are stride bytes apart, which need not be width x 4. memcpy reads the word without
    // asking for an aligned address.
    std::memcpy(&word, pixels.data + y * pixels.stride + x * 4, 4);
    const int a = static_cast<int>(word >> 24);
    // A clear pixel has no colour to recover, and the division below would be by zero.
    if (a == 0)
        return 0;
    // Undoes the premultiplication with rounding. A stored 208 at alpha 240 gives (208 x 255 +
    // 120) / 240 = 221, or 0xDD. The min keeps a channel that rounding pushed past 255 from
    // spilling into its neighbour.
    auto un = [a](std::uint32_t v) { return static_cast<ARGB>(std::min(255, static_cast<int>(v * 255 + a / 2) / a)); };
    return (static_cast<ARGB>(a) << 24) | (un((word >> 16) & 0xFF) << 16) | (un((word >> 8) & 0xFF) << 8) |
           un(word & 0xFF);
}

// --- Colours and gradients ---------------------------------------------------

TEST(ControlDrawingTest, LightenAndDarkenWorkPerChannelAndKeepAlpha)
{
    struct Case {
        bool lighten;
        double factor;
        ARGB in;
        ARGB out;
    };
    const Case cases[] = {
        // floor(1.5 x 355 - 255) = 277, held at 255.
        {true, 0.5, 0x80646464, 0x80FFFFFF},
        // R 10, G 20, B 32: 142, 157, 175.
        {true, 0.5, 0xFF0A1420, 0xFF8E9DAF},
        {true, 0.1, 0xFF000000, 0xFF191919},
        {true, 0.0, 0x12345678, 0x12345678},
        {true, -0.5, 0x12345678, 0x12345678},
        // floor of a negative, raised to 0.
        {false, 1.5, 0xFF102030, 0xFF000000},
        {false, 0.5, 0x40FF6401, 0x407F3200},
        {false, 0.0, 0x12345678, 0x12345678},
        {false, -1.0, 0x12345678, 0x12345678},
    };
    for (const Case& c : cases) {
        ARGB colour = c.in;
        if (c.lighten)
            LightenColor(colour, c.factor);
        else
            DarkenColor(colour, c.factor);
        EXPECT_EQ(colour, c.out) << (c.lighten ? "lighten " : "darken ") << c.factor << " of " << std::hex << c.in;
    }
}

TEST(ControlDrawingTest, GradientFunctionsChangeEveryStopInItsOwnOrder)
{
    CColorGradient g;
    g.AddStopArgb(0.0f, 0xFFC86432);
    g.AddStopArgb(1.0f, 0x80204060);
    // Channels 200, 100 and 50 become 100, 50 and 25; the second stop keeps its alpha 0x80. Red
    // and blue differ in both stops, so an exchange of the two would show.
    DarkenGradient(g, 0.5);
    EXPECT_EQ(CachedStops(g), (Stops{{0.0f, 0xFF643219}, {1.0f, 0x80102030}}));
    // Stored COLORREF: red low.
    EXPECT_EQ(g.GetStopColor(0), 0xFF193264u);
    // 1.25 x (c + 255) - 255 = 1.25 c + 63.75.
    LightenGradient(g, 0.25);
    EXPECT_EQ(CachedStops(g), (Stops{{0.0f, 0xFFBC7E5F}, {1.0f, 0x8053677B}}));
}

TEST(ControlDrawingTest, SwapRedBlueBytesAndReplaceColor)
{
    // Alpha and green stay in place. The exchange is its own inverse, so one function turns ARGB
    // into COLORREF order and back.
    EXPECT_EQ(SwapRedBlueBytes(0x11223344u), 0x11443322u);
    EXPECT_EQ(SwapRedBlueBytes(SwapRedBlueBytes(0xA1B2C3D4u)), 0xA1B2C3D4u);

    Bitmap b(4, 1, PixelFormat32bppARGB);
    const ARGB row[4] = {kRed, kBlue, kRed, 0x80FF0000};
    for (int x = 0; x < 4; ++x)
        b.SetPixel(x, 0, Color(row[x]));
    // The match takes in alpha: the half transparent red in the last pixel is not the colour asked
    // for and stays.
    ReplaceColor(&b, kRed, kGreen);
    const ARGB expected[4] = {kGreen, kBlue, kGreen, 0x80FF0000};
    for (int x = 0; x < 4; ++x) {
        Color c;
        b.GetPixel(x, 0, &c);
        EXPECT_TRUE(Near(c.GetValue(), expected[x], 1)) << x;
    }
    // Old and new colour alike, then no bitmap. Nothing is compared afterwards; the calls just
    // have to return.
    ReplaceColor(&b, kGreen, kGreen);
    ReplaceColor(nullptr, kRed, kGreen);
}

// A lightness between 0 and 1 lightens the base by that factor, one between 1 and 2 darkens it by
// the part above 1, and 0, 1 and 2 themselves keep it. With a split s a linear type has colour 2
// from 0.5 - s / 2 to 0.5 + s / 2, so 0.3 gives 0.35 and 0.65. A radial type has it from 1 - s to
// 1, the centre. A split of 0 or 1 leaves colour 2 alone.
TEST(ControlDrawingTest, SetupColorGradientBuildsItsStopsFromTheBase)
{
    const ARGB base = 0xF0804020;
    const ARGB dark = Darkened(base, 0.5);    // lightness 1.5
    const ARGB light = Lightened(base, 0.5);  // lightness 0.5
    struct Case {
        const char* name;
        int type;
        double split;
        double l1;
        double l2;
        Stops stops;
    };
    const Case cases[] = {
        {"solid ignores split and lightness", 1, 0.3, 1.5, 0.5, {{0.0f, base}, {1.0f, base}}},
        {"split 0 is solid colour 2", 3, 0.0, 1.5, 0.5, {{0.0f, light}, {1.0f, light}}},
        {"split 0 on a diagonal", 4, 0.0, 0.5, 1.5, {{0.0f, dark}, {1.0f, dark}}},
        {"split 1 is no band either", 2, 1.0, 1.5, 0.5, {{0.0f, light}, {1.0f, light}}},
        {"a band of colour 2 in the middle", 2, 0.3, 1.5, 0.5,
         {{0.0f, dark}, {0.35f, light}, {0.65f, light}, {1.0f, dark}}},
        {"radial: colour 2 toward the centre", 6, 0.3, 1.5, 0.5, {{0.0f, dark}, {0.7f, light}, {1.0f, light}}},
        {"lightness 0, 1, 2 keep the base", 5, 0.5, 1.0, 2.0, {{0.0f, base}, {0.25f, base}, {0.75f, base}, {1.0f, base}}},
    };
    for (const Case& c : cases) {
        CColorGradient g;
        g.AddStopArgb(0.5f, kRed);  // replaced
        SetupColorGradient(g, base, c.type, c.split, c.l1, c.l2);
        EXPECT_EQ(g.GetType(), c.type) << c.name;
        const Stops got = CachedStops(g);
        ASSERT_EQ(got.size(), c.stops.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            // Positions such as 0.5 - 0.3 / 2 are not exact in floating point and need a
            // tolerance; colours are whole numbers and must match exactly.
            EXPECT_NEAR(got[i].first, c.stops[i].first, 1e-6) << c.name << " stop " << i;
            EXPECT_EQ(got[i].second, c.stops[i].second) << c.name << " stop " << i;
            // Stored as COLORREF, red and blue exchanged.
            EXPECT_EQ(g.GetStopColor(static_cast<INT_PTR>(i)), SwapRedBlueBytes(c.stops[i].second)) << c.name;
        }
    }
}

TEST(ControlDrawingTest, SetupColorGradientFillsAsItsStopsSay)
{
    const ARGB base = 0xFF2060A0;
    const ARGB c1 = Darkened(base, 0.5);
    const ARGB c2 = Lightened(base, 0.5);

    // Split 0: the whole fill is colour 2, for a linear type too.
    Canvas solid(40, 40);
    CColorGradient g;
    SetupColorGradient(g, base, CColorGradient::typeVertical, 0.0, 1.5, 0.5);
    FillRectGradient(solid.G(), RectF(0, 0, 40, 40), g);
    for (int y : {0, 20, 39})
        EXPECT_TRUE(Near(solid.At(20, y), c2)) << y;

    // Split 0.3 across: colour 1 at the sides, the band of colour 2 between 35% and 65%.
    Canvas band(100, 10);
    SetupColorGradient(g, base, CColorGradient::typeHorizontal, 0.3, 1.5, 0.5);
    FillRectGradient(band.G(), RectF(0, 0, 100, 10), g);
    // Pixel 0 is sampled at x 0.5, which is 0.5 / 35 of the way to the band. The green channels
    // are 207 apart, so the value is already about 3 off colour 1; hence the 6.
    EXPECT_TRUE(Near(band.At(0, 5), c1, 6));
    EXPECT_TRUE(Near(band.At(99, 5), c1, 6));
    for (int x : {37, 50, 63})
        EXPECT_TRUE(Near(band.At(x, 5), c2, 3)) << x;
    // x 18 is about half way from the side to the band at 35. It must be nearer to both colours
    // than they are to each other, which a hard step from one to the other would fail.
    EXPECT_LT(Distance(band.At(18, 5), c1), Distance(c1, c2));
    EXPECT_LT(Distance(band.At(18, 5), c2), Distance(c1, c2));
}

// A stop added as ARGB red and one added as COLORREF red both come out red.
TEST(ControlDrawingTest, ArgbAndColorrefStopsOfOneColourFillAlike)
{
    for (int type : {CColorGradient::typeSolid, CColorGradient::typeVertical, CColorGradient::typeRadial}) {
        CColorGradient argb;
        argb.SetType(type);
        argb.AddStopArgb(0.0f, kRed);
        argb.AddStopArgb(1.0f, kRed);
        CColorGradient colorref;
        colorref.SetType(type);
        // RGB puts red in the low byte, so this word is 0xFF0000FF, while the ARGB stop is
        // 0xFFFF0000. Handed to the wrong function, either would come out blue.
        colorref.AddStop(0.0f, RGB(255, 0, 0) | 0xFF000000u);
        colorref.AddStop(1.0f, RGB(255, 0, 0) | 0xFF000000u);

        Canvas canvas(40, 20);
        FillRectGradient(canvas.G(), RectF(0, 0, 20, 20), argb);
        FillRectGradient(canvas.G(), RectF(20, 0, 20, 20), colorref);
        EXPECT_EQ(canvas.At(10, 10), kRed) << "ARGB stop, type " << type;
        EXPECT_EQ(canvas.At(30, 10), kRed) << "COLORREF stop, type " << type;
    }
}

TEST(ControlDrawingTest, GradientsWithoutStopsOrOfUnknownTypeDrawNothing)
{
    Canvas canvas(20, 20);
    CColorGradient empty;
    FillRectGradient(canvas.G(), RectF(0, 0, 20, 20), empty);
    CColorGradient unknown = Solid(kRed);
    // The stops are still in place, so it is the type alone that keeps this fill from drawing.
    unknown.SetType(9);
    FillRectGradient(canvas.G(), RectF(0, 0, 20, 20), unknown);
    EXPECT_EQ(canvas.CountNot(kWhite), 0);

    // Stops that do not reach 0 and 1 take the end colours there.
    CColorGradient inner;
    inner.SetType(CColorGradient::typeHorizontal);
    inner.AddStopArgb(0.4f, kBlue);
    inner.AddStopArgb(0.6f, kRed);
    // Over 20 pixels the stops lie at x 8 and x 12. Pixels 1 and 18 are outside them, in the flat
    // ends, and can be compared exactly.
    FillRectGradient(canvas.G(), RectF(0, 0, 20, 20), inner);
    EXPECT_EQ(canvas.At(1, 10), kBlue);
    EXPECT_EQ(canvas.At(18, 10), kRed);
}

// For the radial type the first colour is at the centre. SetupColorGradient works the other way
// round, with its first colour at the rim, so the two cannot be swapped without exchanging the
// colours. Two equal colours have to give exactly that colour, with no rounding from a gradient.
TEST(ControlDrawingTest, TwoColourFillsPutColourOneAtTheStartOrCentre)
{
    Canvas canvas(120, 40);
    FillEllipseTwoColours(canvas.G(), CColorGradient::typeHorizontal, RectF(0, 0, 40, 40), RectF(0, 0, 40, 40),
                          kRed, kBlue);
    FillEllipseTwoColours(canvas.G(), CColorGradient::typeRadial, RectF(40, 0, 40, 40), RectF(40, 0, 40, 40), kRed,
                          kBlue);
    FillEllipseTwoColours(canvas.G(), CColorGradient::typeRadial, RectF(80, 0, 40, 40), RectF(80, 0, 40, 40), kGreen,
                          kGreen);
    EXPECT_LT(Distance(canvas.At(2, 20), kRed), 40);
    EXPECT_LT(Distance(canvas.At(37, 20), kBlue), 40);
    EXPECT_LT(Distance(canvas.At(60, 20), kRed), 40);
    EXPECT_LT(Distance(canvas.At(42, 20), kBlue), 60);
    EXPECT_EQ(canvas.At(100, 20), kGreen);
    EXPECT_EQ(canvas.At(81, 1), kWhite) << "outside the ellipse";
}

// --- Paths and outlines ------------------------------------------------------

TEST(ControlDrawingTest, AddRoundRectPathShapes)
{
    struct Case {
        const char* name;
        RectF rect;
        float radius;
        std::vector<std::pair<int, int>> inside;
        std::vector<std::pair<int, int>> outside;
    };
    const Case cases[] = {
        // 15 x 40 with radius 10: semicircles of diameter 15 at both ends.
        {"vertical capsule", RectF(5, 5, 15, 40), 10, {{12, 6}, {6, 25}, {19, 25}, {12, 44}},
         {{6, 6}, {18, 6}, {6, 43}, {18, 43}, {12, 4}, {12, 46}}},
        {"horizontal capsule", RectF(5, 5, 40, 15), 10, {{6, 12}, {25, 6}, {44, 12}}, {{6, 6}, {43, 6}, {43, 18}}},
        {"rounded corners", RectF(5, 5, 40, 30), 5, {{25, 6}, {6, 20}, {8, 8}}, {{5, 5}, {44, 5}, {44, 34}}},
        {"radius below 1 is a rectangle", RectF(5, 5, 40, 30), 0.5f, {{5, 5}, {44, 34}}, {{4, 4}, {46, 36}}},
    };
    for (const Case& c : cases) {
        GraphicsPath path;
        AddRoundRectPath(path, c.rect, c.radius);
        RectF bounds;
        ASSERT_EQ(path.GetBounds(&bounds), Ok) << c.name;
        EXPECT_NEAR(bounds.X, c.rect.X, 0.01) << c.name;
        EXPECT_NEAR(bounds.Y, c.rect.Y, 0.01) << c.name;
        EXPECT_NEAR(bounds.Width, c.rect.Width, 0.01) << c.name;
        EXPECT_NEAR(bounds.Height, c.rect.Height, 0.01) << c.name;
        Canvas canvas(50, 50);
        const SolidBrush brush{Color(kBlue)};
        // Smoothing is left at its GDI+ default, which does not blend edges, so a probed pixel is
        // wholly blue or wholly white.
        canvas.G()->FillPath(&brush, &path);
        for (auto [x, y] : c.inside)
            EXPECT_EQ(canvas.At(x, y), kBlue) << c.name << " at " << x << "," << y;
        for (auto [x, y] : c.outside)
            EXPECT_EQ(canvas.At(x, y), kWhite) << c.name << " at " << x << "," << y;
    }
    // No area, no figure.
    for (const RectF& r : {RectF(0, 0, 0, 10), RectF(0, 0, 10, -1)}) {
        GraphicsPath path;
        AddRoundRectPath(path, r, 3);
        EXPECT_EQ(path.GetPointCount(), 0);
    }
    // A second shape is a figure of its own.
    GraphicsPath two;
    AddRoundRectPath(two, RectF(0, 0, 10, 10), 0);
    AddRoundRectPath(two, RectF(20, 0, 10, 10), 0);
    Canvas canvas(40, 10);
    const SolidBrush brush{Color(kBlue)};
    canvas.G()->FillPath(&brush, &two);
    // The gap runs from x 10 to 20. If the second rectangle went on with the first one's figure,
    // the lines joining them could take x 15 into the fill.
    EXPECT_EQ(canvas.At(15, 5), kWhite);
}

TEST(ControlDrawingTest, DrawRoundRectOutlinesInGrey)
{
    Canvas canvas(50, 50);
    DrawRoundRect(canvas.G(), RectF(10, 10, 30, 30), 4);
    EXPECT_EQ(canvas.CountRowNot(25, 0, 49, kWhite), 2);
    EXPECT_EQ(canvas.At(25, 25), kWhite);
    // This count equals the one of pixels that are not white, so the row holds one pure grey pixel
    // at each side and no blended neighbours.
    EXPECT_EQ(canvas.CountRow(25, 0, 49, 0xFF555555), 2);
    EXPECT_EQ(canvas.At(10, 10), kWhite) << "the corner is round";
}

// --- Filled shapes -------------------------------------------------------------

TEST(ControlDrawingTest, FillRoundFrameFillsOnlyTheRing)
{
    struct Case {
        float border;
        int ringPixelsPerSide;
    };
    // A border of 0.5 still takes a whole pixel on each side, so a thin frame stays visible, while
    // 0 draws nothing.
    const Case cases[] = {{0.0f, 0}, {0.5f, 1}, {1.0f, 1}, {3.0f, 3}};
    for (const Case& c : cases) {
        Canvas canvas(40, 40);
        FillRoundFrame(canvas.G(), RectF(10, 10, 20, 20), c.border, 0, Solid(kRed));
        EXPECT_EQ(canvas.CountRowNot(20, 0, 39, kWhite), 2 * c.ringPixelsPerSide) << c.border;
        EXPECT_EQ(canvas.At(20, 20), kWhite) << c.border;
        if (c.ringPixelsPerSide > 0) {
            EXPECT_EQ(canvas.At(10, 20), kRed) << c.border;
            EXPECT_EQ(canvas.At(20, 10), kRed) << c.border;
        }
    }
    // The interior is the rest.
    Canvas canvas(40, 40);
    // With the same rectangle and border as a frame, the interior begins where the ring ends: x 13
    // to 27, which is 14 pixels. The two calls together leave no gap and do not overlap.
    FillRoundRectInterior(canvas.G(), RectF(10, 10, 20, 20), 3, 0, Solid(kBlue));
    EXPECT_EQ(canvas.CountRowNot(20, 0, 39, kWhite), 20 - 6);
    EXPECT_EQ(canvas.At(12, 20), kWhite);
    EXPECT_EQ(canvas.At(13, 20), kBlue);
}

TEST(ControlDrawingTest, FillRectGradientClippedKeepsTheCallersClip)
{
    Canvas canvas(40, 40);
    canvas.G()->SetClip(RectF(0, 0, 30, 40));
    const RectF clip(20, 0, 20, 20);
    // The given clip is cut with the caller's own: x 0 to 30 and x 20 to 40 leave 20 to 30. So 25
    // is painted, while 10 and 35 each fail one of the two.
    FillRectGradientClipped(canvas.G(), RectF(0, 0, 40, 40), &clip, Solid(kRed));
    EXPECT_EQ(canvas.At(25, 10), kRed);
    EXPECT_EQ(canvas.At(35, 10), kWhite) << "outside the caller's clip";
    EXPECT_EQ(canvas.At(10, 10), kWhite) << "outside the clip rectangle";
    EXPECT_EQ(canvas.At(25, 30), kWhite);
    // Restored: the next fill sees the caller's clip only.
    FillRectGradientClipped(canvas.G(), RectF(0, 0, 40, 40), nullptr, Solid(kBlue));
    EXPECT_EQ(canvas.At(10, 30), kBlue);
    EXPECT_EQ(canvas.At(35, 30), kWhite);
}

TEST(ControlDrawingTest, DrawFramedBackgroundPutsRingAndInteriorWhereTheyBelong)
{
    Canvas canvas(60, 50);
    // The border lies inside the rectangle: the ring takes x 10, 11, 48 and 49 on a middle row and
    // the interior 12 to 47. The row count of 40 below, the width of the rectangle, shows that
    // nothing spills over.
    DrawFramedBackground(canvas.G(), RectF(10, 10, 40, 30), false, 2, 6, Solid(kBlue), Solid(kRed));
    EXPECT_EQ(canvas.At(9, 25), kWhite);
    EXPECT_EQ(canvas.At(10, 25), kRed);
    EXPECT_EQ(canvas.At(11, 25), kRed);
    EXPECT_EQ(canvas.At(12, 25), kBlue);
    EXPECT_EQ(canvas.At(30, 25), kBlue);
    EXPECT_EQ(canvas.At(47, 25), kBlue);
    EXPECT_EQ(canvas.At(48, 25), kRed);
    EXPECT_EQ(canvas.At(50, 25), kWhite);
    EXPECT_EQ(canvas.At(30, 10), kRed);
    EXPECT_EQ(canvas.At(30, 12), kBlue);
    EXPECT_EQ(canvas.At(10, 10), kWhite) << "round corner";
    EXPECT_EQ(canvas.CountRowNot(25, 0, 59, kWhite), 40);

    // Without a border the interior fills the whole rounded rectangle.
    Canvas plain(60, 50);
    DrawFramedBackground(plain.G(), RectF(10, 10, 40, 30), false, 0, 6, Solid(kBlue), Solid(kRed));
    EXPECT_EQ(plain.At(10, 25), kBlue);
    EXPECT_EQ(plain.At(10, 10), kWhite);
    // The left side counts pixels that are not blue, the right side those still white. Equal
    // numbers mean that the canvas holds blue and white alone, so no red of the unused frame
    // gradient was drawn.
    EXPECT_EQ(plain.CountNot(kBlue), 60 * 50 - plain.CountNot(kWhite));
}

// The canvas is flooded with green after the panel. With the flag set the green lands on the
// interior, the ring stays red and the outside white. The clip therefore stays on the caller's
// Graphics after the call, and a caller that goes on to draw elsewhere has to restore it.
TEST(ControlDrawingTest, ClipToInteriorLeavesTheClipOnThePanel)
{
    for (bool clip : {false, true}) {
        Canvas canvas(60, 50);
        DrawFramedBackgroundSolid(canvas.G(), RectF(10, 10, 40, 30), clip, 2, 0, kBlue, kRed);
        const SolidBrush green{Color(kGreen)};
        canvas.G()->FillRectangle(&green, 0, 0, 60, 50);
        EXPECT_EQ(canvas.At(30, 25), kGreen) << clip;
        EXPECT_EQ(canvas.At(10, 25), clip ? kRed : kGreen) << clip;
        EXPECT_EQ(canvas.At(5, 5), clip ? kWhite : kGreen) << clip;
    }
}

// A ring is stroked through the framed interior's rounded path and through
// its plain rectangle: where the predicate says the ring keeps off the
// corners, both cut it alike; where it says not, the rectangle lets the
// ring show in a corner that the rounded inside cuts away.
TEST(ControlDrawingTest, ADiscClearOfTheCornersIsCutByTheRectangleAsByTheRoundedInside)
{
    const RectF panel(10, 10, 120, 120);   // inside: 11..129 both ways, corners of radius 11
    constexpr float kBorder = 1, kRadius = 12;
    // Half the inside is 59, so a radius of 63 crosses all four sides. The corner arcs begin 48
    // and 59 pixels from the centre along the axes, about 76.1 away, which 63 does not reach.
    struct {
        const char* name;
        PointF centre;
        float fRadius;
        bool clear;
    } const cases[] = {
        {"well inside", PointF(70, 70), 30, true},
        {"across the top, between its corners", PointF(70, 50), 50, true},
        {"across all four sides, off the corners", PointF(70, 70), 63, true},
        // The rounded corners reach 78.9 from the centre along the diagonals.
        {"into the corners", PointF(70, 70), 80.5f, false},
        {"near one corner", PointF(25, 25), 18, false},
    };
    const auto render = [&](const PointF& centre, float fRadius, bool bRectangle) {
        auto pCanvas = std::make_unique<Canvas>(140, 140);
        Graphics* g = pCanvas->G();
        g->SetSmoothingMode(SmoothingModeAntiAlias);
        GraphicsPath interior;
        // Adds the rounded outline to the path and returns the rectangle around it. Both clips
        // come from this one call, so they can differ in the corners alone.
        const RectF inner = AddFramedInteriorPath(interior, panel, kBorder, kRadius);
        if (bRectangle)
            g->SetClip(inner, CombineModeReplace);
        else
            g->SetClip(&interior, CombineModeReplace);
        const Pen pen(Color(kBlue), 3.0f);
        const float fRing = fRadius - 1.5f;   // the stroke reaches fRadius
        // A pen lies half on each side of its line. With a width of 3 on radius fRadius - 1.5 the
        // stroke runs from fRadius - 3 to fRadius, so its outer rim is the disc that the predicate
        // is asked about.
        g->DrawEllipse(&pen, RectF(centre.X - fRing, centre.Y - fRing, 2 * fRing, 2 * fRing));
        return pCanvas;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsDiscClearOfFramedCorners(c.centre, c.fRadius, panel, kBorder, kRadius), c.clear);
        const auto rounded = render(c.centre, c.fRadius, false);
        const auto plain = render(c.centre, c.fRadius, true);
        // Largest difference in one colour channel. A blue ring pixel differs from white by up to
        // 255 in red and green, so above 128 means that one clip lets the ring show where the
        // other cuts it. Up to 64 is left to smoothing.
        int nLargest = 0;
        int nBlueInRounded = 0;
        for (int y = 0; y < 140; ++y) {
            for (int x = 0; x < 140; ++x) {
                const ARGB a = rounded->At(x, y);
                const ARGB b = plain->At(x, y);
                nBlueInRounded += a != kWhite;
                for (const int shift : {0, 8, 16})
                    nLargest = std::max(nLargest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                           static_cast<int>((b >> shift) & 0xFF)));
            }
        }
        // Without any ring on the canvas the two drawings would be alike and the comparison would
        // prove nothing.
        EXPECT_GT(nBlueInRounded, 0);
        // Alike but for the smoothing's rounding along the ring.
        if (c.clear)
            EXPECT_LE(nLargest, 64);
        else
            EXPECT_GT(nLargest, 128);
    }
    // Square corners cut nothing away.
    EXPECT_TRUE(IsDiscClearOfFramedCorners(PointF(70, 70), 80, panel, kBorder, 0));
}

TEST(ControlDrawingTest, FramedGradientsCoverTheirWholeShape)
{
    // Type 6 is laid on the circle around the rectangle: the corners are
    // painted, the edge colour outside, the centre colour inside.
    const ARGB base = 0xFF3070C0;
    // The lightness values 1.6 and 0.6 passed below darken by 0.6 and lighten by 0.6, so these two
    // are the colours of the gradient's ends.
    const ARGB edge = Darkened(base, 0.6);
    const ARGB centre = Lightened(base, 0.6);
    CColorGradient radial;
    SetupColorGradient(radial, base, CColorGradient::typeRadial, 0.4, 1.6, 0.6);
    Canvas canvas(60, 50);
    DrawFramedBackground(canvas.G(), RectF(10, 10, 40, 30), false, 0, 0, radial, Solid(kRed));
    // The corner pixels of the panel. From the centre (30, 25) a corner is 20 across and 15 down,
    // so 25 away, on the rim of the circle. They must therefore be nearer to the edge colour, and
    // a circle fitted inside the rectangle would have missed them.
    for (auto [x, y] : {std::pair{10, 10}, std::pair{49, 10}, std::pair{10, 39}, std::pair{49, 39}}) {
        EXPECT_NE(canvas.At(x, y), kWhite) << x << "," << y;
        EXPECT_LT(Distance(canvas.At(x, y), edge), Distance(canvas.At(x, y), centre)) << x << "," << y;
    }
    EXPECT_TRUE(Near(canvas.At(30, 25), centre, 3));

    // Linear types run over the panel: top colour 1, bottom colour 2.
    CColorGradient vertical;
    vertical.SetType(CColorGradient::typeVertical);
    vertical.AddStopArgb(0.0f, kBlack);
    vertical.AddStopArgb(1.0f, kWhite);
    Canvas linear(60, 50);
    DrawFramedBackground(linear.G(), RectF(10, 10, 40, 30), false, 2, 0, vertical, vertical);
    // Rows 10 and 39 belong to the 2 pixel ring, rows 13 and 36 to the interior. The same gradient
    // is passed for both, and each has to run from dark to light down the panel.
    EXPECT_LT(Channel(linear.At(30, 10), 16), 30);
    EXPECT_GT(Channel(linear.At(30, 39), 16), 225);
    EXPECT_LT(Channel(linear.At(30, 13), 16), Channel(linear.At(30, 36), 16));
}

TEST(ControlDrawingTest, TwoColourPanelsAndFramedEllipse)
{
    Canvas canvas(120, 50);
    // The interior colours come first, then the frame's. Equal frame colours make a plain red
    // ring; rows 3 and 46 lie just inside it, where the interior is still close to black and to
    // white.
    DrawFramedBackgroundTwoColours(canvas.G(), RectF(0, 0, 50, 50), false, 2, 0, kBlack, kWhite, kRed, kRed,
                                   CColorGradient::typeVertical, CColorGradient::typeVertical);
    EXPECT_EQ(canvas.At(1, 25), kRed);
    EXPECT_LT(Channel(canvas.At(25, 3), 8), 40);
    EXPECT_GT(Channel(canvas.At(25, 46), 8), 215);

    DrawFramedEllipse(canvas.G(), RectF(60, 0, 60, 50), false, 3, Solid(kBlue), Solid(kRed));
    EXPECT_EQ(canvas.At(61, 25), kRed);
    EXPECT_EQ(canvas.At(118, 25), kRed);
    EXPECT_EQ(canvas.At(90, 1), kRed);
    EXPECT_EQ(canvas.At(90, 25), kBlue);
    EXPECT_EQ(canvas.At(66, 25), kBlue);
    EXPECT_EQ(canvas.At(61, 1), kWhite) << "outside the ellipse";
    // A ring of 3 pixels on each side, the rest of the row blue.
    const int ring = canvas.CountRow(25, 60, 119, kRed);
    const int inside = canvas.CountRow(25, 60, 119, kBlue);
    // The curved edge may round by a pixel, so the ring may have 5 to 7 pixels in place of 6, and
    // one of the row's 60 pixels may be neither red nor blue.
    EXPECT_GE(ring, 5);
    EXPECT_LE(ring, 7);
    EXPECT_GE(ring + inside, 59);
}

TEST(ControlDrawingTest, DrawGridDrawsEdgesAndDivisions)
{
    struct Case {
        int columns;
        int rows;
        std::vector<int> xs;  // columns with a vertical line
        std::vector<int> ys;
    };
    const Case cases[] = {
        {2, 1, {10, 30, 50}, {10, 30}},
        {0, -3, {10, 50}, {10, 30}},  // below 1 counts as 1
        {4, 2, {10, 20, 30, 40, 50}, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        Canvas canvas(60, 40);
        const Pen vertical(Color(kRed), 1);
        const Pen horizontal(Color(kBlue), 1);
        // n divisions make n + 1 lines, the outer edges among them: 4 columns over a width of 40
        // from x 10 give 10, 20, 30, 40 and 50.
        DrawGrid(canvas.G(), RectF(10, 10, 40, 20), c.columns, c.rows, &vertical, &horizontal);
        // Along a row between horizontal lines: one pixel per vertical line.
        std::vector<int> xs;
        // Row 15 and, further down, column 13 lie between the grid lines of the other direction in
        // all three cases, so a scan meets just the lines that cross it.
        for (int x = 0; x < 60; ++x)
            if (canvas.At(x, 15) == kRed || canvas.At(x, 15) == kBlue)
                xs.push_back(x);
        ASSERT_EQ(xs.size(), c.xs.size()) << c.columns;
        // A 1 pixel pen on a whole coordinate may fall on either neighbouring pixel, so a line may
        // be one off its expected place.
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_LE(std::abs(xs[i] - c.xs[i]), 1) << c.columns << " line " << i;
        std::vector<int> ys;
        for (int y = 0; y < 40; ++y)
            if (canvas.At(13, y) == kBlue || canvas.At(13, y) == kRed)
                ys.push_back(y);
        ASSERT_EQ(ys.size(), c.ys.size()) << c.rows;
    }
    Canvas canvas(20, 20);
    const Pen pen(Color(kRed), 1);
    // A rectangle without width draws nothing, and neither does a good rectangle without pens.
    DrawGrid(canvas.G(), RectF(0, 0, 0, 10), 2, 2, &pen, &pen);
    DrawGrid(canvas.G(), RectF(0, 0, 10, 10), 2, 2, nullptr, nullptr);
    EXPECT_EQ(canvas.CountNot(kWhite), 0);
}

// --- Text --------------------------------------------------------------------------

TEST(ControlDrawingTest, FontStyleFromLogFontBits)
{
    struct Case {
        LONG weight;
        BYTE italic, underline, strike;
        INT style;
    };
    const Case cases[] = {
        {400, 0, 0, 0, 0}, {401, 0, 0, 0, 1}, {700, 1, 0, 0, 3}, {0, 0, 1, 0, 4}, {0, 0, 0, 1, 8}, {900, 1, 1, 1, 15},
    };
    for (const Case& c : cases) {
        LOGFONT lf{};
        lf.lfWeight = c.weight;
        lf.lfItalic = c.italic;
        lf.lfUnderline = c.underline;
        lf.lfStrikeOut = c.strike;
        EXPECT_EQ(FontStyleFromLogFont(lf), c.style) << c.weight;
    }
}

TEST(ControlDrawingTest, FontMetricsScaleWithTheSize)
{
    const Font small("Arial", 20, FontStyleRegular, UnitPixel);
    const Font large("Arial", 40, FontStyleRegular, UnitPixel);
    const float descent = GetFontDescent(small);
    EXPECT_GT(descent, 2.0f);
    EXPECT_LT(descent, 10.0f);
    // The descent is a fixed share of the font's size, so twice the size has to give twice the
    // descent.
    EXPECT_NEAR(GetFontDescent(large), 2 * descent, 1e-3);
    EXPECT_FLOAT_EQ(GetBaselineDifference(small, small), 0.0f);
    // The order of the arguments sets the sign: the larger font first gives a positive distance,
    // the smaller one first the same distance below zero.
    const float down = GetBaselineDifference(large, small);
    EXPECT_GT(down, 10.0f);
    EXPECT_FLOAT_EQ(GetBaselineDifference(small, large), -down);

    Canvas canvas(10, 10);
    LOGFONT lf{};
    // A negative lfHeight names the character height itself, without the leading of the cell, so
    // -20 must give a size of 20.
    lf.lfHeight = -20;
    std::strcpy(lf.lfFaceName, "Arial");
    EXPECT_NEAR(GetFontSizeFromLogFont(canvas.G(), &lf), 20.0f, 0.01);
    // Without a LOGFONT there is still a usable size, while without a Graphics the result is 0.
    // Callers can tell the second case by that zero.
    EXPECT_GT(GetFontSizeFromLogFont(canvas.G(), nullptr), 0.0f);
    EXPECT_EQ(GetFontSizeFromLogFont(nullptr, &lf), 0.0f);
}

TEST(ControlDrawingTest, MeasureTextCountsTrailingSpaces)
{
    Canvas canvas(10, 10);
    const Font font("Arial", 16, FontStyleRegular, UnitPixel);
    const SizeF word = MeasureText(canvas.G(), "Hello", font);
    EXPECT_GT(word.Width, 20.0f);
    EXPECT_GT(word.Height, 14.0f);
    EXPECT_GT(MeasureText(canvas.G(), "Hello   ", font).Width, word.Width + 6);
    // The narrow and the wide form have to agree, as a layout may be measured with one and drawn
    // with the other.
    const SizeF wide = MeasureTextW(canvas.G(), u"Hello", font);
    EXPECT_FLOAT_EQ(wide.Width, word.Width);
    EXPECT_FLOAT_EQ(wide.Height, word.Height);
    // Without trailing spaces counted, the format decides.
    const StringFormat plain;
    EXPECT_LT(MeasureTextWithFormat(canvas.G(), "Hello   ", font, plain).Width, word.Width + 1);
    for (const SizeF& none : {MeasureText(canvas.G(), "", font), MeasureText(nullptr, "Hello", font)}) {
        EXPECT_EQ(none.Width, 0.0f);
        EXPECT_EQ(none.Height, 0.0f);
    }
}

// The bounding box of the pixels the test picks: left, top, right, bottom; left -1 for none.
RECT BoxOf(const Canvas& canvas, int width, int height, bool (*pick)(ARGB))
{
    // The box is inclusive: right and bottom are the last picked pixels and not one past them, as
    // a RECT often has it. A left of -1 also serves as the mark for nothing found yet, which works
    // because pixel positions start at 0.
    RECT box{-1, -1, -1, -1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!pick(canvas.At(x, y)))
                continue;
            if (box.left < 0) {
                box = RECT{x, y, x, y};
                continue;
            }
            // std::min needs both arguments to be of one type, and x is an int while the field is
            // a LONG, so the type is named.
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x);
            box.bottom = std::max<LONG>(box.bottom, y);
        }
    }
    return box;
}

// The limits drop blended edge pixels. Black covering half of a white pixel leaves about 128 in
// each channel, which is neither ink here nor shadow below, so the boxes are built from solid
// pixels.
bool IsInk(ARGB c)
{
    return Channel(c, 16) < 60 && Channel(c, 8) < 60 && Channel(c, 0) < 60;
}

bool IsShadow(ARGB c)
{
    return Channel(c, 16) > 200 && Channel(c, 8) < 60 && Channel(c, 0) < 60;
}

TEST(ControlDrawingTest, DrawTextWithShadowPutsTheShadowBehindAtTheOffset)
{
    const Font font("Arial", 24, FontStyleBold, UnitPixel);
    const SolidBrush ink{Color(kBlack)};
    const SolidBrush shadow{Color(kRed)};
    // The text alone (no offset, no shadow; the wide form draws the same).
    Canvas alone(120, 50);
    // With no offset the shadow is left out even though its brush is given. The box of this
    // drawing is the reference for where the text belongs.
    DrawTextWithShadowW(alone.G(), u"HIH", font, RectF(10, 10, 100, 35), 0, 0, nullptr, &ink, &shadow);
    EXPECT_LT(BoxOf(alone, 120, 50, &IsShadow).left, 0);
    const RECT text = BoxOf(alone, 120, 50, &IsInk);
    ASSERT_GE(text.left, 10);

    // With an offset the text stays where it was, on top; the shadow shows
    // past its right and bottom by the offset.
    Canvas canvas(120, 50);
    DrawTextWithShadow(canvas.G(), "HIH", font, RectF(10, 10, 100, 35), 3, 2, nullptr, &ink, &shadow);
    const RECT drawn = BoxOf(canvas, 120, 50, &IsInk);
    const RECT behind = BoxOf(canvas, 120, 50, &IsShadow);
    EXPECT_EQ(drawn.left, text.left);
    EXPECT_EQ(drawn.top, text.top);
    EXPECT_EQ(drawn.right, text.right);
    EXPECT_EQ(drawn.bottom, text.bottom);
    ASSERT_GE(behind.left, 0);
    // The shadow is the same text moved by 3 and 2, so its last pixels pass the text's by exactly
    // that much. On the left and top the text may cover it, so there the shadow's box has just a
    // lower bound.
    EXPECT_EQ(behind.right - text.right, 3);
    EXPECT_EQ(behind.bottom - text.bottom, 2);
    EXPECT_GE(behind.left, text.left + 3);
    EXPECT_GE(behind.top, text.top + 2);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 120; ++x) {
            // Solid ink of the plain drawing must be ink again here. A shadow drawn after the text
            // would turn some of these pixels red.
            if (IsInk(alone.At(x, y))) {
                ASSERT_TRUE(IsInk(canvas.At(x, y))) << "the shadow is under the text at " << x << "," << y;
            }
        }
    }
}

// --- Pictures --------------------------------------------------------------------

TEST(ControlDrawingTest, LoadBitmapFromResourceReadsThePngResources)
{
    // The caller owns the bitmap that comes back, hence the unique_ptr.
    std::unique_ptr<Bitmap> logo(LoadBitmapFromResource(IDR_LOGO_PNG, "PNG"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->GetWidth(), 64u);
    EXPECT_EQ(logo->GetHeight(), 24u);
    // The type is part of the lookup: the same id under another type finds nothing, as does an
    // unknown id.
    EXPECT_EQ(LoadBitmapFromResource(IDR_LOGO_PNG, "GIF"), nullptr);
    EXPECT_EQ(LoadBitmapFromResource(65000, "PNG"), nullptr);

    // The riders' pictures: all of one size, with pure red to recolour, the
    // rest transparent or another colour.
    for (UINT id : {IDR_RIDER_PEDAL1_PNG, IDR_RIDER_PEDAL2_PNG, IDR_RIDER_PEDAL3_PNG, IDR_RIDER_FOURTH_PNG}) {
        std::unique_ptr<Bitmap> picture(LoadBitmapFromResource(id, "PNG"));
        ASSERT_NE(picture, nullptr) << id;
        EXPECT_EQ(picture->GetWidth(), 48u) << id;
        EXPECT_EQ(picture->GetHeight(), 32u) << id;
        int red = 0, clear = 0, other = 0;
        for (INT y = 0; y < 32; ++y) {
            for (INT x = 0; x < 48; ++x) {
                Color c;
                picture->GetPixel(x, y, &c);
                red += c.GetValue() == kRed;
                clear += c.GetA() == 0;
                other += c.GetA() == 255 && c.GetValue() != kRed;
                // Partial alpha would spoil the recolouring: ReplaceColor takes exact matches, so
                // a smoothed red edge pixel would keep its red.
                EXPECT_TRUE(c.GetA() == 0 || c.GetA() == 255) << id << " at " << x << "," << y;
            }
        }
        EXPECT_GT(red, 40) << id;
        EXPECT_GT(clear, 48 * 32 / 2) << id;
        EXPECT_GT(other, 150) << id;
    }
}

// The image has the arrow in a square of 32 x 32 at the top left and the label from (32, 32) on.
// The rest of it is clear.
TEST(ControlDrawingTest, BuildDragImageIsTheArrowWithItsLabel)
{
    Canvas measure(10, 10);
    // The expected label size is computed with this font, so it has to be the font that
    // BuildDragImage writes its label in.
    const Font font("Verdana", 12, FontStyleRegular, UnitPixel);
    Bitmap picture(20, 30, PixelFormat32bppARGB);
    {
        Graphics pg(&picture);
        pg.Clear(Color(kBlue));
    }
    struct Case {
        const char* text;
        Bitmap* picture;
    };
    for (const Case& c : {Case{"Power 250 W", nullptr}, Case{"Power 250 W", &picture}, Case{"", &picture}}) {
        HICON icon = nullptr;
        ASSERT_TRUE(BuildDragImage(&icon, c.text, c.picture, measure.G())) << c.text;
        ASSERT_NE(icon, nullptr);
        const SizeF text = MeasureText(measure.G(), c.text, font);
        const REAL pw = c.picture != nullptr ? 20 : 0;
        const REAL ph = c.picture != nullptr ? 30 : 0;
        // A margin of 4 on both sides makes the 8; a picture adds its width and a gap of 4. For
        // the 20 x 30 picture without text this is 20 + 4 + 0 + 8 = 32 wide and 30 + 8 = 38 high,
        // so the whole image is 64 x 70.
        const int labelWidth = static_cast<int>(std::ceil((c.picture != nullptr ? pw + 4 : 0) + text.Width + 8));
        const int labelHeight = static_cast<int>(std::ceil(std::max(text.Height, ph) + 8));
        gdi::IconPixels pixels;
        ASSERT_TRUE(gdi::GetIconPixels(icon, pixels));
        EXPECT_EQ(pixels.width, 32 + labelWidth) << c.text;
        EXPECT_EQ(pixels.height, 32 + labelHeight) << c.text;

        // The arrow at the top left, clear beside it.
        EXPECT_EQ(IconPixel(pixels, 0, 0), kBlack);
        EXPECT_EQ(IconPixel(pixels, 2, 5), kWhite);
        EXPECT_EQ(IconPixel(pixels, 28, 4), 0u);
        EXPECT_EQ(IconPixel(pixels, 40, 10), 0u);
        EXPECT_EQ(IconPixel(pixels, 10, 32 + labelHeight / 2), 0u) << "nothing below the arrow";
        // The label's fill and frame below right of it.
        const int right = 32 + labelWidth - 1;
        const int bottom = 32 + labelHeight - 1;
        // The label is stored premultiplied at alpha 0xF0, so a recovered channel can be a level
        // off. The line at the bottom gets a wider tolerance than the fill.
        EXPECT_TRUE(Near(IconPixel(pixels, right - 2, 32 + labelHeight / 2), 0xF0DDDDDD, 3)) << c.text;
        EXPECT_TRUE(Near(IconPixel(pixels, 32 + labelWidth / 2, bottom), 0xF0777777, 40)) << c.text;
        if (c.picture != nullptr) {
            // 32 for the arrow, 4 of margin and 10 to the middle of the picture.
            EXPECT_TRUE(Near(IconPixel(pixels, 32 + 4 + 10, 32 + labelHeight / 2), kBlue, 3)) << c.text;
        }
        // Counts dark, nearly opaque pixels to the right of the picture. The scan has to start
        // past it, because pure blue has no green and would count as dark. The frame's 0x77 is 119
        // and stays above the limit of 80.
        int dark = 0;
        for (int y = 32; y <= bottom; ++y)
            for (int x = 32 + 4 + static_cast<int>(pw); x <= right; ++x)
                dark += Channel(IconPixel(pixels, x, y), 8) < 80 && (IconPixel(pixels, x, y) >> 24) > 200;
        if (std::strlen(c.text) > 0) {
            EXPECT_GT(dark, 20) << "the text";
        } else {
            EXPECT_EQ(dark, 0);
        }
        // The icon belongs to the caller, who destroys it.
        EXPECT_TRUE(DestroyIcon(icon));
    }
    // Without the caller's graphics the label is measured all the same.
    HICON icon = nullptr;
    ASSERT_TRUE(BuildDragImage(&icon, "Power 250 W", nullptr, nullptr));
    gdi::IconPixels pixels;
    ASSERT_TRUE(gdi::GetIconPixels(icon, pixels));
    EXPECT_EQ(pixels.width,
              32 + static_cast<int>(std::ceil(MeasureText(measure.G(), "Power 250 W", font).Width + 8)));
    DestroyIcon(icon);
    // Without a place to put the icon the call reports failure.
    EXPECT_FALSE(BuildDragImage(nullptr, "x", nullptr, measure.G()));
}

TEST(ControlDrawingTest, AssignPersonIconsRecoloursThePicturesOfEveryPerson)
{
    CMorvexObj file(3100, "File");
    auto* first = new CMOPerson(3450, "Anna");
    first->m_dwColor = 0xFF00A0FF;
    file.InsertChild(first, -1, FALSE);
    auto* group = new CMorvexObj(3351, "Group");
    file.InsertChild(group, -1, FALSE);
    auto* nested = new CMOPerson(3489, "Ben");
    nested->m_dwColor = 0xFF208020;
    group->InsertChild(nested, -1, FALSE);
    // The id decides and not the class: 3450 and 3489 receive pictures, while this CMOPerson with
    // 3490 gets none. Ben, inside a group, shows that the search goes below the first level.
    auto* outside = new CMOPerson(3490, "Not a person of the file");
    outside->m_dwColor = 0xFF000000;
    file.InsertChild(outside, -1, FALSE);

    AssignPersonIcons(&file);
    // A null file is accepted and changes nothing.
    AssignPersonIcons(nullptr);

    const UINT ids[CMOPerson::ImageCount] = {IDR_RIDER_PEDAL1_PNG, IDR_RIDER_PEDAL2_PNG, IDR_RIDER_PEDAL3_PNG,
                                             IDR_RIDER_FOURTH_PNG};
    for (CMOPerson* person : {first, nested}) {
        for (int i = 0; i < CMOPerson::ImageCount; ++i) {
            // The resource is loaded afresh as the reference. A pure red pixel must now have the
            // person's colour, and any other pixel, the clear ones too, must be as it was.
            std::unique_ptr<Bitmap> source(LoadBitmapFromResource(ids[i], "PNG"));
            ASSERT_NE(source, nullptr);
            const CPersonImage* image = person->GetPersonImage(i);
            ASSERT_NE(image, nullptr) << static_cast<LPCTSTR>(person->GetName()) << " " << i;
            ASSERT_EQ(image->GetWidth(), source->GetWidth());
            ASSERT_EQ(image->GetHeight(), source->GetHeight());
            int recoloured = 0;
            for (UINT y = 0; y < image->GetHeight(); ++y) {
                for (UINT x = 0; x < image->GetWidth(); ++x) {
                    Color c;
                    source->GetPixel(static_cast<INT>(x), static_cast<INT>(y), &c);
                    const ARGB expected = c.GetValue() == kRed ? person->m_dwColor : c.GetValue();
                    recoloured += c.GetValue() == kRed;
                    ASSERT_EQ(image->GetPixel(x, y), expected)
                        << static_cast<LPCTSTR>(person->GetName()) << " " << i << " at " << x << "," << y;
                }
            }
            // If a picture held no red, the pixel comparison would pass without any recolouring
            // having been tested.
            EXPECT_GT(recoloured, 40);
        }
    }
    for (int i = 0; i < CMOPerson::ImageCount; ++i)
        EXPECT_EQ(outside->GetPersonImage(i), nullptr);
}

// --- Geometry and hit tests ------------------------------------------------------------

TEST(ControlDrawingTest, FitRectKeepAspect)
{
    struct Case {
        RectF inner;
        RectF outer;
        RectF fitted;
        float scale;
    };
    const Case cases[] = {
        {RectF(0, 0, 20, 10), RectF(0, 0, 100, 100), RectF(0, 25, 100, 50), 5},
        {RectF(0, 0, 10, 20), RectF(0, 0, 100, 100), RectF(25, 0, 50, 100), 5},
        {RectF(3, 4, 10, 10), RectF(10, 20, 50, 50), RectF(10, 20, 50, 50), 5},
        {RectF(0, 0, 40, 10), RectF(10, 10, 20, 20), RectF(10, 17.5f, 20, 5), 0.5f},
        {RectF(0, 0, 40, 10), RectF(0, 0, 100, 0), RectF(50, 0, 0, 0), 0},  // an outer without height: a point
        {RectF(1, 2, 0, 10), RectF(0, 0, 100, 100), RectF(1, 2, 0, 10), 0},  // no aspect to keep
    };
    for (const Case& c : cases) {
        RectF r = c.inner;
        EXPECT_FLOAT_EQ(FitRectKeepAspect(r, c.outer), c.scale);
        EXPECT_FLOAT_EQ(r.X, c.fitted.X);
        EXPECT_FLOAT_EQ(r.Y, c.fitted.Y);
        EXPECT_FLOAT_EQ(r.Width, c.fitted.Width);
        EXPECT_FLOAT_EQ(r.Height, c.fitted.Height);
    }
}

// The right edge 10 + 30 = 40 and the bottom 20 + 40 = 60 still count as inside, whereas the Win32
// PtInRect leaves out those two edges.
TEST(ControlDrawingTest, PointTestsIncludeTheEdges)
{
    const RectF r(10, 20, 30, 40);
    struct Case {
        LONG x, y;
        BOOL in;
    };
    for (const Case& c : {Case{10, 20, TRUE}, Case{40, 60, TRUE}, Case{25, 40, TRUE}, Case{9, 30, FALSE},
                          Case{41, 30, FALSE}, Case{20, 61, FALSE}}) {
        const POINT p{c.x, c.y};
        EXPECT_EQ(PtInRectF(p, r), c.in) << c.x << "," << c.y;
    }
    // Nearness is tested on each axis by itself, so the area is a square: (14, 6) is 4 off both
    // ways and counts, although it is about 5.7 away in a straight line.
    EXPECT_TRUE(PointNear(10, 10, 4, PointF(14, 6)));
    EXPECT_FALSE(PointNear(10, 10, 4, PointF(14.5f, 10)));
    EXPECT_FALSE(PointNear(10, 10, 4, PointF(10, 5)));
}

// Handles are numbered clockwise from 1 at the top left to 8 in the middle of the left side; 0
// means none. An edge answers along its whole length, not just at its middle: (150, 103) is handle
// 2. The tolerance of 4 is inclusive, so y 96 hits the top edge at 100 and 95 does not. Corners
// are tried before edges.
TEST(ControlDrawingTest, FindSelectionHandleOrderAndTolerance)
{
    const RectF r(100, 100, 200, 100);
    struct Case {
        float x, y;
        bool cornersOnly;
        int handle;
    };
    const Case cases[] = {
        {100, 100, false, 1}, {103, 98, false, 1},  // on the top edge near the corner: the corner
        {104, 104, false, 1}, {105, 100, false, 2}, {300, 100, false, 3}, {300, 150, false, 4},
        {300, 200, false, 5}, {200, 200, false, 6}, {100, 200, false, 7}, {100, 150, false, 8},
        {200, 100, false, 2}, {150, 103, false, 2}, {200, 96, false, 2},  {200, 95, false, 0},
        {200, 150, false, 0}, {96, 150, false, 8},  {95, 150, false, 0},  {305, 150, false, 0},
        {200, 100, true, 0},  {100, 150, true, 0},  {302, 203, true, 5},  {97, 97, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindSelectionHandle(PointF(c.x, c.y), r, c.cornersOnly), c.handle)
            << c.x << "," << c.y << (c.cornersOnly ? " corners only" : "");
    // Where corners overlap, bottom-right wins, then top-right over top-left.
    EXPECT_EQ(FindSelectionHandle(PointF(2, 2), RectF(0, 0, 4, 4), false), 5);
    EXPECT_EQ(FindSelectionHandle(PointF(3, 1), RectF(0, 0, 6, 6), false), 3);
    // The right side is 5 away, so just the two left corners compete, and the bottom one wins.
    EXPECT_EQ(FindSelectionHandle(PointF(1, 3), RectF(0, 0, 6, 6), false), 7);
}

// Each axis is moved by itself, and width and height stay. A rectangle at 90 to 110 and 95 to 105
// goes back by 10 and 5. One that is too wide keeps its start on the outer start and sticks out at
// the end, so callers cannot count on the result lying wholly inside.
TEST(ControlDrawingTest, KeepRectInsideMovesWithoutResizing)
{
    const RECT outer{0, 0, 100, 100};
    struct Case {
        RECT in;
        RECT out;
    };
    const Case cases[] = {
        {{10, 10, 30, 40}, {10, 10, 30, 40}},
        {{-10, 5, 20, 30}, {0, 5, 30, 30}},
        {{90, 95, 110, 105}, {80, 90, 100, 100}},
        {{10, -20, 130, 10}, {0, 0, 120, 30}},   // wider than the outer: its start on the outer's
        {{50, 20, 150, 70}, {0, 20, 100, 70}},  // as wide: the same
    };
    for (const Case& c : cases) {
        RECT r = c.in;
        KeepRectInside(outer, r);
        EXPECT_EQ(r.left, c.out.left) << c.in.left;
        EXPECT_EQ(r.top, c.out.top) << c.in.left;
        EXPECT_EQ(r.right, c.out.right) << c.in.left;
        EXPECT_EQ(r.bottom, c.out.bottom) << c.in.left;
    }
}

TEST(ControlDrawingTest, RoundToNearest)
{
    struct Case {
        double value;
        int rounded;
    };
    const Case cases[] = {
        {0, 0},     {2.5, 3},    {2.49, 2},  {0.5, 1},    {7.0, 7},  {-2.7, -2}, {-0.5, 0},
        {-3.0, -3}, {1e20, INT_MAX}, {-1e20, INT_MIN}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundToNearest(c.value), c.rounded) << c.value;
}

// --- Designer overlays -----------------------------------------------------------------

TEST(ControlDrawingTest, SelectionFrameHasItsHandles)
{
    for (bool cornersOnly : {false, true}) {
        Canvas canvas(100, 80);
        DrawSelectionFrame(canvas.G(), RectF(20, 20, 60, 40), cornersOnly);
        // 7 x 7 handles centred on the corners and, unless corners only, the edge middles.
        for (auto [x, y] : {std::pair{20, 20}, std::pair{80, 20}, std::pair{80, 60}, std::pair{20, 60}}) {
            // A handle reaches 3 pixels from its centre each way, so a probe 2 off must be red and
            // one 5 off is past it.
            EXPECT_EQ(canvas.At(x - 2, y - 2), kRed) << x << "," << y;
            EXPECT_EQ(canvas.At(x + 2, y + 2), kRed) << x << "," << y;
            EXPECT_EQ(canvas.At(x - 5, y - 5), kWhite) << x << "," << y;
        }
        for (auto [x, y] : {std::pair{50, 20}, std::pair{80, 40}, std::pair{50, 60}, std::pair{20, 40}}) {
            EXPECT_EQ(canvas.At(x - 2, y - 2), cornersOnly ? kWhite : kRed) << x << "," << y << " " << cornersOnly;
            EXPECT_EQ(canvas.At(x + 2, y + 2), cornersOnly ? kWhite : kRed) << x << "," << y << " " << cornersOnly;
        }
        // A 1-pixel frame between the handles.
        EXPECT_EQ(canvas.CountRowNot(30, 0, 99, kWhite), 2);
        EXPECT_EQ(canvas.At(50, 40), kWhite);
        // Seven pixels across a handle, one across the frame line.
        EXPECT_EQ(canvas.CountRowNot(18, 0, 99, kWhite), cornersOnly ? 14 : 21);
    }
}

TEST(ControlDrawingTest, SmallOverlays)
{
    Canvas canvas(100, 60);
    FillSquareAt(canvas.G(), 10, 10, 5, kBlue);
    EXPECT_EQ(canvas.CountRowNot(10, 0, 30, kWhite), 5);
    EXPECT_EQ(canvas.At(10, 10), kBlue);

    DrawScrollStrip(canvas.G(), 40, 0, 30, 20, 4);   // pointing left
    DrawScrollStrip(canvas.G(), 70, 0, 30, 20, 2);   // pointing right
    // White under green of alpha 0x44 loses 68 of its 255 in red and blue, which leaves 187 or
    // 0xBB; green stays full.
    const ARGB translucent = 0xFFBBFFBB;             // 0x44 green over white
    EXPECT_TRUE(Near(canvas.At(42, 2), translucent, 2));
    // half size min(20 - 5, 12) / 2 = 6 about the centre (55, 10): tip at 49.
    EXPECT_EQ(canvas.At(50, 10), kGreen);
    EXPECT_EQ(canvas.At(60, 5), kGreen);
    EXPECT_TRUE(Near(canvas.At(51, 6), translucent, 2)) << "the tip is thin";
    EXPECT_TRUE(Near(canvas.At(47, 10), translucent, 2));
    // The strip pointing right mirrors the first: centre (85, 10), tip at 91.
    EXPECT_EQ(canvas.At(90, 10), kGreen);
    EXPECT_EQ(canvas.At(80, 5), kGreen);
    EXPECT_TRUE(Near(canvas.At(89, 6), translucent, 2));
    // Too small for an arrow: the strip alone.
    Canvas tiny(10, 10);
    // By the same rule 6 - 5 leaves a half size of at most 0.5, and no arrow is drawn.
    DrawScrollStrip(tiny.G(), 0, 0, 6, 6, 4);
    EXPECT_TRUE(Near(tiny.At(3, 3), translucent, 2));

    // Two 2-pixel rectangles: solid on x + 1, translucent on x + 3.
    Canvas edit(40, 40);
    DrawEditFrame(edit.G(), 0, 0, 40, 40);
    EXPECT_EQ(edit.At(1, 20), kGreen);
    EXPECT_EQ(edit.At(38, 20), kGreen);
    EXPECT_TRUE(Near(edit.At(3, 20), translucent, 2));
    EXPECT_TRUE(Near(edit.At(20, 36), translucent, 2));
    // The two rectangles together take up the outer 4 pixels of each side, so x 6 is already
    // clear.
    EXPECT_EQ(edit.At(6, 20), kWhite);
    EXPECT_EQ(edit.At(20, 20), kWhite);

    Canvas number(60, 30);
    DrawItemNumber(number.G(), 42);
    int red = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            red += Channel(number.At(x, y), 16) > 200 && Channel(number.At(x, y), 8) < 80;
    // The shape of the digits depends on the font, so the test asks for an amount of red and not
    // for given pixels.
    EXPECT_GT(red, 30);
    EXPECT_EQ(number.At(0, 0), kWhite);

    Canvas frames(40, 40);
    DrawRedFrame(frames.G(), RectF(5, 5, 30, 30));
    DrawGreenFrame(frames.G(), RectF(10, 10, 20, 20));
    // Two pixels of each colour on the row: both frames are 1 pixel wide, and the smaller one does
    // not cover the larger.
    EXPECT_EQ(frames.CountRow(20, 0, 39, kRed), 2);
    EXPECT_EQ(frames.CountRow(20, 0, 39, kGreen), 2);
}

// --- Dates, times and zones --------------------------------------------------------------

TEST(ControlDrawingTest, CalendarArithmetic)
{
    // A century is a leap year only if 400 divides it: 2000 is one, 1900 and 2100 are not.
    for (auto [year, leap] : {std::pair{1900, FALSE}, std::pair{2000, TRUE}, std::pair{2023, FALSE},
                              std::pair{2024, TRUE}, std::pair{2100, FALSE}})
        EXPECT_EQ(IsLeapYear(year), leap) << year;
    for (auto [month, days] : {std::pair{1, 31}, std::pair{4, 30}, std::pair{6, 30}, std::pair{9, 30},
                               std::pair{11, 30}, std::pair{12, 31}, std::pair{7, 31}})
        EXPECT_EQ(GetDaysInMonth(2023, month), days) << month;
    EXPECT_EQ(GetDaysInMonth(2023, 2), 28);
    EXPECT_EQ(GetDaysInMonth(2024, 2), 29);
    EXPECT_EQ(GetDaysInMonth(1900, 2), 28);

    struct Case {
        int year;
        const char* firstDay;
        int weeks;
    };
    // In these cases 53 comes from years that start on a Monday and from a leap year that starts
    // on a Sunday. This is not the ISO 8601 count, which gives 53 weeks to 2015 and 2020, where 52
    // is expected here.
    const Case cases[] = {
        {2023, "Sunday, common", 52}, {2012, "Sunday, leap", 53}, {2018, "Monday", 53},
        {2024, "Monday, leap", 53},   {2015, "Thursday", 52},     {2021, "Friday", 52},
        {2000, "Saturday, leap", 52}, {2020, "Wednesday, leap", 52},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeeksInYear(c.year), c.weeks) << c.year << " starts on a " << c.firstDay;
}

// The compact form drops leading fields that are zero but keeps the seconds; the long form begins
// with the hours even at 0. After the first field, minutes and seconds have two digits and
// milliseconds three. The time is rounded to whole milliseconds before it is split, so
// 1.9999999999 carries over into 2:000. Hours go on past 24, and a negative time or NaN shows as
// zero.
TEST(ControlDrawingTest, FormatDurationMs)
{
    struct Case {
        double seconds;
        bool compact;
        const char* text;
    };
    const Case cases[] = {
        {75.5, true, "1:15:500"},
        {3725.25, true, "1:02:05:250"},
        {5.0, true, "5:000"},
        {75.5, false, "0:01:15:500"},
        {5.0, false, "0:00:05:000"},
        {3725.25, false, "1:02:05:250"},
        {3600.0, true, "1:00:00:000"},
        {0.29, true, "0:290"},
        {1.9999999999, true, "2:000"},
        {360000.001, true, "100:00:00:001"},
        {-3.0, true, "0:000"},
        {std::numeric_limits<double>::quiet_NaN(), false, "0:00:00:000"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(static_cast<LPCTSTR>(FormatDurationMs(c.seconds, c.compact)), c.text) << c.seconds;
}

TEST(ControlDrawingTest, SampleZonesAndTheirCounts)
{
    CMOMVX_Zones* zones = nullptr;
    CreateSampleZones(zones);
    ASSERT_NE(zones, nullptr);
    // CreateSampleZones hands out a new object through the reference, and the caller has to delete
    // it.
    std::unique_ptr<CMOMVX_Zones> owner(zones);
    EXPECT_EQ(zones->GetMinX(), 0.0);
    EXPECT_EQ(zones->GetMaxX(), 100.0);
    struct Zone {
        const char* name;
        // The bounds are shares of the range from GetMinX to GetMaxX: with 0 to 100, a zone from
        // 0.4 till 0.5 holds the values from 40 up to 50.
        double from, till;
        DWORD colour;
    };
    const Zone expected[] = {
        {"Very Bad", 0.0, 0.4, 0xFFA20000}, {"Bad", 0.4, 0.5, 0xFFFF0000}, {"Average", 0.5, 0.6, 0xFFFFFF00},
        {"Good", 0.6, 0.9, 0xFF00BF00},     {"Great", 0.9, 1.0, 0xFFFF4500},
    };
    ASSERT_EQ(zones->GetChildCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const CMOMVX_Zone* zone = zones->GetZone(i);
        EXPECT_STREQ(static_cast<LPCTSTR>(zone->GetName()), expected[i].name);
        EXPECT_EQ(zone->GetFrom(), expected[i].from);
        EXPECT_EQ(zone->GetTill(), expected[i].till);
        EXPECT_EQ(zone->GetColor(), expected[i].colour);
        EXPECT_EQ(zone->GetHits(), 0u);
    }

    // An existing zones object is kept; the counts go to the zones that hold the values.
    CMOMVX_Zones* same = zones;
    // A zone takes its lower bound and leaves the upper one to the next: 39.9 is Very Bad and 40
    // is Bad. The last zone also takes its end, so 100 is Great. NaN belongs to no zone, so nine
    // of the ten values are counted.
    CountValuesPerZone(same, {10, 39.9, 40, 45, 55, 70, 89, 95, 100, std::numeric_limits<double>::quiet_NaN()});
    EXPECT_EQ(same, zones);
    const UINT hits[5] = {2, 2, 1, 2, 2};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(zones->GetZone(i)->GetHits(), hits[i]) << expected[i].name;

    CMOMVX_Zones* fresh = nullptr;
    // Given a null pointer, the function makes the sample zones first, and the caller owns them.
    // The value 50 is the lower bound of Average, the zone at index 2.
    CountValuesPerZone(fresh, {50, 50});
    ASSERT_NE(fresh, nullptr);
    std::unique_ptr<CMOMVX_Zones> freshOwner(fresh);
    EXPECT_EQ(fresh->GetZone(2)->GetHits(), 2u);
}

// --- A look at it all ------------------------------------------------------------------

class ControlDrawingPanelTest : public testsupport::HeadlessControlsTest {};

void SavePng(Bitmap& bitmap, const std::string& path)
{
    BitmapData data;
    const Rect all(0, 0, static_cast<INT>(bitmap.GetWidth()), static_cast<INT>(bitmap.GetHeight()));
    // Locked as premultiplied words, the layout of cairo's ARGB32, so the surface can be laid over
    // the bits without converting them. A failure here returns from this function alone; the
    // caller goes on.
    ASSERT_EQ(bitmap.LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data), Ok);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(data.Scan0), CAIRO_FORMAT_ARGB32, static_cast<int>(data.Width),
        static_cast<int>(data.Height), data.Stride);
    EXPECT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
    // The surface borrows the locked memory, so it has to go before the bits are unlocked.
    cairo_surface_destroy(surface);
    bitmap.UnlockBits(&data);
}

TEST_F(ControlDrawingPanelTest, PanelOfTheHelpersDrawings)
{
    Canvas canvas(640, 330, 0xFFF4F4F4);
    Graphics* g = canvas.G();
    const Font label("Arial", 11, FontStyleRegular, UnitPixel);
    const SolidBrush labelInk{Color(0xFF303030)};

    // Row 1: a framed panel of every gradient type.
    CColorGradient frame;
    // A split of 0 makes the frame one colour in spite of its vertical type: the base darkened by
    // 0.3.
    SetupColorGradient(frame, 0xFF404850, CColorGradient::typeVertical, 0.0, 0, 1.3);
    for (int type = 1; type <= 6; ++type) {
        CColorGradient interior;
        SetupColorGradient(interior, 0xFF3070C0, type, 0.3, 1.5, 0.5);
        // Panels 95 wide at a step of 105: the sixth ends at 10 + 5 x 105 + 95 = 630, inside the
        // canvas of 640.
        const RectF r(10.0f + (type - 1) * 105, 10, 95, 70);
        DrawFramedBackground(g, r, false, 3, 10, interior, frame);
        CString name;
        name.Format("type %d", type);
        g->DrawString(static_cast<LPCTSTR>(name), -1, &label, PointF(r.X + 4, r.Y + 74), &labelInk);
        // Asks just that something was painted in the middle of the panel; exact colours are
        // checked by the gradient tests.
        EXPECT_NE(canvas.At(static_cast<int>(r.X + r.Width / 2), 45), 0xFFF4F4F4u) << type;
    }

    // Row 2: designer overlays, ellipse, grid, two-colour panel.
    DrawFramedBackgroundSolid(g, RectF(10, 110, 120, 70), false, 1, 4, 0xFFFFFFFF, 0xFF999999);
    DrawSelectionFrame(g, RectF(25, 122, 90, 46), false);
    DrawItemNumber(g, 7);
    DrawFramedEllipse(g, RectF(150, 105, 90, 80), false, 4, Solid(0xFFFFD040), Solid(0xFF805000));
    const Pen gridPen(Color(0xFF8080A0), 1);
    DrawGrid(g, RectF(260, 110, 100, 70), 4, 3, &gridPen, &gridPen);
    DrawEditFrame(g, 375, 110, 100, 70);
    DrawScrollStrip(g, 380, 150, 40, 25, 4);
    DrawScrollStrip(g, 430, 150, 40, 25, 2);
    DrawFramedBackgroundTwoColours(g, RectF(490, 110, 140, 30), false, 1, 15, 0xFF20A020, 0xFFB0F0B0, 0xFF106010,
                                   0xFF106010, CColorGradient::typeVertical, CColorGradient::typeSolid);
    FillEllipseTwoColours(g, CColorGradient::typeRadial, RectF(540, 145, 40, 40), RectF(540, 145, 40, 40),
                          0xFFFFFFFF, 0xFFC02020);

    // Row 3: shadowed text, a drag image, person pictures.
    const Font big("Arial", 26, FontStyleBold, UnitPixel);
    const SolidBrush white{Color(0xFFFFFFFF)};
    const SolidBrush shadow{Color(0xC0000000)};
    DrawFramedBackgroundSolid(g, RectF(10, 200, 230, 60), false, 0, 8, 0xFF5080C0, 0);
    DrawTextWithShadow(g, "Shadowed 42", big, RectF(20, 212, 220, 40), 2, 2, nullptr, &white, &shadow);

    Bitmap picture(16, 16, PixelFormat32bppARGB);
    {
        Graphics pg(&picture);
        pg.Clear(Color(0xFFE04040));
    }
    HICON icon = nullptr;
    ASSERT_TRUE(BuildDragImage(&icon, "Power 250 W", &picture, g));
    gdi::IconPixels pixels;
    ASSERT_TRUE(gdi::GetIconPixels(icon, pixels));
    {
        // This Bitmap is laid over the icon's pixels without copying them. The block ends it
        // before DestroyIcon is called.
        Bitmap drag(pixels.width, pixels.height, pixels.stride, PixelFormat32bppPARGB,
                    const_cast<BYTE*>(pixels.data));
        g->DrawImage(&drag, 260, 200, pixels.width, pixels.height);
    }
    DestroyIcon(icon);

    CMorvexObj file(3100, "File");
    const ARGB colours[] = {0xFF1E90FF, 0xFF20A040, 0xFFFFA000};
    std::vector<CMOPerson*> persons;
    for (ARGB colour : colours) {
        auto* person = new CMOPerson(3450, "Rider");
        person->m_dwColor = colour;
        file.InsertChild(person, -1, FALSE);
        persons.push_back(person);
    }
    AssignPersonIcons(&file);
    for (size_t p = 0; p < persons.size(); ++p) {
        for (int i = 0; i < CMOPerson::ImageCount; ++i) {
            // GetPersonImage returns the general image type, and the bitmap that DrawImage needs
            // is reached through the GDI+ class.
            auto* image = dynamic_cast<CGdiplusPersonImage*>(persons[p]->GetPersonImage(i));
            ASSERT_NE(image, nullptr);
            g->DrawImage(image->GetBitmap(), 420 + i * 52, 200 + static_cast<INT>(p) * 40, 48, 32);
        }
    }

    const std::string path = ScreenshotPathKeptOnFailure("control_drawing", "panel.png");
    // The checks that follow read the saved file and not the canvas, so they cover the saving too.
    // If SavePng gives up early, the test stops at png.Ok().
    SavePng(canvas.Image(), path);
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    EXPECT_EQ(png.Width(), 640);
    // The shadowed text's white ink lies on the blue panel.
    EXPECT_GT(png.Count(RECT{20, 205, 235, 255}, [](COLORREF c) { return c == RGB(255, 255, 255); }), 50);
}

// Markers at every quarter pixel and between, placed as one fill of their
// path places them: the same pixels inside, none outside the ellipses and
// the clip, edges within the shading a quarter pixel makes.
TEST(ControlDrawingTest, FillEllipsesDrawsEachEllipseWhereOneFillOfTheirPathDoes)
{
    constexpr int kW = 160, kH = 60;
    std::vector<RectF> rects;
    for (int i = 0; i < 24; ++i)
        rects.emplace_back(4.0f + 6.3f * static_cast<float>(i), 6.0f + 1.7f * static_cast<float>(i % 9), 5.5f, 5.5f);
    // Two overlapping, and one across the clip's edge.
    rects.emplace_back(60.2f, 40.1f, 5.5f, 5.5f);
    // Begins at 62.9, before the previous ellipse ends at 65.7, so the two share some pixels.
    rects.emplace_back(62.9f, 41.6f, 5.5f, 5.5f);
    rects.emplace_back(147.4f, 40.0f, 5.5f, 5.5f);
    // Fractional on purpose: the clip ends at x 150.2 and y 53.8, so its border cuts through
    // pixels.
    const RectF clip(2.3f, 3.6f, 147.9f, 50.2f);
    const SolidBrush blue{Color(0xFF2F6FB2)};
    const LinearGradientBrush shaded(RectF(0, 0, kW, kH), Color(0xFF2F6FB2), Color(0xFFD9822B),
                                     LinearGradientModeHorizontal);
    for (const Brush* pBrush : {static_cast<const Brush*>(&blue), static_cast<const Brush*>(&shaded)}) {
        SCOPED_TRACE(pBrush == &blue ? "solid" : "gradient");
        Bitmap drawn(kW, kH, PixelFormat32bppPARGB);
        Bitmap expected(kW, kH, PixelFormat32bppPARGB);
        for (Bitmap* pBitmap : {&drawn, &expected}) {
            Graphics g(pBitmap);
            g.Clear(Color(0xFFFFFFFF));
            g.SetSmoothingMode(SmoothingModeAntiAlias);
        }
        {
            Graphics g(&drawn);
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            FillEllipses(&g, pBrush, rects, clip);
        }
        {
            Graphics g(&expected);
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            g.IntersectClip(clip);
            // Winding fill joins overlapping ellipses into one area. The default alternate mode
            // would leave a hole where the two overlap.
            GraphicsPath path(FillModeWinding);
            for (const RectF& r : rects)
                path.AddEllipse(r);
            g.FillPath(pBrush, &path);
        }
        int nWorst = 0;
        int nInked = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                Color a, b;
                drawn.GetPixel(x, y, &a);
                expected.GetPixel(x, y, &b);
                const int d = std::max({std::abs(a.GetR() - b.GetR()), std::abs(a.GetG() - b.GetG()),
                                        std::abs(a.GetB() - b.GetB())});
                nWorst = std::max(nWorst, d);
                nInked += b.GetValue() != kWhite ? 1 : 0;
                // Outside the clip's pixels nothing is drawn.
                if (x < 2 || x > 150 || y < 3 || y > 54) {
                    EXPECT_EQ(a.GetValue(), kWhite) << x << ", " << y;
                }
            }
        }
        // An ellipse of 5.5 x 5.5 covers about 24 pixels. 15 for each of the 27 leaves room for
        // the overlap and the clip, yet fails if the markers are missing.
        EXPECT_GT(nInked, 27 * 15);
        // Moving an edge by a quarter pixel can change its coverage by about a quarter, or 52 of
        // the 208 levels between white and the blue's red channel; 80 leaves some room above that.
        // With the gradient brush the result has to equal the single path fill exactly.
        EXPECT_LE(nWorst, pBrush == &blue ? 80 : 0);
        // Ellipse centres keep the brush's colour.
        for (const RectF& r : rects) {
            // Leaves out the two markers centred at 150.15 and 151.65, where the clip's edge at
            // 150.2 blends or cuts the centre pixel.
            if (r.X + r.Width / 2 > 150.0f)
                continue;
            Color a, b;
            const INT cx = static_cast<INT>(r.X + r.Width / 2), cy = static_cast<INT>(r.Y + r.Height / 2);
            drawn.GetPixel(cx, cy, &a);
            expected.GetPixel(cx, cy, &b);
            EXPECT_EQ(a.GetValue(), b.GetValue()) << cx << ", " << cy;
        }
    }
}

}  // namespace


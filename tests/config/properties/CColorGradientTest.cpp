/*
 * Checks the colour gradient as a list of stops, as archived bytes and as the source of a brush's
 * colours. Gradients come from AddStop or from bytes packed by GradientBytes and passed through
 * Load; Stops then flattens them into a vector, so order and duplicates count in each comparison.
 * The stored form is four 4-byte integers (type, two parameters, stop count) followed by 8 bytes
 * per stop. Colours are kept in COLORREF order while the caches hold ARGB, and ExpectCachesMatch
 * checks that the two agree after loads, edits and copies.
 */
#include "config/properties/CColorGradient.h"

#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/gdi/Gdiplus.h"
#include "tests/support/FrameworkExceptions.h"

#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace {

using Stop = std::pair<float, DWORD>;

constexpr DWORD kRed = 0xFF0000FF;     // COLORREF order, alpha on top
constexpr DWORD kWhite = 0xFFFFFFFF;

// Copies the value's own memory, so the result has the little-endian form of the stored data only
// on a little-endian machine.
void Put(Bytes& out, const void* p, size_t n)
{
    const auto* b = static_cast<const BYTE*>(p);
    out.insert(out.end(), b, b + n);
}

// The count is written as given and not taken from stops, which lets a test announce more stops
// than follow, or a negative number.
Bytes GradientBytes(int type, int p1, int p2, int count, const std::vector<Stop>& stops)
{
    Bytes out;
    for (int v : {type, p1, p2, count})
        Put(out, &v, 4);
    for (const Stop& s : stops) {
        Put(out, &s.first, 4);
        Put(out, &s.second, 4);
    }
    return out;
}

// Pairs compare their floats exactly, so expected positions must be the very values the gradient
// holds.
std::vector<Stop> Stops(const CColorGradient& g)
{
    std::vector<Stop> out;
    for (INT_PTR i = 0; i < g.GetStopCount(); ++i)
        out.emplace_back(g.GetStopPosition(i), g.GetStopColor(i));
    return out;
}

CColorGradient Loaded(const Bytes& bytes)
{
    CColorGradient g;
    Load(bytes, [&](CArchive& ar) { g.Serialize(ar); });
    return g;
}

// The caches follow the stops: ARGB colours (red and blue exchanged) and the positions.
void ExpectCachesMatch(const CColorGradient& g)
{
    // A fatal assertion leaves only this helper, which is enough here: the loop below indexes the
    // caches by the stop count and must not run when the counts differ.
    ASSERT_EQ(g.GetCacheCount(), g.GetStopCount());
    for (INT_PTR i = 0; i < g.GetStopCount(); ++i) {
        const DWORD c = g.GetStopColor(i);
        // For kRed, 0xFF0000FF, the first mask keeps 0xFF000000, the low 0xFF moves up to bits 16
        // to 23 and the zero there moves down, giving 0xFFFF0000.
        const DWORD argb = (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
        EXPECT_EQ(g.GetCachedColors()[i], argb) << i;
        EXPECT_EQ(g.GetCachedPositions()[i], g.GetStopPosition(i)) << i;
    }
}

} // namespace

TEST(CColorGradientTest, NewGradientIsVerticalWithoutStops)
{
    CColorGradient g;
    EXPECT_EQ(g.GetType(), CColorGradient::typeVertical);
    EXPECT_EQ(g.GetParam1(), 0);
    EXPECT_EQ(g.GetParam2(), 0);
    EXPECT_EQ(g.GetStopCount(), 0);
    EXPECT_EQ(g.GetCacheCount(), 0);
    // Without stops the colour pointer is null, so users of the cache have to look at the count
    // first.
    EXPECT_EQ(g.GetCachedColors(), nullptr);
}

TEST(CColorGradientTest, StoresTypeParametersCountAndStops)
{
    CColorGradient g;
    g.SetType(CColorGradient::typeHorizontal);
    g.SetParam1(100);
    g.SetParam2(200);
    g.AddStop(0.0f, kRed);
    g.AddStop(1.0f, kWhite);
    // Type 2, then 0x64 and 0xC8 for 100 and 200, then the count. Each stop is its float position,
    // 00 00 80 3F being 1.0f, followed by the colour with its low (red) byte first.
    const Bytes expected = {0x02, 0, 0, 0, 0x64, 0, 0, 0, 0xC8, 0, 0, 0, 0x02, 0, 0, 0,
                            0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF,
                            0x00, 0x00, 0x80, 0x3F, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(Store([&](CArchive& ar) { g.Serialize(ar); }), expected);
}

TEST(CColorGradientTest, LoadAfterStoreGivesAnEqualGradient)
{
    CColorGradient source;
    source.SetType(CColorGradient::typeRadial);
    source.SetParam1(10000);
    source.SetParam2(1);
    // Both ends are present and 10000 is the highest parameter kept, so the repair on loading has
    // nothing to alter. Two stops share 0.3, and one of them has alpha 0.
    for (const Stop& s : {Stop{0.0f, 0x80112233}, Stop{0.3f, kRed}, Stop{0.3f, 0x00ABCDEF}, Stop{1.0f, kWhite}})
        source.AddStop(s.first, s.second);
    const CColorGradient loaded = Loaded(Store([&](CArchive& ar) { source.Serialize(ar); }));
    EXPECT_EQ(loaded.GetType(), source.GetType());
    EXPECT_EQ(loaded.GetParam1(), 10000);
    EXPECT_EQ(loaded.GetParam2(), 1);
    EXPECT_EQ(Stops(loaded), Stops(source));
    ExpectCachesMatch(loaded);
}

TEST(CColorGradientTest, StopsSharingAPositionKeepTheirStoredOrder)
{
    // Hard edges at 0, 0.4 and 1; AddStop alone would swap the pairs at 0.4 on every load.
    const std::vector<Stop> stops = {{0.0f, 1}, {0.0f, 2}, {0.0f, 3}, {0.4f, 4}, {0.4f, 5}, {1.0f, 6}, {1.0f, 7}};
    const Bytes bytes = GradientBytes(3, 0, 0, static_cast<int>(stops.size()), stops);
    CColorGradient once = Loaded(bytes);
    EXPECT_EQ(Stops(once), stops);
    // One round has to be enough: a load that swapped the pair would put it right again on the
    // second round and hide the error.
    EXPECT_EQ(Store([&](CArchive& ar) { once.Serialize(ar); }), bytes);
}

TEST(CColorGradientTest, LoadingRepairsTypeParametersAndMissingEnds)
{
    // Type 9 is outside 1 to 6 and falls back to vertical. The parameter 20000 is above 10000 and
    // becomes 0 rather than the limit, while 50 is kept. Each missing end is filled with opaque
    // white.
    const CColorGradient g = Loaded(GradientBytes(9, 20000, 50, 1, {{0.5f, kRed}}));
    EXPECT_EQ(g.GetType(), CColorGradient::typeVertical);
    EXPECT_EQ(g.GetParam1(), 0);
    EXPECT_EQ(g.GetParam2(), 50);
    EXPECT_EQ(Stops(g), (std::vector<Stop>{{0.0f, kWhite}, {0.5f, kRed}, {1.0f, kWhite}}));
    ExpectCachesMatch(g);
}

TEST(CColorGradientTest, LoadingSortsAndClampsAndReplacesTheOldStops)
{
    CColorGradient g;
    g.AddStop(0.5f, 0x123456);
    // 1.7 is clamped to 1 and -0.2 to 0, then the stops are sorted, so the colours come out as 2,
    // 3, 1. Clamping has already supplied both ends, hence no white stops appear.
    Load(GradientBytes(2, 0, 0, 3, {{1.7f, 1}, {-0.2f, 2}, {0.4f, 3}}), [&](CArchive& ar) { g.Serialize(ar); });
    EXPECT_EQ(Stops(g), (std::vector<Stop>{{0.0f, 2}, {0.4f, 3}, {1.0f, 1}}));
}

TEST(CColorGradientTest, DataEndingInsideTheGradientKeepsWhatWasReadAndRepairs)
{
    // The blob has 16 + 3 * 8 = 40 bytes. The cut at 30 leaves the header, the first stop and 6 of
    // the second stop's 8 bytes; a stop with half a colour is dropped whole, and the repair adds a
    // white end at 1.
    const Bytes full = GradientBytes(2, 7, 8, 3, {{0.0f, kRed}, {0.5f, 0x00FF00}, {1.0f, 0xFF0000}});
    // Cut inside the second stop: the first one is kept.
    CColorGradient g = Loaded(Bytes(full.begin(), full.begin() + 16 + 8 + 6));
    EXPECT_EQ(g.GetType(), 2);
    EXPECT_EQ(g.GetParam1(), 7);
    EXPECT_EQ(Stops(g), (std::vector<Stop>{{0.0f, kRed}, {1.0f, kWhite}}));

    // Every shorter cut still loads into something drawable.
    for (size_t n = 0; n < full.size(); ++n) {
        CColorGradient cut;
        // Running out of data must not reach the caller as an archive exception, not even at n =
        // 0, where the type itself is missing.
        EXPECT_FALSE(ThrowsFrameworkException<CArchiveException>(
            [&] { Load(Bytes(full.begin(), full.begin() + static_cast<long>(n)), [&](CArchive& ar) { cut.Serialize(ar); }); }))
            << n;
        EXPECT_TRUE(cut.HasStopAt(0.0f)) << n;
        EXPECT_TRUE(cut.HasStopAt(1.0f)) << n;
        EXPECT_GE(cut.GetType(), 1) << n;
        EXPECT_LE(cut.GetType(), 6) << n;
        ExpectCachesMatch(cut);
    }
}

TEST(CColorGradientTest, CountLargerThanTheDataReadsOnlyWhatIsThere)
{
    // The count promises INT_MAX stops but one follows. Reading ends with the data, keeps the stop
    // at 0.25 and lets the repair add the ends.
    const CColorGradient g = Loaded(GradientBytes(1, 0, 0, std::numeric_limits<int>::max(), {{0.25f, kRed}}));
    EXPECT_EQ(Stops(g), (std::vector<Stop>{{0.0f, kWhite}, {0.25f, kRed}, {1.0f, kWhite}}));
    // A negative count reads no stop at all, although one is there, so just the two repaired ends
    // remain.
    const CColorGradient negative = Loaded(GradientBytes(1, 0, 0, -5, {{0.25f, kRed}}));
    EXPECT_EQ(Stops(negative), (std::vector<Stop>{{0.0f, kWhite}, {1.0f, kWhite}}));
}

TEST(CColorGradientTest, OwnerBlobStaysInStepAfterTheGradient)
{
    CColorGradient source;
    source.AddStop(0.0f, kWhite);
    source.AddStop(0.5f, kRed);
    source.AddStop(1.0f, kWhite);
    // The integer directly behind the gradient shows whether loading consumed exactly the 16 + 3 *
    // 8 bytes that were stored; one byte more or less would garble the 42.
    const Bytes bytes = Store([&](CArchive& ar) {
        source.Serialize(ar);
        ar << 42;
    });
    CColorGradient g;
    int after = 0;
    Load(bytes, [&](CArchive& ar) {
        g.Serialize(ar);
        ar >> after;
    });
    EXPECT_EQ(after, 42);
    EXPECT_EQ(Stops(g), Stops(source));
}

TEST(CColorGradientTest, AddStopPlacesByPosition)
{
    CColorGradient g;
    // AddStop returns the index the stop received. 1.7 is clamped to 1, and -3 below to 0, which
    // pushes the first stop to index 1.
    EXPECT_EQ(g.AddStop(1.7f, 1), 0);
    EXPECT_EQ(g.GetStopPosition(0), 1.0f);
    EXPECT_EQ(g.AddStop(-3.0f, 2), 0);
    EXPECT_EQ(g.GetStopPosition(0), 0.0f);
    // A second stop at 0 goes behind the first one.
    EXPECT_EQ(g.AddStop(0.0f, 3), 1);
    // Elsewhere a stop goes before the first stop at or after it.
    EXPECT_EQ(g.AddStop(0.5f, 4), 2);
    // The colours now stand as 2, 3, 4, 1; the new stop takes index 2, ahead of colour 4 at the
    // same position.
    EXPECT_EQ(g.AddStop(0.5f, 5), 2);
    EXPECT_EQ(g.AddStop(1.0f, 6), 4);
    // NaN cannot be ordered, so it is taken as 0 and goes behind the first stop there, to index 1.
    EXPECT_EQ(g.AddStop(std::nanf(""), 7), 1);
    EXPECT_EQ(Stops(g), (std::vector<Stop>{{0.0f, 2}, {0.0f, 7}, {0.0f, 3}, {0.5f, 5}, {0.5f, 4}, {1.0f, 6}, {1.0f, 1}}));
    ExpectCachesMatch(g);
}

TEST(CColorGradientTest, LookupsByExactPosition)
{
    CColorGradient g;
    g.AddStop(0.25f, kRed);
    g.AddStop(0.5f, 0x80112233);
    EXPECT_TRUE(g.HasStopAt(0.25f));
    EXPECT_FALSE(g.HasStopAt(0.250001f));
    // The alpha byte is cleared, so 0x80112233 gives 0x112233 and -1 stays free to mean that no
    // stop has this exact position. Nothing is interpolated.
    EXPECT_EQ(g.GetColorAt(0.25f), 0x0000FF);
    EXPECT_EQ(g.GetColorAt(0.5f), 0x112233);
    EXPECT_EQ(g.GetColorAt(0.75f), -1);
}

TEST(CColorGradientTest, SetStopColorChecksTheIndexAndRebuildsTheCache)
{
    CColorGradient g;
    g.AddStop(0.0f, kWhite);
    g.AddStop(1.0f, kWhite);
    EXPECT_TRUE(g.SetStopColor(1, 0x44332211));
    // 0x44332211 holds blue 0x33, green 0x22 and red 0x11 below its alpha, which reads 0x44112233
    // as ARGB.
    EXPECT_EQ(g.GetCachedColors()[1], 0x44112233u);
    // With two stops the index 2 is already out of range; a rejected call leaves the stops
    // unchanged.
    EXPECT_TRUE(ThrowsInvalidArg([&] { g.SetStopColor(2, 0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { g.SetStopColor(-1, 0); }));
    EXPECT_EQ(g.GetStopColor(0), kWhite);
}

TEST(CColorGradientTest, RemoveAllKeepsTypeAndParameters)
{
    CColorGradient g;
    g.SetType(5);
    g.SetParam1(3);
    g.AddStop(0.5f, kRed);
    g.RemoveAll();
    EXPECT_EQ(g.GetStopCount(), 0);
    EXPECT_EQ(g.GetCacheCount(), 0);
    EXPECT_EQ(g.GetType(), 5);
    EXPECT_EQ(g.GetParam1(), 3);
}

TEST(CColorGradientTest, SwapDirectionExchangesTheLinearPairs)
{
    // Types 2 and 3 trade places, as do 4 and 5. Types 1 and 6 map to themselves, and 0 and 9 pass
    // through because SwapDirection does not repair.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 3}, {3, 2}, {4, 5}, {5, 4}, {6, 6}, {0, 0}, {9, 9}};
    for (auto [from, to] : cases) {
        CColorGradient g;
        g.SetType(from);
        g.SwapDirection();
        EXPECT_EQ(g.GetType(), to) << from;
    }
}

TEST(CColorGradientTest, SetReversedMirrorsTheInnerStopsAndPinsTheEnds)
{
    CColorGradient source;
    source.AddStop(0.0f, 1);
    source.AddStop(0.25f, 2);
    source.AddStop(1.0f, 3);
    source.SetType(2);
    CColorGradient g;
    g.SetType(4);
    g.AddStop(0.1f, 9);
    // A position p becomes 1 - p, so colour 2 moves from 0.25 to 0.75. The target keeps its own
    // type 4 but loses its old stop at 0.1.
    g.SetReversed(source);
    EXPECT_EQ(Stops(g), (std::vector<Stop>{{0.0f, 3}, {0.75f, 2}, {1.0f, 1}}));
    EXPECT_EQ(g.GetType(), 4);
    ExpectCachesMatch(g);

    // The source's own ends are not used.
    CColorGradient inner;
    inner.AddStop(0.2f, 1);
    inner.AddStop(0.5f, 2);
    inner.AddStop(0.9f, 3);
    // The outer stops are pinned rather than mirrored: 0.9 lands on 0 instead of 0.1, and 0.2 on 1
    // instead of 0.8.
    g.SetReversed(inner);
    EXPECT_EQ(Stops(g), (std::vector<Stop>{{0.0f, 3}, {0.5f, 2}, {1.0f, 1}}));

    // Reversing itself, a lone stop and no stops.
    g.SetReversed(g);
    // Source and target are one object here, so the stops must be read before the old list is
    // cleared.
    EXPECT_EQ(Stops(g), (std::vector<Stop>{{0.0f, 1}, {0.5f, 2}, {1.0f, 3}}));
    CColorGradient lone;
    // A single stop is mirrored without being pinned, and no ends are added: 0.25 becomes 0.75.
    lone.AddStop(0.25f, 5);
    g.SetReversed(lone);
    EXPECT_EQ(Stops(g), (std::vector<Stop>{{0.75f, 5}}));
    g.SetReversed(CColorGradient());
    EXPECT_EQ(g.GetStopCount(), 0);
    EXPECT_EQ(g.GetCacheCount(), 0);
}

TEST(CColorGradientTest, RepairBounds)
{
    struct Case {
        int type, param, wantType, wantParam;
    };
    // Types 1 to 6 and parameters 0 to 10000 are kept, both limits included. Any other type
    // becomes 3 and any other parameter 0, so 10001 does not turn into 10000.
    const Case cases[] = {{0, -1, 3, 0}, {1, 0, 1, 0}, {6, 10000, 6, 10000}, {7, 10001, 3, 0}, {-4, 5000, 3, 5000}};
    for (const Case& c : cases) {
        CColorGradient g;
        g.SetType(c.type);
        g.SetParam1(c.param);
        g.SetParam2(c.param);
        g.AddStop(0.0f, kRed);
        g.Repair();
        EXPECT_EQ(g.GetType(), c.wantType) << c.type;
        EXPECT_EQ(g.GetParam1(), c.wantParam) << c.param;
        EXPECT_EQ(g.GetParam2(), c.wantParam) << c.param;
        // The existing stop at 0 stays; only the end at 1 is added.
        EXPECT_EQ(Stops(g), (std::vector<Stop>{{0.0f, kRed}, {1.0f, kWhite}}));
    }
}

TEST(CColorGradientTest, CopyTakesEverythingAndRebuildsTheCaches)
{
    CColorGradient source;
    source.SetType(6);
    source.SetParam1(11);
    source.SetParam2(22);
    source.AddStop(0.0f, kRed);
    source.AddStop(0.6f, 0x80112233);
    CColorGradient g;
    g.AddStop(0.3f, 1);
    g.Copy(source);
    EXPECT_EQ(g.GetType(), 6);
    EXPECT_EQ(g.GetParam1(), 11);
    EXPECT_EQ(g.GetParam2(), 22);
    EXPECT_EQ(Stops(g), Stops(source));
    ExpectCachesMatch(g);

    // Copying onto itself must not empty the stop list before it has been read.
    g.Copy(g);
    EXPECT_EQ(Stops(g), Stops(source));
    const CColorGradient copied(source);
    EXPECT_EQ(Stops(copied), Stops(source));
    ExpectCachesMatch(copied);
}

namespace {

// What a fill does with the gradient: the ARGB cache as the brush's colours.
DWORD SampleCacheFill(const CColorGradient& g, int x)
{
    Gdiplus::Bitmap bitmap(20, 4, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&bitmap);
    std::vector<Gdiplus::Color> colors;
    for (INT_PTR i = 0; i < g.GetCacheCount(); ++i)
        colors.emplace_back(static_cast<Gdiplus::ARGB>(g.GetCachedColors()[i]));
    Gdiplus::LinearGradientBrush brush(Gdiplus::RectF(0, 0, 20, 4), colors.front(), colors.back(),
                                       Gdiplus::LinearGradientModeHorizontal);
    // The interpolation colours replace the two end colours that the brush constructor asks for.
    brush.SetInterpolationColors(colors.data(), g.GetCachedPositions(), static_cast<INT>(g.GetCacheCount()));
    graphics.FillRectangle(&brush, 0, 0, 20, 4);
    Gdiplus::Color pixel;
    bitmap.GetPixel(x, 2, &pixel);
    return pixel.GetValue();
}

} // namespace

TEST(CColorGradientTest, ArgbStopsAreStoredAsColorrefAndFillInTheirOwnColour)
{
    struct Case {
        const char* name;
        DWORD argb;
        DWORD colorref;
    };
    // Green reads the same in both orders, so the other rows are what expose a missing swap.
    // Orange 0x80FF8000 exchanges red 0xFF with blue 0x00 and becomes 0x800080FF.
    const Case cases[] = {
        {"red", 0xFFFF0000, 0xFF0000FF},
        {"blue", 0xFF0000FF, 0xFFFF0000},
        {"green", 0xFF00FF00, 0xFF00FF00},
        {"orange, half transparent", 0x80FF8000, 0x800080FF},
    };
    for (const Case& c : cases) {
        CColorGradient fromArgb;
        fromArgb.AddStopArgb(0.0f, c.argb);
        fromArgb.AddStopArgb(1.0f, c.argb);
        CColorGradient fromColorref;
        fromColorref.AddStop(0.0f, c.colorref);
        fromColorref.AddStop(1.0f, c.colorref);
        EXPECT_EQ(Stops(fromArgb), Stops(fromColorref)) << c.name;
        EXPECT_EQ(fromArgb.GetStopColor(0), c.colorref) << c.name;
        EXPECT_EQ(fromArgb.GetCachedColors()[0], c.argb) << c.name;
        ExpectCachesMatch(fromArgb);
        EXPECT_EQ(fromArgb.GetColorAt(0.0f), static_cast<LONG>(c.colorref & 0xFFFFFF)) << c.name;
        // Both sample the colour on an image surface.
        if ((c.argb >> 24) == 0xFF) {
            // Both ends carry the same colour, so the pixel has nothing to blend and must equal
            // the stop exactly; this is asked of opaque colours alone.
            EXPECT_EQ(SampleCacheFill(fromArgb, 10), c.argb) << c.name;
            EXPECT_EQ(SampleCacheFill(fromColorref, 10), c.argb) << c.name;
        }
    }
    // Positions are clamped and placed as AddStop places them.
    CColorGradient g;
    // 1.5 goes to 1 and -1 to 0, so the stop added second comes first, and each ARGB value is
    // stored with red and blue exchanged.
    g.AddStopArgb(1.5f, 0xFF0000FF);
    g.AddStopArgb(-1.0f, 0xFFFF0000);
    EXPECT_EQ(Stops(g), (std::vector<Stop>{{0.0f, kRed}, {1.0f, 0xFFFF0000}}));
}

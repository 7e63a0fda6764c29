#include "controls/base/CGroundClear.h"

#include "platform/gdi/Gdiplus.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Gdiplus;

namespace {

bool Inside(const std::vector<Rect>& rects, INT x, INT y)
{
    for (const Rect& r : rects) {
        if (r.Contains(x, y))
            return true;
    }
    return false;
}

struct UncoveredCase {
    const char* what;
    std::vector<Rect> covered;
    size_t nMaxRects;   // what a good cut needs at most
};

class GroundClearUncoveredTest : public ::testing::TestWithParam<UncoveredCase> {};

// Every pixel of the bounds lies in exactly one of the cleared and the
// covered rectangles, and nothing is cleared outside the bounds.
TEST_P(GroundClearUncoveredTest, TheClearedAndTheCoveredTileTheBounds)
{
    const UncoveredCase& c = GetParam();
    const Rect bounds(10, 20, 60, 40);
    const std::vector<Rect> cleared = CGroundClear::Uncovered(bounds, c.covered);
    EXPECT_LE(cleared.size(), c.nMaxRects) << c.what;
    for (const Rect& r : cleared) {
        EXPECT_FALSE(r.IsEmptyArea()) << c.what;
        EXPECT_TRUE(bounds.Contains(r)) << c.what;
    }
    for (INT y = 0; y < 80; ++y) {
        for (INT x = 0; x < 90; ++x) {
            int nCleared = 0;
            for (const Rect& r : cleared)
                nCleared += r.Contains(x, y) ? 1 : 0;
            const bool bCovered = Inside(c.covered, x, y);
            const int nExpected = bounds.Contains(x, y) && !bCovered ? 1 : 0;
            ASSERT_EQ(nCleared, nExpected) << c.what << " at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Covers, GroundClearUncoveredTest,
    ::testing::Values(UncoveredCase{"nothing covered", {}, 1},
                      UncoveredCase{"all covered", {Rect(0, 0, 100, 100)}, 0},
                      UncoveredCase{"outside the bounds", {Rect(0, 0, 10, 100), Rect(70, 60, 5, 5)}, 1},
                      UncoveredCase{"one in the middle", {Rect(30, 30, 20, 10)}, 4},
                      UncoveredCase{"across an edge", {Rect(0, 30, 40, 10)}, 3},
                      UncoveredCase{"overlapping", {Rect(20, 25, 20, 20), Rect(30, 35, 20, 20), Rect(30, 35, 5, 5)}, 8},
                      UncoveredCase{"touching side by side", {Rect(20, 30, 10, 20), Rect(30, 30, 10, 20)}, 4},
                      UncoveredCase{"a grid of cells",
                                    {Rect(12, 22, 10, 10), Rect(26, 22, 10, 10), Rect(12, 36, 10, 10),
                                     Rect(26, 36, 10, 10)},
                                    12}));

// The bitmap, laid with a colour no clear writes, gets the clear where the
// graphics' clip (two rectangles, as an update region may be) lets it and
// no covered rectangle lies.
TEST(GroundClearTest, ClearsUnderTheClipAndNotOnTheCovered)
{
    const Color ground(0xFF3C4650);
    const std::vector<Rect> update{Rect(5, 8, 50, 12), Rect(20, 20, 40, 25)};
    CGroundClear clear;
    clear.Cover(Rect(10, 10, 20, 20));
    clear.Cover(Rect(25, 0, 40, 15));
    clear.Cover(Rect(0, 0, 0, 40));   // empty: ignored
    ASSERT_EQ(clear.GetCovered().size(), 2u);

    Bitmap bitmap(70, 50, PixelFormat32bppARGB);
    Graphics g(&bitmap);
    g.Clear(Color(0xFFFF00FF));
    Region region(update[0]);
    region.Union(update[1]);
    g.SetClip(&region);
    // The host's transform does not move the device pixels cleared.
    g.TranslateTransform(7.0f, 3.0f);
    clear.Clear(&g, ground);
    Region clip;
    g.GetClip(&clip);
    EXPECT_TRUE(clip.IsVisible(Rect(-2, 5, 50, 12), &g)) << "the clip is given back";
    EXPECT_FALSE(clip.IsVisible(Rect(-3, 5, 1, 1), &g));

    for (INT y = 0; y < 50; ++y) {
        for (INT x = 0; x < 70; ++x) {
            Color c;
            bitmap.GetPixel(x, y, &c);
            const bool bCleared = Inside(update, x, y) && !Inside(clear.GetCovered(), x, y);
            ASSERT_EQ(c.GetValue(), bCleared ? ground.GetValue() : 0xFFFF00FFu) << x << "," << y;
        }
    }
}

// A page scale would lay the controls' pictures off the device pixels:
// then the whole clip is cleared, as without covers.
TEST(GroundClearTest, ClearsAllOfItWhereThePageIsScaled)
{
    CGroundClear clear;
    clear.Cover(Rect(10, 10, 20, 20));
    Bitmap bitmap(40, 40, PixelFormat32bppARGB);
    Graphics g(&bitmap);
    g.Clear(Color(0xFFFF00FF));
    g.SetPageUnit(UnitPixel);
    g.SetPageScale(2.0f);
    clear.Clear(&g, Color(0xFF102030));
    Color c;
    bitmap.GetPixel(20, 20, &c);
    EXPECT_EQ(c.GetValue(), 0xFF102030u);
}

}  // namespace

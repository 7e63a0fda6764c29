/*
 * Checks the arithmetic of CRect, CPoint and CSize against literal coordinates, together with the
 * plain RECT functions. Set operations run from a table, the rest as short sequences in which a
 * later step may build on an earlier one. Rectangles are half-open throughout: left and top belong
 * to them, right and bottom do not.
 */
#include "platform/gdi/CRect.h"

#include <gtest/gtest.h>

namespace {

::testing::AssertionResult SameRect(const RECT& actual, const RECT& expected)
{
    // Compares through EqualRect so that a failure can print both rectangles in full.
    if (EqualRect(&actual, &expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.left << "," << actual.top << "," << actual.right << "," << actual.bottom
           << ") instead of (" << expected.left << "," << expected.top << "," << expected.right << ","
           << expected.bottom << ")";
}

// Two operands with the expected result of each set operation; what names the case in failure
// messages.
struct SetCase {
    const char* what;
    RECT a;
    RECT b;
    BOOL intersects;
    RECT intersection;
    RECT unionRect;
    RECT difference;   // a minus b
};

// A difference is a single rectangle, so b is cut away only where it spans a full side of a. With
// b at 6..12 over a at 0..10, 0..6 remains; an overlap at a corner or in the middle leaves a
// whole.
const SetCase kSetCases[] = {
    {"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, {0, 0, 15, 15}, {0, 0, 10, 10}},
    {"edges touch only", {0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}, {0, 0, 10, 10}},
    {"disjoint", {0, 0, 5, 5}, {20, 20, 30, 30}, FALSE, {0, 0, 0, 0}, {0, 0, 30, 30}, {0, 0, 5, 5}},
    {"b covers the right part", {0, 0, 10, 10}, {6, -2, 12, 12}, TRUE, {6, 0, 10, 10}, {0, -2, 12, 12}, {0, 0, 6, 10}},
    {"b covers the top part", {0, 0, 10, 10}, {-1, -1, 11, 4}, TRUE, {0, 0, 10, 4}, {-1, -1, 11, 10}, {0, 4, 10, 10}},
    {"b inside a", {0, 0, 10, 10}, {2, 2, 4, 4}, TRUE, {2, 2, 4, 4}, {0, 0, 10, 10}, {0, 0, 10, 10}},
    {"b covers a", {2, 2, 4, 4}, {0, 0, 10, 10}, TRUE, {2, 2, 4, 4}, {0, 0, 10, 10}, {0, 0, 0, 0}},
    // An empty operand takes no part in a union, wherever it lies.
    {"a empty", {50, 50, 50, 60}, {0, 0, 10, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 10, 10}, {0, 0, 0, 0}},
};

// Runs each case through the member functions and through the operators, which must agree.
TEST(CRectTest, IntersectUnionAndSubtractFollowWin32)
{
    for (const SetCase& c : kSetCases) {
        SCOPED_TRACE(c.what);
        CRect r;
        EXPECT_EQ(r.IntersectRect(&c.a, &c.b), c.intersects);
        EXPECT_TRUE(SameRect(r, c.intersection));
        EXPECT_TRUE(SameRect(CRect(c.a) & c.b, c.intersection));
        r.UnionRect(&c.a, &c.b);
        EXPECT_TRUE(SameRect(r, c.unionRect));
        EXPECT_TRUE(SameRect(CRect(c.a) | c.b, c.unionRect));
        RECT d;
        // SubtractRect returns nonzero exactly when something is left, so the expected result is
        // derived from the difference column.
        EXPECT_EQ(SubtractRect(&d, &c.a, &c.b), !IsRectEmpty(&c.difference));
        EXPECT_TRUE(SameRect(d, c.difference));
    }
}

// The last point inside is one less than right and bottom: (29, 39) for a rectangle ending at (30,
// 40).
TEST(CRectTest, HalfOpenContainmentAndEmptiness)
{
    const CRect r(10, 20, 30, 40);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_TRUE(r.PtInRect(CPoint(29, 39)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 39)));
    EXPECT_FALSE(r.PtInRect(CPoint(29, 40)));
    EXPECT_FALSE(r.IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect(9, 5, 5, 9).IsRectEmpty());   // inverted counts as empty
    // Null means that all four fields are zero, which is stricter than empty.
    EXPECT_FALSE(CRect(5, 5, 5, 9).IsRectNull());
    EXPECT_TRUE(CRect().IsRectNull());
}

TEST(CRectTest, OffsetInflateAndMoveKeepTheRightSizes)
{
    CRect r(10, 20, 30, 60);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));

    EXPECT_TRUE(SameRect(r + CPoint(1, 2), {11, 22, 31, 62}));
    EXPECT_TRUE(SameRect(r - CSize(1, 2), {9, 18, 29, 58}));
    const RECT margins{1, 2, 3, 4};
    EXPECT_TRUE(SameRect(r + &margins, {9, 18, 33, 64}));    // inflate by each side
    EXPECT_TRUE(SameRect(r - &margins, {11, 22, 27, 56}));   // deflate by each side

    // Works on a copy, so that r can serve as the reference after inflating and deflating by the
    // same amounts.
    CRect m = r;
    m.InflateRect(2, 3);
    EXPECT_TRUE(SameRect(m, {8, 17, 32, 63}));
    m.DeflateRect(2, 3);
    EXPECT_TRUE(m == r);

    // Moves the top-left corner and keeps the size of 20 x 40, hence right = -5 + 20 = 15 and
    // bottom = 100 + 40 = 140.
    m.MoveToXY(-5, 100);
    EXPECT_TRUE(SameRect(m, {-5, 100, 15, 140}));

    // Both axes are inverted, so left swaps with right and top with bottom.
    CRect n(30, 40, 10, 20);
    n.NormalizeRect();
    EXPECT_TRUE(SameRect(n, {10, 20, 30, 40}));
}

TEST(CRectTest, CornersAreTheRectanglesOwnFields)
{
    CRect r(1, 2, 3, 4);
    // TopLeft and BottomRight return references into the rectangle, so assigning through them
    // changes r itself.
    r.TopLeft() = CPoint(-1, -2);
    r.BottomRight() += CSize(10, 10);
    EXPECT_TRUE(SameRect(r, {-1, -2, 13, 14}));
    EXPECT_EQ(r.Size(), CSize(14, 16));
    EXPECT_TRUE(SameRect(CRect(CPoint(5, 6), CSize(2, 3)), {5, 6, 7, 9}));
}

TEST(CRectTest, PointsAndSizes)
{
    // Mouse positions arrive packed, with signed 16-bit halves.
    const CPoint packed(static_cast<LPARAM>(MAKELONG(-3, 700)));
    // The low half holds 0xFFFD and must be sign-extended; read as unsigned it would give 65533
    // instead of -3.
    EXPECT_EQ(packed, CPoint(-3, 700));

    CPoint p(10, 20);
    p += CSize(1, 2);
    p -= CPoint(5, 5);
    EXPECT_EQ(p, CPoint(6, 17));
    // The difference of two points is a size, whereas a size plus a point, checked below, is a
    // point.
    EXPECT_EQ(CPoint(10, 20) - CPoint(4, 5), CSize(6, 15));
    EXPECT_EQ(-p, CPoint(-6, -17));
    EXPECT_EQ(CSize(3, 4) + CSize(1, 1), CSize(4, 5));
    EXPECT_EQ(CSize(3, 4) + CPoint(1, 1), CPoint(4, 5));
    const RECT base{0, 0, 2, 2};
    EXPECT_TRUE(SameRect(CPoint(5, 5) + &base, {5, 5, 7, 7}));
    EXPECT_TRUE(CPoint(1, 2) != CPoint(1, 3));
}

}  // namespace

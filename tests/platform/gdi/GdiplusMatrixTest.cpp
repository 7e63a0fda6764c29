/*
 * Checks Matrix mainly by mapping points whose images can be worked out by hand, covering
 * composition order, inversion, the rectangle-to-parallelogram constructor and agreement with the
 * cairo matrix. Points go through Apply and are compared by ExpectPoint within 1e-4, because REAL
 * is single precision. EXPECT_EQ is kept for values that must come out exact. Reading
 * GetLastStatus also resets it, so the order of status checks matters.
 */
#include "platform/gdi/GdiplusDetail.h"
#include "platform/gdi/GdiplusMatrix.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

PointF Apply(const Matrix& m, PointF p)
{
    // TransformPoints writes in place; p is a by-value copy, so the caller's point is kept.
    m.TransformPoints(&p, 1);
    return p;
}

void ExpectPoint(PointF actual, REAL x, REAL y)
{
    EXPECT_NEAR(actual.X, x, 1e-4);
    EXPECT_NEAR(actual.Y, y, 1e-4);
}

}  // namespace

TEST(GdiplusMatrix, PrependRunsNewOperationFirstAppendLast)
{
    // (1,0) rotated 90 degrees clockwise on screen is (0,1).
    Matrix prepend;
    prepend.Translate(10, 0);
    prepend.Rotate(90);
    ExpectPoint(Apply(prepend, PointF(1, 0)), 10, 1);

    Matrix append;
    append.Translate(10, 0);
    // Appended, the turn acts on the translated point: (1,0) becomes (11,0), then (0,11).
    append.Rotate(90, MatrixOrderAppend);
    ExpectPoint(Apply(append, PointF(1, 0)), 0, 11);

    Matrix scaled;
    scaled.Translate(5, 5);
    // Prepended, the scale acts first: (1,1) becomes (2,3), then (7,8). Appended below, it acts on
    // (6,6) and gives (12,18).
    scaled.Scale(2, 3);
    ExpectPoint(Apply(scaled, PointF(1, 1)), 7, 8);
    scaled.Reset();
    scaled.Translate(5, 5);
    scaled.Scale(2, 3, MatrixOrderAppend);
    ExpectPoint(Apply(scaled, PointF(1, 1)), 12, 18);

    Matrix a(1, 0, 0, 1, 3, 0);
    Matrix b(2, 0, 0, 2, 0, 0);
    Matrix ab(a);
    ab.Multiply(&b);   // b first, then a
    ExpectPoint(Apply(ab, PointF(1, 0)), 5, 0);
    ab = a;
    ab.Multiply(&b, MatrixOrderAppend);
    ExpectPoint(Apply(ab, PointF(1, 0)), 8, 0);
}

TEST(GdiplusMatrix, RotateAtShearAndElements)
{
    Matrix m;
    m.RotateAt(90, PointF(10, 10));
    ExpectPoint(Apply(m, PointF(10, 10)), 10, 10);
    ExpectPoint(Apply(m, PointF(20, 10)), 10, 20);

    Matrix shear;
    // x' = x + 2y, so (1,3) goes to 1 + 6 = 7.
    shear.Shear(2, 0);
    ExpectPoint(Apply(shear, PointF(1, 3)), 7, 3);

    Matrix e(1, 2, 3, 4, 5, 6);
    REAL el[6];
    ASSERT_EQ(e.GetElements(el), Ok);
    const REAL expected[6] = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(el[i], expected[i]);
    EXPECT_EQ(e.OffsetX(), 5);
    EXPECT_EQ(e.OffsetY(), 6);
    // x' = m11 x + m21 y + dx
    ExpectPoint(Apply(e, PointF(1, 1)), 9, 12);

    // Four quarter turns land exactly on identity.
    Matrix turns;
    for (int i = 0; i < 4; ++i)
        turns.Rotate(90);
    EXPECT_TRUE(turns.IsIdentity());
    REAL t[6];
    turns.GetElements(t);
    // No tolerance here: a sine or cosine rounded off zero would show up in these two elements.
    EXPECT_EQ(t[1], 0);
    EXPECT_EQ(t[2], 0);
}

TEST(GdiplusMatrix, InvertRoundTripsAndSingularFails)
{
    Matrix m;
    m.Translate(7, -3);
    m.Rotate(30);
    m.Scale(2, 0.5f);
    Matrix inv(m);
    ASSERT_TRUE(inv.IsInvertible());
    ASSERT_EQ(inv.Invert(), Ok);
    ExpectPoint(Apply(inv, Apply(m, PointF(4, 9))), 4, 9);
    Matrix product(m);
    product.Multiply(&inv);
    EXPECT_TRUE(product.IsIdentity());

    // The determinant is 1 * 4 - 2 * 2 = 0. Invert has to fail and leave the elements as they
    // were.
    Matrix singular(1, 2, 2, 4, 0, 0);
    EXPECT_FALSE(singular.IsInvertible());
    EXPECT_EQ(singular.Invert(), InvalidParameter);
    EXPECT_EQ(singular.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(singular.GetLastStatus(), Ok);
    Matrix unchanged(1, 2, 2, 4, 0, 0);
    EXPECT_TRUE(singular.Equals(&unchanged));
    EXPECT_FALSE(singular.Equals(&m));
}

TEST(GdiplusMatrix, RectangleToParallelogram)
{
    const PointF dst[3] = {PointF(100, 50), PointF(100, 90), PointF(40, 50)};
    // The three points are the images of the top left, top right and bottom left corners. The
    // fourth follows: (100,90) + (40,50) - (100,50) = (40,90).
    Matrix m(RectF(10, 20, 40, 60), dst);
    EXPECT_EQ(m.GetLastStatus(), Ok);
    ExpectPoint(Apply(m, PointF(10, 20)), 100, 50);
    ExpectPoint(Apply(m, PointF(50, 20)), 100, 90);
    ExpectPoint(Apply(m, PointF(10, 80)), 40, 50);
    ExpectPoint(Apply(m, PointF(50, 80)), 40, 90);

    Matrix bad(RectF(0, 0, 0, 10), dst);
    EXPECT_EQ(bad.GetLastStatus(), InvalidParameter);
}

TEST(GdiplusMatrix, VectorsIgnoreTranslationAndIntegerPointsRound)
{
    Matrix m(0.5f, 0, 0, 0.5f, 100, 100);
    PointF v(3, 5);
    m.TransformVectors(&v);
    ExpectPoint(v, 1.5f, 2.5f);

    Point pts[2] = {Point(3, 5), Point(-3, 1)};
    // Ties go up, also where rounding to even would go down: 98.5 gives 99, not 98, and 100.5
    // gives 101, not 100.
    m.TransformPoints(pts, 2);
    EXPECT_EQ(pts[0].X, 102);   // 101.5 rounds up
    EXPECT_EQ(pts[0].Y, 103);
    EXPECT_EQ(pts[1].X, 99);    // 98.5
    EXPECT_EQ(pts[1].Y, 101);   // 100.5

    EXPECT_EQ(m.TransformPoints(static_cast<PointF*>(nullptr), 1), InvalidParameter);
}

TEST(GdiplusMatrix, CairoMatrixMapsAsTransformPoints)
{
    Matrix m;
    m.Translate(3, 4);
    m.Rotate(37);
    // Turn and shear together make the off-diagonal elements differ, so swapping them in the
    // conversion would move the point.
    m.Shear(0.25f, 0);
    const cairo_matrix_t cm = detail::ToCairo(m);
    double x = 11, y = -6;
    cairo_matrix_transform_point(&cm, &x, &y);
    const PointF p = Apply(m, PointF(11, -6));
    EXPECT_NEAR(x, p.X, 1e-4);
    EXPECT_NEAR(y, p.Y, 1e-4);
}

/*
 * Does the arithmetic of a 2D affine matrix kept as six doubles and applies it to point arrays in
 * place. Translate, Scale, Rotate, RotateAt and Shear each build a small matrix on the stack and,
 * like Multiply, hand it to MultiplyBy, where the order decides which side of Product it goes on.
 * Bad arguments are returned as a status and also kept in m_lastStatus, where a later success does
 * not erase them; GetLastStatus reads and clears it. Values narrow to REAL or round to INT only
 * when they leave the matrix.
 */
#include "platform/gdi/GdiplusMatrix.h"

#include "platform/gdi/GdiplusDetail.h"

#include <cmath>
#include <numbers>

namespace Gdiplus {

namespace {

// Exact values at multiples of 90 degrees, so quarter turns keep integer
// coordinates integer.
void SinCos(double degrees, double* s, double* c)
{
    double turns = std::fmod(degrees, 360.0);
    if (turns < 0)
        turns += 360.0;
    // The comparisons are exact, so only true quarter turns branch off here. -90 has been lifted
    // to 270 by now and gives s = -1, c = 0, where std::cos would leave a tiny residue instead of
    // 0.
    if (turns == 0) { *s = 0; *c = 1; return; }
    if (turns == 90) { *s = 1; *c = 0; return; }
    if (turns == 180) { *s = 0; *c = -1; return; }
    if (turns == 270) { *s = -1; *c = 0; return; }
    const double r = degrees * std::numbers::pi / 180.0;
    *s = std::sin(r);
    *c = std::cos(r);
}

// a * b for row-vector matrices (a applied first).
void Product(const double* a, const double* b, double* out)
{
    // The result is collected in r first because out may be a or b: MultiplyBy passes m_m as both
    // an input and the output.
    double r[6];
    r[0] = a[0] * b[0] + a[1] * b[2];
    r[1] = a[0] * b[1] + a[1] * b[3];
    r[2] = a[2] * b[0] + a[3] * b[2];
    r[3] = a[2] * b[1] + a[3] * b[3];
    // The implied third column of a's last row is 1, so b's translation is added once. With a
    // moving by (5, 0) and b scaling by 2, r[4] = 5 * 2 + 0 + 0 = 10.
    r[4] = a[4] * b[0] + a[5] * b[2] + b[4];
    r[5] = a[4] * b[1] + a[5] * b[3] + b[5];
    for (int i = 0; i < 6; ++i)
        out[i] = r[i];
}

// The tolerance is absolute up to magnitude 1 and relative above it: 1000 and 1000.0005 are near,
// as 0.0005 is below 0.001. A NaN is near nothing, itself included.
bool Near(double a, double b)
{
    return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Halves go up for both signs, 2.5 to 3 and -2.5 to -2, so the rounding does not change direction
// at zero.
INT Round(double v)
{
    return static_cast<INT>(std::floor(v + 0.5));
}

// The overload is picked by the coordinate type, which lets Map serve PointF and Point with one
// body.
void Store(REAL& out, double v) { out = static_cast<REAL>(v); }
void Store(INT& out, double v) { out = Round(v); }

// Points go through the whole matrix, vectors through its linear part only.
template <class P>
void Map(const double* m, P* pts, INT count, bool offset)
{
    for (INT i = 0; i < count; ++i) {
        // Both coordinates are read before either is stored, as ty still needs the old X.
        const double x = pts[i].X;
        const double y = pts[i].Y;
        double tx = m[0] * x + m[2] * y;
        double ty = m[1] * x + m[3] * y;
        if (offset) {
            tx += m[4];
            ty += m[5];
        }
        Store(pts[i].X, tx);
        Store(pts[i].Y, ty);
    }
}

}  // namespace

Matrix::Matrix() : m_m{1, 0, 0, 1, 0, 0} {}

Matrix::Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) : m_m{m11, m12, m21, m22, dx, dy} {}

// Solves for the six elements from three corners. For rect (10, 0, 10, 20) and targets (5, 5),
// (25, 5), (5, 45), m11 = 20 / 10 = 2, m22 = 40 / 20 = 2 and dx = 5 - 2 * 10 = -15. The divisions
// need a non-zero width and height; on bad input the matrix stays the identity.
Matrix::Matrix(const RectF& rect, const PointF* dstplg) : m_m{1, 0, 0, 1, 0, 0}
{
    if (!dstplg || rect.Width == 0 || rect.Height == 0) {
        m_lastStatus = InvalidParameter;
        return;
    }
    const double w = rect.Width;
    const double h = rect.Height;
    m_m[0] = (dstplg[1].X - dstplg[0].X) / w;
    m_m[1] = (dstplg[1].Y - dstplg[0].Y) / w;
    m_m[2] = (dstplg[2].X - dstplg[0].X) / h;
    m_m[3] = (dstplg[2].Y - dstplg[0].Y) / h;
    m_m[4] = dstplg[0].X - m_m[0] * rect.X - m_m[2] * rect.Y;
    m_m[5] = dstplg[0].Y - m_m[1] * rect.X - m_m[3] * rect.Y;
}

Matrix::Matrix(const Rect& rect, const Point* dstplg) : m_m{1, 0, 0, 1, 0, 0}
{
    if (!dstplg) {
        m_lastStatus = InvalidParameter;
        return;
    }
    // The assignment below copies the status too, so an empty rect rejected by the RectF
    // constructor is reported by this object as well.
    const PointF pts[3] = {PointF(static_cast<REAL>(dstplg[0].X), static_cast<REAL>(dstplg[0].Y)),
                           PointF(static_cast<REAL>(dstplg[1].X), static_cast<REAL>(dstplg[1].Y)),
                           PointF(static_cast<REAL>(dstplg[2].X), static_cast<REAL>(dstplg[2].Y))};
    *this = Matrix(RectF(rect), pts);
}

Matrix* Matrix::Clone() const
{
    return new Matrix(*this);
}

Status Matrix::SetStatus(Status status) const
{
    if (status != Ok)
        m_lastStatus = status;
    return status;
}

Status Matrix::GetElements(REAL* elements) const
{
    if (!elements)
        return SetStatus(InvalidParameter);
    for (int i = 0; i < 6; ++i)
        elements[i] = static_cast<REAL>(m_m[i]);
    return Ok;
}

Status Matrix::SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
{
    m_m[0] = m11;
    m_m[1] = m12;
    m_m[2] = m21;
    m_m[3] = m22;
    m_m[4] = dx;
    m_m[5] = dy;
    return Ok;
}

REAL Matrix::OffsetX() const
{
    return static_cast<REAL>(m_m[4]);
}

REAL Matrix::OffsetY() const
{
    return static_cast<REAL>(m_m[5]);
}

Status Matrix::Reset()
{
    return SetElements(1, 0, 0, 1, 0, 0);
}

// With row vectors the matrix applied first stands on the left, so Append puts other on the right
// and Prepend puts it on the left.
void Matrix::MultiplyBy(const double* other, MatrixOrder order)
{
    if (order == MatrixOrderAppend)
        Product(m_m, other, m_m);
    else
        Product(other, m_m, m_m);
}

Status Matrix::Multiply(const Matrix* matrix, MatrixOrder order)
{
    if (!matrix || (order != MatrixOrderPrepend && order != MatrixOrderAppend))
        return SetStatus(InvalidParameter);
    const Matrix copy(*matrix);   // matrix may be this
    MultiplyBy(copy.m_m, order);
    return Ok;
}

Status Matrix::Translate(REAL offsetX, REAL offsetY, MatrixOrder order)
{
    const double t[6] = {1, 0, 0, 1, offsetX, offsetY};
    MultiplyBy(t, order);
    return Ok;
}

Status Matrix::Scale(REAL scaleX, REAL scaleY, MatrixOrder order)
{
    const double s[6] = {scaleX, 0, 0, scaleY, 0, 0};
    MultiplyBy(s, order);
    return Ok;
}

Status Matrix::Rotate(REAL angle, MatrixOrder order)
{
    double s, c;
    SinCos(angle, &s, &c);
    const double r[6] = {c, s, -s, c, 0, 0};
    MultiplyBy(r, order);
    return Ok;
}

Status Matrix::RotateAt(REAL angle, const PointF& center, MatrixOrder order)
{
    double s, c;
    SinCos(angle, &s, &c);
    // Translate(-center), rotate, translate(center), as one matrix.
    const double cx = center.X;
    const double cy = center.Y;
    // Rotating by 90 about (10, 0) gives c = 0, s = 1 and the translation (10, -10); the centre
    // then maps to (0 + 10, 10 - 10) = (10, 0), itself.
    const double r[6] = {c, s, -s, c, cx - cx * c + cy * s, cy - cx * s - cy * c};
    MultiplyBy(r, order);
    return Ok;
}

Status Matrix::Shear(REAL shearX, REAL shearY, MatrixOrder order)
{
    const double s[6] = {1, shearY, shearX, 1, 0, 0};
    MultiplyBy(s, order);
    return Ok;
}

Status Matrix::Invert()
{
    const double det = m_m[0] * m_m[3] - m_m[1] * m_m[2];
    // Only an exactly zero or non-finite determinant is refused, and the matrix is then left
    // unchanged. IsInvertible applies the same test, so the two must change together.
    if (det == 0 || !std::isfinite(det))
        return SetStatus(InvalidParameter);
    const double* m = m_m;
    // All six values are computed before m_m is overwritten, since m points at it. Scaling by 2
    // with translation (6, 8) has det 4 and inverts to scaling by 0.5 with translation (-3, -4).
    const double inv[6] = {m[3] / det,
                           -m[1] / det,
                           -m[2] / det,
                           m[0] / det,
                           (m[2] * m[5] - m[3] * m[4]) / det,
                           (m[1] * m[4] - m[0] * m[5]) / det};
    for (int i = 0; i < 6; ++i)
        m_m[i] = inv[i];
    return Ok;
}

BOOL Matrix::IsInvertible() const
{
    const double det = m_m[0] * m_m[3] - m_m[1] * m_m[2];
    return det != 0 && std::isfinite(det);
}

BOOL Matrix::IsIdentity() const
{
    static const double identity[6] = {1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        if (!Near(m_m[i], identity[i]))
            return FALSE;
    return TRUE;
}

BOOL Matrix::Equals(const Matrix* matrix) const
{
    // A null matrix counts as unequal, and the status tells that case from a real difference.
    if (!matrix) {
        SetStatus(InvalidParameter);
        return FALSE;
    }
    for (int i = 0; i < 6; ++i)
        if (!Near(m_m[i], matrix->m_m[i]))
            return FALSE;
    return TRUE;
}

Status Matrix::TransformPoints(PointF* pts, INT count) const
{
    if (!pts || count <= 0)
        return SetStatus(InvalidParameter);
    Map(m_m, pts, count, true);
    return Ok;
}

Status Matrix::TransformPoints(Point* pts, INT count) const
{
    if (!pts || count <= 0)
        return SetStatus(InvalidParameter);
    Map(m_m, pts, count, true);
    return Ok;
}

Status Matrix::TransformVectors(PointF* pts, INT count) const
{
    if (!pts || count <= 0)
        return SetStatus(InvalidParameter);
    Map(m_m, pts, count, false);
    return Ok;
}

Status Matrix::TransformVectors(Point* pts, INT count) const
{
    if (!pts || count <= 0)
        return SetStatus(InvalidParameter);
    Map(m_m, pts, count, false);
    return Ok;
}

// Reading resets the status even on a const matrix, as the member is mutable; a second call in a
// row returns Ok.
Status Matrix::GetLastStatus() const
{
    const Status status = m_lastStatus;
    m_lastStatus = Ok;
    return status;
}

namespace detail {

cairo_matrix_t ToCairo(const Matrix& m)
{
    REAL e[6];
    m.GetElements(e);
    cairo_matrix_t cm;
    // Cairo takes xx, yx, xy, yy, x0, y0, where yx is the share of x in y'. That is m12, so the
    // elements go over in their own order without a transpose.
    cairo_matrix_init(&cm, e[0], e[1], e[2], e[3], e[4], e[5]);
    return cm;
}

}  // namespace detail

}  // namespace Gdiplus

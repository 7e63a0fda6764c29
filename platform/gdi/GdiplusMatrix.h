#pragma once
// GDI+ affine matrix. Points are row vectors: [x y 1] * M, with
//   M = | m11 m12 0 |
//       | m21 m22 0 |
//       | dx  dy  1 |
// so x' = m11*x + m21*y + dx and y' = m12*x + m22*y + dy. Prepend applies
// the new operation before the existing ones, Append after them.

#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

class Matrix {
public:
    Matrix();
    Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    // Maps rect's top-left, top-right and bottom-left corners to dstplg[0..2].
    Matrix(const RectF& rect, const PointF* dstplg);
    Matrix(const Rect& rect, const Point* dstplg);

    Matrix* Clone() const;

    // elements: m11, m12, m21, m22, dx, dy.
    Status GetElements(REAL* elements) const;
    Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    REAL OffsetX() const;
    REAL OffsetY() const;

    Status Reset();
    Status Multiply(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status Translate(REAL offsetX, REAL offsetY, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(REAL scaleX, REAL scaleY, MatrixOrder order = MatrixOrderPrepend);
    // Degrees; positive turns clockwise on a y-down screen.
    Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status RotateAt(REAL angle, const PointF& center, MatrixOrder order = MatrixOrderPrepend);
    Status Shear(REAL shearX, REAL shearY, MatrixOrder order = MatrixOrderPrepend);
    Status Invert();

    BOOL IsInvertible() const;
    BOOL IsIdentity() const;
    BOOL Equals(const Matrix* matrix) const;

    Status TransformPoints(PointF* pts, INT count = 1) const;
    Status TransformPoints(Point* pts, INT count = 1) const;
    // Like TransformPoints without the translation.
    Status TransformVectors(PointF* pts, INT count = 1) const;
    Status TransformVectors(Point* pts, INT count = 1) const;

    Status GetLastStatus() const;

private:
    void MultiplyBy(const double* other, MatrixOrder order);
    Status SetStatus(Status status) const;

    double m_m[6];   // m11, m12, m21, m22, dx, dy
    mutable Status m_lastStatus = Ok;
};

}  // namespace Gdiplus

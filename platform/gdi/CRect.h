/*
 * Declares value types that add arithmetic to the plain POINT, SIZE and RECT records, along with
 * the free functions that work on those records. The types convert into each other where the
 * geometry calls for it: subtracting points yields a size, and adding a rectangle to a point or a
 * size yields a moved rectangle. Because each class derives from its record, an object can be
 * handed to code that expects the plain form, and a CRect also converts to a RECT pointer by
 * itself.
 */
#pragma once
// Points, sizes and rectangles with the operations the drawing code uses.
// Rectangles are half-open: right and bottom lie just outside.

#include "platform/gdi/GdiTypes.h"

// Needed up front because the operators of CPoint return both types before they are defined.
class CSize;
class CRect;

// Must stay without data members and virtual functions of its own: CRect reinterprets pairs of its
// edges as CPoint objects, which works only while the layout equals that of POINT.
class CPoint : public POINT {
public:
    CPoint() noexcept;
    CPoint(int initX, int initY) noexcept;
    // Not explicit, so a POINT or a SIZE can stand wherever a CPoint is expected.
    CPoint(POINT initPt) noexcept;
    CPoint(SIZE initSize) noexcept;
    // Explicit, so that a plain integer doesn't silently turn into a point.
    explicit CPoint(LPARAM dwPoint) noexcept;   // x in the low word, y in the high word, both signed

    void Offset(int xOffset, int yOffset) noexcept;
    void Offset(POINT point) noexcept;
    void Offset(SIZE size) noexcept;
    void SetPoint(int X, int Y) noexcept;

    BOOL operator==(POINT point) const noexcept;
    BOOL operator!=(POINT point) const noexcept;
    // Two CPoints would otherwise match as well in either order (C++20's
    // reversed comparisons).
    BOOL operator==(const CPoint& point) const noexcept;
    BOOL operator!=(const CPoint& point) const noexcept;
    void operator+=(SIZE size) noexcept;
    void operator-=(SIZE size) noexcept;
    void operator+=(POINT point) noexcept;
    void operator-=(POINT point) noexcept;

    CPoint operator+(SIZE size) const noexcept;
    CPoint operator-(SIZE size) const noexcept;
    CPoint operator-() const noexcept;
    CPoint operator+(POINT point) const noexcept;
    // Yields a size, unlike the overload that subtracts a size and yields a point.
    CSize operator-(POINT point) const noexcept;
    CRect operator+(const RECT* lpRect) const noexcept;
    CRect operator-(const RECT* lpRect) const noexcept;
};

// A width and height, or a signed displacement between two points; nothing keeps the values from
// being negative.
class CSize : public SIZE {
public:
    CSize() noexcept;
    CSize(int initCX, int initCY) noexcept;
    CSize(SIZE initSize) noexcept;
    CSize(POINT initPt) noexcept;

    BOOL operator==(SIZE size) const noexcept;
    BOOL operator!=(SIZE size) const noexcept;
    BOOL operator==(const CSize& size) const noexcept;
    BOOL operator!=(const CSize& size) const noexcept;
    void operator+=(SIZE size) noexcept;
    void operator-=(SIZE size) noexcept;
    void SetSize(int CX, int CY) noexcept;

    CSize operator+(SIZE size) const noexcept;
    CSize operator-(SIZE size) const noexcept;
    CSize operator-() const noexcept;
    CPoint operator+(POINT point) const noexcept;
    CPoint operator-(POINT point) const noexcept;
    CRect operator+(const RECT* lpRect) const noexcept;
    CRect operator-(const RECT* lpRect) const noexcept;
};

class CRect : public RECT {
public:
    CRect() noexcept;   // all zero
    CRect(int l, int t, int r, int b) noexcept;
    CRect(const RECT& srcRect) noexcept;
    // Accepts null, which gives the all-zero rectangle.
    CRect(LPCRECT lpSrcRect) noexcept;
    CRect(POINT point, SIZE size) noexcept;
    CRect(POINT topLeft, POINT bottomRight) noexcept;

    int Width() const noexcept;
    int Height() const noexcept;
    CSize Size() const noexcept;
    // The reference points into the rectangle itself, so assigning through it moves this corner
    // alone and changes the size. It must not outlive the rectangle.
    CPoint& TopLeft() noexcept;
    CPoint& BottomRight() noexcept;
    const CPoint& TopLeft() const noexcept;
    const CPoint& BottomRight() const noexcept;
    CPoint CenterPoint() const noexcept;

    // These conversions let a CRect be passed straight to the functions that take a RECT pointer.
    // The result is the object's own address, so writes through it change the rectangle.
    operator LPRECT() noexcept;
    operator LPCRECT() const noexcept;

    BOOL IsRectEmpty() const noexcept;   // no area
    BOOL IsRectNull() const noexcept;    // all four zero
    BOOL PtInRect(POINT point) const noexcept;
    BOOL EqualRect(LPCRECT lpRect) const noexcept;

    void SetRect(int x1, int y1, int x2, int y2) noexcept;
    void SetRect(POINT topLeft, POINT bottomRight) noexcept;
    void SetRectEmpty() noexcept;
    void CopyRect(LPCRECT lpSrcRect) noexcept;

    void InflateRect(int x, int y) noexcept;
    void InflateRect(SIZE size) noexcept;
    // Takes margins for the four sides; the pointer must not be null.
    void InflateRect(LPCRECT lpRect) noexcept;
    void InflateRect(int l, int t, int r, int b) noexcept;
    // Doesn't stop at zero size: taking 6 from each side of a rectangle 10 wide leaves a width of
    // -2.
    void DeflateRect(int x, int y) noexcept;
    void DeflateRect(SIZE size) noexcept;
    void DeflateRect(LPCRECT lpRect) noexcept;
    void DeflateRect(int l, int t, int r, int b) noexcept;

    void OffsetRect(int x, int y) noexcept;
    void OffsetRect(SIZE size) noexcept;
    void OffsetRect(POINT point) noexcept;
    // The MoveTo functions keep the size and set the left or top edge to an absolute position,
    // whereas OffsetRect moves by a distance.
    void MoveToX(int x) noexcept;
    void MoveToY(int y) noexcept;
    void MoveToXY(int x, int y) noexcept;
    void MoveToXY(POINT point) noexcept;
    // Swaps reversed edges. Call it before hit tests or intersections, which treat reversed
    // rectangles as empty.
    void NormalizeRect() noexcept;

    // Results are empty (all zero) when the operands do not overlap.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept;
    // Operands that lie apart give their bounding rectangle; the result is all zero only when both
    // are empty.
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept;
    // Keeps the first rectangle whole when the two don't overlap, or when the rest would not be a
    // single rectangle.
    BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) noexcept;

    void operator=(const RECT& srcRect) noexcept;
    BOOL operator==(const RECT& rect) const noexcept;
    BOOL operator!=(const RECT& rect) const noexcept;
    // Two CRects compare without going through RECT, which C++20's reversed
    // comparison candidates would make ambiguous.
    BOOL operator==(const CRect& rect) const noexcept;
    BOOL operator!=(const CRect& rect) const noexcept;
    void operator+=(POINT point) noexcept;
    void operator+=(SIZE size) noexcept;
    void operator+=(LPCRECT lpRect) noexcept;   // inflate
    void operator-=(POINT point) noexcept;
    void operator-=(SIZE size) noexcept;
    void operator-=(LPCRECT lpRect) noexcept;   // deflate
    // Gives no success value, so test IsRectEmpty() afterwards to learn whether anything was
    // shared.
    void operator&=(const RECT& rect) noexcept;
    void operator|=(const RECT& rect) noexcept;

    CRect operator+(POINT point) const noexcept;
    CRect operator-(POINT point) const noexcept;
    CRect operator+(SIZE size) const noexcept;
    CRect operator-(SIZE size) const noexcept;
    CRect operator+(LPCRECT lpRect) const noexcept;
    CRect operator-(LPCRECT lpRect) const noexcept;
    CRect operator&(const RECT& rect2) const noexcept;
    CRect operator|(const RECT& rect2) const noexcept;
};

// The Win32 rectangle functions on plain records.
BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL SetRectEmpty(LPRECT lprc);
BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc);
BOOL InflateRect(LPRECT lprc, int dx, int dy);
BOOL OffsetRect(LPRECT lprc, int dx, int dy);
// Returns TRUE for null as well.
BOOL IsRectEmpty(const RECT* lprc);
BOOL PtInRect(const RECT* lprc, POINT pt);
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2);
// FALSE has two meanings: with a null pointer the destination is left alone, and without an
// overlap it is set to all zero.
BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);

/*
 * Implements the Win32 rectangle functions on plain RECT records, and the point, size and
 * rectangle classes on top of them. The free functions hold the rules for null pointers, empty
 * rectangles and half-open edges, and most CRect members pass this to the function of the same
 * name, so a change to one of those functions reaches both interfaces. Operators that take a point
 * or a size move a rectangle, while those that take a rectangle pointer read its four fields as
 * margins and grow or shrink. Nothing here keeps state between calls.
 */
#include "platform/gdi/CRect.h"

#include <algorithm>

// ---- Win32 rectangle functions ----

BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom)
{
    if (lprc == nullptr)
        return FALSE;
    *lprc = RECT{xLeft, yTop, xRight, yBottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT lprc)
{
    return SetRect(lprc, 0, 0, 0, 0);
}

// A null on either side returns FALSE and leaves the destination untouched.
BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc)
{
    if (lprcDst == nullptr || lprcSrc == nullptr)
        return FALSE;
    *lprcDst = *lprcSrc;
    return TRUE;
}

// Each edge moves by the full amount, so the width changes by twice dx. Negative values shrink,
// and nothing stops the edges from crossing: (0,0,10,10) with dx = dy = -6 becomes (6,6,4,4),
// which IsRectEmpty then reports as empty.
BOOL InflateRect(LPRECT lprc, int dx, int dy)
{
    if (lprc == nullptr)
        return FALSE;
    lprc->left -= dx;
    lprc->top -= dy;
    lprc->right += dx;
    lprc->bottom += dy;
    return TRUE;
}

BOOL OffsetRect(LPRECT lprc, int dx, int dy)
{
    if (lprc == nullptr)
        return FALSE;
    lprc->left += dx;
    lprc->top += dy;
    lprc->right += dx;
    lprc->bottom += dy;
    return TRUE;
}

// Null counts as empty, and so does a rectangle whose edges are reversed. A rectangle built from a
// drag towards the upper left therefore needs NormalizeRect before the functions here treat it as
// having area.
BOOL IsRectEmpty(const RECT* lprc)
{
    return lprc == nullptr || lprc->right <= lprc->left || lprc->bottom <= lprc->top;
}

// The left and top edges belong to the rectangle, the right and bottom ones do not: (0,0,10,10)
// holds (0,0) and (9,9) but not (10,9). Rectangles that share an edge thus never both claim a
// point.
BOOL PtInRect(const RECT* lprc, POINT pt)
{
    return lprc != nullptr && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top &&
           pt.y < lprc->bottom;
}

// Compares raw edges, so two empty rectangles at different places are unequal. A null makes the
// answer FALSE, even when both are null.
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2)
{
    if (lprc1 == nullptr || lprc2 == nullptr)
        return FALSE;
    return lprc1->left == lprc2->left && lprc1->top == lprc2->top &&
           lprc1->right == lprc2->right && lprc1->bottom == lprc2->bottom;
}

BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr)
        return FALSE;
    // The result is built in a local before anything is written, so the destination may be one of
    // the sources. For (0,0,10,10) and (5,5,20,20) it is (5,5,10,10). Rectangles that merely
    // touch, such as 0..10 and 10..20, give left = right = 10, which is empty.
    const RECT r{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
                 std::min(lprcSrc1->right, lprcSrc2->right),
                 std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
    if (IsRectEmpty(lprcSrc1) || IsRectEmpty(lprcSrc2) || IsRectEmpty(&r)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}

// Gives the bounding rectangle of both, which can cover pixels that lie in neither: (0,0,10,10)
// and (20,20,30,30) give (0,0,30,30). The result is FALSE only for a null pointer or when both
// sources are empty.
BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr)
        return FALSE;
    // Empty operands take no part, so a union never grows towards the origin.
    const bool empty1 = IsRectEmpty(lprcSrc1);
    // Both tests run before the first write, because the destination may be the same record as a
    // source.
    const bool empty2 = IsRectEmpty(lprcSrc2);
    if (empty1 && empty2) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    if (empty1) {
        *lprcDst = *lprcSrc2;
        return TRUE;
    }
    if (empty2) {
        *lprcDst = *lprcSrc1;
        return TRUE;
    }
    *lprcDst = RECT{std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
                    std::max(lprcSrc1->right, lprcSrc2->right),
                    std::max(lprcSrc1->bottom, lprcSrc2->bottom)};
    return TRUE;
}

// Trims the first rectangle by the second when what is left is still one rectangle. (0,0,100,50)
// minus (0,0,100,20) gives (0,20,100,50). A band across the middle, (0,20,100,30), would leave two
// pieces, so the first rectangle comes back whole.
BOOL SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr)
        return FALSE;
    // Work goes on in a copy, so the destination may alias either source and is written only at
    // the end.
    RECT r = *lprcSrc1;
    RECT overlap;
    if (IntersectRect(&overlap, lprcSrc1, lprcSrc2)) {
        // Only an overlap spanning a whole side leaves a rectangle; any
        // other overlap leaves the first rectangle as it is.
        const bool fullWidth = overlap.left == r.left && overlap.right == r.right;
        const bool fullHeight = overlap.top == r.top && overlap.bottom == r.bottom;
        if (fullWidth && fullHeight) {
            SetRectEmpty(&r);
        } else if (fullWidth) {
            // The overlap has to reach the top or the bottom edge to be cut away. If it reaches
            // neither it lies in the middle, both tests fail and r stays as it was.
            if (overlap.top == r.top)
                r.top = overlap.bottom;
            else if (overlap.bottom == r.bottom)
                r.bottom = overlap.top;
        } else if (fullHeight) {
            if (overlap.left == r.left)
                r.left = overlap.right;
            else if (overlap.right == r.right)
                r.right = overlap.left;
        }
    }
    // Catches a complete cover as well as a first rectangle that was empty from the start; both
    // give an all-zero result and FALSE.
    if (IsRectEmpty(&r)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}

namespace {

// The binary operators that move a rectangle: a moved copy.
CRect Moved(const CRect& rc, int dx, int dy)
{
    CRect r(rc);
    r.OffsetRect(dx, dy);
    return r;
}

}  // namespace

// ---- CPoint ----

CPoint::CPoint() noexcept : POINT{0, 0} {}
CPoint::CPoint(int initX, int initY) noexcept : POINT{initX, initY} {}
CPoint::CPoint(POINT initPt) noexcept : POINT(initPt) {}
CPoint::CPoint(SIZE initSize) noexcept : POINT{initSize.cx, initSize.cy} {}
// The casts to SHORT keep the sign of each half, which matters for positions left of or above the
// origin: 0xFFFF0005 gives x = 5 and y = -1, where the bare high word would give 65535.
CPoint::CPoint(LPARAM dwPoint) noexcept
    : POINT{static_cast<SHORT>(LOWORD(dwPoint)), static_cast<SHORT>(HIWORD(dwPoint))}
{
}

void CPoint::Offset(int xOffset, int yOffset) noexcept
{
    x += xOffset;
    y += yOffset;
}
void CPoint::Offset(POINT point) noexcept { Offset(point.x, point.y); }
void CPoint::Offset(SIZE size) noexcept { Offset(size.cx, size.cy); }
void CPoint::SetPoint(int X, int Y) noexcept
{
    x = X;
    y = Y;
}

BOOL CPoint::operator==(POINT point) const noexcept { return x == point.x && y == point.y; }
BOOL CPoint::operator!=(POINT point) const noexcept { return !(*this == point); }
// The cast picks the POINT overload. Without it the comparison would choose this same function
// again and never end.
BOOL CPoint::operator==(const CPoint& point) const noexcept { return *this == static_cast<const POINT&>(point); }
BOOL CPoint::operator!=(const CPoint& point) const noexcept { return !(*this == point); }
void CPoint::operator+=(SIZE size) noexcept { Offset(size); }
void CPoint::operator-=(SIZE size) noexcept { Offset(-size.cx, -size.cy); }
void CPoint::operator+=(POINT point) noexcept { Offset(point); }
void CPoint::operator-=(POINT point) noexcept { Offset(-point.x, -point.y); }

CPoint CPoint::operator+(SIZE size) const noexcept { return CPoint(x + size.cx, y + size.cy); }
CPoint CPoint::operator-(SIZE size) const noexcept { return CPoint(x - size.cx, y - size.cy); }
CPoint CPoint::operator-() const noexcept { return CPoint(-x, -y); }
CPoint CPoint::operator+(POINT point) const noexcept { return CPoint(x + point.x, y + point.y); }
// The distance between two points is a size, whereas a point less a size is again a point: (7,5) -
// (3,1) gives the size 4 by 4.
CSize CPoint::operator-(POINT point) const noexcept { return CSize(x - point.x, y - point.y); }
// A null rectangle becomes all zero in the CRect constructor, so the result is then an empty
// rectangle located at this point.
CRect CPoint::operator+(const RECT* lpRect) const noexcept { return Moved(CRect(lpRect), x, y); }
// Despite the operand order this moves the rectangle back by the point: (2,3) - (10,10,20,20)
// gives (8,7,18,17).
CRect CPoint::operator-(const RECT* lpRect) const noexcept { return Moved(CRect(lpRect), -x, -y); }

// ---- CSize ----

CSize::CSize() noexcept : SIZE{0, 0} {}
CSize::CSize(int initCX, int initCY) noexcept : SIZE{initCX, initCY} {}
CSize::CSize(SIZE initSize) noexcept : SIZE(initSize) {}
CSize::CSize(POINT initPt) noexcept : SIZE{initPt.x, initPt.y} {}

BOOL CSize::operator==(SIZE size) const noexcept { return cx == size.cx && cy == size.cy; }
BOOL CSize::operator!=(SIZE size) const noexcept { return !(*this == size); }
// As in CPoint, the cast leads to the SIZE overload and prevents endless recursion.
BOOL CSize::operator==(const CSize& size) const noexcept { return *this == static_cast<const SIZE&>(size); }
BOOL CSize::operator!=(const CSize& size) const noexcept { return !(*this == size); }
void CSize::operator+=(SIZE size) noexcept
{
    cx += size.cx;
    cy += size.cy;
}
void CSize::operator-=(SIZE size) noexcept
{
    cx -= size.cx;
    cy -= size.cy;
}
void CSize::SetSize(int CX, int CY) noexcept
{
    cx = CX;
    cy = CY;
}

CSize CSize::operator+(SIZE size) const noexcept { return CSize(cx + size.cx, cy + size.cy); }
CSize CSize::operator-(SIZE size) const noexcept { return CSize(cx - size.cx, cy - size.cy); }
CSize CSize::operator-() const noexcept { return CSize(-cx, -cy); }
CPoint CSize::operator+(POINT point) const noexcept { return CPoint(cx + point.x, cy + point.y); }
CPoint CSize::operator-(POINT point) const noexcept { return CPoint(cx - point.x, cy - point.y); }
CRect CSize::operator+(const RECT* lpRect) const noexcept { return Moved(CRect(lpRect), cx, cy); }
CRect CSize::operator-(const RECT* lpRect) const noexcept { return Moved(CRect(lpRect), -cx, -cy); }

// ---- CRect ----

CRect::CRect() noexcept : RECT{0, 0, 0, 0} {}
CRect::CRect(int l, int t, int r, int b) noexcept : RECT{l, t, r, b} {}
CRect::CRect(const RECT& srcRect) noexcept : RECT(srcRect) {}
// Null is accepted and gives the all-zero rectangle, which the operators taking a RECT pointer on
// points and sizes rely on.
CRect::CRect(LPCRECT lpSrcRect) noexcept : RECT(lpSrcRect != nullptr ? *lpSrcRect : RECT{0, 0, 0, 0}) {}
// The size is added to the corner, so the right and bottom edges come out exclusive: the point
// (10,20) with the size 5 by 6 gives (10,20,15,26).
CRect::CRect(POINT point, SIZE size) noexcept
    : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy}
{
}
CRect::CRect(POINT topLeft, POINT bottomRight) noexcept
    : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}
{
}

// Negative when the edges are reversed; no absolute value is taken here or in Height().
int CRect::Width() const noexcept { return right - left; }
int CRect::Height() const noexcept { return bottom - top; }
CSize CRect::Size() const noexcept { return CSize(Width(), Height()); }
// left/top and right/bottom lie in memory as two POINTs, which is what
// lets TopLeft() and BottomRight() be assigned through.
CPoint& CRect::TopLeft() noexcept { return *reinterpret_cast<CPoint*>(&left); }
CPoint& CRect::BottomRight() noexcept { return *reinterpret_cast<CPoint*>(&right); }
const CPoint& CRect::TopLeft() const noexcept { return *reinterpret_cast<const CPoint*>(&left); }
const CPoint& CRect::BottomRight() const noexcept { return *reinterpret_cast<const CPoint*>(&right); }
// Integer division drops the fraction towards zero, so the rounding direction depends on the sign:
// edges 0 and 5 give 2, edges -5 and 0 give -2.
CPoint CRect::CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }

CRect::operator LPRECT() noexcept { return this; }
CRect::operator LPCRECT() const noexcept { return this; }

// The :: is needed because the member hides the free function of the same name; this holds for the
// other forwarding members too.
BOOL CRect::IsRectEmpty() const noexcept { return ::IsRectEmpty(this); }
// Stricter than being empty: (5,5,5,9) has no area yet is not null.
BOOL CRect::IsRectNull() const noexcept { return left == 0 && top == 0 && right == 0 && bottom == 0; }
BOOL CRect::PtInRect(POINT point) const noexcept { return ::PtInRect(this, point); }
BOOL CRect::EqualRect(LPCRECT lpRect) const noexcept { return ::EqualRect(this, lpRect); }

void CRect::SetRect(int x1, int y1, int x2, int y2) noexcept { ::SetRect(this, x1, y1, x2, y2); }
void CRect::SetRect(POINT topLeft, POINT bottomRight) noexcept
{
    ::SetRect(this, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}
void CRect::SetRectEmpty() noexcept { ::SetRectEmpty(this); }
// A null source leaves this rectangle as it was, since the free function returns before writing
// and its result is dropped here.
void CRect::CopyRect(LPCRECT lpSrcRect) noexcept { ::CopyRect(this, lpSrcRect); }

void CRect::InflateRect(int x, int y) noexcept { ::InflateRect(this, x, y); }
void CRect::InflateRect(SIZE size) noexcept { ::InflateRect(this, size.cx, size.cy); }
// The four fields are read as margins for the left, top, right and bottom sides, not as a
// position. The pointer is dereferenced without a test, so it must not be null.
void CRect::InflateRect(LPCRECT lpRect) noexcept
{
    InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
// Positive values move every side outwards by its own amount: (10,10,20,20) with 1, 2, 3, 4
// becomes (9,8,23,24).
void CRect::InflateRect(int l, int t, int r, int b) noexcept
{
    left -= l;
    top -= t;
    right += r;
    bottom += b;
}
void CRect::DeflateRect(int x, int y) noexcept { ::InflateRect(this, -x, -y); }
void CRect::DeflateRect(SIZE size) noexcept { ::InflateRect(this, -size.cx, -size.cy); }
void CRect::DeflateRect(LPCRECT lpRect) noexcept
{
    DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
void CRect::DeflateRect(int l, int t, int r, int b) noexcept { InflateRect(-l, -t, -r, -b); }

void CRect::OffsetRect(int x, int y) noexcept { ::OffsetRect(this, x, y); }
void CRect::OffsetRect(SIZE size) noexcept { ::OffsetRect(this, size.cx, size.cy); }
void CRect::OffsetRect(POINT point) noexcept { ::OffsetRect(this, point.x, point.y); }
void CRect::MoveToX(int x) noexcept
{
    // The right edge must be set first, because Width() still needs the old left edge. Moving
    // 10..30 to 5 gives right = 20 + 5 = 25, then left = 5.
    right = Width() + x;
    left = x;
}
void CRect::MoveToY(int y) noexcept
{
    bottom = Height() + y;
    top = y;
}
void CRect::MoveToXY(int x, int y) noexcept
{
    MoveToX(x);
    MoveToY(y);
}
void CRect::MoveToXY(POINT point) noexcept { MoveToXY(point.x, point.y); }
// Each axis is put in order by itself, so (30,5,10,20) becomes (10,5,30,20) with its vertical
// edges kept.
void CRect::NormalizeRect() noexcept
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

// This rectangle may itself be an operand. If either pointer is null the result is FALSE and this
// rectangle stays unchanged.
BOOL CRect::IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept
{
    return ::IntersectRect(this, lpRect1, lpRect2);
}
BOOL CRect::UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept
{
    return ::UnionRect(this, lpRect1, lpRect2);
}
BOOL CRect::SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) noexcept
{
    return ::SubtractRect(this, lpRectSrc1, lpRectSrc2);
}

// Serves plain RECT sources and returns nothing, so it can't be chained. Assigning one CRect to
// another uses the implicit copy assignment instead.
void CRect::operator=(const RECT& srcRect) noexcept { ::CopyRect(this, &srcRect); }
BOOL CRect::operator==(const RECT& rect) const noexcept { return ::EqualRect(this, &rect); }
BOOL CRect::operator!=(const RECT& rect) const noexcept { return !::EqualRect(this, &rect); }
BOOL CRect::operator==(const CRect& rect) const noexcept { return ::EqualRect(this, &rect); }
BOOL CRect::operator!=(const CRect& rect) const noexcept { return !::EqualRect(this, &rect); }
void CRect::operator+=(POINT point) noexcept { OffsetRect(point); }
void CRect::operator+=(SIZE size) noexcept { OffsetRect(size); }
// With a rectangle pointer the operator grows by margins; with a point or a size it moves.
void CRect::operator+=(LPCRECT lpRect) noexcept { InflateRect(lpRect); }
void CRect::operator-=(POINT point) noexcept { OffsetRect(-point.x, -point.y); }
void CRect::operator-=(SIZE size) noexcept { OffsetRect(-size.cx, -size.cy); }
void CRect::operator-=(LPCRECT lpRect) noexcept { DeflateRect(lpRect); }
void CRect::operator&=(const RECT& rect) noexcept
{
    // The copy keeps the left operand separate from the record being written.
    const CRect self(*this);
    ::IntersectRect(this, &self, &rect);
}
void CRect::operator|=(const RECT& rect) noexcept
{
    const CRect self(*this);
    ::UnionRect(this, &self, &rect);
}

CRect CRect::operator+(POINT point) const noexcept { return Moved(*this, point.x, point.y); }
CRect CRect::operator-(POINT point) const noexcept { return Moved(*this, -point.x, -point.y); }
CRect CRect::operator+(SIZE size) const noexcept { return Moved(*this, size.cx, size.cy); }
CRect CRect::operator-(SIZE size) const noexcept { return Moved(*this, -size.cx, -size.cy); }
// Returns a grown copy, not a union. The pointer must not be null, as InflateRect reads through
// it.
CRect CRect::operator+(LPCRECT lpRect) const noexcept
{
    CRect r(*this);
    r.InflateRect(lpRect);
    return r;
}
CRect CRect::operator-(LPCRECT lpRect) const noexcept
{
    CRect r(*this);
    r.DeflateRect(lpRect);
    return r;
}
// Without an overlap the result is the all-zero rectangle, so callers can test it with
// IsRectEmpty().
CRect CRect::operator&(const RECT& rect2) const noexcept
{
    CRect r;
    ::IntersectRect(&r, this, &rect2);
    return r;
}
// An empty operand is ignored and the other comes back unchanged; two empty ones give the all-zero
// rectangle.
CRect CRect::operator|(const RECT& rect2) const noexcept
{
    CRect r;
    ::UnionRect(&r, this, &rect2);
    return r;
}

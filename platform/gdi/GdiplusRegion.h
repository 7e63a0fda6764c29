#pragma once
// GDI+ Region: a small tree of combine operations over rectangles and
// paths, kept as geometry so it can be clipped to, rendered as a mask or
// hit-tested exactly at any transform.

#include "platform/gdi/GdiplusTypes.h"

#include <memory>

namespace Gdiplus {

class Graphics;
class GraphicsPath;
class Matrix;

namespace detail {
struct RegionNode;
}

class Region {
public:
    Region();   // infinite
    explicit Region(const RectF& rect);
    explicit Region(const Rect& rect);
    explicit Region(const GraphicsPath* path);
    Region(const Region& other);
    Region& operator=(const Region& other);
    ~Region();

    Region* Clone() const;

    Status MakeInfinite();
    Status MakeEmpty();

    Status Intersect(const RectF& rect);
    Status Intersect(const Rect& rect);
    Status Intersect(const GraphicsPath* path);
    Status Intersect(const Region* region);
    Status Union(const RectF& rect);
    Status Union(const Rect& rect);
    Status Union(const GraphicsPath* path);
    Status Union(const Region* region);
    Status Xor(const RectF& rect);
    Status Xor(const Rect& rect);
    Status Xor(const GraphicsPath* path);
    Status Xor(const Region* region);
    // This minus the argument.
    Status Exclude(const RectF& rect);
    Status Exclude(const Rect& rect);
    Status Exclude(const GraphicsPath* path);
    Status Exclude(const Region* region);
    // The argument minus this.
    Status Complement(const RectF& rect);
    Status Complement(const Rect& rect);
    Status Complement(const GraphicsPath* path);
    Status Complement(const Region* region);

    Status Translate(REAL dx, REAL dy);
    Status Translate(INT dx, INT dy);
    Status Transform(const Matrix* matrix);

    // Coordinates are the region's own (world at the time it is used); the
    // Graphics argument is accepted as GDI+ asks for it.
    Status GetBounds(RectF* rect, const Graphics* g = nullptr) const;
    Status GetBounds(Rect* rect, const Graphics* g = nullptr) const;
    BOOL IsEmpty(const Graphics* g = nullptr) const;
    BOOL IsInfinite(const Graphics* g = nullptr) const;
    BOOL IsVisible(REAL x, REAL y, const Graphics* g = nullptr) const;
    BOOL IsVisible(const PointF& point, const Graphics* g = nullptr) const;
    BOOL IsVisible(INT x, INT y, const Graphics* g = nullptr) const;
    BOOL IsVisible(const Point& point, const Graphics* g = nullptr) const;
    // True when any part of the rectangle lies in the region.
    BOOL IsVisible(REAL x, REAL y, REAL width, REAL height, const Graphics* g = nullptr) const;
    BOOL IsVisible(const RectF& rect, const Graphics* g = nullptr) const;
    BOOL IsVisible(INT x, INT y, INT width, INT height, const Graphics* g = nullptr) const;
    BOOL IsVisible(const Rect& rect, const Graphics* g = nullptr) const;
    BOOL Equals(const Region* region, const Graphics* g = nullptr) const;

    Status GetLastStatus() const;

    // The tree, for the drawing layer.
    const std::shared_ptr<const detail::RegionNode>& Root() const { return m_root; }

private:
    Status Combine(CombineMode mode, std::shared_ptr<const detail::RegionNode> other);
    Status SetStatus(Status status) const;

    std::shared_ptr<const detail::RegionNode> m_root;
    mutable Status m_lastStatus = Ok;
};

}  // namespace Gdiplus

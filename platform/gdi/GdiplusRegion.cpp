/*
 * Represents an area of the plane as a tree of shared const nodes, with infinite, empty, rectangle
 * and path leaves joined by set operations, and answers geometry queries and Cairo clipping from
 * it. Region's changing calls swap m_root for another tree and leave the old nodes alone, so
 * copies can share them. Point tests evaluate the tree directly; bounds and emptiness start from
 * an estimated box and, where that does not settle the answer, render the tree into an alpha mask
 * and scan it. The detail functions turn trees of intersections into Cairo clips or pixel boxes
 * and return false for shapes they cannot express, while RegionMask paints the coverage of any
 * tree.
 */
#include "platform/gdi/GdiplusRegion.h"

#include "platform/gdi/GdiplusDetail.h"
#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusPath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Gdiplus {

namespace detail {

// One node of a region tree; kind decides which of the other fields mean anything. Nodes are
// filled in while being built and then handed out as pointers to const, because several regions
// may hold the same one: changing a node in place would change them all.
struct RegionNode {
    enum Kind { Infinite, Empty, Rectangle, Path, Combine };
    Kind kind = Infinite;
    RectF rect;                                  // Rectangle
    std::shared_ptr<const GraphicsPath> path;    // Path
    CombineMode op = CombineModeUnion;           // Combine: left op right
    // Both children must be set when kind is Combine, since the tree walkers dereference them
    // unchecked. For other kinds they stay null.
    std::shared_ptr<const RegionNode> left;
    std::shared_ptr<const RegionNode> right;
};

}  // namespace detail

namespace {

using detail::RegionNode;
using NodePtr = std::shared_ptr<const RegionNode>;

// What GDI+ reports as the bounds of an infinite region.
const RectF kInfiniteBounds(-4194304.0f, -4194304.0f, 8388608.0f, 8388608.0f);

// Suits Infinite and Empty, which need no further data. RectNode and PathNode build the kinds that
// carry a shape.
NodePtr MakeNode(RegionNode::Kind kind)
{
    auto node = std::make_shared<RegionNode>();
    node->kind = kind;
    return node;
}

// One shared node serves all infinite regions, so resetting a region costs no allocation after the
// first call. EmptyNode does the same for empty ones.
NodePtr InfiniteNode()
{
    static const NodePtr node = MakeNode(RegionNode::Infinite);
    return node;
}

NodePtr EmptyNode()
{
    static const NodePtr node = MakeNode(RegionNode::Empty);
    return node;
}

// Turns a rectangle into a node with positive width and height, the form the box arithmetic below
// relies on. A negative size is flipped to the other side: X 10 with Width -4 becomes X 6 with
// Width 4.
NodePtr RectNode(RectF r)
{
    if (r.Width < 0) {
        r.X += r.Width;
        r.Width = -r.Width;
    }
    if (r.Height < 0) {
        r.Y += r.Height;
        r.Height = -r.Height;
    }
    // A zero, infinite or NaN size becomes the Empty node, so a Rectangle node has an area.
    if (r.Width == 0 || r.Height == 0 || !std::isfinite(r.Width) || !std::isfinite(r.Height))
        return EmptyNode();
    auto node = std::make_shared<RegionNode>();
    node->kind = RegionNode::Rectangle;
    node->rect = r;
    return node;
}

NodePtr PathNode(const GraphicsPath& path)
{
    if (path.GetPointCount() == 0)
        return EmptyNode();
    auto node = std::make_shared<RegionNode>();
    node->kind = RegionNode::Path;
    // The node gets its own GraphicsPath object, so it does not depend on the caller's path
    // staying alive.
    node->path = std::make_shared<const GraphicsPath>(path);
    return node;
}

bool IsKind(const NodePtr& n, RegionNode::Kind kind)
{
    return n->kind == kind;
}

// Combines with the shortcuts that keep infinite and empty regions plain.
NodePtr CombineNodes(CombineMode mode, const NodePtr& a, const NodePtr& b)
{
    const bool aInf = IsKind(a, RegionNode::Infinite), bInf = IsKind(b, RegionNode::Infinite);
    const bool aEmpty = IsKind(a, RegionNode::Empty), bEmpty = IsKind(b, RegionNode::Empty);
    switch (mode) {
    // Replace drops the old region entirely, so it never reaches a Combine node.
    case CombineModeReplace:
        return b;
    case CombineModeIntersect:
        if (aEmpty || bEmpty)
            return EmptyNode();
        if (aInf)
            return b;
        if (bInf)
            return a;
        break;
    case CombineModeUnion:
        if (aInf || bInf)
            return InfiniteNode();
        if (aEmpty)
            return b;
        if (bEmpty)
            return a;
        break;
    // An infinite operand against a bounded one has no plainer form here, so it falls through to a
    // Combine node; two infinite ones cancel out.
    case CombineModeXor:
        if (aEmpty)
            return b;
        if (bEmpty)
            return a;
        if (aInf && bInf)
            return EmptyNode();
        break;
    // Exclude is a minus b. An infinite a with a bounded b stays a Combine node, whose estimate is
    // unbounded.
    case CombineModeExclude:
        if (aEmpty || bInf)
            return EmptyNode();
        if (bEmpty)
            return a;
        break;
    // Complement is b minus a, so the tests mirror those of Exclude with the operands swapped.
    case CombineModeComplement:
        if (bEmpty || aInf)
            return EmptyNode();
        if (aEmpty)
            return b;
        break;
    }
    // No shortcut applied: keep both operands by reference. Their order matters, because Exclude
    // and Complement are not symmetric.
    auto node = std::make_shared<RegionNode>();
    node->kind = RegionNode::Combine;
    node->op = mode;
    node->left = a;
    node->right = b;
    return node;
}

// Builds a transformed copy of the tree, leaving the original for the regions that still share it.
// Infinite and Empty look the same under the transform and are reused as they are.
NodePtr TransformNode(const NodePtr& n, const Matrix& m)
{
    switch (n->kind) {
    case RegionNode::Infinite:
    case RegionNode::Empty:
        return n;
    case RegionNode::Rectangle: {
        REAL e[6];
        m.GetElements(e);
        // Without rotation or shear a rectangle stays a rectangle, which keeps the cheap exact
        // routes open. Two opposite corners suffice, and RectNode puts mirrored ones right: X 1,
        // Width 3 scaled by -2 gives corners at -2 and -8, so X -8, Width 6.
        if (e[1] == 0 && e[2] == 0) {
            PointF corners[2] = {PointF(n->rect.X, n->rect.Y), PointF(n->rect.GetRight(), n->rect.GetBottom())};
            m.TransformPoints(corners, 2);
            return RectNode(RectF(corners[0].X, corners[0].Y, corners[1].X - corners[0].X, corners[1].Y - corners[0].Y));
        }
        // A rotated or sheared rectangle no longer fits a RectF, so it goes on as a path.
        GraphicsPath path;
        path.AddRectangle(n->rect);
        path.Transform(&m);
        return PathNode(path);
    }
    case RegionNode::Path: {
        GraphicsPath path(*n->path);
        path.Transform(&m);
        return PathNode(path);
    }
    case RegionNode::Combine:
        break;
    }
    // Copies kind and op, then replaces the children. The shortcuts of CombineNodes are not run
    // again, so a child that collapses to Empty stays inside the Combine node and the walkers have
    // to cope with it there.
    auto node = std::make_shared<RegionNode>(*n);
    node->left = TransformNode(n->left, m);
    node->right = TransformNode(n->right, m);
    return node;
}

// Decides membership by evaluating the set operations at one point, without rendering, so no
// sampling resolution is involved.
bool Contains(const RegionNode& n, REAL x, REAL y)
{
    switch (n.kind) {
    case RegionNode::Infinite:
        return true;
    case RegionNode::Empty:
        return false;
    case RegionNode::Rectangle:
        return n.rect.Contains(x, y);
    case RegionNode::Path:
        return n.path->IsVisible(x, y);
    case RegionNode::Combine:
        break;
    }
    const bool a = Contains(*n.left, x, y);
    const bool b = Contains(*n.right, x, y);
    switch (n.op) {
    case CombineModeIntersect:
        return a && b;
    case CombineModeUnion:
        return a || b;
    case CombineModeXor:
        return a != b;
    case CombineModeExclude:
        return a && !b;
    case CombineModeComplement:
        return b && !a;
    case CombineModeReplace:
        break;
    }
    // Only reached for Replace, where the right operand is the whole result.
    return b;
}

// A box that holds the region, or unbounded.
struct Box {
    // When set, rect holds nothing useful; test this flag first.
    bool infinite = false;
    RectF rect;   // empty area: nothing
};

// Works out a box that may be larger than the region but does not cut it short. It looks at boxes
// only: (0,0,10,10) minus (5,0,5,10) still gives the full 10 by 10, although only the left half
// remains. Callers that need tight bounds must measure.
Box Estimate(const RegionNode& n)
{
    switch (n.kind) {
    case RegionNode::Infinite:
        return {true, {}};
    case RegionNode::Empty:
        return {false, {}};
    case RegionNode::Rectangle:
        return {false, n.rect};
    case RegionNode::Path: {
        RectF r;
        n.path->GetBounds(&r);
        return {false, r};
    }
    case RegionNode::Combine:
        break;
    }
    const Box a = Estimate(*n.left);
    const Box b = Estimate(*n.right);
    auto unite = [](const Box& p, const Box& q) -> Box {
        if (p.infinite || q.infinite)
            return {true, {}};
        // An empty box has no meaningful position, so it is passed over instead of letting its
        // origin stretch the union.
        if (p.rect.IsEmptyArea())
            return q;
        if (q.rect.IsEmptyArea())
            return p;
        RectF r;
        RectF::Union(r, p.rect, q.rect);
        return {false, r};
    };
    switch (n.op) {
    case CombineModeIntersect: {
        // An unbounded side sets no limit, so the other box alone bounds the intersection. If both
        // are unbounded, the returned box is too.
        if (a.infinite)
            return b;
        if (b.infinite)
            return a;
        RectF r;
        if (!RectF::Intersect(r, a.rect, b.rect))
            r = RectF();
        return {false, r};
    }
    case CombineModeUnion:
    case CombineModeXor:
        return unite(a, b);
    // Removing something can only shrink the left operand, so its box still holds the result.
    // Complement does the same with the right one.
    case CombineModeExclude:
        return a;
    case CombineModeComplement:
        return b;
    case CombineModeReplace:
        break;
    }
    return b;
}

// A region that is its own box: rectangles and their intersections.
bool IsBoxShaped(const RegionNode& n)
{
    // Infinite and Empty count as boxes as well; a path is the one leaf that does not.
    if (n.kind != RegionNode::Combine)
        return n.kind != RegionNode::Path;
    return n.op == CombineModeIntersect && IsBoxShaped(*n.left) && IsBoxShaped(*n.right);
}

// The estimate is the region's own bounds: boxes and unions of them.
bool EstimateIsExact(const RegionNode& n)
{
    if (IsBoxShaped(n))
        return true;
    // Union is the one operation beyond box intersections that keeps the estimate tight.
    // Intersecting a union does not: two strips at x 0..1 and 9..10 cut with 4..6 leave nothing,
    // yet the estimate is 4..6.
    return n.kind == RegionNode::Combine && n.op == CombineModeUnion && EstimateIsExact(*n.left) &&
           EstimateIsExact(*n.right);
}

// Drops any leftover path first and sets the fill rule itself, as a path drawn earlier on the same
// context may have left another.
void FillRect(cairo_t* cr, const RectF& r)
{
    cairo_new_path(cr);
    cairo_rectangle(cr, r.X, r.Y, r.Width, r.Height);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

// Paints the region's coverage into cr's (alpha) target.
void Render(cairo_t* cr, const RegionNode& n)
{
    switch (n.kind) {
    case RegionNode::Infinite:
        cairo_paint(cr);
        return;
    case RegionNode::Empty:
        return;
    case RegionNode::Rectangle:
        FillRect(cr, n.rect);
        return;
    case RegionNode::Path:
        cairo_new_path(cr);
        detail::AppendPath(cr, *n.path);
        cairo_fill(cr);
        return;
    case RegionNode::Combine:
        break;
    }
    // Complement is the reversed exclusion.
    const bool swap = n.op == CombineModeComplement;
    // Exclusion is not symmetric, so for Complement the right operand is drawn first and the left
    // one is then cut out of it.
    const RegionNode& first = swap ? *n.right : *n.left;
    const RegionNode& second = swap ? *n.left : *n.right;
    cairo_operator_t op = CAIRO_OPERATOR_OVER;
    // The operators act on alpha: IN multiplies the coverages, DEST_OUT keeps the first where the
    // second is absent, XOR keeps what just one covers, and the default OVER forms the union. On
    // antialiased edges, two half-covered pixels under IN give a quarter.
    switch (n.op) {
    case CombineModeIntersect:
        op = CAIRO_OPERATOR_IN;
        break;
    case CombineModeXor:
        op = CAIRO_OPERATOR_XOR;
        break;
    case CombineModeExclude:
    case CombineModeComplement:
        op = CAIRO_OPERATOR_DEST_OUT;
        break;
    default:
        break;
    }
    // The leaves fill with the source they find: keep it the opaque one,
    // not this node's group, for the nodes drawn after it.
    cairo_save(cr);
    // The outer group isolates this node. IN would otherwise also wipe out what the parent has
    // already drawn on the target, since it affects pixels the second operand leaves blank.
    cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
    Render(cr, first);
    cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
    Render(cr, second);
    cairo_pop_group_to_source(cr);
    // Set only after both operands are drawn, so the leaves inside them still paint with OVER.
    cairo_set_operator(cr, op);
    cairo_paint(cr);
    // The finished combination becomes the source and is laid over the target like a single leaf.
    cairo_pop_group_to_source(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Renders the tree into a new alpha surface through matrix m, from region to mask coordinates.
// Negative sizes count as zero. The caller must destroy the surface.
cairo_surface_t* Mask(const RegionNode& n, const cairo_matrix_t& m, int width, int height, bool antialias)
{
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(width, 0), std::max(height, 0));
    cairo_t* cr = cairo_create(mask);
    cairo_set_matrix(cr, &m);
    cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    Render(cr, n);
    cairo_destroy(cr);
    // Pending drawing has to reach the memory before anyone reads the pixels directly.
    cairo_surface_flush(mask);
    return mask;
}

// The region's mask sampled over its estimated box at up to 8 pixels per
// unit, which keeps answers within a pixel; one pixel of margin all round.
class SampledMask {
public:
    // Needs a bounded box. The longer side is held to 2048 samples: 100 units get the full 8 per
    // unit and 802 pixels with margins, while 1000 units get 2.048 per unit and 2050 pixels. The
    // tiny lower limit on the extent avoids a division by zero.
    SampledMask(const RegionNode& n, const RectF& box) : m_box(box)
    {
        const double extent = std::max(box.Width, box.Height);
        m_scale = std::min(8.0, 2048.0 / std::max(extent, 1e-6));
        m_w = static_cast<int>(std::ceil(box.Width * m_scale)) + 2 * kMargin;
        m_h = static_cast<int>(std::ceil(box.Height * m_scale)) + 2 * kMargin;
        cairo_matrix_t m;
        // Cairo applies the last added step first: subtract the box corner, scale, then add the
        // margin. With box.X 10 and scale 8, x 12 lands on pixel 17. InkedBounds undoes exactly
        // this mapping.
        cairo_matrix_init_translate(&m, kMargin, kMargin);
        cairo_matrix_scale(&m, m_scale, m_scale);
        cairo_matrix_translate(&m, -box.X, -box.Y);
        // Drawn without antialiasing, so a pixel is either in or out.
        m_mask = Mask(n, m, m_w, m_h, false);
    }
    // The object owns the surface; copying is disabled because two owners would destroy it twice.
    ~SampledMask() { cairo_surface_destroy(m_mask); }
    SampledMask(const SampledMask&) = delete;
    SampledMask& operator=(const SampledMask&) = delete;

    // Steps by Cairo's stride, which may be larger than m_w because rows are padded.
    const unsigned char* Row(int y) const
    {
        return cairo_image_surface_get_data(m_mask) + static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(m_mask);
    }
    static bool Inked(unsigned char value) { return value > 127; }

    // Any sample inked: the scan stops at the first.
    bool AnyInked() const
    {
        for (int y = 0; y < m_h; ++y) {
            const unsigned char* row = Row(y);
            for (int x = 0; x < m_w; ++x) {
                if (Inked(row[x]))
                    return true;
            }
        }
        return false;
    }

    // The inked part of the box, in region coordinates (empty area when
    // nothing is in).
    RectF InkedBounds() const
    {
        // Starts inside out, so the first inked pixel sets all four sides. If right is still -1
        // after the scan, nothing was inked.
        int left = m_w, top = m_h, right = -1, bottom = -1;
        for (int y = 0; y < m_h; ++y) {
            const unsigned char* row = Row(y);
            for (int x = 0; x < m_w; ++x) {
                if (Inked(row[x])) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        if (right < 0)
            return RectF();
        auto toX = [&](int px) { return static_cast<REAL>((px - kMargin) / m_scale + m_box.X); };
        auto toY = [&](int py) { return static_cast<REAL>((py - kMargin) / m_scale + m_box.Y); };
        // A pixel covers the span from its index to the next one, hence right + 1 and bottom + 1
        // for the far edges.
        RectF sampled(toX(left), toY(top), toX(right + 1) - toX(left), toY(bottom + 1) - toY(top));
        // Rounding the mask size up can carry the last sample past the box, so the result is cut
        // back to it.
        RectF clipped;
        if (!RectF::Intersect(clipped, sampled, m_box))
            return RectF();
        return clipped;
    }

private:
    static constexpr int kMargin = 1;
    RectF m_box;
    double m_scale = 1.0;
    int m_w = 0;
    int m_h = 0;
    cairo_surface_t* m_mask = nullptr;
};

RectF SampledBounds(const RegionNode& n, const RectF& box)
{
    return SampledMask(n, box).InkedBounds();
}

}  // namespace

Region::Region() : m_root(InfiniteNode()) {}

Region::Region(const RectF& rect) : m_root(RectNode(rect)) {}

Region::Region(const Rect& rect) : m_root(RectNode(RectF(rect))) {}

// A null path gives an empty region, not the infinite one of the default constructor, and leaves
// InvalidParameter for GetLastStatus to report.
Region::Region(const GraphicsPath* path) : m_root(path ? PathNode(*path) : EmptyNode())
{
    if (!path)
        m_lastStatus = InvalidParameter;
}

// Copying shares the node tree instead of duplicating it; later changes to either region give that
// one a new root.
Region::Region(const Region& other) = default;
Region& Region::operator=(const Region& other) = default;
Region::~Region() = default;

// The caller owns the returned object.
Region* Region::Clone() const
{
    return new Region(*this);
}

// Remembers failures only, so a later successful call does not hide an earlier error.
// GetLastStatus hands it out and clears it.
Status Region::SetStatus(Status status) const
{
    if (status != Ok)
        m_lastStatus = status;
    return status;
}

Status Region::GetLastStatus() const
{
    const Status status = m_lastStatus;
    m_lastStatus = Ok;
    return status;
}

Status Region::MakeInfinite()
{
    m_root = InfiniteNode();
    return Ok;
}

Status Region::MakeEmpty()
{
    m_root = EmptyNode();
    return Ok;
}

// The current region is the left operand and other the right one, which fixes the direction of
// Exclude (this minus other) and Complement (other minus this). Passing a region's own root is
// fine, since nodes are not modified.
Status Region::Combine(CombineMode mode, std::shared_ptr<const detail::RegionNode> other)
{
    m_root = CombineNodes(mode, m_root, other);
    return Ok;
}

// Defines the four overloads of one operation, for both rectangle types, a path and another
// region. A null pointer records InvalidParameter and leaves the region as it was.
#define MORVEX_REGION_COMBINE(Name, Mode)                                          \
    Status Region::Name(const RectF& rect) { return Combine(Mode, RectNode(rect)); } \
    Status Region::Name(const Rect& rect) { return Combine(Mode, RectNode(RectF(rect))); } \
    Status Region::Name(const GraphicsPath* path)                                   \
    {                                                                               \
        if (!path)                                                                  \
            return SetStatus(InvalidParameter);                                     \
        return Combine(Mode, PathNode(*path));                                      \
    }                                                                               \
    Status Region::Name(const Region* region)                                       \
    {                                                                               \
        if (!region)                                                                \
            return SetStatus(InvalidParameter);                                     \
        return Combine(Mode, region->m_root);                                       \
    }

MORVEX_REGION_COMBINE(Intersect, CombineModeIntersect)
MORVEX_REGION_COMBINE(Union, CombineModeUnion)
MORVEX_REGION_COMBINE(Xor, CombineModeXor)
MORVEX_REGION_COMBINE(Exclude, CombineModeExclude)
MORVEX_REGION_COMBINE(Complement, CombineModeComplement)

#undef MORVEX_REGION_COMBINE

Status Region::Translate(REAL dx, REAL dy)
{
    Matrix m;
    m.Translate(dx, dy);
    return Transform(&m);
}

Status Region::Translate(INT dx, INT dy)
{
    return Translate(static_cast<REAL>(dx), static_cast<REAL>(dy));
}

// A null matrix is reported and leaves the region unchanged. Both Translate overloads end up here.
Status Region::Transform(const Matrix* matrix)
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    m_root = TransformNode(m_root, *matrix);
    return Ok;
}

Status Region::GetBounds(RectF* rect, const Graphics*) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    const Box box = Estimate(*m_root);
    // Also taken by unbounded combinations, such as an infinite region with a rectangle cut out.
    if (box.infinite) {
        *rect = kInfiniteBounds;
        return Ok;
    }
    if (box.rect.IsEmptyArea()) {
        *rect = RectF();
        return Ok;
    }
    // Single shapes know their bounds, and so do boxes and their unions;
    // other combinations are measured.
    *rect = m_root->kind == RegionNode::Combine && !EstimateIsExact(*m_root) ? SampledBounds(*m_root, box.rect)
                                                                              : box.rect;
    return Ok;
}

// Rounds outward so that the integer rectangle holds the whole region: X 1.2 with Width 2.5 ends
// at 3.7, which gives left 1 and width 3.
Status Region::GetBounds(Rect* rect, const Graphics* g) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    RectF r;
    GetBounds(&r, g);
    if (r.IsEmptyArea()) {
        *rect = Rect();
        return Ok;
    }
    const INT left = static_cast<INT>(std::floor(r.X));
    const INT top = static_cast<INT>(std::floor(r.Y));
    *rect = Rect(left, top, static_cast<INT>(std::ceil(r.GetRight())) - left,
                 static_cast<INT>(std::ceil(r.GetBottom())) - top);
    return Ok;
}

// An empty estimate settles the matter, and so does a plain rectangle, which has an area by
// construction. The rest is rendered, single paths included: a lone diagonal line has a box with
// area but fills nothing.
BOOL Region::IsEmpty(const Graphics*) const
{
    const Box box = Estimate(*m_root);
    if (box.infinite)
        return FALSE;   // unbounded combinations are taken as not empty
    if (box.rect.IsEmptyArea())
        return TRUE;
    if (m_root->kind == RegionNode::Rectangle)
        return FALSE;
    return SampledMask(*m_root, box.rect).AnyInked() ? FALSE : TRUE;
}

// Looks at the root alone and relies on the shortcuts in CombineNodes, which reduce a union with
// an infinite region to the Infinite node.
BOOL Region::IsInfinite(const Graphics*) const
{
    return m_root->kind == RegionNode::Infinite ? TRUE : FALSE;
}

BOOL Region::IsVisible(REAL x, REAL y, const Graphics*) const
{
    return Contains(*m_root, x, y) ? TRUE : FALSE;
}

BOOL Region::IsVisible(const PointF& point, const Graphics* g) const
{
    return IsVisible(point.X, point.Y, g);
}

BOOL Region::IsVisible(INT x, INT y, const Graphics* g) const
{
    return IsVisible(static_cast<REAL>(x), static_cast<REAL>(y), g);
}

BOOL Region::IsVisible(const Point& point, const Graphics* g) const
{
    return IsVisible(point.X, point.Y, g);
}

// Tests whether the rectangle and the region share any area by intersecting a copy. A negative
// size is normalised on the way, and a zero size gives FALSE.
BOOL Region::IsVisible(REAL x, REAL y, REAL width, REAL height, const Graphics* g) const
{
    Region part(*this);
    part.Intersect(RectF(x, y, width, height));
    return part.IsEmpty(g) ? FALSE : TRUE;
}

BOOL Region::IsVisible(const RectF& rect, const Graphics* g) const
{
    return IsVisible(rect.X, rect.Y, rect.Width, rect.Height, g);
}

BOOL Region::IsVisible(INT x, INT y, INT width, INT height, const Graphics* g) const
{
    return IsVisible(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height), g);
}

BOOL Region::IsVisible(const Rect& rect, const Graphics* g) const
{
    return IsVisible(rect.X, rect.Y, rect.Width, rect.Height, g);
}

// Compares areas, not trees: the regions match when their symmetric difference is empty. A 10 by
// 10 rectangle thus equals the union of its two halves, although the nodes differ.
BOOL Region::Equals(const Region* region, const Graphics* g) const
{
    if (!region) {
        SetStatus(InvalidParameter);
        return FALSE;
    }
    if (IsInfinite(g) || region->IsInfinite(g))
        return IsInfinite(g) && region->IsInfinite(g) ? TRUE : FALSE;
    Region difference(*this);
    difference.Xor(region);
    return difference.IsEmpty(g);
}

namespace detail {

namespace {

// Successive Cairo clips can only narrow each other, so a tree can become a clip only if
// intersections are its sole operations.
bool Clippable(const RegionNode& n)
{
    if (n.kind != RegionNode::Combine)
        return true;
    return n.op == CombineModeIntersect && Clippable(*n.left) && Clippable(*n.right);
}

// Adds the tree to cr's clip, one leaf after another. Call it only when Clippable holds: the
// Combine case does not look at op and treats every node as an intersection.
void ApplyClip(cairo_t* cr, const RegionNode& n)
{
    switch (n.kind) {
    case RegionNode::Infinite:
        return;
    case RegionNode::Empty:
        cairo_new_path(cr);
        // Clipping to a rectangle without area shuts out all later drawing.
        cairo_rectangle(cr, 0, 0, 0, 0);
        cairo_clip(cr);
        return;
    case RegionNode::Rectangle:
        cairo_new_path(cr);
        cairo_rectangle(cr, n.rect.X, n.rect.Y, n.rect.Width, n.rect.Height);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_clip(cr);
        return;
    case RegionNode::Path:
        cairo_new_path(cr);
        AppendPath(cr, *n.path);
        cairo_clip(cr);
        return;
    case RegionNode::Combine:
        ApplyClip(cr, *n.left);
        ApplyClip(cr, *n.right);
        return;
    }
}

// Cairo keeps clip boxes in 24.8 fixed point, a coordinate rounded to the
// nearest 1/256 (ties to even, as the FPU rounds).
bool ToFixed(double v, std::int64_t* fixed)
{
    // Written as a negated comparison so that NaN is refused along with large values. For the
    // rounding, 1.3 becomes 332.8 and is stored as 333.
    if (!(std::fabs(v) < 2097152.0))   // sums stay inside the fixed range
        return false;
    *fixed = static_cast<std::int64_t>(std::nearbyint(v * 256.0));
    return true;
}

// Edges in 1/256 pixel. The extreme defaults mark sides that no rectangle has limited yet, and the
// box is empty once x2 <= x1 or y2 <= y1.
struct FixedBox {
    std::int64_t x1 = INT64_MIN, y1 = INT64_MIN, x2 = INT64_MAX, y2 = INT64_MAX;
};

// Intersects box with the rectangles of a tree of intersections, each as
// Cairo would place its corners (the far corner is the near one plus the
// size, each rounded). False for any other node.
bool FoldRectangles(const RegionNode& n, FixedBox* box)
{
    switch (n.kind) {
    case RegionNode::Infinite:
        return true;
    case RegionNode::Rectangle: {
        // Position and size are rounded separately and then added: X 0.4 and Width 0.4 give 102 +
        // 102 = 204, whereas rounding the far edge 0.8 directly would give 205.
        std::int64_t x = 0, y = 0, w = 0, h = 0;
        if (!ToFixed(n.rect.X, &x) || !ToFixed(n.rect.Y, &y) || !ToFixed(n.rect.Width, &w) ||
            !ToFixed(n.rect.Height, &h))
            return false;
        box->x1 = std::max(box->x1, x);
        box->y1 = std::max(box->y1, y);
        box->x2 = std::min(box->x2, x + w);
        box->y2 = std::min(box->y2, y + h);
        return true;
    }
    case RegionNode::Combine:
        // A failure on the right may leave box already narrowed by the left, so callers must
        // discard it when the result is false.
        return n.op == CombineModeIntersect && FoldRectangles(*n.left, box) && FoldRectangles(*n.right, box);
    case RegionNode::Empty:
    case RegionNode::Path:
        break;
    }
    return false;
}

// Rectangles intersected one by one leave Cairo the same clip as the one
// box they share (its rounding to pixels, when not antialiased, commutes
// with the intersection), at a quarter of the path building. Only where
// user space is the target's own, so the box's corners are exact.
bool ClipToFoldedRectangles(cairo_t* cr, const RegionNode& root)
{
    if (root.kind != RegionNode::Combine && root.kind != RegionNode::Rectangle)
        return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xx != 1 || m.yx != 0 || m.xy != 0 || m.yy != 1 || m.x0 != 0 || m.y0 != 0)
        return false;
    // Asks for the group target because inside a pushed group drawing goes to that surface, which
    // can have its own offset.
    cairo_surface_t* target = cairo_get_group_target(cr);
    double ox = 0, oy = 0, sx = 1, sy = 1;
    cairo_surface_get_device_offset(target, &ox, &oy);
    cairo_surface_get_device_scale(target, &sx, &sy);
    if (ox != 0 || oy != 0 || sx != 1 || sy != 1)
        return false;
    FixedBox box;
    if (!FoldRectangles(root, &box))
        return false;
    cairo_new_path(cr);
    // Disjoint rectangles leave the sides crossed, for example 0..5 and 7..9 give x1 7 and x2 5,
    // and must clip everything away. Dividing by 256 is exact in double, so Cairo gets back the
    // same fixed values.
    if (box.x2 > box.x1 && box.y2 > box.y1)
        cairo_rectangle(cr, box.x1 / 256.0, box.y1 / 256.0, (box.x2 - box.x1) / 256.0, (box.y2 - box.y1) / 256.0);
    else
        cairo_rectangle(cr, 0, 0, 0, 0);
    cairo_clip(cr);
    return true;
}

}  // namespace

// Boxes that do not meet give a zero size, never a negative one: x 0..4 against 6..8 yields width
// 0 at x 6.
PixelRect Overlap(const PixelRect& a, const PixelRect& b)
{
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    return PixelRect{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// Succeeds only if the region, read in pixels, is a box with all sides on pixel boundaries after
// rounding to 1/256. An edge at 3.001 rounds to 768 and passes as 3; 3.5 is 896 and fails.
// Disjoint rectangles succeed with an empty box, but an Empty root returns false.
bool WholePixelBox(const Region& region, PixelRect* box)
{
    const RegionNode& root = *region.Root();
    // Small enough that the far edges and the full width of twice this value still fit in an int.
    constexpr int kFar = 1 << 29;
    if (root.kind == RegionNode::Infinite) {
        *box = PixelRect{-kFar, -kFar, 2 * kFar, 2 * kFar};
        return true;
    }
    if (root.kind != RegionNode::Combine && root.kind != RegionNode::Rectangle)
        return false;
    FixedBox fixed;
    if (!FoldRectangles(root, &fixed))
        return false;
    if (fixed.x2 <= fixed.x1 || fixed.y2 <= fixed.y1) {
        *box = PixelRect{};
        return true;
    }
    // Far sides left open by infinite parts stay far.
    const auto pixel = [](std::int64_t v, int* out) {
        // Has to come before the whole-pixel test: INT64_MAX is not a multiple of 256, so an open
        // far side would be refused.
        if (v == INT64_MIN || v == INT64_MAX) {
            *out = v < 0 ? -kFar : kFar;
            return true;
        }
        if (v % 256 != 0)
            return false;
        *out = static_cast<int>(std::clamp<std::int64_t>(v / 256, -kFar, kFar));
        return true;
    };
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!pixel(fixed.x1, &x1) || !pixel(fixed.y1, &y1) || !pixel(fixed.x2, &x2) || !pixel(fixed.y2, &y2))
        return false;
    *box = PixelRect{x1, y1, std::max(x2 - x1, 0), std::max(y2 - y1, 0)};
    return true;
}

// Narrows cr's clip to the region under its current matrix. On false nothing on cr has changed,
// and the caller needs another way, such as a mask.
bool ClipToRegion(cairo_t* cr, const Region& region)
{
    const RegionNode& root = *region.Root();
    if (!Clippable(root))
        return false;
    // This route does not touch the fill rule, so only the general one below has to restore it.
    if (ClipToFoldedRectangles(cr, root))
        return true;
    // Clipping consumes the current path and sets the fill rule; keep the
    // caller's fill rule.
    const cairo_fill_rule_t rule = cairo_get_fill_rule(cr);
    ApplyClip(cr, root);
    cairo_set_fill_rule(cr, rule);
    return true;
}

// Takes any region, including those ClipToRegion refuses. The caller destroys the returned
// surface.
cairo_surface_t* RegionMask(const Region& region, const cairo_matrix_t& worldToDevice, int width, int height,
                            bool antialias)
{
    return Mask(*region.Root(), worldToDevice, width, height, antialias);
}

namespace {

bool HoldsPath(const RegionNode& n)
{
    if (n.kind == RegionNode::Combine)
        return HoldsPath(*n.left) || HoldsPath(*n.right);
    return n.kind == RegionNode::Path;
}

}  // namespace

bool IsEmptyNode(const Region& region)
{
    return region.Root()->kind == RegionNode::Empty;
}

// True when ClipToRegion would accept the region but at least one leaf is a path, so the folded
// rectangle route cannot serve it.
bool ClipsThroughPath(const Region& region)
{
    const RegionNode& root = *region.Root();
    return Clippable(root) && HoldsPath(root);
}

// Like WholePixelBox, but edges between pixels are rounded by RoundedPixelEdge instead of being
// refused. A box whose opposite edges round to the same pixel ends up with no width or height.
bool RoundedPixelBox(const Region& region, PixelRect* box)
{
    const RegionNode& root = *region.Root();
    constexpr int kFar = 1 << 29;
    if (root.kind == RegionNode::Infinite) {
        *box = PixelRect{-kFar, -kFar, 2 * kFar, 2 * kFar};
        return true;
    }
    if (root.kind != RegionNode::Combine && root.kind != RegionNode::Rectangle)
        return false;
    FixedBox fixed;
    if (!FoldRectangles(root, &fixed))
        return false;
    if (fixed.x2 <= fixed.x1 || fixed.y2 <= fixed.y1) {
        *box = PixelRect{};
        return true;
    }
    const auto pixel = [](std::int64_t v) {
        // Open sides are mapped before rounding, as their marker values are not real coordinates.
        if (v == INT64_MIN || v == INT64_MAX)
            return v < 0 ? -kFar : kFar;
        return static_cast<int>(std::clamp<std::int64_t>(RoundedPixelEdge(v), -kFar, kFar));
    };
    const int x1 = pixel(fixed.x1), y1 = pixel(fixed.y1), x2 = pixel(fixed.x2), y2 = pixel(fixed.y2);
    *box = PixelRect{x1, y1, std::max(x2 - x1, 0), std::max(y2 - y1, 0)};
    return true;
}

bool CairoFixed(double v, std::int64_t* fixed)
{
    return ToFixed(v, fixed);
}

bool PixelBox(const Region& region, PixelRect* box)
{
    const Box b = Estimate(*region.Root());
    if (b.infinite)
        return false;
    *box = PixelRect{};
    if (b.rect.IsEmptyArea())
        return true;
    // Beyond the fixed range Cairo cannot place it anyway: take it as unbounded.
    if (!(std::fabs(b.rect.X) < 1e6f && std::fabs(b.rect.Y) < 1e6f && b.rect.Width < 2e6f && b.rect.Height < 2e6f))
        return false;
    // A pixel of margin: an antialiased edge on a box side touches the next.
    const int x0 = static_cast<int>(std::floor(b.rect.X)) - 1;
    const int y0 = static_cast<int>(std::floor(b.rect.Y)) - 1;
    const int x1 = static_cast<int>(std::ceil(b.rect.GetRight())) + 1;
    const int y1 = static_cast<int>(std::ceil(b.rect.GetBottom())) + 1;
    *box = PixelRect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

PixelRect WithinPixelBox(const Region& region, const PixelRect& area)
{
    PixelRect box;
    // Without a limit the area is overlapped with itself, which returns it unchanged except that
    // negative sizes become zero.
    return PixelBox(region, &box) ? Overlap(area, box) : Overlap(area, area);
}

// Records how much of each pixel in area Cairo's own clip lets through, as an alpha surface the
// caller destroys. Returns null when the region cannot be expressed as a clip.
cairo_surface_t* ClipCoverage(const Region& region, cairo_antialias_t antialias, const PixelRect& area)
{
    cairo_surface_t* mask =
        cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(area.width, 0), std::max(area.height, 0));
    // Whole-pixel offset: the clip's fixed-point edges are those of the target.
    cairo_surface_set_device_offset(mask, -area.x, -area.y);
    cairo_t* cr = cairo_create(mask);
    cairo_set_antialias(cr, antialias);
    // With a nonzero offset the folded rectangle shortcut declines, and the leaves are clipped one
    // by one.
    const bool clipped = ClipToRegion(cr, region);
    if (clipped)
        cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    // From here on the surface is addressed from its own corner: with area.x 40, target column 42
    // is mask column 2.
    cairo_surface_set_device_offset(mask, 0, 0);
    if (!clipped) {
        cairo_surface_destroy(mask);
        return nullptr;
    }
    return mask;
}

}  // namespace detail

}  // namespace Gdiplus

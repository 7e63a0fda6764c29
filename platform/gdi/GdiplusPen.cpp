/*
 * Holds a pen's settings and turns them into a Cairo stroke of the current path. Setters check
 * their arguments and leave the old value in place on failure; the stroke reads the stored values
 * later, so width, dashes and caps are combined only at drawing time. StrokeCurrentPath checks the
 * pen, then Stroke sets width, join, dash and cap on the context. It strokes directly when Cairo's
 * single cap style is enough, and otherwise builds an alpha mask from the stroke plus cap shapes,
 * or from a clipped double-width stroke for inset pens. The brush is painted once through that
 * mask.
 */
#include "platform/gdi/GdiplusPen.h"

#include "platform/gdi/GdiplusBrush.h"
#include "platform/gdi/GdiplusDetail.h"

#include <cmath>

namespace Gdiplus {

struct PenAccess {
    static void Stroke(cairo_t* cr, const Pen& pen);
    static Status ConstructStatus(const Pen& pen)
    {
        // A failed constructor's status wins over the brush's. An Ok result also means m_brush is
        // set, which Stroke relies on when it dereferences it.
        if (pen.m_constructStatus != Ok)
            return pen.m_constructStatus;
        return pen.m_brush ? detail::BrushStatus(*pen.m_brush) : InvalidParameter;
    }
};

namespace {

constexpr double kPi = 3.14159265358979323846;

// Dash and gap lengths of the styles, in pen widths.
std::vector<double> StylePattern(DashStyle style)
{
    // Solid and custom both give an empty list, so callers must look at m_dashPattern first for
    // custom. With a pen 2 wide, DashDot becomes 6 on, 2 off, 2 on, 2 off.
    switch (style) {
    case DashStyleDash:
        return {3, 1};
    case DashStyleDot:
        return {1, 1};
    case DashStyleDashDot:
        return {3, 1, 1, 1};
    case DashStyleDashDotDot:
        return {3, 1, 1, 1, 1, 1};
    default:
        break;
    }
    return {};
}

cairo_line_cap_t CairoCap(LineCap cap)
{
    switch (cap) {
    case LineCapSquare:
        return CAIRO_LINE_CAP_SQUARE;
    case LineCapRound:
        return CAIRO_LINE_CAP_ROUND;
    default:
        break;
    }
    return CAIRO_LINE_CAP_BUTT;
}

// Caps Cairo draws itself; the rest are drawn as shapes at the ends.
bool NativeCap(LineCap cap)
{
    // NoAnchor and Custom count as native although CairoCap turns them into a butt end: they add
    // no shape.
    return cap == LineCapFlat || cap == LineCapSquare || cap == LineCapRound || cap == LineCapNoAnchor ||
           cap == LineCapCustom;
}

bool ValidLineCap(LineCap cap)
{
    // Two ranges, because the enum values jump between LineCapTriangle and LineCapNoAnchor.
    return (cap >= LineCapFlat && cap <= LineCapTriangle) || (cap >= LineCapNoAnchor && cap <= LineCapArrowAnchor) ||
           cap == LineCapCustom;
}

bool ValidDashCap(DashCap cap)
{
    return cap == DashCapFlat || cap == DashCapRound || cap == DashCapTriangle;
}

struct End {
    double x, y;    // the end point
    double dx, dy;  // unit direction pointing out of the line
};

// Points of one subpath in user space, with bezier control points kept among them.
struct Figure {
    std::vector<std::pair<double, double>> points;
    bool closed = false;
};

std::vector<Figure> Figures(const cairo_path_t* path)
{
    std::vector<Figure> out;
    // header.length counts the header itself plus its points, so a curve advances by 4 and its
    // points sit at d[1] to d[3].
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* d = &path->data[i];
        switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO:
            out.emplace_back();
            out.back().points.emplace_back(d[1].point.x, d[1].point.y);
            break;
        case CAIRO_PATH_LINE_TO:
            if (out.empty())
                out.emplace_back();
            out.back().points.emplace_back(d[1].point.x, d[1].point.y);
            break;
        case CAIRO_PATH_CURVE_TO:
            if (out.empty())
                out.emplace_back();
            // Control points are kept because the one next to an end gives the curve's tangent
            // there, which FigureEnd uses as the cap direction.
            for (int k = 1; k <= 3; ++k)
                out.back().points.emplace_back(d[k].point.x, d[k].point.y);
            break;
        case CAIRO_PATH_CLOSE_PATH:
            if (!out.empty())
                out.back().closed = true;
            break;
        }
    }
    // Cairo follows a closed figure with a move to its start; a lone move
    // draws nothing.
    std::erase_if(out, [](const Figure& f) { return f.points.size() < 2; });
    return out;
}

// The open end of a figure: its end point and the direction out of it,
// from the nearest point that differs.
bool FigureEnd(const Figure& f, bool atStart, End* end)
{
    const auto& pts = f.points;
    if (pts.size() < 2)
        return false;
    const auto& p = atStart ? pts.front() : pts.back();
    // Walks inward from the chosen end. For (0,0), (10,0) the start direction is (-1,0) and the
    // end direction (1,0).
    for (size_t k = 1; k < pts.size(); ++k) {
        const auto& q = atStart ? pts[k] : pts[pts.size() - 1 - k];
        const double dx = p.first - q.first;
        const double dy = p.second - q.second;
        const double len = std::hypot(dx, dy);
        // Points that coincide with the end give no direction and would divide by zero, so they
        // are passed over.
        if (len > 1e-9) {
            *end = End{p.first, p.second, dx / len, dy / len};
            return true;
        }
    }
    // All points coincide: there is no direction, and the caller draws no cap.
    return false;
}

// Appends the cap shape at an end as a closed figure (width w).
void AppendCap(cairo_t* cr, LineCap cap, const End& e, double w)
{
    const double h = w / 2;
    const double nx = -e.dy;   // normal
    const double ny = e.dx;
    // a runs outward along the line and b across it. For an end at (10,0) pointing (1,0) with w =
    // 4, the square cap has corners (10,-2), (12,-2), (12,2), (10,2).
    auto move = [&](double a, double b) { cairo_move_to(cr, e.x + a * e.dx + b * nx, e.y + a * e.dy + b * ny); };
    auto line = [&](double a, double b) { cairo_line_to(cr, e.x + a * e.dx + b * nx, e.y + a * e.dy + b * ny); };
    switch (cap) {
    case LineCapSquare:
        move(0, -h);
        line(h, -h);
        line(h, h);
        line(0, h);
        break;
    case LineCapRound:
        // Without a new subpath, cairo_arc would draw a line from the previous cap to the circle.
        cairo_new_sub_path(cr);
        cairo_arc(cr, e.x, e.y, h, 0, 2 * kPi);
        break;
    case LineCapTriangle:
        move(0, -h);
        line(h, 0);
        line(0, h);
        break;
    // Anchors are drawn about the end point, larger than the pen.
    case LineCapSquareAnchor:
        move(-w, -w);
        line(w, -w);
        line(w, w);
        line(-w, w);
        break;
    case LineCapRoundAnchor:
        cairo_new_sub_path(cr);
        cairo_arc(cr, e.x, e.y, w, 0, 2 * kPi);
        break;
    case LineCapDiamondAnchor:
        move(-w, 0);
        line(0, -w);
        line(w, 0);
        line(0, w);
        break;
    // The tip sits on the end point and the base lies 2w back inside the line: with w = 4 and the
    // end at (10,0), the base runs from (2,-4) to (2,4).
    case LineCapArrowAnchor:
        move(0, 0);
        line(-2 * w, -w);
        line(-2 * w, w);
        break;
    default:
        return;
    }
    cairo_close_path(cr);
}

void AppendFigures(cairo_t* cr, const cairo_path_t* path)
{
    cairo_append_path(cr, path);
}

}  // namespace

// ---------------- Pen ----------------

Pen::Pen() = default;

Pen::Pen(const Color& color, REAL width) : m_width(width), m_brush(std::make_unique<SolidBrush>(color))
{
    // Written as a negation so that NaN fails too. Zero is accepted and is stroked one pixel wide.
    if (!(width >= 0))
        m_constructStatus = lastStatus = InvalidParameter;
}

Pen::Pen(const Brush* brush, REAL width) : m_width(width)
{
    if (brush)
        m_brush.reset(brush->Clone());
    if (!brush || !(width >= 0))
        m_constructStatus = lastStatus = InvalidParameter;
}

Pen::~Pen() = default;

// The caller owns the result, which has its own copy of the brush. lastStatus is not carried over,
// while m_constructStatus is. A new field has to be added to this list by hand.
Pen* Pen::Clone() const
{
    auto* p = new Pen();
    p->m_width = m_width;
    if (m_brush)
        p->m_brush.reset(m_brush->Clone());
    p->m_dashStyle = m_dashStyle;
    p->m_dashPattern = m_dashPattern;
    p->m_dashOffset = m_dashOffset;
    p->m_dashCap = m_dashCap;
    p->m_startCap = m_startCap;
    p->m_endCap = m_endCap;
    p->m_lineJoin = m_lineJoin;
    p->m_miterLimit = m_miterLimit;
    p->m_alignment = m_alignment;
    p->m_constructStatus = m_constructStatus;
    return p;
}

Status Pen::GetLastStatus() const
{
    // Reading clears the status, so a second call in a row returns Ok.
    const Status s = lastStatus;
    lastStatus = Ok;
    return s;
}

Status Pen::SetWidth(REAL width)
{
    if (!(width >= 0))
        return SetStatus(InvalidParameter);
    m_width = width;
    return Ok;
}

Status Pen::SetColor(const Color& color)
{
    m_brush = std::make_unique<SolidBrush>(color);
    return Ok;
}

Status Pen::GetColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    // The type check is what makes the cast to SolidBrush below valid.
    if (!m_brush || m_brush->GetType() != BrushTypeSolidColor)
        return SetStatus(WrongState);
    return static_cast<const SolidBrush&>(*m_brush).GetColor(color);
}

Status Pen::SetBrush(const Brush* brush)
{
    if (!brush)
        return SetStatus(InvalidParameter);
    m_brush.reset(brush->Clone());
    return Ok;
}

// Returns a fresh clone that the caller must delete; changing it does not affect the pen.
Brush* Pen::GetBrush() const
{
    return m_brush ? m_brush->Clone() : nullptr;
}

PenType Pen::GetPenType() const
{
    return m_brush ? static_cast<PenType>(m_brush->GetType()) : PenTypeUnknown;
}

// Leaves m_dashPattern alone, so returning to the custom style brings the last pattern back.
// Custom with no pattern set strokes as a solid line.
Status Pen::SetDashStyle(DashStyle dashStyle)
{
    if (dashStyle < DashStyleSolid || dashStyle > DashStyleCustom)
        return SetStatus(InvalidParameter);
    m_dashStyle = dashStyle;
    return Ok;
}

Status Pen::SetDashPattern(const REAL* dashArray, INT count)
{
    if (!dashArray || count <= 0)
        return SetStatus(InvalidParameter);
    // Every entry is checked before anything is stored, so a bad one leaves the old pattern and
    // style.
    for (INT i = 0; i < count; ++i)
        if (!(dashArray[i] > 0))
            return SetStatus(InvalidParameter);
    m_dashPattern.assign(dashArray, dashArray + count);
    m_dashStyle = DashStyleCustom;
    return Ok;
}

INT Pen::GetDashPatternCount() const
{
    if (m_dashStyle == DashStyleCustom)
        return static_cast<INT>(m_dashPattern.size());
    return static_cast<INT>(StylePattern(m_dashStyle).size());
}

Status Pen::GetDashPattern(REAL* dashArray, INT count) const
{
    const INT n = GetDashPatternCount();
    // A solid pen has no pattern, so asking for it is an error and not an empty success.
    if (!dashArray || count < n || n == 0)
        return SetStatus(InvalidParameter);
    if (m_dashStyle == DashStyleCustom) {
        std::copy(m_dashPattern.begin(), m_dashPattern.end(), dashArray);
    } else {
        const auto p = StylePattern(m_dashStyle);
        for (size_t i = 0; i < p.size(); ++i)
            dashArray[i] = static_cast<REAL>(p[i]);
    }
    return Ok;
}

// Measured in pen widths, like the pattern: 0.5 on a pen 4 wide shifts the dashes by 2 units.
Status Pen::SetDashOffset(REAL dashOffset)
{
    m_dashOffset = dashOffset;
    return Ok;
}

Status Pen::SetDashCap(DashCap dashCap)
{
    if (!ValidDashCap(dashCap))
        return SetStatus(InvalidParameter);
    m_dashCap = dashCap;
    return Ok;
}

Status Pen::SetStartCap(LineCap startCap)
{
    if (!ValidLineCap(startCap))
        return SetStatus(InvalidParameter);
    m_startCap = startCap;
    return Ok;
}

Status Pen::SetEndCap(LineCap endCap)
{
    if (!ValidLineCap(endCap))
        return SetStatus(InvalidParameter);
    m_endCap = endCap;
    return Ok;
}

Status Pen::SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap)
{
    // All three are checked first, so one bad cap changes none of them.
    if (!ValidLineCap(startCap) || !ValidLineCap(endCap) || !ValidDashCap(dashCap))
        return SetStatus(InvalidParameter);
    m_startCap = startCap;
    m_endCap = endCap;
    m_dashCap = dashCap;
    return Ok;
}

Status Pen::SetLineJoin(LineJoin lineJoin)
{
    if (lineJoin < LineJoinMiter || lineJoin > LineJoinMiterClipped)
        return SetStatus(InvalidParameter);
    m_lineJoin = lineJoin;
    return Ok;
}

Status Pen::SetMiterLimit(REAL miterLimit)
{
    // GDI+ takes anything and uses at least 1.
    m_miterLimit = std::max(miterLimit, 1.0f);
    return Ok;
}

Status Pen::SetAlignment(PenAlignment penAlignment)
{
    if (penAlignment != PenAlignmentCenter && penAlignment != PenAlignmentInset)
        return SetStatus(InvalidParameter);
    m_alignment = penAlignment;
    return Ok;
}

// ---------------- stroking ----------------

void PenAccess::Stroke(cairo_t* cr, const Pen& pen)
{
    // World units to device pixels, for the one-pixel minimum.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Square root of the area scale, an average when the axes differ: scaling by 2 and 8 gives 4.
    const double scale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
    double w = pen.m_width;
    bool thin = false;
    // Width 1 at scale 0.5 would cover half a pixel, so w becomes 2 units. The scale test avoids
    // dividing by zero under a singular matrix.
    if (scale > 0 && w * scale < 1) {
        w = 1 / scale;
        thin = true;
    }
    cairo_set_line_width(cr, w);

    switch (pen.m_lineJoin) {
    case LineJoinBevel:
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
        break;
    case LineJoinRound:
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        break;
    default:
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_set_miter_limit(cr, pen.m_miterLimit);
        break;
    }

    std::vector<double> dashes = pen.m_dashStyle == DashStyleCustom
                                     ? std::vector<double>(pen.m_dashPattern.begin(), pen.m_dashPattern.end())
                                     : StylePattern(pen.m_dashStyle);
    const bool dashed = !dashes.empty();
    if (dashed) {
        // Uses the widened w, so dashes of a thin pen are multiples of one pixel.
        for (double& d : dashes)
            d *= w;
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), pen.m_dashOffset * w);
    } else {
        // Clears any dash the caller left on the context.
        cairo_set_dash(cr, nullptr, 0, 0);
    }

    // Cairo has one cap for every end: dashes take the dash cap; a solid
    // line takes its start cap when both ends agree. Other ends get shapes.
    LineCap nativeCap = LineCapFlat;
    if (dashed)
        nativeCap = pen.m_dashCap == DashCapRound ? LineCapRound : LineCapFlat;
    else if (pen.m_startCap == pen.m_endCap && NativeCap(pen.m_startCap))
        nativeCap = pen.m_startCap;
    cairo_set_line_cap(cr, CairoCap(nativeCap));
    // An end needs a shape only if Cairo's cap does not already draw it. A solid line with a flat
    // start and round end strokes with butt caps and gets a circle at its end.
    const bool startShape = pen.m_startCap != nativeCap && pen.m_startCap != LineCapFlat &&
                            pen.m_startCap != LineCapNoAnchor && pen.m_startCap != LineCapCustom;
    const bool endShape = pen.m_endCap != nativeCap && pen.m_endCap != LineCapFlat && pen.m_endCap != LineCapNoAnchor &&
                          pen.m_endCap != LineCapCustom;

    // Copied because stroking and clipping consume the current path, and the figures are needed
    // again below.
    cairo_path_t* path = cairo_copy_path(cr);
    const std::vector<Figure> figures = Figures(path);
    bool allClosed = !figures.empty();
    for (const auto& f : figures)
        allClosed = allClosed && f.closed;
    // A single open figure makes the whole path stroke centred, as does a pen widened to the
    // one-pixel minimum.
    const bool inset = pen.m_alignment == PenAlignmentInset && allClosed && !thin;

    if (!startShape && !endShape && !inset) {
        detail::SetBrushSource(cr, *pen.m_brush);
        cairo_stroke(cr);
        cairo_path_destroy(path);
        return;
    }

    // Strokes and cap shapes would overlap; draw them into one coverage mask
    // so a translucent pen is painted once.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    if (inset) {
        // Inside the outline only: clip to the fill, stroke twice as wide.
        AppendFigures(cr, path);
        // Clipping consumes the path, hence the second append before the stroke.
        cairo_clip(cr);
        // A pen 3 wide strokes 6, of which the clip keeps the inner 3.
        cairo_set_line_width(cr, 2 * w);
    }
    AppendFigures(cr, path);
    cairo_stroke(cr);
    if (!inset) {
        for (const auto& f : figures) {
            if (f.closed)
                continue;
            End e{};
            if (startShape && FigureEnd(f, true, &e))
                AppendCap(cr, pen.m_startCap, e, w);
            if (endShape && FigureEnd(f, false, &e))
                AppendCap(cr, pen.m_endCap, e, w);
        }
        // Even-odd would leave a hole where two caps overlap, as on a very short line.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    }
    // Popping the group also drops the clip, the black source and the doubled width set inside it.
    cairo_pattern_t* mask = cairo_pop_group(cr);
    detail::SetBrushSource(cr, *pen.m_brush);
    // Paints the brush through the mask's alpha, so overlaps of stroke and caps do not darken.
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
    cairo_restore(cr);
    cairo_path_destroy(path);
}

namespace detail {

Status PenStatus(const Pen& pen)
{
    return PenAccess::ConstructStatus(pen);
}

// Consumes the current path whether or not the pen is usable, and leaves the rest of the caller's
// drawing state as it was.
void StrokeCurrentPath(cairo_t* cr, const Pen& pen)
{
    if (PenAccess::ConstructStatus(pen) != Ok) {
        cairo_new_path(cr);
        return;
    }
    cairo_save(cr);
    PenAccess::Stroke(cr, pen);
    cairo_restore(cr);
    // cairo_restore does not bring back or clear the path, so it is emptied explicitly.
    cairo_new_path(cr);
}

}  // namespace detail

}  // namespace Gdiplus

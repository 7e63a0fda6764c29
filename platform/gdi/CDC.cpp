/*
 * Implements GDI drawing on Cairo: CDC methods and flat calls look up the DeviceContext of a
 * handle, map logical to device pixels, then draw or change its state. Shapes run through
 * DrawShape, which fills and then strokes, or records the outline while a path is open; Paint
 * applies the ROP2. What Cairo cannot express, such as XOR, is written pixel by pixel through
 * ForEachPixel, within the visible region and clip. Figures hold pixel indexes, so strokes add
 * half a pixel to reach pixel centres. Mutex-guarded maps tie handles to their CDC wrappers.
 */
#include "platform/gdi/CDC.h"
#include "platform/gdi/CDrawBatch.h"

#include "platform/gdi/GdiDeviceContext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <numbers>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gdi {

// Everything SaveDC keeps. Selected objects are retained by the snapshot
// so deleting one while it waits on the stack is safe.
struct SavedState {
    // The four objects are plain pointers; SaveDC retains each one after copying it, and the
    // deleter releases it. A null bitmap is allowed and skipped in both places.
    PenData* pen = nullptr;
    BrushData* brush = nullptr;
    FontData* font = nullptr;
    BitmapData* bitmap = nullptr;
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = 0;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int arcDirection = AD_COUNTERCLOCKWISE;
    int charExtra = 0;
    int justifyExtra = 0;
    int justifyCount = 0;
    POINT brushOrg{0, 0};
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0};
    POINT viewportOrg{0, 0};
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
    POINT currentPos{0, 0};
    // A copy that the snapshot owns. Null means that no clip was set, and RestoreDC brings that
    // state back as well.
    cairo_region_t* clip = nullptr;
};

// Undoes what SaveDC took: one release for each object it retained, then the clip copy. RestoreDC
// nulls the clip pointer after moving the region into the context, so the region is not destroyed
// a second time here.
void SavedStateDeleter::operator()(SavedState* p) const
{
    if (p == nullptr)
        return;
    for (ObjectData* o : {static_cast<ObjectData*>(p->pen), static_cast<ObjectData*>(p->brush),
                          static_cast<ObjectData*>(p->font), static_cast<ObjectData*>(p->bitmap)}) {
        if (o != nullptr)
            ReleaseSelected(o);
    }
    if (p->clip != nullptr)
        cairo_region_destroy(p->clip);
    delete p;
}

}  // namespace gdi

using gdi::BitmapData;
using gdi::BrushData;
using gdi::DCKind;
using gdi::DeviceContext;
using gdi::FontData;
using gdi::ObjectData;
using gdi::ObjectKind;
using gdi::PathFigure;
using gdi::PenData;
using gdi::RegionData;

namespace {

// Doubles, because arc points and half-pixel shifts fall between whole pixels.
struct DPoint {
    double x;
    double y;
};

// A point names a pixel, not a corner: (3, 4) is the pixel whose centre lies at (3.5, 4.5).
// AddFigurePath adds that half when it strokes; a fill that is to run through pixel centres has to
// add it before AddFillPath.
struct Figure {
    std::vector<DPoint> pts;   // device pixels, pixel-index convention
    bool closed = false;
};

// A handle is the address of the object's data seen as ObjectData, so null data gives a null
// handle.
HGDIOBJ HandleOf(ObjectData* d)
{
    return static_cast<HGDIOBJ>(d);
}

DeviceContext* Ctx(HDC h)
{
    return gdi::LookupDC(h);
}

// ---------------------------------------------------------------- pixels

bool IsImage(cairo_surface_t* s)
{
    return s != nullptr && cairo_surface_get_type(s) == CAIRO_SURFACE_TYPE_IMAGE;
}

// True only for images of 32 bits a pixel, whose rows can be read as uint32 words. A PDF page or
// an A8 image gives false, and callers then draw through Cairo or refuse.
bool PixelFormatOk(cairo_surface_t* s)
{
    if (!IsImage(s))
        return false;
    const cairo_format_t f = cairo_image_surface_get_format(s);
    return f == CAIRO_FORMAT_RGB24 || f == CAIRO_FORMAT_ARGB32;
}

// COLORREF is 0x00BBGGRR; a pixel word is 0xAARRGGBB.
std::uint32_t RgbOf(COLORREF c)
{
    // RGB(0x12, 0x34, 0x56) is stored as 0x00563412 and comes out as 0x123456.
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

COLORREF ColorOfRgb(std::uint32_t rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The un-premultiplied 0xRRGGBB of a pixel.
std::uint32_t ReadRgb(std::uint32_t px, cairo_format_t f)
{
    if (f == CAIRO_FORMAT_RGB24)
        return px & 0xFFFFFF;
    const std::uint32_t a = px >> 24;
    if (a == 0)
        return 0;
    if (a == 255)
        return px & 0xFFFFFF;
    // Divides the alpha out again, rounding to nearest: a channel stored as 64 under alpha 128
    // gives (64 * 255 + 64) / 128 = 128. The cap at 255 catches a channel that is larger than its
    // alpha. Alpha 0 was answered above, so there is no division by zero.
    auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (un((px >> 16) & 0xFF) << 16) | (un((px >> 8) & 0xFF) << 8) | un(px & 0xFF);
}

// Writes a colour and keeps the pixel's alpha (premultiplying again).
void WriteRgb(std::uint32_t& px, std::uint32_t rgb, cairo_format_t f)
{
    if (f == CAIRO_FORMAT_RGB24) {
        px = rgb & 0xFFFFFF;
        return;
    }
    const std::uint32_t a = px >> 24;
    // The inverse of ReadRgb for the same alpha: 128 under alpha 128 gives (128 * 128 + 127) / 255
    // = 64. A pixel of alpha 0 stays 0 whatever colour is written, which is why SetPixel makes the
    // pixel opaque first.
    auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    px = (a << 24) | (pre((rgb >> 16) & 0xFF) << 16) | (pre((rgb >> 8) & 0xFF) << 8) | pre(rgb & 0xFF);
}

// The surface in device pixels (a window context's device space starts at
// its origin on the surface).
cairo_rectangle_int_t DeviceBounds(const DeviceContext& dc)
{
    // With an origin of (100, 50) on an 800 x 600 image the result is {-100, -50, 800, 600}:
    // device pixel (0, 0) is surface pixel (100, 50). A surface that is not an image cannot tell
    // its size here, so the resolution stored in the context stands in.
    if (IsImage(dc.surface)) {
        return {-dc.origin.x, -dc.origin.y, cairo_image_surface_get_width(dc.surface),
                cairo_image_surface_get_height(dc.surface)};
    }
    return {-dc.origin.x, -dc.origin.y, dc.horzRes, dc.vertRes};
}

// Surface, visible region and clip together, as a new region the caller
// destroys.
cairo_region_t* VisibleRegion(const DeviceContext& dc)
{
    const_cast<DeviceContext&>(dc).EnsureView();
    const cairo_rectangle_int_t bounds = DeviceBounds(dc);
    cairo_region_t* r = cairo_region_create_rectangle(&bounds);
    // A null visible region or a null clip sets no limit of its own; with both null the whole
    // surface counts as visible.
    if (dc.visible != nullptr)
        cairo_region_intersect(r, dc.visible);
    if (dc.clip != nullptr)
        cairo_region_intersect(r, dc.clip);
    return r;
}

int RegionKind(const cairo_region_t* r)
{
    // Null stands for "no clip", which is the whole surface and so one rectangle.
    if (r == nullptr)
        return SIMPLEREGION;
    const int n = cairo_region_num_rectangles(r);
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Puts two corners in order: (10, 5) and (4, 9) give {4, 5, 6, 4}. Mappings whose y axis points up
// swap top and bottom, and callers may pass negative sizes, so sizes are never negative after
// this.
cairo_rectangle_int_t NormalRect(POINT a, POINT b)
{
    const int l = std::min(a.x, b.x);
    const int t = std::min(a.y, b.y);
    return {l, t, std::max(a.x, b.x) - l, std::max(a.y, b.y) - t};
}

cairo_rectangle_int_t DeviceRect(const DeviceContext& dc, int l, int t, int r, int b)
{
    return NormalRect(dc.ToDevice(l, t), dc.ToDevice(r, b));
}

// Calls fn(pixel, x, y) for every visible pixel of area on an image
// surface; false when the surface has no pixels to touch.
template <class F>
bool ForEachPixel(DeviceContext& dc, const cairo_rectangle_int_t& area, F fn)
{
    if (!PixelFormatOk(dc.surface))
        return false;
    // The limits are worked out once for the whole call; fn is never handed a pixel outside the
    // surface, the visible region or the clip. The result is true even if no pixel was visible, so
    // a caller that must know counts for itself, as SetPixel does.
    cairo_region_t* vis = VisibleRegion(dc);
    cairo_region_intersect_rectangle(vis, &area);
    if (!cairo_region_is_empty(vis)) {
        cairo_rectangle_int_t touched;
        cairo_region_get_extents(vis, &touched);
        dc.MarkDamage(touched);
    }
    // Cairo wants pending drawing flushed before its pixels are touched directly and the surface
    // marked dirty afterwards; without the pair, earlier drawing could be lost or stale pixels
    // used later.
    cairo_surface_flush(dc.surface);
    unsigned char* data = cairo_image_surface_get_data(dc.surface);
    const int stride = cairo_image_surface_get_stride(dc.surface);
    const int n = cairo_region_num_rectangles(vis);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(vis, i, &r);
        for (int y = r.y; y < r.y + r.height; ++y) {
            // The row pointer is moved by the origin so that row[x] takes a device x. With an
            // origin of (100, 50), device pixel (2, 3) is word 102 of surface row 53.
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y + dc.origin.y) * stride) +
                        dc.origin.x;
            for (int x = r.x; x < r.x + r.width; ++x)
                fn(row[x], x, y);
        }
    }
    cairo_region_destroy(vis);
    cairo_surface_mark_dirty(dc.surface);
    return true;
}

// ---------------------------------------------------------------- sources

void SetColor(cairo_t* cr, COLORREF c)
{
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// What a shape is painted with: a colour or a pattern (owned).
struct Source {
    // The colour stays filled in even when there is a pattern, because the XOR route of Paint
    // combines with the colour alone.
    COLORREF color = 0;
    cairo_pattern_t* pattern = nullptr;
    Source() = default;
    explicit Source(COLORREF c) : color(c) {}
    // Drops the one pattern reference the object holds; copying is disabled so that it cannot be
    // dropped twice.
    ~Source()
    {
        if (pattern != nullptr)
            cairo_pattern_destroy(pattern);
    }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
};

cairo_surface_t* MakeHatchTile(int hatch, COLORREF color, COLORREF bk, bool opaque)
{
    // Paints one 8 x 8 cell that BrushSource repeats. HS_BDIAGONAL sets x = 7 in row 0 and x = 0
    // in row 7, a stroke that rises to the right and meets its neighbours at the tile edges. Where
    // the background is transparent the gaps are the word 0, which leaves what is under them. An
    // unknown hatch sets no pixel.
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    const std::uint32_t fg = 0xFF000000u | RgbOf(color);
    const std::uint32_t bg = opaque ? (0xFF000000u | RgbOf(bk)) : 0u;
    for (int y = 0; y < 8; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < 8; ++x) {
            bool on = false;
            switch (hatch) {
            case HS_HORIZONTAL: on = y == 0; break;
            case HS_VERTICAL: on = x == 0; break;
            case HS_FDIAGONAL: on = x == y; break;
            case HS_BDIAGONAL: on = x == 7 - y; break;
            case HS_CROSS: on = x == 0 || y == 0; break;
            case HS_DIAGCROSS: on = x == y || x == 7 - y; break;
            default: break;
            }
            row[x] = on ? fg : bg;
        }
    }
    cairo_surface_mark_dirty(tile);
    return tile;
}

// False for a hollow brush.
bool BrushSource(const DeviceContext& dc, const BrushData* b, Source& src)
{
    // Callers take false as "nothing to paint" and mostly report success, as GDI does for a hollow
    // brush. The colour is set before the tile is looked at, so a pattern brush without a bitmap
    // paints its plain colour.
    if (b == nullptr || b->style == BS_NULL)
        return false;
    src.color = b->color;
    cairo_surface_t* tile = nullptr;
    if (b->style == BS_HATCHED)
        tile = MakeHatchTile(b->hatch, b->color, dc.bkColor, dc.bkMode == OPAQUE);
    else if (b->style == BS_PATTERN && b->pattern != nullptr)
        tile = cairo_surface_reference(b->pattern);
    if (tile != nullptr) {
        src.pattern = cairo_pattern_create_for_surface(tile);
        // The pattern holds a reference of its own, so the local one is dropped whether the tile
        // was made here or borrowed from the brush.
        cairo_surface_destroy(tile);
        cairo_pattern_set_extend(src.pattern, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(src.pattern, CAIRO_FILTER_NEAREST);
        // Tiles start at the brush origin (device pixels).
        cairo_matrix_t m;
        // The matrix leads from device pixels to tile pixels, hence the minus: with a brush origin
        // of x = 3, device x = 3 reads tile column 0, and so does x = 11 through the repeat.
        cairo_matrix_init_translate(&m, -dc.brushOrg.x, -dc.brushOrg.y);
        cairo_pattern_set_matrix(src.pattern, &m);
    }
    return true;
}

// ---------------------------------------------------------------- painting

using Builder = std::function<void(cairo_t*)>;

// A new cairo_t starts with Cairo's default pen, so width, caps, joins, dashes and fill rule must
// be carried over before a shape is stroked again on a mask.
void CopyStrokeState(cairo_t* from, cairo_t* to)
{
    cairo_set_line_width(to, cairo_get_line_width(from));
    cairo_set_line_cap(to, cairo_get_line_cap(from));
    cairo_set_line_join(to, cairo_get_line_join(from));
    cairo_set_miter_limit(to, cairo_get_miter_limit(from));
    cairo_set_fill_rule(to, cairo_get_fill_rule(from));
    const int n = cairo_get_dash_count(from);
    std::vector<double> dashes(static_cast<std::size_t>(n));
    double offset = 0;
    if (n > 0)
        cairo_get_dash(from, dashes.data(), &offset);
    // With no dashes the count is 0, which switches dashing off on the target.
    cairo_set_dash(to, dashes.data(), n, offset);
}

// Cairo has no XOR operator. On image surfaces the shape is rendered into
// an A8 mask without antialiasing, and the target pixels under the mask
// are then combined with the colour by hand (alpha kept). A PDF page has
// no pixels to combine with, so there the shape is drawn plainly.
void PaintMasked(DeviceContext& dc, cairo_t* cr, const Builder& build, bool stroke, COLORREF color)
{
    // The extents are measured while the path that Paint built is still on cr. The path is then
    // dropped there, because the shape gets built again on the mask and must not leak into the
    // next drawing.
    double x0, y0, x1, y1;
    if (stroke)
        cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
    else
        cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    // Rounds outwards with a pixel to spare on each side: extents from 2.3 to 7.5 give x = 1 and a
    // width of 8 + 1 - 1 = 8, so pixels 1 to 8.
    cairo_rectangle_int_t area{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1, 0, 0};
    area.width = static_cast<int>(std::ceil(x1)) + 1 - area.x;
    area.height = static_cast<int>(std::ceil(y1)) + 1 - area.y;
    const cairo_rectangle_int_t bounds = DeviceBounds(dc);
    // Cutting to the surface bounds keeps a shape with far-off coordinates from asking for a huge
    // mask.
    cairo_region_t* reg = cairo_region_create_rectangle(&area);
    cairo_region_intersect_rectangle(reg, &bounds);
    cairo_region_get_extents(reg, &area);
    cairo_region_destroy(reg);
    if (area.width <= 0 || area.height <= 0)
        return;

    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, area.width, area.height);
    cairo_t* m = cairo_create(mask);
    cairo_set_antialias(m, CAIRO_ANTIALIAS_NONE);
    // Mask pixel (0, 0) stands for device pixel (area.x, area.y); the same offset is taken off
    // again when the mask is read below.
    cairo_translate(m, -area.x, -area.y);
    CopyStrokeState(cr, m);
    build(m);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    if (stroke)
        cairo_stroke(m);
    else
        cairo_fill(m);
    cairo_destroy(m);
    cairo_surface_flush(mask);
    const unsigned char* md = cairo_image_surface_get_data(mask);
    const int ms = cairo_image_surface_get_stride(mask);
    const cairo_format_t f = cairo_image_surface_get_format(dc.surface);
    const std::uint32_t rgb = RgbOf(color);
    const int rop = dc.rop2;
    ForEachPixel(dc, area, [&](std::uint32_t& px, int x, int y) {
        if (md[(y - area.y) * ms + (x - area.x)] == 0)
            return;
        const std::uint32_t cur = ReadRgb(px, f);
        // Applying the same XOR twice gives the old colour back: 0x00FF00 ^ 0xFFFFFF is 0xFF00FF,
        // and once more is 0x00FF00. This holds only for pixels that are wholly in or out, hence
        // the mask without antialiasing. R2_NOT ignores the colour.
        WriteRgb(px, rop == R2_NOT ? ~cur & 0xFFFFFF : cur ^ rgb, f);
    });
    cairo_surface_destroy(mask);
}

// Builds the shape on cr and paints it with src under the context's ROP2.
void Paint(DeviceContext& dc, cairo_t* cr, const Builder& build, bool stroke, const Source& src)
{
    // The caller must have set line width, dashes or fill rule on cr already, since only the path
    // and the source are set here. The shape comes as a function, not as a finished path, because
    // PaintMasked has to build it a second time on its mask.
    cairo_new_path(cr);
    build(cr);
    switch (dc.rop2) {
    case R2_NOP:
        // Clears the path just built; left in place, it would join whatever cr draws next.
        cairo_new_path(cr);
        return;
    case R2_BLACK:
        SetColor(cr, RGB(0, 0, 0));
        break;
    case R2_WHITE:
        SetColor(cr, RGB(255, 255, 255));
        break;
    case R2_XORPEN:
    case R2_NOT:
        // Handled wholly by PaintMasked, so neither MarkPath nor the plain stroke or fill below
        // runs for it.
        if (PixelFormatOk(dc.surface)) {
            PaintMasked(dc, cr, build, stroke, src.color);
            return;
        }
        SetColor(cr, src.color);
        break;
    default:
        // R2_COPYPEN and the modes not named above lay the source over what is there.
        if (src.pattern != nullptr)
            cairo_set_source(cr, src.pattern);
        else
            SetColor(cr, src.color);
        break;
    }
    // Comes before the drawing call because cairo_stroke and cairo_fill use up the path that is
    // measured here.
    dc.MarkPath(cr, stroke);
    if (stroke)
        cairo_stroke(cr);
    else
        cairo_fill(cr);
}

// ---------------------------------------------------------------- pens

bool ThinPen(const DeviceContext& dc)
{
    // A logical width of 0 or 1 stays one pixel at any scale. A width of 3 at scale 0.4 comes to
    // 1.2 pixels and is thin as well; at scale 0.5 it is 1.5 and takes the wide route.
    return dc.pen->width <= 1 || dc.ScaleX(dc.pen->width) < 1.5;
}

// Sets width, caps, joins and dashes for the selected pen; false when the
// pen draws nothing. dashed tells whether gaps exist (for OPAQUE backgrounds).
bool SetupPen(DeviceContext& dc, cairo_t* cr, bool& thin, bool& dashed)
{
    const PenData* p = dc.pen;
    if (p->Style() == PS_NULL)
        return false;
    thin = ThinPen(dc);
    // Wide pens get a whole number of pixels: 3 units at scale 1.25 are 3.75 and are stroked 4
    // wide.
    const double width = thin ? 1.0 : std::max(1.0, std::round(dc.ScaleX(p->width)));
    cairo_set_line_width(cr, width);
    // Butt caps matter for thin pens: AddFigurePath places the ends of a one-pixel line exactly,
    // and a round or square cap would cover the end pixel that has to stay free.
    if (thin) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    } else {
        const UINT cap = p->style & PS_ENDCAP_MASK;
        const UINT join = p->style & PS_JOIN_MASK;
        cairo_set_line_cap(cr, cap == PS_ENDCAP_FLAT ? CAIRO_LINE_CAP_BUTT
                               : cap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                         : CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, join == PS_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
                                : join == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER
                                                        : CAIRO_LINE_JOIN_ROUND);
    }
    cairo_set_miter_limit(cr, 10.0);
    // Dash lengths in device pixels for one-pixel pens, as the classic
    // display drivers draw them; wide pens scale them by their width.
    std::vector<double> d;
    switch (p->Style()) {
    case PS_DASH: d = {18, 6}; break;
    case PS_DOT: d = {3, 3}; break;
    case PS_DASHDOT: d = {9, 6, 3, 6}; break;
    case PS_DASHDOTDOT: d = {9, 3, 3, 3, 3, 3}; break;
    default: break;
    }
    // A dotted pen 3 pixels wide turns {3, 3} into {9, 9}; a thin pen multiplies by 1.0 and keeps
    // the table's lengths.
    for (double& v : d)
        v *= width;
    // A solid pen has no lengths, so dashed is false and the empty array switches dashing off on
    // cr, including dashes left from an earlier pen.
    dashed = !d.empty();
    cairo_set_dash(cr, d.data(), static_cast<int>(d.size()), 0);
    return true;
}

// Turns the dash pattern by one segment, so that it strokes exactly the
// gaps between the dashes.
void DashTheGaps(cairo_t* cr)
{
    // Needs a pattern to be set, since the first element is read unchecked; callers come here for
    // dashed pens only.
    const int count = cairo_get_dash_count(cr);
    std::vector<double> dashes(static_cast<std::size_t>(count));
    double offset = 0;
    cairo_get_dash(cr, dashes.data(), &offset);
    std::vector<double> gaps(dashes.begin() + 1, dashes.end());
    gaps.push_back(dashes.front());
    double period = 0;
    for (double d : dashes)
        period += d;
    // For {18, 6} at offset 0 the pattern becomes {6, 18} at offset 24 - 18 = 6. The stroke thus
    // starts with 18 off and then 6 on, laying pixels 18 to 23 of each 24, where the original has
    // its gap. Adding the period before subtracting keeps the offset from going negative.
    cairo_set_dash(cr, gaps.data(), count, std::fmod(offset + period - dashes.front(), period));
}

// A one-pixel line from p to q covers the pixels from p up to, not
// including, q: the centre line runs through pixel centres and both ends
// move back half a pixel. Inside a polyline only the outer ends move, so
// corners stay covered.
void AddFigurePath(cairo_t* cr, const Figure& fig, bool thin)
{
    const auto& pts = fig.pts;
    if (pts.empty())
        return;
    // Half a unit vector along the segment. A segment of no length has no direction and yields
    // zero, which avoids dividing by zero.
    auto unitBack = [](DPoint a, DPoint b) {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double len = std::hypot(dx, dy);
        return len > 0 ? DPoint{dx / len * 0.5, dy / len * 0.5} : DPoint{0, 0};
    };
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        double x = pts[i].x + 0.5;
        double y = pts[i].y + 0.5;
        // Traced for (2, 5) to (6, 5): the centres are x = 2.5 and 6.5, both move back by 0.5, and
        // the stroke from 2.0 to 6.0 covers pixels 2 to 5. Pixel 6 is left for the next line.
        // Closed figures and wide pens keep their ends on the centres.
        if (thin && !fig.closed && n > 1) {
            if (i == 0) {
                const DPoint u = unitBack(pts[0], pts[1]);
                x -= u.x;
                y -= u.y;
            } else if (i == n - 1) {
                const DPoint u = unitBack(pts[n - 2], pts[n - 1]);
                x -= u.x;
                y -= u.y;
            }
        }
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    if (fig.closed)
        cairo_close_path(cr);
}

// Takes the points as edges and adds no half pixel: a square from (0, 0) to (4, 4) covers pixels 0
// to 3. Each figure is closed, whatever its closed flag says, and one with fewer than two points
// is skipped.
void AddFillPath(cairo_t* cr, const std::vector<Figure>& figs)
{
    for (const Figure& f : figs) {
        if (f.pts.size() < 2)
            continue;
        cairo_move_to(cr, f.pts[0].x, f.pts[0].y);
        for (std::size_t i = 1; i < f.pts.size(); ++i)
            cairo_line_to(cr, f.pts[i].x, f.pts[i].y);
        cairo_close_path(cr);
    }
}

void StrokeFigures(DeviceContext& dc, cairo_t* cr, const std::vector<Figure>& figs)
{
    // Strokes with the selected pen in one or two passes. Nothing happens for a PS_NULL pen, which
    // is how a shape gets a fill without an outline.
    bool thin = true;
    bool dashed = false;
    if (!SetupPen(dc, cr, thin, dashed))
        return;
    Builder build = [&figs, thin](cairo_t* c) {
        for (const Figure& f : figs)
            AddFigurePath(c, f, thin);
    };
    if (dashed && dc.bkMode == OPAQUE) {
        // The gaps show the background colour. Only the gaps: under XOR a
        // pixel that took both colours would come out as neither.
        const int count = cairo_get_dash_count(cr);
        // The original dashes are kept because DashTheGaps overwrites the pattern on cr; they are
        // put back before the pass in the pen's colour. Both passes share one builder, so gaps and
        // dashes lie on the same pixels of the line.
        std::vector<double> dashes(static_cast<std::size_t>(count));
        double offset = 0;
        cairo_get_dash(cr, dashes.data(), &offset);
        DashTheGaps(cr);
        Paint(dc, cr, build, true, Source(dc.bkColor));
        cairo_set_dash(cr, dashes.data(), count, offset);
    }
    Paint(dc, cr, build, true, Source(dc.pen->color));
}

void FillFigures(DeviceContext& dc, cairo_t* cr, const Builder& build)
{
    Source src;
    // A hollow brush ends only the fill; DrawShape goes on to stroke the outline.
    if (!BrushSource(dc, dc.brush, src))
        return;
    // Set before Paint, since CopyStrokeState copies the rule from cr when the shape goes through
    // the XOR mask.
    cairo_set_fill_rule(cr, dc.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    Paint(dc, cr, build, false, src);
}

// Draws a shape: brush fill (optional) then pen outline; inside a path
// bracket the outline is recorded instead.
BOOL DrawShape(DeviceContext* dc, const Builder* fill, const std::vector<Figure>& outline)
{
    if (dc == nullptr)
        return FALSE;
    if (dc->inPath) {
        // The fill builder is not used while a path is recorded: UsePath works out the interior
        // later from the stored outlines. Points are stored as device pixels, so a change of
        // mapping after this call does not move them.
        for (const Figure& f : outline) {
            PathFigure pf;
            pf.closed = f.closed;
            for (const DPoint& p : f.pts) {
                pf.xy.push_back(p.x);
                pf.xy.push_back(p.y);
            }
            dc->path.push_back(std::move(pf));
        }
        return TRUE;
    }
    cairo_t* cr = dc->BeginDraw();
    if (cr == nullptr)
        return FALSE;
    // The fill comes first so that the outline lies on top of its border pixels. Once BeginDraw
    // has returned a context, EndDraw must follow on every way out.
    if (fill != nullptr)
        FillFigures(*dc, cr, *fill);
    StrokeFigures(*dc, cr, outline);
    dc->EndDraw();
    return TRUE;
}

DPoint Dev(const DeviceContext& dc, int x, int y)
{
    const POINT p = dc.ToDevice(x, y);
    return DPoint{static_cast<double>(p.x), static_cast<double>(p.y)};
}

// Points of an elliptic arc, angles counter-clockwise on screen (radians).
void AddArcPoints(std::vector<DPoint>& out, double cx, double cy, double rx, double ry, double a0, double a1)
{
    const double sweep = a1 - a0;
    // About one point for every two pixels of arc length. A full circle of radius 50 is 314.2
    // pixels long, so it takes 158 steps and, with both ends, 159 points. The lower limit keeps
    // tiny arcs round and the upper one bounds the list.
    const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) * std::max(rx, ry) / 2.0)), 4, 4000);
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + sweep * i / n;
        // The sine is subtracted because y grows downwards, which makes rising angles run
        // counter-clockwise on screen.
        out.push_back(DPoint{cx + rx * std::cos(a), cy - ry * std::sin(a)});
    }
}

// r and b lie one past the last pixel, so the box of pixels 0 to 9 has l = 0 and r = 10.
struct Box {
    double l, t, r, b;   // device pixels, normalised
};

Box DeviceBox(const DeviceContext& dc, int x1, int y1, int x2, int y2)
{
    const cairo_rectangle_int_t r = DeviceRect(dc, x1, y1, x2, y2);
    return Box{static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.x + r.width),
               static_cast<double>(r.y + r.height)};
}

// Arc from the radial through (xs, ys) to the radial through (xe, ye) in
// the context's arc direction, as outline points (pixel-index convention).
void ArcOutline(const DeviceContext& dc, const Box& box, DPoint s, DPoint e, std::vector<DPoint>& out)
{
    // The last pixel is at r - 1: a box from 0 to 10 has its centre at 4.5 and a radius of 4.5, so
    // the arc touches pixels 0 and 9. The max keeps the radius of an empty box at 0.
    const double cx = (box.l + box.r - 1) / 2;
    const double cy = (box.t + box.b - 1) / 2;
    const double rx = std::max(0.0, (box.r - box.l - 1) / 2);
    const double ry = std::max(0.0, (box.b - box.t - 1) / 2);
    auto angle = [&](DPoint p) {
        // Dividing by the radii turns the ellipse into a circle, so the angle fits the formula in
        // AddArcPoints even where the box is not square. The tiny lower bound avoids dividing by
        // zero in a flat box.
        return std::atan2(-(p.y - cy) / std::max(ry, 1e-9), (p.x - cx) / std::max(rx, 1e-9));
    };
    const double a0 = angle(s);
    double a1 = angle(e);
    const double full = 2 * std::numbers::pi;
    // Moves the end angle by full turns until it lies past the start in the drawing direction.
    // Counter-clockwise from pi / 2 to 0 ends at 2 * pi, a sweep of 3 * pi / 2. Equal angles give
    // a whole turn, not an empty arc.
    if (dc.arcDirection == AD_CLOCKWISE) {
        while (a1 >= a0)
            a1 -= full;
    } else {
        while (a1 <= a0)
            a1 += full;
    }
    AddArcPoints(out, cx, cy, rx, ry, a0, a1);
}

// ---------------------------------------------------------------- mapping

bool ScalableMode(int mode)
{
    return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC;
}

// Isotropic mode keeps one unit the same length on both axes: the larger
// viewport extent shrinks to match the smaller scale.
void FixIsotropic(DeviceContext& dc)
{
    // Called after every extent change, and for other modes it does nothing. Only the viewport is
    // altered; the window extents stay as the caller set them.
    if (dc.mapMode != MM_ISOTROPIC)
        return;
    const double wx = std::abs(dc.windowExt.cx);
    const double wy = std::abs(dc.windowExt.cy);
    const double vx = std::abs(dc.viewportExt.cx);
    const double vy = std::abs(dc.viewportExt.cy);
    if (wx == 0 || wy == 0)
        return;
    const double sx = vx / wx;
    const double sy = vy / wy;
    // With a window of 100 x 100 and a viewport of 200 x 100 the scales are 2 and 1, so the
    // viewport width becomes 100 * 1 = 100. The sign is put back, as it holds the direction of the
    // axis, and a minimum of 1 keeps the extent from reaching zero.
    if (sx > sy) {
        const LONG v = static_cast<LONG>(std::lround(wx * sy));
        dc.viewportExt.cx = (dc.viewportExt.cx < 0 ? -1 : 1) * std::max<LONG>(v, 1);
    } else if (sy > sx) {
        const LONG v = static_cast<LONG>(std::lround(wy * sx));
        dc.viewportExt.cy = (dc.viewportExt.cy < 0 ? -1 : 1) * std::max<LONG>(v, 1);
    }
}

// One extent of the mapping (viewport or window): changes only in the
// scalable modes and never to zero; isotropic mapping keeps its aspect.
CSize SetExtent(DeviceContext& dc, SIZE& extent, int cx, int cy)
{
    // extent refers to a member of dc, so FixIsotropic already sees the new value. The answer is
    // the extent as it was before the call, also when the mode or a zero makes the call do
    // nothing.
    const CSize old(extent);
    if (ScalableMode(dc.mapMode) && cx != 0 && cy != 0) {
        extent = SIZE{cx, cy};
        FixIsotropic(dc);
    }
    return old;
}

CSize ScaleExtent(DeviceContext& dc, SIZE& extent, int xNum, int xDenom, int yNum, int yDenom)
{
    if (xDenom == 0 || yDenom == 0)
        return CSize(extent);
    // Multiplies in 64 bits before dividing: 100000 * 50000 would not fit in 32. The division
    // drops the fraction, so 5 * 1 / 2 is 2, and 1 * 1 / 2 is 0, which SetExtent then refuses,
    // leaving the mapping as it was.
    return SetExtent(dc, extent, static_cast<LONG>(static_cast<long long>(extent.cx) * xNum / xDenom),
                     static_cast<LONG>(static_cast<long long>(extent.cy) * yNum / yDenom));
}

CPoint OffsetOrigin(POINT& origin, int dx, int dy)
{
    // Gives back the origin before the move, as the CDC methods return it.
    const CPoint old(origin);
    origin.x += dx;
    origin.y += dy;
    return old;
}

void SetMetricExtents(DeviceContext& dc, LONG unitsPerInch)
{
    // One inch of units is set against one inch of pixels. In MM_LOMETRIC at 96 dpi, 254 units are
    // 96 pixels and 127 units are 48. The negative viewport height makes logical y grow upwards.
    dc.windowExt = SIZE{unitsPerInch, unitsPerInch};
    dc.viewportExt = SIZE{dc.dpiX, -dc.dpiY};
}

// ---------------------------------------------------------------- objects

// A bitmap goes into one memory context at a time; false when refused.
bool SelectBitmap(DeviceContext& dc, HDC self, BitmapData* bmp)
{
    if (dc.kind != DCKind::Memory || bmp == nullptr)
        return false;
    // Selecting the bitmap that is already in place succeeds without touching the counts or the
    // clip.
    if (bmp == dc.bitmap)
        return true;
    // The default bitmap may sit in many contexts at once, so its owner field is never written or
    // checked.
    const bool shared = bmp == gdi::DefaultBitmap();
    if (!shared && bmp->selectedInto != nullptr && bmp->selectedInto != self)
        return false;
    // The new bitmap is retained before the old one is let go. The old one's selectedInto is
    // cleared, without which no other context could take it afterwards.
    gdi::RetainSelected(bmp);
    if (dc.bitmap != nullptr) {
        if (dc.bitmap->selectedInto == self)
            dc.bitmap->selectedInto = nullptr;
        gdi::ReleaseSelected(dc.bitmap);
    }
    dc.bitmap = bmp;
    if (!shared)
        bmp->selectedInto = self;
    dc.SetSurface(bmp->surface);
    // The visible area is the new bitmap's: an old clip does not carry over.
    if (dc.clip != nullptr) {
        cairo_region_destroy(dc.clip);
        dc.clip = nullptr;
    }
    return true;
}

int CombineClip(DeviceContext& dc, const cairo_region_t* rgn, int mode)
{
    // In copy mode a null region removes the clip; in the other modes it is an error. The region
    // is copied, so the caller still owns what it passed.
    if (mode == RGN_COPY) {
        if (dc.clip != nullptr)
            cairo_region_destroy(dc.clip);
        dc.clip = rgn != nullptr ? cairo_region_copy(rgn) : nullptr;
        return RegionKind(dc.clip);
    }
    if (rgn == nullptr)
        return ERROR;
    // Without a clip the operation starts from the whole surface. Subtracting a box, for example,
    // then leaves the surface less that box, where an empty start would leave nothing at all.
    if (dc.clip == nullptr) {
        const cairo_rectangle_int_t bounds = DeviceBounds(dc);
        dc.clip = cairo_region_create_rectangle(&bounds);
    }
    switch (mode) {
    case RGN_AND: cairo_region_intersect(dc.clip, rgn); break;
    case RGN_OR: cairo_region_union(dc.clip, rgn); break;
    case RGN_XOR: cairo_region_xor(dc.clip, rgn); break;
    case RGN_DIFF: cairo_region_subtract(dc.clip, rgn); break;
    default: return ERROR;
    }
    return RegionKind(dc.clip);
}

int ClipRect(HDC h, int x1, int y1, int x2, int y2, int mode)
{
    DeviceContext* dc = Ctx(h);
    if (dc == nullptr)
        return ERROR;
    // The rectangle becomes device pixels under the mapping in force now; changing the mapping
    // later does not move the clip.
    const cairo_rectangle_int_t r = DeviceRect(*dc, x1, y1, x2, y2);
    cairo_region_t* rgn = cairo_region_create_rectangle(&r);
    const int kind = CombineClip(*dc, rgn, mode);
    cairo_region_destroy(rgn);
    return kind;
}

HGDIOBJ SelectInto(HDC h, HGDIOBJ obj)
{
    // Both the context and the object must be known before anything changes. In each case the old
    // handle is read before Select replaces it, so that the caller can select it again.
    DeviceContext* dc = Ctx(h);
    ObjectData* data = gdi::LookupObject(obj);
    if (dc == nullptr || data == nullptr)
        return nullptr;
    switch (data->kind) {
    case ObjectKind::Pen: {
        HGDIOBJ old = HandleOf(dc->pen);
        dc->Select(static_cast<PenData*>(data));
        return old;
    }
    case ObjectKind::Brush: {
        HGDIOBJ old = HandleOf(dc->brush);
        dc->Select(static_cast<BrushData*>(data));
        return old;
    }
    case ObjectKind::Font: {
        HGDIOBJ old = HandleOf(dc->font);
        dc->Select(static_cast<FontData*>(data));
        return old;
    }
    case ObjectKind::Bitmap: {
        HGDIOBJ old = HandleOf(dc->bitmap);
        // A refused bitmap answers null and leaves the selection alone; the reasons are a context
        // that is no memory context or a bitmap held by another one.
        return SelectBitmap(*dc, h, static_cast<BitmapData*>(data)) ? old : nullptr;
    }
    case ObjectKind::Region: {
        // Windows answers with the region kind in the handle's place.
        const int kind = CombineClip(*dc, static_cast<RegionData*>(data)->region, RGN_COPY);
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(kind));
    }
    }
    return nullptr;
}

// ---------------------------------------------------------------- blits

bool RopNeedsSource(DWORD rop)
{
    // Codes not listed go to DestOp, which knows a few of them and answers FALSE for the rest.
    return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT;
}

// Paints straight onto the surface without looking at the ROP2, because raster operations,
// FillRect and FillSolidRect are not subject to the drawing mode. Whole-number edges mean that no
// pixel is partly covered.
void FillDeviceRect(DeviceContext& dc, const cairo_rectangle_int_t& r, const Source& src)
{
    cairo_t* cr = dc.BeginDraw();
    if (cr == nullptr)
        return;
    if (src.pattern != nullptr)
        cairo_set_source(cr, src.pattern);
    else
        SetColor(cr, src.color);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    dc.MarkPath(cr, false);
    cairo_fill(cr);
    dc.EndDraw();
}

// Raster operations without a source.
BOOL DestOp(DeviceContext& dc, const cairo_rectangle_int_t& r, DWORD rop)
{
    switch (rop) {
    case BLACKNESS:
        FillDeviceRect(dc, r, Source(RGB(0, 0, 0)));
        return TRUE;
    case WHITENESS:
        FillDeviceRect(dc, r, Source(RGB(255, 255, 255)));
        return TRUE;
    case PATCOPY: {
        Source src;
        // A hollow brush paints nothing and the call still succeeds.
        if (BrushSource(dc, dc.brush, src))
            FillDeviceRect(dc, r, src);
        return TRUE;
    }
    case DSTINVERT:
    case PATINVERT: {
        if (!PixelFormatOk(dc.surface))
            return TRUE;   // nothing to invert on a page
        const cairo_format_t f = cairo_image_surface_get_format(dc.surface);
        // PATINVERT combines with the brush's plain colour, hatch or pattern aside. DSTINVERT uses
        // all 24 bits, so doing it twice restores the picture.
        const std::uint32_t pat = rop == PATINVERT ? RgbOf(dc.brush->color) : 0xFFFFFF;
        ForEachPixel(dc, r, [&](std::uint32_t& px, int, int) { WriteRgb(px, ReadRgb(px, f) ^ pat, f); });
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL Blit(DeviceContext* dst, int x, int y, int w, int h, DeviceContext* src, int xs, int ys, int ws,
          int hs, DWORD rop)
{
    if (dst == nullptr)
        return FALSE;
    // Both corners are mapped, not a corner and a size, so scale, direction and rounding follow
    // the context. p0 and p1 keep their order for the mirroring below, while drect is the ordered
    // version.
    const POINT p0 = dst->ToDevice(x, y);
    const POINT p1 = dst->ToDevice(x + w, y + h);
    const cairo_rectangle_int_t drect = NormalRect(p0, p1);
    if (drect.width == 0 || drect.height == 0)
        return TRUE;
    // Operations without a source leave here, so src may be null and the source size meaningless
    // for them, as in PatBlt.
    if (!RopNeedsSource(rop))
        return DestOp(*dst, drect, rop);
    if (src == nullptr || !IsImage(src->surface))
        return FALSE;

    const POINT s0 = src->ToDevice(xs, ys);
    const POINT s1 = src->ToDevice(xs + ws, ys + hs);
    if (s0.x == s1.x || s0.y == s1.y)
        return TRUE;
    // Destination -> source, per axis (a negative scale mirrors).
    const double sx = static_cast<double>(s1.x - s0.x) / (p1.x - p0.x);
    const double sy = static_cast<double>(s1.y - s0.y) / (p1.y - p0.y);
    // The offset makes x * sx + ox lead from destination to source. Copying source 0..10 onto
    // device 10..30 gives sx = 0.5 and ox = -5, so device x = 20 reads source x = 5. A mirrored
    // copy simply has a negative sx.
    const double ox = s0.x - p0.x * sx;
    const double oy = s0.y - p0.y * sy;

    // Only the part whose source lies on the source bitmap is drawn.
    const cairo_rectangle_int_t sb = DeviceBounds(*src);
    // The source bounds taken back into destination pixels. In the example above, a source only 8
    // wide ends at (8 + 5) / 0.5 = 26, so pixels 26 to 29 are left as they were. A negative scale
    // swaps the two ends, hence the ordering.
    double ax = (sb.x - ox) / sx, bx = (sb.x + sb.width - ox) / sx;
    double ay = (sb.y - oy) / sy, by = (sb.y + sb.height - oy) / sy;
    if (ax > bx)
        std::swap(ax, bx);
    if (ay > by)
        std::swap(ay, by);
    cairo_rectangle_int_t area;
    // Rounded inwards so that no pixel samples beyond the source. The small tolerance keeps an
    // edge computed as 12.0000000001 from being pushed to 13, which would lose a column.
    area.x = std::max(drect.x, static_cast<int>(std::ceil(ax - 1e-9)));
    area.y = std::max(drect.y, static_cast<int>(std::ceil(ay - 1e-9)));
    area.width = std::min(drect.x + drect.width, static_cast<int>(std::floor(bx + 1e-9))) - area.x;
    area.height = std::min(drect.y + drect.height, static_cast<int>(std::floor(by + 1e-9))) - area.y;
    if (area.width <= 0 || area.height <= 0)
        return TRUE;

    // A copy one to one between two pixel surfaces of one format: the
    // words as the source fill lays them, without a pattern and a path (a
    // read-out's kept characters are most of what a ride blits).
    if (rop == SRCCOPY && s1.x - s0.x == p1.x - p0.x && s1.y - s0.y == p1.y - p0.y && src->surface != dst->surface &&
        !dst->inPath && dst->cr != nullptr && dst->deviceScale == 1.0 && src->deviceScale == 1.0 &&
        PixelFormatOk(dst->surface) && PixelFormatOk(src->surface) &&
        cairo_image_surface_get_format(src->surface) == cairo_image_surface_get_format(dst->surface)) {
        // Pending drawing on the source must reach its memory before the words are read;
        // ForEachPixel does the same for the destination.
        cairo_surface_flush(src->surface);
        const unsigned char* sd = cairo_image_surface_get_data(src->surface);
        const int ss = cairo_image_surface_get_stride(src->surface);
        // At one to one, the offsets are a plain shift. Copying source x = 2 to device x = 10
        // gives ox = -8, so device pixel 12 reads source pixel 4, and the source's origin then
        // leads to its surface column. The cut made above keeps the reads inside the source image.
        const int dx = static_cast<int>(std::lround(ox)) + src->origin.x;
        const int dy = static_cast<int>(std::lround(oy)) + src->origin.y;
        ForEachPixel(*dst, area, [&](std::uint32_t& px, int px_x, int px_y) {
            px = reinterpret_cast<const std::uint32_t*>(sd + static_cast<std::ptrdiff_t>(px_y + dy) * ss)[px_x + dx];
        });
        return TRUE;
    }

    // Copying within one surface goes through a snapshot of the source.
    cairo_surface_t* source = cairo_surface_reference(src->surface);
    cairo_surface_flush(source);
    // Without the copy, pixels already overwritten could be read again when the two areas overlap,
    // as in scrolling. The SOURCE operator takes alpha over too, so the snapshot equals the
    // original word for word.
    if (src->surface == dst->surface) {
        cairo_surface_t* copy = cairo_image_surface_create(cairo_image_surface_get_format(source),
                                                           sb.width, sb.height);
        cairo_t* c = cairo_create(copy);
        cairo_set_source_surface(c, source, 0, 0);
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        cairo_paint(c);
        cairo_destroy(c);
        cairo_surface_destroy(source);
        source = copy;
    }
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(source);
    // Nearest keeps hard pixel edges. With the bilinear filter of HALFTONE, padding lets samples
    // at the border repeat the edge pixel, where they would otherwise blend with transparency.
    cairo_pattern_set_filter(pat, dst->stretchMode == HALFTONE ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
    // Pattern space is the source surface: add the source's origin.
    cairo_matrix_t m;
    cairo_matrix_init(&m, sx, 0, 0, sy, ox + src->origin.x, oy + src->origin.y);

    BOOL ok = TRUE;
    if (rop == SRCCOPY) {
        cairo_pattern_set_matrix(pat, &m);
        if (cairo_t* cr = dst->BeginDraw()) {
            // Replaces the destination, alpha included, rather than blending over it.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source(cr, pat);
            cairo_rectangle(cr, area.x, area.y, area.width, area.height);
            dst->MarkPath(cr, false);
            cairo_fill(cr);
            dst->EndDraw();
        }
    } else if (!PixelFormatOk(dst->surface)) {
        // A page cannot combine with what is under it: the source is copied.
        cairo_pattern_set_matrix(pat, &m);
        if (cairo_t* cr = dst->BeginDraw()) {
            cairo_set_source(cr, pat);
            cairo_rectangle(cr, area.x, area.y, area.width, area.height);
            dst->MarkPath(cr, false);
            cairo_fill(cr);
            dst->EndDraw();
        }
    } else {
        // Scale the source onto a scratch image of the area, then combine.
        cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, area.width, area.height);
        cairo_matrix_t shifted = m;
        // The translation is applied first, so scratch pixel (0, 0) samples what device pixel
        // (area.x, area.y) would have sampled.
        cairo_matrix_translate(&shifted, area.x, area.y);
        cairo_pattern_set_matrix(pat, &shifted);
        cairo_t* c = cairo_create(scratch);
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        cairo_set_source(c, pat);
        cairo_paint(c);
        cairo_destroy(c);
        cairo_surface_flush(scratch);
        const unsigned char* sd = cairo_image_surface_get_data(scratch);
        const int ss = cairo_image_surface_get_stride(scratch);
        const cairo_format_t f = cairo_image_surface_get_format(dst->surface);
        ForEachPixel(*dst, area, [&](std::uint32_t& px, int px_x, int px_y) {
            const std::uint32_t s =
                reinterpret_cast<const std::uint32_t*>(sd + (px_y - area.y) * ss)[px_x - area.x] & 0xFFFFFF;
            const std::uint32_t d = ReadRgb(px, f);
            // Used in pairs these draw a masked picture: SRCAND with a mask keeps the destination
            // where the mask is white and makes it 0 where it is black, and SRCPAINT then ORs the
            // picture into the zeros.
            const std::uint32_t r = rop == SRCINVERT ? (d ^ s) : rop == SRCPAINT ? (d | s) : (d & s);
            WriteRgb(px, r, f);
        });
        cairo_surface_destroy(scratch);
    }
    cairo_pattern_destroy(pat);
    // Drops either the extra reference to the source surface or the snapshot that took its place.
    cairo_surface_destroy(source);
    return ok;
}

// ---------------------------------------------------------------- wrappers

std::mutex& MapMutex()
{
    // Guards the permanent map, the temporary map and the orphans together. It is not recursive,
    // so code that holds it must not call anything that locks it again, such as Detach or
    // DestroyHandle.
    static std::mutex m;
    return m;
}
// The maps are never freed: wrappers destroyed at exit still look
// themselves up, and temporaries left at exit stay reachable.
std::unordered_map<HDC, CDC*>& Permanent()
{
    static auto* map = new std::unordered_map<HDC, CDC*>;
    return *map;
}
std::unordered_map<HDC, CDC*>& Temporary()
{
    static auto* map = new std::unordered_map<HDC, CDC*>;
    return *map;
}
// Temporary wrappers whose context died before DeleteTempMap.
std::vector<CDC*>& Orphans()
{
    static auto* list = new std::vector<CDC*>;
    return *list;
}

// The context is gone: its temporary wrapper (if any) lets go of it.
void ForgetTemporary(HDC h)
{
    // The wrapper is not deleted here because a caller may still hold the pointer that FromHandle
    // gave out. It waits among the orphans with null handles, so its methods find no context and
    // its destructor destroys nothing.
    std::lock_guard<std::mutex> lock(MapMutex());
    auto it = Temporary().find(h);
    if (it == Temporary().end())
        return;
    it->second->m_hDC = nullptr;
    it->second->m_hAttribDC = nullptr;
    Orphans().push_back(it->second);
    Temporary().erase(it);
}

BOOL DestroyHandle(HDC h)
{
    // Comes before the context goes: the map is keyed by the handle, and a stale entry would
    // answer for a later context that got the same handle value.
    ForgetTemporary(h);
    return gdi::DestroyDC(h);
}

std::mutex& ScreenMutex()
{
    // Separate from MapMutex, since the screen description has nothing to do with the wrappers.
    static std::mutex m;
    return m;
}
ScreenDescription& Screen()
{
    static ScreenDescription screen;
    return screen;
}

}  // namespace

// ================================================================ CDC

CDC::~CDC()
{
    // A wrapper destroys the context it still holds. Whoever only borrows one must null or detach
    // the handle first, as DeleteTempMap does. Detach takes the object out of the permanent map
    // before the handle dies.
    if (m_hDC != nullptr) {
        HDC h = Detach();
        DestroyHandle(h);
    }
}

CDC* CDC::FromHandle(HDC hDC)
{
    if (hDC == nullptr)
        return nullptr;
    // Permanent wrappers are asked first, so a handle attached to a program's own CDC leads back
    // to that very object. Otherwise one temporary wrapper is made for each handle and given out
    // again until DeleteTempMap.
    std::lock_guard<std::mutex> lock(MapMutex());
    if (auto it = Permanent().find(hDC); it != Permanent().end())
        return it->second;
    if (auto it = Temporary().find(hDC); it != Temporary().end())
        return it->second;
    auto* wrapper = new CDC;
    wrapper->m_hDC = hDC;
    wrapper->m_hAttribDC = hDC;
    if (DeviceContext* dc = Ctx(hDC))
        wrapper->m_bPrinting = dc->kind == DCKind::Printer ? TRUE : FALSE;
    Temporary().emplace(hDC, wrapper);
    return wrapper;
}

void CDC::DeleteTempMap()
{
    // The wrappers are gathered under the lock and deleted outside it. Pointers from FromHandle to
    // temporary wrappers are invalid after this call.
    std::vector<CDC*> doomed;
    {
        std::lock_guard<std::mutex> lock(MapMutex());
        for (auto& [h, w] : Temporary())
            doomed.push_back(w);
        Temporary().clear();
        doomed.insert(doomed.end(), Orphans().begin(), Orphans().end());
        Orphans().clear();
    }
    for (CDC* w : doomed) {
        w->m_hDC = nullptr;   // a temporary wrapper never deletes its context
        w->m_hAttribDC = nullptr;
        delete w;
    }
}

BOOL CDC::Attach(HDC hDC)
{
    // Refuses a null handle, so a failed creation passes through as FALSE, and refuses a wrapper
    // that already holds a context, which would otherwise be lost. From here on the wrapper owns
    // the handle.
    if (hDC == nullptr || m_hDC != nullptr)
        return FALSE;
    m_hDC = hDC;
    m_hAttribDC = hDC;
    std::lock_guard<std::mutex> lock(MapMutex());
    Permanent()[hDC] = this;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    if (h != nullptr) {
        std::lock_guard<std::mutex> lock(MapMutex());
        auto it = Permanent().find(h);
        // Removes only its own entry: a temporary wrapper is not in this map and must not throw
        // out the permanent one that is. The caller receives the handle and with it the duty to
        // delete it.
        if (it != Permanent().end() && it->second == this)
            Permanent().erase(it);
    }
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    return h;
}

void CDC::SetAttribDC(HDC hDC)
{
    // Just records the handle. While it differs from the output context, getters read from it and
    // setters write to both, through ReadAttr and WriteAttr.
    m_hAttribDC = hDC;
}

void CDC::SetOutputDC(HDC hDC)
{
    m_hDC = hDC;
}

void CDC::ReleaseAttribDC()
{
    m_hAttribDC = nullptr;
}

void CDC::ReleaseOutputDC()
{
    m_hDC = nullptr;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    if (m_hDC != nullptr)
        return FALSE;
    return Attach(::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr));
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    // Kept in a local because Detach nulls the member before the handle is destroyed.
    HDC h = m_hDC;
    // A temporary wrapper deleting its own context stays alive (orphaned)
    // until DeleteTempMap.
    Detach();
    return DestroyHandle(h);
}

// ---------------------------------------------------------------- state

int CDC::SaveDC()
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr)
        return 0;
    // Held by its own deleter from the start, so whatever has been retained is released again if
    // the snapshot never reaches the stack.
    std::unique_ptr<gdi::SavedState, gdi::SavedStateDeleter> s(new gdi::SavedState);
    s->pen = dc->pen;
    s->brush = dc->brush;
    s->font = dc->font;
    s->bitmap = dc->bitmap;
    // Each snapshot counts as a selection of its own: an object stays alive while any level of the
    // stack still names it.
    for (ObjectData* o : {static_cast<ObjectData*>(s->pen), static_cast<ObjectData*>(s->brush),
                          static_cast<ObjectData*>(s->font), static_cast<ObjectData*>(s->bitmap)}) {
        if (o != nullptr)
            gdi::RetainSelected(o);
    }
    s->textColor = dc->textColor;
    s->bkColor = dc->bkColor;
    s->bkMode = dc->bkMode;
    s->rop2 = dc->rop2;
    s->textAlign = dc->textAlign;
    s->polyFillMode = dc->polyFillMode;
    s->stretchMode = dc->stretchMode;
    s->arcDirection = dc->arcDirection;
    s->charExtra = dc->charExtra;
    s->justifyExtra = dc->justifyExtra;
    s->justifyCount = dc->justifyCount;
    s->brushOrg = dc->brushOrg;
    s->mapMode = dc->mapMode;
    s->windowOrg = dc->windowOrg;
    s->viewportOrg = dc->viewportOrg;
    s->windowExt = dc->windowExt;
    s->viewportExt = dc->viewportExt;
    s->currentPos = dc->currentPos;
    // Copied because the context goes on changing its clip in place through CombineClip.
    s->clip = dc->clip != nullptr ? cairo_region_copy(dc->clip) : nullptr;
    dc->saved.push_back(std::move(s));
    // The new depth is the level's number: the first save returns 1, which RestoreDC finds at
    // index 0.
    return static_cast<int>(dc->saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr || nSavedDC == 0)
        return FALSE;
    const int depth = static_cast<int>(dc->saved.size());
    // With three levels saved, -1 gives index 2, 1 gives index 0, and -4 gives -1 and is refused.
    const int index = nSavedDC < 0 ? depth + nSavedDC : nSavedDC - 1;   // -1 is the last saved
    if (index < 0 || index >= depth)
        return FALSE;
    // Moved out first, because the erase drops this level and all the later ones. Restoring level
    // 1 of 3 leaves the stack empty; the dropped snapshots release their objects through the
    // deleter.
    auto state = std::move(dc->saved[static_cast<std::size_t>(index)]);
    dc->saved.erase(dc->saved.begin() + index, dc->saved.end());
    gdi::SavedState& s = *state;
    dc->Select(s.pen);
    dc->Select(s.brush);
    dc->Select(s.font);
    // Must come before the clip is restored, since SelectBitmap throws the current clip away.
    // Contexts that kept their bitmap skip it.
    if (s.bitmap != nullptr && s.bitmap != dc->bitmap)
        SelectBitmap(*dc, m_hDC, s.bitmap);
    dc->textColor = s.textColor;
    dc->bkColor = s.bkColor;
    dc->bkMode = s.bkMode;
    dc->rop2 = s.rop2;
    dc->textAlign = s.textAlign;
    dc->polyFillMode = s.polyFillMode;
    dc->stretchMode = s.stretchMode;
    dc->arcDirection = s.arcDirection;
    dc->charExtra = s.charExtra;
    dc->justifyExtra = s.justifyExtra;
    dc->justifyCount = s.justifyCount;
    dc->brushOrg = s.brushOrg;
    dc->mapMode = s.mapMode;
    dc->windowOrg = s.windowOrg;
    dc->viewportOrg = s.viewportOrg;
    dc->windowExt = s.windowExt;
    dc->viewportExt = s.viewportExt;
    dc->currentPos = s.currentPos;
    if (dc->clip != nullptr)
        cairo_region_destroy(dc->clip);
    // Ownership moves from the snapshot to the context, and the null keeps the deleter away from
    // the region.
    dc->clip = s.clip;
    s.clip = nullptr;
    return TRUE;
}

int CDC::GetDeviceCaps(int nIndex) const
{
    // Asks the attribute context where there is one, as the attribute getters do.
    return ::GetDeviceCaps(m_hAttribDC != nullptr ? m_hAttribDC : m_hDC, nIndex);
}

// ---------------------------------------------------------------- objects

CPen* CDC::SelectObject(CPen* pPen)
{
    if (pPen == nullptr)
        return nullptr;
    // The typed overloads go through the handle version and wrap the object that was selected
    // before, so that a caller can select it again. A null argument changes nothing.
    return CPen::FromHandle(static_cast<HPEN>(SelectObject(pPen->m_hObject)));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    if (pBrush == nullptr)
        return nullptr;
    return CBrush::FromHandle(static_cast<HBRUSH>(SelectObject(pBrush->m_hObject)));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    if (pFont == nullptr)
        return nullptr;
    return CFont::FromHandle(static_cast<HFONT>(SelectObject(pFont->m_hObject)));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    if (pBitmap == nullptr)
        return nullptr;
    return CBitmap::FromHandle(static_cast<HBITMAP>(SelectObject(pBitmap->m_hObject)));
}

int CDC::SelectObject(CRgn* pRgn)
{
    // Regions do not swap like other objects: the region is copied into the clip and the answer is
    // the kind of the result.
    return SelectClipRgn(pRgn);
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    HGDIOBJ old = SelectInto(m_hDC, hObject);
    // Keeps a separate attribute context in step, so that what is measured there matches what is
    // drawn. Only the output context's previous object is returned.
    if (m_hAttribDC != nullptr && m_hAttribDC != m_hDC)
        SelectInto(m_hAttribDC, hObject);
    return old;
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ stock = ::GetStockObject(nIndex);
    if (stock == nullptr)
        return nullptr;
    return CGdiObject::FromHandle(SelectObject(stock));
}

CPen* CDC::GetCurrentPen() const
{
    DeviceContext* dc = Ctx(m_hDC);
    return dc != nullptr ? CPen::FromHandle(static_cast<HPEN>(HandleOf(dc->pen))) : nullptr;
}

CBrush* CDC::GetCurrentBrush() const
{
    DeviceContext* dc = Ctx(m_hDC);
    return dc != nullptr ? CBrush::FromHandle(static_cast<HBRUSH>(HandleOf(dc->brush))) : nullptr;
}

CFont* CDC::GetCurrentFont() const
{
    DeviceContext* dc = Ctx(m_hDC);
    return dc != nullptr ? CFont::FromHandle(static_cast<HFONT>(HandleOf(dc->font))) : nullptr;
}

CBitmap* CDC::GetCurrentBitmap() const
{
    DeviceContext* dc = Ctx(m_hDC);
    return dc != nullptr && dc->bitmap != nullptr
               ? CBitmap::FromHandle(static_cast<HBITMAP>(HandleOf(dc->bitmap)))
               : nullptr;
}

// ---------------------------------------------------------------- attributes

namespace {

// Reads an attribute from the attribute context (the output one if none).
template <class T, class F>
T ReadAttr(const CDC& cdc, T fallback, F get)
{
    // The fallback is returned when neither handle leads to a context.
    DeviceContext* dc = Ctx(cdc.m_hAttribDC != nullptr ? cdc.m_hAttribDC : cdc.m_hDC);
    return dc != nullptr ? get(*dc) : fallback;
}

// Sets an attribute on both contexts; returns the previous value of the first.
template <class T, class F>
T WriteAttr(CDC& cdc, T fallback, F set)
{
    T old = fallback;
    bool first = true;
    for (HDC h : {cdc.m_hDC, cdc.m_hAttribDC}) {
        // Skips the second turn when both handles are the same. Otherwise set would run twice on
        // one context, and OffsetWindowOrg(10, 0) would move the origin by 20 and report the wrong
        // old value.
        if (h == nullptr || (!first && h == cdc.m_hDC))
            continue;
        if (DeviceContext* dc = Ctx(h)) {
            T prev = set(*dc);
            if (first)
                old = prev;
        }
        first = false;
    }
    return old;
}

}  // namespace

COLORREF CDC::GetBkColor() const
{
    return ReadAttr(*this, CLR_INVALID, [](DeviceContext& dc) { return dc.bkColor; });
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    // std::exchange stores the new value and yields the old one, which WriteAttr hands back. The
    // setters below work the same way.
    return WriteAttr(*this, CLR_INVALID, [=](DeviceContext& dc) { return std::exchange(dc.bkColor, crColor); });
}

int CDC::GetBkMode() const
{
    return ReadAttr(*this, 0, [](DeviceContext& dc) { return dc.bkMode; });
}

int CDC::SetBkMode(int nBkMode)
{
    // A value outside the known modes leaves the context alone; the 0 returned is no valid mode,
    // so it cannot be taken for an old setting.
    if (nBkMode != OPAQUE && nBkMode != TRANSPARENT)
        return 0;
    return WriteAttr(*this, 0, [=](DeviceContext& dc) { return std::exchange(dc.bkMode, nBkMode); });
}

COLORREF CDC::GetTextColor() const
{
    return ReadAttr(*this, CLR_INVALID, [](DeviceContext& dc) { return dc.textColor; });
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return WriteAttr(*this, CLR_INVALID, [=](DeviceContext& dc) { return std::exchange(dc.textColor, crColor); });
}

int CDC::GetROP2() const
{
    return ReadAttr(*this, 0, [](DeviceContext& dc) { return dc.rop2; });
}

int CDC::SetROP2(int nDrawMode)
{
    // The drawing modes are numbered without gaps from R2_BLACK to R2_WHITE, so a range check
    // covers them. Paint decides what each one does.
    if (nDrawMode < R2_BLACK || nDrawMode > R2_WHITE)
        return 0;
    return WriteAttr(*this, 0, [=](DeviceContext& dc) { return std::exchange(dc.rop2, nDrawMode); });
}

int CDC::GetPolyFillMode() const
{
    return ReadAttr(*this, 0, [](DeviceContext& dc) { return dc.polyFillMode; });
}

int CDC::SetPolyFillMode(int nPolyFillMode)
{
    if (nPolyFillMode != ALTERNATE && nPolyFillMode != WINDING)
        return 0;
    return WriteAttr(*this, 0, [=](DeviceContext& dc) { return std::exchange(dc.polyFillMode, nPolyFillMode); });
}

int CDC::GetStretchBltMode() const
{
    return ReadAttr(*this, 0, [](DeviceContext& dc) { return dc.stretchMode; });
}

int CDC::SetStretchBltMode(int nStretchMode)
{
    if (nStretchMode < BLACKONWHITE || nStretchMode > HALFTONE)
        return 0;
    return WriteAttr(*this, 0, [=](DeviceContext& dc) { return std::exchange(dc.stretchMode, nStretchMode); });
}

int CDC::GetArcDirection() const
{
    return ReadAttr(*this, 0, [](DeviceContext& dc) { return dc.arcDirection; });
}

int CDC::SetArcDirection(int nArcDirection)
{
    if (nArcDirection != AD_COUNTERCLOCKWISE && nArcDirection != AD_CLOCKWISE)
        return 0;
    return WriteAttr(*this, 0, [=](DeviceContext& dc) { return std::exchange(dc.arcDirection, nArcDirection); });
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    // Patterns and hatches made after this call start at the new origin, given in device pixels;
    // what has been painted stays as it is.
    return WriteAttr(*this, CPoint(), [=](DeviceContext& dc) { return CPoint(std::exchange(dc.brushOrg, POINT{x, y})); });
}

CPoint CDC::SetBrushOrg(POINT point)
{
    return SetBrushOrg(point.x, point.y);
}

CPoint CDC::GetBrushOrg() const
{
    return ReadAttr(*this, CPoint(), [](DeviceContext& dc) { return CPoint(dc.brushOrg); });
}

// ---------------------------------------------------------------- mapping

int CDC::GetMapMode() const
{
    return ReadAttr(*this, 0, [](DeviceContext& dc) { return dc.mapMode; });
}

int CDC::SetMapMode(int nMapMode)
{
    if (nMapMode < MM_TEXT || nMapMode > MM_ANISOTROPIC)
        return 0;
    return WriteAttr(*this, 0, [=](DeviceContext& dc) {
        // Runs once for each context, so each one derives its extents from its own dpi. The window
        // and viewport origins are not touched by a change of mode.
        const int old = dc.mapMode;
        dc.mapMode = nMapMode;
        switch (nMapMode) {
        case MM_TEXT:
            dc.windowExt = SIZE{1, 1};
            dc.viewportExt = SIZE{1, 1};
            break;
        case MM_LOMETRIC: SetMetricExtents(dc, 254); break;    // 0.1 mm
        case MM_HIMETRIC: SetMetricExtents(dc, 2540); break;   // 0.01 mm
        // 100 units to the inch: at 96 dpi, 50 units are 48 pixels. The next two differ only in
        // the number of units.
        case MM_LOENGLISH: SetMetricExtents(dc, 100); break;
        case MM_HIENGLISH: SetMetricExtents(dc, 1000); break;
        case MM_TWIPS: SetMetricExtents(dc, 1440); break;
        case MM_ISOTROPIC:
            // Starts from the metric extents, as Windows does.
            SetMetricExtents(dc, 254);
            // Evens out unequal resolutions: at 100 x 50 dpi the viewport starts as 100 x -50 and
            // its width shrinks to 50, so a unit is equally long both ways.
            FixIsotropic(dc);
            break;
        default: break;   // MM_ANISOTROPIC keeps the extents it finds
        }
        return old;
    });
}

CPoint CDC::GetViewportOrg() const
{
    return ReadAttr(*this, CPoint(), [](DeviceContext& dc) { return CPoint(dc.viewportOrg); });
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    return WriteAttr(*this, CPoint(), [=](DeviceContext& dc) { return CPoint(std::exchange(dc.viewportOrg, POINT{x, y})); });
}

CPoint CDC::SetViewportOrg(POINT point)
{
    return SetViewportOrg(point.x, point.y);
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    return WriteAttr(*this, CPoint(), [=](DeviceContext& dc) { return OffsetOrigin(dc.viewportOrg, nWidth, nHeight); });
}

CSize CDC::GetViewportExt() const
{
    return ReadAttr(*this, CSize(), [](DeviceContext& dc) { return CSize(dc.viewportExt); });
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    // Has an effect in the isotropic and anisotropic modes only; in the fixed modes the old extent
    // comes back and nothing changes.
    return WriteAttr(*this, CSize(), [=](DeviceContext& dc) { return SetExtent(dc, dc.viewportExt, cx, cy); });
}

CSize CDC::SetViewportExt(SIZE size)
{
    return SetViewportExt(size.cx, size.cy);
}

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    return WriteAttr(*this, CSize(),
                     [=](DeviceContext& dc) { return ScaleExtent(dc, dc.viewportExt, xNum, xDenom, yNum, yDenom); });
}

CPoint CDC::GetWindowOrg() const
{
    return ReadAttr(*this, CPoint(), [](DeviceContext& dc) { return CPoint(dc.windowOrg); });
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    return WriteAttr(*this, CPoint(), [=](DeviceContext& dc) { return CPoint(std::exchange(dc.windowOrg, POINT{x, y})); });
}

CPoint CDC::SetWindowOrg(POINT point)
{
    return SetWindowOrg(point.x, point.y);
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    return WriteAttr(*this, CPoint(), [=](DeviceContext& dc) { return OffsetOrigin(dc.windowOrg, nWidth, nHeight); });
}

CSize CDC::GetWindowExt() const
{
    return ReadAttr(*this, CSize(), [](DeviceContext& dc) { return CSize(dc.windowExt); });
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    return WriteAttr(*this, CSize(), [=](DeviceContext& dc) { return SetExtent(dc, dc.windowExt, cx, cy); });
}

CSize CDC::SetWindowExt(SIZE size)
{
    return SetWindowExt(size.cx, size.cy);
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    return WriteAttr(*this, CSize(),
                     [=](DeviceContext& dc) { return ScaleExtent(dc, dc.windowExt, xNum, xDenom, yNum, yDenom); });
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    DeviceContext* dc = Ctx(m_hAttribDC != nullptr ? m_hAttribDC : m_hDC);
    if (dc == nullptr || lpPoints == nullptr)
        return;
    // Converts in place with the attribute context's mapping, origins included, unlike the SIZE
    // version below.
    for (int i = 0; i < nCount; ++i)
        lpPoints[i] = dc->ToLogical(lpPoints[i].x, lpPoints[i].y);
}

void CDC::DPtoLP(LPRECT lpRect) const
{
    // A RECT is laid out as two points in a row, left-top and right-bottom, so it is converted as
    // such. The corners are not sorted afterwards: where y points up, top can come out greater
    // than bottom.
    if (lpRect != nullptr)
        DPtoLP(reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::DPtoLP(LPSIZE lpSize) const
{
    DeviceContext* dc = Ctx(m_hAttribDC != nullptr ? m_hAttribDC : m_hDC);
    if (dc == nullptr || lpSize == nullptr)
        return;
    // Sizes convert by the extents' magnitudes: they never turn negative.
    lpSize->cx = static_cast<LONG>(std::floor(static_cast<double>(lpSize->cx) * std::abs(dc->windowExt.cx) /
                                              std::abs(dc->viewportExt.cx) + 0.5));
    // Adding 0.5 and taking the floor rounds to the nearest unit. In MM_LOMETRIC at 96 dpi, 10
    // pixels are 10 * 254 / 96 = 26.46 and give 26.
    lpSize->cy = static_cast<LONG>(std::floor(static_cast<double>(lpSize->cy) * std::abs(dc->windowExt.cy) /
                                              std::abs(dc->viewportExt.cy) + 0.5));
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    DeviceContext* dc = Ctx(m_hAttribDC != nullptr ? m_hAttribDC : m_hDC);
    if (dc == nullptr || lpPoints == nullptr)
        return;
    for (int i = 0; i < nCount; ++i)
        lpPoints[i] = dc->ToDevice(lpPoints[i].x, lpPoints[i].y);
}

void CDC::LPtoDP(LPRECT lpRect) const
{
    if (lpRect != nullptr)
        LPtoDP(reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::LPtoDP(LPSIZE lpSize) const
{
    DeviceContext* dc = Ctx(m_hAttribDC != nullptr ? m_hAttribDC : m_hDC);
    if (dc == nullptr || lpSize == nullptr)
        return;
    // The inverse of the other size conversion, again without origins or signs: 26 units in
    // MM_LOMETRIC at 96 dpi are 26 * 96 / 254 = 9.83 and give 10 pixels.
    lpSize->cx = static_cast<LONG>(std::floor(static_cast<double>(lpSize->cx) * std::abs(dc->viewportExt.cx) /
                                              std::abs(dc->windowExt.cx) + 0.5));
    lpSize->cy = static_cast<LONG>(std::floor(static_cast<double>(lpSize->cy) * std::abs(dc->viewportExt.cy) /
                                              std::abs(dc->windowExt.cy) + 0.5));
}

// ---------------------------------------------------------------- clipping

int CDC::GetClipBox(LPRECT lpRect) const
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr || lpRect == nullptr)
        return ERROR;
    // Answers for the surface, the visible region and the clip together, not for the clip alone.
    cairo_region_t* vis = VisibleRegion(*dc);
    cairo_rectangle_int_t box;
    cairo_region_get_extents(vis, &box);
    const int kind = RegionKind(vis);
    cairo_region_destroy(vis);
    // The far corner is the exclusive one. Both are mapped back as they are, so where logical y
    // grows upwards top is the larger number.
    const POINT a = dc->ToLogical(box.x, box.y);
    const POINT b = dc->ToLogical(box.x + box.width, box.y + box.height);
    *lpRect = RECT{a.x, a.y, b.x, b.y};
    return kind;
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    return SelectClipRgn(pRgn, RGN_COPY);
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr)
        return ERROR;
    // No region object at all means "remove the clip" in copy mode. An object without a valid
    // region is an error instead, so that a failed creation does not open up the whole surface.
    // Region coordinates are taken as device pixels, without mapping.
    const cairo_region_t* rgn = nullptr;
    if (pRgn != nullptr) {
        auto* data = gdi::LookupObjectAs<RegionData>(pRgn->m_hObject, ObjectKind::Region);
        if (data == nullptr)
            return ERROR;
        rgn = data->region;
    }
    return CombineClip(*dc, rgn, nMode);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    // Takes the rectangle out of what is visible; with no clip set, CombineClip starts from the
    // whole surface.
    return ClipRect(m_hDC, x1, y1, x2, y2, RGN_DIFF);
}

int CDC::ExcludeClipRect(LPCRECT lpRect)
{
    return lpRect != nullptr ? ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : ERROR;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    return ClipRect(m_hDC, x1, y1, x2, y2, RGN_AND);
}

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    return lpRect != nullptr ? IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : ERROR;
}

int CDC::OffsetClipRgn(int x, int y)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr)
        return ERROR;
    if (dc->clip == nullptr)
        return SIMPLEREGION;   // the whole surface stays the whole surface
    // A distance, so only the extents count and the origins stay out. In MM_LOMETRIC at 96 dpi, y
    // = 254 gives 254 * -96 / 254 = -96, which moves the clip 96 pixels up.
    const double dx = static_cast<double>(x) * dc->viewportExt.cx / dc->windowExt.cx;
    const double dy = static_cast<double>(y) * dc->viewportExt.cy / dc->windowExt.cy;
    cairo_region_translate(dc->clip, static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)));
    return RegionKind(dc->clip);
}

BOOL CDC::PtVisible(int x, int y) const
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr)
        return FALSE;
    const POINT p = dc->ToDevice(x, y);
    cairo_region_t* vis = VisibleRegion(*dc);
    const bool in = cairo_region_contains_point(vis, p.x, p.y);
    cairo_region_destroy(vis);
    return in ? TRUE : FALSE;
}

BOOL CDC::PtVisible(POINT point) const
{
    return PtVisible(point.x, point.y);
}

BOOL CDC::RectVisible(LPCRECT lpRect) const
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr || lpRect == nullptr)
        return FALSE;
    const cairo_rectangle_int_t r = DeviceRect(*dc, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    cairo_region_t* vis = VisibleRegion(*dc);
    // A partial overlap counts as visible; only a rectangle wholly outside gives FALSE.
    const bool out = cairo_region_contains_rectangle(vis, &r) == CAIRO_REGION_OVERLAP_OUT;
    cairo_region_destroy(vis);
    return out ? FALSE : TRUE;
}

// ---------------------------------------------------------------- lines

CPoint CDC::GetCurrentPosition() const
{
    return ReadAttr(*this, CPoint(), [](DeviceContext& dc) { return CPoint(dc.currentPos); });
}

CPoint CDC::MoveTo(int x, int y)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr)
        return CPoint();
    const CPoint old(dc->currentPos);
    dc->currentPos = POINT{x, y};
    // In a path each move starts a new open figure. If no line follows, the figure keeps its
    // single point and PathFigures drops it.
    if (dc->inPath) {
        const DPoint p = Dev(*dc, x, y);
        dc->path.push_back(PathFigure{{p.x, p.y}, false});
    }
    // Kept in step because GetCurrentPosition reads the attribute context first.
    if (m_hAttribDC != nullptr && m_hAttribDC != m_hDC) {
        if (DeviceContext* attr = Ctx(m_hAttribDC))
            attr->currentPos = POINT{x, y};
    }
    return old;
}

CPoint CDC::MoveTo(POINT point)
{
    return MoveTo(point.x, point.y);
}

namespace {

// ------------------------------------------------ polylines

bool DashedStyle(UINT style)
{
    return style == PS_DASH || style == PS_DOT || style == PS_DASHDOT || style == PS_DASHDOTDOT;
}

// The pixels a line of the selected pen lays, as offsets from its start
// pixel. Device points are whole pixels and every line is laid out from
// its start's pixel centre, so the pixels depend only on the line's extent
// and the pen: Cairo rasterises each extent once, and a polyline stamps
// the result. One path of all the segments would be faster still, but
// Cairo's unantialiased rasteriser fills one-pixel gaps between separate
// spans of one path.
class LineStamps {
public:
    struct Offset {
        int dx;
        int dy;
    };

    // What of the context's pen its lines depend on, for Get.
    static std::uint64_t PenKey(const DeviceContext& dc)
    {
        // Packs the pen into the upper half of the cache key: width in bits 32 to 43, style bits
        // from 44, the thin flag at 60. The limit of 4095 keeps the width inside its 12 bits. The
        // colour is left out, so pens that differ in colour alone share their stamps.
        const PenData* p = dc.pen;
        const auto width = static_cast<std::uint64_t>(std::lround(std::min(4095.0, dc.ScaleX(p->width))));
        return width << 32 | static_cast<std::uint64_t>(p->style & (PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK)) << 44 |
               static_cast<std::uint64_t>(ThinPen(dc)) << 60;
    }

    // gaps: the background-coloured gaps of a dashed pen, not its dashes.
    const std::vector<Offset>& Get(DeviceContext& dc, std::uint64_t penKey, int dx, int dy, bool gaps)
    {
        // Very long lines are drawn afresh each time into a buffer that is used again. Like a
        // cached result, what is returned holds only until the next call of Get, which may
        // overwrite the buffer or clear the cache.
        if (std::abs(dx) > MaxCached || std::abs(dy) > MaxCached) {
            Rasterise(dc, dx, dy, gaps, once_);
            return once_;
        }
        // Offsets go in as 16-bit values, so dx = -1 becomes 0xFFFF and cannot spill into its
        // neighbours; the limit of 1024 keeps them all distinct. Gaps and dashes of one pen are
        // separate entries, told apart by bit 61.
        const std::uint64_t key = penKey | static_cast<std::uint16_t>(dx) |
                                  static_cast<std::uint64_t>(static_cast<std::uint16_t>(dy)) << 16 |
                                  static_cast<std::uint64_t>(gaps) << 61;
        auto it = cache_.find(key);
        if (it != cache_.end())
            return it->second;
        // Bounded by the pixels kept, not only the lines: long jumps of a
        // noisy trace would otherwise keep hundreds of megabytes.
        if (cache_.size() >= MaxEntries || stored_ >= MaxStoredOffsets) {
            cache_.clear();
            stored_ = 0;
        }
        std::vector<Offset>& out = cache_[key];
        Rasterise(dc, dx, dy, gaps, out);
        // Counted after the drawing, so one entry may carry the total past the limit before the
        // next new line clears the cache.
        stored_ += out.size();
        return out;
    }

private:
    static constexpr int MaxCached = 1024;
    static constexpr std::size_t MaxEntries = 1 << 16;
    // 4,194,304 offsets of two ints each, about 32 MB with 4-byte ints, per thread.
    static constexpr std::size_t MaxStoredOffsets = std::size_t{1} << 22;

    // The line as LineTo strokes it, alone on a mask of its own.
    static void Rasterise(DeviceContext& dc, int dx, int dy, bool gaps, std::vector<Offset>& out)
    {
        out.clear();
        // The margin leaves room for a wide pen and its caps around both ends.
        const int margin = static_cast<int>(std::ceil(dc.ScaleX(dc.pen->width))) + 4;
        // A line that runs left starts further right on the mask. For dx = -5 and a margin of 5
        // the start is at 10 and the end at 5, both inside a mask 16 wide.
        const int ox = margin + std::max(0, -dx);
        const int oy = margin + std::max(0, -dy);
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, std::abs(dx) + 2 * margin + 1,
                                                           std::abs(dy) + 2 * margin + 1);
        cairo_t* m = cairo_create(mask);
        cairo_set_antialias(m, CAIRO_ANTIALIAS_NONE);
        bool thin = true;
        bool dashed = false;
        // A pen that draws nothing leaves the mask clear and so yields an empty list.
        if (SetupPen(dc, m, thin, dashed)) {
            if (gaps)
                DashTheGaps(m);
            Figure f;
            f.pts = {DPoint{static_cast<double>(ox), static_cast<double>(oy)},
                     DPoint{static_cast<double>(ox + dx), static_cast<double>(oy + dy)}};
            AddFigurePath(m, f, thin);
            cairo_set_source_rgba(m, 0, 0, 0, 1);
            cairo_stroke(m);
        }
        cairo_destroy(m);
        cairo_surface_flush(mask);
        const unsigned char* data = cairo_image_surface_get_data(mask);
        const int stride = cairo_image_surface_get_stride(mask);
        const int w = cairo_image_surface_get_width(mask);
        const int h = cairo_image_surface_get_height(mask);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Stored relative to the start pixel, which lets the same list serve wherever such
                // a line begins.
                if (data[y * stride + x] != 0)
                    out.push_back(Offset{x - ox, y - oy});
            }
        }
        cairo_surface_destroy(mask);
    }

    std::unordered_map<std::uint64_t, std::vector<Offset>> cache_;
    std::size_t stored_ = 0;
    std::vector<Offset> once_;
};

LineStamps& ThreadStamps()
{
    // One cache for each thread, so it needs no lock, and a reference from Get cannot be upset by
    // another thread.
    thread_local LineStamps stamps;
    return stamps;
}

// One mask byte a pixel over an area of the device. Under XOR its bits
// tell whether a pixel was laid at all and whether it ends flipped.
struct LineMask {
    enum : unsigned char { Flipped = 1, Laid = 2 };
    // The stride is Cairo's own for that width, 8 bytes for 5 pixels, because PaintLineMask hands
    // these bytes to Cairo as an A8 surface. An area of 0 x 0 makes an empty mask that costs
    // nothing.
    LineMask(const cairo_rectangle_int_t& a)
        : area(a), stride(cairo_format_stride_for_width(CAIRO_FORMAT_A8, a.width)),
          bytes(static_cast<std::size_t>(stride) * static_cast<std::size_t>(a.height), 0)
    {
    }
    unsigned char* At(int x, int y)
    {
        x -= area.x;
        y -= area.y;
        // Null outside the area. Lines are laid whole, and the parts beyond the visible box fall
        // away here.
        if (x < 0 || y < 0 || x >= area.width || y >= area.height)
            return nullptr;
        return &bytes[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x)];
    }
    bool Any() const
    {
        return std::any_of(bytes.begin(), bytes.end(), [](unsigned char b) { return b != 0; });
    }
    cairo_rectangle_int_t area;
    int stride;
    std::vector<unsigned char> bytes;
};

// Paints colour where the mask is set, under the context's ROP2 (not
// R2_NOP).
void PaintLineMask(DeviceContext& dc, LineMask& mask, COLORREF colour)
{
    constexpr unsigned char Flipped = LineMask::Flipped;
    if (!mask.Any())
        return;
    if (dc.rop2 == R2_XORPEN || dc.rop2 == R2_NOT) {
        const cairo_format_t f = cairo_image_surface_get_format(dc.surface);
        const std::uint32_t rgb = RgbOf(colour);
        const int rop = dc.rop2;
        ForEachPixel(dc, mask.area, [&](std::uint32_t& px, int x, int y) {
            // Never null: ForEachPixel stays within mask.area.
            const unsigned char m = *mask.At(x, y);
            if (m == 0)
                return;
            // A pixel flipped back is still written, as each line writes it.
            const std::uint32_t cur = ReadRgb(px, f);
            WriteRgb(px, (m & Flipped) == 0 ? cur : rop == R2_NOT ? ~cur & 0xFFFFFF : cur ^ rgb, f);
        });
        return;
    }
    // What the mask lays where the window may draw, out of sight it lays nothing.
    cairo_region_t* vis = VisibleRegion(dc);
    cairo_region_intersect_rectangle(vis, &mask.area);
    // The box starts inside out, so that right <= left still holds if no laid pixel is visible.
    // Otherwise it ends as the tightest box around those that are, and only that is marked as
    // damaged, not the whole mask.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int i = 0; i < cairo_region_num_rectangles(vis); ++i) {
        cairo_rectangle_int_t b;
        cairo_region_get_rectangle(vis, i, &b);
        for (int y = b.y; y < b.y + b.height; ++y) {
            const unsigned char* m = mask.At(b.x, y);
            for (int x = 0; x < b.width; ++x) {
                if (m[x] == 0)
                    continue;
                left = std::min(left, b.x + x);
                right = std::max(right, b.x + x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    cairo_region_destroy(vis);
    if (right <= left)
        return;
    cairo_t* cr = dc.BeginDraw();
    if (cr == nullptr)
        return;
    SetColor(cr, dc.rop2 == R2_BLACK ? RGB(0, 0, 0) : dc.rop2 == R2_WHITE ? RGB(255, 255, 255) : colour);
    // The surface uses the mask's bytes without copying them, so the mask must outlive it. A byte
    // is either 0 or 0xFF here, so a pixel takes the colour fully or not at all.
    cairo_surface_t* s = cairo_image_surface_create_for_data(mask.bytes.data(), CAIRO_FORMAT_A8, mask.area.width,
                                                             mask.area.height, mask.stride);
    dc.MarkDamage(cairo_rectangle_int_t{left, top, right - left, bottom - top});
    cairo_mask_surface(cr, s, mask.area.x, mask.area.y);
    cairo_surface_destroy(s);
    dc.EndDraw();
}

// The lines from start through pts, each laid as LineTo lays it alone and
// painted in the order LineTo calls would paint them, on an image surface
// in device pixels.
void StampLines(DeviceContext& dc, DPoint start, const std::vector<DPoint>& pts)
{
    const PenData* p = dc.pen;
    // Weeded out before any mask is made; R2_NOP in particular must not reach PaintLineMask.
    if (p->Style() == PS_NULL || dc.rop2 == R2_NOP || pts.empty())
        return;
    // Added round the box of all points so that wide lines and their caps are not cut off at the
    // outermost points.
    const int margin = static_cast<int>(std::ceil(dc.ScaleX(p->width))) + 2;
    double x0 = start.x, y0 = start.y, x1 = start.x, y1 = start.y;
    for (const DPoint& q : pts) {
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    // The masks cover only the visible part of that box, so a trace that runs far outside the
    // window costs no memory for what is not seen.
    cairo_region_t* vis = VisibleRegion(dc);
    const cairo_rectangle_int_t box{static_cast<int>(x0) - margin, static_cast<int>(y0) - margin,
                                    static_cast<int>(x1 - x0) + 2 * margin + 1, static_cast<int>(y1 - y0) + 2 * margin + 1};
    cairo_region_intersect_rectangle(vis, &box);
    cairo_rectangle_int_t area;
    cairo_region_get_extents(vis, &area);
    cairo_region_destroy(vis);
    if (area.width <= 0 || area.height <= 0)
        return;

    LineStamps& stamps = ThreadStamps();
    const bool parity = dc.rop2 == R2_XORPEN || dc.rop2 == R2_NOT;
    const bool withGaps = DashedStyle(p->Style()) && dc.bkMode == OPAQUE;
    LineMask lines(area);
    // Without gaps to paint, this mask gets an empty area and is never laid into.
    LineMask gaps(withGaps ? area : cairo_rectangle_int_t{0, 0, 0, 0});
    // Under XOR a pixel two lines lay flips twice; else the later line's
    // colour stays.
    auto lay = [parity](LineMask& into, LineMask* other, int x, int y, const std::vector<LineStamps::Offset>& offs) {
        for (const LineStamps::Offset& o : offs) {
            unsigned char* b = into.At(x + o.dx, y + o.dy);
            if (b == nullptr)
                continue;
            // Traced for one pixel under XOR: the first line turns 0 into 3 (laid and flipped),
            // the second turns 3 into 2, laid but back to its old colour.
            if (parity) {
                *b = static_cast<unsigned char>((*b ^ LineMask::Flipped) | LineMask::Laid);
            } else {
                *b = 0xFF;
                // Laying a dash clears the pixel in the gaps' mask and the other way round, so a
                // pixel ends up in one mask only. The two masks can then be painted one after the
                // other and still show the later line on top. Both cover the same area, so At
                // cannot be null here.
                if (other != nullptr)
                    *other->At(x + o.dx, y + o.dy) = 0;
            }
        }
    };
    const std::uint64_t penKey = LineStamps::PenKey(dc);
    DPoint from = start;
    for (const DPoint& to : pts) {
        const int x = static_cast<int>(from.x);
        const int y = static_cast<int>(from.y);
        const int dx = static_cast<int>(to.x) - x;
        const int dy = static_cast<int>(to.y) - y;
        // Gaps before dashes for each line, the order StrokeFigures paints them in.
        if (withGaps)
            lay(gaps, &lines, x, y, stamps.Get(dc, penKey, dx, dy, true));
        lay(lines, withGaps ? &gaps : nullptr, x, y, stamps.Get(dc, penKey, dx, dy, false));
        // Each segment starts its dash pattern anew, as a separate LineTo does.
        from = to;
    }
    if (withGaps)
        PaintLineMask(dc, gaps, dc.bkColor);
    PaintLineMask(dc, lines, p->color);
}

// Lines from the current position through points; the position ends at
// the last one. Inside a path the points extend the current figure.
// separate: each segment is a line of its own, as chained LineTo calls
// draw it (a polyline); else the points make one figure with joins (an
// arc).
BOOL LinesFromCurrent(DeviceContext* dc, std::vector<DPoint> pts, POINT last, bool separate = false)
{
    if (dc == nullptr)
        return FALSE;
    // Taken before the current position is overwritten. The position moves on even if nothing can
    // be drawn afterwards.
    const DPoint start = Dev(*dc, dc->currentPos.x, dc->currentPos.y);
    dc->currentPos = last;
    if (dc->inPath) {
        // Continues the last figure only if it is open and ends exactly at the start point.
        // MoveTo(0, 0), LineTo(5, 0), LineTo(5, 5) thus make one figure of three points, while a
        // line after CloseFigure begins a new one.
        if (dc->path.empty() || dc->path.back().closed || dc->path.back().xy.size() < 2 ||
            dc->path.back().xy[dc->path.back().xy.size() - 2] != start.x ||
            dc->path.back().xy.back() != start.y)
            dc->path.push_back(PathFigure{{start.x, start.y}, false});
        for (const DPoint& p : pts) {
            dc->path.back().xy.push_back(p.x);
            dc->path.back().xy.push_back(p.y);
        }
        return TRUE;
    }
    if (separate) {
        if (dc->cr == nullptr)
            return FALSE;
        // Stamps are whole device pixels, so they fit only an image surface at scale 1. Elsewhere,
        // as on a page, each segment is stroked by itself through DrawShape.
        if (PixelFormatOk(dc->surface) && dc->deviceScale == 1.0) {
            StampLines(*dc, start, pts);
            return TRUE;
        }
        DPoint from = start;
        for (const DPoint& to : pts) {
            Figure f;
            f.pts = {from, to};
            DrawShape(dc, nullptr, {f});
            from = to;
        }
        return TRUE;
    }
    // One figure for all the points: corners get the pen's join, dashes run on round them, and
    // only the two outer ends are shortened.
    Figure f;
    f.pts.push_back(start);
    f.pts.insert(f.pts.end(), pts.begin(), pts.end());
    return DrawShape(dc, nullptr, {f});
}

}  // namespace

BOOL CDC::LineTo(int x, int y)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr)
        return FALSE;
    return LinesFromCurrent(dc, {Dev(*dc, x, y)}, POINT{x, y});
}

BOOL CDC::LineTo(POINT point)
{
    return LineTo(point.x, point.y);
}

// Both polylines lay exactly the pixels of chained LineTo calls through
// their points.
BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr || lpPoints == nullptr || nCount < 2)
        return FALSE;
    if (dc->inPath) {
        // A figure of its own in the path.
        Figure f;
        for (int i = 0; i < nCount; ++i)
            f.pts.push_back(Dev(*dc, lpPoints[i].x, lpPoints[i].y));
        return DrawShape(dc, nullptr, {f});
    }
    // Borrows PolylineTo by setting the position to the first point, then puts the old one back,
    // since Polyline neither uses nor moves the current position.
    const POINT kept = dc->currentPos;
    dc->currentPos = lpPoints[0];
    const BOOL bDone = PolylineTo(lpPoints + 1, nCount - 1);
    dc->currentPos = kept;
    return bDone;
}

BOOL CDC::PolylineTo(const POINT* lpPoints, int nCount)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr || lpPoints == nullptr || nCount < 1)
        return FALSE;
    std::vector<DPoint> pts;
    pts.reserve(static_cast<std::size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
        pts.push_back(Dev(*dc, lpPoints[i].x, lpPoints[i].y));
    // The position becomes the last point in logical units, exactly as the caller gave it, without
    // a round trip through device pixels.
    return LinesFromCurrent(dc, std::move(pts), lpPoints[nCount - 1], true);
}

namespace {

// The batch in one pass, written straight into the surface's pixels as
// the calls would write them: the rectangles are filled first, then over
// the box of each group of lines and pixels each pixel takes the colour of
// the last call that laid it. A rectangle's pixels there that a later call
// laid take that call's colour again. The groups' boxes are apart from one
// another, so a trace and a dot far below it are two small boxes, not the
// column between them. False, with nothing drawn, where the context needs
// the calls one by one.
bool DrawBatchInOnePass(DeviceContext& dc, const std::vector<CDrawBatch::Op>& ops)
{
    using Kind = CDrawBatch::Kind;
    // A pixel's colour number, with this bit where SetPixel laid it last.
    constexpr unsigned char ByPixel = 0x80;
    // Boxes this close are one group: a box of its own per dot would cost
    // more than the few pixels between.
    constexpr int Near = 4;
    // The last test stands for all the modes that must combine with existing pixels or change the
    // colour; those go through the single calls.
    if (dc.inPath || dc.cr == nullptr || !PixelFormatOk(dc.surface) || dc.deviceScale != 1.0 ||
        dc.rop2 != R2_COPYPEN)
        return false;
    struct Box {
        int x0, y0, x1, y1;
    };
    std::vector<COLORREF> colours;
    std::vector<unsigned char> opColour(ops.size());
    // Each line's and pixel's group; the groups' boxes.
    std::vector<int> opGroup(ops.size(), -1);
    std::vector<Box> groups;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const CDrawBatch::Op& op = ops[i];
        const COLORREF c = op.colour & 0xFFFFFF;
        auto it = std::find(colours.begin(), colours.end(), c);
        if (it == colours.end()) {
            // Colours are numbered from 1 to 127, because 0 means "not laid" and the top bit is
            // ByPixel. A 128th different colour sends the whole batch back to the single calls,
            // before anything has been drawn.
            if (colours.size() == ByPixel - 1)
                return false;
            colours.push_back(c);
            it = colours.end() - 1;
        }
        opColour[i] = static_cast<unsigned char>(it - colours.begin() + 1);
        // Rectangles keep group -1: they are filled directly and only played back inside the boxes
        // of lines and pixels.
        if (op.kind == Kind::Rect)
            continue;
        const POINT a = dc.ToDevice(op.x0, op.y0);
        const POINT b = op.kind == Kind::Line ? dc.ToDevice(op.x1, op.y1) : a;
        // Widened by the line's own width, as in StampLines, so that its stamp stays inside the
        // box. A single pixel needs no margin.
        const int margin = op.kind == Kind::Line ? static_cast<int>(std::ceil(dc.ScaleX(op.nWidth))) + 2 : 0;
        opGroup[i] = static_cast<int>(groups.size());
        groups.push_back(Box{std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, std::max(a.x, b.x) + margin + 1,
                             std::max(a.y, b.y) + margin + 1});
    }
    // Groups whose boxes come near one another are one, until every two are apart.
    std::vector<int> mergedInto(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g)
        mergedInto[g] = static_cast<int>(g);
    // Repeated until a pass merges nothing, because a box that has grown may now reach one it was
    // compared with before.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (mergedInto[g] != static_cast<int>(g))
                continue;
            for (std::size_t h = g + 1; h < groups.size(); ++h) {
                if (mergedInto[h] != static_cast<int>(h))
                    continue;
                Box& a = groups[g];
                const Box& b = groups[h];
                // With Near = 4, a box ending at 10 and one starting at 13 are merged, since 13 <
                // 10 + 4; one that starts at 14 is apart. Both axes are tested, and being apart in
                // one is enough.
                if (a.x0 >= b.x1 + Near || b.x0 >= a.x1 + Near || a.y0 >= b.y1 + Near || b.y0 >= a.y1 + Near)
                    continue;
                a = Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
                mergedInto[h] = static_cast<int>(g);
                merged = true;
            }
        }
    }
    for (int& g : opGroup) {
        // Follows the chain to the surviving group, since a group that took others in may itself
        // have been merged later. Each link leads to a lower number, so the walk ends.
        while (g >= 0 && mergedInto[static_cast<std::size_t>(g)] != g)
            g = mergedInto[static_cast<std::size_t>(g)];
    }

    // The visible part once for the batch; the pixels are written as
    // ForEachPixel writes them, a row at a time, each area's damage marked
    // as it marks it.
    std::unique_ptr<cairo_region_t, void (*)(cairo_region_t*)> vis(VisibleRegion(dc), &cairo_region_destroy);
    cairo_surface_flush(dc.surface);
    unsigned char* const data = cairo_image_surface_get_data(dc.surface);
    const int stride = cairo_image_surface_get_stride(dc.surface);
    const POINT origin = dc.origin;
    auto forEachPixel = [&dc, &vis, data, stride, origin](const cairo_rectangle_int_t& area, auto fn) {
        cairo_region_t* part = cairo_region_copy(vis.get());
        cairo_region_intersect_rectangle(part, &area);
        dc.MarkDamageInView(part);
        const int n = cairo_region_num_rectangles(part);
        for (int k = 0; k < n; ++k) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(part, k, &r);
            // Locals: the pixels written could alias anything read through memory.
            const int x0 = r.x;
            const int x1 = r.x + r.width;
            const int y1 = r.y + r.height;
            // Moves row by row by the stride, and the callback gets whole runs from x0 to x1
            // rather than single pixels.
            unsigned char* line = data + static_cast<std::ptrdiff_t>(r.y + origin.y) * stride;
            for (int y = r.y; y < y1; ++y, line += stride)
                fn(reinterpret_cast<std::uint32_t*>(line) + origin.x, x0, x1, y);
        }
        cairo_region_destroy(part);
    };

    // The rectangles, those that continue one another as one.
    const cairo_format_t format = cairo_image_surface_get_format(dc.surface);
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind != Kind::Rect)
            continue;
        cairo_rectangle_int_t r = DeviceRect(dc, ops[i].x0, ops[i].y0, ops[i].x1, ops[i].y1);
        std::size_t j = i + 1;
        for (; j < ops.size(); ++j) {
            if (ops[j].kind != Kind::Rect)
                continue;
            const cairo_rectangle_int_t n = DeviceRect(dc, ops[j].x0, ops[j].y0, ops[j].x1, ops[j].y1);
            // Joins rectangles of one colour and one row band that touch or overlap: 0 to 10 and
            // 10 to 25 become 0 to 25. The first that does not fit ends the run, which keeps the
            // painting order among rectangles. Lines and pixels in between are passed over, as
            // their boxes are settled afterwards.
            if (opColour[j] != opColour[i] || n.y != r.y || n.height != r.height || n.x > r.x + r.width ||
                n.x + n.width < r.x)
                break;
            const int left = std::min(r.x, n.x);
            r.width = std::max(r.x + r.width, n.x + n.width) - left;
            r.x = left;
        }
        if (r.width > 0 && r.height > 0) {
            const std::uint32_t solid = 0xFF000000u | RgbOf(ops[i].colour);
            forEachPixel(r, [solid](std::uint32_t* row, int x0, int x1, int) {
                for (int x = x0; x < x1; ++x)
                    row[x] = solid;
            });
        }
        // The loop's own step then lands on the rectangle that ended the run, or past the end.
        i = j - 1;
    }

    // Indexed by colour number, so entry 0 is never used.
    std::vector<std::uint32_t> solid(colours.size() + 1);
    for (std::size_t k = 0; k < colours.size(); ++k)
        solid[k + 1] = 0xFF000000u | RgbOf(colours[k]);
    LineStamps& stamps = ThreadStamps();
    // The stamps are rasterised from dc.pen, so a local solid pen takes its place during the loop.
    // The selected pen has to be put back before the function ends, as the local one dies with it.
    PenData* selected = dc.pen;
    PenData pen;
    dc.pen = &pen;
    std::vector<unsigned char> last;
    std::vector<std::size_t> laid;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (mergedInto[g] != static_cast<int>(g))
            continue;
        const Box& group = groups[g];
        const cairo_rectangle_int_t box{group.x0, group.y0, group.x1 - group.x0, group.y1 - group.y0};
        cairo_region_t* inBox = cairo_region_copy(vis.get());
        cairo_region_intersect_rectangle(inBox, &box);
        cairo_rectangle_int_t area;
        // Extents, so the area may contain parts hidden by another window when what is seen is
        // more than one rectangle; the two ways of writing below tell these cases apart.
        cairo_region_get_extents(inBox, &area);
        cairo_region_destroy(inBox);
        if (area.width <= 0 || area.height <= 0)
            continue;

        // The last call's colour of each pixel; 0 where none laid it. The
        // pixels laid, in the order first laid: a trace's box is mostly
        // pixels nothing lays.
        last.assign(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height), 0);
        laid.clear();
        auto lay = [&](int x, int y, unsigned char c) {
            x -= area.x;
            y -= area.y;
            if (x >= 0 && y >= 0 && x < area.width && y < area.height) {
                const std::size_t at =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(area.width) + static_cast<std::size_t>(x);
                // Listed on the first laying only, so a pixel crossed by many lines is written
                // once, with the colour it holds at the end.
                if (last[at] == 0)
                    laid.push_back(at);
                last[at] = c;
            }
        };
        for (std::size_t i = 0; i < ops.size(); ++i) {
            const CDrawBatch::Op& op = ops[i];
            const unsigned char c = opColour[i];
            // Rectangles were filled already but are played back here in call order. A white
            // rectangle drawn after a red line thus takes over the line's pixels, while one drawn
            // before it is overlaid.
            if (op.kind == Kind::Rect) {
                cairo_rectangle_int_t r = DeviceRect(dc, op.x0, op.y0, op.x1, op.y1);
                const int l = std::max(r.x, area.x), t = std::max(r.y, area.y);
                const int rr = std::min(r.x + r.width, area.x + area.width);
                const int b = std::min(r.y + r.height, area.y + area.height);
                for (int y = t; y < b; ++y)
                    for (int x = l; x < rr; ++x)
                        lay(x, y, c);
                continue;
            }
            // Lines and pixels of other groups cannot reach this box, because the boxes are apart.
            if (opGroup[i] != static_cast<int>(g))
                continue;
            const POINT a = dc.ToDevice(op.x0, op.y0);
            if (op.kind == Kind::Pixel) {
                // The flag remembers that SetPixel, not a fill or a line, laid the pixel last, and
                // a later line or rectangle clears it by overwriting the number.
                lay(a.x, a.y, static_cast<unsigned char>(c | ByPixel));
                continue;
            }
            const POINT b = dc.ToDevice(op.x1, op.y1);
            // The local pen is what both PenKey and the rasteriser read, so all of it must be set
            // before Get is called.
            pen.style = PS_SOLID;
            pen.width = op.nWidth;
            pen.color = op.colour;
            for (const LineStamps::Offset& o : stamps.Get(dc, LineStamps::PenKey(dc), b.x - a.x, b.y - a.y, false))
                lay(a.x + o.dx, a.y + o.dy, c);
        }

        // Each pixel as the call that laid it last writes it.
        auto write = [&](std::uint32_t& px, unsigned char c) {
            // The words differ on RGB24: WriteRgb leaves the unused top byte 0, while the solid
            // words carry 0xFF there, so red is 0x00FF0000 from a pixel call and 0xFFFF0000 from a
            // fill.
            if ((c & ByPixel) == 0) {
                px = solid[c];
                return;
            }
            if (format == CAIRO_FORMAT_ARGB32)
                px = 0xFF000000u;
            WriteRgb(px, RgbOf(colours[(c & ~ByPixel) - 1]), format);
        };
        cairo_region_t* part = cairo_region_copy(vis.get());
        cairo_region_intersect_rectangle(part, &area);
        if (cairo_region_num_rectangles(part) == 1) {
            // The whole area is seen (it is the extents of what is): only
            // the pixels laid are written.
            dc.MarkDamageInView(part);
            for (const std::size_t at : laid) {
                // Splits the index into column and row again: in an area 40 wide, index 85 is
                // column 5 of row 2.
                const int x = area.x + static_cast<int>(at % static_cast<std::size_t>(area.width));
                const int y = area.y + static_cast<int>(at / static_cast<std::size_t>(area.width));
                auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y + origin.y) * stride) +
                            origin.x;
                write(row[x], last[at]);
            }
        } else {
            forEachPixel(area, [&](std::uint32_t* row, int x0, int x1, int y) {
                const unsigned char* cs = last.data() + static_cast<std::size_t>(y - area.y) *
                                                            static_cast<std::size_t>(area.width);
                // Zero entries are pixels that no call laid and keep what the surface shows.
                for (int x = x0; x < x1; ++x)
                    if (const unsigned char c = cs[x - area.x]; c != 0)
                        write(row[x], c);
            });
        }
        cairo_region_destroy(part);
    }
    cairo_surface_mark_dirty(dc.surface);
    dc.pen = selected;
    return true;
}

}  // namespace

void CDC::DrawBatch(const CDrawBatch& batch)
{
    DeviceContext* dc = Ctx(m_hDC);
    // The one-pass route either draws everything or nothing, so falling through to the single
    // calls cannot draw a part twice.
    if (dc == nullptr || batch.IsEmpty() || DrawBatchInOnePass(*dc, batch.GetOps()))
        return;
    // MoveTo and LineTo move the current position and FillSolidRect sets the background colour.
    // Both are saved and put back, so that a batch leaves the context the same by either route.
    const CPoint position = GetCurrentPosition();
    const COLORREF crBack = GetBkColor();
    for (const CDrawBatch::Op& op : batch.GetOps()) {
        switch (op.kind) {
        case CDrawBatch::Kind::Line: {
            CPen pen(PS_SOLID, op.nWidth, op.colour);
            CPen* pPrevious = SelectObject(&pen);
            MoveTo(op.x0, op.y0);
            LineTo(op.x1, op.y1);
            // The old pen goes back in before the local one is destroyed at the end of the case.
            SelectObject(pPrevious);
            break;
        }
        case CDrawBatch::Kind::Pixel:
            SetPixel(op.x0, op.y0, op.colour);
            break;
        case CDrawBatch::Kind::Rect:
            FillSolidRect(op.x0, op.y0, op.x1 - op.x0, op.y1 - op.y0, op.colour);
            break;
        }
    }
    MoveTo(position);
    SetBkColor(crBack);
}

BOOL CDC::AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr || nRadius < 0)
        return FALSE;
    const double a0 = fStartAngle * std::numbers::pi / 180.0;
    const double sweep = fSweepAngle * std::numbers::pi / 180.0;
    const double devR = std::max(dc->ScaleX(nRadius), dc->ScaleY(nRadius));
    // The same density as in AddArcPoints: a quarter circle of radius 50 pixels is 78.5 long and
    // takes 40 steps. One step is the least, so a sweep of zero still yields its point.
    const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) * devR / 2.0)), 1, 4000);
    // Points in logical space (y down is "screen" in MM_TEXT), then mapped.
    std::vector<DPoint> pts;
    double lx = 0;
    double ly = 0;
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + sweep * i / n;
        lx = x + nRadius * std::cos(a);
        ly = y - nRadius * std::sin(a);
        double dx = lx;
        double dy = ly;
        dc->LPtoDP(dx, dy);
        // Rounded to whole device pixels, like the points that ToDevice gives to the other line
        // calls.
        pts.push_back(DPoint{std::floor(dx + 0.5), std::floor(dy + 0.5)});
    }
    // LinesFromCurrent puts the current position in front, which draws the straight line to the
    // start of the arc. The position ends at the arc's last point, rounded in logical units.
    return LinesFromCurrent(dc, pts, POINT{static_cast<LONG>(std::lround(lx)), static_cast<LONG>(std::lround(ly))});
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr)
        return FALSE;
    // The start and end points only give directions from the centre; they need not lie on the
    // ellipse. The current position is neither used nor moved.
    Figure f;
    ArcOutline(*dc, DeviceBox(*dc, x1, y1, x2, y2), Dev(*dc, x3, y3), Dev(*dc, x4, y4), f.pts);
    return DrawShape(dc, nullptr, {f});
}

BOOL CDC::Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    if (lpRect == nullptr)
        return FALSE;
    return Arc(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr)
        return FALSE;
    std::vector<DPoint> pts;
    ArcOutline(*dc, DeviceBox(*dc, x1, y1, x2, y2), Dev(*dc, x3, y3), Dev(*dc, x4, y4), pts);
    if (pts.empty())
        return FALSE;
    // The last outline point is a device pixel and has to be mapped back, because the current
    // position is kept in logical units.
    const POINT end = dc->ToLogical(static_cast<int>(std::lround(pts.back().x)), static_cast<int>(std::lround(pts.back().y)));
    return LinesFromCurrent(dc, pts, end);
}

// ---------------------------------------------------------------- shapes

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (lpRect != nullptr && pBrush != nullptr)
        ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr || lpRect == nullptr || pBrush == nullptr)
        return;
    auto* b = gdi::LookupObjectAs<BrushData>(pBrush->m_hObject, ObjectKind::Brush);
    Source src;
    if (!BrushSource(*dc, b, src))
        return;
    const cairo_rectangle_int_t r = DeviceRect(*dc, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    if (r.width <= 0 || r.height <= 0)
        return;
    cairo_t* cr = dc->BeginDraw();
    if (cr == nullptr)
        return;
    // Under the even-odd rule the second rectangle, one pixel further in, becomes a hole, so what
    // is painted is a border one device pixel wide at any mapping.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    // A rectangle of 2 pixels or less in either direction has no inside and is filled whole.
    if (r.width > 2 && r.height > 2)
        cairo_rectangle(cr, r.x + 1, r.y + 1, r.width - 2, r.height - 2);
    if (src.pattern != nullptr)
        cairo_set_source(cr, src.pattern);
    else
        SetColor(cr, src.color);
    cairo_fill(cr);
    dc->EndDraw();
}

void CDC::InvertRect(LPCRECT lpRect)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr || lpRect == nullptr)
        return;
    // Inverting the same rectangle a second time restores it.
    DestOp(*dc, DeviceRect(*dc, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom), DSTINVERT);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    if (lpRect != nullptr)
        FillSolidRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr)
        return;
    // Leaves the background colour set to clr, as callers written for the
    // framework's version (which paints through the background) expect.
    dc->bkColor = clr;
    // A negative cx or cy is fine, since DeviceRect puts the corners in order; Draw3dRect relies
    // on that.
    const cairo_rectangle_int_t r = DeviceRect(*dc, x, y, x + cx, y + cy);
    // Whole pixels of one opaque colour: written as the fill would lay
    // them, without a path (small fills are most of what a read-out draws).
    if (!dc->inPath && dc->cr != nullptr && dc->deviceScale == 1.0 && PixelFormatOk(dc->surface)) {
        if (r.width > 0 && r.height > 0) {
            // The top byte is set so that the pixel is opaque on an ARGB32 surface as well.
            const std::uint32_t solid = 0xFF000000u | RgbOf(clr);
            ForEachPixel(*dc, r, [solid](std::uint32_t& px, int, int) { px = solid; });
        }
        return;
    }
    FillDeviceRect(*dc, r, Source(clr));
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    if (lpRect != nullptr)
        Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                   clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The four strips share no pixel. For x = 0 and cx = 10 the top strip covers columns 0 to 8,
    // and the right one runs from 10 back to 9, which is column 9. The bottom right colour thus
    // owns both corners at its ends.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

void CDC::DrawFocusRect(LPCRECT lpRect)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr || lpRect == nullptr || !PixelFormatOk(dc->surface))
        return;
    // Dotted and inverting: drawing it twice removes it.
    const cairo_rectangle_int_t r = DeviceRect(*dc, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    const cairo_format_t f = cairo_image_surface_get_format(dc->surface);
    ForEachPixel(*dc, r, [&](std::uint32_t& px, int x, int y) {
        // The far edge is at r.x + r.width - 1, the last pixel inside the rectangle.
        const bool edge = x == r.x || y == r.y || x == r.x + r.width - 1 || y == r.y + r.height - 1;
        // Takes every other pixel by the parity of x + y in device space. The pattern depends on
        // the position alone, so a second call with the same rectangle hits the same pixels and
        // undoes the first.
        if (edge && ((x + y) & 1) == 0)
            WriteRgb(px, ReadRgb(px, f) ^ 0xFFFFFF, f);
    });
}

namespace {

Figure RectOutline(const Box& b)
{
    Figure f;
    f.closed = true;
    // The outline names the border pixels: a box from 0 to 10 gives corners at 0 and 9. Stroked
    // through their centres, it stays inside the box.
    f.pts = {{b.l, b.t}, {b.r - 1, b.t}, {b.r - 1, b.b - 1}, {b.l, b.b - 1}};
    return f;
}

// Outline points of an ellipse through the centres of its box's edge pixels.
Figure EllipseOutline(const Box& b)
{
    Figure f;
    f.closed = true;
    AddArcPoints(f.pts, (b.l + b.r - 1) / 2, (b.t + b.b - 1) / 2, std::max(0.0, (b.r - b.l - 1) / 2),
                 std::max(0.0, (b.b - b.t - 1) / 2), 0, 2 * std::numbers::pi);
    // The point at 2 * pi repeats the one at 0. Closing the figure joins the ends, so the double
    // is removed; kept, it would be a segment of no length at the seam.
    f.pts.pop_back();
    return f;
}

// An inside-frame pen keeps a wide outline within the box.
Box FrameBox(const DeviceContext& dc, Box b)
{
    if (dc.pen->Style() == PS_INSIDEFRAME && !ThinPen(dc)) {
        // Half the stroke lies outside its centre line, so the box shrinks by about that much: a
        // pen 5 pixels wide moves each side in by floor(2.5) = 2. Only the outline is moved; the
        // fill keeps the full box.
        const double inset = std::floor(std::round(dc.ScaleX(dc.pen->width)) / 2);
        b = Box{b.l + inset, b.t + inset, b.r - inset, b.b - inset};
    }
    return b;
}

}  // namespace

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr)
        return FALSE;
    const Box b = DeviceBox(*dc, x1, y1, x2, y2);
    // An empty box draws nothing, not even an outline, and counts as success.
    if (b.r - b.l < 1 || b.b - b.t < 1)
        return TRUE;
    // Covers the full box up to its far edges; the outline is then drawn over the border pixels.
    // The box is captured by value, so the builder can run more than once.
    Builder fill = [b](cairo_t* cr) { cairo_rectangle(cr, b.l, b.t, b.r - b.l, b.b - b.t); };
    return DrawShape(dc, &fill, {RectOutline(FrameBox(*dc, b))});
}

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    return lpRect != nullptr ? Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : FALSE;
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr)
        return FALSE;
    const Box b = DeviceBox(*dc, x1, y1, x2, y2);
    if (b.r - b.l < 1 || b.b - b.t < 1)
        return TRUE;
    // x3 and y3 are the full width and height of the corner ellipse, hence the halves below. They
    // are capped at the box size, at which point the shape becomes an ellipse.
    const double ew = std::min(dc->ScaleX(x3), b.r - b.l);
    const double eh = std::min(dc->ScaleY(y3), b.b - b.t);
    // Corner quarter-ellipses, counter-clockwise from the top right.
    auto corners = [ew, eh](Box box, double shrink) {
        std::vector<DPoint> pts;
        // shrink is 0 for the fill, which runs along pixel edges, and 1 for the outline, which
        // names pixels. A box from 0 to 20 with ew = 8 has radius 4 and right side 20 when filled,
        // 3.5 and 19 when outlined.
        const double rx = std::max(0.0, ew / 2 - shrink / 2);
        const double ry = std::max(0.0, eh / 2 - shrink / 2);
        const double r = box.r - shrink;
        const double bt = box.b - shrink;
        const double pi = std::numbers::pi;
        // The arcs follow one another in one direction, and the lines that join the end of one to
        // the start of the next are the straight sides.
        AddArcPoints(pts, r - rx, box.t + ry, rx, ry, 0, pi / 2);
        AddArcPoints(pts, box.l + rx, box.t + ry, rx, ry, pi / 2, pi);
        AddArcPoints(pts, box.l + rx, bt - ry, rx, ry, pi, 3 * pi / 2);
        AddArcPoints(pts, r - rx, bt - ry, rx, ry, 3 * pi / 2, 2 * pi);
        return pts;
    };
    const std::vector<DPoint> fillPts = corners(b, 0);
    Builder fill = [fillPts](cairo_t* cr) { AddFillPath(cr, {Figure{fillPts, true}}); };
    Figure outline{corners(FrameBox(*dc, b), 1), true};
    return DrawShape(dc, &fill, {outline});
}

BOOL CDC::RoundRect(LPCRECT lpRect, POINT point)
{
    return lpRect != nullptr ? RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y)
                             : FALSE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr)
        return FALSE;
    const Box b = DeviceBox(*dc, x1, y1, x2, y2);
    if (b.r - b.l < 1 || b.b - b.t < 1)
        return TRUE;
    Builder fill = [b](cairo_t* cr) {
        // Draws a unit circle stretched to the box. The transformation is restored before anything
        // is painted, since the path keeps its shape but a pattern or pen would be stretched along
        // with it.
        cairo_save(cr);
        cairo_translate(cr, (b.l + b.r) / 2, (b.t + b.b) / 2);
        cairo_scale(cr, (b.r - b.l) / 2, (b.b - b.t) / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(cr);
    };
    return DrawShape(dc, &fill, {EllipseOutline(FrameBox(*dc, b))});
}

BOOL CDC::Ellipse(LPCRECT lpRect)
{
    return lpRect != nullptr ? Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : FALSE;
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr)
        return FALSE;
    const Box b = DeviceBox(*dc, x1, y1, x2, y2);
    Figure f;
    f.closed = true;
    ArcOutline(*dc, b, Dev(*dc, x3, y3), Dev(*dc, x4, y4), f.pts);
    // The centre follows the arc's last point, and closing the figure adds the second radius.
    f.pts.push_back(DPoint{(b.l + b.r - 1) / 2, (b.t + b.b - 1) / 2});
    Builder fill = [f](cairo_t* cr) {
        Figure shifted = f;
        for (DPoint& p : shifted.pts) {
            // The points are pixel indexes, so the fill has to be moved by half a pixel to have
            // its border run through the same centres as the outline.
            p.x += 0.5;
            p.y += 0.5;
        }
        AddFillPath(cr, {shifted});
    };
    return DrawShape(dc, &fill, {f});
}

BOOL CDC::Pie(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    if (lpRect == nullptr)
        return FALSE;
    return Pie(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr || lpPoints == nullptr || nCount < 2)
        return FALSE;
    Figure f;
    // The figure closes back to the first point by itself, so callers need not repeat it; two
    // points are enough.
    f.closed = true;
    for (int i = 0; i < nCount; ++i)
        f.pts.push_back(Dev(*dc, lpPoints[i].x, lpPoints[i].y));
    Builder fill = [f](cairo_t* cr) { AddFillPath(cr, {f}); };
    return DrawShape(dc, &fill, {f});
}

namespace {

// The rectangles of a Cairo region never overlap, so the result is the same under either fill
// rule.
void AddRegionPath(cairo_t* cr, const cairo_region_t* rgn)
{
    const int n = cairo_region_num_rectangles(rgn);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(rgn, i, &r);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
}

BOOL FillRegion(DeviceContext* dc, const cairo_region_t* rgn, const BrushData* brush, bool useRop)
{
    if (dc == nullptr || rgn == nullptr)
        return FALSE;
    Source src;
    // A hollow brush succeeds without painting, whereas a missing region or context above is a
    // failure.
    if (!BrushSource(*dc, brush, src))
        return TRUE;
    cairo_t* cr = dc->BeginDraw();
    if (cr == nullptr)
        return FALSE;
    Builder build = [rgn](cairo_t* c) { AddRegionPath(c, rgn); };
    // PaintRgn follows the context's ROP2 and may end up in PaintMasked; FillRgn and FrameRgn lay
    // the brush down as it is.
    if (useRop) {
        Paint(*dc, cr, build, false, src);
    } else {
        build(cr);
        if (src.pattern != nullptr)
            cairo_set_source(cr, src.pattern);
        else
            SetColor(cr, src.color);
        cairo_fill(cr);
    }
    dc->EndDraw();
    return TRUE;
}

// Null both for no wrapper and for a handle that is not a region; FillRegion and FrameRgn turn
// that into FALSE.
const cairo_region_t* RegionOf(const CRgn* pRgn)
{
    if (pRgn == nullptr)
        return nullptr;
    auto* data = gdi::LookupObjectAs<RegionData>(pRgn->m_hObject, ObjectKind::Region);
    return data != nullptr ? data->region : nullptr;
}

const BrushData* BrushOf(const CBrush* pBrush)
{
    return pBrush != nullptr ? gdi::LookupObjectAs<BrushData>(pBrush->m_hObject, ObjectKind::Brush) : nullptr;
}

}  // namespace

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    const BrushData* b = BrushOf(pBrush);
    if (b == nullptr)
        return FALSE;
    return FillRegion(Ctx(m_hDC), RegionOf(pRgn), b, false);
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    const cairo_region_t* rgn = RegionOf(pRgn);
    const BrushData* b = BrushOf(pBrush);
    if (rgn == nullptr || b == nullptr || nWidth < 0 || nHeight < 0)
        return FALSE;
    // The frame is the region less its inside: the region eroded by the
    // frame width in every direction.
    cairo_region_t* inner = cairo_region_copy(rgn);
    // Keeps what is still inside after shifting the region each way. For a span from 0 to 10 and a
    // width of 2, the copies 2..12 and -2..8 leave 2..8, so the frame is 0..2 and 8..10. A width
    // of 0 on one axis takes nothing off there.
    const int shifts[4][2] = {{nWidth, 0}, {-nWidth, 0}, {0, nHeight}, {0, -nHeight}};
    for (const auto& s : shifts) {
        cairo_region_t* moved = cairo_region_copy(rgn);
        cairo_region_translate(moved, s[0], s[1]);
        cairo_region_intersect(inner, moved);
        cairo_region_destroy(moved);
    }
    cairo_region_t* frame = cairo_region_copy(rgn);
    cairo_region_subtract(frame, inner);
    cairo_region_destroy(inner);
    const BOOL ok = FillRegion(Ctx(m_hDC), frame, b, false);
    cairo_region_destroy(frame);
    return ok;
}

BOOL CDC::PaintRgn(CRgn* pRgn)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr)
        return FALSE;
    // Uses the brush selected in the context, not one passed in.
    return FillRegion(dc, RegionOf(pRgn), dc->brush, true);
}

// ---------------------------------------------------------------- paths

namespace {

// The stored figures are flat lists of x and y in turn. Those with fewer than two points, such as
// the mark of a MoveTo with no line after it, are left out.
std::vector<Figure> PathFigures(const DeviceContext& dc)
{
    std::vector<Figure> figs;
    for (const PathFigure& pf : dc.path) {
        Figure f;
        f.closed = pf.closed;
        for (std::size_t i = 0; i + 1 < pf.xy.size(); i += 2)
            f.pts.push_back(DPoint{pf.xy[i], pf.xy[i + 1]});
        if (f.pts.size() >= 2)
            figs.push_back(std::move(f));
    }
    return figs;
}

// Uses up the finished path: strokes and/or fills it.
BOOL UsePath(DeviceContext* dc, bool fill, bool stroke)
{
    if (dc == nullptr || !dc->pathReady)
        return FALSE;
    // The figures are copied out and the path is cleared before any drawing, so the path is spent
    // even if no drawing context can be had, and a second StrokePath returns FALSE.
    std::vector<Figure> figs = PathFigures(*dc);
    dc->path.clear();
    dc->pathReady = false;
    cairo_t* cr = dc->BeginDraw();
    if (cr == nullptr)
        return FALSE;
    if (fill) {
        // Filled figures close themselves; their interior is the area the
        // outline runs around (through pixel centres).
        Builder build = [figs](cairo_t* c) {
            std::vector<Figure> shifted = figs;
            for (Figure& f : shifted) {
                for (DPoint& p : f.pts) {
                    p.x += 0.5;
                    p.y += 0.5;
                }
            }
            AddFillPath(c, shifted);
        };
        FillFigures(*dc, cr, build);
    }
    // Comes after the fill so that the outline stays visible. Open figures are stroked open,
    // although the fill treats them as closed.
    if (stroke)
        StrokeFigures(*dc, cr, figs);
    dc->EndDraw();
    return TRUE;
}

}  // namespace

BOOL CDC::BeginPath()
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr)
        return FALSE;
    // Starts recording and throws away an earlier path, finished or not. From now until EndPath or
    // AbortPath the line and shape calls add figures instead of drawing.
    dc->inPath = true;
    dc->pathReady = false;
    dc->path.clear();
    return TRUE;
}

BOOL CDC::EndPath()
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr || !dc->inPath)
        return FALSE;
    // Recording ends and the path becomes usable, once, by StrokePath, FillPath, StrokeAndFillPath
    // or SelectClipPath, each of which checks pathReady.
    dc->inPath = false;
    dc->pathReady = true;
    return TRUE;
}

BOOL CDC::AbortPath()
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr)
        return FALSE;
    dc->inPath = false;
    dc->pathReady = false;
    dc->path.clear();
    return TRUE;
}

BOOL CDC::CloseFigure()
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr || !dc->inPath || dc->path.empty())
        return FALSE;
    // Only marks the last figure; no point is added. The next line sees a closed figure and starts
    // a new one at the current position.
    dc->path.back().closed = true;
    return TRUE;
}

BOOL CDC::StrokePath()
{
    return UsePath(Ctx(m_hDC), false, true);
}

BOOL CDC::FillPath()
{
    return UsePath(Ctx(m_hDC), true, false);
}

BOOL CDC::StrokeAndFillPath()
{
    return UsePath(Ctx(m_hDC), true, true);
}

BOOL CDC::SelectClipPath(int nMode)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr || !dc->pathReady)
        return FALSE;
    // Consumes the path in the same way as UsePath, with the clip as the result instead of pixels.
    std::vector<Figure> figs = PathFigures(*dc);
    dc->path.clear();
    dc->pathReady = false;
    // Rasterise the path's interior into a mask, then into pixel-row runs.
    const cairo_rectangle_int_t bounds = DeviceBounds(*dc);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(1, bounds.width),
                                                       std::max(1, bounds.height));
    cairo_t* m = cairo_create(mask);
    // Mask pixel (0, 0) stands for the first device pixel of the bounds, which has negative
    // coordinates when the context's origin is not zero.
    cairo_translate(m, -bounds.x, -bounds.y);
    cairo_set_antialias(m, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(m, dc->polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    // Moved to pixel centres, so the clip covers the same interior that FillPath would fill.
    for (Figure& f : figs) {
        for (DPoint& p : f.pts) {
            p.x += 0.5;
            p.y += 0.5;
        }
    }
    AddFillPath(m, figs);
    cairo_fill(m);
    cairo_destroy(m);
    cairo_surface_flush(mask);
    const unsigned char* md = cairo_image_surface_get_data(mask);
    const int ms = cairo_image_surface_get_stride(mask);
    cairo_region_t* rgn = cairo_region_create();
    for (int y = 0; y < bounds.height; ++y) {
        int x = 0;
        while (x < bounds.width) {
            // Each row is cut into runs of set bytes. A row 0 0 1 1 1 0 gives one run with start 2
            // and length 3, moved by the bounds back to device pixels. Without antialiasing a byte
            // is simply set or not.
            while (x < bounds.width && md[y * ms + x] == 0)
                ++x;
            const int start = x;
            while (x < bounds.width && md[y * ms + x] != 0)
                ++x;
            if (x > start) {
                const cairo_rectangle_int_t run{start + bounds.x, y + bounds.y, x - start, 1};
                cairo_region_union_rectangle(rgn, &run);
            }
        }
    }
    cairo_surface_destroy(mask);
    // CombineClip copies or combines the region and does not keep it, so it is destroyed here.
    const int kind = CombineClip(*dc, rgn, nMode);
    cairo_region_destroy(rgn);
    return kind != ERROR ? TRUE : FALSE;
}

// ---------------------------------------------------------------- pixels

COLORREF CDC::GetPixel(int x, int y) const
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr || !IsImage(dc->surface))
        return CLR_INVALID;
    const POINT p = dc->ToDevice(x, y);
    // A pixel that is clipped or hidden cannot be read and gives CLR_INVALID, as does a surface
    // without pixels.
    cairo_region_t* vis = VisibleRegion(*dc);
    const bool in = cairo_region_contains_point(vis, p.x, p.y);
    cairo_region_destroy(vis);
    if (!in)
        return CLR_INVALID;
    cairo_surface_flush(dc->surface);
    const unsigned char* data = cairo_image_surface_get_data(dc->surface);
    const int stride = cairo_image_surface_get_stride(dc->surface);
    const cairo_format_t f = cairo_image_surface_get_format(dc->surface);
    // From device to surface coordinates, as ForEachPixel does it.
    const int sx = p.x + dc->origin.x;
    const int sy = p.y + dc->origin.y;
    if (f == CAIRO_FORMAT_RGB24 || f == CAIRO_FORMAT_ARGB32)
        return ColorOfRgb(ReadRgb(reinterpret_cast<const std::uint32_t*>(data + sy * stride)[sx], f));
    // An A8 image has no colours: any coverage reads as white and none as black.
    if (f == CAIRO_FORMAT_A8)
        return data[sy * stride + sx] != 0 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return CLR_INVALID;
}

COLORREF CDC::GetPixel(POINT point) const
{
    return GetPixel(point.x, point.y);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    DeviceContext* dc = Ctx(m_hDC);
    if (dc == nullptr)
        return CLR_INVALID;
    const POINT p = dc->ToDevice(x, y);
    const cairo_rectangle_int_t r{p.x, p.y, 1, 1};
    if (PixelFormatOk(dc->surface)) {
        const cairo_format_t f = cairo_image_surface_get_format(dc->surface);
        // Stays false when the pixel is clipped away, because ForEachPixel then never calls back;
        // that is how the call reports CLR_INVALID.
        bool hit = false;
        ForEachPixel(*dc, r, [&](std::uint32_t& px, int, int) {
            // WriteRgb scales by the alpha it finds, so on a transparent pixel the colour would be
            // lost as 0. Making the pixel opaque first lets it show.
            if (f == CAIRO_FORMAT_ARGB32)
                px = 0xFF000000u;
            WriteRgb(px, RgbOf(crColor), f);
            hit = true;
        });
        return hit ? (crColor & 0xFFFFFF) : CLR_INVALID;
    }
    // A surface without pixel access gets a filled square of one device pixel, and the call cannot
    // tell whether it was clipped.
    FillDeviceRect(*dc, r, Source(crColor));
    return crColor & 0xFFFFFF;
}

COLORREF CDC::SetPixel(POINT point, COLORREF crColor)
{
    return SetPixel(point.x, point.y, crColor);
}

BOOL CDC::SetPixelV(int x, int y, COLORREF crColor)
{
    return SetPixel(x, y, crColor) != CLR_INVALID ? TRUE : FALSE;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    return Blit(Ctx(m_hDC), x, y, nWidth, nHeight, pSrcDC != nullptr ? Ctx(pSrcDC->m_hDC) : nullptr, xSrc, ySrc,
                nSrcWidth, nSrcHeight, dwRop);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    // There is no source to give, so operations that need one are refused. For the others Blit
    // never looks at the zeros passed for the source.
    if (RopNeedsSource(dwRop))
        return FALSE;
    return Blit(Ctx(m_hDC), x, y, nWidth, nHeight, nullptr, 0, 0, 0, 0, dwRop);
}

// ================================================================ flat calls

HDC CreateCompatibleDC(HDC hdc)
{
    DeviceContext* like = nullptr;
    if (hdc != nullptr) {
        // A null handle means the screen, but a handle that leads to no context is an error and
        // gives null.
        like = Ctx(hdc);
        if (like == nullptr)
            return nullptr;
    }
    auto dc = std::make_unique<DeviceContext>(DCKind::Memory);
    if (like != nullptr) {
        dc->dpiX = like->dpiX;
        dc->dpiY = like->dpiY;
        dc->horzRes = like->horzRes;
        dc->vertRes = like->vertRes;
    } else {
        const ScreenDescription screen = GetScreenDescription();
        dc->dpiX = screen.dpi;
        dc->dpiY = screen.dpi;
        dc->horzRes = screen.width;
        dc->vertRes = screen.height;
    }
    dc->bitsPixel = 32;
    dc->technology = DT_RASDISPLAY;
    // Draws on the bitmap that the new context starts out with, if it has one, until SelectBitmap
    // puts another in its place.
    dc->SetSurface(dc->bitmap != nullptr ? dc->bitmap->surface : nullptr);
    return gdi::RegisterDC(std::move(dc));
}

BOOL DeleteDC(HDC hdc)
{
    // A permanent wrapper keeps a handle it no longer owns; let it go first.
    {
        // Locked in a block of its own, because DestroyHandle locks the same mutex again and
        // std::mutex is not recursive. With its handles nulled, the wrapper's destructor will not
        // delete the context a second time.
        std::lock_guard<std::mutex> lock(MapMutex());
        auto it = Permanent().find(hdc);
        if (it != Permanent().end()) {
            it->second->m_hDC = nullptr;
            it->second->m_hAttribDC = nullptr;
            Permanent().erase(it);
        }
    }
    return DestroyHandle(hdc);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
    return SelectInto(hdc, h);
}

int GetDeviceCaps(HDC hdc, int index)
{
    DeviceContext* dc = Ctx(hdc);
    if (dc == nullptr)
        return 0;
    const bool printer = dc->kind == DCKind::Printer;
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return dc->technology;
    // The size in millimetres follows from pixels and dpi: 1920 pixels at 96 dpi are 1920 * 25.4 /
    // 96 = 508.
    case HORZSIZE: return static_cast<int>(std::lround(dc->horzRes * 25.4 / dc->dpiX));
    case VERTSIZE: return static_cast<int>(std::lround(dc->vertRes * 25.4 / dc->dpiY));
    case HORZRES: return dc->horzRes;
    case VERTRES: return dc->vertRes;
    case BITSPIXEL: return dc->bitsPixel;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0x0001 | 0x0008 | 0x0800;   // bit blits, large bitmaps, stretch blits
    case LOGPIXELSX: return dc->dpiX;
    case LOGPIXELSY: return dc->dpiY;
    // On a printer the physical page equals the drawable one and the offsets below are 0; for
    // other contexts these values have no meaning and are 0.
    case PHYSICALWIDTH: return printer ? dc->horzRes : 0;
    case PHYSICALHEIGHT: return printer ? dc->vertRes : 0;
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return 0;
    default: return 0;
    }
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    // Source and destination have the same size in logical units, but each context maps it by
    // itself, so contexts with different mappings still scale the picture.
    return Blit(Ctx(hdc), x, y, cx, cy, Ctx(hdcSrc), x1, y1, cx, cy, rop);
}

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    DeviceContext* dc = Ctx(hDC);
    auto* b = gdi::LookupObjectAs<BrushData>(hbr, ObjectKind::Brush);
    if (dc == nullptr || lprc == nullptr || b == nullptr)
        return 0;
    Source src;
    // A hollow brush paints nothing, yet the call reports success; 0 is kept for a bad context,
    // rectangle or brush.
    if (BrushSource(*dc, b, src))
        FillDeviceRect(*dc, DeviceRect(*dc, lprc->left, lprc->top, lprc->right, lprc->bottom), src);
    return 1;
}

ScreenDescription GetScreenDescription()
{
    // Returns a copy made under the lock, so a reader never sees half of a change. Contexts take
    // these values when they are created and do not follow a later SetScreenDescription.
    std::lock_guard<std::mutex> lock(ScreenMutex());
    return Screen();
}

void SetScreenDescription(const ScreenDescription& screen)
{
    std::lock_guard<std::mutex> lock(ScreenMutex());
    Screen() = screen;
}

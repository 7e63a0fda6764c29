/*
 * Holds the drawing state behind the HDC handles and keeps track of which surface pixels were
 * drawn on. A handle is the address of its context, which the registry owns from RegisterDC until
 * DestroyDC. A drawing call runs between BeginDraw, which sets up matrix and clip, and EndDraw,
 * which undoes them; in between, the Mark functions add the touched area to the damage that
 * TakeSurfaceDCDamage later hands over. Coordinates go from logical to device units through the
 * window and viewport mapping, then to surface pixels through the origin and the device scale.
 */
#include "platform/gdi/GdiDeviceContext.h"

#include "platform/gdi/CDC.h"

#include <glib-object.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

namespace gdi {

namespace {

// A local static is constructed on first use, so a context registered during static initialisation
// already finds the mutex; the registry below works the same way.
std::mutex& RegistryMutex()
{
    static std::mutex m;
    return m;
}

// The key is the address of the context and the value owns it. RegistryMutex() must be held for
// every access.
std::unordered_map<DeviceContext*, std::unique_ptr<DeviceContext>>& Registry()
{
    static std::unordered_map<DeviceContext*, std::unique_ptr<DeviceContext>> map;
    return map;
}

// GDI rounds mapped coordinates to the nearest pixel, halves upwards.
LONG RoundCoord(double v)
{
    // floor(v + 0.5) sends 2.5 to 3 and -2.5 to -2. std::round would send -2.5 to -3 and make the
    // rounding differ on the two sides of the origin.
    return static_cast<LONG>(std::floor(v + 0.5));
}

}  // namespace

DeviceContext::DeviceContext(DCKind k) : kind(k)
{
    // A new context holds the stock objects Windows starts every DC with.
    Select(static_cast<PenData*>(StockObject(BLACK_PEN)));
    Select(static_cast<BrushData*>(StockObject(WHITE_BRUSH)));
    Select(static_cast<FontData*>(StockObject(SYSTEM_FONT)));
    // Only memory contexts start with a bitmap. It is retained like any selected object, and the
    // destructor gives it back.
    if (kind == DCKind::Memory) {
        bitmap = DefaultBitmap();
        RetainSelected(bitmap);
    }
}

DeviceContext::~DeviceContext()
{
    saved.clear();
    DropTextContext();
    // The saved cairo state needs no restore, because the cairo context itself is destroyed next.
    DropKeptClip(false);
    if (cr != nullptr) {
        cairo_destroy(cr);
        cr = nullptr;
    }
    // Only surface contexts took a reference in SetSurface; destroying a borrowed surface here
    // would release it under its owner.
    if (kind == DCKind::Surface && surface != nullptr)
        cairo_surface_destroy(surface);
    surface = nullptr;
    if (clip != nullptr)
        cairo_region_destroy(clip);
    clip = nullptr;
    if (visible != nullptr)
        cairo_region_destroy(visible);
    visible = nullptr;
    if (bitmap != nullptr) {
        // The bitmap's back pointer is cleared only if it names this context, so a selection
        // recorded for another one survives.
        if (bitmap->selectedInto == reinterpret_cast<HDC>(this))
            bitmap->selectedInto = nullptr;
        ReleaseSelected(bitmap);
        bitmap = nullptr;
    }
    if (pen != nullptr)
        ReleaseSelected(pen);
    if (brush != nullptr)
        ReleaseSelected(brush);
    if (font != nullptr)
        ReleaseSelected(font);
    pen = nullptr;
    brush = nullptr;
    font = nullptr;
}

// The cached shapings and fonts go before the Pango object. Calling this when nothing has been
// created yet does nothing.
void DeviceContext::DropTextContext()
{
    textShapings.reset();
    textFonts.reset();
    if (pango != nullptr) {
        g_object_unref(pango);
        pango = nullptr;
    }
}

// Replaces the drawing target. Whatever was tied to the old cairo context, text objects and kept
// clip included, is dropped first. A null surface leaves cr null, and BeginDraw then returns null.
void DeviceContext::SetSurface(cairo_surface_t* s)
{
    DropTextContext();
    DropKeptClip(false);
    if (cr != nullptr) {
        cairo_destroy(cr);
        cr = nullptr;
    }
    // Only surface contexts hold a reference; memory contexts borrow the
    // bitmap's surface and printer surfaces belong to the printer state.
    if (kind == DCKind::Surface) {
        // The new surface is referenced before the old one is released, so passing the current
        // surface again can't free it in between.
        if (s != nullptr)
            cairo_surface_reference(s);
        if (surface != nullptr)
            cairo_surface_destroy(surface);
    }
    surface = s;
    if (surface != nullptr)
        cr = cairo_create(surface);
}

// Shifts by the window origin, scales by viewport over window extent, then shifts by the viewport
// origin. With window origin 10, extents 200 over 100 and viewport origin 5, x = 30 becomes 20 *
// 200 / 100 + 5 = 45. The window extents must not be zero.
void DeviceContext::LPtoDP(double& x, double& y) const
{
    x = (x - windowOrg.x) * viewportExt.cx / windowExt.cx + viewportOrg.x;
    y = (y - windowOrg.y) * viewportExt.cy / windowExt.cy + viewportOrg.y;
}

// The exact inverse of LPtoDP apart from floating-point error: 45 in the same mapping gives 40 *
// 100 / 200 + 10 = 30. Here the viewport extents must not be zero.
void DeviceContext::DPtoLP(double& x, double& y) const
{
    x = (x - viewportOrg.x) * windowExt.cx / viewportExt.cx + windowOrg.x;
    y = (y - viewportOrg.y) * windowExt.cy / viewportExt.cy + windowOrg.y;
}

POINT DeviceContext::ToDevice(int x, int y) const
{
    double dx = x;
    double dy = y;
    LPtoDP(dx, dy);
    return POINT{RoundCoord(dx), RoundCoord(dy)};
}

POINT DeviceContext::ToLogical(int x, int y) const
{
    double lx = x;
    double ly = y;
    DPtoLP(lx, ly);
    return POINT{RoundCoord(lx), RoundCoord(ly)};
}

// For lengths such as pen widths, so the origins play no part. The absolute value keeps a length
// positive when an extent is negative and the axis is mirrored.
double DeviceContext::ScaleX(double logical) const
{
    return std::fabs(logical * viewportExt.cx / windowExt.cx);
}

double DeviceContext::ScaleY(double logical) const
{
    return std::fabs(logical * viewportExt.cy / windowExt.cy);
}

namespace {

bool SameRegion(const cairo_region_t* a, const cairo_region_t* b)
{
    // Null means no limit, while an empty region hides everything, so null matches only null.
    if (a == nullptr || b == nullptr)
        return a == b;
    return cairo_region_equal(a, b) != 0;
}

}  // namespace

// True while the clip stored in the cairo context still matches the current regions, origin and
// scale. Those can change without notice to the kept clip, so BeginDraw compares them each time.
bool DeviceContext::KeptClipHolds() const
{
    return clipKept && SameRegion(keptClip, clip) && SameRegion(keptVisible, visible) && keptOrigin.x == origin.x &&
           keptOrigin.y == origin.y && keptScale == deviceScale;
}

// Forgets the kept clip. Pass true while the cairo context lives on, so that the state saved for
// the clip is popped; pass false when the context is about to be destroyed.
void DeviceContext::DropKeptClip(bool restore)
{
    if (clipKept && restore && cr != nullptr)
        cairo_restore(cr);
    clipKept = false;
    if (keptClip != nullptr)
        cairo_region_destroy(keptClip);
    if (keptVisible != nullptr)
        cairo_region_destroy(keptVisible);
    keptClip = nullptr;
    keptVisible = nullptr;
}

void DeviceContext::ApplyMatrix()
{
    // cairo applies the most recent call to a point first, so a coordinate is scaled and then
    // shifted: with origin 100 and scale 2, x = 5 lands on 110.
    cairo_identity_matrix(cr);
    cairo_translate(cr, origin.x, origin.y);
    cairo_scale(cr, deviceScale, deviceScale);
    // A path left over from earlier would otherwise be joined to the rectangles that ApplyClip
    // adds.
    cairo_new_path(cr);
}

void DeviceContext::ApplyClip()
{
    // A cairo clip can only shrink, so the old one has to go first. The regions are in view
    // coordinates, which is why ApplyMatrix must have run before.
    cairo_reset_clip(cr);
    if (clip != nullptr || visible != nullptr) {
        cairo_region_t* area = nullptr;
        if (clip != nullptr && visible != nullptr) {
            // The intersection is made in a copy, since clip and visible must keep their own
            // extents for later calls.
            area = cairo_region_copy(clip);
            cairo_region_intersect(area, visible);
        } else {
            area = cairo_region_copy(clip != nullptr ? clip : visible);
        }
        const int n = cairo_region_num_rectangles(area);
        for (int i = 0; i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(area, i, &r);
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        }
        cairo_region_destroy(area);
        // An empty clip region hides everything: clip to an empty path.
        cairo_clip(cr);
    }
}

void DeviceContext::EnsureView()
{
    if (viewGeneration == nullptr || *viewGeneration == viewPlacedAt || placeView == nullptr)
        return;
    // Noted before the callback runs, so a draw made from inside placeView doesn't call it again
    // for the same generation.
    viewPlacedAt = *viewGeneration;
    placeView(reinterpret_cast<HDC>(this));
}

// Returns the cairo context ready for one drawing call, or null when there is no surface. Each
// non-null result needs exactly one EndDraw: an unbalanced save would make a later DropKeptClip
// pop the wrong state.
cairo_t* DeviceContext::BeginDraw()
{
    EnsureView();
    if (cr == nullptr)
        return nullptr;
    // Only a surface context with a limit keeps its clip across calls, which spares rebuilding it
    // from region boxes on each draw. The others set the clip afresh each time.
    const bool keep = kind == DCKind::Surface && (clip != nullptr || visible != nullptr);
    // A clip that no longer fits must be popped before the new one is saved, or the states would
    // pile up.
    if (clipKept && (!keep || !KeptClipHolds()))
        DropKeptClip(true);
    if (keep && !clipKept) {
        // The clip in a state of its own under each call's.
        cairo_save(cr);
        ApplyMatrix();
        ApplyClip();
        clipKept = true;
        // Copies are kept, because the originals may be replaced or destroyed before the next
        // comparison.
        keptClip = clip != nullptr ? cairo_region_copy(clip) : nullptr;
        keptVisible = visible != nullptr ? cairo_region_copy(visible) : nullptr;
        keptOrigin = origin;
        keptScale = deviceScale;
    }
    // This second state belongs to the single call, and EndDraw pops only this one, leaving the
    // kept clip beneath it.
    cairo_save(cr);
    ApplyMatrix();
    if (!clipKept)
        ApplyClip();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    markedInDraw = false;
    return cr;
}

void DeviceContext::EndDraw()
{
    if (cr == nullptr)
        return;
    // A draw that reported nothing is taken to have touched the whole clip, so no change goes
    // missing. This must come before the restore, while the call's matrix and clip are still in
    // force.
    if (kind == DCKind::Surface && !markedInDraw) {
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        MarkUserBox(cr, x1, y1, x2, y2);
    }
    // cairo_restore doesn't bring back the path, so it is cleared by hand.
    cairo_new_path(cr);
    cairo_restore(cr);
}

namespace {

// Past this many boxes the damage is their bounding box.
constexpr int kDamageBoxes = 16;

// Adds one box and keeps the region small: when the union has more than 16 rectangles it collapses
// to its bounding box, which may cover pixels that were not drawn. Empty boxes are ignored, and
// the region is created by the first real one.
void UnionInto(std::unique_ptr<cairo_region_t, void (*)(cairo_region_t*)>& into, const cairo_rectangle_int_t& r)
{
    if (r.width <= 0 || r.height <= 0)
        return;
    if (into == nullptr) {
        into.reset(cairo_region_create_rectangle(&r));
        return;
    }
    cairo_region_union_rectangle(into.get(), &r);
    if (cairo_region_num_rectangles(into.get()) > kDamageBoxes) {
        cairo_rectangle_int_t extents;
        cairo_region_get_extents(into.get(), &extents);
        into.reset(cairo_region_create_rectangle(&extents));
    }
}

// Each box of a region in the view's coordinates, moved onto the surface.
void UnionShifted(std::unique_ptr<cairo_region_t, void (*)(cairo_region_t*)>& into, const cairo_region_t* region,
                  int dx, int dy)
{
    const int n = cairo_region_num_rectangles(region);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        r.x += dx;
        r.y += dy;
        UnionInto(into, r);
    }
}

}  // namespace

void DeviceContext::AddDamage(const cairo_rectangle_int_t& surfaceBox)
{
    if (surfaceBox.width <= 0 || surfaceBox.height <= 0)
        return;
    ++drawCount;
    // The regions are in unscaled view units and can be compared with surface pixels only at scale
    // 1. At any other scale, or with no limit set, the whole box counts.
    if ((visible == nullptr && clip == nullptr) || deviceScale != 1.0) {
        UnionInto(damage, surfaceBox);
        return;
    }
    // Only the part the window may touch changed: a box spanning the hole
    // between its visible boxes is no change there.
    cairo_region_t* touched = cairo_region_create_rectangle(&surfaceBox);
    // Into view coordinates for the intersections, and back again in UnionShifted: with origin
    // (100,50), a box at (110,60) is tested at (10,10).
    cairo_region_translate(touched, -origin.x, -origin.y);
    if (visible != nullptr)
        cairo_region_intersect(touched, visible);
    if (clip != nullptr)
        cairo_region_intersect(touched, clip);
    UnionShifted(damage, touched, origin.x, origin.y);
    cairo_region_destroy(touched);
}

// Takes a box in the user space of c, cuts it to the clip and records it in surface pixels.
void DeviceContext::MarkUserBox(cairo_t* c, double x1, double y1, double x2, double y2)
{
    if (kind != DCKind::Surface)
        return;
    // Set even when the box turns out to be outside the clip, so that EndDraw doesn't mark the
    // whole clip for a draw that changed nothing.
    markedInDraw = true;
    double cx1 = 0;
    double cy1 = 0;
    double cx2 = 0;
    double cy2 = 0;
    cairo_clip_extents(c, &cx1, &cy1, &cx2, &cy2);
    x1 = std::max(x1, cx1);
    y1 = std::max(y1, cy1);
    x2 = std::min(x2, cx2);
    y2 = std::min(y2, cy2);
    // Written as a negation so that NaN coordinates also end here.
    if (!(x2 > x1 && y2 > y1))
        return;
    // The corners on the surface: the matrix may scale but not rotate.
    double ax = x1;
    double ay = y1;
    double bx = x2;
    double by = y2;
    cairo_user_to_device(c, &ax, &ay);
    cairo_user_to_device(c, &bx, &by);
    // min and max allow for a mirroring matrix, and floor and ceil round outwards so that partly
    // covered pixels are included.
    const int left = static_cast<int>(std::floor(std::min(ax, bx)));
    const int top = static_cast<int>(std::floor(std::min(ay, by)));
    const int right = static_cast<int>(std::ceil(std::max(ax, bx)));
    const int bottom = static_cast<int>(std::ceil(std::max(ay, by)));
    AddDamage(cairo_rectangle_int_t{left, top, right - left, bottom - top});
}

// Like MarkUserBox, but for a rectangle in device units and without a cairo context. Edges round
// outwards: at scale 1.5, x = 3 with width 3 spans 4.5 to 9 and is recorded as 4 to 9, plus the
// origin.
void DeviceContext::MarkDamage(const cairo_rectangle_int_t& deviceRect)
{
    if (kind != DCKind::Surface)
        return;
    markedInDraw = true;
    const double s = deviceScale;
    const int left = static_cast<int>(std::floor(deviceRect.x * s)) + origin.x;
    const int top = static_cast<int>(std::floor(deviceRect.y * s)) + origin.y;
    const int right = static_cast<int>(std::ceil((deviceRect.x + deviceRect.width) * s)) + origin.x;
    const int bottom = static_cast<int>(std::ceil((deviceRect.y + deviceRect.height) * s)) + origin.y;
    AddDamage(cairo_rectangle_int_t{left, top, right - left, bottom - top});
}

// Takes a region already in view coordinates and unscaled, and adds it box by box without cutting
// it to the clip or the visible region.
void DeviceContext::MarkDamageInView(const cairo_region_t* deviceRegion)
{
    if (kind != DCKind::Surface || cairo_region_is_empty(deviceRegion))
        return;
    markedInDraw = true;
    ++drawCount;
    UnionShifted(damage, deviceRegion, origin.x, origin.y);
}

// Call this while the path is still current, since the extents are read from it. Stroke extents
// include the line width, fill extents only the enclosed area.
void DeviceContext::MarkPath(cairo_t* c, bool stroke)
{
    if (kind != DCKind::Surface)
        return;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    if (stroke)
        cairo_stroke_extents(c, &x1, &y1, &x2, &y2);
    else
        cairo_fill_extents(c, &x1, &y1, &x2, &y2);
    MarkUserBox(c, x1, y1, x2, y2);
}

// Null and the pen already held are ignored. The new pen is retained before the old one is
// released, and the context holds one retention per selected object, which the destructor gives
// back. The brush and font overloads follow the same pattern.
void DeviceContext::Select(PenData* p)
{
    if (p == nullptr || p == pen)
        return;
    RetainSelected(p);
    if (pen != nullptr)
        ReleaseSelected(pen);
    pen = p;
}

void DeviceContext::Select(BrushData* b)
{
    if (b == nullptr || b == brush)
        return;
    RetainSelected(b);
    if (brush != nullptr)
        ReleaseSelected(brush);
    brush = b;
}

void DeviceContext::Select(FontData* f)
{
    if (f == nullptr || f == font)
        return;
    RetainSelected(f);
    if (font != nullptr)
        ReleaseSelected(font);
    font = f;
}

HDC RegisterDC(std::unique_ptr<DeviceContext> dc)
{
    // Read before the move, which leaves dc empty.
    DeviceContext* raw = dc.get();
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Registry().emplace(raw, std::move(dc));
    return reinterpret_cast<HDC>(raw);
}

// The handle is only compared with the keys and not dereferenced, so an unknown or destroyed one
// gives null. The lock ends on return, so the pointer stays valid only until someone calls
// DestroyDC on the handle.
DeviceContext* LookupDC(HDC h)
{
    if (h == nullptr)
        return nullptr;
    auto* key = reinterpret_cast<DeviceContext*>(h);
    std::lock_guard<std::mutex> lock(RegistryMutex());
    auto it = Registry().find(key);
    return it == Registry().end() ? nullptr : it->second.get();
}

BOOL DestroyDC(HDC h)
{
    if (h == nullptr)
        return FALSE;
    // Declared outside the locked block so that the context outlives the lock.
    std::unique_ptr<DeviceContext> doomed;
    {
        std::lock_guard<std::mutex> lock(RegistryMutex());
        auto it = Registry().find(reinterpret_cast<DeviceContext*>(h));
        if (it == Registry().end())
            return FALSE;
        doomed = std::move(it->second);
        Registry().erase(it);
    }
    // Freed outside the lock: releasing objects takes the object registry's.
    doomed.reset();
    return TRUE;
}

// The context takes its own reference to the surface, so the caller keeps and later releases its
// own. The resolution comes from the arguments, the size in pixels from the screen.
HDC CreateSurfaceDC(cairo_surface_t* surface, int dpiX, int dpiY)
{
    auto dc = std::make_unique<DeviceContext>(DCKind::Surface);
    const ScreenDescription screen = GetScreenDescription();
    dc->dpiX = dpiX;
    dc->dpiY = dpiY;
    dc->horzRes = screen.width;
    dc->vertRes = screen.height;
    dc->bitsPixel = 32;
    dc->technology = DT_RASDISPLAY;
    dc->SetSurface(surface);
    return RegisterDC(std::move(dc));
}

void RetargetSurfaceDC(HDC h, cairo_surface_t* surface)
{
    DeviceContext* dc = LookupDC(h);
    if (dc == nullptr || dc->kind != DCKind::Surface)
        return;
    dc->SetSurface(surface);
}

// Sets where the view lies on the surface and which part of it may be drawn on; null means no
// limit. The region is copied, so the caller keeps its own. A kept clip needs no reset here,
// because the next BeginDraw notices the difference.
void SetSurfaceDCView(HDC h, POINT origin, const cairo_region_t* visible)
{
    DeviceContext* dc = LookupDC(h);
    if (dc == nullptr || dc->kind != DCKind::Surface)
        return;
    dc->origin = origin;
    if (dc->visible != nullptr)
        cairo_region_destroy(dc->visible);
    dc->visible = visible != nullptr ? cairo_region_copy(visible) : nullptr;
}

// Ties the context to a counter that EnsureView checks before each draw. The pointer is stored,
// not the number, so the counter must outlive the tie; a null generation ends it.
void SetSurfaceDCFollower(HDC h, const unsigned long* generation, void (*placeView)(HDC))
{
    DeviceContext* dc = LookupDC(h);
    if (dc == nullptr || dc->kind != DCKind::Surface)
        return;
    dc->viewGeneration = generation;
    // The current placement counts as up to date, so placeView first runs after the counter
    // changes.
    dc->viewPlacedAt = generation != nullptr ? *generation : 0;
    dc->placeView = placeView;
}

// Rises with each recorded piece of damage, not with each drawing call, and TakeSurfaceDCDamage
// doesn't reset it. An unknown handle or another kind of context gives 0.
unsigned long SurfaceDCDrawCount(HDC h)
{
    const DeviceContext* dc = LookupDC(h);
    return dc != nullptr && dc->kind == DCKind::Surface ? dc->drawCount : 0;
}

// Hands over the damage gathered since the last call and starts afresh. The damage is cleared even
// when surfaceRects is null, and on a false result the vector is left as it was.
bool TakeSurfaceDCDamage(HDC h, std::vector<RECT>* surfaceRects)
{
    DeviceContext* dc = LookupDC(h);
    if (dc == nullptr || dc->kind != DCKind::Surface || dc->damage == nullptr)
        return false;
    const auto damage = std::move(dc->damage);
    dc->damage.reset();
    if (cairo_region_is_empty(damage.get()))
        return false;
    if (surfaceRects != nullptr) {
        surfaceRects->clear();
        for (int i = 0; i < cairo_region_num_rectangles(damage.get()); ++i) {
            cairo_rectangle_int_t d;
            cairo_region_get_rectangle(damage.get(), i, &d);
            // cairo stores a size while RECT stores exclusive edges: x = 4 with width 5 becomes
            // left 4 and right 9.
            surfaceRects->push_back(RECT{d.x, d.y, d.x + d.width, d.y + d.height});
        }
    }
    return true;
}

}  // namespace gdi

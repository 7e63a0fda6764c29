/*
 * Implements GDI pens, brushes, fonts, bitmaps and regions on top of Cairo. The data of an object
 * is a record registered under a handle, and the C++ classes are thin wrappers holding that
 * handle. Creation runs the same way throughout: a helper or flat call builds the record,
 * registers it, and AttachOrFail ties the handle to the wrapper or destroys it. Two mutex-guarded
 * maps lead from a handle back to its wrappers, and FromHandle, Attach, Detach and ForgetWrappers
 * keep them in step with m_hObject. Temporary wrappers live until DeleteTempMap runs, so a pointer
 * from FromHandle should not be kept beyond that.
 */
#include "platform/gdi/CGdiObject.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiDeviceContext.h"
#include "platform/gdi/GdiImage.h"
#include "platform/gdi/GdiObjectData.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

using gdi::BitmapData;
using gdi::BrushData;
using gdi::FontData;
using gdi::ObjectData;
using gdi::ObjectKind;
using gdi::PenData;
using gdi::RegionData;

// ---- Wrapper maps ----
//
// A handle has at most one permanent wrapper (the object that created or
// attached it) and, when code asks for a wrapper of a handle nobody wraps,
// a temporary one that the idle-time DeleteTempMap frees. Wrappers of a
// handle that dies let go of it at once, so none keeps an address a new
// object may be given.

namespace {

// The mutex guards all three containers. A handle may stand in both maps at once, for instance
// when it is attached after a temporary wrapper was made for it, which is why ForgetWrappers looks
// in both.
struct WrapperMaps {
    std::mutex mutex;
    std::unordered_map<HGDIOBJ, CGdiObject*> permanent;
    std::unordered_map<HGDIOBJ, CGdiObject*> temporary;
    std::vector<CGdiObject*> orphans;   // temporary wrappers whose handle died
};

WrapperMaps& Maps()
{
    static WrapperMaps* maps = new WrapperMaps;   // outlives static wrappers
    return *maps;
}

// Picks the class by the record's kind, so that the dynamic_cast in WrapperOf succeeds for a
// caller asking for that kind. A value outside the enumeration falls through to the plain base
// class.
CGdiObject* NewWrapper(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Pen:
        return new CPen;
    case ObjectKind::Brush:
        return new CBrush;
    case ObjectKind::Font:
        return new CFont;
    case ObjectKind::Bitmap:
        return new CBitmap;
    case ObjectKind::Region:
        return new CRgn;
    }
    return new CGdiObject;
}

// The wrapper of the handle as a T: the permanent one when it is a T, else
// a temporary one. Handles of another kind give nullptr.
template <class T>
T* WrapperOf(HGDIOBJ h, bool anyKind, ObjectKind kind)
{
    ObjectData* data = gdi::LookupObject(h);
    if (data == nullptr || (!anyKind && data->kind != kind))
        return nullptr;
    WrapperMaps& maps = Maps();
    std::lock_guard<std::mutex> lock(maps.mutex);
    // The permanent wrapper may be of another class: a plain CGdiObject attached to a pen handle
    // is no CPen. The cast then gives null and the search goes on to a temporary wrapper of the
    // right class.
    if (auto it = maps.permanent.find(h); it != maps.permanent.end())
        if (T* wrapper = dynamic_cast<T*>(it->second))
            return wrapper;
    if (auto it = maps.temporary.find(h); it != maps.temporary.end())
        if (T* wrapper = dynamic_cast<T*>(it->second))
            return wrapper;
    CGdiObject* wrapper = NewWrapper(data->kind);
    // Set directly instead of through Attach, which would enter the wrapper in the permanent map
    // and lock the mutex this thread already holds.
    wrapper->m_hObject = h;
    maps.temporary[h] = wrapper;
    return dynamic_cast<T*>(wrapper);
}

template <class T>
T* Data(HGDIOBJ h, ObjectKind kind)
{
    return gdi::LookupObjectAs<T>(h, kind);
}

// On failure Cairo returns a surface in an error state, not null, so the status has to be asked.
// Callers here get a plain nullptr instead.
cairo_surface_t* NewImage(cairo_format_t format, int width, int height)
{
    cairo_surface_t* s = cairo_image_surface_create(format, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

// Takes the surface.
HBITMAP NewBitmap(cairo_surface_t* surface, WORD bitsPixel)
{
    // Passing null through lets callers nest the surface's creation or decoding inside this call
    // and check just the final handle.
    if (surface == nullptr)
        return nullptr;
    auto data = std::make_unique<BitmapData>();
    data->surface = surface;
    data->width = cairo_image_surface_get_width(surface);
    data->height = cairo_image_surface_get_height(surface);
    // The depth the bitmap reports, not the depth it is stored in: a 1-bit bitmap made by
    // CreateBitmap has an RGB24 surface of 32-bit pixels.
    data->bitsPixel = bitsPixel;
    return static_cast<HBITMAP>(gdi::RegisterObject(std::move(data)));
}

HBRUSH NewBrush(UINT style, COLORREF color, int hatch)
{
    auto data = std::make_unique<BrushData>();
    data->style = style;
    data->color = color;
    data->hatch = hatch;
    return static_cast<HBRUSH>(gdi::RegisterObject(std::move(data)));
}

// Builds a brush from a copy of the bitmap's pixels. The brush does not refer to the bitmap
// afterwards, so the bitmap may be changed or deleted while the brush lives on.
HBRUSH NewPatternBrush(HBITMAP hBitmap)
{
    BitmapData* bitmap = Data<BitmapData>(hBitmap, ObjectKind::Bitmap);
    if (bitmap == nullptr || bitmap->surface == nullptr)
        return nullptr;
    cairo_surface_t* tile = NewImage(CAIRO_FORMAT_RGB24, 8, 8);
    if (tile == nullptr)
        return nullptr;
    // A bitmap smaller than the tile repeats across it.
    cairo_t* cr = cairo_create(tile);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The bitmap's top left corner is placed on the tile's, so of a bitmap larger than 8 x 8 just
    // that corner is used.
    cairo_set_source_surface(cr, bitmap->surface, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    // Takes pixels over unblended, which keeps the two colours of a monochrome pattern exact.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Completes pending drawing before the tile is handed on as finished pixels.
    cairo_surface_flush(tile);

    auto data = std::make_unique<BrushData>();
    data->style = BS_PATTERN;
    data->pattern = tile;
    // The tile is RGB24 whatever the source was, so this flag is what remains of the source's
    // one-bit depth.
    data->monochrome = bitmap->bitsPixel == 1;
    return static_cast<HBRUSH>(gdi::RegisterObject(std::move(data)));
}

// Takes the region in every case: it goes into the record on success and is destroyed here on
// failure. Callers can therefore pass a freshly built region straight in.
HRGN NewRegion(cairo_region_t* region)
{
    if (region == nullptr || cairo_region_status(region) != CAIRO_STATUS_SUCCESS) {
        if (region != nullptr)
            cairo_region_destroy(region);
        return nullptr;
    }
    auto data = std::make_unique<RegionData>();
    data->region = region;
    return static_cast<HRGN>(gdi::RegisterObject(std::move(data)));
}

// Accepts the corners in any order: (10, 5) and (4, 9) give x 4, y 5, width 6, height 4. A
// rectangle without area gives an empty region, not null, so creation still succeeds.
cairo_region_t* RectRegion(int x1, int y1, int x2, int y2)
{
    const cairo_rectangle_int_t r{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1),
                                  std::abs(y2 - y1)};
    return r.width > 0 && r.height > 0 ? cairo_region_create_rectangle(&r) : cairo_region_create();
}

// Shapes become regions row by row: a pixel belongs to the shape when its
// centre lies inside, so a row run [xa, xb) covers the pixels whose
// centres fall in it.
void AddRun(std::vector<cairo_rectangle_int_t>& runs, int row, double xa, double xb)
{
    // With xa = 1.2 and xb = 4.6, i0 = ceil(0.7) = 1 and i1 = ceil(4.1) = 5, which covers pixels 1
    // to 4 with centres 1.5 to 4.5. A centre exactly on xa counts and one exactly on xb does not,
    // so shapes sharing an edge do not both claim a pixel.
    const int i0 = static_cast<int>(std::ceil(xa - 0.5));
    const int i1 = static_cast<int>(std::ceil(xb - 0.5));
    if (i1 > i0)
        runs.push_back(cairo_rectangle_int_t{i0, row, i1 - i0, 1});
}

// Cairo joins matching runs of neighbouring rows, so a square-cornered box built row by row still
// ends up as one rectangle and RegionKind calls it simple.
cairo_region_t* RegionFromRuns(const std::vector<cairo_rectangle_int_t>& runs)
{
    if (runs.empty())
        return cairo_region_create();
    return cairo_region_create_rectangles(runs.data(), static_cast<int>(runs.size()));
}

// A rounded box; corner ellipses of rx x ry (0 gives square corners, half
// the box an ellipse).
cairo_region_t* RoundBoxRegion(int x1, int y1, int x2, int y2, double rx, double ry)
{
    const double l = std::min(x1, x2), r = std::max(x1, x2);
    const double t = std::min(y1, y2), b = std::max(y1, y2);
    if (r <= l || b <= t)
        return cairo_region_create();
    // Radii above half the box would make opposite corners overlap and the left end of a run pass
    // the right one. Clamping turns such a request into a full ellipse along that axis.
    rx = std::clamp(rx, 0.0, (r - l) / 2);
    ry = std::clamp(ry, 0.0, (b - t) / 2);
    std::vector<cairo_rectangle_int_t> runs;
    for (int row = static_cast<int>(t); row < static_cast<int>(b); ++row) {
        const double yc = row + 0.5;
        double inset = 0;
        // Vertical distance of the row's centre from the centre of the corner ellipse, as a
        // fraction of ry: 0 in the straight middle part, close to 1 at the top and bottom edges.
        // The tests on ry below keep square corners from dividing by zero.
        double dy = 0;
        if (ry > 0 && yc < t + ry)
            dy = (t + ry - yc) / ry;
        else if (ry > 0 && yc > b - ry)
            dy = (yc - (b - ry)) / ry;
        // Keeps the argument of the square root below from becoming negative.
        if (dy >= 1)
            continue;
        // For a 10 x 10 box with both radii 5, row 0 has yc = 0.5 and dy = 0.9. The inset is 5 *
        // (1 - sqrt(0.19)), about 2.82, so the run goes from 2.82 to 7.18 and AddRun makes it
        // pixels 3 to 6.
        if (dy > 0)
            inset = rx * (1 - std::sqrt(1 - dy * dy));
        AddRun(runs, row, l + inset, r - inset);
    }
    return RegionFromRuns(runs);
}

// Scan conversion: for the centre line of each pixel row, collects the places where polygon edges
// cross it, sorts them and fills between them by the given mode. Fewer than three points enclose
// nothing and give an empty region.
cairo_region_t* PolygonRegion(const POINT* points, int count, int mode)
{
    if (points == nullptr || count < 3)
        return cairo_region_create();
    LONG top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    std::vector<cairo_rectangle_int_t> runs;
    std::vector<std::pair<double, int>> crossings;   // x, edge direction
    for (int row = top; row < bottom; ++row) {
        const double yc = row + 0.5;
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const POINT& p = points[i];
            // The remainder joins the last point back to the first, so callers need not repeat the
            // starting point.
            const POINT& q = points[(i + 1) % count];
            // A horizontal edge never crosses a row's centre line, and it would divide by zero in
            // the formula for x.
            if (p.y == q.y)
                continue;
            const double y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
            // Points have whole coordinates while yc ends in .5, so the line never runs through a
            // corner. The crossings of a closed outline therefore come in an even number, which
            // both fill modes rely on.
            if (yc < y0 || yc >= y1)
                continue;
            // For the edge from (0, 0) to (4, 8) and yc = 2.5 this gives x = 2.5 * 4 / 8 = 1.25,
            // with direction 1 because the edge runs downwards.
            const double x = p.x + (yc - p.y) * static_cast<double>(q.x - p.x) / (q.y - p.y);
            crossings.emplace_back(x, q.y > p.y ? 1 : -1);
        }
        std::sort(crossings.begin(), crossings.end());
        // The modes differ where outlines overlap. Take two nested squares drawn in the same
        // direction, crossed at 0, 2, 8 and 10: the winding count goes 1, 2, 1, 0 and gives one
        // run from 0 to 10, while alternate filling pairs the crossings into 0 to 2 and 8 to 10,
        // leaving a hole.
        if (mode == WINDING) {
            int winding = 0;
            double start = 0;
            for (const auto& [x, dir] : crossings) {
                if (winding == 0)
                    start = x;
                winding += dir;
                if (winding == 0)
                    AddRun(runs, row, start, x);
            }
        } else {
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
                AddRun(runs, row, crossings[i].first, crossings[i + 1].first);
        }
    }
    return RegionFromRuns(runs);
}

// Gives the region calls their common result code from the number of rectangles Cairo needs for
// the shape; null counts as ERROR.
int RegionKind(const cairo_region_t* region)
{
    if (region == nullptr)
        return ERROR;
    const int n = cairo_region_num_rectangles(region);
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Replaces the region record's shape; takes the new region.
int ReplaceRegion(RegionData* dst, cairo_region_t* region)
{
    // A failed result is dropped and the record keeps its old shape. On success the handle stays
    // the same and just the shape behind it changes, so existing wrappers see the new one. The new
    // region must be a separate object from the one in dst, which is destroyed first.
    if (cairo_region_status(region) != CAIRO_STATUS_SUCCESS) {
        cairo_region_destroy(region);
        return ERROR;
    }
    cairo_region_destroy(dst->region);
    dst->region = region;
    return RegionKind(region);
}

void CopyFaceName(LOGFONT& lf, LPCTSTR face)
{
    // Clearing the whole field supplies the terminating zero, since at most LF_FACESIZE - 1 bytes
    // are copied. A null name leaves the field empty.
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    if (face == nullptr)
        return;
    std::size_t n = std::min<std::size_t>(std::strlen(face), LF_FACESIZE - 1);
    // Never cut a UTF-8 character in two.
    while (n > 0 && n < std::strlen(face) && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(lf.lfFaceName, face, n);
}

// Common ending of GetObject. A null buffer asks for the record's size and is answered even when
// nCount is 0. A short buffer gets the leading part: with a 16-byte record and nCount 8, 8 bytes
// are copied and 8 is returned.
int CopyOut(const void* record, int size, int nCount, LPVOID lpObject)
{
    if (lpObject == nullptr)
        return size;
    if (nCount <= 0)
        return 0;
    const int n = std::min(nCount, size);
    std::memcpy(lpObject, record, static_cast<std::size_t>(n));
    return n;
}

// Where both LoadBitmap overloads look for bitmaps; while it is null they fail. It is atomic so
// that the source can be set on one thread and read on another.
std::atomic<CBitmapResourceSource*> g_bitmapSource{nullptr};

// Attach refuses when the wrapper already holds a handle. The new object is then destroyed so that
// it does not leak, and the wrapper keeps its old one; call DeleteObject on a wrapper before
// creating into it again.
BOOL AttachOrFail(CGdiObject& wrapper, HGDIOBJ h)
{
    if (h == nullptr)
        return FALSE;
    if (!wrapper.Attach(h)) {
        DeleteObject(h);
        return FALSE;
    }
    return TRUE;
}

}  // namespace

namespace gdi {

// Locks the maps' mutex, which is not recursive, so a caller must not hold it.
void ForgetWrappers(HGDIOBJ h)
{
    WrapperMaps& maps = Maps();
    std::lock_guard<std::mutex> lock(maps.mutex);
    if (auto it = maps.permanent.find(h); it != maps.permanent.end()) {
        it->second->m_hObject = nullptr;
        maps.permanent.erase(it);
    }
    // Freed later: the wrapper may be the very object deleting its handle.
    if (auto it = maps.temporary.find(h); it != maps.temporary.end()) {
        it->second->m_hObject = nullptr;
        // Out of the temporary map the wrapper can no longer be found by handle; this list is what
        // lets DeleteTempMap free it.
        maps.orphans.push_back(it->second);
        maps.temporary.erase(it);
    }
}

}  // namespace gdi

// ---- CGdiObject ----

CGdiObject::~CGdiObject()
{
    // Takes the wrapped object down with the wrapper. Call Detach first when the handle has to
    // live on.
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    // The kind is ignored because anyKind is true.
    return WrapperOf<CGdiObject>(hObject, true, ObjectKind::Pen);
}

void CGdiObject::DeleteTempMap()
{
    std::vector<CGdiObject*> doomed;
    {
        WrapperMaps& maps = Maps();
        std::lock_guard<std::mutex> lock(maps.mutex);
        for (auto& [h, wrapper] : maps.temporary) {
            wrapper->m_hObject = nullptr;   // a temporary wrapper owns nothing
            doomed.push_back(wrapper);
        }
        maps.temporary.clear();
        // Orphans already lost their handle in ForgetWrappers, so unlike the entries above they
        // need no clearing here.
        doomed.insert(doomed.end(), maps.orphans.begin(), maps.orphans.end());
        maps.orphans.clear();
    }
    // Done after the lock is released. A caller may have created a new object in an orphaned
    // wrapper, and its destructor would then reach Detach, which locks the same mutex.
    for (CGdiObject* wrapper : doomed)
        delete wrapper;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // Refuses a null handle, a wrapper that is already in use and a handle with no live object. A
    // refusal changes nothing, and the caller still has the handle to deal with.
    if (hObject == nullptr || m_hObject != nullptr || gdi::LookupObject(hObject) == nullptr)
        return FALSE;
    WrapperMaps& maps = Maps();
    std::lock_guard<std::mutex> lock(maps.mutex);
    m_hObject = hObject;
    // A later Attach of the same handle takes over the entry, so FromHandle finds the newest
    // wrapper.
    maps.permanent[hObject] = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h == nullptr)
        return nullptr;
    WrapperMaps& maps = Maps();
    std::lock_guard<std::mutex> lock(maps.mutex);
    // The entry may belong to another wrapper: a temporary one holds the handle without being in
    // this map, and a later Attach may have replaced this object. Removing it unchecked would
    // unregister that other wrapper.
    if (auto it = maps.permanent.find(h); it != maps.permanent.end() && it->second == this)
        maps.permanent.erase(it);
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Detach comes first, so the wrapper is empty, out of the permanent map and no longer holding
    // the lock by the time the object is destroyed. It also makes a second call return FALSE.
    return gdi::DestroyObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    // The scope operator is needed in this and similar methods: the member's own name hides the
    // flat function.
    return ::GetObject(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const
{
    return ::GetObjectType(m_hObject);
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // Uses plain Attach because a stock object is shared. AttachOrFail would try to delete it when
    // this wrapper is already in use.
    return Attach(::GetStockObject(nIndex));
}

BOOL CGdiObject::UnrealizeObject()
{
    // There is no realized state to reset, so this just tells whether the handle is live.
    return gdi::LookupObject(m_hObject) != nullptr;
}

// ---- CPen ----

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // A constructor cannot report failure: with a style that is refused, the pen stays without a
    // handle. The same holds for the CBrush constructors below.
    CreatePen(nPenStyle, nWidth, crColor);
}

CPen* CPen::FromHandle(HPEN hPen)
{
    return WrapperOf<CPen>(hPen, false, ObjectKind::Pen);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return AttachOrFail(*this, ::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount,
                     const DWORD* lpStyle)
{
    // Styles of the user's own dash lengths are not drawn; the pen keeps
    // the style word with its caps and joins.
    if (pLogBrush == nullptr)
        return FALSE;
    // A null brush means a pen that draws nothing, so the line style is replaced by PS_NULL while
    // the other bits of the style word stay. Of any other brush just the colour is used, not its
    // hatch or pattern.
    const UINT style = pLogBrush->lbStyle == BS_NULL
                           ? (static_cast<UINT>(nPenStyle) & ~PS_STYLE_MASK) | PS_NULL
                           : static_cast<UINT>(nPenStyle);
    return AttachOrFail(*this, ::CreatePen(static_cast<int>(style), nWidth, pLogBrush->lbColor));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lpLogPen)
{
    if (lpLogPen == nullptr)
        return FALSE;
    // The width travels in the x member of lopnWidth and y is ignored, matching the record
    // GetObject fills in for a pen.
    return CreatePen(static_cast<int>(lpLogPen->lopnStyle), lpLogPen->lopnWidth.x,
                     lpLogPen->lopnColor);
}

int CPen::GetLogPen(LOGPEN* pLogPen) const
{
    return GetObject(sizeof(LOGPEN), pLogPen);
}

// ---- CBrush ----

CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    CreateHatchBrush(nIndex, crColor);
}

CBrush::CBrush(CBitmap* pBitmap)
{
    CreatePatternBrush(pBitmap);
}

CBrush* CBrush::FromHandle(HBRUSH hBrush)
{
    return WrapperOf<CBrush>(hBrush, false, ObjectKind::Brush);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return AttachOrFail(*this, ::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    // Checked here because NewBrush stores whatever index it is given.
    if (nIndex < HS_HORIZONTAL || nIndex > HS_DIAGCROSS)
        return FALSE;
    return AttachOrFail(*this, NewBrush(BS_HATCHED, crColor, nIndex));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    if (pBitmap == nullptr)
        return FALSE;
    return AttachOrFail(*this, NewPatternBrush(static_cast<HBITMAP>(pBitmap->m_hObject)));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    if (lpLogBrush == nullptr)
        return FALSE;
    // The meaning of lbHatch depends on the style: a hatch index for BS_HATCHED, a bitmap handle
    // for BS_PATTERN, unused for the other two. Other styles are refused.
    switch (lpLogBrush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(lpLogBrush->lbColor);
    case BS_NULL:
        return AttachOrFail(*this, NewBrush(BS_NULL, lpLogBrush->lbColor, 0));
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(lpLogBrush->lbHatch), lpLogBrush->lbColor);
    case BS_PATTERN:
        return AttachOrFail(*this, NewPatternBrush(reinterpret_cast<HBITMAP>(lpLogBrush->lbHatch)));
    default:
        return FALSE;
    }
}

BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    // The shared brush, as on Windows: deleting the wrapper leaves it alone.
    return Attach(::GetSysColorBrush(nIndex));
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const
{
    return GetObject(sizeof(LOGBRUSH), pLogBrush);
}

// ---- CFont ----

CFont* CFont::FromHandle(HFONT hFont)
{
    return WrapperOf<CFont>(hFont, false, ObjectKind::Font);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    return AttachOrFail(*this, ::CreateFontIndirect(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                       BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    LOGFONT lf{};
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    CopyFaceName(lf, lpszFacename);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    // Holds tenths of a point for the moment, 120 for 12 points; CreatePointFontIndirect turns it
    // into a real height.
    lf.lfHeight = nPointSize;
    CopyFaceName(lf, lpszFaceName);
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    if (lpLogFont == nullptr)
        return FALSE;
    LOGFONT lf = *lpLogFont;
    // Tenths of a point to device pixels, then to the context's logical
    // units (its mapping mode decides the sign, the font wants an em height).
    if (pDC != nullptr && pDC->m_hDC != nullptr) {
        const int dpi = pDC->GetDeviceCaps(LOGPIXELSY);
        // An inch has 72 points and so 720 tenths: 120 at 96 dpi gives 96 * 120 / 720 = 16 pixels.
        POINT pt{0, static_cast<LONG>(std::lround(dpi * static_cast<double>(lf.lfHeight) / 720.0))};
        POINT origin{0, 0};
        pDC->DPtoLP(&pt);
        // The conversion also applies the context's origin offsets. Converting (0, 0) too and
        // subtracting it leaves the pure length.
        pDC->DPtoLP(&origin);
        lf.lfHeight = -std::abs(pt.y - origin.y);
    } else {
        // Without a context there is no mapping mode to apply, so pixels of the screen's
        // resolution serve as logical units.
        const int dpi = GetScreenDescription().dpi;
        const double pixels = dpi * static_cast<double>(lf.lfHeight) / 720.0;
        lf.lfHeight = -std::abs(static_cast<LONG>(std::lround(pixels)));
    }
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    return GetObject(sizeof(LOGFONT), pLogFont);
}

// ---- CBitmap ----

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap)
{
    return WrapperOf<CBitmap>(hBitmap, false, ObjectKind::Bitmap);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    CBitmapResourceSource* source = g_bitmapSource.load();
    const void* data = nullptr;
    std::size_t size = 0;
    if (source == nullptr || !source->FindBitmap(nIDResource, data, size))
        return FALSE;
    return LoadFromMemory(data, size);
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    if (lpszResourceName == nullptr)
        return FALSE;
    // An id passed in the name's place (the integer-resource convention).
    const auto value = reinterpret_cast<std::uintptr_t>(lpszResourceName);
    // Has to be decided before the pointer is used as text: a value such as 130 is not an address
    // to read from, and goes to the overload taking an id.
    if (value < 0x10000)
        return LoadBitmap(static_cast<UINT>(value));
    CBitmapResourceSource* source = g_bitmapSource.load();
    const void* data = nullptr;
    std::size_t size = 0;
    if (source == nullptr || !source->FindBitmap(lpszResourceName, data, size))
        return FALSE;
    return LoadFromMemory(data, size);
}

// Converts the caller's bits into a surface of 32-bit pixels. Accepts one plane of 1 or 32 bits
// per pixel. Without bits the bitmap is black, and opaque in the 32-bit case.
BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    if (nWidth <= 0 || nHeight <= 0 || nPlanes != 1 || (nBitcount != 1 && nBitcount != 32))
        return FALSE;
    cairo_surface_t* surface =
        NewImage(nBitcount == 1 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, nWidth, nHeight);
    if (surface == nullptr)
        return FALSE;
    // Cairo requires a flush before its pixels are touched directly and cairo_surface_mark_dirty
    // afterwards, or it may work with outdated contents.
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const auto* src = static_cast<const unsigned char*>(lpBits);

    if (nBitcount == 1) {
        // Rows of bits, first pixel in the high bit, each row padded to 16
        // bits; 1 is white and 0 black.
        const int srcStride = (nWidth + 15) / 16 * 2;
        // A row 20 pixels wide takes (20 + 15) / 16 * 2 = 4 bytes. Pixel 10 is in byte 1 under the
        // mask 0x80 >> 2 = 0x20. With no bits given the loop is skipped and the new surface's
        // zeros remain, which is black.
        for (int y = 0; src != nullptr && y < nHeight; ++y) {
            // The stride counts bytes and may exceed the width, so the row is located on the byte
            // pointer before the cast.
            auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
            const unsigned char* bits = src + static_cast<std::ptrdiff_t>(y) * srcStride;
            for (int x = 0; x < nWidth; ++x)
                row[x] = (bits[x / 8] & (0x80 >> (x % 8))) != 0 ? 0x00FFFFFFu : 0u;
        }
    } else {
        // Words of B, G, R, A bytes, which is Cairo's ARGB32 on a
        // little-endian machine. Bits whose alpha is zero everywhere are
        // plain colours (the usual bitmap bits) and become opaque; bits with
        // alpha are taken as premultiplied, as blending expects them.
        const std::size_t count = static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight);
        // Needs a pass of its own, ending at the first alpha found: the last pixel can decide how
        // the first is read.
        bool anyAlpha = false;
        for (std::size_t i = 0; src != nullptr && i < count && !anyAlpha; ++i)
            anyAlpha = src[i * 4 + 3] != 0;
        for (int y = 0; y < nHeight; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < nWidth; ++x) {
                if (src == nullptr) {
                    row[x] = 0xFF000000u;
                    continue;
                }
                const unsigned char* p = src + (static_cast<std::size_t>(y) * nWidth + x) * 4;
                const unsigned a = anyAlpha ? p[3] : 255u;
                // In premultiplied data no channel may exceed alpha, so larger values are cut: red
                // 200 with alpha 128 becomes 128. With alpha taken as 255 nothing changes, and the
                // bytes 10 20 30 00 become 0xFF302010.
                const unsigned r = std::min<unsigned>(p[2], a);
                const unsigned g = std::min<unsigned>(p[1], a);
                const unsigned b = std::min<unsigned>(p[0], a);
                row[x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
    }
    cairo_surface_mark_dirty(surface);
    return AttachOrFail(*this, NewBitmap(surface, static_cast<WORD>(nBitcount)));
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* lpBitmap)
{
    if (lpBitmap == nullptr)
        return FALSE;
    // bmWidthBytes is not passed on, so the rows must have the padding that CreateBitmap assumes.
    return CreateBitmap(lpBitmap->bmWidth, lpBitmap->bmHeight, lpBitmap->bmPlanes,
                        lpBitmap->bmBitsPixel, lpBitmap->bmBits);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    if (nWidth < 0 || nHeight < 0)
        return FALSE;
    // A zero size gives a 1 x 1 monochrome bitmap, as on Windows, so that
    // drawing into a minimised window's buffer still works.
    if (nWidth == 0 || nHeight == 0)
        return AttachOrFail(*this, NewBitmap(NewImage(CAIRO_FORMAT_RGB24, 1, 1), 1));
    // The format has no alpha channel, though the depth is reported as 32. The result does not
    // depend on pDC.
    return AttachOrFail(*this, NewBitmap(NewImage(CAIRO_FORMAT_RGB24, nWidth, nHeight), 32));
}

BOOL CBitmap::LoadFromFile(LPCTSTR lpszPath)
{
    return AttachOrFail(*this, NewBitmap(gdi::DecodeImageFile(lpszPath), 32));
}

BOOL CBitmap::LoadFromMemory(const void* pData, std::size_t nSize)
{
    // A failed decode gives a null surface, which passes through NewBitmap as a null handle and
    // ends as FALSE here.
    return AttachOrFail(*this, NewBitmap(gdi::DecodeImage(pData, nSize), 32));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return GetObject(sizeof(BITMAP), pBitMap);
}

CSize CBitmap::GetBitmapDimension() const
{
    // The physical size a program may record with a bitmap; ours record none.
    return CSize(0, 0);
}

// ---- CRgn ----

CRgn* CRgn::FromHandle(HRGN hRgn)
{
    return WrapperOf<CRgn>(hRgn, false, ObjectKind::Region);
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return AttachOrFail(*this, ::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect)
{
    if (lpRect == nullptr)
        return FALSE;
    return CreateRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    // Radii of half the box leave no straight part between the corners, which makes the rounded
    // box an ellipse.
    return AttachOrFail(*this, NewRegion(RoundBoxRegion(x1, y1, x2, y2, std::abs(x2 - x1) / 2.0,
                                                        std::abs(y2 - y1) / 2.0)));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect)
{
    if (lpRect == nullptr)
        return FALSE;
    return CreateEllipticRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    // A count of 0 to 2 is accepted and gives an empty region, whereas a null array or an unknown
    // mode fails.
    if (lpPoints == nullptr || nCount < 0 || (nMode != ALTERNATE && nMode != WINDING))
        return FALSE;
    return AttachOrFail(*this, NewRegion(PolygonRegion(lpPoints, nCount, nMode)));
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    // x3 and y3 are the full width and height of the corner ellipse, hence the halving: 10 gives a
    // radius of 5.
    return AttachOrFail(*this,
                        NewRegion(RoundBoxRegion(x1, y1, x2, y2, std::abs(x3) / 2.0, std::abs(y3) / 2.0)));
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    // This object must already hold a region to receive the result, since the flat call replaces a
    // shape and creates no handle.
    return ::CombineRgn(static_cast<HRGN>(m_hObject),
                        pRgn1 != nullptr ? static_cast<HRGN>(pRgn1->m_hObject) : nullptr,
                        pRgn2 != nullptr ? static_cast<HRGN>(pRgn2->m_hObject) : nullptr, nCombineMode);
}

int CRgn::CopyRgn(const CRgn* pRgnSrc)
{
    return CombineRgn(pRgnSrc, nullptr, RGN_COPY);
}

BOOL CRgn::EqualRgn(const CRgn* pRgn) const
{
    RegionData* a = Data<RegionData>(m_hObject, ObjectKind::Region);
    RegionData* b = pRgn != nullptr ? Data<RegionData>(pRgn->m_hObject, ObjectKind::Region) : nullptr;
    // Compares position as well as shape. If either side has no region the answer is FALSE, even
    // when both lack one.
    return a != nullptr && b != nullptr && cairo_region_equal(a->region, b->region);
}

int CRgn::OffsetRgn(int x, int y)
{
    RegionData* data = Data<RegionData>(m_hObject, ObjectKind::Region);
    if (data == nullptr)
        return ERROR;
    cairo_region_translate(data->region, x, y);
    return RegionKind(data->region);
}

int CRgn::OffsetRgn(POINT point)
{
    return OffsetRgn(point.x, point.y);
}

int CRgn::GetRgnBox(LPRECT lpRect) const
{
    RegionData* data = Data<RegionData>(m_hObject, ObjectKind::Region);
    if (data == nullptr || lpRect == nullptr)
        return ERROR;
    cairo_rectangle_int_t box;
    cairo_region_get_extents(data->region, &box);
    *lpRect = RECT{box.x, box.y, box.x + box.width, box.y + box.height};
    // Right and bottom lie one past the last pixel, as usual for a RECT. An empty region still
    // succeeds, with NULLREGION.
    return RegionKind(data->region);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y);
}

BOOL CRgn::PtInRegion(POINT point) const
{
    return PtInRegion(point.x, point.y);
}

BOOL CRgn::RectInRegion(LPCRECT lpRect) const
{
    RegionData* data = Data<RegionData>(m_hObject, ObjectKind::Region);
    if (data == nullptr || lpRect == nullptr)
        return FALSE;
    const cairo_rectangle_int_t r{std::min(lpRect->left, lpRect->right),
                                  std::min(lpRect->top, lpRect->bottom),
                                  std::abs(lpRect->right - lpRect->left),
                                  std::abs(lpRect->bottom - lpRect->top)};
    if (r.width == 0 || r.height == 0)
        return FALSE;
    // A partial overlap is enough; the rectangle need not lie wholly inside.
    return cairo_region_contains_rectangle(data->region, &r) != CAIRO_REGION_OVERLAP_OUT;
}

BOOL CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    RegionData* data = Data<RegionData>(m_hObject, ObjectKind::Region);
    if (data == nullptr)
        return FALSE;
    // Compared with ERROR because an empty rectangle is a valid shape and gives NULLREGION.
    return ReplaceRegion(data, RectRegion(x1, y1, x2, y2)) != ERROR;
}

BOOL CRgn::SetRectRgn(LPCRECT lpRect)
{
    if (lpRect == nullptr)
        return FALSE;
    return SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// ---- Flat calls ----

HGDIOBJ GetStockObject(int nIndex)
{
    return static_cast<HGDIOBJ>(gdi::StockObject(nIndex));
}

BOOL DeleteObject(HGDIOBJ hObject)
{
    return gdi::DestroyObject(hObject);
}

int GetObject(HGDIOBJ hObject, int nCount, LPVOID lpObject)
{
    ObjectData* data = gdi::LookupObject(hObject);
    if (data == nullptr)
        return 0;
    switch (data->kind) {
    case ObjectKind::Pen: {
        const auto* pen = static_cast<const PenData*>(data);
        const LOGPEN record{pen->style, POINT{pen->width, 0}, pen->color};
        return CopyOut(&record, sizeof record, nCount, lpObject);
    }
    case ObjectKind::Brush: {
        const auto* brush = static_cast<const BrushData*>(data);
        // A pattern brush reports 0 here, since it keeps a tile of its own and not the handle of
        // the bitmap it was made from.
        const LOGBRUSH record{brush->style, brush->color,
                              brush->style == BS_HATCHED ? static_cast<ULONG_PTR>(brush->hatch) : 0};
        return CopyOut(&record, sizeof record, nCount, lpObject);
    }
    case ObjectKind::Font:
        return CopyOut(&static_cast<const FontData*>(data)->lf, sizeof(LOGFONT), nCount, lpObject);
    case ObjectKind::Bitmap: {
        const auto* bitmap = static_cast<const BitmapData*>(data);
        BITMAP record{};
        record.bmWidth = bitmap->width;
        record.bmHeight = bitmap->height;
        // Rows are counted in whole 16-bit units: 20 pixels of 1 bit give 4 bytes, 3 pixels of 32
        // bits give 12. The bmBits member stays null, so pixels cannot be reached through this
        // record.
        record.bmWidthBytes = (bitmap->width * bitmap->bitsPixel + 15) / 16 * 2;
        record.bmPlanes = 1;
        record.bmBitsPixel = bitmap->bitsPixel;
        return CopyOut(&record, sizeof record, nCount, lpObject);
    }
    case ObjectKind::Region:
        return 0;   // regions have no record
    }
    return 0;
}

DWORD GetObjectType(HGDIOBJ hObject)
{
    if (ObjectData* data = gdi::LookupObject(hObject)) {
        switch (data->kind) {
        case ObjectKind::Pen:
            return OBJ_PEN;
        case ObjectKind::Brush:
            return OBJ_BRUSH;
        case ObjectKind::Font:
            return OBJ_FONT;
        case ObjectKind::Bitmap:
            return OBJ_BITMAP;
        case ObjectKind::Region:
            return OBJ_REGION;
        }
    }
    // Device contexts are looked up separately from the objects, so they are tried once the object
    // lookup has found nothing.
    if (gdi::DeviceContext* dc = gdi::LookupDC(static_cast<HDC>(hObject)))
        return dc->kind == gdi::DCKind::Memory ? OBJ_MEMDC : OBJ_DC;
    return 0;
}

HPEN CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    const UINT style = static_cast<UINT>(nPenStyle);
    // Just the line style bits are checked; the rest of the word is stored as given.
    if ((style & PS_STYLE_MASK) > PS_INSIDEFRAME)
        return nullptr;
    auto data = std::make_unique<PenData>();
    data->style = style;
    // A negative width counts as its absolute value.
    data->width = std::abs(nWidth);
    data->color = crColor;
    return static_cast<HPEN>(gdi::RegisterObject(std::move(data)));
}

HBRUSH CreateSolidBrush(COLORREF crColor)
{
    return NewBrush(BS_SOLID, crColor, 0);
}

HFONT CreateFontIndirect(const LOGFONT* lpLogFont)
{
    if (lpLogFont == nullptr)
        return nullptr;
    auto data = std::make_unique<FontData>();
    data->lf = *lpLogFont;
    // The caller's record may fill the name field to its last byte; this makes sure that the
    // stored name ends.
    data->lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    return static_cast<HFONT>(gdi::RegisterObject(std::move(data)));
}

HRGN CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return NewRegion(RectRegion(x1, y1, x2, y2));
}

int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int nCombineMode)
{
    RegionData* dst = Data<RegionData>(hrgnDst, ObjectKind::Region);
    RegionData* src1 = Data<RegionData>(hrgnSrc1, ObjectKind::Region);
    RegionData* src2 = Data<RegionData>(hrgnSrc2, ObjectKind::Region);
    // The checks come before anything is built, so a failed call leaves the destination as it was.
    // The second source matters for the modes other than RGN_COPY.
    if (dst == nullptr || src1 == nullptr || nCombineMode < RGN_AND || nCombineMode > RGN_COPY)
        return ERROR;
    if (nCombineMode != RGN_COPY && src2 == nullptr)
        return ERROR;
    // Built apart, since the destination may be one of the sources.
    cairo_region_t* result = cairo_region_copy(src1->region);
    // The result starts as the first source, so RGN_DIFF means the first minus the second and the
    // order of the sources matters there. RGN_COPY needs no further step.
    switch (nCombineMode) {
    case RGN_AND:
        cairo_region_intersect(result, src2->region);
        break;
    case RGN_OR:
        cairo_region_union(result, src2->region);
        break;
    case RGN_XOR:
        cairo_region_xor(result, src2->region);
        break;
    case RGN_DIFF:
        cairo_region_subtract(result, src2->region);
        break;
    default:
        break;
    }
    return ReplaceRegion(dst, result);
}

BOOL PtInRegion(HRGN hrgn, int x, int y)
{
    RegionData* data = Data<RegionData>(hrgn, ObjectKind::Region);
    return data != nullptr && cairo_region_contains_point(data->region, x, y);
}

// ---- System colours ----

COLORREF GetSysColor(int nIndex)
{
    switch (nIndex) {
    case COLOR_SCROLLBAR:
    case COLOR_MENU:
    case COLOR_BTNFACE:
    case COLOR_3DLIGHT:
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER:
    case COLOR_INACTIVECAPTIONTEXT:
    case COLOR_MENUBAR:
        return RGB(212, 208, 200);
    case COLOR_DESKTOP:
        return RGB(58, 110, 165);
    case COLOR_ACTIVECAPTION:
    case COLOR_HIGHLIGHT:
    case COLOR_MENUHILIGHT:
        return RGB(10, 36, 106);
    case COLOR_INACTIVECAPTION:
    case COLOR_APPWORKSPACE:
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT:
        return RGB(128, 128, 128);
    case COLOR_WINDOW:
    case COLOR_CAPTIONTEXT:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_BTNHIGHLIGHT:
        return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME:
    case COLOR_MENUTEXT:
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
    case COLOR_INFOTEXT:
        return RGB(0, 0, 0);
    case COLOR_3DDKSHADOW:
        return RGB(64, 64, 64);
    case COLOR_INFOBK:
        return RGB(255, 255, 225);
    case COLOR_HOTLIGHT:
        return RGB(0, 0, 128);
    case COLOR_GRADIENTACTIVECAPTION:
        return RGB(166, 202, 240);
    case COLOR_GRADIENTINACTIVECAPTION:
        return RGB(192, 192, 192);
    default:
        return 0;
    }
}

HBRUSH GetSysColorBrush(int nIndex)
{
    constexpr int kCount = COLOR_MENUBAR + 1;
    static std::mutex mutex;
    static std::array<HBRUSH, kCount> brushes{};
    if (nIndex < 0 || nIndex >= kCount || nIndex == 25)
        return nullptr;
    // Keeps two threads asking for the same colour from registering a brush each.
    std::lock_guard<std::mutex> lock(mutex);
    HBRUSH& brush = brushes[static_cast<std::size_t>(nIndex)];
    // Made on first use and then kept, so repeated calls for an index return the same handle.
    if (brush == nullptr) {
        auto data = std::make_unique<BrushData>();
        data->style = BS_SOLID;
        data->color = GetSysColor(nIndex);
        data->stock = true;   // shared by everyone, never deleted
        brush = static_cast<HBRUSH>(gdi::RegisterObject(std::move(data)));
    }
    return brush;
}

void SetBitmapResourceSource(CBitmapResourceSource* pSource)
{
    // The source is stored as a bare pointer and not owned: it must outlive any bitmap load that
    // may use it. Passing null makes resource loads fail from then on.
    g_bitmapSource.store(pSource);
}

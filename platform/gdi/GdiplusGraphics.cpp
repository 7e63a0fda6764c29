/*
 * Draws in the GDI+ manner through cairo, onto a device context, a window's context or a picture.
 * Construction records the target, and a set-up failure is kept there for later calls to return. A
 * drawing call checks target, tool and busy state, has nothing to do under an empty clip, and
 * otherwise opens a Frame, which puts clip, operator and world matrix on a cairo context and
 * finishes the work in its destructor. Points run from world through enclosing containers and page
 * to device pixels, while clips are held in device pixels. Some opaque fills and unscaled pictures
 * are first tried as plain pixel operations.
 */
#include "platform/gdi/GdiplusGraphics.h"

#include "platform/gdi/GdiDeviceContext.h"
#include "platform/gdi/GdiplusBrush.h"
#include "platform/gdi/GdiplusImage.h"
#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusPath.h"
#include "platform/gdi/GdiplusPen.h"
#include "platform/gdi/GdiplusRegion.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Gdiplus {

// ---- Start-up -------------------------------------------------------------

namespace {
// Atomic, so two threads starting up at once get different tokens. Counting starts at 1, which
// leaves 0 free to mean no token.
std::atomic<ULONG_PTR> g_nextToken{1};
// Borrowed from whoever calls SetWindowDCSource; nothing here deletes it. While it is null, a
// Graphics made from a window fails with WrongState.
WindowDCSource* g_windowSource = nullptr;

// GDI+ answers an infinite clip with this rectangle.
const RectF kInfiniteRect(-4194304.0f, -4194304.0f, 8388608.0f, 8388608.0f);

cairo_matrix_t ToCairoMatrix(const Matrix& m) { return detail::ToCairo(m); }

// Both libraries hold the same six numbers, and the order matters: m11, m12, m21, m22 are cairo's
// xx, yx, xy, yy. Swapping yx and xy would turn every rotation the other way. Precision drops from
// double to REAL here, so matrix chains are multiplied in cairo's type first and converted last.
Matrix FromCairo(const cairo_matrix_t& m)
{
    return Matrix(static_cast<REAL>(m.xx), static_cast<REAL>(m.yx), static_cast<REAL>(m.xy), static_cast<REAL>(m.yy),
                  static_cast<REAL>(m.x0), static_cast<REAL>(m.y0));
}

// a first, then b (cairo's multiply already reads that way).
cairo_matrix_t Then(const cairo_matrix_t& a, const cairo_matrix_t& b)
{
    // The order is easy to get wrong. With a doubling and b moving right by 10, x = 3 becomes 3 *
    // 2 + 10 = 16; the other way round it would be (3 + 10) * 2 = 26.
    cairo_matrix_t r;
    cairo_matrix_multiply(&r, &a, &b);
    return r;
}

RectF ToRectF(const Rect& r) { return RectF(r); }

// Rounds outward, so the result always covers the whole input. X = 1.2 with width 2.5 ends at 3.7:
// floor gives 1, ceil gives 4, and the width is 3. Floor rather than a cast keeps this true left
// of zero, where -0.5 must become -1 and not 0.
Rect ToRect(const RectF& r)
{
    const INT x = static_cast<INT>(std::floor(r.X));
    const INT y = static_cast<INT>(std::floor(r.Y));
    const INT right = static_cast<INT>(std::ceil(r.GetRight()));
    const INT bottom = static_cast<INT>(std::ceil(r.GetBottom()));
    return Rect(x, y, right - x, bottom - y);
}

// A null array or a count of zero or less gives an empty vector. The Point overloads of the draw
// and fill calls turn that into a null pointer, so that the PointF version does the refusing.
std::vector<PointF> ToPointsF(const Point* pts, INT count)
{
    std::vector<PointF> out;
    if (pts == nullptr || count <= 0)
        return out;
    out.reserve(static_cast<size_t>(count));
    for (INT i = 0; i < count; ++i)
        out.emplace_back(static_cast<REAL>(pts[i].X), static_cast<REAL>(pts[i].Y));
    return out;
}

// The rectangles in REAL; none for no array, which the caller refuses.
std::vector<RectF> ToRectsF(const Rect* rects, INT count)
{
    // Given an array and a positive count the result is never empty, which lets the callers use
    // empty() as their test for bad arguments.
    if (rects == nullptr || count <= 0)
        return {};
    return std::vector<RectF>(rects, rects + count);
}

// Pixels per unit at a resolution; Display follows the target kind.
double UnitToPixels(Unit unit, double dpi, bool printer)
{
    // At 96 dpi a point is 96 / 72 = 1.33 pixels, a millimetre 3.78 and a document unit 0.32.
    // Display is one pixel on a screen or picture, but a hundredth of an inch on a printer, so 6
    // pixels at 600 dpi.
    switch (unit) {
    case UnitWorld:
    case UnitPixel:
        return 1.0;
    case UnitDisplay:
        return printer ? dpi / 100.0 : 1.0;
    case UnitPoint:
        return dpi / 72.0;
    case UnitInch:
        return dpi;
    case UnitDocument:
        return dpi / 300.0;
    case UnitMillimeter:
        return dpi / 25.4;
    }
    return 1.0;
}

// Relies on the units being numbered in a row from UnitWorld to UnitMillimeter. World passes here,
// as a source unit may be World; SetPageUnit refuses it separately.
bool ValidUnit(Unit unit) { return unit >= UnitWorld && unit <= UnitMillimeter; }

// Default, None and HighSpeed come out as not smoothed. The pixel fast path for rectangles also
// depends on this answer, since it can only reproduce hard edges.
bool Antialiased(SmoothingMode mode)
{
    return mode == SmoothingModeAntiAlias || mode == SmoothingModeAntiAlias8x8 || mode == SmoothingModeHighQuality;
}

// AntiAlias and HighQuality are both an 8 x 4 box filter (32 levels); cairo's
// coarse sampling comes nearest and costs a quarter of its full one. Only
// 8 x 8 asks for more.
cairo_antialias_t CairoAntialias(SmoothingMode mode)
{
    if (!Antialiased(mode))
        return CAIRO_ANTIALIAS_NONE;
    return mode == SmoothingModeAntiAlias8x8 ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_FAST;
}

// GDI+ pixel centres lie on integers unless the offset is Half.
bool ShiftsHalfPixel(PixelOffsetMode mode)
{
    // Cairo puts the centre of pixel 0 at 0.5, while GDI+ by default puts it at 0. Where this is
    // true, half a pixel is added after the world matrix, so that device point (10, 20) lands on
    // cairo's (10.5, 20.5), the middle of that pixel.
    return mode != PixelOffsetModeHalf && mode != PixelOffsetModeHighQuality;
}

}  // namespace

// Nothing is initialised: the call checks its arguments, clears the optional output and hands out
// a fresh token. The token is written only on success, so a refused version leaves the caller's
// variable as it was.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output)
{
    if (token == nullptr || input == nullptr)
        return InvalidParameter;
    if (input->GdiplusVersion != 1 && input->GdiplusVersion != 2)
        return UnsupportedGdiplusVersion;
    if (output != nullptr)
        *output = GdiplusStartupOutput{};
    *token = g_nextToken++;
    return Ok;
}

void GdiplusShutdown(ULONG_PTR token)
{
    (void)token;   // nothing to stop: fonts and surfaces live with their objects
}

// Returns the earlier source so that a caller can put it back afterwards. Passing null takes
// window drawing away again.
WindowDCSource* SetWindowDCSource(WindowDCSource* source)
{
    WindowDCSource* previous = g_windowSource;
    g_windowSource = source;
    return previous;
}

// ---- State ------------------------------------------------------------------

struct Graphics::State {
    Matrix world;                  // this level's world transform
    cairo_matrix_t base;           // world transform of the enclosing containers
    Region clip;                   // device pixels; infinite = none
    Region baseClip;               // clip of the enclosing containers
    // With Display and a scale of 1, a new Graphics on a screen or picture starts with one page
    // unit to the pixel. On a printer the same default gives hundredths of an inch.
    Unit pageUnit = UnitDisplay;
    REAL pageScale = 1.0f;
    SmoothingMode smoothing = SmoothingModeNone;
    InterpolationMode interpolation = InterpolationModeBilinear;
    PixelOffsetMode pixelOffset = PixelOffsetModeDefault;
    TextRenderingHint textHint = TextRenderingHintSystemDefault;
    CompositingMode compositing = CompositingModeSourceOver;
    CompositingQuality compositingQuality = CompositingQualityDefault;
    UINT textContrast = 4;
    UINT id = 0;                   // in the saved stack
    bool container = false;

    // cairo_matrix_t is a plain C struct without a default value, so base has to be set to
    // identity here; otherwise the first drawing outside any container would use indeterminate
    // numbers.
    State() { cairo_matrix_init_identity(&base); }

    // This level's transform applies first and the enclosing containers' after it. A container
    // begun under a scale of 2 with its own move of 5 therefore shifts drawing by 10 device pixels
    // at one pixel per unit.
    cairo_matrix_t EffectiveWorld() const { return Then(ToCairoMatrix(world), base); }
    // A clip that lets nothing through: the drawing calls have nothing to do.
    bool ClipsAll() const { return detail::IsEmptyNode(clip) || detail::IsEmptyNode(baseClip); }
    // The clip that applies, or null for none.
    std::unique_ptr<Region> EffectiveClip() const
    {
        // A region copy and an intersection are made only when needed: no clip at all gives null,
        // one finite clip is copied alone, and only two finite ones are intersected. The result is
        // a copy in device pixels, so the caller may change it without touching the state.
        const bool clipInf = clip.IsInfinite() != FALSE;
        const bool baseInf = baseClip.IsInfinite() != FALSE;
        if (clipInf && baseInf)
            return nullptr;
        auto r = std::make_unique<Region>(clipInf ? baseClip : clip);
        if (!clipInf && !baseInf)
            r->Intersect(&baseClip);
        return r;
    }
};

enum class TargetKind { None, Hdc, Window, Image };

// What the Graphics draws on, fixed by the constructors apart from imageDC and hdcOut, which
// GetHDC and ReleaseHDC change. The image and the handles are borrowed and are used again on later
// calls, so they must outlive the Graphics.
struct Graphics::Target {
    TargetKind kind = TargetKind::None;
    Status failure = Ok;           // set when construction failed
    HDC hdc = nullptr;             // Hdc and Window
    HWND hwnd = nullptr;
    Image* image = nullptr;
    HDC imageDC = nullptr;         // handed out by GetHDC on an image
    bool hdcOut = false;           // GetHDC without ReleaseHDC yet
    double originX = 0;            // the DC's logical origin in device pixels
    double originY = 0;
    REAL dpiX = 96;
    REAL dpiY = 96;
    bool printer = false;
};

// One drawing call: the target's cairo_t with the device base matrix, the
// clip, antialias and operator; then the world matrix for the primitive.
struct Graphics::Frame {
    // deferPathClip: a clip through a path may be left to the call
    // (pendingClip), which can lay it as one mask (a picture on whole pixels).
    explicit Frame(const Graphics& g, bool deferPathClip = false) : graphics(g)
    {
        // The context is looked up anew for each drawing call rather than kept as a pointer, so a
        // handle that no longer names a context ends in InvalidParameter. A Frame with a status
        // other than Ok has no cr, and its owner must return before drawing.
        const Target& t = *g.m_target;
        switch (t.kind) {
        case TargetKind::Hdc:
        case TargetKind::Window:
            dc = gdi::LookupDC(t.hdc);
            if (dc == nullptr) {
                status = InvalidParameter;
                return;
            }
            // Opens the drawing on the context; the destructor closes it with EndDraw. When no
            // cairo context comes back, cr stays null and the destructor returns early, so a
            // failed begin is not paired with an end.
            cr = dc->BeginDraw();
            if (cr == nullptr) {
                dc = nullptr;
                status = WrongState;
                return;
            }
            break;
        case TargetKind::Image: {
            cairo_surface_t* surface = detail::ImageSurface(*t.image);
            if (surface == nullptr) {
                status = InvalidParameter;
                return;
            }
            // Pictures get a cairo context of their own for the one call. The owned flag makes the
            // destructor destroy it, whereas a device context's cairo_t belongs to the context and
            // is only handed back.
            cr = cairo_create(surface);
            owned = true;
            break;
        }
        case TargetKind::None:
            status = WrongState;
            return;
        }
        const State& s = *g.m_state;
        // Must be read before anything alters the matrix: clips and masks are laid in device
        // pixels under it, and SetWorld starts from it again.
        cairo_get_matrix(cr, &deviceBase);   // surface units per device pixel
        antialias = Antialiased(s.smoothing);
        cairo_set_antialias(cr, CairoAntialias(s.smoothing));
        cairo_set_operator(cr, s.compositing == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
        // A device context's cairo_t may be reused from call to call, and a path left on it would
        // be drawn along with the next figure.
        cairo_new_path(cr);

        clip = s.EffectiveClip();
        // A clip may be left to the call only on a picture whose surface units are device pixels.
        // Any scale or shift in the base matrix, as a device context may carry, brings the
        // ordinary clip below.
        const bool deviceUser = owned && deviceBase.xx == 1 && deviceBase.yx == 0 && deviceBase.xy == 0 &&
                                deviceBase.yy == 1 && deviceBase.x0 == 0 && deviceBase.y0 == 0;
        if (clip != nullptr && deferPathClip && deviceUser && s.compositing == CompositingModeSourceOver &&
            detail::ClipsThroughPath(*clip)) {
            // From here the clip is not applied by cairo at all. A caller that asks for deferral
            // must pass pendingClip on to the code that draws, as DrawImageImpl does, or its
            // output would spill past the clip.
            pendingClip = clip.get();
        } else if (clip != nullptr && !detail::ClipToRegion(cr, *clip)) {
            // The region could not be laid as a cairo clip, so the drawing goes into a group and
            // reaches the target through a mask when the Frame ends.
            UseMask(g);
        }

        // Last on purpose: the clip above is in device pixels and needs the base matrix, while the
        // figure that follows is in world units. Setting the world first would transform the clip
        // a second time.
        SetWorld();
    }

    // The clip as a mask over the pixels that can hold it: the group and
    // the mask need not cover the whole target.
    void UseMask(const Graphics& g)
    {
        int w = 0;
        int h = 0;
        g.DeviceBounds(&w, &h);
        // Narrows the mask to the pixels the clip can touch. A clip from (100, 50) of size 20 by
        // 10 on a large target needs a 20 by 10 mask, with maskX = 100 and maskY = 50 to say where
        // it lies.
        const detail::PixelRect area = detail::WithinPixelBox(*clip, detail::PixelRect{0, 0, w, h});
        maskX = area.x;
        maskY = area.y;
        cairo_matrix_t toMask;
        // Moves the region so that the area's corner falls on the mask's own pixel (0, 0). The
        // destructor makes up for it by laying the mask at maskX, maskY.
        cairo_matrix_init_translate(&toMask, -area.x, -area.y);
        mask = detail::RegionMask(*clip, toMask, area.width, area.height, antialias);
        // The group keeps the target's size and the drawing its extent:
        // pixman steps a scaled picture along each row from where the
        // composite starts, so a bounded one would sample it a rounding apart.
        cairo_push_group(cr);
        cairo_set_operator(cr, g.m_state->compositing == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE
                                                                                    : CAIRO_OPERATOR_OVER);
    }

    // world -> surface on cr, with the pixel offset.
    void SetWorld()
    {
        const State& s = *graphics.m_state;
        // Starts over from the base matrix. Cairo applies the transform added last to a point
        // first, so the lines below read backwards: a point goes through world and page, then the
        // half pixel, then the base. Half a pixel thus stays half a device pixel at any world
        // scale.
        cairo_set_matrix(cr, &deviceBase);
        if (ShiftsHalfPixel(s.pixelOffset))
            cairo_translate(cr, 0.5, 0.5);
        const cairo_matrix_t toDevice = graphics.WorldToDevice();
        cairo_transform(cr, &toDevice);
    }

    ~Frame()
    {
        if (cr == nullptr)
            return;
        // Leaves no path behind on a device context's cairo_t, which lives on after this call.
        cairo_new_path(cr);
        if (mask != nullptr) {
            cairo_pop_group_to_source(cr);
            // maskX and maskY are device pixels, so the mask is laid under the base matrix; the
            // world matrix would scale or turn it.
            cairo_set_matrix(cr, &deviceBase);
            // The group already holds the result: compose it over the target.
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_mask_surface(cr, mask, maskX, maskY);
            cairo_surface_destroy(mask);
        }
        if (owned) {
            // The surface is fetched before the context goes. The image keeps the surface alive by
            // itself, so it can still be flushed after cairo_destroy, which makes the pixels
            // readable for code that reaches them directly.
            cairo_surface_t* surface = cairo_get_target(cr);
            cairo_destroy(cr);
            cairo_surface_flush(surface);
        } else if (dc != nullptr) {
            dc->EndDraw();
        }
    }

    // A copy would end the same drawing and free the same mask a second time.
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    const Graphics& graphics;
    gdi::DeviceContext* dc = nullptr;
    cairo_t* cr = nullptr;
    bool owned = false;
    bool antialias = false;
    cairo_matrix_t deviceBase{};
    // Has to live as long as the Frame, since pendingClip points into it.
    std::unique_ptr<Region> clip;
    cairo_surface_t* mask = nullptr;
    int maskX = 0;   // where the mask lies, in device pixels
    int maskY = 0;
    const Region* pendingClip = nullptr;   // in clip, left to the call
    Status status = Ok;
};

// ---- Construction -------------------------------------------------------

Graphics::Graphics(HDC hdc) : m_target(std::make_unique<Target>()), m_state(std::make_unique<State>())
{
    // The kind is set only after success. After a failure it stays None and the kept failure
    // status is what later calls return.
    InitHdc(hdc);
    if (m_target->failure == Ok)
        m_target->kind = TargetKind::Hdc;
}

Graphics::Graphics(HDC hdc, HANDLE hdevice) : Graphics(hdc)
{
    (void)hdevice;   // the context already says which device it is
}

Graphics::Graphics(HWND hwnd, BOOL icm) : m_target(std::make_unique<Target>()), m_state(std::make_unique<State>())
{
    (void)icm;
    if (g_windowSource == nullptr || hwnd == nullptr) {
        m_target->failure = WrongState;
        lastStatus = WrongState;
        return;
    }
    // The window's context is borrowed from the source and must be given back: by the destructor
    // once the kind is Window, or below if it cannot be used.
    HDC hdc = g_windowSource->GetWindowDC(hwnd);
    if (hdc == nullptr) {
        m_target->failure = WrongState;
        lastStatus = WrongState;
        return;
    }
    m_target->hwnd = hwnd;
    InitHdc(hdc);
    if (m_target->failure == Ok) {
        m_target->kind = TargetKind::Window;
    } else {
        // The kind is still None here, so the destructor would not return this context; it goes
        // back now, and the handle is cleared so that nothing uses it later.
        g_windowSource->ReleaseWindowDC(hwnd, hdc);
        m_target->hdc = nullptr;
    }
}

Graphics::Graphics(Image* image) : m_target(std::make_unique<Target>()), m_state(std::make_unique<State>())
{
    if (image == nullptr || detail::ImageSurface(*image) == nullptr) {
        m_target->failure = InvalidParameter;
        lastStatus = InvalidParameter;
        return;
    }
    m_target->kind = TargetKind::Image;
    // Only the pointer is kept. Drawing, flushing and the destructor's release of an open DC all
    // go through it, so the image must stay alive until the Graphics is gone.
    m_target->image = image;
    const REAL dx = image->GetHorizontalResolution();
    const REAL dy = image->GetVerticalResolution();
    // An image without a positive resolution counts as 96 dpi, which keeps the physical units
    // usable instead of collapsing them to zero.
    m_target->dpiX = dx > 0 ? dx : 96.0f;
    m_target->dpiY = dy > 0 ? dy : 96.0f;
}

void Graphics::InitHdc(HDC hdc)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (dc == nullptr) {
        m_target->failure = InvalidParameter;
        lastStatus = InvalidParameter;
        return;
    }
    m_target->hdc = hdc;
    double x = 0;
    double y = 0;
    // Finds where logical (0, 0) falls in device pixels. This origin is read once, so moving the
    // context's origin later does not move an existing Graphics. The scale of the mapping mode is
    // not taken over: the page unit decides that.
    dc->LPtoDP(x, y);
    m_target->originX = x;
    m_target->originY = y;
    m_target->dpiX = static_cast<REAL>(dc->dpiX);
    m_target->dpiY = static_cast<REAL>(dc->dpiY);
    // Either sign is enough. The flag matters to the Display unit, which is a hundredth of an inch
    // on a printer and a pixel elsewhere.
    m_target->printer = dc->kind == gdi::DCKind::Printer || dc->technology == DT_RASPRINTER;
}

// An open DC on a picture is closed first, because its release still needs the target. A window's
// context then goes back to the source set at this moment; a context passed in by the caller is
// left alone.
Graphics::~Graphics()
{
    if (m_target == nullptr)
        return;
    if (m_target->imageDC != nullptr)
        ReleaseHDC(m_target->imageDC);
    if (m_target->kind == TargetKind::Window && g_windowSource != nullptr)
        g_windowSource->ReleaseWindowDC(m_target->hwnd, m_target->hdc);
}

// The From functions return a new object that the caller must delete. They return one even when
// set-up failed, so GetLastStatus is the way to find out.
Graphics* Graphics::FromHDC(HDC hdc) { return new Graphics(hdc); }
Graphics* Graphics::FromHDC(HDC hdc, HANDLE hdevice) { return new Graphics(hdc, hdevice); }
Graphics* Graphics::FromHWND(HWND hwnd, BOOL icm) { return new Graphics(hwnd, icm); }
Graphics* Graphics::FromImage(Image* image) { return new Graphics(image); }

Status Graphics::SetStatus(Status status) const
{
    // Success does not wipe an earlier error: after a failed call and a good one, GetLastStatus
    // still reports the failure.
    if (status != Ok)
        lastStatus = status;
    return status;
}

Status Graphics::GetLastStatus() const
{
    // Reading clears: a second call straight after the first gives Ok.
    const Status s = lastStatus;
    lastStatus = Ok;
    return s;
}

// Returns from the enclosing method, so it fits only methods that return Status; GetHDC, which
// returns a handle, spells the same check out. The do and while wrapper makes it one statement
// that takes a semicolon.
#define GP_CHECK_TARGET()                               \
    do {                                                \
        if (m_target->failure != Ok)                    \
            return SetStatus(m_target->failure);        \
    } while (false)

HDC Graphics::GetHDC()
{
    if (m_target->failure != Ok) {
        SetStatus(m_target->failure);
        return nullptr;
    }
    // One DC at a time. Until ReleaseHDC, this call and the drawing calls answer ObjectBusy, so
    // the two ways of drawing cannot interleave on one surface.
    if (m_target->hdcOut) {
        SetStatus(ObjectBusy);
        return nullptr;
    }
    if (m_target->kind == TargetKind::Image) {
        cairo_surface_t* surface = detail::ImageSurface(*m_target->image);
        // Cairo may still hold unfinished work for the surface, which has to be in the pixels
        // before another context starts on them. The DC made below works on this same surface, not
        // on a copy.
        cairo_surface_flush(surface);
        m_target->imageDC = gdi::CreateSurfaceDC(surface, static_cast<int>(std::lround(m_target->dpiX)),
                                                 static_cast<int>(std::lround(m_target->dpiY)));
        m_target->hdcOut = true;
        return m_target->imageDC;
    }
    m_target->hdcOut = true;
    return m_target->hdc;
}

void Graphics::ReleaseHDC(HDC hdc)
{
    if (!m_target->hdcOut)
        return;
    if (m_target->kind == TargetKind::Image) {
        // A handle other than the one given out is ignored, and the Graphics stays busy until the
        // right one comes back.
        if (hdc != m_target->imageDC)
            return;
        gdi::DestroyDC(m_target->imageDC);
        m_target->imageDC = nullptr;
        // The pixels may have changed without this side's cairo calls, so cairo is told to drop
        // what it remembers about them. Without this, later drawing could work from stale
        // contents.
        cairo_surface_mark_dirty(detail::ImageSurface(*m_target->image));
    } else if (hdc != m_target->hdc) {
        return;
    }
    m_target->hdcOut = false;
}

void Graphics::Flush(FlushIntention intention)
{
    (void)intention;   // every call draws at once
    if (m_target->kind == TargetKind::Image)
        cairo_surface_flush(detail::ImageSurface(*m_target->image));
}

// ---- Coordinate systems ------------------------------------------------

void Graphics::PageScale(double* sx, double* sy) const
{
    // Page units to device pixels along each axis, separately because the two resolutions may
    // differ. With UnitInch at 96 dpi and a page scale of 0.5, one unit is 48 pixels.
    const State& s = *m_state;
    *sx = UnitToPixels(s.pageUnit, m_target->dpiX, m_target->printer);
    *sy = UnitToPixels(s.pageUnit, m_target->dpiY, m_target->printer);
    if (s.pageUnit != UnitWorld) {
        *sx *= s.pageScale;
        *sy *= s.pageScale;
    }
}

cairo_matrix_t Graphics::PageToDevice() const
{
    double sx = 1;
    double sy = 1;
    PageScale(&sx, &sy);
    cairo_matrix_t m;
    // The origin is added unscaled, as it is already in device pixels. There is no turn or shear
    // at this step, so those can only come from the world transform.
    cairo_matrix_init(&m, sx, 0, 0, sy, m_target->originX, m_target->originY);
    return m;
}

// World first, page last. The half-pixel offset is left out here; the callers that lay pixels add
// it themselves, while clips and measuring go without.
cairo_matrix_t Graphics::WorldToDevice() const { return Then(m_state->EffectiveWorld(), PageToDevice()); }

// The target's size in device pixels, set to 0 by 0 before anything can fail. False means that
// there is no surface or context to ask.
bool Graphics::DeviceBounds(int* width, int* height) const
{
    *width = 0;
    *height = 0;
    if (m_target->kind == TargetKind::Image) {
        cairo_surface_t* s = detail::ImageSurface(*m_target->image);
        if (s == nullptr)
            return false;
        *width = cairo_image_surface_get_width(s);
        *height = cairo_image_surface_get_height(s);
        return true;
    }
    gdi::DeviceContext* dc = gdi::LookupDC(m_target->hdc);
    if (dc == nullptr)
        return false;
    // An image surface may hold several pixels to a device pixel: 1600 across at a device scale of
    // 2 counts as 800. Other surfaces have no pixel size to read, so the context's stated
    // resolution is used.
    if (dc->surface != nullptr && cairo_surface_get_type(dc->surface) == CAIRO_SURFACE_TYPE_IMAGE) {
        *width = static_cast<int>(std::lround(cairo_image_surface_get_width(dc->surface) / dc->deviceScale));
        *height = static_cast<int>(std::lround(cairo_image_surface_get_height(dc->surface) / dc->deviceScale));
    } else {
        *width = dc->horzRes;
        *height = dc->vertRes;
    }
    return true;
}

detail::TextTarget Graphics::GetTextTarget() const
{
    detail::TextTarget t;
    t.dpiX = m_target->dpiX;
    t.dpiY = m_target->dpiY;
    double sx = 1;
    double sy = 1;
    PageScale(&sx, &sy);
    t.pageScaleX = static_cast<REAL>(sx);
    t.pageScaleY = static_cast<REAL>(sy);
    const TextRenderingHint h = m_state->textHint;
    // Only the two single-bit hints turn smoothing off; the system default counts as smoothed
    // text.
    t.antialias = h != TextRenderingHintSingleBitPerPixel && h != TextRenderingHintSingleBitPerPixelGridFit;
    return t;
}

REAL Graphics::GetDpiX() const { return m_target->dpiX; }
REAL Graphics::GetDpiY() const { return m_target->dpiY; }

// ---- Save, restore, containers -------------------------------------------

GraphicsState Graphics::Save()
{
    // One counter serves all Graphics objects, so an id from another object matches nothing here
    // and Restore ignores it. The live state goes on unchanged, as only a copy goes onto the
    // stack.
    static std::atomic<UINT> nextId{1};
    auto saved = std::make_unique<State>(*m_state);
    saved->id = nextId++;
    saved->container = false;
    const GraphicsState id = saved->id;
    m_saved.push_back(std::move(saved));
    return id;
}

Status Graphics::Restore(GraphicsState state)
{
    // Searches from the newest save down. With 5, 6 and 7 saved, Restore(6) brings back 6 and
    // drops both 6 and 7, so a later Restore(7) does nothing. Moving the entry out leaves a null
    // at i, which the resize removes at once.
    for (size_t i = m_saved.size(); i-- > 0;) {
        if (m_saved[i]->id == state) {
            m_state = std::move(m_saved[i]);
            m_saved.resize(i);
            return Ok;
        }
    }
    return Ok;   // GDI+ ignores an unknown state
}

GraphicsContainer Graphics::BeginContainer()
{
    // The save must come first, since everything below changes the live state and EndContainer
    // returns to this copy.
    const GraphicsContainer id = Save();
    m_saved.back()->container = true;
    // Both values are taken before the state is altered: they fold this level into the enclosing
    // ones. Resetting the world first would lose the outer transform.
    const cairo_matrix_t base = m_state->EffectiveWorld();
    std::unique_ptr<Region> clip = m_state->EffectiveClip();
    m_state->base = base;
    m_state->world.Reset();
    // An infinite region stands for no clip. Since the inner clip starts infinite and baseClip is
    // left alone by the clip calls, code inside the container can narrow the outer clip but never
    // draw past it.
    m_state->baseClip = clip != nullptr ? *clip : Region();
    m_state->clip.MakeInfinite();
    return id;
}

// The same search as Restore, so saves and containers opened inside and left open go away with
// this one.
Status Graphics::EndContainer(GraphicsContainer state) { return Restore(state); }

// ---- Settings ---------------------------------------------------------------

Status Graphics::SetSmoothingMode(SmoothingMode mode)
{
    GP_CHECK_TARGET();
    // The range test relies on the modes being numbered in order; it also turns away the Invalid
    // value, which lies below Default. The other mode setters check in the same way and leave the
    // old setting in place on refusal.
    if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias8x8)
        return SetStatus(InvalidParameter);
    m_state->smoothing = mode;
    return Ok;
}
SmoothingMode Graphics::GetSmoothingMode() const { return m_state->smoothing; }

Status Graphics::SetInterpolationMode(InterpolationMode mode)
{
    GP_CHECK_TARGET();
    if (mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic)
        return SetStatus(InvalidParameter);
    m_state->interpolation = mode;
    return Ok;
}
InterpolationMode Graphics::GetInterpolationMode() const { return m_state->interpolation; }

Status Graphics::SetPixelOffsetMode(PixelOffsetMode mode)
{
    GP_CHECK_TARGET();
    if (mode < PixelOffsetModeDefault || mode > PixelOffsetModeHalf)
        return SetStatus(InvalidParameter);
    m_state->pixelOffset = mode;
    return Ok;
}
PixelOffsetMode Graphics::GetPixelOffsetMode() const { return m_state->pixelOffset; }

Status Graphics::SetTextRenderingHint(TextRenderingHint hint)
{
    GP_CHECK_TARGET();
    if (hint < TextRenderingHintSystemDefault || hint > TextRenderingHintClearTypeGridFit)
        return SetStatus(InvalidParameter);
    m_state->textHint = hint;
    return Ok;
}
TextRenderingHint Graphics::GetTextRenderingHint() const { return m_state->textHint; }

Status Graphics::SetCompositingMode(CompositingMode mode)
{
    GP_CHECK_TARGET();
    if (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy)
        return SetStatus(InvalidParameter);
    m_state->compositing = mode;
    return Ok;
}
CompositingMode Graphics::GetCompositingMode() const { return m_state->compositing; }

Status Graphics::SetCompositingQuality(CompositingQuality quality)
{
    GP_CHECK_TARGET();
    if (quality < CompositingQualityDefault || quality > CompositingQualityAssumeLinear)
        return SetStatus(InvalidParameter);
    m_state->compositingQuality = quality;   // Cairo composes one way only
    return Ok;
}
CompositingQuality Graphics::GetCompositingQuality() const { return m_state->compositingQuality; }

Status Graphics::SetTextContrast(UINT contrast)
{
    GP_CHECK_TARGET();
    // The value is kept for GetTextContrast; the text target handed to the text code carries no
    // contrast.
    if (contrast > 12)
        return SetStatus(InvalidParameter);
    m_state->textContrast = contrast;
    return Ok;
}
UINT Graphics::GetTextContrast() const { return m_state->textContrast; }

Status Graphics::SetPageUnit(Unit unit)
{
    GP_CHECK_TARGET();
    // GDI+ refuses World as a page unit.
    if (!ValidUnit(unit) || unit == UnitWorld)
        return SetStatus(InvalidParameter);
    m_state->pageUnit = unit;
    return Ok;
}
Unit Graphics::GetPageUnit() const { return m_state->pageUnit; }

Status Graphics::SetPageScale(REAL scale)
{
    GP_CHECK_TARGET();
    // Written as a negation so that NaN fails too, since a comparison with NaN is false. A zero
    // scale would make the page matrix impossible to invert, and clip queries and point conversion
    // need the inverse.
    if (!(scale > 0) || !std::isfinite(scale))
        return SetStatus(InvalidParameter);
    m_state->pageScale = scale;
    return Ok;
}
REAL Graphics::GetPageScale() const { return m_state->pageScale; }

// ---- World transform ------------------------------------------------------

Status Graphics::GetTransform(Matrix* matrix) const
{
    if (matrix == nullptr)
        return SetStatus(InvalidParameter);
    REAL e[6];
    // Only this level's transform is returned. Inside a container it starts as identity, whatever
    // the outer transform is, and page unit and scale are not part of it.
    m_state->world.GetElements(e);
    return matrix->SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
}

Status Graphics::SetTransform(const Matrix* matrix)
{
    GP_CHECK_TARGET();
    // A matrix that flattens the plane is refused, because GetClip, GetVisibleClipBounds and
    // TransformPoints have to invert the result. The elements are copied, so the caller's matrix
    // may change or go away afterwards.
    if (matrix == nullptr || !matrix->IsInvertible())
        return SetStatus(InvalidParameter);
    REAL e[6];
    matrix->GetElements(e);
    return m_state->world.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
}

Status Graphics::ResetTransform()
{
    GP_CHECK_TARGET();
    return m_state->world.Reset();
}

Status Graphics::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    GP_CHECK_TARGET();
    if (matrix == nullptr || !matrix->IsInvertible())
        return SetStatus(InvalidParameter);
    return SetStatus(m_state->world.Multiply(matrix, order));
}

Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    GP_CHECK_TARGET();
    return SetStatus(m_state->world.Translate(dx, dy, order));
}

Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    GP_CHECK_TARGET();
    // A zero factor would flatten the world just as a singular matrix does. Negative factors pass:
    // they mirror.
    if (sx == 0 || sy == 0)
        return SetStatus(InvalidParameter);
    return SetStatus(m_state->world.Scale(sx, sy, order));
}

Status Graphics::RotateTransform(REAL angle, MatrixOrder order)
{
    GP_CHECK_TARGET();
    return SetStatus(m_state->world.Rotate(angle, order));
}

Status Graphics::TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, PointF* pts, INT count)
{
    GP_CHECK_TARGET();
    if (pts == nullptr || count < 0 || destSpace < CoordinateSpaceWorld || destSpace > CoordinateSpaceDevice ||
        srcSpace < CoordinateSpaceWorld || srcSpace > CoordinateSpaceDevice)
        return SetStatus(InvalidParameter);
    // Each space to device, then back to the destination.
    auto toDevice = [this](CoordinateSpace space) {
        cairo_matrix_t m;
        cairo_matrix_init_identity(&m);
        // Device is the identity, and the other two spaces are expressed by their way to device.
        // With inches at 96 dpi and no world transform, world (1, 1) becomes device (96, 96) plus
        // the origin.
        if (space == CoordinateSpaceWorld)
            m = WorldToDevice();
        else if (space == CoordinateSpacePage)
            m = PageToDevice();
        return m;
    };
    cairo_matrix_t fromDest = toDevice(destSpace);
    if (cairo_matrix_invert(&fromDest) != CAIRO_STATUS_SUCCESS)
        return SetStatus(InvalidParameter);
    // Source to device, then device back to the destination. Both steps become one matrix in
    // double precision, so the points are rounded to REAL only once.
    const cairo_matrix_t m = Then(toDevice(srcSpace), fromDest);
    for (INT i = 0; i < count; ++i) {
        double x = pts[i].X;
        double y = pts[i].Y;
        cairo_matrix_transform_point(&m, &x, &y);
        pts[i].X = static_cast<REAL>(x);
        pts[i].Y = static_cast<REAL>(y);
    }
    return Ok;
}

Status Graphics::TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, Point* pts, INT count)
{
    if (pts == nullptr || count < 0)
        return SetStatus(InvalidParameter);
    std::vector<PointF> f = ToPointsF(pts, count);
    const Status s = TransformPoints(destSpace, srcSpace, f.data(), count);
    if (s != Ok)
        return s;
    for (INT i = 0; i < count; ++i) {
        // Rounds to the nearest whole number with halves away from zero, so 2.5 becomes 3 and -2.5
        // becomes -3. The caller's points are written only after the conversion succeeded.
        pts[i].X = static_cast<INT>(std::lround(f[static_cast<size_t>(i)].X));
        pts[i].Y = static_cast<INT>(std::lround(f[static_cast<size_t>(i)].Y));
    }
    return Ok;
}

// ---- Clip --------------------------------------------------------------------

Status Graphics::CombineClip(const Region& deviceRegion, CombineMode mode)
{
    // Works on this level's clip only; the enclosing containers' clip is added when the effective
    // clip is asked for. Both operands must be in device pixels already, which the callers see to.
    Region& clip = m_state->clip;
    switch (mode) {
    case CombineModeReplace:
        clip = deviceRegion;
        return Ok;
    case CombineModeIntersect:
        return SetStatus(clip.Intersect(&deviceRegion));
    case CombineModeUnion:
        return SetStatus(clip.Union(&deviceRegion));
    case CombineModeXor:
        return SetStatus(clip.Xor(&deviceRegion));
    // Exclude and Complement are mirror images: the first keeps the old clip without the new
    // region, the second the new region without the old clip.
    case CombineModeExclude:
        return SetStatus(clip.Exclude(&deviceRegion));
    case CombineModeComplement:
        return SetStatus(clip.Complement(&deviceRegion));
    }
    return SetStatus(InvalidParameter);
}

Status Graphics::SetClipWorld(const Region& worldRegion, CombineMode mode)
{
    GP_CHECK_TARGET();
    // Transforms a copy, so the caller's region stays in its own coordinates. The clip is fixed in
    // device pixels at this moment: under a scale of 2, a rectangle (10, 10, 20, 20) becomes (20,
    // 20, 40, 40) and stays there when the transform is reset.
    Region device(worldRegion);
    const Matrix m = FromCairo(WorldToDevice());
    if (!m.IsIdentity())
        device.Transform(&m);
    return CombineClip(device, mode);
}

Status Graphics::SetClip(const Graphics* g, CombineMode mode)
{
    GP_CHECK_TARGET();
    if (g == nullptr)
        return SetStatus(InvalidParameter);
    // The other object's clip, its containers included, is already in device pixels and so skips
    // the world transform. If that object has no clip, an infinite region takes part, and Replace
    // then amounts to removing this level's clip.
    std::unique_ptr<Region> clip = g->m_state->EffectiveClip();
    return CombineClip(clip != nullptr ? *clip : Region(), mode);
}

Status Graphics::SetClip(const RectF& rect, CombineMode mode) { return SetClipWorld(Region(rect), mode); }
Status Graphics::SetClip(const Rect& rect, CombineMode mode) { return SetClipWorld(Region(rect), mode); }

Status Graphics::SetClip(const GraphicsPath* path, CombineMode mode)
{
    if (path == nullptr)
        return SetStatus(InvalidParameter);
    return SetClipWorld(Region(path), mode);
}

Status Graphics::SetClip(const Region* region, CombineMode mode)
{
    if (region == nullptr)
        return SetStatus(InvalidParameter);
    return SetClipWorld(*region, mode);
}

Status Graphics::SetClip(HRGN hrgn, CombineMode mode)
{
    GP_CHECK_TARGET();
    auto* data = gdi::LookupObjectAs<gdi::RegionData>(reinterpret_cast<HGDIOBJ>(hrgn), gdi::ObjectKind::Region);
    if (data == nullptr)
        return SetStatus(InvalidParameter);
    // GDI regions are in device pixels already.
    Region device;
    // A new region is infinite, and a union with the infinite plane would stay infinite, so it has
    // to be emptied before the rectangles are added. A GDI region without rectangles thus gives a
    // clip that lets nothing through.
    device.MakeEmpty();
    const int n = cairo_region_num_rectangles(data->region);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(data->region, i, &r);
        device.Union(Rect(r.x, r.y, r.width, r.height));
    }
    return CombineClip(device, mode);
}

Status Graphics::IntersectClip(const RectF& rect) { return SetClip(rect, CombineModeIntersect); }
Status Graphics::IntersectClip(const Rect& rect) { return SetClip(rect, CombineModeIntersect); }
Status Graphics::IntersectClip(const Region* region) { return SetClip(region, CombineModeIntersect); }
Status Graphics::ExcludeClip(const RectF& rect) { return SetClip(rect, CombineModeExclude); }
Status Graphics::ExcludeClip(const Rect& rect) { return SetClip(rect, CombineModeExclude); }
Status Graphics::ExcludeClip(const Region* region) { return SetClip(region, CombineModeExclude); }

Status Graphics::ResetClip()
{
    GP_CHECK_TARGET();
    // Removes this level's clip only; within a container the outer clip still applies.
    return m_state->clip.MakeInfinite();
}

Status Graphics::TranslateClip(REAL dx, REAL dy)
{
    GP_CHECK_TARGET();
    // dx, dy are world distances.
    const cairo_matrix_t m = WorldToDevice();
    double x = dx;
    double y = dy;
    // Transformed as a distance, so the translation part is left out. Under a scale of 2 and one
    // pixel per unit, a dx of 5 moves the clip by 10 pixels wherever the world origin lies.
    cairo_matrix_transform_distance(&m, &x, &y);
    return SetStatus(m_state->clip.Translate(static_cast<REAL>(x), static_cast<REAL>(y)));
}

Status Graphics::TranslateClip(INT dx, INT dy) { return TranslateClip(static_cast<REAL>(dx), static_cast<REAL>(dy)); }

Status Graphics::GetClip(Region* region) const
{
    if (region == nullptr)
        return SetStatus(InvalidParameter);
    // Gives the clip that really applies, containers included, in the current world units. The
    // same clip therefore reads differently after the transform changes. The inverse is made
    // before the caller's region is written, so a failure leaves that region alone.
    std::unique_ptr<Region> clip = m_state->EffectiveClip();
    if (clip == nullptr) {
        region->MakeInfinite();
        return Ok;
    }
    cairo_matrix_t inv = WorldToDevice();
    if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS)
        return SetStatus(InvalidParameter);
    *region = *clip;
    const Matrix m = FromCairo(inv);
    if (!m.IsIdentity())
        region->Transform(&m);
    return Ok;
}

Status Graphics::GetClipBounds(RectF* rect) const
{
    if (rect == nullptr)
        return SetStatus(InvalidParameter);
    // No clip is answered directly, without carrying an infinite region through the inverse
    // matrix.
    if (m_state->EffectiveClip() == nullptr) {
        *rect = kInfiniteRect;
        return Ok;
    }
    Region r;
    const Status s = GetClip(&r);
    if (s != Ok)
        return s;
    return SetStatus(r.GetBounds(rect, this));
}

Status Graphics::GetClipBounds(Rect* rect) const
{
    if (rect == nullptr)
        return SetStatus(InvalidParameter);
    RectF f;
    const Status s = GetClipBounds(&f);
    if (s == Ok)
        *rect = ToRect(f);
    return s;
}

Status Graphics::GetVisibleClipBounds(RectF* rect) const
{
    if (rect == nullptr)
        return SetStatus(InvalidParameter);
    int w = 0;
    int h = 0;
    if (!DeviceBounds(&w, &h))
        return SetStatus(m_target->failure != Ok ? m_target->failure : InvalidParameter);
    // The target's area and the clip are intersected in device pixels and only then carried to
    // world units. Under a rotation the answer is the box around the turned area, so it can be
    // larger than what is visible.
    Region visible(Rect(0, 0, w, h));
    if (std::unique_ptr<Region> clip = m_state->EffectiveClip())
        visible.Intersect(clip.get());
    cairo_matrix_t inv = WorldToDevice();
    if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS)
        return SetStatus(InvalidParameter);
    const Matrix m = FromCairo(inv);
    if (!m.IsIdentity())
        visible.Transform(&m);
    return SetStatus(visible.GetBounds(rect, this));
}

Status Graphics::GetVisibleClipBounds(Rect* rect) const
{
    if (rect == nullptr)
        return SetStatus(InvalidParameter);
    RectF f;
    const Status s = GetVisibleClipBounds(&f);
    if (s == Ok)
        *rect = ToRect(f);
    return s;
}

BOOL Graphics::IsClipEmpty() const
{
    std::unique_ptr<Region> clip = m_state->EffectiveClip();
    return clip != nullptr && clip->IsEmpty() ? TRUE : FALSE;
}

BOOL Graphics::IsVisibleClipEmpty() const
{
    RectF r;
    if (GetVisibleClipBounds(&r) != Ok)
        return TRUE;
    // Where the visible bounds could not be found, the answer above is TRUE: nothing can be drawn
    // there.
    return r.IsEmptyArea();
}

BOOL Graphics::IsVisible(REAL x, REAL y) const
{
    const cairo_matrix_t m = WorldToDevice();
    double dx = x;
    double dy = y;
    cairo_matrix_transform_point(&m, &dx, &dy);
    int w = 0;
    int h = 0;
    // The right and bottom edges are outside: on a target 100 pixels wide, x = 99 can be visible
    // and x = 100 cannot. The test is made on the transformed point, in device pixels.
    if (!DeviceBounds(&w, &h) || dx < 0 || dy < 0 || dx >= w || dy >= h)
        return FALSE;
    std::unique_ptr<Region> clip = m_state->EffectiveClip();
    return clip == nullptr || clip->IsVisible(static_cast<REAL>(dx), static_cast<REAL>(dy)) ? TRUE : FALSE;
}

BOOL Graphics::IsVisible(const PointF& point) const { return IsVisible(point.X, point.Y); }
BOOL Graphics::IsVisible(INT x, INT y) const { return IsVisible(static_cast<REAL>(x), static_cast<REAL>(y)); }
BOOL Graphics::IsVisible(const Point& point) const { return IsVisible(point.X, point.Y); }

BOOL Graphics::IsVisible(REAL x, REAL y, REAL width, REAL height) const
{
    int w = 0;
    int h = 0;
    if (!DeviceBounds(&w, &h))
        return FALSE;
    Region visible(Rect(0, 0, w, h));
    if (std::unique_ptr<Region> clip = m_state->EffectiveClip())
        visible.Intersect(clip.get());
    Region rect(RectF(x, y, width, height));
    // The rectangle is transformed as a region and intersected, rather than reduced to its
    // bounding box, so a turned rectangle whose box merely touches the visible area does not
    // count.
    const Matrix m = FromCairo(WorldToDevice());
    if (!m.IsIdentity())
        rect.Transform(&m);
    visible.Intersect(&rect);
    return visible.IsEmpty() ? FALSE : TRUE;
}

BOOL Graphics::IsVisible(const RectF& rect) const { return IsVisible(rect.X, rect.Y, rect.Width, rect.Height); }
BOOL Graphics::IsVisible(INT x, INT y, INT width, INT height) const
{
    return IsVisible(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height));
}
BOOL Graphics::IsVisible(const Rect& rect) const { return IsVisible(rect.X, rect.Y, rect.Width, rect.Height); }

// ---- Drawing -----------------------------------------------------------------

// Pen or brush checked, the figure built, then stroked or filled: the one
// body behind every draw and fill call.
template <class Build, class Paint>
Status Graphics::Render(Status toolStatus, cairo_fill_rule_t rule, Build&& build, Paint&& paint)
{
    // The order of the tests decides which error is reported: a failed target, then a bad pen or
    // brush, then a DC still out. Under an empty clip the call ends with Ok before build runs, so
    // the figure's own arguments are looked at only when something could show.
    GP_CHECK_TARGET();
    if (toolStatus != Ok)
        return SetStatus(InvalidParameter);
    if (m_target->hdcOut)
        return SetStatus(ObjectBusy);
    if (m_state->ClipsAll())
        return SetStatus(Ok);
    Frame frame(*this);
    if (frame.status != Ok)
        return SetStatus(frame.status);
    // Set before build, so that a builder may replace the rule; FillPolygon and FillRectangles do.
    // The figure is laid under the world matrix the Frame has set.
    cairo_set_fill_rule(frame.cr, rule);
    const Status s = build(frame.cr);
    if (s != Ok) {
        // A builder may fail after adding part of a figure, so the path is dropped before
        // returning.
        cairo_new_path(frame.cr);
        return SetStatus(s);
    }
    paint(frame.cr);
    return Ok;
}

template <class Build>
Status Graphics::Stroke(const Pen* pen, Build&& build)
{
    // The null test comes first so that the pen is never followed when there is none. The lambda
    // keeps the bare pointer, which is enough because Render finishes before this returns.
    return Render(pen == nullptr ? InvalidParameter : detail::PenStatus(*pen), CAIRO_FILL_RULE_WINDING, build,
                  [pen](cairo_t* cr) { detail::StrokeCurrentPath(cr, *pen); });
}

template <class Build>
Status Graphics::Fill(const Brush* brush, Build&& build)
{
    // Even-odd is the rule when the builder sets none: where a figure crosses itself, areas
    // enclosed twice stay open.
    return Render(brush == nullptr ? InvalidParameter : detail::BrushStatus(*brush), CAIRO_FILL_RULE_EVEN_ODD, build,
                  [brush](cairo_t* cr) { detail::FillCurrentPath(cr, *brush); });
}

namespace {

void AddLines(cairo_t* cr, const PointF* pts, INT count)
{
    // Reads the first point without a test, so count must be at least 1. Callers check that before
    // they come here.
    cairo_move_to(cr, pts[0].X, pts[0].Y);
    for (INT i = 1; i < count; ++i)
        cairo_line_to(cr, pts[i].X, pts[i].Y);
}

void AddRect(cairo_t* cr, const RectF& r) { cairo_rectangle(cr, r.X, r.Y, r.Width, r.Height); }

// Ellipses, arcs and pies as the path code builds them (beziers as GDI+).
void AddThroughPath(cairo_t* cr, const GraphicsPath& path) { detail::AppendPath(cr, path); }

// The figures the draw and fill calls share, as builders for Stroke and Fill.
auto RectFigure(const RectF& r)
{
    // Captures the rectangle by value: the builder outlives this function, and a reference to the
    // parameter could dangle by the time it runs.
    return [r](cairo_t* cr) {
        AddRect(cr, r);
        return Ok;
    };
}

auto EllipseFigure(const RectF& r)
{
    return [r](cairo_t* cr) {
        GraphicsPath path;
        path.AddEllipse(r);
        AddThroughPath(cr, path);
        return Ok;
    };
}

// An open arc, or with pie the closed wedge.
auto ArcFigure(bool pie, const RectF& r, REAL startAngle, REAL sweepAngle)
{
    return [=](cairo_t* cr) {
        GraphicsPath path;
        const Status s = pie ? path.AddPie(r, startAngle, sweepAngle) : path.AddArc(r, startAngle, sweepAngle);
        if (s != Ok)
            return s;
        AddThroughPath(cr, path);
        return Ok;
    };
}

auto PolygonFigure(const PointF* points, INT count, INT minCount)
{
    // The capture copies the pointer, not the points, so the array must last until the draw call
    // returns. The Point overloads hold their converted vector in a local for that reason.
    // Outlines need 2 points and filled areas 3, which is what minCount carries.
    return [=](cairo_t* cr) {
        if (points == nullptr || count < minCount)
            return InvalidParameter;
        AddLines(cr, points, count);
        cairo_close_path(cr);
        return Ok;
    };
}

auto PathFigure(const GraphicsPath* path)
{
    return [path](cairo_t* cr) {
        if (path == nullptr)
            return InvalidParameter;
        AddThroughPath(cr, *path);
        return Ok;
    };
}

}  // namespace

Status Graphics::Clear(const Color& color)
{
    GP_CHECK_TARGET();
    if (m_target->hdcOut)
        return SetStatus(ObjectBusy);
    if (m_state->ClipsAll())
        return SetStatus(Ok);
    // Clear and opaque colours are the same word in any rounding; a picture
    // under a whole-pixel clip takes them without a drawing call.
    detail::PixelRect box;
    // Alpha 0 is written as the word 0 whatever the colour parts say, so transparent white and
    // transparent black clear alike. Partly transparent colours take the cairo route, where the
    // rounding of the premultiplied parts matters.
    if ((color.GetA() == 0 || color.GetA() == 255) && ImageClipOnPixels(&box) &&
        detail::FillOnPixels(detail::ImageSurface(*m_target->image), box, color.GetA() == 0 ? 0 : color.GetValue()))
        return SetStatus(Ok);
    Frame frame(*this);
    if (frame.status != Ok)
        return SetStatus(frame.status);
    cairo_t* cr = frame.cr;
    cairo_save(cr);
    // The source operator replaces the pixels, alpha included. With the usual over operator,
    // clearing to a transparent colour would change nothing.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.GetR() / 255.0, color.GetG() / 255.0, color.GetB() / 255.0,
                          color.GetA() / 255.0);
    cairo_paint(cr);
    cairo_restore(cr);
    return Ok;
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2)
{
    return Stroke(pen, [&](cairo_t* cr) {
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        return Ok;
    });
}
Status Graphics::DrawLine(const Pen* pen, const PointF& p1, const PointF& p2) { return DrawLine(pen, p1.X, p1.Y, p2.X, p2.Y); }
Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2)
{
    return DrawLine(pen, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2), static_cast<REAL>(y2));
}
Status Graphics::DrawLine(const Pen* pen, const Point& p1, const Point& p2) { return DrawLine(pen, p1.X, p1.Y, p2.X, p2.Y); }

Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count)
{
    return Stroke(pen, [&](cairo_t* cr) {
        // Checked inside the builder, so pen and target errors are reported before a bad point
        // array. One point makes no line and is refused.
        if (points == nullptr || count < 2)
            return InvalidParameter;
        AddLines(cr, points, count);
        return Ok;
    });
}
Status Graphics::DrawLines(const Pen* pen, const Point* points, INT count)
{
    const std::vector<PointF> f = ToPointsF(points, count);
    return DrawLines(pen, f.empty() ? nullptr : f.data(), count);
}

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
{
    return Stroke(pen, RectFigure(RectF(x, y, width, height)));
}
Status Graphics::DrawRectangle(const Pen* pen, const RectF& r) { return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height); }
Status Graphics::DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height)
{
    return DrawRectangle(pen, ToRectF(Rect(x, y, width, height)));
}
Status Graphics::DrawRectangle(const Pen* pen, const Rect& r) { return DrawRectangle(pen, ToRectF(r)); }

Status Graphics::DrawRectangles(const Pen* pen, const RectF* rects, INT count)
{
    return Stroke(pen, [&](cairo_t* cr) {
        // The rectangles join one path and are stroked in one go.
        if (rects == nullptr || count <= 0)
            return InvalidParameter;
        for (INT i = 0; i < count; ++i)
            AddRect(cr, rects[i]);
        return Ok;
    });
}
Status Graphics::DrawRectangles(const Pen* pen, const Rect* rects, INT count)
{
    const std::vector<RectF> f = ToRectsF(rects, count);
    return f.empty() ? SetStatus(InvalidParameter) : DrawRectangles(pen, f.data(), count);
}

Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
{
    return Stroke(pen, EllipseFigure(RectF(x, y, width, height)));
}
Status Graphics::DrawEllipse(const Pen* pen, const RectF& r) { return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height); }
Status Graphics::DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height)
{
    return DrawEllipse(pen, ToRectF(Rect(x, y, width, height)));
}
Status Graphics::DrawEllipse(const Pen* pen, const Rect& r) { return DrawEllipse(pen, ToRectF(r)); }

Status Graphics::DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    return Stroke(pen, ArcFigure(false, RectF(x, y, width, height), startAngle, sweepAngle));
}
Status Graphics::DrawArc(const Pen* pen, const RectF& r, REAL startAngle, REAL sweepAngle)
{
    return DrawArc(pen, r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
}
Status Graphics::DrawArc(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    return DrawArc(pen, ToRectF(Rect(x, y, width, height)), startAngle, sweepAngle);
}
Status Graphics::DrawArc(const Pen* pen, const Rect& r, REAL startAngle, REAL sweepAngle)
{
    return DrawArc(pen, ToRectF(r), startAngle, sweepAngle);
}

Status Graphics::DrawPie(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    return Stroke(pen, ArcFigure(true, RectF(x, y, width, height), startAngle, sweepAngle));
}
Status Graphics::DrawPie(const Pen* pen, const RectF& r, REAL startAngle, REAL sweepAngle)
{
    return DrawPie(pen, r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
}
Status Graphics::DrawPie(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    return DrawPie(pen, ToRectF(Rect(x, y, width, height)), startAngle, sweepAngle);
}
Status Graphics::DrawPie(const Pen* pen, const Rect& r, REAL startAngle, REAL sweepAngle)
{
    return DrawPie(pen, ToRectF(r), startAngle, sweepAngle);
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, INT count)
{
    return Stroke(pen, PolygonFigure(points, count, 2));
}
Status Graphics::DrawPolygon(const Pen* pen, const Point* points, INT count)
{
    const std::vector<PointF> f = ToPointsF(points, count);
    return DrawPolygon(pen, f.empty() ? nullptr : f.data(), count);
}

Status Graphics::DrawBezier(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4)
{
    const PointF pts[4] = {PointF(x1, y1), PointF(x2, y2), PointF(x3, y3), PointF(x4, y4)};
    return DrawBeziers(pen, pts, 4);
}
Status Graphics::DrawBezier(const Pen* pen, const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4)
{
    return DrawBezier(pen, p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y);
}
Status Graphics::DrawBezier(const Pen* pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4)
{
    const Point pts[4] = {Point(x1, y1), Point(x2, y2), Point(x3, y3), Point(x4, y4)};
    return DrawBeziers(pen, pts, 4);
}
Status Graphics::DrawBezier(const Pen* pen, const Point& p1, const Point& p2, const Point& p3, const Point& p4)
{
    return DrawBezier(pen, p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y);
}

Status Graphics::DrawBeziers(const Pen* pen, const PointF* points, INT count)
{
    return Stroke(pen, [&](cairo_t* cr) {
        // A chain needs one start point and three more per curve: 4, 7, 10 and so on.
        if (points == nullptr || count < 4 || (count - 1) % 3 != 0)
            return InvalidParameter;
        cairo_move_to(cr, points[0].X, points[0].Y);
        // Each curve starts where the last one ended, so only three new points are read per step.
        // With 7 points i takes the values 1 and 4, giving two curves.
        for (INT i = 1; i + 2 < count; i += 3)
            cairo_curve_to(cr, points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, points[i + 2].X,
                           points[i + 2].Y);
        return Ok;
    });
}
Status Graphics::DrawBeziers(const Pen* pen, const Point* points, INT count)
{
    const std::vector<PointF> f = ToPointsF(points, count);
    return DrawBeziers(pen, f.empty() ? nullptr : f.data(), count);
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path)
{
    return Stroke(pen, PathFigure(path));
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
{
    const RectF rect(x, y, width, height);
    // The quick route is skipped under an empty clip, which Fill then answers with its full set of
    // checks. The false argument keeps a negative width as it is, because RectFigure hands it to
    // cairo unchanged and both routes must cover the same pixels.
    if (!m_state->ClipsAll() && FillRectanglesOnPixels(brush, &rect, 1, false))
        return SetStatus(Ok);
    return Fill(brush, RectFigure(RectF(x, y, width, height)));
}
Status Graphics::FillRectangle(const Brush* brush, const RectF& r) { return FillRectangle(brush, r.X, r.Y, r.Width, r.Height); }
Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height)
{
    return FillRectangle(brush, ToRectF(Rect(x, y, width, height)));
}
Status Graphics::FillRectangle(const Brush* brush, const Rect& r) { return FillRectangle(brush, ToRectF(r)); }

// Unsmoothed rectangles of one opaque colour on a picture: each covers the
// box of whole pixels Cairo rounds it to, and together they cover their
// union whatever the order. Cairo sweeps all the boxes of a call together,
// which for a chart's box per pixel column costs several times the pixels.
bool Graphics::FillRectanglesOnPixels(const Brush* brush, const RectF* rects, INT count, bool bNormalise) const
{
    // A false answer reports no error; it only sends the caller to the general route, which
    // repeats the checks and sets the proper status.
    if (m_target->kind != TargetKind::Image || m_target->failure != Ok || m_target->hdcOut || brush == nullptr ||
        rects == nullptr || count <= 0 || Antialiased(m_state->smoothing) || detail::BrushStatus(*brush) != Ok)
        return false;
    const auto* pSolid = dynamic_cast<const SolidBrush*>(brush);
    Color colour;
    // Only full opacity fits: source-over and source-copy then give the same pixel, and painting
    // an overlap twice changes nothing.
    if (pSolid == nullptr || pSolid->GetColor(&colour) != Ok || colour.GetA() != 255)
        return false;
    const std::unique_ptr<Region> clip = m_state->EffectiveClip();
    // Stands for no clip: it runs from -2^29 to 2^29, far past a usable picture, and its corner
    // plus its size still fits an int.
    detail::PixelRect box{-(1 << 29), -(1 << 29), 1 << 30, 1 << 30};
    if (clip != nullptr && !detail::RoundedPixelBox(*clip, &box))
        return false;
    // The matrix the drawing call's frame sets: the pixel offset, then the world.
    cairo_matrix_t toDevice;
    cairo_matrix_init_identity(&toDevice);
    if (ShiftsHalfPixel(m_state->pixelOffset)) {
        cairo_matrix_t shift;
        cairo_matrix_init_translate(&shift, 0.5, 0.5);
        // Cairo allows the result to be one of the inputs. After the second multiply below, a
        // point goes through the world matrix first and the half pixel second, the same order as
        // in SetWorld.
        cairo_matrix_multiply(&toDevice, &shift, &toDevice);
    }
    const cairo_matrix_t world = WorldToDevice();
    cairo_matrix_multiply(&toDevice, &world, &toDevice);
    // Turned or sheared rectangles are not boxes of pixels. Scaling and mirroring pass, since they
    // keep the sides along the axes.
    if (toDevice.xy != 0 || toDevice.yx != 0)
        return false;
    std::vector<detail::PixelRect> boxes;
    boxes.reserve(static_cast<size_t>(count));
    for (INT i = 0; i < count; ++i) {
        const RectF& r = rects[i];
        // As cairo_rectangle lays the figure: the corner, then the sides as
        // distances added in fixed point.
        double x = bNormalise && r.Width < 0 ? r.X + r.Width : r.X;
        double y = bNormalise && r.Height < 0 ? r.Y + r.Height : r.Y;
        // The sides are carried as two vectors, (width, 0) and (0, height). With no cross terms in
        // the matrix, wy and hx stay 0, so only wx and hy are read afterwards.
        double wx = bNormalise ? std::fabs(r.Width) : r.Width, wy = 0.0;
        double hx = 0.0, hy = bNormalise ? std::fabs(r.Height) : r.Height;
        cairo_matrix_transform_point(&toDevice, &x, &y);
        cairo_matrix_transform_distance(&toDevice, &wx, &wy);
        cairo_matrix_transform_distance(&toDevice, &hx, &hy);
        std::int64_t x1 = 0, y1 = 0, w = 0, h = 0;
        // A coordinate that does not convert gives up the whole call. Nothing has been painted
        // yet, since the boxes are filled together at the end, so the general route starts on an
        // untouched picture.
        if (!detail::CairoFixed(x, &x1) || !detail::CairoFixed(y, &y1) || !detail::CairoFixed(wx, &w) ||
            !detail::CairoFixed(hy, &h))
            return false;
        // Taking the smaller and larger edge puts left before right even when the width is
        // negative or the world is mirrored. Both edges go through the same rounding, so two boxes
        // that share a fixed-point edge meet without gap or overlap.
        const std::int64_t left = detail::RoundedPixelEdge(std::min(x1, x1 + w));
        const std::int64_t right = detail::RoundedPixelEdge(std::max(x1, x1 + w));
        const std::int64_t top = detail::RoundedPixelEdge(std::min(y1, y1 + h));
        const std::int64_t bottom = detail::RoundedPixelEdge(std::max(y1, y1 + h));
        const detail::PixelRect pixels = detail::Overlap(
            detail::PixelRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                              static_cast<int>(bottom - top)},
            box);
        // A rectangle thinner than the rounding or outside the clip covers no pixel and is left
        // out.
        if (pixels.width > 0 && pixels.height > 0)
            boxes.push_back(pixels);
    }
    return detail::FillBoxesOnPixels(detail::ImageSurface(*m_target->image), boxes, colour.GetValue());
}

Status Graphics::FillRectangles(const Brush* brush, const RectF* rects, INT count)
{
    // Overlapping rectangles all fill, as GDI+ fills each one.
    if (!m_state->ClipsAll() && FillRectanglesOnPixels(brush, rects, count, true))
        return SetStatus(Ok);
    // Reached when the quick route declined or the clip is empty; null pointers and bad counts are
    // refused here or in Fill.
    return Fill(brush, [&](cairo_t* cr) {
        if (rects == nullptr || count <= 0)
            return InvalidParameter;
        // Overlapping rectangles all fill, as GDI+ fills each one.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (INT i = 0; i < count; ++i) {
            const RectF& r = rects[i];
            // Same winding for each, whatever the sign of width and height.
            const REAL x = r.Width < 0 ? r.X + r.Width : r.X;
            // A negative size is turned into the same area with positive sides: X = 10 with width
            // -5 becomes X = 5 with width 5. Left as they were, two overlapping rectangles of
            // opposite direction would wind to +1 - 1 = 0 and leave a hole.
            const REAL y = r.Height < 0 ? r.Y + r.Height : r.Y;
            cairo_rectangle(cr, x, y, std::fabs(r.Width), std::fabs(r.Height));
        }
        return Ok;
    });
}
Status Graphics::FillRectangles(const Brush* brush, const Rect* rects, INT count)
{
    const std::vector<RectF> f = ToRectsF(rects, count);
    return f.empty() ? SetStatus(InvalidParameter) : FillRectangles(brush, f.data(), count);
}

Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
{
    return Fill(brush, EllipseFigure(RectF(x, y, width, height)));
}
Status Graphics::FillEllipse(const Brush* brush, const RectF& r) { return FillEllipse(brush, r.X, r.Y, r.Width, r.Height); }
Status Graphics::FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height)
{
    return FillEllipse(brush, ToRectF(Rect(x, y, width, height)));
}
Status Graphics::FillEllipse(const Brush* brush, const Rect& r) { return FillEllipse(brush, ToRectF(r)); }

Status Graphics::FillPie(const Brush* brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    return Fill(brush, ArcFigure(true, RectF(x, y, width, height), startAngle, sweepAngle));
}
Status Graphics::FillPie(const Brush* brush, const RectF& r, REAL startAngle, REAL sweepAngle)
{
    return FillPie(brush, r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
}
Status Graphics::FillPie(const Brush* brush, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    return FillPie(brush, ToRectF(Rect(x, y, width, height)), startAngle, sweepAngle);
}
Status Graphics::FillPie(const Brush* brush, const Rect& r, REAL startAngle, REAL sweepAngle)
{
    return FillPie(brush, ToRectF(r), startAngle, sweepAngle);
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode fillMode)
{
    // The builder keeps the pointer to the points and is run by the wrapping lambda, which adds
    // the fill rule. Setting the rule after the path works, as cairo reads it only when it fills.
    const auto polygon = PolygonFigure(points, count, 3);
    return Fill(brush, [&](cairo_t* cr) {
        const Status s = polygon(cr);
        if (s == Ok)
            cairo_set_fill_rule(cr, fillMode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        return s;
    });
}
Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count, FillMode fillMode)
{
    const std::vector<PointF> f = ToPointsF(points, count);
    return FillPolygon(brush, f.empty() ? nullptr : f.data(), count, fillMode);
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path)
{
    return Fill(brush, PathFigure(path));
}

Status Graphics::FillRegion(const Brush* brush, const Region* region)
{
    // Goes its own way instead of through Fill, because a region is not a path: it becomes a clip
    // or a mask, and the brush is then painted across it. The tests and their order match
    // Render's.
    GP_CHECK_TARGET();
    if (brush == nullptr || region == nullptr || detail::BrushStatus(*brush) != Ok)
        return SetStatus(InvalidParameter);
    if (m_target->hdcOut)
        return SetStatus(ObjectBusy);
    if (m_state->ClipsAll())
        return SetStatus(Ok);
    Frame frame(*this);
    if (frame.status != Ok)
        return SetStatus(frame.status);
    cairo_t* cr = frame.cr;
    // The region's coordinates are world ones: clip to it under the world
    // matrix, or paint through its mask.
    cairo_save(cr);
    // Applied on top of the Frame's own clip, so the region can only narrow it. The save before it
    // lets the restore at the end take it off again.
    const bool clipped = detail::ClipToRegion(cr, *region);
    cairo_surface_t* mask = nullptr;
    if (!clipped) {
        int w = 0;
        int h = 0;
        DeviceBounds(&w, &h);
        // The mask is made in device pixels, so the region needs the same matrix as the drawing,
        // half pixel included; otherwise its edge would sit half a pixel off that of other
        // figures.
        cairo_matrix_t toDevice = WorldToDevice();
        if (ShiftsHalfPixel(m_state->pixelOffset)) {
            cairo_matrix_t shift;
            cairo_matrix_init_translate(&shift, 0.5, 0.5);
            toDevice = Then(toDevice, shift);
        }
        mask = detail::RegionMask(*region, toDevice, w, h, frame.antialias);
        // From here the brush paints into a group, which reaches the target through the mask
        // further down.
        cairo_push_group(cr);
    }
    // The brush fills the region's whole extent.
    int w = 0;
    int h = 0;
    DeviceBounds(&w, &h);
    cairo_matrix_t inv = WorldToDevice();
    if (cairo_matrix_invert(&inv) == CAIRO_STATUS_SUCCESS) {
        RectF bounds;
        region->GetBounds(&bounds, this);
        if (region->IsInfinite(this) || bounds.Width > 1e7f) {
            // An infinite region: the device area in world coordinates.
            cairo_save(cr);
            // The device area is given under the base matrix. Cairo's save and restore do not
            // cover the path, so the rectangle survives the restore, while the brush still sees
            // the world matrix.
            cairo_set_matrix(cr, &frame.deviceBase);
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_restore(cr);
        } else {
            // One unit of margin on each side keeps the rectangle's own edge out of sight: the
            // clip or the mask alone shapes the border. Without it, smoothing could soften that
            // border twice.
            cairo_rectangle(cr, bounds.X - 1, bounds.Y - 1, bounds.Width + 2, bounds.Height + 2);
        }
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        detail::FillCurrentPath(cr, *brush);
    }
    if (mask != nullptr) {
        // The group is taken back before the mask is laid. The mask starts at device (0, 0)
        // because it was made for the whole target, unlike the Frame's own mask.
        cairo_pop_group_to_source(cr);
        cairo_save(cr);
        cairo_set_matrix(cr, &frame.deviceBase);
        cairo_mask_surface(cr, mask, 0, 0);
        cairo_restore(cr);
        cairo_surface_destroy(mask);
    }
    cairo_restore(cr);
    return Ok;
}

// ---- Images -------------------------------------------------------------------

namespace {
double SourceUnitToPixels(Unit unit, double dpi)
{
    // The printer flag is off, so a source rectangle in Display units is read as image pixels.
    return UnitToPixels(unit, dpi, false);
}
}  // namespace

bool Graphics::ImageClipOnPixels(detail::PixelRect* box) const
{
    if (m_target->kind != TargetKind::Image)
        return false;
    detail::PixelRect clip;
    detail::PixelRect base;
    // Both this level's clip and the containers' must come down to whole pixels; the answer is
    // their overlap. The caller's box is written only on success.
    if (!detail::WholePixelBox(m_state->clip, &clip) || !detail::WholePixelBox(m_state->baseClip, &base))
        return false;
    *box = detail::Overlap(clip, base);
    return true;
}

// Most pictures drawn are cached layers laid unscaled on a picture under a
// rectangle clip: one pixel operation, which Cairo's set-up for a drawing
// call would cost several times over.
bool Graphics::BlitOnPixels(Image* image, const RectF& dst, const RectF& src, const ImageAttributes* attributes) const
{
    // A colour matrix or colour key changes the pixels on the way, which a plain copy cannot do.
    // Any other attributes do not stand in the way here.
    if (attributes != nullptr && (attributes->HasColorMatrix() || attributes->HasColorKey()))
        return false;
    detail::PixelRect box;
    if (!ImageClipOnPixels(&box))
        return false;
    // The matrix a drawing call's frame leaves on a picture's context.
    cairo_matrix_t toDevice;
    // Has to match what SetWorld builds, half pixel included, or a picture would shift by a pixel
    // depending on which route drew it.
    cairo_matrix_init_identity(&toDevice);
    if (ShiftsHalfPixel(m_state->pixelOffset)) {
        cairo_matrix_t shift;
        cairo_matrix_init_translate(&shift, 0.5, 0.5);
        cairo_matrix_multiply(&toDevice, &shift, &toDevice);
    }
    const cairo_matrix_t world = WorldToDevice();
    cairo_matrix_multiply(&toDevice, &world, &toDevice);
    return detail::BlitOnPixels(detail::ImageSurface(*m_target->image), toDevice, box,
                                m_state->compositing == CompositingModeSourceCopy, *image, dst, src);
}

Status Graphics::DrawImageImpl(Image* image, const RectF& dst, const RectF& src, const ImageAttributes* attributes)
{
    GP_CHECK_TARGET();
    if (image == nullptr || detail::ImageSurface(*image) == nullptr)
        return SetStatus(InvalidParameter);
    if (m_target->hdcOut)
        return SetStatus(ObjectBusy);
    // Source and destination would be the same pixels, read while they are being written.
    if (m_target->kind == TargetKind::Image && m_target->image == image)
        return SetStatus(InvalidParameter);   // drawing an image into itself
    if (m_state->ClipsAll())
        return SetStatus(Ok);
    // Comes after all the checks, as a false answer here means only that the general route has to
    // draw.
    if (BlitOnPixels(image, dst, src, attributes))
        return SetStatus(Ok);
    // Defers a path clip, so pendingClip must travel on to the draw below; for this Frame it is
    // the only place where such a clip takes effect.
    Frame frame(*this, true);
    if (frame.status != Ok)
        return SetStatus(frame.status);
    return SetStatus(
        detail::DrawImage(frame.cr, *image, dst, src, attributes, m_state->interpolation, frame.pendingClip));
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y)
{
    if (image == nullptr)
        return SetStatus(InvalidParameter);
    const REAL w = static_cast<REAL>(image->GetWidth());
    const REAL h = static_cast<REAL>(image->GetHeight());
    // Natural size: the image's inches on the target, in world units.
    double sx = 1;
    double sy = 1;
    PageScale(&sx, &sy);
    const REAL idx = image->GetHorizontalResolution() > 0 ? image->GetHorizontalResolution() : 96.0f;
    const REAL idy = image->GetVerticalResolution() > 0 ? image->GetVerticalResolution() : 96.0f;
    // Pixels over the image's dpi give inches, times the target's dpi device pixels, over the page
    // factor page units. A picture 300 pixels wide at 300 dpi is one inch: 96 units on a 96 dpi
    // pixel page, or 1 unit when the page is in inches. The world transform still applies on top.
    const REAL dw = static_cast<REAL>(w / idx * m_target->dpiX / sx);
    const REAL dh = static_cast<REAL>(h / idy * m_target->dpiY / sy);
    return DrawImageImpl(image, RectF(x, y, dw, dh), RectF(0, 0, w, h), nullptr);
}
Status Graphics::DrawImage(Image* image, const PointF& p) { return DrawImage(image, p.X, p.Y); }
Status Graphics::DrawImage(Image* image, INT x, INT y) { return DrawImage(image, static_cast<REAL>(x), static_cast<REAL>(y)); }
Status Graphics::DrawImage(Image* image, const Point& p) { return DrawImage(image, p.X, p.Y); }

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height)
{
    if (image == nullptr)
        return SetStatus(InvalidParameter);
    // With a size given, the image's resolution plays no part: the whole picture is stretched to
    // fill the rectangle.
    return DrawImageImpl(image, RectF(x, y, width, height),
                         RectF(0, 0, static_cast<REAL>(image->GetWidth()), static_cast<REAL>(image->GetHeight())),
                         nullptr);
}
Status Graphics::DrawImage(Image* image, const RectF& d) { return DrawImage(image, d.X, d.Y, d.Width, d.Height); }
Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height)
{
    return DrawImage(image, ToRectF(Rect(x, y, width, height)));
}
Status Graphics::DrawImage(Image* image, const Rect& d) { return DrawImage(image, ToRectF(d)); }

Status Graphics::DrawImageParallelogram(Image* image, const PointF* dst, const RectF& src,
                                        const ImageAttributes* attributes)
{
    GP_CHECK_TARGET();
    if (image == nullptr || dst == nullptr || detail::ImageSurface(*image) == nullptr)
        return SetStatus(InvalidParameter);
    if (m_target->hdcOut)
        return SetStatus(ObjectBusy);
    if (m_state->ClipsAll())
        return SetStatus(Ok);
    Frame frame(*this);
    if (frame.status != Ok)
        return SetStatus(frame.status);
    // The unit square onto the parallelogram; the image fills the square.
    const Matrix m(dst[1].X - dst[0].X, dst[1].Y - dst[0].Y, dst[2].X - dst[0].X, dst[2].Y - dst[0].Y, dst[0].X,
                   dst[0].Y);
    // Points on one line enclose no area, and the matrix cannot be inverted. The Frame is already
    // open here and is closed by its destructor on return.
    if (!m.IsInvertible())
        return SetStatus(InvalidParameter);
    const cairo_matrix_t cm = detail::ToCairo(m);
    // Added after the world matrix and therefore applied first: unit square to world, then world
    // to device.
    cairo_transform(frame.cr, &cm);
    return SetStatus(detail::DrawImage(frame.cr, *image, RectF(0, 0, 1, 1), src, attributes, m_state->interpolation));
}

Status Graphics::DrawImage(Image* image, const PointF* dstPoints, INT count)
{
    // Three points are the only supported form. Four, which GDI+ keeps for perspective drawing,
    // answer NotImplemented; any other count is a wrong argument.
    if (image == nullptr || dstPoints == nullptr || count != 3)
        return SetStatus(count == 4 ? NotImplemented : InvalidParameter);
    return DrawImageParallelogram(
        image, dstPoints,
        RectF(0, 0, static_cast<REAL>(image->GetWidth()), static_cast<REAL>(image->GetHeight())), nullptr);
}
Status Graphics::DrawImage(Image* image, const Point* dstPoints, INT count)
{
    if (dstPoints == nullptr || count != 3)
        return SetStatus(count == 4 ? NotImplemented : InvalidParameter);
    const std::vector<PointF> f = ToPointsF(dstPoints, count);
    return DrawImage(image, f.data(), count);
}

Status Graphics::DrawImage(Image* image, const RectF& dst, const RectF& src, Unit srcUnit,
                           const ImageAttributes* attributes)
{
    if (image == nullptr || !ValidUnit(srcUnit))
        return SetStatus(InvalidParameter);
    // The source rectangle is turned into image pixels at the image's own resolution, per axis.
    // Half an inch of a 96 dpi picture is 48 pixels. The destination stays in world units.
    const double px = SourceUnitToPixels(srcUnit, image->GetHorizontalResolution());
    const double py = SourceUnitToPixels(srcUnit, image->GetVerticalResolution());
    const RectF srcPx(static_cast<REAL>(src.X * px), static_cast<REAL>(src.Y * py), static_cast<REAL>(src.Width * px),
                      static_cast<REAL>(src.Height * py));
    return DrawImageImpl(image, dst, srcPx, attributes);
}

Status Graphics::DrawImage(Image* image, const RectF& dst, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                           Unit srcUnit, const ImageAttributes* attributes)
{
    return DrawImage(image, dst, RectF(srcx, srcy, srcwidth, srcheight), srcUnit, attributes);
}

Status Graphics::DrawImage(Image* image, const Rect& dst, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit srcUnit,
                           const ImageAttributes* attributes)
{
    return DrawImage(image, ToRectF(dst), ToRectF(Rect(srcx, srcy, srcwidth, srcheight)), srcUnit, attributes);
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                           Unit srcUnit)
{
    if (image == nullptr || !ValidUnit(srcUnit))
        return SetStatus(InvalidParameter);
    // The part keeps its natural size.
    const double px = SourceUnitToPixels(srcUnit, image->GetHorizontalResolution());
    const double py = SourceUnitToPixels(srcUnit, image->GetVerticalResolution());
    double sx = 1;
    double sy = 1;
    PageScale(&sx, &sy);
    const REAL idx = image->GetHorizontalResolution() > 0 ? image->GetHorizontalResolution() : 96.0f;
    const REAL idy = image->GetVerticalResolution() > 0 ? image->GetVerticalResolution() : 96.0f;
    // The part goes from source units to pixels, inches, device pixels and last page units. 150
    // pixels of a 300 dpi picture are half an inch, so 48 units on a 96 dpi pixel page.
    const REAL dw = static_cast<REAL>(srcwidth * px / idx * m_target->dpiX / sx);
    const REAL dh = static_cast<REAL>(srcheight * py / idy * m_target->dpiY / sy);
    // The source rectangle is passed on in its original unit, since the called overload converts
    // it; converting here as well would scale it twice.
    return DrawImage(image, RectF(x, y, dw, dh), RectF(srcx, srcy, srcwidth, srcheight), srcUnit, nullptr);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit srcUnit)
{
    return DrawImage(image, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(srcx),
                     static_cast<REAL>(srcy), static_cast<REAL>(srcwidth), static_cast<REAL>(srcheight), srcUnit);
}

// ---- Text -------------------------------------------------------------------------

namespace {

std::string Utf8(const char* text, INT length)
{
    if (text == nullptr)
        return std::string();
    // A negative length means the text ends at its null character. Otherwise exactly length bytes
    // are taken, null characters included, so the buffer must hold that many. The count is in
    // bytes, and a cut inside a UTF-8 sequence would split a character.
    return length < 0 ? std::string(text) : std::string(text, static_cast<size_t>(length));
}

// A scratch context for measuring: text metrics do not depend on the
// surface (hinting is off everywhere), only on the matrix.
struct MeasureContext {
    MeasureContext()
    {
        // One pixel is enough, since nothing is ever painted on it. Because measuring never
        // touches the target's surface, it also works while a DC is out.
        surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cr = cairo_create(surface);
    }
    ~MeasureContext()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // A copy would destroy the same context and surface twice.
    MeasureContext(const MeasureContext&) = delete;
    MeasureContext& operator=(const MeasureContext&) = delete;
    cairo_surface_t* surface;
    cairo_t* cr;
};

}  // namespace

Status Graphics::DrawStringUtf8(const std::string& text, const Font* font, const RectF& layout,
                                const StringFormat* format, const Brush* brush, bool fromPoint)
{
    GP_CHECK_TARGET();
    if (font == nullptr || brush == nullptr || detail::BrushStatus(*brush) != Ok)
        return SetStatus(InvalidParameter);
    if (m_target->hdcOut)
        return SetStatus(ObjectBusy);
    if (m_state->ClipsAll())
        return SetStatus(Ok);
    Frame frame(*this);
    if (frame.status != Ok)
        return SetStatus(frame.status);
    // From a point only the corner counts; the size is set to 0 by 0, so there is no box to lay
    // the text in.
    const RectF box = fromPoint ? RectF(layout.X, layout.Y, 0, 0) : layout;
    return SetStatus(detail::DrawString(frame.cr, GetTextTarget(), text, *font, box, format, *brush));
}

Status Graphics::DrawStrings(const StringBox* boxes, INT count, const Font* font, const StringFormat* format,
                             const Brush* brush)
{
    GP_CHECK_TARGET();
    if (boxes == nullptr || count < 0 || font == nullptr || brush == nullptr || detail::BrushStatus(*brush) != Ok)
        return SetStatus(InvalidParameter);
    if (m_target->hdcOut)
        return SetStatus(ObjectBusy);
    if (m_state->ClipsAll() || count == 0)
        return SetStatus(Ok);
    // One Frame serves all the strings, so the clip and the matrix are set up once rather than for
    // each string.
    Frame frame(*this);
    if (frame.status != Ok)
        return SetStatus(frame.status);
    // Glyphs share a call only under a clip of whole pixels, laid on cr.
    constexpr int kFar = 1 << 29;
    // Covers everything when there is no clip; WholePixelBox puts the real box in its place when
    // there is one. A null box passed on below keeps the strings from sharing a call.
    detail::PixelRect clipBox{-kFar, -kFar, 2 * kFar, 2 * kFar};
    const bool together = m_target->kind == TargetKind::Image && frame.mask == nullptr &&
                          frame.pendingClip == nullptr &&
                          (frame.clip == nullptr || detail::WholePixelBox(*frame.clip, &clipBox));
    return SetStatus(detail::DrawStrings(frame.cr, GetTextTarget(), boxes, count, *font, format, *brush,
                                         together ? &clipBox : nullptr));
}

Status Graphics::MeasureStringUtf8(const std::string& text, const Font* font, const RectF& layout,
                                   const StringFormat* format, RectF* bounds, INT* codepointsFitted,
                                   INT* linesFilled) const
{
    GP_CHECK_TARGET();
    if (font == nullptr || bounds == nullptr)
        return SetStatus(InvalidParameter);
    MeasureContext mc;
    const cairo_matrix_t m = WorldToDevice();
    // The scratch context takes on the real world and page matrix, so text is measured at the size
    // it is drawn. The half pixel is left out, and the clip plays no part.
    cairo_set_matrix(mc.cr, &m);
    return SetStatus(detail::MeasureString(mc.cr, GetTextTarget(), text, *font, layout, format, bounds,
                                           codepointsFitted, linesFilled));
}

Status Graphics::MeasureRangesUtf8(const std::string& text, const Font* font, const RectF& layout,
                                   const StringFormat* format, INT regionCount, Region* regions) const
{
    GP_CHECK_TARGET();
    // No array is needed when no regions are asked for. Otherwise the caller provides regionCount
    // regions, which are filled in place.
    if (font == nullptr || (regionCount > 0 && regions == nullptr) || regionCount < 0)
        return SetStatus(InvalidParameter);
    MeasureContext mc;
    const cairo_matrix_t m = WorldToDevice();
    cairo_set_matrix(mc.cr, &m);
    return SetStatus(
        detail::MeasureCharacterRanges(mc.cr, GetTextTarget(), text, *font, layout, format, regionCount, regions));
}

// The layout size as a rectangle at the origin; the size of the bounds.
template <class Char>
Status Graphics::MeasureStringSize(const Char* text, INT length, const Font* font, const SizeF& layoutSize,
                                   const StringFormat* format, SizeF* size, INT* codepointsFitted,
                                   INT* linesFilled) const
{
    if (size == nullptr)
        return SetStatus(InvalidParameter);
    RectF bounds;
    // The overload is chosen by Char, so one body serves wide and UTF-8 text, and that overload
    // refuses null text. The caller's size is written only on success.
    const Status s = MeasureString(text, length, font, RectF(0, 0, layoutSize.Width, layoutSize.Height), format,
                                   &bounds, codepointsFitted, linesFilled);
    if (s == Ok)
        *size = SizeF(bounds.Width, bounds.Height);
    return s;
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                            const StringFormat* format, const Brush* brush)
{
    if (text == nullptr)
        return SetStatus(InvalidParameter);
    // Wide and narrow text meet here as UTF-8, so both kinds share the checks and the drawing of
    // DrawStringUtf8.
    return DrawStringUtf8(detail::ToUtf8(text, length), font, layout, format, brush, false);
}
Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush)
{
    // The bare nullptr stands for the format: without one the text code falls back on its own
    // defaults.
    return DrawString(text, length, font, origin, nullptr, brush);
}
Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                            const StringFormat* format, const Brush* brush)
{
    if (text == nullptr)
        return SetStatus(InvalidParameter);
    return DrawStringUtf8(detail::ToUtf8(text, length), font, RectF(origin.X, origin.Y, 0, 0), format, brush, true);
}
Status Graphics::DrawString(const char* text, INT length, const Font* font, const RectF& layout,
                            const StringFormat* format, const Brush* brush)
{
    if (text == nullptr)
        return SetStatus(InvalidParameter);
    // Narrow text is taken as UTF-8 as it stands; no code page conversion takes place.
    return DrawStringUtf8(Utf8(text, length), font, layout, format, brush, false);
}
Status Graphics::DrawString(const char* text, INT length, const Font* font, const PointF& origin, const Brush* brush)
{
    return DrawString(text, length, font, origin, nullptr, brush);
}
Status Graphics::DrawString(const char* text, INT length, const Font* font, const PointF& origin,
                            const StringFormat* format, const Brush* brush)
{
    if (text == nullptr)
        return SetStatus(InvalidParameter);
    return DrawStringUtf8(Utf8(text, length), font, RectF(origin.X, origin.Y, 0, 0), format, brush, true);
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                               const StringFormat* format, RectF* bounds, INT* codepointsFitted,
                               INT* linesFilled) const
{
    if (text == nullptr)
        return SetStatus(InvalidParameter);
    return MeasureStringUtf8(detail::ToUtf8(text, length), font, layout, format, bounds, codepointsFitted,
                             linesFilled);
}
Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const SizeF& layoutSize,
                               const StringFormat* format, SizeF* size, INT* codepointsFitted, INT* linesFilled) const
{
    return MeasureStringSize(text, length, font, layoutSize, format, size, codepointsFitted, linesFilled);
}
Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                               const StringFormat* format, RectF* bounds) const
{
    // Measuring from a point uses a box of no size, the same box DrawStringUtf8 lays out for a
    // point, so drawn and measured text agree.
    return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, bounds);
}
Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                               RectF* bounds) const
{
    return MeasureString(text, length, font, layout, nullptr, bounds);
}
Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                               RectF* bounds) const
{
    return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, bounds);
}

Status Graphics::MeasureString(const char* text, INT length, const Font* font, const RectF& layout,
                               const StringFormat* format, RectF* bounds, INT* codepointsFitted,
                               INT* linesFilled) const
{
    if (text == nullptr)
        return SetStatus(InvalidParameter);
    return MeasureStringUtf8(Utf8(text, length), font, layout, format, bounds, codepointsFitted, linesFilled);
}
Status Graphics::MeasureString(const char* text, INT length, const Font* font, const SizeF& layoutSize,
                               const StringFormat* format, SizeF* size, INT* codepointsFitted, INT* linesFilled) const
{
    return MeasureStringSize(text, length, font, layoutSize, format, size, codepointsFitted, linesFilled);
}
Status Graphics::MeasureString(const char* text, INT length, const Font* font, const PointF& origin,
                               const StringFormat* format, RectF* bounds) const
{
    return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, bounds);
}
Status Graphics::MeasureString(const char* text, INT length, const Font* font, const RectF& layout,
                               RectF* bounds) const
{
    return MeasureString(text, length, font, layout, nullptr, bounds);
}
Status Graphics::MeasureString(const char* text, INT length, const Font* font, const PointF& origin,
                               RectF* bounds) const
{
    return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, bounds);
}

Status Graphics::MeasureCharacterRanges(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                                        const StringFormat* format, INT regionCount, Region* regions) const
{
    if (text == nullptr)
        return SetStatus(InvalidParameter);
    // The null test has to come before the conversion, so null text is reported as
    // InvalidParameter even on a Graphics whose set-up failed.
    return MeasureRangesUtf8(detail::ToUtf8(text, length), font, layout, format, regionCount, regions);
}
Status Graphics::MeasureCharacterRanges(const char* text, INT length, const Font* font, const RectF& layout,
                                        const StringFormat* format, INT regionCount, Region* regions) const
{
    if (text == nullptr)
        return SetStatus(InvalidParameter);
    return MeasureRangesUtf8(Utf8(text, length), font, layout, format, regionCount, regions);
}

}  // namespace Gdiplus

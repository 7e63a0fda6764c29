/*
 * Implements the Win32-style window calls over a tree of Window records: classes, creation and
 * destruction, geometry, stacking, activation, default message handling, invalidation and
 * painting. A call turns its handle into a record with Lookup, changes the record and sends the
 * matching messages; since a handler may destroy the window, Alive is asked again before the
 * record is used further. The windows below one top-level share that top-level's display surface,
 * so MakeDC works out an origin and a clip region from the tree for a device context. TreeChanged
 * counts changes that may alter such a clip, and held contexts are placed anew when the count has
 * moved. Invalidation collects in a record's update region and flags, NextWindowToPaint picks who
 * paints next, and BeginPaint takes the pending state before it hands out its context.
 */
#include "platform/user/Windows.h"

#include "platform/base/KernelObject.h"
#include "platform/display/Display.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiDeviceContext.h"
#include "platform/gdi/GdiObjectData.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/user/Input.h"
#include "platform/user/MenuDetail.h"
#include "platform/user/Menus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/UserDetail.h"
#include "platform/user/WindowManager.h"
#include "platform/user/controls/Controls.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <strings.h>
#include <vector>

using user::wm::Handle;
using user::wm::Lookup;
using user::wm::Window;
using user::wm::WindowClass;

namespace {

// Internal WINDOWPOS flags: the client area did not move / change size.
constexpr UINT kNoClientSize = 0x0800;
// SetWindowPos sets these two bits before it sends WM_WINDOWPOSCHANGED, and DefWindowProc reads
// them there to decide whether WM_MOVE and WM_SIZE are due. A procedure that keeps
// WM_WINDOWPOSCHANGED from DefWindowProc therefore gets neither message from a change of position.
constexpr UINT kNoClientMove = 0x1000;

// The active top-level window. SetActiveWindow stores what TopLevel returns, so a child does not
// appear here. FreeWindow clears it, and GetActiveWindow still checks it against the registry
// before giving it out.
HWND g_active = nullptr;
// The one window held by LockWindowUpdate, which may be a child. Drawable counts its whole subtree
// as not drawable; SendDestroy clears it when the window goes.
HWND g_locked = nullptr;

// Windows that may have something to paint, so that a pass of the queue with
// nothing to paint walks no tree. Added to wherever paint is asked for;
// dropped lazily once a window has nothing left (or is gone).
struct PaintPending {
    // Not recursive: NextWindowToPaint holds it during its whole search, the walk of the tree
    // included, so nothing called from there may come back to NotePaint.
    std::mutex mutex;
    // No window is in here twice, as NotePaint searches before it adds. A pointer to a window that
    // has gone may stay for a while; it can still be read because a retired record keeps its
    // memory.
    std::vector<Window*> windows;
};

PaintPending& PendingPaints()
{
    // Not freed, so the list and its mutex stay valid even while other statics are torn down at
    // exit.
    static PaintPending* pending = new PaintPending;
    return *pending;
}

// The three reasons are independent: a window whose frame alone is pending, or that was asked for
// an internal paint, counts although its update region is null.
bool HasPaint(const Window* w) { return w->update != nullptr || w->ncPaint || w->internalPaint; }

// Call this wherever update, ncPaint or internalPaint goes from clear to set. NextWindowToPaint
// searches this list first, and unless the list is long enough for the walk of the tree, a window
// that is missing from it is not found. Noting a window again changes nothing.
void NotePaint(Window* w)
{
    PaintPending& p = PendingPaints();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (std::find(p.windows.begin(), p.windows.end(), w) == p.windows.end())
        p.windows.push_back(w);
}

// A child's caption follows its own WM_NCACTIVATE (MDI children), not the
// active top-level window.
std::map<const Window*, bool>& ChildCaptionActive()
{
    // DefWindowProc writes an entry when it handles WM_NCACTIVATE for a WS_CHILD window, and
    // FreeWindow erases it. A child without an entry counts as inactive.
    static std::map<const Window*, bool> flags;
    return flags;
}

// The button pressed and held (the mouse is captured meanwhile).
struct CaptionPress {
    // Null while no button is held, which is the first thing CaptionPressFilter tests.
    HWND hwnd = nullptr;
    // HTCLOSE, HTMINBUTTON or HTMAXBUTTON while a press lasts.
    int hit = HTNOWHERE;
    // Whether the mouse was over the button when last looked at; the button is drawn pressed only
    // while this holds.
    bool inside = false;
};
// One press at a time for the whole program. The release, WM_CAPTURECHANGED and FreeWindow end it,
// each by putting back an empty struct.
CaptionPress g_captionPress;

// Runs window procedures, which may destroy w, destroy other windows or restack the tree. Code
// that goes on with w has to ask Alive first, and a loop over children that sends should run over
// a copy of the list.
LRESULT Send(Window* w, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessage(Handle(w), message, wParam, lParam);
}

// Works for a retired record too: the registry is asked about the address, and as the memory is
// kept, no newer window can stand at that address and pass for the old one.
bool Alive(Window* w)
{
    return w != nullptr && Lookup(Handle(w)) != nullptr;
}

// Goes by the place in the tree and not by WS_CHILD. The desktop itself is not a top-level, since
// its parent is null.
bool IsTopLevel(const Window* w)
{
    return w->parent != nullptr && w->parent == user::wm::Desktop();
}

// Climbs until the parent is the desktop. A top-level gives itself, and so does the desktop.
Window* TopLevel(Window* w)
{
    while (w->parent != nullptr && !IsTopLevel(w))
        w = w->parent;
    return w;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

RECT Offset(RECT r, int dx, int dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

// Turns edges into position and size and clamps inverted rectangles to empty ones: {10, 10, 4, 30}
// becomes x 10, y 10, width 0, height 20.
cairo_rectangle_int_t CairoRect(const RECT& r)
{
    return {r.left, r.top, std::max(0, Width(r)), std::max(0, Height(r))};
}

// Client origin of a window in screen coordinates.
POINT ClientOrigin(const Window* w)
{
    // Each client rectangle is kept in its parent's client coordinates, so the offsets add up
    // along the chain. A child whose client starts at (5, 7), in a top-level whose client starts
    // at (104, 123), gives (109, 130).
    POINT p{0, 0};
    for (const Window* c = w; c != nullptr; c = c->parent) {
        p.x += c->client.left;
        p.y += c->client.top;
        if (c->parent == nullptr)
            break;
    }
    // The desktop's client origin is (0, 0): nothing of it was counted twice.
    return p;
}

// The corner of the whole window, frame included, in screen coordinates: the parent's client
// origin plus the corner of rect. The desktop has no parent, so its rectangle is taken as it
// stands.
POINT WindowOrigin(const Window* w)
{
    if (w->parent == nullptr)
        return POINT{w->rect.left, w->rect.top};
    const POINT p = ClientOrigin(w->parent);
    return POINT{p.x + w->rect.left, p.y + w->rect.top};
}

// WS_VISIBLE must be set on the window and on the whole line up to and including the desktop.
// Minimising does not clear the flag, so a minimised window still counts as visible here.
bool Visible(const Window* w)
{
    for (const Window* c = w; c != nullptr; c = c->parent) {
        if ((c->style & WS_VISIBLE) == 0)
            return false;
    }
    return true;
}

// Stricter than Visible: an ancestor that is locked or has its redraw switched off stops the whole
// subtree. VisibleOnSurface then returns an empty region and RedrawTree drops invalidations
// instead of storing them, so whoever switches redraw back on has to invalidate again.
bool Drawable(const Window* w)
{
    if (!Visible(w))
        return false;
    for (const Window* c = w; c != nullptr; c = c->parent) {
        if (!c->redraw || Handle(const_cast<Window*>(c)) == g_locked)
            return false;
    }
    return true;
}

// The region still belongs to the GDI object: copy it before translating it, and do not destroy
// it. Null when the lookup finds no region under the handle.
const cairo_region_t* RegionOf(HRGN h)
{
    auto* data = gdi::LookupObjectAs<gdi::RegionData>(h, gdi::ObjectKind::Region);
    return data != nullptr ? data->region : nullptr;
}

// ------------------------------------------------------------ frame metrics

bool HasThickFrame(DWORD style, DWORD) { return (style & WS_THICKFRAME) != 0; }
// WS_THICKFRAME rules out WS_DLGFRAME but not WS_EX_DLGMODALFRAME. With both of the latter kind
// present FrameWidth still takes the thick width, because it asks for the thick frame first.
bool HasDlgFrame(DWORD style, DWORD exStyle)
{
    return (exStyle & WS_EX_DLGMODALFRAME) != 0 || ((style & WS_DLGFRAME) != 0 && (style & WS_THICKFRAME) == 0);
}
// A style with neither WS_CHILD nor WS_POPUP is an overlapped window, which has a border even
// without WS_BORDER.
bool HasThinFrame(DWORD style) { return (style & WS_BORDER) != 0 || (style & (WS_CHILD | WS_POPUP)) == 0; }

// The order of the tests decides. WS_CAPTION contains both WS_BORDER and WS_DLGFRAME, so a
// captioned window without WS_THICKFRAME gets the dialog frame and not the thin border. The one
// width serves all four sides.
int FrameWidth(DWORD style, DWORD exStyle)
{
    if (HasThickFrame(style, exStyle))
        return GetSystemMetrics(SM_CXFRAME);
    if (HasDlgFrame(style, exStyle))
        return GetSystemMetrics(SM_CXDLGFRAME);
    if (HasThinFrame(style))
        return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

// The sunken edge inside the frame. WS_EX_CLIENTEDGE wins when both styles are set; DrawFrame
// chooses in the same order, so that the edge it draws fills the room reserved here.
int EdgeWidth(DWORD exStyle)
{
    if ((exStyle & WS_EX_CLIENTEDGE) != 0)
        return GetSystemMetrics(SM_CXEDGE);
    if ((exStyle & WS_EX_STATICEDGE) != 0)
        return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Testing for a non-zero result would take a
// window with a mere border for a captioned one.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// Layout, drawing and hit testing all take the height from here, which keeps the bar on the screen
// and the bar under the mouse the same.
int CaptionHeight(DWORD exStyle)
{
    return (exStyle & WS_EX_TOOLWINDOW) != 0 ? GetSystemMetrics(SM_CYCAPTION) - 4 : GetSystemMetrics(SM_CYCAPTION);
}

// The menu bar a window shows: top-level, non-child windows only.
HMENU MenuOf(const Window* w)
{
    // The id field holds a control id for children, so it must not be read as a menu without these
    // tests: a control with id 100 would otherwise be passed on as a menu handle.
    return IsTopLevel(w) && (w->style & WS_CHILD) == 0 ? reinterpret_cast<HMENU>(w->id) : nullptr;
}

// Client rectangle inside a window rectangle, both in the same coordinates;
// menuBar is the height of the bar under the caption.
RECT ClientFromWindow(const RECT& wr, DWORD style, DWORD exStyle, int menuBar = 0)
{
    // Works from the outside in: frame, caption, menu bar, edge, then scroll bars. With a frame of
    // 4, a caption of 19, no menu and an edge of 2, {0, 0, 200, 150} becomes {6, 25, 194, 144}.
    // DrawFrame and HitTest follow the same layout, so a change here has to be made there as well.
    RECT r = wr;
    const int f = FrameWidth(style, exStyle);
    r.left += f;
    r.top += f;
    r.right -= f;
    r.bottom -= f;
    if (HasCaption(style))
        r.top += CaptionHeight(exStyle);
    r.top += menuBar;
    const int e = EdgeWidth(exStyle);
    r.left += e;
    r.top += e;
    r.right -= e;
    r.bottom -= e;
    // The scroll bars come off after the edge, so they lie inside it, at the right and at the
    // bottom.
    if ((style & WS_VSCROLL) != 0)
        r.right -= GetSystemMetrics(SM_CXVSCROLL);
    if ((style & WS_HSCROLL) != 0)
        r.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // A window smaller than its own frame would come out inverted; it gets an empty client area
    // instead. At a width of 10 with 6 taken on each side, left is 6 and right is 4, and right is
    // then raised to 6.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

// ------------------------------------------------------------ visible region

// A window's whole rectangle in surface pixels.
cairo_rectangle_int_t OnSurface(const Window* w, POINT topOrigin)
{
    // Pixel (0, 0) of a surface is the top-level's outer corner, so a screen position turns into a
    // surface pixel by subtracting topOrigin.
    const POINT o = WindowOrigin(w);
    return cairo_rectangle_int_t{o.x - topOrigin.x, o.y - topOrigin.y, Width(w->rect), Height(w->rect)};
}

// What w and its descendants will paint again (pending updates and frames),
// within w, in surface pixels.
cairo_region_t* RepaintedOnSurface(const Window* w, POINT topOrigin)
{
    // Built from the window's own pending parts first and then, for each visible child, corrected
    // by what that child will paint. The caller destroys the result.
    cairo_region_t* r = cairo_region_create();
    const POINT co = ClientOrigin(w);
    const cairo_rectangle_int_t whole = OnSurface(w, topOrigin);
    const cairo_rectangle_int_t inner{co.x - topOrigin.x, co.y - topOrigin.y, Width(w->client), Height(w->client)};
    if (w->ncPaint) {
        cairo_region_union_rectangle(r, &whole);
        // The frame is the window without its client area, so a pending frame leaves a ring.
        cairo_region_subtract_rectangle(r, &inner);
    }
    if (w->update != nullptr) {
        cairo_region_t* u = cairo_region_copy(w->update);
        // update is kept in client coordinates; the client's corner on the surface brings it to
        // surface pixels. The copy keeps the stored region as it is.
        cairo_region_translate(u, inner.x, inner.y);
        cairo_region_union(r, u);
        cairo_region_destroy(u);
    }
    for (const Window* c : w->children) {
        if ((c->style & WS_VISIBLE) == 0)
            continue;
        const cairo_rectangle_int_t cr = OnSurface(c, topOrigin);
        // Inside a child's rectangle the child's own pending paint is what counts, so the share of
        // the parent is cut out there before the child's is added.
        cairo_region_subtract_rectangle(r, &cr);
        cairo_region_t* inChild = RepaintedOnSurface(c, topOrigin);
        // A child may reach beyond its parent's client area, where none of it shows.
        cairo_region_intersect_rectangle(inChild, &inner);
        cairo_region_union(r, inChild);
        cairo_region_destroy(inChild);
    }
    return r;
}

// The children of w that have painted and will not paint again: as on
// Windows, where a window's background is erased when it is shown, its
// own later paint never covers them (only what they will repaint).
cairo_region_t* KeptByChildren(const Window* w, POINT topOrigin)
{
    // MakeDC takes this away from the paint of a parent without WS_CLIPCHILDREN. If a child of 50
    // by 50 has its top 10 rows pending, the other 40 rows are kept and the parent may draw on
    // those 10 only, as the child will paint over them again. The caller destroys the result.
    cairo_region_t* kept = cairo_region_create();
    for (const Window* c : w->children) {
        if ((c->style & WS_VISIBLE) == 0)
            continue;
        const cairo_rectangle_int_t cr = OnSurface(c, topOrigin);
        cairo_region_union_rectangle(kept, &cr);
        cairo_region_t* again = RepaintedOnSurface(c, topOrigin);
        // Subtracts from all that has been gathered so far. Where siblings overlap, a spot that a
        // later one in the list will repaint is no longer kept for an earlier one.
        cairo_region_subtract(kept, again);
        cairo_region_destroy(again);
    }
    return kept;
}


// The part of the top-level surface a window may draw on, in surface pixels
// (top-level window coordinates). client: the client area, else the whole
// window.
cairo_region_t* VisibleOnSurface(Window* w, bool client)
{
    // Starts with the window's own rectangle and from then on only narrows it: by its region, the
    // client area of its parent and the siblings above it, then the same for each ancestor up to
    // the top-level, and last by its own children. The caller destroys the result.
    Window* top = TopLevel(w);
    const POINT topOrigin = WindowOrigin(top);
    auto toSurface = [&](const Window* x, const RECT& r) {
        // r in x's parent's client coordinates.
        const POINT o = x->parent != nullptr ? ClientOrigin(x->parent) : POINT{0, 0};
        return Offset(r, o.x - topOrigin.x, o.y - topOrigin.y);
    };
    cairo_region_t* vis = cairo_region_create();
    // An undrawable window gives an empty region and not null, so callers translate and intersect
    // the result without a test.
    if (!Drawable(w))
        return vis;
    Window* base = w;
    // A CS_PARENTDC child may draw on its parent's whole client area. The climb then starts at the
    // parent, so neither the child's own region nor its siblings narrow the result. The origin of
    // the context remains the child's, because MakeDC works that out separately.
    if (client && (w->cls->style & CS_PARENTDC) != 0 && w->parent != nullptr && !IsTopLevel(w))
        base = w->parent;
    const cairo_rectangle_int_t start = CairoRect(toSurface(base, client ? base->client : base->rect));
    cairo_region_union_rectangle(vis, &start);
    // Window regions and the client areas of the ancestors.
    for (Window* x = base; x != nullptr && x->parent != nullptr; x = x->parent) {
        // The region is stored relative to the window's corner, so a copy is moved to where that
        // corner lies on the surface. A handle that no longer leads to a region clips nothing.
        if (x->region != nullptr) {
            if (const cairo_region_t* rg = RegionOf(x->region)) {
                cairo_region_t* copy = cairo_region_copy(rg);
                const RECT wr = toSurface(x, x->rect);
                cairo_region_translate(copy, wr.left, wr.top);
                cairo_region_intersect(vis, copy);
                cairo_region_destroy(copy);
            }
        }
        // The climb ends here because each top-level has a surface of its own; which top-level
        // covers which is settled by the display's stacking.
        if (IsTopLevel(x))
            break;
        const cairo_rectangle_int_t pc = CairoRect(toSurface(x->parent, x->parent->client));
        cairo_region_intersect_rectangle(vis, &pc);
        // Siblings above a clip-siblings window cover it.
        if ((x->style & WS_CLIPSIBLINGS) != 0) {
            // The list runs from the top of the z-order down, so the siblings before x are those
            // that lie above it, and the loop can stop on reaching x.
            for (Window* s : x->parent->children) {
                if (s == x)
                    break;
                if ((s->style & WS_VISIBLE) == 0)
                    continue;
                const cairo_rectangle_int_t sr = CairoRect(toSurface(s, s->rect));
                cairo_region_subtract_rectangle(vis, &sr);
            }
        }
    }
    // Only a client context based on the window itself gives way to the children. A whole-window
    // context, as used for the frame, is not cut by them.
    if (client && base == w && (w->style & WS_CLIPCHILDREN) != 0) {
        for (Window* c : w->children) {
            if ((c->style & WS_VISIBLE) == 0)
                continue;
            const cairo_rectangle_int_t cr = CairoRect(toSurface(c, c->rect));
            cairo_region_subtract_rectangle(vis, &cr);
        }
    }
    return vis;
}

// ------------------------------------------------------------ window DCs

struct DCInfo {
    HWND hwnd;
    // The top-level at the time the context was made; ReleaseDC and FlushWindowDCs report changed
    // rectangles for this window's surface.
    HWND top;
    // The thread that made the context. FlushWindowDCs touches only the contexts of the thread
    // that calls it.
    DWORD thread;
    // GetDC and GetWindowDC contexts may be held across messages: their
    // view follows the window tree (held), a paint's lives within its paint.
    bool held;
    // Whether the origin is the corner of the client area or that of the whole window; PlaceDCView
    // needs it to work out the view again.
    bool client;
    RECT painted;   // a paint's context: what the paint may change (surface pixels)
};

// Counts the changes to the window tree that can change what a window may
// draw on: sizes, places, showing, stacking, regions, styles, redraw and
// lock switches, surfaces. Invalidation changes none of it (a live page
// invalidates a read-out with every packet).
unsigned long g_treeGeneration = 0;

// MakeDC hands the counter's address to held contexts together with PlaceDCView, so a new value is
// the sign that their view is out of date. Code that changes one of the things listed above has to
// call this, or such contexts go on drawing with the old place and clip.
void TreeChanged() { ++g_treeGeneration; }

// Guards the map below, which contexts of several threads share. PlaceDCView locks it itself, so
// code that holds it must not draw on a held context.
std::mutex& WindowDCsMutex()
{
    static std::mutex m;
    return m;
}

// Holds what MakeDC made until ReleaseDC takes it out or the window is freed. A context that is
// missing here is not treated as a window's context.
std::map<HDC, DCInfo>& WindowDCs()
{
    static std::map<HDC, DCInfo> dcs;
    return dcs;
}

// Painting a window without a surface draws here: one pixel nobody shows,
// behind an empty visible region.
cairo_surface_t* ScratchSurface()
{
    // One surface for all such contexts, made on first use. They can share it because their
    // visible regions are empty and nothing is drawn.
    static cairo_surface_t* const scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    return scratch;
}

void PlaceDCView(HDC hdc);

// A context on the window's top-level surface; extra (device coordinates)
// narrows what it may touch further (BeginPaint's update region).
HDC MakeDC(Window* w, bool client, const cairo_region_t* extra)
{
    // extra also settles the kind of context. Null makes a held one, which follows the tree and
    // reports what was drawn on it; a region makes a paint's, whose view stays as worked out here
    // and whose visible extent is reported on release.
    Window* top = TopLevel(w);
    // The display is asked only when the record says that a surface exists. Otherwise the context
    // goes to the scratch surface with an empty clip, so a window that was not shown yet can still
    // be given a context.
    cairo_surface_t* surface = top->surface ? GetDisplay()->GetWindowSurface(Handle(top)) : nullptr;
    const bool scratch = surface == nullptr;
    const int dpi = GetDisplay()->GetDpi();
    HDC hdc = gdi::CreateSurfaceDC(scratch ? ScratchSurface() : surface, dpi, dpi);
    const POINT topOrigin = WindowOrigin(top);
    // Where the context's (0, 0) lies on the surface: a client area at screen (109, 130) in a
    // top-level at (100, 100) gives (9, 30).
    POINT origin = client ? ClientOrigin(w) : WindowOrigin(w);
    origin.x -= topOrigin.x;
    origin.y -= topOrigin.y;
    cairo_region_t* vis = scratch ? cairo_region_create() : VisibleOnSurface(w, client);
    // For the paint of a parent that does not clip its children. With WS_CLIPCHILDREN they are cut
    // out already, and a held context may draw over them. Both regions are still in surface
    // pixels, so this has to come before the translation.
    if (extra != nullptr && client && !scratch && (w->style & WS_CLIPCHILDREN) == 0 && !w->children.empty()) {
        cairo_region_t* kept = KeptByChildren(w, topOrigin);
        cairo_region_subtract(vis, kept);
        cairo_region_destroy(kept);
    }
    // From surface pixels to the context's own coordinates, in which extra is given. Intersecting
    // before this step would compare regions with different origins.
    cairo_region_translate(vis, -origin.x, -origin.y);
    if (extra != nullptr)
        cairo_region_intersect(vis, extra);
    gdi::SetSurfaceDCView(hdc, origin, vis);
    cairo_rectangle_int_t ext;
    cairo_region_get_extents(vis, &ext);
    cairo_region_destroy(vis);
    // The extents of the final clip, moved back to surface pixels. With an empty clip the width is
    // 0, and ReleaseDC then reports no change.
    const RECT painted{ext.x + origin.x, ext.y + origin.y, ext.x + origin.x + ext.width, ext.y + origin.y + ext.height};
    std::lock_guard<std::mutex> lock(WindowDCsMutex());
    WindowDCs()[hdc] = DCInfo{Handle(w), Handle(top), GetCurrentThreadId(), extra == nullptr, client, painted};
    // Done after the entry is in the map, because PlaceDCView leaves a context alone that it does
    // not find there.
    if (extra == nullptr)
        gdi::SetSurfaceDCFollower(hdc, &g_treeGeneration, &PlaceDCView);
    return hdc;
}

// A held context drawn on after its window moved, was covered, hidden or
// resized lands where the window is now, as a Windows DC does.
void PlaceDCView(HDC hdc)
{
    // The entry is copied so that the lock is not held during the calls into GDI and the display
    // below.
    DCInfo info{};
    {
        std::lock_guard<std::mutex> lock(WindowDCsMutex());
        auto it = WindowDCs().find(hdc);
        if (it == WindowDCs().end())
            return;
        info = it->second;
    }
    Window* w = Lookup(info.hwnd);
    if (w == nullptr)
        return;
    Window* top = TopLevel(w);
    cairo_surface_t* surface = top->surface ? GetDisplay()->GetWindowSurface(Handle(top)) : nullptr;
    // The top-level has no surface now. The context has to leave the old one, which may be
    // destroyed already, and the empty clip makes further drawing on it do nothing.
    if (surface == nullptr) {
        gdi::RetargetSurfaceDC(hdc, ScratchSurface());
        cairo_region_t* none = cairo_region_create();
        gdi::SetSurfaceDCView(hdc, POINT{0, 0}, none);
        cairo_region_destroy(none);
        return;
    }
    // The surface may not be the one the context was made on, as when a pop-up was hidden and
    // shown again, so it is set afresh before the view.
    gdi::RetargetSurfaceDC(hdc, surface);
    const POINT topOrigin = WindowOrigin(top);
    POINT origin = info.client ? ClientOrigin(w) : WindowOrigin(w);
    origin.x -= topOrigin.x;
    origin.y -= topOrigin.y;
    cairo_region_t* vis = VisibleOnSurface(w, info.client);
    cairo_region_translate(vis, -origin.x, -origin.y);
    gdi::SetSurfaceDCView(hdc, origin, vis);
    cairo_region_destroy(vis);
}

class WindowDCSourceImpl : public Gdiplus::WindowDCSource {
public:
    // Despite the name this gives the client area's context: it calls ::GetDC and not
    // ::GetWindowDC. The context is a held one and must come back through ReleaseWindowDC.
    HDC GetWindowDC(HWND hwnd) override { return ::GetDC(hwnd); }
    void ReleaseWindowDC(HWND hwnd, HDC hdc) override { ::ReleaseDC(hwnd, hdc); }
};

void InstallGdiplusSource()
{
    // Both statics are set up once, on the first call; later calls do nothing. CreateWindowEx
    // calls this before it makes a record, so the source is in place by the time a window exists.
    static WindowDCSourceImpl source;
    static const bool installed = (Gdiplus::SetWindowDCSource(&source), true);
    (void)installed;
}

// ------------------------------------------------------------ invalidation

void AddUpdate(Window* w, const cairo_region_t* rgnClient, bool erase)
{
    // Clips to the client area first, so an invalidation that misses it leaves update null and
    // asks for no paint. update is thus either null or not empty, which HasPaint relies on. erase
    // is only ever set here: a later call without it does not cancel an earlier request.
    cairo_region_t* r = cairo_region_copy(rgnClient);
    const cairo_rectangle_int_t cr{0, 0, Width(w->client), Height(w->client)};
    cairo_region_intersect_rectangle(r, &cr);
    if (!cairo_region_is_empty(r)) {
        // Noting is needed only when the region is new; with one present the window is in the
        // pending list already.
        if (w->update == nullptr) {
            w->update = cairo_region_create();
            NotePaint(w);
        }
        cairo_region_union(w->update, r);
        if (erase)
            w->erase = true;
    }
    cairo_region_destroy(r);
}

void Validate(Window* w, const cairo_region_t* rgnClient)
{
    // A null region validates everything. Once nothing is left, update goes back to null and erase
    // is dropped with it, which is why BeginPaint reads erase before calling this.
    if (w->update == nullptr)
        return;
    if (rgnClient == nullptr)
        cairo_region_destroy(w->update), w->update = nullptr;
    else
        cairo_region_subtract(w->update, rgnClient);
    if (w->update != nullptr && cairo_region_is_empty(w->update)) {
        cairo_region_destroy(w->update);
        w->update = nullptr;
    }
    if (w->update == nullptr)
        w->erase = false;
}

// rgn: window coordinates of w (the whole window and its frame).
void RedrawTree(Window* w, const cairo_region_t* rgnWindow, UINT flags, bool top)
{
    // For a hidden, locked or redraw-off window an invalidation ends here, children included. A
    // pure validation goes on, since clearing pending paint does no harm there.
    if ((flags & RDW_INVALIDATE) != 0 && !Drawable(w))
        return;
    // The client area's place inside the window. With a frame of 4 and a caption of 19 this is (4,
    // 23), and the window point (10, 30) is the client point (6, 7).
    const int cx = w->client.left - w->rect.left;
    const int cy = w->client.top - w->rect.top;
    cairo_region_t* inClient = cairo_region_copy(rgnWindow);
    cairo_region_translate(inClient, -cx, -cy);
    if ((flags & RDW_INVALIDATE) != 0) {
        AddUpdate(w, inClient, (flags & RDW_ERASE) != 0);
        // The window the call was made for repaints its frame only with RDW_FRAME. For the windows
        // below it the frame is tested in any case, because it lies inside the area its parent
        // lost.
        if ((flags & RDW_FRAME) != 0 || !top) {
            // Touches the frame when the area reaches outside the client.
            cairo_region_t* nc = cairo_region_copy(rgnWindow);
            const cairo_rectangle_int_t cr{cx, cy, Width(w->client), Height(w->client)};
            cairo_region_subtract_rectangle(nc, &cr);
            const cairo_rectangle_int_t wr{0, 0, Width(w->rect), Height(w->rect)};
            cairo_region_intersect_rectangle(nc, &wr);
            // A single flag stands for the frame, so touching one pixel of it has the whole frame
            // drawn again.
            if (!cairo_region_is_empty(nc)) {
                w->ncPaint = true;
                NotePaint(w);
            }
            cairo_region_destroy(nc);
        }
        if ((flags & RDW_INTERNALPAINT) != 0) {
            w->internalPaint = true;
            NotePaint(w);
        }
    }
    if ((flags & RDW_VALIDATE) != 0) {
        Validate(w, inClient);
        // Validating the client area leaves a pending frame alone unless RDW_FRAME is given.
        // Children are entered with RDW_FRAME added, so a validation that goes down the tree
        // clears their frames too, save with RDW_NOFRAME.
        if ((flags & RDW_NOFRAME) == 0 && (flags & RDW_FRAME) != 0)
            w->ncPaint = false;
        if ((flags & RDW_NOINTERNALPAINT) != 0)
            w->internalPaint = false;
    }
    if ((flags & RDW_NOERASE) != 0 && (flags & RDW_INVALIDATE) == 0)
        w->erase = false;
    // RDW_ALLCHILDREN forces the walk and RDW_NOCHILDREN prevents it. With neither,
    // WS_CLIPCHILDREN decides: a parent that does not clip its children may draw under them, so
    // they have to paint again after it.
    const bool children = (flags & RDW_ALLCHILDREN) != 0 ||
                          ((flags & RDW_NOCHILDREN) == 0 && (w->style & WS_CLIPCHILDREN) == 0);
    if (children) {
        for (Window* c : w->children) {
            if ((c->style & WS_VISIBLE) == 0)
                continue;
            cairo_region_t* cr = cairo_region_copy(inClient);
            // A child's rect is given in this window's client coordinates, so subtracting its
            // corner yields the child's window coordinates. A region at (50, 40) is at (20, 10)
            // for a child at (30, 30).
            cairo_region_translate(cr, -c->rect.left, -c->rect.top);
            const cairo_rectangle_int_t bounds{0, 0, Width(c->rect), Height(c->rect)};
            cairo_region_intersect_rectangle(cr, &bounds);
            if (!cairo_region_is_empty(cr))
                RedrawTree(c, cr, flags | RDW_FRAME, false);
            cairo_region_destroy(cr);
        }
    }
    cairo_region_destroy(inClient);
}

// Takes in the frame and, through RDW_ALLCHILDREN, the children even of a window with
// WS_CLIPCHILDREN. It goes through RedrawTree, so it has no effect while the window is not
// drawable.
void InvalidateWhole(Window* w, bool erase)
{
    const cairo_rectangle_int_t r{0, 0, Width(w->rect), Height(w->rect)};
    cairo_region_t* rg = cairo_region_create_rectangle(&r);
    RedrawTree(w, rg, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | (erase ? UINT(RDW_ERASE) : 0u), true);
    cairo_region_destroy(rg);
}

// A rectangle of the parent's client area (its coordinates) was uncovered.
void InvalidateInParent(Window* w, const RECT& rectInParent)
{
    Window* p = w->parent;
    // Nothing has to be painted behind a top-level, as each has its own surface; the desktop has
    // no parent at all.
    if (p == nullptr || IsTopLevel(w))
        return;
    // RedrawTree wants window coordinates, so the parent's frame offset is added. RDW_ALLCHILDREN
    // below has the siblings that lie in the uncovered area paint as well, and not just the
    // parent's background.
    const RECT inWindow = Offset(rectInParent, p->client.left - p->rect.left, p->client.top - p->rect.top);
    const cairo_rectangle_int_t r = CairoRect(inWindow);
    cairo_region_t* rg = cairo_region_create_rectangle(&r);
    RedrawTree(p, rg, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN, true);
    cairo_region_destroy(rg);
}

// ------------------------------------------------------------ z-order

// ------------------------------------------------------------ surfaces

// A top-level window has a surface on the display only while someone may
// see it: made when it is first shown (at its size then), given back when a
// pop-up without a caption (tip, menu, drop-down list) is hidden, since
// those are hidden for good or shown again at another size, and when the
// window goes. Windows never shown (hidden tips, message windows) cost
// nothing on the display.
bool GivesSurfaceBackOnHide(const Window* w)
{
    return (w->style & WS_POPUP) != 0 && (w->style & WS_CAPTION) != WS_CAPTION;
}

// The nearest top-level above w that the display knows, for its stacking.
HWND SurfaceAbove(const Window* w)
{
    // Searches from w towards the front of the list, which is upward in z-order, and passes over
    // windows without a surface. Null means that no surface lies above.
    const auto& v = w->parent->children;
    auto it = std::find(v.begin(), v.end(), w);
    while (it != v.begin()) {
        --it;
        if ((*it)->surface)
            return Handle(*it);
    }
    return nullptr;
}

void EnsureSurface(Window* w)
{
    // Children and windows that have a surface already are left alone, so this can be called on
    // each showing.
    if (w->surface || !IsTopLevel(w))
        return;
    const HWND hwnd = Handle(w);
    GetDisplay()->CreateWindowSurface(hwnd, w->rect);
    // Set before the change is counted, so that a held context that is placed again finds the new
    // surface and leaves the scratch one.
    w->surface = true;
    TreeChanged();
    GetDisplay()->RaiseWindowSurface(hwnd, SurfaceAbove(w));
    // The new surface starts with the text the window has gathered while it had none.
    if (!w->text.empty())
        GetDisplay()->SetWindowTitle(hwnd, w->text.c_str());
}

void ReleaseSurface(Window* w)
{
    if (!w->surface)
        return;
    // The flag goes and the change is counted before the surface is destroyed, so a held context
    // that is drawn on afterwards turns to the scratch surface and not to the old one.
    w->surface = false;
    TreeChanged();
    GetDisplay()->DestroyWindowSurface(Handle(w));
}

// Takes w out of its parent's list but leaves w->parent as it is; SetParent sets the new parent
// itself.
void Unlink(Window* w)
{
    if (w->parent == nullptr)
        return;
    TreeChanged();
    auto& v = w->parent->children;
    v.erase(std::remove(v.begin(), v.end(), w), v.end());
}

// Places w among its siblings; after: HWND_TOP, HWND_BOTTOM, HWND_TOPMOST,
// HWND_NOTOPMOST or a sibling that ends up directly above it.
void LinkAfter(Window* w, HWND after)
{
    // w is taken out first, so this serves a new window and one that is being restacked alike,
    // with no duplicate in the list.
    TreeChanged();
    auto& v = w->parent->children;
    v.erase(std::remove(v.begin(), v.end(), w), v.end());
    const bool topLevel = IsTopLevel(w);
    if (after == HWND_TOPMOST) {
        w->exStyle |= WS_EX_TOPMOST;
        after = HWND_TOP;
    } else if (after == HWND_NOTOPMOST) {
        w->exStyle &= ~WS_EX_TOPMOST;
        after = HWND_TOP;
    }
    auto firstPlain = [&] {
        // Topmost windows stay above the others.
        auto it = v.begin();
        // Children and topmost windows go to the very front. A plain top-level goes behind the
        // leading topmost ones: raised into T1, T2, A it makes T1, T2, w, A. This counts on
        // topmost windows standing together at the front.
        if (topLevel && (w->exStyle & WS_EX_TOPMOST) == 0) {
            while (it != v.end() && ((*it)->exStyle & WS_EX_TOPMOST) != 0)
                ++it;
        }
        return it;
    };
    if (after == HWND_TOP) {
        v.insert(firstPlain(), w);
    } else if (after == HWND_BOTTOM) {
        if (topLevel && (w->exStyle & WS_EX_TOPMOST) != 0) {
            v.insert(firstPlain(), w);
        } else {
            v.push_back(w);
        }
    } else {
        // A handle that is stale or names no sibling acts like HWND_TOP. Otherwise w goes one
        // place after the sibling, that is, directly beneath it.
        Window* a = Lookup(after);
        auto it = a != nullptr ? std::find(v.begin(), v.end(), a) : v.end();
        if (it == v.end())
            v.insert(firstPlain(), w);
        else
            v.insert(it + 1, w);
    }
    // The display follows the order of the list. A window without a surface needs no call, since
    // EnsureSurface stacks it when the surface is made.
    if (topLevel && w->surface)
        GetDisplay()->RaiseWindowSurface(Handle(w), SurfaceAbove(w));
}

// ------------------------------------------------------------ min/max info

MINMAXINFO DefaultMinMax(const Window* w)
{
    MINMAXINFO mmi{};
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    int f = FrameWidth(w->style, w->exStyle);
    // Larger than the work area by the frame on each side, so that a maximised window's frame
    // falls outside it. A work area of 800 by 600 at (0, 0) with a frame of 4 gives 808 by 608 at
    // (-4, -4).
    mmi.ptMaxSize = POINT{Width(work) + 2 * f, Height(work) + 2 * f};
    mmi.ptMaxPosition = POINT{work.left - f, work.top - f};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
    mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXIMIZED) + 2 * f, GetSystemMetrics(SM_CYMAXIMIZED) + 2 * f};
    return mmi;
}

// The defaults go to the window procedure, which may change them. It may also destroy w, so
// callers ask Alive before they use the record again.
MINMAXINFO MinMaxOf(Window* w)
{
    MINMAXINFO mmi = DefaultMinMax(w);
    Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    return mmi;
}

// ------------------------------------------------------------ destruction

void SendDestroy(Window* w)
{
    // Set before the first message, so that DestroyWindow called from a handler returns at once
    // and no window goes through this twice. Here a parent hears WM_DESTROY before its children;
    // FreeWindow then sends WM_NCDESTROY the other way round, children first.
    w->destroying = true;
    user::wm::NotifyDestroy(Handle(w));
    // Lifting the lock changes what may be drawn, so it counts as a change of the tree.
    if (Handle(w) == g_locked) {
        g_locked = nullptr;
        TreeChanged();
    }
    Send(w, WM_DESTROY);
    if (!Alive(w))
        return;
    // A copy: a handler may destroy siblings.
    const std::vector<Window*> kids = w->children;
    for (Window* c : kids) {
        if (Alive(c) && !c->destroying)
            SendDestroy(c);
    }
}

void FreeWindow(Window* w)
{
    // A copy, because each child takes itself out of w->children in Unlink.
    const std::vector<Window*> kids = w->children;
    for (Window* c : kids) {
        if (Alive(c))
            FreeWindow(c);
    }
    // Sent while the record is still registered, since the handle has to lead to it for the
    // message to arrive.
    Send(w, WM_NCDESTROY);
    {
        std::lock_guard<std::mutex> lock(WindowDCsMutex());
        // Contexts that were not given back lose their entries, so neither WindowFromDC nor
        // FlushWindowDCs comes across this window again.
        for (auto it = WindowDCs().begin(); it != WindowDCs().end();) {
            if (it->second.hwnd == Handle(w))
                it = WindowDCs().erase(it);
            else
                ++it;
        }
    }
    const bool top = IsTopLevel(w);
    // As on Windows, the menu still set on a window goes with it.
    if (HMENU menu = MenuOf(w))
        user::detail::DestroyWindowMenu(Handle(w), menu);
    if (top)
        ReleaseSurface(w);
    Unlink(w);
    if (w->region != nullptr)
        DeleteObject(w->region);
    w->region = nullptr;
    ChildCaptionActive().erase(w);
    if (g_captionPress.hwnd == Handle(w))
        g_captionPress = CaptionPress{};
    if (Handle(w) == g_active)
        g_active = nullptr;
    // Comes last: it ends the handle, and the steps above still treat the window as a live one.
    user::wm::Retire(w);
}

void ActivateOther(Window* leaving)
{
    // The owner first, else the topmost visible top-level of this thread.
    HWND next = nullptr;
    // The destroying test keeps activation from a window that is itself about to go; its handle
    // would still pass Alive.
    if (leaving->owner != nullptr && Alive(leaving->owner) && Visible(leaving->owner) &&
        !leaving->owner->destroying)
        next = Handle(leaving->owner);
    if (next == nullptr) {
        for (Window* t : user::wm::Desktop()->children) {
            if (t != leaving && !t->destroying && Visible(t) && t->thread == leaving->thread &&
                (t->style & WS_DISABLED) == 0) {
                next = Handle(t);
                break;
            }
        }
    }
    // SetActiveWindow tells the leaving window that it is inactive. Only when no other window
    // follows do the messages have to be sent from here.
    if (next != nullptr) {
        SetActiveWindow(next);
    } else if (g_active == Handle(leaving)) {
        // Nothing left to activate: the window loses it all the same.
        Send(leaving, WM_NCACTIVATE, FALSE);
        if (Alive(leaving))
            Send(leaving, WM_ACTIVATE, WA_INACTIVE);
        g_active = nullptr;
    }
}

// ------------------------------------------------------------ non-client

void FillSys(CDC& dc, const RECT& r, int color)
{
    dc.FillSolidRect(&r, GetSysColor(color));
}

// ------------------------------------------------------------ caption

bool CaptionActive(Window* w)
{
    if ((w->style & WS_CHILD) != 0) {
        auto it = ChildCaptionActive().find(w);
        return it != ChildCaptionActive().end() && it->second;
    }
    return Handle(TopLevel(w)) == g_active;
}

// The caption's buttons in window coordinates: close at the right end,
// maximise/restore and minimise before it, as the classic look has them.
struct CaptionButtons {
    RECT close{}, max{}, min{};
    // The maximise and minimise buttons come as a pair when either style is set; the one without
    // its style is drawn greyed. max and min are filled in only when hasMinMax is true.
    bool hasClose = false, hasMinMax = false;
};

CaptionButtons CaptionButtonsOf(const Window* w)
{
    CaptionButtons b;
    if (!HasCaption(w->style) || (w->style & WS_SYSMENU) == 0)
        return b;
    const int f = FrameWidth(w->style, w->exStyle);
    const int ch = CaptionHeight(w->exStyle);
    // Worked through with a caption of 19, a frame of 4 and a window 200 wide: h is 14, bw 16, top
    // 6 and right 194. Close then spans 178 to 194, maximise 160 to 176 and minimise 144 to 160.
    // The floor of 4 keeps the buttons from vanishing in a very low caption.
    const int h = std::max(4, ch - 5);
    const int bw = h + 2;
    const int top = f + 2;
    const int right = Width(w->rect) - f - 2;
    b.hasClose = true;
    b.close = RECT{right - bw, top, right, top + h};
    if ((w->exStyle & WS_EX_TOOLWINDOW) == 0 && (w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0) {
        b.hasMinMax = true;
        b.max = RECT{b.close.left - 2 - bw, top, b.close.left - 2, top + h};
        b.min = RECT{b.max.left - bw, top, b.max.left, top + h};
    }
    return b;
}

// Right and bottom are outside, so buttons that touch, as minimise and maximise do, do not both
// match a point on their common edge.
bool InRect(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// A '#' is a pixel and other characters leave the background showing. The width comes from the
// string's end, but count has to match the number of rows in the table.
void DrawGlyphPixels(CDC& dc, int x, int y, const char* const* rows, int count, COLORREF color)
{
    for (int r = 0; r < count; ++r) {
        for (int c = 0; rows[r][c] != '\0'; ++c) {
            if (rows[r][c] == '#')
                dc.FillSolidRect(x + c, y + r, 1, 1, color);
        }
    }
}

void DrawCaptionButton(CDC& dc, const RECT& r, int kind, bool pressed, bool enabled)
{
    // kind: 0 close, 1 minimise, 2 maximise, 3 restore.
    RECT in = pressed ? user::controls::DrawPressedEdge(dc, r) : user::controls::DrawRaisedEdge(dc, r);
    dc.FillSolidRect(&in, GetSysColor(COLOR_3DFACE));
    static const char* const closeGlyph[] = {"##    ##", " ##  ## ", "  ####  ", "   ##   ",
                                             "  ####  ", " ##  ## ", "##    ##"};
    static const char* const minGlyph[] = {"######", "######"};
    static const char* const maxGlyph[] = {"#########", "#########", "#       #", "#       #", "#       #",
                                           "#       #", "#       #", "#       #", "#########"};
    static const char* const restoreGlyph[] = {"  ######", "  ######", "  #    #", "###### #", "###### #",
                                               "#    ###", "#    #", "#    #", "######"};
    const char* const* glyph = closeGlyph;
    // rows and cols have to fit the table chosen: rows bounds the loop in DrawGlyphPixels, and
    // both centre the sign.
    int rows = 7, cols = 8;
    if (kind == 1) {
        glyph = minGlyph;
        rows = 2;
        cols = 6;
    } else if (kind == 2) {
        glyph = maxGlyph;
        rows = 9;
        cols = 9;
    } else if (kind == 3) {
        glyph = restoreGlyph;
        rows = 9;
        cols = 9;
    }
    const int off = pressed ? 1 : 0;
    // Centred: in a button from 178 to 194 a sign 8 wide starts at (178 + 194 - 8) / 2 = 182.
    int x = (r.left + r.right - cols) / 2 + off;
    int y = (r.top + r.bottom - rows) / 2 + off;
    // The minimise bar does not sit in the middle but near the bottom left corner.
    if (kind == 1) {
        x = r.left + 4 + off;
        y = r.bottom - 6 + off;
    }
    // The light copy, one pixel down and right, has to come first; the grey one over it leaves a
    // light rim that makes the sign look engraved.
    if (!enabled) {
        DrawGlyphPixels(dc, x + 1, y + 1, glyph, rows, GetSysColor(COLOR_3DHIGHLIGHT));
        DrawGlyphPixels(dc, x, y, glyph, rows, GetSysColor(COLOR_GRAYTEXT));
    } else {
        DrawGlyphPixels(dc, x, y, glyph, rows, GetSysColor(COLOR_BTNTEXT));
    }
}

// Draws the buttons; returns the left end of the room they take.
int DrawCaptionButtons(Window* w, CDC& dc, int captionRight)
{
    const CaptionButtons b = CaptionButtonsOf(w);
    if (!b.hasClose)
        return captionRight;
    // Looks sunk only while the mouse is over the held button; sliding off raises it though the
    // press goes on.
    const bool held = g_captionPress.hwnd == Handle(w) && g_captionPress.inside;
    DrawCaptionButton(dc, b.close, 0, held && g_captionPress.hit == HTCLOSE, (w->cls->style & CS_NOCLOSE) == 0);
    if (!b.hasMinMax)
        return b.close.left - 2;
    // A maximised window shows the restore sign in the place of maximise, and a minimised one in
    // the place of minimise, which matches what CaptionCommand sends for them.
    DrawCaptionButton(dc, b.max, w->maximized ? 3 : 2, held && g_captionPress.hit == HTMAXBUTTON,
                      (w->style & WS_MAXIMIZEBOX) != 0);
    DrawCaptionButton(dc, b.min, w->minimized ? 3 : 1, held && g_captionPress.hit == HTMINBUTTON,
                      (w->style & WS_MINIMIZEBOX) != 0);
    // DrawFrame ends the title text here, 2 pixels left of the last button: 142 when minimise
    // starts at 144.
    return b.min.left - 2;
}

// The button under a window-coordinate point, HTCAPTION elsewhere on the bar.
int CaptionHit(const Window* w, int x, int y)
{
    // Uses the rectangles that the drawing uses. A greyed button still reports its own code;
    // whether a press on it counts is up to CaptionButtonEnabled.
    const CaptionButtons b = CaptionButtonsOf(w);
    if (b.hasClose && InRect(b.close, x, y))
        return HTCLOSE;
    if (b.hasMinMax && InRect(b.max, x, y))
        return HTMAXBUTTON;
    if (b.hasMinMax && InRect(b.min, x, y))
        return HTMINBUTTON;
    return HTCAPTION;
}

bool CaptionButtonEnabled(const Window* w, int hit)
{
    if (hit == HTCLOSE)
        return (w->cls->style & CS_NOCLOSE) == 0;
    if (hit == HTMAXBUTTON)
        return (w->style & WS_MAXIMIZEBOX) != 0;
    if (hit == HTMINBUTTON)
        return (w->style & WS_MINIMIZEBOX) != 0;
    return false;
}

// hit has to be one of the three button codes, since whatever is neither close nor minimise is
// taken for maximise. SC_RESTORE replaces the command when the window is in that state already.
UINT CaptionCommand(const Window* w, int hit)
{
    if (hit == HTCLOSE)
        return SC_CLOSE;
    if (hit == HTMINBUTTON)
        return w->minimized ? SC_RESTORE : SC_MINIMIZE;
    return w->maximized ? SC_RESTORE : SC_MAXIMIZE;
}

// Draws nothing itself: the frame is marked pending and the window's thread is woken to paint it
// later, so this can be called from inside a message.
void RepaintCaption(Window* w)
{
    w->ncPaint = true;
    NotePaint(w);
    user::detail::WakeThread(w->thread);
}

// While a caption button is held, the mouse belongs to it: moves redraw it
// pressed or raised, the release over it sends its WM_SYSCOMMAND. True when
// the message was taken.
bool CaptionPressFilter(Window* w, UINT message, LPARAM lParam)
{
    const HWND hwnd = Handle(w);
    if (g_captionPress.hwnd == nullptr || g_captionPress.hwnd != hwnd)
        return false;
    // The capture went elsewhere, so the press ends without a command. Returning false lets the
    // window's own procedure see the message as well.
    if (message == WM_CAPTURECHANGED) {
        g_captionPress = CaptionPress{};
        RepaintCaption(w);
        return false;
    }
    const bool clientMouse = message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
    const bool ncMouse = message >= WM_NCMOUSEMOVE && message <= WM_NCRBUTTONUP;
    if (!clientMouse && !ncMouse)
        return false;
    // Client mouse messages carry client coordinates and the non-client ones screen coordinates;
    // both are brought to the screen here, and then to the window's corner for CaptionHit.
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (clientMouse)
        ClientToScreen(hwnd, &p);
    const POINT o = WindowOrigin(w);
    const bool inside = CaptionHit(w, p.x - o.x, p.y - o.y) == g_captionPress.hit;
    if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) {
        // Repaints only when the mouse crosses the button's border, and not on each move.
        if (inside != g_captionPress.inside) {
            g_captionPress.inside = inside;
            RepaintCaption(w);
        }
        return true;
    }
    if (message != WM_LBUTTONUP && message != WM_NCLBUTTONUP)
        return true;   // other buttons wait until the press ends
    const int hit = g_captionPress.hit;
    // The press is cleared before ReleaseCapture, because the WM_CAPTURECHANGED that this brings
    // would otherwise come back in here with the press still set. hit was saved beforehand, as the
    // command needs it.
    g_captionPress = CaptionPress{};
    RepaintCaption(w);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    // Releasing the capture may have run handlers, so the window is checked again. Letting go
    // outside the button cancels the press.
    if (inside && Alive(w))
        SendMessage(hwnd, WM_SYSCOMMAND, CaptionCommand(w, hit), MAKELPARAM(p.x, p.y));
    return true;
}

void DrawFrame(Window* w, HDC hdc)
{
    // r shrinks from the whole window inwards, in the steps of ClientFromWindow, so that each part
    // is drawn in exactly the room that was reserved for it. dc borrows hdc, which still belongs
    // to the caller.
    CDC dc;
    dc.Attach(hdc);
    RECT r{0, 0, Width(w->rect), Height(w->rect)};
    const DWORD style = w->style;
    const DWORD ex = w->exStyle;
    if (HasThickFrame(style, ex) || HasDlgFrame(style, ex)) {
        // Classic raised frame: light and dark edges, face inside.
        const int f = FrameWidth(style, ex);
        dc.Draw3dRect(&r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        RECT in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        dc.Draw3dRect(&in, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
        // The two edges above take rings 0 and 1, and the rest is filled with the face colour:
        // rings 2 and 3 for a frame of 4.
        for (int i = 2; i < f; ++i) {
            RECT ring{r.left + i, r.top + i, r.right - i, r.bottom - i};
            dc.Draw3dRect(&ring, GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DFACE));
        }
        r = RECT{r.left + f, r.top + f, r.right - f, r.bottom - f};
    } else if (HasThinFrame(style)) {
        dc.Draw3dRect(&r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    if (HasCaption(style)) {
        const bool active = CaptionActive(w);
        // The bar is one pixel lower than the caption's height and a line in the face colour takes
        // the last row: of 19 rows, 18 are the bar.
        RECT cap{r.left, r.top, r.right, r.top + CaptionHeight(ex) - 1};
        FillSys(dc, cap, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        RECT line{r.left, cap.bottom, r.right, cap.bottom + 1};
        FillSys(dc, line, COLOR_3DFACE);
        NONCLIENTMETRICS ncm{};
        ncm.cbSize = sizeof(ncm);
        SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
        CFont font;
        font.CreateFontIndirect(&ncm.lfCaptionFont);
        CFont* old = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        const int textRight = DrawCaptionButtons(w, dc, cap.right);
        // The text stops 4 pixels before the right end, or at the buttons if these begin earlier.
        RECT text{cap.left + 4, cap.top, std::min<LONG>(cap.right - 4, textRight), cap.bottom};
        dc.DrawText(w->text.c_str(), static_cast<int>(w->text.size()), &text,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        // The font has to leave the context before it goes out of scope at the end of this block,
        // as a GDI object must not be deleted while it is selected.
        dc.SelectObject(old);
        r.top += CaptionHeight(ex);
    }
    if (HMENU menu = MenuOf(w)) {
        // The bar's height is only read here; its rows were laid out in WM_NCCALCSIZE, which also
        // took this room from the client area.
        const RECT bar{r.left, r.top, r.right, r.top + user::detail::MenuBarHeight(menu)};
        user::detail::DrawMenuBarInto(Handle(w), menu, hdc, bar);
        r.top = bar.bottom;
    }
    if ((ex & WS_EX_CLIENTEDGE) != 0) {
        dc.Draw3dRect(&r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
        RECT in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        dc.Draw3dRect(&in, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
        r = RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    } else if ((ex & WS_EX_STATICEDGE) != 0) {
        dc.Draw3dRect(&r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    if ((style & (WS_VSCROLL | WS_HSCROLL)) != 0)
        user::controls::DrawWindowScrollBars(Handle(w), dc);
    // Without this the destructor of dc would delete a context that belongs to the caller.
    dc.Detach();
}

LRESULT HitTest(Window* w, POINT screen)
{
    // Tests run from certain to less certain: outside, client area, frame, caption, menu bar,
    // scroll bars. What none of them claims, such as the client edge, counts as border.
    const POINT o = WindowOrigin(w);
    const RECT wr = Offset(RECT{0, 0, Width(w->rect), Height(w->rect)}, o.x, o.y);
    if (screen.x < wr.left || screen.x >= wr.right || screen.y < wr.top || screen.y >= wr.bottom)
        return HTNOWHERE;
    const POINT co = ClientOrigin(w);
    const RECT cr{co.x, co.y, co.x + Width(w->client), co.y + Height(w->client)};
    if (screen.x >= cr.left && screen.x < cr.right && screen.y >= cr.top && screen.y < cr.bottom)
        return HTCLIENT;
    const int f = FrameWidth(w->style, w->exStyle);
    const int x = screen.x - wr.left;
    const int y = screen.y - wr.top;
    const int cx = Width(wr);
    const int cy = Height(wr);
    // A window without a frame has f 0 and skips this. A frame that is not WS_THICKFRAME cannot be
    // dragged, so all of it is plain border.
    if (f > 0 && (x < f || y < f || x >= cx - f || y >= cy - f)) {
        if (!HasThickFrame(w->style, w->exStyle))
            return HTBORDER;
        // A corner reaches further along the sides than the frame is thick, to be easier to catch:
        // with a caption of 19 and a frame of 4, the first 23 pixels of the top side give
        // HTTOPLEFT.
        const int corner = GetSystemMetrics(SM_CYCAPTION) + f;
        const bool left = x < corner, right = x >= cx - corner, top = y < corner, bottom = y >= cy - corner;
        if (y < f)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (y >= cy - f)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (x < f)
            return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
        return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    }
    if (HasCaption(w->style) && y < f + CaptionHeight(w->exStyle))
        return CaptionHit(w, x, y);
    if (HMENU menu = MenuOf(w)) {
        const int barTop = f + (HasCaption(w->style) ? CaptionHeight(w->exStyle) : 0);
        if (y >= barTop && y < barTop + user::detail::MenuBarHeight(menu))
            return HTMENU;
    }
    // Where a vertical and a horizontal bar meet in the corner, the vertical one gets the point
    // because it is asked first.
    if ((w->style & WS_VSCROLL) != 0 && screen.x >= cr.right)
        return HTVSCROLL;
    if ((w->style & WS_HSCROLL) != 0 && screen.y >= cr.bottom)
        return HTHSCROLL;
    return HTBORDER;
}

// Tests the rectangle, with right and bottom outside, and then the window's region if it has one.
// Visibility is not looked at here; callers check it where it matters.
bool InWindowShape(Window* w, POINT screen)
{
    const POINT o = WindowOrigin(w);
    const int x = screen.x - o.x;
    const int y = screen.y - o.y;
    if (x < 0 || y < 0 || x >= Width(w->rect) || y >= Height(w->rect))
        return false;
    if (w->region != nullptr) {
        if (const cairo_region_t* rg = RegionOf(w->region))
            return cairo_region_contains_point(rg, x, y);
    }
    return true;
}

// The deepest window under a screen point among w's children, or w.
HWND DeepestAt(Window* w, POINT screen, int* hit)
{
    // Goes down the tree by asking children front to back. One that answers HTTRANSPARENT is
    // passed over for whatever lies behind it. hit is written only when a child takes the point,
    // so the caller has to store w's own answer beforehand.
    const POINT co = ClientOrigin(w);
    const bool inClient = screen.x >= co.x && screen.y >= co.y && screen.x < co.x + Width(w->client) &&
                          screen.y < co.y + Height(w->client);
    if (inClient) {
        for (Window* c : w->children) {
            if ((c->style & WS_VISIBLE) == 0 || !InWindowShape(c, screen))
                continue;
            const LRESULT ht = Send(c, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
            if (!Alive(c))
                continue;
            if (ht == HTTRANSPARENT)
                continue;
            *hit = static_cast<int>(ht);
            return DeepestAt(c, screen, hit);
        }
    }
    return Handle(w);
}

ATOM AddClassFrom(UINT style, WNDPROC proc, int clsExtra, int wndExtra, HINSTANCE inst, HICON icon,
                  HICON iconSm, HCURSOR cursor, HBRUSH bg, LPCSTR menu, LPCSTR name)
{
    // Returns 0 for a class without a name or a procedure, and for one whose name is an atom
    // number instead of a string. Negative extra sizes count as 0, and the class extra bytes start
    // out as zeros.
    if (name == nullptr || proc == nullptr)
        return 0;
    WindowClass c;
    if (IS_INTRESOURCE(name))
        return 0;
    c.name = name;
    c.style = style;
    c.proc = proc;
    c.wndExtra = std::max(0, wndExtra);
    c.extra.assign(static_cast<std::size_t>(std::max(0, clsExtra)), 0);
    c.instance = inst;
    c.icon = icon;
    c.iconSmall = iconSm;
    c.cursor = cursor;
    c.background = bg;
    c.menuName = menu;
    return user::wm::AddClass(c);
}

void NotifyParent(Window* w, UINT event)
{
    // Up the chain of ancestors until one asks not to be told.
    Window* c = w;
    // c climbs while the message keeps naming w, so each ancestor hears about the same window. The
    // climb ends at a window without WS_CHILD, at one with WS_EX_NOPARENTNOTIFY, and at a
    // top-level.
    while ((c->style & WS_CHILD) != 0 && (c->exStyle & WS_EX_NOPARENTNOTIFY) == 0 && c->parent != nullptr &&
           !IsTopLevel(c) && c->parent != user::wm::Desktop()) {
        Window* p = c->parent;
        Send(p, WM_PARENTNOTIFY, MAKEWPARAM(event, static_cast<WORD>(w->id)), reinterpret_cast<LPARAM>(Handle(w)));
        // A handler may have destroyed either window; both are needed for the next step.
        if (!Alive(p) || !Alive(w))
            return;
        c = p;
    }
}

HBRUSH BackgroundBrush(HBRUSH b)
{
    // Classes may name a system colour as COLOR_* + 1.
    const auto v = reinterpret_cast<ULONG_PTR>(b);
    // The 1 is added because 0 has to mean no brush, so 6 stands for system colour 5. Larger
    // values are real brush handles and pass through.
    if (v != 0 && v <= 31)
        return GetSysColorBrush(static_cast<int>(v - 1));
    return b;
}

}  // namespace

// ============================================================ classes

ATOM RegisterClass(const WNDCLASS* wc)
{
    if (wc == nullptr)
        return 0;
    return AddClassFrom(wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance, wc->hIcon,
                        nullptr, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName);
}

ATOM RegisterClassEx(const WNDCLASSEX* wc)
{
    // cbSize tells which layout the caller has filled in; another size is refused before the
    // fields are read.
    if (wc == nullptr || wc->cbSize != sizeof(WNDCLASSEX))
        return 0;
    return AddClassFrom(wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance, wc->hIcon,
                        wc->hIconSm, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName);
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance)
{
    return user::wm::RemoveClass(className, instance) ? TRUE : FALSE;
}

namespace {

// The standard controls register on first use of their names.
WindowClass* FindClassOrStandard(LPCSTR className, HINSTANCE instance)
{
    WindowClass* c = user::wm::FindClass(className, instance);
    // The first miss by name registers the standard controls and the search then runs once more.
    // Atoms are left out, since an atom exists only for a class that is registered already.
    if (c == nullptr && className != nullptr && !IS_INTRESOURCE(className)) {
        user::controls::RegisterStandardControlClasses();
        c = user::wm::FindClass(className, instance);
    }
    return c;
}

}  // namespace

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc)
{
    // The class name given back points into the class record and is not a copy.
    WindowClass* c = FindClassOrStandard(className, instance);
    if (c == nullptr || wc == nullptr)
        return FALSE;
    *wc = WNDCLASS{c->style, c->proc, static_cast<int>(c->extra.size()), c->wndExtra, c->instance, c->icon,
                   c->cursor, c->background, c->menuName, c->name.c_str()};
    return TRUE;
}

BOOL GetClassInfoEx(HINSTANCE instance, LPCSTR className, WNDCLASSEX* wc)
{
    WindowClass* c = FindClassOrStandard(className, instance);
    if (c == nullptr || wc == nullptr)
        return FALSE;
    *wc = WNDCLASSEX{sizeof(WNDCLASSEX), c->style, c->proc, static_cast<int>(c->extra.size()), c->wndExtra,
                     c->instance, c->icon, c->cursor, c->background, c->menuName, c->name.c_str(), c->iconSmall};
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int maxCount)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr || buffer == nullptr || maxCount <= 0)
        return 0;
    // Leaves room for the closing zero: "Button" with a maxCount of 4 gives "But" and returns 3.
    const int n = std::min(static_cast<int>(w->cls->name.size()), maxCount - 1);
    std::memcpy(buffer, w->cls->name.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr)
        return 0;
    WindowClass* c = w->cls;
    if (index >= 0) {
        // The whole value has to fit. With 8 class extra bytes and an 8-byte LONG_PTR, index 0 is
        // the only valid one. memcpy is used because the offset need not be aligned.
        if (static_cast<std::size_t>(index) + sizeof(LONG_PTR) > c->extra.size())
            return 0;
        ULONG_PTR v = 0;
        std::memcpy(&v, c->extra.data() + index, sizeof v);
        return v;
    }
    switch (index) {
    case GCLP_MENUNAME: return reinterpret_cast<ULONG_PTR>(c->menuName);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c->background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c->cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c->icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(c->iconSmall);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(c->instance);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c->wndExtra);
    case GCL_CBCLSEXTRA: return c->extra.size();
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_STYLE: return c->style;
    default: return 0;
    }
}

ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr)
        return 0;
    WindowClass* c = w->cls;
    // Read before the change, so that the former value can be returned. The record is shared, so a
    // change here is seen by the other windows of the class as well.
    const ULONG_PTR old = GetClassLongPtr(hwnd, index);
    if (index >= 0) {
        if (static_cast<std::size_t>(index) + sizeof(LONG_PTR) > c->extra.size())
            return 0;
        std::memcpy(c->extra.data() + index, &value, sizeof value);
        return old;
    }
    switch (index) {
    case GCLP_HBRBACKGROUND: c->background = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: c->cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HICON: c->icon = reinterpret_cast<HICON>(value); break;
    case GCLP_HICONSM: c->iconSmall = reinterpret_cast<HICON>(value); break;
    // Windows that exist already keep their procedure, because CreateWindowEx copies it into the
    // window's record. Only later ones get the new value.
    case GCLP_WNDPROC: c->proc = reinterpret_cast<WNDPROC>(value); break;
    case GCL_STYLE: c->style = static_cast<UINT>(value); break;
    default: return 0;
    }
    return old;
}

DWORD GetClassLong(HWND hwnd, int index)
{
    // Keeps the low 32 bits, so pointers and handles should be read with GetClassLongPtr.
    return static_cast<DWORD>(GetClassLongPtr(hwnd, index));
}

// ============================================================ creation

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parentHandle, HMENU menu, HINSTANCE instance, LPVOID param)
{
    InstallGdiplusSource();
    WindowClass* cls = FindClassOrStandard(className, instance);
    if (cls == nullptr)
        return nullptr;
    Window* desktop = user::wm::Desktop();
    Window* parent = desktop;
    Window* owner = nullptr;
    // A message-only window becomes an ordinary hidden top-level without an owner. It needs no
    // display surface as long as it is not shown.
    if (parentHandle == HWND_MESSAGE)
        parentHandle = nullptr;
    // For a child the handle names its parent, which has to exist. For other windows it names an
    // owner, and their parent is the desktop.
    if ((style & WS_CHILD) != 0) {
        parent = Lookup(parentHandle);
        if (parent == nullptr)
            return nullptr;
    } else if (parentHandle != nullptr) {
        Window* p = Lookup(parentHandle);
        if (p == nullptr)
            return nullptr;
        // Owners are top-levels, so a child given here stands for the top-level it lies in. The
        // desktop owns nothing.
        owner = p == desktop ? nullptr : TopLevel(p);
    }
    const bool topLevel = parent == desktop;
    if (topLevel && (style & WS_POPUP) == 0)
        style |= WS_CLIPSIBLINGS | WS_CAPTION;   // overlapped windows always have a caption

    // Default position and size for top-levels.
    if (x == CW_USEDEFAULT) {
        if (topLevel) {
            static int cascade = 0;
            // Ten steps of 26 pixels, then from the start again: the fourth such window lands at
            // (78, 78). A y given along with the default x is ignored.
            x = y = 26 * (cascade++ % 10);
        } else {
            x = y = 0;
        }
    }
    // A default width sets the height as well, to three quarters of the screen: 768 by 576 on a
    // screen of 1024 by 768.
    if (width == CW_USEDEFAULT) {
        if (topLevel) {
            const SIZE s = GetDisplay()->GetScreenSize();
            width = s.cx * 3 / 4;
            height = s.cy * 3 / 4;
        } else {
            width = height = 0;
        }
    }

    auto* w = new Window;
    w->cls = cls;
    w->proc = cls->proc;
    // WS_VISIBLE is held back until ShowWindow at the end, so the window is not drawable while it
    // handles its creation messages. The CREATESTRUCT below still carries the style as asked for.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->parent = parent;
    w->owner = owner;
    w->instance = instance;
    w->id = reinterpret_cast<LONG_PTR>(menu);
    w->extra.assign(static_cast<std::size_t>(cls->wndExtra), 0);
    w->thread = GetCurrentThreadId();
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    // The client area equals the whole window until WM_NCCALCSIZE has been answered further down.
    w->client = w->rect;
    // Has to come before the first message, because the handle is looked up in the registry on the
    // way to the procedure.
    user::wm::Register(w);
    const HWND hwnd = Handle(w);
    // Children go to the bottom (creation order is tab order), top-levels on top.
    if (topLevel)
        LinkAfter(w, HWND_TOP);   // its surface comes when it is shown
    else
        parent->children.push_back(w);
    TreeChanged();

    CREATESTRUCT cs{param, instance, menu, topLevel ? (owner != nullptr ? Handle(owner) : nullptr) : Handle(parent),
                    Height(w->rect), Width(w->rect), y, x, static_cast<LONG>(style), windowName,
                    className, exStyle};
    // Sizable and overlapped top-levels are asked for their limits first, so a window procedure
    // can receive WM_GETMINMAXINFO before WM_NCCREATE and must not count on its own data being
    // there.
    if (topLevel && ((style & WS_THICKFRAME) != 0 || (style & (WS_POPUP | WS_CHILD)) == 0)) {
        MINMAXINFO mmi = MinMaxOf(w);
        if (!Alive(w))
            return nullptr;
        // A window is never made larger than its maximum track size.
        const int cw = std::min<int>(Width(w->rect), mmi.ptMaxTrackSize.x);
        const int ch = std::min<int>(Height(w->rect), mmi.ptMaxTrackSize.y);
        w->rect.right = w->rect.left + std::max(0, cw);
        w->rect.bottom = w->rect.top + std::max(0, ch);
        cs.cx = cw;
        cs.cy = ch;
    }
    if (Send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
        if (Alive(w)) {
            // Refused: gone without WM_DESTROY.
            w->destroying = true;
            // Listeners are normally told by SendDestroy, which is skipped here because it would
            // also send WM_DESTROY.
            user::wm::NotifyDestroy(hwnd);
            FreeWindow(w);
        }
        return nullptr;
    }
    if (!Alive(w))
        return nullptr;
    w->created = true;
    // With wParam FALSE the message carries a single rectangle: the window goes in and the client
    // area comes out, both in the parent's client coordinates.
    RECT nc = w->rect;
    Send(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&nc));
    if (!Alive(w))
        return nullptr;
    w->client = nc;
    // A refusal at this stage goes through DestroyWindow with all its messages, other than one at
    // WM_NCCREATE, since the window counts as created by now.
    if (Send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (Alive(w))
            DestroyWindow(hwnd);
        return nullptr;
    }
    if (!Alive(w))
        return nullptr;
    // Sent directly, as no SetWindowPos has run that would bring them. The window is checked after
    // each message because any handler may have destroyed it.
    Send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(w->client), Height(w->client)));
    if (!Alive(w))
        return nullptr;
    Send(w, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
    if (!Alive(w))
        return nullptr;
    if (!topLevel) {
        NotifyParent(w, WM_CREATE);
        if (!Alive(w))
            return nullptr;
    }
    // Showing comes last, when the window is complete. If both state styles are given, maximised
    // wins.
    if ((style & WS_VISIBLE) != 0) {
        if ((style & WS_MAXIMIZE) != 0)
            ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        else if ((style & WS_MINIMIZE) != 0)
            ShowWindow(hwnd, SW_SHOWMINIMIZED);
        else
            ShowWindow(hwnd, SW_SHOW);
    }
    return Alive(w) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd)
{
    Window* w = Lookup(hwnd);
    // Refuses the desktop, a window that is already being destroyed, and a call from a thread
    // other than the one that created the window.
    if (w == nullptr || w->parent == nullptr || w->destroying || w->thread != GetCurrentThreadId())
        return FALSE;
    if ((w->style & WS_CHILD) != 0)
        NotifyParent(w, WM_DESTROY);
    // From here on TRUE is returned when a handler got there first: the window is gone or going,
    // which is what was asked for.
    if (!Alive(w) || w->destroying)
        return TRUE;
    if (Visible(w)) {
        // Hidden while still intact, so that the parent is told to repaint the place. If the
        // window was active, SetWindowPos also passes the activation on.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (!Alive(w) || w->destroying)
            return TRUE;
    }
    // Owned windows go first.
    for (Window* t : std::vector<Window*>(user::wm::Desktop()->children)) {
        // Runs over a copy of the desktop's list, which shrinks as windows go. One destroyed
        // window may take others with it, hence the Alive test.
        if (Alive(t) && t->owner == w && !t->destroying)
            DestroyWindow(Handle(t));
    }
    if (!Alive(w) || w->destroying)
        return TRUE;
    // Catches a window that was not visible, and so did not go through the hiding above, or one
    // that is active still.
    if (IsTopLevel(w) && g_active == hwnd)
        ActivateOther(w);
    if (!Alive(w) || w->destroying)
        return TRUE;
    // Two passes over the subtree: the first announces the end while the tree is still whole, the
    // second takes it apart.
    SendDestroy(w);
    if (Alive(w))
        FreeWindow(w);
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    Window* w = Lookup(hwnd);
    return w != nullptr ? TRUE : FALSE;
}

// ============================================================ the tree

HWND GetParent(HWND hwnd)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr || w->parent == nullptr)
        return nullptr;
    // A child gives its parent and a pop-up its owner. An overlapped window gives null even when
    // it has an owner.
    if ((w->style & WS_CHILD) != 0)
        return Handle(w->parent);
    if ((w->style & WS_POPUP) != 0 && w->owner != nullptr)
        return Handle(w->owner);
    return nullptr;
}

HWND SetParent(HWND child, HWND newParent)
{
    Window* w = Lookup(child);
    if (w == nullptr || w->parent == nullptr)
        return nullptr;
    Window* p = newParent != nullptr ? Lookup(newParent) : user::wm::Desktop();
    if (p == nullptr)
        return nullptr;
    for (Window* a = p; a != nullptr; a = a->parent) {
        if (a == w)
            return nullptr;   // would be its own ancestor
    }
    Window* old = w->parent;
    if (old == p)
        return Handle(old);
    const bool wasVisible = Visible(w);
    // Hiding first makes the old parent repaint the place; the showing below then has the window
    // painted at the new one, without activating it.
    if (wasVisible)
        ShowWindow(child, SW_HIDE);
    // A window that becomes a child draws on its new top-level's surface. One that becomes or
    // stays a top-level gets a surface again when it is shown.
    ReleaseSurface(w);
    Unlink(w);
    // The style is left as it is, so WS_CHILD is the caller's business. IsTopLevel below already
    // judges by the new parent.
    w->parent = p;
    if (IsTopLevel(w))
        LinkAfter(w, HWND_TOP);
    else
        p->children.insert(p->children.begin(), w);
    if (wasVisible)
        ShowWindow(child, SW_SHOWNA);
    return Handle(old);
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr)
        return nullptr;
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : Handle(w->children.front());
    if (cmd == GW_OWNER)
        return w->owner != nullptr ? Handle(w->owner) : nullptr;
    if (w->parent == nullptr)
        return nullptr;
    const auto& v = w->parent->children;
    auto it = std::find(v.begin(), v.end(), w);
    // Siblings are listed top first, so the next one lies lower in the z-order and the previous
    // one higher. At either end the answer is null.
    switch (cmd) {
    case GW_HWNDFIRST: return v.empty() ? nullptr : Handle(v.front());
    case GW_HWNDLAST: return v.empty() ? nullptr : Handle(v.back());
    case GW_HWNDNEXT: return it == v.end() || it + 1 == v.end() ? nullptr : Handle(*(it + 1));
    case GW_HWNDPREV: return it == v.end() || it == v.begin() ? nullptr : Handle(*(it - 1));
    default: return nullptr;
    }
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr || w->parent == nullptr)
        return nullptr;
    switch (flags) {
    case GA_PARENT: return Handle(w->parent);
    case GA_ROOT: return Handle(TopLevel(w));
    case GA_ROOTOWNER: {
        Window* t = TopLevel(w);
        // Climbs by parents and owners in turn. An owner may have been destroyed before the window
        // it owned; its record can still be asked, and Alive ends the climb there.
        while (t->owner != nullptr && Alive(t->owner))
            t = TopLevel(t->owner);
        return Handle(t);
    }
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    Window* w = hwnd != nullptr ? Lookup(hwnd) : user::wm::Desktop();
    if (w == nullptr || w->children.empty())
        return nullptr;
    return Handle(w->children.front());
}

HWND GetDlgItem(HWND dlg, int id)
{
    Window* w = Lookup(dlg);
    if (w == nullptr)
        return nullptr;
    // Looks at direct children only. When several have the same id, the highest in z-order wins.
    for (Window* c : w->children) {
        if (static_cast<int>(c->id) == id)
            return Handle(c);
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    Window* w = Lookup(hwnd);
    // Zero for a window without WS_CHILD, where id may hold a menu handle.
    return w != nullptr && (w->style & WS_CHILD) != 0 ? static_cast<int>(w->id) : 0;
}

int SetDlgCtrlID(HWND hwnd, int id)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr)
        return 0;
    const int old = static_cast<int>(w->id);
    w->id = id;
    return old;
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    Window* p = Lookup(parent);
    Window* w = Lookup(hwnd);
    if (p == nullptr || w == nullptr)
        return FALSE;
    // Climbs only through windows with WS_CHILD, so a pop-up is nobody's child here. A window is
    // not its own child either.
    for (Window* a = w; (a->style & WS_CHILD) != 0 && a->parent != nullptr; a = a->parent) {
        if (a->parent == p)
            return TRUE;
    }
    return FALSE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    Window* p = parent != nullptr ? Lookup(parent) : user::wm::Desktop();
    if (p == nullptr || proc == nullptr)
        return FALSE;
    // Descendants in z-order, depth first; the list is taken before the calls.
    std::vector<HWND> all;
    // Handles are gathered and not records, so that each can be looked up again before its call.
    // Windows made by proc during the run are not visited.
    std::function<void(Window*)> walk = [&](Window* x) {
        for (Window* c : x->children) {
            all.push_back(Handle(c));
            walk(c);
        }
    };
    walk(p);
    for (HWND h : all) {
        // Windows destroyed by an earlier call are passed over. proc ends the run by returning 0,
        // and the result is TRUE all the same.
        if (Lookup(h) != nullptr && !proc(h, lParam))
            break;
    }
    return TRUE;
}

HWND GetDesktopWindow()
{
    return Handle(user::wm::Desktop());
}

// ============================================================ position and state

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    TreeChanged();
    Window* w = Lookup(hwnd);
    if (w == nullptr || w->parent == nullptr)
        return FALSE;
    // A working copy. WM_WINDOWPOSCHANGING hands it to the procedure, which may change it, so the
    // steps below read wp and not the parameters.
    WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    // Fields that the flags declare unused get the present values, so that handlers see a full
    // rectangle whatever the caller passed.
    if ((wp.flags & SWP_NOMOVE) != 0) {
        wp.x = w->rect.left;
        wp.y = w->rect.top;
    }
    if ((wp.flags & SWP_NOSIZE) != 0) {
        wp.cx = Width(w->rect);
        wp.cy = Height(w->rect);
    }
    // A move or resize to the present place counts as none, which spares the layout, the messages
    // and the repaint.
    if (wp.x == w->rect.left && wp.y == w->rect.top)
        wp.flags |= SWP_NOMOVE;
    if (wp.cx == Width(w->rect) && wp.cy == Height(w->rect))
        wp.flags |= SWP_NOSIZE;
    // Showing a shown window or hiding a hidden one is no change. The flag is dropped here, so the
    // steps below can take it as a real switch.
    if (wasVisible)
        wp.flags &= ~SWP_SHOWWINDOW;
    else
        wp.flags &= ~SWP_HIDEWINDOW;
    if (wp.hwndInsertAfter == hwnd)
        wp.flags |= SWP_NOZORDER;

    if ((wp.flags & SWP_NOSENDCHANGING) == 0) {
        Send(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if (!Alive(w))
            return FALSE;
        // The handler may have changed the position or size.
        if ((wp.flags & SWP_NOMOVE) == 0 && wp.x == w->rect.left && wp.y == w->rect.top)
            wp.flags |= SWP_NOMOVE;
        if ((wp.flags & SWP_NOSIZE) == 0 && wp.cx == Width(w->rect) && wp.cy == Height(w->rect))
            wp.flags |= SWP_NOSIZE;
    }
    // Kept for repainting the place that is left behind and for telling whether the client area
    // moved or changed size.
    const RECT oldRect = w->rect;
    const RECT oldClient = w->client;
    const bool top = IsTopLevel(w);

    if ((wp.flags & SWP_NOZORDER) == 0)
        LinkAfter(w, wp.hwndInsertAfter);

    const bool moved = (wp.flags & SWP_NOMOVE) == 0;
    const bool sized = (wp.flags & SWP_NOSIZE) == 0;
    if (moved || sized || (wp.flags & SWP_FRAMECHANGED) != 0) {
        RECT nr{wp.x, wp.y, wp.x + std::max(0, wp.cx), wp.y + std::max(0, wp.cy)};
        if (sized || (wp.flags & SWP_FRAMECHANGED) != 0) {
            NCCALCSIZE_PARAMS params{};
            params.rgrc[0] = nr;
            params.rgrc[1] = oldRect;
            params.rgrc[2] = oldClient;
            params.lppos = &wp;
            // Set before the message, so that a handler that asks for the window's size is given
            // the new one. On return rgrc[0] holds the new client rectangle.
            w->rect = nr;
            Send(w, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
            if (!Alive(w))
                return FALSE;
            w->client = params.rgrc[0];
        } else {
            // A mere move leaves the frame as it is, so the client area shifts by the same
            // distance and the procedure is not asked.
            w->rect = nr;
            w->client = Offset(oldClient, nr.left - oldRect.left, nr.top - oldRect.top);
        }
        if (top)
            GetDisplay()->MoveWindowSurface(hwnd, w->rect);
    }
    // Comes after the geometry, because EnsureSurface makes the surface at the size in w->rect.
    if ((wp.flags & SWP_SHOWWINDOW) != 0) {
        w->style |= WS_VISIBLE;
        if (top) {
            EnsureSurface(w);
            GetDisplay()->ShowWindowSurface(hwnd, true);
        }
    } else if ((wp.flags & SWP_HIDEWINDOW) != 0) {
        w->style &= ~WS_VISIBLE;
        if (top) {
            GetDisplay()->ShowWindowSurface(hwnd, false);
            // The surface is hidden first and only then given back. Other top-levels keep theirs
            // for the next showing.
            if (GivesSurfaceBackOnHide(w))
                ReleaseSurface(w);
        }
    }
    if (Width(w->client) == Width(oldClient) && Height(w->client) == Height(oldClient))
        wp.flags |= kNoClientSize;
    if (w->client.left == oldClient.left && w->client.top == oldClient.top)
        wp.flags |= kNoClientMove;
    // Again once placed: a handler above may have drawn on the way.
    TreeChanged();

    // What must be painted again. Top-level surfaces keep their pixels
    // across moves; children are drawn on their top-level's surface.
    if ((wp.flags & SWP_NOREDRAW) == 0) {
        const bool changed = (wp.flags & SWP_NOMOVE) == 0 || (wp.flags & SWP_NOSIZE) == 0 ||
                             (wp.flags & SWP_FRAMECHANGED) != 0 || (wp.flags & SWP_NOZORDER) == 0;
        if ((wp.flags & SWP_HIDEWINDOW) != 0) {
            // What lay beneath a hidden child was at its old rectangle, so that is what the parent
            // and the siblings paint again.
            InvalidateInParent(w, oldRect);
        } else if ((wp.flags & SWP_SHOWWINDOW) != 0) {
            InvalidateWhole(w, true);
        } else if (wasVisible && changed) {
            if (!top && (moved || sized))
                InvalidateInParent(w, oldRect);
            // A child is painted anew even when it only changed its place in the z-order, since
            // parts covered by siblings may have come to light.
            if (!top || sized || (wp.flags & SWP_FRAMECHANGED) != 0)
                InvalidateWhole(w, true);
        }
    }

    // The message reports where the window has ended up, whatever the caller or the handler asked
    // for.
    wp.x = w->rect.left;
    wp.y = w->rect.top;
    wp.cx = Width(w->rect);
    wp.cy = Height(w->rect);
    Send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    if (!Alive(w))
        return TRUE;

    // Only showing or restacking activates, not a plain move. SetActiveWindow may call back in
    // here to raise the window, but it passes SWP_NOACTIVATE, which ends the circle.
    if (top && (wp.flags & SWP_NOACTIVATE) == 0 && (w->style & WS_VISIBLE) != 0 &&
        ((wp.flags & SWP_SHOWWINDOW) != 0 || (wp.flags & SWP_NOZORDER) == 0))
        SetActiveWindow(hwnd);
    // A hidden window cannot stay active. During destruction this is left out, as DestroyWindow
    // sees to it.
    if (top && (wp.flags & SWP_HIDEWINDOW) != 0 && g_active == hwnd && !w->destroying)
        ActivateOther(w);
    // A child moved, sized or raised without SWP_NOACTIVATE is told so; an
    // MDI child activates itself on it.
    if (!top && (w->style & WS_CHILD) != 0 && (wp.flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW)) == 0 &&
        Alive(w) && !w->destroying)
        Send(w, WM_CHILDACTIVATE);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : UINT(SWP_NOREDRAW)));
}

BOOL ShowWindow(HWND hwnd, int cmdShow)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr || w->parent == nullptr)
        return FALSE;
    // The result of this function: whether the window's own flag was set before, not whether the
    // call succeeded.
    const BOOL wasVisible = (w->style & WS_VISIBLE) != 0 ? TRUE : FALSE;
    // MDI children are shown like top-levels: to the front and activated
    // (by WM_CHILDACTIVATE), other children stay where they are.
    const bool child = (w->style & WS_CHILD) != 0 && (w->exStyle & WS_EX_MDICHILD) == 0;
    UINT swp = SWP_NOSIZE | SWP_NOMOVE;
    if (child)
        swp |= SWP_NOACTIVATE | SWP_NOZORDER;
    switch (cmdShow) {
    case SW_HIDE:
        if (!wasVisible)
            return FALSE;
        Send(w, WM_SHOWWINDOW, FALSE, 0);
        if (!Alive(w))
            return wasVisible;
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, swp | SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
        return wasVisible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        if (!w->minimized) {
            // When the window is maximised, restoreRect already holds the normal rectangle and
            // must not be overwritten. maximized stays set, which GetWindowPlacement reads as
            // restore to maximised.
            if (!w->maximized)
                w->restoreRect = w->rect;
            w->minimized = true;
            w->style |= WS_MINIMIZE;
            // Minimising only hides the surface. rect and WS_VISIBLE stay as they are, so code
            // that cares has to ask minimized as well.
            if (IsTopLevel(w))
                GetDisplay()->ShowWindowSurface(hwnd, false);
            Send(w, WM_SIZE, SIZE_MINIMIZED, 0);
        }
        if (!wasVisible && Alive(w)) {
            Send(w, WM_SHOWWINDOW, TRUE, 0);
            if (Alive(w))
                SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, swp | SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
            // SetWindowPos has just turned the surface on with SWP_SHOWWINDOW, so it has to be
            // switched off again.
            if (Alive(w) && IsTopLevel(w))
                GetDisplay()->ShowWindowSurface(hwnd, false);
        }
        return wasVisible;
    case SW_SHOWMAXIMIZED: {
        // Saved from the normal state only; otherwise the maximised rectangle would become the one
        // to return to.
        if (!w->maximized && !w->minimized)
            w->restoreRect = w->rect;
        const MINMAXINFO mmi = MinMaxOf(w);
        if (!Alive(w))
            return wasVisible;
        // The state is set before SetWindowPos, because the WM_SIZE that follows from it takes its
        // SIZE_MAXIMIZED from these flags.
        w->minimized = false;
        w->maximized = true;
        w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
        if (!wasVisible) {
            Send(w, WM_SHOWWINDOW, TRUE, 0);
            if (!Alive(w))
                return wasVisible;
        }
        if (IsTopLevel(w))
            GetDisplay()->ShowWindowSurface(hwnd, wasVisible != FALSE);
        SetWindowPos(hwnd, HWND_TOP, mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxSize.x, mmi.ptMaxSize.y,
                     (child ? SWP_NOACTIVATE | SWP_NOZORDER : 0) | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
        return wasVisible;
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (w->minimized || w->maximized) {
            const bool wasMin = w->minimized;
            w->minimized = false;
            w->maximized = false;
            w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            const RECT r = w->restoreRect;
            if (!wasVisible) {
                Send(w, WM_SHOWWINDOW, TRUE, 0);
                if (!Alive(w))
                    return wasVisible;
            }
            if (wasMin && IsTopLevel(w) && wasVisible)
                GetDisplay()->ShowWindowSurface(hwnd, true);
            SetWindowPos(hwnd, HWND_TOP, r.left, r.top, Width(r), Height(r),
                         (child ? SWP_NOACTIVATE | SWP_NOZORDER : 0) | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
            // Minimising did not change rect, so the client area may come back at the size it had
            // and DefWindowProc then sends no WM_SIZE. The window was told SIZE_MINIMIZED and has
            // to hear that this is over.
            if (Alive(w) && wasMin && (w->style & WS_VISIBLE) != 0) {
                Send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(w->client), Height(w->client)));
                if (Alive(w))
                    InvalidateWhole(w, true);
            }
            return wasVisible;
        }
        [[fallthrough]];
    default:
        if (cmdShow == SW_SHOWNA || cmdShow == SW_SHOWNOACTIVATE)
            swp |= SWP_NOACTIVATE | (cmdShow == SW_SHOWNA ? UINT(SWP_NOZORDER) : 0u);
        if (wasVisible) {
            // Already visible, so what remains is to bring it forward: an MDI child by restacking,
            // which sends WM_CHILDACTIVATE, and a top-level by activation.
            if (!child && (swp & SWP_NOACTIVATE) == 0) {
                if ((w->style & WS_CHILD) != 0)
                    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
                else
                    SetActiveWindow(hwnd);
            }
            return wasVisible;
        }
        Send(w, WM_SHOWWINDOW, TRUE, 0);
        if (!Alive(w))
            return wasVisible;
        // HWND_TOP counts only where swp lacks SWP_NOZORDER, so plain children and SW_SHOWNA keep
        // their place in the stack.
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, swp | SWP_SHOWWINDOW);
        return wasVisible;
    }
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr)
        return FALSE;
    // The result is the former state, so TRUE means that the window was disabled before the call.
    const BOOL wasDisabled = (w->style & WS_DISABLED) != 0 ? TRUE : FALSE;
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        Send(w, WM_ENABLE, TRUE);
    } else if (!enable && !wasDisabled) {
        // Lets the window end a capture or similar mode while it still takes input.
        Send(w, WM_CANCELMODE);
        if (!Alive(w))
            return wasDisabled;
        w->style |= WS_DISABLED;
        // A disabled window cannot keep the focus.
        HWND focus = GetFocus();
        if (focus == hwnd || IsChild(hwnd, focus))
            SetFocus(nullptr);
        if (Alive(w))
            Send(w, WM_ENABLE, FALSE);
    }
    return wasDisabled;
}

BOOL BringWindowToTop(HWND hwnd)
{
    // Without SWP_NOACTIVATE, so a visible top-level is activated as well as raised.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL IsWindowVisible(HWND hwnd)
{
    Window* w = Lookup(hwnd);
    return w != nullptr && Visible(w) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = Lookup(hwnd);
    return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd)
{
    Window* w = Lookup(hwnd);
    return w != nullptr && w->minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd)
{
    Window* w = Lookup(hwnd);
    return w != nullptr && w->maximized ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr || rect == nullptr)
        return FALSE;
    const POINT o = WindowOrigin(w);
    *rect = RECT{o.x, o.y, o.x + Width(w->rect), o.y + Height(w->rect)};
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr || rect == nullptr)
        return FALSE;
    *rect = RECT{0, 0, Width(w->client), Height(w->client)};
    return TRUE;
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle)
{
    if (rect == nullptr)
        return FALSE;
    // Undoes ClientFromWindow for a style without scroll bars. With a frame of 4, no edge and a
    // caption of 19, {0, 0, 200, 100} becomes {-4, -23, 204, 104}. No window is known here, so the
    // menu counts as one row even if it would wrap.
    const int f = FrameWidth(style, exStyle) + EdgeWidth(exStyle);
    rect->left -= f;
    rect->top -= f;
    rect->right += f;
    rect->bottom += f;
    if (HasCaption(style))
        rect->top -= CaptionHeight(exStyle);
    if (menu)
        rect->top -= GetSystemMetrics(SM_CYMENU);
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu)
{
    return AdjustWindowRectEx(rect, style, menu, 0);
}

namespace {

// Top-level placements are in work-area coordinates.
POINT PlacementOffset(const Window* w)
{
    // A child's placement stays in its parent's client coordinates. For a top-level with a work
    // area that begins 30 pixels down, screen y 130 is stored as 100.
    if (!IsTopLevel(w))
        return POINT{0, 0};
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    return POINT{work.left, work.top};
}

std::map<HDWP, std::vector<WINDOWPOS>>& DeferLists()
{
    // A handle is valid as long as it is a key here; both DeferWindowPos and EndDeferWindowPos
    // check this before they use it.
    static std::map<HDWP, std::vector<WINDOWPOS>> lists;
    return lists;
}

}  // namespace

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr || w->parent == nullptr || placement == nullptr)
        return FALSE;
    const POINT o = PlacementOffset(w);
    placement->length = sizeof(WINDOWPLACEMENT);
    // A window minimised from the maximised state keeps both flags.
    placement->flags = w->minimized && w->maximized ? UINT(WPF_RESTORETOMAXIMIZED) : 0u;
    placement->showCmd = w->minimized ? SW_SHOWMINIMIZED : w->maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // -1, -1 marks a position that does not apply to the present state.
    placement->ptMinPosition = w->minimized ? POINT{w->rect.left, w->rect.top} : POINT{-1, -1};
    placement->ptMaxPosition =
        w->maximized && !w->minimized ? POINT{w->rect.left, w->rect.top} : POINT{-1, -1};
    // For a minimised or maximised window rect is not the normal place, so the saved rectangle is
    // reported.
    const RECT normal = w->minimized || w->maximized ? w->restoreRect : w->rect;
    placement->rcNormalPosition = Offset(normal, -o.x, -o.y);
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr || w->parent == nullptr || placement == nullptr)
        return FALSE;
    const POINT o = PlacementOffset(w);
    const RECT normal = Offset(placement->rcNormalPosition, o.x, o.y);
    // The normal rectangle is where the window goes now, or where it comes
    // back to when it is minimised or maximised.
    if (w->minimized || w->maximized)
        w->restoreRect = normal;
    else
        SetWindowPos(hwnd, nullptr, normal.left, normal.top, Width(normal), Height(normal),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    if (!Alive(w))
        return FALSE;
    const UINT show = placement->showCmd;
    // Comes after restoreRect has been set, so that SW_SHOWNORMAL on a minimised or maximised
    // window goes to the new normal rectangle.
    ShowWindow(hwnd, static_cast<int>(show));
    // Minimised and maximised together is how a record notes that it should return to the
    // maximised state; GetWindowPlacement reads it back the same way.
    if (Alive(w) && w->minimized && (placement->flags & WPF_RESTORETOMAXIMIZED) != 0)
        w->maximized = true;
    return Alive(w) ? TRUE : FALSE;
}

HDWP BeginDeferWindowPos(int numWindows)
{
    // The number only reserves room: zero is allowed, and more windows than announced can be
    // added.
    if (numWindows < 0)
        return nullptr;
    auto* h = new HDWP__{0};
    DeferLists()[h].reserve(static_cast<std::size_t>(numWindows));
    return h;
}

HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    auto it = DeferLists().find(hWinPosInfo);
    if (it == DeferLists().end())
        return nullptr;
    // A window that has gone voids the whole batch. The handle is deleted here, so the caller must
    // not pass it to EndDeferWindowPos, and none of the windows moves.
    if (Lookup(hwnd) == nullptr) {
        DeferLists().erase(it);
        delete hWinPosInfo;
        return nullptr;
    }
    // A window deferred twice moves once, to the later place.
    WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
    auto same = std::find_if(it->second.begin(), it->second.end(),
                             [&](const WINDOWPOS& p) { return p.hwnd == hwnd; });
    if (same != it->second.end())
        *same = wp;
    else
        it->second.push_back(wp);
    return hWinPosInfo;
}

BOOL EndDeferWindowPos(HDWP hWinPosInfo)
{
    auto it = DeferLists().find(hWinPosInfo);
    if (it == DeferLists().end())
        return FALSE;
    // The list is taken out and the handle ended before the first move, because the handlers that
    // run during the moves may start batches of their own.
    const std::vector<WINDOWPOS> items = std::move(it->second);
    DeferLists().erase(it);
    delete hWinPosInfo;
    BOOL ok = TRUE;
    for (const WINDOWPOS& p : items) {
        // A window that cannot be moved makes the result FALSE but does not stop the others.
        if (Lookup(p.hwnd) == nullptr ||
            !SetWindowPos(p.hwnd, p.hwndInsertAfter, p.x, p.y, p.cx, p.cy, p.flags))
            ok = FALSE;
    }
    return ok;
}

// ============================================================ coordinates

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr || point == nullptr)
        return FALSE;
    const POINT o = ClientOrigin(w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr || point == nullptr)
        return FALSE;
    const POINT o = ClientOrigin(w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    POINT a{0, 0};
    POINT b{0, 0};
    // A null handle stands for the screen, whose origin stays (0, 0).
    if (from != nullptr) {
        Window* w = Lookup(from);
        if (w == nullptr)
            return 0;
        a = ClientOrigin(w);
    }
    if (to != nullptr) {
        Window* w = Lookup(to);
        if (w == nullptr)
            return 0;
        b = ClientOrigin(w);
    }
    // One shift serves all points: from a client origin of (100, 100) to one of (130, 90) it is
    // (-30, 10), so (5, 5) becomes (-25, 15). It is also returned, packed as two 16-bit halves, so
    // 0 can mean either no shift or a bad handle.
    const int dx = a.x - b.x;
    const int dy = a.y - b.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

HWND WindowFromPoint(POINT screen)
{
    int hit = HTNOWHERE;
    return user::detail::WindowFromScreenPoint(screen, &hit);
}

HWND ChildWindowFromPoint(HWND parent, POINT point)
{
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags)
{
    Window* p = Lookup(parent);
    if (p == nullptr)
        return nullptr;
    // A point outside the client area gives null, while one inside that no child takes gives the
    // parent. Only direct children are looked at, and no WM_NCHITTEST is sent.
    if (point.x < 0 || point.y < 0 || point.x >= Width(p->client) || point.y >= Height(p->client))
        return nullptr;
    const POINT o = ClientOrigin(p);
    const POINT screen{point.x + o.x, point.y + o.y};
    for (Window* c : p->children) {
        if ((flags & CWP_SKIPINVISIBLE) != 0 && (c->style & WS_VISIBLE) == 0)
            continue;
        if ((flags & CWP_SKIPDISABLED) != 0 && (c->style & WS_DISABLED) != 0)
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) != 0 && (c->exStyle & WS_EX_TRANSPARENT) != 0)
            continue;
        if (InWindowShape(c, screen))
            return Handle(c);
    }
    return parent;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr)
        return 0;
    // The window takes the region over, so the caller must not delete it afterwards. The former
    // one is deleted unless the same handle is set again; null removes the shape.
    if (w->region != nullptr && w->region != region)
        DeleteObject(w->region);
    w->region = region;
    TreeChanged();
    if (redraw && Visible(w)) {
        // For a child the parent repaints the rectangle, since a smaller shape uncovers what lies
        // beneath; the child is repainted along with it.
        if (IsTopLevel(w))
            InvalidateWhole(w, true);
        else
            InvalidateInParent(w, w->rect);
    }
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr || w->region == nullptr || region == nullptr)
        return ERROR;
    // Copies into the caller's region, so the window's own one stays with the window.
    return CombineRgn(region, w->region, nullptr, RGN_COPY);
}

// ============================================================ window data

LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr)
        return 0;
    if (index >= 0) {
        // With 12 extra bytes and index 8, the full 8 bytes would end at 16 and do not fit, but
        // the 4 bytes up to 12 do.
        if (static_cast<std::size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
            // A 32-bit read of the last four bytes is still in range.
            if (static_cast<std::size_t>(index) + sizeof(LONG) <= w->extra.size()) {
                LONG v = 0;
                std::memcpy(&v, w->extra.data() + index, sizeof v);
                return v;
            }
            return 0;
        }
        LONG_PTR v = 0;
        std::memcpy(&v, w->extra.data() + index, sizeof v);
        return v;
    }
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(GetParent(hwnd));
    case GWLP_ID: return w->id;
    // Going through LONG extends the sign, so a style with its top bit set, such as WS_POPUP,
    // comes out negative where LONG_PTR is wider.
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_USERDATA: return w->userData;
    default: return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr)
        return 0;
    // Read before the change, because it is the result.
    const LONG_PTR old = GetWindowLongPtr(hwnd, index);
    if (index >= 0) {
        if (static_cast<std::size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
            std::memcpy(w->extra.data() + index, &value, sizeof value);
        } else if (static_cast<std::size_t>(index) + sizeof(LONG) <= w->extra.size()) {
            // Near the end of the extra bytes only a 32-bit value fits, matching the short read in
            // GetWindowLongPtr.
            const LONG v = static_cast<LONG>(value);
            std::memcpy(w->extra.data() + index, &v, sizeof v);
        } else {
            return 0;
        }
        return old;
    }
    switch (index) {
    // Takes effect with the next message, as CallProc reads proc for each. The old value is
    // returned so that the new procedure can pass messages on through CallWindowProc.
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWLP_HWNDPARENT:
        if ((w->style & WS_CHILD) != 0) {
            SetParent(hwnd, reinterpret_cast<HWND>(value));
        } else {
            // For a window without WS_CHILD this index sets the owner and not the parent. A dead
            // handle, null or the desktop leaves it without one.
            Window* o = Lookup(reinterpret_cast<HWND>(value));
            w->owner = o != nullptr && o->parent != nullptr ? TopLevel(o) : nullptr;
        }
        break;
    case GWLP_ID: w->id = value; break;
    case GWLP_USERDATA: w->userData = value; break;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        // STYLESTRUCT: old and new.
        struct {
            DWORD oldStyle;
            DWORD newStyle;
        } ss{index == GWL_STYLE ? w->style : w->exStyle, static_cast<DWORD>(value)};
        // The handler may change newStyle, so what is stored afterwards comes from ss and not from
        // value.
        Send(w, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
        if (!Alive(w))
            return old;
        if (index == GWL_STYLE) {
            // WS_VISIBLE flips the flag without the messages ShowWindow sends.
            const bool top = IsTopLevel(w);
            const bool wasVisible = (w->style & WS_VISIBLE) != 0;
            w->style = ss.newStyle;
            TreeChanged();
            const bool nowVisible = (w->style & WS_VISIBLE) != 0;
            // The surface has to exist before it can be shown, and it is given back only after it
            // has been hidden.
            if (top && nowVisible && !wasVisible)
                EnsureSurface(w);
            if (top && wasVisible != nowVisible)
                GetDisplay()->ShowWindowSurface(hwnd, nowVisible);
            if (top && wasVisible && !nowVisible && GivesSurfaceBackOnHide(w))
                ReleaseSurface(w);
        } else {
            w->exStyle = ss.newStyle;
        }
        Send(w, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
        break;
    }
    default: return 0;
    }
    return old;
}

LONG GetWindowLong(HWND hwnd, int index)
{
    return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    // Handled here, 32 bits wide. SetWindowLongPtr would write a full LONG_PTR where it fits and
    // so overwrite the next four bytes as well.
    if (index >= 0) {
        Window* w = Lookup(hwnd);
        if (w == nullptr || static_cast<std::size_t>(index) + sizeof(LONG) > w->extra.size())
            return 0;
        LONG old = 0;
        std::memcpy(&old, w->extra.data() + index, sizeof old);
        std::memcpy(w->extra.data() + index, &value, sizeof value);
        return old;
    }
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
        return static_cast<LONG>(SetWindowLongPtr(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

BOOL SetWindowText(HWND hwnd, LPCSTR text)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr)
        return FALSE;
    // Goes through WM_SETTEXT, so that a window class can keep its text in its own way;
    // DefWindowProc stores it in the record.
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int maxCount)
{
    if (buffer == nullptr || maxCount <= 0 || Lookup(hwnd) == nullptr)
        return 0;
    // Emptied beforehand, so that the buffer holds a proper string even if the procedure ignores
    // WM_GETTEXT.
    buffer[0] = '\0';
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd)
{
    if (Lookup(hwnd) == nullptr)
        return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

namespace {

bool SamePropName(const std::string& stored, LPCSTR name)
{
    // A name given as an atom is stored as '#' and its decimal number, 100 as "#100". String names
    // are compared without regard to case.
    if (IS_INTRESOURCE(name))
        return stored.size() > 1 && stored[0] == '#' && stored == "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
    return strcasecmp(stored.c_str(), name) == 0;
}

// Makes the form that SamePropName compares with; the two have to stay in step.
std::string PropKey(LPCSTR name)
{
    return IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name)) : std::string(name);
}

}  // namespace

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr || name == nullptr)
        return FALSE;
    // A name that is there already gets the new value in place, so no name is stored twice.
    for (auto& p : w->props) {
        if (SamePropName(p.first, name)) {
            p.second = data;
            return TRUE;
        }
    }
    w->props.emplace_back(PropKey(name), data);
    return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr || name == nullptr)
        return nullptr;
    for (auto& p : w->props) {
        if (SamePropName(p.first, name))
            return p.second;
    }
    return nullptr;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr || name == nullptr)
        return nullptr;
    for (auto it = w->props.begin(); it != w->props.end(); ++it) {
        if (SamePropName(it->first, name)) {
            // The value goes back to the caller. The window keeps only the handle and does not
            // free what it names.
            HANDLE h = it->second;
            w->props.erase(it);
            return h;
        }
    }
    return nullptr;
}

// ============================================================ procedures

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc != nullptr ? proc(hwnd, message, wParam, lParam) : 0;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr)
        return 0;
    LRESULT result = 0;
    // The input and menu bar defaults see the message first. When one of them takes it, it has
    // filled in result and the switch below is not reached.
    if (user::detail::DefInputProc(hwnd, message, wParam, lParam, &result))
        return result;
    if (user::detail::DefMenuBarProc(hwnd, message, wParam, lParam, &result))
        return result;
    switch (message) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName))
            w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        RECT* r = reinterpret_cast<RECT*>(lParam);   // rgrc[0] when wParam is TRUE
        if (r != nullptr) {
            // The bar is laid out for this width first: it may wrap.
            HMENU menu = MenuOf(w);
            // The bar has the width between the frames, the same that DrawFrame and MenuBarRectOf
            // give it. Another width could wrap the items differently.
            const int bar = menu != nullptr ? user::detail::LayOutMenuBar(
                                                  menu, Width(*r) - 2 * FrameWidth(w->style, w->exStyle))
                                            : 0;
            *r = ClientFromWindow(*r, w->style, w->exStyle, bar);
        }
        return 0;
    }
    case WM_NCHITTEST:
        return HitTest(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // A press on a captioned child's frame brings it forward, which
        // activates an MDI child (WM_CHILDACTIVATE).
        if ((w->style & WS_CHILD) != 0 && HasCaption(w->style) && wParam != HTVSCROLL && wParam != HTHSCROLL) {
            SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            if (!Alive(w))
                return 0;
        }
        // A caption button is held until the release (CaptionPressFilter).
        if ((wParam == HTCLOSE || wParam == HTMINBUTTON || wParam == HTMAXBUTTON) &&
            CaptionButtonEnabled(w, static_cast<int>(wParam))) {
            // Starts as inside, because the mouse has just gone down on the button. The capture
            // brings later moves here even when the mouse leaves the window.
            g_captionPress = CaptionPress{hwnd, static_cast<int>(wParam), true};
            SetCapture(hwnd);
            RepaintCaption(w);
            return 0;
        }
        if (message == WM_NCLBUTTONDBLCLK && wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX) != 0) {
            // Restores from either state, so a double click on a maximised window's caption brings
            // back its normal size.
            SendMessage(hwnd, WM_SYSCOMMAND, w->maximized || w->minimized ? SC_RESTORE : SC_MAXIMIZE, lParam);
            return 0;
        }
        // A press on the window's own bar tracks until the release.
        if (wParam == HTVSCROLL || wParam == HTHSCROLL)
            user::controls::BeginScrollBarTracking(hwnd, wParam == HTVSCROLL ? SB_VERT : SB_HORZ,
                                                   POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_NCPAINT: {
        // A child without frame, edge or scroll bars has nothing to draw. Top-levels go on, as
        // they may still have a menu bar.
        if (!IsTopLevel(w) && FrameWidth(w->style, w->exStyle) == 0 && EdgeWidth(w->exStyle) == 0 &&
            (w->style & (WS_VSCROLL | WS_HSCROLL)) == 0)
            return 0;
        HDC hdc = GetWindowDC(hwnd);
        DrawFrame(w, hdc);
        ReleaseDC(hwnd, hdc);
        return 0;
    }
    case WM_NCACTIVATE:
        if ((w->style & WS_CHILD) != 0)
            ChildCaptionActive()[w] = wParam != 0;
        if (HasCaption(w->style)) {
            w->ncPaint = true;
            NotePaint(w);
            user::detail::WakeThread(w->thread);
        }
        return TRUE;
    case WM_ERASEBKGND: {
        HBRUSH brush = BackgroundBrush(w->cls->background);
        // Returning 0 says that nothing was erased; BeginPaint passes this on to the painter as
        // fErase.
        if (brush == nullptr)
            return 0;
        RECT r{0, 0, Width(w->client), Height(w->client)};
        FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
        return 1;
    }
    case WM_PAINT: {
        // Even with nothing to draw the pair has to run, because BeginPaint clears the pending
        // state. Otherwise the window would be picked for painting again and again.
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<LPCSTR>(lParam);
        w->text = text != nullptr ? text : "";
        if (IsTopLevel(w)) {
            GetDisplay()->SetWindowTitle(hwnd, w->text.c_str());
            // The caption shows the text, so it is drawn again, unless the window cannot be drawn
            // on at the moment.
            if (HasCaption(w->style) && Drawable(w)) {
                w->ncPaint = true;
                NotePaint(w);
                user::detail::WakeThread(w->thread);
            }
        }
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPSTR>(lParam);
        const auto max = static_cast<std::size_t>(wParam);
        if (buffer == nullptr || max == 0)
            return 0;
        // Copies at most wParam - 1 characters and closes with a zero; the result does not count
        // the zero.
        const std::size_t n = std::min(w->text.size(), max - 1);
        std::memcpy(buffer, w->text.data(), n);
        buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_WINDOWPOSCHANGED: {
        const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (wp == nullptr)
            return 0;
        // WM_MOVE and WM_SIZE have their source here. The second is preceded by a lookup because
        // the handler of the first may have destroyed the window.
        if ((wp->flags & kNoClientMove) == 0)
            SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
        if ((wp->flags & kNoClientSize) == 0 && Lookup(hwnd) != nullptr)
            SendMessage(hwnd, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : w->minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                        MAKELPARAM(Width(w->client), Height(w->client)));
        return 0;
    }
    case WM_SETREDRAW:
        // Switching redraw back on repaints nothing by itself, and invalidations made meanwhile
        // were dropped, so the caller has to invalidate.
        w->redraw = wParam != 0;
        TreeChanged();
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_ACTIVATE:
        // The activated window takes the focus unless one of its own has it.
        if (LOWORD(wParam) != WA_INACTIVE && !w->minimized) {
            HWND focus = GetFocus();
            if (focus != hwnd && !IsChild(hwnd, focus))
                SetFocus(hwnd);
        }
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of wParam do not belong to the command and are masked off before the
        // comparison.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        default: break;
        }
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
        if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) {
            dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
            // The background colour of the text and the returned brush have to agree, or letters
            // would stand in boxes of another colour.
            dc->SetBkColor(GetSysColor(field ? COLOR_WINDOW : COLOR_3DFACE));
        }
        return reinterpret_cast<LRESULT>(GetSysColorBrush(field ? COLOR_WINDOW : COLOR_3DFACE));
    }
    default:
        return 0;
    }
}

// ============================================================ activation

HWND GetActiveWindow()
{
    return Lookup(g_active) != nullptr ? g_active : nullptr;
}

HWND SetActiveWindow(HWND hwnd)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr || w->parent == nullptr)
        return nullptr;
    Window* top = TopLevel(w);
    const HWND prev = GetActiveWindow();
    if (Handle(top) == prev)
        return prev;
    // Set before the messages go out, so that handlers that ask see the new window, and so that an
    // activation from within a handler can be noticed below.
    g_active = Handle(top);
    if (Window* old = Lookup(prev)) {
        Send(old, WM_NCACTIVATE, FALSE);
        if (Alive(old))
            Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(Handle(top)));
    }
    // A handler of the former window destroyed this one or activated another. The later call has
    // done its work, so this one stops.
    if (!Alive(top) || g_active != Handle(top))
        return prev;
    // Raised only if not at the front already, and with SWP_NOACTIVATE, since SetWindowPos would
    // otherwise call back in here.
    if (top->parent->children.empty() || top->parent->children.front() != top)
        SetWindowPos(Handle(top), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (Alive(top))
        Send(top, WM_NCACTIVATE, TRUE);
    if (Alive(top))
        Send(top, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, top->minimized ? 1 : 0), reinterpret_cast<LPARAM>(prev));
    return prev;
}

HWND GetForegroundWindow()
{
    // The active and the foreground window are one and the same here.
    return GetActiveWindow();
}

BOOL SetForegroundWindow(HWND hwnd)
{
    if (Lookup(hwnd) == nullptr)
        return FALSE;
    SetActiveWindow(hwnd);
    return TRUE;
}

// ============================================================ painting

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    Window* w = hwnd != nullptr ? Lookup(hwnd) : nullptr;
    if (w == nullptr)
        return FALSE;
    cairo_region_t* rg = nullptr;
    if (rect != nullptr) {
        const cairo_rectangle_int_t r = CairoRect(*rect);
        rg = cairo_region_create_rectangle(&r);
    }
    // The rectangle comes in client coordinates and RedrawTree wants window coordinates, so the
    // client area's offset is added. Without a rectangle the client area is taken, not the frame.
    const int cx = w->client.left - w->rect.left;
    const int cy = w->client.top - w->rect.top;
    if (rg == nullptr) {
        const cairo_rectangle_int_t r{cx, cy, Width(w->client), Height(w->client)};
        rg = cairo_region_create_rectangle(&r);
    } else {
        cairo_region_translate(rg, cx, cy);
    }
    RedrawTree(w, rg, RDW_INVALIDATE | (erase ? UINT(RDW_ERASE) : 0u), true);
    cairo_region_destroy(rg);
    // Invalidation only marks. Waking the thread gives its message loop the occasion to find the
    // window and paint it.
    user::detail::WakeThread(w->thread);
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    if (region == nullptr)
        return InvalidateRect(hwnd, nullptr, erase);
    return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? UINT(RDW_ERASE) : 0u));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    // RDW_NOCHILDREN leaves the pending paint of the children alone; only this window's region
    // shrinks.
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND hwnd, HRGN region)
{
    return RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr)
        return FALSE;
    cairo_rectangle_int_t ext{0, 0, 0, 0};
    if (w->update != nullptr)
        cairo_region_get_extents(w->update, &ext);
    if (rect != nullptr)
        *rect = RECT{ext.x, ext.y, ext.x + ext.width, ext.y + ext.height};
    // Erases ahead of the paint. erase is cleared first so that BeginPaint does not do it a second
    // time, while the update region stays, as the painting itself is still due.
    if (erase && w->erase && w->update != nullptr) {
        HDC hdc = MakeDC(w, true, w->update);
        w->erase = false;
        Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc));
        ReleaseDC(hwnd, hdc);
    }
    return ext.width > 0 && ext.height > 0 ? TRUE : FALSE;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr || region == nullptr)
        return ERROR;
    RECT ignored;
    // Called for its erasing; the rectangle it fills in is not used.
    GetUpdateRect(hwnd, &ignored, erase);
    // Copying an empty region clears what the caller's region held before, and the rectangles of
    // the update region are then added one by one.
    HRGN empty = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(region, empty, nullptr, RGN_COPY);
    DeleteObject(empty);
    if (w->update == nullptr)
        return NULLREGION;
    const int n = cairo_region_num_rectangles(w->update);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(w->update, i, &r);
        HRGN part = CreateRectRgn(r.x, r.y, r.x + r.width, r.y + r.height);
        CombineRgn(region, region, part, RGN_OR);
        DeleteObject(part);
    }
    return n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL UpdateWindow(HWND hwnd)
{
    return RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    // A null handle means the desktop and with it the whole tree.
    Window* w = hwnd != nullptr ? Lookup(hwnd) : user::wm::Desktop();
    if (w == nullptr)
        return FALSE;
    if ((flags & (RDW_INVALIDATE | RDW_VALIDATE | RDW_INTERNALPAINT | RDW_NOINTERNALPAINT | RDW_NOERASE)) != 0) {
        // Client coordinates in, window coordinates for the walk.
        const int cx = w->client.left - w->rect.left;
        const int cy = w->client.top - w->rect.top;
        cairo_region_t* rg = nullptr;
        // A region takes precedence over a rectangle. If the handle leads to no region, an empty
        // one is used and nothing is marked.
        if (region != nullptr) {
            const cairo_region_t* src = RegionOf(region);
            rg = src != nullptr ? cairo_region_copy(src) : cairo_region_create();
            cairo_region_translate(rg, cx, cy);
        } else if (rect != nullptr) {
            const cairo_rectangle_int_t r = CairoRect(Offset(*rect, cx, cy));
            rg = cairo_region_create_rectangle(&r);
        } else {
            // With neither region nor rectangle, RDW_FRAME decides whether the whole window or
            // just its client area is meant.
            const cairo_rectangle_int_t r = (flags & RDW_FRAME) != 0
                                                ? cairo_rectangle_int_t{0, 0, Width(w->rect), Height(w->rect)}
                                                : cairo_rectangle_int_t{cx, cy, Width(w->client), Height(w->client)};
            rg = cairo_region_create_rectangle(&r);
            if ((flags & RDW_VALIDATE) != 0 && (flags & RDW_FRAME) != 0)
                w->ncPaint = false;
        }
        RedrawTree(w, rg, flags, true);
        cairo_region_destroy(rg);
        if ((flags & RDW_INVALIDATE) != 0)
            user::detail::WakeThread(w->thread);
    }
    if ((flags & (RDW_UPDATENOW | RDW_ERASENOW)) != 0) {
        // Paint the window and (with RDW_ALLCHILDREN or no clip-children) its
        // descendants now, each at most once.
        std::vector<HWND> order;
        // Handles are collected before the first message, because a paint handler may destroy or
        // restack windows; each is looked up again when its turn comes.
        std::function<void(Window*)> collect = [&](Window* x) {
            order.push_back(Handle(x));
            if ((flags & RDW_NOCHILDREN) != 0)
                return;
            for (Window* c : x->children)
                collect(c);
        };
        collect(w);
        for (HWND h : order) {
            Window* x = Lookup(h);
            // Windows of other threads are passed over and stay pending for their own queue.
            if (x == nullptr || x->thread != GetCurrentThreadId() || !Drawable(x))
                continue;
            if (x->update != nullptr || x->ncPaint || x->internalPaint) {
                if ((flags & RDW_UPDATENOW) != 0) {
                    Send(x, WM_PAINT);
                } else if (x->erase || x->ncPaint) {
                    // Erase-now: frame and background only.
                    if (x->ncPaint) {
                        x->ncPaint = false;
                        Send(x, WM_NCPAINT, 1);
                    }
                    if (Alive(x) && x->erase && x->update != nullptr) {
                        // Only the background is done here. The update region is kept, so WM_PAINT
                        // still comes later.
                        x->erase = false;
                        HDC hdc = MakeDC(x, true, x->update);
                        Send(x, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc));
                        ReleaseDC(h, hdc);
                    }
                }
            }
        }
    }
    return TRUE;
}

BOOL LockWindowUpdate(HWND hwnd)
{
    if (hwnd == nullptr) {
        HWND was = g_locked;
        // The lock has to be lifted before InvalidateWhole, which has no effect on a window that
        // is still locked. The whole window is painted anew because invalidations made during the
        // lock were not stored.
        g_locked = nullptr;
        TreeChanged();
        if (Window* w = Lookup(was))
            InvalidateWhole(w, true);
        return TRUE;
    }
    // A lock left by a window that has gone does not stand in the way of a new one.
    if (g_locked != nullptr && Lookup(g_locked) != nullptr)
        return FALSE;   // one window at a time
    if (Lookup(hwnd) == nullptr)
        return FALSE;
    g_locked = hwnd;
    TreeChanged();
    return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr || ps == nullptr)
        return nullptr;
    *ps = PAINTSTRUCT{};
    // The frame comes before the client area. The flag is cleared before the message, so that a
    // request made while the frame is being drawn is kept.
    if (w->ncPaint) {
        w->ncPaint = false;
        Send(w, WM_NCPAINT, 1);
        if (!Alive(w))
            return nullptr;
    }
    // Region and erase flag are copied out first, because Validate destroys the one and clears the
    // other.
    cairo_region_t* update = w->update != nullptr ? cairo_region_copy(w->update) : cairo_region_create();
    const bool erase = w->erase;
    // The pending state ends here and not in EndPaint, so whatever is invalidated during the paint
    // counts for the next one.
    Validate(w, nullptr);
    w->erase = false;
    w->internalPaint = false;
    // The update region narrows the context, so drawing outside it has no effect, and marks it as
    // a paint's for ReleaseDC.
    HDC hdc = MakeDC(w, true, update);
    cairo_rectangle_int_t ext;
    cairo_region_get_extents(update, &ext);
    cairo_region_destroy(update);
    ps->hdc = hdc;
    ps->rcPaint = RECT{ext.x, ext.y, ext.x + ext.width, ext.y + ext.height};
    ps->fErase = FALSE;
    if (erase) {
        // fErase tells the painter the background is still to be drawn.
        ps->fErase = Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc)) == 0 ? TRUE : FALSE;
    }
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (ps == nullptr)
        return FALSE;
    // Giving the context back is what reports the painted area to the display; a paint without
    // EndPaint is not announced there.
    ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd)
{
    if (hwnd == nullptr) {
        // The screen.
        CDC dc;
        if (!dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr))
            return nullptr;
        // Detach passes the context on to the caller; otherwise dc would delete it on the way out.
        // ReleaseDC with a null window deletes it later.
        return dc.Detach();
    }
    Window* w = Lookup(hwnd);
    // The desktop has no surface of its own, so its handle gives no context.
    if (w == nullptr || w->parent == nullptr)
        return nullptr;
    return MakeDC(w, true, nullptr);
}

HDC GetWindowDC(HWND hwnd)
{
    if (hwnd == nullptr)
        return GetDC(nullptr);
    Window* w = Lookup(hwnd);
    if (w == nullptr || w->parent == nullptr)
        return nullptr;
    return MakeDC(w, false, nullptr);
}

HWND WindowFromDC(HDC hdc)
{
    std::lock_guard<std::mutex> lock(WindowDCsMutex());
    auto it = WindowDCs().find(hdc);
    return it != WindowDCs().end() ? it->second.hwnd : nullptr;
}

int ReleaseDC(HWND hwnd, HDC hdc)
{
    DCInfo info{};
    {
        std::lock_guard<std::mutex> lock(WindowDCsMutex());
        auto it = WindowDCs().find(hdc);
        if (it == WindowDCs().end()) {
            // A screen context from GetDC(nullptr) is not in the map and is simply deleted. With a
            // window handle an unknown context is refused.
            if (hwnd == nullptr && hdc != nullptr)
                return DeleteDC(hdc) ? 1 : 0;
            return 0;
        }
        info = it->second;
        WindowDCs().erase(it);
    }
    std::vector<RECT> rects;
    // Taken before the context is deleted, since the record of what was drawn goes with it.
    bool changed = gdi::TakeSurfaceDCDamage(hdc, &rects);
    if (!info.held) {
        // A paint shows its whole update region, drawn or not.
        rects.assign(1, info.painted);
        // An empty visible area means that nothing could be drawn, so the display is not told.
        changed = info.painted.right > info.painted.left && info.painted.bottom > info.painted.top;
    }
    DeleteDC(hdc);
    if (changed && Lookup(info.top) != nullptr)
        for (const RECT& r : rects)
            GetDisplay()->SurfaceChanged(info.top, r);
    return 1;
}

namespace user::detail {

// Shows what has been drawn on held contexts without waiting for their release, for programs that
// keep one across messages.
void FlushWindowDCs()
{
    const DWORD self = GetCurrentThreadId();
    struct Change {
        HWND top;
        RECT rect;
    };
    std::vector<Change> changes;
    {
        std::lock_guard<std::mutex> lock(WindowDCsMutex());
        for (auto& [hdc, info] : WindowDCs()) {
            if (!info.held || info.thread != self)
                continue;
            std::vector<RECT> rects;
            // Taking the damage also resets it, so the same rectangle is not reported again on
            // release.
            if (gdi::TakeSurfaceDCDamage(hdc, &rects))
                for (const RECT& r : rects)
                    changes.push_back(Change{info.top, r});
        }
    }
    // The display is told after the lock has been let go, so its calls do not run while the map is
    // held.
    for (const Change& c : changes) {
        if (Lookup(c.top) != nullptr)
            GetDisplay()->SurfaceChanged(c.top, c.rect);
    }
}

}  // namespace user::detail

// ============================================================ for tests

namespace user {

void DestroyAllWindows()
{
    // Repeats because a handler may create new windows while the old ones go.
    for (;;) {
        std::vector<Window*> tops = user::wm::Desktop()->children;
        if (tops.empty())
            break;
        for (Window* t : tops) {
            if (Alive(t))
                DestroyWindow(Handle(t));
        }
        // A window of another thread cannot be destroyed from here.
        bool progress = false;
        for (Window* t : tops)
            progress = progress || !Alive(t);
        // A round in which no window went would repeat for ever, so the loop gives up.
        if (!progress)
            break;
    }
    g_active = nullptr;
    g_locked = nullptr;
}

int LiveWindowCount()
{
    return static_cast<int>(user::wm::LiveWindows().size());
}

std::vector<HWND> ChildWindows(HWND hwnd)
{
    std::vector<HWND> children;
    AppendChildWindows(hwnd, children);
    return children;
}

namespace {

void AppendChildren(const Window* w, std::vector<HWND>& out)
{
    // Reserves only for an empty buffer. Reserving the exact size on each of many appends would
    // move the contents every time.
    if (out.empty())
        out.reserve(w->children.size());   // a shared buffer grows as vectors grow
    for (Window* c : w->children)
        out.push_back(Handle(c));
}

}  // namespace

void AppendChildWindows(HWND hwnd, std::vector<HWND>& out)
{
    if (const Window* w = Lookup(hwnd))
        AppendChildren(w, out);
}

bool IsGivenWindowAlive(HWND given)
{
    // Reads through the handle without asking the registry, so it has to be one that named a
    // window at some time. Stale ones are fine, since retired records keep their memory; null or a
    // foreign value is not.
    return reinterpret_cast<const Window*>(given)->alive.load(std::memory_order_acquire);
}

void AppendChildrenOfGivenWindow(HWND given, std::vector<HWND>& out)
{
    // A retired record has no children.
    if (IsGivenWindowAlive(given))
        AppendChildren(reinterpret_cast<const Window*>(given), out);
}

}  // namespace user

// ============================================================ inside the window manager

namespace user::detail {

bool IsLiveWindow(HWND hwnd)
{
    return Lookup(hwnd) != nullptr;
}

DWORD WindowThread(HWND hwnd)
{
    // The thread is fixed at creation; read under the registry's guard.
    Window* w = Lookup(hwnd);
    return w != nullptr ? w->thread : 0;
}

LRESULT CallProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr || w->proc == nullptr)
        return 0;
    // Tracking of the menu bar and then a held caption button get the message before the window.
    // What they take does not reach its procedure, and the result is 0.
    if (user::detail::MenuBarTrackFilter(hwnd, message, wParam, lParam))
        return 0;
    if (CaptionPressFilter(w, message, lParam))
        return 0;
    return w->proc(hwnd, message, wParam, lParam);
}

namespace {

// Past this many, one walk of the tree (a whole frame being drawn) is cheaper
// than placing each of them.
constexpr std::size_t kFewPaints = 16;

HWND FirstToPaintInTree(DWORD threadId)
{
    std::function<HWND(Window*)> find = [&](Window* x) -> HWND {
        // Ends the search for the whole subtree, as in NextWindowToPaint, which asks the same
        // three things of each ancestor.
        if ((x->style & WS_VISIBLE) == 0 || !x->redraw || Handle(x) == g_locked)
            return nullptr;
        // A window of another thread is no answer, but its children are still searched, since they
        // may belong to this one.
        if (x->thread == threadId && HasPaint(x))
            return Handle(x);
        for (Window* c : x->children) {
            if (HWND h = find(c))
                return h;
        }
        return nullptr;
    };
    for (Window* t : user::wm::Desktop()->children) {
        if (HWND h = find(t))
            return h;
    }
    return nullptr;
}

}  // namespace

HWND NextWindowToPaint(DWORD threadId)
{
    // The first window in the tree's order (parents before children, each
    // level in z-order) among those asking for paint whose whole line up to
    // the desktop is shown, redrawn and not locked. Its place is the list of
    // child indices from the desktop down: the smallest list comes first.
    Window* best = nullptr;
    std::vector<std::size_t> bestPlace;
    std::vector<std::size_t> place;
    PaintPending& p = PendingPaints();
    std::lock_guard<std::mutex> lock(p.mutex);
    // The place where entries leave the list: records that are retired and windows that have been
    // painted or validated. alive is tested first and needs no registry lock.
    std::erase_if(p.windows, [](const Window* w) { return !w->alive || !HasPaint(w); });
    if (p.windows.size() > kFewPaints)
        return FirstToPaintInTree(threadId);
    for (Window* w : p.windows) {
        if (w->thread != threadId || w->parent == nullptr)
            continue;
        place.clear();
        bool paintable = true;
        for (Window* c = w; c->parent != nullptr; c = c->parent) {
            const auto& siblings = c->parent->children;
            const auto at = std::find(siblings.begin(), siblings.end(), c);
            // Besides the flags the window has to be in its parent's list; one that has been
            // unlinked has no place in the order.
            if ((c->style & WS_VISIBLE) == 0 || !c->redraw || Handle(c) == g_locked || at == siblings.end()) {
                paintable = false;
                break;
            }
            place.push_back(static_cast<std::size_t>(at - siblings.begin()));
        }
        if (!paintable)
            continue;
        // Collected from the window upwards, hence reversed. Vectors compare element by element
        // with a prefix first, so {0, 2} comes before {0, 2, 1}, a parent before its child, and
        // both come before {1}.
        std::reverse(place.begin(), place.end());
        if (best == nullptr || place < bestPlace) {
            best = w;
            // Swaps the buffers instead of copying; place is cleared at the start of the next
            // round.
            bestPlace.swap(place);
        }
    }
    return best != nullptr ? Handle(best) : nullptr;
}

HWND WindowFromScreenPoint(POINT screen, int* hitTest)
{
    int hit = HTNOWHERE;
    // A copy, as WM_NCHITTEST runs handlers that may restack or destroy top-levels. Minimised
    // windows are skipped because they keep WS_VISIBLE though nothing of them shows.
    for (Window* t : std::vector<Window*>(user::wm::Desktop()->children)) {
        if (!Alive(t) || (t->style & WS_VISIBLE) == 0 || t->minimized || !InWindowShape(t, screen))
            continue;
        const LRESULT ht = Send(t, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
        if (!Alive(t) || ht == HTTRANSPARENT)
            continue;
        // Stored before going down, because DeepestAt leaves it untouched when no child takes the
        // point.
        hit = static_cast<int>(ht);
        HWND h = DeepestAt(t, screen, &hit);
        if (hitTest != nullptr)
            *hitTest = hit;
        return h;
    }
    if (hitTest != nullptr)
        *hitTest = HTNOWHERE;
    return nullptr;
}

RECT WindowRectOnScreen(HWND hwnd)
{
    // Stays all zero for a handle without a window, since GetWindowRect then writes nothing.
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

RECT ClientRectOnScreen(HWND hwnd)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr)
        return RECT{};
    const POINT o = ClientOrigin(w);
    return RECT{o.x, o.y, o.x + Width(w->client), o.y + Height(w->client)};
}

RECT MenuBarRectOf(HWND hwnd)
{
    Window* w = Lookup(hwnd);
    HMENU menu = w != nullptr ? MenuOf(w) : nullptr;
    if (menu == nullptr)
        return RECT{0, 0, 0, 0};
    // In window coordinates, from the same frame and caption heights that HitTest and DrawFrame
    // use, so the three agree on where the bar lies.
    const int f = FrameWidth(w->style, w->exStyle);
    const int top = f + (HasCaption(w->style) ? CaptionHeight(w->exStyle) : 0);
    return RECT{f, top, Width(w->rect) - f, top + MenuBarHeight(menu)};
}

HWND TopLevelOf(HWND hwnd)
{
    Window* w = Lookup(hwnd);
    if (w == nullptr)
        return nullptr;
    return Handle(TopLevel(w));
}

}  // namespace user::detail

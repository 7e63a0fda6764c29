#pragma once
// Inside the drawing layer: the state behind an HDC. All drawing happens in
// device pixels on the context's Cairo surface; the context maps logical
// coordinates itself, so pixel rules stay exact whatever the mapping mode.

#include "platform/gdi/GdiObjectData.h"

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

typedef struct _PangoContext PangoContext;

namespace gdi {

enum class DCKind {
    Memory,    // draws on its selected bitmap
    Surface,   // draws on a surface its owner keeps (a window, the screen)
    Printer,   // pages of a PDF document
};

// One figure of a path recorded between BeginPath and EndPath, in device
// coordinates (doubles, pixel-centre convention of the shapes code).
struct PathFigure {
    std::vector<double> xy;   // x0, y0, x1, y1, ...
    bool closed = false;
};

// Printer document state; defined with the printer calls (CDC_Printer.cpp).
struct PrinterState;
struct PrinterStateDeleter {
    void operator()(PrinterState* p) const;
};

// The fonts realised on a context's Pango context (GdiFonts.cpp).
struct TextFontCache;
struct TextFontCacheDeleter {
    void operator()(TextFontCache* p) const;
};

// The texts shaped on a context's Pango context (CDC_Text.cpp).
struct TextShapings;
struct TextShapingsDeleter {
    void operator()(TextShapings* p) const;
};

// A SaveDC snapshot; defined with the context calls (CDC.cpp).
struct SavedState;
struct SavedStateDeleter {
    void operator()(SavedState* p) const;
};

struct DeviceContext {
    explicit DeviceContext(DCKind k);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    DCKind kind;

    // Where drawing lands. Memory: the selected bitmap's surface (not owned).
    // Surface: the owner's (referenced). Printer: the PDF surface (owned by
    // the printer state); null outside StartDoc/EndDoc.
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;            // made for the current surface
    PangoContext* pango = nullptr;    // text, made on first use for cr
    std::unique_ptr<TextFontCache, TextFontCacheDeleter> textFonts;   // realised on pango
    std::unique_ptr<TextShapings, TextShapingsDeleter> textShapings;  // shaped on pango
    double deviceScale = 1.0;         // surface units per device pixel (printer: 72 / dpi)

    // Device description (GetDeviceCaps).
    int dpiX = 96;
    int dpiY = 96;
    int horzRes = 1;                  // pixels
    int vertRes = 1;
    int bitsPixel = 32;
    int technology = DT_RASDISPLAY;

    // Selected objects: never null. Retained while selected.
    PenData* pen = nullptr;
    BrushData* brush = nullptr;
    FontData* font = nullptr;
    BitmapData* bitmap = nullptr;     // memory contexts only

    // Attributes.
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int arcDirection = AD_COUNTERCLOCKWISE;
    int charExtra = 0;                // logical units between characters
    int justifyExtra = 0;             // SetTextJustification: extra space ...
    int justifyCount = 0;             // ... spread over this many break characters
    POINT brushOrg{0, 0};

    // Mapping.
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0};
    POINT viewportOrg{0, 0};
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};

    POINT currentPos{0, 0};           // logical

    // Clipping in device pixels; null means the whole surface.
    cairo_region_t* clip = nullptr;

    // Window contexts: where device (0, 0) lies on the surface (surface
    // pixels), and the part of the surface the window may touch (device
    // pixels; null = no limit). The clip works inside it.
    POINT origin{0, 0};
    cairo_region_t* visible = nullptr;

    // Path bracket.
    bool inPath = false;
    bool pathReady = false;           // EndPath done, path not used yet
    std::vector<PathFigure> path;

    std::unique_ptr<PrinterState, PrinterStateDeleter> printer;

    // SaveDC stack, oldest first.
    std::vector<std::unique_ptr<SavedState, SavedStateDeleter>> saved;

    // Drops the Pango context and the fonts and shapings made on it.
    void DropTextContext();

    // Points the surface at another target (memory contexts when a bitmap is
    // selected, surface contexts when the owner resizes): remakes cr.
    void SetSurface(cairo_surface_t* s);

    // Logical to device and back, as doubles (no rounding) and rounded to
    // whole pixels the way GDI rounds.
    void LPtoDP(double& x, double& y) const;
    void DPtoLP(double& x, double& y) const;
    POINT ToDevice(int x, int y) const;
    POINT ToLogical(int x, int y) const;
    // Logical lengths to device pixels (absolute value, at least 0).
    double ScaleX(double logical) const;
    double ScaleY(double logical) const;

    // Prepares cr for one drawing call: saves its state, sets the device
    // matrix (deviceScale), the clip and no antialiasing. Null when the
    // context has nothing to draw on. Always pair with EndDraw.
    cairo_t* BeginDraw();
    void EndDraw();

    // Surface contexts: the part of the surface drawing has touched since
    // the owner last took it (surface pixels), so that a window context held
    // between paints can still tell the screen what changed. Drawing calls
    // mark what they lay; a call between BeginDraw and EndDraw that marks
    // nothing counts as touching its whole clip. A few boxes, not one around
    // them all: a live page's trace and the column it erases 60 pixels ahead
    // would otherwise send the plot between them to the screen.
    std::unique_ptr<cairo_region_t, void (*)(cairo_region_t*)> damage{nullptr, &cairo_region_destroy};
    bool markedInDraw = false;
    // Calls that touched the surface (SurfaceDCDrawCount).
    unsigned long drawCount = 0;
    // Device pixels.
    void MarkDamage(const cairo_rectangle_int_t& deviceRect);
    // Device pixels at scale 1 already cut to the visible part and the
    // clip: one call's, as MarkDamage of its extents would mark them.
    void MarkDamageInView(const cairo_region_t* deviceRegion);
    // The path on cr, as the next fill or stroke lays it (user space of cr,
    // within its clip).
    void MarkPath(cairo_t* cr, bool stroke);
    // A box in the user space of cr, within its clip.
    void MarkUserBox(cairo_t* cr, double x1, double y1, double x2, double y2);
    // A box of surface pixels, less what lies outside the visible part and
    // the clip.
    void AddDamage(const cairo_rectangle_int_t& surfaceBox);

    // Window contexts held across messages follow their window: when the
    // owner's count of window-tree changes moved on since the view was
    // placed, the owner places it again before the next drawing.
    const unsigned long* viewGeneration = nullptr;
    unsigned long viewPlacedAt = 0;
    void (*placeView)(HDC) = nullptr;
    void EnsureView();

    // A window context keeps its clip set on cr between drawing calls for
    // as long as clip, visible part, origin and scale stay as they were
    // (setting a clip of many rectangles costs more than most calls).
    bool clipKept = false;
    cairo_region_t* keptClip = nullptr;
    cairo_region_t* keptVisible = nullptr;
    POINT keptOrigin{0, 0};
    double keptScale = 1.0;
    bool KeptClipHolds() const;
    // Takes cr back below the kept clip and forgets it (cr stays).
    void DropKeptClip(bool restore);
    // The device matrix, and the clip, on cr in its current state.
    void ApplyMatrix();
    void ApplyClip();

    // Replaces a selected object; releases the old one.
    void Select(PenData* p);
    void Select(BrushData* b);
    void Select(FontData* f);
};

// Registers a new context and returns its handle.
HDC RegisterDC(std::unique_ptr<DeviceContext> dc);
// The live context of a handle, or nullptr.
DeviceContext* LookupDC(HDC h);
// DeleteDC: frees the context and releases what it had selected.
BOOL DestroyDC(HDC h);

// A context drawing on a surface its caller keeps (window surfaces of the
// display, the screen). The surface is referenced for the context's life.
HDC CreateSurfaceDC(cairo_surface_t* surface, int dpiX = 96, int dpiY = 96);
// Points a surface context at a new surface (the window was resized).
void RetargetSurfaceDC(HDC h, cairo_surface_t* surface);
// Places a surface context's device space on its surface and limits it to
// a visible region (device pixels, copied; null = no limit).
void SetSurfaceDCView(HDC h, POINT origin, const cairo_region_t* visible);
// Lets a surface context follow its window (see DeviceContext::placeView);
// generation is read before each drawing, placeView called with the handle.
void SetSurfaceDCFollower(HDC h, const unsigned long* generation, void (*placeView)(HDC));
// What drawing on a surface context touched since the last call (surface
// pixels, a few boxes); false when nothing. The context starts over empty.
bool TakeSurfaceDCDamage(HDC h, std::vector<RECT>* surfaceRects);
// A count that moves on with each drawing call that changed a surface
// context's pixels, so that a holder of the context can tell whether
// anything but its own calls drew through it since it last looked; 0 for
// other contexts.
unsigned long SurfaceDCDrawCount(HDC h);

}  // namespace gdi

#pragma once
// Inside the drawing layer: what a GDI handle stands for. Handles are the
// addresses of these records; every live record is registered, so a stale
// or foreign handle is refused instead of being followed.

#include "platform/gdi/GdiTypes.h"

#include <cairo.h>

#include <memory>

namespace gdi {

enum class ObjectKind { Pen = 1, Brush, Font, Bitmap, Region };

struct ObjectData {
    explicit ObjectData(ObjectKind k) : kind(k) {}
    virtual ~ObjectData() = default;
    ObjectData(const ObjectData&) = delete;
    ObjectData& operator=(const ObjectData&) = delete;

    const ObjectKind kind;
    bool stock = false;      // stock objects are never deleted
    // Device contexts that hold the object selected. A deleted object that is
    // still selected stays alive, unregistered, until its last context lets go.
    int selectCount = 0;
    bool deleted = false;
};

struct PenData : ObjectData {
    PenData() : ObjectData(ObjectKind::Pen) {}
    UINT style = PS_SOLID;   // whole style word: type, style, caps, joins
    int width = 0;           // logical units; 0 = one device pixel (cosmetic)
    COLORREF color = 0;
    UINT Style() const { return style & PS_STYLE_MASK; }
};

struct BrushData : ObjectData {
    BrushData() : ObjectData(ObjectKind::Brush) {}
    ~BrushData() override;
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;                           // HS_* for BS_HATCHED
    cairo_surface_t* pattern = nullptr;      // BS_PATTERN: 8 x 8 RGB24 tile, owned
    // The tile came from a monochrome bitmap: its black pixels paint in the
    // context's text colour and its white pixels in the background colour.
    bool monochrome = false;
};

struct FontData : ObjectData {
    FontData() : ObjectData(ObjectKind::Font) {}
    LOGFONTA lf{};
};

struct BitmapData : ObjectData {
    BitmapData() : ObjectData(ObjectKind::Bitmap) {}
    ~BitmapData() override;
    // RGB24 for device bitmaps (compatible bitmaps, screen-like), ARGB32
    // premultiplied for bitmaps made from images or 32-bit bits. Owned.
    cairo_surface_t* surface = nullptr;
    int width = 0;
    int height = 0;
    WORD bitsPixel = 32;     // 1 for the default bitmap of a memory context
    HDC selectedInto = nullptr;   // a bitmap is selected into at most one context
};

struct RegionData : ObjectData {
    RegionData() : ObjectData(ObjectKind::Region) {}
    ~RegionData() override;
    cairo_region_t* region = nullptr;   // device pixels, owned; never null once made
};

// Registers a new record and returns its handle.
HGDIOBJ RegisterObject(std::unique_ptr<ObjectData> data);
// The live record of a handle, or nullptr (null, stale, deleted or not ours).
ObjectData* LookupObject(HGDIOBJ h);
template <class T>
T* LookupObjectAs(HGDIOBJ h, ObjectKind kind)
{
    ObjectData* data = LookupObject(h);
    return data != nullptr && data->kind == kind ? static_cast<T*>(data) : nullptr;
}
// DeleteObject: FALSE for stock objects and unknown handles. A record still
// selected somewhere is unregistered now and freed on its last release.
BOOL DestroyObject(HGDIOBJ h);
// Wrappers of a dying handle let go of it (temporary ones are freed with
// the temporary map); defined with the wrappers.
void ForgetWrappers(HGDIOBJ h);
// Device contexts take and release their selected objects through these.
void RetainSelected(ObjectData* data);
void ReleaseSelected(ObjectData* data);

// The stock records, made on first use and never freed.
ObjectData* StockObject(int index);
// The 1 x 1 monochrome bitmap every memory context starts with.
BitmapData* DefaultBitmap();

}  // namespace gdi

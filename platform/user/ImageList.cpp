/*
 * Keeps lists of equally sized images as premultiplied ARGB32 cairo surfaces and draws them into
 * device contexts. A handle is the address of its list and is checked against a set of live lists
 * before use. Incoming bitmaps are copied, shaped by ApplyTransparency and cut into cells, while
 * icons are scaled to the list's size; from then on transparency is plain alpha and drawing needs
 * no separate mask. A successful change to the images discards the cached strip that
 * ImageList_GetImageInfo hands out. One mutex guards the set of live lists but not a list's
 * contents, so calls on the same list must not overlap.
 */
#include "platform/user/ImageList.h"

#include "platform/base/LastError.h"
#include "platform/base/Resources.h"
#include "platform/base/StringResource.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiDeviceContext.h"
#include "platform/gdi/GdiObjectData.h"
#include "platform/gdi/GdiResources.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace {

// Each image is its own cx x cy premultiplied ARGB32 surface; transparency
// (from a mask, a mask colour or the bitmap's alpha) lives in the alpha.
struct ImageListData : HIMAGELIST__ {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    int grow = 4;
    // CLR_NONE means that draws asking for the list's own background paint none.
    COLORREF bk = CLR_NONE;
    // The list owns these surfaces: whoever removes or replaces an entry must destroy the old
    // surface, and the destructor frees what is left.
    std::vector<cairo_surface_t*> images;
    // The strip GetImageInfo hands out, made on demand and kept until the
    // images change (the list owns them, as on Windows).
    HBITMAP infoImage = nullptr;
    HBITMAP infoMask = nullptr;

    ~ImageListData()
    {
        DropInfo();
        for (cairo_surface_t* s : images)
            cairo_surface_destroy(s);
    }

    // Must run after the images change, or GetImageInfo would go on returning a strip of the old
    // ones. Bitmap handles given out earlier are dead afterwards.
    void DropInfo()
    {
        if (infoImage != nullptr)
            gdi::DestroyObject(infoImage);
        if (infoMask != nullptr)
            gdi::DestroyObject(infoMask);
        infoImage = nullptr;
        infoMask = nullptr;
    }

    bool HasMask() const { return (flags & ILC_MASK) != 0; }
    // The test leaves out the lowest bit, which is ILC_MASK, so ILC_COLOR32 | ILC_MASK (0x21)
    // still counts as 32-bit: 0x21 & 0xFE = 0x20.
    bool Color32() const { return (flags & 0xFE) == ILC_COLOR32; }
};

std::mutex& ListMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::unordered_set<ImageListData*>& LiveLists()
{
    static std::unordered_set<ImageListData*> lists;
    return lists;
}

// The pointer is compared with the live set before anything reads through it, so a handle of a
// destroyed list fails with ERROR_INVALID_HANDLE. The lock is released on return and does not
// protect the list itself.
ImageListData* Lookup(HIMAGELIST himl)
{
    auto* data = static_cast<ImageListData*>(himl);
    std::lock_guard<std::mutex> lock(ListMutex());
    if (himl == nullptr || LiveLists().count(data) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return data;
}

// The set holds raw pointers, so from here on the list lives until ImageList_Destroy deletes it.
HIMAGELIST Register(std::unique_ptr<ImageListData> data)
{
    std::lock_guard<std::mutex> lock(ListMutex());
    ImageListData* raw = data.release();
    LiveLists().insert(raw);
    return raw;
}

cairo_surface_t* NewArgb(int width, int height)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure cairo returns an error surface, not null, so the status has to be checked. A new
    // surface starts out all zero, that is, fully transparent, which blank images rely on.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

// Rows are stride bytes apart, which may be more than width * 4. Code that writes through the
// pointer has to call cairo_surface_mark_dirty before cairo uses the surface again.
std::uint32_t* Row(cairo_surface_t* s, int y)
{
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                            static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
}

// A bitmap's pixels as a new ARGB32 surface (device bitmaps are opaque).
cairo_surface_t* BitmapPixels(HBITMAP hbm)
{
    auto* bitmap = gdi::LookupObjectAs<gdi::BitmapData>(hbm, gdi::ObjectKind::Bitmap);
    if (bitmap == nullptr || bitmap->surface == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Pending drawing has to reach the pixels before they are copied. The result is a separate
    // surface owned by the caller, so ApplyTransparency can edit it without touching the source
    // bitmap.
    cairo_surface_flush(bitmap->surface);
    cairo_surface_t* copy = NewArgb(bitmap->width, bitmap->height);
    if (copy == nullptr)
        return nullptr;
    cairo_t* cr = cairo_create(copy);
    // SOURCE replaces pixels together with their alpha instead of blending them over the blank
    // copy.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, bitmap->surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copy);
    return copy;
}

// Premultiplied pixel to its plain colour as a COLORREF (0x00BBGGRR).
COLORREF PlainColor(std::uint32_t px)
{
    const unsigned a = px >> 24;
    unsigned r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    if (a != 0 && a != 255) {
        // Undoes the premultiplication with rounding: alpha 128 and red 64 give (64 * 255 + 64) /
        // 128 = 128. The clamp covers a channel larger than its alpha, as with red 200 at alpha
        // 128, which would give 398.
        r = std::min(255u, (r * 255 + a / 2) / a);
        g = std::min(255u, (g * 255 + a / 2) / a);
        b = std::min(255u, (b * 255 + a / 2) / a);
    }
    return RGB(r, g, b);
}

std::uint32_t Opaque(COLORREF c)
{
    // COLORREF keeps red in the low byte while the surface keeps blue there, so the channels
    // change places: RGB(255, 128, 0), or 0x000080FF, becomes 0xFFFF8000.
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// Shapes a bitmap's pixels for the list: lists below 32 bits hold no
// alpha; a mask bitmap (white = transparent) or a mask colour clears
// pixels when the list has a mask, and 32-bit lists honour them too.
void ApplyTransparency(const ImageListData& list, cairo_surface_t* pixels, cairo_surface_t* mask, COLORREF crMask)
{
    const int width = cairo_image_surface_get_width(pixels);
    const int height = cairo_image_surface_get_height(pixels);
    const bool useMask = list.HasMask() || list.Color32();
    // CLR_DEFAULT takes the top left pixel as the transparent colour. It must be read before the
    // loop, which may clear that very pixel.
    if (crMask == CLR_DEFAULT && width > 0 && height > 0)
        crMask = PlainColor(Row(pixels, 0)[0]);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = Row(pixels, y);
        // A mask smaller than the image covers just its own area; pixels outside it are still
        // tested against the mask colour.
        const std::uint32_t* maskRow =
            mask != nullptr && y < cairo_image_surface_get_height(mask) ? Row(mask, y) : nullptr;
        const int maskWidth = mask != nullptr ? cairo_image_surface_get_width(mask) : 0;
        for (int x = 0; x < width; ++x) {
            std::uint32_t& px = row[x];
            // This comes before the colour test, which accepts opaque pixels alone: in a list
            // below 32 bits a half transparent pixel is made opaque here and can then match the
            // mask colour.
            if (!list.Color32() && (px >> 24) != 255)
                px = Opaque(PlainColor(px));
            if (!useMask)
                continue;
            // Exact white in the mask clears a pixel, and any other shade keeps it. The top byte
            // is masked off because it holds alpha, not colour.
            if (maskRow != nullptr && x < maskWidth && (maskRow[x] & 0x00FFFFFFu) == 0x00FFFFFFu)
                px = 0;
            else if (crMask != CLR_NONE && (px >> 24) == 255 && PlainColor(px) == (crMask & 0x00FFFFFF))
                px = 0;
        }
    }
    // The pixels were written behind cairo's back, so it has to be told before Cell draws from
    // them.
    cairo_surface_mark_dirty(pixels);
}

// The index-th cx x cy cell of a strip, as a new surface.
cairo_surface_t* Cell(const ImageListData& list, cairo_surface_t* strip, int index)
{
    cairo_surface_t* image = NewArgb(list.cx, list.cy);
    if (image == nullptr)
        return nullptr;
    cairo_t* cr = cairo_create(image);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Shifting the strip left brings the wanted cell to the origin: index 2 with cx 16 shifts by
    // -32, so columns 32 to 47 land on 0 to 15. Where the strip is lower than cy, the rest of the
    // cell stays transparent.
    cairo_set_source_surface(cr, strip, -static_cast<double>(index) * list.cx, 0);
    cairo_rectangle(cr, 0, 0, list.cx, list.cy);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image);
    return image;
}

// The shaped pixels of a bitmap (and its mask), or null.
cairo_surface_t* Prepare(const ImageListData& list, HBITMAP image, HBITMAP mask, COLORREF crMask)
{
    cairo_surface_t* pixels = BitmapPixels(image);
    if (pixels == nullptr)
        return nullptr;
    // A mask that can't be read counts as no mask; the image is still used. The caller owns the
    // returned pixels.
    cairo_surface_t* maskPixels = mask != nullptr ? BitmapPixels(mask) : nullptr;
    ApplyTransparency(list, pixels, maskPixels, crMask);
    if (maskPixels != nullptr)
        cairo_surface_destroy(maskPixels);
    return pixels;
}

// Takes over pixels and destroys it on both ways out, so callers must not use it afterwards.
// Returns the index of the first new image: adding to a list of three returns 3.
int AddStrip(ImageListData& list, cairo_surface_t* pixels)
{
    // Leftover columns are dropped: a strip 70 wide with cx 16 gives 4 images and ignores the last
    // 6 columns. A strip narrower than one image gives 0 and the call fails.
    const int count = cairo_image_surface_get_width(pixels) / list.cx;
    if (count <= 0) {
        cairo_surface_destroy(pixels);
        return -1;
    }
    const int first = static_cast<int>(list.images.size());
    for (int i = 0; i < count; ++i) {
        cairo_surface_t* cell = Cell(list, pixels, i);
        if (cell != nullptr)
            list.images.push_back(cell);
    }
    cairo_surface_destroy(pixels);
    list.DropInfo();
    return first;
}

bool ValidIndex(const ImageListData& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.images.size());
}

cairo_surface_t* ScaledCopy(cairo_surface_t* source, int cx, int cy)
{
    cairo_surface_t* image = NewArgb(cx, cy);
    if (image == nullptr)
        return nullptr;
    const int width = cairo_image_surface_get_width(source);
    const int height = cairo_image_surface_get_height(source);
    cairo_t* cr = cairo_create(image);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The scale has to be set before the source, because cairo fixes the pattern to the
    // transformation in force when the source is set. Going from 32 to 16 scales by 0.5.
    if (width != cx || height != cy)
        cairo_scale(cr, static_cast<double>(cx) / width, static_cast<double>(cy) / height);
    cairo_set_source_surface(cr, source, 0, 0);
    // At equal size NEAREST copies the pixels exactly, which ImageList_Duplicate and the tinting
    // in DrawImage count on; GOOD smooths a real change of size.
    cairo_pattern_set_filter(cairo_get_source(cr),
                             width == cx && height == cy ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image);
    return image;
}

// An icon's pixels as a surface of the list's size.
cairo_surface_t* IconImage(const ImageListData& list, HICON icon)
{
    gdi::IconPixels pixels;
    if (!gdi::GetIconPixels(icon, pixels)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The view borrows the icon's pixels without copying them, so pixels must outlive it. The cast
    // is there because cairo takes a non-const pointer; here the view is just read.
    cairo_surface_t* view = cairo_image_surface_create_for_data(const_cast<unsigned char*>(pixels.data),
                                                                CAIRO_FORMAT_ARGB32, pixels.width,
                                                                pixels.height, pixels.stride);
    cairo_surface_t* image = ScaledCopy(view, list.cx, list.cy);
    cairo_surface_destroy(view);
    return image;
}

// cairo hands over the PNG in pieces, so each call appends to the vector passed as closure.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// The surface goes into the registered bitmap, so the caller must not destroy it afterwards.
HBITMAP BitmapOf(cairo_surface_t* surface, WORD bitsPixel)
{
    auto data = std::make_unique<gdi::BitmapData>();
    data->surface = surface;
    data->width = cairo_image_surface_get_width(surface);
    data->height = cairo_image_surface_get_height(surface);
    data->bitsPixel = bitsPixel;
    return static_cast<HBITMAP>(gdi::RegisterObject(std::move(data)));
}

void MakeInfo(ImageListData& list)
{
    if (list.infoImage != nullptr)
        return;
    // At least one cell, so an empty list does not lead to a strip of zero width.
    const int count = std::max<int>(1, static_cast<int>(list.images.size()));
    cairo_surface_t* strip = NewArgb(list.cx * count, list.cy);
    if (strip == nullptr)
        return;
    cairo_t* cr = cairo_create(strip);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (std::size_t i = 0; i < list.images.size(); ++i) {
        cairo_set_source_surface(cr, list.images[i], static_cast<double>(i) * list.cx, 0);
        cairo_rectangle(cr, static_cast<double>(i) * list.cx, 0, list.cx, list.cy);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(strip);
    list.infoImage = BitmapOf(strip, 32);
    // Without a mask infoMask stays null, and GetImageInfo reports it so. The mask loop below
    // still reads strip, which now belongs to infoImage, so that bitmap has to stay alive until
    // the loop is done.
    if (!list.HasMask())
        return;
    // Monochrome as the drawing layer keeps it: white = transparent.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_RGB24, list.cx * count, list.cy);
    cairo_surface_flush(mask);
    for (int y = 0; y < list.cy; ++y) {
        const std::uint32_t* src = Row(strip, y);
        std::uint32_t* dst = Row(mask, y);
        for (int x = 0; x < list.cx * count; ++x)
            dst[x] = (src[x] >> 24) == 0 ? 0x00FFFFFFu : 0u;
    }
    cairo_surface_mark_dirty(mask);
    list.infoMask = BitmapOf(mask, 1);
}

// CLR_NONE would pass through unchanged as if it were a colour, so DrawImage deals with it before
// calling this.
COLORREF BlendColor(COLORREF fg)
{
    return fg == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : fg;
}

void SetSource(cairo_t* cr, COLORREF c, double alpha = 1.0)
{
    cairo_set_source_rgba(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0, alpha);
}

BOOL DrawImage(HIMAGELIST himl, int index, HDC hdc, int x, int y, int dx, int dy, COLORREF bk, COLORREF fg,
               UINT style)
{
    ImageListData* list = Lookup(himl);
    if (list == nullptr)
        return FALSE;
    if (!ValidIndex(*list, index)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (dc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // dx and dy crop and never stretch: with cx 16, a dx of 8 draws the left 8 columns, while 40
    // or 0 draws all 16.
    const int width = dx <= 0 ? list->cx : std::min(dx, list->cx);
    const int height = dy <= 0 ? list->cy : std::min(dy, list->cy);
    double left = x, top = y, right = x + width, bottom = y + height;
    // Both corners are converted, so the mapping mode sets position and size: if 16 logical units
    // span 32 device pixels, the scale below is 32 / 16 = 2. The cairo context is then used in
    // image pixels from 0, 0.
    dc->LPtoDP(left, top);
    dc->LPtoDP(right, bottom);
    // Once BeginDraw has succeeded, each way out has to go through EndDraw.
    cairo_t* cr = dc->BeginDraw();
    if (cr == nullptr)
        return FALSE;
    cairo_translate(cr, left, top);
    cairo_scale(cr, (right - left) / width, (bottom - top) / height);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    cairo_surface_t* image = list->images[static_cast<std::size_t>(index)];

    if ((style & ILD_MASK) != 0) {
        // The mask alone: black where the image shows, white elsewhere.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        // Black is laid on through the image's alpha, so partly transparent pixels come out grey.
        cairo_mask_surface(cr, image, 0, 0);
        dc->EndDraw();
        return TRUE;
    }
    // The list's own colour may itself be CLR_NONE, so it is fetched before the test that skips
    // the background.
    if (bk == CLR_DEFAULT)
        bk = list->bk;
    if ((style & ILD_TRANSPARENT) == 0 && bk != CLR_NONE) {
        SetSource(cr, bk);
        cairo_paint(cr);
    }
    // ILD_BLEND50 wins when both blend bits are set.
    const double blend = (style & ILD_BLEND50) != 0 ? 0.5 : (style & ILD_BLEND25) != 0 ? 0.25 : 0.0;
    if (blend == 0.0) {
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
    } else if (fg == CLR_NONE) {
        // No blend colour: the image shows through at the blend strength.
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        // ILD_BLEND25 paints the image at 0.75 of its opacity, ILD_BLEND50 at 0.5.
        cairo_paint_with_alpha(cr, 1.0 - blend);
    } else {
        // The colour lies over the image's own pixels only.
        cairo_surface_t* tinted = ScaledCopy(image, list->cx, list->cy);
        if (tinted != nullptr) {
            cairo_t* tcr = cairo_create(tinted);
            // ATOP keeps the alpha of the pixels beneath, so transparent parts take no colour. The
            // tint goes on a copy because the list's own image has to stay as it is.
            cairo_set_operator(tcr, CAIRO_OPERATOR_ATOP);
            SetSource(tcr, BlendColor(fg), blend);
            cairo_paint(tcr);
            cairo_destroy(tcr);
            cairo_set_source_surface(cr, tinted, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_surface_destroy(tinted);
        }
    }
    dc->EndDraw();
    return TRUE;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow)
{
    if (cx <= 0 || cy <= 0 || initial < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto data = std::make_unique<ImageListData>();
    data->cx = cx;
    data->cy = cy;
    data->flags = flags;
    data->grow = std::max(grow, 1);
    // initial merely reserves room; the list still starts with no images.
    data->images.reserve(static_cast<std::size_t>(initial));
    return Register(std::move(data));
}

BOOL ImageList_Destroy(HIMAGELIST himl)
{
    ImageListData* list = Lookup(himl);
    if (list == nullptr)
        return FALSE;
    {
        // Lookup has taken and released the mutex by now; it is not recursive, so calling Lookup
        // inside this block would deadlock. The list leaves the set before it is deleted, so a
        // later Lookup refuses the handle.
        std::lock_guard<std::mutex> lock(ListMutex());
        LiveLists().erase(list);
    }
    delete list;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST himl)
{
    ImageListData* list = Lookup(himl);
    // An invalid handle gives 0 just as an empty list does; the last error tells them apart.
    return list != nullptr ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST himl, UINT newCount)
{
    ImageListData* list = Lookup(himl);
    if (list == nullptr)
        return FALSE;
    // Shrinking cuts from the end, so the remaining images keep their indices: going from 5 to 3
    // drops images 4 and 3.
    while (list->images.size() > newCount) {
        cairo_surface_destroy(list->images.back());
        list->images.pop_back();
    }
    // New places are blank (transparent) until replaced.
    while (list->images.size() < newCount) {
        cairo_surface_t* blank = NewArgb(list->cx, list->cy);
        if (blank == nullptr)
            return FALSE;
        list->images.push_back(blank);
    }
    list->DropInfo();
    return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy)
{
    ImageListData* list = Lookup(himl);
    if (list == nullptr || cx == nullptr || cy == nullptr)
        return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

int ImageList_Add(HIMAGELIST himl, HBITMAP image, HBITMAP mask)
{
    ImageListData* list = Lookup(himl);
    if (list == nullptr)
        return -1;
    // A mask bitmap is passed on only when the list was created with ILC_MASK, and CLR_NONE turns
    // the colour test off.
    cairo_surface_t* pixels = Prepare(*list, image, list->HasMask() ? mask : nullptr, CLR_NONE);
    return pixels != nullptr ? AddStrip(*list, pixels) : -1;
}

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP image, COLORREF mask)
{
    ImageListData* list = Lookup(himl);
    if (list == nullptr)
        return -1;
    // CLR_DEFAULT as mask picks the top left pixel's colour. In a list that is neither ILC_MASK
    // nor 32-bit, the colour has no effect.
    cairo_surface_t* pixels = Prepare(*list, image, nullptr, mask);
    return pixels != nullptr ? AddStrip(*list, pixels) : -1;
}

int ImageList_ReplaceIcon(HIMAGELIST himl, int index, HICON icon)
{
    ImageListData* list = Lookup(himl);
    if (list == nullptr)
        return -1;
    if (index != -1 && !ValidIndex(*list, index)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // The new image is made before the list is touched, so a bad icon leaves list and cached strip
    // unchanged.
    cairo_surface_t* image = IconImage(*list, icon);
    if (image == nullptr)
        return -1;
    list->DropInfo();
    if (index == -1) {
        list->images.push_back(image);
        return static_cast<int>(list->images.size()) - 1;
    }
    cairo_surface_destroy(list->images[static_cast<std::size_t>(index)]);
    list->images[static_cast<std::size_t>(index)] = image;
    return index;
}

BOOL ImageList_Replace(HIMAGELIST himl, int index, HBITMAP image, HBITMAP mask)
{
    ImageListData* list = Lookup(himl);
    if (list == nullptr)
        return FALSE;
    if (!ValidIndex(*list, index)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    cairo_surface_t* pixels = Prepare(*list, image, list->HasMask() ? mask : nullptr, CLR_NONE);
    if (pixels == nullptr)
        return FALSE;
    // Just the first cell of the bitmap is used, however wide it is. The old image is destroyed
    // only once its replacement exists.
    cairo_surface_t* cell = Cell(*list, pixels, 0);
    cairo_surface_destroy(pixels);
    if (cell == nullptr)
        return FALSE;
    cairo_surface_destroy(list->images[static_cast<std::size_t>(index)]);
    list->images[static_cast<std::size_t>(index)] = cell;
    list->DropInfo();
    return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST himl, int index)
{
    ImageListData* list = Lookup(himl);
    if (list == nullptr)
        return FALSE;
    // An index of -1 empties the list but keeps the list itself and its settings.
    if (index == -1) {
        for (cairo_surface_t* s : list->images)
            cairo_surface_destroy(s);
        list->images.clear();
    } else if (ValidIndex(*list, index)) {
        cairo_surface_destroy(list->images[static_cast<std::size_t>(index)]);
        // Later images move down by one: after removing 1 from a list of four, the former 2 and 3
        // are 1 and 2. Indices stored elsewhere have to be adjusted.
        list->images.erase(list->images.begin() + index);
    } else {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    list->DropInfo();
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF bk)
{
    ImageListData* list = Lookup(himl);
    if (list == nullptr)
        return CLR_NONE;
    const COLORREF old = list->bk;
    // The colour is applied while drawing and is not part of the stored images, so the cached
    // strip stays valid.
    list->bk = bk;
    return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST himl)
{
    ImageListData* list = Lookup(himl);
    return list != nullptr ? list->bk : CLR_NONE;
}

BOOL ImageList_Draw(HIMAGELIST himl, int index, HDC hdc, int x, int y, UINT style)
{
    // Zero sizes draw the whole image; CLR_DEFAULT stands for the list's background and, when
    // blending, for the system highlight colour.
    return DrawImage(himl, index, hdc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_DrawEx(HIMAGELIST himl, int index, HDC hdc, int x, int y, int dx, int dy, COLORREF bk,
                      COLORREF fg, UINT style)
{
    return DrawImage(himl, index, hdc, x, y, dx, dy, bk, fg, style);
}

HICON ImageList_GetIcon(HIMAGELIST himl, int index, UINT /*flags*/)
{
    ImageListData* list = Lookup(himl);
    if (list == nullptr)
        return nullptr;
    if (!ValidIndex(*list, index)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The drawing layer makes icons from image bytes: hand it a PNG.
    std::vector<unsigned char> png;
    // The icon is built from encoded bytes and not from the list's surface, so later changes to
    // the list do not reach it.
    if (cairo_surface_write_to_png_stream(list->images[static_cast<std::size_t>(index)], AppendBytes, &png) !=
        CAIRO_STATUS_SUCCESS)
        return nullptr;
    return gdi::CreateIconFromImageBytes(png.data(), png.size(), list->cx, list->cy);
}

BOOL ImageList_GetImageInfo(HIMAGELIST himl, int index, IMAGEINFO* info)
{
    ImageListData* list = Lookup(himl);
    if (list == nullptr || info == nullptr)
        return FALSE;
    if (!ValidIndex(*list, index)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    MakeInfo(*list);
    std::memset(info, 0, sizeof(*info));
    // The list keeps ownership of both bitmaps, so the caller must not delete them and should use
    // them before the images change again.
    info->hbmImage = list->infoImage;
    info->hbmMask = list->infoMask;
    // The rectangle finds the image within the shared strip: index 2 in a 16 x 16 list gives left
    // 32, top 0, right 48, bottom 16.
    info->rcImage = RECT{index * list->cx, 0, (index + 1) * list->cx, list->cy};
    return TRUE;
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST himl)
{
    ImageListData* list = Lookup(himl);
    if (list == nullptr)
        return nullptr;
    auto copy = std::make_unique<ImageListData>();
    copy->cx = list->cx;
    copy->cy = list->cy;
    copy->flags = list->flags;
    copy->grow = list->grow;
    copy->bk = list->bk;
    for (cairo_surface_t* s : list->images) {
        // Surfaces are copied, not shared, because both lists destroy their own. If a copy fails,
        // the unique_ptr frees those already made. The cached strip is not carried over; the new
        // list makes its own on demand.
        cairo_surface_t* image = ScaledCopy(s, list->cx, list->cy);
        if (image == nullptr)
            return nullptr;
        copy->images.push_back(image);
    }
    return Register(std::move(copy));
}

HIMAGELIST ImageList_LoadImage(HINSTANCE hi, LPCSTR bitmap, int cx, int grow, COLORREF crMask, UINT type,
                               UINT flags)
{
    (void)flags;   // LR_* colour choices: our bitmaps are always full colour
    if (type != 0 /* IMAGE_BITMAP */ || bitmap == nullptr || cx <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    CBitmap loaded;
    BOOL ok = FALSE;
    const void* data = nullptr;
    std::size_t size = 0;
    // A module other than the program's own has its resource data looked up and decoded here; a
    // null or own handle goes through LoadBitmap.
    if (hi != nullptr && hi != AfxGetResourceHandle() && hi != AfxGetInstanceHandle()) {
        ok = AfxFindResourceData(hi, bitmap, RT_BITMAP, data, size) && loaded.LoadFromMemory(data, size);
    } else {
        ok = loaded.LoadBitmap(bitmap);
    }
    if (!ok) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    BITMAP info{};
    loaded.GetBitmap(&info);
    // The bitmap's height becomes the image height and cx cuts its width: 64 x 15 with cx 16 gives
    // four 16 x 15 images.
    HIMAGELIST himl =
        ImageList_Create(cx, info.bmHeight, ILC_COLOR32 | (crMask != CLR_NONE ? UINT{ILC_MASK} : 0u), 0, grow);
    if (himl == nullptr)
        return nullptr;
    // This fails when the bitmap is narrower than cx, and the new list is then destroyed so it
    // does not leak. The pixels are copied, so loaded may go out of scope afterwards.
    if (ImageList_AddMasked(himl, loaded, crMask) < 0) {
        ImageList_Destroy(himl);
        return nullptr;
    }
    return himl;
}

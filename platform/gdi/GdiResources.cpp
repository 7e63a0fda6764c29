/*
 * Keeps icons as heap records behind HICON handles and turns icon files, plain images and bitmaps
 * into those records. Bytes go through DecodeIconFile, or the general image decoder when that
 * refuses them, to an ARGB32 surface, and RegisterIcon puts the surface into the set of live
 * icons. Drawing, copying and destroying look a handle up in that set under one mutex before
 * following it. Stock icons are drawn with GDI+ on first request; these and icons loaded from
 * resources are shared, and DestroyIcon leaves them alone. The same code gives LoadBitmap its
 * source of resource bytes.
 */
#include "platform/gdi/GdiResources.h"

#include "platform/base/LastError.h"
#include "platform/base/ResourceFormats.h"
#include "platform/base/Resources.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiDeviceContext.h"
#include "platform/gdi/GdiImage.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/gdi/GdiplusDetail.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace {

// An icon: its own premultiplied ARGB32 surface.
struct IconData {
    // Owned by the record: DestroyIcon drops this reference when it frees an icon that is not
    // shared.
    cairo_surface_t* surface = nullptr;
    bool shared = false;   // stock and loaded icons: DestroyIcon leaves them
};

// Guards the set of live icons: hold it for each lookup, insertion or removal. LoadIcon and
// StockIcon hold their own mutex while RegisterIcon takes this one, so code holding this one must
// not call back into them.
std::mutex& IconMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Never freed: stock and loaded icons are shared and live as long as the
// process, and handles may still be used from destructors at exit.
std::unordered_set<IconData*>& LiveIcons()
{
    static auto* icons = new std::unordered_set<IconData*>;
    return *icons;
}

// Takes over the surface. A null surface gives a null handle, so callers can pass the result of a
// decoder straight in and test only the handle.
HICON RegisterIcon(cairo_surface_t* surface, bool shared)
{
    if (surface == nullptr)
        return nullptr;
    auto* icon = new IconData{surface, shared};
    std::lock_guard<std::mutex> lock(IconMutex());
    LiveIcons().insert(icon);
    return reinterpret_cast<HICON>(icon);
}

// The icon's surface, referenced for the caller (release it), or null.
cairo_surface_t* IconSurface(HICON hIcon)
{
    auto* icon = reinterpret_cast<IconData*>(hIcon);
    std::lock_guard<std::mutex> lock(IconMutex());
    // The set is searched by address alone, so a stale handle is not followed. The reference is
    // taken under the same lock; otherwise another thread could destroy the icon between the
    // lookup and the reference.
    if (hIcon == nullptr || LiveIcons().count(icon) == 0)
        return nullptr;
    return cairo_surface_reference(icon->surface);
}

// A new ARGB32 surface with the source's pixels (null when it cannot be made).
cairo_surface_t* CopyToArgbSurface(cairo_surface_t* source, int width, int height)
{
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through an error surface rather than a null pointer, and that surface
    // has to be released too.
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    cairo_t* cr = cairo_create(copy);
    // SOURCE carries colour and alpha over as they are instead of blending them onto the new
    // surface.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copy);
    return copy;
}

// ---- .ico / .cur files ----

WORD ReadWord(const unsigned char* p)
{
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

// Low byte first, whatever the machine. Each byte is widened to DWORD before its shift, because a
// top byte of 0x80 or more shifted by 24 would not fit a signed int.
DWORD ReadDword(const unsigned char* p)
{
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}

void WriteWord(unsigned char* p, unsigned value)
{
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
}

// Low byte first: 22 is stored as 16 00 00 00 in hexadecimal.
void WriteDword(unsigned char* p, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * i));
}

// Takes over the decoded surface: it is returned itself when already ARGB32, and otherwise
// released once copied. Callers must use only the result, which is null for a null or failed
// surface.
cairo_surface_t* ToArgbSurface(cairo_surface_t* decoded)
{
    if (decoded == nullptr || cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS) {
        if (decoded != nullptr)
            cairo_surface_destroy(decoded);
        return nullptr;
    }
    if (cairo_image_surface_get_format(decoded) == CAIRO_FORMAT_ARGB32)
        return decoded;
    cairo_surface_t* argb =
        CopyToArgbSurface(decoded, cairo_image_surface_get_width(decoded), cairo_image_surface_get_height(decoded));
    cairo_surface_destroy(decoded);
    return argb;
}

// Bytes that are not a usable icon file get a second chance as a plain picture, such as a PNG or
// BMP. The size asked for only helps to choose an entry of an icon file; neither path scales the
// picture.
cairo_surface_t* LoadIconSurface(const void* pData, std::size_t nSize, int cx, int cy)
{
    cairo_surface_t* surface = gdi::DecodeIconFile(pData, nSize, cx, cy, nullptr, nullptr);
    return surface != nullptr ? surface : ToArgbSurface(gdi::DecodeImage(pData, nSize));
}

// ---- stock icons, drawn in the classic look ----

using namespace Gdiplus;

// Painted from back to front: the translucent shadow lies 2 pixels right of and below the disc, so
// only its lower right edge shows.
void DrawErrorIcon(Graphics& g)
{
    SolidBrush shadow(Color(60, 0, 0, 0));
    g.FillEllipse(&shadow, 3.0f, 3.0f, 28.0f, 28.0f);
    SolidBrush red(Color(255, 220, 30, 30));
    g.FillEllipse(&red, 1.0f, 1.0f, 28.0f, 28.0f);
    Pen rim(Color(255, 150, 0, 0), 1.0f);
    g.DrawEllipse(&rim, 1.0f, 1.0f, 28.0f, 28.0f);
    Pen cross(Color(255, 255, 255, 255), 3.5f);
    cross.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    g.DrawLine(&cross, 10.0f, 10.0f, 20.0f, 20.0f);
    g.DrawLine(&cross, 20.0f, 10.0f, 10.0f, 20.0f);
}

void DrawBubble(Graphics& g, const Color& fill, const Color& rimColor)
{
    // A round speech bubble with its tail at the lower left.
    GraphicsPath bubble;
    bubble.AddEllipse(2.0f, 1.0f, 27.0f, 23.0f);
    PointF tail[] = {PointF(7.0f, 18.0f), PointF(4.0f, 30.0f), PointF(15.0f, 22.0f)};
    bubble.AddPolygon(tail, 3);
    bubble.SetFillMode(FillModeWinding);
    SolidBrush brush(fill);
    g.FillPath(&brush, &bubble);
    Pen rim(rimColor, 1.0f);
    // Angles run clockwise from the right, so starting at 150 and sweeping 340 degrees ends at
    // 130. The 20 degrees left open are at the lower left, where the tail leaves the bubble.
    g.DrawArc(&rim, 2.0f, 1.0f, 27.0f, 23.0f, 150.0f, 340.0f);
    g.DrawLine(&rim, 6.0f, 19.0f, 4.0f, 30.0f);
    g.DrawLine(&rim, 4.0f, 30.0f, 13.0f, 23.4f);
}

void DrawQuestionIcon(Graphics& g)
{
    DrawBubble(g, Color(255, 255, 255, 255), Color(255, 40, 70, 160));
    Pen mark(Color(255, 30, 60, 200), 3.0f);
    mark.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    // The hook over the top from the left, down to the stem.
    g.DrawArc(&mark, 11.0f, 4.5f, 9.0f, 8.0f, 180.0f, 270.0f);
    g.DrawLine(&mark, 15.5f, 12.5f, 15.5f, 15.0f);
    SolidBrush dot(Color(255, 30, 60, 200));
    g.FillEllipse(&dot, 13.8f, 17.0f, 3.5f, 3.5f);
}

void DrawWarningIcon(Graphics& g)
{
    PointF triangle[] = {PointF(16.0f, 1.5f), PointF(30.5f, 28.5f), PointF(1.5f, 28.5f)};
    SolidBrush yellow(Color(255, 255, 215, 0));
    g.FillPolygon(&yellow, triangle, 3);
    Pen rim(Color(255, 40, 40, 40), 1.5f);
    // Round joins keep the sharp corners inside the 32 x 32 picture: with a pen 1.5 wide the top
    // at y 1.5 reaches up to 0.75, while a pointed join would reach further.
    rim.SetLineJoin(LineJoinRound);
    g.DrawPolygon(&rim, triangle, 3);
    SolidBrush black(Color(255, 0, 0, 0));
    PointF bar[] = {PointF(14.0f, 9.0f), PointF(18.0f, 9.0f), PointF(17.0f, 20.0f), PointF(15.0f, 20.0f)};
    g.FillPolygon(&black, bar, 4);
    g.FillEllipse(&black, 14.0f, 22.0f, 4.0f, 4.0f);
}

void DrawInformationIcon(Graphics& g)
{
    SolidBrush shadow(Color(60, 0, 0, 0));
    g.FillEllipse(&shadow, 3.0f, 3.0f, 28.0f, 28.0f);
    SolidBrush blue(Color(255, 30, 80, 210));
    g.FillEllipse(&blue, 1.0f, 1.0f, 28.0f, 28.0f);
    Pen rim(Color(255, 10, 40, 140), 1.0f);
    g.DrawEllipse(&rim, 1.0f, 1.0f, 28.0f, 28.0f);
    SolidBrush white(Color(255, 255, 255, 255));
    g.FillEllipse(&white, 13.0f, 6.0f, 4.0f, 4.0f);
    g.FillRectangle(&white, 13.0f, 12.0f, 4.0f, 11.0f);
    g.FillRectangle(&white, 11.0f, 12.0f, 2.0f, 1.5f);
    g.FillRectangle(&white, 11.0f, 22.0f, 8.0f, 1.5f);
}

void DrawApplicationIcon(Graphics& g)
{
    // A plain window: frame, blue caption.
    SolidBrush white(Color(255, 255, 255, 255));
    g.FillRectangle(&white, 2.0f, 4.0f, 28.0f, 24.0f);
    SolidBrush caption(Color(255, 10, 36, 106));
    g.FillRectangle(&caption, 2.0f, 4.0f, 28.0f, 5.0f);
    Pen frame(Color(255, 0, 0, 0), 1.0f);
    // The outline runs through pixel centres. With a pen 1 wide, x from 2.5 to 29.5 covers exactly
    // the columns 2 to 29, the same ones the white rectangle fills.
    g.DrawRectangle(&frame, 2.5f, 4.5f, 27.0f, 23.0f);
}

cairo_surface_t* DrawStockIcon(int id)
{
    Bitmap bitmap(32, 32, PixelFormat32bppARGB);
    {
        // The inner block ends the Graphics before the bitmap's surface is read below.
        Graphics g(&bitmap);
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        // Puts whole coordinates on pixel edges and halves on pixel centres; the coordinates in
        // the drawing functions count on this.
        g.SetPixelOffsetMode(PixelOffsetModeHalf);
        switch (id) {
        case 32512: DrawApplicationIcon(g); break;
        case 32513: DrawErrorIcon(g); break;
        case 32514: DrawQuestionIcon(g); break;
        case 32515: DrawWarningIcon(g); break;
        case 32516: DrawInformationIcon(g); break;
        default: return nullptr;
        }
    }
    cairo_surface_t* pixels = Gdiplus::detail::ImageSurface(bitmap);
    if (pixels == nullptr)
        return nullptr;
    cairo_surface_flush(pixels);
    // The bitmap owns its surface: take a copy for the icon.
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
    cairo_t* cr = cairo_create(copy);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, pixels, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
}

// Each icon is drawn once and its handle kept: id 32514 uses slot 2. An icon that could not be
// made leaves its slot null, so the next call tries again.
HICON StockIcon(int id)
{
    static std::mutex mutex;
    static HICON icons[5] = {};
    if (id < 32512 || id > 32516)
        return nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    HICON& icon = icons[id - 32512];
    if (icon == nullptr)
        icon = RegisterIcon(DrawStockIcon(id), true);
    return icon;
}

// ---- the bitmap source LoadBitmap asks ----

class CResourceBitmapSource : public CBitmapResourceSource {
public:
    // A numeric id becomes an integer resource name, so both forms share one search order.
    bool FindBitmap(UINT nID, const void*& pData, std::size_t& nSize) override
    {
        return FindBitmap(AfxMakeIntResource(nID), pData, nSize);
    }

    bool FindBitmap(LPCTSTR lpszName, const void*& pData, std::size_t& nSize) override
    {
        // BITMAP resources first; PNG images ("PNG" custom type) load the same way.
        if (AfxFindResourceData(lpszName, RT_BITMAP, pData, nSize))
            return true;
        return AfxFindResourceData(lpszName, "PNG", pData, nSize);
    }
};

// Runs with this file's static initialisation, so the source is in place without an explicit call.
const bool g_bitmapSourceInstalled = [] {
    gdi::InstallResourceBitmapSource();
    return true;
}();

}  // namespace

namespace gdi {

// Calling this again is harmless, as it sets the same object. That object is static because its
// address is handed on and used after this function returns.
void InstallResourceBitmapSource()
{
    static CResourceBitmapSource source;
    SetBitmapResourceSource(&source);
}

// Picks one entry of an icon or cursor file and returns it at its own size, not scaled to cx by
// cy; the caller owns the surface. Null means the header is malformed, no entry lies within the
// bytes, or the chosen image cannot be decoded.
cairo_surface_t* DecodeIconFile(const void* pData, std::size_t nSize, int cx, int cy, int* pHotX, int* pHotY)
{
    const auto* bytes = static_cast<const unsigned char*>(pData);
    // The first word of an icon file is zero. A BMP starts with "BM", which reads as 0x4D42, so it
    // is turned away here and left to the plain image decoder.
    if (bytes == nullptr || nSize < 6 || ReadWord(bytes) != 0)
        return nullptr;
    const WORD type = ReadWord(bytes + 2);
    const WORD count = ReadWord(bytes + 4);
    // The whole directory must be present before entries are read: 3 entries need 6 + 3 * 16 = 54
    // bytes.
    if ((type != 1 && type != 2) || count == 0 || nSize < 6 + std::size_t(count) * 16)
        return nullptr;

    // The entry nearest the size asked for; the deeper one of equal size.
    int best = -1;
    long bestDistance = 0;
    int bestDepth = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned char* entry = bytes + 6 + i * 16;
        // A single byte cannot hold 256, so the format writes that size as 0.
        const int width = entry[0] == 0 ? 256 : entry[0];
        const int height = entry[1] == 0 ? 256 : entry[1];
        const DWORD size = ReadDword(entry + 8);
        const DWORD offset = ReadDword(entry + 12);
        // The offset is tested first so that the subtraction cannot wrap. In a file of 1000 bytes,
        // an entry at 900 with 200 bytes is skipped, as only 100 remain. Eight bytes is the least
        // the PNG signature test below reads.
        if (offset > nSize || size > nSize - offset || size < 8)
            continue;
        // In a cursor this word is the vertical hot spot, not a depth, so cursors count as depth 0
        // and the first of equally near entries wins.
        const int depth = type == 1 ? ReadWord(entry + 6) : 0;
        // Width and height differences are added. For 40 x 40, entries of 32 and 48 both score 16,
        // and the deeper one is taken; at equal depth the earlier one stays.
        const long distance = std::labs(long(width) - cx) + std::labs(long(height) - cy);
        if (best < 0 || distance < bestDistance || (distance == bestDistance && depth > bestDepth)) {
            best = i;
            bestDistance = distance;
            bestDepth = depth;
        }
    }
    if (best < 0)
        return nullptr;
    const unsigned char* entry = bytes + 6 + best * 16;
    const DWORD size = ReadDword(entry + 8);
    const DWORD offset = ReadDword(entry + 12);
    // Cursors carry their hot spot in the entry; icons get their centre, 16 for a width of 32.
    // Both values are in the chosen entry's pixels, and they are written before decoding, so they
    // may be set even when the result is null.
    if (pHotX != nullptr)
        *pHotX = type == 2 ? ReadWord(entry + 4) : (entry[0] == 0 ? 256 : entry[0]) / 2;
    if (pHotY != nullptr)
        *pHotY = type == 2 ? ReadWord(entry + 6) : (entry[1] == 0 ? 256 : entry[1]) / 2;

    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::memcmp(bytes + offset, kPng, 8) == 0)
        return ToArgbSurface(DecodeImage(bytes + offset, size));

    // A DIB image: hand the image loader a one-image icon file around it.
    std::vector<unsigned char> single(6 + 16 + size);
    WriteWord(single.data(), 0);
    // Cursors are marked as icons as well, because DecodeImage recognises only the icon header 00
    // 00 01 00 and refuses type 2.
    WriteWord(single.data() + 2, 1);
    WriteWord(single.data() + 4, 1);
    std::memcpy(single.data() + 6, entry, 16);
    if (type == 2) {
        // Cursor entries keep the hot spot where icons keep planes and depth.
        WriteWord(single.data() + 6 + 4, 1);
        const DWORD headerSize = ReadDword(bytes + offset);
        WriteWord(single.data() + 6 + 6, headerSize >= 16 ? ReadWord(bytes + offset + 14) : 0);
    }
    // The copied entry still holds its offset in the old file; here the image follows the 6-byte
    // header and the single 16-byte entry, at 22.
    WriteDword(single.data() + 6 + 12, 6 + 16);
    std::memcpy(single.data() + 22, bytes + offset, size);
    return ToArgbSurface(DecodeImage(single.data(), single.size()));
}

// Lends the icon's own pixels without copying: premultiplied ARGB32 rows, stride bytes apart. The
// caller must not free them or use them after DestroyIcon. On false, pixels is left untouched.
bool GetIconPixels(HICON hIcon, IconPixels& pixels)
{
    cairo_surface_t* surface = IconSurface(hIcon);
    if (surface == nullptr)
        return false;
    cairo_surface_flush(surface);
    pixels.width = cairo_image_surface_get_width(surface);
    pixels.height = cairo_image_surface_get_height(surface);
    pixels.stride = cairo_image_surface_get_stride(surface);
    pixels.data = cairo_image_surface_get_data(surface);
    // The icon keeps its own reference: the pixels live as long as the icon.
    cairo_surface_destroy(surface);
    return true;
}

// The icon is not shared, so the caller ends it with DestroyIcon. Bytes that cannot be decoded
// give a null handle.
HICON CreateIconFromImageBytes(const void* pData, std::size_t nSize, int cx, int cy)
{
    return RegisterIcon(LoadIconSurface(pData, nSize, cx, cy), false);
}

}  // namespace gdi

// Without an instance the name must be one of the numeric stock ids; otherwise the resource bytes
// are found first and decoded only if no matching icon is kept for their address.
HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName)
{
    if (hInstance == nullptr) {
        HICON icon = AfxIsIntResource(lpIconName)
                         ? StockIcon(static_cast<int>(reinterpret_cast<ULONG_PTR>(lpIconName)))
                         : nullptr;
        if (icon == nullptr)
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return icon;
    }
    const void* data = nullptr;
    std::size_t size = 0;
    const LPCSTR type = RT_GROUP_ICON;
    const bool found = hInstance == AfxGetResourceHandle()
                           ? AfxFindResourceData(lpIconName, type, data, size)
                           : AfxFindResourceData(hInstance, lpIconName, type, data, size);
    if (!found)
        return nullptr;
    // Loaded icons are shared, as on Windows: one per resource, never
    // destroyed. The bytes are kept to tell a freed table's address reused.
    static std::mutex mutex;
    static std::map<const void*, std::pair<std::vector<unsigned char>, HICON>> loaded;
    // Held through decoding, so two threads asking for the same resource get the same handle.
    std::lock_guard<std::mutex> lock(mutex);
    auto& [bytes, icon] = loaded[data];
    const auto* first = static_cast<const unsigned char*>(data);
    // True on first use, after an earlier decode failed, or when the bytes at this address differ
    // in length or content. An icon replaced this way stays registered, so handles already given
    // out remain valid.
    if (icon == nullptr || !std::equal(bytes.begin(), bytes.end(), first, first + size)) {
        bytes.assign(first, first + size);
        icon = RegisterIcon(LoadIconSurface(data, size, 32, 32), true);
    }
    if (icon == nullptr)
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return icon;
}

BOOL DestroyIcon(HICON hIcon)
{
    auto* icon = reinterpret_cast<IconData*>(hIcon);
    {
        std::lock_guard<std::mutex> lock(IconMutex());
        if (hIcon == nullptr || LiveIcons().count(icon) == 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        // Shared icons belong to every caller.
        if (icon->shared)
            return TRUE;
        // Removal under the lock lets only one of two competing calls go on to free the record;
        // the other finds the handle gone and fails.
        LiveIcons().erase(icon);
    }
    // Only the icon's own reference is dropped: a drawing or copy under way holds another from
    // IconSurface and can finish.
    cairo_surface_destroy(icon->surface);
    delete icon;
    return TRUE;
}

// The copy has its own pixels and is not shared, even when the source is, so the caller must
// destroy it.
HICON CopyIcon(HICON hIcon)
{
    cairo_surface_t* source = IconSurface(hIcon);
    if (source == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    cairo_surface_t* copy = CopyToArgbSurface(source, cairo_image_surface_get_width(source),
                                              cairo_image_surface_get_height(source));
    cairo_surface_destroy(source);
    return RegisterIcon(copy, false);
}

// Here rather than with the other Bitmap members: icons are registered by
// this file.
Gdiplus::Status Gdiplus::Bitmap::GetHICON(HICON* hiconReturn) const
{
    if (hiconReturn == nullptr)
        return SetStatus(InvalidParameter);
    *hiconReturn = nullptr;
    if (m_surface == nullptr)
        return SetStatus(InvalidParameter);
    // Copied so that the icon outlives the bitmap and does not change when the bitmap is drawn on
    // later.
    cairo_surface_t* copy =
        CopyToArgbSurface(m_surface, static_cast<int>(GetWidth()), static_cast<int>(GetHeight()));
    if (copy == nullptr)
        return SetStatus(OutOfMemory);
    *hiconReturn = RegisterIcon(copy, false);
    return Ok;
}

BOOL DrawIconEx(HDC hDC, int x, int y, HICON hIcon, int cx, int cy, UINT istepIfAniCur, HBRUSH hbrFlickerFree,
                UINT diFlags)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hDC);
    if (dc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    cairo_surface_t* icon = IconSurface(hIcon);
    if (icon == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const int width = cairo_image_surface_get_width(icon);
    const int height = cairo_image_surface_get_height(icon);
    // A zero size means the icon's own size, taken separately for each direction.
    if (cx == 0 || (diFlags & DI_DEFAULTSIZE) != 0)
        cx = width;
    if (cy == 0 || (diFlags & DI_DEFAULTSIZE) != 0)
        cy = height;

    // Corners to device pixels, so mapping modes place and size the icon.
    double left = x, top = y, right = x + cx, bottom = y + cy;
    dc->LPtoDP(left, top);
    dc->LPtoDP(right, bottom);
    cairo_t* cr = dc->BeginDraw();
    if (cr != nullptr) {
        // Moving comes before scaling, so the position stays in device pixels. A 32-pixel icon
        // whose corners map 64 device pixels apart is then scaled by 2.
        cairo_translate(cr, left, top);
        cairo_scale(cr, (right - left) / width, (bottom - top) / height);
        cairo_set_source_surface(cr, icon, 0, 0);
        // Scaled icons blend their pixels; at their own size they stay exact.
        cairo_pattern_set_filter(cairo_get_source(cr), (right - left) == width && (bottom - top) == height
                                                           ? CAIRO_FILTER_NEAREST
                                                           : CAIRO_FILTER_GOOD);
        // The rectangle is in icon pixels; the scale stretches it over the target area.
        cairo_rectangle(cr, 0, 0, width, height);
        cairo_fill(cr);
        dc->EndDraw();
    }
    cairo_surface_destroy(icon);
    return cr != nullptr ? TRUE : FALSE;
}

BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon)
{
    // The two zero sizes ask for the icon's own width and height.
    return DrawIconEx(hDC, x, y, hIcon, 0, 0, 0, nullptr, DI_NORMAL);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    // The leading :: reaches the global function; without it the name would find the members of
    // CDC instead.
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

BOOL CDC::DrawIcon(POINT point, HICON hIcon)
{
    return ::DrawIcon(m_hDC, point.x, point.y, hIcon);
}

BOOL CDC::DrawIconEx(int x, int y, HICON hIcon, int cx, int cy)
{
    return ::DrawIconEx(m_hDC, x, y, hIcon, cx, cy, 0, nullptr, DI_NORMAL);
}

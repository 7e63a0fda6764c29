/*
 * Keeps GDI+ images as Cairo image surfaces and draws them through Cairo or straight through
 * pixman. Loaders, constructors and clones end in Adopt, which takes over the surface and settles
 * format and status together. Surfaces hold premultiplied words, so pixel access, locks and colour
 * adjustment convert to and from straight ARGB at their edges. Failures are kept in lastStatus
 * until GetLastStatus reads and resets it. In detail, BlitOnPixels and the fill functions return
 * false when they cannot do the work, while DrawImage handles scaling, attributes and clips. Code
 * that touches pixel memory flushes the surface first and marks it dirty after writing.
 */
#include "platform/gdi/GdiplusImage.h"

#include "platform/base/CString.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/TextEncoding.h"
#include "platform/gdi/GdiImage.h"
#include "platform/gdi/GdiObjectData.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Gdiplus {

namespace {

constexpr REAL kDefaultDpi = 96;

// Both RGB formats live in a 32-bit surface without alpha; 24bpp exists as a packed layout just in
// caller buffers.
bool IsRgbFormat(PixelFormat f) { return f == PixelFormat24bppRGB || f == PixelFormat32bppRGB; }
bool IsKeptFormat(PixelFormat f)
{
    // The formats that a surface can stand for here. Constructors, Clone with an area and LockBits
    // refuse others with InvalidParameter.
    return f == PixelFormat24bppRGB || f == PixelFormat32bppRGB || f == PixelFormat32bppARGB ||
           f == PixelFormat32bppPARGB;
}

cairo_surface_t* NewSurface(PixelFormat format, int width, int height)
{
    // Cairo reports failure through an error surface rather than a null pointer, so the status
    // decides. Callers get either a usable surface they own or nullptr.
    cairo_surface_t* s =
        cairo_image_surface_create(IsRgbFormat(format) ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

std::uint32_t* Row(cairo_surface_t* s, int y)
{
    // The stride counts bytes, so the offset is added to the byte pointer before the cast to
    // words. The caller must have flushed the surface and y must lie within it.
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                            static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
}

// In a surface without alpha the top byte of a word has no meaning, so readers replace it with
// 0xFF instead of using it.
bool HasAlpha(cairo_surface_t* s) { return cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32; }

// Cairo keeps premultiplied 0xAARRGGBB words; GDI+ hands out straight ARGB.
ARGB Unpremultiply(std::uint32_t p)
{
    const unsigned a = p >> 24;
    if (a == 255)
        return p;
    // Zero alpha has no colour to recover, and returning here also keeps the division below from
    // dividing by zero.
    if (a == 0)
        return 0;
    // Divides by alpha with rounding: alpha 128 and stored 64 give (64 * 255 + 64) / 128 = 128.
    // The cap at 255 covers words whose colour exceeds their alpha, which would otherwise spill
    // into the neighbouring channel.
    auto un = [a](unsigned c) { return std::min(255u, (c * 255 + a / 2) / a); };
    return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

std::uint32_t Premultiply(ARGB c)
{
    const unsigned a = c >> 24;
    if (a == 255)
        return c;
    // The inverse step, also rounded: 128 at alpha 128 gives (16384 + 127) / 255 = 64, which
    // Unpremultiply turns back into 128. At low alpha several straight values share one stored
    // value, so a round trip can lose colour detail.
    auto pre = [a](unsigned v) { return (v * a + 127) / 255; };
    return (a << 24) | (pre((c >> 16) & 0xFF) << 16) | (pre((c >> 8) & 0xFF) << 8) | pre(c & 0xFF);
}

// Premultiplied words whose colour exceeds alpha are not valid for Cairo.
std::uint32_t ClampPremultiplied(std::uint32_t p)
{
    const unsigned a = p >> 24;
    // Each colour channel is capped at alpha: with alpha 0x40, a red of 0x80 becomes 0x40.
    auto cl = [a](unsigned v) { return std::min(v, a); };
    return (a << 24) | (cl((p >> 16) & 0xFF) << 16) | (cl((p >> 8) & 0xFF) << 8) | cl(p & 0xFF);
}

// A copy of part of a surface into a new surface of the format.
cairo_surface_t* CopyArea(cairo_surface_t* src, int x, int y, int width, int height, PixelFormat format)
{
    cairo_surface_t* dst = NewSurface(format, width, height);
    if (dst == nullptr)
        return nullptr;
    cairo_t* cr = cairo_create(dst);
    // SOURCE replaces the destination, alpha included, instead of blending with it.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The negative offset puts source pixel (x, y) at (0, 0) of the copy. For an RGB destination
    // the alpha is dropped and the premultiplied colour stays, so translucent pixels look as if
    // laid over black.
    cairo_set_source_surface(cr, src, -x, -y);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(dst);
    return dst;
}

std::uint32_t ReadBE32(const unsigned char* p)
{
    // PNG stores its numbers with the high byte first, BMP with the low byte first; assembling
    // them byte by byte also avoids unaligned reads.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t ReadLE32(const unsigned char* p)
{
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

// The resolution a PNG (pHYs in metres) or BMP (pixels per metre) records;
// false when it records none.
bool FileResolution(const unsigned char* b, std::size_t n, REAL* dpiX, REAL* dpiY)
{
    // This is the length of an inch in metres, so multiplying pixels per metre by it gives pixels
    // per inch: 3780 * 0.0254 is about 96.01.
    constexpr double kInchesPerMetre = 0.0254;
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n >= 8 && std::memcmp(b, kPng, 8) == 0) {
        std::size_t pos = 8;
        // Walks the PNG chunks: four bytes of length, four of type, the data, then four of
        // checksum. The loop needs eight readable bytes for length and type.
        while (pos + 8 <= n) {
            const std::uint32_t len = ReadBE32(b + pos);
            const unsigned char* type = b + pos + 4;
            // The whole chunk, 12 bytes of framing plus its data, must fit in the buffer. This
            // bounds the reads below and stops at a truncated file.
            if (pos + 12 + static_cast<std::size_t>(len) > n)
                return false;
            if (std::memcmp(type, "pHYs", 4) == 0 && len >= 9) {
                const std::uint32_t x = ReadBE32(b + pos + 8), y = ReadBE32(b + pos + 12);
                // The data holds x, y and a unit byte, which sits at pos + 16. A unit other than 1
                // gives just a pixel aspect ratio, not a resolution, so it counts as none
                // recorded.
                if (b[pos + 16] != 1 || x == 0 || y == 0)
                    return false;
                *dpiX = static_cast<REAL>(x * kInchesPerMetre);
                *dpiY = static_cast<REAL>(y * kInchesPerMetre);
                return true;
            }
            // pHYs has to come before the image data, so there is no point in searching beyond the
            // first IDAT.
            if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0)
                return false;
            pos += 12 + static_cast<std::size_t>(len);
        }
        return false;
    }
    // A 14-byte file header is followed by an info header whose first field is its own size.
    // Older, shorter headers lack the resolution fields and are skipped.
    if (n >= 14 + 40 && b[0] == 'B' && b[1] == 'M' && ReadLE32(b + 14) >= 40) {
        const std::uint32_t x = ReadLE32(b + 38), y = ReadLE32(b + 42);
        // The fields are signed in the format; a negative one read as unsigned becomes huge and
        // falls to the upper limit together with absurd values.
        if (x == 0 || y == 0 || x > 1000000 || y > 1000000)
            return false;
        *dpiX = static_cast<REAL>(x * kInchesPerMetre);
        *dpiY = static_cast<REAL>(y * kInchesPerMetre);
        return true;
    }
    return false;
}

std::string PathToUtf8(const WCHAR* path)
{
    if (path == nullptr)
        return {};
    return textenc::Utf16ToUtf8(std::u16string_view(path));
}

}  // namespace

// ---- Image ----

Image::Image(const WCHAR* filename, BOOL)
{
    // The string must stay alive across the LoadFile call, which receives a pointer into it. A
    // null name is passed on as null, so it ends as InvalidParameter.
    const std::string path = PathToUtf8(filename);
    LoadFile(filename == nullptr ? nullptr : path.c_str());
}

Image::Image(const char* filename, BOOL) { LoadFile(filename); }

Image::Image(IStream* stream, BOOL) { LoadStream(stream); }

Image::~Image()
{
    if (m_surface != nullptr)
        cairo_surface_destroy(m_surface);
}

// Images read from files are bitmaps, as in GDI+: callers may treat the
// result of Image::FromFile as a Bitmap.
Image* Image::FromFile(const WCHAR* filename, BOOL icm) { return new Bitmap(filename, icm); }
Image* Image::FromFile(const char* filename, BOOL icm) { return new Bitmap(filename, icm); }
// As with the file versions, an object comes back even when loading fails; the caller owns it and
// learns of the failure from GetLastStatus.
Image* Image::FromStream(IStream* stream, BOOL icm) { return new Bitmap(stream, icm); }

// Takes over the caller's reference to the surface and releases the one held before. Passing the
// surface already held, without an extra reference, would release it first.
void Image::Adopt(cairo_surface_t* surface, PixelFormat format, Status status)
{
    if (m_surface != nullptr)
        cairo_surface_destroy(m_surface);
    m_surface = surface;
    m_format = surface != nullptr ? format : PixelFormatUndefined;
    // A null surface offered with Ok means that its creation failed, so it becomes OutOfMemory.
    // That lets callers hand over the result of NewSurface or CopyArea without testing it.
    lastStatus = surface != nullptr ? status : (status == Ok ? OutOfMemory : status);
}

// Records failures and returns its argument, so callers can write it in a return statement. Ok
// leaves an earlier failure standing until GetLastStatus collects it.
Status Image::SetStatus(Status status) const
{
    if (status != Ok)
        lastStatus = status;
    return status;
}

void Image::LoadBytes(const void* data, std::size_t size)
{
    // Empty input skips the decoder, since an empty vector may hand over a null pointer, and is
    // reported as an unknown format.
    cairo_surface_t* s = size > 0 ? gdi::DecodeImage(data, size) : nullptr;
    if (s == nullptr) {
        Adopt(nullptr, PixelFormatUndefined, UnknownImageFormat);
        return;
    }
    REAL dx = kDefaultDpi, dy = kDefaultDpi;
    // The resolution members change just when the file records both values; otherwise they keep
    // what the object already had.
    if (FileResolution(static_cast<const unsigned char*>(data), size, &dx, &dy)) {
        m_dpiX = dx;
        m_dpiY = dy;
    }
    // Decoded images are labelled 32bppARGB whatever pixel format the file used.
    Adopt(s, PixelFormat32bppARGB, Ok);
}

void Image::LoadFile(const char* utf8Path)
{
    if (utf8Path == nullptr || *utf8Path == '\0') {
        Adopt(nullptr, PixelFormatUndefined, InvalidParameter);
        return;
    }
    const CString native = AfxNativePath(utf8Path);
    // When the conversion yields an empty path, the path as given is tried instead. Binary mode
    // keeps the bytes unchanged.
    std::ifstream in(native.IsEmpty() ? utf8Path : static_cast<LPCTSTR>(native), std::ios::binary);
    if (!in) {
        Adopt(nullptr, PixelFormatUndefined, FileNotFound);
        return;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Adopt(nullptr, PixelFormatUndefined, Win32Error);
        return;
    }
    LoadBytes(bytes.data(), bytes.size());
}

void Image::LoadStream(IStream* stream)
{
    if (stream == nullptr) {
        Adopt(nullptr, PixelFormatUndefined, InvalidParameter);
        return;
    }
    // From the stream's position to its end, as GDI+ reads it.
    std::vector<unsigned char> bytes;
    unsigned char chunk[16384];
    for (;;) {
        ULONG got = 0;
        // A read that succeeds with fewer bytes than asked for is not taken as the end; the loop
        // goes on until a read delivers nothing. A failed read discards what was gathered.
        if (FAILED(stream->Read(chunk, sizeof chunk, &got))) {
            Adopt(nullptr, PixelFormatUndefined, Win32Error);
            return;
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    LoadBytes(bytes.data(), bytes.size());
}

// Shared by the two whole-image clones, which differ in the type of object they create. The pixels
// are copied, so later changes to either image leave the other alone.
void Image::CopyPixelsTo(Image* copy) const
{
    copy->m_dpiX = m_dpiX;
    copy->m_dpiY = m_dpiY;
    // An image without a surface passes its pending error on to the copy, or InvalidParameter if
    // none is pending. The source's own status is read here without being reset.
    if (m_surface == nullptr)
        copy->Adopt(nullptr, PixelFormatUndefined, lastStatus == Ok ? InvalidParameter : lastStatus);
    else
        copy->Adopt(CopyArea(m_surface, 0, 0, static_cast<int>(GetWidth()), static_cast<int>(GetHeight()), m_format),
                    m_format, Ok);
}

Image* Image::Clone() const
{
    auto* copy = new Image();
    CopyPixelsTo(copy);
    return copy;
}

// Without a surface the size is 0 and the call leaves InvalidParameter behind, which is why other
// methods test m_surface before asking for the size.
UINT Image::GetWidth() const
{
    if (m_surface == nullptr) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return static_cast<UINT>(cairo_image_surface_get_width(m_surface));
}

UINT Image::GetHeight() const
{
    if (m_surface == nullptr) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return static_cast<UINT>(cairo_image_surface_get_height(m_surface));
}

PixelFormat Image::GetPixelFormat() const { return m_format; }

ImageType Image::GetType() const { return m_surface != nullptr ? ImageTypeBitmap : ImageTypeUnknown; }

REAL Image::GetHorizontalResolution() const { return m_dpiX; }
REAL Image::GetVerticalResolution() const { return m_dpiY; }

// The bounds start at (0, 0) and are in pixels; the stored resolution plays no part. Both pointers
// are required, and neither is written on failure.
Status Image::GetBounds(RectF* bounds, Unit* unit) const
{
    if (bounds == nullptr || unit == nullptr)
        return SetStatus(InvalidParameter);
    if (m_surface == nullptr)
        return SetStatus(InvalidParameter);
    *bounds = RectF(0, 0, static_cast<REAL>(GetWidth()), static_cast<REAL>(GetHeight()));
    *unit = UnitPixel;
    return Ok;
}

Status Image::GetLastStatus() const
{
    // Reading resets the status, so a second call returns Ok unless something failed in between.
    // The member has to be mutable for this const method.
    const Status s = lastStatus;
    lastStatus = Ok;
    return s;
}

// ---- Bitmap ----

struct Bitmap::Lock {
    // The locked area in image coordinates. UnlockBits writes back by this record, not by what the
    // caller's BitmapData says by then.
    Rect rect;
    UINT flags = 0;
    PixelFormat format = PixelFormatUndefined;
    std::vector<BYTE> buffer;   // ours unless the caller gave one
    // First row of the locked area, either in the buffer above or in the caller's memory;
    // UnlockBits compares it to recognise the lock.
    BYTE* scan0 = nullptr;
    // Bytes from one row to the next; it can be negative when the caller supplied the memory.
    INT stride = 0;
};

Bitmap::Bitmap(INT width, INT height, PixelFormat format)
{
    if (width <= 0 || height <= 0 || !IsKeptFormat(format)) {
        Adopt(nullptr, PixelFormatUndefined, InvalidParameter);
        return;
    }
    // Cairo clears new image surfaces, so the bitmap starts transparent, or black for the RGB
    // formats.
    Adopt(NewSurface(format, width, height), format, Ok);
}

Bitmap::Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0)
{
    if (width <= 0 || height <= 0 || !IsKeptFormat(format)) {
        Adopt(nullptr, PixelFormatUndefined, InvalidParameter);
        return;
    }
    const int bytesPerPixel = format == PixelFormat24bppRGB ? 3 : 4;
    // The stride may be negative for rows stored bottom-up, with scan0 at the top row, so its
    // magnitude is compared. Five pixels at 24bpp need at least 15 bytes. With a null scan0 the
    // stride is ignored and the bitmap starts blank.
    if (scan0 != nullptr && std::abs(stride) < width * bytesPerPixel) {
        Adopt(nullptr, PixelFormatUndefined, InvalidParameter);
        return;
    }
    // The caller's pixels are copied into a surface of our own, so scan0 need not outlive the
    // constructor and later drawing does not show up in it.
    cairo_surface_t* s = NewSurface(format, width, height);
    if (s != nullptr && scan0 != nullptr) {
        cairo_surface_flush(s);
        for (int y = 0; y < height; ++y) {
            const BYTE* in = scan0 + static_cast<std::ptrdiff_t>(y) * stride;
            std::uint32_t* out = Row(s, y);
            for (int x = 0; x < width; ++x) {
                const BYTE* p = in + x * bytesPerPixel;
                // Rows hold blue, green, red and, in four-byte formats, a last byte. Building the
                // word by shifts gives 0xAARRGGBB.
                const std::uint32_t bgr = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
                const std::uint32_t a = bytesPerPixel == 4 ? p[3] : 255;
                const std::uint32_t word = bgr | (a << 24);
                // Straight ARGB is premultiplied for Cairo; PARGB already is and just gets its
                // colours capped. For 32bppRGB the fourth byte is ignored and the pixel made
                // opaque.
                if (format == PixelFormat32bppARGB)
                    out[x] = Premultiply(word);
                else if (format == PixelFormat32bppPARGB)
                    out[x] = ClampPremultiplied(word);
                else
                    out[x] = bgr | 0xFF000000u;
            }
        }
        // Cairo has to be told of direct writes, or it may go on using data cached from before
        // them.
        cairo_surface_mark_dirty(s);
    }
    Adopt(s, format, Ok);
}

Bitmap::Bitmap(const WCHAR* filename, BOOL)
{
    const std::string path = PathToUtf8(filename);
    LoadFile(filename == nullptr ? nullptr : path.c_str());
}

Bitmap::Bitmap(const char* filename, BOOL) { LoadFile(filename); }

Bitmap::Bitmap(IStream* stream, BOOL) { LoadStream(stream); }

Bitmap::Bitmap(HBITMAP hbm, HPALETTE)
{
    auto* data = gdi::LookupObjectAs<gdi::BitmapData>(hbm, gdi::ObjectKind::Bitmap);
    if (data == nullptr || data->surface == nullptr) {
        Adopt(nullptr, PixelFormatUndefined, InvalidParameter);
        return;
    }
    // GDI bitmaps carry no alpha for GDI+: the copy is opaque.
    cairo_surface_flush(data->surface);
    // The pixels are copied, so the bitmap does not depend on the handle afterwards.
    Adopt(CopyArea(data->surface, 0, 0, data->width, data->height, PixelFormat32bppRGB), PixelFormat32bppRGB, Ok);
}

// A lock still open is dropped without writing its pixels back. Memory supplied by the caller is
// not freed, as the Lock merely points to it.
Bitmap::~Bitmap() { delete m_lock; }

Bitmap* Bitmap::FromFile(const WCHAR* filename, BOOL icm) { return new Bitmap(filename, icm); }
Bitmap* Bitmap::FromFile(const char* filename, BOOL icm) { return new Bitmap(filename, icm); }
Bitmap* Bitmap::FromStream(IStream* stream, BOOL icm) { return new Bitmap(stream, icm); }
Bitmap* Bitmap::FromHBITMAP(HBITMAP hbm, HPALETTE hpal) { return new Bitmap(hbm, hpal); }

Bitmap* Bitmap::Clone() const
{
    auto* copy = new Bitmap();
    CopyPixelsTo(copy);
    return copy;
}

// Copies an area, converting to the given format. Unlike the clone without arguments it returns
// nullptr on failure and records the reason in this image, not in a copy.
Bitmap* Bitmap::Clone(INT x, INT y, INT width, INT height, PixelFormat format) const
{
    if (m_surface == nullptr) {
        SetStatus(InvalidParameter);
        return nullptr;
    }
    if (format == PixelFormatDontCare)
        format = m_format;
    const INT w = static_cast<INT>(GetWidth()), h = static_cast<INT>(GetHeight());
    // Comparing x with w - width avoids the overflow that x + width could have. In an image 100
    // wide, x = 60 with width 50 is refused because 60 > 50. The positive size is tested first, so
    // the subtraction cannot overflow either.
    if (!IsKeptFormat(format) || width <= 0 || height <= 0 || x < 0 || y < 0 || x > w - width || y > h - height) {
        SetStatus(InvalidParameter);
        return nullptr;
    }
    cairo_surface_flush(m_surface);
    cairo_surface_t* s = CopyArea(m_surface, x, y, width, height, format);
    if (s == nullptr) {
        SetStatus(OutOfMemory);
        return nullptr;
    }
    auto* copy = new Bitmap();
    copy->m_dpiX = m_dpiX;
    copy->m_dpiY = m_dpiY;
    copy->Adopt(s, format, Ok);
    return copy;
}

Bitmap* Bitmap::Clone(const Rect& rect, PixelFormat format) const
{
    return Clone(rect.X, rect.Y, rect.Width, rect.Height, format);
}

Bitmap* Bitmap::Clone(REAL x, REAL y, REAL width, REAL height, PixelFormat format) const
{
    // Position and size are rounded separately, halves away from zero: x = 1.5 and width = 2.5
    // select three pixels from column 2. The integer version then checks the range.
    return Clone(static_cast<INT>(std::lround(x)), static_cast<INT>(std::lround(y)),
                 static_cast<INT>(std::lround(width)), static_cast<INT>(std::lround(height)), format);
}

Bitmap* Bitmap::Clone(const RectF& rect, PixelFormat format) const
{
    return Clone(rect.X, rect.Y, rect.Width, rect.Height, format);
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) const
{
    if (m_surface == nullptr || color == nullptr || x < 0 || y < 0 || x >= static_cast<INT>(GetWidth()) ||
        y >= static_cast<INT>(GetHeight()))
        return SetStatus(InvalidParameter);
    cairo_surface_flush(m_surface);
    const std::uint32_t p = Row(m_surface, y)[x];
    // Colours come back straight. A surface without alpha reports 255, since its top byte is
    // undefined.
    color->SetValue(HasAlpha(m_surface) ? Unpremultiply(p) : (p | 0xFF000000u));
    return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color)
{
    if (m_surface == nullptr || x < 0 || y < 0 || x >= static_cast<INT>(GetWidth()) ||
        y >= static_cast<INT>(GetHeight()))
        return SetStatus(InvalidParameter);
    cairo_surface_flush(m_surface);
    // Stores the colour in place of the old pixel, without blending. Without an alpha channel the
    // colour's alpha is ignored rather than applied.
    Row(m_surface, y)[x] = HasAlpha(m_surface) ? Premultiply(color.GetValue()) : (color.GetValue() | 0xFF000000u);
    cairo_surface_mark_dirty_rectangle(m_surface, x, y, 1, 1);
    return Ok;
}

Status Bitmap::SetResolution(REAL xdpi, REAL ydpi)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    // The pixels are not resampled.
    if (m_surface == nullptr || !(xdpi > 0) || !(ydpi > 0))
        return SetStatus(InvalidParameter);
    m_dpiX = xdpi;
    m_dpiY = ydpi;
    return Ok;
}

// Gives the caller a converted copy of the area, not the surface's memory. Changes reach the image
// when UnlockBits runs, and just if the write flag was set.
Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedData)
{
    if (m_surface == nullptr || lockedData == nullptr || (flags & (ImageLockModeRead | ImageLockModeWrite)) == 0 ||
        !IsKeptFormat(format))
        return SetStatus(InvalidParameter);
    // One lock at a time: a second request fails with WrongState and leaves the first intact, even
    // for a separate area.
    if (m_lock != nullptr)
        return SetStatus(WrongState);
    const Rect r = rect != nullptr ? *rect : Rect(0, 0, static_cast<INT>(GetWidth()), static_cast<INT>(GetHeight()));
    if (r.Width <= 0 || r.Height <= 0 || r.X < 0 || r.Y < 0 || r.GetRight() > static_cast<INT>(GetWidth()) ||
        r.GetBottom() > static_cast<INT>(GetHeight()))
        return SetStatus(InvalidParameter);

    // The record stays in a unique_ptr until all checks have passed, so the early returns below
    // free it and m_lock stays null.
    auto lock = std::make_unique<Lock>();
    lock->rect = r;
    lock->flags = flags;
    lock->format = format;
    const int bpp = format == PixelFormat24bppRGB ? 3 : 4;
    if ((flags & ImageLockModeUserInputBuf) != 0) {
        // The caller's memory must hold a full row per stride; a negative stride is allowed here
        // as well.
        if (lockedData->Scan0 == nullptr || std::abs(lockedData->Stride) < r.Width * bpp)
            return SetStatus(InvalidParameter);
        lock->scan0 = static_cast<BYTE*>(lockedData->Scan0);
        lock->stride = lockedData->Stride;
    } else {
        // Rounds rows up to a multiple of four bytes: five pixels at 24bpp take 15 bytes and get a
        // stride of 16.
        lock->stride = (r.Width * bpp + 3) & ~3;
        // The buffer starts as zeros and stays so for a write-only lock. UnlockBits writes the
        // whole area back, so pixels the caller leaves untouched overwrite the image with zeros.
        lock->buffer.assign(static_cast<std::size_t>(lock->stride) * r.Height, 0);
        lock->scan0 = lock->buffer.data();
    }
    if ((flags & ImageLockModeRead) != 0) {
        cairo_surface_flush(m_surface);
        const bool alpha = HasAlpha(m_surface);
        for (int y = 0; y < r.Height; ++y) {
            const std::uint32_t* in = Row(m_surface, r.Y + y) + r.X;
            BYTE* out = lock->scan0 + static_cast<std::ptrdiff_t>(y) * lock->stride;
            for (int x = 0; x < r.Width; ++x) {
                // The undefined top byte of an alpha-less surface is made opaque first, which
                // turns the Unpremultiply calls below into plain copies.
                std::uint32_t p = alpha ? in[x] : (in[x] | 0xFF000000u);
                // PARGB takes the stored word as it is. The RGB formats get the straight colour
                // with alpha dropped, so a half-transparent red reads as full red, not as dark
                // red.
                if (format == PixelFormat32bppARGB)
                    p = Unpremultiply(p);
                else if (IsRgbFormat(format))
                    p = Unpremultiply(p) | 0xFF000000u;
                BYTE* o = out + x * bpp;
                o[0] = static_cast<BYTE>(p);
                o[1] = static_cast<BYTE>(p >> 8);
                o[2] = static_cast<BYTE>(p >> 16);
                if (bpp == 4)
                    o[3] = static_cast<BYTE>(p >> 24);
            }
        }
    }
    lockedData->Width = static_cast<UINT>(r.Width);
    lockedData->Height = static_cast<UINT>(r.Height);
    lockedData->Stride = lock->stride;
    lockedData->PixelFormat = format;
    lockedData->Scan0 = lock->scan0;
    lockedData->Reserved = 0;
    // From here the bitmap owns the record, until UnlockBits or the destructor frees it.
    m_lock = lock.release();
    return Ok;
}

Status Bitmap::UnlockBits(BitmapData* lockedData)
{
    // Scan0 must be the pointer LockBits handed out. On a mismatch the lock stays open, so the
    // caller can still unlock with the right data.
    if (m_lock == nullptr || lockedData == nullptr || lockedData->Scan0 != m_lock->scan0)
        return SetStatus(m_lock == nullptr ? WrongState : InvalidParameter);
    // Ownership moves to this local, so the record and its buffer are freed on either return.
    // Scan0 is invalid afterwards unless the caller supplied the memory.
    std::unique_ptr<Lock> lock(m_lock);
    m_lock = nullptr;
    // For a read-only lock, whatever the caller changed in the buffer is discarded.
    if ((lock->flags & ImageLockModeWrite) == 0)
        return Ok;
    const Rect& r = lock->rect;
    const int bpp = lock->format == PixelFormat24bppRGB ? 3 : 4;
    const bool alpha = HasAlpha(m_surface);
    cairo_surface_flush(m_surface);
    for (int y = 0; y < r.Height; ++y) {
        const BYTE* in = lock->scan0 + static_cast<std::ptrdiff_t>(y) * lock->stride;
        std::uint32_t* out = Row(m_surface, r.Y + y) + r.X;
        for (int x = 0; x < r.Width; ++x) {
            const BYTE* p = in + x * bpp;
            std::uint32_t word = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
                                 (std::uint32_t{bpp == 4 ? p[3] : BYTE{255}} << 24);
            // The fourth byte of 32bppRGB is padding whose content is arbitrary, so it is
            // overwritten with full alpha. Writing through an RGB lock therefore makes those
            // pixels opaque even in an image with alpha.
            if (IsRgbFormat(lock->format))
                word |= 0xFF000000u;
            // The reverse of the conversion in LockBits: straight words are premultiplied,
            // premultiplied ones capped so that Cairo gets valid pixels.
            if (lock->format == PixelFormat32bppARGB)
                word = Premultiply(word);
            else if (lock->format == PixelFormat32bppPARGB)
                word = ClampPremultiplied(word);
            out[x] = alpha ? word : (word | 0xFF000000u);
        }
    }
    cairo_surface_mark_dirty_rectangle(m_surface, r.X, r.Y, r.Width, r.Height);
    return Ok;
}

// Lays the image over the background colour in a new surface and registers that as a GDI bitmap.
// The output handle is cleared first, so it is null after the later failures.
Status Bitmap::GetHBITMAP(const Color& colorBackground, HBITMAP* hbmReturn) const
{
    if (hbmReturn == nullptr)
        return SetStatus(InvalidParameter);
    *hbmReturn = nullptr;
    if (m_surface == nullptr)
        return SetStatus(InvalidParameter);
    const int w = static_cast<int>(GetWidth()), h = static_cast<int>(GetHeight());
    cairo_surface_t* s = NewSurface(PixelFormat32bppARGB, w, h);
    if (s == nullptr)
        return SetStatus(OutOfMemory);
    cairo_t* cr = cairo_create(s);
    const Color& c = colorBackground;
    cairo_set_source_rgba(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
    // SOURCE sets the background including its alpha, so a translucent background stays
    // translucent where the image does not cover it. The image then has to go on with OVER to
    // blend with it.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, m_surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);

    auto data = std::make_unique<gdi::BitmapData>();
    // The surface reference passes to the GDI object, so it is not destroyed here.
    data->surface = s;
    data->width = w;
    data->height = h;
    data->bitsPixel = 32;
    *hbmReturn = static_cast<HBITMAP>(gdi::RegisterObject(std::move(data)));
    return Ok;
}

// ---- ImageAttributes ----

ImageAttributes* ImageAttributes::Clone() const { return new ImageAttributes(*this); }

Status ImageAttributes::SetColorMatrix(const ColorMatrix* colorMatrix, ColorMatrixFlags mode, ColorAdjustType type)
{
    // Accepts the default and bitmap adjust types with two of the flags. A refused call leaves a
    // matrix set earlier in force.
    if (colorMatrix == nullptr || (mode != ColorMatrixFlagsDefault && mode != ColorMatrixFlagsSkipGrays) ||
        (type != ColorAdjustTypeDefault && type != ColorAdjustTypeBitmap)) {
        // Matrices for brushes, pens and text have no user here.
        lastStatus = InvalidParameter;
        return InvalidParameter;
    }
    m_matrix = *colorMatrix;
    m_matrixFlags = mode;
    m_hasMatrix = true;
    return Ok;
}

Status ImageAttributes::ClearColorMatrix(ColorAdjustType)
{
    // The flag alone decides whether the matrix is applied; its values stay behind until the next
    // SetColorMatrix.
    m_hasMatrix = false;
    return Ok;
}

Status ImageAttributes::SetColorKey(const Color& colorLow, const Color& colorHigh, ColorAdjustType)
{
    // The bounds are stored unchecked. If low exceeds high in some channel, InKey matches nothing.
    m_keyLow = colorLow;
    m_keyHigh = colorHigh;
    m_hasKey = true;
    return Ok;
}

Status ImageAttributes::ClearColorKey(ColorAdjustType)
{
    m_hasKey = false;
    return Ok;
}

Status ImageAttributes::SetWrapMode(WrapMode wrap, const Color&, BOOL)
{
    // A range test that relies on the wrap modes being numbered consecutively from Tile to Clamp.
    // The colour and the last argument are ignored.
    if (wrap < WrapModeTile || wrap > WrapModeClamp) {
        lastStatus = InvalidParameter;
        return InvalidParameter;
    }
    m_wrap = wrap;
    return Ok;
}

Status ImageAttributes::Reset(ColorAdjustType)
{
    *this = ImageAttributes();
    return Ok;
}

Status ImageAttributes::GetLastStatus() const
{
    const Status s = lastStatus;
    lastStatus = Ok;
    return s;
}

// ---- Drawing ----

namespace detail {

// The pointer is borrowed: no reference is added, and it is null for an image that failed to load.
cairo_surface_t* ImageSurface(const Image& image) { return image.m_surface; }

namespace {

bool InKey(ARGB c, const ImageAttributes& a)
{
    const Color lo = a.GetColorKeyLow(), hi = a.GetColorKeyHigh();
    const Color px(c);
    // Both bounds are inclusive and the three colour channels must all lie within them. Alpha is
    // not looked at.
    return px.GetR() >= lo.GetR() && px.GetR() <= hi.GetR() && px.GetG() >= lo.GetG() && px.GetG() <= hi.GetG() &&
           px.GetB() >= lo.GetB() && px.GetB() <= hi.GetB();
}

// The colour work of the attributes on straight colours, in place.
void Adjust(cairo_surface_t* s, const ImageAttributes& a)
{
    // Rewrites the surface itself, so DrawImage passes a private copy; given the image's own
    // surface it would change the image. The surface must have an alpha channel, since the results
    // can be transparent.
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const ColorMatrix& m = a.GetColorMatrix();
    const bool skipGrays = a.GetColorMatrixFlags() == ColorMatrixFlagsSkipGrays;
    cairo_surface_flush(s);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = Row(s, y);
        for (int x = 0; x < w; ++x) {
            ARGB c = Unpremultiply(row[x]);
            // The key is tested on the original colour, before the matrix. A match becomes fully
            // transparent and skips the matrix, which could otherwise make it visible again.
            if (a.HasColorKey() && InKey(c, a)) {
                row[x] = 0;
                continue;
            }
            if (a.HasColorMatrix()) {
                // Red, green, blue and alpha scaled to 0..1, then a constant 1 that makes the
                // matrix's fifth row an offset added to each channel.
                const REAL in[5] = {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
                                    (c >> 24) / 255.0f, 1.0f};
                // With the skip-grays flag, pixels whose three colour channels are equal keep
                // their value, alpha included.
                if (!(skipGrays && ((c >> 16) & 0xFF) == ((c >> 8) & 0xFF) && ((c >> 8) & 0xFF) == (c & 0xFF))) {
                    unsigned out[4];
                    for (int j = 0; j < 4; ++j) {
                        REAL v = 0;
                        for (int i = 0; i < 5; ++i)
                            v += in[i] * m.m[i][j];
                        // Results are clamped before rounding, so a channel cannot wrap round. An
                        // identity matrix with m[3][3] = 0.5 turns alpha 255 into 127.5, stored as
                        // 128.
                        out[j] = static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
                    }
                    c = (out[3] << 24) | (out[0] << 16) | (out[1] << 8) | out[2];
                }
            }
            row[x] = Premultiply(c);
        }
    }
    cairo_surface_mark_dirty(s);
}

cairo_filter_t FilterFor(InterpolationMode mode)
{
    switch (mode) {
    case InterpolationModeNearestNeighbor: return CAIRO_FILTER_NEAREST;
    case InterpolationModeHighQuality:
    case InterpolationModeHighQualityBilinear: return CAIRO_FILTER_GOOD;
    case InterpolationModeBicubic:
    case InterpolationModeHighQualityBicubic: return CAIRO_FILTER_BEST;
    // Modes not named above, the default and low-quality ones among them, are drawn bilinear.
    default: return CAIRO_FILTER_BILINEAR;
    }
}

cairo_extend_t ExtendFor(WrapMode wrap)
{
    switch (wrap) {
    case WrapModeTile: return CAIRO_EXTEND_REPEAT;
    case WrapModeTileFlipX:
    case WrapModeTileFlipY:
    // Cairo has one extend mode for both axes, so the three flip modes share the one that mirrors
    // in both directions.
    case WrapModeTileFlipXY: return CAIRO_EXTEND_REFLECT;
    // Clamping repeats the edge pixels, so filtering at the border does not mix in transparency.
    default: return CAIRO_EXTEND_PAD;
    }
}

struct PixelSpan {
    // Half-open: x1 and y1 are one past the last pixel, so a span is empty when x1 <= x0 or y1 <=
    // y0.
    int x0, y0, x1, y1;
};

// The whole pixels under the source rectangle, within the image.
PixelSpan PixelsUnder(const RectF& src, int iw, int ih)
{
    // Rounds outwards so that partly covered pixels count: X = 1.5 with width 2 ends at 3.5 and
    // gives pixels 1 up to but not including 4. A rectangle wholly outside clamps to an empty
    // span.
    return PixelSpan{std::clamp(static_cast<int>(std::floor(src.X)), 0, iw),
                     std::clamp(static_cast<int>(std::floor(src.Y)), 0, ih),
                     std::clamp(static_cast<int>(std::ceil(src.GetRight())), 0, iw),
                     std::clamp(static_cast<int>(std::ceil(src.GetBottom())), 0, ih)};
}

// Pattern space from world: dst maps onto src, whose pixels start at
// (ox, oy) of the image.
cairo_matrix_t WorldToPattern(const RectF& dst, const RectF& src, int ox, int oy)
{
    cairo_matrix_t m;
    // The destination size must not be zero, which callers check first. A negative size gives a
    // negative scale and mirrors the picture. With dst.X = 10, dst.Width = 200 and a source 100
    // wide from 0, the scale is 0.5 and the offset -5, so world 10 maps to 0 and 210 to 100.
    const double sx = src.Width / dst.Width, sy = src.Height / dst.Height;
    cairo_matrix_init(&m, sx, 0, 0, sy, src.X - ox - dst.X * sx, src.Y - oy - dst.Y * sy);
    return m;
}

// Whether the pattern (pattern space from world, m) reaches the device as
// a pure translation onto a whole pixel or a half pixel (the GDI+ pixel
// centres of the default offset); then where pattern pixel 0 lands.
bool UnscaledOnPixels(const cairo_matrix_t& toDevice, const cairo_matrix_t& m, double* devX, double* devY)
{
    cairo_matrix_t patternToWorld = m;
    if (cairo_matrix_invert(&patternToWorld) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_matrix_t full;
    // The left matrix applies first: pattern pixels go to the world, then to the device. The
    // result must have unit scale and no rotation, shear or mirroring.
    cairo_matrix_multiply(&full, &patternToWorld, &toDevice);
    constexpr double kEps = 1e-4;
    if (std::abs(full.xx - 1) > kEps || std::abs(full.yy - 1) > kEps || std::abs(full.xy) > kEps ||
        std::abs(full.yx) > kEps)
        return false;
    // Allows for rounding error around whole and half positions: 10.5 lands on 10, 10.9995 on 11,
    // and 10.3 is refused. The outputs mean something only when the whole function returns true.
    auto snap = [](double t, double* out) {
        const double f = t - std::floor(t);
        if (f < 1e-3 || std::abs(f - 0.5) < 1e-3)
            *out = std::floor(t);
        else if (f > 1 - 1e-3)
            *out = std::ceil(t);
        else
            return false;
        return true;
    };
    return snap(full.x0, devX) && snap(full.y0, devY);
}

// Whether a picture laid on whole pixels (its rectangle at x, y in device
// pixels, of the source's size) can take a path clip as one mask, and over
// which pixels: its own, within the clip's box and the target. A mask
// gives each pixel the clip's coverage as Cairo's clip would, and an
// axis-aligned picture on whole pixels adds no edge of its own.
bool MaskedArea(cairo_t* cr, const Region& clip, double x, double y, const RectF& src, PixelRect* area)
{
    if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER || !ClipsThroughPath(clip))
        return false;
    const double w = src.Width, h = src.Height;
    // The size limit keeps the casts to int below in range; NaN fails the first comparison.
    auto whole = [](double v) { return v == std::floor(v) && std::fabs(v) < 1e6; };
    if (!whole(x) || !whole(y) || !whole(w) || !whole(h))
        return false;
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    double ox = 0, oy = 0, sx = 1, sy = 1;
    cairo_surface_get_device_offset(target, &ox, &oy);
    cairo_surface_get_device_scale(target, &sx, &sy);
    // With an offset or a scale on the target, device coordinates would not be its pixel indices,
    // and the box computed below would be wrong.
    if (ox != 0 || oy != 0 || sx != 1 || sy != 1)
        return false;
    // Cuts the picture's rectangle to the target's pixels. If they do not meet, the size comes out
    // as zero rather than negative, and the function still returns true.
    const int left = std::max(static_cast<int>(x), 0), top = std::max(static_cast<int>(y), 0);
    const int right = std::min(static_cast<int>(x) + static_cast<int>(w), cairo_image_surface_get_width(target));
    const int bottom = std::min(static_cast<int>(y) + static_cast<int>(h), cairo_image_surface_get_height(target));
    *area = WithinPixelBox(clip, PixelRect{left, top, std::max(right - left, 0), std::max(bottom - top, 0)});
    return true;
}

// Wraps the surface's memory without copying it, so the surface must outlive the returned image,
// which the caller unreferences. The layout fits ARGB32, which PlainImageSurface has checked.
pixman_image_t* PixmanImage(cairo_surface_t* surface)
{
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    if (data == nullptr)
        return nullptr;
    return pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, cairo_image_surface_get_width(surface),
                                             cairo_image_surface_get_height(surface), data,
                                             cairo_image_surface_get_stride(surface));
}

PixelRect TargetPixels(cairo_surface_t* target)
{
    return PixelRect{0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)};
}

// Admits surfaces whose memory can be indexed directly as premultiplied words: healthy, with
// alpha, and with device space equal to pixels. RGB images fail here and are left to Cairo.
bool PlainImageSurface(cairo_surface_t* surface)
{
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return false;
    double ox = 0, oy = 0, sx = 1, sy = 1;
    cairo_surface_get_device_offset(surface, &ox, &oy);
    cairo_surface_get_device_scale(surface, &sx, &sy);
    return ox == 0 && oy == 0 && sx == 1 && sy == 1;
}

}  // namespace

// True means the request is settled, even if nothing was visible; false means the target was not
// drawn on and the caller has to draw another way. An image drawn onto its own surface is refused,
// as its pixels would be read while being overwritten.
bool BlitOnPixels(cairo_surface_t* target, const cairo_matrix_t& toDevice, const PixelRect& clip, bool copy,
                  const Image& image, const RectF& dst, const RectF& src)
{
    cairo_surface_t* surface = ImageSurface(image);
    if (!PlainImageSurface(target) || !PlainImageSurface(surface) || surface == target)
        return false;
    if (!(src.Width > 0) || !(src.Height > 0) || dst.Width == 0 || dst.Height == 0)
        return false;
    const int iw = cairo_image_surface_get_width(surface), ih = cairo_image_surface_get_height(surface);
    // Whole pixels of the image only: a part between pixels, or reaching
    // past the image into the edge padding, is left to Cairo.
    const PixelSpan p = PixelsUnder(src, iw, ih);
    const int x0 = p.x0, y0 = p.y0, x1 = p.x1, y1 = p.y1;
    if (x1 <= x0 || y1 <= y0 || src.X != x0 || src.Y != y0 || src.GetRight() != x1 || src.GetBottom() != y1)
        return false;
    // As DrawImage places it: the part's own pixels start at (ox, oy).
    const bool whole = x0 == 0 && y0 == 0 && x1 == iw && y1 == ih;
    const int ox = whole ? 0 : x0, oy = whole ? 0 : y0;
    double devX = 0, devY = 0;
    if (!UnscaledOnPixels(toDevice, WorldToPattern(dst, src, ox, oy), &devX, &devY))
        return false;
    // The limit keeps the casts to int and the sums below in range.
    if (!(std::fabs(devX) < 1e6 && std::fabs(devY) < 1e6))
        return false;
    // Image pixel (px, py) lands on device pixel (px + shiftX, py + shiftY).
    const int shiftX = static_cast<int>(devX) - ox, shiftY = static_cast<int>(devY) - oy;
    const PixelRect area = Overlap(Overlap(PixelRect{x0 + shiftX, y0 + shiftY, x1 - x0, y1 - y0}, clip),
                                   TargetPixels(target));
    // Fully clipped away counts as done; returning false would make the caller draw it again for
    // nothing.
    if (area.width <= 0 || area.height <= 0)
        return true;
    // Clipping moves the source start along with the target: with a shift of 95 and a clip from
    // 103 on, reading begins at image pixel 8.
    const int left = area.x, top = area.y;
    cairo_surface_flush(surface);
    cairo_surface_flush(target);
    pixman_image_t* from = PixmanImage(surface);
    pixman_image_t* to = PixmanImage(target);
    if (from != nullptr && to != nullptr) {
        // The operation Cairo composes a whole-pixel box of a picture with.
        pixman_image_composite32(copy ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, from, nullptr, to, left - shiftX,
                                 top - shiftY, 0, 0, left, top, area.width, area.height);
        cairo_surface_mark_dirty_rectangle(target, left, top, area.width, area.height);
    }
    if (from != nullptr)
        pixman_image_unref(from);
    if (to != nullptr)
        pixman_image_unref(to);
    return from != nullptr && to != nullptr;
}

// Stores the word over the old pixels without blending, so it must already be premultiplied. False
// means nothing was filled.
bool FillOnPixels(cairo_surface_t* target, const PixelRect& clip, ARGB word)
{
    if (!PlainImageSurface(target))
        return false;
    const PixelRect area = Overlap(clip, TargetPixels(target));
    if (area.width <= 0 || area.height <= 0)
        return true;
    cairo_surface_flush(target);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target));
    // pixman_fill counts the stride in 32-bit words, hence the division by four. It can also
    // decline the work, which is reported to the caller.
    if (data == nullptr || !pixman_fill(data, cairo_image_surface_get_stride(target) / 4, 32, area.x, area.y,
                                        area.width, area.height, word))
        return false;
    cairo_surface_mark_dirty_rectangle(target, area.x, area.y, area.width, area.height);
    return true;
}

bool FillBoxesOnPixels(cairo_surface_t* target, const std::vector<PixelRect>& boxes, ARGB word)
{
    if (!PlainImageSurface(target))
        return false;
    const PixelRect all = TargetPixels(target);
    cairo_surface_flush(target);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target));
    if (data == nullptr)
        return false;
    const int stride = cairo_image_surface_get_stride(target) / 4;
    // The bounds of all that is written start out inverted, so if each box misses the target they
    // stay empty and nothing is marked dirty.
    int left = all.width, top = all.height, right = 0, bottom = 0;
    // Narrow boxes (a chart line's box per pixel column, each overlapping its
    // neighbours) go by pixel column, so that no pixel is written twice.
    // Wide ones go to pixman as they are.
    struct Span {
        // One pixel column from y0 up to but not including y1.
        int x, y0, y1;
    };
    std::vector<Span> spans;
    for (const PixelRect& box : boxes) {
        const PixelRect area = Overlap(box, all);
        if (area.width <= 0 || area.height <= 0)
            continue;
        if (area.width <= 4) {
            for (int x = area.x; x < area.x + area.width; ++x)
                spans.push_back(Span{x, area.y, area.y + area.height});
        } else if (!pixman_fill(data, stride, 32, area.x, area.y, area.width, area.height, word)) {
            return false;
        }
        left = std::min(left, area.x);
        top = std::min(top, area.y);
        right = std::max(right, area.x + area.width);
        bottom = std::max(bottom, area.y + area.height);
    }
    // The boxes of a line come in column order: the sort has little to do.
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.x != b.x ? a.x < b.x : a.y0 < b.y0; });
    // Each column's spans joined, so that none overlap.
    size_t nJoined = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        Span& last = spans[nJoined > 0 ? nJoined - 1 : 0];
        // Overlapping or touching spans merge: in one column 10..20, 15..30 and 30..35 become
        // 10..35. The flips below need this, because two overlapping spans would cancel each
        // other's bit. nJoined does not pass i, so writing in place overwrites no span still to be
        // read.
        if (nJoined > 0 && spans[i].x == last.x && spans[i].y0 <= last.y1)
            last.y1 = std::max(last.y1, spans[i].y1);
        else
            spans[nJoined++] = spans[i];
    }
    spans.resize(nJoined);
    // Written by rows in bands of 16 columns (a cache line), not down each
    // column: a picture's rows lie a stride apart that maps a column's pixels
    // to a handful of cache sets, so a tall column misses on every pixel. A
    // span flips its column's bit where it starts and where it ends, so a
    // running XOR gives each row's columns. Every pixel is one colour: the
    // order of the writes does not matter.
    constexpr int kBand = 16;
    std::vector<std::uint16_t> flips;
    for (size_t i = 0; i < spans.size();) {
        // The first column of the band, 32 for x = 37. Since spans are sorted by column, those of
        // one band lie next to each other.
        const int band = spans[i].x / kBand * kBand;
        size_t end = i;
        int y0 = spans[i].y0, y1 = spans[i].y1;
        while (end < spans.size() && spans[end].x < band + kBand) {
            y0 = std::min(y0, spans[end].y0);
            y1 = std::max(y1, spans[end].y1);
            ++end;
        }
        // One entry more than there are rows, for the end flip of a span that reaches the band's
        // last row.
        flips.assign(static_cast<size_t>(y1 - y0) + 1, 0);
        for (size_t k = i; k < end; ++k) {
            // In band 32 a span at x = 34 over rows 10 to 13 toggles bit 2 at rows 10 and 13, so
            // the running XOR has it set for rows 10, 11 and 12.
            const auto bit = static_cast<std::uint16_t>(1u << (spans[k].x - band));
            flips[static_cast<size_t>(spans[k].y0 - y0)] ^= bit;
            flips[static_cast<size_t>(spans[k].y1 - y0)] ^= bit;
        }
        std::uint32_t* pRow = data + static_cast<std::ptrdiff_t>(y0) * stride + band;
        unsigned columns = 0;
        for (int y = y0; y < y1; ++y, pRow += stride) {
            columns ^= flips[static_cast<size_t>(y - y0)];
            // A band can stick out past the target's right edge, but a full mask means that all
            // sixteen columns hold clipped spans, so the whole run lies within the row.
            if (columns == 0xFFFFu) {
                std::fill_n(pRow, kBand, word);
                continue;
            }
            // Visits just the set bits: the lowest one gives the column, and m &= m - 1 clears it.
            // The mask 0b101 writes columns 0 and 2.
            for (unsigned m = columns; m != 0; m &= m - 1)
                pRow[__builtin_ctz(m)] = word;
        }
        i = end;
    }
    if (right > left && bottom > top)
        cairo_surface_mark_dirty_rectangle(target, left, top, right - left, bottom - top);
    return true;
}

// Draws the src part of the image into dst under the context's current matrix. A pendingClip is a
// clip not yet set on the context; it is applied here either as a mask or as a Cairo clip.
Status DrawImage(cairo_t* cr, const Image& image, const RectF& dst, const RectF& src,
                 const ImageAttributes* attributes, InterpolationMode interpolation, const Region* pendingClip)
{
    cairo_surface_t* surface = ImageSurface(image);
    if (cr == nullptr || surface == nullptr || !(src.Width > 0) || !(src.Height > 0))
        return InvalidParameter;
    if (dst.Width == 0 || dst.Height == 0)
        return Ok;
    const int iw = cairo_image_surface_get_width(surface), ih = cairo_image_surface_get_height(surface);

    const PixelSpan p = PixelsUnder(src, iw, ih);
    const int x0 = p.x0, y0 = p.y0, x1 = p.x1, y1 = p.y1;
    // A source rectangle that misses the image draws nothing and is not an error.
    if (x1 <= x0 || y1 <= y0)
        return Ok;

    const bool adjust = attributes != nullptr && (attributes->HasColorMatrix() || attributes->HasColorKey());
    const bool whole = x0 == 0 && y0 == 0 && x1 == iw && y1 == ih;
    // A part is copied out, so the edge padding repeats the part's own edge
    // rather than its neighbours in the image.
    cairo_surface_t* source = surface;
    int ox = 0, oy = 0;
    cairo_surface_flush(surface);
    if (adjust || !whole) {
        // Copied to a format with alpha, so an RGB image becomes opaque words that Adjust can make
        // transparent. ox and oy then tell WorldToPattern where the copy begins in the image.
        source = CopyArea(surface, x0, y0, x1 - x0, y1 - y0, PixelFormat32bppPARGB);
        if (source == nullptr)
            return OutOfMemory;
        ox = x0;
        oy = y0;
        if (adjust)
            Adjust(source, *attributes);
    } else {
        // An extra reference, so that the single destroy at the end is right for both the copy and
        // the image's own surface.
        cairo_surface_reference(source);
    }

    // The clip, matrix and source set below are undone by the restore at the end. The path is not
    // part of the saved state, so a path the caller had built is lost.
    cairo_save(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source);
    cairo_matrix_t m = WorldToPattern(dst, src, ox, oy);
    double devX = 0, devY = 0;
    cairo_new_path(cr);
    cairo_matrix_t toDevice;
    cairo_get_matrix(cr, &toDevice);
    const bool unscaled = UnscaledOnPixels(toDevice, m, &devX, &devY);
    PixelRect area;
    // Pattern pixel 0 lands on devX, and the source rectangle starts src.X - ox further in.
    // MaskedArea runs only after the unscaled test has passed, since devX and devY are meaningless
    // otherwise.
    const bool throughMask = pendingClip != nullptr && unscaled && MaskedArea(cr, *pendingClip, devX + src.X - ox,
                                                                               devY + src.Y - oy, src, &area);
    if (pendingClip != nullptr && !throughMask) {
        // Cairo's own clip, set as the drawing call would have (user space
        // the device's own, the caller checked).
        cairo_matrix_t world;
        cairo_get_matrix(cr, &world);
        cairo_identity_matrix(cr);
        ClipToRegion(cr, *pendingClip);
        cairo_set_matrix(cr, &world);
    }
    if (unscaled) {
        // An unscaled image lands on whole pixels as in GDI+, whatever the
        // pixel offset: no half-pixel blur, no half-covered edges.
        cairo_identity_matrix(cr);
        // A pattern matrix leads from user space to the pattern, so landing at +devX takes a
        // translation by -devX. User space is now the device's own, which the rectangle below
        // relies on.
        cairo_matrix_init_translate(&m, -devX, -devY);
        cairo_rectangle(cr, devX + src.X - ox, devY + src.Y - oy, src.Width, src.Height);
    } else {
        cairo_rectangle(cr, dst.X, dst.Y, dst.Width, dst.Height);
    }
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, FilterFor(interpolation));
    // Without attributes the image's edge is padded, as for the clamp mode.
    cairo_pattern_set_extend(pattern, ExtendFor(attributes != nullptr ? attributes->GetWrapMode() : WrapModeClamp));
    cairo_set_source(cr, pattern);
    if (throughMask) {
        // The clip's coverage over the picture's pixels, laid in one pass.
        cairo_new_path(cr);
        if (area.width > 0 && area.height > 0) {
            cairo_surface_t* mask = ClipCoverage(*pendingClip, cairo_get_antialias(cr), area);
            if (mask != nullptr) {
                // The mask is placed at the area's corner and paints nothing beyond its own size,
                // so it takes the place of both the rectangle and the clip.
                cairo_mask_surface(cr, mask, area.x, area.y);
                cairo_surface_destroy(mask);
            }
        }
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
    // Drops the reference taken above; the pattern held its own, released with it.
    cairo_surface_destroy(source);
    // Cairo's error state is sticky, so a context that was already in error before the call also
    // ends in GenericError.
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS ? Ok : GenericError;
}

}  // namespace detail

}  // namespace Gdiplus

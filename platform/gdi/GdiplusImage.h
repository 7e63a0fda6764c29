#pragma once
// GDI+ images. Every Bitmap keeps its pixels in a Cairo ARGB32 image
// surface (premultiplied, so 32bppARGB and 32bppPARGB store alike; the
// RGB formats use RGB24). GetPixel answers unpremultiplied, as GDI+ does.

#include "platform/base/ComStream.h"
#include "platform/gdi/GdiplusDetail.h"
#include "platform/gdi/GdiplusTypes.h"

#include <cairo.h>

#include <cstddef>

namespace Gdiplus {

enum ImageLockMode {
    ImageLockModeRead = 0x0001,
    ImageLockModeWrite = 0x0002,
    ImageLockModeUserInputBuf = 0x0004,
};

// What LockBits hands out.
class BitmapData {
public:
    UINT Width = 0;
    UINT Height = 0;
    INT Stride = 0;
    Gdiplus::PixelFormat PixelFormat = PixelFormatUndefined;
    void* Scan0 = nullptr;
    UINT_PTR Reserved = 0;
};

// A row vector [r g b a 1] times m gives the new colour (components 0..1):
// m[3][3] scales alpha, row 4 adds.
struct ColorMatrix {
    REAL m[5][5];
};

class Image {
public:
    explicit Image(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    explicit Image(const char* filename, BOOL useEmbeddedColorManagement = FALSE);
    explicit Image(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // New images the caller deletes; a failed one reports through
    // GetLastStatus rather than being null.
    static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    static Image* FromFile(const char* filename, BOOL useEmbeddedColorManagement = FALSE);
    static Image* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);

    virtual Image* Clone() const;

    UINT GetWidth() const;
    UINT GetHeight() const;
    PixelFormat GetPixelFormat() const;
    ImageType GetType() const;
    // 96 dpi unless the file says otherwise.
    REAL GetHorizontalResolution() const;
    REAL GetVerticalResolution() const;
    Status GetBounds(RectF* bounds, Unit* unit) const;
    // The last failure, then Ok again.
    Status GetLastStatus() const;

protected:
    Image() = default;
    // Takes the surface (null: the image failed with status).
    void Adopt(cairo_surface_t* surface, PixelFormat format, Status status);
    // Clone: the pixels and resolution into a new, empty image.
    void CopyPixelsTo(Image* copy) const;
    Status SetStatus(Status status) const;
    void LoadBytes(const void* data, std::size_t size);
    void LoadFile(const char* utf8Path);
    void LoadStream(IStream* stream);

    cairo_surface_t* m_surface = nullptr;
    PixelFormat m_format = PixelFormatUndefined;
    REAL m_dpiX = 96;
    REAL m_dpiY = 96;
    mutable Status lastStatus = Ok;

    friend cairo_surface_t* detail::ImageSurface(const Image& image);
};

class Bitmap : public Image {
public:
    // Transparent black (RGB formats: black).
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    // Copies width x height pixels from scan0 (rows stride bytes apart;
    // 24bppRGB, 32bppRGB, 32bppARGB and 32bppPARGB).
    Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0);
    explicit Bitmap(const WCHAR* filename, BOOL useIcm = FALSE);
    explicit Bitmap(const char* filename, BOOL useIcm = FALSE);
    explicit Bitmap(IStream* stream, BOOL useIcm = FALSE);
    // Copies a GDI bitmap's pixels (opaque: GDI bitmaps carry no alpha for
    // GDI+ either).
    Bitmap(HBITMAP hbm, HPALETTE hpal);
    ~Bitmap() override;

    static Bitmap* FromFile(const WCHAR* filename, BOOL useIcm = FALSE);
    static Bitmap* FromFile(const char* filename, BOOL useIcm = FALSE);
    static Bitmap* FromStream(IStream* stream, BOOL useIcm = FALSE);
    static Bitmap* FromHBITMAP(HBITMAP hbm, HPALETTE hpal);

    Bitmap* Clone() const override;
    // A copy of part of the bitmap in the format; null when the rectangle
    // leaves the bitmap or the format is not one we keep.
    Bitmap* Clone(const Rect& rect, PixelFormat format) const;
    Bitmap* Clone(INT x, INT y, INT width, INT height, PixelFormat format) const;
    Bitmap* Clone(const RectF& rect, PixelFormat format) const;
    Bitmap* Clone(REAL x, REAL y, REAL width, REAL height, PixelFormat format) const;

    Status GetPixel(INT x, INT y, Color* color) const;
    Status SetPixel(INT x, INT y, const Color& color);
    Status SetResolution(REAL xdpi, REAL ydpi);

    // 32bpp formats only. Read hands out a copy in the asked format; Write
    // copies it back at UnlockBits.
    Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedData);
    Status UnlockBits(BitmapData* lockedData);

    // A new GDI bitmap (32 bits) of the image composed over the background;
    // the caller deletes it with DeleteObject.
    Status GetHBITMAP(const Color& colorBackground, HBITMAP* hbmReturn) const;
    // A new icon of the image's pixels, alpha kept; the caller destroys it
    // with DestroyIcon (GdiResources.h).
    Status GetHICON(HICON* hiconReturn) const;

private:
    Bitmap() = default;
    struct Lock;
    Lock* m_lock = nullptr;
};

// Colour adjustment for DrawImage: a colour matrix and a colour key.
class ImageAttributes {
public:
    ImageAttributes() = default;
    ImageAttributes(const ImageAttributes&) = default;
    ImageAttributes& operator=(const ImageAttributes&) = default;
    ~ImageAttributes() = default;

    ImageAttributes* Clone() const;
    Status SetColorMatrix(const ColorMatrix* colorMatrix, ColorMatrixFlags mode = ColorMatrixFlagsDefault,
                          ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault);
    // Pixels whose every component lies within [low, high] become transparent.
    Status SetColorKey(const Color& colorLow, const Color& colorHigh, ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorKey(ColorAdjustType type = ColorAdjustTypeDefault);
    // Clamp keeps the edge pixels (the default here); the tiling modes
    // repeat the source beyond its rectangle.
    Status SetWrapMode(WrapMode wrap, const Color& color = Color(), BOOL clamp = FALSE);
    Status Reset(ColorAdjustType type = ColorAdjustTypeDefault);
    Status GetLastStatus() const;

    // For the drawing code.
    bool HasColorMatrix() const { return m_hasMatrix; }
    const ColorMatrix& GetColorMatrix() const { return m_matrix; }
    ColorMatrixFlags GetColorMatrixFlags() const { return m_matrixFlags; }
    bool HasColorKey() const { return m_hasKey; }
    Color GetColorKeyLow() const { return m_keyLow; }
    Color GetColorKeyHigh() const { return m_keyHigh; }
    WrapMode GetWrapMode() const { return m_wrap; }

private:
    bool m_hasMatrix = false;
    ColorMatrix m_matrix{};
    ColorMatrixFlags m_matrixFlags = ColorMatrixFlagsDefault;
    bool m_hasKey = false;
    Color m_keyLow;
    Color m_keyHigh;
    WrapMode m_wrap = WrapModeClamp;
    mutable Status lastStatus = Ok;
};

}  // namespace Gdiplus

#include "platform/gdi/GdiImage.h"

#include "platform/base/CString.h"
#include "platform/base/PathHelpers.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace gdi {

namespace {

struct ByteReader {
    const unsigned char* data;
    std::size_t size;
    std::size_t pos;
};

cairo_status_t ReadBytes(void* closure, unsigned char* out, unsigned int length)
{
    auto* reader = static_cast<ByteReader*>(closure);
    if (reader->size - reader->pos < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->data + reader->pos, length);
    reader->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

bool Usable(cairo_surface_t* surface)
{
    return surface != nullptr && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
}

// Cairo gives RGB24 (or A8...) for some PNGs; callers always get ARGB32.
cairo_surface_t* AsArgb32(cairo_surface_t* surface)
{
    if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32)
        return surface;
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(out);
    if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8 ||
        cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A1) {
        // A grey-only alpha picture: black through its mask.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_mask_surface(cr, surface, 0, 0);
    } else {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return out;
}

cairo_surface_t* DecodePng(const unsigned char* data, std::size_t size)
{
    ByteReader reader{data, size, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadBytes, &reader);
    if (!Usable(surface)) {
        if (surface != nullptr)
            cairo_surface_destroy(surface);
        return nullptr;
    }
    return AsArgb32(surface);
}

// gdk-pixbuf rows are R, G, B[, A] bytes, not premultiplied; Cairo wants
// native-endian 0xAARRGGBB words with the colour premultiplied.
cairo_surface_t* FromPixbuf(GdkPixbuf* pixbuf)
{
    if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
        gdk_pixbuf_get_bits_per_sample(pixbuf) != 8)
        return nullptr;
    const int w = gdk_pixbuf_get_width(pixbuf);
    const int h = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf) && channels == 4;
    if (w <= 0 || h <= 0 || channels < 3)
        return nullptr;
    const int srcStride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* src = gdk_pixbuf_read_pixels(pixbuf);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (!Usable(surface)) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* dst = cairo_image_surface_get_data(surface);
    const int dstStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        const guchar* s = src + static_cast<std::ptrdiff_t>(y) * srcStride;
        auto* d = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * dstStride);
        for (int x = 0; x < w; ++x, s += channels) {
            const unsigned a = alpha ? s[3] : 255u;
            auto premul = [a](unsigned c) { return (c * a + 127u) / 255u; };
            d[x] = (a << 24) | (premul(s[0]) << 16) | (premul(s[1]) << 8) | premul(s[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

cairo_surface_t* DecodeWithPixbuf(const unsigned char* data, std::size_t size, const char* type)
{
    // Named, the loader need not guess the type from the bytes (which reads
    // the desktop's MIME database on the first picture).
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(type, nullptr);
    if (loader == nullptr)
        loader = gdk_pixbuf_loader_new();
    GError* error = nullptr;
    bool ok = gdk_pixbuf_loader_write(loader, data, size, &error) != FALSE;
    if (error != nullptr) {
        g_error_free(error);
        error = nullptr;
    }
    // Closing is needed even after a failed write, to release the loader's state.
    const bool closed = gdk_pixbuf_loader_close(loader, &error) != FALSE;
    if (error != nullptr)
        g_error_free(error);
    cairo_surface_t* surface = nullptr;
    if (ok && closed) {
        GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);   // owned by the loader
        if (pixbuf != nullptr)
            surface = FromPixbuf(pixbuf);
    }
    g_object_unref(loader);
    return surface;
}

cairo_surface_t* CopyOf(cairo_surface_t* surface)
{
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (!Usable(copy)) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    cairo_surface_flush(copy);
    // Both ARGB32 of one width: the rows are laid out alike.
    std::memcpy(cairo_image_surface_get_data(copy), cairo_image_surface_get_data(surface),
                static_cast<std::size_t>(cairo_image_surface_get_stride(copy)) * static_cast<std::size_t>(h));
    cairo_surface_mark_dirty(copy);
    return copy;
}

// The program's pictures come back again and again (each toolbar, menu
// and image list loads its strip anew): the small ones are kept decoded,
// found by their bytes, and each caller gets a copy of its own to draw on.
constexpr std::size_t kKeptBytes = 64 * 1024;
constexpr std::size_t kKeptPixels = 64 * 1024;
constexpr std::size_t kKeptPixelsInAll = 1024 * 1024;

struct KeptPictures {
    std::mutex mutex;
    std::unordered_map<std::string, cairo_surface_t*> byBytes;
    std::size_t pixels = 0;
};

KeptPictures& Kept()
{
    // Never destroyed: pictures are still decoded while statics go.
    static auto* kept = new KeptPictures;
    return *kept;
}

cairo_surface_t* DecodeUncached(const unsigned char* bytes, std::size_t size)
{
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size >= sizeof kPng && std::memcmp(bytes, kPng, sizeof kPng) == 0)
        return DecodePng(bytes, size);
    const bool bmp = bytes[0] == 'B' && bytes[1] == 'M';
    const bool ico = bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 && bytes[3] == 0;
    // Only the formats the program ships: gdk-pixbuf could read more, but
    // any other bytes are refused rather than handed to a loader guessing them.
    if (!bmp && !ico)
        return nullptr;
    return DecodeWithPixbuf(bytes, size, bmp ? "bmp" : "ico");
}

}  // namespace

cairo_surface_t* DecodeImage(const void* data, std::size_t size)
{
    if (data == nullptr || size < 4)
        return nullptr;
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (size > kKeptBytes)
        return DecodeUncached(bytes, size);
    std::string key(reinterpret_cast<const char*>(bytes), size);
    KeptPictures& kept = Kept();
    {
        std::lock_guard<std::mutex> lock(kept.mutex);
        auto it = kept.byBytes.find(key);
        if (it != kept.byBytes.end())
            return CopyOf(it->second);
    }
    cairo_surface_t* surface = DecodeUncached(bytes, size);
    if (surface == nullptr)
        return nullptr;
    const auto pixels = static_cast<std::size_t>(cairo_image_surface_get_width(surface)) *
                        static_cast<std::size_t>(cairo_image_surface_get_height(surface));
    if (pixels > kKeptPixels)
        return surface;
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.pixels + pixels > kKeptPixelsInAll || kept.byBytes.count(key) != 0)
        return surface;
    if (cairo_surface_t* copy = CopyOf(surface)) {
        kept.byBytes.emplace(std::move(key), copy);
        kept.pixels += pixels;
    }
    return surface;
}

cairo_surface_t* DecodeImageFile(LPCTSTR path)
{
    const CString native = AfxNativePath(path);
    if (native.IsEmpty())
        return nullptr;
    std::ifstream in(static_cast<LPCTSTR>(native), std::ios::binary);
    if (!in)
        return nullptr;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return nullptr;
    return DecodeImage(bytes.data(), bytes.size());
}

}  // namespace gdi

/*
 * Builds a whole icon or cursor file as a byte vector that the caller owns. File encodes every
 * image before it writes the directory, because each entry needs its image's byte count and
 * offset. Png and Dib produce those bytes, and Put16 and Put32 append numbers low byte first
 * whatever the host's byte order.
 */
#pragma once
// Icon and cursor files made in memory for the resource tests: each image
// one opaque colour, stored as a 32-bit DIB or as PNG.

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace testing_icons {

struct Image {
    int size;              // square
    std::uint32_t rgb;     // 0xRRGGBB
    bool png = false;
};

inline void Put16(std::vector<unsigned char>& out, unsigned value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

inline void Put32(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

inline std::vector<unsigned char> Png(int size, std::uint32_t rgb)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::vector<unsigned char> bytes;
    // Cairo may deliver the PNG in several pieces, so the callback appends each one to the vector
    // passed as closure.
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<unsigned char>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

inline std::vector<unsigned char> Dib(int size, std::uint32_t rgb)
{
    std::vector<unsigned char> out;
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(size));
    Put32(out, static_cast<std::uint32_t>(size * 2));   // colour rows and mask rows
    Put16(out, 1);
    Put16(out, 32);
    // These six zero fields complete the header: 3 * 4 + 2 * 2 + 6 * 4 = 40 bytes, the size
    // written first.
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
    for (int i = 0; i < size * size; ++i)
        Put32(out, 0xFF000000u | rgb);   // BGRA in memory
    // Mask rows hold one bit a pixel, padded to 4 bytes: size 16 gives 4, size 33 gives 8. Zero
    // bits leave the pixels opaque.
    const int maskRow = ((size + 31) / 32) * 4;
    out.insert(out.end(), static_cast<std::size_t>(maskRow * size), 0);
    return out;
}

// type 1: .ico; type 2: .cur with the hot spot in every entry.
inline std::vector<unsigned char> File(int type, const std::vector<Image>& images, int hotX = 0, int hotY = 0)
{
    std::vector<std::vector<unsigned char>> data;
    for (const Image& image : images)
        data.push_back(image.png ? Png(image.size, image.rgb) : Dib(image.size, image.rgb));
    std::vector<unsigned char> out;
    Put16(out, 0);
    Put16(out, static_cast<unsigned>(type));
    Put16(out, static_cast<unsigned>(images.size()));
    // Image data starts after the 6-byte header and 16 bytes per entry, so at 38 for two images.
    // If the first is a 16-pixel DIB (40 + 1024 + 64 = 1128 bytes), the second starts at 1166.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // One byte holds the width, so 256 becomes 0, which the format reads as 256.
        out.push_back(static_cast<unsigned char>(images[i].size & 0xFF));
        out.push_back(static_cast<unsigned char>(images[i].size & 0xFF));
        out.push_back(0);
        out.push_back(0);
        // Cursor entries carry the hot spot where icon entries have planes and bits per pixel.
        Put16(out, type == 2 ? static_cast<unsigned>(hotX) : 1);
        Put16(out, type == 2 ? static_cast<unsigned>(hotY) : 32);
        Put32(out, static_cast<std::uint32_t>(data[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(data[i].size());
    }
    // Must keep the entries' order, or the offsets point at the wrong images.
    for (const std::vector<unsigned char>& bytes : data)
        out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

}  // namespace testing_icons

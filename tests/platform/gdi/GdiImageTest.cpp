/*
 * Checks the image decoder with PNG, BMP and icon data that the tests build in memory, so that
 * each expected pixel can be traced to its source bytes. Put16, Put32 and PutInfoHeader assemble
 * the headers, DecodeImage turns the bytes into a Cairo surface, and PixelAt reads that surface
 * back. The Surface guard owns each decoded result, including a null one. Unusable input has to
 * give null; the last test also goes through real files and CBitmap.
 */
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiImage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Appends the low byte first, as the BMP and icon formats store numbers; 0x1234 becomes 34 12.
void Put16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

// The low half goes first, so the four bytes come out in little-endian order whatever the machine.
void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// BITMAPINFOHEADER with no compression.
void PutInfoHeader(Bytes& b, int width, int height, int bitCount)
{
    // The first field is the size of the header itself, 40 bytes: 16 written up to the bit count
    // and 24 by the loop of six zeros below.
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(width));
    Put32(b, static_cast<std::uint32_t>(height));
    // The number of colour planes, which is 1 in this format.
    Put16(b, 1);
    Put16(b, static_cast<unsigned>(bitCount));
    for (int i = 0; i < 6; ++i)
        Put32(b, 0);
}

// Returns the whole ARGB word, including alpha, so it suits ARGB32 surfaces; the flush makes
// earlier drawing visible in memory.
std::uint32_t PixelAt(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    const unsigned char* row = cairo_image_surface_get_data(surface) +
                               static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
    std::uint32_t value;
    std::memcpy(&value, row + x * 4, 4);
    return value;
}

// Owns one reference to a surface and drops it at the end of the scope, also when an ASSERT leaves
// the test early. Copying is disabled because two guards would release the same reference.
struct Surface {
    cairo_surface_t* s;
    explicit Surface(cairo_surface_t* surface) : s(surface) {}
    ~Surface()
    {
        if (s != nullptr)
            cairo_surface_destroy(s);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

// Encodes a small picture with Cairo and returns the PNG bytes; the tests rely on its exact pixels
// and size.
Bytes PngBytes()
{
    // 2 x 1: opaque red, then half-transparent blue (premultiplied in Cairo).
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 1);
    cairo_surface_flush(image);
    auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image));
    px[0] = 0xFFFF0000u;
    // Full blue at alpha 0x80 is stored as 0x80 in the blue channel, because Cairo multiplies
    // colours by alpha.
    px[1] = 0x80000080u;
    // Tells Cairo that the pixels were changed behind its back, before it reads them for the PNG.
    cairo_surface_mark_dirty(image);
    Bytes out;
    cairo_surface_write_to_png_stream(
        image,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* bytes = static_cast<Bytes*>(closure);
            bytes->insert(bytes->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(image);
    return out;
}

// PNG stores colours without the alpha factor, so encoding divides and decoding multiplies again;
// the half-transparent pixel has to survive that round trip unchanged.
TEST(GdiImageTest, PngKeepsItsPremultipliedPixels)
{
    const Bytes png = PngBytes();
    Surface decoded(gdi::DecodeImage(png.data(), png.size()));
    ASSERT_NE(decoded.s, nullptr);
    EXPECT_EQ(cairo_image_surface_get_format(decoded.s), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(PixelAt(decoded.s, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(decoded.s, 1, 0), 0x80000080u);

    // A PNG without alpha comes out as ARGB32 too, opaque.
    cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(rgb);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Collects the encoding of an RGB24 surface, which has no alpha channel to write.
    Bytes opaque;
    cairo_surface_write_to_png_stream(
        rgb,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<Bytes*>(closure)->insert(static_cast<Bytes*>(closure)->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &opaque);
    cairo_surface_destroy(rgb);
    Surface green(gdi::DecodeImage(opaque.data(), opaque.size()));
    ASSERT_NE(green.s, nullptr);
    EXPECT_EQ(cairo_image_surface_get_format(green.s), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(PixelAt(green.s, 0, 0), 0xFF00FF00u);

    // Cut short: refused, not half read.
    EXPECT_EQ(gdi::DecodeImage(png.data(), png.size() / 2), nullptr);
}

// The same picture loaded again is a picture of its own: what was drawn
// on the first shows neither on the second nor on a third.
TEST(GdiImageTest, APictureDecodedAgainIsItsOwnCopy)
{
    const Bytes png = PngBytes();
    Surface first(gdi::DecodeImage(png.data(), png.size()));
    ASSERT_NE(first.s, nullptr);
    cairo_t* cr = cairo_create(first.s);
    // SOURCE replaces both pixels completely, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Confirms that the paint reached the first copy; otherwise the comparisons below would prove
    // nothing.
    EXPECT_EQ(PixelAt(first.s, 1, 0), 0xFF00FF00u);
    // The second round decodes after the surface of the first round has been released, while the
    // painted one is still alive.
    for (int i = 0; i < 2; ++i) {
        Surface again(gdi::DecodeImage(png.data(), png.size()));
        ASSERT_NE(again.s, nullptr);
        EXPECT_NE(again.s, first.s);
        EXPECT_EQ(cairo_image_surface_get_width(again.s), 2);
        EXPECT_EQ(PixelAt(again.s, 0, 0), 0xFFFF0000u);
        EXPECT_EQ(PixelAt(again.s, 1, 0), 0x80000080u);
    }
}

TEST(GdiImageTest, BottomUpBmpComesOutTheRightWayUp)
{
    // 3 x 2, 24 bits: rows of 9 bytes padded to 12, the bottom row first.
    Bytes pixels;
    // Bytes are in the order blue, green, red, so 255, 0, 0 is blue.
    const unsigned char bottom[] = {255, 0, 0, /**/ 255, 255, 255, /**/ 0, 0, 0};   // blue, white, black
    const unsigned char top[] = {0, 0, 255, /**/ 0, 255, 0, /**/ 0, 128, 255};      // red, green, orange
    pixels.insert(pixels.end(), bottom, bottom + 9);
    // Three filler bytes bring the row from 9 to 12, a multiple of 4.
    pixels.insert(pixels.end(), 3, 0);
    pixels.insert(pixels.end(), top, top + 9);
    pixels.insert(pixels.end(), 3, 0);

    Bytes bmp{'B', 'M'};
    // The file header takes 14 bytes and the info header 40, so the pixels start at offset 54, as
    // written two lines further down.
    Put32(bmp, static_cast<std::uint32_t>(14 + 40 + pixels.size()));
    Put32(bmp, 0);
    Put32(bmp, 14 + 40);
    PutInfoHeader(bmp, 3, 2, 24);
    bmp.insert(bmp.end(), pixels.begin(), pixels.end());

    Surface decoded(gdi::DecodeImage(bmp.data(), bmp.size()));
    ASSERT_NE(decoded.s, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(decoded.s), 3);
    EXPECT_EQ(cairo_image_surface_get_height(decoded.s), 2);
    EXPECT_EQ(PixelAt(decoded.s, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(decoded.s, 1, 0), 0xFF00FF00u);
    // The bytes 0, 128, 255 are blue, green and red, which makes 0xFF8000 with full alpha added.
    EXPECT_EQ(PixelAt(decoded.s, 2, 0), 0xFFFF8000u);
    // The first row stored in the file has to end up as the last row of the surface.
    EXPECT_EQ(PixelAt(decoded.s, 0, 1), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(decoded.s, 1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(decoded.s, 2, 1), 0xFF000000u);
}

TEST(GdiImageTest, IconAlphaIsPremultiplied)
{
    // One 2 x 2 image of 32 bits: the colour rows bottom-up (B, G, R, A),
    // then the 1-bit mask, rows padded to 32 bits; the header counts both
    // halves in its height.
    Bytes image;
    PutInfoHeader(image, 2, 4, 32);
    const unsigned char bottom[] = {0, 0, 0, 0, /**/ 255, 255, 255, 255};   // transparent, white
    const unsigned char top[] = {0, 0, 255, 255, /**/ 0, 255, 0, 128};      // red, half-transparent green
    image.insert(image.end(), bottom, bottom + 8);
    image.insert(image.end(), top, top + 8);
    // Two mask bits per row are padded to 4 bytes, and there are two rows; zero bits leave the
    // pixels visible.
    image.insert(image.end(), 2 * 4, 0);   // mask: everything shown

    Bytes ico;
    Put16(ico, 0);
    Put16(ico, 1);   // icon
    Put16(ico, 1);   // one image
    // The directory entry starts here with width and height, followed by a zero colour count and a
    // reserved zero.
    ico.push_back(2);
    ico.push_back(2);
    ico.push_back(0);
    ico.push_back(0);
    Put16(ico, 1);
    Put16(ico, 32);
    Put32(ico, static_cast<std::uint32_t>(image.size()));
    // The image data begins after the 6-byte file header and the single 16-byte entry, at offset
    // 22.
    Put32(ico, 6 + 16);
    ico.insert(ico.end(), image.begin(), image.end());

    Surface decoded(gdi::DecodeImage(ico.data(), ico.size()));
    ASSERT_NE(decoded.s, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(decoded.s), 2);
    EXPECT_EQ(PixelAt(decoded.s, 0, 0), 0xFFFF0000u);
    // Green 255 at alpha 128 is multiplied to 255 * 128 / 255 = 128, which is 0x80 in both bytes.
    EXPECT_EQ(PixelAt(decoded.s, 1, 0), 0x80008000u);
    EXPECT_EQ(PixelAt(decoded.s, 0, 1), 0x00000000u);
    EXPECT_EQ(PixelAt(decoded.s, 1, 1), 0xFFFFFFFFu);
}

// Input that cannot be decoded gives a null surface, whether it is an unsupported format, a
// damaged file, a null pointer or a missing path.
TEST(GdiImageTest, OtherBytesAndMissingFilesGiveNothing)
{
    const char text[] = "GIF89a is not a format we ship";
    EXPECT_EQ(gdi::DecodeImage(text, sizeof text), nullptr);
    // The signature is right, but eight bytes are fewer than the 14 of the file header.
    const unsigned char brokenBmp[] = {'B', 'M', 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(gdi::DecodeImage(brokenBmp, sizeof brokenBmp), nullptr);
    EXPECT_EQ(gdi::DecodeImage(nullptr, 10), nullptr);

    // The process id in the name keeps test runs that happen at the same time out of each other's
    // directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("morvex-gdi-image-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_EQ(gdi::DecodeImageFile((dir / "absent.png").c_str()), nullptr);

    const Bytes png = PngBytes();
    const std::filesystem::path file = dir / "Pin.png";
    // The stream is a temporary object, so the file is flushed and closed at the end of this
    // statement, before it is loaded.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
    CBitmap bitmap;
    // File names match in any case, as the program's paths expect.
    EXPECT_TRUE(bitmap.LoadFromFile((dir / "PIN.PNG").c_str()));
    BITMAP bm{};
    bitmap.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    std::filesystem::remove_all(dir);
}

}  // namespace

/*
 * Exercises GDI+ style bitmaps, image attributes and image drawing on top of Cairo, with expected
 * pixels worked out by hand or drawn by Cairo itself. A small PNG built in memory feeds the
 * decoding, cloning and damage tests, reaching the bitmap through a global memory block and a
 * stream, or through a temporary file. Drawing tests paint on an opaque Cairo canvas and read its
 * words back. Two forms of colour meet throughout: GetPixel and SetPixel speak straight ARGB,
 * while Cairo surfaces and icons hold premultiplied words, so a translucent pixel looks different
 * depending on where it is read.
 */
#include "platform/base/ComStream.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiResources.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusImage.h"
#include "tests/platform/gdi/CairoCanvas.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Gdiplus;

namespace {

using Bytes = std::vector<unsigned char>;

// Cairo hands over the encoded file in pieces, so the callback appends to the vector passed as
// closure. The lambda must stay captureless to convert to Cairo's C function pointer. The surface
// still belongs to the caller.
Bytes EncodePng(cairo_surface_t* s)
{
    Bytes out;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* bytes = static_cast<Bytes*>(closure);
            bytes->insert(bytes->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    return out;
}

// 3 x 2 PNG: top row opaque red, green, half-transparent blue; bottom row
// white, black, fully transparent.
Bytes SamplePng()
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);
    // Writing straight into the surface memory has to sit between this flush and the mark_dirty
    // below, or Cairo may work from stale contents.
    cairo_surface_flush(s);
    auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
    // The stride comes in bytes and may include padding, so row 1 starts at this many 32-bit words
    // and not at word 3.
    const int stride = cairo_image_surface_get_stride(s) / 4;
    px[0] = 0xFFFF0000u;
    px[1] = 0xFF00FF00u;
    // Full blue at alpha 0x80 is stored as 255 * 128 / 255 = 0x80. The PNG holds straight colour,
    // so the decoding tests expect this pixel as 0x800000FF.
    px[2] = 0x80000080u;   // premultiplied
    px[stride + 0] = 0xFFFFFFFFu;
    px[stride + 1] = 0xFF000000u;
    px[stride + 2] = 0;
    cairo_surface_mark_dirty(s);
    Bytes png = EncodePng(s);
    cairo_surface_destroy(s);
    return png;
}

// The bitwise form of the CRC that PNG chunks carry. The term 0u - (crc & 1u) is all ones when the
// low bit is set and zero otherwise, so the polynomial is applied without a branch.
std::uint32_t Crc32(const unsigned char* p, std::size_t n)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG integers are big-endian: 5906, or 0x1712, is appended as 00 00 17 12.
void PutBE32(Bytes& b, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<unsigned char>(v >> shift));
}

// The PNG with a pHYs chunk after IHDR (8-byte signature + 25-byte IHDR).
Bytes WithResolution(const Bytes& png, std::uint32_t pixelsPerMetre)
{
    Bytes chunk;
    // The length field counts the data alone: two 4-byte densities and one unit byte make 9. Type
    // and CRC are left out.
    PutBE32(chunk, 9);
    const unsigned char type[] = {'p', 'H', 'Y', 's'};
    chunk.insert(chunk.end(), type, type + 4);
    PutBE32(chunk, pixelsPerMetre);
    PutBE32(chunk, pixelsPerMetre);
    // Unit 1 declares the densities to be per metre; without it they would give only an aspect
    // ratio.
    chunk.push_back(1);
    // The CRC covers type and data but not the length. The chunk holds 17 bytes here, so the 13
    // after the first four are summed.
    PutBE32(chunk, Crc32(chunk.data() + 4, chunk.size() - 4));
    // The input must have at least 33 bytes, since the iterators are moved that far without a
    // check.
    Bytes out(png.begin(), png.begin() + 33);
    out.insert(out.end(), chunk.begin(), chunk.end());
    out.insert(out.end(), png.begin() + 33, png.end());
    return out;
}

// What LoadBitmapFromResource does with a resource's bytes.
Bitmap* BitmapFromBytes(const Bytes& bytes)
{
    // A moveable block has no fixed address, so it is filled between GlobalLock and GlobalUnlock.
    // The caller owns the returned bitmap; null stands for a failed allocation or stream, whereas
    // undecodable bytes show up in the bitmap's status.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (h == nullptr)
        return nullptr;
    void* block = GlobalLock(h);
    if (!bytes.empty())   // an empty vector's data() may be null, which memcpy forbids
        std::memcpy(block, bytes.data(), bytes.size());
    GlobalUnlock(h);
    IStream* stream = nullptr;
    // TRUE makes the stream free the block on its last release. Only when creation fails does the
    // block still have to be freed by hand.
    if (CreateStreamOnHGlobal(h, TRUE, &stream) != S_OK) {
        GlobalFree(h);
        return nullptr;
    }
    Bitmap* bitmap = Bitmap::FromStream(stream);
    // Drops this function's own reference; freeing the block here as well would free it twice.
    stream->Release();
    return bitmap;
}

// Gives the straight colour. A failed read is recorded by EXPECT_EQ but does not stop the test, so
// the caller still gets whatever the Color holds.
ARGB PixelOf(const Bitmap& b, int x, int y)
{
    Color c;
    EXPECT_EQ(b.GetPixel(x, y, &c), Ok);
    return c.GetValue();
}

// Within one step per channel: premultiplied storage rounds.
void ExpectNear(ARGB actual, ARGB expected, int tolerance = 1)
{
    // Channels are compared one by one because a rounding step of one in red would be a difference
    // of 0x10000 between whole words. The casts to int let the difference go negative.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
        EXPECT_LE(std::abs(a - e), tolerance) << std::hex << "actual 0x" << actual << " expected 0x" << expected;
    }
}

// Painted an opaque grey first.
struct Canvas : CairoCanvas {
    // With an opaque background, blending over it keeps alpha at 0xFF, so the words read back can
    // be compared as plain colours. The default is white; tests pass 0.0 for black.
    Canvas(int w, int h, double grey = 1.0) : CairoCanvas(w, h)
    {
        cairo_set_source_rgb(cr, grey, grey, grey);
        cairo_paint(cr);
    }
    std::uint32_t At(int x, int y) const { return Raw(x, y); }
};

// Leaves colours unchanged, so a test can alter one entry and see that entry's effect alone.
ColorMatrix Identity()
{
    ColorMatrix m{};
    for (int i = 0; i < 5; ++i)
        m.m[i][i] = 1;
    return m;
}

TEST(GdiplusImageTest, BitmapFromPngBytesThroughAGlobalMemoryStream)
{
    std::unique_ptr<Bitmap> b(BitmapFromBytes(SamplePng()));
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->GetLastStatus(), Ok);
    EXPECT_EQ(b->GetWidth(), 3u);
    EXPECT_EQ(b->GetHeight(), 2u);
    EXPECT_EQ(b->GetType(), ImageTypeBitmap);
    EXPECT_EQ(b->GetPixelFormat(), PixelFormat32bppARGB);
    // No density chunk is added to this PNG, so 96 is the resolution a bitmap gets without one.
    EXPECT_EQ(b->GetHorizontalResolution(), 96.0f);
    EXPECT_EQ(b->GetVerticalResolution(), 96.0f);
    EXPECT_EQ(PixelOf(*b, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(*b, 1, 0), 0xFF00FF00u);
    EXPECT_EQ(PixelOf(*b, 2, 0), 0x800000FFu) << "unpremultiplied";
    EXPECT_EQ(PixelOf(*b, 2, 1), 0u);
    RectF bounds;
    // Starts as a unit other than the expected one, so the check below proves that GetBounds wrote
    // it.
    Unit unit = UnitWorld;
    EXPECT_EQ(b->GetBounds(&bounds, &unit), Ok);
    EXPECT_TRUE(bounds.Equals(RectF(0, 0, 3, 2)));
    EXPECT_EQ(unit, UnitPixel);
}

TEST(GdiplusImageTest, ResolutionComesFromThePng)
{
    // 5906 pixels per metre is 150 dpi.
    std::unique_ptr<Bitmap> b(BitmapFromBytes(WithResolution(SamplePng(), 5906)));
    ASSERT_EQ(b->GetLastStatus(), Ok);
    // 5906 * 0.0254 is 150.012, not exactly 150, hence the tolerance.
    EXPECT_NEAR(b->GetHorizontalResolution(), 150.0f, 0.05f);
    EXPECT_NEAR(b->GetVerticalResolution(), 150.0f, 0.05f);
    EXPECT_EQ(b->SetResolution(72, 72), Ok);
    EXPECT_EQ(b->GetHorizontalResolution(), 72.0f);
    EXPECT_EQ(b->SetResolution(0, 72), InvalidParameter);
}

TEST(GdiplusImageTest, BitmapAndImageFromAFileInBothStringForms)
{
    // The process id keeps test processes running at the same time out of each other's
    // directories.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("morvex-gdiplus-image-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "sample.png").string();
    {
        const Bytes png = SamplePng();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a bitmap opens it.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                    static_cast<std::streamsize>(png.size()));
    }
    Bitmap narrow(file.c_str());
    EXPECT_EQ(narrow.GetLastStatus(), Ok);
    EXPECT_EQ(PixelOf(narrow, 1, 0), 0xFF00FF00u);

    // Widens byte by byte, which gives the right UTF-16 only while the path is plain ASCII.
    const std::u16string wide(file.begin(), file.end());
    std::unique_ptr<Image> image(Image::FromFile(wide.c_str()));
    ASSERT_EQ(image->GetLastStatus(), Ok);
    EXPECT_EQ(image->GetWidth(), 3u);
    // Images from files are bitmaps, as callers cast them.
    EXPECT_NE(dynamic_cast<Bitmap*>(image.get()), nullptr);

    Bitmap missing((dir / "none.png").string().c_str());
    EXPECT_NE(missing.GetLastStatus(), Ok);
    std::filesystem::remove_all(dir);
}

TEST(GdiplusImageTest, DamagedDataGivesAFailedBitmapThatRefusesEverything)
{
    const Bytes png = SamplePng();
    Bytes garbage(64, 0x5A);
    Bytes flipped = png;
    const char tag[] = "IDAT";
    // Searching tag to tag + 4 leaves out the string's terminating zero, which does not follow the
    // chunk type in the file.
    const auto idat = std::search(flipped.begin(), flipped.end(), tag, tag + 4);
    ASSERT_NE(idat, flipped.end());
    // Offsets 0 to 3 are the chunk type and 4 to 5 the zlib header, so 6 is the first byte of the
    // deflate data. The chunk's CRC is not recomputed and no longer matches either.
    idat[6] ^= 0xFF;   // inside the compressed pixels
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"truncated", Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2))},
        {"garbage", garbage},
        {"empty", Bytes()},
        {"corrupt", flipped},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        std::unique_ptr<Bitmap> b(BitmapFromBytes(bytes));
        // Bad data yields an object with a failed status, not a null pointer, so callers have to
        // look at GetLastStatus.
        ASSERT_NE(b, nullptr);
        EXPECT_NE(b->GetLastStatus(), Ok);
        EXPECT_EQ(b->GetWidth(), 0u);
        Color c;
        EXPECT_EQ(b->GetPixel(0, 0, &c), InvalidParameter);
        EXPECT_EQ(b->Clone(0, 0, 1, 1, PixelFormat32bppARGB), nullptr);
        Canvas canvas(2, 2);
        EXPECT_EQ(detail::DrawImage(canvas.cr, *b, RectF(0, 0, 2, 2), RectF(0, 0, 1, 1), nullptr,
                                    InterpolationModeDefault),
                  InvalidParameter);
        // Unlike the clone of a part above, which returns null, cloning the whole of a failed
        // bitmap gives an object that is itself failed.
        std::unique_ptr<Bitmap> copy(b->Clone());
        EXPECT_NE(copy->GetLastStatus(), Ok);
    }
    // The cast picks the stream constructor; a bare nullptr would fit several pointer overloads.
    Bitmap fromNull(static_cast<IStream*>(nullptr));
    EXPECT_EQ(fromNull.GetLastStatus(), InvalidParameter);
}

TEST(GdiplusImageTest, PixelsRoundTripUnpremultipliedInEachFormat)
{
    // The colour is written with SetPixel in the given format, then read back and compared with
    // the expected one.
    struct Case {
        PixelFormat format;
        ARGB set;
        ARGB expected;
    };
    const Case cases[] = {
        {PixelFormat32bppARGB, 0x80FF8040u, 0x80FF8040u},
        {PixelFormat32bppPARGB, 0x80FF8040u, 0x80FF8040u},
        {PixelFormat32bppARGB, 0x40204080u, 0x40204080u},
        {PixelFormat32bppPARGB, 0xFF123456u, 0xFF123456u},
        {PixelFormat32bppARGB, 0x00FFFFFFu, 0x00000000u},   // no colour survives zero alpha
        {PixelFormat32bppRGB, 0x80FF8040u, 0xFFFF8040u},    // no alpha to keep
        {PixelFormat24bppRGB, 0x00102030u, 0xFF102030u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.format << " " << c.set);
        Bitmap b(4, 3, c.format);
        ASSERT_EQ(b.GetLastStatus(), Ok);
        EXPECT_EQ(b.GetPixelFormat(), c.format);
        EXPECT_EQ(b.SetPixel(3, 2, Color(c.set)), Ok);
        // Storing 0x80FF8040 premultiplied turns green 0x80 into 128 * 128 / 255 = 64, and 64 *
        // 255 / 128 is 127.5 on the way back. That is where the step of one comes from.
        ExpectNear(PixelOf(b, 3, 2), c.expected);
        // A fresh bitmap is fully transparent if its format has alpha and opaque black if not.
        EXPECT_EQ(PixelOf(b, 0, 0), (c.format & PixelFormatAlpha) != 0 ? 0u : 0xFF000000u) << "new bitmaps";
    }
    Bitmap b(4, 3);
    Color c;
    EXPECT_EQ(b.GetPixel(4, 0, &c), InvalidParameter);
    EXPECT_EQ(b.SetPixel(0, -1, Color::Red), InvalidParameter);
    // The first read reports the failure and clears it, so the order of these two checks matters.
    EXPECT_EQ(b.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(b.GetLastStatus(), Ok) << "read resets";
    EXPECT_NE(Bitmap(0, 3).GetLastStatus(), Ok);
    // An indexed format with 8 in the bits-per-pixel field: palette bitmaps are refused at
    // construction.
    EXPECT_NE(Bitmap(2, 2, PixelFormatIndexed | (8 << 8)).GetLastStatus(), Ok);
}

TEST(GdiplusImageTest, CloneCopiesAPartInTheAskedFormat)
{
    std::unique_ptr<Bitmap> b(BitmapFromBytes(SamplePng()));
    // The part starts at column 1, so its pixel (0, 0) is the source's green (1, 0) and its (1, 0)
    // the translucent blue.
    std::unique_ptr<Bitmap> part(b->Clone(Rect(1, 0, 2, 2), PixelFormat32bppPARGB));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetWidth(), 2u);
    EXPECT_EQ(part->GetHeight(), 2u);
    EXPECT_EQ(part->GetPixelFormat(), PixelFormat32bppPARGB);
    EXPECT_EQ(PixelOf(*part, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(PixelOf(*part, 1, 0), 0x800000FFu);
    EXPECT_EQ(PixelOf(*part, 0, 1), 0xFF000000u);

    // A copy is its own: drawing on it leaves the source alone.
    part->SetPixel(0, 0, Color::Blue);
    EXPECT_EQ(PixelOf(*b, 1, 0), 0xFF00FF00u);

    std::unique_ptr<Bitmap> opaque(b->Clone(RectF(0, 0, 3, 1), PixelFormat32bppRGB));
    ASSERT_NE(opaque, nullptr);
    EXPECT_EQ(PixelOf(*opaque, 0, 0), 0xFFFF0000u);
    // Only alpha is pinned for the translucent pixel: a format without alpha has to report it as
    // opaque.
    EXPECT_EQ(PixelOf(*opaque, 2, 0) >> 24, 0xFFu);

    // Columns 2 and 3 are asked of a bitmap 3 wide. The rectangle is refused, not trimmed, and the
    // source records the error.
    EXPECT_EQ(b->Clone(2, 0, 2, 1, PixelFormat32bppARGB), nullptr) << "past the right edge";
    EXPECT_EQ(b->GetLastStatus(), InvalidParameter);
    EXPECT_EQ(b->Clone(0, 0, 0, 1, PixelFormat32bppARGB), nullptr);

    std::unique_ptr<Bitmap> whole(b->Clone());
    EXPECT_EQ(whole->GetPixelFormat(), PixelFormat32bppARGB);
    EXPECT_EQ(PixelOf(*whole, 2, 0), 0x800000FFu);
}

TEST(GdiplusImageTest, ScanLinesAndLockedBitsUseStraightOrPremultipliedWordsByFormat)
{
    // B, G, R, A bytes; the ARGB words are straight colours.
    BYTE bits[2 * 8] = {0x40, 0x80, 0xFF, 0x80, 0, 0, 0, 0, /**/ 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF};
    // Each row is two 4-byte pixels, hence stride 8. The bytes 40 80 FF 80 form the little-endian
    // word 0x80FF8040.
    Bitmap straight(2, 2, 8, PixelFormat32bppARGB, bits);
    EXPECT_EQ(PixelOf(straight, 0, 0), 0x80FF8040u);
    EXPECT_EQ(PixelOf(straight, 1, 1), 0xFF0000FFu);
    Bitmap pre(2, 2, 8, PixelFormat32bppPARGB, bits);
    ExpectNear(PixelOf(pre, 1, 1), 0xFF0000FFu);
    // 0x80 alpha over premultiplied red 0xFF is clamped to 0x80: straight red.
    EXPECT_EQ(PixelOf(pre, 0, 0) & 0xFFFF0000u, 0x80FF0000u);

    BitmapData data;
    // Locks column 1 over both rows, leaving column 0 to show that pixels outside the lock stay as
    // they were.
    const Rect r(1, 0, 1, 2);
    ASSERT_EQ(straight.LockBits(&r, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
    EXPECT_EQ(data.Width, 1u);
    EXPECT_EQ(data.Height, 2u);
    // Scan0 is the first pixel of the locked rectangle and Stride counts bytes, so the step is
    // made on a BYTE pointer. row1[0] is therefore bitmap pixel (1, 1).
    auto* row1 = reinterpret_cast<std::uint32_t*>(static_cast<BYTE*>(data.Scan0) + data.Stride);
    EXPECT_EQ(row1[0], 0xFF0000FFu);
    // The refused second lock gets the same BitmapData, which must come through usable: the first
    // lock is still open and is closed with it below.
    EXPECT_EQ(straight.LockBits(&r, ImageLockModeRead, PixelFormat32bppARGB, &data), WrongState) << "one lock";
    row1[0] = 0x80FF0000u;
    ASSERT_EQ(straight.UnlockBits(&data), Ok);
    ExpectNear(PixelOf(straight, 1, 1), 0x80FF0000u);
    EXPECT_EQ(PixelOf(straight, 0, 0), 0x80FF8040u) << "outside the lock";
}

TEST(GdiplusImageTest, DrawImageAppliesOpacityAndGreyscaleMatrices)
{
    Bitmap red(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            red.SetPixel(x, y, Color(255, 0, 0, 0));   // opaque black

    ImageAttributes half;
    ColorMatrix m = Identity();
    // Entry [3][3] scales alpha. Opaque black at half opacity over white leaves about 255 * 0.5,
    // so 0x7F within one step.
    m.m[3][3] = 0.5f;
    ASSERT_EQ(half.SetColorMatrix(&m), Ok);
    {
        Canvas canvas(4, 4);
        EXPECT_EQ(detail::DrawImage(canvas.cr, red, RectF(0, 0, 4, 4), RectF(0, 0, 2, 2), &half,
                                    InterpolationModeNearestNeighbor),
                  Ok);
        ExpectNear(canvas.At(0, 0), 0xFF7F7F7Fu);
        ExpectNear(canvas.At(3, 3), 0xFF7F7F7Fu);
    }

    Bitmap colour(1, 1);
    colour.SetPixel(0, 0, Color(255, 255, 0, 0));
    ImageAttributes grey;
    // Rows are the input channels and columns the outputs, so each output colour is 0.3 R + 0.59 G
    // + 0.11 B. The weights add up to 1, which keeps white white, and [3][3] passes alpha through.
    ColorMatrix g{};
    for (int j = 0; j < 3; ++j) {
        g.m[0][j] = 0.3f;
        g.m[1][j] = 0.59f;
        g.m[2][j] = 0.11f;
    }
    g.m[3][3] = 1;
    g.m[4][4] = 1;
    ASSERT_EQ(grey.SetColorMatrix(&g), Ok);
    {
        Canvas canvas(2, 2, 0.0);
        detail::DrawImage(canvas.cr, colour, RectF(0, 0, 2, 2), RectF(0, 0, 1, 1), &grey,
                          InterpolationModeNearestNeighbor);
        // 0.3 * 255 is 76.5, which may round to 0x4C or 0x4D; the tolerance takes either.
        ExpectNear(canvas.At(1, 1), 0xFF4D4D4Du);   // 0.3 of red
        // The image itself is untouched.
        EXPECT_EQ(PixelOf(colour, 0, 0), 0xFFFF0000u);
    }
    // Without attributes the colours pass unchanged; a cleared matrix likewise.
    grey.ClearColorMatrix();
    {
        Canvas canvas(1, 1, 0.0);
        detail::DrawImage(canvas.cr, colour, RectF(0, 0, 1, 1), RectF(0, 0, 1, 1), &grey, InterpolationModeDefault);
        EXPECT_EQ(canvas.At(0, 0), 0xFFFF0000u);
    }
    EXPECT_EQ(grey.SetColorMatrix(nullptr), InvalidParameter);
}

TEST(GdiplusImageTest, DrawImageMapsTheSourceRectangleOntoTheDestination)
{
    // 4 x 1: red, green, blue, white; draw green and blue scaled to 4 x 2 at (1, 1).
    Bitmap strip(4, 1, PixelFormat32bppPARGB);
    const ARGB colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    for (int x = 0; x < 4; ++x)
        strip.SetPixel(x, 0, Color(colours[x]));
    Canvas canvas(6, 4, 0.0);
    // The destination rectangle comes first, then the source. Two source pixels spread over four
    // columns, so green fills columns 1 and 2, blue 3 and 4, both in rows 1 and 2.
    ASSERT_EQ(detail::DrawImage(canvas.cr, strip, RectF(1, 1, 4, 2), RectF(1, 0, 2, 1), nullptr,
                                InterpolationModeNearestNeighbor),
              Ok);
    EXPECT_EQ(canvas.At(0, 1), 0xFF000000u) << "left of the destination";
    EXPECT_EQ(canvas.At(1, 1), 0xFF00FF00u);
    EXPECT_EQ(canvas.At(2, 2), 0xFF00FF00u);
    EXPECT_EQ(canvas.At(3, 1), 0xFF0000FFu);
    EXPECT_EQ(canvas.At(4, 2), 0xFF0000FFu);
    EXPECT_EQ(canvas.At(5, 1), 0xFF000000u) << "right of the destination";
    EXPECT_EQ(canvas.At(2, 3), 0xFF000000u) << "below";

    // Bilinear upscaling keeps the edge colour at the edge rather than
    // fading into transparency or into the neighbour outside the source.
    Canvas smooth(8, 1, 0.0);
    // At scale 4 the centre of canvas pixel 0 falls on source x = 1 + 0.5 / 4 = 1.125, left of
    // green's centre at 1.5. Plain bilinear sampling would mix in the red pixel at 0.5, and at the
    // other end white would bleed into blue.
    detail::DrawImage(smooth.cr, strip, RectF(0, 0, 8, 1), RectF(1, 0, 2, 1), nullptr, InterpolationModeBilinear);
    EXPECT_EQ(smooth.At(0, 0), 0xFF00FF00u);
    EXPECT_EQ(smooth.At(7, 0), 0xFF0000FFu);
}

TEST(GdiplusImageTest, UnscaledImagesLandOnWholePixelsUnderAHalfPixelShift)
{
    // The default pixel offset shifts device space by half a pixel; a 1:1
    // image must still copy exactly, with no blur and no half-covered edge.
    Bitmap b(2, 2, PixelFormat32bppPARGB);
    b.SetPixel(0, 0, Color::Red);
    b.SetPixel(1, 0, Color::Lime);
    b.SetPixel(0, 1, Color::Blue);
    b.SetPixel(1, 1, Color::White);
    for (const double shift : {0.0, 0.5}) {
        SCOPED_TRACE(shift);
        Canvas canvas(4, 4, 0.0);
        cairo_translate(canvas.cr, shift, shift);
        // With the shift of 0.5 the destination starts at 1.5 in device space, yet has to cover
        // exactly pixels 1 and 2. The bicubic mode would show any resampling as blended colours.
        ASSERT_EQ(detail::DrawImage(canvas.cr, b, RectF(1, 1, 2, 2), RectF(0, 0, 2, 2), nullptr,
                                    InterpolationModeHighQualityBicubic),
                  Ok);
        EXPECT_EQ(canvas.At(1, 1), 0xFFFF0000u);
        EXPECT_EQ(canvas.At(2, 1), 0xFF00FF00u);
        EXPECT_EQ(canvas.At(1, 2), 0xFF0000FFu);
        EXPECT_EQ(canvas.At(2, 2), 0xFFFFFFFFu);
        EXPECT_EQ(canvas.At(0, 0), 0xFF000000u);
        EXPECT_EQ(canvas.At(3, 3), 0xFF000000u);
    }
}

// Pictures laid unscaled on a picture skip Cairo's set-up: each case must
// leave the bytes Cairo itself gives, drawn as the drawing call sets it up
// (clip in device pixels, the half-pixel shift, the world transform).
TEST(GdiplusImageTest, APictureOnWholePixelsLeavesTheBytesCairoGives)
{
    constexpr int kW = 40, kH = 30;
    // The pattern depends only on position and seed, so two surfaces of the same size filled with
    // one seed start out identical.
    const auto fill = [](cairo_surface_t* s, std::uint32_t seed) {
        cairo_surface_flush(s);
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                         y * cairo_image_surface_get_stride(s));
            for (int x = 0; x < w; ++x) {
                // Opaque, half and clear pixels, premultiplied.
                const std::uint32_t a = (x * 7 + y * 3 + seed) % 3 == 0 ? 0xFF : (x + y + seed) % 3 == 0 ? 0x80 : 0;
                // Scaling by a / 255 keeps c at or below alpha, and so are a - c / 2 and c / 3, as
                // premultiplied words require. With seed 2, pixel (1, 0) has a = 255 and c = 47,
                // giving 0xFF2FE80F.
                const std::uint32_t c = (x * 37 + y * 11 + seed * 5) % 256 * a / 255;
                row[x] = a << 24 | c << 16 | (a - c / 2) << 8 | (c / 3);
            }
        }
        cairo_surface_mark_dirty(s);
    };
    Bitmap picture(12, 9, PixelFormat32bppPARGB);
    fill(detail::ImageSurface(picture), 1);

    // One drawing set-up, carried out once through Graphics and once by hand on a Cairo context.
    struct Case {
        const char* what;
        RectF dst;
        RectF src;
        Rect clip;          // empty: none
        bool copy;
        PointF translate;   // world transform
        bool container;     // the clip set outside a container
    };
    const Case cases[] = {
        {"whole, no clip", {5, 4, 12, 9}, {0, 0, 12, 9}, {}, false, {}, false},
        {"on a half pixel", {5.5f, 4.5f, 12, 9}, {0, 0, 12, 9}, {}, false, {}, false},
        {"copied", {5, 4, 12, 9}, {0, 0, 12, 9}, {}, true, {}, false},
        {"a part of it", {3, 2, 7, 5}, {4, 3, 7, 5}, {}, false, {}, false},
        {"under a clip", {5, 4, 12, 9}, {0, 0, 12, 9}, {8, 6, 5, 4}, false, {}, false},
        {"copied under a clip", {5, 4, 12, 9}, {0, 0, 12, 9}, {8, 6, 5, 4}, true, {}, false},
        {"moved by the world", {1, 1, 12, 9}, {0, 0, 12, 9}, {0, 0, 20, 20}, false, {6, 7}, false},
        {"under a container's clip", {5, 4, 12, 9}, {0, 0, 12, 9}, {8, 6, 5, 4}, false, {2, 0}, true},
        {"past the corners", {-4, -3, 12, 9}, {0, 0, 12, 9}, {}, false, {}, false},
        {"past the far corner", {34, 25, 12, 9}, {0, 0, 12, 9}, {}, true, {}, false},
        {"clip beside it", {5, 4, 12, 9}, {0, 0, 12, 9}, {30, 20, 5, 5}, false, {}, false},
        // Left to Cairo, as before.
        {"scaled", {5, 4, 24, 9}, {0, 0, 12, 9}, {}, false, {}, false},
        {"a part between pixels", {5, 4, 6.5f, 5}, {1.5f, 0, 6.5f, 5}, {}, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap target(kW, kH, PixelFormat32bppPARGB);
        fill(detail::ImageSurface(target), 2);
        CairoCanvas expected(kW, kH);
        fill(expected.surface, 2);
        {
            // Graphics lives in its own block so that it is gone before the target's pixels are
            // read.
            Graphics g(&target);
            // The clip goes in before the container and the translation, so its numbers are device
            // pixels in all cases.
            if (!c.clip.IsEmptyArea())
                g.SetClip(c.clip);
            if (c.container)
                g.BeginContainer();
            g.SetCompositingMode(c.copy ? CompositingModeSourceCopy : CompositingModeSourceOver);
            g.TranslateTransform(c.translate.X, c.translate.Y);
            ASSERT_EQ(g.DrawImage(&picture, c.dst, c.src.X, c.src.Y, c.src.Width, c.src.Height, UnitPixel), Ok);
        }
        cairo_t* cr = expected.cr;
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);   // the default smoothing
        cairo_set_operator(cr, c.copy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
        // Clipping before the translations mirrors the order used with Graphics; afterwards the
        // rectangle would be moved along with the picture.
        if (!c.clip.IsEmptyArea()) {
            cairo_rectangle(cr, c.clip.X, c.clip.Y, c.clip.Width, c.clip.Height);
            cairo_clip(cr);
        }
        // Half a pixel for the default offset, then the world transform. A destination at 5 thus
        // reaches device 5.5, and one at 5.5 reaches 6.
        cairo_translate(cr, 0.5, 0.5);
        cairo_translate(cr, c.translate.X, c.translate.Y);
        ASSERT_EQ(detail::DrawImage(cr, picture, c.dst, c.src, nullptr, InterpolationModeBilinear), Ok);

        cairo_surface_t* drawn = detail::ImageSurface(target);
        cairo_surface_flush(drawn);
        int differing = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(drawn) +
                                                                         y * cairo_image_surface_get_stride(drawn));
                // Every differing pixel is counted, but only the first three are printed, so a
                // broken case does not flood the log.
                if (row[x] != expected.Raw(x, y) && differing++ < 3)
                    ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << row[x] << " for "
                                  << expected.Raw(x, y);
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(GdiplusImageTest, ColorKeyMakesThePixelsInRangeTransparent)
{
    Bitmap b(2, 1);
    b.SetPixel(0, 0, Color(255, 250, 0, 250));
    b.SetPixel(1, 0, Color(255, 10, 200, 10));
    ImageAttributes key;
    // A pixel is keyed out when each channel lies between the two colours. (250, 0, 250) does, so
    // the white canvas shows; (10, 200, 10) does not and is drawn as 0AC80A.
    key.SetColorKey(Color(255, 240, 0, 240), Color(255, 255, 10, 255));
    Canvas canvas(2, 1);
    detail::DrawImage(canvas.cr, b, RectF(0, 0, 2, 1), RectF(0, 0, 2, 1), &key, InterpolationModeNearestNeighbor);
    EXPECT_EQ(canvas.At(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.At(1, 0), 0xFF0AC80Au);
}

TEST(GdiplusImageTest, GdiBitmapsGoBothWays)
{
    // B, G, R, 0 words: plain opaque colours for GDI.
    const std::uint32_t bits[2] = {0x00FF0000u, 0x000000FFu};
    CBitmap gdiBitmap;
    ASSERT_TRUE(gdiBitmap.CreateBitmap(2, 1, 1, 32, bits));
    std::unique_ptr<Bitmap> b(Bitmap::FromHBITMAP(static_cast<HBITMAP>(gdiBitmap), nullptr));
    ASSERT_EQ(b->GetLastStatus(), Ok);
    EXPECT_EQ(b->GetWidth(), 2u);
    EXPECT_EQ(b->GetPixelFormat(), PixelFormat32bppRGB);
    // The source words have a zero top byte, but the format has no alpha, so the pixels read back
    // opaque.
    EXPECT_EQ(PixelOf(*b, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(*b, 1, 0), 0xFF0000FFu);
    EXPECT_NE(Bitmap(static_cast<HBITMAP>(nullptr), nullptr).GetLastStatus(), Ok);

    // Half-transparent black over a white background comes back mid grey.
    Bitmap shade(1, 1);
    shade.SetPixel(0, 0, Color(128, 0, 0, 0));
    HBITMAP composed = nullptr;
    ASSERT_EQ(shade.GetHBITMAP(Color::White, &composed), Ok);
    ASSERT_NE(composed, nullptr);
    {
        Bitmap back(composed, nullptr);
        // Alpha 128 lets 255 - 128 = 127 of the white through, which is 0x7F.
        ExpectNear(PixelOf(back, 0, 0), 0xFF7F7F7Fu);
    }
    // The handle from GetHBITMAP is the caller's to delete. The bitmap made from it has already
    // left its block by now.
    EXPECT_TRUE(DeleteObject(composed));
}

TEST(GdiplusImageTest, IconFromABitmapKeepsItsPixelsAndAlpha)
{
    Bitmap b(3, 2, PixelFormat32bppARGB);
    b.SetPixel(0, 0, Color(0xFFFF0000u));
    b.SetPixel(1, 0, Color(0x800000FFu));
    b.SetPixel(2, 1, Color(0xFF00FF00u));
    HICON icon = nullptr;
    ASSERT_EQ(b.GetHICON(&icon), Ok);
    ASSERT_NE(icon, nullptr);
    gdi::IconPixels pixels;
    ASSERT_TRUE(gdi::GetIconPixels(icon, pixels));
    EXPECT_EQ(pixels.width, 3);
    EXPECT_EQ(pixels.height, 2);
    // Captures pixels by reference, so it reads whatever the latest GetIconPixels call filled in.
    // memcpy reads the word without assuming that the bytes are aligned.
    auto word = [&](int x, int y) {
        std::uint32_t value = 0;
        std::memcpy(&value, pixels.data + y * pixels.stride + x * 4, 4);
        return value;
    };
    // Premultiplied words, as every icon keeps them.
    EXPECT_EQ(word(0, 0), 0xFFFF0000u);
    ExpectNear(word(1, 0), 0x80000080u);
    EXPECT_EQ(word(2, 0), 0u);
    EXPECT_EQ(word(2, 1), 0xFF00FF00u);

    // The icon is a copy: the bitmap changing or going leaves it alone, and
    // it is the caller's to destroy.
    b.SetPixel(0, 0, Color(0xFF0000FFu));
    // Fetched anew after the bitmap has changed, so the word below reflects the icon's present
    // contents.
    ASSERT_TRUE(gdi::GetIconPixels(icon, pixels));
    EXPECT_EQ(word(0, 0), 0xFFFF0000u);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(gdi::GetIconPixels(icon, pixels));

    EXPECT_EQ(b.GetHICON(nullptr), InvalidParameter);
    Bitmap failed(static_cast<HBITMAP>(nullptr), nullptr);
    // Any non-null value will do here: it shows that a failed GetHICON resets the output to null
    // instead of leaving it untouched.
    icon = reinterpret_cast<HICON>(&b);
    EXPECT_NE(failed.GetHICON(&icon), Ok);
    EXPECT_EQ(icon, nullptr);
}

}  // namespace

// Image lists: adding bitmaps with a mask colour, a mask bitmap or alpha,
// the draw styles, editing, icons and loading from a bitmap resource. The
// images are drawn into memory contexts and read back pixel by pixel.

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/ImageList.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The strips' transparent colour. Matching has to be exact, which the nearly magenta pixels beside
// it put to the test.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// The default canvas colour. No strip pixel has it, so reading it back from a strip drawing means
// that nothing was painted there.
constexpr COLORREF kGreen = RGB(0, 128, 0);

std::uint32_t Word(COLORREF c, unsigned alpha = 255)
{
    // Premultiplied B, G, R, A bytes as CreateBitmap takes them.
    auto pre = [alpha](unsigned v) { return v * alpha / 255; };
    // Each channel is already scaled by alpha: red 255 at alpha 128 becomes 255 * 128 / 255 = 128,
    // so the word is 0x80800000.
    return (static_cast<std::uint32_t>(alpha) << 24) | (pre(GetRValue(c)) << 16) | (pre(GetGValue(c)) << 8) |
           pre(GetBValue(c));
}

// A 32-bit bitmap from rows of words.
void MakeBitmap(CBitmap& bitmap, int width, int height, const std::vector<std::uint32_t>& words)
{
    // A failed ASSERT returns from this helper only, and the calling test carries on with an empty
    // bitmap.
    ASSERT_TRUE(bitmap.CreateBitmap(width, height, 1, 32, words.data()));
}

// Three 4 x 4 images side by side: red, blue, white, each with its top-left
// pixel magenta and the pixel beside it nearly magenta.
void MakeStrip(CBitmap& bitmap)
{
    const COLORREF fills[3] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
    std::vector<std::uint32_t> words(12 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 12; ++x) {
            // Integer division picks the image: columns 0 to 3 are red, 4 to 7 blue and 8 to 11
            // white.
            COLORREF c = fills[x / 4];
            if (y == 0 && x % 4 == 0)
                c = kMagenta;
            else if (y == 0 && x % 4 == 1)
                c = RGB(254, 0, 255);
            words[static_cast<std::size_t>(y * 12 + x)] = Word(c);
        }
    MakeBitmap(bitmap, 12, 4, words);
}

// A memory context on a 16 x 16 canvas filled with one colour.
class Canvas {
public:
    // A new memory context has only a tiny default bitmap, so the 16 x 16 one must be selected
    // before anything is filled or drawn.
    explicit Canvas(COLORREF fill = kGreen)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, 16, 16);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 16, 16, fill);
    }
    // The destructor body runs before the members are destroyed, and bitmap goes before dc.
    // Putting the old bitmap back here keeps the canvas bitmap from being deleted while it is
    // still selected.
    ~Canvas() { dc.SelectObject(old); }
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }

    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

// Blending and premultiplying round in steps, so results may be off by a unit or two. The channel
// values promote to int, so a negative difference is handled correctly by abs.
bool Near(COLORREF a, COLORREF b, int tolerance = 2)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

COLORREF Mix(COLORREF over, COLORREF under, double amount)
{
    // The 0.5 rounds to nearest, as the values are not negative. Red over kGreen at 0.5 gives 128,
    // 64, 0.
    auto m = [amount](int a, int b) { return static_cast<int>(a * amount + b * (1 - amount) + 0.5); };
    return RGB(m(GetRValue(over), GetRValue(under)), m(GetGValue(over), GetGValue(under)),
               m(GetBValue(over), GetBValue(under)));
}

// Owns the lists made during a test. A list from another source has to be pushed into lists to be
// freed in TearDown, and one destroyed by the test itself must stay out of it.
class ImageListTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (HIMAGELIST l : lists)
            ImageList_Destroy(l);
    }
    HIMAGELIST Make(UINT flags, int cx = 4, int cy = 4)
    {
        // Starts with no images and a growth step of 4, so tests that add more than four images
        // also exercise growing.
        HIMAGELIST l = ImageList_Create(cx, cy, flags, 0, 4);
        lists.push_back(l);
        return l;
    }
    std::vector<HIMAGELIST> lists;
};

TEST_F(ImageListTest, MaskedAddSplitsAWideBitmapAndClearsExactlyTheMaskColour)
{
    CBitmap strip;
    MakeStrip(strip);
    HIMAGELIST masked = Make(ILC_COLOR24 | ILC_MASK);
    EXPECT_EQ(ImageList_AddMasked(masked, strip, kMagenta), 0);
    // The return value is the index of the first image added. The 12-pixel strip holds three
    // 4-pixel images, so the second call starts at 3 and the count becomes 6.
    EXPECT_EQ(ImageList_AddMasked(masked, strip, kMagenta), 3);
    EXPECT_EQ(ImageList_GetImageCount(masked), 6);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(masked, &cx, &cy));
    EXPECT_EQ(cx, 4);
    EXPECT_EQ(cy, 4);

    Canvas canvas;
    // Images start at x = 0, 5 and 10, which leaves a one-pixel gap between them. Canvas pixel (7,
    // 2) is therefore column 2 of image 1, and (12, 3) is column 2 of image 2.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ImageList_Draw(masked, i, canvas.dc, i * 5, 0, ILD_TRANSPARENT));
    EXPECT_EQ(canvas.At(0, 0), kGreen);                 // the mask colour shows the canvas
    EXPECT_EQ(canvas.At(1, 0), RGB(254, 0, 255));       // one step off it stays
    EXPECT_EQ(canvas.At(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(5, 0), kGreen);
    EXPECT_EQ(canvas.At(7, 2), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(12, 3), RGB(255, 255, 255));

    // A list without a mask keeps every pixel.
    HIMAGELIST plain = Make(ILC_COLOR24);
    // The mask colour is accepted but has nowhere to be recorded, so the magenta corner is drawn
    // as an ordinary pixel below.
    EXPECT_EQ(ImageList_AddMasked(plain, strip, kMagenta), 0);
    Canvas second;
    ImageList_Draw(plain, 0, second.dc, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(second.At(0, 0), kMagenta);

    // Narrower than one image adds nothing.
    CBitmap narrow;
    // Only whole images count: 3 / 4 is 0, so the add must report -1 and leave the count as it
    // was.
    MakeBitmap(narrow, 3, 4, std::vector<std::uint32_t>(12, Word(kGreen)));
    EXPECT_EQ(ImageList_AddMasked(masked, narrow, kMagenta), -1);
    EXPECT_EQ(ImageList_GetImageCount(masked), 6);
}

TEST_F(ImageListTest, MaskBitmapWhiteIsTransparent)
{
    CBitmap image;
    MakeBitmap(image, 4, 4, std::vector<std::uint32_t>(16, Word(RGB(0, 0, 255))));
    // Monochrome rows padded to 16 bits: the left half white (transparent).
    const unsigned char bits[8] = {0xC0, 0, 0xC0, 0, 0xC0, 0, 0xC0, 0};
    CBitmap mask;
    ASSERT_TRUE(mask.CreateBitmap(4, 4, 1, 1, bits));

    HIMAGELIST masked = Make(ILC_COLOR24 | ILC_MASK);
    EXPECT_EQ(ImageList_Add(masked, image, mask), 0);
    Canvas canvas;
    ImageList_Draw(masked, 0, canvas.dc, 0, 0, ILD_TRANSPARENT);
    // Columns 0 and 1 lie in the white half of the mask; column 2 is the first one that shows the
    // image.
    EXPECT_EQ(canvas.At(0, 1), kGreen);
    EXPECT_EQ(canvas.At(1, 3), kGreen);
    EXPECT_EQ(canvas.At(2, 1), RGB(0, 0, 255));

    // Without ILC_MASK the mask bitmap is ignored.
    HIMAGELIST plain = Make(ILC_COLOR24);
    ImageList_Add(plain, image, mask);
    Canvas second;
    ImageList_Draw(plain, 0, second.dc, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(second.At(0, 1), RGB(0, 0, 255));
}

TEST_F(ImageListTest, ThirtyTwoBitListsKeepAlphaOthersDropIt)
{
    CBitmap image;
    // With alpha 128 the stored red is 128, not 255, because the words are premultiplied.
    MakeBitmap(image, 4, 4, std::vector<std::uint32_t>(16, Word(RGB(255, 0, 0), 128)));
    HIMAGELIST deep = Make(ILC_COLOR32);
    HIMAGELIST shallow = Make(ILC_COLOR24);
    ImageList_Add(deep, image, nullptr);
    ImageList_Add(shallow, image, nullptr);

    Canvas canvas(RGB(0, 0, 0));
    ImageList_Draw(deep, 0, canvas.dc, 0, 0, ILD_TRANSPARENT);
    ImageList_Draw(shallow, 0, canvas.dc, 8, 0, ILD_TRANSPARENT);
    // Over black the canvas contributes nothing, so the premultiplied 128 is the result.
    EXPECT_TRUE(Near(canvas.At(1, 1), RGB(128, 0, 0))) << std::hex << canvas.At(1, 1);
    // Dropping alpha must also undo the premultiplication: 128 * 255 / 128 is 255. Merely setting
    // alpha to opaque would leave a dark red of 128 here.
    EXPECT_TRUE(Near(canvas.At(9, 1), RGB(255, 0, 0))) << std::hex << canvas.At(9, 1);
}

TEST_F(ImageListTest, DrawStyles)
{
    CBitmap strip;
    MakeStrip(strip);
    HIMAGELIST list = Make(ILC_COLOR24 | ILC_MASK);
    ImageList_AddMasked(list, strip, kMagenta);
    const COLORREF red = RGB(255, 0, 0);
    // Read at run time, so the expected blends follow whatever highlight colour the system
    // reports.
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);

    // Without a background colour ILD_NORMAL leaves the canvas under the
    // transparent pixels; with one it fills them.
    {
        Canvas canvas;
        ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_NORMAL);
        EXPECT_EQ(canvas.At(0, 0), kGreen);
        // The setter returns the previous colour, and a new list starts with CLR_NONE.
        EXPECT_EQ(ImageList_SetBkColor(list, RGB(10, 20, 30)), CLR_NONE);
        EXPECT_EQ(ImageList_GetBkColor(list), RGB(10, 20, 30));
        ImageList_Draw(list, 0, canvas.dc, 5, 0, ILD_NORMAL);
        EXPECT_EQ(canvas.At(5, 0), RGB(10, 20, 30));
        EXPECT_EQ(canvas.At(7, 2), red);
        // ILD_TRANSPARENT overrides the list's background colour, which is still set at this
        // point.
        ImageList_Draw(list, 0, canvas.dc, 10, 0, ILD_TRANSPARENT);
        EXPECT_EQ(canvas.At(10, 0), kGreen);
        // The blocks below share this list and expect kGreen under its transparent pixels, so the
        // background has to be removed again.
        ImageList_SetBkColor(list, CLR_NONE);
    }
    // Selected and focused blend the highlight over the image's own pixels.
    {
        Canvas canvas;
        // ILD_SELECTED blends at one half and ILD_FOCUS at one quarter. Pixels masked out must
        // stay untouched by the blend, which the two corner checks cover.
        ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_SELECTED);
        ImageList_Draw(list, 0, canvas.dc, 5, 0, ILD_FOCUS);
        EXPECT_TRUE(Near(canvas.At(2, 2), Mix(highlight, red, 0.5))) << std::hex << canvas.At(2, 2);
        EXPECT_TRUE(Near(canvas.At(7, 2), Mix(highlight, red, 0.25))) << std::hex << canvas.At(7, 2);
        EXPECT_EQ(canvas.At(0, 0), kGreen);
        EXPECT_EQ(canvas.At(5, 0), kGreen);
    }
    // DrawEx: a part of the image, a given blend colour, or no colour at all.
    {
        Canvas canvas;
        // The black foreground takes the place of the system highlight, so red drops to half, 128.
        // Pixel (2, 2) is red in the image but lies outside the requested part.
        ImageList_DrawEx(list, 0, canvas.dc, 0, 0, 2, 2, CLR_NONE, RGB(0, 0, 0), ILD_SELECTED);
        EXPECT_TRUE(Near(canvas.At(1, 1), RGB(128, 0, 0)));
        EXPECT_EQ(canvas.At(2, 2), kGreen);   // beyond the 2 x 2 part
        // A width and height of 0 mean the whole image. With CLR_NONE as the foreground the image
        // blends with what is already on the canvas, here kGreen.
        ImageList_DrawEx(list, 0, canvas.dc, 5, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_BLEND50);
        EXPECT_TRUE(Near(canvas.At(7, 2), Mix(red, kGreen, 0.5)));
    }
    // The mask alone: black where the image is, white elsewhere.
    {
        Canvas canvas;
        ImageList_Draw(list, 1, canvas.dc, 0, 0, ILD_MASK);
        EXPECT_EQ(canvas.At(0, 0), RGB(255, 255, 255));
        EXPECT_EQ(canvas.At(2, 2), RGB(0, 0, 0));
    }
    Canvas canvas;
    // The strip gave three images, so the valid indexes are 0 to 2; 3 and -1 test the values just
    // past each end.
    EXPECT_FALSE(ImageList_Draw(list, 3, canvas.dc, 0, 0, ILD_NORMAL));
    EXPECT_FALSE(ImageList_Draw(list, -1, canvas.dc, 0, 0, ILD_NORMAL));
}

TEST_F(ImageListTest, RemoveReplaceAndCount)
{
    CBitmap strip;
    MakeStrip(strip);
    HIMAGELIST list = Make(ILC_COLOR24 | ILC_MASK);
    ImageList_AddMasked(list, strip, kMagenta);

    ASSERT_TRUE(ImageList_Remove(list, 0));
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    {
        Canvas canvas;
        ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_TRANSPARENT);
        EXPECT_EQ(canvas.At(2, 2), RGB(0, 0, 255));   // the blue one moved up
    }
    CBitmap green;
    MakeBitmap(green, 4, 4, std::vector<std::uint32_t>(16, Word(kGreen)));
    // Index 1 is the white image since the removal. The null mask has to make the whole
    // replacement opaque, otherwise the old transparent corner would survive.
    ASSERT_TRUE(ImageList_Replace(list, 1, green, nullptr));
    {
        // The new image is kGreen itself, so the usual canvas could not tell a drawn pixel from a
        // bare one.
        Canvas canvas(RGB(0, 0, 0));
        ImageList_Draw(list, 1, canvas.dc, 0, 0, ILD_TRANSPARENT);
        EXPECT_EQ(canvas.At(0, 0), kGreen);
    }
    // Two images remain, so index 2 is one past the end. Replacing there must fail and not append.
    EXPECT_FALSE(ImageList_Replace(list, 2, green, nullptr));
    EXPECT_FALSE(ImageList_Remove(list, 5));

    // Growing from 2 to 4 adds indexes 2 and 3, which hold no image yet and must come out fully
    // transparent.
    ASSERT_TRUE(ImageList_SetImageCount(list, 4));
    EXPECT_EQ(ImageList_GetImageCount(list), 4);
    {
        Canvas canvas;
        ImageList_Draw(list, 3, canvas.dc, 0, 0, ILD_TRANSPARENT);   // a new place is blank
        EXPECT_EQ(canvas.At(2, 2), kGreen);
    }
    // The copy must own its images: emptying the source below may not change its count. It is a
    // new list, so it is registered for TearDown.
    HIMAGELIST copy = ImageList_Duplicate(list);
    lists.push_back(copy);
    ASSERT_TRUE(ImageList_RemoveAll(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_GetImageCount(copy), 4);

    // Created without Make, because TearDown would otherwise destroy it once more.
    HIMAGELIST gone = ImageList_Create(4, 4, ILC_COLOR32, 0, 1);
    ASSERT_TRUE(ImageList_Destroy(gone));
    // A stale handle has to be recognised: the second destroy reports FALSE and the count reads as
    // 0.
    EXPECT_FALSE(ImageList_Destroy(gone));
    EXPECT_EQ(ImageList_GetImageCount(gone), 0);
    // An image size of zero is refused at creation.
    EXPECT_EQ(ImageList_Create(0, 4, ILC_COLOR32, 0, 1), nullptr);
}

TEST_F(ImageListTest, IconsAndImageInfoRoundTrip)
{
    CBitmap strip;
    MakeStrip(strip);
    HIMAGELIST list = Make(ILC_COLOR32 | ILC_MASK);
    ImageList_AddMasked(list, strip, kMagenta);

    // The icon is a new object owned by the caller, hence the DestroyIcon below.
    HICON icon = ImageList_GetIcon(list, 1, ILD_NORMAL);
    ASSERT_NE(icon, nullptr);
    gdi::IconPixels pixels;
    ASSERT_TRUE(gdi::GetIconPixels(icon, pixels));
    EXPECT_EQ(pixels.width, 4);
    EXPECT_EQ(pixels.height, 4);

    HIMAGELIST other = Make(ILC_COLOR32 | ILC_MASK);
    EXPECT_EQ(ImageList_AddIcon(other, icon), 0);
    EXPECT_EQ(ImageList_ReplaceIcon(other, 0, icon), 0);
    // The list has one image, so index 4 is out of range and yields -1; a successful replace
    // returns the index it was given.
    EXPECT_EQ(ImageList_ReplaceIcon(other, 4, icon), -1);
    // Done before the drawing on purpose: the list must hold its own copy of the pixels and not
    // depend on the icon.
    DestroyIcon(icon);
    {
        Canvas canvas;
        ImageList_Draw(other, 0, canvas.dc, 0, 0, ILD_TRANSPARENT);
        EXPECT_EQ(canvas.At(0, 0), kGreen);             // transparency survived
        EXPECT_EQ(canvas.At(2, 2), RGB(0, 0, 255));
    }
    // An icon of another size is scaled to the list's.
    HIMAGELIST big = Make(ILC_COLOR32, 8, 8);
    // A stock icon is shared, so it is not destroyed here.
    HICON stock = LoadIcon(nullptr, IDI_INFORMATION);
    EXPECT_EQ(ImageList_AddIcon(big, stock), 0);

    IMAGEINFO info{};
    ASSERT_TRUE(ImageList_GetImageInfo(list, 2, &info));
    // Images lie side by side in one bitmap: image 2 starts at 2 * 4 = 8 and ends before 12.
    EXPECT_EQ(info.rcImage.left, 8);
    EXPECT_EQ(info.rcImage.right, 12);
    EXPECT_EQ(info.rcImage.bottom, 4);
    ASSERT_NE(info.hbmImage, nullptr);
    ASSERT_NE(info.hbmMask, nullptr);
    BITMAP bm{};
    ASSERT_EQ(::GetObject(info.hbmImage, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
    // Three images of 4 pixels. The width reflects the images present, not any spare room kept for
    // growth.
    EXPECT_EQ(bm.bmWidth, 12);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The mask belongs to the list: it is only borrowed for reading, deselected afterwards and
    // never deleted here.
    HGDIOBJ old = dc.SelectObject(info.hbmMask);
    // Column 8 is the magenta corner of image 2. Column 9 is its nearly magenta neighbour, which
    // stays opaque and so is black in the mask.
    EXPECT_EQ(dc.GetPixel(8, 0), RGB(255, 255, 255));   // transparent
    EXPECT_EQ(dc.GetPixel(9, 0), RGB(0, 0, 0));
    dc.SelectObject(old);
    EXPECT_FALSE(ImageList_GetImageInfo(list, 3, &info));
}

// Bitmap resources served from bytes made here.
class PngSource : public CBitmapResourceSource {
public:
    PngSource()
    {
        // Wide enough for two 16 x 16 images. Each gets an 8 x 8 red square set in by 4 pixels, so
        // its corner shows the mask colour and its middle the drawing.
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 16);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 1, 1, 1);   // white background: the mask colour
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 4, 4, 8, 8);
        cairo_rectangle(cr, 20, 4, 8, 8);
        cairo_fill(cr);
        cairo_destroy(cr);
        // Cairo delivers the PNG in pieces, one call after another, so the callback appends to the
        // vector passed as the closure. The lambda captures nothing, which lets it convert to the
        // plain function pointer Cairo expects.
        cairo_surface_write_to_png_stream(
            s,
            [](void* closure, const unsigned char* data, unsigned int length) {
                auto* out = static_cast<std::vector<unsigned char>*>(closure);
                out->insert(out->end(), data, data + length);
                return CAIRO_STATUS_SUCCESS;
            },
            &bytes);
        cairo_surface_destroy(s);
    }
    bool FindBitmap(UINT nID, const void*& pData, std::size_t& nSize) override
    {
        if (nID != 7283)
            return false;
        // Hands out a pointer into bytes, not a copy. It holds as long as this object lives and
        // bytes is left unchanged, which is the case after the constructor.
        pData = bytes.data();
        nSize = bytes.size();
        return true;
    }
    bool FindBitmap(LPCTSTR, const void*&, std::size_t&) override { return false; }
    std::vector<unsigned char> bytes;
};

TEST_F(ImageListTest, LoadImageFromABitmapResource)
{
    PngSource source;
    SetBitmapResourceSource(&source);
    // The resource number travels in the pointer argument, as MAKEINTRESOURCE does it. The images
    // are 16 wide, so the 32-pixel bitmap gives two; their height is taken from the bitmap.
    HIMAGELIST list = ImageList_LoadImage(nullptr, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(7283)), 16, 1,
                                          RGB(255, 255, 255), 0, 0);
    HIMAGELIST missing = ImageList_LoadImage(nullptr, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(7284)), 16,
                                             1, CLR_NONE, 0, 0);
    // source is a local object, so the usual source is put back before the first ASSERT. An early
    // return would otherwise leave the global setting pointing at a destroyed object.
    gdi::InstallResourceBitmapSource();
    ASSERT_NE(list, nullptr);
    lists.push_back(list);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    EXPECT_EQ(cy, 16);

    Canvas canvas;
    ImageList_Draw(list, 1, canvas.dc, 0, 0, ILD_NORMAL);
    EXPECT_EQ(canvas.At(0, 0), kGreen);
    // Pixel (6, 6) of image 1 is (22, 6) in the bitmap, inside the second square, which spans x
    // from 20 to 27.
    EXPECT_EQ(canvas.At(6, 6), RGB(255, 0, 0));
}

}  // namespace

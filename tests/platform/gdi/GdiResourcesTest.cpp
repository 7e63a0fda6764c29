/*
 * Checks icons and bitmaps of the GDI layer by drawing them or reading their stored pixels. Stock
 * icons are drawn onto a grey memory canvas and judged by broad colour classes at chosen points,
 * while icons and bitmaps from a resource table built in memory have known colours that can be
 * compared exactly. The table's entries point into byte vectors held by the fixture, so those
 * vectors must stay unchanged for as long as the module exists. LoadIcon gets the module as an
 * argument, but LoadBitmap finds it through the resource handle, which a test sets and TearDown
 * clears.
 */
#include "platform/gdi/GdiResources.h"

#include "platform/base/LastError.h"
#include "platform/base/Resources.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "tests/platform/gdi/IconFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// 0xAARRGGBB of an icon pixel (premultiplied, as stored).
std::uint32_t IconPixel(HICON icon, int x, int y)
{
    gdi::IconPixels pixels;
    // The failure value has alpha 0xDE, so it can match neither the transparent corners nor the
    // opaque colours the tests expect.
    if (!gdi::GetIconPixels(icon, pixels))
        return 0xDEADBEEF;
    std::uint32_t value;
    // Rows are stepped by the stride rather than by width * 4, and memcpy reads the word without
    // an aliased pointer.
    std::memcpy(&value, pixels.data + y * pixels.stride + x * 4, 4);
    return value;
}

// These classes are wide enough for shaded or blended edges, yet the canvas grey (128, 128, 128)
// falls in none of them, so an icon that was not drawn cannot pass.
bool Reddish(COLORREF c)
{
    return GetRValue(c) > 180 && GetGValue(c) < 90 && GetBValue(c) < 90;
}
bool Bluish(COLORREF c)
{
    // Green is left free, so a lighter blue such as (0, 120, 215) counts as well.
    return GetBValue(c) > 150 && GetRValue(c) < 90;
}
bool Yellowish(COLORREF c)
{
    return GetRValue(c) > 200 && GetGValue(c) > 170 && GetBValue(c) < 80;
}
bool White(COLORREF c)
{
    return GetRValue(c) > 230 && GetGValue(c) > 230 && GetBValue(c) > 230;
}
bool Dark(COLORREF c)
{
    return GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60;
}

// A memory context on a grey 64 x 64 bitmap.
class Canvas {
public:
    Canvas()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(64, 64, 1, 32, nullptr);
        // Selected before the fill, because a new memory context has no 64 x 64 surface of its own
        // to paint on.
        old = dc.SelectObject(&bitmap);
        CBrush grey(RGB(128, 128, 128));
        RECT all{0, 0, 64, 64};
        FillRect(dc.m_hDC, &all, static_cast<HBRUSH>(grey.m_hObject));
    }
    // Members are destroyed in reverse order, the bitmap before dc, so the bitmap has to be
    // selected out here first.
    ~Canvas() { dc.SelectObject(old); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

TEST(GdiResourcesTest, StockIconsAreDrawnInTheClassicLook)
{
    HICON error = LoadIcon(nullptr, IDI_ERROR);
    HICON question = LoadIcon(nullptr, IDI_QUESTION);
    HICON warning = LoadIcon(nullptr, IDI_WARNING);
    HICON information = LoadIcon(nullptr, IDI_INFORMATION);
    ASSERT_NE(error, nullptr);
    ASSERT_NE(question, nullptr);
    ASSERT_NE(warning, nullptr);
    ASSERT_NE(information, nullptr);
    EXPECT_NE(LoadIcon(nullptr, IDI_APPLICATION), nullptr);
    // The aliases are the same icons, and stock icons are shared.
    EXPECT_EQ(LoadIcon(nullptr, IDI_HAND), error);
    EXPECT_EQ(LoadIcon(nullptr, IDI_EXCLAMATION), warning);
    EXPECT_EQ(LoadIcon(nullptr, IDI_ASTERISK), information);
    EXPECT_TRUE(DestroyIcon(error));
    EXPECT_TRUE(DestroyIcon(error)) << "a stock icon outlives DestroyIcon";
    // An ordinal that is not among the stock icons gives null, not some default icon.
    EXPECT_EQ(LoadIcon(nullptr, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(32517))), nullptr);

    gdi::IconPixels pixels;
    ASSERT_TRUE(gdi::GetIconPixels(question, pixels));
    EXPECT_EQ(pixels.width, 32);
    EXPECT_EQ(pixels.height, 32);
    // Outside the shapes the icons are transparent.
    for (HICON icon : {error, question, information})
        EXPECT_EQ(IconPixel(icon, 0, 0) >> 24, 0u);

    // Drawn over grey with their alpha: the corners keep the grey.
    Canvas canvas;
    CDC& dc = canvas.dc;
    // The four icons fill a 2 x 2 grid of 32-pixel cells, so the checks below add 32 to an icon's
    // own x or y to reach its cell.
    ASSERT_TRUE(dc.DrawIcon(0, 0, error));
    ASSERT_TRUE(dc.DrawIcon(32, 0, question));
    ASSERT_TRUE(dc.DrawIcon(CPoint(0, 32), warning));
    ASSERT_TRUE(DrawIcon(dc.m_hDC, 32, 32, information));
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(128, 128, 128));

    // Error: a red circle with a white cross through its centre.
    EXPECT_TRUE(Reddish(dc.GetPixel(6, 15)));
    EXPECT_TRUE(Reddish(dc.GetPixel(15, 6)));
    EXPECT_TRUE(White(dc.GetPixel(15, 15)));
    EXPECT_TRUE(White(dc.GetPixel(11, 11)));
    // Question: a white bubble with a blue mark (its dot below the hook).
    EXPECT_TRUE(White(dc.GetPixel(32 + 6, 12)));
    EXPECT_TRUE(Bluish(dc.GetPixel(32 + 15, 18)));
    // Warning: a yellow triangle with a black mark.
    EXPECT_TRUE(Yellowish(dc.GetPixel(8, 32 + 26)));
    EXPECT_TRUE(Dark(dc.GetPixel(16, 32 + 14)));
    EXPECT_TRUE(Dark(dc.GetPixel(16, 32 + 24)));
    EXPECT_EQ(dc.GetPixel(2, 32 + 3), RGB(128, 128, 128));
    // Information: a blue circle with a white "i".
    EXPECT_TRUE(Bluish(dc.GetPixel(32 + 6, 32 + 15)));
    EXPECT_TRUE(White(dc.GetPixel(32 + 15, 32 + 17)));
    EXPECT_TRUE(White(dc.GetPixel(32 + 15, 32 + 7)));
}

TEST(GdiResourcesTest, DrawIconExStretchesAndFollowsTheMapping)
{
    HICON information = LoadIcon(nullptr, IDI_INFORMATION);
    Canvas canvas;
    CDC& dc = canvas.dc;
    // Doubled from 32 to 64, the icon's own (3, 16) shows at (6, 32) and its (15, 20) at (30, 40).
    ASSERT_TRUE(dc.DrawIconEx(0, 0, information, 64, 64));
    // The circle's blue rim now reaches near the canvas edge; the "i" stem is twice as high.
    EXPECT_TRUE(Bluish(dc.GetPixel(6, 32)));
    EXPECT_TRUE(White(dc.GetPixel(30, 40)));

    Canvas moved;
    moved.dc.SetViewportOrg(20, 10);
    ASSERT_TRUE(moved.dc.DrawIcon(0, 0, information));
    // The origin goes back to zero so that GetPixel takes device coordinates; the icon's (15, 17)
    // is then found at (35, 27).
    moved.dc.SetViewportOrg(0, 0);
    EXPECT_EQ(moved.dc.GetPixel(10, 10), RGB(128, 128, 128));
    EXPECT_TRUE(White(moved.dc.GetPixel(20 + 15, 10 + 17)));

    EXPECT_FALSE(dc.DrawIcon(0, 0, nullptr));
    EXPECT_FALSE(DrawIcon(nullptr, 0, 0, information));
}

class GdiResourceTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gdi::InstallResourceBitmapSource();
        // Each size has its own colour, so one pixel of the loaded icon tells which image was
        // picked.
        icon = testing_icons::File(1, {{16, 0x00FF00}, {32, 0x0000FF, true}, {48, 0xFF0000}});
        dibIcon = testing_icons::File(1, {{32, 0x336699}});
        png = testing_icons::Png(5, 0x112233);
        bmp = Bmp();
        // The entries keep raw pointers into the vectors filled above; resizing one of those later
        // would leave its entry dangling.
        entries = {
            {RT_GROUP_ICON_ID, nullptr, 10, nullptr, 0, icon.data(), icon.size()},
            {RT_GROUP_ICON_ID, nullptr, 11, nullptr, 0, dibIcon.data(), dibIcon.size()},
            {RT_GROUP_ICON_ID, nullptr, 12, nullptr, 0, png.data(), 4},   // damaged
            {RT_BITMAP_ID, nullptr, 7, nullptr, 0, bmp.data(), bmp.size()},
            {0, "PNG", 0, "IDB_LOGO", 0, png.data(), png.size()},
        };
        module = AfxCreateResourceModule(entries.data(), entries.size());
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override
    {
        // The handle is cleared first so that it does not refer to a freed module.
        AfxSetResourceHandle(nullptr);
        AfxFreeResourceModule(module);
    }
    // A 2 x 2, 24-bit bottom-up BMP file.
    static std::vector<unsigned char> Bmp()
    {
        std::vector<unsigned char> out = {'B', 'M'};
        // 14 + 40 bytes of headers and two rows of 8 bytes make 70.
        testing_icons::Put32(out, 14 + 40 + 16);
        testing_icons::Put32(out, 0);
        testing_icons::Put32(out, 14 + 40);
        testing_icons::Put32(out, 40);
        testing_icons::Put32(out, 2);
        testing_icons::Put32(out, 2);
        testing_icons::Put16(out, 1);
        testing_icons::Put16(out, 24);
        // Six zero words complete the 40-byte info header: 16 bytes are written so far, and 24
        // follow.
        for (int i = 0; i < 6; ++i)
            testing_icons::Put32(out, 0);
        for (int row = 0; row < 2; ++row) {
            for (int px = 0; px < 2; ++px) {
                out.push_back(0x30);   // blue
                out.push_back(0x20);   // green
                out.push_back(0x10);   // red
            }
            // BMP rows are padded to a multiple of four bytes: two pixels take 6, so 2 more are
            // added.
            out.push_back(0);
            out.push_back(0);
        }
        return out;
    }

    std::vector<unsigned char> icon, dibIcon, png, bmp;
    std::vector<AFX_RESOURCE_ENTRY> entries;
    HINSTANCE module = nullptr;
};

TEST_F(GdiResourceTableTest, IconsLoadTheImageNearest32)
{
    HICON loaded = LoadIcon(module, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(10)));
    ASSERT_NE(loaded, nullptr);
    gdi::IconPixels pixels;
    ASSERT_TRUE(gdi::GetIconPixels(loaded, pixels));
    EXPECT_EQ(pixels.width, 32);
    // Opaque blue is the colour of the 32-pixel image; the 16-pixel one would give green and the
    // 48-pixel one red.
    EXPECT_EQ(IconPixel(loaded, 3, 3), 0xFF0000FFu);
    EXPECT_EQ(LoadIcon(module, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(10))), loaded) << "shared";

    HICON dib = LoadIcon(module, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(11)));
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(IconPixel(dib, 31, 0), 0xFF336699u);

    // A copy is the caller's own.
    HICON copy = CopyIcon(dib);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, dib);
    EXPECT_EQ(IconPixel(copy, 0, 31), 0xFF336699u);
    EXPECT_TRUE(DestroyIcon(copy));
    EXPECT_FALSE(DestroyIcon(copy));
    EXPECT_FALSE(gdi::GetIconPixels(copy, pixels));

    // Id 13 is not in the table, whereas id 12 is there with four bytes that hold no icon, so the
    // two failures give different error codes.
    EXPECT_EQ(LoadIcon(module, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(13))), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(LoadIcon(module, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(12))), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
}

TEST_F(GdiResourceTableTest, LoadBitmapFindsBitmapsAndPngsThroughTheResourceHandle)
{
    CBitmap before;
    EXPECT_FALSE(before.LoadBitmap(7u)) << "the program itself has no bitmap 7";

    AfxSetResourceHandle(module);
    CBitmap byId;
    ASSERT_TRUE(byId.LoadBitmap(7u));
    BITMAP bm{};
    byId.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 2);
    CBitmap byName;
    // The table spells the name IDB_LOGO, so names must match without regard to case.
    ASSERT_TRUE(byName.LoadBitmap("idb_logo"));
    byName.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 5);

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&byId);
    // The file stores blue, green, red as 30 20 10 (hex), which must read back as red 0x10 and
    // blue 0x30.
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(0x10, 0x20, 0x30));
    dc.SelectObject(old);

    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(8u));
}

}  // namespace

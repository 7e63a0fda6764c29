/*
 * Exercises the drawing helpers on real pixels and on the global state they read. Bitmap tests
 * build a small image from a list of colours, run a helper on it in place and compare the pixels
 * read back with an expected list. The screen tests replace the global screen description and put
 * it back afterwards. The logo tests point the global working directory at a temporary folder,
 * because LoadLogoBitmap looks there first and leaves its result in the global LogoBitmap.
 */
#include "model/gui/DrawingHelpers.h"

#include "model/gui/DrawingGlobals.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/CWnd.h"
#include "platform/gdi/CDC.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The colours are all different, and N is missing from the source image of the replacement test,
// so an N in a result can only come from a replacement.
constexpr COLORREF A = RGB(255, 0, 255);
constexpr COLORREF B = RGB(0, 128, 0);
constexpr COLORREF C = RGB(10, 20, 30);
constexpr COLORREF N = RGB(1, 2, 3);

// COLORREF keeps red in the low byte, while a 32 bit bitmap word keeps blue there, so the two are
// swapped. RGB(10, 20, 30) is 0x001E140A as a COLORREF and becomes 0x000A141E.
DWORD Bgra(COLORREF c)
{
    return (static_cast<DWORD>(GetRValue(c)) << 16) | (static_cast<DWORD>(GetGValue(c)) << 8) | GetBValue(c);
}

// A bitmap of the given pixels, row by row.
void MakeBitmap(CBitmap& bitmap, int nWidth, const std::vector<COLORREF>& pixels)
{
    std::vector<DWORD> bits;
    for (COLORREF c : pixels)
        bits.push_back(Bgra(c));
    // The height follows from the pixel count, 6 / 3 = 2 rows, so the count must be a multiple of
    // the width. At 32 bits a row needs no padding, which is why the words can be passed as one
    // block. A failed ASSERT here leaves this function but not the calling test.
    ASSERT_TRUE(bitmap.CreateBitmap(nWidth, static_cast<int>(pixels.size()) / nWidth, 1, 32, bits.data()));
}

std::vector<COLORREF> PixelsOf(CBitmap& bitmap)
{
    BITMAP bm{};
    bitmap.GetBitmap(&bm);
    CDC dc;
    EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
    // A bitmap can be selected into one device context at a time, so reading it back also relies
    // on the helper under test having released it.
    CBitmap* pOld = dc.SelectObject(&bitmap);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < bm.bmWidth; ++x)
            pixels.push_back(dc.GetPixel(x, y));
    dc.SelectObject(pOld);
    return pixels;
}

class DrawingHelpersTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        HWND hwnd = CreatePlainParent(RECT{10, 10, 110, 110});
        ASSERT_NE(hwnd, nullptr);
        // The fixture does not own this wrapper and does not delete it.
        wnd_ = CWnd::FromHandle(hwnd);
    }
    CWnd* wnd_ = nullptr;
};

TEST_F(DrawingHelpersTest, ColourReplacements)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // A B A
    // C A B
    const std::vector<COLORREF> source{A, B, A, C, A, B};
    struct Case {
        const char* name;
        std::function<void(CWnd*, CBitmap*)> run;
        std::vector<COLORREF> expected;
    };
    // The point form replaces every pixel that has the colour found at the point: (0, 1) holds C,
    // which occurs once, while (2, 1) holds B, which also occurs at (1, 0). For the background
    // case the expected pixels treat A, the colour of the top left pixel, as the background.
    const Case cases[] = {
        {"face for the colour at (0, 1)", [](CWnd* w, CBitmap* b) { ReplacePixelColorWithFace(w, b, 0, 1); },
         {A, B, A, face, A, B}},
        {"face for the colour at (2, 1)", [](CWnd* w, CBitmap* b) { ReplacePixelColorWithFace(w, b, 2, 1); },
         {A, face, A, C, A, face}},
        {"background", [](CWnd* w, CBitmap* b) { ReplaceBackgroundColor(w, b, N); }, {N, B, N, C, N, B}},
        {"one colour", [](CWnd* w, CBitmap* b) { ReplaceBitmapColor(w, b, B, N); }, {A, N, A, C, A, N}},
        {"a colour not there", [](CWnd* w, CBitmap* b) { ReplaceBitmapColor(w, b, N, C); }, source},
    };
    for (const Case& c : cases) {
        for (CWnd* pWnd : {wnd_, static_cast<CWnd*>(nullptr)}) {
            SCOPED_TRACE(std::string(c.name) + (pWnd != nullptr ? " (window)" : " (screen)"));
            // The helpers change the bitmap in place, so each run needs a fresh one.
            CBitmap bitmap;
            MakeBitmap(bitmap, 3, source);
            c.run(pWnd, &bitmap);
            EXPECT_EQ(PixelsOf(bitmap), c.expected);
        }
    }
    // Nothing to do without a bitmap.
    CBitmap empty;
    ReplaceBitmapColor(wnd_, &empty, A, B);
    ReplaceBitmapColor(wnd_, nullptr, A, B);
}

TEST_F(DrawingHelpersTest, ColourMatrixPaintsSquaresRowByRow)
{
    CBitmap bitmap;
    // One column and one row larger than the 6 x 4 pixels painted below, to show whether the
    // painting stops at the edge of the matrix.
    MakeBitmap(bitmap, 7, std::vector<COLORREF>(7 * 5, N));
    const COLORREF colours[] = {A, B, C, RGB(9, 9, 9), RGB(200, 0, 0), RGB(0, 0, 200)};
    // Three columns and two rows of squares 2 pixels wide. Pixel (x, y) takes colour (y / 2) * 3 +
    // x / 2, so (5, 3) takes index 5, the last one.
    PaintColorMatrix(wnd_, &bitmap, colours, 3, 2, 2);
    const std::vector<COLORREF> pixels = PixelsOf(bitmap);
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 7 + x)]; };
    EXPECT_EQ(at(0, 0), A);
    EXPECT_EQ(at(1, 1), A);
    EXPECT_EQ(at(2, 0), B);
    EXPECT_EQ(at(5, 1), C);
    EXPECT_EQ(at(0, 2), RGB(9, 9, 9));
    EXPECT_EQ(at(3, 3), RGB(200, 0, 0));
    EXPECT_EQ(at(5, 3), RGB(0, 0, 200));
    // Beyond the 6 x 4 pixels of the matrix the bitmap stays.
    EXPECT_EQ(at(6, 0), N);
    EXPECT_EQ(at(0, 4), N);
}

TEST(DrawingHelpers, HighQualityRendering)
{
    Gdiplus::Bitmap bitmap(4, 4);
    Gdiplus::Graphics graphics(&bitmap);
    EXPECT_EQ(SetHighQualityRendering(&graphics), Gdiplus::Ok);
    EXPECT_EQ(graphics.GetInterpolationMode(), Gdiplus::InterpolationModeLowQuality);
    EXPECT_EQ(graphics.GetSmoothingMode(), Gdiplus::SmoothingModeAntiAlias);
    EXPECT_EQ(graphics.GetTextRenderingHint(), Gdiplus::TextRenderingHintAntiAlias);
    EXPECT_EQ(graphics.GetPixelOffsetMode(), Gdiplus::PixelOffsetModeHalf);

    // On an image that failed every call fails, and the graphics keep the failure.
    Gdiplus::Bitmap missing("/nonexistent/missing.png");
    Gdiplus::Graphics broken(&missing);
    const Gdiplus::Status status = SetHighQualityRendering(&broken);
    EXPECT_NE(status, Gdiplus::Ok);
    EXPECT_EQ(broken.GetLastStatus(), status);
}

TEST(DrawingHelpers, ScreenResolutionAndSmallScreens)
{
    const ScreenDescription saved = GetScreenDescription();
    struct Case {
        int width;
        int height;
        BOOL small;
    };
    // The limit lies between heights 699 and 700. Width 1024 appears on both sides of it, so that
    // width does not settle the answer.
    for (const Case c : {Case{1024, 768, FALSE}, Case{1280, 700, FALSE}, Case{1024, 699, TRUE}, Case{800, 600, TRUE}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        SetScreenDescription(ScreenDescription{c.width, c.height, 96});
        // No screen has a size of -1, so an output the call failed to set would show up.
        int width = -1;
        int height = -1;
        ASSERT_TRUE(GetScreenResolution(width, height));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(IsSmallScreen(), c.small);
    }
    SetScreenDescription(saved);
}

// --- The logo ---------------------------------------------------------------

class LogoBitmapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedWorkingDirectory_ = WorkingDirectory;
        // mkdtemp replaces the X characters in place, so it needs a writable string, and that
        // string holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "logo-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        ASSERT_TRUE(SetWorkingDirectory(root_.c_str()));
    }
    void TearDown() override
    {
        WorkingDirectory = savedWorkingDirectory_;
        // The logo is global and would otherwise stay loaded for the tests that follow.
        LogoBitmap.reset();
        fs::remove_all(root_);
    }

    // A 3 x 2 PNG in one colour.
    void WriteLogo(double r, double g, double b) const
    {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, r, g, b);
        cairo_paint(cr);
        cairo_destroy(cr);
        ASSERT_EQ(cairo_surface_write_to_png(s, (root_ / "logo.png").c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(s);
    }

    // Needs a loaded logo, so the tests assert that LogoBitmap is not null first. The value is
    // laid out as 0xAARRGGBB.
    static Gdiplus::ARGB LogoPixel(int x, int y)
    {
        Gdiplus::Color color;
        EXPECT_EQ(LogoBitmap->GetPixel(x, y, &color), Gdiplus::Ok);
        return color.GetValue();
    }

    CString savedWorkingDirectory_;
    fs::path root_;
};

TEST_F(LogoBitmapTest, TheWorkingDirectorysFileComesFirst)
{
    WriteLogo(0, 1, 0);
    LoadLogoBitmap();
    ASSERT_NE(LogoBitmap, nullptr);
    EXPECT_EQ(LogoBitmap->GetWidth(), 3u);
    EXPECT_EQ(LogoBitmap->GetHeight(), 2u);
    EXPECT_EQ(LogoPixel(1, 1), 0xFF00FF00u);
}

TEST_F(LogoBitmapTest, WithoutAReadableFileTheResourceIsLoaded)
{
    WriteLogo(0, 1, 0);
    LoadLogoBitmap();
    ASSERT_NE(LogoBitmap, nullptr);

    // A damaged file counts as none; the previous logo is replaced.
    fs::resize_file(root_ / "logo.png", 20);
    // Twenty bytes cover the 8 byte PNG signature and stop inside the header chunk, right after
    // the width, so the file exists but cannot be decoded.
    LoadLogoBitmap();
    ASSERT_NE(LogoBitmap, nullptr);
    // The resource is 64 x 24 and the file was 3 x 2, so the size alone tells which of them was
    // loaded.
    EXPECT_EQ(LogoBitmap->GetWidth(), 64u);
    EXPECT_EQ(LogoBitmap->GetHeight(), 24u);
    EXPECT_EQ(LogoPixel(0, 0), 0xFF002864u);

    fs::remove(root_ / "logo.png");
    LoadLogoBitmap();
    ASSERT_NE(LogoBitmap, nullptr);
    EXPECT_EQ(LogoBitmap->GetWidth(), 64u);
}

}  // namespace

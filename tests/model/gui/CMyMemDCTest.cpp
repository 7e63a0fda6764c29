/*
 * Checks a device context that gathers drawing in a buffer and copies it to its target in one go.
 * The window tests draw in an inner block and read the window's pixels after it, because the
 * destructor does the copy. A printer target is drawn on directly, which is checked by rendering
 * the printed PDF and probing that image. Many probes sit just inside or just outside an edge, to
 * catch a shift by one pixel.
 */
#include "model/gui/CMyMemDC.h"

#include "platform/afx/CPaintDC.h"
#include "platform/afx/CWnd.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
// White is the default background colour of a new context, so it marks what a buffer that was
// filled, not copied, leaves behind.
constexpr COLORREF kWhite = RGB(255, 255, 255);

class CMyMemDCTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        hwnd_ = CreatePlainParent(RECT{40, 40, 240, 160});
        ASSERT_NE(hwnd_, nullptr);
        // Pumped before drawing, since a paint message still waiting could wipe the two halves.
        Pump();
        wnd_ = CWnd::FromHandle(hwnd_);
        // Blue on the left half, green on the right.
        CClientDC dc(wnd_);
        dc.FillSolidRect(0, 0, 100, 120, kBlue);
        dc.FillSolidRect(100, 0, 100, 120, kGreen);
    }

    HWND hwnd_ = nullptr;
    CWnd* wnd_ = nullptr;
};

TEST_F(CMyMemDCTest, NothingReachesTheWindowBeforeTheOneCopy)
{
    CClientDC dc(wnd_);
    // The area spans the colour edge at x = 100. Right and bottom are exclusive, so (139, 79) is
    // the last pixel copied, and (140, 50) and (100, 80) lie just outside.
    const CRect area(80, 20, 140, 80);
    {
        CMyMemDC mem(&dc, &area, FALSE);
        ASSERT_TRUE(mem.IsOffScreen());
        // The buffer starts with the window's background colour, opaque.
        EXPECT_EQ(mem.GetPixel(85, 25), dc.GetBkColor());
        EXPECT_EQ(mem.GetBkMode(), OPAQUE);
        mem.FillSolidRect(90, 30, 20, 20, kRed);
        EXPECT_EQ(mem.GetPixel(95, 35), kRed);
        // The window still shows what it showed.
        EXPECT_EQ(dc.GetPixel(95, 35), kBlue);
        EXPECT_EQ(dc.GetPixel(85, 25), kBlue);
        EXPECT_EQ(dc.GetPixel(130, 70), kGreen);
    }
    EXPECT_EQ(dc.GetPixel(95, 35), kRed);
    EXPECT_EQ(dc.GetPixel(105, 45), kRed);
    // The whole rectangle was copied, its untouched parts in the background colour.
    EXPECT_EQ(dc.GetPixel(80, 20), kWhite);
    EXPECT_EQ(dc.GetPixel(139, 79), kWhite);
    // Outside it nothing changed.
    EXPECT_EQ(dc.GetPixel(79, 20), kBlue);
    EXPECT_EQ(dc.GetPixel(140, 50), kGreen);
    EXPECT_EQ(dc.GetPixel(100, 80), kGreen);
}

TEST_F(CMyMemDCTest, CopyBackgroundStartsFromTheWindowsPixels)
{
    CClientDC dc(wnd_);
    const CRect area(80, 20, 140, 80);
    {
        // The buffer starts as a copy of the window, so copying the whole rectangle back changes
        // just the red square. TRANSPARENT lets that copied background show through behind text.
        CMyMemDC mem(&dc, &area, TRUE);
        EXPECT_EQ(mem.GetBkMode(), TRANSPARENT);
        EXPECT_EQ(mem.GetPixel(85, 25), kBlue);
        EXPECT_EQ(mem.GetPixel(130, 70), kGreen);
        mem.FillSolidRect(95, 40, 10, 10, kRed);
        EXPECT_EQ(dc.GetPixel(97, 42), kBlue);
    }
    EXPECT_EQ(dc.GetPixel(97, 42), kRed);
    EXPECT_EQ(dc.GetPixel(102, 47), kRed);
    EXPECT_EQ(dc.GetPixel(85, 25), kBlue);
    EXPECT_EQ(dc.GetPixel(130, 70), kGreen);
}

TEST_F(CMyMemDCTest, LogicalCoordinatesFollowTheTargetsOrigin)
{
    // A scrolled view: logical (0, 0) lies at client (30, 10).
    CClientDC dc(wnd_);
    dc.SetViewportOrg(30, 10);
    const CRect area(10, 10, 60, 50);   // client 40..90, 20..60
    {
        CMyMemDC mem(&dc, &area, TRUE);
        EXPECT_EQ(mem.GetPixel(10, 10), kBlue);
        mem.FillSolidRect(20, 20, 5, 5, kRed);
    }
    // Reset so the probes use client coordinates, but after the block, because the copy still
    // needs the shifted origin. The square at logical 20..24 lands on client x 50..54, y 30..34.
    dc.SetViewportOrg(0, 0);
    EXPECT_EQ(dc.GetPixel(50, 30), kRed);
    EXPECT_EQ(dc.GetPixel(54, 34), kRed);
    EXPECT_EQ(dc.GetPixel(49, 29), kBlue);
    EXPECT_EQ(dc.GetPixel(55, 35), kBlue);
}

TEST_F(CMyMemDCTest, AScaledTargetGetsABufferOfItsDeviceSize)
{
    // Two device pixels to a logical unit.
    CClientDC dc(wnd_);
    // The mapping mode comes first, as MM_TEXT ignores the extents. The 30 by 20 logical area then
    // takes 60 by 40 device pixels.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2);
    const CRect area(10, 10, 40, 30);   // client 20..80, 20..60
    {
        CMyMemDC mem(&dc, &area, TRUE);
        mem.FillSolidRect(30, 20, 5, 5, kRed);   // client 60..70, 40..50
    }
    dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(dc.GetPixel(60, 40), kRed);
    EXPECT_EQ(dc.GetPixel(69, 49), kRed);
    EXPECT_EQ(dc.GetPixel(59, 40), kBlue);
    EXPECT_EQ(dc.GetPixel(70, 50), kBlue);
}

TEST_F(CMyMemDCTest, WithoutARectangleTheClipBoxIsPainted)
{
    CClientDC dc(wnd_);
    {
        // The clip box here is the whole client area, 200 by 120 pixels.
        CMyMemDC mem(&dc);
        EXPECT_TRUE(mem.GetDrawingRect() == CRect(0, 0, 200, 120));
    }
    // Filled with the background colour all over.
    EXPECT_EQ(dc.GetPixel(0, 0), kWhite);
    EXPECT_EQ(dc.GetPixel(199, 119), kWhite);
}

TEST_F(CMyMemDCTest, ConstructedWithoutATargetItWaitsForInit)
{
    CClientDC dc(wnd_);
    {
        // With no target there is nothing to copy, so destroying the object must leave the window
        // as it was.
        CMyMemDC idle;
        EXPECT_FALSE(idle.IsValid());
        EXPECT_EQ(idle.GetSafeHdc(), nullptr);
    }
    EXPECT_EQ(dc.GetPixel(50, 50), kBlue);

    const CRect area(0, 0, 20, 20);
    {
        CMyMemDC mem;
        mem.Init(&dc, &area, TRUE);
        ASSERT_TRUE(mem.IsValid());
        mem.FillSolidRect(5, 5, 5, 5, kRed);
        EXPECT_EQ(dc.GetPixel(6, 6), kBlue);
    }
    EXPECT_EQ(dc.GetPixel(6, 6), kRed);
}

// --- Printing ----------------------------------------------------------------

class CMyMemDCPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "memdc-print-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer;
        // root_ is set only once the directory exists.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    // Rows are stride bytes apart, so the row is found in bytes before the cast to 32-bit pixels,
    // whose low 24 bits hold the colour. An unreadable file counts as not dark; x and y must lie
    // within the image.
    bool Dark(const fs::path& png, int x, int y) const
    {
        cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
        bool dark = false;
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
            const auto px = reinterpret_cast<const std::uint32_t*>(row)[x];
            dark = ((px >> 16) & 0xFF) < 128 && ((px >> 8) & 0xFF) < 128 && (px & 0xFF) < 128;
        }
        cairo_surface_destroy(s);
        return dark;
    }

    fs::path root_;
};

TEST_F(CMyMemDCPrinterTest, DrawsStraightOnThePrinterAndLeavesItWorking)
{
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm is not installed";
    DEVMODE dm{};
    dm.dmSize = sizeof(dm);
    dm.dmFields = DM_PAPERSIZE | DM_ORIENTATION | DM_PRINTQUALITY;
    dm.dmPaperSize = DMPAPER_A4;
    dm.dmOrientation = DMORIENT_PORTRAIT;
    dm.dmPrintQuality = 300;
    CDC printer;
    ASSERT_TRUE(printer.CreateDC("WINSPOOL", "Office Printer", nullptr, &dm));
    const fs::path pdf = root_ / "page.pdf";
    DOCINFO info{};
    info.cbSize = sizeof(info);
    info.lpszDocName = "Page";
    info.lpszOutput = pdf.c_str();
    ASSERT_GT(printer.StartDoc(&info), 0);
    ASSERT_GT(printer.StartPage(), 0);
    const HDC hPrinter = printer.GetSafeHdc();
    {
        const CRect area(300, 300, 900, 900);
        // The object borrows the printer's own handle, so its destructor must let go of it without
        // deleting it; the drawing after the block depends on that.
        CMyMemDC mem(&printer, &area, FALSE);
        EXPECT_FALSE(mem.IsOffScreen());
        EXPECT_TRUE(mem.IsPrinting());
        EXPECT_EQ(mem.GetSafeHdc(), hPrinter);
        mem.SelectStockObject(BLACK_BRUSH);
        mem.Rectangle(300, 300, 900, 900);
    }
    // The printer's context is still the same and still draws.
    ASSERT_EQ(printer.GetSafeHdc(), hPrinter);
    EXPECT_EQ(printer.GetDeviceCaps(LOGPIXELSX), 300);
    printer.SelectStockObject(BLACK_BRUSH);
    printer.Rectangle(1200, 1800, 1800, 2400);
    ASSERT_GT(printer.EndPage(), 0);
    ASSERT_GT(printer.EndDoc(), 0);

    // 30 dpi is a tenth of the printer's 300, so device coordinates divide by ten: (60, 60) is
    // device (600, 600), the centre of the first rectangle, and (150, 210) is the centre of the
    // second.
    const std::string command =
        "pdftoppm -r 30 -png '" + pdf.string() + "' '" + (root_ / "page").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const fs::path png = root_ / "page-1.png";
    ASSERT_TRUE(fs::exists(png));
    // 1..3 inches and 4..6 by 6..8 inches at 30 dpi.
    EXPECT_TRUE(Dark(png, 60, 60));
    EXPECT_TRUE(Dark(png, 150, 210));
    // Points beside the rectangles, so a page that is black all over fails; (150, 60) is right of
    // the first and above the second.
    EXPECT_FALSE(Dark(png, 20, 20));
    EXPECT_FALSE(Dark(png, 150, 60));
}

}  // namespace

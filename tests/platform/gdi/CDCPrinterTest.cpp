/*
 * Prints through CDC printer contexts into PDF files, then checks those files, their pixels and
 * the figures the contexts report. The fixture gives a test its own folder; a job writes its PDF
 * there, and Render or RenderArea turns it into pictures with the external tool pdftoppm. Png
 * reads single pixels, so expected positions are printer pixels scaled to the rendering
 * resolution. A job runs through StartDoc, StartPage, EndPage and EndDoc, and its target file is
 * expected only after EndDoc. Other tests cover refused and abandoned jobs, sizes derived from a
 * DEVMODE, and text measurement.
 */
#include "platform/base/FaultInjection.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// dmFields names the members that carry a value, so a new member set here needs its DM_ flag as
// well. Members not set stay zero from the initializer.
DEVMODE MakeDevMode(short paper, short orientation, short dpi)
{
    DEVMODE dm{};
    dm.dmSize = sizeof(dm);
    dm.dmFields = DM_PAPERSIZE | DM_ORIENTATION | DM_PRINTQUALITY;
    dm.dmPaperSize = paper;
    dm.dmOrientation = orientation;
    dm.dmPrintQuality = dpi;
    return dm;
}

// directory_iterator promises no order. That does not matter while callers compare with an empty
// or a one-name list; a test expecting several names has to sort them first.
std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// A file that cannot be opened reads as an empty string, so a comparison with the expected content
// also notices a missing file.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A rendered page: dark pixels and size.
class Png {
public:
    // When the file cannot be read, Cairo returns a surface in an error state rather than null.
    // The destructor works in both cases, but the pixel readers need Ok to hold first.
    explicit Png(const fs::path& path) : m_surface(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Png() { cairo_surface_destroy(m_surface); }
    // The destructor drops the one reference to the surface, so a copy would drop it a second
    // time.
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    bool Ok() const { return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(m_surface); }
    int Height() const { return cairo_image_surface_get_height(m_surface); }
    // The grey level of a pixel, 0 black to 255 white.
    int Grey(int x, int y) const
    {
        // Rows lie one stride apart, which may exceed 4 * width. The coordinates are not checked;
        // callers must stay inside Width and Height.
        const unsigned char* row =
            cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
        std::uint32_t px;
        // A pixel is one native-endian 32-bit word with red in bits 16 to 23, green in 8 to 15 and
        // blue in 0 to 7. The grey level is the plain mean: pure red gives 255 / 3 = 85.
        std::memcpy(&px, row + 4 * x, 4);
        return static_cast<int>((((px >> 16) & 0xff) + ((px >> 8) & 0xff) + (px & 0xff)) / 3);
    }
    bool Dark(int x, int y) const
    {
        const unsigned char* row =
            cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
        std::uint32_t px;
        std::memcpy(&px, row + 4 * x, 4);
        // The three channels must each be below 128. This is stricter than a low Grey: pure red
        // has grey level 85 but is not dark.
        return ((px >> 16) & 0xff) < 128 && ((px >> 8) & 0xff) < 128 && (px & 0xff) < 128;
    }

private:
    cairo_surface_t* m_surface;
};

// Gives a test an empty folder under the system's temporary one and removes it afterwards, so what
// Entries finds there was written by that test alone.
class CDCPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "gdi-print-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, hence the writable string. m_root takes
        // the name only once the folder exists.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override
    {
        // TearDown also runs when an ASSERT has ended the test body early, so faults are reset and
        // the folder is removed in that case too.
        AfxFaultReset();
        fs::remove_all(m_root);
    }

    // The exit status of the shell tells whether the tool is on the path. Only tests that look at
    // rendered pixels ask; the others run without it.
    static bool HavePdftoppm() { return std::system("command -v pdftoppm >/dev/null 2>&1") == 0; }

    // Renders every page at 30 dpi; the page images in order.
    std::vector<fs::path> Render(const fs::path& pdf)
    {
        // pdftoppm appends the page number and pads it with zeros once there are ten pages or
        // more, so the loop below finds page-1.png onwards only for documents of up to nine pages.
        // The images land in m_root: check Entries before rendering.
        const fs::path prefix = m_root / "page";
        const std::string command =
            "pdftoppm -r 30 -png '" + pdf.string() + "' '" + prefix.string() + "' 2>/dev/null";
        // EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::vector<fs::path> pages;
        for (int i = 1; fs::exists(m_root / ("page-" + std::to_string(i) + ".png")); ++i)
            pages.push_back(m_root / ("page-" + std::to_string(i) + ".png"));
        return pages;
    }

    // A print job named name writing to pdf; StartDoc's answer.
    static int StartJob(CDC& dc, const char* name, const fs::path& pdf)
    {
        // The strings are borrowed from the caller and stay valid for the StartDoc call. A
        // positive answer means the job has begun.
        DOCINFO info{};
        info.cbSize = sizeof(info);
        info.lpszDocName = name;
        info.lpszOutput = pdf.c_str();
        return dc.StartDoc(&info);
    }

    // Renders one page's area at the given resolution; the picture's path.
    fs::path RenderArea(const fs::path& pdf, int page, int dpi, const RECT& area, const std::string& name)
    {
        // The -x, -y, -W and -H options count pixels at the chosen resolution, so at the printer's
        // own dpi the area is given directly in printer pixels. With -singlefile the picture is
        // named name.png, without a page number.
        const fs::path prefix = m_root / name;
        const std::string command = "pdftoppm -singlefile -png -f " + std::to_string(page) + " -l " +
                                    std::to_string(page) + " -r " + std::to_string(dpi) + " -x " +
                                    std::to_string(area.left) + " -y " + std::to_string(area.top) + " -W " +
                                    std::to_string(area.right - area.left) + " -H " +
                                    std::to_string(area.bottom - area.top) + " '" + pdf.string() + "' '" +
                                    prefix.string() + "' 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return m_root / (name + ".png");
    }

    // A black-filled rectangle and a line of text, in printer pixels.
    static void DrawPage(CDC& dc, const RECT& box, const char* text)
    {
        dc.SelectStockObject(BLACK_BRUSH);
        dc.Rectangle(&box);
        dc.TextOut(box.left, box.bottom + 20, text);
    }

    // Root of everything a test writes; the PDFs and the rendered pictures share it.
    fs::path m_root;
};

TEST_F(CDCPrinterTest, TwoPagesRenderWithTheirOwnDrawing)
{
    if (!HavePdftoppm())
        GTEST_SKIP() << "pdftoppm is not installed";
    // At 300 dpi rendered at 30 dpi, ten printer pixels become one. The first box, 300 to 900,
    // lands on 30 to 90 with its centre at (60, 60); the second lands on 120 to 180 across and 180
    // to 240 down, centre (150, 210).
    const DEVMODE dm = MakeDevMode(DMPAPER_A4, DMORIENT_PORTRAIT, 300);
    CDC dc;
    ASSERT_TRUE(dc.CreateDC("WINSPOOL", "Office Printer", nullptr, &dm));
    EXPECT_TRUE(dc.IsPrinting());

    const fs::path pdf = m_root / "report.pdf";
    ASSERT_GT(StartJob(dc, "Report", pdf), 0);
    // Page 1: 1..3 inch square; page 2: 4..6 inch across, 6..8 inch down.
    ASSERT_GT(dc.StartPage(), 0);
    DrawPage(dc, RECT{300, 300, 900, 900}, "First page");
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.StartPage(), 0);
    DrawPage(dc, RECT{1200, 1800, 1800, 2400}, "Second page");
    ASSERT_GT(dc.EndPage(), 0);
    EXPECT_FALSE(fs::exists(pdf)) << "the document appears only at EndDoc";
    ASSERT_GT(dc.EndDoc(), 0);
    // Comparing the whole folder also shows that no working file is left behind. It has to happen
    // before Render adds its pictures.
    EXPECT_EQ(Entries(m_root), std::vector<std::string>{"report.pdf"});

    const std::vector<fs::path> pages = Render(pdf);
    ASSERT_EQ(pages.size(), 2u);
    Png first(pages[0]);
    Png second(pages[1]);
    ASSERT_TRUE(first.Ok());
    ASSERT_TRUE(second.Ok());
    // A4 at 30 dpi.
    EXPECT_NEAR(first.Width(), 248, 1);
    EXPECT_NEAR(first.Height(), 351, 1);
    EXPECT_TRUE(first.Dark(60, 60));
    EXPECT_FALSE(first.Dark(150, 210));
    EXPECT_FALSE(first.Dark(20, 20));
    EXPECT_TRUE(second.Dark(150, 210));
    EXPECT_FALSE(second.Dark(60, 60));
}

// Printer pixels at 600 dpi are finer than the page's points: a box
// whose edges fall between two points clips at its own pixels, and text
// that fits its box prints exactly as it does unclipped.
TEST_F(CDCPrinterTest, TextClipsAtThePrinterPixelsOfItsBox)
{
    if (!HavePdftoppm())
        GTEST_SKIP() << "pdftoppm is not installed";
    CDC dc;
    ASSERT_TRUE(dc.CreateDC("WINSPOOL", "Office Printer", nullptr, nullptr));
    ASSERT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    CFont font;
    // A negative height is the character height without internal leading: 80 pixels at 600 dpi are
    // 9.6 points, which fits the boxes of 100 pixels, or 12 points.
    ASSERT_TRUE(font.CreateFont(-80, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    const fs::path pdf = m_root / "clips.pdf";
    ASSERT_GT(StartJob(dc, "Clips", pdf), 0);

    // Right edges at 336.36, 336.48, 120.12 and 120 points; the last
    // row's text runs out of its box. Page 1 clips, page 2 does not.
    struct Row {
        // A point is 600 / 72 = 8.33 pixels, so the edge at 2803 lies at 2803 * 72 / 600 = 336.36
        // points. A clip rounded to whole points would cut or spare several pixels there.
        RECT box;
        const char* text;
        UINT format;
    };
    const Row rows[] = {
        {{2000, 200, 2803, 300}, "Max", DT_RIGHT},
        {{2000, 300, 2804, 400}, "5499", DT_RIGHT},
        {{600, 400, 1001, 500}, "Wx", DT_RIGHT},
        {{600, 500, 1000, 600}, "Ax", DT_CENTER},
        {{600, 600, 803, 700}, "A text far too long", 0},
    };
    for (UINT extra : {0u, static_cast<UINT>(DT_NOCLIP)}) {
        ASSERT_GT(dc.StartPage(), 0);
        // The font is declared after dc and so destroyed before it; it is selected out again on
        // both pages.
        CFont* old = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        for (const Row& row : rows) {
            // DrawText takes a writable rectangle, so it gets a copy and both pages start from the
            // same boxes.
            RECT box = row.box;
            dc.DrawText(row.text, -1, &box, row.format | extra);
        }
        dc.SelectObject(old);
        ASSERT_GT(dc.EndPage(), 0);
    }
    ASSERT_GT(dc.EndDoc(), 0);

    // The area holds the boxes with a margin. A printer pixel (x, y) is found in the pictures at
    // (x - 500, y - 150).
    const RECT area{500, 150, 2900, 750};
    Png clipped(RenderArea(pdf, 1, 600, area, "clipped"));
    Png unclipped(RenderArea(pdf, 2, 600, area, "unclipped"));
    ASSERT_TRUE(clipped.Ok());
    ASSERT_TRUE(unclipped.Ok());
    ASSERT_EQ(clipped.Width(), area.right - area.left);
    ASSERT_EQ(clipped.Height(), area.bottom - area.top);
    // Counts anything not pure white, so faint antialiased edge pixels are ink too. The rectangle
    // must lie within area, since Grey does not check.
    auto inkOf = [&](const Png& png, const RECT& r) {
        int n = 0;
        for (int y = r.top - area.top; y < r.bottom - area.top; ++y)
            for (int x = r.left - area.left; x < r.right - area.left; ++x)
                n += png.Grey(x, y) < 255 ? 1 : 0;
        return n;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Inside the box the clipped text is the unclipped one, pixel by pixel.
        int differing = 0;
        for (int y = row.box.top - area.top; y < row.box.bottom - area.top; ++y)
            for (int x = row.box.left - area.left; x < row.box.right - area.left; ++x)
                differing += clipped.Grey(x, y) != unclipped.Grey(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
        // Two blank pictures would also be equal; this makes sure there is text to compare.
        EXPECT_GT(inkOf(clipped, row.box), 0);
        // Right of the box nothing is printed when clipped.
        const RECT beyond{row.box.right, row.box.top, area.right, row.box.bottom};
        EXPECT_EQ(inkOf(clipped, beyond), 0);
    }
    // Counterpart of the clip check: without clipping, the long text does run past column 803.
    // Otherwise the blank strip on page 1 would prove nothing.
    const RECT& last = rows[std::size(rows) - 1].box;
    EXPECT_GT(inkOf(unclipped, RECT{last.right, last.top, area.right, last.bottom}), 0);
}

TEST_F(CDCPrinterTest, ResetDCTurnsTheFollowingPages)
{
    if (!HavePdftoppm())
        GTEST_SKIP() << "pdftoppm is not installed";
    const DEVMODE portrait = MakeDevMode(DMPAPER_A4, DMORIENT_PORTRAIT, 300);
    const DEVMODE landscape = MakeDevMode(DMPAPER_A4, DMORIENT_LANDSCAPE, 300);
    const fs::path pdf = m_root / "turned.pdf";
    CDC dc;
    // The output path is given to CreateDC here, so StartDoc needs only the document's name.
    ASSERT_TRUE(dc.CreateDC("WINSPOOL", "Office Printer", pdf.c_str(), &portrait));
    ASSERT_GT(dc.StartDoc("Turned"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    // Inside a page the change waits for the next one.
    ASSERT_TRUE(dc.ResetDC(&landscape));
    // The open page keeps its portrait figures after ResetDC; the landscape ones show only after
    // the next StartPage.
    EXPECT_LT(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.StartPage(), 0);
    EXPECT_GT(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    // The bottom-right corner of the landscape page.
    dc.FillSolidRect(3508 - 300, 2480 - 300, 300, 300, RGB(0, 0, 0));
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);

    const std::vector<fs::path> pages = Render(pdf);
    ASSERT_EQ(pages.size(), 2u);
    Png first(pages[0]);
    Png second(pages[1]);
    EXPECT_LT(first.Width(), first.Height());
    // A picture that failed to load has width and height 0, so this assertion also stops the test
    // before Dark reads pixels. The black square starts at (3208, 2180), about (321, 218) at 30
    // dpi, and the probe ten pixels from the corner falls inside it.
    ASSERT_GT(second.Width(), second.Height());
    EXPECT_TRUE(second.Dark(second.Width() - 10, second.Height() - 10));
}

// Pixel counts are the paper size at the resolution, rounded to nearest: A4 is 210 mm wide, 210 /
// 25.4 * 300 = 2480.3, so 2480; its 297 mm give 3507.9, so 3508. Landscape swaps the two.
struct PageCase {
    short paper;
    short orientation;
    short dpi;
    int horzRes;
    int vertRes;
    int horzSize;   // mm
    int vertSize;
};

TEST_F(CDCPrinterTest, DeviceCapsFollowTheDevMode)
{
    const PageCase cases[] = {
        {DMPAPER_A4, DMORIENT_PORTRAIT, 300, 2480, 3508, 210, 297},
        {DMPAPER_A4, DMORIENT_LANDSCAPE, 300, 3508, 2480, 297, 210},
        {DMPAPER_LETTER, DMORIENT_PORTRAIT, 600, 5100, 6600, 216, 279},
        {DMPAPER_A5, DMORIENT_LANDSCAPE, 200, 1654, 1165, 210, 148},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "paper " << c.paper << " orientation " << c.orientation);
        const DEVMODE dm = MakeDevMode(c.paper, c.orientation, c.dpi);
        CDC dc;
        ASSERT_TRUE(dc.CreateIC("WINSPOOL", "Office Printer", nullptr, &dm));
        EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), c.dpi);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), c.dpi);
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), c.horzRes);
        EXPECT_EQ(dc.GetDeviceCaps(VERTRES), c.vertRes);
        EXPECT_NEAR(dc.GetDeviceCaps(HORZSIZE), c.horzSize, 1);
        EXPECT_NEAR(dc.GetDeviceCaps(VERTSIZE), c.vertSize, 1);
        // The physical page equals the printable one and the offset is 0: these contexts have no
        // unprintable margin.
        EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), c.horzRes);
        EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), c.vertRes);
        EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 0);
    }
}

TEST_F(CDCPrinterTest, DevModeSizesAndDefaults)
{
    // No DEVMODE: A4 portrait at 600 dpi.
    CDC plain;
    ASSERT_TRUE(plain.CreateIC("WINSPOOL", "Office Printer", nullptr, nullptr));
    EXPECT_EQ(plain.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(plain.GetDeviceCaps(HORZRES), 4961);
    EXPECT_EQ(plain.GetDeviceCaps(VERTRES), 7016);

    // A paper size of its own in tenths of a millimetre; a draft quality
    // (negative) names no resolution; a separate y resolution.
    DEVMODE dm{};
    dm.dmSize = sizeof(dm);
    // Neither DM_PAPERSIZE nor DM_ORIENTATION is set, so the size comes from width and length: 100
    // mm at 600 dpi is 2362.2 pixels and 150 mm at 300 dpi is 1771.7, rounded to 2362 and 1772.
    // The draft quality leaves x at the default 600.
    dm.dmFields = DM_PAPERWIDTH | DM_PAPERLENGTH | DM_PRINTQUALITY | DM_YRESOLUTION;
    dm.dmPaperWidth = 1000;
    dm.dmPaperLength = 1500;
    dm.dmPrintQuality = -1;
    dm.dmYResolution = 300;
    CDC custom;
    ASSERT_TRUE(custom.CreateIC("WINSPOOL", "Label Printer", nullptr, &dm));
    EXPECT_EQ(custom.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(custom.GetDeviceCaps(LOGPIXELSY), 300);
    EXPECT_EQ(custom.GetDeviceCaps(HORZRES), 2362);
    EXPECT_EQ(custom.GetDeviceCaps(VERTRES), 1772);
}

TEST_F(CDCPrinterTest, DisplayIsAScreenContext)
{
    // The screen description outlives the context, so the test puts the saved one back for the
    // tests that follow.
    const ScreenDescription saved = GetScreenDescription();
    SetScreenDescription({1280, 800, 96});
    CDC dc;
    ASSERT_TRUE(dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    EXPECT_FALSE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 1280);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 800);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(dc.StartDoc("Nothing"), SP_ERROR);
    SetScreenDescription(saved);
}

TEST_F(CDCPrinterTest, CallsOutOfOrderFailAndWriteNothing)
{
    const fs::path pdf = m_root / "out.pdf";
    // No output file anywhere.
    CDC noOutput;
    ASSERT_TRUE(noOutput.CreateDC("WINSPOOL", "Office Printer", nullptr, nullptr));
    // With no path from CreateDC or a DOCINFO the job cannot start, and the calls below fail
    // because no document is open.
    EXPECT_EQ(noOutput.StartDoc("Report"), SP_ERROR);
    EXPECT_EQ(noOutput.StartPage(), SP_ERROR);
    EXPECT_EQ(noOutput.EndPage(), SP_ERROR);
    EXPECT_EQ(noOutput.EndDoc(), SP_ERROR);
    EXPECT_EQ(noOutput.AbortDoc(), SP_ERROR);

    // An information context never prints.
    CDC ic;
    ASSERT_TRUE(ic.CreateIC("WINSPOOL", "Office Printer", pdf.c_str(), nullptr));
    EXPECT_EQ(ic.StartDoc("Report"), SP_ERROR);

    // A second StartDoc or StartPage while one is open.
    CDC dc;
    ASSERT_TRUE(dc.CreateDC("WINSPOOL", "Office Printer", pdf.c_str(), nullptr));
    ASSERT_GT(dc.StartDoc("Report"), 0);
    // The refused second StartDoc must leave the first job open: the StartPage after it still
    // succeeds.
    EXPECT_EQ(dc.StartDoc("Again"), SP_ERROR);
    ASSERT_GT(dc.StartPage(), 0);
    EXPECT_EQ(dc.StartPage(), SP_ERROR);
    ASSERT_GT(dc.AbortDoc(), 0);

    EXPECT_TRUE(Entries(m_root).empty());
}

TEST_F(CDCPrinterTest, AbandonedJobsLeaveTheTargetAsItWas)
{
    const fs::path pdf = m_root / "kept.pdf";
    // The temporary stream is closed at the end of this statement, so the old content is on disk
    // before a job begins.
    std::ofstream(pdf) << "old";
    {
        CDC aborted;
        ASSERT_TRUE(aborted.CreateDC("WINSPOOL", "Office Printer", pdf.c_str(), nullptr));
        ASSERT_GT(aborted.StartDoc("Report"), 0);
        ASSERT_GT(aborted.StartPage(), 0);
        aborted.FillSolidRect(0, 0, 100, 100, RGB(0, 0, 0));
        ASSERT_GT(aborted.AbortDoc(), 0);
        // The context prints again after an abort.
        EXPECT_GT(aborted.StartDoc("Report"), 0);
        ASSERT_GT(aborted.AbortDoc(), 0);
    }
    {
        CDC dropped;
        ASSERT_TRUE(dropped.CreateDC("WINSPOOL", "Office Printer", pdf.c_str(), nullptr));
        ASSERT_GT(dropped.StartDoc("Report"), 0);
        ASSERT_GT(dropped.StartPage(), 0);
        // Destroyed without EndDoc.
    }
    {
        // A write that fails makes EndDoc fail.
        CDC failing;
        ASSERT_TRUE(failing.CreateDC("WINSPOOL", "Office Printer", pdf.c_str(), nullptr));
        // Armed before StartDoc, so a write at any stage of the job can meet it. EndPage's answer
        // is left open; what counts is that EndDoc reports the failure.
        CFaultScope fault(AfxFaultPoint::Write, 1, ENOSPC);
        ASSERT_GT(failing.StartDoc("Report"), 0);
        ASSERT_GT(failing.StartPage(), 0);
        failing.FillSolidRect(0, 0, 100, 100, RGB(0, 0, 0));
        failing.EndPage();
        EXPECT_EQ(failing.EndDoc(), SP_ERROR);
    }
    // After an abort, a dropped context and a failed write, the folder holds the old file with its
    // old content and no partial output.
    EXPECT_EQ(Entries(m_root), std::vector<std::string>{"kept.pdf"});
    EXPECT_EQ(ReadAll(pdf), "old");
}

TEST_F(CDCPrinterTest, TextMeasuresAsOnAMemoryContext)
{
    const fs::path pdf = m_root / "text.pdf";
    // Both contexts have to run at 96 dpi for a font of height -16 to have the same pixel size on
    // each; the assertion on the memory context confirms its half.
    const DEVMODE dm = MakeDevMode(DMPAPER_A4, DMORIENT_PORTRAIT, 96);
    CDC printer;
    ASSERT_TRUE(printer.CreateDC("WINSPOOL", "Office Printer", pdf.c_str(), &dm));
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    ASSERT_EQ(memory.GetDeviceCaps(LOGPIXELSX), 96);

    LOGFONT lf{};
    lf.lfHeight = -16;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Arial");
    CFont printerFont;
    CFont memoryFont;
    ASSERT_TRUE(printerFont.CreateFontIndirect(&lf));
    ASSERT_TRUE(memoryFont.CreateFontIndirect(&lf));
    printer.SelectObject(&printerFont);
    memory.SelectObject(&memoryFont);

    const char* text = "Lap 12: 1'23.456 -- Wimbledon";
    const CSize onMemory = memory.GetTextExtent(text, -1);
    // Rules out two empty measurements that would compare equal.
    EXPECT_GT(onMemory.cx, 100);
    // Before the document (as an information context) and on a page.
    EXPECT_EQ(printer.GetTextExtent(text, -1), onMemory);
    ASSERT_GT(printer.StartDoc("Text"), 0);
    ASSERT_GT(printer.StartPage(), 0);
    EXPECT_EQ(printer.GetTextExtent(text, -1), onMemory);
    printer.AbortDoc();
}

}  // namespace

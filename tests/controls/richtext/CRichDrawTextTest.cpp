// Rich text drawing: the defaults from the system's message font, runs with
// size 0 and colour 1, paragraphs with their own alignment and tab stops,
// and the dashboard's seven-line sample in a window on the headless display
// and on a page of the "PDF file" printer, measured by the ink.
// MORVEX_KEEP_SCREENSHOTS keeps the pictures for a look.

#include "controls/richtext/CRichDrawText.h"

#include "platform/afx/CPaintDC.h"
#include "platform/afx/CPreviewDC.h"
#include "platform/afx/CPrintDialog.h"
#include "platform/afx/CWnd.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/SystemMetrics.h"
#include "tests/support/HeadlessControlsTest.h"
#include "tests/support/InkCanvas.h"
#include "tests/support/PngPixels.h"
#include "tests/support/TextInk.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::TextInk;

namespace {

constexpr const char* kSampleLine = "The quick\tbrown\tfox jumped over the lazy dog.\n";

LOGFONTA Font(const char* face, LONG height, LONG weight = FW_NORMAL)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// The sample the dashboards' rich text control shows in design preview.
void AppendSample(CRichDrawText& text)
{
    text.ClearTabs();
    for (float at : {50.0f, 150.0f, 250.0f})
        text.AddTab(at, 0, 0);
    text.Clear();
    for (int i = 0; i < 7; ++i)
        text.AppendText(kSampleLine, 0, RDT_DEFAULT_COLOR, 0, 0);
}

using Image = testsupport::InkCanvas;

// The column starts of each line, in points from the left of area: a word
// that follows a tab starts after a gap wider than any space.
std::vector<std::vector<double>> Columns(const TextInk& ink, const RECT& area, double pxPerPoint)
{
    std::vector<std::vector<double>> rows;
    for (const auto& [top, bottom] : ink.Lines(area)) {
        std::vector<double> row;
        for (int x : ink.Starts(RECT{area.left, top, area.right, bottom}, static_cast<int>(6 * pxPerPoint)))
            row.push_back((x - area.left) / pxPerPoint);
        rows.push_back(row);
    }
    return rows;
}

// Seven lines, each with "The quick" at the left and "brown" and "fox..."
// on the first two stops (the short line never reaches the third).
void ExpectSampleColumns(const std::vector<std::vector<double>>& rows, double tolerancePoints)
{
    ASSERT_EQ(rows.size(), 7u);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), 3u) << "line " << r;
        EXPECT_NEAR(rows[r][0], 0, tolerancePoints) << "line " << r;
        EXPECT_NEAR(rows[r][1], 50, tolerancePoints) << "line " << r;
        EXPECT_NEAR(rows[r][2], 150, tolerancePoints) << "line " << r;
    }
}

class CRichDrawTextTest : public testsupport::HeadlessControlsTest {};

TEST_F(CRichDrawTextTest, StartsWithTheMessageFontInTheButtonTextColour)
{
    NONCLIENTMETRICS ncm{};
    ncm.cbSize = sizeof(ncm);
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
    ASSERT_EQ(ncm.lfMessageFont.lfHeight, -11);

    CRichDrawText text;
    // -11 pixels at 96 dpi are 8.25 points, whole points as MulDiv rounds.
    EXPECT_FLOAT_EQ(text.GetDefaultSize(), 8.0f);
    EXPECT_EQ(text.GetDefaultColor(), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(text.GetTextLength(), 0);
    text.AppendText("x", 0, RDT_DEFAULT_COLOR, 0, 0);
    const gdi::RichCharFormat* f = text.GetLayout().CharFormatAt(0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->face, ncm.lfMessageFont.lfFaceName);
    EXPECT_EQ(f->points, 8.0);
    EXPECT_EQ(f->color, GetSysColor(COLOR_BTNTEXT));
}

TEST_F(CRichDrawTextTest, SizeZeroAndColourOneTakeTheLastFontsDefaults)
{
    CRichDrawText text;
    // The colour's high byte is no part of it; -24 pixels are 18 points.
    text.SetFont(Font("Arial", -24, FW_BOLD), RGB(0, 0, 200) | 0x02000000);
    EXPECT_FLOAT_EQ(text.GetDefaultSize(), 18.0f);
    EXPECT_EQ(text.GetDefaultColor(), RGB(0, 0, 200));

    struct Case {
        COLORREF color;
        float size;
        int flags;
        COLORREF expectedColor;
        double expectedPoints;
    };
    const Case cases[] = {
        {RDT_DEFAULT_COLOR, 0, 0, RGB(0, 0, 200), 18},
        {RGB(2, 0, 0), 12, RDT_BOLD | RDT_UNDERLINE, RGB(2, 0, 0), 12},   // 2 is a colour, only 1 is not
        {RGB(0, 150, 0), 0, RDT_ITALIC | RDT_STRIKEOUT, RGB(0, 150, 0), 18},
    };
    for (const Case& c : cases) {
        const int at = text.GetTextLength();
        text.AppendText("H", 0, c.color, c.size, c.flags);
        const gdi::RichCharFormat* f = text.GetLayout().CharFormatAt(at);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->face, "Arial");
        EXPECT_EQ(f->color, c.expectedColor) << at;
        EXPECT_EQ(f->points, c.expectedPoints) << at;
        // The run's own bits, not the font's bold.
        EXPECT_EQ(f->bold, (c.flags & RDT_BOLD) != 0) << at;
        EXPECT_EQ(f->italic, (c.flags & RDT_ITALIC) != 0) << at;
        EXPECT_EQ(f->underline, (c.flags & RDT_UNDERLINE) != 0) << at;
        EXPECT_EQ(f->strikeOut, (c.flags & RDT_STRIKEOUT) != 0) << at;
    }

    // A cell height counts like an em height; a later font's size wins.
    text.SetFont(Font("Arial", 32), RGB(0, 0, 0));
    EXPECT_FLOAT_EQ(text.GetDefaultSize(), 24.0f);

    // Drawn: the default run is blue and the same as an 18-point run.
    CRichDrawText drawn;
    drawn.SetFont(Font("Arial", -24), RGB(0, 0, 200));
    drawn.AppendText("HH", 0, RDT_DEFAULT_COLOR, 0, 0);
    CRichDrawText reference;
    reference.SetFont(Font("Arial", -13), RGB(0, 0, 200));
    reference.AppendText("HH", 0, RDT_DEFAULT_COLOR, 18, 0);
    Image shown(200, 60);
    Image expected(200, 60);
    drawn.Draw(&shown.dc, CRect(0, 0, 200, 60));
    reference.Draw(&expected.dc, CRect(0, 0, 200, 60));
    auto blue = [](COLORREF c) { return GetBValue(c) > 150 && GetRValue(c) < 110 && GetGValue(c) < 110; };
    const RECT inkShown = shown.Ink(blue).Box(shown.All());
    EXPECT_GT(inkShown.bottom - inkShown.top, 10);
    EXPECT_TRUE(shown.Pixels() == expected.Pixels());
}

TEST_F(CRichDrawTextTest, AnEmptyAppendChangesNothingAndClearStartsAtZero)
{
    CRichDrawText text;
    text.AddTab(50, 0, 0);
    text.AppendText("abc\tdef", 0, RDT_DEFAULT_COLOR, 0, 0);
    ASSERT_EQ(text.GetTextLength(), 7);
    Image before(300, 40);
    text.Draw(&before.dc, CRect(0, 0, 300, 40));

    text.ClearTabs();
    text.AppendText("", 2, RGB(255, 0, 0), 30, RDT_BOLD);
    text.AppendText(nullptr, 2, RGB(255, 0, 0), 30, RDT_BOLD);
    EXPECT_EQ(text.GetTextLength(), 7);
    EXPECT_EQ(text.GetLayout().ParagraphCount(), 1);
    Image after(300, 40);
    text.Draw(&after.dc, CRect(0, 0, 300, 40));
    EXPECT_TRUE(before.Pixels() == after.Pixels());

    text.Clear();
    EXPECT_EQ(text.GetTextLength(), 0);
    text.AppendText("H", 0, RGB(255, 0, 0), 0, 0);
    EXPECT_EQ(text.GetTextLength(), 1);
    EXPECT_EQ(text.GetLayout().Text(), "H");
    ASSERT_NE(text.GetLayout().CharFormatAt(0), nullptr);
    EXPECT_EQ(text.GetLayout().CharFormatAt(0)->color, RGB(255, 0, 0));
    Image cleared(300, 40);
    text.Draw(&cleared.dc, CRect(0, 0, 300, 40));
    const RECT ink = cleared.Ink().Box(cleared.All());
    EXPECT_LT(ink.right, 15) << "only the H, at the start";
}

TEST_F(CRichDrawTextTest, ALineBreakStartsAParagraphWithItsOwnAlignmentAndTabs)
{
    CRichDrawText text;
    text.SetFont(Font("Arial", -13), RGB(0, 0, 0));
    text.AddTab(50, 0, 0);
    text.AppendText("l\tl\n", 0, RDT_DEFAULT_COLOR, 0, 0);
    text.ClearTabs();
    text.AddTab(100, 0, 0);
    text.AppendText("l\tl\n", 0, RDT_DEFAULT_COLOR, 0, 0);
    text.AppendText("right", 2, RDT_DEFAULT_COLOR, 0, 0);
    text.AppendText(" end\n", 2, RDT_DEFAULT_COLOR, 0, 0);
    text.AppendText("centre", 1, RDT_DEFAULT_COLOR, 0, 0);

    const gdi::RichTextLayout& layout = text.GetLayout();
    ASSERT_EQ(layout.ParagraphCount(), 4);
    EXPECT_EQ(layout.Paragraph(0).align, gdi::RichAlign::Left);
    ASSERT_EQ(layout.Paragraph(0).tabs.size(), 1u);
    EXPECT_EQ(layout.Paragraph(0).tabs[0].points, 50);
    EXPECT_EQ(layout.Paragraph(1).tabs[0].points, 100);
    EXPECT_EQ(layout.Paragraph(2).align, gdi::RichAlign::Right);
    EXPECT_EQ(layout.Paragraph(3).align, gdi::RichAlign::Center);

    Image image(400, 100);
    const CRect box(10, 0, 390, 100);
    text.Draw(&image.dc, box);
    const TextInk ink = image.Ink();
    const auto lines = ink.Lines(image.All());
    ASSERT_EQ(lines.size(), 4u);
    auto starts = [&](std::size_t i) { return ink.Starts(RECT{0, lines[i].first, 400, lines[i].second}, 10); };
    auto boxOf = [&](std::size_t i) { return ink.Box(RECT{0, lines[i].first, 400, lines[i].second}); };
    const double px = 96 / 72.0;
    ASSERT_EQ(starts(0).size(), 2u);
    ASSERT_EQ(starts(1).size(), 2u);
    EXPECT_NEAR(starts(0)[1] - starts(0)[0], 50 * px, 1.5);
    EXPECT_NEAR(starts(1)[1] - starts(1)[0], 100 * px, 1.5);
    EXPECT_NEAR(boxOf(2).right, box.right, 2);
    EXPECT_NEAR((boxOf(3).left + boxOf(3).right) / 2.0, box.CenterPoint().x, 2);
}

TEST_F(CRichDrawTextTest, TheSampleHasItsTabColumnsInAWindowAndOnAPdfPage)
{
    CRichDrawText text;
    AppendSample(text);
    EXPECT_EQ(text.GetTextLength(), 7 * static_cast<int>(std::strlen(kSampleLine)));
    ASSERT_EQ(text.GetLayout().ParagraphCount(), 8);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(text.GetLayout().Paragraph(i).tabs.size(), 3u) << i;

    // A window on the headless display that draws the sample when painted.
    testsupport::RecordingParent window(RECT{40, 40, 640, 200});
    const CRect box(20, 10, 580, 150);
    window.hook = [&](UINT message, WPARAM, LPARAM, bool& handled) -> LRESULT {
        if (message != WM_PAINT)
            return 0;
        CPaintDC dc(CWnd::FromHandle(window.hwnd));
        dc.FillSolidRect(0, 0, 600, 160, RGB(255, 255, 255));
        text.Draw(&dc, box);
        handled = true;
        return 0;
    };
    InvalidateRect(window.hwnd, nullptr, TRUE);
    UpdateWindow(window.hwnd);
    Pump();
    const std::string shot = ScreenshotPathKeptOnFailure("richtext", "sample-window.png");
    ASSERT_TRUE(display_->Screenshot(window.hwnd, shot.c_str()));
    window.hook = nullptr;
    const testsupport::PngPixels screen(shot);
    ASSERT_TRUE(screen.Ok());
    const TextInk windowInk(screen.Width(), screen.Height(), [&screen](int x, int y) { return screen.At(x, y); });
    // A pixel and a half of the glyphs' own side bearings and rounding.
    {
        SCOPED_TRACE("window");
        ExpectSampleColumns(Columns(windowInk, box, 96 / 72.0), 1.5);
    }
    const RECT drawn = windowInk.Box(RECT{0, 0, screen.Width(), screen.Height()});
    EXPECT_GE(drawn.top, box.top);
    EXPECT_LE(drawn.bottom, box.bottom);

    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm is not installed";
    // The "PDF file" printer, the one there is without CUPS queues.
    AfxSetLpstatProgram("/nonexistent/lpstat");
    CPrintDialog print(FALSE, PD_RETURNDC);
    ASSERT_TRUE(print.GetDefaults());
    AfxSetLpstatProgram(nullptr);
    struct Blocks {
        PRINTDLG& pd;
        ~Blocks()
        {
            GlobalFree(pd.hDevMode);
            GlobalFree(pd.hDevNames);
        }
    } blocks{print.m_pd};
    EXPECT_EQ(print.GetDeviceName(), CString(AFX_PDF_PRINTER_NAME));
    ASSERT_NE(print.m_pd.hDC, nullptr);
    CDC* printer = CDC::FromHandle(print.m_pd.hDC);
    const int dpi = printer->GetDeviceCaps(LOGPIXELSX);
    ASSERT_GT(dpi, 96);

    const fs::path pdf = fs::path(shot).parent_path() / "sample.pdf";
    DOCINFO info{};
    info.cbSize = sizeof(info);
    info.lpszDocName = "Rich text";
    info.lpszOutput = pdf.c_str();
    ASSERT_GT(printer->StartDoc(&info), 0);
    ASSERT_GT(printer->StartPage(), 0);
    // An inch in from the page's corner, six inches wide, in printer pixels.
    text.Draw(printer, CRect(dpi, dpi, 7 * dpi, 3 * dpi));
    ASSERT_GT(printer->EndPage(), 0);
    ASSERT_GT(printer->EndDoc(), 0);

    // At 144 dpi: two pixels a point, the rectangle's left at 144.
    const fs::path page = fs::path(shot).parent_path() / "sample-page";
    const std::string command = "pdftoppm -r 144 -png -singlefile '" + pdf.string() + "' '" + page.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const testsupport::PngPixels rendered(page.string() + ".png");
    ASSERT_TRUE(rendered.Ok());
    const TextInk pageInk(rendered.Width(), rendered.Height(), [&rendered](int x, int y) { return rendered.At(x, y); });
    SCOPED_TRACE("PDF page");
    ExpectSampleColumns(Columns(pageInk, RECT{144, 144, 144 * 7, 144 * 3}, 2.0), 1.0);
}

TEST_F(CRichDrawTextTest, APrintPreviewShowsThePrintersLayoutScaledDown)
{
    CRichDrawText text;
    AppendSample(text);
    CDC printer;
    ASSERT_TRUE(printer.CreateIC("WINSPOOL", AFX_PDF_PRINTER_NAME, nullptr, nullptr));
    const int dpi = printer.GetDeviceCaps(LOGPIXELSX);
    const CSize page(printer.GetDeviceCaps(HORZRES), printer.GetDeviceCaps(VERTRES));

    // The page's sheet a fifth of the printer's pixels across.
    Image image(page.cx / 5, 300);
    {
        CPreviewDC preview;
        preview.SetAttribDC(printer.m_hDC);
        preview.SetOutputDC(image.dc.m_hDC);
        preview.SetScaleRect(CRect(0, 0, page.cx / 5, page.cy / 5), page);
        text.Draw(&preview, CRect(dpi, dpi, 7 * dpi, 3 * dpi));
    }
    const double pxPerPoint = (page.cx / 5) * 1.0 / page.cx * dpi / 72.0;
    const double left = dpi / 5.0;
    ExpectSampleColumns(Columns(image.Ink(), RECT{static_cast<LONG>(left), 0, image.All().right, 300}, pxPerPoint),
                        1.5 / pxPerPoint + 0.5);
}

}  // namespace

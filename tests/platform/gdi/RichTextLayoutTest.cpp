// The rich text layout: the story's runs and paragraphs, and what it draws
// on images at two resolutions and on a printer's PDF page, measured by the
// ink (MORVEX_KEEP_SCREENSHOTS keeps the pictures for a look).

#include "platform/gdi/RichTextLayout.h"

#include "tests/support/InkCanvas.h"
#include "tests/support/PngPixels.h"
#include "tests/support/TextInk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using gdi::RichAlign;
using gdi::RichCharFormat;
using gdi::RichParaFormat;
using gdi::RichTabAlign;
using gdi::RichTabStop;
using gdi::RichTextLayout;
using testsupport::TextInk;

namespace {

RichCharFormat Chars(double points = 10, COLORREF color = RGB(0, 0, 0))
{
    RichCharFormat f;
    f.face = "Arial";
    f.points = points;
    f.color = color;
    return f;
}

RichParaFormat Para(RichAlign align, std::vector<double> tabs = {}, RichTabAlign tabAlign = RichTabAlign::Left)
{
    RichParaFormat p;
    p.align = align;
    for (double t : tabs)
        p.tabs.push_back(RichTabStop{t, tabAlign, 0});
    return p;
}

using Canvas = testsupport::InkCanvas;

// One paragraph per row of tab stops, each "l" column after a tab.
RichTextLayout TabRows()
{
    RichTextLayout story;
    story.Append("l\tl\tl\tl\tl\n", Chars(), Para(RichAlign::Left, {50, 150, 240}));
    story.Append("l\tl\n", Chars(), Para(RichAlign::Left, {100}));
    story.Append("l\tl", Chars(), Para(RichAlign::Left));
    return story;
}

// The tab rows' column starts, relative to each row's first column, in points.
std::vector<std::vector<double>> TabColumns(const TextInk& ink, const RECT& area, double pxPerPoint)
{
    std::vector<std::vector<double>> rows;
    for (const auto& [top, bottom] : ink.Lines(area)) {
        const std::vector<int> starts = ink.Starts(RECT{area.left, top, area.right, bottom}, 4);
        std::vector<double> row;
        for (int x : starts)
            row.push_back((x - starts.front()) / pxPerPoint);
        rows.push_back(row);
    }
    return rows;
}

// Explicit stops, then the default ones every 36 points past the last.
void ExpectTabRows(const std::vector<std::vector<double>>& rows, double tolerancePoints)
{
    const std::vector<std::vector<double>> expected = {{0, 50, 150, 240, 252}, {0, 100}, {0, 36}};
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), expected[r].size()) << "row " << r;
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            EXPECT_NEAR(rows[r][c], expected[r][c], tolerancePoints) << "row " << r << " column " << c;
    }
}

TEST(RichTextLayoutTest, TheStoryKeepsItsRunsAndParagraphs)
{
    RichTextLayout story;
    const RichCharFormat a = Chars(10, RGB(200, 0, 0));
    const RichCharFormat b = Chars(14);
    story.Append("ab", a, Para(RichAlign::Left));

    // Nothing appended: no text, no run, no paragraph format.
    story.Append("", b, Para(RichAlign::Right, {10}));
    EXPECT_EQ(story.Length(), 2);
    EXPECT_EQ(story.ParagraphCount(), 1);
    EXPECT_EQ(story.Paragraph(0), Para(RichAlign::Left));
    EXPECT_EQ(story.CharFormatAt(2), nullptr);

    // Each line break ends a paragraph and counts once; every paragraph the
    // text touches, the one it continues included, takes its format.
    story.Append("c\r\nd\re\n", b, Para(RichAlign::Center, {72}));
    EXPECT_EQ(story.Text(), "abc\nd\ne\n");
    EXPECT_EQ(story.Length(), 8);
    ASSERT_EQ(story.ParagraphCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(story.Paragraph(i), Para(RichAlign::Center, {72})) << i;
    ASSERT_NE(story.CharFormatAt(1), nullptr);
    EXPECT_EQ(*story.CharFormatAt(1), a);
    ASSERT_NE(story.CharFormatAt(2), nullptr);
    EXPECT_EQ(*story.CharFormatAt(2), b);
    EXPECT_EQ(*story.CharFormatAt(7), b);

    // The text after the last break is the last paragraph's alone.
    story.Append("f", a, Para(RichAlign::Justify));
    EXPECT_EQ(story.Paragraph(2), Para(RichAlign::Center, {72}));
    EXPECT_EQ(story.Paragraph(3), Para(RichAlign::Justify));

    // Bytes that are no UTF-8 and control characters keep their places.
    story.Clear();
    EXPECT_EQ(story.Length(), 0);
    EXPECT_EQ(story.ParagraphCount(), 1);
    EXPECT_EQ(story.CharFormatAt(0), nullptr);
    story.Append("x\xff\x01\t\xc3\xa9", b, Para(RichAlign::Left));
    EXPECT_EQ(story.Text(), "x? \t\xc3\xa9");
    EXPECT_EQ(*story.CharFormatAt(0), b);
}

TEST(RichTextLayoutTest, EachParagraphIsAlignedOnItsOwn)
{
    RichTextLayout story;
    story.Append("Left line\n", Chars(), Para(RichAlign::Left));
    story.Append("Centred line\n", Chars(), Para(RichAlign::Center));
    story.Append("Right line\n", Chars(), Para(RichAlign::Right));
    story.Append("Justified words fill every line but the last one of the paragraph", Chars(),
                 Para(RichAlign::Justify));
    Canvas canvas(400, 200);
    const RECT box{20, 10, 220, 190};
    story.Draw(canvas.dc, box);
    canvas.Save("rich-aligned.png");

    const TextInk ink = canvas.Ink();
    EXPECT_EQ(ink.Box(RECT{0, 0, 400, 200}).right <= box.right, true);
    const std::vector<std::pair<int, int>> lines = ink.Lines(canvas.All());
    ASSERT_GE(lines.size(), 5u);
    auto inkOf = [&](std::size_t i) { return ink.Box(RECT{0, lines[i].first, 400, lines[i].second}); };
    EXPECT_NEAR(inkOf(0).left, box.left, 2);
    const RECT centred = inkOf(1);
    EXPECT_NEAR((centred.left + centred.right) / 2.0, (box.left + box.right) / 2.0, 2);
    EXPECT_NEAR(inkOf(2).right, box.right, 2);
    // A justified line runs from edge to edge; the paragraph's last does not.
    EXPECT_NEAR(inkOf(3).left, box.left, 2);
    EXPECT_NEAR(inkOf(3).right, box.right, 2);
    EXPECT_LT(inkOf(lines.size() - 1).right, box.right - 20);
}

TEST(RichTextLayoutTest, LinesBreakForTheRectangleAtEachDraw)
{
    RichTextLayout story;
    story.Append("The quick brown fox jumped over the lazy dog and ran on", Chars(), Para(RichAlign::Left));
    auto lines = [&story](const RECT& box) {
        Canvas canvas(420, 200);
        story.Draw(canvas.dc, box);
        const TextInk ink = canvas.Ink();
        const RECT all = ink.Box(canvas.All());
        EXPECT_GE(all.left, box.left);
        EXPECT_LE(all.right, box.right);
        EXPECT_LE(all.bottom, box.bottom);
        return ink.Lines(canvas.All()).size();
    };
    EXPECT_EQ(lines(RECT{0, 0, 400, 200}), 1u);
    const std::size_t narrow = lines(RECT{0, 0, 150, 200});
    EXPECT_GE(narrow, 3u);
    // The same story in a lower box: cut at its bottom.
    EXPECT_LT(lines(RECT{0, 0, 150, 25}), narrow);
}

TEST(RichTextLayoutTest, TabStopsAreInPointsWithDefaultStopsPastThem)
{
    const RichTextLayout story = TabRows();
    for (int dpi : {96, 192}) {
        Canvas canvas(dpi * 6, dpi, dpi);
        story.Draw(canvas.dc, RECT{10, 0, dpi * 6, dpi});
        canvas.Save(dpi == 96 ? "rich-tabs-96.png" : "rich-tabs-192.png");
        SCOPED_TRACE(dpi);
        // A pixel and a half: where the ink of a stem starts depends on its fraction of a pixel.
        ExpectTabRows(TabColumns(canvas.Ink(), canvas.All(), dpi / 72.0), 1.5 * 72.0 / dpi);
    }
}

TEST(RichTextLayoutTest, TabStopsAlignTheTextAfterThem)
{
    struct Case {
        RichTabAlign align;
        const char* text;
        int edge;   // -1 the text's left, 0 its centre, 1 its right lies on the stop
    };
    const Case cases[] = {
        {RichTabAlign::Left, "\tHHH", -1},
        {RichTabAlign::Center, "\tHHH", 0},
        {RichTabAlign::Right, "\tHHH", 1},
        {RichTabAlign::Decimal, "\tHHH", 1},   // no decimal point: the text ends on the stop
    };
    for (const Case& c : cases) {
        RichTextLayout story;
        story.Append(c.text, Chars(), Para(RichAlign::Left, {150}, c.align));
        Canvas canvas(400, 40);
        story.Draw(canvas.dc, canvas.All());
        const RECT ink = canvas.Ink().Box(canvas.All());
        const double at = c.edge < 0 ? ink.left : c.edge == 0 ? (ink.left + ink.right) / 2.0 : ink.right;
        EXPECT_NEAR(at, 150 * 96 / 72.0, 2.5) << static_cast<int>(c.align);
    }
}

TEST(RichTextLayoutTest, EachRunDrawsItsOwnLook)
{
    // Every look on the same 20-point text, in a picture of its own.
    int pictures = 0;
    auto look = [&pictures](const std::function<void(RichCharFormat&)>& change) {
        RichCharFormat f = Chars(20);
        change(f);
        auto canvas = std::make_unique<Canvas>(400, 120);
        RichTextLayout story;
        story.Append("HHHH", f, Para(RichAlign::Left));
        story.Draw(canvas->dc, canvas->All());
        canvas->Save("rich-look-" + std::to_string(pictures++) + ".png");
        return canvas;
    };
    const auto plainCanvas = look([](RichCharFormat&) {});
    const TextInk plainInk = plainCanvas->Ink();
    const RECT plain = plainInk.Box(plainCanvas->All());
    ASSERT_GT(plain.right, plain.left);
    // A row through the stems only, above the bars.
    const int stemRow = (plain.top + plain.bottom) / 2 - 4;
    const int plainCount = plainInk.RowInk(plainCanvas->All(), stemRow);

    // The rows of unbroken ink across the run: the letters alone have gaps.
    auto unbrokenRows = [](const Canvas& canvas) {
        const TextInk ink = canvas.Ink();
        const RECT box = ink.Box(canvas.All());
        std::vector<int> rows;
        for (int y = box.top; y < box.bottom; ++y) {
            if (ink.RowInk(RECT{box.left + 2, y, box.right - 2, y + 1}, y) == box.right - box.left - 4)
                rows.push_back(y);
        }
        return rows;
    };
    EXPECT_TRUE(unbrokenRows(*plainCanvas).empty());

    const std::vector<int> underline = unbrokenRows(*look([](RichCharFormat& f) { f.underline = true; }));
    ASSERT_FALSE(underline.empty());
    EXPECT_GE(underline.front(), plain.bottom) << "under the baseline";

    const std::vector<int> strike = unbrokenRows(*look([](RichCharFormat& f) { f.strikeOut = true; }));
    ASSERT_FALSE(strike.empty());
    EXPECT_GT(strike.front(), plain.top);
    EXPECT_LT(strike.back(), plain.bottom);

    const auto bold = look([](RichCharFormat& f) { f.bold = true; });
    EXPECT_GT(bold->Ink().RowInk(bold->All(), stemRow), plainCount * 5 / 4);

    // Slanted: the letters' tops lie right of their feet.
    const auto italic = look([](RichCharFormat& f) { f.italic = true; });
    const TextInk italicInk = italic->Ink();
    const RECT slanted = italicInk.Box(italic->All());
    const std::vector<int> top = italicInk.Starts(RECT{0, slanted.top, 400, slanted.top + 2}, 1);
    const std::vector<int> foot = italicInk.Starts(RECT{0, slanted.bottom - 2, 400, slanted.bottom}, 1);
    ASSERT_FALSE(top.empty());
    ASSERT_FALSE(foot.empty());
    EXPECT_GT(top.front(), foot.front() + 2);

    // Red ink where the plain run has black, and nothing dark.
    const auto coloured = look([](RichCharFormat& f) { f.color = RGB(220, 0, 0); });
    auto red = [](COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 110 && GetBValue(c) < 110; };
    auto black = [](COLORREF c) { return GetRValue(c) < 110 && GetGValue(c) < 110 && GetBValue(c) < 110; };
    EXPECT_GE(coloured->Ink(red).RowInk(coloured->All(), stemRow), plainCount * 3 / 4);
    EXPECT_EQ(coloured->Ink(black).Box(coloured->All()).right, 0);

    const auto large = look([](RichCharFormat& f) { f.points = 40; });
    const RECT doubled = large->Ink().Box(large->All());
    EXPECT_NEAR(doubled.bottom - doubled.top, 2.0 * (plain.bottom - plain.top), 2);
    EXPECT_NEAR(doubled.right - doubled.left, 2.0 * (plain.right - plain.left), 3);
}

TEST(RichTextLayoutTest, APrinterPageHasTheTabStopsInPoints)
{
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm is not installed";
    std::string pattern = (fs::temp_directory_path() / "rich-print-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    const fs::path pdf = root / "tabs.pdf";

    DEVMODE dm{};
    dm.dmSize = sizeof(dm);
    dm.dmFields = DM_PAPERSIZE | DM_PRINTQUALITY;
    dm.dmPaperSize = DMPAPER_A4;
    dm.dmPrintQuality = 300;
    CDC dc;
    ASSERT_TRUE(dc.CreateDC("WINSPOOL", "Office Printer", nullptr, &dm));
    ASSERT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    DOCINFO info{};
    info.cbSize = sizeof(info);
    info.lpszDocName = "Tabs";
    info.lpszOutput = pdf.c_str();
    ASSERT_GT(dc.StartDoc(&info), 0);
    ASSERT_GT(dc.StartPage(), 0);
    // An inch in from the page's corner, in printer pixels.
    TabRows().Draw(dc, RECT{300, 300, 2100, 900});
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);

    // Rendered at 144 dpi: two pixels a point.
    const std::string command = "pdftoppm -r 144 -png -singlefile '" + pdf.string() + "' '" + (root / "page").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const testsupport::PngPixels page((root / "page.png").string());
    ASSERT_TRUE(page.Ok());
    const TextInk ink(page.Width(), page.Height(), [&page](int x, int y) { return page.At(x, y); });
    const RECT area{0, 0, page.Width(), 144 * 3};
    const RECT box = ink.Box(area);
    EXPECT_NEAR(box.top, 144, 12);
    EXPECT_NEAR(box.left, 144, 2);
    ExpectTabRows(TabColumns(ink, area, 2.0), 0.5);
    if (std::getenv("MORVEX_KEEP_SCREENSHOTS") != nullptr)
        fs::copy_file(root / "page.png", fs::temp_directory_path() / "rich-tabs-page.png",
                      fs::copy_options::overwrite_existing);
    fs::remove_all(root);
}

}  // namespace

// The report engine on the headless display: layouts on the screen's
// context (no application, so no printer defaults) and on the printer of
// an application's landscape defaults; pages drawn through DrawPage and
// read back from their screenshots.

#include "platform/afx/CPrintDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Windows.h"
#include "tests/support/PngPixels.h"
#include "tests/views/reports/ReportPageShot.h"
#include "views/reports/CReportElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using reporttest::Pixels;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

bool IsInk(COLORREF c)
{
    return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
}

// Rows of the picture with ink between the x bounds.
std::vector<int> InkRows(const testsupport::PngPixels& png, int nLeft, int nRight)
{
    std::vector<int> rows;
    for (int y = 0; y < png.Height(); ++y)
        if (png.Count(CRect(nLeft, y, nRight, y + 1), IsInk) > 0)
            rows.push_back(y);
    return rows;
}

template <class T>
std::vector<const T*> ElementsOf(const CReport& report, int nFirst = 0, int nEnd = -1)
{
    std::vector<const T*> found;
    const auto& elements = report.GetElements();
    const int nLast = nEnd < 0 ? static_cast<int>(elements.size()) : nEnd;
    for (int i = nFirst; i < nLast; ++i)
        if (const auto* p = dynamic_cast<const T*>(elements[static_cast<size_t>(i)]);
            p != nullptr && typeid(*p) == typeid(T))
            found.push_back(p);
    return found;
}

// Font 6 as the layout measured it, on a screen context in MM_LOMETRIC.
class CFreeTextMeasure {
public:
    explicit CFreeTextMeasure(CReport& report) : m_hDC(::GetDC(nullptr))
    {
        m_pDC = CDC::FromHandle(m_hDC);
        m_pDC->SetMapMode(MM_LOMETRIC);
        m_pOld = m_pDC->SelectObject(report.GetFont(6));
    }
    ~CFreeTextMeasure()
    {
        m_pDC->SelectObject(m_pOld);
        ::ReleaseDC(nullptr, m_hDC);
    }
    int Width(const CString& text) const { return m_pDC->GetTextExtent(text).cx; }
    int Fit(const CString& text, int nWidth) const
    {
        int nFit = 0;
        SIZE size{};
        m_pDC->GetTextExtentExPoint(text, text.GetLength(), nWidth, &nFit, nullptr, &size);
        return nFit;
    }

private:
    HDC m_hDC;
    CDC* m_pDC = nullptr;
    CFont* m_pOld = nullptr;
};

class CReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        ASSERT_EQ(AfxGetApp(), nullptr);
    }
    // The free-text width: page width minus the margins.
    static constexpr int kTextWidth = 2100 - 200 - 150;

    CReport m_report;
    reporttest::CReportShots m_shots;
};

} // namespace

TEST_F(CReportTest, AnEmptyReportIsOnePageWithThePageHeaderAndAFooterReadingOne)
{
    m_report.SetPageHeaderText("Morvex Training Report");
    EXPECT_EQ(m_report.BeginReport(CReport::TrainingReport), 1);
    // Without printer defaults: the screen's context and A4 portrait.
    EXPECT_EQ(m_report.GetPageWidth(), 2100);
    EXPECT_EQ(m_report.GetPageHeight(), 2970);
    // Top margin plus page header.
    EXPECT_EQ(m_report.GetPosition(), 300);
    EXPECT_EQ(m_report.GetFontMetrics(5).nLineHeight, 42);
    EXPECT_GT(m_report.GetFontMetrics(6).nLineHeight, 0);
    ASSERT_NE(m_report.GetFont(6), nullptr);
    EXPECT_EQ(m_report.GetFont(7), nullptr);
    EXPECT_TRUE(m_report.EndReport());

    EXPECT_EQ(m_report.GetPageCount(), 1);
    EXPECT_EQ(m_report.GetCurrentPage(), 0);
    ASSERT_EQ(m_report.GetPageEnds(), std::vector<int>{4});
    const auto texts = ElementsOf<CTextBox>(m_report);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_STREQ(texts[0]->GetText(), "Morvex Training Report");
    EXPECT_EQ(texts[0]->GetRect().top, 150);
    const auto rules = ElementsOf<CReportLine>(m_report);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0]->GetRect().top, 150 + 42 + 4);
    // The footer sits at the bottom of the page: 2970 - 150 - 100.
    EXPECT_EQ(rules[1]->GetRect().top, 2720 + 10);
    const auto numbers = ElementsOf<CPageNum>(m_report);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->GetRect().top, 2740);
    EXPECT_EQ(numbers[0]->GetFormat(), static_cast<UINT>(DT_CENTER));

    testsupport::PngPixels png(m_shots.Shot(m_report, "empty"));
    ASSERT_TRUE(png.Ok());
    const std::vector<int> rows = InkRows(png, 0, png.Width());
    ASSERT_FALSE(rows.empty());
    // The header text and its rule at the top, the footer rule and the
    // page number at the bottom, white paper between.
    EXPECT_NEAR(rows.front(), Pixels(150), 4);
    EXPECT_EQ(png.Count(CRect(0, Pixels(196) + 3, png.Width(), Pixels(2730) - 2), IsInk), 0);
    EXPECT_GT(png.Count(CRect(Pixels(150), Pixels(2730) - 1, Pixels(1900), Pixels(2730) + 2), IsInk), Pixels(1700));
    // "1" centred between the margins.
    const CRect number(Pixels(1025) - 15, Pixels(2740), Pixels(1025) + 15, Pixels(2800));
    EXPECT_GT(png.Count(number, IsInk), 5);
    EXPECT_EQ(png.Count(CRect(0, Pixels(2740), number.left, Pixels(2800)), IsInk), 0);
    EXPECT_EQ(png.At(5, 5), kWhite);
}

// Text boxes are drawn with the context's background: a white box shows
// only over an element drawn before it, as over the rule here, which it
// breaks; a box of another colour shows everywhere.
TEST_F(CReportTest, ATextBoxPaintsItsBackgroundOverWhatWasDrawnBeforeIt)
{
    m_report.BeginReport(CReport::TrainingReport);
    m_report.AddRule();
    m_report.AddText("Over the rule", 5, RGB(0, 0, 0), 0);
    for (int i = 0; i < 3; ++i)
        m_report.LineFeed();
    const int nLater = m_report.GetPosition();
    m_report.AddText("Under a later rule", 5, RGB(0, 0, 0), 0);
    m_report.AddRule();
    ASSERT_TRUE(m_report.EndReport());

    // The rules' rows between the text's start and the end of its first
    // word, and a stretch right of both texts.
    auto ruleRow = [](int nY, int nFrom, int nTo) {
        const int y = Pixels(nY);
        return CRect(Pixels(150) + nFrom, y - 1, Pixels(150) + nTo, y + 2);
    };
    const auto isGreen = [](COLORREF c) { return c == RGB(0, 255, 0); };
    {
        testsupport::PngPixels png(m_shots.Shot(m_report, "white_boxes"));
        ASSERT_TRUE(png.Ok());
        EXPECT_EQ(png.Count(ruleRow(300, 2, 14), IsInk), 0);
        EXPECT_GE(png.Count(ruleRow(300, 200, 400), IsInk), 200);
        EXPECT_GE(png.Count(ruleRow(nLater, 2, 14), IsInk), 12);
    }
    m_shots.SetTextBackground(RGB(0, 255, 0));
    testsupport::PngPixels png(m_shots.Shot(m_report, "green_boxes"));
    ASSERT_TRUE(png.Ok());
    const CRect later(Pixels(150), Pixels(nLater) + 2, Pixels(400), Pixels(nLater + 42) - 1);
    EXPECT_GT(png.Count(later, isGreen), 0);
    EXPECT_EQ(png.Count(ruleRow(300, 2, 14), IsInk), 0);
}

TEST_F(CReportTest, ALineFeedBreaksThePageWhenTheNextLineWouldReachTheFooter)
{
    m_report.BeginReport(CReport::TrainingReport);
    // 100 + position + 42 > 2970 - 150 breaks: 300 + 56 * 42 = 2652 still
    // fits, 2694 does not.
    for (int i = 0; i < 56; ++i)
        m_report.LineFeed();
    EXPECT_EQ(m_report.GetPosition(), 2652);
    EXPECT_EQ(m_report.GetPageCount(), 0);
    m_report.LineFeed(true);
    EXPECT_EQ(m_report.GetPosition(), 2673);
    EXPECT_EQ(m_report.GetPageCount(), 0);
    m_report.LineFeed(true);
    EXPECT_EQ(m_report.GetPageCount(), 1);
    EXPECT_EQ(m_report.GetPosition(), 300);
    m_report.EndReport();
    ASSERT_EQ(m_report.GetPageCount(), 2);
    // Each page has its own header and numbered footer.
    for (int page = 0; page < 2; ++page) {
        const int nFirst = m_report.GetPageFirstElement(page);
        const int nEnd = m_report.GetPageEndElement(page);
        EXPECT_EQ(ElementsOf<CPageNum>(m_report, nFirst, nEnd).size(), 1u) << page;
        EXPECT_EQ(ElementsOf<CTextBox>(m_report, nFirst, nEnd).size(), 1u) << page;
    }
}

TEST_F(CReportTest, FreeTextBreaksAtTheLastSpaceThatFitsAndCutsAWordLongerThanTheLine)
{
    m_report.BeginReport(CReport::TrainingReport);
    CString words;
    for (int i = 0; i < 80; ++i)
        words += i % 3 == 0 ? "cadence " : i % 3 == 1 ? "force " : "rhythm ";
    words.TrimRight();
    const CString longWord(CString('w', 600));
    m_report.AddWrappedText(words);
    m_report.AddWrappedText(longWord);
    m_report.EndReport();

    const auto lines = ElementsOf<CTextBox>(m_report);
    // The page header first.
    ASSERT_GT(lines.size(), 4u);
    CFreeTextMeasure measure(m_report);
    CString joined;
    size_t i = 1;
    int nTop = 300;
    for (; i < lines.size(); ++i) {
        const CTextBox& line = *lines[i];
        if (line.GetText().GetAt(0) == 'w')
            break;
        EXPECT_EQ(line.GetFont(), 6);
        EXPECT_EQ(line.GetRect().top, nTop);
        nTop += m_report.GetFontMetrics(6).nLineHeight;
        EXPECT_LE(measure.Width(line.GetText()), kTextWidth) << line.GetText().GetString();
        EXPECT_NE(line.GetText().Right(1), " ");
        if (i + 1 < lines.size() && lines[i + 1]->GetText().GetAt(0) != 'w') {
            // The next word would not have fitted.
            const CString next = lines[i + 1]->GetText().SpanExcluding(" ");
            EXPECT_GT(measure.Width(line.GetText() + " " + next), kTextWidth) << line.GetText().GetString();
        }
        joined += (joined.IsEmpty() ? "" : " ") + line.GetText();
    }
    EXPECT_GT(i, 2u);
    EXPECT_STREQ(joined, words);

    // The long word: each line one character short of what fits.
    CString rest = longWord;
    int nCut = 0;
    for (; i < lines.size(); ++i) {
        const CString& text = lines[i]->GetText();
        const int nFit = measure.Fit(rest, kTextWidth);
        if (nFit < rest.GetLength()) {
            EXPECT_EQ(text.GetLength(), nFit - 1);
            ++nCut;
        } else {
            EXPECT_STREQ(text, rest);
        }
        rest = rest.Mid(text.GetLength());
    }
    EXPECT_TRUE(rest.IsEmpty());
    EXPECT_GE(nCut, 1);

    testsupport::PngPixels png(m_shots.Shot(m_report, "wrapped"));
    ASSERT_TRUE(png.Ok());
    // Ink stays inside the text width.
    EXPECT_GT(png.Count(CRect(Pixels(150), Pixels(300), Pixels(1900), Pixels(500)), IsInk), 100);
    EXPECT_EQ(png.Count(CRect(Pixels(1900) + 2, Pixels(200), png.Width(), Pixels(2700)), IsInk), 0);
    EXPECT_EQ(png.Count(CRect(0, Pixels(200), Pixels(150) - 2, Pixels(2700)), IsInk), 0);
}

TEST_F(CReportTest, CellsFollowTheColumnsAndWithoutColumnsBecomeBlackFreeText)
{
    static const CReportColumn columns[] = {{10, 0}, {20, 2}, {5, 1}, {4, 7}};
    m_report.BeginReport(CReport::TrainingReport);
    m_report.SetColumns(columns, 4);
    EXPECT_EQ(m_report.GetColumnPositions(), (std::vector<int>{150, 320, 660, 745, 813}));
    struct Case {
        int nIndex;
        RECT rect;
    };
    const Case cases[] = {
        {-1, {150, 300, 320, 342}}, {0, {150, 300, 320, 342}}, {1, {320, 300, 660, 342}},
        {3, {745, 300, 813, 342}},
        // Past the count: the last column stretched to the right margin.
        {5, {745, 300, 1900, 342}}, {40, {745, 300, 1900, 342}},
    };
    for (const Case& c : cases) {
        const RECT r = m_report.GetColumnRect(c.nIndex);
        EXPECT_EQ(r.left, c.rect.left) << c.nIndex;
        EXPECT_EQ(r.top, c.rect.top) << c.nIndex;
        EXPECT_EQ(r.right, c.rect.right) << c.nIndex;
        EXPECT_EQ(r.bottom, c.rect.bottom) << c.nIndex;
    }
    m_report.AddCell(0, "left", RGB(0, 0, 255));
    m_report.AddCell(1, "right", RGB(0, 0, 0));
    m_report.AddCell(2, "centre", RGB(0, 0, 0));
    m_report.AddCell(3, "other", RGB(0, 0, 0));
    m_report.AddText("own", 2, RGB(0, 0, 0), DT_RIGHT | DT_BOTTOM);
    m_report.LineFeed();

    // Free text: the tab positions of font 6; the cell's column and colour are ignored.
    m_report.SetColumns(nullptr, 0);
    const auto& tabs = m_report.GetColumnPositions();
    ASSERT_EQ(tabs.size(), static_cast<size_t>(1900 / 8 + 1));
    EXPECT_EQ(tabs[1] - tabs[0], 8 * m_report.GetFontMetrics(6).nCharWidth);
    m_report.AddCell(3, "free text in a cell", RGB(255, 0, 0));
    m_report.EndReport();

    const auto texts = ElementsOf<CTextBox>(m_report);
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[1]->GetFormat(), 0u);
    EXPECT_EQ(texts[1]->GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(texts[1]->GetFont(), 5);
    EXPECT_EQ(texts[2]->GetFormat(), static_cast<UINT>(DT_RIGHT));
    EXPECT_EQ(texts[3]->GetFormat(), static_cast<UINT>(DT_CENTER));
    EXPECT_EQ(texts[4]->GetFormat(), 0u);
    // AddText passes an unknown alignment through as the format, across the full width.
    EXPECT_EQ(texts[5]->GetFormat(), static_cast<UINT>(DT_RIGHT | DT_BOTTOM));
    EXPECT_EQ(texts[5]->GetRect().left, 150);
    EXPECT_EQ(texts[5]->GetRect().right, 1900);
    EXPECT_EQ(texts[5]->GetRect().bottom, 300 + 25);
    const CTextBox& free = *texts[6];
    EXPECT_STREQ(free.GetText(), "free text in a cell");
    EXPECT_EQ(free.GetFont(), 6);
    EXPECT_EQ(free.GetColor(), RGB(0, 0, 0));
    EXPECT_EQ(free.GetRect().left, 150);
    EXPECT_EQ(free.GetRect().right, 1900);
    EXPECT_EQ(free.GetRect().top, 342);
}

TEST_F(CReportTest, PagingStopsAtTheFirstAndLastPage)
{
    m_report.BeginReport(CReport::TrainingReport);
    m_report.NewPage(false);
    m_report.NewPage(false);
    m_report.EndReport();
    ASSERT_EQ(m_report.GetPageCount(), 3);

    EXPECT_FALSE(m_report.PreviousPage());
    EXPECT_EQ(m_report.GetCurrentPage(), 0);
    EXPECT_TRUE(m_report.NextPage());
    EXPECT_TRUE(m_report.NextPage());
    EXPECT_FALSE(m_report.NextPage());
    EXPECT_EQ(m_report.GetCurrentPage(), 2);
    EXPECT_TRUE(m_report.PrevPage());
    EXPECT_EQ(m_report.GetCurrentPage(), 1);
    m_report.FirstPage();
    EXPECT_EQ(m_report.GetCurrentPage(), 0);
    m_report.LastPage();
    EXPECT_EQ(m_report.GetCurrentPage(), 2);
    // Outside 0 to 2 the page stays; the argument comes back all the same.
    for (const int nPage : {-1, 3, 99}) {
        EXPECT_EQ(m_report.SetCurrentPage(nPage), nPage);
        EXPECT_EQ(m_report.GetCurrentPage(), 2);
    }
    EXPECT_EQ(m_report.SetCurrentPage(1), 1);
    EXPECT_EQ(m_report.GetCurrentPage(), 1);

    // The footer of the page drawn carries its own number.
    testsupport::PngPixels second(m_shots.Shot(m_report, "page2"));
    m_report.SetCurrentPage(2);
    testsupport::PngPixels third(m_shots.Shot(m_report, "page3"));
    const CRect number(Pixels(1025) - 15, Pixels(2740), Pixels(1025) + 15, Pixels(2800));
    int nDifferent = 0;
    for (int y = number.top; y < number.bottom; ++y)
        for (int x = number.left; x < number.right; ++x)
            nDifferent += second.At(x, y) != third.At(x, y);
    EXPECT_GT(nDifferent, 3);
}

TEST_F(CReportTest, LandscapePrinterDefaultsGiveAPageWiderThanHigh)
{
    CWinApp app("Report Test");
    HGLOBAL hMode = AfxCreateDevMode(AFX_PDF_PRINTER_NAME);
    static_cast<DEVMODE*>(GlobalLock(hMode))->dmOrientation = DMORIENT_LANDSCAPE;
    GlobalUnlock(hMode);
    app.SelectPrinter(AfxCreateDevNames("pdf", AFX_PDF_PRINTER_NAME, "FILE:", true), hMode);

    m_report.BeginReport(CReport::RaceReport);
    EXPECT_EQ(m_report.GetPageWidth(), 2970);
    EXPECT_EQ(m_report.GetPageHeight(), 2100);
    // Laid out on the printer: its fonts measure there.
    EXPECT_GT(m_report.GetFontMetrics(6).nLineHeight, 0);
    m_report.AddWrappedText("on the printer");
    EXPECT_TRUE(m_report.EndReport());
    ASSERT_EQ(m_report.GetPageCount(), 1);
    // The footer at the bottom of the landscape page.
    const auto rules = ElementsOf<CReportLine>(m_report);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[1]->GetRect().top, 2100 - 150 - 100 + 10);
    EXPECT_EQ(rules[1]->GetRect().right, 2970 - 200);
}

TEST_F(CReportTest, AReportOfMoreThan65535ElementsPagesAsOneOfFewer)
{
    m_report.BeginReport(CReport::TrainingReport);
    static const CReportColumn columns[] = {{9, 0}, {13, 2}, {13, 2}, {13, 2}};
    m_report.SetColumns(columns, 4);
    const int nRows = 24000;
    for (int r = 0; r < nRows; ++r) {
        for (int c = 0; c < 4; ++c)
            m_report.AddCell(c, "1", RGB(0, 0, 0));
        m_report.LineFeed();
    }
    m_report.EndReport();
    const auto& ends = m_report.GetPageEnds();
    ASSERT_GT(m_report.GetElements().size(), 65535u * 1 + 30000u);
    // 57 lines a page, four cells each, plus header text, header rule,
    // footer rule and page number.
    const int nPages = (nRows + 56) / 57;
    ASSERT_EQ(m_report.GetPageCount(), nPages);
    for (int page = 0; page < nPages; ++page) {
        const int nCells = page + 1 < nPages ? 57 * 4 : (nRows - 57 * page) * 4;
        EXPECT_EQ(m_report.GetPageEndElement(page) - m_report.GetPageFirstElement(page), nCells + 4) << page;
    }
    EXPECT_EQ(ends.back(), static_cast<int>(m_report.GetElements().size()));
    // A page past index 65 535 draws its own rows, not wrapped ones.
    m_report.SetCurrentPage(nPages - 10);
    EXPECT_GT(m_report.GetPageFirstElement(nPages - 10), 65535);
    testsupport::PngPixels png(m_shots.Shot(m_report, "long"));
    ASSERT_TRUE(png.Ok());
    EXPECT_GT(png.Count(CRect(Pixels(150), Pixels(300), Pixels(900), Pixels(2700)), IsInk), 57 * 4 * 3);
}

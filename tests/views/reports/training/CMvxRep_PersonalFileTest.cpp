// The training report written into a document's report from real stored
// rides and the analysis side pane's grid of each file, with the staged
// report components and rows made for a test; pages drawn through DrawPage
// on the headless display.

#include "tests/support/PngPixels.h"
#include "tests/views/reports/ReportPageShot.h"
#include "tests/views/reports/training/TrainingReportFixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace trainingreport;
using reporttest::Pixels;

namespace {

// Checks the training report from a recorded ride to the drawn page. A test opens one or more
// rides, may replace the staged component rows, and lets the fixture's Build set the print
// parameters and run the writer. It then inspects the text boxes by label, position, font and
// colour, and in some tests counts pixels in a picture of the page. The writer reads the analysis
// grid of the file, so tests that look at the tables also move that grid between its summary sheet
// 0 and its periods sheet 1. Row, column and page numbers start at 0, component ids at 1.
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The order matters: the key at index i must have component id i + 1, so the ids run from 1 to 24.
// A key added in the middle shifts the id of each one after it.
const char* const kTrainingKeys[] = {
    "RP_PFL_PERSINFO", "RP_PFL_PERSINFO_NAME", "RP_PFL_PERSINFO_BIRTHYEAR", "RP_PFL_PERSINFO_SEX",
    "RP_PFL_PERSINFO_HEIGHT", "RP_PFL_PERSINFO_WEIGHT", "RP_PFL_PERSINFO_SPORTSINCE", "RP_PFL_FILEINFO",
    "RP_PFL_FILEINFO_DEVICE", "RP_PFL_FILEINFO_DATE", "RP_PFL_FILEINFO_TIME", "RP_PFL_FILEINFO_TIME_LENGTH",
    "RP_PFL_FILEINFO_FILE_NAME", "RP_PFL_FILEINFO_SESSION", "RP_PFL_FILEINFO_INTERVAL", "RP_PFL_COMMENTS",
    "RP_PFL_COMMENTS_PERSONAL_FILE", "RP_PFL_COMMENTS_SESSION", "RP_PFL_COMMENTS_INTERVAL",
    "RP_PFL_PERIODES_STAT_TABLE", "RP_PFL_PERIODES_TABLE", "RP_PFL_ANALYSIS_MODULES_LEGEND",
    "RP_PFL_ANALYSIS_MODULES_LEGEND_DESC", "RP_PFL_ANALYSIS_MODULES_LEGEND_BASIC",
};
// The expected order of the race report's rows, compared entry by entry with the staged "RACEFILE"
// components.
const char* const kRaceKeys[] = {
    "RP_RFL_RACEINFO", "RP_RFL_RACEINFO_COMPETITION", "RP_RFL_RACEINFO_CLASS", "RP_RFL_RACEINFO_RACE",
    "RP_RFL_RACEINFO_DISTANCE", "RP_RFL_RACEINFO_GENDER", "RP_RFL_RACEINFO_TOWN", "RP_RFL_RACEINFO_COUNTRY",
    "RP_RFL_RACEINFO_COMMENT", "RP_RFL_FILEINFO", "RP_RFL_FILEINFO_DATE", "RP_RFL_FILEINFO_TIME",
    "RP_RFL_FILEINFO_FILENAME", "RP_RFL_RANKINGINFO", "RP_RFL_RANKINGINFO_NAMES",
};

// Counts dark, nearly neutral pixels: all three channels have to be below 160. The grey edges of
// smoothed black letters partly count, while pure red (255, 0, 0) and white do not.
bool IsInk(COLORREF c)
{
    return GetRValue(c) < 160 && GetGValue(c) < 160 && GetBValue(c) < 160;
}

class CMvxRep_PersonalFileTest : public TrainingReportTest {
protected:
    // A two-minute ride of Jana Novak, opened.
    OpenedFile& OpenShortRide(const char* pszLastName = "Novak", int nSeconds = 120)
    {
        const std::string name = std::string("ZENTROVA_") + pszLastName + "_Jana.pdb";
        return Open(RecordRide(name.c_str(), pszLastName, nSeconds));
    }
    // Both parameters are written on each call, because they outlive a single report; a test thus
    // never inherits the colours or breaks of an earlier Build. The result is the writer's own, so
    // a refused build can be asserted.
    BOOL Build(CReport& report, const OpenedFile& file, BOOL bColours = FALSE, BOOL bBreaks = FALSE)
    {
        g_pMPA_ParametersSet->SetParameterBool("Report_PFL_PrintColors", bColours);
        g_pMPA_ParametersSet->SetParameterBool("Report_PFL_PrintWithBreaks", bBreaks);
        CMvxRep_PersonalFile writer;
        return writer.Build(report, file.pPage);
    }
    // The value cell written right after a label cell, with the lines a
    // long value wraps onto (boxes of the same left edge right below it).
    static CString ValueAfter(const CReport& report, const char* pszLabel)
    {
        const auto texts = Texts(report);
        for (size_t i = 0; i + 1 < texts.size(); ++i)
            if (texts[i]->GetText() == pszLabel) {
                CString value = texts[i + 1]->GetText();
                for (size_t k = i + 2; k < texts.size() && texts[k]->GetRect().left == texts[i + 1]->GetRect().left &&
                                       texts[k]->GetRect().top == texts[k - 1]->GetRect().bottom;
                     ++k)
                    value += texts[k]->GetText();
                return value;
            }
        return "<none>";
    }

    reporttest::CReportShots m_shots;
};

} // namespace

// Compares the staged rows of both models with the two key tables. The sizes are asserted before
// the loops, since a longer selection would otherwise index past the end of a table.
TEST_F(CMvxRep_PersonalFileTest, TheStagedComponentsListEveryKeyOnceInTheOrderOfTheTablesForBothModels)
{
    for (const char* pszDevice : {"DE_ZENTROVA", "DE_ZENTROVA_B"}) {
        const std::vector<CString> training = CMorvexReport::SelectComponents(pszDevice, "PERSONALFILE");
        ASSERT_EQ(training.size(), std::size(kTrainingKeys)) << pszDevice;
        for (size_t i = 0; i < training.size(); ++i) {
            EXPECT_STREQ(training[i], kTrainingKeys[i]) << pszDevice;
            EXPECT_EQ(CMvxRep_PersonalFile::GetComponentId(training[i]), static_cast<int>(i) + 1);
        }
        const std::vector<CString> race = CMorvexReport::SelectComponents(pszDevice, "RACEFILE");
        ASSERT_EQ(race.size(), std::size(kRaceKeys)) << pszDevice;
        for (size_t i = 0; i < race.size(); ++i)
            EXPECT_STREQ(race[i], kRaceKeys[i]) << pszDevice;
    }
    EXPECT_EQ(CMvxRep_PersonalFile::GetComponentId("RP_PFL_NOTHING"), -1);
    // A device without rows gives an empty selection, not an error.
    EXPECT_TRUE(CMorvexReport::SelectComponents("DE_NONE", "PERSONALFILE").empty());
}

TEST_F(CMvxRep_PersonalFileTest, WithoutUsedRowsTheReportIsOnePageOfHeaderTitleAndFooter)
{
    OpenedFile& file = OpenShortRide();
    // The name row is used but sits under an unused group, and the table is unused itself, so
    // nothing may be written below the title.
    SetComponentRows({{"RP_PFL_PERSINFO", 1, FALSE}, {"RP_PFL_PERSINFO_NAME", 2, TRUE},
                      {"RP_PFL_PERIODES_STAT_TABLE", 1, FALSE}});
    CReport& report = file.document->GetReport();
    ASSERT_TRUE(Build(report, file));
    EXPECT_EQ(report.GetPageCount(), 1);
    const std::vector<std::string> texts = TextStrings(report);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Zentrova model A Training Report");
    EXPECT_EQ(texts[1], texts[0]);
    const CTextBox* pTitle = Texts(report)[1];
    EXPECT_EQ(pTitle->GetFont(), 3);
    EXPECT_EQ(pTitle->GetFormat(), static_cast<UINT>(DT_CENTER));
    // One blank line below the page header.
    EXPECT_EQ(pTitle->GetRect().top, 342);
    EXPECT_EQ(report.GetPosition(), 150);

    testsupport::PngPixels png(m_shots.Shot(report, "training_empty"));
    ASSERT_TRUE(png.Ok());
    // The header at the left, the title centred below it, nothing below the
    // title down to the footer.
    EXPECT_GT(png.Count(CRect(Pixels(150), Pixels(150), Pixels(700), Pixels(195)), IsInk), 20);
    EXPECT_EQ(png.Count(CRect(Pixels(1300), Pixels(150), png.Width(), Pixels(195)), IsInk), 0);
    EXPECT_GT(png.Count(CRect(Pixels(650), Pixels(342), Pixels(1400), Pixels(390)), IsInk), 20);
    EXPECT_EQ(png.Count(CRect(0, Pixels(400), png.Width(), Pixels(2725)), IsInk), 0);
    // The limit is low because the footer's page number is a single narrow digit near the middle
    // of the page.
    EXPECT_GT(png.Count(CRect(Pixels(1000), Pixels(2740), Pixels(1050), Pixels(2800)), IsInk), 3);
}

// Walks through the row rules in one list. An item is written when a used group is open and the
// item itself is used. Level 0 in front of the first group doesn't open one, and a level 3 row
// counts as an item just like level 2. An unknown key is passed over without ending the group.
TEST_F(CMvxRep_PersonalFileTest, AnUnusedGroupHidesItsItemsAndItemsBeforeTheFirstGroupAreNeverWritten)
{
    OpenedFile& file = OpenShortRide();
    SetComponentRows({
        {"RP_PFL_PERSINFO_NAME", 2, TRUE},
        {"RP_PFL_FILEINFO_SESSION", 0, TRUE},
        {"RP_PFL_PERSINFO", 1, FALSE},
        {"RP_PFL_PERSINFO_SEX", 2, TRUE},
        {"RP_PFL_FILEINFO", 1, TRUE},
        {"RP_PFL_FILEINFO_FILE_NAME", 2, TRUE},
        {"RP_PFL_FILEINFO_DEVICE", 2, FALSE},
        {"RP_PFL_FILEINFO_TIME_LENGTH", 3, TRUE},
        {"RP_PFL_UNKNOWN", 2, TRUE},
    });
    // With a sex filled in, the missing "Sex:" line can only come from the unused group, not from
    // an empty value.
    file.pPerson->m_strSex = "female";
    CReport report;
    ASSERT_TRUE(Build(report, file));
    EXPECT_EQ(Find(report, "Name:"), nullptr);
    EXPECT_EQ(Find(report, "Session:"), nullptr);
    EXPECT_EQ(Find(report, "Sex:"), nullptr);
    EXPECT_EQ(Find(report, "Device:"), nullptr);
    EXPECT_STREQ(ValueAfter(report, "File name:"), file.pPerson->GetFileName());
    EXPECT_STREQ(ValueAfter(report, "Length:"), file.pWhole->FormatLength());
    // Header, title, two label-value pairs; the long path wraps onto lines
    // of its own inside the right margin.
    const auto texts = Texts(report);
    // Wrapped pieces are counted apart because their number depends on the length of the path. A
    // piece lies right below the box before it with the same left edge; left > 150 leaves out
    // labels, which stand at the margin. What remains is the header, the title and two pairs: 6
    // boxes.
    size_t nContinued = 0;
    for (size_t k = 1; k < texts.size(); ++k) {
        const RECT& r = texts[k]->GetRect();
        nContinued += r.left > 150 && r.left == texts[k - 1]->GetRect().left && r.top == texts[k - 1]->GetRect().bottom;
        // The page is 2100 wide with a right margin of 200, so no box may reach beyond 1900.
        EXPECT_LE(r.right, 2100 - 200) << texts[k]->GetText().GetString();
    }
    EXPECT_EQ(texts.size() - nContinued, 6u);
}

TEST_F(CMvxRep_PersonalFileTest, PersonItemsWithoutTheirValueGiveNoLine)
{
    OpenedFile& file = OpenShortRide();
    SetComponentRows({{"RP_PFL_PERSINFO", 1, TRUE},
                      {"RP_PFL_PERSINFO_NAME", 2, TRUE},
                      {"RP_PFL_PERSINFO_BIRTHYEAR", 2, TRUE},
                      {"RP_PFL_PERSINFO_SEX", 2, TRUE},
                      {"RP_PFL_PERSINFO_HEIGHT", 2, TRUE},
                      {"RP_PFL_PERSINFO_WEIGHT", 2, TRUE},
                      {"RP_PFL_PERSINFO_SPORTSINCE", 2, TRUE}});
    struct Case {
        float fWeight;
        SHORT nHeight, nBirthyear, nSportSince;
        const char* pszSex;
        const char *pszWeight, *pszHeight, *pszBirthyear, *pszSportSince, *pszSexLine;
    };
    // Whole numbers and the weight have different rules for "no value". A height or year of -1 is
    // unset, but 0 is printed. A weight must be a finite number above 0, so NaN, infinity, -1 and
    // 0 all give no line. 72.25 has an exact binary form and lies midway between two tenths; the
    // expected text is 72.2, not 72.3.
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), -1, -1, -1, "", "<none>", "<none>", "<none>", "<none>", "<none>"},
        {std::numeric_limits<float>::infinity(), 0, 0, 0, "", "<none>", "0", "0", "0", "<none>"},
        // The template's unset weight.
        {-1.0f, 181, 1990, 2005, "female", "<none>", "181", "1990", "2005", "female"},
        {0.0f, 181, 1990, 2005, "female", "<none>", "181", "1990", "2005", "female"},
        {72.25f, 181, 1990, 2005, "female", "72.2", "181", "1990", "2005", "female"},
    };
    for (const Case& c : cases) {
        file.pPerson->m_fWeight = c.fWeight;
        file.pPerson->m_nHeight = c.nHeight;
        file.pPerson->m_nBirthyear = c.nBirthyear;
        file.pPerson->m_nSportSince = c.nSportSince;
        file.pPerson->m_strSex = c.pszSex;
        CReport report;
        ASSERT_TRUE(Build(report, file));
        // The name is checked in each case to show that dropping the other lines leaves this one
        // alone.
        EXPECT_STREQ(ValueAfter(report, "Name:"), "Jana Novak");
        EXPECT_STREQ(ValueAfter(report, "Weight:"), c.pszWeight) << c.pszWeight;
        EXPECT_STREQ(ValueAfter(report, "Height:"), c.pszHeight);
        EXPECT_STREQ(ValueAfter(report, "Birthyear:"), c.pszBirthyear);
        EXPECT_STREQ(ValueAfter(report, "Sport since:"), c.pszSportSince);
        EXPECT_STREQ(ValueAfter(report, "Sex:"), c.pszSexLine);
    }
}

// With breaks on, a table moves to a new page only if ordinary lines were written since the last
// heading or table. A group heading directly before it keeps the table with its heading, and a
// table directly before it lets the two follow on.
TEST_F(CMvxRep_PersonalFileTest, WithBreaksEachTableStartsANewPageUnlessAHeadingOrATableIsRightBeforeIt)
{
    OpenedFile& file = OpenShortRide();
    ASSERT_NE(file.pGrid, nullptr);
    struct Case {
        std::vector<Row> rows;
        BOOL bBreaks;
        // Of the statistics title, the periods title, the legend title: on a
        // page of its own (the first text below the header), or not.
        bool statOnTop, periodsOnTop, legendOnTop;
    };
    const std::vector<Case> cases = {
        // After the name line the first table breaks; the tables after it
        // follow on.
        {{{"RP_PFL_PERSINFO", 1, TRUE},
          {"RP_PFL_PERSINFO_NAME", 2, TRUE},
          {"RP_PFL_PERIODES_STAT_TABLE", 1, TRUE},
          {"RP_PFL_PERIODES_TABLE", 1, TRUE},
          {"RP_PFL_ANALYSIS_MODULES_LEGEND", 1, TRUE},
          {"RP_PFL_ANALYSIS_MODULES_LEGEND_BASIC", 2, TRUE}},
         TRUE, true, false, false},
        // A comment between two tables: the second breaks again.
        {{{"RP_PFL_PERSINFO", 1, TRUE},
          {"RP_PFL_PERIODES_STAT_TABLE", 1, TRUE},
          {"RP_PFL_COMMENTS", 1, TRUE},
          {"RP_PFL_COMMENTS_SESSION", 2, TRUE},
          {"RP_PFL_PERIODES_TABLE", 1, TRUE}},
         TRUE, false, true, false},
        {{{"RP_PFL_PERSINFO", 1, TRUE},
          {"RP_PFL_PERSINFO_NAME", 2, TRUE},
          {"RP_PFL_PERIODES_STAT_TABLE", 1, TRUE},
          {"RP_PFL_FILEINFO", 1, TRUE},
          {"RP_PFL_PERIODES_TABLE", 1, TRUE}},
         TRUE, true, false, false},
        {{{"RP_PFL_PERSINFO", 1, TRUE},
          {"RP_PFL_PERSINFO_NAME", 2, TRUE},
          {"RP_PFL_PERIODES_STAT_TABLE", 1, TRUE},
          {"RP_PFL_PERIODES_TABLE", 1, TRUE}},
         FALSE, false, false, false},
    };
    // The table titles contain the device's own word for its periods, so they are put together
    // from the database. The periods title includes its line end, which is part of the text
    // searched for.
    const CString strPeriodes = g_pMPA_DevicesSet->GetPeriodesName("DE_ZENTROVA");
    const CString statTitle = strPeriodes + " statistic table:";
    const CString periodsTitle = strPeriodes + " table:\r\n";
    ASSERT_NE(file.pSession, nullptr);
    // The second case needs this comment: without a text the comment item would have nothing to
    // write between the two tables.
    file.pSession->m_strComment = "Steady ride.";
    int nCase = 0;
    for (const Case& c : cases) {
        SetComponentRows(c.rows);
        CReport report;
        ASSERT_TRUE(Build(report, file, FALSE, c.bBreaks));
        // True only for a title that exists and starts at 300, the first line below the header.
        // For the statistics and periods titles the separate Find checks rule out a missing title.
        // For the legend, false also covers the cases that have no legend row.
        auto onTop = [&](const CString& title) {
            const CTextBox* p = Find(report, title);
            return p != nullptr && p->GetRect().top == 300;
        };
        EXPECT_NE(Find(report, statTitle), nullptr) << nCase;
        EXPECT_EQ(onTop(statTitle), c.statOnTop) << nCase;
        EXPECT_NE(Find(report, periodsTitle), nullptr) << nCase;
        EXPECT_EQ(onTop(periodsTitle), c.periodsOnTop) << nCase;
        EXPECT_EQ(onTop("Analysis modules legend:"), c.legendOnTop) << nCase;
        ++nCase;
    }
}

TEST_F(CMvxRep_PersonalFileTest, ThePeriodsTablePrintsTheGridInBlocksOfSevenModules)
{
    OpenedFile& file = OpenShortRide();
    ASSERT_NE(file.pGrid, nullptr);
    CGrid_PFL_Analysis& grid = *file.pGrid;
    // Rows and columns belong to the sheet that is showing, so the periods sheet has to be chosen
    // before its size is read or changed.
    grid.SetSheetNumber(1, FALSE);
    const long nRows = grid.GetNumberRows();
    ASSERT_GT(nRows, 100);
    ASSERT_GE(grid.GetNumberCols(), 8);
    // Eight module columns: the first eight of the pane's.
    grid.SetNumberCols(8, FALSE);
    CString heading8;
    // Column 7 is the eighth module, and row -2 holds the headings. The text is kept now because
    // it must turn up as the only module heading of the second block.
    grid.QuickGetText(7, -2, &heading8);
    ASSERT_FALSE(heading8.IsEmpty());
    // The summary sheet is showing when Build starts, so the writer has to switch to the periods
    // sheet itself and then put the summary back.
    grid.SetSheetNumber(0, FALSE);
    SetComponentRows({{"RP_PFL_PERIODES_TABLE", 1, TRUE}});
    CReport report;
    ASSERT_TRUE(Build(report, file));
    // The pane keeps the sheet it showed.
    EXPECT_EQ(grid.GetSheetNumber(), 0);

    // The heading, the averages and the row numbers are repeated in each block, hence 2 of each.
    // Labels are padded to 7 characters, so "1" is followed by six blanks and the last row number
    // is formatted with %-7ld to match.
    EXPECT_EQ(Count(report, "Index  "), 2);
    EXPECT_EQ(Count(report, "Avr.:  "), 2);
    EXPECT_EQ(Count(report, "1      "), 2);
    CString last;
    last.Format("%-7ld", nRows - 1);
    EXPECT_EQ(Count(report, last), 2);
    // The second block: one module, in the first value cell.
    const auto texts = Texts(report);
    std::vector<size_t> indexes;
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i]->GetText() == "Index  ")
            indexes.push_back(i);
    ASSERT_EQ(indexes.size(), 2u);
    // The cell right after the second "Index" is the first value cell, at 150 + 153 = 303, so the
    // eighth module starts again at the left instead of keeping an eighth position.
    EXPECT_STREQ(texts[indexes[1] + 1]->GetText(), heading8);
    EXPECT_EQ(texts[indexes[1] + 1]->GetRect().left, 150 + 9 * 17);
    EXPECT_EQ(texts[indexes[1] + 1]->GetFormat(), static_cast<UINT>(DT_RIGHT));
    // A row of the first block: its number, then the values of columns 0 to 6.
    CString cell;
    grid.SetSheetNumber(1, FALSE);
    grid.QuickGetText(3, 0, &cell);
    // Counted from the first "Index", offset 17 is the value of column 0 in grid row 0, and 3 more
    // is column 3. The offset takes in the heading cells in between, so a change to the heading
    // lines moves it.
    EXPECT_STREQ(texts[indexes[0] + 17 + 3]->GetText(), cell);
}

TEST_F(CMvxRep_PersonalFileTest, WithoutPrintColoursEveryTextIsBlackAndWithThemTheAveragesAreRed)
{
    OpenedFile& file = OpenShortRide();
    ASSERT_NE(file.pGrid, nullptr);
    SetComponentRows({{"RP_PFL_PERIODES_STAT_TABLE", 1, TRUE},
                      {"RP_PFL_PERIODES_TABLE", 1, TRUE},
                      {"RP_PFL_ANALYSIS_MODULES_LEGEND", 1, TRUE},
                      {"RP_PFL_ANALYSIS_MODULES_LEGEND_BASIC", 2, TRUE}});
    CReport plain;
    ASSERT_TRUE(Build(plain, file, FALSE));
    // Makes sure the table was written at all; otherwise the colour loop could pass on a report
    // with hardly any text.
    ASSERT_NE(Find(plain, "Avr.:  "), nullptr);
    for (const CTextBox* p : Texts(plain))
        EXPECT_EQ(p->GetColor(), kBlack) << p->GetText().GetString();

    CReport coloured;
    ASSERT_TRUE(Build(coloured, file, TRUE));
    const auto texts = Texts(coloured);
    size_t nAverage = 0;
    // The bounds are tested before the text is read, and the assertion below also makes sure that
    // a cell follows the label, since both are checked.
    while (nAverage < texts.size() && texts[nAverage]->GetText() != "Avr.:  ")
        ++nAverage;
    ASSERT_LT(nAverage + 1, texts.size());
    EXPECT_EQ(texts[nAverage]->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(texts[nAverage + 1]->GetColor(), RGB(255, 0, 0));
    // The periods headings and the legend in the modules' colours.
    file.pGrid->SetSheetNumber(1, FALSE);
    const auto* pModule =
        dynamic_cast<CMOPFL_AnalyseModule*>(static_cast<CMorvexObj*>(file.pGrid->GetCellValue(1, 0)));
    // The cast gives null if the cell holds something other than an analysis module, and the
    // module is read right after this.
    ASSERT_NE(pModule, nullptr);
    // A black module would look the same with and without colours and prove nothing.
    ASSERT_NE(static_cast<COLORREF>(pModule->m_nColor), kBlack);
    size_t nIndex = 0;
    while (nIndex < texts.size() && texts[nIndex]->GetText() != "Index  ")
        ++nIndex;
    ASSERT_LT(nIndex + 1, texts.size());
    EXPECT_EQ(texts[nIndex + 1]->GetColor(), static_cast<COLORREF>(pModule->m_nColor));
    bool bLegendColoured = false;
    // One legend entry is enough: a text in font 5 that begins with the module's name and has the
    // module's colour. Find returns 0 only for a match at the very start.
    for (const CTextBox* p : texts)
        bLegendColoured |= p->GetText().Find(pModule->m_strModuleName) == 0 &&
                           p->GetColor() == static_cast<COLORREF>(pModule->m_nColor) && p->GetFont() == 5;
    EXPECT_TRUE(bLegendColoured);

    // The picture shows the report's current page, so the page with the averages has to be chosen
    // first. The counted strip is one line high, 42 units, starting at the top of the averages
    // label.
    coloured.SetCurrentPage(PageOf(coloured, texts[nAverage]));
    testsupport::PngPixels png(m_shots.Shot(coloured, "training_averages"));
    ASSERT_TRUE(png.Ok());
    const int y = Pixels(texts[nAverage]->GetRect().top);
    EXPECT_GT(png.Count(CRect(Pixels(150), y, Pixels(1900), y + Pixels(42)),
                        [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 90 && GetBValue(c) < 90; }),
              20);
}

// Guards against a writer that takes the grid on show instead of the grid of its own file. The
// rides differ in length, 120 and 60 seconds, so a mixed-up grid shows in the last row number and
// in the page count.
TEST_F(CMvxRep_PersonalFileTest, TwoOpenFilesEachPrintTheirOwnReport)
{
    OpenedFile& first = OpenShortRide("Novak", 120);
    OpenedFile& second = OpenShortRide("Berg", 60);
    ASSERT_NE(first.pGrid, nullptr);
    ASSERT_NE(second.pGrid, nullptr);
    ASSERT_NE(first.pGrid, second.pGrid);
    // The pane shows the second file; the first report still builds from
    // the first file and its own grid.
    ASSERT_EQ(m_pane->GetCurrentGrid(), second.pGrid);
    SetComponentRows({{"RP_PFL_PERSINFO", 1, TRUE},
                      {"RP_PFL_PERSINFO_NAME", 2, TRUE},
                      {"RP_PFL_FILEINFO", 1, TRUE},
                      {"RP_PFL_FILEINFO_FILE_NAME", 2, TRUE},
                      {"RP_PFL_PERIODES_TABLE", 1, TRUE}});
    // Both reports are built before either is checked, so a second build that disturbed the first
    // report would be noticed.
    for (OpenedFile* pFile : {&first, &second}) {
        CReport& report = pFile->document->GetReport();
        ASSERT_TRUE(Build(report, *pFile));
    }
    for (OpenedFile* pFile : {&first, &second}) {
        const CReport& report = pFile->document->GetReport();
        EXPECT_STREQ(ValueAfter(report, "Name:"), "Jana " + pFile->pPerson->m_strLastName);
        EXPECT_STREQ(ValueAfter(report, "File name:"), pFile->pPerson->GetFileName());
        pFile->pGrid->SetSheetNumber(1, FALSE);
        CString last;
        last.Format("%-7ld", pFile->pGrid->GetNumberRows() - 1);
        // Once in each block of seven modules.
        EXPECT_EQ(Count(report, last), (pFile->pGrid->GetNumberCols() + 6) / 7)
            << pFile->pPerson->m_strLastName.GetString();
    }
    EXPECT_GT(first.document->GetReport().GetPageCount(), second.document->GetReport().GetPageCount());
}

TEST_F(CMvxRep_PersonalFileTest, APageWithoutAFileLeavesTheReportAsItWas)
{
    OpenedFile& file = OpenShortRide();
    CReport& report = file.document->GetReport();
    ASSERT_TRUE(Build(report, file));
    const size_t nElements = report.GetElements().size();
    const int nPages = report.GetPageCount();
    // Moves off page 0 so that a refused build which still reset the current page would be caught.
    // The elements and the page count are noted before for the same reason.
    report.SetCurrentPage(1);
    CMvxRep_PersonalFile writer;
    EXPECT_FALSE(writer.Build(report, nullptr));
    // A page created without opening a ride is the second way to have no file, next to a null
    // page.
    CPFL_View_Signals_Recall empty;
    EXPECT_FALSE(writer.Build(report, &empty));
    EXPECT_EQ(report.GetElements().size(), nElements);
    EXPECT_EQ(report.GetPageCount(), nPages);
    EXPECT_EQ(report.GetCurrentPage(), 1);
}

TEST_F(CMvxRep_PersonalFileTest, TheStagedComponentsPrintTheRiderTheSessionAndTheAnalysis)
{
    OpenedFile& file = OpenShortRide();
    // The comments have to be in place before Build, because an empty one would leave no text to
    // find.
    file.pPerson->m_strComment = "Felt strong in the second half of the ride.";
    file.pSession->m_strComment = "Flat road";
    CReport& report = file.document->GetReport();
    ASSERT_TRUE(Build(report, file, TRUE, FALSE));
    // More than two pages are required because the second page is drawn further down and is
    // expected to be well filled.
    EXPECT_GT(report.GetPageCount(), 2);
    EXPECT_STREQ(ValueAfter(report, "Name:"), "Jana Novak");
    EXPECT_STREQ(ValueAfter(report, "Device:"), g_pMPA_SubDevicesSet->GetSubDeviceName("SDE_ZENTROVA"));
    CString date;
    file.pSession->FormatSampleTimeLocale(date, file.pWhole->m_nStartSample);
    EXPECT_STREQ(ValueAfter(report, "Date:"), date);
    EXPECT_STREQ(ValueAfter(report, "Session:"), file.pSession->GetName());
    // The whole session is interval 0: no interval line.
    EXPECT_EQ(Find(report, "Interval:"), nullptr);
    EXPECT_NE(Find(report, "PersonalFile comment:"), nullptr);
    EXPECT_NE(Find(report, "Felt strong in the second half of the ride."), nullptr);
    CString sessionLabel;
    // GetString is needed because Format takes variable arguments, which do not convert a CString
    // to the character pointer that %s reads.
    sessionLabel.Format("Session [%s] comment:", file.pSession->GetName().GetString());
    EXPECT_NE(Find(report, sessionLabel), nullptr);
    EXPECT_NE(Find(report, "Analysis modules legend:"), nullptr);
    // Statistics: the side headings of the pane's summary, the units cut off.
    file.pGrid->SetSheetNumber(0, FALSE);
    CString side;
    file.pGrid->QuickGetText(-1, 0, &side);
    CString sideCell;
    // %-18.18s pads a short heading to 18 characters and cuts a longer one to 18, and the blank
    // makes the cell 19 wide. A heading of 25 characters thus loses its last 7.
    sideCell.Format("%-18.18s ", side.GetString());
    EXPECT_NE(Find(report, sideCell), nullptr);

    testsupport::PngPixels first(m_shots.Shot(report, "training_page1"));
    ASSERT_TRUE(first.Ok());
    // The counted area starts at 384, just below the title line (342 + 42), so the header and
    // title can't supply the ink.
    EXPECT_GT(first.Count(CRect(Pixels(150), Pixels(384), Pixels(1900), Pixels(1200)), IsInk), 400);
    // Page 1 is the second page. It has no title, so its area starts at 300, the first line below
    // the header.
    report.SetCurrentPage(1);
    testsupport::PngPixels second(m_shots.Shot(report, "training_page2"));
    ASSERT_TRUE(second.Ok());
    EXPECT_GT(second.Count(CRect(Pixels(150), Pixels(300), Pixels(1900), Pixels(2600)), IsInk), 2000);
}

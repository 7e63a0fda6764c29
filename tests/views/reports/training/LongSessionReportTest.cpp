// The training report of the one-hour ride of the monitor road: its
// periods table alone passes 65 535 elements, and every page still draws
// its own part.

#include "tests/support/PngPixels.h"
#include "tests/views/reports/ReportPageShot.h"
#include "tests/views/reports/training/TrainingReportFixture.h"

using namespace trainingreport;
using reporttest::Pixels;

namespace {

class LongSessionReportTest : public TrainingReportTest {
protected:
    reporttest::CReportShots m_shots;
};

} // namespace

TEST_F(LongSessionReportTest, TheReportOfAnHourPagesPastSixtyFiveThousandElements)
{
    OpenedFile& file = Open(testsupport::RecordRideHour("ZENTROVA_Hour_Jana.pdb"));
    ASSERT_NE(file.pGrid, nullptr);
    file.pGrid->SetSheetNumber(1, FALSE);
    const long nRows = file.pGrid->GetNumberRows();
    const int nCols = file.pGrid->GetNumberCols();
    ASSERT_GT(nRows, 5000);
    g_pMPA_ParametersSet->SetParameterBool("Report_PFL_PrintColors", TRUE);
    g_pMPA_ParametersSet->SetParameterBool("Report_PFL_PrintWithBreaks", TRUE);
    CReport& report = file.document->GetReport();
    CMvxRep_PersonalFile writer;
    ASSERT_TRUE(writer.Build(report, file.pPage));

    const auto& elements = report.GetElements();
    ASSERT_GT(elements.size(), 65535u);
    const auto& ends = report.GetPageEnds();
    ASSERT_EQ(static_cast<int>(ends.size()), report.GetPageCount());
    EXPECT_EQ(ends.back(), static_cast<int>(elements.size()));
    // 57 lines a page at most: the periods rows alone need this many pages.
    const long nBlocks = (nCols + 6) / 7;
    EXPECT_GT(report.GetPageCount(), static_cast<int>(nBlocks * nRows / 57));
    for (size_t k = 1; k < ends.size(); ++k)
        ASSERT_GT(ends[k], ends[k - 1]) << k;

    // A page past element 65 535 holds one page's rows and its own footer.
    int nPage = 0;
    while (nPage < report.GetPageCount() && report.GetPageFirstElement(nPage) <= 70000)
        ++nPage;
    ASSERT_LT(nPage, report.GetPageCount());
    const int nOnPage = report.GetPageEndElement(nPage) - report.GetPageFirstElement(nPage);
    EXPECT_GT(nOnPage, 57 * 4);
    EXPECT_LE(nOnPage, 57 * 8 + 8);
    int nPageNumbers = 0;
    for (int i = report.GetPageFirstElement(nPage); i < report.GetPageEndElement(nPage); ++i)
        nPageNumbers += dynamic_cast<const CPageNum*>(elements[static_cast<size_t>(i)]) != nullptr;
    EXPECT_EQ(nPageNumbers, 1);
    report.SetCurrentPage(nPage);
    testsupport::PngPixels png(m_shots.Shot(report, "hour_late_page"));
    ASSERT_TRUE(png.Ok());
    EXPECT_GT(png.Count(CRect(Pixels(150), Pixels(300), Pixels(1900), Pixels(2650)),
                        [](COLORREF c) { return GetRValue(c) < 160 && GetGValue(c) < 160 && GetBValue(c) < 160; }),
              3000);
}

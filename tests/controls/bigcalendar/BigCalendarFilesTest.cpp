// The session calendar's files on a copy of the staged personals database:
// a rider's [FLs] rows reach the day cells of their dates, by date and
// time, whatever the time zone and decimal separator; rows of other
// people, sub-devices, types and periods stay out; rows without a date do
// not end the walk; a failing query shows its error and empties the cells;
// the days are marked with the gradient of their files' type.

#include "config/CurrentSubdevice.h"
#include "controls/bigcalendar/CMBigCalFileQuery.h"
#include "controls/bigcalendar/CMBigCalMonthsView.h"
#include "controls/bigcalendar/CMBigCalWeeksGrid.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPE_FLsSet.h"
#include "model/MorvexGlobals.h"
#include "tests/controls/bigcalendar/BigCalendarTestHost.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr LONG kRider = 77;
constexpr double kHalfSecond = 0.5 / 86400.0;

COleDateTime At(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return COleDateTime(y, m, d, h, min, s);
}

class BigCalendarFilesTest : public SystemDatabasesTest, protected bigcaltest::ViewsSetup {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        ASSERT_NE(g_pMPE_FLsSet, nullptr);
        CurrentSubdeviceId = 28;
        m_strSubdevice = GetCurrentSubdeviceType();
        ASSERT_FALSE(m_strSubdevice.IsEmpty());
        m_host.m_nPerson = kRider;
    }
    void TearDown() override
    {
        CurrentSubdeviceId = -1;
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }

    CDaoDatabase& Personals() { return *g_pMPE_FLsSet->m_pDatabase; }
    void AddRow(LONG nId, LONG nPerson, const char* type, const COleVariant& date, const CString& subdevice)
    {
        Personals().Execute("INSERT INTO [FLs] (ID, PersonID, FileType, Date, SubDeviceType) VALUES (?1, ?2, ?3, ?4, ?5)",
                            {COleVariant(nId), COleVariant(nPerson), COleVariant(type), date, COleVariant(subdevice)});
    }
    void AddFile(LONG nId, const char* type, const COleDateTime& date) { AddRow(nId, kRider, type, COleVariant(date), m_strSubdevice); }
    // The rider's files of 2026 and the rows around them that are not.
    void AddRidersYear()
    {
        AddFile(1, "FILETYPE_PFL", At(2026, 1, 1));
        AddFile(2, "FILETYPE_PFL", COleDateTime(At(2026, 12, 31, 23, 59, 59).m_dt + kHalfSecond));
        AddFile(3, "FILETYPE_RFL", At(2026, 3, 10, 18, 0, 0));   // after id 4 on the same day
        AddFile(4, "FILETYPE_PFL", At(2026, 3, 10, 7, 30, 0));
        AddFile(5, "FILETYPE_RFL", At(2026, 1, 30, 12, 0, 0));   // also a leading day of February's card
        AddFile(6, "FILETYPE_XYZ", At(2026, 5, 5, 9, 0, 0));     // a type the filter does not name
        AddRow(7, kRider, "FILETYPE_PFL", COleVariant(At(2026, 5, 6, 9, 0, 0)), "SDE_OTHER");
        AddRow(8, kRider + 1, "FILETYPE_PFL", COleVariant(At(2026, 5, 7, 9, 0, 0)), m_strSubdevice);
        AddFile(9, "FILETYPE_PFL", At(2025, 12, 31, 23, 59, 59));
        AddFile(10, "FILETYPE_PFL", At(2027, 1, 1));
    }

    // The ids in the cells of the view's enabled days, in cell order, and
    // whether any header or neighbour-month cell holds a file.
    static std::vector<LONG> IdsOf(const CMBigCalMonthsView& view, bool& bStray)
    {
        std::vector<LONG> ids;
        bStray = false;
        for (int k = 0; k < view.GetCardCount(); ++k) {
            for (int i = 0; i < 49; ++i) {
                const CMBigCalBtn& cell = view.GetCard(k).GetCell(i / 7, i % 7);
                if (i < 7 || !cell.m_bEnabled) {
                    bStray = bStray || cell.m_files.GetSize() > 0;
                    continue;
                }
                for (int f = 0; f < cell.m_files.GetSize(); ++f)
                    ids.push_back(cell.m_files.GetAt(f).m_nId);
            }
        }
        return ids;
    }
    // The day's cell in the twelve-months view of its year from January.
    static const CMBigCalBtn& DayCell(const CMBigCalMonthsView& view, const COleDateTime& day)
    {
        const CMBigCalMonthCard& card = view.GetCard(day.GetMonth() - 1);
        const int k = card.GetWeekdayOffset() + day.GetDay() - 1;
        return card.GetCell(1 + k / 7, k % 7);
    }

    std::unique_ptr<CMOTables> m_tables;
    CString m_strSubdevice;
};

TEST_F(BigCalendarFilesTest, TheRidersFilesOfThePeriodReachTheirDaysInAnyZoneAndWithADecimalComma)
{
    AddRidersYear();
    struct Setting {
        const char* zone;
        const char* locale;
    };
    const Setting settings[] = {{"UTC0", "en_US.UTF-8"}, {"CET-1CEST,M3.5.0,M10.5.0/3", "en_US.UTF-8"},
                                {"UTC0", "de_DE.UTF-8"}};
    for (const Setting& setting : settings) {
        SCOPED_TRACE(std::string(setting.zone) + " " + setting.locale);
        if (!LocaleInstalled(setting.locale)) {
            ADD_FAILURE() << setting.locale << " is not installed";
            continue;
        }
        ScopedTimeZone zone(setting.zone);
        ScopedUserLocale locale(setting.locale);
        CMBigCal12MonthsGrid view;
        Show(view, Day(2026, 1, 1), m_layout.m_rcMain);

        bool bStray = true;
        EXPECT_EQ(IdsOf(view, bStray), (std::vector<LONG>{1, 5, 4, 3, 2}));
        EXPECT_FALSE(bStray);
        const CMBigCalBtn& march10 = DayCell(view, Day(2026, 3, 10));
        ASSERT_EQ(march10.m_files.GetSize(), 2);
        EXPECT_EQ(march10.m_files.GetAt(0).m_date, At(2026, 3, 10, 7, 30, 0));
        EXPECT_EQ(march10.m_files.GetAt(1).m_strFileType, "FILETYPE_RFL");
        EXPECT_TRUE(march10.m_bHasPersonalFile);
        EXPECT_TRUE(march10.m_bHasRaceFile);
        const CMBigCalBtn& last = DayCell(view, Day(2026, 12, 31));
        ASSERT_EQ(last.m_files.GetSize(), 1);
        EXPECT_TRUE(last.m_bHasPersonalFile);
        EXPECT_FALSE(last.m_bHasRaceFile);

        // The weeks view from the Monday of 29 December 2025 takes the
        // last day of 2025 too, and nothing of another rider or device.
        CMBigCalWeeksGrid weeks;
        Show(weeks, Day(2025, 12, 29), m_layout.m_rcMain);
        std::vector<LONG> weekIds;
        for (int c = 1; c <= CMBigCalWeeksGrid::kWeeks; ++c) {
            for (int r = 1; r <= 7; ++r) {
                const CMBigCalBtn& cell = weeks.GetCell(r, c);
                for (int f = 0; f < cell.m_files.GetSize(); ++f)
                    weekIds.push_back(cell.m_files.GetAt(f).m_nId);
            }
        }
        EXPECT_EQ(weekIds, (std::vector<LONG>{9, 1, 5, 4, 3, 2, 10}));
    }
}

TEST_F(BigCalendarFilesTest, RowsWithoutAValidDateAreSkippedAndForeignTypesListedWithoutAFlag)
{
    AddRidersYear();
    AddRow(11, kRider, "FILETYPE_PFL", COleVariant::Null(), m_strSubdevice);
    AddRow(12, kRider, "FILETYPE_PFL", COleVariant(-1.0e7), m_strSubdevice);   // before any valid date
    // The set as the query leaves it, but without the bounds and the
    // filter that keep such rows out.
    CMPE_FLsSet set(&Personals());
    const int nCount = set.OpenSql("SELECT * FROM [FLs] WHERE PERSONID = ?1 ORDER BY DATE", {COleVariant(kRider)});
    ASSERT_EQ(nCount, 11);

    CMBigCalBtn cells[4];
    const COleDateTime days[] = {Day(2026, 1, 1), Day(2026, 3, 10), Day(2026, 5, 5), Day(2026, 12, 31)};
    for (int i = 0; i < 4; ++i) {
        cells[i].m_date = days[i];
        CMBigCalFileQuery::FillCell(&set, nCount, cells[i]);
    }
    ASSERT_EQ(cells[0].m_files.GetSize(), 1);
    EXPECT_EQ(cells[0].m_files.GetAt(0).m_nId, 1);
    EXPECT_EQ(cells[1].m_files.GetSize(), 2);
    ASSERT_EQ(cells[2].m_files.GetSize(), 1);
    EXPECT_EQ(cells[2].m_files.GetAt(0).m_strFileType, "FILETYPE_XYZ");
    EXPECT_FALSE(cells[2].m_bHasPersonalFile || cells[2].m_bHasRaceFile || cells[2].m_bHasActivityFile);
    ASSERT_EQ(cells[3].m_files.GetSize(), 1);
    EXPECT_EQ(cells[3].m_files.GetAt(0).m_nId, 2);
}

TEST_F(BigCalendarFilesTest, AFailingQueryShowsTheDatabaseErrorAndEmptiesTheCells)
{
    AddRidersYear();
    CMBigCal12MonthsGrid view;
    Show(view, Day(2026, 1, 1), m_layout.m_rcMain);
    ASSERT_EQ(DayCell(view, Day(2026, 1, 1)).m_files.GetSize(), 1);
    m_ui.Clear();

    if (g_pMPE_FLsSet->IsOpen())
        g_pMPE_FLsSet->Close();
    Personals().DeleteTableDef("FLs");
    view.LoadFiles();

    const auto boxes = m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.Find("FLs"), -1) << static_cast<const char*>(boxes[0].text);
    bool bStray = true;
    EXPECT_TRUE(IdsOf(view, bStray).empty());
    EXPECT_FALSE(DayCell(view, Day(2026, 1, 1)).m_bHasPersonalFile);
}

// A point well inside the cell's frame, away from its centred number.
COLORREF FillOf(const Gdiplus::Bitmap& bitmap, const CMBigCalBtn& cell)
{
    Gdiplus::Color color;
    bitmap.GetPixel(static_cast<INT>(cell.m_rcCell.X + cell.m_rcCell.Width * 0.15f),
                    static_cast<INT>(cell.m_rcCell.Y + cell.m_rcCell.Height * 0.5f), &color);
    return RGB(color.GetR(), color.GetG(), color.GetB());
}

TEST_F(BigCalendarFilesTest, DaysAreFilledWithTheGradientOfTheirFirstCheckedType)
{
    AddRidersYear();
    CMBigCal12MonthsGrid view;
    Show(view, Day(2026, 1, 1), m_layout.m_rcMain);
    Gdiplus::Bitmap bitmap(1000, 600, Gdiplus::PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics g(&bitmap);
        view.Draw(&g);
    }
    auto dominant = [](COLORREF c, int nChannel) {
        const int v[] = {GetRValue(c), GetGValue(c), GetBValue(c)};
        return v[nChannel] > v[(nChannel + 1) % 3] + 40 && v[nChannel] > v[(nChannel + 2) % 3] + 40;
    };
    const COLORREF personal = FillOf(bitmap, DayCell(view, Day(2026, 1, 1)));   // 0xFF2E3192
    const COLORREF race = FillOf(bitmap, DayCell(view, Day(2026, 1, 30)));      // 0xFF00A651
    const COLORREF both = FillOf(bitmap, DayCell(view, Day(2026, 3, 10)));
    const COLORREF none = FillOf(bitmap, DayCell(view, Day(2026, 1, 2)));
    EXPECT_TRUE(dominant(personal, 2)) << std::hex << personal;
    EXPECT_TRUE(dominant(race, 1)) << std::hex << race;
    EXPECT_EQ(both, personal);
    EXPECT_FALSE(dominant(none, 1) || dominant(none, 2)) << std::hex << none;
}

}  // namespace

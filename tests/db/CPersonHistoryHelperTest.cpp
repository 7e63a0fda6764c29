/*
 * The tests check how CPersonHistoryHelper turns four stored settings, two dates, a resolution and
 * an interval flag, into a period with start, end and caption. Load reads the settings and
 * computes the period; a step writes shifted dates back to the settings, and the tests call Load
 * again to take them up. Resolution 1 means days, 2 months and 3 years. The settings live in a
 * Parameters table that the fixture creates, so the stored dates can be checked directly.
 */
#include "db/CMPA_ParametersSet.h"
#include "db/CPersonHistoryHelper.h"

#include "tests/platform/dao/DaoTestFiles.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

namespace {

class PersonHistoryTest : public DaoTempDir {
protected:
    void SetUp() override
    {
        DaoTempDir::SetUp();
        m_db.Create(PathOf("MorvexParameters.mvb"), CString(dbLangGeneral) + ";pwd=kettle");
        CreateTable(m_db, "Parameters",
                    {{"Name", dbText, 255}, {"Value", dbText, 255}, {"Values", dbLongBinary}, {"Sort", dbInteger}});
        m_settings = std::make_unique<CMPA_ParametersSet>(&m_db);
    }
    void TearDown() override
    {
        // The settings set was built on m_db, so it goes before the database is closed.
        m_settings.reset();
        m_db.Close();
        DaoTempDir::TearDown();
    }

    void Settings(const COleDateTime& from, const COleDateTime& till, int resolution, BOOL interval)
    {
        // Dates are stored as their OLE day number, a double whose fraction is the time of day.
        m_settings->SetParameterDouble("PersonHistory_From", from.m_dt);
        m_settings->SetParameterDouble("PersonHistory_Till", till.m_dt);
        m_settings->SetParameterInt("PersonHistory_Resolution", resolution);
        m_settings->SetParameterInt("PersonHistory_Interval", interval);
    }

    static CString Text(const COleDateTime& d) { return d.Format("%Y-%m-%d %H:%M:%S"); }
    // Comparing as text down to the second keeps rounding in the day fraction out of the checks.
    CString Stored(const char* key) { return Text(COleDateTime(m_settings->GetParameterDouble(key))); }

    CDaoDatabase m_db;
    std::unique_ptr<CMPA_ParametersSet> m_settings;
};

} // namespace

TEST_F(PersonHistoryTest, PeriodsCoverTheirWholeDayMonthOrYear)
{
    struct Case {
        int resolution;
        BOOL interval;
        COleDateTime from, till;
        const char* start;
        const char* end;
        const char* caption;
    };
    // With the flag off, one period around the from date is taken: 15 March 2024 by month gives 1
    // to 31 March. With it on, the start comes from the first date and the end from the second: 15
    // November 2023 to 2 February 2024 ends on 29 February, a leap day. December checks that
    // finding a month's end works across the year's end.
    const Case cases[] = {
        {2, FALSE, COleDateTime(2024, 3, 15, 10, 0, 0), COleDateTime(2024, 3, 15, 10, 0, 0), "2024-03-01 00:00:00",
         "2024-03-31 23:59:59", "03.2024"},
        {2, TRUE, COleDateTime(2023, 11, 15, 0, 0, 0), COleDateTime(2024, 2, 2, 0, 0, 0), "2023-11-01 00:00:00",
         "2024-02-29 23:59:59", "11.2023 - 02.2024"},
        {2, FALSE, COleDateTime(2023, 12, 5, 0, 0, 0), COleDateTime(2023, 12, 5, 0, 0, 0), "2023-12-01 00:00:00",
         "2023-12-31 23:59:59", "12.2023"},
        {3, FALSE, COleDateTime(2024, 6, 1, 0, 0, 0), COleDateTime(2024, 6, 1, 0, 0, 0), "2024-01-01 00:00:00",
         "2024-12-31 23:59:59", "2024"},
        {3, TRUE, COleDateTime(2022, 6, 1, 0, 0, 0), COleDateTime(2024, 6, 1, 0, 0, 0), "2022-01-01 00:00:00",
         "2024-12-31 23:59:59", "2022 - 2024"},
        {7, FALSE, COleDateTime(2024, 6, 1, 0, 0, 0), COleDateTime(2024, 6, 1, 0, 0, 0), "2024-01-01 00:00:00",
         "2024-12-31 23:59:59", "2024"},   // an unknown resolution reads as a year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Settings(c.from, c.till, c.resolution, c.interval);
        CPersonHistoryHelper history(m_settings.get());
        history.Load();
        EXPECT_EQ(Text(history.GetStart()), CString(c.start));
        EXPECT_EQ(Text(history.GetEnd()), CString(c.end));
        EXPECT_EQ(history.GetCaption(), CString(c.caption));
    }
}

TEST_F(PersonHistoryTest, DaysShowTheUsersShortDate)
{
    // The day caption uses the user's short date format, so the locale is fixed for this test.
    ScopedUserLocale locale("C.UTF-8");
    // The till date lies two days later, but with the flag off it is ignored and the period ends
    // on 28 February.
    Settings(COleDateTime(2024, 2, 28, 0, 0, 0), COleDateTime(2024, 3, 1, 0, 0, 0), 1, FALSE);
    CPersonHistoryHelper history(m_settings.get());
    history.Load();
    EXPECT_EQ(Text(history.GetEnd()), CString("2024-02-28 23:59:59"));
    EXPECT_EQ(history.GetCaption(), COleDateTime(2024, 2, 28, 0, 0, 0).Format(VAR_DATEVALUEONLY));

    // The flag is changed in the helper alone, so Compute is called; Load would read the stored
    // FALSE back.
    history.m_bInterval = TRUE;
    history.Compute();
    EXPECT_EQ(Text(history.GetEnd()), CString("2024-03-01 23:59:59"));   // across the leap day
    EXPECT_NE(history.GetCaption().Find(" - "), -1);
}

TEST_F(PersonHistoryTest, SteppingCrossesMonthAndYearEndsAndStopsAtTheRange)
{
    Settings(COleDateTime(2024, 1, 10, 0, 0, 0), COleDateTime(2024, 1, 10, 0, 0, 0), 2, FALSE);
    CPersonHistoryHelper history(m_settings.get());
    history.Load();
    ASSERT_TRUE(history.StepBack());
    // A month step stores whole months: from 10 January 2024 it goes to 1 December 2023, with the
    // till date at that month's last second.
    EXPECT_EQ(Stored("PersonHistory_From"), CString("2023-12-01 00:00:00"));
    EXPECT_EQ(Stored("PersonHistory_Till"), CString("2023-12-31 23:59:59"));
    history.Load();
    ASSERT_TRUE(history.StepForward());
    history.Load();
    EXPECT_EQ(history.GetCaption(), CString("01.2024"));

    Settings(COleDateTime(2024, 2, 28, 12, 0, 0), COleDateTime(2024, 2, 28, 12, 0, 0), 1, FALSE);
    history.Load();
    ASSERT_TRUE(history.StepForward());
    // A day step moves the date by one and keeps the time of day, here noon.
    EXPECT_EQ(Stored("PersonHistory_From"), CString("2024-02-29 12:00:00"));

    Settings(COleDateTime(2101, 5, 1, 0, 0, 0), COleDateTime(2101, 5, 1, 0, 0, 0), 3, FALSE);
    history.Load();
    // A year step forward from 2101 is refused, while the step back below still works.
    EXPECT_FALSE(history.StepForward());
    EXPECT_EQ(Stored("PersonHistory_From"), CString("2101-05-01 00:00:00"));   // nothing written
    EXPECT_TRUE(history.StepBack());

    // Spans are not stepped.
    Settings(COleDateTime(2023, 1, 1, 0, 0, 0), COleDateTime(2024, 1, 1, 0, 0, 0), 3, TRUE);
    history.Load();
    EXPECT_FALSE(history.StepBack());
    EXPECT_FALSE(history.StepForward());
}

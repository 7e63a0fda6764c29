/*
 * Checks local calendar time, time spans, text formatting, conversion to the Windows time
 * structures and the archive form. The fixture pins the time zone, so that expected local fields
 * can be written as constants next to UTC instants computed separately by std::chrono. Tests that
 * depend on local fields use the fixture; those on plain spans, the current time and the archive
 * do not.
 */
#include "platform/base/CTime.h"

#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/SystemTime.h"
#include "tests/support/FrameworkExceptions.h"

#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <locale.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

// Central European rules without the zone database.
class CTimeTest : public testing::Test {
    // A POSIX zone rule: UTC+1 in winter, and UTC+2 from the last Sunday in March until 03:00
    // summer time on the last Sunday in October.
    ScopedTimeZone m_zone{"CET-1CEST,M3.5.0,M10.5.0/3"};
};

// Computes the expected instant purely from the UTC calendar, so neither the time zone nor the
// class under test has a part in it. Dates before 1970 give negative values.
time_t Utc(year_month_day date, int h, int m, int s)
{
    return static_cast<time_t>((sys_days{date} + hours{h} + minutes{m} + seconds{s}).time_since_epoch().count());
}

} // namespace

TEST_F(CTimeTest, LocalFieldsAndTheInstant)
{
    struct Case {
        int y, mo, d, h, mi, s;
        time_t utc;
        int dayOfWeek;
    };
    // The last column counts weekdays from 1 for Sunday, so Thursday, 1 January 1970 is 5. The
    // 1900 row has a negative instant, and its UTC date falls in the previous year.
    const Case cases[] = {
        {2024, 3, 5, 14, 7, 9, Utc(2024y / 3 / 5, 13, 7, 9), 3},    // winter: UTC+1, a Tuesday
        {2024, 7, 1, 12, 0, 0, Utc(2024y / 7 / 1, 10, 0, 0), 2},    // summer: UTC+2, a Monday
        {1970, 1, 1, 1, 0, 0, 0, 5},
        {1900, 1, 1, 0, 0, 0, Utc(1899y / 12 / 31, 23, 0, 0), 2},
        {2024, 12, 31, 23, 59, 59, Utc(2024y / 12 / 31, 22, 59, 59), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
        const CTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.GetTime(), c.utc);
        EXPECT_EQ(t.GetYear(), c.y);
        EXPECT_EQ(t.GetMonth(), c.mo);
        EXPECT_EQ(t.GetDay(), c.d);
        EXPECT_EQ(t.GetHour(), c.h);
        EXPECT_EQ(t.GetMinute(), c.mi);
        EXPECT_EQ(t.GetSecond(), c.s);
        EXPECT_EQ(t.GetDayOfWeek(), c.dayOfWeek);
    }
}

TEST_F(CTimeTest, FieldsOutOfRangeThrowAndLateDaysRollOver)
{
    struct Case {
        int y, mo, d, h, mi, s;
    };
    // Each row breaks a single field by the smallest step, such as hour 24 or second 60, so a
    // missing check on one field can't hide behind another.
    const Case bad[] = {
        {1899, 12, 31, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},  {2024, 13, 1, 0, 0, 0}, {2024, 1, 0, 0, 0, 0},
        {2024, 1, 32, 0, 0, 0},  {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60},
        {2024, 1, 1, -1, 0, 0},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s);
        EXPECT_TRUE(ThrowsInvalidArg([&] { CTime(c.y, c.mo, c.d, c.h, c.mi, c.s); }));
    }
    // Day 30 lies within the general range of 1 to 31 and is accepted. February 2023 has 28 days,
    // so the two extra days lead to 2 March.
    const CTime feb30(2023, 2, 30, 0, 0, 0);
    EXPECT_EQ(feb30.GetMonth(), 3);
    EXPECT_EQ(feb30.GetDay(), 2);
}

TEST_F(CTimeTest, DaylightFlagPicksTheHourThatHappensTwice)
{
    // 2024-10-27 02:30 happens in summer time and again in winter time.
    const CTime summer(2024, 10, 27, 2, 30, 0, 1);
    // The last argument selects the reading: 1 takes 02:30 as UTC+2, which is 00:30 UTC, and 0
    // takes it as UTC+1, which is 01:30 UTC.
    const CTime winter(2024, 10, 27, 2, 30, 0, 0);
    EXPECT_EQ(summer.GetTime(), Utc(2024y / 10 / 27, 0, 30, 0));
    EXPECT_EQ(winter.GetTime(), Utc(2024y / 10 / 27, 1, 30, 0));
    EXPECT_EQ((winter - summer).GetTotalSeconds(), 3600);
}

TEST_F(CTimeTest, SpansAreExactSeconds)
{
    // Noon on 30 March is 11:00 UTC. Adding 86400 seconds gives 11:00 UTC on the 31st, when the
    // clock is already at UTC+2 and shows 13:00.
    const CTime start(2024, 3, 30, 12, 0, 0);
    // One day of seconds across the spring change ends an hour later on the clock.
    const CTime next = start + CTimeSpan(1, 0, 0, 0);
    EXPECT_EQ(next.GetDay(), 31);
    EXPECT_EQ(next.GetHour(), 13);
    EXPECT_EQ(next - start, CTimeSpan(86400));

    const CTime yearEnd(2023, 12, 31, 23, 59, 59);
    const CTime newYear = yearEnd + CTimeSpan(1);
    EXPECT_EQ(newYear.GetYear(), 2024);
    EXPECT_EQ(newYear.GetMonth(), 1);
    EXPECT_EQ(newYear.GetDay(), 1);
    EXPECT_EQ(newYear.GetHour(), 0);
    EXPECT_LT(yearEnd, newYear);
    EXPECT_EQ(newYear - CTimeSpan(1), yearEnd);

    CTime t = start;
    t += CTimeSpan(0, 1, 0, 0);
    t -= CTimeSpan(0, 0, 30, 0);
    EXPECT_EQ(t.GetHour(), 12);
    EXPECT_EQ(t.GetMinute(), 30);
}

TEST(CTimeSpan, ComponentsAndTotals)
{
    // The totals build on each other: 1 * 24 + 2 = 26 hours, 26 * 60 + 3 = 1563 minutes, 1563 * 60
    // + 4 = 93784 seconds.
    const CTimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    EXPECT_EQ(span.GetTotalHours(), 26);
    EXPECT_EQ(span.GetTotalMinutes(), 1563);
    EXPECT_EQ(span.GetTotalSeconds(), 93784);
    EXPECT_EQ(span.Format("%D days %H:%M:%S, 100%%"), "1 days 02:03:04, 100%");

    // Every component of a negative span carries the sign, but the formatted text shows it on the
    // days alone.
    const CTimeSpan negative = -span;
    EXPECT_EQ(negative.GetDays(), -1);
    EXPECT_EQ(negative.GetHours(), -2);
    EXPECT_EQ(negative.GetSeconds(), -4);
    EXPECT_EQ(negative.GetTotalMinutes(), -1563);
    EXPECT_EQ(negative.Format("%D %H:%M:%S"), "-1 02:03:04");
    EXPECT_LT(negative, span);
    EXPECT_EQ(span + negative, CTimeSpan(0));
}

TEST_F(CTimeTest, FormatUsesEnglishNamesAndTheZone)
{
    const CTime t(2024, 3, 5, 14, 7, 9);
    const CTime summer(2024, 7, 1, 12, 0, 0);
    // Copied into a string because the buffer setlocale returns may be overwritten by the next
    // call. The old locale is restored before the checks.
    const std::string before = std::setlocale(LC_TIME, nullptr);
    // A process locale with other names must not leak in.
    std::setlocale(LC_TIME, "de_DE.UTF-8");
    const CString text = t.Format("%A %d %B %Y %H:%M:%S %Z %z");
    std::setlocale(LC_TIME, before.c_str());
    EXPECT_EQ(text, "Tuesday 05 March 2024 14:07:09 CET +0100");
    EXPECT_EQ(summer.Format("%Z %z"), "CEST +0200");
    EXPECT_EQ(t.FormatGmt("%Y-%m-%d %H:%M:%S %Z %z"), "2024-03-05 13:07:09 UTC +0000");
    EXPECT_EQ(t.Format("%#d.%#m.%y %I %p"), "5.3.24 02 PM");
}

TEST_F(CTimeTest, AgreesWithFileTimeAndSystemTime)
{
    // Covers the epoch, a winter and a summer date, an instant before 1970, and 2038-01-19
    // 03:14:08 UTC, which is 2^31 and so one second too late for a signed 32-bit time.
    const time_t instants[] = {0, Utc(2024y / 3 / 5, 13, 7, 9), Utc(2024y / 7 / 1, 10, 0, 0),
                               Utc(1950y / 6 / 15, 4, 5, 6), Utc(2038y / 1 / 19, 3, 14, 8)};
    for (time_t instant : instants) {
        SCOPED_TRACE(instant);
        const CTime t(instant);
        // Sub-second parts of a FILETIME are dropped.
        const FILETIME ft = AfxTimeToFileTime(instant, 999'999'999);
        // Almost a full second was added, so rounding would give the next second. For the 1950
        // instant, cutting toward zero would do so too; the fraction has to be dropped downwards.
        EXPECT_EQ(CTime(ft).GetTime(), instant);

        FILETIME local{};
        // With both winter and summer instants in the list, the local conversion has to use the
        // offset in force at that instant, or its hour would differ from the one CTime shows.
        ASSERT_TRUE(FileTimeToLocalFileTime(&ft, &local));
        SYSTEMTIME viaFileTime{};
        ASSERT_TRUE(FileTimeToSystemTime(&local, &viaFileTime));
        SYSTEMTIME viaCTime{};
        ASSERT_TRUE(t.GetAsSystemTime(viaCTime));
        EXPECT_EQ(viaCTime.wYear, viaFileTime.wYear);
        EXPECT_EQ(viaCTime.wMonth, viaFileTime.wMonth);
        EXPECT_EQ(viaCTime.wDay, viaFileTime.wDay);
        EXPECT_EQ(viaCTime.wDayOfWeek, viaFileTime.wDayOfWeek);
        EXPECT_EQ(viaCTime.wHour, viaFileTime.wHour);
        EXPECT_EQ(viaCTime.wMinute, viaFileTime.wMinute);
        EXPECT_EQ(viaCTime.wSecond, viaFileTime.wSecond);
        EXPECT_EQ(CTime(viaCTime).GetTime(), instant);

        // The OLE date of the same instant shows the same local fields.
        const COleDateTime fromCTime(t);
        // Built from the FILETIME that still has the fraction, yet it must equal the date built
        // from whole seconds.
        const COleDateTime fromFileTime(ft);
        EXPECT_EQ(fromCTime.GetStatus(), COleDateTime::valid);
        EXPECT_EQ(fromCTime, fromFileTime);
        EXPECT_EQ(fromCTime, COleDateTime(viaFileTime));
        EXPECT_EQ(fromCTime.GetHour(), t.GetHour());
        EXPECT_EQ(fromCTime.GetDayOfWeek(), t.GetDayOfWeek());
    }
}

TEST(CTime, CurrentTimeIsNow)
{
    // The clock may tick between the calls, so the result is checked against a reading on either
    // side and not for equality.
    const time_t before = std::time(nullptr);
    const CTime now = CTime::GetCurrentTime();
    const time_t after = std::time(nullptr);
    EXPECT_GE(now.GetTime(), before);
    EXPECT_LE(now.GetTime(), after);
}

TEST(CTime, ArchiveFormIsEightBytes)
{
    CMemFile file;
    {
        // The inner block closes and destroys the storing archive before the file's length and
        // bytes are read.
        CArchive ar(&file, CArchive::store);
        // Each value takes eight bytes, lowest byte first: the time's 08 comes first and its 01
        // last, and the span of -2 in two's complement becomes FE followed by seven FF.
        ar << CTime(0x0102030405060708LL) << CTimeSpan(-2);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    // Storing left the file position at the end, so it has to go back before the bytes can be
    // read.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    const std::vector<BYTE> expected = {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,
                                        0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(bytes, expected);

    CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&in, CArchive::load);
    CTime t;
    CTimeSpan s;
    ar >> t >> s;
    EXPECT_EQ(t.GetTime(), 0x0102030405060708LL);
    EXPECT_EQ(s.GetTotalSeconds(), -2);
}

/*
 * Checks the conversions between FILETIME tick counts, SYSTEMTIME fields, time_t seconds and
 * formatted text. Small helpers join and split the two 32-bit halves of a tick count and build
 * field values, so the tests can list their cases as plain numbers. The table tests convert one
 * way, compare, and in part convert back to show that nothing was lost. Tests that depend on local
 * time hold a ScopedTimeZone for their whole body, because the expected offsets hold only under
 * that zone rule.
 */
#include "platform/base/SystemTime.h"

#include "platform/base/LastError.h"

#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// A FILETIME tick is 100 nanoseconds, so one millisecond is 10,000 ticks, the step used in the
// tests below.
constexpr unsigned long long kTicksPerSecond = 10'000'000ULL;
// Ticks from 1601-01-01 to 1970-01-01: 134,774 days of 86,400 seconds make 11,644,473,600 seconds,
// times 10,000,000.
constexpr unsigned long long kUnixEpochTicks = 116'444'736'000'000'000ULL;

unsigned long long Ticks(const FILETIME& ft)
{
    // The high half is widened before the shift; shifting a 32-bit DWORD by 32 bits would be
    // undefined.
    return (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

FILETIME FileTime(unsigned long long ticks)
{
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// Nothing is range-checked, so invalid dates can be built on purpose. wDayOfWeek stays 0, which
// means Sunday, whatever the date is.
SYSTEMTIME Sys(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    st.wMilliseconds = static_cast<WORD>(ms);
    return st;
}

// A POSIX zone rule: one hour ahead of UTC in winter (the sign counts westward), two in summer,
// from the last Sunday in March at 02:00 to the last Sunday in October at 03:00 local time.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

} // namespace

TEST(SystemTime, KnownFileTimes)
{
    struct Case {
        unsigned long long ticks;
        SYSTEMTIME st;
        // Held apart from st because Sys leaves the weekday at 0; 0 is Sunday and 4 is Thursday.
        int dayOfWeek;
    };
    // The last row is the final second of 2023 plus 9,990,000 ticks, which is 999 milliseconds, so
    // one more millisecond would change the year.
    const Case cases[] = {
        {0, Sys(1601, 1, 1), 1},                                                   // a Monday
        {kUnixEpochTicks, Sys(1970, 1, 1), 4},                                     // a Thursday
        {kUnixEpochTicks + 1'709'164'800ULL * kTicksPerSecond, Sys(2024, 2, 29), 4},
        {kUnixEpochTicks + 1'704'067'199ULL * kTicksPerSecond + 9'990'000, Sys(2023, 12, 31, 23, 59, 59, 999), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        const FILETIME ft = FileTime(c.ticks);
        SYSTEMTIME st{};
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
        EXPECT_EQ(st.wYear, c.st.wYear);
        EXPECT_EQ(st.wMonth, c.st.wMonth);
        EXPECT_EQ(st.wDay, c.st.wDay);
        EXPECT_EQ(st.wHour, c.st.wHour);
        EXPECT_EQ(st.wMinute, c.st.wMinute);
        EXPECT_EQ(st.wSecond, c.st.wSecond);
        EXPECT_EQ(st.wMilliseconds, c.st.wMilliseconds);
        EXPECT_EQ(st.wDayOfWeek, c.dayOfWeek);

        FILETIME back{};
        SYSTEMTIME in = c.st;
        in.wDayOfWeek = 6;  // ignored on input
        ASSERT_TRUE(SystemTimeToFileTime(&in, &back));
        EXPECT_EQ(Ticks(back), c.ticks - c.ticks % 10'000);  // milliseconds are the finest unit
    }
}

TEST(SystemTime, RoundTripsAcrossMonthYearAndLeapEnds)
{
    // Covers the century rule (2000 has a 29 February, 1900 goes from 28 February to 1 March) and
    // both ends of the range: the first millisecond of 1601 and the last one of 30827.
    const SYSTEMTIME cases[] = {
        Sys(2024, 2, 29, 12, 0, 0, 1), Sys(2023, 2, 28, 23, 59, 59, 999), Sys(2000, 2, 29), Sys(1900, 3, 1),
        Sys(1999, 12, 31, 23, 59, 59), Sys(30827, 12, 31, 23, 59, 59, 999), Sys(1601, 1, 1, 0, 0, 0, 1),
    };
    for (const SYSTEMTIME& in : cases) {
        SCOPED_TRACE(in.wYear);
        FILETIME ft{};
        ASSERT_TRUE(SystemTimeToFileTime(&in, &ft));
        SYSTEMTIME out{};
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &out));
        EXPECT_EQ(out.wYear, in.wYear);
        EXPECT_EQ(out.wMonth, in.wMonth);
        EXPECT_EQ(out.wDay, in.wDay);
        EXPECT_EQ(out.wHour, in.wHour);
        EXPECT_EQ(out.wMinute, in.wMinute);
        EXPECT_EQ(out.wSecond, in.wSecond);
        EXPECT_EQ(out.wMilliseconds, in.wMilliseconds);
    }
    // One millisecond after the end of a leap day is the first of March.
    FILETIME ft{};
    const SYSTEMTIME end = Sys(2024, 2, 29, 23, 59, 59, 999);
    ASSERT_TRUE(SystemTimeToFileTime(&end, &ft));
    // 10,000 ticks are one millisecond, so the carry has to run through seconds, minutes, hours
    // and day into the month.
    const FILETIME next = FileTime(Ticks(ft) + 10'000);
    SYSTEMTIME st{};
    ASSERT_TRUE(FileTimeToSystemTime(&next, &st));
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 1);
    EXPECT_EQ(st.wHour, 0);
    EXPECT_EQ(st.wMilliseconds, 0);
}

TEST(SystemTime, RejectsFieldsOutOfRange)
{
    // Each row breaks a single limit, by one step where it can: the years on either side of 1601
    // to 30827, month 0 and 13, days the month lacks, hour 24, minute and second 60, millisecond
    // 1000.
    const SYSTEMTIME cases[] = {
        Sys(1600, 12, 31), Sys(30828, 1, 1),     Sys(2024, 13, 1),          Sys(2024, 0, 1),
        Sys(2023, 2, 29),  Sys(2024, 4, 31),     Sys(2024, 1, 0),           Sys(2024, 1, 1, 24),
        Sys(2024, 1, 1, 0, 60), Sys(2024, 1, 1, 0, 0, 60), Sys(2024, 1, 1, 0, 0, 0, 1000),
    };
    for (const SYSTEMTIME& st : cases) {
        SCOPED_TRACE(testing::Message() << st.wYear << "-" << st.wMonth << "-" << st.wDay << " " << st.wHour << ":"
                                        << st.wMinute << ":" << st.wSecond << "." << st.wMilliseconds);
        FILETIME ft{123, 456};
        // Cleared for each row, so an error code left by the row before cannot satisfy the check.
        SetLastError(0);
        EXPECT_FALSE(SystemTimeToFileTime(&st, &ft));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    // The high half 0x80000000 makes 2^63 ticks, the first count with the top bit set, and this is
    // already refused.
    const FILETIME top{0, 0x80000000u};
    SYSTEMTIME st{};
    EXPECT_FALSE(FileTimeToSystemTime(&top, &st));
}

TEST(SystemTime, LocalFileTimesFollowTheZoneAtThatInstant)
{
    ScopedTimeZone zone(kBerlin);
    struct Case {
        SYSTEMTIME utc;
        int offsetHours;
    };
    // Both changes fall at 01:00 UTC: in spring 02:00 at offset 1, in autumn 03:00 at offset 2.
    // The pairs one second apart therefore show that the offset is chosen by the UTC instant and
    // not by the date.
    const Case cases[] = {
        {Sys(2024, 1, 15, 12, 0, 0, 250), 1},
        {Sys(2024, 7, 15, 12, 0, 0, 250), 2},
        {Sys(2024, 3, 31, 0, 59, 59), 1},   // last second before the spring change
        {Sys(2024, 3, 31, 1, 0, 0), 2},
        {Sys(2024, 10, 27, 0, 59, 59), 2},  // last second of summer time
        {Sys(2024, 10, 27, 1, 0, 0), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.utc.wMonth << "-" << c.utc.wDay << " " << c.utc.wHour);
        FILETIME utc{};
        ASSERT_TRUE(SystemTimeToFileTime(&c.utc, &utc));
        FILETIME local{};
        ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
        EXPECT_EQ(Ticks(local) - Ticks(utc), c.offsetHours * 3600ULL * kTicksPerSecond);
        // Back again, except in autumn, where the local hour 02:00-03:00 happens twice.
        if (c.utc.wMonth != 10) {
            FILETIME back{};
            ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
            EXPECT_EQ(Ticks(back), Ticks(utc));
        }
    }
}

TEST(SystemTime, ClockReadingsAgree)
{
    ScopedTimeZone zone(kBerlin);
    FILETIME before{};
    GetSystemTimeAsFileTime(&before);
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    SYSTEMTIME local{};
    GetLocalTime(&local);
    FILETIME after{};
    GetSystemTimeAsFileTime(&after);

    FILETIME utcTicks{};
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &utcTicks));
    // SYSTEMTIME drops what is below a millisecond, so utc can read up to 9,999 ticks earlier than
    // before. The upper bound needs no such allowance, since cutting only lowers the value.
    EXPECT_GE(Ticks(utcTicks) + 10'000, Ticks(before));
    EXPECT_LE(Ticks(utcTicks), Ticks(after));

    FILETIME localTicks{};
    ASSERT_TRUE(SystemTimeToFileTime(&local, &localTicks));
    FILETIME expected{};
    // The local reading is compared with the first UTC reading moved into the zone; two seconds
    // cover the time that passed between the calls.
    ASSERT_TRUE(FileTimeToLocalFileTime(&before, &expected));
    const long long diff = static_cast<long long>(Ticks(localTicks)) - static_cast<long long>(Ticks(expected));
    // The difference is taken as signed, because an unsigned one would turn a slightly early
    // reading into a huge number.
    EXPECT_LT(diff < 0 ? -diff : diff, static_cast<long long>(2 * kTicksPerSecond));
    const std::time_t now = std::time(nullptr);
    EXPECT_LE(AfxFileTimeToTime(before) - now, 1);
}

TEST(SystemTime, TimeTConversionsRoundDown)
{
    EXPECT_EQ(Ticks(AfxTimeToFileTime(0)), kUnixEpochTicks);
    EXPECT_EQ(Ticks(AfxTimeToFileTime(1, 500'000'000)), kUnixEpochTicks + 15'000'000);
    // One second before the first representable tick; the result stops at 0 instead of wrapping
    // round.
    EXPECT_EQ(Ticks(AfxTimeToFileTime(-11'644'473'601LL)), 0u);  // before 1601
    // -0.5 seconds must become -1. Plain integer division would cut towards zero and give 0.
    EXPECT_EQ(AfxFileTimeToTime(FileTime(kUnixEpochTicks - 5'000'000)), -1);  // half a second before 1970
    EXPECT_EQ(AfxFileTimeToTime(FileTime(kUnixEpochTicks + 19'999'999)), 1);
}

TEST(SystemTime, FormatSystemTimeCodes)
{
    // Its wDayOfWeek is 0, yet "Tue" is expected below, so the formatter has to work out the
    // weekday from the date.
    const SYSTEMTIME tuesday = Sys(2024, 3, 5, 14, 7, 9);
    struct Case {
        const char* format;
        const char* text;
    };
    // 5 March is day 31 + 29 + 5 = 65. Weeks counted from the first Sunday (7 January) give 09,
    // from the first Monday (1 January) 10. The # and - flags drop leading zeros, an unknown code
    // or a lone % stays as it is, and the zone codes are empty when no zone is passed.
    const Case cases[] = {
        {"%d.%m.%Y %H:%M:%S", "05.03.2024 14:07:09"},
        {"%y|%b|%B|%a|%A|%h", "24|Mar|March|Tue|Tuesday|Mar"},
        {"%j %w %U %W", "065 2 09 10"},
        {"%I %p", "02 PM"},
        {"%#d.%#m. %#H:%#M %-d", "5.3. 14:7 5"},
        {"%e|%D|%F|%R|%T", " 5|03/05/24|2024-03-05|14:07|14:07:09"},
        {"%c|%x|%X", "03/05/24 14:07:09|03/05/24|14:07:09"},
        {"%#c", "Tuesday, March 5, 2024 14:07:09"},
        {"%#x", "Tuesday, March 5, 2024"},
        {"100%% %Q %", "100% %Q %"},
        {"%z%Z", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(AfxFormatSystemTime(c.format, tuesday), c.text);
    }
    // Hour 0 is shown as 12 AM and hour 12 as 12 PM; a bare remainder by 12 would print 00 for
    // both.
    EXPECT_EQ(AfxFormatSystemTime("%I:%M %p", Sys(2024, 1, 1, 0, 5)), "12:05 AM");
    EXPECT_EQ(AfxFormatSystemTime("%I %p", Sys(2024, 1, 1, 12)), "12 PM");
    EXPECT_EQ(AfxFormatSystemTime("%U %W %j", Sys(2024, 1, 1)), "00 01 001");   // a Monday
    EXPECT_EQ(AfxFormatSystemTime("%U %W %j", Sys(2023, 1, 1)), "01 00 001");   // a Sunday
    EXPECT_EQ(AfxFormatSystemTime("%j", Sys(2024, 12, 31)), "366");
    EXPECT_EQ(AfxFormatSystemTime("%z %Z", tuesday, "CET", 3600), "+0100 CET");
    // -12,600 seconds are three and a half hours; the sign belongs to the whole offset, so the
    // minutes stay positive.
    EXPECT_EQ(AfxFormatSystemTime("%z", tuesday, "X", -(3 * 3600 + 30 * 60)), "-0330");
}

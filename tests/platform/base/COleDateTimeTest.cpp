/*
 * These tests pin down a date type that stores a DATE, a double counting days from 30 December
 * 1899, together with a valid, invalid or null status. The Stamp helpers turn broken-down fields
 * into dates and compare the getters against them, while Store, Load and Blob do the same for the
 * archived bytes. On top of these, the tests cover range limits, rounding, arithmetic, ordering,
 * hashing, locale-dependent formatting and parsing, and conversion from system times. Tests that
 * depend on a locale or time zone set it for a limited scope and skip locales that are not
 * installed.
 */
#include "platform/base/COleDateTime.h"

#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CMap.h"
#include "platform/base/CMemFile.h"
#include "platform/base/SystemTime.h"
#include "tests/support/FrameworkExceptions.h"

#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <limits>
#include <locale.h>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// The order matches the constructor and SetDateTime: year, month, day, hour, minute, second. The
// tables rely on it for their brace lists.
struct Stamp {
    int y, mo, d, h, mi, s;
};

// The status is asserted first because the getters return an error value for a date that is not
// valid. A failed ASSERT leaves only this helper; the calling test goes on.
void ExpectFields(const COleDateTime& dt, const Stamp& e)
{
    ASSERT_EQ(dt.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(dt.GetYear(), e.y);
    EXPECT_EQ(dt.GetMonth(), e.mo);
    EXPECT_EQ(dt.GetDay(), e.d);
    EXPECT_EQ(dt.GetHour(), e.h);
    EXPECT_EQ(dt.GetMinute(), e.mi);
    EXPECT_EQ(dt.GetSecond(), e.s);
}

COleDateTime Make(const Stamp& s)
{
    return COleDateTime(s.y, s.mo, s.d, s.h, s.mi, s.s);
}

// Close must come before GetLength, since bytes still buffered in the archive are not in the file
// yet. The seek is needed because storing leaves the position at the end.
Bytes Store(const COleDateTime& dt)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << dt;
        ar.Close();
    }
    Bytes out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

// The file reads directly from the by-value parameter, which outlives it. An exception from the
// archive passes through to the caller.
COleDateTime Load(Bytes bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    // A starting value unlike those in the tests reveals a load that leaves the date untouched.
    COleDateTime dt(12345.0);
    ar >> dt;
    return dt;
}

// Builds the archived form by hand, including combinations that a stored date would not produce:
// four bytes of status, then the eight bytes of the double.
Bytes Blob(int status, double value)
{
    Bytes b(12);
    std::memcpy(b.data(), &status, 4);
    std::memcpy(b.data() + 4, &value, 8);
    return b;
}

// SetStatus changes the status only; the DATE of 1 January 2024 stays behind it.
COleDateTime WithStatus(COleDateTime::DateTimeStatus status)
{
    COleDateTime dt(2024, 1, 1, 0, 0, 0);
    dt.SetStatus(status);
    return dt;
}

} // namespace

TEST(COleDateTime, KnownDateValues)
{
    struct Case {
        DATE value;
        Stamp fields;
        // Counts from Sunday = 1, so 30 December 1899, a Saturday, is 7.
        int dayOfWeek;
        int dayOfYear;
    };
    // In a negative DATE the whole part counts days backwards, but the fraction still runs forward
    // from midnight. So -1.25 is 29 December at 06:00, not 28 December at 18:00, and -2.75 is 28
    // December at 18:00.
    const Case cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0}, 7, 364},
        {2.0, {1900, 1, 1, 0, 0, 0}, 2, 1},
        {-1.25, {1899, 12, 29, 6, 0, 0}, 6, 363},
        {-1.5, {1899, 12, 29, 12, 0, 0}, 6, 363},
        {-2.75, {1899, 12, 28, 18, 0, 0}, 5, 362},
        {60.0, {1900, 2, 28, 0, 0, 0}, 4, 59},     // no 29 February 1900
        {61.0, {1900, 3, 1, 0, 0, 0}, 5, 60},
        {45352.5, {2024, 3, 1, 12, 0, 0}, 6, 61},
        {45657.0 + 0.75, {2024, 12, 31, 18, 0, 0}, 3, 366},
        {-657434.0, {100, 1, 1, 0, 0, 0}, 6, 1},
        {2958465.0 + 86399.0 / 86400.0, {9999, 12, 31, 23, 59, 59}, 6, 365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const COleDateTime dt(c.value);
        ExpectFields(dt, c.fields);
        EXPECT_EQ(dt.GetDayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(dt.GetDayOfYear(), c.dayOfYear);
        // The way back from fields to DATE must agree too; EXPECT_DOUBLE_EQ allows the last few
        // bits of the seconds fraction to differ.
        EXPECT_DOUBLE_EQ(Make(c.fields).m_dt, c.value);
        EXPECT_DOUBLE_EQ(static_cast<DATE>(Make(c.fields)), c.value);
    }
}

TEST(COleDateTime, FieldsThatAreNoDateGiveInvalid)
{
    // Each entry breaks a single limit: the length of a month, the years 100 to 9999, or the range
    // of a month, day, hour, minute or second. 1900 is divisible by 100 but not by 400, so it has
    // no 29 February.
    const Stamp cases[] = {
        {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0}, {99, 12, 31, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},  {2024, 1, 0, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60}, {2024, 1, 1, -1, 0, 0},
    };
    for (const Stamp& s : cases) {
        SCOPED_TRACE(testing::Message() << s.y << "-" << s.mo << "-" << s.d << " " << s.h << ":" << s.mi << ":" << s.s);
        // Starts from a valid date, so the failed call must both change the status and reset the
        // value to 0.
        COleDateTime dt(45000.5);
        // SetDateTime returns 1 on failure and 0 on success, the reverse of a BOOL.
        EXPECT_EQ(dt.SetDateTime(s.y, s.mo, s.d, s.h, s.mi, s.s), 1);
        EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(dt.m_dt, 0.0);
        EXPECT_EQ(Make(s).GetStatus(), COleDateTime::invalid);
    }
    COleDateTime dt;
    EXPECT_EQ(dt.SetDate(2024, 2, 29), 0);
    EXPECT_EQ(dt.GetStatus(), COleDateTime::valid);
    // SetTime replaces the whole value: the date from SetDate is dropped and day 0, 30 December
    // 1899, takes its place.
    EXPECT_EQ(dt.SetTime(23, 59, 59), 0);
    ExpectFields(dt, {1899, 12, 30, 23, 59, 59});

    // The first two values lie one day outside the range, whose ends are -657434 and 2958465. NaN
    // compares false with any limit, so a check for "too small or too large" alone would let it
    // through.
    for (DATE bad : {-657435.0, 2958466.0, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(COleDateTime(bad).GetStatus(), COleDateTime::invalid);
    }
}

// Fields come from the value rounded to the nearest second, not cut off. Otherwise 10:00:00 stored
// a hair too low would read as 09:59:59.
TEST(COleDateTime, FieldsRoundToTheNearestSecond)
{
    const DATE ten = COleDateTime(2024, 3, 1, 10, 0, 0).m_dt;
    // 0.4 of a second stays below the half at which rounding would move to a neighbouring second.
    for (double error : {-1e-9, 1e-9, -0.4 / 86400.0, 0.4 / 86400.0}) {
        SCOPED_TRACE(error);
        const COleDateTime dt(ten + error);
        ExpectFields(dt, {2024, 3, 1, 10, 0, 0});
        EXPECT_EQ(dt.Format("%H:%M:%S"), "10:00:00");
    }
    // Ten hours of one-second steps collect floating error.
    COleDateTime dt(2024, 3, 1, 0, 0, 0);
    const COleDateTimeSpan second(0, 0, 0, 1);
    for (int i = 0; i < 36000; ++i)
        dt += second;
    // Confirms that the sum really has drifted from the exact value; without drift the format
    // check below would prove nothing.
    EXPECT_NE(dt.m_dt, ten);
    EXPECT_EQ(dt.Format("%Y-%m-%d %H:%M:%S"), "2024-03-01 10:00:00");
    SYSTEMTIME st{};
    ASSERT_TRUE(dt.GetAsSystemTime(st));
    EXPECT_EQ(st.wHour, 10);
    EXPECT_EQ(st.wMinute, 0);
    EXPECT_EQ(st.wSecond, 0);
    EXPECT_EQ(st.wMilliseconds, 0);
    // SYSTEMTIME counts from Sunday = 0, so this Friday is 5, whereas GetDayOfWeek gives 6 for the
    // same day.
    EXPECT_EQ(st.wDayOfWeek, 5);
    // The last second of a day rounds into the next day.
    ExpectFields(COleDateTime(ten - 10.0 / 24 + 1.0 - 0.2 / 86400.0), {2024, 3, 2, 0, 0, 0});
}

// Each row is run through +, -, += and -=, and the difference of the two dates must give the span
// back.
TEST(COleDateTime, ArithmeticCrossesMonthYearAndLeapEnds)
{
    struct Case {
        Stamp start;
        COleDateTimeSpan span;
        Stamp expected;
    };
    const COleDateTimeSpan day(1, 0, 0, 0);
    const Case cases[] = {
        {{2024, 2, 28, 0, 0, 0}, day, {2024, 2, 29, 0, 0, 0}},
        {{2024, 2, 29, 8, 0, 0}, day, {2024, 3, 1, 8, 0, 0}},
        {{2023, 2, 28, 0, 0, 0}, day, {2023, 3, 1, 0, 0, 0}},
        {{2023, 12, 31, 23, 59, 59}, COleDateTimeSpan(0, 0, 0, 1), {2024, 1, 1, 0, 0, 0}},
        {{1900, 3, 1, 0, 0, 0}, -day, {1900, 2, 28, 0, 0, 0}},
        {{2000, 3, 1, 0, 0, 0}, -day, {2000, 2, 29, 0, 0, 0}},
        {{1899, 12, 30, 6, 0, 0}, -day, {1899, 12, 29, 6, 0, 0}},      // into negative DATEs
        {{1899, 12, 29, 18, 0, 0}, COleDateTimeSpan(0, 12, 0, 0), {1899, 12, 30, 6, 0, 0}},
        {{1899, 12, 28, 23, 0, 0}, COleDateTimeSpan(0, 2, 0, 0), {1899, 12, 29, 1, 0, 0}},
        {{2024, 1, 31, 12, 0, 0}, COleDateTimeSpan(30, 12, 0, 0), {2024, 3, 2, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.y << "-" << c.start.mo << "-" << c.start.d << " " << c.start.h);
        const COleDateTime start = Make(c.start);
        const COleDateTime result = start + c.span;
        ExpectFields(result, c.expected);
        // Subtracting the negated span has to match adding it.
        EXPECT_EQ(start - (-c.span), result);
        COleDateTime moved = start;
        moved += c.span;
        EXPECT_EQ(moved, result);
        moved -= c.span;
        // Compared by fields, which tolerates a rounding error left by adding and subtracting the
        // span.
        ExpectFields(moved, c.start);
        // The tolerance of 1e-9 days is below a tenth of a millisecond.
        EXPECT_NEAR((result - start).m_span, c.span.m_span, 1e-9);
    }
    // Plain subtraction would give 0.25 - 1 = -0.75, which reads as day 0 at 18:00. The right
    // instant, 29 December at 06:00, is -1.25, so arithmetic cannot work on the raw DATE.
    EXPECT_DOUBLE_EQ((COleDateTime(1899, 12, 30, 6, 0, 0) - COleDateTimeSpan(1, 0, 0, 0)).m_dt, -1.25);
    // Stepping past the last representable day yields an invalid date and does not wrap or clamp.
    EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(1, 0, 0, 0)).GetStatus(),
              COleDateTime::invalid);
}

// GetDays, GetHours and the like split the span into parts, while the GetTotal calls give the
// whole span in one unit, cut to a whole number. Here 1 day 10:30:15 is 34 total hours, 34 * 60 +
// 30 = 2070 minutes and 2070 * 60 + 15 = 124215 seconds.
TEST(COleDateTime, DifferenceIsASpan)
{
    const COleDateTimeSpan span = COleDateTime(2024, 1, 2, 10, 30, 15) - COleDateTime(2024, 1, 1, 0, 0, 0);
    EXPECT_EQ(span.GetStatus(), COleDateTimeSpan::valid);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 10);
    EXPECT_EQ(span.GetMinutes(), 30);
    EXPECT_EQ(span.GetSeconds(), 15);
    EXPECT_EQ(span.GetTotalDays(), 1.0);
    EXPECT_EQ(span.GetTotalHours(), 34.0);
    EXPECT_EQ(span.GetTotalMinutes(), 2070.0);
    EXPECT_EQ(span.GetTotalSeconds(), 124215.0);
    EXPECT_EQ(span.Format("%D days, %H:%M:%S"), "1 days, 10:30:15");

    // An hour between two late times is a whole hour, not 0.99999.
    const COleDateTimeSpan hour = COleDateTime(2024, 6, 1, 10, 0, 0) - COleDateTime(2024, 6, 1, 9, 0, 0);
    EXPECT_EQ(hour.GetTotalHours(), 1.0);
    EXPECT_EQ(hour.GetTotalSeconds(), 3600.0);
    // The cast cuts off the fraction, so a total of 59.9999 would turn into 59.
    EXPECT_EQ(static_cast<int>(hour.GetTotalMinutes()), 60);

    // From 29 December 06:00 to midnight of day 0 is 18 hours, or 0.75 days; subtracting the raw
    // DATEs would give -1.25.
    EXPECT_DOUBLE_EQ((COleDateTime(-1.25) - COleDateTime(0.0)).m_span, -0.75);
    const COleDateTimeSpan back = COleDateTime(2024, 1, 1, 0, 0, 0) - COleDateTime(2024, 1, 2, 6, 0, 0);
    EXPECT_EQ(back.GetDays(), -1);
    // In a negative span each part carries the sign: -30 hours is -1 day and -6 hours. Format
    // shows the minus on the days only.
    EXPECT_EQ(back.GetHours(), -6);
    EXPECT_EQ(back.GetTotalHours(), -30.0);
    EXPECT_EQ(back.Format("%D %H:%M"), "-1 06:00");
}

TEST(COleDateTime, InvalidAndNullCarryThroughArithmetic)
{
    const COleDateTime valid(2024, 1, 1, 0, 0, 0);
    const COleDateTime invalid = WithStatus(COleDateTime::invalid);
    const COleDateTime null = WithStatus(COleDateTime::null);
    COleDateTimeSpan invalidSpan(1.0);
    invalidSpan.SetStatus(COleDateTimeSpan::invalid);
    COleDateTimeSpan nullSpan(1.0);
    nullSpan.SetStatus(COleDateTimeSpan::null);
    const COleDateTimeSpan day(1, 0, 0, 0);

    EXPECT_EQ((invalid + day).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((invalid - day).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((valid + invalidSpan).GetStatus(), COleDateTime::invalid);
    // When both occur, invalid wins over null.
    EXPECT_EQ((null + invalidSpan).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((null + day).GetStatus(), COleDateTime::null);
    EXPECT_EQ((valid + nullSpan).GetStatus(), COleDateTime::null);
    EXPECT_EQ((invalid - valid).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((valid - null).GetStatus(), COleDateTimeSpan::null);
    EXPECT_EQ((day + invalidSpan).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((-nullSpan).GetStatus(), COleDateTimeSpan::null);

    COleDateTime moved = invalid;
    moved += day;
    moved -= day;
    EXPECT_EQ(moved.GetStatus(), COleDateTime::invalid);
    // Format tells the two states apart: invalid gives a fixed message, null an empty string.
    EXPECT_EQ(moved.Format("%Y"), "Invalid DateTime");
    EXPECT_EQ(moved.Format(), "Invalid DateTime");
    EXPECT_EQ(moved.Format(VAR_TIMEVALUEONLY), "Invalid DateTime");
    EXPECT_EQ(null.Format("%Y"), "");
    EXPECT_EQ(null.Format(), "");
    EXPECT_EQ(invalidSpan.Format("%D"), "Invalid DateTimeSpan");
    EXPECT_EQ(nullSpan.Format("%D"), "");

    for (const COleDateTime& dt : {invalid, null}) {
        // The getters report the same error value for invalid and null, so a caller has to ask
        // GetStatus to tell them apart.
        EXPECT_EQ(dt.GetYear(), AFX_OLE_DATETIME_ERROR);
        EXPECT_EQ(dt.GetSecond(), AFX_OLE_DATETIME_ERROR);
        EXPECT_EQ(dt.GetDayOfWeek(), AFX_OLE_DATETIME_ERROR);
        SYSTEMTIME st{};
        EXPECT_FALSE(dt.GetAsSystemTime(st));
    }
    // A valid status over a DATE set out of range behaves as invalid.
    COleDateTime poked(2024, 1, 1, 0, 0, 0);
    poked.m_dt = 1e9;
    EXPECT_EQ(poked.GetYear(), AFX_OLE_DATETIME_ERROR);
    EXPECT_EQ(poked.Format("%Y"), "Invalid DateTime");
    EXPECT_EQ((poked + day).GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTime, ComparisonsNeedValidDates)
{
    const COleDateTime a(2024, 1, 1, 0, 0, 0);
    const COleDateTime b(2024, 1, 1, 0, 0, 1);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(b >= a);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a == COleDateTime(a.m_dt));

    // Negative DATEs order by instant: -1.5 is noon, -1.25 six in the morning.
    EXPECT_TRUE(COleDateTime(-1.25) < COleDateTime(-1.5));
    // By number -1.5 is smaller than -1.0, but it means noon of 29 December and -1.0 the midnight
    // before it. Comparing raw DATEs would reverse the order within such a day.
    EXPECT_FALSE(COleDateTime(-1.5) < COleDateTime(-1.0));
    EXPECT_TRUE(COleDateTime(-1.0) < COleDateTime(-1.25));
    EXPECT_TRUE(COleDateTime(-1.75) < COleDateTime(0.0));

    const COleDateTime invalid = WithStatus(COleDateTime::invalid);
    const COleDateTime null = WithStatus(COleDateTime::null);
    // An invalid date is not even equal to itself, much like NaN, while two null dates are equal.
    EXPECT_FALSE(invalid == invalid);
    EXPECT_TRUE(invalid != invalid);
    EXPECT_TRUE(null == WithStatus(COleDateTime::null));
    EXPECT_FALSE(null == a);
    // With an invalid or null operand these orderings are false both ways, so !(a < b) does not
    // imply a >= b.
    for (const COleDateTime& other : {invalid, null}) {
        EXPECT_FALSE(other < a);
        EXPECT_FALSE(a < other);
        EXPECT_FALSE(other <= a);
        EXPECT_FALSE(a >= other);
        EXPECT_FALSE(other > a);
    }
}

TEST(COleDateTime, UsableAsAMapKey)
{
    // Works only if equal dates also hash alike, whichever way they were made. The keys go in as
    // fields and are looked up once from parsed text and once from a raw DATE.
    CMap<COleDateTime, const COleDateTime&, int, int> map;
    map.SetAt(COleDateTime(2024, 3, 1, 0, 0, 0), 1);
    map.SetAt(COleDateTime(1899, 12, 29, 6, 0, 0), 2);
    int value = 0;
    COleDateTime parsed;
    {
        ScopedUserLocale user("C");
        ASSERT_TRUE(parsed.ParseDateTime("2024-03-01"));
    }
    EXPECT_TRUE(map.Lookup(parsed, value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(map.Lookup(COleDateTime(-1.25), value));
    EXPECT_EQ(value, 2);
    // -0.5 and 0.5 are the same instant (noon of day 0).
    std::unordered_set<COleDateTime> set{COleDateTime(0.5)};
    // The two doubles differ in their bits yet compare equal, so the hash must be the same for
    // both; otherwise the set would search the wrong bucket.
    EXPECT_EQ(set.count(COleDateTime(-0.5)), 1u);
}

TEST(COleDateTime, FormatWithStrftimeCodes)
{
    const COleDateTime dt(2024, 3, 5, 14, 7, 9);
    struct Case {
        const char* format;
        const char* text;
    };
    // The # flag drops the leading zero, so 05.03. becomes 5.3. The day of the year is 31 + 29 + 5
    // = 65, padded to three digits by %j.
    const Case cases[] = {
        {"%d.%m.%Y %H:%M:%S", "05.03.2024 14:07:09"},
        {"%y %b %B %a %A", "24 Mar March Tue Tuesday"},
        {"%j %p %I", "065 PM 02"},
        {"%#d.%#m.%Y", "5.3.2024"},
        {"%c|%x|%X", "03/05/24 14:07:09|03/05/24|14:07:09"},
        {"%b, %Y", "Mar, 2024"},
        {"%%d", "%d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(dt.Format(c.format), c.text);
    }
    EXPECT_EQ(COleDateTime(-1.25).Format("%Y-%m-%d %H:%M"), "1899-12-29 06:00");
    // A year below 1000 is written without padding, and %y keeps its last two digits.
    EXPECT_EQ(COleDateTime(100, 1, 1, 0, 0, 0).Format("%Y %y"), "100 00");
}

// Without flags, Format leaves out the part that carries no information: the time at midnight and
// the date on day 0.
TEST(COleDateTime, LocaleFormatForms)
{
    struct Case {
        const char* locale;
        const char* full;
        const char* date;
        const char* time;
        const char* midnight;
        const char* dayZero;
    };
    const Case cases[] = {
        {"C", "03/05/2024 14:07:09", "03/05/2024", "14:07:09", "03/05/2024", "06:30:00"},
        {"de_DE.UTF-8", "05.03.2024 14:07:09", "05.03.2024", "14:07:09", "05.03.2024", "06:30:00"},
        {"en_US.UTF-8", "03/05/2024 02:07:09 PM", "03/05/2024", "02:07:09 PM", "03/05/2024", "06:30:00 AM"},
    };
    const COleDateTime dt(2024, 3, 5, 14, 7, 9);
    const COleDateTime midnight(2024, 3, 5, 0, 0, 0);
    COleDateTime dayZero;
    // SetTime on a fresh date yields day 0, so Format should print the time alone.
    dayZero.SetTime(6, 30, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        if (!LocaleInstalled(c.locale)) {
            std::printf("locale %s is not installed; case skipped\n", c.locale);
            continue;
        }
        ScopedUserLocale user(c.locale);
        EXPECT_EQ(dt.Format(), c.full);
        EXPECT_EQ(dt.Format(VAR_DATEVALUEONLY | LOCALE_NOUSEROVERRIDE, LANG_USER_DEFAULT), c.date);
        EXPECT_EQ(dt.Format(VAR_TIMEVALUEONLY | LOCALE_NOUSEROVERRIDE, LANG_USER_DEFAULT), c.time);
        EXPECT_EQ(midnight.Format(), c.midnight);
        EXPECT_EQ(dayZero.Format(), c.dayZero);
    }
    ScopedUserLocale user("C");
    // The flag forces the time out even at midnight, where the default form would drop it.
    EXPECT_EQ(midnight.Format(VAR_TIMEVALUEONLY), "00:00:00");
    // 0.0 is both midnight and day 0; the time is printed, so the result is not empty.
    EXPECT_EQ(COleDateTime(0.0).Format(), "00:00:00");
    EXPECT_EQ(COleDateTime(0.0).Format(VAR_DATEVALUEONLY), "12/30/1899");
    // -1.25 lies before day 0, so its date counts and both parts appear.
    EXPECT_EQ(COleDateTime(-1.25).Format(), "12/29/1899 06:00:00");
}

TEST(COleDateTime, ParseReadsTheLocaleForms)
{
    struct Case {
        const char* locale;
        const char* text;
        DWORD flags;
        Stamp expected;
    };
    // The locale sets the field order: 03.05.2024 is 3 May in German, while 03/05/2024 is 5 March
    // in the C locale. The year-first form with dashes is read in either. Two-digit years become
    // 2024 for 24 and 1999 for 99. With AM and PM, 12:15 am is 00:15 and 12:15:30 PM stays
    // 12:15:30. Text without a date lands on 30 December 1899.
    const Case cases[] = {
        {"de_DE.UTF-8", "05.03.2024 14:07:09", 0, {2024, 3, 5, 14, 7, 9}},
        {"de_DE.UTF-8", "5.3.2024", 0, {2024, 3, 5, 0, 0, 0}},
        {"de_DE.UTF-8", "03.05.2024", 0, {2024, 5, 3, 0, 0, 0}},
        {"de_DE.UTF-8", "2024-03-05 14:07", 0, {2024, 3, 5, 14, 7, 0}},
        {"de_DE.UTF-8", "2024-03-05T14:07:09", 0, {2024, 3, 5, 14, 7, 9}},
        {"de_DE.UTF-8", "  05.03.24  ", 0, {2024, 3, 5, 0, 0, 0}},
        {"de_DE.UTF-8", "05.03.99", 0, {1999, 3, 5, 0, 0, 0}},
        {"de_DE.UTF-8", "14:07", 0, {1899, 12, 30, 14, 7, 0}},
        {"de_DE.UTF-8", "05.03.2024 14:07:09", VAR_DATEVALUEONLY, {2024, 3, 5, 0, 0, 0}},
        {"de_DE.UTF-8", "05.03.2024 14:07:09", VAR_TIMEVALUEONLY, {1899, 12, 30, 14, 7, 9}},
        {"C", "03/05/2024", 0, {2024, 3, 5, 0, 0, 0}},
        {"C", "3/5/2024 2:07 PM", 0, {2024, 3, 5, 14, 7, 0}},
        {"C", "12:15 am", 0, {1899, 12, 30, 0, 15, 0}},
        {"C", "12:15:30 PM", 0, {1899, 12, 30, 12, 15, 30}},
        {"C", "10 PM", 0, {1899, 12, 30, 22, 0, 0}},
        {"C", "0100-01-01", 0, {100, 1, 1, 0, 0, 0}},
        {"en_US.UTF-8", "03/05/2024 02:07:09 PM", 0, {2024, 3, 5, 14, 7, 9}},
        {"fi_FI.UTF-8", "05.03.2024 14.07.09", 0, {2024, 3, 5, 14, 7, 9}},
        {"ja_JP.UTF-8", "2024年03月05日 14時07分09秒", 0, {2024, 3, 5, 14, 7, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " '" << c.text << "'");
        if (!LocaleInstalled(c.locale)) {
            std::printf("locale %s is not installed; case skipped\n", c.locale);
            continue;
        }
        ScopedUserLocale user(c.locale);
        COleDateTime dt;
        // The flags keep one part of a full text: the date at midnight, or the time on day 0.
        ASSERT_TRUE(dt.ParseDateTime(c.text, c.flags));
        ExpectFields(dt, c.expected);
    }
}

TEST(COleDateTime, ParseFailureMakesTheDateInvalid)
{
    // Besides impossible dates, the list has hours outside 1 to 12 with AM or PM, a date without a
    // year, mixed or doubled separators, trailing text and surplus fields. A bare hour such as
    // "10" after a date is refused, although "10 PM" is accepted in the test above.
    const char* const texts[] = {
        "", "   ", "abc", "32.01.2024", "29.02.2023", "05.03.2024 10:61", "13:00 PM", "0:30 AM", "05.03",
        "05.03.2024 10", "5/3-2024", "05.03.2024 foo", "05.03.2024 14:07:09:01", "1.2.3.4", "05..03.2024",
        "05.03.2024 PM", "14:07 PM AM", "05.03.10000", "2024-03-05-", "1234567890.1.1",
    };
    if (!LocaleInstalled("de_DE.UTF-8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    ScopedUserLocale user("de_DE.UTF-8");
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Starts valid, so the invalid status can only come from the failed parse.
        COleDateTime dt(2024, 1, 1, 0, 0, 0);
        EXPECT_FALSE(dt.ParseDateTime(text));
        EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
    }
    COleDateTime dt;
    EXPECT_FALSE(dt.ParseDateTime(nullptr));
}

// Whatever Format writes, ParseDateTime must read back under the same locale and flags. This also
// covers the shortened forms: a missing time has to come back as midnight and a missing date as
// day 0.
TEST(COleDateTime, FormatAndParseRoundTripInManyLocales)
{
    const char* const locales[] = {"C",           "de_DE.UTF-8", "en_US.UTF-8", "en_GB.UTF-8",
                                   "fi_FI.UTF-8", "cs_CZ.UTF-8", "hu_HU.UTF-8", "ja_JP.UTF-8",
                                   "ko_KR.UTF-8", "ar_AE.UTF-8", "fr_FR.UTF-8", "sv_SE.UTF-8",
                                   "nb_NO.UTF-8", "sq_AL.UTF-8"};
    // The years 100 and 9999 come back only if the text holds the full year, since two digits
    // would be read as a recent one. 00:30 and 12:30 test the 12-hour clock at its turning points.
    const Stamp stamps[] = {
        {2024, 3, 5, 14, 7, 9}, {2024, 3, 5, 0, 0, 0},   {2024, 12, 31, 23, 59, 59}, {2000, 2, 29, 12, 0, 0},
        {2024, 1, 1, 0, 0, 1},  {1899, 12, 30, 6, 30, 0}, {1899, 12, 29, 6, 0, 0},    {100, 1, 1, 0, 0, 0},
        {9999, 12, 31, 23, 59, 59}, {1955, 7, 4, 12, 30, 0}, {2049, 1, 2, 0, 30, 0},
    };
    int tested = 0;
    for (const char* locale : locales) {
        if (!LocaleInstalled(locale)) {
            std::printf("locale %s is not installed; skipped\n", locale);
            continue;
        }
        ++tested;
        ScopedUserLocale user(locale);
        for (const Stamp& s : stamps) {
            const COleDateTime dt = Make(s);
            for (DWORD flags : {DWORD{0}, DWORD{VAR_DATEVALUEONLY}, DWORD{VAR_TIMEVALUEONLY}}) {
                const CString text = dt.Format(flags);
                SCOPED_TRACE(testing::Message() << locale << " flags " << flags << " '" << text.str() << "'");
                COleDateTime back;
                ASSERT_TRUE(back.ParseDateTime(text, flags));
                Stamp expected = s;
                if (flags == VAR_DATEVALUEONLY)
                    expected.h = expected.mi = expected.s = 0;
                // Text with only a time has lost its date, so the expected result moves to day 0.
                if (flags == VAR_TIMEVALUEONLY) {
                    expected.y = 1899;
                    expected.mo = 12;
                    expected.d = 30;
                }
                ExpectFields(back, expected);
                EXPECT_EQ(back, Make(expected));
            }
        }
    }
    // Fails if no locale was found at all, so that a run which skipped them all does not pass.
    EXPECT_GT(tested, 0);
}

TEST(COleDateTime, ArchiveFormIsStatusThenDate)
{
    // Twelve bytes: the four-byte status comes first, then the eight-byte double, the same layout
    // that Blob builds.
    const Bytes expected = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x40};
    EXPECT_EQ(Store(COleDateTime(2.5)), expected);  // 1900-01-01 12:00

    COleDateTime invalid(45000.0);
    invalid.SetStatus(COleDateTime::invalid);
    // An invalid date keeps its DATE in the archive; only the status, stored as 1, marks it.
    EXPECT_EQ(Store(invalid), Blob(1, 45000.0));

    const COleDateTime samples[] = {COleDateTime(2024, 3, 5, 14, 7, 9), COleDateTime(-1.25), COleDateTime(0.0),
                                    WithStatus(COleDateTime::null)};
    for (const COleDateTime& dt : samples) {
        SCOPED_TRACE(dt.m_dt);
        const COleDateTime back = Load(Store(dt));
        EXPECT_EQ(back.GetStatus(), dt.GetStatus());
        // Compared exactly, because the double is stored as it is and not through text or rounded
        // fields.
        EXPECT_EQ(back.m_dt, dt.m_dt);
    }
    const COleDateTime loadedInvalid = Load(Store(invalid));
    EXPECT_EQ(loadedInvalid.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(loadedInvalid.m_dt, 45000.0);
}

TEST(COleDateTime, ArchiveLoadChecksWhatItReads)
{
    // 7 and -1 match none of the known states, so the loaded date becomes invalid rather than
    // carrying an undefined status.
    EXPECT_EQ(Load(Blob(7, 45000.0)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(Load(Blob(-1, 45000.0)).GetStatus(), COleDateTime::invalid);
    // The status claims valid, but the value lies outside the range or is not a number, so it is
    // overruled.
    EXPECT_EQ(Load(Blob(0, 1e9)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(Load(Blob(0, std::numeric_limits<double>::quiet_NaN())).GetStatus(), COleDateTime::invalid);
    // Eight bytes hold the status and only half of the double, so the read runs out and the
    // archive throws.
    const Bytes shortBlob = {0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(ThrowsFrameworkException<CArchiveException>([&] { Load(shortBlob); }));
}

TEST(COleDateTime, FromSystemAndFileTimes)
{
    // In this notation the sign is reversed: CET-1 means one hour ahead of UTC. Summer time runs
    // from the last Sunday of March to the last Sunday of October.
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    SYSTEMTIME st{};
    st.wYear = 2024;
    st.wMonth = 7;
    st.wDay = 1;
    st.wHour = 10;
    st.wMinute = 20;
    st.wSecond = 30;
    st.wMilliseconds = 900;  // dropped, not rounded up
    const COleDateTime fromSystem(st);
    // A SYSTEMTIME is taken as it stands, without zone conversion. Its 900 milliseconds would turn
    // second 30 into 31 if they reached the rounding to the nearest second.
    ExpectFields(fromSystem, {2024, 7, 1, 10, 20, 30});
    SYSTEMTIME back{};
    ASSERT_TRUE(fromSystem.GetAsSystemTime(back));
    EXPECT_EQ(back.wMilliseconds, 0);
    // st left the weekday at 0, so the 1 for Monday was worked out from the date.
    EXPECT_EQ(back.wDayOfWeek, 1);

    // A FILETIME is UTC and shows as local time (summer: UTC+2).
    FILETIME ft{};
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
    ExpectFields(COleDateTime(ft), {2024, 7, 1, 12, 20, 30});
    // The same zone in winter is only one hour ahead, so the start of the epoch shows as 01:00.
    ExpectFields(COleDateTime(static_cast<time_t>(0)), {1970, 1, 1, 1, 0, 0});
    COleDateTime assigned;
    assigned = ft;
    ExpectFields(assigned, {2024, 7, 1, 12, 20, 30});

    SYSTEMTIME bad = st;
    bad.wMonth = 13;
    EXPECT_EQ(COleDateTime(bad).GetStatus(), COleDateTime::invalid);

    // Taken before GetCurrentTime and in whole seconds, so the gap cannot be negative unless the
    // clock is set back. The upper limit of two seconds leaves room for a second boundary and a
    // slow run.
    const time_t before = std::time(nullptr);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const COleDateTime earlier(before);
    const COleDateTimeSpan gap = now - earlier;
    EXPECT_GE(gap.GetTotalSeconds(), 0.0);
    EXPECT_LE(gap.GetTotalSeconds(), 2.0);
}

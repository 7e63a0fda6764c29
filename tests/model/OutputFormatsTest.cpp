/*
 * Checks the builders that turn numbers, times and file names into display text, largely through
 * tables of input and expected string. FormatOutputValueTable and DoubleToStrTable run once per
 * decimal separator, which the fixture sets before each run and restores afterwards; the other
 * tests run once. Where a builder may leave the caller's string alone, that string starts as
 * "old", so replaced, emptied and untouched text can be told apart.
 */
#include "model/OutputFormats.h"
#include "tests/model/UserSeparatorFixture.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// NaN is not below zero, so a plain sign test does not catch it. Its outcome is fixed per builder:
// OF_TIME_LONG empties the text, OF_TIME_SEC_HUN_INS keeps it, DoubleToStr gives "nan".
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using OutputFormats = UserSeparatorTest;

// Expected texts write the user's separator as '~'; clock fractions are
// always '.'. Every case starts from the text "old", so a case that must
// leave the caller's text shows it.
TEST_P(OutputFormats, FormatOutputValueTable)
{
    struct Case {
        int code;
        double value;
        int decimals;
        const char* expected;
    };
    // The codes differ in the unit they read: 3725450 ms, 372545 hundredths and 3725.45 s are all
    // 1 h 2 min 5.45 s, so the first rows differ just in the parts a code drops. Fractions are
    // cut, not rounded: 1999 ms past the minute ends in 01.99.
    const Case cases[] = {
        {OF_TIME_LONG, 3725450, 0, "1:02:05.45"},
        {OF_TIME_LONG_TENTH, 3725450, 0, "1:02:05.4"},
        {OF_TIME_LONG_NO_HOURS, 3725450, 0, "02:05.45"},
        {OF_TIME_LONG_NO_HOURS_IN10MS, 372545, 0, "02:05.45"},
        {OF_TIME_LONG_NO_MILI_IN10MS, 372545, 0, "1:02:05"},
        {OF_TIME_LONG_INS, 3725.45, 0, "1:02:05.45"},
        {OF_TIME_LONG_NO_HOURS_INS, 3725.45, 0, "02:05.45"},
        {OF_TIME_LONG_NO_MILI_INS, 3725.45, 0, "1:02:05"},
        {OF_TIME_SEC_HUN_INS, 5.07, 0, "05.07"},
        // Hours beyond the day, seconds of code 11 beyond the minute.
        {OF_TIME_LONG, 90061999, 0, "25:01:01.99"},
        {OF_TIME_SEC_HUN_INS, 65.5, 0, "65.50"},
        // Truncation toward zero, but no loss to rounding noise (4.35 * 1000).
        {OF_TIME_LONG_INS, 0.0199, 0, "0:00:00.01"},
        {OF_TIME_SEC_HUN_INS, 4.35, 0, "04.35"},
        {OF_TIME_LONG, 999.9, 0, "0:00:00.99"},
        {OF_TIME_LONG, -0.5, 0, "0:00:00.00"},
        // Negative times: empty, except code 11, which keeps the text.
        {OF_TIME_LONG, -1, 0, ""},
        {OF_TIME_LONG_TENTH, -1, 0, ""},
        {OF_TIME_LONG_NO_HOURS, -1, 0, ""},
        {OF_TIME_LONG_NO_HOURS_IN10MS, -1, 0, ""},
        {OF_TIME_LONG_NO_MILI_IN10MS, -1, 0, ""},
        {OF_TIME_LONG_INS, -1, 0, ""},
        {OF_TIME_LONG_NO_HOURS_INS, -1, 0, ""},
        {OF_TIME_LONG_NO_MILI_INS, -3725.45, 0, ""},
        {OF_TIME_SEC_HUN_INS, -5.07, 0, "old"},
        {OF_TIME_LONG, kNaN, 0, ""},
        {OF_TIME_SEC_HUN_INS, kNaN, 0, "old"},
        // Values.
        {OF_VALUE, 2.5, 0, "3"},
        {OF_VALUE, 2.5, 2, "2~50"},
        {OF_VALUE, 2.5, -1, "2~5"},
        {OF_VALUE, -2.7, 0, "-3"},
        {OF_VALUE, -2.5, 0, "-3"},
        {OF_VALUE, -0.4, 0, "0"},
        {OF_VALUE, -2.346, 2, "-2~35"},
        // No text of its own.
        {OF_NONE, 12, 0, ""},
        {OF_TIME_MID, 12, 0, "old"},
        {12, 12, 0, "old"},
        {-1, 12, 0, "old"},
    };
    for (const Case& c : cases) {
        CString text("old");
        FormatOutputValue(text, c.code, c.value, c.decimals);
        EXPECT_EQ(text.str(), WithSep(c.expected)) << "code " << c.code << " value " << c.value;
    }
}

TEST_P(OutputFormats, DoubleToStrTable)
{
    struct Case {
        double value;
        int digits;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        // Significant digits: zeros after the separator go, the separator stays.
        {1.0, 10, -1, "1~"},
        {2.5, 10, -1, "2~5"},
        {0.0, 10, -1, "0~"},
        {-0.0, 10, -1, "0~"},
        {-2.5, 10, -1, "-2~5"},
        {0.1, 10, -1, "0~1"},
        {1.0 / 3, 10, -1, "0~3333333333"},
        {1.23456789012, 10, -1, "1~23456789"},
        {0.05, 10, -1, "5~e-002"},
        {150, 2, -1, "1~5e+002"},
        {-150, 2, -1, "-1~5e+002"},
        {123456789012.0, 10, -1, "1~23456789e+011"},
        {9.99, 2, -1, "10~"}, // rounding moves the first digit
        {99.96, 3, -1, "100~"},
        {999.6, 3, -1, "1~e+003"},
        {0.0123, 3, -1, "1~23e-002"},
        {0.5, 1, -1, "0~5"},
        {1e300, 10, -1, "1~e+300"},
        // "%g".
        {2.5, -1, -1, "2~5"},
        {1e6, -1, -1, "1e+06"},
        {1234567, -1, -1, "1~23457e+06"},
        // Whole numbers: half away from zero.
        {2.7, -1, 0, "3"},
        {-2.7, -1, 0, "-3"},
        {0.5, -1, 0, "1"},
        {-0.5, -1, 0, "-1"},
        {-0.4, -1, 0, "0"},
        {1e20, -1, 0, "100000000000000000000"},
        {1234567.4, -1, 0, "1234567"},
        {8.9e18, -1, 0, "8900000000000000000"},
        {-8.9e18, -1, 0, "-8900000000000000000"},
        // Fixed decimals.
        {2.5, -1, 2, "2~50"},
        {-1.005, -1, 5, "-1~00500"},
        {1.0, 10, 3, "1~000"},
        // No number.
        {kNaN, 10, -1, "nan"},
        {-std::numeric_limits<double>::infinity(), -1, 0, "-inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DoubleToStr(c.value, c.digits, c.decimals).str(), WithSep(c.expected))
            << c.value << " digits " << c.digits << " decimals " << c.decimals;
        // FormatValueInto has to replace the old text, not append to it.
        CString into("old");
        FormatValueInto(into, c.value, c.digits, c.decimals);
        EXPECT_EQ(into, DoubleToStr(c.value, c.digits, c.decimals));
    }
}

// A key has to match as a whole: OF_TIME, the start of longer keys, gives -1, and so does a
// trailing blank. OF_NONE makes FormatOutputValue empty the text, while -1 makes it keep the text.
TEST(OutputFormatCodes, KeysAreFoundWithoutRegardToCase)
{
    EXPECT_EQ(GetOutputFormatCode("OF_NONE"), OF_NONE);
    EXPECT_EQ(GetOutputFormatCode("of_time_long"), OF_TIME_LONG);
    EXPECT_EQ(GetOutputFormatCode("Of_Time_Sec_Hun_InS"), OF_TIME_SEC_HUN_INS);
    EXPECT_EQ(GetOutputFormatCode("OF_TIME_LONG_NO_MILI_IN10MS"), OF_TIME_LONG_NO_MILI_IN10MS);
    EXPECT_EQ(GetOutputFormatCode("OF_TIME"), -1);
    EXPECT_EQ(GetOutputFormatCode("OF_TIME_LONG "), -1);
    EXPECT_EQ(GetOutputFormatCode(""), -1);
    EXPECT_EQ(GetOutputFormatCode(nullptr), -1);
}

TEST(OutputFormatClocks, BuildersKeepOrLeaveTheCallersText)
{
    CString text("old");
    // With neither hours nor fraction asked for, there is nothing to build and the text stays.
    FormatMsClock(text, 3725450, FALSE, FALSE);
    EXPECT_EQ(text, "old");
    FormatMsClock(text, 3725450, TRUE, FALSE);
    EXPECT_EQ(text, "1:02:05");
    FormatMsClockTenths(text, 3725450, FALSE);
    EXPECT_EQ(text, "02:05.4");
    // The same flags as in the first call, yet the text is emptied: a negative time takes
    // precedence.
    FormatMsClock(text, -1, FALSE, FALSE);
    EXPECT_EQ(text, "");
    text = "old";
    FormatSecHundredths(text, -10);
    EXPECT_EQ(text, "old");
    FormatSecHundredths(text, 5070);
    EXPECT_EQ(text, "05.07");

    EXPECT_EQ(FormatRaceClock(3725450, TRUE, TRUE), "1:02:05.45");
    EXPECT_EQ(FormatRaceClock(3725450, FALSE, TRUE), "02:05.45");
    EXPECT_EQ(FormatRaceClock(3725450, FALSE, FALSE), "");
    EXPECT_EQ(FormatRaceClock(-5, TRUE, TRUE), "");
    // Two digits from ten on, one padded below; the hours unpadded.
    EXPECT_EQ(FormatRaceClock(((12 * 60 + 9) * 60 + 10) * 1000 + 990, TRUE, TRUE), "12:09:10.99");
    // 123 h are 442,800,000 ms, within a 32-bit int; the hours do not wrap at a day.
    EXPECT_EQ(FormatRaceClock(((123 * 60 + 0) * 60 + 0) * 1000 + 0, TRUE, TRUE), "123:00:00.00");
}

// Each row names its builder, so one input shows how they treat hours: 3725 s is 02:05 where they
// are dropped, 62:05 where they go into the minutes. FormatClockOfDay wraps at a day, so 90061 s
// (25:01:01) becomes 01:01:01.
TEST(OutputFormatClocks, SecondCounts)
{
    struct Case {
        CString (*format)(int);
        int seconds;
        const char* expected;
    };
    const Case cases[] = {
        {FormatMinSec, 3725, "02:05"},           {FormatMinSec, -1, ""},
        {FormatHourMinSec, 3725, "01:02:05"},    {FormatHourMinSec, 360000, "100:00:00"},
        {FormatHourMinSec, -1, ""},              {FormatHourMinSecHundredths, 3725, "01:02:05.00"},
        {FormatHourMinSecHundredths, -1, ""},    {FormatClockOfDay, 3725, "01:02:05"},
        {FormatClockOfDay, 90061, "01:01:01"},   {FormatClockOfDay, -1, ""},
        {FormatMinSecPlain, 3725, "62:05"},      {FormatMinSecPlain, 0, "00:00"},
        {FormatHourMinSecPlain, 3725, "01:02:05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.format(c.seconds), c.expected) << c.seconds;
}

// The second argument counts samples: 201 * 5 = 1005 ms after 08:15:02 is 08:15:03.005, and -1
// steps back 5 ms. A DATE holds days in a double, so a time can be off by a fraction of a
// microsecond, and cutting instead of rounding could lose a millisecond.
TEST(OutputFormatClocks, SampleTimesStepByFiveMilliseconds)
{
    const DATE start = COleDateTime(2024, 3, 7, 8, 15, 2);
    EXPECT_EQ(FormatTimeMs(start, 0, FALSE), "08:15:02.000");
    EXPECT_EQ(FormatTimeMs(start, 201, FALSE), "08:15:03.005");
    EXPECT_EQ(FormatTimeMs(start, 201, TRUE), "08:15:03,005");
    EXPECT_EQ(FormatTimeMs(start, 399, FALSE), "08:15:03.995");
    EXPECT_EQ(FormatTimeMs(start, -1, FALSE), "08:15:01.995");
    const DATE lateEvening = COleDateTime(2024, 3, 7, 23, 59, 59);
    EXPECT_EQ(FormatTimeMs(lateEvening, 200, FALSE), "00:00:00.000");
}

TEST(OutputFormatClocks, DateTimeKinds)
{
    const DATE value = COleDateTime(2024, 3, 7, 8, 15, 2);
    // Kind 1 and the unknown kinds do not depend on the locale, so they are checked before the
    // skip; kinds 0 and 2 take their date order from it.
    EXPECT_EQ(FormatDateTimeValue(value, 1), "08:15:02.00");
    EXPECT_EQ(FormatDateTimeValue(value, 3), "");
    EXPECT_EQ(FormatDateTimeValue(value, -1), "");
    if (!LocaleInstalled("de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    ScopedUserLocale locale("de_DE.UTF-8");
    EXPECT_EQ(FormatDateTimeValue(value, 0), "07.03.2024 08:15:02");
    EXPECT_EQ(FormatDateTimeValue(value, 2), "07.03.2024");
}

// Base 10 keeps the sign, while base 16 shows the 32-bit pattern, so -1 is ffffffff. The digits
// end at z, which limits the radix to 2..36; outside that the result is empty.
TEST(OutputFormatNumbers, IntToStrRadixes)
{
    EXPECT_EQ(IntToStr(-12, 10), "-12");
    EXPECT_EQ(IntToStr(0, 10), "0");
    EXPECT_EQ(IntToStr(-2147483647 - 1, 10), "-2147483648");
    EXPECT_EQ(IntToStr(255, 16), "ff");
    EXPECT_EQ(IntToStr(-1, 16), "ffffffff");
    EXPECT_EQ(IntToStr(5, 2), "101");
    EXPECT_EQ(IntToStr(35, 36), "z");
    EXPECT_EQ(IntToStr(5, 1), "");
    EXPECT_EQ(IntToStr(5, 37), "");
}

// The start of the name decides the date order: after leading letters the first digit begins
// yyyymmdd, while a name starting with a digit is read as ddmmyyyy. Both need _hhmmss behind the
// date, and an extension does not matter. A name that does not fit, or kind 2, empties the old
// text.
TEST(OutputFormatNames, FileNameDateTime)
{
    struct Case {
        const char* name;
        int kind;
        const char* expected;
    };
    const Case cases[] = {
        {"ZENT20240307_081502", 1, "07.03.2024 08:15:02"},
        {"ZENT_P20240307_081502.zse", 1, "07.03.2024 08:15:02"},
        {"07032024_081502", 1, "07.03.2024 08:15:02"},
        {"07032024_081502.zps", 1, "07.03.2024 08:15:02"},
        {"X07032024", 1, ""},
        {"ZENT20240307", 1, ""},     // too short for the clock
        {"ZENTabc", 1, ""},          // no digit
        {"0703", 1, ""},
        {"", 1, ""},
        {"07032024_081502", 2, ""},
    };
    for (const Case& c : cases) {
        CString result("old");
        FormatFileNameDateTime(result, c.name, c.kind);
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

// Supplies '.' and ',' to the two TEST_P tables, which have no parameters to run with otherwise.
INSTANTIATE_FOR_BOTH_SEPARATORS(OutputFormats);

} // namespace

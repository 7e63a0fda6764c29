#include "model/MaskedInput.h"
#include "tests/model/UserSeparatorFixture.h"

#include "platform/base/UiServices.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The program's undefined value: a float NaN with the bits 0x7FFFFFFF.
const double kUndefined = std::bit_cast<float>(std::uint32_t{0x7FFFFFFF});

// Installs recording services, so the warning boxes can be counted.
class MaskedInput : public UserSeparatorTest {
protected:
    void SetUp() override
    {
        UserSeparatorTest::SetUp();
        m_previous = AfxSetUiServices(&m_ui);
    }
    void TearDown() override
    {
        AfxSetUiServices(m_previous);
        UserSeparatorTest::TearDown();
    }
    // Warnings shown since the last call, each checked for its text.
    int TakeWarnings()
    {
        const auto boxes = m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox);
        for (const auto& box : boxes) {
            EXPECT_EQ(box.text, "Value not correct!");
            EXPECT_EQ(box.caption, "Format test");
            EXPECT_EQ(box.type & MB_ICONMASK, UINT(MB_ICONWARNING));
        }
        m_ui.Clear();
        return static_cast<int>(boxes.size());
    }

    CRecordingUiServices m_ui;
    CUiServices* m_previous = nullptr;
};

TEST_P(MaskedInput, MatchMask)
{
    EXPECT_FALSE(MatchMask("7:05", "##:##"));
    EXPECT_TRUE(MatchMask("07:05", "##:##"));
    EXPECT_FALSE(MatchMask("07.05", "##:##"));
    EXPECT_FALSE(MatchMask("0a:05", "##:##"));
    EXPECT_TRUE(MatchMask("", ""));
    EXPECT_FALSE(MatchMask(nullptr, "#"));
}

TEST_P(MaskedInput, CheckIntegerTextTable)
{
    struct Case {
        const char* text;
        int allowNegative;
        int allowEmpty;
        BOOL expected;
        int warnings;
    };
    const Case cases[] = {
        {" -12 ", 1, 0, TRUE, 0},
        {"007", 0, 0, TRUE, 0},
        {"1-2", 1, 0, FALSE, 1},
        {"-12", 0, 0, FALSE, 1},
        {"--12", 1, 0, FALSE, 1},
        {"-", 1, 0, FALSE, 1},
        {"12a", 0, 0, FALSE, 1},
        {"1.5", 0, 0, FALSE, 1},
        {"", 0, 0, FALSE, 1},
        {"   ", 0, 1, TRUE, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckIntegerText(c.text, c.allowNegative, 1, c.allowEmpty), c.expected) << c.text;
        EXPECT_EQ(TakeWarnings(), c.warnings) << c.text;
        // Without show message the same answer, silently.
        EXPECT_EQ(CheckIntegerText(c.text, c.allowNegative, 0, c.allowEmpty), c.expected) << c.text;
        EXPECT_EQ(TakeWarnings(), 0) << c.text;
    }
}

// Both separators are accepted, and bounds apply to the value the text
// really holds, whichever separator the user has.
TEST_P(MaskedInput, CheckFloatTextTable)
{
    struct Case {
        const char* text;
        int allowNegative;
        int allowEmpty;
        double lower;
        double upper;
        BOOL expected;
        int warnings;
    };
    const double u = kUndefined;
    const Case cases[] = {
        {"3,5", 0, 0, u, u, TRUE, 0},
        {"3.5", 0, 0, u, u, TRUE, 0},
        {"3,5", 0, 0, 0, 3, FALSE, 0},
        {"3.5", 0, 0, 0, 3, FALSE, 0},
        {"2,5", 0, 0, 0, 3, TRUE, 0},
        {"2.5", 0, 0, 2.6, u, FALSE, 0},
        {"3.01", 0, 0, u, 3, FALSE, 0},
        {"  4,25  ", 0, 0, 4.25, 4.25, TRUE, 0},
        {"-1,5", 1, 0, -2, -1, TRUE, 0},
        {"-1.5", 0, 0, u, u, FALSE, 1},
        {"1-2", 1, 0, u, u, FALSE, 1},
        {"1.2.3", 0, 0, u, u, FALSE, 1},
        {"1,000.5", 0, 0, u, u, FALSE, 1},
        {".", 0, 0, u, u, FALSE, 1},
        {"-", 1, 0, u, u, FALSE, 1},
        {"1e5", 0, 0, u, u, FALSE, 1},
        {"abc", 0, 0, u, u, FALSE, 1},
        {".5", 0, 0, 0.5, 0.5, TRUE, 0},
        {"5.", 0, 0, 5, 5, TRUE, 0},
        {"", 0, 0, u, u, FALSE, 0},
        {"", 0, 1, u, u, TRUE, 0},
        {"", 0, 1, 1, u, FALSE, 0}, // an allowed empty text counts as 0
        {"", 0, 1, 0, 0, TRUE, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckFloatText(c.text, c.allowNegative, 1, c.allowEmpty, c.lower, c.upper), c.expected)
            << c.text << " in [" << c.lower << ", " << c.upper << "]";
        EXPECT_EQ(TakeWarnings(), c.warnings) << c.text;
    }
}

TEST_P(MaskedInput, CheckTypedValueChoosesTheChecker)
{
    EXPECT_FALSE(CheckTypedValue("1,5", 4, 0, 0, 0));
    EXPECT_TRUE(CheckTypedValue("15", 4, 0, 0, 0));
    EXPECT_TRUE(CheckTypedValue("1,5", 6, 0, 0, 0));
    EXPECT_TRUE(CheckTypedValue("-1.5", 7, 1, 0, 0));
    EXPECT_FALSE(CheckTypedValue("x", 7, 0, 1, 0));
    EXPECT_EQ(TakeWarnings(), 1);
    EXPECT_TRUE(CheckTypedValue("x", 3, 0, 1, 0));
    EXPECT_EQ(TakeWarnings(), 0);
}

TEST_P(MaskedInput, ClockChecksTable)
{
    struct Case {
        BOOL (*check)(LPCTSTR);
        const char* text;
        BOOL expected;
    };
    const Case cases[] = {
        {CheckHourMinSecText, "24:00:00", FALSE},
        {CheckHourMinSecText, "23:59:59", TRUE},
        {CheckHourMinSecText, "23:60:00", FALSE},
        {CheckHourMinSecText, "23:00:60", FALSE},
        {CheckHourMinSecText, "235959", FALSE},
        {CheckMinSecText, "59:59", TRUE},
        {CheckMinSecText, "60:00", FALSE},
        {CheckMinSecText, "7:05", FALSE},
        {CheckHourMinSecHundredthsText, "23:59:59.99", TRUE},
        {CheckHourMinSecHundredthsText, "24:00:00.00", FALSE},
        {CheckHourMinSecHundredthsText, "23:59:59,99", FALSE},
        {CheckHourMinSecMillisText, "23:59:59.999", TRUE},
        {CheckHourMinSecMillisText, "23:59:59.99", FALSE},
        {CheckHourMinSecTenthsText, "9:59:59.9", TRUE},
        {CheckHourMinSecTenthsText, "9:60:59.9", FALSE},
        {CheckMinSecHundredthsText, "59:59.99", TRUE},
        {CheckMinSecHundredthsText, "59:60.00", FALSE},
        {CheckSecHundredthsText, "59.99", TRUE},
        {CheckSecHundredthsText, "60.00", FALSE},
        {CheckSecHundredthsText, "5.07", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.check(c.text), c.expected) << c.text;
    EXPECT_EQ(TakeWarnings(), 0);
}

TEST_P(MaskedInput, SplittersReadFieldsOrLeaveThemAlone)
{
    int a = -1, b = -1, c = -1, d = -1;
    EXPECT_TRUE(ParseDateText("07/03/2024", TRUE, a, b, c));
    EXPECT_EQ((std::array{a, b, c}), (std::array{2024, 3, 7}));
    a = b = c = -1;
    EXPECT_TRUE(ParseDateText("07032024", FALSE, a, b, c));
    EXPECT_EQ((std::array{a, b, c}), (std::array{2024, 3, 7}));
    a = b = c = -1;
    EXPECT_FALSE(ParseDateText("07032024", TRUE, a, b, c));
    EXPECT_FALSE(ParseDateText("07/03/2024", FALSE, a, b, c));
    EXPECT_EQ((std::array{a, b, c}), (std::array{-1, -1, -1}));

    EXPECT_TRUE(ParseMinSecFields("0205", FALSE, a, b));
    EXPECT_EQ((std::array{a, b}), (std::array{2, 5}));
    EXPECT_TRUE(SplitHourMinSec("99:98:97", a, b, c)); // no limits here
    EXPECT_EQ((std::array{a, b, c}), (std::array{99, 98, 97}));
    EXPECT_TRUE(SplitHourMinSecHundredths("01:02:03.45", a, b, c, d));
    EXPECT_EQ((std::array{a, b, c, d}), (std::array{1, 2, 3, 45}));
    EXPECT_TRUE(SplitHourMinSecMillis("01:02:03.456", a, b, c, d));
    EXPECT_EQ((std::array{a, b, c, d}), (std::array{1, 2, 3, 456}));
    EXPECT_TRUE(SplitHourMinSecTenths("1:02:03.4", a, b, c, d));
    EXPECT_EQ((std::array{a, b, c, d}), (std::array{1, 2, 3, 4}));
    EXPECT_TRUE(SplitMinSecHundredths("02:03.45", a, b, c));
    EXPECT_EQ((std::array{a, b, c}), (std::array{2, 3, 45}));
    EXPECT_TRUE(SplitSecHundredths("05.07", a, b));
    EXPECT_EQ((std::array{a, b}), (std::array{5, 7}));

    a = b = c = d = -1;
    EXPECT_FALSE(SplitHourMinSec("1:02:03", a, b, c));
    EXPECT_FALSE(SplitHourMinSecHundredths("01:02:03,45", a, b, c, d));
    EXPECT_FALSE(SplitHourMinSecMillis("01:02:03.45", a, b, c, d));
    EXPECT_FALSE(SplitHourMinSecTenths("01:02:03.4", a, b, c, d));
    EXPECT_FALSE(SplitMinSecHundredths("2:03.45", a, b, c));
    EXPECT_FALSE(SplitSecHundredths("5.07", a, b));
    EXPECT_EQ((std::array{a, b, c, d}), (std::array{-1, -1, -1, -1}));
}

TEST_P(MaskedInput, ConvertersTable)
{
    struct Case {
        int actual;
        int expected;
        const char* what;
    };
    const Case cases[] = {
        {ParseDurationText("01:02:03", TRUE), 3723, "duration"},
        {ParseDurationText("010203", FALSE), 3723, "duration without separators"},
        {ParseDurationText("01:02:03", FALSE), 0, "duration, wrong mask"},
        {ParseDurationText("1:02:03", TRUE), 0, "duration, short"},
        {ParseMinSecText("02:05", TRUE), 125, "min:sec"},
        {ParseMinSecText("0205", FALSE), 125, "min:sec without separator"},
        {ParseMinSecText("2:05", TRUE), 0, "min:sec, short"},
        {ParseHourMinSecHundredthsMs("01:02:03.45"), 3723450, "h:m:s.hh"},
        {ParseHourMinSecTenthsMs("1:02:03.4"), 3723400, "h:m:s.t"},
        {ParseMinSecHundredthsMs("02:03.45"), 123450, "m:s.hh"},
        {ParseSecHundredthsMs("05.07"), 5070, "s.hh"},
        // Not checked: fields that are not digits count 0, missing ones too.
        {ParseSecHundredthsMs("ab.07"), 70, "s.hh with letters"},
        {ParseSecHundredthsMs("5"), 5000, "s.hh cut short"},
        {ParseHourMinSecHundredthsMs(""), 0, "empty"},
        {ParseMinSecHundredthsMs(nullptr), 0, "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST_P(MaskedInput, IntervalTimeEditCountsSamples)
{
    EXPECT_EQ(ParseIntervalTimeEdit(0, "00:00:10.50", "00:00:05.20", 200), -1060);
    EXPECT_EQ(ParseIntervalTimeEdit(5000, "00:00:10.50", "00:01:10.55", 200), 5000 + 12000 + 10);
    EXPECT_EQ(ParseIntervalTimeEdit(0, "00:00:10.50", "00:00:10.50", 200), 0);
    // Below 100 samples per second the hundredths add nothing.
    EXPECT_EQ(ParseIntervalTimeEdit(0, "00:00:00.00", "00:00:01.99", 50), 50);

    // A text that is no time moves nothing, and the checked form says so.
    EXPECT_EQ(ParseIntervalTimeEdit(7, "00:00:10.50", "xx:00:05.20", 200), 7);
    EXPECT_EQ(ParseIntervalTimeEdit(7, "00:00:10.50", "00:00:05.2x", 200), 7);
    EXPECT_EQ(ParseIntervalTimeEdit(7, "00:00:10", "00:00:05.20", 200), 7);
    int result = 42;
    EXPECT_FALSE(TryParseIntervalTimeEdit(0, "00:00:10.50", "25:00:00.00", 200, result));
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(TryParseIntervalTimeEdit(0, "00:00:10.50", "00:00:05.20", 200, result));
    EXPECT_EQ(result, -1060);
}

TEST_P(MaskedInput, MakeValidDateFallsBackToNow)
{
    const COleDateTime leap = MakeValidDate(2024, 2, 29, 23, 59, 59);
    EXPECT_EQ(leap, COleDateTime(2024, 2, 29, 23, 59, 59));
    EXPECT_EQ(MakeValidDate(1950, 1, 1, 0, 0, 0), COleDateTime(1950, 1, 1, 0, 0, 0));
    EXPECT_EQ(MakeValidDate(2050, 12, 31, 0, 0, 0), COleDateTime(2050, 12, 31, 0, 0, 0));

    struct Case {
        int y, mo, d, h, mi, s;
    };
    for (const Case& c : {Case{2051, 1, 1, 0, 0, 0}, Case{1949, 12, 31, 0, 0, 0}, Case{2023, 2, 29, 0, 0, 0},
                          Case{2024, 13, 1, 0, 0, 0}, Case{2024, 1, 32, 0, 0, 0}, Case{2024, 1, 1, 24, 0, 0}}) {
        const COleDateTime before = COleDateTime::GetCurrentTime();
        const COleDateTime made = MakeValidDate(c.y, c.mo, c.d, c.h, c.mi, c.s);
        const COleDateTime after = COleDateTime::GetCurrentTime();
        EXPECT_TRUE(before <= made && made <= after) << c.y << "-" << c.mo << "-" << c.d;
    }
}

// The time of day is read in the user's format; a 12-hour or a dotted
// time format must not change what the editor's 24-hour texts mean.
TEST(MaskedInputIntervalTime, ReadsTheSameUnderEveryUserFormat)
{
    for (const char* name : {"C", "en_US.UTF-8", "fi_FI.UTF-8", "de_DE.UTF-8"}) {
        if (!LocaleInstalled(name))
            continue;
        ScopedUserLocale locale(name);
        EXPECT_EQ(ParseIntervalTimeEdit(0, "00:00:10.50", "13:00:05.20", 200), 46795 * 200 - 60) << name;
    }
}

INSTANTIATE_FOR_BOTH_SEPARATORS(MaskedInput);

} // namespace

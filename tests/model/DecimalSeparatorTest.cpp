#include "model/DecimalSeparator.h"
#include "model/OutputFormats.h"
#include "tests/model/UserSeparatorFixture.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Start-up reads the user's settings; the result decides both separators.
TEST(DecimalSeparatorInit, ReadsTheUsersSeparator)
{
    const char user = GetUserDecimalSeparator();
    const char active = GetActiveDecimalSeparator();
    struct Case {
        const char* locale;
        char expected;
    };
    // ps_AF writes U+066B, which is not a single point.
    for (const Case& c : {Case{"C", '.'}, Case{"en_US.UTF-8", '.'}, Case{"de_DE.UTF-8", ','},
                          Case{"ps_AF", ','}}) {
        if (!LocaleInstalled(c.locale))
            continue;
        ScopedUserLocale locale(c.locale);
        InitDecimalSeparator('?');
        EXPECT_EQ(GetUserDecimalSeparator(), c.expected) << c.locale;
        EXPECT_EQ(GetActiveDecimalSeparator(), c.expected) << c.locale;
    }
    InitDecimalSeparator(user);
    SetNumericSeparator(active);
}

using DecimalSeparatorState = UserSeparatorTest;

TEST_P(DecimalSeparatorState, SetAndScopeSwitchOnlyTheActiveSeparator)
{
    const char user = GetParam();
    SetNumericSeparator(';'); // anything but a comma means a point
    EXPECT_EQ(GetActiveDecimalSeparator(), '.');
    SetNumericSeparator('?');
    EXPECT_EQ(GetActiveDecimalSeparator(), user);
    {
        DecimalSeparatorScope keep('<');
        EXPECT_EQ(GetActiveDecimalSeparator(), user);
        SetNumericSeparator(user == ',' ? '.' : ',');
    }
    EXPECT_EQ(GetActiveDecimalSeparator(), user); // "<" still restores
    {
        DecimalSeparatorScope other(user == ',' ? '.' : ',');
        EXPECT_NE(GetActiveDecimalSeparator(), user);
        EXPECT_EQ(DoubleToStr(2.5, -1, 1), user == ',' ? "2.5" : "2,5");
    }
    EXPECT_EQ(GetActiveDecimalSeparator(), user);
    EXPECT_EQ(GetUserDecimalSeparator(), user);
}

TEST_P(DecimalSeparatorState, FixCorrectsTheOtherSeparatorAfterTheLeadingNumber)
{
    struct Case {
        const char* in;
        const char* comma; // with ',' active
        const char* point; // with '.' active
    };
    const Case cases[] = {
        {"  -12.5", "  -12,5", "  -12.5"},
        {"12.5.3", "12,5.3", "12.5.3"},
        {".5", ",5", ".5"},
        {"3,75", "3,75", "3.75"},
        {"1,000,5", "1,000,5", "1.000,5"},
        {"abc.5", "abc.5", "abc.5"},
        {"--1.5", "--1.5", "--1.5"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        CString text(c.in);
        FixDecimalSeparator(text);
        EXPECT_EQ(text, GetParam() == ',' ? c.comma : c.point) << c.in;
    }
    // An explicit separator wins over the active one.
    CString text("7,25");
    FixDecimalSeparator(text, '.');
    EXPECT_EQ(text, "7.25");
}

TEST_P(DecimalSeparatorState, TypedNumbersAcceptEitherSeparator)
{
    double value = -1.0;
    EXPECT_TRUE(ParseTypedDouble("3,75", &value));
    EXPECT_DOUBLE_EQ(value, 3.75);
    EXPECT_TRUE(ParseTypedDouble(" -0.5 ", &value));
    EXPECT_DOUBLE_EQ(value, -0.5);
    value = 9.0;
    EXPECT_FALSE(ParseTypedDouble("1,000,5", &value));
    EXPECT_FALSE(ParseTypedDouble("12abc", &value));
    EXPECT_FALSE(ParseTypedDouble("", &value));
    EXPECT_DOUBLE_EQ(value, 9.0);
}

// Stored numbers are written with '.' whatever the user's separator, and
// both forms read back, so files written under either setting agree.
TEST_P(DecimalSeparatorState, StoredNumbersDoNotFollowTheUsersSeparator)
{
    EXPECT_EQ(DoubleToStoredText(0.1, 10, -1), "0.1");
    EXPECT_EQ(DoubleToStoredText(1.0, 10, -1), "1.");
    EXPECT_EQ(DoubleToStoredText(0.05, 10, -1), "5.e-002");
    EXPECT_EQ(DoubleToStoredText(1.23456789012, 10, -1), "1.23456789");
    EXPECT_EQ(DoubleToStoredText(45321.5, -1, 10), "45321.5000000000");

    for (double v : {0.1, -2.5, 1.0, 0.05, 123456789.0, 1e-7, 45321.123456789, 0.0}) {
        const CString stored = DoubleToStoredText(v, 10, -1);
        EXPECT_EQ(stored.Find(','), -1) << stored;
        EXPECT_DOUBLE_EQ(StoredTextToDouble(stored), std::stod(DoubleToStr(v, 10, -1, '.').str()))
            << stored;
    }
}

TEST_P(DecimalSeparatorState, StoredTextReadsItsLeadingNumber)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"0.1", 0.1},        {"0,1", 0.1},          {"1.", 1.0},       {"1,", 1.0},
        {"5.e-002", 0.05},   {"5,e-002", 0.05},     {"1.5e+002", 150}, {"  -12.5xyz", -12.5},
        {".5", 0.5},         {"7e", 7.0},           {"", 0.0},         {"abc", 0.0},
        {"-", 0.0},          {".", 0.0},            {"1e999", 0.0},    {"+3", 3.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(StoredTextToDouble(c.text), c.value) << c.text;
    EXPECT_DOUBLE_EQ(StoredTextToDouble(nullptr), 0.0);
}

INSTANTIATE_FOR_BOTH_SEPARATORS(DecimalSeparatorState);

} // namespace

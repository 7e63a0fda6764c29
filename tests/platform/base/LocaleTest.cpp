/*
 * Checks the queries for the user's locale (separators, date and time pictures, locale names) and
 * the conversion of doubles to and from text with a separator chosen by the caller. Most queries
 * run under a ScopedUserLocale, which overrides the environment while it lives; the priority test
 * sets the environment variables themselves through ScopedEnv. The process locale held by
 * setlocale is separate from both: one test shows that reading the user locale leaves it alone,
 * another that number conversion ignores it. Cases that need a particular locale are skipped where
 * it is not installed.
 */
#include "platform/base/Locale.h"

#include "platform/base/LastError.h"

#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <locale.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets or clears environment variables for one test and puts them back.
class ScopedEnv {
public:
    // A null value removes the variable. The old value is recorded on the first call for a name
    // alone, so changing LC_ALL several times still restores what was there before the test, not
    // an intermediate value.
    void Set(const char* name, const char* value)
    {
        if (!m_saved.count(name)) {
            // The text is copied into a string before the variable changes, because setenv or
            // unsetenv may invalidate the pointer from getenv.
            const char* old = std::getenv(name);
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Runs when the test leaves its scope, also after a failed ASSERT, so later tests in the
    // process see the original environment.
    ~ScopedEnv()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    // Holds nullopt for a variable that did not exist, which keeps it apart from one that was set
    // to an empty string.
    std::map<std::string, std::optional<std::string>> m_saved;
};

// Fails the calling test when the query returns no characters, but carries on: the zeroed buffer
// keeps the returned string well defined even if nothing was written.
std::string LocaleInfo(LCTYPE type, LCID lcid = LOCALE_USER_DEFAULT)
{
    char buf[64] = {};
    const int n = GetLocaleInfo(lcid, type, buf, sizeof buf);
    EXPECT_GT(n, 0);
    return buf;
}

} // namespace

TEST(Locale, DecimalSeparatorOfUserLocale)
{
    struct Case {
        const char* locale;
        char separator;
    };
    const Case cases[] = {
        {"C", '.'}, {"POSIX", '.'}, {"xx_NOWHERE.UTF-8", '.'}, {"de_DE.UTF-8", ','}, {"en_US.UTF-8", '.'},
        {"fr_FR.UTF-8", ','},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Cases that expect a period run even without the locale, since an unknown name such as
        // xx_NOWHERE must fall back to the period. A comma can come only from installed locale
        // data.
        if (c.separator != '.' && !LocaleInstalled(c.locale)) {
            std::printf("locale %s is not installed; case skipped\n", c.locale);
            continue;
        }
        ScopedUserLocale user(c.locale);
        EXPECT_EQ(AfxGetUserDecimalSeparator(), c.separator);
        EXPECT_EQ(LocaleInfo(LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE), std::string(1, c.separator));
    }
}

TEST(Locale, ReadingTheUserLocaleLeavesTheProcessLocaleAlone)
{
    if (!LocaleInstalled("de_DE.UTF-8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    ScopedUserLocale user("de_DE.UTF-8");
    // Copied into a string because a later setlocale call may overwrite the storage behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    EXPECT_EQ(AfxGetUserDecimalSeparator(), ',');
    EXPECT_FALSE(AfxGetUserShortDatePattern().IsEmpty());
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
    char text[16];
    // printf takes its decimal separator from the process locale, so a leaked German setting would
    // print "1,5" here.
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1.5");
}

TEST(Locale, EnvironmentNamesInPriorityOrder)
{
    ScopedEnv env;
    // The machine running the test may define these variables, so all four are cleared before the
    // fallback to "C" is checked.
    env.Set("LC_ALL", nullptr);
    env.Set("LC_NUMERIC", nullptr);
    env.Set("LC_TIME", nullptr);
    env.Set("LANG", nullptr);
    EXPECT_EQ(AfxGetUserLocaleName(LC_NUMERIC), "C");

    env.Set("LANG", "en_US.UTF-8");
    EXPECT_EQ(AfxGetUserLocaleName(LC_NUMERIC), "en_US.UTF-8");
    env.Set("LC_NUMERIC", "de_DE.UTF-8");
    EXPECT_EQ(AfxGetUserLocaleName(LC_NUMERIC), "de_DE.UTF-8");
    // LC_NUMERIC speaks for its own category alone; LC_TIME is still unset and falls through to
    // LANG.
    EXPECT_EQ(AfxGetUserLocaleName(LC_TIME), "en_US.UTF-8");
    env.Set("LC_ALL", "");  // empty counts as unset
    EXPECT_EQ(AfxGetUserLocaleName(LC_NUMERIC), "de_DE.UTF-8");
    env.Set("LC_ALL", "fr_FR.UTF-8");
    EXPECT_EQ(AfxGetUserLocaleName(LC_NUMERIC), "fr_FR.UTF-8");
    EXPECT_EQ(AfxGetUserLocaleName(LC_TIME), "fr_FR.UTF-8");

    {
        // The override beats even LC_ALL, and once its scope ends the environment counts again.
        ScopedUserLocale user("C");
        EXPECT_EQ(AfxGetUserLocaleName(LC_NUMERIC), "C");
    }
    EXPECT_EQ(AfxGetUserLocaleName(LC_NUMERIC), "fr_FR.UTF-8");

    if (LocaleInstalled("de_DE.UTF-8")) {
        // With LC_ALL gone, LC_NUMERIC still says de_DE, so the comma shows that the name found in
        // the environment is really the one used for lookup.
        env.Set("LC_ALL", nullptr);
        EXPECT_EQ(AfxGetUserDecimalSeparator(), ',');
    }
}

TEST(Locale, GetLocaleInfoBufferRules)
{
    ScopedUserLocale user("C");
    // A size of zero asks for the needed length, terminator included: 10 characters plus 1.
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, nullptr, 0), 11);  // "MM/dd/yyyy" + NUL

    char small[4] = {'x', 'x', 'x', 'x'};
    // The error is reset first so that a stale code from an earlier call cannot satisfy the check.
    SetLastError(0);
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, small, sizeof small), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    // Exactly the reported size must be enough: 11 bytes succeed where 4 failed.
    char exact[11];
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, exact, sizeof exact), 11);
    EXPECT_STREQ(exact, "MM/dd/yyyy");

    SetLastError(0);
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, 0x12345, exact, sizeof exact), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // A null buffer is accepted with size zero, as above, but not with a nonzero size.
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, nullptr, 5), 0);

    EXPECT_EQ(LocaleInfo(LOCALE_SDATE), "/");
    EXPECT_EQ(LocaleInfo(LOCALE_STIME), ":");
}

TEST(Locale, InvariantLocaleIgnoresTheUser)
{
    if (!LocaleInstalled("de_DE.UTF-8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    ScopedUserLocale user("de_DE.UTF-8");
    EXPECT_EQ(LocaleInfo(LOCALE_SDECIMAL, LOCALE_INVARIANT), ".");
    EXPECT_EQ(LocaleInfo(LOCALE_STHOUSAND, LOCALE_INVARIANT), ",");
    EXPECT_EQ(LocaleInfo(LOCALE_SSHORTDATE, LOCALE_INVARIANT), "MM/dd/yyyy");
    // The same query without the invariant id gives the German period, which proves that the user
    // locale was in force during the checks above.
    EXPECT_EQ(LocaleInfo(LOCALE_STHOUSAND), ".");
}

TEST(Locale, DateAndTimePatternsFromTheLocale)
{
    struct Case {
        const char* locale;
        const char* date;
        const char* time;
    };
    // Text in single quotes is literal, so the Norwegian picture 'kl. 'HH.mm.ss shows 14:05:09 as
    // "kl. 14.05.09".
    const Case cases[] = {
        {"C", "MM/dd/yyyy", "HH:mm:ss"},
        {"de_DE.UTF-8", "dd.MM.yyyy", "HH:mm:ss"},
        {"en_US.UTF-8", "MM/dd/yyyy", "hh:mm:ss tt"},  // %r through T_FMT_AMPM
        {"en_GB.UTF-8", "dd/MM/yyyy", "HH:mm:ss"},     // %y widened to four digits
        {"cs_CZ.UTF-8", "d.M.yyyy", "HH:mm:ss"},       // %-d and %-m
        {"hu_HU.UTF-8", "yyyy-MM-dd", "HH:mm:ss"},
        {"ja_JP.UTF-8", "yyyy年MM月dd日", "HH時mm分ss秒"},
        {"ar_AE.UTF-8", "dd/MM/yyyy", "hh:mm:ss tt"},  // month names made numeric, zone dropped
        {"nb_NO.UTF-8", "dd/MM/yyyy", "'kl. 'HH.mm.ss"}, // seconds added after the minutes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        if (!LocaleInstalled(c.locale)) {
            std::printf("locale %s is not installed; case skipped\n", c.locale);
            continue;
        }
        ScopedUserLocale user(c.locale);
        EXPECT_EQ(AfxGetUserShortDatePattern(), c.date);
        EXPECT_EQ(AfxGetUserTimePattern(), c.time);
        // GetLocaleInfo must report the same pictures as the direct functions.
        EXPECT_EQ(LocaleInfo(LOCALE_SSHORTDATE), c.date);
        EXPECT_EQ(LocaleInfo(LOCALE_STIMEFORMAT), c.time);
    }
}

TEST(Locale, PictureSplitting)
{
    const std::vector<AfxPictureToken> tokens = AfxSplitDateTimePicture("HH'h'mm' o''clock' tt");
    // Stops the test on a wrong count, because the lines below index up to tokens[4].
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[0].chField, 'H');
    EXPECT_EQ(tokens[0].nCount, 2);
    EXPECT_EQ(tokens[1].strLiteral, "h");
    EXPECT_EQ(tokens[2].chField, 'm');
    // A doubled quote inside quotes stands for one quote, and the unquoted space before tt joins
    // the quoted text in a single literal token.
    EXPECT_EQ(tokens[3].strLiteral, " o'clock ");
    EXPECT_EQ(tokens[4].chField, 't');
    EXPECT_EQ(tokens[4].nCount, 2);
}

TEST(Locale, FormatDouble)
{
    struct Case {
        double value;
        int decimals;
        char separator;
        const char* text;
    };
    // With two decimals, -0.125 lies exactly between -0.12 and -0.13 and goes to the even digit,
    // while 0.125000001 is just above the tie and rounds up to 0.13. A negative count asks for the
    // shortest text, and NaN and infinity ignore both count and separator.
    const Case cases[] = {
        {1234.5, 2, ',', "1234,50"},
        {1234.5, 2, '.', "1234.50"},
        {-0.125, 2, '.', "-0.12"},       // exact binary tie rounds to even, as printf does
        {0.125000001, 2, ',', "0,13"},
        {2.0, 0, ',', "2"},
        {0.1, -1, ',', "0,1"},           // shortest form
        {1e21, 0, '.', "1000000000000000000000"},
        {12.5, 6, ',', "12,500000"},
        {std::numeric_limits<double>::quiet_NaN(), 2, ',', "nan"},
        {-std::numeric_limits<double>::infinity(), 2, ',', "-inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AfxFormatDouble(c.value, c.decimals, c.separator), c.text);
    }
}

TEST(Locale, ParseDoubleAcceptsOnlyWholeNumbers)
{
    struct Good {
        const char* text;
        char separator;
        double value;
    };
    // A period is also a valid separator here when it is the one passed in; blanks around the
    // number, a leading plus and a missing digit group on one side of the separator are accepted.
    const Good good[] = {
        {"1,5", ',', 1.5},     {" -2,25\t", ',', -2.25}, {"+3", '.', 3.0},      {",5", ',', 0.5},
        {"5,", ',', 5.0},      {"1e3", ',', 1000.0},     {"1,5E-2", ',', 0.015}, {"0", '.', 0.0},
        {"1.5", '.', 1.5},     {"-0.0", '.', -0.0},
    };
    for (const Good& g : good) {
        SCOPED_TRACE(g.text);
        // 99.0 matches none of the expected values, so a call that succeeds without storing its
        // result is caught.
        double value = 99.0;
        EXPECT_TRUE(AfxParseDouble(g.text, g.separator, &value));
        EXPECT_EQ(value, g.value);
    }

    struct Bad {
        const char* text;
        char separator;
    };
    // The other separator is refused, as are grouping, trailing text, hexadecimal, an exponent
    // without digits and a value too large for a double such as 1e400.
    const Bad bad[] = {
        {"1.5", ','},  {"1,5", '.'},   {"", '.'},      {"   ", '.'},  {"1,5x", ','}, {"1,000,5", ','},
        {"1 000", '.'}, {"inf", '.'},  {"nan", '.'},   {"0x10", '.'}, {"1e", '.'},   {"1e+", '.'},
        {"1e400", '.'}, {"-", '.'},    {",", ','},     {"--1", '.'},  {"1-", '.'},   {"e5", '.'},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        double value = 99.0;
        EXPECT_FALSE(AfxParseDouble(b.text, b.separator, &value));
        // A failed parse must leave the caller's variable untouched.
        EXPECT_EQ(value, 99.0);
    }
    double value = 0.0;
    EXPECT_FALSE(AfxParseDouble(nullptr, '.', &value));
}

TEST(Locale, NumberTextIgnoresTheProcessLocale)
{
    if (!LocaleInstalled("de_DE.UTF-8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // From here the process locale uses a comma, so code relying on strtod or printf alone would
    // misread "2.75" or write "2,75".
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    double value = 0.0;
    const BOOL parsed = AfxParseDouble("2.75", '.', &value);
    const CString text = AfxFormatDouble(2.75, 2, '.');
    // Results are kept in variables and the locale is put back before they are checked, so neither
    // the checks nor later tests run under the German setting.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_TRUE(parsed);
    EXPECT_EQ(value, 2.75);
    EXPECT_EQ(text, "2.75");
}

TEST(Locale, ShortestFormReadsBack)
{
    // Includes the smallest subnormal and the largest finite double, the ends of the positive
    // range.
    const double values[] = {0.1, 1.0 / 3.0, 123456.789e-10, -98765.4321, 5e-324, 1.7976931348623157e308};
    for (double v : values) {
        for (char separator : {'.', ','}) {
            const CString text = AfxFormatDouble(v, -1, separator);
            SCOPED_TRACE(text.str());
            double back = 0.0;
            ASSERT_TRUE(AfxParseDouble(text, separator, &back));
            // Compared for exact equality: the shortest text must still identify the same double,
            // not merely a close one.
            EXPECT_EQ(back, v);
        }
    }
}

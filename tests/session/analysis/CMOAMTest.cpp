/*
 * Checks the base analysis parameter through the module it belongs to: what it reads after a
 * reset, the texts it writes, parses and checks in the tried output formats, the answers it gives
 * by default, and what a copy carries over. The output format, the decimals and the list of stored
 * values sit in the module, so a test changes the module first and then questions the parameter.
 */
#include "session/analysis/CMOAM.h"

#include "model/CMOInitInfo.h"
#include "model/DecimalSeparator.h"
#include "model/OutputFormats.h"
#include "session/CMOPFL_AnalyseModules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// A parameter owned by a module whose output format and decimals the
// tests choose.
class AMBaseTest : public ::testing::Test {
protected:
    // Both links are needed: the module takes the parameter over, and the parameter finds its
    // format and stored values through the module. The fixture itself deletes nothing.
    AMBaseTest()
    {
        m_pParameter = new CMOAM(0, "Parameter");
        m_module.SetParameter(m_pParameter);
        m_pParameter->SetAnalyseModule(&m_module);
    }
    void Format(int nOutputFormat, int nDecimals)
    {
        m_module.m_nOutputFormat = nOutputFormat;
        m_module.m_nDecimalPlaces = nDecimals;
    }
    std::string Text(double dValue)
    {
        CString text;
        m_pParameter->FormatValue(text, dValue);
        return text.GetString();
    }
    // Unlike Text, this gives a number even where there is no value: "0.0", also with two decimals
    // set.
    std::string PlainText(double dValue)
    {
        CString text;
        m_pParameter->FormatPlainValue(text, dValue);
        return text.GetString();
    }

    CMOPFL_AnalyseModule m_module;
    CMOAM* m_pParameter;
};

TEST_F(AMBaseTest, ResetLeavesNoMinimumToShowAndFixedKindsForTheRest)
{
    CMOII_AM info(2, 1);
    m_pParameter->Init(&info);
    EXPECT_EQ(m_pParameter->GetGroup(), 2);
    EXPECT_EQ(m_pParameter->GetSubGroup(), 1);
    EXPECT_EQ(m_pParameter->GetValue(AMV_CURRENT), 0.0);
    EXPECT_EQ(m_pParameter->GetValue(AMV_AVERAGE), 0.0);
    EXPECT_EQ(m_pParameter->GetValue(AMV_TOTAL), 0.0);
    EXPECT_EQ(m_pParameter->GetValue(AMV_MAXIMUM), 0.0);
    // Inside, the minimum is above every value; outside it is no value yet.
    EXPECT_TRUE(std::isnan(m_pParameter->GetValue(AMV_MINIMUM)));
    EXPECT_TRUE(std::isnan(m_pParameter->GetValue(AMV_LAST_STORED)));
    EXPECT_EQ(m_pParameter->GetValue(0), 0.0);
    EXPECT_EQ(m_pParameter->GetValue(7), 0.0);

    // The value goes straight into the module's list, past the parameter, so the next read shows
    // that the last stored value is looked up there. The parameter's reset then has to empty that
    // list too.
    m_module.GetValues().Add(4.5);
    EXPECT_EQ(m_pParameter->GetValue(AMV_LAST_STORED), 4.5);
    m_pParameter->Reset();
    EXPECT_EQ(m_module.GetValueCount(), 0);
}

TEST_F(AMBaseTest, ValueTextsAndParsingWithEitherSeparator)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(std::string("separator ") + separator);
        DecimalSeparatorScope scope(separator);
        const std::string decimal = std::string("12") + separator + "35";

        Format(OF_VALUE, 2);
        for (const double none : {AMNoValue(), inf, -inf}) {
            EXPECT_EQ(Text(none), "--");
            EXPECT_EQ(PlainText(none), "0.0");
        }
        EXPECT_EQ(Text(12.345), decimal);
        EXPECT_EQ(PlainText(12.345), decimal);
        CString ofKind;
        m_pParameter->FormatNumber(ofKind, 12.345);
        EXPECT_EQ(std::string(ofKind.GetString()), decimal);

        struct ParseCase {
            int format;
            const char* text;
            double value;  // NaN: the invalid value
        };
        // Times parse to milliseconds: "00:01:05.50" is 65 s and 50 hundredths, 65000 + 500 =
        // 65500. Plain values take a point or a comma under either separator. The last two formats
        // yield no value although their texts are well formed.
        const ParseCase parses[] = {
            {OF_TIME_LONG, "00:01:05.50", 65500.0},
            {OF_TIME_LONG_TENTH, "0:01:05.5", 65500.0},
            {OF_TIME_LONG_NO_HOURS, "01:05.50", 65500.0},
            {OF_TIME_SEC_HUN_INS, "05.50", 5500.0},
            {OF_VALUE, "12.5", 12.5},
            {OF_VALUE, "12,5", 12.5},
            {OF_NONE, "12.5", NAN},
            {OF_TIME_MID, "00:01:05.50", NAN},
        };
        for (const ParseCase& c : parses) {
            SCOPED_TRACE(c.text);
            Format(c.format, 1);
            const double value = m_pParameter->ParseValue(c.text);
            // NaN never equals itself, so an expected NaN needs its own check instead of a
            // comparison.
            if (std::isnan(c.value))
                EXPECT_TRUE(std::isnan(value));
            else
                EXPECT_DOUBLE_EQ(value, c.value);
        }

        struct CheckCase {
            int format;
            const char* text;
            BOOL ok;
        };
        // The long time format refuses "1:05", which lacks the hours and the fraction.
        const CheckCase checks[] = {
            {OF_VALUE, "12.5", TRUE},       {OF_VALUE, "abc", FALSE},
            {OF_TIME_LONG, "00:01:05.50", TRUE}, {OF_TIME_LONG, "1:05", FALSE},
            {OF_TIME_LONG_TENTH, "0:01:05.5", TRUE}, {OF_TIME_LONG_NO_HOURS, "01:05.50", TRUE},
            {OF_TIME_SEC_HUN_INS, "05.50", TRUE},
        };
        for (const CheckCase& c : checks) {
            SCOPED_TRACE(c.text);
            Format(c.format, 1);
            EXPECT_EQ(m_pParameter->CheckValueText(c.text, 0, 0, 0, AMNoValue(), AMNoValue()) != 0, c.ok != 0);
        }
        // Every other format refuses every text.
        for (const int format : {OF_NONE, OF_TIME_MID, OF_TIME_LONG_NO_HOURS_IN10MS, OF_TIME_LONG_NO_MILI_IN10MS,
                                 OF_TIME_LONG_INS, OF_TIME_LONG_NO_HOURS_INS, OF_TIME_LONG_NO_MILI_INS}) {
            // Both texts pass under other formats above, so a refusal here comes from the format
            // and not from the text.
            Format(format, 1);
            EXPECT_FALSE(m_pParameter->CheckValueText("00:01:05.50", 0, 0, 0, AMNoValue(), AMNoValue()));
            EXPECT_FALSE(m_pParameter->CheckValueText("12.5", 0, 0, 0, AMNoValue(), AMNoValue()));
        }
    }
}

TEST_F(AMBaseTest, KindOneTextIsTheCurrentValueAndTheBaseAcceptsNothing)
{
    Format(OF_TIME_LONG, 0);
    m_pParameter->Reset();
    CString text;
    m_pParameter->FormatValueOfKind(text, AMV_LAST_STORED);
    EXPECT_EQ(text, "--");
    // A refused value must come back unchanged, hence a start value that can be told from zero.
    double dValue = 42.0;
    EXPECT_FALSE(m_pParameter->AcceptValue(dValue));
    EXPECT_EQ(dValue, 42.0);
    EXPECT_TRUE(m_pParameter->ReportBadComponents());
    for (const ULONGLONG view : {0ULL, 1ULL, 32ULL, 64ULL})
        EXPECT_FALSE(m_pParameter->SupportsView(view));
}

TEST_F(AMBaseTest, ACopyKeepsTheSettingsButNoValues)
{
    CMOII_AM info(3, 2);
    m_pParameter->Init(&info);
    m_pParameter->m_nUpdateKind = AM_UPDATE_TIME;
    m_pParameter->SetWindowType(99, 32);
    // Added out of numeric order, so that the copy proves to keep the order of adding.
    m_pParameter->AddInputChannel(4);
    m_pParameter->AddInputChannel(1);
    m_module.GetValues().Add(7.0);

    CMOAM copy;
    copy.CopyValues(m_pParameter);
    EXPECT_EQ(copy.GetGroup(), 3);
    EXPECT_EQ(copy.GetSubGroup(), 2);
    EXPECT_EQ(copy.GetUpdateKind(), AM_UPDATE_TIME);
    EXPECT_EQ(copy.GetWindowType(), 32u);
    ASSERT_EQ(copy.GetInputIndices().GetSize(), 2);
    EXPECT_EQ(copy.GetInputIndices()[0], 4u);
    EXPECT_EQ(copy.GetInputIndices()[1], 1u);
    // Without a module the copy has no value list to read, so its last stored value is NaN
    // although the source's module holds 7.0.
    EXPECT_EQ(copy.GetAnalyseModule(), nullptr);
    EXPECT_TRUE(std::isnan(copy.GetValue(AMV_LAST_STORED)));
    EXPECT_EQ(copy.GetValue(AMV_CURRENT), 0.0);
}

} // namespace

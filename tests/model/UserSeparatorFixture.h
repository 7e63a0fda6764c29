#pragma once
// A parameterised fixture that runs each test once with '.' and once with
// ',' as the user's decimal separator, and puts the program's separators
// back afterwards.

#include "model/DecimalSeparator.h"

#include <gtest/gtest.h>

#include <string>

class UserSeparatorTest : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override
    {
        m_user = GetUserDecimalSeparator();
        m_active = GetActiveDecimalSeparator();
        InitDecimalSeparator(GetParam());
    }
    void TearDown() override
    {
        InitDecimalSeparator(m_user);
        SetNumericSeparator(m_active);
    }

    // The expected text with every '~' replaced by the separator under test.
    std::string WithSep(const char* text) const
    {
        std::string s(text);
        for (char& c : s)
            if (c == '~')
                c = GetParam();
        return s;
    }

private:
    char m_user = '.';
    char m_active = '.';
};

inline std::string SeparatorName(const ::testing::TestParamInfo<char>& info)
{
    return info.param == ',' ? "Comma" : "Point";
}

#define INSTANTIATE_FOR_BOTH_SEPARATORS(suite) \
    INSTANTIATE_TEST_SUITE_P(UserSeparator, suite, ::testing::Values('.', ','), SeparatorName)

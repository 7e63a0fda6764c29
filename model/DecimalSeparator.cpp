#include "model/DecimalSeparator.h"

#include "platform/base/Locale.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>

namespace {

// Both start as '.' until start-up reads the user's settings. Atomic so a
// worker that formats a number never sees a torn value.
std::atomic<char> g_userSeparator{'.'};
std::atomic<char> g_activeSeparator{'.'};

char ReadUserSeparator()
{
    // The full text decides: a separator that is not exactly "." (also one
    // of several bytes, which AfxGetUserDecimalSeparator reports as '.')
    // counts as a comma.
    if (AfxGetUserDecimalSeparator() != '.')
        return ',';
    char buffer[16] = {};
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, static_cast<int>(sizeof buffer)) == 0)
        return ',';
    return std::strcmp(buffer, ".") == 0 ? '.' : ',';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

void InitDecimalSeparator(char chSeparator)
{
    const char user = chSeparator == '?' ? ReadUserSeparator() : chSeparator;
    g_userSeparator = user;
    g_activeSeparator = user == ',' ? ',' : '.';
}

void SetNumericSeparator(char chSeparator)
{
    const char wanted = chSeparator == '?' ? g_userSeparator.load() : chSeparator;
    g_activeSeparator = wanted == ',' ? ',' : '.';
}

char GetUserDecimalSeparator()
{
    return g_userSeparator;
}

char GetActiveDecimalSeparator()
{
    return g_activeSeparator;
}

DecimalSeparatorScope::DecimalSeparatorScope(char chSeparator) : m_chRemembered(g_activeSeparator)
{
    if (chSeparator != '<')
        SetNumericSeparator(chSeparator);
}

DecimalSeparatorScope::~DecimalSeparatorScope()
{
    SetNumericSeparator(m_chRemembered);
}

void FixDecimalSeparator(CString& strText, char chSeparator)
{
    const char separator = chSeparator ? chSeparator : GetActiveDecimalSeparator();
    const char other = separator == '.' ? ',' : '.';
    const std::string& text = strText.str();
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    if (i < text.size() && text[i] == '-')
        ++i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    if (i < text.size() && text[i] == other)
        strText.SetAt(static_cast<int>(i), separator);
}

BOOL ParseTypedDouble(LPCTSTR lpszText, double* pValue)
{
    if (!lpszText || !pValue)
        return FALSE;
    CString text(lpszText);
    const char separator = GetActiveDecimalSeparator();
    FixDecimalSeparator(text, separator);
    return AfxParseDouble(text, separator, pValue);
}

double StoredTextToDouble(LPCTSTR lpszText)
{
    if (!lpszText)
        return 0.0;
    const std::string_view text(lpszText);
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-')
            number += '-';
        ++i;
    }
    bool digits = false;
    while (i < text.size() && IsDigit(text[i])) {
        number += text[i++];
        digits = true;
    }
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        ++i;
        std::string fraction;
        while (i < text.size() && IsDigit(text[i]))
            fraction += text[i++];
        if (!fraction.empty()) {
            number += '.';
            number += fraction;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    // An exponent counts only when digits follow it ("5.e-002").
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t k = i + 1;
        std::string exponent = "e";
        if (k < text.size() && (text[k] == '-' || text[k] == '+'))
            exponent += text[k++];
        const std::size_t firstDigit = k;
        while (k < text.size() && IsDigit(text[k]))
            exponent += text[k++];
        if (k > firstDigit)
            number += exponent;
    }
    double value = 0.0;
    const char* first = number.data();
    const char* last = first + number.size();
    const std::from_chars_result r = std::from_chars(first, last, value, std::chars_format::general);
    if (r.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

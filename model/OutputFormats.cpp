#include "model/OutputFormats.h"

#include "model/DecimalSeparator.h"
#include "platform/base/Locale.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// Sample indices count base samples of 200 per second.
constexpr int kBaseSampleRate = 200;

constexpr const char* kOutputFormatKeys[] = {
    "OF_NONE",
    "OF_VALUE",
    "OF_TIME_MID",
    "OF_TIME_LONG",
    "OF_TIME_LONG_TENTH",
    "OF_TIME_LONG_NO_HOURS",
    "OF_TIME_LONG_NO_HOURS_IN10MS",
    "OF_TIME_LONG_NO_MILI_IN10MS",
    "OF_TIME_LONG_INS",
    "OF_TIME_LONG_NO_HOURS_INS",
    "OF_TIME_LONG_NO_MILI_INS",
    "OF_TIME_SEC_HUN_INS",
};

// The text of "%lld", without a formatted print's cost: the analysis
// table writes one per cell.
CString Plain(long long n)
{
    char buffer[24];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, n);
    return CString(std::string_view(buffer, static_cast<size_t>(r.ptr - buffer)));
}

// "%02lld".
CString Two(long long n)
{
    if (n >= 0 && n < 10) {
        const char digits[2] = {'0', static_cast<char>('0' + n)};
        return CString(std::string_view(digits, 2));
    }
    return Plain(n);
}

// The clock builders work on 64 bits, so seconds-based values of long
// sessions do not overflow on their way to milliseconds.
void MsClock(CString& strText, long long ms, bool showHours, bool showHundredths)
{
    if (ms < 0) {
        strText.Empty();
        return;
    }
    const long long hours = ms / 3600000;
    const long long minutes = ms % 3600000 / 60000;
    const long long seconds = ms % 60000 / 1000;
    const long long hundredths = ms % 1000 / 10;
    if (showHours && showHundredths)
        strText = Plain(hours) + ":" + Two(minutes) + ":" + Two(seconds) + "." + Two(hundredths);
    else if (showHours)
        strText = Plain(hours) + ":" + Two(minutes) + ":" + Two(seconds);
    else if (showHundredths)
        strText = Two(minutes) + ":" + Two(seconds) + "." + Two(hundredths);
}

void MsClockTenths(CString& strText, long long ms, bool showHours)
{
    if (ms < 0) {
        strText.Empty();
        return;
    }
    const long long hours = ms / 3600000;
    const long long minutes = ms % 3600000 / 60000;
    const long long seconds = ms % 60000 / 1000;
    const long long tenths = ms % 1000 / 100;
    if (showHours)
        strText = Plain(hours) + ":" + Two(minutes) + ":" + Two(seconds) + "." + Plain(tenths);
    else
        strText = Two(minutes) + ":" + Two(seconds) + "." + Plain(tenths);
}

void SecHundredths(CString& strText, long long ms)
{
    if (ms < 0)
        return;
    strText = Two(ms / 1000) + "." + Two(ms % 1000 / 10);
}

// Whole milliseconds of a value in the given unit, toward zero. A product
// that lies within rounding noise of a whole number counts as that number,
// so 4.35 s is 4350 ms rather than 4349. False for values no clock shows.
bool ToMilliseconds(double value, double factor, long long& ms)
{
    double x = value * factor;
    if (!std::isfinite(x) || std::fabs(x) > 1e15)
        return false;
    const double nearest = std::round(x);
    const double noise = std::max(1e-6, std::fabs(x) * 4 * DBL_EPSILON);
    if (std::fabs(x - nearest) <= noise)
        x = nearest;
    ms = static_cast<long long>(std::trunc(x));
    return true;
}

std::string ToChars(double value, std::chars_format format, int precision)
{
    char buffer[512];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (r.ec != std::errc())
        return {};
    return std::string(buffer, r.ptr);
}

// Removes the zeros that end the digits after the point; the point stays.
void StripFractionZeros(std::string& digits)
{
    if (digits.find('.') == std::string::npos)
        return;
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

// n significant digits: fixed, or one digit, point, n - 1 digits and a
// three-digit exponent when the first digit lies outside 10^-1 .. 10^(n-1).
std::string SignificantDigits(double value, int n)
{
    if (value == 0.0)
        value = 0.0; // no "-0."
    const std::string scientific = ToChars(value, std::chars_format::scientific, n - 1);
    const std::size_t e = scientific.find('e');
    if (e == std::string::npos)
        return scientific;
    // The exponent after rounding to n digits (9.99 to 2 digits is 1.0e+01).
    const int m = value == 0.0 ? -1 : std::atoi(scientific.c_str() + e + 1);
    if (m < -1 || m > n - 1) {
        std::string mantissa = scientific.substr(0, e);
        if (mantissa.find('.') == std::string::npos)
            mantissa += '.';
        StripFractionZeros(mantissa);
        CString exponent;
        exponent.Format("e%c%03d", m < 0 ? '-' : '+', std::abs(m));
        return mantissa + exponent.str();
    }
    std::string fixed = ToChars(value, std::chars_format::fixed, n - 1 - m);
    if (fixed.find('.') == std::string::npos)
        fixed += '.';
    StripFractionZeros(fixed);
    return fixed;
}

CString WithSeparator(std::string text, char separator)
{
    if (separator != '.') {
        const std::size_t dot = text.find('.');
        if (dot != std::string::npos)
            text[dot] = separator;
    }
    return CString(std::move(text));
}

} // namespace

int GetOutputFormatCode(LPCTSTR lpszKey)
{
    if (!lpszKey)
        return -1;
    for (int code = 0; code < static_cast<int>(std::size(kOutputFormatKeys)); ++code)
        if (AfxCompareStringNoCase(lpszKey, kOutputFormatKeys[code]) == 0)
            return code;
    return -1;
}

void FormatOutputValue(CString& strText, int nCode, double dValue, int nDecimals)
{
    double factor = 1.0;
    switch (nCode) {
    case OF_NONE:
        strText.Empty();
        return;
    case OF_VALUE:
        FormatValueInto(strText, dValue, -1, nDecimals);
        return;
    case OF_TIME_LONG:
    case OF_TIME_LONG_TENTH:
    case OF_TIME_LONG_NO_HOURS:
        factor = 1.0;
        break;
    case OF_TIME_LONG_NO_HOURS_IN10MS:
    case OF_TIME_LONG_NO_MILI_IN10MS:
        factor = 10.0;
        break;
    case OF_TIME_LONG_INS:
    case OF_TIME_LONG_NO_HOURS_INS:
    case OF_TIME_LONG_NO_MILI_INS:
    case OF_TIME_SEC_HUN_INS:
        factor = 1000.0;
        break;
    default:
        return; // OF_TIME_MID and unknown codes keep the caller's text
    }
    long long ms = -1;
    if (!ToMilliseconds(dValue, factor, ms))
        ms = -1; // no time: treated like a negative one
    switch (nCode) {
    case OF_TIME_LONG: MsClock(strText, ms, true, true); break;
    case OF_TIME_LONG_TENTH: MsClockTenths(strText, ms, true); break;
    case OF_TIME_LONG_NO_HOURS: MsClock(strText, ms, false, true); break;
    case OF_TIME_LONG_NO_HOURS_IN10MS: MsClock(strText, ms, false, true); break;
    case OF_TIME_LONG_NO_MILI_IN10MS: MsClock(strText, ms, true, false); break;
    case OF_TIME_LONG_INS: MsClock(strText, ms, true, true); break;
    case OF_TIME_LONG_NO_HOURS_INS: MsClock(strText, ms, false, true); break;
    case OF_TIME_LONG_NO_MILI_INS: MsClock(strText, ms, true, false); break;
    case OF_TIME_SEC_HUN_INS: SecHundredths(strText, ms); break;
    default: break;
    }
}

void FormatMsClock(CString& strText, int nMilliseconds, BOOL bShowHours, BOOL bShowHundredths)
{
    MsClock(strText, nMilliseconds, bShowHours != FALSE, bShowHundredths != FALSE);
}

void FormatMsClockTenths(CString& strText, int nMilliseconds, BOOL bShowHours)
{
    MsClockTenths(strText, nMilliseconds, bShowHours != FALSE);
}

void FormatSecHundredths(CString& strText, int nMilliseconds)
{
    SecHundredths(strText, nMilliseconds);
}

CString FormatRaceClock(int nMilliseconds, BOOL bShowHours, BOOL bShowHundredths)
{
    CString text;
    MsClock(text, nMilliseconds, bShowHours != FALSE, bShowHundredths != FALSE);
    return text;
}

CString FormatMinSec(int nSeconds)
{
    if (nSeconds < 0)
        return CString();
    return Two(nSeconds % 3600 / 60) + ":" + Two(nSeconds % 60);
}

CString FormatHourMinSec(int nSeconds)
{
    if (nSeconds < 0)
        return CString();
    return Two(nSeconds / 3600) + ":" + Two(nSeconds % 3600 / 60) + ":" + Two(nSeconds % 60);
}

CString FormatHourMinSecHundredths(int nSeconds)
{
    if (nSeconds < 0)
        return CString();
    return FormatHourMinSec(nSeconds) + ".00";
}

CString FormatClockOfDay(int nSeconds)
{
    if (nSeconds < 0)
        return CString();
    // A count beyond one day shows its time of day rather than no valid time.
    COleDateTime time;
    time.SetTime(nSeconds / 3600 % 24, nSeconds % 3600 / 60, nSeconds % 60);
    return time.Format("%H:%M:%S");
}

CString FormatMinSecPlain(int nSeconds)
{
    if (nSeconds < 0)
        return CString();
    return Two(nSeconds / 60) + ":" + Two(nSeconds % 60);
}

CString FormatHourMinSecPlain(int nSeconds)
{
    if (nSeconds < 0)
        return CString();
    return FormatHourMinSec(nSeconds);
}

CString FormatTimeMs(DATE dtStart, int nSampleIndex, BOOL bComma)
{
    const COleDateTime start(dtStart);
    if (start.GetStatus() != COleDateTime::valid)
        return CString();
    // Floor division, so a sample before the start counts back correctly.
    int seconds = nSampleIndex / kBaseSampleRate;
    int rest = nSampleIndex % kBaseSampleRate;
    if (rest < 0) {
        rest += kBaseSampleRate;
        --seconds;
    }
    const COleDateTime time = start + COleDateTimeSpan(0, 0, 0, seconds);
    if (time.GetStatus() != COleDateTime::valid)
        return CString();
    CString text;
    text.Format("%s%c%03d", time.Format("%H:%M:%S").GetString(), bComma ? ',' : '.',
                rest * (1000 / kBaseSampleRate));
    return text;
}

CString FormatDateTimeValue(DATE dtValue, int nKind)
{
    const COleDateTime value(dtValue);
    switch (nKind) {
    case 0: return value.Format(LOCALE_NOUSEROVERRIDE, LANG_USER_DEFAULT);
    case 1: return value.Format("%H:%M:%S.00");
    case 2: return value.Format(VAR_DATEVALUEONLY, LANG_USER_DEFAULT);
    default: return CString();
    }
}

CString IntToStr(int nValue, int nRadix)
{
    if (nRadix < 2 || nRadix > 36)
        return CString();
    char buffer[40];
    std::to_chars_result r = nRadix == 10
        ? std::to_chars(buffer, buffer + sizeof buffer, nValue)
        : std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned int>(nValue), nRadix);
    return CString(buffer, static_cast<int>(r.ptr - buffer));
}

CString DoubleToStr(double dValue, int nDigits, int nDecimals)
{
    return DoubleToStr(dValue, nDigits, nDecimals, GetActiveDecimalSeparator());
}

CString DoubleToStr(double dValue, int nDigits, int nDecimals, char chSeparator)
{
    if (!std::isfinite(dValue))
        return AfxFormatDouble(dValue, 0, chSeparator);
    if (nDecimals < 0) {
        if (nDigits < 1)
            return WithSeparator(ToChars(dValue, std::chars_format::general, 6), chSeparator);
        return WithSeparator(SignificantDigits(dValue, std::min(nDigits, 50)), chSeparator);
    }
    if (nDecimals == 0) {
        const double rounded = std::round(dValue); // half away from zero
        if (rounded == 0.0)
            return CString("0");
        if (std::fabs(rounded) < 9e18)
            return Plain(static_cast<long long>(rounded));
        return AfxFormatDouble(rounded, 0, chSeparator);
    }
    return AfxFormatDouble(dValue, nDecimals, chSeparator);
}

CString DoubleToStoredText(double dValue, int nDigits, int nDecimals)
{
    return DoubleToStr(dValue, nDigits, nDecimals, kStoredDecimalSeparator);
}

void FormatValueInto(CString& strText, double dValue, int nDigits, int nDecimals)
{
    strText = DoubleToStr(dValue, nDigits, nDecimals);
}

void FormatFileNameDateTime(CString& strResult, LPCTSTR lpszFileName, int nKind)
{
    strResult.Empty();
    if (nKind != 1 || !lpszFileName)
        return;
    const CString name(lpszFileName);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    int year = 0, month = 0, day = 0, hour = 0;
    if (name.Left(4) == "ZENT") {
        const int p = name.FindOneOf("0123456789");
        if (p < 0)
            return;
        year = p;
        month = p + 4;
        day = p + 6;
        hour = p + 9;
    } else {
        if (name.IsEmpty() || !isDigit(name[0]))
            return;
        day = 0;
        month = 2;
        year = 4;
        hour = 9;
    }
    // Names too short for the last group give no date rather than a torn one.
    if (name.GetLength() < hour + 6 || name.GetLength() < year + 4)
        return;
    strResult.Format("%s.%s.%s %s:%s:%s", name.Mid(day, 2).GetString(), name.Mid(month, 2).GetString(),
                     name.Mid(year, 4).GetString(), name.Mid(hour, 2).GetString(),
                     name.Mid(hour + 2, 2).GetString(), name.Mid(hour + 4, 2).GetString());
}

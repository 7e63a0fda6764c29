#include "model/MaskedInput.h"

#include "platform/base/Locale.h"
#include "platform/base/UiServices.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

constexpr const char* kWrongValueText = "Value not correct!";
constexpr const char* kWrongValueCaption = "Format test";

void ShowWrongValue(int bShowMessage)
{
    if (bShowMessage)
        AfxGetUiServices().MessageBox(kWrongValueText, kWrongValueCaption, MB_OK | MB_ICONWARNING);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view View(LPCTSTR lpszText)
{
    return lpszText ? std::string_view(lpszText) : std::string_view();
}

// The leading digits of the field at [pos, pos + len), as the standard
// text-to-integer conversion reads them; 0 for a field beyond the text.
int Field(std::string_view text, std::size_t pos, std::size_t len)
{
    if (pos >= text.size())
        return 0;
    const std::string_view field = text.substr(pos, len);
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+'))
        negative = field[i++] == '-';
    int value = 0;
    for (; i < field.size() && IsDigit(field[i]); ++i)
        value = value * 10 + (field[i] - '0');
    return negative ? -value : value;
}

// The checker's digits-and-sign rule; true when the text is a sign (if
// allowed) followed by characters of allowed.
bool OnlyAllowed(const CString& text, const char* allowed, int bAllowNegative)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '-') {
            if (!bAllowNegative || i != 0)
                return false;
        } else if (!std::strchr(allowed, c)) {
            return false;
        }
    }
    return true;
}

bool HasDigit(const CString& text)
{
    return text.FindOneOf("0123456789") >= 0;
}

} // namespace

BOOL MatchMask(LPCTSTR lpszText, LPCTSTR lpszMask)
{
    const std::string_view text = View(lpszText);
    const std::string_view mask = View(lpszMask);
    if (text.size() != mask.size())
        return FALSE;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == '#' ? !IsDigit(text[i]) : text[i] != mask[i])
            return FALSE;
    }
    return TRUE;
}

BOOL CheckIntegerText(LPCTSTR lpszText, int bAllowNegative, int bShowMessage, int bAllowEmpty)
{
    CString text(lpszText);
    text.Trim(' ');
    if (text.IsEmpty()) {
        if (bAllowEmpty)
            return TRUE;
        ShowWrongValue(bShowMessage);
        return FALSE;
    }
    // A lone "-" is no number either.
    if (!OnlyAllowed(text, "0123456789", bAllowNegative) || !HasDigit(text)) {
        ShowWrongValue(bShowMessage);
        return FALSE;
    }
    return TRUE;
}

BOOL CheckFloatText(LPCTSTR lpszText, int bAllowNegative, int bShowMessage, int bAllowEmpty,
                    double dLowerBound, double dUpperBound)
{
    CString text(lpszText);
    text.Trim(' ');
    double value = 0.0;
    if (text.IsEmpty()) {
        if (!bAllowEmpty)
            return FALSE;
    } else {
        text.Replace(',', '.');
        // The value is read with the '.' the text now has, whatever the
        // user's separator; "1.2.3", "." and "-" are not numbers.
        if (!OnlyAllowed(text, "0123456789.", bAllowNegative) || !AfxParseDouble(text, '.', &value)) {
            ShowWrongValue(bShowMessage);
            return FALSE;
        }
    }
    if (std::isfinite(dLowerBound) && value < dLowerBound)
        return FALSE;
    if (std::isfinite(dUpperBound) && value > dUpperBound)
        return FALSE;
    return TRUE;
}

BOOL CheckTypedValue(LPCTSTR lpszText, int nValueType, int bAllowNegative, int bShowMessage,
                     int bAllowEmpty)
{
    switch (nValueType) {
    case 4: return CheckIntegerText(lpszText, bAllowNegative, bShowMessage, bAllowEmpty);
    case 6:
    case 7: {
        const double undefined = std::nan("");
        return CheckFloatText(lpszText, bAllowNegative, bShowMessage, bAllowEmpty, undefined, undefined);
    }
    default: return TRUE;
    }
}

BOOL CheckMinSecText(LPCTSTR lpszText)
{
    int m = 0, s = 0;
    return ParseMinSecFields(lpszText, TRUE, m, s) && m <= 59 && s <= 59;
}

BOOL CheckHourMinSecText(LPCTSTR lpszText)
{
    int h = 0, m = 0, s = 0;
    return SplitHourMinSec(lpszText, h, m, s) && h <= 23 && m <= 59 && s <= 59;
}

BOOL CheckHourMinSecHundredthsText(LPCTSTR lpszText)
{
    int h = 0, m = 0, s = 0, f = 0;
    return SplitHourMinSecHundredths(lpszText, h, m, s, f) && h <= 23 && m <= 59 && s <= 59 && f <= 99;
}

BOOL CheckHourMinSecMillisText(LPCTSTR lpszText)
{
    int h = 0, m = 0, s = 0, f = 0;
    return SplitHourMinSecMillis(lpszText, h, m, s, f) && h <= 23 && m <= 59 && s <= 59 && f <= 999;
}

BOOL CheckHourMinSecTenthsText(LPCTSTR lpszText)
{
    int h = 0, m = 0, s = 0, f = 0;
    return SplitHourMinSecTenths(lpszText, h, m, s, f) && h <= 9 && m <= 59 && s <= 59 && f <= 9;
}

BOOL CheckMinSecHundredthsText(LPCTSTR lpszText)
{
    int m = 0, s = 0, f = 0;
    return SplitMinSecHundredths(lpszText, m, s, f) && m <= 59 && s <= 59 && f <= 99;
}

BOOL CheckSecHundredthsText(LPCTSTR lpszText)
{
    int s = 0, f = 0;
    return SplitSecHundredths(lpszText, s, f) && s <= 59 && f <= 99;
}

BOOL ParseDateText(LPCTSTR lpszText, BOOL bSeparators, int& nYear, int& nMonth, int& nDay)
{
    if (!MatchMask(lpszText, bSeparators ? "##/##/####" : "########"))
        return FALSE;
    const std::string_view t = View(lpszText);
    nDay = Field(t, 0, 2);
    nMonth = Field(t, bSeparators ? 3 : 2, 2);
    nYear = Field(t, bSeparators ? 6 : 4, 4);
    return TRUE;
}

BOOL ParseMinSecFields(LPCTSTR lpszText, BOOL bSeparators, int& nMinutes, int& nSeconds)
{
    if (!MatchMask(lpszText, bSeparators ? "##:##" : "####"))
        return FALSE;
    const std::string_view t = View(lpszText);
    nMinutes = Field(t, 0, 2);
    nSeconds = Field(t, bSeparators ? 3 : 2, 2);
    return TRUE;
}

BOOL SplitHourMinSec(LPCTSTR lpszText, int& nHours, int& nMinutes, int& nSeconds)
{
    if (!MatchMask(lpszText, "##:##:##"))
        return FALSE;
    const std::string_view t = View(lpszText);
    nHours = Field(t, 0, 2);
    nMinutes = Field(t, 3, 2);
    nSeconds = Field(t, 6, 2);
    return TRUE;
}

BOOL SplitHourMinSecHundredths(LPCTSTR lpszText, int& nHours, int& nMinutes, int& nSeconds,
                               int& nHundredths)
{
    if (!MatchMask(lpszText, "##:##:##.##"))
        return FALSE;
    const std::string_view t = View(lpszText);
    nHours = Field(t, 0, 2);
    nMinutes = Field(t, 3, 2);
    nSeconds = Field(t, 6, 2);
    nHundredths = Field(t, 9, 2);
    return TRUE;
}

BOOL SplitHourMinSecMillis(LPCTSTR lpszText, int& nHours, int& nMinutes, int& nSeconds,
                           int& nMilliseconds)
{
    if (!MatchMask(lpszText, "##:##:##.###"))
        return FALSE;
    const std::string_view t = View(lpszText);
    nHours = Field(t, 0, 2);
    nMinutes = Field(t, 3, 2);
    nSeconds = Field(t, 6, 2);
    nMilliseconds = Field(t, 9, 3);
    return TRUE;
}

BOOL SplitHourMinSecTenths(LPCTSTR lpszText, int& nHours, int& nMinutes, int& nSeconds, int& nTenths)
{
    if (!MatchMask(lpszText, "#:##:##.#"))
        return FALSE;
    const std::string_view t = View(lpszText);
    nHours = Field(t, 0, 1);
    nMinutes = Field(t, 2, 2);
    nSeconds = Field(t, 5, 2);
    nTenths = Field(t, 8, 1);
    return TRUE;
}

BOOL SplitMinSecHundredths(LPCTSTR lpszText, int& nMinutes, int& nSeconds, int& nHundredths)
{
    if (!MatchMask(lpszText, "##:##.##"))
        return FALSE;
    const std::string_view t = View(lpszText);
    nMinutes = Field(t, 0, 2);
    nSeconds = Field(t, 3, 2);
    nHundredths = Field(t, 6, 2);
    return TRUE;
}

BOOL SplitSecHundredths(LPCTSTR lpszText, int& nSeconds, int& nHundredths)
{
    if (!MatchMask(lpszText, "##.##"))
        return FALSE;
    const std::string_view t = View(lpszText);
    nSeconds = Field(t, 0, 2);
    nHundredths = Field(t, 3, 2);
    return TRUE;
}

int ParseMinSecText(LPCTSTR lpszText, BOOL bSeparators)
{
    int m = 0, s = 0;
    if (!ParseMinSecFields(lpszText, bSeparators, m, s))
        return 0;
    return m * 60 + s;
}

int ParseDurationText(LPCTSTR lpszText, BOOL bSeparators)
{
    if (!MatchMask(lpszText, bSeparators ? "##:##:##" : "######"))
        return 0;
    const std::string_view t = View(lpszText);
    const std::size_t step = bSeparators ? 3 : 2;
    return Field(t, 0, 2) * 3600 + Field(t, step, 2) * 60 + Field(t, 2 * step, 2);
}

int ParseHourMinSecHundredthsMs(LPCTSTR lpszText)
{
    const std::string_view t = View(lpszText);
    const int hundredths = t.size() >= 2 ? Field(t, t.size() - 2, 2) : 0;
    return Field(t, 0, 2) * 3600000 + Field(t, 3, 2) * 60000 + Field(t, 6, 2) * 1000 + hundredths * 10;
}

int ParseHourMinSecTenthsMs(LPCTSTR lpszText)
{
    const std::string_view t = View(lpszText);
    return Field(t, 0, 1) * 3600000 + Field(t, 2, 2) * 60000 + Field(t, 5, 2) * 1000 + Field(t, 8, 1) * 100;
}

int ParseMinSecHundredthsMs(LPCTSTR lpszText)
{
    const std::string_view t = View(lpszText);
    return Field(t, 0, 2) * 60000 + Field(t, 3, 2) * 1000 + Field(t, 6, 2) * 10;
}

int ParseSecHundredthsMs(LPCTSTR lpszText)
{
    const std::string_view t = View(lpszText);
    return Field(t, 0, 2) * 1000 + Field(t, 3, 2) * 10;
}

namespace {

// Seconds of the day and hundredths of an "hh:mm:ss.hh" text.
bool ReadIntervalTime(LPCTSTR lpszText, long long& seconds, int& hundredths)
{
    const std::string_view t = View(lpszText);
    if (t.size() < 10 || !IsDigit(t[t.size() - 2]) || !IsDigit(t[t.size() - 1]))
        return false;
    COleDateTime time;
    if (!time.ParseDateTime(CString(t.substr(0, 8)), VAR_TIMEVALUEONLY))
        return false;
    seconds = time.GetHour() * 3600LL + time.GetMinute() * 60LL + time.GetSecond();
    hundredths = Field(t, t.size() - 2, 2);
    return true;
}

} // namespace

BOOL TryParseIntervalTimeEdit(int nBase, LPCTSTR lpszReference, LPCTSTR lpszEdited, int nSampleRate,
                              int& nResult)
{
    long long refSeconds = 0, editSeconds = 0;
    int refHundredths = 0, editHundredths = 0;
    if (!ReadIntervalTime(lpszReference, refSeconds, refHundredths) ||
        !ReadIntervalTime(lpszEdited, editSeconds, editHundredths))
        return FALSE;
    const long long samples = nBase + (editSeconds - refSeconds) * nSampleRate +
                              static_cast<long long>(editHundredths - refHundredths) * (nSampleRate / 100);
    if (samples < INT_MIN || samples > INT_MAX)
        return FALSE;
    nResult = static_cast<int>(samples);
    return TRUE;
}

int ParseIntervalTimeEdit(int nBase, LPCTSTR lpszReference, LPCTSTR lpszEdited, int nSampleRate)
{
    int result = nBase;
    TryParseIntervalTimeEdit(nBase, lpszReference, lpszEdited, nSampleRate, result);
    return result;
}

COleDateTime MakeValidDate(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    if (nYear >= 1950 && nYear <= 2050 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 && nDay <= 31) {
        COleDateTime date;
        if (date.SetDateTime(nYear, nMonth, nDay, nHour, nMinute, nSecond) == 0)
            return date;
    }
    return COleDateTime::GetCurrentTime();
}

#pragma once
// The user's regional settings and locale-free number text.
//
// The user's settings come from the locale names of the environment:
// LC_ALL, then the category's own variable (LC_NUMERIC for numbers, LC_TIME
// for dates), then LANG; none, "C", "POSIX" or a locale that is not
// installed gives the C settings. They are read through newlocale and
// nl_langinfo_l, so the process locale is never switched.
//
// Date and time patterns are given in the Windows picture form (dd, MM,
// yyyy, HH, hh, mm, ss, tt, literals in quotes), derived from the locale's
// D_FMT and T_FMT:
//   - a two-digit year (%y) becomes yyyy, so a formatted date always reads
//     back to the same year;
//   - a date format holding month or weekday names becomes the numeric form
//     dd/MM/yyyy in the locale's day/month/year order;
//   - what cannot be derived falls back to the C settings: MM/dd/yyyy and
//     HH:mm:ss (24-hour).
// Every LCID other than LOCALE_INVARIANT (which gives the C settings) stands
// for the user's settings; LOCALE_NOUSEROVERRIDE changes nothing, since
// there are no user overrides beside the locale.

#include "platform/base/CString.h"

#include <string>
#include <string_view>
#include <vector>

using LCTYPE = DWORD;

// Plain constants rather than enums, so that callers can combine them with
// other flags (VAR_DATEVALUEONLY | LOCALE_NOUSEROVERRIDE) without warnings.
inline constexpr LCID LANG_USER_DEFAULT = 0x0400;
inline constexpr LCID LANG_SYSTEM_DEFAULT = 0x0800;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
inline constexpr LCID LOCALE_INVARIANT = 0x007F;

inline constexpr LCTYPE LOCALE_SDECIMAL = 0x0000000E;
inline constexpr LCTYPE LOCALE_STHOUSAND = 0x0000000F;
inline constexpr LCTYPE LOCALE_SDATE = 0x0000001D;
inline constexpr LCTYPE LOCALE_STIME = 0x0000001E;
inline constexpr LCTYPE LOCALE_SSHORTDATE = 0x0000001F;
inline constexpr LCTYPE LOCALE_STIMEFORMAT = 0x00001003;
inline constexpr LCTYPE LOCALE_NOUSEROVERRIDE = 0x80000000;

// Copies the setting with its terminator and returns the characters copied;
// with cchData 0 returns the size needed. 0 with last error
// ERROR_INSUFFICIENT_BUFFER when the buffer is too small, and
// ERROR_INVALID_PARAMETER for an unknown LCType or a bad buffer.
int GetLocaleInfo(LCID Locale, LCTYPE LCType, LPTSTR lpLCData, int cchData);

// Test seam: a locale name (such as "de_DE.UTF-8") that stands for the
// user's settings in every category. nullptr or "" goes back to the environment.
void AfxSetUserLocaleName(LPCTSTR lpszName);
// The locale name the user's settings of a category (LC_NUMERIC, LC_TIME) come from.
CString AfxGetUserLocaleName(int nCategory);

// The user's decimal separator as one byte; '.' when the locale's separator
// is not a single byte (GetLocaleInfo gives its full text).
char AfxGetUserDecimalSeparator();
// The user's short date and time pictures (see above).
CString AfxGetUserShortDatePattern();
CString AfxGetUserTimePattern();

// One part of a date/time picture: a field letter repeated nCount times, or literal text.
struct AfxPictureToken {
    char chField = 0;       // d M y H h m s t; 0 for a literal
    int nCount = 0;
    std::string strLiteral; // the literal's text, quotes removed
};
std::vector<AfxPictureToken> AfxSplitDateTimePicture(std::string_view picture);

// Fixed notation with nDecimals digits after chSeparator (a negative count
// gives the shortest text that reads back to the same value). Not-a-number
// and infinities give "nan", "inf" and "-inf".
CString AfxFormatDouble(double value, int nDecimals, char chSeparator);
// Strict: the whole text (blanks around it allowed) must be one finite
// decimal number with chSeparator as its only decimal mark, an optional
// sign and exponent, no group separators. *pValue changes only on success.
BOOL AfxParseDouble(LPCTSTR lpszText, char chSeparator, double* pValue);

#pragma once
// Checks, splitters and converters of typed numbers, dates and clock
// times. A mask is a text in which '#' stands for one digit and every other
// character stands for itself.
//
// Only CheckIntegerText and CheckFloatText show anything: for a text that is
// not a number they show the warning "Value not correct!" ("Format test")
// when asked to. Range failures and all other checks answer FALSE silently.

#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"

// Same length, and position by position '#' meets a digit and every other
// mask character meets itself.
BOOL MatchMask(LPCTSTR lpszText, LPCTSTR lpszMask);

// Digits with an optional leading '-' (when bAllowNegative is 1), blanks
// around allowed. An empty text passes only when bAllowEmpty is set;
// otherwise it fails like a wrong character.
BOOL CheckIntegerText(LPCTSTR lpszText, int bAllowNegative, int bShowMessage, int bAllowEmpty);
// A decimal number with '.' or ',' as its mark and an optional leading
// '-' (when bAllowNegative is 1). Finite bounds are applied to its value
// (an allowed empty text counts as 0); a not-a-number bound is no bound.
// An empty text that is not allowed and a value out of bounds fail
// without the warning.
BOOL CheckFloatText(LPCTSTR lpszText, int bAllowNegative, int bShowMessage, int bAllowEmpty,
                    double dLowerBound, double dUpperBound);
// Value type 4 checks an integer, 6 and 7 a decimal without bounds; other
// types pass.
BOOL CheckTypedValue(LPCTSTR lpszText, int nValueType, int bAllowNegative, int bShowMessage,
                     int bAllowEmpty);

// TRUE when the text matches the mask and each field is within its limit.
BOOL CheckMinSecText(LPCTSTR lpszText);                // ##:##        59 59
BOOL CheckHourMinSecText(LPCTSTR lpszText);            // ##:##:##     23 59 59
BOOL CheckHourMinSecHundredthsText(LPCTSTR lpszText);  // ##:##:##.##  23 59 59 99
BOOL CheckHourMinSecMillisText(LPCTSTR lpszText);      // ##:##:##.### 23 59 59 999
BOOL CheckHourMinSecTenthsText(LPCTSTR lpszText);      // #:##:##.#    9 59 59 9
BOOL CheckMinSecHundredthsText(LPCTSTR lpszText);      // ##:##.##     59 59 99
BOOL CheckSecHundredthsText(LPCTSTR lpszText);         // ##.##        59 99

// Splitters: TRUE when the mask matches, then the fields; no limits are
// checked, and on FALSE the out-parameters are untouched. With
// bSeparators 0 the masks are the digits alone ("########", "####").
BOOL ParseDateText(LPCTSTR lpszText, BOOL bSeparators, int& nYear, int& nMonth, int& nDay); // ##/##/####
BOOL ParseMinSecFields(LPCTSTR lpszText, BOOL bSeparators, int& nMinutes, int& nSeconds);    // ##:##
BOOL SplitHourMinSec(LPCTSTR lpszText, int& nHours, int& nMinutes, int& nSeconds);
BOOL SplitHourMinSecHundredths(LPCTSTR lpszText, int& nHours, int& nMinutes, int& nSeconds,
                               int& nHundredths);
BOOL SplitHourMinSecMillis(LPCTSTR lpszText, int& nHours, int& nMinutes, int& nSeconds,
                           int& nMilliseconds);
BOOL SplitHourMinSecTenths(LPCTSTR lpszText, int& nHours, int& nMinutes, int& nSeconds, int& nTenths);
BOOL SplitMinSecHundredths(LPCTSTR lpszText, int& nMinutes, int& nSeconds, int& nHundredths);
BOOL SplitSecHundredths(LPCTSTR lpszText, int& nSeconds, int& nHundredths);

// Seconds of "##:##" ("####" with bSeparators 0) and "##:##:##"
// ("######"); 0 when the mask does not match.
int ParseMinSecText(LPCTSTR lpszText, BOOL bSeparators);
int ParseDurationText(LPCTSTR lpszText, BOOL bSeparators);

// Milliseconds read at the field positions of "##:##:##.##" (hundredths
// are the last two characters), "#:##:##.#", "##:##.##" and "##.##". The
// text is not checked: a field that does not start with digits, or lies
// beyond the text, counts as 0.
int ParseHourMinSecHundredthsMs(LPCTSTR lpszText);
int ParseHourMinSecTenthsMs(LPCTSTR lpszText);
int ParseMinSecHundredthsMs(LPCTSTR lpszText);
int ParseSecHundredthsMs(LPCTSTR lpszText);

// Position of the edited time relative to the reference time, in samples
// at nSampleRate, plus nBase. Both texts are "hh:mm:ss.hh": the first
// eight characters a time of day in the user's format, the last two
// hundredths. FALSE (nResult untouched) when either text is not such a time.
BOOL TryParseIntervalTimeEdit(int nBase, LPCTSTR lpszReference, LPCTSTR lpszEdited, int nSampleRate,
                              int& nResult);
// The same; a text that is not a time gives nBase (no move).
int ParseIntervalTimeEdit(int nBase, LPCTSTR lpszReference, LPCTSTR lpszEdited, int nSampleRate);

// The date when the year lies in 1950..2050 and the fields make a valid
// date and time; otherwise the current local date and time.
COleDateTime MakeValidDate(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond);

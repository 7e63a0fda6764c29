#pragma once
// Output formats (OF_* codes) and the number, clock and date texts built
// from them. Numbers shown to the user carry the active decimal separator
// (model/DecimalSeparator.h); numbers written to files and databases go
// through DoubleToStoredText, which always uses '.'. Clock texts always
// use '.' before their fractions, as the input masks do.

#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"

// Output-format codes; the configuration stores their keys ("OF_TIME_LONG").
inline constexpr int OF_NONE = 0;
inline constexpr int OF_VALUE = 1;
inline constexpr int OF_TIME_MID = 2;
inline constexpr int OF_TIME_LONG = 3;                  // ms  -> H:MM:SS.hh
inline constexpr int OF_TIME_LONG_TENTH = 4;            // ms  -> H:MM:SS.t
inline constexpr int OF_TIME_LONG_NO_HOURS = 5;         // ms  -> MM:SS.hh
inline constexpr int OF_TIME_LONG_NO_HOURS_IN10MS = 6;  // 10 ms -> MM:SS.hh
inline constexpr int OF_TIME_LONG_NO_MILI_IN10MS = 7;   // 10 ms -> H:MM:SS
inline constexpr int OF_TIME_LONG_INS = 8;              // s   -> H:MM:SS.hh
inline constexpr int OF_TIME_LONG_NO_HOURS_INS = 9;     // s   -> MM:SS.hh
inline constexpr int OF_TIME_LONG_NO_MILI_INS = 10;     // s   -> H:MM:SS
inline constexpr int OF_TIME_SEC_HUN_INS = 11;          // s   -> SS.hh

// Code of a key, compared without regard to case; -1 for an unknown key.
int GetOutputFormatCode(LPCTSTR lpszKey);

// Writes the value's text for the code into strText. Times are converted
// to whole milliseconds toward zero. OF_NONE empties the text; OF_TIME_MID
// and unknown codes leave it as it is. A negative (or not-a-number) time
// empties the text, except OF_TIME_SEC_HUN_INS, which leaves it.
void FormatOutputValue(CString& strText, int nCode, double dValue, int nDecimals);

// H:MM:SS.hh, H:MM:SS (hours only) or MM:SS.hh (hundredths only); with
// neither flag the text stays. Negative gives the empty text.
void FormatMsClock(CString& strText, int nMilliseconds, BOOL bShowHours, BOOL bShowHundredths);
// H:MM:SS.t, or MM:SS.t without hours. Negative gives the empty text.
void FormatMsClockTenths(CString& strText, int nMilliseconds, BOOL bShowHours);
// SS.hh with the seconds not limited to 59. Negative leaves the text.
void FormatSecHundredths(CString& strText, int nMilliseconds);
// The layouts of FormatMsClock as a new string (empty with neither flag).
CString FormatRaceClock(int nMilliseconds, BOOL bShowHours, BOOL bShowHundredths);

// Clock texts of a second count; a negative count gives the empty text.
CString FormatMinSec(int nSeconds);               // MM:SS within the hour
CString FormatHourMinSec(int nSeconds);           // HH:MM:SS
CString FormatHourMinSecHundredths(int nSeconds); // HH:MM:SS.00
CString FormatClockOfDay(int nSeconds);           // HH:MM:SS, hours within the day
CString FormatMinSecPlain(int nSeconds);          // MM:SS, minutes not limited
CString FormatHourMinSecPlain(int nSeconds);      // HH:MM:SS

// The clock time of a sample of a session that started at dtStart,
// "HH:MM:SS.mmm" (",mmm" with bComma); the milliseconds step with the base
// sample rate of 200 per second.
CString FormatTimeMs(DATE dtStart, int nSampleIndex, BOOL bComma);
// 0: date and time in the user's format; 1: "HH:MM:SS.00"; 2: the date
// alone; other kinds give the empty text.
CString FormatDateTimeValue(DATE dtValue, int nKind);

// Digits of the value in radix 2..36 (lower-case letters); a minus sign
// only in radix 10, other radixes show the value's 32-bit pattern.
// An unsupported radix gives the empty text.
CString IntToStr(int nValue, int nRadix);

// A number as text with the active decimal separator:
//   decimals < 0, digits < 1: "%g" (6 significant digits);
//   decimals < 0, digits n:   n significant digits, fixed form, or
//                             d.ddde+xxx for values below 0.1 or
//                             from 10^n up (after rounding); zeros
//                             that end the fraction are removed, the
//                             separator stays ("1.", "0.", "5.e-002");
//   decimals 0:               rounded half away from zero ("-3" for -2.7);
//   decimals n:               fixed with n decimals.
CString DoubleToStr(double dValue, int nDigits, int nDecimals);
// The same with the given separator.
CString DoubleToStr(double dValue, int nDigits, int nDecimals, char chSeparator);
// The same with '.', for numbers kept in files and databases; read them
// back with StoredTextToDouble.
CString DoubleToStoredText(double dValue, int nDigits, int nDecimals);
// DoubleToStr into the caller's string.
void FormatValueInto(CString& strText, double dValue, int nDigits, int nDecimals);

// "DD.MM.YYYY hh:mm:ss" from the name of a model-B person or session file
// (kind 1; other kinds give the empty text): "ZENT" followed, from its
// first digit, by YYYYMMDD_hhmmss, or a name that starts with
// DDMMYYYY_hhmmss. A name that fits neither gives the empty text.
void FormatFileNameDateTime(CString& strResult, LPCTSTR lpszFileName, int nKind);

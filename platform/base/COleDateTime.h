#pragma once
// COleDateTime: an OLE automation date (DATE, days since 1899-12-30 with the
// time of day as the fraction) with a status. Below zero the integer part
// counts days back from 1899-12-30 while the fraction still counts forward
// from that day's midnight: -1.25 is 1899-12-29 06:00.
// COleDateTimeSpan: a signed number of days as a double, with a status.
//
// Rules kept throughout:
//   - Dates cover the years 100 to 9999. A constructor, setter or operation
//     whose result falls outside, or whose fields are not a real date and
//     time, gives status invalid with the value 0 (arithmetic: invalid with
//     the value 0 as well).
//   - Fields are read after rounding to the nearest second, so the errors
//     that DATE arithmetic collects never show as 09:59:59 for 10:00:00.
//   - A date made from a SYSTEMTIME, FILETIME or time_t keeps whole seconds
//     (milliseconds are dropped, as OLE conversions do). FILETIME and
//     time_t are UTC instants and become local time.
//   - Arithmetic: an invalid operand gives invalid, else a null operand gives null.
//   - == holds for two valid dates of the same instant, or two null dates;
//     an invalid date equals nothing. <, <=, >, >= are false unless both
//     sides are valid (like NaN), and order valid dates by instant, negative
//     DATEs included.
//   - Field getters return AFX_OLE_DATETIME_ERROR (-1) unless the date is valid.

#include "platform/base/CString.h"
#include "platform/base/CTime.h"
#include "platform/base/Locale.h"

#include <cstddef>
#include <ctime>
#include <functional>

class CArchive;
class COleDateTime;

inline constexpr DWORD VAR_TIMEVALUEONLY = 0x00000001;
inline constexpr DWORD VAR_DATEVALUEONLY = 0x00000002;

inline constexpr int AFX_OLE_DATETIME_ERROR = -1;

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() noexcept = default;
    COleDateTimeSpan(double dblSpanSrc) noexcept : m_span(dblSpanSrc) {}
    COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept;

    void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept;
    DateTimeSpanStatus GetStatus() const noexcept { return m_status; }
    void SetStatus(DateTimeSpanStatus status) noexcept { m_status = status; }

    // Components of the span rounded to the nearest second, each with the
    // span's sign (GetDays is the whole days).
    LONG GetDays() const noexcept;
    LONG GetHours() const noexcept;
    LONG GetMinutes() const noexcept;
    LONG GetSeconds() const noexcept;
    // Whole units of the span rounded to the nearest second, toward zero.
    double GetTotalDays() const noexcept;
    double GetTotalHours() const noexcept;
    double GetTotalMinutes() const noexcept;
    double GetTotalSeconds() const noexcept;

    operator double() const noexcept { return m_span; }

    // %D days, %H %M %S two-digit hours, minutes, seconds of the day, %% a
    // percent sign; other characters are copied. A negative span prints the
    // magnitudes of %H %M %S and %D keeps the sign. An invalid span gives
    // "Invalid DateTimeSpan", a null one "".
    CString Format(LPCTSTR pFormat) const;

    COleDateTimeSpan operator+(const COleDateTimeSpan& span) const noexcept;
    COleDateTimeSpan operator-(const COleDateTimeSpan& span) const noexcept;
    COleDateTimeSpan operator-() const noexcept;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& span) noexcept { return *this = *this + span; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& span) noexcept { return *this = *this - span; }

    // Same rules as for dates: == needs both valid or both null, ordering
    // needs both valid.
    bool operator==(const COleDateTimeSpan& span) const noexcept;
    bool operator<(const COleDateTimeSpan& span) const noexcept;
    bool operator>(const COleDateTimeSpan& span) const noexcept { return span < *this; }
    bool operator<=(const COleDateTimeSpan& span) const noexcept;
    bool operator>=(const COleDateTimeSpan& span) const noexcept { return span <= *this; }

    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;
};

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    // The current local time, in whole seconds.
    static COleDateTime GetCurrentTime();

    COleDateTime() noexcept = default;
    COleDateTime(DATE dtSrc) noexcept;
    COleDateTime(time_t timeSrc) noexcept;
    COleDateTime(long long timeSrc) noexcept : COleDateTime(static_cast<time_t>(timeSrc)) {}
    COleDateTime(const CTime& timeSrc) noexcept : COleDateTime(timeSrc.GetTime()) {}
    COleDateTime(const SYSTEMTIME& systimeSrc) noexcept;
    COleDateTime(const FILETIME& filetimeSrc) noexcept;
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept;

    COleDateTime& operator=(DATE dtSrc) noexcept { return *this = COleDateTime(dtSrc); }
    COleDateTime& operator=(time_t timeSrc) noexcept { return *this = COleDateTime(timeSrc); }
    COleDateTime& operator=(const SYSTEMTIME& systimeSrc) noexcept { return *this = COleDateTime(systimeSrc); }
    COleDateTime& operator=(const FILETIME& filetimeSrc) noexcept { return *this = COleDateTime(filetimeSrc); }

    DateTimeStatus GetStatus() const noexcept { return m_status; }
    void SetStatus(DateTimeStatus status) noexcept { m_status = status; }

    // 0 on success; 1 (and status invalid, value 0) for fields that are not
    // a date and time of the years 100..9999. SetTime gives a time on day 0
    // (1899-12-30).
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept;
    int SetDate(int nYear, int nMonth, int nDay) noexcept { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    int SetTime(int nHour, int nMin, int nSec) noexcept { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

    int GetYear() const noexcept;
    int GetMonth() const noexcept;
    int GetDay() const noexcept;
    int GetHour() const noexcept;
    int GetMinute() const noexcept;
    int GetSecond() const noexcept;
    int GetDayOfWeek() const noexcept; // 1 = Sunday
    int GetDayOfYear() const noexcept; // 1 = 1 January

    // Fields with wMilliseconds 0; false unless the date is valid.
    bool GetAsSystemTime(SYSTEMTIME& st) const noexcept;

    operator DATE() const noexcept { return m_dt; }

    // strftime codes with English names (see AfxFormatSystemTime).
    CString Format(LPCTSTR lpszFormat) const;
    // The user's short date and time (see Locale.h), separated by a space.
    // VAR_DATEVALUEONLY gives the date only, VAR_TIMEVALUEONLY the time only;
    // otherwise a time of 00:00:00 is left out, and so is the date of day 0
    // (1899-12-30), as OLE shows pure dates and pure times. Other flags
    // (LOCALE_NOUSEROVERRIDE) and lcid change nothing.
    // An invalid date gives "Invalid DateTime", a null one "".
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;

    // Reads the forms the locale Format produces: a date of three numbers in
    // the user's day/month/year order (any of / - . or the pattern's own
    // separators between them), or ISO yyyy-mm-dd; a time hh:mm or hh:mm:ss
    // with an optional AM/PM (12-hour), after the date or alone; an ISO 'T'
    // between them. Where the locale's dates and times share a separator
    // (12.30.00), three numbers are a date when they make one, else a time.
    // A two-digit year below 50 is 20xx, else 19xx. A time
    // alone is on day 0; a date alone is at 00:00:00. VAR_DATEVALUEONLY
    // drops the time, VAR_TIMEVALUEONLY the date. On failure the status
    // becomes invalid (value 0) and the result is false.
    bool ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

    COleDateTime operator+(const COleDateTimeSpan& dateSpan) const noexcept;
    COleDateTime operator-(const COleDateTimeSpan& dateSpan) const noexcept;
    COleDateTimeSpan operator-(const COleDateTime& date) const noexcept;
    COleDateTime& operator+=(const COleDateTimeSpan& dateSpan) noexcept { return *this = *this + dateSpan; }
    COleDateTime& operator-=(const COleDateTimeSpan& dateSpan) noexcept { return *this = *this - dateSpan; }

    bool operator==(const COleDateTime& date) const noexcept;
    bool operator<(const COleDateTime& date) const noexcept;
    bool operator>(const COleDateTime& date) const noexcept { return date < *this; }
    bool operator<=(const COleDateTime& date) const noexcept;
    bool operator>=(const COleDateTime& date) const noexcept { return date <= *this; }

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;
};

// Archive form: the status as a little-endian int32, then the DATE as a
// little-endian double. A loaded status outside valid/invalid/null, or a
// valid status with a DATE outside the years 100..9999, loads as invalid.
CArchive& operator<<(CArchive& ar, const COleDateTime& dateSrc);
CArchive& operator>>(CArchive& ar, COleDateTime& dateSrc);

// Hashing for maps keyed by dates; consistent with ==.
template <>
struct std::hash<COleDateTime> {
    std::size_t operator()(const COleDateTime& date) const noexcept;
};

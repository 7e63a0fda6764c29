#pragma once
// CTime: seconds since 1970-01-01 UTC (signed 64-bit), shown in local time.
// CTimeSpan: a signed number of seconds.
//
// Fields out of range (year below 1900, month outside 1..12, day outside
// 1..31, hour, minute or second beyond their clock range) throw
// CInvalidArgException; a day past the month's end rolls into the next
// month, as mktime does. nDST is the daylight saving flag given to mktime:
// -1 lets the zone decide, 0 standard time, 1 daylight time.

#include "platform/base/CString.h"

#include <compare>
#include <ctime>

class CArchive;

class CTimeSpan {
public:
    CTimeSpan() noexcept = default;
    CTimeSpan(time_t seconds) noexcept : m_timeSpan(seconds) {}
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
        : m_timeSpan(((static_cast<time_t>(lDays) * 24 + nHours) * 60 + nMins) * 60 + nSecs)
    {
    }

    void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
    {
        *this = CTimeSpan(lDays, nHours, nMins, nSecs);
    }

    // Components of the span, each with the span's sign.
    LONGLONG GetDays() const noexcept { return m_timeSpan / 86400; }
    LONG GetHours() const noexcept { return static_cast<LONG>(m_timeSpan / 3600 % 24); }
    LONG GetMinutes() const noexcept { return static_cast<LONG>(m_timeSpan / 60 % 60); }
    LONG GetSeconds() const noexcept { return static_cast<LONG>(m_timeSpan % 60); }
    // Whole units, rounded toward zero.
    LONGLONG GetTotalHours() const noexcept { return m_timeSpan / 3600; }
    LONGLONG GetTotalMinutes() const noexcept { return m_timeSpan / 60; }
    LONGLONG GetTotalSeconds() const noexcept { return m_timeSpan; }
    time_t GetTimeSpan() const noexcept { return m_timeSpan; }

    // %D days, %H %M %S two-digit hours, minutes, seconds of the day, %% a
    // percent sign; other characters are copied. A negative span prints the
    // magnitudes of %H %M %S, and %D keeps the sign.
    CString Format(LPCTSTR pFormat) const;

    CTimeSpan operator+(CTimeSpan span) const noexcept { return CTimeSpan(m_timeSpan + span.m_timeSpan); }
    CTimeSpan operator-(CTimeSpan span) const noexcept { return CTimeSpan(m_timeSpan - span.m_timeSpan); }
    CTimeSpan operator-() const noexcept { return CTimeSpan(-m_timeSpan); }
    CTimeSpan& operator+=(CTimeSpan span) noexcept { m_timeSpan += span.m_timeSpan; return *this; }
    CTimeSpan& operator-=(CTimeSpan span) noexcept { m_timeSpan -= span.m_timeSpan; return *this; }

    friend bool operator==(CTimeSpan, CTimeSpan) noexcept = default;
    friend auto operator<=>(CTimeSpan, CTimeSpan) noexcept = default;

private:
    time_t m_timeSpan = 0;
};

class CTime {
public:
    static CTime GetCurrentTime() noexcept;
    // True when the FILETIME lies within the range CTime can show.
    static BOOL IsValidFILETIME(const FILETIME& ft) noexcept;

    CTime() noexcept = default;
    CTime(time_t time) noexcept : m_time(time) {}
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    // Local fields; wDayOfWeek and wMilliseconds are ignored.
    CTime(const SYSTEMTIME& st, int nDST = -1);
    // A FILETIME is UTC: the same instant, rounded down to the second.
    CTime(const FILETIME& ft, int nDST = -1);

    CTime& operator=(time_t time) noexcept { m_time = time; return *this; }

    time_t GetTime() const noexcept { return m_time; }
    // The broken-down local or UTC time; nullptr when the C library cannot
    // represent it (ptm is then left as it was).
    struct tm* GetLocalTm(struct tm* ptm) const noexcept;
    struct tm* GetGmtTm(struct tm* ptm) const noexcept;
    // Local fields with wMilliseconds 0.
    bool GetAsSystemTime(SYSTEMTIME& st) const noexcept;

    // Local fields; -1 when the time cannot be broken down.
    int GetYear() const noexcept;
    int GetMonth() const noexcept;
    int GetDay() const noexcept;
    int GetHour() const noexcept;
    int GetMinute() const noexcept;
    int GetSecond() const noexcept;
    int GetDayOfWeek() const noexcept; // 1 = Sunday

    // strftime codes with English names (see AfxFormatSystemTime); %z and
    // %Z give the local zone, or +0000 and UTC for FormatGmt.
    CString Format(LPCTSTR pszFormat) const;
    CString FormatGmt(LPCTSTR pszFormat) const;

    CTime operator+(CTimeSpan span) const noexcept { return CTime(m_time + span.GetTimeSpan()); }
    CTime operator-(CTimeSpan span) const noexcept { return CTime(m_time - span.GetTimeSpan()); }
    CTimeSpan operator-(CTime time) const noexcept { return CTimeSpan(m_time - time.m_time); }
    CTime& operator+=(CTimeSpan span) noexcept { m_time += span.GetTimeSpan(); return *this; }
    CTime& operator-=(CTimeSpan span) noexcept { m_time -= span.GetTimeSpan(); return *this; }

    friend bool operator==(CTime, CTime) noexcept = default;
    friend auto operator<=>(CTime, CTime) noexcept = default;

private:
    time_t m_time = 0;
};

// Archive form: the time_t as a little-endian 64-bit integer.
CArchive& operator<<(CArchive& ar, CTime time);
CArchive& operator>>(CArchive& ar, CTime& time);
CArchive& operator<<(CArchive& ar, CTimeSpan span);
CArchive& operator>>(CArchive& ar, CTimeSpan& span);

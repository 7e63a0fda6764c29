#include "platform/base/CTime.h"

#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/SystemTime.h"

#include <string>
#include <time.h>

namespace {

SYSTEMTIME FromTm(const tm& t)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(t.tm_year + 1900);
    st.wMonth = static_cast<WORD>(t.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
    st.wDay = static_cast<WORD>(t.tm_mday);
    st.wHour = static_cast<WORD>(t.tm_hour);
    st.wMinute = static_cast<WORD>(t.tm_min);
    st.wSecond = static_cast<WORD>(t.tm_sec > 59 ? 59 : t.tm_sec);
    return st;
}

time_t FromLocalFields(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    if (nYear < 1900 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 || nHour > 23 ||
        nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59)
        AfxThrowInvalidArgException();
    tm t{};
    t.tm_year = nYear - 1900;
    t.tm_mon = nMonth - 1;
    t.tm_mday = nDay;
    t.tm_hour = nHour;
    t.tm_min = nMin;
    t.tm_sec = nSec;
    t.tm_isdst = nDST < 0 ? -1 : (nDST > 0 ? 1 : 0);
    return mktime(&t);
}

void AppendTwo(std::string& out, long long value)
{
    if (value < 10)
        out += '0';
    out += std::to_string(value);
}

} // namespace

// --- CTimeSpan -----------------------------------------------------------

CString CTimeSpan::Format(LPCTSTR pFormat) const
{
    std::string out;
    if (!pFormat)
        return CString();
    const time_t magnitude = m_timeSpan < 0 ? -m_timeSpan : m_timeSpan;
    for (const char* p = pFormat; *p; ++p) {
        if (*p != '%' || !p[1]) {
            out += *p;
            continue;
        }
        switch (*++p) {
        case 'D': out += std::to_string(GetDays()); break;
        case 'H': AppendTwo(out, magnitude / 3600 % 24); break;
        case 'M': AppendTwo(out, magnitude / 60 % 60); break;
        case 'S': AppendTwo(out, magnitude % 60); break;
        case '%': out += '%'; break;
        default: out += '%'; out += *p; break;
        }
    }
    return CString(std::move(out));
}

// --- CTime ---------------------------------------------------------------

CTime CTime::GetCurrentTime() noexcept
{
    return CTime(::time(nullptr));
}

BOOL CTime::IsValidFILETIME(const FILETIME& ft) noexcept
{
    SYSTEMTIME st;
    return FileTimeToSystemTime(&ft, &st) && st.wYear >= 1900 ? TRUE : FALSE;
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
    : m_time(FromLocalFields(nYear, nMonth, nDay, nHour, nMin, nSec, nDST))
{
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : m_time(FromLocalFields(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST))
{
}

CTime::CTime(const FILETIME& ft, int /*nDST*/) : m_time(AfxFileTimeToTime(ft))
{
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const noexcept
{
    if (!ptm)
        return nullptr;
    tm t{};
    if (!localtime_r(&m_time, &t))
        return nullptr;
    *ptm = t;
    return ptm;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const noexcept
{
    if (!ptm)
        return nullptr;
    tm t{};
    if (!gmtime_r(&m_time, &t))
        return nullptr;
    *ptm = t;
    return ptm;
}

bool CTime::GetAsSystemTime(SYSTEMTIME& st) const noexcept
{
    tm t{};
    if (!GetLocalTm(&t))
        return false;
    st = FromTm(t);
    return true;
}

int CTime::GetYear() const noexcept
{
    tm t{};
    return GetLocalTm(&t) ? t.tm_year + 1900 : -1;
}

int CTime::GetMonth() const noexcept
{
    tm t{};
    return GetLocalTm(&t) ? t.tm_mon + 1 : -1;
}

int CTime::GetDay() const noexcept
{
    tm t{};
    return GetLocalTm(&t) ? t.tm_mday : -1;
}

int CTime::GetHour() const noexcept
{
    tm t{};
    return GetLocalTm(&t) ? t.tm_hour : -1;
}

int CTime::GetMinute() const noexcept
{
    tm t{};
    return GetLocalTm(&t) ? t.tm_min : -1;
}

int CTime::GetSecond() const noexcept
{
    tm t{};
    return GetLocalTm(&t) ? t.tm_sec : -1;
}

int CTime::GetDayOfWeek() const noexcept
{
    tm t{};
    return GetLocalTm(&t) ? t.tm_wday + 1 : -1;
}

CString CTime::Format(LPCTSTR pszFormat) const
{
    tm t{};
    if (!GetLocalTm(&t))
        return CString();
    return AfxFormatSystemTime(pszFormat, FromTm(t), t.tm_zone ? t.tm_zone : "", t.tm_gmtoff);
}

CString CTime::FormatGmt(LPCTSTR pszFormat) const
{
    tm t{};
    if (!GetGmtTm(&t))
        return CString();
    return AfxFormatSystemTime(pszFormat, FromTm(t), "UTC", 0);
}

// --- Archive -------------------------------------------------------------

CArchive& operator<<(CArchive& ar, CTime time)
{
    return ar << static_cast<long long>(time.GetTime());
}

CArchive& operator>>(CArchive& ar, CTime& time)
{
    long long value = 0;
    ar >> value;
    time = CTime(static_cast<time_t>(value));
    return ar;
}

CArchive& operator<<(CArchive& ar, CTimeSpan span)
{
    return ar << static_cast<long long>(span.GetTimeSpan());
}

CArchive& operator>>(CArchive& ar, CTimeSpan& span)
{
    long long value = 0;
    ar >> value;
    span = CTimeSpan(static_cast<time_t>(value));
    return ar;
}

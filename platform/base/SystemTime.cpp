/*
 * Times are converted through one common measure, the 64-bit count of 100 ns ticks since 1601 that
 * a FILETIME holds in two halves. Calendar arithmetic uses std::chrono days, while the local zone
 * comes from the C library through localtime_r and mktime. The conversions that return BOOL check
 * their input first and write the output only at the end, or set the last error and leave it
 * alone. Formatting stands apart: it walks a format string over a SYSTEMTIME and uses no locale.
 */
#include "platform/base/SystemTime.h"

#include "platform/base/LastError.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <time.h>

namespace {

using namespace std::chrono;

constexpr long long kTicksPerSecond = 10'000'000;
constexpr long long kTicksPerDay = kTicksPerSecond * 86'400;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr long long kEpochDifference = 11'644'473'600;
// FILETIME values are kept within the signed range, so ticks can pass through long long arithmetic
// without turning negative.
constexpr long long kMaxTicks = std::numeric_limits<long long>::max();
constexpr sys_days kFileTimeEpoch = sys_days{year{1601} / January / 1};

// The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
unsigned long long Ticks(const FILETIME& ft)
{
    return (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

FILETIME FromTicks(unsigned long long ticks)
{
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

// Lets a conversion set the last error and return FALSE in one statement.
BOOL Fail()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// The width counts digits only, without a minus sign. Number(5, 2, false) gives "05", and with
// noPad it gives "5"; a value longer than the width is not cut.
std::string Number(int value, int width, bool noPad, char pad = '0')
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (!noPad && static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), pad);
    return value < 0 ? "-" + digits : digits;
}

// Appends to out, so the composite codes (%c, %x, %D and others) can call it again with a simpler
// format. Those formats contain no composite codes themselves, which keeps the recursion one level
// deep.
void AppendFormatted(std::string& out, const char* fmt, const SYSTEMTIME& st, const char* zone, long offset)
{
    const year_month_day ymd{year{st.wYear}, month{st.wMonth}, day{st.wDay}};
    // The remainder keeps the index inside kDayNames whatever the caller stored. For a valid date
    // the stored weekday is replaced by the computed one; an invalid date keeps it and counts as
    // the first day of the year.
    int dayOfWeek = st.wDayOfWeek % 7;
    int dayOfYear = 0; // 0-based
    if (ymd.ok()) {
        const sys_days days{ymd};
        dayOfWeek = static_cast<int>(weekday{days}.c_encoding());
        dayOfYear = static_cast<int>((days - sys_days{ymd.year() / January / 1}).count());
    }
    const bool monthOk = st.wMonth >= 1 && st.wMonth <= 12;
    const std::string monthName = monthOk ? kMonthNames[st.wMonth - 1] : "";
    const std::string dayName = kDayNames[dayOfWeek];
    // Hours 0 and 12 both show as 12 on the 12-hour clock, and 13 shows as 1.
    const int hour12 = st.wHour % 12 == 0 ? 12 : st.wHour % 12;

    for (const char* p = fmt; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        // start stays on the '%' so that an unknown code can be copied whole, flag included.
        const char* start = p++;
        const bool alt = *p == '#' || *p == '-';
        if (alt)
            ++p;
        // A format that ends in "%" or "%#" is copied as it stands. The loop must stop here, since
        // its ++p would step past the terminator.
        if (!*p) {
            out += start;
            break;
        }
        switch (*p) {
        case 'a': out += dayName.substr(0, 3); break;
        case 'A': out += dayName; break;
        case 'b':
        case 'h': out += monthName.substr(0, 3); break;
        case 'B': out += monthName; break;
        case 'c':
            AppendFormatted(out, alt ? "%A, %B %#d, %Y %H:%M:%S" : "%m/%d/%y %H:%M:%S", st, zone, offset);
            break;
        case 'x': AppendFormatted(out, alt ? "%A, %B %#d, %Y" : "%m/%d/%y", st, zone, offset); break;
        case 'X': AppendFormatted(out, "%H:%M:%S", st, zone, offset); break;
        case 'D': AppendFormatted(out, "%m/%d/%y", st, zone, offset); break;
        case 'F': AppendFormatted(out, "%Y-%m-%d", st, zone, offset); break;
        case 'R': AppendFormatted(out, "%H:%M", st, zone, offset); break;
        case 'T': AppendFormatted(out, "%H:%M:%S", st, zone, offset); break;
        case 'd': out += Number(st.wDay, 2, alt); break;
        case 'e': out += Number(st.wDay, 2, alt, ' '); break;
        case 'H': out += Number(st.wHour, 2, alt); break;
        case 'I': out += Number(hour12, 2, alt); break;
        case 'j': out += Number(dayOfYear + 1, 3, alt); break;
        case 'm': out += Number(st.wMonth, 2, alt); break;
        case 'M': out += Number(st.wMinute, 2, alt); break;
        case 'S': out += Number(st.wSecond, 2, alt); break;
        case 'p': out += st.wHour < 12 ? "AM" : "PM"; break;
        case 'w': out += Number(dayOfWeek, 1, alt); break;
        // Week of the year with weeks starting on Sunday; days before the first Sunday are in week
        // 0. Tuesday, March 5, 2024 has dayOfYear 64 and dayOfWeek 2, so (64 + 7 - 2) / 7 = 9.
        case 'U': out += Number((dayOfYear + 7 - dayOfWeek) / 7, 2, alt); break;
        // The same count with weeks starting on Monday: (dayOfWeek + 6) % 7 renumbers Monday as 0.
        // For the same date Tuesday becomes 1, and (64 + 7 - 1) / 7 = 10.
        case 'W': out += Number((dayOfYear + 7 - (dayOfWeek + 6) % 7) / 7, 2, alt); break;
        case 'y': out += Number(st.wYear % 100, 2, alt); break;
        case 'Y': out += std::to_string(st.wYear); break;
        case 'z':
            if (zone) {
                // The sign is taken off before dividing so that hours and minutes both come out
                // positive: -12600 seconds is 210 minutes and prints as "-0330".
                const long minutes = (offset < 0 ? -offset : offset) / 60;
                out += offset < 0 ? '-' : '+';
                out += Number(static_cast<int>(minutes / 60), 2, false);
                out += Number(static_cast<int>(minutes % 60), 2, false);
            }
            break;
        case 'Z':
            if (zone)
                out += zone;
            break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '%': out += '%'; break;
        default: out.append(start, static_cast<std::size_t>(p - start + 1)); break;
        }
    }
}

} // namespace

FILETIME AfxTimeToFileTime(time_t t, long nNanoseconds)
{
    const long long seconds = static_cast<long long>(t) + kEpochDifference;
    if (seconds < 0)
        return FILETIME{0, 0};
    // Times too late for the signed range are clamped to its end. The spare second leaves room for
    // the nanoseconds added below.
    if (seconds > kMaxTicks / kTicksPerSecond - 1)
        return FromTicks(static_cast<unsigned long long>(kMaxTicks));
    long long ticks = seconds * kTicksPerSecond + nNanoseconds / 100;
    return FromTicks(static_cast<unsigned long long>(ticks < 0 ? 0 : ticks));
}

time_t AfxFileTimeToTime(const FILETIME& ft)
{
    // Dividing before the epoch is subtracted makes times before 1970 round down too: one tick
    // before 1970 gives -1, not 0.
    return static_cast<time_t>(Ticks(ft) / kTicksPerSecond) - static_cast<time_t>(kEpochDifference);
}

void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime)
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    *lpSystemTimeAsFileTime = AfxTimeToFileTime(ts.tv_sec, ts.tv_nsec);
}

void GetSystemTime(LPSYSTEMTIME lpSystemTime)
{
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    FileTimeToSystemTime(&ft, lpSystemTime);
}

// Seconds and milliseconds come from a single clock reading, so they cannot straddle a second's
// change.
void GetLocalTime(LPSYSTEMTIME lpSystemTime)
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    lpSystemTime->wYear = static_cast<WORD>(local.tm_year + 1900);
    lpSystemTime->wMonth = static_cast<WORD>(local.tm_mon + 1);
    lpSystemTime->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    lpSystemTime->wDay = static_cast<WORD>(local.tm_mday);
    lpSystemTime->wHour = static_cast<WORD>(local.tm_hour);
    lpSystemTime->wMinute = static_cast<WORD>(local.tm_min);
    // tm_sec may be 60 in a leap second, a value SystemTimeToFileTime would refuse.
    lpSystemTime->wSecond = static_cast<WORD>(local.tm_sec > 59 ? 59 : local.tm_sec);
    lpSystemTime->wMilliseconds = static_cast<WORD>(ts.tv_nsec / 1'000'000);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime)
{
    if (!lpSystemTime || !lpFileTime)
        return Fail();
    const SYSTEMTIME& st = *lpSystemTime;
    const year_month_day ymd{year{st.wYear}, month{st.wMonth}, day{st.wDay}};
    // The signed tick range ends during the year 30828, so 30827 is the last full year that fits.
    // ymd.ok() rejects dates such as February 30.
    if (st.wYear < 1601 || st.wYear > 30827 || !ymd.ok() || st.wHour > 23 || st.wMinute > 59 ||
        st.wSecond > 59 || st.wMilliseconds > 999)
        return Fail();
    // Whole days since 1601 carry the date part: 1601-01-02 00:00 is 1 day, or 864000000000 ticks.
    const long long days = (sys_days{ymd} - kFileTimeEpoch).count();
    const long long seconds = days * 86'400 + st.wHour * 3600LL + st.wMinute * 60LL + st.wSecond;
    *lpFileTime = FromTicks(static_cast<unsigned long long>(seconds * kTicksPerSecond + st.wMilliseconds * 10'000LL));
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime)
{
    if (!lpFileTime || !lpSystemTime)
        return Fail();
    const unsigned long long ticks = Ticks(*lpFileTime);
    if (ticks > static_cast<unsigned long long>(kMaxTicks))
        return Fail();
    // The count is not negative here, so division and remainder split it cleanly into days and the
    // time within the day.
    const long long t = static_cast<long long>(ticks);
    const sys_days date = kFileTimeEpoch + days{t / kTicksPerDay};
    const long long inDay = t % kTicksPerDay;
    const year_month_day ymd{date};
    SYSTEMTIME& st = *lpSystemTime;
    st.wYear = static_cast<WORD>(static_cast<int>(ymd.year()));
    st.wMonth = static_cast<WORD>(static_cast<unsigned>(ymd.month()));
    st.wDay = static_cast<WORD>(static_cast<unsigned>(ymd.day()));
    st.wDayOfWeek = static_cast<WORD>(weekday{date}.c_encoding());
    const long long seconds = inDay / kTicksPerSecond;
    st.wHour = static_cast<WORD>(seconds / 3600);
    st.wMinute = static_cast<WORD>(seconds / 60 % 60);
    st.wSecond = static_cast<WORD>(seconds % 60);
    // Ticks below a millisecond are dropped, so a round trip through SYSTEMTIME can lose up to
    // 9999 ticks.
    st.wMilliseconds = static_cast<WORD>(inDay % kTicksPerSecond / 10'000);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime)
{
    if (!lpFileTime || !lpLocalFileTime)
        return Fail();
    const unsigned long long ticks = Ticks(*lpFileTime);
    if (ticks > static_cast<unsigned long long>(kMaxTicks))
        return Fail();
    const time_t t = AfxFileTimeToTime(*lpFileTime);
    tm local{};
    if (!localtime_r(&t, &local))
        return Fail();
    // tm_gmtoff is in seconds east of UTC, so a zone one hour ahead adds 36000000000 ticks.
    // Shifting the full tick count keeps the fraction of a second that t has lost.
    const long long shifted = static_cast<long long>(ticks) + static_cast<long long>(local.tm_gmtoff) * kTicksPerSecond;
    if (shifted < 0)
        return Fail();
    *lpLocalFileTime = FromTicks(static_cast<unsigned long long>(shifted));
    return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime)
{
    if (!lpLocalFileTime || !lpFileTime)
        return Fail();
    const unsigned long long ticks = Ticks(*lpLocalFileTime);
    if (ticks > static_cast<unsigned long long>(kMaxTicks))
        return Fail();
    // The local fields, read as if they were UTC, then placed in the zone by mktime.
    const time_t asUtc = AfxFileTimeToTime(*lpLocalFileTime);
    tm fields{};
    if (!gmtime_r(&asUtc, &fields))
        return Fail();
    // A negative tm_isdst makes mktime work out for itself whether daylight saving applies to
    // these fields.
    fields.tm_isdst = -1;
    errno = 0;
    const time_t t = mktime(&fields);
    // -1 is also the proper result for the last second before 1970, so errno, cleared before the
    // call, tells failure from that time.
    if (t == static_cast<time_t>(-1) && errno != 0)
        return Fail();
    // mktime deals in whole seconds; the input's ticks below a second are added back afterwards,
    // and the upper bound leaves room for them.
    const long long seconds = static_cast<long long>(t) + kEpochDifference;
    if (seconds < 0 || seconds > kMaxTicks / kTicksPerSecond - 1)
        return Fail();
    *lpFileTime = FromTicks(static_cast<unsigned long long>(seconds * kTicksPerSecond) +
                            ticks % static_cast<unsigned long long>(kTicksPerSecond));
    return TRUE;
}

CString AfxFormatSystemTime(LPCTSTR lpszFormat, const SYSTEMTIME& st, LPCTSTR lpszZoneName, long nUtcOffsetSeconds)
{
    std::string out;
    // A null format gives an empty string.
    if (lpszFormat)
        AppendFormatted(out, lpszFormat, st, lpszZoneName, nUtcOffsetSeconds);
    return CString(std::move(out));
}

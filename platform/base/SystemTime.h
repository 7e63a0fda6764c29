#pragma once
// Win32 system time: the clock, SYSTEMTIME/FILETIME conversions and the
// local time zone (the C library's rules, so the zone of TZ or the system).
// Local conversions use the zone's offset at the converted instant,
// daylight saving included.

#include "platform/base/CString.h"

#include <ctime>

void GetLocalTime(LPSYSTEMTIME lpSystemTime);
void GetSystemTime(LPSYSTEMTIME lpSystemTime);
void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime);

// Fail with last error ERROR_INVALID_PARAMETER for fields out of range
// (years 1601..30827) or a FILETIME with its top bit set. wDayOfWeek is
// ignored on input and filled in on output.
BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime);
BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime);
// A local time in the gap of a daylight saving change moves forward; one
// that happens twice is taken as the C library's mktime takes it.
BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime);

// time_t (seconds since 1970 UTC) to and from FILETIME. The FILETIME of a
// time before 1601 is 0; the time_t of a FILETIME is rounded down to the second.
FILETIME AfxTimeToFileTime(time_t t, long nNanoseconds = 0);
time_t AfxFileTimeToTime(const FILETIME& ft);

// strftime-style text of a broken-down time with English names, whatever
// the process locale: %a %A %b %B %c %d %e %H %I %j %m %M %p %S %U %w %W
// %x %X %y %Y %z %Z %D %F %R %T %n %t %h %%. A '#' (or '-') after the '%'
// drops leading zeros of numbers, and with %c and %x selects the long date
// ("Tuesday, March 5, 2024"). The C forms: %x is MM/DD/YY, %X is HH:MM:SS,
// %c is both. %z (+hhmm) and %Z (name) need a zone: without one they give
// nothing. Unknown codes are copied as they are.
CString AfxFormatSystemTime(LPCTSTR lpszFormat, const SYSTEMTIME& st, LPCTSTR lpszZoneName = nullptr,
                            long nUtcOffsetSeconds = 0);

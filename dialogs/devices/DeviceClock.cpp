#include "dialogs/devices/DeviceClock.h"

namespace {

bool IsLeap(int nYear)
{
    return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
}

int DaysInMonth(int nMonth, int nYear)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return nMonth == 2 && IsLeap(nYear) ? 29 : kDays[nMonth - 1];
}

}  // namespace

BOOL MakeClockPayload(int nDay, int nMonth, int nYear, int nHour, int nMinute, int nSecond, BYTE payload[6])
{
    if (nYear < 2000 || nYear > 2127 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > DaysInMonth(nMonth, nYear))
        return FALSE;
    if (nHour < 0 || nHour > 23 || nMinute < 0 || nMinute > 59 || nSecond < 0 || nSecond > 59)
        return FALSE;
    payload[0] = static_cast<BYTE>(nDay);
    payload[1] = static_cast<BYTE>(nMonth);
    payload[2] = static_cast<BYTE>(nYear - 2000);
    payload[3] = static_cast<BYTE>(nHour);
    payload[4] = static_cast<BYTE>(nMinute);
    payload[5] = static_cast<BYTE>(nSecond);
    return TRUE;
}

BOOL MakeClockPayload(const SYSTEMTIME& time, BYTE payload[6])
{
    return MakeClockPayload(time.wDay, time.wMonth, time.wYear, time.wHour, time.wMinute, time.wSecond, payload);
}

#pragma once
// The six bytes of the set-clock command: day, month, year - 2000, hour,
// minute, second. Every byte of a device payload stays below 0x80, so only
// years 2000 to 2127 can be sent.

#include "platform/base/WinTypes.h"

inline constexpr int SetClockCommand = 27;

// FALSE, with nothing written, for a date or time the bike cannot take.
BOOL MakeClockPayload(int nDay, int nMonth, int nYear, int nHour, int nMinute, int nSecond, BYTE payload[6]);
BOOL MakeClockPayload(const SYSTEMTIME& time, BYTE payload[6]);

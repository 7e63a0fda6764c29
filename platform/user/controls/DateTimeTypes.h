#pragma once
// The date-time picker ("SysDateTimePick32") and the month calendar
// ("SysMonthCal32"): styles, messages, notifications and their records.

#include "platform/user/controls/CommonControlCodes.h"

// Date-time picker styles (plain constants: they combine with WS_* styles).
inline constexpr DWORD DTS_UPDOWN = 0x0001;
inline constexpr DWORD DTS_SHOWNONE = 0x0002;
inline constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
inline constexpr DWORD DTS_LONGDATEFORMAT = 0x0004;
inline constexpr DWORD DTS_SHORTDATECENTURYFORMAT = 0x000C;
inline constexpr DWORD DTS_TIMEFORMAT = 0x0009;
inline constexpr DWORD DTS_APPCANPARSE = 0x0010;
inline constexpr DWORD DTS_RIGHTALIGN = 0x0020;

// DTM_GETSYSTEMTIME results and DTM_SETSYSTEMTIME flags.
enum : LRESULT {
    GDT_ERROR = -1,
    GDT_VALID = 0,
    GDT_NONE = 1,
};

// DTM_GETRANGE / DTM_SETRANGE / MCM_GETRANGE / MCM_SETRANGE: which of the
// two SYSTEMTIMEs (minimum, maximum) hold a limit.
enum : DWORD {
    GDTR_MIN = 0x0001,
    GDTR_MAX = 0x0002,
};

enum : UINT {
    DTM_FIRST = 0x1000,
    DTM_GETSYSTEMTIME = DTM_FIRST + 1,   // lParam: SYSTEMTIME*; returns GDT_*
    DTM_SETSYSTEMTIME = DTM_FIRST + 2,   // wParam: GDT_VALID/GDT_NONE, lParam: SYSTEMTIME*
    DTM_GETRANGE = DTM_FIRST + 3,        // lParam: SYSTEMTIME[2]; returns GDTR_*
    DTM_SETRANGE = DTM_FIRST + 4,        // wParam: GDTR_*, lParam: SYSTEMTIME[2]
    DTM_SETFORMAT = DTM_FIRST + 5,       // lParam: picture text, null for the style's own
    DTM_SETMCCOLOR = DTM_FIRST + 6,
    DTM_GETMCCOLOR = DTM_FIRST + 7,
    DTM_GETMONTHCAL = DTM_FIRST + 8,     // the pop-up calendar while it is open, else null
    DTM_SETMCFONT = DTM_FIRST + 9,
    DTM_GETMCFONT = DTM_FIRST + 10,
};

// Second range of the picker's codes, where the 8-bit forms live.
inline constexpr UINT DTN_FIRST2 = 0U - 753U;
enum : UINT {
    DTN_CLOSEUP = DTN_FIRST2,             // 0U - 753U
    DTN_DROPDOWN = DTN_FIRST2 - 1,        // 0U - 754U
    DTN_DATETIMECHANGE = DTN_FIRST2 - 6,  // 0U - 759U
};

struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags;    // GDT_VALID or GDT_NONE
    SYSTEMTIME st;
};
using LPNMDATETIMECHANGE = NMDATETIMECHANGE*;

// Month calendar styles.
inline constexpr DWORD MCS_DAYSTATE = 0x0001;
inline constexpr DWORD MCS_MULTISELECT = 0x0002;
inline constexpr DWORD MCS_WEEKNUMBERS = 0x0004;
inline constexpr DWORD MCS_NOTODAYCIRCLE = 0x0008;
inline constexpr DWORD MCS_NOTODAY = 0x0010;

enum : UINT {
    MCM_FIRST = 0x1000,
    MCM_GETCURSEL = MCM_FIRST + 1,
    MCM_SETCURSEL = MCM_FIRST + 2,
    MCM_GETMAXSELCOUNT = MCM_FIRST + 3,
    MCM_SETMAXSELCOUNT = MCM_FIRST + 4,
    MCM_GETSELRANGE = MCM_FIRST + 5,
    MCM_SETSELRANGE = MCM_FIRST + 6,
    MCM_GETMONTHRANGE = MCM_FIRST + 7,
    MCM_SETDAYSTATE = MCM_FIRST + 8,
    MCM_GETMINREQRECT = MCM_FIRST + 9,
    MCM_SETCOLOR = MCM_FIRST + 10,
    MCM_GETCOLOR = MCM_FIRST + 11,
    MCM_SETTODAY = MCM_FIRST + 12,
    MCM_GETTODAY = MCM_FIRST + 13,
    MCM_HITTEST = MCM_FIRST + 14,
    MCM_SETFIRSTDAYOFWEEK = MCM_FIRST + 15,
    MCM_GETFIRSTDAYOFWEEK = MCM_FIRST + 16,
    MCM_GETRANGE = MCM_FIRST + 17,
    MCM_SETRANGE = MCM_FIRST + 18,
};

enum : UINT {
    MCN_SELECT = MCN_FIRST,              // 0U - 746U: a day was picked (click, Enter)
    MCN_GETDAYSTATE = MCN_FIRST - 1,     // 0U - 747U
    MCN_SELCHANGE = MCN_FIRST - 3,       // 0U - 749U: the selection changed in any way
};

struct NMSELCHANGE {
    NMHDR nmhdr;
    SYSTEMTIME stSelStart;
    SYSTEMTIME stSelEnd;
};
using LPNMSELCHANGE = NMSELCHANGE*;
using NMSELECT = NMSELCHANGE;
using LPNMSELECT = NMSELCHANGE*;

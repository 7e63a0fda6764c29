/*
 * Sets the numeric contract between three range controls and the code that drives them: style bits
 * given at creation, messages counted from WM_USER, notification codes, and records that messages
 * point to. Message numbers belong to a window class, so one value can have several meanings:
 * WM_USER + 1 is TBM_GETRANGEMIN to a track bar and PBM_SETRANGE to a progress bar. Senders must
 * therefore know which class they address, and neither the values nor the field order of the
 * records can change without breaking callers built to the Windows layout.
 */
#pragma once
// The track bar ("msctls_trackbar32"), the up-down ("msctls_updown32") and
// the progress bar ("msctls_progress32"): styles, messages, codes and
// records with the Windows values.

#include "platform/user/controls/CommonControlCodes.h"

// ---- Track bar ----
enum : DWORD {
    TBS_AUTOTICKS = 0x0001,
    TBS_VERT = 0x0002,
    // TBS_HORZ, TBS_BOTTOM and TBS_RIGHT are zero, the absence of another bit; testing for them
    // with & gives 0 whatever the style.
    TBS_HORZ = 0x0000,
    TBS_TOP = 0x0004,
    TBS_BOTTOM = 0x0000,
    // Same bit as TBS_TOP; whether it means top or left depends on TBS_VERT.
    TBS_LEFT = 0x0004,
    TBS_RIGHT = 0x0000,
    TBS_BOTH = 0x0008,
    TBS_NOTICKS = 0x0010,
    TBS_ENABLESELRANGE = 0x0020,
    TBS_FIXEDLENGTH = 0x0040,
    TBS_NOTHUMB = 0x0080,
    TBS_TOOLTIPS = 0x0100,
    TBS_REVERSED = 0x0200,
    TBS_DOWNISLEFT = 0x0400,
};

// The scroll codes a track bar sends in LOWORD(wParam) of WM_HSCROLL/WM_VSCROLL.
enum : UINT {
    TB_LINEUP = 0,
    TB_LINEDOWN = 1,
    TB_PAGEUP = 2,
    TB_PAGEDOWN = 3,
    TB_THUMBPOSITION = 4,
    TB_THUMBTRACK = 5,
    TB_TOP = 6,
    TB_BOTTOM = 7,
    TB_ENDTRACK = 8,
};

enum : UINT {
    TBM_GETPOS = WM_USER,
    TBM_GETRANGEMIN = WM_USER + 1,
    TBM_GETRANGEMAX = WM_USER + 2,
    TBM_GETTIC = WM_USER + 3,
    TBM_SETTIC = WM_USER + 4,
    TBM_SETPOS = WM_USER + 5,
    TBM_SETRANGE = WM_USER + 6,
    TBM_SETRANGEMIN = WM_USER + 7,
    TBM_SETRANGEMAX = WM_USER + 8,
    TBM_CLEARTICS = WM_USER + 9,
    TBM_SETSEL = WM_USER + 10,
    TBM_SETSELSTART = WM_USER + 11,
    TBM_SETSELEND = WM_USER + 12,
    TBM_GETPTICS = WM_USER + 14,
    TBM_GETTICPOS = WM_USER + 15,
    TBM_GETNUMTICS = WM_USER + 16,
    TBM_GETSELSTART = WM_USER + 17,
    TBM_GETSELEND = WM_USER + 18,
    TBM_CLEARSEL = WM_USER + 19,
    TBM_SETTICFREQ = WM_USER + 20,
    TBM_SETPAGESIZE = WM_USER + 21,
    TBM_GETPAGESIZE = WM_USER + 22,
    TBM_SETLINESIZE = WM_USER + 23,
    TBM_GETLINESIZE = WM_USER + 24,
    TBM_GETTHUMBRECT = WM_USER + 25,
    TBM_GETCHANNELRECT = WM_USER + 26,
    TBM_SETTHUMBLENGTH = WM_USER + 27,
    TBM_GETTHUMBLENGTH = WM_USER + 28,
    TBM_SETBUDDY = WM_USER + 32,
    TBM_GETBUDDY = WM_USER + 33,
};

// ---- Up-down ----
enum : DWORD {
    UDS_WRAP = 0x0001,
    UDS_SETBUDDYINT = 0x0002,
    UDS_ALIGNRIGHT = 0x0004,
    UDS_ALIGNLEFT = 0x0008,
    UDS_AUTOBUDDY = 0x0010,
    UDS_ARROWKEYS = 0x0020,
    UDS_HORZ = 0x0040,
    UDS_NOTHOUSANDS = 0x0080,
    UDS_HOTTRACK = 0x0100,
};

enum : int {
    UD_MAXVAL = 0x7fff,
    // The range is symmetric, -32767 to 32767, so both ends fit a signed 16-bit word.
    UD_MINVAL = -UD_MAXVAL,
};

enum : UINT {
    UDM_SETRANGE = WM_USER + 101,
    UDM_GETRANGE = WM_USER + 102,
    UDM_SETPOS = WM_USER + 103,
    UDM_GETPOS = WM_USER + 104,
    UDM_SETBUDDY = WM_USER + 105,
    UDM_GETBUDDY = WM_USER + 106,
    UDM_SETACCEL = WM_USER + 107,
    UDM_GETACCEL = WM_USER + 108,
    UDM_SETBASE = WM_USER + 109,
    UDM_GETBASE = WM_USER + 110,
    UDM_SETRANGE32 = WM_USER + 111,
    UDM_GETRANGE32 = WM_USER + 112,
    UDM_SETPOS32 = WM_USER + 113,
    UDM_GETPOS32 = WM_USER + 114,
};

enum : UINT {
    // Notification codes count down from their base, hence the minus.
    UDN_DELTAPOS = UDN_FIRST - 1,
};

// After nSec seconds of holding an arrow, each step moves by nInc.
struct UDACCEL {
    UINT nSec;
    UINT nInc;
};
using LPUDACCEL = UDACCEL*;

// Sent before the position changes: iPos is the current value and iDelta the proposed step. A zero
// answer lets the step happen.
struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};
using LPNMUPDOWN = NMUPDOWN*;
using NM_UPDOWN = NMUPDOWN;

// ---- Progress bar ----
enum : DWORD {
    PBS_SMOOTH = 0x01,
    PBS_VERTICAL = 0x04,
    PBS_MARQUEE = 0x08,
};

enum : UINT {
    PBM_SETRANGE = WM_USER + 1,
    PBM_SETPOS = WM_USER + 2,
    PBM_DELTAPOS = WM_USER + 3,
    PBM_SETSTEP = WM_USER + 4,
    PBM_STEPIT = WM_USER + 5,
    // Takes the limits as full ints in wParam and lParam, where PBM_SETRANGE packs both into
    // 16-bit halves of lParam.
    PBM_SETRANGE32 = WM_USER + 6,
    PBM_GETRANGE = WM_USER + 7,
    PBM_GETPOS = WM_USER + 8,
    PBM_SETBARCOLOR = WM_USER + 9,
    // A message shared by the common controls, so its value does not come from the WM_USER run
    // above.
    PBM_SETBKCOLOR = CCM_SETBKCOLOR,
};

struct PBRANGE {
    int iLow;
    int iHigh;
};
using PPBRANGE = PBRANGE*;

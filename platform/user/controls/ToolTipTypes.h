#pragma once
// The tooltip control ("tooltips_class32"): styles, tool flags, messages,
// notifications and their records (8-bit forms; the wide text request
// for windows that answer both).

#include "platform/user/controls/CommonControlCodes.h"

#ifndef LPSTR_TEXTCALLBACK
#define LPSTR_TEXTCALLBACK (reinterpret_cast<LPSTR>(static_cast<LONG_PTR>(-1)))
#endif

// Styles (plain constants: they combine with WS_* styles).
inline constexpr DWORD TTS_ALWAYSTIP = 0x0001;
inline constexpr DWORD TTS_NOPREFIX = 0x0002;
inline constexpr DWORD TTS_NOANIMATE = 0x0010;
inline constexpr DWORD TTS_NOFADE = 0x0020;
inline constexpr DWORD TTS_BALLOON = 0x0040;

enum : UINT {
    TTF_IDISHWND = 0x0001,      // uId is a window handle: the whole window is the tool
    TTF_CENTERTIP = 0x0002,
    TTF_RTLREADING = 0x0004,
    TTF_SUBCLASS = 0x0010,      // the tip watches the tool window's mouse itself
    TTF_TRACK = 0x0020,
    TTF_ABSOLUTE = 0x0080,
    TTF_TRANSPARENT = 0x0100,
    TTF_DI_SETITEM = 0x8000,    // TTN_GETDISPINFO: keep the text given
};

// TTM_SETDELAYTIME / TTM_GETDELAYTIME.
enum : DWORD {
    TTDT_AUTOMATIC = 0,
    TTDT_RESHOW = 1,
    TTDT_AUTOPOP = 2,
    TTDT_INITIAL = 3,
};

struct TTTOOLINFOA {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;          // the window that holds the tool (and gets TTN_*)
    UINT_PTR uId;       // the tool's id, or its window with TTF_IDISHWND
    RECT rect;          // in hwnd's client coordinates
    HINSTANCE hinst;    // with lpszText a resource id: where the string is
    LPSTR lpszText;     // text, MAKEINTRESOURCE id, or LPSTR_TEXTCALLBACK
    LPARAM lParam;
    void* lpReserved;
};
using TTTOOLINFO = TTTOOLINFOA;
using TOOLINFO = TTTOOLINFOA;
using TOOLINFOA = TTTOOLINFOA;
using LPTOOLINFO = TTTOOLINFOA*;
using LPTTTOOLINFO = TTTOOLINFOA*;

struct NMTTDISPINFOA {
    NMHDR hdr;          // idFrom: the tool's uId
    LPSTR lpszText;
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using NMTTDISPINFO = NMTTDISPINFOA;
using LPNMTTDISPINFO = NMTTDISPINFOA*;
using TOOLTIPTEXT = NMTTDISPINFOA;
using TOOLTIPTEXTA = NMTTDISPINFOA;
using LPTOOLTIPTEXT = NMTTDISPINFOA*;

// The wide text request: the same record with a UTF-16 buffer.
struct NMTTDISPINFOW {
    NMHDR hdr;
    wchar_t* lpszText;
    wchar_t szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using LPNMTTDISPINFOW = NMTTDISPINFOW*;
using TOOLTIPTEXTW = NMTTDISPINFOW;

struct TTHITTESTINFOA {
    HWND hwnd;
    POINT pt;
    TTTOOLINFOA ti;
};
using TTHITTESTINFO = TTHITTESTINFOA;
using LPTTHITTESTINFO = TTHITTESTINFOA*;

enum : UINT {
    TTM_ACTIVATE = WM_USER + 1,
    TTM_SETDELAYTIME = WM_USER + 3,
    TTM_ADDTOOL = WM_USER + 4,
    TTM_DELTOOL = WM_USER + 5,
    TTM_NEWTOOLRECT = WM_USER + 6,
    TTM_RELAYEVENT = WM_USER + 7,
    TTM_GETTOOLINFO = WM_USER + 8,
    TTM_SETTOOLINFO = WM_USER + 9,
    TTM_HITTEST = WM_USER + 10,
    TTM_GETTEXT = WM_USER + 11,
    TTM_UPDATETIPTEXT = WM_USER + 12,
    TTM_GETTOOLCOUNT = WM_USER + 13,
    TTM_ENUMTOOLS = WM_USER + 14,
    TTM_GETCURRENTTOOL = WM_USER + 15,
    TTM_WINDOWFROMPOINT = WM_USER + 16,
    TTM_TRACKACTIVATE = WM_USER + 17,
    TTM_TRACKPOSITION = WM_USER + 18,
    TTM_SETTIPBKCOLOR = WM_USER + 19,
    TTM_SETTIPTEXTCOLOR = WM_USER + 20,
    TTM_GETDELAYTIME = WM_USER + 21,
    TTM_GETTIPBKCOLOR = WM_USER + 22,
    TTM_GETTIPTEXTCOLOR = WM_USER + 23,
    TTM_SETMAXTIPWIDTH = WM_USER + 24,
    TTM_GETMAXTIPWIDTH = WM_USER + 25,
    TTM_POP = WM_USER + 28,
    TTM_UPDATE = WM_USER + 29,
};

enum : UINT {
    TTN_GETDISPINFO = TTN_FIRST - 0,
    TTN_GETDISPINFOA = TTN_GETDISPINFO,
    TTN_NEEDTEXT = TTN_GETDISPINFO,
    TTN_NEEDTEXTA = TTN_GETDISPINFO,
    TTN_GETDISPINFOW = TTN_FIRST - 10,
    TTN_NEEDTEXTW = TTN_GETDISPINFOW,
    TTN_SHOW = TTN_FIRST - 1,
    TTN_POP = TTN_FIRST - 2,
};

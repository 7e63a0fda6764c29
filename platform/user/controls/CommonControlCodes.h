#pragma once
// The common controls: class names and the notification codes and styles
// they share. Notifications travel as WM_NOTIFY to
// the parent with an NMHDR (or a record starting with one); strings are
// 8-bit, so the 8-bit forms of the codes are the ones used.

#include "platform/user/ImageList.h"
#include "platform/user/ScrollBars.h"
#include "platform/user/controls/ControlTypes.h"

// Window class names.
inline constexpr const char* WC_COMBOBOX = "ComboBox";
inline constexpr const char* WC_LISTBOX = "ListBox";
inline constexpr const char* WC_SCROLLBAR = "ScrollBar";
inline constexpr const char* WC_TREEVIEW = "SysTreeView32";
inline constexpr const char* WC_LISTVIEW = "SysListView32";
inline constexpr const char* WC_HEADER = "SysHeader32";
inline constexpr const char* WC_TABCONTROL = "SysTabControl32";
inline constexpr const char* TRACKBAR_CLASS = "msctls_trackbar32";
inline constexpr const char* UPDOWN_CLASS = "msctls_updown32";
inline constexpr const char* PROGRESS_CLASS = "msctls_progress32";
inline constexpr const char* DATETIMEPICK_CLASS = "SysDateTimePick32";
inline constexpr const char* MONTHCAL_CLASS = "SysMonthCal32";
inline constexpr const char* TOOLTIPS_CLASS = "tooltips_class32";

// Ranges of the notification codes (they are negative numbers).
enum : UINT {
    NM_FIRST = 0U - 0U,
    LVN_FIRST = 0U - 100U,
    HDN_FIRST = 0U - 300U,
    TVN_FIRST = 0U - 400U,
    TTN_FIRST = 0U - 520U,
    TCN_FIRST = 0U - 550U,
    UDN_FIRST = 0U - 721U,
    DTN_FIRST = 0U - 740U,
    MCN_FIRST = 0U - 746U,
    TRBN_FIRST = 0U - 1501U,
};

// Codes every common control may send.
enum : UINT {
    NM_OUTOFMEMORY = NM_FIRST - 1,
    NM_CLICK = NM_FIRST - 2,
    NM_DBLCLK = NM_FIRST - 3,
    NM_RETURN = NM_FIRST - 4,
    NM_RCLICK = NM_FIRST - 5,
    NM_RDBLCLK = NM_FIRST - 6,
    NM_SETFOCUS = NM_FIRST - 7,
    NM_KILLFOCUS = NM_FIRST - 8,
    NM_CUSTOMDRAW = NM_FIRST - 12,
    NM_HOVER = NM_FIRST - 13,
    NM_RELEASEDCAPTURE = NM_FIRST - 16,
};

// Common control styles (CCS_*).
enum : DWORD {
    CCS_TOP = 0x0001,
    CCS_NOMOVEY = 0x0002,
    CCS_BOTTOM = 0x0003,
    CCS_NORESIZE = 0x0004,
    CCS_NOPARENTALIGN = 0x0008,
    CCS_ADJUSTABLE = 0x0020,
    CCS_NODIVIDER = 0x0040,
    CCS_VERT = 0x0080,
};

// Sent by common controls that hold an image list when asked to change it.
enum : UINT {
    CCM_FIRST = 0x2000,
    CCM_SETBKCOLOR = CCM_FIRST + 1,
    CCM_SETUNICODEFORMAT = CCM_FIRST + 5,
    CCM_GETUNICODEFORMAT = CCM_FIRST + 6,
};

#pragma once
// Scroll bars: the ones a window gets from WS_HSCROLL/WS_VSCROLL, drawn in
// its non-client area, and the SCROLLBAR control (SB_CTL). Both send
// WM_HSCROLL/WM_VSCROLL (the control to its parent, with its handle in
// lParam) while the user presses, drags or auto-repeats.

#include "platform/user/UserTypes.h"

// Which bar.
enum : int {
    SB_HORZ = 0,
    SB_VERT = 1,
    SB_CTL = 2,
    SB_BOTH = 3,
};

// WM_HSCROLL/WM_VSCROLL request codes (low word of wParam; the high word is
// the thumb position for SB_THUMBPOSITION/SB_THUMBTRACK).
enum : UINT {
    SB_LINEUP = 0,
    SB_LINELEFT = 0,
    SB_LINEDOWN = 1,
    SB_LINERIGHT = 1,
    SB_PAGEUP = 2,
    SB_PAGELEFT = 2,
    SB_PAGEDOWN = 3,
    SB_PAGERIGHT = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_LEFT = 6,
    SB_BOTTOM = 7,
    SB_RIGHT = 7,
    SB_ENDSCROLL = 8,
};

// SCROLLBAR control styles.
enum : DWORD {
    SBS_HORZ = 0x0000,
    SBS_VERT = 0x0001,
    SBS_TOPALIGN = 0x0002,
    SBS_LEFTALIGN = 0x0002,
    SBS_BOTTOMALIGN = 0x0004,
    SBS_RIGHTALIGN = 0x0004,
    SBS_SIZEBOX = 0x0008,
    SBS_SIZEGRIP = 0x0010,
};

// SCROLLINFO::fMask.
enum : UINT {
    SIF_RANGE = 0x0001,
    SIF_PAGE = 0x0002,
    SIF_POS = 0x0004,
    SIF_DISABLENOSCROLL = 0x0008,
    SIF_TRACKPOS = 0x0010,
    SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS,
};

// EnableScrollBar.
enum : UINT {
    ESB_ENABLE_BOTH = 0x0000,
    ESB_DISABLE_LEFT = 0x0001,
    ESB_DISABLE_UP = 0x0001,
    ESB_DISABLE_RIGHT = 0x0002,
    ESB_DISABLE_DOWN = 0x0002,
    ESB_DISABLE_BOTH = 0x0003,
};

// ScrollWindowEx flags.
enum : UINT {
    SW_SCROLLCHILDREN = 0x0001,
    SW_INVALIDATE = 0x0002,
    SW_ERASE = 0x0004,
};

// SCROLLBAR control messages.
enum : UINT {
    SBM_SETPOS = 0x00E0,
    SBM_GETPOS = 0x00E1,
    SBM_SETRANGE = 0x00E2,
    SBM_SETRANGEREDRAW = 0x00E6,
    SBM_GETRANGE = 0x00E3,
    SBM_ENABLE_ARROWS = 0x00E4,
    SBM_SETSCROLLINFO = 0x00E9,
    SBM_GETSCROLLINFO = 0x00EA,
};

struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// nBar is SB_HORZ/SB_VERT for the window's own bars, SB_CTL for a SCROLLBAR
// control. Positions are clamped to [nMin, nMax - max(nPage - 1, 0)].
// Setting a range on a window bar shows or hides it as Windows does (a bar
// whose range fits in its page disappears unless SIF_DISABLENOSCROLL).
int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO info);
int SetScrollPos(HWND hwnd, int nBar, int pos, BOOL redraw);   // returns the old position
int GetScrollPos(HWND hwnd, int nBar);
BOOL SetScrollRange(HWND hwnd, int nBar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int nBar, LPINT minPos, LPINT maxPos);
// Adds or removes WS_HSCROLL/WS_VSCROLL (the client area changes).
BOOL ShowScrollBar(HWND hwnd, int nBar, BOOL show);
BOOL EnableScrollBar(HWND hwnd, UINT nBar, UINT arrows);

// Moves the client pixels by (dx, dy) and invalidates what was uncovered;
// with SW_SCROLLCHILDREN the children move too.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect);
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect, HRGN update,
                   LPRECT updateRect, UINT flags);

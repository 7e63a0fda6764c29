#pragma once
// The multiple-document interface: the "MDICLIENT" window inside a frame
// holds the document windows (MDI children), activates, maximises,
// cascades and tiles them, and lists them in the frame's Window menu.

#include "platform/user/UserTypes.h"

inline constexpr const char* MDICLIENT_CLASS = "MDICLIENT";

// Passed as CREATESTRUCT::lpCreateParams of the MDI client.
struct CLIENTCREATESTRUCT {
    HMENU hWindowMenu;      // the pop-up that lists the children, or null
    UINT idFirstChild;      // command id of the first child's entry
};
using LPCLIENTCREATESTRUCT = CLIENTCREATESTRUCT*;

// WM_MDICREATE's lParam; the child gets it as CREATESTRUCT::lpCreateParams.
struct MDICREATESTRUCTA {
    LPCSTR szClass;
    LPCSTR szTitle;
    HANDLE hOwner;
    int x;
    int y;
    int cx;
    int cy;
    DWORD style;
    LPARAM lParam;
};
using MDICREATESTRUCT = MDICREATESTRUCTA;
using LPMDICREATESTRUCT = MDICREATESTRUCT*;

// MDI client style: children may have any style (else they get the
// standard document-window style).
constexpr DWORD MDIS_ALLCHILDSTYLES = 0x0001;

// WM_MDITILE / WM_MDICASCADE flags.
enum : UINT {
    MDITILE_VERTICAL = 0x0000,
    MDITILE_HORIZONTAL = 0x0001,
    MDITILE_SKIPDISABLED = 0x0002,
    MDITILE_ZORDER = 0x0004,
};

// The frame's and the children's default procedures: what a frame or child
// does not handle itself goes here instead of DefWindowProc (sizing the
// client, Ctrl+F4/Ctrl+F6, activation, maximise into the frame).
LRESULT DefFrameProc(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT DefMDIChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Ctrl+F4 closes and Ctrl+F6 / Ctrl+Shift+F6 move between the children of
// hWndClient; true when the key was one of them.
BOOL TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg);

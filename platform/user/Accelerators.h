#pragma once
// Keyboard accelerators: tables from ACCELERATORS resources or made at run
// time, and TranslateAccelerator, which turns a matching key message into
// WM_COMMAND before the message loop dispatches it.

#include "platform/base/ResourceFormats.h"   // ACCEL, FVIRTKEY, FSHIFT, FCONTROL, FALT, FNOINVERT
#include "platform/user/UserTypes.h"

using LPACCEL = ACCEL*;

// The module's RT_ACCELERATOR resource of that name (a null module is the
// program's own; the program's module and catalogues fall back as
// AfxFindResourceData does). Null with the last error when it is missing or
// damaged (ERROR_RESOURCE_DATA_NOT_FOUND). Loaded tables are shared, one per
// resource: DestroyAcceleratorTable leaves them.
HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName);
// Null for no entries or a null array.
HACCEL CreateAcceleratorTable(LPACCEL paccel, int cAccel);
BOOL DestroyAcceleratorTable(HACCEL hAccel);
// With a null array: the number of entries. Else copies at most cAccelEntries
// and returns how many it copied. 0 for an unknown handle.
int CopyAcceleratorTable(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries);

// WM_KEYDOWN / WM_SYSKEYDOWN against FVIRTKEY entries (the Shift, Ctrl and
// Alt state from GetKeyState must match the entry's flags exactly), WM_CHAR /
// WM_SYSCHAR against character entries (Alt must match for WM_SYSCHAR).
// A match sends WM_COMMAND (MAKEWPARAM(cmd, 1), 0) to hWnd and returns
// nonzero; the first matching entry wins.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);

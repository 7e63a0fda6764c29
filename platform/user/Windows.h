#pragma once

// The window calls: classes, creation and destruction, the window tree,
// position and visibility, window data, painting and the default window
// procedure. Messages and timers are in MessageQueue.h and Timers.h, input,
// focus and capture in Input.h.

#include "platform/user/UserTypes.h"

#include <vector>

// Get/SetClassLongPtr.
enum : int {
    GCLP_MENUNAME = -8,
    GCLP_HBRBACKGROUND = -10,
    GCLP_HCURSOR = -12,
    GCLP_HICON = -14,
    GCLP_HMODULE = -16,
    GCL_CBWNDEXTRA = -18,
    GCL_CBCLSEXTRA = -20,
    GCLP_WNDPROC = -24,
    GCL_STYLE = -26,
    GCLP_HICONSM = -34,
};

// Extra window bytes a dialog needs (DWLP_MSGRESULT, DWLP_DLGPROC, DWLP_USER).
constexpr int DLGWINDOWEXTRA = 30;

// SetWindowRgn / GetWindowRgn answers (region kinds).
enum : int {
    WINDOWRGN_ERROR = 0,
};

using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

// ---- Classes ----
ATOM RegisterClass(const WNDCLASS* wc);
ATOM RegisterClassEx(const WNDCLASSEX* wc);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc);
BOOL GetClassInfoEx(HINSTANCE instance, LPCSTR className, WNDCLASSEX* wc);
int GetClassName(HWND hwnd, LPSTR buffer, int maxCount);
ULONG_PTR GetClassLongPtr(HWND hwnd, int index);
ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value);
DWORD GetClassLong(HWND hwnd, int index);

// ---- Creation and destruction ----
// Class names may be atoms (MAKEINTRESOURCE(atom)). For a WS_CHILD window
// hMenu is the control id.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
inline HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu,
                          instance, param);
}
// Children and owned windows go first; every window gets WM_DESTROY, then
// WM_NCDESTROY after its children.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

// ---- The tree ----
// GetParent: the parent of a child, the owner of a pop-up, else null.
HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND newParent);
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetTopWindow(HWND hwnd);
inline HWND GetNextWindow(HWND hwnd, UINT cmd) { return GetWindow(hwnd, cmd); }
HWND GetDlgItem(HWND dlg, int id);
int GetDlgCtrlID(HWND hwnd);
int SetDlgCtrlID(HWND hwnd, int id);
BOOL IsChild(HWND parent, HWND hwnd);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
HWND GetDesktopWindow();

// ---- Position and state ----
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// Deferred positioning: the moves are collected and made together by
// EndDeferWindowPos (each as SetWindowPos would). DeferWindowPos returns
// the handle to use next, or null (the whole batch is then dropped).
struct HDWP__ {
    int unused;
};
using HDWP = HDWP__*;
HDWP BeginDeferWindowPos(int numWindows);
HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL EndDeferWindowPos(HDWP hWinPosInfo);
// Returns whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int cmdShow);
// Returns whether the window was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL BringWindowToTop(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);   // this window and all its ancestors
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL GetWindowRect(HWND hwnd, LPRECT rect);   // screen coordinates
BOOL GetClientRect(HWND hwnd, LPRECT rect);   // (0, 0, width, height)
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);

// The normal (restored) rectangle, the minimised and maximised positions
// and the show state. For a top-level window rcNormalPosition is in
// work-area coordinates, for a child in its parent's client coordinates.
struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;     // WPF_*
    UINT showCmd;   // SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};
using LPWINDOWPLACEMENT = WINDOWPLACEMENT*;
enum : UINT {
    WPF_SETMINPOSITION = 0x0001,
    WPF_RESTORETOMAXIMIZED = 0x0002,
    WPF_ASYNCWINDOWPLACEMENT = 0x0004,
};
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
// Sets the normal rectangle and shows the window with showCmd.
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);

// ---- Coordinates and hit testing ----
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
// Null stands for the screen. Returns the offset (low word x, high word y).
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
HWND WindowFromPoint(POINT screen);
// Parent client coordinates; returns the parent itself when no child is
// there, null outside the parent.
HWND ChildWindowFromPoint(HWND parent, POINT point);
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);

// The window takes ownership of the region (window coordinates); null
// removes it.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
int GetWindowRgn(HWND hwnd, HRGN region);

// ---- Window data ----
// Index >= 0 reads the extra bytes (DWLP_* included); negative indices are
// GWL_*/GWLP_*. Setting GWLP_WNDPROC subclasses: keep the old value and
// CallWindowProc it.
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
BOOL SetWindowText(HWND hwnd, LPCSTR text);   // WM_SETTEXT
int GetWindowText(HWND hwnd, LPSTR buffer, int maxCount);   // WM_GETTEXT
int GetWindowTextLength(HWND hwnd);   // WM_GETTEXTLENGTH
BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data);
HANDLE GetProp(HWND hwnd, LPCSTR name);
HANDLE RemoveProp(HWND hwnd, LPCSTR name);

// ---- Procedures ----
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Activation ----
HWND GetActiveWindow();
// Activates the top-level window (WM_NCACTIVATE, WM_ACTIVATE to the loser
// and the winner); returns the previous active window.
HWND SetActiveWindow(HWND hwnd);
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hwnd);

// ---- Painting ----
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);   // null rect: whole client
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL ValidateRgn(HWND hwnd, HRGN region);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
// Only one window at a time; null unlocks (and repaints what was locked).
BOOL LockWindowUpdate(HWND hwnd);
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// Client-area context (origin at the client's top left, clipped to the
// visible client area); GetWindowDC: the whole window.
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
// The window of a context from GetDC, GetWindowDC or BeginPaint; null for
// any other.
HWND WindowFromDC(HDC hdc);

namespace user {
// Whether proc is the procedure of one of the platform's standard classes
// (the controls, the scroll bar, the MDI client). Each hands a message it
// does not know to DefWindowProc, which does nothing with the framework's
// private messages (0x0360-0x037F) but answer 0.
bool IsStandardClassProc(WNDPROC proc);
}  // namespace user

// ---- For tests ----
namespace user {
// Destroys every window still alive (all threads' windows must be served
// by the caller's thread); tests call it between cases.
void DestroyAllWindows();
// Number of live windows (the desktop excluded).
int LiveWindowCount();
// A window's children in z-order, top first (none for a stale handle), taken
// at once rather than a GetWindow per child.
std::vector<HWND> ChildWindows(HWND hwnd);
// The same appended to out: a walk of a whole tree keeps one buffer.
void AppendChildWindows(HWND hwnd, std::vector<HWND>& out);
// For a handle the two above gave out, whose record is never freed: read
// straight from it, without the registry (a walk of a cold tree would
// otherwise miss the cache twice a window on the registry's side).
bool IsGivenWindowAlive(HWND given);
void AppendChildrenOfGivenWindow(HWND given, std::vector<HWND>& out);
}  // namespace user

#pragma once
// Input as the controls see it: mouse capture and tracking, focus, the
// keyboard state, dialog tab order, cursors, the caret and beeps. Input
// arrives through InputInjection.h (the display or a test feeds it); the
// mouse is routed when it is injected, on the injecting (GUI) thread.

#include "platform/user/UserTypes.h"

#include <string>
#include <vector>

// ---- Mouse ----
// Returns the previous holder; WM_CAPTURECHANGED (lParam = the new holder)
// goes to the window that lost the capture. The capture stays until
// released or taken, whatever the buttons do.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
// TME_LEAVE: one WM_MOUSELEAVE when the pointer leaves the window's client
// area (at once when it is not there), then the tracking ends. Held back
// while another window has the capture; sent when that capture ends with
// the pointer still outside. TME_HOVER is accepted and not yet delivered.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT tme);
UINT GetDoubleClickTime();   // 500 ms until set
BOOL SetDoubleClickTime(UINT milliseconds);   // 0 restores 500
BOOL GetCursorPos(LPPOINT point);
// Moves the pointer: the windows get the mouse move as if it had moved.
BOOL SetCursorPos(int x, int y);
BOOL SwapMouseButton(BOOL swap);

// ---- Focus ----
// Returns the previous focus window. WM_KILLFOCUS (wParam = the new one)
// goes to the loser, then WM_SETFOCUS (wParam = the loser) to the winner;
// the winner's top-level window is activated first.
HWND SetFocus(HWND hwnd);
HWND GetFocus();

// ---- Keyboard ----
// As of the messages the thread has retrieved: high bit down, low bit
// toggled (VK_CAPITAL, VK_NUMLOCK, VK_SCROLL).
SHORT GetKeyState(int vk);
// As of now, from any thread: high bit down, low bit pressed since the
// previous GetAsyncKeyState call for that key.
SHORT GetAsyncKeyState(int vk);
// 256 bytes: 0x80 down, 0x01 toggled (as GetKeyState).
BOOL GetKeyboardState(BYTE* keyState);

// ---- Dialog navigation ----
// Over the dialog's controls in z-order (descending into WS_EX_CONTROLPARENT
// children): the next (or previous) visible, enabled WS_TABSTOP control
// after ctl, wrapping; ctl itself when no other qualifies.
HWND GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous);
// The same within ctl's group (from a WS_GROUP control up to the next one).
HWND GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous);

// ---- Cursors ----
// Null instance: the stock cursors (IDC_*); other instances go to the
// resource cursor loader (ResourceCursors.cpp installs it).
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
BOOL DestroyCursor(HCURSOR cursor);
HCURSOR SetCursor(HCURSOR cursor);   // returns the previous one
HCURSOR GetCursor();
int ShowCursor(BOOL show);   // the display counter after the change

// ---- Caret (state only: the controls draw it) ----
// bitmap (HBITMAP)1 asks for a grey caret; width/height 0: system sizes.
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL ShowCaret(HWND hwnd);   // null: the caret's own window
BOOL HideCaret(HWND hwnd);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT point);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT milliseconds);

// ---- Sound ----
// There is no sound device: both count and record the request.
BOOL MessageBeep(UINT type);
BOOL Beep(DWORD frequency, DWORD duration);

namespace user {

// The stock cursor's IDC_* number, 0 for others.
int StockCursorId(HCURSOR cursor);

// Resource cursors: the loader LoadCursor asks for non-null instances.
using ResourceCursorLoader = HCURSOR (*)(HINSTANCE instance, LPCSTR name);
void SetResourceCursorLoader(ResourceCursorLoader loader);

struct CaretState {
    HWND hwnd = nullptr;     // null: no caret
    POINT pos{};             // client coordinates
    SIZE size{};
    int hideCount = 1;       // shown when 0
    bool grey = false;
};
CaretState GetCaretState();

struct BeepRecord {
    bool messageBeep = true;   // MessageBeep, or Beep
    UINT type = 0;             // MessageBeep's type
    DWORD frequency = 0;
    DWORD duration = 0;
};
int BeepCount();
std::vector<BeepRecord> BeepLog();

// ---- Desktop key state (the GTK display installs it) ----
// When set, GetAsyncKeyState asks the source for the down bit (0x8000) of
// keys the desktop knows; our own state still gives the pressed-since bit
// and answers keys the source does not know (it returns -1 for those).
using AsyncKeyStateSource = SHORT (*)(int vk);
void SetAsyncKeyStateSource(AsyncKeyStateSource source);
// The keyboard comes back from a window not ours (a chooser of the
// desktop's toolkit, another program): keys let go meanwhile sent their
// releases there, so they are up here too, in both key states, without
// messages. Keys the source does not know stay as they are.
void SyncKeysWithDesktop();

// Tests: forgets capture, focus, tracking, the caret, key states, the
// pointer position, the last click and the beeps.
void ResetInputState();

}  // namespace user

#pragma once
// Inside the window manager: how its parts reach each other. The window
// tree (Windows.cpp), the message queues and timers (MessageQueue.cpp,
// Timers.cpp), input, focus and capture (Input.cpp) and the display
// backends (platform/display) meet only through these calls.

#include "platform/user/UserTypes.h"

#include <functional>
#include <string>

namespace user::detail {

// ---- Window tree (Windows.cpp) ----
bool IsLiveWindow(HWND hwnd);
// The thread whose queue serves the window (the creating thread); 0 if none.
DWORD WindowThread(HWND hwnd);
// Calls the window's procedure; 0 when the window died meanwhile.
LRESULT CallProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// A window of this thread with a pending update region or internal paint
// (children after their parents, as Windows hands them out), or null.
HWND NextWindowToPaint(DWORD threadId);
// The deepest visible, enabled-or-not window under a screen point (top-level
// z-order, then children), asking WM_NCHITTEST on the way; null over nothing.
HWND WindowFromScreenPoint(POINT screen, int* hitTest);
// The non-client and client rectangles of a window in screen coordinates.
RECT WindowRectOnScreen(HWND hwnd);
RECT ClientRectOnScreen(HWND hwnd);
// Called just before a window's WM_DESTROY; queues, timers, focus and
// capture drop what refers to it. Listeners run on the GUI thread.
void AddDestroyListener(std::function<void(HWND)> listener);
// The top-level window (or the desktop) that holds the window.
HWND TopLevelOf(HWND hwnd);
// Tells the display what the thread's window contexts held across messages
// (GetDC, GetWindowDC) drew since the last call, and follows their views to
// where their windows now are; the queue calls it as the thread asks for its
// next message, so drawing outside WM_PAINT reaches the screen as it would
// once GDI's batch is flushed.
void FlushWindowDCs();

// ---- Queues (MessageQueue.cpp) ----
// The message clock in milliseconds: the steady clock, or the manual clock
// the tests step (Timers.h). Stamps MSG::time and drives timers and double clicks.
DWORD CurrentTime();
// Queues an input message (mouse, keys) for its window's thread, after
// earlier input and before paints and timers; stamps time and position.
void PostInputMessage(const MSG& msg);
// Wakes a thread blocked in GetMessage/WaitMessage (new work arrived);
// waiting and waking go through the display (CDisplay::WaitForInput/Wake).
void WakeThread(DWORD threadId);

// ---- Input (Input.cpp) ----
// DefWindowProc's share for input messages (WM_SETCURSOR, WM_CONTEXTMENU on a
// right-button release, WM_MOUSEACTIVATE, WM_MOUSEWHEEL to the parent...):
// true when it handled the message and set *result.
bool DefInputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
// TranslateMessage: posts WM_CHAR/WM_SYSCHAR for a key-down that makes a character.
bool TranslateKeyMessage(const MSG& msg);
// Updates the key state seen by GetKeyState once the message is retrieved.
void NoteRetrievedInput(const MSG& msg);

// ---- Scroll bars (ScrollBars.cpp) ----
// Before DispatchMessage hands a message to its window: true when a scroll
// bar being tracked took it (mouse messages and its repeat timer).
bool ScrollBarTrackFilter(const MSG& msg);

// The display (platform/display/Display.h) is reached through GetDisplay().

}  // namespace user::detail

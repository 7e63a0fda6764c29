#pragma once
// Message queues: one per GUI thread (the thread that created the window
// serves it). Posting works from any thread; a SendMessage from another
// thread blocks until the window's thread has handled the message.
// Retrieval order: sent messages (handled inside GetMessage/PeekMessage),
// posted messages, WM_QUIT, input, WM_PAINT when nothing else is pending,
// then WM_TIMER.

#include "platform/user/UserTypes.h"

#include <functional>

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// On the window's own thread the procedure is called at once; from another
// thread the caller waits, handling messages sent to its own thread meanwhile.
// 0 when the window dies or its thread ends before the message is handled.
LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessage(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);

// hWnd filter: null = every message of the thread, (HWND)-1 = thread
// messages only, a window = it and its descendants. Range 0,0 = all.
// GetMessage returns FALSE for WM_QUIT (wParam = the exit code), -1 on bad arguments.
BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
BOOL TranslateMessage(const MSG* lpMsg);
// WM_TIMER with a TIMERPROC in lParam calls the TIMERPROC instead of the window.
LRESULT DispatchMessage(const MSG* lpMsg);
// Blocks until the thread's queue has something to retrieve.
BOOL WaitMessage();

// GetQueueStatus: kinds of pending work (the high word: what is queued now;
// the low word: the same, as nothing here tracks "new since last look").
enum : UINT {
    QS_KEY = 0x0001,
    QS_MOUSEMOVE = 0x0002,
    QS_MOUSEBUTTON = 0x0004,
    QS_POSTMESSAGE = 0x0008,
    QS_TIMER = 0x0010,
    QS_PAINT = 0x0020,
    QS_SENDMESSAGE = 0x0040,
    QS_MOUSE = QS_MOUSEMOVE | QS_MOUSEBUTTON,
    QS_INPUT = QS_MOUSE | QS_KEY,
    QS_ALLEVENTS = QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT,
    QS_ALLINPUT = QS_ALLEVENTS | QS_SENDMESSAGE,
};
DWORD GetQueueStatus(UINT flags);

// Same name -> same id, in 0xC000..0xFFFF; names compare without case.
UINT RegisterWindowMessage(LPCSTR lpString);

// Screen position (x low, y high word) and time of the last retrieved message.
DWORD GetMessagePos();
LONG GetMessageTime();
// True while the thread handles a message sent from another thread.
BOOL InSendMessage();
// Releases the sending thread early with this result.
BOOL ReplyMessage(LRESULT lResult);

namespace user {

// The framework's PreTranslateMessage walk: true when the message was eaten
// (neither translated nor dispatched). The loops below call it.
using PreTranslateHook = bool (*)(MSG* msg);
void SetPreTranslateHook(PreTranslateHook hook);
PreTranslateHook GetPreTranslateHook();
// Hook, then TranslateMessage + DispatchMessage unless the hook ate it.
void ProcessMessage(MSG* msg);

// GetMessage until WM_QUIT; returns the exit code.
int RunMessageLoop();

// A nested loop for modal windows. Runs until EndModalLoop(hwnd, result)
// (returns result), keepRunning() answers false (returns 0; asked after
// every message), the window dies (-1), or WM_QUIT arrives (-1; the quit
// is posted again for the outer loop). Loops nest; each EndModalLoop ends
// the innermost loop running for that window.
int RunModalLoop(HWND hwnd, const std::function<bool()>& keepRunning = {});
void EndModalLoop(HWND hwnd, int result);

// Tests: handles everything pending (sent, posted, input, paints, due
// timers) until nothing is left; never blocks. A WM_QUIT met on the way is
// left in the queue and ends the pump. Returns the messages dispatched.
int PumpMessagesUntilIdle();

}  // namespace user

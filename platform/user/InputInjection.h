#pragma once
// Feeding input in: the display (or a test) calls these with screen
// coordinates. Key and character injection works from any thread: the
// asynchronous key state changes at once and the messages are queued for
// the focus window's thread. Mouse injection routes the event (hit testing,
// capture, double clicks) on the calling thread, which must be the thread
// that serves the windows.

#include "platform/user/UserTypes.h"

namespace user {

void InjectMouseMove(POINT screen);
// The pointer went over another program's window or off ours: the tracked
// window gets its leave message, as no move will reach it.
void InjectMouseLeave();
// vkButton: VK_LBUTTON, VK_RBUTTON or VK_MBUTTON, at the current position.
void InjectMouseButton(int vkButton, bool down);
// delta in WHEEL_DELTA units (120 a notch); to the focus window.
void InjectMouseWheel(int delta, bool horizontal = false);
// Key down (repeats while held) or up; WM_SYSKEY* while ALT is down or for
// F10 and ALT itself. VK_LSHIFT/VK_RSHIFT etc. arrive as VK_SHIFT etc.
void InjectKey(int vk, bool down);
// A WM_CHAR for the focus window (UTF-16 code units, a surrogate pair
// above U+FFFF), without key messages.
void InjectChar(unsigned codepoint);

}  // namespace user

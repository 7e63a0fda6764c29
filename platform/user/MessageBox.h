#pragma once
// The system message box: one top-level window drawn by this layer, with
// its text, an icon and a row of buttons, run in a modal loop until it is
// answered. MessageBox is the Windows call; ShowMessageWindow is the engine
// under it, for boxes with other buttons (the program's question box).

#include "platform/user/UserTypes.h"

#include <functional>
#include <string>
#include <vector>

// Null caption: "Error". Returns IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE,
// IDYES or IDNO; 0 when the box could not be made or the loop ended without
// an answer (the box's window died or WM_QUIT came).
int MessageBox(HWND hWndOwner, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType);

namespace user {

enum class MessageIcon { None, Error, Question, Warning, Information };

struct MessageButton {
    std::string label;   // "&" marks the mnemonic
    int result = IDOK;
};

// The answer of Esc and of the caption's close button: IDCANCEL when a
// button answers IDCANCEL, IDOK when the box has a single OK button, else
// none (the box ignores them).
struct MessageWindowOptions {
    bool topmost = false;         // MB_TOPMOST
    bool setForeground = false;   // MB_SETFOREGROUND
    UINT beepType = 0;            // MessageBeep when shown (MB_ICON* or MB_OK)
};

// Shows a box with these buttons (left to right) and returns the chosen
// button's result. defaultIndex picks the default (and first focused)
// button; out of range means the first. A live owner is disabled while the
// box is up, then enabled and activated again.
int ShowMessageWindow(HWND owner, const char* text, const char* caption, MessageIcon icon,
                      const std::vector<MessageButton>& buttons, int defaultIndex,
                      const MessageWindowOptions& options = {});

// The class of the box's window.
extern const char* const kMessageWindowClass;

// ---- What tests (and accessibility later) look at ----
// Called once a box is shown and before its loop runs, with the box's
// window; null removes it. Tests answer boxes from here, the way a CBT
// hook would on Windows. Returns the previous hook.
using MessageWindowShownHook = std::function<void(HWND box)>;
MessageWindowShownHook SetMessageWindowShownHook(MessageWindowShownHook hook);
// Number of buttons of a box window (0 for other windows), a button's
// rectangle in screen coordinates, its label, and which button has the
// focus (-1 for none).
int MessageWindowButtonCount(HWND box);
BOOL GetMessageWindowButtonRect(HWND box, int index, LPRECT screenRect);
std::string GetMessageWindowButtonLabel(HWND box, int index);
int GetMessageWindowFocusIndex(HWND box);

}  // namespace user

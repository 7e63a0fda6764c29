#pragma once
// Keys and clicks sent through the X server (XTest), as a person's would
// come: to whatever window has the focus or lies under the pointer.

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace testsupport {

// One key, with a modifier held around it when one is given (0: none).
inline void FakeKeyCode(Display* x, KeyCode code, KeyCode modifier)
{
    if (modifier != 0)
        XTestFakeKeyEvent(x, modifier, True, 0);
    XTestFakeKeyEvent(x, code, True, 0);
    XTestFakeKeyEvent(x, code, False, 0);
    if (modifier != 0)
        XTestFakeKeyEvent(x, modifier, False, 0);
    XFlush(x);
}

inline void FakeKey(Display* x, KeySym key, bool bControl)
{
    FakeKeyCode(x, XKeysymToKeycode(x, key), bControl ? XKeysymToKeycode(x, XK_Control_L) : 0);
}

// A left click at a point of the screen.
inline void FakeClick(Display* x, int rootX, int rootY)
{
    XTestFakeMotionEvent(x, DefaultScreen(x), rootX, rootY, 0);
    XTestFakeButtonEvent(x, 1, True, 0);
    XTestFakeButtonEvent(x, 1, False, 0);
    XFlush(x);
}

// Text typed key by key, as a person types it (printable ASCII; capitals
// with Shift).
inline void FakeText(Display* x, const char* text)
{
    const KeyCode shift = XKeysymToKeycode(x, XK_Shift_L);
    for (const char* p = text; *p != '\0'; ++p) {
        const KeySym key = static_cast<KeySym>(static_cast<unsigned char>(*p));
        const KeyCode code = XKeysymToKeycode(x, key);
        if (code == 0)
            continue;
        const bool bShift = XkbKeycodeToKeysym(x, code, 0, 0) != key;
        FakeKeyCode(x, code, bShift ? shift : 0);
    }
}

}  // namespace testsupport

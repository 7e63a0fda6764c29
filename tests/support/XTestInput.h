#pragma once
// Keys and clicks sent through the X server (XTest), as a person's would
// come: to whatever window has the focus or lies under the pointer.

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace testsupport {

inline void FakeKey(Display* x, KeySym key, bool bControl)
{
    const KeyCode control = XKeysymToKeycode(x, XK_Control_L);
    const KeyCode code = XKeysymToKeycode(x, key);
    if (bControl)
        XTestFakeKeyEvent(x, control, True, 0);
    XTestFakeKeyEvent(x, code, True, 0);
    XTestFakeKeyEvent(x, code, False, 0);
    if (bControl)
        XTestFakeKeyEvent(x, control, False, 0);
    XFlush(x);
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
        if (bShift)
            XTestFakeKeyEvent(x, shift, True, 0);
        XTestFakeKeyEvent(x, code, True, 0);
        XTestFakeKeyEvent(x, code, False, 0);
        if (bShift)
            XTestFakeKeyEvent(x, shift, False, 0);
        XFlush(x);
    }
}

}  // namespace testsupport

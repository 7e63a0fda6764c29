#pragma once
// Keys and clicks sent through the X server (XTest), as a person's would
// come: to whatever window has the focus or lies under the pointer.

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

}  // namespace testsupport

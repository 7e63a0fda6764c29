#pragma once
// Building dialog templates in tests, item by item, as a script would.

#include "platform/base/ResourceFormats.h"
#include "platform/user/DialogManager.h"

namespace testsupport {

// A visible child control of the template, in dialog units.
inline DialogItem Item(const char* cls, const char* text, DWORD id, DWORD style, SHORT x, SHORT y, SHORT cx, SHORT cy)
{
    return DialogControl(cls, text, id, style, x, y, cx, cy);
}

// A template at the place and size (dialog units), in 8-point "MS Sans
// Serif", without items.
inline DialogTemplate DialogFrame(DWORD style, SHORT x, SHORT y, SHORT cx, SHORT cy, const char* caption = "")
{
    DialogTemplate t;
    t.style = style | DS_SETFONT;
    t.x = x;
    t.y = y;
    t.cx = cx;
    t.cy = cy;
    t.caption = caption;
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Sans Serif";
    return t;
}

}  // namespace testsupport

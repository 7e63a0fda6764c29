#pragma once
// Building dialog templates in tests, item by item, as a script would.

#include "platform/base/ResourceFormats.h"
#include "platform/user/UserTypes.h"

namespace testsupport {

// A visible child control of the template, in dialog units.
inline DialogItem Item(const char* cls, const char* text, DWORD id, DWORD style, SHORT x, SHORT y, SHORT cx, SHORT cy)
{
    DialogItem item;
    item.className = cls;
    item.text = text;
    item.id = id;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

}  // namespace testsupport

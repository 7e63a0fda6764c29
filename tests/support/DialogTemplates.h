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

}  // namespace testsupport

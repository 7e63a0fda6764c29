#pragma once
// The clipboard's text for the edit tests: put there as a paste source,
// read back after a copy.

#include "platform/base/GlobalMemory.h"
#include "platform/user/Clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace testsupport {

inline void PutClipboardText(const char* text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::memcpy(GlobalLock(h), text, std::strlen(text) + 1);
    GlobalUnlock(h);
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
}

inline std::string ClipboardText()
{
    std::string s;
    if (!OpenClipboard(nullptr))
        return s;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        s = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return s;
}

}  // namespace testsupport

#pragma once
// The test clock of the device dialogs: 31 December 2024, 23:59:58, two
// seconds before a new year that the bike's clock bytes must carry over.

#include "platform/base/WinTypes.h"

namespace testsupport {

inline SYSTEMTIME NewYearsEve()
{
    SYSTEMTIME t{};
    t.wYear = 2024;
    t.wMonth = 12;
    t.wDay = 31;
    t.wHour = 23;
    t.wMinute = 59;
    t.wSecond = 58;
    return t;
}

}  // namespace testsupport

#pragma once
// Sizes of the screen and of the standard window parts, as the classic
// Windows look draws them at 96 dpi.

#include "platform/user/UserTypes.h"

int GetSystemMetrics(int index);
// SPI_GETWORKAREA (RECT*), SPI_GETNONCLIENTMETRICS (NONCLIENTMETRICS*, with
// cbSize set). Unknown actions fail.
BOOL SystemParametersInfo(UINT action, UINT uiParam, PVOID pvParam, UINT winIni);

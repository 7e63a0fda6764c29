#pragma once
// The progress messages a long job sends to the window that shows its
// progress: the device's transfers and the database refreshes share them,
// so one dialog can take both.

#include "platform/base/WinTypes.h"

// wParam the number of steps to come, lParam the start position.
inline constexpr UINT WM_COMM_PROGRESS_RANGE = 0x83FA;
// One step; a refresh passes its step text in wParam and the number of
// steps in lParam.
inline constexpr UINT WM_COMM_PROGRESS_STEP = 0x83FB;

#pragma once
// The private message the transfer dialogs post themselves to go on with the
// next file of a run (the model-B import and the web-service upload alike).

#include "platform/base/WinTypes.h"

inline constexpr UINT WM_PROCESS_NEXT_FILE = 0x84C3;

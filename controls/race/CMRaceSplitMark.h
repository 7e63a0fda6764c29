#pragma once
// A split point as the race controls mark it: its place along the race,
// where the mouse finds it, and its label (shown while the mouse rests on
// it) unless a ruler tick already names its distance.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdiplus.h"

struct CMRaceSplitMark {
    float fPosition = 0.0f;
    bool bOwnLabel = false;
    RECT hit{0, 0, 0, 0};
    CString strLabel;
    Gdiplus::RectF labelBox;
    Gdiplus::RectF textRect;
};

#pragma once
// A bare control that hands its left-button press to the test, and a
// movable block of bytes: what the drag tests make their drags of (a
// source that runs a drag with the record the test wrote).

#include "controls/base/CMorvexControl.h"
#include "platform/base/GlobalMemory.h"

#include <cstring>
#include <functional>

namespace testsupport {

class PressHookControl : public CMorvexControl {
public:
    std::function<void(CPoint)> onPress;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN && onPress) {
            onPress(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
            return 0;
        }
        return CMorvexControl::WindowProc(message, wParam, lParam);
    }
};

// A movable block holding a copy of the bytes (for a data source to take).
inline HGLOBAL GlobalBlock(const void* bytes, SIZE_T size)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(h), bytes, size);
    GlobalUnlock(h);
    return h;
}

}  // namespace testsupport

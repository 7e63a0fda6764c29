#pragma once
// The drop-down list a combo box shows just now, from the headless
// display's surfaces; null when none is dropped.

#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Windows.h"

#include <string>

namespace testsupport {

inline HWND DroppedComboList(CHeadlessDisplay* display)
{
    for (HWND w : display->SurfaceOrder()) {
        char cls[32] = {};
        ::GetClassName(w, cls, sizeof(cls));
        if (std::string(cls) == "ComboLBox" && ::IsWindowVisible(w))
            return w;
    }
    return nullptr;
}

}  // namespace testsupport

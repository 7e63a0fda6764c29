#pragma once
// The first-start wizard on an X screen has no title: it is known by its
// shape, its template being 518 x 254 dialog units.

#include "tests/support/ScreenWindows.h"

#include <X11/Xlib.h>

#include <algorithm>

namespace testsupport {

inline bool HasTheWizardsShape(const XWindowAttributes& attributes)
{
    const double ratio = static_cast<double>(attributes.width) / std::max(attributes.height, 1);
    return attributes.width > 600 && attributes.width < 1400 && ratio > 2.0 && ratio < 2.4;
}

// The mapped wizard, or 0; its attributes go to found.
inline Window FindWizard(Display* x, XWindowAttributes& found)
{
    return FindMapped(x, [&](Window, const XWindowAttributes& attributes) {
        if (!HasTheWizardsShape(attributes))
            return false;
        found = attributes;
        return true;
    });
}

}  // namespace testsupport

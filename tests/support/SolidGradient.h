#pragma once
// A gradient of one colour, for tests that tell parts of a control apart
// by their pixels.

#include "config/properties/CColorGradient.h"
#include "platform/gdi/Gdiplus.h"

namespace testsupport {

inline CColorGradient SolidGradient(Gdiplus::ARGB color)
{
    CColorGradient gradient;
    gradient.SetType(CColorGradient::typeSolid);
    gradient.AddStopArgb(0.0f, color);
    gradient.AddStopArgb(1.0f, color);
    return gradient;
}

}  // namespace testsupport

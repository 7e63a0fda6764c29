#pragma once
// Edits of a control's own style copy for the tests that draw it: a value
// set by name (a name the record lacks fails the test) and solid
// gradients, so that pixels tell one part of the picture from another.
// The control takes the edit with its ApplyStyle.

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/properties/CColorGradient.h"
#include "controls/base/CMorvexControl.h"

#include <gtest/gtest.h>

namespace testsupport {

inline CColorGradient SolidGradient(Gdiplus::ARGB color)
{
    CColorGradient gradient;
    gradient.SetType(CColorGradient::typeSolid);
    gradient.AddStopArgb(0.0f, color);
    gradient.AddStopArgb(1.0f, color);
    return gradient;
}

inline void SetStyleValue(CMorvexControl& control, const char* name, const StyleValue& value)
{
    CMOMVX_ControlStyle* pStyle = control.GetControlStyle();
    ASSERT_NE(pStyle, nullptr);
    const int nIndex = pStyle->GetRecordDef().IndexOf(name);
    ASSERT_GE(nIndex, 0) << name;
    pStyle->SetValue(nIndex, value);
}

}  // namespace testsupport

#pragma once
// The colour picker's geometry: the palette panel of the colour edit's
// pop-up, read from the picker's own style, whose names carry no
// "Picker" prefix and whose design size is the style's. It keeps the
// design aspect: fitted into any rectangle it is scaled uniformly and
// centred.

#include "controls/coloredit/CColorEditPickerLayoutParams.h"

class CColorPickerLayoutParams : public CColorEditPickerLayoutParams {
public:
    CColorPickerLayoutParams(Buttons* pButtons, const CString* pCaption);
};

#include "controls/colorpicker/CMorvexColorPicker.h"

#include "controls/colorpicker/CColorPickerLayoutParams.h"

IMPLEMENT_DYNCREATE(CMorvexColorPicker, CMorvexColorEditPicker)

// No handlers of its own: the pop-up's serve it.
BEGIN_MESSAGE_MAP(CMorvexColorPicker, CMorvexColorEditPicker)
END_MESSAGE_MAP()

// Row by row, COLORREF order, alpha FF. Columns: blue, green, red, cyan,
// magenta, yellow, azure, grey; rows from dark to light.
const CMorvexColorEditPicker::Palette CMorvexColorPicker::kPickerPalette = {
    0xFF400000, 0xFF004000, 0xFF000040, 0xFF404000, 0xFF400040, 0xFF004040, 0xFF402000, 0xFF000000,
    0xFF800000, 0xFF008000, 0xFF000080, 0xFF808000, 0xFF800080, 0xFF008080, 0xFF804000, 0xFF606060,
    0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFFFF00FF, 0xFF00FFFF, 0xFFFF8000, 0xFFC0C0C0,
    0xFFFF6060, 0xFF60FF60, 0xFF6060FF, 0xFFFFFF60, 0xFFFF60FF, 0xFF60FFFF, 0xFFFFC060, 0xFFE4E4E4,
    0xFFFFC0C0, 0xFFC0FFC0, 0xFFC0C0FF, 0xFFFFFFC0, 0xFFFFC0FF, 0xFFC0FFFF, 0xFFFFC080, 0xFFFFFFFF,
};

CMorvexColorPicker::CMorvexColorPicker()
    : CMorvexColorEditPicker("ColorPicker", std::make_unique<CColorPickerLayoutParams>(nullptr, nullptr))
{
}

CMorvexColorPicker::~CMorvexColorPicker() = default;

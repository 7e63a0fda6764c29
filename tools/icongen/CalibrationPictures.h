#pragma once
// The calibration dialogs' pictures: the zero-state icons (3808 not set,
// a red disc with a bar; 3809 set, a green disc with a tick), the angle
// page's protractor from -90 to 90 degrees (bitmap 7080) and the menu
// button's lines over a down arrow (bitmap 7327).

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

inline constexpr Rgb kCalibrationKey{255, 0, 255};

// The icons, 32 x 32, drawn on the key colour.
std::vector<NamedImage> CalibrationIcons();
// The bitmaps, on white.
std::vector<NamedImage> CalibrationBitmaps();

}  // namespace icongen

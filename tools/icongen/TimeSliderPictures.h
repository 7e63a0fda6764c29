#pragma once
// The session time slider's pictures: the cursor that points at the
// selected session from below the axis (2433, 12 x 8) or from beside a
// vertical axis (2434, 8 x 12), and the command toolbar's previous, show
// selected and next icons (2430 to 2432, 32 x 32; the zoom icons are the
// animated toolbar's). The key colour is transparent.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

inline constexpr Rgb kTimeSliderKey{255, 0, 255};

std::vector<NamedImage> TimeSliderPictures();

}  // namespace icongen

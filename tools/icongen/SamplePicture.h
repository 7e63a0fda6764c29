#pragma once
// The design-preview picture of the grid and the tooltip: three rising
// bars of a small chart on the key colour (transparent).

#include "tools/icongen/XYplotTypePictures.h"

namespace icongen {

inline constexpr Rgb kSampleKey{255, 0, 255};

// PNG resource 2437, 16 x 16 pixels.
NamedImage SamplePicture();

}  // namespace icongen

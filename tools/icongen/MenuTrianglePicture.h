#pragma once
// The picture of a button that opens a menu below it: a small triangle
// pointing down, in the scheme's secondary text colour, on the key colour
// (transparent).

#include "tools/icongen/XYplotTypePictures.h"

namespace icongen {

inline constexpr Rgb kMenuTriangleKey{255, 0, 255};

// PNG resource 2429, 16 x 16 pixels.
NamedImage MenuTrianglePicture();

}  // namespace icongen

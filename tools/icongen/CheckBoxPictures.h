#pragma once
// The check box's two pictures: a white box with a dark one-pixel border,
// and the same box with a bold dark diagonal cross. Drawn without blending;
// the key colour around the box is transparent.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

inline constexpr Rgb kCheckBoxKey{255, 0, 255};

// PNG resources 2266 (not checked) and 2265 (checked), 16 x 16 pixels.
std::vector<NamedImage> CheckBoxPictures();

}  // namespace icongen

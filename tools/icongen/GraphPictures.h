#pragma once
// The chart's drag picture: a small line chart (two strokes over an axis
// corner) beside the text of a module dragged out of the legend. Drawn
// without blending; the key colour is transparent.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

inline constexpr Rgb kGraphPictureKey{255, 0, 255};

// PNG resource 2312, 16 x 16 pixels.
std::vector<NamedImage> GraphPictures();

}  // namespace icongen

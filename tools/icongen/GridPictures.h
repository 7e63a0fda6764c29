#pragma once
// The dashboard grid's pictures: the tick its check-box cells draw in
// their box, its drag picture and the stroke table's detail title. Drawn without blending; the key colour is transparent.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

inline constexpr Rgb kGridPictureKey{255, 0, 255};

// PNG resource 2271, 16 x 16 pixels; 2313 (the drag picture), 24 x 24;
// 2458 (the stroke table's detail title), 16 x 16.
std::vector<NamedImage> GridPictures();

}  // namespace icongen

#pragma once
// The dashboard grid's check mark: the tick its check-box cells draw in
// their box. Drawn without blending; the key colour is transparent.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

inline constexpr Rgb kGridPictureKey{255, 0, 255};

// PNG resource 2271, 16 x 16 pixels.
std::vector<NamedImage> GridPictures();

}  // namespace icongen

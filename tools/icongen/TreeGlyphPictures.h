#pragma once
// The dashboard tree's expander glyphs: a triangle pointing right while the
// node is collapsed and down while it is expanded, filled for the normal
// look and outlined for the hot one. Drawn without blending; the key
// colour is transparent.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

inline constexpr Rgb kTreeGlyphKey{255, 0, 255};

// PNG resources 2425 (collapsed outlined), 2426 (collapsed filled), 2427
// (expanded outlined) and 2428 (expanded filled), 16 x 16 pixels.
std::vector<NamedImage> TreeGlyphPictures();

}  // namespace icongen

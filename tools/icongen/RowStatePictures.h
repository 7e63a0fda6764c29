#pragma once
// The dialog grids' pictures of a row's state, 16 x 16: ticks in the
// greens of states 0 to 3, marks in the blue and red of the others. The
// white around them becomes the button face when the program loads them;
// 7259 and 7251 are framed tiles that keep every pixel.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

inline constexpr Rgb kRowStateKey{255, 255, 255};

// Bitmaps 7250 to 7261 but 7254.
std::vector<NamedImage> RowStatePictures();

}  // namespace icongen

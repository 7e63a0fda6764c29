#pragma once
// The tab strip's design-preview icons, four plain signs on the key colour
// (transparent): a chequered flag, a heart, a stopwatch and a wheel.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

inline constexpr Rgb kTabSampleKey{255, 0, 255};

// PNG resources 2380 (flag), 2254 (heart), 2381 (stopwatch) and 2382
// (wheel), 32 x 32 pixels.
std::vector<NamedImage> TabSamplePictures();

}  // namespace icongen

#pragma once
// The rider's pictures of the race controls: a cyclist seen from the side,
// three frames of the pedal stroke and a fourth, sitting up with an arm
// raised. Jersey and helmet are pure red, which the program replaces by
// the rider's colour, so they are drawn without blending; the key colour
// is transparent.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

inline constexpr Rgb kRiderKey{255, 0, 255};

// PNG resources 723, 724 and 725 (the pedalling frames) and 767, then
// 768: the race track's 80 x 76 hit-test mask of all four silhouettes.
std::vector<NamedImage> RiderPictures();

}  // namespace icongen

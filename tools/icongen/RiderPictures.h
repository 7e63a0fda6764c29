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

// The racer's icon of the race tracks, for rows of 40, 28, 18 and 12
// pixels (bitmaps 7113, 7288, 7420, 7421): the rider in a purple jersey,
// which becomes the racer's colour, on a white ground (the top-left
// pixel), which becomes the page's.
inline constexpr Rgb kRaceJersey{128, 0, 128};
inline constexpr Rgb kRaceGround{255, 255, 255};
std::vector<NamedImage> RaceBikePictures();

}  // namespace icongen

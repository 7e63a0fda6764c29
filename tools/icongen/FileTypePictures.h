#pragma once
// The calendars' file-type pictures, 16 x 16, shown beside a day's files:
// an activity file as a stopwatch (2421), a race file as a flag in the
// race files' green (2422), a personal file as a page with a pulse line in
// the personal files' blue (2423); and, 14 x 12, a day of several files as
// two pages behind one another (2424). The key colour is transparent.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

inline constexpr Rgb kFileTypeKey{255, 0, 255};

std::vector<NamedImage> FileTypePictures();

}  // namespace icongen

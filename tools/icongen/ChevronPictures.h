#pragma once
// Bitmaps 7321 to 7324, 24 x 24: a chevron up, a double chevron up, a
// chevron down and a double chevron down, dark on the button face. The
// order editor's move buttons show all four; the intervals editor's form
// toggle shows the double ones (up folds the window to its compact row,
// down opens it again).

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

std::vector<NamedImage> ChevronPictures();

}  // namespace icongen

#pragma once
// Bitmaps 7325 and 7326, 24 x 24: a padlock shut and a padlock open, dark
// on the button face. The race basic-data dialog's lock button shows the
// first while the order of the bikes is locked, the second while it is not.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

std::vector<NamedImage> LockPictures();

}  // namespace icongen

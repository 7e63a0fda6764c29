#pragma once
// The small bike pictures of the device lists' row headings: an indoor
// bike seen from the side, model A with a blue frame, model B with an
// orange one and its console screen. White, the top-left pixel, is the
// background the lists turn into the button face.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

// Bitmaps 7075 (model A) and 7284 (model B), 26 x 18.
std::vector<NamedImage> DevicePictures();

}  // namespace icongen

#pragma once
// Bitmaps 7332 to 7339, 20 x 20, of the session video player's buttons:
// play, pause, stop, frame step, normal rate, faster, slower and mute,
// dark on the button face.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

std::vector<NamedImage> VideoPlayerPictures();

}  // namespace icongen

#pragma once
// The pictures of the animated menu and the animated toolbar: the menu's
// item icons (bike, device, exit, folder, settings, change mode) in the
// looks plain, hover, selected and pressed with its mask, and the
// toolbar's background and command icons. Drawn without blending; the key
// colour is transparent.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

inline constexpr Rgb kAnimPictureKey{255, 0, 255};

// PNG resources 2211 to 2234 (six icons in four looks, 16 x 16) and the
// mask 2235.
std::vector<NamedImage> AnimMenuPictures();
// PNG resources 2236 (the background, 392 x 40) and 2237 to 2253 (the
// icons, 32 x 32).
std::vector<NamedImage> AnimToolbarPictures();

}  // namespace icongen

#pragma once
// The menu's two pictures: the check mark of its check and radio items (a
// bold tick) and the arrow of its submenu items (a small triangle pointing
// right). Drawn without blending; the key colour is transparent.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

inline constexpr Rgb kMenuPictureKey{255, 0, 255};

// PNG resources 2377 (check mark) and 2378 (submenu arrow), 16 x 16 pixels.
std::vector<NamedImage> MenuPictures();

}  // namespace icongen

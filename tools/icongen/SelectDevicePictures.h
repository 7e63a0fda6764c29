#pragma once
// The bikes on the device selection's two buttons: model A with its
// flywheel in front, model B with the disc at the crank, in the colours of
// the device tiles' pictures. The key colour around them is the one the
// dialog replaces by the button face, so the shapes are stamped without
// blending.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

inline constexpr Rgb kSelectDeviceKey{255, 0, 255};

// Bitmaps 770 (model A) and 771 (model B), 96 x 72, and the import
// sources beside them: 769 (a USB stick) and 772 (model B).
std::vector<NamedImage> SelectDevicePictures();

}  // namespace icongen

#pragma once
// The design-preview picture of the push button: a black push-pin, seen
// from the side and leaning right, on the key colour (transparent).

#include "tools/icongen/XYplotTypePictures.h"

namespace icongen {

inline constexpr Rgb kPushPinKey{255, 0, 255};

// PNG resource 2387, 24 x 24 pixels.
NamedImage PushPinPicture();

}  // namespace icongen

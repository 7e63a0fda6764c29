#pragma once
// The push-pin pictures of the design previews: a black pin seen from the
// side, pinned (leaning right, needle down) and unpinned (lying, needle to
// the left), on the key colour (transparent).

#include "tools/icongen/XYplotTypePictures.h"

namespace icongen {

inline constexpr Rgb kPushPinKey{255, 0, 255};

// PNG resource 2387, 24 x 24 pixels.
NamedImage PushPinPicture();
// PNG resource 2437, 24 x 24 pixels.
NamedImage UnpinnedPushPinPicture();

}  // namespace icongen

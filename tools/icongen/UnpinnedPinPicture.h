#pragma once
// The unpinned push-pin of the auto-hide bar: the push button's pin lying
// on its side, the needle pointing left, black on the key colour
// (transparent).

#include "tools/icongen/XYplotTypePictures.h"

namespace icongen {

inline constexpr Rgb kUnpinnedPinKey{255, 0, 255};

// PNG resource 2437, 24 x 24 pixels, as the pinned pin (2387).
NamedImage UnpinnedPinPicture();

}  // namespace icongen

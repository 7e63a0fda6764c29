#pragma once
// The first-start wizard's artwork: its picture (a dark band for the step
// buttons on the left, a white card for the step's controls and a grey
// foot for Back and Next), the step, Back and Next buttons in each of
// their looks, and the small pictures of its two choice lists: a flag per
// language and a picture per working mode. Everything is drawn four times
// larger and scaled down, so edges are smooth.

#include "tools/icongen/PictureWords.h"
#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

// Never drawn: the picture has no transparent pixel.
inline constexpr Rgb kInitializationKey{255, 0, 255};

// Bitmaps 7292-7317, the buttons, with the language's words.
std::vector<NamedImage> InitializationWordedBitmaps(const PictureWords& words);
// Bitmaps 7411-7417 (the flags) and 7470-7472 (the working modes).
std::vector<NamedImage> InitializationBitmaps();
// PNG resource 2323, the size of the wizard's client area.
NamedImage InitializationPicture(const PictureWords& words);

}  // namespace icongen

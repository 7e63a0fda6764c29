#pragma once
// The personal files' start-up intro: its picture (navy, the product's
// name along the top) and, in a standard and a lighter alternate look,
// the six task buttons (a pictogram over the task's name), "Exit" and the
// maker's logo. The buttons are opaque, their corners in the picture's
// navy, so they lie on it without a seam.

#include "tools/icongen/PictureWords.h"
#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

// Never drawn: the pictures have no transparent pixel.
inline constexpr Rgb kIntroKey{255, 0, 255};

// PNG resources 2324 (the picture), 2325/2326 ("Exit"), 2339-2342 and
// 2347-2354 (the tasks), 2343-2346 (the race mode's two tasks), with the
// language's words; the tasks' names are wrapped to their buttons
// (std::runtime_error for a word wider than one).
std::vector<NamedImage> IntroPictures(const PictureWords& words);
// PNG resources 2355/2356, the logo.
std::vector<NamedImage> IntroLogoPictures();

}  // namespace icongen

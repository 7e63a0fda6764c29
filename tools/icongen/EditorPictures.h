#pragma once
// The add, delete and delete-all pictures of the person-file editors'
// buttons, shown left of the button's text: a green plus, a red cross over
// one table row and over a stack of rows. Flat colours without gradients
// on the dialog face, so they read the same at 16-bit colour.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

// The dialog face they lie on (the buttons copy them as they are).
inline constexpr Rgb kEditorButtonFace{212, 208, 200};

// Bitmaps 7451 (add), 7452 (delete) and 7453 (delete all), 16 x 16, and
// the setup tree's strip 7283 (six 16 x 16 pictures).
std::vector<NamedImage> EditorPictures();

}  // namespace icongen

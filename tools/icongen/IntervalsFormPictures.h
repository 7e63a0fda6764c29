#pragma once
// The form toggle of the intervals editor: 7322 is shown in the full form
// (a window with the intervals table and the edits below it), 7324 in the
// compact form (a window of one row: the list and the two times). Their
// background is the button face, so they sit on the button unframed.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

std::vector<NamedImage> IntervalsFormPictures();

}  // namespace icongen

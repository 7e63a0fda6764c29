#pragma once
// The pictures of the XY-plot layout types in the plot editor's type list:
// the grid of 2-D plots each layout shows, and a 3-D surface. White is
// their transparent colour.

#include "tools/icongen/IconImage.h"

#include <string>
#include <vector>

namespace icongen {

struct NamedImage {
    unsigned id = 0;
    std::string name;
    Image image;
};

// Bitmaps 7124 to 7128: 1x1, 1x2, 2x1, 2x2 and 3D.
std::vector<NamedImage> XYplotTypePictures();

}  // namespace icongen

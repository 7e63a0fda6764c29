#include "tools/icongen/GridPictures.h"

#include "tools/icongen/PixelShapes.h"

namespace icongen {

namespace {

constexpr int kSize = 16;
constexpr Rgb kTick{0x1F, 0x29, 0x33};   // the grid's cell text

// Bolder than the menu's: it is drawn shrunk into a 13-pixel box.
Image CheckMark()
{
    Image image(kSize, kSize, kGridPictureKey);
    Stroke(image, {3.0, 8.5}, {6.5, 12.0}, 2.8, kTick);
    Stroke(image, {6.5, 12.0}, {13.0, 4.0}, 2.8, kTick);
    return image;
}

}  // namespace

std::vector<NamedImage> GridPictures()
{
    std::vector<NamedImage> pictures;
    pictures.push_back({2271, "grid_check", CheckMark()});
    return pictures;
}

}  // namespace icongen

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

// The drag picture: a table with a plus, what a dragged column adds.
Image DragPicture()
{
    constexpr int kBig = 24;
    constexpr Rgb kFrame{0x2F, 0x6F, 0xB2};
    constexpr Rgb kPlus{0x2E, 0x8B, 0x57};
    Image image(kBig, kBig, kGridPictureKey);
    for (double y : {3.5, 8.5, 13.5, 18.5})
        Stroke(image, {3.5, y}, {16.5, y}, 1.0, kFrame);
    for (double x : {3.5, 10.0, 16.5})
        Stroke(image, {x, 3.5}, {x, 18.5}, 1.0, kFrame);
    Stroke(image, {13.0, 18.0}, {23.0, 18.0}, 3.0, kPlus);
    Stroke(image, {18.0, 13.0}, {18.0, 23.0}, 3.0, kPlus);
    return image;
}

// The stroke table's detail title: a list of numbered rows.
Image DetailTitlePicture()
{
    constexpr Rgb kNumber{0x2F, 0x6F, 0xB2};
    Image image(kSize, kSize, kGridPictureKey);
    for (double y : {3.5, 8.0, 12.5}) {
        Stroke(image, {2.0, y}, {4.0, y}, 2.0, kNumber);
        Stroke(image, {6.5, y}, {14.0, y}, 1.6, kTick);
    }
    return image;
}

}  // namespace

std::vector<NamedImage> GridPictures()
{
    std::vector<NamedImage> pictures;
    pictures.push_back({2271, "grid_check", CheckMark()});
    pictures.push_back({2313, "grid_drag", DragPicture()});
    pictures.push_back({2458, "grid_detail", DetailTitlePicture()});
    return pictures;
}

}  // namespace icongen

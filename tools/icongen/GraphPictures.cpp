/*
 * Draws a little line chart on a ground of the key colour and returns it as a list of one, the
 * form the catalogue loops over.
 */
#include "tools/icongen/GraphPictures.h"

#include "tools/icongen/PixelShapes.h"

namespace icongen {

namespace {

constexpr int kSize = 16;
constexpr Rgb kAxis{0x5B, 0x67, 0x75};   // the scheme's secondary text
constexpr Rgb kLine{0x2F, 0x6F, 0xB2};   // the scheme's accent

Image DragPicture()
{
    Image image(kSize, kSize, kGraphPictureKey);
    Stroke(image, {2.5, 1.5}, {2.5, 13.5}, 1.4, kAxis);
    Stroke(image, {2.5, 13.5}, {14.5, 13.5}, 1.4, kAxis);
    // Each stroke starts where the last one ended, so the line has no gaps.
    Stroke(image, {4.5, 10.5}, {8.0, 5.5}, 2.0, kLine);
    Stroke(image, {8.0, 5.5}, {10.5, 8.5}, 2.0, kLine);
    Stroke(image, {10.5, 8.5}, {13.5, 3.5}, 2.0, kLine);
    return image;
}

}  // namespace

std::vector<NamedImage> GraphPictures()
{
    return {{2312, "graph_drag", DragPicture()}};
}

}  // namespace icongen

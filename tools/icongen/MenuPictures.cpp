#include "tools/icongen/MenuPictures.h"

#include "tools/icongen/PixelShapes.h"

namespace icongen {

namespace {

constexpr int kSize = 16;
constexpr Rgb kTick{0x2F, 0x6F, 0xB2};    // the scheme's accent
constexpr Rgb kArrow{0x5B, 0x67, 0x75};   // the scheme's secondary text

Image CheckMark()
{
    Image image(kSize, kSize, kMenuPictureKey);
    Stroke(image, {3.5, 8.5}, {6.5, 11.5}, 2.4, kTick);
    Stroke(image, {6.5, 11.5}, {12.5, 4.5}, 2.4, kTick);
    return image;
}

Image SubmenuArrow()
{
    Image image(kSize, kSize, kMenuPictureKey);
    // Columns 6 to 10, each one pixel shorter at both ends than the last.
    for (int x = 6; x <= 10; ++x) {
        const int half = 10 - x;
        for (int y = 8 - half - 1; y <= 8 + half; ++y)
            image.Set(x, y, kArrow);
    }
    return image;
}

}  // namespace

std::vector<NamedImage> MenuPictures()
{
    std::vector<NamedImage> pictures;
    pictures.push_back({2377, "menu_check", CheckMark()});
    pictures.push_back({2378, "menu_arrow", SubmenuArrow()});
    return pictures;
}

}  // namespace icongen

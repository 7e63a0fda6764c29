#include "tools/icongen/CheckBoxPictures.h"

#include <cstdlib>

namespace icongen {

namespace {

constexpr int kSize = 16;
// The box leaves one transparent pixel all round.
constexpr int kBoxFirst = 1;
constexpr int kBoxLast = kSize - 2;
// The cross keeps a white pixel inside the border on every side.
constexpr int kCrossFirst = 4;
constexpr int kCrossLast = kSize - 5;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBorder{0x5B, 0x67, 0x75};   // the scheme's secondary text
constexpr Rgb kCross{0x1F, 0x29, 0x33};    // the scheme's text

Image Box()
{
    Image image(kSize, kSize, kCheckBoxKey);
    for (int y = kBoxFirst; y <= kBoxLast; ++y) {
        for (int x = kBoxFirst; x <= kBoxLast; ++x) {
            const bool edge = x == kBoxFirst || x == kBoxLast || y == kBoxFirst || y == kBoxLast;
            image.Set(x, y, edge ? kBorder : kWhite);
        }
    }
    return image;
}

Image CrossedBox()
{
    Image image = Box();
    // Both diagonals three pixels across, so the cross reads as bold.
    for (int y = kCrossFirst; y <= kCrossLast; ++y) {
        for (int x = kCrossFirst; x <= kCrossLast; ++x) {
            const int fromMain = std::abs(x - y);
            const int fromOther = std::abs(x + y - (kCrossFirst + kCrossLast));
            if (fromMain <= 1 || fromOther <= 1)
                image.Set(x, y, kCross);
        }
    }
    return image;
}

}  // namespace

std::vector<NamedImage> CheckBoxPictures()
{
    std::vector<NamedImage> pictures;
    pictures.push_back({2266, "checkbox_unchecked", Box()});
    pictures.push_back({2265, "checkbox_checked", CrossedBox()});
    return pictures;
}

}  // namespace icongen

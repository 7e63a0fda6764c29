#include "tools/icongen/ChevronPictures.h"

namespace icongen {

namespace {

constexpr int kSize = 24;
constexpr Rgb kFace{212, 208, 200};
constexpr Rgb kInk{0, 0, 0};

// One chevron, 3 pixels thick, 13 wide, its point at row `tip`; it opens
// downwards when pointing up and upwards when pointing down.
void Chevron(Image& image, int tip, bool bUp)
{
    constexpr int kCentre = kSize / 2;
    for (int step = 0; step <= 6; ++step) {
        for (int thick = 0; thick < 3; ++thick) {
            const int y = bUp ? tip + step + thick : tip - step - thick;
            image.Set(kCentre - step, y, kInk);
            image.Set(kCentre + step - 1, y, kInk);
        }
    }
}

// Centred in the 24 rows: one chevron 9 rows high, two 13 rows high, so
// that a button shorter than the picture cuts only face.
Image Chevrons(int nCount, bool bUp)
{
    Image image(kSize, kSize, kFace);
    const int nFirstTip = nCount == 1 ? 8 : 6;
    for (int i = 0; i < nCount; ++i) {
        const int nTip = nFirstTip + 4 * i;
        Chevron(image, bUp ? nTip : kSize - 1 - nTip, bUp);
    }
    return image;
}

}  // namespace

std::vector<NamedImage> ChevronPictures()
{
    return {{7321, "chevron_up", Chevrons(1, true)},
            {7322, "double_chevron_up", Chevrons(2, true)},
            {7323, "chevron_down", Chevrons(1, false)},
            {7324, "double_chevron_down", Chevrons(2, false)}};
}

}  // namespace icongen

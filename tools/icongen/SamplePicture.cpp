#include "tools/icongen/SamplePicture.h"

namespace icongen {

NamedImage SamplePicture()
{
    constexpr int kSize = 16;
    constexpr Rgb kBar{0x2F, 0x6F, 0xB2};    // the scheme's accent
    constexpr Rgb kBase{0x5B, 0x67, 0x75};   // the scheme's secondary text
    Image image(kSize, kSize, kSampleKey);
    // Bars of 3 pixels with 1-pixel gaps on a base line.
    const int heights[] = {5, 8, 11};
    for (int bar = 0; bar < 3; ++bar) {
        const int left = 2 + bar * 4;
        for (int x = left; x < left + 3; ++x)
            for (int y = 13 - heights[bar]; y < 13; ++y)
                image.Set(x, y, kBar);
    }
    for (int x = 1; x < 15; ++x)
        image.Set(x, 13, kBase);
    return NamedImage{2437, "sample", image};
}

}  // namespace icongen

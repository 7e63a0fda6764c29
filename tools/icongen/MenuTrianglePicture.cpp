#include "tools/icongen/MenuTrianglePicture.h"

namespace icongen {

NamedImage MenuTrianglePicture()
{
    constexpr Rgb kInk{0x5B, 0x67, 0x75};
    Image image(16, 16, kMenuTriangleKey);
    // Rows 6 to 10 about column 7, each one pixel shorter at both ends.
    for (int y = 6; y <= 10; ++y) {
        const int half = 10 - y;
        for (int x = 7 - half; x <= 7 + half; ++x)
            image.Set(x, y, kInk);
    }
    return {2429, "triangle_down", image};
}

}  // namespace icongen

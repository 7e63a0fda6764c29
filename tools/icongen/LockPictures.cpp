#include "tools/icongen/LockPictures.h"

namespace icongen {

namespace {

constexpr int kSize = 24;
constexpr Rgb kFace{212, 208, 200};
constexpr Rgb kInk{0, 0, 0};
constexpr Rgb kBody{160, 120, 30};

void Fill(Image& image, int left, int top, int width, int height, Rgb colour)
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            image.Set(x, y, colour);
}

// The body 14 x 10 at the bottom, a keyhole in it, and the shackle, 2
// pixels thick, over it: both legs in the body when shut, the right one
// lifted out of it when open.
Image Padlock(bool bShut)
{
    Image image(kSize, kSize, kFace);
    const int top = bShut ? 3 : 0;
    Fill(image, 8, top, 8, 2, kInk);
    Fill(image, 7, top + 1, 2, 11 - top - 1, kInk);
    Fill(image, 15, top + 1, 2, (bShut ? 11 : 7) - top - 1, kInk);
    Fill(image, 5, 11, 14, 10, kInk);
    Fill(image, 6, 12, 12, 8, kBody);
    Fill(image, 11, 14, 2, 4, kInk);
    return image;
}

}  // namespace

std::vector<NamedImage> LockPictures()
{
    return {{7325, "order_locked", Padlock(true)}, {7326, "order_unlocked", Padlock(false)}};
}

}  // namespace icongen

#include "tools/icongen/IntervalsFormPictures.h"

namespace icongen {

namespace {

constexpr int kSize = 16;
constexpr Rgb kFace{212, 208, 200};
constexpr Rgb kFrame{64, 64, 64};
constexpr Rgb kCaption{10, 36, 106};
constexpr Rgb kWindow{255, 255, 255};
constexpr Rgb kLine{160, 160, 160};
constexpr Rgb kField{0, 96, 192};

void Fill(Image& image, int left, int top, int right, int bottom, Rgb colour)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            image.Set(x, y, colour);
}

void Frame(Image& image, int left, int top, int right, int bottom, Rgb colour)
{
    for (int x = left; x <= right; ++x) {
        image.Set(x, top, colour);
        image.Set(x, bottom, colour);
    }
    for (int y = top; y <= bottom; ++y) {
        image.Set(left, y, colour);
        image.Set(right, y, colour);
    }
}

// A small window: frame, blue caption, white inside from `top` to `bottom`.
void Window(Image& image, int top, int bottom)
{
    Fill(image, 1, top, kSize - 2, bottom, kWindow);
    Fill(image, 1, top, kSize - 2, top + 2, kCaption);
    Frame(image, 1, top, kSize - 2, bottom, kFrame);
}

Image FullForm()
{
    Image image(kSize, kSize, kFace);
    Window(image, 1, 14);
    // The table: rows of grey lines with a heading column.
    for (int y = 5; y <= 9; y += 2)
        for (int x = 3; x <= 12; ++x)
            image.Set(x, y, kLine);
    for (int y = 5; y <= 9; ++y)
        image.Set(5, y, kLine);
    // The edits below it.
    Fill(image, 3, 11, 7, 12, kField);
    Fill(image, 9, 11, 12, 12, kField);
    return image;
}

Image CompactForm()
{
    Image image(kSize, kSize, kFace);
    Window(image, 4, 10);
    // One row: the list, then the two times.
    Fill(image, 3, 8, 6, 8, kField);
    Fill(image, 8, 8, 9, 8, kField);
    Fill(image, 11, 8, 12, 8, kField);
    return image;
}

}  // namespace

std::vector<NamedImage> IntervalsFormPictures()
{
    return {{7322, "intervals_full_form", FullForm()}, {7324, "intervals_compact_form", CompactForm()}};
}

}  // namespace icongen

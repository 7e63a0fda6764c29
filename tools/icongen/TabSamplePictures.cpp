/*
 * Draws the four tab icons, each by its own function on a fresh 32 x 32 image of the key colour.
 * Within a picture later shapes cover earlier ones, so the order of the calls matters.
 */
#include "tools/icongen/TabSamplePictures.h"

#include "tools/icongen/PixelShapes.h"

#include <cmath>

namespace icongen {

namespace {

constexpr int kSize = 32;
constexpr Rgb kInk{0x2B, 0x33, 0x3D};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
constexpr Rgb kRed{0xC8, 0x2A, 0x2A};
constexpr Rgb kAccent{0x2F, 0x6F, 0xB2};

Image Flag()
{
    Image image(kSize, kSize, kTabSampleKey);
    Stroke(image, {6.0, 4.0}, {6.0, 29.0}, 2.4, kInk);
    // A 4 x 3 chequer of 5-pixel squares beside the pole.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // The square at the top beside the pole is dark, since row 0 and column 0 sum to an
            // even number.
            const Rgb colour = (row + col) % 2 == 0 ? kInk : kWhite;
            for (int y = 5 + 5 * row; y < 10 + 5 * row; ++y)
                for (int x = 8 + 5 * col; x < 13 + 5 * col; ++x)
                    image.Set(x, y, colour);
        }
    }
    return image;
}

Image Heart()
{
    Image image(kSize, kSize, kTabSampleKey);
    Disc(image, {10.5, 11.5}, 6.5, kRed);
    Disc(image, {21.5, 11.5}, 6.5, kRed);
    // The point: rows narrowing from the discs' widest span to the tip.
    for (int y = 12; y <= 28; ++y) {
        // Row 12 has half 12 and fills columns 3 to 28, just past the discs; row 20 fills 9 to 22.
        // The extra 0.5 below leaves a tip two pixels wide at row 28.
        const double half = 12.0 * (28 - y) / 16.0;
        for (int x = 0; x < kSize; ++x) {
            if (std::abs(x + 0.5 - 16.0) <= half + 0.5)
                image.Set(x, y, kRed);
        }
    }
    return image;
}

Image Stopwatch()
{
    Image image(kSize, kSize, kTabSampleKey);
    Stroke(image, {13.5, 2.5}, {18.5, 2.5}, 2.0, kInk);
    Stroke(image, {16.0, 3.0}, {16.0, 6.0}, 2.0, kInk);
    Ring(image, {16.0, 18.0}, 12.5, 10.0, kInk);
    // The face fills the ring up to its inner radius and has to come before the hands, which it
    // would otherwise cover.
    Disc(image, {16.0, 18.0}, 10.0, kWhite);
    Stroke(image, {16.0, 18.0}, {16.0, 10.0}, 2.0, kAccent);
    Stroke(image, {16.0, 18.0}, {21.5, 18.0}, 2.0, kAccent);
    return image;
}

Image Wheel()
{
    Image image(kSize, kSize, kTabSampleKey);
    Ring(image, {16.0, 16.0}, 14.5, 11.5, kInk);
    for (int i = 0; i < 6; ++i) {
        // Each stroke is a whole diameter, so six steps of 30 degrees over half a turn give twelve
        // spokes.
        const double angle = i * 3.14159265358979323846 / 6.0;
        const Pt a{16.0 + 11.5 * std::cos(angle), 16.0 + 11.5 * std::sin(angle)};
        const Pt b{16.0 - 11.5 * std::cos(angle), 16.0 - 11.5 * std::sin(angle)};
        Stroke(image, a, b, 1.2, kInk);
    }
    Disc(image, {16.0, 16.0}, 3.0, kAccent);
    return image;
}

}  // namespace

std::vector<NamedImage> TabSamplePictures()
{
    std::vector<NamedImage> pictures;
    pictures.push_back({2380, "tab_flag", Flag()});
    pictures.push_back({2254, "tab_heart", Heart()});
    pictures.push_back({2381, "tab_stopwatch", Stopwatch()});
    pictures.push_back({2382, "tab_wheel", Wheel()});
    return pictures;
}

}  // namespace icongen

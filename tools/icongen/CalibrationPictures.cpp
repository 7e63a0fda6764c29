/*
 * Draws four fixed pictures in code and returns them with their resource numbers and names. The
 * two public functions build fresh images on each call from the private helpers, which share
 * nothing but constants. Within a helper later shapes paint over earlier ones, so the order of the
 * drawing calls is part of the picture.
 */
#include "tools/icongen/CalibrationPictures.h"

#include "tools/icongen/PixelShapes.h"

#include <cmath>

namespace icongen {

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{220, 0, 0};
constexpr Rgb kGreen{0, 160, 0};
constexpr Rgb kNavy{0, 0, 128};
constexpr Rgb kGrey{128, 128, 128};
constexpr double kPi = 3.14159265358979323846;

Image ZeroIcon(bool bSet)
{
    Image image(32, 32, kCalibrationKey);
    // This disc's radius is 1.5 pixels larger than that of the coloured one drawn over it, and the
    // difference is the black rim.
    Disc(image, {15.5, 15.5}, 14.5, kBlack);
    Disc(image, {15.5, 15.5}, 13.0, bSet ? kGreen : kRed);
    if (bSet) {
        Stroke(image, {8.5, 16.5}, {13.5, 21.5}, 3.5, kWhite);
        Stroke(image, {13.5, 21.5}, {23.5, 10.5}, 3.5, kWhite);
    } else {
        Stroke(image, {8.5, 15.5}, {22.5, 15.5}, 4.0, kWhite);
    }
    return image;
}

// A half circle over its pivot with a tick every 15 degrees, longer at
// every 45, and the zero mark upright.
Image Protractor()
{
    constexpr int kWidth = 196;
    constexpr int kHeight = 130;
    Image image(kWidth, kHeight, kWhite);
    const Pt pivot{kWidth / 2.0, kHeight - 12.0};
    const double radius = 88.0;
    for (int step = 0; step <= 180; ++step) {
        const double a = kPi * step / 180.0;
        const double b = kPi * (step + 1) / 180.0;
        Stroke(image, {pivot.x + radius * std::cos(a), pivot.y - radius * std::sin(a)},
               {pivot.x + radius * std::cos(b), pivot.y - radius * std::sin(b)}, 1.5, kBlack);
    }
    for (int angle = -90; angle <= 90; angle += 15) {
        // Turns the scale's angle into one counter-clockwise from the right: -90 gives pi (the
        // left end), 0 gives pi/2, 90 gives 0.
        const double theta = (90.0 - angle) / 180.0 * kPi;
        // The remainder is zero for negative multiples too, so -45 gets the 12-pixel tick, while
        // -30 gets the 6-pixel one.
        const double inner = angle % 45 == 0 ? radius - 12.0 : radius - 6.0;
        Stroke(image, {pivot.x + inner * std::cos(theta), pivot.y - inner * std::sin(theta)},
               {pivot.x + radius * std::cos(theta), pivot.y - radius * std::sin(theta)}, 1.5,
               angle == 0 ? kNavy : kBlack);
    }
    Stroke(image, {pivot.x - radius, pivot.y}, {pivot.x + radius, pivot.y}, 1.5, kGrey);
    Disc(image, pivot, 3.0, kNavy);
    return image;
}

Image MenuButton()
{
    Image image(16, 16, kWhite);
    for (int y : {3, 6, 9})
        Stroke(image, {2.5, y + 0.5}, {13.5, y + 0.5}, 1.2, kBlack);
    // Each row loses a pixel at both ends: x runs 5 to 10, then 6 to 9, then 7 to 8.
    for (int row = 0; row < 3; ++row)
        for (int x = 5 + row; x <= 10 - row; ++x)
            image.Set(x, 11 + row, kBlack);
    return image;
}

} // namespace

std::vector<NamedImage> CalibrationIcons()
{
    return {{3808, "calib_zero_not_set", ZeroIcon(false)}, {3809, "calib_zero_set", ZeroIcon(true)}};
}

std::vector<NamedImage> CalibrationBitmaps()
{
    return {{7080, "calib_angle", Protractor()}, {7327, "calib_menu", MenuButton()}};
}

}  // namespace icongen

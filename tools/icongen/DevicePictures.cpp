#include "tools/icongen/DevicePictures.h"

#include "tools/icongen/PixelShapes.h"

namespace icongen {

namespace {

constexpr int kWidth = 26;
constexpr int kHeight = 18;
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kInk{31, 41, 51};
constexpr Rgb kSteel{135, 148, 163};
constexpr Rgb kAccentA{47, 111, 178};
constexpr Rgb kAccentB{217, 130, 43};
constexpr Rgb kScreen{58, 154, 91};

// Feet, the flywheel at the front, the frame from the saddle down to the
// crank and up to the handlebar; model B adds a console with a lit screen.
Image Bike(Rgb accent, bool bConsole)
{
    Image image(kWidth, kHeight, kWhite);
    // The stand: a bar on two feet.
    Stroke(image, {3, 16.5}, {22, 16.5}, 1.5, kInk);
    // The flywheel and its hub.
    Ring(image, {18.5, 11.5}, 4.6, 3.2, kSteel);
    Disc(image, {18.5, 11.5}, 1.0, kInk);
    // The frame: seat tube, down tube to the flywheel, the stem.
    Stroke(image, {8, 5}, {11, 12}, 1.8, accent);
    Stroke(image, {11, 12}, {18.5, 11.5}, 1.8, accent);
    Stroke(image, {11, 12}, {5, 16}, 1.6, accent);
    Stroke(image, {11, 12}, {15, 4}, 1.8, accent);
    // The saddle and the handlebar.
    Stroke(image, {5.5, 4}, {10, 4}, 1.6, kInk);
    Stroke(image, {15, 4}, {19, 2.5}, 1.6, kInk);
    // The crank with its pedal.
    Stroke(image, {11, 12}, {13, 14.5}, 1.2, kInk);
    if (bConsole) {
        image.Tile(17, 0, 6, 4, 1, kInk);
        image.Tile(18, 1, 4, 2, 0, kScreen);
    }
    return image;
}

}  // namespace

std::vector<NamedImage> DevicePictures()
{
    std::vector<NamedImage> pictures;
    pictures.push_back({7075, "device_model_a", Bike(kAccentA, false)});
    pictures.push_back({7284, "device_model_b", Bike(kAccentB, true)});
    return pictures;
}

}  // namespace icongen

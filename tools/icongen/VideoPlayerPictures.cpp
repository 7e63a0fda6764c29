/*
 * Draws the eight player button pictures in black on an opaque face colour, using whole pixels
 * only. VideoPlayerPictures counts through the kinds, and Picture turns each into boxes and
 * triangles.
 */
#include "tools/icongen/VideoPlayerPictures.h"

#include <cstdlib>

namespace icongen {

namespace {

constexpr int kSize = 20;
constexpr Rgb kFace{212, 208, 200};
constexpr Rgb kInk{0, 0, 0};

// Both corners are included, so 5 to 8 is 4 pixels wide.
void Box(Image& image, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            image.Set(x, y, kInk);
}

// A filled triangle pointing right (or left), its base `height` rows high.
void Triangle(Image& image, int xBase, int yTop, int height, bool bRight)
{
    const int half = height / 2;
    for (int row = 0; row < height; ++row) {
        // The longest row is number half, so an even height is one row short below it: with height
        // 14, row 0 has 1 pixel, row 7 has 8 and row 13 has 2.
        const int length = half - std::abs(row - half);
        for (int i = 0; i <= length; ++i)
            image.Set(bRight ? xBase + i : xBase - i, yTop + row, kInk);
    }
}

Image Picture(int nKind)
{
    Image image(kSize, kSize, kFace);
    switch (nKind) {
    case 0:  // play
        Triangle(image, 6, 3, 14, true);
        break;
    case 1:  // pause
        Box(image, 5, 4, 8, 15);
        Box(image, 11, 4, 14, 15);
        break;
    case 2:  // stop
        Box(image, 5, 5, 14, 14);
        break;
    case 3:  // one frame on: a bar, then a triangle
        Box(image, 4, 4, 6, 15);
        Triangle(image, 9, 3, 14, true);
        break;
    case 4:  // normal rate: one small triangle over a line
        Triangle(image, 7, 4, 10, true);
        Box(image, 4, 15, 15, 16);
        break;
    case 5:  // faster
        // A height of 12 spans 7 columns, 3 to 9, so the second triangle starts right beside the
        // first at 10.
        Triangle(image, 3, 4, 12, true);
        Triangle(image, 10, 4, 12, true);
        break;
    case 6:  // slower
        Triangle(image, 9, 4, 12, false);
        Triangle(image, 16, 4, 12, false);
        break;
    default:  // mute: a loudspeaker, struck through
        Box(image, 3, 7, 6, 12);
        // The cone widens by one row at both ends per column, from rows 7 to 12 at x 7 to rows 2
        // to 17 at x 12.
        for (int i = 0; i < 6; ++i)
            for (int y = 7 - i; y <= 12 + i; ++y)
                image.Set(7 + i, y, kInk);
        for (int i = 0; i < 14; ++i) {
            image.Set(3 + i, 3 + i, kInk);
            image.Set(4 + i, 3 + i, kInk);
        }
        break;
    }
    return image;
}

}  // namespace

std::vector<NamedImage> VideoPlayerPictures()
{
    static const char* const kNames[] = {"video_play",   "video_pause",  "video_stop",   "video_step",
                                         "video_normal", "video_faster", "video_slower", "video_mute"};
    std::vector<NamedImage> pictures;
    // The index picks the number, the name and the drawing together, so kNames has to keep the
    // order of the cases in Picture; 7 reaches the default and becomes 7339.
    for (int i = 0; i < 8; ++i)
        pictures.push_back({static_cast<unsigned>(7332 + i), kNames[i], Picture(i)});
    return pictures;
}

}  // namespace icongen

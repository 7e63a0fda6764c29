/*
 * Builds the eleven row-state bitmaps and returns them as one list of number, name and image. A
 * builder starts from Blank, a tile of the key white, or from Framed, a filled tile with a dark
 * border, then stamps its mark at fixed coordinates. Tick and Cross serve both the plain and the
 * framed marks, so moving their points changes both kinds.
 */
#include "tools/icongen/RowStatePictures.h"

#include "tools/icongen/PixelShapes.h"

namespace icongen {

namespace {

// The tile and its frame follow this size, but the marks' coordinates are written for 16 pixels
// and do not scale with it.
constexpr int kSize = 16;
// The selection-bar colours of the grids' row states.
constexpr Rgb kDarkGreen{0, 128, 0};
constexpr Rgb kGreen{0, 200, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};
// The same white as kRowStateKey, so it suits only tiles whose corner pixel has another colour.
constexpr Rgb kInk{255, 255, 255};   // marks on a framed tile
constexpr Rgb kFrame{0x40, 0x40, 0x40};

Image Blank()
{
    return Image(kSize, kSize, kRowStateKey);
}

// The two strokes meet at (6.5, 11.5); that point has to move in both calls or the tick comes
// apart.
void Tick(Image& image, double width, Rgb colour)
{
    Stroke(image, {3.5, 8.5}, {6.5, 11.5}, width, colour);
    Stroke(image, {6.5, 11.5}, {12.5, 4.5}, width, colour);
}

void Cross(Image& image, double width, Rgb colour)
{
    Stroke(image, {4.5, 4.5}, {11.5, 11.5}, width, colour);
    Stroke(image, {4.5, 11.5}, {11.5, 4.5}, width, colour);
}

// A tile over the whole picture with a dark frame: its corner pixel is
// the frame, so nothing of it turns into the button face.
Image Framed(Rgb fill)
{
    Image image(kSize, kSize, fill);
    for (int i = 0; i < kSize; ++i) {
        image.Set(i, 0, kFrame);
        image.Set(i, kSize - 1, kFrame);
        image.Set(0, i, kFrame);
        image.Set(kSize - 1, i, kFrame);
    }
    return image;
}

Image ThinTick(Rgb colour)
{
    Image image = Blank();
    Tick(image, 1.4, colour);
    return image;
}

Image BoldTick(Rgb colour)
{
    Image image = Blank();
    Tick(image, 2.6, colour);
    return image;
}

// The second tick is the first one moved 5 pixels to the right, its tip at x 14.5 still inside the
// tile.
Image DoubleTick(Rgb colour)
{
    Image image = Blank();
    Stroke(image, {1.5, 8.5}, {4.5, 11.5}, 1.8, colour);
    Stroke(image, {4.5, 11.5}, {9.5, 4.5}, 1.8, colour);
    Stroke(image, {6.5, 8.5}, {9.5, 11.5}, 1.8, colour);
    Stroke(image, {9.5, 11.5}, {14.5, 4.5}, 1.8, colour);
    return image;
}

Image Dot(Rgb colour)
{
    Image image = Blank();
    Disc(image, {7.5, 7.5}, 4.2, colour);
    return image;
}

Image RingMark(Rgb colour)
{
    Image image = Blank();
    Ring(image, {7.5, 7.5}, 5.6, 3.4, colour);
    return image;
}

Image ArrowRight(Rgb colour)
{
    Image image = Blank();
    for (int x = 4; x <= 11; ++x) {
        // The integer halving makes columns shrink in pairs: x 4 and 5 cover rows 3 to 11, x 10
        // and 11 only rows 6 to 8, all centred on row 7.
        const int half = 11 - x;
        for (int y = 7 - half / 2 - 1; y <= 8 + half / 2; ++y)
            image.Set(x, y, colour);
    }
    return image;
}

Image Diamond(Rgb colour)
{
    Image image = Blank();
    for (int y = 2; y <= 13; ++y) {
        // Rows 7 and 8 both reach 5, giving columns 2 to 13; rows 2 and 13 reach 0, giving columns
        // 7 and 8.
        const int reach = y <= 7 ? y - 2 : 13 - y;
        for (int x = 7 - reach; x <= 8 + reach; ++x)
            image.Set(x, y, colour);
    }
    return image;
}

Image Exclamation(Rgb colour)
{
    Image image = Blank();
    Stroke(image, {7.5, 2.5}, {7.5, 9.0}, 2.6, colour);
    Disc(image, {7.5, 12.5}, 1.5, colour);
    return image;
}

Image BoldCross(Rgb colour)
{
    Image image = Blank();
    Cross(image, 2.6, colour);
    return image;
}

Image FramedTick()
{
    Image image = Framed(kDarkGreen);
    Tick(image, 2.2, kInk);
    return image;
}

Image FramedCross()
{
    Image image = Framed(kRed);
    Cross(image, 2.2, kInk);
    return image;
}

}  // namespace

// The list runs in row-state order but the numbers do not, so an entry's number cannot be worked
// out from its state.
std::vector<NamedImage> RowStatePictures()
{
    // By row state: 0 7257, 1 7258, 2 7259, 3 7261, 4 7260, 5 7252,
    // 6 7251, 7 7250, 8 7253, 9 7255, 10 7256.
    std::vector<NamedImage> pictures;
    pictures.push_back({7257, "rowstate_0", ThinTick(kDarkGreen)});
    pictures.push_back({7258, "rowstate_1", BoldTick(kGreen)});
    pictures.push_back({7259, "rowstate_2", FramedTick()});
    pictures.push_back({7261, "rowstate_3", DoubleTick(kGreen)});
    pictures.push_back({7260, "rowstate_4", Dot(kBlue)});
    pictures.push_back({7252, "rowstate_5", BoldCross(kRed)});
    pictures.push_back({7251, "rowstate_6", FramedCross()});
    pictures.push_back({7250, "rowstate_7", ArrowRight(kBlue)});
    pictures.push_back({7253, "rowstate_8", Exclamation(kRed)});
    pictures.push_back({7255, "rowstate_9", Diamond(kBlue)});
    pictures.push_back({7256, "rowstate_10", RingMark(kRed)});
    return pictures;
}

}  // namespace icongen

/*
 * Paints four small pictures pixel by pixel and returns them with their resource ids and names.
 * Each starts as a canvas filled with the key colour, so whatever no shape covers stays
 * transparent when the catalogue writes the PNG. Shapes are laid from back to front, and a later
 * one overwrites what lies under it.
 */
#include "tools/icongen/FileTypePictures.h"

#include "tools/icongen/PixelShapes.h"

namespace icongen {

namespace {

// The file types' own colours (model/FileTypes.cpp).
constexpr Rgb kPersonal{0x2E, 0x31, 0x92};
constexpr Rgb kRace{0x00, 0xA6, 0x51};
constexpr Rgb kInk{0x1F, 0x29, 0x33};
constexpr Rgb kPaper{0xFF, 0xFF, 0xFF};
constexpr Rgb kActivity{0xE0, 0x7B, 0x00};
constexpr Rgb kFold{0xB8, 0xBC, 0xE6};

// The right and bottom bounds are exclusive: 6, 0, 10, 2 paints 4 x 2 pixels. Equal or reversed
// bounds paint nothing.
void Fill(Image& image, int x0, int y0, int x1, int y1, Rgb colour)
{
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            image.Set(x, y, colour);
    }
}

}  // namespace

std::vector<NamedImage> FileTypePictures()
{
    std::vector<NamedImage> pictures;

    Image activity(16, 16, kFileTypeKey);
    Fill(activity, 6, 0, 10, 2, kInk);   // the crown
    Disc(activity, {8, 9}, 7.0, kInk);
    // Leaves a rim 1.5 pixels wide of the larger disc.
    Disc(activity, {8, 9}, 5.5, kPaper);
    Stroke(activity, {8, 9}, {8, 5}, 1.5, kActivity);
    Stroke(activity, {8, 9}, {11, 9}, 1.5, kActivity);
    pictures.push_back({2421, "cal_filetype_afl", activity});

    Image race(16, 16, kFileTypeKey);
    Fill(race, 2, 1, 4, 16, kInk);   // the pole
    Fill(race, 4, 2, 14, 10, kRace);
    // Even rows start at x = 10 and odd ones at 11, which staggers the squares.
    for (int y = 2; y < 10; ++y) {   // a chequered end
        for (int x = 10 + y % 2; x < 14; x += 2)
            race.Set(x, y, kPaper);
    }
    pictures.push_back({2422, "cal_filetype_rfl", race});

    Image personal(16, 16, kFileTypeKey);
    Fill(personal, 2, 0, 14, 16, kPersonal);
    // Row 0 clears x = 11 to 13, row 3 nothing; only pixel (11, 2) gets the fold colour.
    for (int y = 0; y < 4; ++y) {   // the folded corner
        for (int x = 10; x < 14; ++x) {
            if (x - 10 > y)
                personal.Set(x, y, kFileTypeKey);
            else
                personal.Set(x, y, x - 10 == y || x == 10 || y == 3 ? kPaper : kFold);
        }
    }
    // A pulse line across the page.
    const int pulse[][2] = {{4, 10}, {5, 10}, {6, 9},  {6, 8},  {7, 7},  {7, 6},  {8, 7}, {8, 8},
                            {8, 9},  {8, 10}, {9, 11}, {9, 12}, {10, 11}, {10, 10}, {11, 10}, {12, 10}};
    for (const auto& xy : pulse)
        personal.Set(xy[0], xy[1], kPaper);
    pictures.push_back({2423, "cal_filetype_pfl", personal});

    // A day of several files: two pages behind one another.
    Image files(14, 12, kFileTypeKey);
    Fill(files, 5, 0, 14, 9, kInk);
    Fill(files, 6, 1, 13, 8, kFold);
    // Must follow the back page, whose lower left it covers.
    Fill(files, 0, 3, 9, 12, kInk);
    Fill(files, 1, 4, 8, 11, kPaper);
    pictures.push_back({2424, "cal_day_files", files});
    return pictures;
}

}  // namespace icongen

#include "tools/icongen/TimeSliderPictures.h"

#include "tools/icongen/PixelShapes.h"

#include <cmath>

namespace icongen {

namespace {

constexpr Rgb kAccent{0x2F, 0x6F, 0xB2};
constexpr Rgb kText{0x1F, 0x29, 0x33};

// Pixels whose centre lies inside the triangle.
void Triangle(Image& image, Pt a, Pt b, Pt c, Rgb colour)
{
    auto side = [](Pt p, Pt q, Pt r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Pt p{x + 0.5, y + 0.5};
            const double d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
            const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
            const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
            if (!(neg && pos))
                image.Set(x, y, colour);
        }
    }
}

}  // namespace

std::vector<NamedImage> TimeSliderPictures()
{
    std::vector<NamedImage> pictures;
    // The arrows in the accent colour, so that a disabled command's grey
    // picture stands apart from an enabled one.
    Image previous(32, 32, kTimeSliderKey);
    Triangle(previous, {22, 7}, {22, 25}, {8, 16}, kAccent);
    Stroke(previous, {6, 7}, {6, 25}, 3.0, kText);
    pictures.push_back({2430, "tsl_previous", previous});

    Image show(32, 32, kTimeSliderKey);
    Ring(show, {16, 16}, 11.0, 8.0, kText);
    Disc(show, {16, 16}, 4.5, kAccent);
    pictures.push_back({2431, "tsl_showselected", show});

    Image next(32, 32, kTimeSliderKey);
    Triangle(next, {10, 7}, {10, 25}, {24, 16}, kAccent);
    Stroke(next, {26, 7}, {26, 25}, 3.0, kText);
    pictures.push_back({2432, "tsl_next", next});

    // Pointing up at the axis, and left at a vertical one.
    Image horizontal(12, 8, kTimeSliderKey);
    Triangle(horizontal, {6, 0}, {12, 8}, {0, 8}, kAccent);
    pictures.push_back({2433, "tsl_cursor", horizontal});
    Image vertical(8, 12, kTimeSliderKey);
    Triangle(vertical, {0, 6}, {8, 0}, {8, 12}, kAccent);
    pictures.push_back({2434, "tsl_cursor_vertical", vertical});
    return pictures;
}

}  // namespace icongen

/*
 * Colours a pixel when its centre, at x + 0.5 and y + 0.5, falls inside a shape. Stroke is built
 * from Disc, so both share that rule.
 */
#include "tools/icongen/PixelShapes.h"

#include <algorithm>
#include <cmath>

namespace icongen {

// Pixels whose centre lies within r of the point.
void Disc(Image& image, Pt c, double r, Rgb colour)
{
    // The casts cut towards zero; the extra pixel on each side leaves the decision to the distance
    // test alone.
    for (int y = static_cast<int>(c.y - r) - 1; y <= static_cast<int>(c.y + r) + 1; ++y) {
        for (int x = static_cast<int>(c.x - r) - 1; x <= static_cast<int>(c.x + r) + 1; ++x) {
            const double dx = x + 0.5 - c.x;
            const double dy = y + 0.5 - c.y;
            if (dx * dx + dy * dy <= r * r)
                image.Set(x, y, colour);
        }
    }
}

void Ring(Image& image, Pt c, double outer, double inner, Rgb colour)
{
    for (int y = static_cast<int>(c.y - outer) - 1; y <= static_cast<int>(c.y + outer) + 1; ++y) {
        for (int x = static_cast<int>(c.x - outer) - 1; x <= static_cast<int>(c.x + outer) + 1; ++x) {
            const double dx = x + 0.5 - c.x;
            const double dy = y + 0.5 - c.y;
            const double d2 = dx * dx + dy * dy;
            // The inner edge is excluded, so a Disc of radius `inner` fills the hole without
            // overlap.
            if (d2 <= outer * outer && d2 > inner * inner)
                image.Set(x, y, colour);
        }
    }
}

// A round-ended stroke of the width: discs stamped a quarter pixel apart.
void Stroke(Image& image, Pt a, Pt b, double width, Rgb colour)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // At least one step, so `t` never divides by zero when both ends coincide. A length of 5 gives
    // 20 steps.
    const int steps = std::max(1, static_cast<int>(length * 4));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        Disc(image, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, width / 2, colour);
    }
}

}  // namespace icongen

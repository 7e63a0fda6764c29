#include "tools/icongen/PushPinPicture.h"

#include "tools/icongen/PixelShapes.h"

#include <cmath>

namespace icongen {

namespace {

constexpr int kSize = 24;
constexpr Rgb kInk{0, 0, 0};

// The upright pin's points turned by 30 degrees about the picture's centre.
Pt Lean(Pt p)
{
    constexpr double kAngle = 30.0 * 3.14159265358979323846 / 180.0;
    const double dx = p.x - 12.0;
    const double dy = p.y - 12.0;
    return {12.0 + dx * std::cos(kAngle) - dy * std::sin(kAngle), 12.0 + dx * std::sin(kAngle) + dy * std::cos(kAngle)};
}

}  // namespace

NamedImage PushPinPicture()
{
    Image image(kSize, kSize, kPushPinKey);
    // Cap, waist, the wide collar and the needle, top to bottom.
    Stroke(image, Lean({7.5, 3.0}), Lean({16.5, 3.0}), 4.0, kInk);
    Stroke(image, Lean({12.0, 4.0}), Lean({12.0, 11.0}), 3.6, kInk);
    Stroke(image, Lean({5.5, 12.5}), Lean({18.5, 12.5}), 3.2, kInk);
    Stroke(image, Lean({12.0, 13.0}), Lean({12.0, 22.5}), 1.4, kInk);
    return {2387, "pushpin", image};
}

}  // namespace icongen

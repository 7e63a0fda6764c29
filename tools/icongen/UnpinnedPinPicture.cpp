#include "tools/icongen/UnpinnedPinPicture.h"

#include "tools/icongen/PixelShapes.h"

namespace icongen {

namespace {

// The upright pin's points turned a quarter clockwise about the centre.
Pt Lay(Pt p)
{
    return {24.0 - p.y, p.x};
}

}  // namespace

NamedImage UnpinnedPinPicture()
{
    constexpr Rgb kInk{0, 0, 0};
    Image image(24, 24, kUnpinnedPinKey);
    // Cap, waist, the wide collar and the needle, right to left.
    Stroke(image, Lay({7.5, 3.0}), Lay({16.5, 3.0}), 4.0, kInk);
    Stroke(image, Lay({12.0, 4.0}), Lay({12.0, 11.0}), 3.6, kInk);
    Stroke(image, Lay({5.5, 12.5}), Lay({18.5, 12.5}), 3.2, kInk);
    Stroke(image, Lay({12.0, 13.0}), Lay({12.0, 22.5}), 1.4, kInk);
    return {2437, "unpinned", image};
}

}  // namespace icongen

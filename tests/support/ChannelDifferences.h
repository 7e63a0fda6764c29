#pragma once
// How two pictures differ over a rectangle, channel by channel: pictures
// that blend the same layers in another order differ by rounding alone.

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdiplus.h"

#include <algorithm>
#include <cstdlib>

namespace testsupport {

struct ChannelDifferences {
    // The largest difference of a red, green or blue value.
    int nLargest = 0;
    // Pixels in which a channel differs by more than the tolerance.
    int nOverTolerance = 0;
};

inline ChannelDifferences CompareChannels(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b, const RECT& area, int nTolerance)
{
    ChannelDifferences result;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            Gdiplus::Color ca;
            Gdiplus::Color cb;
            a.GetPixel(x, y, &ca);
            b.GetPixel(x, y, &cb);
            const int d = std::max({std::abs(ca.GetR() - cb.GetR()), std::abs(ca.GetG() - cb.GetG()),
                                    std::abs(ca.GetB() - cb.GetB())});
            result.nLargest = std::max(result.nLargest, d);
            result.nOverTolerance += d > nTolerance ? 1 : 0;
        }
    }
    return result;
}

}  // namespace testsupport

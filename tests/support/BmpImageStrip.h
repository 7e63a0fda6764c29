/*
 * Builds the file in memory: the headers first, then the pixel rows from last to first, with
 * multi-byte numbers split low byte first by put16 and put32.
 */
#pragma once
// A 24-bit bottom-up BMP file, as toolbar bitmap resources are: images w
// wide side by side, each a square of its colour (inset by `inset`) on the
// background.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <vector>

namespace testsupport {

inline std::vector<unsigned char> BmpImageStrip(int w, int h, const std::vector<COLORREF>& colours, COLORREF background,
                                                int inset)
{
    std::vector<unsigned char> out = {'B', 'M'};
    const auto put16 = [&out](unsigned v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    const auto put32 = [&put16](unsigned v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    const int width = w * static_cast<int>(colours.size());
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, 15 + 3 is 18, and
    // clearing the low two bits gives 16.
    const int stride = (width * 3 + 3) & ~3;
    put32(static_cast<unsigned>(14 + 40 + stride * h));
    put32(0);
    put32(14 + 40);
    put32(40);
    put32(static_cast<unsigned>(width));
    put32(static_cast<unsigned>(h));
    put16(1);
    put16(24);
    for (int i = 0; i < 6; ++i)
        put32(0);
    for (int row = h - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            const int local = x % w;
            // With w and h 16 and inset 2, columns and rows 2 to 13 of each image get its colour.
            const bool inside = local >= inset && local < w - inset && row >= inset && row < h - inset;
            const COLORREF c = inside ? colours[static_cast<std::size_t>(x / w)] : background;
            // BMP pixels are stored blue first.
            out.push_back(GetBValue(c));
            out.push_back(GetGValue(c));
            out.push_back(GetRValue(c));
        }
        for (int pad = width * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    return out;
}

}  // namespace testsupport

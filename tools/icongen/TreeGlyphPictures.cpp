#include "tools/icongen/TreeGlyphPictures.h"

namespace icongen {

namespace {

constexpr int kSize = 16;
constexpr Rgb kInk{0x5B, 0x67, 0x75};   // the scheme's secondary text
constexpr Rgb kHot{0x2F, 0x6F, 0xB2};   // the scheme's accent

// A triangle of columns 5 to 10 (pointing right), each one pixel shorter
// at both ends than the last; outlined keeps only its edge pixels. The
// expanded glyph is the same triangle turned to point down.
Image Glyph(bool bExpanded, bool bOutlined)
{
    Image image(kSize, kSize, kTreeGlyphKey);
    constexpr int kLeft = 5;
    constexpr int kRight = 10;
    for (int x = kLeft; x <= kRight; ++x) {
        const int half = kRight - x;
        for (int y = 8 - half - 1; y <= 8 + half; ++y) {
            const bool bEdge = x == kLeft || y == 8 - half - 1 || y == 8 + half;
            if (bOutlined && !bEdge)
                continue;
            if (bExpanded)
                image.Set(y, x, bOutlined ? kHot : kInk);
            else
                image.Set(x, y, bOutlined ? kHot : kInk);
        }
    }
    return image;
}

}  // namespace

std::vector<NamedImage> TreeGlyphPictures()
{
    std::vector<NamedImage> pictures;
    pictures.push_back({2425, "tree_collapsed_outlined", Glyph(false, true)});
    pictures.push_back({2426, "tree_collapsed_filled", Glyph(false, false)});
    pictures.push_back({2427, "tree_expanded_outlined", Glyph(true, true)});
    pictures.push_back({2428, "tree_expanded_filled", Glyph(true, false)});
    return pictures;
}

}  // namespace icongen

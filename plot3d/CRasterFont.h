#pragma once
// The plots' raster font: 95 glyphs for the printable characters 32 to
// 126, 8 pixels wide and 13 rows high, one byte a row with the leftmost
// pixel in the high bit, rows bottom first; the glyph origin lies 2 rows
// above the bottom row and the pen advances 10 pixels.

class CRasterFont {
public:
    static constexpr int First = 32;
    static constexpr int Count = 95;
    static constexpr int Width = 8;
    static constexpr int Height = 13;
    static constexpr int OriginY = 2;
    static constexpr int Advance = 10;

    // The 13 rows of a printable character, null for any other.
    static const unsigned char* Glyph(int nChar);
};

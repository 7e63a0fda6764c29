#pragma once
// A 5 x 7 pixel font for the generated images: digits, capitals and a few
// signs. Each glyph is seven rows of five bits, the high bit on the left.

#include <array>
#include <cstdint>

namespace icongen {

using Glyph = std::array<std::uint8_t, 7>;

// The glyph of c (lower case is drawn as upper case); a box for anything else.
const Glyph& GlyphOf(char c);

}  // namespace icongen

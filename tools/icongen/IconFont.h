#pragma once
// A 5 x 7 pixel font for the generated images: digits, capitals with the
// German umlauts and sharp s, and a few signs. Each glyph is seven rows of
// five bits, the high bit on the left. Texts are UTF-8.

#include <array>
#include <cstdint>
#include <string>

namespace icongen {

using Glyph = std::array<std::uint8_t, 7>;

// The glyph of c (lower case is drawn as upper case); a box for anything else.
const Glyph& GlyphOf(char32_t c);
bool HasGlyph(char32_t c);

// The characters of a UTF-8 text.
std::u32string CodePoints(const std::string& utf8);
// The characters of the text the font has no glyph for, each once, as UTF-8.
std::string MissingGlyphs(const std::string& utf8);

}  // namespace icongen

#pragma once
// The glyphs of the toolbar and menu commands: a small white drawing per
// command over the button's coloured tile, drawn on a 16-unit grid and
// scaled to the button (16 x 15 strips, 36 x 36 for the true-colour
// bars). The menus show the toolbars' pictures.

#include "tools/icongen/IconImage.h"

#include <vector>

namespace icongen {

bool HasCommandGlyph(unsigned command);

// The button with the command's glyph drawn in ink over it, the grid
// scaled to the button's width and kept within its top 15 rows; ground is
// the tile's colour, with which the glyph cuts its holes and rims, and
// the button's pixels of the outside colour (round the tile) stay as
// they are.
Image WithCommandGlyph(unsigned command, const Image& button, Rgb ink, Rgb ground, Rgb outside);

// The commands with a glyph, in ascending order.
std::vector<unsigned> CommandsWithGlyphs();

}  // namespace icongen

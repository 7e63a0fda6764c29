#pragma once
// The comment editor's tool bar strips: undo, cut, copy and paste, each
// 26 x 26 on the dialog face (the strip's transparent colour), and the
// same averaged down to 16 x 15.

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

inline constexpr int kCommentButtonWidth = 26;

// The tool bar's own bitmap 3803 (16 x 15 a button, as every tool bar has)
// and the true-colour strip 7454 the bar shows.
inline constexpr unsigned kCommentToolbarId = 3803;
inline constexpr unsigned kCommentToolbarColourId = 7454;
// The four pictures side by side, in the bar's order.
std::vector<NamedImage> CommentToolbarPictures();

}  // namespace icongen

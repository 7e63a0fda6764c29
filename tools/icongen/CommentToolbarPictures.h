#pragma once
// The comment editor's tool bar strip: undo, cut, copy and paste, each
// 26 x 26 on the dialog face (the strip's transparent colour).

#include "tools/icongen/XYplotTypePictures.h"

#include <vector>

namespace icongen {

inline constexpr int kCommentButtonWidth = 26;

// Bitmap 3803: the four pictures side by side, in the bar's order.
std::vector<NamedImage> CommentToolbarPictures();

}  // namespace icongen

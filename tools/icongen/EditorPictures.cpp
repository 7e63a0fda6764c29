#include "tools/icongen/EditorPictures.h"

#include "tools/icongen/SampledCanvas.h"

#include <utility>

namespace icongen {

namespace {

constexpr int kSize = 16;
constexpr Rgb kPlusEdge{0, 96, 0};
constexpr Rgb kPlus{40, 176, 40};
constexpr Rgb kCrossEdge{128, 0, 0};
constexpr Rgb kCross{224, 32, 32};
constexpr Rgb kRowFrame{96, 96, 96};
constexpr Rgb kRowFill{255, 255, 255};
constexpr Rgb kRowText{136, 136, 136};

// A table row: a white bar with a grey frame and a line of "text".
void Row(SampledCanvas& c, int top, int height)
{
    // Whole pixels: a frame between two pixels would blur to grey.
    c.Rect(0, top, 16, height, kRowFrame);
    c.Rect(1, top + 1, 14, height - 2, kRowFill);
    c.Rect(3, top + (height - 1) / 2, 6, 1, kRowText);
}

// The mark in the lower right corner, on a rim of the face so that it
// stands off the rows under it.
void Cross(SampledCanvas& c)
{
    const Pt a{8, 8}, b{14, 14}, d{8, 14}, e{14, 8};
    for (const auto& [width, colour] : {std::pair{5.6, kEditorButtonFace}, {4.0, kCrossEdge}, {2.2, kCross}}) {
        c.Line(a, b, width, colour);
        c.Line(d, e, width, colour);
    }
}

void Plus(SampledCanvas& c)
{
    c.Rect(7, 6, 9, 10, kEditorButtonFace);
    c.Rect(9.5, 7, 4, 9, kPlusEdge);
    c.Rect(7, 9.5, 9, 4, kPlusEdge);
    c.Rect(10.5, 8, 2, 7, kPlus);
    c.Rect(8, 10.5, 7, 2, kPlus);
}

Image Add()
{
    SampledCanvas c(kSize, kSize, kEditorButtonFace);
    Row(c, 2, 7);
    Plus(c);
    return c.Reduced();
}

Image Delete()
{
    SampledCanvas c(kSize, kSize, kEditorButtonFace);
    Row(c, 2, 7);
    Cross(c);
    return c.Reduced();
}

Image DeleteAll()
{
    SampledCanvas c(kSize, kSize, kEditorButtonFace);
    Row(c, 1, 5);
    Row(c, 5, 5);
    Row(c, 9, 5);
    Cross(c);
    return c.Reduced();
}

constexpr Rgb kTreeBackground{255, 255, 255};
constexpr Rgb kFolderEdge{128, 96, 0};
constexpr Rgb kFolder{240, 200, 80};
constexpr Rgb kFolderSelected{255, 160, 32};
constexpr Rgb kPageEdge{64, 64, 96};
constexpr Rgb kPageSelected{200, 220, 255};

// The setup tree's strip, six 16 x 16 pictures on white (the transparent
// colour): a closed and an open folder for the root, each plain and
// selected, then a settings page plain and selected.
Image SetupTree()
{
    SampledCanvas c(6 * kSize, kSize, kTreeBackground);
    for (int i = 0; i < 4; ++i) {
        const int x = i * kSize;
        const Rgb fill = i % 2 == 0 ? kFolder : kFolderSelected;
        c.Rect(x + 1, 3, 6, 2, kFolderEdge);
        c.Rect(x + 1, 4, 14, 10, kFolderEdge);
        if (i < 2) {
            c.Rect(x + 2, 5, 12, 8, fill);
        } else {
            // Open: the front leaf tilts down from the back.
            c.Rect(x + 2, 5, 12, 3, fill);
            c.Rect(x + 3, 8, 12, 5, fill);
        }
    }
    for (int i = 0; i < 2; ++i) {
        const int x = (4 + i) * kSize;
        c.Rect(x + 3, 1, 10, 14, kPageEdge);
        c.Rect(x + 4, 2, 8, 12, i == 0 ? kRowFill : kPageSelected);
        for (int line = 0; line < 4; ++line)
            c.Rect(x + 5, 4 + line * 2.5, 6, 1, kRowText);
    }
    return c.Reduced();
}

}  // namespace

std::vector<NamedImage> EditorPictures()
{
    return {
        {7451, "editor_add", Add()},
        {7452, "editor_delete", Delete()},
        {7453, "editor_delete_all", DeleteAll()},
        {7283, "setup_tree", SetupTree()},
    };
}

}  // namespace icongen

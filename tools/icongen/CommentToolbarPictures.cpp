#include "tools/icongen/CommentToolbarPictures.h"

#include "tools/icongen/EditorPictures.h"
#include "tools/icongen/SampledCanvas.h"

#include <cmath>

namespace icongen {

namespace {

constexpr int kSize = kCommentButtonWidth;
constexpr Rgb kInk{32, 32, 48};
constexpr Rgb kArrow{24, 96, 200};
constexpr Rgb kBlade{150, 156, 168};
constexpr Rgb kHandle{200, 40, 40};
constexpr Rgb kPaper{255, 255, 255};
constexpr Rgb kPaperEdge{80, 80, 96};
constexpr Rgb kLine{150, 150, 160};
constexpr Rgb kBoard{176, 120, 56};
constexpr Rgb kClip{120, 120, 128};

// A sheet with lines of "text", its top left at (x, y).
void Sheet(SampledCanvas& c, double x, double y, double w, double h)
{
    c.Rect(x, y, w, h, kPaperEdge);
    c.Rect(x + 1, y + 1, w - 2, h - 2, kPaper);
    for (double line = y + 4; line + 1 < y + h - 2; line += 3)
        c.Rect(x + 3, line, w - 6, 1, kLine);
}

// A curved arrow turning back to the left.
void Undo(SampledCanvas& c, int x0)
{
    const double cx = x0 + 14, cy = 15, r = 7;
    for (int step = 0; step < 18; ++step) {
        const double a0 = -M_PI / 2 + step * M_PI / 18, a1 = a0 + M_PI / 18;
        c.Line({cx + r * std::cos(a0), cy + r * std::sin(a0)}, {cx + r * std::cos(a1), cy + r * std::sin(a1)}, 2.6,
               kArrow);
    }
    c.Line({x0 + 14.0, 22}, {x0 + 8.0, 22}, 2.6, kArrow);
    // The head at the arc's top end, pointing left.
    c.Line({x0 + 14.0, 8}, {x0 + 6.0, 8}, 2.6, kArrow);
    c.Line({x0 + 6.0, 8}, {x0 + 10.0, 4}, 2.6, kArrow);
    c.Line({x0 + 6.0, 8}, {x0 + 10.0, 12}, 2.6, kArrow);
}

// Open scissors, the blades up.
void Cut(SampledCanvas& c, int x0)
{
    c.Line({x0 + 9.0, 3}, {x0 + 15.0, 15}, 2.4, kBlade);
    c.Line({x0 + 17.0, 3}, {x0 + 11.0, 15}, 2.4, kBlade);
    c.Circle({x0 + 13.0, 13}, 1.2, kInk);
    for (const double cx : {x0 + 8.5, x0 + 17.5}) {
        c.Circle({cx, 19.5}, 4, kHandle);
        c.Circle({cx, 19.5}, 2, kEditorButtonFace);
    }
}

// Two sheets, one over the other.
void Copy(SampledCanvas& c, int x0)
{
    Sheet(c, x0 + 3, 3, 13, 16);
    Sheet(c, x0 + 10, 8, 13, 16);
}

// A clipboard with a sheet on it.
void Paste(SampledCanvas& c, int x0)
{
    c.RoundRect(x0 + 3, 4, 16, 20, 1.5, kBoard);
    c.Rect(x0 + 7, 2, 8, 4, kClip);
    Sheet(c, x0 + 11, 10, 12, 14);
}

Image Strip()
{
    SampledCanvas c(4 * kSize, kSize, kEditorButtonFace);
    Undo(c, 0);
    Cut(c, kSize);
    Copy(c, 2 * kSize);
    Paste(c, 3 * kSize);
    return c.Reduced();
}

}  // namespace

std::vector<NamedImage> CommentToolbarPictures()
{
    return {{3803, "comment_toolbar", Strip()}};
}

}  // namespace icongen

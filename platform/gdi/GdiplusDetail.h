#pragma once
// Inside the drawing layer: how the GDI+ classes reach each other's Cairo
// side. Graphics sets up a cairo_t whose matrix maps world coordinates to
// the target's pixels, then asks paths, pens, brushes, text and images to
// draw on it.

#include "platform/gdi/GdiplusTypes.h"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Gdiplus {
class Brush;
class Font;
class GraphicsPath;
class Image;
class ImageAttributes;
class Matrix;
class Pen;
class Region;
class StringFormat;
}  // namespace Gdiplus

namespace Gdiplus::detail {

// ---- Matrix and paths (GdiplusMatrix.cpp, GdiplusPath.cpp) ----
cairo_matrix_t ToCairo(const Matrix& m);
// Appends the path's figures (world coordinates) to cr's current path and
// sets cr's fill rule from the path's fill mode.
void AppendPath(cairo_t* cr, const GraphicsPath& path);

// ---- Regions (GdiplusRegion.cpp) ----
// Clips cr to the region when Cairo's own clip can say it (infinite,
// rectangles and paths combined by intersection): true. False leaves cr
// untouched; the caller then draws through RegionMask.
bool ClipToRegion(cairo_t* cr, const Region& region);
// The region rendered as an A8 mask of width x height device pixels, with
// worldToDevice mapping the region's coordinates; antialiased or not.
// The caller destroys it.
cairo_surface_t* RegionMask(const Region& region, const cairo_matrix_t& worldToDevice, int width, int height,
                            bool antialias);
// Whole device pixels: x, y, width, height.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
// The pixels both rectangles hold; never negative in size.
PixelRect Overlap(const PixelRect& a, const PixelRect& b);
// The region as Cairo's clip in device space would keep it, when that is
// one box on whole pixels (infinite, rectangles and their intersections):
// true and the box (far sides of an unbounded one lie far out). False for
// any other region, or a box with a side between pixels.
bool WholePixelBox(const Region& region, PixelRect* box);
// The same box as Cairo keeps it for an unsmoothed drawing, whose clip
// rounds each side to the nearest pixel edge (a half down): true and the
// box for the regions WholePixelBox takes, sides between pixels included.
bool RoundedPixelBox(const Region& region, PixelRect* box);
// A coordinate in Cairo's 24.8 fixed point, as Cairo converts it (to the
// nearest, a half to even); false beyond its range.
bool CairoFixed(double v, std::int64_t* fixed);
// The pixel edge Cairo rounds a fixed coordinate to without smoothing.
inline std::int64_t RoundedPixelEdge(std::int64_t fixed) { return (fixed + 127) >> 8; }
// The pixels that hold the region (a margin included; empty for an empty
// box); false when it has no bound.
bool PixelBox(const Region& region, PixelRect* box);
// The part of area the region's pixel box keeps (all of it when the region
// has no bound); never negative in size.
PixelRect WithinPixelBox(const Region& region, const PixelRect& area);
// Whether ClipToRegion clips to a path: Cairo then composites the drawing
// run by run of pixels along each row, where a mask would take one pass.
bool ClipsThroughPath(const Region& region);
// Empty as made (an empty shape, or combined with one so that nothing is
// left): a clip of it lets nothing through.
bool IsEmptyNode(const Region& region);
// The coverage Cairo's own clip to the region (ClipToRegion, with the
// antialias) gives each pixel of the area, as an A8 mask; null when the
// region is not clippable. The caller destroys it.
cairo_surface_t* ClipCoverage(const Region& region, cairo_antialias_t antialias, const PixelRect& area);

// ---- Pens and brushes (GdiplusPen.cpp, GdiplusBrush.cpp) ----
// Fills cr's current path (world coordinates, cr's matrix already set) with
// the brush, then clears the path. Path gradients paint themselves here.
void FillCurrentPath(cairo_t* cr, const Brush& brush);
// Sets cr's source to the brush (text, strokes with a brush pen). Path
// gradients set their mesh, which paints inside their boundary only.
void SetBrushSource(cairo_t* cr, const Brush& brush);
// Strokes cr's current path with the pen (width in world units, dashes,
// caps, joins, alignment, the pen's brush), then clears the path.
void StrokeCurrentPath(cairo_t* cr, const Pen& pen);
// Ok, or why the brush or pen was made in the failed state (bad arguments);
// Graphics answers InvalidParameter for those and draws nothing.
Status BrushStatus(const Brush& brush);
Status PenStatus(const Pen& pen);

// ---- Text (GdiplusText.cpp) ----
// What Graphics knows that text needs: the target's resolution, and the
// page unit scale (world units to device pixels along x and y, without the
// world transform), so a font in UnitPoint or UnitPixel keeps its size
// under SetPageUnit.
struct TextTarget {
    REAL dpiX = 96;
    REAL dpiY = 96;
    REAL pageScaleX = 1;   // device pixels per world unit from page unit and scale
    REAL pageScaleY = 1;
    bool antialias = true; // from the text rendering hint
};
// Text is UTF-8 here; the WCHAR overloads of Graphics convert first.
Status DrawString(cairo_t* cr, const TextTarget& target, const std::string& text, const Font& font,
                  const RectF& layout, const StringFormat* format, const Brush& brush);
// Texts of one font, format and brush, each in its layout box, drawn in
// order as DrawString draws each. With clipBox (the clip on cr, one box of
// whole device pixels, or a far box for none) neighbours whose glyphs
// Cairo would lay the same way in one call share a cairo_show_glyphs.
Status DrawStrings(cairo_t* cr, const TextTarget& target, const StringBox* boxes, INT count, const Font& font,
                   const StringFormat* format, const Brush& brush, const PixelRect* clipBox);
// A zero-width or zero-height layout means no limit in that direction.
Status MeasureString(cairo_t* cr, const TextTarget& target, const std::string& text, const Font& font,
                     const RectF& layout, const StringFormat* format, RectF* bounds, INT* codepointsFitted,
                     INT* linesFilled);
// One region per measurable character range of the format (ranges count
// UTF-16 units as GDI+ does).
Status MeasureCharacterRanges(cairo_t* cr, const TextTarget& target, const std::string& text, const Font& font,
                              const RectF& layout, const StringFormat* format, INT regionCount, Region* regions);
// Font size in device pixels on a target (Font::GetHeight and the rest).
REAL FontSizeInPixels(const Font& font, const TextTarget& target);
// This thread's kept layouts are dropped, how many it keeps, and how many
// texts it has shaped so far: the tests build layouts with and without the
// kept shapes. Each thread keeps the layouts and the shapes of the last
// kKeptTexts texts.
constexpr std::size_t kKeptTexts = 1024;
void ForgetTextLayouts();
std::size_t TextLayoutsKept();
std::size_t TextShapesBuilt();
// How many of those were shaped alone, without a layout, and a switch
// that makes this thread shape every text in a layout, so the tests can
// compare the two ways.
std::size_t TextShapedAlone();
void ShapeTextInLayoutsOnly(bool layoutsOnly);
// How many of those were laid from a font's glyph table without the
// shaper, and a switch that makes this thread shape them as well.
std::size_t TextsLaidFromGlyphTable();
void ShapeAsciiTextToo(bool shape);
// How many texts of DrawStrings this thread drew in a glyph call shared
// with another text.
std::size_t TextsDrawnTogether();

// ---- Images (GdiplusImage.cpp) ----
// The image's pixels as a Cairo surface (ARGB32 premultiplied), or null.
cairo_surface_t* ImageSurface(const Image& image);
// Draws src (image pixels) of the image into dst (world units) on cr, with
// the filter chosen from the interpolation mode and the attributes' colour
// matrix applied to the pixels first.
// A pending clip (device pixels, not yet on cr, whose user space is then
// the device's own) is applied here: through one mask where the clip holds
// a path and the picture lands on whole pixels, else as Cairo's clip.
Status DrawImage(cairo_t* cr, const Image& image, const RectF& dst, const RectF& src,
                 const ImageAttributes* attributes, InterpolationMode interpolation,
                 const Region* pendingClip = nullptr);

// DrawImage's result without Cairo, where it is one whole-pixel box of the
// picture laid over (or copied onto) an ARGB32 image target under a clip
// of one whole-pixel box: src whole image pixels, toDevice mapping world
// to the target's pixels as the drawing call would set it. False (nothing
// done) where DrawImage has more to do than that.
bool BlitOnPixels(cairo_surface_t* target, const cairo_matrix_t& toDevice, const PixelRect& clip, bool copy,
                  const Image& image, const RectF& dst, const RectF& src);

// The pixels of an ARGB32 image target inside the whole-pixel clip set to
// one premultiplied word, as a source paint of its colour leaves them.
// False (nothing done) where the target is not such a picture.
bool FillOnPixels(cairo_surface_t* target, const PixelRect& clip, ARGB word);
// Each box (within the target) set to the word, as FillOnPixels sets one.
bool FillBoxesOnPixels(cairo_surface_t* target, const std::vector<PixelRect>& boxes, ARGB word);

// ---- UTF-16 <-> UTF-8 (GdiplusText.cpp) ----
std::string ToUtf8(const WCHAR* text, INT length);   // length -1: up to the terminator

}  // namespace Gdiplus::detail

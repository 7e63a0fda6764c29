// One line of text shaped item by item, as a Pango layout shapes a line it
// need not break, without the layout's own work (line breaking, run
// bookkeeping): short texts measured and drawn many times a second pay
// more for the layout than for their glyphs.

#pragma once

#include <pango/pangocairo.h>

#include <string>
#include <vector>

namespace gdi {

class AsciiGlyphTable;

class GlyphRuns {
public:
    GlyphRuns() = default;
    ~GlyphRuns();
    GlyphRuns(const GlyphRuns&) = delete;
    GlyphRuns& operator=(const GlyphRuns&) = delete;

    // Itemizes text left to right with attrs (font and shaping attributes)
    // and shapes each item. False, with nothing kept, when an item runs
    // right to left: the layout orders such runs.
    bool Shape(PangoContext* context, const std::string& text, PangoAttrList* attrs);

    // Shapes text as one item analysed as model is (font, script, level):
    // for a text the itemizer would give that one item, without its work.
    void ShapeAs(const PangoItem& model, const std::string& text);
    // As ShapeAs, the glyphs laid from the model font's table; false, with
    // nothing kept, for a text the table leaves to the shaper.
    bool LayAs(const PangoItem& model, const std::string& text, AsciiGlyphTable& table);

    // In logical order, which is also the visual order here.
    const std::vector<PangoGlyphItem*>& Runs() const { return m_runs; }

private:
    std::vector<PangoGlyphItem*> m_runs;
};

// Shows glyphs straight through Cairo, each at its Pango position from the
// origin (x, y), as Pango's renderer places them: the renderer costs more
// than the glyphs on a page of short texts. False, with nothing drawn, for
// glyphs Pango has to draw itself (a glyph the font lacks is a box).
bool ShowGlyphs(cairo_t* cr, PangoFont* font, const PangoGlyphString* glyphs, double x, double y);

}  // namespace gdi

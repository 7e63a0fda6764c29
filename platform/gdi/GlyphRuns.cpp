/*
 * Builds a line's glyph runs along three routes, all of which append to m_runs: itemizing and
 * shaping the text, shaping it on a copy of a model item, or laying it from a glyph table. The two
 * that can refuse a text do so before they add a run, so a caller can try another route on the
 * same object. ShowGlyphs stands apart and draws one glyph string through Cairo.
 */
#include "platform/gdi/GlyphRuns.h"

#include "platform/gdi/AsciiGlyphTable.h"

namespace gdi {

GlyphRuns::~GlyphRuns()
{
    for (PangoGlyphItem* run : m_runs)
        pango_glyph_item_free(run);
}

bool GlyphRuns::Shape(PangoContext* context, const std::string& text, PangoAttrList* attrs)
{
    GList* items = pango_itemize_with_base_dir(context, PANGO_DIRECTION_LTR, text.data(), 0,
                                               static_cast<int>(text.size()), attrs, nullptr);
    // Odd levels run right to left. Every item is looked at before the first is shaped, so a
    // refusal has no runs to undo.
    bool leftToRight = true;
    for (GList* l = items; l != nullptr; l = l->next)
        leftToRight = leftToRight && (static_cast<PangoItem*>(l->data)->analysis.level % 2) == 0;
    if (!leftToRight) {
        g_list_free_full(items, reinterpret_cast<GDestroyNotify>(pango_item_free));
        return false;
    }
    for (GList* l = items; l != nullptr; l = l->next) {
        auto* item = static_cast<PangoItem*>(l->data);
        PangoGlyphString* glyphs = pango_glyph_string_new();
        pango_shape_item(item, text.data(), static_cast<int>(text.size()), nullptr, glyphs, PANGO_SHAPE_NONE);
        // The run has to come from the slice allocator, because pango_glyph_item_free gives it
        // back there.
        PangoGlyphItem* run = g_slice_new0(PangoGlyphItem);
        run->item = item;
        run->glyphs = glyphs;
        m_runs.push_back(run);
    }
    // Frees the list nodes alone; the items now belong to the runs, and the destructor releases
    // them.
    g_list_free(items);
    return true;
}

namespace {

PangoItem* ItemAs(const PangoItem& model, const std::string& text)
{
    PangoItem* item = pango_item_copy(const_cast<PangoItem*>(&model));
    // The copy still carries the model's place in its own text, and the shaper would start reading
    // this text at that offset.
    item->offset = 0;
    item->length = static_cast<int>(text.size());
    item->num_chars = static_cast<int>(g_utf8_strlen(text.data(), static_cast<gssize>(text.size())));
    return item;
}

}  // namespace

bool GlyphRuns::LayAs(const PangoItem& model, const std::string& text, AsciiGlyphTable& table)
{
    PangoGlyphString* glyphs = pango_glyph_string_new();
    if (!table.Lay(text, glyphs)) {
        pango_glyph_string_free(glyphs);
        return false;
    }
    PangoGlyphItem* run = g_slice_new0(PangoGlyphItem);
    run->item = ItemAs(model, text);
    run->glyphs = glyphs;
    m_runs.push_back(run);
    return true;
}

void GlyphRuns::ShapeAs(const PangoItem& model, const std::string& text)
{
    PangoItem* item = ItemAs(model, text);
    PangoGlyphString* glyphs = pango_glyph_string_new();
    pango_shape_item(item, text.data(), static_cast<int>(text.size()), nullptr, glyphs, PANGO_SHAPE_NONE);
    PangoGlyphItem* run = g_slice_new0(PangoGlyphItem);
    run->item = item;
    run->glyphs = glyphs;
    m_runs.push_back(run);
}

bool ShowGlyphs(cairo_t* cr, PangoFont* font, const PangoGlyphString* glyphs, double x, double y)
{
    cairo_scaled_font_t* scaled = font != nullptr ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)) : nullptr;
    if (scaled == nullptr || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS)
        return false;
    std::vector<cairo_glyph_t> placed;
    placed.reserve(static_cast<std::size_t>(glyphs->num_glyphs));
    // Summed in Pango units and divided per glyph, so rounding does not add up along the line.
    // Empty glyphs are not drawn but still advance: with PANGO_SCALE at 1024, a width of 10240
    // moves the next glyph 10 pixels.
    int position = 0;
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& g = glyphs->glyphs[i];
        if (g.glyph != PANGO_GLYPH_EMPTY) {
            if ((g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0)
                return false;
            const double gy = g.geometry.y_offset == 0 ? y : y + static_cast<double>(g.geometry.y_offset) / PANGO_SCALE;
            placed.push_back(cairo_glyph_t{g.glyph, x + static_cast<double>(position + g.geometry.x_offset) / PANGO_SCALE, gy});
        }
        position += g.geometry.width;
    }
    cairo_set_scaled_font(cr, scaled);
    cairo_show_glyphs(cr, placed.data(), static_cast<int>(placed.size()));
    return true;
}

}  // namespace gdi

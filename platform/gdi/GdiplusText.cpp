// Text of the GDI+ layer. Pango shapes, wraps and ellipsizes; the lines are
// then placed as GDI+ places them: each line is the font's line spacing
// high with the baseline at the cell ascent, and alignment ignores trailing
// spaces unless the format measures them. A text that stays one plain
// line is shaped without a layout (most read-outs), answering as one would.

#include "platform/gdi/GdiplusDetail.h"
#include "platform/gdi/GdiplusBrush.h"
#include "platform/gdi/GdiplusFont.h"
#include "platform/gdi/GdiplusRegion.h"
#include "platform/gdi/GdiplusStringFormat.h"

#include "platform/base/TextEncoding.h"
#include "platform/gdi/AsciiGlyphTable.h"
#include "platform/gdi/GdiFonts.h"
#include "platform/gdi/GlyphRuns.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <list>
#include <iterator>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Gdiplus::detail {

std::string ToUtf8(const WCHAR* text, INT length)
{
    if (text == nullptr)
        return std::string();
    if (length < 0)
        return textenc::Utf16ToUtf8(std::u16string_view(text));
    return textenc::Utf16ToUtf8(std::u16string_view(text, static_cast<std::size_t>(length)));
}

namespace {

// Text measures alike on every surface: one context per antialias choice
// on our font map, never updated from a cairo_t (layout in world units with
// unhinted metrics; the cairo_t's matrix only scales the result).
PangoContext* TextContext(bool antialias)
{
    static PangoContext* contexts[2] = {nullptr, nullptr};
    PangoContext*& ctx = contexts[antialias ? 1 : 0];
    if (ctx == nullptr) {
        ctx = pango_font_map_create_context(gdi::TextFontMap());
        gdi::ApplyTextOptions(ctx);
        cairo_font_options_t* options = cairo_font_options_copy(pango_cairo_context_get_font_options(ctx));
        cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
        pango_cairo_context_set_font_options(ctx, options);
        cairo_font_options_destroy(options);
        pango_context_set_base_dir(ctx, PANGO_DIRECTION_LTR);
    }
    return ctx;
}

std::size_t Utf8Length(unsigned char c)
{
    return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
}

struct LineBox {
    PangoLayoutLine* line = nullptr;   // owned by the layout; null for a line shaped alone
    double x = 0;                      // local, start of the line's text
    double top = 0;                    // local
    double width = 0;                  // what alignment and measuring see
};

// The text as Pango shaped it, with the maps between the caller's UTF-16
// indices and the bytes Pango sees. Shared by the layouts it can serve.
// A single line that a layout would neither break nor decorate is shaped
// alone (no layout): its one line is the null line, answered as the
// layout's line would answer.
struct ShapedText {
    ShapedText() = default;
    ~ShapedText()
    {
        if (layout != nullptr)
            g_object_unref(layout);
    }
    ShapedText(const ShapedText&) = delete;
    ShapedText& operator=(const ShapedText&) = delete;

    PangoLayout* layout = nullptr;
    gdi::GlyphRuns alone;             // when there is no layout
    int aloneWidth = 0;               // Pango units
    std::string text;                 // after hotkey prefixes are handled
    std::vector<int> byteOfUnit;      // original UTF-16 index -> byte in text (one past the end too)
    std::vector<int> unitOfByte;      // byte in text -> original UTF-16 index (one past the end too)

    int LineCount() const { return layout != nullptr ? pango_layout_get_line_count(layout) : 1; }
    PangoLayoutLine* Line(int i) const { return layout != nullptr ? pango_layout_get_line_readonly(layout, i) : nullptr; }
    bool Ellipsized() const { return layout != nullptr && pango_layout_is_ellipsized(layout); }
    static int Start(const PangoLayoutLine* line) { return line != nullptr ? line->start_index : 0; }
    int Length(const PangoLayoutLine* line) const
    {
        return line != nullptr ? line->length : static_cast<int>(text.size());
    }
    // The line's logical width, Pango units.
    int Width(PangoLayoutLine* line) const
    {
        if (line == nullptr)
            return aloneWidth;
        PangoRectangle logical;
        pango_layout_line_get_extents(line, nullptr, &logical);
        return logical.width;
    }
    int IndexToX(PangoLayoutLine* line, int index) const
    {
        int x = 0;
        if (line != nullptr)
            pango_layout_line_index_to_x(line, index, FALSE, &x);
        else
            x = AloneIndexToX(index);
        return x;
    }
    // Draws the line with its baseline origin at the current point.
    void Show(cairo_t* cr, PangoLayoutLine* line) const
    {
        if (line != nullptr)
            pango_cairo_show_layout_line(cr, line);
        else
            ShowAlone(cr);
    }

private:
    mutable std::vector<PangoLogAttr> m_logAttrs;   // of the line shaped alone, when first needed

    // The layout's way: the index goes back to a cursor position, and is
    // measured in the run that held it.
    int AloneIndexToX(int index) const
    {
        int width = 0;
        for (const PangoGlyphItem* run : alone.Runs()) {
            const PangoItem* item = run->item;
            if (item->offset <= index && index < item->offset + item->length) {
                const PangoLogAttr* attrs = LogAttrs();
                long offset = g_utf8_pointer_to_offset(text.data(), text.data() + index);
                while (index > 0 && !attrs[offset].is_cursor_position) {
                    --offset;
                    index = static_cast<int>(g_utf8_prev_char(text.data() + index) - text.data());
                }
                const long itemOffset = g_utf8_pointer_to_offset(text.data(), text.data() + item->offset);
                int x = 0;
                pango_glyph_string_index_to_x_full(run->glyphs, const_cast<char*>(text.data()) + item->offset,
                                                   item->length, const_cast<PangoAnalysis*>(&item->analysis),
                                                   const_cast<PangoLogAttr*>(attrs + itemOffset),
                                                   index - item->offset, FALSE, &x);
                return width + x;
            }
            width += pango_glyph_string_get_width(run->glyphs);
        }
        return width;
    }

    // As the layout finds them: the default breaks, tailored item by item.
    const PangoLogAttr* LogAttrs() const
    {
        if (m_logAttrs.empty()) {
            const int chars = static_cast<int>(g_utf8_strlen(text.data(), static_cast<gssize>(text.size())));
            m_logAttrs.resize(static_cast<std::size_t>(chars) + 1);
            pango_default_break(text.data(), static_cast<int>(text.size()), nullptr, m_logAttrs.data(), chars + 1);
            int offset = 0;
            for (const PangoGlyphItem* run : alone.Runs()) {
                PangoItem* item = run->item;
                pango_tailor_break(text.data() + item->offset, item->length, &item->analysis, item->offset,
                                   m_logAttrs.data() + offset, item->num_chars + 1);
                offset += item->num_chars;
            }
        }
        return m_logAttrs.data();
    }

    // The runs from the current point as Pango's renderer shows a layout
    // line: one origin in Cairo's fixed point, each run at its offset from
    // it. A surface that keeps the text (PDF) gets the glyphs with it.
    void ShowAlone(cairo_t* cr) const
    {
        double x = 0, y = 0;
        cairo_get_current_point(cr, &x, &y);
        const bool keepsText = cairo_surface_has_show_text_glyphs(cairo_get_target(cr)) != 0;
        int offset = 0;
        for (PangoGlyphItem* run : alone.Runs()) {
            const double runX = x + static_cast<double>(offset) / PANGO_SCALE;
            if (keepsText || !gdi::ShowGlyphs(cr, run->item->analysis.font, run->glyphs, runX, y)) {
                cairo_move_to(cr, runX, y);
                pango_cairo_show_glyph_item(cr, text.c_str(), run);
            }
            offset += pango_glyph_string_get_width(run->glyphs);
        }
    }
};

struct TextLayout {
    std::shared_ptr<const ShapedText> shaped;
    std::vector<LineBox> lines;       // the visible ones
    int totalLines = 0;
    double lineHeight = 0;
    double ascent = 0;
    // The block of the visible lines with its padding, local coordinates.
    double boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    bool vertical = false;
    bool clip = false;
};

double FromPango(int v)
{
    return static_cast<double>(v) / PANGO_SCALE;
}

// Hotkey prefixes: '&' marks the next character (underlined when shown),
// "&&" is one '&'. Keeps the maps between the caller's UTF-16 indices and
// the bytes Pango sees.
void PrepareText(ShapedText& st, const std::string& in, HotkeyPrefix prefix, int* underlineByte)
{
    *underlineByte = -1;
    st.text.clear();
    st.byteOfUnit.clear();
    st.unitOfByte.clear();
    // ASCII without a prefix to take: each byte is its own unit (most
    // texts of a table).
    if (std::all_of(in.begin(), in.end(), [prefix](char c) {
            return static_cast<unsigned char>(c) < 0x80 && (c != '&' || prefix == HotkeyPrefixNone);
        })) {
        st.text = in;
        const int n = static_cast<int>(in.size());
        st.byteOfUnit.resize(static_cast<std::size_t>(n) + 1);
        std::iota(st.byteOfUnit.begin(), st.byteOfUnit.end(), 0);
        st.unitOfByte = st.byteOfUnit;
        return;
    }
    int unit = 0;
    bool marked = false;
    for (std::size_t i = 0; i < in.size();) {
        const std::size_t len = std::min(Utf8Length(static_cast<unsigned char>(in[i])), in.size() - i);
        const int units = len == 4 ? 2 : 1;
        for (int k = 0; k < units; ++k)
            st.byteOfUnit.push_back(static_cast<int>(st.text.size()));
        if (prefix != HotkeyPrefixNone && in[i] == '&' && !marked) {
            if (i + 1 < in.size() && in[i + 1] == '&') {
                st.byteOfUnit.push_back(static_cast<int>(st.text.size()));
                st.text += '&';
                st.unitOfByte.push_back(unit);
                unit += 2;
                i += 2;
                continue;
            }
            marked = true;
            unit += 1;
            i += 1;
            continue;
        }
        if (marked && prefix == HotkeyPrefixShow && *underlineByte < 0)
            *underlineByte = static_cast<int>(st.text.size());
        marked = false;
        for (std::size_t k = 0; k < len; ++k)
            st.unitOfByte.push_back(unit);
        st.text.append(in, i, len);
        unit += units;
        i += len;
    }
    st.byteOfUnit.push_back(static_cast<int>(st.text.size()));
    st.unitOfByte.push_back(unit);
}

bool IsSpaceByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Keys hashed field by field: equal keys hash alike (std::hash takes
// 0.0 and -0.0 as one).
class KeyHash {
public:
    template <class T>
    KeyHash& operator<<(const T& value)
    {
        m_hash ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (m_hash << 6) + (m_hash >> 2);
        return *this;
    }
    KeyHash& operator<<(const std::vector<REAL>& values)
    {
        *this << values.size();
        for (REAL v : values)
            *this << v;
        return *this;
    }
    std::size_t Value() const { return m_hash; }

private:
    std::size_t m_hash = 0;
};

// What shaping depends on: the text, the font at its size in world units,
// the antialias choice, and the format's hotkey prefixes and tab stops.
// The box and the rest of the format only wrap, trim and place the lines.
struct ShapeKey {
    std::size_t hash = 0;   // of the rest, taken once when the key is made
    std::string text;
    std::string family;
    INT style = 0;
    double em = 0;
    bool antialias = false;
    int hotkeyPrefix = 0;
    REAL firstTabOffset = 0;
    std::vector<REAL> tabStops;

    bool operator==(const ShapeKey&) const = default;
};

std::size_t ComputeHash(const ShapeKey& k)
{
    return (KeyHash() << k.text << k.family << k.style << k.em << k.antialias << k.hotkeyPrefix << k.firstTabOffset
                      << k.tabStops)
        .Value();
}

ShapeKey MakeShapeKey(const TextTarget& target, const std::string& text, const Font& font, double em,
                      const StringFormat& format)
{
    ShapeKey key;
    key.text = text;
    key.family = font.Family().Name();
    key.style = font.GetStyle();
    key.em = em;
    key.antialias = target.antialias;
    key.hotkeyPrefix = format.GetHotkeyPrefix();
    key.firstTabOffset = format.FirstTabOffset();
    key.tabStops = format.TabStops();
    key.hash = ComputeHash(key);
    return key;
}

std::size_t HashOf(const ShapeKey& k)
{
    return k.hash;
}

thread_local std::size_t t_shapesBuilt = 0;
thread_local std::size_t t_shapedAlone = 0;
thread_local bool t_layoutsOnly = false;
thread_local std::size_t t_laidFromTable = 0;
thread_local std::size_t t_drawnTogether = 0;
thread_local bool t_shapeAsciiToo = false;

PangoFontDescription* NewFontDescription(const Font& font, double em)
{
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, font.Family().Name().c_str());
    const INT style = font.GetStyle();
    pango_font_description_set_weight(desc, (style & FontStyleBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, (style & FontStyleItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(desc, em * PANGO_SCALE);
    return desc;
}

// Whether a layout keeps the text on one line whatever its width: no
// paragraph or mandatory line break, no tab (tab stops), no control
// character, nothing invalid for Pango to replace.
bool OneLineText(const std::string& text)
{
    if (text.empty() || !g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return false;
    for (const char* p = text.data(); p < text.data() + text.size(); p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029)
            return false;
    }
    return true;
}

PangoAttrList* FontAttributes(const Font& font, double em)
{
    PangoAttrList* attrs = pango_attr_list_new();
    PangoFontDescription* desc = NewFontDescription(font, em);
    pango_attr_list_insert(attrs, pango_attr_font_desc_new(desc));
    pango_font_description_free(desc);
    return attrs;
}

// Printable ASCII in a font that holds all of it itemizes to one item of
// that font, whatever the text: a table's short texts pay the itemizer
// (script runs, font coverage) more than the shaper, so it runs once per
// font. Texts without a letter itemize as the common script, those with one
// as the letters' script: one model for each.
struct AsciiModelKey {
    std::string family;
    INT style = 0;
    double em = 0;
    bool antialias = false;
    bool letters = false;

    bool operator==(const AsciiModelKey&) const = default;
};

struct AsciiModelHash {
    std::size_t operator()(const AsciiModelKey& k) const
    {
        return (KeyHash() << k.family << k.style << k.em << k.antialias << k.letters).Value();
    }
};

// The model item and the font's glyph table, which lays the glyphs of
// most figures without the shaper.
struct AsciiModel {
    PangoItem* pItem = nullptr;
    std::unique_ptr<gdi::AsciiGlyphTable> pTable;
};

struct AsciiModels {
    ~AsciiModels()
    {
        for (auto& [key, model] : items) {
            model.pTable.reset();
            if (model.pItem != nullptr)
                pango_item_free(model.pItem);
        }
    }
    // No item: the font needs another for some of it, or the itemizer splits it.
    std::unordered_map<AsciiModelKey, AsciiModel, AsciiModelHash> items;
};

const AsciiModel* AsciiItem(const TextTarget& target, const Font& font, double em, const std::string& text)
{
    bool letters = false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E)
            return nullptr;
        letters = letters || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    }
    if (text.empty())
        return nullptr;
    thread_local AsciiModels models;
    AsciiModelKey key{font.Family().Name(), font.GetStyle(), em, target.antialias, letters};
    auto found = models.items.find(key);
    if (found != models.items.end())
        return found->second.pItem != nullptr ? &found->second : nullptr;
    std::string sample;
    for (int c = 0x20; c <= 0x7E; ++c)
        if (letters || !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            sample.push_back(static_cast<char>(c));
    PangoAttrList* attrs = FontAttributes(font, em);
    GList* items = pango_itemize_with_base_dir(TextContext(target.antialias), PANGO_DIRECTION_LTR, sample.data(), 0,
                                               static_cast<int>(sample.size()), attrs, nullptr);
    pango_attr_list_unref(attrs);
    PangoItem* pModel = nullptr;
    if (items != nullptr && items->next == nullptr) {
        auto* item = static_cast<PangoItem*>(items->data);
        if (item->analysis.level % 2 == 0 && item->analysis.extra_attrs == nullptr &&
            item->length == static_cast<int>(sample.size())) {
            pModel = item;
            items->data = nullptr;
        }
    }
    g_list_free_full(items, [](gpointer p) {
        if (p != nullptr)
            pango_item_free(static_cast<PangoItem*>(p));
    });
    AsciiModel& model = models.items[std::move(key)];
    model.pItem = pModel;
    if (pModel == nullptr)
        return nullptr;
    model.pTable = std::make_unique<gdi::AsciiGlyphTable>(*pModel);
    return &model;
}

// The text shaped alone when a layout without a width would give one line
// of the same runs and draw no decoration on it (underline and strike-out
// lines are the renderer's); null otherwise, for a layout to shape it.
std::shared_ptr<ShapedText> ShapeAlone(const TextTarget& target, const std::string& input, const Font& font, double em,
                                       const StringFormat& format)
{
    if (t_layoutsOnly || (font.GetStyle() & (FontStyleUnderline | FontStyleStrikeout)) != 0)
        return nullptr;
    auto st = std::make_shared<ShapedText>();
    int underlineByte = -1;
    PrepareText(*st, input, static_cast<HotkeyPrefix>(format.GetHotkeyPrefix()), &underlineByte);
    if (underlineByte >= 0 || !OneLineText(st->text))
        return nullptr;
    if (const AsciiModel* pModel = AsciiItem(target, font, em, st->text); pModel != nullptr) {
        if (!t_shapeAsciiToo && st->alone.LayAs(*pModel->pItem, st->text, *pModel->pTable))
            ++t_laidFromTable;
        else
            st->alone.ShapeAs(*pModel->pItem, st->text);
    } else {
        PangoAttrList* attrs = FontAttributes(font, em);
        const bool shaped = st->alone.Shape(TextContext(target.antialias), st->text, attrs);
        pango_attr_list_unref(attrs);
        if (!shaped)
            return nullptr;
    }
    // Glyphs the renderer draws itself (boxes for missing ones) stay with it.
    for (const PangoGlyphItem* run : st->alone.Runs()) {
        PangoFont* f = run->item->analysis.font;
        cairo_scaled_font_t* scaled = f != nullptr ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(f)) : nullptr;
        if (scaled == nullptr || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS)
            return nullptr;
        for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
            if ((run->glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0)
                return nullptr;
        }
        st->aloneWidth += pango_glyph_string_get_width(run->glyphs);
    }
    ++t_shapesBuilt;
    ++t_shapedAlone;
    return st;
}

// A Pango layout of the text with font, attributes and tabs, no width yet.

std::shared_ptr<ShapedText> NewShape(const TextTarget& target, const std::string& input, const Font& font, double em,
                                     const StringFormat& format)
{
    ++t_shapesBuilt;
    auto st = std::make_shared<ShapedText>();
    int underlineByte = -1;
    PrepareText(*st, input, static_cast<HotkeyPrefix>(format.GetHotkeyPrefix()), &underlineByte);

    st->layout = pango_layout_new(TextContext(target.antialias));
    const INT style = font.GetStyle();
    PangoFontDescription* desc = NewFontDescription(font, em);
    pango_layout_set_font_description(st->layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(st->layout, st->text.c_str(), static_cast<int>(st->text.size()));
    pango_layout_set_alignment(st->layout, PANGO_ALIGN_LEFT);
    pango_layout_set_auto_dir(st->layout, FALSE);

    PangoAttrList* attrs = pango_attr_list_new();
    if (style & FontStyleUnderline)
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (style & FontStyleStrikeout)
        pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    if (underlineByte >= 0) {
        PangoAttribute* a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        a->start_index = static_cast<guint>(underlineByte);
        a->end_index = static_cast<guint>(underlineByte + Utf8Length(static_cast<unsigned char>(st->text[underlineByte])));
        pango_attr_list_insert(attrs, a);
    }
    pango_layout_set_attributes(st->layout, attrs);
    pango_attr_list_unref(attrs);

    if (!format.TabStops().empty()) {
        constexpr int kStops = 64;
        PangoTabArray* tabs = pango_tab_array_new(kStops, FALSE);
        double pos = format.FirstTabOffset();
        const auto& stops = format.TabStops();
        for (int i = 0; i < kStops; ++i) {
            double step = stops[std::min<std::size_t>(i, stops.size() - 1)];
            if (step <= 0)
                step = em * 4;   // a zero distance would stack every stop
            pos += step;
            pango_tab_array_set_tab(tabs, i, PANGO_TAB_LEFT, static_cast<int>(std::lround(pos * PANGO_SCALE)));
        }
        pango_layout_set_tabs(st->layout, tabs);
        pango_tab_array_free(tabs);
    }
    return st;
}

// The last values by key; the least recently used goes first. Per thread,
// as Pango objects are not shared between threads. Live values come back
// as a ride goes on (a cadence, a power band), so many are kept, found by
// their hash.
template <class Key, class Value, std::size_t Size>
class KeptValues {
public:
    std::shared_ptr<const Value> Find(const Key& key)
    {
        const auto it = m_index.find(key);
        if (it == m_index.end())
            return nullptr;
        m_order.splice(m_order.begin(), m_order, it->second.place);
        return it->second.value;
    }
    void Keep(Key key, std::shared_ptr<const Value> value)
    {
        // A key unequal to itself (a box of NaN size) could be neither found
        // nor put out again.
        if (!(key == key))
            return;
        if (const auto it = m_index.find(key); it != m_index.end()) {
            it->second.value = std::move(value);
            m_order.splice(m_order.begin(), m_order, it->second.place);
            return;
        }
        // The oldest goes, and its place in the order serves the new one.
        if (m_order.size() >= Size) {
            m_order.splice(m_order.begin(), m_order, std::prev(m_order.end()));
            m_index.erase(m_index.find(*m_order.front()));
        } else {
            m_order.push_front(nullptr);
        }
        const auto added = m_index.emplace(std::move(key), Entry{std::move(value), m_order.begin()}).first;
        m_order.front() = &added->first;
    }
    void Clear()
    {
        m_index.clear();
        m_order.clear();
    }
    std::size_t Count() const { return m_index.size(); }

private:
    // The latest first: the keys as the index holds them.
    using Order = std::list<const Key*>;
    struct Entry {
        std::shared_ptr<const Value> value;
        typename Order::iterator place;
    };
    struct Hash {
        std::size_t operator()(const Key& key) const { return HashOf(key); }
    };
    Order m_order;
    std::unordered_map<Key, Entry, Hash> m_index;
};

// Texts shaped without a width, kept apart from the layouts: the same
// string is measured at a point and then drawn in the box it measured, or
// with another format, and needs shaping only once.
using ShapeCache = KeptValues<ShapeKey, ShapedText, kKeptTexts>;

ShapeCache& KeptShapes()
{
    thread_local ShapeCache cache;
    return cache;
}

// Whether Pango, given this width, would lay the unwrapped shape out the
// same: one line no wider than the width is neither wrapped nor ellipsized.
bool FitsUnwrapped(const ShapedText& st, int pangoWidth)
{
    return st.LineCount() == 1 && st.Width(st.Line(0)) <= pangoWidth;
}

// With keptShapesOnly, a text the box makes wrap or trim is not laid out:
// needsLayout is set and nothing else is done.
Status BuildLayout(TextLayout& tl, const TextTarget& target, const std::string& input, const Font& font,
                   const RectF& rect, const StringFormat* formatIn, bool keptShapesOnly = false,
                   bool* needsLayout = nullptr)
{
    if (!font.Valid())
        return InvalidParameter;
    const StringFormat& format = formatIn != nullptr ? *formatIn : *StringFormat::GenericDefault();
    const INT flags = format.GetFormatFlags();
    tl.vertical = (flags & StringFormatFlagsDirectionVertical) != 0;
    const double scale = tl.vertical ? target.pageScaleX : target.pageScaleY;
    const double emPx = FontSizeInPixels(font, target);
    if (!(emPx > 0) || !(scale > 0))
        return InvalidParameter;
    const double em = emPx / scale;   // world units
    double ascentPerEm = 0, spacingPerEm = 0;
    FontLineMetrics(font, &ascentPerEm, &spacingPerEm);
    tl.lineHeight = em * spacingPerEm;
    tl.ascent = em * ascentPerEm;
    const double pad = format.Typographic() ? 0.0 : em / 6.0;

    // Local frame: x along the lines, y from line to line.
    const double width = tl.vertical ? rect.Height : rect.Width;
    const double height = tl.vertical ? rect.Width : rect.Height;
    tl.clip = (flags & StringFormatFlagsNoClip) == 0 && rect.Width > 0 && rect.Height > 0;

    // Wrapping and trimming.
    const StringTrimming trimming = format.GetTrimming();
    const bool ellipsis = trimming == StringTrimmingEllipsisCharacter || trimming == StringTrimmingEllipsisWord ||
                          trimming == StringTrimmingEllipsisPath;
    const bool noWrap = (flags & StringFormatFlagsNoWrap) != 0;
    const double avail = std::max(width - 2 * pad, 1.0 / PANGO_SCALE);
    int maxLines = -1;   // -1: no limit
    if (height > 0) {
        const double fit = height / tl.lineHeight;
        maxLines = (flags & StringFormatFlagsLineLimit) ? static_cast<int>(std::floor(fit + 1e-4))
                                                        : static_cast<int>(std::ceil(fit - 1e-4));
    }
    ShapeKey shapeKey = MakeShapeKey(target, input, font, em, format);
    if (width > 0 && (!noWrap || ellipsis)) {
        const int pangoWidth = static_cast<int>(std::floor(avail * PANGO_SCALE));
        std::shared_ptr<const ShapedText> unwrapped = KeptShapes().Find(shapeKey);
        if (unwrapped == nullptr) {
            unwrapped = ShapeAlone(target, input, font, em, format);
            if (unwrapped != nullptr)
                KeptShapes().Keep(std::move(shapeKey), unwrapped);
        }
        if (unwrapped != nullptr && FitsUnwrapped(*unwrapped, pangoWidth)) {
            tl.shaped = std::move(unwrapped);
        } else if (keptShapesOnly) {
            *needsLayout = true;
            return Ok;
        } else {
            std::shared_ptr<ShapedText> st = NewShape(target, input, font, em, format);
            pango_layout_set_width(st->layout, pangoWidth);
            pango_layout_set_wrap(st->layout, PANGO_WRAP_WORD_CHAR);
            // The last whole line carries the ellipsis; without a height limit
            // only lines that may not wrap get one.
            if (ellipsis && (noWrap || height > 0)) {
                pango_layout_set_ellipsize(st->layout, trimming == StringTrimmingEllipsisPath ? PANGO_ELLIPSIZE_MIDDLE
                                                                                              : PANGO_ELLIPSIZE_END);
                const int whole = std::max(1, static_cast<int>(std::floor(height / tl.lineHeight + 1e-4)));
                pango_layout_set_height(st->layout, noWrap ? -1 : -whole);
            }
            tl.shaped = std::move(st);
        }
    } else {
        tl.shaped = KeptShapes().Find(shapeKey);
        if (tl.shaped == nullptr) {
            tl.shaped = ShapeAlone(target, input, font, em, format);
            if (tl.shaped == nullptr)
                tl.shaped = NewShape(target, input, font, em, format);
            KeptShapes().Keep(std::move(shapeKey), tl.shaped);
        }
    }
    const ShapedText& shaped = *tl.shaped;
    const std::string& text = shaped.text;

    // The visible lines and their widths.
    tl.totalLines = shaped.LineCount();
    int visible = text.empty() ? 0 : tl.totalLines;
    if (maxLines >= 0)
        visible = std::min(visible, maxLines);
    const bool measureTrailing = (flags & StringFormatFlagsMeasureTrailingSpaces) != 0;
    const bool ellipsized = shaped.Ellipsized();
    double widest = 0;
    for (int i = 0; i < visible; ++i) {
        LineBox box;
        box.line = shaped.Line(i);
        box.width = FromPango(shaped.Width(box.line));
        if (!measureTrailing && !ellipsized) {
            const int start = ShapedText::Start(box.line);
            int end = start + shaped.Length(box.line);
            while (end > start && IsSpaceByte(text[end - 1]))
                --end;
            const int x = end > start ? shaped.IndexToX(box.line, end) : 0;
            box.width = std::min(box.width, FromPango(x));
        }
        widest = std::max(widest, box.width);
        tl.lines.push_back(box);
    }

    // Alignment. Right to left swaps near and far.
    auto factor = [](StringAlignment a) { return a == StringAlignmentCenter ? 0.5 : a == StringAlignmentFar ? 1.0 : 0.0; };
    StringAlignment align = format.GetAlignment();
    if ((flags & StringFormatFlagsDirectionRightToLeft) && align != StringAlignmentCenter)
        align = align == StringAlignmentNear ? StringAlignmentFar : StringAlignmentNear;
    const double ax = factor(align);
    const double ay = factor(format.GetLineAlignment());
    const int n = static_cast<int>(tl.lines.size());
    tl.boxW = n > 0 ? widest + 2 * pad : 0;
    tl.boxH = n * tl.lineHeight;
    // With no extent the layout is a point the text aligns to.
    tl.boxX = width > 0 ? (width - tl.boxW) * ax : -tl.boxW * ax;
    const double blockTop = height > 0 ? (height - n * tl.lineHeight) * ay : -n * tl.lineHeight * ay;
    tl.boxY = blockTop;
    if (height > 0 && !(flags & StringFormatFlagsLineLimit)) {
        // Lines cut by the layout's bottom count only as far as it reaches.
        tl.boxY = std::max(blockTop, 0.0);
        tl.boxH = std::max(0.0, std::min(blockTop + n * tl.lineHeight, height) - tl.boxY);
    }
    for (int i = 0; i < n; ++i) {
        LineBox& box = tl.lines[i];
        box.x = tl.boxX + pad + (widest - box.width) * ax;
        box.top = blockTop + i * tl.lineHeight;
    }
    return Ok;
}

// What a layout is made from: text, font, the box's size (not its place)
// and the format.
struct LayoutKey {
    std::size_t hash = 0;   // of the rest, taken once when the key is made
    std::string text;
    std::string family;
    INT style = 0;
    double emPx = 0;
    double scaleX = 0;
    double scaleY = 0;
    bool antialias = false;
    double width = 0;
    double height = 0;
    INT flags = 0;
    int alignment = 0;
    int lineAlignment = 0;
    int trimming = 0;
    int hotkeyPrefix = 0;
    bool typographic = false;
    REAL firstTabOffset = 0;
    std::vector<REAL> tabStops;

    bool operator==(const LayoutKey&) const = default;
};

std::size_t ComputeHash(const LayoutKey& k)
{
    return (KeyHash() << k.text << k.family << k.style << k.emPx << k.scaleX << k.scaleY << k.antialias << k.width
                      << k.height << k.flags << k.alignment << k.lineAlignment << k.trimming << k.hotkeyPrefix
                      << k.typographic << k.firstTabOffset << k.tabStops)
        .Value();
}

LayoutKey MakeLayoutKey(const TextTarget& target, const std::string& text, const Font& font, const RectF& rect,
                        const StringFormat* formatIn)
{
    const StringFormat& format = formatIn != nullptr ? *formatIn : *StringFormat::GenericDefault();
    LayoutKey key;
    key.text = text;
    key.family = font.Family().Name();
    key.style = font.GetStyle();
    key.emPx = FontSizeInPixels(font, target);
    key.scaleX = target.pageScaleX;
    key.scaleY = target.pageScaleY;
    key.antialias = target.antialias;
    key.width = rect.Width;
    key.height = rect.Height;
    key.flags = format.GetFormatFlags();
    key.alignment = format.GetAlignment();
    key.lineAlignment = format.GetLineAlignment();
    key.trimming = format.GetTrimming();
    key.hotkeyPrefix = format.GetHotkeyPrefix();
    key.typographic = format.Typographic();
    key.firstTabOffset = format.FirstTabOffset();
    key.tabStops = format.TabStops();
    key.hash = ComputeHash(key);
    return key;
}

std::size_t HashOf(const LayoutKey& k)
{
    return k.hash;
}

// Live read-outs draw the same few strings again and again (and measure
// them before): shaping them anew each time cost more than painting them.
// The layouts of the last strings are kept.
using LayoutCache = KeptValues<LayoutKey, TextLayout, kKeptTexts>;

LayoutCache& KeptLayouts()
{
    thread_local LayoutCache cache;
    return cache;
}

std::shared_ptr<const TextLayout> FindOrBuildLayout(const TextTarget& target, const std::string& text,
                                                    const Font& font, const RectF& rect, const StringFormat* format,
                                                    Status* status)
{
    *status = Ok;
    if (!font.Valid()) {
        *status = InvalidParameter;
        return nullptr;
    }
    // A text whose kept shape serves the box is laid out from it at each
    // call, which costs what finding a kept layout does: the layouts kept
    // are those of wrapped and trimmed texts, and a page of new texts keeps
    // no second copy of each.
    {
        auto fromShape = std::make_shared<TextLayout>();
        bool needsLayout = false;
        *status = BuildLayout(*fromShape, target, text, font, rect, format, true, &needsLayout);
        if (*status != Ok)
            return nullptr;
        if (!needsLayout)
            return fromShape;
    }
    LayoutKey key = MakeLayoutKey(target, text, font, rect, format);
    if (std::shared_ptr<const TextLayout> kept = KeptLayouts().Find(key))
        return kept;
    auto built = std::make_shared<TextLayout>();
    *status = BuildLayout(*built, target, text, font, rect, format);
    if (*status != Ok)
        return nullptr;
    KeptLayouts().Keep(std::move(key), built);
    return built;
}

// Local layout coordinates to world: vertical text is turned a quarter
// clockwise, its lines running down and following each other leftwards.
void ApplyLocalFrame(cairo_t* cr, const TextLayout& tl, const RectF& rect)
{
    if (tl.vertical) {
        cairo_translate(cr, rect.X + rect.Width, rect.Y);
        cairo_rotate(cr, M_PI / 2);
    } else {
        cairo_translate(cr, rect.X, rect.Y);
    }
}

RectF LocalToWorld(const TextLayout& tl, const RectF& rect, double x, double y, double w, double h)
{
    if (tl.vertical)
        return RectF(static_cast<REAL>(rect.X + rect.Width - y - h), static_cast<REAL>(rect.Y + x), static_cast<REAL>(h),
                     static_cast<REAL>(w));
    return RectF(static_cast<REAL>(rect.X + x), static_cast<REAL>(rect.Y + y), static_cast<REAL>(w), static_cast<REAL>(h));
}

}  // namespace

void ForgetTextLayouts()
{
    KeptLayouts().Clear();
    KeptShapes().Clear();
}

std::size_t TextLayoutsKept()
{
    return KeptLayouts().Count();
}

std::size_t TextShapesBuilt()
{
    return t_shapesBuilt;
}

std::size_t TextShapedAlone()
{
    return t_shapedAlone;
}

void ShapeTextInLayoutsOnly(bool layoutsOnly)
{
    t_layoutsOnly = layoutsOnly;
}

std::size_t TextsLaidFromGlyphTable()
{
    return t_laidFromTable;
}

std::size_t TextsDrawnTogether()
{
    return t_drawnTogether;
}

void ShapeAsciiTextToo(bool shape)
{
    t_shapeAsciiToo = shape;
}

namespace {

void ShowLayout(cairo_t* cr, const TextLayout& tl, const RectF& layout, const Brush& brush)
{
    cairo_save(cr);
    if (tl.clip) {
        cairo_new_path(cr);
        cairo_rectangle(cr, layout.X, layout.Y, layout.Width, layout.Height);
        cairo_clip(cr);
    }
    SetBrushSource(cr, brush);
    ApplyLocalFrame(cr, tl, layout);
    for (const LineBox& box : tl.lines) {
        cairo_move_to(cr, box.x, box.top + tl.ascent);
        tl.shaped->Show(cr, box.line);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

// The glyphs of several one-line texts gathered for one cairo_show_glyphs
// where Cairo would draw them as it draws each text alone: every text
// alone then has no glyph overlapping the box of the glyphs before it
// (Cairo composites each glyph straight onto the target, in order) and its
// glyphs inside its clip (Cairo drops the clip), and so does the whole.
// The boxes are Cairo's glyph boxes widened by what rounding may add.
class GlyphBatch {
public:
    GlyphBatch(cairo_t* cr, const Brush& brush, const PixelRect& clipBox) : m_cr(cr), m_brush(brush), m_clip(clipBox)
    {
    }
    GlyphBatch(const GlyphBatch&) = delete;
    GlyphBatch& operator=(const GlyphBatch&) = delete;
    ~GlyphBatch()
    {
        cairo_scaled_font_destroy(m_font);
        cairo_scaled_font_destroy(m_inkFont);
    }

    // Takes the text's glyphs, or false (nothing kept) when it must be drawn
    // alone, after Flush.
    bool Add(const TextLayout& tl, const RectF& layout)
    {
        if (!Place(tl, layout))
            return false;
        if (m_font != nullptr && (m_textFont != m_font || Overlaps(m_box, m_hasBox)))
            Flush();
        if (m_font == nullptr) {
            // Alone, as the first of a batch: its own glyphs must pass.
            if (!Overlaps(Box{}, false))
                return Start();
            return false;
        }
        Join();
        return true;
    }

    void Flush()
    {
        if (m_font == nullptr)
            return;
        cairo_save(m_cr);
        SetBrushSource(m_cr, m_brush);
        cairo_identity_matrix(m_cr);
        cairo_set_scaled_font(m_cr, m_font);
        cairo_show_glyphs(m_cr, m_glyphs.data(), static_cast<int>(m_glyphs.size()));
        cairo_restore(m_cr);
        if (m_nTexts > 1)
            t_drawnTogether += m_nTexts;
        m_nTexts = 0;
        m_glyphs.clear();
        m_hasBox = false;
        cairo_scaled_font_destroy(m_font);
        m_font = nullptr;
    }

private:
    struct Box {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    struct Ink {
        Box box;
        bool empty = true;
    };

    static bool Translation(const cairo_matrix_t& m) { return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0; }

    // The text's glyphs in device space where the text alone would put
    // them, with their boxes; false for a text Cairo would not draw as
    // plain glyphs of one font in its clip.
    bool Place(const TextLayout& tl, const RectF& layout)
    {
        m_text.clear();
        m_textBoxes.clear();
        m_textFont = nullptr;
        if (tl.vertical || tl.lines.size() != 1 || tl.lines.front().line != nullptr)
            return false;
        const LineBox& line = tl.lines.front();
        // As ShowLayout moves there: the current point goes through
        // Cairo's fixed point, and the glyphs through the text's matrix.
        cairo_save(m_cr);
        cairo_translate(m_cr, layout.X, layout.Y);
        cairo_move_to(m_cr, line.x, line.top + tl.ascent);
        double x = 0, y = 0;
        cairo_get_current_point(m_cr, &x, &y);
        cairo_matrix_t ctm;
        cairo_get_matrix(m_cr, &ctm);
        cairo_new_path(m_cr);
        cairo_restore(m_cr);
        if (!Translation(ctm))
            return false;
        int offset = 0;
        for (const PangoGlyphItem* run : tl.shaped->alone.Runs()) {
            PangoFont* font = run->item->analysis.font;
            cairo_scaled_font_t* scaled =
                font != nullptr ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)) : nullptr;
            if (scaled == nullptr || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS ||
                (m_textFont != nullptr && scaled != m_textFont))
                return false;
            if (m_textFont == nullptr && !PlainFont(scaled))
                return false;
            m_textFont = scaled;
            const double runX = x + static_cast<double>(offset) / PANGO_SCALE;
            const PangoGlyphString* glyphs = run->glyphs;
            int position = 0;
            for (int i = 0; i < glyphs->num_glyphs; ++i) {
                const PangoGlyphInfo& g = glyphs->glyphs[i];
                if (g.glyph != PANGO_GLYPH_EMPTY) {
                    if ((g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0)
                        return false;
                    const double gy =
                        g.geometry.y_offset == 0 ? y : y + static_cast<double>(g.geometry.y_offset) / PANGO_SCALE;
                    const double gx = runX + static_cast<double>(position + g.geometry.x_offset) / PANGO_SCALE;
                    // Cairo adds the matrix's translation to each glyph.
                    m_text.push_back(cairo_glyph_t{g.glyph, gx + ctm.x0, gy + ctm.y0});
                }
                position += g.geometry.width;
            }
            offset += pango_glyph_string_get_width(run->glyphs);
        }
        // A single glyph takes another way through Cairo.
        if (m_text.size() < 2)
            return false;
        if (m_textFont != m_inkFont) {
            m_inks.clear();
            cairo_scaled_font_destroy(m_inkFont);
            m_inkFont = cairo_scaled_font_reference(m_textFont);
        }
        // The clip the text alone has: its box, whose sides may lie between
        // pixels and move by Cairo's rounding, within the target's clip.
        cairo_matrix_t frame;
        cairo_get_matrix(m_cr, &frame);
        constexpr double kSlack = 1.0 / 64;
        const double left = layout.X + frame.x0;
        const double top = layout.Y + frame.y0;
        double il = m_clip.x, it = m_clip.y;
        double ir = static_cast<double>(m_clip.x) + m_clip.width, ib = static_cast<double>(m_clip.y) + m_clip.height;
        if (tl.clip) {
            il = std::max(il, std::ceil(left + kSlack));
            it = std::max(it, std::ceil(top + kSlack));
            ir = std::min(ir, std::floor(left + layout.Width - kSlack));
            ib = std::min(ib, std::floor(top + layout.Height - kSlack));
        }
        // Cairo leaves out glyphs far outside the clip.
        cairo_matrix_t scale;
        cairo_scaled_font_get_scale_matrix(m_textFont, &scale);
        const double far = 10 * std::min(std::fabs(scale.xx), std::fabs(scale.yy));
        for (const cairo_glyph_t& glyph : m_text) {
            const Ink& ink = InkOf(glyph.index);
            // At the glyph's position, or that rounded to a pixel.
            const double rx = std::floor(glyph.x + 0.5);
            const double ry = std::floor(glyph.y + 0.5);
            constexpr double kFixed = 1.0 / 128;
            Box b;
            b.x1 = std::min(glyph.x, rx) + ink.box.x1 - kFixed;
            b.x2 = std::max(glyph.x, rx) + ink.box.x2 + kFixed;
            b.y1 = std::min(glyph.y, ry) + ink.box.y1 - kFixed;
            b.y2 = std::max(glyph.y, ry) + ink.box.y2 + kFixed;
            if (std::floor(b.x1) < il || std::ceil(b.x2) > ir || std::floor(b.y1) < it || std::ceil(b.y2) > ib)
                return false;
            if (glyph.x < il - far || glyph.x > ir + far || glyph.y < it - far || glyph.y > ib + far)
                return false;
            m_textBoxes.push_back(Ink{b, ink.empty});
        }
        return true;
    }

    // Cairo's own glyph and target set-up apply: the font's matrix without
    // translation and the target without device offset or scale.
    bool PlainFont(cairo_scaled_font_t* scaled) const
    {
        cairo_matrix_t fontCtm, fontMatrix;
        cairo_scaled_font_get_ctm(scaled, &fontCtm);
        cairo_scaled_font_get_font_matrix(scaled, &fontMatrix);
        cairo_surface_t* target = cairo_get_target(m_cr);
        double ox = 0, oy = 0, sx = 1, sy = 1;
        cairo_surface_get_device_offset(target, &ox, &oy);
        cairo_surface_get_device_scale(target, &sx, &sy);
        return Translation(fontCtm) && fontCtm.x0 == 0 && fontCtm.y0 == 0 && fontMatrix.x0 == 0 &&
               fontMatrix.y0 == 0 && ox == 0 && oy == 0 && sx == 1 && sy == 1 &&
               cairo_surface_has_show_text_glyphs(target) == 0;
    }

    const Ink& InkOf(unsigned long index)
    {
        for (const auto& [glyph, ink] : m_inks)
            if (glyph == index)
                return ink;
        cairo_glyph_t glyph{index, 0, 0};
        cairo_text_extents_t e;
        cairo_scaled_font_glyph_extents(m_inkFont, &glyph, 1, &e);
        Ink ink;
        ink.box = Box{e.x_bearing, e.y_bearing, e.x_bearing + e.width, e.y_bearing + e.height};
        ink.empty = !(e.width > 0) || !(e.height > 0);
        m_inks.emplace_back(index, ink);
        return m_inks.back().second;
    }

    // Cairo's test over the text's glyphs, each against the box of those
    // before it (box, when hasBox, holds the glyphs before the text).
    bool Overlaps(Box box, bool hasBox) const
    {
        for (const Ink& t : m_textBoxes) {
            const Box& b = t.box;
            if (hasBox && !t.empty && b.x2 > box.x1 && b.x1 < box.x2 && b.y2 > box.y1 && b.y1 < box.y2)
                return true;
            Grow(box, hasBox, b);
        }
        return false;
    }

    static void Grow(Box& box, bool& hasBox, const Box& b)
    {
        if (!hasBox) {
            box = b;
            hasBox = true;
            return;
        }
        box.x1 = std::min(box.x1, b.x1);
        box.y1 = std::min(box.y1, b.y1);
        box.x2 = std::max(box.x2, b.x2);
        box.y2 = std::max(box.y2, b.y2);
    }

    bool Start()
    {
        m_font = cairo_scaled_font_reference(m_textFont);
        Join();
        return true;
    }

    void Join()
    {
        ++m_nTexts;
        m_glyphs.insert(m_glyphs.end(), m_text.begin(), m_text.end());
        for (const Ink& t : m_textBoxes)
            Grow(m_box, m_hasBox, t.box);
    }

    cairo_t* m_cr;
    const Brush& m_brush;
    PixelRect m_clip;
    cairo_scaled_font_t* m_font = nullptr;   // the batch's, referenced
    std::vector<cairo_glyph_t> m_glyphs;
    std::size_t m_nTexts = 0;
    Box m_box;
    bool m_hasBox = false;
    // The text being placed.
    cairo_scaled_font_t* m_textFont = nullptr;
    std::vector<cairo_glyph_t> m_text;
    std::vector<Ink> m_textBoxes;
    // Glyph inks of one font (a row of figures uses a dozen); referenced.
    cairo_scaled_font_t* m_inkFont = nullptr;
    std::vector<std::pair<unsigned long, Ink>> m_inks;
};

}  // namespace

Status DrawString(cairo_t* cr, const TextTarget& target, const std::string& text, const Font& font,
                  const RectF& layout, const StringFormat* format, const Brush& brush)
{
    if (cr == nullptr)
        return InvalidParameter;
    Status status = Ok;
    const std::shared_ptr<const TextLayout> built = FindOrBuildLayout(target, text, font, layout, format, &status);
    if (status != Ok || built->lines.empty())
        return status;
    ShowLayout(cr, *built, layout, brush);
    return Ok;
}

Status DrawStrings(cairo_t* cr, const TextTarget& target, const StringBox* boxes, INT count, const Font& font,
                   const StringFormat* format, const Brush& brush, const PixelRect* clipBox)
{
    if (cr == nullptr || (boxes == nullptr && count > 0))
        return InvalidParameter;
    const bool together = clipBox != nullptr && brush.GetType() == BrushTypeSolidColor;
    GlyphBatch batch(cr, brush, together ? *clipBox : PixelRect{});
    for (INT i = 0; i < count; ++i) {
        const StringBox& box = boxes[i];
        const std::string text = box.text == nullptr ? std::string()
                                 : box.length < 0    ? std::string(box.text)
                                                     : std::string(box.text, static_cast<std::size_t>(box.length));
        Status status = Ok;
        const std::shared_ptr<const TextLayout> built = FindOrBuildLayout(target, text, font, box.layout, format, &status);
        if (status != Ok) {
            batch.Flush();
            return status;
        }
        if (built->lines.empty())
            continue;
        if (together && batch.Add(*built, box.layout))
            continue;
        batch.Flush();
        ShowLayout(cr, *built, box.layout, brush);
    }
    batch.Flush();
    return Ok;
}

Status MeasureString(cairo_t*, const TextTarget& target, const std::string& text, const Font& font,
                     const RectF& layout, const StringFormat* format, RectF* bounds, INT* codepointsFitted,
                     INT* linesFilled)
{
    if (bounds == nullptr)
        return InvalidParameter;
    Status status = Ok;
    const std::shared_ptr<const TextLayout> built = FindOrBuildLayout(target, text, font, layout, format, &status);
    if (status != Ok)
        return status;
    const TextLayout& tl = *built;
    if (tl.lines.empty()) {
        *bounds = RectF(layout.X, layout.Y, 0, 0);
    } else {
        *bounds = LocalToWorld(tl, layout, tl.boxX, tl.boxY, tl.boxW, tl.boxH);
    }
    if (codepointsFitted != nullptr) {
        int units = 0;
        if (!tl.lines.empty()) {
            if (static_cast<int>(tl.lines.size()) == tl.totalLines) {
                units = tl.shaped->unitOfByte.back();
            } else {
                const int next = ShapedText::Start(tl.shaped->Line(static_cast<int>(tl.lines.size())));
                units = tl.shaped->unitOfByte[std::min<std::size_t>(next, tl.shaped->unitOfByte.size() - 1)];
            }
        }
        *codepointsFitted = units;
    }
    if (linesFilled != nullptr)
        *linesFilled = static_cast<INT>(tl.lines.size());
    return Ok;
}

Status MeasureCharacterRanges(cairo_t*, const TextTarget& target, const std::string& text, const Font& font,
                              const RectF& layout, const StringFormat* format, INT regionCount, Region* regions)
{
    const INT count = format != nullptr ? format->GetMeasurableCharacterRangeCount() : 0;
    if (regions == nullptr || regionCount < count)
        return InvalidParameter;
    Status status = Ok;
    const std::shared_ptr<const TextLayout> built = FindOrBuildLayout(target, text, font, layout, format, &status);
    if (status != Ok)
        return status;
    const TextLayout& tl = *built;
    const int units = static_cast<int>(tl.shaped->byteOfUnit.size()) - 1;
    for (INT r = 0; r < count; ++r) {
        CharacterRange range = format->Ranges()[r];
        if (range.Length < 0) {
            range.First += range.Length;
            range.Length = -range.Length;
        }
        if (range.First < 0 || range.First + range.Length > units)
            return InvalidParameter;
        regions[r].MakeEmpty();
        if (range.Length == 0)
            continue;
        const int begin = tl.shaped->byteOfUnit[range.First];
        const int end = tl.shaped->byteOfUnit[range.First + range.Length];
        for (const LineBox& box : tl.lines) {
            const int ls = ShapedText::Start(box.line);
            const int le = ls + tl.shaped->Length(box.line);
            const int s = std::max(begin, ls);
            const int e = std::min(end, le);
            if (s >= e)
                continue;
            const int xs = tl.shaped->IndexToX(box.line, s);
            const int xe = tl.shaped->IndexToX(box.line, e);
            const double left = box.x + FromPango(std::min(xs, xe));
            const double w = FromPango(std::abs(xe - xs));
            regions[r].Union(LocalToWorld(tl, layout, left, box.top, w, tl.lineHeight));
        }
    }
    return Ok;
}

}  // namespace Gdiplus::detail

// Text on a device context. Text is shaped once with Pango in device pixels
// and the very glyphs measured are the ones drawn, with GDI's spacing
// (character extra, justification, lpDx, tab stops) put into the glyph
// advances. Kerning and ligatures are off: GDI places each character by
// its own advance, so the extent of a text is the sum of its characters'.

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiDeviceContext.h"
#include "platform/gdi/GdiFonts.h"
#include "platform/gdi/GlyphRuns.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using gdi::DeviceContext;
using gdi::TextFont;

// Pango layouts are reference-counted GObjects, so LayoutPtr gives its reference back with
// g_object_unref instead of calling delete.
struct GObjectUnref {
    void operator()(gpointer p) const { g_object_unref(p); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;

// Widths are fractional; a caller that sizes a box from an extent must
// find the text fitting in it, so extents round up (the slack absorbs the
// error of converting between device and logical units).
int CeilUnits(double v)
{
    // The small allowance keeps float noise from costing a whole unit: 12.00005 gives 12, while
    // 12.3 gives 13.
    return static_cast<int>(std::ceil(v - 1e-4));
}

// Device pixels per logical unit along x. A scale that is not positive becomes 1, so callers such
// as Extent and Metrics can divide by the result.
double UnitX(const DeviceContext& dc)
{
    double s = dc.ScaleX(1.0);
    return s > 0 ? s : 1.0;
}

double UnitY(const DeviceContext& dc)
{
    double s = dc.ScaleY(1.0);
    return s > 0 ? s : 1.0;
}

// Resolves the "-1 means up to the terminator" convention. A null string has length 0 whatever the
// count says, and a count of zero or more is taken as it stands, without looking for a terminator.
int Length(LPCTSTR s, int n)
{
    if (s == nullptr)
        return 0;
    return n < 0 ? static_cast<int>(std::strlen(s)) : n;
}

// UTF-8 continuation bytes have the form 10xxxxxx, and every other byte starts a character. For C3
// A9 (one accented letter), C3 masks to C0 and counts, A9 masks to 80 and does not.
bool IsLeadByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// GDI spacing applied on top of the font's own advances, in device pixels.
struct Spacing {
    // Added once per character, by counting lead bytes, and not per byte.
    double charExtra = 0;
    double breakExtra = 0;        // spread evenly over breakCount spaces
    int breakCount = 0;
    // When set, these widths replace the font's advances, and the character, break and tab spacing
    // are all skipped. The array is borrowed and must have an entry for every byte of the text
    // handed to Apply.
    const int* dx = nullptr;      // per byte, logical units
    double dxScale = 1;
    double tabWidth = 0;          // > 0: tabs jump to multiples of it
};

// Converts the context's spacing from logical units to device pixels, the unit ShapedLine works
// in. With no justification count the break fields stay 0, which also keeps Apply from dividing by
// zero.
Spacing SpacingOf(const DeviceContext& dc)
{
    Spacing sp;
    sp.charExtra = dc.charExtra * UnitX(dc);
    if (dc.justifyCount > 0) {
        sp.breakExtra = dc.justifyExtra * UnitX(dc);
        sp.breakCount = dc.justifyCount;
    }
    return sp;
}

// The smallest box around what a call paints, in device pixels.
struct PaintedBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool empty = true;

    void Add(double x, double y, double w, double h)
    {
        // A box without area paints nothing and must not stretch the result towards its position.
        if (w <= 0 || h <= 0)
            return;
        // The first real box replaces the initial zeros. Merging with them instead would pull the
        // origin (0, 0) into every result.
        if (empty) {
            left = x;
            top = y;
            right = x + w;
            bottom = y + h;
            empty = false;
            return;
        }
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + w);
        bottom = std::max(bottom, y + h);
    }
};

// A text shaped with a font: Pango's glyphs and the characters they draw.
// Bytes that are not valid UTF-8 become '?' and control characters
// spaces, byte for byte, so indexes into the caller's string stay valid.
// A context keeps its latest shapings (TextShapings) and lines share them:
// the glyph widths are the only part that changes, and each line sets them
// right before it draws or measures ink.
struct Shaping {
    // The smallest piece of text that can be placed by itself: the consecutive glyphs of one glyph
    // string that share a starting byte. A base letter with a combining mark can be one cluster of
    // two glyphs. The bytes covered are [start, end), natural is the summed width in pixels, and
    // glyphs is borrowed from the run.
    struct Cluster {
        int start = 0;
        int end = 0;
        double natural = 0;
        PangoGlyphString* glyphs = nullptr;
        int lastGlyph = 0;
        int lastNatural = 0;      // the last glyph's own width, Pango units
    };

    // Cleans the text first, then shapes it, then groups the glyphs. The order matters because
    // cluster offsets refer to the cleaned text. n must already be resolved to a real length, as
    // Length does.
    Shaping(DeviceContext& dc, const TextFont& font, const char* s, int n) : text(s, n)
    {
        for (std::size_t i = 0; i < text.size();) {
            const char* p = text.data() + i;
            gunichar c = g_utf8_get_char_validated(p, static_cast<gssize>(text.size() - i));
            if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
                text[i] = '?';
                ++i;
                continue;
            }
            // Tabs are kept because ShapeAlone looks for them and Apply moves them to tab stops.
            if (c < 0x20 && c != '\t')
                text[i] = ' ';
            i += static_cast<std::size_t>(g_utf8_next_char(p) - p);
        }
        PangoContext* context = gdi::MeasureContext(dc);
        // The quick path is tried first. When it declines it leaves runs empty, so the layout path
        // can fill them from scratch.
        if (!ShapeAlone(context, font))
            ShapeInLayout(context, font);
        CollectClusters();
    }
    // Clusters and runs hold raw pointers into glyph strings owned by this object's members, so a
    // member-wise copy would point into the original.
    Shaping(const Shaping&) = delete;
    Shaping& operator=(const Shaping&) = delete;

    std::string text;
    // Left to right; owned by alone or by the layout.
    std::vector<PangoGlyphItem*> runs;
    // Sorted by starting byte, each one ending where the next begins. ShapedLine keeps its own
    // array parallel to this one.
    std::vector<Cluster> clusters;

private:
    gdi::GlyphRuns alone;
    LayoutPtr layout;

    // Builds a list the caller must unref; the attributes inserted belong to the list. The font is
    // passed when items are shaped alone, and is null for a layout, which gets its font
    // description separately.
    static PangoAttrList* Attributes(const TextFont* font)
    {
        PangoAttrList* attrs = pango_attr_list_new();
        if (font != nullptr)
            pango_attr_list_insert(attrs, pango_attr_font_desc_new(font->desc));
        pango_attr_list_insert(attrs, pango_attr_font_features_new("kern 0, liga 0, clig 0"));
        return attrs;
    }

    // Items shaped one by one, as a layout shapes a line it need not
    // break, without the layout's own work for a text this short. A tab
    // (a layout's tab stops) or right-to-left text (its run order) needs
    // the layout: false, and nothing kept.
    bool ShapeAlone(PangoContext* context, const TextFont& font)
    {
        if (text.find('\t') != std::string::npos)
            return false;
        PangoAttrList* attrs = Attributes(&font);
        const bool shaped = alone.Shape(context, text, attrs);
        pango_attr_list_unref(attrs);
        if (shaped)
            runs = alone.Runs();
        return shaped;
    }

    // Shapes through a full PangoLayout, which must live as long as this object because the runs
    // collected here stay its property.
    void ShapeInLayout(PangoContext* context, const TextFont& font)
    {
        layout.reset(pango_layout_new(context));
        pango_layout_set_font_description(layout.get(), font.desc);
        // The base direction comes from the context and is not guessed from the text's first
        // strong character.
        pango_layout_set_auto_dir(layout.get(), FALSE);
        PangoAttrList* attrs = Attributes(nullptr);
        pango_layout_set_attributes(layout.get(), attrs);
        pango_attr_list_unref(attrs);
        pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
        // Just the first line is read. The constructor has turned line feeds and carriage returns
        // into spaces, so those cannot start a second one.
        if (PangoLayoutLine* line = pango_layout_get_line(layout.get(), 0)) {
            for (GSList* l = line->runs; l != nullptr; l = l->next)
                runs.push_back(static_cast<PangoGlyphItem*>(l->data));
        }
    }

    // Turns glyphs, which come in visual order, into clusters in byte order. It must run while the
    // glyph widths are still the font's own, since SpaceGlyphs overwrites them later and relies on
    // the values saved here.
    void CollectClusters()
    {
        for (PangoGlyphItem* run : runs) {
            PangoGlyphString* gs = run->glyphs;
            for (int i = 0; i < gs->num_glyphs; ++i) {
                // log_clusters counts from the start of the item, so the item's offset is added:
                // value 2 in an item starting at byte 6 means byte 8 of the text.
                int start = run->item->offset + gs->log_clusters[i];
                int w = gs->glyphs[i].geometry.width;
                // A glyph with the same starting byte as the one before it joins that cluster. The
                // last glyph is remembered because it is the one whose width absorbs extra
                // spacing.
                if (!clusters.empty() && clusters.back().start == start && clusters.back().glyphs == gs) {
                    Cluster& c = clusters.back();
                    c.natural += w / static_cast<double>(PANGO_SCALE);
                    c.lastGlyph = i;
                    c.lastNatural = w;
                    continue;
                }
                Cluster c;
                c.start = start;
                c.natural = w / static_cast<double>(PANGO_SCALE);
                c.glyphs = gs;
                c.lastGlyph = i;
                c.lastNatural = w;
                clusters.push_back(c);
            }
        }
        // Right-to-left runs deliver their glyphs with falling byte offsets. Sorting restores text
        // order, which the ends computed below and the running position in Apply depend on.
        std::stable_sort(clusters.begin(), clusters.end(),
                         [](const Cluster& a, const Cluster& b) { return a.start < b.start; });
        // A cluster reaches to the next one's start, and the last to the end of the text. Starts
        // 0, 1, 4 in a five-byte text give [0,1), [1,4) and [4,5).
        for (std::size_t k = 0; k < clusters.size(); ++k)
            clusters[k].end = k + 1 < clusters.size() ? clusters[k + 1].start : static_cast<int>(text.size());
    }
};

}  // namespace

namespace gdi {

// The shapings a context made last, by font and text. Each entry holds its
// font, so a font's address cannot come back as another font's while its
// shapings are kept.
struct TextShapings {
    static constexpr std::size_t kCapacity = 128;

    // The font is compared by address and the text by the caller's bytes as passed in, before
    // Shaping replaces any of them.
    struct Key {
        const TextFont* font;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            return std::hash<std::string_view>()(k.text) ^ (std::hash<const void*>()(k.font) << 1);
        }
    };
    struct Entry {
        Key key;
        std::shared_ptr<const TextFont> font;
        std::shared_ptr<Shaping> shaping;
    };

    // A least-recently-used lookup. A hit moves to the front of the list; a miss shapes the text,
    // stores it in front and drops the entry at the back once there are more than kCapacity. The
    // result is shared, so a shaping that is dropped lives on while a ShapedLine still holds it.
    std::shared_ptr<Shaping> Find(DeviceContext& dc, const std::shared_ptr<const TextFont>& font, const char* s, int n)
    {
        Key key{font.get(), std::string(s, static_cast<std::size_t>(n))};
        if (auto it = index.find(key); it != index.end()) {
            // splice relinks the node without copying it, so the iterator kept in index stays
            // valid.
            order.splice(order.begin(), order, it->second);
            return it->second->shaping;
        }
        // Shaping happens before either container is touched, so an exception here leaves the
        // cache as it was.
        auto shaping = std::make_shared<Shaping>(dc, *font, s, n);
        order.push_front(Entry{key, font, shaping});
        index.emplace(std::move(key), order.begin());
        if (order.size() > kCapacity) {
            // The index entry goes first, because the key used to find it lives in the list node
            // that pop_back destroys.
            index.erase(order.back().key);
            order.pop_back();
        }
        return shaping;
    }

    std::list<Entry> order;   // most recently used first
    // Holds iterators into order, so each insertion or removal has to be made in both containers.
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
};

// Defined after TextShapings is complete, so that delete runs its destructor.
void TextShapingsDeleter::operator()(TextShapings* p) const
{
    delete p;
}

}  // namespace gdi

namespace {

// Creates the context's cache on the first text it shapes or measures.
std::shared_ptr<Shaping> ShapingOf(DeviceContext& dc, const std::shared_ptr<const TextFont>& font, const char* s, int n)
{
    if (!dc.textShapings)
        dc.textShapings.reset(new gdi::TextShapings);
    return dc.textShapings->Find(dc, font, s, n);
}

// One line of shaped text with GDI's spacing applied to its advances.
class ShapedLine {
public:
    // Applies plain spacing at once, so widths and ends are usable straight away. Callers that
    // want the context's spacing call Apply again with it.
    ShapedLine(DeviceContext& dc, const std::shared_ptr<const TextFont>& font, const char* s, int n)
        : shaping_(ShapingOf(dc, font, s, n))
    {
        Apply(Spacing{});
    }

    // The cleaned text, equal in byte length to the string passed in.
    const std::string& Text() const { return shaping_->text; }
    double Width() const { return width_; }
    // The advance from the start of the text to the end of the character
    // that holds byte i.
    double EndOf(int i) const { return ends_[static_cast<std::size_t>(i)]; }
    // The left edge of the character holding byte i; a byte in the middle of a character gives
    // that character's start. An index past the text gives the full width.
    double StartOf(int i) const
    {
        const std::vector<Shaping::Cluster>& clusters = shaping_->clusters;
        for (std::size_t k = 0; k < clusters.size(); ++k) {
            if (i >= clusters[k].start && i < clusters[k].end)
                return placed_[k].x;
        }
        return width_;
    }
    // Byte offsets where characters start, in order, and the text's length.
    std::vector<int> Boundaries() const
    {
        // For a one-byte, a three-byte and a one-byte character this gives 0, 1, 4, 5. An empty
        // text gives just 0.
        std::vector<int> b;
        for (const Shaping::Cluster& c : shaping_->clusters)
            b.push_back(c.start);
        b.push_back(static_cast<int>(Text().size()));
        return b;
    }

    // Lays the clusters out from x = 0 and records each one's position, each byte's end and the
    // total width. It starts from the natural widths every time, so repeated calls replace one
    // another and do not add up. The shared glyphs stay untouched until SpaceGlyphs.
    void Apply(const Spacing& sp)
    {
        const std::string& text = Text();
        const std::vector<Shaping::Cluster>& clusters = shaping_->clusters;
        ends_.assign(text.size(), 0.0);
        placed_.assign(clusters.size(), Placed{});
        double x = 0;
        int breaks = 0;
        for (std::size_t k = 0; k < clusters.size(); ++k) {
            const Shaping::Cluster& c = clusters[k];
            double adv;
            // A character's advance is the sum of its bytes' entries: a two-byte character with
            // widths 7 and 0 at scale 2 advances 14 pixels.
            if (sp.dx != nullptr) {
                adv = 0;
                for (int b = c.start; b < c.end; ++b)
                    adv += sp.dx[b] * sp.dxScale;
            } else {
                adv = c.natural;
                // A cluster can hold several characters, and each gets the extra: a letter
                // followed by a combining mark has two lead bytes and so takes it twice.
                for (int b = c.start; b < c.end; ++b) {
                    if (IsLeadByte(text[static_cast<std::size_t>(b)]))
                        adv += sp.charExtra;
                }
                char first = text[static_cast<std::size_t>(c.start)];
                // The first breakCount spaces each take an equal share and later ones keep their
                // normal width. With 10 extra pixels over 4 breaks, each of the first four spaces
                // grows by 2.5.
                if (first == ' ' && breaks < sp.breakCount) {
                    adv += sp.breakExtra / sp.breakCount;
                    ++breaks;
                }
                // Advances to the next multiple of tabWidth, replacing width and extras computed
                // so far. With stops every 64 pixels, a tab at 20 advances 44 and one at 64
                // advances a full 64. The tiny term treats 63.99999 as already on the stop, which
                // avoids a tab of nearly no width.
                if (first == '\t' && sp.tabWidth > 0)
                    adv = (std::floor(x / sp.tabWidth + 1e-6) + 1) * sp.tabWidth - x;
            }
            placed_[k] = Placed{x, adv};
            x += adv;
            // Every byte of a cluster gets the same end, so EndOf works for an index inside a
            // character.
            for (int b = c.start; b < c.end; ++b)
                ends_[static_cast<std::size_t>(b)] = x;
        }
        width_ = x;
    }

    // Draws the glyphs with their baseline starting at (x, y).
    void Draw(cairo_t* cr, double x, double y)
    {
        // Another line with the same text may share these glyphs and have left its own spacing in
        // them, so this line's widths are written just before use.
        SpaceGlyphs();
        double runX = x;
        for (PangoGlyphItem* run : shaping_->runs) {
            // gdi::ShowGlyphs gets the first try; when it returns false, Pango draws the run from
            // the same point.
            if (!ShowGlyphs(cr, run->item->analysis.font, run->glyphs, runX, y)) {
                cairo_move_to(cr, runX, y);
                pango_cairo_show_glyph_string(cr, run->item->analysis.font, run->glyphs);
            }
            // The width read here already includes the spacing SpaceGlyphs wrote, so the next run
            // starts where this one ends.
            runX += pango_glyph_string_get_width(run->glyphs) / static_cast<double>(PANGO_SCALE);
        }
    }

    // Adds the ink of the glyphs, drawn as Draw draws them, to box.
    void AddInk(double x, double y, PaintedBox& box)
    {
        SpaceGlyphs();
        double runX = x;
        for (PangoGlyphItem* run : shaping_->runs) {
            PangoRectangle ink{};
            pango_glyph_string_extents(run->glyphs, run->item->analysis.font, &ink, nullptr);
            // A run without ink, such as one of spaces, adds no box but still moves the position
            // on.
            if (ink.width > 0 && ink.height > 0) {
                // Pango units round to 1/1024 pixel: a unit more on each side.
                box.Add(runX + (ink.x - 1) / static_cast<double>(PANGO_SCALE),
                        y + (ink.y - 1) / static_cast<double>(PANGO_SCALE),
                        (ink.width + 2) / static_cast<double>(PANGO_SCALE),
                        (ink.height + 2) / static_cast<double>(PANGO_SCALE));
            }
            runX += pango_glyph_string_get_width(run->glyphs) / static_cast<double>(PANGO_SCALE);
        }
    }

private:
    // From the current point, as Pango starts: Cairo keeps it in fixed
    // point on the surface.
    static bool ShowGlyphs(cairo_t* cr, PangoFont* font, const PangoGlyphString* glyphs, double x, double y)
    {
        cairo_move_to(cr, x, y);
        cairo_get_current_point(cr, &x, &y);
        return gdi::ShowGlyphs(cr, font, glyphs, x, y);
    }

    // A cluster's position and spaced advance in device pixels, measured from the start of the
    // line.
    struct Placed {
        double x = 0;
        double advance = 0;
    };

    // The spaced advances go into the glyph strings' widths: each
    // character's last glyph takes the difference.
    void SpaceGlyphs()
    {
        const std::vector<Shaping::Cluster>& clusters = shaping_->clusters;
        for (std::size_t k = 0; k < clusters.size(); ++k) {
            const Shaping::Cluster& c = clusters[k];
            PangoGlyphInfo& g = c.glyphs->glyphs[c.lastGlyph];
            // Computed from the saved natural width and not from the current one, so calling this
            // again, or after another line, gives the right value. A cluster 8 pixels wide that
            // should advance 10 has 2 x 1024 = 2048 Pango units added to its last glyph.
            g.geometry.width = c.lastNatural + static_cast<int>(std::lround((placed_[k].advance - c.natural) * PANGO_SCALE));
        }
    }

    // Possibly shared with the context's cache and with other lines of the same font and text.
    std::shared_ptr<Shaping> shaping_;
    std::vector<Placed> placed_;
    std::vector<double> ends_;
    double width_ = 0;
};

// Whole-pixel ascent and descent, as GDI's integer metrics place lines.
double Ascent(const TextFont& f)
{
    // Ascent and descent are rounded separately and the line height is their sum: 14.4 and 3.4
    // give 14 + 3 = 17, although 17.8 would round to 18. Code that needs a height should add the
    // two in the same way so that boxes and baselines agree.
    return std::round(f.ascent);
}

double Descent(const TextFont& f)
{
    return std::round(f.descent);
}

void SetColor(cairo_t* cr, COLORREF c)
{
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Leaves its colour as the context's source, so callers set the text colour again before drawing
// glyphs.
void FillBox(cairo_t* cr, double x, double y, double w, double h, COLORREF c)
{
    if (w <= 0 || h <= 0)
        return;
    SetColor(cr, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// A box of whole pixels: a text's background, or a line under (or
// through) it.
struct PixelBox {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

// The line under (or through) [x0, x1) at the given distance below the
// baseline.
PixelBox RuleAt(double x0, double x1, double baseline, double below, double thickness)
{
    // At least one pixel thick, so a thin rule at small sizes does not vanish.
    const double t = std::max(1.0, std::round(thickness));
    // Both ends are rounded and then subtracted, so neighbouring rules meet without a gap. For x
    // from 10.4 to 30.6, baseline 20, distance 2.5 and thickness 1.4, the box starts at (10, 22)
    // and is 21 wide and 1 high.
    return PixelBox{std::round(x0), std::round(baseline + below - t / 2), std::round(x1) - std::round(x0), t};
}

void DrawBox(cairo_t* cr, const PixelBox& box, COLORREF c)
{
    FillBox(cr, box.x, box.y, box.w, box.h, c);
}

// The underline and strike-out rules a font asks for, in drawing order.
std::vector<PixelBox> Decorations(const TextFont& f, double x0, double x1, double baseline)
{
    std::vector<PixelBox> rules;
    if (f.underline)
        rules.push_back(RuleAt(x0, x1, baseline, f.underlinePosition, f.underlineThickness));
    // RuleAt measures downwards from the baseline, so the strike position, a height above it, is
    // negated.
    if (f.strikeOut)
        rules.push_back(RuleAt(x0, x1, baseline, -f.strikePosition, f.strikeThickness));
    return rules;
}

void DrawDecorations(cairo_t* cr, const TextFont& f, double x0, double x1, double baseline,
                     COLORREF c)
{
    for (const PixelBox& rule : Decorations(f, x0, x1, baseline))
        DrawBox(cr, rule, c);
}

// Whether clipping to the device rectangle [l, r) x [t, b) would leave
// the painted box as it is.
bool ClipKeepsAll(double l, double t, double r, double b, const PaintedBox& box)
{
    // Touching an edge still counts as inside, and an empty box has nothing to cut.
    return box.empty || (box.left >= l && box.right <= r && box.top >= t && box.bottom <= b);
}

// Clips to a rectangle of whole device pixels. Under the drawing calls'
// pixel antialiasing Cairo would round a clip to whole surface units,
// which on a PDF page are points, coarser than the printer's pixels.
void ClipTo(cairo_t* cr, double l, double t, double r, double b)
{
    // Takes device pixels, so it has to be called before the context is translated or rotated. The
    // antialiasing mode is put back afterwards, while the clip stays in force for the drawing that
    // follows.
    const cairo_antialias_t antialias = cairo_get_antialias(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_rectangle(cr, l, t, r - l, b - t);
    cairo_clip(cr);
    cairo_set_antialias(cr, antialias);
}

// The device rectangle of a logical one, top-left first.
void DeviceRect(const DeviceContext& dc, const RECT& r, double& l, double& t, double& rr,
                double& b)
{
    // A mapping mode whose y axis grows upwards turns top and bottom around, so the corners are
    // sorted after conversion.
    POINT p1 = dc.ToDevice(r.left, r.top);
    POINT p2 = dc.ToDevice(r.right, r.bottom);
    l = std::min(p1.x, p2.x);
    rr = std::max(p1.x, p2.x);
    t = std::min(p1.y, p2.y);
    b = std::max(p1.y, p2.y);
}

}  // namespace

// --- Output ---------------------------------------------------------------

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    // The length is resolved here because ExtTextOut takes an unsigned count and does not
    // interpret -1.
    int n = Length(lpszString, nCount);
    return ExtTextOut(x, y, 0, nullptr, lpszString, static_cast<UINT>(n), nullptr);
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return TextOut(x, y, str.GetString(), str.GetLength());
}

// Shapes the text, applies the spacing, finds the offset of the text box from the reference point,
// then paints the optional rectangle, background, glyphs and rules in that order. A null string
// counts as empty, so the call can still be used just to fill lpRect.
BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString,
                     UINT nCount, LPINT lpDxWidths)
{
    DeviceContext* dc = gdi::LookupDC(m_hDC);
    if (dc == nullptr)
        return FALSE;
    std::shared_ptr<const TextFont> font = gdi::SelectedTextFont(*dc);
    if (font == nullptr)
        return FALSE;
    int n = lpszString != nullptr ? static_cast<int>(nCount) : 0;
    ShapedLine line(*dc, font, lpszString != nullptr ? lpszString : "", n);
    Spacing sp = SpacingOf(*dc);
    // The caller's widths are in logical units, one per byte, and are scaled to pixels as Apply
    // sums them.
    if (lpDxWidths != nullptr) {
        sp.dx = lpDxWidths;
        sp.dxScale = UnitX(*dc);
    }
    line.Apply(sp);

    UINT align = dc->textAlign;
    bool updateCp = (align & TA_UPDATECP) != 0;
    // With TA_UPDATECP the x and y arguments are ignored and the text starts from the current
    // position.
    POINT ref = updateCp ? dc->ToDevice(dc->currentPos.x, dc->currentPos.y) : dc->ToDevice(x, y);
    double w = line.Width();
    double ascent = Ascent(*font);
    double height = ascent + Descent(*font);
    double ox = 0;
    // TA_CENTER includes the bit of TA_RIGHT, so it is compared as a whole and tested first;
    // otherwise centred text would be taken for right-aligned. TA_BASELINE and TA_BOTTOM below are
    // related in the same way.
    if ((align & TA_CENTER) == TA_CENTER)
        ox = -w / 2;
    else if ((align & TA_RIGHT) != 0)
        ox = -w;
    double oy = 0;
    if ((align & TA_BASELINE) == TA_BASELINE)
        oy = -ascent;
    else if ((align & TA_BOTTOM) != 0)
        oy = -height;
    double angle = font->escapement * G_PI / 180.0;

    // Without a drawing context nothing is painted, but the current position below still moves and
    // the call returns TRUE.
    if (cairo_t* cr = dc->BeginDraw()) {
        // Handled before the translation and rotation, so the rectangle stays upright at its own
        // place even when the text is turned. ETO_OPAQUE fills it whatever the background mode.
        if (lpRect != nullptr && (nOptions & (ETO_OPAQUE | ETO_CLIPPED)) != 0) {
            double l, t, r, b;
            DeviceRect(*dc, *lpRect, l, t, r, b);
            if ((nOptions & ETO_OPAQUE) != 0)
                FillBox(cr, l, t, r - l, b - t, dc->bkColor);
            if ((nOptions & ETO_CLIPPED) != 0)
                ClipTo(cr, l, t, r, b);
        }
        // From here on coordinates are relative to the reference point. Cairo's positive angles
        // turn clockwise with y pointing down, so the negated angle turns the text
        // counter-clockwise.
        cairo_translate(cr, ref.x, ref.y);
        if (angle != 0)
            cairo_rotate(cr, -angle);
        if (dc->bkMode == OPAQUE) {
            // Whole pixels, as GDI's cell boxes are.
            double bx = std::round(ox);
            FillBox(cr, bx, std::round(oy), std::round(ox + w) - bx, height, dc->bkColor);
        }
        // The fills above may have left the background colour as the source.
        SetColor(cr, dc->textColor);
        line.Draw(cr, ox, oy + ascent);
        DrawDecorations(cr, *font, ox, ox + w, oy + ascent, dc->textColor);
        dc->EndDraw();
    }

    // Left-aligned text moves the position to its end, right-aligned text to its start, and
    // centred text leaves it where it was.
    if (updateCp) {
        double advance = 0;
        if ((align & TA_CENTER) == TA_CENTER)
            advance = 0;
        else if ((align & TA_RIGHT) != 0)
            advance = -w;
        else
            advance = w;
        // Follows the rotated baseline: 100 pixels of left-aligned text at 90 degrees end 100
        // pixels above the start. The result is rounded to a whole pixel before the conversion to
        // logical units.
        double nx = ref.x + advance * std::cos(angle);
        double ny = ref.y - advance * std::sin(angle);
        dc->currentPos = dc->ToLogical(static_cast<int>(std::lround(nx)),
                                       static_cast<int>(std::lround(ny)));
    }
    return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str,
                     LPINT lpDxWidths)
{
    return ExtTextOut(x, y, nOptions, lpRect, str.GetString(), static_cast<UINT>(str.GetLength()),
                      lpDxWidths);
}

namespace {

// DrawText's lines, laid out in device pixels.
struct TextLine {
    std::string text;
    int underline = -1;      // byte of the mnemonic character, -1 for none
};

// Breaks and shortens DrawText's lines with one font, spacing and box width, all in device pixels.
// It refers to the device context and must not outlive it.
class DrawTextLayout {
public:
    DrawTextLayout(DeviceContext& dc, const std::shared_ptr<const TextFont>& font, UINT format, double width)
        : dc_(dc), font_(font), format_(format), width_(width)
    {
        spacing_ = SpacingOf(dc);
        // A tab stop is eight average characters, with the average rounded first: 6.6 becomes 7,
        // so stops fall every 56 pixels. Without the flag tabWidth stays 0 and tabs keep the
        // advance Pango gave them.
        if ((format & DT_EXPANDTABS) != 0)
            spacing_.tabWidth = 8 * std::max(1.0, std::round(font->aveCharWidth));
    }

    // Shapes with the same spacing that drawing uses, so measured and painted widths agree.
    // Measuring a string again is usually a lookup in the context's cache.
    ShapedLine Shape(const std::string& s) const
    {
        ShapedLine line(dc_, font_, s.data(), static_cast<int>(s.size()));
        line.Apply(spacing_);
        return line;
    }
    double Measure(const std::string& s) const { return Shape(s).Width(); }

    // Greedy breaking between words; a word wider than the box keeps its
    // own line (GDI breaks words only in edit controls).
    void Wrap(const std::string& para, int underline, std::vector<TextLine>& out) const
    {
        int n = static_cast<int>(para.size());
        int pos = 0;
        // The body runs at least once, so an empty paragraph still produces one empty line.
        do {
            int start = pos;
            int fitEnd = -1;
            int scan = pos;
            while (scan < n) {
                // Each step takes the spaces before a word together with the word, so a candidate
                // ends at a word's end or at the end of the paragraph.
                int e = scan;
                while (e < n && para[static_cast<std::size_t>(e)] == ' ')
                    ++e;
                while (e < n && para[static_cast<std::size_t>(e)] != ' ')
                    ++e;
                std::string candidate = para.substr(static_cast<std::size_t>(start),
                                                    static_cast<std::size_t>(e - start));
                // The first word is accepted whatever its width, which guarantees that each line
                // makes progress. If 8 equal characters fit, "the quick fox" breaks into "the",
                // "quick" and "fox", since "the quick" and "quick fox" both need 9.
                if (fitEnd >= 0 && Measure(candidate) > width_ + 1e-6)
                    break;
                fitEnd = e;
                scan = e;
            }
            if (fitEnd < 0)
                fitEnd = n;
            TextLine line;
            line.text = para.substr(static_cast<std::size_t>(start),
                                    static_cast<std::size_t>(fitEnd - start));
            // Turns the paragraph offset of the mnemonic into an offset within this line.
            if (underline >= start && underline < fitEnd)
                line.underline = underline - start;
            out.push_back(line);
            pos = fitEnd;
            // Spaces at the break belong to neither line; spaces that open the paragraph were
            // already taken into its first line.
            while (pos < n && para[static_cast<std::size_t>(pos)] == ' ')
                ++pos;
        } while (pos < n);
    }

    // Shortens a line that does not fit, as the ellipsis flags ask.
    void Ellipsize(TextLine& line) const
    {
        const std::string dots = "...";
        ShapedLine shaped = Shape(line.text);
        // The same tolerance as in Wrap, so a line that was accepted there is not shortened here
        // through rounding.
        if (shaped.Width() <= width_ + 1e-6 || line.text.empty())
            return;
        double dotsWidth = Measure(dots);
        std::vector<int> bounds = shaped.Boundaries();

        // Keeps the last separator and what follows it, and cuts in front of them. With 10-pixel
        // characters and a width of 160, "docs/old/report.txt" has a tail of 110 and dots of 30,
        // which leaves 20 for the head: "do.../report.txt".
        if ((format_ & DT_PATH_ELLIPSIS) != 0) {
            std::size_t sep = line.text.find_last_of("\\/");
            if (sep != std::string::npos && sep > 0) {
                int tailStart = static_cast<int>(sep);
                double tail = shaped.Width() - shaped.StartOf(tailStart);
                int keep = 0;
                for (int b : bounds) {
                    if (b > tailStart)
                        break;
                    double head = b > 0 ? shaped.EndOf(b - 1) : 0;
                    if (head + dotsWidth + tail <= width_ + 1e-6)
                        keep = b;
                }
                // If the dots and the tail alone are too wide, the line is left as it was and
                // falls through to the cut at the end.
                if (dotsWidth + tail <= width_ + 1e-6) {
                    line.text = line.text.substr(0, static_cast<std::size_t>(keep)) + dots +
                                line.text.substr(sep);
                    if (line.underline >= keep)
                        line.underline = -1;
                    return;
                }
            }
        }

        bool words = (format_ & DT_WORD_ELLIPSIS) != 0;
        int keep = -1;
        // Finds the longest head that fits together with the dots, trying character starts so that
        // no UTF-8 sequence is split. With 10-pixel characters and a width of 150, "hello world
        // again" keeps 12 bytes, or 11 under DT_WORD_ELLIPSIS, where the cut must come at a word's
        // end.
        for (int b : bounds) {
            double head = b > 0 ? shaped.EndOf(b - 1) : 0;
            if (head + dotsWidth > width_ + 1e-6)
                break;
            bool atWordEnd = b == 0 || b == static_cast<int>(line.text.size()) ||
                             line.text[static_cast<std::size_t>(b)] == ' ';
            if (!words || atWordEnd)
                keep = b;
        }
        if (keep < 0) {
            // No word end fits: cut inside the word instead.
            for (int b : bounds) {
                double head = b > 0 ? shaped.EndOf(b - 1) : 0;
                if (head + dotsWidth > width_ + 1e-6)
                    break;
                keep = b;
            }
        }
        // When the dots alone are too wide, keep is still -1 here, and the line becomes just the
        // dots.
        keep = std::max(keep, 0);
        line.text = line.text.substr(0, static_cast<std::size_t>(keep)) + dots;
        // A mnemonic at or after the cut has lost its character, so its rule is dropped.
        if (line.underline >= keep)
            line.underline = -1;
    }

private:
    DeviceContext& dc_;
    std::shared_ptr<const TextFont> font_;
    UINT format_;
    double width_;
    Spacing spacing_;
};

}  // namespace

// Works in stages: strip the mnemonic markers, split and wrap into lines, shorten them, measure,
// then either report the rectangle or place and paint. Returns the text height in logical units,
// or 0 when the context, string, rectangle or font is missing.
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    DeviceContext* dc = gdi::LookupDC(m_hDC);
    if (dc == nullptr || lpRect == nullptr || lpszString == nullptr)
        return 0;
    std::shared_ptr<const TextFont> font = gdi::SelectedTextFont(*dc);
    if (font == nullptr)
        return 0;
    int n = Length(lpszString, nCount);

    // '&' marks the next character as the mnemonic and "&&" is a plain '&'.
    std::string text;
    int underline = -1;
    for (int i = 0; i < n; ++i) {
        char c = lpszString[i];
        // "&Save && E&xit" becomes "Save & Exit" with the rule under the S; the first mnemonic
        // wins and later markers are just removed. DT_HIDEPREFIX removes markers without recording
        // one, and a lone '&' at the end disappears.
        if (c == '&' && (nFormat & DT_NOPREFIX) == 0) {
            if (i + 1 < n && lpszString[i + 1] == '&') {
                text += '&';
                ++i;
            } else if (i + 1 < n && underline < 0 && (nFormat & DT_HIDEPREFIX) == 0) {
                // An offset into the stripped text, which is what the lines are cut from, and not
                // into the caller's string.
                underline = static_cast<int>(text.size());
            }
            continue;
        }
        text += c;
    }

    double left, top, right, bottom;
    DeviceRect(*dc, *lpRect, left, top, right, bottom);
    double boxWidth = right - left;
    DrawTextLayout layout(*dc, font, nFormat, boxWidth);

    std::vector<TextLine> lines;
    // A single line is not split; Shaping shows any line breaks in it as spaces.
    if ((nFormat & DT_SINGLELINE) != 0) {
        lines.push_back(TextLine{text, underline});
    } else {
        std::size_t start = 0;
        // Each break ends a paragraph, so "a" followed by a newline gives two lines, the second
        // empty.
        while (true) {
            std::size_t e = text.find_first_of("\r\n", start);
            std::size_t stop = e == std::string::npos ? text.size() : e;
            std::string para = text.substr(start, stop - start);
            int u = underline >= static_cast<int>(start) && underline < static_cast<int>(stop)
                        ? underline - static_cast<int>(start)
                        : -1;
            if ((nFormat & DT_WORDBREAK) != 0)
                layout.Wrap(para, u, lines);
            else
                lines.push_back(TextLine{para, u});
            if (e == std::string::npos)
                break;
            start = e + 1;
            // A carriage return and line feed together count as one break.
            if (text[e] == '\r' && start < text.size() && text[start] == '\n')
                ++start;
        }
    }
    // Runs before measuring, so the widths below and the rectangle of DT_CALCRECT are those of the
    // shortened lines.
    if ((nFormat & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) != 0) {
        for (TextLine& line : lines)
            layout.Ellipsize(line);
    }

    double ascent = Ascent(*font);
    double lineHeight = ascent + Descent(*font);
    if ((nFormat & DT_EXTERNALLEADING) != 0)
        lineHeight += std::round(font->lineGap);
    double total = lineHeight * static_cast<double>(lines.size());
    double y0 = top;
    bool offsetResult = false;
    // Vertical centring and bottom alignment apply to single-line text alone; several lines start
    // at the top.
    if ((nFormat & DT_SINGLELINE) != 0) {
        if ((nFormat & DT_VCENTER) != 0) {
            // Rounded down to a whole pixel: a 16-pixel line in a box from 10 to 41 starts at 17.
            y0 = std::floor((top + bottom - lineHeight) / 2);
            offsetResult = true;
        } else if ((nFormat & DT_BOTTOM) != 0) {
            y0 = bottom - lineHeight;
            offsetResult = true;
        }
    }
    double unitY = UnitY(*dc);
    // For centred or bottom-aligned text the result runs from the top of the rectangle to the
    // bottom of the text. In the example of a box from 10 to 41 that is 17 - 10 + 16 = 23 pixels,
    // then divided by the vertical scale.
    int result = static_cast<int>(std::lround((offsetResult ? y0 - top + total : total) / unitY));

    std::vector<ShapedLine> shaped;
    double maxWidth = 0;
    for (const TextLine& line : lines) {
        shaped.push_back(layout.Shape(line.text));
        maxWidth = std::max(maxWidth, shaped.back().Width());
    }

    // Measures without painting. Left and top stay as they are; right and bottom are set from the
    // difference of two converted points, so the mapping's origin cancels out and an upward y axis
    // gives a bottom below top in value.
    if ((nFormat & DT_CALCRECT) != 0) {
        POINT corner = dc->ToLogical(static_cast<int>(left) + CeilUnits(maxWidth),
                                     static_cast<int>(top) + CeilUnits(total));
        POINT origin = dc->ToLogical(static_cast<int>(left), static_cast<int>(top));
        lpRect->right = lpRect->left + (corner.x - origin.x);
        lpRect->bottom = lpRect->top + (corner.y - origin.y);
        return result;
    }

    // Where each line starts, its background box and its rules.
    struct PlacedLine {
        double x = 0;
        double y = 0;
        PixelBox background;
        std::vector<PixelBox> rules;
    };
    // All lines are placed before anything is painted, because the choice to clip needs the box
    // around everything that will be drawn.
    std::vector<PlacedLine> placed(lines.size());
    PaintedBox painted;
    double y = y0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        ShapedLine& line = shaped[k];
        const double w = line.Width();
        PlacedLine& place = placed[k];
        place.x = left;
        // A line wider than the box gets a negative offset here and sticks out equally on both
        // sides.
        if ((nFormat & DT_CENTER) != 0)
            place.x = left + (boxWidth - w) / 2;
        else if ((nFormat & DT_RIGHT) != 0)
            place.x = right - w;
        place.y = y;
        const double baseline = y + ascent;
        if (dc->bkMode == OPAQUE) {
            // Whole pixels, as GDI's cell boxes are.
            const double bx = std::round(place.x);
            place.background = PixelBox{bx, y, std::round(place.x + w) - bx, lineHeight};
            painted.Add(place.background.x, place.background.y, place.background.w, place.background.h);
        }
        place.rules = Decorations(*font, place.x, place.x + w, baseline);
        const int u = lines[k].underline;
        // The byte must still exist in the line's text for StartOf and EndOf to give the edges of
        // the mnemonic character.
        if (u >= 0 && u < static_cast<int>(line.Text().size())) {
            place.rules.push_back(RuleAt(place.x + line.StartOf(u), place.x + line.EndOf(u), baseline,
                                         font->underlinePosition, font->underlineThickness));
        }
        for (const PixelBox& rule : place.rules)
            painted.Add(rule.x, rule.y, rule.w, rule.h);
        // Ink is added on top of the background box because glyphs, such as slanted ones, can
        // reach outside their advances.
        line.AddInk(place.x, baseline, painted);
        y += lineHeight;
    }

    if (cairo_t* cr = dc->BeginDraw()) {
        // A clip that would cut nothing is left out: on a PDF page every
        // clip costs a graphics state of its own.
        if ((nFormat & DT_NOCLIP) == 0 && !ClipKeepsAll(left, top, right, bottom, painted))
            ClipTo(cr, left, top, right, bottom);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const PlacedLine& place = placed[k];
            if (dc->bkMode == OPAQUE)
                DrawBox(cr, place.background, dc->bkColor);
            // Set again for each line, since drawing the background changed the source colour.
            SetColor(cr, dc->textColor);
            shaped[k].Draw(cr, place.x, place.y + ascent);
            for (const PixelBox& rule : place.rules)
                DrawBox(cr, rule, dc->textColor);
        }
        dc->EndDraw();
    }
    return result;
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}

// --- Measuring ------------------------------------------------------------

namespace {

CSize Extent(HDC h, LPCTSTR s, int nCount)
{
    DeviceContext* dc = gdi::LookupDC(h);
    if (dc == nullptr)
        return CSize(0, 0);
    std::shared_ptr<const TextFont> font = gdi::SelectedTextFont(*dc);
    if (font == nullptr)
        return CSize(0, 0);
    int n = Length(s, nCount);
    ShapedLine line(*dc, font, s != nullptr ? s : "", n);
    line.Apply(SpacingOf(*dc));
    // The width is rounded up so the text fits a box of that size, while the height is rounded to
    // the nearest unit.
    return CSize(CeilUnits(line.Width() / UnitX(*dc)),
                 static_cast<int>(std::lround((Ascent(*font) + Descent(*font)) / UnitY(*dc))));
}

BOOL Metrics(HDC h, LPTEXTMETRIC tm)
{
    DeviceContext* dc = gdi::LookupDC(h);
    if (dc == nullptr || tm == nullptr)
        return FALSE;
    std::shared_ptr<const TextFont> font = gdi::SelectedTextFont(*dc);
    if (font == nullptr)
        return FALSE;
    const LOGFONTA& lf = dc->font->lf;
    double ux = UnitX(*dc);
    double uy = UnitY(*dc);
    *tm = TEXTMETRIC{};
    tm->tmAscent = static_cast<LONG>(std::lround(Ascent(*font) / uy));
    tm->tmDescent = static_cast<LONG>(std::lround(Descent(*font) / uy));
    // Summed from the two rounded values, so ascent plus descent equals the height exactly in
    // logical units.
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    // The part of the height beyond the em size, held at zero or more: ascent 15, descent 4 and em
    // 16 give 3.
    tm->tmInternalLeading =
        std::max<LONG>(0, tm->tmHeight - static_cast<LONG>(std::lround(font->em / uy)));
    tm->tmExternalLeading = static_cast<LONG>(std::lround(font->lineGap / uy));
    tm->tmAveCharWidth = static_cast<LONG>(std::lround(font->aveCharWidth / ux));

    std::string printable;
    for (char c = '!'; c <= '~'; ++c)
        printable += c;
    // Shapes the 94 characters from '!' to '~' as one line and takes each width as the difference
    // between neighbouring ends. The context's extra spacing is not applied, so it does not
    // inflate the maximum.
    ShapedLine glyphs(*dc, font, printable.data(), static_cast<int>(printable.size()));
    double widest = 0;
    double previous = 0;
    for (int i = 0; i < static_cast<int>(printable.size()); ++i) {
        widest = std::max(widest, glyphs.EndOf(i) - previous);
        previous = glyphs.EndOf(i);
    }
    tm->tmMaxCharWidth = CeilUnits(widest / ux);

    tm->tmWeight = font->weight;
    tm->tmOverhang = 0;
    tm->tmDigitizedAspectX = dc->dpiX;
    tm->tmDigitizedAspectY = dc->dpiY;
    tm->tmFirstChar = ' ';
    tm->tmLastChar = static_cast<CHAR>(0xFF);
    tm->tmDefaultChar = static_cast<CHAR>(0x1F);
    tm->tmBreakChar = ' ';
    tm->tmItalic = font->italic ? 1 : 0;
    tm->tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm->tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    // GDI's pitch bit is set for variable-pitch fonts; all ours are outline
    // (TrueType) fonts.
    constexpr BYTE kVariablePitch = 0x01;
    constexpr BYTE kVector = 0x02;
    constexpr BYTE kTrueType = 0x04;
    BYTE family = font->monospace ? FF_MODERN : font->serif ? FF_ROMAN : FF_SWISS;
    tm->tmPitchAndFamily =
        static_cast<BYTE>(family | kVector | kTrueType | (font->monospace ? 0 : kVariablePitch));
    // Reports a concrete character set when the font was requested with the default one.
    tm->tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? BYTE{ANSI_CHARSET} : lf.lfCharSet;
    return TRUE;
}

}  // namespace

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    // Measures on the attribute context when there is one, else on the output context.
    // GetOutputTextExtent uses the output context directly, so the two can differ when the
    // contexts do.
    return Extent(m_hAttribDC != nullptr ? m_hAttribDC : m_hDC, lpszString, nCount);
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str.GetString(), str.GetLength());
}

CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const
{
    return Extent(m_hDC, lpszString, nCount);
}

CSize CDC::GetOutputTextExtent(const CString& str) const
{
    return GetOutputTextExtent(str.GetString(), str.GetLength());
}

BOOL CDC::GetTextExtentExPoint(LPCTSTR lpszString, int nCount, int nMaxExtent, LPINT lpnFit,
                               LPINT alpDx, LPSIZE lpSize) const
{
    DeviceContext* dc = gdi::LookupDC(m_hAttribDC != nullptr ? m_hAttribDC : m_hDC);
    if (dc == nullptr)
        return FALSE;
    std::shared_ptr<const TextFont> font = gdi::SelectedTextFont(*dc);
    if (font == nullptr)
        return FALSE;
    int n = Length(lpszString, nCount);
    ShapedLine line(*dc, font, lpszString != nullptr ? lpszString : "", n);
    line.Apply(SpacingOf(*dc));
    double ux = UnitX(*dc);
    // Writes one entry per byte for the whole text, including the part beyond nMaxExtent, so the
    // array needs n entries. All bytes of a character get the same value.
    if (alpDx != nullptr) {
        for (int i = 0; i < n; ++i)
            alpDx[i] = CeilUnits(line.EndOf(i) / ux);
    }
    if (lpnFit != nullptr) {
        int fit = 0;
        std::vector<int> bounds = line.Boundaries();
        // Starts at 1 because the first boundary is the start of the text. For characters of 1, 3
        // and 1 bytes ending at 7, 17 and 24, a limit of 16 fits 1 byte and a limit of 17 fits 4.
        for (std::size_t k = 1; k < bounds.size(); ++k) {
            if (CeilUnits(line.EndOf(bounds[k] - 1) / ux) > nMaxExtent)
                break;
            fit = bounds[k];
        }
        *lpnFit = fit;
    }
    // The size covers the full text, not just the part that fits.
    if (lpSize != nullptr) {
        lpSize->cx = CeilUnits(line.Width() / ux);
        lpSize->cy = static_cast<LONG>(std::lround((Ascent(*font) + Descent(*font)) / UnitY(*dc)));
    }
    return TRUE;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    return Metrics(m_hAttribDC != nullptr ? m_hAttribDC : m_hDC, lpMetrics);
}

BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    return Metrics(m_hDC, lpMetrics);
}

namespace {

std::string FaceName(HDC h)
{
    DeviceContext* dc = gdi::LookupDC(h);
    if (dc == nullptr)
        return {};
    // The name requested in the LOGFONT is preferred; if it is empty, the family of the font
    // actually selected is returned. The bounded length copes with a name that fills the array
    // without a terminator.
    std::size_t n = strnlen(dc->font->lf.lfFaceName, LF_FACESIZE);
    if (n > 0)
        return std::string(dc->font->lf.lfFaceName, n);
    std::shared_ptr<const TextFont> font = gdi::SelectedTextFont(*dc);
    return font != nullptr ? font->family : std::string();
}

}  // namespace

int CDC::GetTextFace(int nCount, LPTSTR lpszFacename) const
{
    std::string face = FaceName(m_hAttribDC != nullptr ? m_hAttribDC : m_hDC);
    // A null buffer asks for the size needed, terminator included.
    if (lpszFacename == nullptr)
        return static_cast<int>(face.size()) + 1;
    if (nCount <= 0)
        return 0;
    // Leaves room for the terminator: with nCount 6, "Courier" is copied as "Couri" and the return
    // value is 6.
    std::size_t copied = std::min(face.size(), static_cast<std::size_t>(nCount - 1));
    std::memcpy(lpszFacename, face.data(), copied);
    lpszFacename[copied] = '\0';
    return static_cast<int>(copied) + 1;
}

int CDC::GetTextFace(CString& rString) const
{
    std::string face = FaceName(m_hAttribDC != nullptr ? m_hAttribDC : m_hDC);
    rString = face.c_str();
    return static_cast<int>(face.size()) + 1;
}

// --- Attributes -----------------------------------------------------------

namespace {

// Setters change the output and the attribute context alike.
template <class F>
void ForBoth(HDC out, HDC attrib, F f)
{
    if (DeviceContext* dc = gdi::LookupDC(out))
        f(*dc);
    // When both handles are the same context, the change is applied once.
    if (attrib != nullptr && attrib != out) {
        if (DeviceContext* dc = gdi::LookupDC(attrib))
            f(*dc);
    }
}

// Getters read the attribute context first, the same choice the measuring calls make.
DeviceContext* AttribOf(HDC out, HDC attrib)
{
    return gdi::LookupDC(attrib != nullptr ? attrib : out);
}

}  // namespace

UINT CDC::GetTextAlign() const
{
    DeviceContext* dc = AttribOf(m_hDC, m_hAttribDC);
    return dc != nullptr ? dc->textAlign : 0;
}

UINT CDC::SetTextAlign(UINT nFlags)
{
    // Read before ForBoth overwrites it, so the caller can restore the previous alignment.
    UINT old = GetTextAlign();
    ForBoth(m_hDC, m_hAttribDC, [nFlags](DeviceContext& dc) { dc.textAlign = nFlags & TA_MASK; });
    return old;
}

int CDC::GetTextCharacterExtra() const
{
    DeviceContext* dc = AttribOf(m_hDC, m_hAttribDC);
    return dc != nullptr ? dc->charExtra : 0;
}

int CDC::SetTextCharacterExtra(int nCharExtra)
{
    int old = GetTextCharacterExtra();
    ForBoth(m_hDC, m_hAttribDC, [nCharExtra](DeviceContext& dc) { dc.charExtra = nCharExtra; });
    return old;
}

// The extra stays in force until it is set again, as on Windows; a break
// count of 0 turns it off.
int CDC::SetTextJustification(int nBreakExtra, int nBreakCount)
{
    if (AttribOf(m_hDC, m_hAttribDC) == nullptr)
        return FALSE;
    ForBoth(m_hDC, m_hAttribDC, [=](DeviceContext& dc) {
        // A count of zero or less clears both values, and SpacingOf then adds nothing to the
        // spaces.
        dc.justifyExtra = nBreakCount > 0 ? nBreakExtra : 0;
        dc.justifyCount = std::max(0, nBreakCount);
    });
    return TRUE;
}

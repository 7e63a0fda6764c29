// Each paragraph is a Pango layout of its own (alignment and tabs belong to
// a whole layout), stacked from the rectangle's top. The layout is made in
// pixels of the attribute context and drawn through a scale onto the output
// context, so wrapping follows the device that measures.

#include "platform/gdi/RichTextLayout.h"

#include "platform/gdi/GdiDeviceContext.h"
#include "platform/gdi/GdiFonts.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace gdi {

namespace {

struct GObjectUnref {
    void operator()(gpointer p) const { g_object_unref(p); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;

// Rich edit's default stops: every 720 twips.
constexpr double kDefaultTabPoints = 36.0;

// Gives the rest of the code valid UTF-8 in which '\n' is the one paragraph break. CR LF and a
// lone CR become '\n', other characters below 0x20 except tab become spaces, and a byte that
// starts no valid character becomes '?'. The input "a\r\nb\x01" comes out as "a\nb ".
std::string Clean(std::string_view in)
{
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        const char c = in[i];
        if (c == '\r') {
            out += '\n';
            i += i + 1 < in.size() && in[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        const gunichar u = g_utf8_get_char_validated(in.data() + i, static_cast<gssize>(in.size() - i));
        if (u == static_cast<gunichar>(-1) || u == static_cast<gunichar>(-2)) {
            out += '?';
            // Skips a single byte, so a damaged sequence cannot swallow the valid character after
            // it.
            ++i;
            continue;
        }
        const std::size_t n = static_cast<std::size_t>(g_utf8_skip[static_cast<unsigned char>(c)]);
        if (u < 0x20 && c != '\t' && c != '\n')
            out += ' ';
        else
            out.append(in.data() + i, n);
        i += n;
    }
    return out;
}

// How the layout's pixels (the attribute context's) reach the output
// context's device pixels.
struct Geometry {
    double pxPerPointX = 96.0 / 72;
    double pxPerPointY = 96.0 / 72;
    double width = 0;     // layout pixels
    double height = 0;
    double left = 0;      // output device pixels
    double top = 0;
    double scaleX = 1;    // output device pixels per layout pixel
    double scaleY = 1;
};

// Zero, negative and NaN scales become 1, since Measure divides by the result.
double Positive(double v)
{
    return v > 0 ? v : 1.0;
}

// Sizes come from the attribute context and the position from the output context; the scale links
// the two. A rectangle 100 units wide, with an attribute scale of 2 and an output scale of 4, is
// 200 layout pixels wide, has scaleX 2 and covers 400 device pixels.
Geometry Measure(const DeviceContext& out, const DeviceContext& attrib, const RECT& r)
{
    Geometry g;
    g.pxPerPointX = attrib.dpiX / 72.0;
    g.pxPerPointY = attrib.dpiY / 72.0;
    const double ax = Positive(attrib.ScaleX(1.0));
    const double ay = Positive(attrib.ScaleY(1.0));
    g.width = std::abs(r.right - r.left) * ax;
    g.height = std::abs(r.bottom - r.top) * ay;
    // An axis that points up (MM_LOENGLISH and the like) keeps the text upright.
    const POINT a = out.ToDevice(r.left, r.top);
    const POINT b = out.ToDevice(r.right, r.bottom);
    g.left = std::min(a.x, b.x);
    g.top = std::min(a.y, b.y);
    g.scaleX = Positive(out.ScaleX(1.0)) / ax;
    g.scaleY = Positive(out.ScaleY(1.0)) / ay;
    return g;
}

PangoFontDescription* Describe(const RichCharFormat& f, double pxPerPoint)
{
    PangoFontDescription* d = pango_font_description_new();
    LOGFONTA lf{};
    // The struct is zeroed and the copy stops one short of the array, so the name stays
    // terminated; a longer one is cut.
    f.face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    lf.lfPitchAndFamily = f.pitchAndFamily;
    pango_font_description_set_family(d, RequestedFamily(lf).c_str());
    // An absolute size keeps Pango from applying a resolution of its own, as pxPerPoint already
    // holds it: 12 points at 96 dpi are 16 pixels, or 16384 units. The floor of 0.1 keeps a zero
    // or negative size from reaching Pango.
    pango_font_description_set_absolute_size(d, std::max(f.points, 0.1) * pxPerPoint * PANGO_SCALE);
    pango_font_description_set_weight(d, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// The list takes over the attribute. The range, in bytes with the end excluded, has to be set
// before the insert, because the list orders attributes by their start.
void Insert(PangoAttrList* list, PangoAttribute* a, int start, int end)
{
    a->start_index = static_cast<guint>(start);
    a->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, a);
}

PangoTabAlign TabAlign(RichTabAlign a)
{
    switch (a) {
    case RichTabAlign::Center: return PANGO_TAB_CENTER;
    case RichTabAlign::Right: return PANGO_TAB_RIGHT;
    case RichTabAlign::Decimal: return PANGO_TAB_DECIMAL;
    case RichTabAlign::Left:
    case RichTabAlign::Bar: break;   // a bar tab aligns left; no bar is drawn
    }
    return PANGO_TAB_LEFT;
}

// The paragraph's stops in ascending order, then the default ones up to the
// width, so Pango does not repeat the last gap past them.
PangoTabArray* Tabs(const RichParaFormat& para, const Geometry& g)
{
    std::vector<RichTabStop> stops = para.tabs;
    // unique finds equal stops only side by side and keeps the first, so the stable sort makes the
    // stop given first win at a shared position.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const RichTabStop& a, const RichTabStop& b) { return a.points < b.points; });
    stops.erase(std::unique(stops.begin(), stops.end(),
                            [](const RichTabStop& a, const RichTabStop& b) { return a.points == b.points; }),
                stops.end());
    stops.erase(std::remove_if(stops.begin(), stops.end(), [](const RichTabStop& s) { return s.points <= 0; }),
                stops.end());
    const double last = stops.empty() ? 0 : stops.back().points;
    const double widthPoints = g.width / g.pxPerPointX;
    // Begins at the first multiple of 36 beyond the last own stop: after a stop at 50, with 200
    // points of width, come 72, 108, 144, 180 and 216.
    for (double p = (std::floor(last / kDefaultTabPoints) + 1) * kDefaultTabPoints; p <= widthPoints + kDefaultTabPoints;
         p += kDefaultTabPoints)
        stops.push_back(RichTabStop{p, RichTabAlign::Left, 0});

    PangoTabArray* tabs = pango_tab_array_new(static_cast<gint>(stops.size()), FALSE);
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const int pos = static_cast<int>(std::lround(stops[i].points * g.pxPerPointX * PANGO_SCALE));
        pango_tab_array_set_tab(tabs, static_cast<gint>(i), TabAlign(stops[i].align), pos);
    }
    return tabs;
}

}  // namespace

RichTextLayout::RichTextLayout()
{
    Clear();
}

void RichTextLayout::Clear()
{
    text_.clear();
    spans_.clear();
    // Even without text there is one paragraph, so the count stays one above the number of line
    // feeds in text_. Append relies on this when it takes the last index.
    paragraphs_.assign(1, RichParaFormat{});
}

void RichTextLayout::Append(std::string_view utf8, const RichCharFormat& chars, const RichParaFormat& para)
{
    const std::string text = Clean(utf8);
    if (text.empty())
        return;
    const std::size_t first = paragraphs_.size() - 1;
    const int start = Length();
    text_ += text;
    // Equal neighbours share a span, so the spans cover the text from 0 to Length() without gaps,
    // in ascending order, as CharFormatAt and Draw need them.
    if (!spans_.empty() && spans_.back().format == chars)
        spans_.back().end = Length();
    else
        spans_.push_back(Span{start, Length(), chars});
    // New paragraphs split the last one and take its format, which the
    // text sets anyway: every paragraph from the last one on is touched.
    paragraphs_.resize(paragraphs_.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    for (std::size_t i = first; i < paragraphs_.size(); ++i)
        paragraphs_[i] = para;
}

// Searches for the first span whose end lies beyond pos, so a position on a boundary takes the
// later span. With spans 0 to 3 and 3 to 5, position 3 finds the second, while 5 and -1 give
// nullptr. The pointer goes into spans_, so an Append or Clear can invalidate it.
const RichCharFormat* RichTextLayout::CharFormatAt(int pos) const
{
    auto it = std::upper_bound(spans_.begin(), spans_.end(), pos, [](int p, const Span& s) { return p < s.end; });
    return it != spans_.end() && pos >= it->start ? &it->format : nullptr;
}

void RichTextLayout::Draw(CDC& dc, const RECT& rect) const
{
    DeviceContext* out = LookupDC(dc.m_hDC);
    if (out == nullptr)
        return;
    DeviceContext* attrib = dc.m_hAttribDC != nullptr ? LookupDC(dc.m_hAttribDC) : out;
    if (attrib == nullptr)
        attrib = out;
    const Geometry g = Measure(*out, *attrib, rect);
    // Returns before BeginDraw, so no EndDraw is owed. It also ensures that the loop below has a
    // span to take a format from.
    if (g.width < 1 || g.height < 1 || spans_.empty())
        return;
    PangoContext* context = MeasureContext(*attrib);

    cairo_t* cr = out->BeginDraw();
    if (cr == nullptr)
        return;
    // The clip is set in device pixels, before the translation and scale switch the coordinates to
    // layout pixels.
    cairo_rectangle(cr, g.left, g.top, g.width * g.scaleX, g.height * g.scaleY);
    cairo_clip(cr);
    cairo_translate(cr, g.left, g.top);
    cairo_scale(cr, g.scaleX, g.scaleY);

    double y = 0;
    int start = 0;
    std::size_t span = 0;
    for (const RichParaFormat& para : paragraphs_) {
        if (y >= g.height)
            break;
        std::size_t stop = text_.find('\n', static_cast<std::size_t>(start));
        // The line feed belongs to neither paragraph: end stops before it and the next start is
        // one past it. After a final line feed, start equals Length() and the last paragraph is
        // empty.
        const int end = stop == std::string::npos ? Length() : static_cast<int>(stop);
        // Moves forward only, and stops at the last span so that an empty paragraph at the end
        // still has a format to take its height from.
        while (span + 1 < spans_.size() && spans_[span].end <= start)
            ++span;

        LayoutPtr layout(pango_layout_new(context));
        pango_layout_set_auto_dir(layout.get(), FALSE);
        pango_layout_set_width(layout.get(), static_cast<int>(g.width * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout.get(), para.align == RichAlign::Center  ? PANGO_ALIGN_CENTER
                                                 : para.align == RichAlign::Right ? PANGO_ALIGN_RIGHT
                                                                                  : PANGO_ALIGN_LEFT);
        pango_layout_set_justify(layout.get(), para.align == RichAlign::Justify);
        PangoTabArray* tabs = Tabs(para, g);
        pango_layout_set_tabs(layout.get(), tabs);
        pango_tab_array_free(tabs);

        // An empty paragraph is as high as the run it is in.
        PangoFontDescription* base = Describe(spans_[span].format, g.pxPerPointY);
        pango_layout_set_font_description(layout.get(), base);
        pango_font_description_free(base);

        // No kerning or ligatures: the GDI text beside it has none either.
        PangoAttrList* attrs = pango_attr_list_new();
        Insert(attrs, pango_attr_font_features_new("kern 0, liga 0, clig 0"), 0, end - start);
        // Counts with s and leaves span where it is, because the same span may reach into the next
        // paragraph.
        for (std::size_t s = span; s < spans_.size() && spans_[s].start < end; ++s) {
            const RichCharFormat& f = spans_[s].format;
            // Indexes count from the paragraph's start, as the layout is given that piece alone: a
            // span from 2 to 9 in a paragraph from 4 to 7 becomes 0 to 3.
            const int a = std::max(spans_[s].start, start) - start;
            const int b = std::min(spans_[s].end, end) - start;
            PangoFontDescription* d = Describe(f, g.pxPerPointY);
            Insert(attrs, pango_attr_font_desc_new(d), a, b);
            pango_font_description_free(d);
            // Multiplying by 257 spreads 8 bits over Pango's 16 with both ends kept: 0 stays 0 and
            // 255 becomes 65535.
            Insert(attrs, pango_attr_foreground_new(GetRValue(f.color) * 257, GetGValue(f.color) * 257,
                                                    GetBValue(f.color) * 257), a, b);
            if (f.underline)
                Insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), a, b);
            if (f.strikeOut)
                Insert(attrs, pango_attr_strikethrough_new(TRUE), a, b);
        }
        pango_layout_set_text(layout.get(), text_.data() + start, end - start);
        pango_layout_set_attributes(layout.get(), attrs);
        pango_attr_list_unref(attrs);

        cairo_move_to(cr, 0, y);
        pango_cairo_show_layout(cr, layout.get());
        int w = 0;
        int h = 0;
        pango_layout_get_size(layout.get(), &w, &h);
        y += static_cast<double>(h) / PANGO_SCALE;
        start = end + 1;
    }
    out->EndDraw();
}

}  // namespace gdi

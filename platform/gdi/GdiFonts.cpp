/*
 * Turns a LOGFONTA into a Pango font realised in device pixels, with its metrics read out, and
 * keeps recent results on the device context. A private fontconfig configuration, a font map and
 * the text options are built once per process and shared by every context. SelectedTextFont scales
 * the selected font's height, looks in the context's cache and on a miss has LoadTextFont realise
 * the font on the context from MeasureContext. PrepareTextFonts may be called early to run
 * fontconfig's set-up on a worker thread; the first use of the shared state waits for that worker
 * if it was started.
 */
#include "platform/gdi/GdiFonts.h"

#include "platform/gdi/GdiDeviceContext.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace gdi {

namespace {

// Only the two font folders the dependency script installs, so the system's
// other fonts never change what a face name resolves to. Face names keep
// the substitute of the Windows font with the closest metrics: Liberation
// is metric-compatible with Arial, Times New Roman and Courier New; DejaVu
// Sans stands in for the dialog faces. EurostileTBla is a heavy display
// face for headings: DejaVu Sans Bold keeps those headings bold and wide.
// Anything unknown ends on sans-serif, which is Liberation Sans as the
// Windows font mapper falls back on Arial.
constexpr const char* kFontConfigXml = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>

  <match target="pattern">
    <test name="family" qual="any" compare="eq"><string>MS Sans Serif</string></test>
    <edit name="family" mode="assign" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family" qual="any" compare="eq"><string>MS Shell Dlg</string></test>
    <edit name="family" mode="assign" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family" qual="any" compare="eq"><string>MS Shell Dlg 2</string></test>
    <edit name="family" mode="assign" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family" qual="any" compare="eq"><string>Tahoma</string></test>
    <edit name="family" mode="assign" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family" qual="any" compare="eq"><string>Verdana</string></test>
    <edit name="family" mode="assign" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family" qual="any" compare="eq"><string>System</string></test>
    <edit name="family" mode="assign" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family" qual="any" compare="eq"><string>EurostileTBla</string></test>
    <edit name="family" mode="assign" binding="strong"><string>DejaVu Sans</string></edit>
    <edit name="weight" mode="assign" binding="strong"><const>bold</const></edit>
  </match>
  <match target="pattern">
    <test name="family" qual="any" compare="eq"><string>Arial</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family" qual="any" compare="eq"><string>Helvetica</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family" qual="any" compare="eq"><string>Times New Roman</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Serif</string></edit>
  </match>
  <match target="pattern">
    <test name="family" qual="any" compare="eq"><string>Courier New</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Mono</string></edit>
  </match>
  <match target="pattern">
    <test name="family" qual="any" compare="eq"><string>Courier</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Mono</string></edit>
  </match>

  <match target="pattern">
    <edit name="family" mode="append_last"><string>sans-serif</string></edit>
  </match>
  <alias binding="same">
    <family>sans-serif</family>
    <prefer><family>Liberation Sans</family></prefer>
  </alias>
  <alias binding="same">
    <family>serif</family>
    <prefer><family>Liberation Serif</family></prefer>
  </alias>
  <alias binding="same">
    <family>monospace</family>
    <prefer><family>Liberation Mono</family></prefer>
  </alias>
</fontconfig>
)";

// fontconfig's own set-up (FcInit), started ahead by PrepareTextFonts.
struct Preparation {
    std::once_flag started;
    // Guards worker, which PrepareTextFonts assigns on one thread while Join may be looking at it
    // on another.
    std::mutex lock;
    std::thread worker;
    // Returns at once when no worker was started or an earlier call has already joined it, so it
    // can be called any number of times. Callers that arrive during the wait block on the lock
    // until the worker is done.
    void Join()
    {
        std::lock_guard<std::mutex> guard(lock);
        if (worker.joinable())
            worker.join();
    }
    // Destroying a std::thread that is still joinable ends the process, so the worker is joined
    // before the member goes.
    ~Preparation() { Join(); }
};

Preparation& Prepared()
{
    static Preparation preparation;
    return preparation;
}

struct TextGlobals {
    FcConfig* config = nullptr;
    PangoFontMap* fontMap = nullptr;
    cairo_font_options_t* options = nullptr;
};

// Builds the shared state on the first call and hands out the same objects afterwards. They are
// never released, so the pointers stay good until the process ends; the first caller pays for the
// font scan and others wait in call_once.
TextGlobals& Globals()
{
    static TextGlobals globals;
    static std::once_flag once;
    std::call_once(once, [] {
        // FcInit must have finished on the worker before this thread starts its own fontconfig
        // work.
        Prepared().Join();
        // A configuration of its own, filled only from the XML above and never made fontconfig's
        // current one; that is why it has to be handed to the font map explicitly.
        globals.config = FcConfigCreate();
        FcConfigParseAndLoadFromMemory(globals.config,
                                       reinterpret_cast<const FcChar8*>(kFontConfigXml), FcTrue);
        // Scans the folders named in the XML, so it has to come after the parse.
        FcConfigBuildFonts(globals.config);

        // The FreeType kind is asked for by name because the cast to PANGO_FC_FONT_MAP below needs
        // a map backed by fontconfig.
        globals.fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(globals.fontMap), globals.config);

        globals.options = cairo_font_options_create();
        cairo_font_options_set_antialias(globals.options, CAIRO_ANTIALIAS_GRAY);
        // Without hinting, of outlines or of metrics, ascent, descent and widths grow in
        // proportion to the size. LoadTextFont relies on this when it works out an em from a probe
        // at another size.
        cairo_font_options_set_hint_style(globals.options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(globals.options, CAIRO_HINT_METRICS_OFF);
    });
    return globals;
}

// Pango counts in 1/1024 of a unit: 1536 becomes 1.5 pixels.
double FromPango(int v)
{
    return static_cast<double>(v) / PANGO_SCALE;
}

// Fills the metrics from tf.font, which must not be null, and overwrites those of an earlier call.
// Pango gives the underline position as a height above the baseline, so the negation makes it a
// distance downwards: -2048 becomes 2.0. The strike position keeps Pango's sense, upwards from the
// baseline.
void ReadMetrics(TextFont& tf)
{
    PangoFontMetrics* m = pango_font_get_metrics(tf.font, nullptr);
    tf.ascent = FromPango(pango_font_metrics_get_ascent(m));
    tf.descent = FromPango(pango_font_metrics_get_descent(m));
    // Pango may report a line height of 0 when it has none; the clamp then gives no gap instead of
    // a negative one.
    tf.lineGap = std::max(0.0, FromPango(pango_font_metrics_get_height(m)) - tf.ascent - tf.descent);
    tf.aveCharWidth = FromPango(pango_font_metrics_get_approximate_char_width(m));
    tf.underlinePosition = -FromPango(pango_font_metrics_get_underline_position(m));
    tf.underlineThickness = FromPango(pango_font_metrics_get_underline_thickness(m));
    tf.strikePosition = FromPango(pango_font_metrics_get_strikethrough_position(m));
    tf.strikeThickness = FromPango(pango_font_metrics_get_strikethrough_thickness(m));
    pango_font_metrics_unref(m);
}

// Sets the size on desc in place, so one description serves both the probe and the final load. The
// size is absolute, in device pixels, and takes no account of the context's resolution; the lower
// limit keeps it above zero. The caller owns the returned reference, which may be null.
PangoFont* Load(PangoContext* ctx, PangoFontDescription* desc, double em)
{
    pango_font_description_set_absolute_size(desc, std::max(em, 0.01) * PANGO_SCALE);
    return pango_context_load_font(ctx, desc);
}

}  // namespace

// Returns without waiting, and only the first call starts a worker. The lock is held during the
// assignment so that a Join on another thread sees either no worker or a complete one.
void PrepareTextFonts()
{
    Preparation& preparation = Prepared();
    std::call_once(preparation.started, [&] {
        std::lock_guard<std::mutex> guard(preparation.lock);
        preparation.worker = std::thread([] { FcInit(); });
    });
}

void WaitForTextFonts()
{
    Prepared().Join();
}

FcConfig* TextFontConfig()
{
    return Globals().config;
}

PangoFontMap* TextFontMap()
{
    return Globals().fontMap;
}

void ApplyTextOptions(PangoContext* ctx)
{
    pango_cairo_context_set_font_options(ctx, Globals().options);
    // Glyph positions stay fractional, in keeping with the unhinted metrics; rounding them would
    // make text widths jump with the size.
    pango_context_set_round_glyph_positions(ctx, FALSE);
}

// The context is made on first use and kept in dc.pango; the caller borrows it. The resolution
// matters only for sizes in points, and Load sets absolute sizes, so the device's own dpi does not
// enter here.
PangoContext* MeasureContext(DeviceContext& dc)
{
    if (dc.pango == nullptr) {
        dc.pango = pango_font_map_create_context(TextFontMap());
        ApplyTextOptions(dc.pango);
        pango_cairo_context_set_resolution(dc.pango, 96.0);
    }
    return dc.pango;
}

// Either pointer can be null, as when LoadTextFont gives up after making the description but
// getting no font.
TextFont::~TextFont()
{
    if (font != nullptr)
        g_object_unref(font);
    if (desc != nullptr)
        pango_font_description_free(desc);
}

std::string RequestedFamily(const LOGFONTA& lf)
{
    // A face name may fill the whole array without a terminator, so the length is bounded.
    std::size_t n = strnlen(lf.lfFaceName, LF_FACESIZE);
    if (n > 0)
        return std::string(lf.lfFaceName, n);
    // The high four bits hold the family and the low two the pitch. Fixed pitch is tested first:
    // 0x11 (fixed, roman) gives monospace, 0x12 (variable, roman) gives serif. The generic names
    // returned are aliases in the XML above.
    BYTE family = lf.lfPitchAndFamily & 0xF0;
    if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN)
        return "monospace";
    if (family == FF_ROMAN)
        return "serif";
    return "sans-serif";
}

// A negative heightPx is the em size itself; a positive one or 0 is a cell height, turned into an
// em by a probe load. Returns null when the final load yields no font.
std::unique_ptr<TextFont> LoadTextFont(PangoContext* ctx, const LOGFONTA& lf, double heightPx,
                                       int dpiY)
{
    auto tf = std::make_unique<TextFont>();
    tf->desc = pango_font_description_new();
    pango_font_description_set_family(tf->desc, RequestedFamily(lf).c_str());
    // Weight 0 means no preference and becomes 400; Pango uses the same scale, with 1000 as its
    // top.
    int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<int>(lf.lfWeight, 1000);
    pango_font_description_set_weight(tf->desc, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(tf->desc, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);

    // A positive height is the cell (ascent + descent) and 0 the default
    // cell; the em follows from the face's own proportions, which are
    // linear in the size since metrics are not hinted.
    double em = -heightPx;
    if (heightPx >= 0) {
        // The default cell follows the device: 16 pixels at 96 dpi, 20 at 120 dpi.
        double cell = heightPx > 0 ? heightPx : 16.0 * dpiY / 96.0;
        constexpr double kProbe = 1000.0;
        tf->font = Load(ctx, tf->desc, kProbe);
        // Should the probe give an ascent of 900 and a descent of 200, the ratio is 1.1 and a 22
        // pixel cell needs an em of 20. With no usable probe the ratio stays 1 and the cell height
        // serves as the em.
        double ratio = 1.0;
        if (tf->font != nullptr) {
            ReadMetrics(*tf);
            if (tf->ascent + tf->descent > 0)
                ratio = (tf->ascent + tf->descent) / kProbe;
            // The probe font is released here because the final load puts another in its place.
            g_object_unref(tf->font);
            tf->font = nullptr;
        }
        em = cell / ratio;
    }
    tf->em = em;
    tf->font = Load(ctx, tf->desc, em);
    if (tf->font == nullptr)
        return nullptr;
    ReadMetrics(*tf);

    // Reads back what was really loaded, since the configuration substitutes faces: a request for
    // Arial reports Liberation Sans.
    PangoFontDescription* actual = pango_font_describe(tf->font);
    if (const char* fam = pango_font_description_get_family(actual))
        tf->family = fam;
    tf->weight = pango_font_description_get_weight(actual);
    tf->italic = pango_font_description_get_style(actual) != PANGO_STYLE_NORMAL || lf.lfItalic;
    pango_font_description_free(actual);
    if (PangoFontFace* face = pango_font_get_face(tf->font)) {
        if (PangoFontFamily* fam = pango_font_face_get_family(face))
            tf->monospace = pango_font_family_is_monospace(fam);
    }
    tf->serif = tf->family.find("Serif") != std::string::npos;
    tf->underline = lf.lfUnderline != 0;
    tf->strikeOut = lf.lfStrikeOut != 0;
    // LOGFONTA counts tenths of a degree: 900 becomes 90.0.
    tf->escapement = lf.lfEscapement / 10.0;
    return tf;
}

// The request as asked for (LOGFONTA, scaled height, dpi) is the key. Fonts are shared, so one
// that drops out of the cache lives on while a caller still holds it.
struct TextFontCache {
    struct Entry {
        LOGFONTA lf;
        double heightPx;
        int dpiY;
        std::shared_ptr<const TextFont> font;
    };
    // Most recently used first; a few fonts cover what one view draws.
    static constexpr std::size_t kCapacity = 16;
    std::vector<Entry> entries;
};

// Defined here because TextFontCache is a complete type only in this file; the header just
// declares it.
void TextFontCacheDeleter::operator()(TextFontCache* p) const
{
    delete p;
}

// Returns the font for the context's current selection and mapping, or null when loading fails. A
// failure is not cached, so the next call tries again.
std::shared_ptr<const TextFont> SelectedTextFont(DeviceContext& dc)
{
    LOGFONTA lf{};
    if (dc.font != nullptr)
        lf = dc.font->lf;
    // ScaleY returns an absolute value, so the sign that tells em from cell is put back by hand:
    // at two pixels per logical unit, -12 becomes -24 and 12 becomes 24.
    double h = 0;
    if (lf.lfHeight < 0)
        h = -dc.ScaleY(-static_cast<double>(lf.lfHeight));
    else if (lf.lfHeight > 0)
        h = dc.ScaleY(lf.lfHeight);
    if (!dc.textFonts)
        dc.textFonts.reset(new TextFontCache);
    std::vector<TextFontCache::Entry>& entries = dc.textFonts->entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TextFontCache::Entry& e = entries[i];
        // The scaled height is part of the key, so a change of mapping finds or loads another
        // font. The comparison covers every byte of the LOGFONTA, including any after the face
        // name's terminator; a difference there only costs another load.
        if (e.heightPx == h && e.dpiY == dc.dpiY && std::memcmp(&e.lf, &lf, sizeof(lf)) == 0) {
            // Moves the hit to the front and keeps the order of the rest: with A B C D and a hit
            // on C, the list becomes C A B D. The reference e now names a different entry, hence
            // the return from the front.
            std::rotate(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(i),
                        entries.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return entries.front().font;
        }
    }
    std::shared_ptr<const TextFont> font = LoadTextFont(MeasureContext(dc), lf, h, dc.dpiY);
    if (font == nullptr)
        return nullptr;
    // Runs only after a successful load, so a failed one pushes nothing out. The last entry is the
    // one unused for longest.
    if (entries.size() >= TextFontCache::kCapacity)
        entries.pop_back();
    entries.insert(entries.begin(), TextFontCache::Entry{lf, h, dc.dpiY, font});
    return font;
}

}  // namespace gdi

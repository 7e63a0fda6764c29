/*
 * Resolves GDI+ family names against the fontconfig set, reads a face's design metrics through
 * Pango and HarfBuzz, and turns a size with its unit into device pixels and line heights. A
 * FontFamily settles at construction whether its name is known; a Font copies the family and
 * becomes valid only if Init accepts family, size and unit. Heights are then worked out on demand:
 * the em in pixels from FontSizeInPixels, times the line spacing over em from ReadDesignMetrics.
 * Both lookups keep their answers in caches that last as long as the process. Failures are
 * recorded in a last status, which reading through GetLastStatus sets back to Ok.
 */
#include "platform/gdi/GdiplusFont.h"

#include "platform/gdi/GdiDeviceContext.h"
#include "platform/gdi/GdiFonts.h"
#include "platform/gdi/GdiObjectData.h"
#include "platform/gdi/GdiplusDetail.h"
#include "platform/gdi/GdiplusGraphics.h"

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstring>
#include <map>
#include <utility>

namespace Gdiplus {

namespace {

// A name is known when the font set, after its own substitutions (Arial to
// Liberation Sans and so on), leads it to a family it really has. Unknown
// names keep themselves first and only reach a font through the final
// sans-serif fallback, which GDI+ would not take.
bool FamilyKnown(const std::string& name)
{
    // Misses are kept as well as hits, so a family added to the font set after its name was first
    // asked for stays unknown until the process ends.
    static std::map<std::string, bool> cache;
    if (name.empty())
        return false;
    auto it = cache.find(name);
    if (it != cache.end())
        return it->second;

    FcConfig* config = gdi::TextFontConfig();
    bool known = false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    // Substitution edits the pattern's family list in place: an alias puts its replacement in
    // front, so index 0 below is the family the name leads to.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcChar8* first = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &first) == FcResultMatch) {
        FcPattern* query = FcPatternCreate();
        FcPatternAddString(query, FC_FAMILY, first);
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
        // Listing, unlike matching, does not fall back to a nearest font: a family that is not
        // installed gives an empty set, which is what tells known from unknown.
        if (FcFontSet* set = FcFontList(config, query, objects)) {
            known = set->nfont > 0;
            FcFontSetDestroy(set);
        }
        FcObjectSetDestroy(objects);
        FcPatternDestroy(query);
    }
    // The string in first belongs to this pattern, so the pattern has to outlive the query built
    // from it.
    FcPatternDestroy(pattern);
    cache.emplace(name, known);
    return known;
}

// Vertical metrics in font design units, meaningful only relative to em. The defaults stand when a
// face cannot be loaded: 1854 + 434 = 2288, which leaves 67 units of leading in the 2355 line
// spacing.
struct DesignMetrics {
    UINT16 em = 2048;
    UINT16 ascent = 1854;
    UINT16 descent = 434;
    UINT16 lineSpacing = 2355;
};

// Builds a description the caller must free. The size is absolute, in device units rather than
// points, and PANGO_SCALE turns it into Pango's integer units. Only the bold and italic bits of
// the style matter here; underline and strikeout do not select a face.
PangoFontDescription* Describe(const std::string& family, INT style, double size)
{
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family.c_str());
    pango_font_description_set_weight(desc, (style & FontStyleBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, (style & FontStyleItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    return desc;
}

// Rounds to the nearest unit and clamps to what UINT16 can hold, so -3 gives 0 and 70000 gives
// 65535 instead of wrapping round.
UINT16 ToDesign(double v)
{
    return static_cast<UINT16>(std::clamp(std::lround(v), 0L, 65535L));
}

// The cell and line spacing GDI+ reports for TrueType faces: the OS/2
// Windows ascent and descent, with the external leading what the hhea line
// gap adds beyond them.
DesignMetrics ReadDesignMetrics(const std::string& family, INT style)
{
    // The key keeps only the bold and italic bits, so an underlined style shares the entry of the
    // plain one. The defaults of a face that failed to load are cached too, and the load is not
    // tried again.
    static std::map<std::pair<std::string, INT>, DesignMetrics> cache;
    const auto key = std::make_pair(family, style & FontStyleBoldItalic);
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;

    DesignMetrics dm;
    // Made on the first uncached call and kept for the life of the process, with the same font map
    // and text options for each face measured.
    static PangoContext* ctx = [] {
        PangoContext* c = pango_font_map_create_context(gdi::TextFontMap());
        gdi::ApplyTextOptions(c);
        return c;
    }();
    PangoFontDescription* desc = Describe(family, style, 2048);
    PangoFont* font = pango_context_load_font(ctx, desc);
    pango_font_description_free(desc);
    if (font != nullptr) {
        // This HarfBuzz font belongs to the PangoFont and is not destroyed here; the PangoFont is
        // released only after the last use of the face taken from it.
        if (hb_font_t* hbFont = pango_font_get_hb_font(font)) {
            hb_face_t* face = hb_font_get_face(hbFont);
            const unsigned upem = hb_face_get_upem(face);
            // The font Pango loaded carries the scale of its requested size, so a second one is
            // made from the bare face to read values that go with upem.
            hb_font_t* unscaled = hb_font_create(face);   // scale = upem: design units
            hb_position_t winAscent = 0, winDescent = 0, ascender = 0, descender = 0, gap = 0;
            bool haveWin = hb_ot_metrics_get_position(unscaled, HB_OT_METRICS_TAG_HORIZONTAL_CLIPPING_ASCENT, &winAscent) &&
                           hb_ot_metrics_get_position(unscaled, HB_OT_METRICS_TAG_HORIZONTAL_CLIPPING_DESCENT, &winDescent);
            hb_font_extents_t ext{};
            hb_font_get_h_extents(unscaled, &ext);
            ascender = ext.ascender;
            descender = ext.descender;
            gap = ext.line_gap;
            // The Windows pair is used only when both values were found; if either is missing,
            // both come from the horizontal extents, so the two sources never mix. The descender
            // there is negative below the baseline, while winDescent counts downwards as positive,
            // hence the sign change.
            if (!haveWin) {
                winAscent = ascender;
                winDescent = -descender;
            }
            const double cell = static_cast<double>(winAscent) + winDescent;
            // Only the part of the line gap that the taller Windows cell has not already used up
            // is added. With a cell of 1900 + 500 = 2400, ascender 1800, descender -400 and gap
            // 300, the cell exceeds 2200 by 200, so external is 100 and the line spacing 2500.
            // With a gap of 150 the result would be negative and is held at 0.
            const double external = std::max(0.0, gap - (cell - (ascender - descender)));
            dm.em = ToDesign(upem);
            dm.ascent = ToDesign(winAscent);
            dm.descent = ToDesign(winDescent);
            dm.lineSpacing = ToDesign(cell + external);
            hb_font_destroy(unscaled);
        }
        g_object_unref(font);
    }
    cache.emplace(key, dm);
    return dm;
}

// Device pixels per unit, as a page unit or a font unit.
REAL PixelsPerUnit(Unit unit, REAL dpi)
{
    // World counts as 1 here, so callers apply the page scale themselves. A point is 1/72 inch: at
    // 96 dpi a size of 12 gives 12 * 96 / 72 = 16 pixels. Display is one pixel at exactly 96 dpi
    // and 1/100 inch otherwise, so 3 pixels at 300 dpi.
    switch (unit) {
    case UnitWorld:
    case UnitPixel: return 1;
    case UnitDisplay: return dpi == 96 ? 1 : dpi / 100;
    case UnitPoint: return dpi / 72;
    case UnitInch: return dpi;
    case UnitDocument: return dpi / 300;
    case UnitMillimeter: return dpi / 25.4f;
    }
    return 1;
}

// Null becomes an empty string, which FontFamily then reports as InvalidParameter rather than
// FontFamilyNotFound.
std::string FromWide(const WCHAR* name)
{
    return name != nullptr ? detail::ToUtf8(name, -1) : std::string();
}

// out must hold LF_FACESIZE bytes; longer names are cut and the result is always terminated. If
// the cut lands on a continuation byte, n steps back to the lead byte, so the whole character is
// dropped. A name that fits skips that loop.
void CopyName(const std::string& name, char* out)
{
    std::size_t n = std::min<std::size_t>(name.size(), LF_FACESIZE - 1);
    // Never cut a UTF-8 sequence in two.
    while (n > 0 && n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(out, name.data(), n);
    out[n] = '\0';
}

}  // namespace

// ---- FontFamily ----

FontFamily::FontFamily() : m_lastStatus(Ok) {}

FontFamily::FontFamily(const WCHAR* name, const FontCollection*) : FontFamily(FromWide(name).c_str()) {}

// The collection argument is ignored; the lookup always runs on the process's own font set. The
// name is kept even when unknown, so it can still be read back from an unavailable family.
FontFamily::FontFamily(const char* name, const FontCollection*)
{
    m_name = name != nullptr ? name : "";
    m_available = FamilyKnown(m_name);
    m_lastStatus = m_available ? Ok : (m_name.empty() ? InvalidParameter : FontFamilyNotFound);
}

// The generic families are shared function-local statics: callers must not delete the returned
// pointer, and use Clone for a copy of their own.
const FontFamily* FontFamily::GenericSansSerif()
{
    static const FontFamily family("Liberation Sans");
    return &family;
}

const FontFamily* FontFamily::GenericSerif()
{
    static const FontFamily family("Liberation Serif");
    return &family;
}

const FontFamily* FontFamily::GenericMonospace()
{
    static const FontFamily family("Liberation Mono");
    return &family;
}

FontFamily* FontFamily::Clone() const
{
    return new FontFamily(*this);
}

Status FontFamily::GetFamilyName(WCHAR name[LF_FACESIZE], LANGID) const
{
    if (name == nullptr)
        return m_lastStatus = InvalidParameter;
    std::size_t n = 0;
    const std::string& s = m_name;
    // The bound leaves room for a surrogate pair and the terminator: with LF_FACESIZE 32 the last
    // character starts at index 29, may fill 29 and 30, and the zero goes to 31.
    for (std::size_t i = 0; i < s.size() && n + 2 < LF_FACESIZE;) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        // Strips the length marker from the lead byte. For E2 82 AC, extra is 2 and the mask 0x0F,
        // so cp starts as 2, then becomes 0x82 and finally 0x20AC.
        if (extra > 0)
            cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += extra + 1;
        if (cp >= 0x10000) {
            // WCHAR holds UTF-16 units, so characters beyond the basic plane take two: U+1F600
            // leaves 0xF600, which splits into D83D and DE00.
            cp -= 0x10000;
            name[n++] = static_cast<WCHAR>(0xD800 + (cp >> 10));
            name[n++] = static_cast<WCHAR>(0xDC00 + (cp & 0x3FF));
        } else {
            name[n++] = static_cast<WCHAR>(cp);
        }
    }
    name[n] = 0;
    // The name has been written by now even for an unavailable family; only the status differs.
    return m_available ? Ok : (m_lastStatus = FontFamilyNotFound);
}

Status FontFamily::GetFamilyName(char name[LF_FACESIZE], LANGID) const
{
    if (name == nullptr)
        return m_lastStatus = InvalidParameter;
    CopyName(m_name, name);
    return m_available ? Ok : (m_lastStatus = FontFamilyNotFound);
}

BOOL FontFamily::IsAvailable() const
{
    return m_available;
}

BOOL FontFamily::IsStyleAvailable(INT) const
{
    // Missing bold and italic faces are synthesised.
    return m_available;
}

// Gate for the metric getters. Without it an unknown family would report the defaults or the
// metrics of whatever face Pango falls back on; instead they return 0 and leave FontFamilyNotFound
// as the last status.
bool FontFamily::CheckAvailable() const
{
    if (!m_available)
        m_lastStatus = FontFamilyNotFound;
    return m_available;
}

UINT16 FontFamily::GetEmHeight(INT style) const
{
    return CheckAvailable() ? ReadDesignMetrics(m_name, style).em : 0;
}

UINT16 FontFamily::GetCellAscent(INT style) const
{
    return CheckAvailable() ? ReadDesignMetrics(m_name, style).ascent : 0;
}

UINT16 FontFamily::GetCellDescent(INT style) const
{
    return CheckAvailable() ? ReadDesignMetrics(m_name, style).descent : 0;
}

UINT16 FontFamily::GetLineSpacing(INT style) const
{
    return CheckAvailable() ? ReadDesignMetrics(m_name, style).lineSpacing : 0;
}

// Reading clears: a second call straight after returns Ok. The status is changed from const
// methods too, so even const families carry this state.
Status FontFamily::GetLastStatus() const
{
    Status s = m_lastStatus;
    m_lastStatus = Ok;
    return s;
}

// ---- Font ----

void Font::Init(const FontFamily& family, REAL emSize, INT style, Unit unit)
{
    // The arguments are stored before they are checked, so a rejected font still answers GetSize,
    // GetStyle and GetUnit with what it was given.
    m_family = family;
    m_size = emSize;
    m_style = style;
    m_unit = unit;
    m_valid = false;
    if (!family.IsAvailable()) {
        m_lastStatus = FontFamilyNotFound;
        return;
    }
    // GDI+ refuses display units for fonts.
    if (!(emSize > 0) || !std::isfinite(emSize) || unit == UnitDisplay || unit < UnitWorld || unit > UnitMillimeter) {
        // NaN ends up here as well, since the test is written as !(emSize > 0), which holds for
        // NaN where emSize <= 0 would not.
        m_lastStatus = InvalidParameter;
        return;
    }
    m_valid = true;
    m_lastStatus = Ok;
}

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit)
{
    if (family == nullptr) {
        m_lastStatus = InvalidParameter;
        return;
    }
    Init(*family, emSize, style, unit);
}

// The temporary string lives until the delegated constructor returns, long enough for the name to
// be copied. A null name arrives there as an empty one and so ends in the generic sans-serif
// family.
Font::Font(const WCHAR* familyName, REAL emSize, INT style, Unit unit, const FontCollection*)
    : Font(FromWide(familyName).c_str(), emSize, style, unit)
{
}

// As the GDI+ wrapper does, a family name it cannot find falls back on the
// generic sans-serif family.
Font::Font(const char* familyName, REAL emSize, INT style, Unit unit, const FontCollection*)
{
    FontFamily family(familyName);
    Init(family.IsAvailable() ? family : *FontFamily::GenericSansSerif(), emSize, style, unit);
}

// Shared by the three device context constructors. It lets GDI's own font loading settle the size
// and fallback family, then hands the result to Init like any other font.
void Font::InitFromLogFont(HDC hdc, const LOGFONTA& lf)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (dc == nullptr) {
        m_lastStatus = InvalidParameter;
        return;
    }
    // The sign of lfHeight carries meaning in GDI (negative for em height, positive for cell
    // height, zero for a default), so only the magnitude is scaled and the sign is put back.
    double h = 0;
    if (lf.lfHeight < 0)
        h = -dc->ScaleY(-static_cast<double>(lf.lfHeight));
    else if (lf.lfHeight > 0)
        h = dc->ScaleY(lf.lfHeight);
    std::unique_ptr<gdi::TextFont> tf = gdi::LoadTextFont(gdi::MeasureContext(*dc), lf, h, dc->dpiY);
    if (tf == nullptr) {
        m_lastStatus = GenericError;
        return;
    }
    INT style = FontStyleRegular;
    // GDI+ has just one bold bit, so any weight above normal sets it; a medium weight of 500
    // becomes bold.
    if (lf.lfWeight > FW_NORMAL)
        style |= FontStyleBold;
    if (lf.lfItalic)
        style |= FontStyleItalic;
    if (lf.lfUnderline)
        style |= FontStyleUnderline;
    if (lf.lfStrikeOut)
        style |= FontStyleStrikeout;
    // The face name when the font set knows it, else the family GDI's
    // face mapping chose for it.
    const std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    FontFamily family(face.c_str());
    // An empty face name counts as unavailable too, so a LOGFONT without a face takes the family
    // of the font that was loaded.
    if (!family.IsAvailable())
        family = FontFamily(tf->family.c_str());
    if (!family.IsAvailable())
        family = *FontFamily::GenericSansSerif();
    // The size is the em of the loaded font, as lfHeight may be zero or a cell height. In
    // UnitWorld it follows the page scale and is not multiplied by the resolution again.
    Init(family, static_cast<REAL>(tf->em), style, UnitWorld);
}

Font::Font(HDC hdc, const LOGFONTA* logfont)
{
    if (logfont == nullptr) {
        m_lastStatus = InvalidParameter;
        return;
    }
    InitFromLogFont(hdc, *logfont);
}

Font::Font(HDC hdc, HFONT hfont)
{
    auto* data = gdi::LookupObjectAs<gdi::FontData>(hfont, gdi::ObjectKind::Font);
    if (data == nullptr) {
        m_lastStatus = InvalidParameter;
        return;
    }
    InitFromLogFont(hdc, data->lf);
}

Font::Font(HDC hdc)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (dc == nullptr) {
        m_lastStatus = InvalidParameter;
        return;
    }
    // With no font selected into the context the LOGFONT stays zeroed: default height and no face
    // name, which leaves the choice to the GDI mapping.
    LOGFONTA lf{};
    if (dc->font != nullptr)
        lf = dc->font->lf;
    InitFromLogFont(hdc, lf);
}

Font* Font::Clone() const
{
    return new Font(*this);
}

REAL Font::GetSize() const
{
    return m_size;
}

INT Font::GetStyle() const
{
    return m_style;
}

Unit Font::GetUnit() const
{
    return m_unit;
}

Status Font::GetFamily(FontFamily* family) const
{
    if (family == nullptr)
        return m_lastStatus = InvalidParameter;
    *family = m_family;
    return m_valid ? Ok : (m_lastStatus = FontFamilyNotFound);
}

REAL Font::GetHeight(REAL dpi) const
{
    if (!m_valid || !(dpi > 0)) {
        m_lastStatus = InvalidParameter;
        return 0;
    }
    // The page scales stay at 1, so a font in UnitWorld or UnitPixel has the same height at any
    // dpi. With the default metrics a 16 pixel em gives 16 * 2355 / 2048, about 18.4.
    detail::TextTarget target;
    target.dpiX = target.dpiY = dpi;
    const REAL em = detail::FontSizeInPixels(*this, target);
    const DesignMetrics dm = ReadDesignMetrics(m_family.Name(), m_style);
    return em * dm.lineSpacing / dm.em;
}

REAL Font::GetHeight(const Graphics* graphics) const
{
    if (graphics == nullptr || !m_valid) {
        m_lastStatus = InvalidParameter;
        return 0;
    }
    const REAL dpi = graphics->GetDpiY();
    // Device pixels per page unit. The em below is in pixels, so dividing by this brings the
    // height back to page units: 12 points at 96 dpi on a page in points is 16 pixels, about 18.4
    // pixels of line with the default metrics, and 18.4 / 1.333 = 13.8 points. A scale of zero or
    // less returns 0 instead of dividing.
    const REAL perUnit = PixelsPerUnit(graphics->GetPageUnit(), dpi) * graphics->GetPageScale();
    detail::TextTarget target;
    target.dpiX = graphics->GetDpiX();
    target.dpiY = dpi;
    target.pageScaleX = target.pageScaleY = perUnit;
    const REAL em = detail::FontSizeInPixels(*this, target);
    const DesignMetrics dm = ReadDesignMetrics(m_family.Name(), m_style);
    return perUnit > 0 ? em * dm.lineSpacing / dm.em / perUnit : 0;
}

Status Font::GetLogFontA(const Graphics* graphics, LOGFONTA* logfont) const
{
    if (graphics == nullptr || logfont == nullptr || !m_valid)
        return m_lastStatus = InvalidParameter;
    const REAL dpi = graphics->GetDpiY();
    detail::TextTarget target;
    target.dpiX = graphics->GetDpiX();
    target.dpiY = dpi;
    target.pageScaleX = target.pageScaleY = PixelsPerUnit(graphics->GetPageUnit(), dpi) * graphics->GetPageScale();
    *logfont = LOGFONTA{};
    // Negative because the value is an em height, not a cell height: 12 points at 96 dpi gives
    // -16. Taking it as positive would make GDI choose a smaller em.
    logfont->lfHeight = -static_cast<LONG>(std::lround(detail::FontSizeInPixels(*this, target)));
    logfont->lfWeight = (m_style & FontStyleBold) ? FW_BOLD : FW_NORMAL;
    logfont->lfItalic = (m_style & FontStyleItalic) ? 1 : 0;
    logfont->lfUnderline = (m_style & FontStyleUnderline) ? 1 : 0;
    logfont->lfStrikeOut = (m_style & FontStyleStrikeout) ? 1 : 0;
    logfont->lfCharSet = DEFAULT_CHARSET;
    CopyName(m_family.Name(), logfont->lfFaceName);
    return Ok;
}

BOOL Font::IsAvailable() const
{
    return m_valid;
}

Status Font::GetLastStatus() const
{
    Status s = m_lastStatus;
    m_lastStatus = Ok;
    return s;
}

namespace detail {

// Only world-unit fonts follow the page: size 10 with pageScaleY 2 gives 20 pixels, while 12
// points at 96 dpi stays 16 whatever the page scale. Of the target, only the vertical values are
// read.
REAL FontSizeInPixels(const Font& font, const TextTarget& target)
{
    const REAL size = font.GetSize();
    if (font.GetUnit() == UnitWorld)
        return size * target.pageScaleY;
    return size * PixelsPerUnit(font.GetUnit(), target.dpiY);
}

// The design metrics of the font's face scaled to its em: for the text
// layout (GdiplusText.cpp).
void FontLineMetrics(const Font& font, double* ascentPerEm, double* lineSpacingPerEm)
{
    // Both results are fractions of the em, to be multiplied by a size in any unit; the defaults
    // give about 0.905 and 1.150. Both pointers are written unconditionally and must not be null.
    const DesignMetrics dm = ReadDesignMetrics(font.Family().Name(), font.GetStyle());
    *ascentPerEm = static_cast<double>(dm.ascent) / dm.em;
    *lineSpacingPerEm = static_cast<double>(dm.lineSpacing) / dm.em;
}

}  // namespace detail

}  // namespace Gdiplus

/*
 * Lays out printable ASCII from glyphs shaped once and leaves to the caller's shaper what the
 * table cannot answer for. Construction shapes each character alone, then strikes out those that a
 * default substitution, or a positioning beyond first-glyph pair kerning, could touch. Lay checks
 * the whole text first, shaping new pairs through PairWidth, and only then writes the output. Pair
 * widths are cached in the table without a lock, so calls of Lay on one table must not overlap.
 */
#include "platform/gdi/AsciiGlyphTable.h"

#include <hb-aat.h>
#include <hb-ot.h>
#include <hb.h>

namespace gdi {

namespace {

// The features shaping applies to left-to-right horizontal text by default
// (HarfBuzz's common and horizontal ones, with AAT's tracking); fractions
// need a fraction slash, which is no ASCII.
constexpr hb_tag_t kDefaultFeatures[] = {
    HB_TAG('a', 'b', 'v', 'm'), HB_TAG('b', 'l', 'w', 'm'), HB_TAG('c', 'c', 'm', 'p'), HB_TAG('l', 'o', 'c', 'l'),
    HB_TAG('m', 'a', 'r', 'k'), HB_TAG('m', 'k', 'm', 'k'), HB_TAG('r', 'l', 'i', 'g'), HB_TAG('r', 'v', 'r', 'n'),
    HB_TAG('l', 't', 'r', 'a'), HB_TAG('l', 't', 'r', 'm'), HB_TAG('c', 'a', 'l', 't'), HB_TAG('c', 'l', 'i', 'g'),
    HB_TAG('c', 'u', 'r', 's'), HB_TAG('d', 'i', 's', 't'), HB_TAG('k', 'e', 'r', 'n'), HB_TAG('l', 'i', 'g', 'a'),
    HB_TAG('r', 'c', 'l', 't'), HB_TAG('t', 'r', 'a', 'k'), HB_TAG_NONE};

// A table's bytes, big-endian, reading 0 past its end.
class TableBytes {
public:
    // The reference taken here is held until the destructor because m_pData points into the blob;
    // copying is off so that it is dropped once.
    TableBytes(hb_face_t* face, hb_tag_t tag) : m_pBlob(hb_face_reference_table(face, tag))
    {
        m_pData = reinterpret_cast<const unsigned char*>(hb_blob_get_data(m_pBlob, &m_nLength));
    }
    ~TableBytes() { hb_blob_destroy(m_pBlob); }
    TableBytes(const TableBytes&) = delete;
    TableBytes& operator=(const TableBytes&) = delete;

    bool Has(unsigned offset, unsigned size) const { return m_pData != nullptr && offset + size <= m_nLength; }
    unsigned U16(unsigned offset) const
    {
        // Bytes 0x01 0x2C read as 1 << 8 | 0x2C = 300.
        return Has(offset, 2) ? (static_cast<unsigned>(m_pData[offset]) << 8) | m_pData[offset + 1] : 0;
    }
    unsigned U32(unsigned offset) const { return Has(offset, 4) ? (U16(offset) << 16) | U16(offset + 2) : 0; }

private:
    hb_blob_t* m_pBlob;
    const unsigned char* m_pData = nullptr;
    unsigned m_nLength = 0;
};

// Whether a positioning lookup leaves ASCII text as pair kerning of the
// first glyph, or mark attachment (no ASCII character may be a mark):
// anything else, or a lookup that does not read, does not.
bool PairOrMarkLookup(const TableBytes& gpos, unsigned index)
{
    constexpr unsigned kPair = 2;
    constexpr unsigned kExtension = 9;
    // Bytes 8 and 9 of the table give the offset of the lookup list. The list opens with its
    // count, then two bytes per lookup: index 3 is read at list + 8.
    const unsigned list = gpos.U16(8);
    if (list == 0 || index >= gpos.U16(list))
        return false;
    const unsigned lookup = list + gpos.U16(list + 2 + 2 * index);
    const unsigned type = gpos.U16(lookup);
    const unsigned subtables = gpos.U16(lookup + 4);
    if (!gpos.Has(lookup, 6 + 2 * subtables))
        return false;
    for (unsigned s = 0; s < subtables; ++s) {
        unsigned subtable = lookup + gpos.U16(lookup + 6 + 2 * s);
        unsigned subtableType = type;
        if (type == kExtension) {
            // An extension subtable wraps another one: the real type is at +2 and a 32-bit offset,
            // counted from the wrapper itself, at +4.
            subtableType = gpos.U16(subtable + 2);
            subtable += gpos.U32(subtable + 4);
        }
        // Types 4 to 6 attach marks to bases, ligatures and other marks.
        if (subtableType >= 4 && subtableType <= 6)
            continue;
        // Both pair formats: format, coverage, then the two value formats.
        // A second value moves the second glyph, which then kerns with no
        // glyph after it.
        if (subtableType != kPair || !gpos.Has(subtable, 8) || gpos.U16(subtable + 6) != 0)
            return false;
    }
    return true;
}

}  // namespace

AsciiGlyphTable::AsciiGlyphTable(const PangoItem& model)
    : m_pModel(pango_item_copy(const_cast<PangoItem*>(&model))),
      m_touched(kCount, false),
      m_pairs(static_cast<std::size_t>(kCount) * kCount, kUnknown)
{
    // TakeSingles goes first: MarkTouched looks up the glyph ids it found and withdraws usable
    // flags it set.
    TakeSingles();
    MarkTouched();
}

AsciiGlyphTable::~AsciiGlyphTable()
{
    pango_item_free(m_pModel);
}

bool AsciiGlyphTable::ShapeChars(const char* text, int length, PangoGlyphString* glyphs) const
{
    PangoItem* item = pango_item_copy(m_pModel);
    item->offset = 0;
    item->length = length;
    item->num_chars = length;
    pango_shape_item(item, text, length, nullptr, glyphs, PANGO_SHAPE_NONE);
    pango_item_free(item);
    // A ligature shows here: "fi" drawn as one glyph gives a count of 1 for a length of 2.
    // Clusters can be compared with i because each ASCII character is one byte.
    if (glyphs->num_glyphs != length)
        return false;
    for (int i = 0; i < length; ++i) {
        const PangoGlyphInfo& g = glyphs->glyphs[i];
        if (glyphs->log_clusters[i] != i || g.geometry.x_offset != 0 || g.geometry.y_offset != 0 ||
            g.glyph == PANGO_GLYPH_EMPTY || (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0 || !g.attr.is_cluster_start)
            return false;
    }
    return true;
}

void AsciiGlyphTable::TakeSingles()
{
    PangoFont* font = m_pModel->analysis.font;
    hb_font_t* hbFont = font != nullptr ? pango_font_get_hb_font(font) : nullptr;
    // Returning early leaves m_bUsable false, and Lay then refuses all texts.
    if (hbFont == nullptr)
        return;
    hb_face_t* face = hb_font_get_face(hbFont);
    // AAT shaping is not table-driven the way these checks read.
    if (hb_aat_layout_has_substitution(face) || hb_aat_layout_has_positioning(face) || hb_aat_layout_has_tracking(face))
        return;
    PangoGlyphString* glyphs = pango_glyph_string_new();
    for (int i = 0; i < kCount; ++i) {
        const char c = static_cast<char>(kFirst + i);
        Glyph& g = m_glyphs[i];
        if (!ShapeChars(&c, 1, glyphs))
            continue;
        g.glyph = glyphs->glyphs[0].glyph;
        g.width = glyphs->glyphs[0].geometry.width;
        g.attr = glyphs->glyphs[0].attr;
        // A glyph classed as a mark is refused, because PairOrMarkLookup lets mark attachment pass
        // as harmless to characters.
        g.usable = hb_ot_layout_get_glyph_class(face, g.glyph) != HB_OT_LAYOUT_GLYPH_CLASS_MARK;
    }
    pango_glyph_string_free(glyphs);
    m_bUsable = true;
}

void AsciiGlyphTable::MarkTouched()
{
    if (!m_bUsable)
        return;
    hb_face_t* face = hb_font_get_face(pango_font_get_hb_font(m_pModel->analysis.font));
    const TableBytes gpos(face, HB_OT_TAG_GPOS);
    hb_set_t* touched = hb_set_create();
    for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        // Of every script and language: the item's may fall back on others.
        hb_set_t* lookups = hb_set_create();
        hb_ot_layout_collect_lookups(face, table, nullptr, nullptr, kDefaultFeatures, lookups);
        hb_codepoint_t index = HB_SET_VALUE_INVALID;
        while (hb_set_next(lookups, &index)) {
            if (table == HB_OT_TAG_GPOS && PairOrMarkLookup(gpos, index))
                continue;
            // The four sets (before, input, after, output) are one, so a character that is merely
            // context for a lookup counts as touched too.
            hb_ot_layout_lookup_collect_glyphs(face, table, index, touched, touched, touched, touched);
        }
        hb_set_destroy(lookups);
    }
    for (int i = 0; i < kCount; ++i) {
        if (m_glyphs[i].usable && hb_set_has(touched, m_glyphs[i].glyph))
            m_glyphs[i].usable = false;
    }
    hb_set_destroy(touched);
}

std::int32_t AsciiGlyphTable::PairWidth(int a, int b)
{
    std::int32_t& width = m_pairs[static_cast<std::size_t>(a) * kCount + static_cast<std::size_t>(b)];
    if (width != kUnknown)
        return width;
    const char pair[2] = {static_cast<char>(kFirst + a), static_cast<char>(kFirst + b)};
    PangoGlyphString* glyphs = pango_glyph_string_new();
    // Stays kShaped unless both glyphs are those of the single characters and the second keeps its
    // own width. Singles of 700 and 650 that shape as 640 and 650 store 640; 700 and 640 would
    // store kShaped.
    width = kShaped;
    if (ShapeChars(pair, 2, glyphs) && glyphs->glyphs[0].glyph == m_glyphs[a].glyph &&
        glyphs->glyphs[1].glyph == m_glyphs[b].glyph && glyphs->glyphs[1].geometry.width == m_glyphs[b].width)
        width = glyphs->glyphs[0].geometry.width;
    pango_glyph_string_free(glyphs);
    return width;
}

bool AsciiGlyphTable::Lay(const std::string& text, PangoGlyphString* glyphs)
{
    if (!m_bUsable || text.empty())
        return false;
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i) {
        const int c = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) - kFirst;
        if (c < 0 || c >= kCount || !m_glyphs[c].usable)
            return false;
        // The previous character passed the range check on the last turn, so its index is valid
        // here. The width is cached and read again below.
        if (i > 0 && PairWidth(static_cast<unsigned char>(text[static_cast<std::size_t>(i - 1)]) - kFirst, c) == kShaped)
            return false;
    }
    pango_glyph_string_set_size(glyphs, n);
    for (int i = 0; i < n; ++i) {
        const int c = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) - kFirst;
        PangoGlyphInfo& g = glyphs->glyphs[i];
        g.glyph = m_glyphs[c].glyph;
        g.geometry.x_offset = 0;
        g.geometry.y_offset = 0;
        // For "AVA" the widths are those of A before V, of V before A, and of A alone, since
        // nothing follows the last glyph.
        g.geometry.width = i + 1 < n ? PairWidth(c, static_cast<unsigned char>(text[static_cast<std::size_t>(i + 1)]) - kFirst)
                                     : m_glyphs[c].width;
        g.attr = m_glyphs[c].attr;
        glyphs->log_clusters[i] = i;
    }
    return true;
}

}  // namespace gdi

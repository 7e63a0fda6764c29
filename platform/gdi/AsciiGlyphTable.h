// The glyphs and advances of printable ASCII in one font, as Pango shapes
// them, so that a short text of those characters can be laid out without
// a HarfBuzz call: a table's figures and words pay the shaper more than
// anything else when each is new.
//
// A text is laid out from the table only where shaping it whole could not
// differ from its characters and pairs shaped alone: none of its
// characters may be touched by a substitution, or by a positioning other
// than pair kerning, of the features shaping applies by default; the font
// has no AAT tables; and its pair kerning moves only the first glyph of a
// pair (then each pair kerns on its own). Everything else is shaped.

#pragma once

#include <pango/pangocairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gdi {

class AsciiGlyphTable {
public:
    // model: an item of the font as the itemizer gives it for the texts
    // this table lays out (font, script, level); copied.
    explicit AsciiGlyphTable(const PangoItem& model);
    ~AsciiGlyphTable();
    AsciiGlyphTable(const AsciiGlyphTable&) = delete;
    AsciiGlyphTable& operator=(const AsciiGlyphTable&) = delete;

    // The glyphs of text into glyphs, as shaping the text as one item of
    // the model would give them; false, with glyphs unchanged, when the
    // text needs the shaper.
    bool Lay(const std::string& text, PangoGlyphString* glyphs);

private:
    static constexpr int kFirst = 0x20;
    static constexpr int kCount = 0x7F - kFirst;
    // A pair not shaped yet, and one that needs the shaper.
    static constexpr std::int32_t kUnknown = INT32_MIN;
    static constexpr std::int32_t kShaped = INT32_MIN + 1;

    struct Glyph {
        PangoGlyph glyph = 0;
        int width = 0;
        PangoGlyphVisAttr attr{};
        bool usable = false;
    };

    void MarkTouched();
    void TakeSingles();
    // The first glyph's width in the pair a b, or kShaped.
    std::int32_t PairWidth(int a, int b);
    // The text shaped as one item of the model; false unless it gives one
    // glyph per character, in order, without offsets.
    bool ShapeChars(const char* text, int length, PangoGlyphString* glyphs) const;

    PangoItem* m_pModel = nullptr;
    bool m_bUsable = false;
    std::vector<bool> m_touched;   // by char - kFirst
    Glyph m_glyphs[kCount];
    std::vector<std::int32_t> m_pairs;   // kCount x kCount first widths
};

}  // namespace gdi

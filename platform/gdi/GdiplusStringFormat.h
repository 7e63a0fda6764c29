#pragma once
// GDI+ string formats. Like GDI+, every format except GenericTypographic
// (and copies of it) pads a line by 1/6 em on the left and on the right:
// MeasureString reports that padding in the width, and DrawString starts
// near-aligned text 1/6 em in from the layout's left edge and ends
// far-aligned text 1/6 em before its right edge. Use GenericTypographic
// for text that must touch the layout's edges.

#include "platform/gdi/GdiplusTypes.h"

#include <vector>

namespace Gdiplus {

class StringFormat {
public:
    explicit StringFormat(INT formatFlags = 0, LANGID language = 0);
    StringFormat(const StringFormat* format);
    StringFormat(const StringFormat& other) = default;
    StringFormat& operator=(const StringFormat& other) = default;
    ~StringFormat() = default;

    // Owned by the library, never deleted by callers. GenericDefault: no
    // flags, near alignment, character trimming. GenericTypographic:
    // NoFitBlackBox | LineLimit | NoClip, no trimming, no padding.
    static const StringFormat* GenericDefault();
    static const StringFormat* GenericTypographic();

    StringFormat* Clone() const;

    Status SetFormatFlags(INT flags);
    INT GetFormatFlags() const;
    Status SetAlignment(StringAlignment align);
    StringAlignment GetAlignment() const;
    Status SetLineAlignment(StringAlignment align);
    StringAlignment GetLineAlignment() const;
    Status SetTrimming(StringTrimming trimming);
    StringTrimming GetTrimming() const;
    Status SetHotkeyPrefix(HotkeyPrefix hotkeyPrefix);
    INT GetHotkeyPrefix() const;
    // Tab stops: the first lies firstTabOffset + tabStops[0] from the line
    // start, each next one tabStops[i] further; the last distance repeats.
    Status SetTabStops(REAL firstTabOffset, INT count, const REAL* tabStops);
    INT GetTabStopCount() const;
    Status GetTabStops(INT count, REAL* firstTabOffset, REAL* tabStops) const;
    Status SetMeasurableCharacterRanges(INT rangeCount, const CharacterRange* ranges);
    INT GetMeasurableCharacterRangeCount() const;
    Status GetLastStatus() const;

    // Inside the drawing layer.
    bool Typographic() const { return m_typographic; }
    REAL FirstTabOffset() const { return m_firstTabOffset; }
    const std::vector<REAL>& TabStops() const { return m_tabStops; }
    const std::vector<CharacterRange>& Ranges() const { return m_ranges; }

private:
    INT m_flags = 0;
    StringAlignment m_alignment = StringAlignmentNear;
    StringAlignment m_lineAlignment = StringAlignmentNear;
    StringTrimming m_trimming = StringTrimmingCharacter;
    HotkeyPrefix m_hotkeyPrefix = HotkeyPrefixNone;
    REAL m_firstTabOffset = 0;
    std::vector<REAL> m_tabStops;
    std::vector<CharacterRange> m_ranges;
    bool m_typographic = false;
    mutable Status m_lastStatus = Ok;
};

}  // namespace Gdiplus

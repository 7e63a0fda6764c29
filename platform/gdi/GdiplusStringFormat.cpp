/*
 * Holds the settings that text layout reads: flags, alignment, trimming, hotkey prefixes, tab
 * stops and character ranges. Setters check their input before storing it, except for the flags,
 * so a rejected call leaves the old setting in place. Failures are also recorded in a status that
 * stays until GetLastStatus reads it. Two shared constant formats serve as ready-made starting
 * points, and BuildLayout falls back to the default one when given no format.
 */
#include "platform/gdi/GdiplusStringFormat.h"

namespace Gdiplus {

namespace {

// The enum settings take their declared range only.
template <class E>
Status SetInRange(E& field, E value, E lo, E hi, Status& lastStatus)
{
    if (value < lo || value > hi)
        return lastStatus = InvalidParameter;
    // Success leaves lastStatus alone, so an earlier failure still shows after later good calls.
    field = value;
    return Ok;
}

}  // namespace

// The language plays no part in laying text out here.
StringFormat::StringFormat(INT formatFlags, LANGID /*language*/) : m_flags(formatFlags) {}

StringFormat::StringFormat(const StringFormat* format)
{
    if (format != nullptr)
        *this = *format;
    // The assignment also copied the source's pending status; a new format starts without it.
    m_lastStatus = Ok;
}

const StringFormat* StringFormat::GenericDefault()
{
    static const StringFormat format;
    return &format;
}

const StringFormat* StringFormat::GenericTypographic()
{
    static const StringFormat format = [] {
        StringFormat f(StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip);
        f.m_trimming = StringTrimmingNone;
        // No setter reaches this flag, so only copying passes it on. BuildLayout then uses a
        // padding of 0 instead of em / 6.
        f.m_typographic = true;
        return f;
    }();
    return &format;
}

StringFormat* StringFormat::Clone() const
{
    return new StringFormat(*this);
}

Status StringFormat::SetFormatFlags(INT flags)
{
    m_flags = flags;
    return Ok;
}

INT StringFormat::GetFormatFlags() const
{
    return m_flags;
}

Status StringFormat::SetAlignment(StringAlignment align)
{
    return SetInRange(m_alignment, align, StringAlignmentNear, StringAlignmentFar, m_lastStatus);
}

StringAlignment StringFormat::GetAlignment() const
{
    return m_alignment;
}

Status StringFormat::SetLineAlignment(StringAlignment align)
{
    return SetInRange(m_lineAlignment, align, StringAlignmentNear, StringAlignmentFar, m_lastStatus);
}

StringAlignment StringFormat::GetLineAlignment() const
{
    return m_lineAlignment;
}

Status StringFormat::SetTrimming(StringTrimming trimming)
{
    return SetInRange(m_trimming, trimming, StringTrimmingNone, StringTrimmingEllipsisPath, m_lastStatus);
}

StringTrimming StringFormat::GetTrimming() const
{
    return m_trimming;
}

Status StringFormat::SetHotkeyPrefix(HotkeyPrefix hotkeyPrefix)
{
    return SetInRange(m_hotkeyPrefix, hotkeyPrefix, HotkeyPrefixNone, HotkeyPrefixHide, m_lastStatus);
}

INT StringFormat::GetHotkeyPrefix() const
{
    return m_hotkeyPrefix;
}

Status StringFormat::SetTabStops(REAL firstTabOffset, INT count, const REAL* tabStops)
{
    if (count < 0 || (count > 0 && tabStops == nullptr) || firstTabOffset < 0)
        return m_lastStatus = InvalidParameter;
    // Every distance is checked before anything is stored. Zero passes, and NewShape replaces it
    // with four ems. With offset 10 and distances 20 and 30, the stops fall at 30, 60, 90 and so
    // on.
    for (INT i = 0; i < count; ++i) {
        if (tabStops[i] < 0)
            return m_lastStatus = InvalidParameter;
    }
    m_firstTabOffset = firstTabOffset;
    m_tabStops.assign(tabStops, tabStops + count);
    return Ok;
}

INT StringFormat::GetTabStopCount() const
{
    return static_cast<INT>(m_tabStops.size());
}

Status StringFormat::GetTabStops(INT count, REAL* firstTabOffset, REAL* tabStops) const
{
    if (firstTabOffset == nullptr || count < 0 || (count > 0 && tabStops == nullptr))
        return m_lastStatus = InvalidParameter;
    *firstTabOffset = m_firstTabOffset;
    // Copies the smaller of count and the stored number; further entries of the caller's array
    // stay untouched.
    for (INT i = 0; i < count && i < GetTabStopCount(); ++i)
        tabStops[i] = m_tabStops[i];
    return Ok;
}

Status StringFormat::SetMeasurableCharacterRanges(INT rangeCount, const CharacterRange* ranges)
{
    // GDI+ takes at most 32 ranges.
    if (rangeCount < 0 || rangeCount > 32 || (rangeCount > 0 && ranges == nullptr))
        return m_lastStatus = (rangeCount > 32 ? ValueOverflow : InvalidParameter);
    // Replaces the earlier ranges, and a count of 0 clears them. Positions are checked against the
    // text only in MeasureCharacterRanges.
    m_ranges.assign(ranges, ranges + rangeCount);
    return Ok;
}

INT StringFormat::GetMeasurableCharacterRangeCount() const
{
    return static_cast<INT>(m_ranges.size());
}

Status StringFormat::GetLastStatus() const
{
    Status s = m_lastStatus;
    // Reading clears the status, so a second call returns Ok unless something failed in between.
    m_lastStatus = Ok;
    return s;
}

}  // namespace Gdiplus

/*
 * Keeps the text of a one-line edit in two forms, a UTF-16 string that GDI+ measures and one
 * record per code point that the caret, selection and hit tests count in. Insertions check the
 * length limit and then go through ReplaceSelection, while deletions go through EraseRange; both
 * change the string and the records together. After an insertion or deletion the order is fixed:
 * extent of the whole text, bounds of the single characters, then layout, since each step reads
 * the result of the one before. Positions are character indices throughout, and UnitOffset turns
 * them into indices of the string.
 */
#include "controls/edit/CMorvexEditModel.h"

#include "controls/drawing/ControlDrawing.h"
#include "controls/edit/CEditLayoutParams.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/base/TextEncoding.h"
#include "platform/user/Input.h"

#include <algorithm>
#include <cmath>
#include <string_view>

using namespace Gdiplus;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Only ASCII punctuation and the space are marked as separators, so accented letters, CJK
// characters and even a tab count as part of a word.
bool IsWordChar(const CMorvexEditChar& ch)
{
    return !ch.m_bSpace && !ch.m_bSeparator;
}

// A surrogate pair becomes one code point. A surrogate without its partner becomes the replacement
// character, so the records never hold half a pair.
std::u32string CodePointsOfUtf16(std::u16string_view text)
{
    std::u32string codes;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Each half carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            codes.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // The low half is already used; without this step the next round would take it for a
            // lone surrogate.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            codes.push_back(textenc::kReplacementChar);
        } else {
            codes.push_back(unit);
        }
    }
    return codes;
}

std::u32string CodePointsOfUtf8(std::string_view text)
{
    std::u32string codes;
    // The loop has no step of its own: it relies on DecodeUtf8 moving pos forward, also over bytes
    // that do not decode.
    for (size_t pos = 0; pos < text.size();) {
        const char32_t code = textenc::DecodeUtf8(text, pos);
        codes.push_back(code == textenc::kInvalidCodePoint ? textenc::kReplacementChar : code);
    }
    return codes;
}

// The split happens at the same limit, 0xFFFF, as in CMorvexEditChar::Units. The two must agree,
// or the unit offsets computed from the records no longer fit the string.
std::u16string Utf16Of(const std::u32string& codes)
{
    std::u16string text;
    for (const char32_t code : codes) {
        if (code > 0xFFFF) {
            // 0x1F600 less 0x10000 is 0xF600: the upper bits 0x3D give D83D, the lower ten bits
            // 0x200 give DE00.
            text.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(code));
        }
    }
    return text;
}

// The integer bounds of the units [first, first + count) as laid out in
// the whole text; empty when the measuring fails.
Rect MeasureRange(Graphics* g, const Font* pFont, const std::u16string& text, SizeF extent, size_t first,
                  int count)
{
    if (g == nullptr || pFont == nullptr || text.empty())
        return Rect(0, 0, 0, 0);
    // GDI+ leaves trailing spaces out of a measurement by default. Without the first flag a space
    // typed at the end would have no width and the caret would not move.
    StringFormat format(StringFormatFlagsMeasureTrailingSpaces | StringFormatFlagsNoWrap);
    const CharacterRange range(static_cast<INT>(first), count);
    format.SetMeasurableCharacterRanges(1, &range);
    SetHighQualityRendering(g);
    g->SetPixelOffsetMode(PixelOffsetModeHighSpeed);
    g->SetPageUnit(UnitPixel);
    Region region;
    Rect bounds(0, 0, 0, 0);
    if (g->MeasureCharacterRanges(text.c_str(), static_cast<INT>(text.size()), pFont,
                                  RectF(0.0f, 0.0f, extent.Width, extent.Height), &format, 1, &region) != Ok ||
        region.GetBounds(&bounds, g) != Ok)
        return Rect(0, 0, 0, 0);
    return bounds;
}

}  // namespace

// --- CMorvexEditChar ------------------------------------------------------------------

CMorvexEditChar::CMorvexEditChar(char32_t code)
    : m_code(code)
    , m_bSpace(code == U' ')
    , m_bSeparator(code == U' ' || (code < 0x80 && Punctuation().find(static_cast<char16_t>(code)) !=
                                                        std::u16string::npos))
{
}

CMorvexEditChar::~CMorvexEditChar() = default;

const std::u16string& CMorvexEditChar::Punctuation()
{
    static const std::u16string s_punctuation = u"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
    return s_punctuation;
}

// --- CMorvexEditModel --------------------------------------------------------------------

CMorvexEditModel::CMorvexEditModel() = default;

CMorvexEditModel::~CMorvexEditModel()
{
    Lock lock(m_lock);
    m_chars.clear();
}

// The pointers are kept but not owned. Text assigned before this call has only empty bounds,
// because there was no layout to measure with, so everything is measured here before it is placed.
void CMorvexEditModel::Attach(CMorvexEdit* pControl, const CMOMVX_ControlStyle* pStyle, CEditLayoutParams* pLayout,
                              HWND hWnd)
{
    m_pControl = pControl;
    m_pStyle = pStyle;
    m_pLayout = pLayout;
    m_hWnd = hWnd;
    MeasureAll();
    Relayout();
}

CString CMorvexEditModel::GetText() const
{
    Lock lock(m_lock);
    return CString(textenc::Utf16ToUtf8(m_text).c_str());
}

// Walks from the first character, since each takes one or two units: with "a", U+1F600, "b" the
// offset of character 2 is 3. An i at or past the end gives the length of the whole string, which
// EraseRange uses for its open end.
size_t CMorvexEditModel::UnitOffset(int i) const
{
    size_t offset = 0;
    for (int k = 0; k < i && k < GetLength(); ++k)
        offset += static_cast<size_t>(m_chars[static_cast<size_t>(k)]->Units());
    return offset;
}

// --- Measuring ------------------------------------------------------------------------------

void CMorvexEditModel::MeasureExtent()
{
    if (m_pLayout == nullptr || m_pLayout->m_pFont == nullptr) {
        m_textExtent = SizeF(0.0f, 0.0f);
        return;
    }
    m_textExtent = MeasureTextW(m_pLayout->GetMeasure(), m_text, *m_pLayout->m_pFont);
}

// Measures the character inside the whole text, so m_text and m_textExtent must already be up to
// date. Without a layout the bounds are empty; an index out of range is ignored.
void CMorvexEditModel::MeasureChar(int i)
{
    Lock lock(m_lock);
    if (i < 0 || i >= GetLength())
        return;
    CMorvexEditChar& ch = *m_chars[static_cast<size_t>(i)];
    ch.m_rcMeasured = m_pLayout != nullptr ? MeasureRange(m_pLayout->GetMeasure(), m_pLayout->m_pFont.get(), m_text,
                                                          m_textExtent, UnitOffset(i), ch.Units())
                                           : Rect(0, 0, 0, 0);
}

void CMorvexEditModel::MeasureAll()
{
    Lock lock(m_lock);
    if (m_pLayout != nullptr && m_pLayout->m_pFont != nullptr) {
        // The caret of an empty text is as high as this letter.
        static const std::u16string s_letter = u"A";
        m_emptyExtent = MeasureTextW(m_pLayout->GetMeasure(), s_letter, *m_pLayout->m_pFont);
        m_rcEmpty =
            MeasureRange(m_pLayout->GetMeasure(), m_pLayout->m_pFont.get(), s_letter, m_emptyExtent, 0, 1);
    }
    MeasureExtent();
    for (int i = 0; i < GetLength(); ++i)
        MeasureChar(i);
}

// Characters before i keep their bounds because the edit starts at i; those after it have moved.
// The callers hold the lock.
void CMorvexEditModel::Remeasure(int i)
{
    MeasureExtent();
    for (int k = std::max(i, 0); k < GetLength(); ++k)
        MeasureChar(k);
    Relayout();
}

// Before Attach there is no layout, and text changes then only update the model.
void CMorvexEditModel::Relayout()
{
    if (m_pLayout != nullptr)
        m_pLayout->LayoutText();
}

// --- Text ------------------------------------------------------------------------------------

void CMorvexEditModel::AssignText(const CString& text, BOOL bRelayout)
{
    std::u32string codes = CodePointsOfUtf8(std::string_view(text.GetString(), text.GetLength()));
    // The limit counts code points and is applied before the UTF-16 string is built, so a
    // surrogate pair is never cut in two.
    if (m_nMaxLength >= 0 && static_cast<int>(codes.size()) > m_nMaxLength)
        codes.resize(static_cast<size_t>(m_nMaxLength));
    Lock lock(m_lock);
    // The string and its extent have to be set before the loop below, as MeasureChar reads both.
    m_text = Utf16Of(codes);
    MeasureExtent();
    m_chars.clear();
    for (const char32_t code : codes)
        m_chars.push_back(std::make_unique<CMorvexEditChar>(code));
    for (int i = 0; i < GetLength(); ++i)
        MeasureChar(i);
    m_nCaret = m_nSelStart = m_nSelEnd = GetLength();
    if (bRelayout)
        Relayout();
}

void CMorvexEditModel::SetMaxLength(int n)
{
    // Below 0: no limit.
    n = std::max(n, -1);
    if (n == m_nMaxLength)
        return;
    m_nMaxLength = n;
    if (n < 0 || GetLength() <= n)
        return;
    Lock lock(m_lock);
    // The cut is at the end, so the remaining characters keep their bounds and only the extent is
    // measured again. Caret and selection are pulled back to the new end.
    EraseRange(n, GetLength());
    m_nCaret = std::min(m_nCaret, n);
    m_nSelStart = std::min(m_nSelStart, n);
    m_nSelEnd = std::min(m_nSelEnd, n);
    MeasureExtent();
    Relayout();
}

// Selected characters give their room back because the insertion replaces them. With a limit of
// 10, a full text and 3 selected, 3 new characters fit (10 - 3 + 3 = 10) and 4 do not.
bool CMorvexEditModel::CanGrowBy(int nAdded) const
{
    const int nSelected = m_nSelEnd - m_nSelStart;
    return m_nMaxLength < 0 || GetLength() - nSelected + nAdded <= m_nMaxLength;
}

// Removes the characters [nFirst, nLast) from the string and the records. Caret, selection and
// measurements are left to the caller.
void CMorvexEditModel::EraseRange(int nFirst, int nLast)
{
    if (nFirst >= nLast)
        return;
    // Both offsets are counted from the records, so the string is cut first and the records go
    // last.
    const size_t unitFirst = UnitOffset(nFirst);
    m_text.erase(unitFirst, UnitOffset(nLast) - unitFirst);
    m_chars.erase(m_chars.begin() + nFirst, m_chars.begin() + nLast);
}

void CMorvexEditModel::ReplaceSelection(const std::u32string& codes)
{
    const int nAt = m_nSelStart;
    EraseRange(m_nSelStart, m_nSelEnd);
    // The offset counts only the characters before nAt, which the erase above did not touch.
    m_text.insert(UnitOffset(nAt), Utf16Of(codes));
    std::vector<std::unique_ptr<CMorvexEditChar>> added;
    for (const char32_t code : codes)
        added.push_back(std::make_unique<CMorvexEditChar>(code));
    m_chars.insert(m_chars.begin() + nAt, std::make_move_iterator(added.begin()),
                   std::make_move_iterator(added.end()));
    // Set before Remeasure, because the layout it starts brings the caret into view and needs the
    // new position.
    m_nCaret = m_nSelStart = m_nSelEnd = nAt + static_cast<int>(codes.size());
    Remeasure(nAt);
}

bool CMorvexEditModel::InsertChar(char32_t code)
{
    Lock lock(m_lock);
    if (!CanGrowBy(1)) {
        MessageBeep(0xFFFFFFFF);
        return false;
    }
    // An empty selection may stand elsewhere than the caret, and ReplaceSelection inserts at
    // m_nSelStart, so the selection is first moved to the caret.
    if (!HasSelection())
        m_nSelStart = m_nSelEnd = m_nCaret;
    ReplaceSelection(std::u32string(1, code));
    return true;
}

bool CMorvexEditModel::InsertText(const std::u16string& text)
{
    const std::u32string codes = CodePointsOfUtf16(text);
    Lock lock(m_lock);
    if (codes.empty()) {
        // Nothing to insert takes the selection away, like any paste.
        if (!HasSelection())
            return false;
        return DeleteForward();
    }
    // All or nothing: a paste never leaves half of itself.
    if (!CanGrowBy(static_cast<int>(codes.size()))) {
        MessageBeep(0xFFFFFFFF);
        return false;
    }
    if (!HasSelection())
        m_nSelStart = m_nSelEnd = m_nCaret;
    ReplaceSelection(codes);
    return true;
}

// With a selection, removes it and leaves the caret at its start; otherwise removes the one
// character after the caret. At the end of the text nothing changes and the answer is false.
bool CMorvexEditModel::DeleteForward()
{
    Lock lock(m_lock);
    if (HasSelection()) {
        EraseRange(m_nSelStart, m_nSelEnd);
        m_nCaret = m_nSelEnd = m_nSelStart;
    } else {
        if (m_nCaret >= GetLength())
            return false;
        EraseRange(m_nCaret, m_nCaret + 1);
        m_nSelStart = m_nSelEnd = m_nCaret;
    }
    Remeasure(m_nCaret);
    return true;
}

bool CMorvexEditModel::DeleteBackward()
{
    Lock lock(m_lock);
    if (HasSelection())
        return DeleteForward();
    if (m_nCaret <= 0)
        return false;
    // The caret steps back first, so the character to remove is then the one right after it.
    m_nCaret = m_nSelStart = m_nSelEnd = m_nCaret - 1;
    EraseRange(m_nCaret, m_nCaret + 1);
    Remeasure(m_nCaret);
    return true;
}

std::u16string CMorvexEditModel::GetSelectedText() const
{
    Lock lock(m_lock);
    if (!HasSelection())
        return std::u16string();
    // The selection counts characters and the string counts units, so both ends are converted
    // before the substring is taken.
    const size_t first = UnitOffset(m_nSelStart);
    return m_text.substr(first, UnitOffset(m_nSelEnd) - first);
}

// --- Positions ----------------------------------------------------------------------------

int CMorvexEditModel::HitTest(int x) const
{
    Lock lock(m_lock);
    const int nLength = GetLength();
    if (nLength == 0)
        return 0;
    const float fOffset = m_pLayout != nullptr ? std::floor(m_pLayout->m_fOffsetX) : 0.0f;
    // Takes the layout's offset off to get from window to content coordinates, the ones m_rcPlaced
    // is in.
    const float fX = static_cast<float>(x) - fOffset;
    if (fX < m_chars.front()->m_rcPlaced.X)
        return 0;
    const RectF& last = m_chars.back()->m_rcPlaced;
    if (fX > last.X + last.Width)
        return nLength;
    for (int i = 0; i < nLength; ++i) {
        const RectF& rc = m_chars[static_cast<size_t>(i)]->m_rcPlaced;
        // The nearer edge wins: for a character at 10 with width 8, x 13 gives the position before
        // it and x 14 the one after it. On an edge shared by two characters both would give the
        // same position.
        if (fX >= rc.X && fX <= rc.X + rc.Width)
            return rc.Width / 2.0f > fX - rc.X ? i : i + 1;
    }
    return nLength;
}

// Skips spaces to the left, then stops before one punctuation character or before a whole word. In
// "ab, cd" the stops from the end are 4, 2 and 0.
int CMorvexEditModel::WordLeftPosition(int p) const
{
    Lock lock(m_lock);
    p = std::min(p, GetLength());
    if (p <= 1)
        return 0;
    if (GetChar(p - 1).m_bSpace) {
        while (p > 0 && GetChar(p - 1).m_bSpace)
            --p;
        if (p == 0)
            return 0;
    }
    // Spaces are separators too, but they are behind us here, so this is punctuation, and each
    // such character is a stop of its own.
    if (GetChar(p - 1).m_bSeparator)
        return p - 1;
    while (p > 0 && IsWordChar(GetChar(p - 1)))
        --p;
    return p;
}

// Passes one word or one punctuation character and the spaces after it, so it lands where the next
// item starts. In "ab, cd" the stops from 0 are 2, 4 and 6.
int CMorvexEditModel::WordRightPosition(int p) const
{
    Lock lock(m_lock);
    const int nLength = GetLength();
    if (p >= nLength - 1)
        return nLength;
    p = std::max(p, 0);
    const auto skipSpaces = [&] {
        while (p < nLength && GetChar(p).m_bSpace)
            ++p;
    };
    if (GetChar(p).m_bSpace) {
        skipSpaces();
    } else if (GetChar(p).m_bSeparator) {
        ++p;
        skipSpaces();
    } else {
        while (p < nLength && IsWordChar(GetChar(p)))
            ++p;
        skipSpaces();
    }
    return p;
}

bool CMorvexEditModel::SelectWordAt(int p)
{
    Lock lock(m_lock);
    const int nLength = GetLength();
    if (nLength == 0)
        return false;
    p = std::clamp(p, 0, nLength);
    const auto wordStart = [&](int k) {
        while (k > 0 && IsWordChar(GetChar(k - 1)))
            --k;
        return k;
    };
    const auto spacesStart = [&](int k) {
        while (k > 0 && GetChar(k - 1).m_bSpace)
            --k;
        return k;
    };
    const auto spacesEnd = [&](int k) {
        while (k < nLength && GetChar(k).m_bSpace)
            ++k;
        return k;
    };
    int nStart = p;
    int nEnd = p;
    // Past the last character there is nothing to the right, so the kind of the last character
    // decides what is selected.
    if (p == nLength) {
        const CMorvexEditChar& last = GetChar(nLength - 1);
        if (last.m_bSpace)
            nStart = spacesStart(nLength);
        else if (last.m_bSeparator)
            nStart = nLength - 1;
        else
            nStart = wordStart(nLength);
    } else if (GetChar(p).m_bSpace) {
        if (p == 0) {
            nEnd = spacesEnd(0);
        } else if (GetChar(p - 1).m_bSpace) {
            // Spaces on both sides of the position: the whole run is selected. The test for a
            // space has to come before the one for a separator, as a space is both.
            nStart = spacesStart(p);
            nEnd = spacesEnd(p);
        } else if (GetChar(p - 1).m_bSeparator) {
            // A space right after punctuation selects the punctuation character, just as one after
            // a word selects the word.
            nStart = p - 1;
        } else {
            // Just after a word: the word, not the space.
            nStart = wordStart(p);
        }
    } else if (GetChar(p).m_bSeparator) {
        nEnd = p + 1;
    } else {
        nStart = wordStart(p);
        nEnd = p;
        while (nEnd < nLength && IsWordChar(GetChar(nEnd)))
            ++nEnd;
    }
    // The caret goes to the end of the selection. The answer is true even when the same range was
    // already selected.
    SetCaretAndSelection(nStart, nEnd, nEnd);
    return true;
}

bool CMorvexEditModel::SetCaretAndSelection(int nStart, int nEnd, int nCaret)
{
    Lock lock(m_lock);
    const int nLength = GetLength();
    nStart = std::clamp(nStart, 0, nLength);
    // The lower limit is the clamped start, so the range cannot be inverted: a start of 5 with an
    // end of 3 becomes the empty range at 5.
    nEnd = std::clamp(nEnd, nStart, nLength);
    nCaret = std::clamp(nCaret, 0, nLength);
    if (nStart == m_nSelStart && nEnd == m_nSelEnd && nCaret == m_nCaret)
        return false;
    m_nSelStart = nStart;
    m_nSelEnd = nEnd;
    m_nCaret = nCaret;
    // The text is unchanged, so nothing is measured again; only the view may have to move.
    if (m_pLayout != nullptr)
        m_pLayout->KeepCaretVisible();
    return true;
}

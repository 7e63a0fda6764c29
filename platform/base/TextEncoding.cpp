/*
 * Text is converted by taking one code point at a time from the source encoding and writing it in
 * the target one. DecodeUtf8 and AppendUtf8 do the UTF-8 side for the other functions, which add
 * ASCII shortcuts, the Windows-1252 table or the surrogate arithmetic. DecodeUtf8 reports bad
 * input as a value outside Unicode, and each caller chooses what to do with it: fail, count it or
 * write a replacement. No state is kept between calls.
 */
#include "platform/base/TextEncoding.h"

namespace textenc {

namespace {

// 0x80..0x9F of Windows-1252; the rest of the code page is Latin-1.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr bool InRange(unsigned char b, unsigned char lo, unsigned char hi)
{
    return b >= lo && b <= hi;
}

constexpr bool IsSurrogate(char32_t cp)
{
    return cp >= 0xD800 && cp <= 0xDFFF;
}

} // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& pos)
{
    // char may be signed, so bytes are compared as unsigned; otherwise those from 0x80 up could be
    // negative.
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const std::size_t n = text.size();
    const unsigned char b0 = byteAt(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }

    int trail;
    // The range the first continuation byte must fall in; it is narrower
    // after some lead bytes to exclude overlong forms, surrogates and
    // values above U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t cp;
    if (InRange(b0, 0xC2, 0xDF)) {
        trail = 1;
        cp = b0 & 0x1F;
    } else if (InRange(b0, 0xE0, 0xEF)) {
        trail = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0)
            lo = 0xA0;
        else if (b0 == 0xED)
            hi = 0x9F;
    } else if (InRange(b0, 0xF0, 0xF4)) {
        trail = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0)
            lo = 0x90;
        else if (b0 == 0xF4)
            hi = 0x8F;
    } else {
        // Bytes 0x80..0xC1 and 0xF5..0xFF cannot start a sequence: they are continuation bytes,
        // leads of overlong forms, or leads of values beyond Unicode.
        ++pos;
        return kInvalidCodePoint;
    }

    std::size_t i = pos + 1;
    for (int k = 0; k < trail; ++k, ++i) {
        // The bound is tested before the byte is read. A byte that does not fit is not consumed,
        // so the next call starts on it: E0 80 gives two errors, since 80 is below the 0xA0 that
        // E0 requires.
        if (i >= n || !InRange(byteAt(i), k == 0 ? lo : 0x80, k == 0 ? hi : 0xBF)) {
            pos = i;  // the lead and the continuation bytes accepted so far
            return kInvalidCodePoint;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
        cp = (cp << 6) | (byteAt(i) & 0x3F);
    }
    pos = i;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    // kInvalidCodePoint lies above U+10FFFF, so a failed decode passed straight in is also written
    // as U+FFFD.
    if (IsSurrogate(cp) || cp > 0x10FFFF)
        cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // The top four bits go into the lead byte, then six into each continuation byte: 0x20AC
        // becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsValidUtf8(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        if (DecodeUtf8(text, pos) == kInvalidCodePoint)
            return false;
    }
    return true;
}

std::size_t Utf8CharCount(std::string_view text)
{
    std::size_t count = 0;
    // The loop ends on any input because DecodeUtf8 moves pos by at least one byte, even on an
    // error.
    for (std::size_t pos = 0; pos < text.size(); ++count)
        DecodeUtf8(text, pos);
    return count;
}

char32_t Windows1252ToCodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHigh1252[byte - 0x80];
    return byte;
}

int CodePointToWindows1252(char32_t cp)
{
    // Code points 0x80..0x9F are left to the table search, since most of those bytes stand for
    // other characters: U+0081 is found as 0x81, but U+0080 has no entry and gives -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i) {
        if (kHigh1252[i] == cp)
            return 0x80 + i;
    }
    return -1;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    // Bytes from 0x80 up grow to two or three in UTF-8; the extra quarter is only a guess that
    // saves reallocations in mostly ASCII text.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out.push_back(c);
        else
            AppendUtf8(out, Windows1252ToCodePoint(b));
    }
    return out;
}

std::string Utf8ToWindows1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
            out.push_back(utf8[pos++]);
            continue;
        }
        const char32_t cp = DecodeUtf8(utf8, pos);
        const int b = cp == kInvalidCodePoint ? -1 : CodePointToWindows1252(cp);
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

namespace {

// Shared by both UTF-16 readers: unit(i) returns the i-th code unit.
template <typename Unit>
std::string Utf16UnitsToUtf8(std::size_t count, Unit unit)
{
    std::string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char32_t cp = unit(i);
        // A high surrogate in the last unit has no partner to read, hence the bound. When the next
        // unit is not a low surrogate, i stays put and that unit is handled on its own in the next
        // round.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < count) {
            const char32_t low = unit(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        // A surrogate left over here is unpaired; AppendUtf8 replaces it.
        AppendUtf8(out, cp);
    }
    return out;
}

} // namespace

std::string Utf16ToUtf8(std::u16string_view text)
{
    return Utf16UnitsToUtf8(text.size(), [&](std::size_t i) { return static_cast<char32_t>(text[i]); });
}

std::string Utf16LEToUtf8(const void* bytes, std::size_t byteCount)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::string out = Utf16UnitsToUtf8(byteCount / 2, [&](std::size_t i) {
        // Building the unit from single bytes also means the buffer needs no 16-bit alignment: AC
        // 20 gives 0x20AC.
        return static_cast<char32_t>(p[2 * i] | (p[2 * i + 1] << 8));
    });
    if (byteCount % 2 != 0)
        AppendUtf8(out, kReplacementChar);
    return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // The byte count is enough room, because no UTF-8 sequence yields more UTF-16 units than it
    // has bytes; four bytes yield two.
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
            out.push_back(static_cast<char16_t>(utf8[pos++]));
            continue;
        }
        char32_t cp = DecodeUtf8(utf8, pos);
        if (cp == kInvalidCodePoint)
            cp = kReplacementChar;
        if (cp >= 0x10000) {
            // What remains is a 20-bit value split in two: 0x1F600 leaves 0xF600, whose halves
            // 0x3D and 0x200 give D83D DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

} // namespace textenc

#pragma once
// Conversions between the program's UTF-8 text and the encodings that come
// in from outside: Windows-1252 (device files, USB-stick files, text
// imports) and UTF-16 (the archive's wide string form, wide-text controls).
//
// All functions live in namespace textenc. None of them throws on bad
// input: undecodable bytes are replaced, never dropped silently.
//   - Invalid UTF-8 is read as one replacement per maximal ill-formed
//     subsequence (the Unicode recommendation), so "\xE2\x82" followed by
//     'A' gives one replacement and then 'A'.
//   - The replacement is U+FFFD for UTF-8 and UTF-16 output and '?' for
//     Windows-1252 output.

#include <cstddef>
#include <string>
#include <string_view>

namespace textenc {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// --- UTF-8 primitives --------------------------------------------------

inline constexpr char32_t kInvalidCodePoint = 0xFFFFFFFF;

// Decodes the code point starting at pos and advances pos past it. On
// ill-formed input returns kInvalidCodePoint and advances pos past the
// maximal ill-formed subsequence (at least one byte). pos must be < size.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of a code point; surrogates and values above
// U+10FFFF are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

// True when the text is well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF, no truncated sequence).
bool IsValidUtf8(std::string_view text);

// Number of code points; each ill-formed subsequence counts as one.
std::size_t Utf8CharCount(std::string_view text);

// --- Windows-1252 ------------------------------------------------------

// The code point of one Windows-1252 byte. The five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls
// of the same value, as Windows does.
char32_t Windows1252ToCodePoint(unsigned char byte);

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int CodePointToWindows1252(char32_t cp);

std::string Windows1252ToUtf8(std::string_view bytes);
// Characters without a Windows-1252 byte, and ill-formed input, become '?'.
std::string Utf8ToWindows1252(std::string_view utf8);

// --- UTF-16 ------------------------------------------------------------

// Surrogate pairs are combined; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// Raw little-endian UTF-16 bytes, whatever the host's byte order; an odd
// trailing byte becomes U+FFFD.
std::string Utf16LEToUtf8(const void* bytes, std::size_t byteCount);
// Code points above U+FFFF become surrogate pairs; ill-formed input U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);

} // namespace textenc

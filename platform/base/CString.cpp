#include "platform/base/CString.h"

#include "platform/base/CException.h"
#include "platform/base/StringResource.h"
#include "platform/base/TextEncoding.h"

#include <algorithm>
#include <bitset>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <ostream>

namespace {

// --- Characters --------------------------------------------------------

// One character of a string: a code point, or for an ill-formed byte
// sequence a value above U+10FFFF made from its first byte, so that it
// compares unequal to every real character.
char32_t NextUnit(std::string_view s, std::size_t& pos)
{
    const auto b = static_cast<unsigned char>(s[pos]);
    if (b < 0x80) {
        ++pos;
        return b;
    }
    const char32_t cp = textenc::DecodeUtf8(s, pos);
    return cp == textenc::kInvalidCodePoint ? 0x110000 + b : cp;
}

char32_t ToLowerChar(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    switch (c) {
    case 0x0152: return 0x0153;  // Œ
    case 0x0160: return 0x0161;  // Š
    case 0x0178: return 0x00FF;  // Ÿ
    case 0x017D: return 0x017E;  // Ž
    default: return c;
    }
}

char32_t ToUpperChar(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? c - 0x20 : c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    switch (c) {
    case 0x0153: return 0x0152;
    case 0x0161: return 0x0160;
    case 0x00FF: return 0x0178;
    case 0x017E: return 0x017D;
    default: return c;
    }
}

// Maps every character in place. Each mapped pair has the same UTF-8
// length (all are two-byte letters), so the string never moves.
void MapCase(std::string& s, char32_t (*map)(char32_t))
{
    std::size_t pos = 0;
    while (pos < s.size()) {
        const auto b = static_cast<unsigned char>(s[pos]);
        if (b < 0x80) {
            s[pos] = static_cast<char>(map(b));
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        const char32_t c = NextUnit(s, pos);
        const char32_t mapped = map(c);
        if (mapped != c) {
            std::string enc;
            textenc::AppendUtf8(enc, mapped);
            if (enc.size() == pos - start)
                s.replace(start, enc.size(), enc);
        }
    }
}

constexpr const char* kWhiteSpace = " \t\n\v\f\r";

// A set of characters given as a string. ASCII-only sets (the usual case)
// are matched byte-wise, which is exact because ASCII bytes never occur
// inside a multi-byte character.
class CharSet {
public:
    explicit CharSet(const char* psz) : m_text(psz ? psz : "")
    {
        for (std::size_t pos = 0; pos < m_text.size();) {
            const char32_t c = NextUnit(m_text, pos);
            if (c < 0x80)
                m_ascii.set(c);
            else
                m_others.push_back(c);
        }
    }

    bool IsEmpty() const { return m_text.empty(); }
    bool IsAsciiOnly() const { return m_others.empty(); }
    std::string_view Text() const { return m_text; }

    bool Contains(char32_t c) const
    {
        if (c < 0x80)
            return m_ascii.test(c);
        return m_others.find(c) != std::u32string::npos;
    }

    // Byte offset of the first character at or after pos whose membership
    // equals wanted; s.size() when there is none.
    std::size_t Scan(std::string_view s, std::size_t pos, bool wanted) const
    {
        if (IsAsciiOnly()) {
            const std::size_t r = wanted ? s.find_first_of(m_text, pos) : s.find_first_not_of(m_text, pos);
            return r == std::string_view::npos ? s.size() : r;
        }
        while (pos < s.size()) {
            std::size_t next = pos;
            if (Contains(NextUnit(s, next)) == wanted)
                return pos;
            pos = next;
        }
        return s.size();
    }

    // Byte offset just past the last character that is not in the set; 0
    // when every character is.
    std::size_t EndOfLastNonMember(std::string_view s) const
    {
        if (IsAsciiOnly()) {
            const std::size_t r = s.find_last_not_of(m_text);
            return r == std::string_view::npos ? 0 : r + 1;
        }
        std::size_t end = 0;
        for (std::size_t pos = 0; pos < s.size();) {
            if (!Contains(NextUnit(s, pos)))
                end = pos;
        }
        return end;
    }

private:
    std::string_view m_text;
    std::bitset<128> m_ascii;
    std::u32string m_others;
};

// --- printf ------------------------------------------------------------

void AppendVsnprintf(std::string& out, const char* fmt, va_list args)
{
    char buf[1024];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, copy);
    va_end(copy);
    if (n < 0)
        return;
    if (static_cast<std::size_t>(n) < sizeof buf) {
        out.append(buf, static_cast<std::size_t>(n));
        return;
    }
    const std::size_t old = out.size();
    out.resize(old + static_cast<std::size_t>(n));
    // Writes the terminator onto out's own terminator slot.
    std::vsnprintf(out.data() + old, static_cast<std::size_t>(n) + 1, fmt, args);
}

template <typename T>
void AppendOne(std::string& out, const char* spec, T value)
{
    char buf[256];
    const int n = std::snprintf(buf, sizeof buf, spec, value);
    if (n < 0)
        return;
    if (static_cast<std::size_t>(n) < sizeof buf) {
        out.append(buf, static_cast<std::size_t>(n));
        return;
    }
    const std::size_t old = out.size();
    out.resize(old + static_cast<std::size_t>(n));
    std::snprintf(out.data() + old, static_cast<std::size_t>(n) + 1, spec, value);
}

struct FormatSpec {
    std::string flags;
    bool widthStar = false;
    int width = -1;
    bool precisionStar = false;
    int precision = -1;
    std::string length;
    char conversion = 0;
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads a decimal number; false when it is a positional "n$" reference.
bool ReadNumber(const char*& p, int& value)
{
    long long v = 0;
    while (IsDigit(*p)) {
        v = std::min<long long>(v * 10 + (*p - '0'), INT_MAX);
        ++p;
    }
    value = static_cast<int>(v);
    return *p != '$';
}

// Parses the conversion after a '%'. Returns the position after it, or
// nullptr for what only the C library handles (positional arguments,
// conversions outside C99).
const char* ParseSpec(const char* p, FormatSpec& spec)
{
    while (*p && std::strchr("-+ #0'I", *p))
        spec.flags += *p++;
    if (*p == '*') {
        spec.widthStar = true;
        ++p;
        int ignored;
        if (IsDigit(*p) && !ReadNumber(p, ignored))
            return nullptr;
    } else if (IsDigit(*p) && !ReadNumber(p, spec.width)) {
        return nullptr;
    }
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            spec.precisionStar = true;
            ++p;
            int ignored;
            if (IsDigit(*p) && !ReadNumber(p, ignored))
                return nullptr;
        } else if (!ReadNumber(p, spec.precision)) {
            return nullptr;
        }
    }
    if ((p[0] == 'h' && p[1] == 'h') || (p[0] == 'l' && p[1] == 'l')) {
        spec.length.assign(p, 2);
        p += 2;
    } else if (*p && std::strchr("hlLqjzt", *p)) {
        spec.length.assign(p, 1);
        ++p;
    }
    if (!*p || !std::strchr("diouxXeEfFgGaAcspn%", *p))
        return nullptr;
    spec.conversion = *p++;
    return p;
}

bool IsNarrowString(const FormatSpec& spec)
{
    return spec.conversion == 's' && spec.length != "l";
}

// True when some %s has a width or precision, which the C library would
// count in bytes. Formats with anything ParseSpec leaves to the library
// go to the library whole.
bool NeedsCharacterWidths(const char* fmt)
{
    bool needed = false;
    for (const char* p = std::strchr(fmt, '%'); p; p = std::strchr(p, '%')) {
        FormatSpec spec;
        p = ParseSpec(p + 1, spec);
        if (!p)
            return false;
        if (IsNarrowString(spec) && (spec.widthStar || spec.width >= 0 || spec.precisionStar || spec.precision >= 0))
            needed = true;
    }
    return needed;
}

void AppendPaddedString(std::string& out, std::string_view s, int width, int precision, bool leftAlign)
{
    std::size_t end = s.size();
    std::size_t chars = 0;
    for (std::size_t pos = 0; pos < s.size(); ++chars) {
        if (precision >= 0 && chars == static_cast<std::size_t>(precision)) {
            end = pos;
            break;
        }
        NextUnit(s, pos);
    }
    const std::size_t pad = width > 0 && chars < static_cast<std::size_t>(width) ? width - chars : 0;
    if (!leftAlign)
        out.append(pad, ' ');
    out.append(s.substr(0, end));
    if (leftAlign)
        out.append(pad, ' ');
}

// Formats one conversion at a time so that %s can be padded and cut by
// characters; every other conversion is done by the C library.
void AppendByConversion(std::string& out, const char* fmt, va_list args)
{
    const char* p = fmt;
    while (*p) {
        const char* percent = std::strchr(p, '%');
        if (!percent) {
            out.append(p);
            break;
        }
        out.append(p, percent);
        FormatSpec spec;
        p = ParseSpec(percent + 1, spec);  // checked by NeedsCharacterWidths
        if (spec.conversion == '%') {
            out += '%';
            continue;
        }

        bool leftAlign = spec.flags.find('-') != std::string::npos;
        int width = spec.width;
        if (spec.widthStar) {
            width = va_arg(args, int);
            if (width < 0) {
                leftAlign = true;
                width = width == INT_MIN ? INT_MAX : -width;
            }
        }
        int precision = spec.precision;
        if (spec.precisionStar) {
            precision = va_arg(args, int);
            if (precision < 0)
                precision = -1;
        }

        if (IsNarrowString(spec)) {
            const char* s = va_arg(args, const char*);
            AppendPaddedString(out, s ? s : "(null)", width, precision, leftAlign);
            continue;
        }

        std::string one = "%" + spec.flags;
        if (leftAlign && spec.flags.find('-') == std::string::npos)
            one += '-';
        if (width >= 0)
            one += std::to_string(width);
        if (precision >= 0)
            one += "." + std::to_string(precision);
        one += spec.length;
        one += spec.conversion;
        const char* f = one.c_str();
        const std::string& len = spec.length;

        switch (spec.conversion) {
        case 'd':
        case 'i':
            if (len == "l")
                AppendOne(out, f, va_arg(args, long));
            else if (len == "ll" || len == "q")
                AppendOne(out, f, va_arg(args, long long));
            else if (len == "j")
                AppendOne(out, f, va_arg(args, intmax_t));
            else if (len == "z")
                AppendOne(out, f, va_arg(args, std::make_signed_t<std::size_t>));
            else if (len == "t")
                AppendOne(out, f, va_arg(args, std::ptrdiff_t));
            else
                AppendOne(out, f, va_arg(args, int));
            break;
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            if (len == "l")
                AppendOne(out, f, va_arg(args, unsigned long));
            else if (len == "ll" || len == "q")
                AppendOne(out, f, va_arg(args, unsigned long long));
            else if (len == "j")
                AppendOne(out, f, va_arg(args, uintmax_t));
            else if (len == "z")
                AppendOne(out, f, va_arg(args, std::size_t));
            else if (len == "t")
                AppendOne(out, f, va_arg(args, std::make_unsigned_t<std::ptrdiff_t>));
            else
                AppendOne(out, f, va_arg(args, unsigned int));
            break;
        case 'c':
            if (len == "l")
                AppendOne(out, f, va_arg(args, wint_t));
            else
                AppendOne(out, f, va_arg(args, int));
            break;
        case 's':
            AppendOne(out, f, va_arg(args, const wchar_t*));
            break;
        case 'p':
            AppendOne(out, f, va_arg(args, void*));
            break;
        case 'n':
            va_arg(args, void*);  // writing through it is never wanted
            break;
        default:  // floating point
            if (len == "L")
                AppendOne(out, f, va_arg(args, long double));
            else
                AppendOne(out, f, va_arg(args, double));
            break;
        }
    }
}

// Formats into a fresh string: the arguments may point into the string
// being formatted.
std::string FormatToString(const char* fmt, va_list args)
{
    std::string out;
    if (!fmt)
        return out;
    va_list copy;
    va_copy(copy, args);
    if (NeedsCharacterWidths(fmt))
        AppendByConversion(out, fmt, copy);
    else
        AppendVsnprintf(out, fmt, copy);
    va_end(copy);
    return out;
}

} // namespace

// --- Construction and assignment ---------------------------------------

CString::CString(const char* pch, int nLength)
{
    if (pch && nLength > 0)
        m_str.assign(pch, static_cast<std::size_t>(nLength));
}

CString& CString::operator=(CString&& other) noexcept
{
    if (this != &other) {
        m_str = std::move(other.m_str);
        other.m_str.clear();
    }
    return *this;
}

CString& CString::operator=(const char* psz)
{
    // psz may point into this string.
    if (psz)
        m_str.assign(psz);
    else
        m_str.clear();
    return *this;
}

CString& CString::operator=(char ch)
{
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator=(const std::string& s)
{
    m_str = s;
    return *this;
}

CString& CString::operator=(std::string&& s) noexcept
{
    m_str = std::move(s);
    return *this;
}

CString& CString::operator=(std::string_view s)
{
    m_str.assign(s.data(), s.size());
    return *this;
}

void CString::ThrowBadIndex()
{
    AfxThrowInvalidArgException();
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        ThrowBadIndex();
    m_str[static_cast<std::size_t>(nIndex)] = ch;
}

void CString::Append(const char* pch, int nLength)
{
    if (pch && nLength > 0)
        m_str.append(pch, static_cast<std::size_t>(nLength));
}

CString operator+(const CString& a, const CString& b)
{
    CString r;
    r.m_str.reserve(a.m_str.size() + b.m_str.size());
    r.m_str.append(a.m_str).append(b.m_str);
    return r;
}

CString operator+(const CString& a, const char* b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const char* a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(char a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

// --- Comparison --------------------------------------------------------

int CString::Compare(const char* psz) const noexcept
{
    const int c = m_str.compare(psz ? psz : "");
    return (c > 0) - (c < 0);
}

int CString::CompareNoCase(const char* psz) const noexcept
{
    return AfxCompareStringNoCase(m_str, psz ? psz : "");
}

int AfxCompareStringNoCase(std::string_view a, std::string_view b) noexcept
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = ToLowerChar(NextUnit(a, i));
        const char32_t cb = ToLowerChar(NextUnit(b, j));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

// --- Formatting --------------------------------------------------------

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormat(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(const char* pszFormat, va_list args)
{
    m_str = FormatToString(pszFormat, args);
}

void CString::AppendFormatV(const char* pszFormat, va_list args)
{
    m_str += FormatToString(pszFormat, args);
}

// --- Extraction --------------------------------------------------------

CString CString::Left(int nCount) const
{
    if (nCount <= 0)
        return CString();
    return CString(m_str.substr(0, static_cast<std::size_t>(nCount)));
}

CString CString::Mid(int iFirst) const
{
    return Mid(iFirst, INT_MAX);
}

CString CString::Mid(int iFirst, int nCount) const
{
    const std::size_t first = static_cast<std::size_t>(std::max(iFirst, 0));
    if (nCount <= 0 || first >= m_str.size())
        return CString();
    return CString(m_str.substr(first, static_cast<std::size_t>(nCount)));
}

CString CString::Right(int nCount) const
{
    if (nCount <= 0)
        return CString();
    const std::size_t n = std::min(static_cast<std::size_t>(nCount), m_str.size());
    return CString(m_str.substr(m_str.size() - n));
}

CString CString::SpanIncluding(const char* pszCharSet) const
{
    const CharSet set(pszCharSet);
    if (set.IsEmpty())
        return CString();
    return CString(m_str.substr(0, set.Scan(m_str, 0, false)));
}

CString CString::SpanExcluding(const char* pszCharSet) const
{
    const CharSet set(pszCharSet);
    if (set.IsEmpty())
        return *this;
    return CString(m_str.substr(0, set.Scan(m_str, 0, true)));
}

CString CString::Tokenize(const char* pszTokens, int& iStart) const
{
    if (iStart < 0)
        AfxThrowInvalidArgException();
    const std::size_t start = static_cast<std::size_t>(iStart);
    const CharSet set(pszTokens);
    if (start < m_str.size()) {
        if (set.IsEmpty()) {
            // The rest is one token; moving iStart to the end makes the
            // next call finish instead of returning the same text forever.
            iStart = GetLength();
            return CString(m_str.substr(start));
        }
        const std::size_t from = set.Scan(m_str, start, false);
        if (from < m_str.size()) {
            const std::size_t until = set.Scan(m_str, from, true);
            std::size_t next = until;
            if (next < m_str.size())
                NextUnit(m_str, next);   // past the whole delimiter
            else
                ++next;
            iStart = static_cast<int>(next);
            return CString(m_str.substr(from, until - from));
        }
    }
    iStart = -1;
    return CString();
}

// --- Searching ---------------------------------------------------------

namespace {

int ToIndex(std::size_t pos)
{
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

} // namespace

int CString::Find(char ch, int iStart) const noexcept
{
    if (iStart < 0 || iStart >= GetLength())
        return -1;
    return ToIndex(m_str.find(ch, static_cast<std::size_t>(iStart)));
}

int CString::Find(const char* pszSub, int iStart) const noexcept
{
    if (!pszSub || iStart < 0 || iStart > GetLength())
        return -1;
    return ToIndex(m_str.find(pszSub, static_cast<std::size_t>(iStart)));
}

int CString::ReverseFind(char ch) const noexcept
{
    return ToIndex(m_str.rfind(ch));
}

int CString::FindOneOf(const char* pszCharSet) const noexcept
{
    const CharSet set(pszCharSet);
    if (set.IsEmpty())
        return -1;
    const std::size_t pos = set.Scan(m_str, 0, true);
    return pos < m_str.size() ? static_cast<int>(pos) : -1;
}

// --- Editing -----------------------------------------------------------

int CString::Replace(char chOld, char chNew)
{
    if (chOld == chNew)
        return 0;
    int count = 0;
    for (char& c : m_str) {
        if (c == chOld) {
            c = chNew;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    if (!pszOld || !*pszOld)
        return 0;
    const std::string_view from = pszOld;
    const std::string_view to = pszNew ? pszNew : "";
    std::size_t pos = m_str.find(from);
    if (pos == std::string::npos)
        return 0;
    std::string out;
    out.reserve(m_str.size());
    std::size_t done = 0;
    int count = 0;
    for (; pos != std::string::npos; pos = m_str.find(from, done)) {
        out.append(m_str, done, pos - done).append(to);
        done = pos + from.size();
        ++count;
    }
    out.append(m_str, done);
    m_str = std::move(out);
    return count;
}

int CString::Remove(char ch)
{
    return static_cast<int>(std::erase(m_str, ch));
}

int CString::Insert(int iIndex, char ch)
{
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(iIndex, 0)), m_str.size());
    m_str.insert(at, 1, ch);
    return GetLength();
}

int CString::Insert(int iIndex, const char* psz)
{
    if (psz && *psz) {
        const std::string copy(psz);   // psz may point into this string
        const std::size_t at = std::min(static_cast<std::size_t>(std::max(iIndex, 0)), m_str.size());
        m_str.insert(at, copy);
    }
    return GetLength();
}

int CString::Delete(int iIndex, int nCount)
{
    const std::size_t at = static_cast<std::size_t>(std::max(iIndex, 0));
    if (nCount > 0 && at < m_str.size())
        m_str.erase(at, static_cast<std::size_t>(nCount));
    return GetLength();
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(const char* pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

CString& CString::TrimLeft()
{
    return TrimLeft(kWhiteSpace);
}

CString& CString::TrimLeft(char chTarget)
{
    m_str.erase(0, std::min(m_str.find_first_not_of(chTarget), m_str.size()));
    return *this;
}

CString& CString::TrimLeft(const char* pszTargets)
{
    const CharSet set(pszTargets);
    if (!set.IsEmpty())
        m_str.erase(0, set.Scan(m_str, 0, false));
    return *this;
}

CString& CString::TrimRight()
{
    return TrimRight(kWhiteSpace);
}

CString& CString::TrimRight(char chTarget)
{
    const std::size_t last = m_str.find_last_not_of(chTarget);
    m_str.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CString& CString::TrimRight(const char* pszTargets)
{
    const CharSet set(pszTargets);
    if (!set.IsEmpty())
        m_str.erase(set.EndOfLastNonMember(m_str));
    return *this;
}

CString& CString::MakeUpper()
{
    MapCase(m_str, ToUpperChar);
    return *this;
}

CString& CString::MakeLower()
{
    MapCase(m_str, ToLowerChar);
    return *this;
}

CString& CString::MakeReverse()
{
    std::string out(m_str.size(), '\0');
    std::size_t write = out.size();
    for (std::size_t pos = 0; pos < m_str.size();) {
        const std::size_t start = pos;
        NextUnit(m_str, pos);
        write -= pos - start;
        std::memcpy(out.data() + write, m_str.data() + start, pos - start);
    }
    m_str = std::move(out);
    return *this;
}

// --- Buffer ------------------------------------------------------------

char* CString::GetBuffer(int nMinBufferLength)
{
    if (nMinBufferLength > GetLength())
        m_str.resize(static_cast<std::size_t>(nMinBufferLength));
    return m_str.data();
}

char* CString::GetBufferSetLength(int nNewLength)
{
    m_str.resize(static_cast<std::size_t>(std::max(nNewLength, 0)));
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    std::size_t n;
    if (nNewLength < 0) {
        const void* zero = std::memchr(m_str.data(), '\0', m_str.size());
        n = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - m_str.data()) : m_str.size();
    } else {
        n = std::min(static_cast<std::size_t>(nNewLength), m_str.size());
    }
    m_str.resize(n);
}

// --- Resources ---------------------------------------------------------

namespace {

BOOL AssignResource(std::string& s, const AFX_STRING_RESOURCE* res)
{
    if (!res || !res->lpszText) {
        s.clear();
        return FALSE;
    }
    s.assign(res->lpszText, res->nLength);
    return TRUE;
}

} // namespace

BOOL CString::LoadString(UINT nID)
{
    return AssignResource(m_str, AfxFindStringResource(nID));
}

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID)
{
    return AssignResource(m_str, AfxFindStringResource(hInstance, nID));
}

std::ostream& operator<<(std::ostream& os, const CString& s)
{
    return os.write(s.m_str.data(), static_cast<std::streamsize>(s.m_str.size()));
}

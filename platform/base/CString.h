#pragma once
// The framework's 8-bit string. It holds UTF-8; lengths, indexes and
// counts are in bytes, as the code written against it expects of an 8-bit
// string. Where a byte-wise rule would break a multi-byte character
// (character sets, case mapping, reversal, %s field widths) the functions
// work on whole characters instead, so valid UTF-8 stays valid.
//
// Case-insensitive operations fold ASCII and the letters that Windows-1252
// folds: U+00C0..U+00DE <-> U+00E0..U+00FE (not U+00D7/U+00F7), Š/š, Œ/œ,
// Ž/ž and Ÿ/ÿ.
//
// Errors follow the framework: an index out of range throws a heap
// CInvalidArgException*.

#include "platform/base/WinTypes.h"

#include <compare>
#include <concepts>
#include <cstdarg>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

class CString {
public:
    CString() = default;
    CString(const char* psz) : m_str(psz ? psz : "") {}              // NULL gives ""
    CString(const char* pch, int nLength);                             // nLength bytes
    explicit CString(char ch, int nRepeat = 1) : m_str(nRepeat > 0 ? nRepeat : 0, ch) {}
    CString(const std::string& s) : m_str(s) {}
    CString(std::string&& s) noexcept : m_str(std::move(s)) {}
    CString(std::string_view s) : m_str(s) {}
    CString(const CString&) = default;
    CString(CString&& other) noexcept : m_str(std::move(other.m_str)) { other.m_str.clear(); }
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* psz);
    CString& operator=(char ch);
    CString& operator=(const std::string& s);
    CString& operator=(std::string&& s) noexcept;
    CString& operator=(std::string_view s);

    // --- Access ---------------------------------------------------------
    operator LPCTSTR() const noexcept { return m_str.c_str(); }
    LPCTSTR GetString() const noexcept { return m_str.c_str(); }
    int GetLength() const noexcept { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const noexcept { return m_str.empty(); }
    void Empty() noexcept { m_str.clear(); }

    // Reading index GetLength() gives the terminator, as the framework
    // allows; anything else outside the string throws.
    char GetAt(int nIndex) const { return (*this)[nIndex]; }
    void SetAt(int nIndex, char ch);
    // Any integer type, so that s[i] never competes with the built-in
    // subscript of the LPCTSTR conversion.
    template <std::integral I>
    char operator[](I nIndex) const
    {
        if (std::cmp_less(nIndex, 0) || std::cmp_greater(nIndex, m_str.size()))
            ThrowBadIndex();
        return m_str[static_cast<std::size_t>(nIndex)];
    }

    // The same bytes as std types.
    const std::string& str() const noexcept { return m_str; }
    std::string_view view() const noexcept { return m_str; }

    // --- Concatenation --------------------------------------------------
    CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
    CString& operator+=(const char* psz) { if (psz) m_str += psz; return *this; }
    CString& operator+=(char ch) { m_str += ch; return *this; }
    void Append(const char* psz) { *this += psz; }
    void Append(const char* pch, int nLength);
    void AppendChar(char ch) { m_str += ch; }

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);
    friend CString operator+(CString&& a, const CString& b) { a += b; return std::move(a); }
    friend CString operator+(CString&& a, const char* b) { a += b; return std::move(a); }
    friend CString operator+(CString&& a, char b) { a += b; return std::move(a); }

    // --- Comparison (byte order, which is code point order) -------------
    // Compare and friends return -1, 0 or 1; NULL compares as "".
    int Compare(const char* psz) const noexcept;
    int CompareNoCase(const char* psz) const noexcept;
    int Collate(const char* psz) const noexcept { return Compare(psz); }
    int CollateNoCase(const char* psz) const noexcept { return CompareNoCase(psz); }

    friend bool operator==(const CString& a, const CString& b) noexcept { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const char* b) noexcept { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) noexcept
    {
        return a.m_str <=> b.m_str;
    }
    friend std::strong_ordering operator<=>(const CString& a, const char* b) noexcept
    {
        return a.Compare(b) <=> 0;
    }

    // --- Formatting (printf; pass strings as GetString()) ---------------
    // Width and precision of %s count characters, not bytes, so columns
    // line up and a cut never splits a character.
    void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* pszFormat, va_list args) __attribute__((format(printf, 2, 0)));
    void AppendFormatV(const char* pszFormat, va_list args) __attribute__((format(printf, 2, 0)));

    // --- Extraction (clamped: negative counts give "", long ones are cut)
    CString Left(int nCount) const;
    CString Mid(int iFirst) const;
    CString Mid(int iFirst, int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(const char* pszCharSet) const;
    CString SpanExcluding(const char* pszCharSet) const;
    // Skips leading delimiters and returns the next token; iStart moves
    // past it. At the end returns "" and sets iStart to -1.
    CString Tokenize(const char* pszTokens, int& iStart) const;

    // --- Searching (-1 when not found or when iStart is out of range) ---
    int Find(char ch, int iStart = 0) const noexcept;
    int Find(const char* pszSub, int iStart = 0) const noexcept;
    int ReverseFind(char ch) const noexcept;
    int FindOneOf(const char* pszCharSet) const noexcept;

    // --- Editing --------------------------------------------------------
    int Replace(char chOld, char chNew);                 // returns the count replaced
    int Replace(const char* pszOld, const char* pszNew);
    int Remove(char ch);                                 // returns the count removed
    int Insert(int iIndex, char ch);                     // returns the new length
    int Insert(int iIndex, const char* psz);
    int Delete(int iIndex, int nCount = 1);              // returns the new length

    // Trimming without an argument removes ASCII white space.
    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(const char* pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(const char* pszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(const char* pszTargets);

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();   // reverses characters, not bytes

    // --- Direct buffer access -------------------------------------------
    // The buffer holds at least nMinBufferLength bytes plus a terminator;
    // ReleaseBuffer(-1) takes the length up to the first zero byte.
    char* GetBuffer(int nMinBufferLength = 0);
    char* GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }

    // --- Resources ------------------------------------------------------
    // FALSE, and the string emptied, when the id has no text.
    BOOL LoadString(UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID);

    friend std::ostream& operator<<(std::ostream& os, const CString& s);

private:
    [[noreturn]] static void ThrowBadIndex();

    std::string m_str;
};

// CompareNoCase on raw bytes (UTF-8, not necessarily terminated): -1, 0 or 1.
int AfxCompareStringNoCase(std::string_view a, std::string_view b) noexcept;

template <>
struct std::hash<CString> {
    std::size_t operator()(const CString& s) const noexcept { return std::hash<std::string_view>{}(s.view()); }
};

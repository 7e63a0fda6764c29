#pragma once
// The sixteen character kinds of one seven-segment display, made once and
// never replaced: the digits 0 to 9, "E", "-", the blank, the decimal
// point, the plus sign and the colon.

#include "controls/digits/CDigitalChar.h"

#include <array>
#include <memory>

class CDigitalCharMap {
public:
    static constexpr int kCount = 16;
    static constexpr int kBlank = 12;

    CDigitalCharMap();
    virtual ~CDigitalCharMap();
    CDigitalCharMap(const CDigitalCharMap&) = delete;
    CDigitalCharMap& operator=(const CDigitalCharMap&) = delete;

    // "E" and "e" share an entry, so do "." and ","; every other character,
    // bytes above 0x7F included, is the blank.
    CDigitalChar* GetChar(char ch) const;
    // The entry by index, 0 .. kCount - 1; null outside.
    CDigitalChar* GetAt(int nIndex) const;
    // Characters that take 0.4 of a cell: ".", "," and ":".
    static bool IsNarrow(char ch) { return ch == '.' || ch == ',' || ch == ':'; }

    void Bind(const DigitalColors* pColors, const DigitalGeometry* pGeometry);
    void DropCaches();

private:
    std::array<std::unique_ptr<CDigitalChar>, kCount> m_chars;
};

/*
 * Owns one character object per kind and finds it by index, so equal characters in a text share
 * one object and its kept pictures, and every slot has to be filled in the constructor because
 * Bind and DropCaches use them without a null check.
 */
#include "controls/digits/CDigitalCharMap.h"

#include <cstdint>

namespace {

// Segment masks of the regular entries 0 .. 12, in index order.
constexpr std::uint8_t kMasks[] = {0x77, 0x24, 0x5D, 0x6D, 0x2E, 0x6B, 0x7B, 0x25, 0x7F, 0x6F, 0x5B, 0x08, 0x00};

// Yields 0 to 15 for any input, which is why GetChar needs no range check.
int IndexOf(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    switch (ch) {
    case 'E':
    case 'e': return 10;
    case '-': return 11;
    case '.':
    case ',': return 13;
    case '+': return 14;
    case ':': return 15;
    default: return CDigitalCharMap::kBlank;
    }
}

}  // namespace

CDigitalCharMap::CDigitalCharMap()
{
    // Runs through kBlank itself, so kMasks must hold 13 entries; slots 13 to 15 must match the
    // numbers in IndexOf.
    for (int i = 0; i <= kBlank; ++i)
        m_chars[i] = std::make_unique<CDigitalRegularChar>(kMasks[i]);
    m_chars[13] = std::make_unique<CDigitalSpecialChar>(CDigitalSpecialChar::kPoint);
    m_chars[14] = std::make_unique<CDigitalSpecialChar>(CDigitalSpecialChar::kPlus);
    m_chars[15] = std::make_unique<CDigitalSpecialChar>(CDigitalSpecialChar::kColon);
}

CDigitalCharMap::~CDigitalCharMap() = default;

CDigitalChar* CDigitalCharMap::GetChar(char ch) const
{
    return m_chars[IndexOf(ch)].get();
}

CDigitalChar* CDigitalCharMap::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < kCount ? m_chars[nIndex].get() : nullptr;
}

void CDigitalCharMap::Bind(const DigitalColors* pColors, const DigitalGeometry* pGeometry)
{
    for (auto& pChar : m_chars)
        pChar->Bind(pColors, pGeometry);
}

void CDigitalCharMap::DropCaches()
{
    for (auto& pChar : m_chars)
        pChar->DropCache();
}

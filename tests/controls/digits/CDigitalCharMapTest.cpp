// Which character object each text character draws with.

#include "controls/digits/CDigitalCharMap.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct MapCase {
    char ch;
    int index;
    // For plain characters, a mask with one bit per segment, bit 0 being the top: '1' is 0x24,
    // bits 2 and 5, the two right-hand segments. The special characters' codes start at 128, above
    // those seven bits.
    std::uint8_t code;
    bool special;
};

TEST(DigitalCharMapTest, TextCharactersMapToTheirEntries)
{
    const MapCase cases[] = {
        {'0', 0, 0x77, false},  {'1', 1, 0x24, false},  {'2', 2, 0x5D, false},  {'3', 3, 0x6D, false},
        {'4', 4, 0x2E, false},  {'5', 5, 0x6B, false},  {'6', 6, 0x7B, false},  {'7', 7, 0x25, false},
        {'8', 8, 0x7F, false},  {'9', 9, 0x6F, false},  {'E', 10, 0x5B, false}, {'e', 10, 0x5B, false},
        {'-', 11, 0x08, false}, {'.', 13, 128, true},   {',', 13, 128, true},   {'+', 14, 129, true},
        {':', 15, 130, true},
        // Everything else is the blank: a space, letters, the terminator,
        // bytes of a UTF-8 sequence.
        {' ', 12, 0x00, false}, {'A', 12, 0x00, false}, {'n', 12, 0x00, false}, {'\0', 12, 0x00, false},
        {static_cast<char>(0xC3), 12, 0x00, false}, {static_cast<char>(0x80), 12, 0x00, false},
        {static_cast<char>(0xFF), 12, 0x00, false},
    };
    const CDigitalCharMap map;
    for (const MapCase& c : cases) {
        // Through unsigned char, so byte 0xC3 is traced as 195 even where char is signed.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.ch)));
        const CDigitalChar* pChar = map.GetChar(c.ch);
        ASSERT_NE(pChar, nullptr);
        // Compares addresses, not contents: '.' and ',' must share the one object at 13, as 'E'
        // and 'e' share 10.
        EXPECT_EQ(pChar, map.GetAt(c.index));
        EXPECT_EQ(pChar->GetCode(), c.code);
        // The cast gives null for a plain character, so both kinds are checked.
        EXPECT_EQ(dynamic_cast<const CDigitalSpecialChar*>(pChar) != nullptr, c.special);
    }
    EXPECT_EQ(map.GetAt(-1), nullptr);
    EXPECT_EQ(map.GetAt(CDigitalCharMap::kCount), nullptr);
}

}  // namespace

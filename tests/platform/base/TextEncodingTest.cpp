#include "platform/base/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

using namespace textenc;

namespace {

std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

} // namespace

TEST(TextEncodingTest, Windows1252ToUtf8AtTheCodePageSpecialBytes)
{
    struct Case {
        int byte;
        const char* utf8;
    };
    const Case cases[] = {
        {0x41, "A"},
        {0x80, "\xE2\x82\xAC"},  // €
        {0x8A, "\xC5\xA0"},      // Š
        {0x8C, "\xC5\x92"},      // Œ
        {0x92, "\xE2\x80\x99"},  // ’
        {0x99, "\xE2\x84\xA2"},  // ™
        {0x9F, "\xC5\xB8"},      // Ÿ
        {0xA0, "\xC2\xA0"},      // no-break space
        {0xDF, "\xC3\x9F"},      // ß
        {0xE4, "\xC3\xA4"},      // ä
        {0xFF, "\xC3\xBF"},      // ÿ
        // The undefined bytes become the C1 controls of the same value.
        {0x81, "\xC2\x81"},
        {0x8D, "\xC2\x8D"},
        {0x8F, "\xC2\x8F"},
        {0x90, "\xC2\x90"},
        {0x9D, "\xC2\x9D"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Windows1252ToUtf8(Bytes({c.byte})), c.utf8) << std::hex << c.byte;
}

TEST(TextEncodingTest, EveryWindows1252ByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string utf8 = Windows1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8CharCount(utf8), 256u);
    EXPECT_EQ(Utf8ToWindows1252(utf8), all);
}

TEST(TextEncodingTest, Utf8ToWindows1252ReplacesWhatTheCodePageLacks)
{
    struct Case {
        std::string utf8;
        std::string expected;
    };
    const Case cases[] = {
        {"M\xC3\xBCller \xE2\x82\xAC" "5", Bytes({'M', 0xFC, 'l', 'l', 'e', 'r', ' ', 0x80, '5'})},
        {"\xCE\xA9", "?"},                    // Ω
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},   // two CJK characters
        {"\xF0\x9F\x98\x80!", "?!"},          // outside the BMP
        {"\xC2\x80", "?"},                    // U+0080: 0x80 is the euro sign
        {"a\xC3", "a?"},                      // truncated at the end
        {"\xE2\x82" "A", "?A"},               // truncated: one '?' and the next character kept
        {"\xFF\xFE", "??"},
        {"\xC0\xAF", "??"},                   // overlong '/'
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.expected) << c.utf8;
}

TEST(TextEncodingTest, IsValidUtf8)
{
    const char* valid[] = {
        "", "plain ASCII", "\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E",
        "\x7F", "\xDF\xBF", "\xEF\xBF\xBF", "\xF4\x8F\xBF\xBF",  // last of each length
        "\xED\x9F\xBF", "\xEE\x80\x80",                          // either side of the surrogates
    };
    for (const char* s : valid)
        EXPECT_TRUE(IsValidUtf8(s)) << s;

    const char* invalid[] = {
        "\x80", "a\xBF" "b",          // stray continuation
        "\xC3", "\xE2\x82",           // truncated
        "\xC0\xAF", "\xC1\xBF",       // overlong two-byte
        "\xE0\x80\xAF",               // overlong three-byte
        "\xF0\x80\x80\xAF",           // overlong four-byte
        "\xED\xA0\x80", "\xED\xBF\xBF",  // surrogates
        "\xF4\x90\x80\x80",           // above U+10FFFF
        "\xF5\x80\x80\x80", "\xFF",
        "\xC3" "A",                   // continuation missing
    };
    for (const char* s : invalid)
        EXPECT_FALSE(IsValidUtf8(s)) << s;
}

TEST(TextEncodingTest, Utf16RoundTripWithSurrogatePairs)
{
    const std::string utf8 = "A\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E";  // A ä € 𝄞
    const std::u16string utf16 = Utf8ToUtf16(utf8);
    EXPECT_EQ(utf16, (std::u16string{0x41, 0xE4, 0x20AC, 0xD834, 0xDD1E}));
    EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
    EXPECT_EQ(Utf8ToUtf16(""), u"");
    EXPECT_EQ(Utf16ToUtf8(u""), "");
}

TEST(TextEncodingTest, UnpairedSurrogatesBecomeReplacementCharacters)
{
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::u16string utf16;
        std::string utf8;
    };
    const Case cases[] = {
        {{0xD834}, fffd},                         // high at the end
        {{0xDD1E, u'a'}, fffd + "a"},             // low alone
        {{0xD834, u'a'}, fffd + "a"},             // high before a non-surrogate
        {{0xD834, 0xD834, 0xDD1E}, fffd + "\xF0\x9D\x84\x9E"},  // a high, then a pair
        {{0xDD1E, 0xD834}, fffd + fffd},          // reversed pair
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
}

TEST(TextEncodingTest, Utf16LEBytesAreReadLittleEndian)
{
    const std::string raw = Bytes({0x41, 0x00, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE});
    EXPECT_EQ(Utf16LEToUtf8(raw.data(), raw.size()), "A\xE2\x82\xAC\xF0\x9F\x98\x80");  // A € 😀
    // An odd trailing byte is not silently dropped.
    EXPECT_EQ(Utf16LEToUtf8(raw.data(), 3), "A\xEF\xBF\xBD");
    EXPECT_EQ(Utf16LEToUtf8(nullptr, 0), "");
}

TEST(TextEncodingTest, InvalidUtf8BecomesOneReplacementPerIllFormedSequence)
{
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"a\xE2\x82z", {u'a', 0xFFFD, u'z'}},
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // an encoded surrogate is not passed on
        {"\xF0\x9F\x98", {0xFFFD}},
        {"\xF0\x9F\x98" "\xC3\xA4", {0xFFFD, 0xE4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf8CharCount(c.utf8), c.utf16.size()) << c.utf8;
    }
}

TEST(TextEncodingTest, CodePointPrimitives)
{
    std::string out;
    AppendUtf8(out, 0x10FFFF);
    AppendUtf8(out, 0xD800);       // a surrogate cannot be encoded
    AppendUtf8(out, 0x110000);     // nor a value past Unicode
    EXPECT_EQ(out, "\xF4\x8F\xBF\xBF\xEF\xBF\xBD\xEF\xBF\xBD");

    std::size_t pos = 0;
    const std::string s = "\xE2\x82\xAC" "x";
    EXPECT_EQ(DecodeUtf8(s, pos), U'\u20AC');
    EXPECT_EQ(pos, 3u);
    EXPECT_EQ(DecodeUtf8(s, pos), U'x');
    EXPECT_EQ(pos, 4u);

    EXPECT_EQ(CodePointToWindows1252(U'\u20AC'), 0x80);
    EXPECT_EQ(CodePointToWindows1252(U'\u0178'), 0x9F);
    EXPECT_EQ(CodePointToWindows1252(0x8D), 0x8D);
    EXPECT_EQ(CodePointToWindows1252(0x80), -1);
    EXPECT_EQ(CodePointToWindows1252(U'\u03A9'), -1);
    EXPECT_EQ(Windows1252ToCodePoint(0x9A), U'\u0161');
}

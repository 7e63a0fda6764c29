#include "tools/rc/RcEmitter.h"

#include <gtest/gtest.h>

#include <string>

TEST(RcEmitterTest, LiteralsEscapeAllButPrintableAscii)
{
    struct Case {
        std::string bytes;
        std::string literal;
    };
    const Case cases[] = {
        {"plain text", R"("plain text")"},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"l1\nl2\t", R"("l1\nl2\t")"},
        {"\r", R"("\015")"},
        {"\xC3\xA9" "1", R"("\303\2511")"},  // a digit after an escape stays a digit
        {std::string("a\0b", 3), R"("a\000b")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RcEmitter::CppLiteral(c.bytes), c.literal);
}

TEST(RcEmitterTest, StringTableIsSortedByIdWithLengthsAndCount)
{
    RcResources resources;
    resources.AddString(20, "twenty", {"t.rc", 2});
    resources.AddString(3, std::string("th\0ee", 5), {"t.rc", 3});
    const std::string source = RcEmitter::CppSource(resources);
    EXPECT_NE(source.find("#include \"platform/base/StringResource.h\""), std::string::npos);
    EXPECT_NE(source.find("const AFX_STRING_RESOURCE g_afxStringTable[] = {\n"
                          "    {3u, \"th\\000ee\", 5u},\n"
                          "    {20u, \"twenty\", 6u},\n"
                          "};\n"),
              std::string::npos)
        << source;
    EXPECT_NE(source.find("const std::size_t g_afxStringTableCount = 2u;"), std::string::npos) << source;
}

TEST(RcEmitterTest, EmptyTableStillCompilesAndCountsZero)
{
    const std::string source = RcEmitter::CppSource(RcResources());
    EXPECT_NE(source.find("g_afxStringTable[] = {\n    {0u, \"\", 0u},"), std::string::npos) << source;
    EXPECT_NE(source.find("g_afxStringTableCount = 0u;"), std::string::npos) << source;
}

/*
 * Checks the C++ source text that RcEmitter generates, first for single literals and then for
 * whole tables filled by hand, without running the compiler. The table tests search the source for
 * exact fragments, so spacing, column order and number suffixes are all pinned down.
 */
#include "tools/rc/RcEmitter.h"

#include <gtest/gtest.h>

#include <string>

TEST(RcEmitterTest, LiteralsEscapeAllButPrintableAscii)
{
    struct Case {
        std::string bytes;
        std::string literal;
    };
    // Octal escapes end after three digits, so the bytes C3 A9 31 become \303, \251 and a plain 1.
    // The input keeps "1" in a separate literal because a C++ hex escape would swallow the digit.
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
    // Ids go in as 20, then 3, and have to come out ascending. The length counts bytes including
    // the embedded NUL: 5 here, where strlen would stop at 2.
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
    // Standard C++ has no zero-length arrays, so an empty table gets one filler row. The count
    // stays 0, which tells readers to ignore that row.
    const std::string source = RcEmitter::CppSource(RcResources());
    EXPECT_NE(source.find("g_afxStringTable[] = {\n    {0u, \"\", 0u},"), std::string::npos) << source;
    EXPECT_NE(source.find("g_afxStringTableCount = 0u;"), std::string::npos) << source;
}

TEST(RcEmitterTest, ResourceTableIsSortedWithDataArrays)
{
    // The resources are added in the reverse of the expected order. Numeric types sort before
    // named ones, and within type 2 the numeric id 9 sorts before the name LOGO.
    RcResources resources;
    RcResourceKey png;
    png.typeName = "PNG";
    png.id = 3;
    RcResourceKey named;
    named.typeId = 2;
    named.name = "LOGO";
    RcResourceKey numbered;
    numbered.typeId = 2;
    numbered.id = 9;
    numbered.language = 0x409;
    resources.AddResource(png, {0x89, 'P'}, {"t.rc", 1});
    resources.AddResource(named, {}, {"t.rc", 2});
    resources.AddResource(numbered, {1, 2, 3}, {"t.rc", 3});
    const std::string source = RcEmitter::CppSource(resources);
    EXPECT_NE(source.find("#include \"platform/base/ResourceFormats.h\""), std::string::npos);
    EXPECT_NE(source.find("const unsigned char kData0[] = {\n    0x01, 0x02, 0x03,\n};"), std::string::npos) << source;
    // Array names follow the row index, so the last row uses kData2. The middle row has no data
    // and gets nullptr with size 0. Language 0x409 is printed as 1033.
    EXPECT_NE(source.find("const AFX_RESOURCE_ENTRY g_afxResourceTable[] = {\n"
                          "    {2u, nullptr, 9u, nullptr, 1033u, kData0, 3u},\n"
                          "    {2u, nullptr, 0u, \"LOGO\", 0u, nullptr, 0u},\n"
                          "    {0u, \"PNG\", 3u, nullptr, 0u, kData2, 2u},\n"
                          "};\n"
                          "const std::size_t g_afxResourceTableCount = 3u;"),
              std::string::npos)
        << source;
}

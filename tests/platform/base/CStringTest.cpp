/*
 * Pins down the behaviour of CString, a byte string holding UTF-8. Lengths and positions count
 * bytes, while character sets, case mapping, reversal and the widths of %s work on whole
 * characters. Out-of-range arguments are mostly clamped or answered with -1 or an empty string;
 * bad indexes and a negative token position throw instead. The tests share no state, only small
 * helpers that catch the exception, collect tokens and format through a va_list.
 */
#include "platform/base/CString.h"

#include "platform/base/CException.h"
#include "platform/base/TextEncoding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Runs f and reports whether it threw the framework's invalid-argument
// exception, freeing it as a handler must.
template <typename F>
bool ThrowsInvalidArg(F f)
{
    // Catches just this exception type; an unrelated one leaves the helper instead of being
    // reported as false.
    try {
        f();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

// pos is both the cursor and the end flag. It is tested after each Tokenize call and before the
// token is stored, so the empty result that comes with -1 is dropped, and Tokenize is not called
// again with -1, which would throw.
std::vector<CString> AllTokens(const CString& s, const char* delimiters)
{
    std::vector<CString> tokens;
    int pos = 0;
    for (CString t = s.Tokenize(delimiters, pos); pos != -1; t = s.Tokenize(delimiters, pos))
        tokens.push_back(t);
    return tokens;
}

// The attribute lets the compiler check the arguments against the format, which is argument 1,
// with the values starting at argument 2.
CString Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
CString Formatted(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    CString s;
    s.FormatV(format, args);
    va_end(args);
    return s;
}

} // namespace

TEST(CStringTest, ConstructionAndConversions)
{
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_STREQ(CString().GetString(), "");
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_EQ(CString("abcdef", 3), "abc");
    // A null pointer wins over the length: nothing is read and the result is empty.
    EXPECT_EQ(CString(nullptr, 3), "");
    EXPECT_EQ(CString('-', 4), "----");
    EXPECT_EQ(CString('-', -1), "");
    EXPECT_EQ(CString(std::string("std")), "std");
    EXPECT_EQ(CString(std::string_view("view!", 4)), "view");

    // Embedded zero bytes are kept; the LPCTSTR view still ends in one.
    const CString withZero(std::string("a\0b", 3));
    EXPECT_EQ(withZero.GetLength(), 3);
    EXPECT_EQ(withZero.str(), std::string("a\0b", 3));
    // The implicit conversion yields a plain C pointer, so strlen stops at the embedded zero and
    // sees 1 byte where GetLength reports 3.
    EXPECT_EQ(std::strlen(withZero), 1u);

    CString moved("payload");
    CString target(std::move(moved));
    EXPECT_EQ(target, "payload");
    EXPECT_TRUE(moved.IsEmpty());  // NOLINT(bugprone-use-after-move): the framework's string is left empty
    moved = std::move(target);
    EXPECT_EQ(moved, "payload");
    EXPECT_TRUE(target.IsEmpty());  // NOLINT(bugprone-use-after-move)

    CString s;
    s = "text";
    EXPECT_EQ(s, "text");
    s = 'x';
    EXPECT_EQ(s, "x");
    s = std::string("from std");
    EXPECT_EQ(s.view(), "from std");
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    s = "self";
    // The source pointer lies inside the string being assigned, so the old content has to survive
    // until it has been copied.
    s = s.GetString();
    EXPECT_EQ(s, "self");
    s.Empty();
    EXPECT_EQ(s.GetLength(), 0);

    const CString c("c-string");
    EXPECT_EQ(std::strcmp(c, "c-string"), 0);
}

TEST(CStringTest, IndexingThrowsOutsideTheString)
{
    CString s("abc");
    EXPECT_EQ(s.GetAt(0), 'a');
    EXPECT_EQ(s[2], 'c');
    // The unsigned index is tried separately from int. Cut to 32 bits, the 0x100000001 used below
    // would become 1 and quietly read 'b'.
    EXPECT_EQ(s[std::size_t{1}], 'b');
    EXPECT_EQ(s.GetAt(3), '\0');  // the terminator may be read
    s.SetAt(1, 'X');
    EXPECT_EQ(s, "aXc");

    EXPECT_TRUE(ThrowsInvalidArg([&] { (void)s.GetAt(-1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { (void)s.GetAt(4); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { (void)s[-1]; }));
    // A huge unsigned index must not wrap into range.
    EXPECT_TRUE(ThrowsInvalidArg([&] { (void)s[std::size_t{0x100000001}]; }));
    // Index 3 can be read, as the terminator, but not written: the writable range ends one
    // earlier, at 2.
    EXPECT_TRUE(ThrowsInvalidArg([&] { s.SetAt(3, 'x'); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { s.SetAt(-1, 'x'); }));
    // In an empty string index 0 is the terminator, so 1 is the first index out of range.
    EXPECT_TRUE(ThrowsInvalidArg([&] { (void)CString().GetAt(1); }));
    // The rejected writes left the content untouched.
    EXPECT_EQ(s, "aXc");

    try {
        (void)s.GetAt(10);
        FAIL() << "no exception";
    } catch (CInvalidArgException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
        e->Delete();
    }
}

TEST(CStringTest, ConcatenationInEveryForm)
{
    const CString a("ab");
    const CString b("cd");
    EXPECT_EQ(a + b, "abcd");
    EXPECT_EQ(a + "x", "abx");
    EXPECT_EQ("x" + a, "xab");
    EXPECT_EQ(a + 'x', "abx");
    EXPECT_EQ('x' + a, "xab");
    EXPECT_EQ(CString("1") + "2" + '3' + b + CString("4"), "123cd4");
    EXPECT_EQ(a + static_cast<const char*>(nullptr), "ab");

    CString s("x");
    s += a;
    s += "-";
    s += 'z';
    s += static_cast<const char*>(nullptr);
    // The length limits the source, so just the 'y' is added. The value grows as x, xab, xab-,
    // xab-z, xab-zy, xab-zy!, with the null pointer adding nothing.
    s.Append("yz", 1);
    s.AppendChar('!');
    EXPECT_EQ(s, "xab-zy!");
    // Source and target are the same buffer, which may have to grow from 7 to 14 bytes during the
    // copy.
    s += s;  // appending itself
    EXPECT_EQ(s, "xab-zy!xab-zy!");
}

TEST(CStringTest, ComparisonsAreByteOrder)
{
    const CString abc("abc");
    EXPECT_TRUE(abc == "abc");
    EXPECT_TRUE("abc" == abc);
    EXPECT_TRUE(abc == CString("abc"));
    EXPECT_TRUE(abc != "abd");
    EXPECT_TRUE("abd" != abc);
    EXPECT_TRUE(abc < "abd");
    EXPECT_TRUE("abd" > abc);
    EXPECT_TRUE(abc <= CString("abc"));
    EXPECT_TRUE(abc >= "ab");
    // 'Z' is 0x5A and 'a' is 0x61, so capitals sort before small letters.
    EXPECT_TRUE(CString("Z") < "a");
    // The bytes must be compared as unsigned: 0xC3 taken as a signed char is negative and would
    // sort before 'z' (0x7A).
    EXPECT_TRUE(CString("z") < "\xC3\xA4");  // code point order: ä after z
    EXPECT_TRUE(CString() == static_cast<const char*>(nullptr));

    EXPECT_EQ(abc.Compare("abc"), 0);
    // The result is exactly -1, 0 or 1, not just a value with the right sign.
    EXPECT_EQ(abc.Compare("abd"), -1);
    EXPECT_EQ(abc.Compare("ab"), 1);
    EXPECT_EQ(abc.Compare(nullptr), 1);
    EXPECT_EQ(abc.Collate("abd"), -1);
}

TEST(CStringTest, CompareNoCaseFoldsAsciiAndTheWindows1252Letters)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Rows give the exact result, not only its sign. The direction of folding shows in the "_"
    // row: '_' is 0x5F, below 'a' (0x61) but above 'A' (0x41), so folding to capitals would turn
    // -1 into 1.
    const Case cases[] = {
        {"Hello", "hELLO", 0},
        {"\xC3\x84PFEL", "\xC3\xA4pfel", 0},                     // ÄPFEL / äpfel
        {"\xC3\x80\xC3\x89\xC3\x98\xC3\x9E", "\xC3\xA0\xC3\xA9\xC3\xB8\xC3\xBE", 0},  // ÀÉØÞ / àéøþ
        {"\xC5\xA0\xC5\x92\xC5\xBD\xC5\xB8", "\xC5\xA1\xC5\x93\xC5\xBE\xC3\xBF", 0},  // ŠŒŽŸ / šœžÿ
        {"\xC3\x97", "\xC3\xB7", -1},                            // × and ÷ are not a pair
        {"\xC3\x9F", "SS", 1},                                   // ß has no capital
        {"abc", "ABD", -1},
        {"ABD", "abc", 1},
        {"abc", "ABCD", -1},
        {"_", "A", -1},                                          // folded to lower case, as Windows does
        {"", nullptr, 0},
        {"a", nullptr, 1},
        {"M\xC3\x9CLLER", "m\xC3\xBCller", 0},
        {"m\xC3\xBCller", "muller", 1},
        {"\xC3", "\xC3", 0},                                     // ill-formed bytes compare equal to themselves
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CString(c.a).CompareNoCase(c.b), c.expected) << c.a << " / " << (c.b ? c.b : "NULL");
        EXPECT_EQ(CString(c.a).CollateNoCase(c.b), c.expected) << c.a;
    }
}

TEST(CStringTest, LeftMidRightClampLikeTheFramework)
{
    const CString s("abcdef");
    struct Case {
        CString actual;
        const char* expected;
    };
    // A negative start is moved to 0 before the count applies, so Mid(-2, 3) gives three
    // characters, not one. With INT_MAX for both start and count, adding the two would overflow an
    // int, so the end must not be computed that way.
    const Case cases[] = {
        {s.Left(2), "ab"},      {s.Left(0), ""},        {s.Left(-3), ""},
        {s.Left(6), "abcdef"},  {s.Left(100), "abcdef"},
        {s.Right(2), "ef"},     {s.Right(-1), ""},      {s.Right(100), "abcdef"},
        {s.Mid(2), "cdef"},     {s.Mid(-5), "abcdef"},  {s.Mid(6), ""},  {s.Mid(99), ""},
        {s.Mid(1, 3), "bcd"},   {s.Mid(4, 10), "ef"},   {s.Mid(-2, 3), "abc"},
        {s.Mid(2, -1), ""},     {s.Mid(7, 2), ""},      {s.Mid(0, INT_MAX), "abcdef"},
        {s.Mid(INT_MAX, INT_MAX), ""},
        {CString().Left(3), ""}, {CString().Mid(0, 1), ""}, {CString().Right(1), ""},
    };
    // The rows have no names, so the index in the message tells which one failed.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST(CStringTest, FindVariants)
{
    const CString s("a.b.c");
    EXPECT_EQ(s.Find('.'), 1);
    EXPECT_EQ(s.Find('.', 2), 3);
    EXPECT_EQ(s.Find('.', 4), -1);
    EXPECT_EQ(s.Find('.', -1), -1);
    EXPECT_EQ(s.Find('.', 5), -1);
    EXPECT_EQ(s.Find("b.c"), 2);
    EXPECT_EQ(s.Find(".", 2), 3);
    // An empty pattern is found even at the end position 5, where a search for a character gives
    // -1. A start of 6 lies beyond the string and fails.
    EXPECT_EQ(s.Find("", 5), 5);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(s.Find("a", 6), -1);
    EXPECT_EQ(s.Find(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(s.ReverseFind('.'), 3);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    // The leftmost match in the string counts, not the order of the set: 'b' at 2 comes before 'c'
    // at 4.
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
    EXPECT_EQ(s.FindOneOf(""), -1);

    // A set with a multi-byte character matches whole characters only:
    // è (C3 A8) must not match é (C3 A9), which shares its first byte.
    const CString word("caf\xC3\xA9 cr\xC3\xA8me");
    // Positions are byte offsets: é fills 3 and 4, the space is 5, "cr" is 6 and 7, so è starts at
    // 8.
    EXPECT_EQ(word.FindOneOf("\xC3\xA8"), 8);
    EXPECT_EQ(word.FindOneOf("x\xC3\xA9"), 3);
}

TEST(CStringTest, ReplaceRemoveInsertDelete)
{
    CString path("C:\\data\\file.pdb");
    EXPECT_EQ(path.Replace('\\', '/'), 2);
    EXPECT_EQ(path, "C:/data/file.pdb");
    // Replacing a character with itself counts as no replacement.
    EXPECT_EQ(path.Replace('/', '/'), 0);

    CString s("one, two, three");
    EXPECT_EQ(s.Replace(", ", ";"), 2);
    EXPECT_EQ(s, "one;two;three");
    EXPECT_EQ(s.Replace("o", "oo"), 2);  // the replacement is not searched again
    EXPECT_EQ(s, "oone;twoo;three");
    // A null replacement deletes the matches.
    EXPECT_EQ(s.Replace("e", nullptr), 3);
    EXPECT_EQ(s, "oon;twoo;thr");
    // An empty search text matches nothing, so the scan cannot go on without advancing.
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Replace("missing", "x"), 0);
    CString aaa("aaaa");
    // Matches do not overlap: the search goes on after the two bytes just replaced, giving 2
    // matches and not 3.
    EXPECT_EQ(aaa.Replace("aa", "b"), 2);
    EXPECT_EQ(aaa, "bb");
    CString self("abab");
    EXPECT_EQ(self.Replace(self.Mid(0, 2), self.Mid(2, 1)), 2);
    EXPECT_EQ(self, "aa");

    CString r("a-b--c");
    EXPECT_EQ(r.Remove('-'), 3);
    EXPECT_EQ(r, "abc");

    CString ins("ac");
    EXPECT_EQ(ins.Insert(1, 'b'), 3);
    // The position is clamped to the string at both ends, and the return value is the new length.
    EXPECT_EQ(ins.Insert(-5, "<"), 4);
    EXPECT_EQ(ins.Insert(99, ">"), 5);
    EXPECT_EQ(ins, "<abc>");
    // The inserted text is the string's own buffer, so it must be preserved while the tail moves.
    // "<" + "<abc>" + "abc>" makes 10 bytes.
    EXPECT_EQ(ins.Insert(1, ins.GetString()), 10);
    EXPECT_EQ(ins, "<<abc>abc>");

    CString del("abcdef");
    EXPECT_EQ(del.Delete(1), 5);
    EXPECT_EQ(del, "acdef");
    EXPECT_EQ(del.Delete(3, 100), 3);
    EXPECT_EQ(del, "acd");
    // The start is clamped to 0 and the count stays 1, so 'a' goes.
    EXPECT_EQ(del.Delete(-2, 1), 2);
    EXPECT_EQ(del, "cd");
    // A start past the end or a negative count deletes nothing, and the unchanged length is
    // returned.
    EXPECT_EQ(del.Delete(5, 1), 2);
    EXPECT_EQ(del.Delete(0, -1), 2);
    EXPECT_EQ(del, "cd");
}

TEST(CStringTest, Trim)
{
    CString s(" \t value \r\n");
    EXPECT_EQ(s.Trim(), "value");
    EXPECT_EQ(CString("  x  ").TrimLeft(), "x  ");
    EXPECT_EQ(CString("  x  ").TrimRight(), "  x");
    EXPECT_EQ(CString("   ").Trim(), "");
    EXPECT_EQ(CString("00120").TrimLeft('0'), "120");
    EXPECT_EQ(CString("1.500").TrimRight('0'), "1.5");
    EXPECT_EQ(CString("**a*b**").Trim('*'), "a*b");
    EXPECT_EQ(CString("[(text)]").Trim("[]()"), "text");
    // An empty set trims nothing; it does not fall back to whitespace.
    EXPECT_EQ(CString("xyx").Trim(""), "xyx");
    // The literal is split because a hex escape takes in all hex digits that follow, and "caf"
    // consists of them.
    EXPECT_EQ(CString("\xC2\xAB" "caf\xC3\xA9\xC2\xBB").Trim("\xC2\xAB\xC2\xBB"), "caf\xC3\xA9");  // «café»

    // û (C3 BB) ends in the same byte as » (C2 BB); trimming » must leave it whole.
    CString word("d\xC3\xBB");
    word.TrimRight("\xC2\xBB");
    EXPECT_EQ(word, "d\xC3\xBB");
    word.TrimLeft("\xC3\xA4");  // ä (C3 A4) shares û's first byte
    EXPECT_EQ(word, "d\xC3\xBB");
}

TEST(CStringTest, TokenizeTypicalUses)
{
    EXPECT_EQ(AllTokens("a,b;;c", ",;"), (std::vector<CString>{"a", "b", "c"}));
    EXPECT_EQ(AllTokens(";;lead;trail;;", ";"), (std::vector<CString>{"lead", "trail"}));
    EXPECT_EQ(AllTokens("", ","), std::vector<CString>{});
    EXPECT_EQ(AllTokens(",,,", ","), std::vector<CString>{});
    EXPECT_EQ(AllTokens("no delimiter", ","), std::vector<CString>{"no delimiter"});
    // The delimiter is the two-byte sequence C2 B7, and it is skipped as a whole.
    EXPECT_EQ(AllTokens("10\xC2\xB7" "20\xC2\xB7\xC3\xA9", "\xC2\xB7"),
              (std::vector<CString>{"10", "20", "\xC3\xA9"}));  // 10·20·é
    // Without delimiters the rest is one token, and the walk ends.
    EXPECT_EQ(AllTokens("whole", ""), std::vector<CString>{"whole"});

    const CString line("key=value");
    int pos = 0;
    EXPECT_EQ(line.Tokenize("=", pos), "key");
    // The position moves past the delimiter at 3, ready for the next token.
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(line.Tokenize("=", pos), "value");
    // The string is used up: the call returns an empty token and sets -1, which must not be passed
    // in again.
    EXPECT_EQ(line.Tokenize("=", pos), "");
    EXPECT_EQ(pos, -1);
    EXPECT_TRUE(ThrowsInvalidArg([&] { (void)line.Tokenize("=", pos); }));
    // A position beyond the end finishes the walk, unlike a negative one, which throws.
    pos = 100;
    EXPECT_EQ(line.Tokenize("=", pos), "");
    EXPECT_EQ(pos, -1);
}

TEST(CStringTest, SpanIncludingAndExcluding)
{
    const CString s("123abc456");
    EXPECT_EQ(s.SpanIncluding("0123456789"), "123");
    EXPECT_EQ(s.SpanIncluding("abc"), "");
    // The empty set mirrors itself: including nothing yields nothing, while excluding nothing
    // yields the whole string.
    EXPECT_EQ(s.SpanIncluding(""), "");
    EXPECT_EQ(s.SpanExcluding("abc"), "123");
    EXPECT_EQ(s.SpanExcluding("xyz"), "123abc456");
    EXPECT_EQ(s.SpanExcluding(""), "123abc456");
    EXPECT_EQ(CString("\xC3\xA4\xC3\xB6x").SpanIncluding("\xC3\xB6\xC3\xA4"), "\xC3\xA4\xC3\xB6");
    // ä and ö both begin with C3. Matching single bytes would stop at offset 0 and return an empty
    // string.
    EXPECT_EQ(CString("\xC3\xA4\xC3\xB6x").SpanExcluding("\xC3\xB6"), "\xC3\xA4");
}

TEST(CStringTest, CaseMappingAndReversalKeepUtf8Valid)
{
    CString s("Stra\xC3\x9F" "e \xC3\xA4\xC3\xB6\xC3\xBC \xC3\xBF \xC5\x93\xC5\xA1\xC5\xBE \xC3\xB7 \xC2\xB5 \xE2\x82\xAC");
    s.MakeUpper();  // ß, ÷, µ and € have no other case here
    EXPECT_EQ(s, "STRA\xC3\x9F" "E \xC3\x84\xC3\x96\xC3\x9C \xC5\xB8 \xC5\x92\xC5\xA0\xC5\xBD \xC3\xB7 \xC2\xB5 \xE2\x82\xAC");
    s.MakeLower();
    EXPECT_EQ(s, "stra\xC3\x9F" "e \xC3\xA4\xC3\xB6\xC3\xBC \xC3\xBF \xC5\x93\xC5\xA1\xC5\xBE \xC3\xB7 \xC2\xB5 \xE2\x82\xAC");
    // × (C3 97) and ÷ (C3 B7) are 0x20 apart, just like real letter pairs, so a plain offset would
    // wrongly join them.
    EXPECT_EQ(CString("\xC3\x97").MakeLower(), "\xC3\x97");  // × stays
    EXPECT_EQ(CString("MiXeD 123").MakeLower(), "mixed 123");

    EXPECT_EQ(CString("abc").MakeReverse(), "cba");
    // Characters of 1, 2, 1, 3 and 4 bytes swap places while the bytes inside each keep their
    // order.
    EXPECT_EQ(CString("a\xC3\xA4" "b\xE2\x82\xAC\xF0\x9D\x84\x9E").MakeReverse(),
              "\xF0\x9D\x84\x9E\xE2\x82\xAC" "b\xC3\xA4" "a");
    // An ill-formed byte moves as one unit and the rest stays decodable.
    const CString reversed = CString("x\xFF\xC3\xA4").MakeReverse();
    EXPECT_EQ(reversed, "\xC3\xA4\xFFx");
    EXPECT_EQ(CString().MakeReverse(), "");
}

TEST(CStringTest, GetBufferAndReleaseBuffer)
{
    CString s("old");
    char* p = s.GetBuffer(64);
    EXPECT_STREQ(p, "old");  // the content is kept
    std::strcpy(p, "written through the buffer");
    // Without an argument the length is taken from the terminator that strcpy wrote, here 26.
    // Until this call the string does not know its new length.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "written through the buffer");
    EXPECT_EQ(s.GetLength(), 26);

    p = s.GetBuffer(0);  // smaller than the string: nothing lost
    p[0] = 'W';
    // An explicit length cuts the string there, so no terminator has to be written first.
    s.ReleaseBuffer(7);
    EXPECT_EQ(s, "Written");

    p = s.GetBufferSetLength(3);
    EXPECT_EQ(s.GetLength(), 3);
    p[0] = 'a';
    p[1] = 'b';
    p[2] = 'c';
    // No zero was written after 'c'; the scan relies on the terminator that GetBufferSetLength
    // leaves at index 3.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "abc");

    // A C API that leaves the buffer's zero early.
    CString empty;
    p = empty.GetBuffer(10);
    // The size 11 is the 10 characters asked for plus the terminator.
    std::snprintf(p, 11, "%d", 42);
    empty.ReleaseBuffer();
    EXPECT_EQ(empty, "42");
    EXPECT_STREQ(empty, "42");

    empty.GetBuffer(5);
    empty.ReleaseBuffer(99);  // past the buffer: cut to it
    EXPECT_EQ(empty.GetLength(), 5);
}

TEST(CStringTest, FormatFollowsPrintf)
{
    CString s;
    // The width of 5 covers the whole number with its point, hence 003.1. 1LL << 40 does not fit
    // in 32 bits, so a shortened %lld argument would show.
    s.Format("%d|%05.1f|%x|%s|%c|%%|%lld", -7, 3.14159, 255, "str", 'Z', 1LL << 40);
    EXPECT_EQ(s, "-7|003.1|ff|str|Z|%|1099511627776");
    s.AppendFormat(" +%u", 3u);
    EXPECT_EQ(s, "-7|003.1|ff|str|Z|%|1099511627776 +3");
    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());

    // The old value may be an argument of the new one.
    CString self("ab");
    self.Format("%s-%s", self.GetString(), self.GetString());
    EXPECT_EQ(self, "ab-ab");
    // Here the argument points into the string that is growing, so the output must be built from
    // the old "ab-ab" before that buffer changes.
    self.AppendFormat("+%s", self.GetString());
    EXPECT_EQ(self, "ab-ab+ab-ab");
}

TEST(CStringTest, FormatProducesLongOutput)
{
    const std::string big(3000, 'x');
    CString s;
    s.Format("[%s]%d", big.c_str(), 12);
    // Brackets 2, text 3000 and the digits of 12 make 3004.
    EXPECT_EQ(s.GetLength(), 3004);
    EXPECT_EQ(s, ("[" + big + "]12").c_str());

    // The width alone yields 2000 characters, so the size of the output cannot be estimated from
    // the arguments.
    s.Format("%2000d|", 5);  // long output from a short argument
    EXPECT_EQ(s.GetLength(), 2001);
    EXPECT_EQ(s.Right(2), "5|");

    // The same through the per-conversion path (a %s with a width).
    s.Format("%-5s|%s|%3000d", "ab", big.c_str(), 1);
    EXPECT_EQ(s.GetLength(), 5 + 1 + 3000 + 1 + 3000);
    EXPECT_EQ(s.Left(7), "ab   |x");
    EXPECT_EQ(s.Right(2), " 1");
}

TEST(CStringTest, FormatCountsStringWidthsInCharacters)
{
    struct Case {
        CString actual;
        const char* expected;
    };
    // "Müller" is 6 characters in 7 bytes, so a width of 8 needs two spaces where byte counting
    // would add one. As in printf, a negative * width means left alignment, and a negative *
    // precision means no limit. In the long row 257 becomes 1 through %hhd, and (nil) is how glibc
    // prints a null pointer.
    const Case cases[] = {
        // Race display columns: 6 characters padded to 8, not 7 bytes.
        {Formatted("%-8.8s|", "M\xC3\xBCller"), "M\xC3\xBCller  |"},
        {Formatted("%8s|", "M\xC3\xBCller"), "  M\xC3\xBCller|"},
        // Precision never splits a character.
        {Formatted("%.2s|", "\xC3\xA4\xC3\xB6\xC3\xBC"), "\xC3\xA4\xC3\xB6|"},
        {Formatted("%.1s|", "\xE2\x82\xAC\xE2\x82\xAC"), "\xE2\x82\xAC|"},
        {Formatted("%-3.3s|", "ab"), "ab |"},
        {Formatted("%*s|", 3, "\xC3\xA4"), "  \xC3\xA4|"},
        {Formatted("%*s|", -3, "\xC3\xA4"), "\xC3\xA4  |"},
        {Formatted("%.*s|", 1, "\xC3\xA4x"), "\xC3\xA4|"},
        {Formatted("%.*s|", -1, "\xC3\xA4x"), "\xC3\xA4x|"},
        // Other conversions keep their printf meaning on this path.
        {Formatted("%02d. %-4s %6.2f %hhd %lu %zu %p %e %c %5.1s|", 3, "\xC3\xA9t\xC3\xA9", 2.5, 257, 7ul, std::size_t{9},
             static_cast<void*>(nullptr), 1.0, 'q', "xyz"),
         "03. \xC3\xA9t\xC3\xA9    2.50 1 7 9 (nil) 1.000000e+00 q     x|"},
        {Formatted("%-11.11s : %s", "Time", "00:01:02"), "Time        : 00:01:02"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST(CStringTest, StdInteroperation)
{
    std::unordered_map<CString, int> map;
    map[CString("alpha")] = 1;
    map["beta"] = 2;
    // The joined key equals "alpha", so it must hash alike and reach the existing entry: 1 + 10 =
    // 11, and the map stays at two entries.
    map[CString("al") + "pha"] += 10;
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("alpha"), 11);
    // The hash depends on the content, not on how the string was built.
    EXPECT_EQ(std::hash<CString>{}(CString("k")), std::hash<CString>{}(CString(std::string("k"))));

    const std::string text = CString("to std").str();
    EXPECT_EQ(text, "to std");
    const std::string direct(CString("direct"));
    EXPECT_EQ(direct, "direct");

    std::ostringstream os;
    os << CString("stream") << '!';
    EXPECT_EQ(os.str(), "stream!");
}

TEST(CStringTest, CaseAndUtf8HelpersAgreeWithTextEncoding)
{
    // Every Windows-1252 letter pair folds the same way in both directions.
    for (int b = 0x80; b < 0x100; ++b) {
        // Each byte from 0x80 to 0xFF becomes a one-character UTF-8 string. Not all pairs lie 0x20
        // apart: ÿ is 0xFF but its capital Ÿ is 0x9F, while 0xDF is ß.
        const CString original(textenc::Windows1252ToUtf8(std::string(1, static_cast<char>(b))));
        CString upper = original;
        upper.MakeUpper();
        CString lower = original;
        lower.MakeLower();
        // Mapping must replace whole characters; changing a single byte could leave an ill-formed
        // sequence.
        EXPECT_TRUE(textenc::IsValidUtf8(upper.view())) << b;
        EXPECT_EQ(original.CompareNoCase(upper), 0) << b;
        EXPECT_EQ(original.CompareNoCase(lower), 0) << b;
        // Going up and then down must end at the same letter as going down directly, so both
        // directions use matching pairs.
        EXPECT_EQ(CString(upper).MakeLower(), lower) << b;
        // The folded letters keep their Windows-1252 byte.
        EXPECT_NE(textenc::Utf8ToWindows1252(upper.view()), "?") << b;
    }
}

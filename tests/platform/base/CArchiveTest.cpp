/*
 * Checks the byte layout that CArchive writes and how it behaves when reading it back, including
 * damaged input. Most tests store values through Store, compare the raw bytes with a literal
 * layout, then feed bytes to Load and compare the values. The literals pin the format itself,
 * which a round trip alone would not do, since matching errors in writer and reader would cancel
 * out. The last three tests build their own CFile or CMemFile, because file position, direction
 * and closing order matter there.
 */
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CMemFile.h"

#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

// Clamps n to the size, so output that is too short gives a failed comparison instead of an
// iterator past the end.
Bytes Prefix(const Bytes& bytes, size_t n)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(std::min(n, bytes.size())));
}

// Takes a plain function pointer, so just lambdas without captures can be passed. Returns -1 when
// nothing is thrown; exceptions of other types pass through to the test.
int ArchiveCause(const Bytes& bytes, void (*read)(CArchive&))
{
    try {
        Load(bytes, read);
    } catch (CArchiveException* e) {
        // The cause is copied out first because the exception object may not be touched after
        // Delete.
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

} // namespace

TEST(CArchive, StringLengthPrefixes)
{
    struct Case {
        size_t length;
        Bytes prefix;
    };
    // Lengths up to 254 take one byte. From 255 on, FF is followed by a WORD: 300 is 0x012C, hence
    // 2C 01. The WORD value FFFE is taken by the UTF-16 marker FF FE FF, so length 0xFFFE already
    // moves to the DWORD form behind FF FF FF, while 0xFFFD still fits the WORD.
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {300, {0xFF, 0x2C, 0x01}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const CString text(std::string(c.length, 'x'));
        const Bytes bytes = Store([&](CArchive& ar) { ar << text; });
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
        EXPECT_EQ(Prefix(bytes, c.prefix.size()), c.prefix);
        CString back;
        Load(bytes, [&](CArchive& ar) { ar >> back; });
        EXPECT_EQ(back, text);
    }
}

// The prefix counts bytes, not characters: the eight characters here take eleven bytes, hence
// 0x0B.
TEST(CArchive, StringBytesPassThroughUnchanged)
{
    const CString text("Müller \xE2\x82\xAC");  // UTF-8, not re-encoded
    const Bytes bytes = Store([&](CArchive& ar) { ar << text; });
    const Bytes expected = {0x0B, 'M', 0xC3, 0xBC, 'l', 'l', 'e', 'r', ' ', 0xE2, 0x82, 0xAC};
    EXPECT_EQ(bytes, expected);
}

TEST(CArchive, ReadsUtf16MarkedStrings)
{
    // FF FE FF marks UTF-16, then the character count and the UTF-16LE units.
    const Bytes bytes = {0xFF, 0xFE, 0xFF, 0x03, 'A', 0x00, 0xE4, 0x00, 0xAC, 0x20};
    CString back;
    // The count of 3 is in 16-bit units. The reader converts them to UTF-8, so 0x00E4 becomes C3
    // A4 and 0x20AC becomes E2 82 AC, six bytes in all with the A.
    Load(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(back, CString("A\xC3\xA4\xE2\x82\xAC"));
}

TEST(CArchive, WriteCountSwitchesAtFFFF)
{
    struct Case {
        DWORD_PTR count;
        Bytes bytes;
    };
    // Unlike string lengths, a count of 0xFFFE keeps the two-byte form. From 0xFFFF on, the WORD
    // FFFF acts as an escape and the DWORD follows: 0x12345 gives 45 23 01 00.
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x12345, {0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const Bytes bytes = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(bytes, c.bytes);
        // The count must be backed by data, so pad with as many bytes.
        Bytes padded = bytes;
        padded.resize(bytes.size() + c.count, 0);
        // Starts at a value that is in none of the cases, so a read that stores nothing is noticed
        // even for count 0.
        DWORD_PTR back = 1;
        Load(padded, [&](CArchive& ar) { back = ar.ReadCount(); });
        EXPECT_EQ(back, c.count);
    }
}

TEST(CArchive, PrimitivesRoundTripLittleEndian)
{
    const Bytes bytes = Store([](CArchive& ar) {
        ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << static_cast<LONG>(-2)
           << static_cast<DWORD>(0xDEADBEEF) << static_cast<int>(7) << static_cast<UINT>(8) << true
           << static_cast<short>(-3) << 'c' << static_cast<LONGLONG>(-5) << static_cast<ULONGLONG>(9)
           << 1.5f << -2.25;
    });
    // The sum lists the field sizes in storing order, 51 bytes in total. It holds only if no
    // padding or type tags are written and LONG stays four bytes wide.
    ASSERT_EQ(bytes.size(), 1u + 2 + 4 + 4 + 4 + 4 + 1 + 2 + 1 + 8 + 8 + 4 + 8);
    EXPECT_EQ(Prefix(bytes, 7), (Bytes{0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF}));

    Load(bytes, [](CArchive& ar) {
        BYTE by = 0;
        WORD w = 0;
        LONG l = 0;
        DWORD dw = 0;
        int i = 0;
        UINT u = 0;
        bool b = false;
        short s = 0;
        char ch = 0;
        LONGLONG ll = 0;
        ULONGLONG ull = 0;
        float f = 0;
        double d = 0;
        // The stream does not describe its contents, so the types must be extracted in exactly the
        // order they were stored.
        ar >> by >> w >> l >> dw >> i >> u >> b >> s >> ch >> ll >> ull >> f >> d;
        EXPECT_EQ(by, 0xAB);
        EXPECT_EQ(w, 0x1234);
        EXPECT_EQ(l, -2);
        EXPECT_EQ(dw, 0xDEADBEEFu);
        EXPECT_EQ(i, 7);
        EXPECT_EQ(u, 8u);
        EXPECT_TRUE(b);
        EXPECT_EQ(s, -3);
        EXPECT_EQ(ch, 'c');
        EXPECT_EQ(ll, -5);
        EXPECT_EQ(ull, 9u);
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(d, -2.25);
    });

    // NaN bit patterns survive unchanged (the program's undefined value).
    float undefinedValue;
    const DWORD pattern = 0x7FFFFFFF;
    // Copying the bits avoids any arithmetic conversion that could change the NaN before it
    // reaches the archive.
    std::memcpy(&undefinedValue, &pattern, 4);
    const Bytes nan = Store([&](CArchive& ar) { ar << undefinedValue; });
    EXPECT_EQ(nan, (Bytes{0xFF, 0xFF, 0xFF, 0x7F}));
}

// Two causes are told apart: endOfFile when the bytes of a value or prefix run out, badIndex when
// a complete length or count exceeds what is left.
TEST(CArchive, ShortDataThrowsInsteadOfReadingPastTheEnd)
{
    // Truncated primitives.
    EXPECT_EQ(ArchiveCause({0x01, 0x02, 0x03}, [](CArchive& ar) { LONG l; ar >> l; }),
              CArchiveException::endOfFile);
    EXPECT_EQ(ArchiveCause({}, [](CArchive& ar) { BYTE b; ar >> b; }), CArchiveException::endOfFile);
    // A string whose length claims more than is left.
    EXPECT_EQ(ArchiveCause({0x05, 'a', 'b'}, [](CArchive& ar) { CString s; ar >> s; }),
              CArchiveException::badIndex);
    // The DWORD form announces 0x7FFFFFFF bytes with a single one present, so the length has to be
    // checked against the data before it is used.
    EXPECT_EQ(ArchiveCause({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, [](CArchive& ar) { CString s; ar >> s; }),
              CArchiveException::badIndex);
    // A count larger than the data that follow.
    EXPECT_EQ(ArchiveCause({0x10, 0x00, 0x01}, [](CArchive& ar) { ar.ReadCount(); }), CArchiveException::badIndex);
    // A cut-off length prefix.
    EXPECT_EQ(ArchiveCause({0xFF, 0x2C}, [](CArchive& ar) { CString s; ar >> s; }), CArchiveException::endOfFile);
}

TEST(CArchive, SmallBuffersAndLargeWritesKeepTheOrder)
{
    std::string big(10000, '\0');
    // The alphabet repeats every 26 bytes and 128 is no multiple of 26, so a lost or doubled block
    // of 128 bytes would shift the letters and show up.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>('a' + i % 26);
    const Bytes bytes = Store(
        [&](CArchive& ar) {
            // These integers alone take 1200 bytes, well beyond the 128 passed below, and the
            // string after them is larger still.
            for (int i = 0; i < 300; ++i)
                ar << i;
            ar << CString(big);
            ar << static_cast<WORD>(0xBEEF);
        },
        128);
    Load(
        bytes,
        [&](CArchive& ar) {
            for (int i = 0; i < 300; ++i) {
                int v = -1;
                ar >> v;
                ASSERT_EQ(v, i);
            }
            CString s;
            WORD w = 0;
            ar >> s >> w;
            EXPECT_EQ(s, CString(big));
            EXPECT_EQ(w, 0xBEEF);
        },
        128);
}

TEST(CArchive, LoadFlushLeavesTheFileAtTheArchivePosition)
{
    Bytes bytes = {1, 2, 3, 4, 5, 6};
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    {
        CArchive ar(&file, CArchive::load);
        BYTE b = 0;
        ar >> b;
        // Close has to put the file back to the first unread byte, even if the archive had fetched
        // more than the one byte extracted.
        ar.Close();
    }
    EXPECT_EQ(file.GetPosition(), 1u);
}

TEST(CArchive, DirectionIsEnforced)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    BYTE b = 0;
    try {
        ar >> b;
        FAIL() << "reading a storing archive must throw";
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::writeOnly);
        e->Delete();
    }
}

TEST(CArchive, WorksOverADiskFile)
{
    const auto path = std::filesystem::temp_directory_path() / "morvex_archive_test.bin";
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << CString("disk") << 42;
        // The archive is closed before its file, so that bytes it still holds can be written while
        // the file is open.
        ar.Close();
        file.Close();
    }
    // One length byte, four letters and a four-byte int.
    EXPECT_EQ(std::filesystem::file_size(path), 9u);
    {
        CFile file(path.c_str(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        CString s;
        int v = 0;
        ar >> s >> v;
        EXPECT_EQ(s, CString("disk"));
        EXPECT_EQ(v, 42);
        // Nothing is left: the next read throws.
        try {
            ar >> v;
            FAIL();
        } catch (CArchiveException* e) {
            EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
            e->Delete();
        }
    }
    std::filesystem::remove(path);
}

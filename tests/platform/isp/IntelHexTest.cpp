/*
 * Checks the Intel HEX code at three levels: a single record line, a whole text with its address
 * records, and a file on disk. Reading turns text into an image that knows which addresses hold a
 * byte, or into a fault with a line number and a reason. Writing is checked against known lines
 * and by reading its result back. Tables of cases drive the malformed input, and a reason is
 * matched by a part of its wording, so changing a message can break a case here.
 */
#include "platform/isp/IntelHex.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Flash size handed to the reader. Valid addresses run from 0 to 0xFFFF, so 0x10000 is the first
// one refused.
constexpr DWORD kFlash = 0x10000;

// One line and what the parser must make of it. The fields for the other outcome are filled with
// zeros or an empty string and are not compared.
struct RecordCase {
    const char* line;
    bool ok;
    int type;           // when ok
    int address;        // when ok
    size_t dataBytes;   // when ok
    const char* reason; // a part of the reason when not
};

TEST(IntelHexRecord, ReadsEveryRecordKindAndRefusesMalformedLines)
{
    // The byte count, address, type, data and checksum must add up to zero modulo 256: for
    // :020000020800F4 that is 02 + 02 + 08 + F4 = 100 hexadecimal. Lower-case digits are accepted.
    // A trailing space counts as a character, so that line fails as an odd number of digits.
    const RecordCase cases[] = {
        {":10010000214601360121470136007EFE09D2190140", true, 0x00, 0x0100, 16, ""},
        {":10010000214601360121470136007efe09d2190140", true, 0x00, 0x0100, 16, ""},
        {":00000001FF", true, 0x01, 0, 0, ""},
        {":020000020800F4", true, 0x02, 0, 2, ""},
        {":020000040001F9", true, 0x04, 0, 2, ""},
        {":0400000308000010E1", true, 0x03, 0, 4, ""},
        {":0400000500000123D3", true, 0x05, 0, 4, ""},
        // Record types are the file reader's to judge.
        {":0100000601F8", true, 0x06, 0, 1, ""},
        {"10010000214601360121470136007EFE09D2190140", false, 0, 0, 0, "no ':'"},
        {"", false, 0, 0, 0, "no ':'"},
        {":00000001", false, 0, 0, 0, "too short for a record"},
        {":10010000214601360121470136007EFE09D219", false, 0, 0, 0, "too short for its byte count"},
        {":0F010000214601360121470136007EFE09D2190140", false, 0, 0, 0, "longer than its byte count"},
        {":10010000214601360121470136007EFE09D2190141", false, 0, 0, 0, "bad checksum"},
        {":10010000214601360121470136007EFE09D219014", false, 0, 0, 0, "odd number"},
        {":1001000021460136012147013600ZZFE09D2190140", false, 0, 0, 0, "hexadecimal"},
        {":00000001FF ", false, 0, 0, 0, "odd number"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.line);
        isp::HexRecord record;
        CString reason;
        // An ASSERT, because after a wrong outcome neither the record nor the reason would be
        // worth comparing. The reason is printed when it fails.
        ASSERT_EQ(isp::ParseHexRecord(c.line, record, &reason), c.ok) << reason.GetString();
        if (c.ok) {
            EXPECT_EQ(record.type, c.type);
            EXPECT_EQ(record.address, c.address);
            EXPECT_EQ(record.data.size(), c.dataBytes);
        } else {
            EXPECT_NE(reason.Find(c.reason), -1) << reason.GetString();
        }
    }
    isp::HexRecord record;
    // The reason argument may be left out.
    ASSERT_TRUE(isp::ParseHexRecord(":10010000214601360121470136007EFE09D2190140", record));
    EXPECT_EQ(record.data.front(), 0x21);
    // The last data byte is 0x01; the 0x40 after it is the checksum and must not end up in the
    // data.
    EXPECT_EQ(record.data.back(), 0x01);
}

TEST(IntelHexRecord, WritesWhatItReads)
{
    const BYTE data[] = {0x21, 0x46, 0x01, 0x36, 0x01, 0x21, 0x47, 0x01, 0x36, 0x00, 0x7E, 0xFE, 0x09, 0xD2, 0x19, 0x01};
    // The writer gives upper-case digits and no line ending; callers add their own.
    EXPECT_EQ(isp::FormatHexRecord(isp::HexData, 0x0100, data, sizeof data), ":10010000214601360121470136007EFE09D2190140");
    // A null pointer is accepted together with a length of 0.
    EXPECT_EQ(isp::FormatHexRecord(isp::HexEndOfFile, 0, nullptr, 0), ":00000001FF");
    // The upper address word goes high byte first, so 00 01 stands for page 1, which starts at
    // 0x10000.
    const BYTE upper[] = {0x00, 0x01};
    EXPECT_EQ(isp::FormatHexRecord(isp::HexExtendedLinear, 0, upper, 2), ":020000040001F9");
}

// Joins record lines into a file text. The last line gets its CR LF too, which matters for the
// line numbers expected at the end of a text.
std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

TEST(IntelHexFile, ExtendedAddressesPlaceTheBytesAndStartAddressesAreKept)
{
    // Segment 0x0800 puts offset 0 at 0x8000; linear word 0 goes back to
    // the first page; LF-only lines and trailing empty lines are fine.
    const std::string text = ":0400000001020304F2\n"
                             ":020000020800F4\n"
                             ":02001000AABB89\r\n"
                             ":020000040000FA\n"
                             ":10FFF000000102030405060708090A0B0C0D0E0F89\n"
                             ":0400000500000123D3\n"
                             ":00000001FF\n\n\r\n";
    isp::CHexImage image;
    isp::HexFault fault;
    ASSERT_TRUE(isp::ReadHexText(text, kFlash, image, fault)) << fault.Describe().GetString();
    // The records that carry addresses add nothing to the count; the three data records give 22
    // bytes.
    EXPECT_EQ(image.ByteCount(), 4u + 2u + 16u);
    EXPECT_EQ(image.At(0), 0x01);
    EXPECT_EQ(image.At(3), 0x04);
    EXPECT_FALSE(image.Has(4));
    // An address without data reads as 0xFF, like erased flash, so Has() is needed to tell a gap
    // from a stored 0xFF.
    EXPECT_EQ(image.At(4), 0xFF);
    // The record's own offset is 0x10. Nothing may land there, since the segment base moves the
    // data to 0x8010.
    EXPECT_FALSE(image.Has(0x10));
    EXPECT_EQ(image.At(0x8010), 0xAA);
    EXPECT_EQ(image.At(0x8011), 0xBB);
    EXPECT_EQ(image.At(0xFFF0), 0x00);
    EXPECT_EQ(image.At(0xFFFF), 0x0F);
    ASSERT_TRUE(image.HasStartAddress());
    EXPECT_EQ(image.GetStartAddress(), 0x123u);

    // The segment start record gives segment * 16 + offset.
    ASSERT_TRUE(isp::ReadHexText(Lines({":0400000001020304F2", ":0400000308000010E1", ":00000001FF"}), kFlash, image,
                                 fault));
    // 0x0800 * 16 + 0x0010 = 0x8010. The image was used before, so this also shows the earlier
    // start address 0x123 being replaced.
    EXPECT_EQ(image.GetStartAddress(), 0x8010u);

    // What is written reads back to the same image, page records included.
    isp::CHexImage wide(0x30000);
    // Sixteen bytes across the page boundary, eight on either side, so the writer has to change
    // page in the middle of a run.
    for (DWORD a = 0xFFF8; a < 0x10008; ++a)
        ASSERT_TRUE(wide.Put(a, static_cast<BYTE>(a)));
    ASSERT_TRUE(wide.Put(0x2FFFF, 0x5A));
    wide.SetStartAddress(0x20000);
    const std::string written = isp::WriteHexText(wide);
    EXPECT_NE(written.find(":020000040001F9\r\n"), std::string::npos);
    isp::CHexImage back;
    ASSERT_TRUE(isp::ReadHexText(written, 0x30000, back, fault)) << fault.Describe().GetString();
    EXPECT_TRUE(back == wide);
    // Put() refuses the first address past the end.
    EXPECT_FALSE(wide.Put(0x30000, 0));
    // It also refuses an address that already holds a byte, here 0x5A from above. The reader's
    // "given twice" fault guards the same rule.
    EXPECT_FALSE(wide.Put(0x2FFFF, 0));
}

// A whole text with its expected fault. Lines count from 1.
struct FileCase {
    const char* name;
    std::string text;
    int line;
    const char* reason;
};

TEST(IntelHexFile, RefusesAFileAtTheFirstFaultWithItsLine)
{
    const char* data = ":0400000001020304F2";
    const char* eof = ":00000001FF";
    const FileCase cases[] = {
        {"bad checksum", Lines({data, ":10010000214601360121470136007EFE09D2190141", eof}), 2, "bad checksum"},
        {"short line", Lines({data, ":02001000AABB89", ":10010000214601360121470136007EFE09D219", eof}), 3, "too short"},
        {"unknown type", Lines({data, ":0100000601F8", eof}), 2, "unknown record type 06"},
        {"beyond the flash", Lines({":10FFF800000102030405060708090A0B0C0D0E0F81", eof}), 1,
         "address 0x10000 beyond the flash"},
        {"beyond by a linear page", Lines({data, ":020000040001F9", data, eof}), 3, "address 0x10000 beyond the flash"},
        {"beyond by a segment", Lines({":020000021000EC", data, eof}), 2, "address 0x10000 beyond the flash"},
        {"no colon", Lines({data, "0400000001020304F2", eof}), 2, "no ':'"},
        {"given twice", Lines({data, ":020002000909EA", eof}), 2, "address 0x2 given twice"},
        {"end record with data", Lines({data, ":0100000100FE"}), 2, "type 01 with 1 data bytes instead of 0"},
        {"page record of three bytes", Lines({":03000004000000F9", data, eof}), 1, "type 04 with 3 data bytes"},
        {"data after the end", Lines({data, eof, data}), 3, "after the end-of-file record"},
        {"no end record", Lines({data, ":02001000AABB89"}), 3, "no end-of-file record"},
        {"nothing to program", Lines({eof}), 1, "no data"},
        {"empty file", "", 1, "no end-of-file record"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        isp::CHexImage image(kFlash);
        // A byte placed beforehand, at an address the cases do not write, shows whether a refused
        // read touched the image.
        ASSERT_TRUE(image.Put(0x40, 0x99));
        isp::HexFault fault;
        ASSERT_FALSE(isp::ReadHexText(c.text, kFlash, image, fault));
        EXPECT_EQ(fault.nLine, c.line);
        EXPECT_NE(fault.strReason.Find(c.reason), -1) << fault.strReason.GetString();
        CString expected;
        expected.Format("Line %d: ", c.line);
        // Found at position 0: the description must begin with the line number.
        EXPECT_EQ(fault.Describe().Find(expected), 0) << fault.Describe().GetString();
        // A refused file leaves the image as it was.
        EXPECT_EQ(image.ByteCount(), 1u);
        // In most cases a valid record comes before the fault; its bytes must not have reached the
        // image either.
        EXPECT_EQ(image.At(0x40), 0x99);
    }
}

TEST(IntelHexFile, ReadsFilesAndSaysWhenOneCannotBeRead)
{
    // A writable array, because mkstemp replaces the X characters in place with the name it
    // created.
    char path[] = "/tmp/morvex-hex-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string text = Lines({":0400000001020304F2", ":00000001FF"});
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fd);
    isp::CHexImage image;
    isp::HexFault fault;
    EXPECT_TRUE(isp::ReadHexFile(path, kFlash, image, fault));
    EXPECT_EQ(image.ByteCount(), 4u);
    ::unlink(path);

    EXPECT_FALSE(isp::ReadHexFile(path, kFlash, image, fault));
    EXPECT_EQ(fault.nLine, 0);
    EXPECT_STREQ(fault.Describe(), "The HEX file cannot be read");
    // A null path is refused like a missing file.
    EXPECT_FALSE(isp::ReadHexFile(nullptr, kFlash, image, fault));
}

}  // namespace

// The model-B session file reader and the record decoder both logger
// transfers share, on files the simulated bike's storage writes.

#include "device/TransferSignals.h"
#include "device/ZseSessionFile.h"
#include "session/CMOPFL_SignalContainer.h"
#include "tools/bikesim/ZseFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using bikesim::MakeZseFile;
using bikesim::MakeZseSample;
using bikesim::ZseFileDescription;
using bikesim::ZseSample;
using bikesim::ZseSessionDescription;

// Memory that counts what is read from where.
class CCountingSource : public CZseMemorySource {
public:
    explicit CCountingSource(const std::vector<std::uint8_t>& bytes) : CZseMemorySource(bytes.data(), bytes.size()) {}
    // The request is noted before it is forwarded, so a read that the base class refuses would be
    // counted as well.
    BOOL Read(std::uint64_t nOffset, void* pBuffer, std::size_t nLength) override
    {
        reads.push_back({nOffset, nLength});
        return CZseMemorySource::Read(nOffset, pBuffer, nLength);
    }
    // One requested read: where it starts and how many bytes it asks for.
    struct Span {
        std::uint64_t nOffset;
        std::size_t nLength;
    };
    // Clear it after the header has been parsed, otherwise the reads for header and directory are
    // added to those for the samples.
    std::vector<Span> reads;
};

// A file with a single session of the given length; the other fields keep the defaults of the
// description, and a test overwrites just those it is about.
ZseFileDescription OneSession(float fDuration)
{
    ZseFileDescription file;
    ZseSessionDescription session;
    session.fDuration = fDuration;
    file.sessions.push_back(session);
    return file;
}

// The duration is rounded to hundredths before it is rounded up, so float noise does not add a
// second: 3.004 becomes 3.00 and stays 3 s, while 3.006 becomes 3.01 and takes 4 s. The buffer
// follows the hundredths, not the whole seconds, with two values for each: 3.01 s gives 301 x 2 =
// 602.
TEST(ZseSessionFileTest, DurationsRoundToHundredthsThenUpToWholeSeconds)
{
    const struct {
        float fDuration;
        int nSeconds;
        int nBufferValues;
    } cases[] = {{3.004f, 3, 600}, {3.006f, 4, 602}, {3.0f, 3, 600}, {0.004f, 0, 0}, {0.006f, 1, 2}, {0.0f, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fDuration);
        const std::vector<std::uint8_t> bytes = MakeZseFile(OneSession(c.fDuration));
        CCountingSource source(bytes);
        CZseSessionFile file;
        ASSERT_EQ(ReadZseSessionFile(source, file), ZseReadResult::Ok);
        ASSERT_EQ(file.sessions.size(), 1u);
        EXPECT_EQ(file.sessions[0].nSeconds, c.nSeconds);
        EXPECT_EQ(file.sessions[0].GetBufferLength(), c.nBufferValues);

        // The samples are one read of the session's whole seconds of data.
        source.reads.clear();
        std::vector<short> buffer;
        ASSERT_TRUE(ReadZseSessionSamples(source, file.sessions[0], buffer));
        EXPECT_EQ(buffer.size(), static_cast<size_t>(c.nBufferValues));
        std::size_t nRead = 0;
        for (const auto& span : source.reads) {
            // Nothing may be fetched from before the session's data, where its record lies.
            EXPECT_GE(span.nOffset, file.sessions[0].nDataOffset);
            nRead += span.nLength;
        }
        // A second takes 400 bytes in the file although it yields at most 200 buffer values. For
        // 3.006 s that is 4 x 400 = 1600 bytes read for the 602 values kept.
        EXPECT_EQ(nRead, static_cast<size_t>(c.nSeconds) * 400);
    }
}

// The second byte is 0x80 or above in all 200 samples and the first passes 0x7F from sample 128
// on, so a missing sign extension shows up in either half of a pair.
TEST(ZseSessionFileTest, TheBufferTakesTheFirstHalfOfEachBlockWithItsBytesSignWidened)
{
    ZseFileDescription description = OneSession(2.0f);
    for (int k = 0; k < 200; ++k)
        description.sessions[0].samples.push_back({static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(0x80 + k % 64)});
    const std::vector<std::uint8_t> bytes = MakeZseFile(description);
    CZseMemorySource source(bytes.data(), bytes.size());
    CZseSessionFile file;
    ASSERT_EQ(ReadZseSessionFile(source, file), ZseReadResult::Ok);
    std::vector<short> buffer;
    ASSERT_TRUE(ReadZseSessionSamples(source, file.sessions[0], buffer));
    // 2 s x 100 samples x 2 bytes, one buffer value for each byte.
    ASSERT_EQ(buffer.size(), 400u);
    // Sample 100 is the first of the second block, past the unread half of the first.
    for (int k : {0, 99, 100, 127, 128, 199}) {
        SCOPED_TRACE(k);
        // Sample k takes the places 2k and 2k + 1. For k = 199 the bytes are 0xC7 and 0x87, which
        // widen to -57 and -121; k = 127 and k = 128 stand on both sides of the sign change, 127
        // and -128.
        EXPECT_EQ(buffer[static_cast<size_t>(2 * k)], static_cast<short>(static_cast<signed char>(k)));
        EXPECT_EQ(buffer[static_cast<size_t>(2 * k + 1)], static_cast<short>(static_cast<signed char>(0x80 + k % 64)));
    }
}

// The values differ from one another so that two swapped fields cannot pass. The negative sensor
// id shows that this field is signed, and a weight of 0 is a legal value, not an error.
TEST(ZseSessionFileTest, HeaderValuesAreReadFromTheirPlaces)
{
    ZseFileDescription description = OneSession(1.0f);
    description.recorded = {2023, 12, 31, 23, 59, 58};
    description.nSerialNumber = 25123456;
    description.nSensorId = -3;
    description.nForceOffset = 1023;
    description.c0 = -1.5f;
    description.c1 = 0.75f;
    description.c2 = 3.0e-4f;
    description.nCrankLength = 175;
    description.fWeight = 0.0f;
    description.fHeight = 180.5f;
    description.sessions[0].start = {2023, 12, 31, 23, 59, 59};
    const std::vector<std::uint8_t> bytes = MakeZseFile(description);
    CZseMemorySource source(bytes.data(), bytes.size());
    CZseSessionFile file;
    ASSERT_EQ(ReadZseSessionFile(source, file), ZseReadResult::Ok);
    EXPECT_EQ(file.recordingDate, COleDateTime(2023, 12, 31, 23, 59, 58));
    EXPECT_EQ(file.nSerialNumber, 25123456u);
    EXPECT_EQ(file.nSensorId, -3);
    EXPECT_EQ(file.nForceOffset, 1023u);
    // Exact comparison is right here: the same float constant goes in and comes out, with no
    // arithmetic between.
    EXPECT_EQ(file.c0, -1.5f);
    EXPECT_EQ(file.c1, 0.75f);
    EXPECT_EQ(file.c2, 3.0e-4f);
    EXPECT_EQ(file.nCrankLength, 175);
    EXPECT_EQ(file.fWeight, 0.0f);
    EXPECT_EQ(file.fHeight, 180.5f);
    EXPECT_EQ(file.sessions[0].start, COleDateTime(2023, 12, 31, 23, 59, 59));
    // The samples start at a fixed distance behind the start of the session's record, not directly
    // after its last field.
    EXPECT_EQ(file.sessions[0].nDataOffset, file.sessions[0].nRecordOffset + 64000u);
}

// A file whose places lie outside it, or hold what no bike writes, is bad
// data as a whole, and the reader keeps nothing of it.
TEST(ZseSessionFileTest, AFileThatDoesNotHoldWhatItAnnouncesIsBadData)
{
    // Two equal sessions, so that most cases can damage the second while the first stays readable.
    // The reader must then drop the good first session too.
    const std::vector<std::uint8_t> good = [] {
        ZseFileDescription description = OneSession(2.0f);
        description.sessions.push_back(description.sessions[0]);
        return MakeZseFile(description);
    }();
    // Writes the value with its lowest byte first: 13 becomes 0D 00 00 00. The place must leave
    // four bytes before the end of the vector, as nothing is checked here.
    const auto put32 = [](std::vector<std::uint8_t>& bytes, size_t nAt, std::uint32_t nValue) {
        for (int i = 0; i < 4; ++i)
            bytes[nAt + static_cast<size_t>(i)] = static_cast<std::uint8_t>(nValue >> (8 * i));
    };
    // The bit pattern is copied rather than converted, so that NaN and infinity reach the file as
    // they are.
    const auto putFloat = [&](std::vector<std::uint8_t>& bytes, size_t nAt, float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        put32(bytes, nAt, bits);
    };
    // The undamaged file is read first: this proves that a later BadData comes from the damage,
    // and it tells where the second record lies.
    CZseMemorySource probe(good.data(), good.size());
    CZseSessionFile layout;
    ASSERT_EQ(ReadZseSessionFile(probe, layout), ZseReadResult::Ok);
    const std::uint32_t nSecond = layout.sessions[1].nRecordOffset;

    // Each entry does one kind of damage to its own copy of the good file. Directory entries are
    // 16 bytes apart from byte 1000, so byte 1016 is the record offset of the second session.
    // Within a record the duration stands at byte 4 and the start at byte 20.
    const struct {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"header cut before the height", [](auto& b) { b.resize(218); }},
        {"directory cut", [](auto& b) { b.resize(1000 + 16 + 3); }},
        {"record offset negative", [&](auto& b) { put32(b, 1016, 0xFFFFFFF0u); }},
        {"record offset past the end", [&](auto& b) { put32(b, 1016, static_cast<std::uint32_t>(b.size()) - 4); }},
        {"start past the end",
         [&](auto& b) {
             // The record is moved to 30 bytes before the end and gets a valid duration at its
             // byte 4, which is size - 26. The start at its byte 20 then has 10 bytes left, too
             // few for its fields, so the failure comes from the start and not from the duration.
             put32(b, 1016, static_cast<std::uint32_t>(b.size()) - 30);
             putFloat(b, b.size() - 26, 1.0f);
         }},
        {"last data block cut by a byte", [](auto& b) { b.pop_back(); }},
        {"duration longer than the file", [&](auto& b) { putFloat(b, nSecond + 4, 3.0f); }},
        {"duration not a number", [&](auto& b) { putFloat(b, nSecond + 4, std::nanf("")); }},
        {"duration infinite", [&](auto& b) { putFloat(b, nSecond + 4, HUGE_VALF); }},
        {"duration negative", [&](auto& b) { putFloat(b, nSecond + 4, -1.0f); }},
        {"duration beyond a day", [&](auto& b) { putFloat(b, nSecond + 4, 2.0e9f); }},
        {"recording month 13", [&](auto& b) { put32(b, 136 + 16, 13); }},
        {"session start on day 0", [&](auto& b) { put32(b, nSecond + 20 + 12, 0); }},
        {"weight not a number", [&](auto& b) { putFloat(b, 212, std::nanf("")); }},
        {"height negative", [&](auto& b) { putFloat(b, 216, -180.0f); }},
        {"height beyond 16 bits", [&](auto& b) { putFloat(b, 216, 40000.0f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = good;
        c.spoil(bytes);
        CZseMemorySource source(bytes.data(), bytes.size());
        CZseSessionFile file;
        // A value set beforehand, so that the 0 expected below proves that the reader clears the
        // result on failure instead of leaving it untouched.
        file.nSerialNumber = 1;
        EXPECT_EQ(ReadZseSessionFile(source, file), ZseReadResult::BadData);
        EXPECT_TRUE(file.sessions.empty());
        EXPECT_EQ(file.nSerialNumber, 0u);
    }
}

// With 0 seconds there is nothing to date or to load, so the reader must stop after the duration.
// The all-zero start would be refused in a session that has seconds, as the case with day 0 above
// shows.
TEST(ZseSessionFileTest, ASessionOfNoSecondsNeedsNoStartAndNoData)
{
    ZseFileDescription description = OneSession(2.0f);
    ZseSessionDescription empty;
    empty.fDuration = 0.0f;
    empty.start = {0, 0, 0, 0, 0, 0};
    description.sessions.push_back(empty);
    std::vector<std::uint8_t> bytes = MakeZseFile(description);
    // Its record ends right after the duration.
    CZseMemorySource probe(bytes.data(), bytes.size());
    CZseSessionFile layout;
    ASSERT_EQ(ReadZseSessionFile(probe, layout), ZseReadResult::Ok);
    // Cuts the file 8 bytes into the second record: 4 bytes up to the duration and 4 for the
    // duration itself. Reading further would run past the end and make the whole file bad data.
    bytes.resize(layout.sessions[1].nRecordOffset + 8);

    CZseMemorySource source(bytes.data(), bytes.size());
    CZseSessionFile file;
    ASSERT_EQ(ReadZseSessionFile(source, file), ZseReadResult::Ok);
    ASSERT_EQ(file.sessions.size(), 2u);
    EXPECT_EQ(file.sessions[1].nSeconds, 0);
}

TEST(ZseSessionFileTest, AFileSourceReadsAWriteProtectedFile)
{
    // The process id keeps test runs that go on at the same time from using one another's file.
    const std::string path = ::testing::TempDir() + "zse_readonly_" + std::to_string(::getpid()) + ".zse";
    ASSERT_TRUE(bikesim::WriteZseFile(path, MakeZseFile(OneSession(1.0f))));
    // Without write permission an open that asks for more than reading is normally refused, so
    // this fails if the source asks for write access.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    {
        CZseFileSource source;
        ASSERT_TRUE(source.Open(path.c_str()));
        CZseSessionFile file;
        EXPECT_EQ(ReadZseSessionFile(source, file), ZseReadResult::Ok);
    }
    CZseFileSource folder;
    // A directory can be opened for reading on POSIX systems, so Open has to refuse it on its own
    // account.
    EXPECT_FALSE(folder.Open(::testing::TempDir().c_str()));
    CZseFileSource missing;
    EXPECT_FALSE(missing.Open((path + ".gone").c_str()));
    ::chmod(path.c_str(), 0644);
    std::remove(path.c_str());
}

// --- The record decoder ---------------------------------------------------

struct DecodedContainers {
    // Creates one container for each output of the decoder and then fills the array of plain
    // pointers that the decoder takes.
    DecodedContainers()
    {
        for (auto& p : owned)
            p = std::make_unique<CMOPFL_MoSignalContainer>();
        for (int k = 0; k < TransferContainerCount; ++k)
            containers[k] = owned[static_cast<size_t>(k)].get();
    }
    // Containers by index, as the tests below use them: 0 time, 1 force, 2 left pedal count, 3
    // right pedal count, 4 marker code.
    short At(int nContainer, int nSample) const { return containers[nContainer]->m_Samples[nSample]; }
    // Owns the containers; the pointers in the array below stay valid as long as this struct
    // lives.
    std::unique_ptr<CMOPFL_SignalContainer> owned[TransferContainerCount];
    CMOPFL_SignalContainer* containers[TransferContainerCount] = {};
};

// Builds the decoder's input the way the session reader does: two words for each sample, each a
// sign-widened byte. The decoder therefore gets negative words for bytes from 0x80 up.
std::vector<short> Words(const std::vector<ZseSample>& samples)
{
    std::vector<short> words;
    for (const ZseSample& s : samples) {
        words.push_back(static_cast<short>(static_cast<signed char>(s.b0)));
        words.push_back(static_cast<short>(static_cast<signed char>(s.b1)));
    }
    return words;
}

// The repeat count spreads one record over several base samples. With 2, the forces 100, 200, 300
// come out as 100, 100, 200, 200, 300, 300, while time runs on from 0 to 5 without repeating. The
// result is the number of base samples, not of records.
TEST(TransferRecordDecoderTest, EachRecordFillsItsBaseSamplesAndTimeCountsThemAll)
{
    const std::vector<short> words = Words({MakeZseSample(100, false, false, 0), MakeZseSample(200, false, false, 0),
                                            MakeZseSample(300, false, false, 0)});
    for (int nRepeat : {1, 2}) {
        SCOPED_TRACE(nRepeat);
        DecodedContainers out;
        EXPECT_EQ(DecodeTransferRecords(words.data(), static_cast<int>(words.size()), nRepeat, 0, out.containers),
                  3 * nRepeat);
        for (int k = 0; k < TransferContainerCount; ++k)
            EXPECT_EQ(out.containers[k]->m_Samples.GetSize(), 3 * nRepeat);
        for (int n = 0; n < 3 * nRepeat; ++n) {
            EXPECT_EQ(out.At(0, n), n);
            EXPECT_EQ(out.At(1, n), 100 * (n / nRepeat + 1));
        }
    }
    // An odd word at the end is no record.
    DecodedContainers odd;
    // Five words hold two whole records, and 2 x 2 gives 4; the fifth word is left out.
    EXPECT_EQ(DecodeTransferRecords(words.data(), 5, 2, 0, odd.containers), 4);
}

TEST(TransferRecordDecoderTest, ForceIsTenBitsFromBothBytesAndNeverBelowTheOffset)
{
    // The first byte gives the upper eight bits and the top two bits of the second byte the lower
    // two: 0x20, 0x40 is 32 x 4 + 1 = 129. 0xFF, 0xC0 arrives as negative words and must still
    // give 255 x 4 + 3 = 1023. The last pair is exactly 40, the offset itself.
    const std::vector<short> words = Words({{0x20, 0x40}, {0x05, 0x40}, {0xFF, 0xC0}, {0xFA, 0x3F}, {0x0A, 0x00}});
    DecodedContainers out;
    DecodeTransferRecords(words.data(), static_cast<int>(words.size()), 1, 40, out.containers);
    EXPECT_EQ(out.At(1, 0), 129);
    EXPECT_EQ(out.At(1, 1), 40);   // 21 lies below the offset
    EXPECT_EQ(out.At(1, 2), 1023);
    EXPECT_EQ(out.At(1, 3), 1000);  // the switches and the nibble leave it alone
    EXPECT_EQ(out.At(1, 4), 40);
}

// The count belongs to the moment of closing, so a switch that stays closed over several records
// adds nothing more. The two sides are counted independently; in the fifth record only the right
// one closes.
TEST(TransferRecordDecoderTest, PedalCountsRiseOnlyWhenTheirSwitchGoesFromZeroToOne)
{
    // A switch already closed at the start counts only after it opened.
    const bool left[] = {true, true, false, true, true, false, false, true, false};
    const bool right[] = {false, true, true, false, true, false, true, true, true};
    const short leftCount[] = {0, 0, 0, 1, 1, 1, 1, 2, 2};
    const short rightCount[] = {0, 1, 1, 1, 2, 2, 3, 3, 3};
    std::vector<ZseSample> samples;
    for (size_t i = 0; i < std::size(left); ++i)
        samples.push_back(MakeZseSample(0, left[i], right[i], 0));
    const std::vector<short> words = Words(samples);
    DecodedContainers out;
    DecodeTransferRecords(words.data(), static_cast<int>(words.size()), 2, 0, out.containers);
    for (size_t i = 0; i < std::size(left); ++i) {
        SCOPED_TRACE(i);
        for (int n = 0; n < 2; ++n) {
            // With a repeat count of 2, record i fills the samples 2i and 2i + 1, and both must
            // carry the same count: one closing may not be counted again for the repeated sample.
            EXPECT_EQ(out.At(2, static_cast<int>(2 * i) + n), leftCount[i]);
            EXPECT_EQ(out.At(3, static_cast<int>(2 * i) + n), rightCount[i]);
        }
    }
}

// The first nibble after the F is the upper half of the code: F, 3, 2 gives 3 x 16 + 2 = 50. The
// code applies from the record with the F on, and before the first marker it is 0. The three
// records are consumed together: in F, F, 1 the second F is data and gives 15 x 16 + 1 = 241, and
// the search goes on behind the 1.
TEST(TransferRecordDecoderTest, AMarkerCodeComesFromTheTwoNibblesAfterAnF)
{
    const struct {
        const char* name;
        std::vector<int> nibbles;
        std::vector<short> codes;
    } cases[] = {
        {"held until the next marker", {0, 0xF, 3, 2, 0, 0, 0xF, 0, 7, 1}, {0, 50, 50, 50, 50, 50, 7, 7, 7, 7}},
        {"an F inside a sequence is a nibble", {0xF, 0xF, 1, 0xF, 2, 0}, {241, 241, 241, 32, 32, 32}},
        {"an F in the last two records starts none", {0xF, 1, 1, 0, 0xF, 0xF}, {17, 17, 17, 17, 17, 17}},
        {"a buffer of two records", {0xF, 3}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ZseSample> samples;
        for (int nibble : c.nibbles)
            samples.push_back(MakeZseSample(0, false, false, nibble));
        const std::vector<short> words = Words(samples);
        DecodedContainers out;
        DecodeTransferRecords(words.data(), static_cast<int>(words.size()), 2, 0, out.containers);
        for (size_t i = 0; i < c.codes.size(); ++i) {
            // The expected codes are listed once for each record, so both repeated samples are
            // compared with the same entry.
            EXPECT_EQ(out.At(4, static_cast<int>(2 * i)), c.codes[i]) << i;
            EXPECT_EQ(out.At(4, static_cast<int>(2 * i + 1)), c.codes[i]) << i;
        }
    }
}

} // namespace

/*
 * Lays out a session file in memory from a description and writes it to disk. MakeZseFile fills
 * the header and directory, then goes through the sessions in order, growing the buffer as each
 * record and its sample blocks need room. The description may contradict itself, with a wrong
 * session count or odd record offsets, and the layout follows it as given. WriteZseFile only
 * stores the finished bytes.
 */
#include "tools/bikesim/ZseFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace bikesim {

namespace {

constexpr std::size_t kDirectory = 1000;
constexpr std::size_t kDirectoryEntry = 16;
constexpr std::size_t kFirstSessionData = 64000;
constexpr std::size_t kSessionData = 16000;
constexpr std::size_t kBlockBytes = 400;
constexpr std::size_t kSamplesPerBlock = 100;
// Unread places: the header's pattern, and one for the unread half of the
// sample blocks whose marker nibble is 0xF, so that reading it shows.
constexpr std::uint8_t kHeaderFill = 0x5A;
constexpr std::uint8_t kBlockFill = 0xEF;

void Put32(std::vector<std::uint8_t>& bytes, std::size_t nOffset, std::uint32_t nValue)
{
    for (int i = 0; i < 4; ++i)
        bytes[nOffset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(nValue >> (8 * i));
}

void PutFloat(std::vector<std::uint8_t>& bytes, std::size_t nOffset, float fValue)
{
    std::uint32_t bits;
    std::memcpy(&bits, &fValue, sizeof(bits));
    Put32(bytes, nOffset, bits);
}

// Second, minute, hour, day, month, year.
void PutDate(std::vector<std::uint8_t>& bytes, std::size_t nOffset, const ZseDateTime& date)
{
    const int fields[] = {date.nSecond, date.nMinute, date.nHour, date.nDay, date.nMonth, date.nYear};
    for (std::size_t i = 0; i < 6; ++i)
        Put32(bytes, nOffset + 4 * i, static_cast<std::uint32_t>(fields[i]));
}

void Grow(std::vector<std::uint8_t>& bytes, std::size_t nSize, std::uint8_t nFill)
{
    // The buffer never shrinks, so a session placed at a lower offset can't cut off data written
    // before it.
    if (bytes.size() < nSize)
        bytes.resize(nSize, nFill);
}

} // namespace

ZseSample MakeZseSample(int nForce, bool bLeftPedal, bool bRightPedal, int nMarkerNibble)
{
    ZseSample sample;
    // Force has ten bits, and higher ones are lost. Force 677 with the left pedal and marker 3
    // gives b0 = 169 and b1 = 0x40 | 0x20 | 3 = 0x63.
    sample.b0 = static_cast<std::uint8_t>((nForce >> 2) & 0xFF);
    sample.b1 = static_cast<std::uint8_t>((nForce & 3) << 6 | (bLeftPedal ? 0x20 : 0) | (bRightPedal ? 0x10 : 0) |
                                          (nMarkerNibble & 0xF));
    return sample;
}

int ZseDataSeconds(float fDuration)
{
    // Rounding to hundredths first keeps float noise from adding a second: 1.001 s gives 100 and
    // thus 1 s, while 1.01 s gives 101 and thus 2 s. Zero and negative durations give 0.
    const long long nHundredths = std::llround(static_cast<double>(fDuration) * 100.0);
    return nHundredths <= 0 ? 0 : static_cast<int>((nHundredths + 99) / 100);
}

std::vector<std::uint8_t> MakeZseFile(const ZseFileDescription& description)
{
    const std::size_t nSessions = description.sessions.size();
    const std::uint32_t nAnnounced = description.nAnnouncedSessions.value_or(static_cast<std::uint32_t>(nSessions));
    // The directory has room for the larger of the real and the announced count, but the announced
    // one counts for at most 4096, so that a huge number in the header does not make a huge file.
    // Entries without a session keep the fill pattern.
    const std::size_t nEntries = std::max<std::size_t>(nSessions, std::min<std::uint32_t>(nAnnounced, 4096));

    std::vector<std::uint8_t> bytes(kDirectory + kDirectoryEntry * nEntries, kHeaderFill);
    PutDate(bytes, 136, description.recorded);
    Put32(bytes, 168, description.nSerialNumber);
    Put32(bytes, 176, static_cast<std::uint32_t>(description.nSensorId));
    Put32(bytes, 180, description.nForceOffset);
    PutFloat(bytes, 184, description.c0);
    PutFloat(bytes, 188, description.c1);
    PutFloat(bytes, 192, description.c2);
    Put32(bytes, 196, static_cast<std::uint32_t>(description.nCrankLength));
    Put32(bytes, 208, nAnnounced);
    PutFloat(bytes, 212, description.fWeight);
    PutFloat(bytes, 216, description.fHeight);

    // Two sessions of 1 s show the layout: the directory ends at 1032, where the first record
    // starts; its data runs from 65032 to 65432. The second record starts there, and its data runs
    // from 81432 to 81832.
    std::size_t nNext = bytes.size();
    for (std::size_t j = 0; j < nSessions; ++j) {
        const ZseSessionDescription& session = description.sessions[j];
        const std::size_t nRecord =
            session.nRecordOffset ? static_cast<std::size_t>(static_cast<std::uint32_t>(*session.nRecordOffset)) : nNext;
        Put32(bytes, kDirectory + kDirectoryEntry * j, static_cast<std::uint32_t>(nRecord));
        // A negative offset goes into the directory as its 32-bit pattern, but no record is
        // written, as there is no such place in the buffer. nNext stays as it was.
        if (session.nRecordOffset && *session.nRecordOffset < 0)
            continue;

        // The longer gap belongs to the first entry of the list, wherever its record lies.
        const std::size_t nData = nRecord + (j == 0 ? kFirstSessionData : kSessionData);
        const std::size_t nSeconds = static_cast<std::size_t>(ZseDataSeconds(session.fDuration));
        // Samples beyond the duration still get blocks: 150 samples in a session of 1 s make two.
        const std::size_t nBlocks =
            std::max(nSeconds, (session.samples.size() + kSamplesPerBlock - 1) / kSamplesPerBlock);
        Grow(bytes, nData + nBlocks * kBlockBytes, kHeaderFill);
        PutFloat(bytes, nRecord + 4, session.fDuration);
        PutDate(bytes, nRecord + 20, session.start);
        for (std::size_t b = 0; b < nBlocks; ++b) {
            const std::size_t nBlock = nData + b * kBlockBytes;
            // This has to come before the samples are copied, as it clears the half they go into.
            std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(nBlock), kBlockBytes / 2, std::uint8_t{0});
            std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(nBlock + kBlockBytes / 2), kBlockBytes / 2,
                        kBlockFill);
        }
        for (std::size_t k = 0; k < session.samples.size(); ++k) {
            // Sample 150 lies in block 1 at place 50, so 400 + 100 = 500 bytes into the data.
            const std::size_t nAt = nData + k / kSamplesPerBlock * kBlockBytes + k % kSamplesPerBlock * 2;
            bytes[nAt] = session.samples[k].b0;
            bytes[nAt + 1] = session.samples[k].b1;
        }
        // The maximum keeps the next unplaced record behind the furthest data so far, even after a
        // session placed further forward.
        nNext = std::max(nNext, nData + nBlocks * kBlockBytes);
    }
    return bytes;
}

bool WriteZseFile(const std::string& strPath, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace bikesim

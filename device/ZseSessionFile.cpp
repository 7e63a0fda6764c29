/*
 * Parses a session file in two stages over an abstract byte source. ReadZseSessionFile takes the
 * header, then the directory, then each session's record, and notes where the samples lie;
 * ReadZseSessionSamples later fetches the samples of one such session from the same source. Before
 * each read, Holds compares the range with the source's size, so a range outside the file gives
 * BadData in the first stage, while a failing read gives ReadError.
 */
#include "device/ZseSessionFile.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <sys/stat.h>

namespace {

// Places in the file.
constexpr std::uint64_t kRecordingDate = 136;
constexpr std::uint64_t kHeaderEnd = 220;   // the last value read ends here
constexpr std::uint64_t kDirectory = 1000;
// Only the first four bytes of an entry are used, as the offset of the session's record.
constexpr std::uint64_t kDirectoryEntry = 16;
// In a session record.
constexpr std::uint64_t kDuration = 4;
constexpr std::uint64_t kStart = 20;
constexpr std::uint64_t kStartEnd = kStart + 6 * 4;
// The samples start at a fixed distance from the session's record, which is longer for the first
// directory entry than for the others.
constexpr std::uint64_t kFirstSessionData = 64000;
constexpr std::uint64_t kSessionData = 16000;
// Heights are kept as 16-bit values.
constexpr float kMaxHeight = 32767.0f;
// A stored session holds at most a day of samples.
constexpr double kMaxSessionSeconds = 24.0 * 60.0 * 60.0;

// Put together byte by byte, so neither the host's byte order nor the alignment of p matters.
// Bytes E8 03 00 00 give 1000.
std::uint32_t U32(const BYTE* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::int32_t I32(const BYTE* p)
{
    return static_cast<std::int32_t>(U32(p));
}

float F32(const BYTE* p)
{
    const std::uint32_t bits = U32(p);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Six int32 values: second, minute, hour, day, month, year.
COleDateTime DateAt(const BYTE* p)
{
    return COleDateTime(I32(p + 20), I32(p + 16), I32(p + 12), I32(p + 8), I32(p + 4), I32(p));
}

bool Holds(const CZseByteSource& source, std::uint64_t nOffset, std::uint64_t nLength)
{
    const std::uint64_t nSize = source.GetSize();
    // Subtracts instead of adding offset and length, since the sum could wrap round and pass. The
    // first comparison keeps the subtraction from going below zero.
    return nOffset <= nSize && nLength <= nSize - nOffset;
}

bool PlausibleBodyValue(float fValue, float fMax)
{
    // NaN and the infinities fail; 0 passes, as it stands for the rider's own value.
    return std::isfinite(fValue) && fValue >= 0.0f && fValue <= fMax;
}

// Duration, start and data place of the session at nRecord; BadData when
// the file does not hold them.
ZseReadResult ReadSession(CZseByteSource& source, std::uint32_t nRecord, bool bFirst, CZseSession& session)
{
    session.nRecordOffset = nRecord;
    BYTE duration[4];
    if (!Holds(source, nRecord + kDuration, sizeof(duration)))
        return ZseReadResult::BadData;
    if (!source.Read(nRecord + kDuration, duration, sizeof(duration)))
        return ZseReadResult::ReadError;
    session.fDuration = F32(duration);
    const double dSeconds = session.fDuration;
    // Each whole second takes a block of the file, which bounds the
    // duration long before any count could overflow.
    const double dMaxSeconds = static_cast<double>(source.GetSize() / CZseSession::BlockBytes) + 1.0;
    // This has to come before the rounding, because llround has no defined result for NaN or a
    // huge value. The bound from the file size is rough; the exact range is checked once the data
    // offset is known.
    if (!std::isfinite(dSeconds) || dSeconds < 0.0 || dSeconds > dMaxSeconds || dSeconds > kMaxSessionSeconds)
        return ZseReadResult::BadData;
    // A duration of 12.34 s gives 1234 hundredths and (1234 + 99) / 100 = 13 seconds. One of 0.004
    // s rounds to 0 and counts as empty.
    session.nHundredths = static_cast<int>(std::llround(dSeconds * 100.0));
    session.nSeconds = (session.nHundredths + 99) / 100;
    // An empty session is accepted here with its start and data offset at their defaults, so its
    // date is not checked.
    if (session.nSeconds == 0)
        return ZseReadResult::Ok;

    BYTE start[kStartEnd - kStart];
    if (!Holds(source, nRecord + kStart, sizeof(start)))
        return ZseReadResult::BadData;
    if (!source.Read(nRecord + kStart, start, sizeof(start)))
        return ZseReadResult::ReadError;
    session.start = DateAt(start);
    if (session.start.GetStatus() != COleDateTime::valid)
        return ZseReadResult::BadData;

    // The constants are 64 bits wide, so the sum cannot wrap even for the largest record offset.
    session.nDataOffset = nRecord + (bFirst ? kFirstSessionData : kSessionData);
    // The last block must be present in full, even when the duration ends partway through that
    // second.
    if (!Holds(source, session.nDataOffset,
               static_cast<std::uint64_t>(session.nSeconds) * CZseSession::BlockBytes))
        return ZseReadResult::BadData;
    return ZseReadResult::Ok;
}

ZseReadResult ReadHeaderAndDirectory(CZseByteSource& source, CZseSessionFile& file)
{
    BYTE header[kHeaderEnd - kRecordingDate];
    if (!Holds(source, kRecordingDate, sizeof(header)))
        return ZseReadResult::BadData;
    if (!source.Read(kRecordingDate, header, sizeof(header)))
        return ZseReadResult::ReadError;
    // Turns an offset in the file into a place in the header buffer, so the numbers below are file
    // offsets. They must lie from 136 up to kHeaderEnd, the whole value included.
    const auto at = [&header](std::uint64_t nOffset) { return header + (nOffset - kRecordingDate); };

    file.recordingDate = DateAt(at(136));
    file.nSerialNumber = U32(at(168));
    file.nSensorId = I32(at(176));
    file.nForceOffset = U32(at(180));
    file.c0 = F32(at(184));
    file.c1 = F32(at(188));
    file.c2 = F32(at(192));
    file.nCrankLength = I32(at(196));
    const std::uint32_t nSessions = U32(at(208));
    file.fWeight = F32(at(212));
    file.fHeight = F32(at(216));

    // The date names the personal file; the other values would reach the
    // rider's file as they are.
    if (file.recordingDate.GetStatus() != COleDateTime::valid || file.nSerialNumber < CZseSessionFile::FirstSerialNumber ||
        file.nSerialNumber > CZseSessionFile::LastSerialNumber || file.nForceOffset > CZseSessionFile::MaxForceOffset ||
        nSessions > CZseSessionFile::MaxSessions ||
        !PlausibleBodyValue(file.fWeight, std::numeric_limits<float>::max()) ||
        !PlausibleBodyValue(file.fHeight, kMaxHeight))
        return ZseReadResult::BadData;

    // The count was checked above, so this takes at most 250 x 16 = 4000 bytes.
    std::vector<BYTE> directory(nSessions * kDirectoryEntry);
    if (!Holds(source, kDirectory, directory.size()))
        return ZseReadResult::BadData;
    if (!directory.empty() && !source.Read(kDirectory, directory.data(), directory.size()))
        return ZseReadResult::ReadError;

    file.sessions.resize(nSessions);
    for (std::uint32_t j = 0; j < nSessions; ++j) {
        // Read as signed so that a negative offset is refused before the cast below would make it
        // a large positive one.
        const std::int32_t nRecord = I32(directory.data() + j * kDirectoryEntry);
        if (nRecord < 0)
            return ZseReadResult::BadData;
        const ZseReadResult result =
            ReadSession(source, static_cast<std::uint32_t>(nRecord), j == 0, file.sessions[j]);
        if (result != ZseReadResult::Ok)
            return result;
    }
    return ZseReadResult::Ok;
}

} // namespace

BOOL CZseMemorySource::Read(std::uint64_t nOffset, void* pBuffer, std::size_t nLength)
{
    if (nOffset > m_nSize || nLength > m_nSize - nOffset)
        return FALSE;
    // With nothing to copy, memcpy is left out, as it must not be given a null pointer even for
    // length 0.
    if (nLength > 0)
        std::memcpy(pBuffer, m_pData + nOffset, nLength);
    return TRUE;
}

CZseFileSource::~CZseFileSource()
{
    Close();
}

BOOL CZseFileSource::Open(LPCTSTR lpszPath)
{
    // An earlier file is closed first, so one object can open several in turn, and a failed Open
    // leaves it closed with size 0.
    Close();
    if (lpszPath == nullptr)
        return FALSE;
    m_pFile = std::fopen(lpszPath, "rb");
    if (m_pFile == nullptr)
        return FALSE;
    struct stat info {};
    // Asks the open handle rather than the path, so the answer belongs to the file that will be
    // read. The test is needed because fopen can also succeed on a directory.
    if (::fstat(::fileno(m_pFile), &info) != 0 || !S_ISREG(info.st_mode)) {
        Close();
        return FALSE;
    }
    m_nSize = static_cast<std::uint64_t>(info.st_size);
    return TRUE;
}

void CZseFileSource::Close()
{
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
    // Clearing the pointer makes a repeated Close harmless, such as the destructor's after an
    // explicit one.
    m_pFile = nullptr;
    m_nSize = 0;
}

BOOL CZseFileSource::Read(std::uint64_t nOffset, void* pBuffer, std::size_t nLength)
{
    if (m_pFile == nullptr || nOffset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()))
        return FALSE;
    if (::fseeko(m_pFile, static_cast<off_t>(nOffset), SEEK_SET) != 0)
        return FALSE;
    // A short read counts as a failure, though part of the buffer may have been written by then.
    return std::fread(pBuffer, 1, nLength, m_pFile) == nLength;
}

ZseReadResult ReadZseSessionFile(CZseByteSource& source, CZseSessionFile& file)
{
    file = CZseSessionFile();
    const ZseReadResult result = ReadHeaderAndDirectory(source, file);
    // A failure in a later session also drops the header and the sessions already read, so the
    // caller gets no partial file.
    if (result != ZseReadResult::Ok)
        file = CZseSessionFile();
    return result;
}

BOOL ReadZseSessionSamples(CZseByteSource& source, const CZseSession& session, std::vector<short>& buffer)
{
    // Emptied before anything can fail, and resized only after the read, so the buffer is empty
    // whenever the answer is FALSE.
    buffer.clear();
    if (session.nSeconds == 0)
        return TRUE;
    std::vector<BYTE> blocks(static_cast<std::size_t>(session.nSeconds) * CZseSession::BlockBytes);
    if (!Holds(source, session.nDataOffset, blocks.size()) ||
        !source.Read(session.nDataOffset, blocks.data(), blocks.size()))
        return FALSE;
    // nSeconds is nHundredths rounded up, so the values never outrun the blocks: 1234 hundredths
    // need 2468 bytes, and 13 blocks hold 2600.
    const int nValues = session.GetBufferLength();
    buffer.resize(static_cast<std::size_t>(nValues));
    for (int v = 0; v < nValues; ++v) {
        // Skips the second half of each block: value 450 lies in block 2 at byte 50, which is 2 x
        // 400 + 50 = 850.
        const BYTE b = blocks[static_cast<std::size_t>(v / CZseSession::SampleBytes) * CZseSession::BlockBytes +
                              static_cast<std::size_t>(v % CZseSession::SampleBytes)];
        // Byte 0xFF becomes -1; CTransferRecordReader masks the word with 0xFF and so gets the
        // byte back.
        buffer[static_cast<std::size_t>(v)] = static_cast<short>(static_cast<signed char>(b));
    }
    return TRUE;
}

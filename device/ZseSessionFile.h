#pragma once
// The session files (.zse) a model-B bike keeps on its storage volume: a
// header with the recording's date, the bike's serial number, the force
// calibration and the crank length, a directory of session records, and per
// session its duration, start and the recorded samples, 100 a second, two
// bytes each. Little-endian; only the places below are read.
//
// The file comes from a stick or the bike, so nothing in it is trusted:
// every offset, count and duration is checked against the file's size
// before anything is taken from it.

#include "platform/base/COleDateTime.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// Where the bytes come from: a file opened read-only, or memory.
class CZseByteSource {
public:
    virtual ~CZseByteSource() = default;
    virtual std::uint64_t GetSize() const = 0;
    // FALSE when the bytes cannot be had; the caller checked the range.
    virtual BOOL Read(std::uint64_t nOffset, void* pBuffer, std::size_t nLength) = 0;
};

class CZseMemorySource : public CZseByteSource {
public:
    CZseMemorySource(const BYTE* pData, std::size_t nSize) : m_pData(pData), m_nSize(nSize) {}
    std::uint64_t GetSize() const override { return m_nSize; }
    BOOL Read(std::uint64_t nOffset, void* pBuffer, std::size_t nLength) override;

private:
    const BYTE* m_pData;
    std::size_t m_nSize;
};

// A session file opened for reading only, so that a write-protected stick
// imports too; closed with the object.
class CZseFileSource : public CZseByteSource {
public:
    CZseFileSource() = default;
    ~CZseFileSource() override;
    CZseFileSource(const CZseFileSource&) = delete;
    CZseFileSource& operator=(const CZseFileSource&) = delete;

    // FALSE when the file cannot be opened or is not a plain file.
    BOOL Open(LPCTSTR lpszPath);
    void Close();
    std::uint64_t GetSize() const override { return m_nSize; }
    BOOL Read(std::uint64_t nOffset, void* pBuffer, std::size_t nLength) override;

private:
    std::FILE* m_pFile = nullptr;
    std::uint64_t m_nSize = 0;
};

struct CZseSession {
    static constexpr int SamplesPerSecond = 100;
    static constexpr int BlockBytes = 400;       // one second; the first half holds the samples
    static constexpr int SampleBytes = SamplesPerSecond * 2;

    std::uint32_t nRecordOffset = 0;
    float fDuration = 0.0f;
    // The duration rounded to 0.01 s, and that taken up to whole seconds;
    // a session of 0 seconds has no data.
    int nHundredths = 0;
    int nSeconds = 0;
    COleDateTime start;
    std::uint64_t nDataOffset = 0;

    // Values the session's buffer holds: two per recorded sample.
    int GetBufferLength() const { return 2 * nHundredths; }
};

struct CZseSessionFile {
    static constexpr std::uint32_t FirstSerialNumber = 25000001;
    static constexpr std::uint32_t LastSerialNumber = 26000000;
    static constexpr std::uint32_t MaxForceOffset = 1023;
    static constexpr std::uint32_t MaxSessions = 250;

    COleDateTime recordingDate;
    std::uint32_t nSerialNumber = 0;
    std::int32_t nSensorId = 0;
    std::uint32_t nForceOffset = 0;
    float c0 = 0.0f;
    float c1 = 0.0f;
    float c2 = 0.0f;
    std::int32_t nCrankLength = 0;
    // 0: the rider's own.
    float fWeight = 0.0f;
    float fHeight = 0.0f;
    // One per directory entry, in order, those of 0 seconds included.
    std::vector<CZseSession> sessions;
};

enum class ZseReadResult {
    Ok,
    // The file does not hold what its header announces, or a header value
    // lies outside what a bike writes.
    BadData,
    // The bytes could not be read.
    ReadError,
};

// Reads and checks the header and the directory of every session; the
// samples stay in the file. On anything but Ok the file object is left
// empty.
ZseReadResult ReadZseSessionFile(CZseByteSource& source, CZseSessionFile& file);

// The session's buffer: the first GetBufferLength() bytes of its sample
// stream (the first half of each one-second block), each byte widened to a
// signed 16-bit value. FALSE when the bytes cannot be read.
BOOL ReadZseSessionSamples(CZseByteSource& source, const CZseSession& session, std::vector<short>& buffer);

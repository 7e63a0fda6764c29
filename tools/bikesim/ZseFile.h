#pragma once
// The session files (.zse) a model-B bike writes to its storage: a header
// (recording date, serial number, force calibration, crank length, rider's
// weight and height, number of sessions), a directory of 16-byte entries
// from offset 1000, and per session a record with its duration and start
// and, 16000 bytes on (64000 for the first session), one 400-byte block a
// second whose first 200 bytes hold 100 samples of two bytes. Made from a
// description, so tests can also make files that lie about themselves.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bikesim {

struct ZseDateTime {
    int nYear = 2024;
    int nMonth = 3;
    int nDay = 7;
    int nHour = 9;
    int nMinute = 5;
    int nSecond = 4;
};

// One recorded sample as the bike stores it: force bits 9..2, then force
// bits 1..0, the left and right pedal switches and the marker nibble.
struct ZseSample {
    std::uint8_t b0 = 0;
    std::uint8_t b1 = 0;
};
ZseSample MakeZseSample(int nForce, bool bLeftPedal, bool bRightPedal, int nMarkerNibble);

struct ZseSessionDescription {
    float fDuration = 1.0f;   // seconds
    ZseDateTime start;
    // From the first; the blocks are filled up with zero samples.
    std::vector<ZseSample> samples;
    // Where the record lies; unset: after the previous session's data.
    std::optional<std::int32_t> nRecordOffset;
};

struct ZseFileDescription {
    ZseDateTime recorded;
    std::uint32_t nSerialNumber = 25000100;
    std::int32_t nSensorId = 7;
    std::uint32_t nForceOffset = 40;
    float c0 = 1.5f;
    float c1 = 2.25f;
    float c2 = 0.125f;
    std::int32_t nCrankLength = 170;
    float fWeight = 72.5f;
    float fHeight = 181.0f;
    std::vector<ZseSessionDescription> sessions;
    // The count the header announces; unset: the number of sessions.
    std::optional<std::uint32_t> nAnnouncedSessions;
};

// Whole seconds of data the bike writes for a duration: rounded to 0.01 s,
// then up to whole seconds.
int ZseDataSeconds(float fDuration);

// The file's bytes. Bytes the program never reads are filled with a
// pattern, so a reader that looks at the wrong place finds nonsense.
std::vector<std::uint8_t> MakeZseFile(const ZseFileDescription& description);
// Writes the bytes to the path; false when it cannot.
bool WriteZseFile(const std::string& strPath, const std::vector<std::uint8_t>& bytes);

} // namespace bikesim

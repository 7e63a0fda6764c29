#pragma once
// The person files (.zps) of a model-B medium: 50 bytes the program does
// not read, then the 2488-byte person record (little-endian numbers,
// 8-bit texts that end at a zero byte or fill their field).

#include <cstdint>
#include <string>
#include <vector>

namespace bikesim {

struct ZpsPerson {
    // The medium's 8-bit code page (Windows-1252) bytes, as the bike writes them.
    std::string strUserName;
    std::string strLastName;
    std::string strFirstName;
    std::string strUniqueId;
    std::uint8_t nFlag = 3;
    std::uint8_t nSex = 0;   // 0 male, other female
    std::uint16_t nBirthYear = 1990;
    float fHeight = 180.0f;
    float fWeight = 75.0f;
    std::int32_t nValue1 = 120;
    std::int32_t nValue2 = 190;
    std::string strAddress;
    std::string strEmail;
    std::string strComment;
};

inline constexpr int ZpsRecordOffset = 50;
inline constexpr int ZpsRecordSize = 2488;

std::vector<std::uint8_t> MakeZpsFile(const ZpsPerson& person);

} // namespace bikesim

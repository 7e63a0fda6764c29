/*
 * Builds a person file in memory from a ZpsPerson. MakeZpsFile first covers the whole buffer with
 * a pattern, then the Put helpers overwrite the fields at fixed offsets from the record's start.
 * The helpers do not grow the buffer, so each offset and size must stay within the record.
 */
#include "tools/bikesim/ZpsFile.h"

#include <algorithm>
#include <cstring>

namespace bikesim {

namespace {

void PutText(std::vector<std::uint8_t>& bytes, int nOffset, int nSize, const std::string& text)
{
    // Text longer than the field is cut, and text that fills it gets no zero byte. Shorter text is
    // followed by zeros, which also clear the pattern.
    const auto n = std::min(text.size(), static_cast<std::size_t>(nSize));
    std::fill_n(bytes.begin() + nOffset, nSize, std::uint8_t{0});
    std::copy_n(text.begin(), n, bytes.begin() + nOffset);
}

void PutU32(std::vector<std::uint8_t>& bytes, int nOffset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(nOffset + i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutFloat(std::vector<std::uint8_t>& bytes, int nOffset, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    PutU32(bytes, nOffset, bits);
}

} // namespace

std::vector<std::uint8_t> MakeZpsFile(const ZpsPerson& person)
{
    // Bytes nobody reads carry a pattern, so a reader off by some bytes sees nonsense.
    std::vector<std::uint8_t> bytes(ZpsRecordOffset + ZpsRecordSize);
    // The values run from 0xA0 to 0xBE, so an untouched byte is never zero and can't pass for the
    // end of a text.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(0xA0 + i % 31);
    const int r = ZpsRecordOffset;
    PutText(bytes, r + 0, 16, person.strUserName);
    PutText(bytes, r + 16, 16, person.strLastName);
    PutText(bytes, r + 32, 16, person.strFirstName);
    PutText(bytes, r + 48, 16, person.strUniqueId);
    bytes[r + 64] = person.nFlag;
    bytes[r + 65] = person.nSex;
    // 1990 is 0x07C6, stored as C6 07. Bytes 66 and 67 before it keep the pattern.
    bytes[r + 68] = static_cast<std::uint8_t>(person.nBirthYear);
    bytes[r + 69] = static_cast<std::uint8_t>(person.nBirthYear >> 8);
    PutFloat(bytes, r + 72, person.fHeight);
    PutFloat(bytes, r + 76, person.fWeight);
    PutU32(bytes, r + 80, static_cast<std::uint32_t>(person.nValue1));
    PutU32(bytes, r + 84, static_cast<std::uint32_t>(person.nValue2));
    PutText(bytes, r + 88, 200, person.strAddress);
    PutText(bytes, r + 288, 200, person.strEmail);
    // The last field ends at 488 + 2000 = 2488, exactly ZpsRecordSize.
    PutText(bytes, r + 488, 2000, person.strComment);
    return bytes;
}

} // namespace bikesim

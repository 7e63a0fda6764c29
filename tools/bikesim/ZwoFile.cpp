/*
 * Builds a workouts file in memory: a header with two program counts, then fixed-size program
 * records. MakeZwoFile appends the metric programs and then the imperial ones, so a reader needs
 * the first count to find where the second group starts. AppendProgram relies on zero-filled space
 * and writes only what the program holds.
 */
#include "tools/bikesim/ZwoFile.h"

#include <algorithm>
#include <cstring>

namespace bikesim {

namespace {

void PutU32(std::vector<std::uint8_t>& bytes, size_t nAt, std::uint32_t nValue)
{
    for (int i = 0; i < 4; ++i)
        bytes[nAt + static_cast<size_t>(i)] = static_cast<std::uint8_t>(nValue >> (8 * i));
}

void PutFloat(std::vector<std::uint8_t>& bytes, size_t nAt, float fValue)
{
    std::uint32_t nBits = 0;
    std::memcpy(&nBits, &fValue, sizeof nBits);
    PutU32(bytes, nAt, nBits);
}

void AppendProgram(std::vector<std::uint8_t>& bytes, const ZwoProgram& program)
{
    const size_t nAt = bytes.size();
    // The zeros pad short texts and leave unset slots with type 0, which marks them free.
    bytes.resize(nAt + ZwoProgramSize, 0);
    std::memcpy(bytes.data() + nAt, program.strName.data(), std::min<size_t>(program.strName.size(), 20));
    // One byte less than the field is copied, so the comment always ends in a zero, unlike a name
    // of 20 bytes.
    std::memcpy(bytes.data() + nAt + 20, program.strComment.data(), std::min<size_t>(program.strComment.size(), 1999));
    PutU32(bytes, nAt + 2020, ZwoSlots);
    // Slots past the fiftieth are dropped; the last one ends at 2024 + 50 * 16 = 2824, the
    // program's size.
    for (size_t i = 0; i < program.slots.size() && i < static_cast<size_t>(ZwoSlots); ++i) {
        const size_t nSlot = nAt + 2024 + 16 * i;
        PutU32(bytes, nSlot, program.slots[i].nType);
        PutFloat(bytes, nSlot + 4, program.slots[i].fValue);
        PutFloat(bytes, nSlot + 8, program.slots[i].fRest);
        PutFloat(bytes, nSlot + 12, program.slots[i].fPace);
    }
}

}  // namespace

std::vector<std::uint8_t> MakeZwoFile(const std::vector<ZwoProgram>& metric, const std::vector<ZwoProgram>& imperial)
{
    std::vector<std::uint8_t> bytes(ZwoHeaderSize, 0);
    // With two metric programs, the imperial ones start at 1000 + 2 * 2824 = 6648.
    PutU32(bytes, 20, static_cast<std::uint32_t>(metric.size()));
    PutU32(bytes, 30, static_cast<std::uint32_t>(imperial.size()));
    for (const ZwoProgram& program : metric)
        AppendProgram(bytes, program);
    for (const ZwoProgram& program : imperial)
        AppendProgram(bytes, program);
    return bytes;
}

}  // namespace bikesim

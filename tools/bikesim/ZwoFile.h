#pragma once
// The workouts file (Workouts.zwo) of a model-B medium, as the bike writes
// it: the program counts of unit systems 1 and 2 at bytes 20 and 30, then
// from byte 1000 the programs of unit system 1 and of unit system 2, each
// a 20-byte name (no terminator when full), a 2000-byte comment, the slot
// count 50 and 50 slots of 16 bytes (type, value, rest and pace time).

#include <cstdint>
#include <string>
#include <vector>

namespace bikesim {

struct ZwoSlot {
    std::uint32_t nType = 0;   // 0 free, 1400 time, 1401 distance
    float fValue = 0;          // seconds, metres or miles
    float fRest = 0;           // seconds
    float fPace = 0;           // seconds
};

struct ZwoProgram {
    std::string strName;
    std::string strComment;
    std::vector<ZwoSlot> slots;   // the first ones; the rest are free
};

inline constexpr int ZwoHeaderSize = 1000;
inline constexpr int ZwoProgramSize = 2824;
inline constexpr int ZwoSlots = 50;

std::vector<std::uint8_t> MakeZwoFile(const std::vector<ZwoProgram>& metric, const std::vector<ZwoProgram>& imperial);

}  // namespace bikesim

#pragma once
// The model-B bike's workouts file "Workouts.zwo": the program counts of
// unit systems 1 and 2 at bytes 20 and 30, then from byte 1000 the
// program records of unit system 1 and of unit system 2, each a 20-byte
// name (no terminator when full), a 2000-byte comment, a slot count and 50
// interval slots of 16 bytes (type, value, rest and pace time). Numbers are
// little-endian, texts Windows-1252.

#include "config/CMOMVX_Workouts.h"

#include <memory>
#include <vector>

inline constexpr int WorkoutsFileHeaderSize = 1000;
inline constexpr int WorkoutProgramRecordSize = 2824;
inline constexpr int WorkoutProgramSlots = 50;
inline constexpr int WorkoutNameSize = 20;
inline constexpr int WorkoutCommentSize = 2000;

enum class WorkoutsReadResult { Read, Missing, BadSize };

// Reads the file (opened read-only) into a new workouts root with one unit
// per unit system given, in their order, each holding the programs of its
// number's count. Only a file whose size is the header plus one record per
// counted program is read; otherwise pResult stays null.
WorkoutsReadResult ReadWorkoutsFile(LPCTSTR lpszPath, const std::vector<const CMOMVX_Unit*>& units,
                                    std::unique_ptr<CMOMVX_Workouts>& pResult);

// Writes the file anew: the counts of the units numbered 1 and 2 and every
// program with all its interval objects. FALSE, with the file as it was,
// when it cannot be written.
BOOL WriteWorkoutsFile(LPCTSTR lpszPath, const CMOMVX_Workouts& workouts);

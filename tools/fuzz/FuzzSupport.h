#pragma once
// What every fuzz target shares. libFuzzer's driver gives main(); the
// support's LLVMFuzzerInitialize prepares a private scratch folder (the
// settings, data and cache folders point into it), the headless display,
// a type-id registry, the program's error list and recorded boxes, then
// calls the target's FuzzSetUp. Started with --make-corpus=DIR a target
// writes its seeds (FuzzSeeds) into DIR and ends instead of fuzzing.
//
// Each target defines FuzzSetUp, FuzzSeeds and LLVMFuzzerTestOneInput, and
// calls fuzz::ResetCommonState() at the start of every input.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CArchive;
class CByteArray;
class CRecordingUiServices;

// Once, before the first input or the seeds.
void FuzzSetUp();
// Inputs as the program or the simulated bikes make them.
std::vector<std::string> FuzzSeeds();

namespace fuzz {

// The run's own folder (under $TMPDIR, else /dev/shm, else /tmp), removed
// when the process ends normally.
const std::string& ScratchDir();
// The boxes the parsers asked for, recorded instead of shown.
CRecordingUiServices& Boxes();
// Forgets the recorded boxes and empties the error list.
void ResetCommonState();

void ToByteArray(const std::uint8_t* pData, std::size_t nSize, CByteArray& out);
std::string FromByteArray(const CByteArray& bytes);
// What fnWrite stores through an archive on a memory file: the blob form.
std::string ArchiveBytes(const std::function<void(CArchive&)>& fnWrite);

// A copy of the build's staging folder (databases and templates) under
// the scratch folder, made the program's working directory, with the
// errors dialog replaced by one that only empties the list. Its path.
std::string UseStagedInstallation();

// Reads the whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// FALSE when the file could not be written whole.
bool WriteFile(const std::string& path, const std::string& bytes);

// Takes little-endian values off the front of an input.
class InputReader {
public:
    InputReader(const std::uint8_t* pData, std::size_t nSize) : m_pData(pData), m_nSize(nSize) {}
    bool Empty() const { return m_nSize == 0; }
    std::size_t Left() const { return m_nSize; }
    std::uint8_t Byte();
    std::uint32_t Word32();
    // Up to n bytes.
    std::string Bytes(std::size_t n);
    std::string Rest();
    const std::uint8_t* Data() const { return m_pData; }

private:
    const std::uint8_t* m_pData;
    std::size_t m_nSize;
};

} // namespace fuzz

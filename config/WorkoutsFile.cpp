/*
 * Converts between the bytes of a workouts file and a tree of units, programs and intervals.
 * Reading loads the whole file, checks its size against the two program counts in the header and
 * only then builds the tree. Writing composes the complete file in memory, then replaces the
 * target through a temporary file. Both directions use the same byte helpers, so the layout does
 * not depend on the machine's byte order.
 */
#include "config/WorkoutsFile.h"

#include "platform/base/PathHelpers.h"
#include "platform/base/TextEncoding.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int CountOffsetUnit1 = 20;
constexpr int CountOffsetUnit2 = 30;
// Four 4-byte fields: type at 0, value at 4, rest time at 8, pace time at 12. Fifty slots take 800
// bytes; with 20 + 2000 + 4 bytes before them that makes the 2824-byte record.
constexpr int SlotSize = 16;

std::uint32_t ReadU32(const BYTE* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

float ReadFloat(const BYTE* p)
{
    const std::uint32_t bits = ReadU32(p);
    float value = 0.0f;
    // Copies the bit pattern; a cast would convert the integer's numeric value instead.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void PutU32(std::vector<BYTE>& bytes, size_t nOffset, std::uint32_t value)
{
    // Lowest byte first: 1000 (0x3E8) becomes E8 03 00 00. The vector must already reach nOffset +
    // 4, as nothing here grows it.
    for (int i = 0; i < 4; ++i)
        bytes[nOffset + static_cast<size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
}

void PutFloat(std::vector<BYTE>& bytes, size_t nOffset, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    PutU32(bytes, nOffset, bits);
}

// A text field ends at its first zero byte or with the field.
CString ReadText(const BYTE* p, int nSize)
{
    const void* pZero = std::memchr(p, 0, static_cast<size_t>(nSize));
    const auto nLength = pZero != nullptr ? static_cast<size_t>(static_cast<const BYTE*>(pZero) - p)
                                          : static_cast<size_t>(nSize);
    // The converted text can be longer than the field, since 0xE9 becomes two bytes in UTF-8, so
    // the string takes its length from the result.
    const std::string text = textenc::Windows1252ToUtf8(std::string_view(reinterpret_cast<const char*>(p), nLength));
    return CString(text.c_str(), static_cast<int>(text.size()));
}

// Longer texts are cut to the field; the rest of the field stays zero.
void PutText(std::vector<BYTE>& bytes, size_t nOffset, int nSize, const CString& strText)
{
    const std::string text = textenc::Utf8ToWindows1252(std::string_view(strText.GetString()));
    // The cut comes after the conversion to one byte per character, so it cannot split a
    // character. No terminator is written; the area must already be zero.
    std::memcpy(bytes.data() + nOffset, text.data(), std::min(text.size(), static_cast<size_t>(nSize)));
}

int CountOfUnit(const CMOMVX_Workouts& workouts, int nNumber)
{
    for (int i = 0; i < workouts.GetChildCount(); ++i) {
        const auto* pUnit = dynamic_cast<const CMOMVX_WorkoutsUnit*>(workouts.ChildAt(i));
        if (pUnit != nullptr && pUnit->GetUnitsNumber() == nNumber)
            return pUnit->GetChildCount();
    }
    return 0;
}

}  // namespace

WorkoutsReadResult ReadWorkoutsFile(LPCTSTR lpszPath, const std::vector<const CMOMVX_Unit*>& units,
                                    std::unique_ptr<CMOMVX_Workouts>& pResult)
{
    pResult.reset();
    std::ifstream in(AfxNativePath(lpszPath).GetString(), std::ios::binary);
    if (!in)
        return WorkoutsReadResult::Missing;
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < static_cast<size_t>(WorkoutsFileHeaderSize))
        return WorkoutsReadResult::BadSize;
    const auto nCount1 = static_cast<std::int32_t>(ReadU32(bytes.data() + CountOffsetUnit1));
    const auto nCount2 = static_cast<std::int32_t>(ReadU32(bytes.data() + CountOffsetUnit2));
    // Stored values from 2^31 up arrive here as negative numbers. The upper limit keeps the sum of
    // both counts at 200000 or less, well inside an int.
    if (nCount1 < 0 || nCount2 < 0 || nCount1 > 100000 || nCount2 > 100000)
        return WorkoutsReadResult::BadSize;
    const size_t nExpected = static_cast<size_t>(WorkoutsFileHeaderSize) +
                             static_cast<size_t>(WorkoutProgramRecordSize) * static_cast<size_t>(nCount1 + nCount2);
    // Counts of 3 and 2 demand exactly 1000 + 5 * 2824 = 15120 bytes; a truncated file and one
    // with trailing bytes are both refused.
    if (bytes.size() != nExpected)
        return WorkoutsReadResult::BadSize;

    auto pWorkouts = std::make_unique<CMOMVX_Workouts>();
    // One cursor runs on from unit to unit and is not derived from the unit number. Unit system 1
    // must therefore come before 2 in units, and neither may occur twice, or programs would be
    // read from the wrong place.
    size_t nAt = WorkoutsFileHeaderSize;
    for (const CMOMVX_Unit* pUnitSystem : units) {
        auto* pUnit = new CMOMVX_WorkoutsUnit;
        pUnit->LoadFromRecord(pUnitSystem);
        pWorkouts->InsertChild(pUnit, -1, FALSE);
        const int nNumber = pUnit->GetUnitsNumber();
        const int nCount = nNumber == 1 ? nCount1 : nNumber == 2 ? nCount2 : 0;
        for (int nProgram = 0; nProgram < nCount; ++nProgram) {
            const BYTE* p = bytes.data() + nAt;
            auto* pProgram = new CMOMVX_WorkoutProgram;
            pProgram->SetName(ReadText(p, WorkoutNameSize));
            pProgram->SetComment(ReadText(p + WorkoutNameSize, WorkoutCommentSize));
            // Steps over the stored slot count: the fixed record size already implies 50 slots,
            // starting at byte 2024 of the record.
            const BYTE* pSlot = p + WorkoutNameSize + WorkoutCommentSize + 4;
            for (int nSlot = 0; nSlot < WorkoutProgramSlots; ++nSlot, pSlot += SlotSize) {
                auto* pInterval = new CMOMVX_WorkoutInterval;
                pInterval->LoadFromRecord(ReadU32(pSlot), ReadFloat(pSlot + 4), ReadFloat(pSlot + 8),
                                          ReadFloat(pSlot + 12));
                pProgram->InsertChild(pInterval, -1, FALSE);
            }
            pUnit->InsertChild(pProgram, -1, FALSE);
            nAt += WorkoutProgramRecordSize;
        }
    }
    pResult = std::move(pWorkouts);
    return WorkoutsReadResult::Read;
}

BOOL WriteWorkoutsFile(LPCTSTR lpszPath, const CMOMVX_Workouts& workouts)
{
    std::vector<BYTE> bytes(WorkoutsFileHeaderSize, 0);
    PutU32(bytes, CountOffsetUnit1, static_cast<std::uint32_t>(CountOfUnit(workouts, 1)));
    PutU32(bytes, CountOffsetUnit2, static_cast<std::uint32_t>(CountOfUnit(workouts, 2)));
    // The outer loop sets the file order, unit 1 before unit 2 whatever their order in the tree,
    // which is the order the reader's cursor relies on.
    for (int nNumber : {1, 2}) {
        for (int i = 0; i < workouts.GetChildCount(); ++i) {
            const auto* pUnit = dynamic_cast<const CMOMVX_WorkoutsUnit*>(workouts.ChildAt(i));
            if (pUnit == nullptr || pUnit->GetUnitsNumber() != nNumber)
                continue;
            for (int nProgram = 0; nProgram < pUnit->GetChildCount(); ++nProgram) {
                const auto* pProgram = dynamic_cast<const CMOMVX_WorkoutProgram*>(pUnit->ChildAt(nProgram));
                if (pProgram == nullptr)
                    continue;
                const size_t nAt = bytes.size();
                const int nSlots = pProgram->GetChildCount();
                // The new bytes are zero, which pads short texts and gives PutText its
                // terminators. Fifty intervals make 2824 bytes, the record size the reader's check
                // is based on.
                bytes.resize(nAt + WorkoutNameSize + WorkoutCommentSize + 4 + static_cast<size_t>(nSlots) * SlotSize, 0);
                PutText(bytes, nAt, WorkoutNameSize, pProgram->GetName());
                // One byte less than the field, so a cut comment still ends in a zero, while a
                // name may fill all its 20 bytes.
                PutText(bytes, nAt + WorkoutNameSize, WorkoutCommentSize - 1, pProgram->GetComment());
                PutU32(bytes, nAt + WorkoutNameSize + WorkoutCommentSize, static_cast<std::uint32_t>(nSlots));
                size_t nSlotAt = nAt + WorkoutNameSize + WorkoutCommentSize + 4;
                for (int nSlot = 0; nSlot < nSlots; ++nSlot, nSlotAt += SlotSize) {
                    const auto* pInterval = dynamic_cast<const CMOMVX_WorkoutInterval*>(pProgram->ChildAt(nSlot));
                    if (pInterval == nullptr)
                        continue;
                    PutU32(bytes, nSlotAt, pInterval->GetIntervalType());
                    PutFloat(bytes, nSlotAt + 4, pInterval->GetValue());
                    PutFloat(bytes, nSlotAt + 8, pInterval->GetRestTime());
                    PutFloat(bytes, nSlotAt + 12, pInterval->GetPaceTime());
                }
            }
        }
    }
    // Written beside the file and moved over it: a failed write leaves the old one.
    const fs::path target(AfxNativePath(lpszPath).GetString());
    fs::path temporary = target;
    temporary += ".new";
    {
        // The enclosing block closes the stream before the rename, which Windows can refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return FALSE;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(temporary, ec);
            return FALSE;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return FALSE;
    }
    return TRUE;
}

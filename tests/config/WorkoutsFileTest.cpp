// The workouts file of the model-B bike: a file of both unit systems reads
// into the workout model and is written back byte for byte; a name that
// fills its field reads whole; a file whose size disagrees with its
// counts is not read.

#include "config/WorkoutsFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Writes the low byte first whatever the byte order of the machine: 2 becomes 02 00 00 00. The
// four bytes must already exist, since the vector is not enlarged, and nAt need not be a multiple
// of four.
void PutU32(std::vector<BYTE>& bytes, size_t nAt, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[nAt + static_cast<size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
}

void PutFloat(std::vector<BYTE>& bytes, size_t nAt, float value)
{
    std::uint32_t bits = 0;
    // Copies the bits of the float unchanged instead of converting its value: 1.25 is 0x3FA00000
    // and ends up as 00 00 A0 3F.
    std::memcpy(&bits, &value, sizeof bits);
    PutU32(bytes, nAt, bits);
}

// One interval as it lies in the file: four fields of four bytes, 16 in all.
struct Slot {
    std::uint32_t type;
    float value, rest, pace;
};

// A program record as the bike writes it: 50 slots, the given ones first.
void AppendProgram(std::vector<BYTE>& bytes, const std::string& name, const std::string& comment,
                   const std::vector<Slot>& slots)
{
    const size_t nAt = bytes.size();
    // The new bytes are zero, which pads the texts and leaves the slots that are not given empty.
    bytes.resize(nAt + WorkoutProgramRecordSize, 0);
    // The name field has 20 bytes and a longer name is cut there. The comment starts at byte 20
    // and is copied uncut, so it must fit in the 2000 bytes before the slot count at 2020.
    std::memcpy(bytes.data() + nAt, name.data(), std::min<size_t>(name.size(), 20));
    std::memcpy(bytes.data() + nAt + 20, comment.data(), comment.size());
    // The slot count is 50 however many slots are given.
    PutU32(bytes, nAt + 2020, 50);
    for (size_t i = 0; i < slots.size(); ++i) {
        // Slots begin at byte 2024 of the record and are 16 bytes apart, so slot 1 is at 2040.
        const size_t nSlot = nAt + 2024 + 16 * i;
        PutU32(bytes, nSlot, slots[i].type);
        PutFloat(bytes, nSlot + 4, slots[i].value);
        PutFloat(bytes, nSlot + 8, slots[i].rest);
        PutFloat(bytes, nSlot + 12, slots[i].pace);
    }
}

std::vector<BYTE> FixtureFile()
{
    std::vector<BYTE> bytes(WorkoutsFileHeaderSize, 0);
    // The header holds one program count per unit system: two metric programs at byte 20 and one
    // imperial at byte 30. The programs follow in that order, so the calls below must keep to it
    // and match the counts.
    PutU32(bytes, 20, 2);
    PutU32(bytes, 30, 1);
    AppendProgram(bytes, "Hill repeats", "Four hard climbs", {{1400, 300, 60, 90}, {1401, 2000, 30, 120}});
    // Twenty characters: no terminator, the comment follows at once.
    AppendProgram(bytes, "ABCDEFGHIJKLMNOPQRST", "Full name", {{1400, 3600, 0, 0}});
    AppendProgram(bytes, "Miles", "Imperial", {{1401, 1.25f, 45, 75}});
    return bytes;
}

class WorkoutsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test runs that go on at the same time out of each
        // other's files.
        m_dir = fs::temp_directory_path() / ("morvex_workouts_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        m_metric.LoadFromRecord(&UnitSystemTable[0]);
        m_imperial.LoadFromRecord(&UnitSystemTable[1]);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::vector<BYTE>& bytes) const
    {
        const fs::path path = m_dir / name;
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    static std::vector<BYTE> Read(const std::string& path)
    {
        // A file that cannot be opened reads as an empty vector, which then differs from the
        // fixture.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Metric comes first, the order in which the file stores its programs. The pointers refer to
    // members of the fixture.
    std::vector<const CMOMVX_Unit*> Units() const { return {&m_metric, &m_imperial}; }

    fs::path m_dir;
    CMOMVX_Unit m_metric;
    CMOMVX_Unit m_imperial;
};

TEST_F(WorkoutsFileTest, BothUnitSystemsReadAndWriteBackByteForByte)
{
    const std::vector<BYTE> fixture = FixtureFile();
    const std::string path = Write("Workouts.zwo", fixture);
    std::unique_ptr<CMOMVX_Workouts> pWorkouts;
    ASSERT_EQ(ReadWorkoutsFile(path.c_str(), Units(), pWorkouts), WorkoutsReadResult::Read);
    // One child per unit system, each with the number of programs its header count gives.
    ASSERT_EQ(pWorkouts->GetChildCount(), 2);
    const CMorvexObj* pMetric = pWorkouts->ChildAt(0);
    const CMorvexObj* pImperial = pWorkouts->ChildAt(1);
    ASSERT_EQ(pMetric->GetChildCount(), 2);
    ASSERT_EQ(pImperial->GetChildCount(), 1);
    const auto* pHill = static_cast<const CMOMVX_WorkoutProgram*>(pMetric->ChildAt(0));
    EXPECT_EQ(pHill->GetName(), "Hill repeats");
    EXPECT_EQ(pHill->GetComment(), "Four hard climbs");
    // The unused slots become intervals too, so the model keeps the full number although two were
    // given.
    ASSERT_EQ(pHill->GetChildCount(), WorkoutProgramSlots);
    const auto* pSecond = static_cast<const CMOMVX_WorkoutInterval*>(pHill->ChildAt(1));
    EXPECT_EQ(pSecond->GetIntervalType(), WORKOUTINTERVALTYPE_DISTANCE);
    EXPECT_FLOAT_EQ(pSecond->GetValue(), 2000.0f);
    EXPECT_EQ(pHill->GetFreeIntervalCount(), 23);
    const auto* pFull = static_cast<const CMOMVX_WorkoutProgram*>(pMetric->ChildAt(1));
    EXPECT_EQ(pFull->GetName(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(pFull->GetComment(), "Full name");
    EXPECT_FLOAT_EQ(static_cast<const CMOMVX_WorkoutInterval*>(pImperial->ChildAt(0)->ChildAt(0))->GetValue(), 1.25f);

    const std::string copy = (m_dir / "Copy.zwo").string();
    ASSERT_TRUE(WriteWorkoutsFile(copy.c_str(), *pWorkouts));
    // Comparing whole files also covers what the model checks above do not look at, such as the
    // padding and the empty slots.
    EXPECT_EQ(Read(copy), fixture);
}

TEST_F(WorkoutsFileTest, AFileWhoseSizeDisagreesWithItsCountsIsNotRead)
{
    std::vector<BYTE> shortFile = FixtureFile();
    // Takes off 16 bytes, exactly one slot, while the header still promises three whole programs.
    shortFile.resize(shortFile.size() - 16);
    std::vector<BYTE> longFile = FixtureFile();
    longFile.push_back(0);
    std::vector<BYTE> negative = FixtureFile();
    // All bits set is -1 when read as a signed number. Taken as a count it must be refused, not
    // used to work out a size.
    PutU32(negative, 30, 0xFFFFFFFF);
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {{"short", shortFile}, {"long", longFile}, {"negative count", negative},
                          {"no header", std::vector<BYTE>(999, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CMOMVX_Workouts> pWorkouts;
        EXPECT_EQ(ReadWorkoutsFile(Write("bad.zwo", c.bytes).c_str(), Units(), pWorkouts),
                  WorkoutsReadResult::BadSize);
        // A refused file leaves the caller's pointer null, so no half-read model can be picked up.
        EXPECT_EQ(pWorkouts, nullptr);
    }
    // A file that does not exist has a result of its own, apart from one that is there but has the
    // wrong size.
    std::unique_ptr<CMOMVX_Workouts> pWorkouts;
    EXPECT_EQ(ReadWorkoutsFile((m_dir / "none.zwo").string().c_str(), Units(), pWorkouts),
              WorkoutsReadResult::Missing);
}

TEST_F(WorkoutsFileTest, AFileThatCannotBeWrittenKeepsThePreviousOne)
{
    const std::vector<BYTE> fixture = FixtureFile();
    const std::string path = Write("Workouts.zwo", fixture);
    std::unique_ptr<CMOMVX_Workouts> pWorkouts;
    ASSERT_EQ(ReadWorkoutsFile(path.c_str(), Units(), pWorkouts), WorkoutsReadResult::Read);
    // The model now differs from the file, so a write that went through in spite of the FALSE
    // would show in the comparison.
    pWorkouts->ChildAt(0)->ChildAt(0)->SetName("Changed");
    fs::create_directories(m_dir / "Workouts.zwo.new");   // the new file cannot be made
    EXPECT_FALSE(WriteWorkoutsFile(path.c_str(), *pWorkouts));
    // The previous file has to be intact to the last byte after the failed write.
    EXPECT_EQ(Read(path), fixture);
    // A folder that does not exist is reported in the same way, by FALSE.
    EXPECT_FALSE(WriteWorkoutsFile((m_dir / "missing" / "Workouts.zwo").string().c_str(), *pWorkouts));
}

}  // namespace

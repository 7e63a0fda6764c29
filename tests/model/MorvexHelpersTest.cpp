#include "model/MorvexHelpers.h"

#include "platform/base/CMemFile.h"
#include "platform/base/FileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>

// --- CompareCollated ------------------------------------------------------

TEST(CompareCollated, OrdersByTheProgramsWeights)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"apfel", "\xC3\x84pfel", -1},           // apfel < Äpfel: a weighs as A, Ä after A
        {"Zoo", "zoo", 0},                       // a-z weigh as A-Z
        {"M\xC3\xBCller", "Mueller", 1},         // Müller > Mueller: ü weighs as Ü, after U
        {"", nullptr, 0},                        // NULL counts as empty
        {nullptr, nullptr, 0},
        {"\xC3\x84PFEL", "\xC3\xA4pfel", 0},     // ä weighs as Ä
        {"\xC3\x84rger", "Az", 1},               // Ä sorts after every A...
        {"\xC3\x84rger", "B", -1},               // ...and before B
        {"\xC3\x96l", "Oz", 1},                  // Ö between O and P
        {"\xC3\x96l", "P", -1},
        {"\xC3\x9C", "Uz", 1},                   // Ü between U and V
        {"\xC3\x9C", "V", -1},
        {"\xC3\x9F", "sz", 1},                   // ß between S and T
        {"\xC3\x9F", "t", -1},
        {"ab", "abc", -1},                       // the end comes before a letter
        {"\xC3\xA9", "a", -1},                   // é (0xE9) weighs negative: before ASCII
        {"ab", "ab\xC3\xA9", 1},                 // so it even sorts before the end
        {"\xC3\xA9", "\xC3\x89", 1},             // é and É are not folded: 0xE9 > 0xC9
        {"\xE2\x82\xAC", "\xC3\xA9", -1},        // € (0x80) is the lowest code
        {"\xCE\xA9", "\xE2\x82\xAC", -1},        // Ω has no Windows-1252 code: lower still
        {"\xCE\xA9", "\xCE\xA8", 1},             // such characters keep code point order
        {"\xE4pfel", "\xC3\x84pfel", 0},         // a raw Windows-1252 ä weighs as ä
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareCollated(c.a, c.b), c.expected) << (c.a ? c.a : "NULL") << " vs " << (c.b ? c.b : "NULL");
        EXPECT_EQ(CompareCollated(c.b, c.a), -c.expected) << (c.b ? c.b : "NULL") << " vs " << (c.a ? c.a : "NULL");
    }
}

// --- Device classes and serial-line codes ---------------------------------

TEST(DeviceClassByType, FindsTheCommunicationClassOnceItIsRegistered)
{
    EXPECT_STREQ(GetDeviceClassNameByType("DE_ZENTROVA"), "CCommunicationZentRova");
    EXPECT_STREQ(GetDeviceClassNameByType("de_zentrova_b"), "CCommunicationZentRovaB");
    EXPECT_EQ(GetDeviceClassNameByType("DE_ZENTROVA_C"), nullptr);
    EXPECT_EQ(GetDeviceClassNameByType("SDE_ZENTROVA"), nullptr);
    EXPECT_EQ(GetDeviceClassNameByType(""), nullptr);
    EXPECT_EQ(GetDeviceClassNameByType(nullptr), nullptr);

    // The device layer is not linked into this program.
    EXPECT_EQ(GetDeviceClassByType("DE_ZENTROVA"), nullptr);

    // A stand-in registered under the model-B class's name.
    static CRuntimeClass standIn = {"CCommunicationZentRovaB", 0, 0xFFFF, nullptr, &CObject::classCObject};
    static AFX_CLASSINIT registration(&standIn);
    EXPECT_EQ(GetDeviceClassByType("DE_ZENTROVA_B"), &standIn);
    EXPECT_EQ(GetDeviceClassByType("DE_ZENTROVA"), nullptr);
    EXPECT_EQ(GetDeviceClassByType("unknown"), nullptr);
}

TEST(SerialLineCodes, NamesGiveTheSerialPortsValues)
{
    struct Case {
        const char* name;
        int parity;
        int stopBits;
    } cases[] = {
        {"None", 0, 0}, {"Odd", 1, 0},  {"Even", 2, 0},  {"Mark", 3, 0}, {"Space", 4, 0},
        {"ODD", 1, 0},  {"space", 4, 0}, {"1", 0, 0},    {"1.5", 0, 1},  {"2", 0, 2},
        {"1,5", 0, 0},  {"Evens", 0, 0}, {"", 0, 0},     {nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetParityCode(c.name), c.parity) << (c.name ? c.name : "NULL");
        EXPECT_EQ(GetStopBitsCode(c.name), c.stopBits) << (c.name ? c.name : "NULL");
    }
}

// --- Colours --------------------------------------------------------------

TEST(ColourHelpers, SwapRedBlueExchangesBytesZeroAndTwo)
{
    EXPECT_EQ(SwapRedBlue(0x11223344u), 0x11443322u);
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(0x80FF0102u)), 0x80FF0102u);
    EXPECT_EQ(SwapRedBlue(RGB(255, 0, 0)), 0x00FF0000u);   // COLORREF red is ARGB red
}

TEST(ColourHelpers, DarkColoursByPerceivedBrightness)
{
    struct Case {
        COLORREF color;
        BOOL dark;
    } cases[] = {
        {RGB(150, 150, 150), FALSE}, {RGB(139, 139, 139), TRUE}, {RGB(140, 140, 140), FALSE},
        {RGB(0, 0, 255), TRUE},      {RGB(0, 255, 0), FALSE},    {RGB(0, 0, 0), TRUE},
        {RGB(255, 255, 255), FALSE}, {RGB(0, 30, 255), TRUE},    {RGB(255, 30, 0), FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDarkColor(c.color), c.dark) << std::hex << c.color;
        // The same colour in ARGB order, with an alpha that must not count.
        EXPECT_EQ(IsDarkArgb(0xFF000000u | SwapRedBlue(c.color)), c.dark) << std::hex << c.color;
    }
    // One value, two readings: red 255 is light enough with some green, blue 255 is not.
    EXPECT_FALSE(IsDarkArgb(0x00FF1E00u));
    EXPECT_TRUE(IsDarkColor(0x00FF1E00u));
}

// --- Data helpers ---------------------------------------------------------

TEST(DataHelpers, NonNegativeClampsAtZero)
{
    EXPECT_EQ(NonNegative(-5), 0);
    EXPECT_EQ(NonNegative(INT_MIN), 0);
    EXPECT_EQ(NonNegative(0), 0);
    EXPECT_EQ(NonNegative(7), 7);
}

TEST(DataHelpers, FloatFromSeptetsTakesTopBitsFromTheFifthValue)
{
    EXPECT_EQ(FloatFromSeptets(0x3F, 0x00, 0x00, 0x00, 0x20, FALSE), 1.0f);
    // Only the low 7 bits of a value count; the top bit comes from w4.
    EXPECT_EQ(FloatFromSeptets(0xBF, 0x00, 0x00, 0x00, 0x20, FALSE), 1.0f);
    EXPECT_EQ(FloatFromSeptets(0x40, 0x00, 0x00, 0x00, 0x40, FALSE), -2.0f);   // 0xC0000000
    // 0x3F800001 = 1 + 2^-23: every byte in its place.
    EXPECT_EQ(FloatFromSeptets(0x3F, 0x00, 0x00, 0x01, 0x20, FALSE), 1.0f + 0x1p-23f);
    // Swapped, w3 gives the most significant byte and bit 3 of w4 its top bit.
    EXPECT_EQ(FloatFromSeptets(0x00, 0x00, 0x00, 0x3F, 0x10, TRUE), 1.0f);
    EXPECT_EQ(FloatFromSeptets(0x00, 0x00, 0x00, 0x40, 0x08, TRUE), -2.0f);
}

TEST(DataHelpers, FloatFromBytesTakesTheLowBytesLowestFirst)
{
    EXPECT_EQ(FloatFromBytes(0x00, 0x00, 0x80, 0x3F), 1.0f);
    EXPECT_EQ(FloatFromBytes(0x1200, 0x3400, 0x5680, 0x78C0), -4.0f);
    EXPECT_EQ(FloatFromBytes(0x01, 0x00, 0x80, 0x3F), 1.0f + 0x1p-23f);
}

namespace {

// A memory file with the given content, positioned at its end.
class FileWith {
public:
    explicit FileWith(const std::string& content)
    {
        if (!content.empty())
            m_file.Write(content.data(), static_cast<UINT>(content.size()));
    }
    CMemFile* operator->() { return &m_file; }
    CMemFile* get() { return &m_file; }

private:
    CMemFile m_file;
};

} // namespace

TEST(FindTextInFile, FindsTheFirstOccurrenceFromTheStart)
{
    struct Case {
        std::string content;
        const char* text;
        LONGLONG expected;
    } cases[] = {
        {"TRAN", "TRAN", 0},             // the text fills the whole file
        {"xxTRANxxTRAN", "TRAN", 2},     // the first one
        {"xxxTRA", "TRA", 3},            // at the very end
        {"xxTRAxN", "TRAN", -1},
        {"TRA", "TRAN", -1},             // longer than the file
        {"", "T", -1},                   // empty file
        {std::string("a\0TRAN", 6), "TRAN", 2},
    };
    for (const Case& c : cases) {
        FileWith file(c.content);
        EXPECT_EQ(FindTextInFile(file.get(), c.text), c.expected) << c.text << " in " << c.content;
    }
}

TEST(FindTextInFile, MissingArgumentsFindNothing)
{
    FileWith file("abc");
    EXPECT_EQ(FindTextInFile(nullptr, "a"), -1);
    EXPECT_EQ(FindTextInFile(file.get(), nullptr), -1);
    EXPECT_EQ(FindTextInFile(file.get(), ""), -1);
}

TEST(FindTextInFile, FindsAcrossReadChunksAndKeepsThePosition)
{
    // Straddles the 64 KiB reads; a partial match just before it must not hide it.
    std::string content(65536 - 6, 'x');
    content += "MARMARKER";
    content += std::string(1000, 'y');
    FileWith file(content);
    file->Seek(10, CFile::begin);
    EXPECT_EQ(FindTextInFile(file.get(), "MARKER"), 65536 - 6 + 3);
    EXPECT_EQ(file->GetPosition(), 10u);
    EXPECT_EQ(FindTextInFile(file.get(), "yyyyz"), -1);
    EXPECT_EQ(file->GetPosition(), 10u);
}

// --- System and time ------------------------------------------------------

TEST(SystemHelpers, WaitMillisecondsWaitsAtLeastTheTimeGiven)
{
    const auto start = std::chrono::steady_clock::now();
    WaitMilliseconds(20);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));

    const auto before = std::chrono::steady_clock::now();
    WaitMilliseconds(0);   // more than 0 ms: returns after the first whole millisecond
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1));
}

TEST(SystemHelpers, CurrentDateTimeIsNowToTheSecond)
{
    const COleDateTime before(std::time(nullptr));
    const COleDateTime now = GetCurrentDateTime();
    const COleDateTime after(std::time(nullptr));
    ASSERT_EQ(now.GetStatus(), COleDateTime::valid);
    EXPECT_TRUE(before <= now && now <= after);
    const double seconds = static_cast<DATE>(now) * 86400.0;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-3);
}

TEST(SystemHelpers, ChangeDirectoryTellsWhetherItWorked)
{
    char saved[4096] = {};
    ASSERT_GT(GetCurrentDirectory(sizeof saved, saved), 0u);
    const std::filesystem::path target = std::filesystem::temp_directory_path() / ("morvex-cd-" + std::to_string(getpid()));
    std::filesystem::create_directories(target);

    EXPECT_TRUE(ChangeDirectory(target.c_str()));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(target));
    EXPECT_FALSE(ChangeDirectory((target / "missing").c_str()));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(target));
    EXPECT_FALSE(ChangeDirectory(""));
    EXPECT_FALSE(ChangeDirectory(nullptr));

    ASSERT_TRUE(SetCurrentDirectory(saved));
    std::filesystem::remove_all(target);
}

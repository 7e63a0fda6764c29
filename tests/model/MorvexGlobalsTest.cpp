#include "model/MorvexGlobals.h"

#include "platform/base/FileSystem.h"
#include "platform/base/InstallationSettings.h"
#include "platform/base/LastError.h"

#include "tests/platform/base/TempConfigHome.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The test program started again with this variable set plays the second
// instance: it creates the single-instance mutex of that name and exits
// with 1 when another instance held it, 0 when not, 2 without a handle.
// This runs before main, so nothing else of the test program has started.
const char kSecondInstanceVariable[] = "MORVEX_TEST_SECOND_INSTANCE";

[[maybe_unused]] const bool kIsSecondInstance = [] {
    const char* name = std::getenv(kSecondInstanceVariable);
    if (name == nullptr)
        return false;
    const BOOL bFirst = CreateSingleInstanceMutex(name);
    _exit(SingleInstanceMutex == nullptr ? 2 : (bFirst ? 0 : 1));
}();

int RunSecondInstance(const std::string& name)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    env.push_back(std::string(kSecondInstanceVariable) + "=" + name);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char arg0[] = "second-instance";
    char* argv[] = {arg0, nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

CString CurrentDirectory()
{
    char buffer[4096] = {};
    const DWORD n = GetCurrentDirectory(sizeof buffer, buffer);
    return CString(buffer, static_cast<int>(n));
}

// Keeps the program paths as they were, so that tests may change them.
class ProgramPathsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        WorkingDirectory = m_saved[0];
        ParametersDatabasePath = m_saved[1];
        PersonalsDatabasePath = m_saved[2];
        PersonalFilesDirectory = m_saved[3];
        UploadDirectory = m_saved[4];
        RaceFilesDirectory = m_saved[5];
    }

private:
    CString m_saved[6] = {WorkingDirectory,       ParametersDatabasePath, PersonalsDatabasePath,
                          PersonalFilesDirectory, UploadDirectory,        RaceFilesDirectory};
};

} // namespace

// --- Start values ---------------------------------------------------------

TEST(MorvexGlobals, TextsAndTablesStartWithTheirShippedValues)
{
    const char* const expectedMonths[12] = {"January", "February", "March",     "April",   "May",      "Jun",
                                            "July",    "August",   "September", "Oktober", "November", "December"};
    for (int i = 0; i < 12; ++i)
        EXPECT_STREQ(MonthNames[i], expectedMonths[i]) << "month " << i + 1;

    EXPECT_EQ(std::strlen(WordDelimiters), 32u);
    EXPECT_STREQ(WordDelimiters, ";:,.?_'/\"\\@`~!#$%^&*()-=+[{]}|<>");

    const char* const expectedFormats[PGF_COUNT] = {"%c", "%d", "%d", "%u", "%u", "%f", "%lf"};
    for (int i = 0; i < PGF_COUNT; ++i)
        EXPECT_STREQ(PropertyGridValueFormats[i], expectedFormats[i]) << "kind " << i;

    EXPECT_TRUE(CurrentLanguageKey.IsEmpty());
    EXPECT_TRUE(CurrentSubdeviceTypeKey.IsEmpty());
    for (const CString& text : RaceTexts)
        EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(ReleasedObjects.IsEmpty());
    EXPECT_STREQ(PersonalFileExtension, ".pdb");
    EXPECT_STREQ(CalibrationFileExtension, ".cdb");
    EXPECT_STREQ(RaceFileExtension, ".rdb");
}

TEST(MorvexGlobals, LongFormatFitsTheThirtyTwoBitLong)
{
    // The grid formats LONG values with this entry; scanning one must not
    // write past the 4 bytes of a LONG.
    struct {
        LONG value;
        LONG guard;
    } cell{0, 0x5A5A5A5A};
    ASSERT_EQ(std::sscanf("-123456", PropertyGridValueFormats[PGF_LONG], &cell.value), 1);
    EXPECT_EQ(cell.value, -123456);
    EXPECT_EQ(cell.guard, 0x5A5A5A5A);
}

TEST(MorvexGlobals, PathsBeforeStartUpLieInTheStartDirectory)
{
    // Nothing in this process has changed the directory or built the paths yet.
    const CString start = CurrentDirectory() + "/";
    EXPECT_EQ(ParametersDatabasePath, start + "MorvexParameters.mvb");
    EXPECT_EQ(PersonalsDatabasePath, start + "MorvexPersonals.mvb");
    EXPECT_TRUE(WorkingDirectory.IsEmpty());
    EXPECT_TRUE(PersonalFilesDirectory.IsEmpty());
    EXPECT_TRUE(UploadDirectory.IsEmpty());
    EXPECT_TRUE(RaceFilesDirectory.IsEmpty());
}

TEST(MorvexGlobals, ConstantsHoldTheirValues)
{
    EXPECT_EQ(std::bit_cast<std::uint32_t>(NoValueFloat), 0x7FFFFFFFu);
    EXPECT_TRUE(IsNoValue(NoValueFloat));
    // Calibration tables keep it widened to double.
    EXPECT_TRUE(IsNoValue(static_cast<double>(NoValueFloat)));
    EXPECT_FALSE(IsNoValue(0.0f));
    EXPECT_FALSE(IsNoValue(std::numeric_limits<float>::infinity()));

    EXPECT_FLOAT_EQ(SquareRootOf3 * SquareRootOf3, 3.0f);
}

TEST(MorvexGlobals, SliderBoundsAreNewYearsMidnightLocalTime)
{
    struct Case {
        const CTime& bound;
        int year;
    } cases[] = {{SessionSliderMinimumTime, 2000}, {SessionSliderMaximumTime, 2100}};
    for (const Case& c : cases) {
        std::tm t{};
        ASSERT_NE(c.bound.GetLocalTm(&t), nullptr);
        EXPECT_EQ(t.tm_year + 1900, c.year);
        EXPECT_EQ(t.tm_mon, 0);
        EXPECT_EQ(t.tm_mday, 1);
        EXPECT_EQ(t.tm_hour, 0);
        EXPECT_EQ(t.tm_min, 0);
        EXPECT_EQ(t.tm_sec, 0);
    }
}

TEST(MorvexGlobals, SmallInterfaces)
{
    EXPECT_TRUE(MakeEmptyString().IsEmpty());
    EXPECT_EQ(TextToCode(10, "Left"), 0);
    EXPECT_EQ(TextToCode(11, nullptr), 0);
    EXPECT_EQ(TextToCode(-1, ""), 0);
}

// --- Program paths --------------------------------------------------------

TEST_F(ProgramPathsTest, PathsAreBuiltUnderTheWorkingDirectory)
{
    ASSERT_TRUE(SetWorkingDirectory("/srv/morvex"));
    EXPECT_EQ(WorkingDirectory, CString("/srv/morvex/"));
    BuildProgramPaths();
    EXPECT_EQ(ParametersDatabasePath, CString("/srv/morvex/MorvexParameters.mvb"));
    EXPECT_EQ(PersonalsDatabasePath, CString("/srv/morvex/MorvexPersonals.mvb"));
    EXPECT_EQ(PersonalFilesDirectory, CString("/srv/morvex/PersonalFiles/"));
    EXPECT_EQ(UploadDirectory, CString("/srv/morvex/PersonalFiles/TrainingPeaks/"));
    EXPECT_EQ(RaceFilesDirectory, CString("/srv/morvex/RaceFiles/"));
}

TEST_F(ProgramPathsTest, WorkingDirectoryKeepsOneSeparatorInTheCallersStyle)
{
    ASSERT_TRUE(SetWorkingDirectory("/srv/morvex/"));
    EXPECT_EQ(WorkingDirectory, CString("/srv/morvex/"));

    ASSERT_TRUE(SetWorkingDirectory("D:\\Morvex"));
    EXPECT_EQ(WorkingDirectory, CString("D:\\Morvex\\"));
    BuildProgramPaths();
    EXPECT_EQ(UploadDirectory, CString("D:\\Morvex\\PersonalFiles\\TrainingPeaks\\"));

    EXPECT_FALSE(SetWorkingDirectory(""));
    EXPECT_FALSE(SetWorkingDirectory(nullptr));
    EXPECT_EQ(WorkingDirectory, CString("D:\\Morvex\\"));
}

TEST_F(ProgramPathsTest, InitWorkingDirectoryTakesTheCurrentDirectory)
{
    ASSERT_TRUE(InitWorkingDirectory());
    EXPECT_EQ(WorkingDirectory, CurrentDirectory() + "/");
}

// --- Database passwords ---------------------------------------------------

TEST(MorvexGlobalsPasswords, EachKindHasItsShippedPasswordUntilTheSettingSaysOtherwise)
{
    TempConfigHome home;
    const std::map<MorvexDatabaseKind, const char*> shipped = {
        {MorvexDatabaseKind::Parameters, "plomkishu"},   {MorvexDatabaseKind::Personals, "plomkishu"},
        {MorvexDatabaseKind::ActivityFile, "plomkishu"}, {MorvexDatabaseKind::PersonalFile, "volbet"},
        {MorvexDatabaseKind::RaceFile, "volbet"},        {MorvexDatabaseKind::CalibrationFile, "volbet"},
    };
    std::map<CString, MorvexDatabaseKind> names;
    for (const auto& [kind, password] : shipped) {
        EXPECT_EQ(GetDatabasePassword(kind), CString(password));
        EXPECT_EQ(MakeDatabaseConnect(kind), CString(";PWD=") + password);
        EXPECT_TRUE(names.emplace(GetDatabasePasswordSettingName(kind), kind).second)
            << "two kinds share the setting " << GetDatabasePasswordSettingName(kind);
    }

    ASSERT_TRUE(AfxSetInstallationString(GetDatabasePasswordSettingName(MorvexDatabaseKind::RaceFile), "other"));
    EXPECT_EQ(MakeDatabaseConnect(MorvexDatabaseKind::RaceFile), CString(";PWD=other"));
    EXPECT_EQ(GetDatabasePassword(MorvexDatabaseKind::PersonalFile), CString("volbet"));
}

// --- Registered grid messages ---------------------------------------------

TEST(MorvexGlobalsMessages, GridMessagesGetTheNumbersOfTheirNames)
{
    static std::map<std::string, UINT> registered;
    registered = {{"AFX_WM_PROPERTYCHANGED", 0xC001},
                  {"AFX_WM_PROPERTYITEMCHANGED", 0xC002},
                  {"AFX_WM_SELECTIONCHANGED", 0xC003},
                  {"AFX_WM_SETFOCUS", 0xC004}};
    auto registrar = [](LPCTSTR name) -> UINT {
        const auto it = registered.find(name);
        return it != registered.end() ? it->second : 0;
    };
    ASSERT_TRUE(RegisterPropertyGridMessages(registrar));
    EXPECT_EQ(PropertyChangedMessage, 0xC001u);
    EXPECT_EQ(PropertyItemChangedMessage, 0xC002u);
    EXPECT_EQ(SelectionChangedMessage, 0xC003u);
    EXPECT_EQ(SetFocusMessage, 0xC004u);

    registered.erase("AFX_WM_SETFOCUS");
    EXPECT_FALSE(RegisterPropertyGridMessages(registrar));
    EXPECT_EQ(SetFocusMessage, 0u);
    EXPECT_EQ(PropertyChangedMessage, 0xC001u);
    EXPECT_FALSE(RegisterPropertyGridMessages(nullptr));
}

// --- Single instance ------------------------------------------------------

TEST(MorvexGlobalsSingleInstance, ASecondInstanceFindsTheFirst)
{
    const std::string name = "Global\\{morvex-test-single-instance-" + std::to_string(getpid()) + "}";
    // Nobody holds the name yet: the other process would be the first.
    EXPECT_EQ(RunSecondInstance(name), 0);

    ASSERT_TRUE(CreateSingleInstanceMutex(name.c_str()));
    EXPECT_NE(SingleInstanceMutex, nullptr);
    EXPECT_FALSE(IsAnotherInstanceRunning());

    EXPECT_EQ(RunSecondInstance(name), 1);
}

TEST(MorvexGlobalsSingleInstance, EachWorkingDirectoryHasItsOwnName)
{
    const CString home = MakeSingleInstanceMutexName("/home/rider/.local/share/morvex");
    EXPECT_EQ(home, MakeSingleInstanceMutexName("/home/rider/.local/share/morvex"));
    EXPECT_NE(home, MakeSingleInstanceMutexName("/home/coach/.local/share/morvex"));
    EXPECT_EQ(home.Find(SingleInstanceMutexName), 0);
    // However deep the folder, the name stays short enough for a lock file.
    const CString deep = MakeSingleInstanceMutexName(CString('d', 3000));
    EXPECT_EQ(deep.GetLength(), home.GetLength());
}

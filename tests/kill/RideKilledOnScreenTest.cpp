// A ride killed on the real screen: the built program is walked from its
// first start through the task chooser's MONITOR and "Personal data" to a
// ride on the simulated model-A bike, killed with SIGKILL after three
// minutes of ride time, and started again on the same working directory
// and home. The box of the next start names the kept file; the file holds
// at least the ride's first two minutes, opens in the program from OPN
// without a box, and passes the program's own check and load.
//
// The bike streams four times faster than its own clock, the ride keeping
// its pace in samples, so the three minutes take 45 s. The screenshots of
// each step are kept under the build's Testing/screen folder.

#include "db/CDB_PFL.h"
#include "model/CMOMVX_Errors.h"
#include "session/CMOPFL_SignalContainer.h"
#include "tests/support/ModelAFiles.h"
#include "tests/support/StoredRide.h"
#include "tools/killtest/CKillTestEnvironment.h"
#include "tools/killtest/CKillTestProgram.h"

#include <gtest/gtest.h>

#include "tests/support/ProgramOnScreen.h"
#include "tests/support/RiderOnScreen.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testsupport::FindFrameTitled;
using testsupport::ProgramOnScreen;

constexpr int kSpeed = 4;
constexpr int kRideSeconds = 3 * 60;
constexpr int kKeptSamples = 2 * 60 * CMOPFL_SignalContainer::BaseRate;

// The file checked and loaded as the program loads a stored file; what
// went wrong, if anything.
std::string LoadAsTheProgramDoes(const std::filesystem::path& path, testsupport::StoredRide& ride)
{
    CKillTestProgram program(true);
    {
        CDB_PFL check(CString(path.string()), FALSE);
        if (!check.CheckFile(TRUE, FALSE))
            return "the file check fails";
    }
    CMOPFL_RecallFiles list;
    ride = testsupport::StoredRideOf(testsupport::OpenModelAStoredFile(list, CString(path.string())));
    return program.Errors().GetCount() != 0 ? "the load reported errors" : "";
}

// The personal file the open monitor has marked, or empty.
std::filesystem::path MarkedFile(const std::filesystem::path& folder)
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        if (entry.path().extension() == ".riding")
            return entry.path().parent_path() / entry.path().stem();
    return {};
}

TEST(RideKilledOnScreenTest, ARideKilledAfterThreeMinutesReopensAtTheNextStartWithAtLeastItsFirstTwo)
{
    ProgramOnScreen screen(MORVEX_SCREEN_ARTEFACTS "/RideKilledOnScreenTest");
    std::string why;
    if (!screen.StartScreen(&why))
        GTEST_SKIP() << why;
    Display* x = screen.X();
    const std::filesystem::path personalFiles = screen.WorkingDirectory() / "PersonalFiles";
    ASSERT_TRUE(screen.MakeWorkingDirectory(MORVEX_SOURCE_DIR "/scripts/workdir", MORVEX_STAGING_DIR));
    ASSERT_TRUE(screen.StartBikeA(MORVEX_BIKESIM_A, {"--serial", "22000001", "--speed", std::to_string(kSpeed)}));
    ASSERT_TRUE(screen.StartProgram(MORVEX_PROGRAM));

    Window chooser = 0;
    ASSERT_TRUE(testsupport::WalkFirstStart(screen, 0, &chooser));
    screen.Click(chooser, 72, 162);
    Window personalData = 0;
    ASSERT_TRUE(screen.AwaitWindow("Personal data", &personalData, 60s));
    testsupport::EnterNewRider(screen, personalData);

    // The monitor window over the rider's new file, which it marks.
    Window frame = 0;
    ASSERT_TRUE(screen.Await("the monitor window", [&] { return (frame = FindFrameTitled(x, "[Monitor - ")) != 0; },
                             60s));
    std::filesystem::path file;
    ASSERT_TRUE(screen.Await("the mark of the monitor's file", [&] { return !(file = MarkedFile(personalFiles)).empty(); },
                             30s));
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    screen.Step("monitor");

    // ">" connects and starts; the ride goes on for its three minutes.
    screen.Click(frame, 35, 64);
    const auto rideStart = std::chrono::steady_clock::now();
    for (int nSeconds = 30; nSeconds <= kRideSeconds; nSeconds += 30) {
        std::this_thread::sleep_until(rideStart + std::chrono::milliseconds(nSeconds * 1000 / kSpeed));
        screen.Step("riding " + std::to_string(nSeconds) + " s");
    }
    screen.KillProgram();
    screen.Step("killed");
    ASSERT_TRUE(std::filesystem::exists(file.string() + ".riding")) << "the kill left no mark";

    // The next start names the kept file in one box.
    ASSERT_TRUE(screen.StartProgram(MORVEX_PROGRAM));
    screen.Step("second start");
    Window box = 0;
    ASSERT_TRUE(screen.AwaitWindow("INFO", &box, 90s));
    screen.Step("cut-off box");
    // Its text, as a rider copies it: all of it selected and copied.
    screen.Click(box, 230, 74);
    screen.Key(XK_a, true);
    screen.Key(XK_c, true);
    std::string text;
    ASSERT_TRUE(screen.Await("the box's text on the clipboard", [&] {
        return (text = screen.Clipboard()).find("stopped during a ride") != std::string::npos;
    }, 30s)) << "the clipboard holds \"" << text << "\"";
    EXPECT_NE(text.find(file.filename().string()), std::string::npos)
        << screen.Failure("the box does not name " + file.filename().string() + ": \"" + text + "\"");
    screen.Click(box, 228, 128);
    ASSERT_TRUE(screen.AwaitWindowGone("INFO", 30s));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".riding")) << "the mark stayed after the check";

    // OPN opens the kept file as any other, without a box.
    Window intro = 0;
    ASSERT_TRUE(screen.Await("the task chooser", [&] { return (intro = testsupport::FindWindowOfSize(x, 749, 380)) != 0; },
                             60s));
    screen.Click(intro, 16 + 70, 297 + 32);
    ASSERT_TRUE(screen.Await("the end of the task chooser", [&] { return testsupport::FindWindowOfSize(x, 749, 380) == 0; },
                             30s));
    ASSERT_TRUE(screen.AwaitWindow(testsupport::kModelAFrameTitle, &frame, 30s));
    screen.Click(frame, 127, 64);
    Window chooserDialog = 0;
    ASSERT_TRUE(screen.AwaitWindow("Open personal file", &chooserDialog, 60s));
    screen.Step("open personal file");
    screen.Key(XK_l, true);
    screen.Type(file.string());
    screen.Key(XK_Return);
    ASSERT_TRUE(screen.Await("the kept file open", [&] { return (frame = FindFrameTitled(x, "[Name: NOVAK JANA")) != 0; },
                             60s));
    screen.Step("kept file open");
    EXPECT_EQ(testsupport::FindMappedWindow(x, " "), 0u) << screen.Failure("a box came with the kept file");

    // Ctrl+X ends the program; then the file is loaded here as the program
    // loads it.
    XSetInputFocus(x, frame, RevertToParent, CurrentTime);
    screen.Key(XK_x, true);
    int status = 0;
    ASSERT_TRUE(screen.AwaitProgramEnd(90s, &status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the program ended with " << status;

    CKillTestEnvironment(screen.WorkingDirectory(), screen.ConfigHome()).Enter();
    testsupport::StoredRide ride;
    EXPECT_EQ(LoadAsTheProgramDoes(file, ride), "");
    EXPECT_EQ(ride.nSessions, 1);
    EXPECT_GE(ride.nForceSamples, kKeptSamples) << "of " << kRideSeconds * CMOPFL_SignalContainer::BaseRate << " ridden";
    EXPECT_GE(ride.nWholeEnd, kKeptSamples);
    EXPECT_LE(ride.nForceSamples, kRideSeconds * CMOPFL_SignalContainer::BaseRate);
    ::testing::Test::RecordProperty("kept_samples", static_cast<int>(ride.nForceSamples));
}

} // namespace

// The live race and its replay in the real main frame on the headless
// display, run by hand:
//   morvex_race_bench [--gtest_filter=...]
//
// Live: a race of eight riders on eight simulated model-A bikes, each a
// morvex_bikesim_a process of its own on a pseudo-terminal riding its
// race at its own speed (ten race messages a second, as the bikes send
// them), opened by "Race..." and started by Start; the program runs its
// message loop in real time, the timing thread on its real clock. From
// the go to the last finish (about one minute) the CPU time of the GUI
// thread and of the whole program (GUI, timing thread and the bikes'
// workers) is taken, as a share of one core (aim: under 5 % for the two
// together).
// Replay: the saved race opened by "Open Race from database..." and
// replayed on its 50 ms ticks until every racer finished; the same shares.

#include "config/CMOMVX_Devices.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "race/CRFL_Bar_Race_RaceTrack.h"
#include "res/resource.h"
#include "session/race/NewRaceFile.h"
#include "tests/app/RaceBikesFixture.h"
#include "tests/support/ModelADeviceRecord.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRacers = 8;
constexpr double kDistance = 600.0;

double CpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double WallSeconds()
{
    return CpuSeconds(CLOCK_MONOTONIC);
}

// A simulated bike in a process of its own; stopped with the bench.
struct BikeProcess {
    pid_t pid = -1;
    std::string serial;
};

class RaceBench : public RaceBikesTest {
protected:
    void BeforeStart() override
    {
        RaceBikesTest::BeforeStart();
        // Real time: the program's clocks run as in a ride.
        user::SetManualMessageClock(false);
        timing::SetManualPerformanceCounter(false);
    }
    void TearDown() override
    {
        RaceBikesTest::TearDown();
        for (const BikeProcess& bike : m_bikes) {
            // A simulated bike keeps nothing; one writing to a closed line never reads its signal.
            ::kill(bike.pid, SIGKILL);
            ::waitpid(bike.pid, nullptr, 0);
            ::unsetenv(("MORVEX_FTDI_PORT_" + bike.serial).c_str());
        }
    }

    // Bike i rides at 10 + 0.2 i m/s, sending live messages at the rate
    // too (0: race messages only); its device is in the program's list.
    bool StartBikes(int nLiveRate)
    {
        const std::string rate = std::to_string(nLiveRate);
        g_pMOMVX_Devices->RemoveAllChildren(FALSE);
        for (int i = 0; i < kRacers; ++i) {
            const std::string ride = ::testing::TempDir() + "race_bench_ride" + std::to_string(i) + ".txt";
            std::ofstream(ride) << "600 " << 10.0 + 0.2 * i << " 90 250 150\n";
            BikeProcess bike;
            bike.serial = std::to_string(22000001 + i);
            int out[2];
            if (::pipe(out) != 0)
                return false;
            bike.pid = ::fork();
            if (bike.pid == 0) {
                ::dup2(out[1], 1);
                ::close(out[0]);
                ::execl(MORVEX_BIKESIM_A, MORVEX_BIKESIM_A, "--serial", bike.serial.c_str(), "--rate", rate.c_str(),
                        "--race", ride.c_str(), static_cast<char*>(nullptr));
                ::_exit(127);
            }
            ::close(out[1]);
            m_bikes.push_back(bike);
            // "MORVEX_FTDI_PORT_<serial>=<pty>"
            std::string line;
            char c = 0;
            while (::read(out[0], &c, 1) == 1 && c != '\n')
                line += c;
            ::close(out[0]);
            const size_t nEquals = line.find('=');
            if (nEquals == std::string::npos)
                return false;
            ::setenv(line.substr(0, nEquals).c_str(), line.substr(nEquals + 1).c_str(), 1);
            auto* pDevice = new CMOMVX_Device;
            testsupport::SetModelADevice(*pDevice, std::atoi(bike.serial.c_str()));
            pDevice->m_bEnabled = TRUE;
            g_pMOMVX_Devices->InsertChild(pDevice, -1, FALSE);
        }
        return true;
    }
    CString MakeEightRiderRace()
    {
        CNewRace race;
        race.date = COleDateTime(2025, 6, 1, 9, 0, 0);
        race.strSubDeviceType = "SDE_ZENTROVA";
        race.dDistance = kDistance;
        static const char* const names[kRacers] = {"Anna", "Bea", "Cid", "Dora", "Emil", "Fay", "Gus", "Hal"};
        static const COLORREF colours[kRacers] = {RGB(255, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 255),
                                                  RGB(255, 160, 0), RGB(160, 0, 160), RGB(0, 160, 160),
                                                  RGB(120, 120, 0), RGB(255, 255, 255)};
        for (int i = 0; i < kRacers; ++i) {
            CString strDevice;
            strDevice.Format("%d", 22000001 + i);
            race.racers.push_back({i + 1, "Berg", names[i], static_cast<short>(i + 1), strDevice, colours[i]});
        }
        return CreateNewRaceFile(race);
    }
    // The message loop as the program runs it, until done says so or the
    // seconds are over: FALSE on the time-out.
    bool RunLoop(double dSeconds, const std::function<bool()>& done)
    {
        // The program's own loop: what came is handled and the idle passes
        // follow, paced as the program paces them; then the thread sleeps
        // until the next message.
        const double dEnd = WallSeconds() + dSeconds;
        while (WallSeconds() < dEnd) {
            m_app->PumpPendingMessages();
            if (done())
                return true;
            ::WaitMessage();
        }
        return false;
    }
    void Measure(const char* pszName, double dSeconds, const std::function<bool()>& done)
    {
        const double dWall0 = WallSeconds();
        const double dGui0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double dAll0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        EXPECT_TRUE(RunLoop(dSeconds, done)) << pszName;
        const double dWall = WallSeconds() - dWall0;
        const double dGui = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - dGui0;
        const double dAll = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - dAll0;
        std::printf("%-8s %6.1f s   GUI thread %5.2f %% of a core   program %5.2f %% of a core%s\n", pszName, dWall,
                    100.0 * dGui / dWall, 100.0 * dAll / dWall, 100.0 * dAll / dWall >= 5.0 ? "  MISSED" : "");
    }

    std::vector<BikeProcess> m_bikes;
};

// The bikes' live rate: 0 (race messages only) or the simulated bike's 100.
class RaceBenchRates : public RaceBench, public ::testing::WithParamInterface<int> {};

TEST_P(RaceBenchRates, EightBikesLiveThenTheReplay)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::printf("live messages: %d a second a bike\n", GetParam());
    ASSERT_TRUE(StartBikes(GetParam()));
    const CString path = MakeEightRiderRace();
    RunAndSave(path, "Bench");
    m_raceMenu.raceFiles = {path};
    MainFrame()->SendMessage(WM_COMMAND, ID_RACE, 0);
    Pump();
    CRFL_Document* pDocument = ActiveRace();
    ASSERT_NE(pDocument, nullptr);
    CRFL_View* pView = ViewOf(pDocument);
    const std::vector<CMORFL_Person*> racers = Racers(pDocument);
    ASSERT_EQ(racers.size(), static_cast<size_t>(kRacers));
    pView->SendMessage(WM_COMMAND, 3020, 0);
    CMORFL* pFile = pDocument->GetRaceFile();
    ASSERT_TRUE(RunLoop(20.0, [&] { return pFile->TestRaceState(RACESTATE_RUNNING) != FALSE; }));
    Measure("live", 120.0, [&] { return pView->GetFinished().size() == racers.size(); });

    pView->SendMessage(WM_COMMAND, 3035, 0);
    CloseNow(pDocument);
    CRFL_Document* pRecall = OpenStored(
        (std::filesystem::path(RaceFilesDirectory.GetString()) / "RACE_Bench_01062025_090000.rdb").c_str());
    ASSERT_NE(pRecall, nullptr);
    m_app->OnIdle(0);
    CRFL_View* pReplay = ViewOf(pRecall);
    pReplay->SendMessage(WM_COMMAND, 3020, 0);
    Measure("replay", 120.0, [&] { return pReplay->GetFinished().size() == racers.size(); });
    CloseNow(pRecall);
}

INSTANTIATE_TEST_SUITE_P(LiveRates, RaceBenchRates, ::testing::Values(0, 100));

} // namespace

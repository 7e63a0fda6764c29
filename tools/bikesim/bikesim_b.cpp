// A simulated model-B bike to try the program without one:
//   morvex_bikesim_b FOLDER VENDOR_ID PRODUCT_ID [SERIAL [LIVE_MS]]
//                    [--silent] [--identity ID [SUBDEVICE]] [--ride FILE [--offset F]]
//                    [--storage ROOT FOLDER [--storage-delay MS] [--storage-refuse]]
// with the ids of the model-B settings, then start the program with
// MORVEX_HID_SIM=FOLDER. --ride rides the script of morvex_bikesim_a
// (lines of 'seconds cadence peakForce heartRate [rightPeakForce]') at its
// rate of 100 samples a second; --offset is the force offset (model A's
// default 40, so that both bikes give the same forces). Identify (33) is answered with message 33 from
// the [DEVICES] id 20 and sub-device 28 unless --identity names others;
// --silent answers nothing. SIGUSR1 makes the bike go silent mid-ride (no
// live reports, no answer), SIGUSR2 makes it speak again. Ends on Ctrl-C.

#include "tools/bikesim/ModelBBikeSim.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_bStop = 0;

volatile std::sig_atomic_t g_nSilence = -1;   // 1 go silent, 0 speak again

void OnSignal(int)
{
    g_bStop = 1;
}

void OnSilence(int nSignal)
{
    g_nSilence = nSignal == SIGUSR1 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<const char*> positional;
    bool bSilent = false;
    int nIdentity = bikesim::ModelBBikeSim::DefaultIdentity;
    int nSubDeviceId = bikesim::ModelBBikeSim::DefaultSubDeviceId;
    bool bUsage = false;
    std::string strRide;
    std::string strRace;
    int nForceOffset = 40;
    std::string strSystemRoot;
    std::string strProgrammingFolder;
    std::string strStorageFolder;
    int nStorageDelayMs = 0;
    bool bStorageRefused = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--programming") == 0 && i + 2 < argc) {
            strSystemRoot = argv[++i];
            strProgrammingFolder = argv[++i];
        } else if (std::strcmp(argv[i], "--storage") == 0 && i + 2 < argc) {
            strSystemRoot = argv[++i];
            strStorageFolder = argv[++i];
        } else if (std::strcmp(argv[i], "--storage-delay") == 0 && i + 1 < argc) {
            nStorageDelayMs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--storage-refuse") == 0) {
            bStorageRefused = true;
        } else if (std::strcmp(argv[i], "--ride") == 0 && i + 1 < argc) {
            strRide = argv[++i];
        } else if (std::strcmp(argv[i], "--offset") == 0 && i + 1 < argc) {
            nForceOffset = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--silent") == 0) {
            bSilent = true;
        } else if (std::strcmp(argv[i], "--race") == 0 && i + 1 < argc) {
            strRace = argv[++i];
        } else if (std::strcmp(argv[i], "--identity") == 0 && i + 1 < argc) {
            nIdentity = std::atoi(argv[++i]);
            if (i + 1 < argc && argv[i + 1][0] != '-')
                nSubDeviceId = std::atoi(argv[++i]);
        } else if (argv[i][0] == '-') {
            bUsage = true;
        } else {
            positional.push_back(argv[i]);
        }
    }
    if (bUsage || positional.size() < 3 || positional.size() > 5) {
        std::fprintf(stderr, "usage: %s FOLDER VENDOR_ID PRODUCT_ID [SERIAL [LIVE_MS]] [--silent] [--identity ID [SUBDEVICE]]\n"
                     "       [--ride FILE [--offset F]] [--race builtin|FILE]\n"
                     "  --race: after command 77 (answered with 77) the bike sends its race ride as\n"
                     "  stroke reports 84, ten a second; FILE: lines of\n"
                     "  'seconds speed(m/s) cadence power heartRate'\n"
                     "  --programming ROOT FOLDER: command 114 mounts FOLDER as the volume\n"
                     "  \"xxZentrovaZPCxx\" in the stand-in volumes at ROOT (MORVEX_SYSTEM_ROOT)\n"
                     "  --storage ROOT FOLDER: 107 then 87 mount FOLDER as the volume \"ZB<serial>\" at ROOT\n"
                     "  and bring the bike back under its serial plus 500000; 88 ends it (with\n"
                     "  --programming, give both the same ROOT); --storage-delay MS waits before\n"
                     "  each switch, --storage-refuse ignores 87 and 88\n",
                     argv[0]);
        return 2;
    }
    const auto nVendorId = static_cast<std::uint16_t>(std::strtoul(positional[1], nullptr, 0));
    const auto nProductId = static_cast<std::uint16_t>(std::strtoul(positional[2], nullptr, 0));
    // A serial inside the model-B range of the device-type table.
    const std::string strSerial = positional.size() > 3 ? positional[3] : "25000001";
    const int nLiveMs = positional.size() > 4 ? std::atoi(positional[4]) : 40;

    // The folder is the simulator's own: made when missing, as the README runs it.
    std::error_code error;
    std::filesystem::create_directories(positional[0], error);
    if (error) {
        std::fprintf(stderr, "cannot make %s: %s\n", positional[0], error.message().c_str());
        return 1;
    }
    // Made before the bike, so that it outlives the bike's thread.
    std::unique_ptr<bikesim::VolumeStandIn> volumes;
    if (!strSystemRoot.empty())
        volumes = std::make_unique<bikesim::VolumeStandIn>(strSystemRoot);
    bikesim::ModelBBikeSim bike(positional[0], nVendorId, nProductId, strSerial);
    if (volumes && !strProgrammingFolder.empty()) {
        std::filesystem::create_directories(strProgrammingFolder, error);
        bike.SetProgrammingVolume(volumes.get(), strProgrammingFolder);
    }
    if (volumes && !strStorageFolder.empty()) {
        std::filesystem::create_directories(strStorageFolder, error);
        bike.SetStorageVolume(volumes.get(), strStorageFolder);
        bike.SetStorageSwitch(bStorageRefused ? bikesim::ModelBBikeSim::StorageSwitch::Refused
                                              : bikesim::ModelBBikeSim::StorageSwitch::Prompt,
                              nStorageDelayMs);
    }
    if (!strRide.empty()) {
        std::ifstream in(strRide);
        std::stringstream text;
        text << in.rdbuf();
        const bikesim::Ride ride = bikesim::Ride::Parse(text.str());
        if (ride.IsEmpty()) {
            std::fprintf(stderr, "morvex_bikesim_b: no ride in %s\n", strRide.c_str());
            return 1;
        }
        bike.SetRide(ride, nForceOffset);
    }
    if (!strRace.empty() && strRace != "builtin") {
        std::ifstream in(strRace);
        std::stringstream text;
        text << in.rdbuf();
        const bikesim::RaceRide race = bikesim::RaceRide::Parse(text.str());
        if (race.IsEmpty()) {
            std::fprintf(stderr, "morvex_bikesim_b: no race in %s\n", strRace.c_str());
            return 1;
        }
        bike.SetRaceRide(race);
    }
    bike.SetSilent(bSilent);
    bike.SetIdentity(nIdentity, nSubDeviceId);
    if (!bike.Start()) {
        std::fprintf(stderr, "cannot serve %s\n", bike.SocketPath().c_str());
        return 1;
    }
    bike.SetLiveInterval(nLiveMs);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("model-B bike %s at %s\n", strSerial.c_str(), bike.SocketPath().c_str());
    std::fflush(stdout);
    std::signal(SIGUSR1, OnSilence);
    std::signal(SIGUSR2, OnSilence);
    bool bRacing = false;
    while (!g_bStop) {
        if (strRace.empty()) {
            pause();
        } else {
            usleep(100000);
            if (!bRacing) {
                for (const bikesim::HidReport& report : bike.ReceivedReports())
                    bRacing = bRacing || report[2] == bikesim::ModelBBikeSim::RaceReadyCommand;
            }
            if (bRacing && !bSilent)
                bike.QueueRaceReports(1);
        }
        if (g_nSilence >= 0) {
            const bool bGoSilent = g_nSilence == 1;
            g_nSilence = -1;
            bike.SetSilent(bGoSilent || bSilent);
            bike.SetLiveInterval(bGoSilent ? 0 : nLiveMs);
        }
    }
    bike.Stop();
    return 0;
}

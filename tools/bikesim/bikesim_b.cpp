// A simulated model-B bike to try the program without one:
//   morvex_bikesim_b FOLDER VENDOR_ID PRODUCT_ID [SERIAL [LIVE_MS]]
// with the ids of the model-B settings, then start the program with
// MORVEX_HID_SIM=FOLDER. Ends on Ctrl-C.

#include "tools/bikesim/ModelBBikeSim.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_bStop = 0;

void OnSignal(int)
{
    g_bStop = 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FOLDER VENDOR_ID PRODUCT_ID [SERIAL [LIVE_MS]]\n", argv[0]);
        return 2;
    }
    const auto nVendorId = static_cast<std::uint16_t>(std::strtoul(argv[2], nullptr, 0));
    const auto nProductId = static_cast<std::uint16_t>(std::strtoul(argv[3], nullptr, 0));
    // A serial inside the model-B range of the device-type table.
    const std::string strSerial = argc > 4 ? argv[4] : "25000001";
    const int nLiveMs = argc > 5 ? std::atoi(argv[5]) : 40;

    // The folder is the simulator's own: made when missing, as the README runs it.
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    if (error) {
        std::fprintf(stderr, "cannot make %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    bikesim::ModelBBikeSim bike(argv[1], nVendorId, nProductId, strSerial);
    if (!bike.Start()) {
        std::fprintf(stderr, "cannot serve %s\n", bike.SocketPath().c_str());
        return 1;
    }
    bike.SetLiveInterval(nLiveMs);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("model-B bike %s at %s\n", strSerial.c_str(), bike.SocketPath().c_str());
    std::fflush(stdout);
    while (!g_bStop)
        pause();
    bike.Stop();
    return 0;
}

// Runs the model-A bike's simulated bootloader until interrupted, printing
// the variable that points the application at it; at the end it tells
// what was programmed.

#include "tools/bikesim/ModelABootloaderSim.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// The handler does nothing but set this flag, and the main loop reads it; volatile sig_atomic_t is
// the type the language allows for sharing between the two.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
}

int Usage()
{
    std::fprintf(stderr, "usage: morvex_bootloader_a [--serial N] [--refuse sync|erase|blank|program] [--silent]\n"
                         "       [--application TTY]   (the bike the started application answers as)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    using Refusal = bikesim::ModelABootloaderSim::Refusal;
    std::string serial = "22000001";
    bikesim::ModelABootloaderSim::Options options;
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value but stands last matches none of the branches guarded by
        // this and ends in Usage(), so a lone "--serial" returns 2 before anything is started.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--serial") == 0 && hasValue) {
            serial = argv[++i];
        } else if (std::strcmp(argv[i], "--application") == 0 && hasValue) {
            options.application = argv[++i];
        } else if (std::strcmp(argv[i], "--silent") == 0) {
            options.silent = true;
        } else if (std::strcmp(argv[i], "--refuse") == 0 && hasValue) {
            const std::string step = argv[++i];
            if (step == "sync")
                options.refuse = Refusal::Sync;
            else if (step == "erase")
                options.refuse = Refusal::Erase;
            else if (step == "blank")
                options.refuse = Refusal::BlankCheck;
            else if (step == "program")
                options.refuse = Refusal::Program;
            else
                return Usage();
        } else {
            return Usage();
        }
    }
    bikesim::ModelABootloaderSim bootloader(options);
    if (!bootloader.Start()) {
        std::fprintf(stderr, "morvex_bootloader_a: no pseudo-terminal\n");
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("MORVEX_FTDI_PORT_%s=%s\n", serial.c_str(), bootloader.SlavePath().c_str());
    // Piped stdout is block-buffered, so without the flush a script waiting for the variable would
    // see nothing while the loop below sleeps.
    std::fflush(stdout);
    while (!g_stop)
        ::pause();
    // The summary is taken after the stop, so it describes the finished run.
    bootloader.Stop();
    const std::vector<std::uint8_t> flash = bootloader.Flash();
    // 0xFF counts as blank, so a programmed byte that happens to be 0xFF is left out: 02 FF 10 on
    // otherwise blank flash gives 2, not 3.
    const auto programmed = std::count_if(flash.begin(), flash.end(), [](std::uint8_t b) { return b != 0xFF; });
    std::printf("%zu frames, %ld flash bytes not blank, application %s\n", bootloader.Frames().size(),
                static_cast<long>(programmed), bootloader.ApplicationStarted() ? "started" : "not started");
    return 0;
}

// Runs a simulated model-A bike until interrupted, printing the variable
// that points the application at it. SIGUSR1 makes the bike go silent
// mid-ride (no stream, no answer), as one whose cable broke; SIGUSR2 makes
// it speak again; SIGHUP reads the word to hold from the hold file.

#include "tools/bikesim/ModelABikeSim.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// The handlers only set flags of this type, which may be written from a signal handler, and the
// main loop does the work.
volatile std::sig_atomic_t g_stop = 0;

// -1 means that no request is waiting.
volatile std::sig_atomic_t g_silence = -1;   // 1 go silent, 0 speak again

// The running bike, for the stop signals: a write to a line nobody reads
// would otherwise keep the main loop from ever seeing g_stop.
std::atomic<bikesim::ModelABikeSim*> g_pBike {nullptr};
// A handler may interrupt the main thread anywhere; an atomic that used a lock could then block on
// itself.
static_assert(std::atomic<bikesim::ModelABikeSim*>::is_always_lock_free);

void OnSignal(int)
{
    g_stop = 1;
    // The pointer is null outside the time between Start and Stop, and then only the flag is set.
    if (bikesim::ModelABikeSim* pBike = g_pBike.load())
        pBike->RequestStop();
}

void OnSilence(int nSignal)
{
    // One handler serves both signals and tells them apart by number. A later signal replaces a
    // request not yet handled.
    g_silence = nSignal == SIGUSR1 ? 1 : 0;
}

volatile std::sig_atomic_t g_hold = 0;

// Opening and parsing a file is not allowed in a signal handler, so this leaves the reading to the
// main loop.
void OnHold(int)
{
    g_hold = 1;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: morvex_bikesim_a [--serial N] [--rate HZ] [--speed N] [--offset F]\n"
                 "                        [--ride FILE] [--log SECONDS] [--record OUT --messages N]\n"
                 "                        [--silent] [--identity ID] [--hold-file FILE]\n"
                 "                        [--commands OUT] [--race builtin|FILE]\n"
                 "  FILE: lines of 'seconds cadence peakForce heartRate [rightPeakForce]'\n"
                 "  --speed: live messages go out N times faster than HZ, for tests\n"
                 "  --log: the log card holds the ride's first SECONDS as session 0\n"
                 "  --record: writes the ride's first N live messages into OUT, as the bike\n"
                 "  would stream them, instead of running the bike\n"
                 "  identify (33) is answered with message 28 from the [DEVICES] id 6, or ID;\n"
                 "  --silent answers no command\n"
                 "  --hold-file: on SIGHUP reads \"POSITION VALUE\" from FILE and holds that\n"
                 "    word of the live record (1 force, 4 heart rate; position -1 lets go)\n"
                 "  --commands: at the end writes every received command into OUT, one a\n"
                 "    line: its number, then its payload bytes in decimal\n"
                 "  --race: after the race start (command 78) the bike sends its race ride as\n"
                 "  stroke messages 76, ten a second; FILE: lines of\n"
                 "  'seconds speed(m/s) cadence power heartRate'\n"
                 "  SIGUSR1 silences the running bike, SIGUSR2 lets it speak again\n");
    // Exit status 2 stands for wrong arguments, while files that can't be used and a missing
    // terminal give 1.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string serial = "22000001";   // inside the model-A range of the device-type table
    bikesim::ModelABikeSim::Options options;
    std::string record;
    std::string holdFile;
    std::string commandsFile;
    // -1 marks the option as not given, so that 0 can be a real count.
    long messages = -1;
    double logSeconds = 0;
    std::string race;
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value but comes last matches no branch below and ends in Usage.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--serial") == 0 && hasValue) {
            serial = argv[++i];
        } else if (std::strcmp(argv[i], "--rate") == 0 && hasValue) {
            options.samplesPerSecond = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--speed") == 0 && hasValue) {
            options.speed = std::atoi(argv[++i]);
            // atoi gives 0 for text that is no number, so this turns that away too.
            if (options.speed < 1)
                return Usage();
        } else if (std::strcmp(argv[i], "--offset") == 0 && hasValue) {
            options.forceOffset = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--ride") == 0 && hasValue) {
            std::ifstream in(argv[++i]);
            std::stringstream text;
            text << in.rdbuf();
            options.ride = bikesim::Ride::Parse(text.str());
            // A file that can't be opened gives empty text, so it ends here as well.
            if (options.ride.IsEmpty()) {
                std::fprintf(stderr, "morvex_bikesim_a: no ride in %s\n", argv[i]);
                return 1;
            }
        } else if (std::strcmp(argv[i], "--log") == 0 && hasValue) {
            logSeconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--record") == 0 && hasValue) {
            record = argv[++i];
        } else if (std::strcmp(argv[i], "--messages") == 0 && hasValue) {
            messages = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--race") == 0 && hasValue) {
            race = argv[++i];
        } else if (std::strcmp(argv[i], "--silent") == 0) {
            options.silent = true;
        } else if (std::strcmp(argv[i], "--hold-file") == 0 && hasValue) {
            holdFile = argv[++i];
        } else if (std::strcmp(argv[i], "--commands") == 0 && hasValue) {
            commandsFile = argv[++i];
        } else if (std::strcmp(argv[i], "--identity") == 0 && hasValue) {
            options.identity = std::atoi(argv[++i]);
        } else {
            return Usage();
        }
    }
    // Either option asks for recording, but both are needed, along with a rate above zero. This
    // path returns before any bike or terminal is made.
    if (!record.empty() || messages >= 0) {
        if (record.empty() || messages < 0 || options.samplesPerSecond <= 0)
            return Usage();
        std::ofstream out(record, std::ios::binary | std::ios::trunc);
        const std::string bytes = bikesim::EncodeLiveMessages(options.ride, options.samplesPerSecond,
                                                              options.forceOffset, 0, static_cast<int>(messages));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so the check after it also sees a write that fails only
        // then.
        out.close();
        if (!out) {
            std::fprintf(stderr, "morvex_bikesim_a: cannot write %s\n", record.c_str());
            return 1;
        }
        return 0;
    }
    if (logSeconds > 0 && options.samplesPerSecond > 0) {
        bikesim::LoggedSession session;
        // A fraction of a sample is cut off: 2.5 s at 50 a second make 125 records.
        const long records = static_cast<long>(logSeconds * options.samplesPerSecond);
        for (long n = 0; n < records; ++n) {
            // The samples come from the same ride, rate and offset that the bike gets in its
            // options, so the log matches the live ride from its start.
            const bikesim::RideSample s = options.ride.SampleAt(n, options.samplesPerSecond, options.forceOffset);
            session.records.push_back({s.force, s.leftPedal, s.rightPedal, 0});
        }
        options.logCard.push_back(std::move(session));
    }
    bikesim::ModelABikeSim bike(options);
    // For "builtin" no ride is set here, and the bike keeps the one it has.
    if (!race.empty() && race != "builtin") {
        std::ifstream in(race);
        std::stringstream text;
        text << in.rdbuf();
        const bikesim::RaceRide ride = bikesim::RaceRide::Parse(text.str());
        if (ride.IsEmpty()) {
            std::fprintf(stderr, "morvex_bikesim_a: no race in %s\n", race.c_str());
            return 1;
        }
        bike.SetRaceRide(ride);
    }
    if (!bike.Start()) {
        std::fprintf(stderr, "morvex_bikesim_a: no pseudo-terminal\n");
        return 1;
    }
    // The pointer is set before the stop handlers are installed, so the first signal they catch
    // already reaches the bike.
    g_pBike = &bike;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("MORVEX_FTDI_PORT_%s=%s\n", serial.c_str(), bike.SlavePath().c_str());
    // Output to a pipe is buffered in full, so without the flush a program waiting for this line
    // would not get it while the bike runs.
    std::fflush(stdout);
    std::signal(SIGUSR1, OnSilence);
    std::signal(SIGUSR2, OnSilence);
    std::signal(SIGHUP, OnHold);
    bool bRacing = false;
    while (!g_stop) {
        // Without a race there is nothing to do between signals, so the thread sleeps until a
        // handler has run. With one, each turn waits one message's time and then sends at most one
        // message.
        if (race.empty()) {
            ::pause();
        } else {
            ::usleep(1000000 / bikesim::ModelABikeSim::RaceMessagesPerSecond);
            if (!bRacing) {
                // The list is searched only until command 78 turns up. From then on bRacing stays
                // true, and the race goes on until the program stops.
                for (const bikesim::ReceivedCommand& command : bike.Commands())
                    bRacing = bRacing || command.number == 78;
            }
            if (bRacing && !options.silent)
                bike.EmitRaceMessages(1);
        }
        if (g_hold != 0 && !holdFile.empty()) {
            // The flag is cleared before the file is read, so a SIGHUP that comes during the read
            // leads to another one.
            g_hold = 0;
            std::ifstream in(holdFile);
            int position = -1;
            int value = 0;
            // When the file is missing or does not start with two numbers, the call is left out
            // and the word held so far stays.
            if (in >> position >> value)
                bike.HoldLiveWord(position, value);
        }
        if (g_silence >= 0) {
            const bool bSilent = g_silence == 1;
            g_silence = -1;
            bike.SetStreaming(!bSilent);
            // A bike started with --silent stays without answers after SIGUSR2; only its stream is
            // switched on again.
            bike.SetSilent(bSilent || options.silent);
        }
    }
    // From here on a late signal sets only g_stop and does not touch a bike that is being stopped
    // or destroyed.
    g_pBike = nullptr;
    bike.Stop();
    // The list is written after Stop, so it also has the commands that came in last. Command 78
    // with the payload bytes 1 and 255 gives the line "78 1 255".
    if (!commandsFile.empty()) {
        std::ofstream out(commandsFile, std::ios::trunc);
        for (const bikesim::ReceivedCommand& command : bike.Commands()) {
            out << command.number;
            for (const std::uint8_t b : command.payload)
                out << ' ' << static_cast<int>(b);
            out << '\n';
        }
    }
    return 0;
}

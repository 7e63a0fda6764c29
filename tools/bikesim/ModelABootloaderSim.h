#pragma once
// The model-A bike's bootloader, simulated on a pseudo-terminal: the other
// end of the firmware upload (platform/isp/BootloaderClient.h describes the
// protocol; this is a second reading of that text, not a copy of its code).
// It keeps a flash image that programming can only clear bits of, as real
// flash, so a byte not erased before comes out wrong. It can be told to
// refuse one of the steps, or to say nothing at all. Point the application
// at it with MORVEX_FTDI_PORT_<serial>=<SlavePath()>.

#include "tools/bikesim/SimPseudoTerminal.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace bikesim {

class ModelABootloaderSim {
public:
    enum class Refusal { None, Sync, Erase, BlankCheck, Program };

    struct Options {
        int deviceCode = 6;
        std::uint32_t flashSize = 0x10000;
        Refusal refuse = Refusal::None;
        bool silent = false;   // reads every frame and answers none
        // The flash before the upload: the old firmware. Empty: erased.
        std::vector<std::uint8_t> flash;
        // The line of the simulated bike that "Starting application"
        // hands over to: from then on what the host writes goes to that
        // bike and what it answers comes back on this line, as the
        // restarted bike answers on the adapter's line. Empty: none.
        std::string application;
    };

    ModelABootloaderSim();
    explicit ModelABootloaderSim(Options options);
    ~ModelABootloaderSim();
    ModelABootloaderSim(const ModelABootloaderSim&) = delete;
    ModelABootloaderSim& operator=(const ModelABootloaderSim&) = delete;

    bool Start();
    void Stop();
    const std::string& SlavePath() const { return m_pty.SlavePath(); }

    std::vector<std::uint8_t> Flash() const;
    // Every frame received, as its text without the line end.
    std::vector<std::string> Frames() const;
    // The record types of the frames received, in order.
    std::vector<int> FrameTypes() const;
    bool ApplicationStarted() const { return m_bStarted.load(); }
    // Whether the line now leads to the application's bike.
    bool HandedOver() const { return m_application >= 0; }

private:
    void Run();
    void OnLine(const std::string& line);
    // The answer to one request: status and details.
    std::vector<std::uint8_t> Handle(int type, unsigned address, const std::vector<std::uint8_t>& data);
    void SendAnswer(int requestType, const std::vector<std::uint8_t>& body);
    // Opens the application's line once the application was started.
    void HandOver();
    // Passes what the application's bike sent on to the host.
    void RelayFromApplication();

    Options m_options;
    SimPseudoTerminal m_pty;
    std::atomic<bool> m_bStarted {false};
    mutable std::mutex m_mutex;
    std::vector<std::uint8_t> m_flash;
    std::vector<std::string> m_frames;
    std::string m_line;
    bool m_bSynced = false;
    unsigned m_upper = 0;
    std::atomic<int> m_application {-1};   // the application's line, once handed over
};

} // namespace bikesim

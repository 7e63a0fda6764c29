#pragma once
// A simulated device's end of a pseudo-terminal: the master it reads and
// writes, the slave held open (raw, so nothing is echoed) so the line stays
// up while the application closes and reopens its end, and the device's
// thread with what wakes it when it is to stop.

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>

namespace bikesim {

class SimPseudoTerminal {
public:
    SimPseudoTerminal() = default;
    ~SimPseudoTerminal() { Stop(); }
    SimPseudoTerminal(const SimPseudoTerminal&) = delete;
    SimPseudoTerminal& operator=(const SimPseudoTerminal&) = delete;

    // Opens the line and runs fnRun on the device's thread; false when no
    // pseudo-terminal could be had. True at once when it runs already.
    bool Start(std::function<void()> fnRun);
    // Ends ReadSome and WriteAll, waits for the thread and closes the line.
    void Stop();
    // Ends ReadSome and WriteAll without waiting: safe in a signal handler,
    // so a device blocked writing to a line nobody reads can still end.
    void RequestStop();
    bool IsOpen() const { return m_master >= 0; }
    bool Stopping() const { return m_bStop.load(); }
    const std::string& SlavePath() const { return m_slavePath; }

    // Waits up to timeoutMs for bytes: their count, 0 for none, -1 once
    // the line is stopping.
    int ReadSome(char* pBuffer, std::size_t nSize, int timeoutMs);
    // Writes all bytes unless the line stops. It waits for the reader
    // unless bMayDrop, where what nobody reads is lost as in an adapter's
    // overflowing buffer.
    void WriteAll(const std::string& bytes, bool bMayDrop);

private:
    void Close();

    std::thread m_thread;
    std::atomic<bool> m_bStop {false};
    int m_master = -1;
    int m_slaveKeep = -1;
    int m_wake[2] = {-1, -1};
    std::string m_slavePath;
};

} // namespace bikesim

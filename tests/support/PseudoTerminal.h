/*
 * Opens a pseudo-terminal and publishes its slave path in an environment variable named after the
 * serial number, so code that looks the adapter up there opens the slave while the test plays the
 * device on the master. Send writes device bytes and Receive collects what the other side wrote.
 * The variable is set only once the slave path is known, and the destructor removes it before
 * closing the master.
 */
#pragma once
// A pseudo-terminal whose slave side stands in for an FTDI adapter's tty:
// the serial number given is pointed at it through MORVEX_FTDI_PORT_<serial>
// for the object's lifetime.

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

class CPseudoTerminal {
public:
    explicit CPseudoTerminal(std::string serial) : m_serial(std::move(serial))
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            throw std::runtime_error("no pseudo-terminal");
        // ptsname may answer a static buffer, so the path is copied into the string at once.
        m_slavePath = ::ptsname(m_master);
        ::setenv(Variable().c_str(), m_slavePath.c_str(), 1);
    }
    ~CPseudoTerminal()
    {
        ::unsetenv(Variable().c_str());
        CloseMaster();
    }
    CPseudoTerminal(const CPseudoTerminal&) = delete;
    CPseudoTerminal& operator=(const CPseudoTerminal&) = delete;

    const std::string& Serial() const { return m_serial; }
    const std::string& SlavePath() const { return m_slavePath; }
    int Master() const { return m_master; }

    void Send(const std::string& bytes) const
    {
        // A short write counts as a failure too, so a test never goes on with half a message sent.
        if (::write(m_master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("pty write");
    }

    // Reads exactly n bytes, failing after 5 s without them.
    std::string Receive(size_t n) const
    {
        // On a timeout, hang-up or read error the bytes so far are returned without a throw, so
        // callers must check the length. The 5 s start anew with each chunk that arrives.
        std::string got;
        while (got.size() < n) {
            pollfd p {m_master, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0)
                break;
            char buf[256];
            // The cap leaves bytes beyond n in the terminal for the next call: for n = 300 the
            // reads ask for at most 256, then 44.
            ssize_t r = ::read(m_master, buf, std::min(sizeof buf, n - got.size()));
            if (r <= 0)
                break;
            got.append(buf, static_cast<size_t>(r));
        }
        return got;
    }

    void CloseMaster()
    {
        if (m_master >= 0)
            ::close(m_master);
        // With -1 here a second call, such as the destructor's after a test has closed the master
        // itself, closes nothing.
        m_master = -1;
    }

private:
    std::string Variable() const { return "MORVEX_FTDI_PORT_" + m_serial; }

    std::string m_serial;
    std::string m_slavePath;
    int m_master = -1;
};

/*
 * Runs a device's loop on its own thread behind the master side of a pseudo-terminal. The loop
 * passed to Start is expected to call ReadSome and WriteAll; RequestStop ends both through two
 * shared signals, a stop flag that WriteAll checks and a pipe that ReadSome polls. Stop then joins
 * the thread and closes the descriptors, after which Start can be called again.
 */
#include "tools/bikesim/SimPseudoTerminal.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace bikesim {

bool SimPseudoTerminal::Start(std::function<void()> fnRun)
{
    if (m_master >= 0)
        return true;
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 || ::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        // Close also resets the descriptors to -1, so a failed Start leaves nothing open and can
        // be tried again.
        Close();
        return false;
    }
    m_slavePath = ::ptsname(m_master);
    m_slaveKeep = ::open(m_slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Raw from the start: a cooked line would echo the device's own bytes
    // back to it before the application opens the port.
    termios tio {};
    if (m_slaveKeep >= 0 && ::tcgetattr(m_slaveKeep, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(m_slaveKeep, TCSANOW, &tio);
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_bStop = false;
    m_thread = std::thread(std::move(fnRun));
    return true;
}

void SimPseudoTerminal::RequestStop()
{
    m_bStop = true;
    // The byte is never read out of the pipe, so once it is written, later ReadSome calls also
    // return -1 until Close.
    if (m_wake[1] >= 0)
        (void)!::write(m_wake[1], "x", 1);
}

void SimPseudoTerminal::Stop()
{
    RequestStop();
    // The join comes before Close, since the thread may still be using the descriptors.
    if (m_thread.joinable())
        m_thread.join();
    Close();
}

void SimPseudoTerminal::Close()
{
    for (int* fd : {&m_master, &m_slaveKeep, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

int SimPseudoTerminal::ReadSome(char* pBuffer, std::size_t nSize, int timeoutMs)
{
    pollfd fds[2] = {{m_master, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    if (::poll(fds, 2, timeoutMs) <= 0)
        return 0;
    // The wake pipe is looked at first, so a stop wins over input that is waiting.
    if ((fds[1].revents & POLLIN) != 0)
        return -1;
    if ((fds[0].revents & POLLIN) == 0)
        return 0;
    const ssize_t n = ::read(m_master, pBuffer, nSize);
    return n > 0 ? static_cast<int>(n) : 0;
}

void SimPseudoTerminal::WriteAll(const std::string& bytes, bool bMayDrop)
{
    size_t done = 0;
    while (done < bytes.size() && m_master >= 0 && !m_bStop) {
        ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return;
        } else if (n < 0 && errno == EAGAIN && bMayDrop) {
            return;   // nobody reads: the adapter's buffer overflows
        } else {
            // The wait is cut to 100 ms so that the loop sees m_bStop soon even when nobody reads.
            pollfd p {m_master, POLLOUT, 0};
            ::poll(&p, 1, 100);
        }
    }
}

} // namespace bikesim

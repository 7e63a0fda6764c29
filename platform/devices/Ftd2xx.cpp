#include "platform/devices/Ftd2xx.h"

#include "platform/base/KernelObject.h"
#include "platform/base/LastError.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kPortVariablePrefix[] = "MORVEX_FTDI_PORT_";

// What the port's thread takes from the tty ahead of the readers; beyond
// it the tty's own queue holds the rest.
constexpr size_t kInputLimit = 64 * 1024;

// As the adapter's chip does, bytes reach the readers a USB packet's payload
// at a time, or once the latency timer has run since the first of them came:
// a bike streaming small records then wakes its reader once per timer, not
// once per record. While such a stream runs the tty is read only as a timer
// runs out, every second one (kStreamTimer): a record then waits no longer
// than it did when the reader kept the first of two chunks for the second,
// and the port's thread and the reader wake half as often. A timer that
// finds nothing ends the stream, and the next byte wakes the thread again.
// For kAnswerWindow after a write the stream is read every timer, so that
// an answer comes back as soon as the chip would send it.
constexpr size_t kUsbPayload = 62;
constexpr auto kLatencyTimer = std::chrono::milliseconds(16);
constexpr auto kStreamTimer = 2 * kLatencyTimer;
constexpr auto kAnswerWindow = 4 * kLatencyTimer;

// While nobody waits for the port's bytes (the reader rests on a stream
// nobody watches) the tty is read only often enough to keep its queue (4 KB)
// at most a quarter full at the pace the bytes came, at least once a second;
// the reader's next wait or read takes what the tty holds itself.
constexpr size_t kRestFill = 1024;

// A thread waiting on a wait's event reads the stream itself as its timer
// runs out (a second thread woken for it costs a task switch a chunk); the
// port's thread looks this much later, in case the waiter went away.
constexpr auto kServeFallback = std::chrono::milliseconds(500);
constexpr auto kRestReadMax = std::chrono::milliseconds(1000);

// With MORVEX_TRACE_PACKET_WAIT set, the longest the bytes of a chunk can
// have waited from their arrival at the tty until the readers see them is
// printed every kTracedReads chunks.
const bool g_bTraceTtyWait = std::getenv("MORVEX_TRACE_PACKET_WAIT") != nullptr;
constexpr size_t kTracedReads = 500;

struct BaudEntry {
    DWORD rate;
    speed_t code;
};

constexpr BaudEntry kBaudRates[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

std::optional<speed_t> SpeedCode(DWORD rate)
{
    for (const BaudEntry& entry : kBaudRates) {
        if (entry.rate == rate)
            return entry.code;
    }
    return std::nullopt;
}

DWORD ErrorFromErrno(int err)
{
    switch (err) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
        return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EBUSY:
    case EWOULDBLOCK:
        return ERROR_ACCESS_DENIED;
    case EIO:
        return ERROR_DEVICE_NOT_CONNECTED;
    default:
        return ERROR_GEN_FAILURE;
    }
}

struct PendingOp {
    enum class Kind { Read, Write, Wait };
    Kind kind = Kind::Read;
    OVERLAPPED* ov = nullptr;
    BYTE* readBuffer = nullptr;
    const BYTE* writeBuffer = nullptr;
    DWORD length = 0;
    DWORD done = 0;
    DWORD* eventMask = nullptr;
    std::optional<Clock::time_point> deadline;
    // Reads: complete once a byte has come (the "return on any" timeouts),
    // and the longest gap between two bytes (0: none).
    bool returnOnAny = false;
    DWORD intervalMs = 0;
    Clock::time_point lastByte;
};

class FtdiPort : public CHandleObject, public std::enable_shared_from_this<FtdiPort> {
public:
    FtdiPort(int fd, bool bPseudo) : m_fd(fd), m_bPseudo(bPseudo) {}
    ~FtdiPort() override { Shutdown(); }

    DWORD Start()
    {
        m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (m_wakeFd < 0)
            return ErrorFromErrno(errno);
        DWORD err = ApplyState(m_dcb);
        if (err != ERROR_SUCCESS)
            return err;
        m_thread = std::thread([this] { IoLoop(); });
        return ERROR_SUCCESS;
    }

    void Shutdown()
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_closed)
                return;
            m_closed = true;
            CompleteAll(ERROR_OPERATION_ABORTED);
            PublishDue();
            if (m_hServedEvent != nullptr)
                AfxSetWaitService(m_hServedEvent, nullptr);
            m_hServedEvent = nullptr;
        }
        Wake();
        if (m_thread.joinable())
            m_thread.join();
        if (m_wakeFd >= 0)
            ::close(m_wakeFd);
        m_wakeFd = -1;
        if (m_fd >= 0)
            ::close(m_fd);   // releases the flock too
        m_fd = -1;
    }

    BOOL Submit(PendingOp op, LPDWORD lpCount)
    {
        OVERLAPPED local;
        OVERLAPPED* ov = op.ov != nullptr ? op.ov : &local;
        op.ov = ov;
        {
            std::unique_lock lock(m_mutex);
            if (DWORD err = RefuseNewOp(op); err != ERROR_SUCCESS) {
                SetLastError(err);
                return FALSE;
            }
            ov->Internal = STATUS_PENDING;
            ov->InternalHigh = 0;
            // As the system does: the event is reset as the operation starts.
            if (ov->hEvent != nullptr)
                ResetEvent(ov->hEvent);
            if (op.kind == PendingOp::Kind::Read)
                PrepareRead(op);
            else if (op.kind == PendingOp::Kind::Write)
                PrepareWrite(op);
            if (op.kind == PendingOp::Kind::Wait && op.ov != &local && ov->hEvent != nullptr)
                AttachService(ov->hEvent);
            const bool bReader = op.kind != PendingOp::Kind::Write;
            // A reader back from its rest takes what the tty holds itself.
            if (bReader && m_bResting)
                ReadInRest(Clock::now());
            m_ops.push_back(op);
            Service(0);
            PublishDue();
            bool bRepoll = std::exchange(m_bRepoll, false);
            if (ov->Internal != STATUS_PENDING) {
                if (bRepoll)
                    Wake();
                return Outcome(*ov, lpCount);
            }
            // Someone waits again: the tty is watched and read at the pace
            // of the latency timer.
            if (bReader && m_bResting) {
                m_bResting = false;
                bRepoll = true;
            }
            const bool bWake = PollMisses(op) || bRepoll;
            if (op.ov == &local) {
                // No record of the caller's: the call itself waits.
                if (bWake)
                    Wake();
                m_done.wait(lock, [&] { return local.Internal != STATUS_PENDING; });
                return Outcome(local, lpCount);
            }
            if (!bWake) {
                if (lpCount != nullptr)
                    *lpCount = 0;
                SetLastError(ERROR_IO_PENDING);
                return FALSE;
            }
        }
        Wake();
        if (lpCount != nullptr)
            *lpCount = 0;
        SetLastError(ERROR_IO_PENDING);
        return FALSE;
    }

    BOOL GetResult(OVERLAPPED* ov, LPDWORD lpCount, BOOL bWait)
    {
        std::unique_lock lock(m_mutex);
        if (ov->Internal == STATUS_PENDING) {
            if (!bWait) {
                SetLastError(ERROR_IO_INCOMPLETE);
                return FALSE;
            }
            m_done.wait(lock, [&] { return ov->Internal != STATUS_PENDING; });
        }
        return Outcome(*ov, lpCount);
    }

    void Cancel()
    {
        std::lock_guard lock(m_mutex);
        CompleteAll(ERROR_OPERATION_ABORTED);
    }

    void QueueSizes(DWORD* pIn, DWORD* pOut)
    {
        int in = 0;
        int out = 0;
        if (ioctl(m_fd, FIONREAD, &in) != 0)
            in = 0;
        if (ioctl(m_fd, TIOCOUTQ, &out) != 0)
            out = 0;
        size_t taken = 0;
        {
            std::lock_guard lock(m_mutex);
            taken = m_inEnd - m_inStart;
        }
        *pIn = static_cast<DWORD>(std::max(in, 0)) + static_cast<DWORD>(taken);
        *pOut = static_cast<DWORD>(std::max(out, 0));
    }

    DWORD GetState(DCB* dcb)
    {
        std::lock_guard lock(m_mutex);
        *dcb = m_dcb;
        return ERROR_SUCCESS;
    }

    DWORD SetState(const DCB& dcb)
    {
        std::lock_guard lock(m_mutex);
        DWORD err = ApplyState(dcb);
        if (err == ERROR_SUCCESS)
            m_dcb = dcb;
        return err;
    }

    COMMTIMEOUTS GetTimeouts()
    {
        std::lock_guard lock(m_mutex);
        return m_timeouts;
    }

    void SetTimeouts(const COMMTIMEOUTS& timeouts)
    {
        std::lock_guard lock(m_mutex);
        m_timeouts = timeouts;
    }

    void SetMask(DWORD mask)
    {
        {
            std::lock_guard lock(m_mutex);
            m_mask = mask;
            // A wait in progress ends with nothing seen.
            for (auto it = m_ops.begin(); it != m_ops.end();) {
                if (it->kind == PendingOp::Kind::Wait) {
                    *it->eventMask = 0;
                    Finish(*it, ERROR_SUCCESS);
                    it = m_ops.erase(it);
                } else {
                    ++it;
                }
            }
            m_done.notify_all();
        }
        Wake();
    }

private:
    // A finished operation as the caller sees it.
    static BOOL Outcome(const OVERLAPPED& ov, LPDWORD lpCount)
    {
        if (lpCount != nullptr)
            *lpCount = static_cast<DWORD>(ov.InternalHigh);
        if (ov.Internal != ERROR_SUCCESS) {
            SetLastError(static_cast<DWORD>(ov.Internal));
            return FALSE;
        }
        return TRUE;
    }

    DWORD RefuseNewOp(const PendingOp& op)
    {
        if (m_closed)
            return ERROR_INVALID_HANDLE;
        if (m_hungUp)
            return ERROR_DEVICE_NOT_CONNECTED;
        if (op.kind == PendingOp::Kind::Wait) {
            if (op.eventMask == nullptr || m_mask == 0)
                return ERROR_INVALID_PARAMETER;
            for (const PendingOp& other : m_ops) {
                if (other.kind == PendingOp::Kind::Wait)
                    return ERROR_INVALID_PARAMETER;
            }
        }
        for (const PendingOp& other : m_ops) {
            if (other.ov == op.ov)
                return ERROR_INVALID_PARAMETER;   // one operation per record
        }
        return ERROR_SUCCESS;
    }

    void PrepareRead(PendingOp& op)
    {
        const COMMTIMEOUTS& t = m_timeouts;
        const Clock::time_point now = Clock::now();
        if (t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == 0 &&
            t.ReadTotalTimeoutConstant == 0) {
            op.deadline = now;   // what has arrived, at once
            return;
        }
        if (t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == MAXDWORD &&
            t.ReadTotalTimeoutConstant != 0 && t.ReadTotalTimeoutConstant != MAXDWORD) {
            op.returnOnAny = true;
            op.deadline = now + std::chrono::milliseconds(t.ReadTotalTimeoutConstant);
            return;
        }
        if (t.ReadIntervalTimeout != MAXDWORD)
            op.intervalMs = t.ReadIntervalTimeout;
        const unsigned long long total =
            static_cast<unsigned long long>(t.ReadTotalTimeoutMultiplier) * op.length + t.ReadTotalTimeoutConstant;
        if (total != 0)
            op.deadline = now + std::chrono::milliseconds(total);
    }

    void PrepareWrite(PendingOp& op)
    {
        const COMMTIMEOUTS& t = m_timeouts;
        const unsigned long long total =
            static_cast<unsigned long long>(t.WriteTotalTimeoutMultiplier) * op.length + t.WriteTotalTimeoutConstant;
        if (total != 0)
            op.deadline = Clock::now() + std::chrono::milliseconds(total);
    }

    DWORD ApplyState(const DCB& dcb)
    {
        std::optional<speed_t> speed = SpeedCode(dcb.BaudRate);
        if (!speed || dcb.ByteSize < 5 || dcb.ByteSize > 8 || dcb.Parity > SPACEPARITY || dcb.StopBits > TWOSTOPBITS)
            return ERROR_INVALID_PARAMETER;
        termios tio {};
        if (tcgetattr(m_fd, &tio) != 0)
            return ErrorFromErrno(errno);
        cfmakeraw(&tio);
        tio.c_cflag |= CLOCAL | CREAD;
        tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
        static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
        tio.c_cflag |= kSizes[dcb.ByteSize - 5];
        switch (dcb.Parity) {
        case ODDPARITY: tio.c_cflag |= PARENB | PARODD; break;
        case EVENPARITY: tio.c_cflag |= PARENB; break;
        case MARKPARITY: tio.c_cflag |= PARENB | PARODD | CMSPAR; break;
        case SPACEPARITY: tio.c_cflag |= PARENB | CMSPAR; break;
        default: break;
        }
        // A tty knows no one and a half stop bits; two come closest.
        if (dcb.StopBits != ONESTOPBIT)
            tio.c_cflag |= CSTOPB;
        if (dcb.fOutxCtsFlow || dcb.fRtsControl == RTS_CONTROL_HANDSHAKE)
            tio.c_cflag |= CRTSCTS;
        if (dcb.fParity)
            tio.c_iflag |= INPCK;
        if (dcb.fOutX)
            tio.c_iflag |= IXON;
        if (dcb.fInX)
            tio.c_iflag |= IXOFF;
        tio.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
        tio.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        cfsetispeed(&tio, *speed);
        cfsetospeed(&tio, *speed);
        // A pseudo-terminal (a simulated bike) has no line to set: it keeps
        // eight bits without parity and may refuse the rest.
        if (tcsetattr(m_fd, TCSANOW, &tio) != 0 && !m_bPseudo)
            return ErrorFromErrno(errno);
        // Modem lines: a pseudo-terminal has none, so a refusal is fine.
        int dtr = TIOCM_DTR;
        int rts = TIOCM_RTS;
        (void)ioctl(m_fd, dcb.fDtrControl == DTR_CONTROL_DISABLE ? TIOCMBIC : TIOCMBIS, &dtr);
        if (dcb.fRtsControl != RTS_CONTROL_HANDSHAKE)
            (void)ioctl(m_fd, dcb.fRtsControl == RTS_CONTROL_DISABLE ? TIOCMBIC : TIOCMBIS, &rts);
        return ERROR_SUCCESS;
    }

    void Finish(PendingOp& op, DWORD status)
    {
        op.ov->InternalHigh = op.kind == PendingOp::Kind::Wait ? 0 : op.done;
        op.ov->Internal = status;
        if (op.ov->hEvent != nullptr)
            SetEvent(op.ov->hEvent);
    }

    void CompleteAll(DWORD status)
    {
        for (PendingOp& op : m_ops)
            Finish(op, status);
        m_ops.clear();
        m_done.notify_all();
    }

    // Moves what the tty allows into and out of the pending operations;
    // revents are those of the last poll (0 when called from a caller).
    void Service(short revents)
    {
        const Clock::time_point now = Clock::now();
        bool hungUp = false;
        bool bFinished = false;
        for (auto it = m_ops.begin(); it != m_ops.end();) {
            PendingOp& op = *it;
            std::optional<DWORD> status;
            if (op.kind == PendingOp::Kind::Read && IsFront(it, PendingOp::Kind::Read)) {
                const size_t n = std::min<size_t>(op.length - op.done, m_inReady - m_inStart);
                if (n > 0) {
                    std::memcpy(op.readBuffer + op.done, m_in.get() + m_inStart, n);
                    m_inStart += n;
                    op.done += static_cast<DWORD>(n);
                    op.lastByte = now;
                }
                const bool bGone = m_eof && m_inStart == m_inEnd;
                if (op.done == op.length || (op.returnOnAny && op.done > 0))
                    status = ERROR_SUCCESS;
                else if (bGone && op.done == 0)
                    status = ERROR_DEVICE_NOT_CONNECTED;
                else if (bGone || (op.deadline && now >= *op.deadline) ||
                         (op.intervalMs != 0 && op.done > 0 &&
                          now - op.lastByte >= std::chrono::milliseconds(op.intervalMs)))
                    status = ERROR_SUCCESS;
            } else if (op.kind == PendingOp::Kind::Write && IsFront(it, PendingOp::Kind::Write)) {
                while (op.done < op.length) {
                    ssize_t n = ::write(m_fd, op.writeBuffer + op.done, op.length - op.done);
                    if (n > 0) {
                        op.done += static_cast<DWORD>(n);
                        NoteWrite(now);
                        continue;
                    }
                    if (n < 0 && errno == EINTR)
                        continue;
                    if (n < 0 && errno == EIO)
                        hungUp = true;
                    break;
                }
                if (op.done == op.length)
                    status = ERROR_SUCCESS;
                else if (hungUp)
                    status = ERROR_DEVICE_NOT_CONNECTED;
                else if (op.deadline && now >= *op.deadline)
                    status = ERROR_SUCCESS;
            } else if (op.kind == PendingOp::Kind::Wait) {
                if ((m_mask & EV_RXCHAR) != 0 && m_inStart < m_inReady) {
                    *op.eventMask = EV_RXCHAR;
                    status = ERROR_SUCCESS;
                }
            }
            if (status) {
                Finish(op, *status);
                it = m_ops.erase(it);
                bFinished = true;
            } else {
                ++it;
            }
        }
        if (m_inStart == m_inEnd)
            m_inStart = m_inReady = m_inEnd = 0;
        // Once what came before the hang-up has been read.
        if (hungUp || (m_eof && m_inEnd == 0)) {
            m_hungUp = true;
            if (!m_ops.empty())
                CompleteAll(ERROR_DEVICE_NOT_CONNECTED);
        }
        if (bFinished)
            m_done.notify_all();
    }

    // One read of what the tty holds (the poll said it is there); answers
    // the bytes taken.
    size_t TakeInput(short revents)
    {
        if ((revents & POLLIN) != 0 && m_inEnd - m_inStart < kInputLimit) {
            if (m_inEnd == kInputLimit) {
                std::memmove(m_in.get(), m_in.get() + m_inStart, m_inEnd - m_inStart);
                m_inEnd -= m_inStart;
                m_inReady -= m_inStart;
                m_inStart = 0;
            }
            ssize_t n;
            do {
                n = ::read(m_fd, m_in.get() + m_inEnd, kInputLimit - m_inEnd);
            } while (n < 0 && errno == EINTR);
            if (n > 0) {
                m_inEnd += static_cast<size_t>(n);
                return static_cast<size_t>(n);
            }
            // Nothing more is coming once the other side is gone.
            if ((revents & POLLHUP) != 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
                m_eof = true;
            return 0;
        }
        if ((revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (revents & POLLIN) == 0)
            m_eof = true;
        return 0;
    }

    // Hands the bytes held back to the readers once a packet's payload is
    // there, the timer has run or the other side is gone; the first byte
    // held starts a latency timer. A timer that runs out on less than a
    // payload starts the stream's timer at once (the stream runs on); one
    // that finds nothing ends it. A payload or more is a fast flow: it is
    // read as it comes.
    void Release(Clock::time_point now, bool bHangUp)
    {
        const bool bRunOut = m_heldSince && now >= TimerEnd();
        const size_t nHeld = m_inEnd - m_inReady;
        if (nHeld == 0) {
            if (bRunOut || m_eof || bHangUp)
                m_heldSince.reset();
            return;
        }
        if (m_eof || bHangUp || nHeld >= kUsbPayload) {
            m_inReady = m_inEnd;
            m_heldSince.reset();
        } else if (bRunOut) {
            m_inReady = m_inEnd;
            m_heldSince = now;
            m_timerLength = IsAnswerDue(now) ? kLatencyTimer : kStreamTimer;
        } else if (!m_heldSince) {
            m_heldSince = now;
            m_timerLength = kLatencyTimer;
        }
    }

    Clock::time_point TimerEnd() const { return *m_heldSince + m_timerLength; }

    bool IsAnswerDue(Clock::time_point now) const { return m_lastWrite && now - *m_lastWrite < kAnswerWindow; }

    bool HasReader() const
    {
        return std::any_of(m_ops.begin(), m_ops.end(),
                           [](const PendingOp& op) { return op.kind != PendingOp::Kind::Write; });
    }

    // A write wants its answer soon: a rest ends, and a stream's timer
    // that has run less than a latency timer ends with that one.
    void NoteWrite(Clock::time_point now)
    {
        m_lastWrite = now;
        if (m_bResting) {
            m_bResting = false;
            m_bRepoll = true;
        }
        if (m_heldSince && m_timerLength > kLatencyTimer && now < *m_heldSince + kLatencyTimer) {
            m_timerLength = kLatencyTimer;
            m_bRepoll = true;
        }
    }

    // How long a rest may leave the tty unread after taking nBytes that came
    // over the time since the tty was read before.
    static Clock::duration RestReadPace(size_t nBytes, Clock::duration over)
    {
        if (nBytes == 0)
            return kRestReadMax;
        const Clock::duration pace = over * static_cast<long long>(kRestFill) / static_cast<long long>(nBytes);
        return std::clamp<Clock::duration>(pace, kLatencyTimer, kRestReadMax);
    }

    // A timer ran out with nobody waiting: the tty is left to queue.
    void EnterRest()
    {
        m_bResting = true;
        m_restReadPace = RestReadPace(m_nLastTaken, m_lastTakenOver);
    }

    // Resting: what the tty holds is taken and handed to the readers at
    // once (its timer ran out long ago).
    void ReadInRest(Clock::time_point now)
    {
        if (m_eof)
            return;
        const size_t n = TakeInput(POLLIN);
        NoteTaken(n, now);
        if (m_eof)
            m_bResting = false;
        m_restReadPace = RestReadPace(n, m_lastTakenOver);
        if (m_inEnd > m_inReady) {
            m_inReady = m_inEnd;
            m_heldSince = now;
            m_timerLength = IsAnswerDue(now) ? kLatencyTimer : kStreamTimer;
        } else {
            m_heldSince.reset();
        }
    }

    void NoteTaken(size_t nBytes, Clock::time_point now)
    {
        m_nLastTaken = nBytes;
        m_lastTakenOver = now - m_lastTtyRead;
        m_lastTtyRead = now;
    }

    void TraceTtyWait(Clock::duration wait)
    {
        m_ttyWaits.push_back(std::chrono::duration<double, std::milli>(wait).count());
        if (m_ttyWaits.size() < kTracedReads)
            return;
        std::sort(m_ttyWaits.begin(), m_ttyWaits.end());
        std::fprintf(stderr,
                     "tty arrival to reader, at most: median %.1f ms, 95th percentile %.1f ms, max %.1f ms (%zu "
                     "chunks)\n",
                     m_ttyWaits[m_ttyWaits.size() / 2], m_ttyWaits[m_ttyWaits.size() * 95 / 100], m_ttyWaits.back(),
                     m_ttyWaits.size());
        m_ttyWaits.clear();
    }

    // Whether the port's thread, as it polls now, would miss what the new
    // operation waits for: then it must be woken to poll again.
    bool PollMisses(const PendingOp& op) const
    {
        if (!m_bPolling)
            return false;   // it polls anew once it has the lock
        if (op.kind == PendingOp::Kind::Write && (m_pollEvents & POLLOUT) == 0)
            return true;
        // While the latency timer runs the tty is read when it runs out.
        if (op.kind != PendingOp::Kind::Write && (m_pollEvents & POLLIN) == 0 && !m_eof && !m_heldSince)
            return true;
        std::optional<Clock::time_point> due = op.deadline;
        if (op.intervalMs != 0 && op.done > 0) {
            const Clock::time_point gapEnd = op.lastByte + std::chrono::milliseconds(op.intervalMs);
            due = due ? std::min(*due, gapEnd) : gapEnd;
        }
        return due && (!m_pollUntil || *due < *m_pollUntil);
    }

    bool IsFront(std::deque<PendingOp>::iterator it, PendingOp::Kind kind)
    {
        for (auto other = m_ops.begin(); other != it; ++other) {
            if (other->kind == kind)
                return false;
        }
        return true;
    }

    void Wake()
    {
        if (m_wakeFd >= 0) {
            uint64_t one = 1;
            (void)!::write(m_wakeFd, &one, sizeof one);
        }
    }

    void IoLoop()
    {
        std::unique_lock lock(m_mutex);
        while (!m_closed) {
            // The tty is read ahead of the readers, as the adapter's driver
            // does, until the other side is gone or enough is waiting.
            // While the latency timer runs the tty is left to queue what
            // comes and is read when the timer runs out.
            // Resting, it is read only to keep it from filling.
            m_bRepoll = false;
            short events = !m_eof && !m_heldSince && !m_bResting && m_inEnd - m_inStart < kInputLimit ? POLLIN : 0;
            std::optional<Clock::time_point> nearest;
            if (m_bResting)
                nearest = m_lastTtyRead + m_restReadPace;
            else if (m_heldSince)
                nearest = WaiterServes(Clock::now()) ? TimerEnd() + kServeFallback : TimerEnd();
            for (const PendingOp& op : m_ops) {
                if (op.kind == PendingOp::Kind::Write)
                    events |= POLLOUT;
                std::optional<Clock::time_point> due = op.deadline;
                if (op.intervalMs != 0 && op.done > 0) {
                    Clock::time_point gapEnd = op.lastByte + std::chrono::milliseconds(op.intervalMs);
                    due = due ? std::min(*due, gapEnd) : gapEnd;
                }
                if (due)
                    nearest = nearest ? std::min(*nearest, *due) : *due;
            }
            int timeoutMs = -1;
            if (nearest) {
                auto left = std::chrono::ceil<std::chrono::milliseconds>(*nearest - Clock::now()).count();
                timeoutMs = static_cast<int>(std::clamp<long long>(left, 0, 60000));
            }
            pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {m_fd, events, 0}};
            // With POLLIN the tty is watched for a hang-up too.
            const bool bTty = events != 0 || (!m_eof && !m_ops.empty());
            m_bPolling = true;
            m_pollEvents = bTty ? events : 0;
            m_pollUntil = nearest;
            lock.unlock();
            int n = ::poll(fds, bTty ? 2 : 1, timeoutMs);
            if (n > 0 && (fds[0].revents & POLLIN) != 0) {
                uint64_t count = 0;
                (void)!::read(m_wakeFd, &count, sizeof count);
            }
            lock.lock();
            m_bPolling = false;
            if (m_closed)
                break;
            short revents = bTty && n > 0 ? fds[1].revents : 0;
            const Clock::time_point now = Clock::now();
            const bool bHangUp = (revents & POLLHUP) != 0;
            if (m_bResting) {
                if (now >= m_lastTtyRead + m_restReadPace || bHangUp)
                    ReadInRest(now);
            } else if (m_heldSince && now >= TimerEnd() && !bHangUp && !m_eof && !HasReader() && !IsAnswerDue(now)) {
                EnterRest();
            } else {
                TakeAndRelease(now, &revents, events, bHangUp);
            }
            Service(revents);
            PublishDue();
        }
    }

    // The timer has run out (or the other side went): what the tty queued
    // meanwhile goes with the bytes held.
    void TakeAndRelease(Clock::time_point now, short* pRevents, short events, bool bHangUp)
    {
        if (m_heldSince && (now >= TimerEnd() || bHangUp))
            *pRevents |= POLLIN;
        if ((*pRevents & POLLIN) != 0) {
            // Bytes the poll woke for came now; others came after the tty
            // was last read.
            const Clock::time_point since = (events & POLLIN) != 0 ? now : m_lastTtyRead;
            const bool bNoneHeld = m_inEnd == m_inReady;
            const size_t nTaken = TakeInput(*pRevents);
            NoteTaken(nTaken, now);
            if (bNoneHeld && nTaken > 0)
                m_heldFrom = since;
        }
        const bool bHeld = m_inEnd > m_inReady;
        Release(now, bHangUp);
        if (g_bTraceTtyWait && bHeld && m_inReady == m_inEnd)
            TraceTtyWait(now - m_heldFrom);
    }

    // A pending wait whose event a thread waits on: that thread reads the
    // stream as its timer runs out (ServeWaiter), and the port's own thread
    // looks only kServeFallback later, in case the waiter went away.
    bool WaiterServes(Clock::time_point now) const
    {
        if (m_hServedEvent == nullptr || !HasServedWait())
            return false;
        return m_service->waiting.load() > 0 || now - m_lastWaiterServe < kServeFallback;
    }

    bool HasServedWait() const
    {
        return std::any_of(m_ops.begin(), m_ops.end(), [this](const PendingOp& op) {
            return op.kind == PendingOp::Kind::Wait && op.ov->hEvent == m_hServedEvent;
        });
    }

    // Tells the waiters when the stream's timer runs out (mutex held).
    void PublishDue()
    {
        if (m_service == nullptr)
            return;
        const Clock::time_point due =
            m_heldSince && !m_bResting && !m_closed && HasServedWait() ? TimerEnd() : Clock::time_point::max();
        const Clock::rep before = m_service->due.exchange(due.time_since_epoch().count());
        if (due.time_since_epoch().count() < before && m_hServedEvent != nullptr)
            AfxRefreshWaits(m_hServedEvent);
    }

    // The thread waiting on the served event: the stream's timer has run out.
    void ServeWaiter()
    {
        std::lock_guard lock(m_mutex);
        const Clock::time_point now = Clock::now();
        m_lastWaiterServe = now;
        bool bWake = false;
        if (!m_closed && !m_bResting && m_heldSince && now >= TimerEnd() && HasServedWait()) {
            short revents = 0;
            TakeAndRelease(now, &revents, 0, false);
            Service(revents);
            // The stream ended (or flows fast): the port's thread watches
            // the tty for the next byte again.
            bWake = !m_heldSince;
        }
        bWake = std::exchange(m_bRepoll, false) || bWake;
        PublishDue();
        if (bWake)
            Wake();
    }

    // What the event's waiters see of the port.
    struct WaitService : CWaitService {
        std::weak_ptr<FtdiPort> port;
        std::atomic<Clock::rep> due{Clock::time_point::max().time_since_epoch().count()};
        std::atomic<int> waiting{0};
        Clock::time_point Due() const override { return Clock::time_point(Clock::duration(due.load())); }
        void Serve() override
        {
            if (std::shared_ptr<FtdiPort> p = port.lock())
                p->ServeWaiter();
            else
                due.store(Clock::time_point::max().time_since_epoch().count());
        }
        void Waiting(bool bStarts) override { waiting.fetch_add(bStarts ? 1 : -1); }
    };

    // A wait with an event is served by whoever waits on that event.
    void AttachService(HANDLE hEvent)
    {
        if (hEvent == m_hServedEvent)
            return;
        if (m_service == nullptr) {
            m_service = std::make_shared<WaitService>();
            m_service->port = weak_from_this();
        }
        if (m_hServedEvent != nullptr)
            AfxSetWaitService(m_hServedEvent, nullptr);
        m_hServedEvent = AfxSetWaitService(hEvent, m_service) ? hEvent : nullptr;
    }

    int m_fd = -1;
    bool m_bPseudo = false;
    int m_wakeFd = -1;
    std::mutex m_mutex;
    std::condition_variable m_done;
    std::thread m_thread;
    std::deque<PendingOp> m_ops;
    bool m_closed = false;
    bool m_hungUp = false;
    // Bytes taken from the tty, not yet read; from m_inStart on.
    std::unique_ptr<BYTE[]> m_in = std::make_unique<BYTE[]>(kInputLimit);
    size_t m_inStart = 0;
    size_t m_inReady = 0;   // the readers see bytes up to here
    size_t m_inEnd = 0;
    std::optional<Clock::time_point> m_heldSince;   // the timer runs since
    Clock::duration m_timerLength = kLatencyTimer;
    std::optional<Clock::time_point> m_lastWrite;
    // Nobody waits for bytes: the tty is read every m_restReadPace at most.
    bool m_bResting = false;
    Clock::duration m_restReadPace = kRestReadMax;
    Clock::time_point m_lastTtyRead = Clock::now();
    size_t m_nLastTaken = 0;   // by the last read of the tty, over the time before it
    Clock::duration m_lastTakenOver {};
    // The port's thread must poll anew (a caller changed what it waits for).
    bool m_bRepoll = false;
    // The event of the last wait with one, and what its waiters see.
    HANDLE m_hServedEvent = nullptr;
    std::shared_ptr<WaitService> m_service;
    Clock::time_point m_lastWaiterServe {};
    // Only with MORVEX_TRACE_PACKET_WAIT: since when the bytes held waited.
    Clock::time_point m_heldFrom;
    std::vector<double> m_ttyWaits;
    bool m_eof = false;   // the tty's other side is gone
    // What the port's thread polls for while it is in poll().
    bool m_bPolling = false;
    short m_pollEvents = 0;
    std::optional<Clock::time_point> m_pollUntil;
    DCB m_dcb = [] {
        DCB dcb;
        dcb.BaudRate = 9600;
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        dcb.fRtsControl = RTS_CONTROL_ENABLE;
        return dcb;
    }();
    COMMTIMEOUTS m_timeouts;
    DWORD m_mask = 0;
};

std::shared_ptr<FtdiPort> LookupPort(FT_HANDLE h)
{
    if (h == nullptr || h == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    std::shared_ptr<FtdiPort> port = std::dynamic_pointer_cast<FtdiPort>(AfxLookupHandle(h));
    if (!port)
        SetLastError(ERROR_INVALID_HANDLE);
    return port;
}

BOOL Answer(DWORD err)
{
    SetLastError(err);
    return err == ERROR_SUCCESS ? TRUE : FALSE;
}

std::string ReadFirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line))
        return {};
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

std::vector<std::string> SortedEntries(const std::string& dir)
{
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (d == nullptr)
        return names;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

bool HexIdEquals(const std::string& text, WORD id)
{
    if (text.empty() || text.size() > 4)
        return false;
    char* end = nullptr;
    unsigned long value = std::strtoul(text.c_str(), &end, 16);
    return end != nullptr && *end == '\0' && value == id;
}

// The USB device folders (not their interfaces) with these ids.
std::vector<std::string> MatchingDevices(WORD vid, WORD pid, const std::string& root)
{
    std::vector<std::string> found;
    const std::string devices = root + "/bus/usb/devices";
    for (const std::string& name : SortedEntries(devices)) {
        if (name.find(':') != std::string::npos)
            continue;
        const std::string dir = devices + "/" + name;
        if (HexIdEquals(ReadFirstLine(dir + "/idVendor"), vid) && HexIdEquals(ReadFirstLine(dir + "/idProduct"), pid))
            found.push_back(dir);
    }
    return found;
}

bool IsTtyName(const std::string& name)
{
    return name.rfind("tty", 0) == 0 && name.size() > 3;
}

// The tty below a USB device: <dev>/<dev>:<cfg>.<if>/ttyUSBn, or the same
// with a tty/ folder between.
std::string TtyOfDevice(const std::string& deviceDir)
{
    const std::string base = deviceDir.substr(deviceDir.rfind('/') + 1);
    for (const std::string& child : SortedEntries(deviceDir)) {
        if (child.rfind(base + ":", 0) != 0)
            continue;
        const std::string interfaceDir = deviceDir + "/" + child;
        for (const std::string& entry : SortedEntries(interfaceDir)) {
            if (entry == "tty") {
                for (const std::string& tty : SortedEntries(interfaceDir + "/tty")) {
                    if (IsTtyName(tty))
                        return "/dev/" + tty;
                }
            } else if (IsTtyName(entry)) {
                return "/dev/" + entry;
            }
        }
    }
    return {};
}

std::string SysfsRoot(LPCTSTR lpszRoot)
{
    return lpszRoot != nullptr ? lpszRoot : "/sys";
}

bool IsFtdi(WORD vid, WORD pid)
{
    return vid == FTDI_VENDOR_ID && pid == FTDI_PRODUCT_ID;
}

} // namespace

FT_HANDLE FT_W32_CreateFile(LPCTSTR lpszName, DWORD dwAccess, DWORD /*dwShareMode*/,
                            LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/, DWORD dwCreate,
                            DWORD dwAttrsAndFlags, HANDLE /*hTemplate*/)
{
    if (lpszName == nullptr || *lpszName == '\0' || (dwAttrsAndFlags & FT_OPEN_BY_SERIAL_NUMBER) == 0 ||
        dwCreate != OPEN_EXISTING || (dwAccess & (GENERIC_READ | GENERIC_WRITE)) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    CString tty = FindUsbSerialTty(FTDI_VENDOR_ID, FTDI_PRODUCT_ID, lpszName);
    if (tty.IsEmpty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    int fd = ::open(static_cast<LPCTSTR>(tty), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        SetLastError(ErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    // The adapter is opened without sharing: an flock, which also holds
    // against a second open within this process.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !isatty(fd)) {
        DWORD err = isatty(fd) ? ERROR_ACCESS_DENIED : ERROR_INVALID_HANDLE;
        ::close(fd);
        SetLastError(err);
        return INVALID_HANDLE_VALUE;
    }
    char linkTarget[64] = {};
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const bool bPseudo = ::readlink(self.c_str(), linkTarget, sizeof linkTarget - 1) > 0 &&
                         std::strncmp(linkTarget, "/dev/pts/", 9) == 0;
    auto port = std::make_shared<FtdiPort>(fd, bPseudo);
    if (DWORD err = port->Start(); err != ERROR_SUCCESS) {
        port->Shutdown();
        SetLastError(err);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE h = AfxCreateHandle(port);
    if (h == nullptr) {
        port->Shutdown();
        return INVALID_HANDLE_VALUE;
    }
    SetLastError(ERROR_SUCCESS);
    return h;
}

BOOL FT_W32_CloseHandle(FT_HANDLE ftHandle)
{
    std::shared_ptr<FtdiPort> port = LookupPort(ftHandle);
    if (!port)
        return FALSE;
    port->Shutdown();
    return CloseHandle(ftHandle);
}

BOOL FT_W32_ReadFile(FT_HANDLE ftHandle, LPVOID lpBuffer, DWORD nBufferSize, LPDWORD lpBytesReturned,
                     LPOVERLAPPED lpOverlapped)
{
    if (lpBytesReturned != nullptr)
        *lpBytesReturned = 0;
    std::shared_ptr<FtdiPort> port = LookupPort(ftHandle);
    if (!port)
        return FALSE;
    if (lpBuffer == nullptr && nBufferSize != 0)
        return Answer(ERROR_INVALID_PARAMETER);
    PendingOp op;
    op.kind = PendingOp::Kind::Read;
    op.ov = lpOverlapped;
    op.readBuffer = static_cast<BYTE*>(lpBuffer);
    op.length = nBufferSize;
    return port->Submit(op, lpBytesReturned);
}

BOOL FT_W32_WriteFile(FT_HANDLE ftHandle, LPCVOID lpBuffer, DWORD nBufferSize, LPDWORD lpBytesWritten,
                      LPOVERLAPPED lpOverlapped)
{
    if (lpBytesWritten != nullptr)
        *lpBytesWritten = 0;
    std::shared_ptr<FtdiPort> port = LookupPort(ftHandle);
    if (!port)
        return FALSE;
    if (lpBuffer == nullptr && nBufferSize != 0)
        return Answer(ERROR_INVALID_PARAMETER);
    PendingOp op;
    op.kind = PendingOp::Kind::Write;
    op.ov = lpOverlapped;
    op.writeBuffer = static_cast<const BYTE*>(lpBuffer);
    op.length = nBufferSize;
    return port->Submit(op, lpBytesWritten);
}

DWORD FT_W32_GetLastError(FT_HANDLE /*ftHandle*/)
{
    return GetLastError();
}

BOOL FT_W32_GetOverlappedResult(FT_HANDLE ftHandle, LPOVERLAPPED lpOverlapped, LPDWORD lpdwBytesTransferred,
                                BOOL bWait)
{
    std::shared_ptr<FtdiPort> port = LookupPort(ftHandle);
    if (!port)
        return FALSE;
    if (lpOverlapped == nullptr)
        return Answer(ERROR_INVALID_PARAMETER);
    return port->GetResult(lpOverlapped, lpdwBytesTransferred, bWait);
}

BOOL FT_W32_ClearCommError(FT_HANDLE ftHandle, LPDWORD lpdwErrors, LPCOMSTAT lpftComstat)
{
    std::shared_ptr<FtdiPort> port = LookupPort(ftHandle);
    if (!port)
        return FALSE;
    if (lpdwErrors != nullptr)
        *lpdwErrors = 0;
    if (lpftComstat != nullptr) {
        *lpftComstat = COMSTAT {};
        port->QueueSizes(&lpftComstat->cbInQue, &lpftComstat->cbOutQue);
    }
    return Answer(ERROR_SUCCESS);
}

BOOL FT_W32_GetCommState(FT_HANDLE ftHandle, LPDCB lpftDcb)
{
    std::shared_ptr<FtdiPort> port = LookupPort(ftHandle);
    if (!port)
        return FALSE;
    if (lpftDcb == nullptr)
        return Answer(ERROR_INVALID_PARAMETER);
    return Answer(port->GetState(lpftDcb));
}

BOOL FT_W32_SetCommState(FT_HANDLE ftHandle, LPDCB lpftDcb)
{
    std::shared_ptr<FtdiPort> port = LookupPort(ftHandle);
    if (!port)
        return FALSE;
    if (lpftDcb == nullptr)
        return Answer(ERROR_INVALID_PARAMETER);
    return Answer(port->SetState(*lpftDcb));
}

BOOL FT_W32_GetCommTimeouts(FT_HANDLE ftHandle, LPCOMMTIMEOUTS pTimeouts)
{
    std::shared_ptr<FtdiPort> port = LookupPort(ftHandle);
    if (!port)
        return FALSE;
    if (pTimeouts == nullptr)
        return Answer(ERROR_INVALID_PARAMETER);
    *pTimeouts = port->GetTimeouts();
    return Answer(ERROR_SUCCESS);
}

BOOL FT_W32_SetCommTimeouts(FT_HANDLE ftHandle, LPCOMMTIMEOUTS pTimeouts)
{
    std::shared_ptr<FtdiPort> port = LookupPort(ftHandle);
    if (!port)
        return FALSE;
    if (pTimeouts == nullptr)
        return Answer(ERROR_INVALID_PARAMETER);
    port->SetTimeouts(*pTimeouts);
    return Answer(ERROR_SUCCESS);
}

BOOL FT_W32_SetCommMask(FT_HANDLE ftHandle, DWORD dwMask)
{
    std::shared_ptr<FtdiPort> port = LookupPort(ftHandle);
    if (!port)
        return FALSE;
    port->SetMask(dwMask);
    return Answer(ERROR_SUCCESS);
}

BOOL FT_W32_SetupComm(FT_HANDLE ftHandle, DWORD /*dwReadBufferSize*/, DWORD /*dwWriteBufferSize*/)
{
    // A tty's queues are the kernel's: the sizes are taken and not used.
    if (!LookupPort(ftHandle))
        return FALSE;
    return Answer(ERROR_SUCCESS);
}

BOOL FT_W32_WaitCommEvent(FT_HANDLE ftHandle, LPDWORD lpdwEvent, LPOVERLAPPED lpOverlapped)
{
    std::shared_ptr<FtdiPort> port = LookupPort(ftHandle);
    if (!port)
        return FALSE;
    if (lpdwEvent != nullptr)
        *lpdwEvent = 0;
    PendingOp op;
    op.kind = PendingOp::Kind::Wait;
    op.ov = lpOverlapped;
    op.eventMask = lpdwEvent;
    return port->Submit(op, nullptr);
}

BOOL CancelIo(FT_HANDLE ftHandle)
{
    std::shared_ptr<FtdiPort> port = LookupPort(ftHandle);
    if (!port)
        return FALSE;
    port->Cancel();
    return Answer(ERROR_SUCCESS);
}

int ListUsbSerialNumbers(WORD wVendorId, WORD wProductId, CStringArray& list)
{
    return ListUsbSerialNumbers(wVendorId, wProductId, list, nullptr);
}

int ListUsbSerialNumbers(WORD wVendorId, WORD wProductId, CStringArray& list, LPCTSTR lpszSysfsRoot)
{
    list.RemoveAll();
    std::vector<std::string> serials;
    for (const std::string& dir : MatchingDevices(wVendorId, wProductId, SysfsRoot(lpszSysfsRoot))) {
        std::string serial = ReadFirstLine(dir + "/serial");
        if (!serial.empty())
            serials.push_back(serial);
    }
    if (IsFtdi(wVendorId, wProductId)) {
        std::vector<std::string> simulated;
        for (char** env = environ; env != nullptr && *env != nullptr; ++env) {
            std::string entry = *env;
            size_t eq = entry.find('=');
            if (entry.rfind(kPortVariablePrefix, 0) != 0 || eq == std::string::npos || eq + 1 == entry.size())
                continue;
            std::string serial = entry.substr(sizeof kPortVariablePrefix - 1, eq - (sizeof kPortVariablePrefix - 1));
            if (!serial.empty() && std::find(serials.begin(), serials.end(), serial) == serials.end())
                simulated.push_back(serial);
        }
        std::sort(simulated.begin(), simulated.end());
        serials.insert(serials.end(), simulated.begin(), simulated.end());
    }
    for (const std::string& serial : serials)
        list.Add(CString(serial.c_str()));
    return static_cast<int>(list.GetSize());
}

CString FindUsbSerialTty(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerial)
{
    return FindUsbSerialTty(wVendorId, wProductId, lpszSerial, nullptr);
}

CString FindUsbSerialTty(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerial, LPCTSTR lpszSysfsRoot)
{
    if (lpszSerial == nullptr || *lpszSerial == '\0')
        return CString();
    if (IsFtdi(wVendorId, wProductId)) {
        const std::string variable = std::string(kPortVariablePrefix) + lpszSerial;
        if (const char* path = std::getenv(variable.c_str()); path != nullptr && *path != '\0')
            return CString(path);
    }
    for (const std::string& dir : MatchingDevices(wVendorId, wProductId, SysfsRoot(lpszSysfsRoot))) {
        if (ReadFirstLine(dir + "/serial") == lpszSerial) {
            std::string tty = TtyOfDevice(dir);
            if (!tty.empty())
                return CString(tty.c_str());
        }
    }
    return CString();
}

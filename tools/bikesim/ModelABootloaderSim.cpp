/*
 * Gathers bytes from a pseudo-terminal into colon-framed hex lines, applies each right one to a
 * flash image in memory and writes a framed status back. Control runs from Run through OnLine,
 * which decodes a line, to Handle, which changes the state, and then to SendAnswer. A Sync request
 * has to succeed before Handle takes other types. After a Go request the same loop stops parsing
 * and relays bytes between the host and a second tty. One mutex covers the flash and the frame
 * list, since other threads may copy them out meanwhile.
 */
#include "tools/bikesim/ModelABootloaderSim.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace bikesim {

namespace {

// Request types and answer statuses of the wire.
enum : int { Data = 0x00, EndOfFile = 0x01, UpperWord = 0x04, Sync = 0x80, Erase = 0x81, Blank = 0x82, Go = 0x83 };
// The fixed one-byte type lets a status chosen at run time stand in a braced byte vector without a
// narrowing error.
enum : std::uint8_t { Done = 0, Refused = 1, BadRequest = 2, Outside = 3, NotBlank = 4, NotSynced = 5 };
constexpr int AnswerType = 0x90;

// The bytes of a ":..." line, or empty when it is not one with a right sum.
std::vector<std::uint8_t> Decode(const std::string& line)
{
    // The shortest frame is the colon and five byte pairs: length, two address bytes, type and
    // sum. The odd length also keeps line[i + 1] within the line below.
    if (line.size() < 11 || line[0] != ':' || line.size() % 2 == 0)
        return {};
    std::vector<std::uint8_t> bytes;
    unsigned sum = 0;
    for (size_t i = 1; i < line.size(); i += 2) {
        if (!std::isxdigit(static_cast<unsigned char>(line[i])) ||
            !std::isxdigit(static_cast<unsigned char>(line[i + 1])))
            return {};
        const std::string pair = line.substr(i, 2);
        const auto value = static_cast<std::uint8_t>(std::strtoul(pair.c_str(), nullptr, 16));
        bytes.push_back(value);
        sum += value;
    }
    // The sum byte brings the total to a multiple of 256: ":00000001FF" adds up to 0x100, and its
    // 5 bytes match a length of 0.
    if ((sum & 0xFF) != 0 || bytes.size() != static_cast<size_t>(bytes[0]) + 5)
        return {};
    return bytes;
}

std::string Encode(int type, const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(data.size()), 0, 0, static_cast<std::uint8_t>(type)};
    bytes.insert(bytes.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (std::uint8_t b : bytes)
        sum += b;
    // Negating modulo 256 gives the sum Decode expects: 02 00 00 90 81 00 adds up to 0x113, so ED
    // follows.
    bytes.push_back(static_cast<std::uint8_t>(-sum));
    std::string line = ":";
    for (std::uint8_t b : bytes) {
        char two[3];
        std::snprintf(two, sizeof two, "%02X", b);
        line += two;
    }
    return line + "\r\n";
}

// The caller checks beforehand that at + n lies within data; n is at most 4.
std::uint32_t BigEndian(const std::vector<std::uint8_t>& data, size_t at, size_t n)
{
    std::uint32_t value = 0;
    for (size_t i = 0; i < n; ++i)
        value = value << 8 | data[at + i];
    return value;
}

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

} // namespace

ModelABootloaderSim::ModelABootloaderSim() : ModelABootloaderSim(Options {}) {}

ModelABootloaderSim::ModelABootloaderSim(Options options) : m_options(std::move(options))
{
    m_flash = m_options.flash;
    // A short image is filled up with erased bytes and a long one cut, so the size matches what
    // Sync reports.
    m_flash.resize(m_options.flashSize, 0xFF);
}

ModelABootloaderSim::~ModelABootloaderSim()
{
    Stop();
}

bool ModelABootloaderSim::Start()
{
    return m_pty.Start([this] { Run(); });
}

void ModelABootloaderSim::Stop()
{
    // Comes before the close because Run uses the descriptor; a closed number could be reused for
    // another file.
    m_pty.Stop();
    if (m_application >= 0) {
        ::close(m_application);
        m_application = -1;
    }
}

void ModelABootloaderSim::HandOver()
{
    if (m_options.application.empty() || m_application >= 0)
        return;
    // Non-blocking, as RelayFromApplication reads until nothing is left. After a failed open the
    // next decoded frame tries again.
    const int fd = ::open(m_options.application.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    termios raw{};
    if (::tcgetattr(fd, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(fd, TCSANOW, &raw);
    }
    m_application = fd;
}

void ModelABootloaderSim::RelayFromApplication()
{
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(m_application, buffer, sizeof buffer);
        if (n <= 0)
            return;
        m_pty.WriteAll(std::string(buffer, static_cast<size_t>(n)), false);
    }
}

std::vector<std::uint8_t> ModelABootloaderSim::Flash() const
{
    std::lock_guard lock(m_mutex);
    return m_flash;
}

std::vector<std::string> ModelABootloaderSim::Frames() const
{
    std::lock_guard lock(m_mutex);
    return m_frames;
}

std::vector<int> ModelABootloaderSim::FrameTypes() const
{
    std::vector<int> types;
    for (const std::string& frame : Frames()) {
        const std::vector<std::uint8_t> bytes = Decode(frame);
        // The -1 for an undecodable frame keeps the positions in step with Frames().
        types.push_back(bytes.empty() ? -1 : bytes[3]);
    }
    return types;
}

void ModelABootloaderSim::Run()
{
    while (!m_pty.Stopping()) {
        char buffer[512];
        const bool bHandedOver = m_application >= 0;
        const int n = m_pty.ReadSome(buffer, sizeof buffer, bHandedOver ? 5 : 100);
        if (n < 0)
            break;
        if (bHandedOver) {
            for (int done = 0; done < n;) {
                const ssize_t w = ::write(m_application, buffer + done, static_cast<size_t>(n - done));
                if (w > 0)
                    done += static_cast<int>(w);
                else if (::poll(nullptr, 0, 1) < 0)
                    break;
            }
            // Runs even when the host sent nothing, so the bike's own messages keep flowing.
            RelayFromApplication();
            continue;
        }
        for (int i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (c == '\n') {
                std::string line;
                line.swap(m_line);
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                OnLine(line);
            } else if (m_line.size() < 1024) {
                // The longest frame has 255 data bytes and takes 1 + 2 * 260 = 521 characters;
                // past the limit, characters are dropped until the line ends.
                m_line.push_back(c);
            }
        }
    }
}

void ModelABootloaderSim::OnLine(const std::string& line)
{
    const size_t colon = line.find(':');
    if (colon == std::string::npos)
        return;
    const std::string frame = line.substr(colon);
    std::vector<std::uint8_t> body;
    int type = -1;
    {
        // Held for this block only, so that a slow write of the answer doesn't hold up Flash() or
        // Frames().
        std::lock_guard lock(m_mutex);
        m_frames.push_back(frame);
        const std::vector<std::uint8_t> bytes = Decode(frame);
        if (bytes.empty())
            return;   // not a frame: the host hears nothing
        type = bytes[3];
        const unsigned address = bytes[1] << 8 | bytes[2];
        body = Handle(type, address, std::vector<std::uint8_t>(bytes.begin() + 4, bytes.end() - 1));
    }
    // Silence drops the answer alone: the request has already taken effect, and Go still leads to
    // the handover.
    if (!m_options.silent)
        SendAnswer(type, body);
    // The bootloader's last answer went out: the restarted bike answers now.
    if (m_bStarted)
        HandOver();
}

// Called with m_mutex held. The first byte returned is the status; details follow for Sync and a
// failed blank check.
std::vector<std::uint8_t> ModelABootloaderSim::Handle(int type, unsigned address, const std::vector<std::uint8_t>& data)
{
    const Refusal refuse = m_options.refuse;
    if (type == Sync) {
        if (data.size() != 1)
            return {BadRequest};
        if (refuse == Refusal::Sync)
            return {Refused};
        m_bSynced = true;
        m_upper = 0;
        std::vector<std::uint8_t> answer = {Done, static_cast<std::uint8_t>(m_options.deviceCode)};
        AppendBigEndian(answer, m_options.flashSize);
        return answer;
    }
    if (!m_bSynced)
        return {NotSynced};
    switch (type) {
    case Erase:
        if (!data.empty())
            return {BadRequest};
        if (refuse == Refusal::Erase)
            return {Refused};
        std::fill(m_flash.begin(), m_flash.end(), 0xFF);
        return {Done};
    case Blank: {
        if (data.size() != 8)
            return {BadRequest};
        // In 64 bits the end can't wrap: 0xFFFFFFFF plus 2 would be 1 in 32 bits and pass the
        // range check.
        const std::uint64_t first = BigEndian(data, 0, 4);
        const std::uint64_t end = first + BigEndian(data, 4, 4);
        if (end > m_flash.size())
            return {Outside};
        for (std::uint64_t a = first; a < end; ++a) {
            // The simulated refusal reports the range's last byte even if erased; a programmed
            // byte before it is reported first.
            if (m_flash[a] != 0xFF || (refuse == Refusal::BlankCheck && a + 1 == end)) {
                std::vector<std::uint8_t> answer = {NotBlank};
                AppendBigEndian(answer, static_cast<std::uint32_t>(a));
                return answer;
            }
        }
        return {Done};
    }
    case UpperWord:
        if (data.size() != 2)
            return {BadRequest};
        m_upper = BigEndian(data, 0, 2);
        return {Done};
    case Data: {
        if (refuse == Refusal::Program)
            return {Refused};
        // The upper word stays in force until replaced or the next Sync: 1 with address 0x0010
        // gives 0x10010.
        const std::uint64_t first = (static_cast<std::uint64_t>(m_upper) << 16) + address;
        if (first + data.size() > m_flash.size())
            return {Outside};
        bool ok = true;
        for (size_t i = 0; i < data.size(); ++i) {
            std::uint8_t& cell = m_flash[first + i];
            cell &= data[i];   // programming clears bits only
            // A cell of 0x0F given 0xF0 ends as 0x00, which fails the request, though the
            // remaining bytes are still programmed.
            ok = ok && cell == data[i];
        }
        return {ok ? Done : Refused};
    }
    case EndOfFile:
        return {data.empty() ? Done : BadRequest};
    case Go:
        if (data.size() != 4)
            return {BadRequest};
        m_bStarted = true;
        return {Done};
    default:
        return {BadRequest};
    }
}

void ModelABootloaderSim::SendAnswer(int requestType, const std::vector<std::uint8_t>& body)
{
    // Every answer has the same record type, so the request's type leads the data to tell the host
    // what is answered.
    std::vector<std::uint8_t> data = {static_cast<std::uint8_t>(requestType)};
    data.insert(data.end(), body.begin(), body.end());
    m_pty.WriteAll(Encode(AnswerType, data), false);
}

} // namespace bikesim

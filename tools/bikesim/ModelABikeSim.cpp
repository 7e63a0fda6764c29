/*
 * Plays the bike's end of a serial line on a pseudo terminal. A ride is a pure function of the
 * sample number, and the encoders turn its samples, the logged sessions and the device's data into
 * messages whose first byte alone has bit 7 set. The thread in Run streams live messages or a
 * session transfer and feeds incoming bytes through OnByte to OnCommand, which answers and records
 * them. Other threads may emit messages, change the log card or wait for a command meanwhile.
 * Writes go out under m_writeMutex; where the log card's mutex is needed too, it is taken first.
 */
#include "tools/bikesim/ModelABikeSim.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <sstream>

namespace bikesim {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Forces travel as ten-bit words, seven high bits and three low ones, so anything outside 0 to
// 1023 is pulled to the nearer end.
int Clamp10(int v)
{
    return std::clamp(v, 0, 1023);
}

} // namespace

Ride::Ride()
    : m_segments {{60, 70, 400, 100}, {120, 90, 650, 140}, {20, 115, 950, 172}, {60, 60, 300, 115}}
{
}

// Each line holds seconds, cadence, peak force and heart rate, with an optional peak force of the
// right leg. A line without four numbers, with no duration or with a negative cadence is skipped;
// text without a usable line gives a ride without segments, for which SampleAt returns a default
// sample.
Ride Ride::Parse(const std::string& text)
{
    std::vector<RideSegment> segments;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Cuts a comment off; without a '#' find returns npos and the whole line stays.
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        RideSegment s;
        if (fields >> s.seconds >> s.cadence >> s.peakForce >> s.heartRate && s.seconds > 0 && s.cadence >= 0) {
            // Zero means that the right leg has no peak of its own, and SampleAt then uses
            // peakForce for both halves of the turn.
            if (!(fields >> s.rightPeakForce) || s.rightPeakForce < 0)
                s.rightPeakForce = 0;
            segments.push_back(s);
        }
    }
    return Ride(std::move(segments));
}

// The result depends on the arguments and the segments alone, so any sample can be asked for
// again. At cadence 60 and 100 samples per second a turn takes 100 samples: the left switch is
// closed for samples 0 to 9, the right for 50 to 59, and the force peaks at 25 and 75.
RideSample Ride::SampleAt(std::int64_t n, int samplesPerSecond, int forceOffset) const
{
    RideSample sample;
    if (m_segments.empty() || samplesPerSecond <= 0)
        return sample;
    double total = 0;
    for (const RideSegment& s : m_segments)
        total += s.seconds;
    // The ride repeats after its last segment. The phase is summed from the start of the current
    // round, so the crank begins each round at zero.
    double t = std::fmod(static_cast<double>(n) / samplesPerSecond, total);
    double phase = 0;   // crank revolutions so far
    // Stays the last segment if rounding in the subtractions below leaves t just past its end.
    const RideSegment* current = &m_segments.back();
    for (const RideSegment& s : m_segments) {
        // The phase sums the turns of the segments before, so the crank runs on smoothly when the
        // cadence changes.
        if (t < s.seconds) {
            current = &s;
            phase += t * s.cadence / 60.0;
            break;
        }
        t -= s.seconds;
        phase += s.seconds * s.cadence / 60.0;
    }
    // A sample at a revolution's start must read as that start, not as the
    // end of the one before that the sum of the segments' phases rounds to.
    const double turn = std::max(0.0, phase - std::floor(phase + 1e-9));
    // Each leg pushes through half a revolution; its switch closes as its
    // stroke begins.
    sample.leftPedal = current->cadence > 0 && turn < 0.1;
    sample.rightPedal = current->cadence > 0 && turn >= 0.5 && turn < 0.6;
    // The absolute sine gives two pushes per turn, one for each leg. A standing crank gives none,
    // and the force rests at the offset.
    const double push = current->cadence > 0 ? std::fabs(std::sin(2 * kPi * turn)) : 0.0;
    // The left leg pushes through the first half, the right through the second.
    const int peak = turn >= 0.5 && current->rightPeakForce > 0 ? current->rightPeakForce : current->peakForce;
    // The push scales the span between offset and peak: offset 100, peak 400 and push 0.5 give 100
    // + 150 = 250.
    sample.force = Clamp10(forceOffset + static_cast<int>(std::lround((peak - forceOffset) * push)));
    sample.heartRate = current->heartRate;
    return sample;
}

// Packs ten-bit words in groups of up to seven: the upper seven bits of each word, then three
// bytes with the low bits, where bit k belongs to word k. As the first word, 650 is sent as 81,
// and its low bits, 2, set bit 0 of the second low byte.
std::string EncodeMessage(int nId, const std::vector<int>& words, int nAddress)
{
    const size_t nWords = words.size();
    const size_t nFull = nWords / 7;
    const size_t nRest = nWords % 7;
    // Four words take 3 + 4 + 3 = 10 bytes. The start byte has seven bits for the length, so a
    // message can hold at most 85 words, which make 127 bytes.
    size_t length = 3 + 10 * nFull + (nRest != 0 ? nRest + 3 : 0);
    std::string out(length, '\0');
    out[0] = static_cast<char>(0x80 | (length & 0x7F));
    out[1] = static_cast<char>(nAddress & 0x7F);
    out[2] = static_cast<char>(nId & 0x7F);
    size_t pos = 3;
    for (size_t first = 0; first < nWords; first += 7) {
        // The last group may be short, yet it still gets its three low bytes, as the length above
        // counts.
        const size_t count = std::min<size_t>(7, nWords - first);
        std::uint8_t low[3] = {0, 0, 0};
        for (size_t k = 0; k < count; ++k) {
            const int w = std::clamp(words[first + k], 0, 1023);
            out[pos++] = static_cast<char>((w >> 3) & 0x7F);
            for (int bit = 0; bit < 3; ++bit)
                low[bit] |= static_cast<std::uint8_t>(((w >> bit) & 1) << k);
        }
        for (std::uint8_t b : low)
            out[pos++] = static_cast<char>(b);
    }
    return out;
}

// The hold is laid over the finished sample, so the ride goes on beneath it. Position 1 replaces
// the force and 4 the heart rate; other positions leave the sample as it is.
std::string EncodeLiveMessages(const Ride& ride, int samplesPerSecond, int forceOffset, std::int64_t first, int n,
                               LiveHold hold)
{
    std::string bytes;
    const int rate = std::max(samplesPerSecond, 1);
    for (int i = 0; i < n; ++i) {
        RideSample s = ride.SampleAt(first + i, rate, forceOffset);
        if (hold.position == 1)
            s.force = Clamp10(hold.value);
        else if (hold.position == 4)
            s.heartRate = hold.value;
        // Both switches and eight bits of heart rate fill the ten-bit word exactly: 172 with the
        // left switch closed gives 688 + 1 = 689.
        const int switches = (s.leftPedal ? 1 : 0) | (s.rightPedal ? 2 : 0) | ((s.heartRate & 0xFF) << 2);
        bytes += EncodeMessage(ModelABikeSim::LiveMessageId, {s.force, switches, 0, 0});
    }
    return bytes;
}


// Sends the body as it is, seven bits to a byte, and closes with three zero bytes; an empty body
// makes a six-byte message. Higher bits are cut off, so a caller must split larger numbers first,
// as with SevenBitGroups.
std::string EncodeRawMessage(int nId, const std::vector<int>& body, int nAddress)
{
    std::string out;
    const size_t length = 3 + body.size() + 3;
    out.push_back(static_cast<char>(0x80 | (length & 0x7F)));
    out.push_back(static_cast<char>(nAddress & 0x7F));
    out.push_back(static_cast<char>(nId & 0x7F));
    for (int b : body)
        out.push_back(static_cast<char>(b & 0x7F));
    out.append(3, '\0');
    return out;
}

// Returns an empty string if a byte of the crank length needs bit 7; Start relies on this to
// refuse such a length. 170 is 0x432A0000 and passes, while 172.5 is 0x432C8000 and fails on its
// byte 0x80.
std::string EncodeDeviceInformation(int forceOffset, float crankLength)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &crankLength, sizeof bits);
    // The offset goes as two groups of seven bits, the high one first; the float's bytes follow
    // with the lowest first.
    std::vector<int> body = {(forceOffset >> 7) & 0x7F, forceOffset & 0x7F};
    for (int shift = 0; shift < 32; shift += 8) {
        const int byte = static_cast<int>((bits >> shift) & 0xFF);
        // Bit 7 marks a start byte: a data byte holds seven bits.
        if (byte & 0x80)
            return {};
        body.push_back(byte);
    }
    return EncodeRawMessage(ModelABikeSim::DeviceInfoId, body);
}

// Five groups, highest first, hold all 32 bits: four in the first and seven in each of the others.
// 300 becomes 0, 0, 0, 2, 44.
std::vector<int> SevenBitGroups(std::uint32_t value)
{
    return {static_cast<int>((value >> 28) & 0x0F), static_cast<int>((value >> 21) & 0x7F),
            static_cast<int>((value >> 14) & 0x7F), static_cast<int>((value >> 7) & 0x7F),
            static_cast<int>(value & 0x7F)};
}

namespace {

void AppendGroups(std::vector<int>& body, std::uint32_t value)
{
    const std::vector<int> groups = SevenBitGroups(value);
    body.insert(body.end(), groups.begin(), groups.end());
}

// The float's bytes in reversed order, as one number.
std::uint32_t ReversedFloatBits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits >> 24) | ((bits >> 8) & 0xFF00u) | ((bits << 8) & 0xFF0000u) | (bits << 24);
}

} // namespace

// Entries count from 1. Number 0 stands for an empty card and has 31 zero bytes, the length of a
// real entry: 11 single values and four numbers of five groups.
std::string EncodeSessionEntry(int nNumber, const LoggedSession& session)
{
    if (nNumber == 0)
        return EncodeRawMessage(ModelABikeSim::SessionListId, std::vector<int>(31, 0));
    // The lower bound protects the division below; the entry itself still carries the session's
    // own sampleRate.
    const int rate = std::max(session.sampleRate, 1);
    // A negative length asks for the one that follows from the records: two bytes each, and for
    // the duration 1000 records at 50 per second give 2000 hundredths.
    const int byteLength =
        session.byteLength >= 0 ? session.byteLength : static_cast<int>(2 * session.records.size());
    const int length = session.lengthHundredths >= 0 ? session.lengthHundredths
                                                     : static_cast<int>(session.records.size() * 100 / rate);
    std::vector<int> body = {nNumber,
                             session.startHundredths,
                             session.startSecond,
                             session.startMinute,
                             session.startHour,
                             session.startDay,
                             session.startMonth,
                             session.startYear - 2000,
                             session.sampleRate,
                             session.subDeviceId,
                             session.memoryMode};
    AppendGroups(body, static_cast<std::uint32_t>(byteLength));
    AppendGroups(body, static_cast<std::uint32_t>(length));
    AppendGroups(body, static_cast<std::uint32_t>(session.deviceId));
    AppendGroups(body, static_cast<std::uint32_t>(session.sensorId));
    return EncodeRawMessage(ModelABikeSim::SessionListId, body);
}

// Has the same message id as EncodeDeviceInformation but a body of 31 bytes instead of 6. The
// coefficients are split into seven-bit groups, so any float can be sent here.
std::string EncodeDeviceData(int crankLength, const float coefficients[3])
{
    std::vector<int> body = {0, 0, 0, 0, (crankLength >> 7) & 0x7F, crankLength & 0x7F};
    for (int k = 0; k < 3; ++k)
        AppendGroups(body, ReversedFloatBits(coefficients[k]));
    AppendGroups(body, 6);   // device id
    AppendGroups(body, 0);   // sensor type
    return EncodeRawMessage(ModelABikeSim::DeviceInfoId, body);
}

// Two eight-bit words per record: the force's upper eight bits, then its low two bits, the
// switches and four bits of marker. Force 650 with the left switch and marker 3 gives 162 and 128
// + 32 + 3 = 163.
std::vector<int> LoggedWords(const std::vector<LoggedRecord>& records)
{
    std::vector<int> words;
    words.reserve(2 * records.size());
    for (const LoggedRecord& r : records) {
        const int force = Clamp10(r.force);
        words.push_back(force >> 2);
        // Here the left switch is the higher bit, unlike in the live message, where it is bit 0.
        const int switches = (r.leftPedal ? 1 << 5 : 0) | (r.rightPedal ? 1 << 4 : 0);
        words.push_back((force & 3) << 6 | switches | (r.marker & 0x0F));
    }
    return words;
}

// Each group of up to seven words is followed by a byte with their top bits: 162 and 163 go out as
// 34, 35 and 3. The range must lie within the words. No zero trailer follows, unlike in
// EncodeRawMessage.
std::string EncodeTransferBlock(const std::vector<int>& words, size_t first, size_t count)
{
    std::string body;
    for (size_t group = first; group < first + count; group += 7) {
        const size_t n = std::min<size_t>(7, first + count - group);
        int top = 0;
        for (size_t j = 0; j < n; ++j) {
            const int w = words[group + j] & 0xFF;
            body.push_back(static_cast<char>(w & 0x7F));
            top |= (w >> 7) << j;
        }
        body.push_back(static_cast<char>(top));
    }
    std::string out;
    out.push_back(static_cast<char>(0x80 | ((3 + body.size()) & 0x7F)));
    out.push_back(static_cast<char>(6));
    out.push_back(static_cast<char>(ModelABikeSim::TransferBlockId));
    return out + body;
}

// Frames the words with a start message and the session's own end message; a session without
// records consists of just these two.
std::string EncodeLoggedSession(const LoggedSession& session)
{
    const std::vector<int> words = LoggedWords(session.records);
    std::string out = EncodeRawMessage(ModelABikeSim::TransferStartId, {});
    if (session.plainWords) {
        for (size_t first = 0; first < words.size(); first += 6) {
            // Six words of seven bits, then their top bits in the first
            // trailer byte.
            std::vector<int> body(7, 0);
            // A short last message keeps zeros in its unused places, so it is as long as the
            // others.
            for (size_t k = 0; k < 6 && first + k < words.size(); ++k) {
                body[k] = words[first + k] & 0x7F;
                body[6] |= ((words[first + k] >> 7) & 1) << k;
            }
            std::string message = EncodeRawMessage(ModelABikeSim::TransferWordsId, {body.begin(), body.begin() + 6});
            // Index 9 is the first trailer byte, after three header bytes and six words. It is set
            // afterwards because EncodeRawMessage writes zeros there.
            message[9] = static_cast<char>(body[6]);
            out += message;
        }
    } else {
        for (size_t first = 0; first < words.size(); first += ModelABikeSim::BlockWords)
            out += EncodeTransferBlock(words, first, std::min<size_t>(ModelABikeSim::BlockWords, words.size() - first));
    }
    return out + EncodeRawMessage(session.endMessageId, {});
}

ModelABikeSim::ModelABikeSim() : ModelABikeSim(Options {}) {}

// The later members read m_options, as the parameter has been moved from by then; m_options must
// therefore stay declared before them.
ModelABikeSim::ModelABikeSim(Options options)
    : m_options(std::move(options)), m_bSilent(m_options.silent), m_nIdentity(m_options.identity)
{
}

// Run works on this object's members, so the line is stopped before they are destroyed.
ModelABikeSim::~ModelABikeSim()
{
    Stop();
}

bool ModelABikeSim::Start()
{
    // A crank length the line cannot carry would reach the program as
    // another length.
    if (EncodeDeviceInformation(m_options.forceOffset, m_options.crankLength).empty())
        return false;
    return m_pty.Start([this] { Run(); });
}

void ModelABikeSim::Stop()
{
    m_pty.Stop();
}

// Looks at the sample the next live message is built from, without advancing the count; a held
// value is not applied.
RideSample ModelABikeSim::NextSample() const
{
    return m_options.ride.SampleAt(m_nSample.load(), std::max(m_options.samplesPerSecond, 1), m_options.forceOffset);
}

void ModelABikeSim::Emit(int n, bool bMayDrop)
{
    std::lock_guard lock(m_writeMutex);
    EmitLocked(n, bMayDrop);
}

// Ride and message count change under one lock, so no race message pairs the new ride with the old
// count.
void ModelABikeSim::SetRaceRide(const RaceRide& ride)
{
    std::lock_guard lock(m_writeMutex);
    m_raceRide = ride;
    m_nRaceMessage = 0;
}

void ModelABikeSim::EmitRaceMessages(int n)
{
    std::lock_guard lock(m_writeMutex);
    std::string bytes;
    for (int i = 0; i < n; ++i)
        bytes += EncodeRaceMessage(m_raceRide.ValuesAt(m_nRaceMessage++, RaceMessagesPerSecond), m_nIdentity.load());
    WriteAll(bytes, false);
}

RaceValues ModelABikeSim::NextRaceValues() const
{
    std::lock_guard lock(m_writeMutex);
    return m_raceRide.ValuesAt(m_nRaceMessage.load(), RaceMessagesPerSecond);
}

// The caller must hold m_writeMutex: Emit takes it, and Run already has it when it works out how
// many samples are left. The count advances by n even if the line was allowed to drop bytes.
void ModelABikeSim::EmitLocked(int n, bool bMayDrop)
{
    const LiveHold hold{m_nHeldPosition.load(), m_nHeldValue.load()};
    WriteAll(EncodeLiveMessages(m_options.ride, m_options.samplesPerSecond, m_options.forceOffset, m_nSample.load(), n,
                                hold),
             bMayDrop);
    m_nSample += n;
}

void ModelABikeSim::WriteRaw(const std::string& bytes)
{
    std::lock_guard lock(m_writeMutex);
    WriteAll(bytes, false);
}

std::vector<ReceivedCommand> ModelABikeSim::Commands() const
{
    std::lock_guard lock(m_commandMutex);
    return m_commands;
}

// Searches the whole record, so a command that came before the call counts and returns true at
// once. False means that the time ran out.
bool ModelABikeSim::WaitForCommand(int number, int timeoutMs) const
{
    std::unique_lock lock(m_commandMutex);
    return m_commandArrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return std::any_of(m_commands.begin(), m_commands.end(),
                           [&](const ReceivedCommand& c) { return c.number == number; });
    });
}

void ModelABikeSim::WriteAll(const std::string& bytes, bool bMayDrop)
{
    m_pty.WriteAll(bytes, bMayDrop);
}

void ModelABikeSim::Run()
{
    using Clock = std::chrono::steady_clock;
    // A rate of zero or less turns streaming off; the loop then just answers commands and sends
    // transfers.
    const int rate = m_options.samplesPerSecond * std::max(m_options.speed, 1);
    const Clock::time_point start = Clock::now();
    // Counts samples due by the clock, not samples sent; m_nSample keeps the ride's own position.
    std::int64_t streamed = 0;
    while (!m_pty.Stopping()) {
        int timeoutMs = 50;
        if (m_bTransferring) {
            // The line is the session's until it is out.
            if (SendDueTransferBytes())
                timeoutMs = 2;
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            // The count follows the clock while a session has the line, so live messages resume
            // without a burst for that time.
            streamed = rate > 0 ? static_cast<std::int64_t>(elapsed * rate) : 0;
        } else if (rate > 0 && m_bStreaming) {
            // Live messages at the device's rate, caught up in a burst when
            // the thread was late.
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            const std::int64_t due = static_cast<std::int64_t>(elapsed * rate);
            if (due > streamed) {
                std::lock_guard lock(m_writeMutex);
                // One pass catches up by at most one second. At rate 100 with 350 samples due, 100
                // are sent and the rest is given up by setting streamed to due; the ride itself
                // goes on without a gap, since m_nSample moved by 100.
                std::int64_t n = std::min<std::int64_t>(due - streamed, rate);
                // The limit is compared with m_nSample, so samples sent through Emit use it up
                // too.
                if (m_options.streamLimit >= 0)
                    n = std::min<std::int64_t>(n, m_options.streamLimit - m_nSample.load());
                if (n > 0)
                    EmitLocked(static_cast<int>(n), true);
                streamed = due;
            }
            // Above 1000 samples per second the division gives 0, so the wait is kept at 1 ms.
            timeoutMs = std::max(1, 1000 / rate);
        } else if (rate > 0) {
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            streamed = static_cast<std::int64_t>(elapsed * rate);
        }
        char buf[512];
        // Waiting for input also paces the loop: the timeout decides how soon the next messages
        // are sent and a stop is noticed.
        const int n = m_pty.ReadSome(buf, sizeof buf, timeoutMs);
        if (n < 0)
            break;
        for (int i = 0; i < n; ++i)
            OnByte(static_cast<std::uint8_t>(buf[i]));
    }
}

// A command is four digits, sent as the values 0 to 9, then a payload, ended by 0xFF. The bytes 0,
// 1, 2, 5, 7, 0xFF give command 125 with the payload 7.
void ModelABikeSim::OnByte(std::uint8_t b)
{
    if (b != 0xFF) {
        // Bytes beyond 512 are dropped, so a line without an end mark cannot grow the buffer
        // forever.
        if (m_frame.size() < 512)
            m_frame.push_back(b);
        return;
    }
    std::vector<std::uint8_t> frame;
    // The swap empties m_frame before the checks, so the next frame starts afresh even when this
    // one is rejected.
    frame.swap(m_frame);
    if (frame.size() < 4)
        return;
    ReceivedCommand command;
    for (int i = 0; i < 4; ++i) {
        if (frame[i] > 9)
            return;   // not a command frame
        command.number = command.number * 10 + frame[i];
    }
    command.payload.assign(frame.begin() + 4, frame.end());
    if (command.number == 0 && command.payload.empty())
        return;   // the flush frame
    OnCommand(command);
}

// Returns true while part of the session is still to be sent. Runs on the thread of Run, as
// OnCommand does, so the transfer's bytes and position need no lock.
bool ModelABikeSim::SendDueTransferBytes()
{
    size_t due = m_transferBytes.size();
    if (m_options.lineBaudRate > 0) {
        const auto since = std::chrono::steady_clock::now() - m_transferStart;
        const double elapsed = std::chrono::duration<double>(since).count();
        // A byte takes ten bits on the line with its start and stop bits: at 9600 baud 480 bytes
        // are due after half a second. Counting from the transfer's start makes up for late
        // passes.
        due = std::min(due, static_cast<size_t>(elapsed * m_options.lineBaudRate / 10.0));
    }
    if (due > m_nTransferSent) {
        std::lock_guard lock(m_writeMutex);
        WriteAll(m_transferBytes.substr(m_nTransferSent, due - m_nTransferSent), false);
        m_nTransferSent = due;
    }
    if (m_nTransferSent < m_transferBytes.size())
        return true;
    m_transferBytes.clear();
    m_nTransferSent = 0;
    // Counts sessions sent to their end; a transfer that is stopped does not get here.
    ++m_nSessionsSent;
    m_bTransferring = false;
    return false;
}

// The checks are not exclusive: ClockAndVersionCommand passes two of them and gets both answers.
// Apart from ZeroCommand, a command is recorded after its direct answer is written, so whoever
// waits for it knows the answer is out.
void ModelABikeSim::OnCommand(const ReceivedCommand& command)
{
    if (m_bSilent) {
        Record(command);
        return;
    }
    if (command.number == IdentifyCommand) {
        const std::string answer = EncodeRawMessage(FirmwareId, {m_options.firmwareWord & 0x7F}, m_nIdentity);
        std::lock_guard lock(m_writeMutex);
        WriteAll(answer, false);
    }
    // The payload is an index from 0, while the list numbers sessions from 1: entry 3 is asked for
    // with 2. An index past the card's end, or a request during a transfer, gets no answer.
    if (command.number == TransferSessionCommand && command.payload.size() == 1 && !m_bTransferring) {
        std::lock_guard cardLock(m_logCardMutex);
        if (m_bRecording || m_options.recording) {
            std::lock_guard lock(m_writeMutex);
            WriteAll(EncodeRawMessage(RecordingId, {}), false);
        } else if (command.payload[0] < m_options.logCard.size()) {
            m_transferBytes.clear();
            if (m_options.transferDeviceData)
                m_transferBytes = EncodeDeviceData(m_options.transferCrankLength, m_options.transferCoefficients);
            // The whole session is encoded now and sent piece by piece by Run, so a later change
            // of the log card does not affect a transfer under way.
            m_transferBytes += EncodeLoggedSession(m_options.logCard[command.payload[0]]);
            m_nTransferSent = 0;
            m_transferStart = std::chrono::steady_clock::now();
            m_bTransferring = true;
        }
    }
    if (command.number == StopTransferCommand && m_bTransferring) {
        // The rest of the session is not sent.
        m_transferBytes.clear();
        m_nTransferSent = 0;
        m_bTransferring = false;
        std::lock_guard lock(m_writeMutex);
        WriteAll(EncodeRawMessage(StoppedId, {}), false);
    }
    if (command.number == SessionListCommand) {
        std::string answer;
        {
            std::lock_guard cardLock(m_logCardMutex);
            for (size_t i = 0; i < m_options.logCard.size(); ++i)
                answer += EncodeSessionEntry(static_cast<int>(i + 1), m_options.logCard[i]);
            // An empty card is still answered, with the all-zero entry.
            if (m_options.logCard.empty())
                answer = EncodeSessionEntry(0, {});
        }
        std::lock_guard lock(m_writeMutex);
        WriteAll(answer, false);
    }
    if (command.number == DeleteSessionsCommand) {
        {
            std::lock_guard cardLock(m_logCardMutex);
            m_options.logCard.clear();
        }
        std::lock_guard lock(m_writeMutex);
        WriteAll(EncodeRawMessage(ListChangedId, {}), false);
    }
    if (command.number == DeviceInfoId)
        SendDeviceInformation();
    // The third byte is the year counted from 2000, so 24 means 2024. A payload of another length
    // leaves the clock as it was.
    if (command.number == SetClockCommand && command.payload.size() == 6) {
        const std::vector<std::uint8_t>& p = command.payload;
        std::lock_guard clockLock(m_clockMutex);
        m_options.clock = {p[0], p[1], 2000 + p[2], p[3], p[4], p[5]};
    }
    if (command.number == ClockId || command.number == ClockAndVersionCommand)
        SendClock();
    if (command.number == FirmwareId || command.number == ClockAndVersionCommand)
        SendVersion();
    Record(command);
    // Recorded first: a test that waits for the command then finds the
    // zero values on their way.
    if (command.number == ZeroCommand) {
        std::lock_guard lock(m_writeMutex);
        WriteAll(EncodeDeviceInformation(m_options.forceOffset, m_options.crankLength), false);
    }
}

void ModelABikeSim::SendDeviceInformation()
{
    std::string answer = EncodeDeviceInformation(m_options.forceOffset, m_options.crankLength);
    answer += EncodeRawMessage(FirmwareId, {m_options.firmwareWord & 0x7F});
    std::lock_guard lock(m_writeMutex);
    WriteAll(answer, false);
}

// The clock does not tick: the answer repeats the time last set. Clock() releases its mutex before
// the write lock is taken.
void ModelABikeSim::SendClock()
{
    const SimClock c = Clock();
    const std::string answer =
        EncodeRawMessage(ClockId, {c.second, c.minute, c.hour, c.day, c.month, c.year - 2000}, m_nIdentity);
    std::lock_guard lock(m_writeMutex);
    WriteAll(answer, false);
}

void ModelABikeSim::SendVersion()
{
    const std::string answer = EncodeRawMessage(FirmwareId, {m_options.firmwareWord & 0x7F}, m_nIdentity);
    std::lock_guard lock(m_writeMutex);
    WriteAll(answer, false);
}

SimClock ModelABikeSim::Clock() const
{
    std::lock_guard clockLock(m_clockMutex);
    return m_options.clock;
}

void ModelABikeSim::HoldLiveWord(int nPosition, int nValue)
{
    // The value is set before the position, and EmitLocked reads them the other way round, so a
    // message that sees the new position has the new value too.
    m_nHeldValue = nValue;
    m_nHeldPosition = nPosition;
}

size_t ModelABikeSim::LoggedSessionCount() const
{
    std::lock_guard cardLock(m_logCardMutex);
    return m_options.logCard.size();
}

// Announces the change with the same message as a deletion by command, after the card's mutex has
// been released.
void ModelABikeSim::ReplaceLogCard(std::vector<LoggedSession> sessions)
{
    {
        std::lock_guard cardLock(m_logCardMutex);
        m_options.logCard = std::move(sessions);
    }
    std::lock_guard lock(m_writeMutex);
    WriteAll(EncodeRawMessage(ListChangedId, {}), false);
}

void ModelABikeSim::Record(const ReceivedCommand& command)
{
    {
        std::lock_guard lock(m_commandMutex);
        m_commands.push_back(command);
    }
    // Notifies after the lock is released, so a woken waiter can take the mutex at once.
    m_commandArrived.notify_all();
}

} // namespace bikesim

#pragma once
// A simulated model-A bike on a pseudo-terminal: what the FTDI adapter's
// tty would carry. It streams live messages at the device's rate from a
// scripted ride, answers the device-information and identify commands,
// sends a session of its log card when asked, and records every command
// frame it receives.
// Point the application at it with MORVEX_FTDI_PORT_<serial>=<SlavePath()>.

#include "tools/bikesim/RaceRideSim.h"
#include "tools/bikesim/SimPseudoTerminal.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bikesim {

// One stretch of the ride: held for its duration.
struct RideSegment {
    double seconds = 60.0;
    double cadence = 90.0;     // crank revolutions per minute
    int peakForce = 600;       // raw 10-bit force at the top of a stroke
    int heartRate = 120;       // beats per minute
    int rightPeakForce = 0;    // the right leg's peak when unequal; 0: peakForce
};

// One sample of the ride as the bike's sensors give it.
struct RideSample {
    int force = 0;
    bool leftPedal = false;
    bool rightPedal = false;
    int heartRate = 0;
};

class Ride {
public:
    Ride();   // a built-in ride: warm-up, steady, sprint, cool-down
    explicit Ride(std::vector<RideSegment> segments) : m_segments(std::move(segments)) {}
    // Lines of "seconds cadence peakForce heartRate [rightPeakForce]"; '#'
    // starts a comment. Empty when the text has no valid line.
    static Ride Parse(const std::string& text);

    bool IsEmpty() const { return m_segments.empty(); }
    // Sample n at the given rate; the ride repeats after its last segment.
    RideSample SampleAt(std::int64_t n, int samplesPerSecond, int forceOffset) const;

private:
    std::vector<RideSegment> m_segments;
};

// A device message of model A: start byte with the length, address 6, the
// id, then the 10-bit words in groups of seven data bytes (bits 9..3) and
// three low-bit bytes (bits 0, 1 and 2 of each word of the group).
std::string EncodeMessage(int nId, const std::vector<int>& words, int nAddress = 6);
// A word of the live record held at a value whatever the ride does, as a
// known force on the sensor holds its raw count: position 1 is the force,
// 4 the heart rate (the other positions the receiver counts itself).
struct LiveHold {
    int position = -1;   // -1: none
    int value = 0;
};

// The live messages of samples first .. first + n - 1 of a ride, as the
// bike sends them.
std::string EncodeLiveMessages(const Ride& ride, int samplesPerSecond, int forceOffset, std::int64_t first, int n,
                               LiveHold hold = {});
// A message whose body bytes are sent as they are (7 bits each), followed
// by three zero trailer bytes.
std::string EncodeRawMessage(int nId, const std::vector<int>& body, int nAddress = 6);

// One record of a session on the bike's log card.
struct LoggedRecord {
    int force = 0;             // raw 10-bit force
    bool leftPedal = false;
    bool rightPedal = false;
    int marker = 0;            // the marker nibble, 0..15
};

// A session on the log card and how the bike sends it.
struct LoggedSession {
    std::vector<LoggedRecord> records;
    // Messages 54 of six 7-bit words in place of blocks (51), their top
    // bits in the first of the three trailer bytes.
    bool plainWords = false;
    int endMessageId = 52;     // 52 or 56
    // How the session list describes it (message 24).
    int startHundredths = 0, startSecond = 0, startMinute = 0, startHour = 12;
    int startDay = 5, startMonth = 3, startYear = 2011;
    int sampleRate = 100;      // samples per second
    int subDeviceId = 3;       // [SUBDEVICES].ID
    int memoryMode = 3;
    int byteLength = -1;       // -1: the words the records make
    int lengthHundredths = -1; // -1: the records at the sample rate
    int deviceId = 6;
    int sensorId = 1;
};

// The device information (23): the force offset in two 7-bit halves and the
// crank length's float bytes, lowest first. Empty when a byte of the float
// has bit 7 set, which no data byte of the line can carry.
std::string EncodeDeviceInformation(int forceOffset, float crankLength);
// The five 7-bit groups of a 32-bit number, most significant first.
std::vector<int> SevenBitGroups(std::uint32_t value);
// The session-list entry (24) of session number nNumber (0: the card is
// empty, the description then unused).
std::string EncodeSessionEntry(int nNumber, const LoggedSession& session);
// The device-data message (23) in 7-bit groups: crank length in mm and the
// three force coefficients.
std::string EncodeDeviceData(int crankLength, const float coefficients[3]);

// The session's words as the transfer buffer holds them, two a record:
// force bits 9..2; then force bits 1..0 in bits 7..6, the left switch in
// bit 5, the right one in bit 4 and the marker nibble.
std::vector<int> LoggedWords(const std::vector<LoggedRecord>& records);
// A block (51) of 8-bit words: groups of seven 7-bit data bytes, each
// followed by the byte of their top bits (bit j for data byte j).
std::string EncodeTransferBlock(const std::vector<int>& words, size_t first, size_t count);
// What the bike sends for a session: 50, the words, the end message.
std::string EncodeLoggedSession(const LoggedSession& session);

// The bike's clock as its clock messages carry it.
struct SimClock {
    int day = 5, month = 3, year = 2011, hour = 12, minute = 0, second = 0;
    bool operator==(const SimClock&) const = default;
};

struct ReceivedCommand {
    int number = 0;                 // from the four decimal digits
    std::vector<std::uint8_t> payload;
};

class ModelABikeSim {
public:
    static constexpr int LiveMessageId = 53;   // what the monitor views read records from
    static constexpr int DeviceInfoId = 23;
    static constexpr int FirmwareId = 28;
    // Identify: answered with the firmware message (28) from the address
    // that is the bike's [DEVICES] id.
    static constexpr int IdentifyCommand = 33;
    // Set zero: answered with the device information, which carries the
    // zero values (the force offset).
    static constexpr int ZeroCommand = 48;
    static constexpr int DefaultIdentity = 6;
    // The clock: 26 asks for it (answered with message 26: second, minute,
    // hour, day, month, year - 2000), 27 sets it (day, month, year - 2000,
    // hour, minute, second); 28 asks for the version, 16 for both.
    static constexpr int ClockId = 26;
    static constexpr int SetClockCommand = 27;
    static constexpr int ClockAndVersionCommand = 16;
    // The command that asks for one session of the log card; its payload
    // byte is the session's index.
    static constexpr int TransferSessionCommand = 25;
    static constexpr int SessionListCommand = 24;
    static constexpr int DeleteSessionsCommand = 49;
    static constexpr int StopTransferCommand = 55;
    static constexpr int SessionListId = 24;
    static constexpr int StoppedId = 55;
    static constexpr int ListChangedId = 58;
    static constexpr int RecordingId = 100;
    static constexpr int TransferStartId = 50;
    static constexpr int TransferBlockId = 51;
    static constexpr int TransferWordsId = 54;
    // Data words a block carries at most: fifteen groups, 123 bytes.
    static constexpr int BlockWords = 105;

    struct Options {
        int samplesPerSecond = 100;   // 0: no stream, only Emit
        // Live messages go out this many times faster than the bike's own
        // clock, the ride keeping its pace in messages: a test rides its
        // minutes in less time.
        int speed = 1;
        int forceOffset = 40;
        float crankLength = 175.0f;   // mm
        int firmwareWord = 120;       // version 1.2
        SimClock clock;
        std::int64_t streamLimit = -1;   // live messages the stream ends after; -1: none
        Ride ride;
        std::vector<LoggedSession> logCard;
        // A session goes out at the adapter's rate: ten bits a byte on its
        // line (8 data bits, no parity, 1 stop bit). 0: as fast as read.
        int lineBaudRate = 115200;
        int identity = DefaultIdentity;   // the id the identify answer reports
        bool silent = false;              // answers no command at all
        // Sent before each session of the log card when set: the device
        // data in 7-bit groups.
        bool transferDeviceData = false;
        int transferCrankLength = 170;
        float transferCoefficients[3] = {0.0f, 1.0f, 0.0f};
        // Answers every session request with 100: a session is being
        // recorded.
        bool recording = false;
    };

    ModelABikeSim();
    explicit ModelABikeSim(Options options);
    ~ModelABikeSim();
    ModelABikeSim(const ModelABikeSim&) = delete;
    ModelABikeSim& operator=(const ModelABikeSim&) = delete;

    // Opens the pseudo-terminal and starts the bike's thread; false when
    // no pseudo-terminal could be had or the crank length cannot be sent.
    bool Start();
    void Stop();
    // Ends every write and the device's thread without waiting (signal
    // safe); Stop still has to be called.
    void RequestStop() { m_pty.RequestStop(); }
    const std::string& SlavePath() const { return m_pty.SlavePath(); }

    // Writes n live messages at once (the stream's next samples). It waits
    // for the reader unless bMayDrop, where what nobody reads is lost as in
    // the adapter's overflowing buffer (a closed port reads nothing).
    void Emit(int n, bool bMayDrop = false);
    void SetStreaming(bool bOn) { m_bStreaming = bOn; }
    void SetSilent(bool bSilent) { m_bSilent = bSilent; }
    void SetIdentity(int nIdentity) { m_nIdentity = nIdentity; }
    // Holds a word of the live record (LiveHold) from the next message on;
    // a position of -1 lets the ride go on.
    void HoldLiveWord(int nPosition, int nValue);
    // Bytes as they are, such as part of a message.
    void WriteRaw(const std::string& bytes);
    // Live messages written so far.
    std::int64_t LiveMessagesSent() const { return m_nSample.load(); }
    // The race: the race commands (77, 78, 80, 81, 82, 28) are taken and
    // recorded; during a race the bike sends one stroke message 76 with the
    // race floats of its ride ten times a second. EmitRaceMessages writes
    // the next n of them at once.
    static constexpr int RaceMessageId = 76;
    static constexpr int RaceMessagesPerSecond = 10;
    void SetRaceRide(const RaceRide& ride);
    void EmitRaceMessages(int n);
    // The race floats the next race message carries.
    RaceValues NextRaceValues() const;
    std::int64_t RaceMessagesSent() const { return m_nRaceMessage.load(); }
    // The sample the next live message carries.
    RideSample NextSample() const;
    std::vector<ReceivedCommand> Commands() const;
    SimClock Clock() const;
    // Waits up to timeoutMs for a command with that number.
    bool WaitForCommand(int number, int timeoutMs) const;
    // While a session of the log card goes out; live messages pause.
    bool IsTransferring() const { return m_bTransferring.load(); }
    // Sessions sent in full so far.
    int SessionsSent() const { return m_nSessionsSent.load(); }
    // The log card as it is now (command 49 empties it).
    size_t LoggedSessionCount() const;
    // Replaces the log card and tells the program with message 58.
    void ReplaceLogCard(std::vector<LoggedSession> sessions);
    // Answers session requests from now on with 100 (or again normally).
    void SetRecording(bool bRecording) { m_bRecording = bRecording; }

private:
    void Run();
    void OnByte(std::uint8_t b);
    void OnCommand(const ReceivedCommand& command);
    void Record(const ReceivedCommand& command);
    void SendDeviceInformation();
    void SendClock();
    void SendVersion();
    void WriteAll(const std::string& bytes, bool bMayDrop);
    void EmitLocked(int n, bool bMayDrop);
    // Writes what of the session is due at the line's rate; false once
    // it is all out.
    bool SendDueTransferBytes();

    Options m_options;
    SimPseudoTerminal m_pty;
    std::atomic<bool> m_bStreaming {true};
    std::atomic<bool> m_bSilent {false};
    std::atomic<bool> m_bRecording {false};
    mutable std::mutex m_logCardMutex;
    std::atomic<int> m_nIdentity {DefaultIdentity};
    std::atomic<int> m_nHeldPosition {-1};
    std::atomic<int> m_nHeldValue {0};
    std::atomic<std::int64_t> m_nSample {0};
    RaceRide m_raceRide;
    std::atomic<std::int64_t> m_nRaceMessage {0};
    mutable std::mutex m_writeMutex;
    mutable std::mutex m_commandMutex;
    mutable std::mutex m_clockMutex;
    mutable std::condition_variable m_commandArrived;
    std::vector<ReceivedCommand> m_commands;
    std::vector<std::uint8_t> m_frame;
    // The session going out: the bike's thread alone touches these.
    std::string m_transferBytes;
    size_t m_nTransferSent = 0;
    std::chrono::steady_clock::time_point m_transferStart;
    std::atomic<bool> m_bTransferring {false};
    std::atomic<int> m_nSessionsSent {0};
};

} // namespace bikesim

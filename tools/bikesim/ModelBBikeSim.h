#pragma once
// A simulated model-B bike for the HID backend's simulator mode: it serves
// one SOCK_SEQPACKET socket named like the backend expects, sends 64-byte
// input reports (device information, the identify answer, live samples of
// a scripted ride, queue progress) and records the output reports the
// program writes.

#include "tools/bikesim/ModelABikeSim.h"
#include "tools/bikesim/RaceRideSim.h"
#include "tools/bikesim/VolumeStandInSim.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bikesim {

using HidReport = std::array<std::uint8_t, 64>;

struct ModelBSample {
    int nHeartRate = 0;
    int nForce = 0;        // 10 bits
    bool bLeftPedal = false;
    bool bRightPedal = false;
};

// Report builders, as the bike lays them out.
HidReport ModelBMessage(std::uint8_t nId, const std::vector<std::uint8_t>& body = {});
HidReport ModelBLiveReport(const ModelBSample samples[4]);
HidReport ModelBDeviceInfo(int nForceOffset, float fCrankLength);
// Sample n of the scripted ride: force strokes, alternating pedal
// switches and a heart rate that climbs and settles.
ModelBSample ModelBRideSample(long nIndex);

// A sample of a scripted ride (Ride, shared with model A) as model B's
// sensors report it.
ModelBSample ModelBSampleOf(const RideSample& sample);

// The ride's samples per pedal stroke.
constexpr long ModelBRideStrokeSamples = 50;
// The eight values of a stroke report, in the order the bike sends them:
// force sum, duration (s), left force sum, unused, peak force, left and
// right peak time (s from the stroke start), heart rate.
using ModelBStrokeValues = std::array<float, 8>;
// Stroke n (from 0) of the scripted ride, from its samples taken at 100
// per second.
ModelBStrokeValues ModelBRideStrokeValues(long nStroke);
// A stroke report: the values as little-endian floats. The bike sends
// id 76 or, in the newer firmware, 84.
HidReport ModelBStrokeReport(const ModelBStrokeValues& values, std::uint8_t nId = 76);

// The bike's display: 240 x 128 pixels in 128 rows of 30 bytes, each byte
// eight pixels from its top bit on (a set bit is a dark pixel).
constexpr int ModelBScreenWidth = 240;
constexpr int ModelBScreenHeight = 128;
constexpr int ModelBScreenBytes = ModelBScreenWidth * ModelBScreenHeight / 8;
using ModelBScreen = std::array<std::uint8_t, ModelBScreenBytes>;
// The known picture the simulated bike shows: a frame, a checkerboard of
// 8-pixel squares at the left and stripes at the right.
bool ModelBScreenPixel(int x, int y);
ModelBScreen ModelBKnownScreen();

// The socket file name the HID backend looks for (the same rule as
// MvxHidSimSocketName).
std::string ModelBSocketName(std::uint16_t nVendorId, std::uint16_t nProductId, const std::string& strSerial);

class ModelBBikeSim {
public:
    // Identify: answered with message 33 from the address that is the
    // bike's [DEVICES] id, its sub-device id in the first body byte.
    static constexpr std::uint8_t IdentifyCommand = 33;
    static constexpr int DefaultIdentity = 20;
    static constexpr int DefaultSubDeviceId = 28;
    // The clock and the version: 16 is answered with the clock (26: day,
    // month, year - 2000, hour, minute, second) and the version (89: its
    // hundredths, high byte first); 27 sets the clock.
    static constexpr std::uint8_t ClockAndVersionCommand = 16;
    static constexpr std::uint8_t ClockId = 26;
    static constexpr std::uint8_t SetClockCommand = 27;
    static constexpr std::uint8_t VersionId = 89;
    static constexpr int DefaultVersion = 300;   // 3.00
    // The display: 59 is answered with 64 chunks of message 60, each its
    // index and sixty bytes of the screen.
    static constexpr std::uint8_t DisplayCommand = 59;
    static constexpr std::uint8_t DisplayChunkId = 60;
    static constexpr int DisplayChunks = 64;
    static constexpr int DisplayChunkBytes = 60;

    ModelBBikeSim(std::string strFolder, std::uint16_t nVendorId, std::uint16_t nProductId, std::string strSerial);
    ~ModelBBikeSim();
    ModelBBikeSim(const ModelBBikeSim&) = delete;
    ModelBBikeSim& operator=(const ModelBBikeSim&) = delete;

    // Creates the socket and starts serving; false when it cannot.
    bool Start();
    // Hangs up, removes the socket and ends the thread.
    void Stop();
    std::string SocketPath() const;

    // Sent to the program in order once it is connected.
    void QueueReport(const HidReport& report);
    // A live report every nMilliseconds while connected (0 stops them).
    void SetLiveInterval(int nMilliseconds);
    // Rides the script at 100 samples a second in place of the built-in ride,
    // with that force offset in its device information (stroke reports are
    // sent for the built-in ride only).
    void SetRide(const Ride& ride, int nForceOffset);
    // The id of the stroke report sent after each stroke of the ride (76 or 84).
    void SetStrokeReportId(std::uint8_t nId);
    // Stroke reports queued so far.
    int StrokeReportsQueued() const;
    // The race: command 77 is answered with 77 (the bike is ready); the
    // race floats of the ride go out as stroke reports 84 (the stroke
    // report with one float per race module), ten a second of the race.
    static constexpr std::uint8_t RaceReadyCommand = 77;
    static constexpr std::uint8_t RaceReportId = 84;
    void SetRaceRide(const RaceRide& ride);
    // Queues the next n race reports.
    void QueueRaceReports(int n);
    RaceValues NextRaceValues() const;
    // Answers no command at all while set.
    void SetSilent(bool bSilent);
    // Holds a word of the live records (LiveHold: 1 force, 4 heart rate)
    // from the next report on; a position of -1 lets the ride go on.
    void HoldLiveWord(int nPosition, int nValue);
    // The [DEVICES] id and the sub-device id the identify answer reports.
    void SetIdentity(int nIdentity, int nSubDeviceId = DefaultSubDeviceId);
    SimClock Clock() const;
    void SetVersion(int nHundredths);
    // The next copy of the display leaves out that chunk (-1: none).
    void LeaveOutChunk(int nChunk);
    // Display copies answered so far.
    int DisplaysSent() const;
    // Closes the connection as a pulled plug would.
    void Disconnect();
    // Command 114 (programming mode) mounts the folder in the volumes under
    // the label; without a volumes stand-in the bike ignores the command.
    static constexpr std::uint8_t ProgrammingCommand = 114;
    void SetProgrammingVolume(VolumeStandIn* pVolumes, std::string strFolder,
                              std::string strLabel = "xxZentrovaZPCxx");
    // Storage mode: 107 arms it and 87 then makes the bike hang up, mount its
    // storage folder in the volumes under a label holding its serial and come
    // back under its serial plus StorageSerialOffset; 88 unmounts the volume
    // and brings it back under its own serial. Without a volumes stand-in the
    // bike ignores the commands.
    static constexpr std::uint8_t StorageArmCommand = 107;
    static constexpr std::uint8_t StorageCommand = 87;
    static constexpr std::uint8_t StorageLeaveCommand = 88;
    static constexpr unsigned StorageSerialOffset = 500000;
    enum class StorageSwitch { Prompt, Held, Refused };
    void SetStorageVolume(VolumeStandIn* pVolumes, std::string strFolder);
    // Held: a switch waits for ReleaseStorageSwitch (a test steps it);
    // Refused: 87 and 88 change nothing. nDelayMs: a real-time pause
    // before a switch (the command-line bike).
    void SetStorageSwitch(StorageSwitch how, int nDelayMs = 0);
    void ReleaseStorageSwitch();
    bool IsInStorageMode() const;
    // The serial the bike serves under now.
    std::string Serial() const;

    // Output reports received, without the report id.
    std::vector<HidReport> ReceivedReports() const;
    int ReportsSent() const;
    // Generous waits for tests on other threads; false on time-out.
    bool WaitForConnection(int nTimeoutMs) const;
    bool WaitForReceived(size_t nCount, int nTimeoutMs) const;
    bool WaitForSent(int nCount, int nTimeoutMs) const;

private:
    void Run();
    void Wake();
    void Answer(const HidReport& command);
    void QueueDisplay();
    void CloseClient();
    bool Listen();
    // Runs a switch that is due; true when it ran.
    bool SwitchStorageIfDue();

    std::string m_strFolder;
    std::uint16_t m_nVendorId;
    std::uint16_t m_nProductId;
    std::string m_strSerial;

    int m_listenFd = -1;
    int m_clientFd = -1;
    int m_wakeFds[2] = {-1, -1};
    std::thread m_thread;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::deque<HidReport> m_outgoing;
    std::vector<HidReport> m_received;
    int m_nSent = 0;
    bool m_bConnected = false;
    bool m_bStop = false;
    bool m_bDisconnect = false;
    int m_nLiveInterval = 0;
    long m_nRideIndex = 0;
    bool m_bScripted = false;
    Ride m_ride;
    int m_nForceOffset = 0;
    LiveHold m_hold;
    std::uint8_t m_nStrokeReportId = 76;
    int m_nStrokeReports = 0;
    RaceRide m_raceRide;
    std::int64_t m_nRaceReport = 0;
    bool m_bSilent = false;
    VolumeStandIn* m_pProgrammingVolumes = nullptr;
    std::string m_strProgrammingFolder;
    std::string m_strProgrammingLabel;
    VolumeStandIn* m_pStorageVolumes = nullptr;
    std::string m_strStorageFolder;
    std::string m_strOwnSerial;
    StorageSwitch m_storageSwitch = StorageSwitch::Prompt;
    int m_nStorageDelayMs = 0;
    bool m_bStorageArmed = false;
    bool m_bStorageMode = false;
    // 1 into storage mode, -1 out of it, 0 none pending.
    int m_nPendingSwitch = 0;
    bool m_bSwitchReleased = false;
    std::chrono::steady_clock::time_point m_switchDue;
    int m_nIdentity = DefaultIdentity;
    int m_nSubDeviceId = DefaultSubDeviceId;
    SimClock m_clock;
    int m_nVersion = DefaultVersion;
    ModelBScreen m_screen = ModelBKnownScreen();
    int m_nLeftOutChunk = -1;
    int m_nDisplaysSent = 0;
};

} // namespace bikesim

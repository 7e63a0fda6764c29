/*
 * Plays the bike's end of a HID link over a Unix socket, with free functions that build 64-byte
 * reports and a class that serves them from one thread. That thread, in Run, accepts a client,
 * sends what is queued, makes live reports when they fall due and passes each received command to
 * Answer. Public methods do not touch the client socket: they change state under m_mutex, and
 * those that need prompt action write to a pipe that wakes the thread's poll. Answers and live
 * reports go through QueueReport too, so everything leaves in one order. m_mutex is not recursive,
 * so code holding it must not call methods that lock it, such as QueueReport, SocketPath or
 * CloseClient.
 */
#include "tools/bikesim/ModelBBikeSim.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace bikesim {

namespace {

// Goes into byte 1 of every report ModelBMessage builds; only the identify answer overwrites it
// afterwards.
constexpr std::uint8_t kAddress = 20;
constexpr std::uint8_t kIdDeviceInfo = 23;
constexpr std::uint8_t kCmdSetZero = 48;
constexpr std::uint8_t kIdLive = 53;
// Answer pairs these: 93 is answered with 95 and 94 with 96, both with an empty body.
constexpr std::uint8_t kCmdQueueStart = 93;
constexpr std::uint8_t kCmdQueueEnd = 94;
constexpr std::uint8_t kIdQueueReady = 95;
constexpr std::uint8_t kIdQueueStepDone = 96;

} // namespace

// Layout: byte 0 is the length including the three header bytes, byte 1 the address, byte 2 the
// id, then the body. A body over 61 bytes is cut to fit, and unused bytes stay zero. A 12-byte
// body gives length 15.
HidReport ModelBMessage(std::uint8_t nId, const std::vector<std::uint8_t>& body)
{
    HidReport report{};
    const size_t nBody = std::min<size_t>(body.size(), report.size() - 3);
    report[0] = static_cast<std::uint8_t>((3 + nBody) & 0x7F);
    report[1] = kAddress;
    report[2] = nId;
    std::copy_n(body.begin(), nBody, report.begin() + 3);
    return report;
}

HidReport ModelBLiveReport(const ModelBSample samples[4])
{
    std::vector<std::uint8_t> body;
    for (int k = 0; k < 4; ++k) {
        const ModelBSample& s = samples[k];
        // Clamped to ten bits first, because the split below would wrap larger values and mangle
        // negative ones.
        const int nForce = std::clamp(s.nForce, 0, 1023);
        body.push_back(static_cast<std::uint8_t>(std::clamp(s.nHeartRate, 0, 255)));
        body.push_back(static_cast<std::uint8_t>(nForce >> 2));
        // The force's low two bits share this byte with the pedal switches. A force of 350 with
        // the right pedal down gives 87 in the byte before (350 >> 2) and 0x82 here: 350 & 3 is 2,
        // shifted to 0x80, plus 2 for the pedal.
        body.push_back(static_cast<std::uint8_t>(((nForce & 3) << 6) | (s.bRightPedal ? 2 : 0) | (s.bLeftPedal ? 1 : 0)));
    }
    return ModelBMessage(kIdLive, body);
}

// The force offset goes low byte first, unlike the version number in Answer, which goes high byte
// first. With the six body bytes the length byte is 9.
HidReport ModelBDeviceInfo(int nForceOffset, float fCrankLength)
{
    std::uint8_t crank[4];
    std::memcpy(crank, &fCrankLength, 4);   // the bike sends it little-endian, as this host stores it
    return ModelBMessage(kIdDeviceInfo, {static_cast<std::uint8_t>(nForceOffset & 0xFF),
                                         static_cast<std::uint8_t>((nForceOffset >> 8) & 0xFF), crank[0], crank[1],
                                         crank[2], crank[3]});
}

ModelBSample ModelBRideSample(long nIndex)
{
    constexpr double kPi = 3.14159265358979323846;
    constexpr long kStroke = 50;   // samples per pedal stroke
    const long nPhase = nIndex % kStroke;
    ModelBSample s;
    // Only the first half of a stroke rises above the resting 150, since the sine's negative half
    // is cut to zero. The cast truncates, so the peak, at phases 12 and 13, is 499 and not 500.
    s.nForce = 150 + static_cast<int>(350.0 * std::max(0.0, std::sin(2.0 * kPi * static_cast<double>(nPhase) / kStroke)));
    s.bLeftPedal = nPhase < 5;
    // The left switch closes for phases 0 to 4 and the right one for 25 to 29, half a stroke
    // later.
    s.bRightPedal = nPhase >= kStroke / 2 && nPhase < kStroke / 2 + 5;
    // One beat more every 20 samples, from 70 up to 150, which is reached at sample 1600.
    s.nHeartRate = static_cast<int>(std::min<long>(150, 70 + nIndex / 20));
    return s;
}

ModelBSample ModelBSampleOf(const RideSample& sample)
{
    ModelBSample s;
    s.nHeartRate = sample.heartRate;
    s.nForce = sample.force;
    s.bLeftPedal = sample.leftPedal;
    s.bRightPedal = sample.rightPedal;
    return s;
}

// Recomputes the stroke from ModelBRideSample instead of collecting what was sent, so a word held
// by HoldLiveWord changes the live reports but not these values. It holds for the built-in ride
// only.
ModelBStrokeValues ModelBRideStrokeValues(long nStroke)
{
    constexpr double kRate = 100.0;
    const long nFirst = nStroke * ModelBRideStrokeSamples;
    const long nHalf = ModelBRideStrokeSamples / 2;
    double dSum = 0, dLeftSum = 0;
    // Starting at -1 makes the first sample of each half count as a peak, whatever its force.
    int nPeak = -1, nLeftPeak = -1, nRightPeak = -1;
    long nLeftPeakAt = 0, nRightPeakAt = 0;
    for (long k = 0; k < ModelBRideStrokeSamples; ++k) {
        const int nForce = ModelBRideSample(nFirst + k).nForce;
        dSum += nForce;
        if (k < nHalf) {
            dLeftSum += nForce;
            // The strict comparison keeps the earliest of equal peaks. In the built-in ride the
            // left peak is therefore at sample 12, or 0.12 s, and the flat right half gives its
            // first sample, 25, or 0.25 s.
            if (nForce > nLeftPeak) {
                nLeftPeak = nForce;
                nLeftPeakAt = k;
            }
        } else if (nForce > nRightPeak) {
            nRightPeak = nForce;
            nRightPeakAt = k;
        }
        nPeak = std::max(nPeak, nForce);
    }
    // Heart rate comes from the stroke's last sample: for stroke 0 that is sample 49, so 70 + 49 /
    // 20 = 72.
    const int nHeart = ModelBRideSample(nFirst + ModelBRideStrokeSamples - 1).nHeartRate;
    return {static_cast<float>(dSum),
            static_cast<float>(static_cast<double>(ModelBRideStrokeSamples) / kRate),
            static_cast<float>(dLeftSum),
            0.0f,
            static_cast<float>(nPeak),
            static_cast<float>(static_cast<double>(nLeftPeakAt) / kRate),
            static_cast<float>(static_cast<double>(nRightPeakAt) / kRate),
            static_cast<float>(nHeart)};
}

// Eight floats make a 32-byte body, so the length byte is 35 whichever id is used.
HidReport ModelBStrokeReport(const ModelBStrokeValues& values, std::uint8_t nId)
{
    std::vector<std::uint8_t> body(values.size() * 4);
    for (size_t i = 0; i < values.size(); ++i)
        std::memcpy(body.data() + 4 * i, &values[i], 4);   // little-endian, as this host stores it
    return ModelBMessage(nId, body);
}

bool ModelBScreenPixel(int x, int y)
{
    if (x == 0 || y == 0 || x == ModelBScreenWidth - 1 || y == ModelBScreenHeight - 1)
        return true;
    // Squares whose column and row numbers add up to an even number are dark: at (16, 16) that is
    // 2 + 2, so the top left square is dark.
    if (x >= 16 && x < 112 && y >= 16 && y < 112)
        return (x / 8 + y / 8) % 2 == 0;
    // Diagonal stripes, two dark pixels out of every six along a row.
    if (x >= 128 && x < 224 && y >= 16 && y < 112)
        return (x + y) % 6 < 2;
    return false;
}

ModelBScreen ModelBKnownScreen()
{
    ModelBScreen screen{};
    for (int y = 0; y < ModelBScreenHeight; ++y)
        for (int x = 0; x < ModelBScreenWidth; ++x)
            if (ModelBScreenPixel(x, y))
                screen[static_cast<size_t>(y * ModelBScreenWidth + x) / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    return screen;
}

// The ids are printed as four lower-case hex digits padded with zeros, so 0x12a and 0x5 give
// hid-012a-0005- before the serial.
std::string ModelBSocketName(std::uint16_t nVendorId, std::uint16_t nProductId, const std::string& strSerial)
{
    char szIds[32];
    std::snprintf(szIds, sizeof(szIds), "hid-%04x-%04x-", nVendorId, nProductId);
    return szIds + strSerial + ".sock";
}

ModelBBikeSim::ModelBBikeSim(std::string strFolder, std::uint16_t nVendorId, std::uint16_t nProductId,
                             std::string strSerial)
    : m_strFolder(std::move(strFolder)),
      m_nVendorId(nVendorId),
      m_nProductId(nProductId),
      m_strSerial(std::move(strSerial))
{
    // Copied from the member, as the parameter has been moved from. m_strSerial changes when the
    // bike enters storage mode, while this copy keeps the serial to come back to.
    m_strOwnSerial = m_strSerial;
}

ModelBBikeSim::~ModelBBikeSim()
{
    // Destroying a std::thread that is still joinable ends the process, so the thread is joined
    // here if the caller has not done so.
    Stop();
}

// Follows the current serial, so the path changes with storage mode. It locks m_mutex through
// Serial and must not be called with the lock held.
std::string ModelBBikeSim::SocketPath() const
{
    return m_strFolder + "/" + ModelBSocketName(m_nVendorId, m_nProductId, Serial());
}

std::string ModelBBikeSim::Serial() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strSerial;
}

// Used by Start and again after each storage switch, when the path differs. It leaves m_listenFd
// at -1 on failure.
bool ModelBBikeSim::Listen()
{
    const std::string strPath = SocketPath();
    sockaddr_un addr{};
    // Equal length is refused as well, to leave room for the terminating zero that the zeroed
    // address supplies.
    if (strPath.size() >= sizeof(addr.sun_path))
        return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, strPath.c_str(), strPath.size());
    // A socket file left by an earlier run would make bind fail with an address-in-use error.
    unlink(strPath.c_str());
    // SOCK_SEQPACKET keeps message boundaries, so one send is one report to the reader.
    // Non-blocking mode keeps accept from stalling the thread if a waiting client has already
    // gone.
    m_listenFd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listenFd < 0)
        return false;
    if (bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || listen(m_listenFd, 1) != 0) {
        close(m_listenFd);
        m_listenFd = -1;
        return false;
    }
    return true;
}

bool ModelBBikeSim::Start()
{
    // A second Start while the thread runs is refused before Listen can unlink the socket in use.
    if (m_thread.joinable())
        return false;
    if (!Listen())
        return false;
    if (pipe2(m_wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        close(m_listenFd);
        m_listenFd = -1;
        unlink(SocketPath().c_str());
        return false;
    }
    // Cleared before the thread exists, otherwise a Start after a Stop would end Run on its first
    // pass.
    m_bStop = false;
    m_thread = std::thread(&ModelBBikeSim::Run, this);
    return true;
}

void ModelBBikeSim::Stop()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    Wake();
    // The descriptors are closed only after the join, because Run polls and reads them without a
    // lock. Closing them earlier would let it work on closed or reused numbers.
    m_thread.join();
    CloseClient();
    if (m_listenFd >= 0)
        close(m_listenFd);
    m_listenFd = -1;
    close(m_wakeFds[0]);
    close(m_wakeFds[1]);
    m_wakeFds[0] = m_wakeFds[1] = -1;
    unlink(SocketPath().c_str());
}

void ModelBBikeSim::Wake()
{
    // Before Start there is no pipe and nothing to wake; state set by then is picked up on Run's
    // first pass.
    if (m_wakeFds[1] >= 0) {
        const char c = 1;
        // The result can be ignored: the pipe is non-blocking, and if it is full, the bytes
        // already in it wake the poll just as well.
        [[maybe_unused]] ssize_t n = write(m_wakeFds[1], &c, 1);
    }
}

// Reports queued without a client stay in m_outgoing until one connects. The lock is dropped
// before Wake, so the woken thread need not wait for it.
void ModelBBikeSim::QueueReport(const HidReport& report)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_outgoing.push_back(report);
    }
    Wake();
}

void ModelBBikeSim::SetLiveInterval(int nMilliseconds)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nLiveInterval = std::max(0, nMilliseconds);
    }
    // Run may be in a poll computed from the old interval, or in one without a time-out; waking it
    // makes it compute a new one.
    Wake();
}

// Restarts the ride from sample 0. m_bScripted stays set from here on, so the built-in ride does
// not return.
void ModelBBikeSim::SetRide(const Ride& ride, int nForceOffset)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ride = ride;
    m_bScripted = true;
    m_nForceOffset = nForceOffset;
    m_nRideIndex = 0;
}

void ModelBBikeSim::SetStrokeReportId(std::uint8_t nId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nStrokeReportId = nId;
}

int ModelBBikeSim::StrokeReportsQueued() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nStrokeReports;
}

// Only raises a flag, since the client socket belongs to Run, which closes it after its next poll.
// Use WaitForConnection's flag with that delay in mind: it may still read connected just after
// this call.
void ModelBBikeSim::Disconnect()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bDisconnect = true;
    }
    Wake();
}

std::vector<HidReport> ModelBBikeSim::ReceivedReports() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

int ModelBBikeSim::ReportsSent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nSent;
}

bool ModelBBikeSim::WaitForConnection(int nTimeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate is checked before waiting, so a connection made earlier returns true at once,
    // and a wake-up for another change does not end the wait.
    return m_changed.wait_for(lock, std::chrono::milliseconds(nTimeoutMs), [this] { return m_bConnected; });
}

// Counts from the construction of the object, not from the call, as m_received is not emptied. Run
// records a command before answering it, so this can return before the answer is queued.
bool ModelBBikeSim::WaitForReceived(size_t nCount, int nTimeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(nTimeoutMs),
                              [this, nCount] { return m_received.size() >= nCount; });
}

bool ModelBBikeSim::WaitForSent(int nCount, int nTimeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(nTimeoutMs),
                              [this, nCount] { return m_nSent >= nCount; });
}

// Called from Run's thread, or from Stop once that thread has ended. With no client open it still
// clears the flag and notifies waiters.
void ModelBBikeSim::CloseClient()
{
    if (m_clientFd >= 0) {
        close(m_clientFd);
        m_clientFd = -1;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bConnected = false;
    m_changed.notify_all();
}

// Commands are still recorded and live reports still go out; only Answer stays quiet.
void ModelBBikeSim::SetSilent(bool bSilent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bSilent = bSilent;
}

void ModelBBikeSim::SetRaceRide(const RaceRide& ride)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_raceRide = ride;
    m_nRaceReport = 0;
}

void ModelBBikeSim::QueueRaceReports(int n)
{
    for (int i = 0; i < n; ++i) {
        RaceValues values;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Index and values are taken under one lock, which ends before QueueReport because
            // that takes the same lock.
            values = m_raceRide.ValuesAt(m_nRaceReport++, 10);
        }
        QueueReport(ModelBMessage(RaceReportId, RaceReportBody(values)));
    }
}

// Reads the same index without advancing it, so it gives the values the next queued race report
// will carry.
RaceValues ModelBBikeSim::NextRaceValues() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_raceRide.ValuesAt(m_nRaceReport, 10);
}

void ModelBBikeSim::SetIdentity(int nIdentity, int nSubDeviceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nIdentity = nIdentity;
    m_nSubDeviceId = nSubDeviceId;
}

SimClock ModelBBikeSim::Clock() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clock;
}

void ModelBBikeSim::SetVersion(int nHundredths)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nVersion = nHundredths;
}

void ModelBBikeSim::LeaveOutChunk(int nChunk)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nLeftOutChunk = nChunk;
}

int ModelBBikeSim::DisplaysSent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nDisplaysSent;
}

void ModelBBikeSim::HoldLiveWord(int nPosition, int nValue)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hold = {nPosition, nValue};
}

// The pointer is stored raw and not deleted here, so the caller keeps the object alive for as long
// as the bike may use it. The same goes for SetStorageVolume.
void ModelBBikeSim::SetProgrammingVolume(VolumeStandIn* pVolumes, std::string strFolder, std::string strLabel)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pProgrammingVolumes = pVolumes;
    m_strProgrammingFolder = std::move(strFolder);
    m_strProgrammingLabel = std::move(strLabel);
}

void ModelBBikeSim::SetStorageVolume(VolumeStandIn* pVolumes, std::string strFolder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pStorageVolumes = pVolumes;
    m_strStorageFolder = std::move(strFolder);
}

void ModelBBikeSim::SetStorageSwitch(StorageSwitch how, int nDelayMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_storageSwitch = how;
    // Read when a storage command is accepted; changing it later does not move a switch that is
    // already pending.
    m_nStorageDelayMs = std::max(0, nDelayMs);
}

void ModelBBikeSim::ReleaseStorageSwitch()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Stays set until a switch runs, so a release given in advance lets the next held switch
        // through.
        m_bSwitchReleased = true;
    }
    Wake();
}

bool ModelBBikeSim::IsInStorageMode() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bStorageMode;
}

// Runs on Run's thread between polls. It takes the pending switch under the lock, then works
// without it, since CloseClient, SocketPath and Listen lock for themselves.
bool ModelBBikeSim::SwitchStorageIfDue()
{
    int nSwitch = 0;
    VolumeStandIn* pVolumes = nullptr;
    std::string strFolder;
    std::string strLabel;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_nPendingSwitch == 0 || std::chrono::steady_clock::now() < m_switchDue ||
            (m_storageSwitch == StorageSwitch::Held && !m_bSwitchReleased))
            return false;
        nSwitch = m_nPendingSwitch;
        m_nPendingSwitch = 0;
        m_bSwitchReleased = false;
        pVolumes = m_pStorageVolumes;
        strFolder = m_strStorageFolder;
        strLabel = "ZB" + m_strOwnSerial;
    }
    // The bike hangs up and leaves the bus while it switches.
    CloseClient();
    if (m_listenFd >= 0) {
        close(m_listenFd);
        m_listenFd = -1;
    }
    // Must come before the serial changes, as SocketPath is built from it and would otherwise name
    // the new file and leave the old one behind.
    unlink(SocketPath().c_str());
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStorageMode = nSwitch > 0;
        // Own serial 1234 becomes 501234. The own serial must begin with a number, since
        // std::stoul throws when it finds no digits.
        m_strSerial = nSwitch > 0 ? std::to_string(std::stoul(m_strOwnSerial) + StorageSerialOffset) : m_strOwnSerial;
    }
    if (nSwitch > 0)
        pVolumes->Mount(strLabel, strFolder);
    else
        pVolumes->Unmount(strFolder);
    Listen();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_changed.notify_all();
    return true;
}

void ModelBBikeSim::Answer(const HidReport& command)
{
    int nIdentity = 0;
    int nSubDeviceId = 0;
    int nForceOffset = 0;
    SimClock clock;
    int nVersion = 0;
    {
        // Settings are copied in one go, and the lock is released before the switch, because the
        // cases below call QueueReport.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bSilent)
            return;
        nIdentity = m_nIdentity;
        nSubDeviceId = m_nSubDeviceId;
        nForceOffset = m_nForceOffset;
        clock = m_clock;
        nVersion = m_nVersion;
    }
    switch (command[2]) {
    case IdentifyCommand: {
        HidReport answer = ModelBMessage(IdentifyCommand, {static_cast<std::uint8_t>(nSubDeviceId & 0xFF)});
        // The identify answer comes from the configured identity, so it replaces the address
        // ModelBMessage put in.
        answer[1] = static_cast<std::uint8_t>(nIdentity & 0xFF);
        QueueReport(answer);
        break;
    }
    case kIdDeviceInfo:
    // Set zero: answered with the zero values of the device information.
    case kCmdSetZero:
        // The crank length travels in millimetres, as the rider's crank-radius field keeps it.
        QueueReport(ModelBDeviceInfo(nForceOffset, 175.0f));
        break;
    case kCmdQueueStart:
        QueueReport(ModelBMessage(kIdQueueReady));
        break;
    case RaceReadyCommand:
        QueueReport(ModelBMessage(RaceReadyCommand));
        break;
    case kCmdQueueEnd:
        QueueReport(ModelBMessage(kIdQueueStepDone));
        break;
    case ClockAndVersionCommand:
        QueueReport(ModelBMessage(ClockId, {static_cast<std::uint8_t>(clock.day), static_cast<std::uint8_t>(clock.month),
                                            static_cast<std::uint8_t>(clock.year - 2000),
                                            static_cast<std::uint8_t>(clock.hour),
                                            static_cast<std::uint8_t>(clock.minute),
                                            static_cast<std::uint8_t>(clock.second)}));
        // High byte first: version 300 is sent as 1 and 44.
        QueueReport(ModelBMessage(VersionId, {static_cast<std::uint8_t>((nVersion >> 8) & 0xFF),
                                              static_cast<std::uint8_t>(nVersion & 0xFF)}));
        break;
    case SetClockCommand: {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The body starts at byte 3, in the order the clock answer uses. A year byte of 24 is
        // stored as 2024 and sent back as 24.
        m_clock = {command[3], command[4], 2000 + command[5], command[6], command[7], command[8]};
        break;
    }
    case DisplayCommand:
        QueueDisplay();
        break;
    case StorageArmCommand: {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStorageArmed = m_pStorageVolumes != nullptr && !m_bStorageMode;
        break;
    }
    case StorageCommand:
    case StorageLeaveCommand: {
        std::lock_guard<std::mutex> lock(m_mutex);
        const bool bEnter = command[2] == StorageCommand;
        const bool bArmed = m_bStorageArmed;
        // The arming is used up by either command, even a refused one, so each entry needs a new
        // arm command.
        m_bStorageArmed = false;
        // Entering needs the arm and normal mode; leaving needs only storage mode. A switch still
        // pending blocks another, so its direction and due time are not overwritten.
        if (m_pStorageVolumes == nullptr || m_storageSwitch == StorageSwitch::Refused || m_nPendingSwitch != 0 ||
            (bEnter && (m_bStorageMode || !bArmed)) || (!bEnter && !m_bStorageMode))
            break;
        m_nPendingSwitch = bEnter ? 1 : -1;
        m_switchDue = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_nStorageDelayMs);
        break;
    }
    case ProgrammingCommand: {
        VolumeStandIn* pVolumes = nullptr;
        std::string strFolder;
        std::string strLabel;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            pVolumes = m_pProgrammingVolumes;
            strFolder = m_strProgrammingFolder;
            strLabel = m_strProgrammingLabel;
        }
        // Mounting is done outside the lock, so other threads can use the bike meanwhile. The
        // program gets no report in reply.
        if (pVolumes != nullptr)
            pVolumes->Mount(strLabel, strFolder);
        break;
    }
    default:
        break;
    }
}

void ModelBBikeSim::QueueDisplay()
{
    ModelBScreen screen;
    int nLeftOut = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        screen = m_screen;
        // Takes the chunk to drop and puts -1 back in one step, so only this copy lacks it and the
        // next is complete.
        std::swap(nLeftOut, m_nLeftOutChunk);
        ++m_nDisplaysSent;
    }
    for (int nChunk = 0; nChunk < DisplayChunks; ++nChunk) {
        if (nChunk == nLeftOut)
            continue;
        std::vector<std::uint8_t> body {static_cast<std::uint8_t>(nChunk)};
        // 64 chunks of 60 bytes cover the 3840 screen bytes exactly, two rows each. With its index
        // a chunk fills the 61 body bytes a report can hold, so a larger chunk would be cut.
        const auto first = screen.begin() + nChunk * DisplayChunkBytes;
        body.insert(body.end(), first, first + DisplayChunkBytes);
        QueueReport(ModelBMessage(DisplayChunkId, body));
    }
}

void ModelBBikeSim::Run()
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextLive = Clock::now();
    for (;;) {
        int nLiveInterval = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_bStop)
                break;
            nLiveInterval = m_nLiveInterval;
        }
        // A switch replaces the listening socket, so the loop starts over instead of going on with
        // state read before it.
        if (SwitchStorageIfDue())
            continue;

        // Hand over whatever is queued while a program listens.
        if (m_clientFd >= 0) {
            std::unique_lock<std::mutex> lock(m_mutex);
            while (!m_outgoing.empty()) {
                HidReport report = m_outgoing.front();
                m_outgoing.pop_front();
                // Unlocked during the send so that other threads can queue reports meanwhile; the
                // queue is checked again after relocking.
                lock.unlock();
                // The report has already left the queue, so one that fails to send is dropped and
                // not counted. MSG_NOSIGNAL turns a vanished client into an error instead of a
                // SIGPIPE that would end the process.
                const bool bSent = send(m_clientFd, report.data(), report.size(), MSG_NOSIGNAL) ==
                                   static_cast<ssize_t>(report.size());
                lock.lock();
                if (bSent)
                    ++m_nSent;
            }
            m_changed.notify_all();
        }

        // -1 lets poll sleep until a descriptor is ready; the blocks below shorten that when
        // something is due.
        int nTimeout = -1;
        if (m_clientFd >= 0 && nLiveInterval > 0) {
            const auto now = Clock::now();
            if (now >= nextLive) {
                ModelBSample samples[4];
                long nEndedStroke = -1;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    for (auto& s : samples) {
                        if (m_bScripted) {
                            s = ModelBSampleOf(m_ride.SampleAt(m_nRideIndex++, 100, m_nForceOffset));
                        } else {
                            s = ModelBRideSample(m_nRideIndex++);
                            // The index has already moved on: after sample 49 it is 50, and 50 /
                            // 50 - 1 names stroke 0. Four samples can cross at most one stroke
                            // end.
                            if (m_nRideIndex % ModelBRideStrokeSamples == 0)
                                nEndedStroke = m_nRideIndex / ModelBRideStrokeSamples - 1;
                        }
                        // Applied after the ride's sample is taken, so the ride goes on underneath
                        // and resumes further along when the hold ends.
                        if (m_hold.position == 1)
                            s.nForce = m_hold.value;
                        else if (m_hold.position == 4)
                            s.nHeartRate = m_hold.value;
                    }
                }
                QueueReport(ModelBLiveReport(samples));
                // The bike reports a stroke's values once the stroke has ended.
                if (nEndedStroke >= 0) {
                    std::uint8_t nId = 0;
                    {
                        std::lock_guard<std::mutex> lock(m_mutex);
                        nId = m_nStrokeReportId;
                        ++m_nStrokeReports;
                    }
                    QueueReport(ModelBStrokeReport(ModelBRideStrokeValues(nEndedStroke), nId));
                }
                // Counted from now and not from the missed time, so a stall is not followed by a
                // burst. Four samples a report match 100 samples a second at an interval of 40 ms.
                nextLive = now + std::chrono::milliseconds(nLiveInterval);
                // Goes round again so that the reports just queued are sent before the thread
                // sleeps.
                continue;
            }
            // The cast drops fractions, so 9.6 ms left becomes 9, and the added 1 makes poll wait
            // past the due time instead of spinning just before it.
            nTimeout = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(nextLive - now).count()) + 1;
        }

        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A held switch sets no time-out, as ReleaseStorageSwitch wakes the poll; a due time
            // already past would make poll return at once, over and over.
            if (m_nPendingSwitch != 0 && m_storageSwitch != StorageSwitch::Held) {
                const auto nDue = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      m_switchDue - std::chrono::steady_clock::now())
                                      .count() +
                                  1;
                nTimeout = nTimeout < 0 ? static_cast<int>(std::max<long long>(nDue, 0))
                                        : std::min(nTimeout, static_cast<int>(std::max<long long>(nDue, 0)));
            }
        }
        // One client at a time: while one is connected the listener is not polled, and a second
        // waits in the backlog.
        pollfd fds[2] = {{m_wakeFds[0], POLLIN, 0}, {m_clientFd >= 0 ? m_clientFd : m_listenFd, POLLIN, 0}};
        if (poll(fds, 2, nTimeout) < 0)
            continue;
        if (fds[0].revents & POLLIN) {
            char buf[64];
            // Empties the pipe, since a byte left behind would make the next poll return at once.
            // Several wakes merge into one pass, which is enough because each pass rereads the
            // state.
            while (read(m_wakeFds[0], buf, sizeof(buf)) > 0) {
            }
        }
        bool bDisconnect = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            std::swap(bDisconnect, m_bDisconnect);
        }
        if (bDisconnect) {
            CloseClient();
            continue;
        }
        if (m_clientFd < 0) {
            if (fds[1].revents & POLLIN) {
                m_clientFd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (m_clientFd >= 0) {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_bConnected = true;
                    m_changed.notify_all();
                    // Makes the first live report due at once instead of at a time left over from
                    // an earlier connection.
                    nextLive = Clock::now();
                }
            }
            continue;
        }
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            std::uint8_t buf[65];
            const ssize_t n = recv(m_clientFd, buf, sizeof(buf), 0);
            // Zero means the client hung up and a negative value an error; both end the connection
            // and return Run to the listener.
            if (n <= 0) {
                CloseClient();
                continue;
            }
            // The program writes report id 0 and the 64 bytes.
            HidReport command{};
            const std::uint8_t* pData = buf;
            size_t nData = static_cast<size_t>(n);
            // Only a full 65-byte packet with a leading zero loses its first byte. Other sizes are
            // taken as they are, and a short one leaves the rest of the command zero.
            if (nData == sizeof(buf) && buf[0] == 0) {
                ++pData;
                --nData;
            }
            std::copy_n(pData, std::min(nData, command.size()), command.begin());
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_received.push_back(command);
                m_changed.notify_all();
            }
            Answer(command);
        }
    }
}

} // namespace bikesim

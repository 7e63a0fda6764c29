// Model-B input reports as the HID worker hands them on: the input is cut
// into reports (a length byte, then that many bytes), each copied into the
// ring's current slot as CCommWorkerHid::OnReport does and processed by
// CCommunicationZentRovaB. Commands the reports make the object send (the
// command queue's batches) go out through SendHidReportToDevice, which
// finds no bike here; the device is taken to have accepted them, so the
// queue moves on as with a bike.
//
// One object serves every input (a new one costs its 1.5 MB ring, mapped
// afresh by the sanitizer each time). Before each input it is put back to
// what a new one reads the same as: reopened (pedal counts, force curve),
// its queue run empty and stopped, the bike ready, its public state as
// constructed; then the queue gets its commands for this input.

#include "tools/fuzz/FuzzDeviceSupport.h"
#include "tools/fuzz/FuzzSupport.h"

#include "device/CCommunicationZentRovaB.h"
#include "session/CMOPerson.h"
#include "tools/bikesim/ModelBBikeSim.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

fuzz::CDroppingGuiRequests g_requests;

class CFuzzModelB : public CCommunicationZentRovaB {
protected:
    BOOL SendReport(const BYTE report[ReportLength]) override
    {
        CCommunicationZentRovaB::SendReport(report);
        return TRUE;
    }
};

CFuzzModelB* g_pComm = nullptr;

std::string Framed(const std::vector<bikesim::HidReport>& reports)
{
    std::string out;
    for (const bikesim::HidReport& r : reports) {
        out.push_back(static_cast<char>(r.size()));
        out.append(reinterpret_cast<const char*>(r.data()), r.size());
    }
    return out;
}

// What CCommWorkerHid::OnReport does with one report.
void Deliver(CCommunicationZentRovaB& comm, const std::uint8_t* pReport, int nLength)
{
    int n = nLength % 256;
    if (n > CommPacketSlot::MessageWords)
        n = CommPacketSlot::MessageWords;
    BYTE* pRaw = comm.RawBuffer();
    std::memcpy(pRaw, pReport, static_cast<size_t>(n));
    pRaw[n] = 0;
    CommPacketSlot* pSlot = comm.CurrentSlot();
    for (int i = 0; i < n; ++i)
        pSlot->words[i] = pReport[i];
    comm.m_nLastReadCount = n;
    if (comm.m_bActive && !comm.m_bBusy) {
        if (comm.ProcessMessage(pSlot, n) != 0)
            comm.PostPacket(pSlot, n);
        comm.AdvanceRing();
    }
}

void DeliverReport(CCommunicationZentRovaB& comm, const bikesim::HidReport& report)
{
    Deliver(comm, report.data(), static_cast<int>(report.size()));
}

void Reset(CFuzzModelB& comm)
{
    comm.m_pTargetPerson = nullptr;
    comm.m_bActive = 1;
    comm.m_bCheckAddress = 1;
    for (int i = 0; i < 100 && comm.GetQueuedCommandCount() > 0; ++i)
        DeliverReport(comm, bikesim::ModelBMessage(95));
    DeliverReport(comm, bikesim::ModelBMessage(96));   // an empty queue stops
    DeliverReport(comm, bikesim::ModelBMessage(92));   // ready
    if (comm.GetQueuedCommandCount() != 0 || comm.IsQueueRunning())
        __builtin_trap();
    comm.m_bActive = 0;
    comm.Reopen(0);   // no bike: only the counters and the curve
    comm.m_bActive = 1;
    std::fill(std::begin(comm.m_channelOffsets), std::end(comm.m_channelOffsets), short{0});
    comm.m_nSampleCounter = 0;
    comm.m_transferSamples.RemoveAll();
    comm.m_nReceivedWords = 0;
    comm.m_nProgressStep = 0;
    comm.m_nNextProgress = 0;
    comm.m_fFirmwareVersion = -1.0f;
    comm.m_nOffsetMode = 2;
    comm.m_bDeviceInfoReceived = 0;
    comm.m_bMessageBoxOpen = 0;
    comm.m_dwDeviceBusyTimeout = 0;   // never wait on the bike in here
}

} // namespace

void FuzzSetUp()
{
    CDeviceGuiRequests::Set(&g_requests);
    static CFuzzModelB comm;
    g_pComm = &comm;
}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    std::vector<bikesim::HidReport> ride{bikesim::ModelBDeviceInfo(40, 172.5f)};
    for (long n = 0; n < 40; n += 4) {
        bikesim::ModelBSample samples[4];
        for (int k = 0; k < 4; ++k)
            samples[k] = bikesim::ModelBRideSample(n + k);
        ride.push_back(bikesim::ModelBLiveReport(samples));
    }
    seeds.push_back(Framed(ride));

    // A whole force curve: ten blocks of 25 little-endian words.
    std::vector<bikesim::HidReport> curve;
    for (int block = 0; block < 10; ++block) {
        std::vector<std::uint8_t> body{static_cast<std::uint8_t>(block)};
        for (int j = 0; j < 25; ++j) {
            const int v = 100 + block * 25 + j;
            body.push_back(static_cast<std::uint8_t>(v & 0xFF));
            body.push_back(static_cast<std::uint8_t>(v >> 8));
        }
        body.resize(53, 0);
        body.push_back(7);    // split value (byte 54)
        body.push_back(250);  // point count (byte 55)
        curve.push_back(bikesim::ModelBMessage(86, body));
    }
    seeds.push_back(Framed(curve));

    // Stroke values, busy and ready, the queue's messages and the boxes.
    std::vector<bikesim::HidReport> control;
    std::vector<std::uint8_t> stroke(32);
    for (int i = 0; i < 8; ++i) {
        const float f = 10.0f * static_cast<float>(i + 1);
        std::memcpy(stroke.data() + 4 * i, &f, 4);
    }
    control.push_back(bikesim::ModelBMessage(76, stroke));
    control.push_back(bikesim::ModelBMessage(84, stroke));
    for (std::uint8_t id : {91, 92, 95, 96, 97, 77, 113, 100, 101, 109, 110, 111, 28, 50, 51, 54, 52})
        control.push_back(bikesim::ModelBMessage(id, {1, 2, 3, 4, 5, 6, 7, 8}));
    // Two messages in one report: the second id in byte 7.
    bikesim::HidReport twice = bikesim::ModelBMessage(92, {0, 0, 0, 0});
    twice[0] = 0x87;
    twice[7] = 95;
    control.push_back(twice);
    seeds.push_back(Framed(control));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    Reset(*g_pComm);
    CMOPerson person;
    g_pComm->m_pTargetPerson = &person;
    // Commands waiting for the queue's ready messages.
    g_pComm->QueueCommand(60, CString("abcdef"), FALSE, 3);
    g_pComm->QueueCommand(61, CString(""), TRUE, 1);

    fuzz::InputReader in(pData, nSize);
    while (!in.Empty()) {
        const int nLength = in.Byte();
        const std::string report = in.Bytes(static_cast<std::size_t>(nLength));
        Deliver(*g_pComm, reinterpret_cast<const std::uint8_t*>(report.data()), static_cast<int>(report.size()));
    }
    // Again at the end, so that the queue this input filled is freed with
    // it: the leak check then has nothing to look at.
    Reset(*g_pComm);
    return 0;
}

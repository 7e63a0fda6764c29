// The model-A byte stream as the FTDI worker's listener hands it on: every
// byte to CCommunicationZentRova::ParseByte into the ring's current slot,
// each completed message to ProcessMessage, then the next slot.
//
// One object serves every input: a new one costs its 1.5 MB ring, which
// the sanitizer maps afresh each time. Before each input it is put back
// to what a new one reads the same as: reopened (decoder and pedal
// counts), a live message of zeros through the parser (the decoded words
// a short message reads, the low bits, and a clean next slot), reopened
// again, and its public state as constructed.

#include "tools/fuzz/FuzzDeviceSupport.h"
#include "tools/fuzz/FuzzSupport.h"

#include "device/CCommunicationZentRova.h"
#include "session/CMOPerson.h"
#include "tools/bikesim/ModelABikeSim.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

fuzz::CDroppingGuiRequests g_requests;
CCommunicationZentRova* g_pComm = nullptr;
std::string g_resetMessage;

void Feed(CCommunicationZentRova& comm, const std::uint8_t* pData, std::size_t nSize)
{
    DWORD dwParserState = 0;
    for (std::size_t i = 0; i < nSize; ++i) {
        CommPacketSlot* pSlot = comm.CurrentSlot();
        if (comm.ParseByte(pData[i], pSlot->words, pSlot->records, &dwParserState) != 1)
            continue;
        const int nCount = static_cast<int>(nSize);
        if (comm.ProcessMessage(pSlot, nCount) != 0)
            comm.PostPacket(pSlot, nCount);
        comm.AdvanceRing();
    }
}

void Reset(CCommunicationZentRova& comm)
{
    comm.m_bActive = 0;
    comm.Reopen(0);   // no worker: only the decoder and the pedal counts
    comm.m_pTargetPerson = nullptr;
    comm.m_bActive = 1;
    Feed(comm, reinterpret_cast<const std::uint8_t*>(g_resetMessage.data()), g_resetMessage.size());
    comm.m_bActive = 0;
    comm.Reopen(0);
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
    comm.m_bCheckAddress = 1;
}

} // namespace

void FuzzSetUp()
{
    CDeviceGuiRequests::Set(&g_requests);
    static CCommunicationZentRova comm;
    g_pComm = &comm;
    g_resetMessage = bikesim::EncodeMessage(bikesim::ModelABikeSim::LiveMessageId, {0, 0, 0, 0});
}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    // A stretch of the simulated ride's live messages.
    const bikesim::Ride ride;
    std::string live;
    for (int i = 0; i < 40; ++i) {
        const bikesim::RideSample s = ride.SampleAt(i * 5, 200, 40);
        const int switches = (s.leftPedal ? 1 : 0) | (s.rightPedal ? 2 : 0) | ((s.heartRate & 0xFF) << 2);
        live += bikesim::EncodeMessage(bikesim::ModelABikeSim::LiveMessageId, {s.force, switches, 0, 0});
    }
    seeds.push_back(live);

    // The bike's answer to the device-information command, as it sends it.
    float fCrank = 175.0f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &fCrank, sizeof bits);
    const int offset = 40;
    std::string info = bikesim::EncodeRawMessage(
        bikesim::ModelABikeSim::DeviceInfoId,
        {(offset >> 7) & 0x7F, offset & 0x7F, static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
         static_cast<int>((bits >> 16) & 0xFF), static_cast<int>((bits >> 24) & 0xFF)});
    info += bikesim::EncodeRawMessage(bikesim::ModelABikeSim::FirmwareId, {120});
    seeds.push_back(info + live.substr(0, 60));

    // A stroke-values message: ten 5-septet values, the heart rate and its top bit.
    std::vector<int> stroke(55, 0);
    for (int i = 0; i < 50; ++i)
        stroke[static_cast<size_t>(i)] = (i * 37) & 0x7F;
    stroke[50] = 120;
    stroke[54] = 0x40;
    seeds.push_back(bikesim::EncodeRawMessage(76, stroke));

    // A logger transfer: start, two blocks of packed words, six plain words, end.
    std::string transfer = bikesim::EncodeRawMessage(50, {});
    std::vector<int> block;
    for (int i = 0; i < 40; ++i)
        block.push_back((i * 11) & 0x7F);
    transfer += bikesim::EncodeRawMessage(51, block);
    transfer += bikesim::EncodeRawMessage(51, std::vector<int>(block.begin(), block.begin() + 13));
    transfer += bikesim::EncodeRawMessage(54, {1, 2, 3, 4, 5, 6});
    transfer += bikesim::EncodeRawMessage(52, {});
    seeds.push_back(transfer);

    // The messages that ask the GUI for a box or a broadcast.
    std::string requests;
    for (int id : {100, 101, 109, 110, 127, 0})
        requests += bikesim::EncodeRawMessage(id, {1, 2});
    seeds.push_back(requests);
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    Reset(*g_pComm);
    CMOPerson person;
    g_pComm->m_pTargetPerson = &person;
    Feed(*g_pComm, pData, nSize);
    g_pComm->m_pTargetPerson = nullptr;
    return 0;
}

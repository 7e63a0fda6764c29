// A model-B session file (.zse) as the import reads it: ReadZseSessionFile
// on the whole input, then every session's samples (ReadZseSessionSamples)
// decoded into the five transfer containers as the import does
// (DecodeTransferRecords). A file the reader takes must hold every place it
// announced, and what it decodes must be what a bike can record: force
// between the offset and 1023, pedal counts that rise by one at most,
// marker codes of two nibbles, time counting the samples. A file it refuses leaves
// nothing behind.

#include "tools/fuzz/FuzzSupport.h"

#include "device/TransferSignals.h"
#include "device/ZseSessionFile.h"
#include "session/CMOPFL_SignalContainer.h"
#include "tools/bikesim/ModelBBikeSim.h"
#include "tools/bikesim/ZseFile.h"

#include <memory>

namespace {

std::string AsString(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

bikesim::ZseSessionDescription Ride(float fDuration, int nMinute, int nMarkerEvery)
{
    bikesim::ZseSessionDescription session;
    session.fDuration = fDuration;
    session.start.nMinute = nMinute;
    const int nSamples = bikesim::ZseDataSeconds(fDuration) * 100;
    for (int k = 0; k < nSamples; ++k) {
        const bikesim::ModelBSample s = bikesim::ModelBRideSample(k);
        const int nPhase = nMarkerEvery > 0 ? k % nMarkerEvery : -1;
        const int nNibble = nPhase == 0 ? 0xF : nPhase == 1 ? 3 : nPhase == 2 ? 2 : 0;
        session.samples.push_back(bikesim::MakeZseSample(s.nForce, s.bLeftPedal, s.bRightPedal, nNibble));
    }
    return session;
}

} // namespace

void FuzzSetUp() {}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    bikesim::ZseFileDescription one;
    one.sessions.push_back(Ride(2.0f, 6, 50));
    seeds.push_back(AsString(bikesim::MakeZseFile(one)));

    bikesim::ZseFileDescription three;
    three.nForceOffset = 1023;
    three.sessions = {Ride(3.004f, 6, 7), Ride(0.0f, 7, 0), Ride(3.006f, 8, 0)};
    seeds.push_back(AsString(bikesim::MakeZseFile(three)));

    // Many short sessions whose records follow each other closely.
    bikesim::ZseFileDescription many;
    many.fWeight = 0.0f;
    many.fHeight = 0.0f;
    for (int j = 0; j < 20; ++j)
        many.sessions.push_back(Ride(0.01f * static_cast<float>(j), j, 3));
    seeds.push_back(AsString(bikesim::MakeZseFile(many)));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    CZseMemorySource source(pData, nSize);
    CZseSessionFile file;
    const ZseReadResult result = ReadZseSessionFile(source, file);
    if (result != ZseReadResult::Ok) {
        if (!file.sessions.empty() || file.nSerialNumber != 0)
            __builtin_trap();
        return 0;
    }
    if (file.nForceOffset > CZseSessionFile::MaxForceOffset || file.sessions.size() > CZseSessionFile::MaxSessions ||
        file.recordingDate.GetStatus() != COleDateTime::valid)
        __builtin_trap();

    std::unique_ptr<CMOPFL_SignalContainer> owned[TransferContainerCount];
    CMOPFL_SignalContainer* containers[TransferContainerCount];
    for (int k = 0; k < TransferContainerCount; ++k) {
        owned[k] = std::make_unique<CMOPFL_MoSignalContainer>();
        containers[k] = owned[k].get();
    }
    std::vector<short> buffer;
    for (const CZseSession& session : file.sessions) {
        if (session.nSeconds == 0)
            continue;
        if (session.nDataOffset + static_cast<std::uint64_t>(session.nSeconds) * CZseSession::BlockBytes > nSize ||
            session.nHundredths > session.nSeconds * 100 || session.start.GetStatus() != COleDateTime::valid)
            __builtin_trap();
        if (!ReadZseSessionSamples(source, session, buffer) ||
            buffer.size() != static_cast<std::size_t>(session.GetBufferLength()))
            __builtin_trap();
        const int nSamples = DecodeTransferRecords(buffer.data(), static_cast<int>(buffer.size()), 2,
                                                   static_cast<int>(file.nForceOffset), containers);
        if (nSamples != static_cast<int>(buffer.size()))
            __builtin_trap();
        for (int n = 0; n < nSamples; ++n) {
            const short nForce = containers[1]->m_Samples[n];
            const short nMarker = containers[4]->m_Samples[n];
            if (containers[0]->m_Samples[n] != static_cast<short>(n) || nForce < static_cast<int>(file.nForceOffset) ||
                nForce > 1023 || nMarker < 0 || nMarker > 0xFF)
                __builtin_trap();
            // A count starts at 0 and rises by one at most (16 bits, as live).
            for (int k : {2, 3}) {
                const short nCount = containers[k]->m_Samples[n];
                const short nBefore = n > 0 ? containers[k]->m_Samples[n - 1] : 0;
                const auto nRise = static_cast<std::uint16_t>(nCount - nBefore);
                if (nRise > 1)
                    __builtin_trap();
            }
        }
    }
    return 0;
}

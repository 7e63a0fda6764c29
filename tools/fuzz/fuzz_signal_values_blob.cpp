// The Values blob of a [SIGNALS] row: CMOPFL_SignalContainer::LoadValues
// (its Serialize). The row's MemoryMode and SampleRate come first (a byte
// each), then the blob. A blob that loads stores back as the bytes it was
// read from; a damaged one throws CArchiveException and changes nothing.

#include "tools/fuzz/FuzzSupport.h"

#include "platform/base/CException.h"
#include "session/CMOPFL_SignalContainer.h"

#include <cstring>

namespace {

int MemoryModeOf(std::uint8_t b)
{
    return b % 7;   // 0 advanced, 1 standard, 2..5 as advanced, 6 none
}

int SampleRateOf(std::uint8_t b)
{
    return static_cast<std::int8_t>(b) * 2;
}

std::string Seed(int nMode, std::uint8_t nRateByte, const std::vector<short>& samples)
{
    CMOPFL_SignalContainer container;
    container.m_nMemoryMode = nMode;
    container.m_nSampleRate = SampleRateOf(nRateByte);
    container.m_Samples.SetSize(static_cast<INT_PTR>(samples.size()));
    for (std::size_t i = 0; i < samples.size(); ++i)
        container.m_Samples[static_cast<INT_PTR>(i)] = samples[i];
    CByteArray blob;
    container.StoreValues(blob);
    return std::string(1, static_cast<char>(nMode)) + std::string(1, static_cast<char>(nRateByte)) +
           fuzz::FromByteArray(blob);
}

} // namespace

void FuzzSetUp() {}

std::vector<std::string> FuzzSeeds()
{
    std::vector<short> ride;
    for (int i = 0; i < 400; ++i)
        ride.push_back(static_cast<short>(40 + (i % 50) * 9));
    std::vector<short> runs;
    for (int i = 0; i < 300; ++i)
        runs.push_back(static_cast<short>(i / 40));
    return {Seed(0, 100, ride), Seed(0, 25, ride), Seed(1, 100, runs), Seed(1, 100, {}), Seed(0, 100, {})};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    fuzz::InputReader in(pData, nSize);
    CMOPFL_SignalContainer container;
    container.m_nMemoryMode = MemoryModeOf(in.Byte());
    container.m_nSampleRate = SampleRateOf(in.Byte());
    const std::string blobText = in.Rest();
    CByteArray blob;
    fuzz::ToByteArray(reinterpret_cast<const std::uint8_t*>(blobText.data()), blobText.size(), blob);

    container.m_Samples.Add(7);
    try {
        container.LoadValues(blob);
    } catch (CArchiveException* e) {
        e->Delete();
        if (container.m_Samples.GetSize() != 1 || container.m_Samples[0] != 7 ||
            container.m_RunLengthData.GetSize() != 0)
            __builtin_trap();   // a damaged blob changed the container
        return 0;
    }
    if (blob.IsEmpty() || container.m_nMemoryMode == 6)
        return 0;
    CByteArray stored;
    container.StoreValues(stored);
    if (stored.GetSize() > blob.GetSize() ||
        std::memcmp(stored.GetData(), blob.GetData(), static_cast<std::size_t>(stored.GetSize())) != 0)
        __builtin_trap();   // the stored form is not what was read
    return 0;
}

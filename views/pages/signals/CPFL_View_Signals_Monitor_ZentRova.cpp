#include "views/pages/signals/CPFL_View_Signals_Monitor_ZentRova.h"

#include "device/CCommunicationZentRova.h"

#include <bit>
#include <cstdint>

IMPLEMENT_DYNCREATE(CPFL_View_Signals_Monitor_ZentRova, CPFL_View_Signals_Monitor)

namespace {

constexpr double kPi = 3.14159265358979323846;
// The message's words up to the sensor type's last group.
constexpr int kInfoWords = 34;

// Five 7-bit groups, the first taking the top four bits.
std::uint32_t Septets(const WORD* w)
{
    return (static_cast<std::uint32_t>(w[0]) << 28) + (static_cast<std::uint32_t>(w[1] & 0x7F) << 21) +
           (static_cast<std::uint32_t>(w[2] & 0x7F) << 14) + (static_cast<std::uint32_t>(w[3] & 0x7F) << 7) +
           static_cast<std::uint32_t>(w[4] & 0x7F);
}

// The single whose bytes, lowest first, are the value's bytes highest first.
double SeptetsFloat(const WORD* w)
{
    const std::uint32_t v = Septets(w);
    const std::uint32_t bits = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
    return static_cast<double>(std::bit_cast<float>(bits));
}

} // namespace

CPFL_View_Signals_Monitor_ZentRova::CPFL_View_Signals_Monitor_ZentRova() = default;

CLiveDeviceInfo CPFL_View_Signals_Monitor_ZentRova::Decode(const CommPacketSlot& slot)
{
    const WORD* w = slot.words;
    CLiveDeviceInfo info;
    info.dCrankLength = (w[7] & 0x7F) * 128 + (w[8] & 0x7F);
    info.dForceCoefficients[0] = SeptetsFloat(w + 9);
    info.dForceCoefficients[1] = SeptetsFloat(w + 14);
    info.dForceCoefficients[2] = SeptetsFloat(w + 19);
    info.dPedalCircumference = 2.0 * kPi * info.dCrankLength / 1000.0;
    info.nDeviceId = static_cast<int>(Septets(w + 24));
    info.nSensorType = static_cast<int>(Septets(w + 29));
    // The start byte counts the message's words.
    info.bComplete = (w[0] & 0x7F) >= kInfoWords;
    return info;
}

void CPFL_View_Signals_Monitor_ZentRova::RequestDeviceInfo(BOOL bQuiet)
{
    AskForDeviceInfo(bQuiet);
}

void CPFL_View_Signals_Monitor_ZentRova::DecodeDeviceInfo(const CommPacketSlot& slot)
{
    const CLiveDeviceInfo info = Decode(slot);
    // A message too short for the groups carries the crank length as the
    // communication object reads it; the calibration stays the file's.
    if (!info.bComplete)
        if (const auto* pModelA = dynamic_cast<const CCommunicationZentRova*>(GetCommunication()))
            TakeCrankLength(pModelA->GetCrankLength());
    TakeDeviceInfo(info);
}

void CPFL_View_Signals_Monitor_ZentRova::ApplyDeviceInfo()
{
    WriteDeviceInfo(TRUE, TRUE);
}

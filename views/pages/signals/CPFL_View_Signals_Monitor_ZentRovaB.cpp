/*
 * Rebuilds the device information of a ZentRovaB message from its slot and passes it to the base
 * page. Each number takes four consecutive words, one byte in the low half of each, so the fields
 * from word 5 to word 28 start four words apart.
 */
#include "views/pages/signals/CPFL_View_Signals_Monitor_ZentRovaB.h"

#include "model/MorvexHelpers.h"

#include <cstdint>

IMPLEMENT_DYNCREATE(CPFL_View_Signals_Monitor_ZentRovaB, CPFL_View_Signals_Monitor)

namespace {

constexpr double kPi = 3.14159265358979323846;

int Integer(const WORD* w)
{
    // The least significant byte comes first: words 0x34, 0x12, 0, 0 give 4660. The shifts are
    // unsigned because a top byte of 0x80 or more would not fit a signed int.
    return static_cast<int>(static_cast<std::uint32_t>(w[0] & 0xFF) | static_cast<std::uint32_t>(w[1] & 0xFF) << 8 |
                            static_cast<std::uint32_t>(w[2] & 0xFF) << 16 |
                            static_cast<std::uint32_t>(w[3] & 0xFF) << 24);
}

double Single(const WORD* w)
{
    return static_cast<double>(FloatFromBytes(w[0], w[1], w[2], w[3]));
}

} // namespace

CPFL_View_Signals_Monitor_ZentRovaB::CPFL_View_Signals_Monitor_ZentRovaB() = default;

CLiveDeviceInfo CPFL_View_Signals_Monitor_ZentRovaB::Decode(const CommPacketSlot& slot)
{
    const WORD* w = slot.words;
    CLiveDeviceInfo info;
    info.dCrankLength = Single(w + 5);
    info.dForceCoefficients[0] = Single(w + 9);
    info.dForceCoefficients[1] = Single(w + 13);
    info.dForceCoefficients[2] = Single(w + 17);
    // Dividing by 1000 turns millimetres into metres: a crank length of 170 gives about 1.068.
    info.dPedalCircumference = 2.0 * kPi * info.dCrankLength / 1000.0;
    info.nDeviceId = Integer(w + 21);
    info.nSensorType = Integer(w + 25);
    return info;
}

void CPFL_View_Signals_Monitor_ZentRovaB::RequestDeviceInfo(BOOL bQuiet)
{
    AskForDeviceInfo(bQuiet);
}

void CPFL_View_Signals_Monitor_ZentRovaB::DecodeDeviceInfo(const CommPacketSlot& slot)
{
    const CLiveDeviceInfo info = Decode(slot);
    // A bike that sends no calibration keeps the file's, but its crank
    // length is still the one every crank-dependent value needs.
    TakeCrankLength(info.dCrankLength);
    TakeDeviceInfo(info);
}

void CPFL_View_Signals_Monitor_ZentRovaB::ApplyDeviceInfo()
{
    WriteDeviceInfo(FALSE, FALSE);
}

void CPFL_View_Signals_Monitor_ZentRovaB::StopDeviceStream() {}

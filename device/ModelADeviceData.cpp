/*
 * Rebuilds numbers from words that carry seven payload bits each. DecodeModelADeviceData picks
 * fixed word positions and passes them to the septet helpers, where SeptetsFloat builds on
 * Septets; IsUsable then judges the decoded values.
 */
#include "device/ModelADeviceData.h"

#include <bit>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The message's words up to the sensor type's last group.
constexpr int kInfoWords = 34;

} // namespace

BOOL CLiveDeviceInfo::IsUsable() const
{
    // Three zero coefficients would calibrate every force sample to 0.
    const bool bAllZero =
        dForceCoefficients[0] == 0.0 && dForceCoefficients[1] == 0.0 && dForceCoefficients[2] == 0.0;
    return bComplete && !bAllZero && std::isfinite(dCrankLength) && std::isfinite(dForceCoefficients[0]) &&
           std::isfinite(dForceCoefficients[1]) && std::isfinite(dForceCoefficients[2]);
}

int SeptetsShort(const WORD* w)
{
    // Words 1 and 0x2A give 128 + 42 = 170.
    return ((w[0] & 0x7F) << 7) | (w[1] & 0x7F);
}

std::uint32_t Septets(const WORD* w)
{
    // The first word needs no mask, since the shift by 28 drops all but its low four bits.
    return (static_cast<std::uint32_t>(w[0]) << 28) + (static_cast<std::uint32_t>(w[1] & 0x7F) << 21) +
           (static_cast<std::uint32_t>(w[2] & 0x7F) << 14) + (static_cast<std::uint32_t>(w[3] & 0x7F) << 7) +
           static_cast<std::uint32_t>(w[4] & 0x7F);
}

double SeptetsFloat(const WORD* w)
{
    const std::uint32_t v = Septets(w);
    // Reverses the byte order: 0x0000803F becomes 0x3F800000, the single 1.0.
    const std::uint32_t bits = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
    return static_cast<double>(std::bit_cast<float>(bits));
}

CLiveDeviceInfo DecodeModelADeviceData(const CommPacketSlot& slot)
{
    const WORD* w = slot.words;
    CLiveDeviceInfo info;
    // The fields lie end to end up to word 33. They are decoded from a short message too, so
    // bComplete must be looked at before they are used.
    info.dCrankLength = SeptetsShort(w + 7);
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

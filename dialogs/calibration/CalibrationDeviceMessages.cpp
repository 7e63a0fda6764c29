#include "dialogs/calibration/CalibrationDeviceMessages.h"

#include "device/CMorvexCommunication.h"
#include "res/resource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

void AppendSeptets(std::vector<BYTE>& message, std::uint32_t nValue, int nGroups)
{
    BYTE groups[5] = {};
    CMorvexCommunication::SplitSeptets(nValue, groups);
    // The top group holds four bits only.
    groups[0] &= 0x0F;
    message.insert(message.end(), groups + (5 - nGroups), groups + 5);
}

// The single's four bytes reversed, read back as a little-endian word.
std::uint32_t ReversedSingle(double dValue)
{
    const float fValue = static_cast<float>(dValue);
    std::uint32_t nBits = 0;
    std::memcpy(&nBits, &fValue, sizeof nBits);
    return ((nBits & 0xFFu) << 24) | ((nBits & 0xFF00u) << 8) | ((nBits >> 8) & 0xFF00u) | (nBits >> 24);
}

} // namespace

UINT BuildCalibrationMessages(const std::vector<CalibrationDeviceEntry>& entries, BOOL bKnownBike,
                              std::vector<BYTE>& sensorMessage, std::vector<BYTE>& coefficientMessage)
{
    sensorMessage.clear();
    coefficientMessage.clear();
    UINT nError = 0;
    for (const CalibrationDeviceEntry& entry : entries) {
        if (entry.nRow < 0 || entry.nRow > 0x7F) {
            nError = IDS_CALIB_ROW_NOT_SENDABLE;
            break;
        }
        const auto nCount = entry.coefficients.size();
        if (nCount > 0x7F) {
            nError = IDS_CALIB_COEFS_NOT_SENDABLE;
            break;
        }
        sensorMessage.push_back(static_cast<BYTE>(entry.nRow));
        AppendSeptets(sensorMessage, static_cast<std::uint32_t>(entry.nSensorId), bKnownBike ? 5 : 4);

        coefficientMessage.push_back(static_cast<BYTE>(entry.nRow));
        coefficientMessage.push_back(static_cast<BYTE>(nCount));
        for (const double dCoefficient : entry.coefficients) {
            if (bKnownBike) {
                AppendSeptets(coefficientMessage, ReversedSingle(dCoefficient), 5);
                continue;
            }
            coefficientMessage.push_back(dCoefficient < 0.0 ? 1 : 0);
            const double dScaled = std::trunc(dCoefficient * 100000.0);
            // A magnitude past 28 bits keeps its low bits, as the device reads them.
            const double dMagnitude = std::fabs(dScaled) < 4294967296.0 ? std::fabs(dScaled) : 0.0;
            AppendSeptets(coefficientMessage, static_cast<std::uint32_t>(dMagnitude) & 0x0FFFFFFFu, 4);
        }
        if (sensorMessage.size() > CalibrationMessageLimit || coefficientMessage.size() > CalibrationMessageLimit) {
            nError = IDS_CALIB_MESSAGE_TOO_LONG;
            break;
        }
    }
    if (nError != 0) {
        sensorMessage.clear();
        coefficientMessage.clear();
    }
    return nError;
}

int CalibrationAveragingCount(int nRefreshSpeed, int nHardwareSampleRate)
{
    if (nHardwareSampleRate < 1 || nHardwareSampleRate > 200)
        return 1;
    return std::clamp(nRefreshSpeed / (200 / nHardwareSampleRate), 1, 200);
}

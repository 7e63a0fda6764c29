#include "dialogs/devices/CoefficientsFile.h"

#include "device/CMorvexCommunication.h"
#include "model/DecimalSeparator.h"
#include "platform/base/Locale.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

struct Section {
    const char* marker;
    size_t width;   // bytes from the marker's end to the line break
};

// In file order; a value ends two bytes (CR LF) before the next marker.
constexpr Section kSections[] = {
    {"[Coefficients]", 0}, {"[SensorID]", 12}, {"[Pre-calibration cycles]", 0}, {"[Offset]", 10}, {"[A]", 50},
    {"[B]", 50},           {"[C]", 50},        {"[CrankLength]", 10},           {"[Calibration table]", 0},
};
constexpr size_t kSectionCount = std::size(kSections);

BOOL ParseInteger(CString strText, int& nValue)
{
    strText.Trim();
    if (strText.IsEmpty() || strText.GetLength() > 11)
        return FALSE;
    char* pEnd = nullptr;
    const long long n = std::strtoll(strText, &pEnd, 10);
    if (pEnd == nullptr || *pEnd != '\0' || n < INT32_MIN || n > INT32_MAX)
        return FALSE;
    nValue = static_cast<int>(n);
    return TRUE;
}

BOOL ParseNumber(CString strText, double& value)
{
    strText.Trim();
    FixDecimalSeparator(strText, '.');
    return AfxParseDouble(strText, '.', &value);
}

// The float's bit pattern with its four bytes in reversed order.
std::uint32_t ReversedSingle(double value)
{
    const float f = static_cast<float>(value);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return (bits >> 24) | ((bits >> 8) & 0xFF00u) | ((bits << 8) & 0xFF0000u) | (bits << 24);
}

}  // namespace

BOOL ParseCoefficientsFile(const std::string& bytes, CoefficientsFileValues& values)
{
    size_t starts[kSectionCount] = {};
    size_t ends[kSectionCount] = {};
    for (size_t i = 0; i < kSectionCount; ++i) {
        const size_t nAt = bytes.find(kSections[i].marker);
        const size_t nEnd = nAt == std::string::npos ? nAt : nAt + std::strlen(kSections[i].marker);
        // A marker counts only with at least one byte after it.
        if (nAt == std::string::npos || nEnd >= bytes.size())
            return FALSE;
        if (i > 0 && nAt < ends[i - 1])
            return FALSE;
        starts[i] = nAt;
        ends[i] = nEnd;
    }
    CString texts[kSectionCount];
    for (size_t i = 0; i + 1 < kSectionCount; ++i) {
        if (kSections[i].width == 0)
            continue;
        if (starts[i + 1] < ends[i] + 2)
            return FALSE;
        const size_t nLength = starts[i + 1] - 2 - ends[i];
        if (nLength > kSections[i].width)
            return FALSE;
        texts[i] = CString(bytes.substr(ends[i], nLength).c_str());
    }
    CoefficientsFileValues read;
    if (!ParseInteger(texts[1], read.sensorId) || !ParseInteger(texts[3], read.offset) ||
        !ParseNumber(texts[4], read.a) || !ParseNumber(texts[5], read.b) || !ParseNumber(texts[6], read.c) ||
        !ParseNumber(texts[7], read.crankLength))
        return FALSE;
    values = read;
    return TRUE;
}

void MakeSensorIdPayload(int nSensorId, BYTE payload[6])
{
    payload[0] = 0;
    CMorvexCommunication::SplitSeptets(static_cast<std::uint32_t>(nSensorId), payload + 1);
}

void MakeCoefficientsPayload(const CoefficientsFileValues& values, BYTE payload[24])
{
    payload[0] = 0;
    payload[1] = 3;
    CMorvexCommunication::SplitSeptets(ReversedSingle(values.c), payload + 2);
    CMorvexCommunication::SplitSeptets(ReversedSingle(values.b), payload + 7);
    CMorvexCommunication::SplitSeptets(ReversedSingle(values.a), payload + 12);
    payload[17] = 1;
    payload[18] = 1;
    CMorvexCommunication::SplitSeptets(ReversedSingle(values.crankLength), payload + 19);
}

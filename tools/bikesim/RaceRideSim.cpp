/*
 * Computes the eleven values of a scripted race for a given message and packs them for two wire
 * formats. A ride is a fixed list of segments; ValuesAt turns a message number into values without
 * changing the ride, and the encoders take those values in array order. Model A gets seven-bit
 * words wrapped by EncodeRawMessage, model B plain little-endian bytes.
 */
#include "tools/bikesim/RaceRideSim.h"

#include "tools/bikesim/ModelABikeSim.h"

#include <cstring>
#include <sstream>

namespace bikesim {

RaceRide::RaceRide() : m_segments({{5.0, 8.0, 80.0, 200.0, 140}, {3600.0, 12.0, 100.0, 320.0, 165}}) {}

RaceRide RaceRide::Parse(const std::string& text)
{
    std::vector<RaceSegment> segments;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        RaceSegment segment;
        // A line with fewer than five numbers, or with a duration not above zero, is dropped
        // without an error.
        if (fields >> segment.seconds >> segment.speed >> segment.cadence >> segment.power >> segment.heartRate &&
            segment.seconds > 0)
            segments.push_back(segment);
    }
    return RaceRide(std::move(segments));
}

RaceValues RaceRide::ValuesAt(std::int64_t k, int nPerSecond) const
{
    const double dt = 1.0 / (nPerSecond > 0 ? nPerSecond : 10);
    double dDistance = 0.0, dWork = 0.0, dCadenceSum = 0.0, dPowerSum = 0.0;
    // An empty ride still yields values: those of a default RaceSegment, held throughout.
    RaceSegment current = m_segments.empty() ? RaceSegment{} : m_segments.front();
    size_t nSegment = 0;
    double dSegmentLeft = current.seconds;
    // Each call replays the race from message 0, so its time grows with k, but it needs no state
    // from earlier calls.
    for (std::int64_t i = 0; i <= k; ++i) {
        while (dSegmentLeft <= 0.0 && nSegment + 1 < m_segments.size()) {
            current = m_segments[++nSegment];
            // Adding, not assigning, carries over what the last segment overran. With the built-in
            // race at 4 a second, messages 0 to 19 use up the 5 s, and message 20 is the first at
            // 12 m/s, with 40 + 3 = 43 m covered.
            dSegmentLeft += current.seconds;
        }
        dDistance += current.speed * dt;
        dWork += current.power * dt;
        dCadenceSum += current.cadence;
        dPowerSum += current.power;
        dSegmentLeft -= dt;
    }
    const double n = static_cast<double>(k + 1);
    const double dElapsed = n * dt;
    return {static_cast<float>(dElapsed * 100.0),
            static_cast<float>(dDistance),
            static_cast<float>(current.cadence),
            static_cast<float>(dCadenceSum / n),
            static_cast<float>(current.power),
            static_cast<float>(dPowerSum / n),
            static_cast<float>(current.speed * 3.6),
            static_cast<float>(dDistance / dElapsed * 3.6),
            static_cast<float>(current.power * dt),
            static_cast<float>(dWork),
            static_cast<float>(current.heartRate)};
}

void AppendSeptetFloat(float fValue, std::vector<int>& body)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &fValue, sizeof bits);
    int nTop = 0;
    for (int b = 0; b < 4; ++b) {
        const int nByte = static_cast<int>((bits >> (8 * b)) & 0xFF);
        body.push_back(nByte & 0x7F);
        // 1.0f has the bytes 00 00 80 3F, which give the words 0, 0, 0, 63 and, for the third
        // byte's top bit, 1 << 4 = 16.
        nTop |= ((nByte >> 7) & 1) << (6 - b);
    }
    body.push_back(nTop);
}

std::string EncodeRaceMessage(const RaceValues& values, int nAddress)
{
    std::vector<int> body;
    for (float f : values)
        AppendSeptetFloat(f, body);
    return EncodeRawMessage(76, body, nAddress);
}

std::vector<std::uint8_t> RaceReportBody(const RaceValues& values)
{
    std::vector<std::uint8_t> body(values.size() * 4);
    for (size_t i = 0; i < values.size(); ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &values[i], sizeof bits);
        for (int b = 0; b < 4; ++b)
            body[4 * i + static_cast<size_t>(b)] = static_cast<std::uint8_t>(bits >> (8 * b));
    }
    return body;
}

} // namespace bikesim

#pragma once
// A scripted race ride for the simulated bikes: the eleven race floats of
// each race message, in the order the race modules take them (RAM_TIME,
// RAM_DISTANCE, RAM_CADENCE_STR, RAM_CADENCE_AVR, RAM_POWER_STR,
// RAM_POWER_AVR, RAM_SPEED_STR, RAM_SPEED_AVR, RAM_WORK_STR, RAM_WORK_AVR,
// RAM_HR), and how each model sends them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bikesim {

// One stretch of the race: held for its duration.
struct RaceSegment {
    double seconds = 10.0;
    double speed = 10.0;      // metres per second
    double cadence = 90.0;    // revolutions per minute
    double power = 250.0;     // watts
    int heartRate = 150;      // beats per minute
};

using RaceValues = std::array<float, 11>;

class RaceRide {
public:
    RaceRide();   // a built-in race: a start at 8 m/s, then 12 m/s
    explicit RaceRide(std::vector<RaceSegment> segments) : m_segments(std::move(segments)) {}
    // Lines of "seconds speed cadence power heartRate"; '#' starts a
    // comment. Empty when the text has no valid line.
    static RaceRide Parse(const std::string& text);
    bool IsEmpty() const { return m_segments.empty(); }

    // Message k (from 0) of a race sent nPerSecond times a second: the
    // elapsed time in hundredths of a second, the distance in metres, the
    // values of the segment and their averages so far, the work of one
    // message's time and the work so far. The last segment goes on.
    RaceValues ValuesAt(std::int64_t k, int nPerSecond) const;

private:
    std::vector<RaceSegment> m_segments;
};

// Model A: a float as five septets, its bytes lowest first with their top
// bits in bits 6 to 3 of the fifth (as FloatFromSeptets with the swap reads them).
void AppendSeptetFloat(float fValue, std::vector<int>& body);
// Model A's race message 76: the floats at words 3 + 5i.
std::string EncodeRaceMessage(const RaceValues& values, int nAddress = 6);
// Model B's race report body: the floats little-endian from byte 3.
std::vector<std::uint8_t> RaceReportBody(const RaceValues& values);

} // namespace bikesim

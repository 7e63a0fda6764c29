#pragma once
// What the calibration dialogs send a bike: the sensor identifiers (command
// 34) and the coefficients (command 29) of its calibrated components, and
// how many live samples make one shown value.

#include "platform/base/WinTypes.h"

#include <vector>

// One calibrated component as the messages carry it.
struct CalibrationDeviceEntry {
    // The component's position among all of the device's [COMPONENTSTODEVICE] rows, from 0.
    int nRow = 0;
    long nSensorId = 0;
    // The stored coefficients, lowest power first.
    std::vector<double> coefficients;
};

// Both messages are built in buffers of this size on the bike.
inline constexpr int CalibrationMessageLimit = 1024;

// Builds both messages. Known bikes (model A and B) take a coefficient as
// its IEEE single in 7-bit groups; other devices a sign byte and the
// coefficient times 100000. Answers 0, or with both messages empty the id
// of the string that says why nothing may go out: a row position or a
// coefficient count that does not fit a 7-bit byte, or a message that
// would outgrow its buffer. Every byte sent stays below 0x80.
UINT BuildCalibrationMessages(const std::vector<CalibrationDeviceEntry>& entries, BOOL bKnownBike,
                              std::vector<BYTE>& sensorMessage, std::vector<BYTE>& coefficientMessage);

// The live samples averaged into one shown value: the refresh speed
// (Setup_CalibDisplayRefreshSpeed) over 200 / the hardware sample rate,
// from 1 to 200; a rate outside 1..200 gives 1.
int CalibrationAveragingCount(int nRefreshSpeed, int nHardwareSampleRate);

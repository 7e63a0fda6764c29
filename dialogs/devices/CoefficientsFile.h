#pragma once
// The coefficients text file of a force sensor, written when the sensor
// was calibrated, and the two device commands that carry it into a bike:
// 34 with the sensor id, 29 with the coefficients and the crank length.
// Sections start at bracketed markers that must all be there, in order;
// each value runs to the line break before the next marker.

#include "platform/base/WinTypes.h"

#include <string>

struct CoefficientsFileValues {
    int sensorId = 0;
    int offset = 0;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double crankLength = 0.0;
};

inline constexpr int SensorIdCommand = 34;
inline constexpr int CoefficientsCommand = 29;

// FALSE for a file that is not a coefficients file: a marker missing or
// out of order, a value wider than its section allows or not a number.
BOOL ParseCoefficientsFile(const std::string& bytes, CoefficientsFileValues& values);
void MakeSensorIdPayload(int nSensorId, BYTE payload[6]);
void MakeCoefficientsPayload(const CoefficientsFileValues& values, BYTE payload[24]);

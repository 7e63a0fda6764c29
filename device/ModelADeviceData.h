#pragma once
// Model A's device-data message (23 or 75) and its session-list entry
// (24): numbers in 7-bit groups, most significant group first, read from
// the widened words of a packet slot.

#include "device/CMorvexCommunication.h"

#include <cstdint>

// What a device-data message tells the live page and the logger transfer.
struct CLiveDeviceInfo {
    double dCrankLength = 0.0;          // millimetres
    double dForceCoefficients[3] = {};
    double dPedalCircumference = 0.0;   // metres, 2 pi crank length / 1000
    int nDeviceId = 0;
    int nSensorType = 0;
    // FALSE for a message too short to hold every field.
    BOOL bComplete = TRUE;
    // TRUE for a complete message whose crank length and coefficients are
    // finite numbers, not all three coefficients 0.
    BOOL IsUsable() const;
};

// Two groups: a 14-bit number.
int SeptetsShort(const WORD* w);
// Five groups: a 32-bit number, the first group giving the top four bits.
std::uint32_t Septets(const WORD* w);
// Five groups: the single whose bytes, lowest first, are the number's bytes
// highest first.
double SeptetsFloat(const WORD* w);

// Message 23 or 75 of model A as the slot holds it.
CLiveDeviceInfo DecodeModelADeviceData(const CommPacketSlot& slot);

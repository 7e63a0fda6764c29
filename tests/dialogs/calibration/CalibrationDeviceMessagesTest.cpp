// The messages the calibration dialogs send a bike, byte for byte, the
// calibrations they refuse to send, and the averaging count of a shown
// value.

#include "dialogs/calibration/CalibrationDeviceMessages.h"

#include "res/resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Copies nCount bytes from nFirst on without a range check, so a caller must know that the message
// is long enough.
Bytes Tail(const Bytes& message, size_t nFirst, size_t nCount)
{
    return Bytes(message.begin() + static_cast<long>(nFirst), message.begin() + static_cast<long>(nFirst + nCount));
}

TEST(CalibrationDeviceMessages, KnownBikesGetSensorIdsAndSinglesInSevenBitGroups)
{
    Bytes sensors, coefficients;
    // 12345 is 96 * 128 + 57, so its five groups, highest first, are 0, 0, 0, 96, 57 after the
    // sensor byte 1.
    ASSERT_EQ(BuildCalibrationMessages({{1, 12345, {1.0, 0.5}}, {4, 0, {-2.0}}}, TRUE, sensors, coefficients), 0u);
    EXPECT_EQ(sensors, (Bytes{1, 0, 0, 0, 96, 57, 4, 0, 0, 0, 0, 0}));
    // Each entry is its number, its coefficient count and five bytes a coefficient. The fatal
    // check also keeps the Tail calls below inside the message.
    ASSERT_EQ(coefficients.size(), 2u + 10u + 2u + 5u);
    EXPECT_EQ(Tail(coefficients, 0, 2), (Bytes{1, 2}));
    // 1.0 is 0x3F800000, reversed 0x0000803F, which is 2 * 16384 + 0 * 128 + 63.
    EXPECT_EQ(Tail(coefficients, 2, 5), (Bytes{0, 0, 2, 0, 63})) << "1.0";
    EXPECT_EQ(Tail(coefficients, 7, 5), (Bytes{0, 0, 0, 0, 63})) << "0.5";
    // -2.0 is 0xC0000000: its reversed bytes 0x000000C0.
    EXPECT_EQ(Tail(coefficients, 12, 7), (Bytes{4, 1, 0, 0, 0, 1, 64}));
}

TEST(CalibrationDeviceMessages, OtherDevicesGetASignAndTheCoefficientTimesAHundredThousand)
{
    Bytes sensors, coefficients;
    // With FALSE the sensor value takes four groups instead of five, and each coefficient is a
    // sign byte, 1 for minus, followed by four groups.
    ASSERT_EQ(BuildCalibrationMessages({{0, 12345, {-0.5}}}, FALSE, sensors, coefficients), 0u);
    EXPECT_EQ(sensors, (Bytes{0, 0, 0, 96, 57}));
    // 50000 = 3 * 16384 + 6 * 128 + 80.
    EXPECT_EQ(coefficients, (Bytes{0, 1, 1, 0, 3, 6, 80}));
}

TEST(CalibrationDeviceMessages, WhatDoesNotFitASevenBitByteOrTheBufferIsRefusedWithNothingBuilt)
{
    struct Case {
        const char* what;
        std::vector<CalibrationDeviceEntry> entries;
        UINT nError;
    };
    std::vector<CalibrationDeviceEntry> many;
    // Two coefficients make 2 + 2 * 5 = 12 bytes a row, 1200 in all, while each row alone would be
    // sendable.
    for (int n = 0; n < 100; ++n)
        many.push_back({n, 1, std::vector<double>(2, 1.0)});
    const Case cases[] = {
        {"row 128", {{128, 1, {1.0}}}, IDS_CALIB_ROW_NOT_SENDABLE},
        {"128 coefficients", {{0, 1, std::vector<double>(128, 1.0)}}, IDS_CALIB_COEFS_NOT_SENDABLE},
        {"100 rows of 12 bytes", many, IDS_CALIB_MESSAGE_TOO_LONG},
    };
    for (const Case& c : cases) {
        // The vectors start with a stale byte, so a refusal passes only if it empties them.
        Bytes sensors{9}, coefficients{9};
        EXPECT_EQ(BuildCalibrationMessages(c.entries, TRUE, sensors, coefficients), c.nError) << c.what;
        EXPECT_TRUE(sensors.empty() && coefficients.empty()) << c.what;
    }
    // At the limits every byte still stays below 0x80.
    Bytes sensors, coefficients;
    // One step below the refused row and count; these 2 + 127 * 5 = 637 bytes still fit.
    ASSERT_EQ(BuildCalibrationMessages({{127, 0x7FFFFFFF, std::vector<double>(127, -1.0e30)}}, TRUE, sensors,
                                       coefficients),
              0u);
    EXPECT_EQ(coefficients[1], 127);
    EXPECT_TRUE(std::all_of(sensors.begin(), sensors.end(), [](BYTE b) { return b < 0x80; }));
    EXPECT_TRUE(std::all_of(coefficients.begin(), coefficients.end(), [](BYTE b) { return b < 0x80; }));
}

TEST(CalibrationDeviceMessages, TheAveragingCountRunsFromOneToTwoHundred)
{
    struct Case {
        int nSpeed, nRate, nCount;
    };
    // The expected counts follow speed * rate / 200, as 50 * 100 / 200 = 25, held between 1 and
    // 200: 300 at 200 gives 200. A rate of 0 or 250 gives 1 whatever the speed.
    for (const Case c : {Case{50, 100, 25}, Case{0, 100, 1}, Case{1, 100, 1}, Case{300, 200, 200},
                         Case{200, 200, 200}, Case{50, 0, 1}, Case{50, 250, 1}, Case{-5, 200, 1}})
        EXPECT_EQ(CalibrationAveragingCount(c.nSpeed, c.nRate), c.nCount) << c.nSpeed << " at " << c.nRate;
}

} // namespace

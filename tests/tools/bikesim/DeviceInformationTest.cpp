#include "tools/bikesim/ModelABikeSim.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The crank length travels as its float's bytes in seven-bit data bytes:
// what fits goes out whole, what does not is refused rather than sent as
// another length.
TEST(BikesimDeviceInformation, TheCrankLengthGoesOutWholeOrNotAtAll)
{
    const std::string message = bikesim::EncodeDeviceInformation(300, 175.0f);
    ASSERT_EQ(message.size(), 12u);
    EXPECT_EQ(static_cast<unsigned char>(message[3]) * 128 + static_cast<unsigned char>(message[4]), 300);
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(message[5 + i])) << (8 * i);
    float crank = 0.0f;
    std::memcpy(&crank, &bits, sizeof crank);
    EXPECT_EQ(crank, 175.0f);

    // 172.5 has a byte 0x80.
    EXPECT_TRUE(bikesim::EncodeDeviceInformation(300, 172.5f).empty());
    bikesim::ModelABikeSim::Options options;
    options.crankLength = 172.5f;
    bikesim::ModelABikeSim bike(options);
    EXPECT_FALSE(bike.Start());
}

} // namespace

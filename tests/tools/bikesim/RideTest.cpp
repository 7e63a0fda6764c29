#include "tools/bikesim/ModelABikeSim.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(BikesimRide, ParsesSegmentsAndSkipsCommentsAndBadLines)
{
    EXPECT_TRUE(bikesim::Ride::Parse("# nothing\n\nfast 90 600 120\n").IsEmpty());
    const bikesim::Ride ride = bikesim::Ride::Parse("# warm-up\n10 60 500 100  # easy\nbad line\n5 0 0 90\n");
    ASSERT_FALSE(ride.IsEmpty());
    // 10 s at 60 rpm, then 5 s standing still, then round again.
    EXPECT_EQ(ride.SampleAt(0, 100, 40).heartRate, 100);
    const bikesim::RideSample still = ride.SampleAt(1200, 100, 40);
    EXPECT_EQ(still.heartRate, 90);
    EXPECT_EQ(still.force, 40);
    EXPECT_FALSE(still.leftPedal || still.rightPedal);
    EXPECT_EQ(ride.SampleAt(1500, 100, 40).heartRate, 100);
}

TEST(BikesimRide, EachPedalSwitchClosesOncePerRevolution)
{
    const bikesim::Ride ride({{10, 60, 500, 100}});
    int leftRises = 0;
    int rightRises = 0;
    bool left = true;
    bool right = true;
    int peak = 0;
    for (int n = 0; n < 1000; ++n) {   // ten revolutions
        const bikesim::RideSample s = ride.SampleAt(n, 100, 40);
        leftRises += s.leftPedal && !left ? 1 : 0;
        rightRises += s.rightPedal && !right ? 1 : 0;
        left = s.leftPedal;
        right = s.rightPedal;
        EXPECT_GE(s.force, 40);
        peak = std::max(peak, s.force);
    }
    EXPECT_EQ(leftRises, 9);    // the first stroke's switch is already closed at sample 0
    EXPECT_EQ(rightRises, 10);
    EXPECT_EQ(peak, 500);
}

} // namespace

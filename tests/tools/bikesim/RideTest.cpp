/*
 * Pins down how a ride turns a sample number into force, pedal switches and heart rate, and how
 * those samples are packed into live messages. A segment gives seconds, rpm, peak force and heart
 * rate, with an optional peak for the right leg, and the segments repeat endlessly. The message
 * tests build their expected bytes from SampleAt, so they check the packing and leave the ride's
 * shape to the tests before them.
 */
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
    // At 100 samples a second, sample 1200 is 12 s in, two seconds into the standing segment,
    // where force rests at the 40 passed in. The ride lasts 15 s, so sample 1500 is its start
    // again.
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
    // Both start as closed so that a switch already closed at sample 0 is not counted as a rise.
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

TEST(BikesimRide, TheRightLegCanPushHarderOrWeakerThanTheLeft)
{
    // One revolution a second at 100 samples: the left leg's half peaks at
    // sample 25, the right leg's at 75.
    const bikesim::Ride ride({{10, 60, 500, 100, 800}});
    EXPECT_EQ(ride.SampleAt(25, 100, 40).force, 500);
    EXPECT_EQ(ride.SampleAt(75, 100, 40).force, 800);
    EXPECT_EQ(bikesim::Ride({{10, 60, 500, 100}}).SampleAt(75, 100, 40).force, 500) << "no right peak: the same";

    // The first segment fills samples 0 to 999, so 1075 is sample 75 of the second, again at the
    // right leg's peak.
    const bikesim::Ride parsed = bikesim::Ride::Parse("10 60 500 100 300\n10 60 500 100 -5\n");
    EXPECT_EQ(parsed.SampleAt(75, 100, 40).force, 300);
    EXPECT_EQ(parsed.SampleAt(1075, 100, 40).force, 500) << "a negative right peak is none";
}

TEST(BikesimRide, TheLiveMessagesOfARideAreThoseTheBikeStreams)
{
    const bikesim::Ride ride({{10, 60, 500, 100}});
    const std::string bytes = bikesim::EncodeLiveMessages(ride, 100, 40, 20, 3);
    std::string expected;
    for (int n = 20; n < 23; ++n) {
        const bikesim::RideSample s = ride.SampleAt(n, 100, 40);
        // The second word holds the left switch in bit 0, the right in bit 1 and the heart rate
        // above them: 100 bpm with only the left closed is 400 + 1 = 401.
        expected += bikesim::EncodeMessage(bikesim::ModelABikeSim::LiveMessageId,
                                           {s.force, (s.leftPedal ? 1 : 0) | (s.rightPedal ? 2 : 0) | (s.heartRate << 2), 0, 0});
    }
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes.size(), 30u) << "ten bytes a message";
}

} // namespace

TEST(BikesimRide, AHeldWordStaysAtItsValueWhateverTheRideDoes)
{
    const bikesim::Ride ride;
    for (std::int64_t first : {0, 37, 1234}) {
        // The hold {1, 512} counts words from one: it replaces the force with 512 and leaves the
        // switches and heart rate to the ride.
        const std::string held = bikesim::EncodeLiveMessages(ride, 100, 40, first, 1, {1, 512});
        const bikesim::RideSample s = ride.SampleAt(first, 100, 40);
        // The mask keeps the heart rate to eight bits, so this word is at most 255 * 4 + 3 = 1023.
        const int switches = (s.leftPedal ? 1 : 0) | (s.rightPedal ? 2 : 0) | ((s.heartRate & 0xFF) << 2);
        EXPECT_EQ(held, bikesim::EncodeMessage(bikesim::ModelABikeSim::LiveMessageId, {512, switches, 0, 0})) << first;
        // The same sample without a hold carries the ride's own force, so the difference comes
        // from the hold alone.
        const std::string free = bikesim::EncodeLiveMessages(ride, 100, 40, first, 1);
        EXPECT_EQ(free, bikesim::EncodeMessage(bikesim::ModelABikeSim::LiveMessageId, {s.force, switches, 0, 0}));
    }
}

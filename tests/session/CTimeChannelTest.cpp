#include "session/CTimeChannel.h"

#include "model/CMOInitInfo.h"
#include "session/CMOPFL_SignalContainer.h"
#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A container of the key holding the low 16 bits of the counts.
void Fill(CMOPFL_SignalContainer& container, const char* cdType, const std::vector<long long>& counts)
{
    CMOII_PFL_SignalContainer info(1, cdType[3] == 'T' ? "CO_TIME" : "CO_HR", cdType);
    container.Init(&info);
    container.m_Samples.RemoveAll();
    for (long long n : counts)
        container.m_Samples.Add(static_cast<short>(n & 0xFFFF));
}

// Ten minutes of a transfer (the counter one a sample) and of a live ride
// (one a record of two samples, from wherever the bike's counter stood).
std::vector<long long> Counts(int nSamples, long long nFirst, int nPerCount)
{
    std::vector<long long> counts;
    for (int i = 0; i < nSamples; ++i)
        counts.push_back(nFirst + i / nPerCount);
    return counts;
}

} // namespace

TEST(TimeChannel, TheTimeOfARideLongerThanItsSixteenBitsGoesOnRising)
{
    struct Case {
        const char* what;
        std::vector<long long> counts;
    };
    const int nTenMinutes = 600 * CMOPFL_SignalContainer::BaseRate;
    const std::vector<Case> cases = {
        {"transfer", Counts(nTenMinutes, 0, 1)},
        {"live ride", Counts(nTenMinutes, 65000, 2)},
        {"wrap at the last sample", {65534, 65535, 65536}},
    };
    for (const Case& c : cases) {
        CMOPFL_SignalContainer container;
        Fill(container, "CD_TIME", c.counts);
        CTimeChannel clock(&container);
        for (int i = 0; i < static_cast<int>(c.counts.size()); ++i)
            ASSERT_EQ(clock.RawAt(i), c.counts[static_cast<size_t>(i)]) << c.what << " at " << i;
        // Asked out of order, by a fresh clock and by one that has seen it all.
        const int nLast = static_cast<int>(c.counts.size()) - 1;
        EXPECT_EQ(CTimeChannel(&container).RawAt(nLast), c.counts.back()) << c.what;
        EXPECT_EQ(clock.RawAt(nLast / 2), c.counts[static_cast<size_t>(nLast / 2)]) << c.what;
        // The filtered value of a steady count is about the count, across a wrap too.
        for (int i = 5; i < nLast - 5; i += 65536 / 2 + 1) {
            const double dCount = static_cast<double>(c.counts[static_cast<size_t>(i)]);
            EXPECT_NEAR(clock.CalibratedMean(i, 2, 0), container.CalibrateSample(dCount, TRUE), 1.0) << c.what << i;
        }
    }
}

TEST(TimeChannel, OtherContainersReadAsTheyStandAndARideBegunAnewIsScannedAgain)
{
    // A signed value of another signal is no wrapped counter.
    CMOPFL_SignalContainer heart;
    Fill(heart, "CD_HR", {-3, 100, 5});
    CTimeChannel values(&heart);
    EXPECT_EQ(values.RawAt(0), -3);
    EXPECT_EQ(values.RawAt(2), 5);
    EXPECT_DOUBLE_EQ(values.CalibratedMean(1, 1, 0), heart.GetCalibratedMean(1, 1, 0));
    EXPECT_TRUE(ThrowsInvalidArg([&] { values.RawAt(3); }));

    // The same container filled again from another start.
    CMOPFL_SignalContainer time;
    Fill(time, "cd_time", Counts(70000, 0, 1));
    CTimeChannel clock(&time);
    EXPECT_EQ(clock.RawAt(69999), 69999);
    Fill(time, "CD_TIME", Counts(70000, 100, 1));
    EXPECT_EQ(clock.RawAt(69999), 70099);
    EXPECT_EQ(clock.RawAt(69000), 69100);
}

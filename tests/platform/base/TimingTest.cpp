#include "platform/base/Timing.h"

#include <gtest/gtest.h>

TEST(Timing, ClocksAdvanceAtLeastAsLongAsASleep)
{
    LARGE_INTEGER frequency{};
    LARGE_INTEGER before{};
    LARGE_INTEGER after{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    ASSERT_GT(frequency.QuadPart, 0);
    const ULONGLONG ticksBefore = GetTickCount64();
    ASSERT_TRUE(QueryPerformanceCounter(&before));
    Sleep(30);
    ASSERT_TRUE(QueryPerformanceCounter(&after));
    const ULONGLONG ticksAfter = GetTickCount64();

    const double elapsedMs = double(after.QuadPart - before.QuadPart) * 1000.0 / double(frequency.QuadPart);
    EXPECT_GE(elapsedMs, 30.0);
    EXPECT_LT(elapsedMs, 30000.0);
    EXPECT_GE(ticksAfter - ticksBefore, 30u);
    // The 32-bit count is the low part of the 64-bit one.
    EXPECT_LE(DWORD(GetTickCount() - DWORD(ticksAfter)), 1000u);
    Sleep(0);
}

TEST(Timing, LargeIntegerPartsAreTheHalvesOfQuadPart)
{
    LARGE_INTEGER value{};
    value.QuadPart = (LONGLONG(-2) << 32) | 5;
    EXPECT_EQ(value.LowPart, 5u);
    EXPECT_EQ(value.HighPart, -2);
    EXPECT_EQ(value.u.LowPart, 5u);
    EXPECT_EQ(value.u.HighPart, -2);
}

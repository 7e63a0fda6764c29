/*
 * Checks the performance counter, the tick counts and Sleep against each other, first in real time
 * and then with the counter stepped by hand. Lower bounds are tight because a sleep must not end
 * early; upper bounds are loose because a busy machine may take far longer. Manual mode outlasts
 * the call that sets it, so the test that turns it on also turns it off.
 */
#include "platform/base/Timing.h"

#include <gtest/gtest.h>

TEST(Timing, ClocksAdvanceAtLeastAsLongAsASleep)
{
    LARGE_INTEGER frequency{};
    LARGE_INTEGER before{};
    LARGE_INTEGER after{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    ASSERT_GT(frequency.QuadPart, 0);
    // The tick readings enclose the counter readings, so their span also covers the whole sleep.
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
    // The value is -8,589,934,587: the sign lives in the high half alone, and the low half is read
    // as unsigned.
    value.QuadPart = (LONGLONG(-2) << 32) | 5;
    EXPECT_EQ(value.LowPart, 5u);
    EXPECT_EQ(value.HighPart, -2);
    EXPECT_EQ(value.u.LowPart, 5u);
    EXPECT_EQ(value.u.HighPart, -2);
}

TEST(Timing, ManualPerformanceCounterMovesOnlyWhenStepped)
{
    LARGE_INTEGER frequency{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    LARGE_INTEGER real{};
    ASSERT_TRUE(QueryPerformanceCounter(&real));

    timing::SetManualPerformanceCounter(true);
    EXPECT_TRUE(timing::IsManualPerformanceCounter());
    LARGE_INTEGER start{};
    ASSERT_TRUE(QueryPerformanceCounter(&start));
    // It takes over where the real counter stood, so a reading taken
    // before it never lies ahead of one taken after.
    EXPECT_GE(start.QuadPart, real.QuadPart);
    Sleep(20);
    LARGE_INTEGER still{};
    ASSERT_TRUE(QueryPerformanceCounter(&still));
    EXPECT_EQ(still.QuadPart, start.QuadPart);

    timing::AdvancePerformanceCounter(3 * frequency.QuadPart + 7);
    LARGE_INTEGER stepped{};
    ASSERT_TRUE(QueryPerformanceCounter(&stepped));
    EXPECT_EQ(stepped.QuadPart - start.QuadPart, 3 * frequency.QuadPart + 7);
    // Turning it on again does not jump back to the real counter.
    timing::SetManualPerformanceCounter(true);
    ASSERT_TRUE(QueryPerformanceCounter(&still));
    EXPECT_EQ(still.QuadPart, stepped.QuadPart);

    timing::SetManualPerformanceCounter(false);
    EXPECT_FALSE(timing::IsManualPerformanceCounter());
    timing::AdvancePerformanceCounter(frequency.QuadPart);
    LARGE_INTEGER after{};
    ASSERT_TRUE(QueryPerformanceCounter(&after));
    // Compared with real and not with stepped: the manual count was pushed three seconds ahead,
    // and the real counter may still be behind it.
    EXPECT_GE(after.QuadPart, real.QuadPart);
    EXPECT_LT(after.QuadPart - real.QuadPart, 600 * frequency.QuadPart);
}

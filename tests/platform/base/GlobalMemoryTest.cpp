/*
 * Checks the contract of the global heap calls from the caller's side. Movable blocks are reached
 * through a counted lock, fixed blocks are their own address, and a pointer or handle that names
 * no live block is refused. The tests share no state, as they allocate and free their own blocks.
 */
#include "platform/base/GlobalMemory.h"

#include "platform/base/LastError.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GlobalMemoryTest, MovableBlockCountsLocksAndKeepsItsHandleWhenGrown)
{
    HGLOBAL h = GlobalAlloc(GHND, 16);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 16u);

    auto* p = static_cast<BYTE*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(p[i], 0) << "GMEM_ZEROINIT";
    std::memcpy(p, "abcdefghijklmnop", 16);
    EXPECT_EQ(GlobalLock(h), p);
    EXPECT_TRUE(GlobalUnlock(h)) << "one lock still held";
    // A locked block must not move under its lockers.
    EXPECT_EQ(GlobalReAlloc(h, 1 << 20, 0), nullptr);
    // The count has gone 2, 1, 0. FALSE with ERROR_SUCCESS means the last lock is gone, not that
    // the call failed.
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));

    // Unlocked, the block can grow under the same handle. Its first 16 bytes are kept and the
    // added ones, up to index 1048575, are zero.
    EXPECT_EQ(GlobalReAlloc(h, 1 << 20, GMEM_ZEROINIT), h);
    EXPECT_EQ(GlobalSize(h), static_cast<SIZE_T>(1 << 20));
    p = static_cast<BYTE*>(GlobalLock(h));
    EXPECT_EQ(std::memcmp(p, "abcdefghijklmnop", 16), 0);
    EXPECT_EQ(p[(1 << 20) - 1], 0);
    GlobalUnlock(h);

    EXPECT_EQ(GlobalFree(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalLock(h), nullptr);
}

TEST(GlobalMemoryTest, FixedBlockIsItsOwnAddressAndMovesOnlyWhenAllowed)
{
    HGLOBAL h = GlobalAlloc(GMEM_FIXED, 8);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalLock(h), h);
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GlobalReAlloc(h, 4, 0), h) << "shrinking stays in place";
    EXPECT_EQ(GlobalSize(h), 4u);
    EXPECT_EQ(GlobalReAlloc(h, 1 << 20, 0), nullptr);
    HGLOBAL moved = GlobalReAlloc(h, 1 << 20, GMEM_MOVEABLE);
    // From here the block is known by moved, so that is the handle to free.
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(GlobalSize(moved), static_cast<SIZE_T>(1 << 20));
    EXPECT_EQ(GlobalFree(moved), nullptr);
}

TEST(GlobalMemoryTest, UnknownHandlesAndFlagsAreRefused)
{
    int notABlock = 0;
    HGLOBAL bogus = &notABlock;
    EXPECT_EQ(GlobalLock(bogus), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(GlobalUnlock(bogus));
    EXPECT_EQ(GlobalSize(bogus), 0u);
    EXPECT_EQ(GlobalReAlloc(bogus, 4, GMEM_MOVEABLE), nullptr);
    // Failure hands the handle back; success gives nullptr.
    EXPECT_EQ(GlobalFree(bogus), bogus);
    EXPECT_EQ(GlobalAlloc(0x8000, 4), nullptr);

    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(h, nullptr) << "empty blocks exist";
    EXPECT_EQ(GlobalFree(h), nullptr);
    EXPECT_EQ(GlobalFree(h), h) << "second free refused";
}

}  // namespace

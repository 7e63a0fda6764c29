/*
 * Checks the four lock types (mutex, critical section, event and semaphore) through the Lock and
 * Unlock calls they share. One helper tries a lock from a second thread, and another runs the same
 * script of nesting, timeout and ownership against both the mutex and the critical section. The
 * remaining tests cover event reset modes, semaphore counts, sharing by name and a mutex whose
 * holder has ended.
 */
#include "platform/base/CSyncObject.h"

#include "platform/base/LastError.h"

#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A recursive lock would let its holder straight in, so contention needs another thread. Lock and
// Unlock run on that same thread, since only the holder may unlock, and the join makes the result
// readable here.
BOOL LockFromOtherThread(CSyncObject& object, DWORD ms)
{
    BOOL locked = FALSE;
    std::thread([&] {
        locked = object.Lock(ms);
        if (locked)
            object.Unlock();
    }).join();
    return locked;
}

// A recursive lock: nests for its holder, times out for others until
// every level is given back, and refuses an Unlock from a non-holder.
void ExpectRecursiveAndExclusive(CSyncObject& lock)
{
    ASSERT_TRUE(lock.Lock());
    ASSERT_TRUE(lock.Lock(0));

    const auto start = Clock::now();
    EXPECT_FALSE(LockFromOtherThread(lock, 50));
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count(), 50);

    BOOL unlockedByOther = TRUE;
    std::thread([&] { unlockedByOther = lock.Unlock(); }).join();
    EXPECT_FALSE(unlockedByOther);

    ASSERT_TRUE(lock.Unlock());
    // One of the two levels is still held, so other threads stay locked out until the second
    // Unlock.
    EXPECT_FALSE(LockFromOtherThread(lock, 0));
    ASSERT_TRUE(lock.Unlock());
    EXPECT_FALSE(lock.Unlock());
    EXPECT_TRUE(LockFromOtherThread(lock, 1000));
}

} // namespace

TEST(CSyncObject, MutexIsRecursiveAndTimed)
{
    CMutex mutex;
    ASSERT_NE(mutex.m_hObject, nullptr);
    ExpectRecursiveAndExclusive(mutex);

    CMutex owned(TRUE);
    EXPECT_FALSE(LockFromOtherThread(owned, 0));
    EXPECT_TRUE(owned.Unlock());
    EXPECT_TRUE(LockFromOtherThread(owned, 0));
}

TEST(CSyncObject, CriticalSectionIsRecursiveAndTimed)
{
    CCriticalSection section;
    ExpectRecursiveAndExclusive(section);
}

TEST(CSyncObject, EventResetsAsConstructed)
{
    struct Case {
        BOOL initiallyOwn;
        BOOL manualReset;
    };
    for (const Case c : {Case{FALSE, FALSE}, Case{TRUE, FALSE}, Case{FALSE, TRUE}, Case{TRUE, TRUE}}) {
        CEvent event(c.initiallyOwn, c.manualReset);
        EXPECT_EQ(event.Lock(0), c.initiallyOwn) << c.initiallyOwn << c.manualReset;
        ASSERT_TRUE(event.SetEvent());
        EXPECT_TRUE(event.Lock(0));
        // Only a manual-reset event stays set once taken.
        EXPECT_EQ(event.Lock(0), c.manualReset) << c.initiallyOwn << c.manualReset;
        ASSERT_TRUE(event.ResetEvent());
        EXPECT_FALSE(event.Lock(0));
        EXPECT_TRUE(event.Unlock());
    }
}

TEST(CSyncObject, SemaphoreCountsDownAndUp)
{
    // The count goes 2, 1, 0 and the third Lock fails. Unlock(2) brings it back to 2 and reports
    // the previous 0. One more Unlock reaches the maximum of 3, so the next is refused.
    CSemaphore semaphore(2, 3);
    EXPECT_TRUE(semaphore.Lock(0));
    EXPECT_TRUE(semaphore.Lock(0));
    EXPECT_FALSE(semaphore.Lock(0));
    LONG previous = -1;
    EXPECT_TRUE(semaphore.Unlock(2, &previous));
    EXPECT_EQ(previous, 0);
    EXPECT_TRUE(semaphore.Unlock());
    EXPECT_FALSE(semaphore.Unlock());
    EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);

    EXPECT_TRUE(ThrowsInvalidArg([] { CSemaphore bad(2, 1); }));
}

TEST(CSyncObject, NamedObjectsAreSharedAndTyped)
{
    CEvent first(FALSE, TRUE, "sync-object-test-event");
    CEvent second(FALSE, FALSE, "sync-object-test-event");
    EXPECT_FALSE(second.Lock(0));
    ASSERT_TRUE(first.SetEvent());
    EXPECT_TRUE(second.Lock(0));
    EXPECT_TRUE(second.Lock(0));  // the first one's manual reset stands

    EXPECT_TRUE(ThrowsInvalidArg([] { CMutex clash(FALSE, "sync-object-test-event"); }));
    EXPECT_TRUE(ThrowsInvalidArg([] { CSemaphore clash(1, 1, "sync-object-test-event"); }));
}

TEST(CSyncObject, LockTakesAnAbandonedMutex)
{
    CMutex mutex;
    // The thread ends without an Unlock. The next Lock must still succeed and give real ownership,
    // which the failed attempt from another thread confirms.
    std::thread([&] { ASSERT_TRUE(mutex.Lock()); }).join();
    EXPECT_TRUE(mutex.Lock(0));
    EXPECT_FALSE(LockFromOtherThread(mutex, 0));
    EXPECT_TRUE(mutex.Unlock());
}

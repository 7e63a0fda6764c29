/*
 * Checks how CSingleLock and CMultiLock take, report and give back sync objects. Ownership is
 * judged from a second thread, which tries the object without waiting. Where a wait has to fail, a
 * holder thread keeps the mutex, and two events order the steps: one says the mutex is taken, the
 * other lets the holder go.
 */
#include "platform/base/CSingleLock.h"

#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The attempt needs its own thread because a mutex or critical section can be taken again by the
// thread that already owns it. A successful attempt is undone when the local lock is destroyed,
// before join returns.
BOOL LockFromOtherThread(CSyncObject& object)
{
    BOOL locked = FALSE;
    std::thread([&] {
        CSingleLock lock(&object);
        locked = lock.Lock(0);
    }).join();
    return locked;
}

} // namespace

TEST(CSingleLock, UnlocksWhenDestroyed)
{
    CMutex mutex;
    CCriticalSection section;
    for (CSyncObject* object : {static_cast<CSyncObject*>(&mutex), static_cast<CSyncObject*>(&section)}) {
        {
            CSingleLock lock(object, TRUE);
            EXPECT_TRUE(lock.IsLocked());
            EXPECT_FALSE(LockFromOtherThread(*object));
        }
        EXPECT_TRUE(LockFromOtherThread(*object));
    }
}

TEST(CSingleLock, OneUnlockBalancesRepeatedLocks)
{
    CMutex mutex;
    CSingleLock lock(&mutex);
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(lock.Lock());
    EXPECT_TRUE(lock.Lock());
    EXPECT_TRUE(lock.Unlock());
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(LockFromOtherThread(mutex));
    // Unlocking a lock that holds nothing still reports success.
    EXPECT_TRUE(lock.Unlock());
}

TEST(CSingleLock, FailedLockHoldsNothing)
{
    CMutex mutex;
    std::thread holder;
    CEvent taken(FALSE, TRUE);
    CEvent release(FALSE, TRUE);
    holder = std::thread([&] {
        CSingleLock lock(&mutex, TRUE);
        taken.SetEvent();
        release.Lock();
    });
    // Without this wait the main thread could reach the mutex before the holder, and the timeout
    // below would not happen.
    ASSERT_TRUE(taken.Lock(5000));
    {
        CSingleLock lock(&mutex);
        EXPECT_FALSE(lock.Lock(20));
        EXPECT_FALSE(lock.IsLocked());
    }
    release.SetEvent();
    holder.join();
    EXPECT_TRUE(LockFromOtherThread(mutex));

    EXPECT_TRUE(ThrowsInvalidArg([] { CSingleLock bad(nullptr); }));
}

TEST(CSingleLock, UnlockWithCountReleasesASemaphore)
{
    CSemaphore semaphore(1, 2);
    CSingleLock lock(&semaphore, TRUE);
    ASSERT_TRUE(lock.IsLocked());
    LONG previous = -1;
    // The lock took the count from 1 to 0. Adding 2 reports the earlier 0 and fills the semaphore
    // to its maximum, so two further waits succeed and the third fails.
    EXPECT_TRUE(lock.Unlock(2, &previous));
    EXPECT_EQ(previous, 0);
    EXPECT_TRUE(semaphore.Lock(0));
    EXPECT_TRUE(semaphore.Lock(0));
    EXPECT_FALSE(semaphore.Lock(0));
}

TEST(CMultiLock, AnyLocksOnlyTheSignalledObject)
{
    CEvent stop;
    CMutex mutex;
    CSyncObject* objects[] = {&stop, &mutex};
    std::thread holder;
    CEvent taken(FALSE, TRUE);
    CEvent release(FALSE, TRUE);
    holder = std::thread([&] {
        CSingleLock lock(&mutex, TRUE);
        taken.SetEvent();
        release.Lock();
    });
    ASSERT_TRUE(taken.Lock(5000));
    {
        CMultiLock lock(objects, 2);
        EXPECT_EQ(lock.Lock(0, FALSE), WAIT_TIMEOUT);
        stop.SetEvent();
        EXPECT_EQ(lock.Lock(0, FALSE), WAIT_OBJECT_0);
        EXPECT_TRUE(lock.IsLocked(0));
        EXPECT_FALSE(lock.IsLocked(1));
        release.SetEvent();
        holder.join();
        // The earlier successful wait used up the stop event, so this one can only end with the
        // mutex, at index 1.
        EXPECT_EQ(lock.Lock(5000, FALSE), WAIT_OBJECT_0 + 1);
        EXPECT_TRUE(lock.IsLocked(1));
        EXPECT_FALSE(LockFromOtherThread(mutex));
        EXPECT_TRUE(ThrowsInvalidArg([&] { lock.IsLocked(2); }));
    }
    // The destroyed lock gave the mutex back.
    EXPECT_TRUE(LockFromOtherThread(mutex));
}

TEST(CMultiLock, AllLocksEverythingOrNothing)
{
    CEvent first(TRUE);
    CEvent second;
    CMutex mutex;
    CSyncObject* objects[] = {&first, &second, &mutex};
    CMultiLock lock(objects, 3);
    EXPECT_EQ(lock.Lock(0), WAIT_TIMEOUT);
    for (DWORD i = 0; i < 3; ++i)
        EXPECT_FALSE(lock.IsLocked(i));
    EXPECT_FALSE(LockFromOtherThread(second));
    EXPECT_TRUE(first.Lock(0));  // not taken by the failed wait
    // The check above consumed the event, so it is signalled again for the wait on all three.
    first.SetEvent();

    second.SetEvent();
    EXPECT_EQ(lock.Lock(), WAIT_OBJECT_0);
    for (DWORD i = 0; i < 3; ++i)
        EXPECT_TRUE(lock.IsLocked(i));
    EXPECT_FALSE(LockFromOtherThread(mutex));
    EXPECT_TRUE(lock.Unlock());
    EXPECT_FALSE(lock.IsLocked(2));
    EXPECT_TRUE(LockFromOtherThread(mutex));

    CSyncObject* none[] = {nullptr};
    EXPECT_TRUE(ThrowsInvalidArg([&] { CMultiLock bad(none, 1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { CMultiLock bad(objects, 0); }));
}

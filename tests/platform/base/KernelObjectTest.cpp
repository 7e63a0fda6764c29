/*
 * Tests Win32-style handles, waits, events, mutexes, semaphores and object names with real
 * threads, and named mutexes with real child processes too. The binary plays both parts in the
 * process tests: MutexChild starts it again with an environment variable set, and a static
 * initialiser then acts as the child and exits before main. Parent and child talk over two pipes,
 * one carrying the child's result and the other telling it to end by being closed. The NamedMutex
 * fixture moves the runtime folder to a temporary one, so these tests change the process
 * environment and put it back afterwards.
 */
#include "platform/base/KernelObject.h"

#include "platform/base/LastError.h"
#include "platform/base/Timing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. MutexChild copies the list to build the child's
// environment.
extern char** environ;

namespace {

// The test binary started again with this variable set is the "other
// process" of the named-mutex tests: it creates the named mutex, prints
// the last error (or 1000000 + the error when it got no handle) and keeps
// the mutex until its standard input closes. This runs before main, so
// nothing else of the test program has started.
const char kChildVariable[] = "MORVEX_TEST_NAMED_MUTEX_CHILD";

// In an ordinary run the lambda yields false and the tests go on. In the child it never returns,
// so the constant is never true.
[[maybe_unused]] const bool kIsNamedMutexChild = [] {
    const char* name = std::getenv(kChildVariable);
    if (name == nullptr)
        return false;
    HANDLE h = CreateMutex(NULL, FALSE, name);
    std::printf("%u\n", h != NULL ? GetLastError() : 1000000 + GetLastError());
    // Standard output is a pipe here and therefore buffered. Without the flush the parent would
    // wait for the line while the child waits for its input to close.
    std::fflush(stdout);
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    // The handle is not closed first, so the parent sees what happens to the name when a process
    // simply ends.
    _exit(0);
}();

// Owns one handle and closes it at the end of the scope. Copying is forbidden because two owners
// would close the same handle twice; NULL is accepted and left alone.
class ScopedHandle {
public:
    explicit ScopedHandle(HANDLE h) : m_h(h) {}
    ~ScopedHandle()
    {
        if (m_h != NULL)
            CloseHandle(m_h);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    // Lends the handle to the API calls without giving up ownership. Comparisons in test macros
    // need an explicit cast, because the macros deduce the wrapper's own type.
    operator HANDLE() const { return m_h; }
    // Hands ownership to the caller. The member becomes NULL so that the destructor does not close
    // the handle again.
    HANDLE Release()
    {
        HANDLE h = m_h;
        m_h = NULL;
        return h;
    }

private:
    HANDLE m_h;
};

using Clock = std::chrono::steady_clock;

long long MillisecondsSince(Clock::time_point start)
{
    // The cast drops fractions, so 59.9 ms counts as 59 and a check for at least 60 needs the full
    // time to pass.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Polls until pred holds; false after five seconds.
bool WaitUntil(const std::function<bool()>& pred)
{
    const auto start = Clock::now();
    while (!pred()) {
        // The limit is looked at only after pred has failed, so pred runs at least once. One test
        // relies on pred being called again and again, as it sends a pulse each time.
        if (MillisecondsSince(start) > 5000)
            return false;
        Sleep(1);
    }
    return true;
}

// The result of a wait made on another thread, for objects owned by this one.
DWORD WaitFromOtherThread(HANDLE h, DWORD ms)
{
    DWORD result = 0;
    // Joining before the return makes the plain result variable readable here. The thread has
    // ended by then, so a mutex it took is left abandoned.
    std::thread([&] { result = WaitForSingleObject(h, ms); }).join();
    return result;
}

} // namespace

// --- Handles -----------------------------------------------------------------

TEST(KernelHandle, BadOrClosedHandlesFailWithInvalidHandle)
{
    // The closed value is kept on purpose, as one of the bad handles below.
    HANDLE closed = CreateEvent(NULL, TRUE, TRUE, NULL);
    ASSERT_TRUE(CloseHandle(closed));
    ScopedHandle mutex(CreateMutex(NULL, FALSE, NULL));
    // A handle made after a close never takes the closed one's value.
    ScopedHandle later(CreateEvent(NULL, TRUE, TRUE, NULL));
    EXPECT_NE(static_cast<HANDLE>(later), closed);

    const HANDLE bad[] = {NULL, INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(0x1234), closed, GetCurrentThread()};
    for (HANDLE h : bad) {
        // Cleared in each round, since the error left by the round before would otherwise satisfy
        // the check.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED) << h;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE) << h;
        // The first handle is valid and signalled, yet the bad one beside it must still fail the
        // whole call.
        HANDLE pair[] = {later, h};
        EXPECT_EQ(WaitForMultipleObjects(2, pair, FALSE, 0), WAIT_FAILED) << h;
        EXPECT_FALSE(SetEvent(h)) << h;
        // The thread pseudo-handle is left out of the close check only; waiting on it or setting
        // it must fail like the rest.
        if (h != GetCurrentThread()) {
            SetLastError(ERROR_SUCCESS);
            EXPECT_FALSE(CloseHandle(h)) << h;
            EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE) << h;
        }
    }
    // The right handle for the wrong call.
    EXPECT_FALSE(SetEvent(mutex));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(ReleaseMutex(later));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(ReleaseSemaphore(mutex, 1, NULL));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(KernelHandle, WaitRejectsBadHandleLists)
{
    ScopedHandle a(CreateEvent(NULL, TRUE, TRUE, NULL));
    // All entries are the same valid, signalled event, so only the length of the list can be the
    // reason for a refusal.
    std::vector<HANDLE> many(MAXIMUM_WAIT_OBJECTS + 1, static_cast<HANDLE>(a));
    HANDLE twice[] = {a, a};

    EXPECT_EQ(WaitForMultipleObjects(0, twice, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS + 1, many.data(), FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // Waiting for all refuses a handle given twice, although the event is signalled and the count
    // is in range.
    EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // A handle twice is fine when any one will do, and so is the maximum.
    EXPECT_EQ(WaitForMultipleObjects(2, twice, FALSE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS, many.data(), FALSE, 0), WAIT_OBJECT_0);
}

TEST(KernelHandle, WaitInProgressOutlivesTheClosedHandle)
{
    // Two handles to one event: the waiter's handle is closed under it and
    // the event is set through the other.
    ScopedHandle setter(CreateEvent(NULL, FALSE, FALSE, "kernel-test-outlive"));
    // A plain HANDLE, because the test closes it itself while the other thread is waiting on it.
    HANDLE waited = CreateEvent(NULL, FALSE, FALSE, "kernel-test-outlive");
    ASSERT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    DWORD result = 0;
    std::thread waiter([&] { result = WaitForSingleObject(waited, 5000); });
    // Gives the waiter time to get into its wait. A wait begun after the close would fail on the
    // handle instead of testing this case.
    Sleep(20);
    ASSERT_TRUE(CloseHandle(waited));
    ASSERT_TRUE(SetEvent(setter));
    waiter.join();
    // If the close had cut the waiter off from the event, the result would be WAIT_FAILED or,
    // after five seconds, WAIT_TIMEOUT.
    EXPECT_EQ(result, WAIT_OBJECT_0);
}

TEST(KernelHandle, OtherLayersObjectsAreReleasedByCloseHandle)
{
    // Stands for an object that is kept behind a handle but is not one of the waitable kinds.
    struct Resource : CHandleObject {
        int value = 7;
    };
    auto resource = std::make_shared<Resource>();
    // Watches the object's lifetime without prolonging it.
    std::weak_ptr<Resource> watch = resource;
    HANDLE h = AfxCreateHandle(resource);
    // From here the handle alone keeps the object alive, which the lookup below confirms.
    resource.reset();
    ASSERT_NE(h, nullptr);

    auto found = std::dynamic_pointer_cast<Resource>(AfxLookupHandle(h));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value, 7);
    // This reference must go before the close, or the object would outlive its handle and the
    // expiry check would fail.
    found.reset();
    // The handle is live but its object cannot be waited on, which is reported like a bad handle.
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    ScopedHandle event(CreateEvent(NULL, FALSE, FALSE, NULL));
    // The lookup does not give out events, even through a valid handle.
    EXPECT_EQ(AfxLookupHandle(event), nullptr);

    EXPECT_TRUE(CloseHandle(h));
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(AfxLookupHandle(h), nullptr);
}

// --- Timeouts ------------------------------------------------------------------

TEST(KernelWait, TimedWaitsTimeOutAfterTheirTimeout)
{
    ScopedHandle event(CreateEvent(NULL, TRUE, FALSE, NULL));
    ScopedHandle signalled(CreateEvent(NULL, TRUE, TRUE, NULL));

    auto start = Clock::now();
    EXPECT_EQ(WaitForSingleObject(event, 60), WAIT_TIMEOUT);
    EXPECT_GE(MillisecondsSince(start), 60);

    HANDLE both[] = {signalled, event};
    start = Clock::now();
    // One signalled object is not enough when waiting for all, so the full 40 ms must pass.
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 40), WAIT_TIMEOUT);
    EXPECT_GE(MillisecondsSince(start), 40);

    // A zero timeout only looks.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(signalled, 0), WAIT_OBJECT_0);
}

// --- Events --------------------------------------------------------------------

TEST(KernelEvent, SetWakesAWaitingThread)
{
    ScopedHandle event(CreateEvent(NULL, FALSE, FALSE, NULL));
    DWORD result = 0;
    std::thread waiter([&] { result = WaitForSingleObject(event, INFINITE); });
    Sleep(20);
    ASSERT_TRUE(SetEvent(event));
    waiter.join();
    EXPECT_EQ(result, WAIT_OBJECT_0);
    // The waiter took the auto-reset event.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
}

TEST(KernelEvent, AutoResetReleasesOneWaiterPerSet)
{
    ScopedHandle event(CreateEvent(NULL, FALSE, FALSE, NULL));
    std::atomic<int> released{0};
    auto waiter = [&] {
        if (WaitForSingleObject(event, 5000) == WAIT_OBJECT_0)
            ++released;
    };
    std::thread a(waiter);
    std::thread b(waiter);
    Sleep(30);  // both are waiting by now
    ASSERT_TRUE(SetEvent(event));
    EXPECT_TRUE(WaitUntil([&] { return released == 1; }));
    Sleep(30);  // a second release would show by now
    EXPECT_EQ(released, 1);
    // The released waiter used up the set, and the other is still blocked. This thread therefore
    // finds nothing to take.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);

    ASSERT_TRUE(SetEvent(event));
    // Both joins can return now: one thread was released by the first set and the other by the
    // second.
    a.join();
    b.join();
    EXPECT_EQ(released, 2);
}

TEST(KernelEvent, ManualResetReleasesEveryWaiterUntilReset)
{
    ScopedHandle event(CreateEvent(NULL, TRUE, FALSE, NULL));
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            if (WaitForSingleObject(event, 5000) == WAIT_OBJECT_0)
                ++released;
        });
    }
    // No pause is needed first. A manual-reset event stays set, so a thread that reaches its wait
    // late passes as well.
    ASSERT_TRUE(SetEvent(event));
    for (std::thread& t : waiters)
        t.join();
    EXPECT_EQ(released, 3);
    // Three waiters have passed and the event is still set; only ResetEvent clears it.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    ASSERT_TRUE(ResetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
}

TEST(KernelEvent, PulseReleasesOnlyThreadsAlreadyWaiting)
{
    for (BOOL manual : {FALSE, TRUE}) {
        ScopedHandle event(CreateEvent(NULL, manual, FALSE, NULL));
        // With nobody waiting a pulse leaves nothing behind.
        ASSERT_TRUE(PulseEvent(event));
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT) << manual;

        // Polled while the waiter runs, so it is atomic. The plain result is read only after the
        // join.
        std::atomic<bool> done{false};
        DWORD result = 0;
        std::thread waiter([&] {
            result = WaitForSingleObject(event, 5000);
            done = true;
        });
        // The waiter may not be waiting yet when a pulse comes: pulse until
        // one reaches it.
        EXPECT_TRUE(WaitUntil([&] {
            // Pulses before looking, so the waiter may already be gone when the last pulse comes.
            // The check after the join shows that such a pulse leaves the event unset.
            PulseEvent(event);
            return done.load();
        }));
        waiter.join();
        EXPECT_EQ(result, WAIT_OBJECT_0) << manual;
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT) << manual;
    }
}

// --- Mutexes -------------------------------------------------------------------

TEST(KernelMutex, NestsForItsOwnerAndExcludesOthersUntilFullyReleased)
{
    ScopedHandle mutex(CreateMutex(NULL, FALSE, NULL));
    ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    // The owner does not block on its own mutex. This second wait raises the count to 2, so two
    // releases are needed.
    ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitFromOtherThread(mutex, 0), WAIT_TIMEOUT);

    // Only the owner can release it.
    BOOL releasedByOther = TRUE;
    DWORD otherError = 0;
    std::thread([&] {
        releasedByOther = ReleaseMutex(mutex);
        // The last error belongs to the thread that made the call, so it has to be read here and
        // carried out.
        otherError = GetLastError();
    }).join();
    EXPECT_FALSE(releasedByOther);
    EXPECT_EQ(otherError, ERROR_NOT_OWNER);

    ASSERT_TRUE(ReleaseMutex(mutex));
    // One of the two holds is left, so others are still kept out.
    EXPECT_EQ(WaitFromOtherThread(mutex, 0), WAIT_TIMEOUT);
    ASSERT_TRUE(ReleaseMutex(mutex));
    // The count is already 0, so this thread is no longer the owner.
    EXPECT_FALSE(ReleaseMutex(mutex));
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);

    // Free now: another thread takes it (and abandons it by ending).
    EXPECT_EQ(WaitFromOtherThread(mutex, 0), WAIT_OBJECT_0);
}

TEST(KernelMutex, InitialOwnerHoldsIt)
{
    ScopedHandle mutex(CreateMutex(NULL, TRUE, NULL));
    EXPECT_EQ(WaitFromOtherThread(mutex, 20), WAIT_TIMEOUT);
    // Initial ownership counts as one wait: one release frees the mutex and the next one fails.
    ASSERT_TRUE(ReleaseMutex(mutex));
    EXPECT_FALSE(ReleaseMutex(mutex));
}

TEST(KernelMutex, OwnerEndingAbandonsItToTheNextWaiter)
{
    ScopedHandle mutex(CreateMutex(NULL, FALSE, NULL));
    // The thread takes the mutex and ends without releasing it.
    std::thread([&] { ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0); }).join();

    ScopedHandle other(CreateEvent(NULL, TRUE, FALSE, NULL));
    HANDLE both[] = {other, mutex};
    // The event at index 0 is never set, so only the mutex can end the wait. Its index 1 is added
    // to the abandoned code.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 1000), WAIT_ABANDONED_0 + 1);
    // The waiter owns it now, and it is no longer abandoned.
    EXPECT_EQ(WaitFromOtherThread(mutex, 0), WAIT_TIMEOUT);
    ASSERT_TRUE(ReleaseMutex(mutex));
    // After a proper release the mutex is taken with the ordinary result; the abandoned state was
    // reported once and is gone.
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    ASSERT_TRUE(ReleaseMutex(mutex));
}

// --- Semaphores ----------------------------------------------------------------

TEST(KernelSemaphore, CountsWaitsAndReleasesUpToItsMaximum)
{
    // An initial count of 3 does not fit under a maximum of 2.
    EXPECT_EQ(CreateSemaphore(NULL, 3, 2, NULL), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    // Starts at 2 of 3. Two waits bring it to 0, and the third finds nothing.
    ScopedHandle semaphore(CreateSemaphore(NULL, 2, 3, NULL));
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);

    LONG previous = -1;
    ASSERT_TRUE(ReleaseSemaphore(semaphore, 3, &previous));
    // The count before the release is reported. It was 0 and is now 3, the maximum.
    EXPECT_EQ(previous, 0);
    // One more would make 4, so the release is refused and the count stays at 3. The three waits
    // below, and the fourth that times out, prove it.
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 1, &previous));
    EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 0, NULL));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(WaitFromOtherThread(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
}

// --- Several objects -----------------------------------------------------------

TEST(KernelWait, AnyReturnsTheLowestSignalledIndex)
{
    // One row: the starting state of each event by index, and the result a wait for any of them
    // must give.
    struct Case {
        std::vector<bool> signalled;
        DWORD expected;
    };
    const Case cases[] = {
        {{true, false, false}, WAIT_OBJECT_0 + 0},
        {{false, false, true}, WAIT_OBJECT_0 + 2},
        {{false, true, true}, WAIT_OBJECT_0 + 1},
        {{true, true, true}, WAIT_OBJECT_0 + 0},
        {{false, false, false}, WAIT_TIMEOUT},
    };
    for (const Case& c : cases) {
        // ScopedHandle can be neither copied nor moved, so the vector holds it through pointers.
        // The handles vector only borrows the values, in the same order.
        std::vector<std::unique_ptr<ScopedHandle>> events;
        std::vector<HANDLE> handles;
        for (bool s : c.signalled) {
            // Auto-reset events, so that taking one shows as a change of state.
            events.push_back(std::make_unique<ScopedHandle>(CreateEvent(NULL, FALSE, s, NULL)));
            handles.push_back(*events.back());
        }
        const DWORD result = WaitForMultipleObjects(3, handles.data(), FALSE, 0);
        EXPECT_EQ(result, c.expected);
        // Only the returned object was taken.
        for (DWORD i = 0; i < 3; ++i) {
            // For {false, true, true} the wait returns index 1. Index 1 is then unset, index 2 is
            // still set, and index 0 never was.
            const bool stillSet = c.signalled[i] && result != WAIT_OBJECT_0 + i;
            EXPECT_EQ(WaitForSingleObject(handles[i], 0), stillSet ? WAIT_OBJECT_0 : WAIT_TIMEOUT) << i;
        }
    }
}

TEST(KernelWait, AnyMixesObjectKinds)
{
    ScopedHandle mutex(CreateMutex(NULL, FALSE, NULL));
    ScopedHandle semaphore(CreateSemaphore(NULL, 0, 1, NULL));
    ScopedHandle event(CreateEvent(NULL, TRUE, FALSE, NULL));
    HANDLE handles[] = {mutex, semaphore, event};

    // The mutex held elsewhere is not signalled for this thread.
    ScopedHandle taken(CreateEvent(NULL, TRUE, FALSE, NULL));
    ScopedHandle done(CreateEvent(NULL, TRUE, FALSE, NULL));
    // Another thread has to hold the mutex, since this one would be let through as the owner.
    std::thread holder([&] {
        WaitForSingleObject(mutex, INFINITE);
        SetEvent(taken);
        WaitForSingleObject(done, INFINITE);
        ReleaseMutex(mutex);
    });
    // Waiting for this signal makes sure that the mutex is held before it is probed.
    ASSERT_EQ(WaitForSingleObject(taken, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, 0), WAIT_TIMEOUT);
    ReleaseSemaphore(semaphore, 1, NULL);
    // Takes the semaphore back to 0, so the next wait can only be ended by the event at index 2.
    EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, 0), WAIT_OBJECT_0 + 1);
    SetEvent(event);
    EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, 0), WAIT_OBJECT_0 + 2);
    // The event is manual-reset and would end the last wait with index 2 before the holder has let
    // go of the mutex.
    ResetEvent(event);
    SetEvent(done);
    // The holder releases before it ends, so the result is not the abandoned one. This thread owns
    // the mutex afterwards and must release it.
    EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, 5000), WAIT_OBJECT_0 + 0);
    holder.join();
    ReleaseMutex(mutex);
}

TEST(KernelWait, AllTakesNothingUntilEveryObjectIsReady)
{
    ScopedHandle first(CreateEvent(NULL, FALSE, TRUE, NULL));
    ScopedHandle second(CreateEvent(NULL, FALSE, FALSE, NULL));
    ScopedHandle semaphore(CreateSemaphore(NULL, 1, 1, NULL));
    HANDLE all[] = {first, second, semaphore};

    EXPECT_EQ(WaitForMultipleObjects(3, all, TRUE, 0), WAIT_TIMEOUT);
    // The ready ones were left as they were.
    EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    // The two checks above used up the event and the semaphore, so both are made ready again.
    SetEvent(first);
    ReleaseSemaphore(semaphore, 1, NULL);

    DWORD result = 0;
    std::thread waiter([&] { result = WaitForMultipleObjects(3, all, TRUE, 5000); });
    Sleep(20);
    // The waiter lacked only this event; setting it completes the set of three.
    SetEvent(second);
    waiter.join();
    EXPECT_EQ(result, WAIT_OBJECT_0);
    // All three were taken at once.
    for (HANDLE h : all)
        EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_TIMEOUT);
}

// --- Names ---------------------------------------------------------------------

TEST(KernelName, NamesShareObjectsWithinTheProcess)
{
    // A stale value that looks like a name clash, to show that creating a new object resets the
    // last error.
    SetLastError(ERROR_ALREADY_EXISTS);
    ScopedHandle first(CreateEvent(NULL, TRUE, FALSE, "kernel-test-shared"));
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    // Asks for auto-reset and initially set, and neither may take effect on the existing event.
    ScopedHandle second(CreateEvent(NULL, FALSE, TRUE, "kernel-test-shared"));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    ASSERT_NE(static_cast<HANDLE>(second), nullptr);
    // One object: the first creation's manual reset and state stand.
    EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_TIMEOUT);
    SetEvent(first);
    EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_OBJECT_0);
    // Passing a second time proves that the event is still manual-reset.
    EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_OBJECT_0);

    // The name belongs to an event, so another kind of object cannot be made or opened under it.
    EXPECT_EQ(CreateMutex(NULL, FALSE, "kernel-test-shared"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(CreateSemaphore(NULL, 1, 1, "kernel-test-shared"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(KernelName, NameIsFreeAgainAfterItsLastHandle)
{
    HANDLE a = CreateEvent(NULL, TRUE, TRUE, "kernel-test-reuse");
    HANDLE b = CreateEvent(NULL, TRUE, TRUE, "kernel-test-reuse");
    CloseHandle(a);
    // Closing the first handle did not free the name, as b still refers to the event.
    HANDLE c = CreateEvent(NULL, TRUE, FALSE, "kernel-test-reuse");
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    CloseHandle(b);
    CloseHandle(c);
    ScopedHandle d(CreateEvent(NULL, TRUE, FALSE, "kernel-test-reuse"));
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    // The old event was set and this one was asked for unset, so the time-out proves that it is a
    // new object.
    EXPECT_EQ(WaitForSingleObject(d, 0), WAIT_TIMEOUT);
}

// --- The named mutex across processes ------------------------------------------

namespace {

// The other process, holding the named mutex until Finish or destruction.
class MutexChild {
public:
    explicit MutexChild(const std::string& name)
    {
        int toChild[2];
        int fromChild[2];
        // Close-on-exec keeps the child from inheriting the write end of its own input pipe, which
        // would stop it from ever seeing the end of input. The copies made by dup2 on the standard
        // descriptors stay open.
        if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);

        // The strings own the text and envp points into them. The pointers are collected only once
        // the list is complete, because growing the vector can move the strings.
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e)
            env.emplace_back(*e);
        env.push_back(std::string(kChildVariable) + "=" + name);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        char arg0[] = "named-mutex-child";
        char* argv[] = {arg0, nullptr};
        // Starts this same binary. An error is returned as a non-zero number, and m_pid is then
        // set to the value that means no child.
        if (posix_spawn(&m_pid, "/proc/self/exe", &actions, nullptr, argv, envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        // With the parent's copy closed, a child that ends without a word gives end of file in
        // Reported instead of an endless read.
        close(fromChild[1]);
        m_toChild = toChild[1];
        m_fromChild = fromChild[0];
    }

    ~MutexChild() { Finish(); }

    // The last error the child's CreateMutex left, or -1.
    long Reported()
    {
        // Reads byte by byte up to the newline and blocks until the child has reported. On return
        // from a good report the child already holds its handle, so callers need no sleep. The
        // text "183" becomes 183, and 1000000 or more means that no handle was made.
        std::string line;
        char c = 0;
        while (m_fromChild >= 0 && read(m_fromChild, &c, 1) == 1 && c != '\n')
            line += c;
        return line.empty() ? -1 : std::stol(line);
    }

    // Ends the child and waits for it.
    void Finish()
    {
        // Closing the pipe is what tells the child to end, so it must come before waitpid, which
        // would otherwise wait forever.
        if (m_toChild >= 0)
            close(m_toChild);
        if (m_fromChild >= 0)
            close(m_fromChild);
        // Reset, as is m_pid below, so that the destructor can call this again after an explicit
        // Finish.
        m_toChild = m_fromChild = -1;
        if (m_pid > 0) {
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
    }

private:
    pid_t m_pid = -1;
    int m_toChild = -1;
    int m_fromChild = -1;
};

// Gives each test an empty runtime folder and a mutex name of its own, so lock files from other
// programs or tests do not interfere.
class NamedMutex : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // Unset and empty are different states, so the flag is kept beside the text and TearDown
        // can restore either one.
        m_hadRuntime = runtime != nullptr;
        if (m_hadRuntime)
            m_savedRuntime = runtime;
        char pattern[] = "/tmp/morvex-kernel-test-XXXXXX";
        // mkdtemp writes the final name into the array, which therefore cannot be a constant
        // string.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_runtime = pattern;
        setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
        // The process id keeps runs apart that go on at the same time, which matters in the shared
        // fallback folder under /tmp.
        m_name = "MorvexKernelTest-" + std::to_string(getpid());
    }

    void TearDown() override
    {
        if (m_hadRuntime)
            setenv("XDG_RUNTIME_DIR", m_savedRuntime.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        std::system(("rm -rf '" + m_runtime + "'").c_str());
    }

    std::string m_runtime;
    std::string m_name;

private:
    bool m_hadRuntime = false;
    std::string m_savedRuntime;
};

} // namespace

TEST_F(NamedMutex, ExistingNameReportsAlreadyExistsInTheSameProcess)
{
    SetLastError(ERROR_ALREADY_EXISTS);
    ScopedHandle first(CreateMutex(NULL, TRUE, m_name.c_str()));
    ASSERT_NE(static_cast<HANDLE>(first), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);

    // The session prefixes name the same mutex.
    ScopedHandle second(CreateMutex(NULL, FALSE, ("Local\\" + m_name).c_str()));
    ASSERT_NE(static_cast<HANDLE>(second), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // One mutex: owned through the first handle, so busy through the second.
    EXPECT_EQ(WaitFromOtherThread(second, 0), WAIT_TIMEOUT);
    // Ownership belongs to the thread and the mutex, not to a handle, so either handle can release
    // it.
    ASSERT_TRUE(ReleaseMutex(second));
    EXPECT_EQ(WaitFromOtherThread(second, 0), WAIT_OBJECT_0);

    struct stat st {};
    ASSERT_EQ(stat((m_runtime + "/morvex").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The lock file carries the plain name, which has no characters that need changing.
    EXPECT_EQ(stat((m_runtime + "/morvex/" + m_name + ".lock").c_str(), &st), 0);
}

TEST_F(NamedMutex, SecondProcessSeesItUntilTheFirstEnds)
{
    {
        MutexChild first(m_name);
        // Also waits until the child has made the mutex, so the creation below surely comes
        // second.
        ASSERT_EQ(first.Reported(), long(ERROR_SUCCESS));
        HANDLE h = CreateMutex(NULL, TRUE, m_name.c_str());
        EXPECT_NE(h, nullptr);
        EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
        // Closed before the child ends, so that afterwards nothing in this process keeps the name
        // in use.
        CloseHandle(h);
    }  // the first process ends here

    ScopedHandle ours(CreateMutex(NULL, FALSE, m_name.c_str()));
    ASSERT_NE(static_cast<HANDLE>(ours), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);

    // And now this process is the first one.
    MutexChild second(m_name);
    EXPECT_EQ(second.Reported(), long(ERROR_ALREADY_EXISTS));
    second.Finish();
    // Released from the wrapper first, so that the handle is closed once only.
    CloseHandle(ours.Release());
    MutexChild third(m_name);
    EXPECT_EQ(third.Reported(), long(ERROR_SUCCESS));
}

TEST_F(NamedMutex, NamesWithAnyCharactersStayInsideTheLockFolder)
{
    // Used as a path unchanged, this name would climb out of the lock folder.
    const std::string name = m_name + "/../x y\\z";
    ScopedHandle h(CreateMutex(NULL, FALSE, name.c_str()));
    ASSERT_NE(static_cast<HANDLE>(h), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    MutexChild other(name);
    // The child must turn the name into the same lock, or it would report success.
    EXPECT_EQ(other.Reported(), long(ERROR_ALREADY_EXISTS));

    std::vector<std::string> entries;
    // The outer folder is read first, which fixes the order of the entries. Two in all means the
    // lock folder and one lock file, with nothing dropped beside them.
    for (const std::string& folder : {m_runtime, m_runtime + "/morvex"}) {
        DIR* dir = opendir(folder.c_str());
        ASSERT_NE(dir, nullptr);
        while (dirent* e = readdir(dir)) {
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                entries.push_back(folder + "/" + e->d_name);
        }
        closedir(dir);
    }
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], m_runtime + "/morvex");
    // A search for the prefix at position 0 only, which serves as a starts-with test.
    EXPECT_EQ(entries[1].rfind(m_runtime + "/morvex/", 0), 0u);
}

TEST_F(NamedMutex, FallsBackToAPrivateTmpFolderWithoutXdgRuntimeDir)
{
    // Children started from here on copy the changed environment, so they fall back in the same
    // way. TearDown restores the variable.
    unsetenv("XDG_RUNTIME_DIR");
    const std::string folder = "/tmp/morvex-" + std::to_string(geteuid());
    const std::string lockFile = folder + "/" + m_name + ".lock";
    {
        ScopedHandle h(CreateMutex(NULL, FALSE, m_name.c_str()));
        ASSERT_NE(static_cast<HANDLE>(h), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_SUCCESS);

        struct stat st {};
        // lstat does not follow links, so a link to a folder would fail the next check.
        ASSERT_EQ(lstat(folder.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, geteuid());
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(access(lockFile.c_str(), F_OK), 0);

        MutexChild other(m_name);
        EXPECT_EQ(other.Reported(), long(ERROR_ALREADY_EXISTS));
    }
    MutexChild after(m_name);
    EXPECT_EQ(after.Reported(), long(ERROR_SUCCESS));
    after.Finish();
    // This folder lies outside the temporary one that TearDown deletes, so the lock file is
    // removed here.
    unlink(lockFile.c_str());
}

TEST_F(NamedMutex, RefusesALockFolderThatIsNotPrivatelyOurs)
{
    const std::string folder = m_runtime + "/morvex";
    const std::string elsewhere = m_runtime + "/elsewhere";
    // The link's target is our own and has mode 0700, so only the link itself can be the reason
    // for the refusal.
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);

    // A symbolic link in the folder's place.
    ASSERT_EQ(symlink(elsewhere.c_str(), folder.c_str()), 0);
    EXPECT_EQ(CreateMutex(NULL, FALSE, m_name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    ASSERT_EQ(unlink(folder.c_str()), 0);

    // A folder of another user's (only root can make one here).
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
        // The mode is still 0700, so the owner alone decides here.
        EXPECT_EQ(CreateMutex(NULL, FALSE, m_name.c_str()), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        ASSERT_EQ(chown(folder.c_str(), 0, 0), 0);
    }

    // Our own folder with a loose mode is tightened and used.
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    // Ownership is right this time, so the loose mode is corrected instead of refused.
    ScopedHandle h(CreateMutex(NULL, FALSE, m_name.c_str()));
    EXPECT_NE(static_cast<HANDLE>(h), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

namespace {

// A device's timer as a wait service: the waiter serves once it is due.
struct TimerService : CWaitService {
    // Borrowed from the test, which closes it.
    HANDLE hEvent = nullptr;
    // Held as raw clock ticks; the largest time stands for nothing due.
    std::atomic<std::chrono::steady_clock::rep> due{std::chrono::steady_clock::time_point::max().time_since_epoch().count()};
    std::atomic<int> served{0};
    std::atomic<int> waiting{0};
    std::atomic<DWORD> servedOn{0};
    std::chrono::steady_clock::time_point Due() const override
    {
        // Can be called on the waiting thread while another one sets a new time, which is why the
        // ticks are atomic.
        return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(due.load()));
    }
    void Serve() override
    {
        ++served;
        servedOn = GetCurrentThreadId();
        // Cleared before the event is set, so that the service is not still due when the waiter
        // looks again.
        due = std::chrono::steady_clock::time_point::max().time_since_epoch().count();
        SetEvent(hEvent);
    }
    // Counts the threads now waiting: up when a wait starts, down when it ends.
    void Waiting(bool bStarts) override { waiting += bStarts ? 1 : -1; }
    // Changes the time only. A thread already asleep learns of it through AfxRefreshWaits.
    void DueIn(int ms) { due = (std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)).time_since_epoch().count(); }
};

} // namespace

// The thread that waits on an event does the work of the event's service
// once it is due, in place of another thread: a due time set before the wait
// is kept, one set during it reaches the waiter through a refresh, a later
// due time does not stretch a time-out, and the waiter stops counting as
// one when its wait ends.
TEST(KernelWaitService, TheWaiterServesWhenDueAndARefreshTellsItOfASoonerDue)
{
    HANDLE hEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    HANDLE hOther = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    auto service = std::make_shared<TimerService>();
    service->hEvent = hEvent;
    ASSERT_TRUE(AfxSetWaitService(hEvent, service));

    service->DueIn(20);
    // The served event is at index 1 and the other is never set, so a result of 1 shows that the
    // service ended the wait.
    const HANDLE both[2] = {hOther, hEvent};
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 5000), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(service->served.load(), 1);
    EXPECT_EQ(service->servedOn.load(), GetCurrentThreadId());
    EXPECT_EQ(service->waiting.load(), 0);

    // Nothing due: the waiter sleeps until another thread brings the due
    // time forward and refreshes the waits.
    std::thread setter([&] {
        // Holds back until the main thread is counted as waiting, so that the new time arrives
        // during its wait and not before.
        while (service->waiting.load() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        service->DueIn(0);
        AfxRefreshWaits(hEvent);
    });
    EXPECT_EQ(WaitForSingleObject(hEvent, 5000), WAIT_OBJECT_0);
    setter.join();
    EXPECT_EQ(service->served.load(), 2);

    // Due after the time-out: the wait times out and nothing is served.
    service->DueIn(2000);
    // Due in 2000 ms against a time-out of 30 ms, so the time-out comes first.
    EXPECT_EQ(WaitForSingleObject(hEvent, 30), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(service->served.load(), 2);
    // An event set meanwhile is taken without serving.
    SetEvent(hEvent);
    EXPECT_EQ(WaitForSingleObject(hEvent, 0), WAIT_OBJECT_0);
    EXPECT_EQ(service->served.load(), 2);

    // Detached, the event is a plain one again.
    ASSERT_TRUE(AfxSetWaitService(hEvent, nullptr));
    // Due at once, but no longer attached, so the wait runs out and the count stays at 2.
    service->DueIn(0);
    EXPECT_EQ(WaitForSingleObject(hEvent, 30), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(service->served.load(), 2);
    EXPECT_FALSE(AfxSetWaitService(nullptr, service)) << "a bad handle";
    CloseHandle(hOther);
    CloseHandle(hEvent);
}

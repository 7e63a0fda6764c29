/*
 * Checks worker threads through their whole life: suspended start, resume, waiting on the thread
 * handle, exit code, priority and deletion of the thread object. The thread procedures talk to the
 * tests through events, atomics and small structs on the test's stack, so a test must wait for its
 * worker before those go away. Either the test deletes the thread object after the wait, or the
 * object is deleted on its own thread. Waits that should succeed have a limit of 5000 ms, so a
 * fault shows as a failure and not as a hang.
 */
#include "platform/base/CWinThread.h"

#include "platform/base/LastError.h"

#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Shared between a test and its thread. The destructor closes the events, so the thread must have
// ended, or never have run, before this goes out of scope.
struct Worker {
    // Manual reset keeps the event set, so a stop requested before the thread first waits is still
    // seen.
    HANDLE stop = CreateEvent(NULL, TRUE, FALSE, NULL);
    HANDLE started = CreateEvent(NULL, TRUE, FALSE, NULL);
    std::atomic<DWORD> seenId{0};
    std::atomic<int> runs{0};

    ~Worker()
    {
        CloseHandle(stop);
        CloseHandle(started);
    }
};

// Publishes its id and run count before setting the started event, so a test that waited for that
// event can read both. The 42 serves as a recognisable exit code.
UINT RunUntilStopped(LPVOID p)
{
    auto* w = static_cast<Worker*>(p);
    w->seenId = GetCurrentThreadId();
    ++w->runs;
    SetEvent(w->started);
    WaitForSingleObject(w->stop, INFINITE);
    return 42;
}

// Starts a worker whose owner waits for it and deletes it.
CWinThread* StartOwned(AFX_THREADPROC proc, LPVOID param, int priority = THREAD_PRIORITY_NORMAL)
{
    // Created suspended so that auto-delete can be switched off before the thread gets a chance to
    // end and delete the object the caller still needs.
    CWinThread* t = AfxBeginThread(proc, param, priority, 0, CREATE_SUSPENDED);
    if (t != NULL) {
        t->m_bAutoDelete = FALSE;
        t->ResumeThread();
    }
    return t;
}

} // namespace

TEST(CWinThread, WorkerStopsOnItsStopEventAndIsJoined)
{
    Worker w;
    CWinThread* t = AfxBeginThread(RunUntilStopped, &w, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(t, nullptr);
    t->m_bAutoDelete = FALSE;
    EXPECT_NE(t->m_nThreadID, 0u);
    // ResumeThread returns the suspend count before the call: 1 for a thread created suspended.
    EXPECT_EQ(t->ResumeThread(), 1u);
    ASSERT_EQ(WaitForSingleObject(w.started, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(w.seenId, t->m_nThreadID);
    EXPECT_NE(w.seenId, GetCurrentThreadId());

    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(t->m_hThread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(t->m_hThread, 0), WAIT_TIMEOUT);

    SetEvent(w.stop);
    ASSERT_EQ(WaitForSingleObject(t->m_hThread, 5000), WAIT_OBJECT_0);
    // Passes the object itself where a handle is expected, which covers its conversion to HANDLE
    // as well.
    ASSERT_TRUE(GetExitCodeThread(*t, &code));
    EXPECT_EQ(code, 42u);
    delete t;
}

TEST(CWinThread, OwnerWaitsForStopEventOrThreadEnd)
{
    // The usual owner loop: whichever comes first, the worker's end or a
    // request to stop waiting.
    Worker w;
    CWinThread* t = StartOwned(RunUntilStopped, &w);
    ASSERT_NE(t, nullptr);
    HANDLE giveUp = CreateEvent(NULL, TRUE, FALSE, NULL);
    HANDLE handles[] = {giveUp, t->m_hThread};
    EXPECT_EQ(WaitForMultipleObjects(2, handles, FALSE, 20), WAIT_TIMEOUT);
    SetEvent(w.stop);
    // The result names the index of the signalled handle. The thread is second in the array and
    // giveUp was not set, so the answer is WAIT_OBJECT_0 + 1.
    EXPECT_EQ(WaitForMultipleObjects(2, handles, FALSE, 5000), WAIT_OBJECT_0 + 1);
    CloseHandle(giveUp);
    delete t;
}

TEST(CWinThread, SuspendedThreadRunsOnlyOnceResumed)
{
    Worker w;
    // With stop already set the procedure would finish at once if it ran, so the timeout and the
    // zero run count below can only come from the suspension.
    SetEvent(w.stop);
    CWinThread* t = AfxBeginThread(RunUntilStopped, &w, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(t, nullptr);
    t->m_bAutoDelete = FALSE;
    EXPECT_EQ(WaitForSingleObject(t->m_hThread, 30), WAIT_TIMEOUT);
    EXPECT_EQ(w.runs, 0);
    EXPECT_EQ(t->ResumeThread(), 1u);
    ASSERT_EQ(WaitForSingleObject(t->m_hThread, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(w.runs, 1);
    // The thread has ended, so there is no suspend count left to lower.
    EXPECT_EQ(t->ResumeThread(), 0u);
    delete t;

    // Deleted before it was ever resumed: it never runs, and the delete
    // does not wait for it.
    CWinThread* never = AfxBeginThread(RunUntilStopped, &w, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(never, nullptr);
    delete never;
    EXPECT_EQ(w.runs, 1);
}

namespace {

// Makes the object's deletion observable: the destructor notes the thread it runs on and the
// object's own thread id, then sets the event last, so a waiter finds both values written. The
// event and both variables belong to the test and must outlive the object.
class CNotifyingThread : public CWinThread {
public:
    CNotifyingThread(AFX_THREADPROC proc, HANDLE gone, DWORD* pDeletedOn, DWORD* pThreadId)
        : CWinThread(proc, nullptr), m_gone(gone), m_pDeletedOn(pDeletedOn), m_pThreadId(pThreadId)
    {
    }
    ~CNotifyingThread() override
    {
        *m_pDeletedOn = GetCurrentThreadId();
        *m_pThreadId = m_nThreadID;
        SetEvent(m_gone);
    }

private:
    HANDLE m_gone;
    DWORD* m_pDeletedOn;
    DWORD* m_pThreadId;
};

UINT ReturnAtOnce(LPVOID)
{
    return 0;
}

} // namespace

TEST(CWinThread, AutoDeleteObjectDeletesItselfOnItsThread)
{
    HANDLE gone = CreateEvent(NULL, TRUE, FALSE, NULL);
    DWORD deletedOn = 0;
    DWORD threadId = 0;
    auto* t = new CNotifyingThread(ReturnAtOnce, gone, &deletedOn, &threadId);
    // Auto-delete is on by default. It has to be checked before CreateThread, as the object may
    // not be touched afterwards.
    ASSERT_TRUE(t->m_bAutoDelete);
    ASSERT_TRUE(t->CreateThread());
    // t may be gone already.
    ASSERT_EQ(WaitForSingleObject(gone, 5000), WAIT_OBJECT_0);
    EXPECT_NE(threadId, 0u);
    EXPECT_EQ(deletedOn, threadId);
    CloseHandle(gone);
}

namespace {

// Lives on the test's stack. The test waits for done before it closes the handles and leaves.
struct SelfDelete {
    CWinThread* thread = nullptr;
    HANDLE done = CreateEvent(NULL, TRUE, FALSE, NULL);
    HANDLE go = CreateEvent(NULL, TRUE, FALSE, NULL);
};

UINT DeleteOwnObject(LPVOID p)
{
    auto* s = static_cast<SelfDelete*>(p);
    // StartOwned resumes the thread before its result is stored in s.thread. Waiting for go makes
    // sure the pointer is set before it is deleted.
    WaitForSingleObject(s->go, INFINITE);
    // The delete must not wait for the thread, which is the caller itself. Setting done afterwards
    // shows that the procedure carries on without its object.
    delete s->thread;
    SetEvent(s->done);
    return 0;
}

} // namespace

TEST(CWinThread, ThreadMayDeleteItsOwnObject)
{
    SelfDelete s;
    s.thread = StartOwned(DeleteOwnObject, &s);
    ASSERT_NE(s.thread, nullptr);
    SetEvent(s.go);
    EXPECT_EQ(WaitForSingleObject(s.done, 5000), WAIT_OBJECT_0);
    CloseHandle(s.done);
    CloseHandle(s.go);
}

namespace {

// Raises its flag on destruction, which tells whether the thread's stack was unwound.
struct Unwound {
    std::atomic<bool>* flag;
    ~Unwound() { *flag = true; }
};

std::atomic<bool> g_unwound{false};
std::atomic<bool> g_pastEnd{false};

UINT EndEarly(LPVOID)
{
    Unwound guard{&g_unwound};
    // Ends the thread from inside the procedure. The guard's destructor must still run, while the
    // next line and the return value of 1 must not be reached.
    AfxEndThread(7);
    g_pastEnd = true;
    return 1;
}

} // namespace

TEST(CWinThread, AfxEndThreadEndsWithItsCodeAndUnwinds)
{
    CWinThread* t = StartOwned(EndEarly, nullptr);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(WaitForSingleObject(t->m_hThread, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(t->m_hThread, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_TRUE(g_unwound);
    EXPECT_FALSE(g_pastEnd);
    delete t;

    // The test's own thread was not started through CWinThread, so the call is refused with an
    // exception.
    EXPECT_TRUE(ThrowsInvalidArg([] { AfxEndThread(0); }));
}

namespace {

struct MutexHolder {
    HANDLE mutex;
};

UINT TakeAndLeave(LPVOID p)
{
    WaitForSingleObject(static_cast<MutexHolder*>(p)->mutex, INFINITE);
    return 0;
}

} // namespace

TEST(CWinThread, EndedThreadsMutexesAreAbandonedByTheTimeItsHandleIsSignalled)
{
    MutexHolder holder{CreateMutex(NULL, FALSE, NULL)};
    CWinThread* t = StartOwned(TakeAndLeave, &holder);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(WaitForSingleObject(t->m_hThread, 5000), WAIT_OBJECT_0);
    // A zero timeout leaves no time to catch up: the mutex must already be abandoned when the
    // thread's handle is signalled. This wait also takes ownership, hence the release that
    // follows.
    EXPECT_EQ(WaitForSingleObject(holder.mutex, 0), WAIT_ABANDONED_0);
    ReleaseMutex(holder.mutex);
    delete t;
    CloseHandle(holder.mutex);
}

TEST(CWinThread, PrioritiesAreRecordedAndValidated)
{
    Worker w;
    CWinThread* t = StartOwned(RunUntilStopped, &w, THREAD_PRIORITY_TIME_CRITICAL);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetThreadPriority(), THREAD_PRIORITY_TIME_CRITICAL);
    EXPECT_TRUE(t->SetThreadPriority(THREAD_PRIORITY_LOWEST));
    EXPECT_EQ(t->GetThreadPriority(), THREAD_PRIORITY_LOWEST);
    // A refused value must leave the recorded priority as it was.
    EXPECT_FALSE(t->SetThreadPriority(5));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(t->GetThreadPriority(), THREAD_PRIORITY_LOWEST);
    SetEvent(w.stop);
    ASSERT_EQ(WaitForSingleObject(t->m_hThread, 5000), WAIT_OBJECT_0);
    // Still recorded after the end; only the system is no longer asked.
    EXPECT_TRUE(t->SetThreadPriority(THREAD_PRIORITY_NORMAL));
    delete t;

    // An event handle is valid but is no thread, so the call reports an error value and not a
    // priority.
    EXPECT_EQ(GetThreadPriority(w.stop), THREAD_PRIORITY_ERROR_RETURN);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(CWinThread, PlainThreadLowersItsOwnPriority)
{
    // Lowering is always allowed, so the system's value shows it.
    std::thread([] {
        // On Linux the nice value belongs to the single thread, so the kernel's thread id is
        // needed. Since -1 is also a legal nice value, errno is cleared first to tell it from an
        // error.
        const id_t tid = static_cast<id_t>(syscall(SYS_gettid));
        errno = 0;
        const int before = getpriority(PRIO_PROCESS, tid);
        ASSERT_EQ(errno, 0);
        EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_NORMAL);
        EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL));
        EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_BELOW_NORMAL);
        // 19 is the weakest nice value; a thread already there can't be lowered further, so the
        // check would fail for no reason.
        if (before < 19) {
            EXPECT_GT(getpriority(PRIO_PROCESS, tid), before);
        }
    }).join();
}

#pragma once
// Kernel objects behind HANDLEs (events, mutexes, semaphores, threads) and
// the waits on them.
//
// All object state sits behind one process-wide lock and condition
// variable: the program has a handful of threads, and one lock keeps
// WaitForMultipleObjects, wait-all included, simple and correct. Handle
// values are never reused, so a stale handle fails with
// ERROR_INVALID_HANDLE instead of reaching another object, and a wait in
// progress keeps its objects alive when another thread closes the handle.
//
// Mutexes are owned by a thread and recursive. A mutex whose owner ends
// without releasing it is abandoned: the next wait that takes it gets
// WAIT_ABANDONED_0 + index and owns it.
//
// A named mutex is also seen by other processes. The process that creates
// a name holds an flock on <dir>/<name>.lock until its last handle to the
// mutex is closed, where <dir> is $XDG_RUNTIME_DIR/morvex, or
// /tmp/morvex-<uid> when XDG_RUNTIME_DIR is unset; the folder must be a
// real folder owned by this user and is kept at mode 0700. A process that
// creates a name another process holds gets a handle and
// ERROR_ALREADY_EXISTS. Across processes the name tells only that the
// mutex exists; ownership and waits stay within the process, which is all
// the single-instance check needs. Events and semaphores may be named too,
// within the process.

#include "platform/base/WinTypes.h"

#include <chrono>
#include <memory>

// Defined with the file calls; ignored here.

// Plain constants rather than enumerators, so that they combine with
// flags and codes from other headers without enum-conversion warnings.
inline constexpr DWORD INFINITE = 0xFFFFFFFF;

inline constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
inline constexpr DWORD WAIT_ABANDONED = 0x00000080;
inline constexpr DWORD WAIT_ABANDONED_0 = 0x00000080;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// Last-error codes of these calls that LastError.h does not list.

inline constexpr DWORD STILL_ACTIVE = 259;
inline constexpr DWORD CREATE_SUSPENDED = 0x00000004;

inline constexpr int THREAD_PRIORITY_IDLE = -15;
inline constexpr int THREAD_PRIORITY_LOWEST = -2;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
inline constexpr int THREAD_PRIORITY_HIGHEST = 2;
inline constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
inline constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

// --- Events ---------------------------------------------------------------
// An auto-reset event releases one waiter and resets; a manual-reset event
// releases every waiter until it is reset. PulseEvent releases the threads
// waiting at that moment (one of them for an auto-reset event) and leaves
// the event reset.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState,
                   LPCTSTR lpName);
BOOL SetEvent(HANDLE hEvent);
BOOL ResetEvent(HANDLE hEvent);
BOOL PulseEvent(HANDLE hEvent);

// --- Mutexes --------------------------------------------------------------
// With a name, an existing mutex of that name (here or in another process)
// gives ERROR_ALREADY_EXISTS, else the last error is ERROR_SUCCESS;
// bInitialOwner counts only when the call creates the mutex. NULL when the
// name is taken by another kind of object (ERROR_INVALID_HANDLE) or the
// lock folder cannot be used.
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCTSTR lpName);
// One level of the calling thread's ownership; ERROR_NOT_OWNER when the
// calling thread does not own it.
BOOL ReleaseMutex(HANDLE hMutex);

// --- Semaphores -----------------------------------------------------------
HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount,
                       LONG lMaximumCount, LPCTSTR lpName);
BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount);

// --- Handles and waits ----------------------------------------------------
BOOL CloseHandle(HANDLE hObject);
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
// WAIT_OBJECT_0 + the lowest index of a signalled object when bWaitAll is
// FALSE; with bWaitAll, nothing is taken until every object can be taken
// at once. WAIT_FAILED with ERROR_INVALID_PARAMETER for no or more than
// MAXIMUM_WAIT_OBJECTS handles, or a handle given twice to a wait-all.
DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll,
                             DWORD dwMilliseconds);

// --- Threads --------------------------------------------------------------
// Threads are started through CWinThread; these calls work on their handles.
// Ids are unique for the life of the process and never 0.
DWORD GetCurrentThreadId();
// A pseudo-handle for the calling thread, good for the priority calls.
HANDLE GetCurrentThread();
// STILL_ACTIVE until the thread has ended, then its exit code.
BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);
// The previous suspend count, or 0xFFFFFFFF for a handle that is not a
// thread's. There is no SuspendThread: a thread is suspended only from its
// creation until it is resumed.
DWORD ResumeThread(HANDLE hThread);
// Priorities are recorded and reported back as given; the system is asked
// for a matching nice value where it allows it, and a refusal is ignored.
BOOL SetThreadPriority(HANDLE hThread, int nPriority);
int GetThreadPriority(HANDLE hThread);

// --- Other layers' handles ------------------------------------------------
// Objects of other layers (a file, a device) can live behind HANDLEs from
// the same table, so that CloseHandle releases them too. Waiting on one
// fails with ERROR_INVALID_HANDLE.
class CHandleObject {
public:
    virtual ~CHandleObject() = default;
};
HANDLE AfxCreateHandle(std::shared_ptr<CHandleObject> object);
// nullptr (and ERROR_INVALID_HANDLE) when the handle is not one of these.
std::shared_ptr<CHandleObject> AfxLookupHandle(HANDLE h);

// --- Work done by the thread that waits ------------------------------------
// A device layer that would set an event from its own thread once a timer
// runs out can have the thread waiting on the event do that work instead:
// the wait wakes at Due and calls Serve, and no second thread wakes for it.
class CWaitService {
public:
    virtual ~CWaitService() = default;
    // When the waiter should call Serve (time_point::max(): not until the
    // owner refreshes the waits). Read under the wait's lock: it must not
    // block or take the owner's locks.
    virtual std::chrono::steady_clock::time_point Due() const = 0;
    // Called by a waiter, without the wait's lock, once Due has come; may
    // set the event. Must move Due on (or to max) before it returns.
    virtual void Serve() = 0;
    // A thread starts or stops waiting on the event.
    virtual void Waiting(bool bStarts) = 0;
};
// Attaches the service to an event (nullptr detaches it).
BOOL AfxSetWaitService(HANDLE hEvent, std::shared_ptr<CWaitService> service);
// The service's Due came sooner: the event's waiters look again.
void AfxRefreshWaits(HANDLE hEvent);

// --- For CWinThread only --------------------------------------------------
namespace kernel_detail {

struct Object;
using ObjectRef = std::shared_ptr<Object>;

// A thread object that waits until ThreadFinished, suspended nSuspendCount
// times. Returns its handle, its id and a reference the thread keeps.
HANDLE CreateThreadObject(DWORD nSuspendCount, DWORD* pThreadId, ObjectRef* pThread);
// Called first on the new thread: takes on the thread's id and priority
// and waits while it is suspended. FALSE when it was cancelled first.
BOOL ThreadStarting(const ObjectRef& thread);
// Called last on the thread: abandons the mutexes it still owns, records
// the exit code and signals the thread's handle.
void ThreadFinished(const ObjectRef& thread, DWORD exitCode);
// A thread that has not started yet will not: ThreadStarting returns FALSE.
void CancelThread(const ObjectRef& thread);

} // namespace kernel_detail

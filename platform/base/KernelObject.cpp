/*
 * Implements Win32-style events, mutexes, semaphores and thread objects, and carries other layers'
 * objects behind the same handles. Handles and names live in one table under one lock. A change
 * finds its object there, alters it and collects the waiters, which are woken after the lock is
 * let go; a wait registers with its objects, sleeps on its thread's own condition variable and
 * checks again after waking. Between processes only the existence of a mutex name is shared,
 * through a flock, not ownership. A thread passes through CreateThreadObject, ThreadStarting and
 * ThreadFinished, in that order.
 */
#include "platform/base/KernelObject.h"

#include "platform/base/LastError.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kernel_detail {

enum class Kind { Event, Mutex, Semaphore, Thread, Foreign };

// A thread in a wait: a change wakes only the waiters of the object that
// changed. Shared, so that one woken after the lock is let go still exists.
struct Waiter {
    std::condition_variable changed;
};

struct Object {
    explicit Object(Kind k) : kind(k) {}

    Kind kind;
    // Counts handles, not references. A wait in progress or a running thread can keep the object
    // alive after this reaches 0, but its name and flock are gone by then.
    int openHandles = 0;
    std::string name;  // in the name table while handles are open

    // Event
    bool manualReset = false;
    bool signalled = false;
    unsigned pulses = 0;          // waiters see only pulses made after their wait began
    bool pulseUnclaimed = false;  // auto-reset: the last pulse has released no one yet

    // Mutex
    DWORD owner = 0;
    // Takes by the owner that are not yet released; 0 whenever owner is 0.
    unsigned recursion = 0;
    // Set when the owner ends without releasing. The next taker clears it and is told through
    // WAIT_ABANDONED_0.
    bool abandoned = false;
    int lockFd = -1;  // the flock that tells other processes the name exists

    // Semaphore
    LONG count = 0;
    LONG maximum = 0;

    // Thread
    DWORD threadId = 0;
    DWORD suspendCount = 0;
    // Set together with tid once the thread is past its start gate; from then on CancelThread has
    // no effect.
    bool started = false;
    bool cancelled = false;
    bool ended = false;
    DWORD exitCode = STILL_ACTIVE;
    int priority = THREAD_PRIORITY_NORMAL;
    pid_t tid = 0;

    std::shared_ptr<CHandleObject> foreign;

    // Event: work its waiters do in the setter's place.
    std::shared_ptr<CWaitService> service;

    std::vector<std::shared_ptr<Waiter>> waiters;
};

} // namespace kernel_detail

using kernel_detail::Kind;
using kernel_detail::Object;
using kernel_detail::ObjectRef;
using kernel_detail::Waiter;

namespace {

// Handles, names and object state are guarded by the one lock. It is not recursive, so functions
// ending in Locked expect it to be held already and must not call a public function that takes it.
struct State {
    std::mutex lock;
    std::condition_variable resumed;  // a thread resumed or cancelled before it started
    std::unordered_map<std::uintptr_t, ObjectRef> handles;
    std::unordered_map<std::string, ObjectRef> names;
    // Values only go up, in steps of 4 (0x1000, 0x1004, 0x1008), so the value of a closed handle
    // is not given to a later object and a lookup with it fails.
    std::uintptr_t nextHandle = 0x1000;
};

// Never destroyed: threads may still wait or exit during static destruction.
State& S()
{
    static State* state = new State;
    return *state;
}

// Code that lets an ObjectRef go declares it before taking the lock, so
// that objects die outside it.

// The waiters a change may release, woken once the lock is let go: woken
// under it, each would only wait again for the lock.
class Wakes {
public:
    Wakes() = default;
    Wakes(const Wakes&) = delete;
    Wakes& operator=(const Wakes&) = delete;
    // A Wakes must be declared before the lock guard of its scope. Locals are destroyed in reverse
    // order, so the guard unlocks first and the notifications follow. One notification per waiter
    // is enough, because a Waiter belongs to a single thread.
    ~Wakes()
    {
        for (const std::shared_ptr<Waiter>& waiter : m_waiters)
            waiter->changed.notify_one();
    }
    void AddLocked(const Object& o) { m_waiters.insert(m_waiters.end(), o.waiters.begin(), o.waiters.end()); }

private:
    std::vector<std::shared_ptr<Waiter>> m_waiters;
};

// Starts at 1 because 0 means "no owner" in a mutex and "no id yet" in t_threadId. Threads of both
// kinds draw from this counter, so their ids do not clash.
std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD t_threadId = 0;
thread_local ObjectRef t_currentThread;          // set on threads started by CWinThread
thread_local int t_plainPriority = THREAD_PRIORITY_NORMAL;  // other threads

HANDLE CurrentThreadPseudoHandle()
{
    return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));
}

std::uintptr_t Key(HANDLE h)
{
    return reinterpret_cast<std::uintptr_t>(h);
}

ObjectRef FindLocked(HANDLE h)
{
    auto it = S().handles.find(Key(h));
    return it == S().handles.end() ? nullptr : it->second;
}

HANDLE AddHandleLocked(const ObjectRef& object)
{
    State& s = S();
    const std::uintptr_t value = s.nextHandle;
    s.nextHandle += 4;
    s.handles.emplace(value, object);
    ++object->openHandles;
    return reinterpret_cast<HANDLE>(value);
}

// Walks the whole handle table, since threads keep no list of what they own. A mutex with two
// handles is met twice but abandoned once: its owner is already 0 the second time.
void AbandonMutexesLocked(DWORD threadId, Wakes& wakes)
{
    for (auto& entry : S().handles) {
        Object& o = *entry.second;
        if (o.kind == Kind::Mutex && o.owner == threadId) {
            o.owner = 0;
            o.recursion = 0;
            o.abandoned = true;
            wakes.AddLocked(o);
        }
    }
}

// Abandons what a thread still owns when it ends; armed on the first
// mutex a thread takes, so it also covers threads CWinThread did not start.
struct OwnerExitHook {
    DWORD threadId = 0;
    ~OwnerExitHook()
    {
        if (threadId == 0)
            return;
        Wakes wakes;
        std::lock_guard<std::mutex> guard(S().lock);
        AbandonMutexesLocked(threadId, wakes);
    }
};

void ArmOwnerExitHook(DWORD threadId)
{
    thread_local OwnerExitHook hook;
    hook.threadId = threadId;
}

// Tells whether a wait could be satisfied now, without changing anything. For pulses, say a wait
// began at count 3 and a pulse makes it 4. On a manual-reset event all such waiters are released;
// on an auto-reset one the first to take it clears pulseUnclaimed, and the others sleep on. A wait
// that begins at 4 does not see that pulse.
bool ReadyLocked(const Object& o, DWORD self, unsigned pulsesSeen)
{
    switch (o.kind) {
    case Kind::Event:
        return o.signalled || (o.pulses != pulsesSeen && (o.manualReset || o.pulseUnclaimed));
    case Kind::Mutex:
        return o.owner == 0 || o.owner == self;
    case Kind::Semaphore:
        return o.count > 0;
    case Kind::Thread:
        return o.ended;
    case Kind::Foreign:
        return false;
    }
    return false;
}

// Takes a ready object for the waiter; true when it was an abandoned mutex.
bool TakeLocked(Object& o, DWORD self)
{
    // The object must have been found ready under the same hold of the lock. Otherwise a
    // semaphore's count could drop below 0, or a mutex could change hands while owned.
    switch (o.kind) {
    case Kind::Event:
        // A manual-reset event stays as it is for its other waiters. An auto-reset one gives up
        // its set state if it has one, else the pulse that released this waiter.
        if (!o.manualReset) {
            if (o.signalled)
                o.signalled = false;
            else
                o.pulseUnclaimed = false;
        }
        return false;
    case Kind::Mutex:
        if (o.owner == self) {
            ++o.recursion;
            return false;
        }
        o.owner = self;
        o.recursion = 1;
        ArmOwnerExitHook(self);
        if (o.abandoned) {
            o.abandoned = false;
            return true;
        }
        return false;
    case Kind::Semaphore:
        --o.count;
        return false;
    case Kind::Thread:
    case Kind::Foreign:
        return false;
    }
    return false;
}

// --- Names ----------------------------------------------------------------

// The name without a session prefix; both sessions are one here.
std::string NormalisedName(LPCTSTR lpName)
{
    // NULL, "" and a bare "Global\" all give an empty name, which the callers treat as unnamed.
    // Only one prefix is removed: "Global\Local\X" becomes "Local\X".
    if (lpName == nullptr)
        return {};
    std::string name(lpName);
    for (const char* prefix : {"Global\\", "Local\\"}) {
        if (name.rfind(prefix, 0) == 0) {
            name.erase(0, std::strlen(prefix));
            break;
        }
    }
    return name;
}

// For a name already in use: a new handle to its object with
// ERROR_ALREADY_EXISTS, or NULL with ERROR_INVALID_HANDLE when it names
// another kind of object. False when the name is free.
bool OpenExistingLocked(const std::string& name, Kind kind, HANDLE* pHandle)
{
    auto it = S().names.find(name);
    if (it == S().names.end())
        return false;
    if (it->second->kind != kind) {
        *pHandle = nullptr;
        SetLastError(ERROR_INVALID_HANDLE);
    } else {
        *pHandle = AddHandleLocked(it->second);
        SetLastError(ERROR_ALREADY_EXISTS);
    }
    return true;
}

HANDLE AddNamedLocked(const ObjectRef& object, const std::string& name)
{
    if (!name.empty()) {
        object->name = name;
        S().names.emplace(name, object);
    }
    return AddHandleLocked(object);
}

// The lock file's name: safe characters as they are, others as %XX.
std::string LockFileName(const std::string& name)
{
    // "a b" becomes "a%20b.lock". A percent sign is itself escaped, so two different names cannot
    // share a file, and a slash becomes %2F, so the result stays a single file in the lock folder.
    static const char kHex[] = "0123456789ABCDEF";
    std::string file;
    for (unsigned char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.') {
            file += static_cast<char>(c);
        } else {
            file += '%';
            file += kHex[c >> 4];
            file += kHex[c & 0x0F];
        }
    }
    return file + ".lock";
}

// The folder of the lock files, opened; -1 with the last error set. It is
// made on first use and must be a folder of this user's that nobody else
// can enter; a looser mode of our own folder is tightened.
int OpenLockFolder()
{
    std::string folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        folder = std::string(runtime) + "/morvex";
    else
        folder = "/tmp/morvex-" + std::to_string(geteuid());

    // A folder that exists already is no error here; the checks on the opened descriptor decide
    // whether it is acceptable.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        SetLastError(AfxErrnoToWin32Error(errno));
        return -1;
    }
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A symbolic link or a file in the folder's place.
        SetLastError(errno == ELOOP || errno == ENOTDIR ? ERROR_ACCESS_DENIED
                                                        : AfxErrnoToWin32Error(errno));
        return -1;
    }
    // Checked through the descriptor, not the path, so the folder examined is the very one
    // TakeNameLock later opens the file in, even if the path is changed in between.
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_uid != geteuid() ||
        ((st.st_mode & 077) != 0 && fchmod(fd, 0700) != 0)) {
        close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return -1;
    }
    return fd;
}

enum class LockResult { Taken, HeldElsewhere, Failed };

// Tries the name's flock; on Taken, *pFd holds it.
LockResult TakeNameLock(const std::string& name, int* pFd)
{
    const std::string file = LockFileName(name);
    // Escaping triples a character, so the limit can be reached early: 83 escaped characters give
    // 249 + 5 = 254 and fit, 84 give 257 and are refused.
    if (file.size() > 255) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return LockResult::Failed;
    }
    const int folder = OpenLockFolder();
    if (folder < 0)
        return LockResult::Failed;
    const int fd = openat(folder, file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Saved at once, because the close that follows may overwrite errno.
    const int openError = errno;
    close(folder);
    if (fd < 0) {
        SetLastError(AfxErrnoToWin32Error(openError));
        return LockResult::Failed;
    }
    // Must not block, since CreateMutex calls this with the global lock held. The flock belongs to
    // the open file and lasts until the descriptor is closed, by CloseHandle or by the end of the
    // process.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        *pFd = fd;
        return LockResult::Taken;
    }
    const int lockError = errno;
    close(fd);
    if (lockError == EWOULDBLOCK)
        return LockResult::HeldElsewhere;
    SetLastError(AfxErrnoToWin32Error(lockError));
    return LockResult::Failed;
}

// --- Priorities -----------------------------------------------------------

int NiceOffset(int priority)
{
    switch (priority) {
    case THREAD_PRIORITY_IDLE: return 15;
    case THREAD_PRIORITY_LOWEST: return 10;
    case THREAD_PRIORITY_BELOW_NORMAL: return 5;
    case THREAD_PRIORITY_ABOVE_NORMAL: return -5;
    case THREAD_PRIORITY_HIGHEST: return -10;
    case THREAD_PRIORITY_TIME_CRITICAL: return -15;
    default: return 0;
    }
}

bool IsValidPriority(int priority)
{
    switch (priority) {
    case THREAD_PRIORITY_IDLE:
    case THREAD_PRIORITY_LOWEST:
    case THREAD_PRIORITY_BELOW_NORMAL:
    case THREAD_PRIORITY_NORMAL:
    case THREAD_PRIORITY_ABOVE_NORMAL:
    case THREAD_PRIORITY_HIGHEST:
    case THREAD_PRIORITY_TIME_CRITICAL:
        return true;
    default:
        return false;
    }
}

pid_t KernelThreadId()
{
    return static_cast<pid_t>(syscall(SYS_gettid));
}

// Nice values are relative to the main thread's, so a thread started by
// a raised thread does not inherit the raise.
void ApplyPriority(pid_t tid, int priority)
{
    // Read once, ahead of the first setpriority made here, so raising the main thread later does
    // not shift the base. A nice value of -1 is valid, so errno, cleared beforehand, is what tells
    // an error from a result.
    static const int baseNice = [] {
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
        return errno == 0 ? nice : 0;
    }();
    // Kept within the range of nice values: with a base of 10, THREAD_PRIORITY_IDLE would give 25
    // and becomes 19.
    const int nice = std::clamp(baseNice + NiceOffset(priority), -20, 19);
    // Raising needs a privilege the user may lack; the priority stays recorded.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice);
}

} // namespace

// --- Events -----------------------------------------------------------------

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCTSTR lpName)
{
    const std::string name = NormalisedName(lpName);
    std::lock_guard<std::mutex> guard(S().lock);
    HANDLE existing = nullptr;
    // An event found by name keeps its own reset mode and state; the arguments for a new one are
    // ignored.
    if (!name.empty() && OpenExistingLocked(name, Kind::Event, &existing))
        return existing;
    auto event = std::make_shared<Object>(Kind::Event);
    event->manualReset = bManualReset != FALSE;
    event->signalled = bInitialState != FALSE;
    // Cleared because callers read the last error after a successful create to tell a new object
    // from an existing one; a stale ERROR_ALREADY_EXISTS would mislead them.
    SetLastError(ERROR_SUCCESS);
    return AddNamedLocked(event, name);
}

namespace {

// The common body of the three event calls: finds the event, collects the waiters if the change
// can release any, then applies the change. Collecting before changing is harmless, because the
// waiters are notified only after the lock is let go and they then judge the new state.
template <class Change>
BOOL ChangeEvent(HANDLE hEvent, bool bReleases, Change change)
{
    Wakes wakes;
    ObjectRef event;
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    event = FindLocked(hEvent);
    if (!event || event->kind != Kind::Event) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Setting an event that is set already changes nothing a waiter sees.
    if (bReleases && !(event->signalled && !change.pulses))
        wakes.AddLocked(*event);
    change(*event);
    return TRUE;
}

struct SetChange {
    bool pulses = false;
    void operator()(Object& e) const { e.signalled = true; }
};
struct ResetChange {
    bool pulses = false;
    void operator()(Object& e) const { e.signalled = false; }
};
struct PulseChange {
    bool pulses = true;
    void operator()(Object& e) const
    {
        // The count marks the pulse for waits already under way, even for a thread that has not
        // yet got the lock back to look. The event itself ends up unset, so waits that begin later
        // are not released.
        ++e.pulses;
        e.pulseUnclaimed = true;
        e.signalled = false;
    }
};

} // namespace

BOOL SetEvent(HANDLE hEvent)
{
    return ChangeEvent(hEvent, true, SetChange{});
}

BOOL ResetEvent(HANDLE hEvent)
{
    return ChangeEvent(hEvent, false, ResetChange{});
}

BOOL PulseEvent(HANDLE hEvent)
{
    return ChangeEvent(hEvent, true, PulseChange{});
}

// --- Mutexes ----------------------------------------------------------------

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCTSTR lpName)
{
    const std::string name = NormalisedName(lpName);
    std::lock_guard<std::mutex> guard(S().lock);
    HANDLE existing = nullptr;
    if (!name.empty() && OpenExistingLocked(name, Kind::Mutex, &existing))
        return existing;

    auto mutex = std::make_shared<Object>(Kind::Mutex);
    bool heldElsewhere = false;
    if (!name.empty()) {
        // Done under the lock so that two threads creating one name agree
        // on which of them holds the flock; it happens once at start-up.
        switch (TakeNameLock(name, &mutex->lockFd)) {
        case LockResult::Taken: break;
        case LockResult::HeldElsewhere: heldElsewhere = true; break;
        case LockResult::Failed: return nullptr;
        }
    }
    // When another process holds the name, the new mutex starts unowned even if ownership was
    // asked for, and ERROR_ALREADY_EXISTS tells the caller. Holding it afterwards excludes only
    // threads of this process.
    if (bInitialOwner && !heldElsewhere) {
        const DWORD self = GetCurrentThreadId();
        mutex->owner = self;
        mutex->recursion = 1;
        ArmOwnerExitHook(self);
    }
    HANDLE h = AddNamedLocked(mutex, name);
    SetLastError(heldElsewhere ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

BOOL ReleaseMutex(HANDLE hMutex)
{
    Wakes wakes;
    ObjectRef mutex;
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    mutex = FindLocked(hMutex);
    if (!mutex || mutex->kind != Kind::Mutex) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (mutex->owner != GetCurrentThreadId() || mutex->recursion == 0) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    // A mutex taken three times by its owner needs three releases; the first two leave it owned
    // and wake no one.
    if (--mutex->recursion == 0) {
        mutex->owner = 0;
        wakes.AddLocked(*mutex);
    }
    return TRUE;
}

// --- Semaphores -------------------------------------------------------------

HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES, LONG lInitialCount, LONG lMaximumCount, LPCTSTR lpName)
{
    if (lMaximumCount <= 0 || lInitialCount < 0 || lInitialCount > lMaximumCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string name = NormalisedName(lpName);
    std::lock_guard<std::mutex> guard(S().lock);
    HANDLE existing = nullptr;
    if (!name.empty() && OpenExistingLocked(name, Kind::Semaphore, &existing))
        return existing;
    auto semaphore = std::make_shared<Object>(Kind::Semaphore);
    semaphore->count = lInitialCount;
    semaphore->maximum = lMaximumCount;
    SetLastError(ERROR_SUCCESS);
    return AddNamedLocked(semaphore, name);
}

BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount)
{
    Wakes wakes;
    ObjectRef semaphore;
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    semaphore = FindLocked(hSemaphore);
    if (!semaphore || semaphore->kind != Kind::Semaphore) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (lReleaseCount <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Written as a subtraction because count + lReleaseCount could overflow, while count lies
    // between 0 and maximum. With a maximum of 5 and a count of 3, releasing 2 succeeds; releasing
    // 3 fails and adds nothing.
    if (lReleaseCount > semaphore->maximum - semaphore->count) {
        SetLastError(ERROR_TOO_MANY_POSTS);
        return FALSE;
    }
    if (lpPreviousCount != nullptr)
        *lpPreviousCount = semaphore->count;
    semaphore->count += lReleaseCount;
    // All waiters are woken, whatever the number released; those that find the count used up go
    // back to sleep.
    wakes.AddLocked(*semaphore);
    return TRUE;
}

// --- Handles and waits ------------------------------------------------------

BOOL CloseHandle(HANDLE hObject)
{
    // Declared before the guard so that the last reference goes after unlocking. The destructor of
    // another layer's object may then call back into these functions without blocking on the lock.
    ObjectRef released;
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.handles.find(Key(hObject));
    if (it == s.handles.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    released = std::move(it->second);
    s.handles.erase(it);
    if (--released->openHandles == 0) {
        // The object stops existing by name with its last handle, for this
        // process and, through the flock, for the others.
        if (!released->name.empty()) {
            auto named = s.names.find(released->name);
            if (named != s.names.end() && named->second == released)
                s.names.erase(named);
        }
        if (released->lockFd >= 0) {
            close(released->lockFd);
            released->lockFd = -1;
        }
    }
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds)
{
    return WaitForMultipleObjects(1, &hHandle, FALSE, dwMilliseconds);
}

DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds)
{
    if (nCount == 0 || nCount > MAXIMUM_WAIT_OBJECTS || lpHandles == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    // Fixed once, so that waking early and sleeping again does not stretch the time limit. It is
    // not consulted for INFINITE. The steady clock keeps changes of the system time out of it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwMilliseconds);
    const DWORD self = GetCurrentThreadId();
    std::vector<ObjectRef> objects;  // keeps the objects alive if their handles are closed meanwhile
    std::vector<unsigned> pulsesSeen;
    objects.reserve(nCount);
    pulsesSeen.reserve(nCount);

    State& s = S();
    std::unique_lock<std::mutex> lock(s.lock);
    for (DWORD i = 0; i < nCount; ++i) {
        ObjectRef object = FindLocked(lpHandles[i]);
        if (!object || object->kind == Kind::Foreign) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        // Compares objects, not handles, so two handles to one named object are caught too. With a
        // semaphore of count 1 listed twice, both entries would look ready and taking both would
        // leave -1.
        if (bWaitAll && std::find(objects.begin(), objects.end(), object) != objects.end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return WAIT_FAILED;
        }
        // Noted under the lock that PulseEvent also takes, so a pulse made from here on counts for
        // this wait, even if it comes while the thread is not asleep.
        pulsesSeen.push_back(object->pulses);
        objects.push_back(std::move(object));
    }

    // Registered with each object while this thread sleeps on them.
    static thread_local const std::shared_ptr<Waiter> t_waiter = std::make_shared<Waiter>();
    // Takes the waiter off the objects again on return. It is declared after the lock and so
    // destroyed before it, which means the lists are edited with the lock still held. An object
    // listed twice is registered twice and loses one entry per listing.
    struct Registration {
        std::vector<ObjectRef>& objects;
        bool registered = false;
        void Register()
        {
            for (const ObjectRef& object : objects)
                object->waiters.push_back(t_waiter);
            registered = true;
        }
        ~Registration()
        {
            if (!registered)
                return;
            for (const ObjectRef& object : objects) {
                auto& list = object->waiters;
                auto it = std::find(list.begin(), list.end(), t_waiter);
                if (it != list.end())
                    list.erase(it);
            }
        }
    } registration{objects};

    // Services of the objects: each tells its waiters when to serve.
    std::vector<std::shared_ptr<CWaitService>> services;
    for (const ObjectRef& object : objects) {
        if (object->service != nullptr)
            services.push_back(object->service);
    }
    // Pairs each Waiting(true) with a Waiting(false) when the wait returns. Both calls are made
    // with the lock held, so a service's Waiting must not call functions here that take it.
    struct Serving {
        std::vector<std::shared_ptr<CWaitService>>& services;
        bool waiting = false;
        void Start()
        {
            if (waiting)
                return;
            for (const auto& service : services)
                service->Waiting(true);
            waiting = true;
        }
        ~Serving()
        {
            if (waiting) {
                for (const auto& service : services)
                    service->Waiting(false);
            }
        }
    } serving{services};

    bool timedOut = false;
    for (;;) {
        if (bWaitAll) {
            bool all = true;
            // All objects are checked before one is taken, so a wait that cannot finish yet holds
            // nothing meanwhile.
            for (DWORD i = 0; i < nCount && all; ++i)
                all = ReadyLocked(*objects[i], self, pulsesSeen[i]);
            if (all) {
                DWORD result = WAIT_OBJECT_0;
                for (DWORD i = 0; i < nCount; ++i) {
                    // Every object is taken, but only the first abandoned mutex is reported: with
                    // those at 2 and 3 abandoned the result is WAIT_ABANDONED_0 + 2.
                    if (TakeLocked(*objects[i], self) && result == WAIT_OBJECT_0)
                        result = WAIT_ABANDONED_0 + i;
                }
                return result;
            }
        } else {
            // When several objects are ready the lowest index wins, and the others are left
            // untouched.
            for (DWORD i = 0; i < nCount; ++i) {
                if (ReadyLocked(*objects[i], self, pulsesSeen[i]))
                    return (TakeLocked(*objects[i], self) ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + i;
            }
        }
        // Reached only after a fresh look at the objects, so one that became ready just as the
        // time ran out is still taken. A limit of 0 makes the call a mere poll, which neither
        // registers nor starts services.
        if (timedOut || dwMilliseconds == 0)
            return WAIT_TIMEOUT;
        // The lock is held from the check above until the condition variable lets it go, so a
        // change cannot slip in between unseen. The registration then stays in place for later
        // passes of the loop.
        if (!registration.registered)
            registration.Register();
        if (services.empty()) {
            if (dwMilliseconds == INFINITE)
                t_waiter->changed.wait(lock);
            else
                timedOut = t_waiter->changed.wait_until(lock, deadline) == std::cv_status::timeout;
            continue;
        }
        serving.Start();
        // The sleep ends at the earliest due time or the caller's deadline, whichever comes first:
        // with services due in 30 and 50 ms and a limit of 40 ms, it wakes at 30. Due is asked
        // again on each pass, as serving or a refresh may have moved it.
        auto due = std::chrono::steady_clock::time_point::max();
        for (const auto& service : services)
            due = std::min(due, service->Due());
        const bool bFinite = dwMilliseconds != INFINITE;
        const auto until = bFinite ? std::min(due, deadline) : due;
        if (until == std::chrono::steady_clock::time_point::max())
            t_waiter->changed.wait(lock);
        else if (std::chrono::steady_clock::now() < until)
            t_waiter->changed.wait_until(lock, until);
        const auto now = std::chrono::steady_clock::now();
        if (bFinite && now >= deadline)
            timedOut = true;
        else if (now >= due) {
            // Serve runs without the lock so that it can use the functions here, for example to
            // set the event being waited for. A notification that arrives meanwhile is not lost in
            // effect, because the loop looks at the objects again before sleeping.
            lock.unlock();
            for (const auto& service : services) {
                if (service->Due() <= now)
                    service->Serve();
            }
            lock.lock();
        }
    }
}

BOOL AfxSetWaitService(HANDLE hEvent, std::shared_ptr<CWaitService> service)
{
    std::shared_ptr<CWaitService> previous;
    // A wait gathers its services once, at its start, so a change made here reaches only waits
    // that begin later. A null service removes the present one.
    std::lock_guard<std::mutex> guard(S().lock);
    ObjectRef event = FindLocked(hEvent);
    if (!event || event->kind != Kind::Event) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Released after the lock: its owner may be gone by then.
    previous = std::exchange(event->service, std::move(service));
    return TRUE;
}

void AfxRefreshWaits(HANDLE hEvent)
{
    // Leaves the event as it is. The woken waiters check it again and, if it has a service, ask
    // for its due time anew, so this is the call to make when that time has moved earlier.
    Wakes wakes;
    std::lock_guard<std::mutex> guard(S().lock);
    if (ObjectRef event = FindLocked(hEvent))
        wakes.AddLocked(*event);
}

// --- Threads ----------------------------------------------------------------

DWORD GetCurrentThreadId()
{
    // Handed out on first use for threads not started by CWinThread; ThreadStarting sets it
    // beforehand for the others. No lock is taken, so this may be called while it is held.
    if (t_threadId == 0)
        t_threadId = g_nextThreadId.fetch_add(1);
    return t_threadId;
}

HANDLE GetCurrentThread()
{
    return CurrentThreadPseudoHandle();
}

namespace {

// The thread object a handle names, the calling thread's for the
// pseudo-handle; nullptr for a plain thread's pseudo-handle.
bool FindThreadLocked(HANDLE hThread, ObjectRef* pThread)
{
    // Success with a null thread means the caller is a plain thread without an object. Callers
    // must allow for that after a TRUE result, and each gives its own answer for it.
    if (hThread == CurrentThreadPseudoHandle()) {
        *pThread = t_currentThread;
        return true;
    }
    *pThread = FindLocked(hThread);
    return *pThread && (*pThread)->kind == Kind::Thread;
}

} // namespace

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode)
{
    if (lpExitCode == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ObjectRef thread;
    std::lock_guard<std::mutex> guard(S().lock);
    if (!FindThreadLocked(hThread, &thread)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *lpExitCode = thread ? thread->exitCode : STILL_ACTIVE;
    return TRUE;
}

DWORD ResumeThread(HANDLE hThread)
{
    ObjectRef thread;
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!FindThreadLocked(hThread, &thread)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0xFFFFFFFF;
    }
    if (!thread)
        return 0;  // the calling thread runs
    // Returns the count before the call: from 2, the first call returns 2 and the second returns 1
    // and opens the gate. A further call returns 0 and changes nothing. The condition variable is
    // shared by all threads waiting to start, so all are notified and each checks its own count.
    const DWORD previous = thread->suspendCount;
    if (previous > 0 && --thread->suspendCount == 0)
        s.resumed.notify_all();
    return previous;
}

BOOL SetThreadPriority(HANDLE hThread, int nPriority)
{
    ObjectRef thread;
    std::lock_guard<std::mutex> guard(S().lock);
    if (!FindThreadLocked(hThread, &thread)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!IsValidPriority(nPriority)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A null thread can only come from the pseudo-handle, so it is the calling thread, and both
    // its thread-local record and its kernel id are the right ones to use.
    if (!thread) {
        t_plainPriority = nPriority;
        ApplyPriority(KernelThreadId(), nPriority);
        return TRUE;
    }
    // Recorded in any case; for a thread still waiting to start, ThreadStarting applies it later.
    thread->priority = nPriority;
    // Only while the thread runs: its kernel id may be reused once it ends.
    // Holding the lock keeps it from passing ThreadFinished meanwhile.
    if (thread->started && !thread->ended)
        ApplyPriority(thread->tid, nPriority);
    return TRUE;
}

int GetThreadPriority(HANDLE hThread)
{
    ObjectRef thread;
    std::lock_guard<std::mutex> guard(S().lock);
    if (!FindThreadLocked(hThread, &thread)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return THREAD_PRIORITY_ERROR_RETURN;
    }
    return thread ? thread->priority : t_plainPriority;
}

// --- Other layers' handles ----------------------------------------------------

HANDLE AfxCreateHandle(std::shared_ptr<CHandleObject> object)
{
    if (!object) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The holder gives the object a place in the common table. Its kind makes waits refuse the
    // handle, and CloseHandle treats it like the rest.
    auto holder = std::make_shared<Object>(Kind::Foreign);
    holder->foreign = std::move(object);
    std::lock_guard<std::mutex> guard(S().lock);
    return AddHandleLocked(holder);
}

std::shared_ptr<CHandleObject> AfxLookupHandle(HANDLE h)
{
    // Looked up under the lock and returned as a shared pointer, so the object stays valid for the
    // caller even if another thread closes the handle right after.
    ObjectRef holder;
    std::lock_guard<std::mutex> guard(S().lock);
    holder = FindLocked(h);
    if (!holder || holder->kind != Kind::Foreign) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return holder->foreign;
}

// --- For CWinThread -----------------------------------------------------------

namespace kernel_detail {

HANDLE CreateThreadObject(DWORD nSuspendCount, DWORD* pThreadId, ObjectRef* pThread)
{
    // The caller's reference and the handle are separate: closing the handle at once does not
    // destroy the object while the thread still uses it.
    auto thread = std::make_shared<Object>(Kind::Thread);
    thread->threadId = g_nextThreadId.fetch_add(1);
    thread->suspendCount = nSuspendCount;
    *pThreadId = thread->threadId;
    *pThread = thread;
    std::lock_guard<std::mutex> guard(S().lock);
    return AddHandleLocked(thread);
}

BOOL ThreadStarting(const ObjectRef& thread)
{
    // Must run on the new thread itself, since it fills thread-local data: from here the
    // pseudo-handle and GetCurrentThreadId refer to this object.
    t_threadId = thread->threadId;
    t_currentThread = thread;
    State& s = S();
    std::unique_lock<std::mutex> lock(s.lock);
    // Holds the thread back until its suspend count is 0 or it is cancelled. The condition is
    // tested before sleeping, so a resume or cancel that came first is not missed. If both hold,
    // cancelling wins and the result is FALSE.
    s.resumed.wait(lock, [&] { return thread->suspendCount == 0 || thread->cancelled; });
    if (thread->cancelled)
        return FALSE;
    thread->started = true;
    thread->tid = KernelThreadId();
    ApplyPriority(thread->tid, thread->priority);
    return TRUE;
}

void ThreadFinished(const ObjectRef& thread, DWORD exitCode)
{
    {
        Wakes wakes;
        State& s = S();
        std::lock_guard<std::mutex> guard(s.lock);
        // Done here and not left to the thread's exit hook, so that whoever sees the thread ended
        // also finds its mutexes given up.
        AbandonMutexesLocked(thread->threadId, wakes);
        // Set under the same lock as ended, so a waiter released by the end of the thread reads
        // the final code and not STILL_ACTIVE.
        thread->exitCode = exitCode;
        thread->ended = true;
        wakes.AddLocked(*thread);
    }
    // After the block above, so that the lock is free and the waiters are notified before this
    // reference, possibly the last, goes. Like ThreadStarting, this has to run on the thread
    // concerned.
    t_currentThread.reset();
}

void CancelThread(const ObjectRef& thread)
{
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    // Whichever gets the lock first decides: once the thread has passed its gate, this does
    // nothing and the thread runs on.
    if (!thread->started) {
        thread->cancelled = true;
        s.resumed.notify_all();
    }
}

} // namespace kernel_detail

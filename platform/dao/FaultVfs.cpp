/*
 * Wraps SQLite's default VFS in a second one that forwards calls and can make writes and syncs
 * fail on demand. AfxDaoFaultVfsName fills in and registers the wrapper once. SQLite then calls
 * xOpen, which opens the real file in the memory behind the wrapper's own and picks a method table
 * to match it. From then on the file methods reach the real file through Real(), and xWrite and
 * xSync first ask AfxFaultShouldFail. g_base, the wrapped VFS, is shared by all connections and
 * must be set before registration.
 */
#include "platform/dao/FaultVfs.h"

#include "platform/base/FaultInjection.h"

#include <sqlcipher/sqlite3.h>

#include <cerrno>
#include <mutex>

namespace {

constexpr const char* kVfsName = "morvex-fault";

sqlite3_vfs* g_base = nullptr;
// Static because SQLite keeps the pointer it is given, not a copy.
sqlite3_vfs g_vfs;

// Our file: the methods pointer first, then the real file of the base VFS.
struct FaultFile {
    // SQLite knows only this part, so it must stay the first member for the casts between
    // sqlite3_file and FaultFile to hold.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f)
{
    return reinterpret_cast<FaultFile*>(f)->real;
}

int xClose(sqlite3_file* f)
{
    sqlite3_file* real = Real(f);
    int rc = SQLITE_OK;
    // A null pMethods marks a real file that needs no closing. The memory is SQLite's and is not
    // freed here.
    if (real->pMethods != nullptr)
        rc = real->pMethods->xClose(real);
    return rc;
}

int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off)
{
    return Real(f)->pMethods->xRead(Real(f), buf, n, off);
}

// The fault comes before the real write, so a failing call leaves the file untouched. errno is
// read straight after AfxFaultShouldFail; a call put between the two could change it.
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off)
{
    // A full disk answers as SQLite's own file layer answers ENOSPC.
    if (AfxFaultShouldFail(AfxFaultPoint::Write))
        return errno == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}

int xTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    return Real(f)->pMethods->xTruncate(Real(f), size);
}

int xSync(sqlite3_file* f, int flags)
{
    if (AfxFaultShouldFail(AfxFaultPoint::Sync))
        return SQLITE_IOERR_FSYNC;
    return Real(f)->pMethods->xSync(Real(f), flags);
}

int xFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return Real(f)->pMethods->xFileSize(Real(f), size);
}

int xLock(sqlite3_file* f, int level)
{
    return Real(f)->pMethods->xLock(Real(f), level);
}

int xUnlock(sqlite3_file* f, int level)
{
    return Real(f)->pMethods->xUnlock(Real(f), level);
}

int xCheckReservedLock(sqlite3_file* f, int* out)
{
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}

int xFileControl(sqlite3_file* f, int op, void* arg)
{
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}

int xSectorSize(sqlite3_file* f)
{
    return Real(f)->pMethods->xSectorSize(Real(f));
}

int xDeviceCharacteristics(sqlite3_file* f)
{
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}

// The shared-memory methods serve WAL mode. SQLite changes that memory through the mapped pointer,
// so those changes do not pass through xWrite.
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out)
{
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}

int xShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}

void xShmBarrier(sqlite3_file* f)
{
    Real(f)->pMethods->xShmBarrier(Real(f));
}

int xShmUnmap(sqlite3_file* f, int deleteFlag)
{
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}

int xFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** pp)
{
    return Real(f)->pMethods->xFetch(Real(f), off, n, pp);
}

int xUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p)
{
    return Real(f)->pMethods->xUnfetch(Real(f), off, p);
}

// SQLite reads iVersion to learn which members exist. Those above the version stay null through
// the value initialisation.
sqlite3_io_methods MakeMethods(int version)
{
    sqlite3_io_methods m{};
    m.iVersion = version;
    m.xClose = xClose;
    m.xRead = xRead;
    m.xWrite = xWrite;
    m.xTruncate = xTruncate;
    m.xSync = xSync;
    m.xFileSize = xFileSize;
    m.xLock = xLock;
    m.xUnlock = xUnlock;
    m.xCheckReservedLock = xCheckReservedLock;
    m.xFileControl = xFileControl;
    m.xSectorSize = xSectorSize;
    m.xDeviceCharacteristics = xDeviceCharacteristics;
    if (version >= 2) {
        m.xShmMap = xShmMap;
        m.xShmLock = xShmLock;
        m.xShmBarrier = xShmBarrier;
        m.xShmUnmap = xShmUnmap;
    }
    if (version >= 3) {
        m.xFetch = xFetch;
        m.xUnfetch = xUnfetch;
    }
    return m;
}

// One table per method version of the real file, so we never offer a
// method the real file lacks.
sqlite3_io_methods g_methods[3] = {MakeMethods(1), MakeMethods(2), MakeMethods(3)};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* ff = reinterpret_cast<FaultFile*>(f);
    ff->real = reinterpret_cast<sqlite3_file*>(ff + 1);
    // Cleared first, because SQLite calls xClose whenever pMethods is set, even after a failed
    // open.
    ff->base.pMethods = nullptr;
    const int rc = g_base->xOpen(g_base, name, ff->real, flags, outFlags);
    // The wrapper follows the real file: null stays null, and otherwise it gets methods whatever
    // rc says, so that xClose reaches the real file.
    if (ff->real->pMethods == nullptr)
        return rc;
    int version = ff->real->pMethods->iVersion;
    if (version < 1)
        version = 1;
    // g_methods covers versions 1 to 3: a real file of version 3 gets g_methods[2], and a newer
    // one is offered as version 3.
    if (version > 3)
        version = 3;
    ff->base.pMethods = &g_methods[version - 1];
    return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    // The base functions get g_base, not the wrapper, since they may read their own data from that
    // argument.
    return g_base->xDelete(g_base, name, syncDir);
}

int xAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return g_base->xAccess(g_base, name, flags, out);
}

int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out)
{
    return g_base->xFullPathname(g_base, name, n, out);
}

void* xDlOpen(sqlite3_vfs*, const char* name)
{
    return g_base->xDlOpen(g_base, name);
}

void xDlError(sqlite3_vfs*, int n, char* msg)
{
    g_base->xDlError(g_base, n, msg);
}

void (*xDlSym(sqlite3_vfs*, void* handle, const char* sym))(void)
{
    return g_base->xDlSym(g_base, handle, sym);
}

void xDlClose(sqlite3_vfs*, void* handle)
{
    g_base->xDlClose(g_base, handle);
}

int xRandomness(sqlite3_vfs*, int n, char* out)
{
    return g_base->xRandomness(g_base, n, out);
}

int xSleep(sqlite3_vfs*, int us)
{
    return g_base->xSleep(g_base, us);
}

int xCurrentTime(sqlite3_vfs*, double* out)
{
    return g_base->xCurrentTime(g_base, out);
}

int xGetLastError(sqlite3_vfs*, int n, char* out)
{
    return g_base->xGetLastError != nullptr ? g_base->xGetLastError(g_base, n, out) : 0;
}

int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return g_base->xCurrentTimeInt64(g_base, out);
}

} // namespace

const char* AfxDaoFaultVfsName()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_base = sqlite3_vfs_find(nullptr);
        g_vfs = sqlite3_vfs{};
        g_vfs.iVersion = 2;
        // SQLite allocates this many bytes per open file: the wrapper plus what the base VFS needs
        // for its own.
        g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_base->szOsFile;
        g_vfs.mxPathname = g_base->mxPathname;
        g_vfs.zName = kVfsName;
        g_vfs.xOpen = xOpen;
        g_vfs.xDelete = xDelete;
        g_vfs.xAccess = xAccess;
        g_vfs.xFullPathname = xFullPathname;
        g_vfs.xDlOpen = xDlOpen;
        g_vfs.xDlError = xDlError;
        g_vfs.xDlSym = xDlSym;
        g_vfs.xDlClose = xDlClose;
        g_vfs.xRandomness = xRandomness;
        g_vfs.xSleep = xSleep;
        g_vfs.xCurrentTime = xCurrentTime;
        g_vfs.xGetLastError = xGetLastError;
        // This member belongs to version 2 of the VFS interface, so with an older base it stays
        // null and the version drops to 1.
        g_vfs.xCurrentTimeInt64 = g_base->iVersion >= 2 ? xCurrentTimeInt64 : nullptr;
        if (g_base->iVersion < 2)
            g_vfs.iVersion = 1;
        // The 0 leaves the default VFS as it was; a connection must name this one when it opens.
        sqlite3_vfs_register(&g_vfs, 0);
    });
    return kVfsName;
}

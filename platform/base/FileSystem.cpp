/*
 * Carries out Win32-style file calls with POSIX ones. A path is checked, made native and handed to
 * the system call, and a failing errno is translated into the thread's last error. Copies,
 * including those MoveFileEx falls back to between file systems, run through CopyNative, which
 * fills a temporary file and then renames it. A search reads its whole folder into a FindState
 * whose address serves as the handle; g_findHandles holds the open ones, so that an unknown handle
 * can be refused.
 */
#include "platform/base/FileSystem.h"

#include "platform/base/FaultInjection.h"
#include "platform/base/LastError.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/PosixIo.h"
#include "platform/base/SystemTime.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

BOOL Fail(DWORD code)
{
    SetLastError(code);
    return FALSE;
}

bool IsDirectoryPath(const CString& path)
{
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// The Win32 code for an errno from an operation on path: Windows tells a
// missing folder on the way (ERROR_PATH_NOT_FOUND) from a missing last
// name (ERROR_FILE_NOT_FOUND).
DWORD PathError(int err, const CString& path)
{
    if (err == ENOENT) {
        const CString folder = AfxPathFolder(path);
        // For a missing "/a/b/c.txt" the answer depends on "/a/b": if that is no folder the path
        // is at fault, otherwise only the file name is. A bare name without a folder part counts
        // as a missing file.
        if (!folder.IsEmpty() && !IsDirectoryPath(folder))
            return ERROR_PATH_NOT_FOUND;
        return ERROR_FILE_NOT_FOUND;
    }
    if (err == ENOTDIR)
        return ERROR_PATH_NOT_FOUND;
    return AfxErrnoToWin32Error(err);
}

BOOL FailErrno(int err, const CString& path)
{
    return Fail(PathError(err, path));
}

// Null is a bad parameter, "" a path that names nothing.
bool CheckPath(LPCTSTR path)
{
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (*path == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    return true;
}

// Returns the length or the size needed, as the Win32 string getters do.
DWORD CopyOut(const std::string& value, DWORD nBufferLength, LPTSTR lpBuffer)
{
    // The size includes the terminator: "/tmp/" needs 6. A buffer of 6 is filled and 5 is
    // returned; a buffer of 5 is left untouched and 6 is returned.
    const DWORD needed = static_cast<DWORD>(value.size() + 1);
    if (lpBuffer == nullptr || nBufferLength < needed)
        return needed;
    std::memcpy(lpBuffer, value.c_str(), needed);
    return needed - 1;
}

// A new name is stored in its folder, so syncing the file alone does not make the rename survive a
// power loss. Failures are ignored because the copy is already in place.
void SyncFolderOf(const CString& path)
{
    const int fd = ::open(AfxPathFolder(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// rename() that never replaces: 0 or -1 with errno (EEXIST when taken).
int RenameNoReplace(const CString& from, const CString& to)
{
    int rc = ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the flag: check, then rename.
        struct stat st {};
        // lstat does not follow links, so a link that points nowhere still counts as a taken name.
        if (::lstat(to, &st) == 0) {
            errno = EEXIST;
            return -1;
        }
        rc = ::rename(from, to);
    }
    return rc;
}

// CopyFile on native paths.
BOOL CopyNative(const CString& source, const CString& target, BOOL bFailIfExists)
{
    const int in = ::open(source, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return FailErrno(errno, source);
    struct stat from {};
    if (::fstat(in, &from) != 0) {
        // Saved first, because close may overwrite errno.
        const int err = errno;
        ::close(in);
        return FailErrno(err, source);
    }
    // Opening a folder read-only succeeds on POSIX, so folders have to be turned away here.
    if (S_ISDIR(from.st_mode)) {
        ::close(in);
        return Fail(ERROR_ACCESS_DENIED);
    }
    struct stat existing {};
    // The name itself is examined, not what a link there points to. Equal device and inode numbers
    // mean that source and target are one file, even under two hard-linked names.
    if (::lstat(target, &existing) == 0) {
        DWORD code = ERROR_SUCCESS;
        if (bFailIfExists)
            code = ERROR_FILE_EXISTS;
        else if (S_ISDIR(existing.st_mode))
            code = ERROR_ACCESS_DENIED;
        else if (existing.st_dev == from.st_dev && existing.st_ino == from.st_ino)
            code = ERROR_SHARING_VIOLATION;
        if (code != ERROR_SUCCESS) {
            ::close(in);
            return Fail(code);
        }
    }

    // Copies killed before their rename left these behind. All copies run
    // on the program's main thread, and one program at a time.
    const std::string folder = AfxPathFolder(target).str();
    AfxRemoveStaleTemporaries(folder, ".~copy-");
    // The temporary sits in the target's own folder so that the closing rename stays within one
    // file system. mkostemp replaces the X's in place, which is why the string must be writable,
    // and creates the file for the owner only until fchmod sets the source's permissions.
    std::string temporary = folder + "/.~copy-XXXXXX";
    const int out = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (out < 0) {
        const int err = errno;
        ::close(in);
        return FailErrno(err, CString(temporary));
    }

    int err = 0;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            break;
        }
        if (n == 0)
            break;
        // An armed fault takes the place of the write: the || skips the real one, and errno holds
        // the reason either way.
        if (AfxFaultShouldFail(AfxFaultPoint::Write) ||
            !AfxWriteAll(out, buffer.data(), static_cast<std::size_t>(n))) {
            err = errno;
            break;
        }
    }
    // The times are set after the last write, which would move the modification time again. The
    // sync follows both, so that permissions and times reach the disk together with the content.
    if (err == 0) {
        // Best effort, as on file systems without permissions.
        ::fchmod(out, from.st_mode & 07777);
        const struct timespec times[2] = {from.st_atim, from.st_mtim};
        ::futimens(out, times);
        // fsync answers EINVAL where the file does not support syncing at all; that is not treated
        // as lost data.
        if (AfxFaultShouldFail(AfxFaultPoint::Sync) || (::fsync(out) != 0 && errno != EINVAL))
            err = errno;
    }
    // close can be the first call to report a delayed write error, for instance on a network file
    // system. An earlier error takes precedence, so the first cause is the one reported.
    if (::close(out) != 0 && err == 0 && errno != EINTR)
        err = errno;
    ::close(in);
    if (err == 0) {
        // The target may have appeared since the check above, so the rename that must not replace
        // tests again and reports EEXIST.
        const int rc = bFailIfExists ? RenameNoReplace(CString(temporary), target)
                                     : ::rename(temporary.c_str(), target);
        if (rc != 0)
            err = errno;
    }
    // Whatever step failed, the temporary goes and the target has not been replaced.
    if (err != 0) {
        ::unlink(temporary.c_str());
        return Fail(err == EEXIST ? ERROR_FILE_EXISTS : PathError(err, target));
    }
    SyncFolderOf(target);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

FILETIME FromStatxTime(const struct statx_timestamp& t)
{
    return AfxTimeToFileTime(static_cast<time_t>(t.tv_sec), static_cast<long>(t.tv_nsec));
}

DWORD AttributesOf(const CString& path, mode_t mode)
{
    DWORD attributes = S_ISDIR(mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    // The mode bit alone is not enough: a file owned by another user can have it set and still be
    // closed to this process.
    if (!(mode & S_IWUSR) || ::access(path, W_OK) != 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    const CString name = AfxPathFileName(path);
    if (name.GetLength() > 0 && name[0] == '.' && name != "." && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes;
}

bool FillFindData(const CString& path, const std::string& name, WIN32_FIND_DATA& data)
{
    struct statx stx {};
    const unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
    // The first call follows links, so a link is listed with its target's size and times. If that
    // fails, as for a link that points nowhere, the second call describes the link itself and the
    // entry is still listed.
    if (::statx(AT_FDCWD, path, AT_STATX_SYNC_AS_STAT, mask, &stx) != 0 &&
        ::statx(AT_FDCWD, path, AT_STATX_SYNC_AS_STAT | AT_SYMLINK_NOFOLLOW, mask, &stx) != 0)
        return false;
    data = WIN32_FIND_DATA{};
    data.dwFileAttributes = AttributesOf(path, stx.stx_mode);
    const ULONGLONG size = S_ISDIR(stx.stx_mode) ? 0 : stx.stx_size;
    // A file of 5 GiB is 0x140000000 bytes: the high part is 1 and the low part 0x40000000.
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    data.ftLastWriteTime = FromStatxTime(stx.stx_mtime);
    data.ftLastAccessTime = FromStatxTime(stx.stx_atime);
    // Without a birth time the last write is the best answer.
    data.ftCreationTime = (stx.stx_mask & STATX_BTIME) ? FromStatxTime(stx.stx_btime) : data.ftLastWriteTime;
    // A name too long for the array is cut, leaving one byte for the terminator.
    const std::size_t length = std::min(name.size(), sizeof data.cFileName - 1);
    std::memcpy(data.cFileName, name.data(), length);
    data.cFileName[length] = '\0';
    return true;
}

// One open search: the entries found at its start, and the index of the one FindNextFile returns
// next.
struct FindState {
    std::vector<WIN32_FIND_DATA> entries;
    std::size_t next = 0;
};

std::mutex g_findLock;
std::set<FindState*> g_findHandles;

// The handle is only compared with the set's members, not dereferenced, so a closed or made-up one
// can be refused without touching its memory. The lock ends with this call: a search must not be
// closed on one thread while another is still stepping through it.
FindState* LookUp(HANDLE handle)
{
    std::lock_guard<std::mutex> guard(g_findLock);
    auto* state = static_cast<FindState*>(handle);
    return g_findHandles.count(state) != 0 ? state : nullptr;
}

bool IsDots(std::string_view name)
{
    return name == "." || name == "..";
}

} // namespace

DWORD GetCurrentDirectory(DWORD nBufferLength, LPTSTR lpBuffer)
{
    std::string cwd(256, '\0');
    // ERANGE means the buffer is too small. It doubles until the path fits, so a folder name of
    // 300 bytes succeeds at 512.
    while (::getcwd(cwd.data(), cwd.size()) == nullptr) {
        if (errno != ERANGE) {
            SetLastError(AfxErrnoToWin32Error(errno));
            return 0;
        }
        cwd.resize(cwd.size() * 2);
    }
    // Drops the unused zero bytes behind the path, since CopyOut measures the string by its size.
    cwd.resize(std::strlen(cwd.c_str()));
    return CopyOut(cwd, nBufferLength, lpBuffer);
}

CString AfxGetProgramFolder()
{
    std::string path(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0) {
            SetLastError(AfxErrnoToWin32Error(errno));
            return CString();
        }
        // readlink cuts a long path without an error and adds no terminator. A result that fills
        // the buffer may therefore be incomplete, and only a shorter one is accepted.
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            break;
        }
        path.resize(path.size() * 2);
    }
    return AfxPathFolder(path.c_str());
}

BOOL SetCurrentDirectory(LPCTSTR lpPathName)
{
    if (!CheckPath(lpPathName))
        return FALSE;
    const CString path = AfxNativePath(lpPathName);
    if (::chdir(path) != 0)
        return FailErrno(errno, path);
    return TRUE;
}

DWORD GetTempPath(DWORD nBufferLength, LPTSTR lpBuffer)
{
    std::string folder;
    const char* env = std::getenv("TMPDIR");
    // A relative TMPDIR would change its meaning with the current folder, so it is passed over, as
    // is one that names no existing folder.
    if (env != nullptr && *env == '/' && IsDirectoryPath(env))
        folder = env;
    else
        folder = "/tmp";
    if (folder.back() != '/')
        folder += '/';
    return CopyOut(folder, nBufferLength, lpBuffer);
}

BOOL CopyFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, BOOL bFailIfExists)
{
    if (!CheckPath(lpExistingFileName) || !CheckPath(lpNewFileName))
        return FALSE;
    return CopyNative(AfxNativePath(lpExistingFileName), AfxNativePath(lpNewFileName), bFailIfExists);
}

BOOL MoveFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName)
{
    return MoveFileEx(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL MoveFileEx(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, DWORD dwFlags)
{
    if (dwFlags & ~DWORD(MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH))
        return Fail(ERROR_INVALID_PARAMETER);
    if (!CheckPath(lpExistingFileName) || !CheckPath(lpNewFileName))
        return FALSE;
    const CString source = AfxNativePath(lpExistingFileName);
    const CString target = AfxNativeRenameTarget(lpNewFileName, source);
    struct stat from {};
    if (::lstat(source, &from) != 0)
        return FailErrno(errno, source);
    // Moving a file onto itself succeeds once the source is known to exist. Without this test the
    // check below would find the source and report ERROR_ALREADY_EXISTS.
    if (target == source)
        return TRUE;
    const bool replace = (dwFlags & MOVEFILE_REPLACE_EXISTING) != 0;
    struct stat existing {};
    if (::lstat(target, &existing) == 0) {
        if (!replace)
            return Fail(ERROR_ALREADY_EXISTS);
        if (S_ISDIR(existing.st_mode) || S_ISDIR(from.st_mode))
            return Fail(ERROR_ACCESS_DENIED);
    }

    // Asked after the argument and existence checks, so moves refused there do not count as
    // renames.
    if (AfxFaultShouldFail(AfxFaultPoint::Rename))
        return FailErrno(errno, target);
    const int rc = replace ? ::rename(source, target) : RenameNoReplace(source, target);
    if (rc != 0) {
        const int err = errno;
        // Although the check above found nothing, the name can be taken before the rename runs.
        if (err == EEXIST)
            return Fail(ERROR_ALREADY_EXISTS);
        if (err != EXDEV)
            return FailErrno(err, target);
        // EXDEV means that the two names lie on different file systems. Only the copy can bridge
        // that, and CopyNative takes no folders.
        if (!(dwFlags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(from.st_mode))
            return Fail(ERROR_NOT_SAME_DEVICE);
        // The source is removed only after the copy has succeeded, so a failure at either step
        // leaves the source in place. If the unlink fails, both names exist and the call returns
        // FALSE.
        if (!CopyNative(source, target, replace ? FALSE : TRUE))
            return FALSE;
        if (::unlink(source) != 0)
            return FailErrno(errno, source);
    }
    // The move is already done at this point: an error here returns FALSE although the file has
    // its new name.
    if (dwFlags & MOVEFILE_WRITE_THROUGH) {
        const int fd = ::open(AfxPathFolder(target), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int err = fd < 0 ? errno : 0;
        if (fd >= 0) {
            if (AfxFaultShouldFail(AfxFaultPoint::Sync) || ::fsync(fd) != 0)
                err = errno;
            ::close(fd);
        }
        if (err != 0)
            return Fail(AfxErrnoToWin32Error(err));
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL DeleteFile(LPCTSTR lpFileName)
{
    if (!CheckPath(lpFileName))
        return FALSE;
    const CString path = AfxNativePath(lpFileName);
    struct stat st {};
    // Only a real folder is refused. A link to a folder is not one for lstat, so the unlink below
    // removes the link and leaves the folder alone.
    if (::lstat(path, &st) == 0 && S_ISDIR(st.st_mode))
        return Fail(ERROR_ACCESS_DENIED);
    if (::unlink(path) != 0)
        return FailErrno(errno, path);
    return TRUE;
}

BOOL CreateDirectory(LPCTSTR lpPathName, LPSECURITY_ATTRIBUTES)
{
    if (!CheckPath(lpPathName))
        return FALSE;
    const CString path = AfxNativePath(lpPathName);
    // The process umask takes its bits away from 0777, so 022 leaves 0755.
    if (::mkdir(path, 0777) != 0) {
        if (errno == EEXIST)
            return Fail(ERROR_ALREADY_EXISTS);
        return FailErrno(errno, path);
    }
    return TRUE;
}

BOOL RemoveDirectory(LPCTSTR lpPathName)
{
    if (!CheckPath(lpPathName))
        return FALSE;
    const CString path = AfxNativePath(lpPathName);
    if (::rmdir(path) != 0) {
        // POSIX lets rmdir report a folder with entries by either code.
        if (errno == ENOTEMPTY || errno == EEXIST)
            return Fail(ERROR_DIR_NOT_EMPTY);
        return FailErrno(errno, path);
    }
    return TRUE;
}

DWORD GetFileAttributes(LPCTSTR lpFileName)
{
    if (!CheckPath(lpFileName))
        return INVALID_FILE_ATTRIBUTES;
    const CString path = AfxNativePath(lpFileName);
    struct stat st {};
    if (::stat(path, &st) != 0) {
        SetLastError(PathError(errno, path));
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(path, st.st_mode);
}

BOOL SetFileAttributes(LPCTSTR lpFileName, DWORD dwFileAttributes)
{
    if (!CheckPath(lpFileName))
        return FALSE;
    if (dwFileAttributes == INVALID_FILE_ATTRIBUTES)
        return Fail(ERROR_INVALID_PARAMETER);
    const CString path = AfxNativePath(lpFileName);
    struct stat st {};
    if (::stat(path, &st) != 0)
        return FailErrno(errno, path);
    // A read-only folder still takes new files on Windows: leave folders alone.
    if (S_ISDIR(st.st_mode))
        return TRUE;
    // Keeps the permission bits without the file type. Setting READONLY turns 0664 into 0444;
    // clearing it afterwards gives 0644, so the group's write bit does not come back.
    mode_t mode = st.st_mode & 07777;
    if (dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    // An unchanged mode skips chmod, which would fail on a file owned by another user.
    if (mode != (st.st_mode & 07777) && ::chmod(path, mode) != 0)
        return FailErrno(errno, path);
    return TRUE;
}

BOOL PathFileExists(LPCTSTR pszPath)
{
    if (pszPath == nullptr || *pszPath == '\0')
        return FALSE;
    struct stat st {};
    // stat follows links, so a link whose target is gone counts as missing.
    return ::stat(AfxNativePath(pszPath), &st) == 0 ? TRUE : FALSE;
}

HANDLE FindFirstFile(LPCTSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData)
{
    if (lpFileName == nullptr || lpFindFileData == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const CString pattern = AfxPathFileName(lpFileName);
    CString folder = AfxPathFolder(lpFileName);
    if (folder.IsEmpty())
        folder = ".";
    if (folder.GetLength() == 2 && folder[1] == ':')
        folder += '/';   // "C:*.x" is in the drive's current folder, the root here
    const CString nativeFolder = AfxNativePath(folder);
    // A path that ends in a separator leaves no name to match.
    if (pattern.IsEmpty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }

    DIR* dir = ::opendir(nativeFolder);
    if (dir == nullptr) {
        const int err = errno;
        SetLastError(err == ENOENT || err == ENOTDIR ? ERROR_PATH_NOT_FOUND : AfxErrnoToWin32Error(err));
        return INVALID_HANDLE_VALUE;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        if (AfxMatchWildcard(pattern, entry->d_name))
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    // readdir promises no order. Names that differ only in case fall back to byte order, so
    // "Readme" comes before "readme" and the result is the same on each run.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        if (IsDots(a) != IsDots(b))
            return IsDots(a);
        const int c = CString(a).CompareNoCase(b.c_str());
        return c != 0 ? c < 0 : a < b;
    });

    auto state = std::make_unique<FindState>();
    // For the root the prefix is empty, so that "etc" becomes "/etc" and not "//etc".
    const CString prefix = nativeFolder == "/" ? CString() : nativeFolder;
    for (const std::string& name : names) {
        WIN32_FIND_DATA data;
        // An entry removed since the listing is simply not found.
        if (FillFindData(prefix + "/" + name.c_str(), name, data))
            state->entries.push_back(data);
    }
    if (state->entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *lpFindFileData = state->entries[0];
    // Entry 0 is handed out by this call, so FindNextFile goes on with entry 1.
    state->next = 1;
    // From here the handle owns the state, and FindClose has to delete it.
    FindState* raw = state.release();
    {
        std::lock_guard<std::mutex> guard(g_findLock);
        g_findHandles.insert(raw);
    }
    SetLastError(ERROR_SUCCESS);
    return raw;
}

BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData)
{
    FindState* state = LookUp(hFindFile);
    if (state == nullptr)
        return Fail(ERROR_INVALID_HANDLE);
    if (lpFindFileData == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);
    // The index stays at the end, so further calls keep giving the same answer.
    if (state->next >= state->entries.size())
        return Fail(ERROR_NO_MORE_FILES);
    *lpFindFileData = state->entries[state->next++];
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile)
{
    auto* state = static_cast<FindState*>(hFindFile);
    {
        std::lock_guard<std::mutex> guard(g_findLock);
        // Erasing both tests the handle and claims it under the lock: a second close finds nothing
        // and deletes nothing.
        if (g_findHandles.erase(state) == 0)
            return Fail(ERROR_INVALID_HANDLE);
    }
    delete state;
    return TRUE;
}

// The caller's value is written only on success and keeps its old content after a failure.
BOOL AfxGetFileLastWriteTime(LPCTSTR lpFileName, FILETIME* pTime)
{
    if (pTime == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);
    if (!CheckPath(lpFileName))
        return FALSE;
    const CString path = AfxNativePath(lpFileName);
    struct stat st {};
    if (::stat(path, &st) != 0)
        return FailErrno(errno, path);
    *pTime = AfxTimeToFileTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    return TRUE;
}

// A folder reports size 0, matching what a search gives for it; a link reports the size of its
// target.
BOOL AfxGetFileSize(LPCTSTR lpFileName, ULONGLONG* pSize)
{
    if (pSize == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);
    if (!CheckPath(lpFileName))
        return FALSE;
    const CString path = AfxNativePath(lpFileName);
    struct stat st {};
    if (::stat(path, &st) != 0)
        return FailErrno(errno, path);
    *pSize = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
    return TRUE;
}

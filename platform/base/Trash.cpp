/*
 * Moves a file or folder into a trash on its own file system by renaming it, so no content is
 * copied. AfxMoveToTrash compares the device of the file with that of the home trash and picks
 * either the home trash or, through MountTop and TopTrash, one at the top of the file's own file
 * system. MoveInto then claims a free name by creating the info file, fills it, and renames the
 * file last. The folder and rename helpers report failure through errno, so it has to be read
 * before another call can change it.
 */
#include "platform/base/Trash.h"

#include "platform/base/FaultInjection.h"
#include "platform/base/LastError.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/PosixIo.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kMaxNameBytes = 255;
constexpr std::string_view kInfoSuffix = ".trashinfo";

// Goes through the Win32 error code to get the system's text, with a general sentence as fallback,
// so that a message never ends in an empty reason.
CString ReasonOf(int err)
{
    CString text = AfxGetSystemErrorText(AfxErrnoToWin32Error(err));
    return text.IsEmpty() ? CString("An error occurred.") : text;
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    // Only an absolute HOME is taken; unset, empty or relative, it gives way to the user's entry
    // in the password database.
    if (home != nullptr && *home == '/')
        return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr)
        return pw->pw_dir;
    return std::string();
}

std::string FolderOf(const std::string& path)
{
    return AfxPathFolder(path.c_str()).str();
}

// Creates a folder and its missing parents; the last gets mode, the
// parents the usual 0700 of XDG folders.
bool MakeFolders(const std::string& path, mode_t mode)
{
    // stat follows symbolic links, so a link to a folder counts as the folder.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return true;
        // stat succeeded here, so errno is set by hand for the callers that report it.
        errno = ENOTDIR;
        return false;
    }
    const std::string parent = FolderOf(path);
    // The recursion ends at the first folder that exists; the parent != path test stops it where a
    // path is its own parent, as "/" may be.
    if (!parent.empty() && parent != path && !MakeFolders(parent, 0700))
        return false;
    // EEXIST counts as success because another process may have made the folder since the stat
    // above.
    return ::mkdir(path.c_str(), mode) == 0 || errno == EEXIST;
}

// Stops at the first failure, which leaves that failure's errno for AfxMoveToTrash to report.
bool MakeTrashFolders(const std::string& trash)
{
    return MakeFolders(trash, 0700) && MakeFolders(trash + "/files", 0700) &&
           MakeFolders(trash + "/info", 0700);
}

// The device of the nearest folder of path that exists.
dev_t DeviceOfNearest(std::string path)
{
    // Climbing is needed because the trash may not exist yet: with only /home/u present,
    // /home/u/.local/share/Trash gives the device of /home/u, where it would be created.
    struct stat st {};
    while (::stat(path.c_str(), &st) != 0 && path != "/" && !path.empty())
        path = FolderOf(path);
    return st.st_dev;
}

// The top folder of the file system that holds path's folder.
std::string MountTop(const std::string& path, dev_t device)
{
    // Climbs while the parent is still on the same device. For /mnt/usb/docs/a.pdb with a drive
    // mounted at /mnt/usb, top goes from /mnt/usb/docs to /mnt/usb and stops there, as /mnt has
    // another st_dev.
    std::string top = FolderOf(path);
    while (top != "/") {
        const std::string parent = FolderOf(top);
        struct stat st {};
        if (::stat(parent.c_str(), &st) != 0 || st.st_dev != device)
            break;
        top = parent;
    }
    return top;
}

// The trash of the file system whose top is top, made if needed; "" when
// there can be none.
std::string TopTrash(const std::string& top)
{
    // An empty base for the root gives "/.Trash" and not "//.Trash".
    const std::string base = top == "/" ? std::string() : top;
    const std::string uid = std::to_string(::getuid());
    struct stat st {};
    // An administrator's shared trash counts only if it is a real sticky folder.
    const std::string shared = base + "/.Trash";
    // lstat, not stat: a symbolic link named .Trash fails S_ISDIR and is passed over.
    if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        const std::string mine = shared + "/" + uid;
        if (MakeTrashFolders(mine))
            return mine;
    }
    // Reached also when the shared trash exists but the user's folder in it could not be made.
    const std::string own = base + "/.Trash-" + uid;
    if (::lstat(own.c_str(), &st) == 0) {
        // An existing folder of this name must be a real one and belong to the user; otherwise
        // files would land where someone else controls them.
        if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
            return std::string();
    } else if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) {
        return std::string();
    }
    return MakeTrashFolders(own) ? own : std::string();
}

// Encodes byte by byte, leaving "/" as the separator: "/a b" becomes "/a%20b", and a UTF-8
// character becomes one %XX group per byte.
std::string PercentEncode(std::string_view path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : path) {
        // Where char is signed, bytes from 0x80 up would be negative and c >> 4 would index
        // outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string LocalTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Cuts a UTF-8 string to at most n bytes without splitting a character.
std::string CutUtf8(const std::string& s, std::size_t n)
{
    if (s.size() <= n)
        return s;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the byte that
    // starts one. "aé" is 61 C3 A9; cut at 2, s[2] is A9, n drops to 1 and "a" remains.
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        --n;
    return s.substr(0, n);
}

// The nth name to try for name in a trash: "a.pdb", "a.2.pdb", "a.3.pdb" ...
std::string CandidateName(const std::string& name, int n)
{
    std::string stem = name;
    std::string extension;
    const std::size_t dot = name.rfind('.');
    // A dot in first place starts a hidden name, not an extension, so the second ".bashrc" becomes
    // ".bashrc.2".
    if (dot != std::string::npos && dot > 0) {
        stem = name.substr(0, dot);
        extension = name.substr(dot);
    }
    const std::string number = n > 1 ? "." + std::to_string(n) : std::string();
    // The suffix of the info file counts too, since the same name plus ".trashinfo" must fit in
    // 255 bytes. For "a.pdb" and n = 2 that is 2 + 4 + 10 = 16, leaving 239 bytes for the stem.
    const std::size_t fixed = number.size() + extension.size() + kInfoSuffix.size();
    // With no room for even one byte of stem the empty string is returned, which MoveInto turns
    // into ENAMETOOLONG.
    if (fixed >= kMaxNameBytes)
        return std::string();
    return CutUtf8(stem, kMaxNameBytes - fixed) + number + extension;
}

// Renames only if to does not exist, and otherwise fails with EEXIST, on which MoveInto goes on to
// the next name.
int RenameNoReplace(const std::string& from, const std::string& to)
{
    int rc = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    // These two errors are what a file system or kernel without RENAME_NOREPLACE gives. Plain
    // rename would silently replace an existing file, hence the lstat check before it.
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
        struct stat st {};
        if (::lstat(to.c_str(), &st) == 0) {
            errno = EEXIST;
            return -1;
        }
        rc = ::rename(from.c_str(), to.c_str());
    }
    return rc;
}

// Moves native into the trash folder; infoPath is the Path= value.
// Returns 0 or the errno of the failure.
int MoveInto(const std::string& trash, const std::string& native, const std::string& infoPath)
{
    const std::string name = AfxPathFileName(native.c_str()).str();
    const std::string info = "[Trash Info]\nPath=" + PercentEncode(infoPath) +
                             "\nDeletionDate=" + LocalTimestamp() + "\n";
    for (int n = 1; n < 100000; ++n) {
        const std::string candidate = CandidateName(name, n);
        if (candidate.empty())
            return ENAMETOOLONG;
        // The info file claims the name: whoever creates it first owns it.
        const std::string infoFile = trash + "/info/" + candidate + std::string(kInfoSuffix);
        // O_EXCL makes creation fail if the name exists, so two processes trashing the same name
        // cannot both get it.
        const int fd = ::open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        const std::string target = trash + "/files/" + candidate;
        struct stat st {};
        if (::lstat(target.c_str(), &st) == 0) {
            // A file left without its info: not ours to reuse.
            ::close(fd);
            ::unlink(infoFile.c_str());
            // The info file just created is removed first, so that the skipped name keeps no entry
            // of ours.
            continue;
        }
        int err = 0;
        if (AfxFaultShouldFail(AfxFaultPoint::Write) || !AfxWriteAll(fd, info.data(), info.size()))
            err = errno;
        // An error delayed until close still counts, but does not overwrite an earlier one. EINTR
        // is ignored, as Linux has released the descriptor by then.
        if (::close(fd) != 0 && err == 0 && errno != EINTR)
            err = errno;
        // The rename comes last: until it succeeds the original is untouched, and undoing means
        // only deleting the info file.
        if (err == 0) {
            if (AfxFaultShouldFail(AfxFaultPoint::Rename) || RenameNoReplace(native, target) != 0)
                err = errno;
        }
        if (err == 0)
            return 0;
        ::unlink(infoFile.c_str());
        // EEXIST means the target appeared after the lstat check, so the next number is tried; any
        // other error would only repeat.
        if (err != EEXIST)
            return err;
    }
    return EEXIST;
}

} // namespace

CString AfxGetHomeTrashFolder()
{
    // A relative or empty XDG_DATA_HOME is ignored in favour of the default under the home folder.
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string folder;
    if (data != nullptr && *data == '/')
        folder = data;
    else
        folder = HomeFolder() + "/.local/share";
    return AfxLexicalAbsolutePath((folder + "/Trash").c_str());
}

BOOL AfxMoveToTrash(LPCTSTR path, CString& error)
{
    error.Empty();
    if (path == nullptr || *path == '\0') {
        error = "No file was named to move to the trash.";
        return FALSE;
    }
    const std::string native = AfxNativePath(path).str();
    struct stat st {};
    // lstat examines the link itself, so a symbolic link is trashed as a link, even when its
    // target is gone.
    if (::lstat(native.c_str(), &st) != 0) {
        const int err = errno;
        error.Format("\"%s\" cannot be moved to the trash: %s", native.c_str(), ReasonOf(err).GetString());
        return FALSE;
    }
    if (native == "/") {
        error = "The root folder cannot be moved to the trash.";
        return FALSE;
    }

    const std::string home = AfxGetHomeTrashFolder().str();
    const bool homeMade = MakeTrashFolders(home);
    // Saved at once, because the stat calls in DeviceOfNearest may change errno. A failure matters
    // only if the file is on the home trash's device; files elsewhere never use that trash.
    const int homeErr = homeMade ? 0 : errno;
    int err = 0;
    if (DeviceOfNearest(home) == st.st_dev) {
        err = homeMade ? MoveInto(home, native, native) : homeErr;
    } else {
        const std::string top = MountTop(native, st.st_dev);
        const std::string trash = TopTrash(top);
        if (trash.empty()) {
            error.Format("\"%s\" is on a drive without a trash folder, and was not moved.", native.c_str());
            return FALSE;
        }
        // Paths in a drive's own trash are relative to its top, so they survive another mount point.
        const std::string relative = top == "/" ? native.substr(1) : native.substr(top.size() + 1);
        err = MoveInto(trash, native, relative);
    }
    if (err != 0) {
        error.Format("\"%s\" cannot be moved to the trash: %s", native.c_str(), ReasonOf(err).GetString());
        return FALSE;
    }
    return TRUE;
}

// CDaoWorkspace::CompactDatabase: a fresh copy of a database file without
// its free pages, made beside the destination, checked, and only then
// renamed into place.
//
// Passwords: the password argument (a bare password or a ";PWD=..." text)
// opens the source; the destination is keyed with the ";pwd=..." of the
// locale text when it has one, else with the source's password. So one
// password keeps the file keyed as it was, a locale password re-keys it,
// and a plain source gets a key from the locale alone. The options are
// not used: the copy is always keyed as described.

#include "platform/dao/CDaoDatabase.h"

#include "platform/base/FaultInjection.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/PosixIo.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoKeys.h"
#include "platform/dao/JetSql.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr const char* kCopySchema = "compacted";

CString Quoted(const CString& path)
{
    return "'" + path + "'";
}

CString ErrnoText(int err)
{
    return CString(std::strerror(err));
}

// A bare password, or a connect text (";PWD=...", "PWD=...").
CString PasswordArgument(LPCTSTR lpszPassword)
{
    const CString text(lpszPassword);
    CString start(text);
    start.TrimLeft();
    if (start.Find(';') == 0 || start.Left(4).CompareNoCase("PWD=") == 0)
        return AfxDaoPasswordFromConnect(text);
    return text;
}

// What the verification compares: row counts of every table, the
// AUTOINCREMENT counters and the file's user version.
struct Census {
    std::vector<std::pair<CString, long long>> rows;
    std::vector<std::pair<CString, long long>> counters;
    long long userVersion = 0;

    bool operator==(const Census&) const = default;
};

long long SingleInteger(sqlite3* db, const std::string& sql)
{
    CDaoStatement st(db, sql);
    return st.Step() ? st.ColumnInt(0) : 0;
}

Census TakeCensus(CDaoConnection& connection)
{
    Census census;
    sqlite3* db = connection.Handle();
    for (const CString& table : connection.TableNames())
        census.rows.emplace_back(table, SingleInteger(db, "SELECT count(*) FROM " + QuoteSqlName(table.view())));
    if (connection.TableExists("sqlite_sequence")) {
        CDaoStatement st(db, "SELECT name, seq FROM sqlite_sequence ORDER BY name");
        while (st.Step())
            census.counters.emplace_back(CString(st.ColumnText(0)), st.ColumnInt(1));
    }
    census.userVersion = SingleInteger(db, "PRAGMA user_version");
    // The copy may list its tables in another order.
    std::sort(census.rows.begin(), census.rows.end());
    return census;
}

// The copy being made: removed again unless it was put in place.
class TemporaryCopy {
public:
    explicit TemporaryCopy(const CString& destination)
    {
        // What a compaction into the same destination left when it was
        // killed; one program at a time compacts its files.
        const CString prefix = "." + AfxPathFileName(destination) + ".compact-";
        AfxRemoveStaleTemporaries(AfxPathFolder(destination).str(), prefix.view(), "-journal");
        CString pattern = AfxPathFolder(destination) + "/" + prefix + "XXXXXX";
        std::vector<char> name(pattern.GetString(), pattern.GetString() + pattern.GetLength() + 1);
        m_fd = ::mkstemp(name.data());
        if (m_fd < 0) {
            const int err = errno;
            AfxThrowDaoException(err == ENOENT || err == ENOTDIR ? DAO_ERR_FILE_NOT_FOUND : DAO_ERR_CANT_OPEN_FILE,
                                 "The compacted copy could not be made beside " + Quoted(destination) + " (" +
                                     ErrnoText(err) + ").");
        }
        m_path = CString(name.data());
        ::fcntl(m_fd, F_SETFD, FD_CLOEXEC);
    }
    ~TemporaryCopy()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_path.IsEmpty()) {
            ::unlink(m_path);
            ::unlink(m_path + "-journal");
        }
    }
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    const CString& Path() const { return m_path; }
    int Descriptor() const { return m_fd; }
    // The copy now lives under another name: nothing to remove.
    void Release() { m_path.Empty(); }

private:
    int m_fd = -1;
    CString m_path;
};

void SyncDescriptor(int fd, const CString& what)
{
    if (AfxFaultShouldFail(AfxFaultPoint::Sync) || ::fsync(fd) != 0) {
        const int err = errno;
        AfxThrowDaoException(DAO_ERR_DISK_IO,
                             "Disk or file error while writing " + what + " (" + ErrnoText(err) + ").");
    }
}

void SyncFolder(const CString& folder)
{
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        AfxThrowDaoException(DAO_ERR_DISK_IO, "The folder " + Quoted(folder) + " could not be opened (" +
                                                  ErrnoText(err) + ").");
    }
    try {
        SyncDescriptor(fd, "the folder " + Quoted(folder));
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

// Puts the copy in place, never over an existing file.
void RenameNoReplace(const CString& from, const CString& to)
{
    int rc = -1;
    if (AfxFaultShouldFail(AfxFaultPoint::Rename)) {
        rc = -1;
    } else {
        rc = ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without the flag: a hard link fails on an
            // existing name just the same.
            rc = ::link(from, to);
            if (rc == 0)
                ::unlink(from);
        }
    }
    if (rc != 0) {
        const int err = errno;
        if (err == EEXIST)
            AfxThrowDaoException(DAO_ERR_DATABASE_EXISTS, "The database " + Quoted(to) + " already exists.");
        AfxThrowDaoException(DAO_ERR_DISK_IO, "The compacted copy could not be renamed to " + Quoted(to) + " (" +
                                                  ErrnoText(err) + ").");
    }
}

void Compact(const CString& source, const CString& destination, const CString& sourcePassword,
             const CString& destinationPassword)
{
    if (source.IsEmpty() || destination.IsEmpty())
        AfxThrowDaoException(DAO_ERR_FILE_NOT_FOUND, "A file name is missing.");
    struct stat st {};
    if (::lstat(destination, &st) == 0)
        AfxThrowDaoException(DAO_ERR_DATABASE_EXISTS, "The database " + Quoted(destination) + " already exists.");

    // Read-write because attached files share the connection's mode; the
    // source itself is only read.
    std::unique_ptr<CDaoConnection> from = CDaoConnection::Open(source, sourcePassword, true, false);
    const CString sourcePath = from->Path();
    mode_t mode = 0600;
    if (::stat(sourcePath, &st) == 0)
        mode = st.st_mode & 07777;

    TemporaryCopy copy(destination);
    ::fchmod(copy.Descriptor(), mode);
    try {
        const Census expected = TakeCensus(*from);
        {
            CDaoStatement attach(from->Handle(), std::string("ATTACH DATABASE ?1 AS ") + kCopySchema + " KEY ?2");
            attach.BindText(1, copy.Path().str());
            // An empty key makes a plain file rather than taking the source's.
            std::string key = AfxDaoKeyForPassword(destinationPassword.str());
            attach.BindText(2, key);
            AfxDaoWipe(key);
            attach.Step();
        }
        // The copy is thrown away if anything fails, so it needs no
        // journal; it is synced once when complete.
        from->Exec(std::string("PRAGMA ") + kCopySchema + ".journal_mode = OFF; PRAGMA " + kCopySchema +
                   ".synchronous = OFF");
        from->Exec(std::string("SELECT sqlcipher_export('") + kCopySchema + "')");
        from->Exec(std::string("PRAGMA ") + kCopySchema + ".user_version = " + std::to_string(expected.userVersion));
        from->Exec(std::string("DETACH DATABASE ") + kCopySchema);

        {
            std::unique_ptr<CDaoConnection> check = CDaoConnection::Open(copy.Path(), destinationPassword, true, true);
            CDaoStatement integrity(check->Handle(), "PRAGMA integrity_check");
            const std::string verdict = integrity.Step() ? integrity.ColumnText(0) : std::string();
            if (verdict != "ok") {
                AfxThrowDaoException(DAO_ERR_UNRECOGNIZED_FORMAT,
                                     CString("The compacted copy is damaged (") + verdict.c_str() + ").");
            }
            if (!(TakeCensus(*check) == expected))
                AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "The compacted copy does not hold every row.");
        }
        SyncDescriptor(copy.Descriptor(), "the compacted copy");
    } catch (...) {
        // Close the source (and with it the attached copy) before the copy is removed.
        from.reset();
        throw;
    }

    RenameNoReplace(copy.Path(), destination);
    copy.Release();
    try {
        SyncFolder(AfxPathFolder(destination));
    } catch (...) {
        // Not known to be on the disk: take it away rather than leave a
        // destination that may vanish.
        ::unlink(destination);
        throw;
    }
}

} // namespace

void CDaoWorkspace::CompactDatabase(LPCTSTR lpszSrcName, LPCTSTR lpszDestName, LPCTSTR lpszLocale, int nOptions)
{
    CompactDatabase(lpszSrcName, lpszDestName, lpszLocale, nOptions, nullptr);
}

void CDaoWorkspace::CompactDatabase(LPCTSTR lpszSrcName, LPCTSTR lpszDestName, LPCTSTR lpszLocale, int,
                                    LPCTSTR lpszPassword)
{
    const CString source(lpszSrcName);
    const CString destination(lpszDestName);
    const CString sourcePassword = PasswordArgument(lpszPassword);
    CString destinationPassword = AfxDaoPasswordFromConnect(CString(lpszLocale));
    if (destinationPassword.IsEmpty())
        destinationPassword = sourcePassword;
    try {
        Compact(AfxNativePath(source), AfxNativePath(destination), sourcePassword, destinationPassword);
    } catch (CDaoException* e) {
        // Say which files the error is about.
        const long code = e->m_pErrorInfo != nullptr ? e->m_pErrorInfo->m_lErrorCode : DAO_ERR_OPERATION_FAILED;
        const CString detail = e->m_pErrorInfo != nullptr ? e->m_pErrorInfo->m_strDescription : CString();
        e->Delete();
        AfxThrowDaoException(code, "The database " + Quoted(source) + " could not be compacted into " +
                                       Quoted(destination) + ": " + detail);
    }
}

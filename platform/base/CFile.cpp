/*
 * Wraps one POSIX descriptor and reports errors through CFileException: Open fills the caller's
 * object and returns FALSE, while the other operations throw one on the heap. Open resolves the
 * name, maps the flags and takes ownership of the descriptor; reads, writes and seeks then share
 * the kernel's file position. On a closed file, Close, Abort and Flush do nothing, while seeking,
 * sizing and non-empty transfers throw invalidFile. Abort and the destructor discard a failed
 * close, so call Close to learn of it.
 */
#include "platform/base/CFile.h"

#include "platform/base/CException.h"
#include "platform/base/PosixIo.h"
#include "platform/base/FaultInjection.h"
#include "platform/base/PathHelpers.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile()
    : m_hFile(hFileNull)
    , m_bCloseOnDelete(FALSE)
{
}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags)
    : CFile()
{
    // A stack object only carries the details out of Open; what is thrown is a separate heap
    // exception, which the handler can Delete.
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // The flag is set only by Open, so a descriptor stored straight into the public m_hFile is
    // left open here, though Close and Abort would close it.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // The earlier file is given up even if the new open then fails, and an error closing it is not
    // reported.
    if (m_hFile != hFileNull)
        Abort();
    // The program names files the Windows way; keep the path the system knows.
    m_strFileName = AfxNativePath(lpszFileName);

    int flags = O_CLOEXEC;
    switch (nOpenFlags & 3) {
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
    }
    // modeNoTruncate counts only together with modeCreate. For example, 0x1001 gives O_WRONLY,
    // O_CREAT and O_TRUNC, while 0x3002 gives O_RDWR and O_CREAT and keeps the old contents.
    if (nOpenFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(nOpenFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    if (nOpenFlags & osWriteThrough)
        flags |= O_SYNC;

    const int fd = m_strFileName.IsEmpty() ? -1 : ::open(m_strFileName, flags, 0666);
    if (fd < 0) {
        // With an empty name ::open was not called, so errno would be left over from something
        // else.
        const int osError = m_strFileName.IsEmpty() ? ENOENT : errno;
        if (pError != nullptr) {
            pError->m_cause = CFileException::OsErrorToException(osError);
            pError->m_lOsError = osError;
            pError->m_strFileName = m_strFileName;
        }
        return FALSE;
    }
    struct stat st {};
    // POSIX lets a directory be opened for reading, so it is turned away here, before the object
    // takes the descriptor.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (pError != nullptr) {
            pError->m_cause = CFileException::accessDenied;
            pError->m_lOsError = EISDIR;
            pError->m_strFileName = m_strFileName;
        }
        return FALSE;
    }
    m_hFile = fd;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

void CFile::ThrowOsError(int osError) const
{
    AfxThrowFileException(CFileException::OsErrorToException(osError), osError, m_strFileName);
}

void CFile::Close()
{
    if (m_hFile == hFileNull)
        return;
    // The members are reset before the close, so that if it throws, the object already counts as
    // closed and the destructor cannot close the same number again, which may by then belong to
    // another file.
    const int fd = m_hFile;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    // A failing close can mean written data never reached the disk.
    if (::close(fd) != 0 && errno != EINTR)
        ThrowOsError(errno);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull) {
        ::close(m_hFile);
        m_hFile = hFileNull;
    }
    m_bCloseOnDelete = FALSE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    auto* p = static_cast<char*>(lpBuf);
    UINT done = 0;
    // One ::read may deliver less than asked, so the loop goes on until the count is met or the
    // file ends. Asking for 10 bytes with 4 left reads 4, then 0, and returns 4; a short result
    // therefore means end of file, not an error.
    while (done < nCount) {
        const ssize_t n = ::read(m_hFile, p + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        if (n == 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    // When the seam says to fail, the error is taken from errno, just as after a real write.
    if (AfxFaultShouldFail(AfxFaultPoint::Write))
        ThrowOsError(errno);
    if (!AfxWriteAll(m_hFile, lpBuf, nCount))
        ThrowOsError(errno);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    int whence = SEEK_SET;
    if (nFrom == current)
        whence = SEEK_CUR;
    else if (nFrom == end)
        whence = SEEK_END;
    else if (nFrom != begin)
        AfxThrowInvalidArgException();
    // Seeking beyond the end succeeds without changing the length; a negative resulting position
    // fails and is thrown as badSeek.
    const off_t pos = ::lseek(m_hFile, static_cast<off_t>(lOff), whence);
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::SeekToEnd()
{
    return Seek(0, end);
}

void CFile::SeekToBegin()
{
    Seek(0, begin);
}

ULONGLONG CFile::GetPosition() const
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    // Moving by zero from the current place reports the position without changing it.
    const off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    struct stat st {};
    if (::fstat(m_hFile, &st) != 0)
        ThrowOsError(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    // Growing the file fills the new part with zeros; the file position stays where it was, even
    // if that is now past the end.
    if (::ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0)
        ThrowOsError(errno);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    if (AfxFaultShouldFail(AfxFaultPoint::Sync))
        ThrowOsError(errno);
    // EINVAL means the descriptor is of a kind that cannot be synced, such as a pipe, and is not
    // treated as a failure.
    if (::fsync(m_hFile) != 0 && errno != EINVAL)
        ThrowOsError(errno);
}

CString CFile::GetFilePath() const
{
    return m_strFileName;
}

void CFile::SetFilePath(LPCTSTR lpszNewName)
{
    m_strFileName = lpszNewName != nullptr ? lpszNewName : "";
}

CString CFile::GetFileName() const
{
    // SetFilePath stores names unresolved, so either separator may occur. For "/data/a.txt" the
    // last one is at 5 and the name starts at 6; with none, -1 + 1 keeps the whole string.
    const int slash = std::max(m_strFileName.ReverseFind('/'), m_strFileName.ReverseFind('\\'));
    return m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    // A dot at index 0 does not start an extension: ".profile" stays whole, while "a.tar.gz"
    // becomes "a.tar".
    return dot > 0 ? name.Left(dot) : name;
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    if (lpszOldName == nullptr || lpszNewName == nullptr)
        AfxThrowInvalidArgException();
    const CString oldName = AfxNativePath(lpszOldName);
    const CString newName = AfxNativeRenameTarget(lpszNewName, oldName);
    if (AfxFaultShouldFail(AfxFaultPoint::Rename)) {
        // Saved at once, because the calls that build the exception may change errno.
        const int osError = errno;
        AfxThrowFileException(CFileException::OsErrorToException(osError), osError, oldName);
    }
    // Like the Windows call, never replaces an existing file.
    int rc = ::renameat2(AT_FDCWD, oldName, AT_FDCWD, newName, RENAME_NOREPLACE);
    // EINVAL can mean the file system does not support RENAME_NOREPLACE, so the target is looked
    // up separately. lstat also sees a dangling symbolic link as existing; rc then stays nonzero
    // and EEXIST is thrown below.
    if (rc != 0 && errno == EINVAL) {
        struct stat st {};
        if (::lstat(newName, &st) == 0) {
            errno = EEXIST;
        } else {
            rc = ::rename(oldName, newName);
        }
    }
    if (rc != 0) {
        const int osError = errno;
        AfxThrowFileException(CFileException::OsErrorToException(osError), osError, oldName);
    }
}

void CFile::Remove(LPCTSTR lpszFileName)
{
    if (lpszFileName == nullptr)
        AfxThrowInvalidArgException();
    const CString fileName = AfxNativePath(lpszFileName);
    if (::unlink(fileName) != 0) {
        const int osError = errno;
        AfxThrowFileException(CFileException::OsErrorToException(osError), osError, fileName);
    }
}

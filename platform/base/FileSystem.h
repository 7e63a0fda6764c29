#pragma once
// The Win32 file and folder calls. Every path goes through AfxNativePath,
// so backslashes, relative paths and names in another case work as on
// Windows. Failures return FALSE (or the documented invalid value) and set
// the thread's last error with the code Windows would give.
//
// Writes, renames and syncs ask the fault-injection seam first, so tests
// can make them fail as root.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

enum : DWORD {
    FILE_ATTRIBUTE_READONLY = 0x00000001,
    FILE_ATTRIBUTE_HIDDEN = 0x00000002,
    FILE_ATTRIBUTE_SYSTEM = 0x00000004,
    FILE_ATTRIBUTE_DIRECTORY = 0x00000010,
    FILE_ATTRIBUTE_ARCHIVE = 0x00000020,
    FILE_ATTRIBUTE_NORMAL = 0x00000080,
    FILE_ATTRIBUTE_TEMPORARY = 0x00000100,
    INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF,
};

enum : DWORD {
    MOVEFILE_REPLACE_EXISTING = 0x00000001,
    MOVEFILE_COPY_ALLOWED = 0x00000002,
    MOVEFILE_WRITE_THROUGH = 0x00000008,
};

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
};
using WIN32_FIND_DATAA = WIN32_FIND_DATA;
using LPWIN32_FIND_DATA = WIN32_FIND_DATA*;
using PWIN32_FIND_DATA = WIN32_FIND_DATA*;

// --- Current and temporary folders --------------------------------------
// Both return the length without the terminator, or, when the buffer is
// too small, the size needed with it; 0 on failure. The current folder has
// no trailing separator, the temporary one ($TMPDIR, else /tmp) has one.
DWORD GetCurrentDirectory(DWORD nBufferLength, LPTSTR lpBuffer);
BOOL SetCurrentDirectory(LPCTSTR lpPathName);
DWORD GetTempPath(DWORD nBufferLength, LPTSTR lpBuffer);
// The folder of the running program's file, absolute, without a trailing
// separator (links resolved); "" when the system cannot tell.
CString AfxGetProgramFolder();

// --- Files --------------------------------------------------------------
// Copies content, permissions and times, then syncs. The copy is written
// beside the destination under a temporary name and renamed over it at
// the end, so a failed copy leaves the destination as it was.
// ERROR_FILE_EXISTS when bFailIfExists and the destination exists.
BOOL CopyFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, BOOL bFailIfExists);
// Renames a file or folder; ERROR_ALREADY_EXISTS when the destination
// exists. A file moved to another file system is copied, then deleted.
BOOL MoveFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName);
// MOVEFILE_REPLACE_EXISTING replaces a file (never a folder);
// MOVEFILE_COPY_ALLOWED copies and deletes a file across file systems
// (else ERROR_NOT_SAME_DEVICE); MOVEFILE_WRITE_THROUGH syncs the new
// entry's folder before returning.
BOOL MoveFileEx(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, DWORD dwFlags);
// A folder gives ERROR_ACCESS_DENIED. The folder's permissions decide, as
// on POSIX: a read-only file can be deleted.
BOOL DeleteFile(LPCTSTR lpFileName);

// --- Folders ------------------------------------------------------------
// ERROR_ALREADY_EXISTS when the name exists (in any case); the security
// attributes are ignored.
BOOL CreateDirectory(LPCTSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
// ERROR_DIR_NOT_EMPTY when the folder has entries.
BOOL RemoveDirectory(LPCTSTR lpPathName);

// --- Attributes ---------------------------------------------------------
// DIRECTORY for folders, ARCHIVE for everything else; READONLY when the
// owner's write bit is clear or this process cannot write it; HIDDEN for
// names that start with a dot.
DWORD GetFileAttributes(LPCTSTR lpFileName);
// Only READONLY on a file has an effect: set, it clears every write bit;
// cleared, it gives the owner write permission back. Folders are left as
// they are, since a read-only folder still takes new files on Windows.
BOOL SetFileAttributes(LPCTSTR lpFileName, DWORD dwFileAttributes);
// TRUE when a file or folder of that name exists.
BOOL PathFileExists(LPCTSTR pszPath);

// --- Searching ----------------------------------------------------------
// The folder part of lpFileName is a path; the name part a pattern for
// AfxMatchWildcard (case ignored). Matches come in name order, "." and
// ".." first, as a snapshot taken at FindFirstFile. No match gives
// ERROR_FILE_NOT_FOUND, a missing folder ERROR_PATH_NOT_FOUND, the end of
// the list ERROR_NO_MORE_FILES.
HANDLE FindFirstFile(LPCTSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData);
BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData);
BOOL FindClose(HANDLE hFindFile);

// --- Path-based queries -------------------------------------------------
BOOL AfxGetFileLastWriteTime(LPCTSTR lpFileName, FILETIME* pTime);
BOOL AfxGetFileSize(LPCTSTR lpFileName, ULONGLONG* pSize);

/*
 * Keeps one last-error value per thread and turns errno values and error codes into the Win32
 * codes and texts the program shows. Failing calls store a code with SetLastError and the same
 * thread reads it back with GetLastError. Both text functions look codes up in one constant table
 * through FindErrorText, so a code missing there has no text in either. They differ in failure:
 * FormatMessage returns 0 and sets the last error, while AfxGetSystemErrorText returns an empty
 * string and leaves it alone.
 */
#include "platform/base/LastError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// One copy per thread, so no lock is needed, and a failure on one thread cannot overwrite the code
// another is about to read. Each new thread starts with ERROR_SUCCESS.
thread_local DWORD t_lastError = ERROR_SUCCESS;

struct ErrorText {
    DWORD code;
    const char* text;
};

// Texts of the codes the program meets.
constexpr ErrorText kErrorTexts[] = {
    {ERROR_SUCCESS, "No error."},
    {ERROR_INVALID_FUNCTION, "The function is not valid here."},
    {ERROR_FILE_NOT_FOUND, "The file was not found."},
    {ERROR_PATH_NOT_FOUND, "The path was not found."},
    {ERROR_TOO_MANY_OPEN_FILES, "Too many files are open."},
    {ERROR_ACCESS_DENIED, "Access was denied."},
    {ERROR_INVALID_HANDLE, "The handle is not valid."},
    {ERROR_NOT_ENOUGH_MEMORY, "There is not enough memory for this command."},
    {ERROR_INVALID_DATA, "The data are not valid."},
    {ERROR_OUTOFMEMORY, "There is not enough memory to complete this operation."},
    {ERROR_CURRENT_DIRECTORY, "The folder cannot be removed."},
    {ERROR_NOT_SAME_DEVICE, "The file cannot be moved to another drive."},
    {ERROR_NO_MORE_FILES, "No more files were found."},
    {ERROR_WRITE_PROTECT, "The medium is write-protected."},
    {ERROR_NOT_READY, "The device is not ready."},
    {ERROR_WRITE_FAULT, "Writing to the device failed."},
    {ERROR_READ_FAULT, "Reading from the device failed."},
    {ERROR_GEN_FAILURE, "A device does not work."},
    {ERROR_SHARING_VIOLATION, "The file is in use by another process."},
    {ERROR_LOCK_VIOLATION, "Part of the file is locked by another process."},
    {ERROR_HANDLE_EOF, "The end of the file was reached."},
    {ERROR_NOT_SUPPORTED, "The request is not supported."},
    {ERROR_FILE_EXISTS, "The file already exists."},
    {ERROR_INVALID_PARAMETER, "A parameter is not valid."},
    {ERROR_BROKEN_PIPE, "The pipe was closed."},
    {ERROR_DISK_FULL, "The disk is full."},
    {ERROR_INSUFFICIENT_BUFFER, "The buffer is too small."},
    {ERROR_INVALID_NAME, "The file, folder or volume name is not valid."},
    {ERROR_DIR_NOT_EMPTY, "The folder is not empty."},
    {ERROR_BUSY, "The resource is busy."},
    {ERROR_ALREADY_EXISTS, "The object already exists."},
    {ERROR_FILENAME_EXCED_RANGE, "The file name is too long."},
    {ERROR_MORE_DATA, "More data are available."},
    {ERROR_WAIT_TIMEOUT, "The wait timed out."},
    {ERROR_NO_MORE_ITEMS, "No more items are available."},
    {ERROR_DIRECTORY, "The name is not a folder."},
    {ERROR_NOT_OWNER, "The caller does not own the mutex."},
    {ERROR_TOO_MANY_POSTS, "The semaphore cannot be released further."},
    {ERROR_OPERATION_ABORTED, "The operation was cancelled."},
    {ERROR_IO_INCOMPLETE, "The input or output has not completed."},
    {ERROR_IO_PENDING, "The input or output is still in progress."},
    {ERROR_NOACCESS, "The memory location cannot be accessed."},
    {ERROR_KEY_DELETED, "The registry key was deleted."},
    {ERROR_DEVICE_NOT_CONNECTED, "The device is not connected."},
    {ERROR_NOT_FOUND, "The item was not found."},
    {ERROR_ALREADY_INITIALIZED, "It has already been initialised."},
    {ERROR_TIMEOUT, "The operation timed out."},
    {ERROR_DEVICE_REMOVED, "The device was removed."},
    {ERROR_RESOURCE_NAME_NOT_FOUND, "The resource was not found."},
};

// Linear search, so the order of the table does not matter. The result points to a string literal
// and stays valid for the life of the program; nullptr means the code has no entry.
const char* FindErrorText(DWORD code)
{
    for (const ErrorText& e : kErrorTexts) {
        if (e.code == code)
            return e.text;
    }
    return nullptr;
}

} // namespace

DWORD GetLastError()
{
    return t_lastError;
}

void SetLastError(DWORD dwErrCode)
{
    t_lastError = dwErrCode;
}

// Only translates: the last error stays as it is until the caller passes the result to
// SetLastError. Taking errno as an argument lets the caller save it before other calls change it.
DWORD AfxErrnoToWin32Error(int errnoValue)
{
    switch (errnoValue) {
    case 0: return ERROR_SUCCESS;
    // ENOENT is also what the system reports when a folder within the path is missing, so
    // ERROR_PATH_NOT_FOUND comes only from ENOTDIR.
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EBUSY: return ERROR_BUSY;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EPIPE: return ERROR_BROKEN_PIPE;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ETIMEDOUT: return ERROR_TIMEOUT;
    case ENODEV:
    case ENXIO: return ERROR_DEVICE_NOT_CONNECTED;
    case EIO: return ERROR_GEN_FAILURE;
    // On Linux EAGAIN has the same value as EWOULDBLOCK, so adding a case for it would not
    // compile. The same holds for EOPNOTSUPP and ENOTSUP below.
    case EWOULDBLOCK: return ERROR_LOCK_VIOLATION;
    case ECANCELED: return ERROR_OPERATION_ABORTED;
    case ENOTSUP: return ERROR_NOT_SUPPORTED;
    // Unlisted values share their code with EIO, so callers cannot tell the two apart afterwards.
    default: return ERROR_GEN_FAILURE;
    }
}

DWORD FormatMessage(DWORD dwFlags, LPCVOID, DWORD dwMessageId, DWORD, LPSTR lpBuffer, DWORD nSize, va_list*)
{
    // Only what the program calls: system texts into a caller's buffer.
    if (!(dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) || (dwFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER) ||
        lpBuffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The language and the insert arguments play no part; the table holds one text per code.
    const char* text = FindErrorText(dwMessageId);
    if (text == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    // The count leaves out the terminating null. "No error." has 9 characters, so length is 11,
    // the buffer must hold at least 12, and 11 is returned.
    const std::size_t length = std::strlen(text) + 2;   // with CR LF
    // Checked before anything is written, so a buffer that is too small keeps its old contents
    // instead of getting a cut text.
    if (length + 1 > nSize) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(lpBuffer, text, length - 2);
    lpBuffer[length - 2] = '\r';
    lpBuffer[length - 1] = '\n';
    lpBuffer[length] = '\0';
    return static_cast<DWORD>(length);
}

CString AfxGetSystemErrorText(DWORD dwErrCode)
{
    const char* text = FindErrorText(dwErrCode);
    return CString(text != nullptr ? text : "");
}

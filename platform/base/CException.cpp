/*
 * Builds, describes and throws the exception objects of the base layer. The AfxThrow functions
 * create them on the heap and throw the pointer; a handler catches the pointer and ends with
 * Delete(). For display, ReportError calls GetErrorMessageText, which calls GetErrorMessage to
 * fill a buffer. File and archive exceptions choose their text by m_cause and put the file name in
 * front, while the simple ones take a fixed sentence from SimpleMessage.
 */
#include "platform/base/CException.h"

#include "platform/base/UiServices.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// Cuts the text to fit and always terminates it: with nMaxError 8, at most 7 characters are
// copied. A cut text still returns TRUE.
BOOL CopyMessage(const CString& text, LPTSTR lpszError, UINT nMaxError)
{
    // A size of 0 must stop here, because nMaxError - 1 would wrap to a huge unsigned value.
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), nMaxError - 1);
    std::memcpy(lpszError, text.GetString(), n);
    lpszError[n] = '\0';
    return TRUE;
}

// For example "a.dat" and "The disk is full." give "a.dat: The disk is full."; without a name the
// text stands alone.
CString WithFileName(const char* text, const CString& fileName)
{
    CString result(text);
    if (!fileName.IsEmpty())
        result = fileName + ": " + result;
    return result;
}

} // namespace

CException::CException(BOOL bAutoDelete)
    : m_bAutoDelete(bAutoDelete)
{
}

// The base class has no text of its own. It clears the outputs and returns FALSE, which
// GetErrorMessageText turns into an empty string.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError != nullptr && nMaxError > 0)
        lpszError[0] = '\0';
    return FALSE;
}

CString CException::GetErrorMessageText() const
{
    // Messages longer than 1023 characters are cut here.
    char buffer[1024];
    if (!GetErrorMessage(buffer, sizeof buffer))
        return CString();
    return CString(buffer);
}

// The exception's own text comes first, then the caller's nMessageID, then a general sentence. The
// result is the message box's answer.
int CException::ReportError(UINT nType, UINT nMessageID) const
{
    CString text = GetErrorMessageText();
    if (text.IsEmpty()) {
        if (nMessageID != 0)
            return AfxMessageBox(nMessageID, nType);
        text = "An unexpected error occurred.";
    }
    return AfxMessageBox(text, nType);
}

// Handlers call this instead of delete, because an object built with bAutoDelete FALSE must stay
// with its owner. Treat the pointer as dead afterwards.
void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    return CopyMessage(CString(SimpleMessage()), lpszError, nMaxError);
}

LPCTSTR CSimpleException::SimpleMessage() const
{
    return "An unexpected error occurred.";
}

LPCTSTR CMemoryException::SimpleMessage() const
{
    return "Out of memory.";
}

LPCTSTR CInvalidArgException::SimpleMessage() const
{
    return "An invalid argument was encountered.";
}

LPCTSTR CNotSupportedException::SimpleMessage() const
{
    return "The requested operation is not supported.";
}

LPCTSTR CUserException::SimpleMessage() const
{
    return "The operation was cancelled.";
}

// Stores the cause as given and does not derive it from lOsError; the two are independent here. A
// null file name is accepted.
CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
    : m_cause(cause)
    , m_lOsError(lOsError)
    , m_strFileName(lpszFileName != nullptr ? lpszFileName : "")
{
}

// Maps an errno value to a cause. Several values share one cause, such as EDQUOT with ENOSPC as
// diskFull, so the original number is worth keeping in m_lOsError.
int CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return accessDenied;
    case EBADF: return invalidFile;
    case EBUSY: return sharingViolation;
    case ENOSPC:
    case EDQUOT: return diskFull;
    case EIO: return hardIO;
    case ESPIPE:
    case EOVERFLOW: return badSeek;
    // On Linux EAGAIN has the same value and lands here too; a separate case for it would be a
    // duplicate label.
    case EWOULDBLOCK: return lockViolation;
    default: return genericException;
    }
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    // This text stays for genericException and for causes the switch does not list. The message
    // depends on m_cause alone; m_lOsError is not shown.
    const char* text = "An unknown error occurred while accessing the file.";
    switch (m_cause) {
    case none: text = "No error occurred."; break;
    case fileNotFound: text = "The file was not found."; break;
    case badPath: text = "The path is invalid."; break;
    case tooManyOpenFiles: text = "Too many files are open."; break;
    case accessDenied: text = "Access to the file was denied."; break;
    case invalidFile: text = "The file handle is invalid."; break;
    case removeCurrentDir: text = "The current folder cannot be removed."; break;
    case directoryFull: text = "The folder is full."; break;
    case badSeek: text = "The file position could not be set."; break;
    case hardIO: text = "A hardware error occurred while accessing the file."; break;
    case sharingViolation: text = "The file is in use by another program."; break;
    case lockViolation: text = "The file is locked."; break;
    case diskFull: text = "The disk is full."; break;
    case endOfFile: text = "The end of the file was reached unexpectedly."; break;
    default: break;
    }
    return CopyMessage(WithFileName(text, m_strFileName), lpszError, nMaxError);
}

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause)
    , m_strFileName(lpszArchiveName != nullptr ? lpszArchiveName : "")
{
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    const char* text = "An unexpected error occurred while reading or writing data.";
    switch (m_cause) {
    case none: text = "No error occurred."; break;
    // CArchive raises this when code writes to a loading archive; writeOnly is the reverse, a read
    // from a storing one.
    case readOnly: text = "The data were opened for reading only."; break;
    case endOfFile: text = "The data end before their expected length."; break;
    case writeOnly: text = "The data were opened for writing only."; break;
    // Raised when a stored count or length exceeds the bytes left, or a string is too large for a
    // UINT byte count.
    case badIndex: text = "The data hold an invalid count or length."; break;
    case badClass: text = "The data hold an object of an unexpected class."; break;
    case badSchema: text = "The data were written by an incompatible version."; break;
    case bufferFull: text = "The buffer is full."; break;
    default: break;
    }
    return CopyMessage(WithFileName(text, m_strFileName), lpszError, nMaxError);
}

// This and the throw functions below never return, so callers need no return statement after them.
// What is thrown is a pointer: a handler written for a reference or value of the class does not
// match it.
void AfxThrowMemoryException()
{
    throw new CMemoryException();
}

void AfxThrowInvalidArgException()
{
    throw new CInvalidArgException();
}

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException();
}

void AfxThrowUserException()
{
    throw new CUserException();
}

// The cause comes before the system error number; a caller holding just an errno value can get the
// cause from OsErrorToException.
void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}

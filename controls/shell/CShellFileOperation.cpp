/*
 * Turns the stored path lists into the NUL-separated buffers that SHFileOperationA reads and runs
 * one move, copy, delete or rename on them. AddSourceFile and SetOperationFlags fill the object
 * beforehand; Execute checks what they left, builds the buffers and calls the shell through
 * RunShellOperation. Without a prior SetOperationFlags and at least one source, Execute returns
 * FALSE and the shell is not called.
 */
#include "controls/shell/CShellFileOperation.h"

#include "platform/afx/CWnd.h"
#include "platform/base/CException.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

// Every path followed by a NUL, and one more NUL at the end.
std::vector<char> BuildPathList(const CStringList& paths)
{
    // Starts at 1 for the closing NUL: paths of 3 and 5 characters need 1 + 4 + 6 = 11 bytes.
    std::size_t nSize = 1;
    for (POSITION pos = paths.GetHeadPosition(); pos != nullptr;)
        nSize += static_cast<std::size_t>(paths.GetNext(pos).GetLength()) + 1;
    std::vector<char> buffer;
    try {
        // The zero fill supplies every terminator, so the loop below copies characters only and
        // steps over one byte after each path.
        buffer.assign(nSize, '\0');
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    char* p = buffer.data();
    for (POSITION pos = paths.GetHeadPosition(); pos != nullptr;) {
        const CString& path = paths.GetNext(pos);
        std::memcpy(p, static_cast<LPCTSTR>(path), static_cast<std::size_t>(path.GetLength()));
        p += path.GetLength() + 1;
    }
    return buffer;
}

}  // namespace

CShellFileOperation::CShellFileOperation() : m_destinationFiles(10), m_sourceFiles(10) {}

CShellFileOperation::~CShellFileOperation() = default;

BOOL CShellFileOperation::AddSourceFile(LPCTSTR lpszPath)
{
    try {
        m_sourceFiles.AddTail(CString(lpszPath));
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    return TRUE;
}

void CShellFileOperation::SetOperationFlags(UINT nOperation, CWnd* pOwner, FILEOP_FLAGS fFlags)
{
    m_operation.wFunc = nOperation;
    m_operation.hwnd = AfxSafeHwnd(pOwner);
    m_operation.fFlags = fFlags;
    m_bReady = TRUE;
}

int CShellFileOperation::RunShellOperation(SHFILEOPSTRUCTA* pOperation)
{
    return SHFileOperationA(pOperation);
}

BOOL CShellFileOperation::Execute(BOOL* pStarted, int* pResult, BOOL* pAborted)
{
    // Cleared before the checks, so an early return reports "not started"; *pResult and *pAborted
    // are then left unwritten.
    m_bExecuted = FALSE;
    if (pStarted != nullptr)
        *pStarted = FALSE;
    const UINT nOperation = m_operation.wFunc;
    if (!m_bReady || nOperation < FO_MOVE || nOperation > FO_RENAME || m_sourceFiles.IsEmpty())
        return FALSE;
    const INT_PTR nDestinations = m_destinationFiles.GetCount();
    // With three sources, one or three destinations pass; none or two are refused.
    if (nOperation != FO_DELETE && nDestinations != 1 && nDestinations != m_sourceFiles.GetCount())
        return FALSE;

    // Both buffers must outlive the shell call, because m_operation holds bare pointers into them.
    const std::vector<char> sources = BuildPathList(m_sourceFiles);
    std::vector<char> destinations;
    if (nOperation != FO_DELETE)
        destinations = BuildPathList(m_destinationFiles);
    m_operation.pFrom = sources.data();
    m_operation.pTo = nOperation != FO_DELETE ? destinations.data() : nullptr;
    m_operation.lpszProgressTitle = m_strProgressTitle;
    // The flag belongs to this run's lists only.
    m_operation.fFlags &= static_cast<FILEOP_FLAGS>(~FOF_MULTIDESTFILES);
    if (nOperation != FO_DELETE && nDestinations > 1)
        m_operation.fFlags |= FOF_MULTIDESTFILES;
    m_operation.fAnyOperationsAborted = FALSE;

    m_bExecuted = TRUE;
    if (pStarted != nullptr)
        *pStarted = TRUE;
    const int nResult = RunShellOperation(&m_operation);
    const BOOL bAborted = m_operation.fAnyOperationsAborted;
    if (pResult != nullptr)
        *pResult = nResult;
    if (pAborted != nullptr)
        *pAborted = bAborted;
    // The buffers die on return, so their pointers are dropped; the path lists stay, and another
    // Execute would use them again.
    m_operation.pFrom = nullptr;
    m_operation.pTo = nullptr;
    // A declined or stopped operation left files behind: no success then.
    return nResult == 0 && !bAborted;
}

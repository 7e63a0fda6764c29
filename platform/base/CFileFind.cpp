/*
 * Runs a search one entry ahead of the caller: FindFile loads the first match into m_next, and
 * FindNextFile moves it to m_found and reads another. That is how the result can say whether more
 * follow. The getters read only m_found and give empty, zero or FALSE results until the first
 * FindNextFile. Close resets this state, and FindFile calls it first, so one object can serve
 * several searches.
 */
#include "platform/base/CFileFind.h"

#include "platform/base/LastError.h"
#include "platform/base/PathHelpers.h"

IMPLEMENT_DYNAMIC(CFileFind, CObject)

CFileFind::CFileFind()
    : m_hFind(INVALID_HANDLE_VALUE)
    , m_found{}
    , m_next{}
    , m_bHasFound(FALSE)
    , m_bHasNext(FALSE)
{
}

CFileFind::~CFileFind()
{
    Close();
}

void CFileFind::Close()
{
    if (m_hFind != INVALID_HANDLE_VALUE)
        ::FindClose(m_hFind);
    m_hFind = INVALID_HANDLE_VALUE;
    m_bHasFound = FALSE;
    m_bHasNext = FALSE;
    m_strRoot.Empty();
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD)
{
    Close();
    const CString pattern = (pstrName != nullptr && *pstrName != '\0') ? CString(pstrName) : CString("*.*");
    m_hFind = ::FindFirstFile(pattern, &m_next);
    if (m_hFind == INVALID_HANDLE_VALUE)
        return FALSE;
    m_bHasNext = TRUE;

    // The same folder FindFirstFile searched.
    CString folder = AfxPathFolder(pattern);
    if (folder.IsEmpty())
        folder = ".";
    // A bare drive such as "C:" becomes "C:/", which names its root.
    if (folder.GetLength() == 2 && folder[1] == ':')
        folder += '/';
    m_strRoot = AfxNativePath(folder);
    // The root already ends in a slash; adding another would give paths starting with "//".
    if (m_strRoot != "/")
        m_strRoot += '/';
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    // With matches a and b, the first call gives a and TRUE, the second b and FALSE. A third ends
    // here, and b can still be read.
    if (!m_bHasNext) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    m_found = m_next;
    m_bHasFound = TRUE;
    m_bHasNext = ::FindNextFile(m_hFind, &m_next);
    return m_bHasNext;
}

CString CFileFind::GetFileName() const
{
    return m_bHasFound ? CString(m_found.cFileName) : CString();
}

CString CFileFind::GetFileTitle() const
{
    return AfxPathTitle(GetFileName());
}

CString CFileFind::GetRoot() const
{
    return m_bHasFound ? m_strRoot : CString();
}

CString CFileFind::GetFilePath() const
{
    return m_bHasFound ? m_strRoot + m_found.cFileName : CString();
}

ULONGLONG CFileFind::GetLength() const
{
    if (!m_bHasFound)
        return 0;
    // The size comes in two 32-bit halves: high 1 and low 5 make 4294967301. Widening before the
    // shift keeps the high half.
    return (static_cast<ULONGLONG>(m_found.nFileSizeHigh) << 32) | m_found.nFileSizeLow;
}

BOOL CFileFind::GetTime(const FILETIME& source, FILETIME* pTimeStamp) const
{
    if (!m_bHasFound || pTimeStamp == nullptr)
        return FALSE;
    *pTimeStamp = source;
    return TRUE;
}

BOOL CFileFind::GetTime(const FILETIME& source, CTime& refTime) const
{
    // On FALSE the caller's time is left unchanged.
    if (!m_bHasFound)
        return FALSE;
    refTime = CTime(source);
    return TRUE;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const
{
    return GetTime(m_found.ftLastWriteTime, pTimeStamp);
}

BOOL CFileFind::GetLastAccessTime(FILETIME* pTimeStamp) const
{
    return GetTime(m_found.ftLastAccessTime, pTimeStamp);
}

BOOL CFileFind::GetCreationTime(FILETIME* pTimeStamp) const
{
    return GetTime(m_found.ftCreationTime, pTimeStamp);
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    return m_bHasFound && (m_found.dwFileAttributes & dwMask) != 0 ? TRUE : FALSE;
}

BOOL CFileFind::IsDots() const
{
    if (!m_bHasFound || !IsDirectory())
        return FALSE;
    // Descending into these entries would revisit the same folder or climb to its parent.
    const CString name(m_found.cFileName);
    return name == "." || name == ".." ? TRUE : FALSE;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const
{
    return GetTime(m_found.ftLastWriteTime, refTime);
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const
{
    return GetTime(m_found.ftLastAccessTime, refTime);
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const
{
    return GetTime(m_found.ftCreationTime, refTime);
}

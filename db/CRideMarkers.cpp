#include "db/CRideMarkers.h"

#include "db/CDB_PFL.h"
#include "db/DatabaseFileHelpers.h"
#include "model/CMOMVX_Errors.h"
#include "platform/base/CFile.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSystem.h"
#include "platform/base/PathHelpers.h"

#include <cstring>
#include <vector>

namespace {

// What the mark of a file that held rides before says.
constexpr char kHeldRides[] = "held rides\n";

CString MarkOf(LPCTSTR lpszPath)
{
    return CString(lpszPath) + CRideMarkers::MarkSuffix;
}

} // namespace

BOOL CRideMarkers::Mark(LPCTSTR lpszPath, BOOL bHeldRides)
{
    if (lpszPath == nullptr || *lpszPath == '\0')
        return FALSE;
    CFile mark;
    if (!mark.Open(MarkOf(lpszPath), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return FALSE;
    if (bHeldRides)
        mark.Write(kHeldRides, static_cast<UINT>(sizeof kHeldRides - 1));
    mark.Close();
    return TRUE;
}

BOOL CRideMarkers::HeldRides(LPCTSTR lpszPath)
{
    if (lpszPath == nullptr || *lpszPath == '\0')
        return FALSE;
    CFile mark;
    if (!mark.Open(MarkOf(lpszPath), CFile::modeRead | CFile::typeBinary))
        return FALSE;
    char text[sizeof kHeldRides] = {};
    const UINT nRead = mark.Read(text, static_cast<UINT>(sizeof kHeldRides - 1));
    mark.Close();
    return nRead == sizeof kHeldRides - 1 && std::memcmp(text, kHeldRides, nRead) == 0;
}

BOOL CRideMarkers::HoldsRecordedSignals(LPCTSTR lpszPath)
{
    if (lpszPath == nullptr || !::PathFileExists(lpszPath))
        return FALSE;
    CDB_PFL file(lpszPath, FALSE);
    std::vector<CDB_PFL::SignalKey> keys;
    file.LoadSignals(keys);
    return keys.empty() ? FALSE : TRUE;
}

void CRideMarkers::Unmark(LPCTSTR lpszPath)
{
    if (lpszPath != nullptr && *lpszPath != '\0')
        ::DeleteFile(MarkOf(lpszPath));
}

BOOL CRideMarkers::IsMarked(LPCTSTR lpszPath)
{
    return lpszPath != nullptr && *lpszPath != '\0' && ::PathFileExists(MarkOf(lpszPath));
}

std::vector<CString> CRideMarkers::SettleCutOffRides(LPCTSTR lpszFolder)
{
    std::vector<CString> marked;
    {
        CFileFind find;
        CString strPattern = AfxPathCombine(lpszFolder, CString("*") + MarkSuffix);
        for (BOOL bMore = find.FindFile(strPattern); bMore;) {
            bMore = find.FindNextFile();
            const CString strMark = find.GetFilePath();
            marked.push_back(strMark.Left(strMark.GetLength() - CString(MarkSuffix).GetLength()));
        }
    }
    std::vector<CString> kept;
    for (const CString& strPath : marked) {
        if (::PathFileExists(strPath)) {
            BOOL bPasses = FALSE;
            {
                CDB_PFL file(strPath, FALSE);
                bPasses = file.CheckFile(TRUE, FALSE);
            }
            if (bPasses || HeldRides(strPath))
                kept.push_back(strPath);
            else
                DeleteTemporaryFile(strPath, 0);
        }
        Unmark(strPath);
    }
    // The checks' findings are not the next open's.
    if (g_pMOMVX_Errors != nullptr)
        g_pMOMVX_Errors->RemoveAll();
    return kept;
}

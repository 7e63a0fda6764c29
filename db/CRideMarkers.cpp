/*
 * Marks a file by an empty companion whose name is the file's path plus a suffix. A mark stays
 * until Unmark removes it; SettleCutOffRides takes the marks still in a folder, checks the file
 * behind each one, returns those that pass and deletes those that fail.
 */
#include "db/CRideMarkers.h"

#include "db/CDB_PFL.h"
#include "db/DatabaseFileHelpers.h"
#include "model/CMOMVX_Errors.h"
#include "platform/base/CFile.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSystem.h"
#include "platform/base/PathHelpers.h"

namespace {

CString MarkOf(LPCTSTR lpszPath)
{
    return CString(lpszPath) + CRideMarkers::MarkSuffix;
}

} // namespace

BOOL CRideMarkers::Mark(LPCTSTR lpszPath)
{
    if (lpszPath == nullptr || *lpszPath == '\0')
        return FALSE;
    CFile mark;
    // modeCreate empties an existing mark, so marking a path twice is harmless.
    if (!mark.Open(MarkOf(lpszPath), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return FALSE;
    mark.Close();
    return TRUE;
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
        // The paths are collected and the search ended before the second loop removes marks from
        // the same folder.
        CFileFind find;
        CString strPattern = AfxPathCombine(lpszFolder, CString("*") + MarkSuffix);
        for (BOOL bMore = find.FindFile(strPattern); bMore;) {
            // FindNextFile must come before GetFilePath, and its result says whether another match
            // follows, so the last match is still handled.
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
                // The inner block destroys the database object before the file may be deleted.
                CDB_PFL file(strPath, FALSE);
                bPasses = file.CheckFile(TRUE, FALSE);
            }
            if (bPasses)
                kept.push_back(strPath);
            else
                DeleteTemporaryFile(strPath, 0);
        }
        // The mark also goes when its file no longer exists.
        Unmark(strPath);
    }
    // The checks' findings are not the next open's.
    if (g_pMOMVX_Errors != nullptr)
        g_pMOMVX_Errors->RemoveAll();
    return kept;
}

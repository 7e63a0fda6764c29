#include "app/CRescueCopies.h"

#include "platform/base/CException.h"
#include "platform/base/FileSystem.h"
#include "platform/base/PathHelpers.h"
#include "platform/dao/CDaoDatabase.h"

#include <fstream>

BOOL CRescueOperations::CreateFolder(const CString& strPath)
{
    if (::CreateDirectory(strPath, nullptr))
        return TRUE;
    const DWORD dwAttributes = ::GetFileAttributes(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

BOOL CRescueOperations::CopyFile(const CString& strSource, const CString& strDestination)
{
    return ::CopyFile(strSource, strDestination, FALSE);
}

BOOL CRescueOperations::VerifyCopy(const CString& strSource, const CString& strCopy)
{
    std::ifstream source(AfxNativePath(strSource).GetString(), std::ios::binary);
    std::ifstream copy(AfxNativePath(strCopy).GetString(), std::ios::binary);
    if (!source || !copy)
        return FALSE;
    char bufferSource[65536];
    char bufferCopy[65536];
    for (;;) {
        source.read(bufferSource, sizeof bufferSource);
        copy.read(bufferCopy, sizeof bufferCopy);
        const std::streamsize nSource = source.gcount();
        if (nSource != copy.gcount())
            return FALSE;
        if (nSource == 0)
            return source.eof() && copy.eof();
        for (std::streamsize i = 0; i < nSource; ++i) {
            if (bufferSource[i] != bufferCopy[i])
                return FALSE;
        }
    }
}

BOOL CRescueOperations::Compact(const CString& strSource, const CString& strDestination, const CString& strPassword)
{
    try {
        CDaoWorkspace::CompactDatabase(strSource, strDestination, dbLangGeneral, 0, strPassword);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CRescueOperations::Rename(const CString& strSource, const CString& strDestination)
{
    return ::MoveFileEx(strSource, strDestination, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

BOOL CRescueOperations::DeleteFile(const CString& strPath)
{
    return ::DeleteFile(strPath) || !::PathFileExists(strPath);
}

namespace {

// One database: FALSE with the failed step named when it was left as it was.
BOOL RescueAndCompact(const CString& strDatabase, const CString& strCopy, const CString& strPassword,
                      CRescueOperations& operations, CString& strFailure)
{
    if (!operations.CopyFile(strDatabase, strCopy)) {
        strFailure = "copy of " + strDatabase;
        return FALSE;
    }
    if (!operations.VerifyCopy(strDatabase, strCopy)) {
        strFailure = "check of " + strCopy;
        return FALSE;
    }
    // Beside the database, so that the rename stays on one file system.
    const CString strTemporary = strDatabase + ".compacting";
    if (!operations.DeleteFile(strTemporary)) {
        strFailure = "removal of " + strTemporary;
        return FALSE;
    }
    if (!operations.Compact(strCopy, strTemporary, strPassword)) {
        operations.DeleteFile(strTemporary);
        strFailure = "compaction of " + strDatabase;
        return FALSE;
    }
    if (!operations.Rename(strTemporary, strDatabase)) {
        operations.DeleteFile(strTemporary);
        strFailure = "replacement of " + strDatabase;
        return FALSE;
    }
    return TRUE;
}

} // namespace

RescueResult MakeRescueCopiesAndCompact(LPCTSTR lpszPersonalFilesDirectory, LPCTSTR lpszParametersDatabase,
                                        LPCTSTR lpszPersonalsDatabase, const CString& strParametersPassword,
                                        const CString& strPersonalsPassword, CRescueOperations& operations)
{
    RescueResult result;
    const CString strFolder = AfxPathCombine(lpszPersonalFilesDirectory, RescueFolderName);
    if (!operations.CreateFolder(strFolder)) {
        result.strFailure = "creation of " + strFolder;
        return result;
    }
    CString strFailure;
    result.bParametersCompacted =
        RescueAndCompact(lpszParametersDatabase, AfxPathCombine(strFolder, ParametersRescueCopyName), strParametersPassword,
                         operations, strFailure);
    if (!result.bParametersCompacted && result.strFailure.IsEmpty())
        result.strFailure = strFailure;
    result.bPersonalsCompacted =
        RescueAndCompact(lpszPersonalsDatabase, AfxPathCombine(strFolder, PersonalsRescueCopyName), strPersonalsPassword,
                         operations, strFailure);
    if (!result.bPersonalsCompacted && result.strFailure.IsEmpty())
        result.strFailure = strFailure;
    return result;
}

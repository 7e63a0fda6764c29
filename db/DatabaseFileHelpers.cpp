#include "db/DatabaseFileHelpers.h"

#include "db/CDatabaseFileChecks.h"
#include "db/CMOTable.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "db/COpenDocumentSource.h"
#include "db/generated/PersonalsSets.h"
#include "model/MorvexGlobals.h"
#include "model/OutputFormats.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "res/resource.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr DWORD PackVersion(DWORD a, DWORD b, DWORD c, DWORD d)
{
    return a << 24 | b << 16 | c << 8 | d;
}

struct RequiredVersion {
    int nKind;
    DWORD highest;
    DWORD lowest;
};

constexpr RequiredVersion kRequiredVersions[] = {
    {DatabaseKindParameters, PackVersion(2, 60, 20, 0), PackVersion(2, 60, 20, 0)},
    {DatabaseKindPersonals, PackVersion(1, 0, 0, 7), PackVersion(1, 0, 0, 7)},
    {8, PackVersion(1, 0, 0, 1), PackVersion(1, 0, 0, 1)},
    {DatabaseKindPersonalFile, PackVersion(1, 0, 0, 10), PackVersion(1, 0, 0, 0)},
    {DatabaseKindRaceFile, PackVersion(1, 0, 0, 1), PackVersion(1, 0, 0, 0)},
    {DatabaseKindCalibrationFile, PackVersion(1, 0, 0, 2), PackVersion(1, 0, 0, 0)},
    {128, PackVersion(1, 0, 0, 0), PackVersion(1, 0, 0, 0)},
};

// The scanf rules of "%d %c %d %c %d %c %d %c", without scanf's undefined
// overflow: a number too long for any part just reads as out of range.
class VersionScanner {
public:
    explicit VersionScanner(const char* p) : m_p(p) {}

    void SkipBlanks()
    {
        while (std::isspace(static_cast<unsigned char>(*m_p)))
            ++m_p;
    }
    bool ReadNumber(long& value)
    {
        SkipBlanks();
        const char* p = m_p;
        bool negative = false;
        if (*p == '+' || *p == '-')
            negative = *p++ == '-';
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            return false;
        long result = 0;
        for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
            if (result <= 100000)
                result = result * 10 + (*p - '0');
        }
        value = negative ? -result : result;
        m_p = p;
        return true;
    }
    bool ReadChar(char& ch)
    {
        if (*m_p == '\0')
            return false;
        ch = *m_p++;
        return true;
    }

private:
    const char* m_p;
};

CString LoadText(UINT nId)
{
    CString text;
    text.LoadString(nId);
    return text;
}

CString FormatWithPath(UINT nId, LPCTSTR lpszPath)
{
    CString text;
    text.Format(LoadText(nId).GetString(), lpszPath != nullptr ? lpszPath : "");
    return text;
}

// Boxes of the start-up check: over the main frame, not marking anything changed.
BOOL FailSystemCheck(UINT nId)
{
    AfxGetUiServices().InfoBox(LoadText(nId), nullptr, FALSE);
    return FALSE;
}

struct SystemDatabaseCheck {
    const CString& path;
    std::unique_ptr<CDatabaseFileChecks::CSystemDatabase> (CDatabaseFileChecks::*pfnOpen)(const CString&);
    UINT nNotOpened;
    UINT nVersionInvalid;
    UINT nMistake;
};

BOOL CheckSystemDatabase(const SystemDatabaseCheck& db)
{
    // A missing or unreadable database must stop the start-up, not be
    // skipped: every later step needs both.
    CDatabaseFileChecks* pChecks = GetDatabaseFileChecks();
    if (pChecks == nullptr || !CheckFileReadable(db.path, FALSE))
        return FailSystemCheck(db.nNotOpened);
    // The file is held from the first check to the last, so nothing else
    // changes it between them. The second check proves what the first one's
    // content step (default settings, migrated keys) wrote.
    UINT nFailure = 0;
    {
        const std::unique_ptr<CDatabaseFileChecks::CSystemDatabase> pDatabase = (pChecks->*db.pfnOpen)(db.path);
        if (pDatabase->Check(1) == 0)
            nFailure = db.nNotOpened;
        else if (pDatabase->CheckVersion(1) == 0)
            nFailure = db.nVersionInvalid;
        else if (pDatabase->Check(1) != 1)
            nFailure = db.nMistake;
    }
    // Its box shows with the file let go.
    return nFailure != 0 ? FailSystemCheck(nFailure) : TRUE;
}

CString TemplatePath(const CString& folder, LPCTSTR lpszName)
{
    // Combined part by part, so the folder's own separator is kept.
    return AfxPathCombine(AfxPathCombine(folder, "Template"), lpszName);
}

BOOL DeleteTemporary(LPCTSTR lpszPath, int nShowProgress, void (CDatabaseFileChecks::*pfnRemoveEntry)(const CString&))
{
    CDatabaseFileChecks* pChecks = GetDatabaseFileChecks();
    if (pChecks == nullptr || lpszPath == nullptr || *lpszPath == '\0')
        return FALSE;
    const CString path(lpszPath);
    CUiServices& ui = AfxGetUiServices();
    if (nShowProgress) {
        ui.ProgressBegin("Progress", 1);
        ui.ProgressSetText("Deleting temporary file(s)");
    }
    (pChecks->*pfnRemoveEntry)(path);
    BOOL bGone = TRUE;
    if (::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES) {
        CString error;
        bGone = ui.MoveToTrash(path, error);
        if (!bGone)
            ui.InfoBox(path + "\n" + error, nullptr, TRUE);
    }
    if (nShowProgress)
        ui.ProgressEnd();
    return bGone;
}

} // namespace

DWORD GetRequiredDatabaseVersion(int nKind, int nMode)
{
    if (nMode != DatabaseVersionHighest && nMode != DatabaseVersionLowest)
        return 0;
    for (const RequiredVersion& row : kRequiredVersions) {
        if (row.nKind == nKind)
            return nMode == DatabaseVersionHighest ? row.highest : row.lowest;
    }
    return 0;
}

void FormatDatabaseVersion(CString& strResult, int nKind)
{
    const DWORD version = GetRequiredDatabaseVersion(nKind, DatabaseVersionHighest);
    strResult.Format("%u.%u.%u.%u", version >> 24 & 0xFF, version >> 16 & 0xFF, version >> 8 & 0xFF, version & 0xFF);
}

DWORD ParseVersionNumber(LPCTSTR lpszText)
{
    if (lpszText == nullptr)
        return 0;
    VersionScanner scanner(lpszText);
    long parts[4] = {0, 0, 0, 0};
    int nItems = 0;
    for (int i = 0; i < 4; ++i) {
        if (!scanner.ReadNumber(parts[i]))
            break;
        ++nItems;
        scanner.SkipBlanks();
        char separator = 0;
        if (!scanner.ReadChar(separator))
            break;
        ++nItems;
        if (separator != '.')
            return 0;
    }
    // Three, five or seven items: an eighth is text after the last part.
    if (nItems != 3 && nItems != 5 && nItems != 7)
        return 0;
    for (long part : parts) {
        if (part < 0 || part > 255)
            return 0;
    }
    return PackVersion(static_cast<DWORD>(parts[0]), static_cast<DWORD>(parts[1]), static_cast<DWORD>(parts[2]),
                       static_cast<DWORD>(parts[3]));
}

BOOL CompactDatabase(LPCTSTR lpszSource, LPCTSTR lpszDestination, LPCTSTR lpszPassword, int nShowMessage)
{
    try {
        CDaoWorkspace::CompactDatabase(lpszSource, lpszDestination, dbLangGeneral, 0,
                                       lpszPassword != nullptr ? lpszPassword : "");
    } catch (CException* e) {
        if (nShowMessage)
            AfxGetUiServices().MessageBox("Error by Database compacting", CString(), MB_OK);
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL OpenSystemDatabases()
{
    const SystemDatabaseCheck parameters{ParametersDatabasePath,
                                         &CDatabaseFileChecks::OpenParametersDatabase,
                                         IDS_PARAMETERS_DB_NOT_OPENED,
                                         IDS_PARAMETERS_DB_VERSION_INVALID,
                                         IDS_PARAMETERS_DB_MISTAKE};
    const SystemDatabaseCheck personals{PersonalsDatabasePath,
                                        &CDatabaseFileChecks::OpenPersonalsDatabase,
                                        IDS_PERSONALS_DB_NOT_OPENED,
                                        IDS_PERSONALS_DB_VERSION_INVALID,
                                        IDS_PERSONALS_DB_MISTAKE};
    return CheckSystemDatabase(parameters) && CheckSystemDatabase(personals);
}

BOOL CheckPersonalFileTemplate()
{
    CDatabaseFileChecks* pChecks = GetDatabaseFileChecks();
    if (pChecks == nullptr)
        return FALSE;
    return pChecks->CheckPersonalFile(GetPersonalFileTemplatePath(), 1, 1) != 0;
}

CString GetPersonalFileTemplatePath()
{
    return TemplatePath(PersonalFilesDirectory, "PersonalFileTemplate.pdb");
}

CString GetCalibrationFileTemplatePath()
{
    return TemplatePath(PersonalFilesDirectory, "CalibrationFileTemplate.cdb");
}

BOOL CheckRaceFileTemplate()
{
    CDatabaseFileChecks* pChecks = GetDatabaseFileChecks();
    if (pChecks == nullptr)
        return FALSE;
    return pChecks->CheckRaceFile(TemplatePath(RaceFilesDirectory, "RaceFileTemplate.rdb"), 1, 1) != 0;
}

BOOL DeleteTemporaryFile(LPCTSTR lpszPath, int nShowProgress)
{
    return DeleteTemporary(lpszPath, nShowProgress, &CDatabaseFileChecks::RemoveTemporaryFileEntry);
}

BOOL DeleteTemporaryRaceFile(LPCTSTR lpszPath, int nShowProgress)
{
    return DeleteTemporary(lpszPath, nShowProgress, &CDatabaseFileChecks::RemoveTemporaryRaceFileEntry);
}

BOOL IsFileAlreadyOpen(LPCTSTR lpszPath, int nShowMessage)
{
    const COpenDocumentSource* pSource = GetOpenDocumentSource();
    if (pSource == nullptr || lpszPath == nullptr || *lpszPath == '\0')
        return FALSE;
    for (const CString& open : pSource->GetOpenFilePaths()) {
        if (AfxComparePathNoCase(open, lpszPath) == 0) {
            if (nShowMessage)
                AfxGetUiServices().InfoBox(FormatWithPath(IDS_FILE_STILL_OPENED, lpszPath), nullptr, TRUE);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CheckFileReadable(LPCTSTR lpszPath, int nShowMessage)
{
    CFile file;
    if (lpszPath != nullptr && *lpszPath != '\0' &&
        file.Open(lpszPath, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) {
        file.Close();
        return TRUE;
    }
    if (nShowMessage)
        AfxGetUiServices().InfoBox(FormatWithPath(IDS_FILE_DOESNT_EXIST, lpszPath), nullptr, TRUE);
    return FALSE;
}

void SetFieldOrNull(CDaoRecordset& set, LPCTSTR lpszName, LPCTSTR lpszValue)
{
    if (lpszValue == nullptr || *lpszValue == '\0')
        set.SetFieldValueNull(lpszName);
    else
        set.SetFieldValue(lpszName, lpszValue);
}

void SetFieldFloatOrNull(CDaoRecordset& set, LPCTSTR lpszName, float fValue)
{
    if (!std::isfinite(fValue))
        set.SetFieldValueNull(lpszName);
    else
        set.SetFieldValue(lpszName, DoubleToStoredText(fValue, 0, 6));
}

void SetFieldIntText(CDaoRecordset& set, LPCTSTR lpszName, int nValue)
{
    CString text;
    text.Format("%d", nValue);
    set.SetFieldValue(lpszName, text);
}

void FilterPersonRecords(LONG nPersonId, BOOL bReRead)
{
    const std::vector<COleVariant> params{COleVariant(nPersonId)};
    if (bReRead && g_pMPE_PersonsSet != nullptr)
        g_pMPE_PersonsSet->OpenSql("SELECT * FROM [PERSONS] WHERE ID = ?1", params);
    // Of the personals tables only these two carry a person id.
    if (g_pMPE_FLsSet != nullptr)
        g_pMPE_FLsSet->OpenSql("SELECT * FROM [FLs] WHERE PERSONID = ?1", params);
    if (g_pMPE_PersonsStatisticDataSet != nullptr)
        g_pMPE_PersonsStatisticDataSet->OpenSql("SELECT * FROM [PERSONSSTATISTICDATA] WHERE PERSONID = ?1", params);
}

StoredNameMove MoveFileToStoredName(const CString& strPath, const CString& strStoredName, BOOL bRaceFile,
                                    CString* pNewPath)
{
    if (pNewPath != nullptr)
        *pNewPath = strPath;
    if (strStoredName.IsEmpty())
        return StoredNameMove::Unchanged;
    const CString strOldName = AfxPathFileName(strPath);
    if (strOldName.CompareNoCase(strStoredName) == 0)
        return StoredNameMove::Unchanged;
    const CString strNewPath = AfxPathCombine(AfxPathFolder(strPath), strStoredName);
    if (::PathFileExists(strNewPath))
        return StoredNameMove::Taken;
    if (!::MoveFile(strPath, strNewPath))
        return StoredNameMove::Failed;
    CDaoRecordset* pIndex = bRaceFile ? static_cast<CDaoRecordset*>(g_pMPE_RFLsSet)
                                      : static_cast<CDaoRecordset*>(g_pMPE_FLsSet);
    if (pIndex != nullptr && pIndex->m_pDatabase != nullptr) {
        try {
            if (bRaceFile)
                pIndex->m_pDatabase->Execute("UPDATE [RFLs] SET FileName = ?1 WHERE FileName = ?2",
                                             {COleVariant(strStoredName), COleVariant(strOldName)});
            else
                pIndex->m_pDatabase->Execute(
                    "UPDATE [FLs] SET FileName = ?1 WHERE FileType = 'FILETYPE_PFL' AND FileName = ?2",
                    {COleVariant(strStoredName), COleVariant(strOldName)});
        } catch (CDaoException* e) {
            // An index that cannot follow would lose the file: the old name stays.
            e->Delete();
            ::MoveFile(strNewPath, strPath);
            return StoredNameMove::Failed;
        }
    }
    if (pNewPath != nullptr)
        *pNewPath = strNewPath;
    return StoredNameMove::Moved;
}

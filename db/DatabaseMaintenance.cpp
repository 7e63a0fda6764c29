#include "db/DatabaseMaintenance.h"

#include "db/CDB_MorvexPersonals.h"
#include "db/CDB_PFL.h"
#include "db/CDB_RFL.h"
#include "db/CMOTable.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "db/DatabaseFileHelpers.h"
#include "db/generated/PersonalsSets.h"
#include "model/FileTypes.h"
#include "model/CMOMVX_Errors.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CException.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/FileSystem.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "res/resource.h"

#include <functional>

namespace {

constexpr int kPersonalFileType = 16;
constexpr int kProgressWidthPercent = 20;
constexpr LPCTSTR kBackupName = "Copy of MorvexPersonals.mvb";

CMaintenanceDialogs* g_pMaintenanceDialogs = nullptr;

CString LoadText(UINT nId)
{
    CString text;
    text.LoadString(nId);
    return text;
}

CString Formatted(UINT nId, LPCTSTR lpszValue)
{
    CString text;
    text.Format(LoadText(nId).GetString(), lpszValue);
    return text;
}

BOOL Ask(UINT nId)
{
    return AfxGetUiServices().QuestionBox(LoadText(nId), FALSE, FALSE, nullptr, FALSE) == QuestionAnswer::Yes;
}

BOOL EndsWithNoCase(const CString& name, LPCTSTR lpszExtension)
{
    const int nLength = static_cast<int>(CString(lpszExtension).GetLength());
    return name.GetLength() >= nLength && name.Right(nLength).CompareNoCase(lpszExtension) == 0;
}

// A name from an index row may only name a file directly inside the
// folder: a separator, a drive or a dot name would let a row reach
// elsewhere.
BOOL IsPlainFileName(const CString& name, LPCTSTR lpszExtension)
{
    if (name.IsEmpty() || name == "." || name == "..")
        return FALSE;
    if (name.Find('\\') >= 0 || name.Find('/') >= 0 || name.Find(':') >= 0)
        return FALSE;
    return EndsWithNoCase(name, lpszExtension) && name.GetLength() > CString(lpszExtension).GetLength();
}

// The entries a "*.*" search of the folder returns, in its order.
std::vector<WIN32_FIND_DATA> FolderEntries(const CString& folder)
{
    std::vector<WIN32_FIND_DATA> entries;
    WIN32_FIND_DATA data{};
    HANDLE hFind = FindFirstFile(folder + "*.*", &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return entries;
    do
        entries.push_back(data);
    while (FindNextFile(hFind, &data));
    FindClose(hFind);
    return entries;
}

BOOL IsFileEntry(const WIN32_FIND_DATA& entry, LPCTSTR lpszExtension)
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           EndsWithNoCase(CString(entry.cFileName), lpszExtension);
}

// Runs the deletes on the personals database in one transaction: any
// failure, the commit's included, leaves every row as it was.
BOOL InPersonalsTransaction(CDaoDatabase* pDatabase, const std::function<BOOL()>& work)
{
    if (pDatabase == nullptr)
        return FALSE;
    try {
        pDatabase->BeginTrans();
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    BOOL bDone = FALSE;
    try {
        bDone = work();
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
    }
    if (!bDone) {
        try {
            pDatabase->Rollback();
        } catch (CException* e) {
            e->Delete();
        }
        return FALSE;
    }
    try {
        pDatabase->CommitTrans();
    } catch (CException* e) {
        // A failed commit has rolled everything back already.
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

CDaoDatabase* PersonalsDatabase()
{
    if (g_pMPE_FLsSet != nullptr)
        return g_pMPE_FLsSet->m_pDatabase;
    return g_pMPE_RFLsSet != nullptr ? g_pMPE_RFLsSet->m_pDatabase : nullptr;
}

// The personal-file index: [PERSONS] with bClearPersons, the file type's
// [FLs] rows and, with bClearStatistics, [PersonsStatisticData].
BOOL ClearPersonalIndex(BOOL bClearPersons, int nFileType, BOOL bClearStatistics)
{
    if (g_pMPE_FLsSet == nullptr)
        return FALSE;
    CProgressBar progress("Progress", kProgressWidthPercent, 3);
    progress.SetText("Making database copy");
    if (!BackupPersonalsDatabase())
        return FALSE;
    progress.StepIt();
    return InPersonalsTransaction(PersonalsDatabase(), [&]() -> BOOL {
        if (bClearPersons) {
            progress.SetText("Clearing persons table");
            if (g_pMPE_PersonsSet == nullptr || !g_pMPE_PersonsSet->DeleteWhere(""))
                return FALSE;
        }
        progress.SetText("Clearing FLs table");
        if (!g_pMPE_FLsSet->DeleteWhere("WHERE FILETYPE = ?1", {COleVariant(GetFileTypeName(nFileType))}))
            return FALSE;
        progress.StepIt();
        if (bClearStatistics) {
            progress.SetText("Clearing PersonsStatisticData table");
            if (g_pMPE_PersonsStatisticDataSet != nullptr && !g_pMPE_PersonsStatisticDataSet->DeleteWhere(""))
                return FALSE;
        }
        progress.StepIt();
        return TRUE;
    });
}

BOOL ClearRaceIndex()
{
    if (g_pMPE_RFLsSet == nullptr)
        return FALSE;
    CProgressBar progress("Progress", kProgressWidthPercent, 3);
    progress.SetText("Making race database copy");
    if (!BackupPersonalsDatabase())
        return FALSE;
    progress.StepIt();
    progress.SetText("Clearing race files table");
    return InPersonalsTransaction(PersonalsDatabase(), [] { return g_pMPE_RFLsSet->DeleteWhere(""); });
}

// What differs between the personal-file and the race-file commands.
struct FileKind {
    const CString& folder;
    LPCTSTR lpszExtension;
    MorvexDatabaseKind databaseKind;
    LPCTSTR lpszTemporaryName;
    int nBadFilesKind;
    UINT nFilterId;
    BOOL (*check)(const CString& path, BOOL bShowErrors);
};

BOOL CheckPersonal(const CString& path, BOOL bShowErrors)
{
    CDB_PFL file(path, FALSE);
    return file.CheckFile(TRUE, bShowErrors);
}

BOOL CheckRace(const CString& path, BOOL bShowErrors)
{
    CDB_RFL file(path, FALSE);
    return file.CheckFile(TRUE, bShowErrors);
}

const FileKind& PersonalKind()
{
    static const FileKind kind{PersonalFilesDirectory, PersonalFileExtension, MorvexDatabaseKind::PersonalFile,
                               "Copy of PersonalFile.mvb", BadFilesKindPersonal, IDS_PERSONAL_FILES_FILTER,
                               &CheckPersonal};
    return kind;
}

const FileKind& RaceKind()
{
    static const FileKind kind{RaceFilesDirectory, RaceFileExtension, MorvexDatabaseKind::RaceFile,
                               "Copy of RaceFile.mvb", BadFilesKindRace, IDS_RACE_FILES_FILTER, &CheckRace};
    return kind;
}

void ShowBadFiles(const std::vector<CString>& paths, int nKind)
{
    if (!paths.empty() && CMaintenanceDialogs::Get() != nullptr)
        CMaintenanceDialogs::Get()->ShowBadFiles(paths, nKind);
}

// Reads the file names of the index rows, deletes the rows (and riders)
// in one transaction, then the files the rows named. Rows go first: a
// file that cannot be deleted is merely unindexed, never indexed but gone.
template <class TSet>
void ClearIndexAndFiles(TSet* pSet, LPCTSTR lpszSelect, const CString& folder, LPCTSTR lpszExtension,
                        LPCTSTR lpszLastStep, const std::function<BOOL()>& deleteRows)
{
    if (pSet == nullptr)
        return;
    CWaitCursor wait;
    if (!BackupPersonalsDatabase())
        return;
    std::vector<CString> paths;
    if (pSet->OpenSql(lpszSelect) > 0) {
        for (; !pSet->IsEOF(); pSet->MoveNext()) {
            if (IsPlainFileName(pSet->m_FileName, lpszExtension))
                paths.push_back(folder + pSet->m_FileName);
        }
    }
    if (pSet->IsOpen())
        pSet->Close();

    CProgressBar progress("Progress", kProgressWidthPercent, static_cast<int>(paths.size()) + 1);
    progress.SetText(lpszLastStep);
    if (!InPersonalsTransaction(PersonalsDatabase(), deleteRows))
        return;
    progress.StepIt();
    for (const CString& path : paths) {
        progress.SetText(Formatted(IDS_DELETING_FILE, path));
        DeleteFile(path); // one that cannot go is skipped
        progress.StepIt();
    }
}

void RefreshIndex(const FileKind& kind, CProgressStepTarget* pProgress,
                  void (CDB_MorvexPersonals::*add)(LPCTSTR), CDB_MorvexPersonals& personals)
{
    const std::vector<WIN32_FIND_DATA> entries = FolderEntries(kind.folder);
    if (entries.empty())
        return;
    const int nSteps = static_cast<int>(entries.size()) + 1;
    std::unique_ptr<CProgressBar> progress;
    if (pProgress == nullptr)
        progress = std::make_unique<CProgressBar>("Progress", kProgressWidthPercent, nSteps);
    std::vector<CString> badFiles;
    for (const WIN32_FIND_DATA& entry : entries) {
        CString step;
        step.Format("Importing %s", entry.cFileName);
        if (pProgress != nullptr)
            pProgress->OnProgressStep(step, nSteps);
        else {
            progress->SetText(step);
            progress->StepIt();
        }
        if (!IsFileEntry(entry, kind.lpszExtension))
            continue;
        const CString path = kind.folder + entry.cFileName;
        if (kind.check(path, FALSE))
            (personals.*add)(path);
        else
            badFiles.push_back(path);
    }
    progress.reset();
    ShowBadFiles(badFiles, kind.nBadFilesKind);
}

// An import keeps every file's findings: each check empties the global
// list, so they are collected after each file and put back at the end.
void ImportFiles(const FileKind& kind, UINT nTitleId,
                 void (CDB_MorvexPersonals::*add)(LPCTSTR), CDB_MorvexPersonals& personals,
                 const std::function<int(const std::vector<COleVariant>&)>& countIndexed)
{
    CWaitCursor wait;
    std::vector<CString> paths;
    if (CMaintenanceDialogs::Get() == nullptr ||
        !CMaintenanceDialogs::Get()->ChooseFiles(LoadText(kind.nFilterId), LoadText(nTitleId), kind.folder, TRUE,
                                                 paths))
        return;
    CCollectedErrors findings;
    findings.Collect();
    CProgressBar progress("Progress", kProgressWidthPercent, static_cast<int>(paths.size()));
    for (const CString& path : paths) {
        CString step;
        step.Format("Importing %s", path.GetString());
        progress.SetText(step);
        if (g_pMOMVX_Errors != nullptr)
            g_pMOMVX_Errors->RemoveAll();
        if (countIndexed({COleVariant(AfxPathFileName(path))}) > 0) {
            MorvexReportError(0, 1001, CString("File  [") + path + "]  already in database", "");
        } else if (EndsWithNoCase(path, kind.lpszExtension)) {
            if (kind.check(path, FALSE))
                (personals.*add)(path);
            else // after the check's own records, which stay in the list
                MorvexReportError(0, 1001, CString("File  [") + path + "]  containes errors", "");
        }
        findings.Collect();
        progress.StepIt();
    }
    findings.Publish();
    if (g_pMOMVX_Errors != nullptr && !g_pMOMVX_Errors->IsEmpty())
        ShowErrorsDialog();
}

// Compacts into the temporary copy, then renames it over the file in one
// step: the original is never gone before its replacement is in place.
// FALSE when the copy could not take the file's place (the copy is
// removed, the file unchanged); a failed compaction has shown DAO's box.
BOOL CompactOne(const FileKind& kind, const CString& path)
{
    const CString temporary = kind.folder + kind.lpszTemporaryName;
    if (PathFileExists(temporary))
        DeleteFile(temporary);
    if (!CompactDatabase(path, temporary, GetDatabasePassword(kind.databaseKind), TRUE)) {
        if (PathFileExists(temporary))
            DeleteFile(temporary);
        return TRUE; // DAO's box has told the user; the file stays as it was
    }
    if (!MoveFileEx(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFile(temporary);
        return FALSE;
    }
    return TRUE;
}

void CompactAll(const FileKind& kind, UINT nQuestionId)
{
    if (!Ask(nQuestionId))
        return;
    std::vector<CString> files;
    for (const WIN32_FIND_DATA& entry : FolderEntries(kind.folder)) {
        if (IsFileEntry(entry, kind.lpszExtension))
            files.push_back(kind.folder + entry.cFileName);
    }
    if (files.empty())
        return;
    const CString rescue = kind.folder + "Rescue\\";
    if (!PathFileExists(rescue))
        CreateDirectory(rescue, nullptr);

    std::vector<CString> badFiles;
    {
        CProgressBar progress("Progress", kProgressWidthPercent, static_cast<int>(files.size()));
        for (auto it = files.rbegin(); it != files.rend(); ++it) {
            progress.SetText(Formatted(IDS_COMPACTING_FILE, *it));
            // The check object is gone before the compaction opens the file.
            if (!kind.check(*it, FALSE)) {
                badFiles.push_back(*it);
                progress.StepIt();
                continue;
            }
            const CString backup = rescue + AfxPathFileName(*it);
            if (!CopyFile(*it, backup, FALSE)) {
                AfxGetUiServices().InfoBox(CString("No rescue copy of ") + *it + " could be made in " + rescue +
                                               "; the files were not compacted further.",
                                           nullptr, FALSE);
                break;
            }
            if (CompactOne(kind, *it))
                DeleteFile(backup);
            else
                badFiles.push_back(*it);
            progress.StepIt();
        }
    }
    ShowBadFiles(badFiles, kind.nBadFilesKind);
}

void TestFile(const FileKind& kind, LPCTSTR lpszPath, UINT nTitleId)
{
    CWaitCursor wait;
    CString path = lpszPath != nullptr ? CString(lpszPath) : CString();
    if (path.IsEmpty()) {
        std::vector<CString> paths;
        if (CMaintenanceDialogs::Get() == nullptr ||
            !CMaintenanceDialogs::Get()->ChooseFiles(LoadText(kind.nFilterId), LoadText(nTitleId), kind.folder,
                                                     FALSE, paths) ||
            paths.empty())
            return;
        path = paths.front();
    }
    if (kind.check(path, TRUE))
        AfxGetUiServices().InfoBox(LoadText(IDS_NO_ERRORS), nullptr, FALSE);
}

} // namespace

namespace {

// The file copied into the kind's Rescue folder first (an earlier copy is
// replaced only once the new one is whole), then compacted in place.
BOOL CompactWithRescueCopy(const FileKind& kind, const CString& path)
{
    const CString rescue = kind.folder + "Rescue\\";
    if (!PathFileExists(rescue))
        CreateDirectory(rescue, nullptr);
    const CString backup = rescue + kind.lpszTemporaryName;
    const CString partial = backup + ".part";
    if (!CopyFile(path, partial, FALSE) ||
        !MoveFileEx(partial, backup, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFile(partial);
        AfxGetUiServices().InfoBox(CString("No rescue copy of ") + path + " could be made in " + rescue +
                                       "; the file was not compacted.",
                                   nullptr, FALSE);
        return FALSE;
    }
    return CompactOne(kind, path);
}

} // namespace

BOOL CompactPersonalFile(const CString& path) { return CompactWithRescueCopy(PersonalKind(), path); }

BOOL CompactRaceFile(const CString& path) { return CompactWithRescueCopy(RaceKind(), path); }

BOOL DeletePersonRecords(LONG nPersonId, BOOL bDeleteFiles)
{
    CDaoDatabase* pDatabase = PersonalsDatabase();
    if (pDatabase == nullptr)
        return FALSE;
    if (bDeleteFiles && g_pMPE_FLsSet != nullptr) {
        try {
            g_pMPE_FLsSet->DeleteFilesOfPerson(nPersonId, CMPE_FLsSet::AllFileTypes);
        } catch (CException* e) {
            e->ReportError();
            e->Delete();
            return FALSE;
        }
    }
    return InPersonalsTransaction(pDatabase, [&] {
        // Rows of the person's files would point at nobody.
        CDaoRecordset left(pDatabase);
        left.Open(dbOpenSnapshot, "SELECT COUNT(*) FROM [FLs] WHERE PERSONID = ?1", 0, {COleVariant(nPersonId)});
        const long nLeft = static_cast<long>(left.GetFieldValue(0).AsInteger());
        left.Close();
        if (nLeft != 0)
            return FALSE;
        pDatabase->Execute("DELETE FROM [PERSONSSTATISTICDATA] WHERE PERSONID = ?1", {COleVariant(nPersonId)});
        CMPE_PersonsSet persons(pDatabase);
        persons.DeletePersonById(nPersonId);
        persons.Close();
        return TRUE;
    });
}

CMaintenanceDialogs* CMaintenanceDialogs::Get()
{
    return g_pMaintenanceDialogs;
}

CMaintenanceDialogs* CMaintenanceDialogs::Set(CMaintenanceDialogs* pDialogs)
{
    CMaintenanceDialogs* pPrevious = g_pMaintenanceDialogs;
    g_pMaintenanceDialogs = pDialogs;
    return pPrevious;
}

CString GetPersonalsBackupPath()
{
    return PersonalFilesDirectory + "Rescue\\" + kBackupName;
}

BOOL BackupPersonalsDatabase()
{
    // The table objects hold the database open, but every write is
    // committed (no journal left behind), so a file copy is consistent.
    const CString rescue = PersonalFilesDirectory + "Rescue";
    if (!PathFileExists(rescue))
        CreateDirectory(rescue, nullptr);
    if (CopyFile(PersonalsDatabasePath, GetPersonalsBackupPath(), FALSE))
        return TRUE;
    AfxGetUiServices().InfoBox(CString("The copy of ") + PersonalsDatabaseName + " could not be made in " + rescue +
                                   "; nothing was changed.",
                               nullptr, FALSE);
    return FALSE;
}

void CDB_MorvexPersonals::ClearPersonalDatabase(BOOL bClearPersons, int nFileType, BOOL bAsk)
{
    if (bAsk && !Ask(IDS_ASK_CLEAR_PERSONALS))
        return;
    ClearPersonalIndex(bClearPersons, nFileType, TRUE);
}

void CDB_MorvexPersonals::ClearRaceDatabase(BOOL bAsk)
{
    if (bAsk && !Ask(IDS_ASK_CLEAR_RACES))
        return;
    ClearRaceIndex();
}

void CDB_MorvexPersonals::ClearPersonalDatabaseAndFiles(BOOL bAsk)
{
    if (bAsk && !Ask(IDS_ASK_CLEAR_PERSONALS_AND_FILES))
        return;
    // The riders go, so their statistics go too: a new rider could
    // otherwise be given a cleared rider's id and inherit the data.
    ClearIndexAndFiles(g_pMPE_FLsSet, "SELECT * FROM [FLs]", PersonalFilesDirectory, PersonalFileExtension,
                       "Deleting records from MorvexPersonals.mvb", []() -> BOOL {
                           return (g_pMPE_PersonsSet == nullptr || g_pMPE_PersonsSet->DeleteWhere("")) &&
                                  (g_pMPE_PersonsStatisticDataSet == nullptr ||
                                   g_pMPE_PersonsStatisticDataSet->DeleteWhere("")) &&
                                  g_pMPE_FLsSet->DeleteWhere("");
                       });
}

void CDB_MorvexPersonals::ClearRaceDatabaseAndFiles(BOOL bAsk)
{
    if (bAsk && !Ask(IDS_ASK_CLEAR_RACES_AND_FILES))
        return;
    ClearIndexAndFiles(g_pMPE_RFLsSet, "SELECT * FROM [RFLs]", RaceFilesDirectory, RaceFileExtension,
                       "Deleting records from MorvexRaces.mvb", [] { return g_pMPE_RFLsSet->DeleteWhere(""); });
}

void CDB_MorvexPersonals::RefreshPersonalDatabase(BOOL bClearPersons, BOOL bAsk, CProgressStepTarget* pProgress,
                                                  int nFileType)
{
    if (bAsk && !Ask(IDS_ASK_REFRESH_PERSONALS))
        return;
    if (!ClearPersonalIndex(bClearPersons, nFileType, FALSE))
        return;
    if (nFileType != kPersonalFileType)
        return;
    RefreshIndex(PersonalKind(), pProgress, &CDB_MorvexPersonals::AddPersonalFileToDatabase, *this);
}

void CDB_MorvexPersonals::RefreshRaceDatabase(BOOL bAsk, CProgressStepTarget* pProgress)
{
    if (bAsk && !Ask(IDS_ASK_REFRESH_RACES))
        return;
    if (!ClearRaceIndex())
        return;
    RefreshIndex(RaceKind(), pProgress, &CDB_MorvexPersonals::AddRaceFileToDatabase, *this);
}

void CDB_MorvexPersonals::ImportPersonalFiles()
{
    ImportFiles(PersonalKind(), IDS_IMPORT_PERSONAL_FILES_TITLE,
                &CDB_MorvexPersonals::AddPersonalFileToDatabase, *this,
                [](const std::vector<COleVariant>& name) {
                    if (g_pMPE_FLsSet == nullptr)
                        return 0;
                    std::vector<COleVariant> params = {COleVariant(GetFileTypeName(kPersonalFileType))};
                    params.insert(params.end(), name.begin(), name.end());
                    const int n = g_pMPE_FLsSet->OpenSql("SELECT * FROM [FLs] WHERE FILETYPE = ?1 AND FILENAME = ?2",
                                                         params);
                    if (g_pMPE_FLsSet->IsOpen())
                        g_pMPE_FLsSet->Close();
                    return n;
                });
}

void CDB_MorvexPersonals::ImportRaceFiles()
{
    ImportFiles(RaceKind(), IDS_IMPORT_RACE_FILES_TITLE, &CDB_MorvexPersonals::AddRaceFileToDatabase, *this,
                [](const std::vector<COleVariant>& name) {
                    if (g_pMPE_RFLsSet == nullptr)
                        return 0;
                    const int n = g_pMPE_RFLsSet->OpenSql("SELECT * FROM [RFLs] WHERE FILENAME = ?1", name);
                    if (g_pMPE_RFLsSet->IsOpen())
                        g_pMPE_RFLsSet->Close();
                    return n;
                });
}

void CompactAllPersonalFiles()
{
    CompactAll(PersonalKind(), IDS_ASK_COMPACT_PERSONAL_FILES);
}

void CompactAllRaceFiles()
{
    CompactAll(RaceKind(), IDS_ASK_COMPACT_RACE_FILES);
}

void TestPersonalFile(LPCTSTR lpszPath)
{
    TestFile(PersonalKind(), lpszPath, IDS_TEST_PERSONAL_FILE_TITLE);
}

void TestRaceFile(LPCTSTR lpszPath)
{
    TestFile(RaceKind(), lpszPath, IDS_TEST_RACE_FILE_TITLE);
}

void ShowDatabaseProperties()
{
    if (CMaintenanceDialogs::Get() != nullptr)
        CMaintenanceDialogs::Get()->ShowDatabaseProperties();
}

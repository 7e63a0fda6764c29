/*
 * Creates the file of a new race and enters it in the race index. The file is written through a
 * CRaceFileDraft, which removes it if writing fails; after the commit the index entry is added and
 * checked, and from then on this code has to remove the file itself. Callers get the path on
 * success and an empty string after any failure, which has already been reported.
 */
#include "session/race/NewRaceFile.h"

#include "db/CDB_MorvexPersonals.h"
#include "db/CMOTable.h"
#include "db/generated/PersonalsSets.h"
#include "db/DatabaseFileHelpers.h"
#include "model/MorvexGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/CException.h"
#include "platform/base/FileSystem.h"
#include "platform/base/PathHelpers.h"
#include "platform/dao/CDaoDatabase.h"
#include "res/resource.h"
#include "session/race/CRaceFileDraft.h"

namespace {

void Report(UINT nFormatId, const CString& strDetail)
{
    CString strFormat, strText;
    strFormat.LoadString(nFormatId);
    strText.Format(strFormat, strDetail.GetString());
    ShowInfoMessage(strText, nullptr, FALSE);
}

void WriteRows(CDaoDatabase& database, const CNewRace& race)
{
    // Rows that came with the template go first, which leaves the row inserted next as the only
    // one in [GENERAL].
    for (const char* table : {"[VALUES]", "[PERSONS]", "[GENERAL]"})
        database.Execute(CString("DELETE FROM ") + table);
    database.Execute("INSERT INTO [GENERAL] (Name, [Date], SubDeviceType, Town, Country, Sex, [Value], Comment, JustRace) "
                     "VALUES ('', ?1, ?2, '', '', '', ?3, '', 0)",
                     {COleVariant(race.date), COleVariant(race.strSubDeviceType), COleVariant(race.dDistance)});
    for (const CNewRaceRacer& racer : race.racers)
        database.Execute("INSERT INTO [PERSONS] (ID, LastName, FirstName, Sort, DeviceID, Color, Disqualified, FinalTime) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, 0)",
                         {COleVariant(racer.nId), COleVariant(racer.strLastName), COleVariant(racer.strFirstName),
                          COleVariant(static_cast<LONG>(racer.nSort)), COleVariant(racer.strDeviceID),
                          COleVariant(static_cast<LONG>(racer.dwColor))});
    CString strVersion;
    FormatDatabaseVersion(strVersion, DatabaseKindRaceFile);
    database.Execute("UPDATE [_MorvexInfo_] SET [Value] = ?1 WHERE Description = '_Version_'", {COleVariant(strVersion)});
    // A template without exactly one version row is rejected by throwing, which makes the draft
    // discard the whole file.
    if (database.GetRecordsAffected() != 1)
        AfxThrowDaoException(0, "The race-file template has no version row.");
}

BOOL HasIndexRow(const CString& strPath)
{
    // Also FALSE when the index set is not there, so a race that cannot be checked counts as not
    // entered. The index is searched by file name without the directory.
    return g_pMPE_RFLsSet != nullptr &&
           g_pMPE_RFLsSet->OpenSql("SELECT * FROM [RFLs] WHERE FileName = ?1",
                                   {COleVariant(AfxPathFileName(strPath))}, FALSE) > 0;
}

} // namespace

CString GetNewRaceFileName(const COleDateTime& date)
{
    CString strName;
    // The name is exact to the second: a race made at 14:30:07 ends in _143007.rdb, and a second
    // one made in that same second meets the first one's file and is refused.
    strName.Format("RACE_%s_%s%s", date.Format("%d%m%Y").GetString(), date.Format("%H%M%S").GetString(), ".rdb");
    return strName;
}

CString CreateNewRaceFile(const CNewRace& race)
{
    const CString strPath = AfxPathCombine(RaceFilesDirectory, GetNewRaceFileName(race.date));
    {
        // With false an existing file is never rewritten, so Begin cannot answer Reopened and the
        // default case below means Created.
        CRaceFileDraft draft(strPath, false);
        CString strError;
        switch (draft.Begin(strError)) {
        case CRaceFileDraft::Start::Exists:
            Report(IDS_RFL_NEW_FILE_EXISTS, strPath);
            return CString();
        case CRaceFileDraft::Start::Failed:
            Report(IDS_RFL_NEW_FILE_FAILED, strError);
            return CString();
        default:
            break;
        }
        try {
            WriteRows(draft.Database(), race);
            // Closes the file as well, so the index code below works on a finished one.
            draft.Commit();
        } catch (CException* e) {
            const CString strWhy = e->GetErrorMessageText();
            e->Delete();
            Report(IDS_RFL_NEW_FILE_FAILED, strWhy);
            return CString();
        }
    }
    // The index row; without it the race could never be found again.
    CString strWhy;
    try {
        CDB_MorvexPersonals personals(PersonalsDatabasePath);
        personals.AddRaceFileToDatabase(strPath);
    } catch (CException* e) {
        strWhy = e->GetErrorMessageText();
        e->Delete();
    }
    // Two checks are needed: the call may throw, or it may return without a row being there.
    if (!strWhy.IsEmpty() || !HasIndexRow(strPath)) {
        if (strWhy.IsEmpty())
            strWhy.Format("%s could not be entered in the race index.", strPath.GetString());
        // A row may have been written before the failure, so it is removed along with the file it
        // names.
        if (g_pMPE_RFLsSet != nullptr)
            g_pMPE_RFLsSet->DeleteWhere("WHERE FileName = ?1", {COleVariant(AfxPathFileName(strPath))});
        // The draft has committed and no longer removes the file, so it is done here.
        DeleteFile(strPath);
        Report(IDS_RFL_NEW_FILE_FAILED, strWhy);
        return CString();
    }
    return strPath;
}

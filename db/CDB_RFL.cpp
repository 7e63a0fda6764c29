/*
 * Decides whether a race file can be used and lists who is in it. The full check is a chain in
 * which access, extension, tables and version each end it on failure, while the content checks
 * after them only add records to an error list shared by the steps. The closing step judges the
 * file by that list. The content, listing and naming methods open record sets of their own on the
 * one database and give up at once when it is not open.
 */
#include "db/CDB_RFL.h"

#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CRFL_GeneralSet.h"
#include "db/DatabaseFileHelpers.h"
#include "db/FileCheckSupport.h"
#include "model/COpenFileHelper.h"
#include "platform/base/UiServices.h"
#include "res/resource.h"

#include <vector>

CDB_RFL::CDB_RFL(LPCTSTR lpszFileName, BOOL bExactVersion)
    : CMorvexDB(lpszFileName, MorvexDatabaseKind::RaceFile), m_bExactVersion(bExactVersion)
{
}

CDB_RFL::~CDB_RFL() = default;

BOOL CDB_RFL::CheckFile(BOOL bCheckVersion, BOOL bShowErrors)
{
    ClearErrorList();
    // Unlike the personal file's constructor, this one shows nothing: the
    // failed open is reported here.
    if (!CheckFileAccess(bShowErrors))
        return FALSE;
    CWaitCursor wait;
    // A wrong extension adds no record to the error list; a message box of its own tells the user.
    if (!FileNameEndsWith(".rdb")) {
        AfxGetUiServices().InfoBox(FormatFileText(IDS_RFL_NOT_VALID_FILE, GetFileName()), nullptr, TRUE);
        return FALSE;
    }
    // The tables come before the version because the version is itself read from [_MorvexInfo_].
    // Both steps empty the error list first, so the dialog shows only what the failing step found.
    if (!CheckTables()) {
        if (bShowErrors)
            ShowErrorsDialog();
        return FALSE;
    }
    if (bCheckVersion && !CheckVersion()) {
        if (bShowErrors)
            ShowErrorsDialog();
        return FALSE;
    }
    if (m_bExactVersion)
        return TRUE;
    // Again even when asked not to: a file of a wrong version must not pass.
    CheckVersion();
    // The content checks must follow CheckVersion, which clears the error list and would wipe
    // their findings. Their return values are ignored because they tell only whether a database
    // was open.
    CheckGeneral();
    CheckPersons();
    CheckValues();
    return FinishCheck(bShowErrors);
}

BOOL CDB_RFL::CheckTables()
{
    ClearErrorList();
    if (!IsOpen())
        return FALSE;
    CDaoDatabase* pDb = GetDatabase();
    const CString& file = GetFileName();
    // The chain stops at the first table that does not open, so the ones after it are not tried.
    return TableOpens<CRFL_MorvexInfoSet>(pDb, file, "_MorvexInfo_", RflSourceInfo,
                                          "Error by opening [_MorvexInfo_] table") &&
           TableOpens<CRFL_GeneralSet>(pDb, file, "GENERAL", RflSourceGeneral, "Error by opening [GENERAL] table") &&
           TableOpens<CRFL_PersonsSet>(pDb, file, "PERSONS", RflSourcePersons, "Error by opening [Persons] table") &&
           TableOpens<CRFL_ValuesSet>(pDb, file, "VALUES", RflSourceValues, "Error by opening [Values] table");
}

BOOL CDB_RFL::CheckVersion()
{
    ClearErrorList();
    if (!IsOpen())
        return FALSE;
    CString value;
    if (ReadVersionValue<CRFL_MorvexInfoSet>(GetDatabase(), GetFileName(), value, 0) != 1) {
        MorvexReportError(RflSourceInfo, MVX_ERROR_BLOCKING, "Database version info not valid!", "");
        return FALSE;
    }
    const DWORD dwHighest = GetRequiredDatabaseVersion(DatabaseKindRaceFile, DatabaseVersionHighest);
    // With m_bExactVersion both limits are the same number, which narrows the accepted range to
    // one version.
    const DWORD dwLowest =
        m_bExactVersion ? dwHighest : GetRequiredDatabaseVersion(DatabaseKindRaceFile, DatabaseVersionLowest);
    return CompareVersion(GetFileName(), ParseVersionNumber(value), dwHighest, dwLowest);
}

BOOL CDB_RFL::CollectFiles(COpenFileHelper& files, BOOL bByName, LPCTSTR lpszLastName, LPCTSTR lpszFirstName)
{
    if (!IsOpen())
        return FALSE;
    // Emptied only once the database is known to be open, so a FALSE return leaves the caller's
    // list as it was.
    files.RemoveAll();
    CString subDevice;
    // Read once, as all racers share the race's type. Without a [GENERAL] row it stays empty and
    // the racers are still listed.
    if (auto pGeneral = CreateSet<CRFL_GeneralSet>(GetDatabase(), GetFileName(), TRUE);
        pGeneral != nullptr && pGeneral->OpenSql("SELECT * FROM [GENERAL]") > 0)
        subDevice = pGeneral->m_SubDeviceType;
    auto pPersons = CreateSet<CRFL_PersonsSet>(GetDatabase(), GetFileName(), TRUE);
    if (pPersons != nullptr) {
        // The names are passed as parameters, so an apostrophe in one cannot break the SQL. A null
        // name is searched for as an empty string.
        const int nRows =
            bByName ? pPersons->OpenSql("SELECT * FROM [PERSONS] WHERE LASTNAME = ?1 AND FIRSTNAME = ?2",
                                        {COleVariant(lpszLastName != nullptr ? lpszLastName : ""),
                                         COleVariant(lpszFirstName != nullptr ? lpszFirstName : "")})
                    : pPersons->OpenSql("SELECT * FROM [PERSONS]");
        if (nRows > 0) {
            // Every entry carries the same path: a file with three racers is listed three times,
            // under three names.
            WalkRows(*pPersons,
                     [&] { files.AddFile(GetFileName(), pPersons->m_LastName, pPersons->m_FirstName, subDevice); });
        }
    }
    files.m_nByName = bByName;
    return TRUE;
}

CString CDB_RFL::GetStandardFileName()
{
    if (!IsOpen())
        return CString();
    auto pSet = CreateSet<CRFL_GeneralSet>(GetDatabase(), GetFileName(), TRUE);
    return pSet != nullptr ? pSet->BuildFileName() : CString();
}

BOOL CDB_RFL::CheckGeneral()
{
    if (!IsOpen())
        return FALSE;
    auto pSet = CreateSet<CRFL_GeneralSet>(GetDatabase(), GetFileName(), TRUE);
    // A set that could not be created counts as -1 and is reported like a table that fails to
    // open.
    const int nRows = pSet != nullptr ? pSet->OpenSql("SELECT * FROM [GENERAL]") : -1;
    if (nRows < 0) {
        MorvexReportError(RflSourceGeneral, MVX_ERROR_BLOCKING, "Error by opening [GENERAL] table", "");
        return TRUE;
    }
    if (nRows == 0) {
        MorvexReportError(RflSourceGeneral, MVX_ERROR_BLOCKING, "[GENERAL] table: Empty", "Unrecoverable");
        return TRUE;
    }
    if (nRows > 1) {
        MorvexReportError(RflSourceGeneral, MVX_ERROR_BLOCKING, "[GENERAL] table: Too manu records", "");
        return TRUE;
    }
    // While the sub-devices set is not loaded no type can be confirmed, so the file is blocked.
    if (g_pMPA_SubDevicesSet == nullptr || !g_pMPA_SubDevicesSet->SubDeviceTypeExists(pSet->m_SubDeviceType))
        MorvexReportError(RflSourceGeneral, MVX_ERROR_BLOCKING, "[GENERAL] table: Unknown subdevice type", "");
    if (pSet->m_Date.GetStatus() != COleDateTime::valid)
        MorvexReportError(RflSourceGeneral, MVX_ERROR_WARNING, "[GENERAL] table: Date not defined", "");
    return TRUE;
}

BOOL CDB_RFL::CheckPersons()
{
    if (!IsOpen())
        return FALSE;
    auto pSet = CreateSet<CRFL_PersonsSet>(GetDatabase(), GetFileName(), TRUE);
    // Below 1 covers both a failed open and an empty table.
    if (pSet == nullptr || pSet->OpenSql("SELECT * FROM [PERSONS]") < 1)
        MorvexReportError(RflSourcePersons, MVX_ERROR_BLOCKING, "[PERSONS] table: Empty", "Unrecoverable");
    return TRUE;
}

BOOL CDB_RFL::CheckValues()
{
    if (!IsOpen())
        return FALSE;
    struct Racer {
        short nId;
        CString last;
        CString first;
    };
    // With no racers the loop below does nothing and adds no record; CheckPersons reports that
    // case.
    std::vector<Racer> racers;
    if (auto pPersons = CreateSet<CRFL_PersonsSet>(GetDatabase(), GetFileName(), TRUE);
        pPersons != nullptr && pPersons->OpenSql("SELECT * FROM [PERSONS]") > 0)
        WalkRows(*pPersons, [&] { racers.push_back({pPersons->m_ID, pPersons->m_LastName, pPersons->m_FirstName}); });
    auto pValues = CreateSet<CRFL_ValuesSet>(GetDatabase(), GetFileName(), TRUE);
    for (const Racer& racer : racers) {
        BOOL bTime = FALSE;
        BOOL bDistance = FALSE;
        CString sql;
        sql.Format("SELECT * FROM [VALUES] WHERE PERSONID = %d", static_cast<int>(racer.nId));
        // A null set or a failed query leaves both flags FALSE, so the racer is reported and not
        // passed over.
        if (pValues != nullptr && pValues->OpenSql(sql) > 0) {
            // The flags gather over all rows, so order and repeats do not matter. Two RAM_TIME
            // rows without a RAM_DISTANCE row give bTime 1 and bDistance 0, which is reported.
            WalkRows(*pValues, [&] {
                bTime |= pValues->m_AnalysisModuleType.CompareNoCase("RAM_TIME") == 0;
                bDistance |= pValues->m_AnalysisModuleType.CompareNoCase("RAM_DISTANCE") == 0;
            });
        }
        if (bTime && bDistance)
            continue;
        CString message;
        message.Format("[VALUES] table: RAM_TIME and RAM_DISTANCE for person %s %s, doesn't exist",
                       racer.last.GetString(), racer.first.GetString());
        MorvexReportError(RflSourcePersons, MVX_ERROR_BLOCKING, message, "Unrecoverable");
    }
    return TRUE;
}

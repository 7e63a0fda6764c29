#pragma once
// The personals database "MorvexPersonals.mvb": its check, and the file
// index upkeep that puts one personal or race file into the index or takes
// it out again. The index operations work on the program-wide personals
// sets (g_pMPE_PersonsSet, g_pMPE_FLsSet, g_pMPE_RFLsSet), not on the
// check object's own connection.

#include "db/CMorvexDB.h"

class CProgressStepTarget;

class CDB_MorvexPersonals : public CMorvexDB {
public:
    // Opens the file exclusively with the system databases' password; a
    // failed open leaves the database null without a message.
    explicit CDB_MorvexPersonals(LPCTSTR lpszFileName);

    // Name, tables, then the sub-device key migration; FALSE silently when
    // not open.
    BOOL Check(int nShowErrors) override;
    BOOL CheckTables() override;
    using CMorvexDB::CheckVersion;
    // The stored version must be exactly the accepted one.
    BOOL CheckVersion(int nShowErrors);
    // Rewrites the old sub-device key "SDE_KELMAR" (any case) in [FLs].
    BOOL MigrateSubDeviceKeys();

    // Copies the file into the personal-files folder unless it lies there
    // already, then adds its rider (once per last and first name) and its
    // [FLs] row. A different file of the same name already in the folder
    // is refused with an error record instead of being indexed.
    void AddPersonalFileToDatabase(LPCTSTR lpszPath);
    // The same for race files, the race-files folder and [RFLs].
    void AddRaceFileToDatabase(LPCTSTR lpszPath);
    // Deletes the [FLs] rows of the file's name (personal files), then the
    // riders left without a personal file. Works without opening the file,
    // so a missing or damaged file loses its row too.
    void RemovePersonalFileFromDatabase(LPCTSTR lpszPath);
    // Deletes the [RFLs] rows of the file's name.
    void RemoveRaceFileFromDatabase(LPCTSTR lpszPath);

    // The Tools-menu maintenance of the index (db/DatabaseMaintenance.cpp).
    // Every clear first copies the personals database into the Rescue
    // folder and changes nothing when that copy fails; its deletes run in
    // one transaction, so a failed clear leaves the index as it was.
    void ClearPersonalDatabase(BOOL bClearPersons, int nFileType, BOOL bAsk);
    void ClearRaceDatabase(BOOL bAsk);
    // Deletes only plain file names of the right extension inside the folder.
    void ClearPersonalDatabaseAndFiles(BOOL bAsk);
    void ClearRaceDatabaseAndFiles(BOOL bAsk);
    // Rebuilds the index from the folder. The persons' statistics data
    // cannot be rebuilt from the files, so a refresh keeps it.
    void RefreshPersonalDatabase(BOOL bClearPersons, BOOL bAsk, CProgressStepTarget* pProgress, int nFileType);
    void RefreshRaceDatabase(BOOL bAsk, CProgressStepTarget* pProgress);
    void ImportPersonalFiles();
    void ImportRaceFiles();
};

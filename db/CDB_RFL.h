#pragma once
// The check of a race file (.rdb): its tables, its version, the race row,
// the racers and their value series. It repairs nothing.

#include "db/CMorvexDB.h"

class COpenFileHelper;

class CDB_RFL : public CMorvexDB {
public:
    // bExactVersion: the file must carry exactly the current version and no
    // content check runs (the race-file template). A failed open shows
    // nothing; the next check reports it.
    CDB_RFL(LPCTSTR lpszFileName, BOOL bExactVersion);
    ~CDB_RFL() override;

    BOOL CheckTables() override;
    BOOL CheckVersion() override;
    // The whole check; with bShowErrors a non-empty error list goes to the
    // errors dialog, and only blocking (1001) records fail the file.
    virtual BOOL CheckFile(BOOL bCheckVersion, BOOL bShowErrors);
    // One entry per racer (with bByName only that person), each with the
    // race's sub-device type; FALSE only without a database.
    virtual BOOL CollectFiles(COpenFileHelper& files, BOOL bByName, LPCTSTR lpszLastName, LPCTSTR lpszFirstName);

    // "RACE_<Name>_ddmmYYYY_HHMMSS.rdb"; empty without a database.
    CString GetStandardFileName();

    // Content checks: they add their findings and go on; FALSE only
    // without a database.
    BOOL CheckGeneral();
    BOOL CheckPersons();
    BOOL CheckValues();

private:
    BOOL m_bExactVersion;
};

// Source ids of the race file's error records.
inline constexpr int RflSourceInfo = 8500;
inline constexpr int RflSourceGeneral = 8505;
inline constexpr int RflSourcePersons = 8510;
inline constexpr int RflSourceValues = 8515;

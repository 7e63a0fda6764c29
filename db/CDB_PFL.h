#pragma once
// The check of a personal file (.pdb): its tables, its version and five
// content checks, two of which rewrite outdated keys in place ("SDE_KELMAR"
// and "CD_STRLNG"), so the file keeps the new keys even when it then fails.
// The same object lists the file's persons and gives its standard name.

#include "db/CMorvexDB.h"
#include "platform/base/COleDateTime.h"

#include <vector>

class COpenFileHelper;

class CDB_PFL : public CMorvexDB {
public:
    // bExactVersion: the file must carry exactly the current version and no
    // content check runs (the personal-file template). A failed open shows
    // "File %s doesn't exist" and leaves the database null.
    CDB_PFL(LPCTSTR lpszFileName, BOOL bExactVersion);
    ~CDB_PFL() override;

    BOOL CheckTables() override;
    BOOL CheckVersion() override;
    // The whole check. With bShowErrors a non-empty error list goes to the
    // errors dialog; only blocking (1001) records fail the file.
    virtual BOOL CheckFile(BOOL bCheckVersion, BOOL bShowErrors);
    // One entry per [GENERAL] row (with bByName only the rows of that
    // person); FALSE only without a database.
    virtual BOOL CollectFiles(COpenFileHelper& files, BOOL bByName, LPCTSTR lpszLastName, LPCTSTR lpszFirstName);

    // "<prefix>_<Last>_<First>_ddmmYYYY_HHMMSS.pdb"; empty without a database.
    CString GetStandardFileName();

    // Content checks: they add their findings and go on; FALSE only
    // without a database.
    BOOL CheckSignals();
    BOOL CheckGeneral();
    BOOL CheckComponents();
    BOOL CheckSessions();
    BOOL CheckIntervals();

    // The [SESSIONS] rows in table order.
    void LoadSessions(std::vector<CString>& names, std::vector<short>& ids, std::vector<COleDateTime>& startDates,
                      std::vector<COleDateTime>& endDates);
    // The keys of the [SIGNALS] rows in table order, "CD_STRLNG" rewritten
    // to its new key first.
    struct SignalKey {
        LONGLONG nId;
        short nSessionId;
        CString strComponentType;
    };
    void LoadSignals(std::vector<SignalKey>& keys);

private:
    BOOL m_bExactVersion;
};

// Source ids of the personal file's error records.
inline constexpr int PflSourceInfo = 8400;
inline constexpr int PflSourceGeneral = 8405;
inline constexpr int PflSourceComponents = 8410;
inline constexpr int PflSourceSessions = 8415;
inline constexpr int PflSourceIntervals = 8420;
inline constexpr int PflSourceSignals = 8425;
inline constexpr int PflSourceVideos = 8430;

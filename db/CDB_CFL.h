#pragma once
// The check of a calibration file (.cdb) before the calibration dialogs
// read or write it: its two tables, its version, and that every component
// row belongs to its device type in the parameters database.

#include "db/CMorvexDB.h"

class CDB_CFL : public CMorvexDB {
public:
    // A failed open leaves the database null without a message.
    explicit CDB_CFL(LPCTSTR lpszFileName);
    ~CDB_CFL() override;

    BOOL Check(int nShowErrors) override;
    BOOL CheckTables() override;
    // A missing version row fails too: a file whose version nobody knows is
    // not trusted.
    BOOL CheckVersion() override;
    // One record per component row that its device does not have; always
    // TRUE once the database is open.
    BOOL CheckComponents();
};

// Source ids of the calibration file's error records.
inline constexpr int CflSourceInfo = 8600;
inline constexpr int CflSourceComponents = 8605;

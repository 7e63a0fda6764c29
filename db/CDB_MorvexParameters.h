#pragma once
// The check of the parameters database: its name, its thirteen core tables
// and its version; as a side effect the check completes the settings rows
// with their defaults, so every setting the program reads has a row.

#include "db/CMorvexDB.h"

class CDB_MorvexParameters : public CMorvexDB {
public:
    explicit CDB_MorvexParameters(LPCTSTR lpszFileName);

    // Name, tables, default settings; FALSE silently when not open.
    BOOL Check(int nShowErrors) override;
    BOOL CheckTables() override;
    using CMorvexDB::CheckVersion;
    // The stored version must be exactly the accepted one.
    BOOL CheckVersion(int nShowErrors);

    // Adds every missing default settings row; existing rows, empty ones
    // included, keep their value. FALSE only when not open.
    BOOL WriteDefaultSettings();
};

// The default settings rows, in the order in which they are written.
struct DefaultSettingRow {
    LPCTSTR lpszName;
    LPCTSTR lpszValue;
};
const std::vector<DefaultSettingRow>& GetDefaultSettingRows();

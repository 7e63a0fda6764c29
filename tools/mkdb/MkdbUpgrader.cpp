#include "tools/mkdb/MkdbUpgrader.h"

#include "model/MorvexGlobals.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "tools/mkdb/MkdbError.h"

#include <sqlcipher/sqlite3.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsTable = "Parameters";

// The rows of earlier shipped configurations in their present form, in
// order; each changes only rows still as they were shipped.
const char* const kMigrations[] = {
    // The setting follows its sub-device before the sub-device's id moves.
    "UPDATE main.\"Parameters\" SET \"Value\" = '3' WHERE \"Name\" = 'Morvex_CurrentSubdevice' COLLATE NOCASE "
    "AND trim(\"Value\") = '5' AND EXISTS (SELECT 1 FROM main.\"SubDevices\" WHERE \"ID\" = 5 AND "
    "\"Type\" = 'SDE_ZENTROVA') AND NOT EXISTS (SELECT 1 FROM main.\"SubDevices\" WHERE \"ID\" = 3)",
    "UPDATE main.\"Parameters\" SET \"Value\" = '28' WHERE \"Name\" = 'Morvex_CurrentSubdevice' COLLATE NOCASE "
    "AND trim(\"Value\") = '6' AND EXISTS (SELECT 1 FROM main.\"SubDevices\" WHERE \"ID\" = 6 AND "
    "\"Type\" = 'SDE_ZENTROVA_B') AND NOT EXISTS (SELECT 1 FROM main.\"SubDevices\" WHERE \"ID\" = 28)",
    // Moved rather than made anew, so what the user changed in them stays.
    "UPDATE main.\"SubDevices\" SET \"ID\" = 3 WHERE \"ID\" = 5 AND \"Type\" = 'SDE_ZENTROVA' "
    "AND NOT EXISTS (SELECT 1 FROM main.\"SubDevices\" WHERE \"ID\" = 3)",
    "UPDATE main.\"SubDevices\" SET \"ID\" = 28 WHERE \"ID\" = 6 AND \"Type\" = 'SDE_ZENTROVA_B' "
    "AND NOT EXISTS (SELECT 1 FROM main.\"SubDevices\" WHERE \"ID\" = 28)",
    // The pedal counters are in the rider's group, or no stroke is found.
    "UPDATE main.\"ComponentsToDevice\" SET \"Group\" = 1 WHERE \"ID\" IN (3, 4, 13, 14) "
    "AND \"Type\" IN ('CD_DIST_LEFT_LEG', 'CD_DIST_RIGHT_LEG') AND \"Group\" = 0",
    // Components shipped without units get the shipped units; units the
    // user edited (an empty list included) are never NULL and stay.
    "UPDATE main.\"Components\" SET \"Units\" = (SELECT s.\"Units\" FROM shipped.\"Components\" AS s "
    "WHERE s.\"ID\" = main.\"Components\".\"ID\" AND s.\"Type\" = main.\"Components\".\"Type\") "
    "WHERE \"Units\" IS NULL AND EXISTS (SELECT 1 FROM shipped.\"Components\" AS s WHERE s.\"ID\" = "
    "main.\"Components\".\"ID\" AND s.\"Type\" = main.\"Components\".\"Type\" AND s.\"Units\" IS NOT NULL)",
};

std::string Quote(const std::string& name)
{
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

bool SameName(const std::string& a, const std::string& b)
{
    return sqlite3_stricmp(a.c_str(), b.c_str()) == 0;
}

std::vector<std::string> Texts(sqlite3* db, const std::string& sql, int nColumn = 0)
{
    CDaoStatement st(db, sql);
    std::vector<std::string> texts;
    while (st.Step())
        texts.push_back(st.ColumnText(nColumn));
    return texts;
}

struct Column {
    std::string name;
    std::string type;
};

std::vector<Column> Columns(sqlite3* db, const std::string& schema, const std::string& table)
{
    CDaoStatement st(db, "PRAGMA " + schema + ".table_info(" + Quote(table) + ")");
    std::vector<Column> columns;
    while (st.Step())
        columns.push_back({st.ColumnText(1), st.ColumnText(2)});
    return columns;
}

// The working file's name of the table (names ignore case), empty when it lacks it.
std::string WorkingTable(sqlite3* db, const std::string& table)
{
    for (const std::string& name : Texts(db, "SELECT name FROM main.sqlite_master WHERE type = 'table'"))
        if (SameName(name, table))
            return name;
    return std::string();
}

bool HasColumn(const std::vector<Column>& columns, const std::string& name)
{
    for (const Column& column : columns)
        if (SameName(column.name, name))
            return true;
    return false;
}

std::vector<std::string> KeyColumns(const std::string& table, const std::vector<Column>& columns)
{
    if (SameName(table, kSettingsTable))
        return {"Name"};
    std::vector<std::string> key = {columns[0].name};
    if (SameName(columns[0].name, "SubDeviceType")) {
        if (columns.size() > 1)
            key.push_back(columns[1].name);
    } else if (HasColumn(columns, "SubDeviceType")) {
        key.push_back("SubDeviceType");
    }
    return key;
}

// The table as shipped, made in the working file or completed with the
// columns it lacks; then the shipped rows whose key it lacks.
void AddShippedRows(CDaoConnection& connection, const std::string& table)
{
    sqlite3* db = connection.Handle();
    const std::vector<Column> shipped = Columns(db, "shipped", table);
    if (shipped.empty())
        return;
    std::string working = WorkingTable(db, table);
    if (working.empty()) {
        const std::vector<std::string> sql =
            Texts(db, "SELECT sql FROM shipped.sqlite_master WHERE type = 'table' AND name = " + Quote(table));
        if (sql.empty())
            return;
        connection.Exec(sql[0]);
        working = table;
    }
    const std::vector<Column> present = Columns(db, "main", working);
    for (const Column& column : shipped)
        if (!HasColumn(present, column.name))
            connection.Exec("ALTER TABLE main." + Quote(working) + " ADD COLUMN " + Quote(column.name) + " " +
                            column.type);

    std::string names;
    for (const Column& column : shipped)
        names += (names.empty() ? "" : ", ") + Quote(column.name);
    std::string match;
    for (const std::string& key : KeyColumns(table, shipped)) {
        match += (match.empty() ? "" : " AND ") + std::string("w.") + Quote(key) + " IS s." + Quote(key);
        if (SameName(table, kSettingsTable))
            match += " COLLATE NOCASE";
    }
    connection.Exec("INSERT INTO main." + Quote(working) + " (" + names + ") SELECT " + names + " FROM shipped." +
                    Quote(table) + " AS s WHERE NOT EXISTS (SELECT 1 FROM main." + Quote(working) + " AS w WHERE " +
                    match + ")");
}

void RunMigrations(CDaoConnection& connection)
{
    sqlite3* db = connection.Handle();
    for (const char* sql : kMigrations) {
        // A file without the tables a step names has nothing of it to move.
        sqlite3_stmt* st = nullptr;
        const bool bApplies = sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK;
        sqlite3_finalize(st);
        if (bApplies)
            connection.Exec(sql);
    }
}

std::string FaultText(CDaoException* e)
{
    std::string text = e->GetErrorMessageText().str();
    e->Delete();
    return text;
}

} // namespace

void MkdbUpgrader::Upgrade(const fs::path& shipped, const fs::path& working)
{
    if (!fs::is_regular_file(shipped))
        throw MkdbError(shipped.string(), 0, "the staged parameters database is missing");
    const CString password = GetDatabasePassword(MorvexDatabaseKind::Parameters);
    CDaoDatabase db;
    try {
        db.Open(CString(working.string()), TRUE, FALSE, CString(";PWD=") + password);
    } catch (CDaoException* e) {
        throw MkdbError(working.string(), 0, FaultText(e));
    }
    CDaoConnection& connection = db.Connection();
    try {
        {
            CDaoStatement attach(connection.Handle(), "ATTACH DATABASE ?1 AS shipped KEY ?2");
            attach.BindText(1, shipped.string());
            attach.BindText(2, std::string(password.GetString()));
            attach.Step();
        }
        // A wrong key shows only at the first read.
        const std::vector<std::string> tables =
            Texts(connection.Handle(), "SELECT name FROM shipped.sqlite_master WHERE type = 'table' "
                                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
        connection.BeginTrans();
        try {
            RunMigrations(connection);
            for (const std::string& table : tables)
                if (table.rfind('_', 0) != 0)   // the info table keeps the file's own version
                    AddShippedRows(connection, table);
            connection.CommitTrans();
        } catch (...) {
            connection.Rollback();
            throw;
        }
        connection.Exec("DETACH DATABASE shipped");
    } catch (CDaoException* e) {
        throw MkdbError(working.string(), 0, FaultText(e));
    }
}

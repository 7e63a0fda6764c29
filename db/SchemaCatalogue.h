#pragma once
// The tables and columns of every database kind, generated at build time
// from the schema files under res/schema (the same text the recordset
// classes come from). The staging tool makes files from it and the file
// checks can compare a file with it.

#include "model/MorvexGlobals.h"

#include <span>
#include <string_view>

// Names compare as the engine compares them: ASCII letters without case.
inline bool SchemaNamesEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

struct SchemaColumn {
    const char* name = "";
    short type = 0;                // dbText, dbLong, ... (platform/dao/DaoTypes.h)
    long size = 0;                 // text and binary: the declared size; others: bytes (memo, long binary: 0)
    long attributes = 0;           // dbAutoIncrField for the counter
    bool required = false;
    const char* defaultValue = ""; // an SQL literal; empty for none
};

struct SchemaTable {
    const char* name = "";         // as written
    const char* recordsetClass = "";
    bool optional = false;         // an older file may lack the table
    bool openAsTable = false;      // the recordset opens as a table-type set by default
    std::span<const SchemaColumn> columns;   // in field-exchange order

    const SchemaColumn* FindColumn(std::string_view columnName) const
    {
        for (const SchemaColumn& c : columns) {
            if (SchemaNamesEqual(c.name, columnName))
                return &c;
        }
        return nullptr;
    }
};

struct SchemaCatalogue {
    MorvexDatabaseKind kind = MorvexDatabaseKind::Parameters;
    const char* fileName = "";     // the system database, or the template of a file kind ("*.adb": none)
    const char* infoTable = "";
    const char* version = "";      // the version a new file carries in its info table's _Version_ row
    std::span<const SchemaTable> tables;

    const SchemaTable* FindTable(std::string_view tableName) const
    {
        for (const SchemaTable& t : tables) {
            if (SchemaNamesEqual(t.name, tableName))
                return &t;
        }
        return nullptr;
    }
};

// The catalogue of the kind; one without tables for a value outside the enum.
const SchemaCatalogue& GetSchemaCatalogue(MorvexDatabaseKind kind);

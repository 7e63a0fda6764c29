#pragma once
// Raw statements on an open database file, for tests that check the rows
// a file holds rather than what the program makes of them.

#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"

#include <string>
#include <vector>

// Every row of the query, its columns joined by '|'.
inline std::vector<std::string> DaoQueryRows(CDaoDatabase& db, const std::string& sql)
{
    std::vector<std::string> rows;
    CDaoStatement statement(db.Connection().Handle(), sql);
    while (statement.Step()) {
        std::string row;
        for (int c = 0; c < statement.ColumnCount(); ++c)
            row += (c > 0 ? "|" : "") + statement.ColumnText(c);
        rows.push_back(row);
    }
    return rows;
}

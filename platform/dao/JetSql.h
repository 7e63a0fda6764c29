#pragma once
// The Jet SQL the program writes, turned into SQLite SQL.
//
// The program's query texts were written for Jet and run unchanged on our
// SQLite files, so the database layer passes each one through
// TranslateJetSql. Only the dialect the program uses (and its obvious
// neighbours) is accepted; anything else is refused with a message rather
// than guessed at.
//
// Statements:
//   SELECT [DISTINCT] [TOP n] list FROM t [[AS] a] [, t2 ...]
//          [WHERE e] [GROUP BY list [HAVING e]] [ORDER BY e [ASC|DESC], ...]
//   DELETE [*] FROM t [WHERE e]
//   UPDATE t SET c = e, ... [WHERE e]
//   INSERT INTO t [(c, ...)] VALUES (e, ...)
// each optionally ended by ';'. Joins, subqueries, unions and DDL are
// refused (the table-definition code writes its own SQLite DDL).
//
// Translation:
//  - every table, column and alias name, bracketed or not, is quoted with
//    QuoteSqlName, so names such as GROUP, SORT, TYPE, VALUES, DATE or
//    DEFAULT work unbracketed. ORDER and GROUP are keywords only when BY
//    follows; TOP only right after SELECT [DISTINCT] and before a number;
//    VALUES only in its INSERT position; other words are names unless
//    they are one of the keywords listed above or AND, OR, NOT, IS, NULL,
//    LIKE, IN, BETWEEN, AS, TRUE, FALSE;
//  - 'text' and "text" are both string literals and come out as 'text';
//  - TRUE/FALSE become 1/0, '&' becomes '||', TOP n becomes LIMIT n at the
//    end (without Jet's extra rows for ties);
//  - DatePart("yyyy"|"m"|"d"|"h"|"n"|"s", x) reads x as an OLE date (a REAL
//    day count from 1899-12-30; dates before that day are not handled);
//  - Left(x, n) becomes a substring that compares and sorts ignoring case,
//    as Jet text does;
//  - COUNT, MAX, MIN, SUM and AVG pass through (one argument each);
//  - LIKE needs a literal pattern: * ? and [*] [?] [#] are translated, the
//    digit wildcard # and character lists are refused. Case is ignored for
//    ASCII letters only;
//  - parameters ?, ?NNN, :name and @name are left in place for binding.

#include <string>
#include <string_view>

struct JetSqlResult {
    bool ok = false;
    std::string sql;          // the SQLite text, when ok
    std::string error;        // when not ok: what is wrong, with the position
    bool isSelect = false;
    // A SELECT reading exactly one table, with no aggregate, DISTINCT or
    // GROUP BY: each result row is one table row, so it can be updated
    // through its rowid.
    bool singleTable = false;
    // The one table the statement reads or changes, as written without
    // brackets; empty when a SELECT names several.
    std::string table;
    // A SELECT's translated column list and FROM list (tables and aliases),
    // so one row can be read again by its rowid with the same columns.
    std::string selectList;
    std::string fromClause;
};

JetSqlResult TranslateJetSql(std::string_view jet);

// A table or column name quoted for SQLite. Backticks are used rather than
// double quotes because SQLite reads an unknown "name" as a string literal,
// which would turn a misspelt or missing column into a silent constant;
// an unknown `name` is an error, as it is in Jet.
std::string QuoteSqlName(std::string_view name);

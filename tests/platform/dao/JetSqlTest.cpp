/*
 * Checks the translation of Jet SQL into SQLite's dialect in two ways. The first tests compare the
 * result of TranslateJetSql with expected text, flags and error messages and need no database. The
 * JetSqlOnSqlite tests then run translated statements on a small in-memory table, to show that
 * they also select the rows Jet would. Ids joins the two halves: it translates, binds, steps and
 * returns the first column as one string.
 */
#include "platform/dao/JetSql.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <initializer_list>
#include <string>

namespace {

// Used for two tables: in kCases the second field is the expected SQLite text, in the refusal test
// it is the expected error message.
struct Case {
    const char* jet;
    const char* sqlite;
};

// The shapes the program's queries have, and their close neighbours.
const Case kCases[] = {
    // bracketed table, unbracketed GROUP as a column, ORDER BY
    {"SELECT * FROM [AMGRAPH] WHERE (SUBDEVICETYPE = 'SDE_1' AND GROUP = 3) ORDER BY ID",
     "SELECT * FROM `AMGRAPH` WHERE (`SUBDEVICETYPE` = 'SDE_1' AND `GROUP` = 3) ORDER BY `ID`"},
    {"SELECT * FROM [PAMSTODEVICE] WHERE SUBDEVICETYPE = 'S' ORDER BY SORT, GROUP, ID",
     "SELECT * FROM `PAMSTODEVICE` WHERE `SUBDEVICETYPE` = 'S' ORDER BY `SORT`, `GROUP`, `ID`"},
    {"SELECT * FROM [GROUPSNAME] WHERE SUBDEVICETYPE = 'S' ORDER BY GROUP",
     "SELECT * FROM `GROUPSNAME` WHERE `SUBDEVICETYPE` = 'S' ORDER BY `GROUP`"},
    {"SELECT * FROM [PAMSTODEVICE] WHERE (SUBDEVICETYPE = 'S' AND GROUP = 1 AND SUBGROUP = 2 AND FILTER = 0) ORDER BY SORT, ID",
     "SELECT * FROM `PAMSTODEVICE` WHERE (`SUBDEVICETYPE` = 'S' AND `GROUP` = 1 AND `SUBGROUP` = 2 AND `FILTER` = 0) ORDER BY `SORT`, `ID`"},
    // nested parentheses
    {"SELECT * FROM [COMPONENTSTODEVICE] WHERE (DEVICETYPE = 'D' AND (SUBDEVICETYPE = 'S' OR SUBDEVICETYPE = 'SDE_ALL') AND TYPE = 'T')",
     "SELECT * FROM `COMPONENTSTODEVICE` WHERE (`DEVICETYPE` = 'D' AND (`SUBDEVICETYPE` = 'S' OR `SUBDEVICETYPE` = 'SDE_ALL') AND `TYPE` = 'T')"},
    // a condition built separately, dates pasted as day numbers
    {"SELECT * FROM [FLs] WHERE PERSONID = 7 AND (FILETYPE = 'FILETYPE_PFL' OR FILETYPE = 'FILETYPE_AFL') AND DATE >= 43831.00000000000000000000 AND DATE <= 43862.5 AND SUBDEVICETYPE = 'S' ORDER BY DATE",
     "SELECT * FROM `FLs` WHERE `PERSONID` = 7 AND (`FILETYPE` = 'FILETYPE_PFL' OR `FILETYPE` = 'FILETYPE_AFL') AND `DATE` >= 43831.00000000000000000000 AND `DATE` <= 43862.5 AND `SUBDEVICETYPE` = 'S' ORDER BY `DATE`"},
    // DatePart with "double quoted" intervals
    {"SELECT * FROM [RFLs] WHERE DatePart(\"d\", DATE) = 5 AND DatePart(\"m\", DATE) = 1 AND DatePart(\"yyyy\", DATE) = 2020 ORDER BY Name",
     "SELECT * FROM `RFLs` WHERE CAST(strftime('%d', `DATE` + 2415018.5) AS INTEGER) = 5 AND CAST(strftime('%m', `DATE` + 2415018.5) AS INTEGER) = 1 AND CAST(strftime('%Y', `DATE` + 2415018.5) AS INTEGER) = 2020 ORDER BY `Name`"},
    {"SELECT * FROM [T] WHERE DATEPART('H', D + 0.5) = 1 AND DatePart('n', D) = 2 AND DatePart('s', D) = 3",
     "SELECT * FROM `T` WHERE CAST(strftime('%H', (`D` + 0.5) + 2415018.5) AS INTEGER) = 1 AND CAST(strftime('%M', `D` + 2415018.5) AS INTEGER) = 2 AND CAST(strftime('%S', `D` + 2415018.5) AS INTEGER) = 3"},
    // Left in WHERE, no spaces around '='
    {"SELECT * FROM [PERSONS] WHERE LEFT(LastName, 1)='A' OR LEFT(LastName, 1)='a' ORDER BY LastName",
     "SELECT * FROM `PERSONS` WHERE substr(`LastName`, 1, 1) COLLATE NOCASE = 'A' OR substr(`LastName`, 1, 1) COLLATE NOCASE = 'a' ORDER BY `LastName`"},
    // DELETE in both forms, a trailing ';'
    {"DELETE * FROM [FLs] WHERE PERSONID = 3 AND FILETYPE = 'FILETYPE_PFL'",
     "DELETE FROM `FLs` WHERE `PERSONID` = 3 AND `FILETYPE` = 'FILETYPE_PFL'"},
    {"delete from Intervals;", "DELETE FROM `Intervals`"},
    // the clause DeleteWhere appends may be empty
    {"SELECT * FROM [FLs] ", "SELECT * FROM `FLs`"},
    // TOP n moves to the end as LIMIT
    {"SELECT TOP 5 * FROM [FLs] ORDER BY DATE DESC, ID ASC",
     "SELECT * FROM `FLs` ORDER BY `DATE` DESC, `ID` ASC LIMIT 5"},
    {"SELECT DISTINCT TOP 2 Type FROM [Devices];", "SELECT DISTINCT `Type` FROM `Devices` LIMIT 2"},
    // TOP not before a number is a column
    {"SELECT Top FROM [T]", "SELECT `Top` FROM `T`"},
    // string literals of both kinds, with their escapes
    {"SELECT * FROM [DEVICES] WHERE TYPE = \"MODEL \"\"A\"\"\" OR NAME = 'O''Brien'",
     "SELECT * FROM `DEVICES` WHERE `TYPE` = 'MODEL \"A\"' OR `NAME` = 'O''Brien'"},
    {"SELECT * FROM [T] WHERE NAME = \"it's\"", "SELECT * FROM `T` WHERE `NAME` = 'it''s'"},
    // parameters stay for binding
    {"SELECT * FROM [PERSONS] WHERE LASTNAME = ? AND FIRSTNAME = ?2 OR ID = :id OR Sort = @s",
     "SELECT * FROM `PERSONS` WHERE `LASTNAME` = ? AND `FIRSTNAME` = ?2 OR `ID` = :id OR `Sort` = @s"},
    // reserved words used as names, unbracketed, and a bracketed name with a space
    {"SELECT Default, Value, [Values], Key, [Last Name] FROM Values WHERE Index > 2 AND Row = 1 AND Column = 2 AND Order = 3",
     "SELECT `Default`, `Value`, `Values`, `Key`, `Last Name` FROM `Values` WHERE `Index` > 2 AND `Row` = 1 AND `Column` = 2 AND `Order` = 3"},
    // UPDATE and INSERT
    {"UPDATE [Persons] SET Group = 2, Sort = Sort + 1 WHERE ID = ?",
     "UPDATE `Persons` SET `Group` = 2, `Sort` = `Sort` + 1 WHERE `ID` = ?"},
    {"INSERT INTO [Values] (Value, Sort, Default) VALUES ('x', -1, ?)",
     "INSERT INTO `Values` (`Value`, `Sort`, `Default`) VALUES ('x', -1, ?)"},
    {"insert into Values values (1,2)", "INSERT INTO `Values` VALUES (1, 2)"},
    // Booleans, text concatenation, aliases, unary minus
    {"SELECT Name & ' (' & Type & ')' AS Caption FROM [Devices] WHERE Enabled = True AND Hidden = False AND X = -Y - 1",
     "SELECT `Name` || ' (' || `Type` || ')' AS `Caption` FROM `Devices` WHERE `Enabled` = 1 AND `Hidden` = 0 AND `X` = -`Y` - 1"},
    // IS NULL, NOT IN, BETWEEN
    {"SELECT * FROM [T] WHERE Comment IS NOT NULL AND NOT ID IN (1, 2) AND Sort BETWEEN -1 AND 5.5e2",
     "SELECT * FROM `T` WHERE `Comment` IS NOT NULL AND NOT `ID` IN (1, 2) AND `Sort` BETWEEN -1 AND 5.5e2"},
    // LIKE with Jet wildcards; SQLite's own wildcards are escaped
    {"SELECT * FROM [T] WHERE Name LIKE 'Sm?th*' OR Name NOT LIKE '[*]x'",
     "SELECT * FROM `T` WHERE `Name` LIKE 'Sm_th%' OR `Name` NOT LIKE '*x'"},
    {"SELECT * FROM [T] WHERE Name LIKE '100%_*'",
     "SELECT * FROM `T` WHERE `Name` LIKE '100\\%\\_%' ESCAPE '\\'"},
    // qualified names, table aliases, aggregates, GROUP BY
    {"SELECT p.ID, [p].[Last Name], p.* FROM [PERSONS] AS p", "SELECT `p`.`ID`, `p`.`Last Name`, `p`.* FROM `PERSONS` AS `p`"},
    {"SELECT SubDeviceType, COUNT(*) AS N, MAX(Date) FROM [FLs] f GROUP BY SubDeviceType HAVING COUNT(ID) > 1 ORDER BY SubDeviceType",
     "SELECT `SubDeviceType`, COUNT(*) AS `N`, MAX(`Date`) FROM `FLs` `f` GROUP BY `SubDeviceType` HAVING COUNT(`ID`) > 1 ORDER BY `SubDeviceType`"},
    // keywords in any case
    {"select * from [x] where a = 1 and not b <> 2 order by c desc",
     "SELECT * FROM `x` WHERE `a` = 1 AND NOT `b` <> 2 ORDER BY `c` DESC"},
};

// The comparison is exact, so spacing, keyword case and quoting are part of what is fixed here.
// Input such as `values (1,2)` has to come out in the one normal form, `VALUES (1, 2)`.
TEST(JetSql, TranslatesTheProgramsQueryShapes)
{
    for (const Case& c : kCases) {
        const JetSqlResult r = TranslateJetSql(c.jet);
        // EXPECT lets the loop go on, so one run reports every shape that broke, each with its Jet
        // text.
        EXPECT_TRUE(r.ok) << c.jet << "\n" << r.error;
        EXPECT_EQ(r.sql, c.sqlite) << c.jet;
    }
}

TEST(JetSql, QuotesNamesWithBackticks)
{
    // Names are quoted even when they are not reserved, and their case is kept.
    EXPECT_EQ(QuoteSqlName("Group"), "`Group`");
    // A backtick inside a name is doubled, which is how SQLite escapes it; double quotes have no
    // meaning between backticks and pass unchanged.
    EXPECT_EQ(QuoteSqlName("a`b \"c\""), "`a``b \"c\"`");
    // Names that arrive in brackets go through the same escaping.
    EXPECT_EQ(TranslateJetSql("SELECT [a`b] FROM [t]").sql, "SELECT `a``b` FROM `t`");
}

TEST(JetSql, ReportsTheTableAndWhetherRowsAreTableRows)
{
    // `singleTable` holds only for a SELECT whose result rows are rows of one table. DISTINCT, an
    // aggregate, GROUP BY or a second table breaks that link, and statements other than SELECT
    // report false as well.
    struct Shape {
        const char* jet;
        bool isSelect;
        bool singleTable;
        const char* table;
    };
    // The table is reported without brackets and without its alias. With two tables there is no
    // single answer, so the name is empty.
    const Shape shapes[] = {
        {"SELECT * FROM [Persons] WHERE ID = 1", true, true, "Persons"},
        {"SELECT ID, Name FROM Persons AS p ORDER BY Name", true, true, "Persons"},
        {"SELECT TOP 1 * FROM [_MorvexInfo_]", true, true, "_MorvexInfo_"},
        {"SELECT DISTINCT Type FROM [Devices]", true, false, "Devices"},
        {"SELECT COUNT(*) FROM [Devices]", true, false, "Devices"},
        {"SELECT Type FROM [Devices] GROUP BY Type", true, false, "Devices"},
        {"SELECT * FROM [A], [B] WHERE A.ID = B.ID", true, false, ""},
        {"DELETE * FROM [FLs] WHERE PERSONID = 1", false, false, "FLs"},
        {"UPDATE [Last Used] SET A = 1", false, false, "Last Used"},
        {"INSERT INTO Values (A) VALUES (1)", false, false, "Values"},
    };
    for (const Shape& s : shapes) {
        const JetSqlResult r = TranslateJetSql(s.jet);
        // Stops at a failed translation, whose remaining fields would say nothing about the shape.
        ASSERT_TRUE(r.ok) << s.jet << "\n" << r.error;
        EXPECT_EQ(r.isSelect, s.isSelect) << s.jet;
        EXPECT_EQ(r.singleTable, s.singleTable) << s.jet;
        EXPECT_EQ(r.table, s.table) << s.jet;
    }
}

TEST(JetSql, RefusesWhatItCannotTranslateAndSaysWhere)
{
    // Positions count from 1: in `SELECT * FROM [FLs WHERE ...` the bracket follows 14 characters
    // and is reported at 15. An unclosed parenthesis or string is reported where it opens, not
    // where the text runs out. Something missing at the end is placed one past the last character,
    // so the 12 characters of `SELECT * [T]` give position 13.
    const Case errors[] = {
        {"", "empty statement at position 1"},
        {"SELECT * FROM [FLs WHERE ID = 1", "unterminated bracketed name at position 15"},
        {"SELECT * FROM [] WHERE ID = 1", "empty bracketed name at position 15"},
        {"SELECT * FROM [T] WHERE A = 'abc", "unterminated string at position 29"},
        {"SELECT * FROM [T] WHERE A = \"it''s", "unterminated string at position 29"},
        {"SELECT * FROM [T] WHERE Right(Name, 1) = 'x'", "unsupported function Right at position 25"},
        {"SELECT * FROM [T] WHERE Left(Name) = 'x'", "Left takes 2 arguments at position 25"},
        {"SELECT * FROM [T] WHERE Left(Name,, 1) = 'x'", "empty argument at position 35"},
        {"SELECT * FROM [T] WHERE (A = 1 OR (B = 2)", "missing ')' at position 25"},
        {"SELECT * FROM [T] WHERE A = 1)", "unbalanced ')' at position 30"},
        {"SELECT * FROM [T] WHERE DatePart('q', D) = 1", "unsupported DatePart interval 'q' at position 34"},
        {"SELECT * FROM [T] WHERE DatePart(I, D) = 1", "DatePart needs a literal interval at position 34"},
        {"SELECT * FROM [T] WHERE D = #1/1/2020#", "date literals (#...#) are not supported at position 29"},
        {"SELECT * FROM [T] WHERE Name LIKE '#*'", "the LIKE digit wildcard # is not supported at position 35"},
        {"SELECT * FROM [T] WHERE Name LIKE '[a-c]*'", "LIKE character lists are not supported at position 35"},
        {"SELECT * FROM [T] WHERE Name LIKE ?", "LIKE needs a literal pattern at position 30"},
        {"SELECT * FROM [T] WHERE ID IN (SELECT ID FROM [U])", "subqueries are not supported at position 32"},
        {"SELECT * FROM [T] INNER JOIN [U] ON T.A = U.A", "joins are not supported at position 19"},
        {"SELECT TOP 10 PERCENT * FROM [T]", "TOP ... PERCENT is not supported at position 15"},
        {"CREATE TABLE T (A TEXT)", "unsupported statement starting with 'CREATE' at position 1"},
        {"SELECT * [T]", "expected FROM but found end of text at position 13"},
        {"SELECT FROM [T]", "empty select list at position 8"},
        {"SELECT * FROM WHERE A = 1", "expected a table name but found 'WHERE' at position 15"},
        {"SELECT * FROM [T] WHERE", "empty WHERE clause at position 24"},
        {"SELECT * FROM [T] WHERE A = 1 ORDER BY A,", "empty ORDER BY item at position 42"},
        {"SELECT * FROM [T]; DELETE FROM [T]", "unexpected 'DELETE' at position 20"},
        {"SELECT * FROM [T] WHERE A = 1 WHERE B = 2", "unexpected 'WHERE' at position 31"},
        {"SELECT * FROM [T] WHERE A != 1", "unexpected character '!' at position 27"},
        {"SELECT * FROM [T] WHERE A = 12abc", "malformed number at position 29"},
        {"DELETE [T] WHERE A = 1", "expected FROM but found '[T]' at position 8"},
        {"INSERT INTO [T] (A) SELECT 1", "INSERT ... SELECT is not supported at position 21"},
        {"INSERT INTO [T] (A VALUES (1)", "missing ')' at position 17"},
    };
    for (const Case& c : errors) {
        const JetSqlResult r = TranslateJetSql(c.jet);
        EXPECT_FALSE(r.ok) << c.jet << "\n" << r.sql;
        EXPECT_EQ(r.error, c.sqlite) << c.jet;
        // A refusal leaves no partial SQL, so a caller that overlooks `ok` has no half-translated
        // statement to run.
        EXPECT_TRUE(r.sql.empty()) << c.jet;
    }
}

// Translated statements run against a real database the way the layer
// sets it up: text columns declared COLLATE NOCASE, dates as REAL days.
class JetSqlOnSqlite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An in-memory database belongs to its connection, so each test starts with these four
        // rows and a DELETE in one cannot affect another.
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // The names pass through QuoteSqlName because Group is a reserved word and would not parse
        // as a bare column name.
        const std::string t = QuoteSqlName("FLs");
        Exec("CREATE TABLE " + t + " (" + QuoteSqlName("ID") + " INTEGER PRIMARY KEY, "
             + QuoteSqlName("Name") + " TEXT COLLATE NOCASE, " + QuoteSqlName("FileType")
             + " TEXT COLLATE NOCASE, " + QuoteSqlName("Date") + " REAL, "
             + QuoteSqlName("Group") + " INTEGER, " + QuoteSqlName("Sort") + " INTEGER)");
        // 43831 is 2020-01-01; .75 is 18:00.
        Exec("INSERT INTO " + t + " VALUES "
             "(1, 'Anna', 'FILETYPE_PFL', 43831.75, 3, 2),"
             "(2, 'adam', 'FILETYPE_AFL', 43862.0, 3, 1),"
             "(3, 'Bert', 'FILETYPE_PFL', 43496.25, 1, 0),"
             "(4, 'O''Brien', 'FILETYPE_PFL', 43831.0, 3, 3)");
    }
    // Closing works only once the statements are finalized; SQLite otherwise refuses and keeps the
    // connection. The tests finalize theirs before they return.
    void TearDown() override { sqlite3_close(db_); }

    void Exec(const std::string& sql)
    {
        // A failed ASSERT returns from Exec alone, not from its caller, and can be used here
        // because Exec returns void.
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << sql << ": " << err;
    }

    // The first column of every result row, comma-separated; the texts are
    // bound to the statement's parameters in order.
    std::string Ids(const char* jet, std::initializer_list<const char*> texts = {})
    {
        // Also serves statements that give no rows, such as DELETE: stepping carries them out and
        // the returned string is empty.
        const JetSqlResult r = TranslateJetSql(jet);
        // After a refusal the SQL is empty. SQLite prepares that to a null statement without an
        // error, so the result is an empty string and this check is what explains it.
        EXPECT_TRUE(r.ok) << jet << "\n" << r.error;
        sqlite3_stmt* st = nullptr;
        // On failure SQLite sets the statement to null, so there is nothing to finalize on this
        // early return.
        if (sqlite3_prepare_v2(db_, r.sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << r.sql << ": " << sqlite3_errmsg(db_);
            return "<error>";
        }
        // SQLite numbers parameters from 1, hence the increment before use. SQLITE_TRANSIENT makes
        // it copy each text.
        int n = 0;
        for (const char* t : texts)
            sqlite3_bind_text(st, ++n, t, -1, SQLITE_TRANSIENT);
        std::string ids;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // The pointer is valid only until the next step, so the text is copied into the result
            // at once. A null pointer means SQL NULL, which is written out to keep it apart from
            // an empty text.
            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            ids += (ids.empty() ? "" : ",") + std::string(v ? v : "NULL");
        }
        sqlite3_finalize(st);
        return ids;
    }

    // Owned by the fixture: opened in SetUp and closed in TearDown.
    sqlite3* db_ = nullptr;
};

TEST_F(JetSqlOnSqlite, DatePartReadsOleDays)
{
    // OLE dates count days from 1899-12-30, while strftime takes a bare number as a Julian day, so
    // the translation adds 2415018.5. Row 1 becomes 43831.75 + 2415018.5 = 2458850.25, which is
    // 2020-01-01 18:00. Row 2 lies 31 days after row 4, on 1 February, so its day matches and its
    // month does not.
    EXPECT_EQ(Ids("SELECT ID FROM [FLs] WHERE DatePart(\"d\", DATE) = 1 AND DatePart(\"m\", DATE) = 1 "
                  "AND DatePart(\"yyyy\", DATE) = 2020 ORDER BY ID"),
              "1,4");
    // 43496.25 is 31 January 2019 at 06:00, the one row outside 2020.
    EXPECT_EQ(Ids("SELECT ID FROM [FLs] WHERE DatePart(\"yyyy\", DATE) = 2019"), "3");
    // The fractions .75, 0, .25 and 0 are the hours. strftime returns two digits, and the cast to
    // integer turns '06' into 6, as Jet's numeric DatePart would give.
    EXPECT_EQ(Ids("SELECT DatePart('h', Date) FROM [FLs] ORDER BY ID"), "18,0,6,0");
}

TEST_F(JetSqlOnSqlite, LeftComparesIgnoringCaseLikeJet)
{
    // A function result does not inherit its column's NOCASE collation, so the translation adds it
    // to substr itself. Without it 'adam' would not match 'A' and only row 1 would be found.
    EXPECT_EQ(Ids("SELECT ID FROM [FLs] WHERE LEFT(Name, 1) = 'A' ORDER BY ID"), "1,2");
    // Both halves of the OR match Bert, who is still listed once.
    EXPECT_EQ(Ids("SELECT ID FROM [FLs] WHERE LEFT(Name, 1)='b' OR LEFT(Name, 1)='B'"), "3");
}

TEST_F(JetSqlOnSqlite, ReservedColumnNamesTopAndParameters)
{
    // The lower-case literal matches through the column's NOCASE declaration, and SQLite ignores
    // the case of table and column names. Rows 1 and 4 qualify with sort values 2 and 3; row 2 has
    // the right group but the other file type.
    EXPECT_EQ(Ids("SELECT ID FROM [FLS] WHERE (GROUP = 3 AND FILETYPE = 'filetype_pfl') ORDER BY SORT"), "1,4");
    // The newest dates are 43862.0 (row 2) and 43831.75 (row 1). The limit applies after sorting
    // and cuts off row 4 at 43831.0.
    EXPECT_EQ(Ids("SELECT TOP 2 ID FROM [FLs] ORDER BY DATE DESC"), "2,1");
    // Bound text never passes through the SQL parser, so the apostrophe is written once here, not
    // doubled. Case is ignored through the column's collation again.
    EXPECT_EQ(Ids("SELECT ID FROM [FLs] WHERE NAME = ? OR NAME = ?", {"o'brien", "BERT"}), "3,4");
    // `a*` becomes `a%` and matches both Anna and adam, since SQLite's LIKE ignores ASCII case.
    // `?d*` becomes `_d%`, which wants a d in second place and leaves adam.
    EXPECT_EQ(Ids("SELECT ID FROM [FLs] WHERE Name LIKE 'a*' AND Name LIKE '?d*'"), "2");
}

TEST_F(JetSqlOnSqlite, DeleteStarRemovesTheSelectedRows)
{
    // Rows 1 and 4 meet both conditions. Row 2 differs in file type and row 3 in group, so each
    // condition is needed to keep one of them. The double-quoted value has to arrive in SQLite as
    // text.
    Ids("DELETE * FROM [FLs] WHERE GROUP = 3 AND FILETYPE = \"FILETYPE_PFL\"");
    EXPECT_EQ(Ids("SELECT ID FROM [FLs] ORDER BY ID"), "2,3");
}

TEST_F(JetSqlOnSqlite, AnUnknownColumnIsAnErrorNotAConstant)
{
    // A double-quoted unknown name would compare the text 'NoSuchColumn'
    // with itself and select every row.
    const JetSqlResult r = TranslateJetSql("SELECT ID FROM [FLs] WHERE NoSuchColumn = 'NoSuchColumn'");
    // The translator knows no schema, so it accepts the name; the error can only come from
    // SQLite's prepare.
    ASSERT_TRUE(r.ok);
    sqlite3_stmt* st = nullptr;
    // SQLite may read an unknown double-quoted name as a string, but a backticked one is always a
    // name and fails here.
    EXPECT_EQ(sqlite3_prepare_v2(db_, r.sql.c_str(), -1, &st, nullptr), SQLITE_ERROR);
    EXPECT_STREQ(sqlite3_errmsg(db_), "no such column: NoSuchColumn");
    // The failed prepare left a null statement, which sqlite3_finalize accepts and ignores.
    sqlite3_finalize(st);
}

}   // namespace

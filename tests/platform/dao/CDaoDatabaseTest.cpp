/*
 * Checks the database layer by making small keyed files, acting on them, and comparing rows, error
 * codes and raw file bytes afterwards. MakeFile builds the shared three-row file and closes it, so
 * that a test can take a byte snapshot, open the file exclusively and later prove that nothing was
 * written. Tests about failed saves arm an I/O fault just before the step that has to fail and
 * reset it before the database closes. Others look below the DAO classes at the connection, for
 * its transaction depth, kept statements and write stamp.
 */
#include "platform/base/FaultInjection.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class DatabaseTest : public DaoTempDir {
protected:
    // A keyed file with one table of three rows.
    CString MakeFile(const char* name, const char* password = "plomkishu")
    {
        const CString path = PathOf(name);
        CDaoDatabase db;
        // Create gets the key as ";pwd=" while the tests open with ";PWD=", so the option name has
        // to match without regard to case.
        db.Create(path, CString(dbLangGeneral) + ";pwd=" + password);
        // ID is a counter, so the inserts below leave it out and the rows are numbered in the
        // order of the loop.
        CreateTable(db, "Parameters", {{"ID", dbLong, 4, dbAutoIncrField}, {"Name", dbText, 50}, {"Value", dbText, 255}});
        for (const char* row : {"INSERT INTO [Parameters] (Name, [Value]) VALUES ('WorkingMode', '1')",
                                "INSERT INTO [Parameters] (Name, [Value]) VALUES ('Setup_Tooltips', '1')",
                                "INSERT INTO [Parameters] (Name, [Value]) VALUES ('NewInstallation', '0')"})
            db.Execute(row);
        // Closed before the path is handed out: callers open the file exclusively or read its
        // bytes, and both need the connection gone.
        db.Close();
        return path;
    }

    // Counts through a fresh recordset on the caller's connection, so changes of a transaction
    // still open there are included. The count is read straight after Open, without a MoveLast,
    // and has to be exact even so.
    long Rows(CDaoDatabase& db)
    {
        CDaoRecordset set(&db);
        set.Open(dbOpenDynaset, "SELECT * FROM [Parameters]");
        return set.GetRecordCount();
    }

    void TearDown() override
    {
        // An ASSERT leaves the test body at once and may skip its own reset. Without this line the
        // armed fault would carry over into the next test.
        AfxFaultReset();
        DaoTempDir::TearDown();
    }
};

} // namespace

TEST_F(DatabaseTest, KeyedFilesAreEncryptedAndPlainFilesAreNot)
{
    const CString keyed = MakeFile("keyed.mvb");
    const std::vector<char> bytes = ReadBytes(keyed);
    // An ASSERT, since the comparison below reads 15 bytes and must not run past the end of a
    // short file.
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_NE(std::memcmp(bytes.data(), "SQLite format 3", 15), 0);
    // The string is built from iterators, so zero bytes in the file do not end the search early.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("WorkingMode"), std::string::npos);

    const CString plain = PathOf("plain.adb");
    {
        CDaoDatabase db;
        db.Create(plain);
        // SQLite can leave a new database file empty until something is stored in it. The table
        // makes sure there is a header to compare, and the end of the block closes the file before
        // it is read.
        CreateTable(db, "T", {{"A", dbLong}});
    }
    EXPECT_EQ(std::memcmp(ReadBytes(plain).data(), "SQLite format 3", 15), 0);
}

TEST_F(DatabaseTest, MissingFilesAreNeverCreated)
{
    const CString path = PathOf("missing.pdb");
    CDaoDatabase db;
    // The flags after the path are exclusive and read-only. SQLite itself can create a file that
    // is missing on open, so the test also looks at the disk afterwards.
    EXPECT_EQ(DaoErrorOf([&] { db.Open(path, TRUE, FALSE, ";PWD=volbet"); }), DAO_ERR_FILE_NOT_FOUND);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(path.GetString()));
    // Nor is an existing file overwritten by Create.
    const CString existing = MakeFile("existing.pdb");
    const std::vector<char> before = ReadBytes(existing);
    EXPECT_EQ(DaoErrorOf([&] { db.Create(existing, ";pwd=volbet"); }), DAO_ERR_DATABASE_EXISTS);
    EXPECT_EQ(ReadBytes(existing), before);
}

TEST_F(DatabaseTest, AWrongPasswordFailsLikeADamagedFileAndChangesNothing)
{
    const CString path = MakeFile("p.mvb");
    const std::vector<char> before = ReadBytes(path);
    CDaoDatabase db;
    EXPECT_EQ(DaoErrorOf([&] { db.Open(path, TRUE, FALSE, ";PWD=wrong"); }), DAO_ERR_UNRECOGNIZED_FORMAT);
    EXPECT_EQ(DaoErrorOf([&] { db.Open(path, TRUE, FALSE, ""); }), DAO_ERR_UNRECOGNIZED_FORMAT);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(ReadBytes(path), before);

    // A damaged file reads the same way.
    const CString damaged = PathOf("damaged.mvb");
    {
        // The block closes the stream, which flushes all 4096 bytes before the file is opened as a
        // database.
        std::ofstream out(damaged.GetString(), std::ios::binary);
        out << std::string(4096, 'x');
    }
    EXPECT_EQ(DaoErrorOf([&] { db.Open(damaged, TRUE, FALSE, ";PWD=plomkishu"); }), DAO_ERR_UNRECOGNIZED_FORMAT);

    // The same object is used again after three failed opens, so a failure must leave it closed
    // and ready for another Open.
    db.Open(path, TRUE, FALSE, ";PWD=plomkishu");
    EXPECT_EQ(Rows(db), 3);
}

TEST_F(DatabaseTest, AnExclusiveOpenKeepsEveryoneElseOut)
{
    const CString path = MakeFile("x.mvb");
    CDaoDatabase first;
    first.Open(path, TRUE, FALSE, ";PWD=plomkishu");

    CDaoDatabase second;
    // Both refusals count: one attempt wants the file exclusively, the other only shared and
    // read-only. They are tried within one process because POSIX record locks do not conflict
    // between handles of the same process, so the separate process below proves something
    // different.
    EXPECT_EQ(DaoErrorOf([&] { second.Open(path, TRUE, FALSE, ";PWD=plomkishu"); }), DAO_ERR_FILE_IN_USE);
    EXPECT_EQ(DaoErrorOf([&] { second.Open(path, FALSE, TRUE, ";PWD=plomkishu"); }), DAO_ERR_FILE_IN_USE);

    // Another process is refused as well.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CDaoDatabase other;
        const long code = DaoErrorOf([&] { other.Open(path, TRUE, FALSE, ";PWD=plomkishu"); });
        // The result travels as an exit code because expectations recorded in the child would not
        // reach the parent's test run. _exit also skips destructors and exit handlers, so the
        // child's inherited copy of the first connection is not closed there.
        _exit(code == DAO_ERR_FILE_IN_USE ? 0 : 1);
    }
    int status = 0;
    // Waiting here, before the Close below, guarantees that the child made its attempt while the
    // exclusive open was still in force.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    first.Close();
    second.Open(path, TRUE, FALSE, ";PWD=plomkishu");
    EXPECT_TRUE(second.IsOpen());
}

TEST_F(DatabaseTest, TableDefinitionsAnswerWhetherATableExists)
{
    CDaoDatabase db;
    db.Open(MakeFile("t.mvb"), TRUE, FALSE, ";PWD=plomkishu");
    ASSERT_EQ(db.GetTableDefCount(), 1);
    CDaoTableDefInfo info;
    db.GetTableDefInfo(0, info);
    EXPECT_EQ(info.m_strName, CString("Parameters"));
    // Lookup by name ignores case, and AFX_DAO_ALL_INFO is the level of detail that includes the
    // record count.
    db.GetTableDefInfo("PARAMETERS", info, AFX_DAO_ALL_INFO);
    EXPECT_EQ(info.m_lRecordCount, 3);
    EXPECT_EQ(DaoErrorOf([&] { db.GetTableDefInfo("Nowhere", info); }), DAO_ERR_ITEM_NOT_FOUND);
}

TEST_F(DatabaseTest, ARolledBackTransactionLeavesTheFileAsItWas)
{
    const CString path = MakeFile("r.mvb");
    const std::vector<char> before = ReadBytes(path);
    {
        CDaoDatabase db;
        db.Open(path, TRUE, FALSE, ";PWD=plomkishu");
        // This half drives the transaction through the workspace, the second half through the
        // database itself; both must reach the same connection.
        CDaoWorkspace* ws = db.m_pWorkspace;
        ws->BeginTrans();
        // The star after DELETE is Access syntax that SQLite does not parse, so Execute has to
        // accept and translate it.
        db.Execute("DELETE * FROM [Parameters]");
        db.Execute("INSERT INTO [Parameters] (Name) VALUES ('x')");
        // Inside the transaction the work is visible: three rows deleted and one added leave 1.
        EXPECT_EQ(Rows(db), 1);
        ws->Rollback();
        EXPECT_EQ(Rows(db), 3);
    }
    // Compared after the block has closed the database. Equal bytes ask for more than equal rows,
    // since even a rewritten page with the same content in another place would show.
    EXPECT_EQ(ReadBytes(path), before);

    // Work left uncommitted when the file closes is undone as well.
    {
        CDaoDatabase db;
        db.Open(path, TRUE, FALSE, ";PWD=plomkishu");
        db.BeginTrans();
        db.Execute("DELETE FROM [Parameters]");
    }
    CDaoDatabase db;
    db.Open(path, TRUE, FALSE, ";PWD=plomkishu");
    EXPECT_EQ(Rows(db), 3);
}

TEST_F(DatabaseTest, ASaveThatFailsHalfWayLeavesTheFileAsBefore)
{
    const CString path = MakeFile("f.mvb");
    const std::vector<char> before = ReadBytes(path);
    // One way for a save to fail: the kind of I/O step, and which occurrence of it after arming
    // returns the error.
    struct Case {
        AfxFaultPoint point;
        int nth;
    };
    for (const Case& c : {Case{AfxFaultPoint::Commit, 1}, Case{AfxFaultPoint::Write, 1},
                          Case{AfxFaultPoint::Write, 3}, Case{AfxFaultPoint::Sync, 1}, Case{AfxFaultPoint::Sync, 2}}) {
        // The trace joins both values in one number: a point with the value 1 and nth 3 reads as
        // 13. This stays unambiguous while nth is below 10.
        SCOPED_TRACE(static_cast<int>(c.point) * 10 + c.nth);
        {
            CDaoDatabase db;
            db.Open(path, TRUE, FALSE, ";PWD=plomkishu");
            db.BeginTrans();
            db.Execute("DELETE FROM [Parameters] WHERE Name = 'WorkingMode'");
            // One row goes and one comes, so the count is 3 whether or not the save took effect.
            // That is why the check after reopening also looks for the deleted row by name.
            db.Execute("INSERT INTO [Parameters] (Name, [Value]) VALUES ('Added', '2')");
            // Armed only after both statements, so that the occurrences are counted from the
            // commit on.
            AfxFaultArm(c.point, c.nth, EIO);
            EXPECT_NE(DaoErrorOf([&] { db.CommitTrans(); }), 0);
            // Reset while the database is still open, so that undoing the transaction and closing
            // the file run without the fault.
            AfxFaultReset();
        }
        {
            CDaoDatabase db;
            db.Open(path, TRUE, FALSE, ";PWD=plomkishu");
            EXPECT_EQ(Rows(db), 3);
            CDaoRecordset set(&db);
            set.Open(dbOpenDynaset, "SELECT * FROM [Parameters] WHERE Name = 'WorkingMode'");
            EXPECT_EQ(set.GetRecordCount(), 1);
        }
        // The next case starts from this same file, so each round has to leave it exactly as it
        // found it.
        EXPECT_EQ(ReadBytes(path), before);
        // SQLite keeps its rollback journal under this name. One left behind could be taken as
        // unfinished work by a later open.
        EXPECT_FALSE(std::filesystem::exists((path + "-journal").GetString()));
    }
}

namespace {

// An I/O error inside a nested level can make SQLite end the whole
// transaction by itself; the levels the callers still hold must unwind
// without errors and without leaving the count behind.
TEST_F(DatabaseTest, ATransactionThatSqliteEndedUnwindsCleanly)
{
    const CString path = MakeFile("n.mvb");
    const std::vector<char> before = ReadBytes(path);
    CDaoDatabase db;
    db.Open(path, TRUE, FALSE, ";PWD=plomkishu");
    db.BeginTrans();
    db.Execute("INSERT INTO [Parameters] (Name, [Value]) VALUES ('Outer', '1')");
    db.BeginTrans();
    AfxFaultArm(AfxFaultPoint::Write, 1, EIO);
    const long error = DaoErrorOf([&] {
        // Changed pages can stay in SQLite's cache until the commit, and then no write would meet
        // the fault. 2000 rows of 200 characters are 400,000 characters of text, which forces far
        // more page traffic than one row. The loop ends at the first insert that throws.
        for (int i = 0; i < 2000; ++i)
            db.Execute("INSERT INTO [Parameters] (Name, [Value]) VALUES ('Inner', ?1)", {COleVariant(std::string(200, 'x').c_str())});
    });
    AfxFaultReset();
    ASSERT_NE(error, 0);
    // The connection's own level count and SQLite's state differ here: two levels are still
    // counted, while autocommit being on means that SQLite has no transaction open. The checks
    // below depend on exactly this state, hence the ASSERTs.
    ASSERT_EQ(db.Connection().TransactionDepth(), 2);
    ASSERT_TRUE(sqlite3_get_autocommit(db.Connection().Handle())) << "SQLite kept the transaction";
    // Committing work that is gone is an error, and it keeps the level.
    EXPECT_NE(DaoErrorOf([&] { db.CommitTrans(); }), 0);
    EXPECT_EQ(db.Connection().TransactionDepth(), 2);
    // A new level is refused too; otherwise later work would be stored although the outer
    // transaction it belongs to is lost.
    EXPECT_NE(DaoErrorOf([&] { db.BeginTrans(); }), 0);
    // One Rollback for each BeginTrans. Each takes a level off the count, from 2 to 0, although
    // SQLite has nothing left to undo.
    EXPECT_EQ(DaoErrorOf([&] { db.Rollback(); }), 0);
    EXPECT_EQ(DaoErrorOf([&] { db.Rollback(); }), 0);
    EXPECT_EQ(db.Connection().TransactionDepth(), 0);
    db.Close();
    EXPECT_EQ(ReadBytes(path), before);

    // The file works on as before.
    db.Open(path, TRUE, FALSE, ";PWD=plomkishu");
    db.BeginTrans();
    db.Execute("INSERT INTO [Parameters] (Name, [Value]) VALUES ('After', '1')");
    db.CommitTrans();
    EXPECT_EQ(Rows(db), 4);
}

} // namespace

// The connection keeps done statements for their next use: each use sees the
// file as it is then, binds nothing of the last one, and a statement of the
// same text on another file or still running stays its own.
TEST_F(DatabaseTest, AStatementKeptForItsNextUseSeesTheFileAsItIsThen)
{
    CDaoDatabase db;
    db.Open(MakeFile("a.mvb"), TRUE, FALSE, ";PWD=plomkishu");
    sqlite3* handle = db.Connection().Handle();
    const std::string byName = "SELECT * FROM [Parameters] WHERE Name = ?1";
    // Each call builds a statement of the same text on the same handle, and its destructor
    // releases it for the next call. Column 2 is Value, after ID and Name.
    auto valueOf = [&](const char* name) {
        CDaoStatement st(handle, byName);
        if (name != nullptr)
            st.BindText(1, name);
        return st.Step() ? st.ColumnText(2) : std::string("<none>");
    };
    EXPECT_EQ(valueOf("WorkingMode"), "1");
    // No binding this time: the last one's text is gone.
    EXPECT_EQ(valueOf(nullptr), "<none>");

    db.Execute("UPDATE [Parameters] SET [Value] = '2' WHERE Name = 'WorkingMode'");
    EXPECT_EQ(valueOf("WorkingMode"), "2");
    // A schema change: the kept statement answers the new column.
    {
        // Uses the text once more before the table changes, so that a statement with three columns
        // is there to be kept.
        CDaoStatement st(handle, byName);
        EXPECT_EQ(st.ColumnCount(), 3);
    }
    db.Connection().Exec("ALTER TABLE Parameters ADD COLUMN Note TEXT DEFAULT 'n'");
    {
        CDaoStatement st(handle, byName);
        st.BindText(1, "Setup_Tooltips");
        // The columns are counted after the Step because SQLite can prepare an outdated statement
        // anew while stepping it; before that the old count might still be reported.
        ASSERT_TRUE(st.Step());
        EXPECT_EQ(st.ColumnCount(), 4);
        EXPECT_EQ(st.ColumnText(3), "n");
    }
    // Columns asked for by PRAGMA after the change.
    EXPECT_EQ(db.Connection().TableColumns("Parameters").size(), 4u);

    // The same text twice at once: the outer walk keeps its place.
    {
        CDaoStatement outer(handle, "SELECT Name FROM [Parameters] ORDER BY ID");
        ASSERT_TRUE(outer.Step());
        EXPECT_EQ(outer.ColumnText(0), "WorkingMode");
        {
            // Inner needs a statement of its own. If both shared one, the two steps here would
            // move outer along, and its next row would no longer be the second.
            CDaoStatement inner(handle, "SELECT Name FROM [Parameters] ORDER BY ID");
            ASSERT_TRUE(inner.Step());
            ASSERT_TRUE(inner.Step());
            EXPECT_EQ(inner.ColumnText(0), "Setup_Tooltips");
        }
        ASSERT_TRUE(outer.Step());
        EXPECT_EQ(outer.ColumnText(0), "Setup_Tooltips");
    }

    // Another file, the same text: its own rows.
    const CString otherPath = PathOf("b.mvb");
    {
        CDaoDatabase other;
        other.Create(otherPath, CString(dbLangGeneral) + ";pwd=plomkishu");
        CreateTable(other, "Parameters", {{"ID", dbLong, 4, dbAutoIncrField}, {"Name", dbText, 50}, {"Value", dbText, 255}});
        other.Execute("INSERT INTO [Parameters] (Name, [Value]) VALUES ('WorkingMode', '7')");
        // Declared after the database, so it is destroyed first and the statement is released
        // before its connection closes.
        CDaoStatement st(other.Connection().Handle(), byName);
        st.BindText(1, "WorkingMode");
        ASSERT_TRUE(st.Step());
        EXPECT_EQ(st.ColumnText(2), "7");
    }
    EXPECT_EQ(valueOf("WorkingMode"), "2");

    // Closed with kept statements, the file opens exclusively again, and
    // the kept statements are not another file's.
    const CString path = db.GetName();
    // SQLite does not finish closing a connection while prepared statements remain on it. The
    // exclusive open of this path further down therefore shows that the kept ones were finalized.
    db.Close();
    CDaoDatabase again;
    // A new connection may be given the same address as the closed one, so a statement kept by
    // handle and text must not survive its connection.
    again.Open(otherPath, TRUE, FALSE, ";PWD=plomkishu");
    CDaoStatement st(again.Connection().Handle(), byName);
    st.BindText(1, "WorkingMode");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.ColumnText(2), "7");
    CDaoDatabase first;
    first.Open(path, TRUE, FALSE, ";PWD=plomkishu");
    EXPECT_TRUE(first.IsOpen());
}

// A reader may keep what it read while the stamp stands: reads leave it,
// every kind of write moves it, and no two connections share one.
TEST_F(DatabaseTest, TheWriteStampMovesWithEveryWriteAndOnlyThen)
{
    const CString path = MakeFile("stamp.mvb");
    CDaoDatabase db;
    // Opened shared, since a second connection reads the same file further down.
    db.Open(path, FALSE, FALSE, ";PWD=plomkishu");
    auto stamp = [&db] { return db.Connection().WriteStamp(); };
    const unsigned long long nOpened = stamp();
    EXPECT_NE(nOpened, 0u);

    const unsigned long long nStatements = CDaoConnection::StatementsRun();
    EXPECT_EQ(Rows(db), 3);
    EXPECT_EQ(stamp(), nOpened);
    // Proves that counting the rows really ran statements, so the unchanged stamp above is not
    // just the result of doing nothing.
    EXPECT_GT(CDaoConnection::StatementsRun(), nStatements);

    unsigned long long nLast = nOpened;
    // Compares with the stamp last seen and then takes the current one as the new base, so one
    // call covers just the steps since the call before.
    auto moved = [&] {
        const bool bMoved = stamp() != nLast;
        nLast = stamp();
        return bMoved;
    };
    db.Execute("UPDATE [Parameters] SET [Value] = '2' WHERE Name = 'WorkingMode'");
    EXPECT_TRUE(moved()) << "an update";
    {
        CDaoRecordset set(&db);
        set.Open(dbOpenDynaset, "SELECT * FROM [Parameters]");
        set.Edit();
        set.SetFieldValue("Value", "3");
        set.Update();
    }
    EXPECT_TRUE(moved()) << "a recordset's edit";
    db.Execute("UPDATE [Parameters] SET [Value] = '4' WHERE Name = 'Nobody'");
    EXPECT_TRUE(moved()) << "a write that changed no row may have been anything";
    db.Connection().Exec("ALTER TABLE Parameters ADD COLUMN Extra INTEGER DEFAULT 1");
    EXPECT_TRUE(moved()) << "a change of the table";
    db.BeginTrans();
    db.Execute("DELETE FROM [Parameters]");
    EXPECT_TRUE(moved()) << "a deletion in a transaction";
    // A rollback has to move the stamp as well: whatever was read inside the transaction no longer
    // holds.
    db.Rollback();
    EXPECT_TRUE(moved()) << "its rollback";
    EXPECT_EQ(Rows(db), 3);
    EXPECT_FALSE(moved()) << "a read";

    CDaoDatabase other;
    other.Open(path, FALSE, TRUE, ";PWD=plomkishu");
    EXPECT_NE(other.Connection().WriteStamp(), nLast);
    other.Close();
    db.Close();
    db.Open(path, FALSE, FALSE, ";PWD=plomkishu");
    EXPECT_NE(stamp(), nLast) << "the file opened anew";
}

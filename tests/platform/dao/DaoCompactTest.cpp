/*
 * Compacts real database files through CDaoWorkspace::CompactDatabase and checks what becomes of
 * the rows, the keys and the folder. Sources come from MakeSource, and Compact runs the operation.
 * The outcome is then judged on disk, by comparing file bytes and the folder's whole listing, and
 * through SQL on the finished copy. Failures are provoked with the AfxFault functions, whose armed
 * state outlasts the call that set it, so it has to be reset before anything else touches files.
 */
#include "platform/base/FaultInjection.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoTableDef.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <set>

namespace {

class CompactTest : public DaoTempDir {
protected:
    // gtest runs this even when an ASSERT has left the test body early, so a fault armed by one
    // test cannot reach the next.
    void TearDown() override
    {
        AfxFaultReset();
        DaoTempDir::TearDown();
    }

    // A file with `rows` rows in Samples (a counter, a long text) and three
    // in Other, user version 7, keyed with the password (or plain).
    CString MakeSource(const char* name, const char* password, int rows, int keep)
    {
        // The name is relative to the test's folder. The rows are inserted first and those above
        // `keep` deleted afterwards, so the file holds freed space and a counter that is ahead of
        // its highest row.
        const CString path = PathOf(name);
        CDaoDatabase db;
        // The password must not be null, because its first character is read here. An empty one
        // leaves the locale text alone, which gives a plain file.
        db.Create(path, CString(dbLangGeneral) + (*password ? CString(";pwd=") + password : CString()));
        CDaoTableDef samples(&db);
        samples.Create("Samples");
        samples.CreateField("ID", dbLong, 4, dbAutoIncrField);
        samples.CreateField("Name", dbText, 255);
        samples.CreateField("Value", dbDouble, 8);
        samples.Append();
        CDaoTableDef other(&db);
        other.Create("Other");
        other.CreateField("Code", dbText, 10);
        other.Append();

        // One transaction spans the inserts; without it SQLite would commit, and sync, after each
        // row.
        db.BeginTrans();
        CDaoStatement insert(db.Connection().Handle(), "INSERT INTO Samples (Name, Value) VALUES (?1, ?2)");
        for (int i = 1; i <= rows; ++i) {
            insert.BindText(1, std::string(200, static_cast<char>('a' + i % 26)));
            // Halves are exact in binary floating point, so a test can double the values and sum
            // them without rounding.
            insert.BindDouble(2, i * 0.5);
            insert.Step();
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            insert.Reset();
        }
        for (const char* code : {"x", "y", "z"})
            db.Execute(CString("INSERT INTO Other (Code) VALUES ('") + code + "')");
        db.CommitTrans();
        // With 3000 rows and a keep of 300, IDs 301 to 3000 go, while the counter still stands at
        // 3000.
        db.Execute(CString("DELETE FROM Samples WHERE ID > ") + std::to_string(keep).c_str());
        // The user version lives in the database header and not in a table, so copying the tables
        // alone would lose it.
        db.Connection().Exec("PRAGMA user_version = 7");
        return path;
    }

    // Tests compare this set as a whole, so a stray temporary or journal file fails them as surely
    // as a missing copy does. The set also removes the dependence on the unspecified order of
    // directory_iterator.
    std::set<std::string> FilesInFolder() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    // The password is the one that opens the source. A different one for the destination travels
    // inside the locale text as `pwd=`.
    static void Compact(const CString& from, const CString& to, const char* password,
                        const char* locale = dbLangGeneral)
    {
        CDaoWorkspace::CompactDatabase(from, to, locale, 0, password);
    }
};

} // namespace

TEST_F(CompactTest, KeepsEveryRowAndTheCounterAndShrinksTheFile)
{
    const CString source = MakeSource("source.pdb", "trelmo", 3000, 300);
    const std::vector<char> before = ReadBytes(source);
    const CString copy = PathOf("copy.pdb");
    Compact(source, copy, "trelmo");

    EXPECT_EQ(ReadBytes(source), before);
    // A tenth of the rows survive (300 of 3000), so the copy has to be under a quarter of the
    // source. The gap between the two leaves room for the schema and partly filled pages.
    EXPECT_LT(ReadBytes(copy).size() * 4, before.size());
    EXPECT_EQ(FilesInFolder(), (std::set<std::string>{"source.pdb", "copy.pdb"}));

    CDaoDatabase db;
    db.Open(copy, TRUE, FALSE, ";PWD=trelmo");
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Samples"), 300);
    // Value is ID * 0.5, so the doubled values are 1 to 300 and add up to 45150. A lost, repeated
    // or altered row would shift the sum.
    EXPECT_EQ(Scalar(db, "SELECT sum(Value * 2) FROM Samples"), 300 * 301 / 2);
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Samples WHERE length(Name) = 200"), 300);
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Other"), 3);
    EXPECT_EQ(Scalar(db, "PRAGMA user_version"), 7);
    // Deleted counter values are not handed out again.
    db.Execute("INSERT INTO Samples (Name) VALUES ('new')");
    // A copy that restarted the counter from the highest surviving row would hand out 301 here.
    EXPECT_EQ(Scalar(db, "SELECT max(ID) FROM Samples"), 3001);
    // Text still compares without case, in the schema and in the indexes.
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Other WHERE Code = 'X'"), 1);
    CDaoStatement integrity(db.Connection().Handle(), "PRAGMA integrity_check");
    ASSERT_TRUE(integrity.Step());
    EXPECT_EQ(integrity.ColumnText(0), "ok");
}

TEST_F(CompactTest, AFailureLeavesTheSourceAsItWasAndNoFileBehind)
{
    const CString source = MakeSource("source.pdb", "trelmo", 400, 40);
    const std::vector<char> before = ReadBytes(source);

    // How many writes and syncs a compaction makes.
    AfxFaultArm(AfxFaultPoint::Write, 0, 0);
    // Armed with call number 0, the write point fails nothing and the calls are merely counted,
    // those of the sync point included. This run therefore has to succeed.
    Compact(source, PathOf("probe.pdb"), "trelmo");
    const int writes = AfxFaultCallCount(AfxFaultPoint::Write);
    const int syncs = AfxFaultCallCount(AfxFaultPoint::Sync);
    AfxFaultReset();
    // The rounds below expect the source to be alone in the folder.
    std::filesystem::remove((m_dir / "probe.pdb"));
    // Three or more writes keep writes / 2 at 1 or above. At 0 the middle case would make no call
    // fail.
    ASSERT_GE(writes, 3);
    ASSERT_EQ(syncs, 2); // the copy, then its folder

    struct Case {
        AfxFaultPoint point;
        int nth;
    };
    // The first, middle and last write stand for a failure at the start, halfway and at the very
    // end. The second sync is the folder's, and even when that one fails no copy.pdb may remain.
    const Case cases[] = {{AfxFaultPoint::Write, 1},      {AfxFaultPoint::Write, writes / 2},
                          {AfxFaultPoint::Write, writes}, {AfxFaultPoint::Commit, 1},
                          {AfxFaultPoint::Sync, 1},       {AfxFaultPoint::Sync, 2},
                          {AfxFaultPoint::Rename, 1}};
    const CString copy = PathOf("copy.pdb");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << static_cast<int>(c.point) << " call " << c.nth);
        AfxFaultArm(c.point, c.nth, EIO);
        CString message;
        // DaoErrorOf returns 0 when nothing was thrown, so a fault that is swallowed shows up
        // here.
        EXPECT_NE(DaoErrorOf([&] { Compact(source, copy, "trelmo"); }, &message), 0);
        // Disarmed before the checks, so that neither they nor the next round run into the fault.
        AfxFaultReset();
        EXPECT_NE(message.Find("source.pdb"), -1) << message.GetString();
        EXPECT_EQ(ReadBytes(source), before);
        // Each round uses the same destination name, so a leftover copy would make the next one
        // fail for being there already, not for its own fault.
        EXPECT_EQ(FilesInFolder(), std::set<std::string>{"source.pdb"});
    }

    // Nothing is left half-done: the next compaction succeeds.
    Compact(source, copy, "trelmo");
    CDaoDatabase db;
    db.Open(copy, TRUE, FALSE, ";PWD=trelmo");
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Samples"), 40);
}

TEST_F(CompactTest, RemovesWhatKilledCompactionsIntoTheSameDestinationLeftAndNothingElse)
{
    const CString source = MakeSource("source.pdb", "trelmo", 10, 10);
    struct Entry {
        const char* name;
        bool stale;
    };
    // A leftover is recognised by its full name: a dot, the destination's name, ".compact-",
    // exactly six characters and, optionally, "-journal". The names to be kept each break one part
    // of that: no dot, five or seven characters, another suffix, no characters at all, or another
    // database's name.
    const Entry entries[] = {
        {".copy.pdb.compact-AbC123", true},
        {".copy.pdb.compact-x1Y2z3-journal", true},
        {"copy.pdb.compact-AbC123", false},
        {".copy.pdb.compact-AbC12", false},
        {".copy.pdb.compact-AbC1234", false},
        {".copy.pdb.compact-AbC123.bak", false},
        {".copy.pdb.compact-AbC123-wal", false},
        {".copy.pdb.compact-AbC123-journal-x", false},
        {".copy.pdb.compact--journal", false},
        {".other.pdb.compact-AbC123", false},
        {".source.pdb.compact-AbC123", false},
    };
    // copy.pdb does not exist yet; the compaction itself has to add it.
    std::set<std::string> expected = {"source.pdb", "copy.pdb"};
    for (const Entry& e : entries) {
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement.
        std::ofstream(m_dir / e.name, std::ios::binary) << "half a copy";
        if (!e.stale)
            expected.insert(e.name);
    }

    Compact(source, PathOf("copy.pdb"), "trelmo");
    EXPECT_EQ(FilesInFolder(), expected);
    CDaoDatabase db;
    db.Open(PathOf("copy.pdb"), TRUE, TRUE, ";PWD=trelmo");
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Samples"), 10);
}

TEST_F(CompactTest, RefusesAnExistingDestinationAMissingSourceAndASourceInUse)
{
    const CString source = MakeSource("source.pdb", "trelmo", 10, 10);
    const std::vector<char> before = ReadBytes(source);
    const CString existing = PathOf("existing.pdb");
    {
        // The inner block closes the stream, which puts the text on disk before the compactions
        // look at the file.
        std::ofstream out(existing.GetString(), std::ios::binary);
        out << "not a database";
    }

    CString message;
    EXPECT_EQ(DaoErrorOf([&] { Compact(source, existing, "trelmo"); }), DAO_ERR_DATABASE_EXISTS);
    // A name that differs in case only is the same file.
    EXPECT_EQ(DaoErrorOf([&] { Compact(source, PathOf("EXISTING.PDB"), "trelmo"); }), DAO_ERR_DATABASE_EXISTS);
    // Compacting a file onto itself is refused as an existing destination.
    EXPECT_EQ(DaoErrorOf([&] { Compact(source, source, "trelmo"); }), DAO_ERR_DATABASE_EXISTS);
    EXPECT_EQ(ReadBytes(existing), std::vector<char>({'n', 'o', 't', ' ', 'a', ' ', 'd', 'a', 't', 'a', 'b', 'a',
                                                       's', 'e'}));

    EXPECT_EQ(DaoErrorOf([&] { Compact(PathOf("missing.pdb"), PathOf("out.pdb"), "trelmo"); }, &message),
              DAO_ERR_FILE_NOT_FOUND);
    EXPECT_NE(message.Find("missing.pdb"), -1) << message.GetString();
    // A wrong password gives the same code as a file in an unknown format: to SQLite, pages
    // decrypted with the wrong key are not a database.
    EXPECT_EQ(DaoErrorOf([&] { Compact(source, PathOf("out.pdb"), "wrong"); }), DAO_ERR_UNRECOGNIZED_FORMAT);
    // A missing destination folder shares its code with a missing source.
    EXPECT_EQ(DaoErrorOf([&] { Compact(source, PathOf("no/such/folder/out.pdb"), "trelmo"); }),
              DAO_ERR_FILE_NOT_FOUND);
    {
        // Even a shared, read-only opening counts as use. The block closes it again before the
        // bytes are compared.
        CDaoDatabase open;
        open.Open(source, FALSE, TRUE, ";PWD=trelmo");
        EXPECT_EQ(DaoErrorOf([&] { Compact(source, PathOf("out.pdb"), "trelmo"); }), DAO_ERR_FILE_IN_USE);
    }
    EXPECT_EQ(ReadBytes(source), before);
    EXPECT_EQ(FilesInFolder(), (std::set<std::string>{"source.pdb", "existing.pdb"}));
}

TEST_F(CompactTest, TheDestinationIsKeyedAsAskedAndOpensOnlyWithItsPassword)
{
    const CString keyed = MakeSource("keyed.pdb", "trelmo", 5, 5);
    const CString plain = MakeSource("plain.adb", "", 5, 5);
    // `password` opens the source, while `opensWith` and `refused` are tried on the destination.
    // `source` points at a local CString that outlives the table.
    struct Case {
        const char* what;
        const CString* source;
        const char* password;    // the argument
        const char* locale;
        const char* opensWith;   // the destination's password
        const char* refused;     // a password that must not open it
    };
    // The argument may be a bare password or connect text. Without `pwd=` in the locale the
    // destination keeps the source's password; with it the new one takes over, also when the
    // source is plain.
    const Case cases[] = {
        {"same password", &keyed, "trelmo", dbLangGeneral, "trelmo", ""},
        {"connect text", &keyed, ";PWD=trelmo", dbLangGeneral, "trelmo", "other"},
        {"new password", &keyed, "trelmo", ";LANGID=0x0409;CP=1252;COUNTRY=0;pwd=fresh", "fresh", "trelmo"},
        {"plain made keyed", &plain, "", ";LANGID=0x0409;CP=1252;COUNTRY=0;pwd=fresh", "fresh", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The running number gives each case a new name, since an existing destination is refused.
        const CString copy = PathOf(("copy" + std::to_string(++n) + ".pdb").c_str());
        Compact(*c.source, copy, c.password, c.locale);
        const std::vector<char> bytes = ReadBytes(copy);
        // Ends the test on a short file, before the comparison below reads 15 bytes from it.
        ASSERT_GE(bytes.size(), 16u);
        // A plain SQLite file opens with this text, whereas SQLCipher keeps its salt in those
        // first bytes.
        EXPECT_NE(std::memcmp(bytes.data(), "SQLite format 3", 15), 0);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("aaaaaaaa"), std::string::npos);
        CDaoDatabase db;
        // An empty `refused` tries the file with no password. The same object is opened again
        // right after, so a refused open has to leave it reusable.
        EXPECT_EQ(DaoErrorOf([&] { db.Open(copy, TRUE, FALSE, CString(";PWD=") + c.refused); }),
                  DAO_ERR_UNRECOGNIZED_FORMAT);
        db.Open(copy, TRUE, FALSE, CString(";PWD=") + c.opensWith);
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Samples"), 5);
    }

    // Without a password a plain file stays plain.
    const CString copy = PathOf("plaincopy.adb");
    CDaoWorkspace::CompactDatabase(plain, copy);
    EXPECT_EQ(std::memcmp(ReadBytes(copy).data(), "SQLite format 3", 15), 0);
}

/*
 * The tests run CMorvexRecordSet against a real database file that the fixture creates anew with
 * three rows, Qty 1 to 3. A set reads its column list when constructed, DoFieldExchange binds the
 * listed columns that exist, and OpenSql then runs a query and fills the bound members. Results
 * are mostly checked with separate SQL on the same database, so a set's own cursor or members
 * can't hide a wrong write. Errors count as message boxes caught by a recording UI, and many tests
 * end by checking how many there were.
 */
#include "db/CMorvexRecordSet.h"

#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <gtest/gtest.h>

namespace {

// Bound the way every table class binds: a column only when the file has
// it. The file's table has no Missing/MissingNumber and has an unlisted
// column Note.
class CItemsSet : public CMorvexRecordSet {
public:
    explicit CItemsSet(CDaoDatabase* pDatabase) : CMorvexRecordSet(pDatabase)
    {
        // The result is the number of columns in the file's table, 5 for Items with Note included,
        // not the number bound below. FieldExists can be asked from here on, before any query is
        // opened.
        m_nFields = OpenTableDef();
        m_nDefaultType = dbOpenDynaset;
    }

    CString GetDefaultSQL() override { return "[Items]"; }
    void DoFieldExchange(CDaoFieldExchange* pFX) override
    {
        pFX->SetFieldType(CDaoFieldExchange::outputColumn);
        if (FieldExists("ID"))
            DFX_Long(pFX, "[ID]", m_ID);
        if (FieldExists("Name"))
            DFX_Text(pFX, "[Name]", m_Name);
        if (FieldExists("Amount"))
            DFX_Double(pFX, "[Amount]", m_Amount);
        if (FieldExists("Qty"))
            DFX_Long(pFX, "[Qty]", m_Qty);
        // This column and the next are not in the table, so their DFX calls are skipped and the
        // members keep "initial" and 42. Those start values differ from empty and zero so that a
        // stray reset would show.
        if (FieldExists("Missing"))
            DFX_Text(pFX, "[Missing]", m_Missing);
        if (FieldExists("MissingNumber"))
            DFX_Long(pFX, "[MissingNumber]", m_MissingNumber);
    }

    LONG m_ID = 0;
    CString m_Name;
    double m_Amount = 0;
    LONG m_Qty = 0;
    CString m_Missing = "initial";
    LONG m_MissingNumber = 42;
};

// Names a table the file does not have. OpenTableDef throws in the constructor, so no object of
// this class comes into being.
class CAbsentTableSet : public CMorvexRecordSet {
public:
    explicit CAbsentTableSet(CDaoDatabase* pDatabase) : CMorvexRecordSet(pDatabase) { m_nFields = OpenTableDef(); }
    CString GetDefaultSQL() override { return "[Absent]"; }
};

class MorvexRecordSetTest : public DaoTempDir {
protected:
    void SetUp() override
    {
        DaoTempDir::SetUp();
        // The recorder is installed before the database is created, and the previous services are
        // kept because TearDown has to put them back.
        m_previousUi = AfxSetUiServices(&m_ui);
        m_db.Create(PathOf("items.pdb"), CString(dbLangGeneral) + ";pwd=kettle");
        // ID counts up by itself, so 'a', 'b' and 'c' get 1, 2 and 3. Tests that select or delete
        // ID 2 rely on this insertion order.
        CreateTable(m_db, "Items",
                    {{"ID", dbLong, 4, dbAutoIncrField},
                     {"Name", dbText, 50},
                     {"Amount", dbDouble},
                     {"Qty", dbLong},
                     {"Note", dbText, 50}});
        m_db.Execute("INSERT INTO [Items] (Name, Amount, Qty, Note) VALUES ('a', 1.5, 1, 'n1')");
        m_db.Execute("INSERT INTO [Items] (Name, Amount, Qty, Note) VALUES ('b', 2.5, 2, 'n2')");
        m_db.Execute("INSERT INTO [Items] (Name, Amount, Qty, Note) VALUES ('c', 3.5, 3, 'n3')");
    }
    void TearDown() override
    {
        // The file is closed before the base fixture's teardown, and while the recorder is still
        // in place, so a message raised by closing would not reach the real UI.
        m_db.Close();
        AfxSetUiServices(m_previousUi);
        DaoTempDir::TearDown();
    }

    size_t Boxes() const { return m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(); }
    long long Rows() { return Scalar(m_db, "SELECT COUNT(*) FROM Items"); }

    CRecordingUiServices m_ui;
    CUiServices* m_previousUi = nullptr;
    CDaoDatabase m_db;
};

TEST_F(MorvexRecordSetTest, OpenSqlGivesTheExactCountAndStandsOnTheFirstRow)
{
    CItemsSet set(&m_db);
    // A DAO dynaset normally counts just the rows visited so far. Getting 3 straight after opening
    // while m_Name is 'c', the first row by descending Qty, shows that the count is complete and
    // the cursor is back at the start.
    EXPECT_EQ(set.OpenSql("SELECT * FROM [Items] ORDER BY Qty DESC"), 3);
    EXPECT_EQ(set.m_Name, "c");
    // The same object is queried again without a Close in between, and the table name may differ
    // in case.
    EXPECT_EQ(set.OpenSql("SELECT * FROM [ITEMS] WHERE Qty >= 2 ORDER BY ID"), 2);
    EXPECT_EQ(set.m_Name, "b");
    EXPECT_DOUBLE_EQ(set.m_Amount, 2.5);
    set.MoveNext();
    EXPECT_EQ(set.m_Name, "c");
    set.MoveNext();
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(MorvexRecordSetTest, EmptyResultIsZeroWithTheSetOpenAndNullMembers)
{
    CItemsSet set(&m_db);
    // Fills the members with 'a' and 1 first, so the empty values checked below must come from the
    // second query clearing them.
    ASSERT_EQ(set.OpenSql("SELECT * FROM [Items] WHERE Name = 'a'"), 1);
    EXPECT_EQ(set.OpenSql("SELECT * FROM [Items] WHERE Name = 'none'"), 0);
    EXPECT_TRUE(set.IsOpen());
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(set.m_Name, "");
    EXPECT_EQ(set.m_Qty, 0);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(MorvexRecordSetTest, FailedQueryGivesMinusOneAfterOneReportOrTheText)
{
    struct Case {
        const char* sql;
        BOOL show;
        bool askText;
    };
    // Two kinds of failure, a syntax error and an unknown table, are combined with showing the
    // error, returning its text, both, or neither. In the last case -1 is the sole sign of
    // failure.
    const Case cases[] = {
        {"SELECT * FROM [Items] WHERE Name = = 'a'", TRUE, false},
        {"SELECT * FROM [Items] WHERE Name = = 'a'", FALSE, true},
        {"SELECT * FROM [Absent]", TRUE, false},
        {"SELECT * FROM [Absent]", FALSE, true},
        {"SELECT * FROM [Absent]", TRUE, true},
        {"SELECT * FROM [Absent]", FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sql << " show=" << c.show << " text=" << c.askText);
        // One recorder serves the whole loop, so without clearing it the box count would add up
        // over the cases.
        m_ui.Clear();
        CItemsSet set(&m_db);
        ASSERT_EQ(set.OpenSql("SELECT * FROM [Items] WHERE Name = 'b'"), 1);
        CString text;
        EXPECT_EQ(set.OpenSql(c.sql, c.show, c.askText ? &text : nullptr), -1);
        EXPECT_EQ(Boxes(), c.show ? 1u : 0u);
        EXPECT_EQ(text.IsEmpty(), !c.askText);
        if (c.show && c.askText) {
            EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox)[0].text, text);
        }
        // Closed, with the members of the last row read.
        EXPECT_FALSE(set.IsOpen());
        // This differs from an empty result, which clears the members: a failed query leaves the
        // values of row 'b'.
        EXPECT_EQ(set.m_Name, "b");
        EXPECT_EQ(set.m_Qty, 2);
    }
}

TEST_F(MorvexRecordSetTest, ParametersReachTheQueryAsValuesNotText)
{
    m_db.Execute("INSERT INTO [Items] (Name) VALUES ('O''Brien')");
    CItemsSet set(&m_db);
    EXPECT_EQ(set.OpenSql("SELECT * FROM [Items] WHERE Name = ?1", {COleVariant("O'Brien")}), 1);
    EXPECT_EQ(set.m_Name, "O'Brien");
    // Pasted into the SQL text, this value would turn the condition into Name = 'x' OR '1'='1' and
    // match all four rows. Bound as a value it matches none.
    EXPECT_EQ(set.OpenSql("SELECT * FROM [Items] WHERE Name = ?1", {COleVariant("x' OR '1'='1")}), 0);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(MorvexRecordSetTest, TableDefinitionGivesTheFileColumnsAndAMissingTableThrows)
{
    CItemsSet set(&m_db);
    EXPECT_EQ(set.m_nFields, 5u);
    EXPECT_TRUE(set.FieldExists("Name"));
    // Lookup ignores case and accepts a name in brackets; an empty name is simply not found.
    EXPECT_TRUE(set.FieldExists("NAME"));
    EXPECT_TRUE(set.FieldExists("[Note]"));
    EXPECT_FALSE(set.FieldExists("Missing"));
    EXPECT_FALSE(set.FieldExists(""));

    EXPECT_EQ(DaoErrorOf([&] { CAbsentTableSet absent(&m_db); }), DAO_ERR_ITEM_NOT_FOUND);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(MorvexRecordSetTest, ColumnsTheFileLacksKeepTheirValuesAndUnlistedOnesAreLeftAlone)
{
    CItemsSet set(&m_db);
    ASSERT_EQ(set.OpenSql("SELECT * FROM [Items] WHERE Name = 'a'"), 1);
    EXPECT_EQ(set.m_Missing, "initial");
    EXPECT_EQ(set.m_MissingNumber, 42);

    set.Edit();
    set.SetFieldIfExists("Name", "renamed", FALSE);
    // Setting a column the file lacks does nothing, so the Update below still succeeds.
    set.SetFieldIfExists("Missing", "never", FALSE);
    // A bound member and SetFieldIfExists feed the same Update: the check finds 'renamed' and 10
    // in one row, with the unbound Note still 'n1'.
    set.m_Qty = 10;
    set.Update();
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM Items WHERE Name = 'renamed' AND Qty = 10 AND Note = 'n1'"), 1);

    set.AddNew();
    set.SetFieldIfExists("Name", "added", FALSE);
    set.SetFieldIfExists("MissingNumber", "7", FALSE);
    set.Update();
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM Items WHERE Name = 'added' AND Note IS NULL"), 1);

    ASSERT_EQ(set.OpenSql("SELECT * FROM [Items] WHERE Name = 'added'"), 1);
    EXPECT_EQ(set.m_Missing, "initial");
    EXPECT_EQ(set.m_MissingNumber, 42);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(MorvexRecordSetTest, SetFieldIfExistsStoresNullForEmptyAndTypedNumbersWhateverTheFlag)
{
    struct Case {
        const char* column;
        const char* value;
        BOOL decimalComma;
        const char* check;   // must hold for the edited row
    };
    // An empty value becomes NULL in number and text columns alike. In a number column "2,75" is
    // stored as the real 2.75 even with the flag FALSE, while a text column keeps "1,25" as typed.
    const Case cases[] = {
        {"Amount", "", FALSE, "Amount IS NULL"},
        {"Qty", "", TRUE, "Qty IS NULL"},
        {"Name", "", FALSE, "Name IS NULL"},
        {"Amount", "1.25", TRUE, "typeof(Amount) = 'real' AND Amount = 1.25"},
        {"Amount", "1.25", FALSE, "typeof(Amount) = 'real' AND Amount = 1.25"},
        {"Amount", "2,75", FALSE, "typeof(Amount) = 'real' AND Amount = 2.75"},
        {"Name", "1.25", TRUE, "Name = '1.25'"},
        {"Name", "1,25", FALSE, "Name = '1,25'"},
    };
    CItemsSet set(&m_db);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << " <- '" << c.value << "' comma=" << c.decimalComma);
        // The row is not reset between cases, so each one edits what the earlier ones stored.
        ASSERT_EQ(set.OpenSql("SELECT * FROM [Items] WHERE ID = 2"), 1);
        set.Edit();
        set.SetFieldIfExists(c.column, c.value, c.decimalComma);
        set.Update();
        EXPECT_EQ(Scalar(m_db, std::string("SELECT COUNT(*) FROM Items WHERE ID = 2 AND ") + c.check), 1);
    }
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(MorvexRecordSetTest, AddNewOnANeverOpenedSetOpensItsWholeTableFirst)
{
    CItemsSet set(&m_db);
    ASSERT_FALSE(set.IsOpen());
    set.AddNew();
    EXPECT_TRUE(set.IsOpen());
    // The set opened through its default SQL and counts the three stored rows; the new one is not
    // among them until Update.
    EXPECT_EQ(set.GetRecordCount(), 3);
    set.SetFieldIfExists("Name", "d", FALSE);
    set.Update();
    EXPECT_EQ(Rows(), 4);
}

TEST_F(MorvexRecordSetTest, DeleteWhereDeletesTheSelectedRowsOnly)
{
    CItemsSet set(&m_db);
    EXPECT_TRUE(set.DeleteWhere("WHERE Qty >= 2"));
    EXPECT_EQ(Rows(), 1);
    // A condition that matches no row still counts as success.
    EXPECT_TRUE(set.DeleteWhere("WHERE Qty = 99"));
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Boxes(), 0u);

    // A failed query deletes nothing; its error is shown once.
    EXPECT_TRUE(set.DeleteWhere("WHERE Qty = = 1"));
    // The failed query also returned TRUE. FALSE is what a failure while deleting gives, as the
    // trigger test below shows.
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Boxes(), 1u);

    m_db.Execute("INSERT INTO [Items] (Name) VALUES ('it''s')");
    EXPECT_TRUE(set.DeleteWhere("WHERE Name = ?1", {COleVariant("it's")}));
    EXPECT_EQ(Rows(), 1);
}

TEST_F(MorvexRecordSetTest, DeleteByIdAndDeleteAllRecords)
{
    CItemsSet set(&m_db);
    // No row has this ID, so nothing is deleted and no error is shown.
    set.DeleteById(-1);
    EXPECT_EQ(Rows(), 3);
    set.DeleteById(2);
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM Items WHERE ID = 2"), 0);
    EXPECT_EQ(Rows(), 2);
    EXPECT_TRUE(set.DeleteAllRecords());
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(set.DeleteAllRecords());
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(MorvexRecordSetTest, AnErrorWhileDeletingIsShownOnceAndEarlierDeletionsStay)
{
    // The trigger makes SQLite refuse to delete 'b'. Rows go one at a time: 'a' is deleted, 'b'
    // raises the error, and 'c' is not reached, which leaves two rows.
    m_db.Connection().Exec("CREATE TRIGGER keep_b BEFORE DELETE ON Items WHEN old.Name = 'b' "
                           "BEGIN SELECT RAISE(ABORT, 'b is kept'); END");
    CItemsSet set(&m_db);
    EXPECT_FALSE(set.DeleteAllRecords());
    EXPECT_EQ(Boxes(), 1u);
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM Items WHERE Name = 'a'"), 0);
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM Items WHERE Name IN ('b', 'c')"), 2);
    // Nothing is left pending on the database.
    EXPECT_EQ(m_db.Connection().TransactionDepth(), 0);
    m_db.Execute("INSERT INTO [Items] (Name) VALUES ('d')");
    EXPECT_EQ(Rows(), 3);
}

TEST_F(MorvexRecordSetTest, OpenAllReadsTheWholeTableAndShowsItsError)
{
    CItemsSet set(&m_db);
    set.OpenAll();
    ASSERT_TRUE(set.IsOpen());
    EXPECT_EQ(set.GetRecordCount(), 3);
    EXPECT_EQ(set.m_Name, "a");
    EXPECT_EQ(Boxes(), 0u);

    // Closed first because SQLite can refuse to drop a table that is still being read.
    set.Close();
    m_db.Connection().Exec("DROP TABLE Items");
    set.OpenAll();
    // No exception reaches the caller: the failure shows as a closed set and one box.
    EXPECT_FALSE(set.IsOpen());
    EXPECT_EQ(Boxes(), 1u);
}

} // namespace

/*
 * Exercises recordsets end to end: values go in through AddNew, Edit or SQL and come back through
 * bound members, GetFieldValue or record counts. CSampleSet binds a column of each exchanged type
 * to a member, and the fixture opens its file exclusively once and shares that connection with the
 * helpers and tests. AddSample writes through one recordset while Count reads through another, so
 * results depend on the table and not on leftover state. The later tests cover the Access dialect,
 * bound parameters, error texts and moving through rows that change meanwhile.
 */
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoQueryDef.h"
#include "platform/dao/CDaoRecordset.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A table with a column of every exchanged kind, bound the way the
// program's table classes bind theirs.
class CSampleSet : public CDaoRecordset {
public:
    explicit CSampleSet(CDaoDatabase* db) : CDaoRecordset(db) {}

    // Names the table alone; it is what an Open without arguments reads.
    CString GetDefaultSQL() override { return "[Samples]"; }
    // The one place where columns and members are paired, used for loading a row as well as for
    // storing it. SetFieldType has to come before the DFX calls, which act on the kind of field it
    // sets. The names are bracketed because Group is a reserved word in SQL.
    void DoFieldExchange(CDaoFieldExchange* pFX) override
    {
        pFX->SetFieldType(CDaoFieldExchange::outputColumn);
        DFX_Long(pFX, "[ID]", m_ID);
        DFX_Text(pFX, "[Name]", m_Name);
        DFX_Short(pFX, "[Group]", m_Group);
        DFX_Bool(pFX, "[Active]", m_Active);
        DFX_Byte(pFX, "[Level]", m_Level);
        DFX_Single(pFX, "[Gain]", m_Gain);
        DFX_Double(pFX, "[Factor]", m_Factor);
        DFX_DateTime(pFX, "[Created]", m_Created);
        DFX_Binary(pFX, "[Code]", m_Code);
        DFX_LongBinary(pFX, "[Data]", m_Data);
    }

    LONG m_ID = 0;
    CString m_Name;
    short m_Group = 0;
    BOOL m_Active = FALSE;
    BYTE m_Level = 0;
    float m_Gain = 0;
    double m_Factor = 0;
    COleDateTime m_Created;
    CByteArray m_Code;
    CByteArray m_Data;
};

class RecordsetTest : public DaoTempDir {
protected:
    void SetUp() override
    {
        // The base class is set up first, since the next line already asks it for a path.
        DaoTempDir::SetUp();
        m_path = PathOf("samples.pdb");
        CDaoDatabase db;
        db.Create(m_path, CString(dbLangGeneral) + ";pwd=volbet");
        CreateTable(db, "Samples",
                    {{"ID", dbLong, 4, dbAutoIncrField},
                     {"Name", dbText, 50},
                     {"Group", dbInteger},
                     {"Active", dbBoolean},
                     {"Level", dbByte},
                     {"Gain", dbSingle},
                     {"Factor", dbDouble},
                     {"Created", dbDate},
                     {"Code", dbBinary, 16},
                     {"Data", dbLongBinary}});
        // The local database object lives until SetUp returns. Without this Close it would still
        // hold the file when m_db opens it exclusively.
        db.Close();
        m_db.Open(m_path, TRUE, FALSE, ";PWD=volbet");
    }

    // Adds one row through the recordset and sets three members only; ID comes from the counter,
    // so samples are numbered in the order of the calls.
    void AddSample(const char* name, short group, BOOL active = TRUE)
    {
        CSampleSet set(&m_db);
        set.Open(dbOpenDynaset, "SELECT * FROM [Samples]");
        set.AddNew();
        set.m_Name = name;
        set.m_Group = group;
        set.m_Active = active;
        set.Update();
    }

    long Count(const char* sql, const std::vector<COleVariant>& params = {})
    {
        CDaoRecordset set(&m_db);
        set.Open(dbOpenDynaset, sql, 0, params);
        // A DAO dynaset traditionally counts just the records visited so far, so the helper goes
        // to the last one first. The check for an empty result is needed because there is no
        // record to move to.
        if (!set.IsEOF())
            set.MoveLast();
        return set.GetRecordCount();
    }

    CString m_path;
    CDaoDatabase m_db;
};

} // namespace

TEST_F(RecordsetTest, EveryExchangedTypeSurvivesAReopen)
{
    // One megabyte, 1,048,576 bytes. The pattern starts 3, 10, 17 and, as 7 is odd, runs through
    // all 256 byte values in every 256 bytes. Zero is among them, at index 219 for example (219 *
    // 7 + 3 = 1536), so data cut off at a zero byte would show.
    std::vector<BYTE> big(1 << 20);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<BYTE>(i * 7 + 3);
    {
        CSampleSet set(&m_db);
        set.Open();
        set.AddNew();
        set.m_Name = "Ärger Müller";
        set.m_Group = -7;
        set.m_Active = TRUE;
        set.m_Level = 200;
        set.m_Gain = 1.25f;
        set.m_Factor = -3.5e-7;
        set.m_Created = COleDateTime(2024, 2, 29, 13, 45, 10);
        // Only the first and last of the three bytes are assigned. The size checked after the
        // reopen shows that the length is stored with the data.
        set.m_Code.SetSize(3);
        set.m_Code[0] = 1;
        set.m_Code[2] = 0xFF;
        set.m_Data.SetSize(static_cast<INT_PTR>(big.size()));
        std::memcpy(set.m_Data.GetData(), big.data(), big.size());
        set.Update();
    }
    // Closing and opening again makes sure that the values below come from the file and not from
    // anything held in memory.
    m_db.Close();
    m_db.Open(m_path, TRUE, FALSE, ";PWD=volbet");

    CSampleSet set(&m_db);
    set.Open(dbOpenDynaset, "SELECT * FROM [Samples]");
    ASSERT_FALSE(set.IsEOF());
    EXPECT_EQ(set.m_ID, 1);
    EXPECT_EQ(set.m_Name, CString("Ärger Müller"));
    EXPECT_EQ(set.m_Group, -7);
    EXPECT_EQ(set.m_Active, TRUE);
    EXPECT_EQ(set.m_Level, 200);
    // Plain equality is right for both floating-point checks: 1.25 is exact in binary, and the
    // double must return with the very bits that were stored.
    EXPECT_EQ(set.m_Gain, 1.25f);
    EXPECT_EQ(set.m_Factor, -3.5e-7);
    EXPECT_EQ(set.m_Created.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(set.m_Created.Format("%Y-%m-%d %H:%M:%S"), CString("2024-02-29 13:45:10"));
    ASSERT_EQ(set.m_Code.GetSize(), 3);
    EXPECT_EQ(set.m_Code[2], 0xFF);
    ASSERT_EQ(set.m_Data.GetSize(), static_cast<INT_PTR>(big.size()));
    EXPECT_EQ(std::memcmp(set.m_Data.GetData(), big.data(), big.size()), 0);

    // Booleans read as exactly 0 or 1, also when stored as another non-zero value.
    m_db.Execute("UPDATE [Samples] SET Active = -1");
    // The set still holds the row as it was loaded before the UPDATE; Requery reads it again.
    // Access stores True as -1, which is why this value matters.
    set.Requery();
    EXPECT_EQ(set.m_Active, 1);
    // The same stored value has two readings: the bound BOOL is 1, while the variant holds the OLE
    // form of true, which is -1.
    EXPECT_EQ(set.GetFieldValue("Active").boolVal, AFX_OLE_TRUE);
}

TEST_F(RecordsetTest, NullColumnsReadAsEmptyValues)
{
    m_db.Execute("INSERT INTO [Samples] (Name) VALUES (NULL)");
    CSampleSet set(&m_db);
    // The members hold old values before Open. Loading has to overwrite them for a NULL column
    // too, otherwise a row would show what an earlier one left behind.
    set.m_Name = "stale";
    set.m_Factor = 9;
    set.m_Data.SetSize(4);
    set.Open();
    ASSERT_FALSE(set.IsEOF());
    EXPECT_TRUE(set.m_Name.IsEmpty());
    EXPECT_EQ(set.m_Factor, 0.0);
    EXPECT_EQ(set.m_Data.GetSize(), 0);
    EXPECT_EQ(set.m_Created.GetStatus(), COleDateTime::null);
    // The bound member cannot tell NULL from an empty text, but GetFieldValue still can.
    EXPECT_TRUE(set.GetFieldValue("Name").IsNull());
}

TEST_F(RecordsetTest, UndefinedValueNaNIsKeptBitForBit)
{
    float undefinedValue;
    const DWORD pattern = 0x7FFFFFFF;
    // The pattern is copied as bytes because a NaN has no portable literal with chosen bits.
    // SQLite stores a NaN bound as a double as NULL, and a NULL number reads as 0, so without
    // special handling the value would come back as 0.
    std::memcpy(&undefinedValue, &pattern, sizeof undefinedValue);
    {
        CSampleSet set(&m_db);
        set.Open();
        set.AddNew();
        set.m_Gain = undefinedValue;
        set.m_Factor = std::numeric_limits<double>::quiet_NaN();
        set.Update();
    }
    CSampleSet set(&m_db);
    set.Open();
    DWORD bits = 0;
    // Bits are compared because a NaN is unequal even to itself.
    std::memcpy(&bits, &set.m_Gain, sizeof bits);
    EXPECT_EQ(bits, 0x7FFFFFFFu);
    EXPECT_TRUE(std::isnan(set.m_Factor));
}

TEST_F(RecordsetTest, EditWritesOnlyWhatChangedAndSetFieldValueConvertsText)
{
    AddSample("A", 1);
    CSampleSet set(&m_db);
    set.Open();
    // Mixes both ways of changing a row: assigning a bound member and setting a column by name.
    // Update has to store both kinds and leave the members showing the new values.
    set.Edit();
    set.m_Group = 5;
    set.SetFieldValue("Factor", "2,5");    // a user's decimal comma
    set.SetFieldValue("Gain", "0.5");
    set.SetFieldValueNull("Name");
    set.Update();
    EXPECT_EQ(set.m_Group, 5);
    EXPECT_EQ(set.m_Factor, 2.5);
    EXPECT_EQ(set.m_Gain, 0.5f);
    EXPECT_TRUE(set.GetFieldValue("Name").IsNull());

    set.Edit();
    EXPECT_EQ(DaoErrorOf([&] { set.SetFieldValue("Factor", "two"); }), 3421);
    // 51 letters, one more than the column's size of 50.
    EXPECT_EQ(DaoErrorOf([&] { set.SetFieldValue("Name", CString('x', 51)); }), 3163);
    // Failed conversions do not end the edit; CancelUpdate does, and so the Update after it finds
    // none to finish.
    set.CancelUpdate();
    EXPECT_EQ(DaoErrorOf([&] { set.Update(); }), DAO_ERR_UPDATE_WITHOUT_EDIT);
}

TEST_F(RecordsetTest, CountsAreExactAndDeletingWhileWalkingIsSafe)
{
    for (int i = 0; i < 10; ++i)
        AddSample("row", static_cast<short>(i % 3));
    // For i from 0 to 9 the remainder 0 occurs four times (0, 3, 6, 9), and 1 and 2 three times
    // each. So group 1 has three rows and the walk below deletes four.
    EXPECT_EQ(Count("SELECT * FROM [Samples] WHERE GROUP = 1"), 3);
    EXPECT_EQ(Count("SELECT * FROM [Samples] WHERE GROUP = 9"), 0);

    CSampleSet set(&m_db);
    set.Open(dbOpenDynaset, "SELECT * FROM [Samples] WHERE Group = 0 ORDER BY ID");
    EXPECT_TRUE(set.IsOpen());
    EXPECT_EQ(set.GetRecordCount(), 4);
    int deleted = 0;
    while (!set.IsEOF()) {
        set.Delete();
        ++deleted;
        // After Delete the current row is gone, yet MoveNext must reach the one right after it.
        // Skipping a row would end with fewer than four deletions.
        set.MoveNext();
    }
    EXPECT_EQ(deleted, 4);
    EXPECT_EQ(set.GetRecordCount(), 0);
    EXPECT_EQ(Count("SELECT * FROM [Samples]"), 6);

    // An empty result is open, at both ends, and has no current record.
    CSampleSet empty(&m_db);
    empty.Open(dbOpenDynaset, "SELECT * FROM [Samples] WHERE Group = 0");
    EXPECT_TRUE(empty.IsOpen());
    EXPECT_TRUE(empty.IsBOF());
    EXPECT_TRUE(empty.IsEOF());
    EXPECT_EQ(empty.GetRecordCount(), 0);
    // Being open without rows is a normal state; only the attempt to move to a record is an error.
    EXPECT_EQ(DaoErrorOf([&] { empty.MoveFirst(); }), DAO_ERR_NO_CURRENT_RECORD);
}

TEST_F(RecordsetTest, NamesAndTextCompareWithoutCase)
{
    AddSample("Ärger", 1);
    AddSample("café", 2);
    // SQLite's own NOCASE folds ASCII letters only, so matching Ä with ä needs a comparison
    // supplied by this layer.
    EXPECT_EQ(Count("SELECT * FROM [samples] WHERE NAME = 'ärger'"), 1);
    EXPECT_EQ(Count("SELECT * FROM [SAMPLES] WHERE name = 'CAFÉ'"), 1);
    EXPECT_EQ(Count("SELECT * FROM [Samples] WHERE Name = 'cafe'"), 0);   // accents stay apart

    // Bracketed and unbracketed reserved words as column names.
    EXPECT_EQ(Count("SELECT * FROM [Samples] WHERE (GROUP = 1 AND [Group] = 1) ORDER BY GROUP, Name"), 1);
    // Left has to count characters: Ä takes two bytes in UTF-8, and one byte of it would match
    // nothing. The comparison ignores case for a function's result as well.
    EXPECT_EQ(Count("SELECT * FROM Samples WHERE Left(Name, 1) = 'ä'"), 1);
    m_db.Execute("UPDATE [Samples] SET Created = 45351.5");  // 2024-02-29 12:00
    // DatePart takes its interval in double or single quotes. Both rows match because the UPDATE
    // above has no WHERE clause.
    EXPECT_EQ(Count("SELECT * FROM [Samples] WHERE DatePart(\"yyyy\", Created) = 2024 AND "
                    "DatePart('m', Created) = 2 AND DatePart('d', Created) = 29"),
              2);
}

TEST_F(RecordsetTest, OutsideTextTravelsAsBoundParameters)
{
    AddSample("O'Neil", 4);
    // Pasted into the SQL text, this name would turn the condition into one that is true for every
    // row and count 2. Bound as a value it matches just its own row.
    AddSample("x' OR '1'='1", 5);
    EXPECT_EQ(Count("SELECT * FROM [Samples] WHERE Name = ?1", {COleVariant("O'Neil")}), 1);
    EXPECT_EQ(Count("SELECT * FROM [Samples] WHERE Name = ?1", {COleVariant("x' OR '1'='1")}), 1);

    CDaoQueryDef query(&m_db);
    // A null name makes a query that is not stored in the file. Its parameters are set by name
    // here, colon included.
    query.Create(nullptr, "DELETE FROM [Samples] WHERE Name = :name AND GROUP = :group");
    query.SetParamValue(":name", COleVariant("O'Neil"));
    query.SetParamValue(":group", COleVariant(LONG(4)));
    query.Execute();
    EXPECT_EQ(query.GetRecordsAffected(), 1);

    CDaoQueryDef select(&m_db);
    select.Create(nullptr, "SELECT * FROM [Samples] WHERE GROUP = ?1");
    // Parameters are also reached by position, counted from 0, so index 0 fills ?1.
    select.SetParamValue(0, COleVariant(LONG(5)));
    CSampleSet set(&m_db);
    set.Open(&select);
    EXPECT_EQ(set.GetRecordCount(), 1);
    EXPECT_EQ(set.m_Name, CString("x' OR '1'='1"));
}

TEST_F(RecordsetTest, ErrorsCarryReadableTexts)
{
    CString text;
    // The recordset is built inside the lambda, so it is destroyed while the exception passes
    // through. The message lands in text and has to name the word, table or column at fault, which
    // the checks after it look for.
    EXPECT_EQ(DaoErrorOf([&] { CDaoRecordset s(&m_db); s.Open(dbOpenDynaset, "SELEKT * FROM [Samples]"); }, &text),
              DAO_ERR_SYNTAX);
    EXPECT_NE(text.Find("SELEKT"), -1);
    EXPECT_EQ(DaoErrorOf([&] { CDaoRecordset s(&m_db); s.Open(dbOpenDynaset, "SELECT * FROM [Nowhere]"); }, &text),
              DAO_ERR_TABLE_NOT_FOUND);
    EXPECT_NE(text.Find("Nowhere"), -1);
    EXPECT_EQ(DaoErrorOf([&] { CDaoRecordset s(&m_db); s.Open(dbOpenDynaset, "SELECT * FROM [Samples] WHERE Nope = 1"); }, &text),
              DAO_ERR_ITEM_NOT_FOUND);
    EXPECT_EQ(DaoErrorOf([&] { CDaoRecordset s(&m_db); s.Open(dbOpenDynaset, "SELECT * FROM [Samples] WHERE Name = 'x"); }, &text),
              DAO_ERR_SYNTAX);
    EXPECT_FALSE(text.IsEmpty());
}

TEST_F(RecordsetTest, TableTypeAndReadOnlyResults)
{
    AddSample("b", 1);
    AddSample("a", 1);
    CSampleSet table(&m_db);
    // A table-type open takes the bare table name in place of a SELECT.
    table.Open(dbOpenTable, "Samples");
    EXPECT_EQ(table.m_Name, CString("b"));   // insertion order
    EXPECT_TRUE(table.CanUpdate());

    CDaoRecordset totals(&m_db);
    // A row of totals stands for no single row of the table, so nothing could be written back:
    // CanUpdate says no and Edit throws.
    totals.Open(dbOpenDynaset, "SELECT COUNT(*) AS N, MAX(ID) AS Top FROM [Samples]");
    EXPECT_FALSE(totals.CanUpdate());
    EXPECT_EQ(totals.GetFieldValue("N").AsInteger(), 2);
    EXPECT_EQ(totals.GetFieldValue("Top").AsInteger(), 2);
    EXPECT_EQ(DaoErrorOf([&] { totals.Edit(); }), DAO_ERR_READ_ONLY);
}

TEST_F(RecordsetTest, AddedRowsJoinTheResultAndKeepTheCurrentRow)
{
    AddSample("first", 1);
    CSampleSet set(&m_db);
    set.Open();
    set.AddNew();
    set.m_Name = "second";
    set.Update();
    // Update ends the AddNew and returns to the row that was current before it. The new row joins
    // at the end of a result that was opened earlier, and is reached by moving there.
    EXPECT_EQ(set.m_Name, CString("first"));   // still on the row before AddNew
    EXPECT_EQ(set.GetRecordCount(), 2);
    set.MoveLast();
    EXPECT_EQ(set.m_Name, CString("second"));
    EXPECT_EQ(set.m_ID, 2);
}

TEST_F(RecordsetTest, AWalkSeesChangesMadeMeanwhile)
{
    for (int i = 0; i < 4; ++i)
        AddSample("old", static_cast<short>(i));
    CSampleSet walk(&m_db);
    walk.Open(dbOpenDynaset, "SELECT * FROM [Samples] ORDER BY ID");
    walk.MoveNext();
    EXPECT_EQ(walk.m_Group, 1);
    // Both changes concern rows the walk has not reached yet. Each row is read when the walk
    // arrives at it, so group 2 shows its new name and group 3 is passed over.
    m_db.Execute("UPDATE [Samples] SET Name = 'new' WHERE GROUP = 2");
    m_db.Execute("DELETE FROM [Samples] WHERE GROUP = 3");
    walk.MoveNext();
    EXPECT_EQ(walk.m_Name, CString("new"));
    walk.MoveNext();
    EXPECT_TRUE(walk.IsEOF());   // the row deleted behind the walk's back is skipped
    // Stepping back from the end lands on the last row that still exists, group 2, and not on the
    // place of the deleted one.
    walk.MovePrev();
    EXPECT_EQ(walk.m_Group, 2);
}

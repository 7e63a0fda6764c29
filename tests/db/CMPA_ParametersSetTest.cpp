/*
 * Checks the settings table, which maps a name to a text or to a binary array. Typed getters and
 * setters all go through the one text column, so the tests compare what a setter stores, read by
 * direct SQL, with what the getters make of it. Other tests cover the byte layout of arrays, when
 * a row is added, changed or left alone, and how often a write commits. Failed queries must show
 * one box and give a default, and tables that lack the newer columns must keep working.
 */
#include "db/CMPA_ParametersSet.h"

#include "model/DecimalSeparator.h"
#include "platform/base/CMemFile.h"
#include "platform/base/FaultInjection.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoConnection.h"
#include "tests/platform/dao/DaoTestFiles.h"
#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <climits>
#include <optional>

namespace {

class ParametersSetTest : public DaoTempDir {
protected:
    void SetUp() override
    {
        // The temporary directory must exist before the database file is created in it, and the
        // recorder must be in place before database calls can show a box.
        DaoTempDir::SetUp();
        m_previousUi = AfxSetUiServices(&m_ui);
        m_db.Create(PathOf("MorvexParameters.mvb"), CString(dbLangGeneral) + ";pwd=kettle");
    }
    void TearDown() override
    {
        // Closed first, so the file is no longer open when the base class cleans up the directory.
        m_db.Close();
        AfxSetUiServices(m_previousUi);
        DaoTempDir::TearDown();
    }

    // The table as the parameters database has it.
    void CreateParameters()
    {
        // There is no ID column: a row is found by its Name alone.
        CreateTable(m_db, "Parameters",
                    {{"Name", dbText, 255}, {"Value", dbText, 255}, {"Values", dbLongBinary}, {"Sort", dbInteger}});
    }

    // Writes by plain SQL, so a test can start from contents that the setters would not produce,
    // such as an empty text that is not NULL.
    void Insert(const char* name, const COleVariant& value)
    {
        m_db.Execute("INSERT INTO [Parameters] (Name, Value) VALUES (?1, ?2)", {COleVariant(name), value});
    }

    // The stored Value, read past the recordset layer; nullopt for NULL.
    std::optional<std::string> StoredValue(const char* name)
    {
        CDaoStatement st(m_db.Connection().Handle(), "SELECT Value FROM Parameters WHERE Name = ?1");
        st.BindText(1, name);
        // A missing row is reported with its key but does not stop the helper.
        EXPECT_TRUE(st.Step()) << name;
        // The type is checked before the text is read, because a NULL column would otherwise look
        // like an empty text.
        if (st.ColumnType(0) == SQLITE_NULL)
            return std::nullopt;
        return st.ColumnText(0);
    }
    std::vector<unsigned char> StoredValues(const char* name)
    {
        // VALUES is an SQL keyword, so the column name has to be quoted.
        CDaoStatement st(m_db.Connection().Handle(), "SELECT \"Values\" FROM Parameters WHERE Name = ?1");
        st.BindText(1, name);
        EXPECT_TRUE(st.Step()) << name;
        return st.ColumnBlob(0);
    }
    long long Rows() { return Scalar(m_db, "SELECT COUNT(*) FROM Parameters"); }
    size_t Boxes() const { return m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(); }

    CRecordingUiServices m_ui;
    CUiServices* m_previousUi = nullptr;
    CDaoDatabase m_db;
};

TEST_F(ParametersSetTest, MissingKeyReadsAsEmptyZeroFalseAndAddsNothing)
{
    CreateParameters();
    CMPA_ParametersSet set(&m_db);
    EXPECT_EQ(set.GetParameter("Setup_Tooltips"), "");
    EXPECT_EQ(set.GetParameterInt("Setup_Tooltips"), 0);
    EXPECT_FALSE(set.GetParameterBool("Setup_Tooltips"));
    EXPECT_EQ(set.GetParameterDouble("Setup_Tooltips"), 0.0);
    // Reading a missing key must not create it as a side effect.
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(ParametersSetTest, StoredTextsDecodeAsIntegersBooleansAndNumbers)
{
    struct Case {
        const char* stored;   // nullptr: NULL
        int asInt;
        BOOL asBool;
        double asDouble;
    };
    // Numbers are read from the front: leading blanks are skipped and the first character that
    // does not fit ends the number, so "  17abc" is 17. Point and comma both count as decimal
    // separator for doubles. The integer drops the fraction and stops at INT_MAX when the text is
    // too large. The boolean follows the integer: "-0,25" gives 0 and so FALSE, although its
    // double is -0.25.
    const Case cases[] = {
        {"2", 2, TRUE, 2.0},
        {"-1", -1, TRUE, -1.0},
        {"1", 1, TRUE, 1.0},
        {"0", 0, FALSE, 0.0},
        {"  17abc", 17, TRUE, 17.0},
        {"abc", 0, FALSE, 0.0},
        {"1.5", 1, TRUE, 1.5},
        {"1,5", 1, TRUE, 1.5},
        {"-0,25", 0, FALSE, -0.25},
        {"99999999999", INT_MAX, TRUE, 99999999999.0},
        {"", 0, FALSE, 0.0},
        {nullptr, 0, FALSE, 0.0},
    };
    CreateParameters();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const CString key = CString("Key") + std::to_string(i).c_str();
        Insert(key, cases[i].stored != nullptr ? COleVariant(cases[i].stored) : COleVariant::Null());
    }
    CMPA_ParametersSet set(&m_db);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "NULL");
        const CString key = CString("Key") + std::to_string(i).c_str();
        // NULL and an empty text read alike; the difference shows only in StoredValue.
        EXPECT_EQ(set.GetParameter(key), c.stored != nullptr ? c.stored : "");
        EXPECT_EQ(set.GetParameterInt(key), c.asInt);
        EXPECT_EQ(set.GetParameterBool(key), c.asBool);
        EXPECT_DOUBLE_EQ(set.GetParameterDouble(key), c.asDouble);
    }
}

TEST_F(ParametersSetTest, TypedSettersStoreTheirTextWithAPointWhateverTheSeparator)
{
    CreateParameters();
    CMPA_ParametersSet set(&m_db);
    // The second pass runs with a comma as separator and must store exactly the same texts, so a
    // file written under one setting can be read under the other.
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(testing::Message() << "separator " << separator);
        DecimalSeparatorScope scope(separator);
        EXPECT_TRUE(set.SetParameterDouble("One", 1.0));
        EXPECT_TRUE(set.SetParameterDouble("Tenth", 0.1));
        EXPECT_TRUE(set.SetParameterDouble("Long", 1.23456789012));
        EXPECT_TRUE(set.SetParameterDouble("Negative", -2.5));
        EXPECT_TRUE(set.SetParameterInt("Int", -42));
        // Any nonzero value is stored as "1", not as the number passed in.
        EXPECT_TRUE(set.SetParameterBool("True", 5));
        EXPECT_TRUE(set.SetParameterBool("False", FALSE));
        // A whole number keeps its point but gets no zero after it.
        EXPECT_EQ(StoredValue("One"), "1.");
        EXPECT_EQ(StoredValue("Tenth"), "0.1");
        // The digits after 1.23456789 are lost, so a stored double is not exact.
        EXPECT_EQ(StoredValue("Long"), "1.23456789");
        EXPECT_EQ(StoredValue("Negative"), "-2.5");
        EXPECT_EQ(StoredValue("Int"), "-42");
        EXPECT_EQ(StoredValue("True"), "1");
        EXPECT_EQ(StoredValue("False"), "0");
        EXPECT_DOUBLE_EQ(set.GetParameterDouble("Tenth"), 0.1);
        EXPECT_DOUBLE_EQ(set.GetParameterDouble("Negative"), -2.5);
        EXPECT_EQ(set.GetParameterInt("Int"), -42);
        EXPECT_TRUE(set.GetParameterBool("True"));
    }
    // Seven keys were written in each of two passes, and the second pass reused the rows of the
    // first.
    EXPECT_EQ(Rows(), 7);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(ParametersSetTest, WritingANewKeyTwiceAddsOneRowAndKeysIgnoreCase)
{
    CreateParameters();
    CMPA_ParametersSet set(&m_db);
    EXPECT_TRUE(set.SetParameter("Setup_Tooltips", "1"));
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(set.SetParameter("SETUP_TOOLTIPS", "0"));
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(StoredValue("Setup_Tooltips"), "0");
    // The binary comparison respects case: the row keeps the spelling of its first write although
    // the second call used capitals.
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM Parameters WHERE Name = 'Setup_Tooltips' COLLATE BINARY"), 1);
    EXPECT_EQ(set.GetParameter("setup_tooltips"), "0");

    // An empty text empties the setting.
    EXPECT_TRUE(set.SetParameter("Setup_Tooltips", ""));
    // The row stays and its value becomes NULL; an empty text does not delete the key.
    EXPECT_EQ(StoredValue("Setup_Tooltips"), std::nullopt);
    EXPECT_EQ(set.GetParameter("Setup_Tooltips"), "");
    EXPECT_EQ(Boxes(), 0u);
}

// Start-up stores settings it has just read; an unchanged value must not
// cost a synced commit.
TEST_F(ParametersSetTest, WritingTheStoredValueAgainCommitsNothing)
{
    CreateParameters();
    Insert("Morvex_CurrentSubdevice", COleVariant("3"));
    Insert("Blank", COleVariant(""));
    CMPA_ParametersSet set(&m_db);
    struct Case {
        const char* key;
        const char* value;
        int commits;
        std::optional<std::string> stored;
    };
    // The cases run in order on the same rows: the third replaces the "3" that the first two left
    // alone. Blank starts with an empty text, so writing "" changes it to NULL and costs one
    // commit.
    const Case cases[] = {
        {"Morvex_CurrentSubdevice", "3", 0, "3"},
        {"MORVEX_CURRENTSUBDEVICE", "3", 0, "3"},
        {"Morvex_CurrentSubdevice", "4", 1, "4"},
        {"Blank", "", 1, std::nullopt},   // an empty text is stored as NULL
        {"Absent", "1", 1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // Used here to count commits, not to make one fail. The scope lives for one pass, and the
        // expected numbers are per case, not a running total.
        CFaultScope counting(AfxFaultPoint::Commit, 0, 0);
        EXPECT_TRUE(set.SetParameter(c.key, c.value));
        EXPECT_EQ(AfxFaultCallCount(AfxFaultPoint::Commit), c.commits);
        EXPECT_EQ(StoredValue(c.key), c.stored);
    }
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(ParametersSetTest, KeysAreBoundSoAQuoteIsJustACharacter)
{
    CreateParameters();
    Insert("Other", COleVariant("other"));
    CMPA_ParametersSet set(&m_db);
    EXPECT_TRUE(set.SetParameter("it's", "quoted"));
    EXPECT_EQ(set.GetParameter("it's"), "quoted");
    // As pasted SQL this key would match any row and could return "other". Bound, it is a name
    // that does not exist.
    EXPECT_EQ(set.GetParameter("x' OR '1'='1"), "");
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(ParametersSetTest, AddParameterIfMissingNeverChangesAnExistingRow)
{
    CreateParameters();
    Insert("WorkingMode", COleVariant("2"));
    CMPA_ParametersSet set(&m_db);
    // TRUE means that nothing failed, not that a row was added.
    EXPECT_TRUE(set.AddParameterIfMissing("WorkingMode", TRUE, "1"));
    EXPECT_EQ(StoredValue("WorkingMode"), "2");
    // With the flag FALSE a missing key stays missing, and the call still succeeds.
    EXPECT_TRUE(set.AddParameterIfMissing("NewInstallation", FALSE, "1"));
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(set.AddParameterIfMissing("NewInstallation", TRUE, "1"));
    // The key differs only in case from the row just added, so that row counts as present and
    // keeps its "1".
    EXPECT_TRUE(set.AddParameterIfMissing("NEWINSTALLATION", TRUE, "0"));
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(StoredValue("NewInstallation"), "1");
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(ParametersSetTest, AnArrayOfThreeItemsIsSixteenBytesAndReadsBackInOrder)
{
    CreateParameters();
    // The row exists beforehand, so storing the array has to fill it; the row count of 1 below
    // shows that no second row was added.
    Insert("LastList_GAC", COleVariant::Null());
    CMPA_ParametersSet set(&m_db);
    CArray<int, int> items;
    items.Add(7);
    items.Add(-2);
    items.Add(0x01020304);
    EXPECT_TRUE(set.SetParameterArray("LastList_GAC", PARAMETER_ARRAY_INT, &items));
    // A four-byte count comes first, then four bytes for each item, lowest byte first: 4 + 3 * 4 =
    // 16. So -2 becomes FE FF FF FF, and 0x01020304 becomes 04 03 02 01.
    const std::vector<unsigned char> expected = {3, 0, 0, 0, 7, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1};
    EXPECT_EQ(StoredValues("LastList_GAC"), expected);
    EXPECT_EQ(Rows(), 1);

    CArray<int, int> read;
    set.GetParameterArray("LastList_GAC", PARAMETER_ARRAY_INT, &read);
    ASSERT_EQ(read.GetSize(), 3);
    EXPECT_EQ(read[0], 7);
    EXPECT_EQ(read[1], -2);
    EXPECT_EQ(read[2], 0x01020304);

    // Reading appends; the kind must match the array.
    set.GetParameterArray("LastList_GAC", PARAMETER_ARRAY_INT, &read);
    // A caller that wants just the stored items has to pass an empty array: three old items plus
    // three read ones make six.
    EXPECT_EQ(read.GetSize(), 6);
    CDWordArray wrongKind;
    set.GetParameterArray("LastList_GAC", PARAMETER_ARRAY_INT, &wrongKind);
    set.GetParameterArray("LastList_GAC", 3, &read);
    EXPECT_EQ(wrongKind.GetSize(), 0);
    EXPECT_EQ(read.GetSize(), 6);
    // An int array passed with the DWORD kind is refused before anything is written, so the old
    // bytes are still there.
    EXPECT_FALSE(set.SetParameterArray("LastList_GAC", PARAMETER_ARRAY_DWORD, &items));
    EXPECT_EQ(StoredValues("LastList_GAC"), expected);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(ParametersSetTest, UnsignedArraysAndEmptyOrDamagedBlobs)
{
    CreateParameters();
    Insert("Plain", COleVariant("1"));
    CMPA_ParametersSet set(&m_db);

    CDWordArray values;
    // The largest unsigned value must come back with all 32 bits and not turn negative on the way.
    values.Add(0xFFFFFFFFu);
    values.Add(0);
    // A key without a row gets one.
    EXPECT_TRUE(set.SetParameterArray("Dwords", PARAMETER_ARRAY_DWORD, &values));
    // The same layout as for int arrays: a count of 2 and two items, 4 + 2 * 4 = 12 bytes.
    const std::vector<unsigned char> expected = {2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    EXPECT_EQ(StoredValues("Dwords"), expected);
    CDWordArray read;
    set.GetParameterArray("Dwords", PARAMETER_ARRAY_DWORD, &read);
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read[0], 0xFFFFFFFFu);

    // An empty Values column, no row, a count that is not positive, or a
    // blob cut short leave the array as it is.
    CArray<int, int> ints;
    // The 99 is a marker: both a cleared array and an appended item would show at the end.
    ints.Add(99);
    set.GetParameterArray("Plain", PARAMETER_ARRAY_INT, &ints);
    set.GetParameterArray("NoSuchKey", PARAMETER_ARRAY_INT, &ints);
    // In order: a count of 0, a count of -1, a count of 3 followed by just two items, and two
    // bytes that are too short even for the count. The third is the hard one, since 1 and 2 can be
    // read before the data runs out, yet neither may stay in the array.
    const std::vector<std::vector<BYTE>> damaged = {
        {0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}, {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}, {3, 0}};
    for (const auto& bytes : damaged) {
        CByteArray blob;
        for (BYTE b : bytes)
            blob.Add(b);
        // Stored by SQL, because the setter writes a count that fits its items.
        m_db.Execute("UPDATE [Parameters] SET [Values] = ?1 WHERE Name = 'Plain'", {COleVariant(blob)});
        set.GetParameterArray("Plain", PARAMETER_ARRAY_INT, &ints);
    }
    ASSERT_EQ(ints.GetSize(), 1);
    EXPECT_EQ(ints[0], 99);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(ParametersSetTest, SerializeParameterArrayReadsPastTheEndAsAnArchiveError)
{
    CMemFile file;
    // The count says 2 but only the item 5 follows, so reading the second item runs past the end.
    const BYTE bytes[] = {2, 0, 0, 0, 5, 0, 0, 0};
    file.Write(bytes, sizeof bytes);
    // Writing left the position at the end. Without this step the load would already fail on the
    // count and not test the items.
    file.SeekToBegin();
    CArray<int, int> items;
    EXPECT_TRUE(ThrowsFrameworkException<CArchiveException>([&] {
        // The archive lives inside the lambda, so it is gone before the file it reads from, also
        // when the exception leaves the lambda.
        CArchive ar(&file, CArchive::load);
        SerializeParameterArray(ar, PARAMETER_ARRAY_INT, &items);
    }));
}

TEST_F(ParametersSetTest, AFailedQueryIsShownOnceAndNeverAnswersAnEarlierRow)
{
    CreateParameters();
    Insert("WorkingMode", COleVariant("4"));
    CMPA_ParametersSet set(&m_db);
    // Puts a real row into the set first; a getter that ignored the failure below would answer 4
    // again.
    ASSERT_EQ(set.GetParameterInt("WorkingMode"), 4);
    set.Close();
    // The rename is done on the connection, behind the set, so its next query names a table that
    // no longer exists.
    m_db.Connection().Exec("ALTER TABLE Parameters RENAME TO Gone");

    EXPECT_EQ(set.GetParameter("WorkingMode"), "");
    // The total is checked after each call and grows by one, so a call that shows no box, or two,
    // fails at its own line.
    EXPECT_EQ(Boxes(), 1u);
    EXPECT_EQ(set.GetParameterInt("WorkingMode"), 0);
    EXPECT_EQ(Boxes(), 2u);
    EXPECT_FALSE(set.SetParameter("WorkingMode", "1"));
    EXPECT_EQ(Boxes(), 3u);
    EXPECT_FALSE(set.AddParameterIfMissing("Other", TRUE, "1"));
    EXPECT_EQ(Boxes(), 4u);
    CArray<int, int> items;
    items.Add(1);
    EXPECT_FALSE(set.SetParameterArray("WorkingMode", PARAMETER_ARRAY_INT, &items));
    EXPECT_EQ(Boxes(), 5u);
}

TEST_F(ParametersSetTest, AnOlderTableWithoutValuesAndSortKeepsItsTextSettings)
{
    // Compared with CreateParameters, Values and Sort are absent, and Extra is a column the
    // settings calls are not given.
    CreateTable(m_db, "Parameters", {{"Name", dbText, 255}, {"Value", dbText, 255}, {"Extra", dbText, 20}});
    m_db.Execute("INSERT INTO [Parameters] (Name, Value, Extra) VALUES ('Setup_Toolbar', '1', 'kept')");
    CMPA_ParametersSet set(&m_db);
    // The set adapts to the table at hand: three fields here, as many as the table has columns.
    EXPECT_EQ(set.m_nFields, 3u);
    // The 5 is a marker: with no Sort column to read from, neither reads nor writes may change the
    // member.
    set.m_Sort = 5;

    EXPECT_TRUE(set.SetParameter("Setup_Toolbar", "0"));
    EXPECT_TRUE(set.SetParameterInt("Race_Distance", 250));
    EXPECT_EQ(set.GetParameter("Setup_Toolbar"), "0");
    EXPECT_EQ(set.GetParameterInt("Race_Distance"), 250);
    // Updating a setting must leave the other columns of its row alone, and a new row, checked
    // next, gets NULL there.
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM Parameters WHERE Name = 'Setup_Toolbar' AND Extra = 'kept'"), 1);
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM Parameters WHERE Name = 'Race_Distance' AND Extra IS NULL"), 1);
    EXPECT_EQ(set.m_Sort, 5);

    CArray<int, int> items;
    items.Add(1);
    // There is no column to hold the bytes, so storing reports FALSE and reading adds nothing.
    // Neither counts as an error worth a box, as the last check shows.
    EXPECT_FALSE(set.SetParameterArray("Setup_Toolbar", PARAMETER_ARRAY_INT, &items));
    CArray<int, int> read;
    set.GetParameterArray("Setup_Toolbar", PARAMETER_ARRAY_INT, &read);
    EXPECT_EQ(read.GetSize(), 0);
    EXPECT_EQ(Boxes(), 0u);
}

} // namespace

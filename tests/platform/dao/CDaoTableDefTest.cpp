/*
 * Tests how table definitions are made, stored and read back. A definition is first gathered with
 * Create, CreateField and CreateIndex, and Append then writes it as a whole; on a table that is
 * already open, new columns and indexes take effect directly. The kFields table drives both sides:
 * MakeFile creates the columns from it and the reopen test compares what was read with it. The
 * remaining tests cover lookups by name and index, default values, refused definitions and columns
 * declared by plain SQL.
 */
#include "platform/dao/CDaoTableDef.h"

#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoException.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Opens in these tests spell the option in capitals, although the files are created with it in
// small letters.
constexpr const char* kConnect = ";PWD=quendaro";

// Describes one column on the way in and on the way out. The two sizes differ where the given one
// is left at 0 for a text: "Default255" goes in with 0 and reads back as 255.
struct FieldCase {
    const char* name;
    short type;
    long size;        // as given to CreateField
    long attributes;
    long readSize;    // as read back
};

// One field of every type, the counter first.
constexpr FieldCase kFields[] = {
    {"ID", dbLong, 4, dbAutoIncrField, 4},
    {"Flag", dbBoolean, 1, 0, 1},
    {"Small", dbByte, 1, 0, 1},
    {"Short", dbInteger, 2, 0, 2},
    {"Count", dbLong, 4, 0, 4},
    {"Money", dbCurrency, 8, 0, 8},
    {"Single", dbSingle, 4, 0, 4},
    {"Double", dbDouble, 8, 0, 8},
    {"When", dbDate, 8, 0, 8},
    {"Raw", dbBinary, 16, 0, 16},
    {"Name", dbText, 50, 0, 50},
    {"Default255", dbText, 0, 0, 255},
    {"Picture", dbLongBinary, 0, 0, 0},
    {"Notes", dbMemo, 0, 0, 0},
};

class TableDefTest : public DaoTempDir {
protected:
    // A keyed file with the table "Samples" of every field type.
    CString MakeFile()
    {
        const CString path = PathOf("every.pdb");
        CDaoDatabase db;
        db.Create(path, CString(dbLangGeneral) + ";pwd=quendaro");
        CDaoTableDef def(&db);
        def.Create("Samples");
        for (const FieldCase& f : kFields)
            def.CreateField(f.name, f.type, f.size, f.attributes);
        def.Append();
        // After Append the same object serves as the open definition of the new table, without a
        // separate Open.
        EXPECT_TRUE(def.IsOpen());
        return path;
    }

    void OpenFile(CDaoDatabase& db, const CString& path) { db.Open(path, TRUE, FALSE, kConnect); }
};

} // namespace

TEST_F(TableDefTest, EveryFieldTypeReadsBackAfterAReopen)
{
    const CString path = MakeFile();
    CDaoDatabase db;
    OpenFile(db, path);
    CDaoTableDef def(&db);
    // Opened in other capitals than it was made with; GetName then has to give the stored spelling
    // and not the one passed in.
    def.Open("SAMPLES");
    EXPECT_EQ(def.GetName(), CString("Samples"));
    // An ASSERT, because the loop indexes kFields by the field number and would run past its 14
    // entries if more columns came back.
    ASSERT_EQ(def.GetFieldCount(), static_cast<short>(std::size(kFields)));
    for (int i = 0; i < def.GetFieldCount(); ++i) {
        const FieldCase& expected = kFields[i];
        SCOPED_TRACE(expected.name);
        CDaoFieldInfo info;
        def.GetFieldInfo(i, info, AFX_DAO_ALL_INFO);
        EXPECT_EQ(info.m_strName, CString(expected.name));
        EXPECT_EQ(info.m_nType, expected.type);
        EXPECT_EQ(info.m_lSize, expected.readSize);
        // Only the counter bit is compared, since reading adds bits that were never given to
        // CreateField, such as the fixed or variable flag.
        EXPECT_EQ((info.m_lAttributes & dbAutoIncrField) != 0, (expected.attributes & dbAutoIncrField) != 0);
        const bool variable = expected.type == dbText || expected.type == dbBinary || expected.type == dbMemo ||
                              expected.type == dbLongBinary;
        // Masks both flags, so the check also fails if both are set or neither is. A binary column
        // counts as variable even though it has a size.
        EXPECT_EQ(info.m_lAttributes & (dbFixedField | dbVariableField), variable ? dbVariableField : dbFixedField);
        EXPECT_EQ(info.m_nOrdinalPosition, i);
        EXPECT_EQ(info.m_strSourceTable, CString("Samples"));
    }

    // The counter counts, and the record count is exact.
    EXPECT_EQ(def.GetRecordCount(), 0);
    db.Execute("INSERT INTO Samples (Name) VALUES ('a')");
    db.Execute("INSERT INTO Samples (Name) VALUES ('b')");
    // The definition was opened before the two inserts, so the count has to be taken from the
    // table at the time of the call.
    EXPECT_EQ(def.GetRecordCount(), 2);
    EXPECT_EQ(Scalar(db, "SELECT max(ID) FROM Samples"), 2);
}

TEST_F(TableDefTest, LookupsIgnoreCaseAndMissingNamesThrowItemNotFound)
{
    CDaoDatabase db;
    OpenFile(db, MakeFile());
    CDaoTableDef def(&db);
    // Table names are accepted in brackets, as they stand in SQL text.
    def.Open("[samples]");
    CDaoFieldInfo info;
    // Four spellings of one column: other capitals, brackets and surrounding blanks must all lead
    // to the stored "Name".
    for (const char* name : {"name", "NAME", "[Name]", " Name "}) {
        SCOPED_TRACE(name);
        def.GetFieldInfo(name, info);
        EXPECT_EQ(info.m_strName, CString("Name"));
        EXPECT_EQ(info.m_nType, dbText);
    }

    CString message;
    EXPECT_EQ(DaoErrorOf([&] { def.GetFieldInfo("Nowhere", info); }, &message), DAO_ERR_ITEM_NOT_FOUND);
    EXPECT_NE(message.Find("Item not found in this collection"), -1) << message.GetString();
    EXPECT_NE(message.Find("Nowhere"), -1) << message.GetString();
    // The field count is one past the last valid index. With -1 this covers both ends of the
    // range.
    EXPECT_EQ(DaoErrorOf([&] { def.GetFieldInfo(def.GetFieldCount(), info); }), DAO_ERR_ITEM_NOT_FOUND);
    EXPECT_EQ(DaoErrorOf([&] { def.GetFieldInfo(-1, info); }), DAO_ERR_ITEM_NOT_FOUND);
    // The definition is still usable after a failed lookup.
    def.GetFieldInfo("id", info);
    EXPECT_NE(info.m_lAttributes & dbAutoIncrField, 0);

    CDaoTableDef missing(&db);
    EXPECT_EQ(DaoErrorOf([&] { missing.Open("Persons"); }, &message), DAO_ERR_ITEM_NOT_FOUND);
    EXPECT_NE(message.Find("Persons"), -1) << message.GetString();
    // A failed Open leaves the definition closed and without fields, not half filled.
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.GetFieldCount(), 0);
    // Internal tables are not the file's tables.
    EXPECT_EQ(DaoErrorOf([&] { missing.Open("sqlite_sequence"); }), DAO_ERR_ITEM_NOT_FOUND);
}

TEST_F(TableDefTest, FieldLookupsDoNotReadTheFile)
{
    CDaoDatabase db;
    OpenFile(db, MakeFile());
    CDaoTableDef def(&db);
    def.Open("Samples");
    // A column added behind the definition's back is not seen until the
    // definition is opened again: the columns were read once.
    db.Connection().Exec("ALTER TABLE Samples ADD COLUMN Later INTEGER");
    CDaoFieldInfo info;
    EXPECT_EQ(DaoErrorOf([&] { def.GetFieldInfo("Later", info); }), DAO_ERR_ITEM_NOT_FOUND);
    // Open on a definition that is already open reads the columns again; no Close is needed in
    // between.
    def.Open("Samples");
    def.GetFieldInfo("later", info);
    EXPECT_EQ(info.m_nType, dbLong);
}

TEST_F(TableDefTest, RequiredFieldsAndDefaultValues)
{
    CDaoDatabase db;
    db.Create(PathOf("d.pdb"), ";pwd=quendaro");
    CDaoTableDef def(&db);
    def.Create("Settings");
    def.CreateField("ID", dbLong, 4, dbAutoIncrField);
    // The form of CreateField that takes an info structure is used here, since the short form has
    // no place for the required flag or a default value.
    CDaoFieldInfo key;
    key.m_strName = "Key";
    key.m_nType = dbText;
    key.m_lSize = 40;
    key.m_bRequired = TRUE;
    def.CreateField(key);
    // Pairs a default as written in a definition with the value that a new row should hold.
    // Because -1 in asInteger means "compare the text", a negative default such as -1.5 has to be
    // checked through asText.
    struct DefaultCase {
        const char* name;
        short type;
        const char* given;
        long long asInteger;   // -1: compare as text
        const char* asText;
    };
    // The first entry shows the quoting rule: the outer double quotes are dropped and each doubled
    // one inside becomes a single one, so "it's ""so""" is stored as it's "so". The word True
    // becomes 1 and no becomes 0, in any case of letters used here.
    const DefaultCase defaults[] = {
        {"Quoted", dbText, "\"it's \"\"so\"\"\"", -1, "it's \"so\""},
        {"Single", dbText, "'x'", -1, "x"},
        {"Number", dbLong, "42", 42, nullptr},
        {"Negative", dbDouble, "-1.5", -1, "-1.5"},
        {"Yes", dbBoolean, "True", 1, nullptr},
        {"No", dbBoolean, "no", 0, nullptr},
    };
    for (const DefaultCase& d : defaults) {
        CDaoFieldInfo info;
        info.m_strName = d.name;
        info.m_nType = d.type;
        info.m_strDefaultValue = d.given;
        def.CreateField(info);
    }
    // A default becomes part of the table's definition, where SQLite accepts no bound parameters.
    // Text that is not a single value therefore has to be refused by CreateField.
    CDaoFieldInfo bad;
    bad.m_strName = "Bad";
    bad.m_nType = dbText;
    bad.m_strDefaultValue = "0); DROP TABLE x; --";
    EXPECT_NE(DaoErrorOf([&] { def.CreateField(bad); }), 0);
    // The refused field does not spoil the definition: the fields accepted before it are still
    // written.
    def.Append();

    CDaoFieldInfo info;
    def.GetFieldInfo("key", info);
    EXPECT_TRUE(info.m_bRequired);
    def.GetFieldInfo("Quoted", info);
    EXPECT_FALSE(info.m_bRequired);
    EXPECT_FALSE(info.m_strDefaultValue.IsEmpty());

    // Key is required and has no default, so leaving it out must fail. The next insert gives
    // nothing but Key, and all other columns take their defaults in what is then the only row.
    EXPECT_NE(DaoErrorOf([&] { db.Execute("INSERT INTO Settings (Quoted) VALUES ('v')"); }), 0);
    db.Execute("INSERT INTO Settings (Key) VALUES ('k')");
    for (const DefaultCase& d : defaults) {
        SCOPED_TRACE(d.name);
        CDaoStatement st(db.Connection().Handle(), "SELECT `" + std::string(d.name) + "` FROM Settings");
        ASSERT_TRUE(st.Step());
        // Picks the reader that suits the case: whole numbers for asInteger, a floating-point
        // comparison for the double, and plain text for the rest.
        if (d.asInteger >= 0)
            EXPECT_EQ(st.ColumnInt(0), d.asInteger);
        else if (d.type == dbDouble)
            EXPECT_DOUBLE_EQ(st.ColumnDouble(0), std::stod(d.asText));
        else
            EXPECT_EQ(st.ColumnText(0), d.asText);
    }
}

TEST_F(TableDefTest, IndexesAreUniqueOrPlainAndAppendIsAllOrNothing)
{
    CDaoDatabase db;
    db.Create(PathOf("i.pdb"), ";pwd=quendaro");
    CDaoTableDef def(&db);
    def.Create("Persons");
    def.CreateField("ID", dbLong, 4, dbAutoIncrField);
    def.CreateField("Name", dbText, 50);
    def.CreateField("City", dbText, 50);
    // The index names its column in small letters although it was created as "ID"; column names of
    // an index are matched without regard to case.
    CDaoIndexFieldInfo id{"id"};
    CDaoIndexInfo primary;
    primary.m_strName = "PrimaryKey";
    primary.m_pFieldInfos = &id;
    // The number of entries that m_pFieldInfos points to; it has to agree with the array, here a
    // single structure.
    primary.m_nFields = 1;
    primary.m_bPrimary = TRUE;
    def.CreateIndex(primary);
    CDaoIndexFieldInfo name{"NAME"};
    CDaoIndexInfo unique;
    unique.m_strName = "ByName";
    unique.m_pFieldInfos = &name;
    unique.m_nFields = 1;
    unique.m_bUnique = TRUE;
    def.CreateIndex(unique);
    // Writes the table together with the two indexes gathered so far.
    def.Append();
    // After Append an index is written at once.
    CDaoIndexFieldInfo city{"City", TRUE};
    // The TRUE given with the column above is the descending flag. This index is neither unique
    // nor primary, so the two rows with the same city below are allowed.
    CDaoIndexInfo plain;
    plain.m_strName = "ByCity";
    plain.m_pFieldInfos = &city;
    plain.m_nFields = 1;
    def.CreateIndex(plain);

    db.Execute("INSERT INTO Persons (Name, City) VALUES ('Anna', 'Bern')");
    db.Execute("INSERT INTO Persons (Name, City) VALUES ('Beat', 'Bern')");
    // Unique as text compares: without regard to case.
    EXPECT_EQ(DaoErrorOf([&] { db.Execute("INSERT INTO Persons (Name) VALUES ('ANNA')"); }), DAO_ERR_DUPLICATE_KEY);
    // Two, not three: ByName and ByCity. A primary key on a single INTEGER column is the row
    // number itself in SQLite and needs no index of its own.
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Persons'"), 2);

    CDaoIndexFieldInfo ghost{"Ghost"};
    // Reuses the plain index with another field list, so that the unknown column is what makes it
    // fail.
    plain.m_pFieldInfos = &ghost;
    EXPECT_EQ(DaoErrorOf([&] { def.CreateIndex(plain); }), DAO_ERR_ITEM_NOT_FOUND);

    // A table whose index cannot be made is not made either.
    CDaoTableDef twice(&db);
    twice.Create("Twice");
    twice.CreateField("A", dbLong, 4);
    CDaoIndexFieldInfo a{"A"};
    CDaoIndexInfo same;
    same.m_strName = "Same";
    same.m_pFieldInfos = &a;
    same.m_nFields = 1;
    twice.CreateIndex(same);
    // Both calls are accepted because the definition is only being gathered. The clash of names
    // shows up in Append, when the table and the first index may already have been written inside
    // its transaction.
    twice.CreateIndex(same);
    EXPECT_NE(DaoErrorOf([&] { twice.Append(); }), 0);
    EXPECT_FALSE(db.Connection().TableExists("Twice"));
    // Append has to end its own transaction when it fails. A level left open would swallow the
    // work that follows on this connection.
    EXPECT_EQ(db.Connection().TransactionDepth(), 0);
}

TEST_F(TableDefTest, DefinitionsThatCannotBeMadeAreRefused)
{
    CDaoDatabase db;
    OpenFile(db, MakeFile());
    struct Case {
        const char* what;
        // Runs the whole sequence on a fresh definition. The expected code is that of the first
        // call in it to throw, whichever one that is.
        std::function<void(CDaoTableDef&)> make;
        long code;
    };
    const Case cases[] = {
        {"existing table",
         [](CDaoTableDef& d) {
             d.Create("samples");
             d.CreateField("A", dbLong, 4);
             d.Append();
         },
         3010},
        {"no fields", [](CDaoTableDef& d) { d.Create("Empty"); d.Append(); }, 3264},
        {"bad type", [](CDaoTableDef& d) { d.Create("T"); d.CreateField("A", 99, 4); }, 3259},
        {"same field twice",
         [](CDaoTableDef& d) {
             d.Create("T");
             d.CreateField("A", dbLong, 4);
             // Differs from the first field in case and type only, and still counts as the same
             // column.
             d.CreateField("a", dbText, 9);
         },
         3191},
        {"field without a table", [](CDaoTableDef& d) { d.CreateField("A", dbLong, 4); }, DAO_ERR_OPERATION_FAILED},
        {"append an opened table", [](CDaoTableDef& d) { d.Open("Samples"); d.Append(); }, DAO_ERR_OPERATION_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDaoTableDef def(&db);
        EXPECT_EQ(DaoErrorOf([&] { c.make(def); }), c.code);
    }
    // Counted after all the refused cases: the file holds Samples and nothing else, so none of
    // them left a table behind.
    EXPECT_EQ(db.GetTableDefCount(), 1);

    // An open table takes a new column.
    CDaoTableDef def(&db);
    def.Open("Samples");
    def.CreateField("Added", dbText, 20);
    CDaoFieldInfo info;
    def.GetFieldInfo("added", info);
    EXPECT_EQ(info.m_lSize, 20);
    // The open definition includes its new column at once, 14 fields plus one, unlike a column
    // added behind its back through the connection.
    EXPECT_EQ(def.GetFieldCount(), static_cast<short>(std::size(kFields) + 1));

    // Without an open database nothing opens.
    CDaoDatabase closed;
    CDaoTableDef orphan(&closed);
    EXPECT_NE(DaoErrorOf([&] { orphan.Open("Samples"); }), 0);
}

TEST_F(TableDefTest, ColumnsOfOtherDeclarationsMapToTheNearestType)
{
    CDaoDatabase db;
    db.Create(PathOf("foreign.adb"));
    // Goes straight to SQLite, so the columns carry declarations that CreateField did not write.
    // The underscore keeps the table's name apart from the SQL keyword.
    db.Connection().Exec("CREATE TABLE Foreign_ (k INTEGER PRIMARY KEY, a INT, b TEXT, c VARCHAR(30), d REAL, e BLOB, "
                         "f, g NUMERIC)");
    CDaoTableDef def(&db);
    def.Open("foreign_");
    // The declared type decides. VARCHAR(30) has a length and becomes a text of that size, while
    // TEXT without one becomes a memo. A column without any type, like f, is treated as binary, in
    // line with SQLite's BLOB affinity.
    const std::pair<const char*, short> expected[] = {{"k", dbLong}, {"a", dbLong},       {"b", dbMemo},
                                                       {"c", dbText}, {"d", dbDouble},     {"e", dbLongBinary},
                                                       {"f", dbLongBinary}, {"g", dbDouble}};
    for (const auto& [name, type] : expected) {
        SCOPED_TRACE(name);
        CDaoFieldInfo info;
        def.GetFieldInfo(name, info);
        EXPECT_EQ(info.m_nType, type);
    }
    CDaoFieldInfo info;
    def.GetFieldInfo("k", info);
    // SQLite numbers an INTEGER PRIMARY KEY by itself when an insert leaves it out, so such a
    // column reads as a counter even though it was not created as one.
    EXPECT_NE(info.m_lAttributes & dbAutoIncrField, 0);
    def.GetFieldInfo("c", info);
    EXPECT_EQ(info.m_lSize, 30);
}

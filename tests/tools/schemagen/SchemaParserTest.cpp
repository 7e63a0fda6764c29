/*
 * Feeds small schema texts to ParseSchema and compares either the SchemaDefinition it returns or
 * the SchemaError it throws. Good texts are checked field by field, down to the line a table or
 * column came from. Bad ones are checked by exact wording: ErrorOf reduces an error to line and
 * message, while other tests read what(), which puts the path in front. CheckSchemaSet is tested
 * on definitions parsed from memory, ReadSchemaFile on a path that does not exist.
 */
#include "tools/schemagen/SchemaError.h"
#include "tools/schemagen/SchemaParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kHeader = "database Sample file=Sample.mvb info=Info version=1.2.3.4\n"
                            "table Info CSample_InfoSet\n"
                            "  Description text\n"
                            "  Value text\n";

// The error a text raises, as "line: message"; empty when it parses.
std::string ErrorOf(const std::string& text)
{
    // Works from Line() and Message() instead of what(), so the expected strings need no file
    // name. No expected error is empty, so a bad input that is accepted fails its case.
    try {
        ParseSchema(text, "sample.schema");
    } catch (const SchemaError& e) {
        return std::to_string(e.Line()) + ": " + e.Message();
    }
    return std::string();
}

} // namespace

TEST(SchemaParserTest, ReadsTablesColumnsAndOptions)
{
    // The header puts the empty line at 5, the comment at 6, table Devices at 7 and its column ID
    // at 8: blank and comment lines yield nothing but still count.
    const SchemaDefinition def = ParseSchema(std::string(kHeader) +
                                                 "\n"
                                                 "# a comment line\n"
                                                 "table Devices CSample_DevicesSet opentype=table custom optional\n"
                                                 "  ID       long counter required   # trailing comment\n"
                                                 "  Name     text(40) init=\"a # b\" default='x y'\n"
                                                 "  Notes    memo\n"
                                                 "  Flag     bool init=TRUE\n"
                                                 "  Blob     binary\n"
                                                 "  Big      longbinary\n"
                                                 "\ttable2   short\n",
                                             "sample.schema");
    EXPECT_EQ(def.kind, "Sample");
    EXPECT_EQ(def.fileName, "Sample.mvb");
    EXPECT_EQ(def.infoTable, "Info");
    EXPECT_EQ(def.version, "1.2.3.4");
    EXPECT_EQ(def.line, 1);
    ASSERT_EQ(def.tables.size(), 2u);

    const SchemaTableDef& info = def.tables[0];
    EXPECT_FALSE(info.openAsTable || info.custom || info.optional);
    ASSERT_EQ(info.columns.size(), 2u);
    EXPECT_EQ(info.columns[0].type, SchemaColumnType::Text);
    // A text column without a size gets the largest one allowed, 255.
    EXPECT_EQ(info.columns[0].size, 255);

    const SchemaTableDef& devices = def.tables[1];
    EXPECT_EQ(devices.name, "Devices");
    EXPECT_EQ(devices.recordsetClass, "CSample_DevicesSet");
    EXPECT_EQ(devices.line, 7);
    EXPECT_TRUE(devices.openAsTable && devices.custom && devices.optional);
    ASSERT_EQ(devices.columns.size(), 7u);

    const SchemaColumnDef& id = devices.columns[0];
    EXPECT_EQ(id.type, SchemaColumnType::Long);
    EXPECT_EQ(id.size, 4);
    EXPECT_TRUE(id.counter && id.required);
    EXPECT_EQ(id.line, 8);

    // Quotes keep blanks and '#' and stay in the value.
    const SchemaColumnDef& name = devices.columns[1];
    EXPECT_EQ(name.size, 40);
    EXPECT_EQ(name.init, "\"a # b\"");
    EXPECT_EQ(name.defaultValue, "'x y'");
    EXPECT_FALSE(name.counter || name.required);

    EXPECT_EQ(devices.columns[2].type, SchemaColumnType::Memo);
    // Memo has no size of its own, shown as 0; a binary without a size gets 255, like text.
    EXPECT_EQ(devices.columns[2].size, 0);
    EXPECT_EQ(devices.columns[3].init, "TRUE");
    EXPECT_EQ(devices.columns[4].type, SchemaColumnType::Binary);
    EXPECT_EQ(devices.columns[4].size, 255);
    EXPECT_EQ(devices.columns[5].type, SchemaColumnType::LongBinary);
    // Only the first word of a line is a keyword, and only spelled exactly.
    EXPECT_EQ(devices.columns[6].name, "table2");
}

TEST(SchemaParserTest, ExplicitDynasetAndEveryFixedType)
{
    const SchemaDefinition def = ParseSchema(std::string(kHeader) +
                                                 "table T CSample_TSet opentype=dynaset\n"
                                                 "  A short\n  B byte\n  C single\n  D double\n  E datetime\n",
                                             "sample.schema");
    const SchemaTableDef& t = def.tables[1];
    EXPECT_FALSE(t.openAsTable);
    // Sizes in column order: short 2, byte 1, single 4, double 8, datetime 8. The loop pairs them
    // by position, so a column added to the text needs its size in the same place here.
    const long sizes[] = {2, 1, 4, 8, 8};
    for (std::size_t i = 0; i < t.columns.size(); ++i)
        EXPECT_EQ(t.columns[i].size, sizes[i]) << t.columns[i].name;
}

TEST(SchemaParserTest, FaultsNameTheirLine)
{
    const std::string h = kHeader;   // lines 1 to 4
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"", "0: no database line"},
        {"# only a comment\n", "0: no database line"},
        {"table Info CSample_InfoSet\n", "1: the first line must be 'database <Kind> file=... info=... version=...'"},
        {"database\n", "1: the database line needs a kind that is a C++ name"},
        {"database 9Kind file=a info=b version=1.0.0.0\n", "1: the database line needs a kind that is a C++ name"},
        {"database K file=a info=b\n", "1: the database line needs file=, info= and version="},
        {"database K file=a file=b info=c version=1.0.0.0\n", "1: 'file=' given twice"},
        {"database K file= info=c version=1.0.0.0\n", "1: 'file=' needs a value"},
        {"database K file=a info=b version=1.0.0.0 extra\n", "1: unknown word 'extra'"},
        {"database K file=a\"b info=b version=1.0.0.0\n", "1: unterminated quote"},
        {"database K file=a\"b\" info=b version=1.0.0.0\n", "1: the file name 'a\"b\"' holds a quote or backslash"},
        {"database K file=a info=b version=1.0.0\n", "1: version '1.0.0' is not four numbers from 0 to 255"},
        {"database K file=a info=b version=1.0.256.0\n", "1: version '1.0.256.0' is not four numbers from 0 to 255"},
        {"database K file=a info=b version=1.0.0.0\n", "1: database K has no tables"},
        {"database K file=a info=Missing version=1.0.0.0\ntable T CK_TSet\n  A long\n",
         "1: the info table 'Missing' is not one of the tables"},
        {h + "database K file=a info=b version=1.0.0.0\n", "5: a second database line"},
        {h + "table T\n", "5: a table line needs a name and a recordset class"},
        {h + "table T-1 CSample_TSet\n", "5: table name 'T-1' is not letters, digits and '_'"},
        {h + "table T 1Class\n", "5: recordset class '1Class' is not a C++ name"},
        {h + "table INFO CSample_OtherSet\n  A long\n", "5: table 'INFO' is already defined on line 2"},
        {h + "table T CSample_InfoSet\n  A long\n", "5: recordset class 'CSample_InfoSet' already serves table Info"},
        {h + "table T CSample_TSet opentype=snapshot\n", "5: opentype must be table or dynaset, not 'snapshot'"},
        {h + "table T CSample_TSet opentype=table opentype=table\n", "5: opentype given twice"},
        {h + "table T CSample_TSet custom custom\n", "5: 'custom' given twice"},
        {h + "table T CSample_TSet hidden\n", "5: unknown word 'hidden'"},
        {h + "table T CSample_TSet\ntable U CSample_USet\n  A long\n", "5: table T has no columns"},
        {h + "table T CSample_TSet\n", "5: table T has no columns"},
        {"database K file=a info=T version=1.0.0.0\n  A long\n", "2: column 'A' comes before the first table"},
        {h + "  Extra\n", "5: column 'Extra' needs a type"},
        {h + "  Ex-tra text\n", "5: column name 'Ex-tra' is not letters, digits and '_'"},
        {h + "  nFields long\n", "5: column 'nFields' would hide the recordset's member m_nFields"},
        {h + "  VALUE text\n", "5: column 'VALUE' is already in Info on line 4"},
        {h + "  A txt\n", "5: unknown type 'txt'"},
        {h + "  A long(4)\n", "5: type 'long' takes no size"},
        {h + "  A text(0)\n", "5: the size of 'text(0)' must be 1 to 255"},
        {h + "  A text(256)\n", "5: the size of 'text(256)' must be 1 to 255"},
        {h + "  A binary(256)\n", "5: the size of 'binary(256)' must be 1 to 255"},
        {h + "  A text(4x)\n", "5: bad size in type 'text(4x)'"},
        {h + "  A text(40\n", "5: bad size in type 'text(40'"},
        {h + "  A text()\n", "5: bad size in type 'text()'"},
        {h + "  A text init=\n", "5: 'init=' needs a value"},
        {h + "  A text default=\n", "5: 'default=' needs a value"},
        {h + "  A text init=1 init=2\n", "5: 'init=' given twice"},
        {h + "  A long required required\n", "5: 'required' given twice"},
        {h + "  A long indexed\n", "5: unknown word 'indexed'"},
        {h + "  A short counter\n", "5: only a long column can be a counter"},
        {h + "  A long counter default=1\n", "5: a counter takes no default"},
        {h + "  A long counter\n  B long counter\n", "6: table Info already has the counter A"},
        {h + "  A text init='unterminated\n", "5: unterminated quote"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
}

TEST(SchemaParserTest, ErrorTextIsFileColonLine)
{
    try {
        ParseSchema(std::string(kHeader) + "  A txt\n", "res/schema/sample.schema");
        // FAIL returns from the test. Without it a parse that raises nothing would pass, because
        // the check in the catch block would never be reached.
        FAIL() << "no error";
    } catch (const SchemaError& e) {
        EXPECT_STREQ(e.what(), "res/schema/sample.schema:5: unknown type 'txt'");
    }
    try {
        ParseSchema("", "empty.schema");
        FAIL() << "no error";
    } catch (const SchemaError& e) {
        EXPECT_STREQ(e.what(), "empty.schema: no database line");
    }
}

TEST(SchemaParserTest, AcceptsWindowsLineEnds)
{
    const SchemaDefinition def =
        ParseSchema("database K file=a info=T version=1.0.0.0\r\ntable T CK_TSet\r\n  A text\r\n", "k.schema");
    ASSERT_EQ(def.tables.size(), 1u);
    EXPECT_EQ(def.version, "1.0.0.0");
    EXPECT_EQ(def.tables[0].columns[0].name, "A");
}

TEST(SchemaParserTest, CheckSchemaSetFindsFaultsBetweenFiles)
{
    auto parse = [](const std::string& kind, const std::string& cls, const std::string& path) {
        return ParseSchema("database " + kind + " file=f info=T version=1.0.0.0\ntable T " + cls + "\n  A text\n",
                           path);
    };
    // Uses what(), because with several definitions the path shows which one is blamed. The return
    // type is spelled out since the two returns differ in type, which a lambda cannot deduce.
    auto errorOf = [](const std::vector<SchemaDefinition>& set) -> std::string {
        try {
            CheckSchemaSet(set);
        } catch (const SchemaError& e) {
            return e.what();
        }
        return std::string();
    };
    const SchemaDefinition first = parse("PersonalFile", "CPFL_TSet", "dir/personalfile.schema");
    // The expected file name is the kind in lower case plus .schema; the directory in front does
    // not matter. Sharing the table name T and file=f is no fault.
    EXPECT_EQ(errorOf({first, parse("RaceFile", "CRFL_TSet", "racefile.schema")}), "");
    EXPECT_EQ(errorOf({parse("RaceFile", "CRFL_TSet", "race.schema")}),
              "race.schema:1: database RaceFile belongs in racefile.schema");
    // The later definition is blamed and the earlier one named. Its class differs, so the repeated
    // kind is the only fault.
    EXPECT_EQ(errorOf({first, parse("PersonalFile", "CX_TSet", "other/personalfile.schema")}),
              "other/personalfile.schema:1: database PersonalFile is already defined in dir/personalfile.schema");
    // A recordset class clash points at the table line, hence 2, not at the database line.
    EXPECT_EQ(errorOf({first, parse("RaceFile", "CPFL_TSet", "racefile.schema")}),
              "racefile.schema:2: recordset class 'CPFL_TSet' already serves table T in dir/personalfile.schema");
}

TEST(SchemaParserTest, ReadSchemaFileReportsAMissingFile)
{
    try {
        ReadSchemaFile("/nonexistent/dir/none.schema");
        FAIL() << "no error";
    } catch (const SchemaError& e) {
        EXPECT_STREQ(e.what(), "/nonexistent/dir/none.schema: cannot be read");
    }
}

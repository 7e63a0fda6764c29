/*
 * Builds databases with MkdbStager, from the project's own schema and row files and from small
 * samples written by the tests, then opens them again to check passwords, tables, column types,
 * rows and fault messages. The fixture gives each test a temporary folder; Stage and StageFault
 * build into its staging subfolder, OpenStaged reads a file back, and Names shows what a run left
 * behind. The failure tests arm a fault point so that a chosen write or rename fails. An armed
 * fault outlasts the call that armed it, so it has to be reset before the next run.
 */
#include "tools/mkdb/MkdbError.h"
#include "tools/mkdb/MkdbStager.h"

#include "model/MorvexGlobals.h"
#include "platform/base/FaultInjection.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/DaoTypes.h"
#include "tests/platform/base/TempConfigHome.h"
#include "tools/schemagen/SchemaParser.h"

#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The project's own res/ folder.
const fs::path kSourceRoot = fs::path(MORVEX_SOURCE_DIR);
const fs::path kSchemaDir = kSourceRoot / "res" / "schema";
const fs::path kDataDir = kSourceRoot / "res" / "data";

// Everything the statement returns, each row as texts (NULL as "\N").
std::vector<std::vector<std::string>> Query(CDaoDatabase& db, const std::string& sql)
{
    CDaoStatement st(db.Connection().Handle(), sql);
    std::vector<std::vector<std::string>> rows;
    while (st.Step()) {
        std::vector<std::string> row;
        // NULL becomes the two characters \N, so that a comparison can tell it from an empty text.
        // A stored text of exactly \N would look the same here.
        for (int c = 0; c < st.ColumnCount(); ++c)
            row.push_back(st.ColumnType(c) == SQLITE_NULL ? std::string("\\N") : st.ColumnText(c));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Tells whether the file can be opened read-only with this connect string. A refusal arrives as a
// CDaoException pointer, which the handler has to release with Delete; the test then goes on with
// false.
bool Opens(const fs::path& file, const CString& connect)
{
    try {
        CDaoDatabase db;
        db.Open(CString(file.string()), FALSE, TRUE, connect);
        return true;
    } catch (CDaoException* e) {
        e->Delete();
        return false;
    }
}

// Gives each test its own folder m_dir and a target m_out inside it. SetUp leaves m_out uncreated,
// so a test can tell whether a run made it.
class MkdbStagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders. The remove_all below clears what an interrupted run with the same id
        // may have left.
        m_dir = fs::temp_directory_path() /
                ("morvex_mkdb_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_out = m_dir / "staging";
    }

    void TearDown() override
    {
        // A test that stops at a failed ASSERT skips its own reset, and without this one the armed
        // fault would still be there for the next test.
        AfxFaultReset();
        fs::remove_all(m_dir);
    }

    // The fault text of a Stage of the project's files, empty when it passed.
    std::string StageFault(const fs::path& schemaDir = kSchemaDir, const fs::path& dataDir = kDataDir)
    {
        // The stager is built inside the try as well, so a fault thrown by its constructor is
        // reported like one thrown by Stage.
        try {
            MkdbStager stager(schemaDir, dataDir);
            stager.Stage(m_out);
        } catch (const std::exception& e) {
            const std::string text = e.what();
            // Callers read an empty string as success, so an exception without a text still has to
            // give some word back.
            return text.empty() ? std::string("fault") : text;
        }
        return std::string();
    }

    // A failed ASSERT returns from this helper only. The calling test is marked as failed but goes
    // on with its next statement.
    void Stage() { ASSERT_EQ(StageFault(), ""); }

    // The kind has to fit the file, because it selects the password. The file is opened read-only,
    // so looking at it cannot change what a later check sees.
    void OpenStaged(CDaoDatabase& db, const char* relativePath, MorvexDatabaseKind kind)
    {
        db.Open(CString((m_out / relativePath).string()), FALSE, TRUE, MakeDatabaseConnect(kind));
    }

    // What the test folder holds: the staging folder and any leftovers beside it.
    std::set<std::string> Names() const
    {
        // A directory is listed in no fixed order; the set sorts the names so that they can be
        // compared with a literal. Only the top level is read, so a successful run gives just
        // "staging", whatever that folder holds.
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    // A copy of the project's rows, to add a faulty file to.
    fs::path CopyOfData()
    {
        // The copy lies in m_dir, so Names lists it as "data" until the test removes it.
        const fs::path data = m_dir / "data";
        fs::copy(kDataDir, data, fs::copy_options::recursive);
        return data;
    }

    // Makes missing parent folders and replaces a file that is already there. The stream is a
    // temporary, closed at the end of its statement, so the text is in the file when the caller
    // goes on to stage it.
    static void Write(const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    // As a member it exists before SetUp runs and is destroyed only after TearDown, so it covers
    // everything a test does.
    TempConfigHome m_home;   // the shipped passwords, whatever the machine's settings say
    fs::path m_dir;
    fs::path m_out;
};

TEST_F(MkdbStagerTest, EveryStagedFileOpensWithItsKindsPasswordAndNotWithout)
{
    Stage();
    for (const MkdbStagedFile& staged : MkdbStagedFiles()) {
        const fs::path file = m_out / staged.relativePath;
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        EXPECT_TRUE(Opens(file, MakeDatabaseConnect(staged.kind))) << file;
        EXPECT_FALSE(Opens(file, "")) << file << " opens without a password";
        // Near miss: the right password with one letter added has to be refused just like no
        // password.
        EXPECT_FALSE(Opens(file, CString(";PWD=") + GetDatabasePassword(staged.kind) + "x")) << file;
    }
    // The two password families really differ, so a file keyed with the
    // wrong kind's password would be caught above.
    EXPECT_NE(GetDatabasePassword(MorvexDatabaseKind::Parameters),
              GetDatabasePassword(MorvexDatabaseKind::PersonalFile));
    for (const char* folder : MkdbStagedFolders())
        EXPECT_TRUE(fs::is_directory(m_out / folder)) << folder;
    EXPECT_TRUE(fs::is_empty(m_out / "PersonalFiles" / "Rescue"));
    EXPECT_TRUE(fs::is_empty(m_out / "PersonalFiles" / "TrainingPeaks"));
    // A work folder forgotten beside the staging folder would show up here as a second name.
    EXPECT_EQ(Names(), (std::set<std::string>{"staging"}));
}

TEST_F(MkdbStagerTest, EveryFileHasTheTablesOfItsSchemaAndOneVersionRow)
{
    Stage();
    for (const MkdbStagedFile& staged : MkdbStagedFiles()) {
        SCOPED_TRACE(staged.relativePath);
        const SchemaDefinition schema =
            ReadSchemaFile((kSchemaDir / (std::string(staged.schemaName) + ".schema")).string());
        CDaoDatabase db;
        OpenStaged(db, staged.relativePath, staged.kind);
        // The counts are equal and each schema table is opened by name below, so together the
        // checks also rule out an extra table.
        EXPECT_EQ(db.GetTableDefCount(), static_cast<short>(schema.tables.size()));
        for (const SchemaTableDef& table : schema.tables) {
            CDaoTableDef def(&db);
            def.Open(table.name.c_str());
            EXPECT_EQ(def.GetName(), CString(table.name));
            ASSERT_EQ(def.GetFieldCount(), static_cast<short>(table.columns.size())) << table.name;
            for (std::size_t i = 0; i < table.columns.size(); ++i) {
                CDaoFieldInfo field;
                // Fields are fetched by position, so the columns have to stand in the order of the
                // schema; being present somewhere in the table is not enough.
                def.GetFieldInfo(static_cast<int>(i), field);
                EXPECT_EQ(field.m_strName, CString(table.columns[i].name)) << table.name;
            }
        }
        // The info table's name differs from schema to schema, so it is taken from the parsed
        // file. Exactly one row may carry the version, and its value has to be the one the schema
        // states.
        const std::vector<std::vector<std::string>> version =
            Query(db, "SELECT \"Value\" FROM \"" + schema.infoTable + "\" WHERE \"Description\" = '_Version_'");
        ASSERT_EQ(version.size(), 1u);
        EXPECT_EQ(version[0][0], schema.version);
    }
}

TEST_F(MkdbStagerTest, ColumnsGetTheTypesOfTheSchema)
{
    // One column of each type, with a counter, a required column and a default among them, in a
    // schema that exists only in this test.
    const SchemaDefinition schema = ParseSchema("database Sample file=s.mvb info=Info version=1.2.3.4\n"
                                                "table Info CInfoSet\n"
                                                "  Description text\n"
                                                "  Value text\n"
                                                "table Kinds CKindsSet\n"
                                                "  ID long counter\n"
                                                "  Code text(12) required\n"
                                                "  Note memo\n"
                                                "  Count short default=7\n"
                                                "  Flag bool\n"
                                                "  Level byte\n"
                                                "  Ratio single\n"
                                                "  Amount double\n"
                                                "  Made datetime\n"
                                                "  Key binary(16)\n"
                                                "  Blob longbinary\n",
                                                "sample.schema");
    MkdbStager stager(kSchemaDir, kDataDir);
    const fs::path file = m_dir / "sample.mvb";
    // The folder "no-rows" is never created. MakeDatabase has to accept that and still make the
    // file with all its tables.
    stager.MakeDatabase(schema, m_dir / "no-rows", "pw", file);

    CDaoDatabase db;
    db.Open(CString(file.string()), FALSE, TRUE, ";PWD=pw");
    CDaoTableDef def(&db);
    def.Open("Kinds");
    const std::map<std::string, std::pair<short, long>> expected = {
        {"ID", {dbLong, 4}},      {"Code", {dbText, 12}},   {"Note", {dbMemo, 0}},
        {"Count", {dbInteger, 2}}, {"Flag", {dbBoolean, 1}}, {"Level", {dbByte, 1}},
        {"Ratio", {dbSingle, 4}}, {"Amount", {dbDouble, 8}}, {"Made", {dbDate, 8}},
        {"Key", {dbBinary, 16}},  {"Blob", {dbLongBinary, 0}},
    };
    for (const auto& [name, typeAndSize] : expected) {
        CDaoFieldInfo field;
        def.GetFieldInfo(name.c_str(), field);
        EXPECT_EQ(field.m_nType, typeAndSize.first) << name;
        // Only text and binary columns have their size compared, since there it comes from the
        // schema: text(12) must report 12 and binary(16) must report 16. The sizes listed for the
        // other types are not looked at.
        if (typeAndSize.first == dbText || typeAndSize.first == dbBinary) {
            EXPECT_EQ(field.m_lSize, typeAndSize.second) << name;
        }
    }
    CDaoFieldInfo id, code, count;
    def.GetFieldInfo("ID", id);
    def.GetFieldInfo("Code", code);
    def.GetFieldInfo("Count", count);
    // The attributes are a set of bits, so the counter flag is masked out instead of comparing the
    // whole value.
    EXPECT_NE(id.m_lAttributes & dbAutoIncrField, 0);
    EXPECT_TRUE(code.m_bRequired);
    EXPECT_EQ(count.m_strDefaultValue, CString("7"));
}

TEST_F(MkdbStagerTest, ParametersHoldTheDefaultSettingsRows)
{
    Stage();
    CDaoDatabase db;
    OpenStaged(db, "MorvexParameters.mvb", MorvexDatabaseKind::Parameters);
    // In a freshly built table the rowid follows the order of insertion, so front() and back()
    // below stand for the first and the last shipped row.
    const auto rows = Query(db, "SELECT \"Name\", \"Value\", \"Values\", \"Sort\" FROM \"Parameters\" ORDER BY rowid");
    ASSERT_EQ(rows.size(), 123u);

    std::map<std::string, std::string> values;
    std::set<std::string> folded;
    int ones = 0;
    int zeros = 0;
    for (const auto& row : rows) {
        values[row[0]] = row[1];
        // Two names that differ only in case would fold into one entry and leave 122 in the set
        // instead of 123.
        folded.insert(CString(row[0]).MakeLower().str());
        // The comparison gives 0 or 1, so these two lines count the rows whose value is exactly 1
        // or exactly 0. With 68 and 32 of them, 23 of the 123 rows hold something else. Changing a
        // shipped default between these groups means changing the totals below.
        ones += row[1] == "1";
        zeros += row[1] == "0";
        EXPECT_EQ(row[2], "\\N") << row[0];
        EXPECT_EQ(row[3], "\\N") << row[0];
    }
    EXPECT_EQ(folded.size(), 123u) << "keys compare without case, so each must differ without case";
    EXPECT_EQ(ones, 68);
    EXPECT_EQ(zeros, 32);
    EXPECT_EQ(rows.front()[0], "Activity_Distance");
    EXPECT_EQ(rows.back()[0], "WorkingMode");

    const std::map<std::string, std::string> spotChecks = {
        {"WorkingMode", "WORKINGMODE_OFW_SCIENTIFIC"},
        {"SoftwarePackage", "SOFTWAREPACKAGE_NEWFRAMEWORK"},
        {"Setup_CalibDisplayBGColor", "16711680"},
        {"Setup_CalibDisplayColor", "16777152"},
        {"Goto_Setting", "Seconds"},
        {"Offset_Symetrical_Signals", "240"},
        {"Dlg_EditRangesBar_Filter_uSEDAM", "1"},
        {"TrainingsPeak_Username", ""},
        {"TrainingsPeak_Password", ""},
        {"NewInstallation", "1"},
        {"YesToAll", "0"},
        // The model-B bike's USB ids, which the README's udev rule names.
        {"DeviceModelB_VendorId", "0x04d8"},
        {"DeviceModelB_ProductId", "0x0033"},
    };
    for (const auto& [name, value] : spotChecks) {
        // This has to come before the lookup: values[name] inserts an empty text for a name that
        // is missing, and the two settings expected to be empty would then pass without having a
        // row.
        ASSERT_EQ(values.count(name), 1u) << name;
        EXPECT_EQ(values[name], value) << name;
    }

    // The current sub-device and the last detected device name shipped rows.
    const auto subDevice = Query(db, "SELECT \"ID\" FROM \"SubDevices\" WHERE \"Type\" = 'SDE_ZENTROVA'");
    ASSERT_EQ(subDevice.size(), 1u);
    EXPECT_EQ(values["Morvex_CurrentSubdevice"], subDevice[0][0]);
    const auto device = Query(db, "SELECT \"ID\" FROM \"Devices\" WHERE \"Type\" = 'DE_ZENTROVA'");
    ASSERT_EQ(device.size(), 1u);
    EXPECT_EQ(values["DeviceAutodetection_LastDevice"], device[0][0]);
}

TEST_F(MkdbStagerTest, TheShippedDeviceConfigurationHangsTogether)
{
    Stage();
    CDaoDatabase db;
    OpenStaged(db, "MorvexParameters.mvb", MorvexDatabaseKind::Parameters);

    // Ids of the device rows are the devices' bus addresses.
    EXPECT_EQ(Query(db, "SELECT \"ID\", \"Type\" FROM \"Devices\" ORDER BY \"ID\""),
              (std::vector<std::vector<std::string>>{{"6", "DE_ZENTROVA"}, {"20", "DE_ZENTROVA_B"}}));
    // Each sub-device has to belong to the device of its own model; ordering by ID puts the two
    // rows in a fixed order.
    EXPECT_EQ(Query(db, "SELECT \"Type\", \"DeviceType\" FROM \"SubDevices\" ORDER BY \"ID\""),
              (std::vector<std::vector<std::string>>{{"SDE_ZENTROVA", "DE_ZENTROVA"},
                                                     {"SDE_ZENTROVA_B", "DE_ZENTROVA_B"}}));
    // Every reference of the component tables names a row that exists.
    const char* dangling[] = {
        "SELECT c.\"ID\" FROM \"ComponentsToDevice\" c WHERE c.\"DeviceType\" NOT IN (SELECT \"Type\" FROM "
        "\"Devices\")",
        "SELECT c.\"ID\" FROM \"ComponentsToDevice\" c WHERE c.\"SubDeviceType\" <> 'SDE_ALL' AND "
        "c.\"SubDeviceType\" NOT IN (SELECT \"Type\" FROM \"SubDevices\")",
        "SELECT c.\"ID\" FROM \"ComponentsToDevice\" c WHERE c.\"ComponentType\" NOT IN (SELECT \"Type\" FROM "
        "\"Components\")",
        "SELECT t.\"ID\" FROM \"Transfer\" t WHERE NOT EXISTS (SELECT 1 FROM \"ComponentsToDevice\" c WHERE "
        "c.\"DeviceType\" = t.\"DeviceType\" AND c.\"Type\" = t.\"Type\" AND c.\"ComponentType\" = "
        "t.\"ComponentType\")",
    };
    // Each query selects the rows that break a rule, so an empty result is the good one. SDE_ALL
    // is let through as a sub-device type that needs no row of its own. A Transfer row has to
    // match one ComponentsToDevice row in device, type and component type together; three matches
    // spread over different rows do not count.
    for (const char* sql : dangling)
        EXPECT_TRUE(Query(db, sql).empty()) << sql;
    // The live record's words in order: sample, force, left and right pedal, heart rate.
    for (const char* device : {"DE_ZENTROVA", "DE_ZENTROVA_B"}) {
        // The ids of the Transfer rows carry the order of the words, so renumbering those rows
        // changes the order this query returns.
        const auto transfer =
            Query(db, std::string("SELECT \"Type\" FROM \"Transfer\" WHERE \"DeviceType\" = '") + device +
                          "' ORDER BY \"ID\"");
        EXPECT_EQ(transfer, (std::vector<std::vector<std::string>>{
                                {"CD_TIME"}, {"CD_FORCE"}, {"CD_DIST_LEFT_LEG"}, {"CD_DIST_RIGHT_LEG"}, {"CD_HR"}}))
            << device;
    }
    EXPECT_EQ(Query(db, "SELECT \"Type\" FROM \"Languages\" WHERE \"Active\" = 1"),
              (std::vector<std::vector<std::string>>{{"LANG_ENGLISH"}}));
    // Query hands back texts, so the counts are compared as "8", "35" and "6" and not as numbers.
    EXPECT_EQ(Query(db, "SELECT count(*) FROM \"Languages\"")[0][0], "8");
    EXPECT_EQ(Query(db, "SELECT count(*) FROM \"COLORS\" WHERE \"ColorID\" LIKE 'COLOR_PERSON_%'")[0][0], "35");
    EXPECT_EQ(Query(db, "SELECT count(*) FROM \"COLORS\" WHERE \"ColorID\" LIKE 'COLOR_OFW_RACE_%'")[0][0], "6");
}

TEST_F(MkdbStagerTest, RowsAreStoredWithTheirColumnsTypes)
{
    // The rows for this schema go to the limits of their types: ID short gets -32768 and 32767,
    // Big long gets -2147483648 and 2147483647, and Code text(3) is filled completely.
    const SchemaDefinition schema = ParseSchema("database Sample file=s.mvb info=Info version=1.0.0.0\n"
                                                "table Info CInfoSet\n"
                                                "  Description text\n"
                                                "  Value text\n"
                                                "table Things CThingsSet\n"
                                                "  ID short\n"
                                                "  Name text\n"
                                                "  Flag bool\n"
                                                "  Big long\n"
                                                "  Ratio double\n"
                                                "  Made datetime\n"
                                                "  Blob longbinary\n"
                                                "  Code text(3)\n",
                                                "sample.schema");
    // Code holds three characters of two bytes each.
    Write(m_dir / "rows" / "Things.rows", "ID\tName\tFlag\tBig\tRatio\tMade\tBlob\tCode\n"
                                          "-32768\tA\\tB\tTRUE\t-2147483648\t1.5\t1899-12-31\t00ff10\t"
                                          "\xc3\xa4\xc3\xb6\xc3\xbc\n"
                                          "32767\t\\N\t0\t2147483647\t-0.25\t1900-01-01 12:00:00\t\\N\t\n");
    // This row gives the info table shipped content of its own, so that the last check can show
    // the version row being added after it, not in its place.
    Write(m_dir / "rows" / "Info.rows", "Description\tValue\nNote\tshipped\n");
    MkdbStager stager(kSchemaDir, kDataDir);
    const fs::path file = m_dir / "sample.mvb";
    stager.MakeDatabase(schema, m_dir / "rows", "pw", file);

    CDaoDatabase db;
    db.Open(CString(file.string()), FALSE, TRUE, ";PWD=pw");
    CDaoStatement st(db.Connection().Handle(),
                     "SELECT \"ID\", \"Name\", \"Flag\", \"Big\", \"Ratio\", \"Made\", \"Blob\", \"Code\" FROM "
                     "\"Things\" "
                     "ORDER BY rowid");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.ColumnType(0), SQLITE_INTEGER);
    EXPECT_EQ(st.ColumnInt(0), -32768);
    // The row file writes the tab as backslash and t, because a real tab would have ended the
    // field.
    EXPECT_EQ(st.ColumnText(1), "A\tB");
    // The word TRUE in the row file is stored as the number 1, and the 0 of the second row as 0.
    EXPECT_EQ(st.ColumnInt(2), 1);
    EXPECT_EQ(st.ColumnInt(3), -2147483648LL);
    // SQLite converts a stored text to a number when it is read as one, so the value alone would
    // not show how it was stored. The storage type is therefore checked as well.
    EXPECT_EQ(st.ColumnType(4), SQLITE_FLOAT);
    EXPECT_DOUBLE_EQ(st.ColumnDouble(4), 1.5);
    EXPECT_DOUBLE_EQ(st.ColumnDouble(5), 1.0);   // day 1 of the OLE calendar
    // The leading zero byte shows that the blob is stored by its length and not cut off like a C
    // string.
    EXPECT_EQ(st.ColumnBlob(6), (std::vector<unsigned char>{0x00, 0xFF, 0x10}));
    // These are six bytes of UTF-8 but three characters. The limit of text(3) has to count
    // characters, or the row would have been refused.
    EXPECT_EQ(st.ColumnText(7), "\xc3\xa4\xc3\xb6\xc3\xbc");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.ColumnInt(0), 32767);
    // The unescaped \N of the row file has to arrive as a real NULL, not as a text of two
    // characters.
    EXPECT_EQ(st.ColumnType(1), SQLITE_NULL);
    EXPECT_EQ(st.ColumnInt(2), 0);
    EXPECT_EQ(st.ColumnInt(3), 2147483647LL);
    EXPECT_DOUBLE_EQ(st.ColumnDouble(4), -0.25);
    // 1900-01-01 lies two days after day 0 of the OLE calendar, 1899-12-30, and noon adds half a
    // day, which gives 2.5.
    EXPECT_DOUBLE_EQ(st.ColumnDouble(5), 2.5);
    EXPECT_EQ(st.ColumnType(6), SQLITE_NULL);
    EXPECT_FALSE(st.Step());

    // Shipped info rows sit beside the version row.
    EXPECT_EQ(Query(db, "SELECT \"Description\", \"Value\" FROM \"Info\" ORDER BY rowid"),
              (std::vector<std::vector<std::string>>{{"Note", "shipped"}, {"_Version_", "1.0.0.0"}}));
}

TEST_F(MkdbStagerTest, AFaultyRowsFileStopsTheRunWithItsPlace)
{
    struct Case {
        const char* file;
        // A std::string and not a const char*, because one case builds its text from 256 repeated
        // letters.
        std::string text;
        const char* fault;   // the end of the message, after the file's path
    };
    const Case cases[] = {
        {"Devices.rows", "ID\tNmae\n1\tx\n", "Devices.rows:1: table Devices has no column 'Nmae'"},
        {"Devices.rows", "ID\tid\n1\t2\n", "Devices.rows:1: column 'id' named twice"},
        {"Devics.rows", "ID\n1\n", "Devics.rows: names no table of "},
        {"Devices.rows", "ID\n\n40000\n",
         "Devices.rows:3: column ID: '40000' is not a whole number from -32768 to 32767"},
        {"Devices.rows", "ID\n1.0\n", "Devices.rows:2: column ID: '1.0' is not a whole number from -32768 to 32767"},
        {"Devices.rows", "Enabled\n2\n", "Devices.rows:2: column Enabled: '2' is not 0, 1, TRUE or FALSE"},
        {"ComponentsToDevice.rows", "MinValue\n1,5\n",
         "ComponentsToDevice.rows:2: column MinValue: '1,5' is not a number (written with '.')"},
        {"Parameters.rows", "Values\n0F0\n",
         "Parameters.rows:2: column Values: bytes are written as pairs of hexadecimal digits"},
        {"Parameters.rows", "Name\n" + std::string(256, 'x') + "\n",
         "Parameters.rows:2: column Name: longer than 255 characters"},
        {"_MorvexParametersInfo_.rows", "Description\tValue\n_version_\t9.9.9.9\n",
         "_MorvexParametersInfo_.rows:2: the version row comes from the schema file, not from rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case starts from a fresh copy, so that the faulty file of the case before cannot
        // stop the run first.
        const fs::path data = CopyOfData();
        // Replaces the rows file of that name, or adds one where the folder has none, as with the
        // misspelled Devics.rows.
        Write(data / "parameters" / c.file, c.text);
        const std::string fault = StageFault(kSchemaDir, data);
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        EXPECT_FALSE(fs::exists(m_out));
        // The copy has to go before Names is asked, or it would be listed as a leftover of the
        // run.
        fs::remove_all(data);
        EXPECT_TRUE(Names().empty());
    }
}

TEST_F(MkdbStagerTest, AFailedWriteLeavesNoHalfMadeStagingFolder)
{
    // How many writes a whole run makes, to fail early, midway and last.
    AfxFaultReset();
    // Armed with 0 the fault never strikes, but the writes are counted all the same; Stage has to
    // succeed here.
    AfxFaultArm(AfxFaultPoint::Write, 0, 0);
    Stage();
    const int writes = AfxFaultCallCount(AfxFaultPoint::Write);
    ASSERT_GT(writes, 10);
    // A failed run keeps a staging folder that was there before, so without this removal the
    // checks in the loop would find the folder of the good run.
    fs::remove_all(m_out);

    // More than 10 writes keep these points apart: for 11 the integer divisions give 2, 3, 5 and
    // 8, followed by 10 and 11. The last one fails the very last write, when nearly all the work
    // is done.
    for (const int nth : {writes / 4, writes / 3, writes / 2, writes * 3 / 4, writes - 1, writes}) {
        SCOPED_TRACE("write " + std::to_string(nth) + " of " + std::to_string(writes));
        // The reset starts the count again, so nth is counted from the first write of this run.
        AfxFaultReset();
        AfxFaultArm(AfxFaultPoint::Write, nth, EIO);
        EXPECT_NE(StageFault(), "");
        AfxFaultReset();
        EXPECT_FALSE(fs::exists(m_out));
        EXPECT_TRUE(Names().empty());
    }
}

TEST_F(MkdbStagerTest, AWriteThatFailsWhileTheFirstFileIsMadeLeavesNothing)
{
    // The earliest point of the test above is a quarter of more than 10 writes, so write 2 at the
    // soonest. Write 1 is tried only here.
    for (const int nth : {1, 2}) {
        SCOPED_TRACE("write " + std::to_string(nth));
        AfxFaultReset();
        AfxFaultArm(AfxFaultPoint::Write, nth, EIO);
        EXPECT_NE(StageFault(), "");
        AfxFaultReset();
        EXPECT_TRUE(Names().empty());
    }
}

TEST_F(MkdbStagerTest, AFailedRebuildKeepsThePreviousStagingFolder)
{
    fs::create_directories(m_out);
    // A file that no run makes marks the old folder, so the checks can tell it from a newly built
    // one.
    Write(m_out / "previous", "kept");
    // The write fails while the new files are still being made, the renames when the new folder is
    // to take the old one's place. When the second rename fails the first has already been carried
    // out, and the old folder must still be found under its own name with its content.
    for (const auto& [point, nth] : {std::pair{AfxFaultPoint::Write, 5}, std::pair{AfxFaultPoint::Rename, 1},
                                     std::pair{AfxFaultPoint::Rename, 2}}) {
        SCOPED_TRACE(nth);
        AfxFaultReset();
        AfxFaultArm(point, nth, EIO);
        EXPECT_NE(StageFault(), "");
        AfxFaultReset();
        EXPECT_TRUE(fs::is_regular_file(m_out / "previous"));
        // The old folder must not have taken up files of the failed run either.
        EXPECT_FALSE(fs::exists(m_out / "MorvexParameters.mvb"));
        EXPECT_EQ(Names(), (std::set<std::string>{"staging"}));
    }

    // A good run replaces the folder whole.
    Stage();
    // The new folder takes the place of the old one and is not merged into it, so the marker has
    // to be gone.
    EXPECT_FALSE(fs::exists(m_out / "previous"));
    EXPECT_TRUE(fs::is_regular_file(m_out / "MorvexParameters.mvb"));
    EXPECT_EQ(Names(), (std::set<std::string>{"staging"}));
}

TEST_F(MkdbStagerTest, AFailedFirstRenameLeavesNothing)
{
    // With no earlier staging folder to keep, a failing first rename has to leave the test folder
    // empty, the finished but unplaced files included.
    AfxFaultArm(AfxFaultPoint::Rename, 1, EIO);
    EXPECT_NE(StageFault().find("cannot be renamed"), std::string::npos);
    AfxFaultReset();
    EXPECT_TRUE(Names().empty());
}

} // namespace

TEST_F(MkdbStagerTest, APersonalFileMadeFromTheTemplateKeepsWhatIsWrittenToIt)
{
    Stage();
    const fs::path file = m_dir / "Rider.pdb";
    // The test works on a copy, as the staged template has to stay as it was for the last check.
    fs::copy_file(m_out / "PersonalFiles/Template/PersonalFileTemplate.pdb", file);
    const CString connect = MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile);

    std::vector<BYTE> samples(64 * 1024);
    // A pattern instead of one repeated byte: i * 31 cut to eight bits runs 0, 31, 62 up to 248
    // and then 23, so a blob shifted by a few bytes or cut short would not compare equal.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<BYTE>(i * 31);
    {
        // The inner block destroys the recordsets and the database at its end, so the second half
        // reads what reached the file and not what an open recordset still holds.
        CDaoDatabase db;
        db.Open(CString(file.string()), TRUE, FALSE, connect);
        CDaoRecordset sessions(&db);
        sessions.Open(dbOpenDynaset, "SELECT * FROM [Sessions]");
        EXPECT_EQ(sessions.GetRecordCount(), 0);
        // AddNew begins a new record and SetFieldValue fills it; the record is stored only by
        // Update.
        sessions.AddNew();
        sessions.SetFieldValue("ID", COleVariant(short(1)));
        sessions.SetFieldValue("Name", COleVariant("Müller, 20 km"));
        sessions.SetFieldValue("StartDate", COleVariant(COleDateTime(2026, 12, 21, 18, 30, 0)));
        sessions.Update();

        CDaoRecordset signals(&db);
        signals.Open(dbOpenDynaset, "SELECT * FROM [Signals]");
        signals.AddNew();
        signals.SetFieldValue("ID", COleVariant(LONG(7)));
        signals.SetFieldValue("SessionID", COleVariant(short(1)));
        signals.SetFieldValue("ComponentType", COleVariant("CD_FORCE"));
        CByteArray blob;
        // The array needs its full size before the copy, since memcpy writes straight into its
        // buffer and does not make it grow.
        blob.SetSize(static_cast<INT_PTR>(samples.size()));
        std::memcpy(blob.GetData(), samples.data(), samples.size());
        signals.SetFieldValue("Values", COleVariant(blob));
        signals.Update();
    }

    CDaoDatabase db;
    db.Open(CString(file.string()), TRUE, FALSE, connect);
    CDaoRecordset sessions(&db);
    sessions.Open(dbOpenDynaset, "SELECT * FROM [Sessions] WHERE ID = 1");
    ASSERT_EQ(sessions.GetRecordCount(), 1);
    EXPECT_EQ(sessions.GetFieldValue("Name").AsString(), CString("Müller, 20 km"));
    // The date is read as a number of days with the time of day as its fraction, and turned back
    // into a date before it is compared to the minute.
    EXPECT_EQ(COleDateTime(sessions.GetFieldValue("StartDate").AsDouble()).Format("%Y-%m-%d %H:%M"),
              CString("2026-12-21 18:30"));
    CDaoRecordset signals(&db);
    // The signal is looked up by its session and not by its own ID 7, so the link between the two
    // tables is checked too.
    signals.Open(dbOpenDynaset, "SELECT * FROM [Signals] WHERE SessionID = 1");
    ASSERT_EQ(signals.GetRecordCount(), 1);
    EXPECT_EQ(signals.GetFieldValue("ComponentType").AsString(), CString("CD_FORCE"));
    EXPECT_EQ(signals.GetFieldValue("Values").AsBytes(), samples);
    // The rows the template ships came along.
    CDaoRecordset info(&db);
    info.Open(dbOpenSnapshot, "SELECT * FROM [_MorvexInfo_] WHERE Description = '_Version_'");
    EXPECT_EQ(info.GetRecordCount(), 1);
    // The template itself is untouched.
    CDaoDatabase templ;
    OpenStaged(templ, "PersonalFiles/Template/PersonalFileTemplate.pdb", MorvexDatabaseKind::PersonalFile);
    CDaoRecordset empty(&templ);
    empty.Open(dbOpenSnapshot, "SELECT * FROM [Sessions]");
    EXPECT_EQ(empty.GetRecordCount(), 0);
}

/*
 * Builds two parameter databases from one schema, one with the shipped rows and one with the rows
 * of an earlier installation, and checks what MkdbUpgrader::Upgrade makes of the second. The tests
 * play the user by changing the working file through Exec, run the upgrade and compare both files
 * through Query. These helpers open the database for one statement and let it go again, so the
 * tests hold no connection while the upgrade runs. Dump takes the content of the whole working
 * file, to show that a repeated or a failed run changed nothing.
 */
#include "tools/mkdb/MkdbError.h"
#include "tools/mkdb/MkdbStager.h"
#include "tools/mkdb/MkdbUpgrader.h"

#include "model/MorvexGlobals.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "tests/platform/base/TempConfigHome.h"
#include "tools/schemagen/SchemaParser.h"

#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSourceRoot = fs::path(MORVEX_SOURCE_DIR);
const fs::path kSchemaFile = kSourceRoot / "res" / "schema" / "parameters.schema";
const fs::path kShippedRows = kSourceRoot / "res" / "data" / "parameters";
// The rows an installation got before the bikes' sub-devices became 3 and
// 28: sub-devices 5 and 6, no marker, no module rows, no model-B USB ids.
const fs::path kEarlierRows = kSourceRoot / "tests" / "tools" / "mkdb" / "data" / "earlier-parameters";

using Rows = std::vector<std::vector<std::string>>;

// Each test starts with two new files that have the same tables and password and differ only in
// their rows: m_shipped is what the upgrade reads, m_working what it changes.
class MkdbUpgraderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / ("morvex_upgrade_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        const SchemaDefinition schema = ReadSchemaFile(kSchemaFile.string());
        const CString password = GetDatabasePassword(MorvexDatabaseKind::Parameters);
        MkdbStager stager(kSchemaFile.parent_path(), kShippedRows.parent_path());
        // The path member is set inside the call, and the value assigned is also the argument.
        stager.MakeDatabase(schema, kShippedRows, password, m_shipped = m_dir / "staged.mvb");
        stager.MakeDatabase(schema, kEarlierRows, password, m_working = m_dir / "MorvexParameters.mvb");
    }

    void TearDown() override { fs::remove_all(m_dir); }

    // Everything the statement returns on the file, NULL as "\N", sorted as texts.
    static Rows Query(const fs::path& file, const std::string& sql)
    {
        try {
            return QueryOrThrow(file, sql);
        } catch (CDaoException* e) {
            ADD_FAILURE() << sql << ": " << e->GetErrorMessageText().str();
            e->Delete();
            // One row with one field, so that a caller that reads [0][0] or table[0] still finds
            // an element. ADD_FAILURE has already marked the test, so two failed queries that
            // compare equal do not let it pass.
            return Rows{{"failed"}};
        }
    }

    static Rows QueryOrThrow(const fs::path& file, const std::string& sql)
    {
        CDaoDatabase db;
        db.Open(CString(file.string()), FALSE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
        CDaoStatement st(db.Connection().Handle(), sql);
        Rows rows;
        while (st.Step()) {
            std::vector<std::string> row;
            for (int c = 0; c < st.ColumnCount(); ++c)
                row.push_back(st.ColumnType(c) == SQLITE_NULL ? std::string("\\N") : st.ColumnText(c));
            rows.push_back(std::move(row));
        }
        // The rows are sorted as texts, not as numbers, so the expected lists have to put 28
        // before 3 and 15 before 5. It also makes results comparable when two files store their
        // rows in a different order.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    static void Exec(const fs::path& file, const std::string& sql)
    {
        CDaoDatabase db;
        try {
            // Opened for writing, unlike in QueryOrThrow, since these statements change the file.
            db.Open(CString(file.string()), FALSE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
            db.Connection().Exec(sql);
        } catch (CDaoException* e) {
            ADD_FAILURE() << sql << ": " << e->GetErrorMessageText().str();
            e->Delete();
        }
    }

    // The whole content of the working file, table by table.
    Rows Dump() const
    {
        Rows all;
        for (const auto& table : Query(m_working, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")) {
            // A line with the table's name goes before its rows, so that a row that moved to
            // another table would show as a difference.
            all.push_back({"table", table[0]});
            for (auto& row : Query(m_working, "SELECT * FROM \"" + table[0] + "\""))
                all.push_back(std::move(row));
        }
        return all;
    }

    TempConfigHome m_home;   // the shipped passwords
    fs::path m_dir;
    fs::path m_shipped;
    fs::path m_working;
};

TEST_F(MkdbUpgraderTest, AnEarlierInstallationGetsTheShippedConfigurationAndKeepsTheUsersRows)
{
    // What the user made of the earlier installation: model B chosen, a
    // setting of their own, a pedal colour, a training and an opened file.
    Exec(m_working, "UPDATE Parameters SET Value = '6' WHERE Name = 'Morvex_CurrentSubdevice'");
    Exec(m_working, "UPDATE Parameters SET Value = '0' WHERE Name = 'Export_Delimiter'");
    Exec(m_working, "INSERT INTO Parameters (Name, Value) VALUES ('My_Own_Setting', 'kept')");
    // Row 13 is the one shipped configuration row the user has touched; its colour has to survive
    // while the rows around it are brought up to date.
    Exec(m_working, "UPDATE ComponentsToDevice SET ColorMonitor = 99 WHERE ID = 13");
    Exec(m_working, "INSERT INTO TRAININGS (ID, SubDeviceType, Name) VALUES (7, 'SDE_ZENTROVA_B', 'Hills')");
    Exec(m_working, "INSERT INTO OPENEDFILES (ID, FileName) VALUES (1, 'Anna.pfl')");

    MkdbUpgrader::Upgrade(m_shipped, m_working);

    // An unescaped underscore in LIKE matches any single character, so without the ESCAPE the
    // first condition would leave out every table. The three tables named at the end hold the
    // user's own rows and are checked separately below.
    const std::string everyShippedTable =
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE '\\_%' ESCAPE '\\' "
        "AND name NOT LIKE 'sqlite%' AND name NOT IN ('Parameters', 'TRAININGS', 'OPENEDFILES')";
    for (const auto& table : Query(m_shipped, everyShippedTable)) {
        SCOPED_TRACE(table[0]);
        // Every shipped row is there as shipped, but the one the user changed.
        const std::string sql = "SELECT * FROM \"" + table[0] + "\"";
        // The expected content is the shipped one with a single cell changed. Index 17 is
        // ColorMonitor, counted from 0 in the order of the columns, so a column added before it in
        // the schema moves this index.
        Rows expected = Query(m_shipped, sql);
        if (table[0] == "ComponentsToDevice")
            for (auto& row : expected)
                if (row[0] == "13")
                    row[17] = "99";
        EXPECT_EQ(Query(m_working, sql), expected);
    }
    // The earlier sub-devices 5 and 6 have to be gone, not left beside the new ids 3 and 28.
    EXPECT_EQ(Query(m_working, "SELECT ID, Type FROM SubDevices"),
              (Rows{{"28", "SDE_ZENTROVA_B"}, {"3", "SDE_ZENTROVA"}}));
    EXPECT_EQ(Query(m_working, "SELECT ID, Type FROM ComponentsToDevice WHERE Type = 'CD_MARKER'"),
              (Rows{{"15", "CD_MARKER"}, {"5", "CD_MARKER"}}));
    EXPECT_EQ(Query(m_working, "SELECT count(*) FROM PAMSTODEVICE"), Query(m_shipped, "SELECT count(*) FROM PAMSTODEVICE"));
    // Two empty tables would also have equal counts, so there must be at least one row.
    EXPECT_GT(std::stoi(Query(m_working, "SELECT count(*) FROM PAMSTODEVICE")[0][0]), 0);

    const std::string settings = "SELECT Name, Value FROM Parameters WHERE Name IN ('Morvex_CurrentSubdevice', "
                                 "'Export_Delimiter', 'My_Own_Setting', 'DeviceModelB_VendorId', "
                                 "'DeviceModelB_ProductId')";
    // The user's choice follows the renumbered sub-device: 6 was model B before and is 28 now. A
    // setting the user changed and one they added stay as they are, and the two that the earlier
    // rows lacked are added.
    EXPECT_EQ(Query(m_working, settings), (Rows{{"DeviceModelB_ProductId", "0x0033"},
                                                {"DeviceModelB_VendorId", "0x04d8"},
                                                {"Export_Delimiter", "0"},
                                                {"Morvex_CurrentSubdevice", "28"},
                                                {"My_Own_Setting", "kept"}}));
    // Groups the names without case; no group may hold two rows, or the upgrade has added a
    // setting beside one that was already there.
    EXPECT_EQ(Query(m_working, "SELECT count(*) FROM Parameters GROUP BY lower(Name) HAVING count(*) > 1"), Rows{});
    EXPECT_EQ(Query(m_working, "SELECT ID, Name FROM TRAININGS"), (Rows{{"7", "Hills"}}));
    EXPECT_EQ(Query(m_working, "SELECT FileName FROM OPENEDFILES"), (Rows{{"Anna.pfl"}}));

    // A second run, as every start of the program from a build makes one.
    const Rows upgraded = Dump();
    MkdbUpgrader::Upgrade(m_shipped, m_working);
    EXPECT_EQ(Dump(), upgraded);
}

TEST_F(MkdbUpgraderTest, AFileThatLacksAShippedTableOrColumnGetsItAndAFailedRunChangesNothing)
{
    // PAMS is missing altogether, while Transfer is there but has only its ID column and no rows.
    // Both have to end up with the shipped content, columns included.
    Exec(m_working, "DROP TABLE PAMS");
    Exec(m_working, "DROP TABLE Transfer");
    Exec(m_working, "CREATE TABLE Transfer (ID INTEGER)");
    MkdbUpgrader::Upgrade(m_shipped, m_working);
    EXPECT_EQ(Query(m_working, "SELECT * FROM PAMS"), Query(m_shipped, "SELECT * FROM PAMS"));
    EXPECT_EQ(Query(m_working, "SELECT * FROM Transfer"), Query(m_shipped, "SELECT * FROM Transfer"));

    // A shipped row the file cannot take (a column the file lacks, read-only
    // here) stops the run before anything is written.
    Exec(m_working, "DROP TABLE AAMSTODEVICE");
    // The CHECK takes only negative ids, so a shipped row with an ordinary id is refused.
    Exec(m_working, "CREATE TABLE AAMSTODEVICE (ID INTEGER CHECK (ID < 0))");
    const Rows before = Dump();
    EXPECT_THROW(MkdbUpgrader::Upgrade(m_shipped, m_working), MkdbError);
    EXPECT_EQ(Dump(), before);
    // A shipped file that does not exist has to be reported as an MkdbError too, again with the
    // working file left as it was.
    EXPECT_THROW(MkdbUpgrader::Upgrade(m_dir / "none.mvb", m_working), MkdbError);
    EXPECT_EQ(Dump(), before);
}

} // namespace

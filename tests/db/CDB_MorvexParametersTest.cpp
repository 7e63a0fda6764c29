#include "db/CDB_MorvexParameters.h"
#include "db/CMPA_ParametersSet.h"
#include "tests/db/DatabaseCheckFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

class ParametersCheckTest : public DatabaseCheckTest {
protected:
    void Exec(const char* sql, const std::vector<COleVariant>& params = {})
    {
        CDaoDatabase db;
        OpenForTest(db, ParametersDatabasePath, MorvexDatabaseKind::Parameters);
        db.Execute(sql, params);
    }
    void DropTable(const char* table)
    {
        CDaoDatabase db;
        OpenForTest(db, ParametersDatabasePath, MorvexDatabaseKind::Parameters);
        db.DeleteTableDef(table);
    }
    // Every settings row, by name as stored.
    std::vector<std::pair<std::string, std::string>> SettingsRows()
    {
        CDaoDatabase db;
        OpenForTest(db, ParametersDatabasePath, MorvexDatabaseKind::Parameters);
        CMPA_ParametersSet set(&db);
        std::vector<std::pair<std::string, std::string>> rows;
        if (set.OpenSql("SELECT * FROM [PARAMETERS]") > 0)
            for (; !set.IsEOF(); set.MoveNext())
                rows.emplace_back(set.m_Name.GetString(), set.m_Value.GetString());
        set.Close();
        return rows;
    }
    void SetVersion(const char* version)
    {
        Exec("UPDATE [_MorvexParametersInfo_] SET [Value] = ?1 WHERE DESCRIPTION = '_Version_'",
             {COleVariant(CString(version))});
    }
};

const std::string kNotValidVersion = "MorvexParameters.mvb: Database version info not valid!";

} // namespace

TEST_F(ParametersCheckTest, StagedDatabasePassesTheStartUpSteps)
{
    CDB_MorvexParameters db(ParametersDatabasePath);
    EXPECT_EQ(db.Check(TRUE), TRUE);
    EXPECT_EQ(db.CheckVersion(TRUE), TRUE);
    EXPECT_EQ(db.Check(TRUE), TRUE);
    EXPECT_TRUE(m_dialogs.empty());
    EXPECT_TRUE(InfoBoxes().empty());
}

TEST_F(ParametersCheckTest, OnlyTheTailOfTheFileNameCounts)
{
    struct Case {
        const char* name;
        bool passes;
    };
    for (const Case& c : {Case{"CopyOfMorvexParameters.mvb", true}, Case{"morvexparameters.MVB", true},
                          Case{"MorvexParameters.mdb", false}}) {
        SCOPED_TRACE(c.name);
        m_ui.Clear();
        const std::filesystem::path copy = PathOf(std::string("sub/") + c.name);
        std::filesystem::create_directories(copy.parent_path());
        std::filesystem::copy_file(PathOf("MorvexParameters.mvb"), copy);
        const CString path(copy.string().c_str());
        CDB_MorvexParameters db(path);
        EXPECT_EQ(db.Check(FALSE), c.passes ? TRUE : FALSE);
        if (c.passes)
            EXPECT_TRUE(InfoBoxes().empty());
        else
            EXPECT_EQ(InfoBoxes(), std::vector<CString>{"File " + path + " is not MorvexParameters database file!"});
        EXPECT_TRUE(Records().empty());
    }
}

TEST_F(ParametersCheckTest, EveryBrokenTableIsReported)
{
    DropTable("PAMS");
    DropTable("TRANSFER");
    const std::vector<ErrorRecord> expected = {
        {8027, 1001, "MorvexParameters.mvb: Error in [PAMS] table []", ""},
        {8045, 1001, "MorvexParameters.mvb: Error in [TRANSFER] table []", ""}};
    {
        CDB_MorvexParameters db(ParametersDatabasePath);
        EXPECT_FALSE(db.Check(FALSE));
        EXPECT_EQ(Records(), expected);
        EXPECT_TRUE(m_dialogs.empty());
        EXPECT_FALSE(db.Check(TRUE));
        EXPECT_EQ(m_dialogs, std::vector<std::vector<ErrorRecord>>{expected});
    }
}

TEST_F(ParametersCheckTest, MissingInfoTableIsNotAParametersDatabase)
{
    DropTable("_MorvexParametersInfo_");
    CDB_MorvexParameters db(ParametersDatabasePath);
    EXPECT_FALSE(db.CheckTables());
    const std::vector<ErrorRecord> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (ErrorRecord{8019, 1001, "Not valid MorvexParameters database!", ""}));
    const std::string prefix = "MorvexParameters.mvb: Error in [_MorvexParametersInfo_] table [";
    EXPECT_EQ(records[1].nSourceID, 8019);
    EXPECT_EQ(records[1].message.rfind(prefix, 0), 0u) << records[1].message;
    // The open's own error text is carried in the record.
    EXPECT_GT(records[1].message.size(), prefix.size() + 1);
}

// Found by the fuzz target of the parameters check: the version check threw
// the table's DAO error on a file without the info table.
TEST_F(ParametersCheckTest, VersionOfAFileWithoutTheInfoTableIsNotValid)
{
    DropTable("_MorvexParametersInfo_");
    CDB_MorvexParameters db(ParametersDatabasePath);
    EXPECT_FALSE(db.CheckVersion(TRUE));
    EXPECT_EQ(InfoBoxes(), std::vector<CString>{kNotValidVersion.c_str()});
    EXPECT_TRUE(m_dialogs.empty());
}

TEST_F(ParametersCheckTest, VersionMustBeExactlyTheAcceptedOne)
{
    struct Case {
        const char* version;
        const char* message;   // nullptr: accepted
        const char* action;
    };
    const Case cases[] = {
        {"2.60.20.0", nullptr, ""},
        {"2.60.19.255", ": Earlier database version!", "Ask for update!"},
        {"2.60.20.1", ": Newer database version!", "Ask for update!"},
        {"2.60.x", ": Database version info not valid!", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        SetVersion(c.version);
        m_dialogs.clear();
        CDB_MorvexParameters db(ParametersDatabasePath);
        std::vector<ErrorRecord> expected;
        if (c.message != nullptr)
            expected.push_back({8400, 1001, std::string(ParametersDatabasePath.GetString()) + c.message, c.action});
        EXPECT_EQ(db.CheckVersion(FALSE), c.message == nullptr ? TRUE : FALSE);
        EXPECT_EQ(Records(), expected);
        EXPECT_TRUE(m_dialogs.empty());
        EXPECT_EQ(db.CheckVersion(TRUE), c.message == nullptr ? TRUE : FALSE);
        EXPECT_EQ(m_dialogs.size(), c.message == nullptr ? 0u : 1u);
    }
    EXPECT_TRUE(InfoBoxes().empty());
}

TEST_F(ParametersCheckTest, VersionRowMustBeUnique)
{
    Exec("INSERT INTO [_MorvexParametersInfo_] (Description, [Value]) VALUES ('_Version_', '2.60.20.0')");
    {
        CDB_MorvexParameters db(ParametersDatabasePath);
        EXPECT_FALSE(db.CheckVersion(TRUE));
    }
    Exec("DELETE FROM [_MorvexParametersInfo_] WHERE DESCRIPTION = '_Version_'");
    {
        CDB_MorvexParameters db(ParametersDatabasePath);
        EXPECT_FALSE(db.CheckVersion(TRUE));
    }
    EXPECT_EQ(InfoBoxes(), (std::vector<CString>{kNotValidVersion.c_str(), kNotValidVersion.c_str()}));
    EXPECT_TRUE(m_dialogs.empty());
}

TEST_F(ParametersCheckTest, EmptySettingsTableGetsTheDefaultRowsOnce)
{
    Exec("DELETE FROM [PARAMETERS]");
    {
        CDB_MorvexParameters db(ParametersDatabasePath);
        EXPECT_TRUE(db.Check(FALSE));
    }
    std::vector<std::pair<std::string, std::string>> expected;
    for (const DefaultSettingRow& row : GetDefaultSettingRows())
        expected.emplace_back(row.lpszName, row.lpszValue);
    ASSERT_EQ(expected.size(), 123u);
    EXPECT_EQ(SettingsRows(), expected);
    {
        CDB_MorvexParameters db(ParametersDatabasePath);
        EXPECT_TRUE(db.WriteDefaultSettings());
    }
    EXPECT_EQ(SettingsRows().size(), 123u);
    EXPECT_FALSE(CDB_MorvexParameters(Path("absent.mvb")).WriteDefaultSettings());
}

TEST_F(ParametersCheckTest, ExistingSettingsKeepTheirValues)
{
    Exec("DELETE FROM [PARAMETERS]");
    Exec("INSERT INTO [PARAMETERS] (NAME, [VALUE]) VALUES ('WorkingMode', 'WORKINGMODE_OFW_RACE')");
    Exec("INSERT INTO [PARAMETERS] (NAME, [VALUE]) VALUES ('setup_tooltips', NULL)");
    Exec("INSERT INTO [PARAMETERS] (NAME, [VALUE]) VALUES ('NewInstallation', '0')");
    {
        CDB_MorvexParameters db(ParametersDatabasePath);
        EXPECT_TRUE(db.WriteDefaultSettings());
    }
    const auto rows = SettingsRows();
    EXPECT_EQ(rows.size(), 123u);
    const std::map<std::string, std::string> byName(rows.begin(), rows.end());
    EXPECT_EQ(byName.at("WorkingMode"), "WORKINGMODE_OFW_RACE");
    EXPECT_EQ(byName.at("setup_tooltips"), "");
    EXPECT_EQ(byName.count("Setup_Tooltips"), 0u);
    EXPECT_EQ(byName.at("NewInstallation"), "0");
    EXPECT_EQ(byName.at("Dlg_EditRangesBar_Filter_uSEDAM"), "1");
}

TEST_F(ParametersCheckTest, CompiledDefaultsAreTheShippedRows)
{
    // The installation's settings come from the shipped rows; the check's
    // own copy must not drift from them.
    std::vector<std::pair<std::string, std::string>> expected;
    for (const DefaultSettingRow& row : GetDefaultSettingRows())
        expected.emplace_back(row.lpszName, row.lpszValue);
    EXPECT_EQ(SettingsRows(), expected);
}

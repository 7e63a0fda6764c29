#include "db/CDB_MorvexPersonals.h"

#include "db/CMOTables.h"
#include "model/CMOMVX_Errors.h"
#include "model/MorvexGlobals.h"
#include "platform/dao/CDaoDatabase.h"
#include "tests/db/IndexedFileMakers.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

class CDB_MorvexPersonalsTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_previousPresenter = SetErrorsDialogPresenter([this] { ++m_dialogs; });
    }
    void TearDown() override
    {
        m_tables.reset();
        SetErrorsDialogPresenter(m_previousPresenter);
        SystemDatabasesTest::TearDown();
    }

    // Runs statements on the personals database while no check object holds it.
    void OnPersonals(const std::vector<std::string>& statements)
    {
        CDaoDatabase db;
        db.Open(PersonalsDatabasePath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::Personals));
        for (const std::string& sql : statements)
            db.Execute(sql.c_str());
        db.Close();
    }
    void DropTable(const char* table)
    {
        CDaoDatabase db;
        db.Open(PersonalsDatabasePath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::Personals));
        db.DeleteTableDef(table);
        db.Close();
    }

    struct Record {
        int m_nSourceID;
        int m_nCode;
        CString m_strMessage;
    };
    std::vector<Record> Records() const
    {
        std::vector<Record> records;
        for (INT_PTR i = 0; i < m_errors.GetCount(); ++i) {
            const CMorvexError* e = m_errors.GetAt(i);
            records.push_back({e->m_nSourceID, e->m_nCode, e->m_strMessage});
        }
        return records;
    }
    std::vector<CString> InfoTexts() const
    {
        std::vector<CString> texts;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(call.text);
        return texts;
    }

    // A personal file made from the template, with one [GENERAL] row.
    CString MakePersonalFile(const std::string& relPath, const char* last, const char* first, short birthyear,
                             double weight = 72.5)
    {
        const std::filesystem::path path = m_dir / relPath;
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::copy_file(m_dir / "PersonalFiles/Template/PersonalFileTemplate.pdb", path,
                                   std::filesystem::copy_options::overwrite_existing);
        CDaoDatabase db;
        db.Open(CString(path.string()), TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        db.Execute("DELETE FROM [GENERAL]");
        db.Execute("INSERT INTO [GENERAL] (LastName, FirstName, Birthyear, SportSince, Sex, SubDeviceType, Height, "
                   "Weight, [Group], [Date]) VALUES (?1, ?2, ?3, 1990, 'M', 'SDE_ZENTROVA', 180, ?4, 3, ?5)",
                   {COleVariant(last), COleVariant(first), COleVariant(birthyear), COleVariant(weight),
                    COleVariant(COleDateTime(2024, 5, 1, 10, 30, 0))});
        db.Close();
        return CString(path.string());
    }
    CString MakeRaceFile(const std::string& relPath, const char* name, double value)
    {
        return testsupport::MakeIndexableRaceFile(m_dir, relPath, name, value);
    }

    // The program-wide personals sets, as the running program has them.
    void OpenIndex()
    {
        m_tables = std::make_unique<CMOTablesMorvexPersonals>();
        m_tables->Init();
        ASSERT_NE(m_tables->GetDatabase(), nullptr);
    }
    long long Count(const std::string& sql) { return Scalar(*m_tables->GetDatabase(), sql); }

    CMOMVX_Errors m_errors;
    int m_dialogs = 0;
    std::function<void()> m_previousPresenter;
    std::unique_ptr<CMOTablesMorvexPersonals> m_tables;
};

TEST_F(CDB_MorvexPersonalsTest, StagedDatabasePassesCheckAndVersion)
{
    CDB_MorvexPersonals db(PersonalsDatabasePath);
    ASSERT_TRUE(db.IsOpen());
    EXPECT_TRUE(db.Check(TRUE));
    EXPECT_TRUE(db.CheckVersion(TRUE));
    EXPECT_TRUE(db.Check(TRUE));
    EXPECT_TRUE(m_errors.IsEmpty());
    EXPECT_EQ(m_dialogs, 0);
    EXPECT_TRUE(InfoTexts().empty());
}

TEST_F(CDB_MorvexPersonalsTest, MissingAndHeldFilesFailAlikeWithoutRecord)
{
    {
        CDaoDatabase holder;
        holder.Open(PersonalsDatabasePath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::Personals));
        CDB_MorvexPersonals held(PersonalsDatabasePath);
        EXPECT_FALSE(held.IsOpen());
        EXPECT_FALSE(held.Check(TRUE));
        EXPECT_FALSE(held.CheckVersion(TRUE));
        holder.Close();
    }
    CDB_MorvexPersonals missing(PathOf("nowhere/MorvexPersonals.mvb").string().c_str());
    EXPECT_FALSE(missing.Check(TRUE));
    EXPECT_FALSE(missing.CheckVersion(TRUE));
    EXPECT_TRUE(m_errors.IsEmpty());
    EXPECT_EQ(m_dialogs, 0);
}

TEST_F(CDB_MorvexPersonalsTest, FileOfAnotherNameIsRefused)
{
    std::filesystem::copy_file(PathOf("MorvexPersonals.mvb"), PathOf("Personals.mvb"));
    const CString path(PathOf("Personals.mvb").string());
    CDB_MorvexPersonals db(path);
    ASSERT_TRUE(db.IsOpen());
    EXPECT_FALSE(db.Check(TRUE));
    ASSERT_EQ(InfoTexts().size(), 1u);
    EXPECT_EQ(InfoTexts()[0], "File " + path + " is not MorvexPersonals database file!");
}

TEST_F(CDB_MorvexPersonalsTest, MissingTablesAreEachReported)
{
    DropTable("AFLs");
    DropTable("RFLs");
    CDB_MorvexPersonals db(PersonalsDatabasePath);
    EXPECT_FALSE(db.Check(FALSE));
    std::vector<Record> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].m_nSourceID, 8205);
    EXPECT_EQ(records[0].m_nCode, 1001);
    EXPECT_EQ(records[0].m_strMessage, "MorvexPersonals.mvb: Error in [AFLs] table []");
    EXPECT_EQ(records[1].m_nSourceID, 8335);
    EXPECT_EQ(records[1].m_strMessage, "MorvexPersonals.mvb: Error in [RFLs] table []");
    EXPECT_EQ(m_dialogs, 0);

    EXPECT_FALSE(db.Check(TRUE));
    EXPECT_EQ(m_dialogs, 1);
}

TEST_F(CDB_MorvexPersonalsTest, MissingInfoTableMakesTheFileInvalid)
{
    DropTable("_MorvexPersonalsInfo_");
    CDB_MorvexPersonals db(PersonalsDatabasePath);
    EXPECT_FALSE(db.CheckTables());
    std::vector<Record> records = Records();
    ASSERT_GE(records.size(), 1u);
    EXPECT_EQ(records[0].m_nSourceID, 8200);
    EXPECT_EQ(records[0].m_strMessage, "Not valid MorvexPersonals database!");
}

// Found by the fuzz target of the personals check: the version check threw
// the table's DAO error on a file without the info table.
TEST_F(CDB_MorvexPersonalsTest, VersionOfAFileWithoutTheInfoTableIsNotValid)
{
    DropTable("_MorvexPersonalsInfo_");
    CDB_MorvexPersonals db(PersonalsDatabasePath);
    EXPECT_FALSE(db.CheckVersion(TRUE));
    EXPECT_EQ(InfoTexts(), std::vector<CString>{"MorvexPersonals.mvb: Database version info not valid!"});
    EXPECT_TRUE(m_errors.IsEmpty());
}

TEST_F(CDB_MorvexPersonalsTest, VersionTable)
{
    struct Case {
        const char* stored;
        bool accepted;
        const char* suffix;
    };
    const Case cases[] = {
        {"1.0.0.7", true, nullptr},
        {"1.0.0.6", false, ": Earlier database version!"},
        {"1.0.0.8", false, ": Newer database version!"},
        {"1.0.0.256", false, ": Database version info not valid!"},
        {"version", false, ": Database version info not valid!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        OnPersonals({"UPDATE [_MorvexPersonalsInfo_] SET [Value] = '" + std::string(c.stored) +
                     "' WHERE Description = '_Version_'"});
        CDB_MorvexPersonals db(PersonalsDatabasePath);
        EXPECT_EQ(db.CheckVersion(FALSE) != FALSE, c.accepted);
        if (c.suffix == nullptr) {
            EXPECT_TRUE(m_errors.IsEmpty());
            continue;
        }
        std::vector<Record> records = Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].m_nSourceID, 8400);
        EXPECT_EQ(records[0].m_strMessage, PersonalsDatabasePath + c.suffix);
    }
}

TEST_F(CDB_MorvexPersonalsTest, VersionWithErrorsShownFailsAfterTheDialog)
{
    OnPersonals({"UPDATE [_MorvexPersonalsInfo_] SET [Value] = '1.0.0.6' WHERE Description = '_Version_'"});
    CDB_MorvexPersonals db(PersonalsDatabasePath);
    EXPECT_FALSE(db.CheckVersion(TRUE));
    EXPECT_EQ(m_dialogs, 1);
}

TEST_F(CDB_MorvexPersonalsTest, MissingOrDoubledVersionRowShowsItsMessage)
{
    OnPersonals({"INSERT INTO [_MorvexPersonalsInfo_] (Description, [Value]) VALUES ('_Version_', '1.0.0.7')"});
    {
        CDB_MorvexPersonals db(PersonalsDatabasePath);
        EXPECT_FALSE(db.CheckVersion(TRUE));
    }
    OnPersonals({"DELETE FROM [_MorvexPersonalsInfo_] WHERE Description = '_Version_'"});
    {
        CDB_MorvexPersonals db(PersonalsDatabasePath);
        EXPECT_FALSE(db.CheckVersion(TRUE));
    }
    const std::vector<CString> texts = InfoTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "MorvexPersonals.mvb: Database version info not valid!");
    EXPECT_EQ(texts[1], texts[0]);
    EXPECT_TRUE(m_errors.IsEmpty());
}

TEST_F(CDB_MorvexPersonalsTest, CheckMigratesOldSubDeviceKeysInAnyCase)
{
    OnPersonals({"INSERT INTO [FLs] (PersonID, FileType, SubDeviceType, FileName) VALUES (1, 'FILETYPE_PFL', 'SDE_KELMAR', 'a.pdb')",
                 "INSERT INTO [FLs] (PersonID, FileType, SubDeviceType, FileName) VALUES (1, 'FILETYPE_PFL', 'sde_kelmar', 'b.pdb')",
                 "INSERT INTO [FLs] (PersonID, FileType, SubDeviceType, FileName) VALUES (1, 'FILETYPE_PFL', 'Sde_Kelmar', 'c.pdb')",
                 "INSERT INTO [FLs] (PersonID, FileType, SubDeviceType, FileName) VALUES (1, 'FILETYPE_PFL', 'SDE_OTHER', 'd.pdb')"});
    {
        CDB_MorvexPersonals db(PersonalsDatabasePath);
        EXPECT_TRUE(db.Check(FALSE));
    }
    OpenIndex();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM FLs WHERE SubDeviceType = 'SDE_ZENTROVA'"), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM FLs WHERE SubDeviceType = 'SDE_OTHER'"), 1);
}

TEST_F(CDB_MorvexPersonalsTest, TwoFilesOfOneRiderGiveOnePersonAndTwoFileRows)
{
    const CString first = MakePersonalFile("elsewhere/ride1.pdb", "Smith", "Anna", 0);
    const CString second = MakePersonalFile("elsewhere/ride2.pdb", "SMITH", "anna", 1985);
    OpenIndex();
    const long long persons = Count("SELECT COUNT(*) FROM PERSONS");
    CDB_MorvexPersonals db(PersonalsDatabasePath); // the index is held by the sets: the object stays closed
    db.AddPersonalFileToDatabase(first);
    db.AddPersonalFileToDatabase(second);

    EXPECT_TRUE(std::filesystem::exists(PathOf("PersonalFiles/ride1.pdb")));
    EXPECT_TRUE(std::filesystem::exists(PathOf("PersonalFiles/ride2.pdb")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSONS"), persons + 1);
    // the first file made the person: its Birthyear 0 became 1900
    EXPECT_EQ(Count("SELECT Birthyear FROM PERSONS WHERE Lastname = 'Smith'"), 1900);
    const long long id = Count("SELECT ID FROM PERSONS WHERE Lastname = 'Smith'");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM FLs WHERE PersonID = " + std::to_string(id) +
                    " AND FileType = 'FILETYPE_PFL' AND Height = 180 AND [Group] = 3 AND SubDeviceType = 'SDE_ZENTROVA'"),
              2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM FLs WHERE FileName = 'ride1.pdb'"), 1);
    EXPECT_TRUE(m_errors.IsEmpty());
}

TEST_F(CDB_MorvexPersonalsTest, RemovingTheLastFileRemovesTheRider)
{
    OpenIndex();
    const long long persons = Count("SELECT COUNT(*) FROM PERSONS");
    CDB_MorvexPersonals db(PersonalsDatabasePath);
    // an apostrophe in the rider's and the file's name
    db.AddPersonalFileToDatabase(MakePersonalFile("PersonalFiles/o'brien 1.pdb", "O'Brien", "Liam", 1980));
    db.AddPersonalFileToDatabase(MakePersonalFile("PersonalFiles/o'brien 2.pdb", "O'Brien", "Liam", 1980));
    ASSERT_EQ(Count("SELECT COUNT(*) FROM PERSONS"), persons + 1);
    ASSERT_EQ(Count("SELECT COUNT(*) FROM FLs"), 2);

    db.RemovePersonalFileFromDatabase(PathOf("PersonalFiles/o'brien 1.pdb").string().c_str());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM FLs"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSONS"), persons + 1);

    // a file already gone from disk loses its row all the same
    std::filesystem::remove(PathOf("PersonalFiles/o'brien 2.pdb"));
    db.RemovePersonalFileFromDatabase(PathOf("PersonalFiles/o'brien 2.pdb").string().c_str());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM FLs"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSONS"), persons);
}

TEST_F(CDB_MorvexPersonalsTest, RemovingAFileKeepsOtherRiders)
{
    OpenIndex();
    CDB_MorvexPersonals db(PersonalsDatabasePath);
    db.AddPersonalFileToDatabase(MakePersonalFile("PersonalFiles/a.pdb", "Smith", "Anna", 1980));
    db.AddPersonalFileToDatabase(MakePersonalFile("PersonalFiles/b.pdb", "Jones", "Bob", 1981));
    db.RemovePersonalFileFromDatabase(PathOf("PersonalFiles/a.pdb").string().c_str());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSONS WHERE Lastname = 'Smith'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSONS WHERE Lastname = 'Jones'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM FLs WHERE FileName = 'b.pdb'"), 1);
    EXPECT_TRUE(std::filesystem::exists(PathOf("PersonalFiles/a.pdb"))); // the index only
}

TEST_F(CDB_MorvexPersonalsTest, DifferentFileOfTheSameNameInTheFolderIsRefused)
{
    MakePersonalFile("PersonalFiles/ride.pdb", "Other", "Rider", 1970);
    const CString outside = MakePersonalFile("elsewhere/ride.pdb", "Smith", "Anna", 1980);
    OpenIndex();
    const long long persons = Count("SELECT COUNT(*) FROM PERSONS");
    CDB_MorvexPersonals db(PersonalsDatabasePath);
    db.AddPersonalFileToDatabase(outside);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM FLs"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSONS"), persons);
    std::vector<Record> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].m_nCode, 1001);
    EXPECT_NE(records[0].m_strMessage.Find("ride.pdb"), -1);

    // the same file already in the folder is simply used
    std::filesystem::copy_file(PathOf("PersonalFiles/ride.pdb"), PathOf("elsewhere/same.pdb"));
    std::filesystem::copy_file(PathOf("PersonalFiles/ride.pdb"), PathOf("PersonalFiles/same.pdb"));
    db.AddPersonalFileToDatabase(PathOf("elsewhere/same.pdb").string().c_str());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM FLs WHERE FileName = 'same.pdb'"), 1);
}

TEST_F(CDB_MorvexPersonalsTest, RaceFileIsIndexedAndRemovedByName)
{
    OpenIndex();
    CDB_MorvexPersonals db(PersonalsDatabasePath);
    db.AddRaceFileToDatabase(MakeRaceFile("elsewhere/ghent's race.rdb", "Spring Cup", 2000.5));
    EXPECT_TRUE(std::filesystem::exists(PathOf("RaceFiles/ghent's race.rdb")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RFLs WHERE FileName = 'ghent''s race.rdb' AND Name = 'Spring Cup' AND "
                    "Town = 'Ghent' AND RaceName = 'Final'"),
              1);
    CDaoStatement st(m_tables->GetDatabase()->Connection().Handle(), "SELECT [Value] FROM RFLs");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.ColumnText(0), "2000.5");

    db.RemoveRaceFileFromDatabase(PathOf("RaceFiles/ghent's race.rdb").string().c_str());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RFLs"), 0);
}

} // namespace

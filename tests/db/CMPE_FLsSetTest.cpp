#include "db/CMPE_FLsSet.h"

#include "model/MorvexGlobals.h"
#include "platform/base/UiServices.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A personals database with the person's files in the two folders.
class DeleteFilesOfPersonTest : public DaoTempDir {
protected:
    void SetUp() override
    {
        DaoTempDir::SetUp();
        m_previousUi = AfxSetUiServices(&m_ui);
        m_savedPersonal = PersonalFilesDirectory;
        m_savedRace = RaceFilesDirectory;
        std::filesystem::create_directories(m_dir / "pf");
        std::filesystem::create_directories(m_dir / "rf");
        PersonalFilesDirectory = PathOf("pf/");
        RaceFilesDirectory = PathOf("rf/");
        m_db.Create(PathOf("MorvexPersonals.mvb"), CString(dbLangGeneral) + ";pwd=kettle");
        CreateTable(m_db, "PERSONS", {{"ID", dbLong}, {"Lastname", dbText, 50}, {"Firstname", dbText, 50}});
        CreateTable(m_db, "FLs", {{"ID", dbLong}, {"PersonID", dbLong}, {"FileType", dbText, 50}, {"FileName", dbText, 255}});
        m_db.Execute("INSERT INTO [PERSONS] VALUES (1, 'Smith', 'Anna')");
        m_db.Execute("INSERT INTO [PERSONS] VALUES (2, 'Other', 'Bob')");
    }
    void TearDown() override
    {
        m_db.Close();
        PersonalFilesDirectory = m_savedPersonal;
        RaceFilesDirectory = m_savedRace;
        AfxSetUiServices(m_previousUi);
        DaoTempDir::TearDown();
    }
    void AddFile(long id, long person, const char* type, const char* name, const char* folder)
    {
        m_db.Execute("INSERT INTO [FLs] VALUES (?1, ?2, ?3, ?4)",
                     {COleVariant(static_cast<LONG>(id)), COleVariant(static_cast<LONG>(person)), COleVariant(type),
                      COleVariant(name)});
        if (folder != nullptr)
            std::ofstream(m_dir / folder / name) << "x";
    }
    void AddFiles()
    {
        AddFile(1, 1, "FILETYPE_PFL", "a.pdb", "pf");
        AddFile(2, 1, "FILETYPE_RFL", "b.rdb", "rf");
        AddFile(3, 1, "FILETYPE_PFL", "missing.pdb", nullptr);
        AddFile(4, 1, "FILETYPE_AFL", "c.adb", "pf");
        AddFile(5, 2, "FILETYPE_PFL", "bob.pdb", "pf");
    }
    bool Exists(const char* rel) const { return std::filesystem::exists(m_dir / rel); }
    long long RowsOf(int person) { return Scalar(m_db, "SELECT COUNT(*) FROM FLs WHERE PersonID = " + std::to_string(person)); }
    size_t Calls(CRecordingUiServices::Kind kind) const { return m_ui.CallsOf(kind).size(); }

    CRecordingUiServices m_ui;
    CUiServices* m_previousUi = nullptr;
    CString m_savedPersonal, m_savedRace;
    CDaoDatabase m_db;
};

TEST_F(DeleteFilesOfPersonTest, AllTypesDeleteEveryFileAndRowOfThePerson)
{
    AddFiles();
    CMPE_FLsSet files(&m_db);
    CMPE_PersonsSet persons(&m_db);
    files.DeleteFilesOfPerson(persons, 1, CMPE_FLsSet::AllFileTypes);
    EXPECT_FALSE(Exists("pf/a.pdb"));
    EXPECT_FALSE(Exists("rf/b.rdb"));
    EXPECT_TRUE(Exists("pf/c.adb")); // not a type whose files we delete
    EXPECT_TRUE(Exists("pf/bob.pdb"));
    EXPECT_EQ(RowsOf(1), 0);
    EXPECT_EQ(RowsOf(2), 1);
    EXPECT_EQ(persons.m_Lastname, "Smith");
    EXPECT_EQ(Calls(CRecordingUiServices::Kind::ProgressBegin), 1u);
    EXPECT_EQ(Calls(CRecordingUiServices::Kind::ProgressStep), 3u);
    EXPECT_EQ(Calls(CRecordingUiServices::Kind::BeginWaitCursor), Calls(CRecordingUiServices::Kind::EndWaitCursor));
    EXPECT_EQ(Calls(CRecordingUiServices::Kind::MessageBox), 0u);
}

TEST_F(DeleteFilesOfPersonTest, OneTypeLeavesTheOthers)
{
    AddFiles();
    CMPE_FLsSet files(&m_db);
    CMPE_PersonsSet persons(&m_db);
    files.DeleteFilesOfPerson(persons, 1, 16);
    EXPECT_FALSE(Exists("pf/a.pdb"));
    EXPECT_TRUE(Exists("rf/b.rdb"));
    EXPECT_EQ(RowsOf(1), 2);
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM FLs WHERE FileType = 'FILETYPE_PFL'"), 1);
}

TEST_F(DeleteFilesOfPersonTest, PersonWithoutFilesShowsNoBar)
{
    CMPE_FLsSet files(&m_db);
    CMPE_PersonsSet persons(&m_db);
    files.DeleteFilesOfPerson(persons, 1, CMPE_FLsSet::AllFileTypes);
    EXPECT_EQ(Calls(CRecordingUiServices::Kind::ProgressBegin), 0u);
    EXPECT_EQ(Calls(CRecordingUiServices::Kind::MessageBox), 0u);
}

TEST_F(DeleteFilesOfPersonTest, FileNameOfARowNeverLeavesTheFolder)
{
    std::ofstream(m_dir / "victim.pdb") << "x";
    AddFile(1, 1, "FILETYPE_PFL", "../victim.pdb", nullptr);
    CMPE_FLsSet files(&m_db);
    CMPE_PersonsSet persons(&m_db);
    files.DeleteFilesOfPerson(persons, 1, 16);
    EXPECT_TRUE(Exists("victim.pdb"));
    // The row stays and is reported: the index never drops a file it still names.
    EXPECT_EQ(RowsOf(1), 1);
    const auto boxes = m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Could not delete file: ../victim.pdb");
}

TEST_F(DeleteFilesOfPersonTest, AFileThatStaysKeepsItsRowAndTheOthersGo)
{
    AddFiles();
    // A folder of the file's name cannot be deleted as a file, whoever runs the test.
    std::filesystem::remove(m_dir / "pf" / "a.pdb");
    std::filesystem::create_directories(m_dir / "pf" / "a.pdb" / "inside");
    CMPE_FLsSet files(&m_db);
    files.DeleteFilesOfPerson(1, CMPE_FLsSet::AllFileTypes);
    EXPECT_TRUE(Exists("pf/a.pdb"));
    EXPECT_FALSE(Exists("rf/b.rdb"));
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM FLs WHERE PersonID = 1 AND ID = 1"), 1);
    EXPECT_EQ(RowsOf(1), 1);
    EXPECT_EQ(RowsOf(2), 1);
    const auto boxes = m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Could not delete file: " + PersonalFilesDirectory + "a.pdb");
    EXPECT_TRUE(boxes[0].modified);
}

} // namespace

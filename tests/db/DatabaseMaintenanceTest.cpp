#include "db/DatabaseMaintenance.h"

#include "db/CDB_MorvexPersonals.h"
#include "db/CDB_PFL.h"
#include "db/CMOTables.h"
#include "model/CMOMVX_Errors.h"
#include "model/MorvexGlobals.h"
#include "platform/base/FaultInjection.h"
#include "tests/db/IndexedFileMakers.h"
#include "platform/dao/CDaoDatabase.h"
#include "db/CMOTable.h"
#include "db/CMPE_FLsSet.h"
#include "tests/db/FileCheckFixture.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class RecordingDialogs : public CMaintenanceDialogs {
public:
    BOOL ChooseFiles(const CString&, const CString& strTitle, const CString&, BOOL, std::vector<CString>& paths) override
    {
        titles.push_back(strTitle);
        paths = chosen;
        return !chosen.empty();
    }
    void ShowBadFiles(const std::vector<CString>& paths, int nKind) override
    {
        badFiles.push_back(paths);
        badKinds.push_back(nKind);
    }
    void ShowDatabaseProperties() override { ++properties; }

    std::vector<CString> chosen;
    std::vector<CString> titles;
    std::vector<std::vector<CString>> badFiles;
    std::vector<int> badKinds;
    int properties = 0;
};

class DatabaseMaintenanceTest : public FileCheckTest {
protected:
    void SetUp() override
    {
        FileCheckTest::SetUp();
        m_previousDialogs = CMaintenanceDialogs::Set(&m_files);
        ASSERT_NE(g_pMPE_FLsSet, nullptr);
    }
    void TearDown() override
    {
        AfxFaultReset();
        CMaintenanceDialogs::Set(m_previousDialogs);
        FileCheckTest::TearDown();
    }

    // A personal file from the template with one rider.
    CString MakePersonalFile(const std::string& relPath, const char* last, const char* first = "Anna")
    {
        return testsupport::MakeIndexablePersonalFile(m_dir, relPath, last, first);
    }
    CString MakeDamagedFile(const std::string& relPath)
    {
        std::ofstream(m_dir / relPath) << "not a database";
        return CString((m_dir / relPath).string());
    }
    CDaoDatabase& Personals() { return *g_pMPE_FLsSet->m_pDatabase; }
    long long Count(const std::string& sql) { return Scalar(Personals(), sql); }
    void Exec(const char* sql) { Personals().Execute(sql); }
    static std::string Bytes(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // An index of two riders, three personal files, one race and statistics.
    void FillIndex()
    {
        Exec("DELETE FROM [FLs]");
        Exec("DELETE FROM [PERSONS]");
        Exec("DELETE FROM [RFLs]");
        Exec("DELETE FROM [PersonsStatisticData]");
        for (const char* sql :
             {"INSERT INTO [PERSONS] (ID, LastName, FirstName) VALUES (1, 'Berg', 'Anna')",
              "INSERT INTO [PERSONS] (ID, LastName, FirstName) VALUES (2, 'Dal', 'Eva')",
              "INSERT INTO [FLs] (PersonID, FileType, FileName) VALUES (1, 'FILETYPE_PFL', 'a.pdb')",
              "INSERT INTO [FLs] (PersonID, FileType, FileName) VALUES (2, 'FILETYPE_PFL', 'b.pdb')",
              "INSERT INTO [FLs] (PersonID, FileType, FileName) VALUES (2, 'FILETYPE_AFL', 'c.afl')",
              "INSERT INTO [RFLs] (Name, FileName) VALUES ('Final', 'r.rdb')"})
            Exec(sql);
        Exec("INSERT INTO [PersonsStatisticData] (PersonID, SubDeviceType) VALUES (1, 'SDE_ZENTROVA')");
    }
    struct IndexCounts {
        long long persons, files, races, statistics;
        bool operator==(const IndexCounts&) const = default;
    };
    IndexCounts Counts()
    {
        return {Count("SELECT COUNT(*) FROM [PERSONS]"), Count("SELECT COUNT(*) FROM [FLs]"),
                Count("SELECT COUNT(*) FROM [RFLs]"), Count("SELECT COUNT(*) FROM [PersonsStatisticData]")};
    }

    RecordingDialogs m_files;
    CMaintenanceDialogs* m_previousDialogs = nullptr;
};

TEST_F(DatabaseMaintenanceTest, ClearPersonalIndexKeepsFilesAndBacksUpFirst)
{
    FillIndex();
    const CString file = MakePersonalFile("PersonalFiles/a.pdb", "Berg");
    CDB_MorvexPersonals personals(PersonalsDatabasePath);

    m_ui.questionAnswers = {QuestionAnswer::No};
    personals.ClearPersonalDatabase(TRUE, 16, TRUE);
    EXPECT_EQ(Counts(), (IndexCounts{2, 3, 1, 1}));

    personals.ClearPersonalDatabase(TRUE, 16, TRUE);
    EXPECT_EQ(Counts(), (IndexCounts{0, 1, 1, 0})); // the activity-file row stays
    EXPECT_TRUE(fs::exists(fs::path(file.GetString())));
    ASSERT_TRUE(fs::exists(PathOf("PersonalFiles/Rescue/Copy of MorvexPersonals.mvb")));
    CDaoDatabase backup;
    backup.Open(GetPersonalsBackupPath(), FALSE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::Personals));
    EXPECT_EQ(Scalar(backup, "SELECT COUNT(*) FROM [FLs]"), 3);
    backup.Close();

    personals.ClearRaceDatabase(FALSE);
    EXPECT_EQ(Counts().races, 0);
}

TEST_F(DatabaseMaintenanceTest, FailedBackupOrCommitLeavesTheIndexAsItWas)
{
    struct Case {
        AfxFaultPoint point;
        const char* what;
    };
    for (const Case& c : {Case{AfxFaultPoint::Write, "backup write"}, Case{AfxFaultPoint::Sync, "backup sync"},
                          Case{AfxFaultPoint::Commit, "commit"}}) {
        SCOPED_TRACE(c.what);
        FillIndex();
        const CString file = MakePersonalFile("PersonalFiles/a.pdb", "Berg");
        CDB_MorvexPersonals personals(PersonalsDatabasePath);
        const IndexCounts before = Counts();
        {
            CFaultScope fault(c.point, 1, EIO);
            personals.ClearPersonalDatabase(TRUE, 16, FALSE);
        }
        EXPECT_EQ(Counts(), before);
        {
            CFaultScope fault(c.point, 1, EIO);
            personals.ClearPersonalDatabaseAndFiles(FALSE);
        }
        EXPECT_EQ(Counts(), before);
        EXPECT_TRUE(fs::exists(fs::path(file.GetString())));
        {
            CFaultScope fault(c.point, 1, EIO);
            personals.RefreshPersonalDatabase(FALSE, FALSE, nullptr, 16);
        }
        EXPECT_EQ(Counts(), before);
    }
}

TEST_F(DatabaseMaintenanceTest, ClearWithFilesDeletesOnlyPlainNamesInTheFolder)
{
    FillIndex();
    const CString a = MakePersonalFile("PersonalFiles/a.pdb", "Berg");
    const CString b = MakePersonalFile("PersonalFiles/b.pdb", "Dal", "Eva");
    const CString outside = MakePersonalFile("elsewhere.pdb", "Ost");
    const CString nested = MakePersonalFile("PersonalFiles/Template/n.pdb", "Ost");
    std::ofstream(PathOf("PersonalFiles/notes.txt")) << "keep";
    for (const char* name : {"..\\elsewhere.pdb", "Template/n.pdb", "notes.txt"})
        Personals().Execute("INSERT INTO [FLs] (PersonID, FileType, FileName) VALUES (1, 'FILETYPE_PFL', ?1)",
                                         {COleVariant(name)});
    CDB_MorvexPersonals personals(PersonalsDatabasePath);

    personals.ClearPersonalDatabaseAndFiles(FALSE);
    EXPECT_FALSE(fs::exists(fs::path(a.GetString())));
    EXPECT_FALSE(fs::exists(fs::path(b.GetString())));
    EXPECT_TRUE(fs::exists(fs::path(outside.GetString())));
    EXPECT_TRUE(fs::exists(fs::path(nested.GetString())));
    EXPECT_TRUE(fs::exists(PathOf("PersonalFiles/notes.txt")));
    EXPECT_EQ(Counts(), (IndexCounts{0, 0, 1, 0}));
}

TEST_F(DatabaseMaintenanceTest, RefreshKeepsRidersAndStatisticsAndListsBadFiles)
{
    FillIndex();
    MakePersonalFile("PersonalFiles/a.pdb", "Berg");
    MakePersonalFile("PersonalFiles/b.pdb", "Dal", "Eva");
    MakePersonalFile("PersonalFiles/c.PDB", "Berg");
    const CString damaged = MakeDamagedFile("PersonalFiles/broken.pdb");
    std::ofstream(PathOf("PersonalFiles/readme.txt")) << "text";

    struct Steps : CProgressStepTarget {
        void OnProgressStep(LPCTSTR lpszText, int nSteps) override
        {
            texts.emplace_back(lpszText);
            total = nSteps;
        }
        std::vector<std::string> texts;
        int total = 0;
    } steps;
    CDB_MorvexPersonals personals(PersonalsDatabasePath);
    personals.RefreshPersonalDatabase(FALSE, TRUE, &steps, 16);

    EXPECT_EQ(Count("SELECT COUNT(*) FROM [FLs] WHERE FILETYPE = 'FILETYPE_PFL'"), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [PERSONS]"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [FLs] WHERE PERSONID = 1 AND FILETYPE = 'FILETYPE_PFL'"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [PersonsStatisticData] WHERE PERSONID = 1"), 1);
    ASSERT_EQ(m_files.badFiles.size(), 1u);
    EXPECT_EQ(m_files.badFiles[0], std::vector<CString>{damaged});
    EXPECT_EQ(m_files.badKinds[0], BadFilesKindPersonal);
    EXPECT_EQ(steps.total, static_cast<int>(steps.texts.size()) + 1);
    EXPECT_NE(std::find(steps.texts.begin(), steps.texts.end(), "Importing readme.txt"), steps.texts.end());
}

TEST_F(DatabaseMaintenanceTest, ImportKeepsEveryFilesRecords)
{
    FillIndex();
    const CString known = MakePersonalFile("import/a.pdb", "Berg");
    const CString damaged = MakeDamagedFile("import/broken.pdb");
    const CString fresh = MakePersonalFile("import/new.pdb", "Nord");
    const CString text = CString(PathOf("import/notes.txt").string());
    std::ofstream(text.GetString()) << "text";
    m_files.chosen = {known, damaged, text, fresh};
    CDB_MorvexPersonals personals(PersonalsDatabasePath);

    personals.ImportPersonalFiles();
    ASSERT_EQ(m_dialogs.size(), 1u);
    const std::vector<std::string>& shown = m_dialogs[0];
    EXPECT_NE(std::find(shown.begin(), shown.end(), "File  [" + std::string(known) + "]  already in database"),
              shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "File  [" + std::string(damaged) + "]  containes errors"),
              shown.end());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [FLs] WHERE FILENAME = 'new.pdb'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [FLs] WHERE FILENAME = 'a.pdb'"), 1);
    EXPECT_TRUE(fs::exists(PathOf("PersonalFiles/new.pdb")));
    EXPECT_FALSE(fs::exists(PathOf("PersonalFiles/a.pdb")));

    m_files.chosen = {text};
    personals.ImportPersonalFiles();
    EXPECT_EQ(m_dialogs.size(), 1u);
}

TEST_F(DatabaseMaintenanceTest, CompactAllReplacesEachValidFileAndListsBadOnes)
{
    const CString a = MakePersonalFile("PersonalFiles/a.pdb", "Berg");
    const CString damaged = MakeDamagedFile("PersonalFiles/broken.pdb");
    {
        CDaoDatabase db;
        db.Open(a, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        // Rows written and deleted again leave free pages behind.
        for (short i = 100; i < 300; ++i)
            db.Execute("INSERT INTO [SESSIONS] (ID, Name) VALUES (?1, ?2)",
                       {COleVariant(i), COleVariant(CString(std::string(2000, 'x')))});
        db.Execute("DELETE FROM [SESSIONS] WHERE ID >= 100");
        db.Close();
    }
    const auto sizeBefore = fs::file_size(fs::path(a.GetString()));

    CompactAllPersonalFiles();
    EXPECT_LT(fs::file_size(fs::path(a.GetString())), sizeBefore);
    EXPECT_FALSE(fs::exists(PathOf("PersonalFiles/Copy of PersonalFile.mvb")));
    CDB_PFL check(a, FALSE);
    EXPECT_TRUE(check.CheckFile(TRUE, FALSE));
    check.Close();
    ASSERT_EQ(m_files.badFiles.size(), 1u);
    EXPECT_EQ(m_files.badFiles[0], std::vector<CString>{damaged});
}

TEST_F(DatabaseMaintenanceTest, CompactionWhoseBackupOrRenameFailsLeavesTheFile)
{
    const CString a = MakePersonalFile("PersonalFiles/a.pdb", "Berg");
    const fs::path path(a.GetString());
    // How many renames one file's compaction makes: its last is the swap.
    AfxFaultArm(AfxFaultPoint::Rename, 0, 0);
    CompactAllPersonalFiles();
    const int nRenames = AfxFaultCallCount(AfxFaultPoint::Rename);
    AfxFaultReset();
    ASSERT_GE(nRenames, 1);

    struct Case {
        AfxFaultPoint point;
        int nth;
        bool listed;
    };
    // The first write is the rescue copy's; the last rename puts the
    // compacted copy in the file's place.
    for (const Case& c : {Case{AfxFaultPoint::Write, 1, false}, Case{AfxFaultPoint::Rename, nRenames, true}}) {
        SCOPED_TRACE(c.nth);
        m_files.badFiles.clear();
        const std::string before = Bytes(path);
        {
            CFaultScope fault(c.point, c.nth, EIO);
            CompactAllPersonalFiles();
        }
        EXPECT_EQ(Bytes(path), before);
        EXPECT_FALSE(fs::exists(PathOf("PersonalFiles/Copy of PersonalFile.mvb")));
        EXPECT_EQ(m_files.badFiles.size(), c.listed ? 1u : 0u);
        if (c.listed) {
            EXPECT_TRUE(fs::exists(PathOf("PersonalFiles/Rescue/a.pdb")));
        }
    }
}

TEST_F(DatabaseMaintenanceTest, ARaceFilesRescueCopyLiesInTheRaceFilesFolder)
{
    // A race the check passes: one racer with both value series.
    const CString race = RaceFile("r.rdb");
    const auto exec = [&](const char* sql, const std::vector<COleVariant>& params = {}) {
        FileCheckTest::Exec(race, MorvexDatabaseKind::RaceFile, sql, params);
    };
    exec("INSERT INTO [GENERAL] (ID, Name, [Date], SubDeviceType) VALUES (1, 'Final', ?1, 'SDE_ZENTROVA')",
         {COleDateTime(2024, 6, 2, 9, 0, 0)});
    exec("INSERT INTO [PERSONS] (ID, LastName, FirstName) VALUES (1, 'Berg', 'Anna')");
    for (const char* value : {"RAM_TIME", "RAM_DISTANCE"})
        exec("INSERT INTO [VALUES] (PersonID, AnalysisModuleType) VALUES (1, ?1)", {COleVariant(value)});
    const fs::path path(race.GetString());
    // The compacted copy cannot take the file's place: the rescue copy stays.
    AfxFaultArm(AfxFaultPoint::Rename, 0, 0);
    CompactAllRaceFiles();
    const int nRenames = AfxFaultCallCount(AfxFaultPoint::Rename);
    AfxFaultReset();
    ASSERT_GE(nRenames, 1);
    ASSERT_TRUE(m_files.badFiles.empty());
    const std::string before = Bytes(path);
    {
        CFaultScope fault(AfxFaultPoint::Rename, nRenames, EIO);
        CompactAllRaceFiles();
    }
    EXPECT_EQ(Bytes(path), before);
    EXPECT_TRUE(Bytes(m_dir / "RaceFiles/Rescue/r.rdb") == before) << "no whole rescue copy among the race files";
    EXPECT_FALSE(fs::exists(m_dir / "PersonalFiles/Rescue/r.rdb"));
}

TEST_F(DatabaseMaintenanceTest, QuestionNoAndEmptyFolderDoNothing)
{
    m_ui.questionAnswers = {QuestionAnswer::No};
    MakePersonalFile("PersonalFiles/a.pdb", "Berg");
    const std::string before = Bytes(PathOf("PersonalFiles/a.pdb"));
    CompactAllPersonalFiles();
    EXPECT_EQ(Bytes(PathOf("PersonalFiles/a.pdb")), before);

    CompactAllRaceFiles(); // only the template's folder: nothing to compact
    EXPECT_TRUE(m_files.badFiles.empty());
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).empty());
}

TEST_F(DatabaseMaintenanceTest, TestFileSaysNoErrorsOnlyWhenItPasses)
{
    TestPersonalFile(MakePersonalFile("PersonalFiles/a.pdb", "Berg"));
    ASSERT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).size(), 1u);
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox)[0].text, "No errors");

    m_files.chosen = {};
    TestPersonalFile(); // cancelled
    EXPECT_EQ(m_files.titles, std::vector<CString>{"Test personal file"});
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).size(), 1u);
}

} // namespace

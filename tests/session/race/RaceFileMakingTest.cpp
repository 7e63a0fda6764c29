// The race files the program makes itself: a new race from the template,
// and the export of one racer's race into a file of its own.

#include "tests/session/race/RFLTestFixture.h"

#include "db/CDatabaseFileChecks.h"
#include "db/CMOTable.h"
#include "db/CMorvexDatabaseFileChecks.h"
#include "platform/base/FaultInjection.h"
#include "platform/base/PathHelpers.h"
#include "session/race/NewRaceFile.h"
#include "session/race/PersonalRaceExport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace {

// A file that cannot be opened gives an empty vector, not an error.
std::vector<char> FileBytes(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The order of a directory listing is unspecified, so the names are sorted; two listings can then
// be compared with == to show that no file was added or removed.
std::vector<std::string> RaceFileNames(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class RaceFileMakingTest : public RFLFileTest {
protected:
    // The date decides the file name the tests expect: 5 March 2013, 14:07:09 becomes
    // RACE_05032013_140709.rdb, day before month. Change it and those names must change too.
    CNewRace Race() const
    {
        CNewRace race;
        race.date = COleDateTime(2013, 3, 5, 14, 7, 9);
        race.strSubDeviceType = "SDE_ZENTROVA";
        race.dDistance = 250.0;
        race.racers = {{3, "Berg", "Bea", 1, "22000001", 255}, {8, "Cole", "Cid", 2, "22000002", 65280}};
        return race;
    }
    // Reads the race index over the connection the program's own tables already hold, one string
    // per row with the columns joined by bars.
    std::vector<std::string> IndexRows() const
    {
        std::vector<std::string> rows;
        // The cast is unchecked, so the second child of m_tables has to be the database that holds
        // [RFLs].
        CDaoStatement st(static_cast<CMOTablesDatabase*>(m_tables->ChildAt(1))->GetDatabase()->Connection().Handle(),
                         "SELECT FileName, SubDeviceType, Value FROM [RFLs] ORDER BY FileName");
        while (st.Step())
            rows.push_back(st.ColumnText(0) + "|" + st.ColumnText(1) + "|" + st.ColumnText(2));
        return rows;
    }
};

TEST_F(RaceFileMakingTest, ANewRaceIsAFileOfTheTemplateWithItsRacersAndAnIndexRow)
{
    const CString path = CreateNewRaceFile(Race());
    EXPECT_EQ(path, RacePath("RACE_05032013_140709.rdb"));
    EXPECT_TRUE(InfoBoxes().empty());
    // Name, Town and Comment are expected empty: nothing stands before the first bar, nor between
    // the bars that follow 250.0.
    EXPECT_EQ(Rows(path, "SELECT Name, SubDeviceType, Value, Town, Comment, JustRace FROM [GENERAL]"),
              (std::vector<std::string>{"|SDE_ZENTROVA|250.0|||0"}));
    EXPECT_EQ(Rows(path, "SELECT ID, LastName, FirstName, Sort, DeviceID, Color FROM [PERSONS] ORDER BY Sort"),
              (std::vector<std::string>{"3|Berg|Bea|1|22000001|255", "8|Cole|Cid|2|22000002|65280"}));
    EXPECT_EQ(Rows(path, "SELECT Value FROM [_MorvexInfo_] WHERE Description = '_Version_'"),
              (std::vector<std::string>{"1.0.0.1"}));
    EXPECT_EQ(IndexRows(), (std::vector<std::string>{"RACE_05032013_140709.rdb|SDE_ZENTROVA|250.0"}));
    // It opens as a live race.
    CMORFL* pFile = Open(256, path);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(Racers(pFile).size(), 2u);
    EXPECT_EQ(pFile->m_dValue, 250.0);
}

TEST_F(RaceFileMakingTest, AFileOfTheNameIsNeverOpenedAndNothingIsMade)
{
    // This race takes the very name that the date in Race() leads to, so the creation below must
    // collide with it.
    const CString existing = MakeRace("RACE_05032013_140709.rdb", {}, {{1, "Old", "Race", 1}});
    const std::vector<char> before = FileBytes(existing);
    EXPECT_EQ(CreateNewRaceFile(Race()), "");
    // Comparing all bytes also catches a change that leaves the old racer in place.
    EXPECT_EQ(FileBytes(existing), before);
    ASSERT_EQ(InfoBoxes().size(), 1u);
    EXPECT_NE(InfoBoxes()[0].Find(existing), -1);
    EXPECT_TRUE(IndexRows().empty());
}

TEST_F(RaceFileMakingTest, AFailingStepRemovesTheNewFileAndLeavesNoIndexRow)
{
    // Taken before the attempt, so that a leftover under whatever name shows up as a difference.
    const std::vector<std::string> before = RaceFileNames(PathOf("RaceFiles"));
    {
        // The commit fails with EIO only while this scope lives; the checks after the brace run
        // without the fault.
        CFaultScope scope(AfxFaultPoint::Commit, 1, EIO);
        EXPECT_EQ(CreateNewRaceFile(Race()), "");
    }
    EXPECT_EQ(RaceFileNames(PathOf("RaceFiles")), before);
    EXPECT_EQ(InfoBoxes().size(), 1u);
    EXPECT_TRUE(IndexRows().empty());
}

// Swaps the program-wide file checks around each test and supplies a recorded race to export from.
class PersonalRaceExportTest : public RaceFileMakingTest {
protected:
    // The export checks the template with the program's file checks.
    void SetUp() override
    {
        RaceFileMakingTest::SetUp();
        // The old checks must be fetched before the install replaces them, or TearDown would have
        // nothing to restore.
        m_previousChecks = GetDatabaseFileChecks();
        InstallDatabaseFileChecks();
    }
    void TearDown() override
    {
        SetDatabaseFileChecks(m_previousChecks);
        RaceFileMakingTest::TearDown();
    }
    // A replayed race R of 5 March 2013 14:07:09 whose racer X Y has ID 7
    // and Sort 3 and three stored series.
    CMORFL_Person* RacerOfRace(const char* lastName = "X")
    {
        // Racer 7 has the higher Sort and so comes second in the list, which is why index 1 is
        // returned below.
        m_path = MakeRace("race.rdb", {"SDE_ZENTROVA", "R", 400.0, COleDateTime(2013, 3, 5, 14, 7, 9)},
                          {{2, "Other", "O", 1}, {7, lastName, "Y", 3}});
        // A null birth year lets the export test see that null stays null. This and the series
        // rows are written before the race is opened, so the loaded racer includes them.
        Exec(m_path, "UPDATE [PERSONS] SET Birthyear = NULL WHERE ID = 7");
        AddValues(m_path, 7, "RAM_TIME", 0, Blob({100.0, 250.0}));
        AddValues(m_path, 7, "RAM_DISTANCE", 1, Blob({4.0, 9.5}));
        AddValues(m_path, 7, "RAM_POWER_STR", 2, Blob({200.0, 210.0}));
        // 512 opens the race for replay, where the live race above used 256. The racer returned
        // belongs to the opened race, and callers must check for null.
        CMORFL* pFile = Open(512, m_path);
        return pFile != nullptr ? Racers(pFile)[1] : nullptr;
    }
    CString m_path;
    CDatabaseFileChecks* m_previousChecks = nullptr;
};

TEST_F(PersonalRaceExportTest, TheRacersRaceGoesIntoAFileOfItsOwnThatReplaysTheSameSeries)
{
    CMORFL_Person* pRacer = RacerOfRace();
    ASSERT_NE(pRacer, nullptr);
    CString exported;
    // FALSE exports without asking first; the declined export below passes TRUE and gets a
    // question.
    ASSERT_TRUE(ExportRacerRace(*pRacer, FALSE, &exported));
    EXPECT_EQ(exported, RacePath("TRAINING_X_Y_05032013_140709.rdb"));
    ASSERT_EQ(InfoBoxes().size(), 1u);
    EXPECT_NE(InfoBoxes()[0].Find(exported), -1);
    // A second export replaces the rows.
    ASSERT_TRUE(ExportRacerRace(*pRacer, FALSE, nullptr));
    // The racer came from a race closed here, so pRacer is not used from this point on.
    CloseAll();

    EXPECT_EQ(Rows(exported, "SELECT Name, SubDeviceType, Value, Town FROM [GENERAL]"),
              (std::vector<std::string>{"X_Y (exported from R)|SDE_ZENTROVA|400.0|Ghent"}));
    // The racer is renumbered in the new file: ID 7 and Sort 3 both become 1.
    EXPECT_EQ(Rows(exported, "SELECT ID, Sort, LastName, FirstName, Birthyear IS NULL, DeviceID FROM [PERSONS]"),
              (std::vector<std::string>{"1|1|X|Y|1|22000001"}));
    // PersonID follows the new ID, from 7 to 1. Three rows rather than six show that the second
    // export did not append.
    EXPECT_EQ(Rows(exported, "SELECT PersonID, AnalysisModuleType, Sort FROM [VALUES] ORDER BY Sort"),
              (std::vector<std::string>{"1|RAM_TIME|0", "1|RAM_DISTANCE|1", "1|RAM_POWER_STR|2"}));
    EXPECT_EQ(Rows(exported, "SELECT Value FROM [_MorvexInfo_] WHERE Description = '_Version_'"),
              (std::vector<std::string>{"1.0.0.1"}));

    CMORFL* pReplay = Open(512, exported);
    ASSERT_NE(pReplay, nullptr);
    ASSERT_EQ(Racers(pReplay).size(), 1u);
    const std::vector<CMORFL_AnalyseModule*> modules = Modules(Racers(pReplay)[0]);
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_EQ(Values(modules[0]), (std::vector<double>{100.0, 250.0}));
    EXPECT_EQ(Values(modules[2]), (std::vector<double>{200.0, 210.0}));
}

TEST_F(PersonalRaceExportTest, ANameWithSeparatorsStaysInTheRaceFilesFolderAndNoNameIsRefused)
{
    // Used unchanged in a path, this last name would climb two folders above RaceFiles.
    CMORFL_Person* pRacer = RacerOfRace("../../x/y");
    ASSERT_NE(pRacer, nullptr);
    CString exported;
    ASSERT_TRUE(ExportRacerRace(*pRacer, FALSE, &exported));
    EXPECT_EQ(std::filesystem::path(exported.GetString()).parent_path(), PathOf("RaceFiles"));
    EXPECT_EQ(AfxPathFileName(exported).Find('/'), -1);
    EXPECT_TRUE(std::filesystem::exists(exported.GetString()));

    // Drops the message of the successful export, so the single box counted at the end belongs to
    // the refusal.
    m_ui.Clear();
    // Blanks and a dot leave no usable name, so the file name comes back empty and the export is
    // refused.
    pRacer->m_strLastName = " . ";
    pRacer->m_strFirstName = "";
    EXPECT_EQ(GetPersonalRaceFileName(*pRacer), "");
    EXPECT_FALSE(ExportRacerRace(*pRacer, FALSE, nullptr));
    EXPECT_EQ(InfoBoxes().size(), 1u);
}

TEST_F(PersonalRaceExportTest, AFailedExportRemovesItsFileAndADeclinedOneWritesNothing)
{
    CMORFL_Person* pRacer = RacerOfRace();
    ASSERT_NE(pRacer, nullptr);
    const std::vector<std::string> before = RaceFileNames(PathOf("RaceFiles"));
    // The answer has to be queued before the export asks its question.
    m_ui.questionAnswers.push_back(QuestionAnswer::No);
    EXPECT_FALSE(ExportRacerRace(*pRacer, TRUE, nullptr));
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).size(), 1u);
    {
        CFaultScope scope(AfxFaultPoint::Commit, 1, EIO);
        EXPECT_FALSE(ExportRacerRace(*pRacer, FALSE, nullptr));
    }
    // One comparison covers both attempts, the declined one and the failed one.
    EXPECT_EQ(RaceFileNames(PathOf("RaceFiles")), before);
    // Only the failed export reports; declining adds no box.
    ASSERT_EQ(InfoBoxes().size(), 1u);
    EXPECT_NE(InfoBoxes()[0].Find("not exported"), -1);
}

} // namespace

/*
 * The tests migrate an old parameters database into the current one and compare rows before and
 * after. Each test first edits the closed files with SQL, then opens the program's tables with
 * OpenCurrent and calls Run on the old path. Run compares the two versions, announces its steps to
 * a progress target or the status bar, and applies the rules that the old version qualifies for.
 * An error on the way undoes the whole run, so the tests look at the current tables, the recorded
 * UI calls and the bytes of the old file.
 */
#include "db/CUpdateMorvexParameters.h"

#include "db/CMOTables.h"
#include "db/DatabaseMaintenance.h"
#include "model/MorvexGlobals.h"
#include "platform/base/FaultInjection.h"
#include "platform/dao/CDaoException.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/platform/dao/DaoTestFiles.h"
#include "tests/support/DaoQueryRows.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Read in binary mode so that two results compare byte for byte.
std::vector<char> FileBytes(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Records each announced step and can break off the run at a chosen one by throwing from inside
// the callback.
class RecordingProgress : public CProgressStepTarget {
public:
    void OnProgressStep(LPCTSTR lpszText, int nSteps) override
    {
        texts.emplace_back(lpszText);
        steps.push_back(nSteps);
        // The text is stored before this check, so the count is the number of the step being
        // announced, starting at 1. The default 0 therefore never throws.
        if (static_cast<int>(texts.size()) == nFailAtStep)
            AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "Interrupted");
    }
    std::vector<CString> texts;
    std::vector<int> steps;
    int nFailAtStep = 0;
};

// The current installation is the staged one; the old installation is a
// copy of its parameters database, edited per test to an older state.
class CUpdateMorvexParametersTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        std::filesystem::create_directories(PathOf("Old"));
        m_oldPath = CString(PathOf("Old/MorvexParameters.mvb").string());
        // Copied before OpenCurrent, while the program's tables are not yet open on the file.
        std::filesystem::copy_file(ParametersDatabasePath.GetString(), m_oldPath.GetString());
        SetVersion(m_oldPath, "2.0.0.0");
    }
    void TearDown() override
    {
        // The tables hold the current database open and go before the base fixture cleans up. The
        // fault reset keeps a fault left by a failed test from hitting the next one.
        m_tables.reset();
        AfxFaultReset();
        SystemDatabasesTest::TearDown();
    }

    static void Exec(const CString& path, const std::vector<std::string>& statements)
    {
        CDaoDatabase db;
        // Opened exclusively, so the file must not be in use: the current database is edited
        // before OpenCurrent or after m_tables is reset.
        db.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
        for (const std::string& sql : statements) {
            try {
                db.Execute(sql.c_str());
            } catch (CException* e) {
                // Names the failing statement, which matters when a list of them is run; the
                // rethrow then ends the test.
                ADD_FAILURE() << sql << ": " << e->GetErrorMessageText().GetString();
                throw;
            }
        }
        db.Close();
    }
    static void DropTable(const CString& path, LPCTSTR lpszTable)
    {
        CDaoDatabase db;
        db.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
        db.DeleteTableDef(lpszTable);
        db.Close();
    }
    static void SetVersion(const CString& path, const std::string& version)
    {
        // The version is a row in the info table, found by its description. It is placed in the
        // SQL as text, so it must not contain a quote.
        Exec(path, {"UPDATE [_MorvexParametersInfo_] SET [Value] = '" + version + "' WHERE [Description] = '_Version_'"});
    }
    // The program's tables open on the current database, as after start-up.
    void OpenCurrent()
    {
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        // Drops whatever opening the tables recorded, so the tests count just the calls made by
        // the migration.
        m_ui.Clear();
    }
    // Valid only between OpenCurrent and the reset of m_tables, which owns the tables behind the
    // global pointer.
    CDaoDatabase& Current() { return *g_pMOTablesMorvexParameters->GetDatabase(); }

    // The rows of one query as "a|b|c" texts, on an open database.
    static std::vector<std::string> Rows(CDaoDatabase& db, const std::string& sql) { return DaoQueryRows(db, sql); }
    std::vector<std::string> OldRows(const std::string& sql)
    {
        CDaoDatabase db;
        // Opened shared and read-only, so looking at the old rows cannot change the file.
        db.Open(m_oldPath, FALSE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
        return Rows(db, sql);
    }

    static void ReplaceGraphs(const CString& path, const std::vector<std::pair<int, std::string>>& rows)
    {
        // The existing rows go first, so afterwards the table holds exactly the given ones. Names
        // are pasted into the SQL and must not contain an apostrophe.
        std::vector<std::string> sql{"DELETE FROM [AMGRAPH]"};
        for (const auto& [id, name] : rows)
            sql.push_back("INSERT INTO [AMGRAPH] ([ID], [Name], [SubDeviceType]) VALUES (" + std::to_string(id) + ", '" +
                          name + "', 'SDE_X')");
        Exec(path, sql);
    }

    CString m_oldPath;
    std::unique_ptr<CMOTables> m_tables;
};

TEST_F(CUpdateMorvexParametersTest, FullRunAnnouncesEveryStepAndRenumbersReplacedRows)
{
    ReplaceGraphs(m_oldPath, {{4, "Old four"}, {9, "Old nine"}, {12, "Old twelve"}});
    // An old file that predates [XYPLOT]: the step is still announced.
    DropTable(m_oldPath, "XYPLOT");
    OpenCurrent();
    // The old file has no rows to offer for this table, so the current ones must come through
    // unchanged.
    const auto xyBefore = Rows(Current(), "SELECT * FROM [XYPLOT] ORDER BY ID");

    RecordingProgress progress;
    CUpdateMorvexParameters update(m_oldPath);
    EXPECT_TRUE(update.Run(CUpdateMorvexParameters::ModeAll, &progress));

    ASSERT_EQ(progress.texts.size(), 21u);
    EXPECT_EQ(progress.texts.front(), "1/21 Updating [AMGRAPH] table");
    // Index 19 is the twentieth step: the table that the old file lacks keeps its place in the
    // numbering.
    EXPECT_EQ(progress.texts[19], "20/21 Updating [XYPLOT] table");
    EXPECT_EQ(progress.texts.back(), "21/21 Updating [ZONESFAMILIES] table");
    // Each call passes the total of 21, not the number of the current step.
    EXPECT_EQ(progress.steps, std::vector<int>(21, 21));
    // The old IDs 4, 9 and 12 become 1, 2 and 3: the order is kept and the gaps are closed.
    EXPECT_EQ(Rows(Current(), "SELECT ID, Name FROM [AMGRAPH] ORDER BY ID"),
              (std::vector<std::string>{"1|Old four", "2|Old nine", "3|Old twelve"}));
    EXPECT_EQ(Rows(Current(), "SELECT * FROM [XYPLOT] ORDER BY ID"), xyBefore);
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
}

TEST_F(CUpdateMorvexParametersTest, WithoutProgressTargetTheStatusBarShowsTheSteps)
{
    OpenCurrent();
    CUpdateMorvexParameters update(m_oldPath);
    EXPECT_TRUE(update.Run(CUpdateMorvexParameters::ModeAll));

    const auto texts = m_ui.CallsOf(CRecordingUiServices::Kind::ProgressSetText);
    ASSERT_EQ(texts.size(), 21u);
    // Without a target the text carries no "1/21" in front; the position goes to the progress bar
    // separately.
    EXPECT_EQ(texts.front().text, "Updating [AMGRAPH] table");
    const auto positions = m_ui.CallsOf(CRecordingUiServices::Kind::ProgressSetPos);
    ASSERT_EQ(positions.size(), 21u);
    EXPECT_EQ(positions.back().type, 21u);
}

// The version thresholds of the rules and the comparison with the current file.
TEST_F(CUpdateMorvexParametersTest, OldVersionDecidesWhichRulesRun)
{
    struct Case {
        const char* oldVersion;
        const char* currentVersion;
        bool runs;
        bool graphsReplaced;
        bool pamsCopied;
    };
    const Case cases[] = {
        {"1.0.0.1", "2.60.20.0", true, false, false},
        {"1.0.0.2", "2.60.20.0", true, false, true},
        {"1.0.2.9", "2.60.20.0", true, false, true},
        {"1.0.3.0", "2.60.20.0", true, true, true},
        {"2.9.0.0", "2.10.0.0", true, true, true},     // compared as numbers, not as texts
        {"2.60.20.0", "2.60.20.0", true, true, true},  // equal versions migrate
        {"2.60.20.1", "2.60.20.0", false, false, false},
    };
    const std::filesystem::path pristineOld = PathOf("pristine_old.mvb");
    const std::filesystem::path pristineCurrent = PathOf("pristine_current.mvb");
    ReplaceGraphs(m_oldPath, {{7, "Old graph"}});
    // Both files get the same row with ID 500 and differ just in [Row], 1 in the current and 77 in
    // the old one, so that value tells whether it was copied.
    const std::string pam = "INSERT INTO [PAMSTODEVICE] (ID, SubDeviceType, ComponentType, [Group], SubGroup, [Row]) "
                            "VALUES (500, 'SDE_T', 'CPE_T', 1, 2, ";
    Exec(ParametersDatabasePath, {pam + "1)"});
    Exec(m_oldPath, {pam + "77)"});
    // Taken after the edits above and while neither file is open, so each case can start from the
    // same two files.
    std::filesystem::copy_file(m_oldPath.GetString(), pristineOld);
    std::filesystem::copy_file(ParametersDatabasePath.GetString(), pristineCurrent);

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oldVersion) + " into " + c.currentVersion);
        // The last case's tables must let go of the current file before it is overwritten. On the
        // first pass there is nothing to reset.
        m_tables.reset();
        std::filesystem::copy_file(pristineOld, m_oldPath.GetString(), std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(pristineCurrent, ParametersDatabasePath.GetString(),
                                   std::filesystem::copy_options::overwrite_existing);
        SetVersion(m_oldPath, c.oldVersion);
        SetVersion(ParametersDatabasePath, c.currentVersion);
        OpenCurrent();
        const auto graphsBefore = Rows(Current(), "SELECT * FROM [AMGRAPH] ORDER BY ID");

        RecordingProgress progress;
        CUpdateMorvexParameters update(m_oldPath);
        EXPECT_EQ(update.Run(CUpdateMorvexParameters::ModeAll, &progress), c.runs ? TRUE : FALSE);

        EXPECT_EQ(progress.texts.size(), c.runs ? 21u : 0u);
        const auto graphs = Rows(Current(), "SELECT ID, Name FROM [AMGRAPH] ORDER BY ID");
        // The old graph had ID 7 and arrives as 1. When the rule doesn't run, whole rows are
        // compared, not just ID and name.
        if (c.graphsReplaced)
            EXPECT_EQ(graphs, std::vector<std::string>{"1|Old graph"});
        else
            EXPECT_EQ(Rows(Current(), "SELECT * FROM [AMGRAPH] ORDER BY ID"), graphsBefore);
        EXPECT_EQ(Rows(Current(), "SELECT [Row] FROM [PAMSTODEVICE] WHERE ID = 500").front() == "77",
                  c.pamsCopied);
    }
}

TEST_F(CUpdateMorvexParametersTest, SettingsTakeOnlyNonEmptyOldValuesOfKnownNames)
{
    Exec(ParametersDatabasePath, {"INSERT INTO [PARAMETERS] ([Name], [Value]) VALUES ('UpgradeA', 'newA')",
                                  "INSERT INTO [PARAMETERS] ([Name], [Value]) VALUES ('UpgradeB', 'newB')"});
    // One setting per situation: a name that differs in case only, an empty old value, and a name
    // the current file does not know.
    Exec(m_oldPath, {"INSERT INTO [PARAMETERS] ([Name], [Value]) VALUES ('upgradea', 'oldA')",
                     "INSERT INTO [PARAMETERS] ([Name], [Value]) VALUES ('UpgradeB', '')",
                     "INSERT INTO [PARAMETERS] ([Name], [Value]) VALUES ('UpgradeOldOnly', 'x')"});
    OpenCurrent();

    // Mode 2 takes the settings alone.
    ReplaceGraphs(m_oldPath, {{1, "Not taken"}});
    const auto graphsBefore = Rows(Current(), "SELECT * FROM [AMGRAPH] ORDER BY ID");
    CUpdateMorvexParameters update(m_oldPath);
    EXPECT_TRUE(update.Run(CUpdateMorvexParameters::ModeSettingsOnly));

    // UpgradeA takes the old value but keeps its current spelling, UpgradeB keeps its own value
    // because the old one is empty, and UpgradeOldOnly is not added.
    EXPECT_EQ(Rows(Current(), "SELECT Name, Value FROM [PARAMETERS] WHERE Name LIKE 'Upgrade%' ORDER BY Name"),
              (std::vector<std::string>{"UpgradeA|oldA", "UpgradeB|newB"}));
    EXPECT_EQ(Rows(Current(), "SELECT * FROM [AMGRAPH] ORDER BY ID"), graphsBefore);
    // This mode reports no steps, not even to the status bar.
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::ProgressSetText).empty());
}

TEST_F(CUpdateMorvexParametersTest, ComputerRacesKeepOnlyMaskedTimesAndNeverEmptyTheTable)
{
    // '00:05:12.30' fits the time mask and '5:12' does not, so one of the two old rows qualifies.
    Exec(m_oldPath, {"DELETE FROM [COMPUTERRACES]",
                     "INSERT INTO [COMPUTERRACES] (ID, Name, RaceType, Value, [Time], Active) VALUES "
                     "(5, 'Good', 'T', 2000, '00:05:12.30', 1)",
                     "INSERT INTO [COMPUTERRACES] (ID, Name, RaceType, Value, [Time], Active) VALUES "
                     "(8, 'Bad', 'T', 1000, '5:12', 1)"});
    Exec(ParametersDatabasePath, {"INSERT INTO [COMPUTERRACES] (ID, Name, [Time]) VALUES (99, 'Installed', '00:01:00.00')"});
    OpenCurrent();
    {
        // The inner block ends the updater's life before the old file is opened exclusively again
        // below.
        CUpdateMorvexParameters update(m_oldPath);
        EXPECT_TRUE(update.Run(CUpdateMorvexParameters::ModeAll, nullptr));
    }
    // The good row replaces the installed one: its ID goes from 5 to 1 and Active from 1 to 0.
    EXPECT_EQ(Rows(Current(), "SELECT ID, Name, [Time], Active FROM [COMPUTERRACES]"),
              std::vector<std::string>{"1|Good|00:05:12.30|0"});

    // Old rows that all fail the mask leave the current table as it is.
    m_tables.reset();
    // Just 'Bad' is left in the old file, while the current one still holds 'Good' from the first
    // run.
    Exec(m_oldPath, {"DELETE FROM [COMPUTERRACES] WHERE Name = 'Good'"});
    OpenCurrent();
    {
        CUpdateMorvexParameters update(m_oldPath);
        EXPECT_TRUE(update.Run(CUpdateMorvexParameters::ModeAll, nullptr));
    }
    EXPECT_EQ(Rows(Current(), "SELECT ID, Name FROM [COMPUTERRACES]"), std::vector<std::string>{"1|Good"});
}

TEST_F(CUpdateMorvexParametersTest, ActiveLanguageIsTakenOverOnlyWhenTheOldFileHasOne)
{
    const auto languages = OldRows("SELECT Type FROM [LANGUAGES] ORDER BY Sort");
    ASSERT_GE(languages.size(), 2u);
    const std::string chosen = languages.back();
    // No old language is active now, so the run has no choice to take over and the current flags
    // must stay.
    Exec(m_oldPath, {"UPDATE [LANGUAGES] SET Active = 0"});
    OpenCurrent();
    const auto before = Rows(Current(), "SELECT Type, Active FROM [LANGUAGES] ORDER BY ID");
    {
        CUpdateMorvexParameters update(m_oldPath);
        EXPECT_TRUE(update.Run(CUpdateMorvexParameters::ModeAll, nullptr));
    }
    EXPECT_EQ(Rows(Current(), "SELECT Type, Active FROM [LANGUAGES] ORDER BY ID"), before);

    m_tables.reset();
    Exec(m_oldPath, {"UPDATE [LANGUAGES] SET Active = 1 WHERE Type = '" + chosen + "'"});
    OpenCurrent();
    {
        CUpdateMorvexParameters update(m_oldPath);
        EXPECT_TRUE(update.Run(CUpdateMorvexParameters::ModeAll, nullptr));
    }
    // Exactly one active row also shows that the language active before was switched off.
    EXPECT_EQ(Rows(Current(), "SELECT Type FROM [LANGUAGES] WHERE Active <> 0"), std::vector<std::string>{chosen});
}

// The old rows match by key even when the two tables differ in order, and
// only the listed columns travel.
TEST_F(CUpdateMorvexParametersTest, ComponentsUpdateInPlaceByKey)
{
    const auto ids = OldRows("SELECT ID FROM [COMPONENTSTODEVICE] ORDER BY ID");
    ASSERT_GE(ids.size(), 3u);
    const std::string second = ids[1];
    const std::string last = ids.back();
    // The old table starts at the second row (a lookup is needed) and holds
    // a component the new installation no longer defines.
    Exec(m_oldPath, {"DELETE FROM [COMPONENTSTODEVICE] WHERE ID = " + ids[0],
                     "UPDATE [COMPONENTSTODEVICE] SET ColorMonitor = 4242, Name = 'Old name' WHERE ID = " + second,
                     "UPDATE [COMPONENTSTODEVICE] SET ColorMonitor = 4343 WHERE ID = " + last,
                     "UPDATE [COMPONENTSTODEVICE] SET ID = 30000, ComponentType = 'CPE_GONE', ColorMonitor = 1 "
                     "WHERE ID = " + ids[2]});
    OpenCurrent();
    // The old file has no row under this ID any more, because it was moved to 30000, so the
    // current row must stay as it is.
    const auto thirdBefore = Rows(Current(), "SELECT * FROM [COMPONENTSTODEVICE] WHERE ID = " + ids[2]);
    const auto countBefore = Rows(Current(), "SELECT COUNT(*) FROM [COMPONENTSTODEVICE]");

    CUpdateMorvexParameters update(m_oldPath);
    EXPECT_TRUE(update.Run(CUpdateMorvexParameters::ModeAll, nullptr));

    EXPECT_EQ(Rows(Current(), "SELECT ColorMonitor FROM [COMPONENTSTODEVICE] WHERE ID = " + second).front(), "4242");
    // The colour travels but the name does not, though both were changed in the old row.
    EXPECT_NE(Rows(Current(), "SELECT Name FROM [COMPONENTSTODEVICE] WHERE ID = " + second).front(), "Old name");
    EXPECT_EQ(Rows(Current(), "SELECT ColorMonitor FROM [COMPONENTSTODEVICE] WHERE ID = " + last).front(), "4343");
    EXPECT_EQ(Rows(Current(), "SELECT * FROM [COMPONENTSTODEVICE] WHERE ID = " + ids[2]), thirdBefore);
    // An unchanged count shows that the component known only to the old file was not inserted.
    EXPECT_EQ(Rows(Current(), "SELECT COUNT(*) FROM [COMPONENTSTODEVICE]"), countBefore);
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
}

TEST_F(CUpdateMorvexParametersTest, FilePasswordOpensForTheFullRunOnly)
{
    const CString rekeyed = CString(PathOf("Old/Rekeyed.mvb").string());
    // Compacting writes a copy under a new password: the one in the third argument is for the
    // result, the last one opens the source. The copy then takes the old file's name, so the old
    // database now carries the personal file password.
    CDaoWorkspace::CompactDatabase(m_oldPath, rekeyed,
                                   CString(dbLangGeneral) + MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile), 0,
                                   GetDatabasePassword(MorvexDatabaseKind::Parameters));
    std::filesystem::remove(m_oldPath.GetString());
    std::filesystem::rename(rekeyed.GetString(), m_oldPath.GetString());
    OpenCurrent();

    CUpdateMorvexParameters settingsOnly(m_oldPath);
    // The settings run does not open a file with that password; the full run does.
    EXPECT_FALSE(settingsOnly.OpenSettingsOnly());
    CUpdateMorvexParameters full(m_oldPath);
    EXPECT_TRUE(full.OpenAll());
}

TEST_F(CUpdateMorvexParametersTest, UnusableOldFileChangesNothing)
{
    // Without this table the old file has no version to compare, so Run fails before announcing a
    // step, as it does for a path with no file.
    DropTable(m_oldPath, "_MorvexParametersInfo_");
    OpenCurrent();
    RecordingProgress progress;
    CUpdateMorvexParameters noInfo(m_oldPath);
    EXPECT_FALSE(noInfo.Run(CUpdateMorvexParameters::ModeAll, &progress));
    CUpdateMorvexParameters missing(CString(PathOf("Old/None.mvb").string()));
    EXPECT_FALSE(missing.Run(CUpdateMorvexParameters::ModeAll, &progress));
    EXPECT_TRUE(progress.texts.empty());
}

// An interruption at any step, or a failing commit, undoes the whole run;
// the old file is never written.
TEST_F(CUpdateMorvexParametersTest, InterruptedRunLeavesBothDatabasesAsTheyWere)
{
    ReplaceGraphs(m_oldPath, {{4, "Old four"}});
    // Picks a setting that certainly exists, and in the current file too, since the old one is a
    // copy. Together with the changed graph it makes a partly applied run visible.
    const std::string firstSetting = OldRows("SELECT MIN(Name) FROM [PARAMETERS]").front();
    Exec(m_oldPath, {"UPDATE [PARAMETERS] SET [Value] = 'changed' WHERE Name = '" + firstSetting + "'"});
    // Taken after the edits and before the first run, so a later difference could come only from
    // the migration.
    const auto oldBytes = FileBytes(m_oldPath);
    OpenCurrent();
    const auto graphsBefore = Rows(Current(), "SELECT * FROM [AMGRAPH] ORDER BY ID");
    const auto settingsBefore = Rows(Current(), "SELECT Name, Value FROM [PARAMETERS] ORDER BY Name");

    // The passes up to StepCount break off at that step. The extra last one lets all steps finish
    // and makes the commit fail instead.
    for (int step = 1; step <= CUpdateMorvexParameters::StepCount + 1; ++step) {
        SCOPED_TRACE(step);
        RecordingProgress progress;
        std::unique_ptr<CFaultScope> fault;
        if (step <= CUpdateMorvexParameters::StepCount)
            progress.nFailAtStep = step;
        else
            fault = std::make_unique<CFaultScope>(AfxFaultPoint::Commit, 1, EIO);
        CUpdateMorvexParameters update(m_oldPath);
        EXPECT_FALSE(update.Run(CUpdateMorvexParameters::ModeAll, &progress));
        // The fault is lifted before the checks, so they read the database under normal
        // conditions.
        fault.reset();
        EXPECT_EQ(Rows(Current(), "SELECT * FROM [AMGRAPH] ORDER BY ID"), graphsBefore);
        EXPECT_EQ(Rows(Current(), "SELECT Name, Value FROM [PARAMETERS] ORDER BY Name"), settingsBefore);
    }
    // The recorder is not cleared in the loop, so this is one message for each failed run.
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(),
              static_cast<std::size_t>(CUpdateMorvexParameters::StepCount + 1));

    // Both stay usable: a clean run afterwards takes the old rows.
    CUpdateMorvexParameters update(m_oldPath);
    // Runs on the same open tables as the failed passes, so a transaction left open by one of them
    // would show here.
    EXPECT_TRUE(update.Run(CUpdateMorvexParameters::ModeAll, nullptr));
    EXPECT_EQ(Rows(Current(), "SELECT ID, Name FROM [AMGRAPH]"), std::vector<std::string>{"1|Old four"});
    EXPECT_EQ(FileBytes(m_oldPath), oldBytes);
}

} // namespace

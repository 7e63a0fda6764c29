/*
 * Exercises the rescue that runs at exit: copying the parameters and personals databases into a
 * rescue folder, then compacting the originals. The fixture snapshots both database files before
 * each test, and the tests compare files on disk against those bytes afterwards. Two tests drive
 * the rescue through ExitInstance, one calls it directly, and the last does both: a direct run
 * counts the file steps, then one exit per step is made to fail there.
 */
#include "app/CRescueCopies.h"
#include "db/CMorvexDatabaseFileChecks.h"
#include "db/DatabaseFileHelpers.h"
#include "tests/app/AppTestSupport.h"

namespace {

// Fails the nth file step of the rescue (every call counts, the clean-ups
// after a failure too).
class CFailingRescueOperations : public CRescueOperations {
public:
    explicit CFailingRescueOperations(int nFailAt) : m_nFailAt(nFailAt) {}

    // The && skips the real operation when Step() reports failure, so the failing step leaves the
    // disk untouched rather than half done.
    BOOL CreateFolder(const CString& s) override { return Step() && CRescueOperations::CreateFolder(s); }
    BOOL CopyFile(const CString& a, const CString& b) override { return Step() && CRescueOperations::CopyFile(a, b); }
    BOOL VerifyCopy(const CString& a, const CString& b) override
    {
        return Step() && CRescueOperations::VerifyCopy(a, b);
    }
    BOOL Compact(const CString& a, const CString& b, const CString& p) override
    {
        return Step() && CRescueOperations::Compact(a, b, p);
    }
    BOOL Rename(const CString& a, const CString& b) override { return Step() && CRescueOperations::Rename(a, b); }
    BOOL DeleteFile(const CString& s) override { return Step() && CRescueOperations::DeleteFile(s); }

    // Public so that a test can read how many steps a run took.
    int m_nCalls = 0;

private:
    // Counts before comparing, so steps are numbered from 1. With m_nFailAt 3, calls 1 and 2 pass,
    // call 3 fails and call 4 passes again; with 0 no step fails and the object merely counts.
    BOOL Step() { return ++m_nCalls != m_nFailAt; }
    int m_nFailAt;
};

class ShutdownTest : public AppWorkingDirectoryTest {
protected:
    void SetUp() override
    {
        AppWorkingDirectoryTest::SetUp();
        InstallDatabaseFileChecks();
        // Taken before the test body runs, so these bytes are the state that no exit or rescue has
        // touched yet.
        m_parametersBefore = ReadBytes(ParametersPath());
        m_personalsBefore = ReadBytes(PersonalsPath());
    }

    std::filesystem::path ParametersPath() const { return m_dir / ParametersDatabaseName; }
    std::filesystem::path PersonalsPath() const { return m_dir / PersonalsDatabaseName; }

    // Both databases pass the start-up check and no temporary file is left.
    void ExpectDatabasesOpenCleanly()
    {
        // Discards earlier recorded calls so that only boxes raised by this opening count. Callers
        // must therefore check the boxes of their own exit before calling this.
        m_ui.Clear();
        EXPECT_TRUE(OpenSystemDatabases());
        EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).empty());
        EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            EXPECT_NE(entry.path().extension(), ".compacting") << entry.path();
    }

    std::string m_parametersBefore;
    std::string m_personalsBefore;
};

TEST_F(ShutdownTest, NormalExitLeavesCopiesOfBothDatabasesAsTheyWereAndCompactsThem)
{
    CTestMorvexApp app;
    // Has to follow the construction of app, which installs its own services; set earlier, the
    // recorder would be replaced and the InfoBox check below would prove nothing.
    AfxSetUiServices(&m_ui);
    app.MarkStartupComplete();
    app.ExitInstance();

    EXPECT_TRUE(app.GetLastRescueResult().Succeeded()) << app.GetLastRescueResult().strFailure.GetString();
    EXPECT_TRUE(app.GetLastRescueResult().bParametersCompacted);
    EXPECT_TRUE(app.GetLastRescueResult().bPersonalsCompacted);
    // Compared with the bytes from before the exit, so the copy has to hold the database as it was
    // before compaction.
    EXPECT_EQ(ReadBytes(RescueFolder() / ParametersRescueCopyName), m_parametersBefore);
    EXPECT_EQ(ReadBytes(RescueFolder() / PersonalsRescueCopyName), m_personalsBefore);
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).empty());
    ExpectDatabasesOpenCleanly();
}

TEST_F(ShutdownTest, ExitAfterAFailedStartupTouchesNothing)
{
    CTestMorvexApp app;
    // MarkStartupComplete is deliberately not called here; that is the only thing telling this
    // exit from a normal one.
    app.ExitInstance();

    EXPECT_TRUE(RescueIsEmpty());
    EXPECT_EQ(ReadBytes(ParametersPath()), m_parametersBefore);
    EXPECT_EQ(ReadBytes(PersonalsPath()), m_personalsBefore);
}

TEST_F(ShutdownTest, TheRescueRemovesWhatAKilledRescueLeftAndNothingElse)
{
    namespace fs = std::filesystem;
    fs::create_directories(RescueFolder());
    struct Entry {
        fs::path path;
        bool stale;
    };
    // Stale entries must vanish and the others are near misses that must survive: here the marker
    // sits mid-name, or an extension follows the six-character suffix.
    std::vector<Entry> entries = {
        {RescueFolder() / ".~copy-AbC123", true},
        {RescueFolder() / "notes.~copy-x.txt", false},
        {RescueFolder() / ".~copy-AbC123.mvb", false},
    };
    for (const std::string database : {ParametersDatabaseName, PersonalsDatabaseName}) {
        entries.push_back({m_dir / (database + ".compacting"), true});
        entries.push_back({m_dir / ("." + database + ".compacting.compact-AbC123"), true});
        // One character short of the suffix above (AbC12 against AbC123), so a loose prefix match
        // would wrongly delete it.
        entries.push_back({m_dir / ("." + database + ".compacting.compact-AbC12"), false});
        // Lacks the ".compacting" part, so it does not count as a leftover of the rescue.
        entries.push_back({m_dir / ("." + database + ".compact-AbC123"), false});
        entries.push_back({m_dir / (database + ".compacting.old"), false});
    }
    for (const Entry& e : entries)
        std::ofstream(e.path, std::ios::binary) << "half a rescue";

    CRescueOperations operations;
    const RescueResult result = MakeRescueCopiesAndCompact(
        PersonalFilesDirectory, ParametersDatabasePath, PersonalsDatabasePath,
        GetDatabasePassword(MorvexDatabaseKind::Parameters), GetDatabasePassword(MorvexDatabaseKind::Personals),
        operations);
    ASSERT_TRUE(result.Succeeded()) << result.strFailure.GetString();
    for (const Entry& e : entries)
        EXPECT_EQ(fs::exists(e.path), !e.stale) << e.path;
    EXPECT_EQ(ReadBytes(RescueFolder() / ParametersRescueCopyName), m_parametersBefore);
    ExpectDatabasesOpenCleanly();
}

TEST_F(ShutdownTest, AFailureAtAnyStepKeepsBothDatabasesAndIsReportedOnce)
{
    // How many steps a whole rescue takes.
    int nSteps = 0;
    {
        // Zero never matches a call number, so this run completes and yields the step total.
        CFailingRescueOperations counting(0);
        const RescueResult result =
            MakeRescueCopiesAndCompact(PersonalFilesDirectory, ParametersDatabasePath, PersonalsDatabasePath,
                                       GetDatabasePassword(MorvexDatabaseKind::Parameters),
                                       GetDatabasePassword(MorvexDatabaseKind::Personals), counting);
        ASSERT_TRUE(result.Succeeded());
        nSteps = counting.m_nCalls;
    }
    // The counting run has already compacted both files, so the snapshots from SetUp no longer
    // serve as the reference.
    m_parametersBefore = ReadBytes(ParametersPath());
    m_personalsBefore = ReadBytes(PersonalsPath());
    // Guards the loop below, which would pass without testing anything if the count were zero.
    ASSERT_GE(nSteps, 11);

    for (int nFailAt = 1; nFailAt <= nSteps; ++nFailAt) {
        SCOPED_TRACE("failing step " + std::to_string(nFailAt));
        m_ui.Clear();
        // Declared before app so that it is destroyed after it, since app is handed only a
        // pointer.
        CFailingRescueOperations failing(nFailAt);
        CTestMorvexApp app;
        AfxSetUiServices(&m_ui);   // the application object installed the window services
        app.SetRescueOperations(&failing);
        app.MarkStartupComplete();
        app.ExitInstance();

        const RescueResult& result = app.GetLastRescueResult();
        EXPECT_FALSE(result.Succeeded());
        // The database whose step failed is byte for byte what it was.
        if (!result.bParametersCompacted) {
            EXPECT_EQ(ReadBytes(ParametersPath()), m_parametersBefore);
        }
        if (!result.bPersonalsCompacted) {
            EXPECT_EQ(ReadBytes(PersonalsPath()), m_personalsBefore);
        }
        // A failure at any step must leave at least one database uncompacted, so at least one of
        // the byte comparisons above runs in each round.
        EXPECT_FALSE(result.bParametersCompacted && result.bPersonalsCompacted);
        // Must come before ExpectDatabasesOpenCleanly, which clears the recorded calls.
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).size(), 1u);
        ExpectDatabasesOpenCleanly();

        // The next round starts from what this one left.
        m_parametersBefore = ReadBytes(ParametersPath());
        m_personalsBefore = ReadBytes(PersonalsPath());
    }
}

} // namespace

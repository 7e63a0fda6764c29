/*
 * Exercises the helpers around the program's database files: version numbers, compaction, the
 * start-up and template checks, temporary files, open and readable files, nullable column writers
 * and the person filter. The checks and the list of open documents are reached through replaceable
 * program-wide pointers, so the fixture installs its own objects there and puts the previous ones
 * back afterwards. The checks object records each call and answers from queues that a test fills,
 * while the recording user interface logs boxes, progress and trash requests. Comparing the two
 * logs shows the order in which a helper worked. The column writers run against a real database in
 * a temporary folder instead.
 */
#include "db/DatabaseFileHelpers.h"

#include "db/CDatabaseFileChecks.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "db/COpenDocumentSource.h"
#include "db/generated/PersonalsSets.h"
#include "model/DecimalSeparator.h"
#include "model/MorvexGlobals.h"
#include "model/OutputFormats.h"
#include "platform/dao/CDaoRecordset.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/platform/dao/DaoTestFiles.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Kind = CRecordingUiServices::Kind;

// Records every check with its arguments and answers from per-check
// queues (1 when a queue is empty).
class CRecordingFileChecks : public CDatabaseFileChecks {
public:
    // The two "before" counts note how many trash requests and info boxes the user interface had
    // seen when the check was called. They tie the two separate logs together: a count of 0 means
    // the check came first.
    struct Call {
        std::string name;
        CString path;
        int nShowErrors = 0;
        int nSecondFlag = 0;
        size_t trashCallsBefore = 0;
        size_t infoBoxesBefore = 0;
    };

    // Keeps a reference, so the user interface object must outlive this one.
    explicit CRecordingFileChecks(const CRecordingUiServices& ui) : m_ui(ui) {}

    // Records its open, its checks and its close under the database's name.
    class CRecordingDatabase : public CSystemDatabase {
    public:
        // The name is a prefix for the log: "Parameters" yields ParametersOpen, ParametersCheck,
        // ParametersVersion and ParametersClose. The owner must outlive the database, because the
        // destructor still records into it.
        CRecordingDatabase(CRecordingFileChecks& owner, std::string name, const CString& path)
            : m_owner(owner), m_name(std::move(name)), m_path(path)
        {
            m_owner.Record((m_name + "Open").c_str(), m_path, 0);
        }
        // Recording in the destructor shows when the helper lets the database go, which matters
        // for the order of close and message box.
        ~CRecordingDatabase() override { m_owner.Record((m_name + "Close").c_str(), m_path, 0); }
        // Both Check calls on a database draw from the same queue, so the answers {1, 0} let the
        // first pass and the second fail.
        int Check(int n) override { return m_owner.Record((m_name + "Check").c_str(), m_path, n); }
        int CheckVersion(int n) override { return m_owner.Record((m_name + "Version").c_str(), m_path, n); }

    private:
        CRecordingFileChecks& m_owner;
        std::string m_name;
        CString m_path;
    };

    std::unique_ptr<CSystemDatabase> OpenParametersDatabase(const CString& path) override
    {
        // This succeeds for any path, even one without a file, so a test with a missing file shows
        // that the helper looks for it before asking for the database.
        return std::make_unique<CRecordingDatabase>(*this, "Parameters", path);
    }
    std::unique_ptr<CSystemDatabase> OpenPersonalsDatabase(const CString& path) override
    {
        return std::make_unique<CRecordingDatabase>(*this, "Personals", path);
    }
    int CheckPersonalFile(const CString& path, int n, int m) override { return Record("PersonalFile", path, n, m); }
    int CheckRaceFile(const CString& path, int n, int m) override { return Record("RaceFile", path, n, m); }
    // The interface returns nothing here, so an answer queued under this name would have no
    // effect.
    void RemoveTemporaryFileEntry(const CString& path) override { Record("RemoveEntry", path, 0); }
    void RemoveTemporaryRaceFileEntry(const CString& path) override { Record("RemoveRaceEntry", path, 0); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Call& call : calls)
            names.push_back(call.name);
        return names;
    }

    // Keyed by the recorded name. A used answer is removed, and later calls fall back to 1, so a
    // test queues answers just up to the one that matters.
    std::map<std::string, std::deque<int>> answers;
    std::vector<Call> calls;

private:
    int Record(const char* name, const CString& path, int nShowErrors, int nSecondFlag = 0)
    {
        // The call is logged before its answer is chosen, so a failing check appears in the log as
        // well.
        calls.push_back({name, path, nShowErrors, nSecondFlag, m_ui.CallsOf(Kind::MoveToTrash).size(),
                         m_ui.CallsOf(Kind::InfoBox).size()});
        // Indexing creates an empty queue for a name not seen before, which then gives the default
        // answer.
        std::deque<int>& queue = answers[name];
        if (queue.empty())
            return 1;
        const int answer = queue.front();
        queue.pop_front();
        return answer;
    }

    const CRecordingUiServices& m_ui;
};

// Answers with whatever list the test has put in; it starts with no open documents.
class CFixedDocumentSource : public COpenDocumentSource {
public:
    std::vector<CString> GetOpenFilePaths() const override { return paths; }
    std::vector<CString> paths;
};

class DatabaseFileHelpersTest : public SystemDatabasesTest {
protected:
    void TearDown() override
    {
        // Must happen here, while m_checks and m_documents still exist, or the program-wide
        // pointers would be left pointing at destroyed members. In a test that installed nothing
        // this puts back the pointer that was already there.
        SetDatabaseFileChecks(m_previousChecks);
        SetOpenDocumentSource(m_previousSource);
        SystemDatabasesTest::TearDown();
    }

    // Call it at most once in a test: a second call would save m_checks itself as the previous
    // object, and TearDown would then restore that.
    void InstallChecks() { m_previousChecks = SetDatabaseFileChecks(&m_checks); }
    void InstallDocuments() { m_previousSource = SetOpenDocumentSource(&m_documents); }

    std::vector<CString> InfoTexts() const
    {
        std::vector<CString> texts;
        for (const auto& call : m_ui.CallsOf(Kind::InfoBox))
            texts.push_back(call.text);
        return texts;
    }

    CString MakeFile(const char* name)
    {
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement.
        std::ofstream(PathOf(name)) << "x";
        return CString(PathOf(name).string());
    }

    // m_ui belongs to a base class and is therefore built before this member and destroyed after
    // it.
    CRecordingFileChecks m_checks{m_ui};
    CFixedDocumentSource m_documents;
    // Starts with the pointer found at construction, so TearDown has a valid value to restore even
    // if InstallChecks is never called.
    CDatabaseFileChecks* m_previousChecks = GetDatabaseFileChecks();
    COpenDocumentSource* m_previousSource = GetOpenDocumentSource();
};

} // namespace

// --- Versions ---------------------------------------------------------------

TEST(DatabaseVersions, RequiredVersionTable)
{
    struct Case {
        int kind;
        DWORD highest;
        DWORD lowest;
    };
    // A version holds one byte for each part, the first part highest: 0x023C1400 is 2, 0x3C = 60,
    // 0x14 = 20 and 0, so 2.60.20.0. The kinds 0, 4 and 256 are unknown and give 0.
    const Case cases[] = {
        {1, 0x023C1400, 0x023C1400}, {2, 0x01000007, 0x01000007}, {8, 0x01000001, 0x01000001},
        {16, 0x0100000A, 0x01000000}, {32, 0x01000001, 0x01000000}, {64, 0x01000002, 0x01000000},
        {128, 0x01000000, 0x01000000}, {0, 0, 0}, {4, 0, 0}, {256, 0, 0},
    };
    for (const Case& c : cases) {
        // The second argument selects the highest (1) or lowest (2) version; other values such as
        // 0 and 3 give 0 even for a known kind.
        EXPECT_EQ(GetRequiredDatabaseVersion(c.kind, 1), c.highest) << c.kind;
        EXPECT_EQ(GetRequiredDatabaseVersion(c.kind, 2), c.lowest) << c.kind;
        EXPECT_EQ(GetRequiredDatabaseVersion(c.kind, 0), 0u) << c.kind;
        EXPECT_EQ(GetRequiredDatabaseVersion(c.kind, 3), 0u) << c.kind;
    }
}

TEST(DatabaseVersions, FormatGivesTheHighestVersion)
{
    // The starting text shows that the function replaces what the string holds instead of adding
    // to it.
    CString text = "old";
    FormatDatabaseVersion(text, 16);
    // The last byte of 0x0100000A is 0x0A, written in decimal as 10.
    EXPECT_EQ(text, "1.0.0.10");
    FormatDatabaseVersion(text, 1);
    EXPECT_EQ(text, "2.60.20.0");
    FormatDatabaseVersion(text, 4);
    // An unknown kind still gives a well-formed text, made from version 0.
    EXPECT_EQ(text, "0.0.0.0");
    // What is written reads back as the required version.
    for (int kind : {1, 2, 8, 16, 32, 64, 128}) {
        FormatDatabaseVersion(text, kind);
        // Guards the two functions against drifting apart, for example in the order of the bytes
        // or the number of parts.
        EXPECT_EQ(ParseVersionNumber(text), GetRequiredDatabaseVersion(kind, 1)) << kind;
    }
}

TEST(DatabaseVersions, ParseVersionNumber)
{
    struct Case {
        const char* text;
        DWORD expected;
    };
    const Case cases[] = {
        {"1.0.0.7", 0x01000007},
        {"2.60.20", 0x023C1400},
        {"1.5", 0x01050000},
        {"255.255.255.255", 0xFFFFFFFF},
        {" 1 . 0 . 0 . 10 ", 0x0100000A},
        {"0.0.0.0", 0},
        {"1.0.256.0", 0},
        {"1.-1.0.0", 0},
        {"1.0.0.99999999999999999999", 0},
        {"1,0,0,7", 0},
        {"1.0,0.7", 0},
        {"1.0.0.7a", 0},
        {"1.0.0.7.", 0},
        {"1.0.0.7 x", 0},
        {"1.5.", 0},
        {"1.5 x", 0},
        {"7", 0},
        {"1.", 0},
        {"", 0},
        {"   ", 0},
        {"v1.0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseVersionNumber(c.text), c.expected) << '"' << c.text << '"';
    // Null counts as unreadable text and gives 0 instead of failing.
    EXPECT_EQ(ParseVersionNumber(nullptr), 0u);
}

// --- Compaction -------------------------------------------------------------

TEST_F(DatabaseFileHelpersTest, CompactMissingSourceFailsAfterTheMessageAndTheReport)
{
    const CString source(PathOf("missing.mvb").string());
    const CString dest(PathOf("copy.mvb").string());
    // The last argument asks for the fixed message, which is shown in addition to the report of
    // the error itself.
    EXPECT_FALSE(CompactDatabase(source, dest, GetDatabasePassword(MorvexDatabaseKind::Personals), 1));

    const auto boxes = m_ui.CallsOf(Kind::MessageBox);
    // The order matters: the fixed message first, then the report, whose wording is left open and
    // just must not be empty.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Error by Database compacting");
    EXPECT_EQ(boxes[0].caption, "");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK));
    EXPECT_FALSE(boxes[1].text.IsEmpty());
    // A failed compaction must not leave a partial copy under the target name.
    EXPECT_FALSE(std::filesystem::exists(PathOf("copy.mvb")));

    // Without the message only the error's own report is shown.
    m_ui.Clear();
    EXPECT_FALSE(CompactDatabase(source, dest, "", 0));
    ASSERT_EQ(m_ui.CallsOf(Kind::MessageBox).size(), 1u);
    EXPECT_NE(m_ui.CallsOf(Kind::MessageBox)[0].text, "Error by Database compacting");
}

TEST_F(DatabaseFileHelpersTest, CompactedCopyOpensWithThePassword)
{
    const CString dest(PathOf("copy.mvb").string());
    ASSERT_TRUE(CompactDatabase(PersonalsDatabasePath, dest, GetDatabasePassword(MorvexDatabaseKind::Personals), 1));
    // Success is silent even with the message flag set.
    EXPECT_TRUE(m_ui.calls.empty());
    // Compaction writes a second file and leaves its source in place.
    EXPECT_TRUE(std::filesystem::exists(PersonalsDatabasePath.GetString()));

    CDaoDatabase copy;
    // Opening with the usual connect string proves that the copy carries the same password; the
    // table lookup below proves that its structure came along.
    EXPECT_EQ(DaoErrorOf([&] { copy.Open(dest, FALSE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::Personals)); }), 0);
    EXPECT_TRUE(copy.IsOpen());
    CDaoTableDefInfo info;
    EXPECT_EQ(DaoErrorOf([&] { copy.GetTableDefInfo("PERSONS", info); }), 0);
}

// --- Start-up check of the system databases ----------------------------------

TEST_F(DatabaseFileHelpersTest, SystemDatabasesRunEveryStepInOrder)
{
    // With empty queues all checks answer 1, so the helper takes the full successful path.
    InstallChecks();
    EXPECT_TRUE(OpenSystemDatabases());
    // Each database is opened once and held through its three checks.
    const std::vector<std::string> expected = {
        "ParametersOpen", "ParametersCheck", "ParametersVersion", "ParametersCheck", "ParametersClose",
        "PersonalsOpen",  "PersonalsCheck",  "PersonalsVersion",  "PersonalsCheck",  "PersonalsClose"};
    EXPECT_EQ(m_checks.Names(), expected);
    for (size_t i = 0; i < m_checks.calls.size(); ++i) {
        EXPECT_EQ(m_checks.calls[i].path, i < 5 ? ParametersDatabasePath : PersonalsDatabasePath) << i;
        // Each database makes five calls, with the open at position 0 and the close at position 4.
        // For i = 7, 7 % 5 is 2, the version check, which must ask for errors to be shown; for i =
        // 9 it is 4, a close, recorded with 0.
        const bool isCheck = i % 5 != 0 && i % 5 != 4;
        EXPECT_EQ(m_checks.calls[i].nShowErrors, isCheck ? 1 : 0) << i;
    }
    EXPECT_TRUE(m_ui.calls.empty());
}

TEST_F(DatabaseFileHelpersTest, SystemDatabasesStopAtTheFirstFailingStep)
{
    struct Case {
        const char* check;
        std::deque<int> answers;
        size_t callsMade;
        const char* text;
    };
    // A failure for the parameters leaves the personals unopened, which gives 3 calls for open,
    // check and close. A failing personals version gives 9: five for the parameters, then open,
    // check, version and close.
    const Case cases[] = {
        // Calls made count the open and the close of each database.
        {"ParametersCheck", {0}, 3, "MorvexParameters database - couldn't be opened"},
        {"ParametersVersion", {0}, 4, "MorvexParameters database - version not valid"},
        {"ParametersCheck", {1, 0}, 5, "MorvexParameters database - mistake in database"},
        // The second check must answer exactly 1; the first only non-zero.
        {"ParametersCheck", {2, 2}, 5, "MorvexParameters database - mistake in database"},
        {"PersonalsCheck", {0}, 8, "MorvexPersonals database - couldn't be opened"},
        {"PersonalsVersion", {0}, 9, "MorvexPersonals database - version not valid"},
        {"PersonalsCheck", {1, -1}, 10, "MorvexPersonals database - mistake in database"},
    };
    InstallChecks();
    for (const Case& c : cases) {
        m_checks.calls.clear();
        // Answers left by an earlier case would be used up by this one and make it fail at the
        // wrong step.
        m_checks.answers.clear();
        m_checks.answers[c.check] = c.answers;
        m_ui.Clear();
        EXPECT_FALSE(OpenSystemDatabases()) << c.text;
        EXPECT_EQ(m_checks.calls.size(), c.callsMade) << c.text;
        // The failed database is let go before its box shows.
        EXPECT_NE(m_checks.calls.back().name.find("Close"), std::string::npos) << c.text;
        // No box had been shown when the close was recorded, yet exactly one exists afterwards, so
        // the box came after the close.
        EXPECT_EQ(m_checks.calls.back().infoBoxesBefore, 0u) << c.text;
        const auto boxes = m_ui.CallsOf(Kind::InfoBox);
        ASSERT_EQ(boxes.size(), 1u) << c.text;
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_FALSE(boxes[0].modified);
    }
}

TEST_F(DatabaseFileHelpersTest, MissingSystemDatabaseFailsWithItsOpenText)
{
    InstallChecks();
    // The parameters database still passes all its steps; the personals database is missed before
    // its open is requested, so no call for it is recorded.
    std::filesystem::remove(PersonalsDatabasePath.GetString());
    EXPECT_FALSE(OpenSystemDatabases());
    const std::vector<std::string> parametersOnly = {"ParametersOpen", "ParametersCheck", "ParametersVersion",
                                                     "ParametersCheck", "ParametersClose"};
    EXPECT_EQ(m_checks.Names(), parametersOnly);
    EXPECT_EQ(InfoTexts(), std::vector<CString>{"MorvexPersonals database - couldn't be opened"});

    m_checks.calls.clear();
    m_ui.Clear();
    // With both files gone the first one decides, and the personals database isn't mentioned.
    std::filesystem::remove(ParametersDatabasePath.GetString());
    EXPECT_FALSE(OpenSystemDatabases());
    EXPECT_TRUE(m_checks.calls.empty());
    EXPECT_EQ(InfoTexts(), std::vector<CString>{"MorvexParameters database - couldn't be opened"});
}

TEST_F(DatabaseFileHelpersTest, NoInstalledChecksPassNothing)
{
    // InstallChecks is not called here. The files are in place, but with nothing to check them the
    // helper reports failure instead of letting them pass.
    EXPECT_FALSE(OpenSystemDatabases());
    EXPECT_EQ(InfoTexts(), std::vector<CString>{"MorvexParameters database - couldn't be opened"});
    EXPECT_FALSE(CheckPersonalFileTemplate());
    EXPECT_FALSE(CheckRaceFileTemplate());

    const CString path = MakeFile("temp.pdb");
    // Drops the box that the start-up check has just shown, so that the deletions can be seen to
    // show nothing.
    m_ui.Clear();
    // Without checks the entry can't be removed, so the file isn't sent to the trash either, and
    // not even the progress display starts.
    EXPECT_FALSE(DeleteTemporaryFile(path, 1));
    EXPECT_FALSE(DeleteTemporaryRaceFile(path, 1));
    EXPECT_TRUE(m_ui.calls.empty());
    EXPECT_TRUE(std::filesystem::exists(path.GetString()));
}

// --- Template checks ---------------------------------------------------------

TEST_F(DatabaseFileHelpersTest, TemplateChecksRunTheFullFileCheckOnTheTemplates)
{
    InstallChecks();
    EXPECT_TRUE(CheckPersonalFileTemplate());
    EXPECT_TRUE(CheckRaceFileTemplate());
    ASSERT_EQ(m_checks.calls.size(), 2u);
    EXPECT_EQ(m_checks.calls[0].name, "PersonalFile");
    // The path is built from the test's own installation folder, so the helper has to find the
    // template relative to that.
    EXPECT_EQ(m_checks.calls[0].path, CString((m_dir / "PersonalFiles/Template/PersonalFileTemplate.pdb").string()));
    EXPECT_EQ(m_checks.calls[1].name, "RaceFile");
    EXPECT_EQ(m_checks.calls[1].path, CString((m_dir / "RaceFiles/Template/RaceFileTemplate.rdb").string()));
    for (const auto& call : m_checks.calls) {
        // The recording object doesn't open what it is given, so the test itself makes sure that
        // the path leads to a staged file.
        EXPECT_TRUE(std::filesystem::exists(call.path.GetString())) << call.path.GetString();
        EXPECT_EQ(call.nShowErrors, 1);
        EXPECT_EQ(call.nSecondFlag, 1);
    }

    // A failed check must reach the caller as FALSE; the part above shows the opposite answer.
    m_checks.answers["PersonalFile"] = {0};
    m_checks.answers["RaceFile"] = {0};
    EXPECT_FALSE(CheckPersonalFileTemplate());
    EXPECT_FALSE(CheckRaceFileTemplate());
}

// --- Temporary files ---------------------------------------------------------

TEST_F(DatabaseFileHelpersTest, TemporaryFileLosesItsEntryBeforeItGoesToTheTrash)
{
    InstallChecks();
    const CString path = MakeFile("temp.pdb");
    // The trash has to be told to accept; with no answer queued it refuses, as the test for a
    // refused trash relies on.
    m_ui.trashAnswers = {TRUE};
    EXPECT_TRUE(DeleteTemporaryFile(path, 1));

    ASSERT_EQ(m_checks.calls.size(), 1u);
    EXPECT_EQ(m_checks.calls[0].name, "RemoveEntry");
    EXPECT_EQ(m_checks.calls[0].path, path);
    // The entry was removed before any trash request, the order this test is about.
    EXPECT_EQ(m_checks.calls[0].trashCallsBefore, 0u);

    // The whole sequence is compared, so an extra box or a progress display that isn't closed
    // would fail the test.
    std::vector<Kind> kinds;
    for (const auto& call : m_ui.calls)
        kinds.push_back(call.kind);
    const std::vector<Kind> expected = {Kind::ProgressBegin, Kind::ProgressSetText, Kind::MoveToTrash,
                                        Kind::ProgressEnd};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(m_ui.calls[0].text, "Progress");
    EXPECT_EQ(m_ui.calls[1].text, "Deleting temporary file(s)");
    EXPECT_EQ(m_ui.calls[2].text, path);
}

TEST_F(DatabaseFileHelpersTest, TemporaryRaceFileWithoutProgress)
{
    InstallChecks();
    const CString path = MakeFile("temp.rdb");
    m_ui.trashAnswers = {TRUE};
    // With 0 as the second argument the progress calls vanish and the trash request is the one
    // thing the user interface sees.
    EXPECT_TRUE(DeleteTemporaryRaceFile(path, 0));
    // Race files have an entry removal of their own; going through the one for personal files
    // would show up as RemoveEntry.
    EXPECT_EQ(m_checks.Names(), std::vector<std::string>{"RemoveRaceEntry"});
    ASSERT_EQ(m_ui.calls.size(), 1u);
    EXPECT_EQ(m_ui.calls[0].kind, Kind::MoveToTrash);
}

TEST_F(DatabaseFileHelpersTest, RefusedTrashKeepsTheFileAndTellsWhy)
{
    InstallChecks();
    const CString path = MakeFile("temp.pdb");
    // No trash answer is queued, so the request is refused. The helper must report this as failure
    // and not delete the file by another way.
    EXPECT_FALSE(DeleteTemporaryFile(path, 1));
    EXPECT_TRUE(std::filesystem::exists(path.GetString()));
    const auto boxes = m_ui.CallsOf(Kind::InfoBox);
    ASSERT_EQ(boxes.size(), 1u);
    // Find gives -1 when the text is absent and 0 when it stands at the very start, so any result
    // from 0 up is a match.
    EXPECT_GE(boxes[0].text.Find(path), 0);
    EXPECT_GE(boxes[0].text.Find("No trash is available."), 0);
    // The progress display still closes.
    EXPECT_EQ(m_ui.calls.back().kind, Kind::ProgressEnd);
}

TEST_F(DatabaseFileHelpersTest, MissingTemporaryFileOnlyLosesItsEntry)
{
    InstallChecks();
    const CString path(PathOf("gone.pdb").string());
    // A file that is already gone counts as deleted. Its entry is still removed, since it would
    // otherwise point at nothing, and the trash isn't asked.
    EXPECT_TRUE(DeleteTemporaryFile(path, 0));
    EXPECT_EQ(m_checks.Names(), std::vector<std::string>{"RemoveEntry"});
    EXPECT_TRUE(m_ui.calls.empty());
}

// --- Open and readable files -------------------------------------------------

TEST_F(DatabaseFileHelpersTest, FileAlreadyOpenComparesPathsIgnoringCase)
{
    // No document source is installed yet, so no file counts as open and, even with the message
    // flag, the answer is FALSE.
    EXPECT_FALSE(IsFileAlreadyOpen("/data/PersonalFiles/Anna.pdb", 1));

    InstallDocuments();
    m_documents.paths = {"/data/RaceFiles/Race.rdb", "/data/PersonalFiles/Anna.pdb"};
    struct Case {
        const char* path;
        BOOL open;
    };
    // The whole path has to match apart from case: a missing extension, an added ".bak" or another
    // folder makes it a different file. Both listed documents are tried, so stopping after the
    // first entry would be noticed.
    const Case cases[] = {
        {"/data/PersonalFiles/Anna.pdb", TRUE},
        {"/DATA/personalfiles/ANNA.PDB", TRUE},
        {"/data/racefiles/race.RDB", TRUE},
        {"/data/PersonalFiles/Anna", FALSE},
        {"/data/PersonalFiles/Anna.pdb.bak", FALSE},
        {"/other/PersonalFiles/Anna.pdb", FALSE},
        {"", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsFileAlreadyOpen(c.path, 0), c.open) << c.path;
    EXPECT_TRUE(m_ui.calls.empty());

    EXPECT_TRUE(IsFileAlreadyOpen("/DATA/personalfiles/ANNA.PDB", 1));
    const auto boxes = m_ui.CallsOf(Kind::InfoBox);
    ASSERT_EQ(boxes.size(), 1u);
    // The box quotes the path as the caller wrote it, not as the open document spells it.
    EXPECT_EQ(boxes[0].text, "File /DATA/personalfiles/ANNA.PDB still opened!");
    EXPECT_TRUE(boxes[0].modified);
}

TEST_F(DatabaseFileHelpersTest, FileReadable)
{
    EXPECT_TRUE(CheckFileReadable(ParametersDatabasePath, 1));
    EXPECT_TRUE(m_ui.calls.empty());

    const CString missing(PathOf("missing.pdb").string());
    EXPECT_FALSE(CheckFileReadable(missing, 0));
    // A folder exists under this path, but it isn't a readable file, so existence alone is not
    // enough.
    EXPECT_FALSE(CheckFileReadable(CString(m_dir.string()), 0));
    EXPECT_TRUE(m_ui.calls.empty());

    // The same missing file as above, now with the flag set: the answer stays FALSE and one box is
    // added.
    EXPECT_FALSE(CheckFileReadable(missing, 1));
    const auto boxes = m_ui.CallsOf(Kind::InfoBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "File " + missing + " doesn't exist");
    EXPECT_TRUE(boxes[0].modified);
}

// --- Column writers ----------------------------------------------------------

namespace {

// Gives the column writers a small table with a text, a double and a long column, so the same
// writer can be tried against different types. The ID numbers itself, so the tests don't set it.
class SetFieldTest : public DaoTempDir {
protected:
    void SetUp() override
    {
        DaoTempDir::SetUp();
        m_db.Create(PathOf("fields.pdb"), CString(dbLangGeneral) + ";pwd=ridge");
        CreateTable(m_db, "Samples", {{"ID", dbLong, 4, dbAutoIncrField}, {"Label", dbText, 50}, {"Amount", dbDouble},
                                      {"Total", dbLong}});
    }
    void TearDown() override
    {
        // The database is closed before the base fixture tears down the folder that holds its
        // file.
        m_db.Close();
        DaoTempDir::TearDown();
    }

    // Writes one row with fill, then reads it back.
    template <class Fill>
    std::vector<COleVariant> WriteRow(Fill fill)
    {
        {
            // The inner block closes the writing set first, so the values below come from the
            // stored row and not from its edit buffer.
            CDaoRecordset set(&m_db);
            set.Open(dbOpenDynaset, "SELECT * FROM [Samples]");
            set.AddNew();
            fill(set);
            set.Update();
        }
        CDaoRecordset set(&m_db);
        set.Open(dbOpenDynaset, "SELECT * FROM [Samples] ORDER BY ID");
        // IDs grow with each insert, so the last row by ID is the one just written, even when a
        // test calls WriteRow several times.
        set.MoveLast();
        return {set.GetFieldValue("Label"), set.GetFieldValue("Amount"), set.GetFieldValue("Total")};
    }

    CDaoDatabase m_db;
};

} // namespace

TEST_F(SetFieldTest, TextOrNull)
{
    auto row = WriteRow([](CDaoRecordset& set) {
        SetFieldOrNull(set, "Label", "Anna");
        // The writer hands over text and the column decides the type, so "2.5" ends up as the
        // number 2.5.
        SetFieldOrNull(set, "Amount", "2.5");
        // Empty text has to become NULL; it could not be stored as a number.
        SetFieldOrNull(set, "Total", "");
    });
    EXPECT_EQ(row[0].AsString(), "Anna");
    EXPECT_DOUBLE_EQ(row[1].AsDouble(), 2.5);
    EXPECT_TRUE(row[2].IsNull());

    row = WriteRow([](CDaoRecordset& set) {
        SetFieldOrNull(set, "Label", "");
        // A null pointer is treated like empty text. Total isn't set in this row and isn't looked
        // at.
        SetFieldOrNull(set, "Amount", nullptr);
    });
    EXPECT_TRUE(row[0].IsNull());
    EXPECT_TRUE(row[1].IsNull());
}

TEST_F(SetFieldTest, FloatIsStoredWithAPointUnderACommaLocale)
{
    ScopedUserLocale locale("de_DE.UTF-8");
    DecimalSeparatorScope comma(',');
    // Confirms that ordinary formatting really uses a comma now; if it did not, the rest of the
    // test would pass without showing anything.
    ASSERT_EQ(DoubleToStr(1.5, 0, 6), "1,500000");

    auto row = WriteRow([](CDaoRecordset& set) {
        // Writing into the text column exposes the exact text the helper produced: six decimals
        // and a point. The values 1.5 and -2.25 are exact in binary, so rounding plays no part.
        SetFieldFloatOrNull(set, "Label", 1.5f);
        SetFieldFloatOrNull(set, "Amount", -2.25f);
        SetFieldIntText(set, "Total", -42);
    });
    EXPECT_EQ(row[0].AsString(), "1.500000");
    EXPECT_DOUBLE_EQ(row[1].AsDouble(), -2.25);
    EXPECT_EQ(row[2].AsInteger(), -42);

    row = WriteRow([](CDaoRecordset& set) { SetFieldIntText(set, "Label", 7); });
    // A whole number is written without decimals or padding, which again is visible just in the
    // text column.
    EXPECT_EQ(row[0].AsString(), "7");

    // None of these is a value to store: the three that aren't finite and the program's own marker
    // NoValueFloat all become NULL, in a text column as well as in a number column.
    for (float value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), NoValueFloat}) {
        row = WriteRow([&](CDaoRecordset& set) {
            SetFieldFloatOrNull(set, "Label", value);
            SetFieldFloatOrNull(set, "Amount", value);
        });
        EXPECT_TRUE(row[0].IsNull()) << value;
        EXPECT_TRUE(row[1].IsNull()) << value;
    }
}

// --- Person filter -----------------------------------------------------------

TEST_F(DatabaseFileHelpersTest, FilterPersonRecordsSelectsThePersonsRows)
{
    // Sets that are not open are left out.
    ASSERT_EQ(g_pMPE_FLsSet, nullptr);
    FilterPersonRecords(5, TRUE);

    auto tables = std::make_unique<CMOTables>();
    // From here on the program-wide sets are open, and the filter has something to work on.
    tables->Init();
    CDaoDatabase* pDb = g_pMOTablesMorvexPersonals->GetDatabase();
    pDb->Execute("INSERT INTO [PERSONS] (ID, Lastname) VALUES (5, 'Smith')");
    pDb->Execute("INSERT INTO [PERSONS] (ID, Lastname) VALUES (6, 'Other')");
    // Person 5 gets two files and person 6 one; the statistics below are the other way round, one
    // and two. A filter that picked the wrong person or mixed up the sets would therefore give a
    // wrong count.
    for (LONG person : {5, 5, 6}) {
        pDb->Execute("INSERT INTO [FLs] (PersonID, FileType, FileName) VALUES (?1, 'FILETYPE_PFL', 'f.pdb')",
                     {COleVariant(person)});
    }
    for (LONG person : {5, 6, 6})
        pDb->Execute("INSERT INTO [PERSONSSTATISTICDATA] (PersonID) VALUES (?1)", {COleVariant(person)});
    // The persons set is put on the other person, so finding 5 afterwards proves that the filter
    // moved it.
    g_pMPE_PersonsSet->OpenSql("SELECT * FROM [PERSONS] WHERE ID = 6");
    m_ui.Clear();

    FilterPersonRecords(5, TRUE);
    EXPECT_EQ(g_pMPE_PersonsSet->m_ID, 5);
    EXPECT_EQ(g_pMPE_FLsSet->GetRecordCount(), 2);
    // The count alone would also fit two rows of different persons, so the owner of each row is
    // checked.
    for (; !g_pMPE_FLsSet->IsEOF(); g_pMPE_FLsSet->MoveNext())
        EXPECT_EQ(g_pMPE_FLsSet->m_PersonID, 5);
    EXPECT_EQ(g_pMPE_PersonsStatisticDataSet->GetRecordCount(), 1);
    EXPECT_EQ(g_pMPE_PersonsStatisticDataSet->m_PersonID, 5);

    // Without the flag the persons set stays where it is.
    FilterPersonRecords(6, FALSE);
    // The two dependent sets have moved on to person 6 while the persons set still shows 5, so the
    // caller who passes FALSE has to keep them in step.
    EXPECT_EQ(g_pMPE_PersonsSet->m_ID, 5);
    EXPECT_EQ(g_pMPE_FLsSet->GetRecordCount(), 1);
    EXPECT_EQ(g_pMPE_FLsSet->m_PersonID, 6);
    EXPECT_EQ(g_pMPE_PersonsStatisticDataSet->GetRecordCount(), 2);
    EXPECT_TRUE(m_ui.calls.empty());
}

// Saves that survive a kill. For each kind of save a helper program saves
// generation after generation and is killed with SIGKILL at a random
// moment; the files must then open through the program's own open and
// check and hold either the generation before the save that was running or
// the one after it, never a mix and never a damaged file.
//
// The moments come from a seeded generator: the seed is printed, and
// MORVEX_KILL_SEED=<seed> repeats the moments, as parts of the window
// after a helper's start within which the kills fall. The window follows
// the time a save takes on the machine; MORVEX_KILL_WINDOW_US=<us> (a
// failure prints it) holds it, so that a run repeats closely.
// MORVEX_KILL_COUNT sets the kills per kind (200 by default);
// MORVEX_KILL_KEEP keeps the files of a run that passed (a failed one
// always keeps them).

#include "app/CRescueCopies.h"
#include "model/MorvexGlobals.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "tools/killtest/CKillTestEnvironment.h"
#include "tools/killtest/CKillTestKind.h"

#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultKills = 200;
constexpr int kReportFd = 3;
// Starting a helper (and its first open) never takes this long.
constexpr int kReadyTimeoutMilliseconds = 120 * 1000;

long long Now()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

unsigned long long SeedFromEnvironment()
{
    if (const char* text = std::getenv("MORVEX_KILL_SEED"); text != nullptr && *text != '\0')
        return std::strtoull(text, nullptr, 0);
    return (static_cast<unsigned long long>(std::random_device{}()) << 32) ^ std::random_device{}();
}

// 0 when the window follows the saves.
long long WindowFromEnvironment()
{
    if (const char* text = std::getenv("MORVEX_KILL_WINDOW_US"); text != nullptr)
        return std::max(0LL, std::atoll(text));
    return 0;
}

int KillsFromEnvironment()
{
    if (const char* text = std::getenv("MORVEX_KILL_COUNT"); text != nullptr && std::atoi(text) > 0)
        return std::atoi(text);
    return kDefaultKills;
}

// One helper process with the read end of its report pipe.
class CHelper {
public:
    CHelper(const std::string& kind, const fs::path& root, int nFirst, int nVariant)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe");
        m_read = fds[0];
        m_errorPath = root / "helper.err";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], kReportFd);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, m_errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        const std::string first = std::to_string(nFirst);
        const std::string variant = std::to_string(nVariant);
        const std::string rootText = root.string();
        std::vector<char*> argv = {const_cast<char*>(MORVEX_KILLTEST_HELPER), const_cast<char*>(kind.c_str()),
                                   const_cast<char*>(rootText.c_str()), const_cast<char*>(first.c_str()),
                                   const_cast<char*>(variant.c_str()), nullptr};
        const int rc = ::posix_spawn(&m_pid, MORVEX_KILLTEST_HELPER, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0)
            throw std::runtime_error(std::string("the helper did not start: ") + std::strerror(rc));
    }
    ~CHelper()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_read);
    }
    CHelper(const CHelper&) = delete;
    CHelper& operator=(const CHelper&) = delete;

    // Waits for the "ready" line; FALSE when the helper ended or stayed silent.
    bool WaitReady()
    {
        const long long deadline = Now() + kReadyTimeoutMilliseconds * 1000LL;
        while (m_readyAt < 0) {
            pollfd p{m_read, POLLIN, 0};
            const long long left = (deadline - Now()) / 1000;
            if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0 || !ReadSome())
                return false;
        }
        return true;
    }

    // Waits for the first "saved" line; FALSE when the helper ended first.
    bool WaitSaved()
    {
        while (m_saved.empty()) {
            pollfd p{m_read, POLLIN, 0};
            if (::poll(&p, 1, kReadyTimeoutMilliseconds) <= 0 || !ReadSome())
                return false;
        }
        return true;
    }

    // SIGKILL, then everything the helper reported before it died. FALSE
    // when it had ended by itself.
    bool Kill()
    {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        while (ReadSome()) {
        }
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    std::string ErrorText() const
    {
        std::ifstream in(m_errorPath);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    long long m_readyAt = -1;
    // The generations whose save returned, with the time each returned.
    std::vector<std::pair<int, long long>> m_saved;

private:
    bool ReadSome()
    {
        char buffer[4096];
        const ssize_t n = ::read(m_read, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        m_pending.append(buffer, static_cast<size_t>(n));
        for (size_t cut; (cut = m_pending.find('\n')) != std::string::npos; m_pending.erase(0, cut + 1)) {
            std::istringstream line(m_pending.substr(0, cut));
            std::string word;
            line >> word;
            if (word == "ready") {
                line >> m_readyAt;
            } else if (word == "saved") {
                int g = 0;
                long long t = 0;
                line >> g >> t;
                m_saved.emplace_back(g, t);
            }
        }
        return true;
    }

    pid_t m_pid = -1;
    int m_read = -1;
    fs::path m_errorPath;
    std::string m_pending;
};

// The kills of a kind run in chains, each in an installation of its own
// and its own test, so that ctest can run the slow kinds' chains side by
// side; together they make the kind's kills.
struct KillChain {
    std::string kind;
    int nChain = 0;
    int nChains = 1;

    std::string Name() const
    {
        return nChains == 1 ? kind : kind + "_" + std::to_string(nChain + 1) + "of" + std::to_string(nChains);
    }
    int Kills(int nTotal) const { return (nTotal + nChains - 1) / nChains; }
};

void PrintTo(const KillChain& chain, std::ostream* out)
{
    *out << chain.Name();
}

std::vector<KillChain> Chains()
{
    std::vector<KillChain> chains;
    for (const std::string& kind : CKillTestKind::Names()) {
        // A one-hour session takes about a second to save and another to
        // check and load after each kill: four chains of 50 kills.
        const int nChains = kind == "session" ? 4 : 1;
        for (int i = 0; i < nChains; ++i)
            chains.push_back({kind, i, nChains});
    }
    return chains;
}

// FNV-1a: the same number for a name on every platform.
unsigned long long HashOf(const std::string& text)
{
    unsigned long long hash = 1469598103934665603ULL;
    for (const unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}

// What a kind's kills came to, for the report.
struct KillTally {
    int nKills = 0;
    int nSaves = 0;
    int nBeforeFirstSave = 0;   // kills of a helper that had finished no save
    int nHotJournals = 0;       // kills that left a hot rollback journal behind
    std::map<std::string, std::pair<int, int>> partBeforeAfter;
    long long nSaveMicroseconds = 0;
    int nTimedSaves = 0;
    long long nStartMicroseconds = 0;     // from the spawn to "ready"
    long long nInspectMicroseconds = 0;
};

class KillTest : public ::testing::TestWithParam<KillChain> {
protected:
    void SetUp() override
    {
        m_previousUi = AfxSetUiServices(&m_ui);
        m_env = std::make_unique<CKillTestEnvironment>(fs::temp_directory_path() /
                                                       ("morvex_kill_" + std::to_string(::getpid()) + "_" + GetParam().Name()));
        m_env->Create(MORVEX_STAGING_DIR);
        m_env->Enter();
        m_kind = CKillTestKind::Make(GetParam().kind);
        ASSERT_NE(m_kind, nullptr);
    }
    void TearDown() override
    {
        m_kind.reset();
        AfxSetUiServices(m_previousUi);
        // Kept for a look when something failed, or when asked for.
        if (!HasFailure() && std::getenv("MORVEX_KILL_KEEP") == nullptr)
            m_env->Remove();
        else
            std::cout << "files kept in " << m_env->Root() << "\n";
    }

    // What the program showed while the files were inspected.
    std::string ShownBoxes()
    {
        std::string text;
        for (const auto kind : {CRecordingUiServices::Kind::MessageBox, CRecordingUiServices::Kind::InfoBox}) {
            for (const CRecordingUiServices::Call& call : m_ui.CallsOf(kind))
                text += call.text.str() + "; ";
        }
        m_ui.Clear();
        return text;
    }

    CRecordingUiServices m_ui;
    CUiServices* m_previousUi = nullptr;
    std::unique_ptr<CKillTestEnvironment> m_env;
    std::unique_ptr<CKillTestKind> m_kind;
};

TEST_P(KillTest, EveryKillLeavesTheGenerationBeforeOrAfterTheRunningSave)
{
    const unsigned long long seed = SeedFromEnvironment();
    const KillChain& chain = GetParam();
    const int nKills = chain.Kills(KillsFromEnvironment());
    std::cout << "kill test " << chain.Name() << ": seed " << seed << " (repeat with MORVEX_KILL_SEED=" << seed
              << "), " << nKills << " kills\n";
    RecordProperty("seed", std::to_string(seed));
    std::mt19937_64 random(seed ^ HashOf(chain.Name()));
    const long long started = Now();

    m_kind->Prepare();
    // Kills land anywhere in a save and a little beyond; the first kill
    // waits for a save to time it.
    const long long nHeldWindow = WindowFromEnvironment();
    long long nWindow = nHeldWindow;
    std::map<std::string, int> known;
    for (const KillTestPart& part : m_kind->Inspect()) {
        ASSERT_EQ(part.nGeneration, 0) << part.name << ": " << part.problem;
        known[part.name] = 0;
    }
    ASSERT_EQ(ShownBoxes(), "");

    KillTally tally;
    for (int k = 0; k < nKills; ++k) {
        int nFirst = 0;
        for (const auto& [name, g] : known)
            nFirst = std::max(nFirst, g + 1);
        const int nVariant = k % m_kind->Variants();
        const long long spawned = Now();
        CHelper helper(chain.kind, m_env->Root(), nFirst, nVariant);
        ASSERT_TRUE(helper.WaitReady()) << "kill " << k + 1 << ": the helper did not get ready: "
                                        << helper.ErrorText();
        tally.nStartMicroseconds += Now() - spawned;
        if (nWindow == 0) {
            ASSERT_TRUE(helper.WaitSaved()) << "the first save failed: " << helper.ErrorText();
            nWindow = 5 * (helper.m_saved.front().second - helper.m_readyAt) / 4;
        }
        const double fraction = std::uniform_real_distribution<double>(0.0, 1.0)(random);
        const long long nDelay = static_cast<long long>(fraction * static_cast<double>(nWindow));
        const std::string where = "kill " + std::to_string(k + 1) + " (variant " + std::to_string(nVariant) +
                                  ", " + std::to_string(nDelay) + " us after " +
                                  (helper.m_saved.empty() ? "ready" : "the first save") + "; MORVEX_KILL_SEED=" +
                                  std::to_string(seed) + " MORVEX_KILL_WINDOW_US=" + std::to_string(nWindow) + ")";
        std::this_thread::sleep_for(std::chrono::microseconds(nDelay));
        ASSERT_TRUE(helper.Kill()) << where << ": the helper ended by itself: " << helper.ErrorText();

        ++tally.nKills;
        tally.nSaves += static_cast<int>(helper.m_saved.size());
        const int nLast = helper.m_saved.empty() ? nFirst - 1 : helper.m_saved.back().first;
        if (helper.m_saved.empty())
            ++tally.nBeforeFirstSave;
        long long previous = helper.m_readyAt;
        for (const auto& [g, t] : helper.m_saved) {
            tally.nSaveMicroseconds += t - previous;
            ++tally.nTimedSaves;
            previous = t;
        }
        // About a quarter of the kills come after a save has finished, the
        // rest during the first: the window follows the first save's time
        // (longer than later ones, it opens the file's caches too).
        if (nHeldWindow == 0) {
            nWindow = std::clamp(helper.m_saved.empty() ? nWindow * 102 / 100 : nWindow * 95 / 100, 100LL,
                                 30000000LL);
        }
        // A journal whose header is still zero was never synced: nothing of
        // the database was overwritten yet and SQLite ignores it. One with
        // its header written is hot, and the next open plays it back.
        for (const std::string& file : m_kind->JournaledFiles()) {
            char first = 0;
            if (std::ifstream(file + "-journal", std::ios::binary).read(&first, 1) && first != 0) {
                ++tally.nHotJournals;
                break;
            }
        }

        const long long inspectStart = Now();
        const std::vector<KillTestPart> parts = m_kind->Inspect();
        tally.nInspectMicroseconds += Now() - inspectStart;
        for (const KillTestPart& part : parts) {
            // Saved since the start: the last reported save or the next;
            // nothing reported: what it held before or the first save.
            const int nBefore = nLast >= nFirst ? nLast : known[part.name];
            ASSERT_TRUE(part.nGeneration == nBefore || part.nGeneration == nLast + 1)
                << where << ": the " << part.name << " holds generation " << part.nGeneration << " after save "
                << nLast << " was reported" << (part.problem.empty() ? "" : ": " + part.problem);
            auto& [nBeforeCount, nAfterCount] = tally.partBeforeAfter[part.name];
            ++(part.nGeneration == nLast + 1 ? nAfterCount : nBeforeCount);
            known[part.name] = part.nGeneration;
        }
        const std::string shown = ShownBoxes();
        ASSERT_EQ(shown, "") << where << ": the program showed boxes while opening the files";
    }

    std::ostringstream report;
    report << "kill test " << chain.Name() << ": " << tally.nKills << " kills, " << tally.nSaves << " saves completed";
    if (tally.nTimedSaves > 0)
        report << " (" << tally.nSaveMicroseconds / tally.nTimedSaves / 1000.0 << " ms a save)";
    report << ", " << tally.nBeforeFirstSave << " kills during a helper's first save, " << tally.nHotJournals
           << " left a hot journal, " << m_kind->CountLeftovers() << " temporary files left";
    for (const auto& [name, counts] : tally.partBeforeAfter)
        report << "; " << name << ": " << counts.first << " before, " << counts.second << " after";
    report << "; kills within " << nWindow / 1000.0 << " ms of the start; per kill "
           << tally.nStartMicroseconds / 1000 / std::max(1, tally.nKills) << " ms to start, "
           << tally.nInspectMicroseconds / 1000 / std::max(1, tally.nKills) << " ms to inspect; "
           << (Now() - started) / 1000000.0 << " s";
    std::cout << report.str() << "\n";
    RecordProperty("outcome", report.str());
    EXPECT_EQ(tally.nKills, nKills);

    // The next save that runs to its end takes away what the kills left.
    int nNext = 0;
    for (const auto& [name, g] : known)
        nNext = std::max(nNext, g + 1);
    m_kind->Open(0);
    m_kind->Save(nNext);
    m_kind->Close();
    EXPECT_EQ(m_kind->CountLeftovers(), 0) << "temporary files left after a whole save";
}

INSTANTIATE_TEST_SUITE_P(Kinds, KillTest, ::testing::ValuesIn(Chains()),
                         [](const ::testing::TestParamInfo<KillChain>& chain) { return chain.param.Name(); });

// The journal decides whether a database save is atomic: each database the
// saves above write, opened as the program opens it (encrypted, with its
// password), must keep a rollback journal (or a write-ahead log) and sync
// fully at each commit.
class KillJournalModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousUi = AfxSetUiServices(&m_ui);
        m_env = std::make_unique<CKillTestEnvironment>(fs::temp_directory_path() /
                                                       ("morvex_kill_" + std::to_string(::getpid()) + "_journal"));
        m_env->Create(MORVEX_STAGING_DIR);
        m_env->Enter();
    }
    void TearDown() override
    {
        AfxSetUiServices(m_previousUi);
        m_env->Remove();
    }

    CRecordingUiServices m_ui;
    CUiServices* m_previousUi = nullptr;
    std::unique_ptr<CKillTestEnvironment> m_env;
};

// The journal settings a database has once the program opened it; the
// file is encrypted (no plain SQLite header) and the cipher is in use.
void ExpectAtomicCommits(const char* name, const CString& path, MorvexDatabaseKind kind)
{
    SCOPED_TRACE(name);
    char header[16] = {};
    std::ifstream(path.GetString(), std::ios::binary).read(header, sizeof header);
    EXPECT_NE(std::string(header, sizeof header), std::string("SQLite format 3\0", 16));

    CDaoDatabase db;
    db.Open(path, TRUE, FALSE, MakeDatabaseConnect(kind));
    sqlite3* handle = db.Connection().Handle();
    CDaoStatement journal(handle, "PRAGMA journal_mode");
    ASSERT_TRUE(journal.Step());
    const std::string mode = journal.ColumnText(0);
    CDaoStatement synchronous(handle, "PRAGMA synchronous");
    ASSERT_TRUE(synchronous.Step());
    const long long nSync = synchronous.ColumnInt(0);
    CDaoStatement version(handle, "PRAGMA cipher_version");
    const std::string cipher = version.Step() ? version.ColumnText(0) : "none";
    std::cout << name << ": journal_mode " << mode << ", synchronous " << nSync << ", SQLCipher " << cipher << "\n";
    // A rollback journal, or a write-ahead log: both make a commit all or
    // nothing. OFF and MEMORY leave a half-written file after a kill.
    EXPECT_TRUE(mode == "delete" || mode == "truncate" || mode == "persist" || mode == "wal") << mode;
    // FULL (2) or EXTRA (3): the commit is on the disk when it returns.
    EXPECT_GE(nSync, 2);
    EXPECT_NE(cipher, "none");
    db.Close();
}

TEST_F(KillJournalModeTest, EveryDatabaseTheSavesWriteKeepsAJournalAndSyncsEachCommit)
{
    ExpectAtomicCommits("personal file", PersonalFilesDirectory + "Template/PersonalFileTemplate.pdb",
                        MorvexDatabaseKind::PersonalFile);
    ExpectAtomicCommits("parameters database", ParametersDatabasePath, MorvexDatabaseKind::Parameters);
    ExpectAtomicCommits("personals database", PersonalsDatabasePath, MorvexDatabaseKind::Personals);

    // The compaction at shut-down writes the databases anew (without a
    // journal, into a file renamed into place once complete): they must
    // come out with the same settings.
    CRescueOperations operations;
    const RescueResult rescue = MakeRescueCopiesAndCompact(
        PersonalFilesDirectory, ParametersDatabasePath, PersonalsDatabasePath,
        GetDatabasePassword(MorvexDatabaseKind::Parameters), GetDatabasePassword(MorvexDatabaseKind::Personals),
        operations);
    ASSERT_TRUE(rescue.Succeeded()) << rescue.strFailure.GetString();
    ExpectAtomicCommits("compacted parameters database", ParametersDatabasePath, MorvexDatabaseKind::Parameters);
    ExpectAtomicCommits("compacted personals database", PersonalsDatabasePath, MorvexDatabaseKind::Personals);
}

} // namespace

// The real program on a screen: the built program runs on the GTK display
// of an Xvfb server; on a fresh installation it shows the first-start
// wizard, clicked through to the race mode, before its main frame, which
// comes up maximised; it ends through its exit key with the rescue copies
// of a normal exit, and the next start goes straight to the frame. With
// an unusable stored sub-device it asks for the device first. Past the
// first start the personal files' intro comes over the frame.

#include "model/MorvexGlobals.h"
#include "platform/base/WinTypes.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "tests/platform/gtkdisplay/XvfbFixture.h"
#include "tests/support/FirstStartWizard.h"
#include "tests/support/ScreenWindows.h"
#include "tests/support/XTestInput.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

using testsupport::FindWizard;
using testsupport::FindMappedWindow;
using testsupport::FindWindowOfSize;

bool WaitForExit(pid_t pid, int* pStatus, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, pStatus, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

class GtkProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { xvfbtest::StartServerOnce(); }

    void SetUp() override
    {
        if (xvfbtest::g_server == nullptr)
            GTEST_SKIP() << xvfbtest::g_skipReason;
        ASSERT_NE(xvfbtest::g_x, nullptr);
        m_dir = std::filesystem::temp_directory_path() / ("morvex_gtk_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "runtime");
        std::filesystem::create_directories(m_dir / "config");
        ::chmod((m_dir / "runtime").c_str(), 0700);
        std::filesystem::copy(MORVEX_STAGING_DIR, m_dir / "work", std::filesystem::copy_options::recursive);
        // The program's own single-instance lock and settings, apart from
        // anything else running on this machine.
        ::setenv("XDG_RUNTIME_DIR", (m_dir / "runtime").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
    }

    void TearDown() override
    {
        if (m_pid > 0) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == 0) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
            }
        }
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir);
    }

    void StartProgram()
    {
        const std::string work = (m_dir / "work").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
        // What the program says of itself, for a start that fails.
        const std::string log = (m_dir / "program.log").string();
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        char program[] = MORVEX_PROGRAM;
        char* argv[] = {program, nullptr};
        ASSERT_EQ(posix_spawn(&m_pid, program, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }

    // How the program ended, and what it wrote.
    std::string Ending(int status) const
    {
        std::string text = WIFEXITED(status)     ? "exit status " + std::to_string(WEXITSTATUS(status))
                           : WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                 : "status " + std::to_string(status);
        std::ifstream in(m_dir / "program.log");
        const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text + "; it wrote:\n" + log;
    }

    void PressKey(KeySym key, bool bControl) { testsupport::FakeKey(xvfbtest::g_x, key, bControl); }

    // A point of the wizard given in its dialog units, on the screen.
    POINT WizardPoint(double xUnits, double yUnits) const
    {
        return {m_wizardX + static_cast<int>(xUnits * m_wizardWidth / 518.0),
                m_wizardY + static_cast<int>(yUnits * m_wizardHeight / 254.0)};
    }
    void ClickAt(POINT p) { testsupport::FakeClick(xvfbtest::g_x, p.x, p.y); }
    bool WaitForPixel(POINT p, COLORREF colour, std::chrono::seconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (xvfbtest::RootPixel(p.x, p.y) == colour)
                return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    void Shot(const std::string& name)
    {
        const std::string path =
            (m_dir.parent_path() / ("morvex_gtk_" + std::to_string(::getpid()) + "_" + name + ".png")).string();
        ASSERT_TRUE(xvfbtest::SaveRoot(path));
        m_shots.push_back(path);
    }
    // A left click at a point of the window, in its own pixels.
    void ClickInWindow(Window window, int x, int y)
    {
        Display* d = xvfbtest::g_x;
        int rootX = 0;
        int rootY = 0;
        Window child = 0;
        XTranslateCoordinates(d, window, DefaultRootWindow(d), x, y, &rootX, &rootY, &child);
        ClickAt(POINT{rootX, rootY});
    }
    // Waits for a mapped window whose title starts with the text; fails
    // the test when the program ends first.
    Window WaitForWindow(const char* pszTitlePrefix, std::chrono::seconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (Window w = FindMappedWindow(xvfbtest::g_x, pszTitlePrefix); w != 0)
                return w;
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                ADD_FAILURE() << "the program ended before \"" << pszTitlePrefix << "\" showed: " << Ending(status);
                return 0;
            }
            std::this_thread::sleep_for(100ms);
        }
        ADD_FAILURE() << "no window \"" << pszTitlePrefix << "\" came up";
        return 0;
    }
    // Waits for the main frame; FAILs when the program ended first.
    Window WaitForFrame()
    {
        Display* x = xvfbtest::g_x;
        Window frame = 0;
        const auto deadline = std::chrono::steady_clock::now() + 90s;
        while (frame == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(100ms);
            frame = FindMappedWindow(x, "ZENTROVA Morvex");
            XWindowAttributes attributes {};
            if (frame == 0 && FindWizard(x, attributes) != 0)
                ++m_wizardSightings;
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                ADD_FAILURE() << "the program ended before its window showed: " << Ending(status);
                return 0;
            }
        }
        return frame;
    }
    // The race mode's intro comes over the frame at each start; Esc leaves
    // it for the frame.
    void LeaveRaceIntro()
    {
        std::this_thread::sleep_for(1500ms);
        PressKey(XK_Escape, false);
        std::this_thread::sleep_for(500ms);
    }
    void ExitThroughTheExitKey(Window frame)
    {
        Display* x = xvfbtest::g_x;
        // Ctrl+X is the exit key of every working mode.
        XSetInputFocus(x, frame, RevertToParent, CurrentTime);
        XSync(x, False);
        PressKey(XK_x, true);
        int status = 0;
        ASSERT_TRUE(WaitForExit(m_pid, &status, 90s)) << "the program did not end on its exit key";
        m_pid = -1;
        ASSERT_TRUE(WIFEXITED(status)) << Ending(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << Ending(status);
    }

    std::filesystem::path m_dir;
    pid_t m_pid = -1;
    int m_wizardX = 0;
    int m_wizardY = 0;
    int m_wizardWidth = 0;
    int m_wizardHeight = 0;
    int m_wizardSightings = 0;
    std::vector<std::string> m_shots;
};

TEST_F(GtkProgramTest, FirstStartRunsTheWizardThenShowsTheFrameMaximisedInTheChosenModeAndEndsWithRescueCopies)
{
    StartProgram();
    Display* x = xvfbtest::g_x;

    // The wizard, before any frame.
    Window wizard = 0;
    XWindowAttributes placed {};
    const auto wizardDeadline = std::chrono::steady_clock::now() + 90s;
    while (wizard == 0 && std::chrono::steady_clock::now() < wizardDeadline) {
        std::this_thread::sleep_for(100ms);
        ASSERT_EQ(FindMappedWindow(x, "ZENTROVA Morvex"), 0u) << "the frame showed before the wizard";
        wizard = FindWizard(x, placed);
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            FAIL() << "the program ended before the wizard showed: " << Ending(status);
        }
    }
    ASSERT_NE(wizard, 0u) << "no wizard on the screen";
    Window child = 0;
    XTranslateCoordinates(x, wizard, DefaultRootWindow(x), 0, 0, &m_wizardX, &m_wizardY, &child);
    m_wizardWidth = placed.width;
    m_wizardHeight = placed.height;

    // The migration ends in the language step: the second step button
    // turns the current step's orange.
    constexpr COLORREF kCurrentStep = RGB(234, 128, 40);
    ASSERT_TRUE(WaitForPixel(WizardPoint(126, 132), kCurrentStep, 60s)) << "no language step";
    Shot("wizard_language");
    ClickAt(WizardPoint(460, 228));
    ASSERT_TRUE(WaitForPixel(WizardPoint(126, 164), kCurrentStep, 30s)) << "no working-mode step";
    // The race mode, the list's third row (25-pixel rows under the heading).
    const POINT list = WizardPoint(328, 40);
    ClickAt(POINT{list.x, list.y + 18 + 2 * 25 + 12});
    std::this_thread::sleep_for(300ms);
    Shot("wizard_working_mode");
    ClickAt(WizardPoint(460, 228));

    const Window frame = WaitForFrame();
    ASSERT_NE(frame, 0u) << "no main frame on the screen";

    // Maximised: the frame covers the whole screen.
    XWindowAttributes attributes {};
    ASSERT_NE(XGetWindowAttributes(x, frame, &attributes), 0);
    const Screen* screen = DefaultScreenOfDisplay(x);
    EXPECT_GE(attributes.width, WidthOfScreen(screen));
    EXPECT_GE(attributes.height, HeightOfScreen(screen));

    // The empty client area shows the program's background once painted.
    const bool bPainted =
        WaitForPixel(POINT{WidthOfScreen(screen) / 2, HeightOfScreen(screen) / 2}, RGB(27, 45, 70), 30s);
    Shot("frame");
    EXPECT_TRUE(bPainted) << m_shots.back();

    LeaveRaceIntro();
    ExitThroughTheExitKey(frame);
    const std::filesystem::path rescue = m_dir / "work" / "PersonalFiles" / "Rescue";
    EXPECT_TRUE(std::filesystem::exists(rescue / "MorvexParametersCopy.mvb"));
    EXPECT_TRUE(std::filesystem::exists(rescue / "MorvexPersonalsCopy.mvb"));
    {
        // The choice and the end of the first start were stored.
        CDaoDatabase db;
        db.Open(CString((m_dir / "work" / ParametersDatabaseName).string()), FALSE, TRUE,
                MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
        CDaoRecordset set(&db);
        set.Open(dbOpenDynaset, "SELECT Name, [Value] FROM [PARAMETERS] WHERE Name IN ('WorkingMode', "
                                "'NewInstallation') ORDER BY Name");
        std::vector<std::string> rows;
        for (; !set.IsEOF(); set.MoveNext())
            rows.push_back(set.GetFieldValue(0).AsString().str() + "=" + set.GetFieldValue(1).AsString().str());
        set.Close();
        db.Close();
        EXPECT_EQ(rows, (std::vector<std::string>{"NewInstallation=0", "WorkingMode=WORKINGMODE_OFW_RACE"}));
    }

    // The next start: the frame without a wizard.
    m_wizardSightings = 0;
    StartProgram();
    const Window again = WaitForFrame();
    ASSERT_NE(again, 0u) << "no main frame on the second start";
    EXPECT_EQ(m_wizardSightings, 0);
    LeaveRaceIntro();
    Shot("second_start");
    ExitThroughTheExitKey(again);

    if (!HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr) {
        for (const std::string& path : m_shots)
            std::filesystem::remove(path);
    }
}


TEST_F(GtkProgramTest, AnUnusableStoredSubDeviceAsksForTheDeviceAndTheChoiceStartsWithIt)
{
    {
        // An installation past its first start, whose stored device is gone.
        CDaoDatabase db;
        db.Open(CString((m_dir / "work" / ParametersDatabaseName).string()), TRUE, FALSE,
                MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
        db.Execute("UPDATE [PARAMETERS] SET [VALUE] = '999' WHERE [NAME] = 'Morvex_CurrentSubdevice'");
        db.Execute("UPDATE [PARAMETERS] SET [VALUE] = '0' WHERE [NAME] = 'NewInstallation'");
        db.Execute("UPDATE [PARAMETERS] SET [VALUE] = '0' WHERE [NAME] = 'Setup_IntroDialog'");
        db.Close();
    }
    StartProgram();
    Display* x = xvfbtest::g_x;

    // The message first, then the list.
    const Window info = WaitForWindow("INFO", 90s);
    ASSERT_NE(info, 0u);
    XSetInputFocus(x, info, RevertToParent, CurrentTime);
    XSync(x, False);
    PressKey(XK_Return, false);
    const Window list = WaitForWindow("DEVICES LIST", 30s);
    ASSERT_NE(list, 0u);
    std::this_thread::sleep_for(500ms);
    // The second row (model B), then OK, where the dialog draws them.
    ClickInWindow(list, 300, 140);
    std::this_thread::sleep_for(500ms);
    Shot("devices_list");
    ClickInWindow(list, 446, 402);

    const Window frame = WaitForWindow("ZENTROVA Morvex Zentrova model B", 90s);
    ASSERT_NE(frame, 0u) << m_shots.back();
    std::this_thread::sleep_for(1s);
    Shot("model_b_frame");
    ExitThroughTheExitKey(frame);

    if (!HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr) {
        for (const std::string& path : m_shots)
            std::filesystem::remove(path);
    }
}

TEST_F(GtkProgramTest, TheIntroComesCentredOverTheFrameAndExitLeavesTheFrameRunning)
{
    {
        // An installation past its first start, in the scientific mode.
        CDaoDatabase db;
        db.Open(CString((m_dir / "work" / ParametersDatabaseName).string()), TRUE, FALSE,
                MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
        db.Execute("UPDATE [PARAMETERS] SET [VALUE] = '0' WHERE [NAME] = 'NewInstallation'");
        db.Close();
    }
    StartProgram();
    Display* x = xvfbtest::g_x;
    const Window frame = WaitForWindow("ZENTROVA Morvex", 90s);
    ASSERT_NE(frame, 0u);

    Window intro = 0;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (intro == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
        intro = FindWindowOfSize(x, 749, 380);
    }
    ASSERT_NE(intro, 0u) << "no intro on the screen";
    int introX = 0;
    int introY = 0;
    Window child = 0;
    XTranslateCoordinates(x, intro, DefaultRootWindow(x), 0, 0, &introX, &introY, &child);
    // Drawn once the rim of "Monitor" shows.
    EXPECT_TRUE(WaitForPixel(POINT{introX + 17 + 55, introY + 25 + 1}, RGB(52, 80, 118), 30s));
    Shot("intro");
    const Screen* screen = DefaultScreenOfDisplay(x);
    EXPECT_NEAR(introX + 749 / 2, WidthOfScreen(screen) / 2, 2) << m_shots.back();
    EXPECT_NEAR(introY + 380 / 2, HeightOfScreen(screen) / 2, 2) << m_shots.back();

    // "Exit": the intro goes, the frame stays and ends on its exit key.
    ClickInWindow(intro, 16 + 70, 297 + 32);
    const auto gone = std::chrono::steady_clock::now() + 30s;
    while (FindWindowOfSize(x, 749, 380) != 0 && std::chrono::steady_clock::now() < gone)
        std::this_thread::sleep_for(100ms);
    EXPECT_EQ(FindWindowOfSize(x, 749, 380), 0u) << "the intro stayed";
    ASSERT_EQ(FindMappedWindow(x, "ZENTROVA Morvex"), frame);
    ExitThroughTheExitKey(frame);

    if (!HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr) {
        for (const std::string& path : m_shots)
            std::filesystem::remove(path);
    }
}

} // namespace

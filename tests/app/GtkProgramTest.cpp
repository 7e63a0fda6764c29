// The real program on a screen: the built program runs on the GTK display
// of an Xvfb server, shows its main frame maximised, and ends through its
// exit key with the rescue copies of a normal exit.

#include "model/MorvexGlobals.h"
#include "platform/base/WinTypes.h"
#include "platform/dao/CDaoDatabase.h"
#include "tests/platform/gtkdisplay/XvfbFixture.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// The mapped top-level window whose title starts with the text, or 0.
Window FindMappedWindow(Display* x, const char* pszTitlePrefix)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count) == 0)
        return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes(x, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
            continue;
        char* name = nullptr;
        if (XFetchName(x, children[i], &name) != 0 && name != nullptr) {
            if (std::string(name).rfind(pszTitlePrefix, 0) == 0)
                found = children[i];
            XFree(name);
        }
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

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

    void PressKey(KeySym key, bool bControl)
    {
        Display* x = xvfbtest::g_x;
        const KeyCode control = XKeysymToKeycode(x, XK_Control_L);
        const KeyCode code = XKeysymToKeycode(x, key);
        if (bControl)
            XTestFakeKeyEvent(x, control, True, 0);
        XTestFakeKeyEvent(x, code, True, 0);
        XTestFakeKeyEvent(x, code, False, 0);
        if (bControl)
            XTestFakeKeyEvent(x, control, False, 0);
        XFlush(x);
    }

    // Ctrl+X, the exit key of every working mode, on the frame; the
    // program's exit status, or false when it did not end in time.
    bool ExitThroughTheKey(Window frame, int* pStatus)
    {
        Display* x = xvfbtest::g_x;
        XSetInputFocus(x, frame, RevertToParent, CurrentTime);
        XSync(x, False);
        PressKey(XK_x, true);
        if (!WaitForExit(m_pid, pStatus, 90s))
            return false;
        m_pid = -1;
        return true;
    }

    // A left click at a point of the window, in its own pixels.
    void ClickInWindow(Window window, int x, int y)
    {
        Display* d = xvfbtest::g_x;
        int rootX = 0;
        int rootY = 0;
        Window child = 0;
        XTranslateCoordinates(d, window, DefaultRootWindow(d), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(d, -1, rootX, rootY, 0);
        XTestFakeButtonEvent(d, 1, True, 0);
        XTestFakeButtonEvent(d, 1, False, 0);
        XFlush(d);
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

    std::string ShotPath(const char* name) const
    {
        return (m_dir.parent_path() / ("morvex_gtk_" + std::to_string(::getpid()) + "_" + name + ".png")).string();
    }

    std::filesystem::path m_dir;
    pid_t m_pid = -1;
};

TEST_F(GtkProgramTest, StartsMaximisedOnTheScreenAndEndsWithRescueCopies)
{
    StartProgram();
    Display* x = xvfbtest::g_x;
    Window frame = 0;
    const auto deadline = std::chrono::steady_clock::now() + 90s;
    while (frame == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
        frame = FindMappedWindow(x, "ZENTROVA Morvex");
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            FAIL() << "the program ended before its window showed: " << Ending(status);
        }
    }
    ASSERT_NE(frame, 0u) << "no main frame on the screen";

    // Maximised: the frame covers the whole screen.
    XWindowAttributes attributes {};
    ASSERT_NE(XGetWindowAttributes(x, frame, &attributes), 0);
    const Screen* screen = DefaultScreenOfDisplay(x);
    EXPECT_GE(attributes.width, WidthOfScreen(screen));
    EXPECT_GE(attributes.height, HeightOfScreen(screen));

    // The empty client area shows the program's background once painted.
    bool bPainted = false;
    const auto paintDeadline = std::chrono::steady_clock::now() + 30s;
    while (!bPainted && std::chrono::steady_clock::now() < paintDeadline) {
        std::this_thread::sleep_for(100ms);
        bPainted = xvfbtest::RootPixel(WidthOfScreen(screen) / 2, HeightOfScreen(screen) / 2) == RGB(27, 45, 70);
    }
    const std::string shot = (m_dir.parent_path() / ("morvex_gtk_" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(xvfbtest::SaveRoot(shot));
    EXPECT_TRUE(bPainted) << shot;
    if (bPainted && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
        std::filesystem::remove(shot);

    int status = 0;
    ASSERT_TRUE(ExitThroughTheKey(frame, &status)) << "the program did not end on its exit key";
    ASSERT_TRUE(WIFEXITED(status)) << Ending(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << Ending(status);
    const std::filesystem::path rescue = m_dir / "work" / "PersonalFiles" / "Rescue";
    EXPECT_TRUE(std::filesystem::exists(rescue / "MorvexParametersCopy.mvb"));
    EXPECT_TRUE(std::filesystem::exists(rescue / "MorvexPersonalsCopy.mvb"));
}

TEST_F(GtkProgramTest, AnUnusableStoredSubDeviceAsksForTheDeviceAndTheChoiceStartsWithIt)
{
    {
        CDaoDatabase db;
        db.Open(CString((m_dir / "work" / ParametersDatabaseName).string()), TRUE, FALSE,
                MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
        db.Execute("UPDATE [PARAMETERS] SET [VALUE] = '999' WHERE [NAME] = 'Morvex_CurrentSubdevice'");
        db.Close();
    }
    StartProgram();
    Display* x = xvfbtest::g_x;

    // The message first, then the list.
    const Window info = WaitForWindow(" INFO", 90s);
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
    const std::string listShot = ShotPath("devices_list");
    ASSERT_TRUE(xvfbtest::SaveRoot(listShot));
    ClickInWindow(list, 446, 402);

    const Window frame = WaitForWindow("ZENTROVA Morvex Zentrova model B", 90s);
    ASSERT_NE(frame, 0u) << listShot;
    std::this_thread::sleep_for(1s);
    const std::string frameShot = ShotPath("model_b_frame");
    ASSERT_TRUE(xvfbtest::SaveRoot(frameShot));
    if (std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr) {
        std::filesystem::remove(listShot);
        std::filesystem::remove(frameShot);
    }

    int status = 0;
    ASSERT_TRUE(ExitThroughTheKey(frame, &status)) << "the program did not end on its exit key";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Ending(status);
}

} // namespace

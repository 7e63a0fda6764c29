#pragma once
// The real program on a real screen, driven as a rider drives it: an Xvfb
// with a small window manager, a home folder kept across starts of the
// program (data, settings, cache, runtime), the working directory made as
// scripts/run makes it, a simulated model-A bike on a pseudo-terminal, and
// the built program itself. Input goes through the X server (XTest); waits
// are on events (a window shown or gone, a file there, the program ended)
// under generous deadlines; each named step keeps a screenshot in the
// test's folder of artefacts, and a failed wait names its step and the
// screenshot taken then.

// Before Xlib, whose macros (None, Bool) its own names would meet.
#include <gtest/gtest.h>

#include "tests/support/ScreenWindows.h"
#include "tests/support/XTestInput.h"
#include "tests/support/XvfbServer.h"

#include <X11/Xlib.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

class ProgramOnScreen {
public:
    using Seconds = std::chrono::seconds;

    // artefacts: this test's own folder (emptied first); the home lives in
    // it and goes when the test passes.
    explicit ProgramOnScreen(std::filesystem::path artefacts) : m_artefacts(std::move(artefacts))
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_artefacts, ignored);
        std::filesystem::create_directories(Home() / "run");
        ::chmod((Home() / "run").c_str(), 0700);
        for (const char* folder : {"data", "config", "cache"})
            std::filesystem::create_directories(Home() / folder);
    }
    ~ProgramOnScreen()
    {
        End(m_program, SIGKILL);
        End(m_bike, SIGTERM);
        End(m_windowManager, SIGTERM);
        if (m_x != nullptr)
            XCloseDisplay(m_x);
        m_server.Stop();
        if (!::testing::Test::HasFailure()) {
            std::error_code ignored;
            std::filesystem::remove_all(Home(), ignored);
        }
    }
    ProgramOnScreen(const ProgramOnScreen&) = delete;
    ProgramOnScreen& operator=(const ProgramOnScreen&) = delete;

    // The screen and its window manager (when one is installed); false
    // with the reason where no X server can start.
    bool StartScreen(std::string* pWhy, const char* size = "1600x1000x24")
    {
        if (!m_server.Start(pWhy, size))
            return false;
        m_x = XOpenDisplay(m_server.Name().c_str());
        if (m_x == nullptr) {
            *pWhy = "no connection to the Xvfb on " + m_server.Name();
            return false;
        }
        // Focus, stacking and dialogs above their owners, as on a desktop.
        const std::string openbox = FindOnPath("openbox");
        if (!openbox.empty()) {
            m_windowManager = Spawn({openbox}, Environment({}), Home(), m_artefacts / "openbox.log");
            // Up once it owns the screen's window-manager selection.
            const Atom selection = XInternAtom(m_x, ("WM_S" + std::to_string(DefaultScreen(m_x))).c_str(), False);
            Await("the window manager", [&] { return XGetSelectionOwner(m_x, selection) != None; }, Seconds(20));
        }
        return true;
    }

    Display* X() const { return m_x; }
    std::filesystem::path Home() const { return m_artefacts / "home"; }
    std::filesystem::path WorkingDirectory() const { return Home() / "data" / "morvex"; }
    std::filesystem::path ConfigHome() const { return Home() / "config"; }

    // scripts/workdir from the staged installation, as scripts/run does.
    ::testing::AssertionResult MakeWorkingDirectory(const std::string& script, const std::string& staging)
    {
        const pid_t pid = Spawn({script, staging, WorkingDirectory().string()}, Environment({}), Home(),
                                m_artefacts / "workdir.log");
        int status = 0;
        if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return ::testing::AssertionFailure() << script << " failed; see " << (m_artefacts / "workdir.log");
        return ::testing::AssertionSuccess();
    }

    // The simulated model-A bike; the program is pointed at it through the
    // line it prints (MORVEX_FTDI_PORT_<serial>=/dev/pts/N).
    ::testing::AssertionResult StartBikeA(const std::string& simulator, std::vector<std::string> arguments)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return ::testing::AssertionFailure() << "no pipe for the bike";
        arguments.insert(arguments.begin(), simulator);
        m_bike = Spawn(arguments, Environment({}), Home(), m_artefacts / "bike.log", fds[1]);
        ::close(fds[1]);
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + Seconds(30);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0)
                continue;
            char buf[256];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0)
                break;
            line.append(buf, static_cast<size_t>(n));
        }
        ::close(fds[0]);
        if (line.find('\n') == std::string::npos || line.find('=') == std::string::npos)
            return ::testing::AssertionFailure() << "the bike printed no port: \"" << line << "\"";
        m_bikeVariable = line.substr(0, line.find('\n'));
        return ::testing::AssertionSuccess();
    }

    // The program in its working directory; each start writes its own log.
    ::testing::AssertionResult StartProgram(const std::string& program)
    {
        ++m_nStart;
        std::vector<std::string> variables;
        if (!m_bikeVariable.empty())
            variables.push_back(m_bikeVariable);
        m_program = Spawn({program}, Environment(variables), WorkingDirectory(), ProgramLog());
        if (m_program <= 0)
            return ::testing::AssertionFailure() << "cannot start " << program;
        return ::testing::AssertionSuccess();
    }

    // SIGKILL, as a crash or the task manager ends it: no clean-up at all.
    void KillProgram() { End(m_program, SIGKILL); }

    // Waits for the program to end by itself.
    ::testing::AssertionResult AwaitProgramEnd(Seconds limit, int* pStatus)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (m_program > 0 && ::waitpid(m_program, pStatus, WNOHANG) == m_program) {
                m_program = -1;
                return ::testing::AssertionSuccess();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return Failure("the program did not end");
    }

    // A named step: its screenshot is kept as NN-name.png.
    void Step(const std::string& name)
    {
        m_step = name;
        Shot(name);
    }

    // Waits for the condition; fails naming the step and a screenshot of
    // the screen at that moment, or how the program ended when it ended.
    ::testing::AssertionResult Await(const std::string& what, const std::function<bool()>& done, Seconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (done())
                return ::testing::AssertionSuccess();
            int status = 0;
            if (m_program > 0 && ::waitpid(m_program, &status, WNOHANG) == m_program) {
                m_program = -1;
                return Failure(what + " did not come: the program ended (" + Ending(status) + ")");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (done())
            return ::testing::AssertionSuccess();
        return Failure(what + " did not come within " + std::to_string(limit.count()) + " s");
    }

    // Waits for a mapped window whose title starts with the text.
    ::testing::AssertionResult AwaitWindow(const std::string& titlePrefix, Window* pWindow, Seconds limit)
    {
        return Await("a window \"" + titlePrefix + "\"",
                     [&] { return (*pWindow = FindMappedWindow(m_x, titlePrefix)) != 0; }, limit);
    }
    ::testing::AssertionResult AwaitWindowGone(const std::string& titlePrefix, Seconds limit)
    {
        return Await("the end of the window \"" + titlePrefix + "\"",
                     [&] { return FindMappedWindow(m_x, titlePrefix) == 0; }, limit);
    }

    // A failure of the test's own check, named as a failed wait is.
    ::testing::AssertionResult Failure(const std::string& what)
    {
        const std::string shot = Shot(m_step + "-failed");
        return ::testing::AssertionFailure() << "at step \"" << m_step << "\": " << what << "; the screen: " << shot
                                             << "; the program's output: " << ProgramLog().string();
    }

    // Input where a rider gives it: clicks at a point of a window, keys to
    // the window with the focus.
    void Click(Window window, int x, int y)
    {
        int rootX = 0;
        int rootY = 0;
        WindowOrigin(m_x, window, &rootX, &rootY);
        // Two clicks closer than the double-click time are one double
        // click (which an owner-drawn button takes for no click): a rider's
        // separate clicks are further apart.
        std::this_thread::sleep_until(m_lastClick + std::chrono::milliseconds(600));
        FakeClick(m_x, rootX + x, rootY + y);
        m_lastClick = std::chrono::steady_clock::now();
    }
    void Key(KeySym key, bool bControl = false)
    {
        std::this_thread::sleep_until(m_lastClick + std::chrono::milliseconds(400));
        FakeKey(m_x, key, bControl);
    }
    // Keys at a person's pace: keys typed within moments of a click reach
    // the control that had the focus before it.
    void Type(const std::string& text)
    {
        std::this_thread::sleep_until(m_lastClick + std::chrono::milliseconds(400));
        for (const char c : text) {
            const char one[2] = {c, '\0'};
            FakeText(m_x, one);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    std::string Clipboard() { return ClipboardText(m_x, Seconds(10)); }

    std::filesystem::path ProgramLog() const
    {
        return m_artefacts / ("program-" + std::to_string(m_nStart) + ".log");
    }

private:
    std::string Shot(const std::string& name)
    {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%02d-", ++m_nShot);
        std::string file = prefix;
        for (const char c : name)
            file += std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' ? c : '_';
        const std::filesystem::path path = m_artefacts / (file + ".png");
        if (m_x == nullptr || !SaveScreen(m_x, path.string()))
            return "(no screenshot)";
        return path.string();
    }

    std::string Ending(int status) const
    {
        std::string text = WIFEXITED(status)     ? "exit status " + std::to_string(WEXITSTATUS(status))
                           : WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                 : "status " + std::to_string(status);
        std::ifstream in(ProgramLog());
        const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text + "; it wrote:\n" + log;
    }

    // The test's environment with the screen, the kept home and the
    // given variables.
    std::vector<std::string> Environment(const std::vector<std::string>& extra) const
    {
        const std::vector<std::pair<std::string, std::string>> own = {
            {"DISPLAY", m_server.Name()},
            {"MORVEX_DISPLAY", "gtk"},
            {"HOME", Home().string()},
            {"XDG_DATA_HOME", (Home() / "data").string()},
            {"XDG_CONFIG_HOME", (Home() / "config").string()},
            {"XDG_CACHE_HOME", (Home() / "cache").string()},
            {"XDG_RUNTIME_DIR", (Home() / "run").string()},
        };
        std::vector<std::string> variables;
        for (char** p = environ; *p != nullptr; ++p) {
            const std::string entry = *p;
            const std::string name = entry.substr(0, entry.find('='));
            bool bOwn = false;
            for (const auto& [ownName, value] : own)
                bOwn = bOwn || ownName == name;
            if (!bOwn)
                variables.push_back(entry);
        }
        for (const auto& [name, value] : own)
            variables.push_back(name + "=" + value);
        variables.insert(variables.end(), extra.begin(), extra.end());
        return variables;
    }

    // A child that dies with the test; its output goes to the log, its
    // standard output to stdoutFd when one is given.
    static pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& variables,
                       const std::filesystem::path& directory, const std::filesystem::path& log, int stdoutFd = -1)
    {
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& v : variables)
            envp.push_back(const_cast<char*>(v.c_str()));
        envp.push_back(nullptr);
        const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::chdir(directory.c_str()) != 0)
                ::_exit(126);
            ::dup2(stdoutFd >= 0 ? stdoutFd : logFd, 1);
            ::dup2(logFd, 2);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        if (logFd >= 0)
            ::close(logFd);
        return pid;
    }

    static void End(pid_t& pid, int signal)
    {
        if (pid <= 0)
            return;
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
    }

    std::filesystem::path m_artefacts;
    XServer m_server;
    Display* m_x = nullptr;
    pid_t m_windowManager = -1;
    pid_t m_bike = -1;
    pid_t m_program = -1;
    std::string m_bikeVariable;
    std::string m_step = "start";
    int m_nShot = 0;
    std::chrono::steady_clock::time_point m_lastClick;
    int m_nStart = 0;
};

}  // namespace testsupport

#pragma once
// An Xvfb of our own on a display number it picks itself (-displayfd), or
// on the first free one of MORVEX_XVFB_DISPLAYS ("71 72") on a machine
// shared by people who each keep to their own numbers; it dies with this
// process, or on Stop.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

inline std::string FindOnPath(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

// The first of the numbers in MORVEX_XVFB_DISPLAYS no server holds, empty
// where none is set (Xvfb picks); "" also when every one is taken.
inline std::string PinnedDisplay(bool* pPinned)
{
    const char* list = std::getenv("MORVEX_XVFB_DISPLAYS");
    *pPinned = list != nullptr && *list != '\0';
    if (!*pPinned)
        return {};
    std::istringstream numbers(list);
    std::string number;
    while (numbers >> number)
        if (access(("/tmp/.X" + number + "-lock").c_str(), F_OK) != 0)
            return ":" + number;
    return {};
}

class XServer {
public:
    XServer() = default;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // screen: "WIDTHxHEIGHTxDEPTH". Servers started at the same moment can
    // collide on a display number: one that named its display but died, or
    // has no socket, is started again.
    bool Start(std::string* error, const char* screen = "1280x800x24")
    {
        for (int nAttempt = 0; nAttempt < 3; ++nAttempt) {
            if (!StartOnce(error, screen))
                return false;
            if (Listens())
                return true;
            Stop();
            *error = "Xvfb on " + name_ + " went away";
        }
        return false;
    }
    void Stop()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    const std::string& Name() const { return name_; }
    pid_t Pid() const { return pid_; }

private:
    bool StartOnce(std::string* error, const char* screen)
    {
        const std::string xvfb = FindOnPath("Xvfb");
        if (xvfb.empty()) {
            *error = "no Xvfb";
            return false;
        }
        bool pinned = false;
        const std::string display = PinnedDisplay(&pinned);
        if (pinned && display.empty()) {
            *error = "every display of MORVEX_XVFB_DISPLAYS is taken";
            return false;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            *error = "pipe failed";
            return false;
        }
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            if (pinned)
                execl(xvfb.c_str(), "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", screen,
                      "-nolisten", "tcp", static_cast<char*>(nullptr));
            else
                execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                      static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline && number.find('\n') == std::string::npos) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 200) <= 0)
                continue;
            char buf[32];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0)
                break;
            number.append(buf, static_cast<size_t>(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            *error = "Xvfb did not start";
            Stop();
            return false;
        }
        name_ = ":" + number.substr(0, number.find('\n'));
        return true;
    }
    // Our server still runs and its display's socket is there. (No probe
    // connection: the server resets when its last client goes, under the
    // feet of the test's own first connection.)
    bool Listens()
    {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != 0) {
            pid_ = -1;  // gone, or reaped just now
            return false;
        }
        struct stat info {};
        const std::string path = "/tmp/.X11-unix/X" + name_.substr(1);
        return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
    }

    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace testsupport

// The simulated model-A bike as a program: it ends on SIGTERM and SIGINT
// even while a write of its waits for a reader that is gone.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Starts the bike with its output on a pipe; its pid, or -1.
pid_t StartBike(const std::vector<std::string>& args, FILE*& out)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(MORVEX_BIKESIM_A));
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(MORVEX_BIKESIM_A, argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    out = ::fdopen(fds[0], "r");
    return pid;
}

// Waits up to ten seconds for the pid to end; its wait status, or -1.
int WaitForExit(pid_t pid)
{
    for (int i = 0; i < 1000; ++i) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

class BikesimAStopSignal : public ::testing::TestWithParam<int> {};

TEST_P(BikesimAStopSignal, EndsTheBikeBlockedOnALineNobodyReads)
{
    FILE* out = nullptr;
    // A fast live stream fills the line; the race's stroke messages, which
    // are never dropped, then wait for a reader.
    const pid_t pid = StartBike({"--rate", "200", "--speed", "20", "--race", "builtin"}, out);
    ASSERT_GT(pid, 0);
    ASSERT_NE(out, nullptr);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
    std::fclose(out);
    std::string path(line);
    path = path.substr(path.find('=') + 1);
    path.erase(path.find_last_not_of("\r\n") + 1);
    const int slave = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0) << path;
    const unsigned char raceStart[] = {0, 0, 7, 8, 0xFF};
    ASSERT_EQ(::write(slave, raceStart, sizeof raceStart), static_cast<ssize_t>(sizeof raceStart));
    // The line is never read again.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ::close(slave);

    ASSERT_EQ(::kill(pid, GetParam()), 0);
    const int status = WaitForExit(pid);
    if (status == -1) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    ASSERT_NE(status, -1) << "the bike did not end on signal " << GetParam();
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, BikesimAStopSignal, ::testing::Values(SIGTERM, SIGINT));

} // namespace

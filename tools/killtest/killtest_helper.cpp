// The helper of the kill tests: opens one kind of save and saves it
// generation after generation until it is killed. It reports on the
// descriptor 3 (a pipe from the test), one line each:
//   ready <t>          the kind is open, the saves begin
//   saved <g> <t>      the save of generation g returned
// with t the monotonic clock in microseconds. A failed save ends it with
// status 2 and the reason on the standard error.
//   morvex_killtest_helper <kind> <root> <first generation> <variant>

#include "platform/base/CException.h"
#include "platform/base/UiServices.h"
#include "tools/killtest/CKillTestEnvironment.h"
#include "tools/killtest/CKillTestKind.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int kReportFd = 3;
// A helper whose test went away without killing it stops by itself.
constexpr long long kLongestRunMicroseconds = 120LL * 1000 * 1000;

long long Now()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void Report(const std::string& line)
{
    const std::string text = line + "\n";
    // One write below PIPE_BUF: the line arrives whole or not at all.
    while (::write(kReportFd, text.data(), text.size()) < 0 && errno == EINTR) {
    }
}

// Any box the program would show means a save went wrong here.
class CFailingUiServices : public CRecordingUiServices {
public:
    int MessageBox(const CString& text, const CString&, UINT) override { Stop(text); }
    int InfoBox(const CString& text, CWnd*, BOOL) override { Stop(text); }
    QuestionAnswer QuestionBox(const CString& text, BOOL, BOOL, CWnd*, BOOL) override { Stop(text); }
    void ProgressBegin(const CString&, int, int) override {}
    void ProgressSetPos(int) override {}
    void ProgressStep() override {}
    void ProgressSetText(const CString&) override {}
    void ProgressEnd() override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}

private:
    [[noreturn]] static void Stop(const CString& text)
    {
        std::fprintf(stderr, "killtest helper: the program would show: %s\n", text.GetString());
        std::_Exit(2);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <kind> <root> <first generation> <variant>\n", argv[0]);
        return 1;
    }
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    CFailingUiServices ui;
    AfxSetUiServices(&ui);
    try {
        std::unique_ptr<CKillTestKind> kind = CKillTestKind::Make(argv[1]);
        if (kind == nullptr) {
            std::fprintf(stderr, "killtest helper: no kind %s\n", argv[1]);
            return 1;
        }
        CKillTestEnvironment(argv[2]).Enter();
        kind->Open(std::atoi(argv[4]));
        const long long start = Now();
        Report("ready " + std::to_string(start));
        for (int g = std::atoi(argv[3]); Now() - start < kLongestRunMicroseconds; ++g) {
            kind->Save(g);
            Report("saved " + std::to_string(g) + " " + std::to_string(Now()));
        }
        kind->Close();
    } catch (CException* e) {
        TCHAR message[512] = {};
        e->GetErrorMessage(message, 512);
        e->Delete();
        std::fprintf(stderr, "killtest helper: %s\n", message);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "killtest helper: %s\n", e.what());
        return 2;
    }
    return 0;
}

// The live signals page on the GTK display under an Xvfb of its own, run by
// hand (not Google Benchmark's loop: it rides in real time):
//   morvex_live_screen_bench [seconds] [records per second]
//
// The scripted model-A ride (two samples a record, 100 records a second by
// default: 200 samples a second) goes into the page on a 1600 x 900 window,
// each record handled as the GUI thread handles a live message, GTK run
// between them as the message loop runs it. Reported: the GUI thread's
// share of one core, the X server's share, the frames drawn, and the time
// from a record to the end of the frame that drew it (median, 95th
// percentile). Aim: under 5 % of a core, under 50 ms.

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "device/CComHelper.h"
#include "platform/gtkdisplay/CGtkDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "tests/support/XvfbServer.h"
#include "tools/bench/BenchInstallation.h"
#include "tools/bikesim/ModelABikeSim.h"
#include "views/documents/CPFL_Document.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor_ZentRova.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kForceOffset = 40;
constexpr int kWidth = 1600;
constexpr int kHeight = 900;

const WORD kModelAInfo[] = {162, 6, 23, 0, 40, 0, 0, 1, 44, 0, 0, 3, 0, 63, 0, 0, 2,
                            1, 62, 6, 120, 74, 6, 58, 0, 0, 0, 36, 103, 0, 0, 0, 0, 3};

pid_t g_xvfb = -1;

double ProcessCpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::vector<std::string> fields;
    size_t at = close + 2;
    while (at < line.size()) {
        const size_t end = line.find(' ', at);
        fields.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    // utime and stime are fields 14 and 15 of the line, 12 and 13 here.
    if (fields.size() < 13)
        return 0;
    return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

HWND PlainParent()
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = "LiveScreenBenchParent";
    RegisterClass(&wc);
    return CreateWindowEx(0, "LiveScreenBenchParent", "live", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                          nullptr, nullptr, nullptr);
}

int Ride(int nSeconds, int nRecordsPerSecond)
{
    CGtkDisplay* display = GetGtkDisplay();
    if (display == nullptr) {
        std::fprintf(stderr, "the GTK display did not start\n");
        return 1;
    }
    g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_State_Monitor", 1);
    auto list = std::make_unique<CMOPFL_MonitorFiles>();
    CMOPFL_Monitor* pFile =
        benchsetup::OpenMonitorFile(*list, benchsetup::NewPersonalFile("ZENTROVA_Bench_Screen.pdb"), FALSE);
    CPFL_Document_Monitor document;
    document.m_bAutoDelete = FALSE;
    document.m_pObjectTree = list.release();
    document.GetAnalyseHelper().SetDocumentFile(pFile);
    HWND hParent = PlainParent();
    auto* pPage = new CPFL_View_Signals_Monitor_ZentRova;
    document.AddView(pPage);
    pPage->Create(nullptr, "signals", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), CWnd::FromHandle(hParent), 1,
                  nullptr);
    pPage->OnInitialUpdate();
    pPage->GetClientRect(&pPage->m_rcPlot);
    pPage->m_nZoomIndex = 0;
    CMorvexCommunication& comm = *document.GetComHelper()->GetCommunication();
    auto deliver = [&](const std::vector<WORD>& words, const LiveSampleRecord* pRecord) {
        CommPacketSlot* pSlot = comm.CurrentSlot();
        for (size_t i = 0; i < words.size(); ++i)
            pSlot->words[i] = words[i];
        if (pRecord != nullptr)
            *pSlot->Record(0) = *pRecord;
        comm.PostPacket(pSlot, static_cast<int>(words.size()));
        comm.AdvanceRing();
        pPage->OnDevicePacket(reinterpret_cast<WPARAM>(pSlot), static_cast<LPARAM>(words.size()));
    };
    comm.m_bDeviceInfoReceived = 1;
    comm.m_channelOffsets[1] = kForceOffset;
    pPage->StartMonitoring();
    deliver(std::vector<WORD>(std::begin(kModelAInfo), std::end(kModelAInfo)), nullptr);
    // Shown and painted before the clock starts.
    display->WaitUntilDrawn(hParent, 10000);
    for (int i = 0; i < 50; ++i) {
        user::PumpMessagesUntilIdle();
        display->Flush();
    }

    bikesim::Ride ride;
    const std::vector<WORD> header = {0, 6, 53};
    const auto period = std::chrono::nanoseconds(1000000000LL / nRecordsPerSecond);
    const long long nRecords = static_cast<long long>(nSeconds) * nRecordsPerSecond;
    std::vector<Clock::time_point> waiting;   // delivered, not yet on a frame
    std::vector<double> latencies;
    const CGtkDisplay::FrameCounts countsBefore = display->GetFrameCounts(hParent);
    const unsigned long framesBefore = countsBefore.frames;
    unsigned long frames = framesBefore;
    const double cpuStart = ThreadCpuSeconds();
    const double xStart = ProcessCpuSeconds(g_xvfb);
    const Clock::time_point start = Clock::now();
    for (long long n = 0; n < nRecords || !waiting.empty();) {
        if (n < nRecords && Clock::now() >= start + period * n) {
            const bikesim::RideSample sample = ride.SampleAt(n, nRecordsPerSecond, kForceOffset);
            const LiveSampleRecord record{static_cast<std::int16_t>(n & 0x7FFF), static_cast<std::int16_t>(sample.force),
                                          0, 0, static_cast<std::int16_t>(LiveHeartRate(sample.heartRate))};
            deliver(header, &record);
            waiting.push_back(Clock::now());
            ++n;
            // The thread asks for its next message: what it drew is told.
            user::PumpMessagesUntilIdle();
            continue;
        }
        const Clock::time_point before = Clock::now();
        const auto next = start + period * n;
        const int wait = n < nRecords
                             ? static_cast<int>(std::max<long long>(
                                   0, std::chrono::duration_cast<std::chrono::milliseconds>(next - before).count()))
                             : 20;
        display->WaitForInput(wait);
        const CGtkDisplay::FrameCounts counts = display->GetFrameCounts(hParent);
        if (counts.frames != frames) {
            // The frame drew what was told before this wait began; one sent
            // straight to the X window says when it went.
            frames = counts.frames;
            const Clock::time_point shown =
                counts.lastFrameAt >= before ? counts.lastFrameAt : Clock::now();
            auto end = std::partition(waiting.begin(), waiting.end(), [&](Clock::time_point t) { return t <= before; });
            for (auto it = waiting.begin(); it != end; ++it)
                latencies.push_back(std::chrono::duration<double, std::milli>(shown - *it).count());
            waiting.erase(waiting.begin(), end);
        }
        if (n >= nRecords && Clock::now() - start > period * nRecords + std::chrono::seconds(2))
            break;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = ThreadCpuSeconds() - cpuStart;
    const double xCpu = ProcessCpuSeconds(g_xvfb) - xStart;
    std::sort(latencies.begin(), latencies.end());
    auto at = [&](double q) {
        return latencies.empty() ? 0.0 : latencies[static_cast<size_t>(q * static_cast<double>(latencies.size() - 1))];
    };
    std::printf("ride: %d s at %d records/s (%d samples/s), %lld records, page %dx%d\n", nSeconds, nRecordsPerSecond,
                2 * nRecordsPerSecond, nRecords, kWidth, kHeight);
    std::printf("GUI thread: %.2f %% of one core (%.3f s CPU in %.2f s)\n", 100.0 * cpu / wall, cpu, wall);
    std::printf("X server:   %.2f %% of one core\n", 100.0 * xCpu / wall);
    std::printf("frames: %lu (%.1f per second), records never shown: %zu\n", frames - framesBefore,
                static_cast<double>(frames - framesBefore) / wall, waiting.size());
    const CGtkDisplay::FrameCounts countsAfter = display->GetFrameCounts(hParent);
    const unsigned long direct = countsAfter.directFrames - countsBefore.directFrames;
    std::printf("straight to the X window: %lu frames, %.1f rectangles and %.0f pixels a frame\n", direct,
                direct == 0 ? 0.0 : static_cast<double>(countsAfter.directRects - countsBefore.directRects) / direct,
                direct == 0 ? 0.0
                            : static_cast<double>(countsAfter.directPixels - countsBefore.directPixels) / direct);
    std::printf("record to frame: median %.1f ms, 95th percentile %.1f ms, max %.1f ms\n", at(0.5), at(0.95), at(1.0));
    pPage->StopMonitoring();
    user::DestroyAllWindows();
    user::PumpMessagesUntilIdle();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const int nSeconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const int nRate = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
    if (const char* server = std::getenv("MORVEX_BENCH_XVFB_PID")) {
        g_xvfb = static_cast<pid_t>(std::atoi(server));
        int nArgc = 1;
        return benchsetup::RunInStagedInstallation(nArgc, argv, "live_screen_bench",
                                                   [&](benchsetup::Tables&) { return Ride(nSeconds, nRate); });
    }
    // The display is chosen before main: the ride runs in a child started
    // with the server named.
    testsupport::XServer server;
    std::string error;
    if (!server.Start(&error, "1920x1080x24")) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    g_xvfb = server.Pid();
    ::setenv("DISPLAY", server.Name().c_str(), 1);
    ::setenv("MORVEX_DISPLAY", "gtk", 1);
    ::setenv("MORVEX_BENCH_XVFB_PID", std::to_string(g_xvfb).c_str(), 1);
    const pid_t child = fork();
    if (child == 0) {
        execv("/proc/self/exe", argv);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    server.Stop();
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

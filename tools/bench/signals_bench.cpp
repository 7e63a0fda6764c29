// Timings of the live signals page, run by hand:
//   morvex_signals_bench [--benchmark_filter=...]
//
// Live: one second of the scripted model-A ride (100 live messages)
// through the communication object's ring into the page on a 1920 x 1080
// window of the headless display: the containers, the helper's current
// values, the live step with every module the monitor file bound, the
// sweep and the read-out refreshes. realtime_x is the seconds of riding
// one second of GUI time handles (aim at least 20).
//
// Repaint: the whole page painted again at 1920 x 1080 (aim below 10 ms).

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "device/CComHelper.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "tools/bench/BenchInstallation.h"
#include "tools/bikesim/ModelABikeSim.h"
#include "views/documents/CPFL_Document.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor_ZentRova.h"

#include <ctime>
#include <memory>

namespace {

constexpr int kRecordsPerSecond = 100;
constexpr int kForceOffset = 40;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Model A's device information: crank length 172 mm, coefficients 1.5,
// -0.25 and 0.001, device 4711, sensor 3.
const WORD kModelAInfo[] = {162, 6, 23, 0, 40, 0, 0, 1, 44, 0, 0, 3, 0, 63, 0, 0, 2,
                            1, 62, 6, 120, 74, 6, 58, 0, 0, 0, 36, 103, 0, 0, 0, 0, 3};

long long ThreadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

HWND PlainParent()
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = "SignalsBenchParent";
    RegisterClass(&wc);
    return CreateWindowEx(0, "SignalsBenchParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                          nullptr, nullptr, nullptr);
}

// The rider's monitor file in a monitor document and the live page on its
// window, monitoring.
struct LivePage {
    LivePage()
    {
        auto list = std::make_unique<CMOPFL_MonitorFiles>();
        pFile = benchsetup::OpenMonitorFile(*list, benchsetup::NewPersonalFile("ZENTROVA_Bench_Signals.pdb"), FALSE);
        document.m_bAutoDelete = FALSE;
        document.m_pObjectTree = list.release();
        document.GetAnalyseHelper().SetDocumentFile(pFile);
        hParent = PlainParent();
        pPage = new CPFL_View_Signals_Monitor_ZentRova;
        document.AddView(pPage);
        pPage->Create(nullptr, "signals", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), CWnd::FromHandle(hParent),
                      1, nullptr);
        pPage->OnInitialUpdate();
        user::PumpMessagesUntilIdle();
        pPage->GetClientRect(&pPage->m_rcPlot);
        CMorvexCommunication& comm = Communication();
        comm.m_bDeviceInfoReceived = 1;
        comm.m_channelOffsets[1] = kForceOffset;
        pPage->StartMonitoring();
        std::vector<WORD> info(std::begin(kModelAInfo), std::end(kModelAInfo));
        Deliver(info, nullptr);
    }
    ~LivePage()
    {
        pPage->StopMonitoring();
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
    }
    CMorvexCommunication& Communication() { return *document.GetComHelper()->GetCommunication(); }
    void Deliver(const std::vector<WORD>& words, const LiveSampleRecord* pRecord)
    {
        CMorvexCommunication& comm = Communication();
        CommPacketSlot* pSlot = comm.CurrentSlot();
        for (size_t i = 0; i < words.size(); ++i)
            pSlot->words[i] = words[i];
        if (pRecord != nullptr)
            *pSlot->Record(0) = *pRecord;
        comm.PostPacket(pSlot, static_cast<int>(words.size()));
        comm.AdvanceRing();
        pPage->OnDevicePacket(reinterpret_cast<WPARAM>(pSlot), static_cast<LPARAM>(words.size()));
    }
    // The record of message n of the ride, with the pedal switches counted.
    LiveSampleRecord RecordAt(long long n)
    {
        const bikesim::RideSample sample = ride.SampleAt(n, kRecordsPerSecond, kForceOffset);
        CountPedalEdge(sample.leftPedal ? 1 : 0, nLeft, bLeftArmed);
        CountPedalEdge(sample.rightPedal ? 1 : 0, nRight, bRightArmed);
        return LiveSampleRecord{static_cast<std::int16_t>(n & 0x7FFF), static_cast<std::int16_t>(sample.force),
                                static_cast<std::int16_t>(nLeft), static_cast<std::int16_t>(nRight),
                                static_cast<std::int16_t>(LiveHeartRate(sample.heartRate))};
    }

    CPFL_Document_Monitor document;
    CMOPFL_Monitor* pFile = nullptr;
    HWND hParent = nullptr;
    CPFL_View_Signals_Monitor_ZentRova* pPage = nullptr;
    bikesim::Ride ride;
    int nLeft = 0;
    int nRight = 0;
    int bLeftArmed = 0;
    int bRightArmed = 0;
};

LivePage* g_pLive = nullptr;

void BM_LiveSecond(benchmark::State& state)
{
    LivePage& live = *g_pLive;
    const std::vector<WORD> header = {0, 6, 53};
    long long n = 0;
    long long nCpu = 0;
    for (auto _ : state) {
        const long long nStart = ThreadCpuNanoseconds();
        for (int r = 0; r < kRecordsPerSecond; ++r) {
            const LiveSampleRecord record = live.RecordAt(n++);
            live.Deliver(header, &record);
        }
        nCpu += ThreadCpuNanoseconds() - nStart;
    }
    state.counters["realtime_x"] = nCpu > 0 ? static_cast<double>(state.iterations()) * 1e9 / static_cast<double>(nCpu) : 0.0;
}
BENCHMARK(BM_LiveSecond)->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State& state)
{
    LivePage& live = *g_pLive;
    for (auto _ : state) {
        live.pPage->Invalidate(TRUE);
        live.pPage->UpdateWindow();
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsetup::RunInStagedInstallation(argc, argv, "signals_bench", [](benchsetup::Tables&) {
        if (GetHeadlessDisplay() == nullptr)
            return 1;
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_State_Monitor", 1);
        LivePage live;
        g_pLive = &live;
        benchmark::RunSpecifiedBenchmarks();
        g_pLive = nullptr;
        return 0;
    });
}

// Timings of a personal file with one hour of recording: every channel of
// model A at 200 samples per second, as the monitor records it. Saving
// goes through the monitor file's Save (person, signals, the session with
// its sample blobs, intervals), loading through a recall file's Init and
// Load, each on a copy of the template in a staged installation in a
// temporary folder. The saved file's size is reported with the save.
// Run by hand:
//   morvex_pfl_bench [--benchmark_filter=...]

#include "db/CDB_PFL.h"
#include "model/CMOID.h"
#include "session/CMOPFL_SignalContainer.h"
#include "tools/bench/BenchInstallation.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace {

constexpr int kSecondsPerHour = 60 * 60;
constexpr int kSamples = CMOPFL_SignalContainer::BaseRate * kSecondsPerHour;
constexpr int kModelAChannels = 6;

// A monitor file on the path with nSamples recorded in every channel;
// the list owns it. Answers the number of channels filled.
int Record(CMOPFL_MonitorFiles& list, const CString& path, CMOPFL_Monitor*& pFile, int nSamples)
{
    pFile = benchsetup::OpenMonitorFile(list, path);
    pFile->AddMonitorSession(CMOPFL_SignalContainer::BaseRate, benchsetup::kRideStart, "One hour");

    int nChannels = 0;
    const CMOID containerId(CMOPFL_SignalContainer::TypeId, 0);
    for (CMorvexObj* p = pFile->NextDescendant(&containerId, -1, nullptr); p != nullptr;
         p = pFile->NextDescendant(&containerId, -1, p)) {
        auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(p);
        if (pContainer == nullptr)
            continue;
        // A signal that changes every sample, as force and the pedals do.
        pContainer->m_Samples.SetSize(nSamples);
        for (int i = 0; i < nSamples; ++i)
            pContainer->m_Samples[i] = static_cast<short>((i * 37 + nChannels * 1000) % 4096);
        ++nChannels;
    }
    return nChannels;
}

int RecordOneHour(CMOPFL_MonitorFiles& list, const CString& path, CMOPFL_Monitor*& pFile)
{
    return Record(list, path, pFile, kSamples);
}

// The save a running ride makes every half minute, after the ride's first
// minutes (the argument): the file holds the previous save, which the new
// one replaces in its transaction. Its time is the whole save up to the
// worker's commit; gui_ms is the part the GUI thread spends, while the
// bike's messages wait in the ring.
void BM_SaveWhileRecording(benchmark::State& state)
{
    const int nSamples = CMOPFL_SignalContainer::BaseRate * 60 * static_cast<int>(state.range(0));
    const CString path = benchsetup::NewPersonalFile("riding.pdb");
    auto list = std::make_unique<CMOPFL_MonitorFiles>();
    CMOPFL_Monitor* pFile = nullptr;
    if (Record(*list, path, pFile, nSamples) != kModelAChannels) {
        state.SkipWithError("the monitor file does not have the channels of model A");
        return;
    }
    pFile->SaveWhileRecording();
    // The GUI thread's share: what the save writes taken on it, the worker
    // started; the rest is the worker's, up to its commit.
    double dGuiSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!pFile->StartSaveWhileRecording()) {
            state.SkipWithError("the save could not be started");
            break;
        }
        dGuiSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!pFile->WaitForSaveWhileRecording()) {
            state.SkipWithError("the background save failed");
            break;
        }
    }
    state.counters["gui_ms"] = benchmark::Counter(dGuiSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path.GetString())) / (1024.0 * 1024.0);
}

void BM_SaveOneHourSession(benchmark::State& state)
{
    std::uintmax_t nBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const CString path = benchsetup::NewPersonalFile("save.pdb");
        auto list = std::make_unique<CMOPFL_MonitorFiles>();
        CMOPFL_Monitor* pFile = nullptr;
        if (RecordOneHour(*list, path, pFile) != kModelAChannels) {
            state.SkipWithError("the monitor file does not have the channels of model A");
            break;
        }
        state.ResumeTiming();
        pFile->Save();
        state.PauseTiming();
        list.reset();
        nBytes = std::filesystem::file_size(path.GetString());
        state.ResumeTiming();
    }
    state.counters["file_MB"] = static_cast<double>(nBytes) / (1024.0 * 1024.0);
    state.counters["samples"] = static_cast<double>(kSamples) * kModelAChannels;
    state.SetBytesProcessed(state.iterations() * kSamples * kModelAChannels * static_cast<int64_t>(sizeof(short)));
}

// The file of one saved hour, made once for the loading benchmark.
const CString& SavedFile()
{
    static const CString path = [] {
        const CString p = benchsetup::NewPersonalFile("load.pdb");
        CMOPFL_MonitorFiles list;
        CMOPFL_Monitor* pFile = nullptr;
        RecordOneHour(list, p, pFile);
        pFile->Save();
        return p;
    }();
    return path;
}

void BM_LoadOneHourSession(benchmark::State& state)
{
    const CString& path = SavedFile();
    benchsetup::BenchmarkLoading(state, path, static_cast<long long>(kSamples) * kModelAChannels, kModelAChannels);
    state.counters["file_MB"] =
        static_cast<double>(std::filesystem::file_size(path.GetString())) / (1024.0 * 1024.0);
}

// The check that every open and index refresh runs, on the file of a saved
// hour; its quick check reads every page of the file. The file has no rider,
// which the check finds only after it has read every table.
void BM_CheckOneHourFile(benchmark::State& state)
{
    const CString& path = SavedFile();
    for (auto _ : state) {
        CDB_PFL file(path, FALSE);
        benchmark::DoNotOptimize(file.CheckFile(TRUE, FALSE));
    }
    state.counters["file_MB"] =
        static_cast<double>(std::filesystem::file_size(path.GetString())) / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(BM_SaveOneHourSession)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOneHourSession)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckOneHourFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWhileRecording)->Arg(1)->Arg(10)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchsetup::RunInStagedInstallation(argc, argv, "pfl_bench", [](benchsetup::Tables&) {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
}

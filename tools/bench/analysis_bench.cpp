// The analysis helper's live step with every per-stroke parameter bound:
// a monitor file of model A whose module list holds one module per
// parameter class (type ids 9001-9131), fed a synthetic ride of 90 rpm as
// the monitor view feeds it, one live record (two base samples) per step.
// One benchmark iteration is one second of ride (100 records), so its time
// is the share of one core the step takes while a rider is monitored
// (core_pct; aim below 0.25 %, limit 1 %).
//
// The allocation check runs the ride with every operator new counted:
// once with the modules' value arrays grown beforehand (the whole ride,
// commits included, must allocate nothing), and once as a reset leaves
// them (the steps without a commit must allocate nothing; what the
// commits' appends allocate is reported).
// Run by hand:
//   morvex_analysis_bench [--benchmark_filter=...]

#include "db/CMOTable.h"
#include "session/CMOModule.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/PFLNodeAccess.h"
#include "session/analysis/CAnalyseHelper.h"
#include "tools/bench/BenchInstallation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

// --- Counted allocations ------------------------------------------------------------

namespace {
std::atomic<long long> g_nNews{0};

void* CountedAlloc(std::size_t nBytes)
{
    g_nNews.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(nBytes != 0 ? nBytes : 1))
        return p;
    throw std::bad_alloc();
}

void* CountedAlignedAlloc(std::size_t nBytes, std::align_val_t alignment)
{
    g_nNews.fetch_add(1, std::memory_order_relaxed);
    const auto nAlign = static_cast<std::size_t>(alignment);
    if (void* p = std::aligned_alloc(nAlign, (nBytes + nAlign - 1) / nAlign * nAlign))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t n) { return CountedAlloc(n); }
void* operator new[](std::size_t n) { return CountedAlloc(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    try {
        return CountedAlloc(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    try {
        return CountedAlloc(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t n, std::align_val_t a) { return CountedAlignedAlloc(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return CountedAlignedAlloc(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr int kFirstParameterTypeId = 9001;
constexpr int kLastParameterTypeId = 9131;
constexpr int kParameterCount = kLastParameterTypeId - kFirstParameterTypeId + 1;
constexpr int kRecordsPerSecond = CMOPFL_SignalContainer::BaseRate / 2;
constexpr int kRideSeconds = 60;
constexpr int kRideRecords = kRideSeconds * kRecordsPerSecond;
constexpr double kRevolutionsPerSample = 90.0 / 60.0 / static_cast<int>(CMOPFL_SignalContainer::BaseRate);
// More than any ride of the benchmark commits between two resets.
constexpr int kPreGrownValues = 4096;

// The raw value of a channel at a base sample: pedal counters that advance
// once per revolution (the right one half a revolution after the left),
// a pushing force, a steady heart rate.
short RideSample(const CString& key, int nSample)
{
    const double dPhase = nSample * kRevolutionsPerSample;
    if (key == "CD_DIST_LEFT_LEG")
        return static_cast<short>(std::floor(dPhase));
    if (key == "CD_DIST_RIGHT_LEG")
        return static_cast<short>(std::floor(dPhase + 0.5));
    if (key == "CD_FORCE")
        return static_cast<short>(400.0 * std::fabs(std::sin(2.0 * 3.14159265358979323846 * dPhase)));
    if (key == "CD_HR")
        return 130;
    if (key == "CD_TIME")
        return static_cast<short>(nSample / CMOPFL_SignalContainer::BaseRate);
    return 0;
}

// The module rows of model A replaced by one row per parameter class,
// each with the inputs its class expects. Answers FALSE when a class is
// missing.
BOOL WriteModuleRowsForEveryClass(CDaoDatabase& db)
{
    db.Execute("DELETE FROM [PAMSTODEVICE]");
    db.Execute("DELETE FROM [PAMS]");
    for (int nTypeId = kFirstParameterTypeId; nTypeId <= kLastParameterTypeId; ++nTypeId) {
        const CString key = GetAnalyseModuleKey(nTypeId);
        std::unique_ptr<CMorvexObj> pObject(CreateObjectByTypeId(nTypeId));
        const auto* pParameter = dynamic_cast<const CMOAM*>(pObject.get());
        if (key.IsEmpty() || pParameter == nullptr)
            return FALSE;
        std::string components = "CD_NONE";
        for (int i = 0; i < pParameter->GetExpectedInputCount(); ++i)
            components = i == 0 ? "CD_FORCE" : components + ",CD_FORCE";
        db.Execute("INSERT INTO [PAMSTODEVICE] (ID, SubDeviceType, ComponentType, Name, ShortName, Unit, Description, Color, "
                   "Sort, [Group], SubGroup, ComponentsList, DisplayActive, Analyse, OutputFormat) VALUES (?1, "
                   "'SDE_ZENTROVA', ?2, ?2, ?2, '-', '-', 255, ?1, 1, 0, ?3, 1, 1, 'OF_VALUE')",
                   {COleVariant(static_cast<LONG>(nTypeId)), COleVariant(key.GetString()),
                    COleVariant(components.c_str())});
        db.Execute("INSERT INTO [PAMS] (Type, AnalyseTypePeriode, AnalyseTypeTime) VALUES (?1, 1, 1)",
                   {COleVariant(key.GetString())});
    }
    return TRUE;
}

// The monitor file of one rider with a live session, its helper set up as
// the monitor view sets it up, and the ride's records.
class LiveRide {
public:
    BOOL Open()
    {
        m_pFile = benchsetup::OpenMonitorFile(m_list, benchsetup::NewPersonalFile("ride.pdb"));
        m_pFile->AddMonitorSession(CMOPFL_SignalContainer::BaseRate, benchsetup::kRideStart, "Ride");

        m_helper.SetDocumentFile(m_pFile);
        CMorvexObjArray containers;
        m_pFile->CollectLastSessionContainers(containers, nullptr);
        CMorvexObjArray signals;
        m_pFile->CollectTransferSignals(signals);
        const int nChannels = static_cast<int>(containers.GetSize());
        m_helper.SetChannelCount(nChannels);
        for (int c = 0; c < nChannels; ++c) {
            m_helper.m_containers[c] = dynamic_cast<CMOPFL_SignalContainer*>(containers[c]);
            const CPFLSignalAccess* pSignal =
                c < signals.GetSize() ? dynamic_cast<const CPFLSignalAccess*>(signals[c]) : nullptr;
            m_keys.push_back(pSignal != nullptr ? pSignal->GetCDType() : CString());
        }
        m_helper.ConfigureAnalysis(255, -1, m_pFile->GetPeriodeSearchType());
        m_helper.BindParameters();
        Reset(FALSE);

        // The ride's records, made once so the timing holds only the step.
        m_records.resize(static_cast<size_t>(kRideRecords) * static_cast<size_t>(nChannels));
        for (int r = 0; r < kRideRecords; ++r) {
            for (int c = 0; c < nChannels; ++c) {
                const short nRaw = RideSample(m_keys[static_cast<size_t>(c)], 2 * r + 1);
                const CMOPFL_SignalContainer* pContainer = m_helper.m_containers[c];
                Record& record = m_records[static_cast<size_t>(r * nChannels + c)];
                record.nRaw = nRaw;
                record.nZeroed = static_cast<SHORT>(nRaw - (pContainer != nullptr ? pContainer->m_nOffset : 0));
                record.fCalibrated =
                    static_cast<float>(pContainer != nullptr ? pContainer->CalibrateSample(nRaw, TRUE) : nRaw);
            }
        }
        return TRUE;
    }

    // Every list reset and bound, as before a monitor start; with
    // bPreGrow the value arrays keep room for kPreGrownValues commits.
    void Reset(BOOL bPreGrow)
    {
        m_helper.ResetAnalysis();
        for (INT_PTR l = 1; l < m_helper.GetModuleLists().GetSize(); ++l) {
            auto* pList = dynamic_cast<CMOPFL_AnalyseModules*>(m_helper.GetModuleLists()[l]);
            pList->ResetModules();
            pList->BindModules();
        }
        if (!bPreGrow)
            return;
        for (CMOPFL_AnalyseModule* pModule : Modules()) {
            CMODoubleArray& values = pModule->GetValues();
            values.SetSize(kPreGrownValues);
            values.RemoveAt(0, kPreGrownValues);
        }
    }

    // The view's writes of one record, then the step.
    int Step(int nRecord)
    {
        const INT_PTR nChannels = m_helper.m_rawValues.GetSize();
        const Record* pRecord = &m_records[static_cast<size_t>(nRecord % kRideRecords) * static_cast<size_t>(nChannels)];
        for (INT_PTR c = 0; c < nChannels; ++c) {
            m_helper.m_rawValues[c] = pRecord[c].nRaw;
            m_helper.m_zeroedValues[c] = pRecord[c].nZeroed;
            m_helper.m_calibratedValues[c] = pRecord[c].fCalibrated;
        }
        int nGroups = 0, nSubGroups = 0;
        return m_helper.AnalyseSample(-1, &m_helper.GetPeriodes(), &nGroups, &nSubGroups, FALSE);
    }

    std::vector<CMOPFL_AnalyseModule*> Modules() const
    {
        std::vector<CMOPFL_AnalyseModule*> modules;
        for (INT_PTR l = 0; l < m_helper.GetModuleLists().GetSize(); ++l) {
            const CMorvexObj* pList = m_helper.GetModuleLists()[l];
            for (int i = 0; i < pList->GetChildCount(); ++i) {
                if (auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pList->ChildAt(i)))
                    modules.push_back(pModule);
            }
        }
        return modules;
    }
    // The parameter classes bound, each once.
    BOOL HasEveryClassOnce() const
    {
        std::set<int> typeIds;
        const std::vector<CMOPFL_AnalyseModule*> modules = Modules();
        for (const CMOPFL_AnalyseModule* pModule : modules) {
            if (const CMorvexObj* pParameter = pModule->GetParameter())
                typeIds.insert(pParameter->GetTypeId());
        }
        return modules.size() == static_cast<size_t>(kParameterCount) &&
               typeIds.size() == static_cast<size_t>(kParameterCount) &&
               *typeIds.begin() == kFirstParameterTypeId && *typeIds.rbegin() == kLastParameterTypeId;
    }

private:
    struct Record {
        SHORT nRaw;
        SHORT nZeroed;
        float fCalibrated;
    };

    CMOPFL_MonitorFiles m_list;
    CMOPFL_Monitor* m_pFile = nullptr;
    CAnalyseHelper m_helper;
    std::vector<CString> m_keys;
    std::vector<Record> m_records;
};

std::unique_ptr<LiveRide> g_ride;

long long ThreadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// One second of ride per iteration; every ride starts from a reset.
void BM_LiveStepAllParameters(benchmark::State& state)
{
    LiveRide& ride = *g_ride;
    ride.Reset(TRUE);
    int nRecord = 0;
    long long nEnds = 0;
    // The thread's CPU time of the steps alone, without the resets.
    long long nStepNanoseconds = 0;
    for (auto _ : state) {
        if (nRecord == kRideRecords) {
            state.PauseTiming();
            ride.Reset(TRUE);
            nRecord = 0;
            state.ResumeTiming();
        }
        const long long nStart = ThreadCpuNanoseconds();
        for (int i = 0; i < kRecordsPerSecond; ++i)
            nEnds += (ride.Step(nRecord++) & PERIODE_END) != 0 ? 1 : 0;
        nStepNanoseconds += ThreadCpuNanoseconds() - nStart;
    }
    const double dIterations = static_cast<double>(state.iterations());
    // CPU time per second of ride, in percent of one core.
    state.counters["core_pct"] = 100.0 * static_cast<double>(nStepNanoseconds) / (dIterations * 1e9);
    state.counters["ns_per_record"] = static_cast<double>(nStepNanoseconds) / (dIterations * kRecordsPerSecond);
    state.counters["strokes_per_s"] = static_cast<double>(nEnds) / dIterations;
    state.counters["modules"] = static_cast<double>(ride.Modules().size());
}

// Allocations of whole rides after a warm-up ride, which also checks that
// every class committed once per stroke end.
void BM_LiveStepAllocations(benchmark::State& state)
{
    LiveRide& ride = *g_ride;
    long long nPreGrown = 0, nWithoutCommit = 0, nAtCommits = 0, nCommitSteps = 0;
    int nOffCount = 0;
    for (auto _ : state) {
        // The warm-up ride: every class commits once per stroke end.
        ride.Reset(TRUE);
        int nEnds = 0;
        for (int r = 0; r < kRideRecords; ++r)
            nEnds += (ride.Step(r) & PERIODE_END) != 0 ? 1 : 0;
        for (const CMOPFL_AnalyseModule* pModule : ride.Modules())
            nOffCount += pModule->GetValueCount() != nEnds ? 1 : 0;

        ride.Reset(TRUE);
        const long long nBefore = g_nNews.load();
        for (int r = 0; r < kRideRecords; ++r)
            ride.Step(r);
        nPreGrown += g_nNews.load() - nBefore;

        ride.Reset(FALSE);
        for (int r = 0; r < kRideRecords; ++r) {
            const long long nStart = g_nNews.load();
            const BOOL bCommit = (ride.Step(r) & PERIODE_END) != 0;
            const long long nNews = g_nNews.load() - nStart;
            (bCommit ? nAtCommits : nWithoutCommit) += nNews;
            nCommitSteps += bCommit ? 1 : 0;
        }
    }
    state.counters["news_pregrown_ride"] = static_cast<double>(nPreGrown);
    state.counters["news_steps_without_commit"] = static_cast<double>(nWithoutCommit);
    state.counters["news_at_commits"] = static_cast<double>(nAtCommits);
    state.counters["commit_steps"] = static_cast<double>(nCommitSteps);
    state.counters["modules_off_count"] = nOffCount;
    if (nPreGrown != 0 || nWithoutCommit != 0)
        state.SkipWithError("the live step allocates");
    else if (nOffCount != 0)
        state.SkipWithError("a module did not commit once per stroke end");
}

} // namespace

// Stopping the ESC watcher of a run or a table fill: the worker is woken at
// once, so the GUI thread does not wait for its next look at the key.
void BM_EscWatcherStop(benchmark::State& state)
{
    CAnalyseHelper helper;
    double dWorstMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        helper.StartEscWatcher();
        // Let the worker reach its wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        helper.StopEscWatcher();
        const double dMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        dWorstMs = std::max(dWorstMs, dMs);
    }
    state.counters["worst_ms"] = dWorstMs;
}

BENCHMARK(BM_LiveStepAllParameters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EscWatcherStop)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveStepAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchsetup::RunInStagedInstallation(argc, argv, "analysis_bench", [](benchsetup::Tables& tables) {
        if (!WriteModuleRowsForEveryClass(*static_cast<CMOTablesDatabase*>(tables.tables.ChildAt(0))->GetDatabase())) {
            std::fprintf(stderr, "analysis_bench: a parameter class has no key or no object\n");
            return 1;
        }
        int nResult = 0;
        g_ride = std::make_unique<LiveRide>();
        g_ride->Open();
        if (!g_ride->HasEveryClassOnce() || tables.errors.GetCount() != 0) {
            std::fprintf(stderr, "analysis_bench: %zu modules loaded, %d errors; every class once expected\n",
                         g_ride->Modules().size(), static_cast<int>(tables.errors.GetCount()));
            nResult = 1;
        } else {
            benchmark::RunSpecifiedBenchmarks();
        }
        g_ride.reset();
        return nResult;
    });
}

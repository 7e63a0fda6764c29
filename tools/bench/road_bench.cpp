// Timings of the model-A road with the shipped module rows, run by hand:
//   morvex_road_bench [--benchmark_filter=...]
//
// Live: the bytes of the scripted ride (five minutes at 90 rpm, one at
// 100 rpm, 100 live messages a second) through ParseByte and
// ProcessMessage into the ring's slots, then through the monitor view's
// handling of a live record: the containers, the helper's arrays and the
// live step with every module the monitor file bound. One iteration is one
// second of ride; core_pct is the share of one core it takes (aim below
// 0.25 %, limit 1 %).
//
// Recall: one hour of that ride (it repeats after its last segment) is
// recorded through the same road at set-up, saved through the monitor
// file and reopened as a stored file; then its loading, and the analysis
// run over its whole-session interval in stroke mode at each speed (aim
// below 50 ms at speed 0).
//
// The argument (the second of the run) 1 loads every module row of model
// A (LoadAllAMs), 0 the rows the file's window shows or analyses. A label
// "values" digests every module's stored values bit for bit (live: after
// the first whole ride), so two builds that must agree can be compared.

#include "db/CMOTable.h"
#include "db/CMPA_PAMsParametersSet.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CPeriodeInfo.h"
#include "session/analysis/CAnalyseHelper.h"
#include "tests/support/RecordedRideHour.h"
#include "tools/bench/BenchInstallation.h"
#include "tools/bikesim/ModelABikeSim.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::kHourRecords;
using testsupport::kHourSamples;
using testsupport::kRideRecordsPerSecond;
using testsupport::kRideSeconds;
using testsupport::RideBytes;
constexpr int kModelAChannels = 6;

long long ThreadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void SetSetting(const char* key, int nValue)
{
    g_pMPA_ParametersSet->SetParameterInt(key, nValue);
}

std::vector<CMOPFL_AnalyseModule*> ModulesOf(const CMorvexObjArray& lists)
{
    std::vector<CMOPFL_AnalyseModule*> modules;
    for (INT_PTR l = 0; l < lists.GetSize(); ++l) {
        for (int i = 0; i < lists[l]->GetChildCount(); ++i) {
            if (auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(lists[l]->ChildAt(i)))
                modules.push_back(pModule);
        }
    }
    return modules;
}

// FNV-1a over every module's key and the bits of its stored values.
std::uint32_t ValuesHash(const CMorvexObjArray& lists)
{
    std::uint32_t nHash = 2166136261u;
    auto take = [&](const void* p, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            nHash ^= static_cast<const unsigned char*>(p)[i];
            nHash *= 16777619u;
        }
    };
    for (CMOPFL_AnalyseModule* pModule : ModulesOf(lists)) {
        take(pModule->m_strModuleType.GetString(), std::strlen(pModule->m_strModuleType.GetString()));
        const CMODoubleArray& values = pModule->GetValues();
        take(values.GetData(), static_cast<size_t>(values.GetSize()) * sizeof(double));
    }
    return nHash;
}

std::string ValuesLabel(const CMorvexObjArray& lists)
{
    char label[32];
    std::snprintf(label, sizeof(label), "values %08x", ValuesHash(lists));
    return label;
}

using LiveRoad = testsupport::CModelARideRoad;

// One second of ride per iteration; after the whole ride a new road starts.
void BM_LiveRoad(benchmark::State& state)
{
    static const std::string bytes = RideBytes(kRideSeconds * kRideRecordsPerSecond);
    const BOOL bLoadAll = state.range(0) != 0;
    constexpr size_t kSecondBytes = static_cast<size_t>(kRideRecordsPerSecond) * 10;
    auto road = std::make_unique<LiveRoad>(benchsetup::NewPersonalFile("live.pdb"), bLoadAll,
                                           2 * kRideSeconds * kRideRecordsPerSecond);
    size_t nPosition = 0;
    long long nNanoseconds = 0, nRecords = 0, nStrokes = 0;
    std::string label;  // the values of the first whole ride
    for (auto _ : state) {
        if (nPosition == bytes.size()) {
            state.PauseTiming();
            if (label.empty())
                label = ValuesLabel(road->Helper().GetModuleLists());
            nStrokes += road->View().GetCounts().nStrokes;
            road.reset();
            road = std::make_unique<LiveRoad>(benchsetup::NewPersonalFile("live.pdb"), bLoadAll,
                                              2 * kRideSeconds * kRideRecordsPerSecond);
            nPosition = 0;
            state.ResumeTiming();
        }
        const long long nStart = ThreadCpuNanoseconds();
        nRecords += road->Feed(bytes.data() + nPosition, kSecondBytes);
        nNanoseconds += ThreadCpuNanoseconds() - nStart;
        nPosition += kSecondBytes;
    }
    nStrokes += road->View().GetCounts().nStrokes;
    if (nRecords != static_cast<long long>(state.iterations()) * kRideRecordsPerSecond)
        state.SkipWithError("not every message reached the view");
    const double dSeconds = static_cast<double>(state.iterations());
    state.counters["core_pct"] = 100.0 * static_cast<double>(nNanoseconds) / (dSeconds * 1e9);
    state.counters["ns_per_record"] = static_cast<double>(nNanoseconds) / static_cast<double>(nRecords);
    state.counters["strokes_per_s"] = static_cast<double>(nStrokes) / dSeconds;
    state.counters["modules"] = static_cast<double>(ModulesOf(road->Helper().GetModuleLists()).size());
    state.SetLabel(label);
}

// The recorded hour: recorded through the live road, saved, its path kept.
const CString& RecordedHour()
{
    static const CString path = testsupport::RecordRideHour("hour.pdb");
    return path;
}

void BM_LoadRecordedHour(benchmark::State& state)
{
    // The live record has no word for the marker: only the device's
    // transfer signals are recorded, the marker's container stays empty.
    benchsetup::BenchmarkLoading(state, RecordedHour(),
                                 static_cast<long long>(kHourSamples) * (kModelAChannels - 1), kModelAChannels);
}

// The analysis side view's run over the whole session, stroke mode.
void BM_RecallAnalysis(benchmark::State& state)
{
    const int nSpeed = static_cast<int>(state.range(0));
    const BOOL bLoadAll = state.range(1) != 0;
    const CString& path = RecordedHour();
    CMOPFL_RecallFiles list;
    CMOPFL_Recall* pFile = benchsetup::OpenStoredFile(list, path, bLoadAll);
    const CMOID intervalId(CMOPFL_Interval::TypeId, 0);
    const auto* pInterval = dynamic_cast<const CMOPFL_Interval*>(pFile->FindDescendant(&intervalId));
    if (pInterval == nullptr || pInterval->m_nEndSample - pInterval->m_nStartSample != kHourSamples) {
        state.SkipWithError("the stored file has no whole-session interval of one hour");
        return;
    }
    SetSetting("Setup_Analysis_Type", 1);
    SetSetting("Setup_Analysis_Speed", nSpeed);
    CAnalyseHelper helper;
    for (auto _ : state) {
        helper.SetDocumentFile(pFile);
        helper.RunAnalysisCommand(1, 255, 0, pInterval);
    }
    const std::vector<CMOPFL_AnalyseModule*> modules = ModulesOf(helper.GetModuleLists());
    int nStrokes = 0;
    for (const CMOPFL_AnalyseModule* pModule : modules)
        nStrokes = std::max(nStrokes, pModule->GetValueCount());
    state.counters["modules"] = static_cast<double>(modules.size());
    state.counters["strokes"] = nStrokes;
    state.SetLabel(ValuesLabel(helper.GetModuleLists()));
    state.counters["samples_per_s"] =
        benchmark::Counter(static_cast<double>(kHourSamples) / (nSpeed == 1 ? 5 : nSpeed == 2 ? 10 : 1),
                           benchmark::Counter::kIsIterationInvariantRate);
    SetSetting("Setup_Analysis_Speed", 0);
}

// The per-stroke alternative to the force members' per-sample gathering,
// for an estimate: once per stroke a run found (speed 0), the sums they
// keep (the counting force's sum, count and peak, each half's sum and the
// sample of its peak), taken from the force container in one pass shared
// by all of them.
void BM_StrokeSumsFromContainer(benchmark::State& state)
{
    CMOPFL_RecallFiles list;
    CMOPFL_Recall* pFile = benchsetup::OpenStoredFile(list, RecordedHour(), TRUE);
    const CMOID intervalId(CMOPFL_Interval::TypeId, 0);
    const auto* pInterval = dynamic_cast<const CMOPFL_Interval*>(pFile->FindDescendant(&intervalId));
    SetSetting("Setup_Analysis_Type", 1);
    SetSetting("Setup_Analysis_Speed", 0);
    CAnalyseHelper helper;
    helper.SetDocumentFile(pFile);
    helper.RunAnalysisCommand(1, 255, 0, pInterval);
    const CMOPFL_SignalContainer* pForce = nullptr;
    const CMOID containerId(CMOPFL_SignalContainer::TypeId, 0);
    for (CMorvexObj* p = pFile->NextDescendant(&containerId, -1, nullptr); p != nullptr && pForce == nullptr;
         p = pFile->NextDescendant(&containerId, -1, p)) {
        const auto* pContainer = dynamic_cast<const CMOPFL_SignalContainer*>(p);
        if (pContainer != nullptr && pContainer->m_strCDType == "CD_FORCE")
            pForce = pContainer;
    }
    const int nStrokes = helper.GetPeriodes().GetPeriodeCount(1, 0);
    if (pForce == nullptr || nStrokes < 1000) {
        state.SkipWithError("no force container or no strokes");
        return;
    }
    const double dMargin = g_pMPA_PAMsParametersSet->GetParameterValue("SDE_ZENTROVA", 3);
    const short* pSamples = pForce->m_Samples.GetData();
    long long nVisited = 0;
    double dCheck = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < nStrokes; ++i) {
            const CPeriodeInfo* pPeriode = helper.GetPeriodes().GetPeriode(1, 0, i);
            const int nMiddle = pPeriode->m_nMiddle >= pPeriode->m_nStart ? pPeriode->m_nMiddle : pPeriode->m_nEnd;
            double dSum = 0.0, dPeak = -1e300, dHalfSums[2] = {0.0, 0.0}, dHalfPeaks[2] = {-1e300, -1e300};
            int nCounting = 0, nHalfPeakAt[2] = {0, 0};
            for (int n = pPeriode->m_nStart; n < pPeriode->m_nEnd; ++n) {
                const double dForce = pForce->CalibrateSample(pSamples[n], TRUE);
                const int h = n < nMiddle ? 0 : 1;
                if (dForce > dHalfPeaks[h]) {
                    dHalfPeaks[h] = dForce;
                    nHalfPeakAt[h] = n;
                }
                if (dForce < dMargin)
                    continue;
                dSum += dForce;
                ++nCounting;
                dPeak = std::max(dPeak, dForce);
                dHalfSums[h] += dForce;
            }
            nVisited += pPeriode->m_nEnd - pPeriode->m_nStart;
            dCheck += dSum / std::max(nCounting, 1) + dPeak + dHalfSums[0] - dHalfSums[1] + nHalfPeakAt[0] - nHalfPeakAt[1];
        }
    }
    benchmark::DoNotOptimize(dCheck);
    state.counters["strokes"] = nStrokes;
    state.counters["samples_per_run"] = static_cast<double>(nVisited) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_LiveRoad)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadRecordedHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecallAnalysis)->Args({0, 0})->Args({0, 1})->Args({1, 1})->Args({2, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeSumsFromContainer)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchsetup::RunInStagedInstallation(argc, argv, "road_bench", [](benchsetup::Tables& tables) {
        benchmark::RunSpecifiedBenchmarks();
        if (tables.errors.GetCount() != 0) {
            std::fprintf(stderr, "road_bench: %d errors were reported\n", static_cast<int>(tables.errors.GetCount()));
            return 1;
        }
        return 0;
    });
}

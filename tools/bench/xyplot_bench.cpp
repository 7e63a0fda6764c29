// The ranges of an XY plot as the recalled XY-plot page computes them
// before each drawing: two keys per axis (force and heart rate against
// both pedals) over the whole-session interval of a one-hour model-A
// session, recorded through the monitor file, saved and opened again as a
// stored file. Run by hand:
//   morvex_xyplot_bench [--benchmark_filter=...]

#include "controls/chart/plotdefs/CXYplots.h"
#include "model/CMOID.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Sessions.h"
#include "tools/bench/BenchInstallation.h"

#include <memory>

namespace {

constexpr int kSamples = CMOPFL_SignalContainer::BaseRate * 60 * 60;

template <class T>
T* FirstOf(const CMorvexObj* pNode)
{
    const CMOID id(T::TypeId, 0);
    return pNode != nullptr ? dynamic_cast<T*>(pNode->FindDescendant(&id)) : nullptr;
}

// One hour in every channel, force calibrated by a polynomial with a zero
// offset as the bike's sensor is, the whole-session interval over all of it.
CString RecordOneHour()
{
    const CString path = benchsetup::NewPersonalFile("xyplot.pdb");
    CMOPFL_MonitorFiles list;
    CMOPFL_Monitor* pFile = benchsetup::OpenMonitorFile(list, path);
    pFile->AddMonitorSession(CMOPFL_SignalContainer::BaseRate, benchsetup::kRideStart, "One hour");
    auto* pSession = FirstOf<CMOPFL_Session>(pFile);
    for (int c = 0; c < pSession->GetChildCount(); ++c) {
        auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pSession->ChildAt(c));
        if (pContainer == nullptr)
            continue;
        pContainer->m_Samples.SetSize(kSamples);
        for (int i = 0; i < kSamples; ++i)
            pContainer->m_Samples[i] = static_cast<short>((i * 37 + c * 1000) % 4096 - 500);
        if (pContainer->m_strCDType == "CD_FORCE") {
            pContainer->m_Coefficients.RemoveAll();
            pContainer->m_Coefficients.Add(0.5);
            pContainer->m_Coefficients.Add(0.37);
            pContainer->m_Coefficients.Add(1e-5);
            pContainer->m_nOffset = 12;
        }
    }
    CMOPFL_Interval* pWhole = FirstOf<CMOPFL_Interval>(pSession);
    const int nEnd = kSamples;
    pWhole->SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);
    pFile->Save();
    return path;
}

void BM_XYplotRangesOfTheWholeSession(benchmark::State& state)
{
    const CString path = RecordOneHour();
    CMOPFL_RecallFiles list;
    CMOPFL_Recall* pFile = benchsetup::OpenStoredFile(list, path);
    const CMOPFL_Session* pSession = FirstOf<CMOPFL_Session>(pFile);
    const CMOPFL_Interval* pWhole = FirstOf<CMOPFL_Interval>(pSession);
    if (pSession == nullptr || pWhole == nullptr || pWhole->m_nEndSample != kSamples) {
        state.SkipWithError("the stored file has no session over the hour");
        return;
    }
    CXYplot plot;
    CXYplot::SplitComponentKeys("CD_FORCE,CD_HR", plot.m_XKeys);
    CXYplot::SplitComponentKeys("CD_DIST_LEFT_LEG,CD_DIST_RIGHT_LEG", plot.m_YKeys);
    for (auto _ : state) {
        plot.ComputeRanges(nullptr, pSession, pWhole);
        benchmark::DoNotOptimize(plot.m_dXMax);
        benchmark::DoNotOptimize(plot.m_dYMin);
    }
    for (int n = 0; n < CXYplot::RangeSlots; ++n) {
        if (plot.IsXRangeEmpty(n) || plot.IsYRangeEmpty(n))
            state.SkipWithError("a slot of the plot stayed empty");
    }
    state.counters["force_max"] = plot.m_dXMax[0];
    state.counters["samples"] = static_cast<double>(kSamples) * 4;
    state.SetItemsProcessed(state.iterations() * kSamples * 4);
}

} // namespace

BENCHMARK(BM_XYplotRangesOfTheWholeSession)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchsetup::RunInStagedInstallation(argc, argv, "xyplot_bench", [](benchsetup::Tables&) {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
}

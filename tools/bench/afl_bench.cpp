// Timings of an activity file with one one-hour session: 5400 strokes in
// every activity module of model B (45 rows staged), for one rider and for
// eight. Saving goes through the file's Save (one transaction: [General],
// the riders' rows, sessions and Values blobs), loading through a recall
// list's BuildFromOpenFiles (file, riders, sessions, modules and values).
// The parameters are stand-ins that only hold a value: the timings are the
// file model's. The Values bytes per rider are reported with the save.
// Run by hand:
//   morvex_afl_bench [--benchmark_filter=...]

#include "config/CMOMVX_Colors.h"
#include "session/activity/CMOAFL.h"
#include "session/activity/CMOAFL_AnalyseModules.h"
#include "session/activity/CMOAFL_Directories.h"
#include "session/activity/CMOAFL_Person.h"
#include "session/activity/CMOAFL_Sessions.h"
#include "session/analysis/CMOAM.h"
#include "tests/support/ActivityFileMaker.h"
#include "tools/bench/BenchInstallation.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStrokes = 5400;   // one hour at 90 strokes a minute
// A day count with the time as its fraction: .375 of a day is 09:00, so the session that
// RecordOneHour adds runs from 09:00 to 10:00.
constexpr double kStart = 46000.375;

// Needs dynamic creation because main hands its runtime class to the registry, which then has only
// that class to make objects from.
class CBenchParameter : public CMOAM {
    DECLARE_DYNCREATE(CBenchParameter)
};
IMPLEMENT_DYNCREATE(CBenchParameter, CMOAM)

std::string RiderName(int i)
{
    // Used both for the LastName rows and for the names given to AddFile, so the two must keep
    // coming from here to agree.
    return "Rider" + std::to_string(i);
}

// Riders get IDs from 1 but names from 0: with eight riders, ID 1 is Rider0 and ID 8 is Rider7.
// The path is the same on every call.
CString NewActivityFile(int nRiders)
{
    const std::filesystem::path path = std::filesystem::path(PersonalFilesDirectory.GetString()) / "event.adb";
    const CString strPath = MakeActivityFile(path);
    CDaoDatabase db;
    // Opened exclusively and writable. The database object ends with this function, before a
    // caller opens the file through a list.
    db.Open(strPath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::ActivityFile));
    for (int i = 0; i < nRiders; ++i)
        db.Execute("INSERT INTO [Persons] (ID, LastName, FirstName) VALUES (?1, ?2, 'X')",
                   {COleVariant(static_cast<LONG>(i + 1)), COleVariant(CString(RiderName(i).c_str()))});
    return strPath;
}

// 0x10000 selects the monitor list, which the benchmarks record into and save; any other value
// gives a recall list, and the load timing passes 0x2000. The caller owns the result.
std::unique_ptr<CMOAFL_Files> OpenList(ULONGLONG nWindowType, const CString& path, int nRiders)
{
    std::unique_ptr<CMOAFL_Files> list;
    if (nWindowType == 0x10000)
        list = std::make_unique<CMOAFL_MonitorFiles>();
    else
        list = std::make_unique<CMOAFL_RecallFiles>();
    list->Init();
    list->GetOpenFiles().SetWindowType(nWindowType);
    // One entry per rider, all with the same path; the benchmarks still expect a single file
    // object as the list's child.
    for (int i = 0; i < nRiders; ++i)
        list->GetOpenFiles().AddFile(path, RiderName(i).c_str(), "X", "");
    list->BuildFromOpenFiles(nullptr, FALSE);
    return list;
}

// Every rider of the monitored file with one hour in every module.
long long RecordOneHour(CMOAFL& file)
{
    long long nBytes = 0;
    CMorvexObjArray riders;
    file.CollectRiders(riders);
    for (INT_PTR r = 0; r < riders.GetSize(); ++r) {
        auto* pRider = static_cast<CMOAFL_Person*>(riders[r]);
        auto* pSession = static_cast<CMOAFL_Session*>(CreateObjectByTypeId(CMOAFL_Session::TypeId, "One hour"));
        const CMOID sessionsId(CMOAFL_Sessions::TypeId, 0);
        pRider->FindDescendant(&sessionsId)->InsertChild(pSession, -1, FALSE);
        pSession->Init();
        pSession->m_nID = 1;
        pSession->m_StartDate = COleDateTime(kStart);
        pSession->m_EndDate = COleDateTime(kStart + 1.0 / 24);
        CMOAFL_AnalyseModules* pModules = pRider->GetModules();
        for (int m = 0; m < pModules->GetChildCount(); ++m) {
            auto* pModule = static_cast<CMOAFL_AnalyseModule*>(pModules->ChildAt(m));
            pModule->m_values.SetSize(kStrokes);
            // The values run from 100 to 170 and repeat every 211 strokes, shifted per module. For
            // i = 30 and m = 1, (210 + 13) % 211 is 12, and 12 / 3.0 gives 104.
            for (int i = 0; i < kStrokes; ++i)
                pModule->m_values[i] = 100.0 + (i * 7 + m * 13) % 211 / 3.0;
            // Counts 8 bytes a value, so 43,200 a module and 1,944,000 a rider with 45 modules.
            nBytes += 8LL * kStrokes;
        }
        // Has to follow the loop: the session takes its modules from the rider's, which must
        // already hold their values.
        pSession->CopyChildrenFrom(pModules, FALSE);
    }
    // Needs at least one rider. The division is exact when the riders have equally many modules.
    return nBytes / riders.GetSize();
}

void BM_SaveOneHourSession(benchmark::State& state)
{
    const int nRiders = static_cast<int>(state.range(0));
    long long nValuesBytes = 0;
    for (auto _ : state) {
        // Only Save is timed. Each iteration builds a new file and session, so no save works on a
        // session stored by an earlier one.
        state.PauseTiming();
        const CString path = NewActivityFile(nRiders);
        auto list = OpenList(0x10000, path, nRiders);
        CMOAFL* pFile = list->GetChildCount() == 1 ? dynamic_cast<CMOAFL*>(list->ChildAt(0)) : nullptr;
        if (pFile == nullptr) {
            state.SkipWithError("the activity file does not open");
            break;
        }
        nValuesBytes = RecordOneHour(*pFile);
        state.ResumeTiming();
        pFile->Save();
        state.PauseTiming();
        list.reset();
        // The timer must be running again here, because the next iteration starts by pausing it.
        state.ResumeTiming();
    }
    state.counters["values_MB_per_rider"] = static_cast<double>(nValuesBytes) / 1e6;
}

void BM_LoadOneHourSession(benchmark::State& state)
{
    const int nRiders = static_cast<int>(state.range(0));
    const CString path = NewActivityFile(nRiders);
    {
        // The inner scope destroys the monitor list before the timed loop opens the same file for
        // recall.
        auto list = OpenList(0x10000, path, nRiders);
        auto* pFile = dynamic_cast<CMOAFL*>(list->ChildAt(0));
        RecordOneHour(*pFile);
        pFile->Save();
    }
    int nValues = 0;
    for (auto _ : state) {
        auto list = OpenList(0x2000, path, nRiders);
        // Opening and building the list is the timed part; the check and the list's destruction
        // are not.
        state.PauseTiming();
        auto* pFile = list->GetChildCount() == 1 ? dynamic_cast<CMOAFL*>(list->ChildAt(0)) : nullptr;
        const CMOID sessionId(CMOAFL_Session::TypeId, 0);
        const CMorvexObj* pSession = pFile != nullptr ? pFile->FindDescendant(&sessionId) : nullptr;
        // Looks at the first module of the first session found, and gives 0 when the file, session
        // or module is absent.
        nValues = pSession != nullptr && pSession->GetChildCount() > 0
                      ? static_cast<const CMOModule*>(pSession->ChildAt(0))->GetValueCount()
                      : 0;
        list.reset();
        state.ResumeTiming();
    }
    // Tests what the last iteration left in nValues; earlier iterations are overwritten.
    if (nValues != kStrokes)
        state.SkipWithError("the session did not load its values");
}

// The argument is the number of riders, read back through state.range(0).
BENCHMARK(BM_SaveOneHourSession)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOneHourSession)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsetup::RunInStagedInstallation(argc, argv, "afl_bench", [](benchsetup::Tables&) {
        CMOMVX_Colors colours;
        colours.Init();
        colours.ReloadColors(FALSE);
        for (int id = 11001; id <= 11045; ++id)
            g_pMORuntimeClasses->OverrideClass(id, RUNTIME_CLASS(CBenchParameter));
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
}

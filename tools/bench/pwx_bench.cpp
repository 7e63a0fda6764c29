// The PWX export of a recorded model-A hour at a rate of one second: the
// file opened as a recall file, its interval analysed in windows of one
// second and the document of 3600 samples written, one iteration one
// export (aim below 2 s). Run by hand:
//   morvex_pwx_bench [--benchmark_filter=...]

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/transfer/CTrainingPeaks.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/CWinApp.h"
#include "platform/display/CHeadlessDisplay.h"
#include "tests/support/RecordedRideHour.h"
#include "tools/bench/BenchInstallation.h"

#include <filesystem>

namespace {

void BM_PwxExportOfRecordedHour(benchmark::State& state)
{
    static const CString path = testsupport::RecordCalibratedRide("pwx_hour.pdb", 3600);
    std::filesystem::create_directories(UploadDirectory.GetString());
    g_pMPA_ParametersSet->SetParameterInt("TrainingsPeak_Rate", 1);
    for (auto _ : state) {
        CTrainingPeaks peaks;
        if (peaks.ExportPersonalFile(CTrainingPeaks::ModeExport, nullptr, path, "", "", 1) != 1) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    const std::filesystem::path out = std::filesystem::path(UploadDirectory.GetString()) / "pwx_hour.PWX";
    if (std::filesystem::exists(out))
        state.counters["MB"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    SetDisplay(std::make_unique<CHeadlessDisplay>());
    CWinApp app("Morvex");
    return benchsetup::RunInStagedInstallation(argc, argv, "pwx_bench", [](benchsetup::Tables&) {
        benchmark::RegisterBenchmark("BM_PwxExportOfRecordedHour", BM_PwxExportOfRecordedHour)
            ->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
}

// The signal export of a whole recorded model-A hour: every signal of the
// session written into a tab-separated text file, one iteration one file
// (aim below 2 s). The dialog runs modeless on the headless display of a
// staged installation. Run by hand:
//   morvex_export_bench [--benchmark_filter=...]

#include "db/CMOTable.h"
#include "dialogs/exports/CDlgPFL_ExportSignals.h"
#include "model/CMOID.h"
#include "platform/afx/CWinApp.h"
#include "platform/display/CHeadlessDisplay.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "tests/support/RecordedRideHour.h"
#include "tools/bench/BenchInstallation.h"

#include <filesystem>
#include <memory>

namespace {

void BM_ExportRecordedHour(benchmark::State& state)
{
    static const CString path = testsupport::RecordRideHour("export_hour.pdb");
    CMOPFL_RecallFiles list;
    CMOPFL_Recall* pFile = benchsetup::OpenStoredFile(list, path);
    const CMOID sessionId(CMOPFL_Session::TypeId, 0);
    auto* pSession = pFile != nullptr ? dynamic_cast<CMOPFL_Session*>(pFile->FindDescendant(&sessionId)) : nullptr;
    if (pSession == nullptr) {
        state.SkipWithError("the recorded hour did not open");
        return;
    }
    CDlgPFL_ExportSignals dialog(pFile, pSession, nullptr, nullptr);
    if (!dialog.Create(CDlgPFL_ExportSignals::IDD, nullptr) || dialog.GetExportInterval() == nullptr) {
        state.SkipWithError("the dialog was not made");
        return;
    }
    const CString strOut = (std::filesystem::temp_directory_path() / "morvex_export_bench.dat").string().c_str();
    for (auto _ : state) {
        if (!dialog.WriteExportFile(strOut)) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    state.counters["columns"] = static_cast<double>(dialog.CheckedItems().size());
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(strOut.GetString())) / 1e6;
    std::filesystem::remove(strOut.GetString());
    dialog.DestroyWindow();
}

}  // namespace

int main(int argc, char** argv)
{
    SetDisplay(std::make_unique<CHeadlessDisplay>());
    CWinApp app("Morvex");
    return benchsetup::RunInStagedInstallation(argc, argv, "export_bench", [](benchsetup::Tables&) {
        benchmark::RegisterBenchmark("BM_ExportRecordedHour", BM_ExportRecordedHour)->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
}

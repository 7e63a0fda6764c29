// Timing of the model-B import of a whole stick: 100 session files of one
// hour (the ride of import_bench.cpp) of one rider in a stick folder,
// imported by the import dialog on the headless display of a staged
// installation, one session per posted step so that the windows repaint
// in between. The clock runs from "Import all sessions..." to the dialog's
// end: the person's row, the copies, the 100 imports and the deletion of
// the copies. Run by hand (about 500 MB in the temporary folder):
//   morvex_stick_import_bench [--benchmark_filter=...]

#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/persons/CDlgPFL_BasicData.h"
#include "dialogs/transfer/CDlgDEV_TransferSessions_ZentrovaB.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "res/resource.h"
#include "tools/bench/BenchInstallation.h"
#include "tools/bikesim/ModelBBikeSim.h"
#include "tools/bikesim/ZpsFile.h"
#include "tools/bikesim/ZseFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
constexpr int kSessions = 100;
constexpr int kSeconds = 60 * 60;
constexpr UINT WM_BENCH_LOOK = WM_APP + 0x2B1;

bool Write(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The stick: rider "jana" with 100 one-hour sessions on 100 days.
fs::path MakeStick()
{
    const fs::path stick = fs::path(WorkingDirectory.GetString()) / "stick";
    bikesim::ZpsPerson person;
    person.strUserName = "jana";
    person.strLastName = "Novak";
    person.strFirstName = "Jana";
    if (!Write(stick / "ZENTROVA Morvex/Persons/jana.zps", bikesim::MakeZpsFile(person)))
        return fs::path();
    bikesim::ZseFileDescription file;
    bikesim::ZseSessionDescription session = bikesim::ModelBRecordedSession(kSeconds);
    for (int i = 0; i < kSessions; ++i) {
        file.recorded = {2024, 1 + i / 25, 1 + i % 25, 9, 5, 4};
        session.start = file.recorded;
        file.sessions = {session};
        char szName[32];
        std::snprintf(szName, sizeof szName, "%02d%02d%04d_090504.zse", file.recorded.nDay, file.recorded.nMonth,
                      file.recorded.nYear);
        if (!Write(stick / "ZENTROVA Morvex/SessionFiles/jana" / szName, bikesim::MakeZseFile(file)))
            return fs::path();
    }
    return stick;
}

// Answers the basic data with the rider's names once it is up.
class CBasicDataAnswer : public CWnd {
public:
    void Arm() { PostMessage(WM_BENCH_LOOK); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_BENCH_LOOK)
            return CWnd::WindowProc(message, wParam, lParam);
        auto* pDialog = dynamic_cast<CDlgPFL_BasicData*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        if (pDialog == nullptr) {
            if (++m_nLooks < 1000000)
                PostMessage(WM_BENCH_LOOK);
            return 0;
        }
        pDialog->SetDlgItemText(IDC_PFL_BD_LASTNAME, "Novak");
        pDialog->SetDlgItemText(IDC_PFL_BD_FIRSTNAME, "Jana");
        pDialog->SetDlgItemText(IDC_PFL_BD_HEIGHT, "168");
        pDialog->SetDlgItemText(IDC_PFL_BD_WEIGHT, "64");
        pDialog->GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        return 0;
    }

private:
    int m_nLooks = 0;
};

// The import dialog that starts the import once its riders are listed.
class CTimedImport : public CDlgDEV_TransferSessions_ZentrovaB {
public:
    using CDlgDEV_TransferSessions_ZentrovaB::CDlgDEV_TransferSessions_ZentrovaB;
    CBasicDataAnswer* pAnswer = nullptr;
    std::chrono::steady_clock::time_point started;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL bResult = CDlgDEV_TransferSessions_ZentrovaB::OnInitDialog();
        PostMessage(WM_BENCH_LOOK);
        return bResult;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_BENCH_LOOK)
            return CDlgDEV_TransferSessions_ZentrovaB::WindowProc(message, wParam, lParam);
        if (m_grid.GetNumberRows() < 2) {
            PostMessage(WM_BENCH_LOOK);
            return 0;
        }
        m_grid.GotoRow(1, FALSE, -1);
        pAnswer->Arm();
        started = std::chrono::steady_clock::now();
        GetDlgItem(IDC_DEV_TSB_IMPORT_ALL)->SendMessage(BM_CLICK);
        return 0;
    }
};

void BM_ImportStickOfHundredHours(benchmark::State& state)
{
    const fs::path stick = MakeStick();
    if (stick.empty()) {
        state.SkipWithError("cannot write the stick");
        return;
    }
    g_pMPA_ParametersSet->SetParameter("TransferSessionsSource", "1");
    CRecordingUiServices ui;
    CUiServices* pPrevious = &AfxGetUiServices();
    AfxSetUiServices(&ui);
    CBasicDataAnswer answer;
    answer.CreateEx(0, nullptr, "answer", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    size_t nImported = 0;
    double dSeconds = 0;
    for (auto _ : state) {
        CTimedImport dialog(stick.string().c_str());
        dialog.pAnswer = &answer;
        dialog.DoModal();
        const auto ended = std::chrono::steady_clock::now();
        dSeconds = std::chrono::duration<double>(ended - dialog.started).count();
        state.SetIterationTime(dSeconds);
        nImported = dialog.m_importedFiles.size();
    }
    answer.DestroyWindow();
    AfxSetUiServices(pPrevious);
    state.counters["sessions"] = static_cast<double>(nImported);
    state.counters["s_per_session"] = nImported > 0 ? dSeconds / static_cast<double>(nImported) : 0;
    if (nImported != static_cast<size_t>(kSessions))
        state.SkipWithError("not every session was imported");
}

}  // namespace

int main(int argc, char** argv)
{
    SetDisplay(std::make_unique<CHeadlessDisplay>());
    CWinApp app("Morvex");
    return benchsetup::RunInStagedInstallation(argc, argv, "stick_import_bench", [](benchsetup::Tables&) {
        CurrentSubdeviceTypeKey = "SDE_ZENTROVA_B";
        benchmark::RegisterBenchmark("BM_ImportStickOfHundredHours", BM_ImportStickOfHundredHours)
            ->Unit(benchmark::kSecond)
            ->UseManualTime()
            ->Iterations(1);
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
}

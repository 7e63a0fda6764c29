// Timings of the training report, run by hand:
//   morvex_report_bench [--benchmark_filter=...]
//
// One hour of the scripted ride is recorded through the model-A live road,
// saved and opened again as a stored file with every model-A module row,
// in a recall document whose recalled signals page is the analysis pane's
// active page; the pane runs the analysis and fills its grid. The benchmark
// builds the training report of that page into the document's report with
// the staged report components, colours and page breaks on; the pages and
// elements are reported. The second benchmark prints that report to the "PDF file"
// printer; building and printing together aim below 1 s. With
// MORVEX_REPORT_BENCH_PDF naming a file the printed report is kept there, to
// compare the pages of two versions.

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/BroadcastUpdate.h"
#include "platform/afx/CPrintDialog.h"
#include "platform/afx/CView.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CDC.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "tests/support/RecordedRideHour.h"
#include "tools/bench/BenchInstallation.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_Document.h"
#include "views/pages/signals/CPFL_View_Signals_Recall.h"
#include "views/panes/analysis/CAnalysisBarView.h"
#include "views/reports/training/CMvxRep_PersonalFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class CBenchPane : public CAnalysisBarView {
public:
    CPFL_View_Signals* pPage = nullptr;

protected:
    CPFL_View_Signals* ActiveSignalsPage() const override { return pPage; }
};

struct ReportSetup {
    ReportSetup()
    {
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 1);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", 0);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_OnOff", 1);
        g_pMPA_ParametersSet->SetParameterBool("Report_PFL_PrintColors", TRUE);
        g_pMPA_ParametersSet->SetParameterBool("Report_PFL_PrintWithBreaks", TRUE);
        const CString path = testsupport::RecordRideHour("ZENTROVA_Bench_Report.pdb");
        auto list = std::make_unique<CMOPFL_RecallFiles>();
        pFile = testsupport::OpenModelAStoredFile(*list, path, TRUE);
        document.m_bAutoDelete = FALSE;
        document.m_pObjectTree = list.release();
        document.GetAnalyseHelper().SetDocumentFile(pFile);
        parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1600, 900), nullptr,
                        0);
        pPage = new CPFL_View_Signals_Recall;
        document.AddView(pPage);
        pPage->Create(nullptr, "signals", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1600, 450), &parent, 1, nullptr);
        pPage->OnInitialUpdate();
        const CMOID sessionId(CMOPFL_Session::TypeId, 0);
        auto* pSession = dynamic_cast<CMOPFL_Session*>(pFile->FindDescendant(&sessionId));
        auto* pWhole = pSession != nullptr ? dynamic_cast<CMOPFL_Interval*>(pSession->GetIntervals()->ChildAt(0))
                                           : nullptr;
        pPage->SetCurrentInterval(pSession, 0, pWhole, 0);
        pane = new CBenchPane;
        pane->pPage = pPage;
        pane->Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, CRect(0, 450, 1600, 900), &parent, 2, nullptr);
        SetAnalysesBarView(pane);
        pane->OnBroadcast(UPD_SIGNAL_VIEW_READY, 0, 0, 0, 0, 0);
        pane->OnBroadcast(UPD_INTERVAL_SELECTED, 1, 0, 0, 0, 0);
        user::PumpMessagesUntilIdle();
    }
    ~ReportSetup()
    {
        SetAnalysesBarView(nullptr);
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
    }

    CPFL_Document_Recall document;
    CMOPFL_Recall* pFile = nullptr;
    CWnd parent;
    CPFL_View_Signals_Recall* pPage = nullptr;
    CBenchPane* pane = nullptr;
};

ReportSetup* g_pSetup = nullptr;

void BM_TrainingReportOfAnHour(benchmark::State& state)
{
    ReportSetup& setup = *g_pSetup;
    CGrid_PFL_Analysis* pGrid = setup.pane->GetGridForFile(setup.pFile);
    if (pGrid == nullptr) {
        state.SkipWithError("no analysis grid for the recorded hour");
        return;
    }
    CReport& report = setup.document.GetReport();
    for (auto _ : state) {
        CMvxRep_PersonalFile writer;
        if (!writer.Build(report, setup.pPage))
            state.SkipWithError("the report did not build");
    }
    pGrid->SetSheetNumber(1, FALSE);
    state.counters["period_rows"] = static_cast<double>(pGrid->GetNumberRows());
    state.counters["module_columns"] = pGrid->GetNumberCols();
    state.counters["pages"] = report.GetPageCount();
    state.counters["elements"] = static_cast<double>(report.GetElements().size());
}
BENCHMARK(BM_TrainingReportOfAnHour)->Unit(benchmark::kMillisecond)->Iterations(5);

// The built report printed page by page to the "PDF file" printer, as the
// report page prints it: laid out once, each page drawn at offsets (0, 0).
void BM_PrintTrainingReportToPdf(benchmark::State& state)
{
    ReportSetup& setup = *g_pSetup;
    CReport& report = setup.document.GetReport();
    if (report.GetPageCount() == 0 && !CMvxRep_PersonalFile().Build(report, setup.pPage)) {
        state.SkipWithError("the report did not build");
        return;
    }
    const char* pszKeep = std::getenv("MORVEX_REPORT_BENCH_PDF");
    const std::string output = pszKeep != nullptr && *pszKeep != '\0'
                                   ? std::string(pszKeep)
                                   : (std::filesystem::temp_directory_path() / "morvex_report_bench.pdf").string();
    for (auto _ : state) {
        CPrintDialog printer(FALSE, PD_RETURNDC);
        if (!printer.GetDefaults() || printer.m_pd.hDC == nullptr) {
            state.SkipWithError("no printer");
            return;
        }
        CDC dc;
        dc.Attach(printer.m_pd.hDC);
        dc.m_bPrinting = TRUE;
        DOCINFO doc{};
        doc.cbSize = sizeof(doc);
        doc.lpszDocName = "report";
        doc.lpszOutput = output.c_str();
        if (dc.StartDoc(&doc) <= 0) {
            dc.Detach();
            state.SkipWithError("the job did not start");
            return;
        }
        for (int nPage = 0; nPage < report.GetPageCount(); ++nPage) {
            dc.StartPage();
            dc.SetMapMode(MM_LOMETRIC);
            report.SetCurrentPage(nPage);
            report.DrawPage(&dc, 0, 0);
            dc.EndPage();
        }
        dc.EndDoc();
        dc.Detach();
        GlobalFree(printer.m_pd.hDevMode);
        GlobalFree(printer.m_pd.hDevNames);
        printer.m_pd.hDevMode = nullptr;
        printer.m_pd.hDevNames = nullptr;
    }
    state.counters["pages"] = report.GetPageCount();
    state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(output));
    if (pszKeep == nullptr || *pszKeep == '\0')
        std::filesystem::remove(output);
}
BENCHMARK(BM_PrintTrainingReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return benchsetup::RunInStagedInstallation(argc, argv, "report_bench", [](benchsetup::Tables&) {
        if (GetHeadlessDisplay() == nullptr)
            return 1;
        // The "PDF file" printer is the default: no CUPS queues asked.
        AfxSetLpstatProgram("/nonexistent/lpstat");
        ReportSetup setup;
        g_pSetup = &setup;
        benchmark::RunSpecifiedBenchmarks();
        g_pSetup = nullptr;
        return 0;
    });
}

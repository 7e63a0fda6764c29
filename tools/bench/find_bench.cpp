// The find dialog of the personal files over 2 000 persons with 10 000
// indexed files: "List all records" of the date page sorted by date and
// by name, and the name page's "All" tab. One fill an iteration, inside
// the dialog's own loop on the headless display of a staged installation.
// Run by hand:
//   morvex_find_bench [--benchmark_filter=...]

#include "db/CMOTable.h"
#include "db/CMPE_PersonsSet.h"
#include "dialogs/find/CDlgMAI_FindFile.h"
#include "platform/afx/CWinApp.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Windows.h"
#include "tools/bench/BenchInstallation.h"

#include <memory>

namespace {

constexpr int kPersons = 2000;
constexpr int kFilesPerPerson = 5;
// ListAll holds every fill to this product, 2000 * 5 = 10000 rows, so the inserts and the check
// follow the same two constants.
constexpr int kFiles = kPersons * kFilesPerPerson;

// Person i gets the explicit ID i + 1, and its files carry the same number as PersonID, so no key
// has to be read back between the inserts. The 2 000 persons and 10 000 files go in as one
// transaction.
void AddPersonsAndFiles()
{
    CDaoDatabase* pDatabase = g_pMPE_PersonsSet->m_pDatabase;
    pDatabase->BeginTrans();
    for (int i = 0; i < kPersons; ++i) {
        CString last;
        // The letter cycles with i while the number grows: 26 gives "A00026" and 27 gives
        // "B00027". Names are unique, and their alphabetical order differs from the order of
        // insertion, so sorting by name has rows to move.
        last.Format("%c%05d", 'A' + i % 26, i);
        pDatabase->Execute("INSERT INTO [PERSONS] (ID, Lastname, Firstname, Sex, Birthyear) "
                           "VALUES (?1, ?2, 'RIDER', ?3, 1980)",
                           {COleVariant(static_cast<LONG>(i + 1)), COleVariant(last),
                            COleVariant(i % 2 == 0 ? "Male" : "Female")});
        for (int f = 0; f < kFilesPerPerson; ++f) {
            CString name;
            name.Format("p%05d_%d.pdb", i, f);
            // Days run from 0 to 3649 after 1 January 2012 and then wrap: person 730's first file
            // is 730 * 5 = 3650, day 0 again. With 10 000 files each date occurs two or three
            // times, so the date sort meets equal keys.
            const int nDay = (i * kFilesPerPerson + f) % 3650;
            pDatabase->Execute("INSERT INTO [FLs] (PersonID, FileType, Date, Height, Weight, SubDeviceType, [Group], "
                               "FileName) VALUES (?1, 'FILETYPE_PFL', ?2, 180, 75, 'SDE_ZENTROVA', 1, ?3)",
                               {COleVariant(static_cast<LONG>(i + 1)),
                                COleVariant(COleDateTime(2012, 1, 1, 8, 0, 0) + COleDateTimeSpan(nDay, 0, 0, 0)),
                                COleVariant(name)});
        }
    }
    pDatabase->CommitTrans();
}

// The benchmark functions receive only the state, so they reach the dialog through this pointer.
// It is set just while main's dialog object exists.
CDlgMAI_FindFile* g_pDialog = nullptr;

void ListAll(benchmark::State& state, int nSortColumn)
{
    CDlgMAI_FindFileDate& page = g_pDialog->m_datePage;
    // Column and field name are set as a pair before the first fill: 0 goes with "Name", 1 with
    // "Date".
    page.m_nSortColumn = nSortColumn;
    page.m_strSortField = nSortColumn == 0 ? "Name" : "Date";
    for (auto _ : state) {
        page.OnListAll();
        // A fill that lists too few or too many rows ends the run as an error instead of counting
        // as a timing.
        if (page.m_grid.GetNumberRows() != kFiles) {
            state.SkipWithError("not every file was listed");
            break;
        }
    }
    state.counters["rows"] = static_cast<double>(page.m_grid.GetNumberRows());
}

void BM_ListAllByDate(benchmark::State& state) { ListAll(state, 1); }
void BM_ListAllByName(benchmark::State& state) { ListAll(state, 0); }

void BM_AllPersonsTab(benchmark::State& state)
{
    CDlgMAI_FindFileName& page = g_pDialog->m_namePage;
    for (auto _ : state) {
        page.FillPersons(TRUE);
        if (page.m_personsGrid.GetNumberRows() != kPersons) {
            state.SkipWithError("not every person was listed");
            break;
        }
    }
    state.counters["rows"] = static_cast<double>(page.m_personsGrid.GetNumberRows());
}

// Runs the benchmarks from inside the dialog's loop, then ends it.
class CBenchRunner : public CWnd {
public:
    static constexpr UINT kRun = WM_APP + 0x3B0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kRun)
            return CWnd::WindowProc(message, wParam, lParam);
        // kRun is posted before DoModal, so it can be handled before the dialog has its window. It
        // then posts itself again until the handle exists.
        if (g_pDialog->GetSafeHwnd() == nullptr) {
            PostMessage(kRun);
            return 0;
        }
        // This call returns only after the registered benchmarks have run; EndDialog then lets
        // DoModal in main return.
        benchmark::RunSpecifiedBenchmarks();
        g_pDialog->EndDialog(IDCANCEL);
        return 0;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    SetDisplay(std::make_unique<CHeadlessDisplay>());
    CWinApp app("Morvex");
    return benchsetup::RunInStagedInstallation(argc, argv, "find_bench", [](benchsetup::Tables&) {
        // Rows already in the staged tables would upset the exact row counts the benchmarks check.
        // Files are deleted before the persons they refer to.
        g_pMPE_PersonsSet->m_pDatabase->Execute("DELETE FROM [FLs]");
        g_pMPE_PersonsSet->m_pDatabase->Execute("DELETE FROM [PERSONSSTATISTICDATA]");
        g_pMPE_PersonsSet->m_pDatabase->Execute("DELETE FROM [PERSONS]");
        AddPersonsAndFiles();
        benchmark::RegisterBenchmark("BM_ListAllByDate", BM_ListAllByDate)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ListAllByName", BM_ListAllByName)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_AllPersonsTab", BM_AllPersonsTab)->Unit(benchmark::kMillisecond);
        CBenchRunner runner;
        if (!runner.CreateEx(0, nullptr, "Bench", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0))
            return 1;
        CDlgMAI_FindFile dialog(16, nullptr);
        g_pDialog = &dialog;
        // Posted ahead of DoModal, which blocks until the dialog ends; the message waits in the
        // queue for the modal loop to dispatch it. g_pDialog has to be set by then, as the handler
        // reads it at once.
        runner.PostMessage(CBenchRunner::kRun);
        dialog.DoModal();
        g_pDialog = nullptr;
        runner.DestroyWindow();
        return 0;
    });
}

// The basic-data dialog's person list on the "All" tab with 10 000 persons
// in the personals database: one fill (query, rows, states) an iteration.
// The dialog runs modeless on the headless display of a staged
// installation. Run by hand:
//   morvex_basicdata_bench [--benchmark_filter=...]

#include "db/CMOTable.h"
#include "db/CMPE_PersonsSet.h"
#include "dialogs/persons/CDlgPFL_BasicData.h"
#include "platform/afx/CWinApp.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "session/CMOPFL_Person.h"
#include "tools/bench/BenchInstallation.h"

#include <memory>
#include <vector>

namespace {

constexpr int kPersons = 10000;

// Fills the database through the global persons set's own connection, so that set must be open
// before this runs.
void AddPersons()
{
    CDaoDatabase* pDatabase = g_pMPE_PersonsSet->m_pDatabase;
    // One transaction spans all the inserts, so they are committed together rather than row by
    // row.
    pDatabase->BeginTrans();
    for (int i = 0; i < kPersons; ++i) {
        CString last;
        // The running number keeps the names unique while the first letter cycles through the
        // alphabet: 0 gives A00000, 27 gives B00027.
        last.Format("%c%05d", 'A' + i % 26, i);
        pDatabase->Execute("INSERT INTO [PERSONS] (Lastname, Firstname, Email, Sex, Birthyear) "
                           "VALUES (?1, 'RIDER', 'r@x.org', ?2, 1980)",
                           {COleVariant(last), COleVariant(i % 2 == 0 ? "Male" : "Female")});
    }
    pDatabase->CommitTrans();
}

void BM_FillAllPersons(benchmark::State& state)
{
    std::vector<CMOPFL_Person*> persons;
    CDlgPFL_BasicData dialog("SDE_ZENTROVA", &persons, nullptr, nullptr, CDlgPFL_BasicData::ModeCreateFiles, nullptr);
    dialog.m_nPersonCount = 1;
    // Created once ahead of the loop, so only the refills are timed.
    if (!dialog.Create(dialog.m_nTemplateId, nullptr)) {
        state.SkipWithError("the dialog was not made");
        return;
    }
    for (auto _ : state) {
        dialog.FillPersonsGrid();
        // Holds only if a fill replaces the earlier rows; appending would give 20000 on the second
        // iteration.
        if (dialog.m_personGrid.GetNumberRows() != kPersons) {
            state.SkipWithError("not every person was listed");
            break;
        }
    }
    state.counters["rows"] = static_cast<double>(dialog.m_personGrid.GetNumberRows());
    dialog.DestroyWindow();
    // The dialog got this list by address; the persons left in it are deleted here, once the
    // window is gone.
    for (CMOPFL_Person* p : persons)
        delete p;
}

}  // namespace

int main(int argc, char** argv)
{
    SetDisplay(std::make_unique<CHeadlessDisplay>());
    CWinApp app("Morvex");
    return benchsetup::RunInStagedInstallation(argc, argv, "basicdata_bench", [](benchsetup::Tables&) {
        // Inserted once here because the library may call the benchmark function repeatedly while
        // settling the iteration count, and a second insertion would break the row check.
        AddPersons();
        benchmark::RegisterBenchmark("BM_FillAllPersons", BM_FillAllPersons)->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
}

// Timings of the database layer on keyed files in a temporary folder:
// opening a file, adding 100 000 rows in one transaction and reading them
// back, each through the recordset the program uses and through a bare
// statement (what the engine itself costs). Run by hand:
//   morvex_dao_bench [--benchmark_filter=...]

#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/DaoKeys.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Each benchmark works on the Samples table, which CreateSamples makes in a keyed file under
// g_dir, the folder that main sets up first and removes at the end. Insert benchmarks start from
// an empty file on each iteration, while the open and read benchmarks share the one from
// FilledFile. The recordset and the bare statement do the same work on the same values, so the gap
// between their times is what the recordset layer adds. Changes to one side belong in the other
// too.
constexpr int kRows = 100000;
constexpr const char* kPassword = "brenvaltik";

std::filesystem::path g_dir;

CString Connect()
{
    return CString(";PWD=") + kPassword;
}

// Removing a file that does not exist is no error, so the first call for a name works like the
// later ones.
CString FreshPath(const char* name)
{
    const std::filesystem::path path = g_dir / name;
    std::filesystem::remove(path);
    return CString(path.string());
}

void CreateSamples(CDaoDatabase& db)
{
    CDaoTableDef def(&db);
    def.Create("Samples");
    def.CreateField("ID", dbLong, 4, dbAutoIncrField);
    def.CreateField("Name", dbText, 50);
    def.CreateField("Count", dbLong, 4);
    def.CreateField("Value", dbDouble, 8);
    // The date is kept as a number of days, which is why the bare statement binds and reads this
    // column as a double.
    def.CreateField("When", dbDate, 8);
    // Until Append the fields are only gathered in def; this call makes the table in the database.
    def.Append();
}

class CSampleSet : public CDaoRecordset {
public:
    explicit CSampleSet(CDaoDatabase* db) : CDaoRecordset(db) {}

    CString GetDefaultSQL() override { return "[Samples]"; }
    // One exchange serves both directions: it fills the members when a row is loaded and hands
    // them over on Update. SetFieldType has to come before the DFX calls.
    void DoFieldExchange(CDaoFieldExchange* pFX) override
    {
        pFX->SetFieldType(CDaoFieldExchange::outputColumn);
        DFX_Long(pFX, "[ID]", m_ID);
        DFX_Text(pFX, "[Name]", m_Name);
        DFX_Long(pFX, "[Count]", m_Count);
        DFX_Double(pFX, "[Value]", m_Value);
        DFX_DateTime(pFX, "[When]", m_When);
    }

    LONG m_ID = 0;
    CString m_Name;
    LONG m_Count = 0;
    double m_Value = 0;
    COleDateTime m_When;
};

void InsertWithRecordset(CDaoDatabase& db)
{
    CSampleSet set(&db);
    set.Open(dbOpenDynaset, "SELECT * FROM [Samples]");
    // One transaction spans all the rows, so the timing is not dominated by a commit for each row.
    db.BeginTrans();
    for (int i = 0; i < kRows; ++i) {
        // AddNew starts a blank row, so the members are set after it and written by Update. m_ID
        // is left alone because the engine numbers the rows.
        set.AddNew();
        set.m_Name.Format("Sample %d", i);
        set.m_Count = i;
        set.m_Value = i * 0.25;
        // Rows lie one minute apart: row 1440 gets 45001.0, a full day after row 0. The divisor is
        // a double to keep the fraction.
        set.m_When = COleDateTime(45000.0 + i / 1440.0);
        set.Update();
    }
    db.CommitTrans();
}

void InsertWithStatement(CDaoDatabase& db)
{
    db.BeginTrans();
    // When is an SQL keyword and has to be quoted. Prepared once, the statement is reused for
    // every row.
    CDaoStatement insert(db.Connection().Handle(),
                         "INSERT INTO Samples (Name, Count, Value, `When`) VALUES (?1, ?2, ?3, ?4)");
    for (int i = 0; i < kRows; ++i) {
        insert.BindText(1, "Sample " + std::to_string(i));
        insert.BindInt(2, i);
        insert.BindDouble(3, i * 0.25);
        insert.BindDouble(4, 45000.0 + i / 1440.0);
        insert.Step();
        // Readies the statement to be bound and run again for the next row.
        insert.Reset();
    }
    db.CommitTrans();
}

// A keyed file of kRows rows, made once for the reading benchmarks.
const CString& FilledFile()
{
    // The library may call a benchmark function several times while it settles the iteration
    // count; the static runs the lambda once for all of them.
    static const CString path = [] {
        const CString p = FreshPath("filled.pdb");
        CDaoDatabase db;
        db.Create(p, CString(dbLangGeneral) + ";pwd=" + kPassword);
        CreateSamples(db);
        InsertWithStatement(db);
        return p;
    }();
    return path;
}

void BM_OpenKeyedFile(benchmark::State& state)
{
    // Called before the loop so that making the file is not timed.
    const CString& path = FilledFile();
    AfxDaoKeyForPassword(kPassword); // derived once per process, as in the program
    for (auto _ : state) {
        CDaoDatabase db;
        db.Open(path, TRUE, FALSE, Connect());
        db.Close();
    }
}

template <void (*Insert)(CDaoDatabase&)>
void BM_Insert(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        CDaoDatabase db;
        // The previous iteration's db is already destroyed here, so its file can be removed and
        // made anew, outside the timing.
        db.Create(FreshPath("insert.pdb"), CString(dbLangGeneral) + ";pwd=" + kPassword);
        CreateSamples(db);
        state.ResumeTiming();
        Insert(db);
    }
    // Gives rows per second: 3 iterations count as 300000 items.
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReadWithRecordset(benchmark::State& state)
{
    CDaoDatabase db;
    db.Open(FilledFile(), TRUE, FALSE, Connect());
    for (auto _ : state) {
        // A new set for each pass, so running the query is timed along with the rows.
        CSampleSet set(&db);
        set.Open(dbOpenDynaset, "SELECT * FROM [Samples] ORDER BY [ID]");
        double sum = 0;
        long rows = 0;
        for (; !set.IsEOF(); set.MoveNext()) {
            sum += set.m_Value + set.m_Count + set.m_Name.GetLength() + static_cast<DATE>(set.m_When);
            ++rows;
        }
        // Keeps the compiler from dropping the sum, and with it the reads.
        benchmark::DoNotOptimize(sum);
        if (rows != kRows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReadWithStatement(benchmark::State& state)
{
    CDaoDatabase db;
    db.Open(FilledFile(), TRUE, FALSE, Connect());
    for (auto _ : state) {
        CDaoStatement select(db.Connection().Handle(),
                             "SELECT ID, Name, Count, Value, `When` FROM Samples ORDER BY ID");
        double sum = 0;
        long rows = 0;
        while (select.Step()) {
            // Columns count from 0 here, while the parameters of the insert count from 1: 3 is
            // Value, 2 Count, 1 Name, 4 When.
            sum += select.ColumnDouble(3) + select.ColumnInt(2) + select.ColumnText(1).size() +
                   select.ColumnDouble(4);
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
        if (rows != kRows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(BM_OpenKeyedFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insert<InsertWithRecordset>)->Name("BM_InsertWithRecordset")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insert<InsertWithStatement>)->Name("BM_InsertWithStatement")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWithRecordset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWithStatement)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The process id keeps runs at the same time in separate folders.
    g_dir = std::filesystem::temp_directory_path() / ("morvex_dao_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_dir);
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (CException* e) {
        std::fprintf(stderr, "%s\n", e->GetErrorMessageText().GetString());
        // The exception comes as a pointer and is freed through Delete, after its message has been
        // printed.
        e->Delete();
        std::filesystem::remove_all(g_dir);
        return 1;
    }
    benchmark::Shutdown();
    std::filesystem::remove_all(g_dir);
    return 0;
}

// Timing of the model-B session import: a session file of one hour (360 000
// samples of the simulated bike's ride, with a marker every minute) made
// by the bike's storage, imported into a new personal file copied from the
// template of a staged installation in a temporary folder, indexed in its
// personals database, filled and saved. Each run starts without the file
// and its index row. Run by hand:
//   morvex_import_bench [--benchmark_filter=...]

#include "db/CMOTable.h"
#include "db/CMPE_PersonsSet.h"
#include "device/CCommunicationZentRovaB.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/COleVariant.h"
#include "tools/bench/BenchInstallation.h"
#include "tools/bikesim/ModelBBikeSim.h"
#include "tools/bikesim/ZseFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr int kSeconds = 60 * 60;
constexpr int kSamples = 100 * kSeconds;

std::string WriteOneHourFile()
{
    bikesim::ZseFileDescription description;
    const bikesim::ZseSessionDescription session = bikesim::ModelBRecordedSession(kSeconds);
    description.sessions.push_back(session);
    const std::string path = std::string(WorkingDirectory.GetString()) + "one_hour.zse";
    if (!bikesim::WriteZseFile(path, bikesim::MakeZseFile(description)))
        return std::string();
    return path;
}

LONG AddRider()
{
    CDaoDatabase& personals = *g_pMPE_PersonsSet->m_pDatabase;
    personals.Execute("INSERT INTO [PERSONS] (Lastname, Firstname, Height, Weight) VALUES ('Novak', 'Jana', 168, 64.5)");
    CMPE_PersonsSet persons(&personals);
    persons.OpenSql("SELECT * FROM [PERSONS] ORDER BY ID DESC", FALSE);
    return persons.m_ID;
}

void BM_ImportOneHourSession(benchmark::State& state)
{
    const std::string source = WriteOneHourFile();
    if (source.empty()) {
        state.SkipWithError("cannot write the session file");
        return;
    }
    CTransferHelper request;
    request.m_nPersonId = AddRider();
    request.m_strFilePath = source.c_str();
    std::uintmax_t nBytes = 0;
    for (auto _ : state) {
        CCommunicationZentRovaB comm;
        CString strFile;
        if (comm.TransferFromLogger(request, FALSE, strFile) != 0) {
            state.SkipWithError("the import failed");
            break;
        }
        state.PauseTiming();
        nBytes = std::filesystem::file_size(strFile.GetString());
        std::filesystem::remove(strFile.GetString());
        g_pMPE_PersonsSet->m_pDatabase->Execute(
            "DELETE FROM [FLs] WHERE FileName = ?1",
            {COleVariant(std::filesystem::path(strFile.GetString()).filename().string().c_str())});
        state.ResumeTiming();
    }
    state.counters["source_MB"] = static_cast<double>(std::filesystem::file_size(source)) / (1024.0 * 1024.0);
    state.counters["file_MB"] = static_cast<double>(nBytes) / (1024.0 * 1024.0);
    state.counters["samples"] = kSamples;
}

} // namespace

BENCHMARK(BM_ImportOneHourSession)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchsetup::RunInStagedInstallation(argc, argv, "import_bench", [](benchsetup::Tables&) {
        CurrentSubdeviceTypeKey = "SDE_ZENTROVA_B";
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
}

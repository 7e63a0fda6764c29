// Timings of a personal file with one hour of recording: every channel of
// model A at 200 samples per second, as the monitor records it. Saving
// goes through the monitor file's Save (person, signals, the session with
// its sample blobs, intervals), loading through a recall file's Init and
// Load, each on a copy of the template in a staged installation in a
// temporary folder. The saved file's size is reported with the save.
// Run by hand:
//   morvex_pfl_bench [--benchmark_filter=...]

#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/COpenFileHelper.h"
#include "platform/dao/COleVariant.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_SignalContainer.h"
#include "tools/bench/StagedInstallation.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kSecondsPerHour = 60 * 60;
constexpr int kSamples = CMOPFL_SignalContainer::BaseRate * kSecondsPerHour;
constexpr int kModelAChannels = 6;
const DATE kStart = COleDateTime(2024, 3, 7, 9, 0, 0).m_dt;

// One rider handed to the monitor file.
class CBenchPersonList : public CMonitorPersonList {
public:
    int GetPersonCount() const override { return m_pPerson != nullptr ? 1 : 0; }
    CMOPFL_Person* GetPersonAt(int) const override { return m_pPerson; }
    CMOPFL_Person* m_pPerson = nullptr;
};

// A copy of the template with the rider's [GENERAL] row.
CString NewPersonalFile(const char* name)
{
    const std::filesystem::path path = std::filesystem::path(PersonalFilesDirectory.GetString()) / name;
    std::filesystem::remove(path);
    std::filesystem::copy_file(std::filesystem::path(PersonalFilesDirectory.GetString()) / "Template" /
                                   "PersonalFileTemplate.pdb",
                               path);
    CDaoDatabase file;
    file.Open(path.string().c_str(), TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
    file.Execute("DELETE FROM [General]");
    file.Execute("INSERT INTO [General] (LastName, FirstName, Date, SubDeviceType, [Group]) VALUES (?1, ?2, ?3, ?4, 1)",
                 {COleVariant("Novak"), COleVariant("Jana"), COleVariant(COleDateTime(kStart)),
                  COleVariant("SDE_ZENTROVA")});
    file.Close();
    return CString(path.string().c_str());
}

// A monitor file on the path with one hour recorded in every channel;
// the list owns it. Answers the number of channels filled.
int RecordOneHour(CMOPFL_MonitorFiles& list, const CString& path, CMOPFL_Monitor*& pFile)
{
    auto* pPerson = new CMOPFL_MoPerson;
    pPerson->SetValueById(PFLPERSON_FILENAME, &path, FALSE);
    CBenchPersonList riders;
    riders.m_pPerson = pPerson;
    CMonitorPersonList::Set(&riders);
    pFile = dynamic_cast<CMOPFL_Monitor*>(CreateObjectByTypeId(3101, "monitor"));
    list.InsertChild(pFile, -1, FALSE);
    COpenFile entry;
    entry.m_strSubDeviceType = "SDE_ZENTROVA";
    CMOII_PFL info(&entry);
    pFile->Init(&info);
    CMonitorPersonList::Set(nullptr);
    pFile->Load(-1);
    pFile->AddMonitorSession(CMOPFL_SignalContainer::BaseRate, kStart, "One hour");

    int nChannels = 0;
    const CMOID containerId(CMOPFL_SignalContainer::TypeId, 0);
    for (CMorvexObj* p = pFile->NextDescendant(&containerId, -1, nullptr); p != nullptr;
         p = pFile->NextDescendant(&containerId, -1, p)) {
        auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(p);
        if (pContainer == nullptr)
            continue;
        // A signal that changes every sample, as force and the pedals do.
        pContainer->m_Samples.SetSize(kSamples);
        for (int i = 0; i < kSamples; ++i)
            pContainer->m_Samples[i] = static_cast<short>((i * 37 + nChannels * 1000) % 4096);
        ++nChannels;
    }
    return nChannels;
}

void BM_SaveOneHourSession(benchmark::State& state)
{
    std::uintmax_t nBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const CString path = NewPersonalFile("save.pdb");
        auto list = std::make_unique<CMOPFL_MonitorFiles>();
        CMOPFL_Monitor* pFile = nullptr;
        if (RecordOneHour(*list, path, pFile) != kModelAChannels) {
            state.SkipWithError("the monitor file does not have the channels of model A");
            break;
        }
        state.ResumeTiming();
        pFile->Save();
        state.PauseTiming();
        list.reset();
        nBytes = std::filesystem::file_size(path.GetString());
        state.ResumeTiming();
    }
    state.counters["file_MB"] = static_cast<double>(nBytes) / (1024.0 * 1024.0);
    state.counters["samples"] = static_cast<double>(kSamples) * kModelAChannels;
    state.SetBytesProcessed(state.iterations() * kSamples * kModelAChannels * static_cast<int64_t>(sizeof(short)));
}

// The file of one saved hour, made once for the loading benchmark.
const CString& SavedFile()
{
    static const CString path = [] {
        const CString p = NewPersonalFile("load.pdb");
        CMOPFL_MonitorFiles list;
        CMOPFL_Monitor* pFile = nullptr;
        RecordOneHour(list, p, pFile);
        pFile->Save();
        return p;
    }();
    return path;
}

void BM_LoadOneHourSession(benchmark::State& state)
{
    const CString& path = SavedFile();
    for (auto _ : state) {
        CMOPFL_RecallFiles list;
        auto* pFile = dynamic_cast<CMOPFL_Recall*>(CreateObjectByTypeId(3121, path));
        list.InsertChild(pFile, -1, FALSE);
        COpenFile entry;
        entry.m_strSubDeviceType = "SDE_ZENTROVA";
        CMOII_PFL info(&entry);
        pFile->Init(&info);
        pFile->Load(-1);

        long long nSamples = 0;
        const CMOID containerId(CMOPFL_SignalContainer::TypeId, 0);
        for (CMorvexObj* p = pFile->NextDescendant(&containerId, -1, nullptr); p != nullptr;
             p = pFile->NextDescendant(&containerId, -1, p)) {
            if (const auto* pContainer = dynamic_cast<const CMOPFL_SignalContainer*>(p))
                nSamples += pContainer->m_Samples.GetSize();
        }
        if (nSamples != static_cast<long long>(kSamples) * kModelAChannels) {
            state.SkipWithError("the loaded file does not hold the hour in every channel");
            break;
        }
    }
    state.counters["file_MB"] =
        static_cast<double>(std::filesystem::file_size(path.GetString())) / (1024.0 * 1024.0);
    state.SetBytesProcessed(state.iterations() * kSamples * kModelAChannels * static_cast<int64_t>(sizeof(short)));
}

} // namespace

BENCHMARK(BM_SaveOneHourSession)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOneHourSession)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const int nResult = RunInStagedInstallation("pfl_bench", [](CMOMVX_Errors&, CMOTables&) {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
    benchmark::Shutdown();
    return nResult;
}

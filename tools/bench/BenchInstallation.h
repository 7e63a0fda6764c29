#pragma once
// What the benchmarks of personal files share: a staged installation of
// their own in a temporary folder with a fresh settings file (so the
// shipped passwords apply), the parameter tables open around the run, and
// model-A riders' files made from the template and opened as the monitor
// or as a stored file.

#include "db/CMOTables.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "model/COpenFileHelper.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CException.h"
#include "platform/base/Registry.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/COleVariant.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_SignalContainer.h"
#include "tests/support/ModelAFiles.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#ifndef MORVEX_STAGING_DIR
#error "MORVEX_STAGING_DIR must name the staged installation"
#endif

namespace benchsetup {

// The registry, the error list and the open parameter tables of a run.
struct Tables {
    CMORuntimeClasses registry;
    CMOMVX_Errors errors;
    CMOTables tables;
};

// Google Benchmark's main inside the installation: body runs with the
// tables open (it runs the benchmarks itself) and answers the exit code;
// an exception of the framework is reported and answers 1.
inline int RunInStagedInstallation(int argc, char** argv, const char* name, const std::function<int(Tables&)>& body)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (std::string("morvex_") + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy(MORVEX_STAGING_DIR, dir / "install", std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(dir / "config");
    ::setenv("XDG_CONFIG_HOME", (dir / "config").string().c_str(), 1);
    AfxRegistryReload();
    if (!SetWorkingDirectory((dir / "install").string().c_str())) {
        std::fprintf(stderr, "cannot enter %s\n", (dir / "install").string().c_str());
        return 1;
    }
    BuildProgramPaths();

    int nResult = 0;
    try {
        Tables tables;
        tables.tables.Init();
        nResult = body(tables);
    } catch (CException* e) {
        TCHAR szMessage[512] = {};
        e->GetErrorMessage(szMessage, 512);
        std::fprintf(stderr, "%s: %s\n", name, szMessage);
        e->Delete();
        nResult = 1;
    }
    benchmark::Shutdown();
    std::filesystem::remove_all(dir);
    return nResult;
}

// The model-A riders' files the benchmarks record into and read.
using testsupport::kRideStart;
inline CString NewPersonalFile(const char* name) { return testsupport::NewModelAPersonalFile(name); }
using testsupport::InitModelAFile;
inline CMOPFL_Monitor* OpenMonitorFile(CMOPFL_MonitorFiles& list, const CString& path, BOOL bLoadAllModules = FALSE)
{
    return testsupport::OpenModelAMonitorFile(list, path, bLoadAllModules);
}
inline CMOPFL_Recall* OpenStoredFile(CMOPFL_RecallFiles& list, const CString& path, BOOL bLoadAllModules = FALSE)
{
    return testsupport::OpenModelAStoredFile(list, path, bLoadAllModules);
}

// The samples of every signal container of the file, and how many
// containers hold them.
inline long long CountRecordedSamples(const CMOPFL* pFile, int* pContainers)
{
    long long nSamples = 0;
    *pContainers = 0;
    const CMOID containerId(CMOPFL_SignalContainer::TypeId, 0);
    for (CMorvexObj* p = pFile->NextDescendant(&containerId, -1, nullptr); p != nullptr;
         p = pFile->NextDescendant(&containerId, -1, p)) {
        if (const auto* pContainer = dynamic_cast<const CMOPFL_SignalContainer*>(p)) {
            nSamples += pContainer->m_Samples.GetSize();
            ++*pContainers;
        }
    }
    return nSamples;
}

// Loading the stored file as a recall file, once an iteration; an error
// when it does not hold nSamples in nContainers signal containers.
inline void BenchmarkLoading(benchmark::State& state, const CString& path, long long nSamples, int nContainers)
{
    for (auto _ : state) {
        CMOPFL_RecallFiles list;
        const CMOPFL_Recall* pFile = OpenStoredFile(list, path);
        int nFound = 0;
        if (CountRecordedSamples(pFile, &nFound) != nSamples || nFound != nContainers) {
            state.SkipWithError("the stored file does not hold the samples in every container");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * nSamples * static_cast<int64_t>(sizeof(short)));
}

} // namespace benchsetup

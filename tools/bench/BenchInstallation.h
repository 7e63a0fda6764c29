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

inline const DATE kRideStart = COleDateTime(2024, 3, 7, 9, 0, 0).m_dt;

// One rider handed to the monitor file.
class CBenchPersonList : public CMonitorPersonList {
public:
    int GetPersonCount() const override { return m_pPerson != nullptr ? 1 : 0; }
    CMOPFL_Person* GetPersonAt(int) const override { return m_pPerson; }
    CMOPFL_Person* m_pPerson = nullptr;
};

// A copy of the template in the personal files' folder with a model-A
// rider's [GENERAL] row; answers its path.
inline CString NewPersonalFile(const char* name)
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
                 {COleVariant("Novak"), COleVariant("Jana"), COleVariant(COleDateTime(kRideStart)),
                  COleVariant("SDE_ZENTROVA")});
    file.Close();
    return CString(path.string().c_str());
}

// A new personal file of model A in its list, initialised and loaded.
inline void InitModelAFile(CMorvexObj& list, CMOPFL* pFile, BOOL bLoadAllModules)
{
    pFile->SetLoadAllAMs(bLoadAllModules);
    list.InsertChild(pFile, -1, FALSE);
    COpenFile entry;
    entry.m_strSubDeviceType = "SDE_ZENTROVA";
    CMOII_PFL info(&entry);
    pFile->Init(&info);
    pFile->Load(-1);
}

// The rider's file opened as the monitor opens it, without a session; the
// list owns it. With bLoadAllModules every module row of model A is loaded,
// not only those the monitor shows.
inline CMOPFL_Monitor* OpenMonitorFile(CMOPFL_MonitorFiles& list, const CString& path, BOOL bLoadAllModules = FALSE)
{
    auto* pPerson = new CMOPFL_MoPerson;
    pPerson->SetValueById(PFLPERSON_FILENAME, &path, FALSE);
    CBenchPersonList riders;
    riders.m_pPerson = pPerson;
    CMonitorPersonList::Set(&riders);
    auto* pFile = dynamic_cast<CMOPFL_Monitor*>(CreateObjectByTypeId(3101, "monitor"));
    InitModelAFile(list, pFile, bLoadAllModules);
    CMonitorPersonList::Set(nullptr);
    return pFile;
}

// The rider's file as it is stored, opened as a recall file; the list owns
// it. bLoadAllModules as for the monitor.
inline CMOPFL_Recall* OpenStoredFile(CMOPFL_RecallFiles& list, const CString& path, BOOL bLoadAllModules = FALSE)
{
    auto* pFile = dynamic_cast<CMOPFL_Recall*>(CreateObjectByTypeId(3121, path));
    InitModelAFile(list, pFile, bLoadAllModules);
    return pFile;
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

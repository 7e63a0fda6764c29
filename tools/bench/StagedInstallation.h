#pragma once
// The benchmarks on the program's databases run in a staged installation of
// their own: a copy of the build's staging folder in a temporary folder,
// made the working directory, with the settings file in a fresh folder so
// the shipped passwords apply. The folder goes when they end.

#include "db/CMOTables.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CException.h"
#include "platform/base/Registry.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#ifndef MORVEX_STAGING_DIR
#error "MORVEX_STAGING_DIR must name the staged installation"
#endif

// Runs fnRun in the installation with the type-id registry, the program's
// error list and its tables open; a framework exception ends it with its
// message. Answers fnRun's exit code, 1 when the installation cannot be
// entered or an exception ended it.
inline int RunInStagedInstallation(const char* lpszName, const std::function<int(CMOMVX_Errors&, CMOTables&)>& fnRun)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("morvex_" + std::string(lpszName) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy(MORVEX_STAGING_DIR, dir / "install", std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(dir / "config");
    ::setenv("XDG_CONFIG_HOME", (dir / "config").string().c_str(), 1);
    AfxRegistryReload();
    int nResult = 1;
    if (!SetWorkingDirectory((dir / "install").string().c_str())) {
        std::fprintf(stderr, "cannot enter %s\n", (dir / "install").string().c_str());
    } else {
        BuildProgramPaths();
        try {
            CMORuntimeClasses registry;
            CMOMVX_Errors errors;
            CMOTables tables;
            tables.Init();
            nResult = fnRun(errors, tables);
        } catch (CException* e) {
            TCHAR szMessage[512] = {};
            e->GetErrorMessage(szMessage, 512);
            std::fprintf(stderr, "%s: %s\n", lpszName, szMessage);
            e->Delete();
            nResult = 1;
        }
    }
    std::filesystem::remove_all(dir);
    return nResult;
}

/*
 * Builds, enters and removes the folder tree in which a kill test runs.
 */
#include "tools/killtest/CKillTestEnvironment.h"

#include "model/MorvexGlobals.h"
#include "platform/base/Registry.h"

#include <cstdlib>
#include <stdexcept>

void CKillTestEnvironment::Create(const std::filesystem::path& staging) const
{
    // The copy below refuses files that already exist, so the old tree goes first.
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root);
    std::filesystem::copy(staging, Install(), std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(Config());
}

void CKillTestEnvironment::Enter() const
{
    ::setenv("XDG_CONFIG_HOME", Config().c_str(), 1);
    // Reloaded only now that the new folder is set.
    AfxRegistryReload();
    if (!SetWorkingDirectory(Install().c_str()))
        throw std::runtime_error("cannot work in " + Install().string());
    BuildProgramPaths();
}

void CKillTestEnvironment::Remove() const
{
    // A failed removal is ignored, not thrown.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

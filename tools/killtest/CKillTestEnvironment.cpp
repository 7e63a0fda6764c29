#include "tools/killtest/CKillTestEnvironment.h"

#include "db/CMOTables.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "platform/base/Registry.h"

#include <cstdlib>
#include <stdexcept>

void CKillTestEnvironment::Create(const std::filesystem::path& staging) const
{
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root);
    std::filesystem::copy(staging, Install(), std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(Config());
}

void CKillTestEnvironment::Enter() const
{
    ::setenv("XDG_CONFIG_HOME", Config().c_str(), 1);
    AfxRegistryReload();
    if (!SetWorkingDirectory(Install().c_str()))
        throw std::runtime_error("cannot work in " + Install().string());
    BuildProgramPaths();
}

void CKillTestEnvironment::Remove() const
{
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

CKillTestProgram::CKillTestProgram(bool bTables)
{
    // A test program may have its registry already.
    if (g_pMORuntimeClasses == nullptr)
        m_classes = std::make_unique<CMORuntimeClasses>();
    m_errors = std::make_unique<CMOMVX_Errors>();
    if (bTables) {
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
    }
}

CKillTestProgram::~CKillTestProgram()
{
    m_tables.reset();
    m_errors.reset();
    m_classes.reset();
}

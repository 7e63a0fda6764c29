/*
 * Sets up the registry, the error list and, if asked, the tables, and releases them in reverse
 * order.
 */
#include "tools/killtest/CKillTestProgram.h"

#include "db/CMOTables.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"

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
    // Null when a registry already existed, so that one stays.
    m_classes.reset();
}

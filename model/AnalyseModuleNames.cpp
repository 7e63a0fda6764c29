/*
 * Holds one process-wide provider pointer and sends the free look-ups through it; with no provider
 * or a null key they answer an empty string or -1 themselves.
 */
#include "model/AnalyseModuleNames.h"

namespace {
CAnalyseModuleNames* g_pNames = nullptr;
} // namespace

CAnalyseModuleNames* CAnalyseModuleNames::Get()
{
    return g_pNames;
}

// The pointer is only stored and handed back, never deleted here.
CAnalyseModuleNames* CAnalyseModuleNames::Set(CAnalyseModuleNames* pNames)
{
    CAnalyseModuleNames* pPrevious = g_pNames;
    g_pNames = pNames;
    return pPrevious;
}

CString GetAnalyseModuleName(LPCTSTR lpszKey)
{
    if (g_pNames == nullptr || lpszKey == nullptr)
        return CString();
    return g_pNames->GetAnalyseModuleName(lpszKey);
}

int GetAnalyseModuleKeyTypeId(LPCTSTR lpszKey)
{
    if (g_pNames == nullptr || lpszKey == nullptr)
        return -1;
    return g_pNames->GetKeyTypeId(lpszKey);
}

#include "app/CShellDialogs.h"

namespace {
CShellDialogs* g_pShellDialogs = nullptr;
}

CShellDialogs* CShellDialogs::Get()
{
    return g_pShellDialogs;
}

CShellDialogs* CShellDialogs::Set(CShellDialogs* pDialogs)
{
    CShellDialogs* pPrevious = g_pShellDialogs;
    g_pShellDialogs = pDialogs;
    return pPrevious;
}

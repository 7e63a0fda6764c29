#include "app/CShellDialogs.h"

#include <utility>

namespace {
CShellDialogs* g_pShellDialogs = nullptr;
}

CShellDialogs* CShellDialogs::Get()
{
    return g_pShellDialogs;
}

CShellDialogs* CShellDialogs::Set(CShellDialogs* pDialogs)
{
    return std::exchange(g_pShellDialogs, pDialogs);
}

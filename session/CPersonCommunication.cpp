/*
 * Keeps the one installed registry pointer; Set swaps it without deleting the old one, which goes
 * back to the caller.
 */
#include "session/CPersonCommunication.h"

namespace {
CPersonWorkerRegistry* g_pWorkerRegistry = nullptr;
} // namespace

CPersonWorkerRegistry* CPersonWorkerRegistry::Get()
{
    return g_pWorkerRegistry;
}

CPersonWorkerRegistry* CPersonWorkerRegistry::Set(CPersonWorkerRegistry* pRegistry)
{
    CPersonWorkerRegistry* pPrevious = g_pWorkerRegistry;
    g_pWorkerRegistry = pRegistry;
    return pPrevious;
}

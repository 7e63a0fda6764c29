/*
 * Holds the installed main frame without owning it; Set returns the former one, so it can be
 * restored.
 */
#include "model/CMainFrameAccess.h"

namespace {
CMainFrameAccess* g_pMainFrameAccess = nullptr;
}

CMainFrameAccess* CMainFrameAccess::Get() { return g_pMainFrameAccess; }

CMainFrameAccess* CMainFrameAccess::Set(CMainFrameAccess* pAccess)
{
    CMainFrameAccess* pPrevious = g_pMainFrameAccess;
    g_pMainFrameAccess = pAccess;
    return pPrevious;
}

#include "views/CChildFrameHost.h"

namespace {
CChildFrameHost* g_pChildFrameHost = nullptr;
}

CChildFrameHost* CChildFrameHost::Get()
{
    return g_pChildFrameHost;
}

CChildFrameHost* CChildFrameHost::Set(CChildFrameHost* pHost)
{
    CChildFrameHost* pPrevious = g_pChildFrameHost;
    g_pChildFrameHost = pHost;
    return pPrevious;
}

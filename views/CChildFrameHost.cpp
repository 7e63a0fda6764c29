/*
 * Keeps the current host in one pointer that Get reads and Set swaps, without owning it.
 */
#include "views/CChildFrameHost.h"

#include <utility>

namespace {
CChildFrameHost* g_pChildFrameHost = nullptr;
}

CChildFrameHost* CChildFrameHost::Get()
{
    return g_pChildFrameHost;
}

CChildFrameHost* CChildFrameHost::Set(CChildFrameHost* pHost)
{
    return std::exchange(g_pChildFrameHost, pHost);
}

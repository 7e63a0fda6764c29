#include "controls/chart/CMGraphSeriesSource.h"

#include "model/MorvexHelpers.h"
#include "session/CMOModule.h"

Gdiplus::ARGB CMGraphSeriesSource::ModuleArgb(const CMOModule* pModule)
{
    if (pModule == nullptr)
        return 0xFFFFFFFF;
    return SwapRedBlue(static_cast<DWORD>(pModule->m_nColor) & 0x00FFFFFFu) | 0xFF000000u;
}

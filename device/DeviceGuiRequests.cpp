#include "device/DeviceGuiRequests.h"

namespace {
std::atomic<CDeviceGuiRequests*> g_pRequests{nullptr};
}

CDeviceGuiRequests* CDeviceGuiRequests::Get()
{
    return g_pRequests.load();
}

CDeviceGuiRequests* CDeviceGuiRequests::Set(CDeviceGuiRequests* pRequests)
{
    return g_pRequests.exchange(pRequests);
}
